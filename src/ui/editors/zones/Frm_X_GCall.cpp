/*
 * Edits one RX group list through GroupListEdit. The name box and a MemberPairView over the
 * model's pair both write to the model, and the controls are then redrawn from it. ShowRecord
 * loads the list and, when the model asks for it, starts a single-shot timer that rejects the
 * dialog 100 ms later, once the dialog has appeared. StoreRecord takes the pair's selection,
 * stores, and passes the collected GridRefresh to gridsChanged only when the store succeeded.
 */
#include "ui/editors/zones/Frm_X_GCall.h"

#include "app/help_tips.h"
#include "app/lang_text.h"
#include "model/edit_state.h"
#include "model/ref_upkeep.h"
#include "ui/editors/editor_sync.h"
#include "ui/editors/zones/member_pair_view.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>

namespace {

const RecordEditorKind kGroupListKind{ListRxGroups, GroupListLastNumber, 21500, false};

}   // namespace

Frm_X_GCall::Frm_X_GCall(Codeplug& set, Reporter& reporter, int32_t number, QWidget* parent)
    : RecordEditor(kGroupListKind, number, parent), model_(set, reporter) {
    setObjectName(QStringLiteral("Frm_X_GCall"));
    Set_HelpTip_Form(QStringLiteral("FrmReceiveGroupCallList"));
    Text1 = new QLineEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setMaxLength(16);
    InstallSelectOnFocus(Text1);
    connect(Text1, &QLineEdit::textEdited, this, [this](const QString& text) {
        model_.SetNameText(text);
        // The box is rewritten from the model after each edit, so it shows the text the model kept
        // rather than the raw keystrokes.
        MirrorText(Text1, model_.NameText());
    });
    Label1 = new QLabel(GetLangText(21503), this);
    Members = new MemberPairView(model_.Pair(), reporter, {false, true}, this);
    Members->Label3[0]->setText(GetLangText(21501));
    Members->Label3[1]->setText(GetLangText(21502));
    ConnectMemberMoves(Members, this, model_, [this] { Members->Refresh(); });
    // The dialog closes itself once it has been shown, when its lists could not be filled.
    Timer_Unload = new QTimer(this);
    Timer_Unload->setSingleShot(true);
    Timer_Unload->setInterval(100);
    connect(Timer_Unload, &QTimer::timeout, this, &QDialog::reject);

    auto* top = new QHBoxLayout;
    top->addWidget(Label1);
    top->addWidget(Text1, 1);
    page()->addLayout(top);
    page()->addWidget(Members);
    FinishFrame();
    LoadRecord();
}

void Frm_X_GCall::ShowRecord() {
    model_.Load(Number());
    MirrorText(Text1, model_.NameText());
    Members->Refresh();
    // Checked on every load, not just the first, so any list that is loaded later can close the
    // dialog as well.
    if (model_.CloseOnLoad()) Timer_Unload->start();
}

bool Frm_X_GCall::StoreRecord() {
    Members->TakeSelection();
    GridRefresh refresh;
    const bool stored = model_.Store(refresh) == GroupListEdit::StoreResult::Stored;
    // gridsChanged may be left unset, and a failed store sends no refresh.
    if (stored && gridsChanged) gridsChanged(refresh);
    return stored;
}
