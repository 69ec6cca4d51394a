/*
 * Edits one zone through ZoneEdit, using the name box, a hidden check box, the member list pair,
 * and two lists choosing the zone's A and B channel. The hidden flag and the channel choices go
 * straight to the model without a redraw. A member move runs Sync, which redraws all controls, the
 * A and B lists included. StoreRecord takes the pair's selection, stores, and passes the
 * GridRefresh to gridsChanged only on success.
 */
#include "ui/editors/zones/Frm_X_Zone.h"

#include "app/help_tips.h"
#include "app/lang_text.h"
#include "model/edit_state.h"
#include "model/ref_upkeep.h"
#include "ui/common/help_tip_control.h"
#include "ui/editors/editor_sync.h"
#include "ui/editors/zones/member_pair_view.h"
#include "ui/editors/zones/zone_fields.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

namespace {

const RecordEditorKind kZoneKind{ListZones, ZoneLastNumber, 20200, false};

}   // namespace

Frm_X_Zone::Frm_X_Zone(Codeplug& set, Reporter& reporter, int32_t number, QWidget* parent)
    : RecordEditor(kZoneKind, number, parent), model_(set, reporter) {
    setObjectName(QStringLiteral("Frm_X_Zone"));
    Set_HelpTip_Form(QStringLiteral("FrmZone"));
    TextBox1 = ZoneNameBox(this, model_, [this] { MirrorText(TextBox1, model_.NameText()); });
    Label1 = new QLabel(GetLangText(20211), this);
    Check1 = new QCheckBox(GetLangText(20230), this);
    Check1->setObjectName(QStringLiteral("Check1"));
    // clicked is raised only by the user, not by setChecked in Sync, so a load never writes back
    // into the model.
    connect(Check1, &QCheckBox::clicked, this, [this](bool checked) { model_.SetHidden(checked); });
    Members = new MemberPairView(model_.Pair(), reporter, {}, this);
    Members->Label3[0]->setText(GetLangText(20201));
    Members->Label3[1]->setText(GetLangText(20202));
    ConnectMemberMoves(Members, this, model_, [this] { Sync(); });

    auto* top = new QHBoxLayout;
    top->addWidget(Label1);
    top->addWidget(TextBox1, 1);
    top->addSpacing(20);
    top->addWidget(Check1);
    page()->addLayout(top);
    page()->addWidget(Members);
    auto* current = new QHBoxLayout;
    for (int i = 0; i < 2; ++i) {
        ComboBox1[i] = new QComboBox(this);
        // Object names count from 1 (ComboBox1_1, ComboBox1_2), while the arrays count from 0.
        ComboBox1[i]->setObjectName(QStringLiteral("ComboBox1_%1").arg(i + 1));
        ComboBox1[i]->setMinimumWidth(160);
        // The keys are consecutive: i = 0 gives 20221 and i = 1 gives 20222.
        Label2[i] = new QLabel(GetLangText(20221 + i), this);
        current->addWidget(Label2[i]);
        current->addWidget(ComboBox1[i], 1);
        // activated fires only on a user choice, not on SyncChoice in Sync. Index 0 always sets
        // channel A and index 1 channel B.
        connect(ComboBox1[i], &QComboBox::activated, this, [this, i](int index) {
            if (i == 0)
                model_.ChooseA(index);
            else
                model_.ChooseB(index);
        });
    }
    page()->addLayout(current);
    FinishFrame();
    LoadRecord();
}

void Frm_X_Zone::ShowRecord() {
    model_.Load(Number());
    Sync();
}

void Frm_X_Zone::Sync() {
    MirrorText(TextBox1, model_.NameText());
    Check1->setChecked(model_.Hidden());
    Members->Refresh();
    SyncChoice(ComboBox1[0], model_.ChannelA());
    SyncChoice(ComboBox1[1], model_.ChannelB());
}

bool Frm_X_Zone::StoreRecord() {
    Members->TakeSelection();
    GridRefresh refresh;
    const bool stored = model_.Store(refresh) == ZoneEdit::StoreResult::Stored;
    if (stored && gridsChanged) gridsChanged(refresh);
    return stored;
}
