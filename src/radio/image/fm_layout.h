#pragma once
// FM broadcast channels: 100 entries of 4 bytes from 0x02480000 and the FM VFO at 0x02480200, each
//   bytes 0-2   RxFre, 6 decimal digits of 10 kHz (98.50 MHz is 00 98 50)
//   byte 3      0
// Presence and scan bits live in two bitmaps of 16 bytes at 0x02480210 and 0x02480220.
#include "model/channel_records.h"
#include "radio/image/bitmap_layout.h"
#include "radio/image/image_layout.h"

namespace fm_layout {
constexpr ImageBlock Presence{"FM bitmap", 0x02480210, 16};
constexpr ImageBlock Scan{"FM scan bitmap", 0x02480220, 16};
}   // namespace fm_layout

inline constexpr ImageTable FmPresenceTable = AreaTable<fm_layout::Presence>();
inline constexpr ImageTable FmScanTable = AreaTable<fm_layout::Scan>();
inline constexpr ImageTable FmChannelTable{"FM channel", 100, 4,
                                           [](int32_t i) { return 0x02480000u + 4u * static_cast<uint32_t>(i); }};
inline constexpr ImageTable FmVfoTable{"FM VFO", 1, 4, [](int32_t) { return 0x02480200u; }};

// False when the stored frequency is no digit text.
template <class Io>
bool WalkFmChannel(Io& io, Fmdata& f) {
    const bool digits = io.Fre6(f.RxFre);
    io.Zero(1);
    return digits;
}
