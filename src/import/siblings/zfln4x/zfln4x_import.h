#pragma once
// Opening a versioned data file of the partner model ZFLN4X (zfln4x_payload.h): the model and
// version checks the open command asks, and the import into the scratch codeplug it hands over.
//
// As the other versioned families: all or nothing, the records reset before every parse, the
// records into a fresh Standard tree (the partner writer, zf_ln4/partner_standard.h), the tree into
// the scratch codeplug, which starts as a copy of the working codeplug. The file's contact database
// replaces entries 0 to 199999 of ours, with its friend marks.
#include "files/file_cursor.h"
#include "import/siblings/sibling_engine.h"
#include "import/standard/standard_tree.h"

#include <QString>

#include <cstdint>

class Reporter;
struct Codeplug;
struct FilesHooks;

namespace Zfln4x {

// 0: a ZFLN4X file of a known model version; 1: another model; 2: ZFLN4X with another model version.
int16_t IsFileModel_ZFLN4X(const QString& model, const QString& version);
// 0: a version read here; 1: no version text; 3: refused, after the message naming both versions.
int16_t IsFileData_Ver(const QString& version, Reporter& reporter);

// The family's record variables (made on first use, kept for the run).
Sibling::Records& FamilyRecords();
// Resets the records and reads the payload into them; false after "Get_FileData_Ver_Error".
[[nodiscard]] bool Get_FileData_Ver(FileCursor& payload, const QString& version, Sibling::Records& records,
                                    Reporter& reporter);
// The records as Standard nodes (the tree is emptied first).
void ZFLN4X_Data_TO_Standard(const Sibling::Records& records, StandardTree& tree);

// The whole import of the file at the path into `scratch`; false after a message.
[[nodiscard]] bool Load_ZFLN4X_File(const QString& path, Codeplug& scratch, Reporter& reporter);

// Adds the family to the open command's sibling importers (once): after TW27 and TZ6240, before
// TL720 and TZ3910, whichever of them are there.
void RegisterZfln4x(FilesHooks& hooks);

}  // namespace Zfln4x
