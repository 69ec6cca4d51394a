#pragma once
// Texts in the radio image. The radio keeps every name as bytes of a code page; which one is chosen
// from the system's locale, its major version and the edition each time a text is converted:
//   locale "407" or "419"                              -> the system's own ANSI code page
//   else locale "404" or "804", or major version >= 6  -> 936
//   else                                               -> the system's own ANSI code page
// Fixed-length fields of the "Soft_German" edition on a system whose locale is not "407" are kept
// one byte per Latin-1 character instead.
// A stored text ends at the first 0x00 or 0xFF byte or at the field's length. A text read from the
// image comes back trimmed (RTrimAtNul) with one NUL character appended, as fixed fields store it.
// The image itself is a layer up (radio/image/image_texts.h); these helpers only convert.
#include <QByteArray>
#include <QString>

#include <cstdint>

// The code page of radio texts now, and whether fixed-length fields are single-byte Latin-1.
int RadioTextCodePage();
bool RadioTextSingleByte();
// The code page of the fixed-length fields: Latin-1 in the single-byte case, else RadioTextCodePage().
// Every byte limit of a text bound for the radio (names, "Default.ini") is counted in it.
int RadioFieldCodePage();
// The bytes SetStrToCommData writes for the text, before the cut to the field's length.
QByteArray EncodeRadioText(const QString& text);

// The bytes a radio text field of n bytes holds before its 0x00 padding: the code-page bytes cut at
// n without splitting a double-byte character, or, for a fixed field of the single-byte edition,
// one Latin-1 byte per character (a NUL character leaves none, one above U+00FF becomes "?").
// Banked stream texts (fixedField false) always use the code page.
QByteArray EncodeRadioText(const QString& text, int32_t n, bool fixedField = true);
// The text of a field whose bytes from its terminator on are 0x00, trimmed and closed with one NUL.
// Blanks before the terminator stay, except in the single-byte edition.
QString DecodeRadioText(const QByteArray& bytes, bool fixedField = true);
