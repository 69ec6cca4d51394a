#pragma once
// Whether the codeplug changed since it was last loaded, saved, read or made new: the working
// tables (Cur()) against the file image (FileImage()).
//
// Every field the data file stores counts, and so does every field the comparison has always
// looked at beyond those (the alarm texts, the older layouts' lists, message flags). Left out are
// only fields that neither the file holds nor anything compares: references pending after a radio
// read (Call_ID_Index, GroupID_Index, the one-touch keys' indexes), display-only flags (isshowdata),
// and reserved bytes that no layout names.
//
// Rules:
//   - numbers compare as numbers;
//   - texts compare without trailing blanks and cut before the first NUL ("Ch1" padded with NULs
//     equals "Ch1" padded with blanks), except the master code's name, the AES and ARC4 keys and
//     the APRS symbol table, symbol and second path, which compare exactly as stored;
//   - a list entry whose in-use field differs is a change; its other fields count only while the
//     working entry is in use (the file holds only entries in use). The RX group lists, the
//     encryption codes, the keys and the zone bars are held whole and compare whole;
//   - member lists compare up to the working entry's count, once the counts are equal.
//
// Nothing is written: both sets stay as they are. Byte-equal records are equal without a walk over
// their fields, so an unchanged codeplug costs about one pass over the memory of both sets.
struct Codeplug;

// True when the working tables differ from the file image.
bool IsDataChanged();

// The same test on any two sets: working against image.
bool CodeplugsDiffer(const Codeplug& working, const Codeplug& image);
// The two halves of the comparison; true when the compared part is equal.
bool Compare_AllData1(const Codeplug& working, const Codeplug& image);
bool Compare_AllData2(const Codeplug& working, const Codeplug& image);
