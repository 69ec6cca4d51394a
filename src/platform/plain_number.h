#pragma once
// Plain decimal texts ("-12", "438.12500"), nearly every number a list or table file holds, read
// without the general parser. Up to 15 digits the digits make an exact whole number and the power
// of ten is exact, so one division gives the correctly rounded value the general parser gives.
#include <QtGlobal>

#include <array>

// False for any other text (signs other than a leading "-", exponents, blanks, more digits), which
// the general parser then reads.
template <class Char>
bool ReadPlainDecimal(const Char* text, qsizetype size, double& value) {
    static constexpr std::array<double, 16> kTens = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                     1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    qsizetype i = size > 0 && text[0] == Char('-') ? 1 : 0;
    const bool negative = i == 1;
    int64_t whole = 0;
    int digits = 0, decimals = 0;
    bool point = false;
    for (; i < size; ++i) {
        const Char c = text[i];
        if (c >= Char('0') && c <= Char('9')) {
            if (++digits > 15) return false;
            whole = whole * 10 + (c - Char('0'));
            decimals += point ? 1 : 0;
        } else if (c == Char('.') && !point && digits > 0) {
            point = true;
        } else {
            return false;
        }
    }
    if (digits == 0 || (point && decimals == 0)) return false;
    const double v = static_cast<double>(whole) / kTens[static_cast<size_t>(decimals)];
    value = negative ? -v : v;
    return true;
}
