/*
 * Covers how the communication log turns frames and steps into text lines, and how it masks the
 * password bytes of the information block wherever they appear. It also checks the cap on stored
 * lines, which warns once until cleared, saving to a file with CRLF line ends, and the viewer's
 * pages of a thousand lines. Each test builds its own CommLog and FakeMessages, feeds it through
 * Add_Comm_Log or Add_Log, and reads it back with Line and LogCount, so no state is shared between
 * tests.
 */
#include "radio/link/comm_log.h"

#include "support/fake_messages.h"
#include "support/temp_app_folder.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

// Turns hex text into raw bytes, so each frame in a test reads the way the log prints it.
QByteArray LogBytes(const char* text) { return QByteArray::fromHex(text); }

// A read reply of the information block whose password bytes are "1234".
const char kLoggedInfoReply[] = "5702FA00201000000000000000003132333400000000E206";

// Direction 0 prefixes "PC Tx:", 1 prefixes "PC Rx:", and any other value, here 7, prints the
// bytes with no prefix. Each byte is two upper-case hex digits plus a space, trailing space
// included. A step line is its text, a colon, then LogTimeText of the given time.
TEST(CommLogLines, FramesAndStepsAsTheyAreShown) {
    FakeMessages messages;
    CommLog log;
    log.Add_Comm_Log(LogBytes("520A"), 0, messages);
    log.Add_Comm_Log(LogBytes("4B5A06"), 1, messages);
    log.Add_Comm_Log(LogBytes("06"), 7, messages);
    log.Add_Log(QStringLiteral("打开串口"), messages, QTime(14, 3, 22));
    ASSERT_EQ(log.LogCount(), 4);
    EXPECT_EQ(log.Line(0), "PC Tx:52 0A ");
    EXPECT_EQ(log.Line(1), "PC Rx:4B 5A 06 ");
    EXPECT_EQ(log.Line(2), "06 ");
    EXPECT_EQ(log.Line(3), QStringLiteral("打开串口:") + LogTimeText(QTime(14, 3, 22)));
    // Whatever else LogTimeText holds, minutes and seconds appear as two digits each, so 14:03:22
    // contains "03:22".
    EXPECT_TRUE(LogTimeText(QTime(14, 3, 22)).contains(QStringLiteral("03:22")));
    EXPECT_TRUE(messages.texts().isEmpty());
}

// Each case logs one received frame that carries the block; masked is how many "**" pairs must
// replace password bytes. That holds when the reply sits behind the request's echo, when only the
// first 16 bytes have arrived (two password bytes), and for a 24-byte frame built from the reply's
// first 22 bytes.
TEST(CommLogLines, PasswordBytesOfTheInformationBlockNeverEnterTheLog) {
    struct Case {
        const char* name;
        QByteArray bytes;
        int masked;
    };
    const QByteArray reply = LogBytes(kLoggedInfoReply);
    const Case cases[] = {
        {"reply", reply, 4},
        {"reply behind the echo of the request", LogBytes("5202FA002010") + reply, 4},
        {"reply arrived up to two password bytes", reply.left(16), 2},
        {"write frame of the block", reply.left(22) + LogBytes("0006"), 4},
    };
    // A fresh log per case keeps the case's frame at Line(0).
    for (const Case& c : cases) {
        FakeMessages messages;
        CommLog log;
        log.Add_Comm_Log(c.bytes, 1, messages);
        const QString line = log.Line(0);
        EXPECT_EQ(line.count(QStringLiteral("**")), c.masked) << c.name;
        // The unmasked hex of the first two password bytes must not appear anywhere in the line.
        EXPECT_FALSE(line.contains(QStringLiteral("31 32"))) << c.name << ": " << line.toStdString();
    }
    // Another block's data bytes at the same positions are shown.
    FakeMessages messages;
    CommLog log;
    QByteArray other = reply;
    // Byte 4 is changed so the frame no longer names the information block; the same data
    // positions must then be printed in full.
    other[4] = 0x30;
    log.Add_Comm_Log(other, 1, messages);
    EXPECT_TRUE(log.Line(0).contains(QStringLiteral("31 32 33 34")));
}

// With a cap of three lines, the six frames and the step leave only the first three lines and
// raise "Out Log!" once. Clear_Log empties the table and re-arms the warning, so the next overflow
// warns a second time.
TEST(CommLogLines, FullTableWarnsOnceUntilCleared) {
    FakeMessages messages;
    CommLog log(3);
    for (int i = 0; i < 6; ++i) log.Add_Comm_Log(LogBytes("06"), 1, messages);
    log.Add_Log(QStringLiteral("step"), messages);
    EXPECT_EQ(log.LogCount(), 3);
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Out Log!")});
    log.Clear_Log();
    EXPECT_EQ(log.LogCount(), 0);
    for (int i = 0; i < 4; ++i) log.Add_Log(QStringLiteral("step"), messages);
    EXPECT_EQ(log.LogCount(), 3);
    EXPECT_EQ(messages.texts().size(), 2);
}

TEST(CommLogFile, SavesEveryLineWithCrLfAndReportsAFailedSave) {
    TempAppFolder folder(false);
    FakeMessages messages;
    CommLog log;
    const QString path = CommLogFilePath();
    // Saving an empty log succeeds and leaves a zero-byte file.
    ASSERT_TRUE(log.Save_Log(path, messages));
    QFile empty(path);
    ASSERT_TRUE(empty.open(QIODevice::ReadOnly));
    EXPECT_EQ(empty.readAll(), QByteArray());
    empty.close();

    log.Add_Comm_Log(LogBytes("50524F4752414D"), 0, messages);
    log.Add_Comm_Log(LogBytes(kLoggedInfoReply), 1, messages);
    ASSERT_TRUE(log.Save_Log(path, messages));
    QFile saved(path);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QByteArray bytes = saved.readAll();
    // Every line is followed by CRLF, the last one included, and lines keep their trailing space.
    EXPECT_TRUE(bytes.startsWith("PC Tx:50 52 4F 47 52 41 4D \r\nPC Rx:57 02 FA"));
    EXPECT_TRUE(bytes.endsWith("\r\n"));
    EXPECT_EQ(bytes.count("\r\n"), 2);
    // The masking holds in the saved file too.
    EXPECT_FALSE(bytes.contains("31 32 33 34"));

    // A path into a subfolder that does not exist makes Save_Log return false and show "Save_Log
    // Error!", and the lines stay in the log.
    EXPECT_FALSE(log.Save_Log(folder.file("missing/Log_Str.txt"), messages));
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Save_Log Error!")});
    EXPECT_EQ(log.LogCount(), 2);
}

// Page names are page indices as text, with page "0" present even for an empty log. A page opens
// at each multiple of 1000 lines, so exactly 1000 lines give an empty page "1" and the 1001st line
// is its only entry. A shown line is its overall index, "--", then the log line.
TEST(CommLogViewer, PagesOfAThousandLines) {
    struct Case {
        int lines;
        QStringList pages;
        int page;
        QStringList shown;
    };
    const Case cases[] = {
        {0, {"0"}, 0, {}},
        {1000, {"0", "1"}, 1, {}},
        {1001, {"0", "1"}, 1, {QStringLiteral("1000--PC Rx:06 ")}},
    };
    for (const Case& c : cases) {
        FakeMessages messages;
        CommLog log;
        for (int i = 0; i < c.lines; ++i) log.Add_Comm_Log(LogBytes("06"), 1, messages);
        EXPECT_EQ(LogPageNames(log), c.pages) << c.lines;
        EXPECT_EQ(LogPageLines(log, c.page), c.shown) << c.lines;
    }
    FakeMessages messages;
    CommLog log;
    // With 1500 lines, page 0 holds indices 0 to 999 and no more.
    for (int i = 0; i < 1500; ++i) log.Add_Comm_Log(LogBytes("06"), 1, messages);
    const QStringList first = LogPageLines(log, 0);
    ASSERT_EQ(first.size(), 1000);
    EXPECT_EQ(first.front(), "0--PC Rx:06 ");
    EXPECT_EQ(first.back(), "999--PC Rx:06 ");
}

}   // namespace
