#pragma once
// The field map of the optional-settings editor: for every control of the dialog the record field it
// shows and stores, and how a stored value becomes a choice or a text and back.
//
// The settings lists are numbered 0..172 and lie on pages 0..16 (-1: below the pages, never seen but
// shown and stored all the same). Every entry of a list carries the value it stands for (opt_lists.h),
// so showing a field means choosing the entry whose value is the field's value, and storing means
// writing the chosen entry's value; a display text is never read back. What differs between the list
// kinds is only how that value sits in the field:
//   Position, Language, SatLocation, VoxHeadset, Zone, RoamZone, FmChannel, Number, KeyFunction,
//   PriorityZone, Offset, Channel  the whole field is the value;
//   PositionPlus1   the same; the entries carry position + 1 (hold times: 0 is shown as the first);
//   Bit             bit `bit` of the field, the other bits kept;
//   DisplayBit      bit `bit` of ChanDisCtr; bits 0..2 are written together (opt_edit.h);
//   HighNibble      bits 4..7, bits 0..3 kept.
// Language stores 1 whatever is chosen in the edition that forces it; SatLocation also sets the
// APRS fixed-position choice.
//
// The text inputs: power-on text boxes (one character each), the password, the frequency limits, the
// tone-tip steps, the GPS template text and the APRS report frequency, which is only shown.
#include <QString>

#include <array>
#include <cstdint>
#include <vector>

struct Option;
struct Optional_Ex;
struct Opt_ToneTip;
template <int N>
struct FixedText;

enum class OptRecord : int8_t { None, Option, OptionalEx, ToneTip, GpsText };

// A field by its record and declared name; `element` picks an array entry (a key of PF, a character of
// a text, a melody step), `member` the Freq or Time of a melody step.
struct OptFieldRef {
    OptRecord record = OptRecord::None;
    const char* name = nullptr;
    int8_t element = -1;
    const char* member = nullptr;
};

enum class OptListKind : int8_t {
    None,
    Position,
    PositionPlus1,
    Bit,
    HighNibble,
    DisplayBit,
    Zone,
    RoamZone,
    FmChannel,
    Number,
    KeyFunction,
    VoxHeadset,
    PriorityZone,
    Offset,
    Channel,
    Language,
    SatLocation,
};

struct OptListControl {
    int16_t index;
    int8_t page;
    OptListKind kind;
    OptFieldRef field;
    int8_t bit;   // Bit and DisplayBit
};

inline constexpr int kOptListCount = 173;
// The 173 lists in index order.
const std::array<OptListControl, kOptListCount>& OptListControls();
// List `index`; throws std::out_of_range outside 0..172.
const OptListControl& OptList(int index);

enum class OptTextKind : int8_t { Line, Password, Frequency, Tone, GpsText, ShownOnly };
// The dialog's text inputs: PowerOnChar 0..27 (two lines of 14), Password, Limit 0..11,
// ToneFreq and ToneTime 0..24 (melody index / 5, step index % 5), GpsText, AprsFrequency.
enum class OptTextBox : int8_t { PowerOnChar, Password, Limit, ToneFreq, ToneTime, GpsText, AprsFrequency };

struct OptTextControl {
    OptTextBox box;
    int8_t index;
    int8_t page;
    OptTextKind kind;
    OptFieldRef field;
    int8_t maxLength;   // characters the box takes; 0: no limit of its own
};
// Every text input, box by box in index order.
const std::vector<OptTextControl>& OptTextControls();
const OptTextControl& OptText(OptTextBox box, int index);

// What the editor writes into: its copies of the three records and of the GPS template text.
struct OptRecords {
    Option* option = nullptr;
    Optional_Ex* ex = nullptr;
    Opt_ToneTip* tones = nullptr;
    FixedText<32>* gpsText = nullptr;
};

// The number a field holds (a PF entry, a melody step's Freq or Time); throws TzError (Bug) for a
// reference that names no number field, which the field-map test rules out.
int32_t ReadOptNumber(const OptRecords& records, const OptFieldRef& field);
void WriteOptNumber(OptRecords& records, const OptFieldRef& field, int32_t value);
// True when the reference names a field of its record: any field for a text input, an integer field
// for a list.
bool OptFieldExists(const OptFieldRef& field, bool text);

// The value a list looks for among its entries when it shows the raw field value.
int32_t OptShownValue(const OptListControl& list, int32_t raw);
// The raw field value after storing `value` (the chosen entry's value) into a field that held `raw`.
// `forcedLanguage` is the edition's fixed radio language (1) or -1.
int32_t OptStoredRaw(const OptListControl& list, int32_t raw, int32_t value, int32_t forcedLanguage);

// The text a text input shows, and storing a text into its field. A frequency text that is no number,
// and anything stored into the APRS report frequency, leave the field as it was.
QString OptShowText(const OptRecords& records, const OptTextControl& control);
void OptStoreText(OptRecords& records, const OptTextControl& control, const QString& text);
