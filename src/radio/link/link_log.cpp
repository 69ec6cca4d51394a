#include "radio/link/link_log.h"

// Debug (the frame dumps) only when the logging rules ask for it.
Q_LOGGING_CATEGORY(tzLink, "tz.link", QtInfoMsg)
