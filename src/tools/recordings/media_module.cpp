/*
 * Loads the media module on the first call to Media and hands out the same table, or nullptr, on
 * every later call.
 */
#include "tools/recordings/media_module.h"

#include "platform/run_time_module.h"
#include "tools/recordings/recordings_log.h"

const MediaModule* Media() {
    // A function-local static is initialised once, so a failed load is logged once and never tried
    // again.
    static const MediaModule* const module = [] {
        QString why;
        // TZ_MODULE_PATH: the build's own copy, for tests and benchmarks started elsewhere.
        const auto* table = LoadModuleTable<MediaModule>(QStringLiteral("tz_media"), QStringLiteral(TZ_MODULE_PATH),
                                                         "TzMediaModule", &why);
        if (!table) qCWarning(tzRecordings) << "no sound output: the media module cannot be loaded:" << why;
        return table;
    }();
    return module;
}
