#pragma once
// The radio's own IDs: 250 records of 32 bytes from 0x02580000, in use by the radio-ID bitmap.
//   bytes 0-3   Code, 8 decimal digits (1234567 is 01 23 45 67)
//   byte 4      CC
//   bytes 5-30  Name, a 26-byte text field
//   byte 31     0
#include "model/contact_records.h"
#include "radio/image/bitmap_layout.h"
#include "radio/image/image_layout.h"

namespace radio_id_layout {
constexpr ImageBlock Bitmap{"Radio ID bitmap", 0x024C1320, 32};
}

inline constexpr ImageTable RadioIdBitmapTable = AreaTable<radio_id_layout::Bitmap>();
inline constexpr ImageTable RadioIdTable{"Radio ID", 250, 32,
                                         [](int32_t i) { return 0x02580000u + 32u * static_cast<uint32_t>(i); }};

// False when the stored code is no digit text.
template <class Io>
bool WalkRadioId(Io& io, Person& p) {
    const bool digits = io.Bcd(p.Code, 8);
    io.B(p.CC);
    io.T(p.Name, 26);
    io.Zero(1);
    return digits;
}
