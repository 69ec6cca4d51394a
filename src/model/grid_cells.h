#pragma once
// A list grid as the row renderer sees it: a shape and cells.
// Row 0 is the header, column 0 holds the row labels and the last column is a filler that carries
// neither caption nor data. The main window's table models implement GridCells over their own
// storage; GridTable is a plain table of texts (small lists, tests).
#include <QString>

#include <cstdint>
#include <vector>

// Text colour of a cell: Default until a renderer sets one.
enum class CellColour : uint8_t { Default, Black, Grey };

class GridCells {
public:
    virtual ~GridCells() = default;
    // Rows including the header row; columns including the label and filler columns.
    virtual int32_t Rows() const = 0;
    virtual int16_t Cols() const = 0;
    virtual void SetText(int32_t row, int16_t col, const QString& text) = 0;
    virtual void SetColour(int32_t row, int16_t col, CellColour colour) = 0;
};

class GridTable : public GridCells {
public:
    GridTable(int32_t rows, int16_t cols)
        : rows_(rows < 0 ? 0 : rows),
          cols_(cols < 0 ? 0 : cols),
          texts_(static_cast<size_t>(rows_) * cols_),
          colours_(texts_.size(), CellColour::Default) {}

    int32_t Rows() const override { return rows_; }
    int16_t Cols() const override { return cols_; }
    void SetText(int32_t row, int16_t col, const QString& text) override {
        if (Inside(row, col)) texts_[Cell(row, col)] = text;
    }
    void SetColour(int32_t row, int16_t col, CellColour colour) override {
        if (Inside(row, col)) colours_[Cell(row, col)] = colour;
    }
    // "" and Default outside the table.
    QString Text(int32_t row, int16_t col) const { return Inside(row, col) ? texts_[Cell(row, col)] : QString(); }
    CellColour Colour(int32_t row, int16_t col) const {
        return Inside(row, col) ? colours_[Cell(row, col)] : CellColour::Default;
    }

private:
    bool Inside(int32_t row, int16_t col) const { return row >= 0 && row < rows_ && col >= 0 && col < cols_; }
    size_t Cell(int32_t row, int16_t col) const { return static_cast<size_t>(row) * cols_ + col; }

    int32_t rows_;
    int16_t cols_;
    std::vector<QString> texts_;
    std::vector<CellColour> colours_;
};
