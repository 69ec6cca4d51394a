/*
 * Holds the fifteen fixed 5-Tone standards as a table of names, sixteen tone texts and default
 * periods, and answers lookups by code or name against it. ToneTableText and Tone5DefaultPeriod
 * treat any name outside the table as the user-defined set. ToneTableText builds the display table
 * either from a fixed row or from the user set's tenths-of-Hz values, formatted by DefineTsText.
 * The remaining functions check and convert tone-set box texts, build entry lists and apply the
 * editor's key rules, and none of them keeps state between calls.
 */
#include "model/tone5_tables.h"

#include "app/lang_text.h"
#include "app/text_helpers.h"

#include <cmath>

namespace {

struct Tone5Standard {
    const char* name;
    std::array<const char*, 16> tones;   // digits 0..F; "" where the standard has no tone
    int period;                          // ms
};

// The texts are shown as written, irregular ones included ("825/885", "0.0").
constexpr std::array<Tone5Standard, kTone5FixedStandards> kTone5Standards = {{
    {"ZVEI1",
     {"2400", "1060", "1160", "1270", "1400", "1530", "1670", "1830", "2000", "2200", "2800", "810", "970", "885",
      "2600", "680"},
     70},
    {"ZVEI2",
     {"2400", "1060", "1160", "1270", "1400", "1530", "1670", "1830", "2000", "2200", "885", "810", "740", "680", "970",
      "2600"},
     70},
    {"ZVEI3",
     {"2200", "970", "1060", "1160", "1270", "1400", "1530", "1670", "1830", "2000", "885", "", "", "", "2400", ""},
     70},
    {"PZVEI",
     {"2400", "1060", "1160", "1270", "1400", "1530", "1670", "1830", "2000", "2200", "970", "810", "2800", "885",
      "2600", "680"},
     70},
    {"DZVEI",
     {"2200", "970", "1060", "1160", "1270", "1400", "1530", "1670", "1830", "2000", "825/885", "740", "2600", "885",
      "2400", "680"},
     70},
    {"PDZVEI",
     {"2200", "970", "1060", "1160", "1270", "1400", "1530", "1670", "1830", "2000", "825", "886", "2600", "856",
      "2400", ""},
     70},
    {"CCIR1",
     {"1981", "1124", "1197", "1275", "1358", "1446", "1540", "1640", "1747", "1860", "2400", "930", "2247", "991",
      "2110", "1055"},
     100},
    {"CCIR2",
     {"1981", "1124", "1197", "1275", "1358", "1446", "1540", "1640", "1747", "1860", "2400", "930", "2247", "991",
      "2110", "1055"},
     70},
    {"PCCIR",
     {"1981", "1124", "1197", "1275", "1358", "1446", "1540", "1640", "1747", "1860", "1050", "930", "2400", "991",
      "2110", ""},
     100},
    {"EEA",
     {"1981", "1124", "1197", "1275", "1358", "1446", "1540", "1640", "1747", "1860", "1055", "930", "2400", "991",
      "2110", "2247"},
     40},
    {"EURO SIGNAL",
     {"979.8", "903.1", "832.5", "767.4", "707.4", "652.0", "601.0", "554.0", "510.7", "470.8", "", "", "", "",
      "1062.9", ""},
     100},
    {"NATEL",
     {"1633", "631", "697", "770", "852", "941", "1040", "1209", "1336", "1477", "1995", "571", "2205", "2437", "1805",
      "2694"},
     70},
    {"MODAT",
     {"637.5", "787.5", "937.5", "1087.5", "1237.5", "1387.5", "1537.5", "1687.5", "1837.5", "1987.5", "", "", "", "",
      "487.5", ""},
     40},
    {"CCITT",
     {"400.0", "697.0", "770.0", "852.0", "941.0", "1209.0", "1335.0", "1477.0", "1663.0", "1800.0", "1900.0", "2000.0",
      "2100.0", "2200.0", "2300.0", "0.0"},
     70},
    {"EIA",
     {"600.0", "741.0", "882.0", "1023.0", "1164.0", "1305.0", "1446.0", "1587.0", "1728.0", "1869.0", "2151.0",
      "2433.0", "2010.0", "2292.0", "459.0", "1091.0"},
     33},
}};

// The match is exact and case-sensitive over the fixed fifteen only, so the user set's text and
// any unknown name give -1, which callers read as the user set or the default period.
int Tone5FixedStandardOf(const QString& name) {
    for (int i = 0; i < kTone5FixedStandards; ++i)
        if (name == QLatin1String(kTone5Standards[static_cast<size_t>(i)].name)) return i;
    return -1;
}

QString Tone5HexDigit(int i) { return QString::number(i, 16).toUpper(); }

}   // namespace

QString Tone5StandardName(int code) {
    if (code >= 0 && code < kTone5FixedStandards)
        return QString::fromLatin1(kTone5Standards[static_cast<size_t>(code)].name);
    if (code == kTone5UserStandard) return GetLangText(3102);
    return QString();
}

QStringList Tone5StandardList() {
    QStringList list;
    for (int i = 0; i < kTone5StandardEntries; ++i) list << Tone5StandardName(i);
    return list;
}

// The list is rebuilt on each call. A name that matches no entry maps to 0, the first fixed
// standard, so the result is always a valid code.
int Tone5StandardNo(const QString& name) {
    const QStringList list = Tone5StandardList();
    const int i = static_cast<int>(list.indexOf(name));
    return i < 0 ? 0 : i;
}

int Tone5DefaultPeriod(const QString& name) {
    const int i = Tone5FixedStandardOf(name);
    return i < 0 ? 70 : kTone5Standards[static_cast<size_t>(i)].period;
}

// A fixed standard's tone texts are copied verbatim, so an empty one leaves only the digit and a
// space: ZVEI3 digit B gives the line "B ".
QString ToneTableText(const QString& name, const std::array<int16_t, 16>& userSet) {
    static const QString crlf = QStringLiteral("\r\n");
    QString text = name + crlf;
    text += GetLangText(60085, QStringLiteral("OPTION")) + QStringLiteral("(Hz)") + crlf;
    const int fixed = Tone5FixedStandardOf(name);
    for (int d = 0; d < 16; ++d) {
        const QString tone =
            fixed >= 0 ? QString::fromLatin1(kTone5Standards[static_cast<size_t>(fixed)].tones[static_cast<size_t>(d)])
                       : DefineTsText(userSet[static_cast<size_t>(d)]);
        text += Tone5HexDigit(d) + u' ' + tone + crlf;
    }
    // The user set has no stored period here, so its table shows 70, the same value
    // Tone5DefaultPeriod gives for it.
    const int period = fixed >= 0 ? kTone5Standards[static_cast<size_t>(fixed)].period : 70;
    text += GetLangText(60086, QStringLiteral("OPTION")) + QStringLiteral("(ms) ") + QString::number(period) + crlf;
    text += GetLangText(60087, QStringLiteral("OPTION")) + QStringLiteral(" A") + crlf;
    text += GetLangText(60088, QStringLiteral("OPTION")) + QStringLiteral(" E") + crlf;
    return text;
}

// Only the single leading zero is removed and any sign is kept: "0.5" becomes ".5", "-0.5" becomes
// "-.5", and "10.0" is left untouched.
QString DefineTsText(int16_t tenthsHz) {
    QString t = FormatFixed(tenthsHz / 10.0, 1);
    // "#.0": no zero before the point.
    if (t.startsWith(QStringLiteral("0.")))
        t.remove(0, 1);
    else if (t.startsWith(QStringLiteral("-0.")))
        t.remove(1, 1);
    return t;
}

// The limits compare the parsed value, so 288.5 and 3106.0 themselves pass, and an in-range text
// keeps its own spelling, such as "1000" without a decimal.
QString DefineTsChecked(const QString& text) {
    double v = 0;
    if (!TryParseNumber(text, v) || v < 288.5) return QStringLiteral("288.5");
    if (v > 3106.0) return QStringLiteral("3106.0");
    return text;
}

std::optional<int16_t> DefineTsValue(const QString& text) {
    double v = 0;
    if (!TryParseNumber(text, v)) return std::nullopt;
    // Scaling comes before rounding: 100.25 gives 1002.5, which rounds to the even 1002.
    const double tenths = RoundHalfEven(v * 10.0);
    // The negated test also rejects NaN, and the range check keeps the int16_t cast from
    // overflowing.
    if (!(tenths >= -32768.0 && tenths <= 32767.0)) return std::nullopt;   // no box keeps such a value
    return static_cast<int16_t>(tenths);
}

// Positions count from 1, and the end is clipped to the text, so a start past the end gives an
// empty result. Each replacement reads the original text, not the result: "12EE" from 1 for 4
// gives "122E", and an E in position 1 stays as it is.
QString Mid5ToneNoE(const QString& text, int start, int length) {
    QString result;
    if (start < 1 || length <= 0) return result;
    const qsizetype last = std::min<qsizetype>(text.size(), static_cast<qsizetype>(start) + length - 1);
    for (qsizetype i = start; i <= last; ++i) {
        const QChar c = text[i - 1];
        result += (c == u'E' && i >= 2) ? text[i - 2] : c;
    }
    return result;
}

// The range includes `to` when a step lands on it, so 0, 100, 25 gives 0, 25, 50, 75, 100. A
// `from` above `to` gives an empty list.
QStringList NumberEntries(int from, int to, int step) {
    QStringList list;
    for (int v = from; v <= to; v += step) list << QString::number(v);
    return list;
}

QString Tone5KeysText(Tone5Keys keys) {
    switch (keys) {
    case Tone5Keys::Digits:
        return GetLangText(99460);
    case Tone5Keys::Hex:
        return GetLangText(99471);
    case Tone5Keys::Ascii:
        return GetLangText(99464);
    case Tone5Keys::TonesetValue:
        return GetLangText(99467).arg(u'.');
    case Tone5Keys::IdDigits:
        return GetLangText(99472);
    case Tone5Keys::Message:
        return GetLangText(99473);
    case Tone5Keys::GridName:
        return GetLangText(99465).arg(QStringLiteral("\\ ~"));
    }
    return {};
}

// Codes 3, 22 and 24 and anything above 127 are dropped under every rule. The other control
// characters and 127 then pass unchanged, so the per-rule cases only ever see 32..126.
QChar Tone5KeyFilter(QChar c, Tone5Keys keys) {
    const char16_t u = c.unicode();
    if (u == 3 || u == 22 || u == 24 || u > 127) return QChar();
    if (u < 32 || u == 127) return c;
    const bool digit = u >= u'0' && u <= u'9';
    switch (keys) {
    case Tone5Keys::Digits:
        return digit ? c : QChar();
    case Tone5Keys::Hex:
        if (digit || (u >= u'A' && u <= u'F')) return c;
        if (u >= u'a' && u <= u'f') return c.toUpper();
        return QChar();
    case Tone5Keys::Ascii:
        return c;
    case Tone5Keys::TonesetValue:
        return digit || u == u'.' ? c : QChar();
    case Tone5Keys::IdDigits:
        if (digit || u == u'A') return c;
        // Only the lower-case a is raised; every other letter is refused.
        return u == u'a' ? QChar(u'A') : QChar();
    case Tone5Keys::Message:
        if (digit || (u >= u'A' && u <= u'Z')) return c;
        return u >= u'a' && u <= u'z' ? c.toUpper() : QChar();
    case Tone5Keys::GridName:
        return u == u'\\' || u == u'~' ? QChar() : c;
    }
    return QChar();
}
