#include "model/choice_fillers.h"

#include "app/lang_text.h"
#include "list_fixture.h"

namespace {

using ChoiceFillers = ListFixture;

TEST_F(ChoiceFillers, NamedListsListTheirRecordsInUse) {
    // A new codeplug: no scan list, so only the entry for none, at position 0.
    EXPECT_EQ(ShowCBL_ScanList(cp()).Texts(), QStringList{GetLangText(20089)});
    MakeScan(3, "Scan  ", {0});
    MakeScan(1, "First", {0});
    EXPECT_EQ(ShowCBL_ScanList(cp()).Texts(), (QStringList{GetLangText(20089), "First", "Scan"}));

    MakeGroupList(0, "Full", {0});
    MakeGroupList(1, "Empty", {});   // in use without members: left out
    EXPECT_EQ(ShowCBL_GCall(cp()).Texts(), (QStringList{GetLangText(20089), "Full"}));

    cp().RomaZones[0].Valid = 0;
    MakeRoamZone(5, "RZ", {0});
    EXPECT_EQ(ShowCBL_RomaZone(cp(), "none").Texts(), (QStringList{"none", "RZ"}));
    EXPECT_EQ(ShowCBL_RomaZone(cp(), "").Texts(), QStringList{"RZ"});
}

TEST_F(ChoiceFillers, NumberedListsListTheNumbersInUse) {
    cp().FMDadas[4].Valid = 1;   // FM channel 1 and the FM VFO are in use in a new codeplug
    EXPECT_EQ(ShowCBL_FM(cp()).Texts(), (QStringList{"1", "5"}));
    SettingsData& s = cp().SettingsData;
    for (DTMFEncInfo& e : s.DTMFData.EncInfo) e.Length = 0;
    s.DTMFData.EncInfo[15].Length = 4;
    for (tone2inf& e : s.Tone2Data.Inf) e.Valid = 0;
    s.Tone2Data.Inf[0].Valid = 1;
    for (Tone5Info& e : s.Tone5Data.Info) e.Valid = 0;
    s.Tone5Data.Info[99].Valid = 1;
    EXPECT_EQ(ShowCBL_DTMFID(cp()).Texts(), QStringList{"16"});
    EXPECT_EQ(ShowCBL_2ToneID(cp()).Texts(), QStringList{"1"});
    EXPECT_EQ(ShowCBL_5ToneID(cp()).Texts(), QStringList{"100"});
    EXPECT_TRUE(ShowCBL_5ToneID(cp()).clear);
    // The one-key editor adds them after its own first entry.
    const ChoiceFill oneKey = ShowCBL_DTMFID_OneKey(cp());
    EXPECT_FALSE(oneKey.clear);
    EXPECT_EQ(oneKey.Texts(), QStringList{"16"});
}

TEST_F(ChoiceFillers, ZoneListWithEveryPositionHas256Entries) {
    MakeZone(0, "Home", {0});
    const ChoiceFill all = ShowCBL_Zone_Ex(cp(), true);
    ASSERT_EQ(all.entries.size(), 256u);
    EXPECT_EQ(all.entries[0].text, "Home");
    EXPECT_EQ(all.entries[17].text, "17");
    EXPECT_EQ(all.entries[250].text, "250");
    EXPECT_EQ(all.entries[254].text, "254");
    EXPECT_EQ(all.entries[255].text, "Off");
    EXPECT_EQ(ShowCBL_Zone_Ex(cp(), false).Texts(), (QStringList{"Off", "Home"}));
}

TEST_F(ChoiceFillers, ZoneChannelsCarryTheirMemberPositions) {
    Channel(12, "Twelve");
    Channel(40, "Forty");
    Channel(7, "Seven");
    MakeZone(2, "Z", {12, 40, 99, 7});   // channel 99 is not in use
    const ChoiceFill fill = ShowCBL_ZoneCH(cp(), "Z");
    EXPECT_EQ(fill.Texts(), (QStringList{"VFO", "Twelve", "Forty", "Seven"}));
    EXPECT_EQ(fill.Values(), (QStringList{"0", "1", "2", "4"}));
    EXPECT_EQ(ShowCBL_ZoneCH(cp(), "Z ").Texts(), QStringList{"VFO"});   // the given name is not trimmed
}

TEST_F(ChoiceFillers, SortedChannelsByTypeWithAndWithoutVfos) {
    // New codeplug: channels 0, 1 and both VFOs are in use, Type 1.
    Channel(5, "Analog", 0);
    Channel(3, "Digital", 3);
    const ChoiceFill digital = ShowCBL_CH_Sorted(cp(), 1, "None", 0);
    EXPECT_EQ(digital.Values(), (QStringList{"0", "1", "2", "4"}));
    EXPECT_EQ(digital.entries[0].text, "None");
    EXPECT_EQ(digital.entries[3].text, "Digital");
    const ChoiceFill every = ShowCBL_CH_Sorted(cp(), -1, "", 1);
    EXPECT_EQ(every.Values(), (QStringList{"1", "2", "4", "6", "4001", "4002"}));
}

TEST_F(ChoiceFillers, MemberListViews) {
    Channels(2, 5);
    const MemberLists zone = ShowList_ZoneMembers(cp(), 4, std::vector<int16_t>{4, 2, 4, 3999});
    ASSERT_EQ(zone.members.size(), 2u);   // a repeated member and one not in use are not shown
    EXPECT_EQ(zone.members[0], (ListViewEntry{"5N", "5", "5C", "CH4", "5S", "0005"}));
    EXPECT_EQ(zone.members[1].text, "3");
    QStringList available;
    for (const ListViewEntry& e : zone.available) available << e.text;
    EXPECT_EQ(available, (QStringList{"1", "2", "4", "6"}));   // never the VFOs (4001, 4002)

    ChannelList2 scan;
    scan.CH_Count = 3;
    scan.CH_Index[0] = 5;
    scan.CH_Index[1] = 5;
    scan.CH_Index[2] = 0;
    const MemberLists lists = ShowList_ScanMembers(cp(), scan);
    ASSERT_EQ(lists.members.size(), 2u);
    EXPECT_EQ(lists.members[0].text, "6");
    EXPECT_TRUE(ListView_NotListed(lists.available, "CH5", "6"));
    EXPECT_FALSE(ListView_NotListed(lists.members, "CH5", "6"));
    EXPECT_TRUE(ListView_NotListed(lists.members, "Other", "6"));
    EXPECT_EQ(lists.available.size(), 4u);

    RoamChannel(3, "R3");
    EXPECT_EQ(ShowList_RomaZoneMembers(cp(), 1, std::vector<int16_t>{3}).members.at(0).text1, "R3");
    EXPECT_EQ(ShowList_WanderCH(cp()).size(), 2u);   // roaming channel 1 of a new codeplug and R3
}

}  // namespace
