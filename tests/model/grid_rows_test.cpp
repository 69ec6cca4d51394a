/*
 * Tests GetGridRowTexts, GetGridRowColours and ShowGridRow, which turn one record of a list kind
 * in the working codeplug into the texts and colours of a grid row. The fixture builds the default
 * codeplug once per suite. Before each test it copies the list tables and options back from the
 * file image and clears the edit state and ComboZone, so that changes one test makes to Cur() do
 * not reach the next. Row and EmptyRow build expected rows with one entry per grid column.
 * GetGridRowTexts takes a record index, while ShowGridRow takes a grid row, one higher because row
 * 0 is the header.
 */
#include "model/grid_rows.h"

#include "model/codeplug.h"
#include "model/default_codeplug.h"
#include "model/edit_state.h"
#include "model/table_sets.h"
#include "model_env.h"
#include "support/fake_messages.h"
#include "lang_key.h"

#include <gtest/gtest.h>

namespace {

// The expected texts of columns 1.. of a row; the label and filler columns are always empty.
QStringList Row(int16_t kind, std::initializer_list<QString> cells) {
    // Every column starts empty and the given cells fill columns from 1 upward in order.
    QStringList row(GridColumnCount(kind));
    int c = 1;
    for (const QString& text : cells) row[c++] = text;
    return row;
}

QStringList EmptyRow(int16_t kind) { return QStringList(GridColumnCount(kind)); }

// Every test starts from the default codeplug in the working set and a fresh edit state. The
// default codeplug is built once; each test gets the lists back from the file image, which InitData
// made equal to it (cheaper than a whole new codeplug per test).
class GridRows : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        RemoveDefaultFile();
        InitData(NoMessagesExpected());
    }
    static void RestoreListsFromImage() {
        Codeplug& cur = Cur();
        const Codeplug& image = FileImage();
        // Only these tables and the options are restored. A test that changes any other part of
        // Cur(), such as RX_Contacts, must reset it itself.
        cur.ChannelDadas = image.ChannelDadas;
        cur.Persons = image.Persons;
        cur.Zones = image.Zones;
        cur.Scans = image.Scans;
        cur.CBs = image.CBs;
        cur.Contacts = image.Contacts;
        cur.RomaZones = image.RomaZones;
        cur.ZONE_BARS = image.ZONE_BARS;
        cur.Arc4Keys = image.Arc4Keys;
        cur.AesKeys = image.AesKeys;
        cur.SMSTable9 = image.SMSTable9;
        cur.SMSTable10 = image.SMSTable10;
        cur.SMSTable11 = image.SMSTable11;
        cur.PreSMSs = image.PreSMSs;
        cur.FMDadas = image.FMDadas;
        cur.GCall_List = image.GCall_List;
        cur.AutoRepFreqs = image.AutoRepFreqs;
        cur.Wander_CHs = image.Wander_CHs;
        cur.EMG_Codes = image.EMG_Codes;
        cur.SettingsData.Option = image.SettingsData.Option;
    }

    void SetUp() override {
        RestoreListsFromImage();
        InitEditFlags();
        Editing().OptionEditCopy = Option{};
        // ComboZone holds the zone names that zone bar rows read. Clearing it puts each test back
        // to the state before the first activation.
        ComboZone.clear();
    }
    void TearDown() override {
        InitEditFlags();
        Editing().OptionEditCopy = Option{};
        ComboZone.clear();
    }

    // cp is the working codeplug that every renderer reads, so changes made through it show up in
    // the rendered rows.
    Codeplug& cp = Cur();
};

// The channel is reset to a blank record first, so no field from the default codeplug carries into
// a test.
ChannelData& UsedChannel(Codeplug& cp, int index, const char* name) {
    ChannelData& ch = cp.ChannelDadas[index];
    ch = ChannelData{};
    ch.Valid = 1;
    ch.Name = name;
    return ch;
}

// ---- The default codeplug --------------------------------------------------------------------

TEST_F(GridRows, DefaultCodeplugRows) {
    const ChannelData& ch1 = cp.ChannelDadas[0];
    ASSERT_GT(ch1.Valid, 0);
    // Record 0 is channel 1. The texts include the empty label column 0 and the empty filler
    // column.
    const QStringList channel = GetGridRowTexts(cp, ListChannels, 0);
    EXPECT_EQ(channel[1], "440.00000");
    EXPECT_EQ(channel[2], "440.00000");
    // Enumerated columns read key base + value, here 10053 + Type.
    EXPECT_EQ(channel[3], L(10053 + ch1.Type));
    EXPECT_EQ(channel[6], L(10050));
    EXPECT_EQ(channel[8], "Channel 1");
    EXPECT_EQ(channel[11], L(10063));
    EXPECT_EQ(channel.last(), "");

    // VFO A and the FM VFO render like every other row of their lists.
    EXPECT_EQ(GetGridRowTexts(cp, ListChannels, Codeplug::VfoA)[8], cp.ChannelDadas[Codeplug::VfoA].Name.Text());
    // FM frequencies show two decimals; the VFO row differs only in its last column's text.
    EXPECT_EQ(GetGridRowTexts(cp, ListFmChannels, 0), Row(ListFmChannels, {"88.00", L(11351)}));
    EXPECT_EQ(GetGridRowTexts(cp, ListFmChannels, Codeplug::FmVfo), Row(ListFmChannels, {"88.00", L(11350)}));

    // Unused records of lists with an in-use test show nothing.
    for (int16_t kind : {0, 1, 2, 3, 4, 5, 6, 9, 10, 11, 12, 13, 15, 17, 19})
        EXPECT_EQ(GetGridRowTexts(cp, kind, 50), EmptyRow(kind)) << kind;

    // Lists without an in-use test show every record.
    EXPECT_EQ(GetGridRowTexts(cp, ListArc4Keys, 0), Row(ListArc4Keys, {L(39006), ""}));
    EXPECT_EQ(GetGridRowTexts(cp, ListAesKeys, 254), Row(ListAesKeys, {L(39006), ""}));
    // Codes show as four hexadecimal digits.
    EXPECT_EQ(GetGridRowTexts(cp, ListEncryptionCodes, 31), Row(ListEncryptionCodes, {"FFFF", "FFFF"}));
    EXPECT_EQ(GetGridRowTexts(cp, ListAutoRepOffsets, 0), EmptyRow(ListAutoRepOffsets));
    const QStringList bar = GetGridRowTexts(cp, ListGpsZoneBars, 0);
    // With ComboZone still empty, the zone column of a bar row is empty.
    EXPECT_EQ(bar, Row(ListGpsZoneBars, {L(299978), "", "0", "0", "0", L(22040), "0", "0", "0", L(22042), "0"}));
}

TEST_F(GridRows, NoRowsForKind14AndUnknownKinds) {
    for (int16_t kind : {int16_t(14), int16_t(-1), int16_t(21)})
        EXPECT_EQ(GetGridRowTexts(cp, kind, 0), EmptyRow(kind)) << kind;
}

// ---- The channel side ------------------------------------------------------------------------

TEST_F(GridRows, FilledChannel) {
    cp.Contacts[7].Valid = 1;
    cp.Contacts[7].Name = "Dispatch";
    cp.Persons[2].Valid = 1;
    cp.Persons[2].Name = "Unit 12";
    ChannelData& ch = UsedChannel(cp, 9, "Repeater");
    // Dup 2 subtracts the offset: 439.1 - 7.6 = 431.5, shown with five decimals. Call_ID and
    // Own_ID index Contacts and Persons, so the row shows "Dispatch" and "Unit 12".
    ch.RX_Fre = 439.1;
    ch.Dup = 2;
    ch.Offset_Fre = 7.6;
    ch.Type = 2;
    ch.Power = 1;
    ch.WN = 1;
    ch.Dec_Type = 1;
    ch.Dec_CTCSS = 12;
    ch.Enc_Type = 2;
    ch.Enc_DCS = 531;
    ch.Call_ID = 7;
    ch.Own_ID = 2;
    ch.RPGA = 2;
    EXPECT_EQ(GetGridRowTexts(cp, ListChannels, 9),
              Row(ListChannels, {"439.10000", "431.50000", L(10055), L(10058), L(10062), "97.4", "D023I", "Repeater",
                                 "Dispatch", "Unit 12", L(10065)}));
}

TEST_F(GridRows, ChannelReferencesOutsideTheirTablesAreEmpty) {
    cp.Contacts[0].Valid = 1;
    cp.Contacts[0].Name = "First";
    cp.Persons[0].Valid = 1;
    cp.Persons[0].Name = "Me";
    ChannelData& ch = UsedChannel(cp, 3, "Odd");
    struct Case {
        int32_t callId;
        int16_t ownId;
        const char* contact;
        const char* person;
    };
    // A name appears only for an index inside its table that points at a used record. Negative,
    // too large or unused indexes give an empty cell.
    const Case cases[] = {{0, 0, "First", "Me"},
                          {10000, 250, "", ""},
                          {-1, -1, "", ""},
                          {2147483647, 32767, "", ""},
                          {1, 1, "", ""}};   // 1, 1: in range but unused
    for (const Case& c : cases) {
        ch.Call_ID = c.callId;
        ch.Own_ID = c.ownId;
        const QStringList row = GetGridRowTexts(cp, ListChannels, 3);
        EXPECT_EQ(row[9], c.contact) << c.callId;
        EXPECT_EQ(row[10], c.person) << c.ownId;
    }
}

TEST_F(GridRows, ChannelColoursFollowTheType) {
    using enum CellColour;
    ChannelData& ch = UsedChannel(cp, 0, "A");
    struct Case {
        int16_t type;
        CellColour c5, c6, c7, c9, c10, c11;
    };
    // Types 0 and 2 colour columns 5, 6, 7 and 11 black and columns 9 and 10 grey. Types 1 and 3
    // swap these colours. All other columns stay Default.
    const Case cases[] = {{0, Black, Black, Black, Grey, Grey, Black},
                          {1, Grey, Grey, Grey, Black, Black, Grey},
                          {2, Black, Black, Black, Grey, Grey, Black},
                          {3, Grey, Grey, Grey, Black, Black, Grey}};
    for (const Case& c : cases) {
        ch.Type = c.type;
        const std::vector<CellColour> col = GetGridRowColours(cp, ListChannels, 0);
        ASSERT_EQ(col.size(), 13u);
        EXPECT_EQ(col[5], c.c5) << c.type;
        EXPECT_EQ(col[6], c.c6) << c.type;
        EXPECT_EQ(col[7], c.c7) << c.type;
        EXPECT_EQ(col[9], c.c9) << c.type;
        EXPECT_EQ(col[10], c.c10) << c.type;
        EXPECT_EQ(col[11], c.c11) << c.type;
        for (int other : {0, 1, 2, 3, 4, 8, 12}) EXPECT_EQ(col[other], Default) << c.type << "/" << other;
    }
    // An unused channel, and a list without colour rules, get Default in every column.
    ch.Valid = 0;
    for (CellColour c : GetGridRowColours(cp, ListChannels, 0)) EXPECT_EQ(c, Default);
    for (CellColour c : GetGridRowColours(cp, ListZones, 0)) EXPECT_EQ(c, Default);
    // An index beyond the table still gets one colour per column.
    EXPECT_EQ(GetGridRowColours(cp, ListChannels, 5000).size(), 13u);
}

TEST_F(GridRows, Zones) {
    UsedChannel(cp, 4, "Main");
    cp.ChannelDadas[5] = ChannelData{};
    cp.ChannelDadas[5].Name = "Unused";   // named though not in use
    Zone& z = cp.Zones[1];
    z.Valid = 1;
    z.ZoneName = "City";
    z.CH_Count = 2;
    z.CurWorkCH = 4;
    z.CurWorkCH_Sub = 5;
    // The current channels are shown by name even when the channel is not in use, as record 5
    // shows.
    EXPECT_EQ(GetGridRowTexts(cp, ListZones, 1), Row(ListZones, {"", "", "City", "2", "Main", "Unused"}));

    z.CurWorkCH = 4002;   // beyond the channel table
    z.CurWorkCH_Sub = -1;
    EXPECT_EQ(GetGridRowTexts(cp, ListZones, 1), Row(ListZones, {"", "", "City", "2", "", ""}));

    z.CurWorkCH = 4;
    z.CH_Count = 0;   // no members: no current channels shown
    EXPECT_EQ(GetGridRowTexts(cp, ListZones, 1), Row(ListZones, {"", "", "City", "0", "", ""}));
}

TEST_F(GridRows, ScanLists) {
    UsedChannel(cp, 0, "Home");
    ScanList& s = cp.Scans[0];
    s.Valid = 1;
    s.Name = "Local";
    s.ChannelList2.CH_Count = 3;
    s.ScanSetting.Scn_Mode = 0;
    s.ScanSetting.Scn_PriorityCH1 = 2;   // channel index 0
    s.ScanSetting.Scn_PriorityCH2 = 1;   // the selected channel
    s.ScanSetting.Scn_LookBackTimeA = 25;
    s.ScanSetting.Scn_LookBackTimeB = 5;
    s.ScanSetting.Scn_DropoutDelay = 0;
    s.ScanSetting.Scn_DwellTime = 255;
    // Scan times are stored in tenths of a second: 25 shows 2.5 and 255 shows 25.5.
    EXPECT_EQ(GetGridRowTexts(cp, ListScanLists, 0),
              Row(ListScanLists, {"Local", "3", L(2430), "Home", L(10320), "2.5", "0.5", "0.0", "25.5"}));

    // Values 0 and 1 are fixed texts. From 2 on, the value minus 2 is a channel index, shown by
    // name only when it is in use. So 4003 maps to index 4001, VFO B, and 4004 falls outside the
    // table.
    const struct {
        int16_t value;
        QString expected;
    } priorities[] = {{0, L(2430)},
                      {1, L(10320)},
                      {2, "Home"},
                      {12, ""},   // channel index 10: not in use
                      {4003, cp.ChannelDadas[Codeplug::VfoB].Name.Text()},
                      {4004, ""},
                      {-7, ""}};
    for (const auto& p : priorities) {
        s.ScanSetting.Scn_PriorityCH1 = p.value;
        EXPECT_EQ(GetGridRowTexts(cp, ListScanLists, 0)[4], p.expected) << p.value;
    }
}

TEST_F(GridRows, RoamingZonesFmAndRoamingChannels) {
    cp.RomaZones[63].Valid = 1;
    cp.RomaZones[63].Name = "Net";
    cp.RomaZones[63].RomaCH_Count = 12;
    EXPECT_EQ(GetGridRowTexts(cp, ListRoamingZones, 63), Row(ListRoamingZones, {"Net", "12"}));

    Wander_CH& w = cp.Wander_CHs[0];
    w.Valid = 1;
    w.RX_Freq = 438.5;
    w.TX_Freq = 431.0;
    w.CC = 16;
    w.Slot = 1;
    w.WCName = "Site";
    EXPECT_EQ(GetGridRowTexts(cp, ListRoamingChannels, 0),
              Row(ListRoamingChannels, {"438.50000", "431.00000", L(11912), L(11911), "Site"}));
    // A CC of 15 or less shows as a number, while 16 shows a text. A slot outside the known values
    // shows the same text as slot 2.
    w.CC = 15;
    w.Slot = 9;
    EXPECT_EQ(GetGridRowTexts(cp, ListRoamingChannels, 0)[3], "15");
    EXPECT_EQ(GetGridRowTexts(cp, ListRoamingChannels, 0)[4], L(11912));

    cp.AutoRepFreqs[3] = 0.6;
    // Offsets are stored in MHz and shown in kHz with two decimals: 0.6 gives "600.00 KHz".
    EXPECT_EQ(GetGridRowTexts(cp, ListAutoRepOffsets, 3), Row(ListAutoRepOffsets, {"600.00 KHz"}));
}

TEST_F(GridRows, ZoneBarsReadZoneNamesAndUnitOfTheirSnapshots) {
    STR_ZONE_BARS& b = cp.ZONE_BARS[2];
    b.OnOff = 1;
    b.Zone = 1;
    b.LatiDegree = 52;
    b.LatiMinInt = 31;
    b.LatiMinMark = 12;
    b.LatiKind = 1;
    b.LongtiDegree = 13;
    b.LongtiMinInt = 24;
    b.LongtiMinMark = 5;
    b.LongtiKind = 1;
    b.Radius = 100;
    cp.Zones[0].ZoneName = "First";
    cp.Zones[1].ZoneName = "Harbour";

    // Before the first activation the zone list is empty.
    EXPECT_EQ(GetGridRowTexts(cp, ListGpsZoneBars, 2),
              Row(ListGpsZoneBars, {L(299979), "", "52", "31", "12", L(22041), "13", "24", "5", L(22043), "100"}));

    // RefreshComboZone fills ComboZone with 256 entries, and the bar's Zone value indexes them.
    // 255 gives "Off", and 250 gives an empty text.
    RefreshComboZone(cp);
    ASSERT_EQ(ComboZone.size(), 256);
    EXPECT_EQ(GetGridRowTexts(cp, ListGpsZoneBars, 2)[2], "Harbour");
    b.Zone = 255;
    EXPECT_EQ(GetGridRowTexts(cp, ListGpsZoneBars, 2)[2], "Off");
    b.Zone = 250;
    EXPECT_EQ(GetGridRowTexts(cp, ListGpsZoneBars, 2)[2], "");

    // Renamed after the activation: the snapshot still holds the old name.
    b.Zone = 1;
    cp.Zones[1].ZoneName = "Renamed";
    EXPECT_EQ(GetGridRowTexts(cp, ListGpsZoneBars, 2)[2], "Harbour");
    // A list shorter than the value falls back to its first entry.
    ComboZone = QStringList{"Only"};
    EXPECT_EQ(GetGridRowTexts(cp, ListGpsZoneBars, 2)[2], "Only");

    // Feet once the working record says so; the options editor's copy does not count.
    Editing().OptionEditCopy.Ext_Opt1 = 4;
    EXPECT_EQ(GetGridRowTexts(cp, ListGpsZoneBars, 2)[11], "100");
    cp.SettingsData.Option.Ext_Opt1 = 4;
    // In feet, 100 shows as 328.
    EXPECT_EQ(GetGridRowTexts(cp, ListGpsZoneBars, 2)[11], "328");
    b.Radius = 2147483647;   // no overflow in the conversion
    EXPECT_EQ(GetGridRowTexts(cp, ListGpsZoneBars, 2)[11], "7045550034");
}

// ---- Contacts, messages and keys -------------------------------------------------------------

void FillContact(ContactRecord& c) {
    // The record is reset first so that no field is left from the default codeplug.
    c = ContactRecord{};
    c.Valid = 1;
    c.Code = 2620001;
    c.Ring = 2;
    c.MyFriend = 1;
    c.Name = "Anna";
    c.City = "Bonn";
    c.Call_Type = 0;
    c.CallSign = "DL1ABC";
    c.Prov = "NRW";
    c.Country = "Germany";
    c.Remarks = "net";
}

TEST_F(GridRows, ContactsAndTheirRingColumn) {
    FillContact(cp.Contacts[9999]);
    EXPECT_EQ(GetGridRowTexts(cp, ListContacts, 9999),
              Row(ListContacts, {"2620001", L(20558), "Anna", "Bonn", L(10550), "DL1ABC", "NRW", "Germany", "net"}));
    const struct {
        int16_t ring;
        uint8_t friendFlag;
        int32_t key;
    } rings[] = {{1, 0, 10554}, {2, 0, 20557}, {2, 1, 20558}, {0, 1, 10553}, {5, 0, 10553}, {-1, 0, 10553}};
    for (const auto& r : rings) {
        cp.Contacts[9999].Ring = r.ring;
        cp.Contacts[9999].MyFriend = r.friendFlag;
        EXPECT_EQ(GetGridRowTexts(cp, ListContacts, 9999)[2], L(r.key)) << r.ring << "/" << int(r.friendFlag);
    }
}

TEST_F(GridRows, ContactDatabasePages) {
    FillContact(cp.RX_Contacts[40004]);
    cp.RX_Contacts[20000].Valid = 0;
    cp.RX_Contacts[20000].Name = "Hidden";
    EXPECT_EQ(GetGridRowTexts(cp, ListContactDatabase, 40004)[3], "Anna");
    EXPECT_EQ(GetGridRowTexts(cp, ListContactDatabase, 20000), EmptyRow(ListContactDatabase));
    // An index past the database or a negative one gives an empty row.
    EXPECT_EQ(GetGridRowTexts(cp, ListContactDatabase, 500000), EmptyRow(ListContactDatabase));
    EXPECT_EQ(GetGridRowTexts(cp, ListContactDatabase, -1), EmptyRow(ListContactDatabase));

    GridTable grid(GridRowCount(ListContactDatabase), GridColumnCount(ListContactDatabase));
    // Grid row 5 on page 2 is record 2*20000 + 5 - 1 = 40004.
    ShowGridRow(cp, ListContactDatabase, 5, grid, 2);
    EXPECT_EQ(grid.Text(5, 3), "Anna");
    // The last page reaches beyond the table: its rows stay empty.
    grid.SetText(20000, 3, "stale");
    // On page 25, row 20000 would be record 519999, which lies past the table, so the stale text
    // is cleared.
    ShowGridRow(cp, ListContactDatabase, 20000, grid, 25);
    EXPECT_EQ(grid.Text(20000, 3), "");
    // The fixture does not restore RX_Contacts, so the test resets the records it changed.
    cp.RX_Contacts[40004] = ContactRecord{};
    cp.RX_Contacts[20000] = ContactRecord{};
}

TEST_F(GridRows, RadioIdsAndCallBook) {
    cp.Persons[0].Valid = 1;
    cp.Persons[0].Code = 1234567;
    cp.Persons[0].Name = "Base";
    EXPECT_EQ(GetGridRowTexts(cp, ListRadioIds, 0), Row(ListRadioIds, {"1234567", "", "Base"}));

    CB& cb = cp.CBs[127];
    cb.Valid = 1;
    cb.CallID = " 0123456789";
    cb.Num = 4;
    cb.CBName = "Office";
    // Num limits how many characters of CallID are shown, and the leading blank does not appear: 4
    // gives "0123". A Num beyond the text shows all of it, and a negative Num shows nothing.
    EXPECT_EQ(GetGridRowTexts(cp, ListCallBook, 127), Row(ListCallBook, {"0123", "Office"}));
    cb.Num = 20;
    EXPECT_EQ(GetGridRowTexts(cp, ListCallBook, 127)[1], "0123456789");
    cb.Num = -3;
    EXPECT_EQ(GetGridRowTexts(cp, ListCallBook, 127)[1], "");
}

TEST_F(GridRows, MessagesOfTheFourTables) {
    const QString text = QStringLiteral("line one\r\nline two");
    const auto fill = [&](SMSData& m) {
        m.Valid = 1;
        m.Code = 77;
        m.Readed = 1;
        m.Attr = 0;
        m.Context = text;
    };
    fill(cp.SMSTable9[0]);
    fill(cp.SMSTable10[0]);
    fill(cp.SMSTable11[0]);
    fill(cp.PreSMSs[99]);
    cp.PreSMSs[99].Context = text + QChar(0);   // as read from a data file
    // Each CR LF pair shows as a bar, and the trailing NUL is not shown.
    const QString shown = QStringLiteral("line one|line two");
    // Tables 9 and 10 show texts for both Readed and Attr, while table 11 and the prefab list
    // leave the Readed column empty.
    EXPECT_EQ(GetGridRowTexts(cp, ListMessages9, 0), Row(ListMessages9, {"77", L(10951), L(10952), shown}));
    EXPECT_EQ(GetGridRowTexts(cp, ListMessages10, 0), Row(ListMessages10, {"77", L(11051), L(11052), shown}));
    EXPECT_EQ(GetGridRowTexts(cp, ListMessages11, 0), Row(ListMessages11, {"77", "", L(11150), shown}));
    EXPECT_EQ(GetGridRowTexts(cp, ListPrefabMessages, 99), Row(ListPrefabMessages, {"77", "", L(11250), shown}));
}

TEST_F(GridRows, PrivacyKeysAreHiddenUnlessShown) {
    Arc4Key& arc = cp.Arc4Keys[0];
    arc.key_id = 3;
    arc.isshowdata = 0;
    arc.emg_key = "12AB";
    // Unless isshowdata is 1, the key is masked as eight x. A key_id of 0 shows the empty-slot
    // text and no key.
    EXPECT_EQ(GetGridRowTexts(cp, ListArc4Keys, 0), Row(ListArc4Keys, {"3", "xxxxxxxx"}));
    arc.isshowdata = 1;
    EXPECT_EQ(GetGridRowTexts(cp, ListArc4Keys, 0), Row(ListArc4Keys, {"3", "12AB      "}));   // as stored
    arc.emg_key = QString("12 ") + QChar(0);   // as a data file leaves it: the text ends at the NUL
    EXPECT_EQ(GetGridRowTexts(cp, ListArc4Keys, 0), Row(ListArc4Keys, {"3", "12 "}));
    arc.emg_key = "12AB";
    arc.isshowdata = 2;
    EXPECT_EQ(GetGridRowTexts(cp, ListArc4Keys, 0)[2], "xxxxxxxx");
    arc.key_id = 0;
    arc.isshowdata = 1;
    EXPECT_EQ(GetGridRowTexts(cp, ListArc4Keys, 0), Row(ListArc4Keys, {L(39006), ""}));

    AesKey& aes = cp.AesKeys[254];
    aes.key_id = 255;
    aes.isshowdata = 0;
    aes.EMG_Key = QString(64, u'F');
    EXPECT_EQ(GetGridRowTexts(cp, ListAesKeys, 254), Row(ListAesKeys, {"255", "xxxxxxxx"}));
    aes.isshowdata = 1;
    EXPECT_EQ(GetGridRowTexts(cp, ListAesKeys, 254)[2], QString(64, u'F'));
}

TEST_F(GridRows, RxGroupListsJoinTheirMembers) {
    cp.Contacts[0].Valid = 1;
    cp.Contacts[0].Name = "Alpha";
    cp.Contacts[1].Valid = 0;
    cp.Contacts[1].Name = "Gone";
    cp.Contacts[2].Valid = 1;
    cp.Contacts[2].Name = "Charlie";
    GCall& g = cp.GCall_List[0];
    g.Valid = 1;
    g.G_Name = "Team";
    g.G_Count = 2;
    g.G_Call[0] = 0;
    g.G_Call[1] = 1;
    // Members are joined by bars, and an unused contact adds an empty name, so Alpha followed by
    // the unused Gone gives "Alpha|".
    EXPECT_EQ(GetGridRowTexts(cp, ListRxGroups, 0), Row(ListRxGroups, {"Team", "2", "Alpha|"}));

    g.G_Count = 3;
    g.G_Call[1] = 10000;   // outside the contact table
    g.G_Call[2] = 2;
    EXPECT_EQ(GetGridRowTexts(cp, ListRxGroups, 0)[3], "Alpha||Charlie");
    g.G_Count = 0;
    EXPECT_EQ(GetGridRowTexts(cp, ListRxGroups, 0)[3], "");
    g.G_Count = 500;   // a damaged count reads no further than the member table
    for (int32_t& m : g.G_Call) m = 2;
    // The count is capped at the 64 members the table holds.
    EXPECT_EQ(GetGridRowTexts(cp, ListRxGroups, 0)[3], QStringList(64, "Charlie").join('|'));
    g.G_Count = -4;
    EXPECT_EQ(GetGridRowTexts(cp, ListRxGroups, 0)[3], "");
}

TEST_F(GridRows, EncryptionCodes) {
    cp.EMG_Codes[0] = {26, 65535};
    EXPECT_EQ(GetGridRowTexts(cp, ListEncryptionCodes, 0), Row(ListEncryptionCodes, {"001A", "FFFF"}));
}

TEST_F(GridRows, RecordIndexesOutsideEveryTableGiveEmptyRows) {
    for (int16_t kind = 0; kind < ListKindCount; ++kind) {
        const int32_t rows = GetListKindInfo(kind).rows;
        // For the contact database the table ends at 500000, not at its grid row count.
        for (int32_t index : {-1, kind == ListContactDatabase ? 500000 : rows, 2147483647})
            EXPECT_EQ(GetGridRowTexts(cp, kind, index), EmptyRow(kind)) << kind << "/" << index;
    }
}

// ---- ShowGridRow -----------------------------------------------------------------------------

TEST_F(GridRows, ShowGridRowWritesOneRowOfAGrid) {
    GridTable grid(GridRowCount(ListChannels), GridColumnCount(ListChannels));
    ShowGridRow(cp, ListChannels, 1, grid);   // channel 1 of the default codeplug
    EXPECT_EQ(grid.Text(1, 1), "440.00000");
    EXPECT_EQ(grid.Text(1, 8), "Channel 1");
    EXPECT_EQ(grid.Text(1, 0), "");   // the label is not the renderer's

    // Rows outside the grid change nothing, nor does the header row (row 0: no row chosen yet).
    grid.SetText(0, 1, "caption");
    ShowGridRow(cp, ListChannels, 0, grid);
    ShowGridRow(cp, ListChannels, -1, grid);
    // grid.Rows() is one past the last row.
    ShowGridRow(cp, ListChannels, grid.Rows(), grid);
    EXPECT_EQ(grid.Text(0, 1), "caption");

    // A row that no longer holds a used record is emptied, and keeps its colours.
    ChannelData& ch = cp.ChannelDadas[0];
    // Type 3 greys column 11 and blacks column 9.
    ch.Type = 3;
    ShowGridRow(cp, ListChannels, 1, grid);
    EXPECT_EQ(grid.Colour(1, 11), CellColour::Grey);
    EXPECT_EQ(grid.Colour(1, 9), CellColour::Black);
    grid.SetText(1, 12, "filler");
    ch.Valid = 0;
    // Emptying clears the texts of columns 1 onward, the filler included, but keeps the colours
    // from the render before.
    ShowGridRow(cp, ListChannels, 1, grid);
    for (int16_t c = 1; c < grid.Cols(); ++c) EXPECT_EQ(grid.Text(1, c), "") << c;
    EXPECT_EQ(grid.Colour(1, 11), CellColour::Grey);

    // Kind 14 only empties the row.
    grid.SetText(2, 3, "old");
    ShowGridRow(cp, ListUnused14, 2, grid);
    EXPECT_EQ(grid.Text(2, 3), "");

    // VFO B is the last row of the channel grid.
    ShowGridRow(cp, ListChannels, 4002, grid);
    EXPECT_EQ(grid.Text(4002, 8), cp.ChannelDadas[Codeplug::VfoB].Name.Text());
}

TEST_F(GridRows, ShowGridRowOnANarrowGridWritesOnlyItsColumns) {
    GridTable grid(3, 4);
    // A grid with fewer columns than the list gets only its first columns.
    ShowGridRow(cp, ListChannels, 1, grid);
    EXPECT_EQ(grid.Text(1, 1), "440.00000");
    EXPECT_EQ(grid.Text(1, 3), GetGridRowTexts(cp, ListChannels, 0)[3]);
}

TEST_F(GridRows, EnumerationTextsOfTheKnownValuesExist) {
    // Computed keys: every value a record can hold in range has an English text.
    std::vector<int32_t> keys;
    // The ranges cover the in-range values: 0 to 3 for the four-valued fields, 0 to 1 for the
    // two-valued ones and 0 to 2 for the three-valued ones.
    for (int v = 0; v <= 3; ++v) keys.insert(keys.end(), {10053 + v, 10057 + v, 10063 + v});
    for (int v = 0; v <= 1; ++v)
        keys.insert(keys.end(),
                    {10061 + v, 299978 + v, 22040 + v, 22042 + v, 11350 + v, 10950 + v, 11050 + v, 2430 + v});
    for (int v = 0; v <= 2; ++v) keys.insert(keys.end(), {10550 + v, 11910 + v});
    keys.insert(keys.end(), {10553, 10554, 20557, 20558, 10952, 11052, 11150, 11250, 10320, 39006, 10050});
    for (int32_t key : keys) EXPECT_FALSE(L(key).isEmpty()) << key;
}

}   // namespace
