/*
 * Defines the tz.image logging category, enabled from info messages up.
 */
#include "radio/image/image_log.h"

Q_LOGGING_CATEGORY(tzImage, "tz.image", QtInfoMsg)
