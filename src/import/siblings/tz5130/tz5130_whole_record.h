#pragma once
// Opening a whole-record data file of the older sibling model (tz5130_layout.h): the files without
// container that the sibling wrote before its versioned file, and that our export in its format
// writes. The open command's older-files path hands such a file here when its head names the
// sibling.
//
// The file goes the way of the sibling's versioned files: its record images into the family's
// records (tz5130_payload.h), those into a Standard tree, the tree into a scratch codeplug that
// starts as the working one, so that the Standard import's rules hold for these files too and
// whatever the file does not carry keeps its value. The contact database does not pass through the
// tree: it is read straight into the scratch codeplug's database, which it replaces whole. The file
// is read where it lies, mapped, so no part of it is held twice.
//
// A file shorter than its layout, a count above its table, a compressed block longer than the bytes
// left, a record number or friend position outside its table, an old RX group list of more than 14
// members, or a record the Standard import refuses is a damaged file: text 99113 and nothing
// changes (nothing is zero-filled). The file's band code is taken only when the load succeeded and
// our band table has it.
#include "import/siblings/sibling_engine.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <optional>

class Reporter;
struct Codeplug;

namespace Tz5130 {

// Count layout: the records in use behind a count table; full layout: every table whole.
enum class WholeRecordLayout { Count, Full };

// Reads the bytes of a whole-record file into the family's records (cleared first) and its contact
// database into `set`'s. Throws TzError (BadData) for a damaged or foreign file; both are then
// partly written. A compressed block that runs out early shows "Open file RX_Contact Error!" once
// and the read goes on.
WholeRecordLayout ReadTz5130WholeRecordFile(const QByteArray& bytes, Sibling::Records& records, Codeplug& set,
                                            Reporter& reporter);

// The file at the path, mapped, as ReadTz5130WholeRecordFile reads it; nothing after text 99113.
[[nodiscard]] std::optional<WholeRecordLayout> Load_TZ5130_Rdt_File(const QString& path, Sibling::Records& records,
                                                                    Codeplug& set, Reporter& reporter);

// The older-files path's hook: the file into `scratch` (a fresh set, replacing the one given),
// which the document makes the codeplug; false after text 99113.
[[nodiscard]] bool LoadTz5130WholeRecordFile(const QString& path, std::unique_ptr<Codeplug>& scratch,
                                             Reporter& reporter);

}   // namespace Tz5130
