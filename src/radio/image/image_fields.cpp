/*
 * Converts between 1-based list numbers and the 0-based indexes the radio image stores, and
 * between byte pairs and 16-bit values. None of these functions fails. A value out of range gives
 * a fallback instead: 255, the maximum, 0 or the caller's default.
 */
#include "radio/image/image_fields.h"

#include "platform/byte_cursor.h"
#include "radio/image/comm_data.h"

#include <limits>

uint8_t GetIndexOr255(int16_t number, int16_t maximum) {
    // The test against 255 keeps number - 1 within a byte even when maximum is larger. With
    // maximum 300, number 257 gives 255, the none code.
    if (number >= 1 && number <= maximum && number <= 255) return static_cast<uint8_t>(number - 1);
    return 255;
}

int16_t ByteToNumber(uint8_t stored, int16_t maximum) {
    // A stored 0 gives 1. With maximum 250, an erased byte of 255 lies above the maximum and gives
    // 0.
    return stored <= maximum ? static_cast<int16_t>(stored + 1) : 0;
}

int32_t GetIndexOrMax(int16_t number, int32_t maximum) {
    // Numbers out of range, 0 included, return maximum itself. For example, number 0 with maximum
    // 500 gives 500.
    return number >= 1 && number <= maximum ? number - 1 : maximum;
}

int16_t GetNumberByIndex(int32_t index, int16_t maximum) {
    // The int16 limit keeps index + 1 from overflowing. Index 32767 would become 32768, so it
    // gives 0.
    return index >= 0 && index <= maximum && index < std::numeric_limits<int16_t>::max()
               ? static_cast<int16_t>(index + 1)
               : 0;
}

int16_t LongToNumber(int32_t index, int32_t maximum) {
    return index >= 0 && index <= maximum && index < std::numeric_limits<int16_t>::max()
               ? static_cast<int16_t>(index + 1)
               : 0;
}

void SetIndex4ToCommData(CommImage& image, uint32_t address, int32_t number, int32_t maximum) {
    // The four bytes start as FF, so a number outside 1..maximum writes the none code.
    uint8_t bytes[4] = {0xFF, 0xFF, 0xFF, 0xFF};
    if (number >= 1 && number <= maximum) {
        ByteOrder::StoreLe(bytes, static_cast<uint32_t>(number - 1) & 0x7FFFFFFF, 4);
    }
    image.Write(address, bytes, 4);
}

int16_t BytesToInt16(uint8_t low, uint8_t high, int16_t defaultValue) {
    // A high byte above 127 would make the result negative, so it returns the default instead.
    // High 0x12 with low 0x34 gives 4660.
    if (high > 127) return defaultValue;
    return static_cast<int16_t>(high * 256 + low);
}

uint8_t GetLowByte(int16_t value) { return static_cast<uint8_t>(static_cast<uint16_t>(value) & 0xFF); }

// Reads the byte as two's complement: 200 gives -56, and 127 stays 127.
int16_t SignedByteToInt(uint8_t value) { return value >= 128 ? static_cast<int16_t>(value - 256) : value; }
