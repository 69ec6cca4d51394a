/*
 * Defines the tz.platform log category; info level and above show by default.
 */
#include "platform/platform_log.h"

Q_LOGGING_CATEGORY(tzPlatform, "tz.platform", QtInfoMsg)
