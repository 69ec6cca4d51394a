/*
 * Covers the code text helpers: fixed-width hex, the DTMF mapping between stored and shown forms,
 * the repeat-tone coding in which "E" stands for a repeat of the digit before it and its
 * expansion, and matching a received code against the self ID.
 */
#include "app/code_texts.h"

#include <gtest/gtest.h>

#include <utility>

namespace {

TEST(CodeTexts, HexTexts) {
    struct Hex {
        int32_t value;
        int16_t n;
        const char* text;
    };
    // Only the lowest n hex digits are kept: 0x12345 at width 4 gives "2345". -1 at width 10 gives
    // "00FFFFFFFF", so the value is taken as 32 bits and padded with zeros. Width 0 gives "".
    const Hex hex[] = {{255, 4, "00FF"},        {0x12345, 4, "2345"}, {-1, 4, "FFFF"}, {-1, 10, "00FFFFFFFF"},
                       {0xABCDEF, 6, "ABCDEF"}, {0, 1, "0"},          {5, 0, ""}};
    for (const auto& c : hex) EXPECT_EQ(HexPad(c.value, c.n), c.text) << c.value;
    const std::pair<uint8_t, const char*> bytes[] = {{10, "0A"}, {255, "FF"}, {0, "00"}};
    for (const auto& [b, t] : bytes) EXPECT_EQ(ByteToHex2(b), t);
}

TEST(CodeTexts, DtmfDisplayAndStoreForms) {
    // Stored "E" is shown as "*" and "F" as "#"; every other character, including lower-case e and
    // f, passes unchanged both ways.
    const std::pair<QString, QString> cases[] = {{"12E3F", "12*3#"}, {"EF", "*#"}, {"", ""}, {"ABCD0", "ABCD0"}};
    for (const auto& [stored, shown] : cases) {
        EXPECT_EQ(DTMFToShow(stored), shown);
        EXPECT_EQ(DTMFToStore(shown), stored);
    }
    EXPECT_EQ(DTMFToShow("1e2f"), "1e2f");   // case-sensitive
}

TEST(CodeTexts, RepeatToneCodingAndExpansion) {
    struct Case {
        QString code, formatted;
    };
    // A digit equal to the one before it becomes "E", and the "E" itself breaks the run: "11111"
    // becomes "1E1E1". In "12345678888" the first two 8s stay and the repeats become "8E8E".
    const Case cases[] = {
        {"111", "1E1"},
        {"1122", "1E2E"},
        {"12E3", "12E3"},
        {"11111", "1E1E1"},
        {"", ""},
        {"7", "7"},
        {"E1234567888", "E1234567888"},   // from the 9th character on, an "E1" code is left as it is
        {"E1111111111", "E1E1E1E1111"},
        {"12345678888", "12345678E8E"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FormatToneCode(c.code), c.formatted) << c.code.toStdString();
        EXPECT_EQ(GetToneCodeText(c.code), c.formatted) << c.code.toStdString();
    }
    struct Expand {
        QString code;
        int16_t n;
        QString expanded;
    };
    // Each "E" expands to the digit before it, and only the last n characters are kept: "1E2E3E"
    // becomes "112233" and with n = 4 that is "2233". A shorter result such as "111" is kept
    // whole.
    const Expand expand[] = {{"1E1", 5, "111"},     {"1EE", 5, "111"}, {"1E1E1", 5, "11111"},
                             {"1E2E3E", 4, "2233"}, {"", 5, ""},       {"12", 0, ""}};
    for (const auto& c : expand) EXPECT_EQ(CheckToneCode(c.code, c.n), c.expanded) << c.code.toStdString();
}

TEST(CodeTexts, CheckSelfID) {
    struct Case {
        QString code, self;
        bool mine;
    };
    // Only codes of ten or more characters can match. A five-character code equal to the ID does
    // not match, and an empty ID never does.
    const Case cases[] = {
        {"ABCSelfID", "", false},   // no self ID: never
        {"ABCSelfID", "12345", true},
        {"123456"
         "12345",
         "12345", true},   // 11 characters ending in the ID
        {"123456"
         "1E1E1",
         "11111", true},   // ... or in its repeat-coded form
        {"00000"
         "1E2E3",
         "11223", true},   // 10 characters: compared expanded
        {"12345"
         "12345",
         "12345", true},
        {"00000"
         "12346",
         "12345", false},
        {"12345", "12345", false},
        {"123456"
         "12346",
         "12345", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CheckSelfID(c.code, c.self), c.mine) << c.code.toStdString() << " / " << c.self.toStdString();
}

}   // namespace
