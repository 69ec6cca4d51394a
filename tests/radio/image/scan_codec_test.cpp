/*
 * Round-trips scan lists and group-call lists through the communication image using the shared
 * CodecTest fixture. Each test fills cp, runs an encoder against ctx, checks raw bytes and which
 * blocks were marked, then decodes the image into a newly created Codeplug and compares the
 * result. The group-list tests also show that encoding trims the working tables in place, and that
 * decoding treats certain member values as the end of a list.
 */
#include "codec_fixture.h"

namespace {

using ScanCodecTest = CodecTest;

TEST_F(ScanCodecTest, ScanListLiesInItsBankAndReadsBack) {
    ScanList& s = cp.Scans[17];
    s.Valid = 1;
    s.Name = "Marine";
    s.ScanSetting.Scn_PriorityCH1 = 0;
    s.ScanSetting.Scn_PriorityCH2 = 1;
    s.ChannelList2.CH_Count = 2;
    s.ChannelList2.CH_Index[0] = 40;
    s.ChannelList2.CH_Index[1] = 3999;
    SetCommDataByScan(ctx);
    ASSERT_TRUE(ctx.CommEncodeOK);
    // PriorityCH1 of 0 is written as FF FF and PriorityCH2 of 1 as 00 00.
    EXPECT_EQ(At(0x010C0200 + 2, 4), (Bytes{0xFF, 0xFF, 0x00, 0x00}));
    // Members are 16-bit little-endian from offset 32: 40 is 28 00, 3999 (0x0F9F) is 9F 0F, and
    // the slot after the last member stays FF FF.
    EXPECT_EQ(At(0x010C0200 + 32, 6), (Bytes{0x28, 0x00, 0x9F, 0x0F, 0xFF, 0xFF}));
    EXPECT_EQ(At(0x024C1342, 1), Bytes{0x02});
    EXPECT_TRUE(Marked(0x010C0200) && Marked(0x010C0280) && Marked(0x024C1340));

    auto fresh = Codeplug::Create();
    // A separate Codeplug shows that the values read back come from the image, not from cp.
    CodecContext read{image, *fresh, messages, nullptr};
    GetScanFromCommData(read);
    ASSERT_TRUE(read.CommDecodeOK);
    const ScanList& back = fresh->Scans[17];
    EXPECT_EQ(back.Valid, 1);
    EXPECT_EQ(back.Name.Text(), QStringLiteral("Marine"));
    EXPECT_EQ(back.ScanSetting.Scn_PriorityCH1, 0);
    EXPECT_EQ(back.ScanSetting.Scn_PriorityCH2, 1);
    EXPECT_EQ(back.ChannelList2.CH_Count, 2);
    EXPECT_EQ(back.ChannelList2.CH_Index[1], 3999);
}

TEST_F(ScanCodecTest, ScanListsWithoutMembersOrNameRead) {
    for (int s : {0, 1}) {
        cp.Scans[s].Valid = 1;
        cp.Scans[s].ChannelList2.CH_Count = 1;
    }
    cp.Scans[0].Name = "Kept";
    SetCommDataByScan(ctx);
    // Overwrites the first member after encoding, so list 0 reads as not in use even though its
    // name was written.
    Put(0x01080000 + 32, {0xFF, 0xFF});   // list 0 starts with an empty member
    auto fresh = Codeplug::Create();
    CodecContext read{image, *fresh, messages, nullptr};
    GetScanFromCommData(read);
    EXPECT_EQ(fresh->Scans[0].Valid, 0);
    EXPECT_EQ(fresh->Scans[1].Valid, 1);
    // A list with no name reads back with this name.
    EXPECT_EQ(fresh->Scans[1].Name.Text(), QStringLiteral("Scan List 1"));
}

TEST_F(ScanCodecTest, GroupListsAreTrimmedBeforeTheyAreWritten) {
    GCall& g = cp.GCall_List[0];
    g.Valid = 1;
    g.G_Count = 3;
    g.G_Call[0] = 4;
    g.G_Call[1] = -1;
    g.G_Call[2] = 7;
    g.G_Name = "A name of more than sixteen";
    cp.GCall_List[1].Valid = 1;
    cp.GCall_List[1].G_Count = 1;
    cp.GCall_List[1].G_Call[0] = -1;
    cp.GCall_List[2].Valid = 1;
    cp.GCall_List[2].G_Count = 2;
    cp.GCall_List[2].G_Call[0] = 9999;
    cp.GCall_List[2].G_Call[1] = 10000;
    SetCommDataByGCall(ctx);
    ASSERT_TRUE(ctx.CommEncodeOK);
    // The encoder trims the working lists in place: the -1 ends list 0 after its first member, and
    // list 1, left with no member, is set not in use.
    EXPECT_EQ(g.G_Count, 1);
    EXPECT_EQ(cp.GCall_List[1].Valid, 0);
    // One bit per list in use: lists 0 and 2 give 0x05.
    EXPECT_EQ(At(0x025C0B10, 1), Bytes{0x05});
    // Members take four bytes each, little-endian; the slot after the last member is FF FF FF FF.
    EXPECT_EQ(At(0x02980000, 8), (Bytes{0x04, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF}));
    // Names are cut to 16 characters followed by a NUL.
    EXPECT_EQ(At(0x02980000 + 256, 17),
              (Bytes{'A', ' ', 'n', 'a', 'm', 'e', ' ', 'o', 'f', ' ', 'm', 'o', 'r', 'e', ' ', 't', 0}));
    EXPECT_TRUE(Marked(0x02980000) && Marked(0x02980110) && Marked(0x025C0B20));

    auto fresh = Codeplug::Create();
    CodecContext read{image, *fresh, messages, nullptr};
    GetGCallFromCommData(read);
    ASSERT_TRUE(read.CommDecodeOK);
    EXPECT_EQ(fresh->GCall_List[0].G_Count, 1);
    EXPECT_EQ(fresh->GCall_List[0].G_Name.Text(), QStringLiteral("A name of more t"));
    EXPECT_EQ(fresh->GCall_List[2].G_Count, 1);   // 9999 reads, 10000 ends the list
    EXPECT_EQ(fresh->GCall_List[2].G_Call[0], 9999);
}

TEST_F(ScanCodecTest, GroupListInUseWithErasedMembersStaysInUse) {
    Put(0x025C0B10, {0x01});
    // The first member's top byte is 0x80, which ends the list at once with zero members.
    Put(0x02980000, {0x00, 0x00, 0x00, 0x80});   // top byte above 0x7F
    GetGCallFromCommData(ctx);
    EXPECT_TRUE(ctx.CommDecodeOK);
    // The in-use bit alone sets Valid; an empty member list does not clear it, and the decode
    // still succeeds.
    EXPECT_EQ(cp.GCall_List[0].Valid, 1);
    EXPECT_EQ(cp.GCall_List[0].G_Count, 0);
}

}   // namespace
