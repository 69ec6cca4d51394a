#include "tools/recordings/media_module.h"

#include "platform/run_time_module.h"
#include "tools/recordings/recordings_log.h"

namespace {

const MediaModule* Load() {
#ifdef TZ_MEDIA_MODULE
    const QString buildPath = QStringLiteral(TZ_MEDIA_MODULE);
#else
    const QString buildPath;
#endif
    QString why;
    using Entry = const MediaModule* (*)();
    if (const auto entry = reinterpret_cast<Entry>(ResolveModuleEntry(QStringLiteral("tz_media"), buildPath, "TzMediaModule", &why)))
        return entry();
    qCWarning(tzRecordings) << "no sound output: the media module cannot be loaded:" << why;
    return nullptr;
}

}  // namespace

const MediaModule* Media() {
    static const MediaModule* const module = Load();
    return module;
}
