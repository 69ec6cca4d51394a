/*
 * Tests cStringBuilder, whose capacity grows in whole chunks of ChunkSize, 8192 by default. Insert
 * and Remove throw std::out_of_range past the ends and leave the text unchanged. Find returns
 * 1-based positions, with 0 meaning not found. HeapMinimize shrinks capacity to the whole chunks
 * the text still needs, or to zero when empty.
 */
#include "exchange/json/string_builder.h"
#include "platform/tz_error.h"

#include <gtest/gtest.h>

#include <stdexcept>

TEST(StringBuilder, GrowsInWholeChunks) {
    cStringBuilder b;
    EXPECT_EQ(b.Length(), 0);
    EXPECT_EQ(b.Capacity(), 0);
    EXPECT_EQ(b.ChunkSize(), 8192);
    EXPECT_TRUE(b.toString().isEmpty());
    b.Append(QStringLiteral("abc"));
    EXPECT_EQ(b.Capacity(), 8192);
    cStringBuilder big;
    big.Append(QString(10000, u'x'));
    // 10000 characters need two 8192 chunks: 16384.
    EXPECT_EQ(big.Capacity(), 16384);
    EXPECT_EQ(big.Length(), 10000);
}

TEST(StringBuilder, EditsAndTheirBounds) {
    cStringBuilder b;
    b.AppendNL(QStringLiteral("x"));
    EXPECT_EQ(b.toString(), QStringLiteral("x\r\n"));
    b.Insert(b.Length(), QStringLiteral("y"));
    EXPECT_EQ(b.toString(), QStringLiteral("x\r\ny"));
    b.Insert(0, QStringLiteral("<"));
    EXPECT_EQ(b.toString(), QStringLiteral("<x\r\ny"));
    // Inserting at Length appends, but Length+1 is one past the end and throws.
    EXPECT_THROW(b.Insert(b.Length() + 1, QStringLiteral("z")), std::out_of_range);
    EXPECT_THROW(b.Insert(-1, QStringLiteral("z")), std::out_of_range);
    // Remove's start is 0-based here: Remove(0, Length) succeeds, but Remove(1, Length) runs one
    // past the end.
    EXPECT_THROW(b.Remove(1, b.Length()), std::out_of_range);
    EXPECT_EQ(b.toString(), QStringLiteral("<x\r\ny"));
    const int capacity = b.Capacity();
    // Removing everything keeps the capacity; only HeapMinimize gives memory back.
    b.Remove(0, b.Length());
    EXPECT_EQ(b.Length(), 0);
    EXPECT_EQ(b.Capacity(), capacity);
    // A zero chunk size is refused with TzError, and the old 8192 stays in place.
    EXPECT_THROW(b.SetChunkSize(0), TzError);
    EXPECT_EQ(b.ChunkSize(), 8192);
}

TEST(StringBuilder, FindAndShrink) {
    cStringBuilder b;
    b.TheString(QStringLiteral("abc"));
    // "c" is the third character, so the result is 3. Start 0 and start 1 both find "a" at 1.
    EXPECT_EQ(b.Find(QStringLiteral("c")), 3);
    EXPECT_EQ(b.Find(QStringLiteral("x")), 0);
    EXPECT_EQ(b.Find(QStringLiteral("C"), 1, cStringBuilder::Compare::IgnoreCase), 3);
    EXPECT_EQ(b.Find(QStringLiteral("C"), 1, cStringBuilder::Compare::Exact), 0);
    EXPECT_EQ(b.Find(QStringLiteral("a"), 0), 1);

    cStringBuilder s;
    s.Append(QString(3 * 8192, u'x'));
    EXPECT_EQ(s.Capacity(), 3 * 8192);
    s.Remove(1, s.Length() - 1);
    // With one character left, capacity drops from 24576 to a single chunk of 8192.
    s.HeapMinimize();
    EXPECT_EQ(s.Capacity(), 8192);
    EXPECT_EQ(s.toString(), QStringLiteral("x"));
    s.Clear();
    s.HeapMinimize();
    EXPECT_EQ(s.Capacity(), 0);
    s.TheString(QString());
    EXPECT_EQ(s.Length(), 0);
    s.Append(QString(9000, u'y'));
    // Setting a shorter text keeps the 16384 gained from the 9000-character append.
    s.TheString(QStringLiteral("short"));
    EXPECT_EQ(s.Capacity(), 16384);
}
