#pragma once
// Opening a versioned data file of the sibling model TW27 (tw27_payload.h): the model and version
// checks the open command asks, the band texts of the file's head, and the parse of the payload into
// the family's records, which are reset to their start-up state before every parse so that nothing
// of an earlier file reaches this one.
#include "files/file_cursor.h"
#include "import/siblings/sibling_engine.h"
#include "import/standard/standard_tree.h"

#include <QString>

#include <cstdint>

class Reporter;
struct Codeplug;
struct FilesHooks;

namespace Tw27 {

// 0: a TW27 file of a known model version; 1: another model; 2: TW27 with another model version.
int16_t IsFileModel_TW27(const QString& model, const QString& version);
// 0: a version read here; 1: no version text; 3: refused, after the message naming both versions.
int16_t IsFileData_Ver(const QString& version, Reporter& reporter);
// The band text of a band code; empty for a code the family does not know.
QString GetBandText_TW27(int16_t code);

// The family's record variables (made on first use, kept for the run).
Sibling::Records& FamilyRecords();
// Resets the records and reads the payload into them; false after "Get_FileData_Ver_Error".
[[nodiscard]] bool Get_FileData_Ver(FileCursor& payload, const QString& version, Sibling::Records& records,
                                    Reporter& reporter);
// The records as Standard nodes (the tree is emptied first).
void TW27_Data_TO_Standard(const Sibling::Records& records, StandardTree& tree);

// A file whose contact database reaches past this record number is reported after its import: our
// database holds fewer records than the file's.
constexpr int32_t ImportedContactWarning = 200000;

// The whole import of the file at the path into `scratch`, the file's band included; false after a
// message, with `scratch` in any state (the caller drops it).
[[nodiscard]] bool Load_TW27_File(const QString& path, Codeplug& scratch, Reporter& reporter);

// Adds the family to the open command's sibling importers (once).
void RegisterTw27(FilesHooks& hooks);

}  // namespace Tw27
