#pragma once
// List operations of the main window's grids: copy, cut, paste, insert, delete and move on the
// records of one list, with the reference upkeep of every other list (ref_upkeep.h).
//
// Every operation takes the grid list number (0..20) and 1-based grid rows: the row is the record
// number, the record index is row - 1. List 17 counts rows within the page of 20000 that its grid
// shows: the caller passes that page, other lists ignore it.
// A row outside the list's grid, or a list without the operation, changes nothing. The answer says
// which rows of the operated list changed and which other grids are to be redrawn whole; the grid
// redraws only those.
//
// Lists and what they take:
//   0 channels            copy cut paste insert delete move   (rows 4001/4002 are VFO A/B)
//   1 radio IDs, 4 call book, 6 roaming zones, 17 contact database    cut (as delete) delete
//   2 zones, 3 scan lists, 12 prefab messages, 13 FM channels (row 101 the FM VFO),
//   15 RX group lists, 19 roaming channels                 copy cut paste delete
//   5 digital contacts    copy cut paste insert delete move
//   7 GPS zone bars, 8 ARC4 keys                           cut (as delete) delete
//   Swap_Records (the toolbar's moves) serves lists 0, 2 and 19.
//
// Guards: the last group-call contact in use is never cut, deleted, pasted over or pushed out; a
// VFO record is never cut, deleted or moved across to the channels; a channel insert never pushes
// channel 4000 out while it is in use (a message says why).
#include "model/edit_state.h"   // the list numbers (ListKind)
#include "model/ref_upkeep.h"

#include <cstdint>

struct Codeplug;
class Reporter;

// What an operation did.
struct ListChange {
    bool result = false;    // the operation's answer, described at each operation
    int32_t firstRow = 0;   // rows firstRow..lastRow of the operated list changed (none while
    int32_t lastRow = -1;   // lastRow < firstRow); the grid redraws them
    GridRefresh others;     // grids to redraw whole, in this order

    bool RowsChanged() const { return lastRow >= firstRow; }
    void AddRows(int32_t first, int32_t last);
    void Merge(const ListChange& other);
};

// The record goes into the clipboard of its list (lists 0, 2, 3, 5, 6, 12, 13, 15, 19; any row,
// records not in use and VFO records included). result: true when a record was copied.
ListChange List_Copy(Codeplug& set, int16_t list, int32_t row, int16_t page = 0);

// Copy, then the record is taken out of use with the upkeep of its list. result: false for a VFO
// row (channel rows 4001-4002, FM row 101), which is copied but stays; true otherwise, also when
// nothing changed (the last group-call contact is copied and stays in use).
ListChange List_Cut(Codeplug& set, int16_t list, int32_t row, int16_t page = 0);

// The clipboard record of the list overwrites the record at the row, in use or not, takes the
// row's ID and a free name, and the upkeep of the list follows. Pasted member lists keep only
// members that are still in use. A pasted contact's radio ID (Code) is the row, or the next ID of its
// call type that no other contact in use holds. result: true when a record was written.
ListChange List_Paste(Codeplug& set, int16_t list, int32_t row, int16_t page = 0);

// Lists 0 (rows 1..3999) and 5 (rows 1..9999): the records from the row down move one row down, every
// reference follows them, and the row gets a record not in use, filled by a paste when the
// clipboard holds one. The last record is pushed out: contact 10000 counts as deleted; channel 4000
// must not be in use (else a message and nothing changes). result: true when inserted.
ListChange List_Insert(Codeplug& set, int16_t list, int32_t row, Reporter& reporter);

// The record is taken out of use with the upkeep of its list.
ListChange List_Delete(Codeplug& set, int16_t list, int32_t row, int16_t page = 0);
// The same on rows firstRow..lastRow (Ctrl+A, Delete on the channel grid), with the references of
// all of them repaired in one pass. result: true when a record changed.
ListChange List_DeleteRows(Codeplug& set, int16_t list, int32_t firstRow, int32_t lastRow, int16_t page = 0);

// Lists 0 and 5: the record exchanges places with the one above (direction -1) or below (+1), and
// every reference follows both. Refused on row 1 upwards, on channel rows 4000 and up downwards,
// between channel 4000 and VFO A, and on contact row 10000 downwards. result: true when moved.
ListChange List_Move(Codeplug& set, int16_t list, int32_t row, int16_t direction);

// The toolbar's move: records a and b (0-based) of list 0 or 2 exchange their contents, each slot
// keeping its ID; of list 19 the whole records. Every reference follows. Refused across the
// channel/VFO boundary. result: true when exchanged.
ListChange Swap_Records(Codeplug& set, int32_t a, int32_t b, int16_t list);

// True when contact `index` is a group call in use and no other contact in use is one.
bool IsLastContactOfType1(const Codeplug& set, int32_t index);

// Whether the record at the row counts as in use for the list-edit menu: Valid above 0, on list 17
// at the page given; a zone bar that differs from a cleared one, an ARC4 or AES key with a key
// ID, an auto-repeater offset above 0, an encryption code that is not empty.
bool List_RowInUse(const Codeplug& set, int16_t list, int32_t row, int16_t page = 0);
