#pragma once
// Damaged copies of a sound file for the importers' robustness tests: every truncation (or, for
// a long file, evenly spread ones), single-bit flips and bytes set to 0x00 or 0xFF at positions
// drawn with a fixed seed, and the 32-bit length at `lengthOffset` changed. The same file always
// gives the same mutants.
#include <QByteArray>
#include <QString>

#include <cstdint>
#include <vector>

struct Mutant {
    QString what;
    QByteArray bytes;
};

std::vector<Mutant> Mutants(const QByteArray& sound, int lengthOffset = 5, int flips = 120, int truncations = 120,
                            uint32_t seed = 0x5130);
