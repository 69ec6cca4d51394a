#pragma once
// The one exception type of the core. Procedures that the system says "trap" catch it and show their
// label; below them failures travel as TzError (or std::out_of_range for a bounds failure). Every
// error class of the core derives from it, so a caller can catch TzError and tell the kind. A
// failure that ends a job carries the key of the language text that tells the user (0: none of its
// own); whoever runs the job words it.
#include <QString>
#include <exception>
#include <stdexcept>

enum class ErrorKind {
    BadData,       // input that cannot be right: a damaged file, a reply out of range, a value a field cannot hold
    IO,            // a file or device that could not be read or written
    Timeout,       // the radio gave no accepted reply after the resends
    Unsupported,   // well-formed but beyond what the program handles
    Bug,           // a state that cannot happen, a bad argument from our own code
};

class TzError : public std::runtime_error {
public:
    TzError(ErrorKind kind, const QString& message, int textKey = 0)
        : std::runtime_error(message.toStdString()), kind_(kind), message_(message), textKey_(textKey) {}
    ErrorKind kind() const { return kind_; }
    const QString& message() const { return message_; }
    int textKey() const { return textKey_; }

private:
    ErrorKind kind_;
    QString message_;
    int textKey_;
};

// Gives up on input that cannot be right (a damaged file, a reply out of range), saying why.
[[noreturn]] inline void ThrowBadData(const QString& what) { throw TzError(ErrorKind::BadData, what); }

// The kind in a few words ("bad data", "I/O"...), for log lines.
QString ErrorKindText(ErrorKind kind);
// What a caught failure is: a TzError's kind, Bug for any other exception (a bounds failure
// included: our own code let it happen).
ErrorKind FailureKind(const std::exception& e);
// A caught failure's own text: a TzError's message, the bare text otherwise.
QString FailureMessage(const std::exception& e);
// A caught failure as one log text: "<kind>: <message>" for a TzError, the bare text otherwise.
// The message is the thrower's: whoever builds one leaves secrets out of it.
QString FailureText(const std::exception& e);
