// Payload sections 12 to 14: radio IDs, zones and scan lists, each a counted list of the records in
// use (count and index one byte). A parse replaces each table: records the file does not name are
// not in use afterwards, with the reset values below.
#include "files/payload_sections.h"
#include "model/codeplug.h"
#include "model/default_codeplug.h"

#include <algorithm>

namespace {

using F = FileField;

// A member count must fit the member slots: checked right after the count is read or written.
template <class IO>
void CheckMemberCount(const IO&, int count, int capacity, const char* record, int number) {
    // A count equal to the capacity passes, so every slot may be filled. One more is refused
    // before any member is touched.
    if (count <= capacity) return;
    // Reading reports bad file data with the record, its number and both counts. Writing throws a
    // FieldError that locates the record's CH_Count field.
    if constexpr (IO::Reading)
        ThrowBadData(QStringLiteral("%1 %2: %3 members for %4 slots")
                         .arg(QLatin1String(record))
                         .arg(number)
                         .arg(count)
                         .arg(capacity));
    else
        throw FieldError({record, number, "CH_Count"});
}

}   // namespace

// Before reading, every radio ID gets its number i+1 and Valid 0, and the list then marks each
// record it holds as in use. The code and name of the other records keep their old values.
template <class IO>
void RadioIdSection(IO& io, Codeplug& cp) {
    if constexpr (IO::Reading)
        for (size_t i = 0; i < cp.Persons.size(); ++i) {
            cp.Persons[i].ID = static_cast<int16_t>(i + 1);
            cp.Persons[i].Valid = 0;
        }
    // The file decides the stored name width, 26 or 16 bytes, and both directions use the same
    // one.
    const int nameBytes = io.Has(F::PersonName26) ? 26 : 16;
    io.CountedList(
        ListWidth::Byte, 0, static_cast<int>(cp.Persons.size()) - 1,
        [&](int i) { return cp.Persons[static_cast<size_t>(i)].Valid > 0; },
        [&](int i) {
            Person& p = cp.Persons[static_cast<size_t>(i)];
            if constexpr (IO::Reading) p.Valid = 1;
            // Code takes three bytes; the locator is numbered from 1.
            io.L(p.Code, 3, {"Radio ID", i + 1, "Code"});
            io.Z(p.Name, nameBytes);
        });
}

template <class IO>
void ZoneSection(IO& io, Codeplug& cp) {
    // InitZoneData runs before any zone is read, so zones the list skips keep its reset values.
    if constexpr (IO::Reading) InitZoneData(cp);
    io.CountedList(
        ListWidth::Byte, 0, static_cast<int>(cp.Zones.size()) - 1,
        [&](int i) { return cp.Zones[static_cast<size_t>(i)].Valid > 0; },
        [&](int i) {
            Zone& z = cp.Zones[static_cast<size_t>(i)];
            if constexpr (IO::Reading) z.Valid = 1;
            io.B(z.CH_Count);
            // Checked between the count and the members, so the loop below never indexes past
            // CH_Index.
            CheckMemberCount(io, z.CH_Count, static_cast<int>(z.CH_Index.size()), "Zone", i + 1);
            for (int k = 0; k < z.CH_Count; ++k) io.W(z.CH_Index[static_cast<size_t>(k)]);
            io.W(z.CurWorkCH);
            io.W(z.CurWorkCH_Sub);
            io.Z(z.ZoneName, 16);
        });
    // The hide flags of the same zones follow the last zone.
    for (Zone& z : cp.Zones) {
        // Only zones in use carry a hide byte, in index order. After a read, Valid is exactly what
        // the list set, so the bytes line up with the zones just read.
        if (z.Valid <= 0) continue;
        if (io.Has(F::ZoneHide))
            io.B(z.hide);
        else
            io.Older(z.hide, 0);
    }
}

template <class IO>
void ScanListSection(IO& io, Codeplug& cp) {
    // Reset for reading: each list is numbered i+1, not in use, and has no members (every index
    // -1), an empty name and default settings, except look-back 20 and 30 and dropout and dwell
    // 31.
    if constexpr (IO::Reading)
        for (size_t i = 0; i < cp.Scans.size(); ++i) {
            ScanList& s = cp.Scans[i];
            s.ID = static_cast<int16_t>(i + 1);
            s.Valid = 0;
            s.ChannelList2.CH_Count = 0;
            s.ChannelList2.CH_Index.fill(-1);
            s.Name = "";
            s.ScanSetting = ScanSetting{};
            s.ScanSetting.Scn_LookBackTimeA = 20;
            s.ScanSetting.Scn_LookBackTimeB = 30;
            s.ScanSetting.Scn_DropoutDelay = 31;
            s.ScanSetting.Scn_DwellTime = 31;
        }
    io.CountedList(
        ListWidth::Byte, 0, static_cast<int>(cp.Scans.size()) - 1,
        [&](int i) { return cp.Scans[static_cast<size_t>(i)].Valid > 0; },
        [&](int i) {
            ScanList& s = cp.Scans[static_cast<size_t>(i)];
            if constexpr (IO::Reading) s.Valid = 1;
            // The name, then the nine settings, then the member count and members: this is the
            // byte order in both directions.
            io.Z(s.Name, 16);
            ScanSetting& set = s.ScanSetting;
            io.B(set.Scn_Mode);
            io.B(set.Scn_PriorityCh);
            io.W(set.Scn_PriorityCH1);
            io.W(set.Scn_PriorityCH2);
            io.B(set.Scn_RevertCh);
            io.B(set.Scn_LookBackTimeA);
            io.B(set.Scn_LookBackTimeB);
            io.B(set.Scn_DropoutDelay);
            io.B(set.Scn_DwellTime);
            ChannelList2& m = s.ChannelList2;
            const int capacity = static_cast<int>(m.CH_Index.size());
            io.B(m.CH_Count);
            CheckMemberCount(io, m.CH_Count, capacity, "Scan list", i + 1);
            // Each member is a zone index byte followed by a channel index word.
            for (int k = 0; k < m.CH_Count; ++k) {
                io.B(m.Zone_Index[static_cast<size_t>(k)]);
                io.W(m.CH_Index[static_cast<size_t>(k)]);
            }
        });
}

// Writer and reader instantiations of the three sections defined in this file.
template void RadioIdSection<PayloadWriter>(PayloadWriter&, Codeplug&);
template void RadioIdSection<PayloadReader>(PayloadReader&, Codeplug&);
template void ZoneSection<PayloadWriter>(PayloadWriter&, Codeplug&);
template void ZoneSection<PayloadReader>(PayloadReader&, Codeplug&);
template void ScanListSection<PayloadWriter>(PayloadWriter&, Codeplug&);
template void ScanListSection<PayloadReader>(PayloadReader&, Codeplug&);
