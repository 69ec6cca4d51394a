// The channel table: the 4000 channels and the two VFOs, one row per record in use, found again on
// import by the record number in its ID column.
#include "exchange/json/table_desc.h"

// Builds the one description of the channel table. The caller gets a one-element vector, the same
// shape as the builders that return several tables.
std::vector<TableDesc> ChannelTables() {
    using C = ChannelData;
    TableDesc t;
    t.table = QStringLiteral("ChannelData");
    // The file name is set on its own, not as the table name plus .json the way the list and
    // contact tables build theirs, so the two names differ.
    t.file = QStringLiteral("ChannelDadas.json");
    // Appended as it stands, hence the leading space. It orders rows by id and, unlike the tables
    // with where Valid>0, filters nothing.
    t.selectTail = QStringLiteral(" order by id");
    t.recordCount = Codeplug::ChannelCount;
    // Record accessor over the ChannelDadas array, the same array the exported test below indexes.
    t.record = TableRecord<&Codeplug::ChannelDadas>();
    // A record is written only when its Valid is above zero, so a channel with Valid 0 or below
    // yields no row. The int index is widened to size_t to index the array.
    t.exported = [](const Codeplug& cp, int i) { return cp.ChannelDadas[static_cast<size_t>(i)].Valid > 0; };
    // Lines are matched to records by the value in their ID column, named here in upper case as
    // the other locate keys are.
    t.locate = LocateRule::ByIdKey;
    t.locateKey = QStringLiteral("ID");
    t.indexBias = -1;   // the counter holds the record number
    // Starts at 0, where the roaming channels and zones start theirs at -1.
    t.counterStart = 0;
    // A per-table value; the machine table uses 100 instead.
    t.progressAfterLine = 40;
    // Each Col ties a column name and its declared type, kept with the table's own spelling and
    // case, to a ChannelData member. ID, the locate column, comes first.
    t.columns = {
        Col("ID", "int", &C::ID),
        Col("Valid", "int", &C::Valid),
        Col("RX_Fre", "Double", &C::RX_Fre),
        Col("Dup", "Integer", &C::Dup),
        Col("Offset_Fre", "Double", &C::Offset_Fre),
        Col("Type", "Integer", &C::Type),
        Col("Power", "Integer", &C::Power),
        Col("WN", "Integer", &C::WN),
        Col("Invert", "Integer", &C::Invert),
        Col("OVIE", "Integer", &C::OVIE),
        Col("OacsuSet", "Integer", &C::OacsuSet),
        Col("TalkAround", "Integer", &C::TalkAround),
        Col("Dec_Type", "Integer", &C::Dec_Type),
        Col("Dec_CTCSS", "Integer", &C::Dec_CTCSS),
        Col("Dec_DCS", "Integer", &C::Dec_DCS),
        Col("Enc_Type", "Integer", &C::Enc_Type),
        Col("Enc_CTCSS", "integer", &C::Enc_CTCSS),
        Col("Enc_DCS", "Integer", &C::Enc_DCS),
        Col("Define_CTCSS", "Integer", &C::Define_CTCSS),
        Col("Call_ID", "Long", &C::Call_ID),
        Col("Own_ID", "Integer", &C::Own_ID),
        Col("Ptt_ID", "Integer", &C::Ptt_ID),
        Col("RepLock", "Integer", &C::RepLock),
        Col("SQLCON", "Integer", &C::SQLCON),
        Col("ScanList", "Integer", &C::ScanList),
        Col("GroupID", "Integer", &C::GroupID),
        Col("RPGA", "Integer", &C::RPGA),
        Col("RPGRCODE_2T", "Integer", &C::RPGRCODE_2T),
        Col("RPGRCODE_5T", "Integer", &C::RPGRCODE_5T),
        Col("DTMFCode", "Integer", &C::DTMFCode),
        Col("CC", "Integer", &C::CC),
        Col("Slot", "Integer", &C::Slot),
        Col("TDMA", "Integer", &C::TDMA),
        Col("TRUNK", "Integer", &C::TRUNK),
        Col("BS_Mode", "Integer", &C::BS_Mode),
        Col("EMG_Key", "Integer", &C::EMG_Key),
        Col("Alone", "Integer", &C::Alone),
        Col("Reserved_EMG_Code", "Integer", &C::Reserved_EMG_Code),
        Col("EMG_Kind", "Integer", &C::EMG_Kind),
        Col("Name", "varchar(16)", &C::Name),
        Col("Call_ID_Index", "Long", &C::Call_ID_Index),
        Col("GroupID_Index", "Integer", &C::GroupID_Index),
        Col("R2ToneDecGroup", "Integer", &C::R2ToneDecGroup),
        Col("link_measure", "integer", &C::link_measure),
        Col("simplex", "integer", &C::simplex),
        Col("AprsUpKind", "integer", &C::AprsUpKind),
        Col("AprsUpDate", "integer", &C::AprsUpDate),
        Col("DigiAprsUpDate", "integer", &C::DigiAprsUpDate),
        Col("DigiAprsUpNum", "integer", &C::DigiAprsUpNum),
        Col("Offset_Fre_Ex", "Integer", &C::Offset_Fre_Ex),
        Col("CurRoamZone", "integer", &C::CurRoamZone),
        Col("Response", "integer", &C::Response),
        Col("roam_forbid", "integer", &C::roam_forbid),
        Col("NormalEmgCode", "integer", &C::NormalEmgCode),
        Col("mul_emg", "integer", &C::mul_emg),
        Col("random_emg", "integer", &C::random_emg),
        Col("set_tdma_item_en", "integer", &C::set_tdma_item_en),
        Col("rec_only", "int", &C::rec_only),
        Col("R5toneBot", "int", &C::R5toneBot),
        Col("R5ToneEot", "int", &C::R5ToneEot),
        Col("auto_scan", "int", &C::auto_scan),
        Col("SctTxTalkAliasEn", "int", &C::SctTxTalkAliasEn),
        Col("dif_slot", "int", &C::dif_slot),
        Col("ana_aprs_mute", "int", &C::ana_aprs_mute),
        Col("AnaAprsTxPath", "int", &C::AnaAprsTxPath),
        Col("Arc4EmgCode", "int", &C::Arc4EmgCode),
        Col("ex_emg_kind", "int", &C::ex_emg_kind),
        Col("sms_rec", "int", &C::sms_rec),
        Col("TXCC", "int", &C::TXCC),
    };
    return {t};
}
