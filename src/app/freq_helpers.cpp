/*
 * Formats and checks frequencies in MHz. FreToStr6 and FreToStr8 scale to 10 kHz or 10 Hz units
 * and print zero-padded digits. CorrectFreToBand tests a value against each slot of a BandLimits
 * and either snaps it to the 50 Hz grid or reports the allowed ranges through the Reporter and
 * substitutes a value. The Show functions apply this to typed texts, and CheckFMFre clamps to the
 * FM limits of Bands().
 */
#include "app/freq_helpers.h"

#include "app/bands.h"
#include "app/lang_text.h"
#include "app/text_helpers.h"
#include "platform/reporter.h"

#include <QStringList>

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>
#include <vector>

namespace {

// A limit in MHz without trailing zeros: 136, 145.5.
QString MHzText(double value) {
    QString text = FormatFixed(value, 5);
    while (text.endsWith(u'0')) text.chop(1);
    // The point is removed only when every fraction digit was zero.
    if (text.endsWith(u'.')) text.chop(1);
    return text;
}

// Text 2001, then the ranges that would have been taken (lowest first), so that the user can
// correct the value without looking them up.
void ShowOutOfRange(Reporter& reporter, std::vector<std::pair<double, double>> ranges) {
    std::sort(ranges.begin(), ranges.end());
    QStringList texts;
    for (const auto& [lower, upper] : ranges)
        texts << MHzText(lower) + QStringLiteral(" - ") + MHzText(upper) + QStringLiteral(" MHz");
    QString text = GetLangText(2001);
    // With no complete range known, the message is text 2001 alone; otherwise the joined list
    // fills the placeholder of text 2009 on a second line.
    if (!texts.isEmpty()) text += QLatin1Char('\n') + GetLangText(2009).arg(texts.join(QStringLiteral(", ")));
    reporter.Message(text, MsgIcon::Exclamation);
}

// Zero-padded decimal digits of a count rounded half to even ("-" before the digits when negative).
QString Digits(double count, int width) {
    const double r = RoundHalfEven(count);
    // Magnitudes from 1e15 upward and NaN become 0, which keeps the cast to long long defined.
    const long long n = std::fabs(r) < 1e15 ? static_cast<long long>(r) : 0;
    const QString digits = QStringLiteral("%1").arg(n < 0 ? -n : n, width, 10, QChar(u'0'));
    // Padding applies to the magnitude, so -12 with width 6 gives "-000012"; wider numbers are not
    // cut.
    return n < 0 ? u'-' + digits : digits;
}

}   // namespace

QString FreToStr6(double frequency) { return Digits(frequency * 100.0, 6); }

QString FreToStr8(double frequency) { return Digits(frequency * 100000.0, 8); }

bool IsFreInRange(double lower, double upper, double frequency) { return lower <= frequency && frequency <= upper; }

double GetNearestFre(std::span<const double> table, double frequency) {
    if (table.empty()) return 0.0;
    double best = 999.0;
    size_t chosen = 0;
    for (size_t i = 0; i < table.size(); ++i) {
        const double d = std::fabs(table[i] - frequency);
        if (d < best) {
            best = d;
            chosen = i;
        }
    }
    return table[chosen];
}

double RoundFreTo50Hz(double frequency) {
    const double units = RoundHalfEven(frequency * 100000.0);   // 10 Hz units
    // NaN and values too large for the grid arithmetic are returned unchanged.
    if (!(std::fabs(units) < 1e15)) return frequency;
    const long long n = static_cast<long long>(units);
    // Five 10 Hz units are 50 Hz. For example, 433.12513 MHz is 43312513 units with remainder 3,
    // so 2 units are added to give 433.12515; a remainder of 1 or 2 is subtracted instead.
    const int r = static_cast<int>((n % 100000) % 5);   // keeps the sign of n
    if (r == 0) return frequency;
    if (r == 1 || r == 2) return frequency - r / 100000.0;
    if (r == 3 || r == 4) return frequency + (5 - r) / 100000.0;
    // Negative input, mirrored: -1 and -2 go up, -3 and -4 down to the grid.
    if (r == -1 || r == -2) return frequency - r / 100000.0;
    return frequency - (5 + r) / 100000.0;
}

double CorrectFreToBand(double frequency, double defaultValue, bool receive, const BandLimits& band,
                        Reporter& reporter) {
    const double* lower = receive ? band.BandRxMin : band.BandTxMin;
    const double* upper = receive ? band.BandRxMax : band.BandTxMax;
    // Lower and upper limits are interleaved per slot, so the nearest-value search below always
    // lands on a band edge.
    std::array<double, 2 * BandSlots> limits{};
    for (int i = 0; i < BandSlots; ++i) {
        limits[2 * i] = lower[i];
        limits[2 * i + 1] = upper[i];
    }
    std::vector<std::pair<double, double>> ranges;
    for (int i = 0; i < BandSlots; ++i) {
        // Slots are tried in order and the first that holds the frequency wins; only an in-band
        // value is moved onto the grid.
        if (IsFreInRange(limits[2 * i], limits[2 * i + 1], frequency)) return RoundFreTo50Hz(frequency);
        // Only slots with both limits set are listed in the message.
        if (lower[i] != NoBandLimit && upper[i] != NoBandLimit) ranges.emplace_back(lower[i], upper[i]);
    }
    ShowOutOfRange(reporter, ranges);
    // A nonzero default is returned as given, without grid rounding.
    if (defaultValue != 0.0) return defaultValue;
    return GetNearestFre(limits, frequency);
}

QString ShowFreText(const QString& text, double defaultValue, bool receive, const BandLimits& band,
                    Reporter& reporter) {
    double f = 0;
    if (TryParseNumber(text, f)) return FormatFixed(CorrectFreToBand(f, defaultValue, receive, band, reporter), 5);
    // A non-numeric text gives no message: receive shows the default, and transmit shows the lower
    // limit of the first transmit slot.
    if (receive) return FormatFixed(defaultValue, 5);
    return FormatFixed(band.BandTxMin[0], 5);
}

double CheckFMFre(double frequency, Reporter& reporter) {
    const double lower = Bands().FmFreqMin;
    const double upper = Bands().FmFreqMax;
    // A value equal to a limit passes; a value outside gets the limit it crossed, after the
    // message.
    if (frequency < lower) {
        ShowOutOfRange(reporter, {{lower, upper}});
        return lower;
    }
    if (frequency > upper) {
        ShowOutOfRange(reporter, {{lower, upper}});
        return upper;
    }
    return frequency;
}

QString ShowFMFreText(const QString& text, Reporter& reporter) {
    double f = 0;
    if (!TryParseNumber(text, f)) return QString();
    return FormatFixed(CheckFMFre(f, reporter), 2);
}

// Integer division cuts toward zero, so -15 gives -10 and 15 gives 10.
int16_t TruncTo10(int16_t value) { return static_cast<int16_t>(value / 10 * 10); }

QString GetLimitText1250(const QString& text, double defaultValue) {
    double v = defaultValue;
    double typed = 0;
    if (TryParseNumber(text, typed)) v = typed;
    if (std::isnan(v)) v = 0.0;
    // The value is clamped before the cast so the rounded value fits int16_t. For example,
    // "1234.5" rounds half to even to 1234 and is then cut to "1230".
    v = std::clamp(v, -1250.0, 1250.0);
    return QString::number(TruncTo10(static_cast<int16_t>(RoundHalfEven(v))));
}
