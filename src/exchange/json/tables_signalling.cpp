// The signalling settings: 2-Tone, 5-Tone and DTMF. The 2-Tone and 5-Tone encode IDs and the
// 2-Tone decode entries carry only their used entries and find them again by their stored ID
// (encode IDs count from 1, 2-Tone decode entries from 0), so an import leaves the entries it does
// not name as they were. The other lists are written whole and found again by counting lines.
#include "exchange/json/table_desc.h"

namespace {

// Every DTMF table's record lambda goes through this accessor, so all six tables read and write
// the one DTMFData inside the settings.
DTMFData& SigDtmf(Codeplug& cp) { return cp.SettingsData.DTMFData; }

// The encode list and the four single-code tables share these two columns, so every DTMFEncInfo is
// exported and imported the same way.
std::vector<ColumnDesc> SigDtmfCodeColumns() {
    return {Col("Code", "varchar(16)", &DTMFEncInfo::Code), Col("Length", "int", &DTMFEncInfo::Length)};
}

// The member pointer is a template argument, so the record lambda can reach it without a capture.
// The lambda ignores its index, so every line of the table lands on that one member: for example,
// DTMFKill always writes DTMFData::Kill.
template <DTMFEncInfo DTMFData::*Code>
TableDesc SigDtmfCodeTable(const char* table) {
    TableDesc t;
    t.table = QString::fromLatin1(table);
    // The file name is the table name plus ".json", for example "DTMFStun" becomes
    // "DTMFStun.json".
    t.file = t.table + QStringLiteral(".json");
    t.record = [](Codeplug& cp, int) -> void* { return &(SigDtmf(cp).*Code); };
    t.columns = SigDtmfCodeColumns();
    return t;
}

std::vector<TableDesc> SigDtmfTables() {
    using D = DTMFData;
    // The settings table has no count or locate rule; its record lambda ignores the index and
    // always returns the DTMFData itself.
    TableDesc data;
    data.table = QStringLiteral("DTMFData");
    data.file = QStringLiteral("DTMFData.json");
    data.record = [](Codeplug& cp, int) -> void* { return &SigDtmf(cp); };
    data.columns = {
        Col("InterCode", "int", &D::InterCode),     Col("GroupCode", "int", &D::GroupCode),
        Col("UncodeAck", "int", &D::UncodeAck),     Col("DTMF_TM", "int", &D::DTMF_TM),
        Col("EncodeDelay", "int", &D::EncodeDelay), Col("DTMF_DECTM", "int", &D::DTMF_DECTM),
        Col("DTMFID", "varchar(3)", &D::DTMFID),    Col("DTMF_Beep", "int", &D::DTMF_Beep),
        Col("DTMF_ENDTM", "int", &D::DTMF_ENDTM),   Col("DTMF_LOCKOUTTM", "int", &D::DTMF_LOCKOUTTM),
        Col("DTMFSpeed", "int", &D::DTMFSpeed),     Col("PTTID", "int", &D::PTTID),
        Col("D_Code", "int", &D::D_Code),
    };

    TableDesc codes;
    codes.table = QStringLiteral("DTMFEncInfo");
    codes.file = QStringLiteral("DTMFEncInfo.json");
    // There are sixteen encode entries, EncInfo[0] to EncInfo[15]. Line positions come from
    // counting lines, not from a stored ID, because DTMFEncInfo has no ID column.
    codes.recordCount = 16;
    codes.record = [](Codeplug& cp, int index) -> void* { return &SigDtmf(cp).EncInfo[static_cast<size_t>(index)]; };
    // Each line carrying the CODE key steps the counter one place. A line without Code writes to
    // the same entry as the line before it.
    codes.locate = LocateRule::Stepping;
    codes.locateKey = QStringLiteral("CODE");
    codes.counter = codes.table;   // counts the lines of the whole import
    codes.columns = SigDtmfCodeColumns();

    // The settings record comes first, then the encode list, then the start, end, kill and stun
    // codes, each as a one-record table.
    return {data,
            codes,
            SigDtmfCodeTable<&D::EncStart>("DTMFEncStart"),
            SigDtmfCodeTable<&D::EncEnd>("DTMFEncEnd"),
            SigDtmfCodeTable<&D::Kill>("DTMFKill"),
            SigDtmfCodeTable<&D::Stun>("DTMFStun")};
}

std::vector<TableDesc> SigTone2Tables() {
    using T = Tone2Data;
    TableDesc data;
    data.table = QStringLiteral("Tone2Data");
    data.file = QStringLiteral("Tone2Data.json");
    // The Tone2 settings are one record with no locate rule, so every line writes the same
    // Tone2Data.
    data.record = [](Codeplug& cp, int) -> void* { return &cp.SettingsData.Tone2Data; };
    data.columns = {
        Col("Decode_FirstTone", "Double", &T::Decode_FirstTone),
        Col("Decode_SecondTone", "Double", &T::Decode_SecondTone),
        Col("Decode_ACK", "int", &T::Decode_ACK),
        Col("Tone1", "int", &T::Tone1),
        Col("Tone2", "int", &T::Tone2),
        Col("LongTone", "int", &T::LongTone),
        Col("Interval", "int", &T::Interval),
        Col("ResetTime", "int", &T::ResetTime),
        Col("Beep", "int", &T::Beep),
        Col("DecodeType", "int", &T::DecodeType),
    };

    // The counter holds the stored ID as it stands, shared with the other lists found by ID.
    auto byId = [](const char* table, int count, int firstId) {
        TableDesc t;
        t.table = QString::fromLatin1(table);
        t.file = t.table + QStringLiteral(".json");
        // The select tail is appended on export, so only entries with Valid above 0 travel.
        // Entries an import does not name keep their old values.
        t.selectTail = QStringLiteral(" where Valid>0");
        t.recordCount = count;
        t.locate = LocateRule::ByIdKey;
        t.locateKey = QStringLiteral("ID");
        // The bias turns the stored ID into an array index. For tone2inf (first ID 1), ID 1
        // becomes index 0 and ID 24 becomes index 23. For Tone2_Decode (first ID 0), IDs map
        // straight to indexes 0 to 15.
        t.indexBias = -firstId;
        t.counter = QStringLiteral("B");
        return t;
    };

    using I = tone2inf;
    // There are 24 encode IDs counted from 1, stored in Tone2Data::Inf inside the settings.
    TableDesc ids = byId("tone2inf", 24, 1);
    ids.record = [](Codeplug& cp, int index) -> void* {
        return &cp.SettingsData.Tone2Data.Inf[static_cast<size_t>(index)];
    };
    ids.columns = {Col("ID", "int", &I::ID), Col("Valid", "int", &I::Valid), Col("FirstTone", "Double", &I::FirstTone),
                   Col("SecondTone", "Double", &I::SecondTone), Col("ToneShow", "varchar(8)", &I::ToneShow)};

    using C = Tone2_Decode;
    // There are 16 decode entries counted from 0. Unlike the other lists, they live in
    // Codeplug::Tone2_Decodes rather than inside the settings, hence the TableRecord helper.
    TableDesc decodes = byId("Tone2_Decode", 16, 0);
    decodes.record = TableRecord<&Codeplug::Tone2_Decodes>();
    decodes.columns = {Col("ID", "int", &C::ID),
                       Col("Valid", "int", &C::Valid),
                       Col("FirstTone", "double", &C::FirstTone),
                       Col("SecondTone", "Double", &C::SecondTone),
                       Col("Decode_ACK", "int", &C::Decode_ACK),
                       Col("ToneShow", "varchar(16)", &C::ToneShow)};
    // The settings record is followed by the two lists found by ID.
    return {data, ids, decodes};
}

// This accessor is shared by every Tone5 table, so each one reaches the same Tone5Data.
Tone5Data& SigTone5(Codeplug& cp) { return cp.SettingsData.Tone5Data; }

// The start code, the end code and the hundred encode IDs are all Tone5Info and share these
// columns.
std::vector<ColumnDesc> SigTone5CodeColumns() {
    using I = Tone5Info;
    return {Col("ID", "int", &I::ID),
            Col("Valid", "int", &I::Valid),
            Col("CodeType", "int", &I::CodeType),
            Col("ToneSet", "int", &I::ToneSet),
            Col("ToneCount", "int", &I::ToneCount),
            Col("ToneLong", "int", &I::ToneLong),
            Col("Tones", "varchar(40)", &I::Tones),
            Col("ToneShow", "varchar(8)", &I::ToneShow)};
}

// This builds only the parts common to the Tone5Info tables. Callers add the record lambda, and
// for the ID list also the count and locate rule.
TableDesc SigTone5CodeTable(const char* table, const char* selectTail) {
    TableDesc t;
    t.table = QString::fromLatin1(table);
    t.file = t.table + QStringLiteral(".json");
    t.selectTail = QString::fromLatin1(selectTail);
    t.columns = SigTone5CodeColumns();
    return t;
}

template <Tone5Info Tone5Data::*Code>
TableDesc SigTone5SingleCode(const char* table, const char* selectTail) {
    TableDesc t = SigTone5CodeTable(table, selectTail);
    // As with the DTMF single codes, the index is ignored and the one member chosen by the
    // template argument is returned.
    t.record = [](Codeplug& cp, int) -> void* { return &(SigTone5(cp).*Code); };
    return t;
}

std::vector<TableDesc> SigTone5Tables() {
    using T = Tone5Data;
    TableDesc data;
    data.table = QStringLiteral("Tone5Data");
    data.file = QStringLiteral("Tone5Data.json");
    data.record = [](Codeplug& cp, int) -> void* { return &SigTone5(cp); };
    data.columns = {
        Col("Ptt_ID", "int", &T::Ptt_ID),
        Col("UncodeAck", "int", &T::UncodeAck),
        Col("UncodeToneSet", "int", &T::UncodeToneSet),
        Col("UncodeToneCount", "int", &T::UncodeToneCount),
        Col("UncodeToneLong", "int", &T::UncodeToneLong),
        Col("UncodeTones_Reserved", "varchar(6)", &T::UncodeTones_Reserved, false),
        Col("EncodeDelay", "int", &T::EncodeDelay),
        Col("EndTM", "int", &T::EndTM),
        Col("LockOutTM", "int", &T::LockOutTM),
        Col("UncodeResetTime", "int", &T::UncodeResetTime),
        Col("FirstDelay", "int", &T::FirstDelay),
        Col("Beep", "int", &T::Beep),
        Col("ANI_InterChar", "int", &T::ANI_InterChar),
        Col("StopTimeCode", "int", &T::StopTimeCode),
        Col("StopTime", "int", &T::StopTime),
        Col("DecodeTime", "int", &T::DecodeTime),
        Col("FirstDelayAfterStop", "int", &T::FirstDelayAfterStop),
        Col("UncodeTones2", "varchar(7)", &T::UncodeTones2),
        Col("R5toneDecUnits", "int", &T::R5toneDecUnits),
        Col("R5toneDecAnyId", "int", &T::R5toneDecAnyId),
    };

    // Decode codes carry no number: the k-th line fills code k.
    using C = Tone5Infomation2;
    TableDesc decodes;
    decodes.table = QStringLiteral("Tone5Infomation2");
    decodes.file = QStringLiteral("Tone5Infomation2.json");
    // There are sixteen decode codes, InfoCode[0] to InfoCode[15].
    decodes.recordCount = 16;
    decodes.record = [](Codeplug& cp, int index) -> void* {
        return &SigTone5(cp).InfoCode[static_cast<size_t>(index)];
    };
    // The CODETYPE key steps the counter: the first such line moves it from 0 to 1. The bias of -1
    // then picks InfoCode[0], and the sixteenth picks InfoCode[15].
    decodes.locate = LocateRule::Stepping;
    decodes.locateKey = QStringLiteral("CODETYPE");
    decodes.counter = decodes.table;
    decodes.counterStart = 0;   // the counter names codes 1 to 16
    decodes.indexBias = -1;
    decodes.columns = {Col("CodeType", "int", &C::CodeType), Col("UncodeAck", "int", &C::UncodeAck),
                       Col("ToneCount", "int", &C::ToneCount), Col("Tones", "varchar(13)", &C::Tones),
                       Col("ToneShow", "varchar(16)", &C::ToneShow)};

    // Only encode IDs in use are exported.
    TableDesc ids = SigTone5CodeTable("Tone5Info", " where Valid>0");
    // There are a hundred encode IDs, numbered from 1.
    ids.recordCount = 100;
    ids.record = [](Codeplug& cp, int index) -> void* { return &SigTone5(cp).Info[static_cast<size_t>(index)]; };
    ids.locate = LocateRule::ByIdKey;
    ids.locateKey = QStringLiteral("ID");
    // Stored ID 1 maps to Info[0] and ID 100 to Info[99].
    ids.indexBias = -1;
    // This list shares the "B" counter with the Tone2 lists found by ID.
    ids.counter = QStringLiteral("B");

    // The user tone set: one frequency per line, the k-th line for tone digit k - 1.
    ColumnDesc frequency;
    // Each tone-set entry is a bare int16_t rather than a record with fields, so the column is
    // built by hand. The get function widens the value to qlonglong, and the set function parses
    // the text with ToInt16.
    frequency.name = QStringLiteral("code");
    frequency.declType = QStringLiteral("int");
    frequency.kind = FieldKind::Int16;
    frequency.get = [](const void* entry) -> QVariant { return qlonglong(*static_cast<const int16_t*>(entry)); };
    frequency.set = [](void* entry, const QString& text) { *static_cast<int16_t*>(entry) = ToInt16(text); };
    TableDesc toneSet;
    toneSet.table = QStringLiteral("CurTone5DefineTS");
    toneSet.file = QStringLiteral("CurTone5DefineTS.json");
    toneSet.recordCount = 16;
    toneSet.record = [](Codeplug& cp, int index) -> void* {
        return &SigTone5(cp).CurTone5DefineTS[static_cast<size_t>(index)];
    };
    toneSet.locate = LocateRule::Stepping;
    // Each line with the CODE key steps this table's own counter, so line k fills
    // CurTone5DefineTS[k-1].
    toneSet.locateKey = QStringLiteral("CODE");
    toneSet.counter = toneSet.table;
    toneSet.columns = {frequency};

    // The settings record comes first, then the decode codes, the start and end codes, the encode
    // IDs and the user tone set.
    return {data,
            decodes,
            SigTone5SingleCode<&T::InfoStart>("Tone5InfoStart", ""),
            SigTone5SingleCode<&T::InfoEnd>("Tone5InfoEnd", " "),
            ids,
            toneSet};
}

}   // namespace

// The table list is concatenated with Tone2 first, then Tone5, then DTMF.
std::vector<TableDesc> SignallingTables() {
    std::vector<TableDesc> tables = SigTone2Tables();
    // Each group call builds a fresh vector that lives for the inner loop. That lets its tables be
    // moved, not copied, onto the end of the result.
    for (auto group : {SigTone5Tables, SigDtmfTables})
        for (TableDesc& t : group()) tables.push_back(std::move(t));
    return tables;
}
