/*
 * Lays out the DTMF editor's controls, keeps them in step with a DtmfEdit model and passes each
 * user action to it. Each handler except the check boxes' calls the model and then Sync, which
 * writes every model value back into the widgets. A change the model makes to another field, or a
 * refusal of the typed text, therefore shows at once. The constructor builds the controls,
 * finishes loading, sets the captions and the tab order, and only then loads the model and syncs.
 * TryCommit asks the model to store and, on success, passes what changed to gridsChanged.
 */
#include "ui/editors/signalling/FrmDTMF.h"

#include "app/lang_text.h"
#include "model/ref_upkeep.h"
#include "ui/common/help_tip_control.h"
#include "ui/editors/editor_sync.h"
#include "ui/editors/record_editor.h"
#include "ui/editors/signalling/FrmDTMFCodePick.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

// A synthetic Tab press sent to the widget moves the focus on the way a real Tab would.
void DtmfMoveFocusOn(QWidget* w) {
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    QApplication::sendEvent(w, &tab);
}

bool DtmfIsEnter(const QKeyEvent* key) { return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter; }

class DtmfKeys : public QObject {
public:
    DtmfKeys(QLineEdit* box, bool digitsOnly) : QObject(box), box_(box), digitsOnly_(digitsOnly) {}

protected:
    // Returning true drops the key; returning false lets the box handle it.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->matches(QKeySequence::Copy) || key->matches(QKeySequence::Paste) || key->matches(QKeySequence::Cut))
            return true;
        if (DtmfIsEnter(key)) {
            DtmfMoveFocusOn(box_);
            return true;
        }
        const QString text = key->text();
        // The synthetic Tab from DtmfMoveFocusOn also comes through here; it carries no text, so
        // it is let through.
        if (text.isEmpty()) return false;   // arrows, Delete, Home...
        const QChar c = text.at(0);
        // Any key above ASCII is dropped.
        if (c.unicode() > 127) return true;
        // Among control characters, only 3, 22 and 24 are dropped; Backspace and the other control
        // keys reach the box.
        if (c.unicode() < 32 || c.unicode() == 127) return c.unicode() == 3 || c.unicode() == 22 || c.unicode() == 24;
        // CodeKey returns a null char to refuse the key, the same char to let it through, or
        // another char to type in its place.
        const QChar taken = DtmfEdit::CodeKey(c, digitsOnly_);
        if (taken.isNull()) return true;
        if (taken == c) return false;
        // The substitute goes in at the cursor and replaces any selection, and the original key is
        // swallowed.
        box_->insert(QString(taken));
        return true;
    }

private:
    QLineEdit* box_;
    bool digitsOnly_;
};

// Fixes the order of the setting lists; BuildControls places Speed first and the others after the
// own-ID box, and Sync mirrors them in this order.
constexpr int kDtmfListOrder[] = {DtmfList::Speed,       DtmfList::InterCode, DtmfList::GroupCode, DtmfList::UncodeAck,
                                  DtmfList::EncodeDelay, DtmfList::TxTime,    DtmfList::ResetTime, DtmfList::EndTime,
                                  DtmfList::PauseTime,   DtmfList::DCode};

}   // namespace

void InstallDtmfKeys(QLineEdit* box, bool digitsOnly) {
    // The filter is parented to the box, so it is deleted with it.
    box->installEventFilter(new DtmfKeys(box, digitsOnly));
    // The key filter and InstallCharMap get the same CodeKey rule, so both agree on which
    // characters the box takes.
    InstallCharMap(
        box, [digitsOnly](QChar c) { return DtmfEdit::CodeKey(c, digitsOnly); }, DtmfEdit::CodeKeysText(digitsOnly));
}

FrmDTMF::FrmDTMF(Codeplug& set, Reporter& reporter, QWidget* parent)
    : FormDialog(parent, FormLoad{true, true, &reporter, "FrmDTMFSetting"}), model_(set), reporter_(reporter) {
    setObjectName(QStringLiteral("FrmDTMF"));
    setWindowTitle(QStringLiteral("DTMF"));
    // Because openSpecial is public, a caller can replace this modal default before the button is
    // clicked.
    openSpecial = [this] {
        FrmDTMFSpecial dialog(model_, this);
        dialog.exec();
    };
    BuildControls();
    FinishLoad();
    SetCaptions();
    OrderTabByLayout(this);
    // The model loads only after the controls exist, so the Sync that follows has widgets to fill.
    model_.Load();
    Sync();
}

void FrmDTMF::BuildControls() {
    // Created in the tab order: the settings column, then the codes.
    auto* settings = new QGridLayout;
    // Each addList call takes one grid row. Speed is row 0, so the own-ID box added next lands in
    // row 1.
    int row = 0;
    auto addList = [&](int k) {
        ComboBox1[k] = new QComboBox(this);
        ComboBox1[k]->setObjectName(QStringLiteral("ComboBox1_%1").arg(k));
        ComboBox1[k]->setMaxVisibleItems(20);
        InstallEnterMovesOn(ComboBox1[k]);
        Label4[k] = new QLabel(this);
        settings->addWidget(Label4[k], row, 0, Qt::AlignRight);
        settings->addWidget(ComboBox1[k], row, 1);
        ++row;
        // activated fires only on a user's choice, not when Sync sets the index, so mirroring does
        // not loop back into the model.
        connect(ComboBox1[k], &QComboBox::activated, this, [this, k](int index) {
            model_.Choose(k, index);
            Sync();
        });
    };
    addList(DtmfList::Speed);
    Text3 = new QLineEdit(this);
    Text3->setObjectName(QStringLiteral("Text3"));
    Text3->setMaxLength(3);
    InstallDtmfKeys(Text3, true);
    InstallSelectOnFocus(Text3);
    Label4[4] = new QLabel(this);
    settings->addWidget(Label4[4], row, 0, Qt::AlignRight);
    settings->addWidget(Text3, row, 1);
    ++row;
    // textEdited, unlike textChanged, is not emitted by setText, so Sync writing the text back
    // does not re-enter the model.
    connect(Text3, &QLineEdit::textEdited, this, [this](const QString& text) {
        model_.SetOwnIdText(text);
        Sync();
    });
    // On Enter or focus loss, the model finishes the own ID through OwnIdLeft and the result is
    // mirrored back.
    connect(Text3, &QLineEdit::editingFinished, this, [this] {
        model_.OwnIdLeft();
        Sync();
    });
    for (int k : kDtmfListOrder)
        if (k != DtmfList::Speed) addList(k);

    for (int k = 0; k < DtmfCheck::Count; ++k) {
        CheckBox1[k] = new QCheckBox(this);
        CheckBox1[k]->setObjectName(QStringLiteral("CheckBox1_%1").arg(k));
        settings->addWidget(CheckBox1[k], row++, 0, 1, 2);
        // clicked reaches the model only for a user's click; Sync also blocks the box's signals
        // while it sets the state.
        connect(CheckBox1[k], &QCheckBox::clicked, this, [this, k](bool on) { model_.SetCheck(k, on); });
    }

    auto makeCode = [this](int i) {
        TextBox1[i] = new QLineEdit(this);
        TextBox1[i]->setObjectName(QStringLiteral("TextBox1_%1").arg(i));
        // Each code box's length limit comes from the model, per box index.
        TextBox1[i]->setMaxLength(DtmfEdit::MaxCodeLength(i));
        TextBox1[i]->setContextMenuPolicy(Qt::NoContextMenu);
        InstallDtmfKeys(TextBox1[i], false);
        InstallSelectOnFocus(TextBox1[i]);
        // The model records which code box had the focus last; FrmDTMFSpecial's ApplySpecial
        // writes into that box.
        OnFocusIn(TextBox1[i], [this, i] { model_.CodeFocused(static_cast<int16_t>(i)); });
        Label3[i] = new QLabel(this);
        connect(TextBox1[i], &QLineEdit::textEdited, this, [this, i](const QString& text) {
            model_.SetCodeText(i, text);
            Sync();
        });
    };
    auto* left = new QVBoxLayout;
    left->addLayout(settings);
    // The boxes from PttStart to Stun go under the settings in the left column, each caption above
    // its box.
    for (int i = DtmfBox::PttStart; i <= DtmfBox::Stun; ++i) {
        makeCode(i);
        left->addWidget(Label3[i]);
        left->addWidget(TextBox1[i]);
    }
    left->addStretch();

    Frame1 = new QGroupBox(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto* codes = new QGridLayout(Frame1);
    // Boxes 0..15 are the encode codes M1..M16; their captions are plain numbers, set here rather
    // than in SetCaptions.
    for (int i = 0; i < 16; ++i) {
        makeCode(i);
        Label3[i]->setText(QStringLiteral("M%1").arg(i + 1));
        codes->addWidget(Label3[i], i, 0, Qt::AlignRight);
        codes->addWidget(TextBox1[i], i, 1);
    }
    Label2 = new QLabel(Frame1);
    Label2->setWordWrap(true);
    codes->addWidget(Label2, 16, 0, 1, 2);
    CommandSpecial = new QPushButton(Frame1);
    CommandSpecial->setObjectName(QStringLiteral("CommandSpecial"));
    // With auto-default off, Enter pressed in another control of the dialog does not press this
    // button.
    CommandSpecial->setAutoDefault(false);
    codes->addWidget(CommandSpecial, 17, 1, Qt::AlignRight);
    connect(CommandSpecial, &QPushButton::clicked, this, &FrmDTMF::SpecialClick);

    auto* columns = new QHBoxLayout;
    columns->addLayout(left, 1);
    columns->addWidget(Frame1, 1, Qt::AlignTop);
    body()->addLayout(columns);

    const std::pair<QWidget*, const char*> tags[] = {
        {ComboBox1[DtmfList::Speed], "DTMF Transmitting Time"},
        {Text3, "DTMF Self ID"},
        {ComboBox1[DtmfList::InterCode], "DTMF Interval Character"},
        {ComboBox1[DtmfList::GroupCode], "Group Code"},
        {ComboBox1[DtmfList::UncodeAck], "Decoding Response"},
        {ComboBox1[DtmfList::EncodeDelay], "First Digit Time"},
        {ComboBox1[DtmfList::TxTime], "Pretime"},
        {ComboBox1[DtmfList::ResetTime], "Auto Reset Time"},
        {ComboBox1[DtmfList::EndTime], "Time lapse after encode"},
        {ComboBox1[DtmfList::PauseTime], "PTT ID Pause Time"},
        {ComboBox1[DtmfList::DCode], "D Code Pause"},
        {CheckBox1[DtmfCheck::Beep], "Side Tone"},
        {CheckBox1[DtmfCheck::PttId], "PTT ID"},
        {TextBox1[DtmfBox::PttStart], "PTT ID Starting"},
        {TextBox1[DtmfBox::PttEnd], "PTT ID Ending"},
        {TextBox1[DtmfBox::Kill], "Remotely Kill"},
        {TextBox1[DtmfBox::Stun], "Remotely Stun"},
    };
    for (const auto& [w, tag] : tags) SetHelpTag(w, QString::fromLatin1(tag));
    // All sixteen encode boxes share one help entry.
    for (int i = 0; i < 16; ++i) SetHelpTag(TextBox1[i], QStringLiteral("DTMF Encode"));
}

void FrmDTMF::SetCaptions() {
    Label4[DtmfList::Speed]->setText(GetLangText(1741));
    Label4[4]->setText(GetLangText(3002));
    Label4[DtmfList::InterCode]->setText(GetLangText(1604));
    Label4[DtmfList::GroupCode]->setText(GetLangText(1605));
    Label4[DtmfList::UncodeAck]->setText(GetLangText(1606));
    Label4[DtmfList::EncodeDelay]->setText(GetLangText(1607));
    Label4[DtmfList::TxTime]->setText(GetLangText(1608));
    Label4[DtmfList::ResetTime]->setText(GetLangText(1609));
    Label4[DtmfList::EndTime]->setText(GetLangText(1610));
    Label4[DtmfList::PauseTime]->setText(GetLangText(1611));
    Label4[DtmfList::DCode]->setText(GetLangText(1615));
    CheckBox1[DtmfCheck::Beep]->setText(GetLangText(1612));
    CheckBox1[DtmfCheck::PttId]->setText(GetLangText(1614));
    Label3[DtmfBox::PttStart]->setText(GetLangTextDirect(60302, QStringLiteral("OPTION"), 255));
    Label3[DtmfBox::PttEnd]->setText(GetLangTextDirect(60303, QStringLiteral("OPTION"), 255));
    Label3[DtmfBox::Kill]->setText(GetLangTextDirect(60069, QStringLiteral("OPTION"), 255));
    Label3[DtmfBox::Stun]->setText(GetLangTextDirect(60093, QStringLiteral("OPTION"), 255));
    Frame1->setTitle(GetLangText(1602));
    Label2->setText(GetLangText(1603));
    CommandSpecial->setText(GetLangText(3003));
}

void FrmDTMF::Sync() {
    // Every setting list, the check boxes, the own ID and all code boxes are rewritten from the
    // model on each call.
    for (int k : kDtmfListOrder) MirrorChoice(ComboBox1[k], model_.List(k));
    for (int k = 0; k < DtmfCheck::Count; ++k) {
        // Blocking the signals keeps setChecked from emitting while the state is mirrored.
        const QSignalBlocker block(CheckBox1[k]);
        CheckBox1[k]->setChecked(model_.Checked(k));
    }
    MirrorText(Text3, model_.OwnIdText());
    for (int i = 0; i < DtmfBox::Count; ++i) MirrorText(TextBox1[i], model_.CodeText(i));
}

void FrmDTMF::SpecialClick() {
    // When the model does not allow it, nothing opens and nothing is synced.
    if (!model_.SpecialAllowed()) return;
    if (openSpecial) openSpecial();
    // The Sync shows the code the special dialog's ApplySpecial wrote into the model.
    Sync();
}

bool FrmDTMF::TryCommit() {
    // Collects what the store changed, for gridsChanged.
    GridRefresh refresh;
    if (model_.Store(reporter_, refresh) != DtmfEdit::StoreResult::Stored) {
        // On any result other than Stored, the focus goes to the kill code box and the dialog
        // stays open.
        TextBox1[DtmfBox::Kill]->setFocus();
        return false;
    }
    // gridsChanged is optional; with none set, the refresh is dropped.
    if (gridsChanged) gridsChanged(refresh);
    return true;
}
