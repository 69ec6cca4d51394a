#include "model/list_checks.h"

#include "model/codeplug.h"

#include <algorithm>
#include <bitset>

namespace {

template <class Table>
bool NoneInUse(const Table& table) {
    return std::none_of(table.begin(), table.end(), [](const auto& r) { return r.Valid > 0; });
}

template <class Count>
Count Clamp(Count count, size_t limit) {
    return static_cast<Count>(std::clamp<int64_t>(count, 0, static_cast<int64_t>(limit)));
}

// Empties (-1) every one of the first count members that does not index a record of the target
// table (0..targetSize - 1).
template <class Members>
void EmptyOutside(Members& members, int64_t count, int32_t targetSize) {
    for (int64_t i = 0; i < count; ++i)
        if (members[i] < 0 || members[i] >= targetSize) members[i] = -1;
}

// Drops the empty slots among the first count members, keeping the order; the freed slots become
// empty and count the number kept. (RX group lists and roaming zones keep repeated members.)
template <class Members, class Count>
void CloseGaps(Members& members, Count& count) {
    Count kept = 0;
    for (Count i = 0; i < count; ++i)
        if (members[i] >= 0) members[kept++] = members[i];
    for (Count i = kept; i < count; ++i) members[i] = -1;
    count = kept;
}

// Channels 0..3999 can be members; the VFO records cannot.
constexpr int32_t kMemberChannels = Codeplug::VfoA;

}  // namespace

bool IsPersonListEmpty(const Codeplug& set) { return NoneInUse(set.Persons); }
bool IsContactListEmpty(const Codeplug& set) { return NoneInUse(set.Contacts); }
bool IsZoneListEmpty(const Codeplug& set) { return NoneInUse(set.Zones); }

void Check_List_Member(Codeplug& set) {
    for (Zone& z : set.Zones) {
        z.CH_Count = Clamp(z.CH_Count, z.CH_Index.size());
        if (z.Valid <= 0) continue;
        EmptyOutside(z.CH_Index, z.CH_Count, kMemberChannels);
        RemoveRepeatMember(z.CH_Index, z.CH_Count);
    }
    for (ScanList& s : set.Scans) {
        ChannelList2& list = s.ChannelList2;
        list.CH_Count = Clamp(list.CH_Count, list.CH_Index.size());
        if (s.Valid <= 0) continue;
        EmptyOutside(list.CH_Index, list.CH_Count, kMemberChannels);
        RemoveRepeatMember(list.CH_Index, list.CH_Count);
    }
    for (GCall& g : set.GCall_List) {
        g.G_Count = Clamp(g.G_Count, g.G_Call.size());
        if (g.Valid <= 0) continue;
        EmptyOutside(g.G_Call, g.G_Count, static_cast<int32_t>(set.Contacts.size()));
        CloseGaps(g.G_Call, g.G_Count);
    }
    for (RomaZone& r : set.RomaZones) {
        r.RomaCH_Count = Clamp(r.RomaCH_Count, r.RomaCH_Index.size());
        if (r.Valid <= 0) continue;
        EmptyOutside(r.RomaCH_Index, r.RomaCH_Count, static_cast<int32_t>(set.Wander_CHs.size()));
        CloseGaps(r.RomaCH_Index, r.RomaCH_Count);
    }
}

void RemoveRepeatMember(std::span<int16_t> members, int16_t& count) {
    count = Clamp(count, members.size());
    // Later duplicates become empty slots; the first occurrence stays.
    std::bitset<32768> seen;
    for (int i = 0; i < count; ++i) {
        if (members[i] < 0) continue;
        if (seen.test(members[i])) members[i] = -1;
        else seen.set(members[i]);
    }
    // Gaps: the members move to the front in their order; moved-from slots become empty.
    int16_t kept = 0;
    for (int i = 0; i < count; ++i) {
        if (members[i] < 0) continue;
        if (i != kept) {
            members[kept] = members[i];
            members[i] = -1;
        }
        ++kept;
    }
    count = kept;
}
