/*
 * Shows a TwoToneEdit's encode or decode list as a table. TwoToneGridModel maps view row r to list
 * row r + 1. Column 0 holds the row number and the columns after it hold the edit's fields.
 * setData hands each committed cell to the edit and repaints the whole row. TwoToneGrid sends an
 * edit request to the cell the edit says must be filled first, and makes Tab leave the grid.
 * TwoToneDelegate builds the cell editors and commits them; on Enter in the encode list it moves
 * to the cell EncodeEnterTarget picks.
 */
#include "ui/editors/signalling/two_tone_grids.h"

#include "ui/editors/record_editor.h"

#include <QBrush>
#include <QColor>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>

namespace {

// Names of the properties on which createEditor stores an editor's 1-based row and its column, so
// the delegate's event filter knows the editor's cell.
const char kTwoToneRow[] = "twoToneRow";
const char kTwoToneCol[] = "twoToneCol";

bool IsTwoToneEnter(const QKeyEvent* key) { return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter; }

}   // namespace

// --- the item model ----------------------------------------------------------------------------

TwoToneGridModel::TwoToneGridModel(TwoToneEdit& edit, bool decode, QObject* parent)
    : QAbstractTableModel(parent), edit_(edit), decode_(decode) {}

void TwoToneGridModel::SetHeaders(const QStringList& headers) {
    headers_ = headers;
    // Notifies every column, so the view re-reads all header texts.
    emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

// A reset with nothing between its begin and end makes the views re-read every cell; it serves
// after the edit changed outside this model.
void TwoToneGridModel::Reset() {
    beginResetModel();
    endResetModel();
}

int TwoToneGridModel::rowCount(const QModelIndex& parent) const {
    if (parent.isValid()) return 0;
    return decode_ ? TwoToneEdit::DecodeRows : TwoToneEdit::EncodeRows;
}

int TwoToneGridModel::columnCount(const QModelIndex& parent) const {
    if (parent.isValid()) return 0;
    // The extra column is the row-number column.
    return (decode_ ? TwoToneEdit::DecodeCols : TwoToneEdit::EncodeCols) + 1;
}

QVariant TwoToneGridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    // The row is made 1-based. The column is passed unchanged, because field columns start at 1
    // once column 0 holds the number.
    const int row = index.row() + 1, col = index.column();
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        if (col == 0) return QString::number(row);
        return decode_ ? edit_.DecodeCellText(row, col) : edit_.EncodeCellText(row, col);
    case Qt::TextAlignmentRole:
        return static_cast<int>(Qt::AlignCenter);
    case Qt::ForegroundRole:
        // The row-number column is drawn in blue on light grey.
        if (col == 0) return QBrush(QColor(0, 0, 255));
        return {};
    case Qt::BackgroundRole:
        if (col == 0) return QBrush(QColor(240, 240, 240));
        return {};
    default:
        return {};
    }
}

QVariant TwoToneGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal) return {};
    // A section past the end of the header list gets an empty string.
    if (role == Qt::DisplayRole) return headers_.value(section);
    if (role == Qt::ForegroundRole) return QBrush(QColor(0, 0, 155));
    if (role == Qt::TextAlignmentRole) return static_cast<int>(Qt::AlignCenter);
    return {};
}

Qt::ItemFlags TwoToneGridModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    // The row-number column can be neither selected nor edited.
    if (index.column() == 0) return Qt::ItemIsEnabled;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
}

bool TwoToneGridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || role != Qt::EditRole || index.column() == 0) return false;
    const TwoToneCell cell{index.row() + 1, index.column()};
    if (!decode_)
        edit_.CommitEncode(cell, value.toString());
    else if (cell.col == 3)
        edit_.CommitDecodeAck(cell.row, value.toInt());
    else
        edit_.CommitDecode(cell, value.toString());
    // Signals every field of the row, so any other cell of that row that the edit changed is
    // redrawn too.
    emit dataChanged(this->index(index.row(), 1), this->index(index.row(), columnCount() - 1));
    return true;
}

// --- the view ----------------------------------------------------------------------------------

TwoToneGrid::TwoToneGrid(TwoToneGridModel* model, QWidget* parent) : QTableView(parent), model_(model) {
    setModel(model);
    verticalHeader()->hide();
    horizontalHeader()->setMinimumHeight(33);   // 500 twips
    horizontalHeader()->setSectionsClickable(false);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Tab moves on to the next control; Enter and the arrows move in the grid.
    setTabKeyNavigation(false);
    // The encode list opens its editor on the cell that becomes current; the decode list on a
    // double click or Enter.
    if (model->Decode())
        setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    else
        setEditTriggers(QAbstractItemView::CurrentChanged | QAbstractItemView::SelectedClicked |
                        QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                        QAbstractItemView::AnyKeyPressed);
}

TwoToneCell TwoToneGrid::Current() const {
    const QModelIndex i = currentIndex();
    // With no current cell, Current returns a default TwoToneCell.
    return i.isValid() ? TwoToneCell{i.row() + 1, i.column()} : TwoToneCell{};
}

// Inverse of Current: the 1-based row goes back to a view row.
void TwoToneGrid::GoTo(TwoToneCell cell) { setCurrentIndex(model_->index(cell.row - 1, cell.col)); }

void TwoToneGrid::CommitOpenEditor() {
    const QModelIndex i = currentIndex();
    if (!i.isValid()) return;
    if (QWidget* editor = indexWidget(i)) {
        // Committing before closing gets the typed text into the model before the editor goes
        // away.
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

bool TwoToneGrid::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) {
    if (!index.isValid() || index.column() == 0) return QTableView::edit(index, trigger, event);
    const TwoToneCell asked{index.row() + 1, index.column()};
    // The edit names the cell that may be opened. For example, asking for the second tone of row 3
    // while row 3 has no first tone gives row 3, column 1.
    const TwoToneCell open =
        model_->Decode() ? model_->Edit().DecodeOpenCell(asked) : model_->Edit().EncodeOpenCell(asked);
    if (open == asked) return QTableView::edit(index, trigger, event);
    // The row has no first tone yet: its first tone is edited first.
    const QModelIndex first = model_->index(open.row - 1, open.col);
    setCurrentIndex(first);
    // In the decode list, or when no editor is open, the first tone's editor opens at once.
    // Otherwise only the current cell moves, and false reports that the asked cell was not opened.
    if (model_->Decode() || state() != EditingState) return QTableView::edit(first, AllEditTriggers, nullptr);
    return false;
}

void TwoToneGrid::LeaveByTab(bool forward) {
    // Commits first, so the typed text is not lost when the focus leaves the grid.
    CommitOpenEditor();
    focusNextPrevChild(forward);
}

void TwoToneGrid::keyPressEvent(QKeyEvent* event) {
    // Enter outside editing opens the current cell through edit, which applies the first-tone
    // redirect as well.
    if (IsTwoToneEnter(event) && state() != EditingState && currentIndex().isValid()) {
        edit(currentIndex(), AllEditTriggers, event);
        return;
    }
    QTableView::keyPressEvent(event);
}

// --- the cell editors --------------------------------------------------------------------------

TwoToneDelegate::TwoToneDelegate(TwoToneGrid* grid, TwoToneGridModel* model)
    : QStyledItemDelegate(grid), grid_(grid), model_(model) {}

QWidget* TwoToneDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const {
    QWidget* editor = nullptr;
    const int col = index.column();
    // Decode column 3 gets a combo of the edit's acknowledge texts; every other cell gets a line
    // edit.
    if (model_->Decode() && col == 3) {
        auto* box = new QComboBox(parent);
        box->setObjectName(QStringLiteral("ComboBox2_1"));
        box->addItems(model_->Edit().AckTexts());
        editor = box;
    } else {
        auto* box = new QLineEdit(parent);
        // Columns 1 and 2 are tone cells; higher columns are name cells, with their own length
        // limit.
        const bool tone = col <= 2;
        box->setObjectName(tone ? QStringLiteral("ToneEditor") : QStringLiteral("NameEditor"));
        box->setMaxLength(tone ? TwoToneEdit::ToneChars : TwoToneEdit::NameChars);
        box->setContextMenuPolicy(Qt::NoContextMenu);
        if (tone) {
            InstallNumericKeys(box, QLatin1Char('.'));
        } else {
            InstallNumericKeys(box, QChar(), false);
            InstallRefusedChars(box, QStringLiteral("\\~"));
        }
        InstallSelectOnFocus(box);
        editor = box;
    }
    // Stores the 1-based row and the column, which eventFilter reads back on Enter.
    editor->setProperty(kTwoToneRow, index.row() + 1);
    editor->setProperty(kTwoToneCol, col);
    return editor;
}

void TwoToneDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    const QString text = index.data(Qt::EditRole).toString();
    if (auto* box = qobject_cast<QComboBox*>(editor)) {
        // The entry the cell shows; the first when it shows none.
        const int i = box->findText(text, Qt::MatchExactly);
        // An exact match of the cell's text selects its entry; with no match, findText gives -1
        // and the first entry is used.
        box->setCurrentIndex(i >= 0 ? i : 0);
    } else if (auto* line = qobject_cast<QLineEdit*>(editor)) {
        line->setText(text);
        line->selectAll();
    }
}

void TwoToneDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const {
    // The combo sends its index, which setData passes to CommitDecodeAck as an int.
    if (auto* box = qobject_cast<QComboBox*>(editor))
        model->setData(index, box->currentIndex(), Qt::EditRole);
    else if (auto* line = qobject_cast<QLineEdit*>(editor))
        model->setData(index, line->text(), Qt::EditRole);
}

bool TwoToneDelegate::eventFilter(QObject* watched, QEvent* event) {
    auto* editor = qobject_cast<QWidget*>(watched);
    if (editor && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool tab = key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab;
        // Shift+Tab arrives as Backtab, so only a plain Tab moves forward. Consuming the key keeps
        // the default delegate from stepping to the next cell.
        if (tab && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            grid_->LeaveByTab(key->key() == Qt::Key_Tab && !(key->modifiers() & Qt::ShiftModifier));
            return true;
        }
    }
    if (editor && event->type() == QEvent::KeyPress && IsTwoToneEnter(static_cast<QKeyEvent*>(event))) {
        // The cell and text are read before the editor is committed and closed, since closing
        // hands the editor over for deletion.
        const TwoToneCell cell{editor->property(kTwoToneRow).toInt(), editor->property(kTwoToneCol).toInt()};
        const auto* line = qobject_cast<QLineEdit*>(editor);
        const QString text = line ? line->text() : QString();
        emit commitData(editor);
        emit closeEditor(editor, QAbstractItemDelegate::NoHint);
        if (model_->Decode()) {
            // In the decode list, the focus returns to the grid and the current cell stays where
            // it was.
            grid_->setFocus();
        } else {
            // Enter walks the encode list: a first tone on to its second tone, an empty first
            // tone down to the next row, the name to the next row's first tone.
            grid_->setFocus();
            grid_->GoTo(TwoToneEdit::EncodeEnterTarget(cell, text));
        }
        return true;
    }
    // Every other event, including Escape, gets the default delegate handling.
    return QStyledItemDelegate::eventFilter(watched, event);
}
