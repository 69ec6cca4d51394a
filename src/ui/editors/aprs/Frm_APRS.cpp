/*
 * Builds the APRS editor: general timing combos, fixed-position tabs, an analog box with transmit
 * frequencies, a receive list and filter checks, and rows of digital reports. NewCombo and NewBox
 * store each control in the member arrays at the model's index and wire its user signals to
 * AprsEdit. After every change, Sync rewrites all controls from the model with their signals
 * blocked, and SyncGrid redraws the receive list, whose cells are edited through the
 * ReceiveCellEditors delegate. The applying_ flag keeps BoxLeft from running again while a check
 * or a store is in progress.
 */
#include "ui/editors/aprs/Frm_APRS.h"

#include "app/lang_text.h"
#include "ui/common/help_tip_control.h"
#include "ui/editors/editor_sync.h"
#include "ui/editors/record_editor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QStyle>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <functional>

namespace {

// One grid row per receive entry the model holds.
constexpr int kAprsGridRows = kAprsReceiveEntries;

// Label and field side by side, one pair to a row.
class AprsPairGrid {
public:
    // Column 0 takes a right-aligned label and column 1 the field. With an extra widget, field and
    // extra share column 1 at equal stretch. row_ advances once per Add.
    explicit AprsPairGrid(QGridLayout* grid) : grid_(grid) {}
    QLabel* Add(const QString& caption, QWidget* field, QWidget* extra = nullptr) {
        auto* label = new QLabel(caption);
        grid_->addWidget(label, row_, 0, Qt::AlignRight);
        if (extra) {
            auto* pair = new QHBoxLayout;
            pair->addWidget(field, 1);
            pair->addWidget(extra, 1);
            grid_->addLayout(pair, row_, 1);
        } else {
            grid_->addWidget(field, row_, 1);
        }
        ++row_;
        return label;
    }

private:
    QGridLayout* grid_;
    int row_ = 0;
};

// Controls the dialog never created stay null in the arrays and are skipped.
void SyncAprsCombo(QComboBox* box, const ChoiceState& state) {
    if (box) MirrorEntries(box, state);
}

void SyncAprsText(QLineEdit* box, const QString& text) {
    // Equal text returns early, so the cursor and selection stay put on each Sync.
    if (!box || box->text() == text) return;
    const QSignalBlocker block(box);
    // A dropped character leaves the cursor where the user was typing.
    const int cursor = box->cursorPosition() - (box->text().size() - text.size());
    // Example: the user types at position 3 and the model drops that character. The box held n+1
    // characters and gets n back, so the cursor goes from 4 to 4 - 1 = 3. The clamp keeps it
    // inside the text when the model lengthens it.
    box->setText(text);
    box->setCursorPosition(std::clamp(cursor, 0, static_cast<int>(text.size())));
}

// The cell editors of the receive list: drop-down lists for the permission and the SSID (no typed
// value), a call-sign box for the call sign. What they hold goes to the dialog, which writes the
// record and redraws the row.
class ReceiveCellEditors : public QStyledItemDelegate {
public:
    using Edited = std::function<void(int row, int column, const QString& text, int position)>;
    // Enter in an editor: its cell is stored and closed, then the grid moves on from (row, column).
    using Entered = std::function<void(int row, int column, const QString& text)>;
    // Parented to the view, so the delegate lives as long as the grid.
    ReceiveCellEditors(QAbstractItemView* view, Edited edited, Entered entered)
        : QStyledItemDelegate(view), view_(view), edited_(std::move(edited)), entered_(std::move(entered)) {}

    // The delegate acts as event filter for its own editors. On Enter it reads the current cell
    // before the editor closes, and commitData reaches setModelData and so the edited callback.
    // NoHint keeps the view from moving by itself, leaving the next cell to the entered callback.
    // Returning true stops the default Enter handling from committing a second time. A combo
    // editor reports empty text.
    bool eventFilter(QObject* object, QEvent* event) override {
        auto* editor = qobject_cast<QWidget*>(object);
        if (editor && event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                const QModelIndex at = view_->currentIndex();
                auto* box = qobject_cast<QLineEdit*>(editor);
                const QString text = box ? box->text() : QString();
                emit commitData(editor);
                emit closeEditor(editor, QAbstractItemDelegate::NoHint);
                entered_(at.row(), at.column(), text);
                return true;
            }
        }
        return QStyledItemDelegate::eventFilter(object, event);
    }

    // Column 0 is never editable (see SyncGrid), so only columns 1 and 3 reach the combo branch.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const override {
        if (index.column() == 2) {
            auto* box = new QLineEdit(parent);
            box->setMaxLength(6);
            SetHelpTag(box, QStringLiteral("CallSign"));
            // Each keystroke is filtered by the destination call-sign rules and written back. The
            // connection dies with the editor.
            QObject::connect(box, &QLineEdit::textEdited, box,
                             [box](const QString& text) { SyncAprsText(box, AprsBoxText(AprsBox::DestCall, text)); });
            return box;
        }
        auto* list = new QComboBox(parent);
        list->addItems(index.column() == 1 ? AprsEdit::AllowEntries() : AprsEdit::SsidEntries());
        SetHelpTag(list, QString::fromLatin1(index.column() == 1 ? "Receive Allow" : "SSID"));
        return list;
    }
    // The line edit's text is selected so that typing replaces it.
    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        const QString text = index.data().toString();
        if (auto* box = qobject_cast<QLineEdit*>(editor)) {
            box->setText(text);
            box->selectAll();
        } else if (auto* list = qobject_cast<QComboBox*>(editor)) {
            const int i = list->findText(text);
            // The SSID "off" cell shows the language's word; the list ends with it.
            list->setCurrentIndex(i >= 0 ? i : (index.column() == 3 ? list->count() - 1 : 0));
        }
    }
    // The line edit reports text with position -1, and a combo its index with empty text;
    // CellEdited picks by column which one it uses.
    void setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const override {
        if (auto* box = qobject_cast<QLineEdit*>(editor))
            edited_(index.row(), index.column(), box->text(), -1);
        else if (auto* list = qobject_cast<QComboBox*>(editor))
            edited_(index.row(), index.column(), {}, list->currentIndex());
    }

private:
    QAbstractItemView* view_;
    Edited edited_;
    Entered entered_;
};

}   // namespace

// The FormLoad keeps language captions and the font pass, points refusals at the reporter and
// names the help form. cancelButton stays true, so CommandCancel exists below. BuildControls runs
// before FinishLoad so the OK/Cancel row is made after the controls.
Frm_APRS::Frm_APRS(Codeplug& set, Reporter& reporter, QWidget* parent)
    : FormDialog(parent, FormLoad{true, true, &reporter, "FrmAPRS"}), model_(set, reporter) {
    setObjectName(QStringLiteral("Frm_APRS"));
    setWindowTitle(GetLangText(29900));
    BuildControls();
    FinishLoad();
    // A click on OK or Cancel leaves the focus in its box: OK checks every box itself, and Cancel
    // must not stop at a half-typed coordinate.
    CommandOK->setFocusPolicy(Qt::TabFocus);
    CommandCancel->setFocusPolicy(Qt::TabFocus);
    // The tab order is taken once every control, the buttons included, exists.
    OrderTabByLayout(this);
    // Shown once: the window's later activations leave the user's edits alone.
    model_.Load();
    // Sync covers the controls but not the grid cells, so both run.
    Sync();
    SyncGrid();
}

// Named by index k. activated fires only on a user choice, so the setCurrentIndex calls made in
// Sync do not loop back. Each choice goes to the model and then to Sync, since one combo can
// change what others offer.
QComboBox* Frm_APRS::NewCombo(int k, const char* tag) {
    auto* box = new QComboBox(this);
    box->setObjectName(QStringLiteral("ComboBox1_%1").arg(k));
    box->setMaxVisibleItems(20);
    SetHelpTag(box, QString::fromLatin1(tag));
    connect(box, &QComboBox::activated, this, [this, k](int index) {
        model_.ChooseCombo(k, index);
        Sync();
    });
    // k must be below AprsCombo::Count, because std::array indexing is unchecked.
    ComboBox1[static_cast<size_t>(k)] = box;
    return box;
}

// Max length comes from the model per box. textEdited (user typing only) feeds BoxEdited on every
// keystroke, so Sync's setText does not re-enter. editingFinished feeds BoxLeft.
QLineEdit* Frm_APRS::NewBox(int k, const char* tag) {
    auto* box = new QLineEdit(this);
    box->setObjectName(QStringLiteral("TextBox1_%1").arg(k));
    box->setMaxLength(AprsBoxMaxLength(k));
    SetHelpTag(box, QString::fromLatin1(tag));
    // Enter moves on as Tab does; copy, paste and cut keys are dropped. Typed, pasted by the menu or
    // dropped, text passes the box's character set.
    InstallNumericKeys(box, QChar(), false);
    InstallCharMap(
        box, [k](QChar c) { return AprsBoxKey(k, c); }, AprsBoxKeysText(k));
    InstallSelectOnFocus(box);
    connect(box, &QLineEdit::textEdited, this, [this, k](const QString& text) { BoxEdited(k, text); });
    connect(box, &QLineEdit::editingFinished, this, [this, k] { BoxLeft(k); });
    TextBox1[static_cast<size_t>(k)] = box;
    return box;
}

void Frm_APRS::BuildControls() {
    auto* columns = new QHBoxLayout;
    body()->addLayout(columns);
    // Left: the beacon timing, the fixed positions and the digital reports. Right: one box for
    // everything analog, the beacon and its receive filter beside the transmit frequencies and
    // the receive list (two boxes of the same caption read as two different things).
    auto* left = new QVBoxLayout;
    columns->addLayout(left);
    auto* generalGrid = new QGridLayout;
    AprsPairGrid general(generalGrid);
    general.Add(GetLangText(29935), NewCombo(AprsCombo::ManualInterval, "ManualTxIntervals"));
    general.Add(GetLangText(29936), NewCombo(AprsCombo::AutoInterval, "APRSAutoTxIntervals"));
    general.Add(GetLangText(29953), NewCombo(AprsCombo::Roaming, "SupportforRoaming"));
    general.Add(GetLangText(29938), NewCombo(AprsCombo::FixedBeacon, "FixedLocationBeacon"));
    // The altitude box is outside the TextBox1 numbering, with up to five characters and room for
    // six zeros plus a margin.
    Text1 = new QLineEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setMaxLength(5);
    Text1->setMinimumWidth(Text1->fontMetrics().horizontalAdvance(QStringLiteral("000000")) + 12);
    SetHelpTag(Text1, QStringLiteral("Aprs Alt Data"));
    InstallNumericKeys(Text1, QChar());
    InstallSelectOnFocus(Text1);
    connect(Text1, &QLineEdit::textEdited, this, [this](const QString& text) {
        model_.SetAltitudeText(text);
        Sync();
    });
    connect(Text1, &QLineEdit::editingFinished, this, [this] {
        model_.LeaveAltitude();
        Sync();
    });
    // The altitude unit combo and the altitude box share one row.
    general.Add(GetLangText(2999719), NewCombo(AprsCombo::AltitudeUnit, "APRS Alt Data"), Text1);
    general.Add(GetLangText(2999720), NewCombo(AprsCombo::DisplayTime, "APRSDisTime"));
    left->addLayout(generalGrid);

    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    SetHelpTag(SSTab1, QStringLiteral("ddd.ddddd"));
    // One tab per fixed position, captioned Fix1, Fix2 and so on. Each tab's boxes and hemisphere
    // combos take the model's indices for position p.
    for (int p = 0; p < kAprsPositions; ++p) {
        auto* page = new QWidget;
        auto* grid = new QGridLayout(page);
        AprsPairGrid pairs(grid);
        pairs.Add(GetLangText(29914), NewBox(AprsLatitudeBox(p), "Latitude"));
        pairs.Add(GetLangText(29947), NewCombo(AprsNorthSouthCombo(p), "NorthAndSouth"));
        pairs.Add(GetLangText(29915), NewBox(AprsLongitudeBox(p), "Longitude"));
        pairs.Add(GetLangText(29948), NewCombo(AprsEastWestCombo(p), "EastAndWest"));
        SSTab1->addTab(page, QStringLiteral("Fix%1").arg(p + 1));
    }
    left->addWidget(SSTab1);

    Frame3 = new QGroupBox(GetLangText(29901), this);
    auto* analogColumns = new QHBoxLayout(Frame3);
    auto* frame3 = new QVBoxLayout;
    auto* analogRight = new QVBoxLayout;
    analogColumns->addLayout(frame3);
    analogColumns->addLayout(analogRight);
    // Stretch 1 gives the analog box the spare width of the window.
    columns->addWidget(Frame3, 1);

    // The transmit frequencies: a part of the analog box under its caption.
    Frame2 = new QGroupBox(this);
    // Flat with zero margins, so the frequency block blends into the analog box.
    Frame2->setFlat(true);
    auto* freqGrid = new QGridLayout(Frame2);
    freqGrid->setContentsMargins(0, 0, 0, 0);
    AprsPairGrid freqs(freqGrid);
    // Eight frequency boxes at Freq0 to Freq0+7, captioned with the language text plus 1 to 8.
    for (int i = 0; i < 8; ++i) {
        QLineEdit* box = NewBox(AprsBox::Freq0 + i, "TransmissionFreq.[MHz]");
        box->setMinimumWidth(box->fontMetrics().horizontalAdvance(QStringLiteral("000.000000")) + 12);
        freqs.Add(QStringLiteral("%1 %2 [MHz]").arg(GetLangText(29917)).arg(i + 1), box);
    }
    freqs.Add(QStringLiteral("PASS ALL"), NewCombo(AprsCombo::PassAll, "EastAndWest"));
    analogRight->addWidget(Frame2);
    auto* analogGrid = new QGridLayout;
    AprsPairGrid analog(analogGrid);
    analog.Add(GetLangText(29937), NewCombo(AprsCombo::SideTone, "APRSTxTone"));
    analog.Add(GetLangText(29906), NewBox(AprsBox::DestCall, "DestinationCallSign"));
    analog.Add(GetLangText(29943), NewCombo(AprsCombo::DestSsid, "DestinationSSID"));
    analog.Add(GetLangText(29907), NewBox(AprsBox::OwnCall, "YourCallSign"));
    analog.Add(GetLangText(29944), NewCombo(AprsCombo::OwnSsid, "YourSSID"));
    analog.Add(GetLangText(29909), NewBox(AprsBox::SymbolTable, "APRSSymbolTable"));
    analog.Add(GetLangText(29910), NewBox(AprsBox::Symbol, "APRSMapIcon"));
    analog.Add(GetLangText(29908), NewBox(AprsBox::Path, "APRSSignalPath"));
    auto* doNot = new QLabel(QStringLiteral("Do NOT use commas or spaces in WIDE path"), this);
    doNot->setObjectName(QStringLiteral("lblDoNOT"));
    // Placed in the first free row of column 1, under the signal path box.
    analogGrid->addWidget(doNot, analogGrid->rowCount(), 1);
    auto* rest = new QGridLayout;
    AprsPairGrid more(rest);
    more.Add(GetLangText(29911), NewBox(AprsBox::BeaconText, "EnterYourSendingText"));
    more.Add(GetLangText(29931), NewCombo(AprsCombo::TxDelay, "TransmitDelay[ms]"));
    more.Add(GetLangText(29932), NewCombo(AprsCombo::SubToneKind, "SendSubTone"));
    more.Add(GetLangText(29933), NewCombo(AprsCombo::Ctcss, "CTCSS"));
    more.Add(GetLangText(29934), NewCombo(AprsCombo::Dcs, "DCS"));
    more.Add(GetLangText(29946), NewCombo(AprsCombo::Prewave, "PrewaveTime"));
    more.Add(GetLangText(29945), NewCombo(AprsCombo::TxPower, "TransmitPower"));
    more.Add(GetLangText(2999731), NewCombo(AprsCombo::Bandwidth, "Ana APRS TX"));
    frame3->addLayout(analogGrid);
    frame3->addLayout(rest);
    auto* checks = new QGridLayout;
    // Three checks to a row: bit i sits at row i / 3, column i % 3, so bit 4 is at row 1, column
    // 1. Captions come from texts 2999722 upward.
    for (int i = 0; i < kAprsFilterBits; ++i) {
        Check1[static_cast<size_t>(i)] = new QCheckBox(GetLangText(2999722 + i), this);
        Check1[static_cast<size_t>(i)]->setObjectName(QStringLiteral("Check1_%1").arg(i));
        connect(Check1[static_cast<size_t>(i)], &QCheckBox::clicked, this,
                [this, i](bool on) { model_.SetFilterBit(i, on); });
        checks->addWidget(Check1[static_cast<size_t>(i)], i / 3, i % 3);
    }
    frame3->addLayout(checks);
    frame3->addStretch();

    Frame4 = new QGroupBox(GetLangText(29902), this);
    auto* digital = new QGridLayout(Frame4);
    const int32_t heads[5] = {29925, 29926, 29927, 29916, 10505};
    // Row 0 holds the five column heads, so report row r sits at grid row r + 1.
    for (int c = 0; c < 5; ++c) digital->addWidget(new QLabel(GetLangText(heads[c]), this), 0, c, Qt::AlignCenter);
    for (int r = 0; r < kAprsDigitalRows; ++r) {
        const size_t ri = static_cast<size_t>(r);
        digital->addWidget(new QLabel(QString::number(r + 1), this), r + 1, 0, Qt::AlignCenter);
        ComboBox2[ri] = new QComboBox(this);
        ComboBox2[ri]->setObjectName(QStringLiteral("ComboBox2_%1").arg(r));
        SetHelpTag(ComboBox2[ri], QStringLiteral("ReportChannels1-8"));
        connect(ComboBox2[ri], &QComboBox::activated, this, [this, r](int index) {
            model_.ChooseChannel(r, index);
            Sync();
        });
        ComboBox3[ri] = new QComboBox(this);
        ComboBox3[ri]->setObjectName(QStringLiteral("ComboBox3_%1").arg(r));
        if (r != 6) SetHelpTag(ComboBox3[ri], QStringLiteral("ChannelSlot"));
        connect(ComboBox3[ri], &QComboBox::activated, this, [this, r](int index) {
            model_.ChooseSlot(r, index);
            Sync();
        });
        digital->addWidget(ComboBox2[ri], r + 1, 1);
        digital->addWidget(ComboBox3[ri], r + 1, 2);
        // Target ID boxes and call-type combos take indices TargetId0 + r and CallType0 + r.
        digital->addWidget(NewBox(AprsBox::TargetId0 + r, "APRSTalkGroup"), r + 1, 3);
        digital->addWidget(NewCombo(AprsCombo::CallType0 + r, "CallType"), r + 1, 4);
    }
    auto* delayRow = new QHBoxLayout;
    delayRow->addStretch();
    delayRow->addWidget(new QLabel(GetLangText(29954), this));
    delayRow->addWidget(NewCombo(AprsCombo::RepeaterDelay, "repeateractivation"));
    // The repeater delay spans all five columns under the last report row.
    digital->addLayout(delayRow, kAprsDigitalRows + 1, 0, 1, 5);
    left->addWidget(Frame4);
    left->addStretch();

    MSHFlexGrid1 = new QTableWidget(kAprsGridRows, 4, this);
    MSHFlexGrid1->setObjectName(QStringLiteral("MSHFlexGrid1"));
    MSHFlexGrid1->verticalHeader()->hide();
    MSHFlexGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    // With CurrentChanged among the triggers, moving the current cell opens its editor.
    // CellEntered relies on this to open the next cell.
    MSHFlexGrid1->setEditTriggers(QAbstractItemView::CurrentChanged | QAbstractItemView::DoubleClicked |
                                  QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed);
    MSHFlexGrid1->setItemDelegate(new ReceiveCellEditors(
        MSHFlexGrid1,
        [this](int row, int column, const QString& text, int position) { CellEdited(row, column, text, position); },
        [this](int row, int column, const QString& text) { CellEntered(row, column, text); }));
    QStringList heads2;
    for (int c = 0; c < 4; ++c) heads2 << GetLangText(2999714 + c);
    MSHFlexGrid1->setHorizontalHeaderLabels(heads2);
    for (int c = 0; c < 4; ++c) MSHFlexGrid1->horizontalHeaderItem(c)->setForeground(QColor(0, 0, 155));
    // Header 500 twips, rows 360 twips, at 15 twips a pixel.
    MSHFlexGrid1->horizontalHeader()->setFixedHeight(500 / 15);
    MSHFlexGrid1->verticalHeader()->setMinimumSectionSize(360 / 15);
    MSHFlexGrid1->verticalHeader()->setDefaultSectionSize(360 / 15);
    const int widths[4] = {500, 1000, 1500, 1000};   // twips
    // Integer division gives 33 + 10 = 43, 66 + 10 = 76, 100 + 10 = 110 and 76 px.
    for (int c = 0; c < 4; ++c) MSHFlexGrid1->setColumnWidth(c, widths[c] / 15 + 10);
    for (int r = 0; r < kAprsGridRows; ++r)
        for (int c = 0; c < 4; ++c) {
            auto* item = new QTableWidgetItem;
            item->setTextAlignment(Qt::AlignCenter);
            if (c == 0) item->setForeground(QColor(0, 0, 255));
            MSHFlexGrid1->setItem(r, c, item);
        }
    MSHFlexGrid1->setMinimumHeight(240);
    // Every column in view beside the scroll bar.
    int gridWidth = 2 * MSHFlexGrid1->frameWidth() + MSHFlexGrid1->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    for (int c = 0; c < 4; ++c) gridWidth += MSHFlexGrid1->columnWidth(c);
    // The minimum width is both frames plus the scroll bar extent plus the four column widths.
    MSHFlexGrid1->setMinimumWidth(gridWidth);
    analogRight->addWidget(MSHFlexGrid1, 1);
    analogRight->addStretch();   // takes the room of the list while feature flag 9 hides it
}

// Every keystroke goes to the model. Sync may then rewrite the box, for example when a character
// is refused.
void Frm_APRS::BoxEdited(int k, const QString& text) {
    model_.SetText(k, text);
    Sync();
}

void Frm_APRS::BoxLeft(int k) {
    // A message about a box takes the focus: its own focus change must not run this again.
    if (applying_) return;
    // Set before the check so that any focus change caused inside it returns early.
    applying_ = true;
    QLineEdit* box = TextBox1[static_cast<size_t>(k)];
    if (model_.MayLeaveCoordinate(k)) {
        model_.LeaveText(k);
    } else {
        // A box that may not be left takes the focus back on a later event-loop turn, after the
        // current focus change is over. The timer is tied to the box, so it is dropped if the box
        // is gone.
        QTimer::singleShot(0, box, [box] {
            box->setFocus();
            box->selectAll();
        });
    }
    Sync();
    // Cleared only after Sync, so focus changes during the redraw are ignored too.
    applying_ = false;
}

void Frm_APRS::CellEdited(int row, int column, const QString& text, int position) {
    // Columns 1 and 3 use the combo index and column 2 the typed text; column 0 is not editable
    // and falls through.
    switch (column) {
    case 1:
        model_.SetReceiveAllow(row, position);
        break;
    case 2:
        model_.SetReceiveCallSign(row, text);
        break;
    case 3:
        model_.SetReceiveSsid(row, position);
        break;
    default:
        break;
    }
    // The row's other cells follow (an empty call sign switches the entry off); a later event
    // redraws, as the editor is still closing.
    QTimer::singleShot(0, this, [this] { SyncGrid(); });
}

void Frm_APRS::CellEntered(int row, int column, const QString& text) {
    // The row's cells take the stored entry first: a new call sign opens its SSID cell.
    SyncGrid();
    // The next cell is worked out from the cell just left and the text typed there.
    const AprsEdit::Cell next = AprsEdit::ReceiveCellAfterEnter(row, column, text);
    // Under the CurrentChanged trigger this opens the chosen cell's editor if it is editable.
    MSHFlexGrid1->setCurrentCell(next.Row, next.Column);
}

void Frm_APRS::Sync() {
    // Null combos are skipped inside SyncAprsCombo.
    for (int k = 0; k < AprsCombo::Count; ++k) SyncAprsCombo(ComboBox1[static_cast<size_t>(k)], model_.Combo(k));
    for (int r = 0; r < kAprsDigitalRows; ++r) {
        SyncAprsCombo(ComboBox2[static_cast<size_t>(r)], model_.Channel(r));
        SyncAprsCombo(ComboBox3[static_cast<size_t>(r)], model_.Slot(r));
    }
    for (int k = 0; k < AprsBox::Count; ++k) SyncAprsText(TextBox1[static_cast<size_t>(k)], model_.Text(k));
    SyncAprsText(Text1, model_.AltitudeText());
    SSTab1->setEnabled(model_.TabsEnabled());
    // The tab page is chosen only while the tabs are enabled.
    if (model_.TabsEnabled()) SSTab1->setCurrentIndex(model_.CurrentTab());
    const bool receive = model_.ReceiveVisible();
    // The receive list and the filter checks show and hide together.
    MSHFlexGrid1->setVisible(receive);
    for (int i = 0; i < kAprsFilterBits; ++i) {
        QCheckBox* box = Check1[static_cast<size_t>(i)];
        // Blocked so setChecked fires no signal back into the model.
        const QSignalBlocker block(box);
        box->setChecked(model_.FilterBit(i));
        box->setVisible(receive);
    }
}

// Rewrites every cell's text and rebuilds its flags from scratch, so a row losing its call sign
// also loses its editable permission and SSID.
void Frm_APRS::SyncGrid() {
    for (int r = 0; r < kAprsGridRows; ++r) {
        for (int c = 0; c < 4; ++c) {
            QTableWidgetItem* item = MSHFlexGrid1->item(r, c);
            item->setText(model_.ReceiveCell(r, c));
            Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
            // The permission and SSID open only on an entry with a call sign.
            if (c == 2 || ((c == 1 || c == 3) && model_.ReceiveEditable(r))) flags |= Qt::ItemIsEditable;
            // Example: a row with no call sign leaves column 2 editable, columns 1 and 3 not;
            // column 0 is never editable.
            item->setFlags(flags);
        }
    }
}

bool Frm_APRS::TryCommit() {
    // The boxes are taken as they stand: a button or shortcut may come before any focus change.
    applying_ = true;
    // Only a Stored result counts as a commit; anything else keeps the dialog open.
    const bool stored = model_.Store() == AprsEdit::StoreResult::Stored;
    applying_ = false;
    // Run after the store so the boxes show what the model holds, whether the store succeeded or
    // not.
    Sync();
    return stored;
}
