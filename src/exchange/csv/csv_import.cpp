/*
 * Reads CSV files into a staging codeplug for one import run. CsvImportRun holds the run: Begin
 * clears the import flags and the conflict state, ImportFromFile or ImportFromFileList reads the
 * files, and Complete fixes the staged lists into the target codeplug. ImportFromFile matches the
 * header to the kind's columns and refuses files that would empty a list or replace it with
 * another list's columns. It then clears the kind's staged list and stores each data line with
 * SetRow, after CsvConflicts has checked it. Problems with single values are gathered, up to
 * kMaxProblems, for one later message. Whole-file failures are reported at once and their paths
 * remembered. RunImportFiles and RunImportList wrap a run with progress display; Finish turns the
 * run into an ImportOutcome, and the staging is released on the way out.
 */
#include "exchange/csv/csv_import.h"

#include "app/lang_text.h"
#include "app/progress.h"
#include "app/system_probes.h"
#include "app/text_helpers.h"
#include "exchange/csv/csv_kinds.h"
#include "exchange/csv/csv_log.h"
#include "exchange/csv/csv_line.h"
#include "exchange/csv/csv_values.h"
#include "model/text_keys.h"
#include "platform/code_page.h"
#include "platform/freed_memory.h"
#include "platform/reporter.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <span>
#include <vector>

namespace {

// Reads a whole file as text of the system's code page (or as UTF-8 when it starts with the UTF-8
// mark); false when it cannot be read.
bool ReadText(const QString& path, QString& text) {
    QFile f(path);
    // A file larger than CsvMaxFileBytes is refused before anything is read.
    if (!f.open(QIODevice::ReadOnly) || f.size() > CsvMaxFileBytes) return false;
    const bool utf8 = CodePage::SkipUtf8Mark(f);
    const QByteArray bytes = f.readAll();
    // Catches a read error even after a successful open.
    if (f.error() != QFile::NoError) return false;
    text = utf8 ? QString::fromUtf8(bytes) : CodePage::Decode(bytes, SystemAnsiCodePage());
    return true;
}

// Why a file cannot be read, for its message.
QString Unreadable(const QString& path) {
    const QFileInfo info(path);
    if (!info.exists()) return QStringLiteral(": no such file");
    // Shifting right by 20 gives the limit in whole megabytes.
    if (info.size() > CsvMaxFileBytes) return QStringLiteral(": larger than %1 MB").arg(CsvMaxFileBytes >> 20);
    return QStringLiteral(": cannot be read");
}

// The start of a line for a message: a line may be megabytes long.
QString Excerpt(QStringView line) {
    constexpr qsizetype kShown = 100;
    if (line.size() <= kShown) return line.toString();
    // When the 100th unit is a high surrogate, the cut is made at 99, so a surrogate pair is never
    // split.
    const qsizetype n = line[kShown - 1].isHighSurrogate() ? kShown - 1 : kShown;
    return line.left(n).toString() + QStringLiteral("...");
}

// The list whose columns take every header of a file that `k` does not wholly know: given to the
// wrong list, such a file would replace it with the few columns the two share. -1 when there is none.
int KindOfForeignHeader(const CsvKind& k, const std::vector<QString>& fields) {
    // Headers are trimmed with TrimAtNul, and blank ones are left out of both tests.
    std::vector<QString> headers;
    bool unknown = false;
    for (const QString& f : fields) {
        QString h = TrimAtNul(f);
        if (h.isEmpty()) continue;
        unknown = unknown || k.ColumnOf(h) < 0;
        headers.push_back(std::move(h));
    }
    // A file whose every header k knows is never foreign, even when it lacks columns.
    if (!unknown) return -1;
    for (int other = 0; other < CsvKindCount; ++other) {
        const CsvKind* o = FindCsvKind(other);
        if (!o || other == k.Kind()) continue;
        // The lowest-numbered other kind that knows every header wins. headers cannot be empty
        // here, because an unknown header was found.
        if (std::all_of(headers.begin(), headers.end(), [&](const QString& h) { return o->ColumnOf(h) >= 0; }))
            return other;
    }
    return -1;
}

}   // namespace

CsvImportRun::CsvImportRun(CsvStaging& staging, const Codeplug& work, Reporter& reporter, Progress& progress,
                           CsvOptions options)
    : staging_(staging), work_(work), reporter_(reporter), progress_(progress), options_(options) {}

void CsvImportRun::Begin() {
    // Must run before the first ImportFromFile of a run, because it empties the failure list, the
    // problem list and the conflict state.
    ClearImportFlags(staging_, work_);
    conflicts_.BeginRun();
    failed_.clear();
    problems_.clear();
    moreProblems_ = 0;
}

void CsvImportRun::Problem(const QString& path, qint64 line, const QString& column, const QString& reason) {
    qCInfo(tzCsv) << "value of" << path << "line" << line << "column" << column << "-" << reason;
    // Goes through List, so value problems share the cap on listed entries.
    List(QStringLiteral("%1, line %2, column \"%3\": %4").arg(path).arg(line).arg(column, reason));
}

void CsvImportRun::List(const QString& entry) {
    // Past kMaxProblems, entries are only counted for the "more" line.
    if (problems_.size() < kMaxProblems)
        problems_.append(entry);
    else
        ++moreProblems_;
}

QString CsvImportRun::ProblemsText(int shown) const {
    if (problems_.isEmpty()) return {};
    // The tail counts the stored entries not shown plus those never stored. With 30 stored, 5
    // counted and 20 shown, it reads "... (15 more)".
    QStringList lines = problems_.mid(0, shown);
    const qsizetype more = problems_.size() - lines.size() + moreProblems_;
    if (more > 0) lines << QStringLiteral("... (%1 more)").arg(more);
    return GetLangText(29106) + QStringLiteral("\r\n") + lines.join(QStringLiteral("\r\n"));
}

void CsvImportRun::Fail(const QString& label, int kind, const QString& path, const QString& where) {
    reporter_.Message(label + QString::number(kind) + QStringLiteral("--") + path + where, MsgIcon::Exclamation);
    // Each path appears once, however often its file fails.
    if (!failed_.contains(path)) failed_.append(path);
    // A failed kind is no longer marked imported; a kind outside the table is only reported.
    if (kind >= 0 && kind < CsvKindCount) staging_.imported[kind] = false;
}

int CsvImportRun::GetImportColumn(int kind, const QString& header) {
    const CsvKind* k = FindCsvKind(kind);
    return k ? k->ColumnOf(TrimAtNul(header)) : -1;
}

int32_t CsvImportRun::GetListRecordNo(int kind, const QString& text) {
    const CsvKind* k = FindCsvKind(kind);
    QString trimmed;
    return k ? k->RecordNoOf(CsvTrim(text, trimmed)) : -1;
}

bool CsvImportRun::ImportFromFile(int kind, const QString& path) {
    static const QString kHeaderFailure = QStringLiteral("ImportFromFileError---");
    static const QString kReadFailure = QStringLiteral("ImportFromFileErrorr---");
    const int32_t limit = GetListMaxCount(kind);
    const CsvKind* k = FindCsvKind(kind);
    constexpr int kGroupListsKind = 8;
    if (limit < 0 || !k) {
        Fail(kHeaderFailure, kind, path, QStringLiteral(": no list of that number"));
        // Returning true after Fail lets the run go on with the next file. Only a refused conflict
        // returns false and ends the run.
        return true;
    }
    CsvTextsReset();
    // A downloaded contact list (".cgi") comes as records of items; every other file as lines.
    const bool cgi = path.endsWith(QStringLiteral(".cgi"));
    CsvFileLines reader(path, SystemAnsiCodePage());
    std::vector<std::vector<QString>> cgiRecords;
    size_t cgiNext = 0;
    if (cgi) {
        QString text;
        bool overflow = false;
        if (!ReadText(path, text)) {
            Fail(kReadFailure, kind, path, Unreadable(path));
            return true;
        }
        // On overflow, the number given is one past the records already split.
        cgiRecords = SplitCgiRecords(text, overflow);
        if (overflow) {
            Fail(kHeaderFailure, kind, path,
                 QStringLiteral(", line %1: more than %2 fields").arg(cgiRecords.size() + 1).arg(CsvMaxFields));
            return true;
        }
    } else if (!reader.Open(CsvMaxFileBytes)) {
        Fail(kReadFailure, kind, path, Unreadable(path));
        return true;
    }

    // Header and data fields past this count, or past the header's width, are ignored.
    auto fieldCount = static_cast<size_t>(ListColumnCount(kind, options_.sameName) + 1);
    std::vector<int> map;           // field position -> column
    std::vector<QString> headers;   // field position -> header text, for messages
    // Field positions of the columns with special roles; -1 when the file has none.
    int numberPos = -1, namePos = -1, idPos = -1, typePos = -1;
    int freqPos = -1, contactPos = -1, ccPos = -1, slotPos = -1;
    SplitLine split;
    int32_t lineNo = 0;
    bool headerDone = false;
    // Set when the first line turns out to be a record: the loop then uses the same fields again
    // without reading on.
    bool headerIsData = false;

    // The line of the file the fields came from (a downloaded list counts its records).
    auto where = [&]() -> qint64 { return cgi ? static_cast<qint64>(cgiNext) : reader.LineNumber(); };
    auto next = [&]() -> bool {
        if (cgi) {
            if (cgiNext >= cgiRecords.size()) return false;
            // Records are moved out, so each one is used only once.
            split.fields = std::move(cgiRecords[cgiNext++]);
            split.overflow = false;
            split.noNul = false;
            return true;
        }
        if (!reader.Next()) return false;
        reader.Split(split);
        return true;
    };

    // The file line that stored each record, so that a record named again is said.
    std::vector<qint64> storedBy(static_cast<size_t>(limit) + 1, 0);
    // Both stay 0 while no line lies past the limit.
    qint64 pastFirst = 0, pastLast = 0;   // the file lines past the list's size that hold something

    // k may be switched to the member layout below, but record numbers are always read by the
    // kind's own rule.
    const CsvKind* const numbers = k;   // the kind's own, also where the member layout reads the file
    QString numberText;
    // A value the radio cannot hold is left out and listed, one the column does not take read by the
    // column's rule and listed; the line goes on.
    const CsvKind::RangeSink onRange = [&](size_t p, const QString& reason) {
        Problem(path, where(), headers[p], reason);
    };

    while (headerIsData || next()) {
        // Checked before the header too, so an unclosed quote anywhere, the header included,
        // refuses the file.
        if (!cgi && reader.Unclosed()) {
            // The rest of the file would be one field: the file is refused where the quote opened.
            const auto f = static_cast<size_t>(reader.QuoteField());
            // Names the header only when the headers are known and cover the field; otherwise
            // gives the 1-based field number.
            const QString column = headerDone && f < headers.size() && !headers[f].isEmpty()
                                       ? QStringLiteral("column \"%1\"").arg(headers[f])
                                       : QStringLiteral("field %1").arg(f + 1);
            Fail(kReadFailure, kind, path,
                 QStringLiteral(", line %1, %2: the quote opened there is not closed")
                     .arg(reader.QuoteLine())
                     .arg(column));
            return true;
        }
        if (!headerDone) {
            // Any header field containing the member column's text switches k to the member
            // layout. fieldCount then comes from that layout instead of ListColumnCount.
            if (kind == kGroupListsKind && std::any_of(split.fields.begin(), split.fields.end(), [](const QString& f) {
                    return f.contains(CsvText(ModelText::MemberColumn.Key()));
                })) {
                // The per-member layout: one column per member.
                k = &GroupListMemberColumns();
                fieldCount = static_cast<size_t>(options_.sameName ? 29 : 15) + 1;
            }
            const size_t n = std::min(split.fields.size(), fieldCount);
            map.assign(n, -1);
            headers.assign(n, QString());
            bool any = false;
            for (size_t p = 0; p < n; ++p) {
                headers[p] = TrimAtNul(split.fields[p]);
                map[p] = k->ColumnOf(headers[p]);
                // Only columns above 0 count, so a file that has nothing but the number column is
                // refused.
                any = any || map[p] > 0;
            }
            // A line of exactly seven fields, none known, in the contact database kind is taken as
            // a record. Its fields go to columns 1 to 7 in order.
            if (!any && kind == CsvContactDatabaseKind && split.fields.size() == 7) {
                // A downloaded list without header: radio ID, call sign, name, city, state, country,
                // remarks; its first line is the first record.
                for (size_t p = 0; p < 7; ++p) map[p] = static_cast<int>(p) + 1;
                any = true;
                headerIsData = true;
            }
            // A file that would empty or replace the list with what little it shares with it (another
            // language's file, a file of another list) is refused instead.
            const std::span<const int> keys = k->KeyColumns();
            // A header that is really data is not tested for belonging to another list.
            const int foreign = headerIsData ? -1 : KindOfForeignHeader(*k, split.fields);
            QString refused;
            if (!any)
                refused = QStringLiteral("no column of this list");
            else if (!keys.empty() && std::none_of(keys.begin(), keys.end(), [&](int key) {
                         return std::find(map.begin(), map.end(), key) != map.end();
                     }))
                refused = QStringLiteral("no \"%1\" column").arg(k->HeaderOf(keys.front()));
            else if (foreign >= 0)
                refused = QStringLiteral("the columns are those of \"%1\"").arg(ListCaption(foreign).remove(u'&'));
            if (!refused.isEmpty()) {
                Fail(kHeaderFailure, kind, path, QStringLiteral(", line %1: %2").arg(where()).arg(refused));
                return true;
            }
            for (size_t p = 0; p < map.size(); ++p) {
                const int c = map[p];
                // The first position mapped to column 0 is the number, whereas for the roles below
                // the last position wins.
                if (c == 0 && numberPos < 0) numberPos = static_cast<int>(p);
                // When two positions map to one column the later is stored last; the check follows it.
                if (c > 0 && k->RoleOf(c) == CsvRole::Name) namePos = static_cast<int>(p);
                if (c > 0 && k->RoleOf(c) == CsvRole::Id) idPos = static_cast<int>(p);
                if (c > 0 && k->RoleOf(c) == CsvRole::CallType) typePos = static_cast<int>(p);
                if (c > 0 && k->RoleOf(c) == CsvRole::Frequency) freqPos = static_cast<int>(p);
                if (c > 0 && k->RoleOf(c) == CsvRole::Contact) contactPos = static_cast<int>(p);
                if (c > 0 && k->RoleOf(c) == CsvRole::ColourCode) ccPos = static_cast<int>(p);
                if (c > 0 && k->RoleOf(c) == CsvRole::Slot) slotPos = static_cast<int>(p);
            }
            // The staged list is cleared only after the header is accepted, so a refused file
            // leaves it as it was.
            ClearListData(staging_, work_, kind);
            conflicts_.ForgetKind(kind);
            staging_.imported[kind] = true;
            headerDone = true;
            // A real header line holds no record, so the loop reads on.
            if (!headerIsData) continue;
        }
        headerIsData = false;
        if (split.overflow) {
            // Only the line reader sets overflow, so reader.Text() here is the offending line.
            reporter_.Message(QStringLiteral("Data Error,") + Excerpt(reader.Text()), MsgIcon::Exclamation);
            Fail(kReadFailure, kind, path,
                 QStringLiteral(", line %1: more than %2 fields").arg(where()).arg(CsvMaxFields));
            return true;
        }
        // Counted before the blank test, so a blank line still uses up a position. With lines A,
        // blank, B and no number column, B becomes record 3.
        ++lineNo;
        const size_t n = std::min(split.fields.size(), map.size());
        // A line whose kept fields are all empty is skipped; fields beyond the header are not
        // looked at.
        if (std::all_of(split.fields.begin(), split.fields.begin() + static_cast<qsizetype>(n),
                        [](const QString& f) { return f.isEmpty(); }))
            continue;
        // The position decides this, not the number column, so a line past the limit is dropped
        // even when it names a valid record.
        if (lineNo > limit) {   // lines past the list's size are not read, only counted for the list
            pastLast = where();
            if (pastFirst == 0) pastFirst = pastLast;
            continue;
        }

        // As GetListRecordNo, with the kind found once.
        int32_t number = numberPos >= 0 && static_cast<size_t>(numberPos) < n
                             ? numbers->RecordNoOf(CsvTrim(split.fields[numberPos], numberText, split.noNul))
                             : -1;
        if (number < 0) number = lineNo;

        // nullptr for a role the file lacks or a field this line does not reach.
        auto at = [&](int p) -> QString* { return p >= 0 && static_cast<size_t>(p) < n ? &split.fields[p] : nullptr; };
        const ChannelRowTexts channel{at(freqPos), at(contactPos), at(ccPos), at(slotPos), split.noNul};
        // A Refuse verdict is the only way out with false, and it ends the whole run without
        // Complete.
        if (conflicts_.CheckRow(*k, staging_, number, at(namePos), at(idPos), at(typePos), options_.sameName, reporter_,
                                k->Conflicts().channels ? &channel : nullptr,
                                split.noNul) == CsvConflicts::Verdict::Refuse)
            return false;
        // SetRow leaves in p the field position it was on, which names the column when a value
        // throws.
        size_t p = 0;
        try {
            k->SetRow(staging_, number, std::span<const int>(map.data(), n),
                      std::span<const QString>(split.fields.data(), n), split.noNul, p, onRange);
        } catch (const CsvValueError& e) {
            // The reason only: the field may be a key.
            qCInfo(tzCsv) << "import of" << path << "stopped at data line" << lineNo << "column" << map[p] << "-"
                          << FailureText(e);
            // A record number that fails is the number column's.
            const bool numberFailed = dynamic_cast<const CsvRecordNoError*>(&e) != nullptr && numberPos >= 0;
            // One bad value ends the file. The list was already cleared, and the records stored
            // before this line stay staged.
            Fail(kReadFailure, kind, path,
                 QStringLiteral(", line %1, column \"%2\": %3")
                     .arg(where())
                     .arg(headers[numberFailed ? static_cast<size_t>(numberPos) : p], e.message()));
            return true;
        }
        // Numbers outside 1 to limit are not tracked for repeats.
        if (number >= 1 && number <= limit) {
            qint64& by = storedBy[static_cast<size_t>(number)];
            if (by != 0)
                List(QStringLiteral("%1, line %2: record %3 again: this line replaced line %4")
                         .arg(path)
                         .arg(where())
                         .arg(number)
                         .arg(by));
            by = where();
        }
        conflicts_.Stored(*k, staging_, number);
        progress_.Next_Show_Progress_Index();
    }
    if (pastFirst != 0)
        List(QStringLiteral("%1, %2: the list holds %3")
                 .arg(path,
                      pastFirst == pastLast ? QStringLiteral("line %1").arg(pastFirst)
                                            : QStringLiteral("lines %1-%2").arg(pastFirst).arg(pastLast),
                      limit == 1 ? QStringLiteral("one record") : QStringLiteral("%1 records").arg(limit)));
    // A file holding only blank lines never cleared its list, so here the failure is only
    // reported.
    if (reader.failed())
        Fail(kReadFailure, kind, path, QStringLiteral(": reading failed"));
    else if (!headerDone)   // nothing but blank lines: no list to replace
        Fail(kHeaderFailure, kind, path, QStringLiteral(": no header line"));
    // True even after a reported failure, so the caller goes on with the next file.
    return true;
}

bool CsvImportRun::ImportFromFileList(const QString& path) {
    QString text;
    if (!ReadText(path, text)) {
        reporter_.Message(QStringLiteral("ImportFromFileListError"), MsgIcon::Exclamation);
        return false;
    }
    CsvLineReader reader(std::move(text));
    QStringView line;
    // An empty list file, a bad count, or no usable entries returns false without a message.
    if (!reader.Next(line)) return false;
    bool ok = false;
    const int count = line.trimmed().toInt(&ok);
    if (!ok || count < 1) return false;

    struct Entry {
        int kind;
        QString file;
    };
    std::vector<Entry> entries;
    SplitLine split;
    // Lines with fewer than two fields are skipped and do not count toward the announced number.
    while (static_cast<int>(entries.size()) < count && reader.Next(line)) {
        SplitListLine(line, split);
        if (split.fields.size() < 2) continue;
        bool kindOk = false;
        const int kind = TrimAtNul(split.fields[0]).toInt(&kindOk);
        // A kind that does not parse becomes -1, which ImportFromFile reports as no such list. The
        // file name is resolved beside the list file.
        entries.push_back({kindOk ? kind : -1, ListMemberPath(path, TrimAtNul(split.fields[1]))});
    }
    if (entries.empty()) return false;

    progress_.Init_Progress();
    for (const Entry& e : entries) progress_.Add_Progress_Step(GetListMaxCount(e.kind));
    progress_.Show_Progress(GetLangText(30603));
    for (const Entry& e : entries) {
        // When a file left the step index unchanged, the step is moved on here, so that each file
        // ends on its own step.
        const int32_t step = progress_.StepIndex;
        if (!ImportFromFile(e.kind, e.file)) {
            progress_.EndShow_Progress();
            return false;
        }
        if (progress_.StepIndex == step) progress_.Next_Progress_Step();
    }
    progress_.EndShow_Progress();
    return true;
}

void CsvImportRun::Complete(Codeplug& into) {
    AfterImportFixLists(staging_, work_, into, options_);
    // Staging notes go through List after the lists are fixed, so they share the cap with value
    // problems.
    for (const QString& note : staging_.notes) List(note);
}

bool CsvImportRun::DatabaseImported() const { return staging_.imported[CsvContactDatabaseKind]; }

QString CsvImportNote() {
    static const char* const lines[] = {
        "As the new version CPS always has some increased items, it is not able to import the old .csv "
        "files which is exported by the old version CPS.",
        "Here below is the correction operation for import/export",
        "1) Use the old CPS to save the codeplug to .rdt file.",
        "2) Use the new CPS to open the .rdt file.",
        "3) Use the new CPS to export the .csv files.",
        "4) Use the new CPS to import the .csv files.",
        "The .rdt file is always compatible with old versions CPS. ",
        "The import/export .csv file is not compatible with the old version CPS, import/export should be "
        "done in the same CPS. ",
    };
    QString note;
    for (const char* line : lines) note += QLatin1String(line) + QStringLiteral("\r\n");
    return note;
}

QString ImportResultText(const QStringList& failedFiles) {
    // With no failed file, only the completion text is shown; otherwise the failure heading is
    // followed by one path per line.
    if (failedFiles.isEmpty()) return QStringLiteral("Import Complete!");
    return GetLangText(29105) + QStringLiteral("\r\n") + failedFiles.join(QStringLiteral("\r\n"));
}

namespace {

// The staging is given back when a whole import is over (after its run is gone).
struct StagingReleasedAtExit {
    // Calls ReleaseImportStaging when it is destroyed, and cannot be copied, so the release
    // happens once per import.
    StagingReleasedAtExit() = default;
    StagingReleasedAtExit(const StagingReleasedAtExit&) = delete;
    StagingReleasedAtExit& operator=(const StagingReleasedAtExit&) = delete;
    ~StagingReleasedAtExit() { ReleaseImportStaging(); }
};

// Without completion, nothing is reported and Complete is not called, but the outcome still
// carries the problems, failed files and conflict lines.
ImportOutcome Finish(CsvImportRun& run, bool completed, Codeplug& into, Reporter& reporter) {
    ImportOutcome out;
    if (completed) {
        run.Complete(into);
        out.database = run.DatabaseImported();
        if (!run.Problems().isEmpty()) reporter.Message(run.ProblemsText(20), MsgIcon::Exclamation);
        reporter.Message(ImportResultText(run.FailedFiles()),
                         run.FailedFiles().isEmpty() ? MsgIcon::None : MsgIcon::Exclamation);
    }
    out.problems = run.Problems();
    out.completed = completed;
    out.failed = run.FailedFiles();
    // True when the run showed an ID conflict or asked about a name.
    out.conflicts = run.Conflicts().idShown() || run.Conflicts().nameAsked();
    out.conflictLines = run.Conflicts().lines();
    ReleaseRunReferences(ImportStaging());
    return out;
}

}   // namespace

ImportOutcome RunImportFiles(const std::array<QString, 25>& paths, const Codeplug& work, Codeplug& into,
                             Reporter& reporter, Progress& progress, const CsvOptions& options) {
    // Declared before run, so the run is destroyed first, then the staging is released, and freed
    // memory is given back last.
    const ReturnFreedMemoryAtExit giveBack;
    const StagingReleasedAtExit release;
    CsvImportRun run(ImportStaging(), work, reporter, progress, options);
    run.Begin();
    progress.Init_Progress();
    bool any = false;
    // Only kinds with a path add a progress step; the array is indexed by kind.
    for (int kind = 0; kind < CsvKindCount; ++kind) {
        if (RTrimAtNul(paths[kind]).isEmpty()) continue;
        progress.Add_Progress_Step(GetListMaxCount(kind));
        any = true;
    }
    // Progress is shown only when at least one file was chosen.
    if (any) progress.Show_Progress(GetLangText(30603));
    for (int kind = 0; kind < CsvKindCount; ++kind) {
        const QString path = RTrimAtNul(paths[kind]);
        if (path.isEmpty()) continue;
        const int32_t step = progress.StepIndex;
        // False only after a refused conflict, which ends the import without completing it.
        if (!run.ImportFromFile(kind, path)) {
            progress.EndShow_Progress();
            return Finish(run, false, into, reporter);
        }
        if (progress.StepIndex == step) progress.Next_Progress_Step();
    }
    progress.EndShow_Progress();
    return Finish(run, true, into, reporter);
}

ImportOutcome RunImportList(const QString& listPath, const Codeplug& work, Codeplug& into, Reporter& reporter,
                            Progress& progress, const CsvOptions& options) {
    const ReturnFreedMemoryAtExit giveBack;
    const StagingReleasedAtExit release;
    CsvImportRun run(ImportStaging(), work, reporter, progress, options);
    run.Begin();
    // ImportFromFileList's result decides whether the run is completed; an unreadable list file is
    // reported and the run ends incomplete.
    return Finish(run, run.ImportFromFileList(listPath), into, reporter);
}
