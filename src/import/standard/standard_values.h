#pragma once
// The value texts of the Standard tree as numbers and texts.
//
// The writers put numbers as plain decimal texts ("." as the decimal point, an optional sign,
// floating-point values also with an exponent); blanks around the number are allowed. Integer
// conversions round a fraction to the nearest integer, a half to the even neighbour. A text that
// is no number (the empty text included), or a value outside the conversion's range, throws a
// TzError of kind BadData.
#include <QStringView>

#include <cstdint>

namespace StandardValue {

int16_t ToInteger(QStringView text);   // 16-bit signed
int32_t ToLong(QStringView text);      // 32-bit signed
uint8_t ToByte(QStringView text);      // 0..255
double ToDouble(QStringView text);
float ToSingle(QStringView text);

// Stores the text left-aligned in n characters: a longer text is cut, a shorter one padded
// with blanks.
void ToText(QStringView text, char16_t* chars, int n);

}   // namespace StandardValue
