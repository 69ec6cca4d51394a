#pragma once
// The reading engine of the sibling families' versioned data files, and the writer of their records
// into the Standard tree.
//
// A sibling payload is a tagless stream: a field is found only by reading every field before it, in
// an order that depends on the file's version (the four digits after "V"). A family is therefore
// data, walked here by one engine:
//
//   descriptor    model text and model versions of its head, the versions it reads (and the one it
//                 names when it refuses a newer file), its band texts, key names and table sizes;
//   record tables its record variables: every record is a table of entries (a single record is a
//                 table of one entry), each field named after the Standard node it feeds and held
//                 as 8-bit unsigned, 16-bit, 32-bit, single, double or a text of n characters,
//                 arrays of fields included (member lists, key rows);
//   resets        what a counted list sets in every entry of its table before its entries are read;
//   payload steps the sections as steps in payload order: a field in its payload code (B byte, W
//                 word of 0 to 32767, H2-H4 unsigned little-endian, Fn/s scaled numbers, Tn fixed
//                 and Zn 0-ended texts, Tc a fixed text whose width the field before gives), a
//                 counted list (count, reset, entries led by their index), the members of an entry,
//                 every entry of a table in turn, a test on a field just read, a compressed contact
//                 block, the friend marks of the contact database, the size the file gives its
//                 contact database (a record numbered past it is a fault; one past our database
//                 but within it is passed over, and so is its friend mark). Any step can be gated "from
//                 version N": an older file has no bytes there and the field takes its older value;
//   node steps    the Standard sections as nodes in tree order: roots, fields, groups, items (every
//                 entry, or those in use), member lists, and rows of nodes named by their element.
//
// Every count, index and length read from the file is checked before it is used: an index outside
// its table, a member past its array, a read past the payload's end or a block that would end
// outside the payload throws TzError (BadData). A compressed block never decodes past its own last
// byte, so a block of length 0 or 1 stores nothing. The walk ends with the check that the payload
// was consumed exactly.
#include "files/file_cursor.h"
#include "import/standard/standard_tree.h"
#include "model/codeplug.h"
#include "model/contact_records.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace Sibling {

// ---- The descriptor --------------------------------------------------------------------------

struct BandName {
    int16_t Code;
    const char* Text;
};

struct FamilyDescriptor {
    const char* Family = "";                      // for the logs and the open command's registry
    const char* ModelText = "";                   // the head's model text, trimmed
    std::span<const char* const> ModelVersions;   // the head's model versions the family takes
    int FirstVersion = 0;                         // file versions read: "V" + FirstVersion .. LastVersion
    int LastVersion = 0;
    std::span<const BandName> Bands;   // band code -> band text
    const char* OtherBand = "";        // any other band code
    int32_t ContactDatabaseSize = 0;
    std::span<const char* const> KeyNames;   // the programmable keys' node names, by key number
    int RefusalNames = 0;                    // the version a refusal names (0: LastVersion)
};

// The programmable-key names the sibling families share.
extern const char* const SiblingKeyNames[10];

// 0: a file of the family with a known model version; 1: another model; 2: the family's model
// text with another model version. Both texts are trimmed first (RTrimAtNul).
int16_t FamilyModelCheck(const FamilyDescriptor& family, const QString& model, const QString& version);
// 0: a version the family reads; 1: no version text (nothing shown); 3: a version text the family
// does not read, for which `refusal` is set to the message to show.
int16_t FamilyVersionCheck(const FamilyDescriptor& family, const QString& version, QString& refusal);
// The version number of a text "V" and four digits; -1 for any other text.
int VersionNumber(const QString& version);
QString BandText(const FamilyDescriptor& family, int16_t code);

// ---- Record tables ---------------------------------------------------------------------------

enum class Held : uint8_t { U8, I16, I32, F32, F64, Text };

struct FieldShape {
    const char* Name;
    Held How;
    int Chars = 0;   // Text: characters
    int Count = 1;   // elements of an array field
};

struct TableShape {
    const char* Name;
    int Lower;   // index of the first entry
    int Entries;
    std::span<const FieldShape> Fields;
};

struct Value {
    int64_t I = 0;
    double D = 0;
    QString T;
};

struct TableReset;

// A table holds only the values written so far (those the file gives, in the usual case); every
// value after them reads as it stands at start-up or after the table's last reset, and is made so
// when it is first written. The elements of array fields of one size that follow one another are
// laid out element by element, so that a member list holds only the members written.
class Table {
public:
    explicit Table(const TableShape& shape);
    const TableShape& Shape() const { return *shape_; }
    int Entries() const { return shape_->Entries; }
    // The entries held, wholly or in part: 0 .. HeldEntries() - 1.
    int HeldEntries() const { return static_cast<int>((held_ + stride_ - 1) / stride_); }
    // The field's number; a name the table does not have throws (Bug).
    int Field(const char* name) const;
    int Count(int field) const { return shape_->Fields[static_cast<size_t>(field)].Count; }
    Held How(int field) const { return shape_->Fields[static_cast<size_t>(field)].How; }
    // Entry by position (0 .. Entries - 1), field, element. The value is held from then on, and every
    // one laid out before it; a reference stays good for the table's life (until Clear).
    Value& At(int entry, int field, int element = 0) {
        const size_t slot = Slot(entry, field, element);
        if (slot >= held_) Hold(slot + 1);
        return values_[slot];
    }
    const Value& At(int entry, int field, int element = 0) const {
        const size_t slot = Slot(entry, field, element);
        if (slot >= held_) Hold(slot + 1);
        return values_[slot];
    }
    // The same, the value not made held: one not held reads as its start.
    Value Get(int entry, int field, int element = 0) const {
        const size_t slot = Slot(entry, field, element);
        return slot < held_ ? values_[slot] : Start(entry, field);
    }
    // Stores a number or a text as the field holds it: 8-bit and 16-bit fields keep their low bits,
    // singles are rounded to single precision, a text takes a NUL and is cut to its characters.
    void SetNumber(int entry, int field, int element, double value);
    void SetText(int entry, int field, int element, const QString& text);
    // Every entry as the reset sets it (its fields; other fields keep theirs).
    void Reset(const TableReset& reset);
    // Every value zero or empty, as at start-up.
    void Clear();

private:
    size_t Slot(int entry, int field, int element) const {
        const auto f = static_cast<size_t>(field);
        return static_cast<size_t>(entry) * stride_ + offset_[f] + static_cast<size_t>(element) * step_[f];
    }
    // What a value not held holds in the field (every element alike).
    Value Start(int entry, int field) const;
    // Holds the values up to `values`, the new ones as they start (within the room made at the
    // start, so that nothing held moves).
    void Hold(size_t values) const;
    // The reset's fields in the values from .. to-1 as they start.
    void StartSlots(size_t from, size_t to) const;

    const TableShape* shape_;
    // Field f's element k of an entry lies at offset_[f] + k * step_[f] within it.
    std::vector<size_t> offset_;
    std::vector<size_t> step_;
    size_t stride_ = 1;
    // Held values: what a reading of one makes so too, as a write does.
    mutable size_t held_ = 0;
    // The last reset, which entries not held stand in, and per field its rule (-1: none).
    const TableReset* reset_ = nullptr;
    std::vector<int> rule_;
    // Room for every entry, its pages untouched until held.
    mutable std::vector<Value> values_;
};

// The records of a file's contact database, as many as the file stores: kept in the file's order while
// the payload is read, then (Finish) by record number, a number stored twice holding the later record.
// An entry the file does not store reads as the family's start-up record (ID and Code its number).
//
// Given a table (Into), the records go straight into it instead, each at its number, the later of
// two with one number kept, and every other entry of the table is left free (FreeContacts). Records
// numbered past the table count for LastIndex and are not kept.
class StoredContacts {
public:
    // Nothing stored; the file numbers its records 1 to `entries`.
    void Clear(int32_t entries);
    // `freeRest` false: Finish leaves the entries from Filled() on as they are, for the caller to
    // free (FreeContacts) while other work goes on. `pages`: a block whose records come in ascending
    // order is only checked, and left to TakePages; any other is read into the table.
    void Into(std::span<ContactRecord> table, bool freeRest = true, bool pages = false);
    int32_t Entries() const { return entries_; }
    // With a table: the entries below this one hold what they keep.
    int32_t Filled() const { return filled_; }
    void Add(const ContactRecord& record);
    // The records of a compressed block, bytes[start .. last) with its end byte at `last`, each kept
    // when it ends before that byte: at most `numbered` of them, numbered 1 to `numbered` (another
    // number throws BadData); those past Entries() are passed over. With a table, the later part of
    // a large block is read on another core meanwhile.
    void ReadBlock(const uint8_t* bytes, int64_t start, int64_t last, int64_t numbered);
    // Record `index` (from 0) is a friend: a record stored there takes the mark in Finish.
    void MarkFriend(int32_t index) { friends_.push_back(index); }
    // Orders the records by number, drops all but the last of one number and applies the friend marks;
    // with a table, frees the entries no record took.
    void Finish();
    // The stored records by number, each once (after Finish; none with a table).
    const std::vector<ContactRecord>& Stored() const { return records_; }
    // The entry at `index` as the file gives it (after Finish): the stored record or a blank one,
    // with its friend mark.
    ContactRecord At(int32_t index) const;
    // The index of the highest-numbered record stored; -1 when none is.
    int32_t LastIndex() const { return lastId_ - 1; }
    // True when the last block was left to TakePages (the table untouched).
    bool Paged() const { return pagesFound_; }
    // The filler that writes the table's entries from that block, page by page, given the bytes
    // ReadBlock read it from (their positions unchanged), with the friend marks; every entry past
    // the table is freed. Nothing when no block was left to it.
    std::unique_ptr<ContactDatabase::Filler> TakePages(std::vector<uint8_t> bytes);

private:
    template <class Vector>
    static auto* Find(Vector& records, int32_t index);
    struct Ahead;
    // Where a run of records with rising numbers begins in the later part of a block, read from there
    // into the table by another core; nothing when the block is small or no such run is found.
    std::unique_ptr<Ahead> ReadAhead(const uint8_t* bytes, int64_t start, int64_t last, int64_t numbered);
    // The part read ahead stopped and joined once the reading in order meets its first byte or
    // number: what it read is taken when it begins exactly where the reading in order stands, which
    // goes on where it stopped; else the reading in order goes on over it (every entry it wrote is
    // written or freed again).
    bool TakeAhead(Ahead& ahead, int64_t& p, int64_t& n, int64_t numbered, bool& ended);
    // The block checked as ReadBlock reads it, the start of each page's records noted; false (nothing
    // kept) when its records do not come in ascending order.
    bool ScanBlock(const uint8_t* bytes, int64_t start, int64_t last, int64_t numbered);
    void Unpage();
    int32_t entries_ = 0;
    int32_t lastId_ = 0;
    std::vector<ContactRecord> records_;
    std::vector<int32_t> friends_;
    std::span<ContactRecord> table_;
    int32_t filled_ = 0;   // table entries below hold what they keep
    bool freeRest_ = true;
    bool paged_ = false;
    // A block left to TakePages: where each page's records begin, where the reading stopped.
    bool pagesFound_ = false;
    std::vector<int64_t> pageStarts_;
    int64_t pagesStop_ = 0, pagesLast_ = 0;
    int32_t pagesDirect_ = 0;
};

// Every entry all zero bytes, as the program keeps a free one; a page that is zero already is only
// read, so that pages nothing has touched stay without memory.
void FreeContacts(std::span<ContactRecord> entries);

// A family's record variables for one parse; made with the state of start-up.
class Records {
public:
    Records(std::span<const TableShape> tables, int32_t databaseSize);
    Table& operator[](const char* name);
    const Table& operator[](const char* name) const;
    int TableNumber(const char* name) const;
    Table& At(int number) { return tables_[static_cast<size_t>(number)]; }
    const Table& At(int number) const { return tables_[static_cast<size_t>(number)]; }
    // Every table as at start-up, the contact database empty.
    void Clear();
    // The contact database: compressed records only, too many for value tables.
    StoredContacts Database;

private:
    std::vector<Table> tables_;
    int32_t databaseSize_ = 0;
};

// A flag that the file may hold as any byte: in every entry, a value above 1 becomes 1 (only the
// entries it changes are written).
void FlagOnOrOff(Table& t, const char* field);

// Stores the fields a contact record shares with the family's contact table (every field but the
// reserved ones) in entry `entry` of `t`.
void StoreContact(Table& t, int entry, const ContactRecord& c);

// ---- Resets ----------------------------------------------------------------------------------

// A value; the entry's position plus a value; the entry's position modulo a value, plus 1.
enum class ResetTo : uint8_t { Value, IndexPlus, Cycle };

struct FieldReset {
    const char* Field;
    ResetTo To;
    double Value;   // Value: the value (a text field: empty); IndexPlus: what is added
};

struct TableReset {
    const char* Table;
    std::span<const FieldReset> Fields;   // every element of an array field; other fields keep theirs
};

// ---- Payload steps ---------------------------------------------------------------------------

enum class Code : uint8_t { None, B, W, H, F, T, Z, Tc, S };   // S: a signed word
enum class Op : uint8_t { Field, List, Members, Each, IfSet, IfOne, IfNotOne, Compressed, Friends, DatabaseSize };

struct PayloadStep;
using OlderRule = void (*)(Records&);

struct PayloadStep {
    Op Do = Op::Field;
    Code How = Code::None;         // Field: the field's code; List, Members: the count's code
    int16_t Width = 0;             // bytes (H, F, T), characters at most (Z); Compressed: bytes of
                                   // the block length (0: 3)
    int8_t Scale = 0;              // F
    const char* Table = nullptr;   // Field: nullptr = the entry being read; List, Each, Compressed
                                   // (nullptr: the contact database)
    const char* Field = nullptr;   // Field: target; Members, If*: the count or tested field
    int Element = 0;               // Field: element; AllElements: every element in turn;
                                   // Member: the member being read
    int From = 0;                  // read from this version on
    int Until = 0;                 // read up to this version (0: no end)
    bool HasOlder = false;         // older files: the field takes Older
    double Older = 0;
    OlderRule OlderCall = nullptr;   // older files: this runs instead
    bool ResetOlder = false;         // List: older files still get the list's reset
    int Body = 0;                    // steps after this one that belong to it
    Code IndexHow = Code::B;         // List: the index code
    int8_t IndexWidth = 1;
    int32_t MemberMax = 0;   // Members: capacity (fault past it); DatabaseSize: the size a
                             // count of 0 gives
};

inline constexpr int AllElements = -1;
inline constexpr int Member = -2;

// Reads the payload in the cursor (from position 0) into the records, as the file version says,
// and checks that it ends exactly at the payload's end. Throws TzError (BadData) at the first fault.
void ReadPayload(FileCursor& cursor, int version, std::span<const PayloadStep> steps,
                 std::span<const TableReset> resets, Records& records);

// ---- Node steps ------------------------------------------------------------------------------

enum class Node : uint8_t { Root, Field, Group, Items, Members, Row };
enum class RowNames : uint8_t { Prefix, Index, Keys, Same };
enum class RootValue : uint8_t { Empty, FieldText, Band };

struct NodeStep {
    Node Do = Node::Field;
    const char* Name = nullptr;
    const char* Table = nullptr;   // Root, Group: the record the children read; Items: the table
    const char* Field = nullptr;   // nullptr: the field named as the node
    int Element = 0;
    int Body = 0;
    bool InUse = false;   // Items: only entries whose Valid is above 0; Items with a Field
                          // and no body: one node per entry, named by its index
    RootValue Value = RootValue::Empty;
    RowNames Names = RowNames::Prefix;   // Row: the names of the nodes of an array field's elements
    int16_t MemberMax = 0;               // Members: capacity (fault past it)
    bool Whole = false;                  // Field: a text with all its characters, blanks after its end
                                         // as the sibling's fixed field holds them
};

// The node value of a field as it is held (the value texts of every family writer).
QString ValueText(const Table& table, int entry, int field, int element);
// A text field as the sibling's fixed-length text holds it: the text with its end mark, padded with
// blanks to the field's characters (an empty field is all blanks). Other fields: as ValueText.
QString WholeText(const Table& table, int entry, int field, int element);

// The node name of programmable key `index` of the family; "" past its table.
QString KeyName(const FamilyDescriptor& family, int index);

// Empties the tree and writes the records as the node steps say.
void WriteStandard(const Records& records, const FamilyDescriptor& family, std::span<const NodeStep> steps,
                   StandardTree& tree);

}   // namespace Sibling
