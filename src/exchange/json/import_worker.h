#pragma once
// The import: reads the index file line by line and hands every record line of each listed table
// file to its table's reader. It clears nothing: what the files do not name keeps its value. The
// staging database only gives each table's column names. Every line that could not be read is
// reported by file and line number; the worker opens no message box.
#include "exchange/json/table_desc.h"

#include <QList>
#include <QString>

#include <functional>

struct ImportProblem {
    QString file;   // the table file, or the index file
    int line = 0;   // from 1; 0 for the file as a whole
    QString text;
};

struct ImportHooks {
    // Also called while a line too long to read is passed over, with the part of the file read.
    std::function<void(int value, int maximum)> progress;
};

struct ImportResult {
    bool complete = false;           // every listed file was read to its end
    QList<ImportProblem> problems;   // lines that were not (wholly) read, at most MaxProblems
    int moreProblems = 0;            // problems beyond those listed
    static constexpr int MaxProblems = 1000;
    bool clean() const { return complete && problems.isEmpty(); }
};

// Longest line taken from a file; a longer one is reported and skipped.
constexpr qint64 MaxJsonLineBytes = 4 * 1024 * 1024;
// Largest index or table file read (the full contact database takes about 150 MB); a larger one is
// refused before any of it is read and ends the import.
constexpr qint64 MaxJsonFileBytes = 512LL * 1024 * 1024;

ImportResult ImportJson(Codeplug& cp, const QString& indexPath, const ImportHooks& hooks = {});

// The problems as lines of a message, the first `shown` of them.
QString ProblemLines(const ImportResult& result, int shown);
