// The TZ7020 payload through the engine: what each version holds, hand-built field by field.
#include "import/siblings/tz7020/tz7020_import.h"
#include "import/siblings/tz7020/tz7020_payload.h"

#include "app/text_helpers.h"
#include "support/payload_builder.h"
#include "support/tz7020_file_builder.h"
#include "versioned_file_test.h"

#include <gtest/gtest.h>

#include <utility>

namespace tz7020_payload_test {
namespace {

// QByteArray::fromHex skips characters that are not hex digits, so the spaces in the strings below
// only group the bytes.
QByteArray Hex(const char* hex) { return QByteArray::fromHex(hex); }

// Fixture that parses builder payloads or raw bytes into the test records. Each parse clears
// messages_ first, so the messages seen belong to that one call.
class Tz7020Payload : public VersionedFileTest {
protected:
    Tz7020Payload() : VersionedFileTest({Tz7020::Tables}) {}

    bool ParseFile(const VersionedFileBuilder& f) {
        messages_.clear();
        FileCursor cursor(f.Payload());
        return Sibling::ParseVersionedPayload(Tz7020::Tables(), cursor, QString::fromLatin1(f.VersionText()),
                                              TestRecords(Tz7020::Tables()), messages_);
    }
    // Takes the bytes as given and turns the version number into a "V<n>" text, which lets a test
    // feed a payload that has been padded or cut.
    bool ParseBytes(const QByteArray& payload, int version) {
        messages_.clear();
        FileCursor cursor(payload);
        return Sibling::ParseVersionedPayload(Tz7020::Tables(), cursor, QStringLiteral("V%1").arg(version),
                                              TestRecords(Tz7020::Tables()), messages_);
    }
    // Reads the integer of a value. entry is the table's own entry number, and element indexes
    // into an array field.
    int64_t I(const char* table, const char* field, int entry = 0, int element = 0) {
        return At(table, entry, field, element).I;
    }
};

// The smallest file of each version, counted from the layout by hand: 320 bytes in V1231 and the
// bytes each later version adds (or, once, takes away).
struct Growth {
    int version;
    int bytes;
};
// Each entry adds its bytes to every version from the one named onward, so the sizes add up. For
// example, V1236 gives 320+4+4+1+7 = 336, and from V1311 on, two bytes are taken away.
constexpr Growth SmallestFileGrowth[] = {
    {1232, 4},  {1233, 4},    {1235, 1}, {1236, 7},   {1237, 2},   {1238, 1},  {1240, 23},  {1241, 17},   {1242, 1},
    {1243, 1},  {1244, 1},    {1245, 7}, {1246, 7},   {1247, 2},   {1248, 4},  {1249, 1},   {1251, 3},    {1253, 1},
    {1254, 5},  {1255, 5},    {1256, 3}, {1257, 1},   {1258, 1},   {1259, 1},  {1260, 1},   {1261, 8670}, {1262, 1},
    {1263, 1},  {1264, 1},    {1265, 5}, {1266, 4},   {1267, 16},  {1268, 5},  {1269, 40},  {1270, 2},    {1271, 8160},
    {1273, 2},  {1274, 1},    {1276, 1}, {1277, 2},   {1279, 3},   {1281, 1},  {1283, 1},   {1284, 225},  {1285, 68},
    {1286, 5},  {1287, 9},    {1288, 5}, {1290, 1},   {1291, 193}, {1293, 32}, {1294, 193}, {1295, 40},   {1297, 2805},
    {1298, 1},  {1299, 1526}, {1300, 1}, {1302, 545}, {1303, 8},   {1304, 1},  {1308, 5},   {1309, 3},    {1310, 4},
    {1311, -2}, {1312, 3},    {1313, 6}, {1315, 1},   {1316, 1},   {1317, 2},  {1318, 1},   {1319, 2},    {1320, 1},
    {1321, 2},  {1322, 1},    {1323, 3},
};

// Sums every growth entry whose version is at or below the one asked for.
int SmallestFileSize(int version) {
    int n = 320;
    for (const Growth& g : SmallestFileGrowth)
        if (version >= g.version) n += g.bytes;
    return n;
}

// For every version, the builder's default payload must have the size counted by hand and must
// parse with no messages. One trailing zero byte must fail with Get_FileData_Ver_Error, and one
// byte short must also fail, so the parser has to end exactly at the last byte.
TEST_F(Tz7020Payload, EveryVersionReadsItsSmallestFileExactlyToTheEnd) {
    for (int v = Tz7020::FirstVersion; v <= Tz7020::LastVersion; ++v) {
        SCOPED_TRACE(v);
        Tz7020FileBuilder f;
        f.version = v;
        const QByteArray payload = f.Payload();
        EXPECT_EQ(payload.size(), SmallestFileSize(v));
        EXPECT_TRUE(ParseBytes(payload, v));
        EXPECT_TRUE(messages_.texts().isEmpty());
        EXPECT_FALSE(ParseBytes(payload + '\0', v));
        EXPECT_EQ(messages_.texts(), QStringList{"Get_FileData_Ver_Error"});
        EXPECT_FALSE(ParseBytes(payload.chopped(1), v));
    }
}

// The cases step through the versions where each group first appears. The units byte comes at
// V1283, AnyId at V1294, the one-key head's first group at V1302 and its second at V1310. Before
// its version, a field reads as 0.
TEST_F(Tz7020Payload, LateFiveToneAndOneKeyHeadBytes) {
    struct Case {
        int version;
        const char* tone5Late;    // the bytes after the last 5-Tone code
        const char* oneKeyHead;   // the bytes after the alarms' CallCode
        int units, anyId, byte2, long1, byte3, long3;
    } cases[] = {
        {1282, "", "", 0, 0, 0, 0, 0, 0},
        {1283, "07", "", 7, 0, 0, 0, 0, 0},
        {1294, "0709", "", 7, 9, 0, 0, 0, 0},
        {1301, "0709", "", 7, 9, 0, 0, 0, 0},
        {1302, "0709", "05 3412 FFFF 06", 7, 9, 5, 0x1234, 0, 0},
        {1310, "0709", "05 3412 FFFF 06 08 09 CDAB", 7, 9, 5, 0x1234, 8, 0xABCD},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        Tz7020FileBuilder f;
        f.version = c.version;
        f.Set("tone5Late", Hex(c.tone5Late)).Set("oneKeyHead", Hex(c.oneKeyHead));
        // Reading the quick call's ID as 34 (bytes 2200, low byte first) after the head checks
        // that the head took exactly the bytes its version holds. Any misread would shift this ID.
        f.Set("oneKey", Hex("01 2200 00 00 00") + Hex("00 00"));   // quick call 0: kind 1, ID 34
        ASSERT_TRUE(ParseFile(f));
        EXPECT_EQ(I("Tone5", "R5toneDecUnits"), c.units);
        EXPECT_EQ(I("Tone5", "R5toneDecAnyId"), c.anyId);
        EXPECT_EQ(I("OneKeyHead", "OneKey_Byte2"), c.byte2);
        EXPECT_EQ(I("OneKeyHead", "OneKey_Long1"), c.long1);
        EXPECT_EQ(I("OneKeyHead", "OneKey_Byte3"), c.byte3);
        EXPECT_EQ(I("OneKeyHead", "OneKey_Long3"), c.long3);
        EXPECT_EQ(I("QCall", "Call_ID", 0), 34);
    }
}

// The record size doubles between V1236 and V1307. Entries 3 and 4001 are written, and entry 4 is
// not, so it must stay invalid. The field under test sits at a byte counted back from the record's
// end.
TEST_F(Tz7020Payload, ChannelRecordsByVersion) {
    EXPECT_EQ(Tz7020Channel(0, 1236, 0, "").size(), 49 + 1);
    EXPECT_EQ(Tz7020Channel(0, 1307, 0, "").size(), 98 + 1);
    struct Case {
        int version;
        int at;   // a byte after the name's end (-1: none), counted from the record's end
        char value;
        const char* field;
        int element;
        int64_t expected;
    } cases[] = {
        {1236, -1, 0, "link_measure", 0, 0},
        {1241, 2, 3, "link_measure", 0, 3},     // link_measure, simplex: the record's last bytes
        {1242, 3, 7, "DigiAprsUpDate", 0, 1},   // the APRS group: AprsUpDate, DigiAprsUpDate, ...
        {1273, 1, 4, "NormalEmgCode", 0, 4},
        {1302, 1, 9, "ChExt", 20, 9},   // extension field 21
        {1303, 1, 6, "ChExt", 31, 6},   // extension field 32; 33 is not there yet
        {1307, 1, 5, "ChExt", 32, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        QByteArray rec = Tz7020Channel(4001, c.version, 450.0, "Home");
        // An at of -1 leaves the record unchanged. At V1242 the byte written is 7, but
        // DigiAprsUpDate reads as 1.
        if (c.at > 0) rec[rec.size() - c.at] = c.value;
        Tz7020FileBuilder f;
        f.version = c.version;
        f.Set("channels", PayloadBuilder().H(2, 2).Raw(Tz7020Channel(3, c.version)).Raw(rec));
        ASSERT_TRUE(ParseFile(f));
        EXPECT_DOUBLE_EQ(At("Channel", 4001, "RX_Fre").D, 450.0);
        EXPECT_EQ(Text("Channel", 4001, "Name"), "Home");
        EXPECT_EQ(I("Channel", c.field, 4001, c.element), c.expected);
        EXPECT_EQ(I("Channel", "Valid", 3), 1);
        EXPECT_EQ(I("Channel", "Valid", 4), 0);
    }
    // Extension field 31 is a word of 0 to 32767.
    for (const auto& [bytes, ok] : {std::pair{"3412", true}, std::pair{"0080", false}}) {
        QByteArray rec = Tz7020Channel(0, 1323);
        // Extension field 31 sits four bytes back from the record's end.
        rec.replace(rec.size() - 4, 2, Hex(bytes));
        Tz7020FileBuilder f;
        f.Set("channels", PayloadBuilder().H(2, 1).Raw(rec));
        EXPECT_EQ(ParseFile(f), ok) << bytes;
        if (ok) {
            EXPECT_EQ(I("Channel", "ChExt", 0, 30), 4660);
        }
    }
}

// A zone entry: index, no members, the two current channels and the name.
QByteArray Zone(int index, const QByteArray& name) { return PayloadBuilder().B(index).B(0).W(0).W(1).Z(16, name); }

// Zone 5 is written before zone 2, yet the first hide byte (0x22) goes to zone 2. So the bytes
// after the entries follow slot order, not file order. From V1305 a second list follows, and zone
// 2's list gets a count of 1.
TEST_F(Tz7020Payload, ZoneHideBytesAndSecondListsFollowTheZonesInSlotOrder) {
    struct Case {
        int version;
        const char* after;   // the bytes after the zone entries
        int hide2, hide5, count2;
    } cases[] = {
        {1290, "", 0, 0, 0},
        {1291, "2255", 0x22, 0x55, 0},
        {1304, "2255", 0x22, 0x55, 0},
        {1305,
         "2255"
         "0100 0700"
         "0000",
         0x22, 0x55, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        Tz7020FileBuilder f;
        f.version = c.version;
        f.Set("zones", PayloadBuilder().B(2).Raw(Zone(5, "Five")).Raw(Zone(2, "Two")).Raw(Hex(c.after)));
        ASSERT_TRUE(ParseFile(f));
        EXPECT_EQ(I("Zone", "hide", 2), c.hide2);
        EXPECT_EQ(I("Zone", "hide", 5), c.hide5);
        EXPECT_EQ(I("Zone", "ZoneExtCount", 2), c.count2);
        EXPECT_EQ(Text("Zone", 5, "ZoneName"), "Five");
    }
    Tz7020FileBuilder f;
    f.version = 1305;
    PayloadBuilder tooMany;
    // One zone with hide byte 0, then a second-list count of 251 followed by 251 words. The parse
    // must refuse this count.
    tooMany.B(1).Raw(Zone(0, "Z")).B(0).W(251);
    for (int i = 0; i < 251; ++i) tooMany.W(0);
    f.Set("zones", tooMany);
    EXPECT_FALSE(ParseFile(f));
}

// A scan list of `members` members; from V1306 three extension bytes before the count.
QByteArray Scan(int version, int members) {
    PayloadBuilder b;
    b.B(1).B(0).Z(16, "Scan").Bs({0, 0}).W(0).W(0).Bs({0, 0, 0, 0, 0});
    if (version >= 1306) b.Bs({1, 2, 3});
    b.B(members);
    for (int i = 0; i < members; ++i) b.B(0).W(i);
    return b;
}

// 100 members parse both before and after the extension bytes appear, and 101 is refused.
// ScanExt[2] is 3 only where the helper wrote the bytes 1, 2, 3; before V1306 it stays 0.
TEST_F(Tz7020Payload, ScanListsHoldUpTo100Members) {
    struct Case {
        int version, members;
        bool ok;
    } cases[] = {{1305, 100, true}, {1306, 100, true}, {1306, 101, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.version << " " << c.members);
        Tz7020FileBuilder f;
        f.version = c.version;
        f.Set("scans", Scan(c.version, c.members));
        ASSERT_EQ(ParseFile(f), c.ok);
        if (!c.ok) continue;
        EXPECT_EQ(I("Scan", "CH_Index", 0, 99), 99);
        EXPECT_EQ(I("Scan", "ScanExt", 0, 2), c.version >= 1306 ? 3 : 0);
    }
}

// V1322 has no count section, so records up to 500000 are accepted. From V1323, records run from 1
// to the count and friend marks from 0 to count-1; for example, with a count of 1000, mark 999
// passes and mark 1000 fails. A count of 0 still lets record 2 and mark 1 through, but refuses
// record 3. A record past the 500000 kept records is passed over without failing.
TEST_F(Tz7020Payload, TheDatabaseSizeBoundsItsRecordsAndFriendMarks) {
    struct Case {
        int version;
        int count;   // -1: the version has none
        int id;      // the one record's number
        int friendMark;
        bool ok;
    } cases[] = {
        {1322, -1, 500000, 499999, true}, {1322, -1, 500001, 0, false},         {1323, 1000, 1000, 999, true},
        {1323, 1000, 1001, 0, false},     {1323, 1000, 1, 1000, false},         {1323, 0, 2, 1, true},
        {1323, 0, 3, 0, false},           {1323, 600000, 550000, 550000, true},   // past our 500000 records: passed over
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.count << " " << c.id);
        Tz7020FileBuilder f;
        f.version = c.version;
        if (c.count >= 0) f.Set("dbCount", PayloadBuilder().H(3, c.count));
        f.Set("database", PayloadBuilder().Block(CompressedContact(4242, c.id, 0, 0, {"Far"})));
        f.Set("friends", PayloadBuilder().H(2, 1).H(3, c.friendMark));
        ASSERT_EQ(ParseFile(f), c.ok);
        // Records above 500000 are not stored, so there is nothing to check for them.
        if (!c.ok || c.id > 500000) continue;
        // Record numbers are one-based, so record 3 is at index 2, while friend marks are indexes
        // as they stand.
        const ContactRecord r = TestRecords(Tz7020::Tables()).Database.At(c.id - 1);
        EXPECT_EQ(r.Code, 4242);
        EXPECT_EQ(TestRecords(Tz7020::Tables()).Database.At(c.friendMark).MyFriend, 1);
    }
}

// The same compressed block is read bare at V1320. From V1321 a two-byte count of 1 comes before
// it.
TEST_F(Tz7020Payload, ACompressedContactListCarriesItsCountFromV1321) {
    const QByteArray list = PayloadBuilder().Block(CompressedContact(123456, 1, 1, 0, {"Team"}));
    const std::pair<int, QByteArray> files[] = {{1320, list}, {1321, PayloadBuilder().H(2, 1).Raw(list)}};
    for (const auto& [version, contacts] : files) {
        Tz7020FileBuilder f;
        f.version = version;
        ASSERT_TRUE(ParseFile(f.Set("contacts", contacts))) << version;
        EXPECT_EQ(I("Contact", "Code", 0), 123456);
    }
}

// The toneTips section gets each version's width: 60 bytes at V1294 and 100 at V1313. From V1314,
// a zero-ended name follows each FM entry. 2E22 read low byte first is 8750, which gives 87.5 for
// entry 5.
TEST_F(Tz7020Payload, FmNamesAndMelodiesByVersion) {
    struct Case {
        int version;
        QByteArray fm;
        int toneTips;
        const char* name;
    } cases[] = {
        {1294, Hex("01 05 01 2E22"), 60, ""},
        {1313, Hex("01 05 01 2E22"), 100, ""},
        {1314, Hex("01 05 01 2E22") + "Radio" + '\0', 100, "Radio"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        Tz7020FileBuilder f;
        f.version = c.version;
        f.Set("fm", c.fm).Set("toneTips", QByteArray(c.toneTips, '\0'));
        ASSERT_TRUE(ParseFile(f));
        EXPECT_DOUBLE_EQ(At("FM", 5, "RxFre").D, 87.5);
        EXPECT_EQ(Text("FM", 5, "Name"), c.name);
    }
}

// The second APRS part is filled with bytes of 7 to each version's length. DigiUpNum is 1 before
// V1240 and 7 from then on. DigiUpId reads three bytes of 7 as 0x070707. The slots appear at V1245
// and V1246.
TEST_F(Tz7020Payload, AprsSecondPartByVersion) {
    struct Case {
        int version;
        int bytes;
        int digiUpNum, slot0, slot1, idCheck;
    } cases[] = {
        {1239, 0, 1, 0, 0, 0},   {1240, 23, 7, 0, 0, 0},  {1245, 25, 7, 7, 0, 0},
        {1246, 32, 7, 7, 7, 0},  {1284, 304, 7, 7, 7, 0},   // the ID check's byte is read and dropped
        {1285, 372, 7, 7, 7, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        Tz7020FileBuilder f;
        f.version = c.version;
        f.Set("aprs2", QByteArray(c.bytes, 7));
        ASSERT_TRUE(ParseFile(f));
        EXPECT_EQ(I("APRS", "DigiUpNum"), c.digiUpNum);
        // Before V1240 the file holds no DigiUpId, so its value of 1 comes from elsewhere.
        EXPECT_EQ(I("APRS", "DigiUpId"), c.version >= 1240 ? 0x070707 : 1);
        EXPECT_EQ(I("APRS", "DigiAprsSlot", 0, 0), c.slot0);
        EXPECT_EQ(I("APRS", "DigiAprsSlot", 0, 1), c.slot1);
        EXPECT_EQ(I("APRS", "AnaAprsIdCheck"), c.idCheck);
    }
}

// At V1240 the repeater frequencies come from the band plan's receive limits, and both start
// channels are 250. At V1323 the 122 group bytes are set one by one, each at a known offset, and
// the talker alias follows them.
TEST_F(Tz7020Payload, OptionExtensionGroupsByVersion) {
    Tz7020FileBuilder f;
    f.version = 1240;
    ASSERT_TRUE(ParseFile(f));
    const double ranges[] = {136, 174, 400, 480};   // the band plan's VHF, then UHF receive limits
    for (int k = 0; k < 4; ++k) EXPECT_DOUBLE_EQ(At("OptionEx", 0, "AutoRepFreq", k).D, ranges[k]);
    EXPECT_EQ(I("OptionEx", "StartCurChan1"), 250);
    EXPECT_EQ(I("OptionEx", "StartCurChan2"), 250);
    EXPECT_EQ(Text("TalkAlias", 0, "ExTxTalkAliasName"), "");

    // V1323: 122 bytes of groups, then the talker alias.
    QByteArray groups(122, '\0');
    // Read low byte first, these four bytes give AutoRepFreq[0] a value of 5.0.
    groups.replace(1, 4, Hex("20A10700"));   // 5 MHz
    groups[39] = 42;                         // ComVersion, the last named setting
    groups[76] = 3;                          // bkpic, the sixth byte of the 28-byte run
    // The last of the 122 bytes lands in OptRun element 64.
    groups[121] = 9;
    f.version = 1323;
    f.Set("optionEx", groups).Set("talkAlias", Hex("01020304") + "AB" + '\0');
    ASSERT_TRUE(ParseFile(f));
    EXPECT_DOUBLE_EQ(At("OptionEx", 0, "AutoRepFreq", 0).D, 5.0);
    EXPECT_EQ(I("OptionEx", "ComVersion"), 42);
    EXPECT_EQ(I("OptionEx", "bkpic"), 3);
    EXPECT_EQ(I("OptionEx", "OptRun", 0, 64), 9);
    // Byte 1 of the alias part sets the enable flag, byte 4 sets the form, and the zero-ended name
    // follows.
    EXPECT_EQ(I("TalkAlias", "SctTxTalkAliasEn"), 1);
    EXPECT_EQ(I("TalkAlias", "SctTalkAliasForm"), 4);
    EXPECT_EQ(Text("TalkAlias", 0, "ExTxTalkAliasName"), "AB");
}

// Each key's text is 32 bytes wide before V1271 and 64 from then on. Every file carries 255 keys:
// one named KEY and 254 empty ones. From V1311, the AM entry's first two fields are words instead
// of bytes, and 3 is the entry number.
TEST_F(Tz7020Payload, KeyTablesAndAmChannelsHaveTheirVersionsWidths) {
    struct Case {
        int version;
        int keyWidth;
        QByteArray amData;
    } cases[] = {
        {1270, 32, PayloadBuilder().B(1).B(3).B(1).F(4, 5, 118.1).Z(16, "Air")},
        {1271, 64, PayloadBuilder().B(1).B(3).B(1).F(4, 5, 118.1).Z(16, "Air")},
        {1310, 64, PayloadBuilder().B(1).B(3).B(1).F(4, 5, 118.1).Z(16, "Air")},
        {1311, 64, PayloadBuilder().W(1).W(3).B(1).F(4, 5, 118.1).Z(16, "Air")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        PayloadBuilder keys;
        keys.T(c.keyWidth, "KEY").B(7).B(1);
        for (int i = 1; i < 255; ++i) keys.T(c.keyWidth, "").B(0).B(0);
        Tz7020FileBuilder f;
        f.version = c.version;
        f.Set("aesKeys", keys).Set("amData", c.amData);
        ASSERT_TRUE(ParseFile(f));
        EXPECT_EQ(Text("AesKey", 0, "EMG_Key"), "KEY");
        EXPECT_EQ(I("AesKey", "key_id"), 7);
        EXPECT_EQ(I("AMData", "Valid", 3), 1);
        EXPECT_DOUBLE_EQ(At("AMData", 3, "RxFre").D, 118.1);
        EXPECT_EQ(Text("AMData", 3, "Name"), "Air");
    }
    Tz7020FileBuilder f;
    f.version = 1311;
    // At word width an AM entry numbered 257 is refused.
    f.Set("amData", PayloadBuilder().W(1).W(257).B(0).F(4, 5, 0).Z(16, ""));
    EXPECT_FALSE(ParseFile(f));
}

// Each case puts one table past or at its limit. There are at most 1000 relay entries and at most
// 32 members in an AM zone. AM zone number 15 is accepted and 16 refused, and a private count of
// 32768 is refused. 1001 private contacts parse, but the entries are dropped.
TEST_F(Tz7020Payload, TailTablesAreReadWithTheirLimits) {
    const auto relays = [](int count) {
        PayloadBuilder b;
        b.H(2, count);
        for (int i = 0; i < count; ++i) b.H(2, i).B(1);
        // After the relay entries, a word of 0 follows.
        return b.H(2, 0).Bytes();
    };
    const auto privates = [](int count) {
        PayloadBuilder first, second;
        first.H(2, count);
        for (int i = 0; i < count; ++i) {
            first.H(2, i).Bs({0, 0}).Z(16, "P").H(2, i);
            second.B(0).Z(16, "").Z(12, "").Z(17, "").Z(17, "").Z(17, "");
        }
        return std::pair<QByteArray, QByteArray>{first, second};
    };
    const auto [privates1001, second1001] = privates(1001);
    PayloadBuilder amZone;
    amZone.B(1).B(15).W(0).W(32).W(0).Z(16, "AM");
    for (int i = 0; i < 32; ++i) amZone.W(i);
    PayloadBuilder amZone33;
    amZone33.B(1).B(0).W(0).W(33).W(0).Z(16, "AM");
    for (int i = 0; i < 33; ++i) amZone33.W(i);
    PayloadBuilder group65;
    group65.B(1).B(0).Z(35, "G").B(65);
    for (int i = 0; i < 65; ++i) group65.H(2, i);
    struct Case {
        const char* name;
        const char* section;
        QByteArray bytes;
        bool ok;
    } cases[] = {
        {"1000 relay entries", "relays", relays(1000), true},
        {"1001 relay entries", "relays", relays(1001), false},
        {"1001 private contacts are dropped", "privates", privates1001, true},
        {"a private count of 32768", "privates", PayloadBuilder().H(2, 32768), false},
        {"an AM zone of 32 members", "amZones", amZone, true},
        {"an AM zone of 33 members", "amZones", amZone33, false},
        {"an AM zone numbered 16", "amZones", PayloadBuilder().B(1).B(16).W(0).W(0).W(0).Z(16, ""), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Tz7020FileBuilder f;
        f.Set(c.section, c.bytes);
        // The accepted private case also needs its second part, with one entry for each of the
        // 1001 contacts.
        if (QByteArray(c.section) == "privates" && c.ok) f.Set("privates2", second1001);
        EXPECT_EQ(ParseFile(f), c.ok);
    }
    Tz7020FileBuilder f;
    // Drops the default section's last byte so that a group list can be appended in its place. A
    // group of 65 members must fail, and the byte 00 restores a file that parses.
    QByteArray nxdn = f.Section("nxdn");
    nxdn.chop(1);
    f.Set("nxdn", nxdn + group65.Bytes());
    EXPECT_FALSE(ParseFile(f));
    f.Set("amZones", amZone);
    f.Set("nxdn", nxdn + Hex("00"));
    ASSERT_TRUE(ParseFile(f));
    EXPECT_EQ(I("AMZone", "CH_Index", 15, 31), 31);
    // AM zone 14 was never written, and unwritten member slots read as -1, as do NXDN group calls.
    EXPECT_EQ(I("AMZone", "CH_Index", 14, 0), -1);
    EXPECT_EQ(I("NxdnGroup", "G_Call", 0, 0), -1);
}

// At V1315, ShutState is 5, then the 6-byte TxAliasName1 "Six", then monitor bytes 7, 8, 9, so
// Monitor[2] reads 9. The zeros after them fill the rest of the section.
TEST_F(Tz7020Payload, NxdnSettingsReadTheirLaterTextsBeforeTheMonitorBytes) {
    // V1315: ShutState, then TxAliasName1, then the three monitor bytes.
    Tz7020FileBuilder f;
    f.version = 1315;
    PayloadBuilder nxdn;
    nxdn.H(2, 0x1234).H(2, 0).B(0).H(2, 0).H(2, 0).B(1).Z(8, "Alias").Raw(QByteArray(26, '\0'));
    nxdn.B(5).Z(6, "Six").Bs({7, 8, 9});
    nxdn.Raw(QByteArray(129 + 300, '\0')).B(0);
    f.Set("nxdn", nxdn);
    ASSERT_TRUE(ParseFile(f));
    EXPECT_EQ(I("NxdnSetting", "OwnId"), 0x1234);
    EXPECT_EQ(I("NxdnSetting", "ShutState"), 5);
    EXPECT_EQ(Text("NxdnSetting", 0, "TxAliasName1"), "Six");
    EXPECT_EQ(I("NxdnSetting", "Monitor", 0, 2), 9);
}

}   // namespace
}   // namespace tz7020_payload_test
