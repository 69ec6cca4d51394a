#pragma once
// The versioned data file of the older sibling model TZ5130: its family descriptor and its payload
// and Standard sections as tables for the sibling engine (import/siblings/sibling_engine.h).
//
// Container: "V" and four digits, the payload length N (32-bit), N payload bytes, the version again.
// Versions V1231 to V1244 are read. The payload has no tags; in order:
//
//    1 head               Model T8, Band W, Version T4         20 contacts    compressed block, or
//    2 contact storage    B, from 1242 (older: 1 = compressed)                 H2 count + plain entries
//    3 5-Tone settings    UncodeTones2 Z6 up to 1234, Z7 after  21 contact database, compressed block
//    4-6 5-Tone lists     code list, start/end codes, codes     22 friend marks (from 1234)
//    7-9 DTMF             code list, four single codes, settings 23-28 messages, FM, group lists,
//   10-11 2-Tone          settings, codes                             codes, repeater offsets, 2-Tone
//   12 option settings    AutoRepeaterB from 1239, BookOwnId 1240     decodes
//   13 alert, 14 one-key  quick calls, state texts, one-key list 29 tone tips, 30 GPS text
//   15 channels           H2 count, W index; tails from 1235, 31 repeater ranges (from 1238; older:
//                         1237, 1241, 1244                          the band plan's receive limits)
//   16 radio IDs, 17 zones, 18 scan lists, 19 call book          32 late options (1232 to 1236)
//                                                                33 APRS, 34 start channels (1241)
//                                                                35 last-heard setting (1243)
//
// A counted list is a count byte (H2 for channels and plain contacts), the reset of its whole table,
// then entries led by their index (1-based for the 5-Tone and 2-Tone code lists). A compressed block
// is a 3-byte length L, records, and one end byte that L counts.
#include "import/siblings/sibling_engine.h"

#include <span>

namespace Tz5130 {

const Sibling::FamilyDescriptor& Family();
std::span<const Sibling::TableShape> RecordTables();
std::span<const Sibling::TableReset> Resets();
std::span<const Sibling::PayloadStep> PayloadSteps();
std::span<const Sibling::NodeStep> StandardSteps();

constexpr int ChannelEntries = 4002;
constexpr int ContactEntries = 10000;
constexpr int32_t ContactDatabaseEntries = 200000;

}   // namespace Tz5130
