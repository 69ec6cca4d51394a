#pragma once
// Tool > Export: the codeplug as a data file of the older sibling model, in its whole-record count
// layout (tz5130_layout.h).
//
// The export reads the working tables through the scratch set it is given and writes nothing into
// any other table set: the file image, and so the question whether the codeplug changed, stay as they were.
// The file goes to a temporary file beside the target that replaces it only when complete.
#include "import/siblings/tz5130/tz5130_layout.h"

#include <QString>

#include <memory>

class QIODevice;
class Reporter;
struct Codeplug;

// Everything the export file holds, built from the set: the head "TZ5130E " with the band code
// and "V102"; the records in use of each list, which the layout writes in the sibling's forms;
// contacts compressed when `compressContacts` (the "Soft_English" edition); the band limits of the
// program's bands. A contact that the compressed form cannot hold throws TzError.
std::unique_ptr<Tz5130File> BuildTz5130File(const Codeplug& set, bool compressContacts);

// Writes the export file that BuildTz5130File describes to `out`; false when the device took
// fewer bytes than it was given (its error string says why). Throws TzError (Bug) for a list whose
// records do not match its count, before anything is written.
bool WriteTz5130File(Tz5130File& file, QIODevice& out);

// Shows text 302536, writes the working codeplug to the path and says "Export File OK", or text
// 99172 with what went wrong (nothing is written then). The file is packed in `scratch`, which the
// export overwrites; the working codeplug only lends it its contact database.
void ExportOldModelFile(const QString& path, Codeplug& scratch, Reporter& reporter);
