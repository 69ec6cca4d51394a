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


// Inserts the records of one table: one prepared statement, every value bound.
void InsertRecords(StagingDatabase& staging, const TableDesc& t, const Codeplug& cp) {
    if (!t.insertsRecords) return;
    QSqlQuery insert(staging.db());
    if (!insert.prepare(StagingDatabase::InsertStatement(t)))
        throw TzError(ErrorKind::Bug, QStringLiteral("%1: %2").arg(t.table, insert.lastError().text()));
    // The accessor hands out records of a set it may write; the export only reads them.
    Codeplug& set = const_cast<Codeplug&>(cp);
    for (int i = 0; i < t.recordCount; ++i) {
        if (t.exported && !t.exported(cp, i)) continue;
        QList<QVariantList> rows;
        if (t.rows) {
            rows = t.rows(t, cp, i);
        } else {
            const void* record = t.record(set, i);
            QVariantList values;
            for (const ColumnDesc& c : t.columns) values << c.get(record);
            rows << values;
        }
        for (const QVariantList& values : rows) {
            for (int c = 0; c < static_cast<int>(values.size()); ++c) {
                // A text column declared with a type the engine does not take for text (a
                // misspelt "varchar") would store "007" as the number 7: bound as bytes it stays.
                const QString type = t.columns[static_cast<size_t>(c)].declType.toUpper();
                const bool textAffinity = type.contains(u"CHAR") || type.contains(u"CLOB") || type.contains(u"TEXT");
                if (t.columns[static_cast<size_t>(c)].kind == FieldKind::Text && !textAffinity)
                    insert.bindValue(c, values[c].toString().toUtf8());
                else
                    insert.bindValue(c, values[c]);
            }
            if (!insert.exec())
                throw TzError(ErrorKind::IO, QStringLiteral("%1: %2").arg(t.table, insert.lastError().text()));
        }
    }
}

// The table file of one staging table: nothing for no row, else "[", the row lines, "]".
QByteArray TableFile(StagingDatabase& staging, const TableDesc& t) {
    QSqlQuery select(staging.db());
    select.setForwardOnly(true);
    if (!select.exec(QStringLiteral("select * from \"%1\"%2").arg(t.table, t.selectTail)))
        throw TzError(ErrorKind::IO, QStringLiteral("%1: %2").arg(t.table, select.lastError().text()));
    const QSqlRecord record = select.record();
    QStringList names;
    for (int i = 0; i < record.count(); ++i) names << record.fieldName(i);
    QString text;
    while (select.next()) {
        if (text.isEmpty()) text = QStringLiteral("[\r\n");
        QStringList values;
        for (int i = 0; i < names.size(); ++i) values << ValueText(select.value(i));
        text += RowLine(names, values) + QStringLiteral("\r\n");
    }
    if (!text.isEmpty()) text += QStringLiteral("]\r\n");
    return FileBytes(text);
}

std::unique_ptr<QSaveFile> Prepared(const QString& path, const QByteArray& bytes) {
    auto file = std::make_unique<QSaveFile>(path);
    if (!file->open(QIODevice::WriteOnly) || file->write(bytes) != bytes.size())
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

        const auto& tables = JsonTables();
        staging.db().transaction();
        for (const TableDesc& t : tables) InsertRecords(staging, t, cp);
        staging.db().commit();

        std::vector<std::unique_ptr<QSaveFile>> files;
        QString index;
        int done = 0;
        for (const TableDesc& t : tables) {
            ++done;
            if (!IsWritten(t, options)) continue;
            files.push_back(Prepared(folder.filePath(t.file), TableFile(staging, t)));
            index += t.file + QStringLiteral("\r\n");
            result.files << t.file;
            progress(done * 95 / static_cast<int>(tables.size()));
        }
        files.push_back(Prepared(indexPath, FileBytes(index)));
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
