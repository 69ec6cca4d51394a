#pragma once
// List kinds and the edit state shared by the main window and the record editors.
//
// Every list the main window shows has a kind, 0 to 20; the grid, the editor opened from it and the
// row renderer use the same number. Grid row r (r >= 1, row 0 is the header) shows record index
// r - 1 of the list's table; the contact database (kind 17) is shown in pages of 20000 records, so
// its row r shows record ContactPage * 20000 + r - 1. Kind 14 has no list.
#include "model/settings_records.h"

struct Codeplug;

#include <array>
#include <cstdint>

constexpr int16_t ListKindCount = 21;
constexpr int32_t ContactPageSize = 20000;

enum ListKind : int16_t {
    ListChannels = 0,
    ListRadioIds = 1,
    ListZones = 2,
    ListScanLists = 3,
    ListCallBook = 4,
    ListContacts = 5,
    ListRoamingZones = 6,
    ListGpsZoneBars = 7,
    ListArc4Keys = 8,
    ListMessages9 = 9,
    ListMessages10 = 10,
    ListMessages11 = 11,
    ListPrefabMessages = 12,
    ListFmChannels = 13,
    ListUnused14 = 14,
    ListRxGroups = 15,
    ListAesKeys = 16,
    ListContactDatabase = 17,
    ListAutoRepOffsets = 18,
    ListRoamingChannels = 19,
    ListEncryptionCodes = 20,
};

// The clipboard record a list copies to and pastes from (clipboard.h). Lists with one slot share
// the record: a copy into it drops what the others held.
enum class ClipSlot : int8_t { None, Channel, Zone, ScanList, Contact, RoamZone, Fm, RxGroup, RoamChannel, Message };

// What the list-edit menu offers on a row of the list. Cut and delete are offered on every row
// (Always), on rows in use (InUse), only delete on rows in use (DeleteInUse), or never.
enum class RemoveOffer : int8_t { Never, DeleteInUse, InUse, Always };
struct ListEditOffer {
    bool copy = false;
    bool paste = false;   // while the list's clipboard slot holds a record
    RemoveOffer remove = RemoveOffer::Never;
    bool insert = false;
    bool move = false;   // up and down
};

// One list kind: its working table, the data rows of its grid, whether a record shows only when
// its Valid is above 0, the column count of its grid (the label column, the data columns and the
// filler column that ends every grid), and what the list operations and the list-edit menu need.
// The typed table itself is reached through list_tables.h.
struct ListKindInfo {
    const char* table;   // name of the working table; "" for kind 14
    int32_t rows;        // data rows of the grid (records; one page for kind 17)
    bool validTest;      // false: every record shows, used or not
    int16_t columns;     // grid columns including the label and filler columns
    // Whether the record at a (0-based) index counts as in use; false outside the table.
    bool (*inUse)(const Codeplug& set, int32_t index);
    ClipSlot clip;   // None: the list has no clipboard record
    // Other grids that show names of the list's records: a change of a record redraws them too
    // (-1: none).
    std::array<int16_t, 2> dependents;
    int32_t vfoRow;   // first grid row holding a VFO record (never cut, moved across); 0: none
    ListEditOffer offer;
};
// The table of list kinds; an index outside 0..20 gives the entry of kind 14 (no list).
const ListKindInfo& GetListKindInfo(int16_t kind);
// Grid rows including the header row (data rows + 1); 1 for kind 14 and unknown kinds.
int32_t GridRowCount(int16_t kind);
// Grid columns including the label and filler columns; 2 for kind 14 and unknown kinds.
int16_t GridColumnCount(int16_t kind);
// Record index that grid row `row` of list `kind` shows (row - 1; kind 17 adds page * 20000).
int32_t RecordIndexOfRow(int16_t kind, int32_t row, int16_t page);

struct EditState {
    // The list kind the main window shows, and so the kind an editor opened from it edits.
    int16_t EditKind = 0;
    // The page (from 0) of the contact database shown by the grid of kind 17.
    int16_t ContactPage = 0;

    // The optional-settings editor's copies of Option, Optional_Ex and Opt_ToneTip (opt_edit.h). The
    // editor fills them from the working records each time it opens and writes them back on OK; they
    // keep the last editor's content in between and hold zeros before the first opening. Nothing
    // but the editor reads them: an editor that was cancelled must not change what other windows show.
    Option OptionEditCopy{};
    Optional_Ex OptionalExEditCopy{};
    Opt_ToneTip ToneTipEditCopy{};
};

// The program's one edit state. Built on first use, so start-up code in other files may read it
// before main.
EditState& Editing();

// Bit 2 (value 4) of Ext_Opt1 of the working Option: 0 metres, 1 feet.
int16_t DisUnitSet();

// EditKind and ContactPage to 0. Called once at start-up.
void InitEditFlags();
