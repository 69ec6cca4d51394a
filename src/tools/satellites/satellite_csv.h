#pragma once
// The satellite CSV file: the user's template of satellites, frequencies and tones.
//
// Lines in the system code page (a file that starts with the UTF-8 mark is read as UTF-8), ended by
// CR LF. Line 1 names the 16 columns in quotes; each further line is one marked row, its fields in
// the header's order. Tones are written as their list texts ("67.0", "D023N") and only when the
// row's kind selects them, otherwise the field is empty. Quotes inside a field are doubled.
//
// A load reads the header into a column map (unknown names: ignored columns), then up to 199 data
// lines into rows 1 to 199 of a staging copy, which replaces the table when the reading ends.
#include "tools/satellites/satellite_table.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>

class Reporter;

constexpr int kSatCsvColumns = 16;
constexpr int kCsvMaxFields = 300;
constexpr int kSatCsvDataLines = 199;

const QStringList& SatCsvHeaderNames();

// Splits one line: commas outside quotes separate fields, a doubled quote inside quotes is one
// quote. More than 300 fields: "Data Error," and the line are reported and the rest is dropped.
QStringList ReadLineStr(const QString& line, Reporter& reporter);
// The field number of a header name (exact, after trimming), -1 when none.
int FindItemIndex(const QString& name);
// Stores a value into field `field` of the row when it is valid for it; otherwise the row keeps it.
void SetListData(SatelliteRecord& row, int field, const QString& value);

QString SatCsvLine(const SatelliteRecord& row);
// The file's text: the header and the line of each marked row, CR LF after each.
QString SatCsvText(const SatelliteTable& table);
// Writes the file atomically; false (the old file untouched) when it cannot be written.
bool ExportSatCsv(const SatelliteTable& table, const QString& path, int codePage);

struct SatCsvLoad {
    SatelliteTable stage;                    // the staging copy the load fills
    std::array<int, kSatCsvColumns> map{};   // header column -> field number or -1
    int rowsRead = 0;
};
// Reads the file's text into the load's staging copy (cleared first). Fields past the header's
// columns are ignored.
void ReadSatCsvText(const QString& text, SatCsvLoad& load, Reporter& reporter);
// Reads the file (at most a few megabytes); false when it cannot be read: the table is then left
// as it is. On success the staging copy replaces the table.
bool LoadSatCsv(const QString& path, int codePage, SatelliteTable& table, Reporter& reporter);
