/*
 * Builds the factory contents of a new codeplug. MakeDefaultTables resets everything except the
 * contact database while keeping the band, then runs the Init functions in a fixed order, each
 * clearing one table and numbering its records. Channels come from the stored template, and a
 * final pass checks the references of every channel in use. InitData runs this on the current
 * codeplug together with the clip flags, the legacy record references and GetCurAllData.
 * ResetForRadioRead chooses which parts to reset before a read. RecordRefs allocates its storage
 * on first access.
 */
#include "model/default_codeplug.h"

#include "app/bands.h"
#include "model/codeplug.h"
#include "model/default_channel.h"
#include "model/ref_upkeep.h"
#include "model/table_sets.h"

#include <utility>

// Holds no storage until the first subscript access.
RecordRefTable RecordRefs;

// No range check is made, so i must lie in 0..RecordRefCount-1. When renumber_ is set, every
// record first gets ID k + 1 and Valid 0. This happens once, before the requested record is
// returned.
LegacyRefRecord& RecordRefTable::operator[](int32_t i) {
    if (!records_) records_ = std::make_unique<std::array<LegacyRefRecord, RecordRefCount>>();
    if (renumber_) {
        for (int32_t k = 0; k < RecordRefCount; ++k) {
            (*records_)[k].ID = k + 1;
            (*records_)[k].Valid = 0;
        }
        renumber_ = false;
    }
    return (*records_)[i];
}

void InitData(Reporter& reporter) {
    ClipFlag.fill(false);
    // Runs before GetCurAllData, which then sees the freshly built tables.
    MakeDefaultTables(Cur());
    InitRecordRefs();
    GetCurAllData(reporter);
}

void MakeDefaultTables(Codeplug& cp) {
    // New keeps the band of the codeplug it replaces.
    const int16_t band = cp.SettingsData.Band;
    // InitContactData clears the contact database itself.
    cp.ResetExceptContactDatabase();
    cp.SettingsData.Band = band;
    InitHeadData(cp);
    InitZoneBarsData(cp);
    Init5ToneData(cp);
    InitDTMFData(cp);
    Init2ToneData(cp);
    InitOptionData(cp);
    InitAlertData(cp);
    InitOneKeyData(cp);
    InitEMGCodes(cp);
    InitAesKeys(cp);
    InitArc4Keys(cp);
    // Runs before InitContactData and the other list initialisers, which leave the channel table
    // alone.
    InitDefaultChannels(cp);
    InitPersonData(cp);
    InitZoneData(cp);
    InitScanData(cp);
    InitCBData(cp);
    InitContactData(cp);
    InitLegacyLists(cp);
    InitSMSData(cp);
    InitFMData(cp);
    InitLegacyList14(cp);
    InitGCallData(cp);
    InitAutoRepFreqData(cp);
    // The stored template may name contacts, radio IDs or lists that a new codeplug does not use.
    for (ChannelData& ch : cp.ChannelDadas)
        if (ch.Valid > 0) Fix_CH_ListRefs(cp, ch);
}

// otherData rebuilds all tables. database alone clears only the contact database. With both false
// nothing changes.
void ResetForRadioRead(Codeplug& cp, bool otherData, bool database) {
    if (otherData) {
        ContactDatabase kept;
        if (!database) std::swap(kept, cp.RX_Contacts);
        MakeDefaultTables(cp);
        if (!database) std::swap(kept, cp.RX_Contacts);
    } else if (database) {
        cp.RX_Contacts.Reset();
    }
}

void InitHeadData(Codeplug& cp) {
    cp.SettingsData.Model = "VE62402";
    cp.SettingsData.Version = "V101";
}

void InitZoneBarsData(Codeplug& cp) {
    // Every field of each bar is zeroed here, but InitOptionData, which runs later, sets each
    // bar's Zone to 255.
    for (STR_ZONE_BARS& bar : cp.ZONE_BARS) {
        bar.OnOff = 0;
        bar.Zone = 0;
        bar.LatiDegree = 0;
        bar.LatiMinInt = 0;
        bar.LatiMinMark = 0;
        bar.LatiKind = 0;
        bar.LongtiDegree = 0;
        bar.LongtiMinInt = 0;
        bar.LongtiMinMark = 0;
        bar.LongtiKind = 0;
        bar.Radius = 0;
    }
}

void Init5ToneData(Codeplug& cp) {
    Tone5Data& t = cp.SettingsData.Tone5Data;
    t.Ptt_ID = 0;
    t.UncodeAck = 0;
    t.UncodeToneSet = 0;
    t.UncodeToneCount = 0;
    t.UncodeToneLong = 70;
    t.EncodeDelay = 20;
    t.EndTM = 20;
    t.LockOutTM = 10;
    t.UncodeResetTime = 10;
    t.FirstDelay = 20;
    t.Beep = 0;
    t.ANI_InterChar = 13;
    t.StopTimeCode = 0;
    t.StopTime = 20;
    t.DecodeTime = 2;
    t.FirstDelayAfterStop = 0;
    t.UncodeTones2 = "";
    for (Tone5Infomation2& code : t.InfoCode) {
        code.CodeType = 0;
        code.UncodeAck = 0;
        code.ToneCount = 0;
        code.Tones = "";
        code.ToneShow = "";
    }
    t.InfoStart.Valid = 0;
    t.InfoEnd.Valid = 0;
    // Entries are numbered from 1.
    for (int k = 1; k <= static_cast<int>(t.Info.size()); ++k) {
        Tone5Info& id = t.Info[k - 1];
        id.ID = static_cast<int16_t>(k);
        id.Valid = 0;
        id.CodeType = 0;
        id.ToneSet = 0;
        id.ToneCount = 0;
        id.ToneLong = 70;
        id.Tones = "";
    }
    // Frequencies of the user tone set for the digits 0..F, in 0.1 Hz.
    t.CurTone5DefineTS = {24000, 10600, 11600, 12700, 14000, 15300, 16700, 18300,
                          20000, 22000, 28000, 8100,  9700,  8850,  26000, 9300};
}

void InitDTMFData(Codeplug& cp) {
    DTMFData& d = cp.SettingsData.DTMFData;
    auto clear = [](DTMFEncInfo& code) {
        code.Code = "";
        code.Length = 0;
    };
    // Every encode entry, and the start, end, kill and stun codes, are cleared the same way
    // through the lambda.
    for (DTMFEncInfo& code : d.EncInfo) clear(code);
    clear(d.EncStart);
    clear(d.EncEnd);
    clear(d.Kill);
    clear(d.Stun);
    d.InterCode = 14;
    d.GroupCode = 10;
    d.UncodeAck = 0;
    d.DTMF_TM = 20;
    d.EncodeDelay = 20;
    d.DTMF_DECTM = 10;
    d.DTMFID = "000";
    d.DTMF_Beep = 0;
    d.DTMF_ENDTM = 20;
    d.DTMF_LOCKOUTTM = 10;
    d.DTMFSpeed = 1;
    d.PTTID = 10;
    d.D_Code = 10;
}

void Init2ToneData(Codeplug& cp) {
    Tone2Data& t = cp.SettingsData.Tone2Data;
    t.Decode_FirstTone = 321.7;
    t.Decode_SecondTone = 928.1;
    t.Decode_ACK = 0;
    t.Tone1 = 5;
    t.Tone2 = 5;
    t.LongTone = 10;
    t.Interval = 0;
    t.ResetTime = 10;
    t.Beep = 0;
    t.DecodeType = 0;
    // Entries are numbered from 1, unlike the decode table, which InitTone2Decodes numbers from 0.
    for (int k = 1; k <= static_cast<int>(t.Inf.size()); ++k) {
        tone2inf& id = t.Inf[k - 1];
        id.ID = static_cast<int16_t>(k);
        id.Valid = 0;
        id.FirstTone = 0;
        id.SecondTone = 0;
        id.ToneShow = "";
    }
    // Called from here, so the decode table is reset whenever the two-tone settings are.
    InitTone2Decodes(cp);
}

void InitTone2Decodes(Codeplug& cp) {
    for (int i = 0; i < static_cast<int>(cp.Tone2_Decodes.size()); ++i) {
        Tone2_Decode& dec = cp.Tone2_Decodes[i];
        dec.ID = static_cast<int16_t>(i);   // the decode table counts from 0
        dec.Valid = 0;
        dec.FirstTone = 0;
        dec.SecondTone = 0;
        dec.Decode_ACK = 0;
        dec.ToneShow = "";
    }
}

namespace {

// Sets Option field by field; any field it does not name keeps the value left by the codeplug
// reset.
void ResetOption(Option& o, const BandLimits& band) {
    o.Beep = 0;
    o.DSP = 0;
    o.KeyLock = 0;
    o.AutoPowerOff = 0;
    o.TOT = 0;
    o.Language = 0;
    o.StartDspSet = 0;
    o.Password = 0;
    o.Step = 1;
    o.SQL1 = 0;
    o.SQL2 = 0;
    o.PowerSave = 0;
    o.VOX = 0;
    o.VOX_Delay = 10;
    o.ScanType = 0;
    o.MicLevel = 0;
    // Key k gets function k: key 0 gets 0, key 3 gets 3.
    for (int k = 0; k < Option::PfKeyCount; ++k) o.PF[k] = static_cast<int16_t>(k);
    o.RMV1 = 0;
    o.RMV2 = 0;
    o.STE_Type = 0;
    o.STE_Freq = 0;
    o.GroupTalkHold = 1;
    o.PersonTalkHold = 1;
    o.PreWave = 5;
    o.Preamble = 5;
    o.Work_FMCH = 0;
    o.FM_VFO = 0;
    o.Work_Zone1 = 0;
    o.Work_Zone2 = 0;
    o.FM_En = 0;
    o.Record_En = 0;
    o.FailAlarm = 0;
    o.MonType = 0;
    o.Lightness = 0;
    o.AutoBKLightTime = 0;
    o.Gps = 0;
    o.MsgRing = 0;
    o.FreqDis = 0;
    o.FmMon = 0;
    o.MainState = 0;
    o.SubMode = 0;
    o.TBST = 0;
    o.CallRing = 0;
    o.TmZone = 0;
    o.TalkTips = 0;
    o.OverVoice = 0;
    o.VoxHeadset = 0;
    o.Start_Char = "WELCOME";
    o.Password_Char = "";
    o.Voice_Note = 0;
    o.SqOnVoice = 0;
    o.IdleWait = 5;
    o.MissCallFilter = 0;
    o.Boot_Sound = 0;
    o.TalkOverPoint = 0;
    o.MaxVol = 5;
    o.DigiStunKillEn = 0;
    o.RemoteMoniEn = 0;
    o.GpsReplyEn = 0;
    o.ContactOutSetEn = 1;
    o.Start_Char2 = "KORAVEX";
    o.PfLongTime = 0;
    o.VolNoteEn = 0;
    o.AutoRepeater = 0;
    o.DigiMoni = 0;
    o.AprsUpDate = 0;
    o.AprsTxFreq = 445.0;
    o.ManDownWait = 0;
    o.AnaHoldTime = 0;
    o.DateDisKind = 0;
    // Slot 0 limits go to scan frequencies 0 and 1, and slot 1 limits go to 2 and 3, narrowed to
    // float.
    o.VfoScanFreq0 = static_cast<float>(band.BandRxMin[0]);
    o.VfoScanFreq1 = static_cast<float>(band.BandRxMax[0]);
    o.VfoScanFreq2 = static_cast<float>(band.BandRxMin[1]);
    o.VfoScanFreq3 = static_cast<float>(band.BandRxMax[1]);
    o.UhfAutoRep = 0;
    o.VhfAutoRep = 0;
    o.CurTalkPathHold = 0;
    // Priority zones hold a zone index with 255 for off, as the settings editor stores them: 0 would
    // name zone 1, which a new codeplug does not use, and the first zone edit would turn it off.
    o.PriZoneA = 255;
    o.PriZoneB = 255;
    o.EnSoundEffect = 0;
    o.MsgOacsuSet = 0;
    o.DigiMoniCc = 0;
    o.DigiMoniId = 0;
    o.DigiMoniSlot = 0;
    o.LastCallDis = 0;
    o.EarMaxVol = 0;
    o.GpsTextUsed = 0;
    o.RecordDelay = 0;
    o.CallModeDisKind = 0;
    o.BlueToothOn = 0;
    o.MicInBlueTooth = 0;
    o.SpkInBlueTooth = 0;
    o.WtRecordNote = 0;
    o.MeasurePeriod = 5;
    o.BhtMicGain = 3;
    o.BhtSpkGain = 1;
    o.ChanNumDisKind = 0;
    o.MenuDisWorkContact = 0;
    o.WanderPerod = 0;
    o.Ext_Opt1 = 0;
    o.WanderEffectWait = 0;
    o.Ext_Opt2 = 0;
}

void ResetToneTips(Opt_ToneTip& tips) {
    // Each melody: tone, pause, tone, pause, tone, 100 ms each.
    auto melody = [](std::array<ToneTip, 5>& steps, int32_t freq) {
        for (int i = 0; i < 5; ++i) {
            // Even steps sound and odd steps are pauses. Example: freq 1000 gives 1000, 0, 1000,
            // 0, 1000, each lasting 100.
            steps[i].Freq = (i % 2 == 0) ? freq : 0;
            steps[i].Time = 100;
        }
    };
    melody(tips.S, 1000);
    melody(tips.E, 2000);
    melody(tips.O, 3000);
    melody(tips.A, 3000);
    melody(tips.B, 3000);
}

void ResetAprs(APRS_Information& a) {
    a.AprsUpDate = 0;
    a.AprsTxFreq = 145.0;
    a.AprsTxDelay = 0;
    a.AprsTxCdt = 0;
    a.AprsCtc = 0;
    a.AprsDcs = 17;
    a.AprsTxSpace = 0;
    a.AprsFixTime = 0;
    a.AprsBeep = 0;
    a.FixPoinsion = 1;
    a.LatiDegree = 23;
    a.LatiMinInt = 0;
    a.LatiMinMark = 0;
    a.LatiKind = 0;
    a.LongtiDegree = 113;
    a.LongtiMinInt = 0;
    a.LongtiMinMark = 0;
    a.LongtiKind = 0;
    a.DestAdd = "APZK07";
    a.DestId = 0;
    a.SourceAdd = "N0CALL";
    a.SourceId = 0;
    a.GateAdd = "WIDE1-1,WIDE2-1";
    a.GpsTable = "/";
    a.GpsIcon = "[";
    a.AprsTxText = "APRSCN";
    a.AprsTxPower = 0;
    a.AprsPrewave = 0;
    a.AprsUpKind = 0;
    a.DigiAprsUpDate = 0;
    a.DigiUpNum = 1;
    a.DigiUpChan.fill(0);
    a.DigiUpId = 1;
    a.DigiUpAttr = 0;
    a.AprsRoamSet = 0;
    a.DigiAprsSlot.fill(0);
    a.AprsBsEnWait = 0;
    a.DigiUpId1.fill(0);
    a.DigiUpAttr1.fill(0);
    // Every analog APRS entry is cleared, with SSID 16.
    for (ANA_APRS& entry : a.ANA_APRS) {
        entry.RecAllow = 0;
        entry.ID = "";
        entry.SSID = 16;
    }
    a.AprsTxFreq1.fill(0);
    a.LatiDegree_1.fill(0);
    a.LatiMinInt_1.fill(0);
    a.LatiMinMark_1.fill(0);
    a.LatiKind_1.fill(0);
    a.LongtiDegree_1.fill(0);
    a.LongtiMinInt_1.fill(0);
    a.LongtiMinMark_1.fill(0);
    a.LongtiKind_1.fill(0);
    a.LatiDegree_2.fill(0);
    a.LatiMinInt_2.fill(0);
    a.LatiMinMark_2.fill(0);
    a.LatiKind_2.fill(0);
    a.LongtiDegree_2.fill(0);
    a.LongtiMinInt_2.fill(0);
    a.LongtiMinMark_2.fill(0);
    a.LongtiKind_2.fill(0);
}

void ResetRoaming(Codeplug& cp) {
    // All roaming channels are marked unused first, so only the first one is in use afterwards.
    for (Wander_CH& ch : cp.Wander_CHs) ch.Valid = 0;
    Wander_CH& first = cp.Wander_CHs[0];
    first.Valid = 1;
    // Example: receive limits 400 and 480 give a receive frequency of 440 and a transmit frequency
    // of 439.9.
    first.RX_Freq = MiddleOfBand(BandLimitsOf(cp.SettingsData.Band), 0);
    first.TX_Freq = first.RX_Freq - 0.1;
    first.CC = 0;
    first.Slot = 0;
    first.WCName = "Roam Channel 1";

    // Zones are numbered from 1 and marked unused; then zone 1 alone is made usable.
    for (int i = 0; i < static_cast<int>(cp.RomaZones.size()); ++i) {
        cp.RomaZones[i].ID = static_cast<int16_t>(i + 1);
        cp.RomaZones[i].Valid = 0;
    }
    RomaZone& zone = cp.RomaZones[0];
    zone.Valid = 1;
    zone.Name = "Roam Zone 1";
    zone.RomaCH_Count = 1;
    // Zero-based: index 0 names Wander_CHs[0], the roaming channel set up above.
    zone.RomaCH_Index[0] = 0;
}

void ResetOptionalEx(Optional_Ex& x, const BandLimits& band) {
    // The order is the reverse of the VFO scan limits: values 0 and 1 come from slot 1, values 2
    // and 3 from slot 0.
    x.AutoRepFreq0 = band.BandRxMin[1];
    x.AutoRepFreq1 = band.BandRxMax[1];
    x.AutoRepFreq2 = band.BandRxMin[0];
    x.AutoRepFreq3 = band.BandRxMax[0];
    x.AutoRepeaterB = 0;
    x.BookOwnId = 0;
    x.AprsDistanceDis = 0;
    x.StartChUse = 0;
    x.StartZone1 = 0;
    x.StartZone2 = 0;
    x.StartCurChan1 = 0;
    x.StartCurChan2 = 0;
    x.MenuLowPower = 0;
    x.BsModeCheck = 0;
    x.TimeBsCheck = 0;
    x.BsCheckTimes = 0;
    x.FixRomanStartOp = 0;
    x.TxDimWait = 0;
    x.DiviDisEn = 0;
    x.LastHeardChanSet = 0;
    x.ChanNameColour = 0;
    x.OutRepNote = 0;
    x.RxDimWait = 0;
    x.TimeRoamOn = 0;
    x.CurRoamZone = 0;
    x.RoamEffectChanDis = 0;
    x.FixTimeMute = 0;
    x.comVersion = 0;
    x.OutNoteTimes = 0;
    x.StartTestGps = 0;
    x.StartResetEn = 1;
    x.BhtHoldTime = 10;
    x.BhtHoldDelay = 2;
    x.PttSleepTime = 1;
    x.SteTime = 25;
    x.DigiEmgKind = 1;
}

}   // namespace

void InitOptionData(Codeplug& cp) {
    ResetOption(cp.SettingsData.Option, BandLimitsOf(cp.SettingsData.Band));
    ResetToneTips(cp.Opt_ToneTip);
    cp.GpsExampleText = "";
    ResetAprs(cp.APRS_Information);
    ResetRoaming(cp);
    ResetOptionalEx(cp.Optional_Ex, BandLimitsOf(cp.SettingsData.Band));
    // Only these three talker-alias fields are reset; the receive display and form keep the values
    // left by the codeplug reset.
    cp.Talk_Alias.SctTxTalkAliasEn = 0;
    cp.Talk_Alias.SctTxTalkAliasKind = 0;
    cp.Talk_Alias.ExTxTalkAliasName = "";
    // Runs after InitZoneBarsData, so 255 overrides the 0 set there.
    for (STR_ZONE_BARS& bar : cp.ZONE_BARS) bar.Zone = 255;   // no zone
}

void InitAlertData(Codeplug& cp) {
    Alert& a = cp.SettingsData.Alert;
    a.AnaKind = 0;
    a.ToneType = 0;
    a.Tone_ID = 0;
    a.Time = 20;
    a.Tx_Time = 31;
    a.Rx_Time = 31;
    a.AnaChan = 0;
    a.Set1 = 0;
    a.Cycle = 0;
    a.DigiKind = 0;
    a.DigiChan = 1;
    a.Digi_Time = 20;
    a.Digi_Tx_Time = 31;
    a.Digi_Rx_Time = 31;
    a.Digi_Set = 0;
    a.Digi_Cycle = 0;
    a.AloneTime = 0;
    a.AloneProTime = 0;
    a.AloneAck = 0;
    a.DigiAlarmRevEn = 0;
    a.AlarmContact.Name = "";
    a.AlarmContact.City = "";
    a.AlarmContact.Call_Type = 0;
    a.AlarmContact.Code = 0;
    a.AlarmContact.Ring = 0;
    a.SMS_Str = "";
    a.D_Stun_Str = "";
    a.D_Kill_Str = "";
    a.D_Awake_Str = "";
}

void InitOneKeyData(Codeplug& cp) {
    OneKey& k = cp.SettingsData.OneKey;
    for (QiuckCall& call : k.QiuckCall) {
        call.Kind = 0;
        call.Call_ID = 0;
    }
    // Status entries are numbered from 1 and emptied.
    for (int i = 0; i < static_cast<int>(k.StatusInformation.size()); ++i) {
        StatusInformation& s = k.StatusInformation[i];
        s.Valid = 0;
        s.ID = static_cast<int16_t>(i + 1);
        s.Content = "";
    }
    for (int i = 0; i < static_cast<int>(k.OneKeys.size()); ++i) {
        OneKeys& key = k.OneKeys[i];
        key.Kind = 1;
        // Cycles through 1..13: key 0 gets 1, key 12 gets 13, key 13 gets 1 again.
        key.MenuType = static_cast<int16_t>(i % 13 + 1);
        key.CallAttr = 1;
        key.CallList = 0;
        key.CallKind = 0;
        key.Content_ID = 0;
        // -1 means no call ID or content entry is chosen.
        key.Call_ID_Index = -1;
        key.Content_Index = -1;
    }
}

void InitEMGCodes(Codeplug& cp) {
    for (EMG_Code& code : cp.EMG_Codes) {
        code.Code_N = 65535;   // both 65535: empty
        code.Code_E = 65535;
    }
}

void InitAesKeys(Codeplug& cp) {
    for (AesKey& key : cp.AesKeys) {
        key.isshowdata = 0;
        key.key_id = 0;
        // With key_id 0 the entry counts as empty, whatever the key text holds.
        key.EMG_Key = "0";
        key.aes_key_num = 0;
    }
}

void InitArc4Keys(Codeplug& cp) {
    for (Arc4Key& key : cp.Arc4Keys) {
        key.isshowdata = 0;
        key.key_id = 0;
        key.emg_key = "0";
    }
}

void InitDefaultChannels(Codeplug& cp) {
    // Must come first: New_Channel_From_Default copies DefaultChannel.
    Load_Default_File(cp.SettingsData.Band);
    // Marks every channel unused before the four slots below are filled; running it afterwards
    // would wipe them.
    InitChannelData(cp);
    const BandLimits& band = BandLimitsOf(cp.SettingsData.Band);
    const double uhf = MiddleOfBand(band, 0);
    const double vhf = MiddleOfBand(band, 1);
    // Channels 1 and 2 get the UHF and VHF middles. VfoA and VfoB are indices, so + 1 turns them
    // into channel numbers.
    New_Channel_From_Default(cp, 1, uhf, 0, 0);
    New_Channel_From_Default(cp, 2, vhf, 0, 0);
    New_Channel_From_Default(cp, Codeplug::VfoA + 1, uhf, 0, 0);
    New_Channel_From_Default(cp, Codeplug::VfoB + 1, vhf, 0, 0);
}

void InitChannelData(Codeplug& cp) {
    for (int i = 0; i < Codeplug::ChannelCount; ++i) {
        ChannelData& ch = cp.ChannelDadas[i];
        ch.ID = static_cast<int16_t>(i + 1);
        ch.Valid = 0;
        // -1 means no contact and no group is chosen. Other fields keep whatever the codeplug
        // reset left.
        ch.Call_ID_Index = -1;
        ch.GroupID_Index = -1;
    }
}

void InitPersonData(Codeplug& cp) {
    cp.MasterCodeData.Code = 0;
    cp.MasterCodeData.Name = "";
    cp.MasterCodeData.Valid = 0;
    for (int i = 0; i < static_cast<int>(cp.Persons.size()); ++i) {
        cp.Persons[i].ID = static_cast<int16_t>(i + 1);
        cp.Persons[i].Valid = 0;
    }
}

void InitZoneData(Codeplug& cp) {
    for (int i = 0; i < static_cast<int>(cp.Zones.size()); ++i) {
        Zone& z = cp.Zones[i];
        z.ID = static_cast<int16_t>(i + 1);
        z.Valid = 0;
        z.CH_Count = 0;
        // -1 marks every member slot empty, matching CH_Count 0.
        z.CH_Index.fill(-1);
        z.CurWorkCH = 0;
        z.CurWorkCH_Sub = 1;
        z.ZoneName = "";
    }
}

void InitScanData(Codeplug& cp) {
    for (int i = 0; i < static_cast<int>(cp.Scans.size()); ++i) {
        ScanList& s = cp.Scans[i];
        s.ID = static_cast<int16_t>(i + 1);
        s.Valid = 0;
        s.Name = "";
        s.ChannelList2.CH_Count = 0;
        s.ChannelList2.CH_Index.fill(-1);
        // Each list gets a fresh DefaultScanSetting.
        InitScanSetting(cp, i);
    }
}

// Fields not named here keep the defaults of ScanSetting.
ScanSetting DefaultScanSetting() {
    ScanSetting s;
    s.Scn_LookBackTimeA = 20;
    s.Scn_LookBackTimeB = 30;
    s.Scn_DropoutDelay = 31;
    s.Scn_DwellTime = 31;
    return s;
}

void InitScanSetting(Codeplug& cp, int scanIndex) {
    // at() throws std::out_of_range for an index outside the scan table.
    cp.Scans.at(static_cast<size_t>(scanIndex)).ScanSetting = DefaultScanSetting();
}

void InitCBData(Codeplug& cp) {
    for (int i = 0; i < static_cast<int>(cp.CBs.size()); ++i) {
        CB& b = cp.CBs[i];
        b.ID = static_cast<int16_t>(i + 1);
        b.Valid = 0;
        b.CallID = "";
        b.Num = 0;
        b.CBName = "";
    }
}

namespace {

// Code follows the index like ID: index 4 gives ID 5 and Code 5.
void ResetContact(ContactRecord& c, int32_t index) {
    c.ID = index + 1;
    c.Valid = 0;
    c.Call_Type = 0;
    c.Name = "";
    c.City = "";
    c.Code = index + 1;
    c.Ring = 0;
    c.CallSign = "";
    c.Prov = "";
    c.Country = "";
    c.Remarks = "";
    c.MyFriend = 0;
}

}   // namespace

void InitContactData(Codeplug& cp) {
    // One reset record copied and numbered.
    ContactRecord blank;
    // Reset once with index 0, after which ID and Code are renumbered per record. Copying the
    // whole record also clears the reserved texts, which ResetContact does not touch.
    ResetContact(blank, 0);
    for (int32_t i = 0; i < static_cast<int32_t>(cp.Contacts.size()); ++i) {
        ContactRecord& c = cp.Contacts[static_cast<size_t>(i)];
        c = blank;
        c.ID = i + 1;
        c.Code = i + 1;
    }
    // A free database entry is all zero bytes: pages that nothing wrote stand for it and cost no
    // memory, and copies and comparisons pass over them.
    cp.RX_Contacts.Reset();
    // Contact 1 is a usable group call, so that channels have a contact to call.
    ContactRecord& first = cp.Contacts[0];
    // Contact 1 becomes a group call to code 1.
    first.Valid = 1;
    first.Call_Type = 1;
    first.Name = "Contact 1";
    first.City = "Unknown";
    first.Code = 1;
    first.Ring = 0;
    first.MyFriend = 0;
}

void InitLegacyLists(Codeplug& cp) {
    // The three legacy lists get the same numbering from 1 and are marked unused.
    for (auto* list : {&cp.LegacyList6, &cp.LegacyList7, &cp.LegacyList8}) {
        for (int i = 0; i < static_cast<int>(list->size()); ++i) {
            (*list)[i].ID = static_cast<int16_t>(i + 1);
            (*list)[i].Valid = 0;
        }
    }
}

void InitSMSData(Codeplug& cp) {
    for (auto* table : {&cp.PreSMSs, &cp.SMSTable9, &cp.SMSTable10, &cp.SMSTable11}) {
        for (int i = 0; i < static_cast<int>(table->size()); ++i) {
            (*table)[i].ID = static_cast<int16_t>(i + 1);
            (*table)[i].Valid = 0;
        }
    }
    // Counts from 0 while IDs count from 1: entry 1 gets NoteAdd 0.
    for (int i = 0; i < static_cast<int>(cp.PreSMSs.size()); ++i) cp.PreSMSs[i].NoteAdd = static_cast<int16_t>(i);
}

void SetFmChannel(Codeplug& cp, int number, double frequency, int16_t scan) {
    // number is 1-based; at() throws std::out_of_range outside the FM table. Only Valid, frequency
    // and scan flag are set.
    Fmdata& fm = cp.FMDadas.at(static_cast<size_t>(number - 1));
    fm.Valid = 1;
    fm.RxFre = frequency;
    fm.Scan = scan;
}

void InitFMData(Codeplug& cp) {
    for (int i = 0; i < Codeplug::FmCount; ++i) {
        cp.FMDadas[i].ID = static_cast<int16_t>(i + 1);
        cp.FMDadas[i].Valid = 0;
        cp.FMDadas[i].Scan = 0;
    }
    // FM channel 1 is at 88.0 and in the scan; the FM VFO is at 88.0 and not scanned.
    SetFmChannel(cp, 1, 88.0, 1);
    SetFmChannel(cp, Codeplug::FmVfo + 1, 88.0, 0);
}

void InitLegacyList14(Codeplug& cp) {
    for (int32_t i = 0; i < static_cast<int32_t>(cp.LegacyList14.size()); ++i) {
        cp.LegacyList14[i].ID = i + 1;
        cp.LegacyList14[i].Valid = 0;
    }
}

void InitRecordRefs() { RecordRefs.Renumber(); }

void InitGCallData(Codeplug& cp) {
    for (int i = 0; i < static_cast<int>(cp.GCall_List.size()); ++i) {
        GCall& g = cp.GCall_List[i];
        g.ID = static_cast<int16_t>(i + 1);
        g.Valid = 0;
        g.G_Name = "";
        g.G_Count = 0;
        // -1 marks every member slot empty.
        g.G_Call.fill(-1);
    }
}

void InitAutoRepFreqData(Codeplug& cp) { cp.AutoRepFreqs.fill(0); }
