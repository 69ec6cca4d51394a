/*
 * Tests that InitData builds the default codeplug: which records each table marks as used, the
 * values of the factory channel, contact, FM and roaming records, the settings defaults, the
 * band-dependent frequencies, and that a rebuild after edits equals a fresh codeplug. Each fixture
 * test starts from SetUp, which clears the default file and the band code and then calls InitData,
 * so Cur() and FileImage() hold a newly built codeplug. The last two tests run outside the fixture
 * and check the radio information placeholders and the bounds checks of the record helpers.
 */
#include "model/default_codeplug.h"

#include "app/bands.h"
#include "model/codeplug.h"
#include "model/default_channel.h"
#include "model/radio_info.h"
#include "model/ref_upkeep.h"
#include "model/table_sets.h"
#include "model_env.h"
#include "support/fake_messages.h"

#include <QDate>
#include <QLocale>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

namespace {

// Collects the indexes whose Valid is above zero, in ascending order, so comparing the result with
// a whole vector checks both that the named records are used and that no other record is.
template <class Table>
std::vector<int> UsedIndexes(const Table& table) {
    std::vector<int> used;
    for (int i = 0; i < static_cast<int>(table.size()); ++i)
        if (table[i].Valid > 0) used.push_back(i);
    return used;
}

class DefaultCodeplug : public ::testing::Test {
protected:
    void SetUp() override {
        // The file is removed and the band reset before InitData runs, so the built codeplug
        // depends on nothing an earlier test left behind.
        RemoveDefaultFile();
        SetBandCode(0);
        InitData(NoMessagesExpected());
    }
    // FollowsTheBandCurrentAtNew sets band 14; resetting it here keeps that band from reaching the
    // tests that follow, including the ones outside this fixture.
    void TearDown() override { SetBandCode(0); }
};

TEST_F(DefaultCodeplug, TwoChannelsAndBothVfosFromTheFactoryChannel) {
    const Codeplug& cp = Cur();
    // Two ordinary channels plus the two VFO slots; the VFO slots sit at their own fixed indexes,
    // not after channel 2.
    EXPECT_EQ(UsedIndexes(cp.ChannelDadas), (std::vector<int>{0, 1, Codeplug::VfoA, Codeplug::VfoB}));
    struct Case {
        int index;
        double rx;
        const char* name;
    };
    // VFO A repeats channel 1 at 440.0 and VFO B repeats channel 2 at 155.0, and every other
    // checked field is the same for all four records.
    const Case cases[] = {{0, 440.0, "Channel 1"},
                          {1, 155.0, "Channel 2"},
                          {Codeplug::VfoA, 440.0, "Channel VFO A"},
                          {Codeplug::VfoB, 155.0, "Channel VFO B"}};
    for (const Case& c : cases) {
        const ChannelData& ch = cp.ChannelDadas[c.index];
        // IDs count from 1, so channel index 0 has ID 1 and VFO A has ID VfoA + 1.
        EXPECT_EQ(ch.ID, c.index + 1);
        EXPECT_DOUBLE_EQ(ch.RX_Fre, c.rx) << c.name;
        EXPECT_EQ(ch.Name.Text(), QString(c.name));
        EXPECT_EQ(ch.Dup, 0);
        EXPECT_EQ(ch.Offset_Fre, 0.0);
        EXPECT_EQ(ch.TXCC, 1);
        EXPECT_EQ(ch.ScanList, 255);
        EXPECT_EQ(ch.Type, 1);
        EXPECT_EQ(ch.Power, 2);
        EXPECT_EQ(ch.Dec_DCS, 17);
        EXPECT_EQ(ch.Define_CTCSS, 2511);
        EXPECT_EQ(ch.CC, 1);
    }
    // Free channels carry no pending contact reference; the used ones carry the template's.
    for (int i = 0; i < Codeplug::ChannelCount; ++i) {
        const ChannelData& ch = cp.ChannelDadas[i];
        // ASSERT stops at the first bad index, so a wrong fill reports one record rather than
        // thousands.
        ASSERT_EQ(ch.ID, i + 1);
        ASSERT_EQ(ch.Call_ID_Index, ch.Valid ? DefaultChannel.Call_ID_Index : -1) << i;
        ASSERT_EQ(ch.GroupID_Index, ch.Valid ? DefaultChannel.GroupID_Index : -1) << i;
    }
}

TEST_F(DefaultCodeplug, OneGroupContactAndNoRadioId) {
    const Codeplug& cp = Cur();
    EXPECT_EQ(UsedIndexes(cp.Contacts), std::vector<int>{0});
    const ContactRecord& c = cp.Contacts[0];
    EXPECT_EQ(c.Call_Type, 1);
    EXPECT_EQ(c.Code, 1);
    EXPECT_EQ(c.Name.Text(), QStringLiteral("Contact 1"));
    EXPECT_EQ(c.City.Text(), QStringLiteral("Unknown"));
    EXPECT_EQ(c.CallSign.Text(), QString());
    // Free list entries already carry Code = their number; free database entries are all zero
    // bytes, so that a new codeplug leaves the database's memory untouched.
    EXPECT_EQ(cp.Contacts[9999].Code, 10000);
    EXPECT_EQ(cp.Contacts[9999].Valid, 0);
    // The receive database always has 500000 records, used or not.
    EXPECT_EQ(cp.RX_Contacts.size(), 500000);
    // A static all-zero record of the same size; memcmp compares raw bytes, so any non-zero field,
    // even one no test names, fails the check.
    static const unsigned char zero[sizeof(ContactRecord)] = {};
    EXPECT_TRUE(std::all_of(cp.RX_Contacts.begin(), cp.RX_Contacts.end(),
                            [](const ContactRecord& r) { return std::memcmp(&r, zero, sizeof r) == 0; }));
    EXPECT_TRUE(UsedIndexes(cp.Persons).empty());
    // No master code: both Valid and Code stay 0.
    EXPECT_EQ(cp.MasterCodeData.Valid, 0);
    EXPECT_EQ(cp.MasterCodeData.Code, 0);
}

TEST_F(DefaultCodeplug, FmRoamingAndEmptyLists) {
    const Codeplug& cp = Cur();
    // The FM list uses channel 0 and the FM VFO slot, both at 88.0; only channel 0 takes part in
    // scanning.
    EXPECT_EQ(UsedIndexes(cp.FMDadas), (std::vector<int>{0, Codeplug::FmVfo}));
    EXPECT_EQ(cp.FMDadas[0].RxFre, 88.0);
    EXPECT_EQ(cp.FMDadas[0].Scan, 1);
    EXPECT_EQ(cp.FMDadas[Codeplug::FmVfo].RxFre, 88.0);
    EXPECT_EQ(cp.FMDadas[Codeplug::FmVfo].Scan, 0);

    // One roaming channel that transmits 0.1 below its receive frequency (440.0 and 439.9), and
    // roam zone 0 lists it as its only member: count 1, index 0.
    EXPECT_EQ(UsedIndexes(cp.Wander_CHs), std::vector<int>{0});
    EXPECT_DOUBLE_EQ(cp.Wander_CHs[0].RX_Freq, 440.0);
    EXPECT_DOUBLE_EQ(cp.Wander_CHs[0].TX_Freq, 439.9);
    EXPECT_EQ(cp.Wander_CHs[0].WCName.Text(), QStringLiteral("Roam Channel 1"));
    EXPECT_EQ(UsedIndexes(cp.RomaZones), std::vector<int>{0});
    EXPECT_EQ(cp.RomaZones[0].Name.Text(), QStringLiteral("Roam Zone 1"));
    EXPECT_EQ(cp.RomaZones[0].RomaCH_Count, 1);
    EXPECT_EQ(cp.RomaZones[0].RomaCH_Index[0], 0);

    EXPECT_TRUE(UsedIndexes(cp.Zones).empty());
    EXPECT_TRUE(UsedIndexes(cp.Scans).empty());
    EXPECT_TRUE(UsedIndexes(cp.CBs).empty());
    EXPECT_TRUE(UsedIndexes(cp.GCall_List).empty());
    EXPECT_TRUE(UsedIndexes(cp.PreSMSs).empty());
    EXPECT_TRUE(UsedIndexes(cp.Tone2_Decodes).empty());
    // An empty zone still names channels 1 and 2 as its current channels; no zone holds a VFO.
    for (const Zone& z : cp.Zones) {
        ASSERT_EQ(z.CurWorkCH, 0);
        ASSERT_EQ(z.CurWorkCH_Sub, 1);
        ASSERT_TRUE(std::all_of(z.CH_Index.begin(), z.CH_Index.end(), [](int16_t m) { return m == -1; }));
    }
    // Free records still carry their defaults: scan look-back 30, and the last member slot of the
    // last group list is -1.
    EXPECT_EQ(cp.Scans[0].ScanSetting.Scn_LookBackTimeB, 30);
    EXPECT_EQ(cp.GCall_List[249].G_Call[63], -1);
    EXPECT_EQ(cp.Tone2_Decodes[0].ID, 0);   // counted from 0, unlike the encode IDs
    EXPECT_EQ(cp.SettingsData.Tone2Data.Inf[0].ID, 1);
    EXPECT_EQ(cp.SettingsData.Tone5Data.Info[0].ID, 1);
    EXPECT_EQ(cp.PreSMSs[99].NoteAdd, 99);
    // Every emergency code slot holds 65535 in both fields.
    for (const EMG_Code& e : cp.EMG_Codes) ASSERT_TRUE(e.Code_N == 65535 && e.Code_E == 65535);
    EXPECT_EQ(cp.AesKeys[0].key_id, 0);
    EXPECT_EQ(cp.AesKeys[0].EMG_Key.Text(), QStringLiteral("0"));
    EXPECT_EQ(cp.Arc4Keys[254].emg_key.Text(), QStringLiteral("0"));
    // Every zone bar is off and points at zone 255.
    for (const STR_ZONE_BARS& b : cp.ZONE_BARS) ASSERT_TRUE(b.OnOff == 0 && b.Zone == 255);
    EXPECT_TRUE(std::all_of(cp.AutoRepFreqs.begin(), cp.AutoRepFreqs.end(), [](double f) { return f == 0; }));
}

TEST_F(DefaultCodeplug, SettingsDefaults) {
    const Codeplug& cp = Cur();
    const Option& o = cp.SettingsData.Option;
    EXPECT_EQ(o.Step, 1);
    EXPECT_EQ(o.Start_Char.Text(), QStringLiteral("WELCOME"));
    EXPECT_EQ(o.Start_Char2.Text(), QStringLiteral("KORAVEX"));
    // PF key k starts with function k.
    for (int k = 0; k < Option::PfKeyCount; ++k) EXPECT_EQ(o.PF[k], k);
    EXPECT_EQ(o.VfoScanFreq0, 400.0f);
    EXPECT_EQ(o.VfoScanFreq3, 174.0f);
    EXPECT_EQ(o.AprsTxFreq, 445.0);
    EXPECT_EQ(cp.Optional_Ex.AutoRepFreq0, 136.0);
    EXPECT_EQ(cp.Optional_Ex.AutoRepFreq3, 480.0);
    EXPECT_EQ(cp.Optional_Ex.SteTime, 25);
    EXPECT_EQ(cp.SettingsData.DTMFData.DTMFID.Text(), QStringLiteral("000"));
    EXPECT_EQ(cp.SettingsData.Tone5Data.CurTone5DefineTS[15], 9300);
    EXPECT_EQ(cp.SettingsData.Tone2Data.Decode_FirstTone, 321.7);
    EXPECT_EQ(cp.SettingsData.Alert.DigiChan, 1);
    // One-touch keys: menu types 1..13, then 1..5 again.
    const auto& keys = cp.SettingsData.OneKey.OneKeys;
    EXPECT_EQ(keys[12].MenuType, 13);
    EXPECT_EQ(keys[13].MenuType, 1);
    EXPECT_EQ(keys[17].MenuType, 5);
    // The last one-touch key checked names no contact: -1.
    EXPECT_EQ(keys[17].Call_ID_Index, -1);
    // Each melody: tone, pause, tone, pause, tone, 100 ms each.
    const std::array<int32_t, 5> freqs{3000, 0, 3000, 0, 3000};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(cp.Opt_ToneTip.B[i].Freq, freqs[i]);
        EXPECT_EQ(cp.Opt_ToneTip.S[i].Time, 100);
    }
    EXPECT_EQ(cp.Opt_ToneTip.S[0].Freq, 1000);
    EXPECT_EQ(cp.Opt_ToneTip.E[4].Freq, 2000);
    const APRS_Information& a = cp.APRS_Information;
    EXPECT_EQ(a.FixPoinsion, 1);
    EXPECT_EQ(a.LatiDegree, 23);
    EXPECT_EQ(a.LongtiDegree, 113);
    EXPECT_EQ(a.GateAdd.Text(), QStringLiteral("WIDE1-1,WIDE2-1"));
    // The last APRS analog entry has SSID 16 and an empty ID.
    EXPECT_EQ(a.ANA_APRS[31].SSID, 16);
    EXPECT_EQ(a.ANA_APRS[31].ID.Text(), QString());
}

// Priority zones hold a zone index, 255 for off. A new codeplug uses no zone, so they start off, and
// zones that come and go elsewhere leave the bytes for the radio as they were.
TEST_F(DefaultCodeplug, PriorityZonesStartOffAndUnrelatedZoneEditsKeepThem) {
    const Option& o = Cur().SettingsData.Option;
    EXPECT_EQ(o.PriZoneA, 255);
    EXPECT_EQ(o.PriZoneB, 255);
    GridRefresh refresh;
    // Zone 2 becomes used and then free again, with Update_Zone after each step; the trailing
    // output names the pass that failed.
    for (int16_t valid : {1, 0}) {
        Cur().Zones[2].Valid = valid;
        Update_Zone(Cur(), refresh);
        EXPECT_EQ(o.PriZoneA, 255) << valid;
        EXPECT_EQ(o.PriZoneB, 255) << valid;
    }
}

TEST_F(DefaultCodeplug, NewCodeplugCountsAsUnchangedAndHasNoFile) {
    // No clip flag is set and the working copy equals the file image, so the new codeplug counts
    // as unchanged.
    EXPECT_TRUE(std::none_of(ClipFlag.begin(), ClipFlag.end(), [](bool b) { return b; }));
    EXPECT_TRUE(FileImage() == Cur());
    EXPECT_EQ(Cur().SettingsData.Model.Text(), QStringLiteral("TZ6240II"));
    EXPECT_EQ(Cur().SettingsData.Version.Text(), QStringLiteral("V101"));
    // Record references are numbered from 1: entry 49999 has ID 50000.
    EXPECT_EQ(RecordRefs[49999].ID, 50000);
}

TEST_F(DefaultCodeplug, FollowsTheBandCurrentAtNew) {
    SetBandCode(14);   // UHF 400-520, VHF 136-174
    InitData(NoMessagesExpected());
    const Codeplug& cp = Cur();
    // Channel 1 starts at 460.0 on band 14, against 440.0 on band 0.
    EXPECT_DOUBLE_EQ(cp.ChannelDadas[0].RX_Fre, 460.0);
    // The second VFO scan limit and the last auto-repeater frequency follow the top of the UHF
    // range, 520.
    EXPECT_EQ(cp.SettingsData.Option.VfoScanFreq1, 520.0f);
    EXPECT_EQ(cp.Optional_Ex.AutoRepFreq3, 520.0);
    EXPECT_EQ(cp.SettingsData.Band, 14);
    // The file image records band 14 too, so the new codeplug still counts as unchanged.
    EXPECT_EQ(FileImage().SettingsData.Band, 14);
}

// New builds the same codeplug whatever was open before: nothing of an edited codeplug survives,
// hidden fields that no initialiser names included.
TEST_F(DefaultCodeplug, NewAfterEditsEqualsAFreshCodeplug) {
    // The snapshot goes into the codeplug Staging() returns; one codeplug holds half a million
    // contact records.
    Codeplug& fresh = Staging();
    fresh = Cur();
    // The template is copied as well, because the rebuild has to restore DefaultChannel too.
    const ChannelData freshDefault = DefaultChannel;

    Codeplug& cp = Cur();
    // The edits touch reserved fields, hidden names, far-end records and whole arrays, fields that
    // a rebuild setting only named values would miss.
    cp.SettingsData.Option.Scan_Pri_Current = 1;
    cp.SettingsData.Option.Contact_Compression = 1;
    cp.SettingsData.Option.File_Optimization = 1;
    cp.SettingsData.Option.Reserved_Option1[1] = 7;
    cp.SettingsData.Tone5Data.InfoStart.Tones = "12345";
    cp.SettingsData.Tone5Data.R5toneDecUnits = 3;
    cp.SettingsData.Alert.AlarmContact.CallSign = "AB1CD";
    cp.ChannelDadas[100].Name = "Hidden";
    cp.ChannelDadas[100].RX_Fre = 145.5;
    cp.ChannelDadas[0].auto_scan = 1;
    cp.Zones[5].hide = 1;
    cp.Scans[3].ChannelList2.Zone_Index[7] = 9;
    cp.RX_Contacts[499999].MyFriend = 1;
    cp.RX_Contacts[250000].Reserved_Remarks = "x";
    cp.LegacyArrayList[7].Data = {1, 2, 3};
    cp.LegacyList14[3].Values[2] = 42;
    cp.ZONE_BARS[2].Reserved_Text = QStringLiteral("text");
    cp.APRS_Information.GateAdd1 = "PATH";
    cp.APRS_Information.AprsPassAll = 1;
    cp.Talk_Alias.SctRxTalkAliasDis = 1;
    cp.Optional_Ex.WxAlarmSign = 1;
    DefaultChannel.R5toneBot = 9;   // an edited template that was never saved
    ClipFlag[3] = true;

    // The second InitData has to undo every edit above, the template and the clip flag included.
    InitData(NoMessagesExpected());
    EXPECT_TRUE(Cur() == fresh);
    EXPECT_TRUE(FileImage() == fresh);
    EXPECT_EQ(DefaultChannel, freshDefault);
    EXPECT_FALSE(ClipFlag[3]);
}

TEST(RadioInformation, PlaceholdersOfStartUp) {
    InitRadioInfo();
    const QDate today = QDate::currentDate();
    // The serial is the current date as eight digits, followed by a fixed eight-digit counter
    // ending in 1.
    EXPECT_EQ(RadioInfo.Serial_No.Raw(), today.toString("yyyyMMdd") + "00000001");
    // The area code starts with the current month as two digits, followed by a fixed suffix.
    EXPECT_EQ(RadioInfo.Area_Code.Raw(), today.toString("MM") + "-1-E-1");
    // The dates use the system locale's short format, so the expected text is built the same way
    // at run time.
    EXPECT_EQ(RadioInfo.Product_Date.Text(), QLocale::system().toString(today, QLocale::ShortFormat));
    EXPECT_EQ(RadioInfo.Sell_Date.Text(), RadioInfo.Product_Date.Text());
    EXPECT_EQ(RadioInfo.Maintain_Note.Text(), QString());
    // The seller's raw buffer begins with a NUL character.
    EXPECT_EQ(RadioInfo.Seller.Raw().at(0), QChar(u'\0'));
    EXPECT_EQ(RadioInfo.Radio_Model, QStringLiteral("TZ6240II"));
    EXPECT_EQ(RadioInfo.Band_Index, 0);
    EXPECT_EQ(RadioInfo.Info_Number, 0);
}

TEST(DefaultCodeplugHelpers, NumbersOutsideTheTablesAreBoundsFailures) {
    // This test runs outside the fixture, so it allocates the table sets itself before using
    // Cur().
    AllocateTableSets();
    // Channel numbers 0 and 4003 both fall outside the channel table and throw.
    EXPECT_THROW(New_Channel_From_Default(Cur(), 0, 440.0, 0, 0), std::out_of_range);
    EXPECT_THROW(New_Channel_From_Default(Cur(), 4003, 440.0, 0, 0), std::out_of_range);
    // FM channel 102 and scan list 250 also fall outside their tables.
    EXPECT_THROW(SetFmChannel(Cur(), 102, 88.0, 0), std::out_of_range);
    EXPECT_THROW(InitScanSetting(Cur(), 250), std::out_of_range);
}

}   // namespace
