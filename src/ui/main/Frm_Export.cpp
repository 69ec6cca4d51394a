#include "ui/main/Frm_Export.h"

#include "app/lang_text.h"
#include "exchange/csv/csv_export.h"
#include "model/table_sets.h"
#include "platform/reporter.h"
#include "ui/common/form_font.h"

#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

Frm_Export::Frm_Export(Reporter& reporter, QWidget* parent) : QDialog(parent), reporter_(reporter) {
    setObjectName(QStringLiteral("Frm_Export"));
    setWindowTitle(GetLangText(29130));
    auto* layout = new QVBoxLayout(this);
    rows.Build(this, layout);
    lblExcludingKey = new QLabel(QStringLiteral("Excluding Key Function"), this);
    layout->addWidget(lblExcludingKey);
    auto* buttons = new QHBoxLayout;
    Command_Export = new QPushButton(GetLangText(29132), this);
    Command_List = new QPushButton(GetLangText(29131), this);
    Command_Close = new QPushButton(GetLangText(29103), this);
    buttons->addWidget(Command_Export);
    buttons->addWidget(Command_List);
    buttons->addStretch();
    buttons->addWidget(Command_Close);
    layout->addLayout(buttons);
    Set_Form_Font(this);

    for (int kind = 0; kind < 25; ++kind)
        connect(rows.buttons[kind], &QPushButton::clicked, this, [this, kind] { Command1_Click(kind); });
    connect(Command_Export, &QPushButton::clicked, this, &Frm_Export::Command_Export_Click);
    connect(Command_List, &QPushButton::clicked, this, &Frm_Export::Command_List_Click);
    connect(Command_Close, &QPushButton::clicked, this, &QDialog::reject);
}

void Frm_Export::Command1_Click(int kind) {
    // The file dialog asks before an existing file is replaced.
    const QString file = QFileDialog::getSaveFileName(this, rows.FilterName(kind), QString(),
                                                      rows.FilterName(kind) + QStringLiteral(" (*.CSV *.csv)"));
    if (!file.isEmpty()) rows.boxes[kind]->setText(file);
}

void Frm_Export::Command_Export_Click() {
    RunExportFiles(rows.Paths(), Cur(), reporter_, CsvOptions::Current());
    accept();
}

void Frm_Export::Command_List_Click() {
    const QString file = QFileDialog::getSaveFileName(this, GetLangText(29104), QString(),
                                                      GetLangText(29104) + QStringLiteral(" (*.LST *.lst)"));
    if (file.isEmpty()) return;
    if (reporter_.Ask(GetLangText(29131), MsgButtons::YesNo, MsgIcon::Question) != MsgResult::Yes) return;
    ExportToFileList(Cur(), file, DefaultListFileEntries(), CsvOptions::Current(), reporter_);
    reporter_.Message(QStringLiteral("Export Complete!"));
    accept();
}
