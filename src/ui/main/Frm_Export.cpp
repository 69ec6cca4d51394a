/*
 * Builds its rows and buttons through CsvDialogRows::BuildDialog, then wires each of the 25 browse
 * buttons to choose a save path for its kind. Export hands every row's path to RunExportFiles. The
 * list command asks for a .LST path and a confirmation, then exports the default entries. Both
 * commands read Cur() and the current CSV options.
 */
#include "ui/main/Frm_Export.h"

#include "app/lang_text.h"
#include "exchange/csv/csv_export.h"
#include "model/table_sets.h"
#include "platform/reporter.h"

#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

Frm_Export::Frm_Export(Reporter& reporter, QWidget* parent) : FormWindow(parent), reporter_(reporter) {
    setObjectName(QStringLiteral("Frm_Export"));
    setWindowTitle(GetLangText(29130));
    const CsvDialogRows::Commands c = rows.BuildDialog(this, 29132, 29131);
    lblExcludingKey = c.excludingKey;
    Command_Export = c.run;
    Command_List = c.list;
    Command_Close = c.close;

    for (int kind = 0; kind < 25; ++kind)
        connect(rows.buttons[kind], &QPushButton::clicked, this, [this, kind] { Command1_Click(kind); });
    connect(Command_Export, &QPushButton::clicked, this, &Frm_Export::Command_Export_Click);
    connect(Command_List, &QPushButton::clicked, this, &Frm_Export::Command_List_Click);
}

void Frm_Export::Command1_Click(int kind) {
    // The file dialog asks before an existing file is replaced.
    const QString file = QFileDialog::getSaveFileName(this, rows.FilterName(kind), QString(),
                                                      rows.FilterName(kind) + QStringLiteral(" (*.CSV *.csv)"));
    // A cancelled file dialog returns empty and leaves the box's earlier path.
    if (!file.isEmpty()) rows.boxes[kind]->setText(file);
}

void Frm_Export::Command_Export_Click() {
    RunExportFiles(rows.Paths(), Cur(), reporter_, CsvOptions::Current());
    // RunExportFiles' result is not looked at; the dialog closes after it either way.
    accept();
}

void Frm_Export::Command_List_Click() {
    const QString file = QFileDialog::getSaveFileName(this, GetLangText(29104), QString(),
                                                      GetLangText(29104) + QStringLiteral(" (*.LST *.lst)"));
    if (file.isEmpty()) return;
    // Anything but Yes ends the command with the dialog still open.
    if (reporter_.Ask(GetLangText(29131), MsgButtons::YesNo, MsgIcon::Question) != MsgResult::Yes) return;
    ExportToFileList(Cur(), file, DefaultListFileEntries(), CsvOptions::Current(), reporter_);
    reporter_.Message(QStringLiteral("Export Complete!"));
    accept();
}
