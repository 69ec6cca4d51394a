#pragma once
// The versioned data file of the sibling model TZ1750, the base of the TZ1750 line
// (tz1750_line.h): its family descriptor and tables for the sibling engine.
//
// Container: "V" and four digits, the payload length N (32-bit), N payload bytes, the version again.
// Versions V1231 to V1293 are read; a refusal names V1292. The head's model text is "TZ1750" with
// model version V100 to V102. The contact database holds 500000 compressed records.
#include "import/siblings/sibling_engine.h"

#include <cstdint>
#include <span>

namespace Tz1750 {

const Sibling::FamilyDescriptor& Family();
std::span<const Sibling::TableShape> RecordTables();
std::span<const Sibling::TableReset> Resets();
std::span<const Sibling::PayloadStep> PayloadSteps();

constexpr int FirstVersion = 1231;
constexpr int LastVersion = 1293;
constexpr int RefusalNames = 1292;
constexpr int32_t ContactDatabaseEntries = 500000;
constexpr int ChannelEntries = 4002;
constexpr int ContactEntries = 10000;
constexpr int ScanMembers = 50;

}   // namespace Tz1750
