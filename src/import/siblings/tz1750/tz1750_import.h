#pragma once
// Opening a versioned data file of the sibling model TZ1750 (tz1750_payload.h): the model and
// version checks the open command asks, and the import into the scratch codeplug it hands over.
// The parse and the large-database warning serve every family of the TZ1750 line.
//
// All or nothing, as for every sibling family: the payload is parsed into the family's records
// (reset first, so nothing of an earlier file reaches this one), the records go into a fresh
// Standard tree and the tree into the scratch codeplug. The open codeplug keeps its band.
#include "files/file_cursor.h"
#include "import/siblings/sibling_engine.h"
#include "import/standard/standard_tree.h"

#include <QString>

#include <cstdint>
#include <span>

class Reporter;
struct Codeplug;
struct FilesHooks;

namespace Tz1750 {

// 0: a TZ1750 file of a known model version; 1: another model; 2: TZ1750 with another model version.
int16_t IsFileModel_TZ1750(const QString& model, const QString& version);
// 0: a version read here; 1: no version text; 3: refused, after the message naming V1292 and the file's.
int16_t IsFileData_Ver(const QString& version, Reporter& reporter);
// The band text of a band code; empty for a code outside 0 to 15.
QString GetBandLimitText_TZ1750(int16_t code);

// The family's record variables (made on first use, kept for the run).
Sibling::Records& FamilyRecords();
// Resets the records and reads the payload into them; false after "Get_FileData_Ver_Error".
[[nodiscard]] bool Get_FileData_Ver(FileCursor& payload, const QString& version, Sibling::Records& records,
                                    Reporter& reporter);
void TZ1750_Data_TO_Standard(const Sibling::Records& records, StandardTree& tree);

// The version check of a family of the line: the refusal, when there is one, is shown.
int16_t LineVersionCheck(const Sibling::FamilyDescriptor& family, const QString& version, Reporter& reporter);
// Adds a family of the line to the open command's sibling importers (once).
void RegisterLineFamily(FilesHooks& hooks, const Sibling::FamilyDescriptor& family,
                        bool (*load)(const QString& path, Codeplug& scratch, Reporter& reporter));

// A family of the line reads its payload so: the records reset, the steps walked, the line's
// values narrowed; false after "Get_FileData_Ver_Error" (the fault goes to the log as `family`'s).
[[nodiscard]] bool ParseLinePayload(const char* family, std::span<const Sibling::PayloadStep> steps,
                                    std::span<const Sibling::TableReset> resets, FileCursor& payload,
                                    const QString& version, Sibling::Records& records, Reporter& reporter);

// A TZ1750 file whose contact database stores a record past this number is reported after its
// import: our database holds fewer records than the file's.
constexpr int32_t ImportedContactWarning = 200001;
// The number of the last database record the parse stored; 0 when it stored none.
int32_t LastStoredContact(const Sibling::Records& records);
// The warning after an import whose last stored database record lies past `lastQuiet`.
void WarnOfLargeDatabase(const Sibling::Records& records, int32_t lastQuiet, Reporter& reporter);

// The whole import of the file at the path into `scratch`; false after a message, with `scratch`
// in any state (the caller drops it).
[[nodiscard]] bool Load_TZ1750_File(const QString& path, Codeplug& scratch, Reporter& reporter);

// Adds the family to the open command's sibling importers (once).
void RegisterTz1750(FilesHooks& hooks);

}  // namespace Tz1750
