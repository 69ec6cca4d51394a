/*
 * Blanks, drops and tidies list members in place, and counts what went. Zones and scan lists go
 * through EmptyPastTable, which only blanks members past the channel table, and then through
 * RemoveRepeatMember, which closes those gaps and removes repeats. RX group lists and roaming
 * zones go through DropPastTable, which closes its own gaps and leaves repeats. The counts per
 * list collect in a MemberDrops, which MemberDropsText turns into one message.
 */
#include "model/list_checks.h"

#include "app/lang_text.h"
#include "model/codeplug.h"

#include <QStringList>

#include <algorithm>
#include <bitset>
#include <numeric>

namespace {

// Any Valid of 0 or below, negative included, counts as not in use; an empty table answers true.
template <class Table>
bool NoneInUse(const Table& table) {
    return std::none_of(table.begin(), table.end(), [](const auto& r) { return r.Valid > 0; });
}

// Works in int64_t so that a negative count is clamped rather than wrapped; e.g. 70 against an
// array of 64 gives 64, and -3 gives 0.
template <class Count>
Count Clamp(Count count, size_t limit) {
    return static_cast<Count>(std::clamp<int64_t>(count, 0, static_cast<int64_t>(limit)));
}

// Empties (-1) every one of the first count members at or past `limit`; returns how many. The
// caller closes the gaps.
template <class Members>
int EmptyPastTable(Members& members, int64_t count, int64_t limit) {
    int dropped = 0;
    for (int64_t i = 0; i < count; ++i)
        if (members[i] >= limit) {
            members[i] = -1;
            ++dropped;
        }
    return dropped;
}

// Drops the first count members at or past `limit`; the members after each move up one place in
// their order, empty slots among them too, and the freed slots at the end become empty. Returns how
// many were dropped.
template <class Members, class Count>
int DropPastTable(Members& members, Count& count, int64_t limit) {
    // Compacts in one pass with a write index: e.g. members [3, 12000, 5], count 3, limit 10000
    // give [3, 5, -1] with count 2, and 1 is returned. Negative members lie below the limit, so
    // they are kept and move up like any other.
    count = Clamp(count, members.size());
    Count kept = 0;
    for (Count i = 0; i < count; ++i)
        if (members[i] < limit) members[kept++] = members[i];
    const int dropped = count - kept;
    for (Count i = kept; i < count; ++i) members[i] = -1;
    count = kept;
    return dropped;
}

// Scan lists hold at most 50 members, whatever their arrays could take.
constexpr int16_t kScanMembers = 50;

// Builds the message line of one list from its 1-based number and its trimmed name, read from the
// table of its kind.
QString ListName(const Codeplug& set, const MemberDrops::List& list) {
    const auto i = static_cast<size_t>(list.index);
    switch (list.kind) {
    case MemberDrops::Kind::Zone:
        return GetLangText(99341).arg(list.index + 1).arg(set.Zones[i].ZoneName.Text().trimmed());
    case MemberDrops::Kind::ScanList:
        return GetLangText(99342).arg(list.index + 1).arg(set.Scans[i].Name.Text().trimmed());
    case MemberDrops::Kind::RxGroupList:
        return GetLangText(99343).arg(list.index + 1).arg(set.GCall_List[i].G_Name.Text().trimmed());
    case MemberDrops::Kind::RoamingZone:
        return GetLangText(99344).arg(list.index + 1).arg(set.RomaZones[i].Name.Text().trimmed());
    }
    return {};
}

}   // namespace

bool IsPersonListEmpty(const Codeplug& set) { return NoneInUse(set.Persons); }
bool IsContactListEmpty(const Codeplug& set) { return NoneInUse(set.Contacts); }
bool IsZoneListEmpty(const Codeplug& set) { return NoneInUse(set.Zones); }

int MemberDrops::Total() const {
    return std::accumulate(lists.begin(), lists.end(), 0, [](int sum, const List& l) { return sum + l.count; });
}

MemberDrops Check_List_Member(Codeplug& set) {
    MemberDrops drops;
    // Lists with nothing dropped are not recorded, so MemberDrops::empty means no drop at all.
    const auto note = [&drops](MemberDrops::Kind kind, size_t index, int count) {
        if (count > 0) drops.lists.push_back({kind, static_cast<int>(index), count});
    };
    for (size_t i = 0; i < set.Zones.size(); ++i) {
        Zone& z = set.Zones[i];
        if (z.Valid <= 0) continue;
        z.CH_Count = Clamp(z.CH_Count, z.CH_Index.size());
        note(MemberDrops::Kind::Zone, i, EmptyPastTable(z.CH_Index, z.CH_Count, Codeplug::ChannelCount));
        RemoveRepeatMember(z.CH_Index, z.CH_Count);
    }
    for (size_t i = 0; i < set.Scans.size(); ++i) {
        ScanList& s = set.Scans[i];
        if (s.Valid <= 0) continue;
        ChannelList2& list = s.ChannelList2;
        // The 50-member cap comes before the array clamp, so a count above 50 is cut even when the
        // array is longer.
        if (list.CH_Count > kScanMembers) list.CH_Count = kScanMembers;
        list.CH_Count = Clamp(list.CH_Count, list.CH_Index.size());
        note(MemberDrops::Kind::ScanList, i, EmptyPastTable(list.CH_Index, list.CH_Count, Codeplug::ChannelCount));
        // Zone_Index is passed as the companion, so each channel's zone entry moves with it when
        // both arrays have the same length.
        RemoveRepeatMember(list.CH_Index, list.CH_Count, list.Zone_Index);
    }
    for (size_t i = 0; i < set.GCall_List.size(); ++i) {
        GCall& g = set.GCall_List[i];
        if (g.Valid > 0)
            note(MemberDrops::Kind::RxGroupList, i,
                 DropPastTable(g.G_Call, g.G_Count, static_cast<int64_t>(set.Contacts.size())));
    }
    for (size_t i = 0; i < set.RomaZones.size(); ++i) {
        RomaZone& r = set.RomaZones[i];
        if (r.Valid > 0)
            note(MemberDrops::Kind::RoamingZone, i,
                 DropPastTable(r.RomaCH_Index, r.RomaCH_Count, static_cast<int64_t>(set.Wander_CHs.size())));
    }
    return drops;
}

QString MemberDropsText(const MemberDrops& drops, const Codeplug& set) {
    if (drops.empty()) return {};
    constexpr size_t kNamed = 5;
    QStringList named;
    // At most kNamed (5) lists are named, one per line with its own count; a single further line
    // says how many lists were left out, while the total still covers them all.
    for (size_t i = 0; i < std::min(kNamed, drops.lists.size()); ++i)
        named << ListName(set, drops.lists[i]) + QStringLiteral(": ") + QString::number(drops.lists[i].count);
    if (drops.lists.size() > kNamed) named << GetLangText(99345).arg(drops.lists.size() - kNamed);
    return GetLangText(99340).arg(drops.Total()) + QStringLiteral("\n\n") + named.join(u'\n');
}

void RemoveRepeatMember(std::span<int16_t> members, int16_t& count, std::span<int16_t> companion) {
    count = Clamp(count, members.size());
    const bool paired = companion.size() == members.size();
    // Later duplicates become empty slots; the first occurrence stays.
    std::bitset<32768> seen;
    for (int i = 0; i < count; ++i) {
        if (members[i] < 0) continue;
        if (seen.test(members[i]))
            members[i] = -1;
        else
            seen.set(members[i]);
    }
    // Gaps: the members move to the front in their order; moved-from slots become empty.
    int16_t kept = 0;
    // E.g. [4, -1, 4, 9] with count 4: the first loop gives [4, -1, -1, 9]; this one moves 9 to
    // slot 1, which leaves [4, 9, -1, -1] and a count of 2.
    for (int i = 0; i < count; ++i) {
        if (members[i] < 0) continue;
        if (i != kept) {
            members[kept] = members[i];
            members[i] = -1;
            if (paired) companion[kept] = companion[i];
        }
        ++kept;
    }
    count = kept;
}
