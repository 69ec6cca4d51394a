/*
 * Builds the alarm settings dialog over an AlertEdit copy of the codeplug: analog, digital and
 * lone-worker group boxes, plus the man-down check and delay. Each combo pick or check toggle
 * calls the matching AlertEdit setter. Analog and digital picks, and the contact ID handed over by
 * the box's focus handler, are followed by Sync. Sync rewrites every combo's entries and enabled
 * state, both checks and the ID text from the model. TryCommit hands the ID text over once more,
 * shows the model's refusal if there is one, and commits otherwise.
 */
#include "ui/editors/settings/FrmAlert.h"

#include "app/lang_text.h"
#include "ui/common/help_tip_control.h"
#include "ui/editors/editor_sync.h"
#include "ui/editors/keys/key_boxes.h"
#include "ui/editors/record_editor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

void ShowChoice(QComboBox* box, const ChoiceState& state) {
    MirrorEntries(box, state);
    box->setEnabled(state.enabled);
}

// A null tag leaves the combo without a help tag; the third digital combo is the one case.
QComboBox* NewCombo(QWidget* parent, const QString& name, const char* tag) {
    auto* box = new QComboBox(parent);
    box->setObjectName(name);
    box->setMaxVisibleItems(20);
    if (tag) SetHelpTag(box, QString::fromLatin1(tag));
    return box;
}

}   // namespace

FrmAlert::FrmAlert(Codeplug& set, Reporter& reporter, QWidget* parent)
    : FormDialog(parent, FormLoad{true, true, &reporter, "FrmAlarmSetting"}), model_(std::make_unique<AlertEdit>(set)) {
    setObjectName(QStringLiteral("FrmAlert"));
    setWindowTitle(GetLangText(2600));

    // Each tag array is indexed like its combos and labels, not like the rows on screen.
    static const char* const kAnalogTags[9] = {"EmergencyAlarm", "ENITypeSelected",  "EmergencyID",
                                               "AlarmTimes",     "DurationOfTX",     "DurationOfRX",
                                               "EmergencyENI",   "EmergencyChannel", "EmergencyCycle"};
    static const char* const kDigitalTags[9] = {"EmergencyAlarm", "EmergencyChannel", nullptr,
                                                "CallType",       "AlarmTime",        "DurationOfTX",
                                                "DurationOfRX",   "EmergencyENI",     "EmergencyCycle"};
    static const char* const kAloneTags[3] = {"ResponseTime", "WarningTime", "Response"};
    static const char* const kFrameTags[3] = {"AnalogAlarm", "DigitalAlarm", "WorkAlone"};
    for (int i = 0; i < 3; ++i) {
        Frame1[i] = new QGroupBox(GetLangText(30200 + i), this);
        Frame1[i]->setObjectName(QStringLiteral("Frame1_%1").arg(i));
        SetHelpTag(Frame1[i], QString::fromLatin1(kFrameTags[i]));
    }

    auto* analog = new QGridLayout(Frame1[0]);
    for (int i = 0; i < 9; ++i) {
        ComboBox1[i] = NewCombo(Frame1[0], QStringLiteral("ComboBox1_%1").arg(i), kAnalogTags[i]);
        Label6[i] = new QLabel(GetLangText(2602 + i), Frame1[0]);
        analog->addWidget(Label6[i], i, 0, Qt::AlignRight);
        analog->addWidget(ComboBox1[i], i, 1);
        connect(ComboBox1[i], &QComboBox::activated, this, [this, i](int position) {
            model_->ChooseAnalog(i, position);
            Sync();
        });
    }

    auto* digital = new QGridLayout(Frame1[1]);
    for (int i = 0; i < 9; ++i) {
        ComboBox2[i] = NewCombo(Frame1[1], QStringLiteral("ComboBox2_%1").arg(i), kDigitalTags[i]);
        // Label keys: index 0 takes 2602, index 1 takes 2609, and indexes 2 to 8 take 20520 to
        // 20526; for example, index 3 gives 20521.
        Label1[i] = new QLabel(GetLangText(i == 0 ? 2602 : i == 1 ? 2609 : 20518 + i), Frame1[1]);
        connect(ComboBox2[i], &QComboBox::activated, this, [this, i](int position) {
            model_->ChooseDigital(i, position);
            Sync();
        });
    }
    Text1 = new QLineEdit(Frame1[1]);
    Text1->setObjectName(QStringLiteral("Text1_0"));
    // At most 8 characters. InstallNumericKeys with a null extra lets only digits in and drops the
    // clipboard keys.
    Text1->setMaxLength(8);
    SetHelpTag(Text1, QStringLiteral("TG/DMRID"));
    InstallNumericKeys(Text1, QChar());
    InstallSelectOnFocus(Text1);
    // The handler hands the box's text to ContactIdLeft and resyncs, so the box shows the text the
    // model keeps. The destructor removes it through RemoveFocusCalls.
    InstallFocusCalls(Text1, nullptr, [this] {
        model_->ContactIdLeft(Text1->text());
        Sync();
    });
    Label3 = new QLabel(GetLangText(20510), Frame1[1]);
    CheckBox2 = new QCheckBox(GetLangText(30250), Frame1[1]);
    CheckBox2->setObjectName(QStringLiteral("CheckBox2"));
    SetHelpTag(CheckBox2, QStringLiteral("ReceiveAlarm"));
    connect(CheckBox2, &QCheckBox::toggled, this, [this](bool on) { model_->SetReceiveAlarm(on); });
    // Rows are counted, not taken from the combo index. The seven listed combos fill rows 0 to 6,
    // the contact ID row 7, the call type row 8, and the receive check row 9 in column 1.
    int row = 0;
    for (int i : {AlertList::DigiKind, AlertList::DigiTime, AlertList::DigiTxTime, AlertList::DigiRxTime,
                  AlertList::DigiSet, AlertList::DigiChan, AlertList::DigiCycle}) {
        digital->addWidget(Label1[i], row, 0, Qt::AlignRight);
        digital->addWidget(ComboBox2[i], row++, 1);
    }
    digital->addWidget(Label3, row, 0, Qt::AlignRight);
    digital->addWidget(Text1, row++, 1);
    digital->addWidget(Label1[AlertList::CallType], row, 0, Qt::AlignRight);
    digital->addWidget(ComboBox2[AlertList::CallType], row++, 1);
    digital->addWidget(CheckBox2, row++, 1);
    // The ring of the alarm contact is kept but never shown.
    ComboBox2[AlertList::Ring]->hide();
    Label1[AlertList::Ring]->hide();

    auto* alone = new QGridLayout(Frame1[2]);
    for (int i = 0; i < 3; ++i) {
        ComboBox3[i] = NewCombo(Frame1[2], QStringLiteral("ComboBox3_%1").arg(i), kAloneTags[i]);
        Label4[i] = new QLabel(GetLangText(330220 + i), Frame1[2]);
        alone->addWidget(Label4[i], i, 0, Qt::AlignRight);
        alone->addWidget(ComboBox3[i], i, 1);
        // Lone-worker picks only set the model; no Sync follows, so other controls are not reread
        // here.
        connect(ComboBox3[i], &QComboBox::activated, this,
                [this, i](int position) { model_->ChooseAlone(i, position); });
    }

    CheckBox1 = new QCheckBox(GetLangText(30153), this);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    SetHelpTag(CheckBox1, QStringLiteral("ManDown"));
    connect(CheckBox1, &QCheckBox::toggled, this, [this](bool on) { model_->SetManDown(on); });
    ComboBox4 = NewCombo(this, QStringLiteral("ComboBox4"), "ManDownDelay");
    Label5 = new QLabel(GetLangText(30194), this);
    // As with the lone-worker picks, a man-down delay pick does not Sync.
    connect(ComboBox4, &QComboBox::activated, this, [this](int position) { model_->ChooseManDownDelay(position); });

    // Analog top left, digital top right, lone worker below the analog alarm, man-down below the
    // digital alarm.
    auto* columns = new QHBoxLayout;
    // Two box columns make OrderTabByLayout visit the whole left column before the right one.
    // Within each grid it takes the labels' column first and then the controls' column.
    auto* left = new QVBoxLayout;
    left->addWidget(Frame1[0]);
    left->addWidget(Frame1[2]);
    left->addStretch();
    auto* right = new QVBoxLayout;
    right->addWidget(Frame1[1]);
    auto* manDown = new QGridLayout;
    manDown->addWidget(CheckBox1, 0, 1);
    manDown->addWidget(Label5, 1, 0, Qt::AlignRight);
    manDown->addWidget(ComboBox4, 1, 1);
    right->addLayout(manDown);
    right->addStretch();
    columns->addLayout(left);
    columns->addLayout(right);
    body()->addLayout(columns);

    // Every control must already be in a layout, because OrderTabByLayout walks only the layouts.
    FinishLoad();
    OrderTabByLayout(this);
    // The first Sync fills the combos, which are created empty.
    Sync();
}

// The focus handler uses model_ and Text1, so it is removed before those members go.
FrmAlert::~FrmAlert() { RemoveFocusCalls(this); }

void FrmAlert::Sync() {
    for (int i = 0; i < 9; ++i) {
        ShowChoice(ComboBox1[i], model_->Analog(i));
        ShowChoice(ComboBox2[i], model_->Digital(i));
    }
    for (int i = 0; i < 3; ++i) ShowChoice(ComboBox3[i], model_->Alone(i));
    ShowChoice(ComboBox4, model_->ManDownDelay());
    {
        // Blocked so that setting the checks does not call SetManDown or SetReceiveAlarm back.
        const QSignalBlocker b1(CheckBox1), b2(CheckBox2);
        CheckBox1->setChecked(model_->ManDown());
        CheckBox2->setChecked(model_->ReceiveAlarm());
    }
    // Writing only on a difference keeps the cursor where it is while the text already matches.
    if (Text1->text() != model_->ContactIdText()) {
        const QSignalBlocker block(Text1);
        Text1->setText(model_->ContactIdText());
    }
}

// The current text is handed over first, so an ID typed without leaving the box still counts. An
// empty refusal means the ID is accepted.
bool FrmAlert::TryCommit() {
    model_->ContactIdLeft(Text1->text());
    if (const QString refusal = model_->ContactIdRefusal(); !refusal.isEmpty()) {
        Refuse(refusal);
        return false;
    }
    model_->Commit();
    return true;
}
