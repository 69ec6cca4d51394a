#pragma once
// The log category of the received reports ("tz.aprs").
#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(tzAprs)
