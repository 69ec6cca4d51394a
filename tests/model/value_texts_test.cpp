/*
 * Tests for the functions that turn stored codeplug values into display texts and back: tone texts
 * by kind, the CTCSS table and its combo list, octal, offset and frequency texts, small
 * enumerations, line breaks and tenths parsed from text. Most are pure lookups. The CTCSS test
 * fills its table first, and the auto-repeater test writes into the shared Staging codeplug and
 * zeroes its table again at the end.
 */
#include "model/value_texts.h"

#include "model/codeplug.h"
#include "model/table_sets.h"
#include "platform/tz_error.h"
#include "lang_key.h"

#include <gtest/gtest.h>

namespace {

TEST(ValueTexts, ToneTexts) {
    struct Case {
        int16_t kind, index, dcs, user;
        QString expected;
    };
    // Kind 1 takes table indexes 0..50; from 51 on it shows the user tone in tenths (2511 to
    // "251.1"). Kind 2 prints the low nine bits in octal (19 to "023"), and bit 512 switches the
    // suffix from N to I (531 = 512 + 19). Kinds other than 0..2 give empty text.
    const Case cases[] = {
        {0, 5, 19, 2511, L(10050)},                           // no tone, whatever the rest holds
        {1, 0, 0, 0, "62.5"},       {1, 50, 0, 0, "254.1"},   // last table entry
        {1, 51, 0, 1000, "100.0"},                            // first index of the user tone
        {1, 200, 0, 2511, "251.1"}, {1, -1, 0, 1000, ""},     // before the list: no tone to show
        {2, 0, 19, 0, "D023N"},     {2, 0, 531, 0, "D023I"}, {2, 0, 0, 0, "D000N"}, {2, 0, 512, 0, "D000I"},
        {2, 0, 511, 0, "D777N"},    {3, 0, 19, 0, ""},       {-1, 0, 19, 0, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetToneText(c.kind, c.index, c.dcs, c.user), c.expected)
            << "kind " << c.kind << " index " << c.index << " dcs " << c.dcs;
    // The "no tone" text is non-empty, so the kind 0 cases cannot pass on an empty string.
    EXPECT_FALSE(L(10050).isEmpty());
}

TEST(ValueTexts, CtcssTableAndToneList) {
    // The table is filled before the combo list is read; the list holds every table text in order
    // plus "Define" last.
    Init_CTCSS_Table();
    const QStringList& combo = ComboCTCSS();
    ASSERT_EQ(combo.size(), CtcssToneCount + 1);
    EXPECT_EQ(combo.last(), "Define");
    for (int i = 0; i < CtcssToneCount; ++i) {
        EXPECT_EQ(CTCSSTexts[i], combo[i]) << i;
        EXPECT_EQ(GetToneText(1, static_cast<int16_t>(i), 0, 0), combo[i]) << i;
    }
    EXPECT_EQ(CTCSSTexts[13], "100.0");
    EXPECT_EQ(CTCSSTexts[50], "254.1");
}

TEST(ValueTexts, OctalTexts) {
    struct Case {
        int32_t value;
        int16_t width;
        const char* expected;
    };
    // Digits are zero-padded to the width, and when the width is too small the low digits are kept
    // (8 at width 1 gives "0"). -1 is read as an unsigned 32-bit value: eleven digits
    // "37777777777", or "777" at width 3.
    const Case cases[] = {{8, 2, "10"},    {8, 1, "0"},    {8, 4, "0010"},          {19, 3, "023"},
                          {511, 3, "777"}, {-1, 3, "777"}, {-1, 11, "37777777777"}, {0, 3, "000"}};
    for (const Case& c : cases) EXPECT_EQ(GetOctText(c.value, c.width), c.expected) << c.value << "/" << c.width;
}

TEST(ValueTexts, OffsetTexts) {
    struct Case {
        double value;
        const char* expected;
    };
    // Values below 1 MHz show as kHz with two decimals (0.6 to "600.00 KHz"). From 1 MHz on they
    // show as MHz with five decimals. Below 0.001, zero or negative values give empty text.
    const Case cases[] = {{0.6, "600.00 KHz"},  {0.0009, ""},          {0.001, "1.00 KHz"},
                          {1.0, "1.00000 MHz"}, {5.0, "5.00000 MHz"},  {0.0, ""},
                          {-2.0, ""},           {0.999, "999.00 KHz"}, {10.7, "10.70000 MHz"}};
    for (const Case& c : cases) EXPECT_EQ(GetOffsetFreqText(c.value), c.expected) << c.value;
}

TEST(ValueTexts, AutoRepeaterOffsetByNumber) {
    Codeplug* set = &Staging();
    set->AutoRepFreqs.fill(0);
    set->AutoRepFreqs[1] = 0.6;
    set->AutoRepFreqs[249] = 5.0;
    // Number 0 gives its own text; number n reads AutoRepFreqs[n - 1].
    EXPECT_EQ(GetAutoRepOffsetText(*set, 0), L(39006));
    EXPECT_EQ(GetAutoRepOffsetText(*set, 1), "");   // entry 0 holds no offset
    EXPECT_EQ(GetAutoRepOffsetText(*set, 2), "600.00 KHz");
    EXPECT_EQ(GetAutoRepOffsetText(*set, 250), "5.00000 MHz");
    EXPECT_EQ(GetAutoRepOffsetText(*set, 251), "");   // beyond the table
    EXPECT_EQ(GetAutoRepOffsetText(*set, 255), "");
    set->AutoRepFreqs.fill(0);
}

TEST(ValueTexts, TransmitFrequencies) {
    // Duplex 1 adds the offset and 2 subtracts it. The plain function shows the receive frequency
    // for 3, while the record version gives "0.00000" for 3 and -1.
    EXPECT_EQ(GetTxFreqText(440.0, 0, 5.0), "440.00000");
    EXPECT_EQ(GetTxFreqText(440.0, 1, 5.0), "445.00000");
    EXPECT_EQ(GetTxFreqText(440.0, 2, 5.0), "435.00000");
    EXPECT_EQ(GetTxFreqText(440.0, 3, 5.0), "440.00000");

    ChannelData ch;
    ch.RX_Fre = 440.0;
    ch.Offset_Fre = 5.0;
    const struct {
        int16_t dup;
        const char* expected;
    } cases[] = {{0, "440.00000"}, {1, "445.00000"}, {2, "435.00000"}, {3, "0.00000"}, {-1, "0.00000"}};
    for (const auto& c : cases) {
        ch.Dup = c.dup;
        EXPECT_EQ(GetTxFreqText_Record(ch), c.expected) << c.dup;
    }
    EXPECT_EQ(FormatFreq5(145.0125), "145.01250");
    EXPECT_EQ(FormatFreq2(88.0), "88.00");
}

TEST(ValueTexts, SmallEnumerations) {
    // Values 0..15 show as numbers and 16 or more as the same text GetEnum3Text gives for 2 or an
    // out-of-range 7.
    EXPECT_EQ(GetValueOrOffText(0), "0");
    EXPECT_EQ(GetValueOrOffText(15), "15");
    EXPECT_EQ(GetValueOrOffText(16), L(11912));
    EXPECT_EQ(GetValueOrOffText(255), L(11912));
    EXPECT_EQ(GetEnum3Text(0), L(11910));
    EXPECT_EQ(GetEnum3Text(1), L(11911));
    EXPECT_EQ(GetEnum3Text(2), L(11912));
    EXPECT_EQ(GetEnum3Text(7), GetValueOrOffText(16));
    EXPECT_EQ(GetLangItemText(0), L(10063));
    EXPECT_EQ(GetLangItemText(3), L(10066));
    for (int32_t key : {11910, 11911, 11912, 10063, 10064, 10065, 10066, 39006}) EXPECT_FALSE(L(key).isEmpty()) << key;
}

TEST(ValueTexts, CrLfToBar) {
    EXPECT_EQ(CrLfToBar(QStringLiteral("first\r\nsecond")), "first|second");
    EXPECT_EQ(CrLfToBar(QStringLiteral("a\r\n\r\nb")), "a||b");
    EXPECT_EQ(CrLfToBar(QStringLiteral("a\nb")), "a\nb");   // a lone line feed stays
    EXPECT_EQ(CrLfToBar(QStringLiteral("a\rb")), "a\rb");
    EXPECT_EQ(CrLfToBar(QStringLiteral("text\r\nmore   ")), "text|more");
    EXPECT_EQ(CrLfToBar(QString::fromUtf16(u"text\0\r\nrest", 12)), "text");   // cut at the NUL first
}

TEST(ValueTexts, TenthsFromText) {
    // The result is the number divided by 10 with truncation toward zero (-25 to -2). Empty or
    // non-numeric text throws TzError, and so does 32768 while 32767 passes.
    EXPECT_EQ(StrToInt_Div10("-25"), -2);
    EXPECT_EQ(StrToInt_Div10("25"), 2);
    EXPECT_EQ(StrToInt_Div10("9"), 0);
    EXPECT_EQ(StrToInt_Div10("32767"), 3276);
    EXPECT_THROW(StrToInt_Div10("abc"), TzError);
    EXPECT_THROW(StrToInt_Div10(""), TzError);
    EXPECT_THROW(StrToInt_Div10("32768"), TzError);
}

}   // namespace
