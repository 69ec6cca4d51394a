#pragma once
// Privacy keys and encryption codes in the radio image.
//   0x025C0C00 + 16 i   ARC4 entry i (255): byte 0 key_id, from byte 1 the key's digit pairs (at most
//                       5 bytes, and one more for an odd digit count), the rest 0
//   0x025C1C00          ARC4 presence bitmap, bit i when key_id is not 0 (written, never read)
//   0x024C4000 + 64 i   AES entry i (255): byte 0 key_id, bytes 1-32 the key's digit pairs, byte 33 0,
//                       byte 34 aes_key_num, the rest 0
//   0x024C8000          AES presence bitmap, as the ARC4 one
//   0x024C1700 + 2 i    Code_N of code i (32), low 16 bits, high byte first
//   0x024C1800 + 40 i   code entry i: bytes 16-17 Code_E, low 16 bits, high byte first; the rest 0
// A key is hexadecimal digit text; each pair of digits is one byte, in text order.
#include "model/contact_records.h"
#include "radio/image/image_layout.h"

#include <array>
#include <cstdint>

inline constexpr ImageTable Arc4KeyTable{"ARC4 key", 255, 16,
                                         [](int32_t i) { return 0x025C0C00u + 16u * static_cast<uint32_t>(i); }};
inline constexpr ImageTable Arc4BitmapTable{"ARC4 key bitmap", 1, 32, [](int32_t) { return 0x025C1C00u; }};
// The area holds 256 slots: each key is sent with the slot after it, so the spare last one goes too.
inline constexpr ImageTable AesKeyTable{"AES key", 255, 64,
                                        [](int32_t i) { return 0x024C4000u + 64u * static_cast<uint32_t>(i); }, 128};
inline constexpr ImageTable AesBitmapTable{"AES key bitmap", 1, 32, [](int32_t) { return 0x024C8000u; }};
inline constexpr ImageTable EmgCodeNTable{"Encryption code N", 32, 2,
                                          [](int32_t i) { return 0x024C1700u + 2u * static_cast<uint32_t>(i); }};
inline constexpr ImageTable EmgCodeTable{"Encryption code", 32, 40,
                                         [](int32_t i) { return 0x024C1800u + 40u * static_cast<uint32_t>(i); }};

using Arc4KeyBytes = std::array<uint8_t, 15>;
using AesKeyBytes = std::array<uint8_t, 32>;

// The high byte of the low 16 bits ((v div 256) and 0xFF); read back as the value's high byte.
struct HighByte {
    int64_t Store(int64_t value, int32_t) const { return (value / 256) & 0xFF; }
    int64_t Load(int64_t stored, int32_t) const { return stored; }
};
// The low byte (v mod 256, which fails for a negative value); read back below the high byte that the
// field already holds.
struct LowByteAfter {
    int64_t High;
    int64_t Store(int64_t value, int32_t) const { return value % 256; }
    int64_t Load(int64_t stored, int32_t) const { return High * 256 + stored; }
};

template <class Io>
void WalkArc4Key(Io& io, Arc4Key& k, Arc4KeyBytes& key) {
    io.B(k.key_id);
    for (uint8_t& b : key) io.B(b);
}

template <class Io>
void WalkAesKey(Io& io, AesKey& k, AesKeyBytes& key) {
    io.B(k.key_id);
    for (uint8_t& b : key) io.B(b);
    io.Zero(1);
    io.B(k.aes_key_num);
    io.Zero(29);
}

template <class Io>
void WalkEmgCodeN(Io& io, EMG_Code& c) {
    io.B(c.Code_N, HighByte{});
    io.B(c.Code_N, LowByteAfter{c.Code_N});
}

template <class Io>
void WalkEmgCode(Io& io, EMG_Code& c) {
    io.Zero(16);
    io.B(c.Code_E, HighByte{});
    io.B(c.Code_E, LowByteAfter{c.Code_E});
    io.Zero(22);
}

// Whether a key text (blanks around it trimmed) holds hexadecimal digits only.
bool IsHexKeyText(const QString& text);
// The key's digit pairs as bytes from the first, at most maxPairs of them; an odd last digit takes
// one more byte. A pair whose first character is no digit is 0, one whose second is not the value
// of its first.
template <size_t N>
std::array<uint8_t, N> KeyTextToBytes(const QString& text, int maxPairs);
// The first `digits` hexadecimal digits (upper case, two per byte) of the key bytes.
QString KeyBytesToText(const uint8_t* bytes, int digits);
