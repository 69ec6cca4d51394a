#pragma once
// Rewriting the leading record of a small binary file that other programs may extend: the record
// is ours, every byte after it belongs to someone else and is kept, however long the file is.
#include <QByteArray>
#include <QString>

// Writes head over the first head.size() bytes of the file and keeps the bytes after them (a
// shorter or missing file ends after head). The file is replaced only when the new one is
// complete; false, leaving the file as it was, when the old file cannot be read or the new one
// cannot be written.
bool WriteFileHead(const QString& path, const QByteArray& head);

// Writes bytes as the whole file: the file is replaced only once every byte is written. False,
// leaving any old file as it was, with the system's reason in `why`.
bool WriteWholeFile(const QString& path, const QByteArray& bytes, QString* why = nullptr);
