/*
 * Turns a caught exception into a kind, a message and a log line: a TzError answers from its own
 * fields, and any other exception gives Bug with its what() text.
 */
#include "platform/tz_error.h"

QString ErrorKindText(ErrorKind kind) {
    switch (kind) {
    case ErrorKind::BadData:
        return QStringLiteral("bad data");
    case ErrorKind::IO:
        return QStringLiteral("I/O");
    case ErrorKind::Timeout:
        return QStringLiteral("timeout");
    case ErrorKind::Unsupported:
        return QStringLiteral("unsupported");
    case ErrorKind::Bug:
        return QStringLiteral("bug");
    }
    // Reached only for a value outside the enumerators, such as one cast from an integer.
    return QStringLiteral("unknown");
}

ErrorKind FailureKind(const std::exception& e) {
    // dynamic_cast also matches every class derived from TzError.
    if (const auto* tz = dynamic_cast<const TzError*>(&e)) return tz->kind();
    return ErrorKind::Bug;
}

QString FailureMessage(const std::exception& e) {
    if (const auto* tz = dynamic_cast<const TzError*>(&e)) return tz->message();
    return QString::fromUtf8(e.what());
}

QString FailureText(const std::exception& e) {
    if (const auto* tz = dynamic_cast<const TzError*>(&e))
        return ErrorKindText(tz->kind()) + QStringLiteral(": ") + tz->message();
    return QString::fromUtf8(e.what());
}
