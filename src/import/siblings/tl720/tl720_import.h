#pragma once
// Opening a versioned data file of the TL720 model (tl720_payload.h): the checks the open command
// asks and the import into its scratch codeplug, all or nothing as for every sibling family. The
// file's contact database (up to 300000 records) comes over whole; our band stays.
#include "files/file_cursor.h"
#include "import/siblings/sibling_engine.h"
#include "import/standard/standard_tree.h"

#include <QString>

#include <cstdint>

class Reporter;
struct Codeplug;
struct FilesHooks;

namespace Tl720 {

// The family's record variables (made on first use, kept for the run).
Sibling::Records& FamilyRecords();
// Resets the records and reads the payload into them; false after "Get_FileData_Ver_Error".
[[nodiscard]] bool Get_FileData_Ver(FileCursor& payload, const QString& version, Sibling::Records& records,
                                    Reporter& reporter);
void TL720_Data_TO_Standard(const Sibling::Records& records, StandardTree& tree);

[[nodiscard]] bool Load_TL720_File(const QString& path, Codeplug& scratch, Reporter& reporter);

// Adds the family to the open command's sibling importers (once).
void RegisterTl720(FilesHooks& hooks);

}  // namespace Tl720
