#pragma once
// Lookups over a table set: a record's name or value from its index, an index from a name or an ID
// typed by the user, and the small texts the editors and grids build from them.
//
// They only read. A record counts only while its Valid is above 0; an index outside its table or a
// record not in use gives the stated default. Names are the stored texts cut by RTrimAtNul and are
// compared exactly and case-sensitively; the given name is cut the same way. Texts for "none" come
// from section "OTHER" of the language file.
#include <QString>

#include <cstdint>
#include <string_view>
#include <vector>

struct Codeplug;

// --- index -> value -------------------------------------------------------------------------------

// True for a channel index 0..3999 in use; the VFO records never count.
bool ChannelInUse(const Codeplug& set, int32_t index);

// Name of channel index (0..4001); the default text for an index outside or a channel not in use.
QString Get_CH_Name(const Codeplug& set, int32_t index, const QString& defaultText);
// The same name without a text of its own: a view of the stored field, valid while the set holds it;
// empty for an index outside or a channel not in use.
std::u16string_view Get_CH_NameView(const Codeplug& set, int32_t index);
// RX_Fre in MHz; -1.0 as default.
double Get_CH_RxFre(const Codeplug& set, int32_t index);
// "#0.00000" of Get_CH_RxFre when above 0, else "".
QString Get_CH_RxFre_Text(const Codeplug& set, int32_t index);
// The transmit frequency as GetTxFreqText shows it, as a number; -1.0 as default.
double Get_CH_TxFre(const Codeplug& set, int32_t index);
QString Get_CH_TxFre_Text(const Codeplug& set, int32_t index);
// A scan list's revert or priority channel: 0 text 2430, 1 text 10320, n >= 2 channel n - 2 (the
// default text when that channel is not in use); any other value the default text.
QString Get_RevertCH_Text(const Codeplug& set, int32_t value, const QString& defaultText);

// Contacts (0..9999): name ("" as default), Code (-1), Call_Type (-1), call-type text ("").
QString Get_Contact_Name(const Codeplug& set, int32_t index);
int32_t Get_Contact_ID(const Codeplug& set, int32_t index);
int16_t Get_Contact_CallType(const Codeplug& set, int32_t index);
QString Get_Contact_CallType_Text(const Codeplug& set, int32_t index);
// Texts 20550, 20551, 20552 for call types 0 private, 1 group, 2 all; "" for any other.
QString Get_CallType_Text(int16_t callType);

// Radio IDs, zones, roaming channels: the name, "" as default. Scan lists: text 20089 as default.
QString Get_Person_Name(const Codeplug& set, int32_t index);
QString Get_Zone_Name(const Codeplug& set, int32_t index);
QString Get_ScanList_Name(const Codeplug& set, int32_t index);
// With the text for none given: for loops over many records (the language text is looked up once).
QString Get_ScanList_Name(const Codeplug& set, int32_t index, const QString& noneText);
QString Get_WanderCH_Name(const Codeplug& set, int32_t index);
// RX group list by its number (index + 1); text 20089 for 0 and as default.
QString Get_GCall_Name(const Codeplug& set, int32_t number);
QString Get_GCall_Name(const Codeplug& set, int32_t number, const QString& noneText);
// A stored roaming-zone value: a 1-based number when the default text is not empty, a 0-based
// index when it is; the default text when no roaming zone in use stands there.
QString Get_RomaZone_Name(const Codeplug& set, int32_t value, const QString& defaultText);

// --- name -> index --------------------------------------------------------------------------------

int16_t Get_Zone_Index(const Codeplug& set, const QString& name, int16_t defaultIndex);
int16_t Get_ScanList_Index(const Codeplug& set, const QString& name, int16_t defaultIndex);
// The RX group list's number (index + 1), or the default.
int16_t Get_GCall_Index(const Codeplug& set, const QString& name, int16_t defaultIndex);
// Not found: the first radio ID in use, the default only when none is in use.
int16_t Get_Person_Index(const Codeplug& set, const QString& name, int16_t defaultIndex);
// The last roaming zone in use with the name, plus the offset; 0 when none (and for "").
int16_t Get_RomaZone_Index(const Codeplug& set, const QString& name, int16_t offset);
// The first contact in use with the name and, when callType >= 0, that call type, and, when
// id >= 1, that Code. Not found: the default when fallBack is 0, else the first contact in use (the
// default when none is in use).
int32_t Find_Contact_Index(const Codeplug& set, const QString& name, int32_t defaultIndex, int16_t fallBack, int32_t id,
                           int16_t callType);

// Find_Contact_Index for many lookups in a row (rebinding every channel after an import): the used
// contacts indexed by name once. The contacts must not change while the finder is in use.
class ContactFinder {
public:
    explicit ContactFinder(const Codeplug& set);
    int32_t Find(const QString& name, int32_t defaultIndex, int16_t fallBack, int32_t id, int16_t callType) const;

private:
    // Two flat arrays instead of a node and a vector per name: an open table of name hashes, each
    // slot with the first contact of its chain, and the chains in list order. Names whose hashes
    // share a slot share its chain; Find compares the names.
    struct Slot {
        uint32_t tag = 0;   // the upper half of the hash; the lower half places the slot
        int32_t first = -1;
    };
    size_t SlotOf(uint64_t hash) const;

    const Codeplug& set_;
    std::vector<Slot> slots_;
    std::vector<int32_t> next_;   // per contact: the next contact of its chain, -1 at the end
    int32_t firstUsed_ = -1;
};

// Indices by name for many lookups in a row: the first (or, with `last`, the last) index added under
// each name, in one flat table. The names are views that must outlive the index.
class NameIndex {
public:
    void Add(std::u16string_view name, int32_t index, bool last = false);
    // -1 when no index was added under the name.
    int32_t Find(std::u16string_view name) const;

private:
    struct Slot {
        uint64_t hash = 0;
        std::u16string_view name;
        int32_t index = -1;   // -1: a free slot
    };
    size_t SlotOf(std::u16string_view name, uint64_t hash) const;
    std::vector<Slot> slots_;
    size_t count_ = 0;
};

// --- ID -> index, ID texts ------------------------------------------------------------------------

// The first contact in use with that Code and call type 1 (group call); -1 when none.
int32_t Get_Contact_Index_ByGroupID(const Codeplug& set, int32_t id);
// "<ID> <rest>": the trimmed text split at its first blank. Without a blank a number gives the ID
// and "", any other text ID -1 and the whole text. A first part that is no number gives ID -1.
void Split_ID_Name(const QString& text, int32_t& id, QString& rest);
// Split_ID_Name, then the call type of the rest (Get_CallType_FromText).
void Parse_ID_CallType(const QString& text, int32_t& id, int16_t& callType);
// 0, 1 or 2 when the trimmed text is text 20550, 20551 or 20552; -1 otherwise.
int16_t Get_CallType_FromText(const QString& text);

// --- text helpers ---------------------------------------------------------------------------------

// The first n characters of the trimmed text ("" for n below 1).
QString Get_LeftTrim(const QString& text, int32_t n);
QString Get_Str_Long(int32_t value);
// "" when the trimmed text is no number; n >= 1: the number with at least n digits ("0042");
// n < 1: its plain decimal text.
QString Format_ID_Text(const QString& text, int16_t digits);
// The 5-Tone standards 0..15 by name: fixed names for 0..14, language text 3102 for the user-defined
// standard 15, "" for any other number. The number of a name compares exactly; none gives 0.
constexpr int Tone5StandardCount = 16;
QString Get5ToneStandardName(int number);
int Get5ToneStandardNo(const QString& name);

// Key codes 1..6 texts 30069..30074; 7..16 text 30304 and the digit code - 7; 17 and 18 text
// 30304 and "*" or "#"; any other code "".
QString Get_KeyName(int32_t keyCode);
