#pragma once
// The versioned data file of the sibling model TW27, a family of the TZ1750 line
// (import/siblings/tz1750/tz1750_line.h): the line's records and sections under TW27's own version
// gates, the fields and tables TW27 adds, and the line's writer with TW27's band texts.
//
// Container: "V" and four digits, the payload length N (32-bit), N payload bytes, the version again.
// Versions V1231 to V1306 are read; the head's model text is "TW27M" with model version V100 to
// V102. The contact database holds 300000 compressed records.
#include "import/siblings/sibling_engine.h"

#include <cstdint>
#include <span>

namespace Tw27 {

const Sibling::FamilyDescriptor& Family();
std::span<const Sibling::TableShape> RecordTables();
std::span<const Sibling::TableReset> Resets();
std::span<const Sibling::PayloadStep> PayloadSteps();
std::span<const Sibling::NodeStep> StandardSteps();   // the line's, scan lists of 50

constexpr int FirstVersion = 1231;
constexpr int LastVersion = 1306;
constexpr int32_t ContactDatabaseEntries = 300000;
constexpr int ChannelEntries = 4002;
constexpr int ContactEntries = 10000;
constexpr int ScanMembers = 50;

}   // namespace Tw27
