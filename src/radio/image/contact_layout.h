#pragma once
// Digital contacts in the radio image: the contact list of 10000 slots and the contact database of up
// to 500000 records, each with a lookup table that the radio searches by contact key.
//
// Contact list
//   0x02600000 + 4 i    index entry of slot i: the record number r, 32 bits little-endian;
//                       FF FF FF FF = empty (a top byte above 0x7F reads as empty)
//   0x02640000 + i/8    bit i mod 8: 0 = slot in use, 1 = empty (inverse of the other bitmaps)
//   record r            0x02680000 + (r div 1000) x 0x40000 + (r mod 1000) x 100, 100 bytes:
//     0       Call_Type          40-47   CallSign (8), then 0
//     1-16    Name (16), 0 0     49-64   Prov (16), then 0
//     19-33   City (15), 0       66-81   Country (16), then 0
//     35-38   Code, 8 digits     83-98   Remarks (16), then 0
//     39      Ring (low nibble)
//   The reader takes each text two bytes (Name) or one byte (the others) past its field, up to the
//   first 0x00 or 0xFF, as the radio may fill the field.
//   0x04800000 + 8 k    list lookup entry k: key, slot (32 bits little-endian each), by ascending key
//
// Contact database
//   0x04840000          header: record count n, then the address just past the last record
//   0x05500000          the records one after another in a banked stream (GetBankedAddr: 100000
//                       bytes in each bank of 0x40000); a record may cross into the next bank:
//                         Call_Type, Code (8 digits in 4 bytes), MyFriend x 16 + Ring,
//                         then Name, City, CallSign, Prov, Country, Remarks, each cut to its field
//                         length in code-page bytes and closed by one 0x00
//   0x04000000 + (j div 16000) x 0x40000 + (j mod 16000) x 8
//                       database lookup entry j: key, stream offset of the record (bytes before it,
//                       100000 counted per bank), by ascending key
//   Both lookup tables hold an even number of entries: an odd count is followed by eight 0xFF bytes.
//
// Contact key: 2 x B + (Call_Type mod 2), B being Code written as eight decimal digits and read as
// hexadecimal (1234567 group call: 2 x 0x01234567 + 1, stored CF 8A 46 02).
#include "model/contact_records.h"
#include "radio/image/image_layout.h"

#include <cstdint>
#include <vector>

class Reporter;

namespace contact_layout {

constexpr uint32_t IndexBase = 0x02600000;
constexpr uint32_t BitmapBase = 0x02640000;
constexpr uint32_t BitmapBytes = 1251;   // set to 0xFF before the slots are written
constexpr uint32_t RecordBase = 0x02680000;
constexpr uint32_t ListLookupBase = 0x04800000;
constexpr uint32_t DatabaseLookupBase = 0x04000000;
constexpr uint32_t HeaderAddress = 0x04840000;
constexpr uint32_t StreamBase = 0x05500000;
constexpr int32_t ListSlots = 10000;
constexpr uint32_t RecordSize = 100;
constexpr int32_t LookupPerBank = 16000;
constexpr int32_t Bank = 0x40000;
constexpr int32_t BankData = 100000;
// Above this many database records the write shows its progress.
constexpr int32_t ProgressThreshold = 3000;

// Phase texts of the progress window (section "OTHER").
constexpr int32_t PhaseWriteDatabase = 99020;
constexpr int32_t PhaseSortDatabase = 99021;
constexpr int32_t PhaseDone = 99104;

constexpr uint32_t RecordAddress(int64_t r) {
    return RecordBase + static_cast<uint32_t>(r / 1000) * 0x40000u + static_cast<uint32_t>(r % 1000) * RecordSize;
}
constexpr uint32_t DatabaseLookupAddress(int64_t j) {
    return DatabaseLookupBase + static_cast<uint32_t>(j / LookupPerBank) * 0x40000u +
           static_cast<uint32_t>(j % LookupPerBank) * 8u;
}

}   // namespace contact_layout

inline constexpr ImageTable ContactIndexTable{"Contact index", contact_layout::ListSlots, 4, [](int32_t i) {
                                                  return contact_layout::IndexBase + 4u * static_cast<uint32_t>(i);
                                              }};
inline constexpr ImageTable ContactRecordTable{"Contact record", contact_layout::ListSlots, contact_layout::RecordSize,
                                               [](int32_t r) { return contact_layout::RecordAddress(r); }};
inline constexpr ImageTable ContactListLookupTable{
    "Contact list lookup", contact_layout::ListSlots, 8,
    [](int32_t k) { return contact_layout::ListLookupBase + 8u * static_cast<uint32_t>(k); }};
inline constexpr ImageTable ContactDatabaseLookupTable{
    "Contact database lookup", 500000, 8, [](int32_t j) { return contact_layout::DatabaseLookupAddress(j); }};
// The bitmap byte that holds slot i's bit.
inline constexpr ImageTable ContactBitmapTable{"Contact bitmap byte", contact_layout::ListSlots, 1, [](int32_t i) {
                                                   return contact_layout::BitmapBase + static_cast<uint32_t>(i) / 8u;
                                               }};
inline constexpr ImageTable ContactHeaderTable{"Contact database header", 1, 8,
                                               [](int32_t) { return contact_layout::HeaderAddress; }};

// The low nibble of a byte: Ring is stored and read as Ring and 15.
struct LowNibble {
    int64_t Store(int64_t value, int32_t) const { return value & 15; }
    int64_t Load(int64_t stored, int32_t) const { return stored & 15; }
};

// One 100-byte record of the contact list. False when the stored code is no digit text.
template <class Io>
bool WalkContactRecord(Io& io, ContactRecord& c) {
    constexpr bool reading = Io::Reading;
    io.B(c.Call_Type);
    if constexpr (reading)
        io.T(c.Name, 18);
    else {
        io.T(c.Name, 16);
        io.Zero(2);
    }
    if constexpr (reading)
        io.T(c.City, 16);
    else {
        io.T(c.City, 15);
        io.Zero(1);
    }
    const bool digits = io.Bcd(c.Code, 8);
    io.B(c.Ring, LowNibble{});
    if constexpr (reading)
        io.T(c.CallSign, 9);
    else {
        io.T(c.CallSign, 8);
        io.Zero(1);
    }
    if constexpr (reading)
        io.T(c.Prov, 17);
    else {
        io.T(c.Prov, 16);
        io.Zero(1);
    }
    if constexpr (reading)
        io.T(c.Country, 17);
    else {
        io.T(c.Country, 16);
        io.Zero(1);
    }
    if constexpr (reading)
        io.T(c.Remarks, 17);
    else {
        io.T(c.Remarks, 16);
        io.Zero(1);
    }
    return digits;
}

// One database record in the banked stream: Call_Type, Code (8 digits in 4 bytes), MyFriend x 16 + Ring,
// then the texts, each cut to its field length in code-page bytes and closed by one 0x00; a reader
// takes each text up to its 0x00, at most the bytes the radio may have put there. Reading, false when
// the code is no digit text: the stream ends before this record.
template <class Io, class Record>
bool WalkStreamRecord(Io& io, Record& c) {
    io.Byte(c.Call_Type, "Call type");
    if (!io.Code(c.Code)) return false;
    io.Nibbles(c.MyFriend, c.Ring, "Friend flag");
    io.Text(c.Name, 16, 18);
    io.Text(c.City, 15, 16);
    io.Text(c.CallSign, 8, 9);
    io.Text(c.Prov, 16, 17);
    io.Text(c.Country, 16, 17);
    io.Text(c.Remarks, 16, 17);
    return true;
}

// The index entry of a list slot: the record number, FF FF FF FF for an empty slot.
template <class Io>
void WalkContactIndex(Io& io, uint32_t& record) {
    io.L(record, 4);
}

// Slot i's bit in its bitmap byte (ContactBitmapTable): cleared when the slot is in use, the other bits
// as they stand.
template <class Io>
void WalkContactBitmapByte(Io& io, int32_t slot, bool& used) {
    const uint8_t bit = static_cast<uint8_t>(1u << (slot % 8));
    uint8_t byte = io.Image().Get(io.Pos());
    if constexpr (Io::Reading) {
        io.B(byte);
        used = (byte & bit) == 0;
    } else {
        byte = static_cast<uint8_t>(used ? byte & ~bit : byte);
        io.B(byte);
    }
}

// The database header: record count, then the address just past the last record.
template <class Io>
void WalkContactHeader(Io& io, uint32_t& count, uint32_t& end) {
    io.L(count, 4);
    io.L(end, 4);
}

// One lookup entry: the key and its companion (list slot or stream offset).
template <class Io>
void WalkContactLookup(Io& io, uint32_t& key, uint32_t& value) {
    io.L(key, 4);
    io.L(value, 4);
}

// The lookup keys of one write, collected by CompactContactList and written by SetCommDataByContact.
// Entries 0 .. ListCount - 1 are contact-list keys with their slot; the entries after them the keys of
// the database records in slot order, whose stream offsets the encoder fills in.
struct ContactKey {
    uint64_t Key;
    uint32_t Value;
};
struct ContactKeySet {
    std::vector<ContactKey> Keys;
    int32_t ListCount = 0;
};

// 2 x B + (Call_Type mod 2); B is Code's eight decimal digits read as hexadecimal. A code outside
// 0 .. 99999999 gives a key the radio cannot hold (the encoder refuses that record).
uint64_t ContactKeyOf(const ContactRecord& c);
// Bytes of the stream before `address`, counting bankData bytes per bank; a remainder beyond the
// bank's data is reported and counted all the same.
int32_t GetContactAddr(int32_t address, int32_t base, int32_t bankSize, int32_t bankData, Reporter& report);
