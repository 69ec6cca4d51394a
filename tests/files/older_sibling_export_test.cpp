/*
 * Checks that ExportOldModelFile writes the working codeplug in the older sibling's TZ5130 layout.
 * The tests set fields through Cur() and export through Snapshot() as the scratch set. They check
 * the written bytes either at fixed offsets or by reading them back through WalkTz5130CountLayout.
 * Edition text and band code are program-wide state, so the fixture clears them around each test,
 * and every file goes into a temporary folder. The export must leave the working tables and the
 * change state as they were, and must write no file when it fails.
 */
#include "files/older_sibling_export.h"

#include "app/bands.h"
#include "app/lang_text.h"
#include "app/program_state.h"
#include "codeplug_env.h"
#include "files/change_detection.h"
#include "files/data_file_io.h"
#include "files/tz5130_layout.h"
#include "files/whole_record_io.h"
#include "model/table_sets.h"
#include "support/fake_messages.h"
#include "support/file_helpers.h"
#include "support/temp_app_folder.h"

#include <QFile>
#include <QtEndian>
#include <gtest/gtest.h>

#include <cstring>

namespace {

// Counted from the file's start: the 14-byte head (8 bytes of model text, the 2-byte band word, 4
// bytes of version) and the 8189-byte Tone5Data record are among what comes before the option
// record.
constexpr int OptionAt = 14 + 8189 + 399 + 1096;   // the option record in the settings record
// Equal to the packed size of Tz5130_SettingsData, so the 4-byte list counts begin right after the
// settings record; the count at CountsAt is the number of channels stored.
constexpr int CountsAt = 12642;

// Little-endian readers at a byte offset; the caller must keep the offset at least 2, 4 or 8 bytes
// before the end of the array.
int16_t Word(const QByteArray& b, int at) { return qFromLittleEndian<int16_t>(b.constData() + at); }
int32_t Long(const QByteArray& b, int at) { return qFromLittleEndian<int32_t>(b.constData() + at); }
// The 8 bytes are read as an integer first and their bits copied into a double, which gives the
// stored value whatever the host's byte order.
double Double(const QByteArray& b, int at) {
    double d;
    const quint64 bits = qFromLittleEndian<quint64>(b.constData() + at);
    std::memcpy(&d, &bits, sizeof d);
    return d;
}

// A private-call contact in use.
ContactRecord Used(int32_t id, int32_t code, uint8_t friendMark = 0) {
    ContactRecord c;
    c.ID = id;
    c.Valid = 1;
    c.Code = code;
    c.MyFriend = friendMark;
    return c;
}

class OlderSiblingExportTest : public ::testing::Test {
protected:
    // Table sets are selected and the file data reset before each test, with an empty edition, so
    // exports use the uncompressed contact form unless a test sets the edition.
    void SetUp() override {
        UseTableSets();
        Program().Edition.clear();
        NewFileData(messages_);
        path_ = folder_.file("export.dcf");
    }
    // Edition and band code outlive the fixture, so they are put back for the next test.
    void TearDown() override {
        Program().Edition.clear();
        SetBandCode(0);
    }

    // Messages are cleared first so each check sees only this export's messages; the working
    // codeplug is packed into Snapshot(), then the written file is returned as bytes.
    QByteArray Export() {
        messages_.clear();
        ExportOldModelFile(path_, Snapshot(), messages_);
        return ReadFile(path_);
    }
    // The export read back through the same layout walk, which must end exactly at the end.
    std::unique_ptr<Tz5130File> ReadBack(const QByteArray& bytes) {
        auto f = std::make_unique<Tz5130File>();
        WholeRecordReader r(bytes, 1252);
        // The settings record is read on its own first; the walk then reads the counts and every
        // list they announce, and 0 remaining bytes shows the counts match the records written.
        r.Rec(f->Settings);
        WalkTz5130CountLayout(r, *f);
        EXPECT_EQ(r.Remaining(), 0);
        return f;
    }

    TempAppFolder folder_;
    FakeMessages messages_;
    QString path_;
};

}  // namespace

// Each packed size must match its layout; CountsAt and the 214-byte channel stride used below rest
// on these values.
TEST(Tz5130LayoutTest, RecordsHaveTheSizesOfTheirLayouts) {
    EXPECT_EQ(PackedSize(Tz5130_SettingsData{}), 12642);
    EXPECT_EQ(PackedSize(Tz5130_OldestSettingsData{}), 13042);
    EXPECT_EQ(PackedSize(Tz5130_Tone5Data{}), 8189);
    EXPECT_EQ(PackedSize(Tz5130_Option{}), 240);
    EXPECT_EQ(PackedSize(Tz5130_Alert{}), 1212);
    EXPECT_EQ(PackedSize(Tz5130_ContactRecord{}), 172);
    EXPECT_EQ(PackedSize(Tz5130_ChannelData{}), 214);
    EXPECT_EQ(PackedSize(Tz5130_Person{}), 37);
    EXPECT_EQ(PackedSize(Tz5130_Zone{}), 611);
    EXPECT_EQ(PackedSize(Tz5130_SMSData{}), 306);
    EXPECT_EQ(PackedSize(Tz5130_ToneTip{}), 120);
    EXPECT_EQ(PackedSize(Tz5130_APRS_Information{}), 145);
    EXPECT_EQ(PackedSize(Tz5130_Optional_Ex{}), 106);
    // The records both models share.
    EXPECT_EQ(PackedSize(ScanList{}), 298);
    EXPECT_EQ(PackedSize(CB{}), 52);
    EXPECT_EQ(PackedSize(Fmdata{}), 30);
    EXPECT_EQ(PackedSize(GCall{}), 297);
    EXPECT_EQ(PackedSize(OldGCall{}), 82);
    EXPECT_EQ(PackedSize(Tone2_Decode{}), 53);
    EXPECT_EQ(PackedSize(SettingsData{}), 12581);
}

TEST_F(OlderSiblingExportTest, PacksInTheScratchSetItIsGivenAndLeavesTheWorkingTablesAlone) {
    Cur().ChannelDadas[0].Valid = 1;
    Cur().ChannelDadas[0].Name = "Home";
    Cur().RX_Contacts[7].Name = "Kept";
    // The first export is the reference; the second runs after the scratch set was dirtied and
    // must give the same bytes.
    const QByteArray clean = Export();
    ASSERT_FALSE(clean.isEmpty());
    // Whatever the scratch set held before is overwritten, never written out.
    Snapshot().ChannelDadas[0].Name = "Stale";
    Snapshot().ChannelDadas[1].Valid = 1;
    EXPECT_EQ(Export(), clean);
    EXPECT_EQ(Cur().ChannelDadas[0].Name.Text(), "Home");
    EXPECT_EQ(Cur().RX_Contacts[7].Name.Text(), "Kept");   // the lent database came back
}

TEST_F(OlderSiblingExportTest, HeadAndOptionRecordCarryTheSiblingsFixedValues) {
    // Band code 5 must appear as the band word at byte 8 of the head.
    SetBandCode(5);
    Option& o = Cur().SettingsData.Option;
    // All ten keys are set to 9, so the words 0 to 9 found in the export come from the sibling's
    // fixed key values, not from these.
    o.PF = {9, 9, 9, 9, 9, 9, 9, 9, 9, 9};
    o.Beep = 1;
    o.MaxVol = 7;
    o.MeasurePeriod = 3;
    o.MenuDisWorkContact = 4;
    o.BlueToothOn = 1;
    o.Scan_Pri_Current = 0;
    o.Start_Char = "Hello";
    const QByteArray b = Export();
    // A successful export shows a language text, then the confirmation.
    EXPECT_EQ(messages_.texts(), (QStringList{GetLangText(302536), "Export File OK"}));

    // Model text, band word and version text of the head are the sibling's, not this model's.
    EXPECT_EQ(b.left(8), "TZ5130E ");
    EXPECT_EQ(Word(b, 8), 5);
    EXPECT_EQ(b.mid(10, 4), "V102");
    for (int k = 0; k < 10; ++k) EXPECT_EQ(Word(b, OptionAt + 32 + 2 * k), k);
    // A fixed 445.0 stands at option offset 178 whatever the source held.
    EXPECT_EQ(Double(b, OptionAt + 178), 445.0);
    EXPECT_EQ(Word(b, OptionAt), 1);
    EXPECT_EQ(Word(b, OptionAt + 150), 7);                      // MaxVol
    EXPECT_EQ(b.mid(OptionAt + 112, 5), "Hello");
    EXPECT_EQ(b.mid(OptionAt + 126, 2), "  ");
    EXPECT_EQ(b[OptionAt + 220], 0);                            // in place of BlueToothOn
    EXPECT_EQ(b[OptionAt + 221], 3);
    EXPECT_EQ(b[OptionAt + 222], 4);
    // Bytes 237 and 238 of these five are 0 here, since the empty edition stores contacts
    // uncompressed.
    EXPECT_EQ(b.mid(OptionAt + 235, 5), QByteArray("\x01\x01\x00\x00\x01", 5));
    EXPECT_EQ(Long(b, CountsAt + 4 * 17), 0);
}

TEST_F(OlderSiblingExportTest, EditionDecidesHowContactsAreStored) {
    Codeplug& cp = Cur();
    cp.Contacts[3] = Used(4, 1234);
    cp.Contacts[3].Name = "Alpha";
    cp.Contacts[3].Reserved_Name = "zz";
    cp.RX_Contacts[10] = Used(11, 3100);
    cp.RX_Contacts[20] = Used(21, 3200, 1);
    // Index 250000 lies beyond the stored range, so of the three RX contacts only those at 10 and
    // 20 are written.
    cp.RX_Contacts[250000] = Used(250001, 3300, 1);
    // The number of contacts the default file stores, which every edition must store as well.
    const int contactsInDefault = File_Optimization_Count(cp)[PackedList::Contacts];

    struct Case {
        const char* edition;
        bool compressed;
    } cases[] = {{"Soft_English", true}, {"", false}, {"Soft_Chinese", false}};
    for (const Case& c : cases) {
        Program().Edition = c.edition;
        const QByteArray b = Export();
        ASSERT_FALSE(b.isEmpty()) << c.edition;
        // Two option bytes carry the compression choice as 1 or 0.
        EXPECT_EQ(b[OptionAt + 237], c.compressed ? 1 : 0) << c.edition;
        EXPECT_EQ(b[OptionAt + 238], c.compressed ? 1 : 0) << c.edition;
        auto f = ReadBack(b);
        EXPECT_EQ(f->Counts[PackedList::Contacts], contactsInDefault) << c.edition;
        EXPECT_EQ(f->Counts[PackedList::RxContacts], 2) << c.edition;   // index 250000 is beyond what is stored
        // A compressed file fills ContactBlock and leaves the RX contact records empty; an
        // uncompressed one does the opposite.
        EXPECT_EQ(f->ContactBlock.empty(), !c.compressed) << c.edition;
        EXPECT_EQ(f->RxContacts.size(), c.compressed ? 0u : 2u) << c.edition;
        // The friend at index 20 is the second record stored; the one at 250000 is not stored.
        EXPECT_EQ(f->Friends, std::vector<int32_t>{1}) << c.edition;
        if (!c.compressed) {
            // The second stored RX record is the one from index 20, with its code and friend mark.
            EXPECT_EQ(f->RxContacts[1].Contact.Code, 3200);
            EXPECT_EQ(f->RxContacts[1].Contact.MyFriend, 1);
            const auto it = std::find_if(f->Contacts.begin(), f->Contacts.end(),
                                         [](const Tz5130_ContactRecord& r) { return r.Contact.ID == 4; });
            ASSERT_NE(it, f->Contacts.end());
            EXPECT_EQ(it->Contact.Name.Text(), "Alpha");
            EXPECT_EQ(it->Contact.Reserved_Name.Raw(), QString(2, QChar(0)));   // written as zero bytes
        }
    }
}

TEST_F(OlderSiblingExportTest, ListsHoldTheirRecordsInUseInTheSiblingsForms) {
    Codeplug& cp = Cur();
    // All channels are first marked unused so only 0, 5 and 9 are stored, with IDs 1, 6 and 10.
    for (ChannelData& c : cp.ChannelDadas) c.Valid = 0;
    for (int i : {0, 5, 9}) {
        cp.ChannelDadas[i].Valid = 1;
        cp.ChannelDadas[i].ID = static_cast<int16_t>(i + 1);
    }
    ChannelData& ch = cp.ChannelDadas[5];
    ch.Name = "Six";
    ch.AprsUpKind = 2;
    ch.AprsUpDate = 3;
    ch.DigiAprsUpDate = 4;
    ch.DigiAprsUpNum = 5;
    ch.rec_only = 1;
    cp.Persons[0].Valid = 1;
    cp.Persons[0].Name = "ABCDEFGHIJKLMNOPQRST";
    Tone5Info& id = cp.SettingsData.Tone5Data.Info[0];
    id.ID = 1;
    id.Valid = 1;
    id.CodeType = 2;
    id.ToneSet = 3;
    id.ToneCount = 5;
    id.ToneLong = 4;
    id.Tones = "12345";
    cp.PreSMSs[2].ID = 3;
    cp.PreSMSs[2].Valid = 1;
    cp.PreSMSs[2].Type = 7;
    cp.PreSMSs[2].Context = "Hello";
    cp.APRS_Information.DigiUpId = 123456;
    cp.Optional_Ex.LastHeardChanSet = 2;
    cp.Opt_ToneTip.E[4] = {1500, 30};
    cp.Opt_ToneTip.A[0] = {999, 9};

    const QByteArray b = Export();
    // Channel records start 400 bytes after CountsAt and follow each other every 214 bytes, the
    // packed channel size.
    const int channelsAt = CountsAt + 400;
    EXPECT_EQ(Long(b, CountsAt), 3);
    for (int k = 0; k < 3; ++k) EXPECT_EQ(Word(b, channelsAt + 214 * k), (std::array{1, 6, 10})[k]);
    // The second stored channel is the one from index 5.
    const int six = channelsAt + 214;
    EXPECT_EQ(b.mid(six + 92, 3), "Six");
    EXPECT_EQ(b.mid(six + 116, 5), QByteArray("\x00\x00\x04\x05\x00", 5));   // no rec_only, no analog APRS bytes
    // The 93 bytes from offset 121 to the record's end at 214 are all zero.
    EXPECT_EQ(b.mid(six + 121, 93), QByteArray(93, '\0'));

    auto f = ReadBack(b);
    ASSERT_EQ(f->Persons.size(), 1u);
    // A 20-character name is cut to the 16 characters the person record holds.
    EXPECT_EQ(f->Persons[0].Name.Raw(), "ABCDEFGHIJKLMNOP");
    const Tone5Info& out = f->Settings.Tone5Data.Info[0];
    // ID, Valid, ToneSet and ToneLong of the 5-tone entry are stored as 0; CodeType and Tones keep
    // their values.
    EXPECT_EQ(out.ID, 0);
    EXPECT_EQ(out.Valid, 0);
    EXPECT_EQ(out.ToneSet, 0);
    EXPECT_EQ(out.ToneLong, 0);
    EXPECT_EQ(out.CodeType, 2);
    EXPECT_EQ(out.Tones.Text(), "12345");
    ASSERT_EQ(f->Messages[3].size(), 1u);
    EXPECT_EQ(f->Messages[3][0].Context.Text(), "Hello");
    EXPECT_EQ(f->APRS.DigiUpId, 123456);
    // 17 comes from the export, not from anything the test set.
    EXPECT_EQ(f->APRS.DigiAprsSlot, 17);
    EXPECT_EQ(f->OptionalEx.LastHeardChanSet, 2);
    EXPECT_EQ(f->ToneTip.E[4].Freq, 1500);
    const BandLimits& bands = CurrentBand();
    // The ranges hold band 1's receive limits before band 0's, taken from the current band.
    EXPECT_EQ(f->RepeaterRanges, (std::array<double, 4>{bands.BandRxMin[1], bands.BandRxMax[1], bands.BandRxMin[0],
                                                        bands.BandRxMax[0]}));
    // The message text stands at offset 50 of its record.
    const int at = b.indexOf("Hello");
    ASSERT_GT(at, 0);
    // The word 50 bytes before the text is the message ID, 3.
    EXPECT_EQ(Word(b, at - 50), 3);
}

TEST_F(OlderSiblingExportTest, ExportLeavesTheTablesAndTheFileImageAlone) {
    Cur().ChannelDadas[0].Name = "Edited";
    // IsDataChanged stays true even with Snapshot equal to Cur here; the export must keep both
    // that mark and the equality.
    Snapshot() = Cur();
    ASSERT_TRUE(IsDataChanged());
    Export();
    EXPECT_EQ(messages_.texts().last(), "Export File OK");
    EXPECT_TRUE(IsDataChanged());
    EXPECT_FALSE(CodeplugsDiffer(Cur(), Snapshot()));
    EXPECT_EQ(Cur().RX_Contacts.size(), 500000);   // the lent database came back
}

TEST_F(OlderSiblingExportTest, FailedExportWritesNothingAndSaysSo) {
    // A folder that does not exist.
    path_ = folder_.file("missing/export.dcf");
    Export();
    // No file is created, and the second message starts with language text 99113 followed by the
    // failure detail.
    EXPECT_FALSE(QFile::exists(path_));
    ASSERT_EQ(messages_.texts().size(), 2);
    EXPECT_TRUE(messages_.texts()[1].startsWith(GetLangText(99113)));

    // A contact that the compressed form cannot hold: an existing file stays as it was.
    Program().Edition = "Soft_English";
    // 0x1000000 is one past the largest 24-bit value; with Soft_English this contact goes into the
    // compressed list, which cannot hold it.
    Cur().Contacts[0] = Used(1, 0x1000000);
    path_ = folder_.file("other.dcf");
    // A file written beforehand shows that the failing export leaves it untouched.
    WriteFile(path_, "keep");
    Export();
    EXPECT_EQ(ReadFile(path_), "keep");
    ASSERT_EQ(messages_.texts().size(), 2);
    EXPECT_TRUE(messages_.texts()[1].startsWith(GetLangText(99113)));
    // The failure message names the field that did not fit.
    EXPECT_TRUE(messages_.texts()[1].contains("Code"));
}
