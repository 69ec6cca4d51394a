// The list-kind table against the tables it names, and its in-use test on every list.
#include "list_fixture.h"
#include "model/edit_state.h"
#include "model/list_ops.h"
#include "model/list_tables.h"

#include <functional>

namespace {

using ListKinds = ListFixture;

// Each kind reaches the Codeplug member its table name names, and its grid fits that table.
TEST_F(ListKinds, EveryKindReachesTheTableItNames) {
    // For every kind, finds the Codeplug member whose name equals the kind's table name and checks
    // that VisitListTable hands over that same object.
    for (int16_t kind = 0; kind < ListKindCount; ++kind) {
        const ListKindInfo& info = GetListKindInfo(kind);
        const void* named = nullptr;
        int32_t namedSize = 0;
        // Fields passes each member with its name. The requires clause limits the name compare and
        // size read to members that index like arrays, so other member types still compile.
        Codeplug::Fields(cp(), [&](const char* name, auto& field) {
            if constexpr (requires {
                              field.size();
                              field[0];
                          }) {
                if (QLatin1String(name) == QLatin1String(info.table)) {
                    named = &field;
                    namedSize = static_cast<int32_t>(field.size());
                }
            }
        });
        const void* visited = nullptr;
        // The visitor gets the table and a callable that yields the kind; the call returns whether
        // the kind has a table.
        const bool has = VisitListTable(cp(), kind, [&](auto& table, auto k) {
            visited = &table;
            EXPECT_EQ(k(), kind);
        });
        // ListUnused14 is the one kind with no table.
        EXPECT_EQ(has, kind != ListUnused14) << kind;
        EXPECT_EQ(visited, named) << "kind " << kind << " table " << info.table;
        // A grid never shows more rows than its table holds.
        EXPECT_LE(info.rows, namedSize) << kind;
    }
    EXPECT_FALSE(VisitListTable(cp(), -1, [](auto&, auto) {}));
    EXPECT_FALSE(VisitListTable(cp(), ListKindCount, [](auto&, auto) {}));
}

// Record index 3 (row 4) is put in use; row 4 then counts as in use and row 5 does not.
TEST_F(ListKinds, RowInUseFollowsTheTestOfEachList) {
    struct Case {
        int16_t list;
        std::function<void(Codeplug&)> use;
    };
    // The in-use test differs by list: Valid for most, but a key_id, LongtiMinMark, Code_E or an
    // offset value for the others.
    const Case cases[] = {
        {ListChannels, [](Codeplug& c) { c.ChannelDadas[3].Valid = 1; }},
        {ListRadioIds, [](Codeplug& c) { c.Persons[3].Valid = 1; }},
        {ListZones, [](Codeplug& c) { c.Zones[3].Valid = 1; }},
        {ListScanLists, [](Codeplug& c) { c.Scans[3].Valid = 1; }},
        {ListCallBook, [](Codeplug& c) { c.CBs[3].Valid = 1; }},
        {ListContacts, [](Codeplug& c) { c.Contacts[3].Valid = 1; }},
        {ListRoamingZones, [](Codeplug& c) { c.RomaZones[3].Valid = 1; }},
        {ListGpsZoneBars, [](Codeplug& c) { c.ZONE_BARS[3].LongtiMinMark = 7; }},
        {ListArc4Keys, [](Codeplug& c) { c.Arc4Keys[3].key_id = 1; }},
        {ListMessages9, [](Codeplug& c) { c.SMSTable9[3].Valid = 1; }},
        {ListMessages10, [](Codeplug& c) { c.SMSTable10[3].Valid = 1; }},
        {ListMessages11, [](Codeplug& c) { c.SMSTable11[3].Valid = 1; }},
        {ListPrefabMessages, [](Codeplug& c) { c.PreSMSs[3].Valid = 1; }},
        {ListFmChannels, [](Codeplug& c) { c.FMDadas[3].Valid = 1; }},
        {ListRxGroups, [](Codeplug& c) { c.GCall_List[3].Valid = 1; }},
        {ListAesKeys, [](Codeplug& c) { c.AesKeys[3].key_id = 2; }},
        {ListContactDatabase, [](Codeplug& c) { c.RX_Contacts[3].Valid = 1; }},
        {ListAutoRepOffsets, [](Codeplug& c) { c.AutoRepFreqs[3] = 0.6; }},
        {ListRoamingChannels, [](Codeplug& c) { c.Wander_CHs[3].Valid = 1; }},
        {ListEncryptionCodes, [](Codeplug& c) { c.EMG_Codes[3].Code_E = 1; }},
    };
    // SetUp before each case restores a new codeplug, so no case sees another case's record.
    for (const Case& c : cases) {
        SetUp();
        // Rows are 1-based: row 4 is record index 3.
        ASSERT_FALSE(List_RowInUse(cp(), c.list, 4)) << c.list;   // as a new codeplug has it
        c.use(cp());
        EXPECT_TRUE(List_RowInUse(cp(), c.list, 4)) << c.list;
        EXPECT_FALSE(List_RowInUse(cp(), c.list, 5)) << c.list;
        // Row 0 never counts as in use.
        EXPECT_FALSE(List_RowInUse(cp(), c.list, 0)) << c.list;
        EXPECT_FALSE(List_RowInUse(cp(), c.list, GridRowCount(c.list))) << c.list;   // past the last row
    }
    EXPECT_FALSE(List_RowInUse(cp(), ListUnused14, 1));
}

}   // namespace
