/*
 * Tests the loading of older codeplug files: the expansion and counting of packed lists, the
 * packed layout with its compressed contact blocks and older record forms, the plain layout that
 * stores every table whole, and the oldest settings record, picked by file size. PackedParts
 * assembles a packed file in layout order with LegacyFixture and has settings for damaging counts
 * and compressed blocks. The LegacyFilesTest fixture starts each test on a new, edited document
 * and captures messages, progress titles and refill signals. Each file is written to a temporary
 * folder and opened through OpenDocument, and refused files must leave the codeplug, its settings
 * and its changed flag as they were.
 */
#include "files/legacy_files.h"

#include "app/lang_text.h"
#include "app/progress.h"
#include "codeplug_env.h"
#include "files/change_detection.h"
#include "files/compressed_contacts.h"
#include "files/data_file_io.h"
#include "files/files_hooks.h"
#include "files/packed_lists.h"
#include "files/scratch_set.h"
#include "legacy_fixture.h"
#include "model/record_conversion.h"
#include "model/table_sets.h"
#include "session/document.h"
#include "support/fake_messages.h"
#include "support/file_helpers.h"
#include "support/temp_app_folder.h"

#include <QFile>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <vector>

namespace {

// A channel in use whose Name follows its ID, so a loaded entry shows which record landed there.
ChannelData Channel(int16_t id, double rx) {
    ChannelData c;
    c.ID = id;
    c.Valid = 1;
    c.RX_Fre = rx;
    c.Name = QStringLiteral("CH%1").arg(id);
    return c;
}

// A zone in use with one member, channel index 0, and every other member -1; its name carries its
// ID.
Zone ZoneNumbered(int16_t id) {
    Zone z;
    z.ID = id;
    z.Valid = 1;
    z.CH_Count = 1;
    z.CH_Index.fill(-1);
    z.CH_Index[0] = 0;
    z.ZoneName = QStringLiteral("Zone %1").arg(id);
    return z;
}

ContactRecord NamedContact(int32_t id, int32_t code, const char* name) {
    ContactRecord c;
    c.ID = id;
    c.Valid = 1;
    c.Code = code;
    c.Name = name;
    return c;
}

// The parts of a packed-layout file, written in the order of its layout table. Counts follow the
// lists unless a case sets one of its own.
struct PackedParts {
    SettingsData settings = OwnSettings();
    std::vector<ChannelData> channels;
    std::vector<Zone> zones;
    std::vector<ScanList> scans;
    std::vector<ContactRecord> contacts;     // compressed when the settings say so
    std::vector<ContactRecord> rxContacts;   // plain unless the settings say so
    std::vector<LegacyRefRecord> refs;
    std::vector<QByteArray> arrays;    // one per ref
    std::vector<OldGCall> oldGroups;   // GroupCallS_Ext 0
    std::vector<GCall> groups;         // GroupCallS_Ext 1
    // Keyed by PackedList position and applied after the counts taken from the lists, so a case
    // can make a count disagree with the records.
    std::map<int, int32_t> counts;     // overrides
    int32_t blockLengthDelta = 0;      // added to a compressed block's stored length
    // Records left out of a compressed block while its list count still includes them.
    int dropLastBlockRecords = 0;

    // Defaults to the packed layout with priority channels and RX group lists in their current
    // forms; MainParts switches these back to the older forms.
    PackedParts() {
        Option& o = settings.Option;
        o.File_Optimization = 1;
        o.Scan_Pri_Current = 1;
        o.GroupCallS_Ext = 1;
    }

    // Places each record at entry ID minus one, growing the table to the highest ID, so IDs 2 and
    // 5 give a 5-entry table with records at 1 and 4. The compressed bytes follow a 4-byte length,
    // which blockLengthDelta can make false.
    QByteArray Block(const std::vector<ContactRecord>& records) const {
        std::vector<uint8_t> out;
        int32_t replaced = 0;
        // The compressor takes a table and stores its records in use, each by its number.
        std::vector<ContactRecord> table;
        // Leaves out the last dropLastBlockRecords records; the count Bytes writes still includes
        // them.
        for (auto r = records.begin(); r != records.end() - dropLastBlockRecords; ++r) {
            table.resize(std::max<size_t>(table.size(), static_cast<size_t>(r->ID)));
            table[r->ID - 1] = *r;
        }
        const int64_t n = CompressContactList(table, out, 0, "Contact", replaced);
        QByteArray b(reinterpret_cast<const char*>(out.data()), static_cast<qsizetype>(n));
        return LegacyFixture().I32(static_cast<int32_t>(n) + blockLengthDelta).bytes + b;
    }

    // Writes the settings, the counts, channels, zones, scans, both contact lists, the refs and
    // their byte arrays, the group list in the form GroupCallS_Ext selects, then the fixed parts.
    QByteArray Bytes() const {
        using namespace PackedList;
        const Option& o = settings.Option;
        FileListCounts c{};
        c[Channels] = static_cast<int32_t>(channels.size());
        c[Zones] = static_cast<int32_t>(zones.size());
        c[Scans] = static_cast<int32_t>(scans.size());
        c[Contacts] = static_cast<int32_t>(contacts.size());
        c[RxContacts] = static_cast<int32_t>(rxContacts.size());
        c[Legacy14] = static_cast<int32_t>(refs.size());
        // Only the group list that the option selects is counted and written.
        c[GCalls] = static_cast<int32_t>(o.GroupCallS_Ext == 1 ? groups.size() : oldGroups.size());
        for (const auto& [k, v] : counts) c[k] = v;

        LegacyFixture f;
        f.Rec(settings).Rec(c);
        for (const auto& r : channels) f.Rec(r);
        for (const auto& r : zones) f.Rec(r);
        for (const auto& r : scans) f.Rec(r);
        if (o.Contact_Compression == 1)
            f.bytes += Block(contacts);
        else
            for (const auto& r : contacts) f.Rec(r);
        if (o.RX_Contact_Compression == 1)
            f.bytes += Block(rxContacts);
        else
            for (const auto& r : rxContacts) f.Rec(r);
        for (const auto& r : refs) f.Rec(r);
        for (const auto& a : arrays) f.bytes += a;
        if (o.GroupCallS_Ext == 1)
            for (const auto& r : groups) f.Rec(r);
        else
            for (const auto& r : oldGroups) f.Rec(r);
        // Each fixed part carries one marked value, which the main open test looks for in the
        // loaded codeplug.
        std::array<EMG_Code, 32> emg{};
        emg[4] = {11, 12};
        std::array<double, 250> offsets{};
        offsets[2] = 0.6;
        std::array<Tone2_Decode, 16> decodes{};
        decodes[1].ID = 1;
        decodes[1].FirstTone = 1000.5;
        Opt_ToneTip tips;
        tips.O[0] = {880, 100};
        FixedText<32> gps;
        gps = "GPS TEXT";
        Optional_Ex ex;
        ex.StartZone2 = 9;
        f.Rec(emg).Rec(offsets).Rec(decodes).Rec(tips).Rec(gps).Rec(ex);
        return f.bytes;
    }
};

class LegacyFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        UseTableSets();
        // Saved so TearDown can put back any hook a test replaces.
        hooks_ = GetFilesHooks();
        OpenDocument().SetSignals({[this] { ++refills_; }, {}});
        progress_.SetDisplay({[this](const QString& title) { progressTitles_ << title; }, {}, {}, {}, {}});
        OpenDocument().New(messages_);
        Cur().SettingsData.Alert.AnaKind = 3;   // an edit: the codeplug counts as changed
        path_ = folder_.file("old.rdt");
        // Reset last, so the counter covers only what the test itself does.
        refills_ = 0;
    }
    void TearDown() override {
        GetFilesHooks() = hooks_;
        OpenDocument().SetSignals({});
    }

    // Each open rewrites path_ and clears earlier messages, so messages_ holds only this open's
    // texts.
    bool Open(const QByteArray& file, bool quiet = false) {
        WriteFile(path_, file);
        messages_.clear();
        return OpenDocument().Open(path_, quiet, FilesScratchSet(), progress_, messages_);
    }
    // Run before a refused open so ExpectNothingChanged has a baseline.
    void Remember() {
        Snapshot() = Cur();
        changed_ = IsDataChanged();
    }
    void ExpectNothingChanged(const std::string& what) {
        EXPECT_FALSE(CodeplugsDiffer(Cur(), Snapshot())) << what;
        EXPECT_TRUE(Cur().SettingsData == Snapshot().SettingsData) << what;
        EXPECT_EQ(IsDataChanged(), changed_) << what;
    }
    // The language text that every damage message is expected to begin with.
    QString Damaged() const { return GetLangText(99113); }

    // The parts of the file the main case opens.
    static PackedParts MainParts() {
        PackedParts p;
        Option& o = p.settings.Option;
        o.Scan_Pri_Current = 0;
        o.GroupCallS_Ext = 0;
        o.Contact_Compression = 1;
        o.ContactOutSetEn = 0;
        Tone5Data& t = p.settings.Tone5Data;
        // An empty UncodeTones2 beside text in the reserved field, which the load copies across.
        t.UncodeTones_Reserved = "12345";
        t.UncodeTones2.Clear();
        p.settings.Alert.AnaKind = 2;
        p.channels = {Channel(3, 446.1), Channel(10, 446.2)};
        p.zones = {ZoneNumbered(3), ZoneNumbered(7)};
        ScanList s;
        s.ID = 2;
        s.Valid = 1;
        s.ScanSetting.Scn_PriorityCH1 = 0;
        // In this older form a stored 5 reads as 6, while 0 stays 0.
        s.ScanSetting.Scn_PriorityCH2 = 5;
        p.scans = {s};
        p.contacts = {NamedContact(2, 1001, "Alpha"), NamedContact(5, 1002, "Bravo")};
        p.rxContacts = {NamedContact(7, 2001, "Delta")};
        LegacyRefRecord ref;
        ref.ID = 4;
        ref.Valid = 1;
        ref.Values = {1, 2, 3};
        p.refs = {ref};
        p.arrays = {ArrayRecordBytes(2, QByteArray("\x05\x06", 2))};
        OldGCall g;
        g.ID = 2;
        g.Valid = 1;
        g.G_Name = "Team";
        // A count of 3 with four members given: the load keeps three and sets the rest to -1.
        g.G_Count = 3;
        g.G_Call = {4, 5, 6, 7};
        p.oldGroups = {g};
        return p;
    }

    TempAppFolder folder_;
    FakeMessages messages_;
    FilesHooks hooks_;
    QString path_;   // the older-layout file the test opens
    int refills_ = 0;
    Progress progress_;            // the progress the opens are given
    QStringList progressTitles_;   // the titles it showed
    bool changed_ = false;
};

}   // namespace

TEST(PackedListsTest, ExpansionMovesEachRecordToTheEntryItsNumberNames) {
    UseTableSets();
    Codeplug& cp = Snapshot();
    cp.Reset();
    FileListCounts counts{};

    // Zones 3 and 7 packed at indexes 0 and 1.
    cp.Zones[0] = ZoneNumbered(3);
    cp.Zones[1] = ZoneNumbered(7);
    cp.Zones[4].Valid = 1;   // left over beyond the count
    counts[PackedList::Zones] = 2;
    // Numbers 1, 2, 3 already in their own entries.
    for (int16_t i = 0; i < 3; ++i) {
        cp.Persons[i].ID = static_cast<int16_t>(i + 1);
        cp.Persons[i].Valid = 1;
    }
    cp.Persons[3].Valid = 1;
    counts[PackedList::Persons] = 3;
    // A count of 0 empties the table.
    cp.CBs[0].Valid = 1;
    // The byte-array list moves with the 46-byte list.
    cp.LegacyList14[0].ID = 9;
    cp.LegacyList14[0].Valid = 1;
    cp.LegacyArrayList[0].Count = 1;
    cp.LegacyArrayList[0].Data = {7};
    counts[PackedList::Legacy14] = 1;

    // Each record moves to entry ID minus one, every entry's ID becomes its index plus one, and
    // entries past a count are cleared, so Persons[3] goes out while the first three stay.
    File_Optimization_Expand(cp, counts);

    EXPECT_EQ(cp.Zones[2].ZoneName.Text(), "Zone 3");
    EXPECT_EQ(cp.Zones[6].ZoneName.Text(), "Zone 7");
    for (int i = 0; i < 250; ++i) {
        EXPECT_EQ(cp.Zones[i].ID, i + 1);
        EXPECT_EQ(cp.Zones[i].Valid, (i == 2 || i == 6) ? 1 : 0) << i;
    }
    for (int i = 0; i < 4; ++i) EXPECT_EQ(cp.Persons[i].Valid, i < 3 ? 1 : 0) << i;
    EXPECT_EQ(cp.CBs[0].Valid, 0);
    EXPECT_EQ(cp.LegacyList14[8].Valid, 1);
    EXPECT_EQ(cp.LegacyArrayList[8].Data, std::vector<uint8_t>{7});
    EXPECT_EQ(cp.LegacyList14[0].Valid, 0);
}

TEST(PackedListsTest, DamagedPackedListsAreRefused) {
    UseTableSets();
    Codeplug& cp = Snapshot();
    struct Case {
        const char* what;
        std::vector<int16_t> numbers;
        int32_t count;
    } cases[] = {
        {"numbers out of order", {7, 3}, 2},     {"a number twice", {3, 3}, 2},
        {"a number beyond the table", {251}, 1}, {"number 0", {0}, 1},
        {"a count beyond the table", {1}, 251},  {"a negative count", {1}, -1},
    };
    // Each case packs zones with a count; the order, uniqueness and range 1..250 of the numbers
    // and the range of the count must each hold, or the expansion throws.
    for (const Case& c : cases) {
        cp.Reset();
        for (size_t i = 0; i < c.numbers.size(); ++i) cp.Zones[i] = ZoneNumbered(c.numbers[i]);
        FileListCounts counts{};
        counts[PackedList::Zones] = c.count;
        EXPECT_THROW(File_Optimization_Expand(cp, counts), TzError) << c.what;
    }
}

TEST(PackedListsTest, CountTakesTheRecordsInUseAndTheDatabaseUpTo200000) {
    UseTableSets();
    Codeplug& cp = Snapshot();
    cp.Reset();
    cp.ChannelDadas[0].Valid = 1;
    cp.ChannelDadas[4001].Valid = 1;
    cp.ChannelDadas[7].Valid = -1;   // not above 0: not in use
    cp.RX_Contacts[0].Valid = 1;
    cp.RX_Contacts[199999].Valid = 1;
    // Entry 200000 lies past the part of the database that is counted, so the RX contact count is
    // 2.
    cp.RX_Contacts[200000].Valid = 1;
    cp.Tone2_Decodes[3].Valid = 1;
    const FileListCounts c = File_Optimization_Count(cp);
    EXPECT_EQ(c[PackedList::Channels], 2);
    EXPECT_EQ(c[PackedList::RxContacts], 2);
    EXPECT_EQ(c[PackedList::Tone2Decodes], 1);
    EXPECT_EQ(std::count(c.begin() + 18, c.end(), 0), 82);
}

TEST_F(LegacyFilesTest, PackedLayoutOpensWithItsRecordsInTheirOwnEntries) {
    ASSERT_TRUE(Open(MainParts().Bytes()));
    EXPECT_EQ(messages_.texts(), QStringList{"Load File OK"});
    EXPECT_EQ(progressTitles_, QStringList{GetLangText(30600)});   // on the progress the open was given
    // One refill signal per successful open.
    EXPECT_EQ(refills_, 1);
    EXPECT_FALSE(OpenDocument().IsNew());
    // A loaded file counts as unchanged even though SetUp edited the document.
    EXPECT_FALSE(IsDataChanged());

    const Codeplug& cp = Cur();
    EXPECT_EQ(cp.SettingsData.Alert.AnaKind, 2);
    // The channel with ID 3 lands at index 2; index 0 stays unused yet has its ID, 1.
    EXPECT_EQ(cp.ChannelDadas[2].Name.Text(), "CH3");
    EXPECT_EQ(cp.ChannelDadas[9].RX_Fre, 446.2);
    EXPECT_EQ(cp.ChannelDadas[0].Valid, 0);
    EXPECT_EQ(cp.ChannelDadas[0].ID, 1);
    EXPECT_EQ(cp.Zones[2].ZoneName.Text(), "Zone 3");
    EXPECT_EQ(cp.Zones[6].ZoneName.Text(), "Zone 7");
    EXPECT_EQ(cp.Zones[1].Valid, 0);
    // Priority channels of a file before Scan_Pri_Current count one lower.
    EXPECT_EQ(cp.Scans[1].ScanSetting.Scn_PriorityCH1, 0);
    EXPECT_EQ(cp.Scans[1].ScanSetting.Scn_PriorityCH2, 6);
    // Compressed contacts and plain database records.
    EXPECT_EQ(cp.Contacts[1].Name.Text(), "Alpha");
    EXPECT_EQ(cp.Contacts[4].Code, 1002);
    EXPECT_EQ(cp.Contacts[0].Valid, 0);
    EXPECT_EQ(cp.RX_Contacts[6].Name.Text(), "Delta");
    EXPECT_EQ(cp.RX_Contacts[0].Valid, 0);
    // The byte-array list moved with its 46-byte list.
    EXPECT_EQ(cp.LegacyList14[3].Values[2], 3);
    EXPECT_EQ(cp.LegacyArrayList[3].Data, (std::vector<uint8_t>{5, 6}));
    // The old RX group list form.
    const GCall& g = cp.GCall_List[1];
    EXPECT_EQ(g.G_Name.Text(), "Team");
    EXPECT_EQ(g.G_Count, 3);
    EXPECT_EQ(g.G_Call[2], 6);
    // Stored member 7 lies beyond G_Count 3, so it reads as -1, like every member up to 63.
    EXPECT_EQ(g.G_Call[3], -1);
    EXPECT_EQ(g.G_Call[63], -1);
    // The fixed parts.
    EXPECT_EQ(cp.EMG_Codes[4].Code_E, 12);
    EXPECT_EQ(cp.AutoRepFreqs[2], 0.6);
    EXPECT_EQ(cp.Tone2_Decodes[1].FirstTone, 1000.5);
    EXPECT_EQ(cp.Opt_ToneTip.O[0].Freq, 880);
    EXPECT_EQ(cp.GpsExampleText.Text(), "GPS TEXT");
    EXPECT_EQ(cp.Optional_Ex.StartZone2, 9);
    // An empty UncodeTones2 takes the older field's text.
    EXPECT_EQ(cp.SettingsData.Tone5Data.UncodeTones2.Raw().left(6), QString("12345") + QChar(0));
    EXPECT_EQ(cp.SettingsData.Option.ContactOutSetEn, 0);   // as the packed file holds it
}

TEST_F(LegacyFilesTest, PackedLayoutVariants) {
    // RX group lists in the current form, priority channels as stored, a filled UncodeTones2.
    PackedParts p = MainParts();
    Option& o = p.settings.Option;
    o.Scan_Pri_Current = 1;
    o.GroupCallS_Ext = 1;
    o.RX_Contact_Compression = 1;
    p.settings.Tone5Data.UncodeTones2 = "777";
    GCall g;
    g.ID = 250;
    g.Valid = 1;
    g.G_Name = "Wide";
    g.G_Count = 1;
    g.G_Call.fill(-1);
    g.G_Call[0] = 1;
    p.groups = {g};
    // A quiet open shows no message, not even on success.
    ASSERT_TRUE(Open(p.Bytes(), true));
    EXPECT_TRUE(messages_.texts().isEmpty());   // quiet
    // In the current form a stored 5 is kept.
    EXPECT_EQ(Cur().Scans[1].ScanSetting.Scn_PriorityCH2, 5);
    // ID 250, the last entry, lands at index 249.
    EXPECT_EQ(Cur().GCall_List[249].G_Name.Text(), "Wide");
    EXPECT_EQ(Cur().GCall_List[249].G_Call[0], 1);
    EXPECT_EQ(Cur().RX_Contacts[6].Code, 2001);
    EXPECT_EQ(Cur().SettingsData.Tone5Data.UncodeTones2.Text(), "777");
}

TEST_F(LegacyFilesTest, ShortCompressedBlockSaysSoAndTheLoadGoesOn) {
    PackedParts p = MainParts();
    p.dropLastBlockRecords = 1;   // count 2, one record in the block
    ASSERT_TRUE(Open(p.Bytes()));
    // The short block brings its own message, then the load finishes and reports OK; the dropped
    // record, ID 5, stays empty.
    EXPECT_EQ(messages_.texts(), (QStringList{"Open file RX_Contact Error!", "Load File OK"}));
    EXPECT_EQ(Cur().Contacts[1].Name.Text(), "Alpha");
    EXPECT_EQ(Cur().Contacts[4].Valid, 0);
}

TEST_F(LegacyFilesTest, DamagedFilesAreRefusedAndChangeNothing) {
    Remember();
    // The file the main test opens; each case cuts it or damages one part.
    const QByteArray good = MainParts().Bytes();
    const auto variant = [](const std::function<void(PackedParts&)>& change) {
        PackedParts p = MainParts();
        change(p);
        return p.Bytes();
    };
    struct Case {
        const char* what;
        QByteArray file;
    } cases[] = {
        {"cut inside the head", good.left(10)},
        {"cut inside the settings record", good.left(5000)},
        {"cut inside the counts", good.left(12581 + 30)},
        {"cut inside a channel", good.left(12581 + 400 + 143 + 20)},
        {"cut before the last part", good.chopped(1)},
        {"compressed length beyond the file", variant([](PackedParts& p) { p.blockLengthDelta = 1000000; })},
        {"negative compressed length", variant([](PackedParts& p) { p.blockLengthDelta = -1000; })},
        {"channel count beyond the table", variant([](PackedParts& p) { p.counts[PackedList::Channels] = 4003; })},
        {"count beyond the file", variant([](PackedParts& p) { p.counts[PackedList::Zones] = 200; })},
        {"negative count", variant([](PackedParts& p) { p.counts[PackedList::Scans] = -1; })},
        {"zones out of order", variant([](PackedParts& p) { std::swap(p.zones[0], p.zones[1]); })},
        {"old RX group list of 15 members", variant([](PackedParts& p) { p.oldGroups[0].G_Count = 15; })},
        {"byte array of two dimensions",
         variant([](PackedParts& p) { p.arrays[0] = LegacyFixture().Rec(int16_t{1}).Rec(int16_t{2}).bytes; })},
        {"head of another version", variant([](PackedParts& p) { p.settings.Version = "V102"; })},
        {"head of another model", variant([](PackedParts& p) { p.settings.Model = "XY1234  "; })},
    };
    // Each refusal gives one message, beginning with the damage text, and leaves the codeplug,
    // settings and changed flag as Remember saw them.
    for (const Case& c : cases) {
        EXPECT_FALSE(Open(c.file)) << c.what;
        ASSERT_EQ(messages_.texts().size(), 1) << c.what;
        EXPECT_TRUE(messages_.texts()[0].startsWith(Damaged())) << c.what << ": " << messages_.texts()[0].toStdString();
        ExpectNothingChanged(c.what);
    }
    // No refused open sends a refill.
    EXPECT_EQ(refills_, 0);
    // Bytes after the layout are no damage: an export over a longer file leaves them.
    EXPECT_TRUE(Open(good + QByteArray(100, 'x')));
}

TEST_F(LegacyFilesTest, HeadOfTheInternalModelCodeAndVersion100Opens) {
    PackedParts p;
    // Model VE62402 with version V100 passes the head check.
    p.settings.Model = "VE62402";
    p.settings.Version = "V100";
    p.channels = {Channel(1, 440.0)};
    ASSERT_TRUE(Open(p.Bytes()));
    EXPECT_EQ(Cur().ChannelDadas[0].RX_Fre, 440.0);
}

TEST_F(LegacyFilesTest, LoaderReadsIntoTheScratchSetItIsGiven) {
    PackedParts p;
    p.channels = {Channel(1, 440.0)};
    path_ = folder_.file("old.rdt");
    WriteFile(path_, p.Bytes());
    std::unique_ptr<Codeplug>& scratch = FilesScratchSet();   // the executable's spare set
    const Codeplug* given = scratch.get();
    const Codeplug* formerImage = &FileImage();
    Progress progress;
    // The open swaps sets: the given set becomes the file image and the former image goes back
    // into the scratch pointer.
    ASSERT_TRUE(OpenDocument().Open(path_, true, scratch, progress, messages_));
    // The set read into became the file image; the former image came back in its place.
    EXPECT_EQ(&FileImage(), given);
    EXPECT_EQ(scratch.get(), formerImage);
    EXPECT_EQ(FileImage().ChannelDadas[0].RX_Fre, 440.0);
    EXPECT_EQ(Cur().ChannelDadas[0].RX_Fre, 440.0);
}

TEST_F(LegacyFilesTest, WholeRecordFileOfAnotherModelGoesToItsImporter) {
    QString seenModel;
    // The classifier returns 0 for a model starting TZ5130E and 1 for any other; the importer
    // records the path it is given and reports success.
    GetFilesHooks().legacySibling = {
        "older sibling",
        [](const QString& model, const QString&) -> int16_t { return model.startsWith("TZ5130E") ? 0 : 1; },
        {},
        [&seenModel](const QString& path, std::unique_ptr<Codeplug>&, Reporter&) {
            seenModel = path;
            return true;
        }};
    PackedParts p;
    p.settings.Model = "TZ5130E ";
    p.settings.Version = "V102";
    ASSERT_TRUE(Open(p.Bytes()));
    // The file went to the importer with the path of the file opened.
    EXPECT_EQ(seenModel, path_);
    EXPECT_EQ(messages_.texts(), QStringList{"Load File OK"});
}

TEST_F(LegacyFilesTest, PlainLayoutReadsEveryTableWhole) {
    Cur().EMG_Codes[3] = {5, 6};   // the plain layout holds no encryption codes
    // The edit is taken into the current data before the open; the load is expected to leave the
    // encryption code in place.
    GetCurAllData(messages_);
    SettingsData s = OwnSettings();
    s.Option.ContactOutSetEn = 0;
    s.Option.File_Optimization = 0;
    s.Alert.AnaKind = 4;
    std::array<ChannelData, 4002> channels{};
    channels[3999] = Channel(4000, 430.5);
    std::array<ContactRecord, 10000> contacts{};
    contacts[9999] = NamedContact(10000, 99, "Last");
    OldGCall g;
    g.ID = 250;
    g.Valid = 1;
    g.G_Count = 2;
    g.G_Call = {8, 9};
    std::array<double, 250> offsets{};
    offsets[249] = 7.6;
    LegacyFixture f;
    // Every table is written at its full size, most entries blank, with one marked record near the
    // end of several.
    f.Rec(s).Rec(channels).Repeat(Person{}, 250).Repeat(Zone{}, 250).Repeat(ScanList{}, 250).Repeat(CB{}, 128);
    f.Rec(contacts).Repeat(ContactRecord{}, 499999).Rec(NamedContact(500000, 77, "Db last"));
    f.Repeat(LegacyListRecord{}, 3 * 256).Repeat(SMSData{}, 400).Repeat(Fmdata{}, 101).Repeat(LegacyRefRecord{}, 50000);
    // 50000 byte-array records, the last holding the single byte 9.
    f.bytes += ArrayRecordBytes(0, {}).repeated(49999) + ArrayRecordBytes(1, "\x09");
    f.Repeat(OldGCall{}, 249).Rec(g).Rec(offsets).Repeat(Tone2_Decode{}, 16);

    ASSERT_TRUE(Open(f.bytes));
    EXPECT_EQ(messages_.texts(), QStringList{"Load File OK"});
    const Codeplug& cp = Cur();
    EXPECT_EQ(cp.SettingsData.Alert.AnaKind, 4);
    EXPECT_EQ(cp.ChannelDadas[3999].RX_Fre, 430.5);
    EXPECT_EQ(cp.Contacts[9999].Name.Text(), "Last");
    EXPECT_EQ(cp.RX_Contacts[499999].Name.Text(), "Db last");
    EXPECT_EQ(cp.LegacyArrayList[49999].Data, std::vector<uint8_t>{9});
    EXPECT_EQ(cp.GCall_List[249].G_Count, 2);
    EXPECT_EQ(cp.GCall_List[249].G_Call[2], -1);
    EXPECT_EQ(cp.AutoRepFreqs[249], 7.6);
    EXPECT_EQ(cp.EMG_Codes[3].Code_N, 5);
    // Written as 0, the option reads as 1 from the plain layout, unlike the packed file, which
    // keeps 0.
    EXPECT_EQ(cp.SettingsData.Option.ContactOutSetEn, 1);

    // The same file one record short is refused.
    Remember();
    EXPECT_FALSE(Open(f.bytes.chopped(53)));
    ExpectNothingChanged("plain layout cut short");
}

TEST_F(LegacyFilesTest, FileOfTheOldestSizeHasTheOldestSettingsRecord) {
    // A packed file behind the oldest settings record (400 unused bytes after the head), filled up
    // to the size that marks it.
    PackedParts p;
    p.settings.Alert.AnaKind = 5;
    p.channels = {Channel(2, 145.5)};
    const QByteArray packed = p.Bytes();
    // Splits the packed file after its 14-byte head to insert the filler.
    const QByteArray file = packed.left(14) + QByteArray(400, '\x7f') + packed.mid(14);
    QByteArray oldest = file + QByteArray(33032348 - file.size(), '\0');
    ASSERT_TRUE(Open(oldest));
    EXPECT_EQ(Cur().SettingsData.Alert.AnaKind, 5);
    // The packed channel with ID 2 lands at index 1.
    EXPECT_EQ(Cur().ChannelDadas[1].RX_Fre, 145.5);

    // One byte more: read with the current settings record, whose option flags then come from the
    // 400 bytes that the oldest record leaves unused.
    Remember();
    EXPECT_FALSE(Open(oldest + '\0'));
    ExpectNothingChanged("one byte longer than the oldest layout");
}
