/*
 * Serves a list grid to Qt from cells rendered on demand. Text and Colour go through Drawn, which
 * renders a row from the working set the first time it is asked for and records it in drawn_.
 * Refill and Relabel clear only the rows in drawn_, while Relayout clears everything inside a
 * model reset. SetText and SetColour write into the held cells, so a written value shows until its
 * row is forgotten or redrawn. Model index (r, c) is grid cell (r+1, c+1); grid row 0 and column 0
 * feed the headers.
 */
#include "ui/main/grid_model.h"

#include "app/row_labels.h"
#include "model/edit_state.h"
#include "model/grid_captions.h"
#include "model/grid_rows.h"

#include <QBrush>
#include <QColor>

ListGridModel::ListGridModel(int16_t kind, const Codeplug* set, QObject* parent)
    : QAbstractTableModel(parent),
      kind_(kind),
      set_(set),
      rows_(GridRowCount(kind)),
      cols_(GridColumnCount(kind)),
      labelOverrides_(static_cast<size_t>(rows_)),
      cells_(static_cast<size_t>(rows_)) {
    // The captions are read once here; the initializer list has already sized the label and cell
    // vectors to rows_.
    captions_ = GetGridHeadTexts(kind_, cols_);
}

QString ListGridModel::Label(int32_t row) const {
    const QString& written = labelOverrides_[static_cast<size_t>(row)];
    // A null string means no override. SetText stores an empty non-null string for a null text, so
    // a blanked label still overrides the rule.
    if (!written.isNull()) return written;
    // Only contact-database labels depend on the page; every other kind passes page 0.
    return GetRowNoText(kind_, row, kind_ == ListContactDatabase ? page_ : int16_t{0});
}

void ListGridModel::Render(int32_t row, RowCells& cells) const {
    // Without a working set, and for ListUnused14, the row is blank: cols_ empty texts and Default
    // colours. That list is sized rather than empty, so the row still counts as drawn.
    if (set_ && kind_ != ListUnused14) {
        // RecordIndexOfRow turns the grid row into a record index, taking page_ into account.
        const int32_t index = RecordIndexOfRow(kind_, row, page_);
        cells.texts = GetGridRowTexts(*set_, kind_, index);
        cells.colours = GetGridRowColours(*set_, kind_, index);
    } else {
        cells.texts = QStringList(cols_);
        cells.colours.assign(static_cast<size_t>(cols_), CellColour::Default);
    }
}

ListGridModel::RowCells& ListGridModel::Drawn(int32_t row) const {
    RowCells& cells = cells_[static_cast<size_t>(row)];
    // An empty text list marks an undrawn row; this const method fills the mutable cache and
    // records the row for the next refill.
    if (cells.texts.isEmpty()) {
        Render(row, cells);
        drawn_.push_back(row);
    }
    return cells;
}

bool ListGridModel::RowDrawn(int32_t row) const {
    // Row 0 is the header and is never held as cells.
    return row >= 1 && row < rows_ && !cells_[static_cast<size_t>(row)].texts.isEmpty();
}

QString ListGridModel::Text(int32_t row, int16_t col) const {
    if (row < 0 || row >= rows_ || col < 0 || col >= cols_) return {};
    // Row 0 gives captions and column 0 gives labels, so neither renders a row; value() returns an
    // empty string for a missing caption.
    if (row == 0) return captions_.value(col);
    if (col == 0) return Label(row);
    return Drawn(row).texts.value(col);
}

CellColour ListGridModel::Colour(int32_t row, int16_t col) const {
    if (row < 1 || row >= rows_ || col < 1 || col >= cols_) return CellColour::Default;
    // colours is indexed directly, so the renderer must supply at least cols_ colours for a drawn
    // row.
    return Drawn(row).colours[static_cast<size_t>(col)];
}

void ListGridModel::SetText(int32_t row, int16_t col, const QString& text) {
    if (row < 0 || row >= rows_ || col < 0 || col >= cols_) return;
    if (row == 0) {
        captions_[col] = text;
        // Grid column col is horizontal header section col - 1; for example, grid column 1 is Qt
        // section 0.
        emit headerDataChanged(Qt::Horizontal, col - 1, col - 1);
        return;
    }
    if (col == 0) {
        // A null text is stored as an empty non-null string, so it still counts as an override.
        labelOverrides_[static_cast<size_t>(row)] = text.isNull() ? QStringLiteral("") : text;
        emit headerDataChanged(Qt::Vertical, row - 1, row - 1);
        return;
    }
    // Writing a cell renders its row first, so the other columns come from the tables and only
    // this one is overwritten.
    Drawn(row).texts[col] = text;
    const QModelIndex i = index(row - 1, col - 1);
    emit dataChanged(i, i, {Qt::DisplayRole});
}

void ListGridModel::SetColour(int32_t row, int16_t col, CellColour colour) {
    if (row < 1 || row >= rows_ || col < 1 || col >= cols_) return;
    Drawn(row).colours[static_cast<size_t>(col)] = colour;
    const QModelIndex i = index(row - 1, col - 1);
    emit dataChanged(i, i, {Qt::ForegroundRole});
}

void ListGridModel::Relayout(int16_t page) {
    // Within the model reset, every held row and override is dropped and the captions are reread,
    // so views query everything again.
    beginResetModel();
    page_ = page;
    captions_ = GetGridHeadTexts(kind_, cols_);
    std::fill(labelOverrides_.begin(), labelOverrides_.end(), QString());
    for (RowCells& c : cells_) c = RowCells{};
    drawn_.clear();
    endResetModel();
}

void ListGridModel::Relabel(int16_t page) {
    // Unlike Relayout there is no reset: the captions stay, labels and drawn rows are dropped, and
    // views learn of it through change signals.
    page_ = page;
    std::fill(labelOverrides_.begin(), labelOverrides_.end(), QString());
    Refill();
    // Vertical sections run from 0 to rows_ - 2; with rows_ equal to 1 (header only) there are
    // none, hence the guard.
    if (rows_ > 1) emit headerDataChanged(Qt::Vertical, 0, rows_ - 2);
}

void ListGridModel::Refill() {
    // Only rows listed in drawn_ are cleared, so a refill costs as much as the rows shown, not the
    // length of the list.
    for (const int32_t row : drawn_) cells_[static_cast<size_t>(row)] = RowCells{};
    drawn_.clear();
    // Covers model rows 0 to rows_ - 2 and columns 0 to cols_ - 2, the whole Qt side.
    if (rows_ > 1) emit dataChanged(index(0, 0), index(rows_ - 2, cols_ - 2));
}

void ListGridModel::RedrawRow(int32_t row) {
    if (row < 1 || row >= rows_) return;
    RowCells& cells = cells_[static_cast<size_t>(row)];
    // The row is recorded only if it was not held already, so the next refill clears it; Render
    // then replaces any held cells.
    if (cells.texts.isEmpty()) drawn_.push_back(row);
    Render(row, cells);
    emit dataChanged(index(row - 1, 0), index(row - 1, cols_ - 2));
}

// Grid row 0 becomes the header, so Qt sees one row fewer; columns likewise drop grid column 0,
// and child indexes have no rows.
int ListGridModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rows_ - 1; }

int ListGridModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : cols_ - 1; }

QVariant ListGridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    // Shifts back to grid coordinates: model (0, 0) is grid (1, 1).
    const int32_t row = index.row() + 1;
    const int16_t col = static_cast<int16_t>(index.column() + 1);
    switch (role) {
    case Qt::DisplayRole:
        return Text(row, col);
    case Qt::TextAlignmentRole:
        return int(Qt::AlignCenter);
    case Qt::ForegroundRole:
        switch (Colour(row, col)) {
        case CellColour::Grey:
            return QBrush(QColor(128, 128, 128));
        case CellColour::Black:
            return QBrush(Qt::black);
        case CellColour::Default:
            return {};
        }
        // Reached only for a value outside the listed enumerators.
        return {};
    default:
        return {};
    }
}

QVariant ListGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // Column captions may wrap onto several lines; row labels are centred without wrapping.
    if (role == Qt::TextAlignmentRole)
        return orientation == Qt::Horizontal ? int(Qt::AlignCenter | Qt::TextWordWrap) : int(Qt::AlignCenter);
    if (role != Qt::DisplayRole) return {};
    if (orientation == Qt::Horizontal) return Text(0, static_cast<int16_t>(section + 1));
    return Text(section + 1, 0);
}
