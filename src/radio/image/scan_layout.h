#pragma once
// Scan lists and RX group lists in the radio image.
//
// Scan list s (0..249), 132 bytes at 0x01080000 + (s div 16) x 0x40000 + (s mod 16) x 0x200, in use
// by bit s of the bitmap at 0x024C1340:
//   0 Scn_Mode, 1 Scn_PriorityCh, 2-3 Scn_PriorityCH1 and 4-5 Scn_PriorityCH2 (channel number - 1,
//   FF FF none), 6 Scn_LookBackTimeA, 8 Scn_LookBackTimeB, 10 Scn_DropoutDelay, 12 Scn_DwellTime,
//   14 Scn_RevertCh (7, 9, 11, 13 are 0), 15-30 Name (16-byte text field), 31 0,
//   32-131 50 member entries of 16 bits, channel indexes, FF FF past the last; a reader stops at
//   the first entry of 4000 or more
// RX group list g (0..249), 273 bytes at 0x02980000 + 512 g, in use by bit g of 0x025C0B10:
//   0-255 64 member entries of 32 bits, contact indexes, FF FF FF FF past the last; a reader stops
//   at the first entry of 10000 or more; 256-271 G_Name (16-byte text field), 272 0
#include "model/channel_records.h"
#include "radio/image/bitmap_layout.h"
#include "radio/image/image_layout.h"

namespace scan_layout {

constexpr int32_t ChannelLimit = 4000;
constexpr int64_t ContactLimit = 10000;
constexpr ImageBlock ScanBitmap{"Scan-list bitmap", 0x024C1340, 32};
constexpr ImageBlock GroupBitmap{"RX group list bitmap", 0x025C0B10, 32};

}   // namespace scan_layout

inline constexpr ImageTable ScanBitmapTable = AreaTable<scan_layout::ScanBitmap>();
inline constexpr ImageTable GroupBitmapTable = AreaTable<scan_layout::GroupBitmap>();
inline constexpr ImageTable ScanListTable{"Scan list", 250, 132, [](int32_t s) {
                                              const uint32_t u = static_cast<uint32_t>(s);
                                              return 0x01080000u + (u / 16u) * 0x40000u + (u % 16u) * 0x200u;
                                          }};
inline constexpr ImageTable GroupListTable{"RX group list", 250, 273,
                                           [](int32_t g) { return 0x02980000u + 512u * static_cast<uint32_t>(g); }};

template <class Io>
bool WalkScanList(Io& io, ScanList& s) {
    ScanSetting& set = s.ScanSetting;
    ChannelList2& list = s.ChannelList2;
    io.B(set.Scn_Mode);
    io.B(set.Scn_PriorityCh);
    io.W(set.Scn_PriorityCH1, RecordNumber{scan_layout::ChannelLimit});
    io.W(set.Scn_PriorityCH2, RecordNumber{scan_layout::ChannelLimit});
    io.B(set.Scn_LookBackTimeA);
    io.Zero(1);
    io.B(set.Scn_LookBackTimeB);
    io.Zero(1);
    io.B(set.Scn_DropoutDelay);
    io.Zero(1);
    io.B(set.Scn_DwellTime);
    io.Zero(1);
    io.B(set.Scn_RevertCh);
    io.T(s.Name, 16);
    io.Zero(1);
    if constexpr (Io::Reading) {
        list.CH_Count = 0;
        bool ended = false;
        for (size_t k = 0; k < list.CH_Index.size(); ++k) {
            int32_t v = 0;
            io.W(v);
            if (ended || v >= scan_layout::ChannelLimit) {
                ended = true;
                continue;
            }
            list.CH_Index[static_cast<size_t>(list.CH_Count++)] = static_cast<int16_t>(v);
        }
    } else {
        for (size_t k = 0; k < list.CH_Index.size(); ++k) {
            // As in the zones, a member is stored by its low 16 bits: an empty slot (-1) ends the list.
            int32_t v = static_cast<int32_t>(k) < list.CH_Count ? static_cast<uint16_t>(list.CH_Index[k]) : 0xFFFF;
            io.W(v);
        }
    }
    return true;
}

template <class Io>
bool WalkGroupList(Io& io, GCall& g) {
    if constexpr (Io::Reading) {
        g.G_Count = 0;
        bool ended = false;
        for (size_t k = 0; k < g.G_Call.size(); ++k) {
            int64_t v = 0;
            io.L(v, 4);
            // A top byte above 0x7F, or an index past the contact list, ends the list.
            if (ended || v >= scan_layout::ContactLimit) {
                ended = true;
                continue;
            }
            g.G_Call[static_cast<size_t>(g.G_Count++)] = static_cast<int32_t>(v);
        }
    } else {
        for (size_t k = 0; k < g.G_Call.size(); ++k) {
            int64_t v = static_cast<int32_t>(k) < g.G_Count ? int64_t{g.G_Call[k]} : int64_t{0xFFFFFFFF};
            io.L(v, 4);
        }
    }
    io.T(g.G_Name, 16);
    io.Zero(1);
    return true;
}
