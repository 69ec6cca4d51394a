#include "tools/satellites/satellite_image.h"

#include "app/text_helpers.h"
#include "platform/byte_cursor.h"
#include "radio/link/protocol_frames.h"

#include <cmath>

namespace {

// Copies at most len characters, so the rest of the field stays zero; characters at or above 0x100
// become '?'.
void PutText(QByteArray& rec, int at, int len, const QString& text) {
    const QString t = RTrimAtNul(text).left(len);
    for (int k = 0; k < t.size(); ++k) {
        // The sources deliver plain ASCII; anything wider is no character the radio shows.
        const char16_t c = t[k].unicode();
        rec[at + k] = char(c < 0x100 ? c : '?');
    }
}

// A 16-bit value, little-endian.
void Put16(QByteArray& rec, int at, int value) { ByteWriter(rec, size_t(at)).U16Le(uint16_t(value)); }

}   // namespace

// Little-endian 32-bit value: "145800000" is 0x08B0BB40, giving the bytes 40 BB B0 08. Empty,
// unparsable or out-of-range text gives FF FF FF FF.
QByteArray SatelliteFreqBytes(const QString& text) {
    const QString t = RTrimAtNul(text);
    double v = 0;
    if (t.isEmpty() || !TryParseNumber(t, v)) return QByteArray(4, char(0xFF));
    v = RoundHalfEven(v);
    if (!(v >= 0 && v <= 4294967295.0)) return QByteArray(4, char(0xFF));
    const uint32_t n = uint32_t(v);
    QByteArray b(4, '\0');
    for (int i = 0; i < 4; ++i) b[i] = char((n >> (8 * i)) & 0xFF);
    return b;
}

// At most kSatelliteRecords records. Skipped rows leave no gap, so a record's position need not
// match its row; records after the last stay zero.
QByteArray PackSatelliteImage(const SatelliteTable& table) {
    QByteArray image(kSatelliteImageBytes, '\0');
    int count = 0;
    for (const SatelliteRecord& row : table) {
        if (count >= kSatelliteRecords) break;
        if (row.isOk != 1 || RTrimAtNul(row.TLE_Line1).isEmpty()) continue;
        QByteArray rec(kSatelliteRecordBytes, '\0');
        PutText(rec, 0, 8, row.TLE_Name);
        PutText(rec, 8, 25, row.TLE_Line1);
        PutText(rec, 33, 60, row.TLE_Line2);
        rec.replace(96, 4, SatelliteFreqBytes(row.rxFreq1));
        rec.replace(100, 4, SatelliteFreqBytes(row.txFreq1));
        // Kinds and CTCSS codes keep only their low byte.
        rec[104] = char(row.TxCdt);
        rec[105] = char(row.RxCdt);
        rec[106] = char(row.EnCtc);
        rec[107] = char(row.DeCtc);
        Put16(rec, 108, row.EnDcs);
        Put16(rec, 110, row.DeDcs);
        rec.replace(112, 4, SatelliteFreqBytes(row.AprsTxFreq));
        rec[116] = char(row.ArmTxCdt);
        rec[117] = char(row.ArmCtc);
        Put16(rec, 118, row.ArmDcs);
        image.replace(count * kSatelliteRecordBytes, kSatelliteRecordBytes, rec);
        ++count;
    }
    return image;
}

// addr_ advances before use, so the frame carries the new address. The frame is 'W', the address
// big-endian, 0x10, 16 image bytes, a checksum and 0x06, 24 bytes in all.
bool SatelliteWriter::NextFrame(QByteArray& frame) {
    addr_ += 16;
    inFlight_ = false;
    if (addr_ >= kSatelliteBase + kSatelliteImageBytes) {
        ShowProgress(100);
        return false;
    }
    inFlight_ = true;
    const int offset = int(addr_ - kSatelliteBase);
    ShowProgress(std::min(100, int(RoundHalfEven(offset * 100.0 / kSatelliteImageBytes))));
    frame = QByteArray(1, 'W');
    for (int s = 24; s >= 0; s -= 8) frame += char((addr_ >> s) & 0xFF);
    frame += char(0x10);
    frame += image_.mid(offset, 16);
    frame += char(GetCheckSum(frame, 1, 21));
    frame += char(0x06);
    return true;
}

// inFlight_ is cleared, so a second Retry without a new frame does not step back twice.
void SatelliteWriter::Retry() {
    // The frame in flight was not acknowledged: the next one asked for is that frame again.
    // A restart that fails before its first frame leaves nothing more to take back.
    if (!inFlight_) return;
    addr_ -= 16;
    inFlight_ = false;
}

// Repeated percentages are dropped; Progress is optional.
void SatelliteWriter::ShowProgress(int percent) {
    if (percent == shown_) return;
    shown_ = percent;
    if (Progress) Progress(percent);
}
