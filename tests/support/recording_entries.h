#pragma once
// Index entries as the radio sends them, for the recordings tests.
#include <QByteArray>

#include <cstdint>

struct EntryFields {
    uint32_t recId = 0;
    uint16_t duration = 0;
    uint16_t year = 2024;
    uint8_t month = 3, day = 25, hour = 10, minute = 20, second = 30;
    uint8_t kind = 0;
    uint8_t callType = 0;
    uint8_t callId[4] = {0, 0, 0, 0};
    char tx = 0, rx = 0;   // layout 1 folder characters
};

// The 32 bytes of the entry in layout 1 or 0.
QByteArray EntryBytes(const EntryFields& e, int layout);
