#pragma once
// The log category of the recordings manager ("tz.recordings").
#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(tzRecordings)
