/*
 * Defines the session's log category, which shows info messages and above by default.
 */
#include "session/session_log.h"

Q_LOGGING_CATEGORY(tzSession, "tz.session", QtInfoMsg)
