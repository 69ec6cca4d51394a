// Payload sections 31 to 36: the further settings (Optional_Ex), the talker alias, the AES keys, the
// GPS zone bars, the ARC4 keys and the master code.
//
// Optional_Ex came with V1241 and grew one small group at a time up to V1304; the groups follow each
// other in version order, so a file of version n holds exactly the groups up to n. A file before
// V1241 takes the four auto-repeater limits from the receive limits of the current model's VHF and
// UHF bands. The key tables and the zone bars are stored whole, without a count. A file before
// V1261 has neither AES keys nor zone bars and leaves the bars as they were; files of V1261 to V1291
// reset the bars.
#include "files/payload_sections.h"

#include "app/bands.h"
#include "model/codeplug.h"

namespace {

using F = FileField;

// A group of one-byte settings: read when the file holds it, else each field takes its value.
template <class IO>
void Group(IO& io, FileField since, std::initializer_list<std::pair<uint8_t*, uint8_t>> fields) {
    for (const auto& [field, older] : fields) {
        if (io.Has(since))
            io.B(*field);
        else
            io.Older(*field, older);
    }
}

template <class IO>
void Limits(IO& io, FileField since, std::initializer_list<std::pair<double*, const char*>> fields,
            const double* older) {
    size_t k = 0;
    for (const auto& [field, name] : fields) {
        if (io.Has(since))
            io.F(*field, 5, 4, {"Further settings", 0, name});
        else
            io.Older(*field, older ? older[k] : 0.0);
        ++k;
    }
}

}   // namespace

template <class IO>
void FurtherSettingsSection(IO& io, Codeplug& cp) {
    Optional_Ex& x = cp.Optional_Ex;
    Group(io, F::OptionalEx, {{&x.AutoRepeaterB, 0}});
    Limits(io, F::OptionalEx,
           {{&x.AutoRepFreq0, "AutoRepFreq0"},
            {&x.AutoRepFreq1, "AutoRepFreq1"},
            {&x.AutoRepFreq2, "AutoRepFreq2"},
            {&x.AutoRepFreq3, "AutoRepFreq3"}},
           io.Walk().OlderAutoRepFreq.data());
    Group(io, F::BookOwnId, {{&x.BookOwnId, 0}});
    Group(io, F::AprsDistanceDis, {{&x.AprsDistanceDis, 0}});
    Group(io, F::StartChUse,
          {{&x.StartChUse, 0},
           {&x.StartZone1, 0},
           {&x.StartZone2, 0},
           {&x.StartCurChan1, 250},
           {&x.StartCurChan2, 250},
           {&x.MenuLowPower, 0}});
    Group(io, F::BsModeCheck, {{&x.BsModeCheck, 0}, {&x.TimeBsCheck, 0}});
    Group(io, F::BsCheckTimes, {{&x.BsCheckTimes, 0}, {&x.FixRomanStartOp, 0}});
    Group(io, F::TxDimWait, {{&x.TxDimWait, 0}});
    Group(io, F::DiviDisEn, {{&x.DiviDisEn, 0}, {&x.LastHeardChanSet, 0}});
    Group(io, F::ChanNameColour,
          {{&x.ChanNameColour, 0}, {&x.OutRepNote, 0}, {&x.RxDimWait, 0}, {&x.TimeRoamOn, 0}, {&x.CurRoamZone, 0}});
    Group(io, F::RoamEffectChanDis, {{&x.RoamEffectChanDis, 0}, {&x.FixTimeMute, 0}});
    Group(io, F::ComVersion, {{&x.comVersion, 0}});
    Group(io, F::OutNoteTimes, {{&x.OutNoteTimes, 0}});
    Group(io, F::StartTestGps, {{&x.StartTestGps, 0}});
    Group(io, F::StartResetEn, {{&x.StartResetEn, 0}});
    Group(io, F::BhtHoldTime, {{&x.BhtHoldTime, 0}});
    Group(io, F::BhtHoldDelay, {{&x.BhtHoldDelay, 0}});
    Group(io, F::WxAlarmSign, {{&x.WxAlarmSign, 0}});
    Group(io, F::BhtPttHold,
          {{&x.BhtPttHold, 0}, {&x.UhfAutoRep2, 0}, {&x.VhfAutoRep2, 0}, {&x.CurUhfAutoRep, 0}, {&x.CurVhfAutoRep, 0}});
    Group(io, F::PttSleepTime, {{&x.PttSleepTime, 0}, {&x.GpsMode, 0}, {&x.SteTime, 0}, {&x.CallSignColour, 0}});
    Limits(io, F::AutoRepMinFreqV2,
           {{&x.AutoRepMinFreqV2, "AutoRepMinFreqV2"},
            {&x.AutoRepMaxFreqV2, "AutoRepMaxFreqV2"},
            {&x.AutoRepMinFreqU2, "AutoRepMinFreqU2"},
            {&x.autoRepMaxFreqU2, "autoRepMaxFreqU2"}},
           nullptr);
    Group(io, F::DialGroupHold, {{&x.DialGroupHold, 0}, {&x.DialPrivateHold, 0}});
    Group(io, F::ChanNameColourB, {{&x.ChanNameColourB, 0}, {&x.DigiEmgKind, 0}});
    Group(io, F::WorkCharDisColour, {{&x.WorkCharDisColour, 0}});
    Group(io, F::Bkpic, {{&x.bkpic, 0}});
    Group(io, F::TotPreEn, {{&x.TotPreEn, 0}, {&x.TxAgcCon, 0}});
    Group(io, F::ZoneNameColourA, {{&x.ZoneNameColourA, 0}, {&x.ZoneNameColourB, 0}, {&x.ApoKind, 0}});
    Group(io, F::SmsFormat, {{&x.SmsFormat, 0}});
    Group(io, F::ChanDisCtr, {{&x.ChanDisCtr, 0}, {&x.AnaSqOnVoice, 0}, {&x.DateDisFormat, 0}, {&x.AnaMic, 0}});
    Group(io, F::ZoneBarsEn, {{&x.ZoneBarsEn, 0}});
    Group(io, F::VcallRpheader, {{&x.VcallRpheader, 0}});
    Group(io, F::SateLocalKind, {{&x.SateLocalKind, 0}});
    Group(io, F::SateTxPower, {{&x.SateTxPower, 0}, {&x.SateAnaSql, 0}});
    Group(io, F::SateAosLimit, {{&x.SateAosLimit, 0}});
    Group(io, F::ExtPttLock, {{&x.ExtPttLock, 0}});
}

template <class IO>
void TalkerAliasSection(IO& io, Codeplug& cp) {
    Talk_Alias& t = cp.Talk_Alias;
    if (io.Has(F::TalkAlias)) {
        io.B(t.SctTxTalkAliasEn);
        io.B(t.SctTxTalkAliasKind);
        io.B(t.SctRxTalkAliasDis);
        io.B(t.SctTalkAliasForm);
        io.Z(t.ExTxTalkAliasName, 27);
    } else {
        io.Older(t.SctTxTalkAliasEn, 0);
        io.Older(t.SctTxTalkAliasKind, 0);
        io.Older(t.SctRxTalkAliasDis, 0);
        io.Older(t.SctTalkAliasForm, 0);
        io.Older(t.ExTxTalkAliasName, "");
    }
}

template <class IO>
void AesKeySection(IO& io, Codeplug& cp) {
    if (!io.Has(F::AesKeys)) {
        for (AesKey& k : cp.AesKeys) {
            io.Older(k.EMG_Key, "");
            io.Older(k.key_id, 0);
            io.Older(k.aes_key_num, 0);
        }
        return;
    }
    const int keyBytes = io.Has(F::AesKey64) ? 64 : 32;
    for (AesKey& k : cp.AesKeys) {
        io.T(k.EMG_Key, keyBytes);
        io.B(k.key_id);
        io.B(k.aes_key_num);
    }
}

template <class IO>
void GpsZoneBarSection(IO& io, Codeplug& cp) {
    if (!io.Has(F::AesKeys)) return;   // files without AES keys leave the bars as they were
    if (!io.Has(F::ZoneBarsLow)) {
        for (STR_ZONE_BARS& z : cp.ZONE_BARS) {
            io.Older(z.OnOff, 0);
            io.Older(z.Zone, 255);
            for (int16_t* f : {&z.LatiDegree, &z.LatiMinInt, &z.LatiMinMark, &z.LatiKind, &z.LongtiDegree,
                               &z.LongtiMinInt, &z.LongtiMinMark, &z.LongtiKind})
                io.Older(*f, 0);
            io.Older(z.Radius, 0);
        }
        return;
    }
    const size_t count = io.Has(F::ZoneBarsHigh) ? cp.ZONE_BARS.size() : 16;   // V1292 to V1294: bars 0..15
    for (size_t i = 0; i < count; ++i) {
        STR_ZONE_BARS& z = cp.ZONE_BARS[i];
        io.B(z.OnOff);
        io.B(z.Zone);
        for (int16_t* f : {&z.LatiDegree, &z.LatiMinInt, &z.LatiMinMark, &z.LatiKind, &z.LongtiDegree, &z.LongtiMinInt,
                           &z.LongtiMinMark, &z.LongtiKind})
            io.B(*f);
        io.L(z.Radius, 2, {"GPS zone bar", static_cast<int>(i + 1), "Radius"});
    }
}

template <class IO>
void Arc4KeySection(IO& io, Codeplug& cp) {
    for (Arc4Key& k : cp.Arc4Keys) {
        if (io.Has(F::Arc4Keys)) {
            io.B(k.key_id);
            io.T(k.emg_key, 10);
        } else {
            io.Older(k.key_id, 0);
            io.Older(k.emg_key, "");
        }
    }
}

template <class IO>
void MasterCodeSection(IO& io, Codeplug& cp) {
    if (!io.Has(F::MasterCode)) return;   // older files leave the master code as it was
    MasterCodeData& m = cp.MasterCodeData;
    io.L(m.Code, 3, {"Master code", 0, "Code"});
    io.Z(m.Name, 26);
    io.B(m.Valid);
}

template void FurtherSettingsSection<PayloadWriter>(PayloadWriter&, Codeplug&);
template void FurtherSettingsSection<PayloadReader>(PayloadReader&, Codeplug&);
template void TalkerAliasSection<PayloadWriter>(PayloadWriter&, Codeplug&);
template void TalkerAliasSection<PayloadReader>(PayloadReader&, Codeplug&);
template void AesKeySection<PayloadWriter>(PayloadWriter&, Codeplug&);
template void AesKeySection<PayloadReader>(PayloadReader&, Codeplug&);
template void GpsZoneBarSection<PayloadWriter>(PayloadWriter&, Codeplug&);
template void GpsZoneBarSection<PayloadReader>(PayloadReader&, Codeplug&);
template void Arc4KeySection<PayloadWriter>(PayloadWriter&, Codeplug&);
template void Arc4KeySection<PayloadReader>(PayloadReader&, Codeplug&);
template void MasterCodeSection<PayloadWriter>(PayloadWriter&, Codeplug&);
template void MasterCodeSection<PayloadReader>(PayloadReader&, Codeplug&);
