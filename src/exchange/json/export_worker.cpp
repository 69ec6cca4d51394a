#include "exchange/json/export_worker.h"

#include "app/lang_text.h"
#include "exchange/json/json_files.h"
#include "exchange/json/json_log.h"
#include "exchange/json/staging_db.h"
#include "platform/tz_error.h"

#include <QDir>
#include <QSaveFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

using RowProgress = std::function<void(int row, int rows)>;

// Record `index` of the table for reading only.
const void* RecordToRead(const TableDesc& t, const Codeplug& cp, int index) {
    if (t.recordToRead) return t.recordToRead(cp, index);
    return t.record(const_cast<Codeplug&>(cp), index);   // the accessor writes nothing by itself
}

// Inserts the records of one table: one prepared statement, every value bound.
void InsertRecords(StagingDatabase& staging, const TableDesc& t, const Codeplug& cp) {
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
    const int count = RecordCount(t, cp);
    for (int i = 0; i < count; ++i) {
        if (t.exported && !t.exported(cp, i)) continue;
        QList<QVariantList> recordRows;
        if (t.rows) {
            recordRows = t.rows(t, cp, i);
        } else {
            const void* record = RecordToRead(t, cp, i);
            QVariantList values;
            values.reserve(static_cast<qsizetype>(t.columns.size()));
            for (const ColumnDesc& c : t.columns) values << c.get(record);
            recordRows << values;
        }
        for (const QVariantList& values : recordRows) {
            for (int c = 0; c < static_cast<int>(values.size()); ++c)
                insert.bindValue(c,
                                 asBytes[static_cast<size_t>(c)] ? QVariant(values[c].toString().toUtf8()) : values[c]);
            if (!insert.exec())
                throw TzError(ErrorKind::IO, QStringLiteral("%1: %2").arg(t.table, insert.lastError().text()));
        }
    }
}

// Texts written with "?" for characters the code page cannot hold, over the whole export.
struct Lost {
    int texts = 0;
    QString first;   // "<table file>, record <n>"
};

// Writes a table file a megabyte at a time, so that the contact database never stands whole in memory:
// nothing for no row, else "[", the row lines, "]". Each row remembers its record, so that a
// character the code page cannot hold is traced to its text only in the rare block that has one.
class TableFileWriter {
public:
    TableFileWriter(QSaveFile& file, QStringList names, const QString& table, Lost& lost)
        : file_(file), names_(std::move(names)), table_(table), lost_(lost) {}
    // `record`: the row's record number as the file gives it.
    void Row(const QStringList& values, const QString& record) {
        if (rows_++ == 0) text_ = QStringLiteral("[\r\n");
        starts_.push_back({text_.size(), record});
        text_ += RowLine(names_, values);
        text_ += QLatin1String("\r\n");
        if (text_.size() > 1 << 20) Put();
    }
    void Finish() {
        if (rows_ > 0) text_ += QStringLiteral("]\r\n");
        Put();
    }

private:
    struct Start {
        qsizetype at;
        QString record;
    };
    void Put() {
        replaced_.clear();
        const QByteArray bytes = FileBytes(text_, replaced_);
        if (!replaced_.empty()) CountLost();
        if (file_.write(bytes) != bytes.size())
            throw TzError(ErrorKind::IO, QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(file_.fileName()),
                                                                      file_.errorString()));
        text_.clear();
        starts_.clear();
    }
    // Every value of a row that lost a character counts once. A value's quotes are escaped, so
    // `":"` only ever stands between a name and its value.
    void CountLost() {
        static const QString kBetween = QStringLiteral("\":\"");
        size_t row = 0, lastRow = SIZE_MAX;
        qsizetype member = -1, lastMember = -1;
        for (const qsizetype at : replaced_) {
            while (row + 1 < starts_.size() && starts_[row + 1].at <= at) ++row;
            if (starts_.empty() || at < starts_[row].at) continue;
            member = QStringView(text_).mid(starts_[row].at, at - starts_[row].at).count(kBetween);
            if (row == lastRow && member == lastMember) continue;
            lastRow = row;
            lastMember = member;
            if (lost_.texts++ == 0) lost_.first = QStringLiteral("%1, record %2").arg(table_, starts_[row].record);
        }
    }

    QSaveFile& file_;
    QStringList names_;
    QString table_;
    Lost& lost_;
    QString text_;
    int rows_ = 0;
    std::vector<Start> starts_;
    std::vector<qsizetype> replaced_;
};

// Where a table's rows give their record number: its identity column, else the row's place.
int RecordColumn(const TableDesc& t, const QStringList& names) {
    if (t.locate != LocateRule::ByIdKey) return -1;
    for (int i = 0; i < names.size(); ++i)
        if (names[i].toUpper() == t.locateKey) return i;
    return -1;
}

QString RecordOf(const QStringList& values, int column, int row) {
    return column >= 0 && column < values.size() ? values[column] : QString::number(row);
}

// The table file of one staging table, from its query.
void WriteTableFile(StagingDatabase& staging, const TableDesc& t, QSaveFile& file, Lost& lost) {
    QSqlQuery select(staging.db());
    select.setForwardOnly(true);
    if (!select.exec(QStringLiteral("select * from \"%1\"%2").arg(t.table, t.selectTail)))
        throw TzError(ErrorKind::IO, QStringLiteral("%1: %2").arg(t.table, select.lastError().text()));
    const QSqlRecord record = select.record();
    QStringList names;
    for (int i = 0; i < record.count(); ++i) names << record.fieldName(i);
    TableFileWriter writer(file, names, t.file, lost);
    const int recordColumn = RecordColumn(t, names);
    QStringList values;
    int row = 0;
    while (select.next()) {
        values.clear();
        for (int i = 0; i < names.size(); ++i) values << ValueText(select.value(i));
        writer.Row(values, RecordOf(values, recordColumn, ++row));
    }
    writer.Finish();
}

// The table file of a table written straight from its records (the contacts): the rows its query
// would give, in record order, without the round through the staging table. The rows are built as
// the file's bytes, a megabyte at a time: the names between the values once, the integers and the
// plain texts straight from the records; only a value with another character takes the way of
// the other tables (escaped, encoded, its lost characters counted).
void WriteRecordsFile(const TableDesc& t, const Codeplug& cp, QSaveFile& file, const RowProgress& onRow, Lost& lost) {
    QStringList names;
    for (const ColumnDesc& c : t.columns) names << c.name;
    std::vector<std::string> before;   // what precedes each value
    for (qsizetype i = 0; i < names.size(); ++i) {
        const QByteArray b =
            FileBytes((i ? QStringLiteral("\",\"") : QStringLiteral("{\"")) + names[i] + QStringLiteral("\":\""));
        before.emplace_back(b.constData(), static_cast<size_t>(b.size()));
    }
    const std::string rowEnd = "\"}\r\n";
    const int count = RecordCount(t, cp);
    auto exported = [&](int i) { return !t.exported || t.exported(cp, i); };
    int rows = 0, done = 0;
    if (onRow)
        for (int i = 0; i < count; ++i) rows += exported(i);
    const int recordColumn = RecordColumn(t, names);
    std::string bytes;
    bytes.reserve((1 << 20) + 4096);
    const auto put = [&] {
        if (file.write(bytes.data(), static_cast<qint64>(bytes.size())) != static_cast<qint64>(bytes.size()))
            throw TzError(ErrorKind::IO,
                          QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(file.fileName()), file.errorString()));
        bytes.clear();
    };
    for (int i = 0; i < count; ++i) {
        if (!exported(i)) continue;
        const void* record = RecordToRead(t, cp, i);
        if (done == 0) bytes += "[\r\n";
        for (size_t c = 0; c < t.columns.size(); ++c) {
            bytes += before[c];
            const ColumnDesc& column = t.columns[c];
            if (column.putBytes && column.putBytes(record, bytes)) continue;
            std::vector<qsizetype> replaced;
            const QByteArray value = FileBytes(EscapeJsonText(ValueText(column.get(record))), replaced);
            bytes.append(value.constData(), static_cast<size_t>(value.size()));
            if (!replaced.empty() && lost.texts++ == 0) {
                const QString id = recordColumn >= 0
                                       ? ValueText(t.columns[static_cast<size_t>(recordColumn)].get(record))
                                       : QString::number(done + 1);
                lost.first = QStringLiteral("%1, record %2").arg(t.file, id);
            }
        }
        bytes += rowEnd;
        if (bytes.size() > 1 << 20) put();
        ++done;
        if (onRow) onRow(done, rows);
    }
    if (done > 0) bytes += "]\r\n";
    put();
}

std::unique_ptr<QSaveFile> Opened(const QString& path) {
    auto file = std::make_unique<QSaveFile>(path);
    if (!file->open(QIODevice::WriteOnly))
        throw TzError(ErrorKind::IO, QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(path), file->errorString()));
    return file;
}

}   // namespace

QString LostCharactersText(const ExportResult& result) {
    return result.lostTexts > 0 ? GetLangText(99162).arg(result.lostTexts).arg(result.firstLost) : QString();
}

bool IsWritten(const TableDesc& table, const ExportOptions& options) {
    switch (table.writtenWhen) {
    case ExportChoice::Arc4Keys:
        return options.arc4Keys;
    case ExportChoice::AesKeys:
        return options.aesKeys;
    case ExportChoice::CommonKeys:
        return options.commonKeys;
    default:
        return true;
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
        Lost lost;
        QString index;
        int done = 0;
        for (const TableDesc& t : tables) {
            ++done;
            if (!t.direct) InsertRecords(staging, t, cp);
            if (!IsWritten(t, options)) continue;
            files.push_back(Opened(folder.filePath(t.file)));
            if (t.direct) {
                // The contact tables count their rows against their own maximum.
                RowProgress onRow;
                if (t.rowProgress && hooks.progress) onRow = [&](int row, int rows) { hooks.progress(row, rows); };
                WriteRecordsFile(t, cp, *files.back(), onRow, lost);
            } else {
                WriteTableFile(staging, t, *files.back(), lost);
            }
            index += t.file + QStringLiteral("\r\n");
            result.files << t.file;
            if (!t.rowProgress) progress(done * 95 / static_cast<int>(tables.size()));
        }
        staging.db().commit();
        files.push_back(Opened(indexPath));
        const QByteArray indexBytes = FileBytes(index);
        if (files.back()->write(indexBytes) != indexBytes.size())
            throw TzError(ErrorKind::IO, QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(indexPath),
                                                                      files.back()->errorString()));
        // Everything is written: now the set takes the place of the old one, the index last.
        for (auto& file : files)
            if (!file->commit())
                throw TzError(ErrorKind::IO, QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(file->fileName()),
                                                                          file->errorString()));
        progress(100);
        result.ok = true;
        result.lostTexts = lost.texts;
        result.firstLost = lost.first;
    } catch (const TzError& e) {
        qCWarning(tzJson) << "export to" << indexPath << "failed:" << FailureText(e);
        result.error = e.message();
        result.files.clear();
    }
    return result;
}
