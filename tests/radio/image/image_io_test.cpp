/*
 * Tests the ImageWriter and ImageReader that walk fields through one block of a CommImage, each
 * field moving the walk on by its width. The fixture surrounds a 16-byte block with 0xEE guard
 * bytes. The Walk template sends one operation to either side, so a single case table checks the
 * stored bytes, the value read back and the reader's position. Values a field cannot hold, stored
 * values a target cannot hold, and fields outside the block throw TzError, while malformed digit
 * fields return false.
 */
#include "support/host_state_guard.h"
#include "model/fixed_text.h"
#include "radio/image/image_io.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// A 16-byte block in the middle of a page, with guard bytes on both sides.
constexpr ImageBlock Block{"test block", 0x00300100, 16};

class ImageIoTest : public ::testing::Test {
protected:
    // The fill covers the block itself as well as one byte on each side, so block bytes the walk
    // leaves alone also read 0xEE.
    void SetUp() override { image.Fill(Block.Address - 1, 0xEE, Block.Size + 2); }

    // The first n bytes of the block after a walk of the writer.
    Bytes Write(const std::function<void(ImageWriter&)>& walk, size_t n) {
        // A new writer starts at Block.Address on each call, so every walk writes from the block's
        // first byte.
        ImageWriter w(image, Block);
        walk(w);
        return Take(n);
    }
    Bytes Take(size_t n) const {
        Bytes b(n);
        image.Read(Block.Address, b.data(), static_cast<uint32_t>(n));
        return b;
    }
    void Put(const Bytes& b) { image.Write(Block.Address, b.data(), static_cast<uint32_t>(b.size())); }
    bool GuardsKept() const {
        return image.Get(Block.Address - 1) == 0xEE && image.Get(Block.Address + Block.Size) == 0xEE;
    }

    CommImage image;
};

enum class Op { B, W, L3, L4, F54, Bcd8, Fre8, Fre6 };

uint32_t Width(Op op) {
    switch (op) {
    case Op::B:
        return 1;
    case Op::W:
        return 2;
    case Op::L3:
    case Op::Fre6:
        return 3;
    default:
        return 4;
    }
}

// Writer and reader share these member names, so one case drives either side; the fixed-width
// kinds return true, while Bcd, Fre8 and Fre6 pass on their own result.
template <class Io>
bool Walk(Io& io, Op op, double& real, int64_t& whole) {
    switch (op) {
    case Op::B:
        io.B(whole);
        return true;
    case Op::W:
        io.W(whole);
        return true;
    case Op::L3:
        io.L(whole, 3);
        return true;
    case Op::L4:
        io.L(whole, 4);
        return true;
    case Op::F54:
        io.F(real, 5, 4);
        return true;
    case Op::Bcd8:
        return io.Bcd(whole, 8);
    case Op::Fre8:
        return io.Fre8(real);
    case Op::Fre6:
        return io.Fre6(real);
    }
    return false;
}

TEST_F(ImageIoTest, NumberAndDigitFieldsStoreTheirBytesAndReadBack) {
    struct Case {
        Op op;
        double real;
        int64_t whole;
        Bytes bytes;
        double realBack;
        int64_t wholeBack;
    };
    // Worked cases: -256 stores 0x00 and then 0xFF, which reads back unsigned as 0xFF00. F54
    // scales by 10^5, so 0.6 stores 60000, which is 0xEA60. Fre8 stores the value times 10^5 as
    // eight BCD digits, most significant first, so 439.125 gives 43 91 25 00. Fre6 keeps two
    // decimals in six digits, so 98.5 gives 00 98 50.
    const Case cases[] = {
        {Op::B, 0, 255, {0xFF}, 0, 255},
        {Op::W, 0, 0x1234, {0x34, 0x12}, 0, 0x1234},
        {Op::W, 0, 65535, {0xFF, 0xFF}, 0, 65535},
        {Op::L3, 0, 0x123456, {0x56, 0x34, 0x12}, 0, 0x123456},
        {Op::L4, 0, 0x01020304, {0x04, 0x03, 0x02, 0x01}, 0, 0x01020304},
        {Op::L4, 0, -1, {0xFF, 0x00, 0x00, 0x00}, 0, 255},   // div truncates toward zero
        {Op::L4, 0, -256, {0x00, 0xFF, 0x00, 0x00}, 0, 0xFF00},
        {Op::F54, 0.6, 0, {0x60, 0xEA, 0x00, 0x00}, 0.6, 0},             // an offset in 10 Hz units
        {Op::F54, 0.0000250, 0, {0x02, 0x00, 0x00, 0x00}, 0.00002, 0},   // 2.5 rounds half to even
        {Op::Bcd8, 0, 1234567, {0x01, 0x23, 0x45, 0x67}, 0, 1234567},
        {Op::Bcd8, 0, 99999999, {0x99, 0x99, 0x99, 0x99}, 0, 99999999},
        {Op::Fre8, 439.125, 0, {0x43, 0x91, 0x25, 0x00}, 439.125, 0},
        {Op::Fre8, 145.0000049, 0, {0x14, 0x50, 0x00, 0x00}, 145.0, 0},
        {Op::Fre6, 98.5, 0, {0x00, 0x98, 0x50}, 98.5, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.op));
        double real = c.real;
        int64_t whole = c.whole;
        EXPECT_EQ(Write([&](ImageWriter& w) { EXPECT_TRUE(Walk(w, c.op, real, whole)); }, c.bytes.size()), c.bytes);
        EXPECT_TRUE(GuardsKept());
        ImageReader r(image, Block);
        real = -1;
        whole = -1;
        EXPECT_TRUE(Walk(r, c.op, real, whole));
        // The reader must end exactly one field width past the start.
        EXPECT_EQ(r.Pos(), Block.Address + Width(c.op));
        if (c.op == Op::F54 || c.op == Op::Fre8 || c.op == Op::Fre6)
            EXPECT_DOUBLE_EQ(real, c.realBack);
        else
            EXPECT_EQ(whole, c.wholeBack);
    }
}

TEST_F(ImageIoTest, ValuesTheirFieldCannotHoldStopTheWriter) {
    struct Case {
        Op op;
        double real;
        int64_t whole;
    };
    // Each value lies just outside its field: B and W end at 255 and 65535, L3 at 2^24 - 1, and
    // 21474.83648 scales by 10^5 to 2^31.
    const Case cases[] = {
        {Op::B, 0, 256},
        {Op::B, 0, -1},
        {Op::W, 0, 65536},
        {Op::L3, 0, 1 << 24},
        {Op::L4, 0, int64_t{1} << 32},
        {Op::F54, -0.1, 0},
        {Op::F54, 21474.83648, 0},
        {Op::Bcd8, 0, -5},
        {Op::Fre8, -1.0, 0},
        // More digits than the field has would store another value.
        {Op::Bcd8, 0, 123456789},
        {Op::Fre8, 1000.0, 0},
        {Op::Fre6, 10000.0, 0},
    };
    for (const auto& c : cases) {
        double real = c.real;
        int64_t whole = c.whole;
        // Only the throw matters here; it leaves Write before Take runs.
        EXPECT_THROW(Write([&](ImageWriter& w) { Walk(w, c.op, real, whole); }, 0), TzError) << static_cast<int>(c.op);
    }
    Put(Bytes(4, 0x7F));
    int8_t small = 0;
    ImageReader r(image, Block);
    EXPECT_THROW(r.W(small), TzError);   // 0x7F7F does not fit the target
}

TEST_F(ImageIoTest, ErasedFieldsTheTargetCannotHoldReadAsZero) {
    // Stored bytes and whether the int16_t target reads 0 rather than failing.
    struct Case {
        Bytes bytes;
        bool erased;
    };
    const Case cases[] = {
        {{0xFF, 0xFF}, true},
        {{0xFF, 0xFF, 0xFF, 0xFF}, true},
        {{0xFE, 0xFF}, false},   // 65534 is a value, not erased memory
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes.size());
        Put(c.bytes);
        ImageReader r(image, Block);
        int16_t v = 5;
        const auto n = static_cast<int32_t>(c.bytes.size());
        if (c.erased) {
            // Two and four 0xFF bytes both count as erased for this target.
            r.L(v, n);
            EXPECT_EQ(v, 0);
        } else {
            EXPECT_THROW(r.L(v, n), TzError);
        }
    }
    // A lone 0xFF byte is also all ones, but uint8_t can hold 255.
    Put({0xFF});
    ImageReader r(image, Block);
    uint8_t byte = 0;
    r.B(byte);
    EXPECT_EQ(byte, 255);   // a target that holds it keeps what is stored
}

TEST_F(ImageIoTest, DigitFieldsThatAreNoDigitsLeaveTheValue) {
    // All ones, a 0xA nibble in the second byte and a 0xF nibble in the last byte each make the
    // field no valid BCD number.
    const Bytes stored[] = {{0xFF, 0xFF, 0xFF, 0xFF}, {0x43, 0x9A, 0x25, 0x00}, {0x43, 0x91, 0x25, 0x0F}};
    for (const Bytes& b : stored) {
        Put(b);
        ImageReader r(image, Block);
        double f = 7.5;
        EXPECT_FALSE(r.Fre8(f));
        EXPECT_EQ(f, 7.5);
        // Rewinding rereads the same four bytes as eight plain BCD digits.
        r.At(Block.Address);
        int32_t code = 42;
        EXPECT_FALSE(r.Bcd(code, 8));
        EXPECT_EQ(code, 42);
        EXPECT_EQ(r.Pos(), Block.Address + 4);   // the walk goes on after the field
    }
}

TEST_F(ImageIoTest, RecordNumbersStoreNoneAsAllOnes) {
    struct Case {
        int16_t number;
        Bytes bytes;
        int16_t back;
    };
    // B stores one byte and W stores two little-endian bytes, so 3 gives index 2 as 0x02 and then
    // 0x02 0x00; none fills both fields with 0xFF.
    const Case cases[] = {
        {3, {0x02, 0x02, 0x00}, 3},   {250, {0xF9, 0xF9, 0x00}, 250}, {0, {0xFF, 0xFF, 0xFF}, 0},
        {251, {0xFF, 0xFF, 0xFF}, 0}, {-1, {0xFF, 0xFF, 0xFF}, 0},
    };
    for (const auto& c : cases) {
        int16_t one = c.number, two = c.number;
        EXPECT_EQ(Write(
                      [&](ImageWriter& w) {
                          w.B(one, RecordNumber{250});
                          w.W(two, RecordNumber{250});
                      },
                      3),
                  c.bytes)
            << c.number;
        ImageReader r(image, Block);
        r.B(one, RecordNumber{250});
        r.W(two, RecordNumber{250});
        EXPECT_EQ(one, c.back);
        EXPECT_EQ(two, c.back);
    }
    Put({0xFA});   // a stored index past the table reads as none
    int16_t number = 9;
    ImageReader r(image, Block);
    r.B(number, RecordNumber{250});
    EXPECT_EQ(number, 0);
}

TEST_F(ImageIoTest, BitFieldsPackIntoOneByteOrWord) {
    struct Packed8 {
        int16_t type, power, wn, dup;
    };
    struct Case {
        Packed8 in;
        Bytes bytes;
        Packed8 back;
    };
    // Bits(value, shift, width) ORs the value shifted left into the byte, so 1 | 2<<2 | 3<<4 gives
    // 0x39.
    const Case cases[] = {
        {{1, 2, 3, 0}, {0x39}, {1, 2, 3, 0}},
        {{3, 3, 3, 3}, {0xFF}, {3, 3, 3, 3}},
        {{4, 0, 0, 0}, {0x04}, {0, 1, 0, 0}},   // a wider value adds into the field above it
    };
    for (const auto& c : cases) {
        Packed8 v = c.in;
        auto walk = [&](auto& io) {
            io.Packed(1, [&](auto& p) {
                p.Bits(v.type, 0, 2);
                p.Bits(v.power, 2, 2);
                p.Bits(v.wn, 4, 2);
                p.Bits(v.dup, 6, 2);
            });
        };
        EXPECT_EQ(Write([&](ImageWriter& w) { walk(w); }, 1), c.bytes);
        v = {};
        ImageReader r(image, Block);
        walk(r);
        // A packed group moves the walk on once by its byte count, not once per Bits call.
        EXPECT_EQ(r.Pos(), Block.Address + 1);
        EXPECT_EQ((std::array{v.type, v.power, v.wn, v.dup}),
                  (std::array{c.back.type, c.back.power, c.back.wn, c.back.dup}));
    }

    // 0x1A5 << 4 is 0x1A50, and ORed with 5 it gives 0x1A55, stored low byte first.
    int16_t low = 5, high = 0x1A5;
    EXPECT_EQ(Write(
                  [&](ImageWriter& w) {
                      w.Packed(2, [&](auto& p) {
                          p.Bits(low, 0, 4);
                          p.Bits(high, 4, 12);
                      });
                  },
                  2),
              (Bytes{0x55, 0x1A}));
    low = high = 0;
    ImageReader r(image, Block);
    r.Packed(2, [&](auto& p) {
        p.Bits(low, 0, 4);
        p.Bits(high, 4, 12);
    });
    EXPECT_EQ(low, 5);
    EXPECT_EQ(high, 0x1A5);

    int16_t dup = 4, negative = -1;
    // The range check applies to the whole group: 4 << 6 is 256, which is past one byte, and a
    // negative value is refused as well.
    EXPECT_THROW(Write([&](ImageWriter& w) { w.Packed(1, [&](auto& p) { p.Bits(dup, 6, 2); }); }, 0), TzError);
    EXPECT_THROW(Write([&](ImageWriter& w) { w.Packed(1, [&](auto& p) { p.Bits(negative, 0, 2); }); }, 0), TzError);
}

TEST_F(ImageIoTest, BitmapBitsAreOredInAndReadAlone) {
    // Bits are ORed into the bytes already there, so the block starts zeroed rather than filled
    // with 0xEE.
    image.Fill(Block.Address, 0, Block.Size);
    ImageWriter w(image, Block);
    int16_t on = 1, off = 0;
    for (uint32_t index : {0u, 2u, 7u, 122u}) w.Bit(on, index);
    w.Bit(off, 1);
    w.Bit(off, 2);   // a 0 never clears a bit already set
    // Index i is bit i % 8 of byte i / 8, lowest bit first: 0, 2 and 7 give 0x85, and 122 gives
    // bit 2 of byte 15, which is 0x04.
    EXPECT_EQ(Take(16), (Bytes{0x85, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x04}));
    EXPECT_EQ(w.Pos(), Block.Address);   // bitmap bits do not move the walk
    // Sixteen bytes hold bits 0 to 127, so 128 lies outside, and a bit takes only 0 or 1.
    EXPECT_THROW(w.Bit(on, 128), TzError);
    int16_t two = 2;
    EXPECT_THROW(w.Bit(two, 7), TzError);

    ImageReader r(image, Block);
    for (uint32_t index : {0u, 1u, 2u, 7u, 121u, 122u}) {
        int16_t v = -1;
        r.Bit(v, index);
        EXPECT_EQ(v, index == 1 || index == 121 ? 0 : 1) << index;
    }
}

TEST_F(ImageIoTest, TextFieldsArePaddedAndEndAtTheirTerminator) {
    HostStateGuard guard;
    HostStateGuard::SetHost("409", 10);
    QString text = QStringLiteral("Zone 7  ");   // trailing blanks are no part of the stored text
    EXPECT_EQ(Write(
                  [&](ImageWriter& w) {
                      // Six characters are stored and the rest of the ten bytes is padded with 0;
                      // Zero(2) then writes two more zero bytes.
                      w.T(text, 10);
                      w.Zero(2);
                  },
                  12),
              (Bytes{'Z', 'o', 'n', 'e', ' ', '7', 0, 0, 0, 0, 0, 0}));
    EXPECT_TRUE(GuardsKept());

    // A 0xFF ends the text just as a 0 does, so C and D are never read.
    Put({'A', 'B', 0xFF, 'C', 0, 'D'});
    FixedText<4> name;
    ImageReader r(image, Block);
    // The reader moves past all six bytes, even though the text ended after two and the target
    // holds four.
    r.T(name, 6);
    EXPECT_EQ(name.Text(), "AB");
    EXPECT_EQ(r.Pos(), Block.Address + 6);
}

TEST_F(ImageIoTest, FieldsOutsideTheBlockThrowAndWriteNothing) {
    struct Case {
        uint32_t at;
        int32_t n;
    };
    const Case cases[] = {
        {Block.Address + 14, 4},   // runs past the end
        {Block.Address + 16, 1},   // starts at the end
        {Block.Address - 1, 1},    // before the start
        {0xFFFFFFFE, 4},           // wraps around the address space
    };
    for (const auto& c : cases) {
        int64_t v = 0;
        EXPECT_THROW(Write(
                         [&](ImageWriter& w) {
                             w.At(c.at);
                             w.L(v, c.n);
                         },
                         0),
                     TzError)
            << c.at;
        EXPECT_TRUE(GuardsKept());
        ImageReader r(image, Block);
        r.At(c.at);
        EXPECT_THROW(r.L(v, c.n), TzError);
        QString text;
        r.At(c.at);
        EXPECT_THROW(r.T(text, c.n), TzError);
    }
    // The first case overlapped the last two block bytes, yet byte 15 still holds its guard, so a
    // field is checked whole before any byte of it is written.
    EXPECT_EQ(image.Get(Block.Address + 15), 0xEE);

    // A block at the very end of the image ends there.
    const ImageBlock last{"last", CommImage::Size - 4, 8};
    // The block claims 8 bytes, but only 4 of them lie in the image, so after one 4-byte write any
    // further byte throws.
    ImageWriter w(image, last);
    int32_t v = 1;
    EXPECT_NO_THROW(w.L(v, 4));
    EXPECT_THROW(w.L(v, 1), TzError);
}

}   // namespace
