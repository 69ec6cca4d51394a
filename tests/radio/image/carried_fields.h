#pragma once
// Expectations that a set read back from the radio image holds what the image carries of the set
// that was written: fields the radio does not hold, and values the read derives, are left out.
#include "model/codeplug.h"

#include <cstdint>

// Channels, zones, radio IDs, zone bars, call book, prefab messages, FM, scan and RX group lists,
// 5-Tone, 2-Tone and DTMF.
void ExpectChannelSideCarried(const Codeplug& sent, const Codeplug& back);
// Option, extended settings, tone tips, talker alias, GPS text, master code, APRS and roaming.
void ExpectSettingsCarried(const Codeplug& sent, const Codeplug& back);
// Encryption codes, AES and ARC4 keys, one-key calls, state texts, the alarm, auto-repeater offsets.
void ExpectKeysAndCallsCarried(const Codeplug& sent, const Codeplug& back);

// Whether b holds what the image carries of contact a (the database also carries MyFriend).
bool SameCarriedContact(const ContactRecord& a, const ContactRecord& b, bool database);
// The list slots and database records whose carried fields differ.
int32_t ContactsNotCarried(const Codeplug& sent, const Codeplug& back);
