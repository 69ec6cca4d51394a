// The transfer block map: ranges, the banked remap, bounds on values read from the radio, progress.
#include "radio/link/block_map.h"

#include <gtest/gtest.h>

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
        {ModeRead, {1, 1}, 1 + 79 + 1}, {ModeRead, {1, 0}, 2}, {ModeRead, {0, 1}, 80},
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
    image.Set(0x01640800 + 2, 0);         // prefab message 2 used, in slot 200 of 100
    image.Set(0x01640000 + 16 * 2 + 3, 200);
    image.Fill(0x02900100, 0xFF, 128);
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

}  // namespace
