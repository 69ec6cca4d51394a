#pragma once
// The one exception type of the core. Procedures that the system says "trap" catch it and show their
// label; below them failures travel as TzError (or std::out_of_range for a bounds failure).
#include <QString>
#include <stdexcept>

enum class ErrorKind { BadData, IO, Timeout, Unsupported, Bug };

class TzError : public std::runtime_error {
public:
    TzError(ErrorKind kind, const QString& message)
        : std::runtime_error(message.toStdString()), kind_(kind), message_(message) {}
    ErrorKind kind() const { return kind_; }
    const QString& message() const { return message_; }

private:
    ErrorKind kind_;
    QString message_;
};

// Gives up on input that cannot be right (a damaged file, a reply out of range), saying why.
[[noreturn]] inline void ThrowBadData(const QString& what) { throw TzError(ErrorKind::BadData, what); }
