// Opening versioned ZF-LN4 data files: the payload of every version through the engine, the
// partner writer's Standard sections, and the open command's all-or-nothing commit.
#include "import/siblings/zf_ln4/zf_ln4_import.h"

#include "app/lang_text.h"
#include "files/data_file_io.h"
#include "import/siblings/tz5130/tz5130_import.h"
#include "import/siblings/zf_ln4/zf_ln4_payload.h"
#include "model/codeplug.h"
#include "model/table_sets.h"
#include "session/document.h"
#include "siblings_env.h"
#include "support/payload_builder.h"
#include "support/zf_ln4_file_builder.h"
#include "versioned_file_test.h"

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <vector>

namespace partner_test {
namespace {

// The ZF-LN4 family's records as the tests hold them; tests reach them directly when they need the
// contact database or hand the records to the partner writer, which the fixture's At and Table
// helpers do not cover.
Sibling::Records& FamilyRecords() { return TestRecords(ZfLn4::Tables()); }

// The smallest option section of a version with its two flag bytes set (1237 on).
QByteArray OptionWithFlags(int first, int second) {
    // A default builder gives the section at the builder's default version; the two flag bytes are
    // overwritten in place, so the section keeps the length the layout expects.
    ZfLn4FileBuilder f;
    QByteArray option = f.Section("option");
    option[option.size() - 2] = static_cast<char>(first);
    option[option.size() - 1] = static_cast<char>(second);
    return option;
}

// TZ5130 is registered too: the open command asks it first, as the program does.
class ZfLn4ImportTest : public VersionedFileTest {
protected:
    // Before is "TZ5130", so the fixture registers TZ5130 ahead of this family and the open
    // command tries it first.
    ZfLn4ImportTest() : VersionedFileTest({ZfLn4::Tables, "TZ5130"}) {}
};

// Payload lengths of the smallest file per version, counted from the layout: V1231 holds every
// section without its optional groups; each later version adds the bytes of its groups.
TEST_F(ZfLn4ImportTest, MinimalFileOfEveryVersionParsesToItsLastByte) {
    // Expected payload length per version; the step between neighbours is what that version adds,
    // e.g. V1240 to V1241 grows by 33 bytes while V1233 and V1234 are both 321, so V1234 adds
    // nothing.
    const std::map<int, int> sizes = {{1231, 313}, {1232, 317}, {1233, 321}, {1234, 321}, {1235, 322},
                                      {1236, 329}, {1237, 347}, {1238, 348}, {1239, 349}, {1240, 350},
                                      {1241, 383}, {1242, 385}, {1243, 386}};
    // Each version must parse its exact payload with no messages, and one byte more must fail: the
    // parse has to end exactly on the payload's last byte.
    for (const auto& [v, size] : sizes) {
        SCOPED_TRACE(v);
        ZfLn4FileBuilder f;
        f.version = v;
        EXPECT_EQ(f.Payload().size(), size);
        // Messages are cleared before each parse so each expectation sees only the messages of the
        // parse just made.
        messages_.clear();
        EXPECT_TRUE(Parse(f));
        EXPECT_TRUE(messages_.texts().isEmpty());
        // One zero byte appended to the last section makes the payload one byte longer than its
        // version allows.
        f.Set("tail", f.Section("tail") + QByteArray(1, '\0'));
        messages_.clear();
        EXPECT_FALSE(Parse(f));
        EXPECT_EQ(messages_.texts(), QStringList{"Get_FileData_Ver_Error"});
    }
}

// The layout is chosen by the version text, not by the payload's length or content.
TEST_F(ZfLn4ImportTest, AVersionTextThatDoesNotMatchThePayloadFails) {
    ZfLn4FileBuilder f;
    f.version = 1231;
    EXPECT_TRUE(Parse(f));
    // Fields the V1231 payload lacks keep their defaults: MeasurePeriod 5, roaming entry 7 not
    // valid.
    EXPECT_EQ(At("Option", 0, "MeasurePeriod").I, 5);
    EXPECT_EQ(At("Roam", 7, "Valid").I, 0);
    EXPECT_FALSE(Parse(f, "V1232"));   // now four Bluetooth bytes are expected
    EXPECT_EQ(messages_.texts(), QStringList{"Get_FileData_Ver_Error"});
}

TEST_F(ZfLn4ImportTest, FieldsReadTheirBytes) {
    ZfLn4FileBuilder f;
    // Channel 4001 is the last index accepted (4002 fails in FaultsEndTheParse); its ID is read as
    // 4002, one past the index, and channel 0, absent from the list, stays not valid.
    f.Set("channels", ChannelList({ZfLn4Channel(4001, 1243, 438.5, 5, 9999)}));
    // Count 2, then entries of index, two 2-byte tones and an 8-byte name: entry 1 has tones e803
    // and ffff, read little-endian as 1000 and 65535, stored in tenths as 100.0 and 6553.5; entry
    // 24 is all zeros but still valid.
    f.Set("inf",
          PayloadBuilder().B(2).B(1).Raw(QByteArray::fromHex("e803ffff")).Z(8, "A").B(24).H(2, 0).H(2, 0).Z(8, ""));
    // Zone 249 with 250 members, the most a zone may hold (251 fails in FaultsEndTheParse); each
    // member word is its own position, so member 249 reads 249.
    QByteArray zone = PayloadBuilder().B(1).B(249).B(250);
    for (int m = 0; m < 250; ++m) zone += PayloadBuilder().W(m);
    zone += PayloadBuilder().W(0).W(1).Z(16, "Full");
    f.Set("zones", zone);
    // Count 1, index 0, a 3-byte code 40e201 read little-endian as 123456, then a 16-byte name.
    f.Set("persons", PayloadBuilder().B(1).B(0).Raw(QByteArray::fromHex("40e201")).Z(16, "Me"));
    // Count 1, index 3, code ffff read as 65535; entry 0, not in the file, holds 65535 too, so the
    // check on entry 0 shows the reset value.
    f.Set("emgCodes", PayloadBuilder().B(1).B(3).Raw(QByteArray::fromHex("ffff")).H(2, 7));
    ASSERT_TRUE(Parse(f));
    EXPECT_EQ(At("Channel", 4001, "Valid").I, 1);
    EXPECT_EQ(At("Channel", 4001, "ID").I, 4002);
    EXPECT_EQ(At("Channel", 4001, "RX_Fre").D, 438.5);
    EXPECT_EQ(At("Channel", 4001, "Offset_Fre").D, 5.0);
    EXPECT_EQ(At("Channel", 4001, "Call_ID").I, 9999);
    EXPECT_EQ(At("Channel", 0, "Valid").I, 0);
    EXPECT_EQ(At("Inf", 1, "FirstTone").D, 100.0);
    EXPECT_EQ(At("Inf", 1, "SecondTone").D, 6553.5);
    EXPECT_EQ(At("Inf", 24, "Valid").I, 1);
    EXPECT_EQ(At("Zone", 249, "CHs").I, 250);
    EXPECT_EQ(At("Zone", 249, "CH_Index", 249).I, 249);
    EXPECT_EQ(Text("Zone", 249, "ZoneName"), "Full");
    EXPECT_EQ(At("Person", 0, "Code").I, 123456);
    EXPECT_EQ(At("EMG_Code", 3, "Code_N").I, 65535);
    EXPECT_EQ(At("EMG_Code", 0, "Code_N").I, 65535);
}

// Each case puts one index or count just past what its table holds; any of them stops the whole
// parse with the version error.
TEST_F(ZfLn4ImportTest, FaultsEndTheParse) {
    // A zone of 251 members, one more than the 250 accepted above.
    QByteArray zone = PayloadBuilder().B(1).B(0).B(251);
    for (int m = 0; m < 251; ++m) zone += PayloadBuilder().W(m);
    zone += PayloadBuilder().W(0).W(1).Z(16, "");
    struct Case {
        const char* name;
        const char* section;
        QByteArray bytes;
    } cases[] = {
        {"channel 4002", "channels", ChannelList({ZfLn4Channel(4002, 1243)})},
        {"radio ID 250", "persons", PayloadBuilder().B(1).B(250).H(3, 1).Z(16, "")},
        {"Info 0", "info", PayloadBuilder().B(1).B(0).Bs({0, 0, 0, 0}).Z(40, "").Z(8, "")},
        {"one-key 18", "oneKey", PayloadBuilder().Bs({0, 0, 0, 0}).B(0).B(1).B(18).Bs({0, 0, 0}).H(2, 0).Bs({0, 0})},
        {"251 zone members", "zones", zone},
        {"roaming 250", "roaming",
         PayloadBuilder().Bs({0, 0}).H(2, 1).W(250).F(4, 5, 0).F(4, 5, 0).Bs({0, 0}).Z(16, "")},
    };
    // A fresh builder per case, so only the case's own section is out of range.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ZfLn4FileBuilder f;
        f.Set(c.section, c.bytes);
        messages_.clear();
        EXPECT_FALSE(Parse(f));
        EXPECT_EQ(messages_.texts(), QStringList{"Get_FileData_Ver_Error"});
    }
}

// A length 0 tone or DTMF code is its count byte alone: the next byte already belongs to the next code.
TEST_F(ZfLn4ImportTest, EmptySingleCodesTakeOneByte) {
    // infoStart is a single zero count byte; if an empty code took its full 40-byte text, every
    // later code would be read from the wrong offset.
    ZfLn4FileBuilder f;
    f.Set("infoStart", PayloadBuilder().B(0));
    f.Set("infoEnd", PayloadBuilder().B(3).Z(40, "123").B(1).B(2));
    // Encode start is empty (one byte), encode end holds 3 characters in a 16-byte field, then two
    // more empty codes, one of them the kill code.
    f.Set("dtmfCodes", PayloadBuilder().B(0).B(3).Z(16, "456").B(0).B(0));
    ASSERT_TRUE(Parse(f));
    EXPECT_EQ(Text("InfoStart", 0, "Tones"), "");
    EXPECT_EQ(Text("InfoEnd", 0, "Tones"), "123");
    EXPECT_EQ(At("InfoEnd", 0, "ToneSet").I, 1);
    EXPECT_EQ(At("InfoEnd", 0, "ToneLong").I, 2);
    EXPECT_EQ(Text("EncStart", 0, "Code"), "");
    EXPECT_EQ(At("EncEnd", 0, "Length").I, 3);
    EXPECT_EQ(Text("EncEnd", 0, "Code"), "456");
    EXPECT_EQ(Text("Kill", 0, "Code"), "");
}

// The call book's Num is the length of the call ID that follows; the ID keeps 14 characters. A Num
// of 0 gives the reader no length: it says so and reads one byte.
TEST_F(ZfLn4ImportTest, CallBookNumIsTheCallIdLength) {
    // Count 2; each entry is index, Num, Num bytes of call ID and a 15-byte name. Entry 0 has Num
    // 0, so exactly one byte, "Q", is taken as its ID.
    ZfLn4FileBuilder f;
    f.Set("callBook", PayloadBuilder()
                          .B(2)
                          .B(0)
                          .B(0)
                          .Raw("Q")
                          .Z(15, "Zero")
                          .B(127)
                          .B(20)
                          .Raw("ABCDEFGHIJKLMNOPQRST")
                          .Z(15, "Twenty"));
    ASSERT_TRUE(Parse(f));
    // The parse still succeeds; the Num 0 entry shows one message and nothing else does.
    EXPECT_EQ(messages_.texts(), QStringList{"File_Get_Byte_Data_Str Error"});
    EXPECT_EQ(At("CB", 0, "Valid").I, 1);
    EXPECT_EQ(Text("CB", 0, "CallID"), "Q");
    EXPECT_EQ(Text("CB", 0, "CBName"), "Zero");
    EXPECT_EQ(At("CB", 127, "Num").I, 20);
    // Num 20 consumes all 20 bytes, so the name still lines up, but the stored ID keeps only the
    // first 14.
    EXPECT_EQ(Text("CB", 127, "CallID"), "ABCDEFGHIJKLMN");
    EXPECT_EQ(Text("CB", 127, "CBName"), "Twenty");
}

// A block's length counts its spare end byte: without it, the record that crosses the block's end is
// lost and the next section still starts where the length says.
TEST_F(ZfLn4ImportTest, ContactBlockLengthDecidesTheLastRecord) {
    // Contacts land at their index minus one: index 7 at slot 6, index 3 at slot 2. The two
    // records total 45 bytes.
    const QByteArray first = CompressedContact(70, 7, 0, 0, {"0123456789"});
    const QByteArray second = CompressedContact(30, 3, 0, 0, {"0123456789ABCDE"});
    ASSERT_EQ(first.size(), 20);
    ASSERT_EQ(second.size(), 25);
    struct Case {
        int spare;   // L = 45 + spare
        int secondValid;
    } cases[] = {{1, 1}, {0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.spare);
        ZfLn4FileBuilder f;
        f.Set("contacts", PayloadBuilder().Block(first + second, c.spare));
        ASSERT_TRUE(Parse(f));
        EXPECT_EQ(At("Contact", 6, "Code").I, 70);
        EXPECT_EQ(At("Contact", 2, "Valid").I, c.secondValid);
        EXPECT_EQ(At("Contact", 2, "Code").I, c.secondValid ? 30 : 3);
    }
}

TEST_F(ZfLn4ImportTest, FmAndOffsetEntriesByVersion) {
    // Count 1, index 5, scan 1, frequency 2e22, i.e. 8750 little-endian, read as 87.5.
    const QByteArray fm = PayloadBuilder().B(1).B(5).B(1).Raw(QByteArray::fromHex("2e22"));
    // Count 1, index 0, a 3-byte offset 20a107, i.e. 500000 little-endian, read as 5.0.
    const QByteArray plain = PayloadBuilder().B(1).B(0).Raw(QByteArray::fromHex("20a107"));
    // The same entry followed by decode type, decode tone, decode DCS word, encode type, encode
    // tone and encode DCS word, set to 1 through 6.
    const QByteArray toned = PayloadBuilder().Raw(plain).Bs({1, 2}).W(3).Bs({4, 5}).W(6);
    struct Case {
        int version;
        QByteArray offsets;
        bool parses;
    } cases[] = {{1238, plain, true}, {1238, toned, false}, {1239, toned, true}, {1239, plain, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        ZfLn4FileBuilder f;
        f.version = c.version;
        f.Set("fm", fm).Set("offsets", c.offsets);
        ASSERT_EQ(Parse(f), c.parses);
        if (!c.parses) continue;
        EXPECT_EQ(At("FM", 5, "RxFre").D, 87.5);
        EXPECT_EQ(At("FM", 5, "Scan").I, 1);
        EXPECT_EQ(At("AutoRepFreqs", 0, "Offset").D, 5.0);
        // At V1238 the tone fields are absent from the file and stay 0.
        EXPECT_EQ(At("AutoRepFreqs", 0, "DeCdtSet").I, c.version > 1238 ? 1 : 0);
        EXPECT_EQ(At("AutoRepFreqs", 0, "EnDcsCode").I, c.version > 1238 ? 6 : 0);
    }
}

TEST_F(ZfLn4ImportTest, FriendPositionsSpanTheDatabase) {
    struct Case {
        std::vector<int> positions;
        bool parses;
    } cases[] = {{{0, ZfLn4::ContactDatabaseEntries - 1}, true}, {{ZfLn4::ContactDatabaseEntries}, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.positions.back());
        PayloadBuilder friends;
        // A 2-byte count followed by one 3-byte position per friend.
        friends.H(2, static_cast<int>(c.positions.size()));
        for (int p : c.positions) friends.H(3, p);
        ZfLn4FileBuilder f;
        f.version = 1236;
        f.Set("friends", friends);
        ASSERT_EQ(Parse(f), c.parses);
        if (!c.parses) continue;
        const Sibling::StoredContacts& db = FamilyRecords().Database;
        EXPECT_EQ(db.At(0).MyFriend, 1);
        EXPECT_EQ(db.At(ZfLn4::ContactDatabaseEntries - 1).MyFriend, 1);
        // A position not in the list leaves its record not a friend.
        EXPECT_EQ(db.At(1).MyFriend, 0);
    }
}

TEST_F(ZfLn4ImportTest, OlderFilesTakeTheOlderValues) {
    // Option sections of older versions lack AutoRepFreq, so its four values come from these band
    // limits.
    Cur().SettingsData.Band = 0;   // receive limits UHF 400 to 480, VHF 136 to 174 MHz
    ZfLn4FileBuilder f;
    f.version = 1236;
    // At V1236 a roaming entry ends with the colour code and slot bytes and a 16-byte name.
    f.Set("roaming", PayloadBuilder().Bs({3, 1}).H(2, 1).W(9).F(4, 5, 439).F(4, 5, 431).Bs({5, 1}).Z(16, "R"));
    ASSERT_TRUE(Parse(f));
    const Sibling::Table& further = Table("Further");
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(further.At(0, further.Field("AutoRepFreq"), k).D, (std::array<double, 4>{136, 174, 400, 480}[k]));
    EXPECT_EQ(At("Roam", 9, "CC").I, 5);
    EXPECT_EQ(Text("Roam", 9, "WCName"), "R");
    EXPECT_EQ(At("APRS", 0, "AprsTxPower").I, 3);

    // The builder's option section was built for its default version, so a 1233 section from a
    // fresh builder replaces it; otherwise the payload would not match V1233.
    f.version = 1233;
    ZfLn4FileBuilder older;
    older.version = 1233;
    f.Set("option", older.Section("option"));
    // The older roaming entry stops after its two frequencies.
    f.Set("roaming", PayloadBuilder().Bs({0, 0}).H(2, 1).W(9).F(4, 5, 439).F(4, 5, 431));
    ASSERT_TRUE(Parse(f));
    // Without those bytes the reset values remain: colour code 16, slot 2, empty name.
    EXPECT_EQ(At("Roam", 9, "CC").I, 16);
    EXPECT_EQ(At("Roam", 9, "Slot").I, 2);
    EXPECT_EQ(Text("Roam", 9, "WCName"), "");
}

// The nodes of a tree: roots by name, and the names and values under a node.
struct TreeView {
    // Roots are found by walking Next from node 0 until a negative index; roots keeps the last
    // node of a repeated name, order keeps every name in sequence.
    const StandardTree& tree;
    std::map<QString, int32_t> roots;
    QStringList order;
    explicit TreeView(const StandardTree& t) : tree(t) {
        for (int32_t r = 0; r >= 0; r = tree.Node(r).Next) {
            roots[tree.Name(r).toString()] = r;
            order << tree.Name(r).toString();
        }
    }
    // Names of a node's children in order, following FirstChild then Next until a negative index.
    QStringList Children(int32_t node) const {
        QStringList all;
        for (int32_t c = tree.Node(node).FirstChild; c >= 0; c = tree.Node(c).Next) all << tree.Name(c).toString();
        return all;
    }
    QString Value(const QString& root, const QString& child) const {
        for (int32_t c = tree.Node(roots.at(root)).FirstChild; c >= 0; c = tree.Node(c).Next)
            if (tree.Name(c) == child) return tree.Value(c).toString();
        return QStringLiteral("<none>");
    }
};

// Each flag byte feeds several Option nodes; a case checks only the nodes it lists, with the
// values the writer must give for that byte.
TEST_F(ZfLn4ImportTest, WriterSplitsTheFlagBytes) {
    struct Case {
        int first, second;
        std::map<QString, QString> nodes;
    } cases[] = {
        {0xA5,
         0,
         {{"ForcedLock", "1"},
          {"CallSignRedDis", "0"},
          {"DisUnitSet", "1"},
          {"SideKey_Lock", "1"},
          {"AutoRepeaterB", "2"},
          {"KeyVoiceSet", "0"}}},
        {0, 0xF3, {{"ForcedLock", "0"}, {"TxLastCallDis", "1"}, {"SmsFormat", "1"}, {"KeyVoiceSet", "15"}}},
    };
    for (const Case& c : cases) {
        // The sum labels the case; one byte is always zero, so the two labels differ.
        SCOPED_TRACE(c.first + c.second);
        ZfLn4FileBuilder f;
        f.Set("option", OptionWithFlags(c.first, c.second));
        ASSERT_TRUE(Parse(f));
        StandardTree tree;
        Sibling::WriteVersionedStandard(ZfLn4::Tables(), FamilyRecords(), tree);
        TreeView view(tree);
        for (const auto& [name, value] : c.nodes) EXPECT_EQ(view.Value("Option", name), value) << name.toStdString();
    }
}

TEST_F(ZfLn4ImportTest, WriterSectionsAndTheirShapes) {
    ZfLn4FileBuilder f;
    // Count 1, index 2, a 3-byte offset of 0.1, then the six tone fields.
    f.Set("offsets", PayloadBuilder().B(1).B(2).F(3, 5, 0.1).Bs({1, 2}).W(3).Bs({4, 5}).W(6));
    f.Set("channels", ChannelList({ZfLn4Channel(3, 1243, 1000)}));
    ASSERT_TRUE(Parse(f));
    StandardTree tree;
    Sibling::WriteVersionedStandard(ZfLn4::Tables(), FamilyRecords(), tree);
    TreeView view(tree);
    // Root order of the family's Standard sections; this family writes no RomaZones root.
    EXPECT_EQ(view.order, (QStringList{"Model",         "Band",        "Version",        "5Tone",      "DTMF",
                                       "2Tone",         "Option",      "Alert",          "OneKey",     "Channel",
                                       "Person",        "Zones",       "Scans",          "CBs",        "Contacts",
                                       "PreSMSs",       "FMDadas",     "GCall_List",     "EMG_Codes",  "AutoRepFreqs",
                                       "Tone2_Decodes", "Opt_ToneTip", "GpsExampleText", "Wander_CHs", "APRS"}));
    // Model has no children; its model text is the root's own value.
    EXPECT_EQ(view.Value("Model", "x"), "<none>");
    EXPECT_EQ(tree.Value(view.roots["Model"]).toString(), "ZF-LN4");

    const QStringList option = view.Children(view.roots["Option"]);
    const qsizetype mic = option.indexOf("MicLevel");
    // The eleven key nodes come right after MicLevel.
    EXPECT_EQ(option.mid(mic + 1, 11), (QStringList{"PF1_S", "PF2_S", "PF3_S", "P1_S", "P2_S", "PF1_L", "PF2_L",
                                                    "PF3_L", "P1_L", "P2_L", "RMV1"}));
    EXPECT_EQ(option.size(), 124);
    EXPECT_EQ(option.mid(114),
              (QStringList{"AutoRepeaterB", "TxLastCallDis", "SmsFormat", "KeyVoiceSet", "AutoRepFreq0", "AutoRepFreq1",
                           "AutoRepFreq2", "AutoRepFreq3", "ResetEn", "TimeTotForbid"}));
    EXPECT_EQ(view.Children(view.roots["OneKey"]).size(), 54);

    // Doubles as their shortest texts.
    const int32_t offsets = view.roots["AutoRepFreqs"];
    const QStringList offsetNodes = view.Children(offsets);
    // Each offset entry takes 7 nodes, its index followed by six tone fields: 250 entries give
    // 1750, and entry 2 starts at 2 x 7 = 14.
    EXPECT_EQ(offsetNodes.size(), 1750);
    EXPECT_EQ(offsetNodes.mid(14, 7),
              (QStringList{"2", "DeCdtSet", "DeCtcSet", "DeDcsCode", "EnCdtSet", "EnCtcSet", "EnDcsCode"}));
    // Indexing FirstChild + 14 relies on the children of this root lying in consecutive node
    // indexes.
    EXPECT_EQ(tree.Value(tree.Node(offsets).FirstChild + 14).toString(), "0.1");
    const int32_t ch = tree.Node(view.roots["Channel"]).FirstChild;
    // The channel's first child holds its index; its third child holds the 1000 given to the
    // builder.
    EXPECT_EQ(tree.Value(ch).toString(), "3");
    EXPECT_EQ(tree.Value(tree.Node(ch).FirstChild + 2).toString(), "1000");
    EXPECT_EQ(tree.Name(tree.Node(ch).LastChild).toString(), "simplex");

    const int32_t aprs = view.roots["APRS"];
    EXPECT_EQ(tree.Name(tree.Node(aprs).LastChild).toString(), "AprsPrewave");
    EXPECT_EQ(view.roots.count("RomaZones"), 0u);
}

TEST_F(ZfLn4ImportTest, OpenImportsAndAnUnderscoreModelGoesToNoFamily) {
    ZfLn4FileBuilder f;
    f.Set("channels", ChannelList({ZfLn4Channel(5, 1243, 145.525, 0, 0, "Partner")}));
    f.Set("database", PayloadBuilder().Block(CompressedContact(4242, 3, 0, 0, {"Friend"})));
    f.Set("friends", PayloadBuilder().H(2, 1).H(3, 2));
    // Channel 5 is cleared and the document reset, so only the open can bring the channel back.
    Cur().ChannelDadas[5].Valid = 0;
    OpenDocument().Reset(OpenDocument().Name(), false);
    // The database contact has index 3 and lands at slot 2, the friend position written above.
    ASSERT_TRUE(Open(f.File()));
    EXPECT_EQ(messages_.texts(), QStringList{"Load File OK"});
    EXPECT_EQ(Cur().ChannelDadas[5].Valid, 1);
    EXPECT_EQ(Cur().ChannelDadas[5].RX_Fre, 145.525);
    EXPECT_EQ(Cur().ChannelDadas[5].Name.Text(), "Partner");
    EXPECT_EQ(Cur().RX_Contacts[2].Code, 4242);
    EXPECT_EQ(Cur().RX_Contacts[2].MyFriend, 1);
    // After the open the working codeplug equals the file image.
    EXPECT_TRUE(SameSets(Cur(), FileImage()));
    EXPECT_TRUE(OpenDocument().IsNew());   // Save asks for a name

    // Snapshot the working codeplug to check that a failed open changes nothing.
    CopySet(Snapshot(), Cur());
    ZfLn4FileBuilder underscore;
    // An underscore in the model text matches no registered family, so the open fails with one
    // message.
    underscore.model = "ZF_LN4  ";
    messages_.clear();
    EXPECT_FALSE(Open(underscore.File()));
    ASSERT_EQ(messages_.texts().size(), 1);
    EXPECT_TRUE(messages_.texts().front().startsWith(GetLangText(99113)));
    EXPECT_TRUE(SameSets(Cur(), Snapshot()));
}

// A second parse must first reset everything the first one set: the tree written after both equals
// the tree of the second alone.
TEST_F(ZfLn4ImportTest, TwoImportsInARowEqualOneImportOfTheSecond) {
    ZfLn4FileBuilder first;
    first.Set("channels", ChannelList({ZfLn4Channel(1, 1243, 440, 0, 0, "One")}));
    first.Set("infoStart", PayloadBuilder().B(5).Z(40, "12345").B(1).B(2));
    // Count 1, index 7, Num 3 and a 3-character call ID.
    first.Set("callBook", PayloadBuilder().B(1).B(7).B(3).T(3, "123").Z(15, "Book"));
    first.Set("dtmfCodes", PayloadBuilder().B(3).Z(16, "123").Bs({0, 0, 0}));
    ZfLn4FileBuilder second;
    second.version = 1236;
    ASSERT_TRUE(Parse(second));
    StandardTree alone;
    Sibling::WriteVersionedStandard(ZfLn4::Tables(), FamilyRecords(), alone);
    ASSERT_TRUE(Parse(first));
    EXPECT_EQ(At("CB", 7, "Valid").I, 1);
    ASSERT_TRUE(Parse(second));
    // The V1236 file has no call-book entry 7, so the reset leaves it not valid.
    EXPECT_EQ(At("CB", 7, "Valid").I, 0);
    StandardTree after;
    Sibling::WriteVersionedStandard(ZfLn4::Tables(), FamilyRecords(), after);
    EXPECT_EQ(NodeTexts(after), NodeTexts(alone));
}

}   // namespace
}   // namespace partner_test
