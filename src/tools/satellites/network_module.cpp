#include "tools/satellites/network_module.h"

#include "platform/run_time_module.h"

const NetworkModule* Network(QString* why) {
    static QString failure;
    // TZ_MODULE_PATH: the build's own copy, for tests and benchmarks started elsewhere.
    static const NetworkModule* const module = LoadModuleTable<NetworkModule>(
        QStringLiteral("tz_network"), QStringLiteral(TZ_MODULE_PATH), "TzNetworkModule", &failure);
    if (!module && why) *why = failure;
    return module;
}
