#pragma once
// Does a record about to be stored clash with another record of its list? The record editors ask
// before they store: by name, by ID, and for channels by their whole identity. The checks only
// read; the editors show their own messages.
//
// Lists are the grid list numbers (0 channels, 1 radio IDs, 2 zones, 3 scan lists, 4 call book,
// 5 contacts, 6 roaming zones, 15 RX group lists, 17 contact database, 19 roaming channels). The
// record under edit is left out by its index; only records in use (Valid > 0) take part. Names are
// compared after RTrimAtNul, exactly and case-sensitively: leading blanks count.
#include "model/channel_records.h"

#include <QString>

#include <cstdint>

struct Codeplug;

// True when no other record in use of the list has the same name; true for lists without names.
bool Check_Name_Unique(const Codeplug& set, int32_t index, int16_t list, const QString& name);

// True when the ID text is acceptable and no other record in use of the list has it:
//   1 radio IDs: the text must be a number; no other radio ID with that Code;
//   4 call book: any text; no other entry whose number (CallID cut to Num characters) equals it;
//   5 contacts, 17 contact database: a number; no other contact with that Code and call type.
// Any other list: true for a number, false for any other text. A number outside the 32-bit range
// is not acceptable.
bool Check_ID_Unique(const Codeplug& set, int32_t index, int16_t list, const QString& idText, int16_t callType);

// False when another channel in use (0..4001) has the same transmit frequency text, name (the
// `name` argument stands for the record's own), CC, Call_ID and Slot.
bool Check_CH_Unique(const Codeplug& set, int32_t index, const QString& name, const ChannelData& record);
