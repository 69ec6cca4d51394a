// The TZ1750 payload through the engine: what each version holds, hand-built field by field.
#include "import/siblings/tz1750/tz1750_import.h"
#include "import/siblings/tz1750/tz1750_payload.h"

#include "files/file_cursor.h"
#include "siblings_env.h"
#include "support/payload_builder.h"
#include "support/tz1750_file_builder.h"
#include "versioned_file_test.h"

#include <gtest/gtest.h>

#include <initializer_list>

namespace tz1750_payload_test {
namespace {

Sibling::Records& FamilyRecords() { return TestRecords(Tz1750::Tables()); }

QByteArray Hex(const char* hex) { return QByteArray::fromHex(hex); }

constexpr FamilyUnderTest Family{Tz1750::Tables};

// Parses the builder's payload into the family's records; the messages shown land in `shown`.
bool Parse(const Tz1750FileBuilder& file, QStringList* shown = nullptr) { return ParsePayload(Family, file, shown); }

const Sibling::Value& At(const char* table, const char* field, int entry = 0, int element = 0) {
    return ValueAt(FamilyRecords()[table], entry, field, element);
}

// The smallest payload of a version, section by section, counted from the file format: the fixed
// runs and the empty lists and texts, each with the version that brings it.
struct Bytes {
    int from;
    int bytes;
};
constexpr Bytes SmallestPayload[] = {
    {0, 14},                   // head
    {1253, 1},                 // contact storage flag
    {0, 16},                   // 5-Tone settings with an empty decode text
    {0, 4},                    // InfoCode, InfoStart, InfoEnd, Info
    {0, 2},                    // R5toneDecUnits, R5toneDecAnyId
    {0, 1 + 4 + 15 + 6 + 1},   // EncInfo, four DTMF codes, DTMF settings, 2-Tone settings, Inf
    {0, 108},                  // Option up to CallModeDisKind
    {1232, 4},
    {1235, 1},
    {1236, 5},
    {1237, 2},
    {1238, 1},
    {0, 27},         // Alert
    {1280, 6},       // one-key head values
    {0, 6},          // four quick calls of kind 0, no state texts, no one-touch keys
    {0, 2 + 4},      // channels; radio IDs, zones, scan lists, call book
    {0, 4},          // compressed contact list of one byte
    {0, 4},          // contact database: 3-byte length, one byte
    {1279, 1},       // its length takes 4 bytes
    {1236, 2},       // friend count
    {0, 6},          // messages to 2-Tone decodes
    {0, 100},        // tone tips
    {0, 1},          // GPS text
    {0, 30},         // APRS, first part
    {1233, 2 + 2},   // APRS power and pre-wave; roaming channel count
    {1248, 2},       // roaming zone count
    {0, 421},        // APRS, second part
    {1289, 32},
    {1290, 24},
    {0, 95},   // option extension
    {1287, 3},
    {1290, 2},
    {1291, 1},
    {1292, 12},
    {1293, 1},
    {1254, 5},   // talker alias
    {1261, 8670},
    {1271, 16830 - 8670},   // AES keys
    {1280, 3212},
    {1286, 1},
    {1288, 1},      // MDC
    {1280, 2805},   // ARC4 keys
    {1284, 384},    // zone bars
    {1285, 1},      // MDC contacts
    {1290, 5},      // master ID
};

int SmallestPayloadBytes(int version) {
    int n = 0;
    for (const Bytes& b : SmallestPayload)
        if (version >= b.from) n += b.bytes;
    return n;
}

TEST(Tz1750Payload, EveryVersionReadsItsSmallestFileToTheEnd) {
    for (int v = Tz1750::FirstVersion; v <= Tz1750::LastVersion; ++v) {
        SCOPED_TRACE(v);
        Tz1750FileBuilder file;
        file.version = v;
        EXPECT_EQ(file.Payload().size(), SmallestPayloadBytes(v));
        QStringList shown;
        EXPECT_TRUE(Parse(file, &shown));
        EXPECT_TRUE(shown.isEmpty());
    }
}

TEST(Tz1750Payload, OneByteTooManyOrTooFewFails) {
    for (int v : {1231, 1253, 1293}) {
        SCOPED_TRACE(v);
        Tz1750FileBuilder file;
        file.version = v;
        file.Set("channels", Hex("000000"));
        QStringList shown;
        EXPECT_FALSE(Parse(file, &shown));
        EXPECT_EQ(shown, QStringList{"Get_FileData_Ver_Error"});
        file.Set("channels", Hex("00"));
        EXPECT_FALSE(Parse(file));
    }
}

TEST(Tz1750Payload, HeadFlagAndDecodeTextByVersion) {
    Tz1750FileBuilder file;
    file.version = 1252;   // no flag byte: the byte after the head is UncodeAck
    QByteArray tone5 = file.Section("tone5");
    tone5[0] = 9;
    file.Set("tone5", tone5);
    ASSERT_TRUE(Parse(file));
    EXPECT_EQ(At("Head", "ContactStore").I, 1);
    EXPECT_EQ(At("Tone5", "UncodeAck").I, 9);

    file.version = 1253;
    file.contactStore = 0;   // plain contact list
    ASSERT_TRUE(Parse(file));
    EXPECT_EQ(At("Head", "ContactStore").I, 0);

    struct Case {
        int version;
        const char* text;   // a full decode text: no 0 byte after it
        const char* reserved;
    } cases[] = {{1238, "123456", "123456"}, {1239, "1234567", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        Tz1750FileBuilder f;
        f.version = c.version;
        f.Set("tone5", PayloadBuilder().Bs({0, 0, 0, 0}).Raw(c.text).Raw(QByteArray(11, '\0')));
        ASSERT_TRUE(Parse(f));
        EXPECT_EQ(RTrimAtNul(At("Tone5", "UncodeTones2").T), QLatin1String(c.text));
        EXPECT_EQ(RTrimAtNul(At("Tone5", "UncodeTones_Reserved").T), QLatin1String(c.reserved));
    }
}

TEST(Tz1750Payload, OptionAndOneKeyHeadByVersion) {
    Tz1750FileBuilder file;
    file.version = 1231;   // no Bluetooth to display bytes: MeasurePeriod takes 5
    QByteArray option = file.Section("option");
    option.replace(56 + 2 + 11 + 1 + 7, 4, Hex("10199D02"));   // VfoScanFreq0
    file.Set("option", option);
    ASSERT_TRUE(Parse(file));
    EXPECT_EQ(At("Option", "MeasurePeriod").I, 5);
    EXPECT_DOUBLE_EQ(At("Option", "VfoScanFreq").D, 438.5);

    file = Tz1750FileBuilder{};
    file.version = 1280;
    file.Set("oneKeyHead", Hex("01 3412 FFFF 02"));
    file.Set("oneKey",
             PayloadBuilder().B(1).W(0x1234).Bs({0, 0, 0}).B(0).B(1).B(17).Bs({2, 3, 4}).H(2, 0xFFFF).Bs({5, 6}));
    ASSERT_TRUE(Parse(file));
    EXPECT_EQ(At("OneKeyHead", "OneKey_Byte2").I, 1);
    EXPECT_EQ(At("OneKeyHead", "OneKey_Long1").I, 0x1234);
    EXPECT_EQ(At("OneKeyHead", "OneKey_Long2").I, 0xFFFF);
    EXPECT_EQ(At("OneKeyHead", "OneKey_Byte1").I, 2);
    EXPECT_EQ(At("QCall", "Call_ID", 0).I, 0x1234);
    EXPECT_EQ(At("OneKeys", "CallList", 17).I, 0xFFFF);
    EXPECT_EQ(At("OneKeys", "MenuType", 13).I, 1);   // reset: entry mod 13, plus 1
}

TEST(Tz1750Payload, ChannelRecordsByVersionAndTheirNumbers) {
    for (int v : {1290, 1291}) {
        SCOPED_TRACE(v);
        Tz1750FileBuilder file;
        file.version = v;
        QByteArray channel = Tz1750Channel(4001, v, 438.5, "Home");
        EXPECT_EQ(channel.size(), (v == 1290 ? 81 : 83) + 5);
        const int callId = 2 + 4 + 1 + 4 + 9 + 2 + 2 + 2 + 2;
        const int afterName = callId + 2 + 18 + 5;   // R2ToneDecGroup
        channel[callId] = static_cast<char>(0xFF);
        channel[callId + 1] = static_cast<char>(0xFF);
        channel[afterName + 4] = 7;                         // DigiAprsUpDate above 1
        channel[afterName + 7] = static_cast<char>(0xFF);   // Offset_Fre_Ex FF FF
        channel[afterName + 8] = static_cast<char>(0xFF);
        file.Set("channels", PayloadBuilder().H(2, 1).Raw(channel));
        ASSERT_TRUE(Parse(file));
        EXPECT_DOUBLE_EQ(At("Channel", "RX_Fre", 4001).D, 438.5);
        EXPECT_EQ(At("Channel", "Call_ID", 4001).I, 65535);
        EXPECT_EQ(At("Channel", "Offset_Fre_Ex", 4001).I, -1);
        EXPECT_EQ(At("Channel", "DigiAprsUpDate", 4001).I, 1);
        EXPECT_EQ(At("Channel", "Valid", 4000).I, 0);
        EXPECT_EQ(At("Channel", "ID", 4000).I, 4001);
        EXPECT_EQ(At("Channel", "Call_ID_Index", 4000).I, -1);
    }
    // A slot past the table, and FF FF as Dec_DCS (the word reader takes 0 to 32767).
    Tz1750FileBuilder file;
    QByteArray dcs = Tz1750Channel(0, file.version);
    dcs[2 + 4 + 1 + 4 + 9] = static_cast<char>(0xFF);
    dcs[2 + 4 + 1 + 4 + 9 + 1] = static_cast<char>(0xFF);
    for (const QByteArray& bad : {Tz1750Channel(4002, file.version), dcs}) {
        file.Set("channels", PayloadBuilder().H(2, 1).Raw(bad));
        EXPECT_FALSE(Parse(file));
    }
}

TEST(Tz1750Payload, RadioIdsZonesScansAndCallBook) {
    Tz1750FileBuilder file;
    file.version = 1254;   // radio-ID names of at most 16 bytes
    file.Set("persons", PayloadBuilder().B(1).B(3).Raw(Hex("40E201")).Raw("ABCDEFGHIJKLMNOP"));
    file.Set("zones", PayloadBuilder().B(1).B(7).B(2).W(4).W(1).W(0).W(1).Z(16, "Z").B(1));
    file.Set(
        "callBook",
        PayloadBuilder().B(2).B(5).B(20).T(20, "12345678901234567890").Z(15, "Far").B(6).B(0).B(0x41).Z(15, "Zero"));
    QStringList shown;
    ASSERT_TRUE(Parse(file, &shown));
    EXPECT_EQ(At("Person", "Code", 3).I, 123456);
    EXPECT_EQ(RTrimAtNul(At("Person", "Name", 3).T), QStringLiteral("ABCDEFGHIJKLMNOP"));
    EXPECT_EQ(At("Zone", "CH_Index", 7, 1).I, 1);
    EXPECT_EQ(At("Zone", "CH_Index", 7, 2).I, -1);
    EXPECT_EQ(At("Zone", "hide", 7).I, 1);
    EXPECT_EQ(At("Zone", "CurWorkCH_Sub", 6).I, 1);
    EXPECT_EQ(RTrimAtNul(At("CB", "CallID", 5).T), QStringLiteral("12345678901234"));
    // Num 0: the text reader says so once and takes one byte as the number.
    EXPECT_EQ(shown, QStringList{"File_Get_Byte_Data_Str Error"});
    EXPECT_EQ(RTrimAtNul(At("CB", "CallID", 6).T), QStringLiteral("A"));
    EXPECT_EQ(RTrimAtNul(At("CB", "CBName", 6).T), QStringLiteral("Zero"));

    file.version = 1255;   // the same 16 bytes run on into the next, up to 26
    file.Set("persons", PayloadBuilder().B(1).B(3).Raw(Hex("40E201")).Raw("ABCDEFGHIJKLMNOP").Z(10, "QR"));
    ASSERT_TRUE(Parse(file));
    EXPECT_EQ(RTrimAtNul(At("Person", "Name", 3).T), QStringLiteral("ABCDEFGHIJKLMNOPQR"));

    PayloadBuilder scan51;
    scan51.B(1).B(0).Z(16, "S").Bs({0, 0}).W(0).W(0).Bs({0, 0, 0, 0, 0}).B(51);
    for (int i = 0; i < 51; ++i) scan51.B(0).W(0);
    file.Set("scans", scan51);
    EXPECT_FALSE(Parse(file));
}

TEST(Tz1750Payload, CompressedContactsAndTheDatabaseLength) {
    const QByteArray record = Hex("40E20105001041210000000000");
    struct Case {
        int endBytes;
        bool kept;
    } cases[] = {{1, true}, {0, false}};   // S = 14 keeps the record, 13 drops it
    for (const Case& c : cases) {
        SCOPED_TRACE(c.endBytes);
        Tz1750FileBuilder file;
        file.Set("contacts", PayloadBuilder().Block(record, c.endBytes));
        ASSERT_TRUE(Parse(file));
        EXPECT_EQ(At("Contact", "Valid", 4).I, c.kept ? 1 : 0);
        EXPECT_EQ(At("Contact", "Code", 4).I, c.kept ? 123456 : 5);
        EXPECT_EQ(At("Contact", "ID", 4).I, 5);
        if (c.kept) {
            EXPECT_EQ(At("Contact", "Call_Type", 4).I, 1);
            EXPECT_EQ(RTrimAtNul(At("Contact", "Name", 4).T), QStringLiteral("AB"));
        }
    }
    Tz1750FileBuilder file;
    file.Set("contacts", PayloadBuilder().Block(CompressedContact(1, 0, 0, 0, {"Zero"})));
    EXPECT_FALSE(Parse(file));

    for (int v : {1278, 1279}) {
        SCOPED_TRACE(v);
        Tz1750FileBuilder f;
        f.version = v;
        f.Set("database", Tz1750Database(v, CompressedContact(77, 9, 0, 0, {"Far"})));
        f.Set("friends", PayloadBuilder().H(2, 1).H(3, 8));
        ASSERT_TRUE(Parse(f));
        EXPECT_EQ(FamilyRecords().Database.At(8).Code, 77);
        EXPECT_EQ(FamilyRecords().Database.At(8).MyFriend, 1);
        EXPECT_EQ(f.Section("database").size(), (v == 1278 ? 3 : 4) + 14 + 1);
    }
}

TEST(Tz1750Payload, AprsRoamingAndLaterTablesByVersion) {
    Tz1750FileBuilder file;
    file.version = 1233;   // roaming channels without CC and slot: 16 and 2
    file.Set("roamChannels", PayloadBuilder().H(2, 1).W(5).F(4, 5, 430).F(4, 5, 435));
    ASSERT_TRUE(Parse(file));
    EXPECT_EQ(At("Wander", "CC", 5).I, 16);
    EXPECT_EQ(At("Wander", "Slot", 5).I, 2);
    EXPECT_EQ(At("RomaZone", "ID", 63).I, 64);   // reset though no zone is read
    EXPECT_EQ(At("RomaZone", "RomaCH_Index", 0, 5).I, -1);
    EXPECT_EQ(At("ZoneBar", "Zone", 31).I, 255);

    file.version = 1285;
    file.Set("roamChannels", PayloadBuilder().H(2, 0));
    QByteArray aprs2 = file.Section("aprs2");
    aprs2[4] = 0x34;   // DigiUpId after AprsUpKind, DigiAprsUpDate, DigiUpNum, DigiUpAttr
    aprs2[5] = 0x12;
    file.Set("aprs2", aprs2);
    file.Set("mdcContacts", PayloadBuilder().B(1).B(5).Bs({1, 2, 3}).H(2, 0xFFFF).H(2, 7).Z(16, "Mdc"));
    ASSERT_TRUE(Parse(file));
    EXPECT_EQ(At("APRS", "DigiUpId").I, 4660);
    EXPECT_EQ(At("MdcContact", "ID", 5).I, 6);
    EXPECT_EQ(At("MdcContact", "GROUP_ID", 5).I, 0xFFFF);
    EXPECT_EQ(At("MdcContact", "ID", 127).I, 128);
    file.Set("mdcContacts", PayloadBuilder().B(1).B(128).Bs({1, 2, 3}).H(2, 0).H(2, 0).Z(16, ""));
    EXPECT_FALSE(Parse(file));

    file = Tz1750FileBuilder{};   // V1293
    file.Set("masterCode", PayloadBuilder().Raw(Hex("40E201")).Z(26, "Boss").B(1));
    file.Set("talkAlias", PayloadBuilder().Bs({1, 0, 0, 0}).Raw("ABCDEFGHIJKLMNOPQRSTUVWXYZ0"));
    ASSERT_TRUE(Parse(file));
    EXPECT_EQ(At("MasterCode", "Code").I, 123456);
    EXPECT_EQ(RTrimAtNul(At("TalkAlias", "ExTxTalkAliasName").T), QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ0"));
}

}   // namespace
}   // namespace tz1750_payload_test
