#pragma once
// The settings regions of the radio image: the general settings, the further settings, the tone-tip
// melodies, the talker alias, the boot texts and power-on password, the GPS example text, the master
// code, the APRS settings and the roaming channels and zones. One encoder and one decoder handle them
// all (settings_codec.cpp); each region is one walk here.
//
//   0x02500000  240 B  main settings block: Option bytes, key functions, melodies S/E/O, first part
//                      of the further settings; 0xB0 and 0xEF are left alone
//   0x02501400  512 B  talker alias, rest of the further settings, melodies A/B; 0x74 on left alone
//   0x02500600   48 B  boot texts (16 B each, 14 used) and the power-on password (8 B)
//   0x02501280   48 B  GPS example text, 32 characters and a 0x00
//   0x02582000   32 B  master code: Code as 8 digits, Valid, Name (27 B, the last always 0x00)
//   0x02501000  512 B  APRS settings (261 used); 0x02501800 receive list (32 x 8 B);
//                      0x02501200 comment text (61 B)
//   0x01042000   32 B  roaming-channel bitmap; 0x01040000 + 32 i the roaming channels
//   0x01042080    8 B  roaming-zone bitmap; 0x01043000 + 128 z the roaming zones
//
// Numbers: a frequency field is the frequency in 10 Hz units in 4 bytes, low first (not digits,
// unlike the APRS and roaming frequencies, which are 8 BCD digits). A melody step is Freq in Hz and
// Time in units of 10 ms, two bytes each, low first; a high byte above 0x80 (erased memory) reads as 0.
// Several bytes are read through a mask or a mapping, so a read does not always give back what was
// written: the radio holds only the bits it uses. Texts of the boot, APRS, GPS and master-code regions
// are one byte per character in the system's ANSI code page (form A); the talker alias and roaming
// names are radio texts in the radio's code page (form T).
#include "model/channel_records.h"
#include "model/contact_records.h"
#include "model/settings_records.h"
#include "radio/image/image_fields.h"
#include "radio/image/image_layout.h"
#include "radio/image/image_texts.h"

#include <array>
#include <cstdint>

inline constexpr ImageTable MainSettingsTable{"Main settings", 1, 240, [](int32_t) { return 0x02500000u; }};
inline constexpr ImageTable BootTextTable{"Boot texts", 1, 48, [](int32_t) { return 0x02500600u; }};
inline constexpr ImageTable AprsMainTable{"APRS settings", 1, 512, [](int32_t) { return 0x02501000u; }};
inline constexpr ImageTable AprsCommentTable{"APRS comment", 1, 64, [](int32_t) { return 0x02501200u; }};
inline constexpr ImageTable GpsTextTable{"GPS example text", 1, 48, [](int32_t) { return 0x02501280u; }};
inline constexpr ImageTable ExtSettingsTable{"Talker alias and further settings", 1, 512,
                                             [](int32_t) { return 0x02501400u; }};
inline constexpr ImageTable AprsReceiveTable{"APRS receive entry", 32, 8,
                                             [](int32_t i) { return 0x02501800u + 8u * static_cast<uint32_t>(i); }};
inline constexpr ImageTable MasterCodeTable{"Master code", 1, 32, [](int32_t) { return 0x02582000u; }};
inline constexpr ImageTable RoamChannelTable{"Roaming channel", 250, 32,
                                             [](int32_t i) { return 0x01040000u + 32u * static_cast<uint32_t>(i); }};
inline constexpr ImageTable RoamChannelBitmapTable{"Roaming-channel bitmap", 1, 32,
                                                   [](int32_t) { return 0x01042000u; }};
inline constexpr ImageTable RoamZoneBitmapTable{"Roaming-zone bitmap", 1, 8, [](int32_t) { return 0x01042080u; }};
inline constexpr ImageTable RoamZoneTable{"Roaming zone", 64, 128,
                                          [](int32_t i) { return 0x01043000u + 128u * static_cast<uint32_t>(i); }};

namespace settings_io {

// Written as it is, read through a mask.
struct Masked {
    int64_t Mask;
    int64_t Store(int64_t v, int32_t) const { return v; }
    int64_t Load(int64_t s, int32_t) const { return s & Mask; }
};
// Masked both ways.
struct MaskedBoth {
    int64_t Mask;
    int64_t Store(int64_t v, int32_t) const { return v & Mask; }
    int64_t Load(int64_t s, int32_t) const { return s & Mask; }
};
// The ring switches: the value Mod 2 (an odd negative value gives -1, which no byte holds).
struct RingSwitch {
    int64_t Store(int64_t v, int32_t) const { return v % 2; }
    int64_t Load(int64_t s, int32_t) const { return s & 1; }
};
// The radio keeps no copy of the value: 0 goes out, and whatever the radio holds comes back.
struct WrittenAsZero {
    int64_t Store(int64_t, int32_t) const { return 0; }
    int64_t Load(int64_t s, int32_t) const { return s; }
};
// A 1-based number as index or 255 (GetIndexOr255), read back with its own maximum (ByteToNumber).
struct NumberByte {
    int16_t WriteMax;
    int16_t ReadMax;
    int64_t Store(int64_t v, int32_t) const { return GetIndexOr255(static_cast<int16_t>(v), WriteMax); }
    int64_t Load(int64_t s, int32_t) const { return ByteToNumber(static_cast<uint8_t>(s), ReadMax); }
};
// A melody step's frequency; an erased word (high byte above 0x80) reads as 0.
struct MelodyFreq {
    int64_t Store(int64_t v, int32_t) const { return v; }
    int64_t Load(int64_t s, int32_t) const { return (s >> 8) > 0x80 ? 0 : s; }
};
// A melody step's time in ms, kept in units of 10 ms (cut toward zero).
struct MelodyTime {
    int64_t Store(int64_t v, int32_t) const { return v / 10; }
    int64_t Load(int64_t s, int32_t) const { return ((s >> 8) > 0x80 ? 0 : s) * 10; }
};
// The radio counts this value from 2.
struct PlusTwo {
    int64_t Store(int64_t v, int32_t) const { return v + 2; }
    int64_t Load(int64_t s, int32_t) const { return s - 2 > 0 ? s - 2 : 2; }
};
// The squelch-tail time runs 1 to 100.
struct SteTime {
    int64_t Store(int64_t v, int32_t) const { return v; }
    int64_t Load(int64_t s, int32_t) const { return s == 0 ? 1 : s > 100 ? 100 : s; }
};
// A 16-bit value whose high byte above 127 reads as 0 (BytesToInt16).
struct Word15 {
    int64_t Store(int64_t v, int32_t) const { return v; }
    int64_t Load(int64_t s, int32_t) const {
        return BytesToInt16(static_cast<uint8_t>(s & 0xFF), static_cast<uint8_t>(s >> 8), 0);
    }
};
// A channel number 1..4002 as its index, 4002 for none.
struct ChannelWord {
    int64_t Store(int64_t v, int32_t) const { return GetIndexOrMax(static_cast<int16_t>(v), 4002); }
    int64_t Load(int64_t s, int32_t) const { return GetNumberByIndex(static_cast<int32_t>(s), 4001); }
};
// The fixed-position choice travels only while the GPS feature flag is on; otherwise it is 1.
struct FixPosition {
    bool Carried;
    int64_t Store(int64_t v, int32_t) const { return Carried ? v : 1; }
    int64_t Load(int64_t s, int32_t) const { return Carried ? s : 1; }
};

template <class Io, class... Fields>
void ByteFields(Io& io, Fields&... fields) {
    (io.B(fields), ...);
}

template <class Io, class Conv, class... Fields>
void ByteFieldsVia(Io& io, const Conv& conv, Fields&... fields) {
    (io.B(fields, conv), ...);
}

// A byte that stands for part of a field: get() gives it on the way out, put(byte) takes it on the
// way in.
template <class Io, class Get, class Put>
void DerivedByte(Io& io, Get&& get, Put&& put) {
    int64_t b = 0;
    if constexpr (!Io::Reading) b = get();
    io.B(b);
    if constexpr (Io::Reading) put(b);
}

// The 4-byte frequency field; the radio holds no more than 0x03FFFFFF (671.08863 MHz), anything
// above reads as 0.
template <class Io, class T>
void FreqField(Io& io, T& mhz) {
    if constexpr (Io::Reading) {
        int64_t raw = 0;
        io.L(raw, 4);
        mhz = static_cast<T>((raw >> 24) > 3 ? 0.0 : static_cast<double>(raw) / 100000.0);
    } else {
        io.F(mhz, 5, 4);
    }
}

// The same field where the reader ignores the top bit and takes only 0.001 MHz to upper.
template <class Io>
void LimitedFreqField(Io& io, double& mhz, double upper) {
    if constexpr (Io::Reading) {
        int64_t raw = 0;
        io.L(raw, 4);
        const double v = static_cast<double>(raw & 0x7FFFFFFF) / 100000.0;
        mhz = v >= 0.001 && v <= upper ? v : 0.0;
    } else {
        io.F(mhz, 5, 4);
    }
}

// Five steps: their frequencies, then their times.
template <class Io>
void Melody(Io& io, std::array<ToneTip, 5>& steps) {
    for (ToneTip& s : steps) io.W(s.Freq, MelodyFreq{});
    for (ToneTip& s : steps) io.W(s.Time, MelodyTime{});
}

// A field that a read closes with a NUL character after the text.
template <class Io, class Text>
void AnsiWithNul(Io& io, Text& field, int32_t n) {
    if constexpr (Io::Reading) {
        QString text;
        io.A(text, n);
        field = text + QChar(0);
    } else {
        io.A(field, n);
    }
}

// One character as its code, read back without an end test (0x00 gives a NUL character).
template <class Io>
void AnsiChar(Io& io, FixedText<1>& c) {
    int64_t code = 0;
    if constexpr (!Io::Reading) {
        const QChar ch(c.chars[0]);
        code = ch.isNull() ? 0 : static_cast<uint8_t>(EncodeAnsiChars(QString(ch)).at(0));
    }
    io.B(code);
    if constexpr (Io::Reading) c = DecodeAnsiChars(QByteArray(1, static_cast<char>(code)));
}

}   // namespace settings_io

// Region 1, 0x02500000.
template <class Io>
void WalkMainSettings(Io& io, Option& o, Optional_Ex& x, Opt_ToneTip& tips, int16_t& dtmfSpeed) {
    using namespace settings_io;
    ByteFields(io, o.Beep, o.DSP, o.KeyLock, o.AutoPowerOff, o.TOT, o.Language, o.StartDspSet, o.Password, o.Step,
               o.SQL1, o.SQL2, o.PowerSave, o.VOX, o.VOX_Delay, o.ScanType, o.MicLevel);   // 0x00
    for (int k = Option::PF1_S; k <= Option::P2_S; ++k) io.B(o.PF[k]);                     // 0x10
    ByteFields(io, o.RMV1, o.RMV2, o.STE_Type, o.STE_Freq, o.GroupTalkHold, o.PersonTalkHold, o.PreWave, o.Preamble,
               o.Work_FMCH, o.FM_VFO, o.Work_Zone1, o.Work_Zone2);                                           // 0x15
    io.B(o.FM_En, WrittenAsZero{});                                                                          // 0x21
    ByteFields(io, o.Record_En, dtmfSpeed, o.FailAlarm, o.MonType, o.Lightness, o.AutoBKLightTime, o.Gps);   // 0x22
    io.B(o.MsgRing, RingSwitch{});                                                                           // 0x29
    ByteFields(io, o.FreqDis, o.FmMon, o.MainState, o.SubMode, o.TBST);                                      // 0x2A
    io.B(o.CallRing, RingSwitch{});                                                                          // 0x2F
    ByteFields(io, o.TmZone, o.TalkTips, o.OverVoice, o.VoxHeadset, x.comVersion, o.Voice_Note, o.SqOnVoice, o.IdleWait,
               o.MissCallFilter);                                                    // 0x30
    ByteFieldsVia(io, Masked{1}, o.Boot_Sound, o.TalkOverPoint);                     // 0x39
    io.B(o.MaxVol, Masked{0x0F});                                                    // 0x3B
    io.B(o.DigiStunKillEn, Masked{1});                                               // 0x3C
    io.Zero(1);                                                                      // 0x3D
    ByteFieldsVia(io, Masked{1}, o.RemoteMoniEn, o.GpsReplyEn, o.ContactOutSetEn);   // 0x3E
    for (int k = Option::PF1_L; k <= Option::P2_L; ++k) io.B(o.PF[k]);               // 0x41
    ByteFields(io, o.PfLongTime, o.VolNoteEn, o.AutoRepeater, o.DigiMoni);           // 0x46
    ByteFieldsVia(io, Masked{1}, o.DigiMoniCc, o.DigiMoniId, o.DigiMoniSlot);        // 0x4A
    io.B(o.LastCallDis, Masked{3});                                                  // 0x4D
    io.Zero(1);                                                                      // 0x4E
    ByteFields(io, o.ManDownWait, o.AnaHoldTime, o.DateDisKind);                     // 0x4F
    io.B(o.EarMaxVol, Masked{0x0F});                                                 // 0x52
    io.B(o.GpsTextUsed, Masked{1});                                                  // 0x53
    io.Zero(3);                                                                      // 0x54
    io.B(o.EnSoundEffect, Masked{1});                                                // 0x57
    FreqField(io, o.VfoScanFreq0);                                                   // 0x58
    FreqField(io, o.VfoScanFreq1);
    FreqField(io, o.VfoScanFreq2);
    FreqField(io, o.VfoScanFreq3);
    ByteFieldsVia(io, NumberByte{255, 249}, o.UhfAutoRep, o.VhfAutoRep);   // 0x68
    io.Zero(4);                                                            // 0x6A
    io.B(o.CurTalkPathHold, Masked{1});                                    // 0x6E
    ByteFields(io, o.PriZoneA, o.PriZoneB);                                // 0x6F
    io.B(o.MsgOacsuSet, Masked{1});                                        // 0x71
    Melody(io, tips.S);                                                    // 0x72
    Melody(io, tips.E);                                                    // 0x86
    Melody(io, tips.O);                                                    // 0x9A
    ByteFields(io, o.RecordDelay, o.CallModeDisKind);                      // 0xAE
    io.Skip(1);                                                            // 0xB0
    ByteFields(io, o.BlueToothOn, o.MicInBlueTooth, o.SpkInBlueTooth, o.WtRecordNote, o.MeasurePeriod, o.BhtMicGain,
               o.BhtSpkGain, o.ChanNumDisKind, o.MenuDisWorkContact, o.WanderPerod);   // 0xB1
    // The radio holds four bits of Ext_Opt1 and five of Ext_Opt2, in bytes of their own; a read
    // rebuilds both flag bytes from these, so the other bits come back clear.
    DerivedByte(
        io, [&] { return o.Ext_Opt2 >> 4; },   // 0xBB
        [&](int64_t b) { o.Ext_Opt2 = static_cast<uint8_t>((b & 0x0F) * 16); });
    io.B(x.CallSignColour);   // 0xBC
    DerivedByte(
        io, [&] { return (o.Ext_Opt1 >> 2) & 1; },   // 0xBD
        [&](int64_t b) { o.Ext_Opt1 = static_cast<uint8_t>((b & 1) * 4); });
    DerivedByte(
        io,   // 0xBE
        [&] {
            const int e = o.Ext_Opt1;
            return ((e >> 3) & 1) | ((e >> 4) & 1) << 1 | ((e >> 5) & 1) << 3 | (e & 1) << 4;
        },
        [&](int64_t b) {
            o.Ext_Opt1 = static_cast<uint8_t>(o.Ext_Opt1 + ((b >> 4) & 1) + (b & 1) * 8 + ((b >> 1) & 1) * 16 +
                                              ((b >> 3) & 1) * 32);
        });
    io.B(o.WanderEffectWait);                       // 0xBF
    ByteFields(io, x.WorkCharDisColour, x.bkpic);   // 0xC0
    DerivedByte(
        io, [&] { return o.Ext_Opt2 & 1; },   // 0xC2
        [&](int64_t b) { o.Ext_Opt2 = static_cast<uint8_t>(o.Ext_Opt2 + (b & 1)); });
    io.B(x.SmsFormat);               // 0xC3
    FreqField(io, x.AutoRepFreq0);   // 0xC4
    FreqField(io, x.AutoRepFreq1);
    FreqField(io, x.AutoRepFreq2);
    FreqField(io, x.AutoRepFreq3);
    io.B(x.AutoRepeaterB);                                                       // 0xD4
    ByteFieldsVia(io, Masked{1}, x.BookOwnId, x.AprsDistanceDis);                // 0xD5
    io.B(x.StartChUse, MaskedBoth{1});                                           // 0xD7
    ByteFields(io, x.StartZone1, x.StartZone2);                                  // 0xD8
    ByteFieldsVia(io, NumberByte{250, 249}, x.StartCurChan1, x.StartCurChan2);   // 0xDA
    ByteFields(io, x.CurRoamZone, x.BsModeCheck, x.TimeBsCheck, x.BsCheckTimes, x.FixRomanStartOp, x.TxDimWait,
               x.DiviDisEn, x.LastHeardChanSet, x.ChanNameColour, x.OutRepNote, x.RxDimWait, x.TimeRoamOn,
               x.RoamEffectChanDis, x.FixTimeMute, x.OutNoteTimes, x.StartTestGps, x.StartResetEn, x.BhtHoldTime,
               x.BhtHoldDelay);   // 0xDC
    io.Skip(1);                   // 0xEF
}

// Region 2, 0x02501400.
template <class Io>
void WalkExtSettings(Io& io, Talk_Alias& t, Optional_Ex& x, Opt_ToneTip& tips) {
    using namespace settings_io;
    ByteFields(io, t.SctTxTalkAliasEn, t.SctTxTalkAliasKind);                               // 0x00
    io.T(t.ExTxTalkAliasName, 27);                                                          // 0x02
    io.Zero(1);                                                                             // 0x1D
    ByteFields(io, t.SctRxTalkAliasDis, t.SctTalkAliasForm, x.WxAlarmSign, x.BhtPttHold);   // 0x1E
    ByteFieldsVia(io, NumberByte{255, 249}, x.UhfAutoRep2, x.VhfAutoRep2);                  // 0x22
    LimitedFreqField(io, x.AutoRepMinFreqV2, 260.0);                                        // 0x24
    LimitedFreqField(io, x.AutoRepMaxFreqV2, 260.0);
    LimitedFreqField(io, x.AutoRepMinFreqU2, 481.0);
    LimitedFreqField(io, x.autoRepMaxFreqU2, 481.0);
    ByteFields(io, x.PttSleepTime, x.GpsMode);   // 0x34
    io.B(x.SteTime, SteTime{});                  // 0x36
    ByteFields(io, x.DialGroupHold, x.DialPrivateHold, x.ChanNameColourB, x.DigiEmgKind, x.TotPreEn, x.TxAgcCon,
               x.ZoneNameColourA, x.ZoneNameColourB, x.ApoKind, x.ChanDisCtr, x.AnaSqOnVoice, x.DateDisFormat, x.AnaMic,
               x.ZoneBarsEn);                                                                     // 0x37
    io.Skip(1);                                                                                   // 0x45
    Melody(io, tips.A);                                                                           // 0x46
    Melody(io, tips.B);                                                                           // 0x5A
    io.B(x.VcallRpheader, PlusTwo{});                                                             // 0x6E
    ByteFields(io, x.ExtPttLock, x.SateLocalKind, x.SateTxPower, x.SateAnaSql, x.SateAosLimit);   // 0x6F
    io.Skip(0x200 - 0x74);
}

// Region 3, 0x02500600: each boot text in 16 bytes of which a read takes 14.
template <class Io>
void WalkBootTexts(Io& io, Option& o) {
    io.A(o.Start_Char, 14);
    io.Zero(2);
    io.A(o.Start_Char2, 14);
    io.Zero(2);
    settings_io::AnsiWithNul(io, o.Password_Char, 8);
    io.Skip(8);
}

// Region 4, 0x02501280.
template <class Io>
void WalkGpsText(Io& io, FixedText<32>& text) {
    settings_io::AnsiWithNul(io, text, 32);
    io.Zero(1);
    io.Skip(15);
}

// Region 5, 0x02582000. False when the code is no digit text.
template <class Io>
bool WalkMasterCode(Io& io, MasterCodeData& m) {
    const bool digits = io.Bcd(m.Code, 8);
    io.B(m.Valid);
    io.A(m.Name, 27);
    return digits;
}

// Region 6, 0x02501000. The digipeater path of up to 56 characters lies in two stretches, 21 bytes
// at 36 and 35 at 131; the record keeps its first 20 characters in GateAdd and the rest in GateAdd1.
template <class Io>
void WalkAprsMain(Io& io, APRS_Information& a, bool fixPositionCarried) {
    using namespace settings_io;
    io.B(a.AprsUpDate);                                         // 0
    if (!io.Fre8(a.AprsTxFreq)) a.AprsTxFreq = 0;               // 1
    ByteFields(io, a.AprsTxDelay, a.AprsTxCdt, a.AprsCtc);      // 5
    io.W(a.AprsDcs, Word15{});                                  // 8
    ByteFields(io, a.AprsTxSpace, a.AprsFixTime, a.AprsBeep);   // 10
    io.B(a.FixPoinsion, FixPosition{fixPositionCarried});       // 13
    ByteFields(io, a.LatiDegree, a.LatiMinInt, a.LatiMinMark, a.LatiKind, a.LongtiDegree, a.LongtiMinInt,
               a.LongtiMinMark, a.LongtiKind);   // 14
    io.A(a.DestAdd, 6, 0x20);                    // 22
    io.B(a.DestId);                              // 28
    io.A(a.SourceAdd, 6, 0x20);                  // 29
    io.B(a.SourceId);                            // 35
    if constexpr (Io::Reading) {                 // 36
        io.A(a.GateAdd, 20);
        QString first;
        io.A(first, 1);
        a.GateAdd1 = first;
    } else {
        QString first = a.GateAdd.Text() + a.GateAdd1.Text().left(1);
        io.A(first, 21);
    }
    AnsiChar(io, a.GpsTable);                                       // 57
    AnsiChar(io, a.GpsIcon);                                        // 58
    io.B(a.AprsTxPower, Masked{3});                                 // 59
    io.B(a.AprsPrewave);                                            // 60
    io.B(a.AprsUpKind, Masked{1});                                  // 61
    io.B(a.DigiAprsUpDate, Masked{3});                              // 62
    io.B(a.DigiUpNum, NumberByte{255, 7});                          // 63
    for (int16_t& chan : a.DigiUpChan) io.W(chan, ChannelWord{});   // 64
    for (int32_t& id : a.DigiUpId1)                                 // 80
        if (!io.Bcd(id, 8)) id = 0;
    for (uint8_t& attr : a.DigiUpAttr1) io.B(attr);               // 112
    io.B(a.AprsRoamSet, Masked{1});                               // 120
    for (uint8_t& slot : a.DigiAprsSlot) io.B(slot, Masked{3});   // 121
    io.B(a.AprsBsEnWait, Masked{15});                             // 129
    io.B(a.AprsDisTime);                                          // 130
    if constexpr (Io::Reading) {                                  // 131
        QString rest;
        io.A(rest, 35);
        a.GateAdd1 = a.GateAdd1.Text() + rest;
    } else {
        QString rest = a.GateAdd1.Text().mid(1);
        io.A(rest, 35);
    }
    io.W(a.AprsHighData);         // 166
    io.Packed(1, [&](auto& p) {   // 168
        p.Bits(a.AprsRecFilter_bit_0, 0, 1);
        p.Bits(a.AprsRecFilter_bit_1, 1, 1);
        p.Bits(a.AprsRecFilter_bit_2, 2, 1);
        p.Bits(a.AprsRecFilter_bit_3, 3, 1);
        p.Bits(a.AprsRecFilter_bit_4, 4, 1);
        p.Bits(a.AprsRecFilter_bit_5, 5, 1);
        p.Bits(a.AprsRecFilter_bit_6, 6, 1);
        p.Bits(a.AprsRecFilter_bit_7, 7, 1);
    });
    io.B(a.AprsRecFilter_bit_8, Masked{1});         // 169
    ByteFields(io, a.AnaAprsTxWn, a.AprsPassAll);   // 170
    for (double& f : a.AprsTxFreq1)                 // 172
        if (!io.Fre8(f)) f = 0;
    io.B(a.AprsRadioByte);   // 204
    // Seven further fixed positions: per position part, entries 0-3 of its _1 array, then 0-2 of _2.
    const auto group = [&](std::array<int16_t, 4>& first, std::array<int16_t, 3>& second) {   // 205
        for (int16_t& v : first) io.B(v);
        for (int16_t& v : second) io.B(v);
    };
    group(a.LatiDegree_1, a.LatiDegree_2);
    group(a.LatiMinInt_1, a.LatiMinInt_2);
    group(a.LatiMinMark_1, a.LatiMinMark_2);
    group(a.LatiKind_1, a.LatiKind_2);
    group(a.LongtiDegree_1, a.LongtiDegree_2);
    group(a.LongtiMinInt_1, a.LongtiMinInt_2);
    group(a.LongtiMinMark_1, a.LongtiMinMark_2);
    group(a.LongtiKind_1, a.LongtiKind_2);
    io.Skip(512 - 261);
}

// Region 7, one entry of the receive list at 0x02501800.
template <class Io>
void WalkAprsReceiveEntry(Io& io, ANA_APRS& e) {
    io.B(e.RecAllow);
    io.A(e.ID, 6);
    io.B(e.SSID);
}

// Region 8, 0x02501200: 60 characters and a 0x00.
template <class Io>
void WalkAprsComment(Io& io, FixedText<60>& text) {
    io.A(text, 61);
    io.Skip(3);
}

// A presence bitmap of N entries: 1 = in use, bit i of byte i div 8; the bits past N are 0.
template <class Io, size_t N>
void WalkPresence(Io& io, std::array<uint8_t, N>& used) {
    for (size_t k = 0; k < (N + 7) / 8; ++k)
        io.Packed(1, [&](auto& p) {
            for (int b = 0; b < 8; ++b) {
                const size_t i = 8 * k + static_cast<size_t>(b);
                uint8_t spare = 0;
                p.Bits(i < N ? used[i] : spare, b, 1);
            }
        });
}

// Region 9, a roaming channel. A frequency that is no digit text keeps the field's value.
template <class Io>
void WalkRoamChannel(Io& io, Wander_CH& c) {
    io.Fre8(c.RX_Freq);
    io.Fre8(c.TX_Freq);
    io.B(c.CC);
    io.B(c.Slot);
    io.T(c.WCName, 16);
    io.Zero(1);
    io.Skip(5);
}

// Region 10, a roaming zone: 64 member bytes (0xFF after the last member), then the name. A read
// takes members up to the first byte of 250 or more; entries past the count keep their values.
template <class Io>
void WalkRoamZone(Io& io, RomaZone& z) {
    if constexpr (Io::Reading) {
        int16_t count = 0;
        for (int16_t& member : z.RomaCH_Index) {
            int16_t b = 0;
            io.B(b);
            if (b >= 250) break;
            member = b;
            ++count;
        }
        z.RomaCH_Count = count;
        io.At(io.Block().Address + 64);
    } else {
        for (int j = 0; j < 64; ++j) {
            int16_t b = j < z.RomaCH_Count ? z.RomaCH_Index[static_cast<size_t>(j)] : int16_t{0xFF};
            io.B(b);
        }
    }
    io.T(z.Name, 16);
    io.Zero(1);
    io.Skip(47);
}
