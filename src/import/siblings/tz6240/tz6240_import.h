#pragma once
// Opening a versioned data file with the model code "TZ6240" (tz6240_payload.h): the checks the open
// command asks and the import into its scratch codeplug, all or nothing as for every sibling family.
// The file's band becomes ours only with a complete import; its contact database replaces entries 0
// to 199999 of ours.
#include "files/file_cursor.h"
#include "import/siblings/sibling_engine.h"
#include "import/standard/standard_tree.h"

#include <QString>

class Reporter;
struct Codeplug;
struct FilesHooks;

namespace Tz6240 {

// The family's record variables (made on first use, kept for the run).
Sibling::Records& FamilyRecords();
// Resets the records and reads the payload into them; false after "Get_FileData_Ver_Error".
[[nodiscard]] bool Get_FileData_Ver(FileCursor& payload, const QString& version, Sibling::Records& records,
                                    Reporter& reporter);
void TZ6240_Data_TO_Standard(const Sibling::Records& records, StandardTree& tree);

[[nodiscard]] bool Load_TZ6240_File(const QString& path, Codeplug& scratch, Reporter& reporter);

// Adds the family to the open command's sibling importers (once).
void RegisterTz6240(FilesHooks& hooks);

}  // namespace Tz6240
