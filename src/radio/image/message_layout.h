#pragma once
// The call book and the prefab messages in the radio image. Neither has a presence bitmap: each entry
// has a flag byte (0x00 in use, 0xFF free) and names the slot that holds its record.
//
// Call book, entry i (0..127):
//   0x02900000 + i     slot of its record (FF when free)
//   0x02900100 + i     flag byte
//   0x02940000 + 24 s  record: 0-6 CallID as decimal digits, two per byte, first digit in the high
//                      nibble, a 0 digit after an odd count, only (Num + 1) div 2 bytes written;
//                      7 Num; 8-23 CBName, a 16-byte text field
// Prefab messages, message i (0..99):
//   0x01640000 + 16 i  index entry: 0-1 0, 2 the next message in use (FF none), 3 its text slot s,
//                      4-6 0, 7 Attr, 8-11 0, 12-15 Code as 8 decimal digits
//   0x01640800 + i     flag byte; 0x01640880 the first message in use (FF none)
//   0x02140000 + (s div 8) x 0x40000 + (s mod 8) x 0x100   text: a 200-byte text field, then 0x00
#include "model/contact_records.h"
#include "radio/image/bitmap_layout.h"
#include "radio/image/image_layout.h"

#include <array>

namespace message_layout {

constexpr uint8_t InUse = 0x00;
constexpr uint8_t Free = 0xFF;
constexpr ImageBlock CallBookSlots{"Call-book slots", 0x02900000, 128};
constexpr ImageBlock CallBookFlags{"Call-book flags", 0x02900100, 128};
constexpr ImageBlock MessageFlags{"Prefab-message flags", 0x01640800, 128, 128};   // sent whole
constexpr ImageBlock FirstMessage{"First prefab message", 0x01640880, 1};

// The digit bytes of a call-book number as they travel.
struct CallDigits {
    std::array<uint8_t, 7> Bytes{};
};

}   // namespace message_layout

inline constexpr ImageTable CallBookSlotTable = AreaTable<message_layout::CallBookSlots>();
inline constexpr ImageTable CallBookFlagTable = AreaTable<message_layout::CallBookFlags>();
inline constexpr ImageTable MessageFlagTable = AreaTable<message_layout::MessageFlags>();
inline constexpr ImageTable FirstMessageTable = AreaTable<message_layout::FirstMessage>();
inline constexpr ImageTable CallBookTable{"Call-book record", 128, 24,
                                          [](int32_t s) { return 0x02940000u + 24u * static_cast<uint32_t>(s); }};
inline constexpr ImageTable MessageIndexTable{"Prefab-message index", 100, 16,
                                              [](int32_t i) { return 0x01640000u + 16u * static_cast<uint32_t>(i); }};
inline constexpr ImageTable MessageTextTable{"Prefab-message text", 100, 201, [](int32_t s) {
                                                 const uint32_t u = static_cast<uint32_t>(s);
                                                 return 0x02140000u + (u / 8u) * 0x40000u + (u % 8u) * 0x100u;
                                             }};

// The digits are prepared (and checked) by the codec; here they are bytes.
template <class Io>
bool WalkCallBook(Io& io, CB& c, message_layout::CallDigits& digits) {
    for (uint8_t& b : digits.Bytes) io.B(b);
    io.B(c.Num);
    io.T(c.CBName, 16);
    return true;
}

// NextIndex and NoteAdd carry bytes 2 (the next message) and 3 (the text slot). False when the code
// is no digit text.
template <class Io>
bool WalkMessageIndex(Io& io, SMSData& m) {
    io.Zero(2);
    io.B(m.NextIndex);
    io.B(m.NoteAdd);
    io.Zero(3);
    io.B(m.Attr);
    io.Zero(4);
    return io.Bcd(m.Code, 8);
}

template <class Io>
bool WalkMessageText(Io& io, SMSData& m) {
    io.T(m.Context, 200);
    io.Zero(1);
    return true;
}
