/*
 * Runs the grid operations of the lists (copy, cut, paste, insert, delete, move) on a table set.
 * The work of each list is looked up in kListOps by list number, so a list without an entry for an
 * operation simply refuses it. Every operation answers with a ListChange: whether anything
 * changed, the widened range of rows to redraw, and the other lists to refresh. A copy fills the
 * list's slot of the shared Clip and then calls TakeClipSlot; a paste is tried only when
 * ClipboardHolds answers true for the list. Inserts and deletes hand an IndexMap on to the
 * remapping of references, and moves hand on the swapped pair, so that references elsewhere follow
 * the records.
 */
#include "model/list_ops.h"

#include "app/lang_text.h"
#include "model/clipboard.h"
#include "model/codeplug.h"
#include "model/default_names.h"
#include "model/edit_state.h"
#include "model/list_checks.h"
#include "model/list_tables.h"
#include "model/lookups.h"
#include "model/table_sets.h"
#include "model/text_keys.h"
#include "platform/reporter.h"

#include <algorithm>
#include <span>
#include <utility>
#include <vector>

namespace {

constexpr int16_t kNameLimit = 16;   // bytes of a pasted name, in every list

// Rows of the list's grid (one page for list 17); 0 for a list without a grid.
int32_t GridRows(int16_t list) { return GetListKindInfo(list).rows; }

// Rows are 1-based and bounded by the grid. For the contact database the grid is one page, so the
// row's record index through the page must also lie within the current size of RX_Contacts.
bool RowExists(const Codeplug& set, int16_t list, int32_t row, int16_t page) {
    if (row < 1 || row > GridRows(list)) return false;
    if (list == ListContactDatabase) {
        const int32_t i = RecordIndexOfRow(list, row, page);
        return i >= 0 && i < set.RX_Contacts.size();
    }
    return true;
}

// A list whose vfoRow is 0 or less has no VFO rows; otherwise that row and every row after it are
// VFO rows.
bool IsVfoRow(int16_t list, int32_t row) {
    const int32_t vfoRow = GetListKindInfo(list).vfoRow;
    return vfoRow > 0 && row >= vfoRow;
}

// Widens the redraw range and marks every dependent list for refresh; negative dependents are
// skipped.
void Changed(ListChange& change, int16_t list, int32_t first, int32_t last) {
    change.AddRows(first, last);
    for (int16_t dependent : GetListKindInfo(list).dependents)
        if (dependent >= 0) change.others.Add(dependent);
}

// kListTables holds one member pointer per list kind, so the kind picks the table at compile time.
template <int16_t Kind>
auto& Table(Codeplug& set) {
    return set.*std::get<Kind>(kListTables);
}

template <int16_t Kind>
auto& Record(Codeplug& set, int32_t i) {
    return Table<Kind>(set)[static_cast<size_t>(i)];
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

// Records row-1 .. last-2 move one row down keeping their slots' IDs, record last-1 is pushed out
// and the record at the row is left out of use. The answer says where every record went.
template <class Table>
IndexMap ShiftDown(Table& table, int32_t row, int32_t last) {
    // Copying runs from the bottom up so that each record is read before its slot is overwritten.
    // E.g. row 3, last 6: record 5 is removed from the map, records 4, 3 and 2 are copied into 5,
    // 4 and 3, and record 2 is taken out of use; rows 3..5 have become rows 4..6 and row 3 is
    // free.
    IndexMap map(TableSize(table));
    map.Remove(last - 1);
    for (int32_t i = last - 1; i >= row; --i) {
        CopyKeepingId(table[static_cast<size_t>(i)], table[static_cast<size_t>(i - 1)]);
        map.Move(i - 1, i);
    }
    table[static_cast<size_t>(row - 1)].Valid = 0;
    return map;
}

// The name goes out as a QString, SetDefaultName works on it with the list, the record's index and
// kNameLimit, and the field takes back the result.
template <int N>
void MakeNameUnique(const Codeplug& set, int16_t list, FixedText<N>& field, int32_t index) {
    QString name = field.Raw();
    SetDefaultName(set, list, name, index, kNameLimit);
    field = name;
}

// A pasted member list keeps the members that are still in use, once each and in order; a list
// left empty is no longer in use.
template <size_t N, class InUse>
void KeepMembersInUse(std::array<int16_t, N>& members, int16_t& count, int16_t& valid, InUse&& inUse) {
    // A list not in use is left as it is. Members that fail inUse become -1 first, so
    // RemoveRepeatMember removes them together with repeats and closes the gaps; e.g. [8, 3, 8]
    // with channel 3 out of use becomes [8] with count 1.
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
    // The main channel falls back to the first member. The sub channel falls back to the first
    // member other than the main, or to the main itself when that is the only member; e.g. members
    // [7, 9] with both current channels out of use give main 7 and sub 9.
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
    // Sorted once, so that each candidate costs one binary search. The search runs upward from
    // wanted + 1 (from 1 when wanted is negative) to kLastId, then wraps to 1..wanted - 1; if
    // every ID is taken, wanted comes back unchanged. E.g. wanted 12 with 12 and 13 held gives 14.
    std::sort(taken.begin(), taken.end());
    auto isFree = [&](int32_t code) { return !std::binary_search(taken.begin(), taken.end(), code); };
    if (isFree(wanted)) return wanted;
    for (int32_t code = std::max(wanted, 0) + 1; code <= kLastId; ++code)
        if (isFree(code)) return code;
    for (int32_t code = 1; code < wanted; ++code)
        if (isFree(code)) return code;
    return wanted;
}

// Compacts G_Call in place with a write index. A member is kept only when it names a contact
// within the table, in use and of call type 1, and not already among the kept ones; e.g. [4, 4,
// -1, 7] with contacts 4 and 7 being group calls becomes [4, 7] with count 2. A list left empty
// goes out of use.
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

// ---- Delete (also the clearing half of a cut) --------------------------------------------------------

// Channels firstRow..lastRow (VFO rows excluded) out of use; the references of all of them are
// repaired in one pass.
void DeleteChannels(Codeplug& set, int32_t firstRow, int32_t lastRow, ListChange& change) {
    IndexMap gone(Codeplug::ChannelCount);
    // last is cut at the last regular channel, so the VFO records are never taken out of use.
    const int32_t last = std::min(lastRow, Codeplug::Channels);
    for (int32_t row = firstRow; row <= last; ++row) {
        ChannelData& ch = set.ChannelDadas[static_cast<size_t>(row - 1)];
        // Only channels that were in use are mapped as removed; if there were none, no reference
        // is remapped and the result stays false.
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
    // The group-call contacts in use are counted first; as the rows are walked in order, the one
    // that would bring the count to 0 is skipped. E.g. with group contacts at rows 2 and 5 and
    // rows 1..5 deleted, row 2 goes and row 5 stays.
    int32_t groups =
        static_cast<int32_t>(std::count_if(set.Contacts.begin(), set.Contacts.end(),
                                           [](const ContactRecord& c) { return c.Valid > 0 && c.Call_Type == 1; }));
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
    // When a group contact went, Update_CH_GCall runs and the RX group list is marked for refresh
    // as well.
    if (groupGone) {
        Update_CH_GCall(set, true, change.others);
        change.others.Add(ListRxGroups);
    }
    change.result = true;
    Changed(change, ListContacts, firstRow, lastRow);
}

// Takes record i out of use without upkeep; true when its Valid changed.
template <int16_t Kind>
bool ClearValid(Codeplug& set, int32_t i, bool, GridRefresh&) {
    auto& r = Record<Kind>(set, i);
    // Any Valid other than 0, negative included, counts as a change.
    const bool changed = r.Valid != 0;
    r.Valid = 0;
    return changed;
}

bool ClearRadioId(Codeplug& set, int32_t i, bool, GridRefresh& refresh) {
    // Update_Person gets the 1-based number and the Valid the record had before.
    const int16_t old = set.Persons[static_cast<size_t>(i)].Valid;
    set.Persons[static_cast<size_t>(i)].Valid = 0;
    Update_Person(set, i + 1, old, refresh);
    return old != 0;
}

// A cut keeps the zone's name and members (they travel in the clipboard); a delete blanks them.
bool ClearZone(Codeplug& set, int32_t i, bool cut, GridRefresh& refresh) {
    Zone& z = set.Zones[static_cast<size_t>(i)];
    // A delete always counts as a change, since it blanks the name and members even of a zone
    // already out of use.
    const bool changed = z.Valid != 0 || !cut;
    z.Valid = 0;
    if (!cut) {
        z.ZoneName = "";
        z.CH_Count = 0;
    }
    Update_Zone(set, refresh);
    return changed;
}

bool ClearScanList(Codeplug& set, int32_t i, bool cut, GridRefresh& refresh) {
    const bool changed = ClearValid<ListScanLists>(set, i, cut, refresh);
    Update_CH_ScanList(set, refresh);
    return changed;
}

bool ClearRoamingZone(Codeplug& set, int32_t i, bool cut, GridRefresh& refresh) {
    const bool changed = ClearValid<ListRoamingZones>(set, i, cut, refresh);
    Update_RomaZone(set, refresh);
    return changed;
}

bool ClearZoneBarRecord(Codeplug& set, int32_t i, bool, GridRefresh&) {
    STR_ZONE_BARS& bar = set.ZONE_BARS[static_cast<size_t>(i)];
    const bool changed = !IsClearedZoneBar(bar);
    ClearZoneBar(bar);
    return changed;
}

// An ARC4 key as a new codeplug has it.
bool ClearArc4Key(Codeplug& set, int32_t i, bool, GridRefresh&) {
    Arc4Key& key = set.Arc4Keys[static_cast<size_t>(i)];
    key.isshowdata = 0;
    key.key_id = 0;
    key.emg_key = "0";
    // Channels encrypt with key entry k - 1 for Arc4EmgCode k; one that named this entry is off.
    for (ChannelData& ch : set.ChannelDadas)
        if (ch.Arc4EmgCode == i + 1) ch.Arc4EmgCode = 0;
    // Reported as changed whatever the entry held before.
    return true;
}

bool ClearFmChannel(Codeplug& set, int32_t i, bool cut, GridRefresh& refresh) {
    if (i >= Codeplug::FmChannels) return false;   // the FM VFO stays
    const bool changed = ClearValid<ListFmChannels>(set, i, cut, refresh);
    Update_FM(set);
    return changed;
}

bool ClearRxGroup(Codeplug& set, int32_t i, bool, GridRefresh& refresh) {
    const int16_t old = set.GCall_List[static_cast<size_t>(i)].Valid;
    set.GCall_List[static_cast<size_t>(i)].Valid = 0;
    // Channel upkeep runs only when a group that was in use went out of use.
    if (old > 0) Update_CH_GCall(set, true, refresh);
    return old != 0;
}

bool ClearRoamingChannel(Codeplug& set, int32_t i, bool cut, GridRefresh& refresh) {
    const bool changed = ClearValid<ListRoamingChannels>(set, i, cut, refresh);
    Update_WanderCH(set, i, refresh);
    return changed;
}

// ---- Copy and paste -----------------------------------------------------------------------------

template <int16_t Kind, auto Slot>
void CopyTo(const Codeplug& set, int32_t i) {
    // Slot is a member pointer into ListClipboard; the whole record is copied, ID and Valid
    // included.
    Clip.*Slot = (set.*std::get<Kind>(kListTables))[static_cast<size_t>(i)];
}

// Each paste overwrites record i with the clipboard record of its list and keeps up the
// references; false when it refused and nothing changed.

bool PasteChannel(Codeplug& set, int32_t i, GridRefresh& refresh) {
    ChannelData& ch = set.ChannelDadas[static_cast<size_t>(i)];
    // Slots from Codeplug::Channels on are VFO records: they take only a clipboard record in use
    // and keep their own name, which is why name uniqueness is skipped for them.
    const bool vfo = i >= Codeplug::Channels;
    if (vfo && Clip.channel.Valid <= 0) return false;
    const int16_t old = ch.Valid;
    const FixedText<16> vfoName = ch.Name;
    ch = Clip.channel;
    // The record takes the slot's ID, not the copied one.
    ch.ID = static_cast<int16_t>(i + 1);
    if (vfo) ch.Name = vfoName;
    // It names no record that went out of use since the copy.
    if (ch.Valid > 0) Fix_CH_ListRefs(set, ch);
    Update_CH(set, i + 1, old, refresh);
    if (!vfo) MakeNameUnique(set, ListChannels, ch.Name, i);
    return true;
}

bool PasteZone(Codeplug& set, int32_t i, GridRefresh& refresh) {
    Zone& z = set.Zones[static_cast<size_t>(i)];
    z = Clip.zone;
    z.ID = static_cast<int16_t>(i + 1);
    // Members that went out of use since the copy are dropped before the zone upkeep runs, so
    // Update_Zone sees the trimmed zone.
    KeepPastedZoneSound(set, z);
    Update_Zone(set, refresh);
    MakeNameUnique(set, ListZones, z.ZoneName, i);
    return true;
}

bool PasteScanList(Codeplug& set, int32_t i, GridRefresh& refresh) {
    ScanList& s = set.Scans[static_cast<size_t>(i)];
    s = Clip.scanList;
    s.ID = static_cast<int16_t>(i + 1);
    KeepMembersInUse(s.ChannelList2.CH_Index, s.ChannelList2.CH_Count, s.Valid,
                     [&](int32_t v) { return ChannelInUse(set, v); });
    Update_CH_ScanList(set, refresh);
    Update_Scan_PriorityCH(set);
    MakeNameUnique(set, ListScanLists, s.Name, i);
    return true;
}

bool PasteContact(Codeplug& set, int32_t i, GridRefresh& refresh) {
    ContactRecord& c = set.Contacts[static_cast<size_t>(i)];
    const bool staysGroup = Clip.contact.Valid > 0 && Clip.contact.Call_Type == 1;
    // Refused when it would overwrite the only group contact in use with a record that is not one.
    if (IsLastContactOfType1(set, i) && !staysGroup) return false;
    const int16_t oldValid = c.Valid;
    const int16_t oldType = c.Call_Type;
    c = Clip.contact;
    c.ID = i + 1;
    // A contact in use takes a radio ID that starts from its 1-based row, not from the copied
    // code; e.g. pasting at row 12 while other contacts of the same call type hold 12 and 13 gives
    // 14. A contact out of use simply gets the row.
    c.Code = c.Valid > 0 ? FreeContactCode(set, i, i + 1, c.Call_Type) : i + 1;
    MakeNameUnique(set, ListContacts, c.Name, i);
    Update_Contact(set, i + 1, oldValid, oldType, refresh);
    return true;
}

bool PasteRoamingZone(Codeplug& set, int32_t i, GridRefresh& refresh) {
    RomaZone& rz = set.RomaZones[static_cast<size_t>(i)];
    rz = Clip.roamZone;
    rz.ID = static_cast<int16_t>(i + 1);
    KeepMembersInUse(rz.RomaCH_Index, rz.RomaCH_Count, rz.Valid,
                     [&](int32_t v) { return GetListKindInfo(ListRoamingChannels).inUse(set, v); });
    MakeNameUnique(set, ListRoamingZones, rz.Name, i);
    // Roaming-zone upkeep runs only when the paste left the zone out of use, e.g. when none of its
    // channels is still in use.
    if (rz.Valid <= 0) Update_RomaZone(set, refresh);
    return true;
}

bool PasteMessage(Codeplug& set, int32_t i, GridRefresh&) {
    set.PreSMSs[static_cast<size_t>(i)] = Clip.message;
    set.PreSMSs[static_cast<size_t>(i)].ID = static_cast<int16_t>(i + 1);
    return true;
}

bool PasteFmChannel(Codeplug& set, int32_t i, GridRefresh&) {
    // Slots from Codeplug::FmChannels on hold the FM VFO, which takes only a clipboard record in
    // use.
    if (i >= Codeplug::FmChannels && Clip.fm.Valid <= 0) return false;
    set.FMDadas[static_cast<size_t>(i)] = Clip.fm;
    set.FMDadas[static_cast<size_t>(i)].ID = static_cast<int16_t>(i + 1);
    Update_FM(set);
    return true;
}

bool PasteRxGroup(Codeplug& set, int32_t i, GridRefresh& refresh) {
    GCall& g = set.GCall_List[static_cast<size_t>(i)];
    g = Clip.rxGroup;
    g.ID = static_cast<int16_t>(i + 1);
    KeepPastedGroupSound(set, g);
    Update_CH_GCall(set, true, refresh);
    MakeNameUnique(set, ListRxGroups, g.G_Name, i);
    return true;
}

bool PasteRoamingChannel(Codeplug& set, int32_t i, GridRefresh& refresh) {
    Wander_CH& w = set.Wander_CHs[static_cast<size_t>(i)];
    const int16_t old = w.Valid;
    w = Clip.roamChannel;
    MakeNameUnique(set, ListRoamingChannels, w.WCName, i);
    // Roaming-channel upkeep runs only when a channel that was in use went out of use.
    if (old > 0 && w.Valid <= 0) Update_WanderCH(set, i, refresh);
    return true;
}

// ---- The operations of each list ---------------------------------------------------------------------

// How the toolbar's move exchanges two records: each slot keeping its ID, or whole records.
enum class SwapMode : int8_t { None, KeepingId, Whole };

// What each list does; a missing entry means the list has no such operation. A list copies and
// pastes when it has a paste; `deleteRows` takes the place of `clear` for lists whose references
// are repaired for many rows in one pass.
struct ListOpsOfKind {
    void (*copy)(const Codeplug& set, int32_t i) = nullptr;
    bool (*paste)(Codeplug& set, int32_t i, GridRefresh& refresh) = nullptr;
    // Takes record i out of use with the upkeep of its list; true when it changed.
    bool (*clear)(Codeplug& set, int32_t i, bool cut, GridRefresh& refresh) = nullptr;
    void (*deleteRows)(Codeplug& set, int32_t firstRow, int32_t lastRow, ListChange& change) = nullptr;
    // Whole exchanges the records with their IDs; KeepingId leaves each slot its own ID.
    SwapMode swap = SwapMode::None;
};

using LC = ListClipboard;
// Indexed by list number, so the entries must stay in list order: position 0 is the channels, 5
// the contacts and 19 the roaming channels. The empty entries are lists without any of these
// operations.
const std::array<ListOpsOfKind, ListKindCount> kListOps = {{
    {CopyTo<ListChannels, &LC::channel>, PasteChannel, nullptr, DeleteChannels, SwapMode::KeepingId},
    {nullptr, nullptr, ClearRadioId},
    {CopyTo<ListZones, &LC::zone>, PasteZone, ClearZone, nullptr, SwapMode::KeepingId},
    {CopyTo<ListScanLists, &LC::scanList>, PasteScanList, ClearScanList},
    {nullptr, nullptr, ClearValid<ListCallBook>},
    {CopyTo<ListContacts, &LC::contact>, PasteContact, nullptr, DeleteContacts},
    {CopyTo<ListRoamingZones, &LC::roamZone>, PasteRoamingZone, ClearRoamingZone},
    {nullptr, nullptr, ClearZoneBarRecord},
    {nullptr, nullptr, ClearArc4Key},
    {},
    {},
    {},
    {CopyTo<ListPrefabMessages, &LC::message>, PasteMessage, ClearValid<ListPrefabMessages>},
    {CopyTo<ListFmChannels, &LC::fm>, PasteFmChannel, ClearFmChannel},
    {},
    {CopyTo<ListRxGroups, &LC::rxGroup>, PasteRxGroup, ClearRxGroup},
    {},
    {nullptr, nullptr, ClearValid<ListContactDatabase>},
    {},
    {CopyTo<ListRoamingChannels, &LC::roamChannel>, PasteRoamingChannel, ClearRoamingChannel, nullptr, SwapMode::Whole},
    {},
}};

const ListOpsOfKind& OpsOf(int16_t list) {
    // Any list number outside the table gets an entry with no operations, so every operation
    // refuses it.
    static const ListOpsOfKind none;
    return list >= 0 && list < ListKindCount ? kListOps[static_cast<size_t>(list)] : none;
}

bool CopyRecord(const Codeplug& set, int16_t list, int32_t i) {
    const ListOpsOfKind& ops = OpsOf(list);
    if (!ops.copy) return false;
    ops.copy(set, i);
    // TakeClipSlot runs only after the copy, and only for lists that copy.
    TakeClipSlot(list);
    return true;
}

void ClearRecord(Codeplug& set, int16_t list, int32_t i, bool cut, ListChange& change) {
    const ListOpsOfKind& ops = OpsOf(list);
    // Lists with deleteRows clear through it with a one-row range; it sets the result and the rows
    // itself, and the cut flag does not reach it.
    if (ops.deleteRows) {
        ops.deleteRows(set, i + 1, i + 1, change);
        return;
    }
    // Other lists record the row only when clear reports a change.
    if (!ops.clear || !ops.clear(set, i, cut, change.others)) return;
    change.result = true;
    Changed(change, list, i + 1, i + 1);
}

}   // namespace

// ---- ListChange ------------------------------------------------------------------------------------

void ListChange::AddRows(int32_t first, int32_t last) {
    // An empty range is ignored; the first range is taken as it is and later ones widen it, e.g.
    // 3..3 then 10..12 gives 3..12.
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
    // Both the rows and the lists to refresh are combined; the other change's result is not taken
    // over.
    AddRows(other.firstRow, other.lastRow);
    others.Merge(other.others);
}

// ---- Operations ------------------------------------------------------------------------------------

bool IsLastContactOfType1(const Codeplug& set, int32_t index) {
    // True only for a contact in use of call type 1 when no other such contact is in use; an index
    // out of range answers false.
    if (index < 0 || index >= static_cast<int32_t>(set.Contacts.size())) return false;
    const ContactRecord& c = set.Contacts[static_cast<size_t>(index)];
    if (c.Valid <= 0 || c.Call_Type != 1) return false;
    for (size_t k = 0; k < set.Contacts.size(); ++k) {
        if (static_cast<int32_t>(k) == index) continue;
        if (set.Contacts[k].Valid > 0 && set.Contacts[k].Call_Type == 1) return false;
    }
    return true;
}

ListChange List_Copy(Codeplug& set, int16_t list, int32_t row, int16_t page) {
    ListChange change;
    // Copies the record at row - 1; lists without a copy leave the result false.
    if (RowExists(set, list, row, page)) change.result = CopyRecord(set, list, row - 1);
    return change;
}

ListChange List_Cut(Codeplug& set, int16_t list, int32_t row, int16_t page) {
    ListChange change;
    change.result = true;
    if (!RowExists(set, list, row, page)) return change;
    const int32_t i = RecordIndexOfRow(list, row, page);
    // The record is copied first, so even a VFO row or the last group contact lands in the
    // clipboard; those rows are then left as they are, and only a VFO row answers false.
    CopyRecord(set, list, i);
    if (IsVfoRow(list, row)) {
        change.result = false;
        return change;
    }
    if (list == ListContacts && IsLastContactOfType1(set, i)) return change;   // acts as a copy
    ClearRecord(set, list, i, true, change);
    change.result = true;
    return change;
}

ListChange List_Paste(Codeplug& set, int16_t list, int32_t row, int16_t page) {
    ListChange change;
    // A paste needs an existing row and a clipboard that holds a record of this list.
    if (!RowExists(set, list, row, page) || !ClipboardHolds(list)) return change;
    const ListOpsOfKind& ops = OpsOf(list);
    if (!ops.paste || !ops.paste(set, row - 1, change.others)) return change;
    change.result = true;
    Changed(change, list, row, row);
    return change;
}

ListChange List_Insert(Codeplug& set, int16_t list, int32_t row, Reporter& reporter) {
    ListChange change;
    if (list == ListChannels) {
        // Only rows before the last regular channel can be inserted at, and that channel must be
        // out of use, since ShiftDown pushes it out.
        if (row < 1 || row >= Codeplug::Channels) return change;
        if (set.ChannelDadas[Codeplug::Channels - 1].Valid > 0) {
            reporter.Message(GetLangText(ModelText::Channel4000InUse.Key()), MsgIcon::Exclamation);
            return change;
        }
        RemapChannelRefs(set, ShiftDown(set.ChannelDadas, row, Codeplug::Channels), change.others);
        Changed(change, list, row, Codeplug::Channels);
    } else if (list == ListContacts) {
        auto& table = set.Contacts;
        const int32_t last = TableSize(table);
        // The contact pushed out is the last record of the table; if it is the only group contact
        // in use, the insert is refused with a message.
        if (row < 1 || row >= last) return change;
        if (IsLastContactOfType1(set, last - 1)) {
            reporter.Message(GetLangText(ModelText::LastGroupCallPushedOut.Key()), MsgIcon::Exclamation);
            return change;
        }
        // Contact 10000 is pushed out: it counts as deleted.
        const bool groupGone =
            table[static_cast<size_t>(last - 1)].Valid > 0 && table[static_cast<size_t>(last - 1)].Call_Type == 1;
        RemapContactRefs(set, ShiftDown(table, row, last), change.others);
        if (groupGone) {
            Update_CH_GCall(set, true, change.others);
            change.others.Add(ListRxGroups);
        }
        Changed(change, list, row, last);
    } else {
        return change;
    }
    // The freed row takes the clipboard record when the clipboard holds one of this list, and the
    // paste's rows and refreshes join this change.
    if (ClipboardHolds(list)) change.Merge(List_Paste(set, list, row));
    change.result = true;
    return change;
}

ListChange List_Delete(Codeplug& set, int16_t list, int32_t row, int16_t page) {
    return List_DeleteRows(set, list, row, row, page);
}

ListChange List_DeleteRows(Codeplug& set, int16_t list, int32_t firstRow, int32_t lastRow, int16_t page) {
    ListChange change;
    // The range is cut to the grid; an empty range changes nothing.
    firstRow = std::max(firstRow, 1);
    lastRow = std::min(lastRow, GridRows(list));
    if (lastRow < firstRow) return change;
    if (const ListOpsOfKind& ops = OpsOf(list); ops.deleteRows) {
        ops.deleteRows(set, firstRow, lastRow, change);
        return change;
    }
    for (int32_t row = firstRow; row <= lastRow; ++row) {
        // The row-by-row walk stops at the first row past the table, which matters on the last
        // page of the contact database.
        if (!RowExists(set, list, row, page)) break;
        ClearRecord(set, list, RecordIndexOfRow(list, row, page), false, change);
    }
    return change;
}

ListChange List_Move(Codeplug& set, int16_t list, int32_t row, int16_t direction) {
    ListChange change;
    // Only channels and contacts move, one row at a time; contacts are swapped here, and channels
    // go through Swap_Records.
    if (list != ListChannels && list != ListContacts) return change;
    if (direction != -1 && direction != 1) return change;
    const int32_t rows = list == ListChannels ? Codeplug::Channels : TableSize(set.Contacts);
    const int32_t other = row + direction;
    // Downwards only within the channels or contacts; upwards also the VFO B row, which exchanges
    // the two VFOs (Swap_Records refuses VFO A with channel 4000).
    if (direction == 1 && (row < 1 || other > rows)) return change;
    if (direction == -1 && (other < 1 || row > GridRows(list))) return change;
    if (list == ListContacts) {
        SwapKeepingId(set.Contacts[static_cast<size_t>(row - 1)], set.Contacts[static_cast<size_t>(other - 1)]);
        // Swap_Ref rewrites the references to the two records, given as 0-based indices.
        Swap_Ref(set, row - 1, other - 1, list, change.others);
        change.result = true;
        Changed(change, list, std::min(row, other), std::max(row, other));
        return change;
    }
    return Swap_Records(set, row - 1, other - 1, list);
}

ListChange Swap_Records(Codeplug& set, int32_t a, int32_t b, int16_t list) {
    ListChange change;
    const SwapMode mode = OpsOf(list).swap;
    if (mode == SwapMode::None) return change;
    bool swapped = false;
    // The table is reached through VisitListTable, and indices out of range leave swapped false.
    // KeepingId is compiled only for record types that have an ID; for other types it does
    // nothing.
    VisitListTable(set, list, [&](auto& table, auto) {
        const int32_t size = TableSize(table);
        if (a < 0 || a >= size || b < 0 || b >= size) return;
        if (IsVfoRow(list, a + 1) != IsVfoRow(list, b + 1)) return;   // never between channel 4000 and a VFO
        auto& ra = table[static_cast<size_t>(a)];
        auto& rb = table[static_cast<size_t>(b)];
        if (mode == SwapMode::Whole) {
            std::swap(ra, rb);
            swapped = true;
        } else if constexpr (requires { ra.ID; }) {
            SwapKeepingId(ra, rb);
            swapped = true;
        }
    });
    // Swapping a record with itself changes nothing, so neither reference upkeep nor a redraw
    // follows.
    if (!swapped || a == b) return change;
    Swap_Ref(set, a, b, list, change.others);
    change.result = true;
    Changed(change, list, std::min(a, b) + 1, std::max(a, b) + 1);
    return change;
}

bool List_RowInUse(const Codeplug& set, int16_t list, int32_t row, int16_t page) {
    if (!RowExists(set, list, row, page)) return false;
    // Whether the record is in use is decided by the list kind's own inUse test, on the page's
    // record index.
    return GetListKindInfo(list).inUse(set, RecordIndexOfRow(list, row, page));
}
