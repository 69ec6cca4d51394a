#pragma once
// The friend marks of the contact database. The only stored trace of the friend list is the byte
// MyFriend of each RX_Contacts record; only records in use with a private call (Call_Type 0) can be
// friends, and a mark on any other record is ignored and dropped when the list is stored again.
#include "model/contact_records.h"

#include <cstdint>

struct Codeplug;

// In use and a private call.
inline bool IsFriendEligible(const ContactRecord& r) { return r.Valid > 0 && r.Call_Type == 0; }
// Eligible and marked.
inline bool IsFriend(const ContactRecord& r) { return IsFriendEligible(r) && r.MyFriend != 0; }

// The friends of a set's contact database.
int32_t Friend_Count(const Codeplug& set);
// The friends of the file image's contact database: what the data-file writer stores.
int32_t Friend_Count();
