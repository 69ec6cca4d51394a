/*
 * Defines the recordings log category; messages below info level are off by default.
 */
#include "tools/recordings/recordings_log.h"

Q_LOGGING_CATEGORY(tzRecordings, "tz.recordings", QtInfoMsg)
