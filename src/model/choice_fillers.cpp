/*
 * Builds the entries of the editors' combo boxes and member list views from a Codeplug. Each
 * builder walks its table in index order and keeps only the records that are in use. Plain combo
 * boxes get names or 1-based numbers with empty values. Two-column combo boxes carry a 1-based
 * record number or member position as their value. Member editors get a pair of lists: the members
 * in member order, each shown once, then every other record in use as available.
 */
#include "model/choice_fillers.h"

#include "app/lang_text.h"
#include "model/codeplug.h"
#include "model/lookups.h"
#include "model/text_keys.h"

#include <QSet>

#include <algorithm>

namespace {

// The value defaults to empty, as a plain combo box expects.
void Add(ChoiceFill& fill, const QString& text, const QString& value = {}) { fill.entries.push_back({text, value}); }

// Names of the records in use of a table, in table order.
template <class Table, class Name, class Keep>
void AddNamesInUse(ChoiceFill& fill, const Table& table, Name&& name, Keep&& keep) {
    // A record needs Valid above 0 and a true keep. A skipped record shifts the later ones, so a
    // position is not a table index: with records 0 and 2 in use, record 2 lands at position 1,
    // plus any leading entry.
    for (const auto& record : table)
        if (record.Valid > 0 && keep(record)) Add(fill, name(record).Text());
}

template <class Table, class Name>
void AddNamesInUse(ChoiceFill& fill, const Table& table, Name&& name) {
    // The default keep accepts every record, so Valid is the only test.
    AddNamesInUse(fill, table, std::forward<Name>(name), [](const auto&) { return true; });
}

// Numbers (index + 1) of the entries in use.
template <class Table, class InUse>
ChoiceFill Numbers(const Table& table, int count, InUse&& inUse, bool clear) {
    ChoiceFill fill;
    fill.clear = clear;
    // Only the first count entries are tested. Entry k shows k + 1, so index 0 in use shows "1".
    for (int k = 0; k < count; ++k)
        if (inUse(table[static_cast<size_t>(k)])) Add(fill, QString::number(k + 1));
    return fill;
}

ListViewEntry Entry(int number, const QString& name) {
    const QString n = QString::number(number);
    // For number 7 this gives keys "7N", "7C", "7S" and texts "7", the name, "0007". The padding
    // makes "0007" sort before "0012" as text.
    return {n + u'N', n, n + u'C', name, n + u'S', QStringLiteral("%1").arg(number, 4, 10, QLatin1Char('0'))};
}

bool RoamingChannelInUse(const Codeplug& set, int32_t index) {
    // Bounds are tested before the table is read, so a stored index that is negative or past the
    // end counts as not in use.
    return index >= 0 && index < static_cast<int32_t>(set.Wander_CHs.size()) &&
           set.Wander_CHs[static_cast<size_t>(index)].Valid > 0;
}

// Members first (each once, in use only), then the rest of the records in use as available.
template <class InUse, class Name>
MemberLists MemberPair(int16_t count, std::span<const int16_t> members, int tableSize, InUse&& inUse, Name&& name) {
    MemberLists lists;
    // Clamping keeps a stored count above the span size, or below 0, from reading past the members
    // given.
    const int n = std::clamp<int>(count, 0, static_cast<int>(members.size()));
    // listed drops repeated members and also keeps members out of the available list.
    std::vector<bool> listed(static_cast<size_t>(tableSize), false);
    for (int k = 0; k < n; ++k) {
        const int32_t i = members[static_cast<size_t>(k)];
        // inUse is asked before listed is indexed, so inUse must reject any index outside
        // 0..tableSize-1. Members [4, 4, 9], all in use, give entries 5 and 10 once each.
        if (!inUse(i) || listed[static_cast<size_t>(i)]) continue;
        listed[static_cast<size_t>(i)] = true;
        lists.members.push_back(Entry(i + 1, name(i)));
    }
    // This second pass runs in table order and skips every index already taken as a member.
    for (int i = 0; i < tableSize; ++i)
        if (inUse(i) && !listed[static_cast<size_t>(i)]) lists.available.push_back(Entry(i + 1, name(i)));
    return lists;
}

// There is no bounds check here; the callers test that the channel is in use first.
QString ChannelName(const Codeplug& set, int32_t i) { return set.ChannelDadas[static_cast<size_t>(i)].Name.Text(); }

}   // namespace

// Texts and Values have the same length and entry order, so position k of one matches position k
// of the other.
QStringList ChoiceFill::Texts() const {
    QStringList texts;
    for (const ChoiceEntry& e : entries) texts << e.text;
    return texts;
}

QStringList ChoiceFill::Values() const {
    QStringList values;
    for (const ChoiceEntry& e : entries) values << e.value;
    return values;
}

ChoiceFill ShowCBL_ScanList(const Codeplug& set) {
    ChoiceFill fill;
    // The "none" text takes position 0, so scan list names start at position 1.
    Add(fill, GetLangText(ModelText::None.Key()));
    AddNamesInUse(
        fill, set.Scans, [](const ScanList& s) -> const auto& { return s.Name; });
    return fill;
}

ChoiceFill ShowCBL_GCall(const Codeplug& set) {
    ChoiceFill fill;
    Add(fill, GetLangText(ModelText::None.Key()));
    // A group list also needs a G_Count above 0, not only Valid.
    AddNamesInUse(
        fill, set.GCall_List, [](const GCall& g) -> const auto& { return g.G_Name; },
        [](const GCall& g) { return g.G_Count > 0; });
    return fill;
}

ChoiceFill ShowCBL_Person(const Codeplug& set) {
    ChoiceFill fill;
    AddNamesInUse(
        fill, set.Persons, [](const Person& p) -> const auto& { return p.Name; });
    return fill;
}

ChoiceFill ShowCBL_Zone(const Codeplug& set) {
    ChoiceFill fill;
    AddNamesInUse(
        fill, set.Zones, [](const Zone& z) -> const auto& { return z.ZoneName; });
    return fill;
}

ChoiceFill ShowCBL_RomaZone(const Codeplug& set, const QString& leading) {
    ChoiceFill fill;
    // An empty leading text adds nothing, so the first roaming zone is then at position 0.
    if (!leading.isEmpty()) Add(fill, leading);
    AddNamesInUse(
        fill, set.RomaZones, [](const RomaZone& z) -> const auto& { return z.Name; });
    return fill;
}

ChoiceFill ShowCBL_DTMFID(const Codeplug& set) {
    const auto& e = set.SettingsData.DTMFData.EncInfo;
    // A DTMF entry counts as in use by its Length, not by a Valid field.
    return Numbers(
        e, static_cast<int>(e.size()), [](const DTMFEncInfo& x) { return x.Length > 0; }, true);
}

ChoiceFill ShowCBL_2ToneID(const Codeplug& set) {
    const auto& e = set.SettingsData.Tone2Data.Inf;
    return Numbers(
        e, static_cast<int>(e.size()), [](const tone2inf& x) { return x.Valid > 0; }, true);
}

ChoiceFill ShowCBL_5ToneID(const Codeplug& set) {
    const auto& e = set.SettingsData.Tone5Data.Info;
    return Numbers(
        e, static_cast<int>(e.size()), [](const Tone5Info& x) { return x.Valid > 0; }, true);
}

ChoiceFill ShowCBL_DTMFID_OneKey(const Codeplug& set) {
    ChoiceFill fill = ShowCBL_DTMFID(set);
    // The entries stay the same, but clear is false, so they are appended after what the one-key
    // editor put first.
    fill.clear = false;
    return fill;
}

ChoiceFill ShowCBL_2ToneID_OneKey(const Codeplug& set) {
    ChoiceFill fill = ShowCBL_2ToneID(set);
    fill.clear = false;
    return fill;
}

ChoiceFill ShowCBL_5ToneID_OneKey(const Codeplug& set) {
    ChoiceFill fill = ShowCBL_5ToneID(set);
    fill.clear = false;
    return fill;
}

ChoiceFill ShowCBL_ZoneCH_Of(const Codeplug& set, int32_t zoneIndex) {
    ChoiceFill fill;
    // VFO has value 0. Channel entries take their 1-based member position as value, not their
    // channel number.
    Add(fill, QStringLiteral("VFO"), QStringLiteral("0"));
    if (zoneIndex < 0 || zoneIndex >= static_cast<int32_t>(set.Zones.size())) return fill;
    const Zone& zone = set.Zones[static_cast<size_t>(zoneIndex)];
    // A zone index out of range or a zone not in use leaves only the VFO entry.
    if (zone.Valid <= 0) return fill;
    const int n = std::clamp<int>(zone.CH_Count, 0, static_cast<int>(zone.CH_Index.size()));
    for (int k = 0; k < n; ++k) {
        const int32_t i = zone.CH_Index[static_cast<size_t>(k)];
        // Unused members are skipped but still counted, so their values leave gaps: if member 2 is
        // unused, the values run "1", "3".
        if (ChannelInUse(set, i)) Add(fill, ChannelName(set, i), QString::number(k + 1));
    }
    return fill;
}

ChoiceFill ShowCBL_CH_Sorted(const Codeplug& set, int16_t typeFilter, const QString& leading, int16_t vfoFlag) {
    ChoiceFill fill;
    if (!leading.isEmpty()) Add(fill, leading, QStringLiteral("0"));
    // A vfoFlag of 1 or more walks on from Codeplug::Channels up to Codeplug::ChannelCount.
    const int end = vfoFlag >= 1 ? Codeplug::ChannelCount : Codeplug::Channels;
    // Walking the table in order already lists the channels ascending by number.
    for (int i = 0; i < end; ++i) {
        const ChannelData& ch = set.ChannelDadas[static_cast<size_t>(i)];
        if (ch.Valid <= 0) continue;
        // A negative filter skips this test, so every type passes.
        if (typeFilter >= 0 && ch.Type % 2 != typeFilter) continue;
        // The value here is the channel number i + 1, unlike ShowCBL_ZoneCH_Of, which uses member
        // positions.
        Add(fill, ch.Name.Text(), QString::number(i + 1));
    }
    return fill;
}

ListViewEntries ShowList_CH(const Codeplug& set) {
    ListViewEntries list;
    for (int i = 0; i < Codeplug::Channels; ++i)
        if (ChannelInUse(set, i)) list.push_back(Entry(i + 1, ChannelName(set, i)));
    return list;
}

ListViewEntries ShowList_WanderCH(const Codeplug& set) {
    ListViewEntries list;
    for (int i = 0; i < static_cast<int>(set.Wander_CHs.size()); ++i)
        if (RoamingChannelInUse(set, i))
            list.push_back(Entry(i + 1, set.Wander_CHs[static_cast<size_t>(i)].WCName.Text()));
    return list;
}

MemberLists ShowList_ZoneMembers(const Codeplug& set, int16_t count, std::span<const int16_t> members) {
    return MemberPair(
        count, members, Codeplug::Channels, [&](int32_t i) { return ChannelInUse(set, i); },
        [&](int32_t i) { return ChannelName(set, i); });
}

MemberLists ShowList_RomaZoneMembers(const Codeplug& set, int16_t count, std::span<const int16_t> members) {
    return MemberPair(
        count, members, static_cast<int>(set.Wander_CHs.size()), [&](int32_t i) { return RoamingChannelInUse(set, i); },
        [&](int32_t i) { return set.Wander_CHs[static_cast<size_t>(i)].WCName.Text(); });
}

MemberLists ShowList_ScanMembers(const Codeplug& set, const ChannelList2& list) {
    MemberLists lists = MemberPair(
        list.CH_Count, std::span<const int16_t>(list.CH_Index), Codeplug::Channels,
        [&](int32_t i) { return ChannelInUse(set, i); }, [&](int32_t i) { return ChannelName(set, i); });
    lists.available = ShowList_CH_NotIn(set, lists.members);
    return lists;
}

ListViewEntries ShowList_CH_NotIn(const Codeplug& set, const ListViewEntries& members) {
    QSet<QString> listed;
    // The key joins the number text and the name, so a channel is left out only when both match a
    // member entry.
    for (const ListViewEntry& e : members) listed.insert(e.text + u'\n' + e.text1);
    ListViewEntries available;
    for (int i = 0; i < Codeplug::Channels; ++i) {
        if (!ChannelInUse(set, i)) continue;
        ListViewEntry e = Entry(i + 1, ChannelName(set, i));
        if (!listed.contains(e.text + u'\n' + e.text1)) available.push_back(std::move(e));
    }
    return available;
}
