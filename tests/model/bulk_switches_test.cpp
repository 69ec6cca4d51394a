// Tool > Zone hide and Tool > Channel talker alias: the flag changes on records in use (Valid
// exactly 1) and nowhere else.
#include "model/bulk_switches.h"
#include "model/codeplug.h"

#include "small_set.h"

#include <gtest/gtest.h>

namespace {

TEST(BulkSwitches, ZoneHideTouchesOnlyZonesInUse) {
    Codeplug& cp = ClearedSmallSet();
    cp.Zones[0].Valid = 1;
    cp.Zones[2].Valid = 1;
    cp.Zones[5].Valid = 2;   // not exactly 1: not in use here
    cp.Zones[5].hide = 0;
    cp.Zones[7].hide = 1;   // not in use, hidden: stays hidden through both switches
    const ChannelData channelBefore = cp.ChannelDadas[0];

    SetAllZonesHidden(cp, true);
    EXPECT_EQ(cp.Zones[0].hide, 1);
    EXPECT_EQ(cp.Zones[2].hide, 1);
    EXPECT_EQ(cp.Zones[5].hide, 0);
    EXPECT_EQ(cp.Zones[7].hide, 1);
    int hidden = 0;
    for (const Zone& z : cp.Zones) hidden += z.hide;
    EXPECT_EQ(hidden, 3);

    SetAllZonesHidden(cp, false);
    EXPECT_EQ(cp.Zones[0].hide, 0);
    EXPECT_EQ(cp.Zones[2].hide, 0);
    EXPECT_EQ(cp.Zones[7].hide, 1);
    EXPECT_EQ(cp.ChannelDadas[0], channelBefore);
    cp.Zones[0] = cp.Zones[2] = cp.Zones[5] = cp.Zones[7] = Zone{};
}

TEST(BulkSwitches, TalkerAliasReachesVfoRecordsAndOnlyTheFlag) {
    Codeplug& cp = ClearedSmallSet();
    const int vfoB = Codeplug::ChannelCount - 1;
    for (int i : {0, 3999, 4000, vfoB}) cp.ChannelDadas[static_cast<size_t>(i)].Valid = 1;
    cp.ChannelDadas[10].Valid = 0;
    ChannelData expected = cp.ChannelDadas[4000];
    const Zone zoneBefore = cp.Zones[0];

    SetAllChannelsTalkerAlias(cp, true);
    for (int i : {0, 3999, 4000, vfoB}) EXPECT_EQ(cp.ChannelDadas[static_cast<size_t>(i)].SctTxTalkAliasEn, 1) << i;
    EXPECT_EQ(cp.ChannelDadas[10].SctTxTalkAliasEn, 0);
    expected.SctTxTalkAliasEn = 1;
    EXPECT_EQ(cp.ChannelDadas[4000], expected);   // no other field moved
    EXPECT_EQ(cp.Zones[0], zoneBefore);

    SetAllChannelsTalkerAlias(cp, false);
    for (int i : {0, 3999, 4000, vfoB}) EXPECT_EQ(cp.ChannelDadas[static_cast<size_t>(i)].SctTxTalkAliasEn, 0) << i;
    for (int i : {0, 3999, 4000, vfoB}) cp.ChannelDadas[static_cast<size_t>(i)] = ChannelData{};
}

}   // namespace
