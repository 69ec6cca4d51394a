/*
 * Checks the file written for an older sibling radio model: record sizes of its layout, fixed
 * forms against the record walker, pinned bytes, fixed head and option values, how the edition
 * picks plain or compressed contacts, and what a failed export leaves behind. The fixture starts
 * each test on a new document and exports the current codeplug through the scratch set from
 * Snapshot() into a temporary file. It then either reads raw little-endian values at known offsets
 * or reads the whole file back through the same layout walk. Program-wide settings changed by
 * tests (edition, language code, band) are reset in TearDown so the next test starts from the
 * defaults.
 */
#include "import/siblings/tz5130/older_sibling_export.h"

#include "app/bands.h"
#include "app/lang_text.h"
#include "app/program_state.h"
#include "app/system_probes.h"
#include "files/change_detection.h"
#include "files/data_file_io.h"
#include "files/whole_record_io.h"
#include "import/siblings/tz5130/tz5130_fixed_form.h"
#include "model/table_sets.h"
#include "session/document.h"
#include "support/model/record_filler.h"
#include "siblings_env.h"
#include "support/fake_messages.h"
#include "support/file_helpers.h"
#include "support/temp_app_folder.h"

#include <QCryptographicHash>
#include <QFile>
#include <QtEndian>
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

namespace {

// The 14-byte head (8-byte tag, band word, 4-byte version text) comes first, then the 8189-byte
// 5-Tone record, then further settings bytes up to the option record.
constexpr int OptionAt = 14 + 8189 + 399 + 1096;   // the option record in the settings record
// Equals the byte count of the newer settings walk in the size test, so the list counts start
// right after the settings; the list records start 400 bytes later.
constexpr int CountsAt = 12642;

// Reads little-endian values at a byte offset with no bounds check, so each offset must lie inside
// the export.
int16_t Word(const QByteArray& b, int at) { return qFromLittleEndian<int16_t>(b.constData() + at); }
int32_t Long(const QByteArray& b, int at) { return qFromLittleEndian<int32_t>(b.constData() + at); }
double Double(const QByteArray& b, int at) {
    double d;
    // The 64-bit pattern is copied into the double with memcpy rather than cast, which keeps the
    // reinterpretation well defined.
    const quint64 bits = qFromLittleEndian<quint64>(b.constData() + at);
    std::memcpy(&d, &bits, sizeof d);
    return d;
}

// A private-call contact in use.
ContactRecord Used(int32_t id, int32_t code, uint8_t friendMark = 0) {
    // Valid 1 is what marks the contact as in use; the export and WalkerForms skip records whose
    // Valid is 0 or below.
    ContactRecord c;
    c.ID = id;
    c.Valid = 1;
    c.Code = code;
    c.MyFriend = friendMark;
    return c;
}

// Every table the export writes with a few filled records, every settings record filled whole.
void FillForExport(Codeplug& cp) {
    RecordFiller fill;
    fill(cp.SettingsData);
    fill.First(cp.ChannelDadas, 3);
    fill.First(cp.Persons, 2);
    fill.First(cp.Zones, 2);
    fill.First(cp.Scans, 2);
    fill.First(cp.CBs, 2);
    fill.First(cp.Contacts, 3);
    fill.First(cp.RX_Contacts, 3);
    // Call kinds and rings the compressed form holds.
    for (int i = 0; i < 3; ++i) {
        for (ContactRecord* c : {&cp.Contacts[i], &cp.RX_Contacts[i]}) {
            c->Call_Type = static_cast<int16_t>(i);
            c->Ring = static_cast<int16_t>(3 - i);
        }
    }
    // A friend mark in the database, so the friend list of the export is not empty.
    cp.RX_Contacts[1].MyFriend = 1;
    for (auto* list : {&cp.LegacyList6, &cp.LegacyList7, &cp.LegacyList8}) fill.First(*list, 1);
    for (auto* table : {&cp.SMSTable9, &cp.SMSTable10, &cp.SMSTable11, &cp.PreSMSs}) fill.First(*table, 2);
    fill.First(cp.FMDadas, 2);
    fill.First(cp.LegacyList14, 2);
    cp.LegacyArrayList[0] = {3, {1, 2, 3}};
    fill.First(cp.GCall_List, 2);
    fill.SmallTables(cp);
}

// A contact at the edges of what the sibling's form holds: texts as given (no text: never written,
// all NUL), numbers at their limits, reserved texts filled (the form has zero bytes there).
struct EdgeContact {
    std::u16string_view name;
    // One text is used for all five fields, so each of them sees the same edge case.
    std::u16string_view other;   // city, call sign, province, country and remarks
    int32_t code;
    int16_t callType, ring;
    uint8_t friendMark;
};
using namespace std::string_view_literals;
// The first entry holds null views, so FillEdgeContacts writes no text at all; the second holds
// empty but non-null views, so its texts are set to empty strings. Others test limits:
// INT32_MIN/MAX codes, INT16 rings, 16 and 17 characters, accented, Cyrillic and CJK text, a
// character outside the basic plane, C1 controls and embedded NULs.
constexpr EdgeContact EdgeContacts[] = {
    {{}, {}, 0, 0, 0, 0},
    {u""sv, u""sv, INT32_MIN, 2, INT16_MIN, 1},
    {u"ABCDEFGHIJKLMNOP"sv, u"abcdefghijklmnopq"sv, INT32_MAX, 1, INT16_MAX, 1},
    {u"M\u00fcller Stra\u00dfe \u20ac"sv, u"Z\u00fcrich na\u00efve"sv, 16777215, 0, 3, 0},
    {u"\u0416\u0443\u043a\u043e\u0432"sv, u"\u5317\u4eac\u5e02"sv, 1, 0, 1, 1},
    {u"\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9"sv,
     u"\u4e2d\u6587\u4e2d\u6587\u4e2d\u6587\u4e2d\u6587\u4e2d\u6587\u4e2d\u6587\u4e2d\u6587\u4e2d\u6587"sv, 2, 0, 2, 0},
    {u"A\U0001F600B\u0081"sv, u"x\u00a0y\u0098"sv, 3, 1, 0, 0},
    {u"Ab\0cd"sv, u"\0\0rest"sv, -1, 0, 5, 1},
};

// Fills a contact table from `first` on with the edge contacts in use, numbered by their entries,
// each after a freed entry that still holds data (Valid 0 or -1).
void FillEdgeContacts(std::span<ContactRecord> table, size_t first) {
    // Each edge contact takes two entries, 16 in all. With first = 3: entry 3 is freed with ID 4
    // and Valid -1 (4 is even), entry 4 is the contact in use with ID 5, and the last entry
    // written is 18.
    size_t i = first;
    for (const EdgeContact& e : EdgeContacts) {
        ContactRecord& freed = table[i++];
        freed = Used(static_cast<int32_t>(i), 77);
        // Odd i gives Valid 0, even i gives -1, so both kinds of freed entry occur and each must
        // be skipped.
        freed.Valid = static_cast<int16_t>(i % 2 ? 0 : -1);
        freed.Name = "Freed";
        ContactRecord& c = table[i++];
        c = Used(static_cast<int32_t>(i), e.code, e.friendMark);
        c.Call_Type = e.callType;
        c.Ring = e.ring;
        // A null view leaves the text as the fresh record has it, which is the never-written case.
        if (e.name.data()) c.Name = QString::fromUtf16(e.name.data(), static_cast<qsizetype>(e.name.size()));
        if (e.other.data()) {
            const QString o = QString::fromUtf16(e.other.data(), static_cast<qsizetype>(e.other.size()));
            // The fold expression assigns the same text to every field passed in.
            const auto put = [&o](auto&... texts) { ((texts = o), ...); };
            put(c.City, c.CallSign, c.Prov, c.Country, c.Remarks);
        }
        // Set so the tests can see that the export writes zero bytes in the reserved texts
        // whatever they hold.
        c.Reserved_Name = "zz";
        c.Reserved_City = "z";
        c.Reserved_Remarks = "z";
    }
}

// The contacts in use of a table as the record walker writes them, one after the other.
QByteArray WalkerForms(std::span<const ContactRecord> table) {
    // The code page is fetched at each call, so it follows the language setting the test has just
    // made.
    WholeRecordWriter w(SystemAnsiCodePage());
    Tz5130Io<WholeRecordWriter> io(w);
    // Each record is copied because io.Rec takes it by non-const reference.
    for (ContactRecord r : table)
        if (r.Valid > 0) io.Rec(r);
    return w.Bytes();
}

class OlderSiblingExportTest : public ::testing::Test {
protected:
    // Clearing the edition selects the default, plain contact form; the new document gives every
    // test the same starting tables.
    void SetUp() override {
        UseTableSets();
        Program().Edition.clear();
        OpenDocument().New(messages_);
        path_ = folder_.file("export.dcf");
    }
    // The edition, language code and band are program-wide, so they are put back here even when a
    // test fails.
    void TearDown() override {
        Program().Edition.clear();
        Program().SysLcidText = QStringLiteral("409");
        SetBandCode(0);
    }

    QByteArray Export() {
        // Cleared first so that messages_ holds only what this one export said.
        messages_.clear();
        ExportOldModelFile(path_, Snapshot(), messages_);
        return ReadFile(path_);
    }
    // The export read back through the same layout walk, which must end exactly at the end.
    std::unique_ptr<Tz5130File> ReadBack(const QByteArray& bytes) {
        auto f = std::make_unique<Tz5130File>();
        // Code page 1252 is fixed for the read, so texts outside it do not come back as written;
        // tests that check such texts compare raw bytes instead.
        WholeRecordReader r(bytes, 1252);
        Tz5130Io<WholeRecordReader> io(r);
        WalkTz5130Settings(io, f->Settings, false);
        WalkTz5130CountLayout(io, *f);
        // Any byte left over would mean the export wrote more than the layout walk accounts for.
        EXPECT_EQ(r.Remaining(), 0);
        return f;
    }

    TempAppFolder folder_;
    FakeMessages messages_;
    QString path_;
};

}   // namespace

TEST(Tz5130LayoutTest, RecordsHaveTheSizesOfTheirLayouts) {
    using Io = Tz5130Io<WholeRecordWriter>;
    const struct {
        const char* record;
        int64_t size, expected;
    } cases[] = {
        {"5-Tone", Io::SizeOf<Tone5Data>(), 8189},
        {"option", Io::SizeOf<Option>(), 240},
        {"alarm", Io::SizeOf<Alert>(), 1212},
        {"contact", Io::SizeOf<ContactRecord>(), 172},
        {"channel", Io::SizeOf<ChannelData>(), 214},
        {"radio ID", Io::SizeOf<Person>(), 37},
        {"zone", Io::SizeOf<Zone>(), 611},
        {"message", Io::SizeOf<SMSData>(), 306},
        {"tone tips", Io::SizeOf<Opt_ToneTip>(), 120},
        {"APRS", Io::SizeOf<APRS_Information>(), 145},
        {"start channels", Io::SizeOf<Optional_Ex>(), 106},
        // The records both models share.
        {"scan list", Io::SizeOf<ScanList>(), 298},
        {"call book", Io::SizeOf<CB>(), 52},
        {"FM channel", Io::SizeOf<Fmdata>(), 30},
        {"RX group list", Io::SizeOf<GCall>(), 297},
        {"old RX group list", Io::SizeOf<OldGCall>(), 82},
        {"2-Tone decode", Io::SizeOf<Tone2_Decode>(), 53},
    };
    for (const auto& c : cases) EXPECT_EQ(c.size, c.expected) << c.record;

    // The oldest settings layout is 400 bytes longer than the newer one; the packed size of the
    // settings record is a different figure again, 12581.
    for (const bool oldest : {false, true}) {
        Sibling::ByteCount count;
        Tz5130Io<Sibling::ByteCount> io(count);
        SettingsData s;
        WalkTz5130Settings(io, s, oldest);
        EXPECT_EQ(count.Bytes(), oldest ? 13042 : 12642);
    }
    EXPECT_EQ(PackedSize(SettingsData{}), 12581);
}

// A record in its fixed form is the walker's form of it, in every code page.
template <class Record>
void ExpectWalkersForm(const Record& r, const char* what) {
    // The buffer is filled with 0x55 first, so any byte the fixed form leaves unwritten differs
    // from the walker's output and fails the comparison.
    const auto& form = Tz5130::FixedForm<Tz5130Records, Record>::Get();
    // Western, Cyrillic and Simplified Chinese Windows code pages, so text conversion and
    // shortening are checked for single- and double-byte encodings.
    for (int codePage : {1252, 1251, 936}) {
        WholeRecordWriter w(codePage);
        Tz5130Io<WholeRecordWriter> io(w);
        Record copy = r;
        io.Rec(copy);
        QByteArray fixed(static_cast<qsizetype>(form.Bytes()), '\x55');
        form.Write(r, fixed.data(), codePage);
        EXPECT_TRUE(fixed == w.Bytes()) << what << " in code page " << codePage;
    }
}

// Kept numbers and texts, zero bytes, padding, shortened texts, blanks, fixed numbers and indexes.
TEST(Tz5130FixedFormTest, FormsAreTheWalkersForEveryKindOfDifference) {
    RecordFiller fill;
    // Mixes Latin accents, CJK, Cyrillic, the euro sign and an emoji, so shortening can fall
    // inside a multi-byte character in some code pages.
    const QString wide = QString::fromUtf16(u"Gr\u00fc\u00dfe \u4e2d\u6587 \u0416 \u20ac\U0001F600 and more");
    ContactRecord contact;
    fill(contact);
    contact.Name = wide;
    contact.Remarks = wide.right(6);
    Person person;   // a text of 26 characters in 16
    fill(person);
    Person widePerson = person;
    widePerson.Name = wide;
    Zone zone;
    fill(zone);
    zone.ZoneName = wide;
    SMSData message;
    fill(message);
    message.Context = wide;
    Option option;
    fill(option);
    ExpectWalkersForm(contact, "contact");
    ExpectWalkersForm(person, "radio ID");
    ExpectWalkersForm(widePerson, "radio ID, wide name");
    ExpectWalkersForm(zone, "zone");
    ExpectWalkersForm(message, "message");
    ExpectWalkersForm(option, "option");
    // A default record checks the never-written texts, which must come out as the walker writes
    // them.
    ExpectWalkersForm(ContactRecord{}, "contact never written");
}

// The bytes of the export, pinned: any change of a record's layout or of a fixed value shows here.
TEST_F(OlderSiblingExportTest, FilledCodeplugGivesTheSameBytes) {
    FillForExport(Cur());
    // The band is set after the fill, because the fill overwrites every settings byte including
    // the band.
    SetBandCode(3);   // after the fill, which writes every settings byte, the band among them
    struct Case {
        const char* edition;
        qsizetype size;
        const char* sha256;
    } cases[] = {{"", 24062, "c8638c58311e55176acd7408b6163d16d55dfd87ef3effa2c4ca0eb03e5166fc"},
                 {"Soft_English", 23526, "1dc28cf38804ef7cfa87506240c3a068c6a2ecd2e1ca0fcf23ca9f26118d6fe7"}};
    for (const Case& c : cases) {
        Program().Edition = c.edition;
        const QByteArray b = Export();
        ASSERT_EQ(messages_.texts().last().toStdString(), "Export File OK") << c.edition;
        EXPECT_EQ(b.size(), c.size) << c.edition;
        EXPECT_EQ(QCryptographicHash::hash(b, QCryptographicHash::Sha256).toHex().toStdString(), std::string(c.sha256))
            << c.edition;
    }
}

TEST_F(OlderSiblingExportTest, PacksInTheScratchSetItIsGivenAndLeavesTheWorkingTablesAlone) {
    Cur().ChannelDadas[0].Valid = 1;
    Cur().ChannelDadas[0].Name = "Home";
    Cur().RX_Contacts[7].Name = "Kept";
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
    SetBandCode(5);
    Option& o = Cur().SettingsData.Option;
    // PF is set to 9 throughout, but the export writes the fixed values 0 to 9 in its ten words.
    o.PF = {9, 9, 9, 9, 9, 9, 9, 9, 9, 9};
    o.Beep = 1;
    o.MaxVol = 7;
    o.MeasurePeriod = 3;
    o.MenuDisWorkContact = 4;
    o.BlueToothOn = 1;
    o.Scan_Pri_Current = 0;
    o.Start_Char = "Hello";
    const QByteArray b = Export();
    // Besides the success message, this export raises the message with text 302536 first.
    EXPECT_EQ(messages_.texts(), (QStringList{GetLangText(302536), "Export File OK"}));

    // The head is an 8-byte tag, the band word (5 as set above) and a 4-byte version text.
    EXPECT_EQ(b.left(8), "TZ5130E ");
    EXPECT_EQ(Word(b, 8), 5);
    EXPECT_EQ(b.mid(10, 4), "V102");
    for (int k = 0; k < 10; ++k) EXPECT_EQ(Word(b, OptionAt + 32 + 2 * k), k);
    EXPECT_EQ(Double(b, OptionAt + 178), 445.0);
    EXPECT_EQ(Word(b, OptionAt), 1);
    EXPECT_EQ(Word(b, OptionAt + 150), 7);   // MaxVol
    EXPECT_EQ(b.mid(OptionAt + 112, 5), "Hello");
    // The two bytes after the start text window hold spaces rather than the record's value.
    EXPECT_EQ(b.mid(OptionAt + 126, 2), "  ");
    // BlueToothOn is set to 1 above, yet the export writes 0 in this byte.
    EXPECT_EQ(b[OptionAt + 220], 0);   // in place of BlueToothOn
    EXPECT_EQ(b[OptionAt + 221], 3);
    EXPECT_EQ(b[OptionAt + 222], 4);
    // The last five option bytes are fixed; bytes 237 and 238 are also the compressed-contact
    // flags checked in the next test.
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
    cp.RX_Contacts[250000] = Used(250001, 3300, 1);
    // The contact count is taken from the default tables before any export, for comparison with
    // each edition's file.
    const int contactsInDefault = File_Optimization_Count(cp)[PackedList::Contacts];

    struct Case {
        const char* edition;
        bool compressed;
    } cases[] = {{"Soft_English", true}, {"", false}, {"Soft_Chinese", false}};
    for (const Case& c : cases) {
        Program().Edition = c.edition;
        const QByteArray b = Export();
        ASSERT_FALSE(b.isEmpty()) << c.edition;
        EXPECT_EQ(b[OptionAt + 237], c.compressed ? 1 : 0) << c.edition;
        EXPECT_EQ(b[OptionAt + 238], c.compressed ? 1 : 0) << c.edition;
        auto f = ReadBack(b);
        EXPECT_EQ(f->Counts[PackedList::Contacts], contactsInDefault) << c.edition;
        // Only the first 200000 database entries are stored, so of indexes 10, 20 and 250000 just
        // two count.
        EXPECT_EQ(f->Counts[PackedList::RxContacts], 2) << c.edition;   // index 250000 is beyond what is stored
        EXPECT_EQ(f->ContactBlock.empty(), !c.compressed) << c.edition;
        EXPECT_EQ(f->RxContacts.size(), c.compressed ? 0u : 2u) << c.edition;
        // The friend at index 20 is the second record stored; the one at 250000 is not stored.
        EXPECT_EQ(f->Friends, std::vector<int32_t>{1}) << c.edition;
        if (!c.compressed) {
            EXPECT_EQ(f->RxContacts[1].Code, 3200);
            EXPECT_EQ(f->RxContacts[1].MyFriend, 1);
            const auto it =
                std::find_if(f->Contacts.begin(), f->Contacts.end(), [](const ContactRecord& r) { return r.ID == 4; });
            ASSERT_NE(it, f->Contacts.end());
            EXPECT_EQ(it->Name.Text(), "Alpha");
            const qsizetype name = b.indexOf("Alpha");
            ASSERT_GT(name, 0);
            // The 16-byte name is followed by its reserved text, which the export writes as zeros
            // although the record holds "zz".
            EXPECT_EQ(b.mid(name + 16, 2), QByteArray(2, '\0'));   // the reserved text written as zero bytes
        }
    }
}

TEST_F(OlderSiblingExportTest, ListsHoldTheirRecordsInUseInTheSiblingsForms) {
    Codeplug& cp = Cur();
    // Every channel is freed first, so only the three set here are in use and the count must be 3.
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
    const int channelsAt = CountsAt + 400;
    EXPECT_EQ(Long(b, CountsAt), 3);
    // Channel records are 214 bytes each and follow in table order; their ID words 1, 6 and 10
    // show that freed entries leave no gaps.
    for (int k = 0; k < 3; ++k) EXPECT_EQ(Word(b, channelsAt + 214 * k), (std::array{1, 6, 10})[k]);
    const int six = channelsAt + 214;
    EXPECT_EQ(b.mid(six + 92, 3), "Six");
    // Of the APRS fields only the two digital values, 4 and 5, are kept; the analog kind and rate
    // and rec_only come out as zero.
    EXPECT_EQ(b.mid(six + 116, 5), QByteArray("\x00\x00\x04\x05\x00", 5));   // no rec_only, no analog APRS bytes
    // 116 + 5 + 93 = 214, so everything after those five bytes to the end of the channel record is
    // zero.
    EXPECT_EQ(b.mid(six + 121, 93), QByteArray(93, '\0'));

    auto f = ReadBack(b);
    ASSERT_EQ(f->Persons.size(), 1u);
    // A 20-character name is shortened to the 16 characters the radio ID record holds.
    EXPECT_EQ(f->Persons[0].Name.Text(), "ABCDEFGHIJKLMNOP");
    const Tone5Info& out = f->Settings.Tone5Data.Info[0];
    EXPECT_EQ(out.CodeType, 2);
    EXPECT_EQ(out.Tones.Text(), "12345");
    // Only the code kind, the tone count and the tones go out: ID, Valid, ToneSet and ToneLong are 0.
    constexpr int FirstEncodeId = 14 + 45 + 16 * 48 + 2 * 72;
    // Four 16-bit words: ID 0 and Valid 0 although both were set to 1, then the code kind 2 and
    // the tone count 5.
    EXPECT_EQ(b.mid(FirstEncodeId, 8), QByteArray("\0\0\0\0\x02\0\x05\0", 8));
    ASSERT_EQ(f->Messages[3].size(), 1u);
    EXPECT_EQ(f->Messages[3][0].Context.Text(), "Hello");
    EXPECT_EQ(f->APRS.DigiUpId, 123456);
    // The file ends with the 145-byte APRS record and the 106-byte start channels record, so this
    // is byte 44 of the APRS record.
    EXPECT_EQ(b[b.size() - 106 - 145 + 44], 17);   // the APRS record's fixed slot
    EXPECT_EQ(f->OptionalEx.LastHeardChanSet, 2);
    EXPECT_EQ(f->ToneTip.E[4].Freq, 1500);
    const BandLimits& bands = CurrentBand();
    // The ranges come from the current band's limits, band 1 first and then band 0.
    EXPECT_EQ(f->RepeaterRanges,
              (std::array<double, 4>{bands.BandRxMin[1], bands.BandRxMax[1], bands.BandRxMin[0], bands.BandRxMax[0]}));
    // The message text stands at offset 50 of its record.
    const int at = b.indexOf("Hello");
    ASSERT_GT(at, 0);
    // The word 50 bytes before the text is the record's first field, the ID 3 set above.
    EXPECT_EQ(Word(b, at - 50), 3);
}

TEST_F(OlderSiblingExportTest, ExportLeavesTheTablesAndTheFileImageAlone) {
    Cur().ChannelDadas[0].Name = "Edited";
    // Making the scratch set equal to the tables shows the export leaves both as they were and
    // clears no change flag.
    CopySet(Snapshot(), Cur());
    ASSERT_TRUE(IsDataChanged());
    Export();
    EXPECT_EQ(messages_.texts().last(), "Export File OK");
    EXPECT_TRUE(IsDataChanged());
    EXPECT_FALSE(CodeplugsDiffer(Cur(), Snapshot()));
    // The database is still at its full 500000 entries after the export.
    EXPECT_EQ(Cur().RX_Contacts.size(), 500000);   // the lent database came back
}

TEST_F(OlderSiblingExportTest, FailedExportWritesNothingAndSaysSo) {
    // A folder that does not exist.
    path_ = folder_.file("missing/export.dcf");
    Export();
    EXPECT_FALSE(QFile::exists(path_));
    ASSERT_EQ(messages_.texts().size(), 2);
    // The first message comes before the failure; the second starts with the failure text and
    // shows an exclamation icon.
    EXPECT_TRUE(messages_.texts()[1].startsWith(GetLangText(99172)));
    EXPECT_EQ(messages_.shown()[1].icon, MsgIcon::Exclamation);

    // A contact that the compressed form cannot hold: an existing file stays as it was.
    Program().Edition = "Soft_English";
    // 0x1000000 is one more than the largest 24-bit value, which the plain edge contacts use
    // without error.
    Cur().Contacts[0] = Used(1, 0x1000000);
    path_ = folder_.file("other.dcf");
    WriteFile(path_, "keep");
    Export();
    // The old contents show that a failed export does not leave a partly written file in place.
    EXPECT_EQ(ReadFile(path_), "keep");
    ASSERT_EQ(messages_.texts().size(), 2);
    EXPECT_TRUE(messages_.texts()[1].startsWith(GetLangText(99172)));
    EXPECT_TRUE(messages_.texts()[1].contains("Code"));
}

// The plain contact lists are the record walker's forms of the records in use, whatever the texts
// and the code page: in the database only its first 200000 entries count.
TEST_F(OlderSiblingExportTest, PlainContactListsAreTheRecordFormsOfTheRecordsInUse) {
    using Io = Tz5130Io<WholeRecordWriter>;
    Codeplug& cp = Cur();
    for (ContactRecord& c : cp.Contacts) c.Valid = 0;
    // Sixteen entries ending at index 9979; every other contact in the table has been freed just
    // before.
    FillEdgeContacts(cp.Contacts, 9980 - 2 * std::size(EdgeContacts));
    FillEdgeContacts(std::span<ContactRecord>(cp.RX_Contacts.begin(), cp.RX_Contacts.end()), 3);
    // Spans indexes 199990 to 200005: five edge contacts land below 200000 and are stored, three
    // land above and are dropped.
    FillEdgeContacts(std::span<ContactRecord>(cp.RX_Contacts.begin(), cp.RX_Contacts.end()), 199990);
    const std::span<const ContactRecord> stored(cp.RX_Contacts.begin(), 200000);

    // Each language setting changes the system code page used for texts, so the comparison is made
    // in three encodings.
    for (const char* lcid : {"409", "419", "804"}) {
        Program().SysLcidText = QString::fromLatin1(lcid);
        const QByteArray b = Export();
        ASSERT_EQ(messages_.texts().last(), "Export File OK") << lcid;
        int64_t at = CountsAt + 400;
        const int64_t sizes[] = {Io::SizeOf<ChannelData>(), Io::SizeOf<Person>(), Io::SizeOf<Zone>(),
                                 Io::SizeOf<ScanList>(), Io::SizeOf<CB>()};
        // Skips the channel, radio ID, zone, scan list and call book lists, each count times its
        // record size, to reach the contacts.
        for (int k = 0; k < 5; ++k) at += Long(b, CountsAt + 4 * k) * sizes[k];
        // The expected bytes skip freed entries, so both counts and contents show that Valid 0 and
        // -1 entries are not written.
        const QByteArray contacts = WalkerForms(cp.Contacts), database = WalkerForms(stored);
        EXPECT_EQ(Long(b, CountsAt + 4 * 5) * Io::SizeOf<ContactRecord>(), contacts.size()) << lcid;
        EXPECT_EQ(Long(b, CountsAt + 4 * 6) * Io::SizeOf<ContactRecord>(), database.size()) << lcid;
        EXPECT_TRUE(b.mid(at, contacts.size()) == contacts) << lcid;
        EXPECT_TRUE(b.mid(at + contacts.size(), database.size()) == database) << lcid;
    }
}
