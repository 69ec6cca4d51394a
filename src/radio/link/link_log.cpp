#include "radio/link/link_log.h"

Q_LOGGING_CATEGORY(tzLink, "tz.link")
