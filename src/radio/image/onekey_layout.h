#pragma once
// One-key calls and the alarm settings in the radio image.
//   0x025C0000 + 2 i    quick call i (4): Kind, Call_ID - 1 (0xFF = none)
//   0x025C0100 + 32 i   state text i (32): 31 bytes of text, then 0
//   0x025C0500 + 48 k   one-touch key k (18): Kind, MenuType, CallAttr - 1, CallKind - 1,
//                       CallList - 1 (32 bits, FF FF FF FF = none), Content_ID - 1, 39 bytes 0
//   0x025C0B00          state-text bitmap, bit i when text i is in use
//   0x024C1400          alarm settings, 22 bytes: six bytes, AnaChan (16 bits), six bytes,
//                       DigiChan (16 bits), six bytes
//   0x024C1440          alarm contact, 40 bytes: Call_Type, Name (18), City (16), Code (8 digits),
//                       Ring (low nibble)
// "- 1" fields keep the image's record-number rule: a number outside the field's range is stored as
// all ones; on reading, a value beyond the list it names gives 0 (none).
#include "model/settings_records.h"
#include "radio/image/contact_layout.h"
#include "radio/image/image_fields.h"
#include "radio/image/image_layout.h"

#include <algorithm>

// The quick calls are sent with the stretch up to the state texts.
inline constexpr ImageTable QuickCallTable{
    "Quick call", 4, 2, [](int32_t i) { return 0x025C0000u + 2u * static_cast<uint32_t>(i); }, 0x100};
inline constexpr ImageTable StateTextTable{"State text", 32, 32,
                                           [](int32_t i) { return 0x025C0100u + 32u * static_cast<uint32_t>(i); }};
inline constexpr ImageTable OneTouchTable{"One-touch key", 18, 48,
                                          [](int32_t k) { return 0x025C0500u + 48u * static_cast<uint32_t>(k); }};
inline constexpr ImageTable StateTextBitmapTable{"State text bitmap", 1, 4, [](int32_t) { return 0x025C0B00u; }};
inline constexpr ImageTable AlarmTable{"Alarm settings", 1, 22, [](int32_t) { return 0x024C1400u; }};
inline constexpr ImageTable AlarmContactTable{"Alarm contact", 1, 40, [](int32_t) { return 0x024C1440u; }};

// A 1-based number stored as number - 1 in a byte, 0xFF for none; read back when the stored value is
// at most Max, else none.
struct ByteNumber {
    int16_t Max;
    int64_t Store(int64_t number, int32_t) const {
        return GetIndexOr255(static_cast<int16_t>(std::clamp<int64_t>(number, -1, 256)), 255);
    }
    int64_t Load(int64_t stored, int32_t) const { return ByteToNumber(static_cast<uint8_t>(stored), Max); }
};

// A quick call's list entry: the DTMF (Kind 1), 2-Tone (2) or 5-Tone (3) ID list of 16, 24 or 100.
struct QuickCallNumber {
    int64_t Kind;
    int64_t Store(int64_t number, int32_t n) const { return ByteNumber{255}.Store(number, n); }
    int64_t Load(int64_t stored, int32_t n) const {
        const int16_t max = Kind == 1 ? 15 : Kind == 2 ? 23 : Kind == 3 ? 99 : -1;
        return max < 0 ? 0 : ByteNumber{max}.Load(stored, n);
    }
};

// A one-touch key's contact: number 1..10000, FF FF FF FF for none; a top byte above 0x7F reads as none.
struct CallListNumber {
    int64_t Store(int64_t number, int32_t) const {
        return number >= 1 && number <= 10000 ? (number - 1) & 0x7FFFFFFF : 0xFFFFFFFF;
    }
    int64_t Load(int64_t stored, int32_t) const {
        return LongToNumber(stored > 0x7FFFFFFF ? -1 : static_cast<int32_t>(stored), 9999);
    }
};

// A one-touch key's content: a prefab message (CallKind 4) or a state text (6); other kinds keep the
// number they have.
struct ContentNumber {
    int64_t CallKind;
    int64_t Current;
    int64_t Store(int64_t number, int32_t n) const { return ByteNumber{255}.Store(number, n); }
    int64_t Load(int64_t stored, int32_t n) const {
        if (CallKind == 4) return ByteNumber{99}.Load(stored, n);
        if (CallKind == 6) return ByteNumber{31}.Load(stored, n);
        return Current;
    }
};

template <class Io>
void WalkQuickCall(Io& io, QiuckCall& q) {
    io.B(q.Kind);
    io.B(q.Call_ID, QuickCallNumber{q.Kind});
}

// The writer stores 31 bytes and a 0; the reader takes all 32.
template <class Io>
void WalkStateText(Io& io, FixedText<32>& text) {
    if constexpr (Io::Reading) {
        io.T(text, 32);
    } else {
        io.T(text, 31);
        io.Zero(1);
    }
}

template <class Io>
void WalkOneTouch(Io& io, OneKeys& k) {
    io.B(k.Kind);
    io.B(k.MenuType);
    io.B(k.CallAttr, ByteNumber{1});
    io.B(k.CallKind, ByteNumber{5});
    io.L(k.CallList, 4, CallListNumber{});
    io.B(k.Content_ID, ContentNumber{k.CallKind, k.Content_ID});
    io.Zero(39);
}

template <class Io>
void WalkAlarm(Io& io, Alert& a) {
    io.B(a.AnaKind);
    io.B(a.ToneType);
    io.B(a.Tone_ID);
    io.B(a.Time);
    io.B(a.Tx_Time);
    io.B(a.Rx_Time);
    io.W(a.AnaChan);
    io.B(a.Set1);
    io.B(a.Cycle);
    io.B(a.DigiKind);
    io.B(a.Digi_Time);
    io.B(a.Digi_Tx_Time);
    io.B(a.Digi_Rx_Time);
    io.W(a.DigiChan);
    io.B(a.Digi_Set);
    io.B(a.Digi_Cycle);
    io.B(a.AloneTime);
    io.B(a.AloneProTime);
    io.B(a.AloneAck);
    io.B(a.DigiAlarmRevEn);
}

// False when the stored code is no digit text.
template <class Io>
bool WalkAlarmContact(Io& io, ContactRecord& c) {
    io.B(c.Call_Type);
    io.T(c.Name, 18);
    io.T(c.City, 16);
    const bool digits = io.Bcd(c.Code, 8);
    io.B(c.Ring, LowNibble{});
    return digits;
}
