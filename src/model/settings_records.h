/*
 * Declares the record types of the settings side of the codeplug as plain value structs. Each has
 * a defaulted == and a static Fields template that hands a visitor each member's name and
 * reference in declaration order; nested structs and arrays are passed whole. SettingsData nests
 * the 5-Tone, DTMF, 2-Tone, option, alarm and one-key settings. Tone2_Decode, Optional_Ex,
 * Opt_ToneTip and APRS_Information stand apart from it. Every packed size given in a comment
 * equals the sum of its members' sizes in declaration order, with no padding. A change to a member
 * therefore changes the size of each enclosing type as well.
 */
#pragma once
// Record types of the settings side of the codeplug: the settings record with its data head and its
// signalling, option, alarm and one-key members, the 2-Tone decode entries, the further settings,
// the tone-tip melodies and the APRS settings.
//
// Tables numbered from 1 in the radio's terms (5-Tone Info 1..100, InfoCode 1..16, 2-Tone Inf 1..24)
// are 0-based arrays here: number k is element k - 1. Reserved_* fields hold bytes that no editor
// shows; they keep the packed forms at their sizes (SettingsData 12581 bytes: head 14, Tone5Data
// 8192, DTMFData 399, Tone2Data 1096, Option 239, Alert 1149, OneKey 1492).
#include "model/contact_records.h"
#include "model/fixed_text.h"

#include <array>
#include <cstdint>

// ---- 5-Tone --------------------------------------------------------------------------------------

// A 5-Tone decode code. Packed form: 48 bytes.
struct Tone5Infomation2 {
    // Sum of the packed form: three single bytes, Tones 13, ToneShow 16 and Reserved_Info 16,
    // giving 48. InfoCode in Tone5Data multiplies this by 16, giving 768.
    uint8_t CodeType = 0;
    uint8_t UncodeAck = 0;
    // Stored apart from the texts; nothing in this type ties ToneCount to the length of Tones.
    uint8_t ToneCount = 0;
    FixedText<13> Tones;
    FixedText<16> ToneShow;
    std::array<uint8_t, 16> Reserved_Info{};

    // Compares every member in declaration order, reserved bytes included, so two codes that
    // differ only there are unequal.
    bool operator==(const Tone5Infomation2&) const = default;

    // Self is the struct or its const form, so one list serves visitors that read and visitors
    // that fill. A member missing from this list is never seen by any visitor.
    template <class Self, class F>
    static void Fields(Self& r, F&& f) {
        f("CodeType", r.CodeType);
        f("UncodeAck", r.UncodeAck);
        f("ToneCount", r.ToneCount);
        f("Tones", r.Tones);
        f("ToneShow", r.ToneShow);
        f("Reserved_Info", r.Reserved_Info);
    }
};

// A 5-Tone encode ID (also the start and end codes). Packed form: 72 bytes.
struct Tone5Info {
    // Sum of the packed form: ID 2, Valid 2, four single bytes, Tones 40, ToneShow 8 and
    // Reserved_Info 16, giving 72. The same layout serves InfoStart, InfoEnd and the 100 Info
    // entries.
    int16_t ID = 0;
    int16_t Valid = 0;
    uint8_t CodeType = 0;
    uint8_t ToneSet = 0;   // tone standard
    uint8_t ToneCount = 0;
    uint8_t ToneLong = 0;   // tone length
    FixedText<40> Tones;
    FixedText<8> ToneShow;
    // Visited like any other field, so bytes no editor shows still pass through every visitor
    // unchanged.
    std::array<uint8_t, 16> Reserved_Info{};

    bool operator==(const Tone5Info&) const = default;

    template <class Self, class F>
    static void Fields(Self& r, F&& f) {
        f("ID", r.ID);
        f("Valid", r.Valid);
        f("CodeType", r.CodeType);
        f("ToneSet", r.ToneSet);
        f("ToneCount", r.ToneCount);
        f("ToneLong", r.ToneLong);
        f("Tones", r.Tones);
        f("ToneShow", r.ToneShow);
        f("Reserved_Info", r.Reserved_Info);
    }
};

// 5-Tone settings. Packed form: 8192 bytes. The twelve bytes after UncodeTones2 hold R5toneDecUnits,
// eight bytes without a name, and R5toneDecAnyId.
struct Tone5Data {
    // Head of the packed form: five single bytes, UncodeTones_Reserved 6, four single bytes, seven
    // int16 (14), UncodeTones2 7, then 2 + 8 + 2, giving 48. The tables follow: 768 + 72 + 72 +
    // 7200 + 32 = 8144, and 48 + 8144 = 8192.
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
    // The seven int16 fields from here to FirstDelayAfterStop take 14 bytes. In the packed form
    // they follow the 15 bytes above, so they start at an odd offset.
    int16_t FirstDelay = 0;
    int16_t Beep = 0;
    int16_t ANI_InterChar = 0;
    int16_t StopTimeCode = 0;
    int16_t StopTime = 0;
    int16_t DecodeTime = 0;
    int16_t FirstDelayAfterStop = 0;
    FixedText<7> UncodeTones2;
    int16_t R5toneDecUnits = 0;
    std::array<uint8_t, 8> Reserved_R5tone{};
    int16_t R5toneDecAnyId = 0;
    // Decode code k is element k - 1; code 16 is InfoCode[15].
    std::array<Tone5Infomation2, 16> InfoCode{};   // decode codes 1..16
    Tone5Info InfoStart;
    Tone5Info InfoEnd;
    // Encode ID k is element k - 1, so ID 100 is Info[99]. 5-Tone references elsewhere in the
    // codeplug follow this table (Update_Tone).
    std::array<Tone5Info, 100> Info{};            // encode IDs 1..100
    // Digit d is element d. In 0.1 Hz units, a stored 12345 is 1234.5 Hz.
    std::array<int16_t, 16> CurTone5DefineTS{};   // user tone set, digits 0..F, 0.1 Hz

    bool operator==(const Tone5Data&) const = default;

    template <class Self, class F>
    static void Fields(Self& r, F&& f) {
        f("Ptt_ID", r.Ptt_ID);
        f("UncodeAck", r.UncodeAck);
        f("UncodeToneSet", r.UncodeToneSet);
        f("UncodeToneCount", r.UncodeToneCount);
        f("UncodeToneLong", r.UncodeToneLong);
        f("UncodeTones_Reserved", r.UncodeTones_Reserved);
        f("EncodeDelay", r.EncodeDelay);
        f("EndTM", r.EndTM);
        f("LockOutTM", r.LockOutTM);
        f("UncodeResetTime", r.UncodeResetTime);
        f("FirstDelay", r.FirstDelay);
        f("Beep", r.Beep);
        f("ANI_InterChar", r.ANI_InterChar);
        f("StopTimeCode", r.StopTimeCode);
        f("StopTime", r.StopTime);
        f("DecodeTime", r.DecodeTime);
        f("FirstDelayAfterStop", r.FirstDelayAfterStop);
        f("UncodeTones2", r.UncodeTones2);
        f("R5toneDecUnits", r.R5toneDecUnits);
        f("Reserved_R5tone", r.Reserved_R5tone);
        f("R5toneDecAnyId", r.R5toneDecAnyId);
        f("InfoCode", r.InfoCode);
        f("InfoStart", r.InfoStart);
        f("InfoEnd", r.InfoEnd);
        f("Info", r.Info);
        f("CurTone5DefineTS", r.CurTone5DefineTS);
    }
};

// ---- DTMF ----------------------------------------------------------------------------------------

// One DTMF code; "E" stands for "*" and "F" for "#". Packed form: 18 bytes.
struct DTMFEncInfo {
    // Packed form: 16 + 2 = 18. Example: "12E" stands for "12*" with Length 3, since E and F each
    // count as one digit.
    FixedText<16> Code;
    int16_t Length = 0;   // number of digits

    bool operator==(const DTMFEncInfo&) const = default;

    template <class Self, class F>
    static void Fields(Self& r, F&& f) {
        f("Code", r.Code);
        f("Length", r.Length);
    }
};

// DTMF settings. Packed form: 399 bytes, the last 12 after D_Code.
struct DTMFData {
    // Encode ID k is element k - 1. Packed form: EncInfo 16 × 18 = 288, the four single codes 72,
    // six int16 (12), DTMFID 3, six more int16 (12) and 12 reserved bytes, giving 399.
    std::array<DTMFEncInfo, 16> EncInfo{};   // encode IDs 1..16
    DTMFEncInfo EncStart;
    DTMFEncInfo EncEnd;
    DTMFEncInfo Kill;
    DTMFEncInfo Stun;
    int16_t InterCode = 0;
    int16_t GroupCode = 0;
    int16_t UncodeAck = 0;
    int16_t DTMF_TM = 0;
    int16_t EncodeDelay = 0;
    int16_t DTMF_DECTM = 0;
    // Three bytes long, so every int16 after it starts at an odd offset (375 onward) in the packed
    // form.
    FixedText<3> DTMFID;
    int16_t DTMF_Beep = 0;
    int16_t DTMF_ENDTM = 0;
    int16_t DTMF_LOCKOUTTM = 0;
    int16_t DTMFSpeed = 0;
    int16_t PTTID = 0;
    int16_t D_Code = 0;
    std::array<uint8_t, 12> Reserved_DTMF{};

    bool operator==(const DTMFData&) const = default;

    template <class Self, class F>
    static void Fields(Self& r, F&& f) {
        f("EncInfo", r.EncInfo);
        f("EncStart", r.EncStart);
        f("EncEnd", r.EncEnd);
        f("Kill", r.Kill);
        f("Stun", r.Stun);
        f("InterCode", r.InterCode);
        f("GroupCode", r.GroupCode);
        f("UncodeAck", r.UncodeAck);
        f("DTMF_TM", r.DTMF_TM);
        f("EncodeDelay", r.EncodeDelay);
        f("DTMF_DECTM", r.DTMF_DECTM);
        f("DTMFID", r.DTMFID);
        f("DTMF_Beep", r.DTMF_Beep);
        f("DTMF_ENDTM", r.DTMF_ENDTM);
        f("DTMF_LOCKOUTTM", r.DTMF_LOCKOUTTM);
        f("DTMFSpeed", r.DTMFSpeed);
        f("PTTID", r.PTTID);
        f("D_Code", r.D_Code);
        f("Reserved_DTMF", r.Reserved_DTMF);
    }
};

// ---- 2-Tone --------------------------------------------------------------------------------------

// A 2-Tone encode ID. Packed form: 44 bytes.
struct tone2inf {
    // Packed form: 2 + 2 + 8 + 8 + 8 + 16 = 44. Both tones are doubles in Hz.
    int16_t ID = 0;
    int16_t Valid = 0;
    double FirstTone = 0;    // Hz
    double SecondTone = 0;   // Hz
    FixedText<8> ToneShow;
    std::array<uint8_t, 16> Reserved_Inf{};

    bool operator==(const tone2inf&) const = default;

    template <class Self, class F>
    static void Fields(Self& r, F&& f) {
        f("ID", r.ID);
        f("Valid", r.Valid);
        f("FirstTone", r.FirstTone);
        f("SecondTone", r.SecondTone);
        f("ToneShow", r.ToneShow);
        f("Reserved_Inf", r.Reserved_Inf);
    }
};

// 2-Tone settings. Packed form: 1096 bytes.
struct Tone2Data {
    // Packed form: two doubles (16), eight single bytes, Reserved_Tone2 16, giving 40; then Inf 24
    // × 44 = 1056, for 1096.
    double Decode_FirstTone = 0;    // Hz
    double Decode_SecondTone = 0;   // Hz
    uint8_t Decode_ACK = 0;
    uint8_t Tone1 = 0;
    uint8_t Tone2 = 0;
    uint8_t LongTone = 0;
    uint8_t Interval = 0;
    uint8_t ResetTime = 0;
    uint8_t Beep = 0;
    uint8_t DecodeType = 0;
    std::array<uint8_t, 16> Reserved_Tone2{};
    // Encode ID k is element k - 1, so ID 24 is Inf[23].
    std::array<tone2inf, 24> Inf{};   // encode IDs 1..24

    bool operator==(const Tone2Data&) const = default;

    template <class Self, class F>
    static void Fields(Self& r, F&& f) {
        f("Decode_FirstTone", r.Decode_FirstTone);
        f("Decode_SecondTone", r.Decode_SecondTone);
        f("Decode_ACK", r.Decode_ACK);
        f("Tone1", r.Tone1);
        f("Tone2", r.Tone2);
        f("LongTone", r.LongTone);
        f("Interval", r.Interval);
        f("ResetTime", r.ResetTime);
        f("Beep", r.Beep);
        f("DecodeType", r.DecodeType);
        f("Reserved_Tone2", r.Reserved_Tone2);
        f("Inf", r.Inf);
    }
};

// An entry of the 2-Tone decode table. Its ID is its index 0..15, not index + 1. Packed form: 53 bytes.
struct Tone2_Decode {
    // Packed form: 2 + 2 + 8 + 8 + 1 + 16 + 16 = 53. The entry at index 3 carries ID 3, unlike the
    // encode tables, where number k sits at k - 1.
    int16_t ID = 0;
    int16_t Valid = 0;
    double FirstTone = 0;    // Hz
    double SecondTone = 0;   // Hz
    uint8_t Decode_ACK = 0;
    FixedText<16> ToneShow;
    std::array<uint8_t, 16> Reserved_Decode{};

    bool operator==(const Tone2_Decode&) const = default;

    template <class Self, class F>
    static void Fields(Self& r, F&& f) {
        f("ID", r.ID);
        f("Valid", r.Valid);
        f("FirstTone", r.FirstTone);
        f("SecondTone", r.SecondTone);
        f("Decode_ACK", r.Decode_ACK);
        f("ToneShow", r.ToneShow);
        f("Reserved_Decode", r.Reserved_Decode);
    }
};

// ---- Optional settings ---------------------------------------------------------------------------

// The general settings. Packed form: 239 bytes: two bytes without a name follow Start_Char2 and one
// follows Ext_Opt2.
struct Option {
    // The programmable keys of PF, in this order: short presses, then long presses.
    enum PfKey { PF1_S, PF2_S, PF3_S, P1_S, P2_S, PF1_L, PF2_L, PF3_L, P1_L, P2_L, PfKeyCount };

    // Packed form: sixteen int16 (32), PF 20, thirty int16 (60), texts 14 + 2 + 8, eight int16
    // (16), five bytes, Start_Char2 14, two reserved, five bytes, AprsTxFreq 8, three bytes, four
    // floats (16), 28 bytes, one reserved and five bytes, giving 239.
    int16_t Beep = 0;
    int16_t DSP = 0;
    int16_t KeyLock = 0;
    int16_t AutoPowerOff = 0;
    int16_t TOT = 0;
    int16_t Language = 0;
    int16_t StartDspSet = 0;
    int16_t Password = 0;
    int16_t Step = 0;
    int16_t SQL1 = 0;
    int16_t SQL2 = 0;
    int16_t PowerSave = 0;
    int16_t VOX = 0;
    int16_t VOX_Delay = 0;
    int16_t ScanType = 0;
    int16_t MicLevel = 0;
    // Indexed by PfKey, so PF[P1_L] is PF[8]. PfKeyCount sizes the array at 10, which is 20 bytes.
    std::array<int16_t, PfKeyCount> PF{};   // key-function codes, see PfKey
    int16_t RMV1 = 0;
    int16_t RMV2 = 0;
    int16_t STE_Type = 0;
    int16_t STE_Freq = 0;
    int16_t GroupTalkHold = 0;
    int16_t PersonTalkHold = 0;
    int16_t PreWave = 0;
    int16_t Preamble = 0;
    // Kept naming an FM channel in use, the first one, or 0 (Update_FM).
    int16_t Work_FMCH = 0;
    int16_t FM_VFO = 0;
    // Zone indexes. When their zone goes out of use they take the first zone in use (Update_Zone).
    int16_t Work_Zone1 = 0;
    int16_t Work_Zone2 = 0;
    int16_t FM_En = 0;
    int16_t Record_En = 0;
    int16_t FailAlarm = 0;
    int16_t MonType = 0;
    int16_t Lightness = 0;
    int16_t AutoBKLightTime = 0;
    int16_t Gps = 0;
    int16_t MsgRing = 0;
    int16_t FreqDis = 0;
    int16_t FmMon = 0;
    int16_t MainState = 0;
    int16_t SubMode = 0;
    int16_t TBST = 0;
    int16_t CallRing = 0;
    int16_t TmZone = 0;
    int16_t TalkTips = 0;
    int16_t OverVoice = 0;
    int16_t VoxHeadset = 0;
    FixedText<14> Start_Char;   // boot text, first line
    FixedText<2> Reserved_Start_Char;
    FixedText<8> Password_Char;   // power-on password
    int16_t Reserved_EMG_Kind = 0;
    int16_t Voice_Note = 0;
    int16_t SqOnVoice = 0;
    int16_t IdleWait = 0;
    int16_t MissCallFilter = 0;
    int16_t Boot_Sound = 0;
    int16_t TalkOverPoint = 0;
    int16_t MaxVol = 0;
    uint8_t DigiStunKillEn = 0;
    uint8_t Reserved_DigiKillEn = 0;
    uint8_t RemoteMoniEn = 0;
    uint8_t GpsReplyEn = 0;
    uint8_t ContactOutSetEn = 0;
    FixedText<14> Start_Char2;   // boot text, second line
    std::array<uint8_t, 2> Reserved_Option1{};
    uint8_t PfLongTime = 0;
    uint8_t VolNoteEn = 0;
    uint8_t AutoRepeater = 0;
    uint8_t DigiMoni = 0;
    uint8_t AprsUpDate = 0;
    // A double in MHz, unlike the float scan limits below. APRS_Information holds its own
    // AprsTxFreq and AprsUpDate, and nothing in this file links the two pairs.
    double AprsTxFreq = 0;   // MHz
    uint8_t ManDownWait = 0;
    uint8_t AnaHoldTime = 0;
    uint8_t DateDisKind = 0;
    // Four-byte floats, not doubles; each adds 4 to the packed size.
    float VfoScanFreq0 = 0;   // VFO scan limits, MHz: band 0 lower, upper, band 1 lower, upper
    float VfoScanFreq1 = 0;
    float VfoScanFreq2 = 0;
    float VfoScanFreq3 = 0;
    // Auto-repeater offset choices. Update_AutoRepFreq sets one to 0 when the entry it names holds
    // no offset.
    uint8_t UhfAutoRep = 0;
    uint8_t VhfAutoRep = 0;
    uint8_t CurTalkPathHold = 0;
    // Zone index, with 255 meaning off. Update_Zone sets it to off when its zone goes out of use.
    uint8_t PriZoneA = 0;
    uint8_t PriZoneB = 0;
    uint8_t EnSoundEffect = 0;
    uint8_t MsgOacsuSet = 0;
    uint8_t DigiMoniCc = 0;
    uint8_t DigiMoniId = 0;
    uint8_t DigiMoniSlot = 0;
    uint8_t LastCallDis = 0;
    uint8_t EarMaxVol = 0;
    uint8_t GpsTextUsed = 0;
    uint8_t RecordDelay = 0;
    uint8_t CallModeDisKind = 0;
    uint8_t BlueToothOn = 0;
    uint8_t MicInBlueTooth = 0;
    uint8_t SpkInBlueTooth = 0;
    uint8_t WtRecordNote = 0;
    uint8_t MeasurePeriod = 0;
    uint8_t BhtMicGain = 0;
    uint8_t BhtSpkGain = 0;
    uint8_t ChanNumDisKind = 0;
    uint8_t MenuDisWorkContact = 0;
    uint8_t WanderPerod = 0;
    uint8_t Ext_Opt1 = 0;
    uint8_t WanderEffectWait = 0;
    uint8_t Ext_Opt2 = 0;
    std::array<uint8_t, 1> Reserved_Option2{};
    uint8_t Scan_Pri_Current = 0;
    uint8_t GroupCallS_Ext = 0;
    uint8_t Contact_Compression = 0;
    uint8_t RX_Contact_Compression = 0;
    uint8_t File_Optimization = 0;

    bool operator==(const Option&) const = default;

    template <class Self, class F>
    static void Fields(Self& r, F&& f) {
        f("Beep", r.Beep);
        f("DSP", r.DSP);
        f("KeyLock", r.KeyLock);
        f("AutoPowerOff", r.AutoPowerOff);
        f("TOT", r.TOT);
        f("Language", r.Language);
        f("StartDspSet", r.StartDspSet);
        f("Password", r.Password);
        f("Step", r.Step);
        f("SQL1", r.SQL1);
        f("SQL2", r.SQL2);
        f("PowerSave", r.PowerSave);
        f("VOX", r.VOX);
        f("VOX_Delay", r.VOX_Delay);
        f("ScanType", r.ScanType);
        f("MicLevel", r.MicLevel);
        f("PF", r.PF);
        f("RMV1", r.RMV1);
        f("RMV2", r.RMV2);
        f("STE_Type", r.STE_Type);
        f("STE_Freq", r.STE_Freq);
        f("GroupTalkHold", r.GroupTalkHold);
        f("PersonTalkHold", r.PersonTalkHold);
        f("PreWave", r.PreWave);
        f("Preamble", r.Preamble);
        f("Work_FMCH", r.Work_FMCH);
        f("FM_VFO", r.FM_VFO);
        f("Work_Zone1", r.Work_Zone1);
        f("Work_Zone2", r.Work_Zone2);
        f("FM_En", r.FM_En);
        f("Record_En", r.Record_En);
        f("FailAlarm", r.FailAlarm);
        f("MonType", r.MonType);
        f("Lightness", r.Lightness);
        f("AutoBKLightTime", r.AutoBKLightTime);
        f("Gps", r.Gps);
        f("MsgRing", r.MsgRing);
        f("FreqDis", r.FreqDis);
        f("FmMon", r.FmMon);
        f("MainState", r.MainState);
        f("SubMode", r.SubMode);
        f("TBST", r.TBST);
        f("CallRing", r.CallRing);
        f("TmZone", r.TmZone);
        f("TalkTips", r.TalkTips);
        f("OverVoice", r.OverVoice);
        f("VoxHeadset", r.VoxHeadset);
        f("Start_Char", r.Start_Char);
        f("Reserved_Start_Char", r.Reserved_Start_Char);
        f("Password_Char", r.Password_Char);
        f("Reserved_EMG_Kind", r.Reserved_EMG_Kind);
        f("Voice_Note", r.Voice_Note);
        f("SqOnVoice", r.SqOnVoice);
        f("IdleWait", r.IdleWait);
        f("MissCallFilter", r.MissCallFilter);
        f("Boot_Sound", r.Boot_Sound);
        f("TalkOverPoint", r.TalkOverPoint);
        f("MaxVol", r.MaxVol);
        f("DigiStunKillEn", r.DigiStunKillEn);
        f("Reserved_DigiKillEn", r.Reserved_DigiKillEn);
        f("RemoteMoniEn", r.RemoteMoniEn);
        f("GpsReplyEn", r.GpsReplyEn);
        f("ContactOutSetEn", r.ContactOutSetEn);
        f("Start_Char2", r.Start_Char2);
        f("Reserved_Option1", r.Reserved_Option1);
        f("PfLongTime", r.PfLongTime);
        f("VolNoteEn", r.VolNoteEn);
        f("AutoRepeater", r.AutoRepeater);
        f("DigiMoni", r.DigiMoni);
        f("AprsUpDate", r.AprsUpDate);
        f("AprsTxFreq", r.AprsTxFreq);
        f("ManDownWait", r.ManDownWait);
        f("AnaHoldTime", r.AnaHoldTime);
        f("DateDisKind", r.DateDisKind);
        f("VfoScanFreq0", r.VfoScanFreq0);
        f("VfoScanFreq1", r.VfoScanFreq1);
        f("VfoScanFreq2", r.VfoScanFreq2);
        f("VfoScanFreq3", r.VfoScanFreq3);
        f("UhfAutoRep", r.UhfAutoRep);
        f("VhfAutoRep", r.VhfAutoRep);
        f("CurTalkPathHold", r.CurTalkPathHold);
        f("PriZoneA", r.PriZoneA);
        f("PriZoneB", r.PriZoneB);
        f("EnSoundEffect", r.EnSoundEffect);
        f("MsgOacsuSet", r.MsgOacsuSet);
        f("DigiMoniCc", r.DigiMoniCc);
        f("DigiMoniId", r.DigiMoniId);
        f("DigiMoniSlot", r.DigiMoniSlot);
        f("LastCallDis", r.LastCallDis);
        f("EarMaxVol", r.EarMaxVol);
        f("GpsTextUsed", r.GpsTextUsed);
        f("RecordDelay", r.RecordDelay);
        f("CallModeDisKind", r.CallModeDisKind);
        f("BlueToothOn", r.BlueToothOn);
        f("MicInBlueTooth", r.MicInBlueTooth);
        f("SpkInBlueTooth", r.SpkInBlueTooth);
        f("WtRecordNote", r.WtRecordNote);
        f("MeasurePeriod", r.MeasurePeriod);
        f("BhtMicGain", r.BhtMicGain);
        f("BhtSpkGain", r.BhtSpkGain);
        f("ChanNumDisKind", r.ChanNumDisKind);
        f("MenuDisWorkContact", r.MenuDisWorkContact);
        f("WanderPerod", r.WanderPerod);
        f("Ext_Opt1", r.Ext_Opt1);
        f("WanderEffectWait", r.WanderEffectWait);
        f("Ext_Opt2", r.Ext_Opt2);
        f("Reserved_Option2", r.Reserved_Option2);
        f("Scan_Pri_Current", r.Scan_Pri_Current);
        f("GroupCallS_Ext", r.GroupCallS_Ext);
        f("Contact_Compression", r.Contact_Compression);
        f("RX_Contact_Compression", r.RX_Contact_Compression);
        f("File_Optimization", r.File_Optimization);
    }
};

// The further settings. Packed form: 156 bytes; 30 bytes without a name follow ExtPttLock.
struct Optional_Ex {
    // Packed form: four doubles (32), thirty-nine single bytes, four doubles (32), twenty-three
    // single bytes and Reserved_Ex 30, giving 156.
    double AutoRepFreq0 = 0;   // VHF auto-repeater range lower, upper; UHF lower, upper (MHz)
    double AutoRepFreq1 = 0;
    double AutoRepFreq2 = 0;
    double AutoRepFreq3 = 0;
    uint8_t AutoRepeaterB = 0;
    uint8_t BookOwnId = 0;
    uint8_t AprsDistanceDis = 0;
    uint8_t StartChUse = 0;
    // Zone indexes for the two power-on zones. When the zone changes through upkeep, the matching
    // StartCurChan goes to 0.
    uint8_t StartZone1 = 0;
    uint8_t StartZone2 = 0;
    // A 1-based position among the power-on zone's members, with 0 meaning the VFO. Example: 3 is
    // the zone's third member. A value beyond the zone's member count becomes 0 (Update_Zone).
    uint8_t StartCurChan1 = 0;
    uint8_t StartCurChan2 = 0;
    uint8_t MenuLowPower = 0;
    uint8_t BsModeCheck = 0;
    uint8_t TimeBsCheck = 0;
    uint8_t BsCheckTimes = 0;
    uint8_t FixRomanStartOp = 0;
    uint8_t TxDimWait = 0;
    uint8_t DiviDisEn = 0;
    uint8_t LastHeardChanSet = 0;
    uint8_t ChanNameColour = 0;
    uint8_t OutRepNote = 0;
    uint8_t RxDimWait = 0;
    uint8_t TimeRoamOn = 0;
    // A roaming-zone index, unlike a channel's CurRoamZone, which is a number with 0 meaning none.
    // It takes the first roaming zone in use when its zone goes out of use.
    uint8_t CurRoamZone = 0;
    uint8_t RoamEffectChanDis = 0;
    uint8_t FixTimeMute = 0;
    uint8_t comVersion = 0;
    uint8_t OutNoteTimes = 0;
    uint8_t StartTestGps = 0;
    uint8_t StartResetEn = 0;
    uint8_t BhtHoldTime = 0;
    uint8_t BhtHoldDelay = 0;
    uint8_t WxAlarmSign = 0;
    uint8_t BhtPttHold = 0;
    // Kept by Update_AutoRepFreq like UhfAutoRep and VhfAutoRep in Option.
    uint8_t UhfAutoRep2 = 0;
    uint8_t VhfAutoRep2 = 0;
    uint8_t CurUhfAutoRep = 0;
    uint8_t CurVhfAutoRep = 0;
    uint8_t PttSleepTime = 0;
    uint8_t GpsMode = 0;
    uint8_t SteTime = 0;
    uint8_t CallSignColour = 0;
    double AutoRepMinFreqV2 = 0;
    double AutoRepMaxFreqV2 = 0;
    double AutoRepMinFreqU2 = 0;
    // The lowercase spelling is also the name handed to visitors, so renaming the member changes
    // the text that Fields passes as well.
    double autoRepMaxFreqU2 = 0;
    uint8_t DialGroupHold = 0;
    uint8_t DialPrivateHold = 0;
    uint8_t ChanNameColourB = 0;
    uint8_t DigiEmgKind = 0;
    uint8_t WorkCharDisColour = 0;
    uint8_t bkpic = 0;
    uint8_t TotPreEn = 0;
    uint8_t TxAgcCon = 0;
    uint8_t ZoneNameColourA = 0;
    uint8_t ZoneNameColourB = 0;
    uint8_t ApoKind = 0;
    uint8_t SmsFormat = 0;
    uint8_t ChanDisCtr = 0;
    uint8_t AnaSqOnVoice = 0;
    uint8_t DateDisFormat = 0;
    uint8_t AnaMic = 0;
    uint8_t ZoneBarsEn = 0;
    uint8_t VcallRpheader = 0;
    uint8_t SateLocalKind = 0;
    uint8_t SateTxPower = 0;
    uint8_t SateAnaSql = 0;
    uint8_t SateAosLimit = 0;
    uint8_t ExtPttLock = 0;
    std::array<uint8_t, 30> Reserved_Ex{};

    bool operator==(const Optional_Ex&) const = default;

    template <class Self, class F>
    static void Fields(Self& r, F&& f) {
        f("AutoRepFreq0", r.AutoRepFreq0);
        f("AutoRepFreq1", r.AutoRepFreq1);
        f("AutoRepFreq2", r.AutoRepFreq2);
        f("AutoRepFreq3", r.AutoRepFreq3);
        f("AutoRepeaterB", r.AutoRepeaterB);
        f("BookOwnId", r.BookOwnId);
        f("AprsDistanceDis", r.AprsDistanceDis);
        f("StartChUse", r.StartChUse);
        f("StartZone1", r.StartZone1);
        f("StartZone2", r.StartZone2);
        f("StartCurChan1", r.StartCurChan1);
        f("StartCurChan2", r.StartCurChan2);
        f("MenuLowPower", r.MenuLowPower);
        f("BsModeCheck", r.BsModeCheck);
        f("TimeBsCheck", r.TimeBsCheck);
        f("BsCheckTimes", r.BsCheckTimes);
        f("FixRomanStartOp", r.FixRomanStartOp);
        f("TxDimWait", r.TxDimWait);
        f("DiviDisEn", r.DiviDisEn);
        f("LastHeardChanSet", r.LastHeardChanSet);
        f("ChanNameColour", r.ChanNameColour);
        f("OutRepNote", r.OutRepNote);
        f("RxDimWait", r.RxDimWait);
        f("TimeRoamOn", r.TimeRoamOn);
        f("CurRoamZone", r.CurRoamZone);
        f("RoamEffectChanDis", r.RoamEffectChanDis);
        f("FixTimeMute", r.FixTimeMute);
        f("comVersion", r.comVersion);
        f("OutNoteTimes", r.OutNoteTimes);
        f("StartTestGps", r.StartTestGps);
        f("StartResetEn", r.StartResetEn);
        f("BhtHoldTime", r.BhtHoldTime);
        f("BhtHoldDelay", r.BhtHoldDelay);
        f("WxAlarmSign", r.WxAlarmSign);
        f("BhtPttHold", r.BhtPttHold);
        f("UhfAutoRep2", r.UhfAutoRep2);
        f("VhfAutoRep2", r.VhfAutoRep2);
        f("CurUhfAutoRep", r.CurUhfAutoRep);
        f("CurVhfAutoRep", r.CurVhfAutoRep);
        f("PttSleepTime", r.PttSleepTime);
        f("GpsMode", r.GpsMode);
        f("SteTime", r.SteTime);
        f("CallSignColour", r.CallSignColour);
        f("AutoRepMinFreqV2", r.AutoRepMinFreqV2);
        f("AutoRepMaxFreqV2", r.AutoRepMaxFreqV2);
        f("AutoRepMinFreqU2", r.AutoRepMinFreqU2);
        f("autoRepMaxFreqU2", r.autoRepMaxFreqU2);
        f("DialGroupHold", r.DialGroupHold);
        f("DialPrivateHold", r.DialPrivateHold);
        f("ChanNameColourB", r.ChanNameColourB);
        f("DigiEmgKind", r.DigiEmgKind);
        f("WorkCharDisColour", r.WorkCharDisColour);
        f("bkpic", r.bkpic);
        f("TotPreEn", r.TotPreEn);
        f("TxAgcCon", r.TxAgcCon);
        f("ZoneNameColourA", r.ZoneNameColourA);
        f("ZoneNameColourB", r.ZoneNameColourB);
        f("ApoKind", r.ApoKind);
        f("SmsFormat", r.SmsFormat);
        f("ChanDisCtr", r.ChanDisCtr);
        f("AnaSqOnVoice", r.AnaSqOnVoice);
        f("DateDisFormat", r.DateDisFormat);
        f("AnaMic", r.AnaMic);
        f("ZoneBarsEn", r.ZoneBarsEn);
        f("VcallRpheader", r.VcallRpheader);
        f("SateLocalKind", r.SateLocalKind);
        f("SateTxPower", r.SateTxPower);
        f("SateAnaSql", r.SateAnaSql);
        f("SateAosLimit", r.SateAosLimit);
        f("ExtPttLock", r.ExtPttLock);
        f("Reserved_Ex", r.Reserved_Ex);
    }
};

// One step of a tone-tip melody.
struct ToneTip {
    // Packed as two int32, 8 bytes per step.
    int32_t Freq = 0;   // Hz, 0 = pause
    int32_t Time = 0;   // ms

    bool operator==(const ToneTip&) const = default;

    template <class Self, class F>
    static void Fields(Self& r, F&& f) {
        f("Freq", r.Freq);
        f("Time", r.Time);
    }
};

// The five tone-tip melodies of five steps each. Packed form: 200 bytes.
struct Opt_ToneTip {
    // Five melodies of five steps, each step 8 bytes: 5 × 5 × 8 = 200.
    std::array<ToneTip, 5> S{};
    std::array<ToneTip, 5> E{};
    std::array<ToneTip, 5> O{};
    std::array<ToneTip, 5> A{};
    std::array<ToneTip, 5> B{};

    bool operator==(const Opt_ToneTip&) const = default;

    template <class Self, class F>
    static void Fields(Self& r, F&& f) {
        f("S", r.S);
        f("E", r.E);
        f("O", r.O);
        f("A", r.A);
        f("B", r.B);
    }
};

// ---- Alarms and one-key calls --------------------------------------------------------------------

// The alarm settings. Packed form: 1149 bytes.
struct Alert {
    // The twenty int16 fields (40) and the four 250-byte texts (1000) take 1040 of the 1149 bytes;
    // AlarmContact's packed form is the other 109.
    int16_t AnaKind = 0;
    int16_t ToneType = 0;
    // A signalling reference; Update_Tone keeps it following its table.
    int16_t Tone_ID = 0;
    int16_t Time = 0;
    int16_t Tx_Time = 0;
    int16_t Rx_Time = 0;
    // Channel reference, repaired on every Update_CH call, as is DigiChan.
    int16_t AnaChan = 0;
    int16_t Set1 = 0;
    int16_t Cycle = 0;
    int16_t DigiKind = 0;
    int16_t DigiChan = 0;
    int16_t Digi_Time = 0;
    int16_t Digi_Tx_Time = 0;
    int16_t Digi_Rx_Time = 0;
    int16_t Digi_Set = 0;
    int16_t Digi_Cycle = 0;
    int16_t AloneTime = 0;
    int16_t AloneProTime = 0;
    int16_t AloneAck = 0;
    int16_t DigiAlarmRevEn = 0;
    ContactRecord AlarmContact;   // the contact the digital alarm calls
    FixedText<250> SMS_Str;
    FixedText<250> D_Stun_Str;
    FixedText<250> D_Kill_Str;
    FixedText<250> D_Awake_Str;

    bool operator==(const Alert&) const = default;

    template <class Self, class F>
    static void Fields(Self& r, F&& f) {
        f("AnaKind", r.AnaKind);
        f("ToneType", r.ToneType);
        f("Tone_ID", r.Tone_ID);
        f("Time", r.Time);
        f("Tx_Time", r.Tx_Time);
        f("Rx_Time", r.Rx_Time);
        f("AnaChan", r.AnaChan);
        f("Set1", r.Set1);
        f("Cycle", r.Cycle);
        f("DigiKind", r.DigiKind);
        f("DigiChan", r.DigiChan);
        f("Digi_Time", r.Digi_Time);
        f("Digi_Tx_Time", r.Digi_Tx_Time);
        f("Digi_Rx_Time", r.Digi_Rx_Time);
        f("Digi_Set", r.Digi_Set);
        f("Digi_Cycle", r.Digi_Cycle);
        f("AloneTime", r.AloneTime);
        f("AloneProTime", r.AloneProTime);
        f("AloneAck", r.AloneAck);
        f("DigiAlarmRevEn", r.DigiAlarmRevEn);
        f("AlarmContact", r.AlarmContact);
        f("SMS_Str", r.SMS_Str);
        f("D_Stun_Str", r.D_Stun_Str);
        f("D_Kill_Str", r.D_Kill_Str);
        f("D_Awake_Str", r.D_Awake_Str);
    }
};

// An analog quick call (the name is spelled so).
struct QiuckCall {
    // Packed form 4 bytes. Call_ID follows the signalling tables (Update_Tone).
    int16_t Kind = 0;
    int16_t Call_ID = 0;

    bool operator==(const QiuckCall&) const = default;

    template <class Self, class F>
    static void Fields(Self& r, F&& f) {
        f("Kind", r.Kind);
        f("Call_ID", r.Call_ID);
    }
};

// A state text.
struct StatusInformation {
    int16_t Valid = 0;
    // Range 1..32 for the 32 entries of OneKey.
    int16_t ID = 0;   // 1..32
    FixedText<32> Content;

    bool operator==(const StatusInformation&) const = default;

    template <class Self, class F>
    static void Fields(Self& r, F&& f) {
        f("Valid", r.Valid);
        f("ID", r.ID);
        f("Content", r.Content);
    }
};

// A one-touch key.
struct OneKeys {
    // Packed form: seven int16 and the int32 CallList, 14 + 4 = 18.
    int16_t Kind = 0;
    int16_t MenuType = 0;
    int16_t CallAttr = 0;
    // A contact number, used when CallAttr is 2. CallKind is then set from the contact's call
    // type: type 1 gives 0, type 2 gives 2, any other type gives 1 (Conv_CallType).
    int32_t CallList = 0;
    int16_t CallKind = 0;
    int16_t Content_ID = 0;
    // Rewritten when contacts are packed or renumbered after a radio read, along with CallList.
    int16_t Call_ID_Index = 0;   // index of the called contact, -1 = none
    int16_t Content_Index = 0;   // index of the sent content, -1 = none

    bool operator==(const OneKeys&) const = default;

    template <class Self, class F>
    static void Fields(Self& r, F&& f) {
        f("Kind", r.Kind);
        f("MenuType", r.MenuType);
        f("CallAttr", r.CallAttr);
        f("CallList", r.CallList);
        f("CallKind", r.CallKind);
        f("Content_ID", r.Content_ID);
        f("Call_ID_Index", r.Call_ID_Index);
        f("Content_Index", r.Content_Index);
    }
};

// Quick calls, state texts and one-touch keys. Packed form: 1492 bytes.
struct OneKey {
    // The :: on each element type is needed because each member shares its type's name. Inside the
    // class, a plain QiuckCall would come to name the member, and a name whose meaning changes
    // within a class is ill-formed. Packed form: 4 × 4 + 32 × 36 + 18 × 18 = 16 + 1152 + 324 =
    // 1492.
    std::array<::QiuckCall, 4> QiuckCall{};
    std::array<::StatusInformation, 32> StatusInformation{};
    std::array<::OneKeys, 18> OneKeys{};

    bool operator==(const OneKey&) const = default;

    template <class Self, class F>
    static void Fields(Self& r, F&& f) {
        f("QiuckCall", r.QiuckCall);
        f("StatusInformation", r.StatusInformation);
        f("OneKeys", r.OneKeys);
    }
};

// ---- The settings record -------------------------------------------------------------------------

// The data head and the settings that are not lists.
struct SettingsData {
    // Head: 8 + 2 + 4 = 14 bytes. The nested settings below are written with :: for the same
    // reason as in OneKey. 14 + 8192 + 399 + 1096 + 239 + 1149 + 1492 = 12581.
    FixedText<8> Model;     // model code of the data
    int16_t Band = 0;       // band code 0..17
    FixedText<4> Version;   // data version
    ::Tone5Data Tone5Data;
    ::DTMFData DTMFData;
    ::Tone2Data Tone2Data;
    ::Option Option;
    ::Alert Alert;
    ::OneKey OneKey;

    bool operator==(const SettingsData&) const = default;

    template <class Self, class F>
    static void Fields(Self& r, F&& f) {
        f("Model", r.Model);
        f("Band", r.Band);
        f("Version", r.Version);
        f("Tone5Data", r.Tone5Data);
        f("DTMFData", r.DTMFData);
        f("Tone2Data", r.Tone2Data);
        f("Option", r.Option);
        f("Alert", r.Alert);
        f("OneKey", r.OneKey);
    }
};

// ---- APRS ----------------------------------------------------------------------------------------

// An entry of the APRS receive filter.
struct ANA_APRS {
    // One of the 32 entries of APRS_Information's receive filter.
    int16_t RecAllow = 0;
    FixedText<6> ID;   // call sign
    int16_t SSID = 0;

    bool operator==(const ANA_APRS&) const = default;

    template <class Self, class F>
    static void Fields(Self& r, F&& f) {
        f("RecAllow", r.RecAllow);
        f("ID", r.ID);
        f("SSID", r.SSID);
    }
};

// The APRS settings. Reserved_Aprs1 to Reserved_Aprs3 are carried between the radio, the record and
// the data file only; AprsRadioByte is carried by the radio codec only.
struct APRS_Information {
    // Reserved_Aprs1 to Reserved_Aprs3 and AprsRadioByte are named in Fields like any other
    // member. A visitor that is not to carry them has to leave them out by name itself.
    int16_t AprsUpDate = 0;
    double AprsTxFreq = 0;   // MHz
    int16_t AprsTxDelay = 0;
    int16_t AprsTxCdt = 0;
    int16_t AprsCtc = 0;
    int16_t AprsDcs = 0;
    int16_t AprsTxSpace = 0;
    int16_t AprsFixTime = 0;
    int16_t AprsBeep = 0;
    int16_t FixPoinsion = 0;
    int16_t LatiDegree = 0;   // own position
    int16_t LatiMinInt = 0;
    int16_t LatiMinMark = 0;
    int16_t LatiKind = 0;
    int16_t LongtiDegree = 0;
    int16_t LongtiMinInt = 0;
    int16_t LongtiMinMark = 0;
    int16_t LongtiKind = 0;
    FixedText<6> DestAdd;
    int16_t DestId = 0;
    FixedText<6> SourceAdd;
    int16_t SourceId = 0;
    FixedText<20> GateAdd;      // the path
    FixedText<1> GpsTable;      // symbol table
    FixedText<1> GpsIcon;       // symbol
    FixedText<60> AprsTxText;   // beacon text
    uint8_t AprsTxPower = 0;
    uint8_t AprsPrewave = 0;
    uint8_t AprsUpKind = 0;
    uint8_t DigiAprsUpDate = 0;
    uint8_t DigiUpNum = 0;
    // Channel numbers, with 0 meaning none. They are renumbered with the channel table, so a moved
    // channel keeps its report slot.
    std::array<int16_t, 8> DigiUpChan{};
    int32_t DigiUpId = 0;
    uint8_t DigiUpAttr = 0;
    uint8_t AprsRoamSet = 0;
    std::array<uint8_t, 8> DigiAprsSlot{};
    uint8_t AprsBsEnWait = 0;
    uint8_t Reserved_Aprs1 = 0;
    uint8_t AnaAprsIdCheck = 0;
    int32_t Reserved_Aprs2 = 0;
    uint8_t Reserved_Aprs3 = 0;
    std::array<int32_t, 8> DigiUpId1{};
    std::array<uint8_t, 8> DigiUpAttr1{};
    // Receive-filter entries; the :: keeps the element type distinct from this member of the same
    // name.
    std::array<::ANA_APRS, 32> ANA_APRS{};
    FixedText<36> GateAdd1;
    int16_t AprsDisTime = 0;
    int32_t AprsHighData = 0;
    uint8_t AprsRecFilter_bit_0 = 0;
    uint8_t AprsRecFilter_bit_1 = 0;
    uint8_t AprsRecFilter_bit_2 = 0;
    uint8_t AprsRecFilter_bit_3 = 0;
    uint8_t AprsRecFilter_bit_4 = 0;
    uint8_t AprsRecFilter_bit_5 = 0;
    uint8_t AprsRecFilter_bit_6 = 0;
    uint8_t AprsRecFilter_bit_7 = 0;
    uint8_t AprsRecFilter_bit_8 = 0;
    uint8_t AnaAprsTxWn = 0;
    uint8_t highunit = 0;
    // Eight doubles in MHz.
    std::array<double, 8> AprsTxFreq1{};   // MHz
    uint8_t AprsPassAll = 0;
    uint8_t AprsRadioByte = 0;
    // A fixed position is spread over the same element of the eight arrays of its group. The first
    // group holds 4 positions and the second 3, so the two groups cannot share one index range.
    std::array<int16_t, 4> LatiDegree_1{};   // first group of fixed positions
    std::array<int16_t, 4> LatiMinInt_1{};
    std::array<int16_t, 4> LatiMinMark_1{};
    std::array<int16_t, 4> LatiKind_1{};
    std::array<int16_t, 4> LongtiDegree_1{};
    std::array<int16_t, 4> LongtiMinInt_1{};
    std::array<int16_t, 4> LongtiMinMark_1{};
    std::array<int16_t, 4> LongtiKind_1{};
    std::array<int16_t, 3> LatiDegree_2{};   // second group of fixed positions
    std::array<int16_t, 3> LatiMinInt_2{};
    std::array<int16_t, 3> LatiMinMark_2{};
    std::array<int16_t, 3> LatiKind_2{};
    std::array<int16_t, 3> LongtiDegree_2{};
    std::array<int16_t, 3> LongtiMinInt_2{};
    std::array<int16_t, 3> LongtiMinMark_2{};
    std::array<int16_t, 3> LongtiKind_2{};

    bool operator==(const APRS_Information&) const = default;

    // Lists every member in declaration order, including the reserved bytes and AprsRadioByte, so
    // every visitor sees them.
    template <class Self, class F>
    static void Fields(Self& r, F&& f) {
        f("AprsUpDate", r.AprsUpDate);
        f("AprsTxFreq", r.AprsTxFreq);
        f("AprsTxDelay", r.AprsTxDelay);
        f("AprsTxCdt", r.AprsTxCdt);
        f("AprsCtc", r.AprsCtc);
        f("AprsDcs", r.AprsDcs);
        f("AprsTxSpace", r.AprsTxSpace);
        f("AprsFixTime", r.AprsFixTime);
        f("AprsBeep", r.AprsBeep);
        f("FixPoinsion", r.FixPoinsion);
        f("LatiDegree", r.LatiDegree);
        f("LatiMinInt", r.LatiMinInt);
        f("LatiMinMark", r.LatiMinMark);
        f("LatiKind", r.LatiKind);
        f("LongtiDegree", r.LongtiDegree);
        f("LongtiMinInt", r.LongtiMinInt);
        f("LongtiMinMark", r.LongtiMinMark);
        f("LongtiKind", r.LongtiKind);
        f("DestAdd", r.DestAdd);
        f("DestId", r.DestId);
        f("SourceAdd", r.SourceAdd);
        f("SourceId", r.SourceId);
        f("GateAdd", r.GateAdd);
        f("GpsTable", r.GpsTable);
        f("GpsIcon", r.GpsIcon);
        f("AprsTxText", r.AprsTxText);
        f("AprsTxPower", r.AprsTxPower);
        f("AprsPrewave", r.AprsPrewave);
        f("AprsUpKind", r.AprsUpKind);
        f("DigiAprsUpDate", r.DigiAprsUpDate);
        f("DigiUpNum", r.DigiUpNum);
        f("DigiUpChan", r.DigiUpChan);
        f("DigiUpId", r.DigiUpId);
        f("DigiUpAttr", r.DigiUpAttr);
        f("AprsRoamSet", r.AprsRoamSet);
        f("DigiAprsSlot", r.DigiAprsSlot);
        f("AprsBsEnWait", r.AprsBsEnWait);
        f("Reserved_Aprs1", r.Reserved_Aprs1);
        f("AnaAprsIdCheck", r.AnaAprsIdCheck);
        f("Reserved_Aprs2", r.Reserved_Aprs2);
        f("Reserved_Aprs3", r.Reserved_Aprs3);
        f("DigiUpId1", r.DigiUpId1);
        f("DigiUpAttr1", r.DigiUpAttr1);
        f("ANA_APRS", r.ANA_APRS);
        f("GateAdd1", r.GateAdd1);
        f("AprsDisTime", r.AprsDisTime);
        f("AprsHighData", r.AprsHighData);
        f("AprsRecFilter_bit_0", r.AprsRecFilter_bit_0);
        f("AprsRecFilter_bit_1", r.AprsRecFilter_bit_1);
        f("AprsRecFilter_bit_2", r.AprsRecFilter_bit_2);
        f("AprsRecFilter_bit_3", r.AprsRecFilter_bit_3);
        f("AprsRecFilter_bit_4", r.AprsRecFilter_bit_4);
        f("AprsRecFilter_bit_5", r.AprsRecFilter_bit_5);
        f("AprsRecFilter_bit_6", r.AprsRecFilter_bit_6);
        f("AprsRecFilter_bit_7", r.AprsRecFilter_bit_7);
        f("AprsRecFilter_bit_8", r.AprsRecFilter_bit_8);
        f("AnaAprsTxWn", r.AnaAprsTxWn);
        f("highunit", r.highunit);
        f("AprsTxFreq1", r.AprsTxFreq1);
        f("AprsPassAll", r.AprsPassAll);
        f("AprsRadioByte", r.AprsRadioByte);
        f("LatiDegree_1", r.LatiDegree_1);
        f("LatiMinInt_1", r.LatiMinInt_1);
        f("LatiMinMark_1", r.LatiMinMark_1);
        f("LatiKind_1", r.LatiKind_1);
        f("LongtiDegree_1", r.LongtiDegree_1);
        f("LongtiMinInt_1", r.LongtiMinInt_1);
        f("LongtiMinMark_1", r.LongtiMinMark_1);
        f("LongtiKind_1", r.LongtiKind_1);
        f("LatiDegree_2", r.LatiDegree_2);
        f("LatiMinInt_2", r.LatiMinInt_2);
        f("LatiMinMark_2", r.LatiMinMark_2);
        f("LatiKind_2", r.LatiKind_2);
        f("LongtiDegree_2", r.LongtiDegree_2);
        f("LongtiMinInt_2", r.LongtiMinInt_2);
        f("LongtiMinMark_2", r.LongtiMinMark_2);
        f("LongtiKind_2", r.LongtiKind_2);
    }
};
