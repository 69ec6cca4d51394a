#pragma once
// The staging database of one export or import: SQLite on ":memory:", with a table per exchanged
// table (columns and declared types from the table descriptors), the tables that nothing fills,
// and the machine row. Every value goes into it as a bound parameter, so no text breaks a
// statement. It lives as long as this object; nothing reaches the disk.
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <cstdint>

struct TableDesc;

class StagingDatabase {
public:
    static constexpr const char* ModelWord = "TZ6240";

    // Opens a new, empty database (any earlier one of another object stays its own).
    StagingDatabase();
    ~StagingDatabase();
    StagingDatabase(const StagingDatabase&) = delete;
    StagingDatabase& operator=(const StagingDatabase&) = delete;

    // Creates every table and inserts the machine row with the band code. Throws TzError.
    void Create(int16_t bandCode);

    QSqlDatabase& db() { return db_; }
    // The column names of a table as created, in creation order. Throws TzError for an unknown table.
    QStringList Columns(const QString& table) const;
    // Runs a statement; throws TzError with the engine's text when it is refused.
    void Exec(const QString& sql);

    // "create table T("c1" type,...)" of a descriptor.
    static QString CreateStatement(const TableDesc& table);
    // "insert into T("c1",...) values(?,...)" of a descriptor.
    static QString InsertStatement(const TableDesc& table);

private:
    QString name_;
    QSqlDatabase db_;
};
