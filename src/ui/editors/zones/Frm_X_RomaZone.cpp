/*
 * Edits one roaming zone through RoamZoneEdit. ZoneNameBox wires the name box to the model, and
 * the MemberPairView works on the model's pair. A member move only refreshes the pair. ShowRecord
 * loads and redraws, and StoreRecord takes the pair's selection, stores, and hands the GridRefresh
 * to gridsChanged only on success, if one is set.
 */
#include "ui/editors/zones/Frm_X_RomaZone.h"

#include "app/help_tips.h"
#include "app/lang_text.h"
#include "model/edit_state.h"
#include "model/ref_upkeep.h"
#include "ui/editors/editor_sync.h"
#include "ui/editors/zones/member_pair_view.h"
#include "ui/editors/zones/zone_fields.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

namespace {

const RecordEditorKind kRoamZoneKind{ListRoamingZones, RoamZoneLastNumber, 20600, false};

}   // namespace

Frm_X_RomaZone::Frm_X_RomaZone(Codeplug& set, Reporter& reporter, int32_t number, QWidget* parent)
    : RecordEditor(kRoamZoneKind, number, parent), model_(set, reporter) {
    setObjectName(QStringLiteral("Frm_X_RomaZone"));
    Set_HelpTip_Form(QStringLiteral("FrmRoamingZone"));
    // The callback rewrites the box from the model's text, the same step ShowRecord takes after a
    // load.
    TextBox1 = ZoneNameBox(this, model_, [this] { MirrorText(TextBox1, model_.NameText()); });
    Label1 = new QLabel(GetLangText(20610), this);
    Members = new MemberPairView(model_.Pair(), reporter, {}, this);
    Members->Label3[0]->setText(GetLangText(20601));
    Members->Label3[1]->setText(GetLangText(20602));
    ConnectMemberMoves(Members, this, model_, [this] { Members->Refresh(); });
    auto* top = new QHBoxLayout;
    top->addWidget(Label1);
    top->addWidget(TextBox1, 1);
    page()->addLayout(top);
    page()->addWidget(Members);
    FinishFrame();
    LoadRecord();
}

void Frm_X_RomaZone::ShowRecord() {
    model_.Load(Number());
    MirrorText(TextBox1, model_.NameText());
    Members->Refresh();
}

bool Frm_X_RomaZone::StoreRecord() {
    Members->TakeSelection();
    GridRefresh refresh;
    // Any StoreResult other than Stored counts as a failed store, and then no refresh is sent.
    const bool stored = model_.Store(refresh) == RoamZoneEdit::StoreResult::Stored;
    if (stored && gridsChanged) gridsChanged(refresh);
    return stored;
}
