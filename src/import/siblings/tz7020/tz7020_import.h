#pragma once
// Opening a versioned data file of the sibling model TZ7020 (tz7020_payload.h): the model and
// version checks the open command asks, the band texts of the file's head, the parse of the payload
// into the family's records, and the import into the scratch codeplug it hands over.
//
// The import replaces the contact database whole: the records the file does not hold are blank. The
// new database is built in the scratch set, so a failed import leaves the working one as it was. A
// complete import also clears the radio memory image and the contact compression buffer.
#include "files/file_cursor.h"
#include "import/siblings/sibling_engine.h"
#include "import/standard/standard_tree.h"

#include <QString>

#include <cstdint>

class Reporter;
struct Codeplug;
struct FilesHooks;

namespace Tz7020 {

// 0: a TZ7020 file of a known model version; 1: another model; 2: TZ7020 with another model version.
int16_t IsFileModel_TZ7020(const QString& model, const QString& version);
// 0: a version read here; 1: no version text; 3: refused, after the message naming V1323 and the file's.
int16_t IsFileData_Ver(const QString& version, Reporter& reporter);
// The band text of a band code; empty for a code outside 0 to 15.
QString GetBandLimitText_TZ7020(int16_t code);

// The family's record variables (made on first use, kept for the run).
Sibling::Records& FamilyRecords();
// Resets the records and reads the payload into them; false after "Get_FileData_Ver_Error".
[[nodiscard]] bool Get_FileData_Ver(FileCursor& payload, const QString& version, Sibling::Records& records,
                                    Reporter& reporter);
// The records as Standard nodes (the tree is emptied first): the TZ1750 line's tree with scan lists
// of up to 100 members.
void TZ7020_Data_TO_Standard(const Sibling::Records& records, StandardTree& tree);

// A file whose contact database stores a record past this number is reported after its import.
constexpr int32_t ImportedContactWarning = 200001;

// The whole import of the file at the path into `scratch`; false after a message, with `scratch`
// in any state (the caller drops it).
[[nodiscard]] bool Load_TZ7020_File(const QString& path, Codeplug& scratch, Reporter& reporter);

// Adds the family to the open command's sibling importers (once).
void RegisterTz7020(FilesHooks& hooks);

}  // namespace Tz7020
