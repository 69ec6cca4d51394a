#pragma once
// Older own-model data files: the whole-record files this model wrote before the versioned
// container existed. The file is records in their packed form one after the other, from the
// settings record on; there is no container, no version text and no length.
//
//   settings record   12581 bytes: head (Model 8, Band 2, Version 4), then the 5-Tone, DTMF, 2-Tone,
//                     option, alarm and one-key records. A file of exactly 33,032,348 bytes has the
//                     oldest settings record instead: 400 unused bytes after the head.
//   then, by the option record's File_Optimization:
//     plain layout    every table whole: channels, radio IDs, zones, scan lists, call book,
//                     contacts, contact database, the three 44-byte lists, the four message tables,
//                     FM channels, the 46-byte list, the byte-array list, RX group lists (old
//                     82-byte form), auto-repeater offsets, 2-Tone decode list
//     packed layout   100 counts, then the records in use of each list (files/packed_lists.h), the
//                     contacts and the contact database each as a compressed block (32-bit length
//                     and the bytes) when Contact_Compression / RX_Contact_Compression say so, the
//                     RX group lists in the current form when GroupCallS_Ext says so; then the
//                     encryption codes, auto-repeater offsets, 2-Tone decode list, tone tips, GPS
//                     example text and further settings, whole
//
// A packed file whose Scan_Pri_Current is 0 stores scan-list priority channels one lower than they
// are numbered now. The head must name this model (the product name or its internal code) and
// "V100" or "V101"; a whole-record file of the older sibling goes to its importer.
//
// The file is parsed into a scratch set that starts as the file image, so tables the file does not
// hold keep the image's values; only a complete parse becomes the file image and the working
// tables, through the document. A file that ends inside its layout, a count beyond its table or the bytes left, a packed
// list whose numbers do not ascend, or an old RX group list of more than 14 members is a damaged
// file: text 99113, and nothing changes. Bytes after the layout are ignored.
#include "files/data_file_io.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <optional>

class Progress;
class Reporter;
struct Codeplug;

// Reads the bytes of an own-model whole-record file into the set, counting the records on `progress`. Throws TzError for a damaged
// file (the set is then partly written); a compressed contact block that runs out early shows
// "Open file RX_Contact Error!" and the read goes on.
void ReadOwnLegacyFile(const QByteArray& bytes, Codeplug& set, Progress& progress, Reporter& reporter);

// Reads the whole-record file at the path into `scratch` (a copy of the file image first), or hands
// a file of the older sibling to its importer. Which of the two it was, or nothing after a message
// when the file is damaged or of another model that no importer takes.
[[nodiscard]] std::optional<OpenedFrom> ReadOldVerFile(const QString& path, std::unique_ptr<Codeplug>& scratch,
                                                       Progress& progress, Reporter& reporter);
