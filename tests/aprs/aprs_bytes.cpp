/*
 * Builds the raw report bytes that the decode, file and read tests feed in. Each header is 32
 * bytes with every field at a fixed offset, multi-byte values little-endian and unset bytes zero.
 * Each content is 256 bytes with text pieces placed at chosen offsets.
 */
#include "aprs/aprs_bytes.h"

std::array<uint8_t, 32> AnalogHeaderBytes(const AnalogHeader& h) {
    std::array<uint8_t, 32> b{};
    b[0] = uint8_t(h.head);
    b[1] = uint8_t(h.head >> 8);
    // At most six call-sign bytes are copied, and a shorter sign is padded with 0x00. "AB1CD"
    // fills bytes 2 to 6 and leaves byte 7 zero; bytes 9 to 11 are never set.
    for (int i = 0; i < 6; ++i) b[size_t(2 + i)] = i < h.callSign.size() ? uint8_t(h.callSign[i]) : 0x00;
    b[8] = h.ssid;
    b[12] = uint8_t(h.year);
    b[13] = uint8_t(h.year >> 8);
    b[14] = uint8_t(h.month);
    b[15] = uint8_t(h.day);
    b[16] = uint8_t(h.hour);
    b[17] = uint8_t(h.minute);
    b[18] = uint8_t(h.second);
    b[19] = h.kind;
    return b;
}

std::array<uint8_t, 32> DigitalHeaderBytes(const DigitalHeader& h) {
    std::array<uint8_t, 32> b{};
    // The digital header always begins 01 02, since DigitalHeader has no head field.
    b[0] = 0x01;
    b[1] = 0x02;
    for (int i = 0; i < 4; ++i) b[size_t(2 + i)] = h.id[size_t(i)];
    b[6] = uint8_t(h.year);
    b[7] = uint8_t(h.year >> 8);
    b[8] = uint8_t(h.month);
    b[9] = uint8_t(h.day);
    b[10] = uint8_t(h.hour);
    b[11] = uint8_t(h.minute);
    b[12] = uint8_t(h.second);
    for (int i = 0; i < 4; ++i) b[size_t(16 + i)] = h.distance[size_t(i)];
    b[20] = uint8_t(h.direction);
    b[21] = uint8_t(h.direction >> 8);
    return b;
}

QByteArray Content(std::initializer_list<std::pair<int, QByteArray>> pieces) {
    QByteArray c(256, '\0');
    // Each piece replaces exactly its own length, so the content stays 256 bytes while every piece
    // ends by byte 256. A later piece overwrites an earlier one where they overlap.
    for (const auto& [at, text] : pieces) c.replace(at, text.size(), text);
    return c;
}

QByteArray PositionContent() {
    return Content({{0, "\x21"},
                    {1, "!"},
                    {2, QByteArray::fromHex("2D00")},       // 45 degrees
                    {4, QByteArray::fromHex("10270000")},   // 10000 m
                    {8, "85"},
                    {10, "/"},
                    {11, "021"},
                    {14, "WIDE1-1"},
                    {23, "WIDE2-2"},
                    {50, "045"},
                    {55, "010"},
                    {60, "000100"},
                    {66, "3150.12N"},
                    {74, "11720.34E"},
                    {83, "on the road"}});
}
