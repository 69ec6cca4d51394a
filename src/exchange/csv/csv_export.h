#pragma once
// The export side: one kind of the working codeplug to one CSV file (a header line, then one line per
// used record in record-number order), or all kinds with a ".LST" list file naming them.
//
// Files are written whole to a temporary file and then put in place, so a failure (a folder that does
// not exist, a full disk) leaves any earlier file of that name as it was; the failure is reported
// with the kind and the path and the caller goes on.
#include "exchange/csv/csv_columns.h"

#include <QString>

#include <array>
#include <vector>

class Reporter;
struct Codeplug;

struct ListFileEntry {
    int kind;
    QString file;   // a bare file name, written beside the list file
};

// The entries of a list export: kinds 0 to 24 with their default file names.
std::vector<ListFileEntry> DefaultListFileEntries();

// The header line of a kind; empty for a kind without a column table.
QString GetExportHeaderLine(int kind, const CsvOptions& options);
// The data line of record `number` (1-based); empty when the record is not used.
QString GetExportDataLine(const Codeplug& set, int kind, int32_t number, const CsvOptions& options);

// Texts an export wrote with "?" for characters that the code page cannot hold: how many, and where
// the first was.
struct LostCharacters {
    int texts = 0;        // each field of a record that lost a character counts once
    int kind = -1;        // the list of the first
    int32_t record = 0;   // and its record number
};
// The message about them.
QString LostCharactersText(const LostCharacters& lost);

// False after a reported failure. Texts that lost characters are added to `lost`, or, without it,
// reported once the file is written.
bool ExportToFile(const Codeplug& set, int kind, const QString& path, const CsvOptions& options, Reporter& reporter,
                  LostCharacters* lost = nullptr);
// Writes the list file, then each entry's CSV file into the list file's folder. False after a
// reported failure of the list file itself (its CSV files are then not written). Texts that lost
// characters in any of the files are reported once, after the last.
bool ExportToFileList(const Codeplug& set, const QString& path, const std::vector<ListFileEntry>& entries,
                      const CsvOptions& options, Reporter& reporter);

// The export dialog's run over the files chosen per kind (empty: not exported), then the texts that
// lost characters, then "Export Complete!".
void RunExportFiles(const std::array<QString, 25>& paths, const Codeplug& set, Reporter& reporter,
                    const CsvOptions& options);
