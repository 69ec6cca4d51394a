// The TW27 payload through the engine: what each version holds, hand-built field by field.
#include "import/siblings/tw27/tw27_import.h"
#include "import/siblings/tw27/tw27_payload.h"

#include "files/file_cursor.h"
#include "siblings_env.h"
#include "support/payload_builder.h"
#include "support/tw27_file_builder.h"
#include "versioned_file_test.h"

#include <gtest/gtest.h>

namespace tw27_test {
namespace {

// The records a TW27 parse fills, which At reads after Parse.
Sibling::Records& FamilyRecords() { return TestRecords(Tw27::Tables()); }

// The bytes of a hex text.
QByteArray Hex(const char* hex) { return QByteArray::fromHex(hex); }

constexpr FamilyUnderTest Family{Tw27::Tables};

// Parses the builder's payload into the family's records; the messages shown land in `shown`.
bool Parse(const Tw27FileBuilder& file, QStringList* shown = nullptr) { return ParsePayload(Family, file, shown); }

// The value of element `element` of field `field` in entry `entry` of `table`.
const Sibling::Value& At(const char* table, const char* field, int entry = 0, int element = 0) {
    return ValueAt(FamilyRecords()[table], entry, field, element);
}

// For each version from FirstVersion to LastVersion, the builder's smallest file parses with no
// message shown.
TEST(Tw27Payload, EveryVersionReadsItsSmallestFileToTheEnd) {
    for (int v = Tw27::FirstVersion; v <= Tw27::LastVersion; ++v) {
        Tw27FileBuilder file;
        file.version = v;
        QStringList shown;
        EXPECT_TRUE(Parse(file, &shown)) << v;
        EXPECT_TRUE(shown.isEmpty()) << v;
    }
}

TEST(Tw27Payload, OneByteTooManyOrTooFewFails) {
    for (int v : {1231, 1253, 1306}) {
        Tw27FileBuilder file;
        file.version = v;
        // The channel section holds a two-byte count of 0 plus one more byte; the parse fails with
        // the layout message.
        file.Set("channels", Hex("000000"));
        QStringList shown;
        EXPECT_FALSE(Parse(file, &shown)) << v;
        EXPECT_EQ(shown, QStringList{"Get_FileData_Ver_Error"});
        // A single byte, too short for the count, fails as well.
        file.Set("channels", Hex("00"));
        EXPECT_FALSE(Parse(file)) << v;
    }
}

TEST(Tw27Payload, HeadAndContactFormatFlag) {
    Tw27FileBuilder file;
    file.version = 1252;   // no flag byte: the byte after the head is the first 5-Tone byte
    file.band = 7;
    // The 9 comes first in tone5, so in 1252 it lands in UncodeAck.
    file.Set("tone5", PayloadBuilder().Bs({9, 0, 0, 0}).Z(7, "").Raw(QByteArray(11, '\0')));
    ASSERT_TRUE(Parse(file));
    // Without the flag byte, ContactStore reads 1.
    EXPECT_EQ(At("Head", "ContactStore").I, 1);
    EXPECT_EQ(At("Head", "Band").I, 7);
    EXPECT_EQ(At("Tone5", "UncodeAck").I, 9);
    file.version = 1253;
    // From 1253 the flag byte is in the file; here it is 0.
    file.contactStore = 0;
    ASSERT_TRUE(Parse(file));
    EXPECT_EQ(At("Head", "ContactStore").I, 0);
    file.band = -1;   // a band word of FF FF overflows
    EXPECT_FALSE(Parse(file));
}

TEST(Tw27Payload, FiveToneTextsAndLateFields) {
    Tw27FileBuilder file;
    file.version = 1238;
    // In 1238 the second 5-Tone text takes 6 bytes, and its "123" shows in both
    // UncodeTones_Reserved and UncodeTones2.
    file.Set("tone5", PayloadBuilder().Bs({0, 0, 0, 0}).Z(6, "123").Raw(QByteArray(11, '\0')));
    ASSERT_TRUE(Parse(file));
    EXPECT_EQ(RTrimAtNul(At("Tone5", "UncodeTones_Reserved").T), QStringLiteral("123"));
    EXPECT_EQ(RTrimAtNul(At("Tone5", "UncodeTones2").T), QStringLiteral("123"));

    file.version = 1239;
    // In 1239 the text takes 7 bytes, enough for all seven digits with no 0 byte.
    file.Set("tone5", PayloadBuilder().Bs({0, 0, 0, 0}).Z(7, "1234567").Raw(QByteArray(11, '\0')));
    ASSERT_TRUE(Parse(file));
    EXPECT_EQ(RTrimAtNul(At("Tone5", "UncodeTones2").T), QStringLiteral("1234567"));

    file.version = 1293;   // R5toneDecUnits only
    file.Set("tone5Late", Hex("09"));
    ASSERT_TRUE(Parse(file));
    EXPECT_EQ(At("Tone5", "R5toneDecUnits").I, 9);
    EXPECT_EQ(At("Tone5", "R5toneDecAnyId").I, 0);
    file.version = 1294;
    // 1294 adds a second byte, which R5toneDecAnyId reads.
    file.Set("tone5Late", Hex("0904"));
    ASSERT_TRUE(Parse(file));
    EXPECT_EQ(At("Tone5", "R5toneDecAnyId").I, 4);
}

TEST(Tw27Payload, InfoDefaultsAndStartCode) {
    Tw27FileBuilder file;
    // One Info record, index 5, with ToneLong 40, and then the start record.
    file.Set("info", PayloadBuilder().B(1).B(5).Bs({1, 2, 3, 40}).Z(40, "12345").Z(8, "A"));
    file.Set("infoStart", PayloadBuilder().B(3).Z(40, "999").Bs({4, 5}));
    ASSERT_TRUE(Parse(file));
    EXPECT_EQ(At("Info", "Valid", 5).I, 1);
    EXPECT_EQ(At("Info", "ToneLong", 5).I, 40);
    EXPECT_EQ(At("Info", "ToneLong", 6).I, 70);   // named by no record
    // An entry that no record names has an ID equal to its index.
    EXPECT_EQ(At("Info", "ID", 6).I, 6);
    EXPECT_EQ(RTrimAtNul(At("InfoStart", "Tones").T), QStringLiteral("999"));
    EXPECT_EQ(At("InfoStart", "ToneLong").I, 5);
    // Index 101 makes the parse fail.
    file.Set("info", PayloadBuilder().B(1).B(101).Bs({1, 2, 3, 40}).Z(40, "").Z(8, ""));
    EXPECT_FALSE(Parse(file));
}

// Builds the option section of a version. It starts with fixed zero bytes and texts, then scan0,
// which VfoScanFreq reads, then three more frequencies and 15 bytes. Each version then adds its
// own bytes: 4 from 1232, MeasurePeriod 3 from 1235, 5 bytes from 1236, OptFlags1 0x21 and a 0
// from 1237, and OptFlags2 from 1238.
QByteArray Options(int version, int optFlags2, const QByteArray& scan0) {
    PayloadBuilder b;
    b.Raw(QByteArray(56, '\0')).Z(14, "").Z(8, "").Raw(QByteArray(11, '\0')).Z(14, "").Raw(QByteArray(7, '\0'));
    b.Raw(scan0).F(4, 5, 0).F(4, 5, 0).F(4, 5, 0).Raw(QByteArray(15, '\0'));
    if (version >= 1232) b.Raw(QByteArray(4, '\0'));
    if (version >= 1235) b.B(3);
    if (version >= 1236) b.Raw(QByteArray(5, '\0'));
    if (version >= 1237) b.Bs({0x21, 0});
    if (version >= 1238) b.B(optFlags2);
    return b;
}

TEST(Tw27Payload, OptionalSettingsByVersion) {
    struct Case {
        int version;
        int measurePeriod, optFlags1, optFlags2;
    } cases[] = {{1231, 5, 0, 0}, {1235, 3, 0, 0}, {1237, 3, 0x21, 0}, {1238, 3, 0x21, 0xA3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        Tw27FileBuilder file;
        file.version = c.version;
        // Every version is given 0xA3 for OptFlags2, but only 1238 writes it; the four scan bytes
        // read as VfoScanFreq 10.0.
        file.Set("option", Options(c.version, 0xA3, Hex("40420F00")));
        ASSERT_TRUE(Parse(file));
        EXPECT_EQ(At("Option", "MeasurePeriod").I, c.measurePeriod);
        EXPECT_EQ(At("Option", "OptFlags1").I, c.optFlags1);
        EXPECT_EQ(At("Option", "OptFlags2").I, c.optFlags2);
        EXPECT_DOUBLE_EQ(At("Option", "VfoScanFreq").D, 10.0);
    }
}

TEST(Tw27Payload, AlarmExtensionsAndQuickCalls) {
    Tw27FileBuilder file;
    file.version = 1302;
    PayloadBuilder alert;
    alert.Bs({0, 0, 0, 0, 0, 0}).W(0).Bs({0, 0, 0}).W(0).Raw(QByteArray(10, '\0')).H(4, 0);
    // The 1302 alarm extensions that follow the fixed alert bytes; AlertExt3 and AlertExt4 read
    // the two-byte values 0x1234 and 0xFFFF.
    alert.B(2).H(2, 0x1234).H(2, 0xFFFF).B(1).Bs({5, 6}).H(2, 7);
    file.Set("alert", alert);
    // Quick call 1 reads the bytes 34 12, low byte first, as Call_ID 0x1234, and quick call 2 has
    // kind 0.
    file.Set("oneKey", Hex("00"
                           "01"
                           "3412"
                           "00"
                           "00") +
                           Hex("00") + Hex("00"));
    ASSERT_TRUE(Parse(file));
    EXPECT_EQ(At("Alert", "AlertExt1").I, 1);
    EXPECT_EQ(At("Alert", "AlertExt3").I, 0x1234);
    EXPECT_EQ(At("Alert", "AlertExt4").I, 0xFFFF);
    EXPECT_EQ(At("Alert", "AlertExt7").I, 7);
    EXPECT_EQ(At("QCall", "Call_ID", 1).I, 0x1234);
    EXPECT_EQ(At("QCall", "Kind", 2).I, 0);
}

TEST(Tw27Payload, ChannelsByVersion) {
    for (int v : {1231, 1241, 1242, 1301, 1306}) {
        SCOPED_TRACE(v);
        Tw27FileBuilder file;
        file.version = v;
        QByteArray rec = Tw27Channel(4001, v, 450.0, "Home");
        // From 1242 on, one byte is set to 5: its index is the 1241 record's length plus one,
        // shifted by however many more bytes rec has than an empty record of this version.
        // DigiAprsUpDate must then read 1.
        if (v >= 1242) rec[rec.size() - Tw27Channel(0, v, 0, "").size() + Tw27Channel(0, 1241, 0, "").size() + 1] = 5;
        // Two records: channel 3 with the builder's defaults, and channel 4001 named Home at 450
        // MHz.
        file.Set("channels", PayloadBuilder().H(2, 2).Raw(Tw27Channel(3, v)).Raw(rec));
        ASSERT_TRUE(Parse(file));
        EXPECT_DOUBLE_EQ(At("Channel", "RX_Fre", 4001).D, 450.0);
        EXPECT_EQ(RTrimAtNul(At("Channel", "Name", 4001).T), QStringLiteral("Home"));
        EXPECT_EQ(At("Channel", "DigiAprsUpDate", 4001).I, v >= 1242 ? 1 : 0);
        EXPECT_EQ(At("Channel", "Valid", 3).I, 1);
        // Channel 4 is absent from the file and keeps its reset values: Valid 0, ID 5,
        // Call_ID_Index -1.
        EXPECT_EQ(At("Channel", "Valid", 4).I, 0);
        EXPECT_EQ(At("Channel", "ID", 4).I, 5);
        EXPECT_EQ(At("Channel", "Call_ID_Index", 4).I, -1);
    }
    EXPECT_EQ(Tw27Channel(0, 1236, 0, "").size() - 1, 49);   // and the empty name's 0 byte
    // A 1302 record is 46 bytes longer than a 1236 one.
    EXPECT_EQ(Tw27Channel(0, 1302, 0, "").size() - Tw27Channel(0, 1236, 0, "").size(), 46);
    // F(4, 5, ...) writes 450.0 as these four bytes.
    EXPECT_EQ(PayloadBuilder().F(4, 5, 450.0).Bytes(), Hex("40A5AE02"));
    Tw27FileBuilder file;
    file.Set("channels", PayloadBuilder().H(2, 1).Raw(Tw27Channel(4002, 1306)));
    // Channel number 4002 makes the parse fail, whereas 4001 parsed above.
    EXPECT_FALSE(Parse(file));
}

TEST(Tw27Payload, AnEmptyContactBlockStoresNothingAndEndsAfterItsLength) {
    Tw27FileBuilder file;
    // L = 0: the record bytes that follow belong to the next section, the database block.
    file.Set("contacts", Hex("000000"));
    // A database block with one record, code 77.
    file.Set("database", PayloadBuilder().Block(CompressedContact(77, 1, 0, 0, {"Db"})));
    ASSERT_TRUE(Parse(file));
    EXPECT_EQ(At("Contact", "Valid", 0).I, 0);
    EXPECT_EQ(At("Contact", "Code", 0).I, 1);   // as the reset left it
    // The database record came from the bytes that follow the three-byte empty contact block.
    EXPECT_EQ(FamilyRecords().Database.At(0).Code, 77);
}

}   // namespace
}   // namespace tw27_test
