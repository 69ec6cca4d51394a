#pragma once
// Conversions the column setters share. Numbers are read from numeric text only and rounded to whole
// numbers with halves to the even neighbour; a value outside its field is a CsvValueError.
#include "app/text_helpers.h"
#include "exchange/csv/csv_columns.h"

#include <QString>
#include <QStringView>

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>

// The value of a numeric text; false for any other text, the empty one included.
bool CsvNumber(QStringView text, double& value);
inline bool CsvNumber(const QString& text, double& value) {
    // A single digit, the most common number of a file, at once.
    if (text.size() == 1 && text.front() >= u'0' && text.front() <= u'9') {
        value = text.front().unicode() - u'0';
        return true;
    }
    return CsvNumber(QStringView(text), value);
}
// CsvNumber, noting (CsvNote) a text that is not empty and no number.
bool CsvNumberNoted(const QString& text, double& value);
// Notes that a text is none of the choices: the language texts `keys`, then the texts `more`.
void CsvNoteChoices(std::span<const int32_t> keys, std::span<const QString> more = {});
int32_t CsvRoundInt32(double value);
// RoundHalfEven; a whole number (most numbers of a file) comes back at once.
inline double CsvRound(double value) {
    if (std::fabs(value) < 1e15 && static_cast<double>(static_cast<int64_t>(value)) == value) return value;
    return RoundHalfEven(value);
}
// `value` when lo <= value <= hi; else a CsvRangeError with `range`, a fixed text naming the range.
double CsvInRange(double value, double lo, double hi, const char* range);
uint8_t CsvRoundByte(double value);
// A text stored "with NUL": a shorter text ends inside the field, a full-length one loses the NUL.
template <class Field>
void AssignWithNul(Field& field, const QString& text) {
    field = text;
    if (text.size() < Field::Length) field.chars[static_cast<size_t>(text.size())] = u'\0';
}
// The part of the text that TrimAtNul keeps (blanks at both ends, then from the first NUL), as a
// view; `noNul`: the text is known to hold no NUL.
QStringView CsvTrimmedView(QStringView text, bool noNul = false);
// Appends FormatFixed(value, 5) without making a text for it where it can.
void CsvAppendFixed5(QString& out, double value);
void CsvAppendFixed5(std::u16string& out, double value);
// Get_CH_TxFre (the channel's transmit frequency as its 5-decimal text reads back) without the text
// where it can.
double CsvTxFrequency(const Codeplug& set, int32_t index);
// Appends the decimal digits of a whole number, "-" first when it is negative.
void CsvAppendNumber(QString& out, int64_t value);
void CsvAppendNumber(std::u16string& out, int64_t value);

// A 16-bit number of a numeric text (rounded, a value outside the range a CsvRangeError); any other
// text gives `otherwise` (noted when not empty).
int16_t CsvInt16Or(const QString& text, int16_t otherwise);
// The 16-bit number of a value, as CsvInt16Or gives it for the value's text.
int16_t CsvInt16Of(double value);
// As CsvInt16Or and CsvRoundByte, but a text that is not a number is a CsvValueError as well.
int16_t CsvStrictInt16(const QString& text);
uint8_t CsvStrictByte(const QString& text);

// A value's text from a list of (value, language text); a value not listed has the text `otherwise`.
// Back: the first listed value whose text equals, else `otherwise`: silently for the texts `others`
// (those the export writes for values not listed), noted for any other text but the empty one.
struct CsvEnumText {
    int16_t value;
    int32_t key;
};
template <size_t N>
QString CsvTextOf(const CsvEnumText (&table)[N], int16_t value, int32_t otherwise);
template <size_t N>
int16_t CsvValueOf(const CsvEnumText (&table)[N], const QString& text, int16_t otherwise,
                   std::initializer_list<int32_t> others);

// Language texts of the columns, looked up once per file instead of once per field: the drivers
// call CsvTextsReset when a file starts, so a language chosen between two files is followed.
// Of section "OPTION" when optionSection, else of "OTHER" (as CsvText).
const QString& CsvSectionText(int32_t key, bool optionSection);
void CsvTextsReset();
// Counts the resets: a text built from the column texts stays good while it is unchanged.
uint64_t CsvTextsGeneration();
// The last text looked up in each of 256 slots (by key and section), checked inline: a choice
// column compares with each of its choices on every line.
struct CsvRecentText {
    int64_t slot = -1;
    const QString* text = nullptr;
};
inline std::array<CsvRecentText, 256> csvRecentTexts{};
inline int64_t CsvTextSlot(int32_t key, bool optionSection) {
    return (static_cast<int64_t>(key) << 1) | (optionSection ? 1 : 0);
}
inline const QString& CsvText(int32_t key) {
    const CsvRecentText& recent = csvRecentTexts[static_cast<size_t>(CsvTextSlot(key, false)) & 255];
    return recent.slot == CsvTextSlot(key, false) ? *recent.text : CsvSectionText(key, false);
}
// The call type a text of the current language names (0 private, 1 group, 2 all), -1 for another.
int16_t CsvCallTypeOf(const QString& text);

template <size_t N>
QString CsvTextOf(const CsvEnumText (&table)[N], int16_t value, int32_t otherwise) {
    for (const CsvEnumText& e : table)
        if (e.value == value) return CsvText(e.key);
    return CsvText(otherwise);
}
template <size_t N>
int16_t CsvValueOf(const CsvEnumText (&table)[N], const QString& text, int16_t otherwise,
                   std::initializer_list<int32_t> others) {
    for (const CsvEnumText& e : table)
        if (text == CsvText(e.key)) return e.value;
    for (int32_t key : others)
        if (text == CsvText(key)) return otherwise;
    if (!text.isEmpty()) {
        std::array<int32_t, N + 4> keys{};
        size_t n = 0;
        for (int32_t key : others)
            if (n < keys.size()) keys[n++] = key;
        for (const CsvEnumText& e : table)
            if (n < keys.size()) keys[n++] = e.key;
        CsvNoteChoices(std::span<const int32_t>(keys.data(), n));
    }
    return otherwise;
}
