// Payload sections 24 to 26 and 28 to 29: the 2-Tone decode list, the tone-tip melodies, the GPS
// example text, the roaming channels and the roaming zones.
//
// Roaming channels came with V1233 (CC and Slot with V1234, the name with V1236), roaming zones with
// V1248. A parse marks every roaming channel out of use but keeps their other fields; the roaming
// zones lose their members and in-use marks in every version, their names stay.
#include "files/payload_sections.h"
#include "model/codeplug.h"
#include "model/default_codeplug.h"

namespace {

using F = FileField;

// Stores the five steps of one melody in order, each as Freq then Time, and labels any field error
// with the melody name and the 1-based step, so steps[2] is reported as step 3.
template <class IO>
void Melody(IO& io, std::array<ToneTip, 5>& steps, const char* name) {
    for (size_t s = 0; s < steps.size(); ++s) {
        const int number = static_cast<int>(s + 1);
        io.L(steps[s].Freq, 2, {name, number, "Freq"});
        io.L(steps[s].Time, 2, {name, number, "Time"});
    }
}

}   // namespace

template <class IO>
void Tone2DecodeSection(IO& io, Codeplug& cp) {
    // A read starts from InitTone2Decodes, so entries the file does not list keep what that call
    // gives them; a write leaves the set as it is.
    if constexpr (IO::Reading) InitTone2Decodes(cp);
    // A counted list with one-byte count and index over indexes 0 to size-1: the writer stores
    // only entries whose Valid is above 0, and the body below runs once for each stored entry, in
    // both directions.
    io.CountedList(
        ListWidth::Byte, 0, static_cast<int>(cp.Tone2_Decodes.size()) - 1,
        [&](int i) { return cp.Tone2_Decodes[static_cast<size_t>(i)].Valid > 0; },
        [&](int i) {
            Tone2_Decode& d = cp.Tone2_Decodes[static_cast<size_t>(i)];
            // Valid itself is not stored; being listed is what marks an entry in use after a read.
            if constexpr (IO::Reading) d.Valid = 1;
            io.F(d.FirstTone, 1, 2, {"2-Tone decode", i + 1, "FirstTone"});
            io.F(d.SecondTone, 1, 2, {"2-Tone decode", i + 1, "SecondTone"});
            io.B(d.Decode_ACK);
            io.Z(d.ToneShow, 16);
        });
}

template <class IO>
void ToneTipSection(IO& io, Codeplug& cp) {
    Opt_ToneTip& t = cp.Opt_ToneTip;
    Melody(io, t.S, "Tone tip S");
    Melody(io, t.E, "Tone tip E");
    Melody(io, t.O, "Tone tip O");
    if (io.Has(F::ToneTipAB)) {   // older files leave melodies A and B as they were
        Melody(io, t.A, "Tone tip A");
        Melody(io, t.B, "Tone tip B");
    }
}

template <class IO>
void GpsExampleTextSection(IO& io, Codeplug& cp) {
    io.Z(cp.GpsExampleText, 32);
}

template <class IO>
void RoamingChannelSection(IO& io, Codeplug& cp) {
    // Valid is cleared before the version check, so a file that has no roaming channels also ends
    // with every roaming channel out of use.
    if constexpr (IO::Reading)
        for (Wander_CH& w : cp.Wander_CHs) w.Valid = 0;   // only Valid: the other fields stay
    if (!io.Has(F::WanderChannels)) return;
    io.CountedList(
        ListWidth::Word, 0, static_cast<int>(cp.Wander_CHs.size()) - 1,
        [&](int i) { return cp.Wander_CHs[static_cast<size_t>(i)].Valid > 0; },
        [&](int i) {
            Wander_CH& w = cp.Wander_CHs[static_cast<size_t>(i)];
            if constexpr (IO::Reading) w.Valid = 1;
            io.F(w.RX_Freq, 5, 4, {"Roaming channel", i + 1, "RX_Freq"});
            io.F(w.TX_Freq, 5, 4, {"Roaming channel", i + 1, "TX_Freq"});
            if (io.Has(F::WanderCcSlot)) {
                io.B(w.CC);
                io.B(w.Slot);
            } else {
                // A file that has roaming channels but not yet CC and Slot gives each listed
                // channel CC 16 and Slot 2.
                io.Older(w.CC, 16);
                io.Older(w.Slot, 2);
            }
            if (io.Has(F::WanderName))
                io.Z(w.WCName, 16);
            else
                io.Older(w.WCName, "");
        });
}

template <class IO>
void RoamingZoneSection(IO& io, Codeplug& cp) {
    // Every zone is reset before the version check: ID becomes its 1-based position, the in-use
    // mark and count go to 0, and all member slots go to -1; Name is not touched, so it survives a
    // parse.
    if constexpr (IO::Reading)
        for (size_t i = 0; i < cp.RomaZones.size(); ++i) {
            RomaZone& z = cp.RomaZones[i];
            z.ID = static_cast<int16_t>(i + 1);
            z.Valid = 0;
            z.RomaCH_Count = 0;
            z.RomaCH_Index.fill(-1);
        }
    if (!io.Has(F::RomaZones)) return;
    io.CountedList(
        ListWidth::Word, 0, static_cast<int>(cp.RomaZones.size()) - 1,
        [&](int i) { return cp.RomaZones[static_cast<size_t>(i)].Valid > 0; },
        [&](int i) {
            RomaZone& z = cp.RomaZones[static_cast<size_t>(i)];
            if constexpr (IO::Reading) z.Valid = 1;
            io.Z(z.Name, 16);
            io.B(z.RomaCH_Count);
            const int capacity = static_cast<int>(z.RomaCH_Index.size());
            // The count is checked against the slot array before the member loop, so a count too
            // large never indexes past RomaCH_Index; a read reports it as bad data with zone
            // number, count and capacity, and a write throws FieldError naming RomaCH_Count.
            if (z.RomaCH_Count > capacity) {
                if constexpr (IO::Reading)
                    ThrowBadData(QStringLiteral("Roaming zone %1: %2 members for %3 slots")
                                     .arg(i + 1)
                                     .arg(z.RomaCH_Count)
                                     .arg(capacity));
                else
                    throw FieldError({"Roaming zone", i + 1, "RomaCH_Count"});
            }
            // Only the first RomaCH_Count members are stored; on a read the slots after them keep
            // the -1 set above.
            for (int k = 0; k < z.RomaCH_Count; ++k) io.B(z.RomaCH_Index[static_cast<size_t>(k)]);
        });
}

// Explicit instantiations: the templates are defined only in this file, so callers elsewhere link
// against these writer and reader versions.
template void Tone2DecodeSection<PayloadWriter>(PayloadWriter&, Codeplug&);
template void Tone2DecodeSection<PayloadReader>(PayloadReader&, Codeplug&);
template void ToneTipSection<PayloadWriter>(PayloadWriter&, Codeplug&);
template void ToneTipSection<PayloadReader>(PayloadReader&, Codeplug&);
template void GpsExampleTextSection<PayloadWriter>(PayloadWriter&, Codeplug&);
template void GpsExampleTextSection<PayloadReader>(PayloadReader&, Codeplug&);
template void RoamingChannelSection<PayloadWriter>(PayloadWriter&, Codeplug&);
template void RoamingChannelSection<PayloadReader>(PayloadReader&, Codeplug&);
template void RoamingZoneSection<PayloadWriter>(PayloadWriter&, Codeplug&);
template void RoamingZoneSection<PayloadReader>(PayloadReader&, Codeplug&);
