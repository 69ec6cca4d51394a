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

TEST_F(ChoiceFillers, ZoneChannelsCarryTheirMemberPositions) {
    Channel(12, "Twelve");
    Channel(40, "Forty");
    Channel(7, "Seven");
    MakeZone(2, "Z", {12, 40, 99, 7});   // channel 99 is not in use
    const ChoiceFill fill = ShowCBL_ZoneCH_Of(cp(), 2);
    EXPECT_EQ(fill.Texts(), (QStringList{"VFO", "Twelve", "Forty", "Seven"}));
    EXPECT_EQ(fill.Values(), (QStringList{"0", "1", "2", "4"}));
    for (int32_t unused : {3, -1, 250})
        EXPECT_EQ(ShowCBL_ZoneCH_Of(cp(), unused).Texts(), QStringList{"VFO"}) << unused;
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
    const auto texts = [](const ListViewEntries& list) {
        QStringList t;
        for (const ListViewEntry& e : list) t << e.text;
        return t;
    };
    EXPECT_EQ(texts(zone.available), (QStringList{"1", "2", "4", "6"}));   // never the VFOs (4001, 4002)

    ChannelList2 scan;
    scan.CH_Count = 3;
    scan.CH_Index[0] = 5;
    scan.CH_Index[1] = 5;
    scan.CH_Index[2] = 0;
    const MemberLists lists = ShowList_ScanMembers(cp(), scan);
    EXPECT_EQ(texts(lists.members), (QStringList{"6", "1"}));
    EXPECT_EQ(texts(lists.available), (QStringList{"2", "3", "4", "5"}));   // the members are not available

    RoamChannel(3, "R3");
    EXPECT_EQ(ShowList_RomaZoneMembers(cp(), 1, std::vector<int16_t>{3}).members.at(0).text1, "R3");
    EXPECT_EQ(ShowList_WanderCH(cp()).size(), 2u);   // roaming channel 1 of a new codeplug and R3
}

}   // namespace
