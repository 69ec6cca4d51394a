#pragma once
// The import side: one run reads CSV files (chosen per kind, or named by a ".LST" list file) into the
// staging set, then the completion replaces the working tables of the kinds read.
//
// A file whose header maps no column, that cannot be read, or that fails part-way (a text that is no
// number where one is needed, a record number outside the list, a line of more than 300 fields) is
// reported with the file, the line and the reason named, and its kind is left out of the completion:
// nothing of a broken file reaches the working tables. A value that the data file or the radio cannot
// hold (a colour code of 300) is not stored and is listed with its file, line and column after the
// run, and so is a value the column does not take (a choice it does not know, a text where a number
// belongs), which is read as the column reads it; the rest of its line and file is read. A row refused by the duplicate check ends the whole run without completion.
#include "exchange/csv/csv_columns.h"
#include "exchange/csv/csv_conflicts.h"

#include <QString>
#include <QStringList>

#include <array>

class Progress;
class Reporter;
struct Codeplug;

// The largest CSV file read (a full contact database is about 60 MB).
constexpr qint64 CsvMaxFileBytes = 512LL * 1024 * 1024;

class CsvImportRun {
public:
    CsvImportRun(CsvStaging& staging, const Codeplug& work, Reporter& reporter, Progress& progress, CsvOptions options);

    // Clears the import flags, the staging records and the conflict state. Call once per run.
    void Begin();
    // Reads one file of `kind`. False only when a row was refused: the run must end uncompleted.
    bool ImportFromFile(int kind, const QString& path);
    // Reads the files a list file names. False when the list cannot be read, names no file, or a row
    // was refused.
    bool ImportFromFileList(const QString& path);
    // The completion into `into` (a copy of the working codeplug; it may be the working codeplug
    // itself): the kinds read without failure replace their tables there.
    void Complete(Codeplug& into);
    // The completion brought a contact database into its set.
    bool DatabaseImported() const;

    // Files reported as not imported in this run.
    const QStringList& FailedFiles() const { return failed_; }
    // What this run did not take as the files hold it, at most kMaxProblems entries: values the radio
    // cannot hold, left out, and values the column does not take, read as the column reads them
    // ("<path>, line <n>, column "<header>": <reason>"); records named again and lines past the list's
    // size ("<path>, line <n>: ..."); members the completion found nothing for and lists it did not keep.
    const QStringList& Problems() const { return problems_; }
    // Their message: a heading and the first `shown` of them.
    QString ProblemsText(int shown) const;
    static constexpr int kMaxProblems = 1000;
    const CsvConflicts& Conflicts() const { return conflicts_; }

    // The column a header text maps to for the kind (0 record number, -1 unknown).
    static int GetImportColumn(int kind, const QString& header);
    // The record number a text of the record-number column gives, -1 when it gives none.
    static int32_t GetListRecordNo(int kind, const QString& text);

private:
    // Reports the file as not imported; `where` follows its path: the line and the reason.
    void Fail(const QString& label, int kind, const QString& path, const QString& where);
    void Problem(const QString& path, qint64 line, const QString& column, const QString& reason);
    // One entry of Problems().
    void List(const QString& entry);

    CsvStaging& staging_;
    const Codeplug& work_;
    Reporter& reporter_;
    Progress& progress_;
    CsvOptions options_;
    CsvConflicts conflicts_;
    QStringList failed_;
    QStringList problems_;
    int moreProblems_ = 0;
};

// The note Tool > Import shows before its dialog: CSV files carry between program versions only
// through a data file. Eight lines, each ending in CR LF.
QString CsvImportNote();

// The message after a run that read every file: "Import Complete!"; otherwise the files left out.
QString ImportResultText(const QStringList& failedFiles);

// What a run of the import dialog did.
struct ImportOutcome {
    bool completed = false;   // the run reached the completion (no row refused)
    bool database = false;    // it brought a contact database into its set
    QStringList failed;       // files reported as not imported
    QStringList problems;     // values left out, as CsvImportRun::Problems
    bool conflicts = false;   // a duplicate was reported: the dialog offers the list
    QStringList conflictLines;
};

// A run over the files chosen per kind (empty: the kind's row is not used), with progress, the
// completion into `into` as CsvImportRun::Complete, and the closing message. `work` is the working
// codeplug; a run that does not complete leaves `into` as it was.
ImportOutcome RunImportFiles(const std::array<QString, 25>& paths, const Codeplug& work, Codeplug& into,
                             Reporter& reporter, Progress& progress, const CsvOptions& options);
// A run over the files a list file names.
ImportOutcome RunImportList(const QString& listPath, const Codeplug& work, Codeplug& into, Reporter& reporter,
                            Progress& progress, const CsvOptions& options);
