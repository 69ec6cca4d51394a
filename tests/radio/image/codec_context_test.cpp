/*
 * Tests CodecContext and its helpers: block-index remapping, the hex dump shown in decode errors,
 * the write gate, and the 16-byte block marks a writer leaves. They also cover how RunEncoder and
 * RunDecoder report failures. The fixture wires an empty image, default tables, a recording
 * reporter and a mark set into one context.
 */
#include "radio/image/codec_context.h"

#include "model/codeplug.h"
#include "platform/tz_error.h"
#include "support/fake_messages.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

struct CodecContextTest : ::testing::Test {
    CommImage image;
    std::unique_ptr<Codeplug> tables = Codeplug::Create();
    FakeMessages messages;
    BlockSet marks;
    CodecContext ctx{image, *tables, messages, &marks};
};

TEST(RemapBlockIndex, MovesBlocksPastTheBankedStream) {
    // Indexes below 6250 stay where they are. From 6250 on, they move up by 16384 - 6250 = 10134,
    // so 22684 becomes 32818.
    EXPECT_EQ(RemapBlockIndex(6249), 6249u);
    EXPECT_EQ(RemapBlockIndex(6250), 16384u);
    EXPECT_EQ(RemapBlockIndex(22684), 32818u);
}

TEST(GetHexStrFromCommData, BreaksTheLineAtEverySixteenthAddress) {
    CommImage image;
    const uint8_t bytes[] = {1, 2, 3, 4};
    image.Write(0x0100000E, bytes, 4);
    // The data starts two bytes before a 16-byte boundary, so address 0x01000010 begins a new
    // line.
    EXPECT_EQ(GetHexStrFromCommData(image, 0x0100000E, 4), QStringLiteral("01 02\r\n03 04"));
}

TEST_F(CodecContextTest, WritersMarkTheBlocksTheyTouchThroughTheOpenGateOfAnEncoderThatSucceeds) {
    struct Case {
        const char* name;
        bool factory;   // a factory export that chose item 3 only
        int gate;       // the item the encoder opens the gate for; -2: none
        bool fails;     // the encoder throws after writing
        size_t blocks;
    };
    // Marks are kept only when the gate opens for an item that is sent and the encoder returns
    // normally. The 2-byte write at 0x1000F touches blocks 0x1000 and 0x1001.
    const Case cases[] = {
        {"open gate", false, 3, false, 2},
        {"gate never opened", false, -2, false, 0},
        {"item chosen", true, 3, false, 2},
        {"item not chosen", true, 4, false, 0},
        {"always sent", true, CodecContext::AlwaysSent, false, 2},
        {"encoder fails", false, 3, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        marks.Clear();
        ctx.UseSpeedMap = !c.factory;
        ctx.FactoryExport = c.factory;
        ctx.FactoryItems[3] = 1;
        RunEncoder(ctx, "SetCommDataByZone", [&] {
            if (c.gate != -2) ctx.OpenWriteGate(c.gate);
            auto w = ctx.Writer({"test", 0x1000F, 2});   // ends one byte into the next block
            int32_t v = 0x1234;
            w.W(v);
            if (c.fails) ThrowBadData(QStringLiteral("late"));
        });
        EXPECT_EQ(marks.Count(), c.blocks);
        if (c.blocks > 0) {
            EXPECT_TRUE(marks.IsMarked(0x1000) && marks.IsMarked(0x1001));
        }
    }
}

TEST_F(CodecContextTest, WriterClaimsTheSentBytesOfItsBlockAndSkippedBytes) {
    RunEncoder(ctx, "SetCommDataByZone", [&] {
        ctx.OpenWriteGate(3);
        auto slot = ctx.Writer({"slot", 0x20000, 1, 48});   // a one-byte field in a three-block slot
        uint8_t b = 1;
        slot.B(b);
        auto skipped = ctx.Writer({"skip", 0x30000, 40});
        skipped.Skip(40);
    });
    // The slot's 48 bytes span blocks 0x2000 to 0x2002, and the 40 skipped bytes span 0x3000 to
    // 0x3002. That makes six blocks, although only one byte was written.
    EXPECT_EQ(marks.Count(), 6u);
    EXPECT_TRUE(marks.IsMarked(0x2002));
    EXPECT_TRUE(marks.IsMarked(0x3002));
}

TEST_F(CodecContextTest, RemappedMarksMoveBlocksPastTheBankedStream) {
    // Address 6250 * 16 lies in block 6250, which is recorded as block 16384.
    marks.MarkUsedBlocksRemap(6250 * 16, 16);
    EXPECT_TRUE(marks.IsMarked(16384));
    EXPECT_FALSE(marks.IsMarked(6250));
}

TEST_F(CodecContextTest, GateIsOpenInAnOrdinaryWriteAndPerItemInTheFactoryExport) {
    // An ordinary write opens every gate. With the speed map off, only a factory export with the
    // item chosen opens it.
    EXPECT_TRUE(ctx.IsWriteAllData(3));
    ctx.UseSpeedMap = false;
    EXPECT_FALSE(ctx.IsWriteAllData(3));
    ctx.FactoryExport = true;
    ctx.FactoryItems[3] = 1;
    EXPECT_TRUE(ctx.IsWriteAllData(3));
    EXPECT_FALSE(ctx.IsWriteAllData(4));
    EXPECT_FALSE(ctx.IsWriteAllData(19));
}

TEST_F(CodecContextTest, FailedEncoderReportsItsLabelAndLaterEncodersStillRun) {
    // The message carries only the encoder's label followed by Error, not the thrown text, and the
    // next encoder still runs.
    EXPECT_FALSE(RunEncoder(ctx, "SetCommDataByChannel", [] { ThrowBadData(QStringLiteral("key 0123")); }));
    EXPECT_FALSE(ctx.CommEncodeOK);
    bool ran = false;
    EXPECT_TRUE(RunEncoder(ctx, "SetCommDataByZone", [&] { ran = true; }));
    EXPECT_TRUE(ran);
    ASSERT_EQ(messages.texts().size(), 1u);
    EXPECT_EQ(messages.texts()[0], QStringLiteral("SetCommDataByChannelError"));

    ctx.CommEncodeOK = true;
    // With the trailing false, this out_of_range leaves CommEncodeOK true.
    RunEncoder(
        ctx, "SetCommDataByARC4", [] { throw std::out_of_range("index"); }, false);
    EXPECT_TRUE(ctx.CommEncodeOK);
}

TEST_F(CodecContextTest, FailedDecoderShowsWhereAndStopsTheDecodersAfterIt) {
    const uint8_t bytes[] = {0xAB, 0xCD};
    image.Write(0x01000010, bytes, 2);
    EXPECT_FALSE(RunDecoder(ctx, "GetZoneFromCommData", [](DecodeSpot& spot) {
        // The spot's text and address range shape the message: label, _Error:, the text, ---, the
        // address in hex without leading zeros, then the dumped bytes.
        spot.Set(QStringLiteral("3,7"), {{0x01000010, 2}});
        throw std::out_of_range("member");
    }));
    EXPECT_FALSE(ctx.CommDecodeOK);
    bool ran = false;
    // After a decoder fails, later decoders return false without running.
    EXPECT_FALSE(RunDecoder(ctx, "GetScanFromCommData", [&](DecodeSpot&) { ran = true; }));
    EXPECT_FALSE(ran);
    ASSERT_EQ(messages.texts().size(), 1u);
    EXPECT_EQ(messages.texts()[0], QStringLiteral("GetZoneFromCommData_Error:3,7---1000010\r\nAB CD"));
}

}   // namespace
