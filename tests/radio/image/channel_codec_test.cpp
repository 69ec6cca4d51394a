/*
 * Exercises the channel and FM encoders and the channel decoder against a CommImage through the
 * CodecTest fixture. Writes go from cp through ctx, which marks the 16-byte blocks it touches.
 * Reads build a fresh codeplug through a second CodecContext that has no mark set. The tests pin
 * slot addresses and presence bits, the write gate of a factory export, what a read derives or
 * rejects, and the message and stopping point when a value does not fit.
 */
#include "codec_fixture.h"

namespace {

using ChannelCodecTest = CodecTest;

TEST_F(ChannelCodecTest, ChannelIsWrittenAtItsBankSlotWithItsPresenceBit) {
    // Channels from 128 on start a new bank at 0x00840000, so channel 130 is two 64-byte slots
    // past it, at 0x00840080.
    ChannelData& c = cp.ChannelDadas[130];
    c.Valid = 1;
    c.RX_Fre = 439.125;
    c.Offset_Fre = 0;
    c.GroupID = 0;
    c.R5toneBot = 9;
    SetCommDataByChannel(ctx);
    ASSERT_TRUE(ctx.CommEncodeOK) << messages.texts().join('|').toStdString();
    EXPECT_EQ(At(0x00840080, 8), (Bytes{0x43, 0x91, 0x25, 0x00, 0x00, 0x00, 0x00, 0x00}));
    // An RX group list is stored as one less than its number (250 as 249 below), so GroupID 0 is
    // stored as 0xFF.
    EXPECT_EQ(At(0x00840080 + 28, 1), Bytes{0xFF});   // no RX group list
    EXPECT_EQ(At(0x00842080, 1), Bytes{0x09});
    // Channel 130's presence bit lies in byte 130 / 8 = 16 (0x10) of the bitmap at 0x024C1500, at
    // bit 130 % 8 = 2, which gives 0x04.
    EXPECT_EQ(At(0x024C1510, 1), Bytes{0x04});
    // Marked divides by 16, so this checks the slot's first and last blocks, the block of the
    // R5toneBot byte and the bitmap's first block.
    EXPECT_TRUE(Marked(0x00840080) && Marked(0x008400B0) && Marked(0x00842080) && Marked(0x024C1500));
    EXPECT_FALSE(Marked(0x00840000));   // channel 128 is not in use
}

TEST_F(ChannelCodecTest, ClosedGateWritesTheImageButMarksNothing) {
    cp.ChannelDadas[0].Valid = 1;
    cp.ChannelDadas[0].RX_Fre = 439.125;
    ctx.UseSpeedMap = false;
    ctx.FactoryExport = true;
    // With the speed map off and a factory export, the channel encoder's gate opens only once item
    // 0 is chosen below.
    ctx.FactoryItems[1] = 1;   // the radio IDs are chosen, the channels are not
    SetCommDataByChannel(ctx);
    // The image is still filled while the gate is closed; only the marks are withheld.
    EXPECT_EQ(At(0x00800000, 2), (Bytes{0x43, 0x91}));
    EXPECT_EQ(marks.Count(), 0u);
    ctx.FactoryItems[0] = 1;
    SetCommDataByChannel(ctx);
    EXPECT_TRUE(Marked(0x00800000) && Marked(0x024C1500));
}

TEST_F(ChannelCodecTest, ReadBuildsTheTableFromTheImage) {
    cp.ChannelDadas[0].Valid = 1;
    cp.ChannelDadas[0].RX_Fre = 145.5;
    cp.ChannelDadas[0].Name = "Calling";
    cp.ChannelDadas[1].Valid = 1;   // a name the radio holds empty
    cp.ChannelDadas[1].RX_Fre = 146;
    cp.ChannelDadas[2].Valid = 1;
    cp.ChannelDadas[2].RX_Fre = 147;
    cp.ChannelDadas[2].TDMA = 2;
    cp.ChannelDadas[Codeplug::VfoA].Valid = 1;
    cp.ChannelDadas[Codeplug::VfoA].RX_Fre = 430;
    cp.ChannelDadas[Codeplug::VfoA].Name = "VFO A";
    SetCommDataByChannel(ctx);
    // Channel 3 holds erased memory where its frequency should be.
    Put(0x00800000 + 2 * 64, {0xFF, 0xFF, 0xFF, 0xFF});
    // VFO B is read even though its bit is clear; the VFO names stay the program's.
    Put(0x00FC0840, {0x43, 0x00, 0x00, 0x00});
    // The read overwrites what fresh held: slot 5 turns unused, while VFO A keeps the program's
    // name.
    auto fresh = Codeplug::Create();
    fresh->ChannelDadas[Codeplug::VfoA].Name = "Mine";
    fresh->ChannelDadas[5].Valid = 1;   // not in the image: reads as unused
    CodecContext read{image, *fresh, messages, nullptr};
    QStringList log;
    read.CommLog = [&](const QString& t) { log << t; };
    GetFreFromCommData(read);
    ASSERT_TRUE(read.CommDecodeOK);
    EXPECT_TRUE(messages.texts().isEmpty());
    const auto& ch = fresh->ChannelDadas;
    EXPECT_EQ(ch[0].Valid, 1);
    EXPECT_EQ(ch[0].ID, 1);
    EXPECT_DOUBLE_EQ(ch[0].RX_Fre, 145.5);
    EXPECT_EQ(ch[0].Name.Text(), QStringLiteral("Calling"));
    // A used channel with an empty name reads back with a name built from its number.
    EXPECT_EQ(ch[1].Name.Text(), QStringLiteral("Channel 1"));
    // Index 2 was written as used, but its frequency bytes are erased, so it reads as unused.
    EXPECT_EQ(ch[2].Valid, 0);
    EXPECT_EQ(ch[5].Valid, 0);
    EXPECT_EQ(ch[Codeplug::VfoA].Valid, 1);
    EXPECT_DOUBLE_EQ(ch[Codeplug::VfoA].RX_Fre, 430);
    EXPECT_EQ(ch[Codeplug::VfoA].Name.Text(), QStringLiteral("Mine"));
    // VFO B reads as used from the bytes put at 0x00FC0840, although its presence bit is clear.
    EXPECT_EQ(ch[Codeplug::VfoB].Valid, 1);
    EXPECT_DOUBLE_EQ(ch[Codeplug::VfoB].RX_Fre, 430);
    EXPECT_TRUE(log.contains(QStringLiteral("ClearCH OK")));
    EXPECT_TRUE(log.contains(QStringLiteral("Get ChannelDadas130,16,16,1,2")));
    EXPECT_TRUE(log.contains(QStringLiteral("ChannelDadas:0 OK")));
}

TEST_F(ChannelCodecTest, FieldsWithTheirOwnRulesReadBackAsTheRadioMeansThem) {
    // Each row sets one field on channel 7 and names the byte of its 64-byte slot with the value
    // that byte must hold. It then checks what a read makes of that byte.
    struct Row {
        const char* what;
        std::function<void(ChannelData&)> set;
        size_t byte;
        uint8_t stored;
        std::function<void(const ChannelData&)> check;
    };
    // Worked pairs: RX group lists and 2-Tone decode groups are stored as one less (250 as 249, 16
    // as 15), and -3 is stored as its two's complement 0xFD. Call_ID 0x12345 puts 0x01 at byte 22,
    // the third byte of the little-endian contact at 20. A DigiAprsUpDate of 3 is stored and read
    // back as 1.
    const std::vector<Row> rows{
        {"GroupID 250", [](ChannelData& c) { c.GroupID = 250; }, 28, 249,
         [](const ChannelData& c) { EXPECT_EQ(c.GroupID, 250); }},
        {"Offset_Fre_Ex -3", [](ChannelData& c) { c.Offset_Fre_Ex = -3; }, 57, 0xFD,
         [](const ChannelData& c) { EXPECT_EQ(c.Offset_Fre_Ex, -3); }},
        {"DigiAprsUpDate 3", [](ChannelData& c) { c.DigiAprsUpDate = 3; }, 55, 1,
         [](const ChannelData& c) { EXPECT_EQ(c.DigiAprsUpDate, 1); }},
        {"TDMA 2", [](ChannelData& c) { c.TDMA = 2; }, 33, 0x08,
         [](const ChannelData& c) { EXPECT_EQ(c.set_tdma_item_en, 3); }},
        {"simplex without TDMA", [](ChannelData& c) { c.simplex = 1; }, 52, 0x02,
         [](const ChannelData& c) { EXPECT_EQ(c.set_tdma_item_en, 0); }},
        {"Call_ID 0x12345", [](ChannelData& c) { c.Call_ID = 0x12345; }, 22, 0x01,
         [](const ChannelData& c) {
             EXPECT_EQ(c.Call_ID, 0x12345);
             EXPECT_EQ(c.Call_ID_Index, 0x12345);
         }},
        {"R2ToneDecGroup 16", [](ChannelData& c) { c.R2ToneDecGroup = 16; }, 18, 15,
         [](const ChannelData& c) { EXPECT_EQ(c.R2ToneDecGroup, 16); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // Each row starts from an empty image and a default channel 7, so no earlier row's bytes
        // or fields carry over.
        image.Clear();
        cp.ChannelDadas[7] = ChannelData{};
        cp.ChannelDadas[7].Valid = 1;
        cp.ChannelDadas[7].RX_Fre = 440;
        row.set(cp.ChannelDadas[7]);
        SetCommDataByChannel(ctx);
        ASSERT_TRUE(ctx.CommEncodeOK);
        // Channel 7's slot starts 7 * 64 bytes past the first bank.
        EXPECT_EQ(At(0x00800000 + 7 * 64 + static_cast<uint32_t>(row.byte), 1), Bytes{row.stored});
        auto fresh = Codeplug::Create();
        CodecContext read{image, *fresh, messages, nullptr};
        GetFreFromCommData(read);
        row.check(fresh->ChannelDadas[7]);
    }
}

TEST_F(ChannelCodecTest, StoredValuesThatMeanNothingReadAsNotSet) {
    cp.ChannelDadas[3].Valid = 1;
    cp.ChannelDadas[3].RX_Fre = 440;
    SetCommDataByChannel(ctx);
    const uint32_t a = 0x00800000 + 3 * 64;
    Put(a + 12, {0x34, 0x92});               // Enc_DCS with its top bit set
    Put(a + 18, {0x20});                     // decode group 33
    Put(a + 20, {0x01, 0x00, 0x00, 0x80});   // contact with a top byte of 0x80
    Put(a + 28, {0xFA});                     // RX group list 251
    auto fresh = Codeplug::Create();
    CodecContext read{image, *fresh, messages, nullptr};
    GetFreFromCommData(read);
    const ChannelData& c = fresh->ChannelDadas[3];
    // The channel stays used, but each stored value out of its range reads as not set, and the
    // contact's index reads as -1.
    EXPECT_EQ(c.Valid, 1);
    EXPECT_EQ(c.Enc_DCS, 0);
    EXPECT_EQ(c.R2ToneDecGroup, 0);
    EXPECT_EQ(c.Call_ID, 0);
    EXPECT_EQ(c.Call_ID_Index, -1);
    EXPECT_EQ(c.GroupID, 0);
}

TEST_F(ChannelCodecTest, AFieldTooWideForItsBitsFailsTheWriteAndStopsThere) {
    cp.ChannelDadas[0].Valid = 1;
    cp.ChannelDadas[0].RX_Fre = 440;
    cp.ChannelDadas[0].Type = 3;
    cp.ChannelDadas[0].Dup = 7;   // adds past the byte
    cp.ChannelDadas[1].Valid = 1;
    cp.ChannelDadas[1].RX_Fre = 441;
    SetCommDataByChannel(ctx);
    // The failing channel is named by its one-based number, and encoding stops there, so the slot
    // of index 1 is left zero.
    EXPECT_FALSE(ctx.CommEncodeOK);
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("SetCommDataByChannelError\r\nChannel 1: Dup = 7")});
    EXPECT_EQ(At(0x00800040, 4), (Bytes{0, 0, 0, 0}));   // the channel after it is not written
}

// A value the image cannot hold names its record and field (and the number it held) after the
// encoder's label; a text's value is never shown.
TEST_F(ChannelCodecTest, AValueTheImageCannotHoldIsNamedByRecordAndField) {
    // Slot 3 is unused, so copying it over slot 2 gives each case a fresh channel without the
    // previous case's bad value.
    auto channel = [](Codeplug& s) -> ChannelData& {
        ChannelData& c = s.ChannelDadas[2];
        c = s.ChannelDadas[3];   // fresh, unused
        c.Valid = 1;
        c.RX_Fre = 440;
        return c;
    };
    struct Case {
        std::function<void(Codeplug&)> set;
        void (*encoder)(CodecContext&);
        const char* text;
    } cases[] = {
        {[&](Codeplug& s) { channel(s).CC = 300; }, SetCommDataByChannel,
         "SetCommDataByChannelError\r\nChannel 3: CC = 300"},
        {[&](Codeplug& s) { channel(s).RX_Fre = 9999; }, SetCommDataByChannel,
         "SetCommDataByChannelError\r\nChannel 3: RX_Fre = 9999"},
        {[&](Codeplug& s) { channel(s).EMG_Key = -1; }, SetCommDataByChannel,
         "SetCommDataByChannelError\r\nChannel 3: EMG_Key = -1"},
        {[&](Codeplug& s) { channel(s).roam_forbid = 64; }, SetCommDataByChannel,
         "SetCommDataByChannelError\r\nChannel 3: roam_forbid = 64"},
        {[](Codeplug& s) { s.FMDadas[4] = s.FMDadas[0], s.FMDadas[4].Valid = 1, s.FMDadas[4].RxFre = 10000; },
         SetCommDataByFM, "SetCommDataByFMError\r\nFM channel 5: RxFre = 10000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        messages.clear();
        // CommEncodeOK stays false after a failure, so it is set again before each case.
        ctx.CommEncodeOK = true;
        c.set(cp);
        c.encoder(ctx);
        EXPECT_FALSE(ctx.CommEncodeOK);
        EXPECT_EQ(messages.texts(), QStringList{QString::fromLatin1(c.text)});
        // Both records are made unused again so the next case's encoder does not fail on this one.
        cp.ChannelDadas[2].Valid = 0;
        cp.FMDadas[4].Valid = 0;
    }
}

}   // namespace
