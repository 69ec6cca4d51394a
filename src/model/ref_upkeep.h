#pragma once
// Reference upkeep: after a record was stored, cleared, pasted, exchanged, inserted or moved, every
// reference to it from other records follows it, and no record is left naming a record that is no
// longer in use.
//
// The references kept here (indexes are 0-based, numbers 1-based):
//   channels      zone members, CurWorkCH, CurWorkCH_Sub; scan-list members and the priority
//                 channels (index + 2; 0 and 1 are fixed choices); the alarm's AnaChan/DigiChan;
//                 the APRS report channels DigiUpChan (numbers, 0 = none); the power-on channels
//                 StartCurChan1/2 of Optional_Ex (a 1-based position in the power-on zone, 0 = VFO)
//   contacts      a channel's Call_ID; RX group list members; a one-key CallList (number, when
//                 CallAttr is 2) and its CallKind
//   radio IDs     a channel's Own_ID
//   scan lists    a channel's ScanList (255 = none)
//   RX groups     a channel's GroupID (number, 0 = none)
//   zones         Work_Zone1/2, StartZone1/2 (indexes); PriZoneA/B (index, 255 = off);
//                 ZONE_BARS.Zone (index, 255 = none)
//   FM channels   Work_FMCH
//   roaming       roaming-zone members (roaming channel indexes); a channel's CurRoamZone (number,
//                 0 = none); CurRoamZone of Optional_Ex (index)
//   auto-repeater UhfAutoRep, VhfAutoRep (Option), UhfAutoRep2, VhfAutoRep2 (Optional_Ex)
//   signalling    a channel's DTMFCode, RPGRCODE_2T, RPGRCODE_5T, R2ToneDecGroup; the alarm's
//                 Tone_ID; the quick calls' Call_ID
//
// Operations that clear, move or exchange many records describe what happened in one IndexMap
// (old index -> new index, or Gone) and the Remap* functions walk every referring record once, so
// deleting all 4000 channels or inserting above 3999 of them costs one pass, not one per record.
// A member list whose record is in use drops a member that is Gone and keeps its other members in
// order; a list left without members is no longer in use, and the references to it are repaired
// in turn.
//
// No reference is ever made to name a VFO record: the moves refuse to cross from channel 4000 to
// the VFOs, and member lists never take the VFO indexes.
//
// The grids to redraw afterwards are collected in a GridRefresh, which the caller (the main window)
// redraws in the order given.
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

struct ChannelData;
struct Codeplug;

// Grid lists (0..20) whose contents changed, each once, in the order they are to be redrawn.
class GridRefresh {
public:
    void Add(int16_t list);
    void Merge(const GridRefresh& other);
    bool Has(int16_t list) const;
    bool Empty() const { return lists_.empty(); }
    const std::vector<int16_t>& Lists() const { return lists_; }

private:
    std::vector<int16_t> lists_;
};

// Where the records of one table went: new index of each old index, or Gone for a record that was
// cleared or pushed out. Starts as "every record stays where it is".
class IndexMap {
public:
    static constexpr int32_t Gone = -1;

    explicit IndexMap(int32_t size);
    int32_t size() const { return static_cast<int32_t>(to_.size()); }
    // New index of a stored reference; a value outside the table is returned unchanged.
    int32_t operator()(int32_t oldIndex) const {
        return oldIndex >= 0 && oldIndex < size() ? to_[static_cast<size_t>(oldIndex)] : oldIndex;
    }
    void Move(int32_t oldIndex, int32_t newIndex);
    void Remove(int32_t oldIndex);
    void Swap(int32_t a, int32_t b);
    bool Removes() const { return removes_; }
    bool Moves() const { return moves_; }

private:
    std::vector<int32_t> to_;
    bool removes_ = false;
    bool moves_ = false;
};

// ---- Upkeep after one record of a list changed ----------------------------------------------------
// `oldValid` (and `oldCallType`) are the values the record had before the change.

// Channel `number` (1..4002). Every call repairs the alarm channels; when the channel went out of
// use, it leaves every zone and scan list and every other reference to it is cleared.
// Redraws: zones (2) and scan lists (3) when the valid flag changed.
void Update_CH(Codeplug& set, int32_t number, int16_t oldValid, GridRefresh& refresh);
// Contact `number` (1..10000): a group call that is gone or no longer a group call leaves every
// RX group list; one-key entries follow; channels of a deleted contact take the first contact in
// use; the first contact added is given to every channel in use.
void Update_Contact(Codeplug& set, int32_t number, int16_t oldValid, int16_t oldCallType, GridRefresh& refresh);
// Radio ID `number` (1..250), as Update_Contact does for Own_ID.
void Update_Person(Codeplug& set, int32_t number, int16_t oldValid, GridRefresh& refresh);
// Every channel's GroupID that names no RX group list in use becomes 0; redraws list 0 when asked.
void Update_CH_GCall(Codeplug& set, bool redraw, GridRefresh& refresh);
// Every channel's ScanList that names no scan list in use becomes 255.
void Update_CH_ScanList(Codeplug& set, GridRefresh& refresh);
// Every reference to a zone that is no longer in use is repaired: Work_Zone1/2 and StartZone1/2
// take the first zone in use (a power-on zone that changes starts on the VFO), PriZoneA/B become
// off, zone bars name no zone; a power-on channel beyond its zone's members becomes the VFO.
void Update_Zone(Codeplug& set, GridRefresh& refresh);
// Work_FMCH names an FM channel in use (the first one) or 0.
void Update_FM(Codeplug& set);
// Roaming channel `index` (0..249) leaves every roaming zone in use.
void Update_WanderCH(Codeplug& set, int32_t index, GridRefresh& refresh);
// References to roaming zones no longer in use: a channel's CurRoamZone becomes 0, the one of
// Optional_Ex takes the first roaming zone in use.
void Update_RomaZone(Codeplug& set, GridRefresh& refresh);
// Auto-repeater offset choices whose entry holds no offset become 0.
void Update_AutoRepFreq(Codeplug& set);
// Signalling references follow the DTMF, 2-Tone and 5-Tone tables; redraws list 0.
void Update_Tone(Codeplug& set, GridRefresh& refresh);
// After a radio read: channels whose pending contact reference is `oldIndex` take `newIndex`, and so
// do one-key entries and RX group list members.
void Update_ContactRef_ByID(Codeplug& set, int32_t oldIndex, int32_t newIndex);
// The same for every slot of a radio read at once: slotOfRecord maps the radio's record number to the
// slot it was read into. One pass, so a slot number that is also some other record's number is not
// renumbered twice.
void Update_ContactRefs_ByMap(Codeplug& set, const std::unordered_map<int32_t, int32_t>& slotOfRecord);
// After the contact list was packed before a write (`map`: old slot -> new slot of each moved
// contact): channels, in use or not, RX group lists in use (their first G_Count members) and one-key
// entries calling a contact (CallAttr 2) follow their contact. References to slots that did not move
// stay as they are.
void RenumberPackedContactRefs(Codeplug& set, const IndexMap& map);
// A scan list's priority channel that is no longer one of its members becomes 0 (off); a scan list
// not in use has both set to 0.
void Update_Scan_PriorityCH(Codeplug& set);
// Records a and b of list 0 (channels), 2 (zones), 5 (contacts) or 19 (roaming channels) have been
// exchanged: every reference to either follows it. Other lists: nothing.
void Swap_Ref(Codeplug& set, int32_t a, int32_t b, int16_t list, GridRefresh& refresh);

// ---- One-pass renumbering --------------------------------------------------------------------------
// The table has already been changed; `map` tells where each old record went.

void RemapChannelRefs(Codeplug& set, const IndexMap& map, GridRefresh& refresh);
void RemapContactRefs(Codeplug& set, const IndexMap& map, GridRefresh& refresh);
void RemapZoneRefs(Codeplug& set, const IndexMap& map, GridRefresh& refresh);
void RemapRoamingChannelRefs(Codeplug& set, const IndexMap& map, GridRefresh& refresh);

// ---- Helpers of the upkeep --------------------------------------------------------------------------

// `index` when that channel (0..3999) is in use and, for a filter of 0 or more, its Type modulo 2
// equals the filter; else the first such channel; else 0.
int32_t Fix_CH_Ref(const Codeplug& set, int32_t index, int16_t kindFilter);
// The same over zones, FM channels 0..99, roaming zones and the DTMF, 2-Tone and 5-Tone encode
// entries (the signalling ones as entry indexes).
int32_t Fix_Zone_Ref(const Codeplug& set, int32_t index);
int32_t Fix_FMCH_Ref(const Codeplug& set, int32_t index);
int32_t Fix_RomaZone_Ref(const Codeplug& set, int32_t index);
int32_t Fix_DTMFID_Ref(const Codeplug& set, int32_t index);
int32_t Fix_2ToneID_Ref(const Codeplug& set, int32_t index);
int32_t Fix_5ToneID_Ref(const Codeplug& set, int32_t index);
// Number of the first 2-Tone decode entry in use, 0 when none.
int16_t First_Tone2Dec_No(const Codeplug& set);
// A channel's references to other lists name records in use: a contact or radio ID that is not
// gives way to the first one in use (0 when there is none), a scan list becomes 255, an RX group list
// and a roaming zone 0. For channels that arrive from elsewhere (the clipboard, "Default.ini").
void Fix_CH_ListRefs(const Codeplug& set, ChannelData& ch);
// `index` when that scan list is in use, else 255.
int16_t Check_ScanList_Ref(const Codeplug& set, int32_t index);
// `number` when 1..250 and that RX group list is in use, else 0.
int16_t Check_GCall_Ref(const Codeplug& set, int32_t number);
int32_t Count_Valid_Contacts(const Codeplug& set);
int32_t Count_Valid_Persons(const Codeplug& set);
// Index of the first record in use; -1 when none.
int32_t First_Valid_Contact(const Codeplug& set);
int32_t First_Valid_Person(const Codeplug& set);
// One-key call kind of a contact call type: 1 (group) gives 0, 2 (all) gives 2, any other 1.
int16_t Conv_CallType(int16_t callType);
// b for a, a for b, anything else unchanged.
int32_t Swap_Value(int32_t value, int32_t a, int32_t b);
// Removes contact `index` from every RX group list in use.
void Remove_Contact_From_GCalls(Codeplug& set, int32_t index, GridRefresh& refresh);
