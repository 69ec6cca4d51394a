/*
 * Computes the toolbar's up and down moves for the channel, zone and roaming-channel lists. Each
 * move exchanges a record with its neighbour through Swap_Records, then reports the two rows to
 * redraw and where the cursor goes.
 */
#include "ui/main/record_moves.h"

#include "model/edit_state.h"

namespace {

bool Movable(int16_t list) { return list == ListChannels || list == ListZones || list == ListRoamingChannels; }

RecordMove Exchange(Codeplug& set, int16_t list, int32_t upperRow, int32_t currentRow) {
    RecordMove m;
    m.change = Swap_Records(set, upperRow - 1, upperRow, list);
    if (!m.change.result) return m;   // refused (channel 4000 and VFO A never change places)
    m.moved = true;
    m.firstRow = upperRow;
    m.secondRow = upperRow + 1;
    m.selectWholeRow = list == ListChannels;
    m.currentRow = currentRow;
    return m;
}

}   // namespace

RecordMove Move_RecordUp(Codeplug& set, int16_t list, int32_t row) {
    if (row < 2 || !Movable(list)) return {};
    // Moving up from row r exchanges records r-2 and r-1, shown in rows r-1 and r. The channel
    // cursor stays at r, while the other lists follow the record to r-1; row 1 cannot move up.
    return Exchange(set, list, row - 1, list == ListChannels ? row : row - 1);
}

RecordMove Move_RecordDown(Codeplug& set, int16_t list, int32_t row, int32_t rowCount) {
    if (row < 1 || !Movable(list)) return {};
    // Channels stop at row 4000; other lists stop at the next-to-last row, because rowCount counts
    // the header. With rowCount 11, rows 1 to 10 exist and row 10 cannot move down.
    if (list == ListChannels ? row >= 4000 : row >= rowCount - 1) return {};
    return Exchange(set, list, row, list == ListChannels ? row : row + 1);
}

int32_t CenteredTopRow(int32_t currentRow, int32_t visibleRows, int32_t rowCount) {
    // Example: current row 50 with 20 visible rows and 100 rows gives target 60 and top 41, so row
    // 50 sits mid-page. Current row 95 caps the target at 99, giving top 80, the last page.
    int32_t target = currentRow + visibleRows / 2;
    if (target >= rowCount) target = rowCount - 1;
    const int32_t top = target - visibleRows + 1;
    return top < 1 ? 1 : top;
}
