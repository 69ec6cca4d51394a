#pragma once
// Channels in the radio image. Channel index n (0..3999, then VFO A 4000 and VFO B 4001) keeps two
// records of 64 bytes: the first at A(n) = 0x00800000 + (n mod 128) x 64 + (n div 128) x 0x40000, 128
// to a bank of 0x40000 bytes (so the VFOs land at 0x00FC0800 and 0x00FC0840), the second 0x2000
// above it. Whether channel n is in use is bit n of the 512-byte bitmap at 0x024C1500; the VFOs are
// always read.
//
// First record, little-endian; packed bytes list their fields from bit 0:
//   0-3   RX_Fre, 8 digits of 10 Hz        4-7   Offset_Fre, the same
//   8     Type:2 Power:2 WN:2 Dup:2        9     Dec_Type:2 Enc_Type:2 Invert OVIE OacsuSet TalkAround
//   10    Enc_CTCSS   11 Dec_CTCSS         12-17 Enc_DCS, Dec_DCS, Define_CTCSS (a high byte >= 0x80 reads 0)
//   18    R2ToneDecGroup - 1 (0..15)       19    0
//   20-23 Call_ID; a top byte >= 0x7F reads as no contact
//   24    Own_ID   25 Ptt_ID:4 SQLCON:4    26    RepLock:4 RPGA:4     27 ScanList
//   28    GroupID - 1, FF = none           29-32 RPGRCODE_2T, RPGRCODE_5T, DTMFCode, CC
//   33    Slot Response TDMA:2 TRUNK BS_Mode EMG_Kind Alone
//   34    EMG_Key  35-50 Name (16 bytes)   51    0
//   52    link_measure simplex roam_forbid rec_only auto_scan dif_slot
//   53    AprsUpKind  54 AprsUpDate (2 bits each when read)
//   55    DigiAprsUpDate, 0 or 1           56    DigiAprsUpNum:3
//   57    Offset_Fre_Ex, a signed byte     58    NormalEmgCode
//   59    mul_emg random_emg sms_rec ana_aprs_mute SctTxTalkAliasEn ex_emg_kind
//   60    AnaAprsTxPath  61 Arc4EmgCode    62-63 0
// Second record: 0 R5toneBot, 1 R5ToneEot, 3 TXCC, all else 0.
#include "model/channel_records.h"
#include "radio/image/bitmap_layout.h"
#include "radio/image/image_fields.h"
#include "radio/image/image_layout.h"

#include <algorithm>

namespace channel_layout {

constexpr uint32_t SecondHalf = 0x2000;
constexpr ImageBlock Bitmap{"Channel bitmap", 0x024C1500, 512};

constexpr uint32_t Address(int32_t n) {
    const uint32_t u = static_cast<uint32_t>(n);
    return 0x00800000u + (u % 128u) * 64u + (u / 128u) * 0x40000u;
}

// Decode group n (1..16) is stored as n - 1; 0 (none) as 0.
struct DecodeGroup {
    int64_t Store(int64_t v, int32_t) const { return v > 0 ? v - 1 : 0; }
    int64_t Load(int64_t stored, int32_t) const { return stored <= 15 ? stored + 1 : 0; }
};
// RX group list number 1..255 as number - 1, none as FF; a stored byte above 249 reads as none.
struct GroupNumber {
    int64_t Store(int64_t v, int32_t) const {
        return GetIndexOr255(static_cast<int16_t>(std::clamp<int64_t>(v, -1, 256)), 255);
    }
    int64_t Load(int64_t stored, int32_t) const { return ByteToNumber(static_cast<uint8_t>(stored), 249); }
};
// Written as it is, read back from its low `bits` bits.
template <int Bits>
struct LowBits {
    int64_t Store(int64_t v, int32_t) const { return v; }
    int64_t Load(int64_t stored, int32_t) const { return stored & ((1 << Bits) - 1); }
};
// 0 or 1 both ways: anything above 1 counts as 1.
struct OneBitFlag {
    int64_t Store(int64_t v, int32_t) const { return v > 1 ? 1 : v; }
    int64_t Load(int64_t stored, int32_t) const { return (stored & 3) > 1 ? 1 : stored & 3; }
};
struct ThreeBits {
    int64_t Store(int64_t v, int32_t) const { return v & 7; }
    int64_t Load(int64_t stored, int32_t) const { return stored & 7; }
};
// The offset number travels as the low byte of its value and comes back signed.
struct SignedByte {
    int64_t Store(int64_t v, int32_t) const { return GetLowByte(static_cast<int16_t>(v)); }
    int64_t Load(int64_t stored, int32_t) const { return SignedByteToInt(static_cast<uint8_t>(stored)); }
};

}   // namespace channel_layout

inline constexpr ImageTable ChannelBitmapTable = AreaTable<channel_layout::Bitmap>();
inline constexpr ImageTable ChannelTable{"Channel", 4002, 64, [](int32_t n) { return channel_layout::Address(n); }};
inline constexpr ImageTable ChannelSecondTable{
    "Channel second half", 4002, 64, [](int32_t n) { return channel_layout::Address(n) + channel_layout::SecondHalf; }};

// The first record. False when a frequency is no digit text (the reader then leaves the record
// half-read: the caller drops it).
template <class Io>
bool WalkChannel(Io& io, ChannelData& c) {
    using namespace channel_layout;
    if (!io.Fre8(c.RX_Fre)) return false;
    if (!io.Fre8(c.Offset_Fre)) return false;
    io.Packed(1, [&](auto& p) {
        p.Bits(c.Type, 0, 2);
        p.Bits(c.Power, 2, 2);
        p.Bits(c.WN, 4, 2);
        p.Bits(c.Dup, 6, 2);
    });
    io.Packed(1, [&](auto& p) {
        p.Bits(c.Dec_Type, 0, 2);
        p.Bits(c.Enc_Type, 2, 2);
        p.Bits(c.Invert, 4, 1);
        p.Bits(c.OVIE, 5, 1);
        p.Bits(c.OacsuSet, 6, 1);
        p.Bits(c.TalkAround, 7, 1);
    });
    io.B(c.Enc_CTCSS);
    io.B(c.Dec_CTCSS);
    io.W(c.Enc_DCS, PositiveWord{});
    io.W(c.Dec_DCS, PositiveWord{});
    io.W(c.Define_CTCSS, PositiveWord{});
    io.B(c.R2ToneDecGroup, DecodeGroup{});
    io.Zero(1);
    if constexpr (Io::Reading) {
        uint32_t contact = 0;
        io.L(contact, 4);
        // A top byte of 0x7F or more is the radio's "no contact".
        c.Call_ID = contact >= 0x7F000000u ? 0 : static_cast<int32_t>(contact);
        c.Call_ID_Index = contact >= 0x7F000000u ? -1 : static_cast<int32_t>(contact);
    } else {
        io.L(c.Call_ID, 4);
    }
    io.B(c.Own_ID);
    io.Packed(1, [&](auto& p) {
        p.Bits(c.Ptt_ID, 0, 4);
        p.Bits(c.SQLCON, 4, 4);
    });
    io.Packed(1, [&](auto& p) {
        p.Bits(c.RepLock, 0, 4);
        p.Bits(c.RPGA, 4, 4);
    });
    io.B(c.ScanList);
    io.B(c.GroupID, GroupNumber{});
    io.B(c.RPGRCODE_2T);
    io.B(c.RPGRCODE_5T);
    io.B(c.DTMFCode);
    io.B(c.CC);
    io.Packed(1, [&](auto& p) {
        p.Bits(c.Slot, 0, 1);
        p.Bits(c.Response, 1, 1);
        p.Bits(c.TDMA, 2, 2);
        p.Bits(c.TRUNK, 4, 1);
        p.Bits(c.BS_Mode, 5, 1);
        p.Bits(c.EMG_Kind, 6, 1);
        p.Bits(c.Alone, 7, 1);
    });
    io.B(c.EMG_Key);
    io.T(c.Name, 16);
    io.Zero(1);
    uint8_t spare = 0;   // the top bits of bytes 52 and 59 are 0
    io.Packed(1, [&](auto& p) {
        p.Bits(c.link_measure, 0, 1);
        p.Bits(c.simplex, 1, 1);
        p.Bits(c.roam_forbid, 2, 1);
        p.Bits(c.rec_only, 3, 1);
        p.Bits(c.auto_scan, 4, 1);
        p.Bits(c.dif_slot, 5, 1);
        p.Bits(spare, 6, 2);
    });
    io.B(c.AprsUpKind, LowBits<2>{});
    io.B(c.AprsUpDate, LowBits<2>{});
    io.B(c.DigiAprsUpDate, OneBitFlag{});
    io.B(c.DigiAprsUpNum, ThreeBits{});
    io.B(c.Offset_Fre_Ex, SignedByte{});
    io.B(c.NormalEmgCode);
    io.Packed(1, [&](auto& p) {
        p.Bits(c.mul_emg, 0, 1);
        p.Bits(c.random_emg, 1, 1);
        p.Bits(c.sms_rec, 2, 1);
        p.Bits(c.ana_aprs_mute, 3, 1);
        p.Bits(c.SctTxTalkAliasEn, 4, 1);
        p.Bits(c.ex_emg_kind, 5, 1);
        p.Bits(spare, 6, 2);
    });
    io.B(c.AnaAprsTxPath);
    io.B(c.Arc4EmgCode);
    io.Zero(2);
    return true;
}

// The second record.
template <class Io>
bool WalkChannelSecond(Io& io, ChannelData& c) {
    io.B(c.R5toneBot);
    io.B(c.R5ToneEot);
    io.Zero(1);
    io.B(c.TXCC);
    io.Zero(60);
    return true;
}
