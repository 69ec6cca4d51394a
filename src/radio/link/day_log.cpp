/*
 * Builds and appends the lines of the daily frame log. The file name comes from the date. Each
 * line joins the locale's short date, LogTimeText's time, the tag and the text inside quotes.
 * Save_CommLog opens the day's file in append mode for every single line, so nothing stays open
 * between frames.
 */
#include "radio/link/day_log.h"

#include "platform/app_paths.h"
#include "radio/link/comm_log.h"

#include <QFile>
#include <QLocale>

QString Get_HexBytesStr(const QByteArray& bytes) {
    QString text;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (i > 0) text += QChar(u' ');
        // QString::number in base 16 adds no padding: byte 0x05 prints "5" and 0xAB prints "AB".
        text += QString::number(static_cast<uint8_t>(bytes[i]), 16).toUpper();
    }
    return text;
}

QString DayLogFilePath(QDate day) {
    return AppPaths::WritableFile(QStringLiteral("\\log") + day.toString(QStringLiteral("yyyyMMdd")) +
                                  QStringLiteral(".txt"));
}

QString DayLogLine(const QDateTime& at, const QString& tag, const QString& text) {
    const QString when =
        QLocale::system().toString(at.date(), QLocale::ShortFormat) + QChar(u' ') + LogTimeText(at.time());
    return QStringLiteral("\"") + when + QStringLiteral("---") + tag + QStringLiteral(": ") + text +
           QStringLiteral("\"");
}

bool Save_CommLog(const QString& tag, const QString& text, const QDateTime& at) {
    QFile file(DayLogFilePath(at.date()));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append)) return false;
    const QByteArray line = (DayLogLine(at, tag, text) + QStringLiteral("\r\n")).toUtf8();
    // A short write counts as a failure. Checking error() after close also catches a failure while
    // the buffered line is flushed.
    const bool ok = file.write(line) == line.size();
    file.close();
    return ok && file.error() == QFileDevice::NoError;
}
