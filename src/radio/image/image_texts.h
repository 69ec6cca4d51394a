#pragma once
// Texts in the radio image, in the radio's code page (app/code_page_texts.h). A stored text ends at
// the first 0x00 or 0xFF byte or at the field's length.
#include <QByteArray>
#include <QString>

#include <cstdint>

class CommImage;

// A fixed-length field of n bytes at address.
QString GetStrFromCommData(const CommImage& image, uint32_t address, int16_t n);
// Writes exactly n bytes at address: the encoded text, cut at n bytes without splitting a double-byte
// character, then 0x00 bytes.
void SetStrToCommData(CommImage& image, uint32_t address, const QString& text, int32_t n);

// A NUL-terminated text of at most n bytes in the banked stream at address (GetBankedAddr).
// Returns the bytes taken: the terminator's position + 1, or n when no terminator was met.
int32_t GetStrFromCommDataBank(const CommImage& image, QString& text, int32_t address, int16_t n);
// Writes the encoded text, at most n bytes, into the banked stream; no terminator, no padding.
// Returns the bytes written.
int32_t SetStrToCommDataBank(CommImage& image, int32_t address, const QString& text, int32_t n);

// Texts the radio keeps one byte per character, each the character's code in the system's ANSI code
// page (the boot texts and power-on password, the APRS texts, the GPS example text, the master-code
// name). A character that takes two bytes there cannot be stored: TzError, which never quotes the
// text (it may be the password). A character the code page lacks becomes "?".
QByteArray EncodeAnsiChars(const QString& text);
// One character per byte; in a double-byte code page a byte from 0x80 up stands alone.
QString DecodeAnsiChars(const QByteArray& bytes);
