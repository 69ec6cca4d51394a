/*
 * Finds a radio's recording drive and copies recordings from it. Drives lists mounted, ready
 * volumes and marks the FAT-family ones as removable; Set_RadioDiskMark turns a radio id into four
 * mark file paths, and Find_RadioDisk takes the first removable volume holding all four. Recording
 * paths are built from a RecordFile's date, time and kind and looked up case-insensitively through
 * FindFileNoCase. ExportAllRecordings copies each recording through Copy_RecFile under a name made
 * from its date and kind.
 */
#include "tools/recordings/recording_drive.h"

#include "platform/reporter.h"
#include "tools/recordings/recordings_log.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStorageInfo>

namespace {

// 7 gives "07"; a value of 100 or more would give more digits, so callers take % 100 first.
QString TwoDigits(int v) { return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')); }

// Refuses control characters and the characters Windows names forbid, the path separators among
// them, so a part cannot lead out of the SRNMB folder.
bool FileNameSafe(const QString& part) {
    for (const QChar c : part)
        if (c.unicode() < 0x20 || QStringLiteral("/\\:*?\"<>|").contains(c)) return false;
    return true;
}

}   // namespace

QList<DriveEntry> SystemDrives::Drives() const {
    QList<DriveEntry> out;
    for (const QStorageInfo& v : QStorageInfo::mountedVolumes()) {
        if (!v.isValid() || !v.isReady()) continue;
        const QByteArray fs = v.fileSystemType().toLower();
        // Removable here means only a FAT-family file system, whatever the hardware.
        const bool fat =
            fs == "vfat" || fs == "msdos" || fs == "fat" || fs == "fat16" || fs == "fat32" || fs == "exfat";
        out.append({v.rootPath(), fat});
    }
    return out;
}

// One base-36 digit: 5 gives "5", 12 gives "C", 31 gives "V"; anything outside 0-35 gives "0".
QString Get_NumChar(int value) {
    if (value >= 0 && value <= 9) return QString(QChar('0' + value));
    if (value >= 10 && value <= 35) return QString(QChar('A' + value - 10));
    return QStringLiteral("0");
}

// The id "ABCDEFGHIJKLMNOP" gives SRNMB/1ABCD.mp3 up to SRNMB/4MNOP.mp3. A shorter id gives short
// or empty parts, which still pass. One unsafe part gives an empty list, which Find_RadioDisk
// refuses because it needs four marks.
QStringList Set_RadioDiskMark(const QString& radioId) {
    QStringList marks;
    for (int k = 0; k < 4; ++k) {
        const QString part = radioId.mid(4 * k, 4);
        if (!FileNameSafe(part)) return {};
        marks << QStringLiteral("SRNMB/%1%2.mp3").arg(k + 1).arg(part);
    }
    return marks;
}

// Resolves the path one part at a time, so the real case of every folder is found; empty parts are
// skipped, and "." or ".." gives an empty result so the path cannot leave root. The result is
// empty unless the final match is a file.
QString FindFileNoCase(const QString& root, const QString& relative) {
    QString at = root;
    const QStringList parts = relative.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (int i = 0; i < parts.size(); ++i) {
        if (parts[i] == QLatin1String(".") || parts[i] == QLatin1String("..")) return {};
        const bool last = i == parts.size() - 1;
        const QDir dir(at);
        QString found;
        // The exact name first: the usual case costs no listing.
        if (QFileInfo(dir.filePath(parts[i])).exists()) {
            found = parts[i];
        } else {
            // The listing holds files for the last part and folders for the others; the first
            // case-insensitive match in listing order is taken.
            for (const QString& name : dir.entryList(last ? QDir::Files : QDir::Dirs | QDir::NoDotAndDotDot))
                if (name.compare(parts[i], Qt::CaseInsensitive) == 0) {
                    found = name;
                    break;
                }
        }
        if (found.isEmpty()) return {};
        at = dir.filePath(found);
    }
    return QFileInfo(at).isFile() ? at : QString();
}

// The first removable volume in Drives order that holds every mark wins; root is left as it was on
// false.
bool Find_RadioDisk(const DriveSource& drives, const QStringList& marks, QString& root) {
    if (marks.size() != 4) return false;
    for (const DriveEntry& d : drives.Drives()) {
        if (!d.Removable) continue;
        bool all = true;
        for (const QString& m : marks)
            if (FindFileNoCase(d.Root, m).isEmpty()) {
                all = false;
                break;
            }
        if (all) {
            root = d.Root;
            return true;
        }
    }
    return false;
}

QString Get_RecFolderName(const RecordFile& r) {
    // Year ending in 07, month 12, day 5 gives "07C5"; the kind then adds the receive or send
    // letter.
    QString name = TwoDigits(r.Year % 100) + Get_NumChar(r.Month) + Get_NumChar(r.Day);
    // Kinds 0 and 1 are receive, 2 and 3 send; the low bit is not used, and larger kinds add no
    // letter.
    switch (r.Kind >> 1) {
    case 0:
        name += r.RxDirChar.isEmpty() ? QStringLiteral("R") : r.RxDirChar;
        break;
    case 1:
        name += r.TxDirChar.isEmpty() ? QStringLiteral("T") : r.TxDirChar;
        break;
    default:
        break;
    }
    return name;
}

QString Get_RecFileRelPath(const RecordFile& r) {
    // Hour 9, minute 3, second 41 gives "<folder>/090341.mp3".
    return Get_RecFolderName(r) + QLatin1Char('/') + TwoDigits(r.Hour % 100) + TwoDigits(r.Minute % 100) +
           TwoDigits(r.Second % 100) + QStringLiteral(".mp3");
}

QString Get_RecFilePath(const QString& root, const RecordFile& r) {
    const QString rel = Get_RecFileRelPath(r);
    const QString found = FindFileNoCase(root, rel);
    // When no file matches in any case the exact-case path is returned, and Copy_RecFile then
    // fails to open it.
    return found.isEmpty() ? QDir(root).filePath(rel) : found;
}

QString Get_RecExportName(const RecordFile& r) {
    // Colons would be refused in names on FAT drives and Windows, so they become '-'.
    QString name = Get_RecDateTime(r).replace(QLatin1Char(':'), QLatin1Char('-'));
    switch (r.Kind >> 1) {
    case 0:
        return name + QStringLiteral("_RX");
    case 1:
        return name + QStringLiteral("_TX");
    default:
        return name;
    }
}

// QSaveFile writes a temporary file and commit puts it in place only when every byte was written;
// cancelWriting leaves any older target as it was. The target is not touched when the source
// cannot be opened.
bool Copy_RecFile(const QString& source, const QString& target) {
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly)) {
        qCWarning(tzRecordings) << "cannot read" << source << ":" << in.errorString();
        return false;
    }
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly)) {
        qCWarning(tzRecordings) << "cannot write" << target << ":" << out.errorString();
        return false;
    }
    char buf[64 * 1024];
    for (;;) {
        const qint64 n = in.read(buf, sizeof buf);
        // n < 0 is a read error and a short write a write error; n == 0 is the end of the source.
        if (n < 0 || (n > 0 && out.write(buf, n) != n)) {
            qCWarning(tzRecordings) << "copy of" << source << "failed (I/O)";
            out.cancelWriting();
            return false;
        }
        if (n == 0) break;
    }
    if (!out.commit()) {
        qCWarning(tzRecordings) << "cannot write" << target << ":" << out.errorString();
        return false;
    }
    return true;
}

// A failed copy shows one message and the rest still go on; the result is the count of copies that
// succeeded.
int ExportAllRecordings(const std::vector<RecordFile>& list, const QString& driveRoot, const QString& folder,
                        Reporter& reporter) {
    int copied = 0;
    const QDir dir(folder);
    for (const RecordFile& r : list) {
        if (Copy_RecFile(Get_RecFilePath(driveRoot, r), dir.filePath(Get_RecExportName(r) + QStringLiteral(".mp3"))))
            ++copied;
        else
            reporter.Message(QStringLiteral("Export error!"));
    }
    return copied;
}
