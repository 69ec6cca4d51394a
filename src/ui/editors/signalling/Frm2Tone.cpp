/*
 * Edits the two-tone signalling settings on three tabs over model_. The first tab holds the encode
 * times with the encode grid, the second the single decode pair, and the third the decode grid.
 * The model is loaded before any widget is built, so both grid models are built over loaded data.
 * Lists and the check box pass choices straight to the model, and the pair boxes pass their text
 * as it is typed. Sync mirrors the model back with signals blocked. TryCommit flushes open grid
 * editors and the pair texts, stores the model and passes the grid refresh on.
 */
#include "ui/editors/signalling/Frm2Tone.h"

#include "app/lang_text.h"
#include "model/ref_upkeep.h"
#include "ui/common/help_tip_control.h"
#include "ui/editors/record_editor.h"
#include "ui/editors/signalling/FrmDTMF.h"
#include "ui/editors/signalling/two_tone_grids.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// The list is refilled only when its entry count differs from state.entries; then state.index is
// selected, with signals blocked.
void SyncTwoToneCombo(QComboBox* box, const ChoiceState& state) {
    const QSignalBlocker block(box);
    if (box->count() != state.entries.size()) {
        box->clear();
        box->addItems(state.entries);
    }
    box->setCurrentIndex(state.index);
}

}   // namespace

// Captions are set after FinishLoad and the tab order, and Sync runs last, once every widget and
// both grid models exist.
Frm2Tone::Frm2Tone(Codeplug& set, QWidget* parent)
    : FormDialog(parent, FormLoad{true, true, nullptr, "Frm2ToneSetting"}), model_(set) {
    setObjectName(QStringLiteral("Frm2Tone"));
    model_.Load();
    BuildControls();
    FinishLoad();
    OrderTabByLayout(this);
    SetCaptions();
    Sync();
}

void Frm2Tone::BuildControls() {
    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));

    auto* page0 = new QWidget(SSTab1);
    auto* p0 = new QVBoxLayout(page0);
    auto* times = new QGridLayout;
    // The five lists sit in rows of three. List k goes to row k / 3, with its label in column (k %
    // 3) * 2; k = 4, for example, lands on row 1, label in column 2, list in column 3. Check1 then
    // fills row 1 from column 4.
    for (int k = 0; k < 5; ++k) {
        ComboBox1[k] = new QComboBox(page0);
        ComboBox1[k]->setObjectName(QStringLiteral("ComboBox1_%1").arg(k));
        ComboBox1[k]->setMaxVisibleItems(20);
        InstallEnterMovesOn(ComboBox1[k]);
        Label1[k] = new QLabel(page0);
        times->addWidget(Label1[k], k / 3, (k % 3) * 2, Qt::AlignRight);
        times->addWidget(ComboBox1[k], k / 3, (k % 3) * 2 + 1);
        // The choice goes straight to the model, and no Sync follows, so no other widget is
        // refreshed here.
        connect(ComboBox1[k], &QComboBox::activated, this, [this, k](int index) { model_.Choose(k, index); });
    }
    Check1 = new QCheckBox(page0);
    Check1->setObjectName(QStringLiteral("Check1"));
    times->addWidget(Check1, 1, 4, 1, 2);
    connect(Check1, &QCheckBox::clicked, this, [this](bool on) { model_.SetBeep(on); });
    p0->addLayout(times);
    // The same model feeds both grids; the flag is false here for the encode grid and true below
    // for the decode grid.
    encode_ = new TwoToneGridModel(model_, false, this);
    MSHFlexGrid1 = new TwoToneGrid(encode_, page0);
    MSHFlexGrid1->setObjectName(QStringLiteral("MSHFlexGrid1"));
    MSHFlexGrid1->setItemDelegate(new TwoToneDelegate(MSHFlexGrid1, encode_));
    MSHFlexGrid1->setColumnWidth(0, 33);
    for (int c = 1; c <= 3; ++c) MSHFlexGrid1->horizontalHeader()->setSectionResizeMode(c, QHeaderView::Stretch);
    MSHFlexGrid1->setMinimumSize(420, 300);
    p0->addWidget(MSHFlexGrid1, 1);
    SSTab1->addTab(page0, QString());

    // The single decode pair: filled and stored, but its page cannot be opened.
    auto* page1 = new QWidget(SSTab1);
    auto* p1 = new QGridLayout(page1);
    for (int i = 0; i < 2; ++i) {
        Text2[i] = new QLineEdit(page1);
        Text2[i]->setObjectName(QStringLiteral("Text2_%1").arg(i));
        Text2[i]->setMaxLength(TwoToneEdit::ToneChars);
        InstallNumericKeys(Text2[i], QLatin1Char('.'));
        InstallSelectOnFocus(Text2[i]);
        Label3[i] = new QLabel(page1);
        p1->addWidget(Label3[i], i, 0, Qt::AlignRight);
        p1->addWidget(Text2[i], i, 1);
        // Each keystroke reaches the model through textEdited. On leaving, the final text is sent
        // again, PairLeft lets the model settle it, and Sync shows the settled text.
        connect(Text2[i], &QLineEdit::textEdited, this,
                [this, i](const QString& text) { model_.SetPairText(i, text); });
        connect(Text2[i], &QLineEdit::editingFinished, this, [this, i] {
            model_.SetPairText(i, Text2[i]->text());
            model_.PairLeft(i);
            Sync();
        });
    }
    ComboBox2 = new QComboBox(page1);
    ComboBox2->setObjectName(QStringLiteral("ComboBox2_0"));
    InstallEnterMovesOn(ComboBox2);
    Label2 = new QLabel(page1);
    p1->addWidget(Label2, 2, 0, Qt::AlignRight);
    p1->addWidget(ComboBox2, 2, 1);
    p1->setRowStretch(3, 1);
    connect(ComboBox2, &QComboBox::activated, this,
            [this](int index) { model_.Choose(TwoToneList::DecodeAck, index); });
    SSTab1->addTab(page1, QString());
    // The decode-pair page stays disabled, so the user cannot switch to it.
    SSTab1->setTabEnabled(1, false);

    auto* page2 = new QWidget(SSTab1);
    auto* p2 = new QVBoxLayout(page2);
    decode_ = new TwoToneGridModel(model_, true, this);
    MSHFlexGrid2 = new TwoToneGrid(decode_, page2);
    MSHFlexGrid2->setObjectName(QStringLiteral("MSHFlexGrid2"));
    MSHFlexGrid2->setItemDelegate(new TwoToneDelegate(MSHFlexGrid2, decode_));
    // The decode grid has five headers: columns 0..3 take these widths and the fifth stretches
    // over the rest.
    const int widths[] = {33, 83, 83, 147};   // 500, 1250, 1250, 2200 twips
    for (int c = 0; c < 4; ++c) MSHFlexGrid2->setColumnWidth(c, widths[c]);
    MSHFlexGrid2->horizontalHeader()->setStretchLastSection(true);
    p2->addWidget(MSHFlexGrid2, 1);
    SSTab1->addTab(page2, QString());

    body()->addWidget(SSTab1);

    SetHelpTag(Check1, QStringLiteral("Side Tone"));
}

// Tabs 1 and 2 share caption 60044. The decode grid has one header more than the encode grid,
// 60050, the same text as Label2.
void Frm2Tone::SetCaptions() {
    setWindowTitle(GetLangTextDirect(60051, QStringLiteral("OPTION"), 255));
    SSTab1->setTabText(0, GetLangTextDirect(60043, QStringLiteral("OPTION"), 255));
    SSTab1->setTabText(1, GetLangTextDirect(60044, QStringLiteral("OPTION"), 255));
    SSTab1->setTabText(2, GetLangTextDirect(60044, QStringLiteral("OPTION"), 255));
    Label1[0]->setText(GetLangTextDirect(60045, QStringLiteral("OPTION"), 255));
    Label1[1]->setText(GetLangTextDirect(60046, QStringLiteral("OPTION"), 255));
    Label1[2]->setText(GetLangTextDirect(60047, QStringLiteral("OPTION"), 255));
    Label1[3]->setText(GetLangTextDirect(60048, QStringLiteral("OPTION"), 255));
    Label1[4]->setText(GetLangTextDirect(60307, QStringLiteral("OPTION"), 255));
    Check1->setText(GetLangTextDirect(60312, QStringLiteral("OPTION"), 255));
    Label2->setText(GetLangTextDirect(60050, QStringLiteral("OPTION"), 255));
    Label3[0]->setText(GetLangTextDirect(60054, QStringLiteral("OPTION"), 255));
    Label3[1]->setText(GetLangTextDirect(60055, QStringLiteral("OPTION"), 255));
    encode_->SetHeaders({GetLangTextDirect(60053, QStringLiteral("OPTION"), 255),
                         GetLangTextDirect(60054, QStringLiteral("OPTION"), 255),
                         GetLangTextDirect(60055, QStringLiteral("OPTION"), 255),
                         GetLangTextDirect(60304, QStringLiteral("OPTION"), 255)});
    decode_->SetHeaders({GetLangTextDirect(60053, QStringLiteral("OPTION"), 255),
                         GetLangTextDirect(60054, QStringLiteral("OPTION"), 255),
                         GetLangTextDirect(60055, QStringLiteral("OPTION"), 255),
                         GetLangTextDirect(60050, QStringLiteral("OPTION"), 255),
                         GetLangTextDirect(60304, QStringLiteral("OPTION"), 255)});
}

void Frm2Tone::Sync() {
    for (int k = 0; k < 5; ++k) SyncTwoToneCombo(ComboBox1[k], model_.List(k));
    SyncTwoToneCombo(ComboBox2, model_.List(TwoToneList::DecodeAck));
    {
        const QSignalBlocker block(Check1);
        Check1->setChecked(model_.Beep());
    }
    // A pair box is written only when its text differs from the model, so the cursor in an
    // unchanged box stays put.
    for (int i = 0; i < 2; ++i) {
        const QSignalBlocker block(Text2[i]);
        if (Text2[i]->text() != model_.PairText(i)) Text2[i]->setText(model_.PairText(i));
    }
}

// Open grid editors are committed first, so an edit in progress reaches the model before Store.
// The pair texts are sent again, which covers OK pressed by key while a box still has the focus.
// The function returns true in every case.
bool Frm2Tone::TryCommit() {
    MSHFlexGrid1->CommitOpenEditor();
    MSHFlexGrid2->CommitOpenEditor();
    for (int i = 0; i < 2; ++i) model_.SetPairText(i, Text2[i]->text());
    GridRefresh refresh;
    // Store fills refresh, which goes to gridsChanged only when that callback is set.
    model_.Store(refresh);
    if (gridsChanged) gridsChanged(refresh);
    return true;
}
