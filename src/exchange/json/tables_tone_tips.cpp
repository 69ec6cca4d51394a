// The five tone-tip melodies (five steps each, one table per melody), the master ID and the
// talker-alias settings. A tone-tip line finds its step by counting: its Freq key steps the melody's
// own counter, so a line without Freq writes to the step of the line before it.
#include "exchange/json/table_desc.h"

namespace {

template <std::array<ToneTip, 5> Opt_ToneTip::*Melody>
TableDesc ToneTipTable(const char* letter) {
    TableDesc t;
    t.table = QStringLiteral("ToneTip_%1").arg(QLatin1String(letter));
    t.file = t.table + QStringLiteral(".json");
    t.recordCount = 5;
    t.record = [](Codeplug& cp, int index) -> void* { return &(cp.Opt_ToneTip.*Melody)[static_cast<size_t>(index)]; };
    t.locate = LocateRule::Stepping;
    t.locateKey = QStringLiteral("FREQ");
    t.counter = t.table;   // one counter per melody for the whole import
    t.columns = {Col("Freq", "integer", &ToneTip::Freq), Col("Time", "int", &ToneTip::Time)};
    return t;
}

}   // namespace

std::vector<TableDesc> ToneTipTables() {
    std::vector<TableDesc> tables = {
        ToneTipTable<&Opt_ToneTip::S>("S"), ToneTipTable<&Opt_ToneTip::E>("E"), ToneTipTable<&Opt_ToneTip::O>("O"),
        ToneTipTable<&Opt_ToneTip::A>("A"), ToneTipTable<&Opt_ToneTip::B>("B"),
    };

    TableDesc master;
    master.table = QStringLiteral("MasterCodeData");
    master.file = QStringLiteral("MasterCodeData.json");
    master.record = [](Codeplug& cp, int) -> void* { return &cp.MasterCodeData; };
    master.columns = {Col("Valid", "Integer", &MasterCodeData::Valid), Col("Code", "Integer", &MasterCodeData::Code),
                      Col("Name", "varchar(26)", &MasterCodeData::Name)};
    tables.push_back(master);

    using T = Talk_Alias;
    TableDesc alias;
    alias.table = QStringLiteral("Talk_Alias");
    alias.file = QStringLiteral("Talk_Alias.json");
    alias.record = [](Codeplug& cp, int) -> void* { return &cp.Talk_Alias; };
    alias.progressAfterLine = 43;
    alias.columns = {
        Col("SctTxTalkAliasEn", "int", &T::SctTxTalkAliasEn), Col("SctTxTalkAliasKind", "int", &T::SctTxTalkAliasKind),
        Col("ExTxTalkAliasName", "varchar(27)", &T::ExTxTalkAliasName),
        Col("SctRxTalkAliasDis", "int", &T::SctRxTalkAliasDis), Col("SctTalkAliasForm", "int", &T::SctTalkAliasForm)};
    tables.push_back(alias);
    return tables;
}
