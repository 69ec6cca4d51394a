/*
 * Defines the logging category under which CSV exchange messages are logged.
 */
#include "exchange/csv/csv_log.h"

// Debug messages stay off by default; info and above are shown.
Q_LOGGING_CATEGORY(tzCsv, "tz.csv", QtInfoMsg)
