#pragma once
// The radio's drive: a radio with layout-1 entries shows its recordings as MP3 files on a removable
// drive while it is in playback mode. The drive is told by four marker files that spell the radio's
// 16-character ID, four characters each:
//   SRNMB/1<id 1-4>.mp3   SRNMB/2<id 5-8>.mp3   SRNMB/3<id 9-12>.mp3   SRNMB/4<id 13-16>.mp3
// A recording lies in a folder of its date and direction and is named by its time:
//   <yy><month char><day char><suffix>/<hh><mm><ss>.mp3
// with month and day as one character 0-9, A-Z, and the suffix the entry's folder character ("R"
// received, "T" sent when it has none; nothing for other kinds). Drives of other systems name
// files in any case, so names are matched without regard to case.
#include "tools/recordings/recording_records.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>

class Reporter;

struct DriveEntry {
    QString Root;   // the mount point or drive root
    bool Removable = false;
};

// Where the drives come from; tests give folders of their own.
class DriveSource {
public:
    virtual ~DriveSource() = default;
    virtual QList<DriveEntry> Drives() const = 0;
};

// The mounted volumes of the system. A volume counts as removable when it carries a FAT-family
// file system, as memory cards and the radio's drive do; the system's own disks never do.
class SystemDrives : public DriveSource {
public:
    QList<DriveEntry> Drives() const override;
};

// 0-9 "0".."9", 10-35 "A".."Z", anything else "0".
QString Get_NumChar(int value);

// The four marker paths, relative to a drive root; empty when the ID holds characters no file name
// can (then no drive is the radio's).
QStringList Set_RadioDiskMark(const QString& radioId);
// The first removable drive that holds all four markers; false when none does.
bool Find_RadioDisk(const DriveSource& drives, const QStringList& marks, QString& root);

// The file below root whose relative path matches without regard to case; empty when none.
QString FindFileNoCase(const QString& root, const QString& relative);

QString Get_RecFolderName(const RecordFile& r);
// The recording's file relative to the drive root.
QString Get_RecFileRelPath(const RecordFile& r);
// The recording's file on the drive (as found there, else as named).
QString Get_RecFilePath(const QString& root, const RecordFile& r);
// "2024-03-25 10-20-30_RX": the date-time text with "-" for ":" (no file system refuses it),
// then "_RX" or "_TX" by direction.
QString Get_RecExportName(const RecordFile& r);

// Copies the file whole or not at all (a temporary file beside the target, then renamed over it).
bool Copy_RecFile(const QString& source, const QString& target);
// Every listed recording into the folder as <export name>.mp3; "Export error!" for each that fails.
// Returns how many were copied.
int ExportAllRecordings(const std::vector<RecordFile>& list, const QString& driveRoot, const QString& folder,
                        Reporter& reporter);
