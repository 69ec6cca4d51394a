#pragma once
// Conversions between working-table values and radio-image fields: 1-based list numbers against
// 0-based stored indexes with an all-ones "none" code, and byte pairs. None of them fails:
// out-of-range numbers map to "none".
#include <cstdint>

class CommImage;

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
// Four bytes of the image at address: FF FF FF FF for none, else number - 1 little-endian with the
// top byte masked to 7 bits.
void SetIndex4ToCommData(CommImage& image, uint32_t address, int32_t number, int32_t maximum);
// high * 256 + low, or the default when the high byte is above 127.
int16_t BytesToInt16(uint8_t low, uint8_t high, int16_t defaultValue);
uint8_t GetLowByte(int16_t value);

// Image converter (image_io.h) of a 16-bit field whose high byte of 0x80 or more reads as 0.
struct PositiveWord {
    int64_t Store(int64_t v, int32_t) const { return v; }
    int64_t Load(int64_t stored, int32_t) const {
        return BytesToInt16(static_cast<uint8_t>(stored & 0xFF), static_cast<uint8_t>(stored >> 8), 0);
    }
};
int16_t SignedByteToInt(uint8_t value);
