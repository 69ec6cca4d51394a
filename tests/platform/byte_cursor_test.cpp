/*
 * Checks ByteReader and ByteWriter over fixed byte arrays. Each read form returns its value and
 * moves the position by its width. A read past the end throws a BadData TzError that names the
 * reader's label and leaves the position where it was. The writer lays down the same forms and
 * grows the array, so a reader reads them back.
 */
#include "platform/byte_cursor.h"

#include "platform/tz_error.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>

namespace {

// Bytes whose every position differs, so a read from the wrong place or in the wrong order shows.
constexpr std::array<uint8_t, 6> kBytes{0x81, 0x02, 0x93, 0xF4, 0x05, 0x06};

TEST(ByteReader, ReadsEachFormInItsOrderAndSign) {
    struct Case {
        const char* form;
        std::function<int64_t(ByteReader&)> read;
        int64_t expected;
        size_t after;
    };
    // Each case starts a fresh reader at 0 unless At moves it; I16Le at 2 takes 0x93 then 0xF4,
    // giving 0xF493, which is negative as int16, and ends at 4.
    const Case cases[] = {
        {"U8", [](ByteReader& r) { return r.U8(); }, 0x81, 1},
        {"U16Le", [](ByteReader& r) { return r.U16Le(); }, 0x0281, 2},
        {"I16Le", [](ByteReader& r) { return r.At(2).I16Le(); }, int16_t(0xF493), 4},
        {"U16Be", [](ByteReader& r) { return r.U16Be(); }, 0x8102, 2},
        {"U32Le", [](ByteReader& r) { return r.U32Le(); }, 0xF4930281, 4},
        {"I32Le", [](ByteReader& r) { return r.I32Le(); }, int32_t(0xF4930281), 4},
        {"U32Be", [](ByteReader& r) { return r.At(1).U32Be(); }, 0x0293F405, 5},
        {"Le(3)", [](ByteReader& r) { return r.At(1).Le(3); }, 0xF49302, 4},
        {"Be(3)", [](ByteReader& r) { return r.At(3).Be(3); }, 0xF40506, 6},
    };
    for (const Case& c : cases) {
        ByteReader r(kBytes);
        EXPECT_EQ(c.read(r), c.expected) << c.form;
        EXPECT_EQ(r.Pos(), c.after) << c.form;
    }
}

TEST(ByteReader, AShortReadThrowsBadDataNamingWhereAndKeepsThePosition) {
    const QByteArray bytes = QByteArray::fromHex("0102030405");
    ByteReader r(bytes, "list count reply");
    // At position 3 of 5 bytes only 2 remain, so the 4-byte read below fails with the counts the
    // message states.
    r.At(3);
    try {
        r.U32Le();
        FAIL() << "no error";
    } catch (const TzError& e) {
        EXPECT_EQ(e.kind(), ErrorKind::BadData);
        EXPECT_EQ(e.message(), QStringLiteral("list count reply: 4 bytes wanted at position 3, 2 there"));
    }
    // The failed read moved nothing, so the next two bytes are still 0x04 0x05.
    EXPECT_EQ(r.Pos(), 3u);
    EXPECT_EQ(r.U16Be(), 0x0405);
    EXPECT_TRUE(r.AtEnd());
    EXPECT_THROW(r.U8(), TzError);
    EXPECT_THROW(r.At(6), TzError);
    EXPECT_THROW(r.Skip(1), TzError);
    EXPECT_EQ(r.At(0).Bytes(5).size(), 5u);
    EXPECT_THROW(ByteReader(std::span<const uint8_t>{}).Le(0), TzError);
}

TEST(ByteWriter, WritesWhatTheReaderReadsBackAndGrowsTheArray) {
    QByteArray out = QByteArray::fromHex("AABB");
    ByteWriter w(out, 1);
    // Starting at 1 overwrites 0xBB and then appends past the end: 2 + 4 + 3 + 2 + 1 bytes after
    // the kept 0xAA make 13 in all.
    w.U16Le(0x0281).U32Be(0x0293F405).Le(0xF49302, 3).Be(0x0506, 2).U8(0x7F);
    EXPECT_EQ(out.toHex(), QByteArrayLiteral("aa810202 93f405 0293f4 0506 7f").replace(' ', ""));
    ByteReader r(out);
    r.At(1);
    EXPECT_EQ(r.U16Le(), 0x0281);
    EXPECT_EQ(r.U32Be(), 0x0293F405u);
    EXPECT_EQ(r.Le(3), 0xF49302u);
    EXPECT_EQ(r.Be(2), 0x0506u);

    QByteArray tail = QByteArrayLiteral("ab");
    ByteWriter::Appending(tail).U32Le(0xFFFFFFFE).Bytes(QByteArrayLiteral("z"));
    EXPECT_EQ(tail, QByteArray("ab\xFE\xFF\xFF\xFFz", 7));
    EXPECT_THROW(ByteWriter(tail).Le(1, 5), TzError);
}

}   // namespace
