/*
 * Builds the tool-mode dialog. Its captions depend on EditionFlag, its two boxes start from the
 * stored choice, and OK saves both states together before accepting.
 */
#include "ui/main/frm_tool_option.h"

#include "app/marker_files.h"
#include "app/tool_options.h"
#include "ui/main/form_font.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

Frm_ToolMode::Frm_ToolMode(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FrmModeSelect"));   // its help-tip node
    // The captions are chosen by the edition flag, not taken from the language texts.
    const ToolModeTexts texts = ToolModeCaptions(EditionFlag);
    setWindowTitle(texts.caption);
    auto* layout = new QVBoxLayout(this);
    Check1[0] = new QCheckBox(texts.sameName, this);
    Check1[1] = new QCheckBox(texts.blind, this);
    layout->addWidget(Check1[0]);
    layout->addWidget(Check1[1]);
    CommandOK = new QPushButton(QStringLiteral("&OK"), this);
    CommandCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(CommandOK);
    buttons->addWidget(CommandCancel);
    layout->addLayout(buttons);
    Set_Form_Font(this);

    // Check1[0] maps to sameName and Check1[1] to blind, the same order ApplyToolModeChoice
    // receives on OK.
    const ToolModeChoice shown = LoadToolModeChoice();
    Check1[0]->setChecked(shown.sameName);
    Check1[1]->setChecked(shown.blind);

    connect(CommandOK, &QPushButton::clicked, this, [this] {
        ApplyToolModeChoice({Check1[0]->isChecked(), Check1[1]->isChecked()});
        accept();
    });
    connect(CommandCancel, &QPushButton::clicked, this, &QDialog::reject);
}
