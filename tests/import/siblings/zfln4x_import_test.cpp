// Opening ZFLN4X data files: the payload of every version through the engine, the partner writer's
// ZFLN4X nodes, and the open command's all-or-nothing commit.
#include "import/siblings/zfln4x/zfln4x_import.h"

#include "app/bands.h"
#include "app/lang_text.h"
#include "import/siblings/tz5130/tz5130_import.h"
#include "import/siblings/zf_ln4/zf_ln4_import.h"
#include "import/siblings/zfln4x/zfln4x_payload.h"
#include "model/codeplug.h"
#include "model/table_sets.h"
#include "siblings_env.h"
#include "support/payload_builder.h"
#include "support/zfln4x_file_builder.h"
#include "versioned_file_test.h"

#include <gtest/gtest.h>

namespace zfln4x_test {
namespace {

// A V1274 channel entry with two of its appended bytes set, counted from the entry's end.
QByteArray ChannelWithTail(int index, std::initializer_list<std::pair<int, int>> fromEnd) {
    // Starts from a V1274 channel entry; each pair gives a position counted back from the entry's
    // end and the byte to put there.
    QByteArray e = Zfln4xChannel(index, 1274);
    for (const auto& [back, value] : fromEnd) e[e.size() - back] = static_cast<char>(value);
    return e;
}

class Zfln4xTest : public VersionedFileTest {
protected:
    // Registered with no family before it.
    Zfln4xTest() : VersionedFileTest({Zfln4x::Tables}) {}

    // The records as the partner writer's nodes: each root's children, by root name.
    std::map<QString, QStringList> Nodes(std::map<QString, QStringList>* values = nullptr) {
        StandardTree tree;
        Sibling::WriteVersionedStandard(Zfln4x::Tables(), TestRecords(Zfln4x::Tables()), tree);
        std::map<QString, QStringList> names;
        for (int32_t r = 0; r >= 0; r = tree.Node(r).Next) {
            QStringList& list = names[tree.Name(r).toString()];
            for (int32_t c = tree.Node(r).FirstChild; c >= 0; c = tree.Node(c).Next) {
                list << tree.Name(c).toString();
                if (values) (*values)[tree.Name(r).toString()] << tree.Value(c).toString();
            }
        }
        roots_.clear();
        for (int32_t r = 0; r >= 0; r = tree.Node(r).Next) roots_ << tree.Name(r).toString();
        return names;
    }
    QStringList roots_;
};

// Versions past the older families' ranges are read by this family only.
TEST_F(Zfln4xTest, EveryVersionIsTakenAndTheLaterOnesOnlyHere) {
    // This family accepts every version from 1231 to 1274, returning 0; from 1245 on both older
    // families return 3.
    for (int v = 1231; v <= 1274; ++v) {
        SCOPED_TRACE(v);
        const QString text = QStringLiteral("V%1").arg(v);
        EXPECT_EQ(Sibling::ShownVersionCheck(Zfln4x::Tables(), text, messages_), 0);
        if (v >= 1245) {   // read here only
            EXPECT_EQ(Sibling::ShownVersionCheck(ZfLn4::Tables(), text, messages_), 3);
            EXPECT_EQ(Sibling::ShownVersionCheck(Tz5130::Tables(), text, messages_), 3);
        }
    }
}

// Every version with one channel, its section lengths from the layout's own figures: the option
// block 105 bytes (V1231) or 118 (V1238 on) plus its three texts, a channel entry 49 bytes (to V1236)
// or 63 (V1273 on) plus its name, the text table 255 x 34 or 255 x 66 bytes, the byte table 192.
TEST_F(Zfln4xTest, EveryVersionParsesToItsLastByteAndNoFurther) {
    for (int v = 1231; v <= 1274; ++v) {
        SCOPED_TRACE(v);
        Zfln4xFileBuilder f;
        f.version = v;
        const QByteArray channel = Zfln4xChannel(3, v, 438.5, "CH");
        f.Set("channels", ChannelList({channel}));
        if (v == 1231) {
            EXPECT_EQ(f.Section("option").size(), 105 + 3);
        }
        if (v >= 1238) {
            EXPECT_EQ(f.Section("option").size(), 118 + 3);
        }
        if (v <= 1236) {
            EXPECT_EQ(channel.size(), 49 + 3);
        }
        if (v >= 1273) {
            EXPECT_EQ(channel.size(), 63 + 3);
        }
        // 255 entries of 34 bytes give 8670 and of 66 bytes give 16830; V1268 still has the narrow
        // texts but already has the byte table.
        EXPECT_EQ(f.Section("trailerText").size(), v <= 1268 ? 8670 : 16830);
        if (v >= 1268) {
            EXPECT_EQ(f.Section("trailerBytes").size(), 192);
        }

        messages_.clear();
        EXPECT_TRUE(Parse(f));
        EXPECT_TRUE(messages_.texts().isEmpty());
        EXPECT_EQ(At("Channel", 3, "Valid").I, 1);
        EXPECT_EQ(At("Channel", 3, "RX_Fre").D, 438.5);
        EXPECT_EQ(Text("Channel", 3, "Name"), "CH");

        // The last section is the byte table from V1268 on, the text table before.
        const char* last = v >= 1268 ? "trailerBytes" : "trailerText";
        // One byte more and one byte less must both fail; the copy leaves f whole for the next
        // round.
        for (const QByteArray& end : {f.Section(last) + '\0', f.Section(last).chopped(1)}) {
            Zfln4xFileBuilder damaged = f;
            damaged.Set(last, end);
            messages_.clear();
            EXPECT_FALSE(Parse(damaged));
            EXPECT_EQ(messages_.texts(), QStringList{"Get_FileData_Ver_Error"});
        }
    }
}

TEST_F(Zfln4xTest, FieldsReadTheirBytes) {
    Zfln4xFileBuilder f;
    // Channel 4 gets 0x18 and 0xFC at 8 and 7 from the end, read little-endian as 0xFC18 and
    // signed as -1000, and 5 at 11 from the end; channel 9 gets 0 there.
    f.Set("channels",
          ChannelList({ChannelWithTail(4, {{8, 0x18}, {7, 0xFC}, {11, 5}}), ChannelWithTail(9, {{11, 0}})}));
    // Count 1, index 24, tone 9a08, i.e. 2202, read as 220.2.
    f.Set("inf", PayloadBuilder().B(1).B(24).Raw(QByteArray::fromHex("9a08")).H(2, 0).Z(8, "T"));
    // Count 2, each entry index, scan, frequency: index 0 with 302a (10800, read as 108.0) and
    // index 100, scanned, with 6822 (8808, read as 88.08).
    f.Set(
        "fm",
        PayloadBuilder().B(2).B(0).B(0).Raw(QByteArray::fromHex("302a")).B(100).B(1).Raw(QByteArray::fromHex("6822")));
    // Radio ID 249 with a 3-byte code and a name of all 26 bytes, kept whole.
    f.Set("persons", PayloadBuilder().B(1).B(249).H(3, 123456).Z(26, "A name of twenty-six chars"));
    // Count 1, zone 63 named "Roam", then a member count of 3 and members 10, 11 and 12; the other
    // 61 member slots read -1.
    f.Set("romaZones", PayloadBuilder().H(2, 1).W(63).Z(16, "Roam").B(3).Bs({0x0A, 0x0B, 0x0C}));
    f.Set("talkAlias", PayloadBuilder().Bs({1, 2, 3, 4}).Z(27, "Alias"));
    ASSERT_TRUE(Parse(f));
    EXPECT_EQ(At("Channel", 4, "Offset_Fre_Ex").I, -1000);   // signed
    EXPECT_EQ(At("Channel", 4, "DigiAprsUpDate").I, 1);      // any value above 1 is on
    EXPECT_EQ(At("Channel", 9, "DigiAprsUpDate").I, 0);
    EXPECT_EQ(At("Inf", 24, "FirstTone").D, 220.2);
    EXPECT_EQ(At("FM", 0, "RxFre").D, 108.0);
    EXPECT_EQ(At("FM", 100, "RxFre").D, 88.08);
    EXPECT_EQ(At("FM", 100, "Scan").I, 1);
    EXPECT_EQ(At("Person", 249, "Code").I, 123456);
    EXPECT_EQ(Text("Person", 249, "Name"), "A name of twenty-six chars");
    EXPECT_EQ(At("RomaZone", 63, "Valid").I, 1);
    EXPECT_EQ(At("RomaZone", 63, "RomaCH_Count").I, 3);
    for (int k = 0; k < 64; ++k) EXPECT_EQ(At("RomaZone", 63, "RomaCH_Index", k).I, k < 3 ? 10 + k : -1) << k;
    // Zone 0, not in the file, still has ID 1, one past its index.
    EXPECT_EQ(At("RomaZone", 0, "ID").I, 1);
    EXPECT_EQ(At("TalkAlias", 0, "SctRxTalkAliasDis").I, 3);   // the receive bytes come before the text
    EXPECT_EQ(Text("TalkAlias", 0, "ExTxTalkAliasName"), "Alias");
}

// Through CompressedContact, index 8 lands at slot 7. Block adds one spare byte, giving L = 21;
// writing L = 20 by hand makes the record end on the block's last byte, so it is not stored and
// slot 7 keeps code 8.
TEST_F(Zfln4xTest, CompressedBlocksStoreOnlyRecordsEndingBeforeTheirLastByte) {
    // 6 bytes of numbers and 16 codes of 7 bits: a record of 20 bytes.
    const QByteArray record = CompressedContact(4711, 8, 1, 0, {"ABCDEFGHIJ"});
    ASSERT_EQ(record.size(), 20);
    struct Case {
        const char* name;
        QByteArray block;
        int valid;
    } cases[] = {
        {"L = 21", PayloadBuilder().Block(record), 1},
        {"L = 20", PayloadBuilder().H(3, 20).Raw(record), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Zfln4xFileBuilder f;
        f.Set("contacts", c.block);
        // The database and friend list after the contacts must read the same in both cases, so a
        // short block length does not shift later sections.
        f.Set("database", PayloadBuilder().Block(CompressedContact(99, 1, 0, 0, {"First"})));
        f.Set("friends", PayloadBuilder().H(2, 1).H(3, 0));
        ASSERT_TRUE(Parse(f));
        EXPECT_EQ(At("Contact", 7, "Valid").I, c.valid);
        EXPECT_EQ(At("Contact", 7, "Code").I, c.valid ? 4711 : 8);
        const ContactRecord first = TestRecords(Zfln4x::Tables()).Database.At(0);
        EXPECT_EQ(first.ID, 1);
        EXPECT_EQ(first.Code, 99);
        EXPECT_EQ(first.MyFriend, 1);
    }
}

TEST_F(Zfln4xTest, TheContactStorageByteChoosesThePlainList) {
    Zfln4xFileBuilder f;
    // From V1253 a storage byte of 0 selects the plain list: count, 2-byte index, valid byte,
    // 4-byte code, a byte, then six text fields.
    f.version = 1253;
    f.contactStore = 0;
    f.Set("contacts", PayloadBuilder()
                          .H(2, 1)
                          .W(9999)
                          .B(1)
                          .H(4, 2345678)
                          .B(1)
                          .Z(16, "Plain")
                          .Z(15, "")
                          .Z(8, "")
                          .Z(16, "")
                          .Z(16, "")
                          .Z(16, ""));
    ASSERT_TRUE(Parse(f));
    EXPECT_EQ(At("Contact", 9999, "Valid").I, 1);
    EXPECT_EQ(At("Contact", 9999, "Code").I, 2345678);
    EXPECT_EQ(Text("Contact", 9999, "Name"), "Plain");

    // The second parse resets contact 9999, which the compressed block does not fill.
    f.version = 1252;   // no storage byte: compressed whatever the builder says
    f.Set("contacts", PayloadBuilder().Block(CompressedContact(5, 2, 0, 0, {"Packed"})));
    ASSERT_TRUE(Parse(f));
    EXPECT_EQ(At("Contact", 1, "Code").I, 5);
    EXPECT_EQ(At("Contact", 9999, "Valid").I, 0);
}

TEST_F(Zfln4xTest, OlderFilesTakeTheOlderValues) {
    // V1240 lacks AutoRepFreq, so its values come from these band limits.
    Cur().SettingsData.Band = 0;   // receive limits UHF 400 to 480, VHF 136 to 174 MHz
    Zfln4xFileBuilder f;
    f.version = 1240;
    ASSERT_TRUE(Parse(f));
    for (int k = 0; k < 4; ++k) EXPECT_EQ(At("Further", 0, "AutoRepFreq", k).D, (std::array{136, 174, 400, 480}[k]));
    EXPECT_EQ(At("Further", 0, "AutoRepeaterB").I, 0);

    // No section is set, so each new version makes the builder produce that version's layout.
    f.version = 1244;
    ASSERT_TRUE(Parse(f));
    EXPECT_EQ(At("Further", 0, "StartCurChan1").I, 250);
    EXPECT_EQ(At("Further", 0, "StartCurChan2").I, 250);
    EXPECT_EQ(At("Further", 0, "StartZone1").I, 0);
    EXPECT_EQ(At("Channel", 0, "Offset_Fre_Ex").I, 0);

    // V1247 has no roaming zones or byte table; zone 5 still gets ID 6 and unused members -1, and
    // the byte entries read 255 then 0.
    f.version = 1247;   // no roaming zones: every one reset all the same
    ASSERT_TRUE(Parse(f));
    EXPECT_EQ(At("RomaZone", 5, "ID").I, 6);
    EXPECT_EQ(At("RomaZone", 5, "RomaCH_Index", 63).I, -1);
    EXPECT_EQ(At("TrailerByte", 3, "EntryBytes", 1).I, 255);
    EXPECT_EQ(At("TrailerByte", 3, "EntryBytes", 2).I, 0);

    f.version = 1232;
    ASSERT_TRUE(Parse(f));
    EXPECT_EQ(At("APRS", 0, "DigiUpNum").I, 1);
    EXPECT_EQ(At("APRS", 0, "DigiUpId").I, 1);
    EXPECT_EQ(At("Option", 0, "MeasurePeriod").I, 5);
}

TEST_F(Zfln4xTest, DecodeTonesAndTrailerTextsByVersion) {
    Zfln4xFileBuilder f;
    // Four bytes, then the text "123" with its zero end and eleven more zero bytes.
    QByteArray tone5 = PayloadBuilder().Bs({0, 0, 0, 0}).Raw(QByteArray::fromHex("31323300"));
    tone5 += QByteArray(11, '\0');
    f.Set("tone5", tone5);
    f.version = 1238;
    ASSERT_TRUE(Parse(f));
    EXPECT_EQ(Text("Tone5", 0, "UncodeTones"), "123");
    EXPECT_EQ(Text("Tone5", 0, "UncodeTones2"), "123");
    // From V1239 only UncodeTones2 takes the text; UncodeTones stays empty.
    f.version = 1239;
    ASSERT_TRUE(Parse(f));
    EXPECT_EQ(Text("Tone5", 0, "UncodeTones"), "");
    EXPECT_EQ(Text("Tone5", 0, "UncodeTones2"), "123");

    for (int v : {1268, 1269}) {
        SCOPED_TRACE(v);
        // Width 32 in V1268 and 64 from V1269; the two bytes after the text make the 34- and
        // 66-byte entries.
        const int width = v == 1268 ? 32 : 64;
        const QByteArray forty(40, 'x');
        QByteArray texts = PayloadBuilder().T(width, forty).Bs({7, 9});
        for (int i = 1; i < 255; ++i) texts += PayloadBuilder().T(width, "").Bs({0, 0});
        Zfln4xFileBuilder t;
        t.version = v;
        t.Set("trailerText", texts);
        ASSERT_TRUE(Parse(t));
        // Forty characters are written, and 32 are kept in either width.
        EXPECT_EQ(Text("TrailerText", 0, "EntryText"), QString(32, 'x'));
        EXPECT_EQ(At("TrailerText", 0, "EntryByte1").I, 7);
        EXPECT_EQ(At("TrailerText", 0, "EntryByte2").I, 9);
    }
}

// Each case goes past a limit: zone 64 past the last index 63, 65 members past 64, a friend past
// the database, compressed index 10001.
TEST_F(Zfln4xTest, FaultsEndTheParse) {
    struct Case {
        const char* name;
        const char* section;
        QByteArray bytes;
    } cases[] = {
        {"channel 4002", "channels", ChannelList({Zfln4xChannel(4002, 1274)})},
        {"roaming zone 64", "romaZones", PayloadBuilder().H(2, 1).W(64).Z(16, "").B(0)},
        {"65 roaming-zone members", "romaZones", PayloadBuilder().H(2, 1).W(0).Z(16, "").B(65).Raw(QByteArray(65, 1))},
        {"friend past the database", "friends", PayloadBuilder().H(2, 1).H(3, 200000)},
        {"compressed contact 10001", "contacts", PayloadBuilder().Block(CompressedContact(1, 10001, 0, 0, {}))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Zfln4xFileBuilder f;
        f.Set(c.section, c.bytes);
        messages_.clear();
        EXPECT_FALSE(Parse(f));
        EXPECT_EQ(messages_.texts(), QStringList{"Get_FileData_Ver_Error"});
    }
}

TEST_F(Zfln4xTest, TheWriterAddsTheFamilysNodes) {
    Zfln4xFileBuilder f;
    QByteArray option = f.Section("option");
    // In this family the first flag byte is third from the section's end.
    option[option.size() - 3] = static_cast<char>(0xA5);   // the first flag byte
    f.Set("option", option);
    f.Set("channels", ChannelList({Zfln4xChannel(2, 1274)}));
    f.Set("talkAlias", PayloadBuilder().Bs({1, 0, 0, 0}).Z(27, "Alias"));
    // Count 1, zone 1 named "R" with one member, 4.
    f.Set("romaZones", PayloadBuilder().H(2, 1).W(1).Z(16, "R").B(1).B(4));
    ASSERT_TRUE(Parse(f));
    std::map<QString, QStringList> values;
    std::map<QString, QStringList> nodes = Nodes(&values);
    // This family writes RomaZones between Wander_CHs and APRS.
    EXPECT_EQ(roots_.mid(roots_.indexOf("GCall_List")),
              (QStringList{"GCall_List", "EMG_Codes", "AutoRepFreqs", "Tone2_Decodes", "Opt_ToneTip", "GpsExampleText",
                           "Wander_CHs", "RomaZones", "APRS"}));
    const QStringList& option_ = nodes["Option"];
    ASSERT_EQ(option_.size(), 153);
    const auto value = [&](const char* name) { return values["Option"][option_.indexOf(QLatin1String(name))]; };
    EXPECT_EQ(value("WorkCharDisColour"), "0");
    EXPECT_EQ(value("WorkBackPic"), "1");
    EXPECT_EQ(value("SideKey_Lock"), "1");
    EXPECT_EQ(option_.mid(116, 5),
              (QStringList{"WanderEffectWait", "TxLastCallDis", "SmsFormat", "KeyVoiceSet", "AutoRepeaterB"}));
    EXPECT_EQ(option_.last(), "ExTxTalkAliasName");
    const QString alias = values["Option"].last();
    // The alias is written at its full 27 characters, padding kept.
    EXPECT_EQ(alias.size(), 27);   // as the radio holds it, not trimmed
    EXPECT_TRUE(alias.startsWith(QLatin1String("Alias")));
    EXPECT_EQ(nodes["APRS"].last(), "DigiAprsSlot7");
    // One node per offset entry here, 250 in all.
    EXPECT_EQ(nodes["AutoRepFreqs"].size(), 250);
    EXPECT_EQ(nodes["RomaZones"], QStringList{"RomaZone"});
}

TEST_F(Zfln4xTest, OpenAtTheLastVersionCommitsOnlyWhatTheFileHolds) {
    Zfln4xFileBuilder f;
    f.Set("channels", ChannelList({Zfln4xChannel(5, 1274, 145.525, "Five"), Zfln4xChannel(7, 1274, 439.1, "Seven")}));
    // Zone 0 lists channel 5 twice; after the open only 5 and 7 remain.
    f.Set("zones", PayloadBuilder().B(1).B(0).B(3).W(5).W(7).W(5).W(0).W(1).Z(16, "Three"));
    f.Set("contacts", PayloadBuilder().Block(CompressedContact(700, 7, 1, 0, {"Seven"}) +
                                             CompressedContact(300, 3, 0, 0, {"Three"})));
    // Set before the open: tables the file holds are replaced whole, tables it lacks keep these
    // values.
    Cur().AesKeys[4].EMG_Key = "00112233";
    Cur().ZONE_BARS[2].Zone = 17;
    // All contacts start valid; after the open only the file's two are in use, at slots 6 and 2.
    for (auto& c : Cur().Contacts) c.Valid = 1;
    ASSERT_TRUE(Open(f.File()));
    EXPECT_EQ(messages_.texts(), QStringList{"Load File OK"});
    for (int i = 0; i < 10; ++i) EXPECT_EQ(Cur().ChannelDadas[i].Valid, i == 5 || i == 7 ? 1 : 0) << i;
    EXPECT_EQ(Cur().ChannelDadas[7].Name.Text(), "Seven");
    EXPECT_EQ(Cur().Zones[0].ZoneName.Text(), "Three");
    EXPECT_EQ(Cur().Zones[0].CH_Index[0], 5);
    EXPECT_EQ(Cur().Zones[0].CH_Index[1], 7);
    int inUse = 0;
    for (const auto& c : Cur().Contacts) inUse += c.Valid > 0 ? 1 : 0;
    EXPECT_EQ(inUse, 2);
    EXPECT_EQ(Cur().Contacts[6].Code, 700);
    EXPECT_EQ(Cur().Contacts[2].Code, 300);
    EXPECT_EQ(Cur().AesKeys[4].EMG_Key.Text(), "00112233");   // tables the file lacks
    EXPECT_EQ(Cur().ZONE_BARS[2].Zone, 17);
    EXPECT_TRUE(SameSets(Cur(), FileImage()));
}

}   // namespace
}   // namespace zfln4x_test
