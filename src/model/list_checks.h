#pragma once
// Checks of the member lists of a table set.
//
// Before a write of the settings and lists the radio needs at least one radio ID, one contact and
// one zone. After every load that brings member lists in from outside (data files of every model,
// a radio read, a JSON import) Check_List_Member tidies the zones and scan lists in use and drops
// the members that name no record of their table (a file or a radio can carry any value, and the
// editors, grids and codecs index the tables with them). What it dropped is returned, so that the
// open or import that ran it can say so once it has succeeded.
#include <QString>

#include <cstdint>
#include <span>
#include <vector>

struct Codeplug;

// True when no entry of the table has Valid above 0.
bool IsPersonListEmpty(const Codeplug& set);
bool IsContactListEmpty(const Codeplug& set);
bool IsZoneListEmpty(const Codeplug& set);

// The members Check_List_Member dropped because they named no record of their table, per list.
struct MemberDrops {
    enum class Kind { Zone, ScanList, RxGroupList, RoamingZone };
    struct List {
        Kind kind;
        int index;   // 0-based record index of the list
        int count;   // members dropped from it
    };
    std::vector<List> lists;   // in the order the lists were checked

    bool empty() const { return lists.empty(); }
    int Total() const;
};

// For every list in use:
//  - zones and scan lists: a scan list's count above 50 is cut to 50; then later duplicates and
//    empty slots are removed and the members move to the front in their order (RemoveRepeatMember).
//    A scan list's per-member zone entries move with their channels;
//  - members past their table (channels 0..4001, the VFO records included; contacts 0..9999;
//    roaming channels 0..249) are dropped and the members after them close up;
//  - RX group lists and roaming zones otherwise keep their members as they are (repeats and empty
//    slots included).
// Lists not in use are left as they are, counts included. Every loader calls it once the tables
// are filled.
MemberDrops Check_List_Member(Codeplug& set);

// The message about the dropped members: how many, and the first few lists by number and name.
// Empty when nothing was dropped.
QString MemberDropsText(const MemberDrops& drops, const Codeplug& set);

// Removes later duplicates and empty slots (negative values) from the first `count` members, moving
// the rest to the front in their order; `count` becomes their number. A count outside
// 0..members.size() is first brought into that range. `companion` (empty, or as long as `members`)
// holds an entry per member that moves with it.
void RemoveRepeatMember(std::span<int16_t> members, int16_t& count, std::span<int16_t> companion = {});
