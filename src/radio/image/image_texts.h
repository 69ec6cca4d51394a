#pragma once
// Texts in the radio image, in the radio's code page (app/code_page_texts.h). A stored text ends at
// the first 0x00 or 0xFF byte or at the field's length.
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
