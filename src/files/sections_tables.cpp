// Payload sections 19 to 23: prefab messages, FM channels, RX group lists, encryption codes and
// auto-repeater offsets. Each is a counted list (count and index one byte) in the same layout in
// every accepted version. The writer trims the RX group lists of the set first (a negative member
// ends a list, a list without members is not in use) and stores only the encryption codes that are
// set and the offsets of 0.001 MHz or more.
#include "files/payload_sections.h"
#include "model/default_codeplug.h"

#include "files/section_counts.h"
#include "model/codeplug.h"

#include <array>

namespace {}   // namespace

template <class IO>
void MessageSection(IO& io, Codeplug& cp) {
    // A read renumbers every message first: ID is the 1-based position, NoteAdd the 0-based one,
    // Valid 0; for example index 4 gets ID 5 and NoteAdd 4. The body then marks each listed
    // message in use.
    if constexpr (IO::Reading)
        for (size_t i = 0; i < cp.PreSMSs.size(); ++i) {
            cp.PreSMSs[i].ID = static_cast<int16_t>(i + 1);
            cp.PreSMSs[i].Valid = 0;
            cp.PreSMSs[i].NoteAdd = static_cast<int16_t>(i);
        }
    io.CountedList(
        ListWidth::Byte, 0, static_cast<int>(cp.PreSMSs.size()) - 1,
        [&](int i) { return cp.PreSMSs[static_cast<size_t>(i)].Valid > 0; },
        [&](int i) {
            SMSData& m = cp.PreSMSs[static_cast<size_t>(i)];
            if constexpr (IO::Reading) m.Valid = 1;
            io.Z(m.Context, 200);
        });
}

template <class IO>
void FmChannelSection(IO& io, Codeplug& cp) {
    // Scan is cleared along with Valid because only listed channels carry their own Scan byte; an
    // unlisted channel would otherwise keep the value it had before the read.
    if constexpr (IO::Reading)
        for (size_t i = 0; i < cp.FMDadas.size(); ++i) {
            cp.FMDadas[i].ID = static_cast<int16_t>(i + 1);
            cp.FMDadas[i].Valid = 0;
            cp.FMDadas[i].Scan = 0;
        }
    io.CountedList(
        ListWidth::Byte, 0, static_cast<int>(cp.FMDadas.size()) - 1,
        [&](int i) { return cp.FMDadas[static_cast<size_t>(i)].Valid > 0; },
        [&](int i) {
            Fmdata& f = cp.FMDadas[static_cast<size_t>(i)];
            if constexpr (IO::Reading) f.Valid = 1;
            io.B(f.Scan);
            io.F(f.RxFre, 2, 2, {"FM channel", i + 1, "RxFre"});
        });
}

template <class IO>
void RxGroupListSection(IO& io, Codeplug& cp) {
    // Both calls run before CountedList, whose predicate reads Valid: the reader resets the lists,
    // and the writer trims them so that a list left without members is not stored.
    if constexpr (IO::Reading) {
        InitGCallData(cp);
    } else {
        Count_GCall_List(cp);   // trims every list; the trimmed counts stay in the set
    }
    io.CountedList(
        ListWidth::Byte, 0, static_cast<int>(cp.GCall_List.size()) - 1,
        [&](int i) { return cp.GCall_List[static_cast<size_t>(i)].Valid > 0; },
        [&](int i) {
            GCall& g = cp.GCall_List[static_cast<size_t>(i)];
            if constexpr (IO::Reading) g.Valid = 1;
            io.Z(g.G_Name, 35);
            io.B(g.G_Count);
            const int capacity = static_cast<int>(g.G_Call.size());
            // The count is checked before the members are walked, so G_Call is never indexed past
            // its size; a read reports bad data with list number, count and capacity, and a write
            // throws FieldError naming G_Count.
            if (g.G_Count > capacity) {
                if constexpr (IO::Reading)
                    ThrowBadData(QStringLiteral("RX group list %1: %2 members for %3 slots")
                                     .arg(i + 1)
                                     .arg(g.G_Count)
                                     .arg(capacity));
                else
                    throw FieldError({"RX group list", i + 1, "G_Count"});
            }
            for (int k = 0; k < g.G_Count; ++k)
                io.L(g.G_Call[static_cast<size_t>(k)], 2, {"RX group list", i + 1, "G_Call"});
        });
}

template <class IO>
void EncryptionCodeSection(IO& io, Codeplug& cp) {
    // Marks which of the 32 codes the writer stores, indexed by the Number of each packed code; a
    // read leaves it all false, starts from Default_EMG_Code and overwrites only the codes the
    // file lists.
    std::array<bool, 32> set{};
    // Ties the length of set to EMG_Codes, so a change to the table's size stops the build instead
    // of leaving the two arrays of different lengths.
    static_assert(std::tuple_size_v<decltype(cp.EMG_Codes)> == 32);
    if constexpr (IO::Reading)
        Default_EMG_Code(cp);
    else
        for (const PackedEmgCode& c : Pack_EMG_Codes(cp)) set[c.Number] = true;
    io.CountedList(
        ListWidth::Byte, 0, static_cast<int>(cp.EMG_Codes.size()) - 1,
        [&](int i) { return set[static_cast<size_t>(i)]; },
        [&](int i) {
            EMG_Code& c = cp.EMG_Codes[static_cast<size_t>(i)];
            io.L(c.Code_N, 2, {"Encryption code", i + 1, "Code_N", true});
            io.L(c.Code_E, 2, {"Encryption code", i + 1, "Code_E", true});
        });
}

template <class IO>
void AutoRepeaterOffsetSection(IO& io, Codeplug& cp) {
    // The same scheme for the 250 offsets: the writer stores only the entries Pack_AutoRepFreqs
    // returns, and a read overwrites the defaults only where the file lists an entry.
    std::array<bool, 250> set{};
    static_assert(std::tuple_size_v<decltype(cp.AutoRepFreqs)> == 250);
    if constexpr (IO::Reading)
        Default_AutoRepFreqs(cp);
    else
        for (const PackedAutoRepFreq& f : Pack_AutoRepFreqs(cp)) set[f.Number] = true;
    io.CountedList(
        ListWidth::Byte, 0, static_cast<int>(cp.AutoRepFreqs.size()) - 1,
        [&](int i) { return set[static_cast<size_t>(i)]; },
        [&](int i) {
            io.F(cp.AutoRepFreqs[static_cast<size_t>(i)], 5, 3, {"Auto-repeater offset", i + 1, "offset"});
        });
}

// Explicit instantiations: the templates are defined only in this file, so callers elsewhere link
// against these writer and reader versions.
template void MessageSection<PayloadWriter>(PayloadWriter&, Codeplug&);
template void MessageSection<PayloadReader>(PayloadReader&, Codeplug&);
template void FmChannelSection<PayloadWriter>(PayloadWriter&, Codeplug&);
template void FmChannelSection<PayloadReader>(PayloadReader&, Codeplug&);
template void RxGroupListSection<PayloadWriter>(PayloadWriter&, Codeplug&);
template void RxGroupListSection<PayloadReader>(PayloadReader&, Codeplug&);
template void EncryptionCodeSection<PayloadWriter>(PayloadWriter&, Codeplug&);
template void EncryptionCodeSection<PayloadReader>(PayloadReader&, Codeplug&);
template void AutoRepeaterOffsetSection<PayloadWriter>(PayloadWriter&, Codeplug&);
template void AutoRepeaterOffsetSection<PayloadReader>(PayloadReader&, Codeplug&);
