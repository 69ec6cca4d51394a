#pragma once
// Collects the program's log lines (category and text) for its lifetime instead of printing them,
// with every level of the program's categories switched on (debug lines must keep secrets out too).
#include <QStringList>
#include <QtGlobal>

class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // "category: text" per line, in order.
    const QStringList& lines() const { return lines_; }
    QString all() const { return lines_.join(QLatin1Char('\n')); }

private:
    static void Handler(QtMsgType type, const QMessageLogContext& context, const QString& text);
    QStringList lines_;
    QtMessageHandler previous_;
};
