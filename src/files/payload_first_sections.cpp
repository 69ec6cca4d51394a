/*
 * Moves sections 1 to 9 of the payload with one template per section, instantiated for a writer
 * and a reader, so a single field list serves both directions. Each io call (B, W, T, Z, F, L)
 * moves one field whichever way the IO goes. Steps under `if constexpr (IO::Reading)` run only
 * when reading, mostly to reset a list before a counted list fills just the entries the file
 * holds. io.Has tells whether a later field exists in the file's version; when it does not,
 * io.Older supplies its value. The edition flag is kept in the walk context, not in the set.
 */
#include "files/payload_first_sections.h"

#include "app/bands.h"
#include "app/program_state.h"
#include "files/section_counts.h"
#include "model/codeplug.h"
#include "platform/tz_error.h"

#include <algorithm>

namespace {

using F = FileField;

// The four items of InfoStart and InfoEnd: the tones only when there are any.
template <class IO>
void StartEndCode(IO& io, Tone5Info& info) {
    // The tones, tone set and tone length are present only when ToneCount is above 0. With a count
    // of 0, reading leaves those three fields as they were in the set.
    io.B(info.ToneCount);
    if (info.ToneCount > 0) {
        io.Z(info.Tones, 40);
        io.B(info.ToneSet);
        io.B(info.ToneLong);
    }
}

template <class IO>
void DtmfSpecialCode(IO& io, DTMFEncInfo& code) {
    // Code is moved only for a Length above 0, so reading a Length of 0 keeps the Code the set
    // already had.
    io.B(code.Length);
    if (code.Length > 0) io.Z(code.Code, 16);
}

}   // namespace

template <class IO>
void HeadSection(IO& io, Codeplug& cp) {
    SettingsData& s = cp.SettingsData;
    io.T(s.Model, 8);
    io.W(s.Band);
    // Only when reading: a band code with no limit text rejects the file at the head, before any
    // later section is touched.
    if constexpr (IO::Reading)
        if (GetBandLimitText(s.Band).isEmpty()) ThrowBadData(QStringLiteral("Band code %1 is unknown").arg(s.Band));
    io.T(s.Version, 4);
}

template <class IO>
void EditionFlagSection(IO& io, Codeplug&) {
    if (io.Has(F::EditionFlag))
        io.B(io.Walk().FileEditionFlag);
    else
        io.Walk().FileEditionFlag = 1;   // files before the flag store the contact list compressed
}

template <class IO>
void Tone5Section(IO& io, Codeplug& cp) {
    Tone5Data& t = cp.SettingsData.Tone5Data;
    io.B(t.UncodeAck);
    io.B(t.UncodeToneSet);
    io.B(t.UncodeToneCount);
    io.B(t.UncodeToneLong);
    // Older files hold the 6-character UncodeTones_Reserved instead, and UncodeTones2 is filled
    // from its text.
    if (io.Has(F::UncodeTones2)) {
        io.Z(t.UncodeTones2, 7);
    } else {
        io.Z(t.UncodeTones_Reserved, 6);
        io.Older(t.UncodeTones2, t.UncodeTones_Reserved.Text());
    }
    io.B(t.EncodeDelay);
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

    // Decode codes 1..16: the writer stores those with content (texts trimmed in the set first).
    std::array<bool, 16> packed{};
    // Reading first puts every decode code back to its default, so codes the file omits keep
    // defaults. Writing marks the numbers Pack_Tone5_InfoCode returns; number 3, for example, sets
    // packed[2].
    if constexpr (IO::Reading) {
        Default_5Tone_Info(cp);
    } else {
        for (const PackedTone5InfoCode& p : Pack_Tone5_InfoCode(cp)) packed[p.Number - 1u] = true;
    }
    // Decode codes are numbered 1 to 16, so number k lives at InfoCode[k - 1]. The predicate tells
    // which numbers have content.
    io.CountedList(
        ListWidth::Byte, 1, 16, [&](int k) { return packed[static_cast<size_t>(k - 1)]; },
        [&](int k) {
            Tone5Infomation2& c = t.InfoCode[static_cast<size_t>(k - 1)];
            io.B(c.CodeType);
            io.B(c.UncodeAck);
            io.B(c.ToneCount);
            io.Z(c.Tones, 13);
            io.Z(c.ToneShow, 16);
        });

    StartEndCode(io, t.InfoStart);
    StartEndCode(io, t.InfoEnd);

    // Encode IDs 1..100.
    if constexpr (IO::Reading) {
        // Reading clears all 100 encode IDs and renumbers them 1 to 100, so only the entries the
        // file names end up in use.
        for (int k = 1; k <= static_cast<int>(t.Info.size()); ++k) {
            Tone5Info& e = t.Info[static_cast<size_t>(k - 1)];
            e.ID = static_cast<int16_t>(k);
            e.Valid = 0;
            e.CodeType = 0;
            e.ToneSet = 0;
            e.ToneCount = 0;
            e.ToneLong = 0;
            e.Tones = "";
        }
    }
    io.CountedList(
        ListWidth::Byte, 1, 100, [&](int k) { return t.Info[static_cast<size_t>(k - 1)].Valid > 0; },
        [&](int k) {
            Tone5Info& e = t.Info[static_cast<size_t>(k - 1)];
            // An entry present in the file is in use, so reading marks it Valid.
            if constexpr (IO::Reading) e.Valid = 1;
            io.B(e.CodeType);
            io.B(e.ToneSet);
            io.B(e.ToneCount);
            io.B(e.ToneLong);
            io.Z(e.Tones, 40);
            io.Z(e.ToneShow, 8);
        });

    // Files without these two fields give each of them 0.
    if (io.Has(F::R5toneDecUnits))
        io.B(t.R5toneDecUnits);
    else
        io.Older(t.R5toneDecUnits, 0);
    if (io.Has(F::R5toneDecAnyId))
        io.B(t.R5toneDecAnyId);
    else
        io.Older(t.R5toneDecAnyId, 0);
}

template <class IO>
void DtmfSection(IO& io, Codeplug& cp) {
    DTMFData& d = cp.SettingsData.DTMFData;
    // Length 0 marks a DTMF encode ID as unused, so IDs the file does not list become unused after
    // reading.
    if constexpr (IO::Reading)
        for (DTMFEncInfo& e : d.EncInfo) e.Length = 0;   // the codes stay
    // DTMF encode IDs are numbered 0 to 15 and index EncInfo directly, unlike the 1-based lists of
    // the other sections.
    io.CountedList(
        ListWidth::Byte, 0, 15, [&](int k) { return d.EncInfo[static_cast<size_t>(k)].Length > 0; },
        [&](int k) {
            DTMFEncInfo& e = d.EncInfo[static_cast<size_t>(k)];
            io.B(e.Length);
            io.Z(e.Code, 16);
        });
    DtmfSpecialCode(io, d.EncStart);
    DtmfSpecialCode(io, d.EncEnd);
    DtmfSpecialCode(io, d.Kill);
    DtmfSpecialCode(io, d.Stun);
    io.B(d.InterCode);
    io.B(d.GroupCode);
    io.B(d.UncodeAck);
    io.B(d.DTMF_TM);
    io.B(d.EncodeDelay);
    io.B(d.DTMF_DECTM);
    io.T(d.DTMFID, 3);
    io.B(d.DTMF_Beep);
    io.B(d.DTMF_ENDTM);
    io.B(d.DTMF_LOCKOUTTM);
    io.B(d.DTMFSpeed);
    io.B(d.PTTID);
    io.B(d.D_Code);
}

template <class IO>
void Tone2Section(IO& io, Codeplug& cp) {
    Tone2Data& t = cp.SettingsData.Tone2Data;
    io.B(t.Tone1);
    io.B(t.Tone2);
    io.B(t.LongTone);
    io.B(t.Interval);
    io.B(t.ResetTime);
    io.B(t.Beep);
    // Same reset as the 5-Tone encode IDs: all 24 entries are cleared and renumbered 1 to 24
    // before reading.
    if constexpr (IO::Reading) {
        for (int k = 1; k <= static_cast<int>(t.Inf.size()); ++k) {
            tone2inf& e = t.Inf[static_cast<size_t>(k - 1)];
            e.ID = static_cast<int16_t>(k);
            e.Valid = 0;
            e.FirstTone = 0;
            e.SecondTone = 0;
            e.ToneShow = "";
        }
    }
    io.CountedList(
        ListWidth::Byte, 1, 24, [&](int k) { return t.Inf[static_cast<size_t>(k - 1)].Valid > 0; },
        [&](int k) {
            tone2inf& e = t.Inf[static_cast<size_t>(k - 1)];
            if constexpr (IO::Reading) e.Valid = 1;
            // Each tone is a scaled field with scale 1 in 2 bytes. The triple names the list, the
            // entry number and the field.
            io.F(e.FirstTone, 1, 2, {"2-Tone encode ID", k, "FirstTone"});
            io.F(e.SecondTone, 1, 2, {"2-Tone encode ID", k, "SecondTone"});
            io.Z(e.ToneShow, 8);
        });
}

template <class IO>
void OptionSection(IO& io, Codeplug& cp) {
    Option& o = cp.SettingsData.Option;
    // The order of each braced list is the file order, so reordering or inserting a field changes
    // the layout for both directions.
    for (int16_t* v : {&o.Beep, &o.DSP, &o.KeyLock, &o.AutoPowerOff, &o.TOT, &o.Language, &o.StartDspSet, &o.Password,
                       &o.Step, &o.SQL1, &o.SQL2, &o.PowerSave, &o.VOX, &o.VOX_Delay, &o.ScanType, &o.MicLevel})
        io.B(*v);
    for (int16_t& key : o.PF) io.B(key);   // PF1_S .. P2_S, then PF1_L .. P2_L
    for (int16_t* v : {&o.RMV1,    &o.RMV2,      &o.STE_Type,  &o.STE_Freq, &o.GroupTalkHold, &o.PersonTalkHold,
                       &o.PreWave, &o.Preamble,  &o.Work_FMCH, &o.FM_VFO,   &o.Work_Zone1,    &o.Work_Zone2,
                       &o.FM_En,   &o.Record_En, &o.FailAlarm, &o.MonType,  &o.Lightness,     &o.AutoBKLightTime,
                       &o.Gps,     &o.MsgRing,   &o.FreqDis,   &o.FmMon,    &o.MainState,     &o.SubMode,
                       &o.TBST,    &o.CallRing,  &o.TmZone,    &o.TalkTips, &o.OverVoice,     &o.VoxHeadset})
        io.B(*v);
    io.Z(o.Start_Char, 14);
    io.Z(o.Password_Char, 8);
    for (int16_t* v :
         {&o.Voice_Note, &o.SqOnVoice, &o.IdleWait, &o.MissCallFilter, &o.Boot_Sound, &o.TalkOverPoint, &o.MaxVol})
        io.B(*v);
    for (uint8_t* v : {&o.DigiStunKillEn, &o.RemoteMoniEn, &o.GpsReplyEn, &o.ContactOutSetEn}) io.B(*v);
    io.Z(o.Start_Char2, 14);
    for (uint8_t* v :
         {&o.PfLongTime, &o.VolNoteEn, &o.AutoRepeater, &o.DigiMoni, &o.ManDownWait, &o.AnaHoldTime, &o.DateDisKind})
        io.B(*v);
    // The four VFO scan frequencies are scaled fields with scale 5 in 4 bytes each.
    io.F(o.VfoScanFreq0, 5, 4, {"Option", 0, "VfoScanFreq0"});
    io.F(o.VfoScanFreq1, 5, 4, {"Option", 0, "VfoScanFreq1"});
    io.F(o.VfoScanFreq2, 5, 4, {"Option", 0, "VfoScanFreq2"});
    io.F(o.VfoScanFreq3, 5, 4, {"Option", 0, "VfoScanFreq3"});
    for (uint8_t* v : {&o.UhfAutoRep, &o.VhfAutoRep, &o.CurTalkPathHold, &o.PriZoneA, &o.PriZoneB, &o.EnSoundEffect,
                       &o.MsgOacsuSet, &o.DigiMoniCc, &o.DigiMoniId, &o.DigiMoniSlot, &o.LastCallDis, &o.EarMaxVol,
                       &o.GpsTextUsed, &o.RecordDelay, &o.CallModeDisKind})
        io.B(*v);

    // Groups that came later; older files give them fixed values.
    auto group = [&](FileField field, std::initializer_list<uint8_t*> fields, uint8_t older) {
        // Has is asked for the group's first field, and the answer applies to every field in the
        // group. When it is absent, each field gets `older`: MeasurePeriod gets 5, the others 0.
        for (uint8_t* v : fields) {
            if (io.Has(field))
                io.B(*v);
            else
                io.Older(*v, older);
        }
    };
    group(F::BlueToothOn, {&o.BlueToothOn, &o.MicInBlueTooth, &o.SpkInBlueTooth, &o.WtRecordNote}, 0);
    group(F::MeasurePeriod, {&o.MeasurePeriod}, 5);
    group(F::BhtMicGain, {&o.BhtMicGain, &o.BhtSpkGain, &o.ChanNumDisKind, &o.MenuDisWorkContact, &o.WanderPerod}, 0);
    group(F::Ext_Opt1, {&o.Ext_Opt1, &o.WanderEffectWait}, 0);
    group(F::Ext_Opt2, {&o.Ext_Opt2}, 0);
}

template <class IO>
void AlertSection(IO& io, Codeplug& cp) {
    Alert& a = cp.SettingsData.Alert;
    for (int16_t* v : {&a.AnaKind, &a.ToneType, &a.Tone_ID, &a.Time, &a.Tx_Time, &a.Rx_Time}) io.B(*v);
    // The two alarm channels are the only two-byte W fields in the alarm settings; the rest are
    // single bytes.
    io.W(a.AnaChan);
    for (int16_t* v : {&a.Set1, &a.Cycle, &a.DigiKind}) io.B(*v);
    io.W(a.DigiChan);
    for (int16_t* v : {&a.Digi_Time, &a.Digi_Tx_Time, &a.Digi_Rx_Time, &a.Digi_Set, &a.Digi_Cycle, &a.AloneTime,
                       &a.AloneProTime, &a.AloneAck, &a.DigiAlarmRevEn})
        io.B(*v);
    io.B(a.AlarmContact.Call_Type);   // CallType
    io.L(a.AlarmContact.Code, 4, {"Alert", 0, "CallCode"});
}

template <class IO>
void QuickCallSection(IO& io, Codeplug& cp) {
    // Not reset before reading: an entry of Kind 0 keeps the Call_ID it had.
    for (QiuckCall& q : cp.SettingsData.OneKey.QiuckCall) {
        // Kind is moved first because it decides whether Call_ID follows: a Kind of 0 takes only
        // one byte.
        io.B(q.Kind);
        if (q.Kind > 0) io.W(q.Call_ID);
    }
}

template <class IO>
void StateInformationSection(IO& io, Codeplug& cp) {
    auto& states = cp.SettingsData.OneKey.StatusInformation;
    // Reading clears all state texts and renumbers them from 1. The list numbers 0 to 31 index the
    // array directly, while the IDs run 1 to 32.
    if constexpr (IO::Reading) {
        for (int k = 0; k < static_cast<int>(states.size()); ++k) {
            StatusInformation& s = states[static_cast<size_t>(k)];
            s.Valid = 0;
            s.ID = static_cast<int16_t>(k + 1);
            s.Content = "";
        }
    }
    io.CountedList(
        ListWidth::Byte, 0, 31, [&](int k) { return states[static_cast<size_t>(k)].Valid > 0; },
        [&](int k) {
            StatusInformation& s = states[static_cast<size_t>(k)];
            if constexpr (IO::Reading) s.Valid = 1;
            io.Z(s.Content, 32);
        });
}

// The templates are defined only in this file, so each section must be listed here for both IO
// types or calls from the frame will not link.
#define TZ_FIRST_SECTIONS(IO)                             \
    template void HeadSection<IO>(IO&, Codeplug&);        \
    template void EditionFlagSection<IO>(IO&, Codeplug&); \
    template void Tone5Section<IO>(IO&, Codeplug&);       \
    template void DtmfSection<IO>(IO&, Codeplug&);        \
    template void Tone2Section<IO>(IO&, Codeplug&);       \
    template void OptionSection<IO>(IO&, Codeplug&);      \
    template void AlertSection<IO>(IO&, Codeplug&);       \
    template void QuickCallSection<IO>(IO&, Codeplug&);   \
    template void StateInformationSection<IO>(IO&, Codeplug&);
TZ_FIRST_SECTIONS(PayloadWriter)
TZ_FIRST_SECTIONS(PayloadReader)
#undef TZ_FIRST_SECTIONS
