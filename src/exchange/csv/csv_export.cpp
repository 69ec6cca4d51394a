#include "exchange/csv/csv_export.h"

#include "app/system_probes.h"
#include "app/text_helpers.h"
#include "exchange/csv/csv_kinds.h"
#include "exchange/csv/csv_log.h"
#include "exchange/csv/csv_line.h"
#include "exchange/csv/csv_values.h"
#include "platform/code_page.h"
#include "platform/reporter.h"

#include <QSaveFile>

namespace {

// Collects lines and writes them encoded in blocks, so a 500000-line file is neither encoded line
// by line nor held twice in memory.
class LineWriter {
public:
    explicit LineWriter(QSaveFile& file) : file_(file), codePage_(SystemAnsiCodePage()) { block_.reserve(kBlock + 1024); }
    bool Line(const QString& text) {
        block_ += text;
        block_ += QStringLiteral("\r\n");
        return block_.size() < kBlock || Flush();
    }
    bool Flush() {
        const QByteArray bytes = CodePage::Encode(block_, codePage_);
        block_.clear();
        return file_.write(bytes) == bytes.size();
    }

private:
    static constexpr qsizetype kBlock = 1 << 20;
    QSaveFile& file_;
    int codePage_;
    QString block_;
};

}  // namespace

std::vector<ListFileEntry> DefaultListFileEntries() {
    std::vector<ListFileEntry> entries;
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

bool ExportToFile(const Codeplug& set, int kind, const QString& path, const CsvOptions& options,
                  Reporter& reporter) {
    auto fail = [&] {
        reporter.Message(QStringLiteral("ExportToFileError---") + QString::number(kind) + QStringLiteral("--") + path,
                         MsgIcon::Exclamation);
        return false;
    };
    const CsvKind* k = FindCsvKind(kind);
    const int32_t limit = GetListMaxCount(kind);
    if (limit < 0 || !k) return fail();
    CsvTextsReset();
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return fail();
    LineWriter out(file);
    bool ok = out.Line(k->HeaderLine(options));
    int32_t n = 1;
    try {
        for (; ok && n <= limit; ++n) {
            const QString line = k->DataLine(set, n, options);
            if (!line.isEmpty()) ok = out.Line(line);
        }
    } catch (const CsvValueError& e) {
        qCInfo(tzCsv) << "export of list kind" << kind << "stopped at record" << n << "-" << FailureText(e);
        ok = false;   // a value the file cannot carry
    }
    ok = ok && out.Flush() && file.commit();
    if (!ok) {
        file.cancelWriting();
        return fail();
    }
    return true;
}

bool ExportToFileList(const Codeplug& set, const QString& path, const std::vector<ListFileEntry>& entries,
                      const CsvOptions& options, Reporter& reporter) {
    QSaveFile file(path);
    bool ok = file.open(QIODevice::WriteOnly);
    if (ok) {
        LineWriter out(file);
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
    for (const ListFileEntry& e : entries) ExportToFile(set, e.kind, ListMemberPath(path, e.file), options, reporter);
    return true;
}

void RunExportFiles(const std::array<QString, 25>& paths, const Codeplug& set, Reporter& reporter,
                    const CsvOptions& options) {
    for (int kind = 0; kind < CsvKindCount; ++kind) {
        const QString path = RTrimAtNul(paths[kind]);
        if (!path.isEmpty()) ExportToFile(set, kind, path, options, reporter);
    }
    reporter.Message(QStringLiteral("Export Complete!"));
}
