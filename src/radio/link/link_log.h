#pragma once
// The log category of the radio link ("tz.link"). Frame dumps go to debug level only, and never carry
// the radio password or privacy keys (MaskedFrameText in protocol_frames.h).
#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(tzLink)
