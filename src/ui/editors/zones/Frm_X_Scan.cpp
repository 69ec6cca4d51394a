/*
 * Edits one scan list through ScanEdit. The dialog has a name box above Frame1, which holds the
 * member list pair and eight setting lists. Each user action goes to the model first, and the
 * controls are then redrawn from it: Sync redraws everything, while SyncSettings redraws only the
 * setting lists and Frame1's enabled state. Frame1 is enabled only while model_.SettingsEnabled()
 * holds, and typing in the name box can change that. StoreRecord takes the pair's selection,
 * stores, and reports the GridRefresh through gridsChanged on success.
 */
#include "ui/editors/zones/Frm_X_Scan.h"

#include "app/help_tips.h"
#include "app/lang_text.h"
#include "model/edit_state.h"
#include "model/ref_upkeep.h"
#include "ui/common/help_tip_control.h"
#include "ui/editors/editor_sync.h"
#include "ui/editors/zones/member_pair_view.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QVBoxLayout>

namespace {

const RecordEditorKind kScanKind{ListScanLists, ScanLastNumber, 20300, false};

// Help tags for ComboBox1[1..8], indexed like ScanCombo. Entry 0 is empty because list 0 is never
// made.
const char* const kScanComboTags[ScanCombo::Count] = {"",
                                                      "PriorityChannelSelect",
                                                      "PriorityChannel1",
                                                      "PriorityChannel2",
                                                      "RevertChannel",
                                                      "LookBackTimeA",
                                                      "LookBackTimeB",
                                                      "DropoutDelayTime",
                                                      "DwellTime"};

}   // namespace

Frm_X_Scan::Frm_X_Scan(Codeplug& set, Reporter& reporter, int32_t number, QWidget* parent)
    : RecordEditor(kScanKind, number, parent), model_(set, reporter) {
    setObjectName(QStringLiteral("Frm_X_Scan"));
    Set_HelpTip_Form(QStringLiteral("FrmScan"));
    Text1 = new QLineEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setMaxLength(16);
    SetHelpTag(Text1, QStringLiteral("ScanListName"));
    // The model is told of the focus first, and the box then shows the model's text, which may
    // differ from what it showed before.
    OnFocusIn(Text1, [this] {
        model_.NameFocused();
        MirrorText(Text1, model_.NameText());
    });
    InstallSelectOnFocus(Text1);
    connect(Text1, &QLineEdit::textEdited, this, [this](const QString& text) {
        // Read before SetNameText, because comparing it with the state afterwards is how a change
        // is detected.
        const bool wasEnabled = model_.SettingsEnabled();
        model_.SetNameText(text);
        MirrorText(Text1, model_.NameText());
        // The lists are shown afresh only when the settings come back.
        if (wasEnabled != model_.SettingsEnabled()) SyncSettings();
    });
    Label2 = new QLabel(GetLangText(20301), this);

    Frame1 = new QWidget(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto* frame = new QVBoxLayout(Frame1);
    frame->setContentsMargins(0, 0, 0, 0);
    // The pair is a child of Frame1, so disabling Frame1 disables the member lists along with the
    // setting lists.
    Members = new MemberPairView(model_.Pair(), reporter, {}, Frame1);
    Members->Label3[0]->setText(GetLangText(20302));
    Members->Label3[1]->setText(GetLangText(20303));
    SetHelpTag(Members->ListView1[0], QStringLiteral("AvailableChannels"));
    SetHelpTag(Members->ListView1[1], QStringLiteral("ScanChannelMember"));
    ConnectMemberMoves(Members, this, model_, [this] { Sync(); });
    frame->addWidget(Members);

    auto* grid = new QGridLayout;
    // Language text keys for the labels, indexed like ComboBox1. Entry 0 is never read.
    static const int32_t keys[ScanCombo::Count] = {0, 2403, 2404, 2405, 2406, 2407, 2408, 2409, 2410};
    for (int k = 1; k < ScanCombo::Count; ++k) {
        ComboBox1[k] = new QComboBox(Frame1);
        ComboBox1[k]->setObjectName(QStringLiteral("ComboBox1_%1").arg(k));
        ComboBox1[k]->setMaxVisibleItems(20);
        SetHelpTag(ComboBox1[k], QString::fromLatin1(kScanComboTags[k]));
        Label1[k] = new QLabel(GetLangText(keys[k]), Frame1);
        // Lists 1..4 fill columns 0/1 and lists 5..8 fill columns 2/3, four rows each. For
        // example, k = 6 gives row (5 % 4) = 1 and col (5 / 4) * 2 = 2, so its label sits in
        // column 2 and its list in column 3.
        const int row = (k - 1) % 4, col = (k - 1) / 4 * 2;
        grid->addWidget(Label1[k], row, col, Qt::AlignRight);
        grid->addWidget(ComboBox1[k], row, col + 1);
        // One choice can change the other settings, so every setting list is redrawn. The member
        // lists are left alone, so their selection survives.
        connect(ComboBox1[k], &QComboBox::activated, this, [this, k](int index) {
            model_.Choose(k, index);
            SyncSettings();
        });
    }
    // Only the two list columns stretch; the label columns keep their natural width.
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    frame->addLayout(grid);

    auto* top = new QHBoxLayout;
    top->addWidget(Label2);
    top->addWidget(Text1, 1);
    page()->addLayout(top);
    page()->addWidget(Frame1);
    FinishFrame();
    LoadRecord();
}

void Frm_X_Scan::ShowRecord() {
    model_.Load(Number());
    Sync();
}

void Frm_X_Scan::Sync() {
    MirrorText(Text1, model_.NameText());
    Members->Refresh();
    SyncSettings();
}

void Frm_X_Scan::SyncSettings() {
    // Starts at 1 because ComboBox1[0] stays null.
    for (int k = 1; k < ScanCombo::Count; ++k) SyncChoice(ComboBox1[k], model_.Combo(k));
    Frame1->setEnabled(model_.SettingsEnabled());
}

bool Frm_X_Scan::StoreRecord() {
    Members->TakeSelection();
    GridRefresh refresh;
    const bool stored = model_.Store(refresh) == ScanEdit::StoreResult::Stored;
    if (stored && gridsChanged) gridsChanged(refresh);
    return stored;
}
