#pragma once
// Opening a versioned data file of the partner model ZF-LN4 (zf_ln4_payload.h): the model and
// version checks the open command asks, and the import into the scratch codeplug it hands over.
//
// As the TZ5130 import: all or nothing, the records reset before every parse, the records into a
// fresh Standard tree (the partner writer, partner_standard.h), the tree into the scratch codeplug,
// which starts as a copy of the working codeplug. The file's contact database replaces entries 0
// to 159999 of ours, with its friend marks.
#include "files/file_cursor.h"
#include "import/siblings/sibling_engine.h"
#include "import/standard/standard_tree.h"

#include <QString>

#include <cstdint>

class Reporter;
struct Codeplug;
struct FilesHooks;

namespace ZfLn4 {

// 0: a ZF-LN4 file of a known model version; 1: another model; 2: ZF-LN4 with another model version.
int16_t IsFileModel_ZF_LN4(const QString& model, const QString& version);
// 0: a version read here; 1: no version text; 3: refused, after the message naming both versions.
int16_t IsFileData_Ver(const QString& version, Reporter& reporter);

// The family's record variables (made on first use, kept for the run).
Sibling::Records& FamilyRecords();
// Resets the records and reads the payload into them; false after "Get_FileData_Ver_Error".
[[nodiscard]] bool Get_FileData_Ver(FileCursor& payload, const QString& version, Sibling::Records& records,
                                    Reporter& reporter);
// The records as Standard nodes (the tree is emptied first).
void ZF_LN4_Data_TO_Standard(const Sibling::Records& records, StandardTree& tree);

// The whole import of the file at the path into `scratch`; false after a message.
[[nodiscard]] bool Load_ZF_LN4_File(const QString& path, Codeplug& scratch, Reporter& reporter);

// Adds the family to the open command's sibling importers (once), right after TZ5130.
void RegisterZfLn4(FilesHooks& hooks);

}  // namespace ZfLn4
