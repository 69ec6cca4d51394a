/*
 * Lets the user choose a language through EditDialog<int>. The combo holds LanguageDialogEntries,
 * Show and Take move its index in and out, and the apply step records whether the choice changed.
 */
#include "ui/main/FrmLanguage.h"

#include "app/help_tips.h"
#include "app/program_state.h"
#include "ui/common/help_tip_control.h"
#include "app/lang_text.h"
#include "app/startup_state.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

// A replaceable hook that by default calls Load_HelpTip.
std::function<bool()> FrmLanguage::LoadHelpTip = [] { return Load_HelpTip(); };

FrmLanguage::FrmLanguage(QWidget* parent) : EditDialog(parent, {.helpForm = "FrmLanguage"}) {
    setProperty("tag", 1503);
    Label1 = new QLabel(this);
    Label1->setProperty("tag", 1503);
    Combo1 = new QComboBox(this);
    Combo1->addItems(LanguageDialogEntries());
    SetHelpTag(Combo1, QStringLiteral("Language"));
    auto* row = new QHBoxLayout;
    row->addWidget(Label1);
    row->addSpacing(7);
    row->addWidget(Combo1, 1);
    body()->addLayout(row);
    Load({LanguageDialogCurrentEntry, {}, [this](const int& entry) {
              // Help tips are reloaded only when applying the choice reports a change.
              changed_ = ApplyLanguageDialogChoice(entry);
              if (changed_) Program().HelpTipLoaded = LoadHelpTip();
          }});
}

void FrmLanguage::Show(const int& entry) { Combo1->setCurrentIndex(entry); }

int FrmLanguage::Take() const { return Combo1->currentIndex(); }
