// What the update window shows, and the block-delete dialog's removals.
#include "support/fake_messages.h"
#include "tools/maintenance/update/update_edit.h"

#include <gtest/gtest.h>

namespace {

// Blocks are laid end to end in Data, each of length bytes of one letter ('a' for the first, 'b'
// for the second and so on), with DataOffset as the running total.
UpdateProject Named(std::initializer_list<std::pair<const char*, int32_t>> blocks, int length = 4) {
    UpdateProject p;
    for (auto [name, address] : blocks) {
        UpdateBlock k;
        k.FileName = BlockNameField(QString::fromLatin1(name));
        k.StartAddress = address;
        k.Length = length;
        k.DataOffset = int32_t(p.Data.size());
        p.Data += QByteArray(length, char('a' + p.Blocks.size()));
        p.Blocks.push_back(k);
    }
    return p;
}

TEST(UpdateEdit, Texts) {
    // Hex_Pad gives uppercase digits, zero-padded on the left and cut to the last digits when too
    // long; -1 shows its two's-complement bits.
    EXPECT_EQ(Hex_Pad(0x1A, 6), QStringLiteral("00001A"));
    EXPECT_EQ(Hex_Pad(0x12345678, 6), QStringLiteral("345678"));
    EXPECT_EQ(Hex_Pad(-1, 8), QStringLiteral("FFFFFFFF"));
    EXPECT_EQ(FilterHexText(QStringLiteral("a1g-F")), QStringLiteral("A1F"));
    UpdateProject p = Named({{"f.bin", 0x08020000}}, 20);
    // Twenty bytes of 'a' print as hex, sixteen per line with CRLF between lines.
    EXPECT_EQ(BlockBytesText(p, p.Blocks[0]), QString(" 61").repeated(16) + "\r\n" + QString(" 61").repeated(4));
    EXPECT_EQ(BlockNodeText(p.Blocks[0]), QStringLiteral("f.bin--08020000"));
    ApplyStartAddress(p, 0, QStringLiteral("A1"));
    EXPECT_EQ(p.Blocks[0].StartAddress, 0xA1);
    // Empty text leaves the address unchanged.
    ApplyStartAddress(p, 0, QString());
    EXPECT_EQ(p.Blocks[0].StartAddress, 0xA1);
}

TEST(UpdateEdit, WriteNeedsData) {
    UpdateProject empty;
    UpdatePages pages;
    FakeMessages messages;
    EXPECT_FALSE(PrepareUpdateWrite(empty, 0, QStringLiteral("1000"), pages, messages));
    EXPECT_EQ(messages.texts(), QStringList{"Please Open Program Update File!"});
}

TEST(UpdateEdit, DeleteByFileAndByBlock) {
    // Data is aaaabbbbccccdddd; a.bin appears at indices 0, 2 and 3, twice at address 0x100.
    UpdateProject p = Named({{"a.bin", 0x100}, {"b.bin", 0x200}, {"a.bin", 0x300}, {"a.bin", 0x100}});
    const std::vector<BlockFileGroup> groups = GroupBlocksByFile(p);
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(groups[0].Name, QByteArray("a.bin"));
    EXPECT_EQ(groups[0].Blocks, (std::vector<int>{0, 2, 3}));
    // Same name and address twice: the later one goes.
    EXPECT_TRUE(DeleteBlockOfFile(p, "a.bin", QStringLiteral("00000100")));
    EXPECT_EQ(p.Data, QByteArray("aaaabbbbcccc"));
    EXPECT_FALSE(DeleteBlockOfFile(p, "b.bin", QStringLiteral("00000100")));
    // Returns the number of blocks removed; the later blocks' offsets close up onto the remaining
    // data.
    EXPECT_EQ(DeleteFileBlocks(p, "a.bin"), 2);
    EXPECT_EQ(p.Data, QByteArray("bbbb"));
    EXPECT_EQ(p.Blocks[0].DataOffset, 0);
    EXPECT_EQ(DeleteFileBlocks(p, "b.bin"), 1);
    // Deleting the last block zeroes the head's count and data length.
    EXPECT_EQ(p.Head.BlockCount, 0);
    EXPECT_EQ(p.Head.DataLength, 0);
}

}   // namespace
