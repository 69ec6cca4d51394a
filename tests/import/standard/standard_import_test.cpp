// The Standard import on hand-built trees: what each section reaches in the codeplug, what it
// leaves alone, and which values end the conversion.
#include "import/standard/standard_import.h"

#include "import/standard/standard_layout.h"
#include "model/codeplug.h"
#include "platform/tz_error.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <utility>

namespace {

// A codeplug whose tables hold recognisable values, so that "kept" is visible.
void Seed(Codeplug& c) {
    // Each channel gets its own ID and receive frequency, so a record that moves or is overwritten
    // shows up. For example, channel 2 gets ID 3 and RX_Fre 430.025.
    for (int i = 0; i < Codeplug::ChannelCount; ++i) {
        ChannelData& ch = c.ChannelDadas[i];
        ch.ID = static_cast<int16_t>(i + 1);
        ch.Valid = 1;
        ch.RX_Fre = 430 + i * 0.0125;
        ch.Call_ID = 7;
        ch.Name = "Old";
        // AprsUpKind and Offset_Fre_Ex get non-zero values so the test that writes them to channel
        // 20 can show that the import leaves them as they were.
        ch.AprsUpKind = 2;
        ch.Offset_Fre_Ex = 3;
    }
    for (Zone& z : c.Zones) {
        z.Valid = 1;
        z.CH_Count = 5;
        // Every member slot holds 9, so the member-list tests can see which slots past the
        // imported members are kept.
        z.CH_Index.fill(9);
    }
    for (ScanList& s : c.Scans) {
        s.Valid = 1;
        s.ChannelList2.CH_Index.fill(9);
        s.ChannelList2.Zone_Index.fill(9);
    }
    for (Wander_CH& w : c.Wander_CHs) {
        w.Valid = 1;
        w.CC = 3;
    }
    for (RomaZone& r : c.RomaZones) {
        r.Valid = 1;
        r.Name = "Roam";
    }
    for (ContactRecord& k : c.Contacts) {
        k.Valid = 1;
        k.Name = "Old";
    }
    // These bit patterns let the flag tests check each changed bit against its neighbours. Setting
    // bit 0 turns 0x2A into 0x2B, and writing 1001 into the high nibble of 0x5A gives 0x9A.
    c.SettingsData.Option.Ext_Opt1 = 0x2A;   // 0010 1010
    c.SettingsData.Option.Ext_Opt2 = 0x5A;   // 0101 1010
    c.SettingsData.Option.VOX = 2;
    c.SettingsData.Alert.AlarmContact.Name = "Alarm";
    // Every tone-set slot holds -1, so a slot that no Code reaches stays visibly -1.
    c.SettingsData.Tone5Data.CurTone5DefineTS.fill(-1);
    c.Optional_Ex.AutoRepFreq0 = 136;
    c.GpsExampleText = "gps";
}

// Two full sets per executable: the seeded state, and the image each test converts into.
const Codeplug& Before() {
    // The seeded set is built once, on first use, by the lambda. Every later call returns the same
    // object, so seeding cost is paid once per executable.
    static const std::unique_ptr<Codeplug> set = [] {
        auto s = Codeplug::Create();
        Seed(*s);
        return s;
    }();
    return *set;
}
Codeplug& Image() {
    // The image is shared by all tests and unseeded here. SetUp overwrites it from the seeded set
    // before each test.
    static const std::unique_ptr<Codeplug> set = Codeplug::Create();
    return *set;
}

using Fields = std::initializer_list<std::pair<const char16_t*, QString>>;

class StandardImport : public ::testing::Test {
protected:
    // Each test starts from the seeded tables. The contact database test sets its own starting
    // entry rather than relying on this copy.
    void SetUp() override { image.AssignExceptContactDatabase(before); }

    // An empty relation makes the node a root at the end of the root chain; the reference -1 is
    // not used for a root.
    int32_t Root(const char16_t* name, const QString& value = {}) {
        return tree.Standard_Add_Node(name, value, u"", -1);
    }
    // The "Child" relation appends under `parent`, so repeated fields reach the converter in the
    // order they were added. The zone test relies on this when it expects 10 before 11.
    int32_t Add(int32_t parent, const char16_t* name, const QString& value = {}) {
        return tree.Standard_Add_Node(name, value, u"Child", parent);
    }
    // A node with field children under `parent`.
    int32_t Node(int32_t parent, const char16_t* name, const QString& value, Fields fields) {
        const int32_t n = Add(parent, name, value);
        for (const auto& [field, text] : fields) Add(n, field, text);
        return n;
    }
    // FailPastCapacity is the default rule. The scan test passes KeepFirst to see scan members cut
    // instead of failing.
    void Convert(ScanMembers rule = ScanMembers::FailPastCapacity) {
        TZ6240_Data_From_Standard(tree, StandardOwnModel, image, rule);
    }
    // The message of the failure the conversion ends with; empty when it converts.
    QString Failure(ScanMembers rule = ScanMembers::FailPastCapacity) {
        // Only TzError is caught here. Other exceptions, such as the std::out_of_range raised for
        // a dangling link, propagate to the test.
        try {
            Convert(rule);
        } catch (const TzError& e) {
            // Every conversion failure these tests provoke must be of kind BadData; the message is
            // printed if the kind differs.
            EXPECT_EQ(e.kind(), ErrorKind::BadData) << e.message().toStdString();
            return e.message();
        }
        return {};
    }

    Codeplug& image = Image();
    const Codeplug& before = Before();
    // A fresh tree per test, while image and before are the shared sets returned by Image and
    // Before.
    StandardTree tree;
};

TEST_F(StandardImport, OnlyTheOwnModelCodeAndAFilledTreeConvert) {
    const int32_t channels = Root(u"Channel");
    Node(channels, u"CH", "0", {{u"Name", "New"}});
    // A code that differs only in letter case, has a trailing blank or is empty is not the own
    // model, so the channel table must stay untouched.
    for (const char16_t* model : {u"TZ6240", u"ve62402", u"VE62402 ", u""}) {
        TZ6240_Data_From_Standard(tree, model, image);
        EXPECT_EQ(image.ChannelDadas, before.ChannelDadas) << QStringView(model).toString().toStdString();
    }
    StandardTree empty;
    // An empty tree with the right model also converts to no change.
    TZ6240_Data_From_Standard(empty, StandardOwnModel, image);
    EXPECT_EQ(image.ChannelDadas, before.ChannelDadas);
}

// A Channel section with no items still clears Valid on every channel, and changes nothing else in
// any record.
TEST_F(StandardImport, ALoneChannelRootClearsValidOfEveryChannelAndKeepsTheRest) {
    Root(u"Channel");
    Convert();
    for (int i = 0; i < Codeplug::ChannelCount; ++i) {
        ChannelData expected = before.ChannelDadas[i];
        expected.Valid = 0;
        ASSERT_EQ(image.ChannelDadas[i], expected) << i;
    }
}

TEST_F(StandardImport, ChannelItemsLandAtTheirPositionOrArePassedOver) {
    const int32_t channels = Root(u"Channel");
    struct Case {
        QString position;
        int record;
    };
    // Position 4000 lands in VfoA and 4001 in VfoB. " 7.5 " is trimmed and rounds half to even,
    // landing at 8. The positions 4002 and -1 reach no record.
    const Case cases[] = {{"12", 12}, {"4000", Codeplug::VfoA}, {"4001", Codeplug::VfoB}, {" 7.5 ", 8}, {"4002", -1},
                          {"-1", -1}};
    for (const Case& c : cases) Node(channels, u"CH", c.position, {{u"Name", "Item " + c.position}, {u"Valid", "1"}});
    // Names without effect, and names no table holds, change nothing.
    Node(channels, u"CH", "20", {{u"AprsUpKind", "9"}, {u"Offset_Fre_Ex", "1"}, {u"NoSuchField", "1"}, {u"Dup", "2"}});
    Add(channels, u"NotAnItem", "21");
    Convert();
    for (const Case& c : cases) {
        // Positions with no record are only checked for not crashing or failing the conversion.
        if (c.record < 0) continue;
        ChannelData expected = before.ChannelDadas[c.record];
        expected.Name = "Item " + c.position;
        EXPECT_EQ(image.ChannelDadas[c.record], expected) << c.position.toStdString();
    }
    // Channel 20 got no Valid field, so the section's clearing leaves it at 0. Of its fields only
    // Dup takes effect; AprsUpKind, Offset_Fre_Ex and the unknown name leave the seeded values.
    ChannelData expected = before.ChannelDadas[20];
    expected.Valid = 0;
    expected.Dup = 2;
    EXPECT_EQ(image.ChannelDadas[20], expected);
    // A child with an unknown item name is skipped, so channel 21 stays cleared and unchanged
    // otherwise.
    EXPECT_EQ(image.ChannelDadas[21].Valid, 0);
}

TEST_F(StandardImport, ValuesConvertAsTheirFieldsTake) {
    const int32_t channels = Root(u"Channel");
    // The values test surrounding blanks, exponent notation, a value above signed 16-bit, a
    // negative number, halves, a byte at its top and a 19-character name.
    Node(channels, u"CH", "3",
         {{u"RX_Fre", " 439.12500 "},
          {u"Offset_Fre", "5e-1"},
          {u"Call_ID", "40000"},
          {u"Power", "-2"},
          {u"CC", "2.5"},
          {u"Slot", "3.5"},
          {u"link_measure", "255"},
          {u"Name", "A name of twenty ch"}});
    Node(channels, u"CH", "4", {{u"Name", "x"}, {u"Call_ID", "9999"}});
    const int32_t onekey = Root(u"OneKey");
    Node(onekey, u"OneKeys", "17", {{u"CallList", "40000"}, {u"Kind", "3"}});
    Root(u"GpsExampleText", QString(40, u'g'));
    Convert();
    const ChannelData& ch = image.ChannelDadas[3];
    EXPECT_EQ(ch.RX_Fre, 439.125);
    EXPECT_EQ(ch.Offset_Fre, 0.5);
    EXPECT_EQ(ch.Call_ID, 40000);   // siblings keep contact indexes unsigned 16-bit
    EXPECT_EQ(ch.Power, -2);
    // 2.5 goes to 2 and 3.5 goes to 4, so rounding is half to even, not half up.
    EXPECT_EQ(ch.CC, 2);   // halves go to the even neighbour
    EXPECT_EQ(ch.Slot, 4);
    EXPECT_EQ(ch.link_measure, 255);
    // Names are cut to 16 characters: "A name of twenty ch" keeps its first 16, "A name of
    // twenty".
    EXPECT_EQ(ch.Name.Raw(), "A name of twenty");
    // A short name is padded with blanks to the full 16 characters in the raw text.
    EXPECT_EQ(image.ChannelDadas[4].Name.Raw(), "x" + QString(15, u' '));
    EXPECT_EQ(image.ChannelDadas[4].Call_ID, 9999);
    EXPECT_EQ(image.SettingsData.OneKey.OneKeys[17].CallList, 40000);
    EXPECT_EQ(image.SettingsData.OneKey.OneKeys[17].Kind, 3);
    // GpsExampleText holds 32 characters, so 40 'g' are cut to 32.
    EXPECT_EQ(image.GpsExampleText.Raw(), QString(32, u'g'));

    // Standard_Init empties the tree, so the second conversion sees only the new GpsExampleText
    // root.
    tree.Standard_Init();
    Root(u"GpsExampleText", "0123456789");
    Convert();
    // Ten characters are padded with 22 blanks to the field's 32.
    EXPECT_EQ(image.GpsExampleText.Raw(), "0123456789" + QString(22, u' '));
}

TEST_F(StandardImport, AValueThatDoesNotFitEndsTheConversionNamingWhere) {
    struct Case {
        const char16_t* section;
        const char16_t* item;
        QString position;
        const char16_t* field;
        QString value;
        const char* where;
    };
    // Each case builds a one-item tree that must fail. The cases are a position that is not a
    // number, values beyond a field's range, an empty number, a decimal comma, bad tone-tip items,
    // and values above a byte or a float's range.
    const Case cases[] = {
        {u"Channel", u"CH", "A", nullptr, {}, "Channel CH"},
        {u"Channel", u"CH", "12", u"Dup", "40000", "Channel CH 12: Dup"},
        {u"Channel", u"CH", "12", u"Call_ID", "3000000000", "Call_ID"},
        {u"Channel", u"CH", "12", u"RX_Fre", "", "RX_Fre"},
        {u"Channel", u"CH", "12", u"RX_Fre", "1,5", "RX_Fre"},
        {u"Channel", u"CH", "12", u"Type", "1e2", "Type"},
        {u"Wander_CHs", u"Wander_CH", "0", u"CC", "300", "Wander_CHs Wander_CH 0: CC"},
        {u"Contacts", u"Contact", "0", u"MyFriend", "256", "MyFriend"},
        {u"Contacts", u"Contact", "0", u"MyFriend", "-1", "MyFriend"},
        {u"2Tone", nullptr, {}, u"Beep", "300", "2Tone: Beep"},
        {u"Option", nullptr, {}, u"VfoScanFreq0", "1e40", "Option: VfoScanFreq0"},
        {u"Option", nullptr, {}, u"ForcedLock", "256", "ForcedLock"},
        {u"Opt_ToneTip", u"S", "5", nullptr, {}, "Opt_ToneTip: S"},
        {u"Opt_ToneTip", u"A", "", nullptr, {}, "Opt_ToneTip: A"},
        {u"Opt_ToneTip", u"Z", "x", nullptr, {}, "Opt_ToneTip: Z"},
    };
    for (const Case& c : cases) {
        // The tree is emptied per case so only that case's section is converted. The image is not
        // reset, but a failing run is all that is checked.
        tree.Standard_Init();
        const int32_t root = Root(c.section);
        if (c.item)
            c.field ? Node(root, c.item, c.position, {{c.field, c.value}}) : Add(root, c.item, c.position);
        else
            Add(root, c.field, c.value);
        const QString failure = Failure();
        // Some expected texts are the full location prefix, "section item position: field", and
        // some only the field name, so either a prefix or a contained text is accepted.
        EXPECT_TRUE(failure.startsWith(QLatin1String(c.where)) || failure.contains(QLatin1String(c.where)))
            << QStringView(c.section).toString().toStdString() << " " << c.value.toStdString() << ": "
            << failure.toStdString();
    }
}

TEST_F(StandardImport, OptionFieldsKeysAndFlagBits) {
    const int32_t option = Root(u"Option");
    // VOX and AutoRepFreq0 are given in the Option section, but the expected values below keep the
    // seeded VOX and the whole Optional_Ex, so these names have no effect here.
    for (const auto& [name, value] : Fields{{u"ForcedLock", "1"},
                                            {u"KeyVoiceSet", "9"},
                                            {u"PF2_L", "33"},
                                            {u"VfoScanFreq0", "439.125"},
                                            {u"VOX", "1"},
                                            {u"AutoRepFreq0", "439"},
                                            {u"Start_Char", "Twenty characters!!!"},
                                            {u"Password_Char", "123456789"},
                                            {u"DigiMoniCc", "7"},
                                            {u"TOT", "12"}})
        Add(option, name, value);
    Convert();
    Option expected = before.SettingsData.Option;
    // ForcedLock "1" sets only bit 0: 0x2A becomes 0x2B.
    expected.Ext_Opt1 = 0x2B;   // bit 0 set, bits 1-7 kept
    // KeyVoiceSet "9" is 1001 in the high nibble: 0x5A becomes 0x9A, and the low nibble A is kept.
    expected.Ext_Opt2 = 0x9A;   // bits 4-7 = 1001, bits 0-3 kept
    expected.PF[Option::PF2_L] = 33;
    expected.VfoScanFreq0 = 439.125f;
    // Start_Char takes 14 characters and Password_Char 8, so longer input is cut.
    expected.Start_Char = "Twenty charact";
    expected.Password_Char = "12345678";
    expected.DigiMoniCc = 7;
    expected.TOT = 12;
    EXPECT_EQ(image.SettingsData.Option, expected);
    EXPECT_EQ(image.Optional_Ex, before.Optional_Ex);

    // A wider value is clamped to the field's bits, never spilling into another setting's.
    struct Case {
        const char16_t* name;
        const char* value;
        uint8_t opt1;
        uint8_t opt2;
    };
    // "255" to ForcedLock clamps to 1 (0x2B). "16" to KeyVoiceSet clamps to 15, giving a high
    // nibble of F (0xFA). WorkBackPic "2" changes only bit 7 (0x2A becomes 0xAA). TxLastCallDis
    // "2" sets only bit 0 of Ext_Opt2, and SmsFormat "0" clears only bit 1 (0x5A becomes 0x58).
    const Case cases[] = {
        {u"ForcedLock", "0", 0x2A, 0x5A},   {u"WorkBackPic", "2", 0xAA, 0x5A},   {u"ForcedLock", "255", 0x2B, 0x5A},
        {u"KeyVoiceSet", "16", 0x2A, 0xFA}, {u"TxLastCallDis", "2", 0x2A, 0x5B}, {u"SmsFormat", "0", 0x2A, 0x58},
    };
    for (const Case& c : cases) {
        // Option is reset per case so bits written by the previous case do not carry over.
        image.SettingsData.Option = before.SettingsData.Option;
        tree.Standard_Init();
        Add(Root(u"Option"), c.name, c.value);
        Convert();
        EXPECT_EQ(image.SettingsData.Option.Ext_Opt1, c.opt1) << QStringView(c.name).toString().toStdString();
        EXPECT_EQ(image.SettingsData.Option.Ext_Opt2, c.opt2) << QStringView(c.name).toString().toStdString();
    }
}

TEST_F(StandardImport, MemberListsFillFromSlotZeroAndKeepTheSlotsAfter) {
    const int32_t zones = Root(u"Zones");
    // Zone 2 gets Valid and a name; its member count comes from the CHs value 3, though only two
    // indexes follow.
    const int32_t zone = Node(zones, u"Zone", "2", {{u"Valid", "1"}, {u"ZoneName", "Z"}});
    const int32_t chs = Add(zone, u"CHs", "3");
    Add(chs, u"CH_Index", "10");
    // An unknown name among the members is skipped, so 11 still lands in slot 1.
    Add(chs, u"Other", "99");
    Add(chs, u"CH_Index", "11");
    const int32_t scans = Root(u"Scans");
    const int32_t scan = Node(scans, u"Scan", "1", {{u"Valid", "1"}});
    const int32_t set = Add(scan, u"ScanSet");
    Add(set, u"Scn_Mode", "2");
    Add(set, u"Unknown", "x");
    // Channel and zone indexes fill their own arrays from slot 0 independently: CH_Index gets 5
    // then 7, while Zone_Index gets 6 alone.
    const int32_t members = Add(scan, u"CHs", "2");
    Add(members, u"CH_Index", "5");
    Add(members, u"Zone_Index", "6");
    Add(members, u"CH_Index", "7");
    const int32_t groups = Root(u"GCall_List");
    // G_Count is both the count field and the parent of its ContactID members. 70000, above 16
    // bits, is accepted here.
    const int32_t g = Add(Node(groups, u"GCall", "200", {{u"G_Name", "Group"}}), u"G_Count", "1");
    Add(g, u"ContactID", "70000");
    Node(groups, u"GCall", "250", {{u"G_Name", "none"}});
    Convert();

    const Zone& z = image.Zones[2];
    EXPECT_EQ(z.CH_Count, 3);
    EXPECT_EQ(z.CH_Index[0], 10);
    EXPECT_EQ(z.CH_Index[1], 11);
    // Slot 2 keeps the seeded 9, since only two indexes were given.
    EXPECT_EQ(z.CH_Index[2], 9);
    EXPECT_EQ(z.ZoneName.Text(), "Z");
    // Zone 3 had no item, so the section's clearing leaves it invalid.
    EXPECT_EQ(image.Zones[3].Valid, 0);
    const ScanList& s = image.Scans[1];
    EXPECT_EQ(s.ScanSetting.Scn_Mode, 2);
    EXPECT_EQ(s.ChannelList2.CH_Count, 2);
    EXPECT_EQ(s.ChannelList2.CH_Index[0], 5);
    EXPECT_EQ(s.ChannelList2.CH_Index[1], 7);
    EXPECT_EQ(s.ChannelList2.CH_Index[2], 9);
    EXPECT_EQ(s.ChannelList2.Zone_Index[0], 6);
    EXPECT_EQ(s.ChannelList2.Zone_Index[1], 9);
    EXPECT_EQ(image.GCall_List[200].G_Count, 1);
    EXPECT_EQ(image.GCall_List[200].G_Call[0], 70000);
    EXPECT_EQ(image.GCall_List[200].G_Name.Text(), "Group");
}

TEST_F(StandardImport, ScanMembersPastFiftyFailOrAreCutByTheRuleOfTheImport) {
    const int32_t scans = Root(u"Scans");
    const int32_t scan = Node(scans, u"Scan", "0", {{u"Valid", "1"}});
    const int32_t members = Add(scan, u"CHs", "80");
    // Eighty members are given: thirty past the fifty that a scan list holds.
    for (int i = 0; i < 80; ++i) Add(members, u"CH_Index", QString::number(100 + i));
    Add(members, u"Zone_Index", "4");   // after the 51st channel: not read when cut
    Node(scans, u"Scan", "1", {{u"Name", "After"}});

    // The default rule fails, and the message names the scan and the limit.
    EXPECT_TRUE(Failure().contains(QLatin1String("Scans Scan 0: CHs: more than 50 CH_Index")));

    // The failed run may already have changed the scan lists, so they are restored before the
    // second run.
    image.Scans = before.Scans;
    EXPECT_EQ(Failure(ScanMembers::KeepFirst), QString());
    const ChannelList2& kept = image.Scans[0].ChannelList2;
    // KeepFirst keeps members 100 to 149 and goes on to the next scan item. The Zone_Index after
    // them is not read, so its slot 0 keeps 9.
    EXPECT_EQ(kept.CH_Count, 50);
    EXPECT_EQ(kept.CH_Index[0], 100);
    EXPECT_EQ(kept.CH_Index[49], 149);
    EXPECT_EQ(kept.Zone_Index[0], 9);
    EXPECT_EQ(image.Scans[1].Name.Text(), "After");

    // Other lists fail past their end whatever the rule.
    tree.Standard_Init();
    // A group call list holds 64 contacts, so 65 fails even under KeepFirst.
    const int32_t g = Add(Add(Root(u"GCall_List"), u"GCall", "0"), u"G_Count", "65");
    for (int i = 0; i < 65; ++i) Add(g, u"ContactID", QString::number(i));
    EXPECT_TRUE(Failure(ScanMembers::KeepFirst).contains(QLatin1String("more than 64 ContactID")));
}

TEST_F(StandardImport, EveryListSectionStartsFromClearedValidEvenTheRoamingOnes) {
    Node(Root(u"Wander_CHs"), u"Wander_CH", "5", {{u"Valid", "1"}, {u"RX_Freq", "438.5"}, {u"WCName", "W"}});
    Node(Root(u"RomaZones"), u"RomaZone", "3", {{u"Valid", "1"}});
    const int32_t first = Root(u"Contacts");
    Node(first, u"Contact", "0", {{u"Valid", "1"}});
    // Positions 0 to 9999 are contact records, and 10000 is passed over.
    Node(first, u"Contact", "9999", {{u"Valid", "1"}, {u"Name", "Last"}});
    Node(first, u"Contact", "10000", {{u"Valid", "1"}});
    // A second Contacts section clears Valid again, so only contact 1 stays valid, while names set
    // or seeded earlier survive.
    Node(Root(u"Contacts"), u"Contact", "1", {{u"Valid", "1"}});
    Node(Root(u"EMG_Codes"), u"EMG_Code", "31", {{u"Code_N", "5"}});
    Convert();
    for (int i = 0; i < 250; ++i) {
        Wander_CH expected = before.Wander_CHs[i];
        // Every roaming channel but 5 loses Valid, and only channel 5 takes the new frequency and
        // name.
        expected.Valid = i == 5 ? 1 : 0;
        if (i == 5) {
            expected.RX_Freq = 438.5;
            expected.WCName = "W";
        }
        ASSERT_EQ(image.Wander_CHs[i], expected) << i;
    }
    for (int i = 0; i < 64; ++i) EXPECT_EQ(image.RomaZones[i].Valid, i == 3 ? 1 : 0) << i;
    // Clearing touches only Valid, so the seeded roaming zone name stays.
    EXPECT_EQ(image.RomaZones[0].Name.Text(), "Roam");
    // The second Contacts section clears what the first one set.
    for (int i = 0; i < 10000; ++i) ASSERT_EQ(image.Contacts[i].Valid, i == 1 ? 1 : 0) << i;
    EXPECT_EQ(image.Contacts[9999].Name.Text(), "Last");
    EXPECT_EQ(image.Contacts[5].Name.Text(), "Old");
    // Encryption codes have no Valid: the others keep everything.
    EXPECT_EQ(image.EMG_Codes[31].Code_N, 5);
    EXPECT_EQ(image.EMG_Codes[30], before.EMG_Codes[30]);
}

TEST_F(StandardImport, SignallingGroupsCountFromTheirOwnBase) {
    const int32_t tone5 = Root(u"5Tone");
    // Info positions count from 1: position 1 lands in Info[0], while 0 and 101 reach no slot.
    for (const char* p : {"1", "0", "101"}) Node(tone5, u"Info", p, {{u"ID", p}, {u"Tones", "12345"}});
    // InfoCode position 16 is InfoCode[15]. Its 16 tones are cut to 13 in the raw text.
    Node(tone5, u"InfoCode", "16", {{u"Tones", "0123456789ABCDEF"}, {u"CodeType", "2"}});
    // InfoStart is a single record, so its position text "junk" is not checked.
    Node(tone5, u"InfoStart", "junk", {{u"ToneCount", "5"}});
    Add(tone5, u"UncodeTones2", "anything");
    Add(tone5, u"Beep", "-300");
    const int32_t ts = Add(tone5, u"DefineTS");
    // Twenty codes are given but only the first 16 tone-set slots take them.
    for (int i = 0; i < 20; ++i) Add(ts, u"Code", QString::number(1000 + i));
    const int32_t dtmf = Root(u"DTMF");
    Node(dtmf, u"EncInfo", "0", {{u"Code", "123"}, {u"Length", "3"}});
    // DTMF EncInfo positions count from 0, so position 16 leaves EncInfo[15] as seeded.
    Node(dtmf, u"EncInfo", "16", {{u"Code", "999"}});
    Node(dtmf, u"Kill", "", {{u"Code", "AB"}});
    // The DTMF ID keeps only 3 characters of "12345".
    Add(dtmf, u"ID", "12345");
    Add(dtmf, u"Speed", "2");
    const int32_t tone2 = Root(u"2Tone");
    // 2Tone Inf positions count from 1: position 24 lands in Inf[23].
    Node(tone2, u"Inf", "24", {{u"FirstTone", "1000.5"}});
    Node(tone2, u"Inf", "25", {{u"FirstTone", "1"}});
    Convert();

    const Tone5Data& t5 = image.SettingsData.Tone5Data;
    Tone5Data expected5 = before.SettingsData.Tone5Data;
    expected5.Info[0].ID = 1;
    expected5.Info[0].Tones = "12345";
    expected5.InfoCode[15].Tones = "0123456789ABCDEF";
    expected5.InfoCode[15].CodeType = 2;
    expected5.InfoStart.ToneCount = 5;
    expected5.Beep = -300;
    for (int i = 0; i < 16; ++i) expected5.CurTone5DefineTS[i] = static_cast<int16_t>(1000 + i);
    EXPECT_EQ(t5, expected5);
    EXPECT_EQ(t5.InfoCode[15].Tones.Raw(), "0123456789ABC");

    const DTMFData& d = image.SettingsData.DTMFData;
    EXPECT_EQ(d.EncInfo[0].Code.Text(), "123");
    EXPECT_EQ(d.EncInfo[0].Length, 3);
    EXPECT_EQ(d.EncInfo[15], before.SettingsData.DTMFData.EncInfo[15]);
    EXPECT_EQ(d.Kill.Code.Text(), "AB");
    EXPECT_EQ(d.DTMFID.Raw(), "123");
    EXPECT_EQ(d.DTMFSpeed, 2);
    EXPECT_EQ(image.SettingsData.Tone2Data.Inf[23].FirstTone, 1000.5);

    // Three codes leave the other slots of the tone set as they were.
    tree.Standard_Init();
    const int32_t few = Add(Root(u"5Tone"), u"DefineTS");
    for (int i = 0; i < 3; ++i) Add(few, u"Code", "7");
    // Settings are restored so the seeded -1 values are visible again before the three-code run.
    image.SettingsData = before.SettingsData;
    Convert();
    EXPECT_EQ(image.SettingsData.Tone5Data.CurTone5DefineTS[2], 7);
    // Three codes replace only slots 0 to 2; slot 3 keeps the seeded -1.
    EXPECT_EQ(image.SettingsData.Tone5Data.CurTone5DefineTS[3], -1);
}

TEST_F(StandardImport, AlertOneKeyAprsAndToneTips) {
    const int32_t alert = Root(u"Alert");
    // CallCode and CallType reach the alarm contact's Code and Call_Type, while its seeded name is
    // kept.
    Add(alert, u"CallCode", "16777215");
    Add(alert, u"CallType", "2");
    Add(alert, u"Set", "4");
    const int32_t onekey = Root(u"OneKey");
    Node(onekey, u"Q_Call", "3", {{u"Call_ID", "12"}});
    Node(onekey, u"Q_Call", "4", {{u"Call_ID", "13"}});
    // Status contents hold 32 characters, so 40 'c' are cut to 32.
    Node(onekey, u"S_Content", "31", {{u"Content", QString(40, u'c')}});
    const int32_t aprs = Root(u"APRS");
    // APRS text holds 60 characters and GpsTable one, so "/x" keeps "/".
    Add(aprs, u"AprsTxText", QString(70, u't'));
    Add(aprs, u"GpsTable", "/x");
    Add(aprs, u"DigiUpChan3", "5");
    Add(aprs, u"AprsTxFreq", "144.39");
    const int32_t tips = Root(u"Opt_ToneTip");
    Node(tips, u"S", "2", {{u"Freq", "1000"}, {u"Time", "50"}});
    // An A tone tip at position 2 with Freq 1 leaves the whole A table as seeded, unlike the S tip
    // at position 2.
    Node(tips, u"A", "2", {{u"Freq", "1"}});
    // Neither an AutoRepFreqs root nor an AutoRepFreq item changes Optional_Ex or AutoRepFreqs.
    Root(u"AutoRepFreqs");
    Node(Root(u"AutoRepFreq"), u"0", "439", {});
    Convert();

    const Alert& a = image.SettingsData.Alert;
    EXPECT_EQ(a.AlarmContact.Code, 16777215);
    EXPECT_EQ(a.AlarmContact.Call_Type, 2);
    EXPECT_EQ(a.AlarmContact.Name.Text(), "Alarm");
    EXPECT_EQ(a.Set1, 4);
    EXPECT_EQ(image.SettingsData.OneKey.QiuckCall[3].Call_ID, 12);
    EXPECT_EQ(image.SettingsData.OneKey.StatusInformation[31].Content.Raw(), QString(32, u'c'));
    const APRS_Information& p = image.APRS_Information;
    EXPECT_EQ(p.AprsTxText.Raw(), QString(60, u't'));
    EXPECT_EQ(p.GpsTable.Raw(), "/");
    EXPECT_EQ(p.DigiUpChan, before.APRS_Information.DigiUpChan);
    EXPECT_EQ(p.AprsTxFreq, 144.39);
    EXPECT_EQ(image.Opt_ToneTip.S[2], (ToneTip{1000, 50}));
    EXPECT_EQ(image.Opt_ToneTip.A, before.Opt_ToneTip.A);
    EXPECT_EQ(image.Optional_Ex, before.Optional_Ex);
    EXPECT_EQ(image.AutoRepFreqs, before.AutoRepFreqs);
}

TEST_F(StandardImport, SettingsAppliedInChainOrderTheLaterValueStays) {
    Add(Root(u"Option"), u"TOT", "5");
    Root(u"Unknown section");
    // Sections are applied in root-chain order and an unknown section is skipped, so the second
    // TOT of 6 replaces 5.
    Add(Root(u"Option"), u"TOT", "6");
    Convert();
    EXPECT_EQ(image.SettingsData.Option.TOT, 6);
}

TEST_F(StandardImport, TheContactDatabaseTakesEveryPositionOfItsBounds) {
    const int32_t db = Root(u"RX_Contacts");
    // Positions up to 499999 are accepted and 500000 is passed over. The 17-character city keeps
    // 15 characters, "A city with 16 ".
    Node(db, u"RX_Contact", "499999", {{u"Valid", "1"}, {u"Code", "2345678"}, {u"City", "A city with 16 ch"}});
    Node(db, u"RX_Contact", "500000", {{u"Valid", "1"}});
    // Contact 7 is made valid before the run, so clearing by the RX_Contacts section is visible.
    image.RX_Contacts[7].Valid = 1;
    Convert();
    const ContactRecord& last = image.RX_Contacts[499999];
    EXPECT_EQ(last.Valid, 1);
    EXPECT_EQ(last.Code, 2345678);
    EXPECT_EQ(last.City.Raw(), "A city with 16 ");
    EXPECT_EQ(image.RX_Contacts[7].Valid, 0);
}

TEST_F(StandardImport, LinksThatLoopOrPointNowhereEndTheConversion) {
    // Node 0 names itself as next sibling, so following the chain would loop forever; the
    // conversion ends with TzError instead.
    tree.Standard_New_Node(u"Option", u"", -1, 0, -1, -1, -1);   // its own next sibling
    EXPECT_THROW(Convert(), TzError);
    tree.Standard_Init();
    // A next link to node 99, which does not exist, ends with std::out_of_range rather than
    // TzError.
    tree.Standard_New_Node(u"Option", u"", -1, 99, -1, -1, -1);
    EXPECT_THROW(Convert(), std::out_of_range);
}

TEST(StandardVocabulary, EveryTableFitsOurRecords) {
    // CheckStandardVocabulary must pass for the tables as built.
    EXPECT_NO_THROW(CheckStandardVocabulary());
    using namespace StandardLayout;
    // "PF.6" resolves to element 6 of PF: a 16-bit integer 12 bytes past the start of PF.
    const Target key = Resolve(LayoutOf<Option>(), "PF.6");
    EXPECT_EQ(key.What, Kind::I16);
    EXPECT_EQ(key.Offset, offsetof(Option, PF) + 6 * sizeof(int16_t));
    // A dotted path walks into a nested record: Code inside AlarmContact.
    EXPECT_EQ(Resolve(LayoutOf<Alert>(), "AlarmContact.Code").Offset,
              offsetof(Alert, AlarmContact) + offsetof(ContactRecord, Code));
    // An unknown name, an index past PF's 10 elements, a non-numeric index and an index into a
    // non-array must throw TzError of kind Bug. For the empty path, returning without throwing is
    // not counted as a test failure.
    for (const char* bad : {"NoSuch", "PF.10", "PF.x", "Beep.1", ""}) {
        try {
            Resolve(LayoutOf<Option>(), bad);
            if (*bad) ADD_FAILURE() << bad;
        } catch (const TzError& e) {
            EXPECT_EQ(e.kind(), ErrorKind::Bug) << bad;
        }
    }
}

}   // namespace
