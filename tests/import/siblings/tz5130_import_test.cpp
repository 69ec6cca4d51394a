// Opening versioned TZ5130 data files: the payload of every version through the engine, the
// Standard sections, and the open command's all-or-nothing commit.
#include "import/siblings/tz5130/tz5130_import.h"

#include "app/bands.h"
#include "app/lang_text.h"
#include "files/data_file_io.h"
#include "import/siblings/tz5130/tz5130_payload.h"
#include "model/codeplug.h"
#include "model/table_sets.h"
#include "session/document.h"
#include "siblings_env.h"
#include "support/payload_builder.h"
#include "support/tz5130_file_builder.h"
#include "versioned_file_test.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>

namespace {

// The family's records as the last Parse left them, reached through the TZ5130 tables; the tests
// read the database from here and pass the records to WriteVersionedStandard.
Sibling::Records& FamilyRecords() { return TestRecords(Tz5130::Tables()); }

// Parse, At, Table, Open, ExpectRefused and messages_ come from the versioned-file base; this
// fixture only names the table source.
class Tz5130ImportTest : public VersionedFileTest {
protected:
    Tz5130ImportTest() : VersionedFileTest({Tz5130::Tables}) {}
};

TEST_F(Tz5130ImportTest, MinimalFileOfEveryVersionParsesAndOneByteMoreOrLessFails) {
    // Every version from 1231 to 1244, fourteen in all, must accept its own minimal file.
    for (int v = 1231; v <= 1244; ++v) {
        SCOPED_TRACE(v);
        Tz5130FileBuilder f;
        f.version = v;
        EXPECT_TRUE(Parse(f));
        const QByteArray gps = f.Section("gps");
        // Cleared here so the comparison below sees only the message of the failing parse.
        messages_.clear();
        // One zero byte appended to the gps section makes the payload one byte longer than the
        // version allows.
        f.Set("gps", gps + QByteArray(1, '\0'));
        EXPECT_FALSE(Parse(f));
        EXPECT_EQ(messages_.texts(), QStringList{"Get_FileData_Ver_Error"});
    }
    // The one-byte-less case: the default file with its lastHeard section emptied fails with the
    // same message.
    Tz5130FileBuilder f;
    f.Set("lastHeard", {});
    messages_.clear();
    EXPECT_FALSE(Parse(f));
    EXPECT_EQ(messages_.texts(), QStringList{"Get_FileData_Ver_Error"});
}

TEST_F(Tz5130ImportTest, VersionGatesChangeTheLengthOfEntriesBy1Byte) {
    // Each pair is the last version with the shorter entry and the first with the longer one, so a
    // one-byte growth is pinned to that exact step.
    struct Case {
        const char* section;
        int older, newer;
    } cases[] = {{"channels", 1234, 1235},
                 {"channels", 1236, 1237},
                 {"channels", 1243, 1244},
                 {"option", 1238, 1239},
                 {"option", 1239, 1240}};
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(c.section).arg(c.older).toStdString());
        Tz5130FileBuilder older;
        older.version = c.older;
        Tz5130FileBuilder newer;
        newer.version = c.newer;
        // The option section is already in a minimal file, while channels needs one entry before
        // its length can differ between versions.
        if (QByteArray(c.section) == "channels") {
            older.Set("channels", ChannelList({Tz5130Channel(0, c.older)}));
            newer.Set("channels", ChannelList({Tz5130Channel(0, c.newer)}));
        }
        EXPECT_EQ(newer.Section(c.section).size(), older.Section(c.section).size() + 1);
        EXPECT_TRUE(Parse(older));
        EXPECT_TRUE(Parse(newer));
        // An older file holding the newer-length section must fail, so the length check follows
        // the file's version and not the bytes present.
        older.Set(c.section, newer.Section(c.section));   // the newer form in an older file
        EXPECT_FALSE(Parse(older));
    }
}

// Version 1232 is old enough that these fields are not in the file, so the expected values are the
// ones the import fills in for older files.
TEST_F(Tz5130ImportTest, OlderFilesTakeTheOlderValues) {
    Tz5130FileBuilder f;
    f.version = 1232;
    ASSERT_TRUE(Parse(f));
    EXPECT_EQ(At("Option", 0, "MeasurePeriod").I, 5);
    EXPECT_EQ(At("APRS", 0, "LatiDegree").I, 23);
    EXPECT_EQ(At("APRS", 0, "LongtiDegree").I, 113);
    EXPECT_EQ(At("APRS", 0, "DigiUpId").I, 1);
    EXPECT_EQ(At("APRS", 0, "DigiUpChan", 7).I, 4002);
    EXPECT_EQ(At("Head", 0, "ContactStore").I, 1);
    const Sibling::Table& ranges = Table("AutoRepFreq");
    const BandLimits& band = CurrentBand();
    // The automatic repeater ranges are expected to come from the current band's limits: entry
    // 0,0,0 equals BandRxMin[1] and entry 0,0,3 equals BandRxMax[0].
    EXPECT_EQ(ranges.At(0, 0, 0).D, band.BandRxMin[1]);
    EXPECT_EQ(ranges.At(0, 0, 3).D, band.BandRxMax[0]);
}

TEST_F(Tz5130ImportTest, IndexesAreCheckedAgainstTheirTables) {
    struct Case {
        const char* section;
        QByteArray bytes;
        bool ok;
    } cases[] = {
        {"channels", ChannelList({Tz5130Channel(4001, 1244)}), true},
        {"channels", ChannelList({Tz5130Channel(4002, 1244)}), false},
        {"encInfo", PayloadBuilder().B(1).B(0).B(0).Z(16, ""), true},
        {"encInfo", PayloadBuilder().B(1).B(16).B(0).Z(16, ""), false},
        {"info", PayloadBuilder().B(1).B(0).Bs({0, 0, 0, 0}).Z(40, "").Z(8, ""), false},
        {"persons", PayloadBuilder().B(1).B(250).H(3, 1).Z(16, ""), false},
        {"zones", PayloadBuilder().B(1).B(0).B(251), false},   // a member count past 250
        {"emgCodes", PayloadBuilder().B(1).B(32).H(2, 1).H(2, 1), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.section);
        Tz5130FileBuilder f;
        f.Set(c.section, c.bytes);
        EXPECT_EQ(Parse(f), c.ok);
    }
    Tz5130FileBuilder f;
    f.Set("channels", ChannelList({Tz5130Channel(4001, 1244)}));
    ASSERT_TRUE(Parse(f));
    // IDs are slot plus one: slot 4001 reads back ID 4002.
    EXPECT_EQ(At("Channel", 4001, "ID").I, 4002);
    EXPECT_EQ(At("Channel", 4001, "Valid").I, 1);
}

TEST_F(Tz5130ImportTest, CompressedBlockKeepsARecordOnlyBeforeItsLastByte) {
    // 6 head bytes and ten characters in six texts: 16 codes, 14 bytes.
    const QByteArray record = CompressedContact(5000, 3, 0, 0, {"ABCDEFGHIJ"});
    // 20 bytes is the record these cases wrap, with or without the block's end byte.
    ASSERT_EQ(record.size(), 20);
    struct Case {
        int endBytes;
        bool kept;
    } cases[] = {{1, true}, {0, false}};
    for (const Case& c : cases) {
        Tz5130FileBuilder f;
        f.Set("contacts", PayloadBuilder().Block(record, c.endBytes));
        ASSERT_TRUE(Parse(f));
        // With one end byte slot 2 holds the record (Code 5000); with none it stays empty, Valid 0
        // and Code 3.
        EXPECT_EQ(At("Contact", 2, "Valid").I, c.kept ? 1 : 0) << c.endBytes;
        EXPECT_EQ(At("Contact", 2, "Code").I, c.kept ? 5000 : 3);
    }
    // Lengths 0 and 1 store nothing and read nothing past the block.
    for (int length : {0, 1}) {
        Tz5130FileBuilder f;
        f.Set("contacts", PayloadBuilder().H(3, length).Raw(QByteArray(length, '\0')));
        EXPECT_TRUE(Parse(f)) << length;
        EXPECT_EQ(At("Contact", 0, "Valid").I, 0);
    }
    Tz5130FileBuilder f;   // a block longer than the payload
    // The 3-byte length claims 5000 bytes but only one follows, so the parse fails instead of
    // reading past the payload.
    f.Set("database", PayloadBuilder().H(3, 5000).B(0));
    EXPECT_FALSE(Parse(f));
}

TEST_F(Tz5130ImportTest, PlainContactsAndTheDatabaseWithItsFriends) {
    Tz5130FileBuilder f;
    // contactStore 0 makes the contacts section the plain layout built below instead of a
    // compressed block.
    f.contactStore = 0;
    f.Set("contacts", PayloadBuilder()
                          .H(2, 1)
                          .W(9999)
                          .B(1)
                          .H(4, 123456)
                          .B(2)
                          .Z(16, "Last")
                          .Z(15, "")
                          .Z(8, "")
                          .Z(16, "")
                          .Z(16, "")
                          .Z(16, ""));
    // The database's second argument 200000 lands in slot 199999, so that number counts from one.
    f.Set("database", PayloadBuilder().Block(CompressedContact(7, 200000, 0, 0, {"Far"})));
    // A friend list of count 1 naming slot 199999 sets MyFriend on that record.
    f.Set("friends", PayloadBuilder().H(2, 1).H(3, 199999));
    ASSERT_TRUE(Parse(f));
    EXPECT_EQ(At("Contact", 9999, "ID").I, 10000);
    EXPECT_EQ(At("Contact", 9999, "Code").I, 123456);
    EXPECT_EQ(At("Contact", 9999, "Call_Type").I, 1);
    EXPECT_EQ(FamilyRecords().Database.At(199999).Code, 7);
    EXPECT_EQ(FamilyRecords().Database.At(199999).MyFriend, 1);
    // Slot 200000 is past the database, so the friend list refuses it.
    f.Set("friends", PayloadBuilder().H(2, 1).H(3, 200000));
    EXPECT_FALSE(Parse(f));
}

TEST_F(Tz5130ImportTest, StandardSectionsHaveTheirNodeCounts) {
    Tz5130FileBuilder f;
    f.Set("emgCodes", PayloadBuilder().B(1).B(4).H(2, 0xFFFF).H(2, 17));
    ASSERT_TRUE(Parse(f));
    StandardTree tree;
    Sibling::WriteVersionedStandard(Tz5130::Tables(), FamilyRecords(), tree);
    // Nodes of a section with its root.
    std::function<int32_t(int32_t)> size = [&](int32_t i) {
        int32_t k = 1;
        for (int32_t c = tree.Node(i).FirstChild; c >= 0; c = tree.Node(c).Next) k += size(c);
        return k;
    };
    const auto value = [&tree](int32_t i) { return tree.Value(i).toString(); };
    const auto name = [&tree](int32_t i) { return tree.Name(i).toString(); };
    std::map<QString, int32_t> roots;
    QStringList order;
    // Root sections are chained through Next from node 0; the walk ends when Next is negative.
    for (int32_t r = 0; r >= 0; r = tree.Node(r).Next) {
        roots[tree.Name(r).toString()] = r;
        order << tree.Name(r).toString();
    }
    EXPECT_EQ(order.size(), 25);
    EXPECT_EQ(order.front(), "Model");
    EXPECT_EQ(order.back(), "APRS");
    struct Case {
        const char* root;
        int32_t nodes;
    } cases[] = {{"5Tone", 1048},
                 {"DTMF", 74},
                 {"2Tone", 155},
                 {"Option", 118},
                 {"Alert", 23},
                 {"OneKey", 1 + 4 * 3 + 32 * 4 + 18 * 7},
                 {"EMG_Codes", 1 + 32 * 3},
                 {"AutoRepFreqs", 251},
                 {"AutoRepFreq", 5},
                 {"Opt_ToneTip", 1 + 15 * 3},
                 {"Channel", 1}};
    for (const Case& c : cases) EXPECT_EQ(size(roots[c.root]), c.nodes) << c.root;
    EXPECT_EQ(value(roots["Model"]), "TZ5130E");
    EXPECT_EQ(value(roots["Band"]), "UHF{400 - 480 MHz} VHF{136 - 174 MHz}");
    // Each EMG code entry takes 3 nodes (1 + 32 * 3 above) laid out contiguously, so entry 4 is
    // the first child plus 12.
    const int32_t emg4 = tree.Node(roots["EMG_Codes"]).FirstChild + 4 * 3;
    EXPECT_EQ(value(emg4), "4");
    EXPECT_EQ(value(tree.Node(emg4).FirstChild), "65535");   // H2 reads unsigned
    const int32_t option = roots["Option"];
    // PF1_S at offset 16 means the 16 Option children before it are one node each.
    EXPECT_EQ(name(tree.Node(option).FirstChild + 16), "PF1_S");
    EXPECT_EQ(name(tree.Node(option).LastChild), "LastHeardChanSet");
}

TEST_F(Tz5130ImportTest, OpenImportsIntoTheWorkingCodeplugAndKeepsTheFileNew) {
    Tz5130FileBuilder f;
    f.Set("channels", ChannelList({Tz5130Channel(5, 1244, 145.525, "Sibling")}));
    f.Set("zones", PayloadBuilder().B(1).B(0).B(2).W(5).W(5).W(0).W(1).Z(16, "Z"));
    SetOpenSampleContacts(f);
    f.Set("fm", PayloadBuilder().B(1).B(100).B(1).Raw(QByteArray::fromHex("6022")));
    Tz5130FileBuilder minimal;
    QByteArray option = minimal.Section("option");
    // Byte 0 of the option section is Beep. Setting it to 1 while the codeplug holds 0 shows the
    // option record reaches the working codeplug.
    option[0] = 1;   // Beep
    f.Set("option", option);
    Cur().SettingsData.Option.Beep = 0;
    OpenDocument().Reset(OpenDocument().Name(), false);
    ASSERT_NO_FATAL_FAILURE(ExpectOpenSample(f.File(), 88.0));
    EXPECT_EQ(Cur().SettingsData.Option.Beep, 1);
    // An imported file leaves the document new, so it has no file name to save to.
    EXPECT_TRUE(OpenDocument().IsNew());   // Save asks for a name
}

TEST_F(Tz5130ImportTest, RefusedAndDamagedFilesChangeNothing) {
    Tz5130FileBuilder newer;
    // 1245 is one past the newest version read, and the refusal message quotes both V1244 and
    // V1245.
    newer.version = 1245;
    Tz5130FileBuilder otherModel;
    otherModel.modelVersion = "V103";
    Tz5130FileBuilder longer;
    // Two bytes in lastHeard make it one too long, and the empty section below makes it one too
    // short.
    longer.Set("lastHeard", PayloadBuilder().Bs({0, 0}));
    Tz5130FileBuilder shorter;
    shorter.Set("lastHeard", {});
    ExpectRefused({
        {"newer version", newer.File(), {"IsFileData_Ver_Error!\r\nSoft FileVersion:V1244\r\nOpen FileVersion:V1245"}},
        {"one byte more", longer.File(), {"Get_FileData_Ver_Error"}},
        {"one byte less", shorter.File(), {"Get_FileData_Ver_Error"}},
    });
    messages_.clear();
    EXPECT_FALSE(Open(otherModel.File()));   // no family takes model version V103
    ASSERT_EQ(messages_.texts().size(), 1);
    EXPECT_TRUE(messages_.texts().front().startsWith(GetLangText(99113)));
    // After the refused open the working codeplug must still equal the snapshot.
    EXPECT_TRUE(SameSets(Cur(), Snapshot()));
}

// The second import must overwrite everything the first one set, leaving nothing behind.
TEST_F(Tz5130ImportTest, TwoImportsInARowEqualOneImportOfTheSecond) {
    Tz5130FileBuilder first;
    first.Set("channels", ChannelList({Tz5130Channel(1, 1244, 440, "One")}));
    first.Set("tone5", PayloadBuilder().Bs({1, 2, 3, 4}).Z(7, "123").Bs({9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9}));
    first.Set("infoStart", PayloadBuilder().B(5).Z(40, "12345").B(1).B(2));
    first.Set("persons", PayloadBuilder().B(1).B(3).H(3, 777).Z(16, "Me"));
    Tz5130FileBuilder second;
    // Version 1240 differs from the first file's default version, so the second import must also
    // replace the first file's version-dependent fields.
    second.version = 1240;
    ASSERT_TRUE(Parse(second));
    StandardTree alone;
    Sibling::WriteVersionedStandard(Tz5130::Tables(), FamilyRecords(), alone);
    ASSERT_TRUE(Parse(first));
    ASSERT_TRUE(Parse(second));
    StandardTree after;
    Sibling::WriteVersionedStandard(Tz5130::Tables(), FamilyRecords(), after);
    // Node texts of the tree after both imports must match those after the second import alone.
    EXPECT_EQ(NodeTexts(after), NodeTexts(alone));
}

}   // namespace
