/*
 * Builds the language picker: the combo is filled from LanguageDialogEntries and opens on the
 * current language. OK applies the chosen index and records whether the language changed.
 */
#include "ui/main/frm_language.h"

#include "app/lang_text.h"
#include "app/startup_state.h"
#include "ui/main/form_font.h"
#include "ui/main/layout_helpers.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

// The default loader reports that no tips were loaded; it can be replaced, and it runs only after
// the language changed.
std::function<bool()> FrmLanguage::LoadHelpTip = [] { return false; };

FrmLanguage::FrmLanguage(QWidget* parent) : QDialog(parent) {
    Label1 = new QLabel(this);
    Combo1 = new QComboBox(this);
    CommandOK = new QPushButton(this);
    CommandOK->setObjectName(QStringLiteral("CommandOK"));
    CommandCancel = new QPushButton(this);
    CommandCancel->setObjectName(QStringLiteral("CommandCancel"));
    auto* row = new QHBoxLayout;
    row->addWidget(Label1);
    row->addSpacing(7);
    row->addWidget(Combo1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(CommandOK);
    buttons->addWidget(CommandCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addLayout(buttons);

    Set_Form_Font(this);
    setWindowTitle(GetLangText(1503));
    Label1->setText(GetLangText(1503));
    SetOKCancelCaption(*this);
    Combo1->addItems(LanguageDialogEntries());
    // Set after the items are added, so the index refers to the filled list.
    Combo1->setCurrentIndex(LanguageDialogCurrentEntry());

    connect(CommandOK, &QPushButton::clicked, this, &FrmLanguage::onOk);
    connect(CommandCancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Help tips reload only when the choice changed the language; otherwise HelpTipLoaded keeps its
// value. accept() comes last, so languageChanged() is already set when the dialog returns.
void FrmLanguage::onOk() {
    changed_ = ApplyLanguageDialogChoice(Combo1->currentIndex());
    if (changed_) HelpTipLoaded = LoadHelpTip();
    accept();
}
