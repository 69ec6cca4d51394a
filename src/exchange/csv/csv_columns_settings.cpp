// Kinds whose file is one settings record: the APRS settings (kind 19), the optional settings
// (kind 21) and the tone tips (kind 22). A file holds a header line of field names and one data line.
// The columns name fields of the settings records, found through the records' field lists, so a
// table is a list of names and headers rather than a setter per field.
//
// The staging records start as copies of the working ones, so whatever a file does not carry (a
// column it lacks, a field no column carries) keeps its working value.
#include "app/text_helpers.h"
#include "exchange/csv/csv_columns.h"
#include "exchange/csv/csv_line.h"
#include "exchange/csv/csv_values.h"
#include "model/codeplug.h"
#include "model/record_fields.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

namespace {

enum class SlotType : uint8_t { Int16, Int32, Byte, Single, Double, Text };

// Where a field lies: its record (a part of the codeplug), its offset there and its type.
struct Slot {
    int part = 0;
    size_t offset = 0;
    SlotType type = SlotType::Int16;
    int length = 0;   // characters of a text
};

using FieldSlots = std::vector<std::pair<QString, Slot>>;

// The fields of a record by name ("Name", "List(3)", "List(3).Member") with their slots; arrays and
// nested records are walked.
template <class T>
void AddSlots(FieldSlots& out, const char* base, const QString& name, const T& field, int part) {
    const size_t offset = static_cast<size_t>(reinterpret_cast<const char*>(&field) - base);
    if constexpr (std::is_same_v<T, int16_t>) {
        out.push_back({name, {part, offset, SlotType::Int16, 0}});
    } else if constexpr (std::is_same_v<T, int32_t>) {
        out.push_back({name, {part, offset, SlotType::Int32, 0}});
    } else if constexpr (std::is_same_v<T, uint8_t>) {
        out.push_back({name, {part, offset, SlotType::Byte, 0}});
    } else if constexpr (std::is_same_v<T, float>) {
        out.push_back({name, {part, offset, SlotType::Single, 0}});
    } else if constexpr (std::is_same_v<T, double>) {
        out.push_back({name, {part, offset, SlotType::Double, 0}});
    } else if constexpr (IsFixedText<T>::value) {
        out.push_back({name, {part, offset, SlotType::Text, T::Length}});
    } else if constexpr (IsStdArray<T>::value) {
        for (size_t i = 0; i < field.size(); ++i)
            AddSlots(out, base, name + u'(' + QString::number(i) + u')', field[i], part);
    } else {
        T::Fields(field, [&](const char* member, const auto& f) {
            AddSlots(out, base, name.isEmpty() ? QString::fromLatin1(member) : name + u'.' + QLatin1String(member), f,
                     part);
        });
    }
}

template <class Record>
FieldSlots SlotsOf(int part) {
    static const Record probe{};
    FieldSlots out;
    AddSlots(out, reinterpret_cast<const char*>(&probe), QString(), probe, part);
    return out;
}

Slot FindSlot(const FieldSlots& fields, const QString& name) {
    for (const auto& [n, s] : fields)
        if (n == name) return s;
    throw TzError(ErrorKind::Bug, QStringLiteral("a settings column names a field its record lacks"));
}

struct Column {
    Slot slot;
    int32_t key = 0;        // language text of the header, "OTHER"; 0 for none
    QString text;           // fixed text of the header, after the language text
    QString unquotedTail;   // written after the header's closing quote; read as part of the header
    int scale = 1;          // the file carries value x scale
    // What the data file and the radio keep of the field, where that is less than its type holds:
    // a value outside is listed and left out.
    double low = -std::numeric_limits<double>::infinity();
    double high = std::numeric_limits<double>::infinity();
    const char* range = nullptr;
};

constexpr const char* kByteRange = "number outside 0 to 255";

// What a value that is not a number does in a numeric column.
enum class NotNumber : uint8_t { Keep, Zero, Fail };

struct Layout {
    int kind = 0;
    std::vector<Column> columns;   // column n is entry n - 1
    NotNumber notNumber = NotNumber::Keep;
    bool linesEndWithComma = false;
    std::vector<char* (*)(Codeplug&)> parts;   // the records a slot's part names
    void (*copy)(Codeplug& to, const Codeplug& from) = nullptr;
};

// Numbers as the files write them: the shortest text of up to `digits` significant digits.
QString GeneralNumber(double value, int digits) {
    QString text = QString::number(value, 'g', digits);
    return text == u"-0" ? QStringLiteral("0") : text;
}

class RecordKind final : public CsvKind {
public:
    explicit RecordKind(Layout layout) : s_(std::move(layout)) {}

    int Kind() const override { return s_.kind; }
    int32_t RecordCount() const override { return 1; }
    const CsvConflictRules& Conflicts() const override { return conflicts_; }
    CsvRole RoleOf(int) const override { return CsvRole::None; }
    bool StagedInUse(const CsvStaging&, int32_t) const override { return true; }

    QString HeaderLine(const CsvOptions&) const override {
        QString line;
        for (size_t i = 0; i < s_.columns.size(); ++i) {
            if (i) line += u',';
            AppendQuotedField(line, HeaderText(s_.columns[i]));
            line += s_.columns[i].unquotedTail;
        }
        if (s_.linesEndWithComma) line += u',';
        return line;
    }

    QString DataLine(const Codeplug& set, int32_t number, const CsvOptions&) const override {
        if (number != 1) return {};
        QString line;
        line.reserve(static_cast<qsizetype>(s_.columns.size()) * 6);
        for (size_t i = 0; i < s_.columns.size(); ++i) {
            if (i) line += u',';
            AppendQuotedField(line, ValueText(set, s_.columns[i]));
        }
        if (s_.linesEndWithComma) line += u',';
        return line;
    }

    int ColumnOf(const QString& header) const override {
        for (size_t i = 0; i < s_.columns.size(); ++i)
            if (header == HeaderText(s_.columns[i]) + s_.columns[i].unquotedTail) return static_cast<int>(i) + 1;
        return -1;
    }

    void SetField(CsvStaging& staging, int32_t, int column, const QString& text) const override {
        if (column < 1 || column > static_cast<int>(s_.columns.size())) return;
        const Column& c = s_.columns[static_cast<size_t>(column - 1)];
        char* at = s_.parts[static_cast<size_t>(c.slot.part)](staging.set) + c.slot.offset;
        if (c.slot.type == SlotType::Text) {
            auto* chars = reinterpret_cast<char16_t*>(at);
            const int n = std::min<int>(c.slot.length, static_cast<int>(text.size()));
            std::memcpy(chars, text.utf16(), static_cast<size_t>(n) * sizeof(char16_t));
            std::fill(chars + n, chars + c.slot.length, u' ');
            return;
        }
        double v = 0;
        if (!CsvNumber(text, v)) {
            if (s_.notNumber == NotNumber::Fail) throw CsvValueError("not a number");
            CsvNumberNoted(text, v);   // to note it
            if (s_.notNumber == NotNumber::Keep) return;
            v = 0;
        }
        if (c.scale != 1) v = RoundHalfEven(static_cast<double>(Int16Of(v)) / c.scale);
        if (c.range) CsvInRange(v, c.low, c.high, c.range);
        Store(c.slot, at, v);
    }

    void Reset(CsvStaging& staging, const Codeplug& work) const override { s_.copy(staging.set, work); }
    void Copy(Codeplug& work, CsvStaging& staging) const override { s_.copy(work, staging.set); }

private:
    static int16_t Int16Of(double v) {
        const double r = RoundHalfEven(v);
        if (!(r >= std::numeric_limits<int16_t>::min() && r <= std::numeric_limits<int16_t>::max()))
            throw CsvRangeError("number outside the 16-bit range");
        return static_cast<int16_t>(r);
    }

    static void Store(const Slot& slot, char* at, double v) {
        switch (slot.type) {
        case SlotType::Int16: {
            const int16_t x = Int16Of(v);
            std::memcpy(at, &x, sizeof x);
            break;
        }
        case SlotType::Int32: {
            const int32_t x = CsvRoundInt32(v);
            std::memcpy(at, &x, sizeof x);
            break;
        }
        case SlotType::Byte: {
            const uint8_t x = CsvRoundByte(v);
            std::memcpy(at, &x, sizeof x);
            break;
        }
        case SlotType::Single: {
            if (std::fabs(v) > std::numeric_limits<float>::max()) throw CsvRangeError("number beyond a single");
            const float x = static_cast<float>(v);
            std::memcpy(at, &x, sizeof x);
            break;
        }
        case SlotType::Double:
            std::memcpy(at, &v, sizeof v);
            break;
        case SlotType::Text:
            break;
        }
    }

    QString HeaderText(const Column& c) const { return (c.key ? CsvText(c.key) : QString()) + c.text; }

    QString ValueText(const Codeplug& set, const Column& c) const {
        const char* at = s_.parts[static_cast<size_t>(c.slot.part)](const_cast<Codeplug&>(set)) + c.slot.offset;
        auto read = [at]<class T>(T) {
            T x;
            std::memcpy(&x, at, sizeof x);
            return x;
        };
        switch (c.slot.type) {
        case SlotType::Int16: {
            const int32_t scaled = read(int16_t{}) * c.scale;
            if (c.scale != 1 &&
                (scaled < std::numeric_limits<int16_t>::min() || scaled > std::numeric_limits<int16_t>::max()))
                throw CsvValueError("scaled value outside the 16-bit range");
            return QString::number(scaled);
        }
        case SlotType::Int32:
            return QString::number(read(int32_t{}));
        case SlotType::Byte:
            return QString::number(read(uint8_t{}) * c.scale);
        case SlotType::Single:
            return GeneralNumber(read(float{}), 7);
        case SlotType::Double:
            return GeneralNumber(read(double{}), 15);
        case SlotType::Text:
            return RTrimAtNul(QString(reinterpret_cast<const QChar*>(at), c.slot.length));
        }
        return {};
    }

    Layout s_;
    CsvConflictRules conflicts_;
};

char* OptionPart(Codeplug& s) { return reinterpret_cast<char*>(&s.SettingsData.Option); }
char* OptionalExPart(Codeplug& s) { return reinterpret_cast<char*>(&s.Optional_Ex); }
char* ToneTipPart(Codeplug& s) { return reinterpret_cast<char*>(&s.Opt_ToneTip); }
char* AprsPart(Codeplug& s) { return reinterpret_cast<char*>(&s.APRS_Information); }

// --- Tone tips ---------------------------------------------------------------------------------

Layout ToneTipLayout() {
    Layout l{.kind = 22,
             .columns = {},
             .notNumber = NotNumber::Zero,
             .linesEndWithComma = true,
             .parts = {ToneTipPart},
             .copy = [](Codeplug& to, const Codeplug& from) { to.Opt_ToneTip = from.Opt_ToneTip; }};
    // The record's order is melody by melody, step by step, frequency before time: the columns'.
    const FieldSlots fields = SlotsOf<Opt_ToneTip>(0);
    for (size_t i = 0; i < fields.size(); ++i) {
        const int melody = static_cast<int>(i / 10) + 1;
        const int step = static_cast<int>(i % 10) / 2 + 1;
        const QString name = (i % 2 == 0 ? QStringLiteral("Freq") : QStringLiteral("Time")) + QString::number(melody) +
                             QString::number(step);
        // Two bytes each in the data file.
        l.columns.push_back({fields[i].second, 0, name, {}, 1, 0, 65535, "number outside 0 to 65535"});
    }
    return l;
}

// --- Optional settings -------------------------------------------------------------------------

// Every named scalar and text of the two records but these; arrays (the programmable keys and the
// reserved bytes) are not carried either.
bool CarriedOptionField(const QString& name) {
    return !name.contains(u'(') && name != u"DigiMoniSlot" && name != u"ExtPttLock";
}

Layout OptionalSettingsLayout() {
    Layout l{.kind = 21,
             .columns = {},
             .notNumber = NotNumber::Keep,
             .linesEndWithComma = false,
             .parts = {OptionPart, OptionalExPart},
             .copy = [](Codeplug& to, const Codeplug& from) {
                 to.SettingsData.Option = from.SettingsData.Option;
                 to.Optional_Ex = from.Optional_Ex;
             }};
    for (const FieldSlots& fields : {SlotsOf<Option>(0), SlotsOf<Optional_Ex>(1)})
        for (const auto& [name, slot] : fields) {
            if (!CarriedOptionField(name)) continue;
            Column c{slot, 0, name, {}, 1};
            // The data file keeps the 16-bit options in a byte; the scan limits as 10 Hz units that
            // the radio reads back only below 0x04000000, the auto-repeater limits in four bytes.
            if (slot.part == 0 && slot.type == SlotType::Int16) c.low = 0, c.high = 255, c.range = kByteRange;
            if (slot.type == SlotType::Single)
                c.low = 0, c.high = 671.08863, c.range = "frequency outside 0 to 671.08863 MHz";
            if (slot.type == SlotType::Double)
                c.low = 0, c.high = 21474.83647, c.range = "frequency outside 0 to 21474.83647 MHz";
            l.columns.push_back(c);
        }
    return l;
}

// --- APRS settings -----------------------------------------------------------------------------

Layout AprsLayout() {
    Layout l{.kind = 19,
             .columns = {},
             .notNumber = NotNumber::Fail,
             .linesEndWithComma = false,
             .parts = {AprsPart},
             .copy = [](Codeplug& to, const Codeplug& from) { to.APRS_Information = from.APRS_Information; }};
    const FieldSlots fields = SlotsOf<APRS_Information>(0);
    // Fields the data file keeps in one byte (the position sets by their base name), and the few
    // with a wider field of their own.
    static const QStringList kBytes = {"AprsTxDelay", "AprsTxCdt",    "AprsCtc",      "AprsTxSpace",   "AprsFixTime",
                                       "AprsBeep",    "FixPoinsion",  "LatiDegree",   "LatiMinInt",    "LatiMinMark",
                                       "LatiKind",    "LongtiDegree", "LongtiMinInt", "LongtiMinMark", "LongtiKind",
                                       "DestId",      "SourceId",     "AprsTxPower",  "AprsPrewave"};
    auto add = [&](const QString& field, int32_t key, const QString& text, int scale = 1, const QString& tail = {}) {
        Column c{FindSlot(fields, field), key, text, tail, scale};
        const QString base = field.section(u'(', 0, 0).section(u'_', 0, 0);
        if (kBytes.contains(base)) c.low = 0, c.high = 255, c.range = kByteRange;
        if (field == u"AprsDcs") c.low = 0, c.high = 32767, c.range = "number outside 0 to 32767";
        if (field == u"AprsTxFreq") c.low = 0, c.high = 999.99999, c.range = "frequency outside 0 to 999.99999 MHz";
        l.columns.push_back(c);
    };
    auto at = [](const char* field, int i) { return QString::fromLatin1(field) + u'(' + QString::number(i) + u')'; };
    const QString none;
    add("AprsTxSpace", 29935, none);
    add("AprsFixTime", 29936, none);
    add("AprsRoamSet", 29953, none);
    add("FixPoinsion", 29938, none);
    add("LatiDegree", 0, "LatiDegree");
    add("LatiMinInt", 0, "LatiMinInt");
    add("LatiMinMark", 0, "LatiMinMark");
    add("LatiKind", 29947, none);
    add("LongtiDegree", 0, "LongtiDegree");
    add("LongtiMinInt", 0, "LongtiMinInt");
    add("LongtiMinMark", 0, "LongtiMinMark");
    add("LongtiKind", 29948, none);
    for (int c = 0; c < 8; ++c) {
        const QString n = QString::number(c + 1);
        add(at("DigiUpChan", c), 0, "channel" + n);
        add(at("DigiAprsSlot", c), 0, "slot" + n);
        add(at("DigiUpId1", c), 0, "Aprs Tg" + n);
        add(at("DigiUpAttr1", c), 0, "Call Type" + n);
    }
    add("DigiUpId", 29916, none);
    add("DigiUpAttr", 29952, none);
    add("AprsBsEnWait", 29954, none);
    add("AprsBeep", 29937, none);
    add("DestAdd", 29906, none);
    add("DestId", 29943, none);
    add("SourceAdd", 29907, none);
    add("SourceId", 29944, none);
    add("GpsTable", 29909, none);
    add("GpsIcon", 29910, none);
    add("GateAdd", 29908, none);
    add("AprsTxText", 29911, none);
    add("AprsTxFreq", 29905, none);
    add("AprsTxDelay", 29931, none, 20);
    add("AprsTxCdt", 29932, none);
    add("AprsCtc", 29933, none);
    add("AprsDcs", 29934, none);
    add("AprsPrewave", 29946, none, 10);
    add("AprsTxPower", 29945, none);
    for (int k = 0; k < 32; ++k) {
        const QString n = QString::number(k + 1);
        const QString entry = at("ANA_APRS", k);
        add(entry + ".RecAllow", 2999715, n);
        add(entry + ".ID", 2999716, n);
        add(entry + ".SSID", 2999717, n);
    }
    for (int b = 0; b < 9; ++b) add("AprsRecFilter_bit_" + QString::number(b), 2999722 + b, none);
    // These headers have always carried their digit after the closing quote.
    for (int f = 0; f < 8; ++f) add(at("AprsTxFreq1", f), 29917, none, 1, QString::number(f));
    const char* position[] = {"LatiDegree",   "LatiMinInt",   "LatiMinMark",   "LatiKind",
                              "LongtiDegree", "LongtiMinInt", "LongtiMinMark", "LongtiKind"};
    for (int set = 1; set <= 2; ++set) {
        const int count = set == 1 ? 4 : 3;
        const QString suffix = set == 1 ? QString() : QStringLiteral("_2");
        for (int p = 0; p < count; ++p) {
            const QString n = suffix + QString::number(p + 1);
            for (const char* field : position) {
                const QString name = QString::fromLatin1(field);
                const QString slot = at((name + u'_' + QString::number(set)).toLatin1().constData(), p);
                if (name == u"LatiKind")
                    add(slot, 29947, n);
                else if (name == u"LongtiKind")
                    add(slot, 29948, n);
                else
                    add(slot, 0, name + n);
            }
        }
    }
    return l;
}

}   // namespace

const CsvKind& ToneTipColumns() {
    static const RecordKind kind(ToneTipLayout());
    return kind;
}

const CsvKind& OptionalSettingsColumns() {
    static const RecordKind kind(OptionalSettingsLayout());
    return kind;
}

const CsvKind& AprsSettingsColumns() {
    static const RecordKind kind(AprsLayout());
    return kind;
}
