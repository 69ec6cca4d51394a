/*
 * Checks the daily frame log: Get_HexBytesStr formats bytes as short hex, and Save_CommLog appends
 * one quoted line per frame to the file named for the frame's day. Save_CommLog reports through
 * its return value when the file cannot be written.
 */
#include "radio/link/day_log.h"

#include "platform/app_paths.h"
#include "support/temp_app_folder.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

// Gives "<missing>" for a file that cannot be opened, so a comparison fails on a visible value
// instead of matching an empty read.
QByteArray DayLogFileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

TEST(DayLog, HexBytesWithoutLeadingZeros) {
    // Hex is upper case without leading zeros, single spaces sit between bytes with none at the
    // end, and empty input gives an empty string.
    EXPECT_EQ(Get_HexBytesStr(QByteArray::fromHex("580000000006")), "58 0 0 0 0 6");
    EXPECT_EQ(Get_HexBytesStr(QByteArray::fromHex("4B")), "4B");
    EXPECT_EQ(Get_HexBytesStr(QByteArray()), "");
}

// The two frames a second before midnight share one file in call order, and the frame a second
// after midnight starts the next day's file. Each entry is DayLogLine's text plus CRLF, in UTF-8.
TEST(DayLog, OneQuotedLinePerFrameInTheFileOfItsDay) {
    TempAppFolder folder(false);
    const QDateTime evening(QDate(2026, 12, 13), QTime(23, 59, 59));
    const QDateTime morning(QDate(2026, 12, 14), QTime(0, 0, 1));
    const QString frame = Get_HexBytesStr(QByteArray("kaprs"));
    ASSERT_TRUE(Save_CommLog(QStringLiteral("Data Re Send"), frame, evening));
    ASSERT_TRUE(Save_CommLog(QStringLiteral("Data Send"), frame, evening));
    ASSERT_TRUE(Save_CommLog(QStringLiteral("Data Send"), frame, morning));

    EXPECT_TRUE(DayLogFilePath(evening.date()).endsWith(QStringLiteral("log20261213.txt")));
    const QByteArray first = DayLogFileBytes(DayLogFilePath(evening.date()));
    EXPECT_EQ(first,
              (DayLogLine(evening, "Data Re Send", frame) + "\r\n" + DayLogLine(evening, "Data Send", frame) + "\r\n")
                  .toUtf8());
    EXPECT_EQ(DayLogFileBytes(DayLogFilePath(morning.date())),
              (DayLogLine(morning, "Data Send", frame) + "\r\n").toUtf8());

    // The line is wrapped in double quotes, and the frame text follows "---", the label and ": ".
    const QString line = DayLogLine(evening, "Data Send", frame);
    EXPECT_TRUE(line.startsWith('"'));
    EXPECT_TRUE(line.endsWith(QStringLiteral("---Data Send: 6B 61 70 72 73\"")));
    EXPECT_TRUE(line.contains(QStringLiteral("59:59")));
}

// A plain file where the writable folder should be makes creating the day's file fail, and
// Save_CommLog returns false.
TEST(DayLog, UnwritableFolderIsReportedToTheCaller) {
    TempAppFolder folder(false);
    QFile blocker(folder.file("not_a_folder"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    AppPaths::SetWritableFolder(folder.file("not_a_folder"));
    EXPECT_FALSE(Save_CommLog(QStringLiteral("Data Send"), QStringLiteral("6")));
}

}   // namespace
