/*
 * Edits one roaming channel through RoamChannelEdit, whose public fields (rxText, txText,
 * nameText, quick, colourCode, slot) hold the dialog's state. The frequency boxes are copied into
 * the model only where it needs them, on a quick choice and on store. Sync writes every field back
 * to its control. After a failed store, the box the model names through FocusBox gets the focus.
 */
#include "ui/editors/zones/Frm_X_WanderCH.h"

#include "app/help_tips.h"
#include "app/lang_text.h"
#include "model/edit_state.h"
#include "model/ref_upkeep.h"
#include "ui/editors/zones/member_pair_view.h"
#include "ui/editors/zones/zone_fields.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace {

const RecordEditorKind kRoamChannelKind{ListRoamingChannels, RoamChannelLastNumber, 21900, false};

}   // namespace

Frm_X_WanderCH::Frm_X_WanderCH(Codeplug& set, Reporter& reporter, int32_t number, QWidget* parent)
    : RecordEditor(kRoamChannelKind, number, parent), model_(set, reporter) {
    setObjectName(QStringLiteral("Frm_X_WanderCH"));
    Set_HelpTip_Form(QStringLiteral("FrmRoamingChannel"));
    Quick = DialogCombo(this, "ComboBox1_2");
    Quick->setMinimumWidth(200);
    ColourCode = DialogCombo(this, "ComboBox1_0");
    Slot = DialogCombo(this, "ComboBox1_1");
    // The name box takes 16 characters and each frequency box 9.
    static const char* const names[3] = {"TextBox1_0", "TextBox1_1", "TextBox1_2"};
    for (int i = 0; i < 3; ++i) {
        TextBox1[i] = DialogBox(this, names[i], i == 2 ? 16 : 9);
        InstallSelectOnFocus(TextBox1[i]);
        // Unlike the other editors, this one lets the clipboard keys through; a pasted frequency
        // is checked when stored.
        InstallNumericKeys(TextBox1[i], i == 2 ? QChar() : QLatin1Char('.'), i != 2, true);
    }
    connect(TextBox1[2], &QLineEdit::textEdited, this, [this](const QString& text) {
        model_.SetNameText(text);
        MirrorText(TextBox1[2], model_.nameText);
    });
    connect(Quick, &QComboBox::activated, this, [this](int index) {
        // The typed frequencies are copied in before ChooseQuick, so it works on what is shown.
        // Sync then displays whatever the model holds afterwards.
        model_.rxText = TextBox1[0]->text();
        model_.txText = TextBox1[1]->text();
        model_.ChooseQuick(index);
        Sync();
    });
    // The colour code and slot choices only record the index, with no Sync following.
    connect(ColourCode, &QComboBox::activated, this, [this](int i) { model_.colourCode.index = i; });
    connect(Slot, &QComboBox::activated, this, [this](int i) { model_.slot.index = i; });
    auto* grid = new QGridLayout;
    DialogRow(grid, 0, GetLangText(21905), Quick, this);
    DialogRow(grid, 1, GetLangText(21901), TextBox1[0], this);
    DialogRow(grid, 2, GetLangText(21902), TextBox1[1], this);
    DialogRow(grid, 3, GetLangText(21903), ColourCode, this);
    DialogRow(grid, 4, GetLangText(21904), Slot, this);
    DialogRow(grid, 5, GetLangText(21906), TextBox1[2], this);
    page()->addLayout(grid);
    FinishFrame();
    LoadRecord();
}

void Frm_X_WanderCH::ShowRecord() {
    model_.Load(Number());
    Sync();
}

void Frm_X_WanderCH::Sync() {
    SyncChoice(Quick, model_.quick);
    SyncChoice(ColourCode, model_.colourCode);
    SyncChoice(Slot, model_.slot);
    MirrorText(TextBox1[0], model_.rxText);
    MirrorText(TextBox1[1], model_.txText);
    MirrorText(TextBox1[2], model_.nameText);
}

bool Frm_X_WanderCH::StoreRecord() {
    // All three boxes are read here, because while typing only the name is copied, and the
    // frequencies only on a quick choice.
    model_.rxText = TextBox1[0]->text();
    model_.txText = TextBox1[1]->text();
    model_.nameText = TextBox1[2]->text();
    GridRefresh refresh;
    const bool stored = model_.Store(refresh) == RoamChannelEdit::StoreResult::Stored;
    // Sync runs whether or not the store worked, so the boxes show the model's values as Store
    // left them.
    Sync();
    // A negative FocusBox() means there is no box to focus; otherwise it indexes TextBox1.
    if (!stored && model_.FocusBox() >= 0) TextBox1[static_cast<size_t>(model_.FocusBox())]->setFocus();
    return stored;
}
