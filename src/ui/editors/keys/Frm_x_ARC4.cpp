/*
 * Wires the ARC4-key entry dialog to Arc4KeyEdit. KeyEntryDialog lays out the boxes, and
 * ShowRecord loads the chosen entry. StoreRecord hands over the typed key and counts the store as
 * done only when the model returns Stored.
 */
#include "ui/editors/keys/Frm_x_ARC4.h"

#include "app/help_tips.h"
#include "model/edit_state.h"

#include <QLineEdit>

namespace {
const RecordEditorKind kArc4Kind{ListArc4Keys, KeyEntryCount, 12008, true};
}

Frm_x_ARC4::Frm_x_ARC4(Codeplug& set, Reporter& reporter, int32_t number, QWidget* parent)
    : KeyEntryDialog(kArc4Kind, Arc4KeyDigits, 10801, number, parent), model_(set, reporter) {
    setObjectName(QStringLiteral("Frm_x_ARC4"));
    Set_HelpTip_Form(QStringLiteral("FrmARC4"));
    FinishFrame();
    LoadRecord();
}

void Frm_x_ARC4::ShowRecord() {
    model_.Load(Number());
    Sync();
}

bool Frm_x_ARC4::StoreRecord() {
    model_.SetKeyText(txtText1->text());
    // Any other StoreResult makes this return false.
    return model_.Store() == Arc4KeyEdit::StoreResult::Stored;
}
