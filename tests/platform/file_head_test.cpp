/*
 * Checks WriteFileHead, which puts the given bytes at the start of a file and keeps every byte
 * beyond their length. A missing file and its folder are created, and a file shorter than the head
 * becomes just the head. A path that cannot be opened as a file reports failure and is left as it
 * is.
 */
#include "platform/file_head.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QByteArray Pattern(int n) {
    QByteArray b(n, '\0');
    // Multiplying by 131 and shifting once every 251 bytes keeps the bytes from repeating on a
    // short period, so a tail copied from the wrong offset does not match.
    for (int i = 0; i < n; ++i) b[i] = static_cast<char>((i * 131 + i / 251) & 0xFF);
    return b;
}

TEST(FileHead, ReplacesTheHeadAndKeepsEveryByteAfterIt) {
    const QByteArray head("\x01\x02\x03\x04", 4);
    struct Case {
        const char* what;
        bool exists;
        QByteArray old;
        QByteArray expected;
    };
    const QByteArray longTail = Pattern(300000);   // several read chunks, past any small buffer
    const Case cases[] = {
        {"missing", false, {}, head},
        {"empty", true, {}, head},
        {"shorter than the head", true, "ab", head},
        {"exactly the head", true, "abcd", head},
        {"short tail", true, "abcdXYZ", head + "XYZ"},
        {"long tail", true, "abcd" + longTail, head + longTail},
    };
    for (const Case& c : cases) {
        QTemporaryDir dir;
        const QString path = dir.filePath("sub/file.bin");
        if (c.exists) {
            QDir().mkpath(dir.filePath("sub"));
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(c.old);
        }
        ASSERT_TRUE(WriteFileHead(path, head)) << c.what;
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), c.expected) << c.what;
    }
}

TEST(FileHead, AFileThatCannotBeReplacedIsLeftAlone) {
    QTemporaryDir dir;
    const QString path = dir.filePath("file.bin");
    QDir().mkpath(path);   // a folder where the file should be
    EXPECT_FALSE(WriteFileHead(path, "head"));
    EXPECT_TRUE(QFileInfo(path).isDir());
}

}   // namespace
