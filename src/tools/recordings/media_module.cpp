#include "tools/recordings/media_module.h"

#include "tools/recordings/recordings_log.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>
#include <QStringList>

namespace {

const MediaModule* Load() {
    // Beside the program first; the build's own copy serves tests and benchmarks started elsewhere.
    QStringList places;
    if (QCoreApplication::instance()) places << QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("tz_media"));
#ifdef TZ_MEDIA_MODULE
    places << QStringLiteral(TZ_MEDIA_MODULE);
#endif
    QStringList failures;
    for (const QString& place : places) {
        QLibrary library(place);
        using Entry = const MediaModule* (*)();
        const auto entry = reinterpret_cast<Entry>(library.resolve("TzMediaModule"));
        if (entry) return entry();   // stays loaded for the run
        failures << library.errorString();
    }
    qCWarning(tzRecordings) << "no sound output: the media module cannot be loaded:" << failures.join(QStringLiteral("; "));
    return nullptr;
}

}  // namespace

const MediaModule* Media() {
    static const MediaModule* const module = Load();
    return module;
}
