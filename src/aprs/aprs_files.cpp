/*
 * Moves APRS report tables to and from files. The two raw index tables are stored as fixed-size
 * record files, with the default folder being the writable folder. The decoded tables go to one
 * .dat file headed by two counts. The grids can also be exported as CSV in the system code page.
 * Each write goes through QSaveFile, and each read requires the exact file length before any table
 * is touched.
 */
#include "aprs/aprs_files.h"

#include "app/system_probes.h"
#include "aprs/aprs_layout.h"
#include "platform/app_paths.h"
#include "platform/byte_cursor.h"
#include "platform/code_page.h"
#include "platform/tz_error.h"

#include <QFile>
#include <QSaveFile>

#include <bit>
#include <cstring>
#include <memory>

namespace {

QString InFolder(const QString& folder, const char* name) {
    const QString file = QString::fromLatin1(name);
    // An empty folder means the program's writable folder.
    return folder.isEmpty() ? AppPaths::WritableFile(file) : AppPaths::Join(folder, file);
}

bool WriteWhole(const QString& path, const QByteArray& bytes, QString& why) {
    QSaveFile out(path);
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves the old file in place.
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit()) {
        why = out.errorString();
        return false;
    }
    return true;
}

// The whole file when it has exactly the length wanted.
bool ReadExact(const QString& path, qint64 length, QByteArray& bytes, QString& why) {
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly)) {
        why = in.errorString();
        return false;
    }
    // The size is checked before reading, so a truncated or oversized file is rejected without
    // being loaded.
    if (in.size() != length) {
        why = QStringLiteral("the file holds %1 bytes instead of %2").arg(in.size()).arg(length);
        return false;
    }
    bytes = in.readAll();
    if (bytes.size() != length) {
        why = in.errorString();
        return false;
    }
    return true;
}

template <class Table>
QByteArray StoreTable(const Table& table, int recordBytes) {
    QByteArray out;
    out.reserve(qsizetype(table.size()) * recordBytes);
    for (const auto& r : table) out += StoreRecord(r);
    return out;
}

template <class Table>
void LoadTable(const QByteArray& bytes, qsizetype offset, int recordBytes, Table& table) {
    // Record i starts at offset + i * recordBytes; LoadRecord reads each one from there.
    for (size_t i = 0; i < table.size(); ++i) LoadRecord(bytes, offset + qsizetype(i) * recordBytes, table[i]);
}

}   // namespace

QString AnaReportFilePath(const QString& folder) { return InFolder(folder, kAnaReportFile); }
QString DigiReportFilePath(const QString& folder) { return InFolder(folder, kDigiReportFile); }

bool WriteRawReportFiles(const AprsReports& t, QString& why, const QString& folder) {
    // The error text is prefixed with the file path, so the caller can tell which of the two files
    // failed.
    if (!WriteWhole(AnaReportFilePath(folder), StoreTable(t.StrAnaAprsRecIndexs, kAnaRecBytes), why)) {
        why = AnaReportFilePath(folder) + QStringLiteral(": ") + why;
        return false;
    }
    if (!WriteWhole(DigiReportFilePath(folder), StoreTable(t.STR_DIGI_APRS_REC_INDEXs, kDigiRecBytes), why)) {
        why = DigiReportFilePath(folder) + QStringLiteral(": ") + why;
        return false;
    }
    return true;
}

bool ReadRawReportFiles(AprsReports& t, QString& why, const QString& folder) {
    QByteArray ana;
    QByteArray digi;
    // Both files must have their full table length, kAprsRecMax records of fixed size, before
    // anything is loaded.
    if (!ReadExact(AnaReportFilePath(folder), qint64(kAprsRecMax) * kAnaRecBytes, ana, why)) {
        why = AnaReportFilePath(folder) + QStringLiteral(": ") + why;
        return false;
    }
    if (!ReadExact(DigiReportFilePath(folder), qint64(kAprsRecMax) * kDigiRecBytes, digi, why)) {
        why = DigiReportFilePath(folder) + QStringLiteral(": ") + why;
        return false;
    }
    // Loading runs only after both files have been read, so a failure on the second file leaves
    // both tables unchanged.
    LoadTable(ana, 0, kAnaRecBytes, t.StrAnaAprsRecIndexs);
    LoadTable(digi, 0, kDigiRecBytes, t.STR_DIGI_APRS_REC_INDEXs);
    return true;
}

bool SaveAprsDat(const AprsReports& t, const QString& path, QString& why) {
    if (path.isEmpty()) {
        why = QStringLiteral("no file name");
        return false;
    }
    QByteArray out;
    out.reserve(qsizetype(kDatFileBytes));
    // Layout: two 32-bit little-endian counts (shown, then weather), then the full shown table,
    // then the full weather table.
    ByteWriter::Appending(out).U32Le(uint32_t(t.AprsShowCount)).U32Le(uint32_t(t.AprsWxCount));
    out += StoreTable(t.AprsShowRecs, kShowRecBytes);
    out += StoreTable(t.AprsWxRecs, kWxRecBytes);
    return WriteWhole(path, out, why);
}

bool LoadAprsDat(AprsReports& t, const QString& path, QString& why) {
    QByteArray bytes;
    if (path.isEmpty()) {
        why = QStringLiteral("no file name");
        return false;
    }
    if (!ReadExact(path, kDatFileBytes, bytes, why)) return false;
    ByteReader counts(bytes, "received APRS file");
    const int32_t shown = counts.I32Le();
    const int32_t weather = counts.I32Le();
    // Counts are checked against the table size before anything in t is changed.
    if (shown < 0 || shown > kAprsRecMax || weather < 0 || weather > kAprsRecMax) {
        why = QStringLiteral("the file claims %1 reports and %2 weather reports; at most 513 of each fit")
                  .arg(shown)
                  .arg(weather);
        return false;
    }
    // Decoded on the side, so that a bad file leaves the window's tables as they were.
    auto loaded = std::make_unique<AprsReports>();
    // LoadRecord may throw TzError; it is turned into the why text and false.
    try {
        LoadTable(bytes, 8, kShowRecBytes, loaded->AprsShowRecs);
        // The weather table starts after the 8 count bytes and all kAprsRecMax shown records.
        LoadTable(bytes, 8 + qsizetype(kAprsRecMax) * kShowRecBytes, kWxRecBytes, loaded->AprsWxRecs);
    } catch (const TzError& e) {
        why = e.message();
        return false;
    }
    // Only the decoded tables and counts are replaced; the raw index tables and their counts in t
    // are left as they were.
    t.AprsShowRecs = loaded->AprsShowRecs;
    t.AprsWxRecs = loaded->AprsWxRecs;
    t.AprsShowCount = shown;
    t.AprsWxCount = weather;
    return true;
}

QByteArray AprsCsvBytes(const std::array<AprsGrid, 3>& grids) {
    QString text;
    for (size_t g = 0; g < grids.size(); ++g) {
        // Grid 1 shares grid 0's columns: its header row is left out.
        for (size_t r = (g == 1 ? 1 : 0); r < grids[g].Rows.size(); ++r) {
            const QStringList& cells = grids[g].Rows[r];
            for (qsizetype c = 0; c < cells.size(); ++c) {
                // Every cell but the last is quoted and followed by a comma; the last is unquoted,
                // so {a, b, c} becomes "a","b",c.
                if (c + 1 < cells.size())
                    text += QLatin1Char('"') + cells[c] + QStringLiteral("\",");
                else
                    text += cells[c];
            }
            text += QStringLiteral("\r\n");
        }
    }
    // The text is encoded in the host's ANSI code page, worked out from the stored locale id.
    return CodePage::Encode(text, SystemAnsiCodePage());
}

bool WriteAprsCsv(const std::array<AprsGrid, 3>& grids, const QString& path, QString& why) {
    if (path.isEmpty()) {
        why = QStringLiteral("no file name");
        return false;
    }
    return WriteWhole(path, AprsCsvBytes(grids), why);
}
