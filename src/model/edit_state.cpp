#include "model/edit_state.h"

#include "model/list_tables.h"
#include "model/table_sets.h"

EditState& Editing() {
    static EditState editing;
    return editing;
}

namespace {

template <int16_t Kind>
bool InUse(const Codeplug& set, int32_t index) {
    const auto& table = set.*std::get<Kind>(kListTables);
    return index >= 0 && index < TableSize(table) && RecordInUse(table[static_cast<size_t>(index)]);
}

bool NeverInUse(const Codeplug&, int32_t) { return false; }

using C = ClipSlot;
using R = RemoveOffer;
constexpr std::array<int16_t, 2> kNoDependents{-1, -1};

// Data rows follow the tables; columns are those of the grid layouts (label + data + filler).
// Encryption codes offer copy and paste in the menu but have no clipboard record, so neither
// does anything there.
constexpr std::array<ListKindInfo, ListKindCount> kListKinds = {{
    // 0: channels 1..4000, VFO A, VFO B; zones and scan lists name channels
    {"ChannelDadas",
     4002,
     true,
     13,
     InUse<0>,
     C::Channel,
     {ListZones, ListScanLists},
     4001,
     {true, true, R::InUse, true, true}},
    // 1: channels name their radio ID
    {"Persons", 250, true, 5, InUse<1>, C::None, {ListChannels, -1}, 0, {false, false, R::DeleteInUse}},
    {"Zones", 250, true, 8, InUse<2>, C::Zone, kNoDependents, 0, {true, true, R::InUse}},
    {"Scans", 250, true, 11, InUse<3>, C::ScanList, kNoDependents, 0, {true, true, R::InUse}},
    {"CBs", 128, true, 4, InUse<4>, C::None, kNoDependents, 0, {false, false, R::DeleteInUse}},
    // 5: channels and RX group lists name contacts
    {"Contacts",
     10000,
     true,
     11,
     InUse<5>,
     C::Contact,
     {ListChannels, ListRxGroups},
     0,
     {true, true, R::InUse, true, true}},
    {"RomaZones", 64, true, 4, InUse<6>, C::RoamZone, kNoDependents, 0, {false, false, R::DeleteInUse}},
    // 7, 8: a cut or delete would only clear an entry of a legacy table that nothing shows
    {"ZONE_BARS", 32, false, 13, InUse<7>, C::None, kNoDependents, 0, {}},
    {"Arc4Keys", 255, false, 4, InUse<8>, C::None, kNoDependents, 0, {}},
    {"SMSTable9", 100, true, 6, InUse<9>, C::Message, kNoDependents, 0, {}},
    {"SMSTable10", 100, true, 6, InUse<10>, C::Message, kNoDependents, 0, {}},
    {"SMSTable11", 100, true, 6, InUse<11>, C::Message, kNoDependents, 0, {}},
    {"PreSMSs", 100, true, 6, InUse<12>, C::Message, kNoDependents, 0, {true, true, R::InUse}},
    // 13: channels 1..100, the FM VFO
    {"FMDadas", 101, true, 4, InUse<13>, C::Fm, kNoDependents, 101, {true, true, R::InUse}},
    {"", 0, false, 2, NeverInUse, C::None, kNoDependents, 0, {}},   // 14: no list
    {"GCall_List", 250, true, 5, InUse<15>, C::RxGroup, kNoDependents, 0, {true, true, R::InUse}},
    {"AesKeys", 255, false, 4, InUse<16>, C::None, kNoDependents, 0, {}},
    // 17: one page of the contact database
    {"RX_Contacts", ContactPageSize, true, 11, InUse<17>, C::None, kNoDependents, 0, {false, false, R::DeleteInUse}},
    {"AutoRepFreqs", 250, false, 3, InUse<18>, C::None, kNoDependents, 0, {}},
    {"Wander_CHs", 250, true, 7, InUse<19>, C::RoamChannel, kNoDependents, 0, {true, true, R::Always}},
    {"EMG_Codes", 32, false, 4, InUse<20>, C::None, kNoDependents, 0, {true, true, R::Always}},
}};

}   // namespace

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

int16_t DisUnitSet() { return (Cur().SettingsData.Option.Ext_Opt1 & 4) != 0 ? 1 : 0; }

void InitEditFlags() {
    Editing().EditKind = 0;
    Editing().ContactPage = 0;
}
