/*
 * Builds the encryption-code editor: two boxes of four hexadecimal digits, wired to
 * EncryptCodeEdit through focus calls rather than keystrokes. Leaving the first box hands its text
 * to CodeNLeft. Entering the second box runs CodeEFocused, and leaving it runs CodeELeft. Each
 * call is followed by Sync, which mirrors the model's two texts with signals blocked. StoreRecord
 * passes both box texts to the model and always reports success.
 */
#include "ui/editors/keys/Frm_X_EMG_Code1.h"

#include "app/help_tips.h"
#include "app/lang_text.h"
#include "model/edit_state.h"
#include "ui/editors/keys/key_boxes.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>

namespace {

const RecordEditorKind kCodeKind{ListEncryptionCodes, EncryptCodeCount, 21600, true};

// An unchanged text is skipped so the cursor stays; otherwise the text is written without signals.
void ShowCode(QLineEdit* box, const QString& text) {
    if (box->text() == text) return;
    const QSignalBlocker block(box);
    box->setText(text);
}

}   // namespace

Frm_X_EMG_Code1::Frm_X_EMG_Code1(Codeplug& set, int32_t number, QWidget* parent)
    : RecordEditor(kCodeKind, number, parent), model_(set) {
    setObjectName(QStringLiteral("Frm_X_EMG_Code1"));
    Set_HelpTip_Form(QStringLiteral("FrmEncryptionCode"));
    auto* grid = new QGridLayout;
    for (int i = 0; i < 2; ++i) {
        Text1[i] = new QLineEdit(this);
        Text1[i]->setObjectName(QStringLiteral("Text1_%1").arg(i));
        // A length of four matches the four-digit code, and the key rule lets only hexadecimal
        // digits in.
        Text1[i]->setMaxLength(4);
        InstallHexKeys(Text1[i]);
        Label1[i] = new QLabel(GetLangText(21610 + i), this);
        grid->addWidget(Label1[i], i, 0, Qt::AlignRight);
        grid->addWidget(Text1[i], i, 1);
    }
    InstallSelectOnFocus(Text1[0]);
    // The first box has no call on entry; its text is checked only when the focus leaves.
    InstallFocusCalls(Text1[0], nullptr, [this] {
        model_.CodeNLeft(Text1[0]->text());
        Sync();
    });
    // The second code is typed anew each time; left empty, the stored one stays.
    InstallFocusCalls(
        Text1[1],
        [this] {
            model_.CodeEFocused();
            Sync();
        },
        [this] {
            model_.CodeELeft(Text1[1]->text());
            Sync();
        });
    grid->setColumnStretch(1, 1);
    page()->addLayout(grid);
    page()->addStretch();
    FinishFrame();
    LoadRecord();
}

// The focus calls capture this and reach model_ and the boxes, so they are removed before those
// members are destroyed.
Frm_X_EMG_Code1::~Frm_X_EMG_Code1() { RemoveFocusCalls(this); }

void Frm_X_EMG_Code1::ShowRecord() {
    model_.Load(Number());
    Sync();
}

void Frm_X_EMG_Code1::Sync() {
    ShowCode(Text1[0], model_.CodeNText());
    ShowCode(Text1[1], model_.CodeEText());
}

bool Frm_X_EMG_Code1::StoreRecord() {
    // The model's store result is not checked, and the record always counts as stored.
    model_.Store(Text1[0]->text(), Text1[1]->text());
    return true;
}
