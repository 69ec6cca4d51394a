/*
 * Tests how five-tone, two-tone and DTMF signalling settings are encoded into the radio image and
 * decoded back. Each test fills the fixture codeplug `cp` and encodes it through `ctx`, then
 * checks raw bytes with `At` and block marks with `Marked`. It then decodes the same `image` into
 * a fresh codeplug through a second `CodecContext` and compares the fields. Failing encodes are
 * checked by a cleared `CommEncodeOK` and the exact text sent to the message sink.
 */
#include "codec_fixture.h"

namespace {

using SignallingCodecTest = CodecTest;

// Builds a five-tone entry marked valid, with a default tone length of 50 that callers can
// override.
Tone5Info Tone(uint8_t count, const char* tones, uint8_t length = 50) {
    Tone5Info t;
    t.Valid = 1;
    t.ToneCount = count;
    t.Tones = tones;
    t.ToneLong = length;
    return t;
}

TEST_F(SignallingCodecTest, FiveToneEntriesPackTheirDigits) {
    Tone5Data& t = cp.SettingsData.Tone5Data;
    // Five digits pack two per byte, high nibble first, and the odd slot is filled with 0x0E:
    // "12345" becomes 0x12 0x34 0x5E.
    t.Info[0] = Tone(5, "12345");
    t.Info[0].ToneShow = "Base";
    // Only two of the four counted digits are given, and the length of 20 is below what the image
    // takes. The missing digits are written as 0xEE and the length as 70.
    t.Info[1] = Tone(4, "12", 20);
    // Decode codes store one digit per byte, so "1A" with a count of 3 becomes 0x01 0x0A 0x0E.
    t.InfoCode[0].ToneCount = 3;
    t.InfoCode[0].Tones = "1A";
    t.InfoCode[1].ToneShow = "AB";
    t.UncodeToneCount = 3;
    t.UncodeTones2 = "12";
    t.CurTone5DefineTS[1] = 0x0456;
    SetCommDataBy5Tone(ctx);
    ASSERT_TRUE(ctx.CommEncodeOK) << messages.texts().join('|').toStdString();
    // Four bytes are compared, so the zero after the packed digits is checked too.
    EXPECT_EQ(At(0x024C0000 + 4, 4), (Bytes{0x12, 0x34, 0x5E, 0x00}));
    // Names are padded with spaces to 7 bytes.
    EXPECT_EQ(At(0x024C0000 + 24, 7), (Bytes{'B', 'a', 's', 'e', ' ', ' ', ' '}));
    EXPECT_EQ(At(0x024C0020 + 3, 3), (Bytes{70, 0x12, 0xEE}));
    EXPECT_EQ(At(0x024C0D00 + 3, 4), (Bytes{0x01, 0x0A, 0x0E, 0x00}));
    // The first decode code has no name, so its name bytes stay zero rather than spaces.
    EXPECT_EQ(At(0x024C0D00 + 16, 7), (Bytes{0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(At(0x024C0D20 + 16, 7), (Bytes{0x41, 0x42, 0x20, 0x20, 0x20, 0x20, 0x20}));
    // The decode digits "12" with a count of 3 are written one per byte, with zeros after them.
    EXPECT_EQ(At(0x024C1020 + 5, 4), (Bytes{1, 2, 0, 0}));
    EXPECT_EQ(At(0x024C0C80, 1), Bytes{0x03});
    EXPECT_EQ(t.Info[1].ToneLong, 20);   // the correction stays in the image
    // The blocks of both set entries, the decode-code area and the user-tone area are marked for
    // transfer.
    EXPECT_TRUE(Marked(0x024C0020) && Marked(0x024C0C80) && Marked(0x024C0EF0) && Marked(0x024C1070));
    // The third five-tone entry is never set, so its block is left unmarked.
    EXPECT_FALSE(Marked(0x024C0040));

    auto fresh = Codeplug::Create();
    // Decoding does not touch entries the image has no data for, so this value must survive the
    // read.
    fresh->SettingsData.Tone5Data.Info[5].ToneCount = 9;   // unused entries keep what they hold
    CodecContext read{image, *fresh, messages, nullptr};
    Get5ToneFromCommData(read);
    ASSERT_TRUE(read.CommDecodeOK);
    const Tone5Data& back = fresh->SettingsData.Tone5Data;
    EXPECT_EQ(back.Info[0].Tones.Text(), QStringLiteral("12345"));
    EXPECT_EQ(back.Info[0].ToneShow.Text(), QStringLiteral("Base"));
    // The read returns the 70 stored in the image, not the 20 the source codeplug still holds.
    EXPECT_EQ(back.Info[1].ToneLong, 70);
    EXPECT_EQ(back.Info[1].Tones.Text(), QStringLiteral("12EE"));
    EXPECT_EQ(back.Info[5].ToneCount, 9);
    // The filler digit 0x0E reads back as a visible "E", so the string grows to its counted
    // length.
    EXPECT_EQ(back.InfoCode[0].Tones.Text(), QStringLiteral("1AE"));
    // Decode digits written as zero read back as "0".
    EXPECT_EQ(back.UncodeTones2.Text(), QStringLiteral("120"));
    EXPECT_EQ(back.CurTone5DefineTS[1], 0x0456);
}

TEST_F(SignallingCodecTest, FiveToneValuesTheRadioHoldsErasedReadAsNotSet) {
    // 0x9234 little-endian has its top bit set, and such a value reads as 0 rather than as a tone.
    Put(0x024C1000, {0x34, 0x92});         // a user tone with its top bit set
    // Erased 0xFF bytes give a code type and tone count of 0 instead of 255.
    Put(0x024C0D00, {0xFF, 0xFF, 0xFF});   // an erased decode code
    Get5ToneFromCommData(ctx);
    EXPECT_TRUE(ctx.CommDecodeOK);
    const Tone5Data& t = cp.SettingsData.Tone5Data;
    EXPECT_EQ(t.CurTone5DefineTS[0], 0);
    EXPECT_EQ(t.InfoCode[0].CodeType, 0);
    EXPECT_EQ(t.InfoCode[0].ToneCount, 0);
}

TEST_F(SignallingCodecTest, FiveToneWritesThatCannotBeMade) {
    struct Row {
        const char* what;
        std::function<void(Tone5Data&)> set;
        // Only a failing five-tone entry adds its one-based ID, so Info[3] is named "5-Tone ID 4".
        // Failures in the decode digits or decode codes add nothing.
        const char* record;   // the record an entry's failure names
    };
    const std::vector<Row> rows{
        {"tone digit", [](Tone5Data& t) { t.Info[3] = Tone(2, "1G"); }, "\r\n5-Tone ID 4"},
        {"decode digit",
         [](Tone5Data& t) {
             t.UncodeToneCount = 2;
             // 'A' is accepted in a decode code but rejected in the decode digits.
             t.UncodeTones2 = "1A";
         },
         ""},
        {"too many tones", [](Tone5Data& t) { t.InfoCode[0].ToneCount = 14; }, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // Each row gets a fresh codeplug and message sink, so the expected list holds only that
        // row's failure.
        auto fresh = Codeplug::Create();
        row.set(fresh->SettingsData.Tone5Data);
        FakeMessages said;
        CodecContext w{image, *fresh, said, nullptr};
        SetCommDataBy5Tone(w);
        EXPECT_FALSE(w.CommEncodeOK);
        EXPECT_EQ(said.texts(), QStringList{QStringLiteral("SetCommDataBy5ToneError") + QLatin1String(row.record)});
    }
}

TEST_F(SignallingCodecTest, NamesMustBeSingleBytesOfTheSystemCodePage) {
    // Switches the host to code page 804 for the rest of the test.
    HostStateGuard::SetHost("804", 10);
    cp.SettingsData.Tone5Data.Info[0] = Tone(1, "1");
    // This character is not a single byte in that code page, so the name cannot be encoded.
    cp.SettingsData.Tone5Data.Info[0].ToneShow = QStringLiteral("台");
    SetCommDataBy5Tone(ctx);
    EXPECT_FALSE(ctx.CommEncodeOK);
}

TEST_F(SignallingCodecTest, TwoToneEncodeAndDecodeLists) {
    Tone2Data& t = cp.SettingsData.Tone2Data;
    t.Decode_FirstTone = 500;
    t.Decode_ACK = 1;
    t.Beep = 1;
    t.Inf[0].Valid = 1;
    t.Inf[0].FirstTone = 1000.5;
    t.Inf[0].SecondTone = 2000;
    t.Inf[0].ToneShow = "Fire";
    cp.Tone2_Decodes[3].Valid = 1;
    cp.Tone2_Decodes[3].FirstTone = 300;
    cp.Tone2_Decodes[3].Decode_ACK = 2;
    cp.Tone2_Decodes[3].ToneShow = "Sixteen chars ok";
    SetCommDataBy2Tone(ctx);
    ASSERT_TRUE(ctx.CommEncodeOK);
    // Frequencies are stored as 16-bit little-endian tenths of a hertz: 1000.5 Hz becomes 10005
    // (0x2715) and 2000 Hz becomes 20000 (0x4E20).
    EXPECT_EQ(At(0x024C1100, 4), (Bytes{0x15, 0x27, 0x20, 0x4E}));
    EXPECT_EQ(At(0x024C1290 + 14, 1), Bytes{0x01});
    // The decode entry's 300 Hz becomes 3000 (0x0BB8), followed by its acknowledge value of 2.
    EXPECT_EQ(At(0x024C2460, 5), (Bytes{0xB8, 0x0B, 0x00, 0x00, 0x02}));
    // The only set bit, bit 3, matches the index of the one valid decode entry.
    EXPECT_EQ(At(0x024C2600, 1), Bytes{0x08});
    // The decode entry's blocks and the one after it.
    EXPECT_TRUE(Marked(0x024C2460) && Marked(0x024C2470) && Marked(0x024C2480));
    EXPECT_FALSE(Marked(0x024C2490));

    auto fresh = Codeplug::Create();
    fresh->SettingsData.Tone2Data.Decode_ACK = 7;
    CodecContext read{image, *fresh, messages, nullptr};
    Get2ToneFromCommData(read);
    ASSERT_TRUE(read.CommDecodeOK);
    const Tone2Data& back = fresh->SettingsData.Tone2Data;
    // `Decode_ACK` and `Decode_FirstTone` of the settings do not come back from the image. The
    // read overwrites the preset 7 with 0 instead of returning the encoded 1 and 500.
    EXPECT_EQ(back.Decode_ACK, 0);
    EXPECT_DOUBLE_EQ(back.Decode_FirstTone, 0);
    EXPECT_DOUBLE_EQ(back.Inf[0].FirstTone, 1000.5);
    EXPECT_EQ(back.Inf[0].ToneShow.Text(), QStringLiteral("Fire"));
    // Entries get their index plus one as ID even when not valid, while decode entries below get
    // their plain index.
    EXPECT_EQ(back.Inf[1].ID, 2);
    EXPECT_EQ(fresh->Tone2_Decodes[3].ID, 3);
    EXPECT_EQ(fresh->Tone2_Decodes[3].ToneShow.Text(), QStringLiteral("Sixteen chars ok"));
    EXPECT_EQ(fresh->Tone2_Decodes[3].Decode_ACK, 2);

    cp.SettingsData.Tone2Data.Inf[1].Valid = 1;
    // 6553.6 Hz is 65536 tenths, one past the 16-bit maximum, so the encode fails and names entry
    // ID 2.
    cp.SettingsData.Tone2Data.Inf[1].FirstTone = 6553.6;   // past 16 bits of 0.1 Hz
    SetCommDataBy2Tone(ctx);
    EXPECT_FALSE(ctx.CommEncodeOK);
    EXPECT_EQ(messages.texts(),
              QStringList{QStringLiteral("SetCommDataBy2ToneError\r\n2-Tone ID 2: FirstTone = 6553.6")});
}

TEST_F(SignallingCodecTest, DtmfSettingsAndCodes) {
    DTMFData& d = cp.SettingsData.DTMFData;
    d.InterCode = 3;
    d.GroupCode = 3;
    d.DTMFID = "12";
    d.DTMFSpeed = 5;
    d.EncInfo[0].Code = "12A";
    d.EncInfo[0].Length = 3;
    d.Kill.Code = "99";
    d.Kill.Length = 2;
    SetCommDataByDTMF(ctx);
    ASSERT_TRUE(ctx.CommEncodeOK);
    // `InterCode` 3 is written as 14, and `GroupCode` 3 as 0xFF, which reads back below as 10.
    EXPECT_EQ(At(0x024C1080, 2), (Bytes{14, 0xFF}));
    EXPECT_EQ(At(0x024C1080 + 6, 3), (Bytes{0x01, 0x02, 0x00}));
    // An encode code is 16 bytes, one digit per byte, and 0xFF fills every unused byte.
    Bytes code(16, 0xFF);
    code[0] = 0x01;
    code[1] = 0x02;
    code[2] = 0x0A;
    EXPECT_EQ(At(0x02500500, 16), code);
    // The unset second code stays all 0xFF and reads back with length 0.
    EXPECT_EQ(At(0x02500510, 16), Bytes(16, 0xFF));
    EXPECT_EQ(At(0x024C10B0, 3), (Bytes{0x09, 0x09, 0xFF}));
    EXPECT_TRUE(Marked(0x024C10C0) && Marked(0x025005F0));

    auto fresh = Codeplug::Create();
    // `DTMFSpeed` is not decoded from the image, so this preset 2 survives the read.
    fresh->SettingsData.DTMFData.DTMFSpeed = 2;
    CodecContext read{image, *fresh, messages, nullptr};
    GetDTMFFromCommData(read);
    ASSERT_TRUE(read.CommDecodeOK);
    const DTMFData& back = fresh->SettingsData.DTMFData;
    EXPECT_EQ(back.InterCode, 14);
    EXPECT_EQ(back.GroupCode, 10);
    // The ID "12" is written with a trailing zero byte, which reads back as a third digit "0".
    EXPECT_EQ(back.DTMFID.Text(), QStringLiteral("120"));
    EXPECT_EQ(back.EncInfo[0].Code.Text(), QStringLiteral("12A"));
    EXPECT_EQ(back.EncInfo[0].Length, 3);
    EXPECT_EQ(back.EncInfo[1].Length, 0);
    EXPECT_EQ(back.Kill.Code.Text(), QStringLiteral("99"));
    EXPECT_EQ(back.DTMFSpeed, 2);

    // '#' cannot be encoded in a code, and the error names no record.
    d.EncInfo[1].Code = "12A#";
    d.EncInfo[1].Length = 4;
    SetCommDataByDTMF(ctx);
    EXPECT_FALSE(ctx.CommEncodeOK);
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("SetCommDataByDTMFError")});
}

}   // namespace
