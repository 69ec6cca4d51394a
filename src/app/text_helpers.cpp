/*
 * Shared text and number helpers. The trim functions cut trailing blanks and text after a NUL. The
 * length checks measure texts in the bytes of the radio's code page. The number functions are
 * chained: IsNumericText accepts the format, TryParseNumber reads it with ".", RoundHalfEven
 * rounds, and StrToLongDef checks the 32-bit range. Formatting likewise always uses ".", so the
 * process locale never matters.
 */
#include "app/text_helpers.h"

#include "app/code_page_texts.h"
#include "platform/code_page.h"

#include <cmath>
#include <limits>

namespace {

QString CutAtNul(const QString& text) {
    const qsizetype nul = text.indexOf(QChar(0));
    return nul < 0 ? text : text.left(nul);
}

QString RTrimBlanks(const QString& text) {
    qsizetype end = text.size();
    while (end > 0 && text[end - 1] == u' ') --end;
    return text.left(end);
}

}   // namespace

QString RTrimAtNul(const QString& text) {
    // Trailing blanks first, then the cut before the first NUL; an unchanged text is shared, not
    // copied (the exchange readers call this for every key and value).
    qsizetype end = text.size();
    while (end > 0 && text[end - 1] == u' ') --end;
    // The NUL is searched only in the blank-trimmed part: "ab \0  " first becomes "ab \0", then
    // "ab ".
    const qsizetype nul = QStringView(text).left(end).indexOf(QChar(0));
    if (nul >= 0) end = nul;
    // Returning text itself when nothing was cut avoids a copy.
    return end == text.size() ? text : text.left(end);
}

QString TrimAtNul(const QString& text) {
    qsizetype start = 0;
    while (start < text.size() && text[start] == u' ') ++start;
    // Leading blanks are taken first, then the same trailing-blank and NUL steps as RTrimAtNul, in
    // the same order.
    return CutAtNul(RTrimBlanks(text.mid(start)));
}

bool IsStrOverLen(const QString& text, int16_t maximum) {
    if (text.isEmpty()) return false;
    // The comparison is on encoded bytes, not characters, so a double-byte character counts as
    // two.
    return EncodeRadioText(text).size() > maximum;
}

QString CutStrByLen(const QString& text, int16_t n) {
    if (text.isEmpty()) return QString();
    const int cp = RadioFieldCodePage();
    // The cut is made on the encoded bytes and then decoded back with the same code page.
    return CodePage::Decode(CodePage::CutBytes(EncodeRadioText(text), n, cp), cp);
}

int16_t BoolToInt(int16_t checkState) { return checkState != 0 ? 1 : 0; }

// Negative flags count as false; only 1 and above are true.
bool IntToBool(int16_t flag) { return flag >= 1; }

int32_t StrToLongDef(const QString& text, int32_t defaultValue) {
    double v = 0;
    if (!TryParseNumber(text, v)) return defaultValue;
    v = RoundHalfEven(v);
    // The negated comparison also rejects NaN, though TryParseNumber already rules out non-finite
    // values.
    if (!(v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max())) return defaultValue;
    return static_cast<int32_t>(v);
}

bool IsNumericText(const QString& text) {
    const QString t = text.trimmed();
    qsizetype i = 0;
    const qsizetype n = t.size();
    // Returns false past the end, so the scans below need no separate bounds check.
    auto isDigit = [&](qsizetype k) { return k < n && t[k] >= u'0' && t[k] <= u'9'; };
    if (i < n && (t[i] == u'+' || t[i] == u'-')) ++i;
    int digits = 0;
    while (isDigit(i)) {
        ++i;
        ++digits;
    }
    if (i < n && t[i] == u'.') {
        ++i;
        while (isDigit(i)) {
            ++i;
            ++digits;
        }
    }
    // Digits on both sides of the point are counted together, so "." fails, while ".5" and "5."
    // pass.
    if (digits == 0) return false;
    if (i < n && (t[i] == u'e' || t[i] == u'E')) {
        ++i;
        if (i < n && (t[i] == u'+' || t[i] == u'-')) ++i;
        // An exponent needs at least one digit: "1e" and "1e+" fail.
        if (!isDigit(i)) return false;
        while (isDigit(i)) ++i;
    }
    // Any character left over, such as "12a", makes the text non-numeric.
    return i == n;
}

bool TryParseNumber(const QString& text, double& value) {
    if (!IsNumericText(text)) return false;
    bool ok = false;
    // QString::toDouble always reads the C locale's "." and ignores the process locale.
    const double v = text.trimmed().toDouble(&ok);
    // A text that passes the format check but overflows, such as "1e999", is rejected here, and
    // value keeps its old content.
    if (!ok || !std::isfinite(v)) return false;
    value = v;
    return true;
}

double RoundHalfEven(double value) {
    if (!std::isfinite(value)) return value;
    const double floor = std::floor(value);
    const double diff = value - floor;
    if (diff < 0.5) return floor;
    if (diff > 0.5) return floor + 1.0;
    // For an exact half the even neighbour wins: 2.5 gives 2; -2.5 has floor -3, and fmod(-3, 2)
    // is -1, so the result is -2.
    return std::fmod(floor, 2.0) == 0.0 ? floor : floor + 1.0;
}

QString FormatFixed(double value, int decimals) {
    // QString::number never uses the process locale.
    return QString::number(value, 'f', decimals);
}
