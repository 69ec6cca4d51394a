// Columns of the channels (kind 0): the 4000 channels and the two VFO records. Choices travel as
// their texts, tones as the tone list's texts or DCS codes, and the five references (contact, radio
// ID, scan list, RX group list, roaming zone) by name; the completion binds those names once every
// list of the run is in place.
#include "app/lang_text.h"
#include "app/text_helpers.h"
#include "exchange/csv/csv_conflicts.h"
#include "exchange/csv/csv_table_kind.h"
#include "exchange/csv/csv_values.h"
#include "model/default_channel.h"
#include "model/list_names.h"
#include "model/lookups.h"
#include "model/text_keys.h"
#include "model/used_ids.h"
#include "model/value_texts.h"

#include <cmath>
#include <optional>
#include <limits>

namespace {

// Keys of the language texts that CsvText turns into the words the file shows for a switch;
// OnOffText and OnOffOf compare against the text of the current language.
constexpr int32_t kOff = 20050;
constexpr int32_t kOn = 20085;

// Only 1 is written as on; 0 and any other stored value are written as off.
QString OnOffText(int16_t v) { return CsvText(v == 1 ? kOn : kOff); }
// The on text gives 1. The off text, an empty field and any other text give 0, and any other text
// also leaves a note listing both choices, so the driver reports the field while the row goes on.
int16_t OnOffOf(const QString& t) {
    if (t == CsvText(kOn)) return 1;
    if (t != CsvText(kOff) && !t.isEmpty()) {
        static constexpr int32_t kKeys[] = {kOff, kOn};
        CsvNoteChoices(kKeys);
    }
    return 0;
}

// --- Tones -------------------------------------------------------------------------------------

// A tone as the tone list shows it, a DCS code as "D023N"/"D023I", off as its text.
QString ToneText(int16_t type, int16_t ctcss, int16_t dcs, int16_t define) {
    return GetToneText(type, ctcss, dcs, define);
}

// A user tone in tenths of a hertz, as the data file and the radio keep it (two bytes, 0 to 32767).
int16_t UserTone(double hz) {
    // A tenth of a value too large for a double has no text of digits and counts as 0.
    const double tenths = hz * 10;
    return static_cast<int16_t>(
        CsvInRange(std::isfinite(tenths) ? CsvInt16Of(tenths) : 0, 0, 32767, "tone outside 0 to 3276.7 Hz"));
}

// Stores a tone field as four values: type 1 for a CTCSS tone, 2 for a DCS code, 0 for off. A
// CTCSS number from the tone list gets its list index. Any other number gets the index
// CtcssToneCount, one past the list, and its tenths go to `define`, which the user-tone column
// also writes.
void ReadTone(const QString& t, int16_t& type, int16_t& ctcss, int16_t& dcs, int16_t& define) {
    double v = 0;
    if (CsvNumber(t, v)) {
        // The number is formatted with one decimal, so "88.50" and "88.5" both match the list
        // entry texted "88.5".
        const QString text = FormatFixed(v, 1);
        const QStringList& tones = ComboCTCSS();
        int i = 0;
        while (i < CtcssToneCount && tones[i] != text) ++i;
        // UserTone can reject the value before type, ctcss and dcs change, so a tone out of range
        // leaves the whole tone as it was.
        if (i == CtcssToneCount) define = UserTone(v);   // checked before anything is stored
        type = 1;
        ctcss = static_cast<int16_t>(i);
        dcs = 0;
        return;
    }
    // Everything that is not a number reads as off first; a DCS text then sets its own type and
    // code below.
    type = 0;
    ctcss = 0;
    dcs = 0;
    static const char* const kTakes =
        "not a tone; the column takes a CTCSS tone in Hz, a DCS code as D023N or D023I, or off";
    if (!t.startsWith(u'D')) {
        // An empty field and the no-tone text are quiet offs; any other text without a leading D
        // is noted.
        if (!t.isEmpty() && t != CsvText(ModelText::NoTone.Key())) CsvNote(QString::fromLatin1(kTakes));
        return;
    }
    type = 2;
    // Only the three characters after the D count, read as octal digits 0 to 7, so "D9" or "D"
    // alone is noted and left as a DCS type with code 0.
    const QString digits = t.mid(1, 3);
    if (digits.isEmpty() ||
        !std::all_of(digits.begin(), digits.end(), [](QChar c) { return c >= u'0' && c <= u'7'; })) {
        CsvNote(QString::fromLatin1(kTakes));
        return;
    }
    dcs = static_cast<int16_t>(digits.toInt(nullptr, 8));
    if (t.endsWith(u'I')) dcs = static_cast<int16_t>(dcs + 512);
}

// --- Enumerations ------------------------------------------------------------------------------

const CsvEnumText kTypes[] = {{0, 20053}, {2, 20055}, {3, 20056}};
// Each pair is a stored value and the key of its text. The value a list leaves out (for example 1
// for kTypes) is the column's default: CsvTextOf writes it with the separate default key, and
// CsvValueOf returns it for an unknown text.
const CsvEnumText kPowers[] = {{1, 20058}, {2, 20059}, {3, 20060}};
const CsvEnumText kWidths[] = {{1, 20062}};
const CsvEnumText kSquelch[] = {{1, 20069}, {2, 20070}, {3, 20071}, {4, 20072}};
const CsvEnumText kSignalling[] = {{1, 20063}, {2, 20064}, {3, 20065}};
const CsvEnumText kPttId[] = {{1, 20073}, {2, 20074}, {3, 20075}};
const CsvEnumText kEmgKinds[] = {{1, 20087}};
const CsvEnumText kAprsUpdate[] = {{1, 29981}, {2, 29982}};
const CsvEnumText kDigiAprsUpdate[] = {{1, 29985}};
const CsvEnumText kAprsKinds[] = {{1, 29992}, {2, 29993}};
// Busy lock reads by the channel's type: analog texts for even types, digital ones for odd.
const CsvEnumText kLockAnalog[] = {{1, 20066}, {2, 20067}};
// Digital channels add a third choice that the analog list lacks.
const CsvEnumText kLockDigital[] = {{1, 20083}, {2, 20084}, {3, 20088}};
// The import does not know the row's type when this field comes, so it takes the texts of both
// lists: 20066 and 20083 both give 1, 20067 and 20084 both give 2.
const CsvEnumText kLockAny[] = {{1, 20066}, {1, 20083}, {2, 20067}, {2, 20084}, {3, 20088}};

// A 0-based encode-ID number written 1-based.
QString PlusOne(int16_t v) { return QString::number(v + 1); }
// Example: "3" stores 2. A text that is no number stores 0 and leaves a note. "0" stores -1, which
// the completion replaces with the first encode ID in use when it binds signalling.
int16_t MinusOne(const QString& t) {
    double v = 0;
    return CsvNumberNoted(t, v) ? static_cast<int16_t>(CsvInt16Of(v) - 1) : 0;
}

using ChCol = CsvColumn<ChannelData, ChannelRef>;
using ChRec = ChannelData;

// What the radio image holds: frequencies as 8 digits of 10 Hz, bytes, and flags that share a byte
// with the flags below them, so a flag at bit b holds at most 255 >> b.
constexpr double kMaxFre = 999.99999;
// Frequencies are kept in MHz; this is the largest that eight digits of 10 Hz can hold.
constexpr const char* kFreRange = "frequency outside 0 to 999.99999 MHz";
// Turns a flag's largest value into the text that CsvInRange gives with it. Any maximum without
// its own case falls to the 0-to-255 text, so a new maximum needs its own case.
constexpr const char* UpTo(int max) {
    switch (max) {
    case 7:
        return "number outside 0 to 7";
    case 15:
        return "number outside 0 to 15";
    case 31:
        return "number outside 0 to 31";
    case 63:
        return "number outside 0 to 63";
    default:
        return "number outside 0 to 255";
    }
}

// Writes a byte field of the record as a plain decimal number.
template <uint8_t ChannelData::*Field>
QString ByteText(const Codeplug&, const ChRec& r) {
    return QString::number(r.*Field);
}
// Strict: a text that is no number fails through CsvStrictByte and ends the row. A number above
// Max is a range error that is listed, and the field keeps its value.
template <uint8_t ChannelData::*Field, int Max>
void ReadStrictFlag(ChRec& r, ChannelRef&, const QString& t) {
    r.*Field = static_cast<uint8_t>(CsvInRange(CsvStrictByte(t), 0, Max, UpTo(Max)));
}
// Lenient: a text that is no number stores 0 and is noted; a number above Max is still a range
// error.
template <uint8_t ChannelData::*Field, int Max>
void ReadFlagOrZero(ChRec& r, ChannelRef&, const QString& t) {
    double v = 0;
    r.*Field = CsvNumberNoted(t, v) ? static_cast<uint8_t>(CsvInRange(CsvRoundByte(v), 0, Max, UpTo(Max))) : 0;
}
// Any byte value is allowed, but a text that is no number ends the row.
template <uint8_t ChannelData::*Field>
void ReadStrictByte(ChRec& r, ChannelRef&, const QString& t) {
    r.*Field = CsvStrictByte(t);
}
// A text that is no number stores 0 with a note; a number is rounded to a byte by CsvRoundByte.
template <uint8_t ChannelData::*Field>
void ReadByteOrZero(ChRec& r, ChannelRef&, const QString& t) {
    double v = 0;
    r.*Field = CsvNumberNoted(t, v) ? CsvRoundByte(v) : 0;
}
// Adapters that give the on/off pair to a 16-bit or an 8-bit field, so that table rows can name
// the field alone.
template <int16_t ChannelData::*Field>
QString OnOff16(const Codeplug&, const ChRec& r) {
    return OnOffText(r.*Field);
}
template <int16_t ChannelData::*Field>
void ReadOnOff16(ChRec& r, ChannelRef&, const QString& t) {
    r.*Field = OnOffOf(t);
}
template <uint8_t ChannelData::*Field>
QString OnOff8(const Codeplug&, const ChRec& r) {
    return OnOffText(r.*Field);
}
template <uint8_t ChannelData::*Field>
void ReadOnOff8(ChRec& r, ChannelRef&, const QString& t) {
    r.*Field = static_cast<uint8_t>(OnOffOf(t));
}

// set_tdma_item_en names the slot mode; simplex and TDMA follow it.
void ReadSlotMode(ChRec& r, ChannelRef&, const QString& t) {
    double v = 0;
    // This must throw before anything is stored, so that a bad mode leaves the three fields as
    // they were.
    if (!CsvNumber(t, v)) throw CsvValueError("not a number");   // as CsvStrictByte
    r.set_tdma_item_en = CsvRoundByte(v);
    if (v == 0)
        r.simplex = 1, r.TDMA = 0;
    else if (v == 1)
        r.simplex = 0, r.TDMA = 0;
    else if (v == 2)
        r.simplex = 1, r.TDMA = 1;
    else if (v == 3)
        r.simplex = 1, r.TDMA = 2;
}

// Each entry carries the column number the drivers know it by, which is not its place in the
// array: 34 and 32 follow 9, and 43 comes last.
const ChCol kChannelColumns[] = {
    {1,
     {20001},
     {},
     CsvShown::Always,
     CsvRole::Name,
     [](const Codeplug&, const ChRec& r) { return r.Name.Text(); },
     [](ChRec& r, ChannelRef&, const QString& t) {
         // A name marks the staging record used; this is the only column that sets Valid, and it
         // is the kind's key column.
         r.Name = t;
         r.Valid = 1;
     }},
    {2,
     {20010},
     {},
     CsvShown::Always,
     CsvRole::Frequency,
     [](const Codeplug&, const ChRec& r) { return FormatFreq5(r.RX_Fre); },
     [](ChRec& r, ChannelRef&, const QString& t) {
         double v = 0;
         // RX frequency changes only for a number in range; a text that is no number is noted and
         // leaves it as it was.
         if (CsvNumberNoted(t, v)) r.RX_Fre = CsvInRange(v, 0, kMaxFre, kFreRange);
     }},
    {3,
     {10002},
     {},
     CsvShown::Always,
     CsvRole::None,
     [](const Codeplug&, const ChRec& r) { return GetTxFreqText(r.RX_Fre, r.Dup, r.Offset_Fre); },
     [](ChRec& r, ChannelRef&, const QString& t) {
         // TX is stored as a direction and an offset from the RX frequency already in the record,
         // so a row should give column 2 before column 3. Example: RX 145.5 and TX 145.0 give Dup
         // 2 and an offset of 0.5.
         double tx = 0;
         if (!CsvNumberNoted(t, tx)) return;
         // Only checked, not stored: an out-of-range TX is listed and Dup and the offset stay as
         // they were.
         CsvInRange(tx, 0, kMaxFre, kFreRange);
         if (tx > r.RX_Fre) {
             r.Dup = 1;
             r.Offset_Fre = tx - r.RX_Fre;
         } else if (tx < r.RX_Fre) {
             r.Dup = 2;
             r.Offset_Fre = r.RX_Fre - tx;
         } else {
             // Equal frequencies leave the old offset in place; only the direction says there is
             // none.
             r.Dup = 0;
         }
     }},
    {4,
     {20020},
     {},
     CsvShown::Always,
     CsvRole::None,
     [](const Codeplug&, const ChRec& r) { return CsvTextOf(kTypes, r.Type, 20054); },
     [](ChRec& r, ChannelRef&, const QString& t) { r.Type = CsvValueOf(kTypes, t, 1, {20054}); }},
    {5,
     {20021},
     {},
     CsvShown::Always,
     CsvRole::None,
     [](const Codeplug&, const ChRec& r) { return CsvTextOf(kPowers, r.Power, 20057); },
     [](ChRec& r, ChannelRef&, const QString& t) { r.Power = CsvValueOf(kPowers, t, 0, {20057}); }},
    {6,
     {20022},
     {},
     CsvShown::Always,
     CsvRole::None,
     [](const Codeplug&, const ChRec& r) { return CsvTextOf(kWidths, r.WN, 20061); },
     [](ChRec& r, ChannelRef&, const QString& t) { r.WN = CsvValueOf(kWidths, t, 0, {20061}); }},
    {7,
     {20023},
     {},
     CsvShown::Always,
     CsvRole::None,
     [](const Codeplug&, const ChRec& r) { return ToneText(r.Dec_Type, r.Dec_CTCSS, r.Dec_DCS, r.Define_CTCSS); },
     [](ChRec& r, ChannelRef&, const QString& t) { ReadTone(t, r.Dec_Type, r.Dec_CTCSS, r.Dec_DCS, r.Define_CTCSS); }},
    {8,
     {20024},
     {},
     CsvShown::Always,
     CsvRole::None,
     [](const Codeplug&, const ChRec& r) { return ToneText(r.Enc_Type, r.Enc_CTCSS, r.Enc_DCS, r.Define_CTCSS); },
     [](ChRec& r, ChannelRef&, const QString& t) { ReadTone(t, r.Enc_Type, r.Enc_CTCSS, r.Enc_DCS, r.Define_CTCSS); }},
    {9,
     {20025},
     {},
     CsvShown::Always,
     CsvRole::Contact,
     [](const Codeplug& s, const ChRec& r) { return Get_Contact_Name(s, r.Call_ID); },
     [](ChRec&, ChannelRef& ref, const QString& t) { ref.contactName = t; }},
    {34,
     {20025, 20521},
     {},
     CsvShown::Always,
     CsvRole::None,
     [](const Codeplug& s, const ChRec& r) { return Get_Contact_CallType_Text(s, r.Call_ID); },
     [](ChRec&, ChannelRef& ref, const QString& t) { ref.callType = CsvCallTypeOf(t); }},
    {32,
     {20025, 20510},
     {},
     CsvShown::SameName,
     CsvRole::None,
     [](const Codeplug& s, const ChRec& r) { return QString::number(Get_Contact_ID(s, r.Call_ID)); },
     [](ChRec&, ChannelRef& ref, const QString& t) {
         double v = 0;
         if (CsvNumberNoted(t, v)) ref.contactId = CsvRoundInt32(v);
     }},
    {10,
     {20026},
     {},
     CsvShown::Always,
     CsvRole::None,
     [](const Codeplug& s, const ChRec& r) {
         // Own_ID indexes the radio ID list, 0 to 249; an out-of-range value fails the export line
         // rather than reading past the list.
         if (r.Own_ID < 0 || r.Own_ID > 249) throw CsvValueError("radio ID outside the list");
         return Get_Person_Name(s, r.Own_ID);
     },
     [](ChRec&, ChannelRef& ref, const QString& t) { ref.personName = t; }},
    {11,
     {20027, 20081, nullptr, nullptr, '/'},
     {},
     CsvShown::Always,
     CsvRole::None,
     [](const Codeplug&, const ChRec& r) {
         // Even types use the analog texts, odd types the digital ones, each with its own default
         // text for value 0.
         return r.Type % 2 == 0 ? CsvTextOf(kLockAnalog, r.RepLock, kOff) : CsvTextOf(kLockDigital, r.RepLock, 20082);
     },
     [](ChRec& r, ChannelRef&, const QString& t) {
         // Either default text, or any unknown text, stores 0.
         r.RepLock = CsvValueOf(kLockAny, t, 0, {kOff, 20082});
     }},
    {12,
     {20028},
     {},
     CsvShown::Always,
     CsvRole::None,
     [](const Codeplug&, const ChRec& r) { return CsvTextOf(kSquelch, r.SQLCON, 20068); },
     [](ChRec& r, ChannelRef&, const QString& t) { r.SQLCON = CsvValueOf(kSquelch, t, 0, {20068}); }},
    {13,
     {20029},
     {},
     CsvShown::Always,
     CsvRole::None,
     [](const Codeplug&, const ChRec& r) { return CsvTextOf(kSignalling, r.RPGA, kOff); },
     [](ChRec& r, ChannelRef&, const QString& t) { r.RPGA = CsvValueOf(kSignalling, t, 0, {kOff}); }},
    {14,
     {20030},
     {},
     CsvShown::Always,
     CsvRole::None,
     [](const Codeplug&, const ChRec& r) { return PlusOne(r.DTMFCode); },
     [](ChRec& r, ChannelRef&, const QString& t) { r.DTMFCode = MinusOne(t); }},
    {15,
     {20031},
     {},
     CsvShown::Always,
     CsvRole::None,
     [](const Codeplug&, const ChRec& r) { return PlusOne(r.RPGRCODE_2T); },
     [](ChRec& r, ChannelRef&, const QString& t) { r.RPGRCODE_2T = MinusOne(t); }},
    {16,
     {20032},
     {},
     CsvShown::Always,
     CsvRole::None,
     [](const Codeplug&, const ChRec& r) { return PlusOne(r.RPGRCODE_5T); },
     [](ChRec& r, ChannelRef&, const QString& t) { r.RPGRCODE_5T = MinusOne(t); }},
    {17,
     {20033},
     {},
     CsvShown::Always,
     CsvRole::None,
     [](const Codeplug&, const ChRec& r) { return CsvTextOf(kPttId, r.Ptt_ID, kOff); },
     [](ChRec& r, ChannelRef&, const QString& t) { r.Ptt_ID = CsvValueOf(kPttId, t, 0, {kOff}); }},
    {18,
     {20034},
     {},
     CsvShown::Always,
     CsvRole::ColourCode,
     [](const Codeplug&, const ChRec& r) { return QString::number(r.CC); },
     [](ChRec& r, ChannelRef&, const QString& t) {
         // A text that is no number counts as 0, which is in range; a number above 255 is a listed
         // range error.
         r.CC = static_cast<int16_t>(CsvInRange(CsvInt16Or(t, 0), 0, 255, "colour code outside 0 to 255"));
     }},
    {19,
     {20035},
     {},
     CsvShown::Always,
     CsvRole::Slot,
     [](const Codeplug&, const ChRec& r) { return QString(r.Slot == 1 ? u'2' : u'1'); },
     [](ChRec& r, ChannelRef&, const QString& t) {
         // Slot 1 of the record is written as "2"; any text other than "2" stores slot 0, and a
         // text that is neither 1 nor 2 is noted as well.
         if (!t.isEmpty() && t != u"1" && t != u"2") CsvNote(QStringLiteral("not a slot; the column takes 1 or 2"));
         r.Slot = t == u"2" ? 1 : 0;
     }},
    {20,
     {20036},
     {},
     CsvShown::Always,
     CsvRole::None,
     [](const Codeplug& s, const ChRec& r) {
         // A channel without a scan list, or without an RX group list below, is written with the
         // fixed key 20089 instead of an empty field.
         const QString name = Get_ScanList_Name(s, r.ScanList);
         return name.isEmpty() ? CsvText(20089) : name;
     },
     [](ChRec&, ChannelRef& ref, const QString& t) { ref.scanListName = t; }},
    {21,
     {20037},
     {},
     CsvShown::Always,
     CsvRole::None,
     [](const Codeplug& s, const ChRec& r) {
         const QString name = Get_GCall_Name(s, r.GroupID);
         return name.isEmpty() ? CsvText(20089) : name;
     },
     [](ChRec&, ChannelRef& ref, const QString& t) { ref.groupListName = t; }},
    {22, {20040}, {}, CsvShown::Always, CsvRole::None, OnOff16<&ChRec::OVIE>, ReadOnOff16<&ChRec::OVIE>},
    {23, {20041}, {}, CsvShown::Always, CsvRole::None, OnOff16<&ChRec::Invert>, ReadOnOff16<&ChRec::Invert>},
    {24, {20042}, {}, CsvShown::Always, CsvRole::None, OnOff16<&ChRec::TDMA>, ReadOnOff16<&ChRec::TDMA>},
    {25, {20043}, {}, CsvShown::Always, CsvRole::None, OnOff16<&ChRec::TRUNK>, ReadOnOff16<&ChRec::TRUNK>},
    {26,
     {20039},
     {},
     CsvShown::Always,
     CsvRole::None,
     [](const Codeplug&, const ChRec& r) { return CsvTextOf(kEmgKinds, r.EMG_Kind, 20086); },
     [](ChRec& r, ChannelRef&, const QString& t) { r.EMG_Kind = CsvValueOf(kEmgKinds, t, 0, {20086}); }},
    {27,
     {20045},
     {},
     CsvShown::Always,
     CsvRole::None,
     [](const Codeplug&, const ChRec& r) { return r.EMG_Key != 0 ? QString::number(r.EMG_Key) : CsvText(kOff); },
     [](ChRec& r, ChannelRef&, const QString& t) {
         // The off text gives 0; any other text goes through CsvInt16Or, so a non-number counts as
         // 0 and a number above 255 is a range error.
         r.EMG_Key = t == CsvText(kOff) ? 0 : static_cast<int16_t>(CsvInRange(CsvInt16Or(t, 0), 0, 255, UpTo(255)));
     }},
    {28, {20046}, {}, CsvShown::Always, CsvRole::None, OnOff16<&ChRec::OacsuSet>, ReadOnOff16<&ChRec::OacsuSet>},
    {29, {20047}, {}, CsvShown::Always, CsvRole::None, OnOff16<&ChRec::TalkAround>, ReadOnOff16<&ChRec::TalkAround>},
    {30, {20048}, {}, CsvShown::Always, CsvRole::None, OnOff16<&ChRec::Alone>, ReadOnOff16<&ChRec::Alone>},
    {31,
     {20002},
     {},
     CsvShown::Always,
     CsvRole::None,
     [](const Codeplug&, const ChRec& r) { return FormatFixed(r.Define_CTCSS / 10.0, 1); },
     [](ChRec& r, ChannelRef&, const QString& t) {
         double v = 0;
         // A text that is no number stores 2511 tenths, which the export writes as 251.1. Columns
         // 7 and 8 also write this field for a user tone, so the last of the three in the row
         // wins.
         r.Define_CTCSS = CsvNumberNoted(t, v) ? UserTone(v) : 2511;
     }},
    {33,
     {20150},
     {},
     CsvShown::Always,
     CsvRole::None,
     [](const Codeplug&, const ChRec& r) { return QString::number(r.R2ToneDecGroup); },
     [](ChRec& r, ChannelRef&, const QString& t) {
         // Strict: a text that is no number ends the row.
         r.R2ToneDecGroup = static_cast<int16_t>(CsvInRange(CsvStrictInt16(t), 0, 255, UpTo(255)));
     }},
    {35, {20049}, {}, CsvShown::Always, CsvRole::None, OnOff8<&ChRec::link_measure>, ReadOnOff8<&ChRec::link_measure>},
    {36, {19900}, {}, CsvShown::Always, CsvRole::None, OnOff8<&ChRec::simplex>, ReadOnOff8<&ChRec::simplex>},
    {37, {20044}, {}, CsvShown::Always, CsvRole::None, OnOff16<&ChRec::BS_Mode>, ReadOnOff16<&ChRec::BS_Mode>},
    {38,
     {20151},
     {},
     CsvShown::Always,
     CsvRole::None,
     [](const Codeplug&, const ChRec& r) { return CsvTextOf(kAprsUpdate, r.AprsUpDate, 29980); },
     [](ChRec& r, ChannelRef&, const QString& t) {
         r.AprsUpDate = static_cast<uint8_t>(CsvValueOf(kAprsUpdate, t, 0, {29980}));
     }},
    {39,
     {20152},
     {},
     CsvShown::Always,
     CsvRole::None,
     [](const Codeplug&, const ChRec& r) { return CsvTextOf(kDigiAprsUpdate, r.DigiAprsUpDate, 29980); },
     [](ChRec& r, ChannelRef&, const QString& t) {
         // Any of three texts gives 1, but the export writes only the 29985 text for a set value,
         // so a re-imported file reads the same.
         r.DigiAprsUpDate = t == CsvText(29981) || t == CsvText(29982) || t == CsvText(29985) ? 1 : 0;
         // An unknown text stores 0 and is noted; the empty field and the 29980 text are quiet
         // zeros.
         if (r.DigiAprsUpDate == 0 && !t.isEmpty() && t != CsvText(29980)) {
             static constexpr int32_t kKeys[] = {29980, 29985, 29981, 29982};
             CsvNoteChoices(kKeys);
         }
     }},
    {40,
     {20153},
     {},
     CsvShown::Always,
     CsvRole::None,
     [](const Codeplug&, const ChRec& r) { return CsvTextOf(kAprsKinds, r.AprsUpKind, 29980); },
     [](ChRec& r, ChannelRef&, const QString& t) {
         r.AprsUpKind = static_cast<uint8_t>(CsvValueOf(kAprsKinds, t, 0, {29980}));
     }},
    {41,
     {20154},
     {},
     CsvShown::Always,
     CsvRole::None,
     [](const Codeplug&, const ChRec& r) { return QString::number(r.DigiAprsUpNum + 1); },
     [](ChRec& r, ChannelRef&, const QString& t) {
         // Written 1 to 8 for stored 0 to 7. A number outside 1 to 8 stores 0 without a note; only
         // a text that is no number is noted.
         double v = 0;
         r.DigiAprsUpNum = 0;
         if (CsvNumberNoted(t, v) && v >= 1 && v <= 8) r.DigiAprsUpNum = CsvRoundByte(v - 1);
     }},
    {42,
     {20012},
     {},
     CsvShown::Always,
     CsvRole::None,
     [](const Codeplug&, const ChRec& r) {
         // The stored offset selection is written times ten as a 16-bit number; the export line
         // fails rather than write a wrapped value.
         const int32_t v = r.Offset_Fre_Ex * 10;
         if (v < std::numeric_limits<int16_t>::min() || v > std::numeric_limits<int16_t>::max())
             throw CsvValueError("offset selection outside the 16-bit range");
         return QString::number(v);
     },
     [](ChRec& r, ChannelRef&, const QString& t) {
         // The text is divided by ten and rounded half to even: "125" gives 12.5, which stores 12.
         // A result outside -1250 to 1250, or a text that is no number, stores 0.
         double v = 0;
         r.Offset_Fre_Ex = 0;
         if (CsvNumberNoted(t, v) && v / 10 >= -1250 && v / 10 <= 1250)
             r.Offset_Fre_Ex = static_cast<int16_t>(RoundHalfEven(v / 10));
     }},
    {44, {19901}, {}, CsvShown::Always, CsvRole::None, OnOff8<&ChRec::Response>, ReadOnOff8<&ChRec::Response>},
    {45,
     {20156},
     {},
     CsvShown::Always,
     CsvRole::None,
     ByteText<&ChRec::roam_forbid>,
     ReadStrictFlag<&ChRec::roam_forbid, 63>},
    {46, {20157}, {}, CsvShown::Always, CsvRole::None, ByteText<&ChRec::set_tdma_item_en>, ReadSlotMode},
    {47,
     {19902},
     {},
     CsvShown::Always,
     CsvRole::None,
     ByteText<&ChRec::rec_only>,
     ReadStrictFlag<&ChRec::rec_only, 31>},
    {48, {20162}, {}, CsvShown::Always, CsvRole::None, ByteText<&ChRec::R5toneBot>, ReadStrictByte<&ChRec::R5toneBot>},
    {49, {20163}, {}, CsvShown::Always, CsvRole::None, ByteText<&ChRec::R5ToneEot>, ReadStrictByte<&ChRec::R5ToneEot>},
    {50,
     {19903},
     {},
     CsvShown::Always,
     CsvRole::None,
     ByteText<&ChRec::auto_scan>,
     ReadStrictFlag<&ChRec::auto_scan, 15>},
    {51,
     {19904},
     {},
     CsvShown::Always,
     CsvRole::None,
     ByteText<&ChRec::ana_aprs_mute>,
     ReadStrictFlag<&ChRec::ana_aprs_mute, 31>},
    {52,
     {19905},
     {},
     CsvShown::Always,
     CsvRole::None,
     ByteText<&ChRec::SctTxTalkAliasEn>,
     ReadFlagOrZero<&ChRec::SctTxTalkAliasEn, 15>},
    {53,
     {0, 0, "AnaAprsTxPath"},
     {},
     CsvShown::Always,
     CsvRole::None,
     ByteText<&ChRec::AnaAprsTxPath>,
     ReadByteOrZero<&ChRec::AnaAprsTxPath>},
    {54,
     {0, 0, "ARC4"},
     {},
     CsvShown::Always,
     CsvRole::None,
     ByteText<&ChRec::Arc4EmgCode>,
     ReadByteOrZero<&ChRec::Arc4EmgCode>},
    {55,
     {0, 0, "ex_emg_kind"},
     {},
     CsvShown::Always,
     CsvRole::None,
     ByteText<&ChRec::ex_emg_kind>,
     ReadFlagOrZero<&ChRec::ex_emg_kind, 7>},
    {56, {0, 0, "TxCC"}, {}, CsvShown::Always, CsvRole::None, ByteText<&ChRec::TXCC>, ReadByteOrZero<&ChRec::TXCC>},
    // Read only: no export has ever written the roaming zone.
    {43,
     {20155},
     {},
     CsvShown::Never,
     CsvRole::None,
     nullptr,
     [](ChRec&, ChannelRef& ref, const QString& t) { ref.roamZoneName = t; }},
};

// The record every channel of a reset starts from: the default channel of a list whose channels are
// all free, made once per reset (a default per record would search the whole list again each time).
ChRec& ResetTemplate() {
    // One record shared by every reset; BeforeChannelReset must fill it before ResetChannel copies
    // it, or the resets copy the previous run's template.
    static ChRec channel;
    return channel;
}

void BeforeChannelReset(CsvStaging& staging) {
    // Every staged channel is freed first, so the default channel below is taken from a list that
    // has no channel in use.
    for (ChRec& ch : staging.set.ChannelDadas) ch.Valid = 0;
    ChRec& t = ResetTemplate();
    t = Get_Default_Channel(staging.set, 1);
    // The index fields start unset; the completion sets the references themselves from the names
    // in ChannelRef.
    t.Call_ID_Index = -1;
    t.GroupID_Index = -1;
}

// Each reset record is the shared template with its own ID, and its references are cleared so that
// no name is left over from the working list.
void ResetChannel(ChRec& r, ChannelRef& ref, int32_t n) {
    r = ResetTemplate();
    r.ID = static_cast<int16_t>(n);
    ref = ChannelRef{};
}

// An encode ID kept while in use, else the first in use, else 0; the first in use found once for
// all channels.
template <size_t N, class Entry>
class UsedOrFirst {
public:
    // The first entry in use is found once; when none is in use the fallback is 0. Example:
    // entries 0 and 1 unused and entry 2 used give a first_ of 2.
    UsedOrFirst(const std::array<Entry, N>& table, bool (*used)(const Entry&)) : table_(table), used_(used) {
        while (first_ < static_cast<int16_t>(N) && !used_(table_[static_cast<size_t>(first_)])) ++first_;
        if (first_ == static_cast<int16_t>(N)) first_ = 0;
    }
    // Example with a first_ of 2: a ref of -1, a ref past N or a ref to an unused entry gives 2; a
    // ref to a used entry is kept.
    int16_t operator()(int16_t ref) const {
        return ref >= 0 && ref < static_cast<int16_t>(N) && used_(table_[static_cast<size_t>(ref)]) ? ref : first_;
    }

private:
    // A reference, not a copy: the table must outlive the object, which BindChannelTargets ensures
    // by using the settings of the Codeplug it binds into.
    const std::array<Entry, N>& table_;
    bool (*used_)(const Entry&);
    int16_t first_ = 0;
};

// The records in use of a named list by name, the first (or the last) of each name, as the lookups
// by name find them one at a time: for binding thousands of channels.
class ListNames {
public:
    // `last` decides which record a repeated name keeps, as NameIndex::Add applies it; first_ is
    // the lowest index in use that the walk visits, or -1 when the list has none in use.
    ListNames(const Codeplug& set, int16_t list, bool last) {
        ForEachUsedName(set, list, false, [&](int32_t i, StoredName stored) {
            if (first_ < 0) first_ = i;
            byName_.Add(stored.Trimmed(), i, last);
            return true;
        });
    }
    // -1 when no record in use has the name.
    int32_t Find(const QString& name) const {
        // The searched name is trimmed the same way as the stored names, so padding on either side
        // does not stop a match.
        return byName_.Find(
            TrimmedName(reinterpret_cast<const char16_t*>(name.utf16()), static_cast<int>(name.size())));
    }
    int32_t first() const { return first_; }

private:
    NameIndex byName_;
    int32_t first_ = -1;
};

}   // namespace

// Records the targets of each used working channel by name, in one ChannelRef per channel, for the
// groups `which` selects; free channels keep empty refs. BindChannelTargets can later turn these
// names back into indices after the lists have changed.
void CaptureChannelTargets(const Codeplug& work, std::vector<ChannelRef>& refs, const ChannelTargets& which) {
    refs.assign(Codeplug::ChannelCount, {});
    // The name texts that stand for no roaming zone, and for no scan list or RX group list, when a
    // channel has none.
    const QString none = GetLangText(20050);
    const QString noList = GetLangText(ModelText::None.Key());
    for (int i = 0; i < Codeplug::ChannelCount; ++i) {
        const ChannelData& ch = work.ChannelDadas[i];
        if (ch.Valid <= 0) continue;
        ChannelRef& ref = refs[static_cast<size_t>(i)];
        if (which.contacts) {
            ref.contactName = Get_Contact_Name(work, ch.Call_ID);
            ref.callType = Get_Contact_CallType(work, ch.Call_ID);
            ref.contactId = Get_Contact_ID(work, ch.Call_ID);
        }
        if (which.persons) ref.personName = Get_Person_Name(work, ch.Own_ID);
        if (which.scanLists) ref.scanListName = Get_ScanList_Name(work, ch.ScanList, noList);
        if (which.groupLists) ref.groupListName = Get_GCall_Name(work, ch.GroupID, noList);
        if (which.roamZones) ref.roamZoneName = Get_RomaZone_Name(work, ch.CurRoamZone, none);
    }
}

// Sets each used channel's references from its ChannelRef names by looking them up in the working
// lists, which must already hold the run's imported lists. Each lookup table is built once for all
// channels.
void BindChannelTargets(Codeplug& work, const std::vector<ChannelRef>& refs, const ChannelTargets& which, bool sameName,
                        const Codeplug* staged) {
    // Encode IDs are checked against the working settings, which the run may have replaced as
    // well.
    const SettingsData& sd = work.SettingsData;
    std::optional<ContactFinder> contacts;
    if (which.contacts) contacts.emplace(work);
    // As Get_Person_Index, Get_ScanList_Index, Get_GCall_Index and Get_RomaZone_Index find them.
    std::optional<ListNames> persons, scanLists, groupLists, roamZones;
    // Each index is built only for a group that `which` selects; a group that is not selected
    // leaves its channel fields untouched.
    if (which.persons) persons.emplace(work, 1, false);
    if (which.scanLists) scanLists.emplace(work, 3, false);
    if (which.groupLists) groupLists.emplace(work, 15, false);
    // Roaming zones are the one list where a repeated name binds to its last record.
    if (which.roamZones) roamZones.emplace(work, 6, true);
    const UsedOrFirst<16, DTMFEncInfo> dtmf(sd.DTMFData.EncInfo, [](const DTMFEncInfo& e) { return e.Length > 0; });
    const UsedOrFirst<24, tone2inf> tone2(sd.Tone2Data.Inf, [](const tone2inf& e) { return e.Valid > 0; });
    const UsedOrFirst<100, Tone5Info> tone5(sd.Tone5Data.Info, [](const Tone5Info& e) { return e.Valid > 0; });
    for (int i = 0; i < Codeplug::ChannelCount && static_cast<size_t>(i) < refs.size(); ++i) {
        ChannelData& ch = work.ChannelDadas[i];
        if (ch.Valid <= 0) continue;
        // A VFO record the file did not bring keeps its references.
        if (staged && i >= Codeplug::Channels && staged->ChannelDadas[i].Valid <= 0) continue;
        const ChannelRef& ref = refs[static_cast<size_t>(i)];
        if (which.contacts)
            ch.Call_ID = contacts->Find(ref.contactName, 0, 1, sameName ? ref.contactId : -1, ref.callType);
        if (persons) {
            const int32_t p = persons->Find(ref.personName);
            // An unknown radio ID name falls back to the first radio ID in use, or to 0 when none
            // is in use.
            ch.Own_ID = static_cast<int16_t>(p >= 0 ? p : std::max(persons->first(), 0));
        }
        if (scanLists) {
            const int32_t s = scanLists->Find(ref.scanListName);
            // An unknown scan list name stores 255.
            ch.ScanList = static_cast<int16_t>(s >= 0 ? s : 255);
        }
        // Stored one-based: a found list i stores i + 1, and an unknown name stores 0.
        if (groupLists) ch.GroupID = static_cast<int16_t>(groupLists->Find(ref.groupListName) + 1);
        if (roamZones) {
            // An empty name (after RTrimAtNul) or an unknown name gives -1 and so stores 0; a
            // found zone z stores z + 1.
            const int32_t z = RTrimAtNul(ref.roamZoneName).isEmpty() ? -1 : roamZones->Find(ref.roamZoneName);
            ch.CurRoamZone = static_cast<uint8_t>(z + 1);
        }
        // Encode IDs that point at an unused or missing entry move to the first entry in use,
        // which also catches the -1 that MinusOne stores for a written 0.
        if (which.signalling) {
            ch.DTMFCode = dtmf(ch.DTMFCode);
            ch.RPGRCODE_2T = tone2(ch.RPGRCODE_2T);
            ch.RPGRCODE_5T = tone5(ch.RPGRCODE_5T);
        }
    }
}

// The channel kind, made once and shared. Records are used when Valid is at least 1, duplicates
// are checked on the whole channel key, and the name column alone makes a record used.
const CsvKind& ChannelColumns() {
    static const CsvTableKind<ChannelData, ChannelRef> kind({
        .kind = 0,
        .numberHeader = {10000},
        .columns = kChannelColumns,
        .table = [](Codeplug& s) { return s.ChannelDadas.data(); },
        .count = Codeplug::ChannelCount,
        .refs = [](CsvStaging& st, int32_t i) { return &st.channelRefs[static_cast<size_t>(i)]; },
        .inUse = [](const ChannelData& r) { return r.Valid >= 1; },
        .reset = ResetChannel,
        .nameOf = [](const ChannelData& r) { return CsvFieldView(r.Name); },
        .idKeyOf = nullptr,
        .conflicts = {.names = false, .namesFreeWithSameName = false, .ids = false, .channels = true, .nameBytes = 16},
        .resolve =
            [](Codeplug& work, const CsvStaging& staging, const CsvOptions& options) {
                // The staged set is passed so that BindChannelTargets can skip the VFO records the
                // file did not bring.
                BindChannelTargets(work, staging.channelRefs, ChannelTargets::All(), options.sameName, &staging.set);
            },
        .exchange =
            [](Codeplug& work, Codeplug& staged) {
                // The VFO records change only when the file had a line for them.
                std::copy(staged.ChannelDadas.begin(), staged.ChannelDadas.begin() + Codeplug::Channels,
                          work.ChannelDadas.begin());
                // The channels up to Channels are taken wholesale, so a channel the file left
                // unused becomes free in the working list; a VFO record is replaced only when its
                // staged copy is used.
                for (int i = Codeplug::Channels; i < Codeplug::ChannelCount; ++i)
                    if (staged.ChannelDadas[i].Valid > 0) work.ChannelDadas[i] = staged.ChannelDadas[i];
            },
        .resetFromWork = false,
        .untrimmedColumn = -1,
        .headerEndsWithComma = false,
        .dataEndsWithComma = false,
        .recordNoOf = nullptr,
        .conflictKeyOf =
            [](const ChannelData& r, const ChannelRef& ref, std::u16string& key) {
                // The key is the name followed by the frequency, the contact name, the colour code
                // and the slot, so channels that share a name but differ in any of these do not
                // conflict.
                const QStringView name = CsvFieldView(r.Name);
                key.append(reinterpret_cast<const char16_t*>(name.utf16()), static_cast<size_t>(name.size()));
                AppendChannelConflictRest(key, r.RX_Fre, ref.contactName, r.CC, r.Slot == 1);
            },
        .keyColumns = {1},
        .beforeReset = BeforeChannelReset,
    });
    return kind;
}
