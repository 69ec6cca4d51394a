// The signalling settings: DTMF. Every table is written whole, free entries included. The encode
// codes are found again by counting their lines; the four single codes are one record each.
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

}  // namespace

std::vector<TableDesc> SignallingTables() { return SigDtmfTables(); }
