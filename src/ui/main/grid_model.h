#pragma once
// The table model behind one list grid of the main window.
//
// The grid is not bound to the tables: like a grid whose cells are written, it shows what was drawn
// last. Drawing is lazy: a row is rendered from the working set the first time the view asks for
// it after a refill, and kept until the next refill or a redraw of that row. A refill therefore costs
// nothing however long the list, and a page of 20000 contacts renders only the rows on screen.
//
// Coordinates of the GridCells side are those of the list grid: row 0 the header, column 0 the row
// labels, the last column the filler. The Qt side shows data rows 1.. as model rows 0.., columns 1..
// as model columns 0.. (the labels go to the vertical header, the captions to the horizontal one).
#include "model/grid_cells.h"

#include <QAbstractTableModel>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <vector>

struct Codeplug;

class ListGridModel : public QAbstractTableModel, public GridCells {
    Q_OBJECT
public:
    ListGridModel(int16_t kind, const Codeplug* set, QObject* parent = nullptr);

    int16_t Kind() const { return kind_; }
    // The contact-database page whose records and labels the grid shows (kind 17 only).
    int16_t Page() const { return page_; }

    // GridCells: the grid as the row renderer and the caption helpers see it.
    int32_t Rows() const override { return rows_; }
    int16_t Cols() const override { return cols_; }
    void SetText(int32_t row, int16_t col, const QString& text) override;
    void SetColour(int32_t row, int16_t col, CellColour colour) override;

    // Text and colour of a cell in grid coordinates, rendering its row when it was not drawn yet.
    QString Text(int32_t row, int16_t col) const;
    CellColour Colour(int32_t row, int16_t col) const;
    // True when the row's cells are held (drawn since the last refill).
    bool RowDrawn(int32_t row) const;
    int32_t DrawnRowCount() const { return static_cast<int32_t>(drawn_.size()); }

    // Captions again from the language texts and labels for the page (the grid layout).
    void Relayout(int16_t page);
    // The labels of another page (the contact database): the rows draw again for it.
    void Relabel(int16_t page);
    // Forgets every drawn row: each row draws again from the tables when it is shown.
    void Refill();
    // Draws one row from the tables now.
    void RedrawRow(int32_t row);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    struct RowCells {
        QStringList texts;   // one per grid column; empty list: not drawn
        std::vector<CellColour> colours;
    };
    RowCells& Drawn(int32_t row) const;
    void Render(int32_t row, RowCells& cells) const;
    QString Label(int32_t row) const;

    const int16_t kind_;
    const Codeplug* set_;
    const int32_t rows_;
    const int16_t cols_;
    int16_t page_ = 0;
    QStringList captions_;                  // grid row 0
    std::vector<QString> labelOverrides_;   // column 0 written through SetText; empty: the label rule
    mutable std::vector<RowCells> cells_;   // index = grid row; row 0 unused
    // The rows drawn since the last refill: a refill forgets only those, not every row of a page.
    mutable std::vector<int32_t> drawn_;
};
