#pragma once
// Compressed contact storage: the form in which data files hold the digital contact list and the
// contact database.
//
// A record is a 6-byte head and a bit stream of six texts:
//
//   byte 0..2   Code (the radio ID), low byte first, 24 bits
//   byte 3..4   ID (the record number) bits 0..15
//   byte 5      bits 0..3 ID bits 16..19, bits 4..5 Call_Type, bits 6..7 Ring
//   byte 6..    Name, City, CallSign, Prov, Country, Remarks: each text as 7-bit character codes and
//               a code 0, the codes of all six texts back to back, least significant bit first (a
//               code that starts at bit b of a byte fills bits b..7 and goes on at bit 0 of the next)
//
// The record ends with the byte that holds its last bit, so the next one starts on a fresh byte; a
// record takes 12 to 88 bytes. A character is stored as its ANSI code when that is 1 to 126; any
// other character (an ANSI code of 127 or more, a double-byte character) is stored as "?", which is
// why the save counts and reports the records that lost characters. Codes 1 to 126 are the same
// characters in every ANSI code page the program uses, so no code-page conversion is needed.
//
// A list of compressed records is preceded in the file by its byte count N, which is one more than
// the bytes the records take: the list writers end every list with one extra 0x00 byte. A reader
// decodes records until its position reaches that last byte. Decoding never reads outside the N
// bytes of the list, whatever the bytes say.
//
// A head value that does not fit its bits (a Code above 16777215, an ID outside 1 to 1048575 or
// outside its table, a Call_Type or Ring outside 0 to 3) cannot be stored: the writer stops with the
// record and field named, and no file is written.
#include "files/file_cursor.h"
#include "files/payload_io.h"
#include "model/contact_records.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

class ContactDatabase;
class Reporter;
struct Codeplug;

constexpr int CompressedContactMaxBytes = 88;

// The save's one warning about the records whose texts lost characters to the 7-bit storage (text
// 99160 with their number), when there were any.
void WarnContactTextReplacements(int32_t replacedRecords, Reporter& reporter);

// --- The codec ---------------------------------------------------------------------------------

// Writes one compressed record at out, which has room for CompressedContactMaxBytes. Returns the
// bytes used; replaced is set when a character was stored as "?". A head value that does not fit
// throws TzError naming `at` (its Field replaced by the field that failed).
int CompressContact(const ContactRecord& record, uint8_t* out, bool& replaced, const FieldRef& at);

// Decodes one record from bytes[p .. size); p ends after the record. False when the record does
// not end before size (p is then past the data). The result has Valid 1; MyFriend and the reserved
// fields are 0; texts are cut to their fields and padded with blanks.
bool DecompressContact(const uint8_t* bytes, int64_t size, int64_t& p, ContactRecord& out);
// The same reading without the texts, several times faster: p ends where DecompressContact leaves
// it, the same true or false, and `id` is the record's ID.
bool SkipCompressedContact(const uint8_t* bytes, int64_t size, int64_t& p, int32_t& id);

// Compresses the records in use of the table (ascending index) into out from out[pos] and returns
// the list's byte count N (the records and the extra 0x00 byte); out ends at pos + N. recordName
// names the records in an error ("Contact database 17: Code"); replacedRecords counts the records
// that lost characters. out keeps capacity for roomAfter more bytes. With friends given, it is
// cleared and then holds the index of every friend (IsFriend) in ascending order, found in the
// same pass. With image given (a table of the same size), every entry is compared with the image's
// in the same pass too, and differ is set to the range [first, end) of the entries that differ
// (an empty range when none does).
struct EntryRange {
    int32_t first = 0;
    int32_t end = 0;
};
int64_t CompressContactList(std::span<const ContactRecord> table, std::vector<uint8_t>& out, size_t pos,
                            const char* recordName, int32_t& replacedRecords, size_t roomAfter = 0,
                            std::vector<int32_t>* friends = nullptr, const ContactRecord* image = nullptr,
                            EntryRange* differ = nullptr);

// The same list compressed on other threads from the job's start, so that the caller writes what
// precedes it meanwhile; Place waits for it and writes it as CompressContactList does (a value
// without stored form throws there). The table and the image must stay as they are until the job
// is placed or destroyed. FirstRun::AtPlace leaves the first part of the table to Place, on the
// caller's thread.
class ContactListJob {
public:
    enum class FirstRun { Ahead, AtPlace };
    // `mark`: the table's ContactDatabase::Mark(), or 0. The list placed for a mark is kept, and a
    // later job with the same mark places it again instead of compressing (with an image, only when
    // the image is the table itself).
    ContactListJob(std::span<const ContactRecord> table, const char* recordName, bool findFriends,
                   const ContactRecord* image = nullptr, FirstRun first = FirstRun::Ahead, uint64_t mark = 0);
    // The contact database with friends found, its entries taken only when they are compressed:
    // not when the list kept for its mark is placed. A list that an open kept is checked on other
    // threads first, and compressed at Place when a compression would not give the same bytes.
    ContactListJob(const ContactDatabase& db, const char* recordName, const ContactRecord* image);
    ~ContactListJob();
    ContactListJob(const ContactListJob&) = delete;
    ContactListJob& operator=(const ContactListJob&) = delete;
    int64_t Place(std::vector<uint8_t>& out, size_t pos, int32_t& replacedRecords, size_t roomAfter = 0,
                  std::vector<int32_t>* friends = nullptr, EntryRange* differ = nullptr);
    // The same list in a buffer of its own, shared with the one kept for the next job of the same
    // mark rather than copied.
    ListBytes PlaceApart(int32_t& replacedRecords, std::vector<int32_t>* friends = nullptr,
                         EntryRange* differ = nullptr);

private:
    struct Runs;
    std::unique_ptr<Runs> runs_;
};

// What a list read does to the table entries that no record fills: leave them as they are, make
// them blank entries (not in use, ID and Code the entry's number, texts blank, reserved fields NUL,
// MyFriend 0), or make them all zero bytes (the contact database's free entries, whose untouched
// pages stay untouched). Either of the last two spares the caller a reset pass over a table the
// list overwrites anyway.
enum class ListEntries { Kept, Blanked, Zeroed };

// Decodes a list of n bytes into the table, each record at index ID - 1, at most one record per
// table entry; a record that does not end before the list's last byte is dropped and ends the list.
// A record whose ID is 0 or beyond the table throws TzError (the table is then partly written).
void DecompressContactList(const uint8_t* bytes, int64_t n, std::span<ContactRecord> table, const char* recordName,
                           ListEntries others = ListEntries::Kept);

// The same for a contact database with its free entries all zero bytes, whose pages are decoded
// when they are first used (ContactDatabase::FillLater). The list is checked now as the reading
// above checks it and a damaged one throws now; a list whose records are not in ascending order is
// read at once.
// listKept: the list lies in the program's kept payload, which the open hands over to the database
// once it is done with it (HandOverOpenedPayload): the pages are decoded from it where it lies.
// Any other list is copied.
void DecompressContactDatabase(std::span<const uint8_t> list, ContactDatabase& db, const char* recordName,
                               bool listKept = false);
// At the end of an open from the kept payload, whether it succeeded or not: the payload goes to the
// database that decodes its pages from it, if one does (`payload` is then empty); else it stays.
void HandOverOpenedPayload(std::vector<uint8_t>& payload);
// The memory of a payload that no database needs any more, kept for the next open to read into:
// into `payload` when it has more room than that has; either way no more is kept.
void TakeSparePayload(std::vector<uint8_t>& payload);
// Gives the kept memory back (a save does when it is done).
void ReleaseSparePayload();
// Whether the database check may use the processor's wide vector instructions where it has them
// (the default). Off, it takes the way every processor has: for tests of both ways on one machine.
void UseWideContactScan(bool use);
// After an open that read the database db through the above and is complete: the list it read is
// kept as the compressed form of the entries as they now stand (db.Mark()), so that a save of them
// unchanged writes it without decoding them. Nothing is kept when db is not the one that read it.
void KeepOpenedContactList(const ContactDatabase& db);

// The payload form: N in lengthBytes bytes, then the N bytes of the list, written into or read from
// the cursor at its position. The reader checks N against the bytes that remain.
void WriteCompressedContactSection(FileCursor& cursor, std::span<const ContactRecord> table, int32_t lengthBytes,
                                   const char* recordName, int32_t& replacedRecords,
                                   std::vector<int32_t>* friends = nullptr, const ContactRecord* image = nullptr,
                                   EntryRange* differ = nullptr);
// With apart given, the list is not written into the cursor but handed there; it belongs at the
// cursor's position after the call.
void WriteCompressedContactSection(FileCursor& cursor, ContactListJob& job, int32_t lengthBytes, const char* recordName,
                                   int32_t& replacedRecords, std::vector<int32_t>* friends = nullptr,
                                   EntryRange* differ = nullptr, ListBytes* apart = nullptr);
void ReadCompressedContactSection(FileCursor& cursor, int32_t lengthBytes, std::span<ContactRecord> table,
                                  const char* recordName, ListEntries others = ListEntries::Kept);
void ReadCompressedContactSection(FileCursor& cursor, int32_t lengthBytes, ContactDatabase& db, const char* recordName);
// The list of the reader's payload form, checked as above; the cursor goes on after it.
std::span<const uint8_t> TakeCompressedContactSection(FileCursor& cursor, int32_t lengthBytes, const char* recordName);

// --- The compression buffer of the older layouts and the older-sibling export -------------------

// One buffer for the run, grown once to what the largest list needs and reused; Count is the byte
// count N of the list it holds.
struct ContactCompressionBuffer {
    std::vector<uint8_t> Bytes;
    int32_t Count = 0;
};
ContactCompressionBuffer& CompressionBuffer();

// 2 to the power n for n = 0 to 7; any other n shows "Get_2Deep Error" and gives 1.
int16_t Get_2Deep(int32_t n, Reporter& reporter);

// One text and its terminator at byte p, bit b of the compression buffer (both advance). The
// bytes from p on must have been cleared by the record that holds the text.
void Set_Compression_Str(int32_t& p, int32_t& b, const QString& text);
// One record at byte p (advanced past it).
void SetContacts_Compression(int32_t& p, const ContactRecord& record);
// Every Contacts record in use; every RX_Contacts record in use up to index 199999; every
// RX_Contacts record in use. Each fills the buffer from 0 and sets Count.
void SetContacts_Compression_List(const Codeplug& set);
void SetRXContacts_Compression_200000(const Codeplug& set);
void SetRXContacts_Compression_All(const Codeplug& set);

// Readers on the compression buffer (within Count) and on a payload (within its buffer). A text
// ends at its code 0 (not included); a record that runs past the data throws TzError.
QString Get_Compression_Str(int32_t& p, int32_t& b);
ContactRecord Get_Contact_Compression(int32_t& p);
QString File_Get_Compression_Str(const FileCursor& cursor, int32_t& p, int32_t& b);
ContactRecord File_Get_Contact_Compression(const FileCursor& cursor, int32_t& p);

// The list readers of the older layouts: up to n records from the compression buffer into Contacts
// (or RX_Contacts) entries 0, 1, ... in sequence. When the data ends first, the entries from the
// one decoded past the end on are marked not in use and "Open file RX_Contact Error!" is shown;
// the result is then false. An n beyond the table throws TzError.
[[nodiscard]] bool Read_Contact_Compression(Codeplug& set, int32_t n, Reporter& reporter);
[[nodiscard]] bool Read_RX_Contact_Compression(Codeplug& set, int32_t n, Reporter& reporter);
// The same reading of up to n records into table entries 0, 1, ... from a list of `size` bytes (its
// byte count N) wherever it lies, such as in a file read where it is.
[[nodiscard]] bool ReadCompressedContacts(const uint8_t* bytes, int64_t size, std::span<ContactRecord> table, int32_t n,
                                          Reporter& reporter);
