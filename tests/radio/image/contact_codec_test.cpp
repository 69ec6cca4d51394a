/*
 * Checks the contact codec against the radio image. CompactContactList packs the list, the
 * database and the call book and collects lookup keys in the context. SetCommDataByContact then
 * writes the list index, the slot bitmap, the records, the database stream with its header, and
 * the two sorted key tables; GetContactFromCommData reads them back into a fresh Codeplug. The
 * fixture shares one image, codeplug, message sink and block-mark set through a CodecContext, so
 * every write runs compaction first. Tests check byte layouts at fixed addresses, which blocks get
 * marked, range errors, and how references follow contacts when slots move.
 */
#include "radio/image/contact_layout.h"

#include "carried_fields.h"
#include "full_codeplug.h"
#include "model/codeplug.h"
#include "radio/image/image_codecs.h"
#include "support/fake_messages.h"
#include "support/host_state_guard.h"
#include "support/temp_app_folder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string_view>
#include <vector>

namespace contact_codec_test {

using Bytes = std::vector<uint8_t>;

// Copies n bytes of the image from address into a vector, so a whole field can be compared in one
// EXPECT_EQ.
Bytes At(const CommImage& image, uint32_t address, uint32_t n) {
    Bytes b(n);
    image.Read(address, b.data(), n);
    return b;
}

// A record whose texts fill every field: 99 bytes in the stream.
void FillLongest(ContactRecord& r, int32_t i) {
    // FillContact sets the numbers and only the six texts are replaced: with the 6-byte head seen
    // in the fourteen-byte test, 87 letters plus six terminating zeros give the 99 bytes.
    FillContact(r, i);
    r.Name = "NNNNNNNNNNNNNNNN";
    r.City = "CCCCCCCCCCCCCCC";
    r.CallSign = "SSSSSSSS";
    r.Prov = "PPPPPPPPPPPPPPPP";
    r.Country = "OOOOOOOOOOOOOOOO";
    r.Remarks = "RRRRRRRRRRRRRRRR";
}

void ExpectSameCarried(const ContactRecord& a, const ContactRecord& b, bool database) {
    // Streams the decoded name and code so a failure shows which record differed.
    EXPECT_TRUE(SameCarriedContact(a, b, database)) << b.Name.Text().toStdString() << " " << b.Code;
}

// Members are built in declaration order, so image, tables, messages and marks exist before ctx
// takes references to them; ctx is the write context and carries the mark set, while reads make a
// context of their own.
struct ContactCodecTest : ::testing::Test {
    HostStateGuard guard;
    CommImage image;
    std::unique_ptr<Codeplug> tables = Codeplug::Create();
    FakeMessages messages;
    BlockSet marks;
    CodecContext ctx{image, *tables, messages, &marks};

    // Every test starts from host "409", 10; a test that needs another code page sets the host
    // again itself.
    ContactCodecTest() { HostStateGuard::SetHost("409", 10); }

    // The first CommObj value chooses the database (RX_Contacts), the second the contact list
    // (Contacts).
    void Choose(bool database, bool other) { ctx.CommObj = {int16_t(database ? 1 : 0), int16_t(other ? 1 : 0)}; }
    void Write() {
        // Compaction runs first because it fills ctx.ContactKeys, the keys the lookup tables are
        // written from, and moves contacts down over empty slots.
        CompactContactList(ctx);
        SetCommDataByContact(ctx);
    }
    // Decodes the image into a fresh set and returns it.
    std::unique_ptr<Codeplug> ReadBack() {
        auto back = Codeplug::Create();
        // A separate context with no mark set but the same CommObj, so the read covers the tables
        // the write chose.
        CodecContext read{image, *back, messages};
        read.CommObj = ctx.CommObj;
        GetContactFromCommData(read);
        EXPECT_TRUE(read.CommDecodeOK);
        return back;
    }
    uint32_t Le32(uint32_t address) const {
        const Bytes b = At(image, address, 4);
        // b[1] << 8 and b[2] << 16 are done in int; b[3] is widened first so a top byte of 0x80 or
        // more becomes an unsigned value instead of reaching the sign bit of an int.
        return b[0] | b[1] << 8 | b[2] << 16 | uint32_t{b[3]} << 24;
    }
};

// Code 1234567 read as hex is 0x1234567; doubled it is 0x2468ACE, call type 1 adds one to give
// 0x2468ACF, and types 0 and 2 add nothing.
TEST(ContactKey, IsTheDigitsReadAsHexTimesTwoPlusTheCallTypeParity) {
    ContactRecord c;
    c.Code = 1234567;
    const struct {
        int16_t callType;
        uint64_t key;
    } cases[] = {{1, 0x02468ACF}, {0, 0x02468ACE}, {2, 0x02468ACE}};
    for (const auto& k : cases) {
        c.Call_Type = k.callType;
        EXPECT_EQ(ContactKeyOf(c), k.key) << k.callType;
    }
}

TEST_F(ContactCodecTest, ListSlotsInUseGetIndexBitmapRecordsAndASortedEvenLookupTable) {
    Choose(false, true);
    // Three slots in use: slots 0 and 1 share a code but differ in call type, so their keys differ
    // only in the last bit.
    for (int i : {0, 1, 2}) tables->Contacts[i].Valid = 1;
    tables->Contacts[0].Code = 1234567;
    tables->Contacts[0].Call_Type = 1;
    tables->Contacts[1].Code = 1234567;
    tables->Contacts[1].Call_Type = 2;
    tables->Contacts[2].Code = 7;
    tables->Contacts[2].Name = "Ops";
    Write();
    ASSERT_TRUE(ctx.CommEncodeOK) << messages.texts().join('|').toStdString();

    // The index holds four little-endian bytes per slot: the record number of a slot in use, and
    // 0xFFFFFFFF for each other slot up to the last, slot 9999.
    EXPECT_EQ(Le32(0x02600000), 0u);
    EXPECT_EQ(Le32(0x02600004), 1u);
    EXPECT_EQ(Le32(0x02600008), 2u);
    EXPECT_EQ(Le32(0x0260000C), 0xFFFFFFFFu);
    EXPECT_EQ(Le32(0x02600000 + 4 * 9999), 0xFFFFFFFFu);
    // A cleared bitmap bit marks a slot in use: bits 0..2 cleared give 0xF8, and later bytes stay
    // 0xFF, including byte 1250 just past the 10000 bits.
    EXPECT_EQ(image.Get(0x02640000), 0xF8);
    EXPECT_EQ(image.Get(0x02640001), 0xFF);
    EXPECT_EQ(image.Get(0x02640000 + 1250), 0xFF);
    // The code is stored as four BCD bytes, 1234567 as 01 23 45 67, at offset 35 of the first
    // record.
    EXPECT_EQ(At(image, 0x02680000 + 35, 4), (Bytes{0x01, 0x23, 0x45, 0x67}));
    // Slot 2's name is stored with a terminating zero.
    EXPECT_EQ(At(image, 0x02680000 + 201, 4), (Bytes{'O', 'p', 's', 0}));

    // Three keys, ascending, then eight 0xFF bytes.
    EXPECT_EQ(At(image, 0x04800000, 32),
              (Bytes{0x0E, 0,    0,    0,    2, 0, 0, 0, 0xCE, 0x8A, 0x46, 0x02, 1,    0,    0,    0,
                     0xCF, 0x8A, 0x46, 0x02, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}));
    // The eight-byte entries above are key then slot: code 7 with type 0 gives key 0x0E for slot
    // 2, ahead of 0x02468ACE for slot 1 and 0x02468ACF for slot 0; past the 0xFF terminator the
    // image keeps its zeros.
    EXPECT_EQ(At(image, 0x04800020, 8), Bytes(8, 0));
    // Marks cover 16-byte blocks, so an address divided by 16 names its block; the terminator at
    // 0x04800018 lies in a marked block.
    EXPECT_TRUE(marks.IsMarked(0x04800018 / 16));
    EXPECT_FALSE(marks.IsMarked(0x04840000 / 16));   // the database was not chosen
}

TEST_F(ContactCodecTest, ClosedGateStillMarksTheEmptySlotsAndTheDatabaseHeader) {
    Choose(true, true);
    ctx.UseSpeedMap = false;   // a factory export without the contacts chosen
    for (int i = 0; i < 4; ++i) FillContact(tables->Contacts[i], i);
    FillContact(tables->RX_Contacts[0], 0);
    Write();
    ASSERT_TRUE(ctx.CommEncodeOK);
    EXPECT_FALSE(marks.IsMarked(0x02600000 / 16));   // slots 0..3 in use: their entries wait for the gate
    EXPECT_TRUE(marks.IsMarked(0x02600010 / 16));    // empty slots 4..7
    // With the gate closed the whole bitmap is marked and no record block is.
    EXPECT_TRUE(marks.IsMarked(0x02640000 / 16));
    EXPECT_FALSE(marks.IsMarked(0x02680000 / 16));
    // The database header is marked although the stream at 0x05500000 and its lookup table at
    // 0x04000000 are not.
    EXPECT_TRUE(marks.IsMarked(0x04840000 / 16));
    EXPECT_FALSE(marks.IsMarked(0x05500000 / 16));
    EXPECT_FALSE(marks.IsMarked(0x04000000 / 16));
}

TEST_F(ContactCodecTest, DatabaseRecordOfShortTextsTakesFourteenBytes) {
    Choose(true, false);
    ContactRecord& r = tables->RX_Contacts[0];
    r.Valid = 1;
    r.Call_Type = 1;
    r.Code = 1234567;
    r.Ring = 3;
    r.MyFriend = 1;
    r.Name = "AB";
    Write();
    ASSERT_TRUE(ctx.CommEncodeOK);
    // Head: call type 1, code 01 23 45 67, then 0x13 with the friend flag in the high nibble and
    // the ring in the low; then "AB" and five empty texts of one zero each; the fifteenth byte is
    // still zero.
    EXPECT_EQ(At(image, 0x05500000, 15), (Bytes{1, 0x01, 0x23, 0x45, 0x67, 0x13, 'A', 'B', 0, 0, 0, 0, 0, 0, 0}));
    // The database header holds the record count, then the address one past the last record,
    // 0x05500000 + 14.
    EXPECT_EQ(Le32(0x04840000), 1u);
    EXPECT_EQ(Le32(0x04840004), 0x0550000Eu);
    // The database lookup entry is key 0x02468ACF and stream offset 0, then eight 0xFF bytes.
    EXPECT_EQ(At(image, 0x04000000, 16),
              (Bytes{0xCF, 0x8A, 0x46, 0x02, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}));
    EXPECT_TRUE(marks.IsMarked(0x05500000 / 16));
}

TEST_F(ContactCodecTest, EmptyDatabaseWritesItsHeaderAndNoLookupEntry) {
    Choose(true, false);
    Write();
    ASSERT_TRUE(ctx.CommEncodeOK);
    // With no records the end address equals the stream start, and the lookup table gets neither
    // an entry nor a 0xFF terminator, so its block stays unmarked.
    EXPECT_EQ(Le32(0x04840000), 0u);
    EXPECT_EQ(Le32(0x04840004), 0x05500000u);
    EXPECT_EQ(At(image, 0x04000000, 8), Bytes(8, 0));
    EXPECT_FALSE(marks.IsMarked(0x04000000 / 16));
    EXPECT_TRUE(marks.IsMarked(0x04840000 / 16));
}

TEST_F(ContactCodecTest, RecordCrossingABankContinuesAtTheNextBankAndCountsOnlyDataBytes) {
    Choose(true, false);
    // 1010 records of 99 bytes end 10 bytes before the 100000 data bytes of the first bank.
    for (int32_t i = 0; i <= 1010; ++i) FillLongest(tables->RX_Contacts[i], i);
    // A name of distinct letters shows which byte lands on each side of the bank edge: the head
    // takes bytes 0..5, so '0' is byte 6 and '4' is byte 10.
    tables->RX_Contacts[1010].Name = "0123456789ABCDEF";
    const ContactRecord last = tables->RX_Contacts[1010];
    Write();
    ASSERT_TRUE(ctx.CommEncodeOK);
    // Byte 10 of the last record is the fifth letter of its name, at the next bank's first address.
    EXPECT_EQ(image.Get(0x05500000 + 99999), '3');
    EXPECT_EQ(image.Get(0x05540000), '4');
    // The end address counts on in the second bank, where 99 - 10 = 89 bytes of the last record
    // lie.
    EXPECT_EQ(Le32(0x04840004), 0x05540000u + 89);
    EXPECT_TRUE(marks.IsMarked(0x05540000 / 16));

    // Its lookup entry gives the stream offset 99990.
    const uint32_t key = static_cast<uint32_t>(ContactKeyOf(last));
    // The table is sorted by key, so every one of the 1011 entries is scanned; the offset is 1010
    // * 99 = 99990, with no allowance for the address gap between banks.
    bool found = false;
    for (uint32_t j = 0; j < 1011; ++j)
        if (Le32(0x04000000 + 8 * j) == key) {
            EXPECT_EQ(Le32(0x04000000 + 8 * j + 4), 99990u);
            found = true;
        }
    EXPECT_TRUE(found);
    auto back = ReadBack();
    ExpectSameCarried(last, back->RX_Contacts[1010], true);
    EXPECT_EQ(back->RX_Contacts[1010].ID, 1011);   // numbered by its place: free entries are all zero
    // Only 1011 records were written, so the slot after the last stays empty.
    EXPECT_EQ(back->RX_Contacts[1011].Valid, 0);
}

TEST_F(ContactCodecTest, ProgressShowsItsPhasesOnlyAboveThreeThousandRecords) {
    Choose(true, false);
    for (int32_t n : {3000, 3001}) {
        SCOPED_TRACE(n);
        image.Clear();
        // Each round starts from a cleared image and an empty database, so the 3000-record run
        // leaves nothing for the 3001 run.
        tables->RX_Contacts.Reset();
        for (int32_t i = 0; i < n; ++i) FillContact(tables->RX_Contacts[i], i);
        std::vector<int32_t> phases;
        int32_t lastPercent = 0;
        // A positive phase announces a phase; phase 0 reports a percentage, which must rise
        // strictly and never pass 100.
        ctx.Progress = [&](int32_t phase, int32_t percent) {
            if (phase > 0)
                phases.push_back(phase);
            else {
                EXPECT_GT(percent, lastPercent);
                EXPECT_LE(percent, 100);
                lastPercent = percent;
            }
        };
        Write();
        ASSERT_TRUE(ctx.CommEncodeOK);
        // Exactly 3000 records stay silent; one more shows these four phase calls in this order.
        if (n == 3000)
            EXPECT_TRUE(phases.empty());
        else
            EXPECT_EQ(phases, (std::vector<int32_t>{99020, 99104, 99021, 99104}));
    }
}

TEST_F(ContactCodecTest, ListAndDatabaseMarksDecideWhatIsRead) {
    Choose(true, true);
    FillContact(tables->Contacts[0], 0);
    FillContact(tables->Contacts[1], 1);
    FillContact(tables->RX_Contacts[0], 5);
    Write();
    ASSERT_TRUE(ctx.CommEncodeOK);
    struct Case {
        const char* what;
        std::function<void()> damage;
        bool slot0, slot1, database;
    };
    // Four 0xFF bytes, the erased state written over the database header in the last case.
    const Bytes ff(4, 0xFF);
    // Slot 0's entry gets top byte 0x80, beyond what the reader takes; bitmap 0xFE sets bit 1 and
    // so marks slot 1 free; an erased header drops the whole database.
    const Case cases[] = {
        {"as written", [] {}, true, true, true},
        {"index top byte above 0x7F", [&] { image.Set(0x02600003, 0x80); }, false, true, true},
        {"bitmap bit 1", [&] { image.Set(0x02640000, 0xFE); }, true, false, true},
        {"erased header", [&] { image.Write(0x04840000, ff.data(), 4); }, true, true, false},
    };
    // The three damaged areas are saved so each case starts from the image as written and damages
    // do not add up.
    const Bytes saved = At(image, 0x02600000, 8);
    const uint8_t bitmap = image.Get(0x02640000);
    const Bytes header = At(image, 0x04840000, 4);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        image.Write(0x02600000, saved.data(), 8);
        image.Set(0x02640000, bitmap);
        image.Write(0x04840000, header.data(), 4);
        c.damage();
        auto back = ReadBack();
        EXPECT_EQ(back->Contacts[0].Valid, c.slot0 ? 1 : 0);
        EXPECT_EQ(back->Contacts[1].Valid, c.slot1 ? 1 : 0);
        EXPECT_EQ(back->RX_Contacts[0].Valid, c.database ? 1 : 0);
        // Slot 2 was never written and stays empty in every case.
        EXPECT_EQ(back->Contacts[2].Valid, 0);
    }
}

TEST_F(ContactCodecTest, ALetterStoredAs0xFFKeepsTheDatabaseCursorInStep) {
    HostStateGuard::SetHost("409", 5);   // code page 1252: U+00FF is the byte 0xFF
    Choose(true, false);
    FillContact(tables->RX_Contacts[0], 0);
    // Name and city both hold the letter that encodes as 0xFF; the second record only comes back
    // whole if the reader steps over those bytes as text.
    tables->RX_Contacts[0].Name = QStringLiteral("Ma\u00FFer");
    tables->RX_Contacts[0].City = QStringLiteral("\u00FF");
    FillContact(tables->RX_Contacts[1], 1);
    const ContactRecord first = tables->RX_Contacts[0], second = tables->RX_Contacts[1];
    Write();
    ASSERT_TRUE(ctx.CommEncodeOK);
    auto back = ReadBack();
    ExpectSameCarried(first, back->RX_Contacts[0], true);
    ExpectSameCarried(second, back->RX_Contacts[1], true);
}

TEST_F(ContactCodecTest, TextsThatWouldBeCutAreCountedInOneWarning) {
    TempAppFolder folder;
    HostStateGuard::SetHost("804", 10);   // code page 936: two bytes a character
    Choose(true, true);
    FillContact(tables->Contacts[0], 0);
    tables->Contacts[0].Name = QStringLiteral("\u4E2D\u6587\u4E2D\u6587\u4E2D\u6587\u4E2D\u6587\u4E2D");   // 18 bytes
    FillContact(tables->Contacts[1], 1);
    for (int i = 0; i < 3; ++i) FillContact(tables->RX_Contacts[i], i);
    // Nine characters are 18 bytes again, here in the database remarks; with the list name that
    // makes two contacts whose texts are cut.
    tables->RX_Contacts[2].Remarks = QStringLiteral("\u6587\u6587\u6587\u6587\u6587\u6587\u6587\u6587\u6587");
    Write();
    ASSERT_TRUE(ctx.CommEncodeOK);
    // The warning covers both contacts, not one message per contact.
    ASSERT_EQ(messages.texts().size(), 1);
    EXPECT_TRUE(messages.texts()[0].startsWith(QStringLiteral("2 contacts"))) << messages.texts()[0].toStdString();
    // The cut keeps whole characters: eight of the nine.
    auto back = ReadBack();
    // Sizes are in characters: 16 bytes hold eight two-byte characters, so no half character is
    // kept.
    EXPECT_EQ(back->RX_Contacts[2].Remarks.Text().size(), 8);
    EXPECT_EQ(back->Contacts[0].Name.Text().size(), 8);
}

TEST_F(ContactCodecTest, ValuesTheRadioCannotHoldFailTheEncoder) {
    // Each limit follows the layout: the friend flag is a nibble beside the ring, the code has
    // four BCD bytes for eight digits, and the call type has one byte.
    const struct {
        const char* what;
        void (*spoil)(ContactRecord&);
        bool database;
        const char* where;   // a list entry is named with its field
    } cases[] = {
        {"friend flag above 15", [](ContactRecord& r) { r.MyFriend = 16; }, true, ""},
        {"nine-digit code", [](ContactRecord& r) { r.Code = 123456789; }, true, ""},
        {"nine-digit code in the list", [](ContactRecord& r) { r.Code = 123456789; }, false,
         "\r\nContact 1: Code = 123456789"},
        {"call type above 255", [](ContactRecord& r) { r.Call_Type = 256; }, false, "\r\nContact 1: Call_Type = 256"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Messages and CommEncodeOK are reset per case because a failed case leaves them set; each
        // case chooses only the table it spoils.
        messages.clear();
        ctx.CommEncodeOK = true;
        Choose(c.database, !c.database);
        ContactRecord& r = c.database ? tables->RX_Contacts[0] : tables->Contacts[0];
        FillContact(r, 0);
        c.spoil(r);
        Write();
        EXPECT_FALSE(ctx.CommEncodeOK);
        // A list error adds the one-based slot and the field with its value after a line break; a
        // database error adds nothing to the key.
        EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("SetCommDataByContactError") + QLatin1String(c.where)});
        // The spoiled record is cleared so it cannot fail the next case, which may use the other
        // table.
        r = ContactRecord{};
    }
}

TEST_F(ContactCodecTest, ListRecordWithoutDigitsFailsTheDecoderAndShowsItsBytes) {
    Choose(false, true);
    FillContact(tables->Contacts[0], 0);
    Write();
    // 0xAB in the first code byte is not a pair of decimal digits, so that record fails to decode.
    image.Set(0x02680000 + 35, 0xAB);
    auto back = Codeplug::Create();
    CodecContext read{image, *back, messages};
    read.CommObj = ctx.CommObj;
    GetContactFromCommData(read);
    EXPECT_FALSE(read.CommDecodeOK);
    ASSERT_EQ(messages.texts().size(), 1);
    // The message names the record's address in hex and starts a hex dump of its bytes.
    EXPECT_TRUE(messages.texts()[0].startsWith(QStringLiteral("GetContactFromCommData_Error:0---2680000\r\n00 ")))
        << messages.texts()[0].toStdString();
}

TEST_F(ContactCodecTest, RecordsTheReadDidNotFetchAreNotDecoded) {
    Choose(true, true);
    for (int32_t i = 0; i < 3; ++i) FillContact(tables->Contacts[static_cast<size_t>(i)], i);
    for (int32_t i = 0; i < 2; ++i) FillContact(tables->RX_Contacts[i], 100 + i);
    Write();
    // List slots pointing at records 9999 (fetched), 10000 and 0x7FFFFFFF (neither).
    const struct {
        uint32_t entry;
        int16_t valid;
    } cases[] = {{9999, 1}, {10000, 0}, {0x7FFFFFFF, 0}};
    for (size_t k = 0; k < std::size(cases); ++k) {
        const uint32_t e = cases[k].entry;
        // Written little-endian over the entries of slots 0..2.
        const uint8_t bytes[] = {uint8_t(e), uint8_t(e >> 8), uint8_t(e >> 16), uint8_t(e >> 24)};
        image.Write(0x02600000 + 4 * static_cast<uint32_t>(k), bytes, 4);
    }
    // A header that counts more records than lie before its end address.
    image.Set(0x04840000, 5);

    // The header counts 5 but the end address stops after two records, so only two are decoded;
    // entry 9999 lies within the 10000 records fetched and is decoded, while 10000 and 0x7FFFFFFF
    // point past them.
    const auto back = ReadBack();
    for (size_t k = 0; k < std::size(cases); ++k) EXPECT_EQ(back->Contacts[k].Valid, cases[k].valid) << cases[k].entry;
    EXPECT_EQ(back->RX_Contacts[0].Code, tables->RX_Contacts[0].Code);
    EXPECT_EQ(back->RX_Contacts[1].Valid, 1);
    EXPECT_EQ(back->RX_Contacts[2].Valid, 0);
}

TEST_F(ContactCodecTest, ReadRenumbersTheRadiosRecordNumbersToSlotsInOnePass) {
    Choose(false, true);
    // The radio keeps slot 0 in record 1 and slot 1 in record 0.
    FillContact(tables->Contacts[0], 0);
    FillContact(tables->Contacts[1], 1);
    Write();
    const uint8_t swapped[] = {1, 0, 0, 0, 0, 0, 0, 0};
    image.Write(0x02600000, swapped, 8);

    auto back = Codeplug::Create();
    // Before the read, references hold record numbers: channel 0's Call_ID_Index 1 is record 1,
    // the group members 0 and 1 are records, and the one-key CallList 1 counts records from one.
    back->ChannelDadas[0].Valid = 1;
    back->ChannelDadas[0].Call_ID_Index = 1;
    back->ChannelDadas[1].Valid = 1;
    back->ChannelDadas[1].Call_ID_Index = 9;   // no slot holds record 9: stays pending
    back->GCall_List[0].Valid = 1;
    back->GCall_List[0].G_Count = 2;
    back->GCall_List[0].G_Call[0] = 0;
    back->GCall_List[0].G_Call[1] = 1;
    // CallAttr 2 makes this key's CallList a contact reference.
    back->SettingsData.OneKey.OneKeys[0].CallAttr = 2;
    back->SettingsData.OneKey.OneKeys[0].CallList = 1;
    CodecContext read{image, *back, messages};
    read.CommObj = ctx.CommObj;
    GetContactFromCommData(read);
    ASSERT_TRUE(read.CommDecodeOK);
    EXPECT_EQ(back->Contacts[0].Code, tables->Contacts[1].Code);
    // Record 1 is now slot 0, so the channel gets Call_ID 0 and its index is set to -1.
    EXPECT_EQ(back->ChannelDadas[0].Call_ID, 0);
    EXPECT_EQ(back->ChannelDadas[0].Call_ID_Index, -1);
    EXPECT_EQ(back->ChannelDadas[1].Call_ID_Index, 9);
    // The two members swap; mapping one number after another would turn 0 into 1 and back again,
    // so both are renumbered in one pass.
    EXPECT_EQ(back->GCall_List[0].G_Call[0], 1);
    EXPECT_EQ(back->GCall_List[0].G_Call[1], 0);
    // CallList 1, record 0 counted from one, becomes slot 1 counted from one, which is 2.
    EXPECT_EQ(back->SettingsData.OneKey.OneKeys[0].CallList, 2);
}

// ---- Compaction before a write -----------------------------------------------------------------------

TEST_F(ContactCodecTest, CompactionMovesContactsDownAndRenumbersTheirReferences) {
    Choose(false, true);
    FillContact(tables->Contacts[0], 0);
    // Slot 5 is the only contact after a gap; it moves down to slot 1.
    FillContact(tables->Contacts[5], 5);
    const int32_t code5 = tables->Contacts[5].Code;
    tables->ChannelDadas[0].Valid = 1;
    tables->ChannelDadas[0].Call_ID = 5;
    tables->ChannelDadas[1].Valid = 0;   // kept for when it is used again
    tables->ChannelDadas[1].Call_ID = 5;
    tables->ChannelDadas[2].Valid = 1;
    tables->ChannelDadas[2].Call_ID = 3;   // an empty slot: not a moved contact
    GCall& group = tables->GCall_List[0];
    group.Valid = 1;
    group.G_Count = 2;
    group.G_Call[0] = 5;
    group.G_Call[1] = 0;
    GCall& unusedGroup = tables->GCall_List[1];
    unusedGroup.Valid = 0;   // kept for when it is used again
    unusedGroup.G_Count = 1;
    unusedGroup.G_Call[0] = 5;
    auto& keys = tables->SettingsData.OneKey.OneKeys;
    keys[0].CallAttr = 2;
    keys[0].CallList = 6;
    keys[1].CallAttr = 1;   // not a contact call
    keys[1].CallList = 6;

    CompactContactList(ctx);
    EXPECT_EQ(tables->Contacts[1].Valid, 1);
    // IDs count from one; the emptied slot keeps ID 6 and only its Valid clears.
    EXPECT_EQ(tables->Contacts[1].ID, 2);
    EXPECT_EQ(tables->Contacts[1].Code, code5);
    EXPECT_EQ(tables->Contacts[5].Valid, 0);
    EXPECT_EQ(tables->Contacts[5].ID, 6);
    // Channel references are zero-based slots: 5 becomes 1 for the used and the unused channel
    // alike, while 3, an empty slot, stays.
    EXPECT_EQ(tables->ChannelDadas[0].Call_ID, 1);
    EXPECT_EQ(tables->ChannelDadas[1].Call_ID, 1);
    EXPECT_EQ(tables->ChannelDadas[2].Call_ID, 3);
    EXPECT_EQ(group.G_Call[0], 1);
    EXPECT_EQ(group.G_Call[1], 0);
    EXPECT_EQ(unusedGroup.G_Call[0], 1);
    // CallList counts from one: 6 (slot 5) becomes 2 (slot 1), but only for the key with CallAttr
    // 2.
    EXPECT_EQ(keys[0].CallList, 2);
    EXPECT_EQ(keys[1].CallList, 6);
    ASSERT_TRUE(ctx.ContactKeys);
    // Both list contacts give keys, and ListCount counts the list's share of Keys.
    EXPECT_EQ(ctx.ContactKeys->ListCount, 2);
    EXPECT_EQ(ctx.ContactKeys->Keys.size(), 2u);
}

TEST_F(ContactCodecTest, ChoiceOfTablesDecidesWhatIsPackedAndWhichListKeysStay) {
    FillContact(tables->Contacts[0], 0);
    FillContact(tables->Contacts[5], 5);
    FillContact(tables->RX_Contacts[3], 0);   // the same radio ID and call type as list contact 0
    FillContact(tables->RX_Contacts[9], 9);
    // A copy taken before any packing restores the tables for each case.
    auto packedCopy = Codeplug::Create();
    *packedCopy = *tables;
    // With both tables chosen, the list key that repeats database contact 3 is dropped, leaving
    // one list key beside two database keys; only chosen tables are packed, and an unpacked
    // database leaves RX_Contacts[1] empty with ID 0.
    const struct {
        bool database, other;
        int32_t listKeys, allKeys;
        bool listPacked, databasePacked;
    } cases[] = {
        {true, true, 1, 3, true, true},
        {false, true, 2, 2, true, false},
        {true, false, 0, 2, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.database << c.other);
        *tables = *packedCopy;
        Choose(c.database, c.other);
        CompactContactList(ctx);
        EXPECT_EQ(ctx.ContactKeys->ListCount, c.listKeys);
        EXPECT_EQ(static_cast<int32_t>(ctx.ContactKeys->Keys.size()), c.allKeys);
        EXPECT_EQ(tables->Contacts[1].Valid, c.listPacked ? 1 : 0);
        EXPECT_EQ(tables->RX_Contacts[1].Valid, c.databasePacked ? 1 : 0);
        EXPECT_EQ(tables->RX_Contacts[1].ID, c.databasePacked ? 2 : 0);
    }
    // With both chosen, list contact 0 is still written, only not looked up through the list.
    Choose(true, true);
    *tables = *packedCopy;
    Write();
    ASSERT_TRUE(ctx.CommEncodeOK);
    // Slot 0 keeps its index entry although its key was dropped.
    EXPECT_EQ(Le32(0x02600000), 0u);
    EXPECT_EQ(Le32(0x04800004), 1u);   // the one list key left is slot 1's
    EXPECT_EQ(Le32(0x04800008), 0xFFFFFFFFu);
}

TEST_F(ContactCodecTest, CallBookIsPackedInItsOrder) {
    Choose(true, false);
    // Entries 3 and 10 are in use, with gaps before and between them.
    for (int i : {3, 10}) {
        tables->CBs[i].Valid = 1;
        tables->CBs[i].CBName = QStringLiteral("Book %1").arg(i);
    }
    CompactContactList(ctx);
    // They move to the front in their old order and get IDs 1 and 2, here with only the database
    // chosen.
    EXPECT_EQ(tables->CBs[0].CBName.Text(), QStringLiteral("Book 3"));
    EXPECT_EQ(tables->CBs[1].CBName.Text(), QStringLiteral("Book 10"));
    EXPECT_EQ(tables->CBs[0].ID, 1);
    EXPECT_EQ(tables->CBs[1].ID, 2);
    EXPECT_EQ(tables->CBs[2].Valid, 0);
}

// ---- The full tables through the image ----------------------------------------------------------------

TEST_F(ContactCodecTest, FullListAndDatabaseRoundTripThroughTheImage) {
    const Codeplug& full = FullCodeplug();
    *tables = full;
    Choose(true, true);
    Write();
    ASSERT_TRUE(ctx.CommEncodeOK) << messages.texts().join('|').toStdString();
    // The 10000 list codes start at 2000000, apart from the database codes, so no list key is
    // dropped.
    EXPECT_EQ(ctx.ContactKeys->ListCount, 10000);
    EXPECT_EQ(Le32(0x04840000), 500000u);
    auto back = ReadBack();
    EXPECT_EQ(ContactsNotCarried(full, *back), 0);

    // The database lookup table is sorted by key and leads to each record's stream offset.
    uint32_t previous = 0;
    // Every 997th of the 500000 entries is sampled; each key must be no less than the one before.
    for (uint32_t j = 0; j < 500000; j += 997) {
        const uint32_t key = Le32(contact_layout::DatabaseLookupAddress(j));
        EXPECT_LE(previous, key);
        previous = key;
    }
}

}   // namespace contact_codec_test
