// The list-edit commands of the grids: copy, cut, paste, delete and insert through the list
// operations' clipboard, the moves up and down, from the keys, the context menu and the toolbar.
#include "ui/main/frmMain.h"

#include "model/codeplug.h"
#include "model/edit_state.h"
#include "model/list_ops.h"
#include "model/ref_upkeep.h"
#include "model/table_sets.h"
#include "ui/main/frmMain_parts.h"
#include "ui/main/list_edit_menu.h"
#include "ui/main/record_moves.h"

#include <QAction>
#include <QItemSelectionModel>
#include <QMenu>
#include <QScrollBar>
#include <QTableView>

#include <algorithm>
#include <iterator>

using namespace MainParts;

// Set, it keeps a right click from showing the list-edit menu; the click still makes the row
// current and sets which menu items are enabled.
bool frmMain::PopupSuppressed = false;

// Returns true when the key is used up, so the event filter keeps it from the grid; false leaves
// it to the grid's own key handling. Enter or Return without Ctrl or Alt opens the row's editor,
// as a double click does.
bool frmMain::Grid_KeyDown(int16_t list, int key, Qt::KeyboardModifiers modifiers) {
    const int32_t row = CurrentRow(list);
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && !(modifiers & (Qt::ControlModifier | Qt::AltModifier))) {
        Grid_DblClick(list);
        return true;
    }
    // Only the list's own changed rows are redrawn one by one; each other list that the change
    // touched is refilled whole.
    const auto apply = [this](int16_t l, const ListChange& change) {
        if (change.RowsChanged()) RedrawRows(l, change.firstRow, change.lastRow);
        Redraw(change.others);
    };
    if (modifiers != Qt::ControlModifier) {
        if (key != Qt::Key_Delete) return false;
        // Delete with any modifier but Ctrl alone lands here. When busy or no row is current, the
        // key is still used up so the grid does nothing with it.
        if (busy_ || row < 1) return true;
        // When the selection runs from row 1 to 4000 of the channel list, as Ctrl+A leaves it,
        // Delete clears all 4000 rows in one step instead of the current row.
        if (list == ListChannels && row == 1 && SelectionEndRow(list) == 4000)
            apply(list, List_DeleteRows(Cur(), ListChannels, 1, 4000));
        else
            apply(list, List_Delete(Cur(), list, row, Editing().ContactPage));
        return true;
    }
    switch (key) {
    case Qt::Key_C:
    case Qt::Key_V:
    case Qt::Key_X:
    case Qt::Key_I:
    case Qt::Key_A:
    case Qt::Key_U:
    case Qt::Key_D:
        break;
    default:
        return false;   // other Ctrl keys are the grid's
    }
    // These Ctrl keys are used up even when busy or no row is current, so the grid never acts on
    // them.
    if (busy_ || row < 1) return true;
    switch (key) {
    case Qt::Key_C:
        List_Copy(Cur(), list, row, Editing().ContactPage);
        break;
    case Qt::Key_V:
        apply(list, List_Paste(Cur(), list, row, Editing().ContactPage));
        break;
    case Qt::Key_X:
        apply(list, List_Cut(Cur(), list, row, Editing().ContactPage));
        break;
    case Qt::Key_I:
        // Insertion is only offered in the channel list, and only above its last row.
        if (list == ListChannels && row < 4000) apply(list, List_Insert(Cur(), list, row, reporter_));
        break;
    case Qt::Key_A:
        if (list == ListChannels && row < 4000) {
            QTableView* view = MSHFlexGrid1[list];
            // The current index must move before selectionEnd_ is set: moving it fires
            // currentRowChanged, which sets selectionEnd_ to 1, and the next lines overwrite that
            // with 4000.
            view->setCurrentIndex(view->model()->index(0, 0));
            view->selectionModel()->select(QItemSelection(view->model()->index(0, 0),
                                                          view->model()->index(3999, view->model()->columnCount() - 1)),
                                           QItemSelectionModel::ClearAndSelect);
            selectionEnd_[ListChannels] = 4000;
        }
        break;
    case Qt::Key_U:
        // Moves only apply in the list being edited; elsewhere the key is still used up.
        if (list == Editing().EditKind) apply(list, List_Move(Cur(), list, row, -1));
        break;
    case Qt::Key_D:
        if (list == Editing().EditKind) apply(list, List_Move(Cur(), list, row, +1));
        break;
    default:
        break;
    }
    return true;
}

void frmMain::Grid_RightClick(int16_t list, int32_t row, int column, const QPoint& globalPos) {
    QTableView* view = Grid(list);
    if (!view || row < 1) return;
    view->setFocus();
    // A click right of the last column gives column -1 from columnAt, so it is clamped to 0.
    view->setCurrentIndex(view->model()->index(row - 1, std::max(0, column)));
    Enable_ListEditMenu(list, row);
    if (!PopupSuppressed) ListEditMenu()->popup(globalPos);
}

void frmMain::Enable_ListEditMenu(int16_t list, int32_t row) {
    const ListEditEnable e = GetListEditEnable(Cur(), list, row);
    // The order must match kListEditItems; every item is disabled while busy.
    const bool states[] = {e.copy, e.cut, e.paste, e.insert, e.del, e.up, e.down};
    for (size_t i = 0; i < std::size(kListEditItems); ++i)
        menus_.Item(QString::fromLatin1(kListEditItems[i]))->setEnabled(states[i] && !busy_);
}

void frmMain::ListEditCommand(const QString& item) {
    if (busy_) return;
    // The command works on the list being edited and its current row, not on the grid that raised
    // the menu.
    const int16_t list = Editing().EditKind;
    const int32_t row = CurrentRow(list);
    if (row < 1) return;
    const auto apply = [this, list](const ListChange& change) {
        if (change.RowsChanged()) RedrawRows(list, change.firstRow, change.lastRow);
        Redraw(change.others);
    };
    if (item == QLatin1String("MnuLECopy")) {
        List_Copy(Cur(), list, row, Editing().ContactPage);
    } else if (item == QLatin1String("MnuLECut")) {
        apply(List_Cut(Cur(), list, row, Editing().ContactPage));
    } else if (item == QLatin1String("MnuLEPaste")) {
        apply(List_Paste(Cur(), list, row, Editing().ContactPage));
    } else if (item == QLatin1String("MnuLEDelete")) {
        apply(List_Delete(Cur(), list, row, Editing().ContactPage));
    } else if (item == QLatin1String("MnuLEInsert")) {
        // Insertion stops before the last row: row 4000 of the channels, row 10000 of the
        // contacts; the other lists never insert.
        if ((list == ListChannels && row < 4000) || (list == ListContacts && row < 10000))
            apply(List_Insert(Cur(), list, row, reporter_));
    } else if (item == QLatin1String("MnuLEup")) {
        apply(List_Move(Cur(), list, row, -1));
    } else if (item == QLatin1String("MnuLEdown")) {
        apply(List_Move(Cur(), list, row, +1));
    }
}

void frmMain::MnuLECopy_Click() { ListEditCommand(QStringLiteral("MnuLECopy")); }
void frmMain::MnuLECut_Click() { ListEditCommand(QStringLiteral("MnuLECut")); }
void frmMain::MnuLEPaste_Click() { ListEditCommand(QStringLiteral("MnuLEPaste")); }
void frmMain::MnuLEDelete_Click() { ListEditCommand(QStringLiteral("MnuLEDelete")); }
void frmMain::MnuLEInsert_Click() { ListEditCommand(QStringLiteral("MnuLEInsert")); }
void frmMain::MnuLEup_Click() { ListEditCommand(QStringLiteral("MnuLEup")); }
void frmMain::MnuLEdown_Click() { ListEditCommand(QStringLiteral("MnuLEdown")); }

// ---- Record moves ----------------------------------------------------------------------------------

void frmMain::Move_RecordUp() {
    if (busy_) return;
    // The :: prefix calls the free function of the same name, not this member.
    ShowRecordMove(::Move_RecordUp(Cur(), Editing().EditKind, CurrentRow(Editing().EditKind)));
}

void frmMain::Move_RecordDown() {
    if (busy_) return;
    const int16_t kind = Editing().EditKind;
    ShowRecordMove(::Move_RecordDown(Cur(), kind, CurrentRow(kind), GridRowCount(kind)));
}

// Redraws the two exchanged rows and what refers to them, and keeps the moved row in view.
void frmMain::ShowRecordMove(const RecordMove& m) {
    // Rows are 1-based here, and the view's rows are one lower.
    if (!m.moved) return;
    const int16_t list = Editing().EditKind;
    ShowRow(list, m.firstRow);
    ShowRow(list, m.secondRow);
    Redraw(m.change.others);
    SetCurrentRow(list, m.currentRow);
    if (m.selectWholeRow) Grid(list)->selectRow(m.currentRow - 1);
    const QTableView* view = Grid(list);
    const int y = view->rowViewportPosition(m.currentRow - 1);
    // Recentres only when the row is out of sight in part or in full. For example, with rows 20 px
    // high in a 200 px viewport, a row at y = 190 ends at 210 > 200, so it is recentred.
    if (y < 0 || y + view->rowHeight(m.currentRow - 1) > view->viewport()->height()) Show_CurrentRow();
}

void frmMain::Show_CurrentRow() {
    QTableView* view = Grid(Editing().EditKind);
    if (!view) return;
    const int32_t top =
        CenteredTopRow(CurrentRow(Editing().EditKind), visibleRowCount_, GridRowCount(Editing().EditKind));
    // The grid scrolls per item, so the scroll bar value is a 0-based row and the 1-based top row
    // is lowered by one.
    view->verticalScrollBar()->setValue(top - 1);
}

QMenu* frmMain::ListEditMenu() const { return menus_.menus.value(QStringLiteral("MnuListEdit")); }
