#pragma once
// The log category of the record editors ("tz.editors"). Failures that are handled without a message (a swallowed
// exception, a fallback) say why here; QT_LOGGING_RULES switches categories on and off.
#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(tzEditors)
