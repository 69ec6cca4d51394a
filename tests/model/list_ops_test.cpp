/*
 * Exercises copy, cut, paste, delete, insert, move, swap and range delete on the working codeplug,
 * each addressed by list kind and 1-based row. For each, it checks that every record referring to
 * a moved or removed record follows it. Each operation returns a ListChange holding whether it
 * acted, the changed row span and the other lists it touched. The clipboard holds one record per
 * list kind, with ClipFlag marking which kinds hold one. Loops call SetUp again so each case
 * starts from a new codeplug, and several tests copy Cur() into Staging() to compare with or
 * restore afterwards.
 */
#include "model/list_ops.h"

#include "app/lang_text.h"
#include "list_fixture.h"
#include "model/clipboard.h"

#include <algorithm>
#include <functional>
#include <set>

namespace {

using ListOps = ListFixture;

// ---- The clipboard, per list -------------------------------------------------------------------------

TEST_F(ListOps, ClipboardCopiesAndPastesEveryListItServes) {
    struct Case {
        int16_t list;
        std::function<void(ListOps&)> source;        // fills record index 2
        std::function<void(ListOps&)> checkTarget;   // record index 5 after the paste
    };
    // Every case fills record index 2, copies row 3 and pastes onto row 6, which is index 5, so
    // the pasted IDs come out as 6.
    const Case cases[] = {
        {ListChannels, [](ListOps& t) { t.Channel(2, "Src"); },
         [](ListOps& t) {
             const ChannelData& ch = t.cp().ChannelDadas[5];
             EXPECT_EQ(ch.Name.Text(), "Src1");   // the source still carries the name
             EXPECT_EQ(ch.ID, 6);
             EXPECT_EQ(ch.Valid, 1);
             EXPECT_DOUBLE_EQ(ch.RX_Fre, t.cp().ChannelDadas[2].RX_Fre);
         }},
        {ListZones,
         [](ListOps& t) {
             t.MakeZone(2, "ZS", {0, 1});
         },
         [](ListOps& t) {
             EXPECT_EQ(t.cp().Zones[5].ZoneName.Text(), "ZS1");
             EXPECT_EQ(t.cp().Zones[5].ID, 6);
             EXPECT_EQ(t.ZoneMembers(5), (std::vector<int>{0, 1}));
         }},
        {ListScanLists,
         [](ListOps& t) {
             t.MakeScan(2, "SS", {1, 0}, 3, 0);
         },
         [](ListOps& t) {
             EXPECT_EQ(t.cp().Scans[5].Name.Text(), "SS1");
             EXPECT_EQ(t.ScanMembers(5), (std::vector<int>{1, 0}));
             EXPECT_EQ(t.cp().Scans[5].ScanSetting.Scn_PriorityCH1, 3);
         }},
        {ListContacts, [](ListOps& t) { t.Contact(2, "CS", 0, 777); },
         [](ListOps& t) {
             const ContactRecord& c = t.cp().Contacts[5];
             EXPECT_EQ(c.Name.Text(), "CS1");
             EXPECT_EQ(c.ID, 6);
             EXPECT_EQ(c.Code, 6);   // a pasted contact takes the row as its ID
             EXPECT_EQ(c.Call_Type, 0);
         }},
        {ListRoamingZones, [](ListOps& t) { t.MakeRoamZone(2, "RZ", {0}); },
         [](ListOps& t) {
             EXPECT_EQ(t.cp().RomaZones[5].Name.Text(), "RZ1");
             EXPECT_EQ(t.RoamMembers(5), (std::vector<int>{0}));
         }},
        {ListPrefabMessages,
         [](ListOps& t) {
             t.cp().PreSMSs[2].Valid = 1;
             t.cp().PreSMSs[2].Context = "hello";
         },
         [](ListOps& t) {
             EXPECT_EQ(t.cp().PreSMSs[5].Context.Text(), "hello");
             EXPECT_EQ(t.cp().PreSMSs[5].ID, 6);
         }},
        {ListFmChannels,
         [](ListOps& t) {
             t.cp().FMDadas[2].Valid = 1;
             t.cp().FMDadas[2].RxFre = 99.5;
         },
         [](ListOps& t) {
             EXPECT_DOUBLE_EQ(t.cp().FMDadas[5].RxFre, 99.5);
             EXPECT_EQ(t.cp().FMDadas[5].ID, 6);
         }},
        {ListRxGroups, [](ListOps& t) { t.MakeGroupList(2, "GS", {0}); },
         [](ListOps& t) {
             EXPECT_EQ(t.cp().GCall_List[5].G_Name.Text(), "GS1");
             EXPECT_EQ(t.GroupMembers(5), (std::vector<int>{0}));
         }},
        {ListRoamingChannels, [](ListOps& t) { t.RoamChannel(2, "WS"); },
         [](ListOps& t) {
             EXPECT_EQ(t.cp().Wander_CHs[5].WCName.Text(), "WS1");
             EXPECT_EQ(t.cp().Wander_CHs[5].Valid, 1);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list);
        SetUp();
        c.source(*this);
        // Row 3 addresses record index 2, the one the case filled.
        EXPECT_TRUE(List_Copy(cp(), c.list, 3).result);
        EXPECT_TRUE(ClipFlag[static_cast<size_t>(c.list)]);
        // Only the list it came from takes it.
        const int16_t other = c.list == ListZones ? ListScanLists : ListZones;
        EXPECT_FALSE(List_Paste(cp(), other, 6).result);
        const ListChange change = List_Paste(cp(), c.list, 6);
        EXPECT_TRUE(change.result);
        // A single-row paste reports row 6 as both ends of the changed span.
        EXPECT_EQ(change.firstRow, 6);
        EXPECT_EQ(change.lastRow, 6);
        c.checkTarget(*this);
    }
}

TEST_F(ListOps, ListsWithoutClipboardRecordCopyNothing) {
    // None of these kinds has a clipboard record, so both copy and paste refuse.
    for (int16_t list : {ListRadioIds, ListCallBook, ListGpsZoneBars, ListArc4Keys, ListAesKeys, ListContactDatabase,
                         ListAutoRepOffsets, ListEncryptionCodes}) {
        EXPECT_FALSE(List_Copy(cp(), list, 1).result) << list;
        EXPECT_FALSE(List_Paste(cp(), list, 1).result) << list;
    }
}

TEST_F(ListOps, ClipboardHoldsTheRecordAsItWasCopied) {
    Channel(2, "Before");
    // The clipboard takes its record at copy time, so renaming index 2 afterwards leaves the paste
    // onto row 8, index 7, with the old name.
    List_Copy(cp(), ListChannels, 3);
    cp().ChannelDadas[2].Name = "After";
    List_Paste(cp(), ListChannels, 8);
    EXPECT_EQ(cp().ChannelDadas[7].Name.Text(), "Before");
}

TEST_F(ListOps, MessagesShareOneClipboardRecord) {
    cp().PreSMSs[0].Valid = 1;
    cp().PreSMSs[0].Context = "first";
    cp().PreSMSs[1].Valid = 1;
    cp().PreSMSs[1].Context = "second";
    ClipFlag[ListMessages9] = true;
    // Cutting row 1 takes index 0 out of use and fills the record the message lists share.
    EXPECT_TRUE(List_Cut(cp(), ListPrefabMessages, 1).result);
    EXPECT_EQ(cp().PreSMSs[0].Valid, 0);
    EXPECT_FALSE(ClipFlag[ListMessages9]);    // a copy from list 12 clears the others
    List_Copy(cp(), ListPrefabMessages, 2);   // replaces the cut message
    List_Paste(cp(), ListPrefabMessages, 5);
    // The paste onto row 5 shows the second copy's text, not the cut one's.
    EXPECT_EQ(cp().PreSMSs[4].Context.Text(), "second");
}

TEST_F(ListOps, PastingAChannelNotInUseDeletesTheTarget) {
    Channels(2, 6);
    MakeZone(0, "Z", {4, 5});
    List_Copy(cp(), ListChannels, 100);   // not in use
    // Row 100 is out of use, so the paste onto row 5 deletes channel index 4. Zone 0 loses that
    // member, leaving {5}, which is why the zones appear in others.
    const ListChange change = List_Paste(cp(), ListChannels, 5);
    EXPECT_TRUE(change.result);
    EXPECT_EQ(cp().ChannelDadas[4].Valid, 0);
    EXPECT_EQ(ZoneMembers(0), (std::vector<int>{5}));
    EXPECT_TRUE(change.others.Has(ListZones));
}

TEST_F(ListOps, PastedNamesAreMadeUniqueAgainstOtherRecordsOnly) {
    Channel(2, "Home");
    Channel(3, "Home");
    List_Copy(cp(), ListChannels, 3);
    // The source at index 2 and channel 3 both hold Home, so the paste at index 6 becomes Home1.
    List_Paste(cp(), ListChannels, 7);
    EXPECT_EQ(cp().ChannelDadas[6].Name.Text(), "Home1");
    cp().ChannelDadas[3].Valid = 0;
    List_Paste(cp(), ListChannels, 3);   // back onto its own row, no other "Home" in use
    // With channel 3 out of use and the target record not counted against itself, Home clashes
    // with nothing and stays.
    EXPECT_EQ(cp().ChannelDadas[2].Name.Text(), "Home");
}

TEST_F(ListOps, VfoRowsAreCopiedButNeverCut) {
    ChannelData& vfoA = cp().ChannelDadas[Codeplug::VfoA];
    const QString nameB = cp().ChannelDadas[Codeplug::VfoB].Name.Text();
    vfoA.RX_Fre = 145.5;
    // The cut refuses and leaves VFO A in use, yet it still fills the clipboard, as the paste of
    // 145.5 onto row 20 shows.
    const ListChange cut = List_Cut(cp(), ListChannels, Codeplug::VfoA + 1);
    EXPECT_FALSE(cut.result);
    EXPECT_EQ(vfoA.Valid, 1);
    EXPECT_TRUE(List_Paste(cp(), ListChannels, 20).result);
    EXPECT_DOUBLE_EQ(cp().ChannelDadas[19].RX_Fre, 145.5);
    // Pasting onto the VFO B row takes the copied frequency but keeps VFO B's own name.
    EXPECT_TRUE(List_Paste(cp(), ListChannels, Codeplug::VfoB + 1).result);
    EXPECT_DOUBLE_EQ(cp().ChannelDadas[Codeplug::VfoB].RX_Fre, 145.5);
    EXPECT_EQ(cp().ChannelDadas[Codeplug::VfoB].Name.Text(), nameB);   // a VFO keeps its name

    List_Copy(cp(), ListChannels, 300);   // not in use: a VFO takes only a channel in use
    EXPECT_FALSE(List_Paste(cp(), ListChannels, Codeplug::VfoB + 1).result);
    // Delete leaves a VFO in use, and a cut of the FM VFO refuses the same way.
    List_Delete(cp(), ListChannels, Codeplug::VfoA + 1);
    EXPECT_EQ(vfoA.Valid, 1);
    EXPECT_FALSE(List_Cut(cp(), ListFmChannels, Codeplug::FmVfo + 1).result);
    EXPECT_EQ(cp().FMDadas[Codeplug::FmVfo].Valid, 1);
}

TEST_F(ListOps, TheLastGroupCallContactStays) {
    // Contact 0 of a new codeplug is its only group call.
    EXPECT_TRUE(IsLastContactOfType1(cp(), 0));
    EXPECT_TRUE(List_Cut(cp(), ListContacts, 1).result);   // acts as a copy
    EXPECT_EQ(cp().Contacts[0].Valid, 1);
    EXPECT_TRUE(ClipFlag[ListContacts]);
    // Delete does nothing to the last group call.
    List_Delete(cp(), ListContacts, 1);
    EXPECT_EQ(cp().Contacts[0].Valid, 1);

    Contact(4, "G2", 1, 50);
    EXPECT_FALSE(IsLastContactOfType1(cp(), 0));
    // With the group call at index 4 added, contact 0 is no longer the last one. Cutting row 5
    // takes index 4 out of use, and contact 0 is the last again.
    List_Cut(cp(), ListContacts, 5);
    EXPECT_EQ(cp().Contacts[4].Valid, 0);
    EXPECT_TRUE(IsLastContactOfType1(cp(), 0));
}

TEST_F(ListOps, CutOfARadioIdClearsItLikeDelete) {
    cp().Persons[1].Valid = 1;
    // A radio ID has no clipboard record, so the cut clears the record and sets no flag.
    EXPECT_TRUE(List_Cut(cp(), ListRadioIds, 2).result);
    EXPECT_EQ(cp().Persons[1].Valid, 0);
    EXPECT_FALSE(ClipFlag[ListRadioIds]);
}

TEST_F(ListOps, ContactDatabaseRowsAreOnThePageTheCallerGives) {
    // A row on a page addresses index page times ContactPageSize plus row minus 1.
    ContactRecord& onPage2 = cp().RX_Contacts[2 * ContactPageSize + 4];   // row 5 of page 2
    onPage2.Valid = 1;
    cp().RX_Contacts[4].Valid = 0;   // row 5 of page 0
    EXPECT_TRUE(List_RowInUse(cp(), ListContactDatabase, 5, 2));
    EXPECT_FALSE(List_RowInUse(cp(), ListContactDatabase, 5, 0));
    // A row past the end of the database does not exist.
    EXPECT_FALSE(List_RowInUse(cp(), ListContactDatabase, ContactPageSize, 25));
    // Row 5 of page 0 is index 4, so this delete leaves the page-2 record alone.
    List_Delete(cp(), ListContactDatabase, 5, 0);
    EXPECT_EQ(onPage2.Valid, 1);
    List_Delete(cp(), ListContactDatabase, 5, 2);
    EXPECT_EQ(onPage2.Valid, 0);
}

TEST_F(ListOps, DeleteOfAZoneBlanksItsNameAndMembersCutKeepsThem) {
    Channels(2, 4);
    MakeZone(0, "Z0", {2, 3});
    MakeZone(1, "Z1", {4});
    // The cut takes the zone out of use, but its name and member count stay as they were.
    List_Cut(cp(), ListZones, 1);
    EXPECT_EQ(cp().Zones[0].Valid, 0);
    EXPECT_EQ(cp().Zones[0].ZoneName.Text(), "Z0");
    EXPECT_EQ(cp().Zones[0].CH_Count, 2);
    List_Delete(cp(), ListZones, 2);
    // Delete fills the name with 16 spaces and sets the count to 0.
    EXPECT_EQ(cp().Zones[1].ZoneName.Raw(), QString(16, u' '));
    EXPECT_EQ(cp().Zones[1].CH_Count, 0);
}

TEST_F(ListOps, AnInsertNeverLeavesAnAlarmChannelOnAChannelOfTheOtherKind) {
    // No analog channel: AnaChan 0 stands for "none" and must not follow channel 1 down.
    for (int i : {0, 1}) cp().ChannelDadas[static_cast<size_t>(i)].Type = 1;
    cp().SettingsData.Alert.AnaChan = 0;
    cp().SettingsData.Alert.DigiChan = 1;
    ASSERT_TRUE(List_Insert(cp(), ListChannels, 1, messages()).result);
    EXPECT_EQ(cp().SettingsData.Alert.AnaChan, 0);
    EXPECT_EQ(cp().SettingsData.Alert.DigiChan, 2);   // followed its channel
    Channel(5, "Analog", 0);
    cp().SettingsData.Alert.AnaChan = 5;
    ASSERT_TRUE(List_Insert(cp(), ListChannels, 1, messages()).result);
    // The analog channel at index 5 moves to 6 with the second insert, and AnaChan follows it.
    EXPECT_EQ(cp().SettingsData.Alert.AnaChan, 6);
}

TEST_F(ListOps, InsertMovesChannelsAndTheirReferences) {
    Channels(8, 12);
    Channel(9, "Home");
    MakeZone(0, "Z", {9, 11});
    // A priority of 12 is channel 10 plus 2; it becomes 13 when that channel moves to index 11.
    MakeScan(0, "S", {10}, 10 + 2, 1);
    cp().SettingsData.Alert.DigiChan = 11;
    cp().APRS_Information.DigiUpChan[3] = 12;   // channel index 11
    // Insert at row 10 opens index 9 and moves every channel from there up one index. Zone {9, 11}
    // becomes {10, 12}, CurWorkCH goes from 9 to 10, scan {10} becomes {11}, DigiChan goes from 11
    // to 12, and the 1-based DigiUpChan goes from 12 to 13.
    const ListChange empty = List_Insert(cp(), ListChannels, 10, messages());
    EXPECT_TRUE(empty.result);
    EXPECT_EQ(cp().ChannelDadas[9].Valid, 0);   // the new row: not in use
    EXPECT_EQ(cp().ChannelDadas[9].ID, 10);     // each slot keeps its ID
    EXPECT_EQ(cp().ChannelDadas[10].Name.Text(), "Home");
    EXPECT_EQ(cp().ChannelDadas[10].ID, 11);
    EXPECT_EQ(ZoneMembers(0), (std::vector<int>{10, 12}));
    EXPECT_EQ(cp().Zones[0].CurWorkCH, 10);
    EXPECT_EQ(ScanMembers(0), (std::vector<int>{11}));
    EXPECT_EQ(cp().Scans[0].ScanSetting.Scn_PriorityCH1, 11 + 2);
    EXPECT_EQ(cp().Scans[0].ScanSetting.Scn_PriorityCH2, 1);   // a fixed choice
    EXPECT_EQ(cp().SettingsData.Alert.DigiChan, 12);
    EXPECT_EQ(cp().APRS_Information.DigiUpChan[3], 13);
    EXPECT_EQ(empty.firstRow, 10);
    // Every row from 10 to the end of the 4000-channel table shifted, so the span runs to 4000.
    EXPECT_EQ(empty.lastRow, 4000);

    List_Copy(cp(), ListChannels, 11);   // "Home"
    // The clipboard holds Home from index 10. The insert at row 10 puts that copy at index 9 as
    // Home1 and pushes the original to index 11, which moves the zone to {11, 13}.
    const ListChange pasted = List_Insert(cp(), ListChannels, 10, messages());
    EXPECT_TRUE(pasted.result);
    EXPECT_EQ(cp().ChannelDadas[9].Name.Text(), "Home1");
    EXPECT_EQ(cp().ChannelDadas[11].Name.Text(), "Home");
    EXPECT_EQ(ZoneMembers(0), (std::vector<int>{11, 13}));
}

TEST_F(ListOps, MovesStopAtTheEndsOfTheirLists) {
    Channels(0, 1);
    Channel(3999, "Last");
    Contact(9999, "LastContact", 0, 9);
    const Codeplug& c = cp();
    const ChannelData first = c.ChannelDadas[0];
    // Row 1 cannot move up nor row 4000 down, and the contact list stops at rows 1 and 10000 the
    // same way.
    EXPECT_FALSE(List_Move(cp(), ListChannels, 1, -1).result);
    EXPECT_FALSE(List_Move(cp(), ListChannels, 4000, +1).result);
    EXPECT_FALSE(List_Move(cp(), ListContacts, 10000, +1).result);
    EXPECT_FALSE(List_Move(cp(), ListContacts, 1, -1).result);
    EXPECT_FALSE(List_Move(cp(), ListZones, 2, -1).result);
    EXPECT_EQ(c.ChannelDadas[0], first);
    EXPECT_EQ(c.ChannelDadas[3999].Name.Text(), "Last");
    EXPECT_EQ(c.Contacts[9999].Name.Text(), "LastContact");
    // Rows 3999 and 4000 exchange records, so Last moves from index 3999 to 3998.
    EXPECT_TRUE(List_Move(cp(), ListChannels, 3999, +1).result);   // channels 3999 and 4000
    EXPECT_EQ(c.ChannelDadas[3998].Name.Text(), "Last");
}

// ---- Mended faults ---------------------------------------------------------------------------------

TEST_F(ListOps, ContactInsertRenumbersContactReferences) {
    Contact(0, "G1", 1, 100);
    Contact(1, "G2", 1, 200);
    Contact(2, "P", 0, 300);
    Contact(9999, "LastGroup", 1, 400);   // pushed out: counts as deleted
    Channels(2, 4);
    cp().ChannelDadas[2].Call_ID = 2;
    cp().ChannelDadas[3].Call_ID = 1;
    cp().ChannelDadas[4].Call_ID = 9999;
    MakeGroupList(0, "GL", {0, 1});
    MakeGroupList(1, "Far", {9999});
    cp().ChannelDadas[3].GroupID = 2;   // RX group list 2 loses its only member
    OneKeys& key = cp().SettingsData.OneKey.OneKeys[0];
    key.CallAttr = 2;
    key.CallList = 3;   // contact index 2
    // Insert at row 2 opens index 1 and moves the contacts below it down one index. The group call
    // at index 9999 falls off the end, and its references are handled as a delete.
    const ListChange change = List_Insert(cp(), ListContacts, 2, messages());
    EXPECT_TRUE(change.result);
    EXPECT_EQ(cp().Contacts[1].Valid, 0);
    EXPECT_EQ(cp().Contacts[2].Name.Text(), "G2");
    EXPECT_EQ(cp().Contacts[2].ID, 3);
    // Call_ID holds a contact index, so 2 becomes 3 and 1 becomes 2. 9999, now gone, falls back to
    // 0, the first contact in use.
    EXPECT_EQ(cp().ChannelDadas[2].Call_ID, 3);
    EXPECT_EQ(cp().ChannelDadas[3].Call_ID, 2);
    EXPECT_EQ(cp().ChannelDadas[4].Call_ID, 0);   // its contact is gone: the first in use
    // Group list 0 shifts from {0, 1} to {0, 2}. Group list 1 loses its only member and goes out
    // of use, so the channel's 1-based GroupID of 2 falls to 0.
    EXPECT_EQ(GroupMembers(0), (std::vector<int>{0, 2}));
    EXPECT_EQ(cp().GCall_List[1].Valid, 0);
    EXPECT_EQ(cp().ChannelDadas[3].GroupID, 0);
    // With CallAttr 2, CallList is 1-based, so 3 (index 2) becomes 4.
    EXPECT_EQ(key.CallList, 4);
    EXPECT_TRUE(change.others.Has(ListChannels));
    EXPECT_TRUE(change.others.Has(ListRxGroups));
}

TEST_F(ListOps, ContactMoveExchangesContactReferences) {
    Contact(1, "G2", 1, 200);
    Channels(2, 3);
    cp().ChannelDadas[2].Call_ID = 0;
    cp().ChannelDadas[3].Call_ID = 1;
    MakeGroupList(0, "GL", {0, 1});
    cp().SettingsData.OneKey.OneKeys[5].CallAttr = 2;
    cp().SettingsData.OneKey.OneKeys[5].CallList = 1;
    // Moving row 2 up exchanges contacts 0 and 1 while each slot keeps its ID. Every reference
    // swaps with them: the two Call_IDs, the members {0, 1} to {1, 0}, and the key's CallList from
    // 1 to 2.
    EXPECT_TRUE(List_Move(cp(), ListContacts, 2, -1).result);
    EXPECT_EQ(cp().Contacts[0].Name.Text(), "G2");
    EXPECT_EQ(cp().Contacts[0].ID, 1);
    EXPECT_EQ(cp().ChannelDadas[2].Call_ID, 1);
    EXPECT_EQ(cp().ChannelDadas[3].Call_ID, 0);
    EXPECT_EQ(GroupMembers(0), (std::vector<int>{1, 0}));
    EXPECT_EQ(cp().SettingsData.OneKey.OneKeys[5].CallList, 2);
}

TEST_F(ListOps, InsertNeverPushesOutChannel4000InUseOrTheLastGroupCall) {
    Channels(0, 9);
    Channel(3999, "Last");
    MakeZone(0, "Z", {3999});
    Staging() = Cur();
    // The insert would push index 3999, which is in use, off the end. It is refused with the one
    // message, leaving the set equal to the Staging snapshot.
    EXPECT_FALSE(List_Insert(cp(), ListChannels, 5, messages()).result);
    ASSERT_EQ(messages().texts(), QStringList{GetLangText(99140)});
    EXPECT_TRUE(Cur() == Staging());

    // Contact 10000 as the only group call: refused the same way.
    cp().Contacts[0].Valid = 0;
    Contact(9999, "OnlyGroup", 1, 9);
    Staging() = Cur();
    messages().clear();
    EXPECT_FALSE(List_Insert(cp(), ListContacts, 1, messages()).result);
    ASSERT_EQ(messages().texts(), QStringList{GetLangText(99141)});
    EXPECT_TRUE(Cur() == Staging());

    // Once channel 4000 is free, the insert goes through and nothing names the pushed-out slot.
    cp().ChannelDadas[3999].Valid = 0;
    // With index 3999 out of use the insert proceeds, and the channel pushed off the end is
    // handled as deleted.
    EXPECT_TRUE(List_Insert(cp(), ListChannels, 5, messages()).result);
    EXPECT_EQ(cp().Zones[0].Valid, 0);   // it named only the pushed-out slot
}

TEST_F(ListOps, NoMoveCrossesBetweenChannel4000AndTheVfos) {
    Channel(3999, "Last");
    MakeZone(0, "Z", {3999});
    const QString vfoA = cp().ChannelDadas[Codeplug::VfoA].Name.Text();
    const QString vfoB = cp().ChannelDadas[Codeplug::VfoB].Name.Text();
    // The move up from the VFO A row and both direct swaps with index 3999 are refused, so zone 0
    // keeps its member.
    EXPECT_FALSE(List_Move(cp(), ListChannels, Codeplug::VfoA + 1, -1).result);
    EXPECT_FALSE(Swap_Records(cp(), 3999, Codeplug::VfoA, ListChannels).result);
    EXPECT_FALSE(Swap_Records(cp(), Codeplug::VfoB, 3999, ListChannels).result);
    EXPECT_EQ(cp().ChannelDadas[3999].Name.Text(), "Last");
    EXPECT_EQ(ZoneMembers(0), (std::vector<int>{3999}));
    // The two VFOs exchange with each other; their slots keep their IDs.
    cp().APRS_Information.DigiUpChan[0] = Codeplug::VfoA + 1;
    // Moving the VFO B row up exchanges the two VFOs, and a 1-based reference to VFO A follows it
    // to VFO B's row.
    EXPECT_TRUE(List_Move(cp(), ListChannels, Codeplug::VfoB + 1, -1).result);
    EXPECT_EQ(cp().ChannelDadas[Codeplug::VfoA].Name.Text(), vfoB);
    EXPECT_EQ(cp().ChannelDadas[Codeplug::VfoB].Name.Text(), vfoA);
    EXPECT_EQ(cp().ChannelDadas[Codeplug::VfoA].ID, Codeplug::VfoA + 1);
    EXPECT_EQ(cp().APRS_Information.DigiUpChan[0], Codeplug::VfoB + 1);
}

TEST_F(ListOps, RoamingDeletesClearEveryReference) {
    RoamChannel(0, "R0");
    RoamChannel(1, "R1");
    MakeRoamZone(0, "RZ0", {0});
    MakeRoamZone(1, "RZ1", {1, 0});
    Channels(2, 3);
    cp().ChannelDadas[2].CurRoamZone = 1;   // numbers
    cp().ChannelDadas[3].CurRoamZone = 2;
    cp().Optional_Ex.CurRoamZone = 0;   // an index
    // Deleting row 1 removes roaming zone index 0. The channel holding number 1 drops to 0, the
    // one holding 2 keeps it, and the index in Optional_Ex moves to 1, the only zone still in use.
    List_Delete(cp(), ListRoamingZones, 1);
    EXPECT_EQ(cp().ChannelDadas[2].CurRoamZone, 0);
    EXPECT_EQ(cp().ChannelDadas[3].CurRoamZone, 2);
    EXPECT_EQ(cp().Optional_Ex.CurRoamZone, 1);

    // Deleting roaming channel index 1 removes it from RZ1, leaving {0}.
    const ListChange change = List_Delete(cp(), ListRoamingChannels, 2);
    EXPECT_EQ(RoamMembers(1), (std::vector<int>{0}));
    EXPECT_TRUE(change.others.Has(ListRoamingZones));
    List_Delete(cp(), ListRoamingChannels, 1);   // the last member: roaming zone 2 is out of use
    EXPECT_EQ(cp().RomaZones[1].Valid, 0);
    // The channel that held zone number 2 falls back to 0 once that zone goes out of use.
    EXPECT_EQ(cp().ChannelDadas[3].CurRoamZone, 0);
}

TEST_F(ListOps, ContactPasteKeepsTheGroupCallGuardAndTheReferences) {
    Contact(2, "P", 0, 300);
    List_Copy(cp(), ListContacts, 3);
    EXPECT_FALSE(List_Paste(cp(), ListContacts, 1).result);   // over the only group call
    EXPECT_EQ(cp().Contacts[0].Call_Type, 1);

    Contact(1, "G2", 1, 200);
    MakeGroupList(0, "GL", {0, 1});
    OneKeys& key = cp().SettingsData.OneKey.OneKeys[0];
    key.CallAttr = 2;
    key.CallList = 2;
    key.CallKind = 1;
    const ListChange change = List_Paste(cp(), ListContacts, 2);   // a private call over a group call
    EXPECT_TRUE(change.result);
    // The pasted private call leaves the group list, dropping it from {0, 1} to {0}, and the key
    // on that contact goes from CallKind 1 to 2.
    EXPECT_EQ(GroupMembers(0), (std::vector<int>{0}));
    EXPECT_EQ(key.CallKind, 2);
    EXPECT_TRUE(change.others.Has(ListRxGroups));
}

// The radio keys contacts by (Code, Call_Type): a paste takes the row as its ID only while no other
// contact of its call type holds it.
TEST_F(ListOps, PastedAndInsertedContactsNeverRepeatAnIdOfTheirCallType) {
    struct Case {
        const char* what;
        std::function<void()> setup;
        int copyRow;
        bool insert;   // else paste
        int row;
        int32_t code;   // of the contact at the row afterwards
    };
    // The pasted contact takes the next free number upward: with group calls holding 7, 8 and 9, a
    // paste onto row 7 gets 10.
    const Case cases[] = {
        {"copy contact 1, insert at row 1", [] {}, 1, true, 1, 2},
        {"a group call with ID 7 pasted onto row 7", [this] { Contact(3, "G7", 1, 7); }, 4, false, 7, 8},
        {"taken IDs in a run",
         [this] {
             Contact(1, "G7", 1, 7);
             Contact(2, "G8", 1, 8);
             Contact(3, "G9", 1, 9);
         },
         1, false, 7, 10},
        {"the ID held by another call type", [this] { Contact(3, "P7", 0, 7); }, 1, false, 7, 7},
        {"pasted over the contact that held the ID", [this] { Contact(6, "G7", 1, 7); }, 1, false, 7, 7},
        {"inserted where no contact holds the row's ID", [] {}, 1, true, 5, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        c.setup();
        ASSERT_TRUE(List_Copy(cp(), ListContacts, c.copyRow).result);
        const ListChange change =
            c.insert ? List_Insert(cp(), ListContacts, c.row, messages()) : List_Paste(cp(), ListContacts, c.row);
        ASSERT_TRUE(change.result);
        EXPECT_EQ(cp().Contacts[static_cast<size_t>(c.row - 1)].Code, c.code);
        // Every contact in use must then hold a distinct (Code, Call_Type) pair.
        std::set<std::pair<int32_t, int16_t>> keys;
        for (const ContactRecord& r : cp().Contacts) {
            if (r.Valid <= 0) continue;
            EXPECT_TRUE(keys.insert({r.Code, r.Call_Type}).second) << r.Code << "/" << r.Call_Type;
        }
    }
}

TEST_F(ListOps, PastedMemberListsKeepOnlyMembersInUse) {
    Channels(2, 5);
    MakeZone(0, "Z", {2, 3, 4});
    cp().Zones[0].CurWorkCH = 3;
    MakeScan(0, "S", {3, 5}, 3 + 2, 5 + 2);
    Contact(1, "G2", 1, 200);
    MakeGroupList(0, "GL", {0, 1});
    List_Copy(cp(), ListZones, 1);
    List_Copy(cp(), ListScanLists, 1);
    List_Copy(cp(), ListRxGroups, 1);
    // The copies were taken before channel 3 and contact 1 are deleted here, so the clipboard
    // still names both.
    List_Delete(cp(), ListChannels, 3 + 1);
    List_Delete(cp(), ListContacts, 1 + 1);

    List_Paste(cp(), ListZones, 5);
    // Pasting drops the deleted member: {2, 3, 4} comes back as {2, 4}, and CurWorkCH moves from 3
    // to 2, the first member left.
    EXPECT_EQ(ZoneMembers(4), (std::vector<int>{2, 4}));
    EXPECT_EQ(cp().Zones[4].CurWorkCH, 2);
    List_Paste(cp(), ListScanLists, 5);
    EXPECT_EQ(ScanMembers(4), (std::vector<int>{5}));
    // The first priority named channel 3 and falls to 0; the second names channel 5 and stays 7.
    EXPECT_EQ(cp().Scans[4].ScanSetting.Scn_PriorityCH1, 0);
    EXPECT_EQ(cp().Scans[4].ScanSetting.Scn_PriorityCH2, 5 + 2);
    List_Paste(cp(), ListRxGroups, 5);
    EXPECT_EQ(GroupMembers(4), (std::vector<int>{0}));

    // A zone whose members are all gone is pasted out of use.
    MakeZone(1, "Gone", {5});
    List_Copy(cp(), ListZones, 2);
    List_Delete(cp(), ListChannels, 5 + 1);
    List_Paste(cp(), ListZones, 7);
    EXPECT_EQ(cp().Zones[6].Valid, 0);
}

// A channel from the clipboard names no list record that went out of use since the copy.
TEST_F(ListOps, PastedChannelReferencesFollowTheirLists) {
    Channel(2, "Src");
    Contact(1, "G2", 1, 200);
    cp().Persons[0].Valid = 1;
    cp().Persons[3].Valid = 1;
    MakeScan(4, "S", {2});
    MakeGroupList(5, "GL", {1});
    RoamChannel(0, "R0");
    MakeRoamZone(6, "RZ", {0});
    ChannelData& src = cp().ChannelDadas[2];
    // GroupID and CurRoamZone are 1-based, while Call_ID, Own_ID and ScanList hold the indices 1,
    // 3 and 4 directly.
    src.Call_ID = 1;
    src.Own_ID = 3;
    src.ScanList = 4;
    src.GroupID = 5 + 1;
    src.CurRoamZone = 6 + 1;
    struct Case {
        const char* name;
        std::function<void(Codeplug&)> between;     // after the copy, before the paste
        std::function<void(ChannelData&)> expect;   // applied to the source channel
    };
    const Case cases[] = {
        {"nothing changed", [](Codeplug&) {}, [](ChannelData&) {}},
        {"contact deleted", [](Codeplug& c) { List_Delete(c, ListContacts, 1 + 1); },
         [](ChannelData& ch) {
             ch.Call_ID = 0;   // the first contact in use
             ch.GroupID = 0;   // the RX group list lost its only member
         }},
        {"radio ID deleted", [](Codeplug& c) { List_Delete(c, ListRadioIds, 3 + 1); },
         [](ChannelData& ch) { ch.Own_ID = 0; }},   // the first radio ID in use
        {"scan list deleted", [](Codeplug& c) { List_Delete(c, ListScanLists, 4 + 1); },
         [](ChannelData& ch) { ch.ScanList = 255; }},
        {"RX group list deleted", [](Codeplug& c) { List_Delete(c, ListRxGroups, 5 + 1); },
         [](ChannelData& ch) { ch.GroupID = 0; }},
        {"roaming zone deleted", [](Codeplug& c) { List_Delete(c, ListRoamingZones, 6 + 1); },
         [](ChannelData& ch) { ch.CurRoamZone = 0; }},
    };
    List_Copy(cp(), ListChannels, 3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a snapshot and is undone by copying the snapshot back, so no case
        // builds on another.
        Staging() = Cur();
        c.between(cp());
        ASSERT_TRUE(List_Paste(cp(), ListChannels, 12).result);
        // The expected channel is the source as the snapshot holds it, with only the fields the
        // case names changed.
        ChannelData expected = Staging().ChannelDadas[2];
        c.expect(expected);
        const ChannelData& pasted = cp().ChannelDadas[11];
        EXPECT_EQ(pasted.Call_ID, expected.Call_ID);
        EXPECT_EQ(pasted.Own_ID, expected.Own_ID);
        EXPECT_EQ(pasted.ScanList, expected.ScanList);
        EXPECT_EQ(pasted.GroupID, expected.GroupID);
        EXPECT_EQ(pasted.CurRoamZone, expected.CurRoamZone);
        Cur() = Staging();
    }
}

TEST_F(ListOps, ZoneBarAndArc4KeyRowsActOnTheEntryTheGridShows) {
    STR_ZONE_BARS& bar = cp().ZONE_BARS[3];
    bar.OnOff = 1;
    bar.Zone = 2;
    bar.Radius = 500;
    cp().LegacyList7[3].Valid = 1;
    EXPECT_TRUE(List_RowInUse(cp(), ListGpsZoneBars, 4));
    // Deleting row 4 resets index 3 to OnOff 0, Zone 255 and Radius 0, after which the row reads
    // as out of use.
    EXPECT_TRUE(List_Delete(cp(), ListGpsZoneBars, 4).result);
    EXPECT_EQ(bar.OnOff, 0);
    EXPECT_EQ(bar.Zone, 255);
    EXPECT_EQ(bar.Radius, 0);
    EXPECT_EQ(cp().LegacyList7[3].Valid, 1);   // the hidden legacy entry is not what the user sees
    EXPECT_FALSE(List_RowInUse(cp(), ListGpsZoneBars, 4));

    Arc4Key& key = cp().Arc4Keys[4];
    key.key_id = 5;
    key.emg_key = "ABCDE12345";
    cp().LegacyList8[4].Valid = 1;
    Channels(2, 3);
    cp().ChannelDadas[2].Arc4EmgCode = 5;   // key entry 4
    cp().ChannelDadas[3].Arc4EmgCode = 6;
    // Arc4EmgCode holds a key index plus 1. Cutting row 5 clears key index 4, so channel 2's 5
    // drops to 0 while channel 3's 6 stays.
    EXPECT_TRUE(List_Cut(cp(), ListArc4Keys, 5).result);
    EXPECT_EQ(key.key_id, 0);
    EXPECT_EQ(cp().LegacyList8[4].Valid, 1);
    EXPECT_EQ(cp().ChannelDadas[2].Arc4EmgCode, 0);
    EXPECT_EQ(cp().ChannelDadas[3].Arc4EmgCode, 6);
    EXPECT_FALSE(List_RowInUse(cp(), ListArc4Keys, 5));
}

// Deleting a range clears the references in one pass; the result is the one of deleting the rows
// one by one.
TEST_F(ListOps, DeletingARangeEqualsDeletingItsRowsOneByOne) {
    for (int i = 0; i < 600; ++i)
        Channel(i, QStringLiteral("C%1").arg(i).toLatin1().constData(), static_cast<int16_t>(i % 4));
    for (int z = 0; z < 40; ++z) {
        Zone& zone = cp().Zones[static_cast<size_t>(z)];
        MakeZone(z, "Z", {0});
        zone.CH_Count = 60;
        for (int k = 0; k < 60; ++k)
            zone.CH_Index[static_cast<size_t>(k)] = static_cast<int16_t>((z * 37 + k * 11) % 600);
        // Positions z mod 60 and (z + 7) mod 60 differ by 7, and their members differ by 77 mod
        // 600, so A and B start as different channels.
        zone.CurWorkCH = zone.CH_Index[static_cast<size_t>(z % 60)];
        zone.CurWorkCH_Sub = zone.CH_Index[static_cast<size_t>((z + 7) % 60)];
    }
    for (int s = 0; s < 30; ++s) {
        // The first priority, s times 13 plus 2, names channel s times 13; the second alternates
        // the fixed 0 and 1.
        MakeScan(s, "S", {0}, static_cast<int16_t>(2 + s * 13), static_cast<int16_t>(s % 2));
        ChannelList2& l = cp().Scans[static_cast<size_t>(s)].ChannelList2;
        l.CH_Count = 50;
        for (int k = 0; k < 50; ++k) l.CH_Index[static_cast<size_t>(k)] = static_cast<int16_t>((s * 53 + k * 7) % 600);
    }
    cp().SettingsData.Alert.AnaChan = 120;
    cp().SettingsData.Alert.DigiChan = 121;
    for (int k = 0; k < 8; ++k)
        cp().APRS_Information.DigiUpChan[static_cast<size_t>(k)] = static_cast<int16_t>(k * 70 + 1);
    cp().Optional_Ex.StartZone1 = 3;
    cp().Optional_Ex.StartCurChan1 = 30;

    Staging() = Cur();
    // Rows 101 to 450 are indices 100 to 449.
    const ListChange bulk = List_DeleteRows(cp(), ListChannels, 101, 450);
    // Staging gets the same rows deleted one at a time, to compare with the single range call on
    // Cur().
    for (int row = 101; row <= 450; ++row) List_Delete(Staging(), ListChannels, row);
    EXPECT_TRUE(bulk.result);
    EXPECT_EQ(bulk.firstRow, 101);
    EXPECT_EQ(bulk.lastRow, 450);
    // Slots past a member count hold no member; channel B may differ where the row-by-row order
    // replaced channel A by channel B (one pass keeps the two apart).
    for (size_t z = 0; z < 40; ++z) {
        SCOPED_TRACE(z);
        Zone& one = Cur().Zones[z];
        const Zone& rows = Staging().Zones[z];
        ASSERT_EQ(one.Valid, rows.Valid);
        ASSERT_EQ(ZoneMembers(static_cast<int>(z)),
                  std::vector<int>(rows.CH_Index.begin(), rows.CH_Index.begin() + rows.CH_Count));
        EXPECT_EQ(one.CurWorkCH, rows.CurWorkCH);
        const std::vector<int> members = ZoneMembers(static_cast<int>(z));
        EXPECT_NE(std::find(members.begin(), members.end(), one.CurWorkCH_Sub), members.end());
        EXPECT_NE(one.CurWorkCH_Sub, one.CurWorkCH);
        // The zone is copied over so that the closing whole-set comparison ignores the channel B
        // difference already checked.
        Staging().Zones[z] = one;
    }
    for (size_t s = 0; s < 30; ++s) {
        SCOPED_TRACE(s);
        const ScanList& rows = Staging().Scans[s];
        ASSERT_EQ(ScanMembers(static_cast<int>(s)),
                  std::vector<int>(rows.ChannelList2.CH_Index.begin(),
                                   rows.ChannelList2.CH_Index.begin() + rows.ChannelList2.CH_Count));
        EXPECT_EQ(Cur().Scans[s].ScanSetting, rows.ScanSetting);
        // Only the slots past the count may differ, so the arrays are copied over before the
        // whole-set comparison.
        Staging().Scans[s].ChannelList2.CH_Index = Cur().Scans[s].ChannelList2.CH_Index;
    }
    EXPECT_TRUE(Cur() == Staging());

    // All 4000 channels: every zone and scan list goes out of use.
    List_DeleteRows(cp(), ListChannels, 1, Codeplug::ChannelCount);
    EXPECT_TRUE(std::none_of(cp().Zones.begin(), cp().Zones.end(), [](const Zone& z) { return z.Valid > 0; }));
    EXPECT_TRUE(std::none_of(cp().Scans.begin(), cp().Scans.end(), [](const ScanList& s) { return s.Valid > 0; }));
    EXPECT_EQ(cp().ChannelDadas[Codeplug::VfoA].Valid, 1);   // the VFOs stay
    // The working zone falls back to 0 once no zone is in use.
    EXPECT_EQ(cp().SettingsData.Option.Work_Zone1, 0);
}

TEST_F(ListOps, DeletingContactsKeepsTheLastGroupCallOfTheRange) {
    Contact(1, "P", 0, 5);
    Contact(2, "G2", 1, 6);
    // Rows 1 to 3 hold group call 0, private call 1 and group call 2. Deleting all three would
    // leave no group call, so index 2 stays and the others go.
    const ListChange change = List_DeleteRows(cp(), ListContacts, 1, 3);
    EXPECT_EQ(cp().Contacts[0].Valid, 0);
    EXPECT_EQ(cp().Contacts[1].Valid, 0);
    EXPECT_EQ(cp().Contacts[2].Valid, 1);
    EXPECT_TRUE(IsLastContactOfType1(cp(), 2));
    EXPECT_EQ(cp().ChannelDadas[0].Call_ID, 2);   // the first contact in use
    EXPECT_TRUE(change.result);
}

}   // namespace
