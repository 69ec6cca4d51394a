/*
 * Wires the AES-key entry dialog to AesKeyEdit. KeyEntryDialog builds the boxes; this class loads
 * the chosen entry into the model and hands the typed key over on store. The store counts as done
 * only when the model reports Stored.
 */
#include "ui/editors/keys/Frm_X_EMG_Code.h"

#include "app/help_tips.h"
#include "model/edit_state.h"

#include <QLineEdit>

namespace {
const RecordEditorKind kAesKind{ListAesKeys, KeyEntryCount, 21600, true};
}

Frm_X_EMG_Code::Frm_X_EMG_Code(Codeplug& set, Reporter& reporter, int32_t number, QWidget* parent)
    : KeyEntryDialog(kAesKind, AesKeyDigits, 21610, number, parent), model_(set, reporter) {
    setObjectName(QStringLiteral("Frm_X_EMG_Code"));
    Set_HelpTip_Form(QStringLiteral("FrmAesEncryptionCode"));
    FinishFrame();
    LoadRecord();
}

void Frm_X_EMG_Code::ShowRecord() {
    model_.Load(Number());
    Sync();
}

bool Frm_X_EMG_Code::StoreRecord() {
    model_.SetKeyText(txtText1->text());
    // Any other StoreResult makes the store count as failed.
    return model_.Store() == AesKeyEdit::StoreResult::Stored;
}
