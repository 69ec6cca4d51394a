/*
 * Keeps the cross-references inside a Codeplug consistent when records are deleted, moved, swapped
 * or change their in-use state. An IndexMap records where each old index goes, or Gone. The
 * Remap*Refs functions walk, in one pass, every table that stores such an index: they renumber it,
 * drop dead members from member lists and free lists left empty. They then call the Update_*
 * helpers, which repair references to the freed lists. Fix_* and Check_* choose the replacement
 * for a dangling reference. Grids whose content changed are collected in a GridRefresh.
 */
#include "model/ref_upkeep.h"

#include "model/codeplug.h"
#include "model/edit_state.h"
#include "model/used_ids.h"
#include "model/value_texts.h"

#include <algorithm>
#include <array>

// ---- GridRefresh, IndexMap -------------------------------------------------------------------------

void GridRefresh::Add(int16_t list) {
    // Linear search keeps each list at most once, in order of first addition.
    if (!Has(list)) lists_.push_back(list);
}

void GridRefresh::Merge(const GridRefresh& other) {
    // Union of both sets; lists new to this one are appended in the other's order.
    for (int16_t list : other.lists_) Add(list);
}

bool GridRefresh::Has(int16_t list) const { return std::find(lists_.begin(), lists_.end(), list) != lists_.end(); }

// A negative size gives an empty map; otherwise the map starts as the identity, so a value that
// nothing moves maps to itself.
IndexMap::IndexMap(int32_t size) : to_(static_cast<size_t>(std::max(size, 0))) {
    for (int32_t i = 0; i < this->size(); ++i) to_[static_cast<size_t>(i)] = i;
}

// Old indexes outside the table are ignored. The two flags only ever switch on, and mapping an
// index to itself sets neither.
void IndexMap::Move(int32_t oldIndex, int32_t newIndex) {
    if (oldIndex < 0 || oldIndex >= size()) return;
    to_[static_cast<size_t>(oldIndex)] = newIndex;
    if (newIndex == Gone)
        removes_ = true;
    else if (newIndex != oldIndex)
        moves_ = true;
}

void IndexMap::Remove(int32_t oldIndex) { Move(oldIndex, Gone); }

// The target of a is read first because Move(a, ...) overwrites it. Example: on an identity map,
// Swap(2,5) sends 2 to 5 and 5 to 2; a second Swap(2,5) restores the identity.
void IndexMap::Swap(int32_t a, int32_t b) {
    if (a < 0 || a >= size() || b < 0 || b >= size()) return;
    const int32_t toA = to_[static_cast<size_t>(a)];
    Move(a, to_[static_cast<size_t>(b)]);
    Move(b, toA);
}

namespace {

constexpr int kNoZone = 255;   // PriZoneA/B "off", a zone bar without zone

// The stored reference `value` as the map moves it: false when its record is Gone. A value outside
// the table (an empty slot, a damaged reference) stays as it is.
bool Follow(const IndexMap& map, int32_t& value) {
    const int32_t to = map(value);
    if (to == IndexMap::Gone) return false;
    value = to;
    return true;
}

// Renumbers the first `count` members of a member list; a member whose record is gone is dropped and
// the others close up in order (slots past the new count keep their old values). `moved(old, now)`
// learns the new position of every member position, -1 for a dropped one. True when anything changed.
template <class T, size_t N, class FollowFn, class Moved>
bool RemapMembers(std::array<T, N>& members, int16_t& count, FollowFn&& follow, Moved&& moved) {
    // The count is clamped to N, so a damaged count never reads past the array.
    const int n = std::clamp<int>(count, 0, static_cast<int>(N));
    int w = 0;
    bool changed = false;
    // Example: members [4,7,9] with count 3, where 7 is Gone and 9 moves to 8. This gives [4,8,9]
    // with count 2, moved(1,-1) and moved(2,1); the last slot keeps its stale 9.
    for (int r = 0; r < n; ++r) {
        int32_t v = members[static_cast<size_t>(r)];
        if (!follow(v)) {
            moved(r, -1);
            changed = true;
            continue;
        }
        moved(r, w);
        // A kept member counts as a change when it shifted position or was renumbered.
        if (w != r || v != members[static_cast<size_t>(r)]) changed = true;
        members[static_cast<size_t>(w)] = static_cast<T>(v);
        ++w;
    }
    // The count is written only when members were dropped, so a stored count above N stays as it
    // was when nothing is dropped.
    if (w != n) count = static_cast<int16_t>(w);
    return changed;
}

template <class T, size_t N, class FollowFn>
bool RemapMembers(std::array<T, N>& members, int16_t& count, FollowFn&& follow) {
    // The same walk for callers that do not track member positions.
    return RemapMembers(members, count, std::forward<FollowFn>(follow), [](int, int) {});
}

// The walk of the Fix_*_Ref family: the index when its entry is in use, else the first entry
// in use, else 0.
template <class InUse>
int32_t FixRef(int32_t index, int32_t count, InUse&& inUse) {
    // Example: index 5 not in use, with entries 2 and 7 in use, gives 2. When nothing is in use
    // the result is 0, whether or not entry 0 is valid.
    if (index >= 0 && index < count && inUse(index)) return index;
    for (int32_t k = 0; k < count; ++k)
        if (inUse(k)) return k;
    return 0;
}

bool ZoneInUse(const Codeplug& set, int32_t index) {
    return index >= 0 && index < static_cast<int32_t>(set.Zones.size()) &&
           set.Zones[static_cast<size_t>(index)].Valid > 0;
}

// The value is narrowed before the comparison, so `changed` reflects what the field actually
// stores.
template <class T>
void Store(T& field, int32_t value, bool& changed) {
    const T v = static_cast<T>(value);
    if (field != v) {
        field = v;
        changed = true;
    }
}

// A zone's current channel B after its old one went: the first member other than channel A, else A.
int16_t FirstOtherMember(const Zone& z) {
    // Example: members [3,5] with channel A 3 give 5; a zone whose only member is 3 gives 3.
    const int n = std::clamp<int>(z.CH_Count, 0, static_cast<int>(z.CH_Index.size()));
    for (int k = 0; k < n; ++k)
        if (z.CH_Index[static_cast<size_t>(k)] != z.CurWorkCH) return z.CH_Index[static_cast<size_t>(k)];
    return z.CurWorkCH;
}

}   // namespace

// ---- Helpers -----------------------------------------------------------------------------------------

int32_t Fix_CH_Ref(const Codeplug& set, int32_t index, int16_t kindFilter) {
    // A filter of -1 accepts any channel in use; 0 or 1 must equal the parity of Type. Only the
    // first Codeplug::Channels entries are searched.
    return FixRef(index, Codeplug::Channels, [&](int32_t k) {
        const ChannelData& ch = set.ChannelDadas[static_cast<size_t>(k)];
        return ch.Valid > 0 && (kindFilter < 0 || ch.Type % 2 == kindFilter);
    });
}

int32_t Fix_Zone_Ref(const Codeplug& set, int32_t index) {
    return FixRef(index, static_cast<int32_t>(set.Zones.size()), [&](int32_t k) { return ZoneInUse(set, k); });
}

int32_t Fix_FMCH_Ref(const Codeplug& set, int32_t index) {
    return FixRef(index, Codeplug::FmChannels,
                  [&](int32_t k) { return set.FMDadas[static_cast<size_t>(k)].Valid > 0; });
}

int32_t Fix_RomaZone_Ref(const Codeplug& set, int32_t index) {
    return FixRef(index, static_cast<int32_t>(set.RomaZones.size()),
                  [&](int32_t k) { return set.RomaZones[static_cast<size_t>(k)].Valid > 0; });
}

int32_t Fix_DTMFID_Ref(const Codeplug& set, int32_t index) {
    const auto& e = set.SettingsData.DTMFData.EncInfo;
    return FixRef(index, static_cast<int32_t>(e.size()),
                  [&](int32_t k) { return e[static_cast<size_t>(k)].Length > 0; });
}

int32_t Fix_2ToneID_Ref(const Codeplug& set, int32_t index) {
    const auto& e = set.SettingsData.Tone2Data.Inf;
    return FixRef(index, static_cast<int32_t>(e.size()),
                  [&](int32_t k) { return e[static_cast<size_t>(k)].Valid > 0; });
}

int32_t Fix_5ToneID_Ref(const Codeplug& set, int32_t index) {
    const auto& e = set.SettingsData.Tone5Data.Info;
    return FixRef(index, static_cast<int32_t>(e.size()),
                  [&](int32_t k) { return e[static_cast<size_t>(k)].Valid > 0; });
}

// Returns a 1-based number, so 0 can mean that no decode entry is in use.
int16_t First_Tone2Dec_No(const Codeplug& set) {
    for (size_t k = 0; k < set.Tone2_Decodes.size(); ++k)
        if (set.Tone2_Decodes[k].Valid > 0) return static_cast<int16_t>(k + 1);
    return 0;
}

// Contact and person fall back to the first entry in use, or 0 when none is. The roaming zone is a
// 1-based number, and a number outside the table is left unchanged.
void Fix_CH_ListRefs(const Codeplug& set, ChannelData& ch) {
    auto inUse = [](const auto& table, int32_t i) {
        return i >= 0 && i < static_cast<int32_t>(table.size()) && table[static_cast<size_t>(i)].Valid > 0;
    };
    if (!inUse(set.Contacts, ch.Call_ID)) ch.Call_ID = std::max(First_Valid_Contact(set), 0);
    if (!inUse(set.Persons, ch.Own_ID)) ch.Own_ID = static_cast<int16_t>(std::max(First_Valid_Person(set), 0));
    ch.ScanList = Check_ScanList_Ref(set, ch.ScanList);
    ch.GroupID = Check_GCall_Ref(set, ch.GroupID);
    const int roamZone = ch.CurRoamZone;   // a number, 0 = none
    if (roamZone >= 1 && roamZone <= static_cast<int>(set.RomaZones.size()) && !inUse(set.RomaZones, roamZone - 1))
        ch.CurRoamZone = 0;
}

// Takes a 0-based index; 255 stands for no scan list.
int16_t Check_ScanList_Ref(const Codeplug& set, int32_t index) {
    if (index >= 0 && index < static_cast<int32_t>(set.Scans.size()) && set.Scans[static_cast<size_t>(index)].Valid > 0)
        return static_cast<int16_t>(index);
    return 255;
}

// Takes a 1-based number; 0 stands for no group list.
int16_t Check_GCall_Ref(const Codeplug& set, int32_t number) {
    if (number >= 1 && number <= static_cast<int32_t>(set.GCall_List.size()) &&
        set.GCall_List[static_cast<size_t>(number - 1)].Valid > 0)
        return static_cast<int16_t>(number);
    return 0;
}

int32_t Count_Valid_Contacts(const Codeplug& set) {
    return static_cast<int32_t>(
        std::count_if(set.Contacts.begin(), set.Contacts.end(), [](const ContactRecord& c) { return c.Valid > 0; }));
}

int32_t Count_Valid_Persons(const Codeplug& set) {
    return static_cast<int32_t>(
        std::count_if(set.Persons.begin(), set.Persons.end(), [](const Person& p) { return p.Valid > 0; }));
}

int32_t First_Valid_Contact(const Codeplug& set) {
    for (size_t k = 0; k < set.Contacts.size(); ++k)
        if (set.Contacts[k].Valid > 0) return static_cast<int32_t>(k);
    return -1;
}

int32_t First_Valid_Person(const Codeplug& set) {
    for (size_t k = 0; k < set.Persons.size(); ++k)
        if (set.Persons[k].Valid > 0) return static_cast<int32_t>(k);
    return -1;
}

// Maps 1 to 0 and 2 to 2; every other value, including unknown ones, maps to 1.
int16_t Conv_CallType(int16_t callType) {
    if (callType == 1) return 0;
    if (callType == 2) return 2;
    return 1;
}

int32_t Swap_Value(int32_t value, int32_t a, int32_t b) {
    if (value == a) return b;
    if (value == b) return a;
    return value;
}

// Touches only group lists; a list left without members is marked not in use. The channels' group
// references are repaired by the caller through Update_CH_GCall.
void Remove_Contact_From_GCalls(Codeplug& set, int32_t index, GridRefresh& refresh) {
    IndexMap map(static_cast<int32_t>(set.Contacts.size()));
    map.Remove(index);
    bool changed = false;
    for (GCall& g : set.GCall_List) {
        if (g.Valid <= 0) continue;
        if (RemapMembers(g.G_Call, g.G_Count, [&](int32_t& v) { return Follow(map, v); })) changed = true;
        if (g.G_Count <= 0) g.Valid = 0;
    }
    if (changed) refresh.Add(ListRxGroups);
}

// ---- One-pass renumbering ---------------------------------------------------------------------------

void RemapChannelRefs(Codeplug& set, const IndexMap& map, GridRefresh& refresh) {
    // An identity map changes nothing, so the whole walk is skipped.
    if (!map.Removes() && !map.Moves()) return;
    auto follow = [&](int32_t& v) { return Follow(map, v); };
    Optional_Ex& ex = set.Optional_Ex;

    bool zonesChanged = false;
    bool zoneFreed = false;
    for (size_t zi = 0; zi < set.Zones.size(); ++zi) {
        Zone& z = set.Zones[zi];
        if (z.Valid <= 0) continue;
        // The power-on channels are positions in their zone: they move with the members.
        const bool start1 = ex.StartZone1 == zi, start2 = ex.StartZone2 == zi;
        // The start positions are 1-based, and 0 means the VFO. A start channel whose member is
        // dropped gets -1 + 1 = 0, so the radio starts on the VFO.
        int32_t pos1 = ex.StartCurChan1, pos2 = ex.StartCurChan2;
        bool changed = RemapMembers(z.CH_Index, z.CH_Count, follow, [&](int oldPos, int newPos) {
            if (start1 && ex.StartCurChan1 == oldPos + 1) pos1 = newPos + 1;
            if (start2 && ex.StartCurChan2 == oldPos + 1) pos2 = newPos + 1;
        });
        Store(ex.StartCurChan1, pos1, changed);
        Store(ex.StartCurChan2, pos2, changed);
        // A zone left empty is freed; the references to it are repaired by Update_Zone at the end.
        if (z.CH_Count <= 0) {
            z.Valid = 0;
            zoneFreed = true;
        }
        // A gone channel A becomes the zone's first remaining member; in an emptied zone it keeps
        // its old value.
        int32_t a = z.CurWorkCH;
        if (follow(a))
            Store(z.CurWorkCH, a, changed);
        else if (z.CH_Count > 0)
            Store(z.CurWorkCH, z.CH_Index[0], changed);
        // Runs after channel A is settled, so FirstOtherMember compares against the new channel A.
        int32_t b = z.CurWorkCH_Sub;
        if (follow(b))
            Store(z.CurWorkCH_Sub, b, changed);
        else
            Store(z.CurWorkCH_Sub, FirstOtherMember(z), changed);
        zonesChanged = zonesChanged || changed;
    }

    bool scansChanged = false;
    bool scanFreed = false;
    for (ScanList& s : set.Scans) {
        if (s.Valid <= 0) continue;
        bool changed = RemapMembers(s.ChannelList2.CH_Index, s.ChannelList2.CH_Count, follow);
        if (s.ChannelList2.CH_Count <= 0) {
            s.Valid = 0;
            scanFreed = true;
        }
        // Priority channels store the channel index + 2; values 0 and 1 name no channel. Example:
        // 12 means channel 10, and it becomes 0 if channel 10 is gone.
        for (int16_t* p : {&s.ScanSetting.Scn_PriorityCH1, &s.ScanSetting.Scn_PriorityCH2}) {
            if (*p < 2) continue;
            int32_t v = *p - 2;
            Store(*p, follow(v) ? v + 2 : 0, changed);
        }
        scansChanged = scansChanged || changed;
    }

    // The alarm channels follow their channel; then, as after every channel change, one that names no
    // channel of its kind in use (0 also stands for "none yet") gives way to the first of its kind.
    Alert& alert = set.SettingsData.Alert;
    int32_t ana = alert.AnaChan, digi = alert.DigiChan;
    alert.AnaChan = static_cast<int16_t>(Fix_CH_Ref(set, follow(ana) ? ana : -1, 0));
    alert.DigiChan = static_cast<int16_t>(Fix_CH_Ref(set, follow(digi) ? digi : -1, 1));

    // APRS report channels hold channel numbers, 0 for none.
    for (int16_t& number : set.APRS_Information.DigiUpChan) {
        if (number < 1) continue;
        int32_t v = number - 1;
        number = static_cast<int16_t>(follow(v) ? v + 1 : 0);
    }

    // Also clears the priority channels of scan lists that were just freed, because
    // Update_Scan_PriorityCH zeroes both for any list not in use.
    if (map.Removes()) Update_Scan_PriorityCH(set);
    if (zonesChanged) refresh.Add(ListZones);
    if (scansChanged) refresh.Add(ListScanLists);
    // Freed lists are repaired only after all renumbering, so the Fix/Check helpers see the final
    // Valid flags.
    if (zoneFreed) Update_Zone(set, refresh);
    if (scanFreed) Update_CH_ScanList(set, refresh);
}

void RemapContactRefs(Codeplug& set, const IndexMap& map, GridRefresh& refresh) {
    if (!map.Removes() && !map.Moves()) return;
    auto follow = [&](int32_t& v) { return Follow(map, v); };

    bool groupsChanged = false;
    for (GCall& g : set.GCall_List) {
        if (g.Valid <= 0) continue;
        if (RemapMembers(g.G_Call, g.G_Count, follow)) groupsChanged = true;
        if (g.G_Count <= 0) g.Valid = 0;
    }

    // With CallAttr 2, CallList holds a 1-based contact number; a contact that is gone leaves 0.
    for (OneKeys& key : set.SettingsData.OneKey.OneKeys) {
        if (key.CallAttr != 2 || key.CallList < 1) continue;
        int32_t v = key.CallList - 1;
        key.CallList = follow(v) ? v + 1 : 0;
    }

    // A channel whose contact is gone takes the first contact in use; with none left it keeps its
    // value, as the channel editor cannot show a contact anyway.
    const int32_t first = map.Removes() ? First_Valid_Contact(set) : -1;
    bool channelsChanged = false;
    for (ChannelData& ch : set.ChannelDadas) {
        if (ch.Valid <= 0) continue;
        int32_t v = ch.Call_ID;
        if (!follow(v)) {
            if (first < 0) continue;
            v = first;
        }
        if (v != ch.Call_ID) {
            ch.Call_ID = v;
            channelsChanged = true;
        }
    }

    // Group lists emptied above are now not in use, so the channels' GroupID references to them
    // are reset.
    if (groupsChanged) {
        Update_CH_GCall(set, true, refresh);
        refresh.Add(ListRxGroups);
    }
    if (channelsChanged) refresh.Add(ListChannels);
}

void RemapZoneRefs(Codeplug& set, const IndexMap& map, GridRefresh& refresh) {
    if (!map.Removes() && !map.Moves()) return;
    Option& o = set.SettingsData.Option;
    Optional_Ex& ex = set.Optional_Ex;

    // A working zone that is gone falls back to the first zone in use, or 0.
    for (int16_t* zone : {&o.Work_Zone1, &o.Work_Zone2}) {
        int32_t v = *zone;
        *zone = static_cast<int16_t>(Follow(map, v) ? v : Fix_Zone_Ref(set, -1));
    }
    for (auto [zone, position] :
         {std::pair{&ex.StartZone1, &ex.StartCurChan1}, std::pair{&ex.StartZone2, &ex.StartCurChan2}}) {
        int32_t v = *zone;
        // A kept zone moved with its members intact, so its start position stays valid.
        if (Follow(map, v)) {
            *zone = static_cast<uint8_t>(v);
        } else {
            *zone = static_cast<uint8_t>(Fix_Zone_Ref(set, -1));
            *position = 0;   // another zone: start on the VFO
        }
    }
    // Off (255) and the values 250..254 name no zone and stay.
    auto followZone = [&](uint8_t& zone) {
        // Values at or above the zone count are not indexes and are reported as unchanged.
        if (zone >= set.Zones.size()) return false;
        int32_t v = zone;
        const uint8_t now = static_cast<uint8_t>(Follow(map, v) ? v : kNoZone);
        const bool changed = now != zone;
        zone = now;
        return changed;
    };
    // Changes to the priority zones are not reported; only the zone bars request a redraw.
    followZone(o.PriZoneA);
    followZone(o.PriZoneB);
    bool barsChanged = false;
    for (STR_ZONE_BARS& bar : set.ZONE_BARS)
        if (followZone(bar.Zone)) barsChanged = true;
    if (barsChanged) refresh.Add(ListGpsZoneBars);
}

void RemapRoamingChannelRefs(Codeplug& set, const IndexMap& map, GridRefresh& refresh) {
    if (!map.Removes() && !map.Moves()) return;
    bool changed = false;
    bool freed = false;
    for (RomaZone& rz : set.RomaZones) {
        if (rz.Valid <= 0) continue;
        // Roaming zones emptied here are freed, and channels pointing at them are repaired by
        // Update_RomaZone.
        if (RemapMembers(rz.RomaCH_Index, rz.RomaCH_Count, [&](int32_t& v) { return Follow(map, v); })) changed = true;
        if (rz.RomaCH_Count <= 0) {
            rz.Valid = 0;
            freed = true;
        }
    }
    if (changed) refresh.Add(ListRoamingZones);
    if (freed) Update_RomaZone(set, refresh);
}

// ---- Upkeep after one record changed -----------------------------------------------------------------

void Update_CH(Codeplug& set, int32_t number, int16_t oldValid, GridRefresh& refresh) {
    // The alarm channels are rechecked on every call, even when Valid did not change or the number
    // is out of range.
    Alert& alert = set.SettingsData.Alert;
    alert.AnaChan = static_cast<int16_t>(Fix_CH_Ref(set, alert.AnaChan, 0));
    alert.DigiChan = static_cast<int16_t>(Fix_CH_Ref(set, alert.DigiChan, 1));

    const int32_t i = number - 1;
    // The number is 1-based; a number outside the table stops here, after the alarm fix.
    if (i < 0 || i >= Codeplug::ChannelCount) return;
    const ChannelData& ch = set.ChannelDadas[static_cast<size_t>(i)];
    if (ch.Valid == oldValid) return;
    // Only a deletion within the first Codeplug::Channels entries renumbers references. Otherwise,
    // a channel coming into use or lying beyond them only has its scan priorities rechecked.
    if (ch.Valid <= 0 && i < Codeplug::Channels) {
        IndexMap map(Codeplug::ChannelCount);
        map.Remove(i);
        RemapChannelRefs(set, map, refresh);
    } else {
        Update_Scan_PriorityCH(set);
    }
    refresh.Add(ListZones);
    refresh.Add(ListScanLists);
}

// A priority value of 2 or more names channel value - 2 and is cleared unless that channel is
// among the list's first CH_Count members.
void Update_Scan_PriorityCH(Codeplug& set) {
    for (ScanList& s : set.Scans) {
        ScanSetting& st = s.ScanSetting;
        if (s.Valid <= 0) {
            st.Scn_PriorityCH1 = 0;
            st.Scn_PriorityCH2 = 0;
            continue;
        }
        const ChannelList2& members = s.ChannelList2;
        const int n = std::clamp<int>(members.CH_Count, 0, static_cast<int>(members.CH_Index.size()));
        for (int16_t* p : {&st.Scn_PriorityCH1, &st.Scn_PriorityCH2}) {
            if (*p < 2) continue;
            const int16_t channel = static_cast<int16_t>(*p - 2);
            if (std::find(members.CH_Index.begin(), members.CH_Index.begin() + n, channel) ==
                members.CH_Index.begin() + n)
                *p = 0;
        }
    }
}

void Update_Contact(Codeplug& set, int32_t number, int16_t oldValid, int16_t oldCallType, GridRefresh& refresh) {
    const int32_t i = number - 1;
    if (i < 0 || i >= static_cast<int32_t>(set.Contacts.size())) return;
    const ContactRecord& c = set.Contacts[static_cast<size_t>(i)];
    const int16_t valid = c.Valid;
    const int16_t callType = c.Call_Type;
    // The group state is judged from the old type before the edit and the new type after it.
    const bool wasGroup = oldValid >= 1 && oldCallType == 1;
    const bool isGroup = valid > 0 && callType == 1;
    const bool deleted = oldValid > 0 && valid <= 0;

    // A deletion covers every reference at once. The contact's other changes, such as its type or
    // the one-key kinds, are not handled after it.
    if (deleted) {
        // Every reference to it at once: RX group lists, one-key entries, channels.
        IndexMap map(static_cast<int32_t>(set.Contacts.size()));
        map.Remove(i);
        RemapContactRefs(set, map, refresh);
        if (wasGroup) {
            Update_CH_GCall(set, true, refresh);
            refresh.Add(ListRxGroups);
        }
        // When no contact is in use, channels keep their references, so there is nothing new to
        // draw.
        if (First_Valid_Contact(set) >= 0) refresh.Add(ListChannels);
        return;
    }
    // A group contact that is still in use but no longer a group leaves every RX group list.
    if (wasGroup && !isGroup) {
        Remove_Contact_From_GCalls(set, i, refresh);
        Update_CH_GCall(set, true, refresh);
        refresh.Add(ListRxGroups);
    }
    // Example: a new call type 1 maps to 0, so CallKind becomes 1; type 2 gives 3, and any other
    // type gives 2.
    if (oldValid > 0 && callType != oldCallType) {
        for (OneKeys& key : set.SettingsData.OneKey.OneKeys)
            if (key.CallAttr == 2 && key.CallList == number && key.CallKind >= 1 && key.CallKind <= 3)
                key.CallKind = static_cast<int16_t>(Conv_CallType(callType) + 1);
    }
    // The rest runs only when the contact has just come into use.
    if (valid == oldValid || valid <= 0) return;
    // The first contact in use: every channel calls it.
    if (Count_Valid_Contacts(set) > 1) return;
    for (ChannelData& ch : set.ChannelDadas)
        if (ch.Valid > 0) ch.Call_ID = i;
    refresh.Add(ListChannels);
}

void Update_Person(Codeplug& set, int32_t number, int16_t oldValid, GridRefresh& refresh) {
    const int32_t i = number - 1;
    if (i < 0 || i >= static_cast<int32_t>(set.Persons.size())) return;
    const int16_t valid = set.Persons[static_cast<size_t>(i)].Valid;
    if (valid == oldValid) return;
    // A person going out of use is replaced by the first person in use. With none left, the
    // channels keep their value and nothing is redrawn.
    if (valid <= 0) {
        const int32_t first = First_Valid_Person(set);
        if (first < 0) return;
        for (ChannelData& ch : set.ChannelDadas)
            if (ch.Valid > 0 && ch.Own_ID == i) ch.Own_ID = static_cast<int16_t>(first);
    } else {
        // A person coming into use takes over every channel only when it is the sole person in
        // use.
        if (Count_Valid_Persons(set) != 1) return;
        for (ChannelData& ch : set.ChannelDadas)
            if (ch.Valid > 0) ch.Own_ID = static_cast<int16_t>(i);
    }
    refresh.Add(ListChannels);
}

void Update_CH_GCall(Codeplug& set, bool redraw, GridRefresh& refresh) {
    // A channel naming a group list not in use gets 0; channels not in use keep their values.
    for (ChannelData& ch : set.ChannelDadas)
        if (ch.Valid > 0) ch.GroupID = Check_GCall_Ref(set, ch.GroupID);
    if (redraw) refresh.Add(ListChannels);
}

void Update_CH_ScanList(Codeplug& set, GridRefresh&) {
    // Scan list references not in use become 255, and channels not in use are left as they are.
    for (ChannelData& ch : set.ChannelDadas)
        if (ch.Valid > 0) ch.ScanList = Check_ScanList_Ref(set, ch.ScanList);
}

void Update_Zone(Codeplug& set, GridRefresh& refresh) {
    Option& o = set.SettingsData.Option;
    // A working zone not in use becomes the first zone in use, or 0.
    o.Work_Zone1 = static_cast<int16_t>(Fix_Zone_Ref(set, o.Work_Zone1));
    o.Work_Zone2 = static_cast<int16_t>(Fix_Zone_Ref(set, o.Work_Zone2));
    // Priority zones and zone bars hold a zone index; 255 is off (250..254 name no zone and stay).
    for (uint8_t* zone : {&o.PriZoneA, &o.PriZoneB})
        if (*zone < set.Zones.size() && !ZoneInUse(set, *zone)) *zone = kNoZone;
    bool barsChanged = false;
    for (STR_ZONE_BARS& bar : set.ZONE_BARS) {
        if (bar.Zone < set.Zones.size() && !ZoneInUse(set, bar.Zone)) {
            bar.Zone = kNoZone;
            barsChanged = true;
        }
    }
    if (barsChanged) refresh.Add(ListGpsZoneBars);
    // The power-on zones: a zone that is gone gives way to the first zone in use, whose channel
    // positions mean nothing for the old one, so the radio starts on the VFO.
    Optional_Ex& ex = set.Optional_Ex;
    for (auto [zone, position] :
         {std::pair{&ex.StartZone1, &ex.StartCurChan1}, std::pair{&ex.StartZone2, &ex.StartCurChan2}}) {
        // Fix_Zone_Ref returns the stored zone when it is in use, so the position is reset only
        // when the zone really changes.
        const uint8_t fixed = static_cast<uint8_t>(Fix_Zone_Ref(set, *zone));
        if (fixed != *zone) {
            *zone = fixed;
            *position = 0;
        }
        // A zone stored or pasted with fewer members: a position past them names no channel.
        if (ZoneInUse(set, *zone) && *position > set.Zones[*zone].CH_Count) *position = 0;
    }
}

void Update_FM(Codeplug& set) {
    Option& o = set.SettingsData.Option;
    // An FM working channel not in use becomes the first FM channel in use, or 0.
    o.Work_FMCH = static_cast<int16_t>(Fix_FMCH_Ref(set, o.Work_FMCH));
}

void Update_WanderCH(Codeplug& set, int32_t index, GridRefresh& refresh) {
    // Removes the roaming channel at this 0-based index and renumbers the members of every roaming
    // zone.
    IndexMap map(static_cast<int32_t>(set.Wander_CHs.size()));
    map.Remove(index);
    RemapRoamingChannelRefs(set, map, refresh);
}

void Update_RomaZone(Codeplug& set, GridRefresh&) {
    const int32_t zones = static_cast<int32_t>(set.RomaZones.size());
    for (ChannelData& ch : set.ChannelDadas) {
        // Channel roaming zones are 1-based numbers; those outside the table are left alone.
        if (ch.Valid <= 0 || ch.CurRoamZone < 1 || ch.CurRoamZone > zones) continue;
        if (set.RomaZones[static_cast<size_t>(ch.CurRoamZone - 1)].Valid <= 0) ch.CurRoamZone = 0;
    }
    // The global current roaming zone is treated as a 0-based index and falls back to the first
    // roaming zone in use.
    set.Optional_Ex.CurRoamZone = static_cast<uint8_t>(Fix_RomaZone_Ref(set, set.Optional_Ex.CurRoamZone));
}

void Update_AutoRepFreq(Codeplug& set) {
    Option& o = set.SettingsData.Option;
    Optional_Ex& ex = set.Optional_Ex;
    // A choice whose offset text comes back empty is reset to 0.
    for (uint8_t* choice : {&o.UhfAutoRep, &o.VhfAutoRep, &ex.UhfAutoRep2, &ex.VhfAutoRep2})
        if (GetAutoRepOffsetText(set, *choice).isEmpty()) *choice = 0;
}

void Update_Tone(Codeplug& set, GridRefresh& refresh) {
    const int16_t firstDecode = First_Tone2Dec_No(set);
    for (ChannelData& ch : set.ChannelDadas) {
        if (ch.Valid <= 0) continue;
        ch.DTMFCode = static_cast<int16_t>(Fix_DTMFID_Ref(set, ch.DTMFCode));
        ch.RPGRCODE_2T = static_cast<int16_t>(Fix_2ToneID_Ref(set, ch.RPGRCODE_2T));
        ch.RPGRCODE_5T = static_cast<int16_t>(Fix_5ToneID_Ref(set, ch.RPGRCODE_5T));
        // The decode group is a 1-based number; a group not in use becomes the first decode in
        // use, or 0 when none is.
        const int16_t dec = ch.R2ToneDecGroup;
        if (dec >= 1 && dec <= static_cast<int>(set.Tone2_Decodes.size()) &&
            set.Tone2_Decodes[static_cast<size_t>(dec - 1)].Valid <= 0)
            ch.R2ToneDecGroup = firstDecode;
    }
    Alert& alert = set.SettingsData.Alert;
    // Tone types other than 1 and 2 leave Tone_ID unchanged.
    if (alert.ToneType == 1)
        alert.Tone_ID = static_cast<int16_t>(Fix_DTMFID_Ref(set, alert.Tone_ID));
    else if (alert.ToneType == 2)
        alert.Tone_ID = static_cast<int16_t>(Fix_5ToneID_Ref(set, alert.Tone_ID));
    for (QiuckCall& call : set.SettingsData.OneKey.QiuckCall) {
        switch (call.Kind) {
        case 1:
            call.Call_ID = GetUsedIndex_DTMFID(set, call.Call_ID);
            break;
        case 2:
            call.Call_ID = GetUsedIndex_2ToneID(set, call.Call_ID);
            break;
        case 3:
            call.Call_ID = GetUsedIndex_5ToneID(set, call.Call_ID);
            break;
        default:
            break;
        }
    }
    // Channels are always redrawn, because the tone references of any channel may have changed.
    refresh.Add(ListChannels);
}

void Update_ContactRef_ByID(Codeplug& set, int32_t oldIndex, int32_t newIndex) {
    // Channels are matched on Call_ID_Index rather than on Call_ID, which is then set directly
    // while the index is cleared to -1.
    for (ChannelData& ch : set.ChannelDadas) {
        if (ch.Valid <= 0 || ch.Call_ID_Index != oldIndex) continue;
        ch.Call_ID_Index = -1;
        ch.Call_ID = newIndex;
    }
    for (OneKeys& key : set.SettingsData.OneKey.OneKeys)
        if (key.CallAttr == 2 && key.CallList == oldIndex + 1) key.CallList = newIndex + 1;
    for (GCall& g : set.GCall_List) {
        if (g.Valid <= 0) continue;
        const int n = std::clamp<int>(g.G_Count, 0, static_cast<int>(g.G_Call.size()));
        for (int k = 0; k < n; ++k)
            if (g.G_Call[static_cast<size_t>(k)] == oldIndex) g.G_Call[static_cast<size_t>(k)] = newIndex;
    }
}

void Update_ContactRefs_ByMap(Codeplug& set, const std::unordered_map<int32_t, int32_t>& slotOfRecord) {
    if (slotOfRecord.empty()) return;
    // Record numbers missing from the map give -1 and leave their references unchanged.
    auto slot = [&](int32_t record) {
        const auto it = slotOfRecord.find(record);
        return it == slotOfRecord.end() ? -1 : it->second;
    };
    for (ChannelData& ch : set.ChannelDadas) {
        if (ch.Valid <= 0) continue;
        const int32_t s = slot(ch.Call_ID_Index);
        if (s < 0) continue;
        ch.Call_ID_Index = -1;
        ch.Call_ID = s;
    }
    for (OneKeys& key : set.SettingsData.OneKey.OneKeys) {
        if (key.CallAttr != 2) continue;
        // A CallList of 0 looks up -1, which matches only if the map holds that key.
        const int32_t s = slot(key.CallList - 1);
        if (s >= 0) key.CallList = s + 1;
    }
    for (GCall& g : set.GCall_List) {
        if (g.Valid <= 0) continue;
        const int n = std::clamp<int>(g.G_Count, 0, static_cast<int>(g.G_Call.size()));
        for (int k = 0; k < n; ++k) {
            int32_t& member = g.G_Call[static_cast<size_t>(k)];
            const int32_t s = slot(member);
            if (s >= 0) member = s;
        }
    }
}

void RenumberPackedContactRefs(Codeplug& set, const IndexMap& map) {
    if (!map.Moves()) return;
    // A channel or group list not in use keeps its settings for when it is used again, its contacts
    // among them.
    for (ChannelData& ch : set.ChannelDadas) ch.Call_ID = map(ch.Call_ID);
    for (GCall& g : set.GCall_List) {
        const int n = std::clamp<int>(g.G_Count, 0, static_cast<int>(g.G_Call.size()));
        for (int k = 0; k < n; ++k) g.G_Call[static_cast<size_t>(k)] = map(g.G_Call[static_cast<size_t>(k)]);
    }
    for (OneKeys& key : set.SettingsData.OneKey.OneKeys)
        if (key.CallAttr == 2 && key.CallList >= 1) key.CallList = map(key.CallList - 1) + 1;
}

void Swap_Ref(Codeplug& set, int32_t a, int32_t b, int16_t list, GridRefresh& refresh) {
    // Each swap gets an identity map sized to its table, with only the two indexes exchanged.
    auto swapped = [&](int32_t size) {
        IndexMap map(size);
        map.Swap(a, b);
        return map;
    };
    switch (list) {
    case ListChannels:
        RemapChannelRefs(set, swapped(Codeplug::ChannelCount), refresh);
        break;
    case ListZones:
        RemapZoneRefs(set, swapped(static_cast<int32_t>(set.Zones.size())), refresh);
        break;
    case ListContacts:
        RemapContactRefs(set, swapped(static_cast<int32_t>(set.Contacts.size())), refresh);
        break;
    case ListRoamingChannels:
        RemapRoamingChannelRefs(set, swapped(static_cast<int32_t>(set.Wander_CHs.size())), refresh);
        break;
    // Other lists hold no references that these renumbering walks follow, so a swap there changes
    // nothing here.
    default:
        break;
    }
}
