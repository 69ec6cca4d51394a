/*
 * Checks that the reference-upkeep routines keep a codeplug's cross-references pointing at the
 * right records when channels, zones, contacts, radio IDs and scan lists are deleted, swapped,
 * moved, pasted or edited, and when signalling and offset tables change. The Upkeep fixture builds
 * one small scene, and Read copies the watched references into a Refs snapshot. The table-driven
 * test rebuilds the scene before each action, so each expectation is written as a few edits to the
 * untouched snapshot. The other tests vary the scene slightly and check single fields.
 */
#include "model/ref_upkeep.h"

#include "list_fixture.h"
#include "model/codeplug.h"
#include "model/list_ops.h"
#include "model/used_ids.h"

#include <functional>
#include <ostream>

namespace {

// The references of the upkeep scene that the cases look at.
struct Refs {
    // Member channel indices of zones 0 and 1, in stored order; deleting a channel leaves the
    // other indices alone, so deleting channel 4 turns {2, 4, 6} into {2, 6}.
    std::vector<int> zone0, zone1;
    // False once zone 1 is freed, which happens when its last member goes.
    bool zone1Valid = true;
    int cur0 = 0, sub0 = 0;
    std::vector<int> scan0;
    // Priority channels of scan list 0, stored as channel index plus 2, so 6 is channel 4; a
    // priority channel that stops being a member reads 0.
    int prio1 = 0, prio2 = 0;
    std::vector<int> group0;
    int ch5Call = 0;
    // One-key entry 0: CallList holds the contact index plus 1, so 2 is contact 1.
    int keyList = 0, keyKind = 0;
    // Zone indices held by the options, the first zone bar and the power-on setting, plus the
    // power-on position inside that zone, counted from 1 with 0 meaning the VFO.
    int workZone1 = 0, priZoneA = 0, barZone = 0, startZone1 = 0, startCurChan1 = 0;
    // The APRS value is one above the channel index, so 5 is channel 4.
    int digiChan = 0, aprs0 = 0;
    // Defaulted equality lets EXPECT_EQ compare whole snapshots, and PrintTo prints both sides
    // when they differ.
    bool operator==(const Refs&) const = default;
};

// Writes a list as name={a b c } with a trailing space, for failure output.
template <class T>
void PrintList(std::ostream& os, const char* name, const std::vector<T>& v) {
    os << name << "={";
    for (const T& x : v) os << x << ' ';
    os << "} ";
}

// GoogleTest finds this through argument-dependent lookup because it shares Refs' namespace;
// without it a failing comparison would print raw bytes.
void PrintTo(const Refs& r, std::ostream* os) {
    PrintList(*os, "zone0", r.zone0);
    PrintList(*os, "zone1", r.zone1);
    *os << "zone1Valid=" << r.zone1Valid << " cur0=" << r.cur0 << " sub0=" << r.sub0 << ' ';
    PrintList(*os, "scan0", r.scan0);
    *os << "prio=" << r.prio1 << '/' << r.prio2 << ' ';
    PrintList(*os, "group0", r.group0);
    *os << "ch5Call=" << r.ch5Call << " key=" << r.keyList << '/' << r.keyKind << " workZone1=" << r.workZone1
        << " priZoneA=" << r.priZoneA << " barZone=" << r.barZone << " start=" << r.startZone1 << '/' << r.startCurChan1
        << " digiChan=" << r.digiChan << " aprs0=" << r.aprs0;
}

class Upkeep : public ListFixture {
protected:
    // Channels 0..9 (8 analog-first), zone 0 {2,4,6} on channels 4/6, zone 1 {7}, scan list 0
    // {3,4,7} with priority channels 4 and 7, group calls 0 and 1 and a private call 2, RX group
    // list 0 {0,1}, channel 5 calling contact 1, a one-key call of contact 1, zone 1 as work zone,
    // priority zone and zone-bar zone, zone 0 position 2 (channel 4) as power-on channel, digital
    // alarm on channel 4, APRS report channel number 5 (channel 4).
    void SetUp() override {
        // The table test calls SetUp again before every case, and its baseline assertion relies on
        // this rebuilding the same scene.
        ListFixture::SetUp();
        Channels(0, 9);
        // Clears Call_ID on every channel so only channel 5 calls a contact; the move case relies
        // on channel 4 calling contact 0.
        for (int i = 0; i <= 9; ++i) cp().ChannelDadas[static_cast<size_t>(i)].Call_ID = 0;
        // Channel 8 becomes the one analog-first channel, which the analog-alarm test expects as
        // the repair target.
        cp().ChannelDadas[8].Type = 0;
        MakeZone(0, "Z0", {2, 4, 6});
        cp().Zones[0].CurWorkCH = 4;
        cp().Zones[0].CurWorkCH_Sub = 6;
        MakeZone(1, "Z1", {7});
        // The last two arguments are index plus 2: 6 and 9 name channels 4 and 7.
        MakeScan(0, "S0", {3, 4, 7}, 4 + 2, 7 + 2);
        Contact(0, "G1", 1, 100);
        Contact(1, "G2", 1, 200);
        Contact(2, "P", 0, 300);
        MakeGroupList(0, "GL", {0, 1});
        cp().ChannelDadas[5].Call_ID = 1;
        OneKeys& key = cp().SettingsData.OneKey.OneKeys[0];
        key.CallAttr = 2;
        key.CallList = 2;
        key.CallKind = 1;
        Option& o = cp().SettingsData.Option;
        o.Work_Zone1 = 1;
        o.PriZoneA = 1;
        cp().ZONE_BARS[0].OnOff = 1;
        cp().ZONE_BARS[0].Zone = 1;
        // Position 2, counted from 1, is channel 4 of zone 0's {2, 4, 6}.
        cp().Optional_Ex.StartZone1 = 0;
        cp().Optional_Ex.StartCurChan1 = 2;
        cp().SettingsData.Alert.DigiChan = 4;
        cp().APRS_Information.DigiUpChan[0] = 5;
    }

    Refs Read() {
        const Codeplug& c = cp();
        Refs r;
        r.zone0 = ZoneMembers(0);
        r.zone1 = ZoneMembers(1);
        r.zone1Valid = c.Zones[1].Valid > 0;
        r.cur0 = c.Zones[0].CurWorkCH;
        r.sub0 = c.Zones[0].CurWorkCH_Sub;
        r.scan0 = ScanMembers(0);
        r.prio1 = c.Scans[0].ScanSetting.Scn_PriorityCH1;
        r.prio2 = c.Scans[0].ScanSetting.Scn_PriorityCH2;
        r.group0 = GroupMembers(0);
        r.ch5Call = c.ChannelDadas[5].Call_ID;
        r.keyList = c.SettingsData.OneKey.OneKeys[0].CallList;
        r.keyKind = c.SettingsData.OneKey.OneKeys[0].CallKind;
        r.workZone1 = c.SettingsData.Option.Work_Zone1;
        r.priZoneA = c.SettingsData.Option.PriZoneA;
        r.barZone = c.ZONE_BARS[0].Zone;
        r.startZone1 = c.Optional_Ex.StartZone1;
        r.startCurChan1 = c.Optional_Ex.StartCurChan1;
        r.digiChan = c.SettingsData.Alert.DigiChan;
        r.aprs0 = c.APRS_Information.DigiUpChan[0];
        return r;
    }
};

TEST_F(Upkeep, ReferencesFollowEveryKindOfChange) {
    const Refs before = Read();
    struct Case {
        const char* name;
        std::function<void(Codeplug&)> action;
        std::function<void(Refs&)> expect;   // applied to the scene as it was
    };
    const Case cases[] = {
        {"delete a member channel", [](Codeplug& c) { List_Delete(c, ListChannels, 4 + 1); },
         [](Refs& r) {
             r.zone0 = {2, 6};
             r.cur0 = 2;   // channel A was the deleted channel: the first member
             // The remaining scan members keep their indices, so priority 2 (9, channel 7) stays.
             r.scan0 = {3, 7};
             r.prio1 = 0;           // no longer a member
             r.startCurChan1 = 0;   // the power-on channel was the deleted one: VFO
             r.digiChan = 0;        // the first digital channel in use
             r.aprs0 = 0;
         }},
        {"delete the last member frees the zone", [](Codeplug& c) { List_Delete(c, ListChannels, 7 + 1); },
         [](Refs& r) {
             // Channel 7 was zone 1's only member, so the zone is freed and the zone references to
             // it fall back.
             r.zone1 = {};
             r.zone1Valid = false;
             r.scan0 = {3, 4};
             r.prio2 = 0;
             r.workZone1 = 0;    // the first zone in use
             r.priZoneA = 255;   // off
             r.barZone = 255;    // no zone
         }},
        {"a member before the power-on channel goes: the position follows",
         [](Codeplug& c) { List_Delete(c, ListChannels, 2 + 1); },
         [](Refs& r) {
             // Positions count members: channel 4 moves from position 2 to 1 although its index
             // stays.
             r.zone0 = {4, 6};
             r.startCurChan1 = 1;
         }},
        {"swap two channels", [](Codeplug& c) { Swap_Records(c, 3, 7, ListChannels); },
         [](Refs& r) {
             // A swap exchanges the two indices everywhere: zone 1's 7 becomes 3, the scan order
             // becomes {7, 4, 3}, and priority 2 moves from 9 to 3 + 2.
             r.zone1 = {3};
             r.scan0 = {7, 4, 3};
             r.prio2 = 3 + 2;
         }},
        {"move a channel down", [](Codeplug& c) { List_Move(c, ListChannels, 4 + 1, +1); },
         [](Refs& r) {
             // Moving row 5 (channel 4) down exchanges slots 4 and 5, so references to 4 now name
             // 5: priority 6 becomes 7 and the APRS value 5 becomes 6.
             r.zone0 = {2, 5, 6};
             r.cur0 = 5;
             r.scan0 = {3, 5, 7};
             r.prio1 = 5 + 2;
             r.digiChan = 5;
             r.aprs0 = 6;
             r.ch5Call = 0;   // slot 5 now holds channel 4, which calls contact 0
         }},
        {"change a group call to private",
         [](Codeplug& c) {
             c.Contacts[1].Call_Type = 0;
             GridRefresh refresh;
             Update_Contact(c, 2, 1, 1, refresh);
         },
         [](Refs& r) {
             r.group0 = {0};
             r.keyKind = 2;   // a private call now
         }},
        {"delete a contact", [](Codeplug& c) { List_Delete(c, ListContacts, 1 + 1); },
         [](Refs& r) {
             // Deleting row 2 (contact 1) drops it from group list 0, moves channel 5 to contact 0
             // and clears the one-key list.
             r.group0 = {0};
             r.ch5Call = 0;   // the first contact in use
             r.keyList = 0;
         }},
        {"swap two zones", [](Codeplug& c) { Swap_Records(c, 0, 1, ListZones); },
         [](Refs& r) {
             // Zone references follow the swap: work, priority and bar zone 1 become 0, and
             // power-on zone 0 becomes 1; zone 0 now holds {7}, so channels A and B both read 7.
             std::swap(r.zone0, r.zone1);
             r.cur0 = 7;
             r.sub0 = 7;
             r.workZone1 = 0;
             r.priZoneA = 0;
             r.barZone = 0;
             r.startZone1 = 1;
         }},
        {"delete a zone", [](Codeplug& c) { List_Delete(c, ListZones, 1 + 1); },
         [](Refs& r) {
             r.zone1 = {};
             r.zone1Valid = false;
             r.workZone1 = 0;
             r.priZoneA = 255;
             r.barZone = 255;
         }},
        {"paste a smaller zone over the power-on zone: a position past its members is the VFO",
         [](Codeplug& c) {
             // Copies row 2 (zone 1) over row 1 (zone 0); power-on position 2 lies past the single
             // member, so it becomes 0.
             List_Copy(c, ListZones, 1 + 1);
             List_Paste(c, ListZones, 0 + 1);
         },
         [](Refs& r) {
             r.zone0 = {7};
             r.cur0 = 7;
             r.sub0 = 7;
             r.startCurChan1 = 0;
         }},
        {"delete the power-on zone: the first zone in use, started on the VFO",
         [](Codeplug& c) { List_Delete(c, ListZones, 0 + 1); },
         [](Refs& r) {
             // Zone 1 is now the first zone in use, so the power-on zone moves there and restarts
             // on the VFO.
             r.zone0 = {};
             r.startZone1 = 1;
             r.startCurChan1 = 0;
         }},
    };
    // Each case starts from a rebuilt scene; the ASSERT stops a case whose rebuild differs from
    // the first snapshot, since every expectation is relative to that snapshot.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        ASSERT_EQ(Read(), before);
        c.action(cp());
        Refs expected = before;
        c.expect(expected);
        EXPECT_EQ(Read(), expected);
    }
}

// Deleting channel 9, zone 2's channel B, leaves 3 as the only member, so channel B takes 3 like
// channel A.
TEST_F(Upkeep, ZoneKeepsChannelBWhenOnlyChannelAIsLeft) {
    MakeZone(2, "Z2", {3, 9});
    cp().Zones[2].CurWorkCH = 3;
    cp().Zones[2].CurWorkCH_Sub = 9;
    List_Delete(cp(), ListChannels, 9 + 1);
    EXPECT_EQ(ZoneMembers(2), (std::vector<int>{3}));
    EXPECT_EQ(cp().Zones[2].CurWorkCH_Sub, 3);
}

// Saving row 4 (channel 3) with no validity change rewrites only the analog alarm channel: no grid
// needs refreshing and zone members stay.
TEST_F(Upkeep, SavingAChannelWithoutValidChangeOnlyRepairsTheAlarm) {
    cp().SettingsData.Alert.AnaChan = 3;   // channel 3 is digital-first: the analog alarm takes 8
    GridRefresh refresh;
    Update_CH(cp(), 3 + 1, 1, refresh);
    EXPECT_EQ(cp().SettingsData.Alert.AnaChan, 8);
    EXPECT_TRUE(refresh.Empty());
    EXPECT_EQ(ZoneMembers(0), (std::vector<int>{2, 4, 6}));
}

// Row 4 is person 3 and the first radio ID in use, so channels and both VFOs take 3; a later ID
// changes nothing, and deleting ID 3 moves channels to 1, the first one left.
TEST_F(Upkeep, RadioIdsFollowAdditionAndDeletion) {
    GridRefresh refresh;
    cp().Persons[3].Valid = 1;   // the first radio ID goes into every channel in use, VFOs included
    Update_Person(cp(), 4, 0, refresh);
    for (int i : {0, 9, Codeplug::VfoA, Codeplug::VfoB})
        EXPECT_EQ(cp().ChannelDadas[static_cast<size_t>(i)].Own_ID, 3) << i;
    EXPECT_TRUE(refresh.Has(ListChannels));

    cp().Persons[1].Valid = 1;   // a second one changes no channel
    Update_Person(cp(), 2, 0, refresh);
    EXPECT_EQ(cp().ChannelDadas[0].Own_ID, 3);

    List_Delete(cp(), ListRadioIds, 4);   // deleted: channels take the first radio ID in use
    EXPECT_EQ(cp().ChannelDadas[0].Own_ID, 1);
}

TEST_F(Upkeep, DeletingTheOnlyContactLeavesTheChannels) {
    for (int i : {1, 2}) cp().Contacts[static_cast<size_t>(i)].Valid = 0;
    cp().Contacts[0].Call_Type = 0;   // a private call: no group-call guard
    cp().ChannelDadas[5].Call_ID = 0;
    cp().ChannelDadas[6].Call_ID = 0;
    List_Delete(cp(), ListContacts, 1);
    EXPECT_EQ(cp().Contacts[0].Valid, 0);
    EXPECT_EQ(cp().ChannelDadas[6].Call_ID, 0);   // no contact left to take its place
}

// Of the tested values, GroupID keeps only 1 (group list 0 is the only list in use) and ScanList
// keeps only 0; the others become 0 and 255.
TEST_F(Upkeep, ChannelReferencesToGroupListsAndScanListsFollowTheirTables) {
    ChannelData& ch = cp().ChannelDadas[2];
    GridRefresh refresh;
    for (const auto& [stored, expected] : {std::pair{1, 1}, {2, 0}, {300, 0}, {0, 0}, {-4, 0}}) {
        ch.GroupID = static_cast<int16_t>(stored);
        Update_CH_GCall(cp(), false, refresh);
        EXPECT_EQ(ch.GroupID, expected) << stored;
    }
    for (const auto& [stored, expected] : {std::pair{0, 0}, {1, 255}, {255, 255}, {-1, 255}}) {
        ch.ScanList = static_cast<int16_t>(stored);
        Update_CH_ScanList(cp(), refresh);
        EXPECT_EQ(ch.ScanList, expected) << stored;
    }
}

// In use: DTMF entry 2, 2-Tone 5, 5-Tone 7, decode 4. Channel codes use entry indices; decode
// groups and quick-call IDs are one above, so decode 4 gives 5 and DTMF 2 gives ID 3. Alarm type 2
// takes Tone_ID 3 to 7, the first 5-Tone entry.
TEST_F(Upkeep, SignallingReferencesFollowTheirTables) {
    SettingsData& s = cp().SettingsData;
    s.DTMFData.EncInfo[2].Length = 3;
    s.Tone2Data.Inf[5].Valid = 1;
    s.Tone5Data.Info[7].Valid = 1;
    cp().Tone2_Decodes[4].Valid = 1;
    ChannelData& ch = cp().ChannelDadas[1];
    ch.DTMFCode = 9;      // not in use: the first DTMF entry in use
    ch.RPGRCODE_2T = 5;   // in use: kept
    ch.RPGRCODE_5T = 0;
    ch.R2ToneDecGroup = 2;   // not in use: the first decode number in use
    s.Alert.ToneType = 2;
    s.Alert.Tone_ID = 3;
    s.OneKey.QiuckCall[0] = {1, 3};   // DTMF ID 3 is in use
    s.OneKey.QiuckCall[1] = {2, 7};   // 2-Tone ID 7 is not
    s.OneKey.QiuckCall[2] = {3, 8};
    s.OneKey.QiuckCall[3] = {0, 44};   // other kinds stay
    GridRefresh refresh;
    Update_Tone(cp(), refresh);
    EXPECT_EQ(ch.DTMFCode, 2);
    EXPECT_EQ(ch.RPGRCODE_2T, 5);
    EXPECT_EQ(ch.RPGRCODE_5T, 7);
    EXPECT_EQ(ch.R2ToneDecGroup, 5);
    EXPECT_EQ(s.Alert.Tone_ID, 7);
    EXPECT_EQ(s.OneKey.QiuckCall[0].Call_ID, 3);
    EXPECT_EQ(s.OneKey.QiuckCall[1].Call_ID, 0);
    EXPECT_EQ(s.OneKey.QiuckCall[2].Call_ID, 8);
    EXPECT_EQ(s.OneKey.QiuckCall[3].Call_ID, 44);
    EXPECT_TRUE(refresh.Has(ListChannels));
}

// Each check returns the ID when the entry one below it is in use, else 0: entries 0 and 15 answer
// IDs 1 and 16.
TEST_F(Upkeep, UsedSignallingIds) {
    SettingsData& s = cp().SettingsData;
    s.DTMFData.EncInfo[0].Length = 1;
    s.DTMFData.EncInfo[15].Length = 2;
    s.Tone2Data.Inf[23].Valid = 1;
    s.Tone5Data.Info[99].Valid = 1;
    struct Case {
        int16_t (*check)(const Codeplug&, int16_t);
        int16_t id;
        int16_t expected;
    };
    const Case cases[] = {
        {GetUsedIndex_DTMFID, 0, 0},      {GetUsedIndex_DTMFID, 1, 1},    {GetUsedIndex_DTMFID, 2, 0},
        {GetUsedIndex_DTMFID, 16, 16},    {GetUsedIndex_DTMFID, 17, 0},   {GetUsedIndex_DTMFID, -1, 0},
        {GetUsedIndex_2ToneID, 24, 24},   {GetUsedIndex_2ToneID, 25, 0},  {GetUsedIndex_2ToneID, 1, 0},
        {GetUsedIndex_5ToneID, 100, 100}, {GetUsedIndex_5ToneID, 101, 0}, {GetUsedIndex_5ToneID, 0, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(c.check(cp(), c.id), c.expected) << c.id;
}

// Choices are one above the table index: 1 reads AutoRepFreqs[0] (0.6) and stays; 2, 3 and 252
// find no offset and become 0.
TEST_F(Upkeep, AutoRepeaterChoicesWithoutOffsetBecomeOff) {
    cp().AutoRepFreqs[0] = 0.6;
    Option& o = cp().SettingsData.Option;
    Optional_Ex& ex = cp().Optional_Ex;
    o.UhfAutoRep = 1;   // entry 1 holds an offset
    o.VhfAutoRep = 2;   // entry 2 does not
    ex.UhfAutoRep2 = 3;
    ex.VhfAutoRep2 = 252;   // outside the table
    Update_AutoRepFreq(cp());
    EXPECT_EQ(o.UhfAutoRep, 1);
    EXPECT_EQ(o.VhfAutoRep, 0);
    EXPECT_EQ(ex.UhfAutoRep2, 0);
    EXPECT_EQ(ex.VhfAutoRep2, 0);
}

// Resolving pending ID 40 to contact 2 sets Call_ID 2 and clears the index to -1, turns CallList
// 41 into 3 (both one above), and replaces 40 with 2 in group lists; 41 and 7 stay.
TEST_F(Upkeep, ContactReadFromTheRadioResolvesItsReferences) {
    cp().ChannelDadas[3].Call_ID_Index = 40;
    cp().ChannelDadas[4].Call_ID_Index = 41;
    cp().SettingsData.OneKey.OneKeys[0].CallList = 41;
    MakeGroupList(1, "GL1", {40, 7, 40});
    Update_ContactRef_ByID(cp(), 40, 2);
    EXPECT_EQ(cp().ChannelDadas[3].Call_ID, 2);
    EXPECT_EQ(cp().ChannelDadas[3].Call_ID_Index, -1);
    EXPECT_EQ(cp().ChannelDadas[4].Call_ID_Index, 41);
    EXPECT_EQ(cp().SettingsData.OneKey.OneKeys[0].CallList, 3);
    EXPECT_EQ(GroupMembers(1), (std::vector<int>{2, 7, 2}));
}

// Here values below 2 stay, a channel value must be a member of a list in use: scan 1's 2 (channel
// 0) and unused scan 2's 9 become 0, scan 0's 6 (channel 4) stays.
TEST_F(Upkeep, PriorityChannelsOfScanListsFollowTheirMembers) {
    MakeScan(1, "S1", {3}, 1, 2);                    // fixed choices stay; 2 (channel 0) is no member
    cp().Scans[2].ScanSetting.Scn_PriorityCH1 = 9;   // a scan list not in use: both off
    Update_Scan_PriorityCH(cp());
    EXPECT_EQ(cp().Scans[1].ScanSetting.Scn_PriorityCH1, 1);
    EXPECT_EQ(cp().Scans[1].ScanSetting.Scn_PriorityCH2, 0);
    EXPECT_EQ(cp().Scans[2].ScanSetting.Scn_PriorityCH1, 0);
    EXPECT_EQ(cp().Scans[0].ScanSetting.Scn_PriorityCH1, 6);
}

}   // namespace
