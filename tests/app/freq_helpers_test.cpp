/*
 * Tests the frequency helpers: rounding onto the 50 Hz grid (0.00005 MHz), pulling a frequency
 * into the allowed bands with an out-of-range message, text and digit formats, the FM broadcast
 * range, nearest table entry, the ±1250 limit, and number handling under a German locale. The
 * fixture builds the start-up band table and records messages instead of showing them, so each
 * test checks both the value and whether a message appeared.
 */
#include "app/freq_helpers.h"
#include "app/lang_text.h"
#include "app/text_helpers.h"
#include "support/host_state_guard.h"
#include "support/fake_messages.h"
#include "support/temp_app_folder.h"

#include <gtest/gtest.h>

#include <QLocale>
#include <clocale>
#include <string>
#include <vector>

namespace {

// Start-up bands (UHF 400-480, VHF 136-174, no MHF), the language files, and recorded messages.
class FreqTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The cache is reset first so that the message texts are read from this test's language
        // files.
        ResetLangTextCache();
        InitModelConstants();
    }
    void TearDown() override { ResetLangTextCache(); }

    // Exactly one message: text 2001 and the ranges allowed, with the warning icon.
    void ExpectOutOfRangeMessage(const char* what, const char* ranges) {
        ASSERT_EQ(messages.shown().size(), 1) << what;
        // The text is checked twice: once as built from keys 2001 and 2009, and once as literal
        // English, which pins both the lookup and the shipped wording.
        EXPECT_EQ(messages.shown()[0].text, GetLangText(2001) + "\n" + GetLangText(2009).arg(ranges)) << what;
        EXPECT_EQ(messages.shown()[0].text, QString("The frequency is out of range.\nAllowed frequencies: ") + ranges)
            << what;
        EXPECT_EQ(messages.shown()[0].icon, MsgIcon::Exclamation) << what;
        EXPECT_EQ(messages.shown()[0].buttons, MsgButtons::Ok) << what;
    }

    HostStateGuard guard;
    TempAppFolder folder;
    FakeMessages messages;
};

TEST_F(FreqTest, RoundFreTo50HzMovesToTheNearestGridPoint) {
    // 433.12502 is 0.00002 above 433.125, so it moves down; 433.12503 is 0.00002 below 433.12505,
    // so it moves up. Negative values mirror the positive ones.
    const double cases[][2] = {
        {433.12502, 433.125},   {433.12503, 433.12505}, {433.12505, 433.12505},   {433.12501, 433.125},
        {433.12504, 433.12505}, {433.125, 433.125},     {145.99998, 146.0},       {145.99997, 145.99995},
        {136.0, 136.0},         {-433.12502, -433.125}, {-433.12504, -433.12505},
    };
    for (const auto& c : cases) EXPECT_NEAR(RoundFreTo50Hz(c[0]), c[1], 1e-9) << c[0];
}

TEST_F(FreqTest, CorrectFreToBandKeepsInBandValuesAndReplacesOthers) {
    // `ranges`: those the message names (nullptr: no message).
    struct Case {
        int16_t band;
        double f, d;
        bool rx;
        double expected;
        const char* ranges;
    };
    // The message lists the ranges sorted by their lower limit, and each range appears once even
    // if it serves both receive and transmit.
    const char* const code0 = "136 - 174 MHz, 400 - 480 MHz";   // the MHF slot (-299) is no range
    // An out-of-band value becomes the default d when d is nonzero, otherwise the nearest band
    // edge: 200 is 26 above 174 and 200 below 400, so it becomes 174.
    const Case cases[] = {
        {0, 145.0, 0.0, true, 145.0, nullptr},
        {0, 433.12502, 0.0, true, 433.125, nullptr},   // in band: onto the grid
        {0, 400.0, 0.0, true, 400.0, nullptr},         // the limits are inside
        {0, 480.0, 0.0, false, 480.0, nullptr},
        {0, 200.0, 0.0, true, 174.0, code0},     // nearest band edge, MHF slot (-299) never nearest
        {0, 200.0, 145.5, true, 145.5, code0},   // the default wins over the edge
        {0, 1000.0, 0.0, true, 480.0, code0},
        {0, 50.0, 0.0, true, 136.0, code0},
        {0, 430.000001, 0.0, true, 430.000001, nullptr},                 // on the grid in 10 Hz units: unchanged
        {3, 420.0, 0.0, true, 420.0, nullptr},                           // receive 400-480
        {3, 420.0, 0.0, false, 430.0, "144 - 146 MHz, 430 - 440 MHz"},   // transmit only 430-440
        {3, 145.9, 0.0, false, 145.9, nullptr},
        {14, 222.5, 0.0, true, 222.5, nullptr},   // the 220 MHz band of code 14
        {14, 300.0, 0.0, true, 225.0, "136 - 174 MHz, 220 - 225 MHz, 400 - 520 MHz"},
        {17, 435.0, 0.0, false, 435.0, nullptr},   // "Tx(Off)" transmits on the receive range
    };
    for (const auto& c : cases) {
        messages.clear();
        const std::string what = std::to_string(c.band) + " " + std::to_string(c.f);
        // The limits passed in choose the code's receive or transmit ranges according to rx.
        EXPECT_NEAR(CorrectFreToBand(c.f, c.d, c.rx, BandLimitsOf(c.band), messages), c.expected, 1e-9) << what;
        if (c.ranges)
            ExpectOutOfRangeMessage(what.c_str(), c.ranges);
        else
            EXPECT_TRUE(messages.shown().isEmpty()) << what;
    }
}

TEST_F(FreqTest, OnlyTheMhfVariantHasTheMhfBand) {
    EXPECT_EQ(BandLimitsOf(14).BandRxMin[2], 220.0);
    const BandLimits& b = BandLimitsOf(0);
    // The MHF slot is empty in all four arrays for code 0, so 222.5 is pulled to 174, which is
    // 48.5 away, rather than into an MHF band.
    for (const double* limits : {b.BandRxMin, b.BandRxMax, b.BandTxMin, b.BandTxMax}) EXPECT_EQ(limits[2], NoBandLimit);
    EXPECT_NEAR(CorrectFreToBand(222.5, 0.0, true, b, messages), 174.0, 1e-9);
    ExpectOutOfRangeMessage("222.5 in code 0", "136 - 174 MHz, 400 - 480 MHz");
}

TEST_F(FreqTest, ShowFreText) {
    struct Case {
        const char* text;
        double d;
        bool rx;
        const char* expected;
        bool message;
    };
    // Text that does not parse falls back to d when receiving, and to the UHF transmit minimum
    // when transmitting. A parsed value is rounded to the grid and given five decimals. A message
    // appears only for a parsed value that lies outside the bands.
    const Case cases[] = {
        {"abc", 440.0, true, "440.00000", false},
        {"abc", 440.0, false, "400.00000", false},   // transmit: BandTxMin of UHF, not the default
        {"", 145.5, true, "145.50000", false},
        {"145.0125", 0.0, true, "145.01250", false},
        {" 433.12502 ", 0.0, true, "433.12500", false},
        {"433.12503", 0.0, false, "433.12505", false},
        {"200", 0.0, true, "174.00000", true},
        {"200", 440.0, false, "440.00000", true},
    };
    for (const auto& c : cases) {
        messages.clear();
        EXPECT_EQ(ShowFreText(c.text, c.d, c.rx, BandLimitsOf(0), messages), c.expected) << c.text;
        if (c.message)
            ExpectOutOfRangeMessage(c.text, "136 - 174 MHz, 400 - 480 MHz");
        else
            EXPECT_TRUE(messages.shown().isEmpty()) << c.text;
    }
}

TEST_F(FreqTest, FmFrequenciesStayInTheBroadcastBand) {
    struct Case {
        const char* text;
        const char* expected;
        bool message;
    };
    // FM values are clamped to 76-108 with a message and given two decimals; text that does not
    // parse, or is empty, gives "" with no message.
    const Case cases[] = {
        {"75", "76.00", true},    {"108", "108.00", false}, {"76", "76.00", false}, {"108.01", "108.00", true},
        {"87.5", "87.50", false}, {"xyz", "", false},       {"", "", false},        {"-5", "76.00", true},
    };
    for (const auto& c : cases) {
        messages.clear();
        EXPECT_EQ(ShowFMFreText(c.text, messages), c.expected) << c.text;
        if (c.message)
            ExpectOutOfRangeMessage(c.text, "76 - 108 MHz");
        else
            EXPECT_TRUE(messages.shown().isEmpty()) << c.text;
    }
}

TEST_F(FreqTest, DigitTextsOfFrequencies) {
    struct Case {
        double f;
        const char* six;
        const char* eight;
    };
    // The six-digit form is f * 100 rounded half to even and zero-padded; the eight-digit form is
    // f * 100000. A value too wide for the width keeps all its digits.
    const Case cases[] = {
        {87.5, "008750", "08750000"},
        {433.125, "043312", "43312500"},   // 43312.5 -> 43312, half to even
        {433.12505, "043313", "43312505"},
        {136.0, "013600", "13600000"},
        {0.125, "000012", "00012500"},   // 12.5 -> 12
        {0.375, "000038", "00037500"},   // 37.5 -> 38
        {108.0, "010800", "10800000"},
        {1234.5678, "123457", "123456780"},   // wider than the format: all digits stay
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FreToStr6(c.f), c.six) << c.f;
        EXPECT_EQ(FreToStr8(c.f), c.eight) << c.f;
    }
}

TEST_F(FreqTest, NearestFrequencyAndRange) {
    const std::vector<double> table = {10, 20, 30};
    // On a tie the lower entry wins: 25 gives 20 and 26 gives 30. An empty table gives 0.
    const double cases[][2] = {{25, 20}, {26, 30}, {10, 10}, {-5000, 10}, {5000, 10}, {1028, 30}};
    for (const auto& c : cases) EXPECT_EQ(GetNearestFre(table, c[0]), c[1]) << c[0];
    EXPECT_EQ(GetNearestFre({}, 5), 0.0);
    // Both ends of the range count as inside; a range that is only the -299 marker never contains
    // 0.
    EXPECT_TRUE(IsFreInRange(136, 174, 136));
    EXPECT_TRUE(IsFreInRange(136, 174, 174));
    EXPECT_FALSE(IsFreInRange(136, 174, 174.00001));
    EXPECT_FALSE(IsFreInRange(-299, -299, 0));
}

TEST(LimitText1250, LimitedRoundedAndCutToTens) {
    struct Case {
        const char* text;
        double d;
        const char* expected;
    };
    // The value is clamped to ±1250 and then cut toward zero to tens: "1249" gives 1240 and "-15"
    // gives -10. Text that does not parse uses d, so 37 gives 30. Exponent text such as "1e3" is
    // accepted.
    const Case cases[] = {
        {"1249", 0, "1240"}, {"-15", 0, "-10"},   {"5000", 0, "1250"}, {"-5000", 0, "-1250"},
        {"9.6", 0, "10"},    {"abc", 37.0, "30"}, {"", -37.0, "-30"},  {"14.5", 0, "10"},
        {"5", 0, "0"},       {"-9", 0, "0"},      {"1250", 0, "1250"}, {"1e3", 0, "1000"},
    };
    for (const auto& c : cases) EXPECT_EQ(GetLimitText1250(c.text, c.d), c.expected) << c.text;
    // Truncation is toward zero at both ends of int16_t: -32768 gives -32760.
    const int16_t tens[][2] = {{19, 10}, {-19, -10}, {0, 0}, {32767, 32760}, {-32768, -32760}};
    for (const auto& c : tens) EXPECT_EQ(TruncTo10(c[0]), c[1]) << c[0];
}

// A German process locale writes and reads "1,5"; the helpers keep "." all the same.
TEST_F(FreqTest, NumbersKeepTheDecimalPointUnderAGermanLocale) {
    // The current C locale name is copied, because the text setlocale returns may be overwritten
    // by the next call.
    const std::string oldC = std::setlocale(LC_ALL, nullptr);
    const QLocale oldQt;
    const char* german = std::setlocale(LC_ALL, "de_DE.UTF-8");
    QLocale::setDefault(QLocale::German);
    // setlocale returns null when the locale is not installed; the test then goes on with only the
    // Qt default switched to German.
    if (!german)
        std::printf("note: de_DE.UTF-8 is not installed; only the Qt default locale is German\n");
    else
        EXPECT_EQ(std::string(std::localeconv()->decimal_point), ",");
    EXPECT_EQ(QLocale().toString(1.5), "1,5");

    double v = 0;
    EXPECT_TRUE(TryParseNumber("1.5", v));
    EXPECT_EQ(v, 1.5);
    // "1,5" is refused, so the helpers parse with "." however the process locale is set.
    EXPECT_FALSE(TryParseNumber("1,5", v));
    EXPECT_EQ(StrToLongDef("2.5", -1), 2);
    EXPECT_EQ(FormatFixed(433.125, 5), "433.12500");
    EXPECT_EQ(ShowFreText("145.0125", 0.0, true, BandLimitsOf(0), messages), "145.01250");
    EXPECT_EQ(ShowFMFreText("87.5", messages), "87.50");
    EXPECT_EQ(GetLimitText1250("9.6", 0), "10");
    EXPECT_EQ(FreToStr8(433.125), "43312500");
    EXPECT_EQ(BandLimitsOf(3).BandTxMin[0], 430.0);
    EXPECT_EQ(BandLimitsOf(3).BandRxMax[1], 174.0);
    EXPECT_TRUE(messages.shown().isEmpty());

    // Both locales are restored so that the tests after this one do not run under German settings.
    std::setlocale(LC_ALL, oldC.c_str());
    QLocale::setDefault(oldQt);
}

}   // namespace
