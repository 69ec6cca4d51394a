#pragma once
// The analog signalling records in the radio image: 5-Tone, 2-Tone and DTMF. Tone digits are
// hexadecimal digits; names here are one byte per character in the system code page (not the
// radio's text code page), read up to the first 0x00 or 0xFF byte.
//
// 5-Tone:
//   0x024C0000 + 32 i   encode ID Info(i + 1), i = 0..99, a tone entry with name; bitmap 0x024C0C80
//   0x024C0D00 + 32 n   decode code InfoCode(n + 1), n = 0..15
//   0x024C1000          CurTone5DefineTS, 16 words (a high byte >= 0x80 reads 0)
//   0x024C1020          settings: 0 Ptt_ID, 1 UncodeAck, 2 UncodeToneSet, 3 UncodeToneCount,
//                       4 UncodeToneLong, 5-11 the decode digits of UncodeTones2 (one decimal digit a
//                       byte, UncodeToneCount of them), 12 EndTM, 13 LockOutTM, 14 UncodeResetTime,
//                       15 FirstDelay, 16 Beep, 17 ANI_InterChar, 18 StopTimeCode, 19 StopTime,
//                       20 DecodeTime, 21 FirstDelayAfterStop, 22 EncodeDelay, 23 R5toneDecUnits,
//                       24 R5toneDecAnyId, 25-31 0
//   0x024C1040, 0x024C1060   InfoStart, InfoEnd: tone entries without name
//   Tone entry: 0 0, 1 ToneSet, 2 ToneCount, 3 ToneLong (30..100, else 70), 4-23 Tones, two digits a
//   byte, "E" past the count and after an odd count; 24-30 ToneShow (with name only), 31 0.
//   Decode code: 0 CodeType, 1 UncodeAck, 2 ToneCount (FF reads 0 for all three), 3-15 Tones, one
//   digit a byte, "E" past the count; 16-22 ToneShow, blanks past it (seven 0x00 when empty), 23-31 0.
// 2-Tone:
//   0x024C1100 + 16 k   encode ID Inf(k + 1), k = 0..23: 0-1 FirstTone, 2-3 SecondTone (0.1 Hz),
//                       4-7 0, 8-15 ToneShow; bitmap 0x024C1280
//   0x024C1290          settings: 0-8 0, 9 Tone1, 10 Tone2, 11 LongTone, 12 Interval, 13 ResetTime,
//                       14 Beep, 15 DecodeType
//   0x024C2400 + 32 k   decode entry k = 0..15: 0-1, 2-3 the tones, 4 Decode_ACK, 5-21 ToneShow,
//                       22-31 0; bitmap 0x024C2600
// DTMF:
//   0x024C1080          settings: 0 InterCode (10..15, else 14), 1 GroupCode (10..15, else FF;
//                       reads 10), 2 UncodeAck (above 2: 0), 3 DTMF_TM, 4 EncodeDelay (above 250: 0),
//                       5 DTMF_DECTM, 6-8 DTMFID (decimal digits, 0 past the text), 9 DTMF_Beep,
//                       10 DTMF_ENDTM, 11 DTMF_LOCKOUTTM, 12 PTTID, 13 D_Code, 14-15 0
//   0x024C1090 + 16 c   the codes EncStart, EncEnd, Kill, Stun; 0x02500500 + 16 k EncInfo(k), k = 0..15
//   Code: one hexadecimal digit a byte for Length digits, then FF; a reader stops at a byte of 16 or more.
#include "model/settings_records.h"
#include "radio/image/bitmap_layout.h"
#include "radio/image/image_fields.h"
#include "radio/image/image_layout.h"

#include <QString>

#include <array>
#include <span>

namespace signalling {

constexpr ImageBlock Tone5Bitmap{"5-Tone ID bitmap", 0x024C0C80, 16};
constexpr ImageBlock Tone2Bitmap{"2-Tone ID bitmap", 0x024C1280, 16};
constexpr ImageBlock Tone2DecodeBitmap{"2-Tone decode bitmap", 0x024C2600, 16};

// A character's one byte in the system code page (NUL is 0); a character that needs two fails.
uint8_t SystemCharByte(QChar c, uint32_t address);
// The characters of the bytes up to the first 0x00 or 0xFF, a NUL after them when one stopped them.
QString SystemBytesText(std::span<const uint8_t> bytes);

// Tone digits of a tone entry, two to a byte, padded with "E"; a digit that is no hex digit fails.
std::array<uint8_t, 20> PackToneDigits(const QString& tones, int count, uint32_t address);
QString UnpackToneDigits(std::span<const uint8_t> bytes, int count);
// Tone digits of a decode code, one to a byte.
std::array<uint8_t, 13> PackCodeDigits(const QString& tones, int count, uint32_t address);
QString UnpackCodeDigits(std::span<const uint8_t> bytes, int count);
// Decimal digits, one to a byte: `count` of them from the text (one "0" added when it falls short).
std::array<uint8_t, 7> PackDecimalDigits(const QString& digits, int count, uint32_t address);
// The digits of a DTMF code: Length hex digits, then FF.
std::array<uint8_t, 16> PackDtmfCode(const DTMFEncInfo& code, uint32_t address);
void UnpackDtmfCode(std::span<const uint8_t> bytes, DTMFEncInfo& code);
std::array<uint8_t, 3> PackDtmfId(const QString& id, uint32_t address);
QString UnpackDtmfId(std::span<const uint8_t> bytes);

// ToneLong: 30 to 100 as it is, anything else as 70, both ways.
struct ToneLength {
    static int64_t Fix(int64_t v) { return v >= 30 && v <= 100 ? v : 70; }
    int64_t Store(int64_t v, int32_t) const { return Fix(v); }
    int64_t Load(int64_t stored, int32_t) const { return Fix(stored); }
};
// Erased memory (FF) reads as 0.
struct FfAsZero {
    int64_t Store(int64_t v, int32_t) const { return v; }
    int64_t Load(int64_t stored, int32_t) const { return stored == 0xFF ? 0 : stored; }
};
// A value inside [Low, High] as it is; anything else is written as Written and read as Read.
template <int Low, int High, int Written, int Read>
struct Ranged {
    int64_t Store(int64_t v, int32_t) const { return v >= Low && v <= High ? v : Written; }
    int64_t Load(int64_t stored, int32_t) const { return stored >= Low && stored <= High ? stored : Read; }
};

template <class Io, size_t N>
void RawBytes(Io& io, std::array<uint8_t, N>& bytes) {
    for (uint8_t& b : bytes) io.B(b);
}

// The name bytes of a text: one system code-page byte per character, 0 past the text.
template <size_t N>
std::array<uint8_t, N> NameBytes(const QString& text, uint32_t address, uint8_t pad = 0) {
    std::array<uint8_t, N> bytes;
    bytes.fill(pad);
    for (qsizetype k = 0; k < text.size() && k < static_cast<qsizetype>(N); ++k)
        bytes[static_cast<size_t>(k)] = SystemCharByte(text[k], address);
    return bytes;
}

}   // namespace signalling

inline constexpr ImageTable Tone5BitmapTable = AreaTable<signalling::Tone5Bitmap>();
inline constexpr ImageTable Tone2BitmapTable = AreaTable<signalling::Tone2Bitmap>();
inline constexpr ImageTable Tone2DecodeBitmapTable = AreaTable<signalling::Tone2DecodeBitmap>();
inline constexpr ImageTable Tone5IdTable{"5-Tone ID", 100, 32,
                                         [](int32_t i) { return 0x024C0000u + 32u * static_cast<uint32_t>(i); }};
inline constexpr ImageTable Tone5CodeTable{"5-Tone decode code", 16, 32,
                                           [](int32_t n) { return 0x024C0D00u + 32u * static_cast<uint32_t>(n); }};
inline constexpr ImageTable Tone5ToneSetTable{"5-Tone tone set", 1, 32, [](int32_t) { return 0x024C1000u; }};
inline constexpr ImageTable Tone5SettingsTable{"5-Tone settings", 1, 32, [](int32_t) { return 0x024C1020u; }};
inline constexpr ImageTable Tone5StartEndTable{"5-Tone start and end", 2, 32,
                                               [](int32_t i) { return 0x024C1040u + 32u * static_cast<uint32_t>(i); }};
inline constexpr ImageTable DtmfSettingsTable{"DTMF settings", 1, 16, [](int32_t) { return 0x024C1080u; }};
inline constexpr ImageTable DtmfCodeTable{"DTMF code", 4, 16,
                                          [](int32_t c) { return 0x024C1090u + 16u * static_cast<uint32_t>(c); }};
inline constexpr ImageTable Tone2IdTable{"2-Tone ID", 24, 16,
                                         [](int32_t k) { return 0x024C1100u + 16u * static_cast<uint32_t>(k); }};
inline constexpr ImageTable Tone2SettingsTable{"2-Tone settings", 1, 16, [](int32_t) { return 0x024C1290u; }};
// The radio takes a decode entry with the block after it.
inline constexpr ImageTable Tone2DecodeTable{
    "2-Tone decode", 16, 32, [](int32_t k) { return 0x024C2400u + 32u * static_cast<uint32_t>(k); }, 48};
inline constexpr ImageTable DtmfEncodeTable{"DTMF encode ID", 16, 16,
                                            [](int32_t k) { return 0x02500500u + 16u * static_cast<uint32_t>(k); }};

// A tone entry; the name bytes only with withName (InfoStart and InfoEnd have none).
template <class Io>
bool WalkTone5Entry(Io& io, Tone5Info& t, bool withName) {
    using namespace signalling;
    io.Zero(1);
    io.B(t.ToneSet);
    io.B(t.ToneCount);
    io.B(t.ToneLong, ToneLength{});
    std::array<uint8_t, 20> tones{};
    if constexpr (!Io::Reading) tones = PackToneDigits(t.Tones.Text(), t.ToneCount, io.Pos());
    RawBytes(io, tones);
    if constexpr (Io::Reading) t.Tones = UnpackToneDigits(tones, t.ToneCount);
    if (withName) {
        std::array<uint8_t, 7> name{};
        if constexpr (!Io::Reading) name = NameBytes<7>(t.ToneShow.Raw(), io.Pos());
        RawBytes(io, name);
        if constexpr (Io::Reading) t.ToneShow = SystemBytesText(name);
    } else {
        io.Zero(7);
    }
    io.Zero(1);
    return true;
}

template <class Io>
bool WalkTone5Code(Io& io, Tone5Infomation2& c) {
    using namespace signalling;
    io.B(c.CodeType, FfAsZero{});
    io.B(c.UncodeAck, FfAsZero{});
    io.B(c.ToneCount, FfAsZero{});
    std::array<uint8_t, 13> tones{};
    if constexpr (!Io::Reading) tones = PackCodeDigits(c.Tones.Text(), c.ToneCount, io.Pos());
    RawBytes(io, tones);
    if constexpr (Io::Reading) c.Tones = UnpackCodeDigits(tones, c.ToneCount);
    std::array<uint8_t, 7> name{};
    if constexpr (!Io::Reading) {
        const QString show = c.ToneShow.Text();
        if (!show.isEmpty()) name = NameBytes<7>(show, io.Pos(), 0x20);
    }
    RawBytes(io, name);
    if constexpr (Io::Reading) c.ToneShow = SystemBytesText(name);
    io.Zero(9);
    return true;
}

template <class Io>
bool WalkTone5ToneSet(Io& io, Tone5Data& t) {
    for (int16_t& v : t.CurTone5DefineTS) io.W(v, PositiveWord{});
    return true;
}

template <class Io>
bool WalkTone5Settings(Io& io, Tone5Data& t) {
    using namespace signalling;
    io.B(t.Ptt_ID);
    io.B(t.UncodeAck);
    io.B(t.UncodeToneSet);
    io.B(t.UncodeToneCount);
    io.B(t.UncodeToneLong);
    std::array<uint8_t, 7> digits{};
    if constexpr (!Io::Reading) digits = PackDecimalDigits(t.UncodeTones2.Text(), t.UncodeToneCount, io.Pos());
    RawBytes(io, digits);
    if constexpr (Io::Reading) {
        QString text;
        for (int k = 0; k < t.UncodeToneCount && k < 7; ++k) text += QString::number(digits[static_cast<size_t>(k)]);
        t.UncodeTones2 = text + QChar(u'\0');   // the field keeps its first 7 characters
    }
    io.B(t.EndTM);
    io.B(t.LockOutTM);
    io.B(t.UncodeResetTime);
    io.B(t.FirstDelay);
    io.B(t.Beep);
    io.B(t.ANI_InterChar);
    io.B(t.StopTimeCode);
    io.B(t.StopTime);
    io.B(t.DecodeTime);
    io.B(t.FirstDelayAfterStop);
    io.B(t.EncodeDelay);
    io.B(t.R5toneDecUnits);
    io.B(t.R5toneDecAnyId);
    io.Zero(7);
    return true;
}

template <class Io>
bool WalkTone2Id(Io& io, tone2inf& t) {
    io.F(t.FirstTone, 1, 2);
    io.F(t.SecondTone, 1, 2);
    io.Zero(4);
    std::array<uint8_t, 8> name{};
    if constexpr (!Io::Reading) name = signalling::NameBytes<8>(t.ToneShow.Text(), io.Pos());
    signalling::RawBytes(io, name);
    if constexpr (Io::Reading) t.ToneShow = signalling::SystemBytesText(name);
    return true;
}

template <class Io>
bool WalkTone2Settings(Io& io, Tone2Data& t) {
    io.Zero(9);
    io.B(t.Tone1);
    io.B(t.Tone2);
    io.B(t.LongTone);
    io.B(t.Interval);
    io.B(t.ResetTime);
    io.B(t.Beep);
    io.B(t.DecodeType);
    return true;
}

template <class Io>
bool WalkTone2Decode(Io& io, Tone2_Decode& d) {
    io.F(d.FirstTone, 1, 2);
    io.F(d.SecondTone, 1, 2);
    io.B(d.Decode_ACK);
    std::array<uint8_t, 17> name{};
    if constexpr (!Io::Reading) name = signalling::NameBytes<17>(d.ToneShow.Text(), io.Pos());
    signalling::RawBytes(io, name);
    if constexpr (Io::Reading) d.ToneShow = signalling::SystemBytesText(name);
    io.Zero(10);
    return true;
}

template <class Io>
bool WalkDtmfSettings(Io& io, DTMFData& d) {
    using namespace signalling;
    io.B(d.InterCode, Ranged<10, 15, 14, 14>{});
    io.B(d.GroupCode, Ranged<10, 15, 0xFF, 10>{});
    io.B(d.UncodeAck, Ranged<0, 2, 0, 0>{});
    io.B(d.DTMF_TM);
    io.B(d.EncodeDelay, Ranged<0, 250, 0, 0>{});
    io.B(d.DTMF_DECTM);
    std::array<uint8_t, 3> id{};
    if constexpr (!Io::Reading) id = PackDtmfId(d.DTMFID.Text(), io.Pos());
    RawBytes(io, id);
    if constexpr (Io::Reading) d.DTMFID = UnpackDtmfId(id);
    io.B(d.DTMF_Beep);
    io.B(d.DTMF_ENDTM);
    io.B(d.DTMF_LOCKOUTTM);
    io.B(d.PTTID);
    io.B(d.D_Code);
    io.Zero(2);
    return true;
}

template <class Io>
bool WalkDtmfCode(Io& io, DTMFEncInfo& c) {
    std::array<uint8_t, 16> digits{};
    if constexpr (!Io::Reading) digits = signalling::PackDtmfCode(c, io.Pos());
    signalling::RawBytes(io, digits);
    if constexpr (Io::Reading) signalling::UnpackDtmfCode(digits, c);
    return true;
}
