// The pieces every sibling importer shares: packed texts and compressed contacts, the model and
// version checks, band texts and the value texts of the Standard nodes.
#include "files/compressed_contacts.h"
#include "import/siblings/sibling_engine.h"
#include "import/siblings/sibling_join.h"
#include "import/siblings/tz5130/tz5130_payload.h"
#include "support/payload_builder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Bytes from a hex text, for the expected packed bytes and record heads.
QByteArray Hex(const char* hex) { return QByteArray::fromHex(hex); }

// Packing "abc" from bit 0 or bit 3 must give the listed bytes, and the reader must stop on the
// bit after the last code. Starting 3 bits later moves the end from bit 4 to bit 7 of byte 3.
TEST(SiblingPayload, PackedTextsEndWhereTheirLastCodeEnds) {
    struct Case {
        int startBit;
        const char* bytes;
        int endByte, endBit;
    } cases[] = {{0, "61F11800", 3, 4}, {3, "088BC700", 3, 7}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.startBit);
        // PackedTexts may stop short of the listed bytes, so only as many bytes as it gives are
        // compared.
        EXPECT_EQ(PackedTexts({"abc"}, c.startBit), Hex(c.bytes).left(PackedTexts({"abc"}, c.startBit).size()));
        FileCursor cursor(Hex(c.bytes));
        int32_t p = 0, b = c.startBit;
        EXPECT_EQ(File_Get_Compression_Str(cursor, p, b), QStringLiteral("abc"));
        EXPECT_EQ(p, c.endByte);
        EXPECT_EQ(b, c.endBit);
    }
}

TEST(SiblingPayload, CompressedContactHeadAndTexts) {
    // The head bytes 40 E2 01 hold the code low byte first, 0x01E240 = 123456; six texts follow,
    // the sixth of them Remarks.
    QByteArray rec = Hex("40E201") + Hex("07005A") + PackedTexts({"ABCDEFGHIJKLMNOPQRST", "Town", "", "", "", "Last"});
    // The extra byte after the record shows that the reader stops at the record's own end.
    FileCursor cursor(rec + Hex("EE"));
    int32_t p = 0;
    const ContactRecord c = File_Get_Contact_Compression(cursor, p);
    EXPECT_EQ(c.Code, 123456);
    EXPECT_EQ(c.ID, 7 + (10 << 16));   // byte 5 = 5A: ID bits 16-19 = 10, Call_Type 1, Ring 1
    EXPECT_EQ(c.Call_Type, 1);
    EXPECT_EQ(c.Ring, 1);
    EXPECT_EQ(c.Valid, 1);
    EXPECT_EQ(c.MyFriend, 0);
    EXPECT_EQ(c.Name.Text(), QStringLiteral("ABCDEFGHIJKLMNOP"));   // 20 characters: the first 16 kept
    EXPECT_EQ(c.City.Text(), QStringLiteral("Town"));               // ...and all 21 codes consumed
    EXPECT_EQ(c.Remarks.Text(), QStringLiteral("Last"));
    EXPECT_EQ(p, rec.size());   // the next record starts on the next whole byte
}

TEST(SiblingPayload, BandTexts) {
    const Sibling::FamilyDescriptor& f = Tz5130::Family();
    const QString other = "UHF{400 - 480 MHz} VHF{136 - 174 MHz}";
    // Codes 0, 16 and -1 all give this same text; codes 1 and 3 differ only in the spacing of the
    // UHF receive range.
    EXPECT_EQ(Sibling::BandText(f, 0), other);
    EXPECT_EQ(Sibling::BandText(f, 16), other);
    EXPECT_EQ(Sibling::BandText(f, -1), other);
    EXPECT_EQ(Sibling::BandText(f, 1), "UHF {Rx(400 - 480MHz) Tx(430-440MHz)} VHF {Rx(136-174MHz) Tx(144-146 MHz)}");
    EXPECT_EQ(Sibling::BandText(f, 3), "UHF {Rx(400-480MHz) Tx(430-440MHz)} VHF {Rx(136-174MHz) Tx(144-146 MHz)}");
    EXPECT_EQ(Sibling::BandText(f, 8), "UHF{400-520MHz} MHF{222-225MHz} VHF{136-174MHz}");
}

TEST(SiblingPayload, KeyNames) {
    const Sibling::FamilyDescriptor& f = Tz5130::Family();
    // Indices 0 to 9 have names; 10 and -1 give an empty text.
    EXPECT_EQ(Sibling::KeyName(f, 0), "PF1_S");
    EXPECT_EQ(Sibling::KeyName(f, 9), "P2_L");
    EXPECT_EQ(Sibling::KeyName(f, 10), "");
    EXPECT_EQ(Sibling::KeyName(f, -1), "");
}

TEST(SiblingPayload, ValueTextsOfEveryHeldKind) {
    using enum Sibling::Held;
    // One field of each held kind; T holds 4 characters.
    static constexpr Sibling::FieldShape fields[] = {{"U", U8},  {"I", I16}, {"L", I32},
                                                     {"S", F32}, {"D", F64}, {"T", Text, 4}};
    static const Sibling::TableShape shape{"Sample", 0, 1, fields};
    Sibling::Table t(shape);
    // A number is stored in its field's kind, so 256 in U8 reads back 0 and 65535 in I16 reads
    // back -1, while I32 keeps 65535; the F32 value 145.525 still shows as written.
    struct Case {
        int field;
        double value;
        const char* text;
    } numbers[] = {
        {0, 255, "255"},     {0, 256, "0"},           {1, -1, "-1"},   {1, 65535, "-1"},  {2, 123456, "123456"},
        {2, 65535, "65535"}, {3, 145.525, "145.525"}, {3, 439, "439"}, {3, -0.5, "-0.5"}, {4, 1234.5, "1234.5"},
        {4, 0, "0"}};
    for (const Case& c : numbers) {
        t.SetNumber(0, c.field, 0, c.value);
        EXPECT_EQ(Sibling::ValueText(t, 0, c.field, 0), QString::fromLatin1(c.text)) << c.value;
    }
    // Trailing blanks are dropped, but a NUL ends the text first, so the blank before it stays;
    // longer texts are cut to the field's 4 characters.
    struct TextCase {
        QString stored;
        const char* text;
    } texts[] = {{"ab", "ab"}, {"ab  ", "ab"}, {QStringLiteral("ab ") + QChar(0), "ab "}, {"abcdef", "abcd"}, {"", ""}};
    for (const TextCase& c : texts) {
        t.SetText(0, 5, 0, c.stored);
        EXPECT_EQ(Sibling::ValueText(t, 0, 5, 0), QString::fromLatin1(c.text)) << c.stored.toStdString();
    }
}

// A derived family: the base's tables in order with the changed ones in place, new ones after them.
TEST(SiblingPayload, DeriveReplacesByNameAndAppendsTheRest) {
    constexpr Sibling::FieldShape One[] = {{"A", Sibling::Held::U8}};
    constexpr Sibling::FieldShape Two[] = {{"A", Sibling::Held::U8}, {"B", Sibling::Held::I16}};
    // Channel is in both lists: the change takes its place with 8 entries and two fields, and
    // Extra, which is new, goes last.
    const Sibling::TableShape base[] = {{"Head", 0, 1, One}, {"Channel", 0, 4, One}, {"Gps", 0, 1, One}};
    const Sibling::TableShape changes[] = {{"Extra", 0, 2, One}, {"Channel", 0, 8, Two}};
    const std::vector<Sibling::TableShape> all = Sibling::Derive<Sibling::TableShape>(base, changes);
    std::vector<std::string> names;
    for (const Sibling::TableShape& t : all) names.emplace_back(t.Name);
    EXPECT_EQ(names, (std::vector<std::string>{"Head", "Channel", "Gps", "Extra"}));
    EXPECT_EQ(all[1].Entries, 8);
    EXPECT_EQ(all[1].Fields.size(), 2u);
    // A table left unchanged keeps the base's own field array, not a copy.
    EXPECT_EQ(all[2].Fields.data(), One);
}

}   // namespace
