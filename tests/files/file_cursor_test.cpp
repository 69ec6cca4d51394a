/*
 * Checks the byte encodings a FileCursor reads and writes: scaled decimals, little-endian integers
 * of chosen widths, single bytes, and code-page texts in fixed or terminated fields. Writes go
 * through Written, which runs one lambda on a fresh cursor set to code page 1252 between
 * BeginWrite and FinishWrite and returns the buffer. Reads go through Reader, which wraps given
 * bytes in a cursor with the same code page. Most tests are case tables, each checking both the
 * value and how far FileDataPos moved. Hard failures are expected as TzError of kind BadData, and
 * soft problems as counted warnings.
 */
#include "files/file_cursor.h"

#include "app/job_warnings.h"
#include "platform/tz_error.h"
#include "support/fake_messages.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// Each int is cast to uint8_t, so a value above 255 would wrap; every case here stays within
// 0..255.
std::vector<uint8_t> CursorBytes(std::initializer_list<int> values) {
    std::vector<uint8_t> out;
    for (int v : values) out.push_back(static_cast<uint8_t>(v));
    return out;
}

// Copies a C string's bytes up to but not including its NUL, so a case that needs a terminator
// pushes it by hand, as abc0 does.
std::vector<uint8_t> CursorText(const char* text) {
    std::vector<uint8_t> out;
    for (const char* p = text; *p; ++p) out.push_back(static_cast<uint8_t>(*p));
    return out;
}

// Each call uses its own cursor, so no case sees another's bytes; FinishWrite runs before the
// buffer is taken, so the result has its final length.
std::vector<uint8_t> Written(const std::function<void(FileCursor&)>& write) {
    FileCursor c;
    c.codePage = 1252;
    c.BeginWrite();
    write(c);
    c.FinishWrite();
    return c.FileDataBuffer;
}

// The bytes are taken by value and moved in; the advance checks assume FileDataPos starts at 0.
FileCursor Reader(std::vector<uint8_t> bytes) {
    FileCursor c(std::move(bytes));
    c.codePage = 1252;
    return c;
}

}   // namespace

TEST(FileCursorNumbers, EncodingsOfTheFormat) {
    // Scale 5 means times ten to the fifth: 146.25 becomes 14625000, which is 0x00DF28E8, stored
    // low byte first in 4 bytes.
    EXPECT_EQ(Written([](FileCursor& c) { c.File_Set_Double(146.25, 5, 4); }), CursorBytes({0xE8, 0x28, 0xDF, 0x00}));
    // Only the low n bytes are kept: 0x12345678 in 2 bytes keeps 0x5678, written 78 56.
    EXPECT_EQ(Written([](FileCursor& c) { c.File_Set_Long(0x12345678, 2); }), CursorBytes({0x78, 0x56}));
    // 300 in one byte keeps 300 mod 256, which is 44 (0x2C).
    EXPECT_EQ(Written([](FileCursor& c) { c.File_Set_Long(300, 1); }), CursorBytes({0x2C}));
    EXPECT_EQ(Written([](FileCursor& c) { c.File_Set_Int(0x1234, 2); }), CursorBytes({0x34, 0x12}));
    // -255 to -1 keep a high byte of 0: the format's own quirk, read back as a small positive number.
    EXPECT_EQ(Written([](FileCursor& c) { c.File_Set_Int(-1, 2); }), CursorBytes({0xFF, 0x00}));
    // The signed form is two's complement, so -2 in 2 bytes is 0xFFFE.
    EXPECT_EQ(Written([](FileCursor& c) { c.File_Set_Int_Signed(-2, 2); }), CursorBytes({0xFE, 0xFF}));
    // Var_To_Byte gives 44 for 300 and 0 for 256, like the one-byte long above, but 0 rather than
    // 255 for -1.
    EXPECT_EQ(Written([](FileCursor& c) { c.File_Set_Byte(Var_To_Byte(300)); }), CursorBytes({44}));
    // Halves go to the even neighbour.
    EXPECT_EQ(Written([](FileCursor& c) { c.File_Set_Double(0.25, 1, 1); }), CursorBytes({2}));
    // 0.75 times 10 is 7.5, which goes up to 8, while 2.5 from 0.25 went down to 2.
    EXPECT_EQ(Written([](FileCursor& c) { c.File_Set_Double(0.75, 1, 1); }), CursorBytes({8}));
    EXPECT_EQ(Var_To_Byte(-1), 0);
    EXPECT_EQ(Var_To_Byte(255), 255);
    EXPECT_EQ(Var_To_Byte(256), 0);
}

TEST(FileCursorNumbers, ReadersOfTheFormat) {
    // Each case reads with one lambda from a fresh cursor, widening the result to double so one
    // table holds every reader.
    struct Case {
        std::vector<uint8_t> bytes;
        std::function<double(FileCursor&)> read;
        double expected;
        int32_t advance;
    };
    // Three bytes 01 02 03 read as a long are 0x030201, 197121. Four bytes are signed, so FF FF FF
    // FF is -1 and 00 00 00 80 is INT32_MIN, while two bytes FF FF give 65535. File_Get_Int of 3
    // bytes uses only the first byte, 5, yet advances by all 3.
    const Case cases[] = {
        {CursorBytes({0xE8, 0x28, 0xDF, 0x00}), [](FileCursor& c) { return c.File_Get_Double(5, 4); }, 146.25, 4},
        {CursorBytes({0x01, 0x02, 0x03}), [](FileCursor& c) { return c.File_Get_Hex_Long(3); }, 197121, 3},
        {CursorBytes({0xFF, 0xFF}), [](FileCursor& c) { return c.File_Get_Hex_Long(2); }, 65535, 2},
        {CursorBytes({0xFF, 0xFF, 0xFF, 0xFF}), [](FileCursor& c) { return c.File_Get_Hex_Long(4); }, -1, 4},
        {CursorBytes({0x00, 0x00, 0x00, 0x80}), [](FileCursor& c) { return c.File_Get_Hex_Long(4); }, INT32_MIN, 4},
        {CursorBytes({0xFF, 0xFF}), [](FileCursor& c) { return c.File_Get_Int_Signed(2); }, -1, 2},
        {CursorBytes({0xFF, 0x7F}), [](FileCursor& c) { return c.File_Get_Int(2); }, 32767, 2},
        {CursorBytes({0x05, 0x06, 0x07}), [](FileCursor& c) { return c.File_Get_Int(3); }, 5, 3},
        {CursorBytes({0x9C}), [](FileCursor& c) { return c.File_Get_Byte(); }, 156, 1},
    };
    for (const Case& k : cases) {
        FileCursor c = Reader(k.bytes);
        EXPECT_EQ(k.read(c), k.expected);
        // The advance equals the field width even where fewer bytes feed the value.
        EXPECT_EQ(c.FileDataPos, k.advance);
    }
}

TEST(FileCursorNumbers, ScaledPairsRoundTrip) {
    struct Case {
        double value;
        int16_t scale;
        int32_t n;
    };
    // Each value times ten to its scale is whole and fits its width: 438.12345 at scale 5 is
    // 43812345, which needs 4 bytes, and 144.8 at scale 5 is 14480000, within 3.
    const Case cases[] = {{438.12345, 5, 4}, {144.8, 5, 3}, {151.4, 1, 2}, {2.5, 1, 2}, {0.01, 2, 2}, {0, 5, 4}};
    for (const Case& k : cases) {
        FileCursor c = Reader(Written([&](FileCursor& w) { w.File_Set_Double(k.value, k.scale, k.n); }));
        // The write fills exactly n bytes, neither padding nor cutting, before the value is read
        // back.
        ASSERT_EQ(c.Length(), k.n);
        EXPECT_DOUBLE_EQ(c.File_Get_Double(k.scale, k.n), k.value) << k.value;
    }
}

TEST(FileCursorNumbers, ValuesThatCannotBeStoredFail) {
    // Each write is out of range for its width: -1 and 2 to the 32nd for the 4-byte long, a
    // negative scaled value, 1e12 at scale 5 for 4 bytes, -256 and 40000 for the 2-byte int whose
    // stored range reaches -255 at the low end, and -40000 for the signed int.
    const std::function<void(FileCursor&)> writes[] = {
        [](FileCursor& c) { c.File_Set_Long(-1, 4); },
        [](FileCursor& c) { c.File_Set_Long(int64_t{1} << 32, 4); },
        [](FileCursor& c) { c.File_Set_Double(-0.5, 1, 2); },
        [](FileCursor& c) { c.File_Set_Double(1e12, 5, 4); },
        [](FileCursor& c) { c.File_Set_Int(-256, 2); },
        [](FileCursor& c) { c.File_Set_Int(40000, 2); },
        [](FileCursor& c) { c.File_Set_Int_Signed(-40000, 2); },
    };
    for (const auto& write : writes) {
        FileCursor c;
        try {
            write(c);
            // Reached only when the write returned; ADD_FAILURE records it and the loop goes on to
            // the next case.
            ADD_FAILURE() << "no failure";
        } catch (const TzError& e) {
            EXPECT_EQ(e.kind(), ErrorKind::BadData);
        }
    }
}

TEST(FileCursorNumbers, TwoByteNumberWithHighBitIsDamage) {
    // A high byte of 0x80 sets the top bit, so the 2-byte reader refuses it as damage, while FF 7F
    // read as 32767 earlier passes.
    FileCursor c = Reader(CursorBytes({0x00, 0x80}));
    try {
        c.File_Get_Int(2);
        ADD_FAILURE() << "no failure";
    } catch (const TzError& e) {
        EXPECT_EQ(e.kind(), ErrorKind::BadData);
    }
}

TEST(FileCursorNumbers, ScaleOutsideTheTableWarnsAndScaleZeroCannotBeRead) {
    JobWarnings warnings;
    // GetValid_Ddl turns a scale into a power of ten, so 9 gives 1e9; 10 lies outside and gives 0
    // with one warning.
    EXPECT_EQ(GetValid_Ddl(10, &warnings), 0);
    EXPECT_EQ(warnings.Count("GetValid_Ddl Error!"), 1);
    // Scale 0 also gives 0 but adds no warning, as the report of a single text below shows.
    EXPECT_EQ(GetValid_Ddl(0, &warnings), 0);
    EXPECT_EQ(GetValid_Ddl(9, &warnings), 1e9);
    FakeMessages messages;
    warnings.Report(messages);
    EXPECT_EQ(messages.texts(), QStringList{"GetValid_Ddl Error!"});

    FileCursor c = Reader(CursorBytes({1, 0}));
    // A read at scale 0 throws instead of returning a value.
    EXPECT_THROW(c.File_Get_Double(0, 2), TzError);
}

// Every reader, given one byte less than it needs, throws one decode error and reads nothing outside.
TEST(FileCursorBounds, ShortReadsThrowBadData) {
    struct Case {
        int32_t needs;
        std::function<void(FileCursor&)> read;
    };
    const Case cases[] = {
        {1, [](FileCursor& c) { c.File_Get_Byte(); }},
        {2, [](FileCursor& c) { c.File_Get_Int(2); }},
        {3, [](FileCursor& c) { c.File_Get_Int(3); }},
        {2, [](FileCursor& c) { c.File_Get_Int_Signed(2); }},
        {4, [](FileCursor& c) { c.File_Get_Hex_Long(4); }},
        {3, [](FileCursor& c) { c.File_Get_Double(5, 3); }},
        {8, [](FileCursor& c) { c.File_Get_Byte_Data_Str(8, 0); }},
        {7, [](FileCursor& c) { c.File_Get_Byte_Data_Str(0, 7); }},   // no terminator within the data
    };
    for (const Case& k : cases) {
        for (int32_t start : {0, 5}) {
            // The buffer holds start plus needs minus one bytes of 'A', so the read falls one byte
            // short wherever it starts; at start 5 the bound has to count from the position, not
            // from 0.
            std::vector<uint8_t> bytes(static_cast<size_t>(start + k.needs - 1), 0x41);
            FileCursor c = Reader(bytes);
            c.FileDataPos = start;
            try {
                k.read(c);
                ADD_FAILURE() << "needs " << k.needs;
            } catch (const TzError& e) {
                EXPECT_EQ(e.kind(), ErrorKind::BadData);
            }
            // Exactly enough bytes is fine.
            bytes.push_back(0x41);
            FileCursor full = Reader(bytes);
            full.FileDataPos = start;
            EXPECT_NO_THROW(k.read(full));
            // With the byte added, every read ends exactly at the end of the buffer.
            EXPECT_TRUE(full.AtEnd());
        }
    }
    FileCursor past = Reader(CursorBytes({1, 2}));
    // Positions past the end or below 0 throw as well.
    past.FileDataPos = 3;
    EXPECT_THROW(past.File_Get_Byte_Data_Str(0, 4), TzError);
    past.FileDataPos = -1;
    EXPECT_THROW(past.File_Get_Byte(), TzError);
}

TEST(FileCursorTexts, ReadFixedAndTerminatedFields) {
    // The reader's result is the text and one NUL after it.
    struct Case {
        std::vector<uint8_t> bytes;
        int32_t fixedLen, maxLen;
        QString text;
        int32_t advance;
    };
    // ab8 is AB padded with NULs to an 8-byte fixed field; abc0 is a terminated ABC followed by a
    // Z that the reader must leave.
    std::vector<uint8_t> ab8 = CursorText("AB");
    ab8.resize(8, 0);
    std::vector<uint8_t> abc0 = CursorText("ABC");
    abc0.push_back(0);
    abc0.push_back('Z');
    // A terminated read consumes its NUL, so ABC advances 4 and an empty text advances 1; with no
    // NUL within maxLen it stops at maxLen, so ABCDEFGHI with 7 gives 7 letters. A fixed read
    // advances fixedLen and ends the text at the first NUL. Code page 1252 turns 0xE9 into é, and
    // blanks are kept on reading.
    const Case cases[] = {
        {ab8, 8, 0, "AB", 8},
        {abc0, 0, 7, "ABC", 4},
        {CursorText("ABCDEFGHI"), 0, 7, "ABCDEFG", 7},
        {CursorBytes({0, 'A', 'B'}), 0, 7, "", 1},
        {CursorText("ABCD"), 4, 0, "ABCD", 4},             // a full fixed field has no terminator
        {CursorBytes({'A', 0, 'B', 'C'}), 4, 9, "A", 4},   // the fixed length wins over the maximum
        {CursorBytes({0xE9, 't', 0xE9, 0}), 0, 8, QString::fromUtf8("été"), 4},
        {CursorBytes({'H', 'I', ' ', ' ', 0}), 0, 8, "HI  ", 5},
        {CursorBytes({'H', 'I', ' ', 0, 0, 0}), 6, 0, "HI ", 6},
    };
    for (const Case& k : cases) {
        FileCursor c = Reader(k.bytes);
        // Compared with the text plus one QChar(0), since the reader's result carries the
        // terminator.
        EXPECT_EQ(c.File_Get_Byte_Data_Str(k.fixedLen, k.maxLen), k.text + QChar(0));
        EXPECT_EQ(c.FileDataPos, k.advance) << k.text.toStdString();
    }
}

TEST(FileCursorTexts, WriteFixedAndTerminatedFields) {
    struct Case {
        QString text;
        int32_t fixedLen, maxLen;
        std::vector<uint8_t> bytes;
    };
    // A terminated field of maxLen 7 holds at most 7 bytes, and a text that fills them gets no
    // NUL; a fixed field is padded with NULs or cut to its length. Blanks at the very end of the
    // text are dropped and the text is cut at its first NUL, so blanks that stood before that NUL
    // stay.
    const Case cases[] = {
        {"ABCDEFGH", 0, 7, CursorText("ABCDEFG")},
        {"AB", 0, 7, CursorBytes({'A', 'B', 0})},
        {"AB", 4, 0, CursorBytes({'A', 'B', 0, 0})},
        {"ABCDEF", 4, 0, CursorText("ABCD")},
        {"", 0, 7, CursorBytes({0})},
        {"AB   ", 0, 7, CursorBytes({'A', 'B', 0})},                            // trailing blanks go
        {QString("A ") + QChar(0) + "xyz", 0, 7, CursorBytes({'A', ' ', 0})},   // cut at the first NUL
        {QString::fromUtf8("été"), 0, 8, CursorBytes({0xE9, 't', 0xE9, 0})},
        {QString(QChar(0)) + "AB", 0, 7, CursorBytes({0})},
        {QString(70, u'x') + "  ", 0, 80,
         [] {
             auto b = CursorText(std::string(70, 'x').c_str());
             b.push_back(0);
             return b;
         }()},
        {QString::fromUtf8("é ") + QChar(0), 3, 0, CursorBytes({0xE9, ' ', 0})},   // a blank before the NUL stays
        {QString(60, u'x') + QString::fromUtf8("é"), 0, 80,
         [] {
             auto b = CursorText(std::string(60, 'x').c_str());
             b.push_back(0xE9);
             b.push_back(0);
             return b;
         }()},
    };
    for (const Case& k : cases) {
        EXPECT_EQ(Written([&](FileCursor& c) { c.File_Set_Byte_Data_Str(k.text, k.fixedLen, k.maxLen); }), k.bytes)
            << k.text.toStdString();
        // A record's field as stored, blank-padded, writes the same bytes.
        const std::u16string stored = (k.text + QString(8, u' ')).toStdU16String();
        EXPECT_EQ(Written([&](FileCursor& c) {
                      c.File_Set_Byte_Data_Str(std::u16string_view(stored), k.fixedLen, k.maxLen);
                  }),
                  k.bytes)
            << "stored " << k.text.toStdString();
    }
}

TEST(FileCursorTexts, BothLengthsBelowOneWarnAndGoOn) {
    JobWarnings warnings;
    // With both lengths 0 the writer warns once and still writes the whole text and a NUL; the
    // reader warns once and reads one byte, so AB gives A and advances 1. The report keeps the two
    // warnings in the order they arose.
    EXPECT_EQ(Written([&](FileCursor& c) {
                  c.warnings = &warnings;
                  c.File_Set_Byte_Data_Str("ABC", 0, 0);
              }),
              CursorBytes({'A', 'B', 'C', 0}));
    EXPECT_EQ(warnings.Count("File_Set_Byte_Data_Str Error"), 1);
    FileCursor c = Reader(CursorText("AB"));
    c.warnings = &warnings;
    EXPECT_EQ(c.File_Get_Byte_Data_Str(0, 0), QString("A") + QChar(0));
    EXPECT_EQ(c.FileDataPos, 1);
    FakeMessages messages;
    warnings.Report(messages);
    EXPECT_EQ(messages.texts(), (QStringList{"File_Set_Byte_Data_Str Error", "File_Get_Byte_Data_Str Error"}));
}

TEST(FileCursorTexts, DoubleByteTextsCountTwoBytes) {
    const QString text = QString::fromUtf8("中文");   // 4 bytes in code page 936
    FileCursor w;
    w.codePage = 936;
    // Terminated: the 4 bytes and a NUL, 5 in all.
    w.File_Set_Byte_Data_Str(text, 0, 8);
    w.File_Set_Byte_Data_Str(text, 3, 0);   // a fixed field may split a character
    w.FinishWrite();
    ASSERT_EQ(w.Length(), 5 + 3);
    FileCursor r(w.FileDataBuffer);
    r.codePage = 936;
    EXPECT_EQ(r.File_Get_Byte_Data_Str(0, 8), text + QChar(0));
    EXPECT_EQ(r.FileDataPos, 5);
    // The fixed field holds the first character whole and half of the second, so only the start of
    // the text is checked.
    EXPECT_TRUE(r.File_Get_Byte_Data_Str(3, 0).startsWith(QString::fromUtf8("中")));
    EXPECT_TRUE(r.AtEnd());
}

TEST(FileCursorBuffer, WriterGrowsOverwritesAndCuts) {
    FileCursor c;
    c.BeginWrite();
    // 300000 longs of 4 bytes grow the buffer to 1200000 bytes.
    for (int i = 0; i < 300000; ++i) c.File_Set_Long(i, 4);
    EXPECT_EQ(c.FileDataPos, 1200000);
    // Going back overwrites in place; File_Set_Int with n other than 2 leaves its other bytes alone.
    c.FileDataPos = 4;
    // Position 4 held the long 1, bytes 01 00 00 00; the 3-byte int replaces the first of them.
    c.File_Set_Int(0x12, 3);
    EXPECT_EQ(c.FileDataBuffer[4], 0x12);
    EXPECT_EQ(c.FileDataBuffer[5], 0);
    EXPECT_EQ(c.FileDataBuffer[7], 0);
    // FinishWrite keeps the buffer up to FileDataPos, so the position is put back at the end
    // before it.
    c.FileDataPos = 1200000;
    c.FinishWrite();
    EXPECT_EQ(c.Length(), 1200000);
    c.FileDataPos = 4 * 299999;
    EXPECT_EQ(c.File_Get_Hex_Long(4), 299999);

    // A new write starts empty.
    c.BeginWrite();
    c.File_Set_Int(5, 3);
    c.FinishWrite();
    EXPECT_EQ(c.FileDataBuffer, CursorBytes({5, 0, 0}));

    FileCursor arrays;
    const QByteArray data("\x01\x02\x03", 3);
    // A count of 0 writes the whole array and 2 its first two bytes; a count beyond the array's 3
    // bytes throws.
    arrays.File_Set_Byte_Array(data, 0);
    arrays.File_Set_Byte_Array(data, 2);
    arrays.FinishWrite();
    EXPECT_EQ(arrays.FileDataBuffer, CursorBytes({1, 2, 3, 1, 2}));
    EXPECT_THROW(arrays.File_Set_Byte_Array(data, 4), TzError);
}
