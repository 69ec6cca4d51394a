/*
 * Writes codeplug lists to CSV files through QSaveFile, so a file takes its place only at commit
 * and a failed write leaves any earlier file as it was. ExportToFile asks the kind's column table
 * for a header line and then one data line per record number from 1 to the list's maximum, and
 * passes them to LineWriter. LineWriter encodes them to the system ANSI code page in blocks of
 * about a million characters and tallies the fields that lost characters. The tally either comes
 * from the caller, so that ExportToFileList and RunExportFiles report it once after every file, or
 * is reported by ExportToFile itself.
 */
#include "exchange/csv/csv_export.h"

#include "app/lang_text.h"
#include "app/system_probes.h"
#include "app/text_helpers.h"
#include "exchange/csv/csv_kinds.h"
#include "exchange/csv/csv_log.h"
#include "exchange/csv/csv_line.h"
#include "exchange/csv/csv_values.h"
#include "platform/code_page.h"
#include "platform/reporter.h"

#include <QSaveFile>

#include <cstdint>

namespace {

// Collects lines and writes them encoded in blocks, so a 500000-line file is neither encoded line
// by line nor held twice in memory. Each line remembers its record, so that a character the code
// page cannot hold is traced to its text only in the rare block that has one.
class LineWriter {
public:
    // With the default kind and a null tally, no lost characters are counted; the list file is
    // written this way.
    LineWriter(QSaveFile& file, int kind = -1, LostCharacters* lost = nullptr)
        : file_(file), codePage_(SystemAnsiCodePage()), kind_(kind), lost_(lost) {
        // Reserved a little past the block limit, so that the line crossing the limit usually fits
        // without the string growing again.
        block_.reserve(kBlock + 1024);
    }
    // `record` 0: a line that is no record (the header).
    bool Line(const QString& text, int32_t record = 0) {
        // The offset is taken before the text is appended, so it points at the line's first
        // character; lines with record 0 get no entry.
        if (record > 0) starts_.push_back({block_.size(), record});
        block_ += text;
        block_ += QStringLiteral("\r\n");
        // True without writing while the block stays under kBlock; once it reaches kBlock, Flush's
        // result is returned, so false means a short write.
        return block_.size() < kBlock || Flush();
    }
    bool Flush() {
        replaced_.clear();
        // replaced_ receives offsets into block_, so it must be read before block_ is cleared.
        const QByteArray bytes = CodePage::Encode(block_, codePage_, replaced_);
        // CountLost scans block_ and starts_, so it has to run before both are cleared.
        if (!replaced_.empty() && lost_) CountLost();
        block_.clear();
        starts_.clear();
        // True only when every encoded byte was written; a false here comes back to the caller
        // through Line.
        return file_.write(bytes) == bytes.size();
    }

private:
    struct Start {
        qsizetype at;
        int32_t record;
    };
    // Every field of a record line that lost a character counts once.
    void CountLost() {
        // line and scanned only ever move forward, so each replaced offset is scanned from where
        // the previous one stopped.
        size_t line = 0;
        qsizetype scanned = -1, field = 0, lastField = -1;
        size_t lastLine = SIZE_MAX;
        bool quoted = false;
        for (const qsizetype at : replaced_) {
            while (line + 1 < starts_.size() && starts_[line + 1].at <= at) ++line;
            // Offsets before the first record line belong to the header. When starts_ is empty,
            // the block holds no record lines.
            if (starts_.empty() || at < starts_[line].at) continue;   // the header
            // A new line restarts the field count and the quote state at that line's start.
            if (line != lastLine) scanned = starts_[line].at, field = 0, quoted = false;
            for (; scanned < at; ++scanned) {
                if (block_[scanned] == u'"')
                    quoted = !quoted;
                else if (block_[scanned] == u',' && !quoted)
                    ++field;
            }
            // A second lost character in the same field of the same line is not counted again.
            if (line == lastLine && field == lastField) continue;
            lastLine = line;
            lastField = field;
            // Only the first text of the whole tally, which may already hold earlier files, sets
            // where the first one was.
            if (lost_->texts++ == 0) {
                lost_->kind = kind_;
                lost_->record = starts_[line].record;
            }
        }
    }

    // 1 << 20 = 1048576 UTF-16 units per block.
    static constexpr qsizetype kBlock = 1 << 20;
    QSaveFile& file_;
    int codePage_;
    int kind_;
    LostCharacters* lost_;
    QString block_;
    std::vector<Start> starts_;
    std::vector<qsizetype> replaced_;
};

void ReportLost(const LostCharacters& lost, Reporter& reporter) {
    if (lost.texts > 0) reporter.Message(LostCharactersText(lost), MsgIcon::Exclamation);
}

}   // namespace

QString LostCharactersText(const LostCharacters& lost) {
    // The arguments go in order: the count, the caption of the first one's list, and its record
    // number.
    return GetLangText(99161).arg(lost.texts).arg(ListCaption(lost.kind)).arg(lost.record);
}

std::vector<ListFileEntry> DefaultListFileEntries() {
    std::vector<ListFileEntry> entries;
    // One entry per kind from 0 to CsvKindCount - 1, each with the kind's default file name.
    for (int kind = 0; kind < CsvKindCount; ++kind) entries.push_back({kind, ListFileName(kind)});
    return entries;
}

QString GetExportHeaderLine(int kind, const CsvOptions& options) {
    const CsvKind* k = FindCsvKind(kind);
    return k ? k->HeaderLine(options) : QString();
}

QString GetExportDataLine(const Codeplug& set, int kind, int32_t number, const CsvOptions& options) {
    const CsvKind* k = FindCsvKind(kind);
    return k ? k->DataLine(set, number, options) : QString();
}

bool ExportToFile(const Codeplug& set, int kind, const QString& path, const CsvOptions& options, Reporter& reporter,
                  LostCharacters* lost) {
    // Every failure is reported with the kind and the path, and the function returns false.
    auto fail = [&] {
        reporter.Message(QStringLiteral("ExportToFileError---") + QString::number(kind) + QStringLiteral("--") + path,
                         MsgIcon::Exclamation);
        return false;
    };
    const CsvKind* k = FindCsvKind(kind);
    // A negative maximum means the number names no list.
    const int32_t limit = GetListMaxCount(kind);
    if (limit < 0 || !k) return fail();
    CsvTextsReset();
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return fail();
    LostCharacters lostHere;
    LineWriter out(file, kind, &lostHere);
    // The header goes in as record 0, so CountLost skips any character it loses.
    bool ok = out.Line(k->HeaderLine(options));
    int32_t n = 1;
    try {
        // Record numbers run from 1 to the limit. An empty data line is an unused record and is
        // skipped. The loop stops at the first failed write.
        for (; ok && n <= limit; ++n) {
            const QString line = k->DataLine(set, n, options);
            if (!line.isEmpty()) ok = out.Line(line, n);
        }
    } catch (const CsvValueError& e) {
        // n is the record whose line was being built when the value failed.
        qCInfo(tzCsv) << "export of list kind" << kind << "stopped at record" << n << "-" << FailureText(e);
        ok = false;   // a value the file cannot carry
    }
    // Because of the short circuit, a failed write skips the final flush, and any failure skips
    // commit.
    ok = ok && out.Flush() && file.commit();
    if (!ok) {
        // Drops the temporary file, so a file already at the path stays untouched.
        file.cancelWriting();
        return fail();
    }
    // With an empty tally, the whole struct is copied, so the first position comes from this file.
    // Otherwise only the count is added: a tally of 3 from kind 2 plus 5 here gives 8, still
    // pointing at kind 2.
    if (lost) {
        if (lost->texts == 0)
            *lost = lostHere;
        else
            lost->texts += lostHere.texts;
    } else {
        // Reached only after a successful commit, so characters lost in a failed file are never
        // reported.
        ReportLost(lostHere, reporter);
    }
    return true;
}

bool ExportToFileList(const Codeplug& set, const QString& path, const std::vector<ListFileEntry>& entries,
                      const CsvOptions& options, Reporter& reporter) {
    QSaveFile file(path);
    bool ok = file.open(QIODevice::WriteOnly);
    if (ok) {
        LineWriter out(file);
        // The first line is the number of entries, then one line per entry with the kind and the
        // quoted file name.
        ok = out.Line(QString::number(entries.size()));
        for (const ListFileEntry& e : entries) {
            QString line = QString::number(e.kind) + u',';
            AppendQuotedField(line, e.file);
            ok = ok && out.Line(line);
        }
        ok = ok && out.Flush() && file.commit();
    }
    if (!ok) {
        file.cancelWriting();
        reporter.Message(QStringLiteral("ExportToFileListError"), MsgIcon::Exclamation);
        return false;
    }
    LostCharacters lost;
    // Each file reports its own failure, and its result is ignored, so one failed file does not
    // stop the others or change the true result.
    for (const ListFileEntry& e : entries)
        ExportToFile(set, e.kind, ListMemberPath(path, e.file), options, reporter, &lost);
    ReportLost(lost, reporter);
    return true;
}

void RunExportFiles(const std::array<QString, 25>& paths, const Codeplug& set, Reporter& reporter,
                    const CsvOptions& options) {
    LostCharacters lost;
    for (int kind = 0; kind < CsvKindCount; ++kind) {
        // The array is indexed by kind; a path left empty after RTrimAtNul skips that kind.
        const QString path = RTrimAtNul(paths[kind]);
        if (!path.isEmpty()) ExportToFile(set, kind, path, options, reporter, &lost);
    }
    ReportLost(lost, reporter);
    // Shown after every run, even when some files failed.
    reporter.Message(QStringLiteral("Export Complete!"));
}
