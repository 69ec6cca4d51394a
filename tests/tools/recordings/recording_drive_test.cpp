// The radio's drive: its markers, the recordings' paths on it, the export names and copies.
#include "support/fake_messages.h"
#include "tools/recordings/recording_drive.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The time is fixed at 10:20:30, so every relative path ends in "/102030.mp3" and export names
// differ only by date and direction.
RecordFile At(int year, int month, int day, uint8_t kind, const char* tx = "", const char* rx = "") {
    RecordFile r;
    r.Year = year, r.Month = uint8_t(month), r.Day = uint8_t(day), r.Hour = 10, r.Minute = 20, r.Second = 30;
    r.Kind = kind;
    r.TxDirChar = QString::fromLatin1(tx);
    r.RxDirChar = QString::fromLatin1(rx);
    return r;
}

// The folder name is the year's last two digits, then the month and the day as one character each,
// then a direction character. Values above 9 become letters (12 is C, 25 is P, 31 is V), and day
// 40 comes out as 0. Received kinds end in R unless RxDirChar is set, and sent kinds end in T
// unless TxDirChar is set. Kind 4 gets no direction character and no _RX or _TX in its export
// name.
TEST(RecordingDrive, FoldersAndExportNamesFollowDateAndDirection) {
    struct Case {
        const char* name;
        RecordFile record;
        const char* folder;
        const char* exportName;
    } cases[] = {
        {"received, no folder character", At(2024, 3, 25, 0), "243PR", "2024-03-25 10-20-30_RX"},
        {"received digital with one", At(2024, 3, 25, 1, "", "7"), "243P7", "2024-03-25 10-20-30_RX"},
        {"sent with B", At(2024, 3, 25, 2, "B"), "243PB", "2024-03-25 10-20-30_TX"},
        {"sent without", At(2024, 3, 25, 3), "243PT", "2024-03-25 10-20-30_TX"},
        {"local", At(2024, 3, 5, 4), "2435", "2024-03-05 10-20-30"},
        {"December 31st", At(2031, 12, 31, 0), "31CVR", "2031-12-31 10-20-30_RX"},
        {"month 0", At(2024, 0, 40, 0), "2400R", "2024-00-40 10-20-30_RX"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Get_RecFolderName(c.record), QString::fromLatin1(c.folder));
        EXPECT_EQ(Get_RecFileRelPath(c.record), QString::fromLatin1(c.folder) + QStringLiteral("/102030.mp3"));
        EXPECT_EQ(Get_RecExportName(c.record), QString::fromLatin1(c.exportName));
    }
}

// Stands in for the system's drive list, returning exactly the entries the test appends.
class FolderDrives : public DriveSource {
public:
    QList<DriveEntry> Drives() const override { return drives; }
    QList<DriveEntry> drives;
};

// Parent folders are made first. The ASSERT ends only this helper, not the calling test.
void Touch(const QString& path, const QByteArray& content = "x") {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(content);
}

// The 16-character ID is cut into four groups of four, each named with its number under SRNMB. A
// drive counts only when it is removable and holds all four files, and the files are found
// regardless of letter case. With the matching drive removed, the search fails and leaves root
// empty.
TEST(RecordingDrive, OnlyARemovableDriveWithAllFourMarkersIsTheRadios) {
    QTemporaryDir tmp;
    const QString id = QStringLiteral("AB12cd34EF56gh78");
    const QStringList marks = Set_RadioDiskMark(id);
    ASSERT_EQ(marks, (QStringList{"SRNMB/1AB12.mp3", "SRNMB/2cd34.mp3", "SRNMB/3EF56.mp3", "SRNMB/4gh78.mp3"}));
    FolderDrives drives;
    const auto drive = [&](const char* name, bool removable, int markers, bool upper) {
        const QString root = tmp.filePath(QString::fromLatin1(name));
        QDir().mkpath(root);
        for (int k = 0; k < markers; ++k) Touch(root + QLatin1Char('/') + (upper ? marks[k].toUpper() : marks[k]));
        drives.drives.append({root, removable});
    };
    drive("three", true, 3, false);
    drive("fixed", false, 4, false);
    drive("radio", true, 4, true);   // another system wrote the names in capitals
    QString root;
    ASSERT_TRUE(Find_RadioDisk(drives, marks, root));
    EXPECT_EQ(root, tmp.filePath(QStringLiteral("radio")));

    drives.drives.removeLast();
    root.clear();
    EXPECT_FALSE(Find_RadioDisk(drives, marks, root));
    EXPECT_TRUE(root.isEmpty());
    // An ID that would name another folder names no marker at all.
    EXPECT_TRUE(Set_RadioDiskMark(QStringLiteral("AB/../cd34EF56gh")).isEmpty());
    EXPECT_TRUE(Set_RadioDiskMark(QString::fromLatin1("AB12\0d34EF56gh78", 16)).isEmpty());
}

// Only the first record has a file, stored under a lowercase folder with an uppercase extension,
// and Get_RecFilePath returns it with that on-disk case. The export copies that one file whole and
// reports one "Export error!" for each of the other two.
TEST(RecordingDrive, ExportCopiesWholeFilesAndSaysSoForEachFailure) {
    QTemporaryDir tmp;
    const QString root = tmp.filePath(QStringLiteral("drive"));
    const QString folder = tmp.filePath(QStringLiteral("out"));
    QDir().mkpath(folder);
    Touch(root + QStringLiteral("/243pr/102030.MP3"), QByteArray(100000, 'a'));
    const std::vector<RecordFile> list = {At(2024, 3, 25, 0), At(2024, 3, 26, 0), At(2024, 3, 27, 2)};
    EXPECT_EQ(Get_RecFilePath(root, list[0]), root + QStringLiteral("/243pr/102030.MP3"));

    FakeMessages messages;
    EXPECT_EQ(ExportAllRecordings(list, root, folder, messages), 1);
    EXPECT_EQ(messages.texts(), (QStringList{"Export error!", "Export error!"}));
    QFile copied(folder + QStringLiteral("/2024-03-25 10-20-30_RX.mp3"));
    ASSERT_TRUE(copied.open(QIODevice::ReadOnly));
    EXPECT_EQ(copied.readAll(), QByteArray(100000, 'a'));
    EXPECT_EQ(QDir(folder).entryList(QDir::Files).size(), 1);

    // A copy that cannot finish leaves the old target as it was.
    Touch(folder + QStringLiteral("/kept.mp3"), "old");
    EXPECT_FALSE(Copy_RecFile(root + QStringLiteral("/missing.mp3"), folder + QStringLiteral("/kept.mp3")));
    QFile kept(folder + QStringLiteral("/kept.mp3"));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("old"));
}

}   // namespace
