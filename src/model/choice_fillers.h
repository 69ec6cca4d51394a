#pragma once
// What the editors' choice lists hold, built from a table set in one fixed way, so that a position
// or a value maps back to a record. The widgets only show these entries.
//
// Names are the stored names cut by RTrimAtNul. A record is listed only while it is in use (Valid
// above 0; a DTMF encode entry while its Length is above 0). Member lists never take a VFO record.
#include <QString>
#include <QStringList>

#include <cstdint>
#include <span>
#include <vector>

struct Codeplug;
struct ChannelList2;

// One entry of a combo box: the shown text and, for a two-column combo box, the value as text
// (empty for a plain combo box, whose caller maps the position back itself).
struct ChoiceEntry {
    QString text;
    QString value;
    bool operator==(const ChoiceEntry&) const = default;
};

// A filled combo box: whether the control is emptied first, then its entries in order.
struct ChoiceFill {
    bool clear = true;
    std::vector<ChoiceEntry> entries;

    QStringList Texts() const;
    QStringList Values() const;
};

// Text 20089 (none), then the scan lists in use.
ChoiceFill ShowCBL_ScanList(const Codeplug& set);
// Text 20089 (none), then the RX group lists in use that have members.
ChoiceFill ShowCBL_GCall(const Codeplug& set);
// The radio IDs in use.
ChoiceFill ShowCBL_Person(const Codeplug& set);
// The zones in use.
ChoiceFill ShowCBL_Zone(const Codeplug& set);
// The leading text when not empty, then the roaming zones in use (0..63).
ChoiceFill ShowCBL_RomaZone(const Codeplug& set, const QString& leading);
// Numbers of the encode IDs in use: DTMF 1..16, 2-Tone 1..24, 5-Tone 1..100.
ChoiceFill ShowCBL_DTMFID(const Codeplug& set);
ChoiceFill ShowCBL_2ToneID(const Codeplug& set);
ChoiceFill ShowCBL_5ToneID(const Codeplug& set);
// The same entries, added to what the one-key editor has put first (the control is not emptied).
ChoiceFill ShowCBL_DTMFID_OneKey(const Codeplug& set);
ChoiceFill ShowCBL_2ToneID_OneKey(const Codeplug& set);
ChoiceFill ShowCBL_5ToneID_OneKey(const Codeplug& set);
// Two-column: "VFO" (value 0), then the channels in use of the zone at that index, each with its
// 1-based member position as value. Only "VFO" when the index is not a zone in use.
ChoiceFill ShowCBL_ZoneCH_Of(const Codeplug& set, int32_t zoneIndex);
// Two-column: the leading text with value 0 when not empty, then the channels in use 0..3999 (with
// the two VFO records when vfoFlag >= 1) whose Type modulo 2 equals the filter (any type for a
// negative filter), with their number as value, ascending by number.
ChoiceFill ShowCBL_CH_Sorted(const Codeplug& set, int16_t typeFilter, const QString& leading, int16_t vfoFlag);

// One item of a member list view for record number n: key "nN", text n; sub-item 1 key "nC", the
// name; sub-item 2 key "nS", n as four digits.
struct ListViewEntry {
    QString key, text;
    QString key1, text1;
    QString key2, text2;
    bool operator==(const ListViewEntry&) const = default;
};
using ListViewEntries = std::vector<ListViewEntry>;

// The two list views of a member editor.
struct MemberLists {
    ListViewEntries available;
    ListViewEntries members;
};

// Every channel in use, 0..3999.
ListViewEntries ShowList_CH(const Codeplug& set);
// Every roaming channel in use, 0..249.
ListViewEntries ShowList_WanderCH(const Codeplug& set);
// The members in member order (channels in use, each once), then every other channel in use as
// available.
MemberLists ShowList_ZoneMembers(const Codeplug& set, int16_t count, std::span<const int16_t> members);
// The same over the roaming channels.
MemberLists ShowList_RomaZoneMembers(const Codeplug& set, int16_t count, std::span<const int16_t> members);
// A scan list's members (channels in use, each once), then ShowList_CH_NotIn as available.
MemberLists ShowList_ScanMembers(const Codeplug& set, const ChannelList2& list);
// Every channel in use 0..3999 that the member list does not hold.
ListViewEntries ShowList_CH_NotIn(const Codeplug& set, const ListViewEntries& members);
