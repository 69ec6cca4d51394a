/*
 * Checks how the radio-information area of a communication image is decoded into a
 * RadioInfoRecord: the two-byte BCD number, the fixed-width text fields, how NUL and 0xFF bytes
 * end those fields, and which code page turns bytes into text. Each fixture test writes bytes into
 * a fresh CommImage, runs DecodeRadioInfo and compares the record field by field. The last test
 * runs GetRadioInfoFromImage instead, which fills the program-wide RadioInfo, so that test resets
 * RadioInfo itself afterwards.
 */
#include "radio/image/radio_info_codec.h"

#include "model/codeplug.h"
#include "support/fake_messages.h"
#include "support/host_state_guard.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace {

struct RadioInfoDecodeTest : ::testing::Test {
    HostStateGuard host;
    CommImage image;
    RadioInfoRecord info;

    // Every test starts in code page 1252 unless it switches, so each byte decodes to exactly one
    // character.
    void SetUp() override { HostStateGuard::SetHost("409", 10); }
    // Writes only the characters of text, without a terminating NUL, so a field ends wherever the
    // surrounding image bytes end it.
    void Put(uint32_t address, const char* text) {
        image.Write(address, reinterpret_cast<const uint8_t*>(text), static_cast<uint32_t>(std::strlen(text)));
    }
    // The area end is inclusive, hence the +1 in the length.
    void FillArea(uint8_t value) { image.Fill(RadioInfoAreaStart, value, RadioInfoAreaEnd - RadioInfoAreaStart + 1); }
};

// Single-digit values keep their leading zero, and letters come out upper case.
TEST(InfoByteToHex2, TwoUpperCaseDigits) {
    EXPECT_EQ(InfoByteToHex2(0x05), "05");
    EXPECT_EQ(InfoByteToHex2(0xAB), "AB");
}

// Byte 0x24 gives the two low decimal digits and 0x25 the two high ones, so 0x12, 0x34 reads as 34
// × 100 + 12 = 3412. A byte that is not two decimal digits counts as 00, which is why 0xB0 in the
// high byte leaves only 12.
TEST_F(RadioInfoDecodeTest, NumberIsTwoBcdBytesLessSignificantFirst) {
    struct Case {
        uint8_t at24, at25;
        int32_t number;
    };
    const Case cases[] = {
        {0x12, 0x34, 3412}, {0x99, 0x99, 9999}, {0x00, 0x00, 0}, {0xFF, 0xFF, 0},   // an erased radio
        {0x1A, 0x34, 3400},   // a byte with a hex letter reads as 00
        {0x12, 0xB0, 12},
    };
    for (const Case& c : cases) {
        image.Set(0x02FA0024, c.at24);
        image.Set(0x02FA0025, c.at25);
        // The same record is reused across cases, so each decode has to overwrite Info_Number
        // rather than keep the previous case's value.
        DecodeRadioInfo(image, info);
        EXPECT_EQ(info.Info_Number, c.number) << int(c.at24) << " " << int(c.at25);
    }
}

TEST_F(RadioInfoDecodeTest, FieldsOfAFilledArea) {
    Put(0x02FA0010, "VE62402");
    Put(0x02FA002C, "B7");
    Put(0x02FA0030, "FIRSTCOPY");
    Put(0x02FA0040, "2026-01-02");
    Put(0x02FA0050, "EU-DE-01");   // exactly 8 bytes
    Put(0x02FA0060, "fixed  ");    // blanks before the terminator stay
    Put(0x02FA0070, "D-42");
    Put(0x02FA0080, "2026-02-03");
    Put(0x02FA0090, "2026-03-04");
    Put(0x02FA00A0, "Anna");
    Put(0x02FA00F0, "SN0001");
    info.Band_Index = 3;
    DecodeRadioInfo(image, info);
    EXPECT_EQ(info.Radio_Model, "VE62402");
    EXPECT_EQ(info.Batch_No, "B7");
    EXPECT_EQ(info.Product_Date.Text(), "2026-01-02");
    EXPECT_EQ(info.Area_Code.Raw(), "EU-DE-01");   // in full, no room for the NUL
    EXPECT_EQ(info.Maintain_Date.Text(), "fixed  ");
    EXPECT_EQ(info.Dealer_Code.Text(), "D-42");
    EXPECT_EQ(info.Stock_Date.Text(), "2026-02-03");
    EXPECT_EQ(info.Sell_Date.Text(), "2026-03-04");
    EXPECT_EQ(info.Seller.Text(), "Anna");
    // Serial_No is 16 characters wide: six text characters followed by ten NULs taken from the
    // image.
    EXPECT_EQ(info.Serial_No.Raw(), QStringLiteral("SN0001") + QString(10, QChar(u'\0')));   // the second copy
    EXPECT_EQ(info.Maintain_Note.Text(), "");
    EXPECT_EQ(info.Band_Index, 3);   // never read from the radio
}

// With no NUL in the 64 bytes, the field width alone ends the note and nothing past it is read.
TEST_F(RadioInfoDecodeTest, RepairNoteOfSixtyFourBytesWithoutNulShowsWhole) {
    const QByteArray note(64, 'n');
    image.Write(0x02FA00B0, reinterpret_cast<const uint8_t*>(note.constData()), 64);
    DecodeRadioInfo(image, info);
    EXPECT_EQ(info.Maintain_Note.Text(), QString(64, QChar(u'n')));
}

TEST_F(RadioInfoDecodeTest, AllZeroAreaIsEmpty) {
    FillArea(0x00);
    // The text at 0x30 does not make any of the checked fields non-empty.
    Put(0x02FA0030, "FIRSTCOPY");
    DecodeRadioInfo(image, info);
    for (const QString& text :
         {info.Serial_No.Text(), info.Product_Date.Text(), info.Area_Code.Text(), info.Maintain_Date.Text(),
          info.Maintain_Note.Text(), info.Dealer_Code.Text(), info.Stock_Date.Text(), info.Sell_Date.Text(),
          info.Seller.Text(), info.Radio_Model, info.Batch_No})
        EXPECT_TRUE(text.isEmpty()) << text.toStdString();
    EXPECT_EQ(info.Info_Number, 0);
}

// 0xFF stops Batch_No, Area_Code, Serial_No and Radio_Model, while Product_Date and Maintain_Note
// keep every byte, giving 16 and 64 copies of U+00FF.
TEST_F(RadioInfoDecodeTest, ErasedAreaEndsOnlyTheFieldsThatStopAtFF) {
    FillArea(0xFF);
    DecodeRadioInfo(image, info);
    EXPECT_TRUE(info.Batch_No.isEmpty());
    EXPECT_TRUE(info.Area_Code.Text().isEmpty());
    EXPECT_TRUE(info.Serial_No.Text().isEmpty());
    EXPECT_TRUE(info.Radio_Model.isEmpty());
    EXPECT_EQ(info.Info_Number, 0);
    EXPECT_EQ(info.Product_Date.Text(), QString(16, QChar(0xFF)));   // 0xFF is "ÿ" in code page 1252
    EXPECT_EQ(info.Maintain_Note.Text(), QString(64, QChar(0xFF)));
}

TEST_F(RadioInfoDecodeTest, TextsComeFromTheSystemCodePage) {
    // Code page 936 for this test only; the two byte pairs decode to two characters, not four.
    HostStateGuard::SetHost("804", 10);
    Put(0x02FA00A0, "\xD6\xD0\xCE\xC4");   // "中文" in code page 936
    DecodeRadioInfo(image, info);
    EXPECT_EQ(info.Seller.Text(), QStringLiteral("中文"));
}

TEST_F(RadioInfoDecodeTest, DecoderFillsTheProgramRecordAndKeepsItsBand) {
    auto tables = Codeplug::Create();
    FakeMessages messages;
    // A failure would show as CommDecodeOK false plus a message in messages, and both are checked
    // below.
    CodecContext ctx(image, *tables, messages);
    Put(0x02FA00F0, "SN0002");
    // Band_Index of the global record must survive the decode unchanged.
    RadioInfo.Band_Index = 5;
    GetRadioInfoFromImage(ctx);
    EXPECT_TRUE(ctx.CommDecodeOK);
    EXPECT_TRUE(messages.texts().isEmpty());
    EXPECT_EQ(RadioInfo.Serial_No.Text(), "SN0002");
    EXPECT_EQ(RadioInfo.Band_Index, 5);
    // RadioInfo is program-wide; resetting it keeps later tests from seeing this serial number and
    // band.
    RadioInfo = RadioInfoRecord();
}

}   // namespace
