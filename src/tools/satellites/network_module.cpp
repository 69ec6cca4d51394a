#include "tools/satellites/network_module.h"

#include "platform/run_time_module.h"

namespace {

struct Loaded {
    const NetworkModule* module = nullptr;
    QString why;
};

Loaded Load() {
#ifdef TZ_NETWORK_MODULE
    const QString buildPath = QStringLiteral(TZ_NETWORK_MODULE);
#else
    const QString buildPath;
#endif
    Loaded out;
    using Entry = const NetworkModule* (*)();
    if (const auto entry = reinterpret_cast<Entry>(ResolveModuleEntry(QStringLiteral("tz_network"), buildPath, "TzNetworkModule", &out.why)))
        out.module = entry();
    return out;
}

}  // namespace

const NetworkModule* Network(QString* why) {
    static const Loaded loaded = Load();
    if (!loaded.module && why) *why = loaded.why;
    return loaded.module;
}
