#include "app/comm_data.h"
#include "app/image_fields.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(ImageFields, ListNumbersAndStoredIndexes) {
    struct Case { int16_t number, max; uint8_t stored; };
    const Case to255[] = {{1, 250, 0}, {250, 250, 249}, {0, 250, 255}, {251, 250, 255}, {-3, 250, 255},
                          {300, 1000, 255}};   // an index that does not fit a byte is none
    for (const auto& c : to255) EXPECT_EQ(GetIndexOr255(c.number, c.max), c.stored) << c.number;

    struct Back { uint8_t stored; int16_t max, number; };
    const Back from255[] = {{255, 249, 0}, {0, 249, 1}, {249, 249, 250}, {250, 249, 0}};
    for (const auto& c : from255) EXPECT_EQ(ByteToNumber(c.stored, c.max), c.number) << int(c.stored);

    struct Max { int16_t number; int32_t max, stored; };
    const Max toMax[] = {{0, 250, 250}, {1, 250, 0}, {250, 250, 249}, {251, 250, 250}, {-1, 4000, 4000}};
    for (const auto& c : toMax) EXPECT_EQ(GetIndexOrMax(c.number, c.max), c.stored) << c.number;

    struct Idx { int32_t index; int32_t max; int16_t byIndex, byLong; };
    const Idx fromIdx[] = {{250, 249, 0, 0}, {249, 249, 250, 250}, {0, 249, 1, 1}, {-1, 249, 0, 0},
                           {-5, 249, 0, 0}};   // any negative stored index is none
    for (const auto& c : fromIdx) {
        EXPECT_EQ(GetNumberByIndex(c.index, static_cast<int16_t>(c.max)), c.byIndex) << c.index;
        EXPECT_EQ(LongToNumber(c.index, c.max), c.byLong) << c.index;
    }
}

TEST(ImageFields, SetIndex4ToCommDataWritesFourBytes) {
    struct Case { int32_t number, max; std::vector<uint8_t> bytes; };
    const Case cases[] = {
        {3, 100, {0x02, 0x00, 0x00, 0x00}},
        {0, 100, {0xFF, 0xFF, 0xFF, 0xFF}},
        {101, 100, {0xFF, 0xFF, 0xFF, 0xFF}},
        {100, 100, {0x63, 0x00, 0x00, 0x00}},
        {0x01020305, 0x7FFFFFFF, {0x04, 0x03, 0x02, 0x01}},
    };
    const uint32_t address = 0x00123450;
    for (const auto& c : cases) {
        CommData.Fill(address - 1, 0xEE, 6);
        SetIndex4ToCommData(address, c.number, c.max);
        std::vector<uint8_t> got(4);
        CommData.Read(address, got.data(), 4);
        EXPECT_EQ(got, c.bytes) << c.number;
        EXPECT_EQ(CommData.Get(address - 1), 0xEE);
        EXPECT_EQ(CommData.Get(address + 4), 0xEE);
    }
    ClearCommData();
}

TEST(ImageFields, BytesAndHexTexts) {
    EXPECT_EQ(BytesToInt16(0x34, 0x12, -7), 0x1234);
    EXPECT_EQ(BytesToInt16(0xFF, 0x7F, -7), 0x7FFF);
    EXPECT_EQ(BytesToInt16(0x34, 0x80, -7), -7);
    EXPECT_EQ(SignedByteToInt(0xFE), -2);
    EXPECT_EQ(SignedByteToInt(0x80), -128);
    EXPECT_EQ(SignedByteToInt(0x7F), 127);
    EXPECT_EQ(GetLowByte(0x1234), 0x34);
    EXPECT_EQ(GetLowByte(-1), 255);

    struct Hex { int32_t value; int16_t n; const char* text; };
    const Hex hex[] = {{255, 4, "00FF"}, {0x12345, 4, "2345"}, {-1, 4, "FFFF"}, {-1, 10, "00FFFFFFFF"},
                       {0xABCDEF, 6, "ABCDEF"}, {0, 1, "0"}, {5, 0, ""}};
    for (const auto& c : hex) EXPECT_EQ(HexPad(c.value, c.n), c.text) << c.value;
    EXPECT_EQ(HexPadDbl(16777215.0, 6), "FFFFFF");
    EXPECT_EQ(HexPadDbl(2.5, 2), "02");   // half to even
    EXPECT_EQ(HexPadDbl(3.5, 2), "04");
    EXPECT_EQ(HexPadDbl(1e12, 8), "7FFFFFFF");   // beyond 32 bits: the largest value, not garbage
    const std::pair<uint8_t, const char*> bytes[] = {{10, "0A"}, {255, "FF"}, {0, "00"}};
    for (const auto& [b, t] : bytes) EXPECT_EQ(ByteToHex2(b), t);
}

TEST(ToneCodes, DtmfDisplayAndStoreForms) {
    const std::pair<QString, QString> cases[] = {
        {"12E3F", "12*3#"}, {"EF", "*#"}, {"", ""}, {"ABCD0", "ABCD0"}};
    for (const auto& [stored, shown] : cases) {
        EXPECT_EQ(DTMFToShow(stored), shown);
        EXPECT_EQ(DTMFToStore(shown), stored);
    }
    EXPECT_EQ(DTMFToShow("1e2f"), "1e2f");   // case-sensitive
}

TEST(ToneCodes, RepeatToneCodingAndExpansion) {
    struct Case { QString code, formatted; };
    const Case cases[] = {
        {"111", "1E1"}, {"1122", "1E2E"}, {"12E3", "12E3"}, {"11111", "1E1E1"}, {"", ""}, {"7", "7"},
        {"E1234567888", "E1234567888"},   // from the 9th character on, an "E1" code is left as it is
        {"E1111111111", "E1E1E1E1111"},
        {"12345678888", "12345678E8E"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FormatToneCode(c.code), c.formatted) << c.code.toStdString();
        EXPECT_EQ(GetToneCodeText(c.code), c.formatted) << c.code.toStdString();
    }
    struct Expand { QString code; int16_t n; QString expanded; };
    const Expand expand[] = {{"1E1", 5, "111"}, {"1EE", 5, "111"}, {"1E1E1", 5, "11111"},
                             {"1E2E3E", 4, "2233"}, {"", 5, ""}, {"12", 0, ""}};
    for (const auto& c : expand) EXPECT_EQ(CheckToneCode(c.code, c.n), c.expanded) << c.code.toStdString();
}

TEST(ToneCodes, CheckSelfID) {
    struct Case { QString code, self; bool mine; };
    const Case cases[] = {
        {"ABCSelfID", "", false},          // no self ID: never
        {"ABCSelfID", "12345", true},
        {"123456" "12345", "12345", true},      // 11 characters ending in the ID
        {"123456" "1E1E1", "11111", true},      // ... or in its repeat-coded form
        {"00000" "1E2E3", "11223", true},       // 10 characters: compared expanded
        {"12345" "12345", "12345", true},
        {"00000" "12346", "12345", false},
        {"12345", "12345", false},
        {"123456" "12346", "12345", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CheckSelfID(c.code, c.self), c.mine) << c.code.toStdString() << " / " << c.self.toStdString();
}

}  // namespace
