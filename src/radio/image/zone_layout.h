#pragma once
// Zones and GPS zone bars in the radio image (the radio IDs are in radio_id_layout.h).
//
// Zone z (0..249):
//   0x01000000 + 512 z   256 member entries of 16 bits, channel indexes in order, FF FF past the last;
//                        a reader stops at the first entry of 4000 or more (250 at most)
//   0x02540000 + 32 z    name: a 16-byte text field, then 0x00
//   0x02500100 + 2 z     channel A as a position in the member list, 16 bits
//   0x02500300 + 2 z     channel B, the same
//   0x024C1300           bitmap of the zones in use, 32 bytes; 0x024C1360 the hide bitmap
// Zone bar i (0..31), 32 bytes at 0x02504000 + 32 i, each field one byte unless told:
//   0 OnOff, 1 Zone, 2-5 LatiDegree LatiMinInt LatiMinMark LatiKind,
//   6-9 LongtiDegree LongtiMinInt LongtiMinMark LongtiKind, 10-11 0, 12-15 Radius (32 bits), 16-31 0
#include "model/channel_records.h"
#include "radio/image/bitmap_layout.h"
#include "radio/image/image_layout.h"

namespace zone_layout {

constexpr int32_t MemberSlots = 256;
constexpr int32_t ChannelLimit = 4000;   // a member entry at or above it ends the list
constexpr ImageBlock Bitmap{"Zone bitmap", 0x024C1300, 32};
constexpr ImageBlock HideBitmap{"Zone hide bitmap", 0x024C1360, 32};

// Four bytes read back as a signed 32-bit value, so that no stored radius overflows the field.
struct Signed32 {
    int64_t Store(int64_t v, int32_t) const { return v; }
    int64_t Load(int64_t stored, int32_t) const { return stored >= 0x80000000LL ? stored - 0x100000000LL : stored; }
};

}   // namespace zone_layout

inline constexpr ImageTable ZoneBitmapTable = AreaTable<zone_layout::Bitmap>();
inline constexpr ImageTable ZoneHideBitmapTable = AreaTable<zone_layout::HideBitmap>();
inline constexpr ImageTable ZoneMemberTable{"Zone members", 250, 512,
                                            [](int32_t z) { return 0x01000000u + 512u * static_cast<uint32_t>(z); }};
// A name is sent with its whole 32-byte slot.
inline constexpr ImageTable ZoneNameTable{"Zone name", 250, 17,
                                          [](int32_t z) { return 0x02540000u + 32u * static_cast<uint32_t>(z); }, 32};
inline constexpr ImageTable ZonePositionATable{"Zone channel A", 250, 2,
                                               [](int32_t z) { return 0x02500100u + 2u * static_cast<uint32_t>(z); }};
inline constexpr ImageTable ZonePositionBTable{"Zone channel B", 250, 2,
                                               [](int32_t z) { return 0x02500300u + 2u * static_cast<uint32_t>(z); }};
inline constexpr ImageTable ZoneBarTable{"Zone bar", 32, 32,
                                         [](int32_t i) { return 0x02504000u + 32u * static_cast<uint32_t>(i); }};

// The member list. A member outside 16 bits would not reach the radio as itself: the writer stores
// its low 16 bits (so an empty slot, -1, ends the list there).
template <class Io>
bool WalkZoneMembers(Io& io, Zone& z) {
    if constexpr (Io::Reading) {
        z.CH_Count = 0;
        bool ended = false;
        for (int32_t k = 0; k < zone_layout::MemberSlots; ++k) {
            int32_t v = 0;
            io.W(v);
            if (ended || k >= static_cast<int32_t>(z.CH_Index.size()) || v >= zone_layout::ChannelLimit) {
                ended = true;
                continue;
            }
            z.CH_Index[static_cast<size_t>(z.CH_Count++)] = static_cast<int16_t>(v);
        }
    } else {
        for (int32_t k = 0; k < zone_layout::MemberSlots; ++k) {
            int32_t v = k < z.CH_Count ? static_cast<uint16_t>(z.CH_Index.at(static_cast<size_t>(k))) : 0xFFFF;
            io.W(v);
        }
    }
    return true;
}

template <class Io>
bool WalkZoneName(Io& io, Zone& z) {
    io.T(z.ZoneName, 16);
    io.Zero(1);
    return true;
}

// One of the two positions; v is the position in the member list.
template <class Io>
bool WalkZonePosition(Io& io, int32_t& v) {
    io.W(v);
    return true;
}

template <class Io>
bool WalkZoneBar(Io& io, STR_ZONE_BARS& b) {
    io.B(b.OnOff);
    io.B(b.Zone);
    io.B(b.LatiDegree);
    io.B(b.LatiMinInt);
    io.B(b.LatiMinMark);
    io.B(b.LatiKind);
    io.B(b.LongtiDegree);
    io.B(b.LongtiMinInt);
    io.B(b.LongtiMinMark);
    io.B(b.LongtiKind);
    io.Zero(2);
    io.L(b.Radius, 4, zone_layout::Signed32{});
    io.Zero(16);
    return true;
}
