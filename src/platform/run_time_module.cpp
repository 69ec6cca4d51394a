/*
 * Looks for a module's entry function beside the running program first, then at the build path,
 * and returns it from the first place whose library resolves it.
 */
#include "platform/run_time_module.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>
#include <QStringList>

QFunctionPointer ResolveModuleEntry(const QString& name, const QString& buildPath, const char* entry, QString* why) {
    QStringList places;
    if (QCoreApplication::instance()) places << QDir(QCoreApplication::applicationDirPath()).filePath(name);
    if (!buildPath.isEmpty()) places << buildPath;
    QStringList failures;
    for (const QString& place : places) {
        QLibrary library(place);
        if (const QFunctionPointer f = library.resolve(entry)) return f;   // a QLibrary does not unload
        failures << library.errorString();
    }
    // If no place was tried (no application object and an empty build path), the reason is "<name>
    // not found"; otherwise it is every loader error, joined by "; ".
    if (why) *why = failures.isEmpty() ? QStringLiteral("%1 not found").arg(name) : failures.join(QStringLiteral("; "));
    return nullptr;
}
