/*
 * Builds its rows through CsvDialogRows::BuildDialog and wires each of the 25 browse buttons to
 * choose a file to open for its kind. Both import commands read into FilesScratchSet() with the
 * program's progress and current CSV options, and pass the outcome to AfterRun. AfterRun alone
 * decides whether the flags change and the dialog closes.
 */
#include "ui/main/Frm_Import.h"

#include "app/lang_text.h"
#include "app/progress.h"
#include "exchange/csv/csv_import.h"
#include "files/scratch_set.h"
#include "model/table_sets.h"
#include "platform/reporter.h"
#include "ui/main/Frm_Conflict.h"

#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

Frm_Import::Frm_Import(Reporter& reporter, QWidget* parent) : FormWindow(parent), reporter_(reporter) {
    setObjectName(QStringLiteral("Frm_Import"));
    setWindowTitle(GetLangText(29100));
    const CsvDialogRows::Commands c = rows.BuildDialog(this, 29102, 29101);
    lblExcludingKey = c.excludingKey;
    Command_Import = c.run;
    Command_List = c.list;
    Command_Close = c.close;

    for (int kind = 0; kind < 25; ++kind)
        connect(rows.buttons[kind], &QPushButton::clicked, this, [this, kind] { CommandButton1_Click(kind); });
    connect(Command_Import, &QPushButton::clicked, this, &Frm_Import::Command_Import_Click);
    connect(Command_List, &QPushButton::clicked, this, &Frm_Import::Command_List_Click);
}

void Frm_Import::CommandButton1_Click(int kind) {
    QString filter = rows.FilterName(kind) + QStringLiteral(" (*.CSV *.csv)");
    // Kinds 5 and 15 alone get a second filter, for .cgi files.
    if (kind == 5 || kind == 15) filter += QStringLiteral(";;Down Contact List (*.cgi)");
    const QString file = QFileDialog::getOpenFileName(this, rows.FilterName(kind), QString(), filter);
    if (!file.isEmpty()) rows.boxes[kind]->setText(file);   // a cancelled choice keeps the box
}

void Frm_Import::Command_Import_Click() {
    AfterRun(
        RunImportFiles(rows.Paths(), Cur(), *FilesScratchSet(), reporter_, ProgramProgress(), CsvOptions::Current()));
}

void Frm_Import::Command_List_Click() {
    const QString file = QFileDialog::getOpenFileName(this, GetLangText(29104), QString(),
                                                      GetLangText(29104) + QStringLiteral(" (*.LST *.lst)"));
    if (file.isEmpty()) return;
    // Anything but Yes ends the command with the dialog and its boxes unchanged.
    if (reporter_.Ask(GetLangText(29101), MsgButtons::YesNo, MsgIcon::Question) != MsgResult::Yes) return;
    AfterRun(RunImportList(file, Cur(), *FilesScratchSet(), reporter_, ProgramProgress(), CsvOptions::Current()));
}

void Frm_Import::AfterRun(const ImportOutcome& outcome) {
    if (outcome.conflicts &&
        reporter_.Ask(GetLangText(99011), MsgButtons::YesNo, MsgIcon::Question) == MsgResult::Yes) {
        // The list is modal and stays open until closed, before the run's completion is looked at.
        Frm_Conflict report(outcome.conflictLines, this);
        report.exec();
    }
    // An incomplete run leaves both flags untouched and the dialog open.
    if (!outcome.completed) return;
    ListImportDone = true;
    // DatabaseImported is copied from the outcome, true or false.
    DatabaseImported = outcome.database;
    accept();
}
