#pragma once
// Element sets into the satellite table.
//
// A source is lines of text in three-line sets: a name line, line 1 and line 2 of a two-line
// element set. The table keeps columns 19 to 43 of line 1 (epoch and first derivative of the mean
// motion) and columns 9 to 68 of line 2 (inclination to revolution number).
//
// Sources are checked before anything is merged: blank lines are dropped, and a set is a name line
// followed by a line 1 and a line 2 of element-set shape (69 columns, checksum digit) for the same
// satellite. Sets that are not whole (a wrong checksum digit, a line missing or cut) are left out
// and their lines named; a source without one whole set is refused as a whole, so a failed or
// foreign download never changes a row.
//
// Three merges: a full merge updates the rows that hold a set's satellite and appends the others
// (appended rows of known satellites get their frequencies and tones); a positional load puts set k
// into row k; a TLE-only update refreshes the rows that hold the satellite and adds nothing.
// A set holds a row's satellite when both names contain the same key of the known satellites as a
// whole word, or else when the names are equal.
#include "tools/satellites/satellite_table.h"

#include <QString>
#include <QStringList>

#include <vector>

struct ElementSet {
    QString name;
    QString line1;
    QString line2;
};

// The lines of a downloaded or read text: split at LF, a CR before it dropped, trailing blanks
// removed.
QStringList SplitSourceLines(const QString& text);
// Why a line is no line 1 / line 2 (`number`) of element-set shape (69 columns, line number,
// satellite number, checksum digit); empty when it is one.
QString ElementLineProblem(const QString& line, int number);
bool IsElementLine(const QString& line, int number);

struct ElementSetParse {
    std::vector<ElementSet> sets;   // the whole sets, in order
    QStringList problems;           // "Line n: why" for each line of what was left out
};
// The sets of the lines (blank lines between sets skipped). `numbers` gives each line's number for
// the problems (its position from 1 when missing).
ElementSetParse ParseElementSets(const QStringList& lines, const std::vector<qsizetype>& numbers = {});
// The problems as a message shows them: the first ten, then how many more.
QString LeftOutLinesText(const QStringList& problems);

QString Line1Part(const QString& line1);
QString Line2Part(const QString& line2);

// Does the name contain the key as a whole word (case-insensitive)?
bool ContainsKeyWord(const QString& name, const QString& key);
// The rows the defaults table gives frequencies and tones to.
void ApplySatelliteDefaults(SatelliteRecord& row);

enum class MergeKind { Full, Positional, TleOnly };
struct MergeResult {
    bool ok = true;   // false: a positional load with more than 200 sets (the table unchanged)
    int updated = 0;
    int appended = 0;
    bool tableFull = false;   // sets were left because no row was free
    QStringList leftOut;      // "Line n: why" for the lines of sets that were not whole
};
// Merges the sets into the table. Nothing is changed when the result is not ok.
MergeResult MergeElementSets(SatelliteTable& table, const std::vector<ElementSet>& sets, MergeKind kind);

// The names queried from the GP service, in order.
const QStringList& GpNames();

// The replies of a download (or a file's text) into the table: "No GP data found" answers are
// dropped, the whole sets of the rest are merged and the lines of the others named in the result
// (lines numbered from 1 through all texts). False, the table unchanged and `error` saying why,
// when the text holds no whole set, or a positional load has more than 200 sets.
bool MergeSourceTexts(SatelliteTable& table, const QStringList& texts, MergeKind kind, QString& error,
                      MergeResult* result = nullptr);
// A local element-set file (at most a few megabytes) loaded by position.
bool LoadElementSetFile(SatelliteTable& table, const QString& path, QString& error, MergeResult* result = nullptr);
