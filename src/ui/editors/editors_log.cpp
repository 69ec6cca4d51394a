#include "ui/editors/editors_log.h"

// Defines the editors' log category. Debug messages are off unless switched on; info and above are
// on.
Q_LOGGING_CATEGORY(tzEditors, "tz.editors", QtInfoMsg)
