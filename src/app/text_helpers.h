#pragma once
// Small text and number helpers shared by the editors, codecs and exchange formats.
// Numbers are always written and read with "." as the decimal point, whatever the process locale.
#include <QString>

#include <cstdint>

// Trailing blanks removed, then cut before the first NUL: blanks that stand before a NUL stay.
QString RTrimAtNul(const QString& text);
// As RTrimAtNul, with leading blanks removed as well.
QString TrimAtNul(const QString& text);

// Length checks and cuts in the bytes the radio's text fields will hold (EncodeRadioText, the code
// page of SetStrToCommData), so that a name that passes fits the field; a cut never splits a
// double-byte character.
bool IsStrOverLen(const QString& text, int16_t maximum);
QString CutStrByLen(const QString& text, int16_t n);

int16_t BoolToInt(int16_t checkState);
bool IntToBool(int16_t flag);

// The value of a numeric text as a 32-bit integer (half to even); the default for "", for a text
// that is not numeric and for a value outside the 32-bit range.
int32_t StrToLongDef(const QString& text, int32_t defaultValue);

// --- Number texts ------------------------------------------------------------------------------

// True for what a user would type as a number: blanks, an optional sign, digits with at most one
// decimal point (at least one digit), an optional exponent ("e" or "E", optional sign, digits), blanks.
bool IsNumericText(const QString& text);
// The value of a numeric text; false (and value untouched) when the text is not numeric.
bool TryParseNumber(const QString& text, double& value);
// Rounds to the nearest integer, halves to the even neighbour.
double RoundHalfEven(double value);
// Fixed-point text with exactly `decimals` decimals and "." ("#0.00000" is FormatFixed(v, 5)).
QString FormatFixed(double value, int decimals);
