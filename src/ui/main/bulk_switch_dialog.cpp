/*
 * Builds the shared frame of the two-option bulk-switch dialogs and binds it to a bool: Show
 * selects the matching option button, Take answers whether All Checked is chosen, and the caller's
 * apply function receives that value.
 */
#include "ui/main/bulk_switch_dialog.h"

#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

BulkSwitchDialog::BulkSwitchDialog(QWidget* parent, const QString& caption, const QString& frameCaption,
                                   std::function<void(bool)> apply)
    : EditDialog(parent, {.languageButtons = false, .fontPass = false, .cancelButton = false, .okCaption = "&Ok"}) {
    setWindowTitle(caption);
    Frame1 = new QGroupBox(frameCaption, this);
    OptAllChecked = new QRadioButton(QStringLiteral("All Checked"), Frame1);
    OptAllUNChecked = new QRadioButton(QStringLiteral("All UNChecked"), Frame1);
    auto* options = new QVBoxLayout(Frame1);
    options->addWidget(OptAllChecked);
    options->addWidget(OptAllUNChecked);
    body()->addWidget(Frame1);
    setMinimumWidth(300);
    // The loader always answers false, so All UNChecked starts selected.
    Load({[] { return false; }, {}, std::move(apply)});
    // Keeps the base dialog's OK under this name and makes it the dialog's default button.
    cmdOk = CommandOK;
    cmdOk->setDefault(true);
}

void BulkSwitchDialog::Show(const bool& allChecked) {
    OptAllChecked->setChecked(allChecked);
    OptAllUNChecked->setChecked(!allChecked);
}

bool BulkSwitchDialog::Take() const { return OptAllChecked->isChecked(); }
