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

// A fixed-length field of n bytes at address.
QString GetStrFromCommData(uint32_t address, int16_t n);
// Writes exactly n bytes at address: the encoded text, cut at n bytes without splitting a double-byte
// character, then 0x00 bytes.
void SetStrToCommData(uint32_t address, const QString& text, int32_t n);

// A NUL-terminated text of at most n bytes in the banked stream at address (GetBankedAddr).
// Returns the bytes taken: the terminator's position + 1, or n when no terminator was met.
int32_t GetStrFromCommDataBank(QString& text, int32_t address, int16_t n);
// Writes the encoded text, at most n bytes, into the banked stream; no terminator, no padding.
// Returns the bytes written.
int32_t SetStrToCommDataBank(int32_t address, const QString& text, int32_t n);
