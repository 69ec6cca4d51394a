#include "exchange/json/export_worker.h"

#include "exchange/json/json_files.h"
#include "exchange/json/staging_db.h"
#include "platform/tz_error.h"

#include <QDir>
#include <QSaveFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <memory>
#include <vector>

namespace {


using RowProgress = std::function<void(int row, int rows)>;

// Inserts the records of one table: one prepared statement, every value bound.
void InsertRecords(StagingDatabase& staging, const TableDesc& t, const Codeplug& cp, const RowProgress& onRow) {
    if (!t.insertsRecords) return;
    QSqlQuery insert(staging.db());
    if (!insert.prepare(StagingDatabase::InsertStatement(t)))
        throw TzError(ErrorKind::Bug, QStringLiteral("%1: %2").arg(t.table, insert.lastError().text()));
    // A text column declared with a type the engine does not take for text (a misspelt "varchar")
    // would store "007" as the number 7: bound as bytes it stays.
    std::vector<bool> asBytes;
    for (const ColumnDesc& c : t.columns) {
        const QString type = c.declType.toUpper();
        const bool textAffinity = type.contains(u"CHAR") || type.contains(u"CLOB") || type.contains(u"TEXT");
        asBytes.push_back(c.kind == FieldKind::Text && !textAffinity);
    }
    // The accessor hands out records of a set it may write; the export only reads them.
    Codeplug& set = const_cast<Codeplug&>(cp);
    const int count = RecordCount(t, cp);
    int rows = 0, done = 0;
    if (onRow)
        for (int i = 0; i < count; ++i) rows += !t.exported || t.exported(cp, i);
    for (int i = 0; i < count; ++i) {
        if (t.exported && !t.exported(cp, i)) continue;
        QList<QVariantList> recordRows;
        if (t.rows) {
            recordRows = t.rows(t, cp, i);
        } else {
            const void* record = t.record(set, i);
            QVariantList values;
            values.reserve(static_cast<qsizetype>(t.columns.size()));
            for (const ColumnDesc& c : t.columns) values << c.get(record);
            recordRows << values;
        }
        for (const QVariantList& values : recordRows) {
            for (int c = 0; c < static_cast<int>(values.size()); ++c)
                insert.bindValue(c, asBytes[static_cast<size_t>(c)] ? QVariant(values[c].toString().toUtf8()) : values[c]);
            if (!insert.exec())
                throw TzError(ErrorKind::IO, QStringLiteral("%1: %2").arg(t.table, insert.lastError().text()));
        }
        if (onRow) onRow(++done, rows);
    }
}

// Writes the table file of one staging table: nothing for no row, else "[", the row lines, "]".
// The text goes out in pieces, so the contact database never stands whole in memory.
void WriteTableFile(StagingDatabase& staging, const TableDesc& t, QSaveFile& file, const RowProgress& onRow) {
    QSqlQuery select(staging.db());
    select.setForwardOnly(true);
    if (!select.exec(QStringLiteral("select * from \"%1\"%2").arg(t.table, t.selectTail)))
        throw TzError(ErrorKind::IO, QStringLiteral("%1: %2").arg(t.table, select.lastError().text()));
    int rows = 0;
    if (onRow) {
        QSqlQuery count(staging.db());
        if (count.exec(QStringLiteral("select count(*) from \"%1\"%2").arg(t.table, t.selectTail)) && count.next())
            rows = count.value(0).toInt();
    }
    const QSqlRecord record = select.record();
    QStringList names;
    for (int i = 0; i < record.count(); ++i) names << record.fieldName(i);
    auto put = [&](const QString& text) {
        const QByteArray bytes = FileBytes(text);
        if (file.write(bytes) != bytes.size())
            throw TzError(ErrorKind::IO, QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(file.fileName()), file.errorString()));
    };
    QString text;
    QStringList values;
    int done = 0;
    while (select.next()) {
        if (done == 0) text = QStringLiteral("[\r\n");
        values.clear();
        for (int i = 0; i < names.size(); ++i) values << ValueText(select.value(i));
        text += RowLine(names, values) + QStringLiteral("\r\n");
        if (text.size() > 1 << 20) {
            put(text);
            text.clear();
        }
        if (onRow) onRow(++done, rows);
        else ++done;
    }
    if (done > 0) text += QStringLiteral("]\r\n");
    put(text);
}

std::unique_ptr<QSaveFile> Opened(const QString& path) {
    auto file = std::make_unique<QSaveFile>(path);
    if (!file->open(QIODevice::WriteOnly))
        throw TzError(ErrorKind::IO, QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(path), file->errorString()));
    return file;
}

}  // namespace

bool IsWritten(const TableDesc& table, const ExportOptions& options) {
    switch (table.writtenWhen) {
    case ExportChoice::Arc4Keys: return options.arc4Keys;
    case ExportChoice::AesKeys: return options.aesKeys;
    case ExportChoice::CommonKeys: return options.commonKeys;
    default: return true;
    }
}

ExportResult ExportJson(const Codeplug& cp, int16_t bandCode, const QString& indexPath, const ExportOptions& options,
                        const ExportHooks& hooks) {
    ExportResult result;
    auto progress = [&](int value) {
        if (hooks.progress) hooks.progress(value, 100);
    };
    try {
        if (indexPath.isEmpty()) throw TzError(ErrorKind::IO, QStringLiteral("No index file was chosen."));
        const QDir folder(TableFolder(indexPath));
        StagingDatabase staging;
        staging.Create(bandCode);
        progress(0);

        // Each table is inserted and its file written before the next; one transaction holds them all.
        const auto& tables = JsonTables();
        staging.db().transaction();
        std::vector<std::unique_ptr<QSaveFile>> files;
        QString index;
        int done = 0;
        for (const TableDesc& t : tables) {
            ++done;
            // The contact tables count their rows against their own maximum.
            RowProgress onRow;
            if (t.rowProgress && hooks.progress) onRow = [&](int row, int rows) { hooks.progress(row, rows); };
            InsertRecords(staging, t, cp, onRow);
            if (!IsWritten(t, options)) continue;
            files.push_back(Opened(folder.filePath(t.file)));
            WriteTableFile(staging, t, *files.back(), onRow);
            index += t.file + QStringLiteral("\r\n");
            result.files << t.file;
            if (!t.rowProgress) progress(done * 95 / static_cast<int>(tables.size()));
        }
        staging.db().commit();
        files.push_back(Opened(indexPath));
        const QByteArray indexBytes = FileBytes(index);
        if (files.back()->write(indexBytes) != indexBytes.size())
            throw TzError(ErrorKind::IO,
                          QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(indexPath), files.back()->errorString()));
        // Everything is written: now the set takes the place of the old one, the index last.
        for (auto& file : files)
            if (!file->commit())
                throw TzError(ErrorKind::IO,
                              QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(file->fileName()), file->errorString()));
        progress(100);
        result.ok = true;
    } catch (const TzError& e) {
        result.error = e.message();
        result.files.clear();
    }
    return result;
}
