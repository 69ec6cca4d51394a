#pragma once
// Checks of the member lists of a table set.
//
// Before a write of the settings and lists the radio needs at least one radio ID, one contact and
// one zone. After every load that brings member lists in from outside (data files of every model,
// a radio read, a JSON import) Check_List_Member makes the lists sound again: a file or a radio can
// carry any value, and the editors, grids and codecs rely on counts within the member arrays.
#include <cstdint>
#include <span>

struct Codeplug;

// True when no entry of the table has Valid above 0.
bool IsPersonListEmpty(const Codeplug& set);
bool IsContactListEmpty(const Codeplug& set);
bool IsZoneListEmpty(const Codeplug& set);

// Makes every member list of the set sound:
//  - every member count (zones, scan lists, RX group lists, roaming zones, used or not) is brought
//    into 0..its array's size (a scan list's into 0..50);
//  - in every list in use, members that lie outside their target table are dropped;
//  - in every zone and scan list in use, later duplicates are dropped and the gaps closed
//    (RemoveRepeatMember), so the members stand first and in their order.
// Every loader calls it once the tables are filled.
void Check_List_Member(Codeplug& set);

// Removes later duplicates and empty slots (negative values) from the first `count` members, moving
// the rest to the front in their order; `count` becomes their number. A count outside
// 0..members.size() is first brought into that range.
void RemoveRepeatMember(std::span<int16_t> members, int16_t& count);
