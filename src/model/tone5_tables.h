#pragma once
// The 5-Tone selective-calling standards and what the 5-Tone editor shows of them: the standard
// names (a standard is stored as its code, the position in the list), their tone tables and default
// tone periods, the texts of the user-defined tone set, the fixed entry lists of the editor's
// choices and the key rules of its code boxes. None of them fails.
//
// Codes 0 to 14 are the fixed standards. Code 15 is the user-defined tone set: data files, the
// radio image and the CSV exchange all carry it, so every standard choice has sixteen entries, the
// last one named by the user set's language text.
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <optional>

inline constexpr int kTone5FixedStandards = 15;
inline constexpr int kTone5UserStandard = 15;
inline constexpr int kTone5StandardEntries = 16;

// The name of a standard code: a fixed name for 0 to 14, the user set's text for 15, else "".
QString Tone5StandardName(int code);
// The entries of a standard choice, entry i standing for code i.
QStringList Tone5StandardList();
// The code whose name equals the text exactly; 0 when none does.
int Tone5StandardNo(const QString& name);
// The tone period in ms that a standard brings when it is chosen; 70 for a name it does not know.
int Tone5DefaultPeriod(const QString& name);

// The 21-line tone table of a standard (each line closed by CR LF): the name, the frequency header,
// a line per tone digit 0..F, the period and the two letter lines. A name that is none of the fixed
// fifteen shows the user-defined set, element i in units of 0.1 Hz, with the period 70.
QString ToneTableText(const QString& name, const std::array<int16_t, 16>& userSet);

// The user set's element as the tone-set dialog shows it: Hz with one decimal and no leading zero
// (2885 "288.5", 0 ".0").
QString DefineTsText(int16_t tenthsHz);
// The text a tone-set box keeps when it is left: not a number "288.5", below the range "288.5",
// above it "3106.0", else the text as typed.
QString DefineTsChecked(const QString& text);
// The element a box stores: its value in 0.1 Hz, halves to even; none when the text is no number.
std::optional<int16_t> DefineTsValue(const QString& text);

// Characters start .. start + length - 1 (counted from 1) of the text, each "E" replaced by the
// character before it in the text; reads no further than the text's end.
QString Mid5ToneNoE(const QString& text, int start, int length);

// Decimal entries from `from` to `to` in steps of `step`.
QStringList NumberEntries(int from, int to, int step);

// Typed-key rules of the 5-Tone editor's boxes. The filter answers the character to insert, or a
// null character to drop the key; control characters pass (Enter is the box's own business).
enum class Tone5Keys {
    Digits,         // the self code: "0" to "9"
    Hex,            // codes: "0" to "9", "A" to "F", lower case raised
    Ascii,          // names: characters 32 to 126
    TonesetValue,   // tone-set boxes: "0" to "9" and "."
    IdDigits,       // special-call IDs: "0" to "9" and "A", "a" raised
    Message,        // special-call messages: "0" to "9" and the letters, lower case raised
    GridName,       // the grid's name cells: 32 to 126 except "\" and "~"
};
QChar Tone5KeyFilter(QChar c, Tone5Keys keys);
// What a box of these keys takes, in words, for the user whose text it refused.
QString Tone5KeysText(Tone5Keys keys);
