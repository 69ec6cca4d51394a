// The radio-ID list: all 250 entries are written, free ones included, and each line finds its entry
// again by its ID (number = index + 1).
#include "exchange/json/table_desc.h"

std::vector<TableDesc> RadioIdTables() {
    using P = Person;
    TableDesc t;
    t.table = QStringLiteral("SelfCodeData");
    t.file = QStringLiteral("SelfCodeData.json");
    t.recordCount = 250;
    t.record = TableRecord<&Codeplug::Persons>();
    t.locate = LocateRule::ByIdKey;
    t.locateKey = QStringLiteral("ID");
    t.idSubtract = 1;
    t.counter = QStringLiteral("B");
    t.columns = {
        Col("ID", "int", &P::ID), Col("Valid", "int", &P::Valid), Col("Code", "int", &P::Code),
        Col("CC", "int", &P::CC), Col("Name", "varchar(30)", &P::Name),
        Col("Reserved_Name", "varchar(1)", &P::Reserved_Name, false),
    };
    return {t};
}
