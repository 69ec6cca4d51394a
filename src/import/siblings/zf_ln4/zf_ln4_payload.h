#pragma once
// The versioned data file of the partner model ZF-LN4: its family descriptor and its payload
// sections as tables for the sibling engine (import/siblings/sibling_engine.h).
//
// Container as the TZ5130 file's; versions V1231 to V1243 are read. The payload has no tags; in
// order: head, 5-Tone, DTMF, 2-Tone, options (Bluetooth bytes from 1232, MeasurePeriod from 1235,
// five more from 1236, two flag bytes from 1237), alert, one-key, channels (H2 count, W index;
// tails from 1237 and 1241), radio IDs, zones, scan lists, call book, the contact block, the
// contact database block, friend marks (from 1236), messages, FM, group lists, codes, repeater
// offsets (tone settings from 1239), 2-Tone decodes, tone tips, GPS text, APRS, APRS power and
// roaming channels (from 1233), then the tail: repeater ranges (from 1237; older: the band plan's
// receive limits), late option bytes (1238 to 1243) and an extension block (from 1241).
//
// The two flag bytes are kept whole here; their bits become nodes in the writer.
#include "import/siblings/sibling_engine.h"

#include <span>

namespace ZfLn4 {

const Sibling::FamilyDescriptor& Family();
std::span<const Sibling::TableShape> RecordTables();
std::span<const Sibling::TableReset> Resets();
std::span<const Sibling::PayloadStep> PayloadSteps();

constexpr int ChannelEntries = 4002;
constexpr int ContactEntries = 10000;
constexpr int32_t ContactDatabaseEntries = 160000;

}   // namespace ZfLn4
