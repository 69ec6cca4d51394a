#pragma once
// The whole-record data file of the older sibling model (model word TZ5130): the layout that the
// export in the older sibling's format writes and that the sibling's importer reads.
//
// The file has no container. It starts with the settings record (12642 bytes: the head Model,
// Band, Version, then the sibling's 5-Tone, DTMF, 2-Tone, option, alarm and one-key records); a file
// of exactly 33,032,348 bytes starts with the oldest settings record instead, which has 400 unused
// bytes after the head. The last five bytes of the option record are flags that say how the rest is
// laid out (1 = set):
//
//   option byte 235  priority flag     not set: stored scan-list priority channels are one too low
//               236  group-list flag   RX group lists in the current 297-byte form, else the old 82-byte one
//               237  contact compression   the contact list is a compressed block
//               238  database compression  the contact database is a compressed block
//               239  count layout      the lists hold only their records in use, behind a count table
//
// Count layout (the only one the export writes; the sibling's older full layout is read only):
//
//    1  settings record
//    2  100 counts, 32-bit (files/packed_lists.h names them)
//    3  channels             count 0,  214 bytes each
//    4  radio IDs            count 1,   37
//    5  zones                count 2,  611
//    6  scan lists           count 3,  298
//    7  call book            count 4,   52
//    8  contacts             compressed: 32-bit length L and L bytes holding count 5 records;
//                            else count 5 records of 172 bytes
//    9  contact database     the same with count 6 (never more than 200000 records)
//   10  three 44-byte lists  counts 7, 8, 9
//   11  four message tables  counts 10 to 13 (the last the prefab messages), 306 bytes each
//   12  FM channels          count 14,  30
//   13  46-byte list         count 15
//   14  byte-array list      count 15 records: a 16-bit count, then the bytes as a growable array
//                            (16-bit dimensions d, per dimension element count and lower bound, 32-bit)
//   15  RX group lists       count 16, current or old form by the group-list flag
//   16  encryption codes     all 32, 8 bytes each
//   17  auto-repeater offsets all 250, doubles
//   18  2-Tone decode list   all 16, 53 bytes each
//   19  tone tips            melodies S, E and O, 120 bytes
//   20  GPS example text     32 bytes
//   21  friends              32-bit n, then n 32-bit positions in row 9 (0-based order of storage)
//   22  repeater ranges      4 doubles: VHF lower and upper, UHF lower and upper (MHz)
//   23  APRS settings        145 bytes
//   24  start channels       106 bytes
//
// Numbers are little-endian, texts are bytes of the system's ANSI code page in fields of fixed
// length, and a compressed block's L is its data plus the one 0x00 byte that ends it. Friends are
// positions of storage rather than table indexes because a compressed record carries no friend mark,
// and a reader sets the marks before it moves the packed records to their own entries. Records
// differ from this model's own where the types below say so; the others (scan list, call book, FM
// channel, RX group list, encryption code, 2-Tone decode, the 44- and 46-byte lists, DTMF, 2-Tone
// and one-key settings) are this model's packed forms.
#include "files/packed_lists.h"
#include "files/whole_record_io.h"
#include "model/channel_records.h"
#include "model/contact_records.h"
#include "model/fixed_text.h"
#include "model/legacy_records.h"
#include "model/record_conversion.h"
#include "model/settings_records.h"

#include <array>
#include <cstdint>
#include <vector>

namespace Tz5130 {
constexpr int64_t OldestHeadFileSize = 33032348;   // a file of exactly this size has the oldest settings record
constexpr int32_t RxContactsStored = PackedList::RxContactsCounted;
}  // namespace Tz5130

// The sibling's 5-Tone settings: this model's without R5toneDecUnits and its neighbours (nine
// reserved bytes in their place), so everything after them stands 3 bytes earlier. 8189 bytes.
struct Tz5130_Tone5Data {
    uint8_t Ptt_ID = 0;
    uint8_t UncodeAck = 0;
    uint8_t UncodeToneSet = 0;
    uint8_t UncodeToneCount = 0;
    uint8_t UncodeToneLong = 0;
    FixedText<6> UncodeTones_Reserved;
    uint8_t EncodeDelay = 0;
    uint8_t EndTM = 0;
    uint8_t LockOutTM = 0;
    uint8_t UncodeResetTime = 0;
    int16_t FirstDelay = 0;
    int16_t Beep = 0;
    int16_t ANI_InterChar = 0;
    int16_t StopTimeCode = 0;
    int16_t StopTime = 0;
    int16_t DecodeTime = 0;
    int16_t FirstDelayAfterStop = 0;
    FixedText<7> UncodeTones2;
    std::array<uint8_t, 9> Reserved_Tone5{};
    std::array<Tone5Infomation2, 16> InfoCode{};
    Tone5Info InfoStart;
    Tone5Info InfoEnd;
    std::array<Tone5Info, 100> Info{};
    std::array<int16_t, 16> CurTone5DefineTS{};

    bool operator==(const Tz5130_Tone5Data&) const = default;

    template <class Self, class F>
    static void Fields(Self& r, F&& f) {
        f("Ptt_ID", r.Ptt_ID); f("UncodeAck", r.UncodeAck); f("UncodeToneSet", r.UncodeToneSet);
        f("UncodeToneCount", r.UncodeToneCount); f("UncodeToneLong", r.UncodeToneLong);
        f("UncodeTones_Reserved", r.UncodeTones_Reserved); f("EncodeDelay", r.EncodeDelay); f("EndTM", r.EndTM);
        f("LockOutTM", r.LockOutTM); f("UncodeResetTime", r.UncodeResetTime); f("FirstDelay", r.FirstDelay);
        f("Beep", r.Beep); f("ANI_InterChar", r.ANI_InterChar); f("StopTimeCode", r.StopTimeCode);
        f("StopTime", r.StopTime); f("DecodeTime", r.DecodeTime); f("FirstDelayAfterStop", r.FirstDelayAfterStop);
        f("UncodeTones2", r.UncodeTones2); f("Reserved_Tone5", r.Reserved_Tone5); f("InfoCode", r.InfoCode);
        f("InfoStart", r.InfoStart); f("InfoEnd", r.InfoEnd); f("Info", r.Info);
        f("CurTone5DefineTS", r.CurTone5DefineTS);
    }
};

// The sibling's option record: 240 bytes. Fields this model has no counterpart for keep their
// sibling names; the export writes them as 0.
struct Tz5130_Option {
    int16_t Beep = 0, DSP = 0, KeyLock = 0, AutoPowerOff = 0, TOT = 0, Language = 0, StartDspSet = 0, Password = 0,
            Step = 0, SQL1 = 0, SQL2 = 0, PowerSave = 0, VOX = 0, VOX_Delay = 0, ScanType = 0, MicLevel = 0;
    std::array<int16_t, 10> PF{};
    int16_t RMV1 = 0, RMV2 = 0, STE_Type = 0, STE_Freq = 0, GroupTalkHold = 0, PersonTalkHold = 0, PreWave = 0,
            Preamble = 0, Work_FMCH = 0, FM_VFO = 0, Work_Zone1 = 0, Work_Zone2 = 0, FM_En = 0, Record_En = 0,
            FailAlarm = 0, MonType = 0, Lightness = 0, AutoBKLightTime = 0, Gps = 0, MsgRing = 0, FreqDis = 0,
            FmMon = 0, MainState = 0, SubMode = 0, TBST = 0, CallRing = 0, TmZone = 0, TalkTips = 0, OverVoice = 0,
            VoxHeadset = 0;
    FixedText<14> Start_Char;
    FixedText<2> Reserved_Start_Char;
    FixedText<8> Password_Char;
    int16_t Reserved_Voice = 0;
    int16_t Voice_Note = 0, SqOnVoice = 0, IdleWait = 0, MissCallFilter = 0, Boot_Sound = 0, TalkOverPoint = 0,
            MaxVol = 0;
    uint8_t DigiStunKillEn = 0, Reserved_DigiKillEn = 0, RemoteMoniEn = 0, GpsReplyEn = 0, ContactOutSetEn = 0;
    FixedText<14> Start_Char2;
    std::array<uint8_t, 2> Reserved_Option1{};
    uint8_t PfLongTime = 0, VolNoteEn = 0, AutoRepeater = 0, DigiMoni = 0, AprsUpDate = 0;
    double AprsTxFreq = 0;
    uint8_t ManDownWait = 0, AnaHoldTime = 0, DateDisKind = 0;
    std::array<float, 4> VfoScanFreq{};
    uint8_t UhfAutoRep = 0, VhfAutoRep = 0, CurTalkPathHold = 0, PriZoneA = 0, PriZoneB = 0, EnSoundEffect = 0,
            MsgOacsuSet = 0, DigiMoniCc = 0, DigiMoniId = 0, DigiMoniSlot = 0, LastCallDis = 0, EarMaxVol = 0,
            GpsTextUsed = 0, RecordDelay = 0, CallModeDisKind = 0, CallSignRedDis = 0, MeasurePeriod = 0,
            MenuDisWorkContact = 0, KeyVoiceSet = 0, DisUnitSet = 0, Knob_Lock = 0, Keyboard_Lock = 0,
            SideKey_Lock = 0, TxLastCallDis = 0, ForcedLock = 0, SmsFormat = 0, AutoRepeaterB = 0, BookOwnId = 0;
    std::array<uint8_t, 2> Reserved_Option2{};
    uint8_t Scan_Pri_Current = 0, GroupCallS_Ext = 0, Contact_Compression = 0, RX_Contact_Compression = 0,
            File_Optimization = 0;

    bool operator==(const Tz5130_Option&) const = default;

    template <class Self, class F>
    static void Fields(Self& r, F&& f) {
        f("Beep", r.Beep); f("DSP", r.DSP); f("KeyLock", r.KeyLock); f("AutoPowerOff", r.AutoPowerOff);
        f("TOT", r.TOT); f("Language", r.Language); f("StartDspSet", r.StartDspSet); f("Password", r.Password);
        f("Step", r.Step); f("SQL1", r.SQL1); f("SQL2", r.SQL2); f("PowerSave", r.PowerSave); f("VOX", r.VOX);
        f("VOX_Delay", r.VOX_Delay); f("ScanType", r.ScanType); f("MicLevel", r.MicLevel); f("PF", r.PF);
        f("RMV1", r.RMV1); f("RMV2", r.RMV2); f("STE_Type", r.STE_Type); f("STE_Freq", r.STE_Freq);
        f("GroupTalkHold", r.GroupTalkHold); f("PersonTalkHold", r.PersonTalkHold); f("PreWave", r.PreWave);
        f("Preamble", r.Preamble); f("Work_FMCH", r.Work_FMCH); f("FM_VFO", r.FM_VFO);
        f("Work_Zone1", r.Work_Zone1); f("Work_Zone2", r.Work_Zone2); f("FM_En", r.FM_En);
        f("Record_En", r.Record_En); f("FailAlarm", r.FailAlarm); f("MonType", r.MonType);
        f("Lightness", r.Lightness); f("AutoBKLightTime", r.AutoBKLightTime); f("Gps", r.Gps);
        f("MsgRing", r.MsgRing); f("FreqDis", r.FreqDis); f("FmMon", r.FmMon); f("MainState", r.MainState);
        f("SubMode", r.SubMode); f("TBST", r.TBST); f("CallRing", r.CallRing); f("TmZone", r.TmZone);
        f("TalkTips", r.TalkTips); f("OverVoice", r.OverVoice); f("VoxHeadset", r.VoxHeadset);
        f("Start_Char", r.Start_Char); f("Reserved_Start_Char", r.Reserved_Start_Char);
        f("Password_Char", r.Password_Char); f("Reserved_Voice", r.Reserved_Voice); f("Voice_Note", r.Voice_Note);
        f("SqOnVoice", r.SqOnVoice); f("IdleWait", r.IdleWait); f("MissCallFilter", r.MissCallFilter);
        f("Boot_Sound", r.Boot_Sound); f("TalkOverPoint", r.TalkOverPoint); f("MaxVol", r.MaxVol);
        f("DigiStunKillEn", r.DigiStunKillEn); f("Reserved_DigiKillEn", r.Reserved_DigiKillEn);
        f("RemoteMoniEn", r.RemoteMoniEn); f("GpsReplyEn", r.GpsReplyEn); f("ContactOutSetEn", r.ContactOutSetEn);
        f("Start_Char2", r.Start_Char2); f("Reserved_Option1", r.Reserved_Option1); f("PfLongTime", r.PfLongTime);
        f("VolNoteEn", r.VolNoteEn); f("AutoRepeater", r.AutoRepeater); f("DigiMoni", r.DigiMoni);
        f("AprsUpDate", r.AprsUpDate); f("AprsTxFreq", r.AprsTxFreq); f("ManDownWait", r.ManDownWait);
        f("AnaHoldTime", r.AnaHoldTime); f("DateDisKind", r.DateDisKind); f("VfoScanFreq", r.VfoScanFreq);
        f("UhfAutoRep", r.UhfAutoRep); f("VhfAutoRep", r.VhfAutoRep); f("CurTalkPathHold", r.CurTalkPathHold);
        f("PriZoneA", r.PriZoneA); f("PriZoneB", r.PriZoneB); f("EnSoundEffect", r.EnSoundEffect);
        f("MsgOacsuSet", r.MsgOacsuSet); f("DigiMoniCc", r.DigiMoniCc); f("DigiMoniId", r.DigiMoniId);
        f("DigiMoniSlot", r.DigiMoniSlot); f("LastCallDis", r.LastCallDis); f("EarMaxVol", r.EarMaxVol);
        f("GpsTextUsed", r.GpsTextUsed); f("RecordDelay", r.RecordDelay); f("CallModeDisKind", r.CallModeDisKind);
        f("CallSignRedDis", r.CallSignRedDis); f("MeasurePeriod", r.MeasurePeriod);
        f("MenuDisWorkContact", r.MenuDisWorkContact); f("KeyVoiceSet", r.KeyVoiceSet); f("DisUnitSet", r.DisUnitSet);
        f("Knob_Lock", r.Knob_Lock); f("Keyboard_Lock", r.Keyboard_Lock); f("SideKey_Lock", r.SideKey_Lock);
        f("TxLastCallDis", r.TxLastCallDis); f("ForcedLock", r.ForcedLock); f("SmsFormat", r.SmsFormat);
        f("AutoRepeaterB", r.AutoRepeaterB); f("BookOwnId", r.BookOwnId); f("Reserved_Option2", r.Reserved_Option2);
        f("Scan_Pri_Current", r.Scan_Pri_Current); f("GroupCallS_Ext", r.GroupCallS_Ext);
        f("Contact_Compression", r.Contact_Compression); f("RX_Contact_Compression", r.RX_Contact_Compression);
        f("File_Optimization", r.File_Optimization);
    }
};

// The sibling's digital contact: this model's with 63 reserved bytes at its end. 172 bytes.
struct Tz5130_ContactRecord {
    ContactRecord Contact;
    std::array<uint8_t, 63> Reserved_Contact{};

    bool operator==(const Tz5130_ContactRecord&) const = default;

    template <class Self, class F>
    static void Fields(Self& r, F&& f) { f("Contact", r.Contact); f("Reserved_Contact", r.Reserved_Contact); }
};

// The sibling's alarm settings: the alarm contact in the sibling's form. 1212 bytes.
struct Tz5130_Alert {
    int16_t AnaKind = 0, ToneType = 0, Tone_ID = 0, Time = 0, Tx_Time = 0, Rx_Time = 0, AnaChan = 0, Set1 = 0,
            Cycle = 0, DigiKind = 0, DigiChan = 0, Digi_Time = 0, Digi_Tx_Time = 0, Digi_Rx_Time = 0, Digi_Set = 0,
            Digi_Cycle = 0, AloneTime = 0, AloneProTime = 0, AloneAck = 0, DigiAlarmRevEn = 0;
    Tz5130_ContactRecord AlarmContact;
    FixedText<250> SMS_Str;
    FixedText<250> D_Stun_Str;
    FixedText<250> D_Kill_Str;
    FixedText<250> D_Awake_Str;

    bool operator==(const Tz5130_Alert&) const = default;

    template <class Self, class F>
    static void Fields(Self& r, F&& f) {
        f("AnaKind", r.AnaKind); f("ToneType", r.ToneType); f("Tone_ID", r.Tone_ID); f("Time", r.Time);
        f("Tx_Time", r.Tx_Time); f("Rx_Time", r.Rx_Time); f("AnaChan", r.AnaChan); f("Set1", r.Set1);
        f("Cycle", r.Cycle); f("DigiKind", r.DigiKind); f("DigiChan", r.DigiChan); f("Digi_Time", r.Digi_Time);
        f("Digi_Tx_Time", r.Digi_Tx_Time); f("Digi_Rx_Time", r.Digi_Rx_Time); f("Digi_Set", r.Digi_Set);
        f("Digi_Cycle", r.Digi_Cycle); f("AloneTime", r.AloneTime); f("AloneProTime", r.AloneProTime);
        f("AloneAck", r.AloneAck); f("DigiAlarmRevEn", r.DigiAlarmRevEn); f("AlarmContact", r.AlarmContact);
        f("SMS_Str", r.SMS_Str); f("D_Stun_Str", r.D_Stun_Str); f("D_Kill_Str", r.D_Kill_Str);
        f("D_Awake_Str", r.D_Awake_Str);
    }
};

// The settings record with its head. 12642 bytes.
struct Tz5130_SettingsData {
    FixedText<8> Model;
    int16_t Band = 0;
    FixedText<4> Version;
    Tz5130_Tone5Data Tone5Data;
    ::DTMFData DTMFData;
    ::Tone2Data Tone2Data;
    Tz5130_Option Option;
    Tz5130_Alert Alert;
    ::OneKey OneKey;

    bool operator==(const Tz5130_SettingsData&) const = default;

    template <class Self, class F>
    static void Fields(Self& r, F&& f) {
        f("Model", r.Model); f("Band", r.Band); f("Version", r.Version); f("Tone5Data", r.Tone5Data);
        f("DTMFData", r.DTMFData); f("Tone2Data", r.Tone2Data); f("Option", r.Option); f("Alert", r.Alert);
        f("OneKey", r.OneKey);
    }
};

// The oldest settings record: 400 unused bytes after the head. 13042 bytes.
struct Tz5130_OldestSettingsData {
    FixedText<8> Model;
    int16_t Band = 0;
    FixedText<4> Version;
    std::array<uint8_t, 400> Reserved_Old{};
    Tz5130_Tone5Data Tone5Data;
    ::DTMFData DTMFData;
    ::Tone2Data Tone2Data;
    Tz5130_Option Option;
    Tz5130_Alert Alert;
    ::OneKey OneKey;

    bool operator==(const Tz5130_OldestSettingsData&) const = default;

    template <class Self, class F>
    static void Fields(Self& r, F&& f) {
        f("Model", r.Model); f("Band", r.Band); f("Version", r.Version); f("Reserved_Old", r.Reserved_Old);
        f("Tone5Data", r.Tone5Data); f("DTMFData", r.DTMFData); f("Tone2Data", r.Tone2Data); f("Option", r.Option);
        f("Alert", r.Alert); f("OneKey", r.OneKey);
    }
};

// A channel: this model's first 118 bytes, the two digital APRS bytes, rec_only and reserved bytes.
// 214 bytes.
struct Tz5130_ChannelData {
    int16_t ID = 0, Valid = 0;
    double RX_Fre = 0;
    int16_t Dup = 0;
    double Offset_Fre = 0;
    int16_t Type = 0, Power = 0, WN = 0, Invert = 0, OVIE = 0, OacsuSet = 0, TalkAround = 0, Dec_Type = 0,
            Dec_CTCSS = 0, Dec_DCS = 0, Enc_Type = 0, Enc_CTCSS = 0, Enc_DCS = 0, Define_CTCSS = 0;
    int32_t Call_ID = 0;
    int16_t Own_ID = 0, Ptt_ID = 0, RepLock = 0, SQLCON = 0, ScanList = 0, GroupID = 0, RPGA = 0, RPGRCODE_2T = 0,
            RPGRCODE_5T = 0, DTMFCode = 0, CC = 0, Slot = 0, TDMA = 0, TRUNK = 0, BS_Mode = 0, EMG_Key = 0, Alone = 0,
            Reserved_EMG_Code = 0, EMG_Kind = 0;
    FixedText<16> Name;
    int32_t Call_ID_Index = 0;
    int16_t GroupID_Index = 0, R2ToneDecGroup = 0;
    uint8_t link_measure = 0, simplex = 0, DigiAprsUpDate = 0, DigiAprsUpNum = 0, rec_only = 0;
    std::array<uint8_t, 93> Reserved_Channel{};

    bool operator==(const Tz5130_ChannelData&) const = default;

    template <class Self, class F>
    static void Fields(Self& r, F&& f) {
        f("ID", r.ID); f("Valid", r.Valid); f("RX_Fre", r.RX_Fre); f("Dup", r.Dup); f("Offset_Fre", r.Offset_Fre);
        f("Type", r.Type); f("Power", r.Power); f("WN", r.WN); f("Invert", r.Invert); f("OVIE", r.OVIE);
        f("OacsuSet", r.OacsuSet); f("TalkAround", r.TalkAround); f("Dec_Type", r.Dec_Type);
        f("Dec_CTCSS", r.Dec_CTCSS); f("Dec_DCS", r.Dec_DCS); f("Enc_Type", r.Enc_Type);
        f("Enc_CTCSS", r.Enc_CTCSS); f("Enc_DCS", r.Enc_DCS); f("Define_CTCSS", r.Define_CTCSS);
        f("Call_ID", r.Call_ID); f("Own_ID", r.Own_ID); f("Ptt_ID", r.Ptt_ID); f("RepLock", r.RepLock);
        f("SQLCON", r.SQLCON); f("ScanList", r.ScanList); f("GroupID", r.GroupID); f("RPGA", r.RPGA);
        f("RPGRCODE_2T", r.RPGRCODE_2T); f("RPGRCODE_5T", r.RPGRCODE_5T); f("DTMFCode", r.DTMFCode); f("CC", r.CC);
        f("Slot", r.Slot); f("TDMA", r.TDMA); f("TRUNK", r.TRUNK); f("BS_Mode", r.BS_Mode); f("EMG_Key", r.EMG_Key);
        f("Alone", r.Alone); f("Reserved_EMG_Code", r.Reserved_EMG_Code); f("EMG_Kind", r.EMG_Kind);
        f("Name", r.Name); f("Call_ID_Index", r.Call_ID_Index); f("GroupID_Index", r.GroupID_Index);
        f("R2ToneDecGroup", r.R2ToneDecGroup); f("link_measure", r.link_measure); f("simplex", r.simplex);
        f("DigiAprsUpDate", r.DigiAprsUpDate); f("DigiAprsUpNum", r.DigiAprsUpNum); f("rec_only", r.rec_only);
        f("Reserved_Channel", r.Reserved_Channel);
    }
};

// A radio ID with a name of 16 characters. 37 bytes.
struct Tz5130_Person {
    int16_t ID = 0, Valid = 0;
    int32_t Code = 0;
    int16_t CC = 0;
    FixedText<16> Name;
    FixedText<1> Reserved_Name;
    std::array<uint8_t, 10> Reserved_Person{};

    bool operator==(const Tz5130_Person&) const = default;

    template <class Self, class F>
    static void Fields(Self& r, F&& f) {
        f("ID", r.ID); f("Valid", r.Valid); f("Code", r.Code); f("CC", r.CC); f("Name", r.Name);
        f("Reserved_Name", r.Reserved_Name); f("Reserved_Person", r.Reserved_Person);
    }
};

// A zone without the hide flag. 611 bytes.
struct Tz5130_Zone {
    int16_t ID = 0, Valid = 0, CH_Count = 0;
    std::array<int16_t, 250> CH_Index{};
    int16_t CurWorkCH = 0, CurWorkCH_Sub = 0;
    std::array<uint8_t, 10> Reserved_Zone1{};
    FixedText<16> ZoneName;
    std::array<uint8_t, 75> Reserved_Zone2{};

    bool operator==(const Tz5130_Zone&) const = default;

    template <class Self, class F>
    static void Fields(Self& r, F&& f) {
        f("ID", r.ID); f("Valid", r.Valid); f("CH_Count", r.CH_Count); f("CH_Index", r.CH_Index);
        f("CurWorkCH", r.CurWorkCH); f("CurWorkCH_Sub", r.CurWorkCH_Sub); f("Reserved_Zone1", r.Reserved_Zone1);
        f("ZoneName", r.ZoneName); f("Reserved_Zone2", r.Reserved_Zone2);
    }
};

// A message: the text stands at offset 50. 306 bytes.
struct Tz5130_SMSData {
    int16_t ID = 0, Valid = 0;
    std::array<uint8_t, 46> Reserved_SMS1{};
    FixedText<200> Context;
    std::array<uint8_t, 56> Reserved_SMS2{};

    bool operator==(const Tz5130_SMSData&) const = default;

    template <class Self, class F>
    static void Fields(Self& r, F&& f) {
        f("ID", r.ID); f("Valid", r.Valid); f("Reserved_SMS1", r.Reserved_SMS1); f("Context", r.Context);
        f("Reserved_SMS2", r.Reserved_SMS2);
    }
};

// Tone tips: the melodies S, E and O. 120 bytes.
struct Tz5130_ToneTip {
    std::array<ToneTip, 5> S{}, E{}, O{};

    bool operator==(const Tz5130_ToneTip&) const = default;

    template <class Self, class F>
    static void Fields(Self& r, F&& f) { f("S", r.S); f("E", r.E); f("O", r.O); }
};

// APRS settings. 145 bytes.
struct Tz5130_APRS_Information {
    int16_t AprsTxSpace = 0, AprsFixTime = 0, FixPoinsion = 0, LatiDegree = 0, LatiMinInt = 0, LatiMinMark = 0,
            LatiKind = 0, LongtiDegree = 0, LongtiMinInt = 0, LongtiMinMark = 0, LongtiKind = 0;
    uint8_t AprsTxPower = 0;
    std::array<int16_t, 8> DigiUpChan{};
    int32_t DigiUpId = 0;
    uint8_t DigiUpAttr = 0, DigiAprsSlot = 0;
    std::array<uint8_t, 100> Reserved_Aprs{};

    bool operator==(const Tz5130_APRS_Information&) const = default;

    template <class Self, class F>
    static void Fields(Self& r, F&& f) {
        f("AprsTxSpace", r.AprsTxSpace); f("AprsFixTime", r.AprsFixTime); f("FixPoinsion", r.FixPoinsion);
        f("LatiDegree", r.LatiDegree); f("LatiMinInt", r.LatiMinInt); f("LatiMinMark", r.LatiMinMark);
        f("LatiKind", r.LatiKind); f("LongtiDegree", r.LongtiDegree); f("LongtiMinInt", r.LongtiMinInt);
        f("LongtiMinMark", r.LongtiMinMark); f("LongtiKind", r.LongtiKind); f("AprsTxPower", r.AprsTxPower);
        f("DigiUpChan", r.DigiUpChan); f("DigiUpId", r.DigiUpId); f("DigiUpAttr", r.DigiUpAttr);
        f("DigiAprsSlot", r.DigiAprsSlot); f("Reserved_Aprs", r.Reserved_Aprs);
    }
};

// Start-channel settings. 106 bytes.
struct Tz5130_Optional_Ex {
    uint8_t StartChUse = 0, StartZone1 = 0, StartZone2 = 0, StartCurChan1 = 0, StartCurChan2 = 0,
            LastHeardChanSet = 0;
    std::array<uint8_t, 100> Reserved_Ex{};

    bool operator==(const Tz5130_Optional_Ex&) const = default;

    template <class Self, class F>
    static void Fields(Self& r, F&& f) {
        f("StartChUse", r.StartChUse); f("StartZone1", r.StartZone1); f("StartZone2", r.StartZone2);
        f("StartCurChan1", r.StartCurChan1); f("StartCurChan2", r.StartCurChan2);
        f("LastHeardChanSet", r.LastHeardChanSet); f("Reserved_Ex", r.Reserved_Ex);
    }
};

// Everything a count-layout file holds, list by list in the order of storage. Large: make it on
// the heap.
struct Tz5130File {
    Tz5130_SettingsData Settings;
    FileListCounts Counts{};
    std::vector<Tz5130_ChannelData> Channels;
    std::vector<Tz5130_Person> Persons;
    std::vector<Tz5130_Zone> Zones;
    std::vector<ScanList> Scans;
    std::vector<CB> CBs;
    std::vector<uint8_t> ContactBlock;            // compressed contact list, when its flag is set
    std::vector<Tz5130_ContactRecord> Contacts;   // else the records
    std::vector<uint8_t> RxContactBlock;
    std::vector<Tz5130_ContactRecord> RxContacts;
    std::array<std::vector<LegacyListRecord>, 3> LegacyLists;
    std::array<std::vector<Tz5130_SMSData>, 4> Messages;   // SMSTable9, SMSTable10, SMSTable11, PreSMSs
    std::vector<Fmdata> FMDadas;
    std::vector<LegacyRefRecord> LegacyRefs;
    std::vector<LegacyArrayRecord> LegacyArrays;
    std::vector<GCall> GroupLists;                // group-list flag set
    std::vector<OldGCall> OldGroupLists;          // not set
    std::array<EMG_Code, 32> EMG_Codes{};
    std::array<double, 250> AutoRepFreqs{};
    std::array<Tone2_Decode, 16> Tone2_Decodes{};
    Tz5130_ToneTip ToneTip;
    FixedText<32> GpsExampleText;
    std::vector<int32_t> Friends;                 // positions in the stored contact database
    std::array<double, 4> RepeaterRanges{};
    Tz5130_APRS_Information APRS;
    Tz5130_Optional_Ex OptionalEx;
};

// The count layout after the settings record, in both directions. The option record's flags
// choose between the compressed blocks and plain records and between the two group-list forms.
template <class Io>
void WalkTz5130CountLayout(Io& io, Tz5130File& f) {
    using namespace PackedList;
    const Tz5130_Option& o = f.Settings.Option;
    for (int32_t& c : f.Counts) io.I32(c);
    const FileListCounts& c = f.Counts;
    io.List(f.Channels, c[Channels], 4002, "Channels");
    io.List(f.Persons, c[Persons], 250, "Radio IDs");
    io.List(f.Zones, c[Zones], 250, "Zones");
    io.List(f.Scans, c[Scans], 250, "Scan lists");
    io.List(f.CBs, c[CBs], 128, "Call book");
    const auto contacts = [&io](bool compressed, std::vector<uint8_t>& block, std::vector<Tz5130_ContactRecord>& records,
                                int32_t count, int32_t max, const char* name) {
        if (compressed) {
            int32_t length = static_cast<int32_t>(block.size());
            io.I32(length);
            io.Block(block, length);
        } else {
            io.List(records, count, max, name);
        }
    };
    contacts(o.Contact_Compression == 1, f.ContactBlock, f.Contacts, c[Contacts], 10000, "Contacts");
    contacts(o.RX_Contact_Compression == 1, f.RxContactBlock, f.RxContacts, c[RxContacts], Tz5130::RxContactsStored,
             "Contact database");
    for (int k = 0; k < 3; ++k) io.List(f.LegacyLists[k], c[Legacy6 + k], 256, "44-byte list");
    for (int k = 0; k < 4; ++k) io.List(f.Messages[k], c[Sms9 + k], 100, "Messages");
    io.List(f.FMDadas, c[FMDadas], 101, "FM channels");
    io.List(f.LegacyRefs, c[Legacy14], 50000, "46-byte list");
    if constexpr (Io::Reading) {
        if (c[Legacy14] < 0 || c[Legacy14] > 50000) ThrowBadData(QStringLiteral("Byte-array list: %1 records").arg(c[Legacy14]));
        f.LegacyArrays.assign(static_cast<size_t>(c[Legacy14]), LegacyArrayRecord{});
    } else if (static_cast<int64_t>(f.LegacyArrays.size()) != c[Legacy14]) {
        throw TzError(ErrorKind::Bug, QStringLiteral("Byte-array list: %1 records counted as %2")
                                          .arg(f.LegacyArrays.size()).arg(c[Legacy14]));
    }
    for (LegacyArrayRecord& r : f.LegacyArrays) io.ArrayRecord(r);
    if (o.GroupCallS_Ext == 1)
        io.List(f.GroupLists, c[GCalls], 250, "RX group lists");
    else
        io.List(f.OldGroupLists, c[GCalls], 250, "RX group lists");
    io.Rec(f.EMG_Codes);
    io.Rec(f.AutoRepFreqs);
    io.Rec(f.Tone2_Decodes);
    io.Rec(f.ToneTip);
    io.Rec(f.GpsExampleText);
    int32_t friends = static_cast<int32_t>(f.Friends.size());
    io.I32(friends);
    io.List(f.Friends, friends, Tz5130::RxContactsStored, "Friends");
    io.Rec(f.RepeaterRanges);
    io.Rec(f.APRS);
    io.Rec(f.OptionalEx);
}
