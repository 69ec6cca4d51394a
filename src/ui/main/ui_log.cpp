/*
 * Defines the tz.ui logging category; info messages and above pass by default, debug messages do
 * not.
 */
#include "ui/main/ui_log.h"

Q_LOGGING_CATEGORY(tzUi, "tz.ui", QtInfoMsg)
