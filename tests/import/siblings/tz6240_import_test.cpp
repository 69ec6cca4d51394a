// Files with the model code "TZ6240": the TZ3910 frame with the TZ6240 gates and differences, every
// accepted version end to end, the band, the section layouts by version and damaged files.
#include "import/siblings/tz6240/tz6240_payload.h"

#include "app/text_helpers.h"
#include "model/codeplug.h"
#include "model/table_sets.h"
#include "siblings_env.h"
#include "support/payload_builder.h"
#include "support/tz6240_file_builder.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>

namespace tz6240_import_test {

// Read parses into this store and Number looks values up in it, so each Number call checks the
// records left by the Read just before it.
Sibling::Records& R() { return TestRecords(Tz6240::Tables()); }

// The smallest payload of the version with the sections given in place of theirs.
QByteArray Payload(int version, std::initializer_list<std::pair<const char*, QByteArray>> sections = {}) {
    Tz6240FileBuilder f(version);
    // Each named section replaces the builder's default bytes for that section, so an empty list
    // gives the version's default payload.
    for (const auto& [name, bytes] : sections) f.Set(name, bytes);
    return f.Payload();
}

// Parses that payload into the family's records; false when the parse fails.
bool Read(int version, std::initializer_list<std::pair<const char*, QByteArray>> sections) {
    // The version travels as text, so 1304 is passed to the parser as "V1304".
    FileCursor cursor(Payload(version, sections));
    // The parse reports into this local sink, so nothing it says reaches the fixture's messages_.
    FakeMessages quiet;
    return Sibling::ParseVersionedPayload(Tz6240::Tables(), cursor, QStringLiteral("V%1").arg(version), R(), quiet);
}
// Looks up the field's column by name, then reads the integer of that entry and element; the third
// argument picks the entry, as the channel checks do with 0 and 2.
int64_t Number(const char* table, const char* field, int entry = 0, int element = 0) {
    const Sibling::Table& t = R()[table];
    return t.At(entry, t.Field(field), element).I;
}

// Open wraps the payload in the TZ3910 frame and goes through the full open, while Parse builds
// the tree from the payload alone with the family's tables.
class Tz6240ImportTest : public SiblingOpenTest {
protected:
    bool Open(int version, const QByteArray& payload) { return SiblingOpenTest::Open(Tz3910File(version, payload)); }
    bool Parse(int version, const QByteArray& payload, StandardTree& tree) {
        return SiblingOpenTest::Parse(Tz6240::Tables(), version, payload, tree);
    }
};

// The payload is always built as 1304 with only the head's model version varying, while the frame
// carries the version under test; 1230 and 1305 are rejected with a message naming V1304 as the
// soft version.
TEST_F(Tz6240ImportTest, VersionsAndModelsRefused) {
    struct Case {
        int version;
        QByteArray modelVersion;
        const char* message;
    } cases[] = {
        {1230, "V102", "IsFileData_Ver_Error!\r\nSoft FileVersion:V1304\r\nOpen FileVersion:V1230"},
        {1305, "V102", "IsFileData_Ver_Error!\r\nSoft FileVersion:V1304\r\nOpen FileVersion:V1305"},
        {1304, "V110", nullptr},   // no family takes it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        // Cleared per case so the size check counts only this open's message.
        messages_.clear();
        EXPECT_FALSE(Open(c.version, Payload(1304, {{"head", Tz6240Head(1304, 0, c.modelVersion)}})));
        // ASSERT stops the case before front() could be called on an empty list; the model case
        // checks only that exactly one message came.
        ASSERT_EQ(messages_.texts().size(), 1);
        if (c.message) {
            EXPECT_EQ(messages_.texts().front(), QString::fromLatin1(c.message));
        }
    }
}

// The file's band becomes ours with a complete import only; its node carries the TZ6240 texts.
TEST_F(Tz6240ImportTest, TheBandComesWithACompleteImportOnly) {
    // Starting from band 0 makes it visible whether the file's band 14 was taken.
    SetBandCode(0);
    const QByteArray band14 = Payload(1304, {{"head", Tz6240Head(1304, 14)}});
    // One stray byte after the payload makes the open fail, and the band stays 0, because it is
    // only taken from a complete import.
    EXPECT_FALSE(Open(1304, band14 + QByteArray(1, '\0')));
    EXPECT_EQ(Cur().SettingsData.Band, 0);
    EXPECT_TRUE(Open(1304, band14));
    EXPECT_EQ(Cur().SettingsData.Band, 14);

    // Band 10 and 15 have their own texts, while band 16 gives an empty value.
    struct Case {
        int band;
        const char* text;
    } cases[] = {{10, "UHF{Rx(400 - 480 MHz) Tx(420 - 450 MHz)} VHF{Rx(136 - 174 MHz) Tx(144 - 148 MHz)}"},
                 {15, "UHF{420 - 450 MHz} VHF{144 - 148 MHz}"},
                 {16, ""}};
    for (const Case& c : cases) {
        StandardTree tree;
        // Parse alone is used here, since only the tree's root Band value is checked, not the
        // settings.
        ASSERT_TRUE(Parse(1304, Payload(1304, {{"head", Tz6240Head(1304, c.band)}}), tree));
        EXPECT_EQ(RootNodeValue(tree, "Band"), QString::fromLatin1(c.text)) << c.band;
    }
}

// Up to 1252 the head has no storage byte and the contact list is a block; from 1253 the byte
// chooses.
TEST_F(Tz6240ImportTest, TheContactStorageByteFrom1253) {
    // Without the storage byte the 1252 head is 14 bytes long.
    EXPECT_EQ(Tz6240Head(1252).size(), 14);   // the 5-Tone section starts at offset 14
    EXPECT_TRUE(Read(1252, {{"head", Tz6240Head(1252)}}));
    // A head that has no storage byte still reads ContactStore as 1, the block layout.
    EXPECT_EQ(Number("Head", "ContactStore"), 1);
    // A plain contact list: its H2 count 0. A head without the byte, read as 1253, takes the
    // next one (0: plain) and leaves the payload a byte short.
    const QByteArray plain = PayloadBuilder().B(0).H(2, 0).H(3, 0).H(2, 0);
    // Read as 1253, the 1252 head lacks the byte, so the contacts' leading 0 is taken as the
    // storage byte and the rest comes up one byte short.
    EXPECT_FALSE(Read(1253, {{"head", Tz6240Head(1252)}, {"contacts", plain}}));
    // With the byte present in the head (0: plain), the same contacts parse completely.
    EXPECT_TRUE(Read(1253, {{"head", Tz6240Head(1253, 0, "V102", 0)}, {"contacts", plain}}));
    EXPECT_EQ(Number("Head", "ContactStore"), 0);
    // The same payload also opens through the frame.
    EXPECT_TRUE(Open(1253, Payload(1253, {{"head", Tz6240Head(1253, 0, "V102", 0)}, {"contacts", plain}})));
}

TEST_F(Tz6240ImportTest, ChannelRecordsByVersion) {
    Tz3910Channel c;
    c.digiAprsUpDate = 5;
    c.response = 9;
    // 49 + 3 bytes at 1236, with no gated fields yet.
    EXPECT_EQ(Tz6240ChannelRecord(1236, c).size(), 49 + 3);
    // extra is the number of bytes beyond 52 in each version's record; a gated field reads 0
    // before its version and, from it, the value in the record.
    struct Case {
        int version, extra;
        int64_t offsetEx, response, autoScan, r5Bot, r5Eot, recOnly, txcc;
    } cases[] = {
        {1236, 0, 0, 0, 0, 0, 0, 0, 0},        {1244, 6, 0, 0, 0, 0, 0, 0, 0},
        {1245, 8, -1000, 0, 0, 0, 0, 0, 0},    {1252, 10, -1000, 9, 0, 0, 0, 0, 0},
        {1280, 17, -1000, 9, 7, 0, 0, 0, 0},   {1288, 20, -1000, 9, 7, 8, 9, 10, 0},
        {1304, 27, -1000, 9, 7, 8, 9, 10, 17},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.version);
        EXPECT_EQ(Tz6240ChannelRecord(k.version, c).size(), 49 + 3 + k.extra);
        Tz3910Channel second = c;
        // The second channel carries index 2, so the records land in entries 0 and 2 and both are
        // checked.
        second.index = 2;
        ASSERT_TRUE(Read(k.version, {{"channels", Tz6240ChannelSection(k.version, {c, second})}}));
        for (int e : {0, 2}) {
            EXPECT_EQ(Number("Channel", "Offset_Fre_Ex", e), k.offsetEx);
            EXPECT_EQ(Number("Channel", "Response", e), k.response);
            EXPECT_EQ(Number("Channel", "auto_scan", e), k.autoScan);
            EXPECT_EQ(Number("Channel", "R5toneBot", e), k.r5Bot);
            EXPECT_EQ(Number("Channel", "R5ToneEot", e), k.r5Eot);
            EXPECT_EQ(Number("Channel", "rec_only", e), k.recOnly);
            EXPECT_EQ(Number("Channel", "txcc", e), k.txcc);
            // The stored 5 reads back as 1 from 1242 and as 0 before it.
            EXPECT_EQ(Number("Channel", "DigiAprsUpDate", e), k.version >= 1242 ? 1 : 0);   // 5 held as on
        }
    }
    // The items end with roam_forbid to random_emg; auto_scan and the later fields go nowhere.
    StandardTree tree;
    ASSERT_TRUE(Parse(1304, Payload(1304, {{"channels", Tz6240ChannelSection(1304, {c})}}), tree));
    const QStringList names = ItemFieldNames(tree, "Channel", "CH", "0");
    // The tree item has 54 fields whatever the record holds, ending with the five names checked
    // next.
    EXPECT_EQ(names.size(), 54);
    EXPECT_EQ(names.mid(49).join(' '), "roam_forbid set_tdma_item_en NormalEmgCode mul_emg random_emg");
    EXPECT_EQ(ItemFieldValue(tree, "Channel", "CH", "0", "random_emg"), "5");
    EXPECT_EQ(ItemFieldValue(tree, "Channel", "CH", "0", "Offset_Fre_Ex"), "-1000");
}

TEST_F(Tz6240ImportTest, SignallingByVersion) {
    struct Case {
        int version, bytes;
    } cases[] = {{1231, 47}, {1282, 47}, {1283, 48}, {1293, 48}, {1294, 49}, {1304, 49}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        // The section is 47 bytes, 48 from 1283 and 49 from 1294.
        const QByteArray bytes = Tz6240Signalling(c.version);
        EXPECT_EQ(bytes.size(), c.bytes);
        EXPECT_TRUE(Read(c.version, {{"signalling", bytes}}));
        if (c.version < 1294) {
            // A shorter section read as 1294 fails, since that version expects 49 bytes.
            EXPECT_FALSE(Read(1294, {{"signalling", bytes}}));
        }
    }
    // The decode code: at most 6 bytes up to 1238, 7 from 1239, the same node either way.
    struct Code {
        int version;
        QByteArray code;
        int consumed;
    } codes[] = {{1238, "1234", 5}, {1239, "1234", 5}, {1238, "123456", 6}, {1239, "1234567", 7}};
    for (const Code& c : codes) {
        SCOPED_TRACE(c.version);
        const QByteArray bytes = Tz6240Signalling(c.version, c.code);
        // 47 already counts one code byte; for example, 1239 with "1234567" gives 47 + 7 - 1 = 53.
        EXPECT_EQ(bytes.size(), 47 + c.consumed - 1);
        ASSERT_TRUE(Read(c.version, {{"signalling", bytes}}));
        // Trimming at the first NUL leaves exactly the code text in both versions.
        EXPECT_EQ(RTrimAtNul(R()["Tone5"].At(0, R()["Tone5"].Field("UncodeTones2")).T), QString::fromLatin1(c.code));
    }
}

// 105 bytes and the texts in 1231, 118 from 1238; ten keys; the gated fields' defaults.
TEST_F(Tz6240ImportTest, OptionMainRecord) {
    struct Case {
        int version, bytes;
        const char* measure;
    } cases[] = {{1231, 105, "5"}, {1234, 109, "5"}, {1235, 110, "7"}, {1238, 118, "7"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        const QByteArray bytes = Tz6240OptionRecord(c.version);
        // The section holds three bytes beyond the main record's size.
        EXPECT_EQ(bytes.size(), c.bytes + 3);
        StandardTree tree;
        ASSERT_TRUE(Parse(c.version, Payload(c.version, {{"option", bytes}}), tree));
        const QStringList names = ItemFieldNames(tree, "Option", "", "");
        // The item has 154 fields in every version, so fields missing from a short record still
        // appear with defaults.
        EXPECT_EQ(names.size(), 120 + 34);
        // Names 11 to 25 are five settings followed by the ten key fields.
        EXPECT_EQ(names.mid(11, 15).join(' '),
                  "PowerSave VOX VOX_Delay ScanType MicLevel PF1_S PF2_S PF3_S P1_S P2_S PF1_L PF2_L PF3_L P1_L P2_L");
        EXPECT_EQ(names[119], "KeyVoiceSet");
        EXPECT_EQ(ItemFieldValue(tree, "Option", "", "", "P2_L"), "10");
        EXPECT_EQ(ItemFieldValue(tree, "Option", "", "", "MeasurePeriod"), c.measure);
        EXPECT_EQ(ItemFieldValue(tree, "Option", "", "", "AprsTxFreq"), "0");
        EXPECT_EQ(ItemFieldValue(tree, "Option", "", "", "VfoScanFreq0"), "446.0063");
        EXPECT_EQ(names.mid(names.indexOf("DigiMoni"), 4).join(' '), "DigiMoni AprsUpDate AprsTxFreq ManDownWait");
        EXPECT_EQ(names.mid(names.indexOf("CurRoamZone"), 5).join(' '),
                  "CurRoamZone RoamEffectChanDis FixTimeMute ComVersion bkpic");
    }
}

// A file before 1241 has no tail: the repeater frequencies come from our band's receive limits.
TEST_F(Tz6240ImportTest, OptionTailDefaults) {
    struct Case {
        int version, band;
        const char* freqs;
        const char* startCurChan;
    } cases[] = {{1231, 0, "136 174 400 480", "250"},
                 {1240, 0, "136 174 400 480", "250"},
                 {1240, 2, "144 146 430 440", "250"},   // our band 2
                 {1241, 2, "145.1 145.2 435.1 435.2", "250"},
                 {1245, 0, "145.1 145.2 435.1 435.2", "0"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        // Each case sets our band, since before 1241 the defaults come from it.
        SetBandCode(static_cast<int16_t>(c.band));
        EXPECT_EQ(Tz6240OptionTail(c.version).isEmpty(), c.version < 1241);
        StandardTree tree;
        ASSERT_TRUE(Parse(c.version, Payload(c.version), tree));
        QStringList freqs;
        for (int k = 0; k < 4; ++k)
            freqs << ItemFieldValue(tree, "Option", "", "", QStringLiteral("AutoRepFreq%1").arg(k));
        EXPECT_EQ(freqs.join(' '), c.freqs);
        EXPECT_EQ(ItemFieldValue(tree, "Option", "", "", "StartCurChan1"), c.startCurChan);
        EXPECT_EQ(ItemFieldValue(tree, "Option", "", "", "StartCurChan2"), c.startCurChan);
    }
    // The 1303 tail is 98 + 1 bytes.
    EXPECT_EQ(Tz6240OptionTail(1303).size(), 98 + 1);
    // Band code 0 is left in place for the tests that follow.
    SetBandCode(0);
}

TEST_F(Tz6240ImportTest, ContactListAndDatabaseLimits) {
    // The database holds 200000 records: ID 200000 is the last, 200001 fails.
    struct Case {
        int32_t id;
        bool opens;
    } cases[] = {{200000, true}, {200001, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // A single database record carrying the ID under test and code 4242, followed by a NUL
        // byte.
        const QByteArray record = CompressedContact(4242, c.id, 0, 0, {"", "", "", "", "", ""}) + '\0';
        messages_.clear();
        EXPECT_EQ(Open(1304, Payload(1304, {{"contacts", Tz6240Contacts(1304, {}, record)}})), c.opens);
        if (c.opens) {
            // ID 200000 lands at index 199999, so a record's place is its ID minus one.
            EXPECT_EQ(Cur().RX_Contacts[199999].Code, 4242);
        }
    }
    // A contact-list block of 10001 records: the first 10000 are kept, the block is passed whole.
    QByteArray block;
    // Each record's code is its ID plus 7.
    for (int id = 1; id <= 10001; ++id) block += CompressedContact(id + 7, id, 0, 0, {"C", "", "", "", "", ""});
    StandardTree tree;
    ASSERT_TRUE(Parse(1304, Payload(1304, {{"contacts", Tz6240Contacts(1304, block + '\0')}}), tree));
    const QStringList items = SectionChildren(tree, "Contacts", "Contact");
    EXPECT_EQ(items.size(), 10000);
    // Item "9999" is the 10000th record, with ID 10000, so its code is 10000 + 7 = 10007.
    EXPECT_EQ(items.back(), "9999");
    EXPECT_EQ(ItemFieldValue(tree, "Contacts", "Contact", "9999", "Code"), "10007");
}

TEST_F(Tz6240ImportTest, EighteenOneKeyEntries) {
    // Entry 17, the eighteenth, is accepted, with MenuType 3.
    EXPECT_TRUE(Read(1304, {{"alertAndOneKey", Tz6240AlertAndOneKey({17})}}));
    EXPECT_EQ(Number("OneKeys", "MenuType", 17), 3);
    // Index 18 falls outside the eighteen entries, so the read fails.
    EXPECT_FALSE(Read(1304, {{"alertAndOneKey", Tz6240AlertAndOneKey({18})}}));

    StandardTree tree;
    ASSERT_TRUE(Parse(1304, Payload(1304), tree));
    // A default payload yields all eighteen entries, with entries 12 and 13 holding MenuType 13
    // and 1.
    EXPECT_EQ(SectionChildren(tree, "OneKey", "OneKeys").size(), 18);
    EXPECT_EQ(ItemFieldValue(tree, "OneKey", "OneKeys", "12", "MenuType"), "13");
    EXPECT_EQ(ItemFieldValue(tree, "OneKey", "OneKeys", "13", "MenuType"), "1");
}

// Roaming channels from 1233 (CC 16 and Slot 2 before 1234, names from 1236), zones from 1248.
TEST_F(Tz6240ImportTest, RoamingAndAprsByVersion) {
    struct Case {
        int version;
        QStringList channels;
        const char *cc, *slot, *name;
        QStringList zones;
        const char *digiUpNum, *busy;
    } cases[] = {
        {1232, {}, "(none)", "(none)", "(none)", {}, "1", "0"},
        {1233, {"4"}, "16", "2", "", {}, "1", "0"},
        {1235, {"4"}, "3", "1", "", {}, "1", "0"},
        {1247, {"4"}, "3", "1", "Roam", {}, "0", "0"},
        {1248, {"4"}, "3", "1", "Roam", {"1"}, "0", "0"},
        {1256, {"4"}, "3", "1", "Roam", {"1"}, "0", "6"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        // A count of 1, then one roaming channel whose index is 4.
        const QByteArray channels = PayloadBuilder().H(2, 1).Raw(Tz6240RoamingChannel(c.version, 4));
        // A count of 1, then one zone whose name "Z" fills a 16-byte field.
        const QByteArray zones = PayloadBuilder().H(2, 1).W(1).Z(16, "Z").B(1).B(4);
        QByteArray aprs = Tz6240Aprs(c.version, channels, zones);
        if (c.version == 1256) aprs[aprs.size() - 1] = 6;   // AnaAprsBusy, the last byte
        StandardTree tree;
        ASSERT_TRUE(Parse(c.version, Payload(c.version, {{"aprs", aprs}}), tree));
        // Before 1233 there are no roaming channels, so the lookups for channel 4 read "(none)".
        EXPECT_EQ(SectionChildren(tree, "Wander_CHs", "Wander_CH"), c.channels);
        EXPECT_EQ(ItemFieldValue(tree, "Wander_CHs", "Wander_CH", "4", "CC"), c.cc);
        EXPECT_EQ(ItemFieldValue(tree, "Wander_CHs", "Wander_CH", "4", "Slot"), c.slot);
        EXPECT_EQ(ItemFieldValue(tree, "Wander_CHs", "Wander_CH", "4", "WCName"), c.name);
        EXPECT_EQ(SectionChildren(tree, "RomaZones", "RomaZone"), c.zones);
        // DigiUpNum reads 1 before 1247 and 0 from it, while AnaAprsBusy picks up the 6 only in
        // 1256.
        EXPECT_EQ(ItemFieldValue(tree, "APRS", "", "", "DigiUpNum"), c.digiUpNum);
        EXPECT_EQ(ItemFieldValue(tree, "APRS", "", "", "AnaAprsBusy"), c.busy);
        const QStringList names = ItemFieldNames(tree, "APRS", "", "");
        // The APRS item has 52 fields in every version.
        EXPECT_EQ(names.size(), 52);
        EXPECT_EQ(names.mid(names.indexOf("AprsBsEnWait"), 3).join(' '), "AprsBsEnWait AnaAprsBusy DigiAprsSlot0");
    }
}

TEST_F(Tz6240ImportTest, RadioIdNamesAndEndTables) {
    struct Name {
        int version;
        QByteArray name;
    } names[] = {{1254, "ABCDEFGHIJKLMNOP"}, {1255, "ABCDEFGHIJKLMNOPQRSTUVWXYZ"}};
    for (const Name& n : names) {
        SCOPED_TRACE(n.version);
        ASSERT_TRUE(Read(n.version, {{"idsZonesScans", Tz6240IdsZonesScans(n.version, n.name)}}));
        EXPECT_EQ(RTrimAtNul(R()["Person"].At(0, R()["Person"].Field("Name")).T), QString::fromLatin1(n.name));
    }
    // AES keys 8670 or 16830 bytes, zone bars 192 or 384, ARC4 keys 2805, the master code.
    struct End {
        int version, bytes;
        bool opensAGate;   // read as the version before, the bytes are too many
    } ends[] = {{1260, 0, false},
                {1261, 8670, true},
                {1270, 8670, false},
                {1271, 16830, true},
                {1291, 16830 + 192, true},
                {1294, 16830 + 384, true},
                {1297, 16830 + 384 + 2805, true},
                {1301, 16830 + 384 + 2805 + 5, true}};
    for (const End& e : ends) {
        SCOPED_TRACE(e.version);
        const QByteArray bytes = Tz6240EndTables(e.version);
        EXPECT_EQ(bytes.size(), e.bytes);
        EXPECT_TRUE(Read(e.version, {{"endTables", bytes}}));
        if (e.opensAGate) {
            // Read as the version before, these bytes overrun what that version expects, so the
            // read fails.
            EXPECT_FALSE(Read(e.version - 1, {{"endTables", bytes}}));
        }
    }
}

}   // namespace tz6240_import_test
