// Opening TZ7020 data files through the open command: the checks, the import into the working
// codeplug with the contact database replaced whole, the Standard tree, and what a refused, failed
// or damaged file leaves.
#include "import/siblings/tz7020/tz7020_import.h"
#include "import/siblings/tz7020/tz7020_payload.h"

#include "app/lang_text.h"
#include "files/data_file_io.h"
#include "files/files_hooks.h"
#include "model/table_sets.h"
#include "platform/tz_error.h"
#include "siblings_env.h"
#include "support/payload_builder.h"
#include "support/tz7020_file_builder.h"
#include "versioned_file_test.h"

#include <gtest/gtest.h>

#include <utility>

namespace tz7020_open_test {
namespace {

// Fixture for the open path: each call to the ClearRadioImage hook bumps imageClears_, so a test
// can check that one successful import clears the radio image exactly once.
class Tz7020Open : public VersionedFileTest {
protected:
    Tz7020Open() : VersionedFileTest({Tz7020::Tables}) {}

    void SetUp() override {
        VersionedFileTest::SetUp();
        // The hook captures this, so it has to be removed again before the fixture is destroyed.
        GetFilesHooks().ClearRadioImage = [this] { ++imageClears_; };
    }
    void TearDown() override {
        // Cleared before the base TearDown so that no later test calls a hook that still points at
        // this destroyed fixture.
        GetFilesHooks().ClearRadioImage = nullptr;
        VersionedFileTest::TearDown();
    }
    // Parses only the payload into the fixture's test records, using the version text the builder
    // writes, with none of the file-level checks that Open makes.
    bool ParseFile(const VersionedFileBuilder& f) {
        FileCursor cursor(f.Payload());
        return Sibling::ParseVersionedPayload(Tz7020::Tables(), cursor, QString::fromLatin1(f.VersionText()),
                                              TestRecords(Tz7020::Tables()), messages_);
    }

    int imageClears_ = 0;
};

// Band codes 10 and 15 each have a text, while code 16 and a negative code both give an empty
// text.
TEST(Tz7020Bands, BandTexts) {
    EXPECT_EQ(Sibling::BandText(Tz7020::Family(), 10),
              "UHF{Rx(400 - 480 MHz) Tx(430 - 450 MHz)} VHF{Rx(136 - 174 MHz) Tx(144 - 148 MHz)}");
    EXPECT_EQ(Sibling::BandText(Tz7020::Family(), 15), "UHF{430 - 440 MHz} MHF{222 - 225 MHz} VHF{144 - 148 MHz}");
    EXPECT_EQ(Sibling::BandText(Tz7020::Family(), 16), "");
    EXPECT_EQ(Sibling::BandText(Tz7020::Family(), -1), "");
}

// Counts the records whose Valid is positive, so a record with Valid 0 or below counts as empty.
int ValidEntries(const ContactDatabase& db) {
    int n = 0;
    for (const ContactRecord& r : db) n += r.Valid > 0 ? 1 : 0;
    return n;
}

// Record 9 starts valid and record 2 starts with call type 2, and the file holds neither of those
// values. After the import, record 9 is back to default and record 2 carries only what the file
// gives it, so the database is replaced rather than merged.
TEST_F(Tz7020Open, AnImportReplacesTheContactDatabaseWholeAndClearsTheRadioImage) {
    Cur().RX_Contacts[9].ID = 10;
    Cur().RX_Contacts[9].Valid = 1;
    Cur().RX_Contacts[9].Code = 555;
    Cur().RX_Contacts[2].Call_Type = 2;
    Tz7020FileBuilder f;
    f.Set("channels", PayloadBuilder().H(2, 1).Raw(Tz7020Channel(5, 1323, 145.525, "Sibling")));
    f.Set("dbCount", PayloadBuilder().H(3, 1000));
    f.Set("database", PayloadBuilder().Block(CompressedContact(4242, 3, 0, 0, {"Friend"})));
    // A two-byte count of 2, then two three-byte friend marks. Mark 2 lands on index 2, which
    // holds the record numbered 3, and mark 7 falls on a record the file does not hold.
    f.Set("friends", PayloadBuilder().H(2, 2).H(3, 2).H(3, 7));
    ASSERT_TRUE(Open(f.File()));
    EXPECT_EQ(messages_.texts(), QStringList{"Load File OK"});
    EXPECT_EQ(Cur().ChannelDadas[5].Name.Text(), "Sibling");
    EXPECT_EQ(Cur().RX_Contacts[2].Code, 4242);
    EXPECT_EQ(Cur().RX_Contacts[2].Call_Type, 0);
    EXPECT_EQ(Cur().RX_Contacts[2].MyFriend, 1);
    EXPECT_TRUE(Cur().RX_Contacts[9] == ContactRecord{});   // the file does not hold it
    EXPECT_TRUE(Cur().RX_Contacts[6] == ContactRecord{});   // a friend mark on a record the file lacks
    EXPECT_EQ(ValidEntries(Cur().RX_Contacts), 1);
    // The database keeps its default size even though the file's count says 1000.
    EXPECT_EQ(Cur().RX_Contacts.size(), ContactDatabase::DefaultSize);
    EXPECT_EQ(imageClears_, 1);
    EXPECT_TRUE(SameSets(Cur(), FileImage()));
}

// Each case must fail, report exactly one message, and leave both the working codeplug and the
// file image equal to the snapshot taken before the attempt.
TEST_F(Tz7020Open, ARefusedOrFailedImportLeavesTheDatabaseAndEveryTableAsTheyWere) {
    Cur().RX_Contacts[9].ID = 10;
    Cur().RX_Contacts[9].Valid = 1;
    Cur().ChannelDadas[5].Valid = 0;
    // The file image and the snapshot are both made equal to Cur here, so any partial write by a
    // failing import shows up as a difference.
    FileImage() = Cur();
    CopySet(Snapshot(), Cur());
    Tz7020FileBuilder good;
    good.Set("channels", PayloadBuilder().H(2, 1).Raw(Tz7020Channel(5, 1323)));
    good.Set("database", PayloadBuilder().Block(CompressedContact(4242, 3, 0, 0, {"Friend"})));
    // Each variant is copied from good and changes one thing. newer carries version 1324, which
    // the message reports against V1323. pastCount gives a count of 2 while the file holds the
    // record numbered 3.
    Tz7020FileBuilder newer = good;
    newer.version = 1324;
    Tz7020FileBuilder pastCount = good;
    pastCount.Set("dbCount", PayloadBuilder().H(3, 2));
    struct Case {
        const char* name;
        QByteArray file;
        bool failAfterWriter;   // the conversion is complete when the import fails
        QString message;
    } cases[] = {
        {"newer version", newer.File(), false,
         "IsFileData_Ver_Error!\r\nSoft FileVersion:V1323\r\nOpen FileVersion:V1324"},
        {"record past the file's count", pastCount.File(), false, "Get_FileData_Ver_Error"},
        {"failure after the writer", good.File(), true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // This hook runs after the conversion into the codeplug has finished, so throwing from it
        // checks that a late failure still leaves both sets as they were. The throwing hook stays
        // in place because this is the last case, and TearDown removes it.
        if (c.failAfterWriter)
            GetFilesHooks().ClearRadioImage = [] { throw TzError(ErrorKind::BadData, QStringLiteral("no image")); };
        messages_.clear();
        EXPECT_FALSE(Open(c.file));
        ASSERT_EQ(messages_.texts().size(), 1);
        // For the thrown error, only the fact that it gives one message is checked, not its text.
        if (!c.message.isEmpty()) {
            EXPECT_EQ(messages_.texts().front(), c.message);
        }
        EXPECT_TRUE(SameSets(Cur(), Snapshot()));
        EXPECT_TRUE(SameSets(FileImage(), Snapshot()));
    }
}

// Record 200001 opens quietly. Record 200002 opens too, but first adds one warning, which is
// prepended so it appears before Load File OK. V1322 is used because it has no database count
// section.
TEST_F(Tz7020Open, ALargeContactDatabaseIsReportedOnceAndStillOpens) {
    struct Case {
        int last;
        bool warned;
    } cases[] = {{200001, false}, {200002, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.last);
        Tz7020FileBuilder f;
        f.version = 1322;
        f.Set("database", PayloadBuilder().Block(CompressedContact(1, c.last, 0, 0, {"Far"})));
        messages_.clear();
        ASSERT_TRUE(Open(f.File()));
        QStringList expected{"Load File OK"};
        if (c.warned) expected.prepend(GetLangText(302536));
        EXPECT_EQ(messages_.texts(), expected);
    }
}

// The members under the CHs node of scan list `index` in the tree.
int TreeScanMembers(const StandardTree& tree, int index) {
    // Walks the top-level nodes along their Next links until it finds Scans. A link below zero
    // ends the chain.
    int32_t root = 0;
    while (root >= 0 && tree.Name(root) != QLatin1String("Scans")) root = tree.Node(root).Next;
    // Each list node's value is its index written in decimal. The function returns -1 when there
    // is no Scans node, no list with this index, or no CHs child under it.
    for (int32_t item = root < 0 ? -1 : tree.Node(root).FirstChild; item >= 0; item = tree.Node(item).Next) {
        if (tree.Value(item) != QString::number(index)) continue;
        for (int32_t f = tree.Node(item).FirstChild; f >= 0; f = tree.Node(f).Next) {
            if (tree.Name(f) != QLatin1String("CHs")) continue;
            int n = 0;
            for (int32_t m = tree.Node(f).FirstChild; m >= 0; m = tree.Node(m).Next)
                n += tree.Name(m) == QLatin1String("CH_Index") ? 1 : 0;
            return n;
        }
    }
    return -1;
}

// The file holds 80 members for scan list 0. The tree writer keeps all 80, while the codeplug
// keeps only the first 50, in order.
TEST_F(Tz7020Open, LongScanListsGoWholeIntoTheTreeAndTheirFirst50IntoTheCodeplug) {
    Tz7020FileBuilder f;
    f.band = 10;
    PayloadBuilder scan;
    // The three zero bytes before the count are the extension bytes that Scan() writes from V1306.
    // Each member is then written as a byte followed by a word.
    scan.B(1).B(0).Z(16, "Long").Bs({0, 0}).W(0).W(0).Bs({0, 0, 0, 0, 0}).Bs({0, 0, 0}).B(80);
    for (int i = 0; i < 80; ++i) scan.B(0).W(i);
    f.Set("scans", scan);
    ASSERT_TRUE(ParseFile(f));
    StandardTree tree;
    Sibling::WriteVersionedStandard(Tz7020::Tables(), TestRecords(Tz7020::Tables()), tree);
    EXPECT_EQ(TreeScanMembers(tree, 0), 80);
    EXPECT_TRUE(RootNodeValue(tree, "Band").contains("Tx(430 - 450 MHz)"));
    EXPECT_EQ(RootNodeValue(tree, "Model"), "TZ7020");
    ASSERT_TRUE(Open(f.File()));
    EXPECT_EQ(Cur().Scans[0].Name.Text(), "Long");
    // CH_Index[49] holding 49 shows that the members kept are the first 50, in file order.
    EXPECT_EQ(Cur().Scans[0].ChannelList2.CH_Count, 50);
    EXPECT_EQ(Cur().Scans[0].ChannelList2.CH_Index[49], 49);
}

}   // namespace
}   // namespace tz7020_open_test
