#pragma once
// Report headers and contents built byte by byte from the layouts the radio uses, for the tests
// of the decoders, the files and the read.
#include "aprs/aprs_decode.h"

#include <QByteArray>

#include <array>
#include <cstdint>

struct AnalogHeader {
    QByteArray callSign = "AB1CD";
    uint8_t ssid = 9;
    int year = 2023, month = 5, day = 7, hour = 9, minute = 3, second = 0;
    uint8_t kind = 0;
    uint16_t head = 0x1234;
};
std::array<uint8_t, 32> AnalogHeaderBytes(const AnalogHeader& h);

struct DigitalHeader {
    std::array<uint8_t, 4> id = {0x12, 0x34, 0x56, 0x78};
    int year = 2024, month = 12, day = 31, hour = 23, minute = 59, second = 58;
    std::array<uint8_t, 4> distance = {0xFF, 0xFF, 0xFF, 0xFF};
    uint16_t direction = 270;
};
std::array<uint8_t, 32> DigitalHeaderBytes(const DigitalHeader& h);

// 256 content bytes: text placed at offsets, 0x00 elsewhere.
QByteArray Content(std::initializer_list<std::pair<int, QByteArray>> pieces);
// A position report: symbol, direction, distance, path, course, speed, altitude, position, comment.
QByteArray PositionContent();
