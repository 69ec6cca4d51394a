#pragma once
// Builds data-file container bytes by hand, so tests can damage any part of them.
#include <QByteArray>

#include <cstdint>

inline QByteArray Le32(int32_t n) {
    QByteArray b;
    for (int i = 0; i < 4; ++i) b.append(static_cast<char>((n >> (8 * i)) & 0xFF));
    return b;
}

// A trailer left null repeats the version text, as a sound file does.
inline QByteArray Container(const QByteArray& version, const QByteArray& payload, const QByteArray& trailer = {}) {
    return version + Le32(static_cast<int32_t>(payload.size())) + payload + (trailer.isNull() ? version : trailer);
}
