// The signalling settings: 2-Tone and DTMF. The 2-Tone encode IDs and decode entries carry only
// their used entries and find them again by their stored ID (encode IDs count from 1, decode
// entries from 0), so an import leaves the entries it does not name as they were. The DTMF tables
// are written whole; their encode codes are found again by counting lines.
#include "exchange/json/table_desc.h"

namespace {

DTMFData& SigDtmf(Codeplug& cp) { return cp.SettingsData.DTMFData; }

std::vector<ColumnDesc> SigDtmfCodeColumns() {
    return {Col("Code", "varchar(16)", &DTMFEncInfo::Code), Col("Length", "int", &DTMFEncInfo::Length)};
}

template <DTMFEncInfo DTMFData::*Code>
TableDesc SigDtmfCodeTable(const char* table) {
    TableDesc t;
    t.table = QString::fromLatin1(table);
    t.file = t.table + QStringLiteral(".json");
    t.record = [](Codeplug& cp, int) -> void* { return &(SigDtmf(cp).*Code); };
    t.columns = SigDtmfCodeColumns();
    return t;
}

std::vector<TableDesc> SigDtmfTables() {
    using D = DTMFData;
    TableDesc data;
    data.table = QStringLiteral("DTMFData");
    data.file = QStringLiteral("DTMFData.json");
    data.record = [](Codeplug& cp, int) -> void* { return &SigDtmf(cp); };
    data.columns = {
        Col("InterCode", "int", &D::InterCode),         Col("GroupCode", "int", &D::GroupCode),
        Col("UncodeAck", "int", &D::UncodeAck),         Col("DTMF_TM", "int", &D::DTMF_TM),
        Col("EncodeDelay", "int", &D::EncodeDelay),     Col("DTMF_DECTM", "int", &D::DTMF_DECTM),
        Col("DTMFID", "varchar(3)", &D::DTMFID),        Col("DTMF_Beep", "int", &D::DTMF_Beep),
        Col("DTMF_ENDTM", "int", &D::DTMF_ENDTM),       Col("DTMF_LOCKOUTTM", "int", &D::DTMF_LOCKOUTTM),
        Col("DTMFSpeed", "int", &D::DTMFSpeed),         Col("PTTID", "int", &D::PTTID),
        Col("D_Code", "int", &D::D_Code),
    };

    TableDesc codes;
    codes.table = QStringLiteral("DTMFEncInfo");
    codes.file = QStringLiteral("DTMFEncInfo.json");
    codes.recordCount = 16;
    codes.record = [](Codeplug& cp, int index) -> void* { return &SigDtmf(cp).EncInfo[static_cast<size_t>(index)]; };
    codes.locate = LocateRule::Stepping;
    codes.locateKey = QStringLiteral("CODE");
    codes.counter = codes.table;   // counts the lines of the whole import
    codes.columns = SigDtmfCodeColumns();

    return {data, codes, SigDtmfCodeTable<&D::EncStart>("DTMFEncStart"), SigDtmfCodeTable<&D::EncEnd>("DTMFEncEnd"),
            SigDtmfCodeTable<&D::Kill>("DTMFKill"), SigDtmfCodeTable<&D::Stun>("DTMFStun")};
}

std::vector<TableDesc> SigTone2Tables() {
    using T = Tone2Data;
    TableDesc data;
    data.table = QStringLiteral("Tone2Data");
    data.file = QStringLiteral("Tone2Data.json");
    data.record = [](Codeplug& cp, int) -> void* { return &cp.SettingsData.Tone2Data; };
    data.columns = {
        Col("Decode_FirstTone", "Double", &T::Decode_FirstTone), Col("Decode_SecondTone", "Double", &T::Decode_SecondTone),
        Col("Decode_ACK", "int", &T::Decode_ACK),               Col("Tone1", "int", &T::Tone1),
        Col("Tone2", "int", &T::Tone2),                         Col("LongTone", "int", &T::LongTone),
        Col("Interval", "int", &T::Interval),                   Col("ResetTime", "int", &T::ResetTime),
        Col("Beep", "int", &T::Beep),                           Col("DecodeType", "int", &T::DecodeType),
    };

    // The counter holds the stored ID as it stands, shared with the other lists found by ID.
    auto byId = [](const char* table, int count, int firstId) {
        TableDesc t;
        t.table = QString::fromLatin1(table);
        t.file = t.table + QStringLiteral(".json");
        t.selectTail = QStringLiteral(" where Valid>0");
        t.recordCount = count;
        t.locate = LocateRule::ByIdKey;
        t.locateKey = QStringLiteral("ID");
        t.indexBias = -firstId;
        t.counter = QStringLiteral("B");
        return t;
    };

    using I = tone2inf;
    TableDesc ids = byId("tone2inf", 24, 1);
    ids.record = [](Codeplug& cp, int index) -> void* { return &cp.SettingsData.Tone2Data.Inf[static_cast<size_t>(index)]; };
    ids.columns = {Col("ID", "int", &I::ID), Col("Valid", "int", &I::Valid), Col("FirstTone", "Double", &I::FirstTone),
                   Col("SecondTone", "Double", &I::SecondTone), Col("ToneShow", "varchar(8)", &I::ToneShow)};

    using C = Tone2_Decode;
    TableDesc decodes = byId("Tone2_Decode", 16, 0);
    decodes.record = TableRecord<&Codeplug::Tone2_Decodes>();
    decodes.columns = {Col("ID", "int", &C::ID),
                       Col("Valid", "int", &C::Valid),
                       Col("FirstTone", "double", &C::FirstTone),
                       Col("SecondTone", "Double", &C::SecondTone),
                       Col("Decode_ACK", "int", &C::Decode_ACK),
                       Col("ToneShow", "varchar(16)", &C::ToneShow)};
    return {data, ids, decodes};
}

}  // namespace

std::vector<TableDesc> SignallingTables() {
    std::vector<TableDesc> tables = SigTone2Tables();
    for (TableDesc& t : SigDtmfTables()) tables.push_back(std::move(t));
    return tables;
}
