#include "ui/editors/record_editor.h"

#include "app/box_rules.h"
#include "app/lang_text.h"
#include "app/row_labels.h"
#include "ui/editors/editors_log.h"

#include <QApplication>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QTimer>
#include <QToolTip>
#include <QValidator>
#include <QVBoxLayout>

#include <algorithm>
#include <tuple>
#include <vector>

namespace {

// The box's one input filter: every text the box would hold (typed, pasted by key or menu, dropped)
// is asked of its rule, and a refused change leaves the box as it was. The user is told what the
// box takes; a text cut at the box's length says so too.
class BoxFilter : public QValidator {
public:
    explicit BoxFilter(QLineEdit* box) : QValidator(box), box_(box) {
        connect(box, &QLineEdit::inputRejected, this, [this] { Refused(); });
    }

    BoxRule rule;
    std::function<QChar(QChar)> take;   // none: characters are taken as they are
    QString takes;

    State validate(QString& text, int&) const override {
        refused_ = !BoxTakes(rule, text);
        if (!refused_ && take) {
            QString taken;
            taken.reserve(text.size());
            for (QChar c : text) {
                const QChar t = take(c);
                if (t.isNull()) {
                    refused_ = true;
                    break;
                }
                taken += t;
            }
            if (!refused_) text = taken;
        }
        return refused_ ? Invalid : Acceptable;
    }

private:
    void Refused() {
        const QString why = !refused_ ? BoxLengthText(box_->maxLength()) : take ? takes : BoxRuleText(rule);
        refused_ = false;
        QToolTip::showText(box_->mapToGlobal(QPoint(0, box_->height())), why, box_);
    }

    QLineEdit* box_;
    mutable bool refused_ = false;
};

BoxFilter* FilterOf(QLineEdit* box) {
    if (auto* filter = dynamic_cast<BoxFilter*>(const_cast<QValidator*>(box->validator()))) return filter;
    auto* filter = new BoxFilter(box);
    box->setValidator(filter);
    return filter;
}

// Enter in a box: the focus moves on as Tab moves it (leaving the box runs its checks). True when
// the key was Enter, which the box then drops.
bool MoveOnAtEnter(QObject* watched, const QKeyEvent* key) {
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) return false;
    if (auto* w = qobject_cast<QWidget*>(watched)) {
        QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
        QApplication::sendEvent(w, &tab);
    }
    return true;
}

// Keys of the numeric boxes: Ctrl+C, Ctrl+V and Ctrl+X are dropped unless kept, Enter moves on.
class NumericKeys : public QObject {
public:
    NumericKeys(QLineEdit* box, bool clipboardKeys) : QObject(box), clipboardKeys_(clipboardKeys) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        auto* key = static_cast<QKeyEvent*>(event);
        if (!clipboardKeys_ &&
            (key->matches(QKeySequence::Copy) || key->matches(QKeySequence::Paste) || key->matches(QKeySequence::Cut)))
            return true;
        return MoveOnAtEnter(watched, key);
    }

private:
    bool clipboardKeys_;
};

class EnterMovesOn : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        return event->type() == QEvent::KeyPress && MoveOnAtEnter(watched, static_cast<QKeyEvent*>(event));
    }
};

class SelectOnFocus : public QObject {
public:
    explicit SelectOnFocus(QLineEdit* box) : QObject(box), box_(box) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        // After the focus event: a mouse click would otherwise place the cursor over the selection.
        if (event->type() == QEvent::FocusIn) QTimer::singleShot(0, box_, [box = box_] { box->selectAll(); });
        return false;
    }

private:
    QLineEdit* box_;
};

void CollectStops(QLayout* layout, std::vector<QWidget*>& stops);

// A control that takes the focus is one stop (its inner parts are its own); a container gives the
// stops of its layout; a tab widget its tab bar, then its pages; a scrolled page its controls.
void CollectWidgetStops(QWidget* w, std::vector<QWidget*>& stops) {
    if (auto* tabs = qobject_cast<QTabWidget*>(w)) {
        // The bar is the stop: neither the tab widget (wherever it was made) nor the bar's scroll
        // arrows are stops of their own; the arrow keys move along the bar.
        tabs->setFocusPolicy(Qt::NoFocus);   // passes on to the bar, which takes its own again
        QTabBar* bar = tabs->tabBar();
        bar->setFocusPolicy(Qt::TabFocus);
        for (QToolButton* arrow : bar->findChildren<QToolButton*>()) arrow->setFocusPolicy(Qt::NoFocus);
        stops.push_back(bar);
        for (int i = 0; i < tabs->count(); ++i) CollectWidgetStops(tabs->widget(i), stops);
        return;
    }
    if (auto* scroll = qobject_cast<QScrollArea*>(w)) {
        scroll->setFocusPolicy(Qt::NoFocus);
        if (scroll->widget()) CollectWidgetStops(scroll->widget(), stops);
        return;
    }
    if (w->focusPolicy() & Qt::TabFocus) {
        stops.push_back(w);
        return;
    }
    if (w->layout()) CollectStops(w->layout(), stops);
}

void CollectItemStops(QLayoutItem* item, std::vector<QWidget*>& stops) {
    if (QWidget* w = item->widget())
        CollectWidgetStops(w, stops);
    else if (QLayout* inner = item->layout())
        CollectStops(inner, stops);
}

// Reading order: a box layout in its order (a row left to right, a column top to bottom, columns
// side by side one after the other); a grid column by column, each top to bottom, with a cell that
// spans several columns closing one band of columns and opening the next.
void CollectStops(QLayout* layout, std::vector<QWidget*>& stops) {
    auto* grid = qobject_cast<QGridLayout*>(layout);
    if (!grid) {
        for (int i = 0; i < layout->count(); ++i) CollectItemStops(layout->itemAt(i), stops);
        return;
    }
    struct Cell {
        int band, column, row, index;
    };
    std::vector<Cell> cells;
    for (int i = 0; i < grid->count(); ++i) {
        int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
        grid->getItemPosition(i, &row, &column, &rowSpan, &columnSpan);
        cells.push_back({columnSpan > 1 ? -1 : 0, column, row, i});
    }
    // Bands by row: a cell over several columns is a band of its own between the ones above and
    // below it.
    std::sort(cells.begin(), cells.end(),
              [](const Cell& a, const Cell& b) { return std::tie(a.row, a.column) < std::tie(b.row, b.column); });
    int band = 0;
    for (Cell& cell : cells) {
        if (cell.band < 0) {
            cell.band = band + 1;
            band += 2;
        } else {
            cell.band = band;
        }
    }
    std::stable_sort(cells.begin(), cells.end(), [](const Cell& a, const Cell& b) {
        return std::tie(a.band, a.column, a.row) < std::tie(b.band, b.column, b.row);
    });
    for (const Cell& cell : cells) CollectItemStops(grid->itemAt(cell.index), stops);
}

}   // namespace

void InstallNumericKeys(QLineEdit* box, QChar extra, bool digitsOnly, bool clipboardKeys) {
    box->installEventFilter(new NumericKeys(box, clipboardKeys));
    InstallNumberChars(box, extra);
    FilterOf(box)->rule.digitsOnly = digitsOnly;
}

void InstallNumberChars(QLineEdit* box, QChar extra) {
    BoxRule& rule = FilterOf(box)->rule;
    rule.asciiOnly = true;
    rule.digitsOnly = true;
    rule.extra = extra;
}

void InstallRefusedChars(QLineEdit* box, const QString& refused) { FilterOf(box)->rule.refused += refused; }

void InstallCharMap(QLineEdit* box, std::function<QChar(QChar)> take, const QString& takes) {
    BoxFilter* filter = FilterOf(box);
    filter->take = std::move(take);
    filter->takes = takes;
}

void InstallSelectOnFocus(QLineEdit* box) { box->installEventFilter(new SelectOnFocus(box)); }

void InstallEnterMovesOn(QWidget* box) { box->installEventFilter(new EnterMovesOn(box)); }

RecordEditor::RecordEditor(const RecordEditorKind& kind, int32_t number, QWidget* parent)
    : FormDialog(parent), kind_(kind), number_(number) {
    setModal(true);
    scroll_ = new QScrollArea(this);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setWidgetResizable(true);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    auto* content = new QWidget(scroll_);
    page_ = new QVBoxLayout(content);
    page_->setContentsMargins(0, 0, 0, 0);
    scroll_->setWidget(content);
    // Straight into the window's layout, ahead of the frame's (empty) body: a layout between them
    // keeps the page's old size when its minimum shrinks.
    static_cast<QVBoxLayout*>(layout())->insertWidget(0, scroll_);
}

void RecordEditor::AddLeadingButtons(QHBoxLayout* row) {
    Command_Prev = new QPushButton(QStringLiteral("&Previous"), this);
    Command_Prev->setObjectName(QStringLiteral("Command_Prev"));
    Command_Next = new QPushButton(QStringLiteral("&Next"), this);
    Command_Next->setObjectName(QStringLiteral("Command_Next"));
    row->addWidget(Command_Prev);
    row->addWidget(Command_Next);
    connect(Command_Prev, &QPushButton::clicked, this, [this] { StoreAndStep(1); });
    connect(Command_Next, &QPushButton::clicked, this, [this] { StoreAndStep(2); });
}

void RecordEditor::FinishFrame() {
    FinishLoad();
    // Enter in a box never presses a button: the boxes use it to move on.
    CommandOK->setDefault(false);
    for (QPushButton* b : {Command_Prev, Command_Next, CommandOK, CommandCancel}) b->setAutoDefault(false);
    OrderTabByLayout(this);
}

void OrderTabByLayout(QWidget* window) {
    if (!window->layout()) return;
    std::vector<QWidget*> stops;
    CollectStops(window->layout(), stops);
    for (size_t i = 1; i < stops.size(); ++i) QWidget::setTabOrder(stops[i - 1], stops[i]);
}

QString RecordEditor::Title() const {
    const QString label = kind_.plainNumberLabel ? QString::number(Number()) : GetRowNoText(kind_.list, Number(), 0);
    return GetLangText(kind_.titleKey) + QStringLiteral("---") + label;
}

void RecordEditor::LoadRecord() {
    setWindowTitle(Title());
    ShowRecord();
    Command_Prev->setVisible(!single_);
    Command_Next->setVisible(!single_);
    Command_Prev->setEnabled(true);
    Command_Next->setEnabled(true);
    if (Number() > 1) {
        if (Number() >= kind_.lastNumber) Command_Next->setEnabled(false);
    } else {
        Command_Prev->setEnabled(false);
    }
    // The page fits the screen; beyond it, it scrolls.
    if (const QScreen* screen = this->screen()) {
        const QSize want = scroll_->widget()->sizeHint() + QSize(4, 4);
        const QRect avail = screen->availableGeometry();
        scroll_->setMinimumSize(std::min(want.width(), avail.width() - 60),
                                std::min(want.height(), avail.height() - 120));
    }
}

bool RecordEditor::Store(int mode) {
    // One press, one store: a message box of the store must not let a second press in.
    if (storing_) return false;
    storing_ = true;
    stepMode_ = mode;
    const bool stored = StoreRecord();
    storing_ = false;
    if (!stored) {
        // The store said why (or asked); the dialog stays on the record. No field values: keys are edited here.
        qCDebug(tzEditors) << "record" << Number() << "of list" << static_cast<int>(kind_.list) << "not stored";
    }
    return stored;
}

bool RecordEditor::TryCommit() { return Store(0); }

void RecordEditor::StoreAndStep(int mode) {
    if (!Store(mode)) return;
    if (mode == 0 || single_) {
        accept();
        return;
    }
    const int32_t number = Number();
    const int32_t next = mode == 1 ? number - 1 : number + 1;
    if (next < 1 || next > kind_.lastNumber) return;
    if (rowStored) rowStored(kind_.list, number);
    number_ = next;
    LoadRecord();
}

void RecordEditor::DisconnectControls() {
    for (QObject* control : findChildren<QObject*>()) disconnect(control, nullptr, this, nullptr);
}
