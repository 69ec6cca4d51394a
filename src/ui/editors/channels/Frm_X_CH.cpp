/*
 * Builds the channel editor's widgets, places them as a name row above three columns, and sends
 * each user action to the ChannelEdit model, after which Sync copies the whole model back into
 * every control. The constructor creates the controls first, then sets their captions, and loads
 * the record last. ShowRecord loads the model for the current number and mode. StoreRecord first
 * pushes the frequency and tone boxes into the model, then reports extra grid changes through
 * gridsChanged. The applying_ flag keeps frequency-box handling from running inside itself, and
 * contacts are chosen through pickContact.
 */
#include "ui/editors/channels/Frm_X_CH.h"

#include "app/help_tips.h"
#include "app/lang_text.h"
#include "app/settings_file.h"
#include "model/contact_pick.h"
#include "model/edit_state.h"
#include "model/lookups.h"
#include "model/ref_upkeep.h"
#include "model/text_keys.h"
#include "ui/common/help_tip_control.h"
#include "ui/editors/contacts/Frm_Contact_Sel.h"
#include "ui/editors/editor_sync.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

// The record kind handed to RecordEditor for every channel editor: the channel list with its last
// record number.
const RecordEditorKind kChannelKind{ListChannels, ChannelLastNumber, 20000, false};
// Help tags for Text1[0..2], in the same order as the boxes: receive, transmit, correction.
const char* const kFrequencyBoxTags[3] = {"ReceiveFrequency", "TransmitFrequency", "CorrectFrequency(Hz)"};

// Label and control side by side, `perRow` pairs to a row.
class PairGrid {
public:
    PairGrid(QGridLayout* grid, int perRow) : grid_(grid), perRow_(perRow) {}
    void Add(QWidget* label, QWidget* field) {
        // Pair n_ goes to row n_/perRow_, with its label in column 2*(n_%perRow_) and its field
        // one column to the right. With perRow_ 2, the fifth pair (n_ 4) lands in row 2, columns 0
        // and 1. A null label leaves its cell empty, but the slot still counts.
        const int row = n_ / perRow_, col = (n_ % perRow_) * 2;
        if (label) grid_->addWidget(label, row, col, Qt::AlignRight);
        grid_->addWidget(field, row, col + 1);
        ++n_;
    }
    void AddWide(QWidget* field) {
        // Rounds n_ up to the start of the next row so a wide field never shares a row. For
        // example, perRow_ 3 with n_ 4 becomes 6, the field spans all six columns of row 2, and n_
        // ends at 9.
        if (n_ % perRow_) n_ += perRow_ - n_ % perRow_;
        grid_->addWidget(field, n_ / perRow_, 0, 1, perRow_ * 2);
        n_ += perRow_;
    }

private:
    QGridLayout* grid_;
    int perRow_;
    // Pair slots used so far, including those skipped by AddWide.
    int n_ = 0;
};

}   // namespace

Frm_X_CH::Frm_X_CH(Codeplug& set, Reporter& reporter, bool defaultMode, int32_t number, QWidget* parent)
    : RecordEditor(kChannelKind, number, parent), set_(set), model_(set, reporter), defaultMode_(defaultMode) {
    setObjectName(QStringLiteral("Frm_X_CH"));
    Set_HelpTip_Form(QStringLiteral("FrmChannelInformation"));
    SetSingleRecord(defaultMode);
    // The default opens Frm_Contact_Sel modally over this editor. The picker writes its choice
    // into the selection, and the lambda returns its Selected flag. As a public member it can be
    // replaced by the caller.
    pickContact = [this](ContactSelection& selection) {
        Frm_Contact_Sel picker(set_, selection, this);
        picker.exec();
        return selection.Selected;
    };
    // The controls must exist before the captions are written into them, and the record is loaded
    // last, into the finished controls.
    BuildControls();
    FinishFrame();
    SetChannelCaptions();
    LoadRecord();
}

void Frm_X_CH::BuildControls() {
    // One combo and one label per ChCombo index, so these arrays are indexed like model_.Combo(k).
    // The activated signal comes only from user choices, never from Sync's own updates. After a
    // choice the whole form is re-synced because one choice can change other controls.
    for (int k = 0; k < ChCombo::Count; ++k) {
        ComboBox1[k] = new QComboBox(this);
        ComboBox1[k]->setObjectName(QStringLiteral("ComboBox1_%1").arg(k));
        ComboBox1[k]->setMaxVisibleItems(20);
        Label5[k] = new QLabel(this);
        connect(ComboBox1[k], &QComboBox::activated, this, [this, k](int index) {
            model_.ChooseCombo(k, index);
            Sync();
        });
    }
    // ComboBox3 follows ChTone numbering. The layout below uses indexes 0 and 1 as the CTCSS boxes
    // of the decode and encode sides, and 2 and 3 as their DCS boxes.
    for (int k = 0; k < ChTone::Count; ++k) {
        ComboBox3[k] = new QComboBox(this);
        ComboBox3[k]->setObjectName(QStringLiteral("ComboBox3_%1").arg(k));
        ComboBox3[k]->setMaxVisibleItems(20);
        connect(ComboBox3[k], &QComboBox::activated, this, [this, k](int index) {
            model_.ChooseTone(k, index);
            Sync();
        });
    }
    for (int k = 0; k < ChCheck::Count; ++k) {
        CheckBox1[k] = new QCheckBox(this);
        CheckBox1[k]->setObjectName(QStringLiteral("CheckBox1_%1").arg(k));
        // clicked is emitted only by the user, so Sync setting the check state does not feed back
        // into the model.
        connect(CheckBox1[k], &QCheckBox::clicked, this, [this, k](bool checked) {
            model_.SetCheck(k, checked);
            Sync();
        });
    }
    for (int i = 0; i < 3; ++i) {
        Text1[i] = new QLineEdit(this);
        Text1[i]->setObjectName(QStringLiteral("Text1_%1").arg(i));
        // The correction box gets 5 characters and '-' as the character passed to
        // InstallNumericKeys; the two frequency boxes get 9 characters and '.'.
        Text1[i]->setMaxLength(i == 2 ? 5 : 9);
        SetHelpTag(Text1[i], QString::fromLatin1(kFrequencyBoxTags[i]));
        InstallNumericKeys(Text1[i], i == 2 ? QLatin1Char('-') : QLatin1Char('.'));
        InstallSelectOnFocus(Text1[i]);
        Label1[i] = new QLabel(this);
        // All three boxes share one handler, which hands all three texts to the model together.
        connect(Text1[i], &QLineEdit::editingFinished, this, &Frm_X_CH::FrequencyBoxLeft);
    }
    Text2 = new QLineEdit(this);
    Text2->setObjectName(QStringLiteral("Text2"));
    Text2->setMaxLength(5);
    SetHelpTag(Text2, QStringLiteral("CustomCTCSS"));
    InstallNumericKeys(Text2, QLatin1Char('.'));
    InstallSelectOnFocus(Text2);
    Label3 = new QLabel(this);
    // The custom tone is applied only when editing finishes, not on each keystroke.
    connect(Text2, &QLineEdit::editingFinished, this, [this] {
        model_.ApplyCustomTone(Text2->text());
        Sync();
    });
    Text3 = new QLineEdit(this);
    Text3->setObjectName(QStringLiteral("Text3"));
    SetHelpTag(Text3, QStringLiteral("ChannelName"));
    // The name box refuses the '|' character.
    InstallRefusedChars(Text3, QStringLiteral("|"));
    // The model learns that the name box has gained focus before any typing reaches it.
    OnFocusIn(Text3, [this] {
        model_.NameFocused();
        Sync();
    });
    InstallSelectOnFocus(Text3);
    Label4 = new QLabel(this);
    // textEdited is not emitted by programmatic text changes, so MirrorText in Sync cannot loop
    // back here.
    connect(Text3, &QLineEdit::textEdited, this, [this](const QString& text) {
        model_.SetNameText(text);
        Sync();
    });
    Command_Contact = new QPushButton(this);
    Command_Contact->setObjectName(QStringLiteral("Command_Contact"));
    connect(Command_Contact, &QPushButton::clicked, this, &Frm_X_CH::ContactClick);

    // Name row, then the frame of every other setting.
    auto* nameRow = new QHBoxLayout;
    nameRow->addWidget(Label4);
    nameRow->addWidget(Text3, 1);
    page()->addLayout(nameRow);

    // Three columns: the general settings, the digital ones, the analog signalling.
    Frame1 = new QWidget(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto* columns = new QHBoxLayout(Frame1);
    columns->setContentsMargins(0, 0, 0, 0);
    page()->addWidget(Frame1);

    auto* generalGrid = new QGridLayout;
    PairGrid general(generalGrid, 1);
    for (int i = 0; i < 3; ++i) general.Add(Label1[i], Text1[i]);
    // The general column holds one pair per row: the three frequency boxes first, then these
    // combos in this order.
    for (int k : {ChCombo::Type, ChCombo::Power, ChCombo::WN, ChCombo::RepLock, ChCombo::ScanList, ChCombo::RoamForbid,
                  ChCombo::AprsUpKind, ChCombo::AprsUpDate, ChCombo::DigiAprsUpDate, ChCombo::DigiAprsUpNum,
                  ChCombo::AnaAprsTxPath})
        general.Add(Label5[k], ComboBox1[k]);
    auto* generalBoxes = new QGridLayout;
    int n = 0;
    for (int k : {ChCheck::OVIE, ChCheck::BS_Mode, ChCheck::TalkAround, ChCheck::Alone, ChCheck::RecOnly,
                  ChCheck::AutoScan, ChCheck::AnaAprsMute})
        generalBoxes->addWidget(CheckBox1[k], n / 2, n % 2), ++n;
    auto* generalBoxHolder = new QWidget(this);
    generalBoxHolder->setLayout(generalBoxes);
    // The check boxes go below every pair, spanning both grid columns.
    general.AddWide(generalBoxHolder);
    auto* generalColumn = new QVBoxLayout;
    generalColumn->addLayout(generalGrid);
    // The stretch keeps the column packed against the top of the frame.
    generalColumn->addStretch();
    columns->addLayout(generalColumn);

    Frame2[0] = new QGroupBox(this);
    Frame2[1] = new QGroupBox(this);
    // Each group box gets its own column with a stretch below it, so the columns stay top-aligned.
    for (QGroupBox* f : Frame2) {
        auto* column = new QVBoxLayout;
        column->addWidget(f);
        column->addStretch();
        columns->addLayout(column);
    }

    auto* digitalGrid = new QGridLayout(Frame2[0]);
    PairGrid digital(digitalGrid, 1);
    // With a null label, the contact button occupies only the field column of the first row.
    digital.Add(nullptr, Command_Contact);
    for (int k : {ChCombo::OwnId, ChCombo::CC, ChCombo::TXCC, ChCombo::Slot, ChCombo::GroupId, ChCombo::TdmaItem,
                  ChCombo::SmsRec, ChCombo::NormalEmg, ChCombo::ExEmgKind, ChCombo::AesKey, ChCombo::Arc4Key,
                  ChCombo::MulEmg, ChCombo::RandomEmg})
        digital.Add(Label5[k], ComboBox1[k]);
    auto* digitalBoxes = new QGridLayout;
    n = 0;
    for (int k : {ChCheck::TRUNK, ChCheck::OacsuSet, ChCheck::LinkMeasure, ChCheck::Response, ChCheck::TalkAlias,
                  ChCheck::TDMA, ChCheck::Simplex})
        digitalBoxes->addWidget(CheckBox1[k], n / 2, n % 2), ++n;
    auto* digitalBoxHolder = new QWidget(this);
    digitalBoxHolder->setLayout(digitalBoxes);
    digital.AddWide(digitalBoxHolder);

    auto* analogGrid = new QGridLayout(Frame2[1]);
    PairGrid analog(analogGrid, 1);
    // The CTCSS and DCS boxes of a side share a place: only the one of the chosen tone type shows.
    for (int side = 0; side < 2; ++side) {
        // Side 0 is decode and side 1 is encode. Each side's type combo shares one row with its
        // CTCSS box ComboBox3[side] and its DCS box ComboBox3[side + 2], under the type combo's
        // label.
        const int typeCombo = side == 0 ? ChCombo::DecType : ChCombo::EncType;
        auto* holder = new QWidget(this);
        auto* row = new QHBoxLayout(holder);
        row->setContentsMargins(0, 0, 0, 0);
        row->addWidget(ComboBox1[typeCombo], 1);
        row->addWidget(ComboBox3[side], 1);       // CTCSS
        row->addWidget(ComboBox3[side + 2], 1);   // DCS
        analog.Add(Label5[typeCombo], holder);
    }
    analog.Add(Label3, Text2);
    for (int k : {ChCombo::SqlCon, ChCombo::Rpga, ChCombo::DtmfId, ChCombo::TwoToneId, ChCombo::FiveToneId,
                  ChCombo::PttId, ChCombo::TwoToneDec, ChCombo::R5Bot, ChCombo::R5Eot})
        analog.Add(Label5[k], ComboBox1[k]);
    // The Invert check box takes a row of its own, below the analog pairs.
    analog.AddWide(CheckBox1[ChCheck::Invert]);

    // Never shown: the unused member, the roaming zone and the unused check box.
    for (QWidget* w :
         {static_cast<QWidget*>(ComboBox1[ChCombo::Unused5]), static_cast<QWidget*>(Label5[ChCombo::Unused5]),
          static_cast<QWidget*>(ComboBox1[ChCombo::RoamZone]), static_cast<QWidget*>(Label5[ChCombo::RoamZone]),
          static_cast<QWidget*>(CheckBox1[ChCheck::Unused5])})
        w->hide();
}

void Frm_X_CH::SetChannelCaptions() {
    Label4->setText(GetLangText(20001));
    Label3->setText(GetLangText(20002));
    Frame2[0]->setTitle(GetLangText(20004));
    Frame2[1]->setTitle(GetLangText(20005));
    for (int i = 0; i < 3; ++i) Label1[i]->setText(GetLangText(20010 + i));
    // Combo labels take their first 20 keys from EdComboLabel and the rest from EdComboLabel2,
    // counted from 20: k 23 uses EdComboLabel2.Key(3). Check boxes split the same way at 10.
    for (int k = 0; k < ChCombo::Count; ++k)
        Label5[k]->setText(GetLangText(k < 20 ? ModelText::EdComboLabel.Key(k) : ModelText::EdComboLabel2.Key(k - 20)));
    for (int k = 0; k < ChCheck::Count; ++k)
        CheckBox1[k]->setText(
            GetLangText(k < 10 ? ModelText::EdCheckLabel.Key(k) : ModelText::EdCheckLabel2.Key(k - 10)));
}

QString Frm_X_CH::Title() const {
    // The template's title is text 29008 with every '&' removed, so an accelerator mark does not
    // appear in the title.
    if (defaultMode_) return GetLangText(29008).remove(QLatin1Char('&'));
    return RecordEditor::Title();
}

void Frm_X_CH::ShowRecord() {
    // In default mode the model is told to load the template; the number is passed either way.
    model_.Load(Number(), defaultMode_);
    Sync();
}

void Frm_X_CH::Sync() {
    // Each combo is refreshed from its model state. Check boxes are updated under a
    // QSignalBlocker, so setChecked emits nothing back into the form.
    for (int k = 0; k < ChCombo::Count; ++k) MirrorChoice(ComboBox1[k], model_.Combo(k));
    for (int k = 0; k < ChTone::Count; ++k) MirrorChoice(ComboBox3[k], model_.Tone(k));
    for (int k = 0; k < ChCheck::Count; ++k) {
        const CheckState& s = model_.Check(k);
        const QSignalBlocker block(CheckBox1[k]);
        CheckBox1[k]->setChecked(s.checked);
        CheckBox1[k]->setEnabled(s.enabled);
        CheckBox1[k]->setVisible(s.visible);
    }
    for (int k : {ChCombo::Unused5, ChCombo::RoamZone}) Label5[k]->setVisible(false);
    // The APRS labels from AprsUpDate through DigiAprsUpNum follow their combos' visible flag.
    // This relies on those enum values being consecutive.
    for (int k = ChCombo::AprsUpDate; k <= ChCombo::DigiAprsUpNum; ++k) Label5[k]->setVisible(model_.Combo(k).visible);
    // The repeater-lock label's caption key comes from the model, so its text can change with
    // other settings.
    Label5[ChCombo::RepLock]->setText(GetLangText(model_.RepLockCaptionKey()));

    MirrorText(Text1[0], model_.RxText());
    MirrorText(Text1[1], model_.TxText());
    MirrorText(Text1[2], model_.CorrectionText());
    MirrorText(Text2, model_.CustomToneText());
    Text2->setEnabled(model_.CustomToneEnabled());
    MirrorText(Text3, model_.NameText());
    Text3->setEnabled(model_.NameEnabled());
    // Enabling Frame1 turns every setting below the name row on or off at once.
    Frame1->setEnabled(model_.SettingsEnabled());
    Command_Contact->setText(model_.ContactCaption());
    Command_Contact->setToolTip(model_.ContactToolTip());
    Command_Contact->setEnabled(model_.ContactEnabled());
}

void Frm_X_CH::FrequencyBoxLeft() {
    // A message about a frequency takes the focus: its own focus change must not run this again.
    if (applying_) return;
    // The flag is raised before the model calls and lowered only after Sync. Any editingFinished
    // raised meanwhile, from any of the three boxes, returns at once.
    applying_ = true;
    // The model receives all three texts before applying, so it checks receive, transmit and
    // correction together.
    model_.SetFrequencyTexts(Text1[0]->text(), Text1[1]->text(), Text1[2]->text());
    model_.ApplyFrequencyBoxes();
    Sync();
    applying_ = false;
}

void Frm_X_CH::ContactClick() {
    model_.ContactClicked();
    ContactSelection selection;
    // ShowNone false is passed on to CollectContacts by the picker.
    selection.ShowNone = false;
    selection.Name = model_.ContactCaption();
    int32_t id = -1;
    QString rest;
    // The tool tip is split into an ID and the remaining text, which is passed to the picker as
    // the call type. Together with the caption, this lets the picker mark the current contact.
    Split_ID_Name(model_.ContactToolTip(), id, rest);
    selection.ID = id;
    selection.CallType = rest;
    // The model is told about a contact only when the picker reports a choice. Sync runs either
    // way, because ContactClicked has already run.
    if (pickContact && pickContact(selection)) model_.ContactChosen(selection.Name, selection.CallType, selection.ID);
    Sync();
}

bool Frm_X_CH::StoreRecord() {
    // The boxes are taken as they stand: a button or shortcut may come before any focus change.
    applying_ = true;
    model_.SetFrequencyTexts(Text1[0]->text(), Text1[1]->text(), Text1[2]->text());
    model_.ApplyFrequencyBoxes();
    model_.ApplyCustomTone(Text2->text());
    applying_ = false;
    GridRefresh refresh;
    // The SameName setting is passed as a flag when it is above 0. Only StoreResult::Stored counts
    // as success.
    const bool stored = model_.Store(refresh, Settings().SameName > 0) == ChannelEdit::StoreResult::Stored;
    Sync();
    // The grids are told only after a successful store, and only if a callback is set.
    if (stored && gridsChanged) gridsChanged(refresh);
    return stored;
}
