/*
 * Shows the seven feature flags as checkboxes, each with a caption from kAnnexBoxCaptions and a
 * help tag. Load feeds AnnexDialogLoad's flags through Show into the boxes, and hands Take's seven
 * states to AnnexDialogOk.
 */
#include "ui/main/Frm_Annex.h"

#include "app/feature_flags.h"
#include "ui/common/help_tip_control.h"

#include <QCheckBox>
#include <QVBoxLayout>

namespace {
// Help tags by box index, in the same order as kAnnexBoxCaptions, so index i always names box i
// and flag i.
const char* const kAnnexHelpTags[7] = {"GPS",          "BTWireless",     "Record500",   "APRS",
                                       "AnalogAPRSRX", "ZoneHideSelect", "GPSSatellite"};
}

Frm_Annex::Frm_Annex(QWidget* parent) : EditDialog(parent, {.helpForm = "FrmAnnex"}) {
    setProperty("tag", 29310);
    for (int i = 0; i < 7; ++i) {
        Check1[i] = new QCheckBox(QString::fromLatin1(kAnnexBoxCaptions[i]), this);
        SetHelpTag(Check1[i], QString::fromLatin1(kAnnexHelpTags[i]));
        body()->addWidget(Check1[i]);
    }
    Load({AnnexDialogLoad, {}, AnnexDialogOk});
}

void Frm_Annex::Show(const std::array<bool, 7>& boxes) {
    for (int i = 0; i < 7; ++i) Check1[i]->setChecked(boxes[i]);
}

std::array<bool, 7> Frm_Annex::Take() const {
    std::array<bool, 7> boxes{};
    for (int i = 0; i < 7; ++i) boxes[i] = Check1[i]->isChecked();
    return boxes;
}
