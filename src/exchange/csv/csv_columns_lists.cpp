// Columns of the plain lists: the call book (kind 4), the prefab messages (kind 6), the FM broadcast
// channels (kind 7), the auto-repeater offsets (kind 16), the GPS zone bars (kind 20) and the AES
// and ARC4 keys (kinds 23, 24).
// Their records keep no references to other lists; the settings' offset selections are found again
// by value in the completion.
#include "app/text_helpers.h"
#include "model/value_texts.h"
#include "exchange/csv/csv_table_kind.h"
#include "exchange/csv/csv_values.h"

#include <algorithm>
#include <span>

namespace {

// --- Call book ---------------------------------------------------------------------------------

const CsvColumn<CB, CsvNoRef> kCallBookColumns[] = {
    {1,
     {10401},
     {},
     CsvShown::Always,
     CsvRole::None,
     [](const Codeplug&, const CB& r) { return r.CallID.Text(); },
     [](CB& r, CsvNoRef&, const QString& t) {
         if (t.isEmpty()) {
             r.CallID = QString(QChar(u'\0'));
             r.Num = 0;
             r.Valid = 0;
             return;
         }
         AssignWithNul(r.CallID, t);
         // The count follows the digits kept, so it never runs past the field.
         r.Num = static_cast<int16_t>(std::min<qsizetype>(t.size(), decltype(r.CallID)::Length));
         r.Valid = 1;
     }},
    {2,
     {10402},
     {},
     CsvShown::Always,
     CsvRole::None,
     [](const Codeplug&, const CB& r) { return r.CBName.Text(); },
     [](CB& r, CsvNoRef&, const QString& t) { AssignWithNul(r.CBName, t); }},
};

// --- Prefab messages ---------------------------------------------------------------------------

const CsvColumn<SMSData, CsvNoRef> kMessageColumns[] = {
    {1,
     {11204},
     {},
     CsvShown::Always,
     CsvRole::None,
     [](const Codeplug&, const SMSData& r) { return r.Context.Text(); },
     [](SMSData& r, CsvNoRef&, const QString& t) {
         AssignWithNul(r.Context, t);
         r.Valid = t.isEmpty() ? 0 : 1;
     }},
};

// --- FM broadcast channels ---------------------------------------------------------------------

const CsvColumn<Fmdata, CsvNoRef> kFmColumns[] = {
    {1,
     {11301},
     {},
     CsvShown::Always,
     CsvRole::None,
     [](const Codeplug&, const Fmdata& r) { return FormatFixed(r.RxFre, 3); },
     [](Fmdata& r, CsvNoRef&, const QString& t) {
         double v = 0;
         if (CsvNumberNoted(t, v)) {
             // The data file keeps hundredths of a MHz in two bytes.
             r.RxFre = CsvInRange(v, 0, 655.35, "frequency outside 0 to 655.35 MHz");
             r.Valid = 1;
         } else {
             r.Valid = 0;
         }
     }},
    // Only the "off" text of the current language switches scanning off: a file of another
    // language keeps its channels in the scan.
    {2,
     {11302},
     {},
     CsvShown::Always,
     CsvRole::None,
     [](const Codeplug&, const Fmdata& r) { return CsvText(r.Scan != 0 ? 21351 : 21350); },
     [](Fmdata& r, CsvNoRef&, const QString& t) {
         r.Scan = t == CsvText(21350) ? 0 : 1;
         if (r.Scan == 1 && !t.isEmpty() && t != CsvText(21351)) {
             static constexpr int32_t kKeys[] = {21350, 21351};
             CsvNoteChoices(kKeys);
         }
     }},
};

// --- Auto-repeater offsets ---------------------------------------------------------------------

// "600.00 KHz" or "5.00000 MHz" as the export writes them; the unit decides the scale. A number that
// does not parse stores nothing, but a text without a unit is no offset at all.
void ReadOffset(AutoRepFreq& offset, CsvNoRef&, const QString& t) {
    double scale = 1;
    qsizetype cut = t.indexOf(u"KHz");
    if (cut >= 0) {
        scale = 1000;
    } else {
        cut = t.indexOf(u"MHz");
        if (cut < 0) throw CsvValueError("offset without KHz or MHz");
    }
    double v = 0;
    // The data file keeps 10 Hz units in three bytes.
    if (CsvNumberNoted(t.left(cut).trimmed(), v))
        offset = CsvInRange(v / scale, 0, 167.77215, "offset outside 0 to 167.77215 MHz");
}

const CsvColumn<AutoRepFreq, CsvNoRef> kOffsetColumns[] = {
    {1,
     {11801},
     {},
     CsvShown::Always,
     CsvRole::None,
     [](const Codeplug&, const AutoRepFreq& offset) { return GetOffsetFreqText(offset); },
     ReadOffset},
};

// --- GPS zone bars ---------------------------------------------------------------------------

// A minute count as "#00.00": at least two digits before the point, always ".00".
QString MinutesText(int16_t value) {
    const QString digits = QString::number(std::abs(static_cast<int>(value))).rightJustified(2, u'0');
    return (value < 0 ? QStringLiteral("-") : QString()) + digits + QStringLiteral(".00");
}

// A position field that must hold a number; the data file and the radio keep it in a byte.
int16_t BarByte(int16_t v) { return static_cast<int16_t>(CsvInRange(v, 0, 255, "number outside 0 to 255")); }
template <int16_t STR_ZONE_BARS::*Field>
void ReadBarInt16(STR_ZONE_BARS& r, CsvNoRef&, const QString& t) {
    r.*Field = BarByte(CsvStrictInt16(t));
}
template <int16_t STR_ZONE_BARS::*Field>
QString BarDecimal(const Codeplug&, const STR_ZONE_BARS& r) {
    return QString::number(r.*Field);
}
template <int16_t STR_ZONE_BARS::*Field>
QString BarMinutes(const Codeplug&, const STR_ZONE_BARS& r) {
    return MinutesText(r.*Field);
}

const CsvColumn<STR_ZONE_BARS, CsvNoRef> kZoneBarColumns[] = {
    {1,
     {22000},
     {},
     CsvShown::Always,
     CsvRole::None,
     [](const Codeplug&, const STR_ZONE_BARS& r) { return QString::number(r.OnOff); },
     [](STR_ZONE_BARS& r, CsvNoRef&, const QString& t) {
         double v = 0;
         r.OnOff = CsvNumberNoted(t, v) ? CsvRoundByte(v) : 0;
     }},
    {2,
     {22001},
     {},
     CsvShown::Always,
     CsvRole::None,
     [](const Codeplug&, const STR_ZONE_BARS& r) { return QString::number(r.Zone); },
     [](STR_ZONE_BARS& r, CsvNoRef&, const QString& t) {
         double v = 0;
         r.Zone = CsvNumberNoted(t, v) ? CsvRoundByte(v) : 255;
     }},
    {3,
     {22002},
     {},
     CsvShown::Always,
     CsvRole::None,
     BarDecimal<&STR_ZONE_BARS::LatiDegree>,
     [](STR_ZONE_BARS& r, CsvNoRef&, const QString& t) {
         double v = 0;
         r.LatiDegree = CsvNumberNoted(t, v) ? BarByte(CsvStrictInt16(t)) : 0;
     }},
    {4,
     {22005},
     {},
     CsvShown::Always,
     CsvRole::None,
     BarDecimal<&STR_ZONE_BARS::LatiKind>,
     ReadBarInt16<&STR_ZONE_BARS::LatiKind>},
    {5,
     {22006},
     {},
     CsvShown::Always,
     CsvRole::None,
     BarDecimal<&STR_ZONE_BARS::LongtiDegree>,
     ReadBarInt16<&STR_ZONE_BARS::LongtiDegree>},
    {6,
     {22009},
     {},
     CsvShown::Always,
     CsvRole::None,
     BarDecimal<&STR_ZONE_BARS::LongtiKind>,
     ReadBarInt16<&STR_ZONE_BARS::LongtiKind>},
    {7,
     {22003},
     {},
     CsvShown::Always,
     CsvRole::None,
     BarMinutes<&STR_ZONE_BARS::LatiMinInt>,
     ReadBarInt16<&STR_ZONE_BARS::LatiMinInt>},
    {8,
     {22003, 0, nullptr, "1"},
     {},
     CsvShown::Always,
     CsvRole::None,
     BarMinutes<&STR_ZONE_BARS::LatiMinMark>,
     ReadBarInt16<&STR_ZONE_BARS::LatiMinMark>},
    {9,
     {22007},
     {},
     CsvShown::Always,
     CsvRole::None,
     BarMinutes<&STR_ZONE_BARS::LongtiMinInt>,
     ReadBarInt16<&STR_ZONE_BARS::LongtiMinInt>},
    {10,
     {22007, 0, nullptr, "1"},
     {},
     CsvShown::Always,
     CsvRole::None,
     BarMinutes<&STR_ZONE_BARS::LongtiMinMark>,
     ReadBarInt16<&STR_ZONE_BARS::LongtiMinMark>},
    {11,
     {22010, 2999735, nullptr, nullptr, '('},
     {},
     CsvShown::Always,
     CsvRole::None,
     [](const Codeplug&, const STR_ZONE_BARS& r) { return QString::number(r.Radius); },
     [](STR_ZONE_BARS& r, CsvNoRef&, const QString& t) {
         double v = 0;
         if (!CsvNumber(t, v)) throw CsvValueError("not a number");
         // Two bytes in the data file.
         r.Radius = static_cast<int32_t>(CsvInRange(CsvRoundInt32(v), 0, 65535, "radius outside 0 to 65535"));
     }},
};

// --- AES and ARC4 keys -------------------------------------------------------------------------
// Keys are imported only: an export writes the header line alone, so no key leaves the program in a
// list file.

uint8_t ReadKeyByte(const QString& t) {
    double v = 0;
    return CsvNumberNoted(t, v) ? CsvRoundByte(v) : 0;
}

// A key goes to the radio as hexadecimal digits filling its field; anything else would be sent as a
// different key, so it fails the file. An entry without a key keeps its reset text "0" (or none).
bool IsHexDigit(QChar c) {
    const char16_t u = c.unicode();
    return (u >= u'0' && u <= u'9') || (u >= u'A' && u <= u'F') || (u >= u'a' && u <= u'f');
}

template <class Field>
void ReadKey(Field& field, const QString& t) {
    if (t.isEmpty() || t == u"0") {
        field = t.isEmpty() ? QStringLiteral("0") : t;
        return;
    }
    if (t.size() != Field::Length || !std::all_of(t.begin(), t.end(), [](QChar c) { return IsHexDigit(c); }))
        throw CsvValueError("key not of hexadecimal digits filling its field");
    field = t;
}

const CsvColumn<AesKey, CsvNoRef> kAesColumns[] = {
    {1,
     {0, 0, "id"},
     {},
     CsvShown::Always,
     CsvRole::None,
     nullptr,
     [](AesKey& r, CsvNoRef&, const QString& t) { r.key_id = ReadKeyByte(t); }},
    {2,
     {0, 0, "num"},
     {},
     CsvShown::Always,
     CsvRole::None,
     nullptr,
     [](AesKey& r, CsvNoRef&, const QString& t) { r.aes_key_num = ReadKeyByte(t); }},
    {3,
     {0, 0, "aeskey"},
     {},
     CsvShown::Always,
     CsvRole::None,
     nullptr,
     [](AesKey& r, CsvNoRef&, const QString& t) { ReadKey(r.EMG_Key, t); }},
};

const CsvColumn<Arc4Key, CsvNoRef> kArc4Columns[] = {
    {1,
     {0, 0, "id"},
     {},
     CsvShown::Always,
     CsvRole::None,
     nullptr,
     [](Arc4Key& r, CsvNoRef&, const QString& t) { r.key_id = ReadKeyByte(t); }},
    {2,
     {0, 0, "aeskey"},
     {},
     CsvShown::Always,
     CsvRole::None,
     nullptr,
     [](Arc4Key& r, CsvNoRef&, const QString& t) { ReadKey(r.emg_key, t); }},
};

template <class Key>
CsvTableLayout<Key> KeyLayout(int kindNumber, std::span<const CsvColumn<Key, CsvNoRef>> columns,
                              Key* (*table)(Codeplug&)) {
    return {
        .kind = kindNumber,
        .numberHeader = {},   // data lines are numbered by their position
        .columns = columns,
        .table = table,
        .count = 255,
        .refs = nullptr,
        .inUse = [](const Key&) { return false; },   // never written
        .reset = [](Key&, CsvNoRef&, int32_t) {},
        .nameOf = nullptr,
        .idKeyOf = nullptr,
        .conflicts = {},
        .resolve = nullptr,
        .exchange = nullptr,
        .resetFromWork = true,   // a key file changes only the entries it names
    };
}

}   // namespace

const CsvKind& AesKeyColumns() {
    static const CsvTableKind<AesKey> kind(
        KeyLayout<AesKey>(23, kAesColumns, [](Codeplug& s) { return s.AesKeys.data(); }));
    return kind;
}

const CsvKind& Arc4KeyColumns() {
    static const CsvTableKind<Arc4Key> kind(
        KeyLayout<Arc4Key>(24, kArc4Columns, [](Codeplug& s) { return s.Arc4Keys.data(); }));
    return kind;
}

const CsvKind& ZoneBarColumns() {
    static const CsvTableKind<STR_ZONE_BARS> kind({
        .kind = 20,
        .numberHeader = {},   // data lines are numbered by their position
        .columns = kZoneBarColumns,
        .table = [](Codeplug& s) { return s.ZONE_BARS.data(); },
        .count = 32,
        .refs = nullptr,
        .inUse = [](const STR_ZONE_BARS&) { return true; },   // all 32 are written
        .reset = [](STR_ZONE_BARS&, CsvNoRef&, int32_t) {},
        .nameOf = nullptr,
        .idKeyOf = nullptr,
        .conflicts = {},
        .resolve = nullptr,
        .exchange = nullptr,
        .resetFromWork = true,   // bars a file does not reach keep their values
    });
    return kind;
}

const CsvKind& CallBookColumns() {
    static const CsvTableKind<CB> kind({
        .kind = 4,
        .numberHeader = {10400},
        .columns = kCallBookColumns,
        .table = [](Codeplug& s) { return s.CBs.data(); },
        .count = 128,
        .refs = nullptr,
        .inUse = [](const CB& r) { return r.Valid > 0; },
        .reset =
            [](CB& r, CsvNoRef&, int32_t n) {
                r = CB{};
                r.ID = static_cast<int16_t>(n);
                r.CallID = "";
                r.CBName = "";
            },
        .nameOf = nullptr,
        .idKeyOf = nullptr,
        .conflicts = {},
        .resolve = nullptr,
        .keyColumns = {1},
    });
    return kind;
}

const CsvKind& MessageColumns() {
    static const CsvTableKind<SMSData> kind({
        .kind = 6,
        .numberHeader = {11200},
        .columns = kMessageColumns,
        .table = [](Codeplug& s) { return s.PreSMSs.data(); },
        .count = 100,
        .refs = nullptr,
        .inUse = [](const SMSData& r) { return r.Valid > 0; },
        .reset =
            [](SMSData& r, CsvNoRef&, int32_t n) {
                r = SMSData{};
                r.ID = static_cast<int16_t>(n);
                r.NoteAdd = static_cast<int16_t>(n - 1);
            },
        .nameOf = nullptr,
        .idKeyOf = nullptr,
        .conflicts = {},
        .resolve = nullptr,
        .keyColumns = {1},
    });
    return kind;
}

const CsvKind& FmColumns() {
    // Entries 1 to 100; the FM VFO behind them is not part of the list.
    static const CsvTableKind<Fmdata> kind({
        .kind = 7,
        .numberHeader = {11300},
        .columns = kFmColumns,
        .table = [](Codeplug& s) { return s.FMDadas.data(); },
        .count = 100,
        .refs = nullptr,
        .inUse = [](const Fmdata& r) { return r.Valid > 0; },
        .reset =
            [](Fmdata& r, CsvNoRef&, int32_t n) {
                r = Fmdata{};
                r.ID = static_cast<int16_t>(n);
            },
        .nameOf = nullptr,
        .idKeyOf = nullptr,
        .conflicts = {},
        .resolve = nullptr,
        .keyColumns = {1},
    });
    return kind;
}

const CsvKind& AutoRepeaterOffsetColumns() {
    static const CsvTableKind<AutoRepFreq> kind({
        .kind = 16,
        .numberHeader = {11800},
        .columns = kOffsetColumns,
        .table = [](Codeplug& s) { return s.AutoRepFreqs.data(); },
        .count = 250,
        .refs = nullptr,
        // What the export can write at all: "" below a thousandth of a MHz.
        .inUse = [](const AutoRepFreq& offset) { return offset >= 0.001; },
        .reset = [](AutoRepFreq& offset, CsvNoRef&, int32_t) { offset = 0; },
        .nameOf = nullptr,
        .idKeyOf = nullptr,
        .conflicts = {},
        .resolve = nullptr,
        .keyColumns = {1},
    });
    return kind;
}
