#pragma once
// The radio's satellite area and its write.
//
// The area is 6144 bytes at 0x02EC0000: 12 records of 512 bytes, record n at 0x02EC0000 + 512n.
// A record (little-endian numbers):
//   0   8  name, the first 8 characters of the trimmed name, one byte each, 00 after the end
//   8  25  line-1 part, as the name          33  60  line-2 part, as the name
//   96  4  receive frequency (10 Hz), FFFFFFFF when blank      100  4  transmit frequency
//   104 TxCdt  105 RxCdt  106 EnCtc  107 DeCtc  108 EnDcs(2)  110 DeDcs(2)
//   112 4  APRS transmit frequency   116 ArmTxCdt  117 ArmCtc  118 ArmDcs(2)
// everything else 00. An unused record is all 00. The first 12 marked rows with a line-1 part are
// packed in row order.
//
// The write sends the whole area, 384 acknowledged 'W' frames of 16 bytes in address order, after
// the link and identity steps of the programming protocol (satellite_write.h).
#include "tools/satellites/satellite_table.h"

#include <QByteArray>

#include <cstdint>
#include <functional>

constexpr uint32_t kSatelliteBase = 0x02EC0000;
constexpr int kSatelliteRecordBytes = 512;
constexpr int kSatelliteRecords = 12;
constexpr int kSatelliteImageBytes = kSatelliteRecordBytes * kSatelliteRecords;

// The four bytes of a frequency text: FF FF FF FF when blank or not a number (a pasted word must
// not become a frequency), otherwise the value rounded half to even, little-endian.
QByteArray SatelliteFreqBytes(const QString& text);
QByteArray PackSatelliteImage(const SatelliteTable& table);

// Hands the write one frame after another. A frame is acknowledged when the write asks for the
// next; after a Retry the unacknowledged frame goes again.
class SatelliteWriter {
public:
    explicit SatelliteWriter(QByteArray image) : image_(std::move(image)) { image_.resize(kSatelliteImageBytes, '\0'); }
    // The progress in percent, each new value once; 100 at the end.
    std::function<void(int percent)> Progress;

    bool NextFrame(QByteArray& frame);
    void Retry();
    uint32_t Address() const { return addr_; }

private:
    void ShowProgress(int percent);

    QByteArray image_;
    uint32_t addr_ = kSatelliteBase - 16;
    bool inFlight_ = false;   // the frame at addr_ was sent and not yet acknowledged
    int shown_ = -1;
};
