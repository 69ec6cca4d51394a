/*
 * Turns the tree's value texts into numbers and fixed-width texts. Integers go through ToWhole,
 * which reads the decimal digits exactly and rounds half to even. Floating values go through
 * ToFloating, which checks the characters, narrows them into a small buffer and parses it with
 * std::from_chars. The public converters only pick the range and the words of the message, and
 * every failure is raised through ThrowBadData.
 */
#include "import/standard/standard_values.h"

#include "platform/tz_error.h"

#include <QString>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace StandardValue {
namespace {

[[noreturn]] void NotANumber(QStringView text, const char* what) {
    ThrowBadData(QStringLiteral("\"%1\" is not %2").arg(text.toString(), QLatin1String(what)));
}

// Only space and tab count as blanks, so a text with a line break around the number is no number.
bool IsBlank(char16_t c) { return c == u' ' || c == u'\t'; }

QStringView Trimmed(QStringView text) {
    qsizetype a = 0, b = text.size();
    while (a < b && IsBlank(text[a].unicode())) ++a;
    while (b > a && IsBlank(text[b - 1].unicode())) --b;
    return text.mid(a, b - a);
}

// A decimal integer with an optional fraction, rounded half to even, in [low, high]. Exact: the
// digits are read as integers, never through a double.
int64_t ToWhole(QStringView text, int64_t low, int64_t high, const char* what) {
    const QStringView t = Trimmed(text);
    qsizetype i = 0;
    bool negative = false;
    // Examples: "2.5" gives 2 and "3.5" gives 4, because the half goes to the even neighbour.
    // "2.51" gives 3, "-0.5" gives 0, and "+7" gives 7.
    if (i < t.size() && (t[i] == u'-' || t[i] == u'+')) negative = t[i++] == u'-';
    // Clamping at 2^40 keeps whole * 10 far inside int64_t for any run of digits. A huge text
    // still lands outside every range asked for and fails as out of range rather than wrapping.
    constexpr int64_t Cap = int64_t{1} << 40;   // far beyond every range asked for
    int64_t whole = 0;
    int digits = 0;
    // isDigit alone would pass digits of other scripts; the check below 128 keeps only ASCII 0 to
    // 9.
    for (; i < t.size() && t[i].isDigit() && t[i].unicode() < 128; ++i, ++digits)
        whole = std::min(Cap, whole * 10 + (t[i].unicode() - u'0'));
    int firstFraction = -1;
    bool restNonZero = false;
    if (i < t.size() && t[i] == u'.') {
        // Fraction digits count toward digits, so ".5" is a number (0, since 0 is even). "5." also
        // passes, with no fraction digits.
        for (++i; i < t.size() && t[i].isDigit() && t[i].unicode() < 128; ++i, ++digits) {
            const int d = t[i].unicode() - u'0';
            if (firstFraction < 0)
                firstFraction = d;
            else if (d != 0)
                restNonZero = true;
        }
    }
    // The test that i reached the end rejects anything after the number, such as "12a", "1.2.3" or
    // an inner blank. A text of no digits, or just "-", fails on the count.
    if (digits == 0 || i != t.size()) NotANumber(text, what);
    if (firstFraction > 5 || (firstFraction == 5 && (restNonZero || whole % 2 == 1))) ++whole;
    const int64_t value = negative ? -whole : whole;
    if (value < low || value > high)
        ThrowBadData(QStringLiteral("%1 lies outside %2").arg(text.toString(), QLatin1String(what)));
    return value;
}

// A floating-point text: sign, digits with an optional fraction, an optional exponent.
double ToFloating(QStringView text, const char* what) {
    const QStringView t = Trimmed(text);
    // The fixed buffer bounds the text, so 64 characters or more are rejected as no number before
    // any copying.
    char buffer[64];
    if (t.isEmpty() || t.size() >= static_cast<qsizetype>(sizeof buffer)) NotANumber(text, what);
    qsizetype i = 0, n = 0;
    // Only a leading '+' is skipped. A '+' elsewhere reaches from_chars, which takes it only after
    // an exponent mark and otherwise stops early, failing the end check.
    if (t[0] == u'+') ++i;   // from_chars takes "-" only
    int digits = 0;
    for (; i < t.size(); ++i) {
        const char16_t c = t[i].unicode();
        // Only ASCII digits, signs, the point and e/E get through, so the narrowing to char below
        // changes no character, and words such as "inf" or "nan" are rejected here.
        if (c >= u'0' && c <= u'9')
            ++digits;
        else if (c != u'-' && c != u'.' && c != u'e' && c != u'E' && c != u'+')
            NotANumber(text, what);
        buffer[n++] = static_cast<char>(c);
    }
    if (digits == 0) NotANumber(text, what);
    double value = 0;
    const auto [end, ec] = std::from_chars(buffer, buffer + n, value, std::chars_format::general);
    // A text like "1e999" parses but overflows a double, and is reported as out of range rather
    // than as no number.
    if (ec == std::errc::result_out_of_range)
        ThrowBadData(QStringLiteral("%1 lies outside %2").arg(text.toString(), QLatin1String(what)));
    if (ec != std::errc() || end != buffer + n) NotANumber(text, what);
    return value;
}

}   // namespace

int16_t ToInteger(QStringView text) {
    return static_cast<int16_t>(ToWhole(text, INT16_MIN, INT16_MAX, "a 16-bit integer"));
}

int32_t ToLong(QStringView text) {
    return static_cast<int32_t>(ToWhole(text, INT32_MIN, INT32_MAX, "a 32-bit integer"));
}

uint8_t ToByte(QStringView text) { return static_cast<uint8_t>(ToWhole(text, 0, 255, "a byte")); }

double ToDouble(QStringView text) { return ToFloating(text, "a number"); }

float ToSingle(QStringView text) {
    const double value = ToFloating(text, "a single-precision number");
    // Only the magnitude is checked: "1e39" fails, while "1e-50" passes and becomes 0 as a float.
    if (std::abs(value) > std::numeric_limits<float>::max())
        ThrowBadData(QStringLiteral("%1 lies outside a single-precision number").arg(text.toString()));
    return static_cast<float>(value);
}

void ToText(QStringView text, char16_t* chars, int n) {
    // UTF-16 units are copied one for one, so a cut may split a surrogate pair. With n = 4,
    // "ABCDEF" stores "ABCD" and "AB" stores "AB" followed by two blanks.
    const int k = static_cast<int>(std::min<qsizetype>(n, text.size()));
    std::copy_n(reinterpret_cast<const char16_t*>(text.utf16()), k, chars);
    std::fill(chars + k, chars + n, u' ');
}

}   // namespace StandardValue
