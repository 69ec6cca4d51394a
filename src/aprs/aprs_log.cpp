/*
 * Defines the "tz.aprs" logging category; debug messages are off by default.
 */
#include "aprs/aprs_log.h"

Q_LOGGING_CATEGORY(tzAprs, "tz.aprs", QtInfoMsg)
