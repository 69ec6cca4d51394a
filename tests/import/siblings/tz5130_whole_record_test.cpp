// Opening whole-record files of the older sibling model: both heads, both layouts, the re-placement
// of the count layout's records, compressed blocks, and the round trip of our own export.
#include "import/siblings/tz5130/tz5130_whole_record.h"

#include "app/lang_text.h"
#include "app/program_state.h"
#include "app/progress.h"
#include "app/text_helpers.h"
#include "files/change_detection.h"
#include "files/compressed_contacts.h"
#include "files/data_file_io.h"
#include "files/files_hooks.h"
#include "files/scratch_set.h"
#include "import/siblings/sibling_engine.h"
#include "import/siblings/tz5130/older_sibling_export.h"
#include "import/siblings/tz5130/tz5130_import.h"
#include "model/codeplug.h"
#include "model/list_checks.h"
#include "model/table_sets.h"
#include "session/document.h"
#include "support/model/record_filler.h"
#include "siblings_env.h"
#include "support/fake_messages.h"
#include "support/file_helpers.h"
#include "support/mutations.h"
#include "support/temp_app_folder.h"
#include "support/tz5130_whole_record_builder.h"

#include <QtEndian>
#include <gtest/gtest.h>

#include <memory>
#include <type_traits>

namespace {

using B = Tz5130WholeRecordBuilder;

// The compressed image of contacts numbered first .. first + n - 1 (Code = ID), without the end byte.
QByteArray Compressed(int32_t first, int32_t n) {
    int32_t p = 0;
    for (int32_t i = 0; i < n; ++i) {
        ContactRecord r;
        r.ID = first + i;
        r.Valid = 1;
        r.Code = first + i;
        SetContacts_Compression(p, r);
    }
    const std::vector<uint8_t>& bytes = CompressionBuffer().Bytes;
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), p);
}

class Tz5130WholeRecordTest : public ::testing::Test {
protected:
    void SetUp() override {
        UseTableSets();
        Program().Edition.clear();
        OpenDocument().New(messages_);
        RegisterOnly(GetFilesHooks(), {"TZ5130"});
        messages_.clear();
    }
    void TearDown() override {
        GetFilesHooks().siblings.clear();
        GetFilesHooks().legacySibling = {};
        Program().Edition.clear();
        SetBandCode(0);
    }

    // The family's records as the import reads the file (they live only for one import).
    const Sibling::Records& ReadRecords(const QByteArray& bytes) {
        Sibling::Records& records = TestRecords(Tz5130::Tables());
        // Only its contact database is written: one set serves every read.
        static const std::unique_ptr<Codeplug> set = Codeplug::Create();
        FakeMessages quiet;
        Tz5130::ReadTz5130WholeRecordFile(bytes, records, *set, quiet);
        return records;
    }

    bool Open(const QByteArray& bytes) {
        const QString path = folder_.file("old.dat");
        WriteFile(path, bytes);
        messages_.clear();
        Progress progress;
        return OpenDocument().Open(path, true, FilesScratchSet(), progress, messages_);
    }
    // A damaged file: text 99113, and the working codeplug as it was.
    void ExpectRefused(const QByteArray& bytes, const std::string& why) {
        Cur().ChannelDadas[0].Name = "Before";
        CopySet(Snapshot(), Cur());
        EXPECT_FALSE(Open(bytes)) << why;
        ASSERT_EQ(messages_.texts().size(), 1) << why;
        EXPECT_TRUE(messages_.texts()[0].startsWith(GetLangText(99113))) << why;
        EXPECT_FALSE(CodeplugsDiffer(Cur(), Snapshot())) << why;
    }

    TempAppFolder folder_;
    FakeMessages messages_;
};

TEST_F(Tz5130WholeRecordTest, FileSizeChoosesTheHeadForm) {
    EXPECT_EQ(B{}.OptionByte(235), 9933);
    B oldest;
    oldest.oldestHead = true;
    EXPECT_EQ(oldest.OptionByte(235), 10333);
    B f;
    f.oldestHead = true;
    f.band = 5;
    f.counts[0] = 1;
    f.Set("channels", B::Channel(1, 1, "Oldest"));
    QByteArray bytes = f.File();
    bytes.append(QByteArray(33032348 - bytes.size(), '\0'));
    ASSERT_TRUE(Open(bytes)) << messages_.texts().join('|').toStdString();
    EXPECT_EQ(Cur().ChannelDadas[0].Name.Text(), "Oldest");
    EXPECT_EQ(Cur().SettingsData.Band, 5);
    EXPECT_EQ(Cur().SettingsData.Model.Text(), "TZ6240II");
    // One byte more or less: the head record, whose flags there are zero (full layout, far too short).
    ExpectRefused(bytes.left(bytes.size() - 1), "one byte less");
    ExpectRefused(bytes + QByteArray(1, '\0'), "one byte more");
}

TEST_F(Tz5130WholeRecordTest, StoredRecordsGoBackToTheSlotsTheirNumbersName) {
    B f;
    f.counts[0] = 2;
    f.Set("channels", B::Channel(7, 1, "Seven", 438.5) + B::Channel(9, 1, "Nine"));
    f.counts[2] = 0;
    ASSERT_TRUE(Open(f.File()));
    const auto& ch = Cur().ChannelDadas;
    EXPECT_EQ(ch[6].Name.Text(), "Seven");
    EXPECT_EQ(ch[6].RX_Fre, 438.5);
    EXPECT_EQ(ch[8].Name.Text(), "Nine");
    for (int i : {0, 1, 7, 9, 4001}) EXPECT_EQ(ch[i].Valid, 0) << i;
    for (int i : {0, 6, 4001}) EXPECT_EQ(ch[i].ID, i + 1) << i;
}

TEST_F(Tz5130WholeRecordTest, CompressedBlocksAndTheirShortfall) {
    struct Case {
        const char* what;
        int32_t stored, counted;
        bool database;
        int messages;
    } cases[] = {
        {"contacts exactly", 3, 3, false, 0},
        {"contacts one short", 2, 3, false, 1},
        {"database exactly", 3, 3, true, 0},
        {"database one short", 2, 3, true, 1},
    };
    for (const Case& c : cases) {
        B f;
        f.flags.contactsCompressed = c.database ? 0 : 1;
        f.flags.databaseCompressed = c.database ? 1 : 0;
        f.counts[c.database ? 6 : 5] = c.counted;
        f.Set(c.database ? "database" : "contacts", B::Block(Compressed(1, c.stored)));
        ASSERT_TRUE(Open(f.File())) << c.what;
        EXPECT_EQ(messages_.texts().count("Open file RX_Contact Error!"), c.messages) << c.what;
        const ContactRecord& second = c.database ? Cur().RX_Contacts[1] : Cur().Contacts[1];
        EXPECT_EQ(second.Valid, 1) << c.what;
        EXPECT_EQ(second.Code, 2) << c.what;
        EXPECT_EQ((c.database ? Cur().RX_Contacts[2] : Cur().Contacts[2]).Valid, c.messages ? 0 : 1) << c.what;
    }
}

TEST_F(Tz5130WholeRecordTest, DatabaseKeepsItsFirst200000Records) {
    for (const bool compressed : {true, false}) {
        B f;
        f.flags.databaseCompressed = compressed ? 1 : 0;
        f.counts[6] = 200001;
        if (compressed) {
            f.Set("database", B::Block(Compressed(1, 200001)));
        } else {
            QByteArray plain;
            plain.reserve(200001 * 172);
            for (int32_t i = 0; i < 200001; ++i) plain += B::Contact(i + 1, 1, i + 1);
            f.Set("database", plain);
        }
        f.counts[13] = 1;
        QByteArray preset(306, '\0');
        qToLittleEndian<int16_t>(1, preset.data());
        qToLittleEndian<int16_t>(1, preset.data() + 2);
        preset.replace(50, 5, "After");
        f.Set("preset", preset);
        ASSERT_TRUE(Open(f.File())) << compressed;
        EXPECT_TRUE(messages_.texts().isEmpty()) << messages_.texts().join('|').toStdString();
        EXPECT_EQ(Cur().RX_Contacts[199999].Code, 200000);
        EXPECT_EQ(Cur().RX_Contacts[199999].Valid, 1);
        EXPECT_EQ(Cur().RX_Contacts[200000].Valid, 0);
        EXPECT_EQ(Cur().PreSMSs[0].Context.Text(), "After");   // the sections after stay in place
    }
}

TEST_F(Tz5130WholeRecordTest, FriendMarkFollowsItsRecord) {
    B f;
    f.counts[6] = 2;
    f.Set("database", B::Contact(5, 1, 500) + B::Contact(9, 1, 900));
    f.Set("friends", B::Friends({1}));
    ASSERT_TRUE(Open(f.File()));
    EXPECT_EQ(Cur().RX_Contacts[8].Code, 900);
    EXPECT_EQ(Cur().RX_Contacts[8].MyFriend, 1);
    EXPECT_EQ(Cur().RX_Contacts[4].MyFriend, 0);
    EXPECT_EQ(Cur().RX_Contacts[1].Valid, 0);
}

// Old-form group lists (a count-layout file without the group-list flag) hold 14 members: the
// family's record takes the first `count` and -1 from there on; the codeplug gets the members.
TEST_F(Tz5130WholeRecordTest, OldGroupListsAreConverted) {
    struct Case {
        int16_t count;
        bool opens;
    } cases[] = {{0, true}, {3, true}, {14, true}, {15, false}};
    for (const Case& c : cases) {
        B f;
        f.flags.groupList = 0;
        f.counts[16] = 1;
        f.Set("groups", B::OldGroup(1, 1, "Team", c.count, {11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24}));
        if (!c.opens) {
            ExpectRefused(f.File(), std::to_string(c.count) + " members");
            continue;
        }
        ASSERT_TRUE(Open(f.File())) << c.count;
        const Sibling::Table& family = ReadRecords(f.File())["GCall"];
        const int members = family.Field("ContactID");
        EXPECT_EQ(family.At(0, family.Field("G_Count")).I, c.count);
        for (int k = 0; k < 64; ++k)
            EXPECT_EQ(family.At(0, members, k).I, k < c.count ? 11 + k : -1) << c.count << " at " << k;
        const GCall& g = Cur().GCall_List[0];
        EXPECT_EQ(g.G_Name.Text(), "Team") << c.count;
        EXPECT_EQ(g.G_Count, c.count);
        for (int k = 0; k < c.count; ++k) EXPECT_EQ(g.G_Call[k], 11 + k) << c.count << " at " << k;
    }
}

// A count-layout file of before UncodeTones2 keeps the decode tones in the older 6-character text,
// which stands in only when UncodeTones2 is empty; the full layout has no such files (its case is
// in FullLayoutFileOpens, which reads such a file anyway). The family's record takes the text; the
// Standard import gives UncodeTones2 no effect, so the codeplug keeps its.
TEST_F(Tz5130WholeRecordTest, OlderDecodeTonesStandInForAnEmptyUncodeTones2) {
    struct Case {
        const char* older;
        const char* current;
        const char* expected;
    } cases[] = {
        {"123456", "", "123456"}, {"123456", "7890", "7890"}, {"123456", "       ", "123456"},
        {"123456", "   ", "   "}, {"12 4", "", "12 4"},
    };
    for (const Case& c : cases) {
        B f;
        f.flags.countLayout = 1;
        f.headBytes = {{f.Tone5Byte(5), c.older}, {f.Tone5Byte(29), c.current}};
        Cur().SettingsData.Tone5Data.UncodeTones2 = QStringLiteral("Ours");
        const QByteArray file = f.File();
        ASSERT_TRUE(Open(file)) << c.older << "/" << c.current;
        const Sibling::Table& tone5 = ReadRecords(file)["Tone5"];
        EXPECT_EQ(RTrimAtNul(tone5.At(0, tone5.Field("UncodeTones2")).T), c.expected) << c.older << "/" << c.current;
        EXPECT_EQ(Cur().SettingsData.Tone5Data.UncodeTones2.Text(), "Ours");
    }
}

// Records our tables cannot hold stop the import (nothing changes): member counts past their lists.
TEST_F(Tz5130WholeRecordTest, MemberCountsPastTheirListsAreRefused) {
    const auto record = [](int bytes, int countAt, int16_t count) {
        QByteArray r(bytes, '\0');
        qToLittleEndian<int16_t>(1, r.data());
        qToLittleEndian<int16_t>(1, r.data() + 2);
        qToLittleEndian<int16_t>(count, r.data() + countAt);
        return r;
    };
    struct Case {
        const char* section;
        int slot, bytes, countAt;
        int16_t fits;
    } cases[] = {{"zones", 2, 611, 4, 250}, {"scans", 3, 298, 32, 50}, {"groups", 16, 297, 39, 64}};
    for (const Case& c : cases) {
        B f;
        f.counts[static_cast<size_t>(c.slot)] = 1;
        f.Set(c.section, record(c.bytes, c.countAt, c.fits));
        EXPECT_TRUE(Open(f.File())) << c.section << messages_.texts().join('|').toStdString();
        f.Set(c.section, record(c.bytes, c.countAt, static_cast<int16_t>(c.fits + 1)));
        ExpectRefused(f.File(), c.section);
    }
}

TEST_F(Tz5130WholeRecordTest, PriorityFlagSaysWhetherPriorityChannelsAreRaised) {
    for (const uint8_t flag : {uint8_t{0}, uint8_t{1}}) {
        B f;
        f.flags.priority = flag;
        f.counts[3] = 1;
        f.Set("scans", B::Scan(1, 1, 0, 5));
        ASSERT_TRUE(Open(f.File()));
        EXPECT_EQ(Cur().Scans[0].ScanSetting.Scn_PriorityCH1, 0) << int(flag);
        EXPECT_EQ(Cur().Scans[0].ScanSetting.Scn_PriorityCH2, flag ? 5 : 6) << int(flag);
    }
}

TEST_F(Tz5130WholeRecordTest, BandIsTakenOnlyWhenKnownAndTheLoadSucceeds) {
    SetBandCode(2);
    B f;
    f.band = 40;
    ASSERT_TRUE(Open(f.File()));
    EXPECT_EQ(Cur().SettingsData.Band, 2);
    f.band = 7;
    f.counts[0] = 4003;
    ExpectRefused(f.File(), "count above its table");
    EXPECT_EQ(Cur().SettingsData.Band, 2);
    f.counts[0] = 0;
    ASSERT_TRUE(Open(f.File()));
    EXPECT_EQ(Cur().SettingsData.Band, 7);
}

TEST_F(Tz5130WholeRecordTest, DamagedFilesChangeNothing) {
    B f;
    f.counts[0] = 1;
    f.Set("channels", B::Channel(3, 1, "Three"));
    const QByteArray good = f.File();
    ExpectRefused(good.left(good.size() - 1), "one byte short");
    ExpectRefused(good.left(12642 + 200), "inside the counts");
    B wrong = f;
    wrong.model = "ZF-LN4  ";
    ExpectRefused(wrong.File(), "another model");
    B block;
    block.flags.contactsCompressed = 1;
    block.counts[5] = 1;
    QByteArray longBlock(4, '\0');
    qToLittleEndian<int32_t>(1 << 30, longBlock.data());
    block.Set("contacts", longBlock);
    ExpectRefused(block.File(), "block beyond the file");
    B friends;
    friends.Set("friends", B::Friends({500000}));
    ExpectRefused(friends.File(), "friend outside the database");
    B number;
    number.counts[1] = 1;
    QByteArray person(37, '\0');
    qToLittleEndian<int16_t>(251, person.data());
    number.Set("persons", person);
    ExpectRefused(number.File(), "record number outside its table");

    // Every damage the harness makes: an open that fails has changed nothing.
    CopySet(Snapshot(), Cur());
    for (const Mutant& m : Mutants(good, 12642, 60, 60)) {
        if (!Open(m.bytes)) {
            EXPECT_FALSE(CodeplugsDiffer(Cur(), Snapshot())) << m.what.toStdString();
        }
        CopySet(Snapshot(), Cur());
    }
}

// What the way through the family's records and the Standard tree leaves to the codeplug a file
// opens into, set here as a new codeplug has it.
void AsTheRouteLeavesIt(Codeplug& cp, const Codeplug& fresh) {
    // Places the sibling's record images reserve: the 5-Tone record's first byte, the alarm
    // contact but for its call type and ID, the alarm texts, the one-key and channel index fields,
    // the channel's word before EMG_Kind and the reserved bytes of the records that have them.
    Tone5Data& t = cp.SettingsData.Tone5Data;
    const Tone5Data& t0 = fresh.SettingsData.Tone5Data;
    t.Ptt_ID = t0.Ptt_ID;
    Alert& a = cp.SettingsData.Alert;
    const Alert& a0 = fresh.SettingsData.Alert;
    const ContactRecord alarm = a.AlarmContact;
    a.AlarmContact = a0.AlarmContact;
    a.AlarmContact.Call_Type = alarm.Call_Type;
    a.AlarmContact.Code = alarm.Code;
    a.SMS_Str = a0.SMS_Str;
    a.D_Stun_Str = a0.D_Stun_Str;
    a.D_Kill_Str = a0.D_Kill_Str;
    a.D_Awake_Str = a0.D_Awake_Str;
    for (size_t k = 0; k < cp.SettingsData.OneKey.OneKeys.size(); ++k) {
        OneKeys& o = cp.SettingsData.OneKey.OneKeys[k];
        o.Call_ID_Index = fresh.SettingsData.OneKey.OneKeys[k].Call_ID_Index;
        o.Content_Index = fresh.SettingsData.OneKey.OneKeys[k].Content_Index;
    }
    for (size_t i = 0; i < cp.ChannelDadas.size(); ++i) {
        ChannelData& c = cp.ChannelDadas[i];
        const ChannelData& c0 = fresh.ChannelDadas[i];
        c.Reserved_EMG_Code = c0.Reserved_EMG_Code;
        c.Call_ID_Index = c0.Call_ID_Index;
        c.GroupID_Index = c0.GroupID_Index;
        // Read without effect by the Standard import, as the digital APRS settings below.
        c.DigiAprsUpDate = c0.DigiAprsUpDate;
        c.DigiAprsUpNum = c0.DigiAprsUpNum;
    }
    for (size_t i = 0; i < cp.Persons.size(); ++i) cp.Persons[i].Reserved_Name = fresh.Persons[i].Reserved_Name;
    for (size_t i = 0; i < cp.Scans.size(); ++i) {
        cp.Scans[i].Reserved_Name = fresh.Scans[i].Reserved_Name;
        cp.Scans[i].Reserved_Scan = fresh.Scans[i].Reserved_Scan;
    }
    for (size_t i = 0; i < cp.CBs.size(); ++i) {
        cp.CBs[i].Reserved_Name = fresh.CBs[i].Reserved_Name;
        cp.CBs[i].Reserved_CB = fresh.CBs[i].Reserved_CB;
    }
    for (size_t i = 0; i < cp.FMDadas.size(); ++i) cp.FMDadas[i].Reserved_Fm = fresh.FMDadas[i].Reserved_Fm;
    for (size_t i = 0; i < cp.Tone2_Decodes.size(); ++i)
        cp.Tone2_Decodes[i].Reserved_Decode = fresh.Tone2_Decodes[i].Reserved_Decode;
    // Names the Standard import reads without effect.
    t.UncodeToneLong = t0.UncodeToneLong;
    t.UncodeTones_Reserved = t0.UncodeTones_Reserved;   // stands in for UncodeTones2
    t.UncodeTones2 = t0.UncodeTones2;
    APRS_Information& p = cp.APRS_Information;
    p.DigiUpChan = fresh.APRS_Information.DigiUpChan;
    p.DigiUpId = fresh.APRS_Information.DigiUpId;
    p.DigiUpAttr = fresh.APRS_Information.DigiUpAttr;
    Optional_Ex& x = cp.Optional_Ex;
    const Optional_Ex& x0 = fresh.Optional_Ex;
    x.StartChUse = x0.StartChUse;
    x.StartZone1 = x0.StartZone1;
    x.StartZone2 = x0.StartZone2;
    x.StartCurChan1 = x0.StartCurChan1;
    x.StartCurChan2 = x0.StartCurChan2;
    x.LastHeardChanSet = x0.LastHeardChanSet;
    // Member slots past a list's count, which the Standard import leaves as they were.
    for (size_t i = 0; i < cp.Zones.size(); ++i)
        for (size_t k = static_cast<size_t>(std::max<int16_t>(cp.Zones[i].CH_Count, 0));
             k < cp.Zones[i].CH_Index.size(); ++k)
            cp.Zones[i].CH_Index[k] = fresh.Zones[i].CH_Index[k];
    for (size_t i = 0; i < cp.GCall_List.size(); ++i)
        for (size_t k = static_cast<size_t>(std::max<int16_t>(cp.GCall_List[i].G_Count, 0));
             k < cp.GCall_List[i].G_Call.size(); ++k)
            cp.GCall_List[i].G_Call[k] = fresh.GCall_List[i].G_Call[k];
    // The repeater offsets, which the Standard import passes over.
    cp.AutoRepFreqs = fresh.AutoRepFreqs;
}

// Our export in the sibling's format opens again with every field it carries but those the way
// through the Standard tree leaves to the codeplug it opens into (AsTheRouteLeavesIt): exported
// once more, it gives the same bytes.
TEST_F(Tz5130WholeRecordTest, OwnExportRoundTrips) {
    for (const char* edition : {"", "Soft_English"}) {
        OpenDocument().New(messages_);
        Program().Edition = edition;
        std::unique_ptr<Codeplug> fresh = Codeplug::Create();
        fresh->AssignExceptContactDatabase(Cur());
        Codeplug& cp = Cur();
        RecordFiller fill;
        fill(cp.SettingsData);
        // The open command keeps only the low bit of these two, whatever the file.
        cp.SettingsData.Option.MsgRing = 1;
        cp.SettingsData.Option.CallRing = 1;
        fill.First(cp.ChannelDadas, 3, true);
        fill.First(cp.Persons, 2, true);
        fill.First(cp.Zones, 2, true);
        fill.First(cp.Scans, 2, true);
        fill.First(cp.CBs, 2, true);
        fill.First(cp.PreSMSs, 2, true);
        fill.First(cp.FMDadas, 2, true);
        fill.First(cp.GCall_List, 2, true);
        for (int i = 0; i < 3; ++i) {
            for (ContactRecord* c : {&cp.Contacts[i], &cp.RX_Contacts[i]}) {
                fill(*c);
                c->ID = i + 1;
                c->Valid = 1;
                c->Call_Type = static_cast<int16_t>(i);
                c->Ring = static_cast<int16_t>(3 - i);
                c->Code = 1000 + i;
                c->MyFriend = 0;
            }
        }
        cp.RX_Contacts[0].Call_Type = 0;
        cp.RX_Contacts[0].MyFriend = 1;
        fill.SmallTables(cp);
        SetBandCode(3);
        Check_List_Member(cp);
        AsTheRouteLeavesIt(cp, *fresh);

        const QString path = folder_.file("export.dat");
        ExportOldModelFile(path, Snapshot(), messages_);
        ASSERT_EQ(messages_.texts().last(), "Export File OK") << edition;
        const QByteArray first = ReadFile(path);

        OpenDocument().New(messages_);
        ASSERT_TRUE(Open(first)) << edition << messages_.texts().join('|').toStdString();
        EXPECT_EQ(Cur().RX_Contacts[0].MyFriend, 1) << edition;
        messages_.clear();
        ExportOldModelFile(path, Snapshot(), messages_);
        const QByteArray second = ReadFile(path);
        ASSERT_EQ(second.size(), first.size()) << edition;
        for (qsizetype i = 0; i < first.size(); ++i)
            if (first[i] != second[i]) {
                ADD_FAILURE() << edition << ": byte " << i << " differs";
                break;
            }
    }
}

// The full layout: every table whole. It carries no tone tips, GPS text or APRS settings, which keep
// the open codeplug's; the ContactOutSetEn = 1 it sets in the family's options is a setting the
// Standard import leaves as the codeplug has it. Its older decode-tone text never stands in for an
// empty UncodeTones2.
TEST_F(Tz5130WholeRecordTest, FullLayoutFileOpens) {
    B f;
    f.flags = {0, 0, 0, 0, 0};
    f.headBytes = {{f.Tone5Byte(5), "123456"}, {f.Tone5Byte(29), ""}};
    const QByteArray bytes = f.FullFile({{{"channels", 2}, B::Channel(3, 1, "Full", 145.5)},
                                         {{"database", 499999}, B::Contact(500000, 1, 4242, "Last")},
                                         {{"groups", 1}, B::OldGroup(2, 1, "Pair", 2, {1, 2})}});
    Codeplug& cp = Cur();
    cp.GpsExampleText = QStringLiteral("Kept");
    cp.Opt_ToneTip.S[0].Freq = 1234;
    cp.APRS_Information.AprsTxSpace = 77;
    cp.SettingsData.Option.ContactOutSetEn = 0;
    cp.SettingsData.Tone5Data.UncodeTones2 = QStringLiteral("Ours");
    ASSERT_TRUE(Open(bytes)) << messages_.texts().join('|').toStdString();
    EXPECT_EQ(Cur().ChannelDadas[2].Name.Text(), "Full");
    EXPECT_EQ(Cur().ChannelDadas[2].RX_Fre, 145.5);
    EXPECT_EQ(Cur().RX_Contacts[499999].Code, 4242);
    EXPECT_EQ(Cur().GCall_List[1].G_Count, 2);
    EXPECT_EQ(Cur().GCall_List[1].G_Call[1], 2);
    const Sibling::Records& family = ReadRecords(bytes);
    EXPECT_EQ(family["GCall"].At(1, family["GCall"].Field("ContactID"), 2).I, -1);
    EXPECT_EQ(family["Option"].At(0, family["Option"].Field("ContactOutSetEn")).I, 1);
    EXPECT_EQ(Cur().SettingsData.Option.ContactOutSetEn, 0);
    EXPECT_EQ(RTrimAtNul(family["Tone5"].At(0, family["Tone5"].Field("UncodeTones2")).T), "");
    EXPECT_EQ(Cur().SettingsData.Tone5Data.UncodeTones2.Text(), "Ours");
    EXPECT_EQ(Cur().GpsExampleText.Text(), "Kept");
    EXPECT_EQ(Cur().Opt_ToneTip.S[0].Freq, 1234);
    EXPECT_EQ(Cur().APRS_Information.AprsTxSpace, 77);
    ExpectRefused(bytes.left(bytes.size() - 1), "full layout one byte short");
}

}   // namespace
