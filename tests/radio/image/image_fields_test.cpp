/*
 * Checks the helpers that turn one-based record numbers into the zero-based indexes stored in the
 * image and back. Depending on the helper, "none" is stored as 255, as the table size, or as four
 * 0xFF bytes. The byte-pair, signed-byte and low-byte conversions are checked too.
 */
#include "radio/image/comm_data.h"
#include "radio/image/image_fields.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A number from 1 to max stores as number minus 1, while 0, negatives and numbers past max store
// 255.
TEST(ImageFields, ListNumbersAndStoredIndexes) {
    struct Case {
        int16_t number, max;
        uint8_t stored;
    };
    const Case to255[] = {{1, 250, 0},    {250, 250, 249}, {0, 250, 255}, {251, 250, 255},
                          {-3, 250, 255}, {300, 1000, 255}};   // an index that does not fit a byte is none
    for (const auto& c : to255) EXPECT_EQ(GetIndexOr255(c.number, c.max), c.stored) << c.number;

    struct Back {
        uint8_t stored;
        int16_t max, number;
    };
    // Reading adds the 1 back, so stored 249 with max 249 gives 250; both 250 and 255 lie past max
    // and give 0.
    const Back from255[] = {{255, 249, 0}, {0, 249, 1}, {249, 249, 250}, {250, 249, 0}};
    for (const auto& c : from255) EXPECT_EQ(ByteToNumber(c.stored, c.max), c.number) << int(c.stored);

    struct Max {
        int16_t number;
        int32_t max, stored;
    };
    // Here none is stored as max itself, so 0, 251 and -1 all store the slot one past the last
    // index.
    const Max toMax[] = {{0, 250, 250}, {1, 250, 0}, {250, 250, 249}, {251, 250, 250}, {-1, 4000, 4000}};
    for (const auto& c : toMax) EXPECT_EQ(GetIndexOrMax(c.number, c.max), c.stored) << c.number;

    struct Idx {
        int32_t index;
        int32_t max;
        int16_t byIndex, byLong;
    };
    const Idx fromIdx[] = {{250, 249, 0, 0},
                           {249, 249, 250, 250},
                           {0, 249, 1, 1},
                           {-1, 249, 0, 0},
                           {-5, 249, 0, 0}};   // any negative stored index is none
    // Both readers agree on each case, and any stored index past max reads as 0.
    for (const auto& c : fromIdx) {
        EXPECT_EQ(GetNumberByIndex(c.index, static_cast<int16_t>(c.max)), c.byIndex) << c.index;
        EXPECT_EQ(LongToNumber(c.index, c.max), c.byLong) << c.index;
    }
}

TEST(ImageFields, SetIndex4ToCommDataWritesFourBytes) {
    struct Case {
        int32_t number, max;
        std::vector<uint8_t> bytes;
    };
    // Number 3 stores index 2 in four little-endian bytes, and 0x01020305 stores 0x01020304.
    const Case cases[] = {
        {3, 100, {0x02, 0x00, 0x00, 0x00}},
        {0, 100, {0xFF, 0xFF, 0xFF, 0xFF}},
        {101, 100, {0xFF, 0xFF, 0xFF, 0xFF}},
        {100, 100, {0x63, 0x00, 0x00, 0x00}},
        {0x01020305, 0x7FFFFFFF, {0x04, 0x03, 0x02, 0x01}},
    };
    const uint32_t address = 0x00123450;
    CommImage image;
    for (const auto& c : cases) {
        // Six 0xEE bytes start one before the field, so the checks below show that exactly four
        // bytes changed.
        image.Fill(address - 1, 0xEE, 6);
        SetIndex4ToCommData(image, address, c.number, c.max);
        std::vector<uint8_t> got(4);
        image.Read(address, got.data(), 4);
        EXPECT_EQ(got, c.bytes) << c.number;
        EXPECT_EQ(image.Get(address - 1), 0xEE);
        EXPECT_EQ(image.Get(address + 4), 0xEE);
    }
}

TEST(ImageFields, BytePairsAndSignedBytes) {
    // The first byte is the low one; a pair past 0x7FFF, such as 0x8034, gives the third argument.
    EXPECT_EQ(BytesToInt16(0x34, 0x12, -7), 0x1234);
    EXPECT_EQ(BytesToInt16(0xFF, 0x7F, -7), 0x7FFF);
    EXPECT_EQ(BytesToInt16(0x34, 0x80, -7), -7);
    EXPECT_EQ(SignedByteToInt(0xFE), -2);
    EXPECT_EQ(SignedByteToInt(0x80), -128);
    EXPECT_EQ(SignedByteToInt(0x7F), 127);
    EXPECT_EQ(GetLowByte(0x1234), 0x34);
    EXPECT_EQ(GetLowByte(-1), 255);
}

}   // namespace
