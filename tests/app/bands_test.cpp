/*
 * Tests the band table that InitModelConstants builds: per-code receive and transmit limits, the
 * band texts, the start-up model values, and the helpers that turn raw model names and version
 * strings into display text. Both band tests create a HostStateGuard first and then call
 * InitModelConstants before reading Bands() or BandLimitsOf. Limits are checked by slot: slot 0 is
 * UHF, slot 1 is VHF and slot 2 is MHF. A band that a code lacks reads NoBandLimit at both ends.
 */
#include "app/bands.h"
#include "support/host_state_guard.h"

#include <gtest/gtest.h>

namespace {

// Expected lower and upper limit, in MHz, for one slot.
struct Range {
    double min, max;
};
// What every slot of a band the code lacks must hold, for example the MHF slot of every code
// except 14.
constexpr Range None{NoBandLimit, NoBandLimit};

TEST(Bands, EveryBandCodeParsesIntoItsLimits) {
    HostStateGuard guard;
    InitModelConstants();
    struct Case {
        int16_t code;
        // MHF has a single range, checked against both the receive and the transmit slot 2.
        Range uhfRx, uhfTx, vhfRx, vhfTx, mhf;
    };
    // Codes 18 and -1 are outside the table, so all their slots are expected to be None.
    const Case cases[] = {
        {0, {400, 480}, {400, 480}, {136, 174}, {136, 174}, None},
        {1, {400, 480}, {400, 480}, {136, 174}, {136, 174}, None},
        {2, {430, 440}, {430, 440}, {144, 146}, {144, 146}, None},
        {3, {400, 480}, {430, 440}, {136, 174}, {144, 146}, None},
        {4, {434, 438}, {434, 438}, {144, 146}, {144, 146}, None},   // line break between the parts
        {5, {434, 447}, {434, 447}, {144, 146}, {144, 146}, None},
        {6, {446, 447}, {446, 447}, {136, 174}, {136, 174}, None},
        {7, {400, 480}, {420, 450}, {136, 174}, {144, 148}, None},   // "VHF Tx(" inside the VHF part
        {8, {400, 470}, {400, 470}, {136, 174}, {136, 174}, None},
        {9, {430, 432}, {430, 432}, {144, 146}, {144, 146}, None},
        {10, {400, 480}, {430, 450}, {136, 174}, {144, 148}, None},
        {11, {400, 520}, {400, 520}, {136, 174}, {136, 174}, None},
        {12, {400, 490}, {400, 490}, {136, 174}, {136, 174}, None},
        {13, {400, 480}, {403, 470}, {136, 174}, {136, 174}, None},
        {14, {400, 520}, {400, 520}, {136, 174}, {136, 174}, {220, 225}},
        {15, {420, 450}, {420, 450}, {144, 148}, {144, 148}, None},
        {16, {430, 440}, {430, 440}, {144, 147}, {144, 147}, None},
        {17, {430, 440}, {430, 440}, {136, 174}, {136, 174}, None},   // "Tx(Off)": transmit = receive
        {18, None, None, None, None, None},                           // unknown code: no band at all
        {-1, None, None, None, None, None},
    };
    // Codes in a mixed order, so that a slot left over from the code before would show.
    for (int pass = 0; pass < 2; ++pass) {
        for (size_t k = 0; k < std::size(cases); ++k) {
            // Pass 0 walks forward and pass 1 walks backward; with 20 entries, k = 0 on pass 1
            // picks cases[19], which is code -1.
            const Case& c = cases[pass == 0 ? k : std::size(cases) - 1 - k];
            const BandLimits& b = BandLimitsOf(static_cast<int16_t>(c.code));
            // BandText must be exactly what GetBandLimitText gives for the same code, including
            // the empty text for unknown codes.
            EXPECT_EQ(b.BandText, GetBandLimitText(c.code));
            // Each expected range is paired with the slot index it must land in, so one loop
            // checks UHF, VHF and MHF alike.
            const std::pair<Range, int> rx[] = {{c.uhfRx, 0}, {c.vhfRx, 1}, {c.mhf, 2}};
            const std::pair<Range, int> tx[] = {{c.uhfTx, 0}, {c.vhfTx, 1}, {c.mhf, 2}};
            for (const auto& [r, slot] : rx) {
                EXPECT_EQ(b.BandRxMin[slot], r.min) << "code " << c.code << " slot " << slot;
                EXPECT_EQ(b.BandRxMax[slot], r.max) << "code " << c.code << " slot " << slot;
            }
            for (const auto& [r, slot] : tx) {
                EXPECT_EQ(b.BandTxMin[slot], r.min) << "code " << c.code << " slot " << slot;
                EXPECT_EQ(b.BandTxMax[slot], r.max) << "code " << c.code << " slot " << slot;
            }
        }
    }
}

TEST(Bands, StartUpValuesAndTexts) {
    HostStateGuard guard;
    InitModelConstants();
    EXPECT_EQ(Bands().ModelName, "TZ6240II");
    EXPECT_EQ(Bands().ModelShowName, "TZ6240II");
    EXPECT_EQ(Bands().ModelVersion, "V100");
    EXPECT_EQ(Bands().FmFreqMin, 76.0);
    EXPECT_EQ(Bands().FmFreqMax, 108.0);
    // For code 0 the limit text joins the UHF and VHF parts with a space, while code 4 further
    // down joins them with CRLF.
    EXPECT_EQ(BandLimitsOf(0).BandText, "UHF{400 - 480 MHz} VHF{136 - 174 MHz}");
    EXPECT_EQ(BandLimitsOf(0).BandRxText[0], "400 - 480 MHz");

    EXPECT_EQ(BandLimitsOf(3).BandRxText[0], "400 - 480 MHz");
    EXPECT_EQ(BandLimitsOf(3).BandTxText[0], "430 - 440 MHz");
    // Code 17 has no transmit range of its own, so its transmit text repeats its 430 - 440 MHz
    // receive range.
    EXPECT_EQ(BandLimitsOf(17).BandTxText[0], "430 - 440 MHz");

    EXPECT_EQ(GetBandLimitText(4), "UHF{434 - 438 MHz}\r\nVHF{144 - 146 MHz}");
    // When receive and transmit differ, as they do for code 3, the show text gives four Rx/Tx
    // lines; code 14 puts its MHF line between UHF and VHF.
    EXPECT_EQ(GetBandShowText(3),
              "UHF Rx(400 - 480 MHz)\r\nUHF Tx(430 - 440 MHz)\r\nVHF Rx(136 - 174 MHz)\r\nVHF Tx(144 - 146 MHz)");
    EXPECT_EQ(GetBandShowText(14), "UHF{400 - 520 MHz}\r\nMHF{220 - 225 MHz}\r\nVHF{136 - 174 MHz}");
    // 1000 is also beyond the table; all three unknown codes give empty show and limit texts.
    for (int code : {18, -1, 1000}) {
        EXPECT_EQ(GetBandShowText(code), "") << code;
        EXPECT_EQ(GetBandLimitText(code), "") << code;
    }
}

TEST(Bands, ModelNamesAndVersionText) {
    // Four NUL characters, appended to show that trailing NULs are ignored like trailing spaces.
    const QString nuls(4, QChar(0));
    struct Case {
        QString in, show, file;
    };
    // VE62402 is shown as TZ6240II, and TZ6240II is filed as VE62402, after trailing NULs or
    // spaces are dropped; other names pass through unchanged, and the match is case-sensitive, so
    // "ve62402" stays as it is.
    const Case cases[] = {
        {"VE62402" + nuls, "TZ6240II", "VE62402"},
        {"VE62402   ", "TZ6240II", "VE62402"},
        {"TZ6240II", "TZ6240II", "VE62402"},
        {"TZ6240II" + nuls, "TZ6240II", "VE62402"},
        {"TZ6240", "TZ6240", "TZ6240"},
        {"ve62402", "ve62402", "ve62402"},
        {"", "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GetModelShowName(c.in), c.show) << c.in.toStdString();
        EXPECT_EQ(GetModelFileName(c.in), c.file) << c.in.toStdString();
    }
    // A point goes before the last two digits and a leading V is kept: "V1304" becomes "V13.04",
    // and "12" becomes ".12" with nothing before the point.
    const std::pair<QString, QString> versions[] = {
        {"V100", "V1.00"}, {"100", "1.00"}, {"12", ".12"}, {"V1304" + nuls, "V13.04"}};
    for (const auto& [in, out] : versions) EXPECT_EQ(GetVersionText(in), out) << in.toStdString();
}

}   // namespace
