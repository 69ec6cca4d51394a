#pragma once
// The log category of the transfer session and the steps after a whole-codeplug change ("tz.session").
#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(tzSession)
