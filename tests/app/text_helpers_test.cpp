/*
 * Tests the text and number helpers: trimming at a NUL, length checks and cuts counted in the
 * radio's bytes, and strict number parsing. It also tests half-to-even rounding, fixed-point
 * formatting, integer conversion with a default, and the 0/1 flag conversions. The byte-length
 * cases depend on the faked locale, major version and edition, set before each case, so the same
 * text can count differently. Nul appends the given number of NUL characters to a string.
 */
#include "app/text_helpers.h"
#include "app/program_state.h"
#include "support/host_state_guard.h"

#include <gtest/gtest.h>

namespace {

QString Nul(const QString& before, int nuls) { return before + QString(nuls, QChar(0)); }

TEST(RTrimAtNul, TrimsTrailingBlanksBeforeCuttingAtTheFirstNul) {
    struct Case {
        QString in, rtrim, trim;
    };
    const Case cases[] = {
        {"CH 1            ", "CH 1", "CH 1"},
        {Nul("CH 1  ", 10), "CH 1  ", "CH 1  "},   // blanks before the NUL stay
        {Nul("  CH 1", 2) + "  ", "  CH 1", "CH 1"},
        {Nul("", 16), "", ""},
        {"AB" + Nul("", 1) + "CD  ", "AB", "AB"},
        {"", "", ""},
        {"   ", "", ""},
        {"A\tB\t", "A\tB\t", "A\tB\t"},   // only blanks are trimmed
    };
    // Trailing blanks go first, and then the text is cut at the first NUL. Blanks followed by NULs
    // therefore stay, while blanks after a NUL vanish. TrimAtNul also drops leading blanks. Tabs
    // are never trimmed.
    for (const auto& c : cases) {
        EXPECT_EQ(RTrimAtNul(c.in), c.rtrim) << c.in.toStdString();
        EXPECT_EQ(TrimAtNul(c.in), c.trim) << c.in.toStdString();
    }
}

// Limits are counted in the bytes the radio's fields will hold, whatever the host's own code page.
TEST(CodePageLength, LengthsAndCutsCountRadioBytesAndKeepDoubleByteCharactersWhole) {
    HostStateGuard guard;
    const QString nineHan = QString::fromUtf8("中文名字测试一二三");   // 9 characters, 18 bytes in 936
    const QString koeln = QString::fromUtf8("Grüße aus Köln");         // 14 characters
    struct Case {
        QString lcid;
        int major;
        QString edition;
        QString text;
        int16_t max;
        bool over;
        QString cut;
    };
    // Worked case: C0A at major 10 counts in 936. There ü takes two bytes, and ß and ö become a
    // one-byte "?", so "Grüße aus Köln" needs 15 bytes. With a limit of 14 the final "n" is
    // dropped. Major 5 counts in 1252, and Soft_German counts one byte per character.
    const Case cases[] = {
        {"804", 10, "", "ABCDEFGHIJKLMNOP", 16, false, "ABCDEFGHIJKLMNOP"},
        {"804", 10, "", "ABCDEFGHIJKLMNOPQ", 16, true, "ABCDEFGHIJKLMNOP"},
        {"804", 10, "", nineHan, 16, true, nineHan.left(8)},
        {"804", 10, "", "A" + nineHan, 16, true, "A" + nineHan.left(7)},   // the 8th character would be split
        {"804", 10, "", "", 0, false, ""},
        {"409", 10, "", nineHan, 16, true, nineHan.left(8)},   // an English host sends code page 936 too
        {"409", 10, "", nineHan, 9, true, nineHan.left(4)},
        {"C0A", 10, "", koeln, 14, true, QString::fromUtf8("Grü?e aus K?l")},   // two bytes for "ü", no "ß", "ö"
        {"409", 5, "", nineHan, 9, false, QString(9, u'?')},                    // 1252 holds none of them: "?" each
        {"409", 5, "", koeln, 14, false, koeln},
        {"409", 5, "", koeln, 5, true, QString::fromUtf8("Grüße")},
        {"409", 10, "Soft_German", koeln, 14, false, koeln},   // one Latin-1 byte a character
        {"409", 10, "Soft_German", koeln, 5, true, QString::fromUtf8("Grüße")},
        {"407", 10, "Soft_German", koeln, 14, false, koeln},   // a German host: its own 1252
    };
    // The cut text comes back converted, so characters the code page lacks return as "?". The nine
    // Han characters at major 5 fit 9 bytes, yet come back as nine "?".
    for (const auto& c : cases) {
        HostStateGuard::SetHost(c.lcid, c.major);
        Program().Edition = c.edition;
        const std::string what = c.lcid.toStdString() + " " + std::to_string(c.major) + " " + c.edition.toStdString() +
                                 " " + c.text.toStdString() + " " + std::to_string(c.max);
        EXPECT_EQ(IsStrOverLen(c.text, c.max), c.over) << what;
        EXPECT_EQ(CutStrByLen(c.text, c.max), c.cut) << what;
    }
}

TEST(NumberText, NumericMeansWhatAUserTypesAsANumber) {
    struct Case {
        const char* text;
        bool numeric;
        double value;
    };
    const Case cases[] = {
        {"12", true, 12},  {" 12 ", true, 12},  {"+7", true, 7},           {"-2.5", true, -2.5}, {"5.", true, 5},
        {".5", true, 0.5}, {"1e3", true, 1000}, {" 1.5E-3", true, 0.0015}, {"", false, 0},       {" ", false, 0},
        {".", false, 0},   {"-", false, 0},     {"1,5", false, 0},         {"1.2.3", false, 0},  {"1e", false, 0},
        {"e5", false, 0},  {"0x10", false, 0},  {"inf", false, 0},         {"nan", false, 0},    {"1 2", false, 0},
        {"--1", false, 0}, {"12abc", false, 0}, {"1e400", false, 0},       {"１２", false, 0},
    };
    for (const auto& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        double v = -99;
        // Surrounding blanks, a sign, a bare leading or trailing point and an exponent are
        // accepted. Commas, hex, inf, nan, inner blanks, double signs, trailing letters, overflow
        // such as 1e400 and full-width digits are rejected. On rejection v keeps its -99.
        EXPECT_EQ(TryParseNumber(text, v), c.numeric) << c.text;
        if (c.numeric)
            EXPECT_DOUBLE_EQ(v, c.value) << c.text;
        else
            EXPECT_EQ(v, -99) << c.text;
    }
}

TEST(NumberText, RoundsHalvesToEvenAndFormatsWithAPoint) {
    const double cases[][2] = {{0.5, 0},   {1.5, 2},       {2.5, 2},       {3.5, 4},   {-0.5, 0},       {-1.5, -2},
                               {-2.5, -2}, {2.4999999, 2}, {2.5000001, 3}, {-7.2, -7}, {1e9 + 0.5, 1e9}};
    // Only exact halves go to even, so 1e9 + 0.5 gives 1e9; 2.5000001 rounds up to 3.
    for (const auto& c : cases) EXPECT_EQ(RoundHalfEven(c[0]), c[1]) << c[0];
    EXPECT_EQ(FormatFixed(433.125, 5), "433.12500");
    EXPECT_EQ(FormatFixed(0.5, 2), "0.50");
    EXPECT_EQ(FormatFixed(76, 2), "76.00");
}

TEST(StrToLongDef, DefaultForTextsThatAreNotNumbersOrDoNotFit) {
    struct Case {
        const char* text;
        int32_t expected;
    };
    const Case cases[] = {
        {"", -1},
        {"abc", -1},
        {"12", 12},
        {" 12 ", 12},
        {"2.5", 2},
        {"3.5", 4},
        {"-2.5", -2},
        {"1e3", 1000},
        {"1,5", -1},
        {"+7", 7},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"2147483648", -1},
        {"3000000000", -1},
    };
    // The text is read as a number and rounded half to even: 2.5 gives 2, 3.5 gives 4, and 1e3
    // gives 1000. Texts that are not numbers, or fall outside the 32-bit range (2147483648 and
    // above), give the default.
    for (const auto& c : cases) EXPECT_EQ(StrToLongDef(QString::fromUtf8(c.text), -1), c.expected) << c.text;
}

TEST(SmallHelpers, Flags) {
    const int16_t toInt[][2] = {{0, 0}, {1, 1}, {-1, 1}, {2, 1}};
    // Any nonzero value, negative included, becomes 1.
    for (const auto& c : toInt) EXPECT_EQ(BoolToInt(c[0]), c[1]) << c[0];
    const std::pair<int16_t, bool> toBool[] = {{0, false}, {1, true}, {5, true}, {-1, false}};
    // Only positive values give true; -1 gives false.
    for (const auto& c : toBool) EXPECT_EQ(IntToBool(c.first), c.second) << c.first;
}

}   // namespace
