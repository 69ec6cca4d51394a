/*
 * Resolves the program and writable folders, each replaceable through its setter, and joins
 * relative names onto them. WritableFile seeds a missing writable file from the program folder's
 * copy.
 */
#include "platform/app_paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace {
QString g_program;
QString g_writable;

bool IsWritableFolder(const QString& folder) {
    QFileInfo fi(folder);
    return fi.isDir() && fi.isWritable();
}
}   // namespace

namespace AppPaths {

QString ProgramFolder() {
    if (!g_program.isEmpty()) return g_program;
    // Without a QCoreApplication the current folder is used.
    if (QCoreApplication::instance()) return QCoreApplication::applicationDirPath();
    return QDir::currentPath();
}

QString WritableFolder() {
    if (!g_writable.isEmpty()) return g_writable;
    const QString program = ProgramFolder();
    if (IsWritableFolder(program)) return program;
    QString data = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    // Used when Qt reports no application data folder.
    if (data.isEmpty()) data = QDir::homePath() + "/.tz6240ii";
    // Made on every call that reaches here, so the folder exists before anything is written into
    // it.
    QDir().mkpath(data);
    return data;
}

void SetProgramFolder(const QString& folder) { g_program = folder; }
void SetWritableFolder(const QString& folder) { g_writable = folder; }

QString Join(const QString& folder, const QString& relative) {
    QString rel = relative;
    rel.replace(u'\\', u'/');
    while (rel.startsWith(u'/')) rel.remove(0, 1);
    QString base = folder;
    if (!base.endsWith(u'/')) base += u'/';
    return QDir::cleanPath(base + rel);
}

QString ProgramFile(const QString& relative) { return Join(ProgramFolder(), relative); }

QString WritableFile(const QString& relative) {
    const QString path = Join(WritableFolder(), relative);
    if (!QFileInfo::exists(path)) {
        const QString shipped = ProgramFile(relative);
        // When both folders are the same the paths match, and nothing is copied.
        if (shipped != path && QFileInfo::exists(shipped)) {
            QDir().mkpath(QFileInfo(path).absolutePath());
            QFile::copy(shipped, path);
        }
    }
    return path;
}

}   // namespace AppPaths
