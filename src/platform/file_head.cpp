/*
 * Replaces files through QSaveFile, which writes a temporary file and swaps it in only on commit.
 * WriteHead copies the old file's bytes past the head after the new head; any failure returns
 * before commit, so the temporary is dropped and the old file stays.
 */
#include "platform/file_head.h"
#include "platform/platform_log.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

bool WriteHead(const QString& path, const QByteArray& head) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile old(path);
    const bool hasOld = old.exists();
    // The old file is opened before the new one is created, so a file that cannot be read is left
    // alone.
    if (hasOld && !old.open(QIODevice::ReadOnly)) return false;   // its tail could not be kept
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly) || out.write(head) != head.size()) return false;
    if (hasOld && old.size() > head.size()) {
        // Streamed, so the tail's length costs no memory.
        if (!old.seek(head.size())) return false;
        QByteArray chunk;
        while (!old.atEnd()) {
            chunk = old.read(1 << 16);
            if (chunk.isEmpty() || out.write(chunk) != chunk.size()) return false;   // QSaveFile drops the copy
        }
    }
    return out.commit();
}

}   // namespace

bool WriteFileHead(const QString& path, const QByteArray& head) {
    if (WriteHead(path, head)) return true;
    qCWarning(tzPlatform) << "cannot write the head of" << path;
    return false;
}

bool WriteWholeFile(const QString& path, const QByteArray& bytes, QString* why) {
    QSaveFile out(path);
    if (out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size() && out.commit()) return true;
    if (why) *why = out.errorString();
    out.cancelWriting();
    return false;
}
