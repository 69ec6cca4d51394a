#pragma once
// Names that do not repeat inside their list, and the default names of new records.
//
// GetNextFreeName returns the wanted name when no other record in use of the list carries it,
// otherwise the name with a counter written over its end: "Home" -> "Home1", "Home2"...;
// "CH 15" -> "CH 11", "CH 12"... (the counter starts at 1 and replaces as many trailing characters as
// it has digits, so "Channel 9" is followed by "Channel10"). A candidate longer than the byte
// limit (bytes of the radio's text fields, EncodeRadioText) loses its first character. Any wanted name ends with a
// free one, the empty name included.
//
// Named lists: 0 channels (all 4002), 1 radio IDs, 2 zones, 3 scan lists, 5 contacts, 6 roaming
// zones, 15 RX group lists, 17 contact database, 19 roaming channels. For any other list every name
// is free. Only records in use take part, and the record at the given index (the one that will
// carry the name) is left out.
#include <QString>

#include <cstdint>

struct Codeplug;

bool IsNameFree(const Codeplug& set, int16_t list, const QString& name, int32_t index);
QString GetNextFreeName(const Codeplug& set, int16_t list, int32_t index, const QString& name, int16_t limit);
// name := GetNextFreeName(list, index, RTrimAtNul(name), limit).
void SetDefaultName(const Codeplug& set, int16_t list, QString& name, int32_t index, int16_t limit);

// Default names of new records, from "Channel 1", "Radio 1", "Zone 1", "Scan List 1", "Contact 1",
// "Roam Zone 1", "Group List 1", "Roam Channel 1"; index is the record about to be named. A contact
// is named in its own list: 5 the contacts, 17 the contact database.
QString GetDefaultName_Channel(const Codeplug& set, int16_t index);
QString GetDefaultName_Radio(const Codeplug& set, int16_t index);
QString GetDefaultName_Zone(const Codeplug& set, int32_t index);
QString GetDefaultName_ScanList(const Codeplug& set, int32_t index);
QString GetDefaultName_Contact(const Codeplug& set, int32_t index, int16_t list = 5);
QString GetDefaultName_RoamZone(const Codeplug& set, int32_t index);
QString GetDefaultName_GroupList(const Codeplug& set, int32_t index);
QString GetDefaultName_RoamChannel(const Codeplug& set, int32_t index);
