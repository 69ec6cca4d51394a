#pragma once
// The record moves of the toolbar's up and down buttons, without the window: which records change
// places (Swap_Records of the list operations), which rows are redrawn and where the cursor goes.
// Only the channels (0), the zones (2) and the roaming channels (19) move this way.
#include "model/list_ops.h"

#include <cstdint>

struct Codeplug;

struct RecordMove {
    bool moved = false;
    int32_t firstRow = 0;   // the two rows to redraw
    int32_t secondRow = 0;
    int32_t currentRow = 0;        // the grid's current row afterwards
    bool selectWholeRow = false;   // channels: the cursor stays and the whole row is selected
    ListChange change;             // what the exchange reported (other grids to redraw)
};

// `row` is the current row of the list's grid, `rowCount` the grid's rows including the header.
RecordMove Move_RecordUp(Codeplug& set, int16_t list, int32_t row);
RecordMove Move_RecordDown(Codeplug& set, int16_t list, int32_t row, int32_t rowCount);

// The top row that brings the current row to about the middle of `visibleRows` rows, or shows the
// last page; never above row 1.
int32_t CenteredTopRow(int32_t currentRow, int32_t visibleRows, int32_t rowCount);
