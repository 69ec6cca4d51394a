#pragma once
// The log category of the sibling importers ("tz.siblings").
#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(tzSiblings)
