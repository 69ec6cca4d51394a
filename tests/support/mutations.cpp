/*
 * Builds the damaged copies in a fixed order: truncations, then seeded byte changes, then
 * length-field variants, each labelled with what was done.
 */
#include "support/mutations.h"

#include <random>

std::vector<Mutant> Mutants(const QByteArray& sound, int lengthOffset, int flips, int truncations, uint32_t seed) {
    std::vector<Mutant> out;
    const int size = static_cast<int>(sound.size());
    // With 1000 bytes and 120 truncations the step is 8, giving cuts at 0, 8, ... 992; a file of
    // 120 bytes or fewer is cut at every length.
    const int step = size > truncations ? size / truncations : 1;
    for (int n = 0; n < size; n += step) out.push_back({QStringLiteral("cut to %1").arg(n), sound.left(n)});
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> at(0, size > 0 ? size - 1 : 0);
    for (int k = 0; k < flips && size > 0; ++k) {
        const int p = at(random);
        QByteArray b = sound;
        // k cycles the three changes: flip one random bit, zero the byte, set it to 0xFF.
        switch (k % 3) {
        case 0:
            b[p] = static_cast<char>(b[p] ^ (1 << (random() % 8)));
            break;
        case 1:
            b[p] = '\0';
            break;
        case 2:
            b[p] = static_cast<char>(0xFF);
            break;
        }
        // A change that leaves the byte as it was, such as zeroing a 0x00, is dropped, so fewer
        // than `flips` mutants may come out.
        if (b != sound) out.push_back({QStringLiteral("byte %1 changed (%2)").arg(p).arg(k % 3), b});
    }
    if (lengthOffset >= 0 && lengthOffset + 4 <= size) {
        // The length is read little-endian; bytes 10 00 00 00 give 16, so the values tried include
        // 15, 17 and 32.
        const int32_t len = static_cast<int32_t>(static_cast<uint8_t>(sound[lengthOffset])) |
                            static_cast<uint8_t>(sound[lengthOffset + 1]) << 8 |
                            static_cast<uint8_t>(sound[lengthOffset + 2]) << 16 |
                            static_cast<uint8_t>(sound[lengthOffset + 3]) << 24;
        for (int64_t v : {int64_t{0}, int64_t{-1}, int64_t{1}, int64_t{len} - 1, int64_t{len} + 1, int64_t{0x7FFFFFFF},
                          int64_t{len} * 2}) {
            QByteArray b = sound;
            // v = -1 writes FF FF FF FF and 0x7FFFFFFF writes FF FF FF 7F, least significant byte
            // first.
            for (int i = 0; i < 4; ++i) b[lengthOffset + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
            out.push_back({QStringLiteral("length %1").arg(v), b});
        }
    }
    return out;
}
