// The digital contacts in three tables of one layout: the contact list, the contact database (up to
// 500000 records, the one large table of the exchange) and the alarm contact of the alarm record.
// Contact lines find their record by their ID (record number = index + 1); an import overlays the
// named records and leaves every other one as it was. The reserved texts are written, not read.
#include "exchange/json/table_desc.h"

namespace {

// The 18 columns; `shortId`: the ID is read as a 16-bit number and widened (the contact list and
// the alarm contact), else over the whole 32 bits (the contact database).
std::vector<ColumnDesc> ContactColumns(bool shortId) {
    using C = ContactRecord;
    std::vector<ColumnDesc> columns = {
        Col("ID", "int", &C::ID),
        Col("Valid", "int", &C::Valid),
        Col("Call_Type", "int", &C::Call_Type),
        Col("Name", "varchar(16)", &C::Name),
        Col("Reserved_Name", "varchar(2)", &C::Reserved_Name, false),
        Col("City", "varchar(15)", &C::City),
        Col("Reserved_City", "varchar(1)", &C::Reserved_City, false),
        Col("Code", "int", &C::Code),
        Col("Ring", "int", &C::Ring),
        Col("CallSign", "varchar(8)", &C::CallSign),
        Col("Reserved_CallSign", "varchar(1)", &C::Reserved_CallSign, false),
        Col("Prov", "varchar(16)", &C::Prov),
        Col("Reserved_Prov", "varchar(1)", &C::Reserved_Prov, false),
        Col("Country", "varchar(16)", &C::Country),
        Col("Reserved_Country", "varchar(1)", &C::Reserved_Country, false),
        Col("Remarks", "varchar(16)", &C::Remarks),
        Col("Reserved_Remarks", "varchar(1)", &C::Reserved_Remarks, false),
        Col("MyFriend", "int", &C::MyFriend),
    };
    if (shortId) columns.front().set = [](void* rec, const QString& text) { static_cast<C*>(rec)->ID = ToInt16(text); };
    return columns;
}

TableDesc ContactTable(const char* table, bool shortId) {
    TableDesc t;
    t.table = QString::fromLatin1(table);
    t.file = t.table + QStringLiteral(".json");
    t.selectTail = QStringLiteral(" where Valid>0");
    t.columns = ContactColumns(shortId);
    t.locate = LocateRule::ByIdKey;
    t.locateKey = QStringLiteral("ID");
    t.idSubtract = 1;
    t.rowProgress = true;
    t.direct = true;
    return t;
}

}   // namespace

std::vector<TableDesc> ContactTables() {
    TableDesc contacts = ContactTable("Contacts", true);
    contacts.recordCount = static_cast<int>(std::tuple_size_v<decltype(Codeplug::Contacts)>);
    contacts.record = TableRecord<&Codeplug::Contacts>();
    contacts.exported = [](const Codeplug& cp, int i) { return cp.Contacts[static_cast<size_t>(i)].Valid > 0; };
    contacts.counter = QStringLiteral("A");

    // A database record is exported only with Valid 1; the file's lines carry 32-bit IDs and a
    // counter of their own.
    TableDesc database = ContactTable("RxContacts", false);
    database.countIn = [](const Codeplug& cp) { return static_cast<int>(cp.RX_Contacts.size()); };
    database.record = [](Codeplug& cp, int i) -> void* { return &cp.RX_Contacts[i]; };
    database.recordToRead = [](const Codeplug& cp, int i) -> const void* { return &cp.RX_Contacts[i]; };
    database.exported = [](const Codeplug& cp, int i) { return cp.RX_Contacts[i].Valid == 1; };
    database.counter = QStringLiteral("RxContacts");
    database.counter32 = true;
    return {contacts, database};
}

TableDesc AlarmContactTable() {
    TableDesc t = ContactTable("alert_Information_contact", true);
    t.locate = LocateRule::Single;
    t.locateKey.clear();
    t.rowProgress = false;
    t.direct = false;
    t.record = [](Codeplug& cp, int) -> void* { return &cp.SettingsData.Alert.AlarmContact; };
    return t;
}
