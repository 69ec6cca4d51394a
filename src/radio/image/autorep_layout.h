#pragma once
// Auto-repeater offsets in the radio image: 250 entries of 4 bytes from 0x024C2000, each the offset
// in 10 Hz units, 32 bits little-endian (0.6 MHz is 60 EA 00 00; 0 = no offset). The reader ignores
// the top bit and takes a value outside 0.001 .. 260 MHz as no offset.
#include "model/channel_records.h"
#include "radio/image/image_layout.h"

inline constexpr ImageTable AutoRepFreqTable{"Auto-repeater offset", 250, 4,
                                             [](int32_t i) { return 0x024C2000u + 4u * static_cast<uint32_t>(i); }};

template <class Io>
void WalkAutoRepFreq(Io& io, AutoRepFreq& mhz) {
    io.F(mhz, 5, 4);
}
