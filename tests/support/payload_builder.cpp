/*
 * Builds test payloads byte by byte: PayloadBuilder appends fields to one growing buffer, and each
 * appender returns the builder so calls chain in file order. Every multi-byte integer is written
 * low byte first. PackedTexts writes texts as a stream of 7-bit codes, and CompressedContact puts
 * a 6-byte packed header in front of six such texts.
 */
#include "support/payload_builder.h"

#include <cmath>

PayloadBuilder& PayloadBuilder::B(int value) {
    // Only the low 8 bits are kept, so B(300) appends 0x2C and B(-1) appends 0xFF.
    bytes_.append(static_cast<char>(value & 0xFF));
    return *this;
}

PayloadBuilder& PayloadBuilder::Bs(std::initializer_list<int> values) {
    for (int v : values) B(v);
    return *this;
}

PayloadBuilder& PayloadBuilder::W(int value) { return H(2, value); }

PayloadBuilder& PayloadBuilder::H(int n, int64_t value) {
    // Little-endian, and cut to n bytes: H(3, 0x123456) appends 56 34 12, and any higher bytes of
    // the value are dropped.
    for (int i = 0; i < n; ++i) bytes_.append(static_cast<char>((value >> (8 * i)) & 0xFF));
    return *this;
}

PayloadBuilder& PayloadBuilder::F(int n, int scale, double value) {
    // F(4, 5, 430.0125) rounds 43001250.0 and writes it as H(4, 43001250).
    return H(n, std::llround(value * std::pow(10.0, scale)));
}

PayloadBuilder& PayloadBuilder::T(int n, const QByteArray& text) {
    QByteArray field = text.left(n);
    // A longer text is cut to n bytes and a shorter one is padded with 0 bytes: T(4, "AB") gives
    // 41 42 00 00.
    field.append(QByteArray(n - field.size(), '\0'));
    bytes_.append(field);
    return *this;
}

PayloadBuilder& PayloadBuilder::Z(int n, const QByteArray& text) {
    bytes_.append(text.left(n));
    // Z(16, "CH") appends 3 bytes, not 16; only a text shorter than n gets the ending 0.
    if (text.size() < n) bytes_.append('\0');
    return *this;
}

PayloadBuilder& PayloadBuilder::Raw(const QByteArray& bytes) {
    bytes_.append(bytes);
    return *this;
}

PayloadBuilder& PayloadBuilder::Block(const QByteArray& records, int endBytes) {
    // With the default endBytes of 1, an empty record list gives 01 00 00 00.
    H(3, records.size() + endBytes);
    bytes_.append(records);
    bytes_.append(QByteArray(endBytes, '\0'));
    return *this;
}

QByteArray PackedTexts(const QStringList& texts, int startBit) {
    QByteArray out;
    int64_t bit = startBit;
    const auto put = [&](int code) {
        for (int k = 0; k < 7; ++k, ++bit) {
            const qsizetype byte = static_cast<qsizetype>(bit / 8);
            while (out.size() <= byte) out.append('\0');
            // Bits fill each byte from the low bit up. With startBit 3, the first code takes bits
            // 3-7 of byte 0 and bits 0-1 of byte 1.
            if ((code >> k) & 1) out[byte] = static_cast<char>(out[byte] | (1 << (bit % 8)));
        }
    };
    for (const QString& t : texts) {
        for (QChar c : t) put(c.unicode() & 0x7F);
        put(0);
    }
    return out;
}

QByteArray CompressedContact(int32_t code, int32_t id, int callType, int ring, const QStringList& texts) {
    PayloadBuilder b;
    // The ID's low 16 bits go in the word, and its bits 16-19 go in the low nibble of the next
    // byte. For example, id 0x12345, callType 2 and ring 1 give 45 23 61.
    b.H(3, code).H(2, id & 0xFFFF).B(((id >> 16) & 0x0F) | ((callType & 3) << 4) | ((ring & 3) << 6));
    QStringList six = texts;
    while (six.size() < 6) six.append(QString());
    return b.Bytes() + PackedTexts(six);
}
