#pragma once
// Opening a whole-record data file of the older sibling model (tz5130_layout.h): the files without
// container that the sibling wrote before its versioned file, and that our export in its format
// writes. The open command's older-files path hands such a file here when its head names the
// sibling.
//
// The file is read into a scratch codeplug that starts as the working one (whatever the file does
// not carry keeps its value), straight into the tables, list by list, so no table is held twice.
// A file shorter than its layout, a count above its table, a compressed block longer than the bytes
// left, a record number or friend position outside its table, or an old RX group list of more
// than 14 members is a damaged file: text 99113 and nothing changes (nothing is zero-filled). The
// file's band code is taken only when the load succeeded and our band table has it.
#include <QByteArray>
#include <QString>

class Reporter;
struct Codeplug;

namespace Tz5130 {

// Reads the bytes of a whole-record file into `set`. Throws TzError (BadData) for a damaged or
// foreign file; `set` is then partly written. A compressed block that runs out early shows
// "Open file RX_Contact Error!" once and the read goes on.
void ReadTz5130WholeRecordFile(const QByteArray& bytes, Codeplug& set, Reporter& reporter);

// The whole file at the path into `scratch`, which starts as the working codeplug; false after
// text 99113 (the caller drops the scratch set).
[[nodiscard]] bool Load_TZ5130_Rdt_File(const QString& path, Codeplug& scratch, Reporter& reporter);

// The older-files path's hook: the file becomes the file image and the working codeplug, or
// nothing changes.
[[nodiscard]] bool LoadTz5130WholeRecordFile(const QString& path, Reporter& reporter);

}  // namespace Tz5130
