#pragma once
// The Standard vocabulary as data: every section, item, field and member name that the writers
// emit, and where each lands in a codeplug. One walker (standard_import.cpp) reads the tree through
// these tables; a name that no table holds is passed over.
//
// Shapes of the tree that the tables describe:
//   list section   root -> items (name = the item kind, value = the 0-based position in the table)
//                  -> field nodes (name = field, value = its text)
//   settings       root -> field nodes of the one record, or group nodes
//   group          a field node whose children are the fields of a record inside: of an array entry
//                  (Positioned: the group's value is the entry's number, counted from First; an
//                  entry outside the array passes the group over, or fails when Strict) or of a
//                  nested record (Whole: the value is not read)
//   list node      a field node that carries members: its value goes to a count field (if any),
//                  each child with a member name goes to the next slot of that member's array
//
// Targets are paths in our records' own field names (standard_layout.h): the record is the one
// place of a field, and the tables only say which Standard name reaches it and how its text converts.
#include "model/codeplug.h"
#include "import/standard/standard_layout.h"

#include <cstdint>
#include <span>

namespace StandardVocabulary {

// How a node's value text becomes the field (standard_values.h).
enum class Conv : uint8_t {
    Integer,   // 16-bit signed
    Long,      // 32-bit signed
    Byte,      // 0..255
    Double,
    Single,
    Text,       // left-aligned in the field's length, cut or padded with blanks
    Flag,       // a byte into Width bits from Bit of a flag byte; a wider value is clamped
    NoEffect,   // a name the writers emit that changes nothing
    List,       // a list node (members)
    Group,      // a group node (a record inside)
};

// What a member past its array's end does.
enum class Overflow : uint8_t {
    Fail,       // ends the conversion
    PassOver,   // is passed over, as are the members after it
    ScanRule,   // as the import's ScanMembers rule says (standard_import.h)
};

enum class GroupKind : uint8_t { Whole, Positioned, Strict };

struct Member {
    const char* Node;
    const char* Path;   // the array the members fill
    Conv How;
    Overflow Past = Overflow::Fail;
};

struct Field {
    const char* Node = nullptr;
    const char* Path = nullptr;   // target; for a List its count field, nullptr when it has none
    Conv How = Conv::NoEffect;
    int8_t Bit = 0;                    // Flag
    int8_t Width = 0;                  // Flag
    const Member* Members = nullptr;   // List
    int MemberCount = 0;
    const Field* Entry = nullptr;   // Group: the vocabulary of the record inside
    int EntryCount = 0;
    int First = 0;   // Group, Positioned or Strict: the number of the first entry
    GroupKind Group = GroupKind::Whole;
};

// Where the items of a list section land.
struct TableView {
    char* First = nullptr;
    size_t Stride = 0;
    int32_t Count = 0;
};

enum class SectionKind : uint8_t {
    Items,        // a list section
    Settings,     // one record
    RootText,     // the root's own value is a text
    PassedOver,   // a section the writers emit that changes nothing
};

struct Section {
    const char* Name = nullptr;
    SectionKind What = SectionKind::PassedOver;
    const char* Item = nullptr;                            // Items
    TableView (*Table)(Codeplug&) = nullptr;               // Items
    char* (*Record)(Codeplug&) = nullptr;                  // Settings, RootText
    const StandardLayout::Layout& (*Layout)() = nullptr;   // the record (of the table's entries)
    bool ClearValid = false;                               // Items: Valid 0 in every record first
    const Field* Fields = nullptr;
    int FieldCount = 0;
    int TextLength = 0;                // RootText
    bool ValuesArePositions = false;   // every child's value must be a number
};

// Every section of the vocabulary; names are compared exactly.
std::span<const Section> Sections();

}   // namespace StandardVocabulary
