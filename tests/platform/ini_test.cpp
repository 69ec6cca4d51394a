#include "platform/ini.h"
#include "support/log_capture.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class IniTest : public ::testing::Test {
protected:
    QString write(const QByteArray& bytes) {
        QFile f(path());
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        return path();
    }
    QByteArray read() {
        QFile f(path());
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }
    QString path() const { return dir.path() + "/sub/test.ini"; }
    void SetUp() override { QDir(dir.path()).mkdir("sub"); }
    QTemporaryDir dir;
};

TEST_F(IniTest, ReadsWithProfileSemantics) {
    write(
        "; comment\r\n[Language]\r\n comPort = 3 \r\nLastFile=\"C:\\a b.rdt\"\r\nq='x'\r\ncomport=9\r\n"
        "[other]\r\nkey=other\r\n");
    struct Case {
        const char* section;
        const char* key;
        const char* expected;
    };
    const Case cases[] = {
        {"language", "COMPORT", "3"},              // case-insensitive, first match, trimmed
        {"LANGUAGE", "lastfile", "C:\\a b.rdt"},   // surrounding quotes removed
        {"language", "q", "x"},
        {"language", "key", "def"},   // key of another section
        {"missing", "comPort", "def"},
        {"other", "key", "other"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetPrivateProfileString(c.section, c.key, "def", 255, path()), QString(c.expected))
            << c.section << "/" << c.key;
}

TEST(IniDocumentTest, LookupsFollowTheFirstSectionAndEveryEdit) {
    IniDocument doc;
    doc.parse("k=global\n[A]\nx=1\n[b]\ny=2\n[a]\nx=shadowed\nz=shadowed\n[\u00c4]\n\u00e4=umlaut\n");
    EXPECT_EQ(doc.value("a", "X"), "1");   // the first section of a name holds its keys
    EXPECT_EQ(doc.value("A", "z"), std::nullopt);
    EXPECT_EQ(doc.value("", "k"), std::nullopt);   // keys before any section belong to none
    EXPECT_EQ(doc.value(QString::fromUtf8("\u00e4"), QString::fromUtf8("\u00c4")), "umlaut");
    EXPECT_EQ(doc.keys("a"), QStringList{"x"});

    // Each edit moves the lines after it: later sections are still found.
    doc.setValue("A", "w", "3");
    doc.setValue("new", "n", "4");
    EXPECT_EQ(doc.value("b", "y"), "2");
    EXPECT_EQ(doc.value("a", "w"), "3");
    EXPECT_EQ(doc.value("NEW", "N"), "4");
    doc.removeKey("a", "x");
    EXPECT_EQ(doc.value("a", "x"), std::nullopt);
    EXPECT_EQ(doc.value("b", "y"), "2");
    doc.removeSection("A");   // the first [a] goes; the second one is now the first
    EXPECT_EQ(doc.value("a", "x"), "shadowed");
    EXPECT_EQ(doc.value("a", "z"), "shadowed");
    EXPECT_EQ(doc.value("b", "y"), "2");
}

TEST_F(IniTest, MissingFileGivesDefaultAndBufferCutsValue) {
    EXPECT_EQ(GetPrivateProfileString("s", "k", "dflt", 255, path()), "dflt");
    write("[s]\nk=" + QByteArray(300, 'a') + "\n");
    EXPECT_EQ(GetPrivateProfileString("s", "k", "", 255, path()).size(), 254);
    EXPECT_EQ(GetPrivateProfileString("s", "k", "", 5, path()), "aaaa");
}

TEST_F(IniTest, WriteKeepsOtherLinesAndLineEndings) {
    write("[a]\nx=1\n; keep me\n\n[b]\ny=2\n");
    ASSERT_TRUE(WritePrivateProfileString("A", "X", "10", path()));   // replaces in place
    ASSERT_TRUE(WritePrivateProfileString("a", "z", "3", path()));    // appended to its section
    ASSERT_TRUE(WritePrivateProfileString("c", "w", "4", path()));    // new section at the end
    EXPECT_EQ(read(), QByteArray("[a]\nX=10\n; keep me\nz=3\n\n[b]\ny=2\n[c]\nw=4\n"));
    ASSERT_TRUE(WritePrivateProfileString("b", "y", QString(), path()));         // null value removes the key
    ASSERT_TRUE(WritePrivateProfileString("a", QString(), QString(), path()));   // null key removes the section
    EXPECT_EQ(read(), QByteArray("[b]\n[c]\nw=4\n"));
}

TEST_F(IniTest, WriteCreatesFileAndFolderWithCrLf) {
    const QString p = dir.path() + "/new/folder/setup.ini";
    ASSERT_TRUE(WritePrivateProfileString("language", "comPort", "1", p));
    EXPECT_EQ(GetPrivateProfileString("language", "comPort", "", 255, p), "1");
    QFile f(p);
    f.open(QIODevice::ReadOnly);
    EXPECT_EQ(f.readAll(), QByteArray("[language]\r\ncomPort=1\r\n"));
}

TEST_F(IniTest, Utf8ValuesRoundTrip) {
    ASSERT_TRUE(WritePrivateProfileString("s", "k", QString::fromUtf8("中文 Ä"), path()));
    EXPECT_EQ(GetPrivateProfileString("s", "k", "", 255, path()), QString::fromUtf8("中文 Ä"));
}

TEST_F(IniTest, UnwritableTargetReportsFailureAndLogsNoValue) {
    // A folder in place of the file cannot be replaced.
    QDir(dir.path()).mkpath("sub/test.ini");
    LogCapture log;
    EXPECT_FALSE(WritePrivateProfileString("s", "password", "917503", path()));
    EXPECT_TRUE(log.all().contains(QStringLiteral("tz.platform: ")));
    EXPECT_FALSE(log.all().contains(QStringLiteral("917503"))) << log.all().toStdString();
}

TEST_F(IniTest, KeepScopeReadsOnceAndFollowsItsOwnWrites) {
    const auto get = [this](const char* key) { return GetPrivateProfileString("s", key, "-", 255, path()); };
    write("[s]\r\na=1\r\n");
    {
        const IniKeepScope keep;
        EXPECT_EQ(get("a"), "1");
        write("[s]\r\na=2\r\n");   // another writer meanwhile: the kept copy stands
        EXPECT_EQ(get("a"), "1");
        ASSERT_TRUE(WritePrivateProfileString("s", "b", "3", path()));
        EXPECT_EQ(get("b"), "3");
        EXPECT_EQ(read(), QByteArray("[s]\r\na=1\r\nb=3\r\n"));

        // A write that fails leaves no value behind that the file does not hold.
        QFile::remove(path());
        QDir(dir.path()).mkpath("sub/test.ini");
        LogCapture log;
        EXPECT_FALSE(WritePrivateProfileString("s", "c", "4", path()));
        QDir(path()).removeRecursively();
        write("[s]\r\na=5\r\n");
        EXPECT_EQ(get("c"), "-");
        EXPECT_EQ(get("a"), "5");
        write("[s]\r\na=6\r\n");
        EXPECT_EQ(get("a"), "5");
    }
    EXPECT_EQ(get("a"), "6");   // the scope over: the file is read again
}

}   // namespace
