#include "exchange/json/import_worker.h"

#include "app/system_probes.h"
#include "app/text_helpers.h"
#include "exchange/json/json_files.h"
#include "exchange/json/json_log.h"
#include "exchange/json/json_parser.h"
#include "exchange/json/staging_db.h"
#include "exchange/json/table_reader.h"
#include "platform/code_page.h"
#include "platform/tz_error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <string_view>

namespace {

// The lines of a file, read through one buffer in large chunks: a line is a view into the buffer,
// found by a search for its end, so a file costs one copy of its bytes and no call per line.
class LineFile {
public:
    explicit LineFile(const QString& path) : file_(path) {}
    bool open() {
        if (!file_.open(QIODevice::ReadOnly)) return false;
        utf8_ = CodePage::SkipUtf8Mark(file_);
        return true;
    }
    QString error() const { return file_.errorString(); }
    bool atEnd() const { return begin_ == end_ && (ended_ || file_.atEnd()); }
    bool tooLarge() const { return file_.size() > MaxJsonFileBytes; }
    // The part read so far, in percent.
    int percentRead() const {
        const qint64 at = file_.pos() - static_cast<qint64>(end_ - begin_);
        return file_.size() > 0 ? static_cast<int>(std::min<qint64>(100, at * 100 / file_.size())) : 100;
    }
    // The next line without its line end; tooLong when it exceeds the limit (the rest of it is
    // skipped, `skipping` called after each chunk of it).
    QString next(bool& tooLong, const std::function<void()>& skipping = {}) {
        const std::string_view bytes = nextBytes(tooLong, skipping);
        const QByteArray line = QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size()));
        return utf8_ ? QString::fromUtf8(line) : FileText(line);
    }
    // As next, the line's bytes; they stay valid until the next read.
    std::string_view nextBytes(bool& tooLong, const std::function<void()>& skipping = {}) {
        tooLong = false;
        size_t searched = 0;   // bytes of the pending line known to hold no line end
        for (;;) {
            const char* start = buffer_.get() + begin_;
            const size_t have = end_ - begin_;
            const auto* lf = have > searched
                                 ? static_cast<const char*>(std::memchr(start + searched, '\n', have - searched))
                                 : nullptr;
            if (lf) {
                const size_t n = static_cast<size_t>(lf - start);
                begin_ += n + 1;
                return Line(start, n, tooLong);
            }
            if (have > static_cast<size_t>(MaxJsonLineBytes)) {
                // Too long to be read: pass over the rest of it, chunk by chunk.
                tooLong = true;
                begin_ = end_ = 0;
                while (fill()) {
                    if (const auto* lf = static_cast<const char*>(std::memchr(buffer_.get(), '\n', end_))) {
                        begin_ = static_cast<size_t>(lf - buffer_.get()) + 1;
                        return {};
                    }
                    end_ = 0;
                    if (skipping) skipping();
                }
                return {};
            }
            searched = have;
            if (!fill()) {
                // The last line, without a line end (the pending bytes are at the buffer's start).
                begin_ = end_;
                return Line(buffer_.get(), have, tooLong);
            }
        }
    }
    bool utf8() const { return utf8_; }

private:
    // Chunks of this size keep the bytes being read in the cache; a buffer of the longest line
    // beside one chunk is made only for a line that needs it.
    static constexpr size_t Chunk = 256 * 1024;

    std::string_view Line(const char* start, size_t n, bool& tooLong) const {
        if (n > static_cast<size_t>(MaxJsonLineBytes)) {
            tooLong = true;
            return {};
        }
        if (n > 0 && start[n - 1] == '\r') --n;
        return {start, n};
    }
    // Reads the next chunk after the pending bytes, which move to the buffer's start first. False
    // at the end of the file.
    bool fill() {
        const size_t have = end_ - begin_;
        if (begin_ > 0) {
            std::memmove(buffer_.get(), buffer_.get() + begin_, have);
            begin_ = 0;
            end_ = have;
        }
        if (capacity_ < have + Chunk) {
            const size_t capacity =
                have + Chunk <= 2 * Chunk ? 2 * Chunk : static_cast<size_t>(MaxJsonLineBytes) + 1 + Chunk;
            std::unique_ptr<char[]> grown(new char[capacity]);
            if (have) std::memcpy(grown.get(), buffer_.get(), have);
            buffer_ = std::move(grown);
            capacity_ = capacity;
        }
        const qint64 read = ended_ ? 0 : file_.read(buffer_.get() + end_, static_cast<qint64>(Chunk));
        if (read <= 0) {
            ended_ = true;
            return false;
        }
        end_ += static_cast<size_t>(read);
        return true;
    }

    QFile file_;
    bool utf8_ = false;    // the file started with the UTF-8 mark
    bool ended_ = false;   // a read found nothing more
    std::unique_ptr<char[]> buffer_;
    size_t capacity_ = 0;
    size_t begin_ = 0, end_ = 0;   // the bytes read and not yet taken
};

// A line of fewer than four characters once its trailing blanks and what follows a NUL are gone.
// Counted in bytes, which are never fewer than the characters; a short line of characters that may
// take several bytes is decoded to count them.
bool ShortLine(std::string_view bytes, bool utf8, const CodePage::ByteTable& codePage) {
    size_t end = bytes.size();
    while (end > 0 && bytes[end - 1] == ' ') --end;
    // A NUL from byte 16 on leaves 16 bytes at least, which are never short: no need to look further.
    const size_t nul = bytes.substr(0, std::min<size_t>(end, 16)).find('\0');
    if (nul != std::string_view::npos) end = nul;
    if (end < 4) return true;
    if (end >= 16 || (codePage.complete && !utf8)) return false;
    const QByteArray line = QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size()));
    return RTrimAtNul(utf8 ? QString::fromUtf8(line) : CodePage::Decode(line, codePage.codePage)).size() < 4;
}

struct Run {
    ImportResult result;
    void Problem(const QString& file, int line, const QString& text) {
        if (result.problems.size() < ImportResult::MaxProblems)
            result.problems.append({file, line, text});
        else
            ++result.moreProblems;
    }
};

}   // namespace

ImportResult ImportJson(Codeplug& cp, const QString& indexPath, const ImportHooks& hooks) {
    Run run;
    const QString indexName = QFileInfo(indexPath).fileName();
    int maximum = 100;
    int shown = 0;
    auto progress = [&](int value) {
        shown = value;
        if (hooks.progress) hooks.progress(value, maximum);
    };
    try {
        StagingDatabase staging;
        staging.Create(0);

        QHash<QString, int32_t> counters;
        QHash<QString, int32_t> positions;   // entry-list positions, per table for the whole import
        for (const TableDesc& t : JsonTables())
            if (!t.counter.isEmpty() && !counters.contains(t.counter)) counters.insert(t.counter, t.counterStart);

        const QString tooLarge =
            QStringLiteral("The file is larger than %1 MB; it was not read.").arg(MaxJsonFileBytes >> 20);
        LineFile index(indexPath);
        if (!index.open()) {
            run.Problem(indexName, 0, index.error());
            return run.result;
        }
        if (index.tooLarge()) {
            run.Problem(indexName, 0, tooLarge);
            return run.result;
        }
        const QDir folder(TableFolder(indexPath));
        const CodePage::ByteTable& codePage = CodePage::TableOf(SystemAnsiCodePage());
        int indexLine = 0;
        while (!index.atEnd()) {
            bool tooLong = false;
            const QString name = index.next(tooLong);
            ++indexLine;
            if (tooLong) {
                run.Problem(indexName, indexLine, QStringLiteral("The line is too long."));
                continue;
            }
            if (RTrimAtNul(name).isEmpty()) continue;
            const TableDesc* table = FindJsonTableByFile(name);
            if (!table) {
                run.Problem(indexName, indexLine,
                            QStringLiteral("%1 is no table file of this program; skipped.").arg(QuotedInput(name)));
                continue;
            }
            const ColumnPlan listed = ListedColumns(*table, staging.Columns(table->table).join(u',').toUpper());
            int32_t localCounter = table->counterStart;
            int32_t& counter = table->counter.isEmpty() ? localCounter : counters[table->counter];
            int32_t& position = positions.insert(table->table, positions.value(table->table, -1)).value();

            LineFile file(folder.filePath(name));
            if (!file.open()) {
                // A listed file that is not there ends the import: what follows it may rely on it.
                run.Problem(name, 0, file.error());
                return run.result;
            }
            if (file.tooLarge()) {
                run.Problem(name, 0, tooLarge);
                return run.result;
            }
            if (table->rowProgress) {
                // The contact files count their lines against an estimate from the file size (a
                // contact line takes about 286 bytes).
                const qint64 lines =
                    static_cast<qint64>(RoundHalfEven(QFileInfo(folder.filePath(name)).size() / 286.0));
                if (lines > 0) maximum = static_cast<int>(std::min<qint64>(lines, INT32_MAX));
                progress(0);
            }
            // Passing over an overlong line reads up to the whole file: the bar shows how far, then
            // goes back to where the import stands.
            const auto skipping = [&] {
                if (hooks.progress) hooks.progress(file.percentRead(), 100);
            };
            int lineNo = 0;
            while (!file.atEnd()) {
                const std::string_view bytes = file.nextBytes(tooLong, skipping);
                ++lineNo;
                if (tooLong) {
                    run.Problem(name, lineNo, QStringLiteral("The line is too long."));
                    progress(shown);
                    continue;
                }
                if (ShortLine(bytes, file.utf8(), codePage)) continue;   // "[", "]", empty lines
                const LineOutcome outcome =
                    file.utf8() ? ReadTableLine(*table, cp,
                                                QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size())),
                                                counter, listed, &position)
                                : ReadTableLine(*table, cp, bytes, codePage, counter, listed, &position);
                if (!outcome.ok()) {
                    run.Problem(name, lineNo, outcome.detail);
                    if (table->failureEndsImport && outcome.kind == LineOutcome::Kind::Stopped) return run.result;
                }
                if (table->progressAfterLine >= 0) progress(table->progressAfterLine);
                if (table->rowProgress) progress(std::min(shown + 1, maximum));
            }
        }
        run.result.complete = true;
    } catch (const TzError& e) {
        qCWarning(tzJson) << "import from" << indexPath << "stopped:" << FailureText(e);
        run.Problem(indexName, 0, e.message());
    }
    maximum = 100;
    progress(100);
    return run.result;
}

QString ProblemLines(const ImportResult& result, int shown) {
    QStringList lines;
    for (const ImportProblem& p : result.problems) {
        if (lines.size() >= shown) break;
        lines << (p.line > 0 ? QStringLiteral("%1, line %2: %3").arg(p.file).arg(p.line).arg(p.text)
                             : QStringLiteral("%1: %2").arg(p.file, p.text));
    }
    const int more = static_cast<int>(result.problems.size()) - static_cast<int>(lines.size()) + result.moreProblems;
    if (more > 0) lines << QStringLiteral("... (%1 more)").arg(more);
    return lines.join(u'\n');
}
