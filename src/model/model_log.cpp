/*
 * Defines the tz.model logging category, reporting messages from info level up.
 */
#include "model/model_log.h"

Q_LOGGING_CATEGORY(tzModel, "tz.model", QtInfoMsg)
