#pragma once
// Opening a versioned data file of the sibling model TW27 (tw27_payload.h): the model and version
// checks the open command asks, the band texts of the file's head, and the parse of the payload into
// the family's records, which are reset to their start-up state before every parse so that nothing
// of an earlier file reaches this one.
#include "files/file_cursor.h"
#include "import/siblings/sibling_engine.h"

#include <QString>

#include <cstdint>

class Reporter;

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

}  // namespace Tw27
