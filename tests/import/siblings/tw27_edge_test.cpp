// TW27 payloads at their edges: repeated records, texts at their limits, blocks that end short,
// the tail sections' capacities and orders.
#include "import/siblings/tw27/tw27_import.h"
#include "import/siblings/tw27/tw27_payload.h"

#include "files/file_cursor.h"
#include "siblings_env.h"
#include "support/payload_builder.h"
#include "support/tw27_file_builder.h"
#include "versioned_file_test.h"

#include <gtest/gtest.h>

namespace tw27_edge_test {
namespace {

// The records a TW27 parse fills, kept for the whole executable; At and Text read them after
// Parse.
Sibling::Records& FamilyRecords() { return TestRecords(Tw27::Tables()); }

// Names the family's tables for ParsePayload.
constexpr FamilyUnderTest Family{Tw27::Tables};

// Parses the builder's payload into the family's records; the messages shown land in `shown`.
bool Parse(const Tw27FileBuilder& file, QStringList* shown = nullptr) { return ParsePayload(Family, file, shown); }

// The value of element `element` of field `field` in entry `entry` of `table`.
const Sibling::Value& At(const char* table, const char* field, int entry = 0, int element = 0) {
    return ValueAt(FamilyRecords()[table], entry, field, element);
}
// The same value's text, cut at its first 0 byte.
QString Text(const char* table, const char* field, int entry = 0, int element = 0) {
    return RTrimAtNul(At(table, field, entry, element).T);
}

// Two records are both numbered 3: the first at 145 MHz named "First" with Dup 1, the second at
// 430 MHz named "Second". Entry 3 ends up holding only the second record, with Dup back to 0 and
// nothing of the first merged in.
TEST(Tw27Edges, TheLaterOfTwoChannelRecordsWithOneNumberStandsWhole) {
    Tw27FileBuilder file;
    QByteArray first = Tw27Channel(3, file.version, 145.0, "First");
    first[6] = 1;   // Dup
    file.Set("channels", PayloadBuilder().H(2, 2).Raw(first).Raw(Tw27Channel(3, file.version, 430.0, "Second")));
    ASSERT_TRUE(Parse(file));
    EXPECT_EQ(At("Channel", "Valid", 3).I, 1);
    EXPECT_DOUBLE_EQ(At("Channel", "RX_Fre", 3).D, 430.0);
    EXPECT_EQ(At("Channel", "Dup", 3).I, 0);
    EXPECT_EQ(Text("Channel", "Name", 3), "Second");
}

TEST(Tw27Edges, CallBookNumberOfNoBytesTakesOne) {
    Tw27FileBuilder file;
    // One record, index 4, with a number length of 0; the '7' after it is still read as the
    // number, followed by the 15-byte name.
    file.Set("callBook", PayloadBuilder().B(1).B(4).B(0).B('7').Z(15, "Book"));
    QStringList shown;
    ASSERT_TRUE(Parse(file, &shown));
    // The parse succeeds but shows this one message.
    EXPECT_EQ(shown, QStringList{"File_Get_Byte_Data_Str Error"});
    EXPECT_EQ(Text("CB", "CallID", 4), "7");
    EXPECT_EQ(Text("CB", "CBName", 4), "Book");
}

TEST(Tw27Edges, RadioIdNamesGrowFrom16To26BytesAtV1255) {
    for (int v : {1254, 1255}) {
        SCOPED_TRACE(v);
        Tw27FileBuilder file;
        file.version = v;
        // Sixteen bytes without a 0, then "QR": the older file ends the name there and reads
        // "QR" as the next radio ID's slot and code.
        PayloadBuilder persons;
        // Both files start with slot 0, code 1 and sixteen letters. The 1254 file counts two radio
        // IDs and adds a second with code 2; the 1255 file counts one, whose name takes ten more
        // bytes.
        persons.B(v == 1254 ? 2 : 1).B(0).H(3, 1).Raw("ABCDEFGHIJKLMNOP");
        if (v == 1254)
            persons.B(1).H(3, 2).Z(16, "Two");
        else
            persons.Z(10, "QR");
        file.Set("persons", persons);
        ASSERT_TRUE(Parse(file));
        EXPECT_EQ(Text("Person", "Name", 0), v == 1254 ? "ABCDEFGHIJKLMNOP" : "ABCDEFGHIJKLMNOPQR");
        // Entry 1 is valid only in the 1254 file, where the name stops at sixteen bytes.
        EXPECT_EQ(At("Person", "Valid", 1).I, v == 1254 ? 1 : 0);
    }
}

TEST(Tw27Edges, ABlockWithoutAByteAfterItsLastRecordDropsIt) {
    const QByteArray two = CompressedContact(11, 1, 0, 0, {"One"}) + CompressedContact(22, 2, 0, 0, {"Two"});
    for (int endBytes : {1, 0}) {
        SCOPED_TRACE(endBytes);
        Tw27FileBuilder file;
        // The same two-record block goes into both the contact list and the database, with one end
        // byte or none.
        file.Set("contacts", PayloadBuilder().Block(two, endBytes));
        file.Set("database", PayloadBuilder().Block(two, endBytes));
        ASSERT_TRUE(Parse(file));
        EXPECT_EQ(At("Contact", "Valid", 0).I, 1);
        // With no end byte the second record is dropped from both tables, so entry 1 is valid only
        // when endBytes is 1.
        EXPECT_EQ(At("Contact", "Valid", 1).I, endBytes);
        EXPECT_EQ(FamilyRecords().Database.At(1).Valid, endBytes);
        EXPECT_EQ(FamilyRecords().Database.At(1).Code, endBytes ? 22 : 2);   // reset: ID = Code = index + 1
    }
}

TEST(Tw27Edges, TwoToneDecodesAreNumberedByTheirIndexFromZero) {
    Tw27FileBuilder file;
    // One record for index 15, with tones 10000 and 12000; entries 0 to 14 come only from the
    // reset.
    file.Set("tone2Decodes", PayloadBuilder().B(1).B(15).H(2, 10000).H(2, 12000).B(1).Z(16, "Last"));
    ASSERT_TRUE(Parse(file));
    EXPECT_EQ(At("Tone2_Decode", "ID", 0).I, 0);
    // An entry the file does not hold still has an ID equal to its index, and Valid 0.
    EXPECT_EQ(At("Tone2_Decode", "ID", 3).I, 3);
    EXPECT_EQ(At("Tone2_Decode", "Valid", 3).I, 0);
    EXPECT_EQ(At("Tone2_Decode", "ID", 15).I, 15);
    // The stored 12000 reads as 1200.0, a tenth of it.
    EXPECT_DOUBLE_EQ(At("Tone2_Decode", "SecondTone", 15).D, 1200.0);
}

TEST(Tw27Edges, TheDisplaySettingsOfV1288ComeAfterTheGroupsOfV1298To1302) {
    Tw27FileBuilder file;   // V1306
    QByteArray options2 = file.Section("options2");
    // The last four bytes of options2 are group 33; 13 and 12 bytes before it lie groups 29 and
    // 30.
    const qsizetype group33 = options2.size() - 4;
    options2[group33 - 13] = 9;   // VcallRpheader, group 29
    options2[group33 - 12] = 8;   // SateLocalKind, group 30
    // These are the four bytes of group 33: ChanDisCtr reads the first (1) and AnaMic the last
    // (4).
    options2.replace(group33, 4, QByteArray::fromHex("01020304"));
    file.Set("options2", options2);
    ASSERT_TRUE(Parse(file));
    EXPECT_EQ(At("OptionEx", "VcallRpheader").I, 9);
    EXPECT_EQ(At("OptionEx", "SateLocalKind").I, 8);
    EXPECT_EQ(At("OptionEx", "ChanDisCtr").I, 1);
    EXPECT_EQ(At("OptionEx", "AnaMic").I, 4);
}

TEST(Tw27Edges, NxdnGroupsHoldAtMost64Members) {
    for (int members : {64, 65}) {
        SCOPED_TRACE(members);
        Tw27FileBuilder file;
        QByteArray nxdn = file.Section("nxdn");
        nxdn.chop(1);   // the group count of 0
        PayloadBuilder groups;
        // One group, number 7, with a 35-byte name and the member count, then that many two-byte
        // members 100, 101 and so on.
        groups.Raw(nxdn).B(1).B(7).Z(35, "Talk").B(members);
        for (int m = 0; m < members; ++m) groups.H(2, 100 + m);
        file.Set("nxdn", groups);
        // 64 members parse; 65 make the parse fail.
        EXPECT_EQ(Parse(file), members == 64);
        if (members == 64) {
            // Member 63 is 100 + 63 = 163.
            EXPECT_EQ(At("NxdnGroup", "G_Call", 7, 63).I, 163);
        }
    }
}

TEST(Tw27Edges, MdcContactIndexesEndAt127) {
    for (int index : {127, 128}) {
        SCOPED_TRACE(index);
        Tw27FileBuilder file;
        // One MDC contact at the given index; 127 parses and 128 fails.
        file.Set("mdcContacts", PayloadBuilder().B(1).B(index).Bs({1, 2, 3}).H(2, 4).H(2, 5).Z(16, "Mdc"));
        EXPECT_EQ(Parse(file), index == 127);
        if (index == 127) {
            // ID is index + 1, so index 127 gives 128.
            EXPECT_EQ(At("MdcContact", "ID", 127).I, 128);
        }
    }
}

TEST(Tw27Edges, AV1305FileHoldsAllPrivateFirstPassesBeforeTheSecond) {
    Tw27FileBuilder file;
    file.version = 1305;
    PayloadBuilder privates;
    // Two private records: first each one's code, two bytes, name and ID, then each one's ring
    // byte and texts.
    privates.H(2, 2);
    privates.H(2, 1001).B(1).B(0).Z(16, "Ann").H(2, 11);
    privates.H(2, 1002).B(0).B(1).Z(16, "Bob").H(2, 12);
    privates.B(3).Z(16, "Rome").Z(12, "AA1A").Z(17, "").Z(17, "Italy").Z(17, "");
    privates.B(2).Z(16, "Oslo").Z(12, "BB2B").Z(17, "").Z(17, "Norway").Z(17, "Note");
    file.Set("privates", privates);
    ASSERT_TRUE(Parse(file));
    // Element 1 holds the second record of both passes (Bob, code 1002, ID 12, Norway, Note);
    // element 0 holds the first (ring 3, Rome).
    EXPECT_EQ(At("Private", "Code", 0, 1).I, 1002);
    EXPECT_EQ(Text("Private", "name", 0, 1), "Bob");
    EXPECT_EQ(At("Private", "ID", 0, 1).I, 12);
    EXPECT_EQ(At("Private", "Ring", 0, 0).I, 3);
    EXPECT_EQ(Text("Private", "City", 0, 0), "Rome");
    EXPECT_EQ(Text("Private", "Country", 0, 1), "Norway");
    EXPECT_EQ(Text("Private", "Remarks", 0, 1), "Note");
}

}   // namespace
}   // namespace tw27_edge_test
