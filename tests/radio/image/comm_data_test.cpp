/*
 * Tests the sparse CommImage, which reads zero from unallocated pages, fails out-of-bounds
 * addresses and drops its pages on clear. Also covers how GetBankedAddr carries a stream into the
 * next bank.
 */
#include "platform/tz_error.h"
#include "radio/image/comm_data.h"

#include <gtest/gtest.h>

namespace {

TEST(CommImage, SparsePagesReadZeroAndClearDropsThem) {
    CommImage img;
    EXPECT_EQ(img.Get(0x0A1BFFFF), 0);
    EXPECT_EQ(img.AllocatedPages(), 0u);
    const uint8_t data[] = {1, 2, 3, 4, 5, 6};
    img.Write(0x0FFD, data, sizeof data);   // crosses a page boundary
    uint8_t back[6] = {};
    img.Read(0x0FFD, back, sizeof back);
    EXPECT_EQ(std::vector<uint8_t>(back, back + 6), std::vector<uint8_t>(data, data + 6));
    EXPECT_EQ(img.AllocatedPages(), 2u);
    img.Set(0x500000, 0);   // writing a zero into an empty page allocates nothing
    EXPECT_EQ(img.AllocatedPages(), 2u);
    ClearCommData(img);
    EXPECT_EQ(img.AllocatedPages(), 0u);
    EXPECT_EQ(img.Get(0x1000), 0);
}

TEST(CommImage, AddressOutsideTheImageIsABoundsFailure) {
    CommImage img;
    const uint8_t b[2] = {1, 2};
    EXPECT_THROW(img.Get(CommImage::Size), TzError);
    // The last valid byte is Size - 1, so a 2-byte write must start at Size - 2 or earlier.
    EXPECT_THROW(img.Write(CommImage::Size - 1, b, 2), TzError);
    EXPECT_THROW(img.Fill(0xFFFFFFFF, 0xFF, 2), TzError);
    EXPECT_NO_THROW(img.Write(CommImage::Size - 2, b, 2));
}

TEST(GetBankedAddr, StreamContinuesAtNextBank) {
    struct Case {
        int32_t address, offset, expected;
    };
    // Each bank holds 100000 bytes, and banks start 0x40000 apart. For example, 99990 plus 20 is
    // 100010, which lands 10 bytes into the next bank.
    const Case cases[] = {
        {0x02000000, 0, 0x02000000},      {0x02000000, 99999, 0x02000000 + 99999},
        {0x02000000, 100000, 0x02040000},   // first byte past the bank's 100000 goes on in the next
        {0x02000000, 100005, 0x02040005}, {0x02000000 + 99990, 20, 0x02040000 + 10},
        {0x02040000, 100000, 0x02080000},
    };
    for (const auto& c : cases) EXPECT_EQ(GetBankedAddr(c.address, c.offset), c.expected) << c.offset;
}

}   // namespace
