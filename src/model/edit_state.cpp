#include "model/edit_state.h"

int16_t EditKind = 0;
int16_t ContactPage = 0;
std::array<int32_t, ListKindCount> EditNo{};
Option OptionEditCopy{};

namespace {

// Data rows follow the tables; columns are those of the grid layouts (label + data + filler).
constexpr std::array<ListKindInfo, ListKindCount> kListKinds = {{
    {"ChannelDadas", 4002, true, 13},    // 0: channels 1..4000, VFO A, VFO B
    {"Persons", 250, true, 5},           // 1
    {"Zones", 250, true, 8},             // 2
    {"Scans", 250, true, 11},            // 3
    {"CBs", 128, true, 4},               // 4
    {"Contacts", 10000, true, 11},       // 5
    {"RomaZones", 64, true, 4},          // 6
    {"ZONE_BARS", 32, false, 13},        // 7
    {"Arc4Keys", 255, false, 4},         // 8
    {"SMSTable9", 100, true, 6},         // 9
    {"SMSTable10", 100, true, 6},        // 10
    {"SMSTable11", 100, true, 6},        // 11
    {"PreSMSs", 100, true, 6},           // 12
    {"FMDadas", 101, true, 4},           // 13: channels 1..100, the FM VFO
    {"", 0, false, 2},                   // 14: no list
    {"GCall_List", 250, true, 5},        // 15
    {"AesKeys", 255, false, 4},          // 16
    {"RX_Contacts", ContactPageSize, true, 11},   // 17: one page
    {"AutoRepFreqs", 250, false, 3},     // 18
    {"Wander_CHs", 250, true, 7},        // 19
    {"EMG_Codes", 32, false, 4},         // 20
}};

}  // namespace

const ListKindInfo& GetListKindInfo(int16_t kind) {
    if (kind < 0 || kind >= ListKindCount) return kListKinds[ListUnused14];
    return kListKinds[kind];
}

int32_t GridRowCount(int16_t kind) { return GetListKindInfo(kind).rows + 1; }

int16_t GridColumnCount(int16_t kind) { return GetListKindInfo(kind).columns; }

int32_t RecordIndexOfRow(int16_t kind, int32_t row, int16_t page) {
    if (kind == ListContactDatabase) return page * ContactPageSize + row - 1;
    return row - 1;
}

int16_t DisUnitSet() { return (OptionEditCopy.Ext_Opt1 & 4) != 0 ? 1 : 0; }

void InitEditFlags() {
    EditKind = 0;
    ContactPage = 0;
    EditNo.fill(0);
}
