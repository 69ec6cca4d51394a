/*
 * Fills a QTemporaryDir with copies of the resource files, keeping their subfolders, and points
 * both AppPaths folders at it. The destructor clears both folders before the temporary directory
 * is removed.
 */
#include "support/temp_app_folder.h"

#include "platform/app_paths.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

TempAppFolder::TempAppFolder(bool withResources) {
    if (withResources) {
        const QString src = QStringLiteral(TZ_RESOURCES_DIR);
        QDirIterator it(src, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString from = it.next();
            // Each file keeps its path relative to the resource folder.
            const QString to = dir_.path() + "/" + QDir(src).relativeFilePath(from);
            QDir().mkpath(QFileInfo(to).absolutePath());
            QFile::copy(from, to);
            // Owner read and write let tests change the copies and let the temporary folder delete
            // them.
            QFile(to).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        }
    }
    AppPaths::SetProgramFolder(dir_.path());
    AppPaths::SetWritableFolder(dir_.path());
}

TempAppFolder::~TempAppFolder() {
    // The body runs before dir_ is destroyed, so AppPaths never points at a deleted folder.
    AppPaths::SetProgramFolder({});
    AppPaths::SetWritableFolder({});
}

QString TempAppFolder::file(const QString& relative) const { return AppPaths::Join(dir_.path(), relative); }
