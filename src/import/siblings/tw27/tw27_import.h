#pragma once
// Opening a versioned data file of the sibling model TW27 (tw27_payload.h): the model and version
// checks the open command asks, and the band texts of the file's head.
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

}  // namespace Tw27
