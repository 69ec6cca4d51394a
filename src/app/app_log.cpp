/*
 * Defines the tz.app logging category; debug messages are off unless enabled.
 */
#include "app/app_log.h"

Q_LOGGING_CATEGORY(tzApp, "tz.app", QtInfoMsg)
