#pragma once
// The two list grids of the 2-Tone editor: an item model over the edit copies of TwoToneEdit, a
// view that keeps the first tone of a row before its other cells, and the cell editors.
//
// Column 0 holds the row numbers; columns 1.. are the model's columns (first tone, second tone,
// then name for the encode list, acknowledgement and name for the decode list). Every commit
// redraws its whole row from the entry.
#include "model/two_tone_edit.h"

#include <QAbstractTableModel>
#include <QStyledItemDelegate>
#include <QTableView>

#include <functional>

class TwoToneGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    TwoToneGridModel(TwoToneEdit& edit, bool decode, QObject* parent = nullptr);

    bool Decode() const { return decode_; }
    TwoToneEdit& Edit() const { return edit_; }
    // Header texts of columns 0.. (language texts of the dialog).
    void SetHeaders(const QStringList& headers);
    // Everything redrawn from the copies (after a load).
    void Reset();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // Commits a cell editor: a text, or for the acknowledgement an entry index.
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

private:
    TwoToneEdit& edit_;
    bool decode_;
    QStringList headers_;
};

class TwoToneGrid : public QTableView {
    Q_OBJECT
public:
    TwoToneGrid(TwoToneGridModel* model, QWidget* parent = nullptr);

    // Commits the cell editor that is open, if any, and closes it.
    void CommitOpenEditor();
    // Makes a cell (columns from 1) current; an encode grid opens its editor there.
    void GoTo(TwoToneCell cell);
    TwoToneCell Current() const;
    // Tab in a cell editor: the cell is committed and the focus moves on from the grid.
    void LeaveByTab(bool forward);

protected:
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    TwoToneGridModel* model_;
};

class TwoToneDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    TwoToneDelegate(TwoToneGrid* grid, TwoToneGridModel* model);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TwoToneGrid* grid_;
    TwoToneGridModel* model_;
};
