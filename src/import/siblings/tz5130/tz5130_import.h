#pragma once
// Opening a versioned data file of the older sibling model TZ5130 (tz5130_payload.h): the model and
// version checks the open command asks, and the import into the scratch codeplug it hands over.
//
// The import is all or nothing: the file is read whole (its payload length checked against its
// size first), the payload parsed into the family's records, which are reset to their start-up
// state before every parse, so that nothing of an earlier file reaches this one; the records go
// into a fresh Standard tree, the tree into the scratch codeplug, which starts as a copy of the
// working codeplug (whatever the file does not carry keeps its value there). Only when every step
// succeeded does the open command make the scratch codeplug the file image and the working tables.
// The contact database of the file replaces entries 0 to 199999 of ours, with its friend marks.
#include "files/file_cursor.h"
#include "import/siblings/sibling_engine.h"
#include "import/standard/standard_tree.h"

#include <QString>

#include <cstdint>

class Reporter;
struct Codeplug;
struct FilesHooks;

namespace Tz5130 {

// 0: a TZ5130 file of a known model version; 1: another model; 2: TZ5130 with another model version.
int16_t IsFileModel_TZ5130(const QString& model, const QString& version);
// 0: a version read here; 1: no version text; 3: refused, after the message naming both versions.
int16_t IsFileData_Ver(const QString& version, Reporter& reporter);

// The family's record variables (made on first use, kept for the run).
Sibling::Records& FamilyRecords();
// Resets the records and reads the payload into them; false after "Get_FileData_Ver_Error".
[[nodiscard]] bool Get_FileData_Ver(FileCursor& payload, const QString& version, Sibling::Records& records,
                                    Reporter& reporter);
// The records as Standard nodes (the tree is emptied first).
void TZ5130_Data_TO_Standard(const Sibling::Records& records, StandardTree& tree);

// The whole import of the file at the path into `scratch`; false after a message, with `scratch`
// in any state (the caller drops it).
[[nodiscard]] bool Load_TZ5130_File(const QString& path, Codeplug& scratch, Reporter& reporter);

// Adds the family to the open command's sibling importers (once).
void RegisterTz5130(FilesHooks& hooks);

}  // namespace Tz5130
