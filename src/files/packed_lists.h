#pragma once
// The packed list layout of the whole-record files (the older own-model files and the export in the
// older sibling's format).
//
// A packed list holds only its records in use, one after the other from index 0 in ascending
// number, each still carrying its number in ID; a table of 100 counts in front of the lists says
// how many records each list holds. Indexes 0 to 17 of the table name the lists below, the others
// stay 0:
//
//   0 channels            6 contact database      13 prefab messages
//   1 radio IDs           7-9 LegacyList6..8      14 FM channels
//   2 zones               10-12 SMSTable9..11     15 LegacyList14 (with LegacyArrayList beside it)
//   3 scan lists          16 RX group lists       17 2-Tone decode entries (counted, never packed)
//   4 call book
//   5 digital contacts
//
// The contact database is counted only up to index 199999: the older sibling cannot hold more.
// Expansion moves every packed record to index ID - 1, from the last packed record down, so a record
// is never overwritten before it moved; that only works when the numbers ascend, so a list whose
// numbers do not ascend, or point outside the table, is a damaged file.
#include <array>
#include <cstdint>

struct Codeplug;

constexpr int FileListCountSlots = 100;
using FileListCounts = std::array<int32_t, FileListCountSlots>;

namespace PackedList {
enum : int {
    Channels = 0,
    Persons,
    Zones,
    Scans,
    CBs,
    Contacts,
    RxContacts,
    Legacy6,
    Legacy7,
    Legacy8,
    Sms9,
    Sms10,
    Sms11,
    PreSMSs,
    FMDadas,
    Legacy14,
    GCalls,
    Tone2Decodes,
    ExpandedLists = Tone2Decodes,   // lists 0 .. ExpandedLists - 1 are packed and expanded
};
constexpr int32_t RxContactsCounted = 200000;
}   // namespace PackedList

// The records in use (Valid > 0) of lists 0 to 17; every other count 0.
FileListCounts File_Optimization_Count(const Codeplug& set);

// The packed lists 0 to 16 of the set, holding counts[k] records each from index 0, back to their
// own entries: record number n at index n - 1, every other entry not in use, and every entry's ID
// its index + 1. Packed entries not in use (what a compressed block that ended early left) are not
// moved. A count outside its table, or numbers that do not ascend within 1 .. the table
// size, throw TzError (BadData); the set is then partly expanded.
void File_Optimization_Expand(Codeplug& set, const FileListCounts& counts);
