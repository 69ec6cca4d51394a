/*
 * Defines the tz.json logging category, with debug messages off by default.
 */
#include "exchange/json/json_log.h"

Q_LOGGING_CATEGORY(tzJson, "tz.json", QtInfoMsg)
