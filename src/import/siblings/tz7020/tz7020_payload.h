#pragma once
// The versioned data file of the sibling model TZ7020, a later branch of the TZ1750 line
// (import/siblings/tz1750/tz1750_line.h): the TZ1750 records and sections under TZ7020's own version
// gates, then a run of tail tables that are read with their limits and dropped.
//
// Container: "V" and four digits, the payload length N (32-bit), N payload bytes, the version again.
// Versions V1231 to V1323 are read; the head's model text is "TZ7020" with model version V100 to
// V102; the band texts are the TL720 ones. From V1323 the file gives its contact database's size C
// (0: two records): a record numbered past C is a fault, but C never sizes our table, which holds
// 500000 records and passes over a record numbered past them.
#include "import/siblings/sibling_engine.h"

#include <cstdint>
#include <span>

namespace Tz7020 {

const Sibling::FamilyDescriptor& Family();
std::span<const Sibling::TableShape> RecordTables();
std::span<const Sibling::TableReset> Resets();
std::span<const Sibling::PayloadStep> PayloadSteps();

constexpr int FirstVersion = 1231;
constexpr int LastVersion = 1323;
constexpr int32_t ContactDatabaseEntries = 500000;
constexpr int ScanMembers = 100;

}   // namespace Tz7020
