#pragma once
// The day log of the tool transfers: while packet logging is on, the frame senders append every
// frame they send to a text file of the day, "log" + YYYYMMDD + ".txt" in the writable program
// folder. One line per frame, replies are not logged:
//   "<date and time>---<tag>: <bytes>"  in double quotes, then CR LF
// with the tag "Data Send" or "Data Re Send" and the bytes as Get_HexBytesStr writes them.
// A line that cannot be written is reported by the caller and never stops a transfer.
#include <QByteArray>
#include <QDateTime>
#include <QString>

// Each byte in upper-case hex without leading zero, one blank between bytes: 58 0 0 0 0 6.
QString Get_HexBytesStr(const QByteArray& bytes);

// The day's file for that date.
QString DayLogFilePath(QDate day);
// The line as written, without its CR LF.
QString DayLogLine(const QDateTime& at, const QString& tag, const QString& text);
// Appends one line to the file of at's day (creating it); false when it could not be written.
[[nodiscard]] bool Save_CommLog(const QString& tag, const QString& text,
                                const QDateTime& at = QDateTime::currentDateTime());
