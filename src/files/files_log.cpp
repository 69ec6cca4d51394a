/*
 * Defines the tz.files logging category, which by default lets through info messages and anything
 * more severe.
 */
#include "files/files_log.h"

Q_LOGGING_CATEGORY(tzFiles, "tz.files", QtInfoMsg)
