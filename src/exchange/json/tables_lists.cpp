// Four plain lists: the FM channels with the FM VFO, the radio IDs, the prefab messages and the
// call book. Each line finds its record again by its ID (record number = index + 1). The radio-ID
// list is written whole, free entries included; the other three only with their used entries, so
// an import leaves the entries it does not name as they were.
#include "exchange/json/table_desc.h"

namespace {

TableDesc ListTable(const char* table, int count, const char* counter) {
    TableDesc t;
    t.table = QString::fromLatin1(table);
    t.file = t.table + QStringLiteral(".json");
    t.recordCount = count;
    t.locate = LocateRule::ByIdKey;
    t.locateKey = QStringLiteral("ID");
    t.idSubtract = 1;
    t.counter = QString::fromLatin1(counter);
    return t;
}

}   // namespace

std::vector<TableDesc> ListTables() {
    TableDesc fm = ListTable("Fmdata", Codeplug::FmCount, "A");
    fm.record = TableRecord<&Codeplug::FMDadas>();
    fm.selectTail = QStringLiteral(" where Valid>0");
    fm.columns = {Col("ID", "int", &Fmdata::ID), Col("Valid", "int", &Fmdata::Valid), Col("Scan", "int", &Fmdata::Scan),
                  Col("RxFre", "double", &Fmdata::RxFre)};

    using P = Person;
    TableDesc ids = ListTable("SelfCodeData", 250, "B");
    ids.record = TableRecord<&Codeplug::Persons>();
    ids.columns = {
        Col("ID", "int", &P::ID),
        Col("Valid", "int", &P::Valid),
        Col("Code", "int", &P::Code),
        Col("CC", "int", &P::CC),
        Col("Name", "varchar(30)", &P::Name),
        Col("Reserved_Name", "varchar(1)", &P::Reserved_Name, false),
    };

    using M = SMSData;
    TableDesc sms = ListTable("SMSData", 100, "B");
    sms.record = TableRecord<&Codeplug::PreSMSs>();
    sms.selectTail = QStringLiteral(" where Valid>0");
    sms.columns = {
        Col("ID", "int", &M::ID),
        Col("Valid", "int", &M::Valid),
        Col("Type", "int", &M::Type),
        Col("Readed", "int", &M::Readed),
        Col("NextIndex", "int", &M::NextIndex),
        Col("NoteAdd", "int", &M::NoteAdd),
        Col("Seq", "int", &M::Seq),
        Col("SectorNum", "int", &M::SectorNum),
        Col("Duration", "int", &M::Duration),
        Col("Size", "Double", &M::Size),
        Col("Attr", "int", &M::Attr),
        Col("Code", "int", &M::Code),
        Col("Context", "varchar(200)", &M::Context),
    };

    TableDesc book = ListTable("CommunicationUnit", 128, "B");
    book.record = TableRecord<&Codeplug::CBs>();
    book.selectTail = QStringLiteral(" where Valid>0");
    book.columns = {
        Col("ID", "int", &CB::ID),
        Col("Valid", "int", &CB::Valid),
        Col("CallID", "varchar(14)", &CB::CallID),
        Col("Num", "int", &CB::Num),
        Col("CBName", "varchar(15)", &CB::CBName),
        Col("Reserved_Name", "varchar(1)", &CB::Reserved_Name, false),
    };
    return {fm, ids, sms, book};
}
