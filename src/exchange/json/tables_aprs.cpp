// The APRS settings: one row of the scalar fields, then a table per array of the record, one row
// per element (element 0 first). An array line finds its element by counting: the column key steps
// the table's own counter, which runs on over the whole import, so extra lines are dropped.
#include "exchange/json/table_desc.h"

#include <tuple>
#include <type_traits>
#include <utility>

namespace {

// A column over an array element itself (the record a one-column table hands out).
template <class E>
ColumnDesc AprsElementCol(const char* name, const char* declType) {
    // Describes a one-column table whose record is a single array element, so get and set read and
    // write the element directly rather than a member of a struct.
    ColumnDesc c;
    c.name = QString::fromLatin1(name);
    c.declType = QString::fromLatin1(declType);
    // Floating elements go out as they are, and every integer type is widened to qlonglong. A
    // uint8_t element therefore reaches the QVariant as a number, not as a character.
    c.get = [](const void* rec) -> QVariant {
        const E v = *static_cast<const E*>(rec);
        if constexpr (std::is_floating_point_v<E>)
            return v;
        else
            return static_cast<qlonglong>(v);
    };
    // The converter is picked by the element's C++ type alone, and declType plays no part. Any
    // type other than double, int32_t or uint8_t falls through to ToInt16.
    c.set = [](void* rec, const QString& text) {
        E& v = *static_cast<E*>(rec);
        if constexpr (std::is_same_v<E, double>)
            v = ToDouble(text);
        else if constexpr (std::is_same_v<E, int32_t>)
            v = ToInt32(text);
        else if constexpr (std::is_same_v<E, uint8_t>)
            v = ToByte(text);
        else
            v = ToInt16(text);
    };
    // Keep kind in step with the converter chain above: the same three types map to their kinds
    // and everything else maps to Int16.
    c.kind = std::is_same_v<E, double>    ? FieldKind::Double
             : std::is_same_v<E, int32_t> ? FieldKind::Int32
             : std::is_same_v<E, uint8_t> ? FieldKind::Byte
                                          : FieldKind::Int16;
    return c;
}

// A is the array member's type and E its element, so recordCount is the array's length: an array
// of N elements gives records 0 to N-1.
template <auto Array>
TableDesc AprsArrayTable(const char* table, const char* column, const char* declType) {
    using A = std::remove_reference_t<decltype(std::declval<APRS_Information&>().*Array)>;
    using E = typename A::value_type;
    TableDesc t;
    // For example, table "DigiUpChan" gives the table "APRS_Information_DigiUpChan" and the file
    // "APRS_Information_DigiUpChan.json".
    t.table = QStringLiteral("APRS_Information_%1").arg(QLatin1String(table));
    t.file = t.table + QStringLiteral(".json");
    t.recordCount = static_cast<int>(std::tuple_size_v<A>);
    t.record = [](Codeplug& cp, int index) -> void* {
        return &(cp.APRS_Information.*Array)[static_cast<size_t>(index)];
    };
    // The sole column is also the locating key, so every line's one member first steps the counter
    // and is then stored at counter plus indexBias. A line past the last element stops with
    // "record … is outside the table".
    t.locate = LocateRule::Stepping;
    // Both ListedColumns and the key fallback in StoreMembers compare the locating key case aside,
    // so this key matches the column name as given.
    t.locateKey = QString::fromLatin1(column).toUpper();
    // A non-empty counter name makes StoreMembers step the shared counter, not its per-line local
    // one, so the count carries on from one line to the next.
    t.counter = t.table;   // one counter per table for the whole import
    t.columns = {AprsElementCol<E>(column, declType)};
    return t;
}

}   // namespace

std::vector<TableDesc> AprsTables() {
    using R = APRS_Information;
    TableDesc settings;
    settings.table = QStringLiteral("APRS_Information");
    settings.file = QStringLiteral("APRS_Information.json");
    // The lambda ignores the index, so every line of this table lands in the one APRS_Information
    // record.
    settings.record = [](Codeplug& cp, int) -> void* { return &cp.APRS_Information; };
    // Classify tries the column expected next first, and the byte reader's known() only skips the
    // key scan for the column expected next. Listing columns in the order the export writes them
    // keeps both of those fast paths working.
    settings.columns = {
        Col("AprsUpDate", "int", &R::AprsUpDate),
        Col("AprsTxFreq", "double", &R::AprsTxFreq),
        Col("AprsTxDelay", "int", &R::AprsTxDelay),
        Col("AprsTxCdt", "int", &R::AprsTxCdt),
        Col("AprsCtc", "int", &R::AprsCtc),
        Col("AprsDcs", "int", &R::AprsDcs),
        Col("AprsTxSpace", "int", &R::AprsTxSpace),
        Col("AprsFixTime", "int", &R::AprsFixTime),
        Col("AprsBeep", "int", &R::AprsBeep),
        Col("FixPoinsion", "int", &R::FixPoinsion),
        Col("LatiDegree", "int", &R::LatiDegree),
        Col("LatiMinInt", "int", &R::LatiMinInt),
        Col("LatiMinMark", "int", &R::LatiMinMark),
        Col("LatiKind", "int", &R::LatiKind),
        Col("LongtiDegree", "int", &R::LongtiDegree),
        Col("LongtiMinInt", "int", &R::LongtiMinInt),
        Col("LongtiMinMark", "int", &R::LongtiMinMark),
        Col("LongtiKind", "int", &R::LongtiKind),
        Col("DestAdd", "varcahr(6)", &R::DestAdd),
        Col("DestId", "int", &R::DestId),
        Col("SourceAdd", "varcahr(6)", &R::SourceAdd),
        Col("SourceId", "int", &R::SourceId),
        Col("GateAdd", "varchar(20)", &R::GateAdd),
        Col("GpsTable", "varchar(1)", &R::GpsTable),
        Col("GpsIcon", "varchar(1)", &R::GpsIcon),
        Col("AprsTxText", "varchar(60)", &R::AprsTxText),
        Col("AprsTxPower", "int", &R::AprsTxPower),
        Col("AprsPrewave", "int", &R::AprsPrewave),
        Col("AprsUpKind", "int", &R::AprsUpKind),
        Col("DigiAprsUpDate", "int", &R::DigiAprsUpDate),
        Col("DigiUpNum", "int", &R::DigiUpNum),
        Col("DigiUpId", "long", &R::DigiUpId),
        Col("DigiUpAttr", "int", &R::DigiUpAttr),
        Col("AprsRoamSet", "int", &R::AprsRoamSet),
        Col("AprsBsEnWait", "int", &R::AprsBsEnWait),
        Col("AnaAprsIdCheck", "int", &R::AnaAprsIdCheck),
        Col("GateAdd1", "varchar(36)", &R::GateAdd1),
        Col("AprsDisTime", "int", &R::AprsDisTime),
        Col("AprsHighData", "int", &R::AprsHighData),
        Col("AprsRecFilter_bit_0", "int", &R::AprsRecFilter_bit_0),
        Col("AprsRecFilter_bit_1", "int", &R::AprsRecFilter_bit_1),
        Col("AprsRecFilter_bit_2", "int", &R::AprsRecFilter_bit_2),
        Col("AprsRecFilter_bit_3", "int", &R::AprsRecFilter_bit_3),
        Col("AprsRecFilter_bit_4", "int", &R::AprsRecFilter_bit_4),
        Col("AprsRecFilter_bit_5", "int", &R::AprsRecFilter_bit_5),
        Col("AprsRecFilter_bit_6", "int", &R::AprsRecFilter_bit_6),
        Col("AprsRecFilter_bit_7", "int", &R::AprsRecFilter_bit_7),
        Col("AprsRecFilter_bit_8", "int", &R::AprsRecFilter_bit_8),
        Col("AnaAprsTxWn", "int", &R::AnaAprsTxWn),
        Col("highunit", "int", &R::highunit),
        Col("AprsPassAll", "int", &R::AprsPassAll),
    };

    // Each line fills one ANA_APRS element with three fields. Only the RecAllow member steps the
    // counter, so the ID and SSID that follow it go to the same element. A line without RecAllow
    // writes into the element of the previous count.
    TableDesc receive;
    receive.table = QStringLiteral("APRS_Information_ANA_APRS");
    receive.file = receive.table + QStringLiteral(".json");
    // With 32 entries, a 33rd RecAllow line stops at its first member, and its remaining fields
    // are not stored.
    receive.recordCount = 32;
    receive.record = [](Codeplug& cp, int index) -> void* {
        return &cp.APRS_Information.ANA_APRS[static_cast<size_t>(index)];
    };
    receive.locate = LocateRule::Stepping;
    receive.locateKey = QStringLiteral("RECALLOW");
    receive.counter = receive.table;
    receive.columns = {Col("RecAllow", "int", &ANA_APRS::RecAllow), Col("ID", "varchar(6)", &ANA_APRS::ID),
                       Col("SSID", "int", &ANA_APRS::SSID)};

    // The table name picks the file and the column name picks the JSON key. They match in every
    // array table here except ANA_AprsTxFreq1, whose lines carry the key AprsTxFreq1.
    return {
        settings,
        AprsArrayTable<&R::DigiAprsSlot>("DigiAprsSlot", "DigiAprsSlot", "int"),
        AprsArrayTable<&R::DigiUpChan>("DigiUpChan", "DigiUpChan", "int"),
        AprsArrayTable<&R::DigiUpId1>("DigiUpId1", "DigiUpId1", "int"),
        AprsArrayTable<&R::DigiUpAttr1>("DigiUpAttr1", "DigiUpAttr1", "int"),
        receive,
        AprsArrayTable<&R::AprsTxFreq1>("ANA_AprsTxFreq1", "AprsTxFreq1", "float"),
        AprsArrayTable<&R::LatiDegree_1>("LatiDegree_1", "LatiDegree_1", "int"),
        AprsArrayTable<&R::LatiDegree_2>("LatiDegree_2", "LatiDegree_2", "int"),
        AprsArrayTable<&R::LatiMinInt_1>("LatiMinInt_1", "LatiMinInt_1", "int"),
        AprsArrayTable<&R::LatiMinInt_2>("LatiMinInt_2", "LatiMinInt_2", "int"),
        AprsArrayTable<&R::LatiMinMark_1>("LatiMinMark_1", "LatiMinMark_1", "int"),
        AprsArrayTable<&R::LatiMinMark_2>("LatiMinMark_2", "LatiMinMark_2", "int"),
        AprsArrayTable<&R::LatiKind_1>("LatiKind_1", "LatiKind_1", "int"),
        AprsArrayTable<&R::LatiKind_2>("LatiKind_2", "LatiKind_2", "int"),
        AprsArrayTable<&R::LongtiDegree_1>("LongtiDegree_1", "LongtiDegree_1", "int"),
        AprsArrayTable<&R::LongtiDegree_2>("LongtiDegree_2", "LongtiDegree_2", "int"),
        AprsArrayTable<&R::LongtiMinInt_1>("LongtiMinInt_1", "LongtiMinInt_1", "int"),
        AprsArrayTable<&R::LongtiMinInt_2>("LongtiMinInt_2", "LongtiMinInt_2", "int"),
        AprsArrayTable<&R::LongtiMinMark_1>("LongtiMinMark_1", "LongtiMinMark_1", "int"),
        AprsArrayTable<&R::LongtiMinMark_2>("LongtiMinMark_2", "LongtiMinMark_2", "int"),
        AprsArrayTable<&R::LongtiKind_1>("LongtiKind_1", "LongtiKind_1", "int"),
        AprsArrayTable<&R::LongtiKind_2>("LongtiKind_2", "LongtiKind_2", "int"),
    };
}
