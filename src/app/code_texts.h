#pragma once
// Texts of stored codes: hexadecimal digit texts of numbers, and the text rules of DTMF and 5-Tone
// codes. None of them fails.
#include <QString>

#include <cstdint>

// Upper-case hexadecimal text of the value (negative values as 32-bit two's complement), padded
// with "0" to n digits, or its last n digits when longer.
QString HexPad(int32_t value, int16_t n);
QString ByteToHex2(uint8_t value);

// Stored DTMF code ("E" star, "F" hash) <-> display code ("*", "#"); case-sensitive.
QString DTMFToShow(const QString& code);
QString DTMFToStore(const QString& code);
// 5-Tone repeat coding: a tone equal to the one before it becomes "E" (111 -> 1E1).
QString FormatToneCode(const QString& code);
QString GetToneCodeText(const QString& code);
// Expands every "E" back to the tone before it and returns the last n characters.
QString CheckToneCode(const QString& code, int16_t n);
// True when the code refers to the radio's own 5-Tone ID.
bool CheckSelfID(const QString& code, const QString& selfId);
