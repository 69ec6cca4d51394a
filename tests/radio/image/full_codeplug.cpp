/*
 * Builds test codeplugs: FillContact makes a contact from its index, and CodeplugFill writes every
 * table of one Codeplug, many fields through Any(low, high) and many with fixed, distinct values
 * so a field stored in the wrong place shows up. Everything runs the channel side, settings, keys
 * and calls, then contacts, in that order, and finally sets the working zones. FullCodeplug builds
 * one such codeplug on its first call and returns that same const instance to every later caller,
 * who copies it to change anything.
 */
#include "full_codeplug.h"

#include <QString>

#include <memory>

namespace {

// Joins stem and number, then cuts to limit characters: Name("Radio ID with a long name", 7, 26)
// has 27 characters and is cut to 26, ending in the space before 7.
QString Name(const char* stem, int i, int limit) {
    return QStringLiteral("%1 %2").arg(QLatin1String(stem)).arg(i).left(limit);
}

}   // namespace

void FillContact(ContactRecord& r, int32_t i) {
    r.Valid = 1;
    // Call types cycle 0, 1, 2 so each appears; Code 1000000 + i keeps seven digits for any i
    // below 9000000.
    r.Call_Type = static_cast<int16_t>(i % 3);
    r.Code = 1000000 + i;
    r.Name = QStringLiteral("Name %1").arg(i);
    r.City = "Springfield";
    // i % 10000 keeps the call sign at six characters at most, as in DL9999.
    r.CallSign = QStringLiteral("DL%1").arg(i % 10000);
    r.Prov = "State";
    r.Country = "Country";
    // Every seventh contact, i = 0 included, has empty remarks.
    r.Remarks = i % 7 == 0 ? "" : "DMR";
    // Ring stays within 0..15; one contact in a thousand is a friend.
    r.Ring = static_cast<int16_t>(i % 16);
    r.MyFriend = i % 1000 == 0 ? 1 : 0;
}

// Returns n characters, each one digit of base from Any, upper-cased; n = 0 gives an empty string,
// as some DTMF codes below get.
QString CodeplugFill::Digits(int n, int base) {
    QString s;
    for (int k = 0; k < n; ++k) s += QString::number(Any(0, base - 1), base).toUpper();
    return s;
}

// Fills channels, then zones and radio IDs, books and lists, then tone and DTMF signalling.
void CodeplugFill::ChannelSide() {
    Channels();
    ZonesAndIds();
    BooksAndLists();
    Signalling();
}

void CodeplugFill::Channels() {
    for (int i = 0; i < Codeplug::ChannelCount; ++i) {
        ChannelData& c = cp.ChannelDadas[static_cast<size_t>(i)];
        c.ID = static_cast<int16_t>(i + 1);
        // Channels from index Codeplug::Channels on are always in use; below it every third one, i
        // % 3 == 0, is left unused.
        c.Valid = i >= Codeplug::Channels || i % 3 != 0 ? 1 : 0;
        // Frequencies rise in 125-unit steps over a divisor of 100000 from 136: i = 1 gives
        // 13600125 / 100000 = 136.00125.
        c.RX_Fre = (13600000 + i * 125) / 100000.0;
        c.Offset_Fre = Any(0, 999999) / 100000.0;
        c.Type = Any(0, 3);
        c.Power = Any(0, 3);
        c.WN = Any(0, 3);
        c.Dup = Any(0, 3);
        c.Dec_Type = Any(0, 3);
        c.Enc_Type = Any(0, 3);
        c.Invert = Any(0, 1);
        c.OVIE = Any(0, 1);
        c.OacsuSet = Any(0, 1);
        c.TalkAround = Any(0, 1);
        c.Enc_CTCSS = Any(0, 255);
        c.Dec_CTCSS = Any(0, 255);
        c.Enc_DCS = Any(0, 0x7FFF);
        c.Dec_DCS = Any(0, 0x7FFF);
        c.Define_CTCSS = Any(0, 0x7FFF);
        c.R2ToneDecGroup = Any(1, 16);   // 0 and 1 are both stored as 0, which reads as 1
        c.Call_ID = Any(0, 0x7EFFFFFF);
        c.Own_ID = Any(0, 255);
        c.Ptt_ID = Any(0, 15);
        c.SQLCON = Any(0, 15);
        c.RepLock = Any(0, 15);
        c.RPGA = Any(0, 15);
        c.ScanList = Any(0, 255);
        c.GroupID = Any(0, 250);
        c.RPGRCODE_2T = Any(0, 255);
        c.RPGRCODE_5T = Any(0, 255);
        c.DTMFCode = Any(0, 255);
        c.CC = Any(0, 255);
        c.Slot = Any(0, 1);
        c.Response = Any(0, 1);
        c.TDMA = Any(0, 3);
        c.TRUNK = Any(0, 1);
        c.BS_Mode = Any(0, 1);
        c.EMG_Kind = Any(0, 1);
        c.Alone = Any(0, 1);
        c.EMG_Key = Any(0, 255);
        c.Name = Name("Channel", i, 16);
        c.link_measure = Any(0, 1);
        c.simplex = Any(0, 1);
        c.roam_forbid = Any(0, 1);
        c.rec_only = Any(0, 1);
        c.auto_scan = Any(0, 1);
        c.dif_slot = Any(0, 1);
        c.AprsUpKind = Any(0, 3);
        c.AprsUpDate = Any(0, 3);
        c.DigiAprsUpDate = Any(0, 1);
        c.DigiAprsUpNum = Any(0, 7);
        // This offset is signed, so its range reaches below zero.
        c.Offset_Fre_Ex = Any(-128, 127);
        c.NormalEmgCode = Any(0, 255);
        c.mul_emg = Any(0, 1);
        c.random_emg = Any(0, 1);
        c.sms_rec = Any(0, 1);
        c.ana_aprs_mute = Any(0, 1);
        c.SctTxTalkAliasEn = Any(0, 1);
        c.ex_emg_kind = Any(0, 1);
        c.AnaAprsTxPath = Any(0, 255);
        c.Arc4EmgCode = Any(0, 255);
        c.R5toneBot = Any(0, 255);
        c.R5ToneEot = Any(0, 255);
        c.TXCC = Any(0, 255);
        c.GroupID_Index = 77;   // not held by the radio
    }
}

void CodeplugFill::ZonesAndIds() {
    for (int z = 0; z < 250; ++z) {
        Zone& zone = cp.Zones[static_cast<size_t>(z)];
        // Even zones are in use; zone 0 holds the full 250 channels, the others 1..250.
        zone.Valid = z % 2 == 0 ? 1 : 0;
        zone.hide = static_cast<uint8_t>(Any(0, 1));
        zone.CH_Count = static_cast<int16_t>(z == 0 ? 250 : Any(1, 250));
        for (int k = 0; k < zone.CH_Count; ++k)
            zone.CH_Index[static_cast<size_t>(k)] = ChannelInUse((z * 37 + k * 17) % 2666);
        // Both current channels are drawn from the zone's own list, so they are always among its
        // channels.
        zone.CurWorkCH = zone.CH_Index[static_cast<size_t>(Any(0, zone.CH_Count - 1))];
        zone.CurWorkCH_Sub = zone.CH_Index[static_cast<size_t>(Any(0, zone.CH_Count - 1))];
        zone.ZoneName = Name("Zone", z, 16);
    }
    for (int i = 0; i < 250; ++i) {
        Person& p = cp.Persons[static_cast<size_t>(i)];
        // Every fourth ID, i % 4 == 1, is left unused; codes take up to eight digits.
        p.Valid = i % 4 != 1 ? 1 : 0;
        p.Code = Any(0, 99999999);
        p.CC = Any(0, 255);
        p.Name = Name("Radio ID with a long name", i, 26);
    }
    for (STR_ZONE_BARS& b : cp.ZONE_BARS) {
        b.OnOff = static_cast<uint8_t>(Any(0, 1));
        b.Zone = static_cast<uint8_t>(Any(0, 255));
        b.LatiDegree = Any(0, 90);
        b.LatiMinInt = Any(0, 59);
        b.LatiMinMark = Any(0, 99);
        b.LatiKind = Any(0, 1);
        b.LongtiDegree = Any(0, 180);
        b.LongtiMinInt = Any(0, 59);
        b.LongtiMinMark = Any(0, 99);
        b.LongtiKind = Any(0, 1);
        // Radius takes the whole non-negative int32 range.
        b.Radius = Any(0, 0x7FFFFFFF);
    }
}

void CodeplugFill::BooksAndLists() {
    for (int i = 0; i < 60; ++i) {   // in use at the front already: the write keeps the order
        CB& c = cp.CBs[static_cast<size_t>(i)];
        c.Valid = 1;
        // Num, 1..14, gives the call ID's digit count, so its length always matches Num.
        c.Num = static_cast<int16_t>(Any(1, 14));
        c.CallID = Digits(c.Num);
        c.CBName = Name("Book", i, 15);
    }
    for (int i = 0; i < 100; ++i) {
        SMSData& m = cp.PreSMSs[static_cast<size_t>(i)];
        // Messages 1, 4, 7, ... are in use; the text repeats 1..20 times and is cut at 200
        // characters, so the longest ones reach that length.
        m.Valid = i % 3 == 1 ? 1 : 0;
        m.Attr = Any(0, 255);
        m.Code = Any(0, 99999999);
        m.Context = QStringLiteral("Message %1 ").arg(i).repeated(1 + i % 20).left(200);
    }
    for (int i = 0; i < Codeplug::FmCount; ++i) {
        Fmdata& f = cp.FMDadas[static_cast<size_t>(i)];
        // The VFO entry is always in use, the others when even; only in-use entries before the VFO
        // get a scan flag.
        f.Valid = i == Codeplug::FmVfo || i % 2 == 0 ? 1 : 0;
        f.Scan = i < Codeplug::FmVfo && f.Valid ? Any(0, 1) : 0;
        // Steps of 5 from 8750 over 100: Any's top of 410 gives (8750 + 2050) / 100 = 108.00.
        f.RxFre = (8750 + 5 * Any(0, 410)) / 100.0;
    }
    for (int s = 0; s < 250; ++s) {
        ScanList& l = cp.Scans[static_cast<size_t>(s)];
        // Lists with s % 5 == 2 are left unused; each holds 1..50 channels.
        l.Valid = s % 5 != 2 ? 1 : 0;
        l.Name = Name("Scan", s, 16);
        ScanSetting& set = l.ScanSetting;
        set.Scn_Mode = static_cast<uint8_t>(Any(0, 255));
        set.Scn_PriorityCh = static_cast<uint8_t>(Any(0, 255));
        set.Scn_PriorityCH1 = Any(0, 4000);
        set.Scn_PriorityCH2 = Any(0, 4000);
        set.Scn_RevertCh = static_cast<uint8_t>(Any(0, 255));
        set.Scn_LookBackTimeA = static_cast<uint8_t>(Any(0, 255));
        set.Scn_LookBackTimeB = static_cast<uint8_t>(Any(0, 255));
        set.Scn_DropoutDelay = static_cast<uint8_t>(Any(0, 255));
        set.Scn_DwellTime = static_cast<uint8_t>(Any(0, 255));
        l.ChannelList2.CH_Count = static_cast<int16_t>(Any(1, 50));
        for (int k = 0; k < l.ChannelList2.CH_Count; ++k)
            l.ChannelList2.CH_Index[static_cast<size_t>(k)] = ChannelInUse((s * 53 + k * 29) % 2666);
    }
    for (int g = 0; g < 250; ++g) {
        GCall& l = cp.GCall_List[static_cast<size_t>(g)];
        // Groups with g % 7 == 3 are left unused; each has 1..64 members, each a number 0..9999.
        l.Valid = g % 7 != 3 ? 1 : 0;
        l.G_Name = Name("Group", g, 16);
        l.G_Count = static_cast<int16_t>(Any(1, 64));
        for (int k = 0; k < l.G_Count; ++k) l.G_Call[static_cast<size_t>(k)] = Any(0, 9999);
    }
}

void CodeplugFill::Tone(Tone5Info& t, bool valid) {
    t.Valid = valid ? 1 : 0;
    t.ToneSet = static_cast<uint8_t>(Any(0, 255));
    t.ToneCount = static_cast<uint8_t>(Any(1, 40));
    t.ToneLong = static_cast<uint8_t>(Any(30, 100));
    // The tone string has ToneCount hex digits, so count and text agree.
    t.Tones = Digits(t.ToneCount, 16);
    t.ToneShow = Digits(Any(0, 7));
}

void CodeplugFill::Signalling() {
    Tone5Data& t5 = cp.SettingsData.Tone5Data;
    // Even entries are in use, and the start and end tones always are.
    for (int i = 0; i < 100; ++i) Tone(t5.Info[static_cast<size_t>(i)], i % 2 == 0);
    Tone(t5.InfoStart, true);
    Tone(t5.InfoEnd, true);
    for (Tone5Infomation2& c : t5.InfoCode) {
        c.CodeType = static_cast<uint8_t>(Any(0, 254));
        c.UncodeAck = static_cast<uint8_t>(Any(0, 254));
        c.ToneCount = static_cast<uint8_t>(Any(1, 13));
        c.Tones = Digits(c.ToneCount, 16);
        c.ToneShow = Digits(Any(0, 7));
    }
    for (int16_t& v : t5.CurTone5DefineTS) v = Any(0, 0x7FFF);
    // The scalar fields get fixed, distinct values, so two fields swapped in storage would read
    // back different numbers.
    t5.Ptt_ID = 1;
    t5.UncodeAck = 2;
    t5.UncodeToneSet = 3;
    t5.UncodeToneCount = 7;
    t5.UncodeToneLong = 4;
    t5.UncodeTones2 = Digits(7);
    t5.EncodeDelay = 5;
    t5.EndTM = 6;
    t5.LockOutTM = 7;
    t5.UncodeResetTime = 8;
    t5.FirstDelay = 9;
    t5.Beep = 10;
    t5.ANI_InterChar = 11;
    t5.StopTimeCode = 12;
    t5.StopTime = 13;
    t5.DecodeTime = 14;
    t5.FirstDelayAfterStop = 15;
    t5.R5toneDecUnits = 16;
    t5.R5toneDecAnyId = 17;

    Tone2Data& t2 = cp.SettingsData.Tone2Data;
    t2.Tone1 = 1;
    t2.Tone2 = 2;
    t2.LongTone = 3;
    t2.Interval = 4;
    t2.ResetTime = 5;
    t2.Beep = 6;
    t2.DecodeType = 7;
    for (int k = 0; k < 24; ++k) {
        tone2inf& inf = t2.Inf[static_cast<size_t>(k)];
        // IDs here count from one, while the decode table below counts from zero.
        inf.ID = static_cast<int16_t>(k + 1);
        inf.Valid = k % 3 != 0 ? 1 : 0;
        // Tones are in tenths: 65535 / 10 = 6553.5 is the highest.
        inf.FirstTone = Any(0, 65535) / 10.0;
        inf.SecondTone = Any(0, 65535) / 10.0;
        inf.ToneShow = Name("T", k, 8);
    }
    for (int k = 0; k < 16; ++k) {
        Tone2_Decode& d = cp.Tone2_Decodes[static_cast<size_t>(k)];
        d.ID = static_cast<int16_t>(k);
        // Odd entries are in use.
        d.Valid = k % 2;
        d.FirstTone = Any(0, 65535) / 10.0;
        d.SecondTone = Any(0, 65535) / 10.0;
        d.Decode_ACK = static_cast<uint8_t>(Any(0, 255));
        d.ToneShow = Name("Decode tone", k, 16);
    }

    DTMFData& d = cp.SettingsData.DTMFData;
    d.InterCode = 11;
    d.GroupCode = 15;
    d.UncodeAck = 2;
    d.DTMF_TM = 3;
    d.EncodeDelay = 250;
    d.DTMF_DECTM = 4;
    d.DTMFID = Digits(3);
    d.DTMF_Beep = 1;
    d.DTMF_ENDTM = 5;
    d.DTMF_LOCKOUTTM = 6;
    d.PTTID = 2;
    d.D_Code = 7;
    // Lengths 0..16 include empty codes; each code has exactly Length hex digits.
    for (DTMFEncInfo* code : {&d.EncStart, &d.EncEnd, &d.Kill, &d.Stun}) {
        code->Length = static_cast<int16_t>(Any(0, 16));
        code->Code = Digits(code->Length, 16);
    }
    for (DTMFEncInfo& code : d.EncInfo) {
        code.Length = static_cast<int16_t>(Any(0, 16));
        code.Code = Digits(code.Length, 16);
    }
}

void CodeplugFill::Settings() {
    Codeplug& c = cp;
    int16_t next = 1;
    // Starting from 1, n() yields 2, 3, ..., 200, then 1 and round again, so neighbouring fields
    // differ while every value still fits a byte.
    const auto n = [&] { return next = static_cast<int16_t>(next % 200 + 1); };
    Option& o = c.SettingsData.Option;
    for (int16_t* f : {&o.Beep,
                       &o.DSP,
                       &o.KeyLock,
                       &o.AutoPowerOff,
                       &o.TOT,
                       &o.Language,
                       &o.StartDspSet,
                       &o.Password,
                       &o.Step,
                       &o.SQL1,
                       &o.SQL2,
                       &o.PowerSave,
                       &o.VOX,
                       &o.VOX_Delay,
                       &o.ScanType,
                       &o.MicLevel,
                       &o.RMV1,
                       &o.RMV2,
                       &o.STE_Type,
                       &o.STE_Freq,
                       &o.GroupTalkHold,
                       &o.PersonTalkHold,
                       &o.PreWave,
                       &o.Preamble,
                       &o.Work_FMCH,
                       &o.FM_VFO,
                       &o.Work_Zone1,
                       &o.Work_Zone2,
                       &o.Record_En,
                       &o.FailAlarm,
                       &o.MonType,
                       &o.Lightness,
                       &o.AutoBKLightTime,
                       &o.Gps,
                       &o.FreqDis,
                       &o.FmMon,
                       &o.MainState,
                       &o.SubMode,
                       &o.TBST,
                       &o.TmZone,
                       &o.TalkTips,
                       &o.OverVoice,
                       &o.VoxHeadset,
                       &o.Voice_Note,
                       &o.SqOnVoice,
                       &o.IdleWait,
                       &o.MissCallFilter})
        *f = n();
    // The PF keys continue the same sequence.
    for (int16_t& pf : o.PF) pf = n();
    o.MsgRing = o.CallRing = o.Boot_Sound = o.TalkOverPoint = 1;
    o.MaxVol = 15;
    for (uint8_t* f :
         {&o.DigiStunKillEn, &o.RemoteMoniEn, &o.GpsReplyEn, &o.ContactOutSetEn, &o.DigiMoniCc, &o.DigiMoniId,
          &o.DigiMoniSlot, &o.GpsTextUsed, &o.EnSoundEffect, &o.CurTalkPathHold, &o.MsgOacsuSet})
        *f = 1;
    o.LastCallDis = 3;
    o.EarMaxVol = 12;
    for (uint8_t* f :
         {&o.PfLongTime,      &o.VolNoteEn,       &o.AutoRepeater,   &o.DigiMoni,       &o.ManDownWait,
          &o.AnaHoldTime,     &o.DateDisKind,     &o.PriZoneA,       &o.PriZoneB,       &o.RecordDelay,
          &o.CallModeDisKind, &o.BlueToothOn,     &o.MicInBlueTooth, &o.SpkInBlueTooth, &o.WtRecordNote,
          &o.MeasurePeriod,   &o.BhtMicGain,      &o.BhtSpkGain,     &o.ChanNumDisKind, &o.MenuDisWorkContact,
          &o.WanderPerod,     &o.WanderEffectWait})
        *f = static_cast<uint8_t>(n());
    o.VfoScanFreq0 = 136.0f;
    o.VfoScanFreq1 = 174.0f;
    o.VfoScanFreq2 = 400.125f;
    o.VfoScanFreq3 = 480.0f;
    o.UhfAutoRep = 12;
    o.VhfAutoRep = 250;
    o.Ext_Opt1 = 0x3D;
    o.Ext_Opt2 = 0xA1;
    o.Start_Char = "FIRST LINE 14C";
    o.Start_Char2 = "SECOND LINE 14";
    o.Password_Char = "12345678";
    o.FM_En = 1;   // never written
    c.SettingsData.DTMFData.DTMFSpeed = 3;

    Optional_Ex& x = c.Optional_Ex;
    for (uint8_t* f :
         {&x.comVersion,        &x.CallSignColour, &x.WorkCharDisColour, &x.bkpic,           &x.SmsFormat,
          &x.AutoRepeaterB,     &x.StartZone1,     &x.StartZone2,        &x.CurRoamZone,     &x.BsModeCheck,
          &x.TimeBsCheck,       &x.BsCheckTimes,   &x.FixRomanStartOp,   &x.TxDimWait,       &x.DiviDisEn,
          &x.LastHeardChanSet,  &x.ChanNameColour, &x.OutRepNote,        &x.RxDimWait,       &x.TimeRoamOn,
          &x.RoamEffectChanDis, &x.FixTimeMute,    &x.OutNoteTimes,      &x.StartTestGps,    &x.StartResetEn,
          &x.BhtHoldTime,       &x.BhtHoldDelay,   &x.WxAlarmSign,       &x.BhtPttHold,      &x.PttSleepTime,
          &x.GpsMode,           &x.DialGroupHold,  &x.DialPrivateHold,   &x.ChanNameColourB, &x.DigiEmgKind,
          &x.TotPreEn,          &x.TxAgcCon,       &x.ZoneNameColourA,   &x.ZoneNameColourB, &x.ApoKind,
          &x.ChanDisCtr,        &x.AnaSqOnVoice,   &x.DateDisFormat,     &x.AnaMic,          &x.ZoneBarsEn,
          &x.ExtPttLock,        &x.SateLocalKind,  &x.SateTxPower,       &x.SateAnaSql,      &x.SateAosLimit})
        *f = static_cast<uint8_t>(n());
    x.BookOwnId = x.AprsDistanceDis = x.StartChUse = 1;
    x.StartCurChan1 = 1;
    x.StartCurChan2 = 250;
    x.UhfAutoRep2 = 100;
    x.VhfAutoRep2 = 7;
    x.SteTime = 100;
    x.VcallRpheader = 253;
    x.AutoRepFreq0 = 136.0;
    x.AutoRepFreq1 = 174.0;
    x.AutoRepFreq2 = 400.0;
    x.AutoRepFreq3 = 671.08863;
    x.AutoRepMinFreqV2 = 0.001;
    x.AutoRepMaxFreqV2 = 260.0;
    x.AutoRepMinFreqU2 = 400.0;
    x.autoRepMaxFreqU2 = 481.0;

    int32_t tone = 300;
    // tone starts at 300 and each tip adds 37: the first gets 337 and 337 % 500 * 10 = 3370.
    for (auto* melody : {&c.Opt_ToneTip.S, &c.Opt_ToneTip.E, &c.Opt_ToneTip.O, &c.Opt_ToneTip.A, &c.Opt_ToneTip.B})
        for (ToneTip& t : *melody) t = {tone += 37, tone % 500 * 10};

    c.Talk_Alias = {1, 2, {}, 3, 4};
    // The alias has 27 letters, the master name 26 and the APRS text 60, as their contents state.
    c.Talk_Alias.ExTxTalkAliasName = "TALKER ALIAS OF 27 LETTERS!";
    c.GpsExampleText = "$GPRMC,092204.999,A,4250.5589,S,";
    c.MasterCodeData = {1, 98765432, {}};
    c.MasterCodeData.Name = "MASTER NAME OF 26 LETTERS!";

    APRS_Information& a = c.APRS_Information;
    for (int16_t* f :
         {&a.AprsUpDate, &a.AprsTxDelay, &a.AprsTxCdt, &a.AprsCtc, &a.AprsTxSpace, &a.AprsFixTime, &a.AprsBeep,
          &a.FixPoinsion, &a.LatiDegree, &a.LatiMinInt, &a.LatiMinMark, &a.LatiKind, &a.LongtiDegree, &a.LongtiMinInt,
          &a.LongtiMinMark, &a.LongtiKind, &a.DestId, &a.SourceId, &a.AprsDisTime})
        *f = n();
    a.AprsTxFreq = 144.39;
    a.AprsDcs = 32767;
    a.DestAdd = "APZ123";
    a.SourceAdd = "N0CALL";
    a.GateAdd = "WIDE1-1,WIDE2-2,WIDE";
    a.GateAdd1 = "3-3,RELAY,TRACE4-4,ECHO,GATE,TEMP12!";
    a.GpsTable = "/";
    a.GpsIcon = ">";
    a.AprsTxText = QString(59, u'T') + "!";
    a.AprsTxPower = 3;
    a.AprsPrewave = 9;
    a.AprsUpKind = 1;
    a.DigiAprsUpDate = 2;
    a.DigiUpNum = 8;
    // Eight digipeater entries: channel 4002 first, then 501, 1001, ... 3501; IDs step down from
    // 99999999 by 1234567 and stay at eight digits (91358030 for i = 7); frequencies rise from
    // 144.00 by 1250 over 100000.
    for (size_t i = 0; i < 8; ++i) {
        a.DigiUpChan[i] = static_cast<int16_t>(i == 0 ? 4002 : 1 + 500 * i);
        a.DigiUpId1[i] = static_cast<int32_t>(99999999 - 1234567 * i);
        a.DigiUpAttr1[i] = static_cast<uint8_t>(i + 1);
        a.DigiAprsSlot[i] = static_cast<uint8_t>(i % 4);
        a.AprsTxFreq1[i] = static_cast<double>(14400000 + 1250 * i) / 100000.0;
    }
    a.AprsRoamSet = 1;
    a.AprsBsEnWait = 15;
    // All 32 receive entries are allowed, with IDs CALL00..CALL31 and SSIDs 0..15.
    for (int k = 0; k < 32; ++k) {
        ANA_APRS& e = a.ANA_APRS[static_cast<size_t>(k)];
        e.RecAllow = 1;
        e.ID = QStringLiteral("CALL%1").arg(k, 2, 10, QChar(u'0'));
        e.SSID = static_cast<int16_t>(k % 16);
    }
    a.AprsHighData = 65535;
    a.AprsRecFilter_bit_0 = a.AprsRecFilter_bit_3 = a.AprsRecFilter_bit_7 = a.AprsRecFilter_bit_8 = 1;
    a.AnaAprsTxWn = 2;
    a.AprsPassAll = 1;
    a.AprsRadioByte = 0xA5;
    // Each position part is an array, and every element continues the n() sequence.
    for (auto* part : {&a.LatiDegree_1, &a.LatiMinInt_1, &a.LatiMinMark_1, &a.LatiKind_1, &a.LongtiDegree_1,
                       &a.LongtiMinInt_1, &a.LongtiMinMark_1, &a.LongtiKind_1})
        for (int16_t& v : *part) v = n();
    for (auto* part : {&a.LatiDegree_2, &a.LatiMinInt_2, &a.LatiMinMark_2, &a.LatiKind_2, &a.LongtiDegree_2,
                       &a.LongtiMinInt_2, &a.LongtiMinMark_2, &a.LongtiKind_2})
        for (int16_t& v : *part) v = n();

    // Every third roaming channel is filled: i = 3 gives (43000000 + 3750) / 100000 = 430.0375.
    for (size_t i = 0; i < c.Wander_CHs.size(); i += 3) {
        Wander_CH& w = c.Wander_CHs[i];
        w = {1,
             static_cast<double>(43000000 + 1250 * i) / 100000.0,
             435.0,
             static_cast<uint8_t>(i % 16),
             static_cast<uint8_t>(i % 2),
             {}};
        w.WCName = QStringLiteral("ROAMING CHAN %1").arg(i, 3, 10, QChar(u'0'));
    }
    // Every second zone is filled and holds z channels, so zone 0 is in use with none.
    for (size_t z = 0; z < c.RomaZones.size(); z += 2) {
        RomaZone& r = c.RomaZones[z];
        r.ID = static_cast<int16_t>(z + 1);
        r.Valid = 1;
        r.Name = QStringLiteral("ROAMING ZONE %1").arg(z, 3, 10, QChar(u'0'));
        r.RomaCH_Count = static_cast<int16_t>(z);
        for (size_t j = 0; j < z; ++j) r.RomaCH_Index[j] = static_cast<int16_t>((z * 7 + j) % 250);
    }
    // IDs are then set for every zone, filled or not.
    for (size_t z = 0; z < c.RomaZones.size(); ++z) c.RomaZones[z].ID = static_cast<int16_t>(z + 1);
}

void CodeplugFill::KeysAndCalls() {
    for (size_t i = 0; i < cp.EMG_Codes.size(); ++i)
        cp.EMG_Codes[i] = {static_cast<int32_t>(2000 * i + 1), static_cast<int32_t>(65535 - 1000 * i)};
    for (size_t i = 0; i < cp.AesKeys.size(); ++i) {
        AesKey& k = cp.AesKeys[i];
        k.key_id = static_cast<uint8_t>(i + 1);
        k.aes_key_num = static_cast<uint8_t>(1 + i % 8);
        // Each AES key gets 64 hex digits.
        k.EMG_Key = Digits(64, 16);
    }
    for (size_t i = 0; i < cp.Arc4Keys.size(); ++i) {
        Arc4Key& k = cp.Arc4Keys[i];
        // Keys with i % 3 == 1 get id 0, the rest i + 1.
        k.key_id = static_cast<uint8_t>(i % 3 == 1 ? 0 : i + 1);
        k.emg_key = Digits(10, 16);
    }
    for (size_t i = 0; i < cp.AutoRepFreqs.size(); ++i)
        cp.AutoRepFreqs[i] = static_cast<double>(Any(1, 26000000)) / 100000.0;

    OneKey& keys = cp.SettingsData.OneKey;
    keys.QiuckCall = {{{2, 24}, {1, 16}, {3, 100}, {2, 1}}};
    for (size_t i = 0; i < keys.StatusInformation.size(); ++i) {
        StatusInformation& s = keys.StatusInformation[i];
        s.ID = static_cast<int16_t>(i + 1);
        // Every fourth entry, ID 4, 8, ..., is left unused with empty content.
        s.Valid = i % 4 == 3 ? 0 : 1;
        s.Content = s.Valid ? Name("State text", static_cast<int>(i), 32) : QString();
    }
    // Each key sends a prefab message or a state text that is in use.
    for (size_t i = 0; i < keys.OneKeys.size(); ++i) {
        OneKeys& k = keys.OneKeys[i];
        k.Kind = static_cast<int16_t>(1 + i % 3);
        k.MenuType = static_cast<int16_t>(i % 5);
        k.CallAttr = static_cast<int16_t>(i % 2);
        k.CallList = static_cast<int32_t>(1 + 37 * i);
        k.CallKind = i % 2 ? 4 : 6;
        // Odd keys use 3i + 2, which for i = 2m + 1 is 6m + 5, an odd number and so never one of
        // the unused IDs 4, 8, ...; even keys use i + 1.
        k.Content_ID = static_cast<int16_t>(i % 2 ? 3 * i + 2 : i + 1);
    }

    Alert& a = cp.SettingsData.Alert;
    a.AnaKind = 2;
    a.ToneType = 1;
    a.Tone_ID = 3;
    a.Time = 10;
    a.Tx_Time = 20;
    a.Rx_Time = 30;
    a.AnaChan = 300;
    a.Set1 = 1;
    a.Cycle = 5;
    a.DigiKind = 1;
    a.DigiChan = 4001;
    a.Digi_Time = 11;
    a.Digi_Tx_Time = 21;
    a.Digi_Rx_Time = 31;
    a.Digi_Set = 1;
    a.Digi_Cycle = 6;
    a.AloneTime = 7;
    a.AloneProTime = 8;
    a.AloneAck = 1;
    a.DigiAlarmRevEn = 1;
    a.AlarmContact.Call_Type = 1;
    a.AlarmContact.Name = "Dispatch";
    a.AlarmContact.City = "HQ";
    a.AlarmContact.Code = 1234567;
    a.AlarmContact.Ring = 5;
}

void CodeplugFill::Contacts() {
    for (int32_t i = 0; i < static_cast<int32_t>(cp.Contacts.size()); ++i) {
        FillContact(cp.Contacts[static_cast<size_t>(i)], i);
        cp.Contacts[static_cast<size_t>(i)].Code = 2000000 + i;   // none of them in the database
    }
    // Database contacts keep FillContact's codes, 1000000 + i.
    for (int32_t i = 0; i < cp.RX_Contacts.size(); ++i) FillContact(cp.RX_Contacts[i], i);
}

void CodeplugFill::Everything() {
    // Order matters where a later step overwrites an earlier one: Settings sets Work_Zone1 and
    // Work_Zone2 from n(), and they are replaced at the end.
    ChannelSide();
    Settings();
    KeysAndCalls();
    Contacts();
    // The current zones are zones in use (every even one).
    cp.SettingsData.Option.Work_Zone1 = 4;
    cp.SettingsData.Option.Work_Zone2 = 248;
}

const Codeplug& FullCodeplug() {
    // Built on the first call and kept for the life of the process; it is const, so a caller
    // copies it before changing anything.
    static const std::unique_ptr<Codeplug> set = [] {
        auto s = Codeplug::Create();
        CodeplugFill(*s).Everything();
        return s;
    }();
    return *set;
}
