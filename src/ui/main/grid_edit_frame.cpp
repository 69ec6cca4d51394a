/*
 * Positions an edit frame over the grid's current cell and sizes the frame's direct children to
 * that cell.
 */
#include "ui/main/grid_edit_frame.h"

#include "ui/main/frmMain.h"

#include <QPushButton>
#include <QTableView>

void Place_GridEditFrame(QWidget* frame, QTableView* grid) {
    // Without a current cell nothing happens, and the frame stays where it was.
    if (!frame || !grid || !grid->currentIndex().isValid()) return;
    const QRect cell = grid->visualRect(grid->currentIndex());
    // The cell in the coordinates of the frame's container.
    QWidget* container = frame->parentWidget();
    // The cell rectangle is in viewport coordinates, so it passes through global coordinates into
    // the frame's parent; a frame without a parent gets the global point.
    const QPoint global = grid->viewport()->mapToGlobal(cell.topLeft());
    const QPoint inContainer = container ? container->mapFromGlobal(global) : global;
    frame->setGeometry(QRect(inContainer, cell.size()));
    const int buttonHeight = TwipsToPx(400);
    for (QWidget* child : frame->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (qobject_cast<QPushButton*>(child)) {
            // A button child gives the frame a fixed height of 400 twips whatever the cell height;
            // any other child is sized to the full cell.
            frame->resize(cell.width(), buttonHeight);
            child->setGeometry(0, 0, cell.width(), buttonHeight);
        } else {
            child->setGeometry(0, 0, cell.width(), cell.height());
        }
    }
}
