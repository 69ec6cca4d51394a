/*
 * Lays out the 32-byte index entry of a recording in one of two layouts. Both layouts start with a
 * 4-byte little-endian record ID. Layout 1 puts the duration and date at byte 4 and the folder
 * characters at bytes 28-29. The other layout puts them at byte 12. Bytes that are not written
 * stay 0.
 */
#include "support/recording_entries.h"

namespace {

void Le(QByteArray& b, int at, uint32_t v, int bytes) {
    // Writes the low `bytes` bytes of v, low byte first, starting at `at`.
    for (int i = 0; i < bytes; ++i) b[at + i] = char(uint8_t(v >> (8 * i)));
}

}   // namespace

QByteArray EntryBytes(const EntryFields& e, int layout) {
    QByteArray b(32, '\0');
    Le(b, 0, e.recId, 4);
    // Any layout other than 1 uses the offsets of layout 0.
    const int at = layout == 1 ? 4 : 12;   // duration, then the date
    Le(b, at, e.duration, 2);
    Le(b, at + 2, e.year, 2);
    b[at + 4] = char(e.month);
    b[at + 5] = char(e.day);
    b[at + 6] = char(e.hour);
    b[at + 7] = char(e.minute);
    if (layout == 1) {
        b[12] = char(e.second);
        b[13] = char(e.kind);
        b[14] = char(e.callType);
        for (int i = 0; i < 4; ++i) b[15 + i] = char(e.callId[i]);
        b[28] = e.tx;
        b[29] = e.rx;
    } else {
        b[20] = char(e.kind);
        b[21] = char(e.callType);
        for (int i = 0; i < 4; ++i) b[24 + i] = char(e.callId[i]);
    }
    return b;
}
