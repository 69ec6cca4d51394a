#pragma once
// The list clipboard: at most one record per list, kept for the whole run. ClipFlag (table_sets.h)
// tells which lists hold one; InitData clears the flags for every new codeplug, and nothing else
// does. A record is a full copy taken at the time of the copy or cut, so later edits of its source
// do not change it, and it is pasted only into the list it came from. The message lists 9 to 12
// share one record.
#include "model/channel_records.h"
#include "model/contact_records.h"

#include <cstdint>

struct ListClipboard {
    ChannelData channel;     // list 0
    Zone zone;               // list 2
    ScanList scanList;       // list 3
    ContactRecord contact;   // list 5
    RomaZone roamZone;       // list 6
    Fmdata fm;               // list 13
    GCall rxGroup;           // list 15
    Wander_CH roamChannel;   // list 19
    SMSData message;         // lists 9 to 12
};

extern ListClipboard Clip;

// True when the clipboard holds a record for list `list`: a copy from any list of its clipboard
// slot (ListKindInfo::clip; the message lists 9 to 12 share one).
bool ClipboardHolds(int16_t list);
// After a copy from list `list`: its flag set, those of the other lists of its slot cleared.
void TakeClipSlot(int16_t list);
// ClipFlag 9 to 12 := false.
void Clear_SMS_ClipFlags();
