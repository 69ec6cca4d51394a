/*
 * Builds the 5-Tone dialog's widgets, sends each user action to the Tone5Edit model and mirrors
 * the model back into the widgets. A widget signal calls one model method, and Sync then reads
 * Controls(), InfoFrame(), ToneTable(), Row() and Editor() and writes them out. The writes go
 * through setters that skip equal values and block signals, so mirroring does not feed back into
 * the handlers. The grid is edited through four overlay widgets in its viewport, and SyncEditor
 * shows at most one of them, over the cell the model names. The syncing_ flag makes the scroll and
 * editor-left handlers ignore changes the dialog makes itself; TryCommit stores the model's data
 * only after Ok() passes.
 */
#include "ui/editors/signalling/Frm5Tone.h"

#include "app/lang_text.h"
#include "model/codeplug.h"
#include "model/ref_upkeep.h"
#include "model/tone5_edit.h"
#include "model/tone5_tables.h"
#include "platform/reporter.h"
#include "ui/editors/record_editor.h"
#include "ui/editors/signalling/Frm5ToneDefTS.h"
#include "ui/editors/signalling/Frm5ToneCallCompose.h"
#include "ui/editors/signalling/tone5_keys.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Looks up key among the language texts of the OPTION group; every caption from this dialog's own
// keys goes through here.
QString Tone5Opt(int key) { return GetLangText(key, QStringLiteral("OPTION")); }

// Leaves the box alone when it already shows index. Otherwise the blocker silences the box's
// index-change signals, so writing the model's value does not reach anything connected to them.
void Tone5SetIndex(QComboBox* box, int index) {
    if (box->currentIndex() == index) return;
    const QSignalBlocker block(box);
    box->setCurrentIndex(index);
}

void Tone5SetText(QLineEdit* box, const QString& text) {
    if (box->text() == text) return;
    const QSignalBlocker block(box);
    box->setText(text);
}

// Compares the entries item by item and rebuilds only on a difference, because clear() drops the
// current index. A list of the same length with one changed text still counts as a difference and
// is rebuilt.
void Tone5SetEntries(QComboBox* box, const QStringList& entries) {
    bool same = box->count() == entries.size();
    for (int i = 0; same && i < box->count(); ++i) same = box->itemText(i) == entries[i];
    if (same) return;
    const QSignalBlocker block(box);
    box->clear();
    box->addItems(entries);
}

// Enter in a grid combo moves the grid's current cell; the key goes no further.
class Tone5EnterKey : public QObject {
public:
    Tone5EnterKey(QObject* parent, std::function<void()> enter) : QObject(parent), enter_(std::move(enter)) {}

protected:
    // Only a KeyPress of Return or keypad Enter is consumed; returning true keeps it from the
    // combo. Every other event returns false and reaches the combo unchanged.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key != Qt::Key_Return && key != Qt::Key_Enter) return false;
        enter_();
        return true;
    }

private:
    std::function<void()> enter_;
};

// Grid column widths in twips, 15 to a pixel.
constexpr int kTone5ColumnTwips[] = {400, 1200, 4000, 1900, 1800, 1050};

}   // namespace

// The call order matters. The default opener callbacks exist before any button can fire, and the
// widgets exist before FinishLoad, tab ordering and SetCaptions. Sync runs last to fill them from
// the model.
Frm5Tone::Frm5Tone(Codeplug& set, Reporter& reporter, QWidget* parent)
    : FormDialog(parent, FormLoad{true, true, &reporter, "Frm5ToneSetting"}), set_(set), reporter_(reporter) {
    setObjectName(QStringLiteral("Frm5Tone"));
    model_ = std::make_unique<Tone5Edit>(set.SettingsData.Tone5Data, reporter);
    openSpecialCall = [this](int target) {
        // Passes the 1-based grid row of the current cell, or 0 when there is none. For example,
        // table row 4 becomes row 5. FrmSpecial falls back to row 1 for any value outside 1..100.
        const int row = MSHFlexGrid1->currentRow() >= 0 ? MSHFlexGrid1->currentRow() + 1 : 0;
        FrmSpecial dialog(*model_, target, row, reporter_, this);
        dialog.exec();
    };
    openToneSet = [this] {
        Frm5ToneDefTS dialog(*model_, this);
        dialog.exec();
    };
    BuildControls();
    FinishLoad();
    OrderTabByLayout(this);
    SetCaptions();
    Sync();
}

// Runs while the child widgets still exist; QObject's destructor deletes them only after this
// body.
Frm5Tone::~Frm5Tone() { DetachTone5Boxes(*this); }

void Frm5Tone::BuildControls() {
    auto newCombo = [this](const QString& name, const QStringList& entries) {
        auto* box = new QComboBox(this);
        box->setObjectName(name);
        box->setMaxVisibleItems(20);
        box->addItems(entries);
        return box;
    };
    auto pair = [](QGridLayout* grid, int row, int col, QWidget* label, QWidget* field) {
        if (label) grid->addWidget(label, row, col, Qt::AlignRight);
        grid->addWidget(field, row, col + 1);
    };
    // Label5 uses slots 0..13, while ComboBox1 uses slots 1..12 and leaves slot 0 empty, so its
    // indices match the model's combo numbers.
    for (int i = 0; i < 14; ++i) Label5[i] = new QLabel(this);
    for (int i = 1; i <= 12; ++i) {
        ComboBox1[i] = newCombo(QStringLiteral("ComboBox1_%1").arg(i), Tone5ComboEntries(i));
        // activated fires only for user choices, never for Sync's setCurrentIndex. Sync then shows
        // what the model made of the choice in every control.
        connect(ComboBox1[i], &QComboBox::activated, this, [this, i](int index) {
            model_->ChooseCombo(i, index);
            Sync();
        });
    }

    // Decoder.
    auto* frame4 = new QGroupBox(QStringLiteral("Decode"), this);
    auto* decode = new QGridLayout(frame4);
    Text2 = new QLineEdit(frame4);
    Text2->setObjectName(QStringLiteral("Text2"));
    Text2->setMaxLength(7);
    // The last callback runs when the self-code box is left. The model settles the code there, and
    // Sync rewrites the box with the result.
    InstallTone5Box(Text2, {Tone5Keys::Digits, true, {}, [this] {
                                model_->LeaveSelfCode();
                                Sync();
                            }});
    // textEdited fires only for typing, not for setText, so Sync's writes do not loop back into
    // SetSelfCode.
    connect(Text2, &QLineEdit::textEdited, this, [this](const QString& t) { model_->SetSelfCode(t); });
    pair(decode, 0, 0, Label5[0], Text2);
    pair(decode, 1, 0, Label5[1], ComboBox1[1]);
    pair(decode, 2, 0, Label5[2], ComboBox1[2]);
    pair(decode, 3, 0, Label5[3], ComboBox1[3]);
    pair(decode, 4, 0, Label5[11], ComboBox1[11]);
    auto* digits = new QHBoxLayout;
    for (int i = 0; i < 7; ++i) {
        CheckBox1[i] = new QCheckBox(frame4);
        CheckBox1[i]->setObjectName(QStringLiteral("CheckBox1_%1").arg(i));
        // Check box i stands for bit i of the model's digitMask, which Sync reads back.
        connect(CheckBox1[i], &QCheckBox::clicked, this, [this, i](bool on) { model_->SetDigit(i, on); });
        digits->addWidget(CheckBox1[i]);
    }
    digits->addStretch();
    decode->addWidget(Label5[13], 5, 0, Qt::AlignRight);
    decode->addLayout(digits, 5, 1);
    Check2 = new QCheckBox(frame4);
    connect(Check2, &QCheckBox::clicked, this, [this](bool on) { model_->SetAnyId(on); });
    decode->addWidget(Check2, 6, 1);

    // Information codes.
    auto* frame2 = new QGroupBox(this);
    auto* infoOuter = new QGridLayout(frame2);
    Label3 = new QLabel(frame2);
    // Sync selects index CurInfoCodeNo() - 1, so index 0 is information code 1.
    ComboBox6 = newCombo(QStringLiteral("ComboBox6"), NumberEntries(1, 16, 1));
    connect(ComboBox6, &QComboBox::activated, this, [this](int index) {
        model_->ChooseInfoCode(index);
        Sync();
    });
    pair(infoOuter, 0, 0, Label3, ComboBox6);
    Frame3 = new QGroupBox(frame2);
    auto* info = new QGridLayout(Frame3);
    for (int i = 0; i < 4; ++i) Label4[i] = new QLabel(Frame3);
    ComboBox7[0] = newCombo(QStringLiteral("ComboBox7_0"), Tone5FunctionEntries());
    ComboBox7[1] = newCombo(QStringLiteral("ComboBox7_1"), Tone5AckEntries());
    // After a function change, Sync refreshes the response list, its enabled state and the name
    // box's enabled state from InfoFrame().
    connect(ComboBox7[0], &QComboBox::activated, this, [this](int type) {
        model_->ChooseInfoFunction(type);
        Sync();
    });
    connect(ComboBox7[1], &QComboBox::activated, this, [this](int index) { model_->ChooseInfoAck(index); });
    Text5 = new QLineEdit(Frame3);
    Text5->setObjectName(QStringLiteral("Text5"));
    Text5->setMaxLength(12);
    InstallTone5Box(Text5, {Tone5Keys::Hex, true, {}, {}});
    connect(Text5, &QLineEdit::textEdited, this, [this](const QString& t) { model_->SetInfoCode(t); });
    Text7 = new QLineEdit(Frame3);
    Text7->setObjectName(QStringLiteral("Text7"));
    Text7->setMaxLength(7);
    InstallTone5Box(Text7, {Tone5Keys::Ascii, false, {}, {}});
    connect(Text7, &QLineEdit::textEdited, this, [this](const QString& t) { model_->SetInfoName(t); });
    pair(info, 0, 0, Label4[0], ComboBox7[0]);
    pair(info, 1, 0, Label4[1], ComboBox7[1]);
    pair(info, 2, 0, Label4[2], Text5);
    pair(info, 3, 0, Label4[3], Text7);
    infoOuter->addWidget(Frame3, 1, 0, 1, 2);

    // Encoder.
    auto* frame5 = new QGroupBox(QStringLiteral("Encode"), this);
    auto* encode = new QGridLayout(frame5);
    // Encoder rows pair combo 4 with 8, 5 with 10, 6 with 9 and 7 with 12; the right column is
    // deliberately not in numeric order.
    const int left[] = {4, 5, 6, 7}, right[] = {8, 10, 9, 12};
    for (int r = 0; r < 4; ++r) {
        pair(encode, r, 0, Label5[left[r]], ComboBox1[left[r]]);
        pair(encode, r, 2, Label5[right[r]], ComboBox1[right[r]]);
    }
    Check1 = new QCheckBox(frame5);
    connect(Check1, &QCheckBox::clicked, this, [this](bool on) { model_->SetBeep(on); });
    encode->addWidget(Check1, 4, 1);

    // The ID list.
    MSHFlexGrid1 = new QTableWidget(100, 6, this);
    MSHFlexGrid1->setObjectName(QStringLiteral("MSHFlexGrid1"));
    MSHFlexGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    MSHFlexGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    // Tab moves on to the next control; the arrows move in the grid.
    MSHFlexGrid1->setTabKeyNavigation(false);
    MSHFlexGrid1->verticalHeader()->hide();
    // Twips become pixels by integer division: 500 / 15 gives a 33-pixel header.
    MSHFlexGrid1->horizontalHeader()->setMinimumHeight(500 / 15);
    MSHFlexGrid1->setStyleSheet(QStringLiteral("QHeaderView::section { color: rgb(0, 0, 155); }"));
    // For example, the 4000-twip column becomes 266 pixels, because 4000 / 15 truncates.
    for (int c = 0; c < 6; ++c) MSHFlexGrid1->setColumnWidth(c, kTone5ColumnTwips[c] / 15);
    for (int r = 0; r < 100; ++r)
        for (int c = 0; c < 6; ++c) {
            auto* item = new QTableWidgetItem;
            item->setTextAlignment(Qt::AlignCenter);
            if (c == 0) item->setForeground(QColor(0, 0, 255));
            // Columns 0 and 1 keep only ItemIsEnabled, so they cannot be selected. The other cells
            // keep the default item flags.
            if (c <= 1) item->setFlags(Qt::ItemIsEnabled);
            MSHFlexGrid1->setItem(r, c, item);
        }
    // The minimum grid size works out to 713 by 204 pixels.
    MSHFlexGrid1->setMinimumSize(10695 / 15, 3060 / 15);
    connect(MSHFlexGrid1, &QTableWidget::cellDoubleClicked, this, &Frm5Tone::CellDoubleClicked);
    // Scrolling moves the cells under an overlay editor, so the model is told and Sync recomputes
    // the editor's place. Scrolls caused by Sync or MoveCurrentCell are skipped through syncing_.
    for (QScrollBar* bar : {MSHFlexGrid1->verticalScrollBar(), MSHFlexGrid1->horizontalScrollBar()})
        connect(bar, &QScrollBar::valueChanged, this, [this] {
            if (syncing_) return;
            model_->GridScrolled();
            Sync();
        });

    // Cell editors, laid over the cell they edit.
    QWidget* viewport = MSHFlexGrid1->viewport();
    // The editors are children of the viewport, so the visualRect of a cell can be used directly
    // as their geometry.
    Text3 = new QLineEdit(viewport);
    Text3->setObjectName(QStringLiteral("Text3"));
    Text3->setMaxLength(40);
    Text6 = new QLineEdit(viewport);
    Text6->setObjectName(QStringLiteral("Text6"));
    Text6->setMaxLength(7);
    ComboBox2 = newCombo(QStringLiteral("ComboBox2"), Tone5StandardList());
    ComboBox2->setParent(viewport);
    ComboBox3 = newCombo(QStringLiteral("ComboBox3"), Tone5PeriodEntries());
    ComboBox3->setParent(viewport);
    // Shared by all four editors. While syncing_ is set, SyncEditor may hide a focused editor, and
    // that must not store or close anything in the model.
    auto editorLeft = [this] {
        if (syncing_) return;
        model_->EditorLeft();
        Sync();
    };
    InstallTone5Box(Text3, {Tone5Keys::Hex, false,
                            [this] {
                                // With text in the code editor, Enter moves down in the same
                                // column, wrapping from row 99 to row 0. With the editor empty, it
                                // moves one column right instead.
                                const int row = MSHFlexGrid1->currentRow(), col = MSHFlexGrid1->currentColumn();
                                if (Text3->text().isEmpty())
                                    MoveCurrentCell(row, col + 1);
                                else
                                    MoveCurrentCell(row == 99 ? 0 : row + 1, col);
                            },
                            editorLeft});
    InstallTone5Box(Text6, {Tone5Keys::GridName, false,
                            [this] {
                                // Enter in the name editor goes to column 1 of the next row,
                                // wrapping after row 99.
                                const int row = MSHFlexGrid1->currentRow();
                                MoveCurrentCell(row == 99 ? 0 : row + 1, 1);
                            },
                            editorLeft});
    connect(Text3, &QLineEdit::textEdited, this, [this](const QString& t) { model_->SetEditorText(t); });
    connect(Text6, &QLineEdit::textEdited, this, [this](const QString& t) { model_->SetEditorText(t); });
    for (QComboBox* box : {ComboBox2, ComboBox3}) {
        OnFocusLeft(box, editorLeft);
        connect(box, &QComboBox::activated, this, [this](int index) {
            model_->ChooseEditorIndex(index);
            Sync();
        });
    }
    // Enter moves one column right. From column 5 the target is 6, which MoveCurrentCell ignores.
    ComboBox2->installEventFilter(new Tone5EnterKey(
        ComboBox2, [this] { MoveCurrentCell(MSHFlexGrid1->currentRow(), MSHFlexGrid1->currentColumn() + 1); }));
    // Enter in the period combo moves to column 2 of the next row, wrapping after row 99.
    ComboBox3->installEventFilter(new Tone5EnterKey(ComboBox3, [this] {
        const int row = MSHFlexGrid1->currentRow();
        MoveCurrentCell(row == 99 ? 0 : row + 1, 2);
    }));
    // All four overlays start hidden; only SyncEditor shows one.
    for (QWidget* w : std::initializer_list<QWidget*>{Text3, Text6, ComboBox2, ComboBox3}) w->hide();

    // Commands.
    Command1 = new QPushButton(this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command4 = new QPushButton(this);
    Command4->setObjectName(QStringLiteral("Command4"));
    // The model prepares the call and the dialog is mirrored before it opens. The second Sync
    // shows whatever the special-call dialog changed in the model.
    connect(Command1, &QPushButton::clicked, this, [this] {
        model_->PrepareSpecialCall();
        Sync();
        openSpecialCall(0);
        Sync();
    });
    connect(Command4, &QPushButton::clicked, this, [this] {
        openToneSet();
        Sync();
    });
    auto* commands = new QHBoxLayout;
    commands->addWidget(Command1);
    commands->addWidget(Command4);
    commands->addStretch();

    // Transmit-start and transmit-end codes.
    auto* startEnd = new QHBoxLayout;
    // k = 0 builds the transmit-start frame and k = 1 the transmit-end frame. The model's
    // start/end methods take the same k.
    for (int k = 0; k < 2; ++k) {
        Frame1[k] = new QGroupBox(this);
        auto* g = new QGridLayout(Frame1[k]);
        Label2[k] = new QLabel(Frame1[k]);
        Text4[k] = new QLineEdit(Frame1[k]);
        Text4[k]->setObjectName(QStringLiteral("Text4_%1").arg(k));
        Text4[k]->setMaxLength(24);
        InstallTone5Box(Text4[k], {Tone5Keys::Hex, true, {}, [this, k] {
                                       model_->LeaveStartEndCode(k);
                                       Sync();
                                   }});
        connect(Text4[k], &QLineEdit::textEdited, this, [this, k](const QString& t) { model_->SetStartEndCode(k, t); });
        ComboBox4[k] = newCombo(QStringLiteral("ComboBox4_%1").arg(k), Tone5StandardList());
        ComboBox5[k] = newCombo(QStringLiteral("ComboBox5_%1").arg(k), Tone5PeriodEntries());
        connect(ComboBox4[k], &QComboBox::activated, this, [this, k](int index) {
            model_->ChooseStartEndStandard(k, index);
            Sync();
        });
        connect(ComboBox5[k], &QComboBox::activated, this,
                [this, k](int index) { model_->ChooseStartEndPeriod(k, index); });
        // Binding a reference to the member pointer lets one loop body create Command2 for k = 0
        // and Command3 for k = 1.
        QPushButton*& button = k == 0 ? Command2 : Command3;
        button = new QPushButton(Frame1[k]);
        button->setObjectName(k == 0 ? QStringLiteral("Command2") : QStringLiteral("Command3"));
        // The target passed is k + 1, so 1 is start and 2 is end, as the openSpecialCall contract
        // in the header states.
        connect(button, &QPushButton::clicked, this, [this, k] {
            openSpecialCall(k + 1);
            Sync();
        });
        g->addWidget(Label2[k], 0, 0, Qt::AlignRight);
        g->addWidget(Text4[k], 0, 1, 1, 2);
        g->addWidget(ComboBox4[k], 1, 1);
        g->addWidget(ComboBox5[k], 1, 2);
        g->addWidget(button, 2, 1, 1, 2);
        startEnd->addWidget(Frame1[k]);
    }

    Text1 = new QPlainTextEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setReadOnly(true);
    // The read-only tone table is kept between 177 and 217 pixels wide, since 2655 / 15 is 177.
    Text1->setMinimumWidth(2655 / 15);
    Text1->setMaximumWidth(2655 / 15 + 40);

    auto* top = new QHBoxLayout;
    top->addWidget(frame4);
    top->addWidget(frame2);
    auto* leftColumn = new QVBoxLayout;
    leftColumn->addLayout(top);
    leftColumn->addWidget(frame5);
    leftColumn->addWidget(MSHFlexGrid1, 1);
    leftColumn->addLayout(commands);
    leftColumn->addLayout(startEnd);
    auto* all = new QHBoxLayout;
    all->addLayout(leftColumn, 1);
    all->addWidget(Text1);
    body()->addLayout(all);
}

void Frm5Tone::SetCaptions() {
    setWindowTitle(Tone5Opt(60052));
    // Label5[1] is missing here because it takes its text from a key outside the OPTION group, set
    // on the next line.
    const std::pair<int, int> labels[] = {{0, 60072},  {2, 60070},  {3, 60071}, {4, 60081}, {5, 60307},
                                          {6, 60308},  {7, 60309},  {8, 60310}, {9, 60311}, {10, 60314},
                                          {11, 60315}, {12, 60316}, {13, 60317}};
    for (const auto& [i, key] : labels) Label5[i]->setText(Tone5Opt(key));
    Label5[1]->setText(GetLangText(3004));
    Check2->setText(Tone5Opt(60319));
    Check1->setText(Tone5Opt(60312));
    Label3->setText(Tone5Opt(60095));
    const int info[] = {60096, 60070, 60097, 60306};
    for (int i = 0; i < 4; ++i) Label4[i]->setText(Tone5Opt(info[i]));
    for (int k = 0; k < 2; ++k) Label2[k]->setText(Tone5Opt(60079));
    Frame1[0]->setTitle(Tone5Opt(60302));
    Frame1[1]->setTitle(Tone5Opt(60303));
    // The list button and both start/end buttons share one caption.
    for (QPushButton* b : {Command1, Command2, Command3}) b->setText(Tone5Opt(60062));
    Command4->setText(GetLangText(3104));
    MSHFlexGrid1->setHorizontalHeaderLabels(
        {Tone5Opt(60053), Tone5Opt(60062), Tone5Opt(60079), Tone5Opt(60061), Tone5Opt(60080), Tone5Opt(60305)});
}

void Frm5Tone::Sync() {
    // The flag stays set through SyncGrid and SyncEditor, so any scroll or hide they cause is not
    // taken as user action.
    syncing_ = true;
    const Tone5Controls& c = model_->Controls();
    Tone5SetText(Text2, c.selfCode);
    for (int i = 1; i <= 12; ++i) Tone5SetIndex(ComboBox1[i], c.combo[i]);
    ComboBox1[T5Combo::StopTime]->setEnabled(c.stopTimeEnabled);
    // For example, a digitMask of 5 checks boxes 0 and 2 and clears the rest.
    for (int i = 0; i < 7; ++i) CheckBox1[i]->setChecked((c.digitMask >> i) & 1);
    Check1->setChecked(c.beep);
    Check2->setChecked(c.anyId);
    for (int k = 0; k < 2; ++k) {
        Tone5SetText(Text4[k], c.startEndCode[k]);
        Tone5SetIndex(ComboBox4[k], c.startEndStandard[k]);
        Tone5SetIndex(ComboBox5[k], c.startEndPeriod[k]);
    }

    const Tone5InfoFrame& f = model_->InfoFrame();
    Frame3->setTitle(model_->InfoCaption());
    Tone5SetIndex(ComboBox6, model_->CurInfoCodeNo() - 1);
    Tone5SetIndex(ComboBox7[0], f.type);
    // The entries are set before the index, because a rebuild clears the selection and the index
    // must be applied to the new list.
    Tone5SetEntries(ComboBox7[1], f.ackEntries);
    Tone5SetIndex(ComboBox7[1], f.ack);
    ComboBox7[1]->setEnabled(f.ackEnabled);
    Tone5SetText(Text5, f.code);
    Tone5SetText(Text7, f.name);
    Text7->setEnabled(f.nameEnabled);

    const QString table = model_->ToneTable();
    // The model's table uses CRLF line breaks and the text box holds LF. Both are normalised
    // before comparing, so an unchanged table is not rewritten on every Sync.
    if (Text1->toPlainText() != QString(table).replace(QStringLiteral("\r\n"), QStringLiteral("\n")))
        Text1->setPlainText(QString(table).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    SyncGrid();
    SyncEditor();
    syncing_ = false;
}

// Model rows are 1-based and table rows 0-based. Only cells whose text differs are written, which
// keeps a full pass over 600 cells cheap.
void Frm5Tone::SyncGrid() {
    for (int r = 1; r <= 100; ++r) {
        const Tone5Row& row = model_->Row(r);
        for (int c = 0; c < 6; ++c) {
            QTableWidgetItem* item = MSHFlexGrid1->item(r - 1, c);
            if (item->text() != row[static_cast<size_t>(c)]) item->setText(row[static_cast<size_t>(c)]);
        }
    }
}

// Every overlay except the one for the model's open cell is hidden. The shown one is placed on
// that cell's current visualRect, so it follows scrolling, and is filled from e.text or e.index.
void Frm5Tone::SyncEditor() {
    const Tone5CellEditor& e = model_->Editor();
    QWidget* shown = nullptr;
    switch (e.cell) {
    case Tone5Cell::Code:
        shown = Text3;
        break;
    case Tone5Cell::Standard:
        shown = ComboBox2;
        break;
    case Tone5Cell::Period:
        shown = ComboBox3;
        break;
    case Tone5Cell::Name:
        shown = Text6;
        break;
    case Tone5Cell::None:
        break;
    }
    for (QWidget* w : std::initializer_list<QWidget*>{Text3, ComboBox2, ComboBox3, Text6})
        if (w != shown && !w->isHidden()) w->hide();
    if (!shown) return;
    // EditRow() is 1-based and so shifted down by one; EditCol() is used as given.
    const QModelIndex cell = MSHFlexGrid1->model()->index(model_->EditRow() - 1, model_->EditCol());
    shown->setGeometry(MSHFlexGrid1->visualRect(cell));
    if (shown == Text3 || shown == Text6)
        Tone5SetText(static_cast<QLineEdit*>(shown), e.text);
    else
        Tone5SetIndex(static_cast<QComboBox*>(shown), e.index);
    shown->show();
}

void Frm5Tone::CellDoubleClicked(int tableRow, int col) {
    // The table row is shifted to the model's 1-based numbering before asking which editor the
    // double-click opens. Sync places that editor before it takes focus.
    const Tone5Cell opened = model_->DoubleClick(tableRow + 1, col);
    Sync();
    if (opened == Tone5Cell::None) return;
    QWidget* editor = opened == Tone5Cell::Code       ? static_cast<QWidget*>(Text3)
                      : opened == Tone5Cell::Name     ? static_cast<QWidget*>(Text6)
                      : opened == Tone5Cell::Standard ? static_cast<QWidget*>(ComboBox2)
                                                      : static_cast<QWidget*>(ComboBox3);
    editor->setFocus();
    // Selecting the whole text makes typing replace the cell's value rather than append to it.
    if (auto* box = qobject_cast<QLineEdit*>(editor)) box->selectAll();
}

// Targets outside rows 0..99 or columns 0..5 are dropped, so Enter on the last column has no
// effect.
void Frm5Tone::MoveCurrentCell(int row, int col) {
    if (row < 0 || row > 99 || col < 0 || col > 5) return;
    syncing_ = true;   // moving the current cell neither stores nor closes the open editor
    MSHFlexGrid1->setCurrentCell(row, col);
    syncing_ = false;
}

bool Frm5Tone::TryCommit() {
    // When Ok() refuses, Sync shows what the model holds after its check, and false reports to
    // FormDialog that nothing was stored.
    if (!model_->Ok()) {
        Sync();
        return false;
    }
    // The stored data then drives Update_Tone, which collects in refresh the grids to redraw.
    // gridsChanged is optional and is skipped when unset.
    set_.SettingsData.Tone5Data = model_->Data();
    GridRefresh refresh;
    Update_Tone(set_, refresh);
    if (gridsChanged) gridsChanged(refresh);
    return true;
}
