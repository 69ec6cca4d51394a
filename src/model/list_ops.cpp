#include "model/list_ops.h"

#include "app/lang_text.h"
#include "model/clipboard.h"
#include "model/codeplug.h"
#include "model/default_names.h"
#include "model/edit_state.h"
#include "model/list_checks.h"
#include "model/table_sets.h"
#include "model/text_keys.h"
#include "platform/messages.h"

#include <algorithm>
#include <span>
#include <utility>
#include <vector>

namespace {

constexpr int32_t kChannels = 4000;        // channel rows 1..4000; VFO A and B follow
constexpr int32_t kFmChannels = 100;       // FM rows 1..100; the FM VFO follows
constexpr int16_t kNameLimit = 16;         // bytes of a pasted name, in every list

// Rows of the list's grid (one page for list 17); 0 for a list without a grid.
int32_t GridRows(int16_t list) { return GetListKindInfo(list).rows; }

bool RowExists(const Codeplug& set, int16_t list, int32_t row) {
    if (row < 1 || row > GridRows(list)) return false;
    if (list == ListContactDatabase) {
        const int32_t i = RecordIndexOfRow(list, row, ContactPage);
        return i >= 0 && i < set.RX_Contacts.size();
    }
    return true;
}

// Grids that show names of this list's records: a change of a record redraws them as well.
void AddDependents(int16_t list, GridRefresh& refresh) {
    switch (list) {
    case ListChannels:   // zone current channels, scan-list priority channels
        refresh.Add(ListZones);
        refresh.Add(ListScanLists);
        break;
    case ListRadioIds: refresh.Add(ListChannels); break;
    case ListContacts:   // a channel's contact, RX group list members
        refresh.Add(ListChannels);
        refresh.Add(ListRxGroups);
        break;
    default: break;
    }
}

void Changed(ListChange& change, int16_t list, int32_t first, int32_t last) {
    change.AddRows(first, last);
    AddDependents(list, change.others);
}

// Exchanges two records; a slot keeps its own ID.
template <class T>
void SwapKeepingId(T& a, T& b) {
    const auto idA = a.ID;
    const auto idB = b.ID;
    std::swap(a, b);
    a.ID = idA;
    b.ID = idB;
}

// Copies the record over `target`; the slot keeps its ID.
template <class T>
void CopyKeepingId(T& target, const T& source) {
    const auto id = target.ID;
    target = source;
    target.ID = id;
}

template <int N>
void MakeNameUnique(const Codeplug& set, int16_t list, FixedText<N>& field, int32_t index) {
    QString name = field.Raw();
    SetDefaultName(set, list, name, index, kNameLimit);
    field = name;
}

bool ChannelInUse(const Codeplug& set, int32_t index) {
    return index >= 0 && index < kChannels && set.ChannelDadas[static_cast<size_t>(index)].Valid > 0;
}

// A pasted member list keeps the members that are still in use, once each and in order; a list
// left empty is no longer in use.
template <size_t N, class InUse>
void KeepMembersInUse(std::array<int16_t, N>& members, int16_t& count, int16_t& valid, InUse&& inUse) {
    if (valid <= 0) return;
    const int n = std::clamp<int>(count, 0, static_cast<int>(N));
    for (int k = 0; k < n; ++k)
        if (!inUse(members[static_cast<size_t>(k)])) members[static_cast<size_t>(k)] = -1;
    RemoveRepeatMember(std::span<int16_t>(members), count);
    if (count <= 0) valid = 0;
}

void KeepPastedZoneSound(const Codeplug& set, Zone& z) {
    auto inUse = [&](int32_t v) { return ChannelInUse(set, v); };
    KeepMembersInUse(z.CH_Index, z.CH_Count, z.Valid, inUse);
    if (z.Valid <= 0) return;
    if (!inUse(z.CurWorkCH)) z.CurWorkCH = z.CH_Index[0];
    if (!inUse(z.CurWorkCH_Sub)) {
        z.CurWorkCH_Sub = z.CurWorkCH;
        for (int k = 0; k < z.CH_Count; ++k)
            if (z.CH_Index[static_cast<size_t>(k)] != z.CurWorkCH) {
                z.CurWorkCH_Sub = z.CH_Index[static_cast<size_t>(k)];
                break;
            }
    }
}

// The radio ID a pasted contact takes: `wanted` unless another contact in use already holds it with
// the same call type, else the next ID of that call type that none holds, so that the radio never
// gets two contacts with one (Code, Call_Type).
int32_t FreeContactCode(const Codeplug& set, int32_t index, int32_t wanted, int16_t callType) {
    constexpr int32_t kLastId = 16777214;   // 16777215 is the all-call ID
    std::vector<int32_t> taken;
    for (size_t k = 0; k < set.Contacts.size(); ++k) {
        const ContactRecord& c = set.Contacts[k];
        if (static_cast<int32_t>(k) != index && c.Valid > 0 && c.Call_Type == callType) taken.push_back(c.Code);
    }
    std::sort(taken.begin(), taken.end());
    auto isFree = [&](int32_t code) { return !std::binary_search(taken.begin(), taken.end(), code); };
    if (isFree(wanted)) return wanted;
    for (int32_t code = std::max(wanted, 0) + 1; code <= kLastId; ++code)
        if (isFree(code)) return code;
    for (int32_t code = 1; code < wanted; ++code)
        if (isFree(code)) return code;
    return wanted;
}

void KeepPastedGroupSound(const Codeplug& set, GCall& g) {
    if (g.Valid <= 0) return;
    const int n = std::clamp<int>(g.G_Count, 0, static_cast<int>(g.G_Call.size()));
    int w = 0;
    for (int k = 0; k < n; ++k) {
        const int32_t c = g.G_Call[static_cast<size_t>(k)];
        const bool keep = c >= 0 && c < static_cast<int32_t>(set.Contacts.size()) &&
                          set.Contacts[static_cast<size_t>(c)].Valid > 0 &&
                          set.Contacts[static_cast<size_t>(c)].Call_Type == 1 &&
                          std::find(g.G_Call.begin(), g.G_Call.begin() + w, c) == g.G_Call.begin() + w;
        if (keep) g.G_Call[static_cast<size_t>(w++)] = c;
    }
    g.G_Count = static_cast<int16_t>(w);
    if (w == 0) g.Valid = 0;
}

// A zone bar or an ARC4 key as a new codeplug has it.
void ClearZoneBar(STR_ZONE_BARS& bar) {
    bar.OnOff = 0;
    bar.Zone = 255;
    bar.LatiDegree = bar.LatiMinInt = bar.LatiMinMark = bar.LatiKind = 0;
    bar.LongtiDegree = bar.LongtiMinInt = bar.LongtiMinMark = bar.LongtiKind = 0;
    bar.Radius = 0;
}

bool IsClearedZoneBar(const STR_ZONE_BARS& bar) {
    STR_ZONE_BARS cleared = bar;
    ClearZoneBar(cleared);
    return cleared == bar;
}

void ClearArc4Key(Codeplug& set, int32_t index) {
    Arc4Key& key = set.Arc4Keys[static_cast<size_t>(index)];
    key.isshowdata = 0;
    key.key_id = 0;
    key.emg_key = "0";
    // Channels encrypt with key entry k - 1 for Arc4EmgCode k; one that named this entry is off.
    for (ChannelData& ch : set.ChannelDadas)
        if (ch.Arc4EmgCode == index + 1) ch.Arc4EmgCode = 0;
}

// ---- Copy -----------------------------------------------------------------------------------------

bool CopyRecord(const Codeplug& set, int16_t list, int32_t i) {
    const size_t k = static_cast<size_t>(i);
    switch (list) {
    case ListChannels: Clip.channel = set.ChannelDadas[k]; break;
    case ListZones: Clip.zone = set.Zones[k]; break;
    case ListScanLists: Clip.scanList = set.Scans[k]; break;
    case ListContacts: Clip.contact = set.Contacts[k]; break;
    case ListRoamingZones: Clip.roamZone = set.RomaZones[k]; break;
    case ListFmChannels: Clip.fm = set.FMDadas[k]; break;
    case ListRxGroups: Clip.rxGroup = set.GCall_List[k]; break;
    case ListRoamingChannels: Clip.roamChannel = set.Wander_CHs[k]; break;
    case ListPrefabMessages:
        Clear_SMS_ClipFlags();
        Clip.message = set.PreSMSs[k];
        break;
    default: return false;
    }
    ClipFlag[static_cast<size_t>(list)] = true;
    return true;
}

// ---- Delete (also the clearing half of a cut) --------------------------------------------------------

// Channels firstRow..lastRow (VFO rows excluded) out of use; the references of all of them are
// repaired in one pass.
void DeleteChannels(Codeplug& set, int32_t firstRow, int32_t lastRow, ListChange& change) {
    IndexMap gone(Codeplug::ChannelCount);
    const int32_t last = std::min(lastRow, kChannels);
    for (int32_t row = firstRow; row <= last; ++row) {
        ChannelData& ch = set.ChannelDadas[static_cast<size_t>(row - 1)];
        if (ch.Valid > 0) gone.Remove(row - 1);
        ch.Valid = 0;
    }
    // The alarm channels are repaired on every channel change, as after an edit.
    Alert& alert = set.SettingsData.Alert;
    alert.AnaChan = static_cast<int16_t>(Fix_CH_Ref(set, alert.AnaChan, 0));
    alert.DigiChan = static_cast<int16_t>(Fix_CH_Ref(set, alert.DigiChan, 1));
    if (!gone.Removes()) return;
    RemapChannelRefs(set, gone, change.others);
    change.result = true;
    Changed(change, ListChannels, firstRow, last);
}

// Contacts firstRow..lastRow out of use, in row order; the last group-call contact in use stays.
void DeleteContacts(Codeplug& set, int32_t firstRow, int32_t lastRow, ListChange& change) {
    int32_t groups = static_cast<int32_t>(std::count_if(set.Contacts.begin(), set.Contacts.end(), [](const ContactRecord& c) {
        return c.Valid > 0 && c.Call_Type == 1;
    }));
    IndexMap gone(static_cast<int32_t>(set.Contacts.size()));
    bool groupGone = false;
    for (int32_t row = firstRow; row <= lastRow; ++row) {
        ContactRecord& c = set.Contacts[static_cast<size_t>(row - 1)];
        if (c.Valid <= 0) continue;
        if (c.Call_Type == 1) {
            if (groups == 1) continue;
            --groups;
            groupGone = true;
        }
        gone.Remove(row - 1);
        c.Valid = 0;
    }
    if (!gone.Removes()) return;
    RemapContactRefs(set, gone, change.others);
    if (groupGone) {
        Update_CH_GCall(set, true, change.others);
        change.others.Add(ListRxGroups);
    }
    change.result = true;
    Changed(change, ListContacts, firstRow, lastRow);
}

// Takes the record at index i out of use with the upkeep of its list. `cut` keeps a zone's name and
// members (they travel in the clipboard); a delete blanks them.
void ClearRecord(Codeplug& set, int16_t list, int32_t i, bool cut, ListChange& change) {
    const size_t k = static_cast<size_t>(i);
    const int32_t row = i + 1;
    GridRefresh& refresh = change.others;
    bool changed = true;
    switch (list) {
    case ListChannels: DeleteChannels(set, row, row, change); return;
    case ListContacts: DeleteContacts(set, row, row, change); return;
    case ListRadioIds: {
        const int16_t old = set.Persons[k].Valid;
        set.Persons[k].Valid = 0;
        Update_Person(set, row, old, refresh);
        changed = old != 0;
        break;
    }
    case ListZones: {
        Zone& z = set.Zones[k];
        changed = z.Valid != 0 || !cut;
        z.Valid = 0;
        if (!cut) {
            z.ZoneName = "";
            z.CH_Count = 0;
        }
        Update_Zone(set, refresh);
        break;
    }
    case ListScanLists:
        changed = set.Scans[k].Valid != 0;
        set.Scans[k].Valid = 0;
        Update_CH_ScanList(set, refresh);
        break;
    case ListCallBook:
        changed = set.CBs[k].Valid != 0;
        set.CBs[k].Valid = 0;
        break;
    case ListContactDatabase:
        changed = set.RX_Contacts[i].Valid != 0;
        set.RX_Contacts[i].Valid = 0;
        break;
    case ListRoamingZones:
        changed = set.RomaZones[k].Valid != 0;
        set.RomaZones[k].Valid = 0;
        Update_RomaZone(set, refresh);
        break;
    case ListGpsZoneBars:
        changed = !IsClearedZoneBar(set.ZONE_BARS[k]);
        ClearZoneBar(set.ZONE_BARS[k]);
        break;
    case ListArc4Keys: ClearArc4Key(set, i); break;
    case ListPrefabMessages:
        changed = set.PreSMSs[k].Valid != 0;
        set.PreSMSs[k].Valid = 0;
        break;
    case ListFmChannels:
        if (i >= kFmChannels) return;   // the FM VFO stays
        changed = set.FMDadas[k].Valid != 0;
        set.FMDadas[k].Valid = 0;
        Update_FM(set);
        break;
    case ListRxGroups: {
        const int16_t old = set.GCall_List[k].Valid;
        set.GCall_List[k].Valid = 0;
        if (old > 0) Update_CH_GCall(set, true, refresh);
        changed = old != 0;
        break;
    }
    case ListRoamingChannels:
        changed = set.Wander_CHs[k].Valid != 0;
        set.Wander_CHs[k].Valid = 0;
        Update_WanderCH(set, i, refresh);
        break;
    default: return;   // 9..11, 14, 16, 18, 20: no such operation
    }
    if (!changed) return;
    change.result = true;
    Changed(change, list, row, row);
}

// ---- Paste -----------------------------------------------------------------------------------------

bool PasteRecord(Codeplug& set, int16_t list, int32_t i, ListChange& change) {
    const size_t k = static_cast<size_t>(i);
    const int32_t row = i + 1;
    GridRefresh& refresh = change.others;
    switch (list) {
    case ListChannels: {
        ChannelData& ch = set.ChannelDadas[k];
        const bool vfo = i >= kChannels;
        if (vfo && Clip.channel.Valid <= 0) return false;
        const int16_t old = ch.Valid;
        const FixedText<16> vfoName = ch.Name;
        ch = Clip.channel;
        ch.ID = static_cast<int16_t>(row);
        if (vfo) ch.Name = vfoName;
        // It names no record that went out of use since the copy.
        if (ch.Valid > 0) Fix_CH_ListRefs(set, ch);
        Update_CH(set, row, old, refresh);
        if (!vfo) MakeNameUnique(set, list, ch.Name, i);
        break;
    }
    case ListZones: {
        Zone& z = set.Zones[k];
        z = Clip.zone;
        z.ID = static_cast<int16_t>(row);
        KeepPastedZoneSound(set, z);
        Update_Zone(set, refresh);
        MakeNameUnique(set, list, z.ZoneName, i);
        break;
    }
    case ListScanLists: {
        ScanList& s = set.Scans[k];
        s = Clip.scanList;
        s.ID = static_cast<int16_t>(row);
        KeepMembersInUse(s.ChannelList2.CH_Index, s.ChannelList2.CH_Count, s.Valid,
                         [&](int32_t v) { return ChannelInUse(set, v); });
        Update_CH_ScanList(set, refresh);
        Update_Scan_PriorityCH(set);
        MakeNameUnique(set, list, s.Name, i);
        break;
    }
    case ListContacts: {
        ContactRecord& c = set.Contacts[k];
        const bool staysGroup = Clip.contact.Valid > 0 && Clip.contact.Call_Type == 1;
        if (IsLastContactOfType1(set, i) && !staysGroup) return false;
        const int16_t oldValid = c.Valid;
        const int16_t oldType = c.Call_Type;
        c = Clip.contact;
        c.ID = row;
        c.Code = c.Valid > 0 ? FreeContactCode(set, i, row, c.Call_Type) : row;
        MakeNameUnique(set, list, c.Name, i);
        Update_Contact(set, row, oldValid, oldType, refresh);
        break;
    }
    case ListRoamingZones: {
        RomaZone& rz = set.RomaZones[k];
        rz = Clip.roamZone;
        rz.ID = static_cast<int16_t>(row);
        KeepMembersInUse(rz.RomaCH_Index, rz.RomaCH_Count, rz.Valid, [&](int32_t v) {
            return v >= 0 && v < static_cast<int32_t>(set.Wander_CHs.size()) && set.Wander_CHs[static_cast<size_t>(v)].Valid > 0;
        });
        MakeNameUnique(set, list, rz.Name, i);
        if (rz.Valid <= 0) Update_RomaZone(set, refresh);
        break;
    }
    case ListPrefabMessages:
        set.PreSMSs[k] = Clip.message;
        set.PreSMSs[k].ID = static_cast<int16_t>(row);
        break;
    case ListFmChannels: {
        if (i >= kFmChannels && Clip.fm.Valid <= 0) return false;
        set.FMDadas[k] = Clip.fm;
        set.FMDadas[k].ID = static_cast<int16_t>(row);
        Update_FM(set);
        break;
    }
    case ListRxGroups: {
        GCall& g = set.GCall_List[k];
        g = Clip.rxGroup;
        g.ID = static_cast<int16_t>(row);
        KeepPastedGroupSound(set, g);
        Update_CH_GCall(set, true, refresh);
        MakeNameUnique(set, list, g.G_Name, i);
        break;
    }
    case ListRoamingChannels: {
        Wander_CH& w = set.Wander_CHs[k];
        const int16_t old = w.Valid;
        w = Clip.roamChannel;
        MakeNameUnique(set, list, w.WCName, i);
        if (old > 0 && w.Valid <= 0) Update_WanderCH(set, i, refresh);
        break;
    }
    default: return false;
    }
    return true;
}

}  // namespace

// ---- ListChange ------------------------------------------------------------------------------------

void ListChange::AddRows(int32_t first, int32_t last) {
    if (last < first) return;
    if (!RowsChanged()) {
        firstRow = first;
        lastRow = last;
        return;
    }
    firstRow = std::min(firstRow, first);
    lastRow = std::max(lastRow, last);
}

void ListChange::Merge(const ListChange& other) {
    AddRows(other.firstRow, other.lastRow);
    others.Merge(other.others);
}

// ---- Operations ------------------------------------------------------------------------------------

bool IsLastContactOfType1(const Codeplug& set, int32_t index) {
    if (index < 0 || index >= static_cast<int32_t>(set.Contacts.size())) return false;
    const ContactRecord& c = set.Contacts[static_cast<size_t>(index)];
    if (c.Valid <= 0 || c.Call_Type != 1) return false;
    for (size_t k = 0; k < set.Contacts.size(); ++k) {
        if (static_cast<int32_t>(k) == index) continue;
        if (set.Contacts[k].Valid > 0 && set.Contacts[k].Call_Type == 1) return false;
    }
    return true;
}

ListChange List_Copy(Codeplug& set, int16_t list, int32_t row) {
    ListChange change;
    if (RowExists(set, list, row)) change.result = CopyRecord(set, list, row - 1);
    return change;
}

ListChange List_Cut(Codeplug& set, int16_t list, int32_t row) {
    ListChange change;
    change.result = true;
    if (!RowExists(set, list, row)) return change;
    const int32_t i = RecordIndexOfRow(list, row, ContactPage);
    CopyRecord(set, list, i);
    const bool vfo = (list == ListChannels && row > kChannels) || (list == ListFmChannels && row > kFmChannels);
    if (vfo) {
        change.result = false;
        return change;
    }
    if (list == ListContacts && IsLastContactOfType1(set, i)) return change;   // acts as a copy
    ClearRecord(set, list, i, true, change);
    change.result = true;
    return change;
}

ListChange List_Paste(Codeplug& set, int16_t list, int32_t row) {
    ListChange change;
    if (!RowExists(set, list, row) || !ClipboardHolds(list)) return change;
    if (!PasteRecord(set, list, row - 1, change)) return change;
    change.result = true;
    Changed(change, list, row, row);
    return change;
}

ListChange List_Insert(Codeplug& set, int16_t list, int32_t row) {
    ListChange change;
    if (list == ListChannels) {
        if (row < 1 || row >= kChannels) return change;
        auto& table = set.ChannelDadas;
        if (table[kChannels - 1].Valid > 0) {
            MsgBox(GetLangText(ModelText::Channel4000InUse.Key()), MsgButtons::Ok, MsgIcon::Exclamation);
            return change;
        }
        IndexMap map(Codeplug::ChannelCount);
        map.Remove(kChannels - 1);
        for (int32_t i = kChannels - 1; i >= row; --i) {
            CopyKeepingId(table[static_cast<size_t>(i)], table[static_cast<size_t>(i - 1)]);
            map.Move(i - 1, i);
        }
        table[static_cast<size_t>(row - 1)].Valid = 0;
        RemapChannelRefs(set, map, change.others);
        Changed(change, list, row, kChannels);
    } else if (list == ListContacts) {
        auto& table = set.Contacts;
        const int32_t last = static_cast<int32_t>(table.size());
        if (row < 1 || row >= last) return change;
        if (IsLastContactOfType1(set, last - 1)) {
            MsgBox(GetLangText(ModelText::LastGroupCallPushedOut.Key()), MsgButtons::Ok, MsgIcon::Exclamation);
            return change;
        }
        // Contact 10000 is pushed out: it counts as deleted.
        const bool groupGone = table[static_cast<size_t>(last - 1)].Valid > 0 && table[static_cast<size_t>(last - 1)].Call_Type == 1;
        IndexMap map(last);
        map.Remove(last - 1);
        for (int32_t i = last - 1; i >= row; --i) {
            CopyKeepingId(table[static_cast<size_t>(i)], table[static_cast<size_t>(i - 1)]);
            map.Move(i - 1, i);
        }
        table[static_cast<size_t>(row - 1)].Valid = 0;
        RemapContactRefs(set, map, change.others);
        if (groupGone) {
            Update_CH_GCall(set, true, change.others);
            change.others.Add(ListRxGroups);
        }
        Changed(change, list, row, last);
    } else {
        return change;
    }
    if (ClipboardHolds(list)) change.Merge(List_Paste(set, list, row));
    change.result = true;
    return change;
}

ListChange List_Delete(Codeplug& set, int16_t list, int32_t row) { return List_DeleteRows(set, list, row, row); }

ListChange List_DeleteRows(Codeplug& set, int16_t list, int32_t firstRow, int32_t lastRow) {
    ListChange change;
    firstRow = std::max(firstRow, 1);
    lastRow = std::min(lastRow, GridRows(list));
    if (lastRow < firstRow) return change;
    if (list == ListChannels) {
        DeleteChannels(set, firstRow, lastRow, change);
    } else if (list == ListContacts) {
        DeleteContacts(set, firstRow, lastRow, change);
    } else {
        for (int32_t row = firstRow; row <= lastRow; ++row) {
            if (!RowExists(set, list, row)) break;
            ClearRecord(set, list, RecordIndexOfRow(list, row, ContactPage), false, change);
        }
    }
    return change;
}

ListChange List_Move(Codeplug& set, int16_t list, int32_t row, int16_t direction) {
    ListChange change;
    if (list != ListChannels && list != ListContacts) return change;
    if (direction != -1 && direction != 1) return change;
    const int32_t rows = list == ListChannels ? kChannels : static_cast<int32_t>(set.Contacts.size());
    const int32_t other = row + direction;
    // Downwards only within the channels or contacts; upwards also the VFO B row, which exchanges
    // the two VFOs (Swap_Records refuses VFO A with channel 4000).
    if (direction == 1 && (row < 1 || other > rows)) return change;
    if (direction == -1 && (other < 1 || row > GridRows(list))) return change;
    if (list == ListContacts) {
        SwapKeepingId(set.Contacts[static_cast<size_t>(row - 1)], set.Contacts[static_cast<size_t>(other - 1)]);
        Swap_Ref(set, row - 1, other - 1, list, change.others);
        change.result = true;
        Changed(change, list, std::min(row, other), std::max(row, other));
        return change;
    }
    return Swap_Records(set, row - 1, other - 1, list);
}

ListChange Swap_Records(Codeplug& set, int32_t a, int32_t b, int16_t list) {
    ListChange change;
    auto inTable = [](int32_t i, size_t size) { return i >= 0 && static_cast<size_t>(i) < size; };
    switch (list) {
    case ListChannels:
        if (!inTable(a, set.ChannelDadas.size()) || !inTable(b, set.ChannelDadas.size())) return change;
        if ((a < kChannels) != (b < kChannels)) return change;   // never between channel 4000 and a VFO
        SwapKeepingId(set.ChannelDadas[static_cast<size_t>(a)], set.ChannelDadas[static_cast<size_t>(b)]);
        break;
    case ListZones:
        if (!inTable(a, set.Zones.size()) || !inTable(b, set.Zones.size())) return change;
        SwapKeepingId(set.Zones[static_cast<size_t>(a)], set.Zones[static_cast<size_t>(b)]);
        break;
    case ListRoamingChannels:
        if (!inTable(a, set.Wander_CHs.size()) || !inTable(b, set.Wander_CHs.size())) return change;
        std::swap(set.Wander_CHs[static_cast<size_t>(a)], set.Wander_CHs[static_cast<size_t>(b)]);
        break;
    default: return change;
    }
    if (a == b) return change;
    Swap_Ref(set, a, b, list, change.others);
    change.result = true;
    Changed(change, list, std::min(a, b) + 1, std::max(a, b) + 1);
    return change;
}

bool List_RowInUse(const Codeplug& set, int16_t list, int32_t row) {
    if (!RowExists(set, list, row)) return false;
    const int32_t i = RecordIndexOfRow(list, row, ContactPage);
    const size_t k = static_cast<size_t>(i);
    switch (list) {
    case ListChannels: return set.ChannelDadas[k].Valid > 0;
    case ListRadioIds: return set.Persons[k].Valid > 0;
    case ListZones: return set.Zones[k].Valid > 0;
    case ListScanLists: return set.Scans[k].Valid > 0;
    case ListCallBook: return set.CBs[k].Valid > 0;
    case ListContacts: return set.Contacts[k].Valid > 0;
    case ListRoamingZones: return set.RomaZones[k].Valid > 0;
    case ListGpsZoneBars: return !IsClearedZoneBar(set.ZONE_BARS[k]);
    case ListArc4Keys: return set.Arc4Keys[k].key_id != 0;
    case ListMessages9: return set.SMSTable9[k].Valid > 0;
    case ListMessages10: return set.SMSTable10[k].Valid > 0;
    case ListMessages11: return set.SMSTable11[k].Valid > 0;
    case ListPrefabMessages: return set.PreSMSs[k].Valid > 0;
    case ListFmChannels: return set.FMDadas[k].Valid > 0;
    case ListRxGroups: return set.GCall_List[k].Valid > 0;
    case ListAesKeys: return set.AesKeys[k].key_id != 0;
    case ListContactDatabase: return set.RX_Contacts[i].Valid > 0;
    case ListAutoRepOffsets: return set.AutoRepFreqs[k] > 0;
    case ListRoamingChannels: return set.Wander_CHs[k].Valid > 0;
    case ListEncryptionCodes: return !(set.EMG_Codes[k].Code_N == 65535 && set.EMG_Codes[k].Code_E == 65535);
    default: return false;
    }
}
