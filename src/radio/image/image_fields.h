#pragma once
// Conversions between working-table values and radio-image fields: 1-based list numbers against
// 0-based stored indexes with an all-ones "none" code, hexadecimal digit texts, byte pairs; and the
// text rules of DTMF and 5-Tone codes. None of them fails: out-of-range numbers map to "none".
#include <QString>

#include <cstdint>

// number - 1 when 1 <= number <= maximum (and it fits a byte), else 255.
uint8_t GetIndexOr255(int16_t number, int16_t maximum);
// byte + 1 when byte <= maximum, else 0.
int16_t ByteToNumber(uint8_t stored, int16_t maximum);
// number - 1 when 1 <= number <= maximum, else the maximum (the stored none code).
int32_t GetIndexOrMax(int16_t number, int32_t maximum);
// index + 1 when 0 <= index <= maximum, else 0. A negative stored index (as -1 for FF FF FF FF) is none.
int16_t GetNumberByIndex(int32_t index, int16_t maximum);
// index + 1 when 0 <= index <= maximum, else 0.
int16_t LongToNumber(int32_t index, int32_t maximum);
// Four bytes of CommData at address: FF FF FF FF for none, else number - 1 little-endian with the
// top byte masked to 7 bits.
void SetIndex4ToCommData(uint32_t address, int32_t number, int32_t maximum);
// high * 256 + low, or the default when the high byte is above 127.
int16_t BytesToInt16(uint8_t low, uint8_t high, int16_t defaultValue);
uint8_t GetLowByte(int16_t value);
int16_t SignedByteToInt(uint8_t value);

// Upper-case hexadecimal text of the value (negative values as 32-bit two's complement), padded
// with "0" to n digits, or its last n digits when longer.
QString HexPad(int32_t value, int16_t n);
// As HexPad for a value first rounded half to even to 32 bits (limited to the 32-bit range).
QString HexPadDbl(double value, int16_t n);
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
