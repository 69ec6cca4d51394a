#pragma once
// Opening a versioned data file of the TZ3910 model (tz3910_payload.h): the model and version checks
// the open command asks, and the import into the scratch codeplug it hands over.
//
// All or nothing, as for every sibling family: the payload is parsed into the family's records
// (reset first), the records go into a fresh Standard tree and the tree into the scratch codeplug,
// which starts as a copy of the working codeplug. Any fault of the parse, the writer or the
// conversion fails the import. The file's contact database replaces entries 0 to 199999 of ours;
// a record at index 200000 or above is read but left out, and the user is told so.
#include "files/file_cursor.h"
#include "import/siblings/sibling_engine.h"
#include "import/standard/standard_tree.h"

#include <QString>

#include <cstdint>

class Reporter;
struct Codeplug;
struct FilesHooks;

namespace Tz3910 {

// 0: a TZ3910 file of a known model version; 1: another model; 2: TZ3910 with another model version.
int16_t IsFileModel_TZ3910(const QString& model, const QString& version);
// 0: a version read here; 1: no version text; 3: refused, after the message naming both versions.
int16_t IsFileData_Ver(const QString& version, Reporter& reporter);

// The family's record variables (made on first use, kept for the run).
Sibling::Records& FamilyRecords();
// Resets the records and reads the payload into them; false after "Get_FileData_Ver_Error".
[[nodiscard]] bool Get_FileData_Ver(FileCursor& payload, const QString& version, Sibling::Records& records,
                                    Reporter& reporter);
// The highest index of a contact-database record the file gave, -1 for none.
int32_t LastDatabaseIndex(const Sibling::Records& records);
void TZ3910_Data_TO_Standard(const Sibling::Records& records, StandardTree& tree);

[[nodiscard]] bool Load_TZ3910_File(const QString& path, Codeplug& scratch, Reporter& reporter);

// Adds the family to the open command's sibling importers (once).
void RegisterTz3910(FilesHooks& hooks);

}  // namespace Tz3910
