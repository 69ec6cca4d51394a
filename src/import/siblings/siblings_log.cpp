/*
 * Defines the sibling importers' log category, with debug messages off by default.
 */
#include "import/siblings/siblings_log.h"

Q_LOGGING_CATEGORY(tzSiblings, "tz.siblings", QtInfoMsg)
