#pragma once
// The one place where a record becomes a grid row: the texts of every column of every list kind.
//
// Rows are rendered as data so that a grid's table model renders only the rows on screen:
// GetGridRowTexts gives the texts of one record, GetGridRowColours the text colours (channels only).
// ShowGridRow writes one row into a GridCells, as the editors do after storing a record.
//
// A stored reference that points outside its table (a damaged file, a radio) shows as an empty
// cell; nothing reads outside a table. Privacy keys show "xxxxxxxx" unless the key's isshowdata
// is 1.
#include "model/grid_cells.h"

#include <QStringList>

#include <cstdint>
#include <vector>

struct Codeplug;

// The main window's zone list as it was at its last activation: the 250 zone names, five empty
// entries and "Off" (entry 255), so that a zone bar's zone 255 reads "Off". The zone-bar rows read
// it; empty until the first refresh.
extern QStringList ComboZone;
// Rebuilds ComboZone from the zones of the set; the main window calls it each time it is activated.
void RefreshComboZone(const Codeplug& set);

// Texts of record `recordIndex` of list `kind` (for kind 17 the index into RX_Contacts), one entry
// per grid column (GridColumnCount(kind) entries): entry 0 (label) and the last (filler) are empty,
// entry c is the text of column c. A record that fails its list's in-use test, an index outside the
// table, kind 14 and unknown kinds give all-empty texts.
QStringList GetGridRowTexts(const Codeplug& set, int16_t kind, int32_t recordIndex);

// Text colours of the same record, one entry per grid column. Only a used channel (kind 0) sets
// colours (columns 5, 6, 7, 9, 10 and 11 grey or black by its Type); every other entry is Default.
std::vector<CellColour> GetGridRowColours(const Codeplug& set, int16_t kind, int32_t recordIndex);

// Writes grid row `row` of list `kind`: nothing for the header row 0, a negative row or one not
// below grid.Rows(); else columns 1 to the last emptied, then the texts (and, for a used channel,
// the colours) of the row's record. Kind 17 takes the record of row `row` on the page given.
void ShowGridRow(const Codeplug& set, int16_t kind, int32_t row, GridCells& grid, int16_t page = 0);
