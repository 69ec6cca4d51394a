// Sections 10 to 36 of the payload at the current version: round trips of filled tables, the byte
// forms the format fixes, the packing of the counted lists, the width errors of the writer and
// damaged input.
#include "section_sets.h"

#include "app/bands.h"
#include "files/compressed_contacts.h"
#include "files/payload_first_sections.h"
#include "files/section_counts.h"
#include "model/friends.h"
#include "model/record_fields.h"
#include "model/table_sets.h"
#include "app/lang_text.h"
#include "files/payload_frame.h"
#include "support/fake_messages.h"
#include "support/temp_app_folder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

namespace {

using Bytes = std::vector<uint8_t>;

// Fixture for every test in this file. SetUp runs before each test body, so every test starts from
// freshly set model constants and freshly allocated program table sets.
class PayloadSections : public ::testing::Test {
protected:
    void SetUp() override {
        // The constants are put in place before the table sets are allocated on the next line.
        InitModelConstants();
        AllocateTableSets();   // parts of the walk read the program's own table sets
    }
};

// The bytes from the first occurrence of a pattern on, for looking at one record of a section.
bool Contains(const Bytes& bytes, const Bytes& pattern) {
    // std::search looks for the pattern as one contiguous run anywhere in the bytes. The result
    // only says whether it occurs, so tests use it where the record's position inside the section
    // is not pinned down.
    return std::search(bytes.begin(), bytes.end(), pattern.begin(), pattern.end()) != bytes.end();
}

// One stored field of a record layout, in file order: a field stored in `bytes` bytes.
//   1  a byte field (an array of them: one byte per entry), given the next number k
//   2  a 2-byte number (W, L 2 or S), given k * 257 so that both its bytes read k
//   0  a text left empty: its field is one 0x00
//   4  a frequency left at 0: four 0x00
struct Slot {
    // Compared with strcmp against the names the record's Fields visitor reports, so it must match
    // the field's name exactly.
    const char* name;
    // Only integral fields use the width to set their value and the number of expected bytes.
    // Texts, floats and integer arrays are handled by their type, whatever width the slot gives.
    int bytes;
};

// Gives the record's fields the values above, by name, and returns the bytes the layout stores.
template <class R>
Bytes Numbered(R& record, std::initializer_list<Slot> layout) {
    // Built in slot order, so comparing it with the section's output checks the order of the
    // fields as well as their values.
    Bytes expected;
    // One running number shared by all slots. Each integral field or array entry takes the next
    // one, so neighbouring fields never hold the same value and a swap changes the bytes.
    int k = 0;
    for (const Slot& slot : layout) {
        bool found = false;
        // Fields visits every field of the record with its name, and the lambda acts only on the
        // one matching this slot. Each slot therefore costs a full visit, and a name that matches
        // nothing leaves found false.
        R::Fields(record, [&](const char* name, auto& field) {
            using V = std::remove_cvref_t<decltype(field)>;
            if (std::strcmp(name, slot.name) != 0) return;
            found = true;
            // For an array of integers, each entry gets its own number and one expected byte. For
            // example, a three-entry array reached at k = 4 holds 5, 6, 7 and adds bytes 5, 6, 7.
            // Arrays of any other element type add nothing here.
            if constexpr (IsStdArray<V>::value) {
                if constexpr (std::is_integral_v<typename V::value_type>)
                    for (auto& entry : field) {
                        entry = static_cast<typename V::value_type>(++k);
                        expected.push_back(static_cast<uint8_t>(k));
                    }
            } else if constexpr (IsFixedText<V>::value) {
                // Texts are emptied, not numbered, so the stored form is only the terminating 0x00
                // and no code page takes part.
                field = QString();
                expected.push_back(0);
            } else if constexpr (std::is_floating_point_v<V>) {
                // Frequencies stay at 0 so their scaling to integers plays no part; four 0x00 are
                // expected whatever the slot says.
                field = 0;
                expected.insert(expected.end(), 4, 0);
            } else if constexpr (std::is_integral_v<V>) {
                ++k;
                // For a 2-byte slot, k * 257 puts k into both bytes: k = 3 gives 771 = 0x0303. The
                // expected bytes are then the same in either byte order. A 1-byte slot takes k
                // itself.
                field = static_cast<V>(slot.bytes == 2 ? k * 257 : k);
                expected.insert(expected.end(), static_cast<size_t>(slot.bytes), static_cast<uint8_t>(k));
            }
        });
        // A misspelt or renamed slot fails here instead of silently dropping its bytes from the
        // expected layout.
        EXPECT_TRUE(found) << slot.name;
    }
    // The record now holds the numbered values; the caller writes it and compares the output with
    // these bytes.
    return expected;
}

}   // namespace

// The whole round trip runs once with FileEditionFlag 1 and once with 0, because the contact list
// is written in a different form for each. The empty-table test below shows the two forms side by
// side.
TEST_F(PayloadSections, FilledSetsRoundTripInBothContactListForms) {
    for (int16_t flag : {int16_t{1}, int16_t{0}}) {
        SCOPED_TRACE(flag);
        PayloadWalkContext walk;
        walk.FileEditionFlag = flag;
        auto write = [&](Codeplug& cp) {
            // Each write works on a fresh copy of walk. Counts that a write changes in its context
            // therefore do not carry into the next write, and every write in a pass starts alike.
            PayloadWalkContext w = walk;
            return WriteSections(cp, 1304, &w);
        };
        auto a0 = SmallSet();
        FillSections(*a0);
        // The reference bytes; every later write in this pass is compared with them.
        const Bytes bytes0 = write(*a0);

        // What a load makes of the file: the set it starts from keeps what the file does not hold.
        auto a1 = SmallSet();
        *a1 = *a0;
        // Reads into a copy of the source set, so fields the file does not hold keep the source's
        // values and the rewrite must reproduce bytes0.
        ReadSections(bytes0, 1304, *a1, walk);
        EXPECT_EQ(write(*a1), bytes0);
        // Loading what was saved changes nothing more.
        auto a2 = SmallSet();
        *a2 = *a1;
        // Writes a2 and reads that output straight back into a2. The set must come out equal to
        // a1, so a second load changes nothing.
        ReadSections(write(*a2), 1304, *a2, walk);
        EXPECT_TRUE(*a2 == *a1);
        // Every stored field travels: a set that held nothing before writes the same bytes.
        auto blank = SmallSet();
        // Reads into a set that held nothing. Equal bytes on the rewrite show that every stored
        // field is read back from the file, not merely kept from the target.
        ReadSections(bytes0, 1304, *blank, walk);
        EXPECT_EQ(write(*blank), bytes0);

        // Values at the edges of their fields arrive as they left.
        const Codeplug& b = *blank;
        // A non-ASCII character survives the code page in both directions.
        EXPECT_EQ(b.ChannelDadas[3].Name.Text(), QStringLiteral("Caf\u00e9 4"));
        // Index 4001 is still written and read; 4002 is refused in
        // DamagedSectionsFailWithoutReadingOutside.
        EXPECT_EQ(b.ChannelDadas[4001].Valid, 1);
        EXPECT_EQ(b.ChannelDadas[4001].Name, a0->ChannelDadas[4001].Name);
        EXPECT_DOUBLE_EQ(b.ChannelDadas[3].RX_Fre, a0->ChannelDadas[3].RX_Fre);
        // A negative value in a signed 2-byte field comes back with its sign.
        EXPECT_EQ(b.ChannelDadas[21].Offset_Fre_Ex, -22);
        // 16777215 = 2^24 - 1 is the largest value of a 3-byte field; 16777216 stops the write in
        // ValuesTheirFieldsCannotHoldStopTheWrite.
        EXPECT_EQ(b.Persons[0].Code, 16777215);
        // 250 members is the most a zone takes; 251 fails both when writing and when reading.
        EXPECT_EQ(b.Zones[0].CH_Count, 250);
        EXPECT_EQ(b.Zones[0].CH_Index, a0->Zones[0].CH_Index);
        EXPECT_EQ(b.Zones[249].hide, a0->Zones[249].hide);
        EXPECT_EQ(b.Scans[249].ChannelList2.CH_Index[0], a0->Scans[249].ChannelList2.CH_Index[0]);
        EXPECT_EQ(b.CBs[3].CallID, a0->CBs[3].CallID);
        EXPECT_EQ(b.Contacts[9999].Remarks, a0->Contacts[9999].Remarks);
        EXPECT_EQ(b.Contacts[9999].Code, a0->Contacts[9999].Code);
        EXPECT_EQ(b.RX_Contacts[63].Name, a0->RX_Contacts[63].Name);
        EXPECT_EQ(b.RX_Contacts[60].MyFriend, 1);
        EXPECT_EQ(b.PreSMSs[99].Context, a0->PreSMSs[99].Context);
        // 655.35 = 65535 / 100: FM frequencies are held in hundredths in two bytes, so 655.36
        // stops the write.
        EXPECT_DOUBLE_EQ(b.FMDadas[0].RxFre, 655.35);
        // 65535 is the top of a 2-byte member field.
        EXPECT_EQ(b.GCall_List[0].G_Call[0], 65535);
        EXPECT_EQ(b.EMG_Codes[2].Code_E, 0);
        // 167.77215 = 16777215 / 100000: a 3-byte field counted in units of 0.00001.
        EXPECT_DOUBLE_EQ(b.AutoRepFreqs[4], 167.77215);
        // 6553.5 = 65535 / 10: a 2-byte field counted in tenths.
        EXPECT_DOUBLE_EQ(b.Tone2_Decodes[0].FirstTone, 6553.5);
        EXPECT_EQ(b.Opt_ToneTip.B[4].Freq, 65535);
        EXPECT_EQ(b.GpsExampleText, a0->GpsExampleText);
        EXPECT_EQ(b.APRS_Information.DigiUpId, 16777215);
        EXPECT_EQ(b.APRS_Information.AprsRadioByte, a0->APRS_Information.AprsRadioByte);
        EXPECT_EQ(b.APRS_Information.LongtiKind_2, a0->APRS_Information.LongtiKind_2);
        EXPECT_EQ(b.Wander_CHs[249].WCName.Text(), a0->Wander_CHs[249].WCName.Text());
        EXPECT_EQ(b.RomaZones[63].RomaCH_Count, a0->RomaZones[63].RomaCH_Count);
        EXPECT_EQ(b.Optional_Ex.ExtPttLock, a0->Optional_Ex.ExtPttLock);
        EXPECT_DOUBLE_EQ(b.Optional_Ex.autoRepMaxFreqU2, a0->Optional_Ex.autoRepMaxFreqU2);
        EXPECT_EQ(b.Talk_Alias.ExTxTalkAliasName.Text(), a0->Talk_Alias.ExTxTalkAliasName.Text());
        EXPECT_EQ(b.AesKeys[254].EMG_Key.Text(), a0->AesKeys[254].EMG_Key.Text());
        // The largest 2-byte radius; 65536 stops the write.
        EXPECT_EQ(b.ZONE_BARS[31].Radius, 65535);
        EXPECT_EQ(b.Arc4Keys[254].emg_key.Text(), a0->Arc4Keys[254].emg_key.Text());
        // The 3-byte maximum again, in the master code section.
        EXPECT_EQ(b.MasterCodeData.Code, 16777215);
        EXPECT_EQ(b.MasterCodeData.Name.Text(), a0->MasterCodeData.Name.Text());
    }
}

TEST_F(PayloadSections, FullContactDatabaseRoundTrips) {
    // The shared full-size set is the one written; the database is read back into a copy whose
    // records were all changed first, so every record must come from the file.
    Codeplug& full = SharedFullSet();
    ContactDatabase& db = full.RX_Contacts;
    // The friend count checked at the end needs database indexes up to 498000, which the default
    // size provides.
    ASSERT_EQ(db.size(), ContactDatabase::DefaultSize);
    const char* names[] = {"Alpha", "Bravo Charlie", "D", "Echo Foxtrot Gol"};
    // Each record is filled from its index. The four names rotate, call signs go on odd indexes
    // and a country on every seventh. Every tenth record is unused, and friend marks go on
    // multiples of 1000.
    for (int32_t i = 0; i < db.size(); ++i) {
        ContactRecord& r = db[i];
        r = ContactRecord{};
        r.ID = i + 1;
        r.Name = names[i % 4];
        r.City = "";
        r.CallSign = i % 2 ? "DL1ABC" : "";
        r.Prov = "";
        r.Country = i % 7 ? "" : "Germany";
        r.Remarks = "";
        r.Valid = i % 10 == 9 ? 0 : 1;
        r.Code = 1000000 + i;
        r.Call_Type = static_cast<int16_t>(i % 3);
        r.MyFriend = i % 1000 == 0 ? 1 : 0;
        // What a reader leaves in a record not in use.
        if (r.Valid == 0) std::memset(static_cast<void*>(&r), 0, sizeof r);
    }
    PayloadWalkContext walk;
    // The count starts at 7. Every text here is plain ASCII, so no record has characters replaced
    // and the count must stay 7.
    walk.ReplacedContactRecords = 7;
    FileCursor c;
    PayloadWriter w(c, FileVersion::Current, walk);
    ContactDatabaseSection(w, full);
    FriendSection(w, full);
    w.Finish();
    EXPECT_EQ(w.Walk().ReplacedContactRecords, 7);   // this section adds to the count
    // A lower bound of 12 bytes for each of 450000 records, checked against the written length.
    EXPECT_GT(c.Length(), 450000 * 12);

    // Copied before the stale values below are put in, so it holds what the file should restore.
    ContactDatabase expected = db;
    // Every record, used or not, gets values the file never holds. Any record the reader skips
    // then shows up in the comparison.
    for (ContactRecord& r : db) {
        r.Name = "stale";
        r.Valid = 1;
        r.MyFriend = 1;
    }
    FileCursor in(c.FileDataBuffer);
    PayloadReader rd(in, 1304, NoMessagesExpected());
    // Read in the order they were written: the friend list follows the database whose records it
    // marks.
    ContactDatabaseSection(rd, full);
    FriendSection(rd, full);
    rd.Finish();
    // Friend marks survive on records in use with a private call; the others are dropped.
    for (ContactRecord& r : expected) r.MyFriend = IsFriend(r) ? 1 : 0;
    EXPECT_TRUE(db == expected);
    // Friends need MyFriend (multiples of 1000) and Call_Type 0 (multiples of 3), so they are the
    // multiples of 3000 from 0 to 498000: 498000 / 3000 + 1 = 167. Each of them is in use, since i
    // % 10 is 0 for all of them.
    EXPECT_EQ(Friend_Count(full), 167);   // indexes that are multiples of 1000 and of 3: 0, 3000, ... 498000
}

// A plain contact list in any order, with repeats and gaps, leaves the table as a reset followed
// by each record in turn would: every entry it skips reset, a repeated entry as its last record.
TEST_F(PayloadSections, PlainContactListInAnyOrderResetsWhatItSkips) {
    auto set = SmallSet();
    for (ContactRecord& c : set->Contacts) {   // what an earlier file left
        c.ID = 0;
        c.Valid = 1;
        c.Call_Type = 2;
        c.Ring = 3;
        c.Code = 777;
        c.Name = "junk";
        c.Remarks = "junk";
        c.MyFriend = 1;
    }
    struct Entry {
        int number, callType, code, ring;
        const char* name;
    };
    // Out of order, with 5 listed twice, with gaps, and with both the first index (0) and the last
    // (9999).
    const Entry entries[] = {{0, 0, 500, 0, "first"},      {5, 1, 100, 2, "five"}, {2, 0, 200, 1, "two"},
                             {5, 2, 300, 0, "five again"}, {6, 1, 600, 1, "six"},  {9999, 1, 400, 3, "last"}};
    // The header is the entry count as a 2-byte number, low byte first: 6, 0.
    Bytes bytes{static_cast<uint8_t>(std::size(entries)), 0};
    auto expected = SmallSet();
    *expected = *set;
    // The expected table starts as a reset leaves it. ID and Code are both the index plus one, and
    // every other field shown is zeroed or emptied. MyFriend is not touched, so it keeps the 1 the
    // earlier file left.
    for (size_t i = 0; i < expected->Contacts.size(); ++i) {
        ContactRecord& c = expected->Contacts[i];
        c.ID = c.Code = static_cast<int32_t>(i + 1);
        c.Valid = c.Call_Type = c.Ring = 0;
        c.Name = "";
        c.City = "";
        c.CallSign = "";
        c.Prov = "";
        c.Country = "";
        c.Remarks = "";
    }
    for (const Entry& e : entries) {
        // Each entry holds its index in two bytes, the call type, and the code's low two bytes
        // followed by a 0. After those come one more 0 byte and the ring, with numbers low byte
        // first throughout.
        bytes.insert(bytes.end(), {static_cast<uint8_t>(e.number & 0xFF), static_cast<uint8_t>(e.number >> 8),
                                   static_cast<uint8_t>(e.callType), static_cast<uint8_t>(e.code & 0xFF),
                                   static_cast<uint8_t>(e.code >> 8), 0, 0, static_cast<uint8_t>(e.ring)});
        // Six NUL-terminated texts follow the numbers: the name, then one letter for each further
        // text.
        for (const char* text : {e.name, "c", "s", "p", "y", "r"}) {
            bytes.insert(bytes.end(), text, text + std::strlen(text));
            bytes.push_back(0);
        }
        // A repeated index overwrites the earlier record, so entry 5 ends as "five again" with
        // call type 2 and code 300.
        ContactRecord& c = expected->Contacts[static_cast<size_t>(e.number)];
        c.Valid = 1;
        c.Call_Type = static_cast<int16_t>(e.callType);
        c.Code = e.code;
        c.Ring = static_cast<int16_t>(e.ring);
        // The reader keeps the terminator, so a text read from the list equals its characters plus
        // one QChar(0).
        c.Name = QString::fromLatin1(e.name) + QChar(0);
        c.City = QStringLiteral("c") + QChar(0);
        c.CallSign = QStringLiteral("s") + QChar(0);
        c.Prov = QStringLiteral("p") + QChar(0);
        c.Country = QStringLiteral("y") + QChar(0);
        c.Remarks = QStringLiteral("r") + QChar(0);
    }
    PayloadWalkContext plain;
    plain.FileEditionFlag = 0;
    // FileEditionFlag 0 makes the section expect the plain form these bytes are in.
    ReadOne(SECTION_FN(DigitalContactSection), bytes, *set, 1304, plain);
    for (size_t i = 0; i < set->Contacts.size(); ++i)
        ASSERT_TRUE(set->Contacts[i] == expected->Contacts[i]) << "entry " << i;
}

TEST_F(PayloadSections, EmptyTablesTakeTheirShortestForms) {
    auto set = SmallSet();
    // Every one-touch key at its default leaves the section nothing to list.
    for (int k = 0; k < 18; ++k) set->SettingsData.OneKey.OneKeys[static_cast<size_t>(k)] = DefaultOneKey(k);
    // Encryption codes at their defaults as well, so that list is empty too.
    Default_EMG_Code(*set);
    // A table with nothing to list writes only its zero count, one byte wide here.
    EXPECT_EQ(WriteOne(SECTION_FN(OneTouchKeySection), *set), Bytes{0});
    // The channel count is two bytes wide, so an empty channel table is {0, 0}.
    EXPECT_EQ(WriteOne(SECTION_FN(ChannelSection), *set), (Bytes{0, 0}));
    for (auto section :
         {WriteOne(SECTION_FN(RadioIdSection), *set), WriteOne(SECTION_FN(ZoneSection), *set),
          WriteOne(SECTION_FN(ScanListSection), *set), WriteOne(SECTION_FN(CallBookSection), *set),
          WriteOne(SECTION_FN(MessageSection), *set), WriteOne(SECTION_FN(FmChannelSection), *set),
          WriteOne(SECTION_FN(RxGroupListSection), *set), WriteOne(SECTION_FN(EncryptionCodeSection), *set),
          WriteOne(SECTION_FN(AutoRepeaterOffsetSection), *set), WriteOne(SECTION_FN(Tone2DecodeSection), *set)})
        EXPECT_EQ(section, Bytes{0});
    // With the default walk context, an empty contact list takes four bytes and an empty database
    // five. The plain form at FileEditionFlag 0 below is a bare 2-byte zero count.
    EXPECT_EQ(WriteOne(SECTION_FN(DigitalContactSection), *set), (Bytes{1, 0, 0, 0}));
    EXPECT_EQ(WriteOne(SECTION_FN(ContactDatabaseSection), *set), (Bytes{1, 0, 0, 0, 0}));
    EXPECT_EQ(WriteOne(SECTION_FN(FriendSection), *set), (Bytes{0, 0}));
    PayloadWalkContext plain;
    plain.FileEditionFlag = 0;
    EXPECT_EQ(WriteOne(SECTION_FN(DigitalContactSection), *set, 1304, &plain), (Bytes{0, 0}));
    EXPECT_EQ(WriteOne(SECTION_FN(RoamingChannelSection), *set), (Bytes{0, 0}));
    EXPECT_EQ(WriteOne(SECTION_FN(RoamingZoneSection), *set), (Bytes{0, 0}));
    // Sizes of the fixed sections in the newest layout.
    EXPECT_EQ(WriteOne(SECTION_FN(ToneTipSection), *set).size(), 100u);
    EXPECT_EQ(WriteOne(SECTION_FN(FurtherSettingsSection), *set).size(), 94u);
    EXPECT_EQ(WriteOne(SECTION_FN(AesKeySection), *set).size(), 16830u);
    EXPECT_EQ(WriteOne(SECTION_FN(GpsZoneBarSection), *set).size(), 384u);
    EXPECT_EQ(WriteOne(SECTION_FN(Arc4KeySection), *set).size(), 2805u);
    EXPECT_EQ(WriteOne(SECTION_FN(AprsSecondBlockSection), *set).size(), 478u);
    EXPECT_EQ(WriteOne(SECTION_FN(AprsFirstBlockSection), *set).size(), 28u + 4u);

    // Reading the empty lists resets the tables.
    auto filled = SmallSet();
    // Filled first, so each reset below has something to undo.
    FillSections(*filled);
    // An empty list resets every entry of the table, not only entries it names.
    ReadOne(SECTION_FN(Tone2DecodeSection), Bytes{0}, *filled);
    for (size_t i = 0; i < 16; ++i) {
        EXPECT_EQ(filled->Tone2_Decodes[i].Valid, 0);
        // After a reset, the 2-Tone decode ID equals the zero-based index, while roaming zones and
        // group lists below get index plus one.
        EXPECT_EQ(filled->Tone2_Decodes[i].ID, static_cast<int16_t>(i));
        EXPECT_EQ(filled->Tone2_Decodes[i].FirstTone, 0);
        EXPECT_EQ(filled->Tone2_Decodes[i].ToneShow.Text(), "");
    }
    ReadOne(SECTION_FN(ScanListSection), Bytes{0}, *filled);
    EXPECT_EQ(filled->Scans[5].Valid, 0);
    // A reset scan list takes these look-back, drop-out and dwell values, not zeros.
    EXPECT_EQ(filled->Scans[5].ScanSetting.Scn_LookBackTimeA, 20);
    EXPECT_EQ(filled->Scans[5].ScanSetting.Scn_LookBackTimeB, 30);
    EXPECT_EQ(filled->Scans[5].ScanSetting.Scn_DropoutDelay, 31);
    EXPECT_EQ(filled->Scans[5].ScanSetting.Scn_DwellTime, 31);
    ReadOne(SECTION_FN(MessageSection), Bytes{0}, *filled);
    // The message reset sets NoteAdd to the entry's index.
    EXPECT_EQ(filled->PreSMSs[42].NoteAdd, 42);
    // Taken before the read to show the reset leaves roaming zone names as they were.
    const auto name = filled->RomaZones[5].Name;
    ReadOne(SECTION_FN(RoamingZoneSection), Bytes{0, 0}, *filled);
    EXPECT_EQ(filled->RomaZones[5].ID, 6);
    // -1 marks an empty member slot after the reset.
    EXPECT_EQ(filled->RomaZones[5].RomaCH_Index[0], -1);
    EXPECT_EQ(filled->RomaZones[5].Name, name);   // names are not reset
}

TEST_F(PayloadSections, ByteFormsOfSingleRecords) {
    auto set = SmallSet();
    for (int k = 0; k < 18; ++k) set->SettingsData.OneKey.OneKeys[static_cast<size_t>(k)] = DefaultOneKey(k);
    Default_EMG_Code(*set);

    set->SettingsData.OneKey.OneKeys[5].Content_ID = 9;
    // Only key 5, changed from its default, is listed: count 1, then index 5, then that key's
    // fields.
    EXPECT_EQ(WriteOne(SECTION_FN(OneTouchKeySection), *set), (Bytes{1, 5, 1, 6, 1, 0, 0, 0, 9}));

    ChannelData& vfoB = set->ChannelDadas[4001];
    vfoB.Valid = 1;
    vfoB.RX_Fre = 146.25;
    vfoB.Name = "ABCDEFGHIJKLMNOPQ";   // 17 characters: 16 bytes, no terminator
    Bytes channels = WriteOne(SECTION_FN(ChannelSection), *set);
    EXPECT_EQ(channels.size(), 2u + 76 + 16);   // count, then 76 bytes and the name field
    // Count 1 and index 4001 (0x0FA1) take two bytes each, low byte first. RX_Fre 146.25 follows
    // as 14625000 = 0x00DF28E8 in four bytes, so channel frequencies are counted in 0.00001.
    EXPECT_EQ(Bytes(channels.begin(), channels.begin() + 8), (Bytes{1, 0, 0xA1, 0x0F, 0xE8, 0x28, 0xDF, 0x00}));
    vfoB.Name = "AB";
    // A shorter name takes its characters plus a NUL, 3 bytes for "AB", so channel records vary in
    // length.
    EXPECT_EQ(WriteOne(SECTION_FN(ChannelSection), *set).size(), 2u + 76 + 3);

    set->Persons[2].Valid = 1;
    set->Persons[2].Code = 123456;
    set->Persons[2].Name = "";
    // Count 1 and index 2 come first, then code 123456 = 0x01E240 in three bytes low first, then
    // the empty name as a single 0.
    EXPECT_EQ(WriteOne(SECTION_FN(RadioIdSection), *set), (Bytes{1, 2, 0x40, 0xE2, 0x01, 0}));

    // Zones 3 and 7 are in use with the same current channel 0x102, which appears as 0x02, 0x01 in
    // each record.
    for (int z : {3, 7}) {
        set->Zones[static_cast<size_t>(z)].Valid = 1;
        set->Zones[static_cast<size_t>(z)].ZoneName = "";
        set->Zones[static_cast<size_t>(z)].CurWorkCH = 0x102;
        set->Zones[static_cast<size_t>(z)].CurWorkCH_Sub = 3;
    }
    set->Zones[7].hide = 1;
    set->Zones[7].CH_Count = 1;
    set->Zones[7].CH_Index[0] = 4001;
    // Count 2. Zone 3 has no members, so its member count 0 directly follows its index. Zone 7's
    // count 1 is followed by its one member, 4001, as 0xA1, 0x0F.
    EXPECT_EQ(WriteOne(SECTION_FN(ZoneSection), *set),
              (Bytes{2, 3, 0, 0x02, 0x01, 3, 0, 0, 7, 1, 0xA1, 0x0F, 0x02, 0x01, 3, 0, 0, 0x00, 0x01}));

    set->CBs[1].Valid = 1;
    set->CBs[1].CallID = "12345";
    set->CBs[1].Num = 5;
    set->CBs[1].CBName = "Bob";
    // Num 5 is followed by exactly five characters of CallID with no terminator, then the name
    // with its NUL.
    EXPECT_EQ(WriteOne(SECTION_FN(CallBookSection), *set), (Bytes{1, 1, 5, '1', '2', '3', '4', '5', 'B', 'o', 'b', 0}));

    set->FMDadas[100].Valid = 1;
    set->FMDadas[100].Scan = 1;
    set->FMDadas[100].RxFre = 87.5;
    // Index 100 and Scan 1 come first, then 87.5 as 8750 = 0x222E: FM frequencies are in
    // hundredths in two bytes.
    EXPECT_EQ(WriteOne(SECTION_FN(FmChannelSection), *set), (Bytes{1, 100, 1, 0x2E, 0x22}));

    set->AutoRepFreqs[7] = 0.6;
    set->AutoRepFreqs[8] = 0.0005;
    set->AutoRepFreqs[9] = -3;
    // Only entry 7 is written, as 0.6 = 60000 = 0x00EA60 in three bytes. Entries 8 (0.0005) and 9
    // (-3) are left out of the list.
    EXPECT_EQ(WriteOne(SECTION_FN(AutoRepeaterOffsetSection), *set), (Bytes{1, 7, 0x60, 0xEA, 0x00}));
    ReadOne(SECTION_FN(AutoRepeaterOffsetSection), Bytes{1, 7, 0x60, 0xEA, 0x00}, *set);
    // Reading the one-entry list resets entry 8 to 0, so a value the writer leaves out does not
    // survive a load.
    EXPECT_EQ(set->AutoRepFreqs[8], 0);
    EXPECT_DOUBLE_EQ(set->AutoRepFreqs[7], 0.6);

    set->EMG_Codes[31] = {65535, 1234};
    // After count 1 and index 31 come two 2-byte codes: 65535, then 1234 = 0x04D2.
    EXPECT_EQ(WriteOne(SECTION_FN(EncryptionCodeSection), *set), (Bytes{1, 31, 0xFF, 0xFF, 0xD2, 0x04}));

    set->Tone2_Decodes[15].Valid = 1;
    set->Tone2_Decodes[15].FirstTone = 1234.5;
    set->Tone2_Decodes[15].SecondTone = 0;
    set->Tone2_Decodes[15].ToneShow = "";
    // 1234.5 is stored as 12345 = 0x3039, so tones are in tenths; four zero bytes follow for the
    // rest of the record.
    EXPECT_EQ(WriteOne(SECTION_FN(Tone2DecodeSection), *set), (Bytes{1, 15, 0x39, 0x30, 0, 0, 0, 0}));

    set->APRS_Information.AprsTxFreq = 144.39;
    // 144.39 appears as 14439000 = 0x00DC5258, four bytes low first, somewhere inside the block.
    EXPECT_TRUE(Contains(WriteOne(SECTION_FN(AprsFirstBlockSection), *set), Bytes{0x58, 0x52, 0xDC, 0x00}));

    set->Wander_CHs[2].Valid = 1;
    set->Wander_CHs[2].RX_Freq = 439.1;
    // One roaming channel makes the section 15 bytes.
    EXPECT_EQ(WriteOne(SECTION_FN(RoamingChannelSection), *set).size(), 2u + 12 + 1);
    // Count 1 and index 2 take two bytes each, then 439.1 as 43910000 = 0x029E0370.
    EXPECT_TRUE(Contains(WriteOne(SECTION_FN(RoamingChannelSection), *set), Bytes{1, 0, 2, 0, 0x70, 0x03, 0x9E, 0x02}));

    set->RomaZones[1].Valid = 1;
    set->RomaZones[1].Name = "";
    set->RomaZones[1].RomaCH_Count = 0;
    // Count 1 and index 1 take two bytes each, then three zero bytes for the empty record.
    EXPECT_EQ(WriteOne(SECTION_FN(RoamingZoneSection), *set), (Bytes{1, 0, 1, 0, 0, 0}));

    set->Talk_Alias.ExTxTalkAliasName = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0";
    // The size is 4 bytes plus one for each of the 27 characters.
    EXPECT_EQ(WriteOne(SECTION_FN(TalkerAliasSection), *set).size(), 4u + 27);

    set->MasterCodeData = {1, 16777215, {}};
    set->MasterCodeData.Name = "";
    // 16777215 comes first in three bytes, then the empty name, then the 1 given first in the
    // initializer, so the stored order differs from the member order.
    EXPECT_EQ(WriteOne(SECTION_FN(MasterCodeSection), *set), (Bytes{0xFF, 0xFF, 0xFF, 0, 1}));

    set->GpsExampleText = "0123456789ABCDEF0123456789ABCDEF";   // 32 bytes, no terminator
    // Exactly 32 bytes, so a text filling the field is stored without a terminator.
    EXPECT_EQ(WriteOne(SECTION_FN(GpsExampleTextSection), *set).size(), 32u);
    set->GpsExampleText = "";
    // The empty text written through the 32-byte field reads back as empty.
    ReadOne(SECTION_FN(GpsExampleTextSection), WriteOne(SECTION_FN(GpsExampleTextSection), *set), *set);
    EXPECT_EQ(set->GpsExampleText.Text(), "");
}

// The order of the fields within the long records, from the format's tables: every field gets its
// own number, so two fields that change places show up.
TEST_F(PayloadSections, RecordFieldsStandInTheFormatsOrder) {
    struct Case {
        const char* section;
        // Called on a fresh set; it also leaves in that set the values the write is to store.
        std::function<Bytes(Codeplug&)> expected;   // numbers the fields, returns the stored bytes
        std::function<Bytes(Codeplug&)> write;
    };
    const Case cases[] = {
        {"Option",
         [](Codeplug& c) {
             // Every field of Option in file order. The expected bytes are only these, so the list
             // also fixes the section's length.
             return Numbered(c.SettingsData.Option, {{"Beep", 1},
                                                     {"DSP", 1},
                                                     {"KeyLock", 1},
                                                     {"AutoPowerOff", 1},
                                                     {"TOT", 1},
                                                     {"Language", 1},
                                                     {"StartDspSet", 1},
                                                     {"Password", 1},
                                                     {"Step", 1},
                                                     {"SQL1", 1},
                                                     {"SQL2", 1},
                                                     {"PowerSave", 1},
                                                     {"VOX", 1},
                                                     {"VOX_Delay", 1},
                                                     {"ScanType", 1},
                                                     {"MicLevel", 1},
                                                     {"PF", 1},
                                                     {"RMV1", 1},
                                                     {"RMV2", 1},
                                                     {"STE_Type", 1},
                                                     {"STE_Freq", 1},
                                                     {"GroupTalkHold", 1},
                                                     {"PersonTalkHold", 1},
                                                     {"PreWave", 1},
                                                     {"Preamble", 1},
                                                     {"Work_FMCH", 1},
                                                     {"FM_VFO", 1},
                                                     {"Work_Zone1", 1},
                                                     {"Work_Zone2", 1},
                                                     {"FM_En", 1},
                                                     {"Record_En", 1},
                                                     {"FailAlarm", 1},
                                                     {"MonType", 1},
                                                     {"Lightness", 1},
                                                     {"AutoBKLightTime", 1},
                                                     {"Gps", 1},
                                                     {"MsgRing", 1},
                                                     {"FreqDis", 1},
                                                     {"FmMon", 1},
                                                     {"MainState", 1},
                                                     {"SubMode", 1},
                                                     {"TBST", 1},
                                                     {"CallRing", 1},
                                                     {"TmZone", 1},
                                                     {"TalkTips", 1},
                                                     {"OverVoice", 1},
                                                     {"VoxHeadset", 1},
                                                     {"Start_Char", 0},
                                                     {"Password_Char", 0},
                                                     {"Voice_Note", 1},
                                                     {"SqOnVoice", 1},
                                                     {"IdleWait", 1},
                                                     {"MissCallFilter", 1},
                                                     {"Boot_Sound", 1},
                                                     {"TalkOverPoint", 1},
                                                     {"MaxVol", 1},
                                                     {"DigiStunKillEn", 1},
                                                     {"RemoteMoniEn", 1},
                                                     {"GpsReplyEn", 1},
                                                     {"ContactOutSetEn", 1},
                                                     {"Start_Char2", 0},
                                                     {"PfLongTime", 1},
                                                     {"VolNoteEn", 1},
                                                     {"AutoRepeater", 1},
                                                     {"DigiMoni", 1},
                                                     {"ManDownWait", 1},
                                                     {"AnaHoldTime", 1},
                                                     {"DateDisKind", 1},
                                                     {"VfoScanFreq0", 4},
                                                     {"VfoScanFreq1", 4},
                                                     {"VfoScanFreq2", 4},
                                                     {"VfoScanFreq3", 4},
                                                     {"UhfAutoRep", 1},
                                                     {"VhfAutoRep", 1},
                                                     {"CurTalkPathHold", 1},
                                                     {"PriZoneA", 1},
                                                     {"PriZoneB", 1},
                                                     {"EnSoundEffect", 1},
                                                     {"MsgOacsuSet", 1},
                                                     {"DigiMoniCc", 1},
                                                     {"DigiMoniId", 1},
                                                     {"DigiMoniSlot", 1},
                                                     {"LastCallDis", 1},
                                                     {"EarMaxVol", 1},
                                                     {"GpsTextUsed", 1},
                                                     {"RecordDelay", 1},
                                                     {"CallModeDisKind", 1},
                                                     {"BlueToothOn", 1},
                                                     {"MicInBlueTooth", 1},
                                                     {"SpkInBlueTooth", 1},
                                                     {"WtRecordNote", 1},
                                                     {"MeasurePeriod", 1},
                                                     {"BhtMicGain", 1},
                                                     {"BhtSpkGain", 1},
                                                     {"ChanNumDisKind", 1},
                                                     {"MenuDisWorkContact", 1},
                                                     {"WanderPerod", 1},
                                                     {"Ext_Opt1", 1},
                                                     {"WanderEffectWait", 1},
                                                     {"Ext_Opt2", 1}});
         },
         [](Codeplug& c) { return WriteOne(SECTION_FN(OptionSection), c); }},
        {"channel",
         [](Codeplug& c) {
             // Only channel 0 is in use, so the section holds exactly one record.
             for (ChannelData& ch : c.ChannelDadas) ch.Valid = 0;
             c.ChannelDadas[0].Valid = 1;
             // The channel count and the index take two bytes each.
             Bytes b{1, 0, 0, 0};   // count 1, index 0
             const Bytes record = Numbered(c.ChannelDadas[0], {{"RX_Fre", 4},
                                                               {"Dup", 1},
                                                               {"Offset_Fre", 4},
                                                               {"Type", 1},
                                                               {"Power", 1},
                                                               {"WN", 1},
                                                               {"Invert", 1},
                                                               {"OVIE", 1},
                                                               {"OacsuSet", 1},
                                                               {"TalkAround", 1},
                                                               {"Dec_Type", 1},
                                                               {"Dec_CTCSS", 1},
                                                               {"Dec_DCS", 2},
                                                               {"Enc_Type", 1},
                                                               {"Enc_CTCSS", 1},
                                                               {"Enc_DCS", 2},
                                                               {"Define_CTCSS", 2},
                                                               {"Call_ID", 2},
                                                               {"Own_ID", 1},
                                                               {"Ptt_ID", 1},
                                                               {"RepLock", 1},
                                                               {"SQLCON", 1},
                                                               {"ScanList", 1},
                                                               {"GroupID", 1},
                                                               {"RPGA", 1},
                                                               {"RPGRCODE_2T", 1},
                                                               {"RPGRCODE_5T", 1},
                                                               {"DTMFCode", 1},
                                                               {"CC", 1},
                                                               {"Slot", 1},
                                                               {"TDMA", 1},
                                                               {"TRUNK", 1},
                                                               {"BS_Mode", 1},
                                                               {"EMG_Key", 1},
                                                               {"Alone", 1},
                                                               {"EMG_Kind", 1},
                                                               {"Name", 0},
                                                               {"R2ToneDecGroup", 1},
                                                               {"link_measure", 1},
                                                               {"simplex", 1},
                                                               {"AprsUpDate", 1},
                                                               {"DigiAprsUpDate", 1},
                                                               {"AprsUpKind", 1},
                                                               {"DigiAprsUpNum", 1},
                                                               {"Offset_Fre_Ex", 2},
                                                               {"CurRoamZone", 1},
                                                               {"Response", 1},
                                                               {"roam_forbid", 1},
                                                               {"set_tdma_item_en", 1},
                                                               {"NormalEmgCode", 1},
                                                               {"mul_emg", 1},
                                                               {"random_emg", 1},
                                                               {"sms_rec", 1},
                                                               {"rec_only", 1},
                                                               {"R5toneBot", 1},
                                                               {"R5ToneEot", 1},
                                                               {"auto_scan", 1},
                                                               {"ana_aprs_mute", 1},
                                                               {"SctTxTalkAliasEn", 1},
                                                               {"dif_slot", 1},
                                                               {"AnaAprsTxPath", 1},
                                                               {"Arc4EmgCode", 1},
                                                               {"ex_emg_kind", 1},
                                                               {"TXCC", 1}});
             // The record follows the count and index to form the whole section.
             b.insert(b.end(), record.begin(), record.end());
             return b;
         },
         [](Codeplug& c) { return WriteOne(SECTION_FN(ChannelSection), c); }},
        {"APRS first block",
         [](Codeplug& c) {
             // The numbered fields alone with no count, since the first APRS block is a single
             // fixed record.
             return Numbered(
                 c.APRS_Information,
                 {{"AprsUpDate", 1},   {"AprsTxFreq", 4},    {"AprsTxDelay", 1}, {"AprsTxCdt", 1}, {"AprsCtc", 1},
                  {"AprsDcs", 2},      {"AprsTxSpace", 1},   {"AprsFixTime", 1}, {"AprsBeep", 1},  {"FixPoinsion", 1},
                  {"LatiDegree", 1},   {"LatiMinInt", 1},    {"LatiMinMark", 1}, {"LatiKind", 1},  {"LongtiDegree", 1},
                  {"LongtiMinInt", 1}, {"LongtiMinMark", 1}, {"LongtiKind", 1},  {"DestAdd", 0},   {"DestId", 1},
                  {"SourceAdd", 0},    {"SourceId", 1},      {"GateAdd", 0},     {"GpsTable", 0},  {"GpsIcon", 0},
                  {"AprsTxText", 0},   {"AprsTxPower", 1},   {"AprsPrewave", 1}});
         },
         [](Codeplug& c) { return WriteOne(SECTION_FN(AprsFirstBlockSection), c); }},
        {"further settings",
         [](Codeplug& c) {
             // Also a single fixed record with no count; the last field, ExtPttLock, is the one a
             // file gains at 1304.
             return Numbered(c.Optional_Ex, {{"AutoRepeaterB", 1},
                                             {"AutoRepFreq0", 4},
                                             {"AutoRepFreq1", 4},
                                             {"AutoRepFreq2", 4},
                                             {"AutoRepFreq3", 4},
                                             {"BookOwnId", 1},
                                             {"AprsDistanceDis", 1},
                                             {"StartChUse", 1},
                                             {"StartZone1", 1},
                                             {"StartZone2", 1},
                                             {"StartCurChan1", 1},
                                             {"StartCurChan2", 1},
                                             {"MenuLowPower", 1},
                                             {"BsModeCheck", 1},
                                             {"TimeBsCheck", 1},
                                             {"BsCheckTimes", 1},
                                             {"FixRomanStartOp", 1},
                                             {"TxDimWait", 1},
                                             {"DiviDisEn", 1},
                                             {"LastHeardChanSet", 1},
                                             {"ChanNameColour", 1},
                                             {"OutRepNote", 1},
                                             {"RxDimWait", 1},
                                             {"TimeRoamOn", 1},
                                             {"CurRoamZone", 1},
                                             {"RoamEffectChanDis", 1},
                                             {"FixTimeMute", 1},
                                             {"comVersion", 1},
                                             {"OutNoteTimes", 1},
                                             {"StartTestGps", 1},
                                             {"StartResetEn", 1},
                                             {"BhtHoldTime", 1},
                                             {"BhtHoldDelay", 1},
                                             {"WxAlarmSign", 1},
                                             {"BhtPttHold", 1},
                                             {"UhfAutoRep2", 1},
                                             {"VhfAutoRep2", 1},
                                             {"CurUhfAutoRep", 1},
                                             {"CurVhfAutoRep", 1},
                                             {"PttSleepTime", 1},
                                             {"GpsMode", 1},
                                             {"SteTime", 1},
                                             {"CallSignColour", 1},
                                             {"AutoRepMinFreqV2", 4},
                                             {"AutoRepMaxFreqV2", 4},
                                             {"AutoRepMinFreqU2", 4},
                                             {"autoRepMaxFreqU2", 4},
                                             {"DialGroupHold", 1},
                                             {"DialPrivateHold", 1},
                                             {"ChanNameColourB", 1},
                                             {"DigiEmgKind", 1},
                                             {"WorkCharDisColour", 1},
                                             {"bkpic", 1},
                                             {"TotPreEn", 1},
                                             {"TxAgcCon", 1},
                                             {"ZoneNameColourA", 1},
                                             {"ZoneNameColourB", 1},
                                             {"ApoKind", 1},
                                             {"SmsFormat", 1},
                                             {"ChanDisCtr", 1},
                                             {"AnaSqOnVoice", 1},
                                             {"DateDisFormat", 1},
                                             {"AnaMic", 1},
                                             {"ZoneBarsEn", 1},
                                             {"VcallRpheader", 1},
                                             {"SateLocalKind", 1},
                                             {"SateTxPower", 1},
                                             {"SateAnaSql", 1},
                                             {"SateAosLimit", 1},
                                             {"ExtPttLock", 1}});
         },
         [](Codeplug& c) { return WriteOne(SECTION_FN(FurtherSettingsSection), c); }},
    };
    // Each case gets its own new set, because expected writes numbers into it.
    for (const Case& c : cases) {
        auto set = SmallSet();
        // expected must run before write: it puts the numbered values into the set that the write
        // then stores.
        const Bytes expected = c.expected(*set);
        EXPECT_EQ(c.write(*set), expected) << c.section;
    }
}

TEST_F(PayloadSections, GroupListsAreTrimmedBeforeTheyAreWritten) {
    auto set = SmallSet();
    GCall& g = set->GCall_List[4];
    g.Valid = 1;
    g.G_Name = "Team";
    g.G_Count = 5;
    g.G_Call = {};
    // The -1 ends the list: members after it (9 and 12) are dropped and the count falls from 5 to
    // 2.
    const int32_t members[] = {3, 8, -1, 9, 12};
    for (size_t k = 0; k < 5; ++k) g.G_Call[k] = members[k];
    // A list marked in use that has no members.
    GCall& emptyList = set->GCall_List[6];
    emptyList.Valid = 1;
    emptyList.G_Count = 0;
    // A list whose first member is -1, empty once trimmed.
    GCall& firstNegative = set->GCall_List[7];
    firstNegative.Valid = 1;
    firstNegative.G_Count = 3;
    firstNegative.G_Call[0] = -1;

    const Bytes bytes = WriteOne(SECTION_FN(RxGroupListSection), *set);
    // Only list 4 remains: count 1, index 4, the name with its NUL, member count 2, then 3 and 8
    // as two bytes each.
    EXPECT_EQ(bytes, (Bytes{1, 4, 'T', 'e', 'a', 'm', 0, 2, 3, 0, 8, 0}));
    EXPECT_EQ(g.G_Count, 2);   // the trimming stays in the set
    // Lists left empty by trimming are marked unused in the set and are not written.
    EXPECT_EQ(emptyList.Valid, 0);
    EXPECT_EQ(firstNegative.Valid, 0);

    auto back = SmallSet();
    ReadOne(SECTION_FN(RxGroupListSection), bytes, *back);
    EXPECT_EQ(back->GCall_List[4].G_Count, 2);
    EXPECT_EQ(back->GCall_List[4].G_Call[1], 8);
    // Member slots past the count read back as -1.
    EXPECT_EQ(back->GCall_List[4].G_Call[2], -1);
    EXPECT_EQ(back->GCall_List[4].G_Name.Text(), "Team");
    // A list absent from the file is reset with ID equal to index plus one.
    EXPECT_EQ(back->GCall_List[5].ID, 6);
    EXPECT_EQ(back->GCall_List[5].Valid, 0);
}

TEST_F(PayloadSections, ValuesTheirFieldsCannotHoldStopTheWrite) {
    struct Case {
        const char* message;
        std::function<void(Codeplug&)> change;
    };
    const Case cases[] = {
        {"Channel 1: RX_Fre", [](Codeplug& c) { c.ChannelDadas[0].RX_Fre = 30000; }},
        {"Channel 4: Offset_Fre", [](Codeplug& c) { c.ChannelDadas[3].Offset_Fre = -0.5; }},
        {"Channel 1: Call_ID", [](Codeplug& c) { c.ChannelDadas[0].Call_ID = 65536; }},
        {"Radio ID 1: Code", [](Codeplug& c) { c.Persons[0].Code = 16777216; }},
        {"One-touch key 1: CallList", [](Codeplug& c) { c.SettingsData.OneKey.OneKeys[0].CallList = 70000; }},
        {"Contact 10: Code", [](Codeplug& c) { c.Contacts[9].Code = 0x1000000; }},
        {"Contact 10: Ring", [](Codeplug& c) { c.Contacts[9].Ring = 4; }},
        {"Contact database 61: Code", [](Codeplug& c) { c.RX_Contacts[60].Code = 16777216; }},
        {"Contact database 64: ID", [](Codeplug& c) { c.RX_Contacts[63].ID = 65; }},
        {"FM channel 1: RxFre", [](Codeplug& c) { c.FMDadas[0].RxFre = 655.36; }},
        {"RX group list 1: G_Call", [](Codeplug& c) { c.GCall_List[0].G_Call[0] = 65536; }},
        {"Encryption code 1: Code_N", [](Codeplug& c) { c.EMG_Codes[0].Code_N = 65536; }},
        {"Auto-repeater offset 5: offset", [](Codeplug& c) { c.AutoRepFreqs[4] = 167.77216; }},
        {"2-Tone decode 1: FirstTone", [](Codeplug& c) { c.Tone2_Decodes[0].FirstTone = 6553.6; }},
        {"Tone tip S 1: Freq", [](Codeplug& c) { c.Opt_ToneTip.S[0].Freq = 70000; }},
        {"Tone tip B 5: Time", [](Codeplug& c) { c.Opt_ToneTip.B[4].Time = -1; }},
        {"APRS: DigiUpId", [](Codeplug& c) { c.APRS_Information.DigiUpId = 16777216; }},
        {"APRS frequency 8: AprsTxFreq1", [](Codeplug& c) { c.APRS_Information.AprsTxFreq1[7] = 21475; }},
        {"Roaming channel 1: TX_Freq", [](Codeplug& c) { c.Wander_CHs[0].TX_Freq = -1; }},
        {"Roaming zone 1: RomaCH_Count", [](Codeplug& c) { c.RomaZones[0].RomaCH_Count = 65; }},
        {"Zone 1: CH_Count", [](Codeplug& c) { c.Zones[0].CH_Count = 251; }},
        {"Scan list 1: CH_Count", [](Codeplug& c) { c.Scans[0].ChannelList2.CH_Count = 51; }},
        {"Further settings: AutoRepFreq0", [](Codeplug& c) { c.Optional_Ex.AutoRepFreq0 = 1e10; }},
        {"GPS zone bar 32: Radius", [](Codeplug& c) { c.ZONE_BARS[31].Radius = 65536; }},
        {"Master code: Code", [](Codeplug& c) { c.MasterCodeData.Code = 16777216; }},
    };
    // Filled once; each case restores this copy, so exactly one value is out of range per write.
    auto set = SmallSet();
    FillSections(*set);
    auto original = SmallSet();
    *original = *set;
    for (const Case& c : cases) {
        *set = *original;
        c.change(*set);
        // The message names the table, the entry counted from 1 and the field, so ChannelDadas[3]
        // reports "Channel 4". Values just past their field fail: 16777216 is 2^24, 65536 is 2^16,
        // and 21475 * 100000 = 2147500000 exceeds 2147483647.
        EXPECT_EQ(ThrownMessage([&] { WriteSections(*set); }), QString::fromLatin1(c.message));
    }
}

TEST_F(PayloadSections, MoreThan65535FriendsStopTheWrite) {
    auto set = SmallSet();
    // 65536 records, all friends, make a count one past what two bytes hold.
    set->RX_Contacts.Resize(65536);
    for (int32_t i = 0; i < set->RX_Contacts.size(); ++i) {
        ContactRecord& r = set->RX_Contacts[i];
        r.ID = i + 1;
        r.Valid = 1;
        r.MyFriend = 1;
    }
    // With every record a friend, the 2-byte count overflows and the write stops with this
    // message.
    EXPECT_EQ(ThrownMessage([&] { WriteOne(SECTION_FN(FriendSection), *set); }), "Friend list: Friend_Count");
    set->RX_Contacts[0].Call_Type = 1;   // a group call is no friend: 65535 fit
    const Bytes bytes = WriteOne(SECTION_FN(FriendSection), *set);
    EXPECT_EQ(bytes.size(), 2u + 65535 * 3);
    // Count 65535 comes as 0xFF, 0xFF, then the first friend, index 1, in three bytes.
    EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + 5), (Bytes{0xFF, 0xFF, 1, 0, 0}));
}

TEST_F(PayloadSections, ReplacedCharactersAreCountedOncePerRecord) {
    auto set = SmallSet();
    set->Contacts[0] = ContactRecord{};
    set->Contacts[0].ID = 1;
    set->Contacts[0].Valid = 1;
    // Contact 0 gets replaced characters in two fields, database record 5 in one, and record 6 in
    // none.
    set->Contacts[0].Name = QStringLiteral("\u00c5se \u00d8st");
    set->Contacts[0].City = QStringLiteral("\u00c5rhus");
    set->RX_Contacts[5].ID = 6;
    set->RX_Contacts[5].Valid = 1;
    set->RX_Contacts[5].Remarks = QStringLiteral("\u2713");
    set->RX_Contacts[6].ID = 7;
    set->RX_Contacts[6].Valid = 1;
    set->RX_Contacts[6].Remarks = "plain";
    PayloadWalkContext walk;
    // Set to 99 to show the whole-set write starts the count again: the result is 2, not 101.
    walk.ReplacedContactRecords = 99;
    WriteSections(*set, 1304, &walk);
    // The count is of records, not characters or fields: contact 0 counts once for all its
    // replacements, database record 5 once, and record 6 not at all.
    EXPECT_EQ(walk.ReplacedContactRecords, 2);

    // The save warns once, with the number.
    TempAppFolder folder;
    // The warning text comes through the language texts. Clearing the cache before and after means
    // this test neither uses nor leaves texts cached by other tests.
    ResetLangTextCache();
    FakeMessages messages;
    // One message for the whole save, beginning with the number of records.
    WarnContactTextReplacements(walk.ReplacedContactRecords, messages);
    ASSERT_EQ(messages.shown().size(), 1);
    EXPECT_TRUE(messages.shown()[0].text.startsWith(QStringLiteral("2 contacts")))
        << messages.shown()[0].text.toStdString();
    messages.clear();
    set->Contacts[0].Name = "Ase";
    set->Contacts[0].City = "Arhus";
    // With plain texts and record 5 unused, the next write counts 0 and no warning is shown.
    set->RX_Contacts[5].Valid = 0;
    WriteSections(*set, 1304, &walk);
    WarnContactTextReplacements(walk.ReplacedContactRecords, messages);
    EXPECT_TRUE(messages.shown().isEmpty());
    ResetLangTextCache();
}

TEST_F(PayloadSections, WholePayloadRoundTripsThroughTheFrame) {
    // Sections 1 to 9 at their program-start values (band 0), sections 10 to 36 filled.
    auto a0 = SmallSet();
    FillSections(*a0);
    FileCursor out;
    out.codePage = 1252;
    // The program's own walk context, used for every write and read of this round trip.
    PayloadWalkContext walk = ProgramWalkContext();
    // Set_FileData writes sections 1 to 9 at their start values, then the filled sections.
    Set_FileData(*a0, out, walk);
    auto a1 = SmallSet();
    *a1 = *a0;
    FileCursor in(out.FileDataBuffer);
    in.codePage = 1252;
    // Loads through the version text "V1304" into a copy of the source; a false return fails the
    // test at once.
    ASSERT_TRUE(Get_FileData_Ver(in, "V1304", *a1, walk, NoMessagesExpected()));
    FileCursor again;
    again.codePage = 1252;
    Set_FileData(*a1, again, walk);
    // Rewriting what was loaded gives the same bytes, so the load lost nothing the frame stores.
    EXPECT_EQ(again.FileDataBuffer, out.FileDataBuffer);
    auto a2 = SmallSet();
    *a2 = *a1;
    FileCursor third(again.FileDataBuffer);
    third.codePage = 1252;
    ASSERT_TRUE(Get_FileData_Ver(third, "V1304", *a2, walk, NoMessagesExpected()));
    // A second load of the rewritten bytes must give the same set as the first.
    EXPECT_TRUE(*a2 == *a1);
}

TEST_F(PayloadSections, DamagedSectionsFailWithoutReadingOutside) {
    struct Case {
        const char* what;
        std::function<void(Codeplug&)> read;
    };
    // Entry numbers and counts beyond their tables.
    const Case cases[] = {
        {"one-touch key 18",
         [](Codeplug& c) {
             // Index 18 is one past the 18 one-touch keys 0 to 17.
             ReadOne(SECTION_FN(OneTouchKeySection), Bytes{1, 18, 0, 0, 0, 0, 0, 0, 0}, c);
         }},
        {"channel 4002",
         [](Codeplug& c) {
             // Index 4002 (0x0FA2) is one past 4001, the highest channel the round trips use.
             ReadOne(SECTION_FN(ChannelSection), Bytes{1, 0, 0xA2, 0x0F}, c);
         }},
        {"channel index 0x8000",
         [](Codeplug& c) {
             // 0x8000 has the top bit set, negative if taken as a signed 16-bit value; the reader
             // refuses it as well.
             ReadOne(SECTION_FN(ChannelSection), Bytes{1, 0, 0x00, 0x80}, c);
         }},
        {"radio ID 250",
         [](Codeplug& c) {
             // An index outside the radio ID table.
             ReadOne(SECTION_FN(RadioIdSection), Bytes{1, 250, 0, 0, 0, 0}, c);
         }},
        {"zone of 251 members",
         [](Codeplug& c) {
             // A member count of 251, one past the 250 a zone holds.
             ReadOne(SECTION_FN(ZoneSection), Bytes{1, 0, 251}, c);
         }},
        {"scan list of 51 members",
         [](Codeplug& c) {
             // The last byte is a member count of 51, which the write also refuses.
             Bytes b{1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 51};
             ReadOne(SECTION_FN(ScanListSection), b, c);
         }},
        {"call-book entry 128",
         [](Codeplug& c) {
             // An index outside the call-book table.
             ReadOne(SECTION_FN(CallBookSection), Bytes{1, 128, 1, '1', 0}, c);
         }},
        {"plain contact 10000",
         [](Codeplug& c) {
             PayloadWalkContext plain;
             plain.FileEditionFlag = 0;
             // 0x2710 = 10000, one past 9999, in the plain form.
             ReadOne(SECTION_FN(DigitalContactSection), Bytes{1, 0, 0x10, 0x27}, c, 1304, plain);
         }},
        {"contact record number 0",
         [](Codeplug& c) {
             // A record numbered 0 in the default form of the list.
             ReadOne(SECTION_FN(DigitalContactSection), Bytes{13, 0, 0, 1, 2, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, c);
         }},
        {"contact list longer than the data",
         [](Codeplug& c) {
             // A count of 200 with only four bytes behind it must fail when the data run out, not
             // read past them.
             ReadOne(SECTION_FN(DigitalContactSection), Bytes{200, 0, 0, 1, 2, 3}, c);
         }},
        {"friend beyond the database",
         [](Codeplug& c) {
             // A friend index past the end of the small set's database.
             ReadOne(SECTION_FN(FriendSection), Bytes{1, 0, 64, 0, 0}, c);
         }},
        {"message 100",
         [](Codeplug& c) {
             // One past 99, the last message used above.
             ReadOne(SECTION_FN(MessageSection), Bytes{1, 100, 0}, c);
         }},
        {"FM record 101",
         [](Codeplug& c) {
             // One past 100, the last FM record used above.
             ReadOne(SECTION_FN(FmChannelSection), Bytes{1, 101, 0, 0, 0}, c);
         }},
        {"group list of 65 members",
         [](Codeplug& c) {
             // A member count of 65.
             ReadOne(SECTION_FN(RxGroupListSection), Bytes{1, 0, 0, 65}, c);
         }},
        {"encryption code 32",
         [](Codeplug& c) {
             // One past 31, the last encryption code used above.
             ReadOne(SECTION_FN(EncryptionCodeSection), Bytes{1, 32, 0, 0, 0, 0}, c);
         }},
        {"2-Tone decode 16",
         [](Codeplug& c) {
             // One past 15; the reset above covers 16 entries.
             ReadOne(SECTION_FN(Tone2DecodeSection), Bytes{1, 16, 0, 0, 0, 0, 0, 0}, c);
         }},
        {"roaming channel 250",
         [](Codeplug& c) {
             // One past 249, the last roaming channel used above.
             ReadOne(SECTION_FN(RoamingChannelSection), Bytes{1, 0, 250, 0}, c);
         }},
        {"roaming zone 64",
         [](Codeplug& c) {
             // One past 63, the last roaming zone used above.
             ReadOne(SECTION_FN(RoamingZoneSection), Bytes{1, 0, 64, 0}, c);
         }},
        {"roaming zone of 65 members",
         [](Codeplug& c) {
             // A member count of 65, which the write also refuses.
             ReadOne(SECTION_FN(RoamingZoneSection), Bytes{1, 0, 0, 0, 0, 65}, c);
         }},
    };
    for (const Case& c : cases) {
        auto set = SmallSet();
        // Only a TzError passes; no exception or any other type fails the case.
        EXPECT_THROW(c.read(*set), TzError) << c.what;
    }

    // A payload cut short anywhere fails as one TzError; with a byte too many, Finish fails. Two
    // records in use per list keep the payload small enough to cut it at many places.
    FakeMessages messages;
    auto filled = SmallSet();
    FillSections(*filled);
    // For every table whose entries have Valid, except the contact database, only the first and
    // last entries stay in use. Each list then holds two records.
    Codeplug::Fields(*filled, [](const char*, auto& table) {
        using T = std::remove_cvref_t<decltype(table)>;
        if constexpr (requires { table[0].Valid; } && !std::is_same_v<T, ContactDatabase>)
            for (size_t i = 1; i + 1 < table.size(); ++i) table[i].Valid = 0;
    });
    const Bytes whole = WriteSections(*filled);
    auto target = SmallSet();
    // About 150 evenly spaced cuts cover the rest of the payload.
    const size_t step = whole.size() / 150 + 1;
    // The first 48 cuts go one byte at a time, through the start where the short sections lie;
    // after that the cut advances by step.
    for (size_t cut = 0; cut < whole.size(); cut += cut < 48 ? 1 : step)
        EXPECT_THROW(ReadSections(Bytes(whole.begin(), whole.begin() + static_cast<long>(cut)), 1304, *target), TzError)
            << cut;
    // The full payload with one extra byte must also fail.
    Bytes longer = whole;
    longer.push_back(0);
    EXPECT_THROW(ReadSections(longer, 1304, *target), TzError);
}
