/*
 * Checks the upkeep that runs over a codeplug's member lists. It covers RemoveRepeatMember on bare
 * arrays and Check_List_Member on zones, scan lists, RX group lists and roaming zones. It also
 * covers the MemberDrops that Check_List_Member returns, the text MemberDropsText makes of them,
 * and the empty-list tests. The CheckListMember fixture fills every member array of the
 * ClearedSmallSet set with -1 first, so each test sees only the members it puts.
 */
#include "model/list_checks.h"

#include "app/lang_text.h"
#include "model/codeplug.h"
#include "model/default_codeplug.h"
#include "model/table_sets.h"
#include "model_env.h"
#include "small_set.h"
#include "support/fake_messages.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The count must be 0 or more, since a negative one would make a range that runs backwards.
std::vector<int16_t> Members(const int16_t* first, int count) { return std::vector<int16_t>(first, first + count); }

TEST(ListChecks, RemoveRepeatMember) {
    struct Case {
        std::vector<int16_t> members;   // the first `count` cells; the rest of the array is empty
        int16_t count;
        std::vector<int16_t> expected;
    };
    // Traced: {5, 7, 5, 9} with count 4 keeps the first 5, drops the second and closes the gap,
    // giving {5, 7, 9} and count 3. In {-1, -1, 8, 8, -7, 2, 8} every negative cell is a gap and
    // both later 8s are repeats, leaving {8, 2}.
    const Case cases[] = {
        {{5, 7, 5, 9}, 4, {5, 7, 9}},
        {{3, -1, 4}, 3, {3, 4}},
        {{1, 2, 3}, 3, {1, 2, 3}},
        {{-1, -1, 8, 8, -7, 2, 8}, 7, {8, 2}},
        {{4, 4, 4, 4}, 4, {4}},
        {{-1}, 1, {}},
        {{}, 0, {}},
        {{6, 6, 1}, 2, {6}},   // only the first count members are looked at
        {{2, 3}, -4, {}},      // a negative count is none
    };
    for (const Case& c : cases) {
        // The ten cells start as -1 and only the case's members are copied in, so case {6, 6, 1}
        // still holds 1 in slot 2, past its count of 2.
        std::array<int16_t, 10> cells;
        cells.fill(-1);
        std::copy(c.members.begin(), c.members.end(), cells.begin());
        const auto before = cells;
        int16_t count = c.count;
        RemoveRepeatMember(cells, count);
        EXPECT_EQ(Members(cells.data(), count), c.expected) << "case of count " << c.count;
        // Cells freed when the count shrinks, from the new count up to the old one, must read as
        // empty; for {5, 7, 5, 9}, slot 3 turns negative.
        for (int i = count; i < std::max<int>(c.count, 0); ++i) EXPECT_LT(cells[i], 0) << "slot " << i;
        for (int i = std::max<int>(c.count, 0); i < 10; ++i) EXPECT_EQ(cells[i], before[i]) << "slot " << i;
    }

    std::array<int16_t, 4> small{1, 1, 2, 3};
    int16_t count = 300;   // more than the array holds
    // The call keeps within the four cells, so the 300 ends as count 3 with {1, 2, 3}.
    RemoveRepeatMember(small, count);
    EXPECT_EQ(Members(small.data(), count), (std::vector<int16_t>{1, 2, 3}));
}

class CheckListMember : public ::testing::Test {
protected:
    void SetUp() override {
        for (Zone& z : set_.Zones) z.CH_Index.fill(-1);
        for (ScanList& s : set_.Scans) s.ChannelList2.CH_Index.fill(-1);
        for (GCall& g : set_.GCall_List) g.G_Call.fill(-1);
        for (RomaZone& r : set_.RomaZones) r.RomaCH_Index.fill(-1);
    }
    Codeplug& set() { return set_; }

    template <class Array>
    static void Put(Array& cells, std::initializer_list<int> values) {
        int i = 0;
        for (int v : values) cells[i++] = static_cast<typename Array::value_type>(v);
    }

    Codeplug& set_ = ClearedSmallSet();
};

TEST_F(CheckListMember, ZonesAndScanLists) {
    Zone& z = set().Zones[0];
    z.Valid = 1;
    Put(z.CH_Index, {5, 7, 5, 9});
    z.CH_Count = 4;
    Zone& outside = set().Zones[1];
    outside.Valid = 1;
    // 4000 and 4001 stay as VFO records. 4002 and 32000 are past the table and count as two drops.
    // The second 12 is a repeat that goes without a report, giving {4000, 12, 4001, 3999}.
    Put(outside.CH_Index, {4000, 12, 4001, 4002, 32000, 3999, 12});   // VFO records, then past the table
    outside.CH_Count = 7;
    Zone& unused = set().Zones[2];
    // This zone's Valid stays 0, so its repeats, gap, out-of-range member and count of 999 must
    // all survive the check.
    Put(unused.CH_Index, {3, 3, -1, 4002, 2});
    unused.CH_Count = 999;
    Zone& tooMany = set().Zones[3];
    tooMany.Valid = 1;
    // A zone holds 250 members, so the count of 1000 is cut to 250 and this is not reported as a
    // drop.
    for (int i = 0; i < 250; ++i) tooMany.CH_Index[i] = static_cast<int16_t>(i);
    tooMany.CH_Count = 1000;

    ScanList& s = set().Scans[0];
    s.Valid = 1;
    for (int i = 0; i < 50; ++i) s.ChannelList2.CH_Index[i] = static_cast<int16_t>(100 + i);
    s.ChannelList2.CH_Count = 60;
    ScanList& dup = set().Scans[1];
    dup.Valid = 1;
    Put(dup.ChannelList2.CH_Index, {8, -1, 8, 4});
    dup.ChannelList2.CH_Count = 4;
    // Each member's zone entry moves with its channel when the gaps close.
    ScanList& paired = set().Scans[2];
    paired.Valid = 1;
    // The gap takes zone entry 7 with it and the repeated 3726 takes 5. 5000, past the table,
    // takes 6 and counts as one drop, leaving channels {3726, 4001, 2506} beside zones {210, 99,
    // 29}.
    Put(paired.ChannelList2.CH_Index, {3726, -1, 4001, 3726, 5000, 2506});
    Put(paired.ChannelList2.Zone_Index, {210, 7, 99, 5, 6, 29});
    paired.ChannelList2.CH_Count = 6;
    ScanList& negative = set().Scans[3];
    negative.ChannelList2.CH_Count = -3;   // not in use

    // Edits the set in place and returns one entry for each list that lost members past its table.
    const MemberDrops drops = Check_List_Member(set());

    EXPECT_EQ(Members(z.CH_Index.data(), z.CH_Count), (std::vector<int16_t>{5, 7, 9}));
    EXPECT_EQ(z.CH_Index[3], -1);
    EXPECT_EQ(Members(outside.CH_Index.data(), outside.CH_Count), (std::vector<int16_t>{4000, 12, 4001, 3999}));
    EXPECT_EQ(unused.CH_Count, 999) << "a zone not in use is left as it is";
    EXPECT_EQ(Members(unused.CH_Index.data(), 5), (std::vector<int16_t>{3, 3, -1, 4002, 2}));
    EXPECT_EQ(tooMany.CH_Count, 250);
    EXPECT_EQ(s.ChannelList2.CH_Count, 50);   // 60 is cut to 50
    EXPECT_EQ(s.ChannelList2.CH_Index[49], 149);
    EXPECT_EQ(Members(dup.ChannelList2.CH_Index.data(), dup.ChannelList2.CH_Count), (std::vector<int16_t>{8, 4}));
    const ChannelList2& p = paired.ChannelList2;
    EXPECT_EQ(Members(p.CH_Index.data(), p.CH_Count), (std::vector<int16_t>{3726, 4001, 2506}));
    EXPECT_EQ(Members(p.Zone_Index.data(), p.CH_Count), (std::vector<int16_t>{210, 99, 29}));
    EXPECT_EQ(negative.ChannelList2.CH_Count, -3);

    // Only members past their table count as dropped; repeats and gaps are tidied without a word.
    ASSERT_EQ(drops.lists.size(), 2u);
    // Entries come zones first, then scan lists; index is the list's 0-based position and count is
    // the number of members it lost.
    EXPECT_EQ(drops.lists[0].kind, MemberDrops::Kind::Zone);
    EXPECT_EQ(drops.lists[0].index, 1);
    EXPECT_EQ(drops.lists[0].count, 2);
    EXPECT_EQ(drops.lists[1].kind, MemberDrops::Kind::ScanList);
    EXPECT_EQ(drops.lists[1].index, 2);
    EXPECT_EQ(drops.lists[1].count, 1);
    EXPECT_EQ(drops.Total(), 3);
}

TEST_F(CheckListMember, RxGroupListsAndRoamingZones) {
    GCall& g = set().GCall_List[0];
    g.Valid = 1;
    // 10000 is the only member past the contact table; 9999 is the last valid index and stays.
    Put(g.G_Call, {3, 10000, 7, -1, 9999, 7, -20});
    g.G_Count = 7;
    GCall& full = set().GCall_List[1];
    full.Valid = 1;
    for (int i = 0; i < 64; ++i) full.G_Call[i] = i * 150;   // up to contact 9451
    full.G_Count = 32767;
    GCall& unused = set().GCall_List[2];
    Put(unused.G_Call, {50000});
    unused.G_Count = 80;

    RomaZone& r = set().RomaZones[0];
    r.Valid = 1;
    // 250 is past the roaming channel table and goes, while 249 stays. Later members shift left,
    // so slot 5 turns -1.
    Put(r.RomaCH_Index, {1, 250, 2, -1, 249, 1});
    r.RomaCH_Count = 6;
    RomaZone& over = set().RomaZones[1];
    over.Valid = 1;
    for (int i = 0; i < 64; ++i) over.RomaCH_Index[i] = static_cast<int16_t>(i);
    over.RomaCH_Count = 65;
    RomaZone& idle = set().RomaZones[2];
    Put(idle.RomaCH_Index, {300});
    idle.RomaCH_Count = -1;

    const MemberDrops drops = Check_List_Member(set());

    // Only the member past the contact list goes; repeats and empty slots stay where they are.
    EXPECT_EQ(g.G_Count, 6);
    EXPECT_EQ(std::vector<int32_t>(g.G_Call.begin(), g.G_Call.begin() + 7),
              (std::vector<int32_t>{3, 7, -1, 9999, 7, -20, -1}));
    EXPECT_EQ(full.G_Count, 64);
    EXPECT_EQ(full.G_Call[63], 63 * 150);
    EXPECT_EQ(unused.G_Count, 80);
    EXPECT_EQ(unused.G_Call[0], 50000);
    EXPECT_EQ(Members(r.RomaCH_Index.data(), r.RomaCH_Count), (std::vector<int16_t>{1, 2, -1, 249, 1}));
    EXPECT_EQ(r.RomaCH_Index[5], -1);
    EXPECT_EQ(over.RomaCH_Count, 64);
    EXPECT_EQ(idle.RomaCH_Count, -1);
    EXPECT_EQ(idle.RomaCH_Index[0], 300);

    ASSERT_EQ(drops.lists.size(), 2u);
    EXPECT_EQ(drops.lists[0].kind, MemberDrops::Kind::RxGroupList);
    EXPECT_EQ(drops.lists[0].index, 0);
    EXPECT_EQ(drops.lists[1].kind, MemberDrops::Kind::RoamingZone);
    EXPECT_EQ(drops.lists[1].index, 0);
    EXPECT_EQ(drops.Total(), 2);
}

TEST_F(CheckListMember, TheDropsAreWordedWithTheFirstListsNamed) {
    EXPECT_TRUE(MemberDropsText(Check_List_Member(set()), set()).isEmpty());

    for (int i = 0; i < 6; ++i) {
        Zone& z = set().Zones[static_cast<size_t>(i)];
        z.Valid = 1;
        z.ZoneName = QStringLiteral("Net %1").arg(i + 1);
        Put(z.CH_Index, {1, 5000 + i});
        z.CH_Count = 2;
    }
    GCall& g = set().GCall_List[9];
    g.Valid = 1;
    g.G_Name = QStringLiteral("Club");
    // Two members past the contact table, so this list loses two and the total comes to 6 + 2 = 8.
    Put(g.G_Call, {10000, 10001, 4});
    g.G_Count = 3;
    const MemberDrops drops = Check_List_Member(set());
    const QString text = MemberDropsText(drops, set());
    QStringList named;
    for (int i = 1; i <= 5; ++i)
        named << GetLangText(99341).arg(i).arg(QStringLiteral("Net %1").arg(i)) + QStringLiteral(": 1");
    // The lists past the first five share one line that counts lists, not members: 2 lists, though
    // together they lost 3 members.
    named << GetLangText(99345).arg(2);   // the sixth zone and the group list
    EXPECT_EQ(text, GetLangText(99340).arg(8) + QStringLiteral("\n\n") + named.join(u'\n'));
    EXPECT_FALSE(GetLangText(99340).isEmpty());
    EXPECT_TRUE(text.contains(QStringLiteral("Zone 1 \"Net 1\": 1"))) << text.toStdString();
}

TEST(ListChecks, EmptyLists) {
    Codeplug* set = &ClearedSmallSet();
    EXPECT_TRUE(IsPersonListEmpty(*set));
    EXPECT_TRUE(IsContactListEmpty(*set));
    EXPECT_TRUE(IsZoneListEmpty(*set));
    // The last person slot counts, Valid 2 counts as in use for a contact, and a zone with Valid
    // -1 leaves the zone list empty.
    set->Persons[249].Valid = 1;
    set->Contacts[9999].Valid = 2;
    set->Zones[0].Valid = -1;   // not in use
    EXPECT_FALSE(IsPersonListEmpty(*set));
    EXPECT_FALSE(IsContactListEmpty(*set));
    EXPECT_TRUE(IsZoneListEmpty(*set));

    // A new codeplug has no radio ID and no zone, so a write of the lists is refused until both
    // are added; its one contact passes.
    InitData(NoMessagesExpected());
    EXPECT_TRUE(IsPersonListEmpty(Cur()));
    EXPECT_FALSE(IsContactListEmpty(Cur()));
    EXPECT_TRUE(IsZoneListEmpty(Cur()));
}

}   // namespace
