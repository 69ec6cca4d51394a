/*
 * Builds the optional-settings dialog and keeps its widgets mirroring an OptSettingsForm. The
 * constructor lays out seventeen tab pages of lists, text boxes and melody frames. Sync then fills
 * each list from the model's entries, choice and enabled state, and ShowTexts fills each text box;
 * both keep widget signals blocked so filling never loops back into the model. User actions go
 * back through ListChosen, LimitLeft, ToneLeft and Play, each handing the value to the model and
 * showing its answer anew. TryCommit gathers every box's typed text into one OptTypedTexts and
 * commits it.
 */
#include "ui/editors/settings/Frm_Opt.h"

#include "app/bands.h"
#include "app/help_tips.h"
#include "app/lang_text.h"
#include "app/marker_files.h"
#include "app/opt_captions.h"
#include "app/program_state.h"
#include "model/codeplug.h"
#include "model/edit_state.h"
#include "ui/common/help_tip_control.h"
#include "ui/editors/record_editor.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProxyStyle>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QStyleOptionTab>
#include <QTabBar>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Help tag of the dialog as a whole; the same text is handed to FormLoad in the constructor.
const QString kFormTag = QStringLiteral("FrmOptSetting");
constexpr int kPasswordSwitch = 45;   // the list that takes the focus after the last power-on character

// Help tags of the twelve limit boxes, by TextBox4 index: boxes 0..3 are placed on page 12 and
// boxes 4..11 on page 13 by BuildListGrid.
const char* const kLimitTags[12] = {"VFOScanStartUHF",
                                    "VFOScanEndUHF",
                                    "VFOScanStartVHF",
                                    "VFOScanEndVHF",
                                    "Min Freq.ofAutoRepeater (VHF)",
                                    "MaxFreq.ofAutoRepeater (VHF)",
                                    "MinFreq.ofAutoRepeater(UHF)",
                                    "MaxFreq.ofAutoRepeater(UHF)",
                                    "Min Freq.ofAutoRepeater (VHF1)",
                                    "Max Freq.ofAutoRepeater (VHF1)",
                                    "Min Freq.ofAutoRepeater (UHF1)",
                                    "Max Freq.ofAutoRepeater (UHF1)"};
// Help tags of the five steps within a melody. kKeyNames gives the tag stems of lists 14..23,
// indexed by (list - 14) % 5.
const char* const kStepTags[5] = {"FirstTone", "SecondTone", "ThirdTone", "FourthTone", "FifthTone"};
const char* const kKeyNames[5] = {"PF1", "PF2", "PF3", "P1", "P2"};

// Seventeen captions do not fit one row of tabs on a common screen: the tabs stand in a column at
// the left of the pages, their captions written across as on tabs above.
class ColumnTabStyle : public QProxyStyle {
public:
    // On a west bar the base tab size is laid out for a caption running downward; transposing it
    // gives the width and height of the caption written across.
    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget) const override {
        QSize s = QProxyStyle::sizeFromContents(type, option, size, widget);
        if (type == CT_TabBarTab) s.transpose();
        return s;
    }
    // Only the label is drawn with the north shape, so the caption is not rotated; the tab's own
    // shape and frame are still drawn for the west side.
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
        if (element == CE_TabBarTabLabel) {
            if (const auto* tab = qstyleoption_cast<const QStyleOptionTab*>(option)) {
                QStyleOptionTab across(*tab);
                across.shape = QTabBar::RoundedNorth;
                QProxyStyle::drawControl(element, &across, painter, widget);
                return;
            }
        }
        QProxyStyle::drawControl(element, option, painter, widget);
    }
};

// The English hints beside four lists.
const char* HintOf(int list) {
    // Any other list gets null, and BuildListGrid then adds no hint label on its row.
    switch (list) {
    case 63:
        return OptCaption::kHintVolume;
    case 31:
        return OptCaption::kHintPreamble;
    case 151:
        return OptCaption::kHintSquelchTail;
    case 140:
        return OptCaption::kHintReboot;
    default:
        return nullptr;
    }
}

// A list as wide as its longest entry, never stretched to its neighbours. Its minimum is that
// width too: the combo's own minimum, a guess made when it first asks, came out wider than the
// entries in some runs and not in others.
class EntriesWideCombo : public QComboBox {
public:
    using QComboBox::QComboBox;
    // With the minimum tied to sizeHint, which follows AdjustToContents, the layout cannot squeeze
    // a list below its longest entry.
    QSize minimumSizeHint() const override { return sizeHint(); }
};

// Two columns of label, control and hint, filled top to bottom.
class ColumnGrid {
public:
    // Each side uses three grid columns: side 0 columns 0..2 and side 1 columns 3..5. The two
    // sides count their rows separately, so they need not be the same length.
    explicit ColumnGrid(QGridLayout* grid) : grid_(grid) {}
    void Add(int column, QWidget* label, QWidget* field, QWidget* hint = nullptr) {
        // For example, the third Add on side 1 lands on row 2, with the label in column 3, the
        // field in 4 and the hint in 5.
        const int row = rows_[column]++;
        const int col = column * 3;
        if (label) grid_->addWidget(label, row, col, Qt::AlignRight | Qt::AlignVCenter);
        grid_->addWidget(field, row, col + 1);
        if (hint) grid_->addWidget(hint, row, col + 2);
    }

private:
    QGridLayout* grid_;
    int rows_[2] = {0, 0};
};

// Each power-on box takes one character and passes the focus on: digits and capitals, small letters
// as capitals; a blank leaves the box as it is and moves on.
class PowerOnKeys : public QObject {
public:
    PowerOnKeys(QLineEdit* box, std::function<void()> next) : QObject(box), box_(box), next_(std::move(next)) {}

protected:
    // Keys with no text, such as arrows or Tab, reach the box untouched. Otherwise
    // FilterPowerOnChar rules on the first character. Pass lets the box handle the key, and Drop
    // swallows it. Take writes the shown character over the box and moves the focus on. Skip moves
    // on without touching the box.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        const QString text = static_cast<QKeyEvent*>(event)->text();
        if (text.isEmpty()) return false;
        const PowerOnKeyResult r = FilterPowerOnChar(text.at(0));
        switch (r.action) {
        case PowerOnKey::Pass:
            return false;
        case PowerOnKey::Drop:
            return true;
        case PowerOnKey::Take:
            box_->setText(QString(r.shown));
            next_();
            return true;
        case PowerOnKey::Skip:
            next_();
            return true;
        }
        // Reached only for an action outside the four cases; the key is then swallowed.
        return true;
    }

private:
    QLineEdit* box_;
    std::function<void()> next_;
};

// Every text box in the dialog is made here, with its object name, its length limit and
// InstallSelectOnFocus.
QLineEdit* NewBox(QWidget* parent, const QString& name, int maxLength) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setMaxLength(maxLength);
    InstallSelectOnFocus(box);
    return box;
}

// Boxes that already show the text are left alone, so their cursor and selection stay put. The
// blocker keeps setText from reaching any textChanged handler.
void SetBoxText(QLineEdit* box, const QString& text) {
    if (box->text() == text) return;
    const QSignalBlocker block(box);
    box->setText(text);
}

}   // namespace

// The order matters. The pages must exist before FinishLoad and OrderTabByLayout see them, and
// Sync and ShowTexts fill widgets that all exist by then. By default showHelp writes to the
// help-tip pane only when that pane has a SetText.
Frm_Opt::Frm_Opt(Codeplug& set, QWidget* parent)
    : FormDialog(parent, FormLoad{true, true, nullptr, "FrmOptSetting"}),
      model_(set, Editing(), Program().EditionFlag, BandLimitsOf(set.SettingsData.Band)) {
    setObjectName(QStringLiteral("Frm_Opt"));
    setWindowTitle(GetLangText(OptCaption::Form));
    SetHelpTag(this, kFormTag);
    showHelp = [](const QString& text) {
        if (const auto& set = GetHelpTipPane().SetText) set(text);
    };
    BuildPages();
    FinishLoad();
    OrderTabByLayout(this);
    Sync();
    ShowTexts();
    // The dialog opens on the seventh page.
    SSTab1->setCurrentIndex(6);
    // With no screen yet, the dialog keeps the size its layout gives.
    if (const QScreen* shown = screen()) {
        // Room for the frame and title bar that the window system adds.
        SizeToPages(shown->availableGeometry().size() - QSize(16, 48));
    }
}

void Frm_Opt::BuildPages() {
    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    SSTab1->setUsesScrollButtons(true);
    SSTab1->setTabPosition(QTabWidget::West);
    // The style is parented to the tab bar so it is destroyed with it, since setStyle does not
    // take ownership.
    auto* tabStyle = new ColumnTabStyle;
    tabStyle->setParent(SSTab1->tabBar());
    SSTab1->tabBar()->setStyle(tabStyle);
    // Each page change shows the help tip for that tab's index.
    connect(SSTab1, &QTabWidget::currentChanged, this, [](int tab) { Show_HelpTip_Tab(static_cast<int16_t>(tab)); });

    // The inputs that stand among the lists are made first.
    TextBox7 = NewBox(this, QStringLiteral("TextBox7"), 32);
    // TextBox7 is made before the pages because BuildListGrid places it beside list 89.
    InstallNumericKeys(TextBox7, QChar(), false);
    SetHelpTag(TextBox7, QStringLiteral("GPSTemplateInform"));
    TextBox7->setVisible(OptGpsTextVisible());
    // The limit boxes must also exist before the pages, as BuildListGrid adds them to pages 12 and
    // 13. Each box checks its value through LimitLeft when the user leaves it.
    for (int i = 0; i < 12; ++i) {
        TextBox4[i] = NewBox(this, QStringLiteral("TextBox4_%1").arg(i), 9);
        InstallNumericKeys(TextBox4[i], QLatin1Char('.'));
        SetHelpTag(TextBox4[i], QString::fromLatin1(kLimitTags[i]));
        connect(TextBox4[i], &QLineEdit::editingFinished, this, [this, i] { LimitLeft(i); });
    }

    // Page k takes its lists from OptPages()[k]. Its rightFrom is the position in that list from
    // which entries go to the right column.
    const auto& pages = OptPages();
    for (int k = 0; k < kPages; ++k) {
        Frame3[k] = new QWidget;
        Frame3[k]->setObjectName(QStringLiteral("Frame3_%1").arg(k));
        auto* column = new QVBoxLayout(Frame3[k]);
        const OptPage& page = pages[static_cast<size_t>(k)];
        // Passing each part's own size as rightFrom keeps both grids in a single left column. The
        // split assumes page 1 has at least three lists.
        if (k == 1) {
            // VOX first; the Bluetooth settings in their own frame.
            const std::vector<int16_t> vox(page.lists.begin(), page.lists.begin() + 3);
            const std::vector<int16_t> bt(page.lists.begin() + 3, page.lists.end());
            column->addWidget(BuildListGrid(k, vox, vox.size()));
            FraBT = new QGroupBox(OptBluetoothGroupVisible() ? QString::fromLatin1(OptCaption::kBluetoothFrame)
                                                             : QString());
            FraBT->setObjectName(QStringLiteral("FraBT"));
            auto* inner = new QVBoxLayout(FraBT);
            inner->addWidget(BuildListGrid(k, bt, bt.size()));
            FraBT->setVisible(OptBluetoothGroupVisible());
            column->addWidget(FraBT);
        } else if (!page.lists.empty()) {
            // A page without lists gets only what the power-on and melody steps below add.
            column->addWidget(BuildListGrid(k, page.lists, page.rightFrom));
        }
        if (k == 8) column->addWidget(BuildPowerOnText());
        // Page 9 holds melodies 0..2 and page 16 holds melodies 3 and 4. The stretch keeps the
        // frames packed to the left.
        if (k == 9 || k == 16) {
            auto* row = new QHBoxLayout;
            for (int m = k == 9 ? 0 : 3; m <= (k == 9 ? 2 : 4); ++m) row->addWidget(BuildMelody(m));
            row->addStretch();
            column->addLayout(row);
        }
        column->addStretch();
        SSTab1->addTab(Frame3[k], GetLangText(OptCaption::Page(k)));
    }

    // The tab widget sits in a scroll area so that pages taller than the screen can still be
    // reached.
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("VScroll1"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setWidget(SSTab1);
    body()->addWidget(scroll);
}

void Frm_Opt::SizeToPages(const QSize& available) {
    // The scroll area would open at a fraction of the pages; the dialog opens showing every tab and
    // the largest page, as far as the space allows.
    auto* scroll = findChild<QScrollArea*>(QStringLiteral("VScroll1"));
    // The chrome is what the dialog adds around the scroll area: margins and the buttons. For
    // example, a dialog hint of 700x560 over a scroll hint of 600x500 gives 100x60.
    const QSize chrome = sizeHint() - scroll->sizeHint();
    // Continuing the example, pages of 900x800 need 1000x860. Bounded to an available 1000x700,
    // this gives 1000x700, which is then raised to the dialog's minimum if that is larger.
    resize((SSTab1->sizeHint() + chrome).boundedTo(available).expandedTo(minimumSizeHint()));
}

QWidget* Frm_Opt::BuildListGrid(int page, const std::vector<int16_t>& lists, size_t rightFrom) {
    auto* holder = new QWidget;
    auto* grid = new QGridLayout(holder);
    grid->setContentsMargins(0, 0, 0, 0);
    ColumnGrid columns(grid);
    for (size_t n = 0; n < lists.size(); ++n) {
        const int i = lists[n];
        // Lists before position rightFrom go to the left column and the rest to the right; seven
        // lists with rightFrom 4 give four on the left and three on the right.
        const int side = n < rightFrom ? 0 : 1;
        auto* box = new EntriesWideCombo(holder);
        box->setObjectName(QStringLiteral("ComboBox1_%1").arg(i));
        box->setMaxVisibleItems(20);
        box->setSizeAdjustPolicy(QComboBox::AdjustToContents);
        box->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        auto* label = new QLabel(GetLangText(OptCaption::ListLabel(i)), holder);
        label->setObjectName(QStringLiteral("Label8_%1").arg(i));
        label->setBuddy(box);
        // The arrays are indexed by list number, not by position on the page, so Sync finds each
        // box by the model's index. Lists that no page names stay null.
        ComboBox1[static_cast<size_t>(i)] = box;
        Label8[static_cast<size_t>(i)] = label;
        // For example, list 16 gets "PF3ShortKey", and list 21 gets (21 - 14) % 5 = 2, which is
        // "PF3LongKey".
        if (i >= 14 && i <= 23)
            SetHelpTag(box, QString::fromLatin1(kKeyNames[(i - 14) % 5]) + (i < 19 ? "ShortKey" : "LongKey"));
        QWidget* hint = nullptr;
        if (const char* h = HintOf(i)) {
            hint = new QLabel(QString::fromLatin1(h), holder);
            hint->setObjectName(QStringLiteral("lblRecommendSetting_%1").arg(i));
        }
        QWidget* field = box;
        // TextBox7 takes the row's spare width through its stretch factor of 1.
        if (i == 89) {
            // The GPS text stands right beside the template choice it belongs to, on its row.
            field = new QWidget(holder);
            auto* pair = new QHBoxLayout(field);
            pair->setContentsMargins(0, 0, 0, 0);
            pair->addWidget(box);
            pair->addWidget(TextBox7, 1);
        }
        columns.Add(side, label, field, hint);
        // Only the box and its label are hidden; a hint label on the same row keeps its
        // visibility.
        const bool shown = OptListVisible(i);
        box->setVisible(shown);
        label->setVisible(shown);
        // activated fires only on a user's choice, never on the setCurrentIndex in Sync.
        connect(box, &QComboBox::activated, this, [this, i](int entry) { ListChosen(i, entry); });
    }
    // Page 12 gets limits 0..3 in the left column below its lists, and page 13 gets limits 4..11
    // in the right column.
    if (page == 12)
        for (int b = 0; b < 4; ++b)
            columns.Add(0, new QLabel(GetLangText(OptCaption::LimitLabel(b)), holder), TextBox4[b]);
    if (page == 13)
        for (int b = 4; b < 12; ++b)
            columns.Add(1, new QLabel(GetLangText(OptCaption::LimitLabel(b)), holder), TextBox4[b]);
    // The two hint columns take the spare width, so labels and lists stay at their natural widths.
    grid->setColumnStretch(2, 1);
    grid->setColumnStretch(5, 1);
    return holder;
}

QWidget* Frm_Opt::BuildPowerOnText() {
    auto* holder = new QWidget;
    auto* column = new QVBoxLayout(holder);
    column->setContentsMargins(0, 0, 0, 0);
    auto* frame = new QGroupBox(GetLangText(OptCaption::PowerOnText), holder);
    frame->setObjectName(QStringLiteral("FramePowerOn"));
    auto* lines = new QGridLayout(frame);
    for (int k = 0; k < 28; ++k) {
        QLineEdit* box = NewBox(frame, QStringLiteral("TextBox1_%1").arg(k), 1);
        box->setAlignment(Qt::AlignCenter);
        // Wide enough for two 'W' characters plus 8 pixels.
        box->setFixedWidth(box->fontMetrics().horizontalAdvance(QLatin1Char('W')) * 2 + 8);
        SetHelpTag(box, QStringLiteral("Power-onDisplayChar"));
        // After the last box (k = 27), the focus goes to list 45, or nowhere if no page holds that
        // list. The filter is parented to its box and is deleted with it.
        box->installEventFilter(new PowerOnKeys(box, [this, k] {
            QWidget* next = k + 1 < 28 ? static_cast<QWidget*>(TextBox1[k + 1]) : ComboBox1[kPasswordSwitch];
            if (next) next->setFocus(Qt::TabFocusReason);
        }));
        InstallNumericKeys(box, QChar(), false);   // runs first: copy, paste, Enter
        TextBox1[k] = box;
        // Box k goes to row k / 14 and column k % 14; box 20 sits at row 1, column 6.
        lines->addWidget(box, k / 14, k % 14);
    }
    // The column after the last box takes the spare width, so the boxes stay packed to the left.
    lines->setColumnStretch(14, 1);
    column->addWidget(frame);

    auto* row = new QHBoxLayout;
    auto* label = new QLabel(GetLangText(OptCaption::PowerOnPassword), holder);
    TextBox2 = NewBox(holder, QStringLiteral("TextBox2"), 8);
    InstallNumericKeys(TextBox2, QChar());
    SetHelpTag(TextBox2, QStringLiteral("Power-onPasswordChar"));
    // Eight characters are allowed, but the box is limited to the width of twelve zeros plus 12
    // pixels.
    TextBox2->setMaximumWidth(TextBox2->fontMetrics().horizontalAdvance(QStringLiteral("000000000000")) + 12);
    label->setBuddy(TextBox2);
    row->addWidget(label);
    row->addWidget(TextBox2);
    row->addStretch();
    column->addLayout(row);
    return holder;
}

// Melody m owns boxes 5m..5m+4; step 2 of melody 3, for example, uses TextBox5[17] and
// TextBox6[17].
QGroupBox* Frm_Opt::BuildMelody(int m) {
    auto* frame = new QGroupBox(GetLangText(OptCaption::MelodyFrame(m)));
    frame->setObjectName(QStringLiteral("Frame1_%1").arg(m));
    Frame1[static_cast<size_t>(m)] = frame;
    auto* grid = new QGridLayout(frame);
    grid->addWidget(new QLabel(GetLangText(OptCaption::MelodyFrequencyHead), frame), 0, 1);
    grid->addWidget(new QLabel(GetLangText(OptCaption::MelodyDurationHead), frame), 0, 2);
    for (int s = 0; s < 5; ++s) {
        const int k = 5 * m + s;
        grid->addWidget(new QLabel(GetLangText(OptCaption::MelodyStep(s)), frame), s + 1, 0);
        TextBox5[k] = NewBox(frame, QStringLiteral("TextBox5_%1").arg(k), 4);
        TextBox6[k] = NewBox(frame, QStringLiteral("TextBox6_%1").arg(k), 3);
        SetHelpTag(TextBox5[k], QString::fromLatin1(kStepTags[s]));
        for (QLineEdit* box : {TextBox5[k], TextBox6[k]}) {
            InstallNumericKeys(box, QChar());
            box->setMaximumWidth(box->fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 12);
        }
        // When left, a box shows the number that ToneStepFrequency or ToneStepDuration makes of
        // its text.
        connect(TextBox5[k], &QLineEdit::editingFinished, this, [this, k] { ToneLeft(TextBox5[k], true); });
        connect(TextBox6[k], &QLineEdit::editingFinished, this, [this, k] { ToneLeft(TextBox6[k], false); });
        grid->addWidget(TextBox5[k], s + 1, 1);
        grid->addWidget(TextBox6[k], s + 1, 2);
    }
    Command_Play[static_cast<size_t>(m)] = new QPushButton(QString::fromLatin1(OptCaption::kPlay), frame);
    Command_Play[static_cast<size_t>(m)]->setObjectName(QStringLiteral("Command_Play_%1").arg(m));
    connect(Command_Play[static_cast<size_t>(m)], &QPushButton::clicked, this, [this, m] { Play(m); });
    // The Play button spans all three columns below the five steps.
    grid->addWidget(Command_Play[static_cast<size_t>(m)], 6, 0, 1, 3);
    return frame;
}

// A change to one list can change the entries, choice or enabled state of others, so Sync
// refreshes every list. A help text, if the model returns one, is shown after that.
void Frm_Opt::ListChosen(int index, int entry) {
    const std::optional<QString> help = model_.Change(index, entry);
    Sync();
    if (help && showHelp) showHelp(*help);
}

// A list is rebuilt only when the model's generation for it has moved or its entry count differs;
// otherwise only its selection and enabled state are set.
void Frm_Opt::Sync() {
    for (int i = 0; i < kOptListCount; ++i) {
        QComboBox* box = ComboBox1[static_cast<size_t>(i)];
        if (!box) continue;
        const QSignalBlocker block(box);
        const OptChoices& entries = model_.Entries(i);
        const int generation = model_.EntriesGeneration(i);
        // On the first Sync, shownGeneration_ is all 0, so a list whose generation is still 0 is
        // filled through the count check instead.
        if (generation != shownGeneration_[static_cast<size_t>(i)] ||
            box->count() != static_cast<int>(entries.size())) {
            box->clear();
            for (const OptChoice& e : entries) box->addItem(e.text, e.value);
            shownGeneration_[static_cast<size_t>(i)] = generation;
        }
        box->setCurrentIndex(model_.Choice(i));
        box->setEnabled(model_.Enabled(i));
    }
}

// Puts every text the model holds into its box. Only the constructor calls this; the handlers
// below refresh just the boxes they affect.
void Frm_Opt::ShowTexts() {
    for (int k = 0; k < 28; ++k) SetBoxText(TextBox1[k], model_.Text(OptTextBox::PowerOnChar, k));
    SetBoxText(TextBox2, model_.Text(OptTextBox::Password, 0));
    for (int k = 0; k < 12; ++k) SetBoxText(TextBox4[k], model_.Text(OptTextBox::Limit, k));
    for (int k = 0; k < 25; ++k) {
        SetBoxText(TextBox5[k], model_.Text(OptTextBox::ToneFreq, k));
        SetBoxText(TextBox6[k], model_.Text(OptTextBox::ToneTime, k));
    }
    SetBoxText(TextBox7, model_.Text(OptTextBox::GpsText, 0));
}

void Frm_Opt::LimitLeft(int box) {
    model_.LeaveLimit(box, TextBox4[box]->text());
    // A pair put in order shows both boxes anew.
    for (int k = 0; k < 12; ++k) SetBoxText(TextBox4[k], model_.Text(OptTextBox::Limit, k));
}

// Only the shown text is normalised here. The model receives tones at Play or at OK.
void Frm_Opt::ToneLeft(QLineEdit* box, bool frequency) {
    const int32_t v = frequency ? ToneStepFrequency(box->text()) : ToneStepDuration(box->text());
    SetBoxText(box, QString::number(v));
}

std::array<QString, 25> Frm_Opt::Typed(const std::array<QLineEdit*, 25>& boxes) const {
    std::array<QString, 25> texts;
    for (size_t k = 0; k < boxes.size(); ++k) texts[k] = boxes[k]->text();
    return texts;
}

// All 25 typed tones are stored first so the preview plays what the boxes show; the boxes then
// show the stored values. The preview reads melody's steps from the model's tone record, and only
// when playMelody is set.
void Frm_Opt::Play(int melody) {
    model_.StoreTones(Typed(TextBox5), Typed(TextBox6));
    for (int k = 0; k < 25; ++k) {
        SetBoxText(TextBox5[k], model_.Text(OptTextBox::ToneFreq, k));
        SetBoxText(TextBox6[k], model_.Text(OptTextBox::ToneTime, k));
    }
    if (playMelody) playMelody(OptMelodySteps(*model_.Edit().Records().tones, melody));
}

// Every box's current text goes to the model in one OptTypedTexts. The function returns true in
// every case.
bool Frm_Opt::TryCommit() {
    OptTypedTexts typed;
    for (size_t k = 0; k < TextBox1.size(); ++k) typed.powerOn[k] = TextBox1[k]->text();
    typed.password = TextBox2->text();
    typed.toneFreq = Typed(TextBox5);
    typed.toneTime = Typed(TextBox6);
    typed.gpsText = TextBox7->text();
    // A limit box may still hold what was typed (OK by its key, the focus still in the box): checked
    // now. Boxes that show their value are not checked again, so OK moves no limit by itself.
    for (int k = 0; k < 12; ++k)
        if (TextBox4[k]->text() != model_.Text(OptTextBox::Limit, k)) typed.limits.emplace_back(k, TextBox4[k]->text());
    // The model receives the power-on characters, password, tones, GPS text and only the changed
    // limits.
    model_.Commit(typed);
    return true;
}
