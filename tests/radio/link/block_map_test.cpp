// The transfer block map: ranges, the banked remap, bounds on values read from the radio, progress,
// and a read against the image layout.
#include "radio/link/block_map.h"

#include "radio/image/contact_layout.h"
#include "radio/image/image_layout.h"
#include "radio/image/message_layout.h"
#include "radio/image/onekey_layout.h"
#include "radio/image/radio_info_codec.h"
#include "radio/link/protocol_frames.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

namespace {

// The map is 10 MB: one per executable.
BlockMap& Map() {
    static BlockMap map;
    return map;
}

TEST(BlockMap, RangeMarksEveryBlockItTouches) {
    BlockMap& m = Map();
    m.ResetSpeedMap(ModeWrite, {0, 1});
    m.MarkBlockRange(0x02640000, 1250, 2);
    EXPECT_EQ(m.CountPass(2), 79);
    EXPECT_EQ(m.Entry(0x02640000 / 16), 2);
    EXPECT_EQ(m.Entry(0x026404E0 / 16), 2);
    EXPECT_EQ(m.Entry(0x026404F0 / 16), 0);
    // Ranges at and past the end of the memory stop at its last block.
    m.MarkBlockRange(CommImage::Size - 8, 64, 2);
    m.MarkBlockRange(CommImage::Size, 64, 2);
    EXPECT_EQ(m.CountPass(2), 80);
}

TEST(BlockMap, RemappedMarksSkipTheUnusedTailOfEachBank) {
    BlockMap& m = Map();
    m.ResetSpeedMap(ModeWrite, {1, 0});
    for (uint32_t b : {6249u, 6250u, 22684u}) m.MarkUsedBlocksRemap(b * 16, 16);
    EXPECT_EQ(m.Entry(6249), 1);
    EXPECT_EQ(m.Entry(16384), 1);
    EXPECT_EQ(m.Entry(32818), 1);
    EXPECT_EQ(m.Entry(6250), 0);
    EXPECT_EQ(m.Entry(22684), 0);
    EXPECT_EQ(m.CountPass(1), 3);
}

TEST(BlockMap, PassThreeMarksByModeAndChoice) {
    struct Case {
        int mode;
        CommObjChoice objects;
        int blocks;
    };
    const Case cases[] = {
        {ModeRead, {1, 1}, 1 + 79 + 1}, {ModeRead, {1, 0}, 2},      {ModeRead, {0, 1}, 80},
        {ModeWrite, {1, 1}, 1},         {ModeRadioInfo, {1, 1}, 1},
    };
    for (const Case& c : cases) {
        Map().ResetSpeedMap(c.mode, c.objects);
        EXPECT_EQ(Map().SpeedPass(), 3);
        EXPECT_EQ(Map().CountPass(3), c.blocks) << c.mode << c.objects[0] << c.objects[1];
        EXPECT_EQ(Map().FindNextMarkedBlock(0), c.mode == ModeRead && c.objects[1] ? 0x02640000 : 0x02FA0020);
    }
}

TEST(BlockMap, DatabaseEndBeyondTheMemoryIsHeldToIt) {
    CommImage image;
    const uint8_t header[4] = {0x00, 0x00, 0x00, 0x7F};   // 0x7F000000
    image.Write(0x04840004, header, 4);
    BlockMap& m = Map();
    m.ResetSpeedMap(ModeRead, {1, 0});
    ASSERT_TRUE(m.NextSpeedPass(ModeRead, image));
    ASSERT_TRUE(m.NextSpeedPass(ModeRead, image));
    EXPECT_EQ(m.SpeedPass(), 1);
    // Every bank from 0x05500000 to the end of the memory, 6250 blocks each; nothing outside.
    EXPECT_EQ(m.TotalBlocks(), int32_t((CommImage::Size - 0x05500000) / 0x40000 * 6250));
    EXPECT_FALSE(m.NextSpeedPass(ModeRead, image));
    EXPECT_EQ(m.FindNextMarkedBlock(0), BlockMap::None);
}

TEST(BlockMap, SlotNumbersOutOfTheirTablesMarkNothing) {
    CommImage image;
    image.Fill(0x02640000, 0xFF, 1250);   // no digital contact
    image.Fill(0x01640800, 0xFF, 100);
    image.Set(0x01640800 + 2, 0);   // prefab message 2 used, in slot 200 of 100
    image.Set(0x01640000 + 16 * 2 + 3, 200);
    image.Fill(0x02900100, 0xFF, 128);
    image.Set(0x02900100 + 5, 0);   // call-book entry 5 used, in slot 130 of 128
    image.Set(0x02900000 + 5, 130);
    BlockMap& m = Map();
    m.ResetSpeedMap(ModeRead, {0, 1});
    m.MarkPass1Blocks(image);
    EXPECT_EQ(m.CountPass(1), 0);
    image.Set(0x01640000 + 16 * 2 + 3, 99);
    m.MarkPass1Blocks(image);
    EXPECT_EQ(m.CountPass(1), 16);
}

TEST(BlockMap, ProgressCountsToOneHundredRoundingHalvesToEven) {
    BlockMap& m = Map();
    m.ResetSpeedMap(ModeWrite, {0, 1});
    CommImage image;
    ASSERT_TRUE(m.NextSpeedPass(ModeWrite, image));
    ASSERT_TRUE(m.NextSpeedPass(ModeWrite, image, [&m] { m.MarkUsedBlocks(0, 8 * 16); }));
    EXPECT_EQ(m.TotalBlocks(), 8);
    std::vector<int> shown;
    for (int32_t a = m.FindNextMarkedBlock(0); a != BlockMap::None; a = m.FindNextMarkedBlock(a + 16))
        if (m.ShowSpeedProgress()) shown.push_back(m.Percent());
    // 12.5 -> 12, 37.5 -> 38, 62.5 -> 62, 87.5 -> 88.
    EXPECT_EQ(shown, (std::vector<int>{12, 25, 38, 50, 62, 75, 88, 100}));
}

// A radio whose every table is full: every presence bitmap set, every contact, call-book entry and
// prefab message used (the contact bitmap and the flags mark a used entry with 0), and a contact
// database of 0x100 bytes.
void FillEveryTable(CommImage& image) {
    for (const ImageTable& t : ImageTables())
        if (std::strstr(t.Name, "bitmap")) image.Fill(t.AddressOf(0), 0xFF, t.Size);
    for (int32_t i = 0; i < contact_layout::ListSlots; ++i) {
        const uint8_t entry[4] = {uint8_t(i), uint8_t(i >> 8), 0, 0};
        image.Write(ContactIndexTable.AddressOf(i), entry, 4);
    }
    for (int32_t i = 0; i < CallBookTable.Count; ++i)
        image.Set(CallBookSlotTable.AddressOf(0) + uint32_t(i), uint8_t(i));
    for (int32_t i = 0; i < MessageIndexTable.Count; ++i) image.Set(MessageIndexTable.AddressOf(i) + 3, uint8_t(i));
    const uint32_t end = contact_layout::StreamBase + 0xFF;
    const uint8_t header[4] = {uint8_t(end), uint8_t(end >> 8), uint8_t(end >> 16), uint8_t(end >> 24)};
    image.Write(contact_layout::HeaderAddress + 4, header, 4);
}

// The blocks of [address, address + length).
template <class Fn>
void ForBlocks(uint32_t address, uint32_t length, Fn&& fn) {
    for (uint32_t b = address / 16; b <= (address + length - 1) / 16; ++b) fn(b);
}

// Every address and length the map reads comes from the layout: a full read takes every record of
// every table the layout describes but the contact lookups, and no block outside them but for the
// few areas that are no table of records.
TEST(BlockMap, AFullReadTakesEveryRecordOfTheLayoutAndNothingElse) {
    auto image = std::make_unique<CommImage>();
    FillEveryTable(*image);
    BlockMap& m = Map();
    std::vector<bool> read(BlockMap::Blocks, false);
    m.ResetSpeedMap(ModeRead, {1, 1});
    do
        for (int32_t a = m.FindNextMarkedBlock(0); a != BlockMap::None; a = m.FindNextMarkedBlock(a + 16))
            read[uint32_t(a) / 16] = true;
    while (m.NextSpeedPass(ModeRead, *image));

    std::vector<bool> layout(BlockMap::Blocks, false);
    const auto inLayout = [&layout](uint32_t b) { layout[b] = true; };
    for (const ImageTable& t : ImageTables()) {
        // The contact lookups are only written: a block of them read is a fault too.
        if (t.AddressOf(0) == ContactListLookupTable.AddressOf(0) ||
            t.AddressOf(0) == ContactDatabaseLookupTable.AddressOf(0))
            continue;
        // The flags of the 100 prefab messages only; a message text slot is read whole.
        const uint32_t taken =
            t.AddressOf(0) == MessageFlagTable.AddressOf(0) ? uint32_t(MessageIndexTable.Count) : t.Size;
        const uint32_t extent = t.AddressOf(0) == MessageTextTable.AddressOf(0)
                                    ? MessageTextTable.AddressOf(1) - MessageTextTable.AddressOf(0)
                                    : std::max(t.Size, t.Sent);
        for (int32_t i = 0; i < t.Count; ++i) {
            ForBlocks(t.AddressOf(i), extent, inLayout);
            ForBlocks(t.AddressOf(i), taken, [&](uint32_t b) {
                EXPECT_TRUE(read[b]) << t.Name << " " << i << " block " << std::hex << b * 16;
            });
        }
    }
    // Areas that are no table of records: the contact bitmap, the state-text bitmap, the banks of the
    // contact database, the radio-information block.
    ForBlocks(contact_layout::BitmapBase, contact_layout::ListSlots / 8, inLayout);
    ForBlocks(StateTextBitmapTable.AddressOf(0), StateTextBitmapTable.Size, inLayout);
    ForBlocks(contact_layout::StreamBase, 0x100, inLayout);
    ForBlocks(kRadioInfoBlock, 16, inLayout);

    int outside = 0;
    for (uint32_t b = 0; b < BlockMap::Blocks; ++b)
        if (read[b] && !layout[b] && ++outside <= 5)
            ADD_FAILURE() << "block " << std::hex << b * 16 << " is in no table";
    EXPECT_EQ(outside, 0);
}

}   // namespace
