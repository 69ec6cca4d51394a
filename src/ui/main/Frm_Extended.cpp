/*
 * Shows a label and five checkboxes, each tagged with its key from kExtendedBoxTextKeys and given
 * a help tag. Load passes ExtendedDialogLoad's five flags through Show into the boxes and Take's
 * states to ExtendedDialogOk, index i always pairing flag i with box i.
 */
#include "ui/main/Frm_Extended.h"

#include "app/feature_flags.h"
#include "ui/common/help_tip_control.h"

#include <QCheckBox>
#include <QLabel>
#include <QVBoxLayout>

namespace {
// Help tags by box index, parallel to kExtendedBoxTextKeys.
const char* const kExtendedHelpTags[5] = {"City", "CallSign", "State", "Country", "Remarks"};
}

Frm_Extended::Frm_Extended(QWidget* parent) : EditDialog(parent, {.helpForm = "FrmExtended"}) {
    setProperty("tag", 29300);
    Label1 = new QLabel(this);
    Label1->setProperty("tag", 12005);
    body()->addWidget(Label1);
    for (int i = 0; i < 5; ++i) {
        CheckBox1[i] = new QCheckBox(this);
        CheckBox1[i]->setProperty("tag", kExtendedBoxTextKeys[i]);
        SetHelpTag(CheckBox1[i], QString::fromLatin1(kExtendedHelpTags[i]));
        body()->addWidget(CheckBox1[i]);
    }
    Load({ExtendedDialogLoad, {}, ExtendedDialogOk});
}

void Frm_Extended::Show(const std::array<bool, 5>& boxes) {
    for (int i = 0; i < 5; ++i) CheckBox1[i]->setChecked(boxes[i]);
}

std::array<bool, 5> Frm_Extended::Take() const {
    std::array<bool, 5> boxes{};
    for (int i = 0; i < 5; ++i) boxes[i] = CheckBox1[i]->isChecked();
    return boxes;
}
