/*
 * Sets up and owns a private in-memory SQLite connection for one exchange, under a connection name
 * unique in the process. Create runs the create statement of every descriptor and of the unused
 * tables, then inserts the machine row, all inside one transaction. The insert engine then fills
 * the tables through db() with InsertStatement, and Columns reads back what was created. Any
 * refusal from the engine becomes a TzError of kind IO carrying the engine's text.
 */
#include "exchange/json/staging_db.h"

#include "exchange/json/table_desc.h"
#include "platform/tz_error.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <atomic>

namespace {

// Identifiers go in double quotes so that a table or column name that is also an SQL keyword still
// parses as a name.
QString Quoted(const QString& name) { return u'"' + name + u'"'; }

[[noreturn]] void Refused(const QString& what, const QSqlError& error) {
    throw TzError(ErrorKind::IO, what + QStringLiteral(": ") + error.text());
}

}   // namespace

StagingDatabase::StagingDatabase() {
    // The counter gives each object its own connection name, e.g. tz_json_staging_1 then
    // tz_json_staging_2; addDatabase with a name already in use would replace that earlier
    // connection.
    static std::atomic<int> serial{0};
    name_ = QStringLiteral("tz_json_staging_%1").arg(++serial);
    db_ = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name_);
    db_.setDatabaseName(QStringLiteral(":memory:"));
    if (!db_.open()) Refused(QStringLiteral("The staging database cannot be opened"), db_.lastError());
}

StagingDatabase::~StagingDatabase() {
    db_.close();
    // The handle is dropped before removeDatabase, which expects no QSqlDatabase object still
    // holding the connection.
    db_ = QSqlDatabase();
    QSqlDatabase::removeDatabase(name_);
}

QString StagingDatabase::CreateStatement(const TableDesc& table) {
    QStringList columns;
    for (const ColumnDesc& c : table.columns) columns << Quoted(c.name) + u' ' + c.declType;
    // A descriptor "T" with columns a integer and b text gives create table "T"("a" integer,"b"
    // text).
    return QStringLiteral("create table %1(%2)").arg(Quoted(table.table), columns.join(u','));
}

QString StagingDatabase::InsertStatement(const TableDesc& table) {
    QStringList columns, marks;
    for (const ColumnDesc& c : table.columns) {
        columns << Quoted(c.name);
        marks << QStringLiteral("?");
    }
    // With the same two columns this gives insert into "T"("a","b") values(?,?), one mark per
    // column in creation order.
    return QStringLiteral("insert into %1(%2) values(%3)")
        .arg(Quoted(table.table), columns.join(u','), marks.join(u','));
}

void StagingDatabase::Exec(const QString& sql) {
    QSqlQuery query(db_);
    if (!query.exec(sql)) Refused(QStringLiteral("The staging database refused a statement"), query.lastError());
}

void StagingDatabase::Create(int16_t bandCode) {
    db_.transaction();
    for (const TableDesc& t : JsonTables()) Exec(CreateStatement(t));
    // These tables only have to exist, so each gets a single id column.
    for (const QString& name : UnusedStagingTables()) Exec(QStringLiteral("create table %1(id int)").arg(Quoted(name)));
    QSqlQuery machine(db_);
    machine.prepare(QStringLiteral("insert into machine(id,type) values(?,?)"));
    machine.addBindValue(static_cast<int>(bandCode));
    machine.addBindValue(QString::fromLatin1(ModelWord));
    if (!machine.exec()) Refused(QStringLiteral("The staging database refused the machine row"), machine.lastError());
    db_.commit();
}

QStringList StagingDatabase::Columns(const QString& table) const {
    const QSqlRecord record = db_.record(table);
    // An empty record means the engine has no such table; it is reported as kind Bug, not IO.
    if (record.isEmpty()) throw TzError(ErrorKind::Bug, QStringLiteral("No staging table %1").arg(table));
    QStringList names;
    for (int i = 0; i < record.count(); ++i) names << record.fieldName(i);
    return names;
}
