/*
 * Reads and writes the per-installation settings. Text keys of one INI section pass through
 * ReadSettingText and, for numbers, SettingNumber into the one AppSettings that Settings() holds.
 * The four view settings live apart, in an eight-byte binary record. ReadStartupSettings fills
 * most fields at start-up, while ReadHighUnit and ReadViewSettings fill theirs on their own calls.
 */
#include "app/settings_file.h"
#include "app/program_state.h"

#include "app/fonts.h"
#include "platform/app_paths.h"
#include "platform/byte_cursor.h"
#include "platform/file_head.h"
#include "platform/ini.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

AppSettings& Settings() {
    // A function-local static is built on the first call, so callers that run before main still
    // get an initialised object.
    static AppSettings settings;
    return settings;
}

QString SettingsFilePath() { return AppPaths::WritableFile(QString::fromLatin1(kSettingsFile)); }

QString ReadSettingText(const QString& key) {
    // 512 is the buffer size handed to the profile reader, which leaves room for 511 characters
    // and the terminator.
    return GetPrivateProfileString(QString::fromLatin1(kSettingsSection), key, QString(), 512, SettingsFilePath())
        .trimmed();
}

bool WriteSettingText(const QString& key, const QString& value) {
    return WritePrivateProfileString(QString::fromLatin1(kSettingsSection), key, value, SettingsFilePath());
}

int32_t SettingNumber(const QString& text, int32_t min, int32_t max) {
    const QString t = text.trimmed();
    qsizetype end = 0;
    // The sign is counted in end but not as a digit, so "-" alone gives 0 below.
    if (end < t.size() && (t[end] == u'-' || t[end] == u'+')) ++end;
    const qsizetype digits = end;
    while (end < t.size() && t[end] >= u'0' && t[end] <= u'9' && end - digits < 12) ++end;
    // "abc" and "" have no leading digits and give 0; "42abc" reads as 42.
    if (end == digits) return 0;
    bool ok = false;
    const qlonglong v = t.left(end).toLongLong(&ok);
    // Out of range gives 0, not the nearest bound: for int16, "40000" reads as 0.
    if (!ok || v < min || v > max) return 0;
    return static_cast<int32_t>(v);
}

int16_t SettingNumber16(const QString& text) { return static_cast<int16_t>(SettingNumber(text, INT16_MIN, INT16_MAX)); }

void ReadStartupSettings() {
    Settings().ComPort = SettingNumber16(ReadSettingText(QStringLiteral("comPort")));
    Settings().SameName = SettingNumber16(ReadSettingText(QStringLiteral("SameName")));
    Settings().blind = SettingNumber16(ReadSettingText(QStringLiteral("blind")));
    Settings().LastFile = ReadSettingText(QStringLiteral("LastFile"));
    // Uses the full 32-bit range, unlike the int16 fields above.
    Settings().RecordedCommHandle = SettingNumber(ReadSettingText(QStringLiteral("CommHandle")), INT32_MIN, INT32_MAX);
    Program().FontName = ReadSettingText(QStringLiteral("Soft_Font"));
}

void ReadHighUnit() { Settings().highunit = SettingNumber16(ReadSettingText(QStringLiteral("highunit"))); }

namespace {

QString ViewSettingsPath() { return AppPaths::WritableFile(QString::fromLatin1(kViewSettingsFile)); }

constexpr qint64 kRecordLength = 8;

}   // namespace

bool ReadViewSettings() {
    const QString path = ViewSettingsPath();
    QFile f(path);
    if (!QFileInfo::exists(path)) {
        // A first start creates the file empty, as opening it for record access does.
        QDir().mkpath(QFileInfo(path).absolutePath());
        // The create-if-missing step means a later write finds the folder and an empty file
        // already there.
        if (!f.open(QIODevice::WriteOnly)) {
            Settings().ViewSettings = {1, 1, 1, 1};
            return false;
        }
        f.close();
    }
    if (!f.open(QIODevice::ReadOnly)) {
        Settings().ViewSettings = {1, 1, 1, 1};
        return false;
    }
    QByteArray rec = f.read(kRecordLength);
    // read returns an empty array at end of file as well, so only an error reported by the file
    // counts as failure; an empty file falls through to padding.
    if (rec.isNull() && f.error() != QFileDevice::NoError) {
        Settings().ViewSettings = {1, 1, 1, 1};
        return false;
    }
    // Padding with zeros makes a 3-byte file give its first value from bytes 0-1, its second value
    // from byte 2 and a zero byte, and 0 for the rest.
    rec.resize(kRecordLength, '\0');
    ByteReader r(rec, "view settings");
    // Each value is two bytes, low byte first, read in order from offset 0.
    for (int i = 0; i < 4; ++i) Settings().ViewSettings[i] = r.I16Le();
    return true;
}

bool WriteViewSettings() {
    QByteArray record(kRecordLength, '\0');
    ByteWriter w(record);
    // The cast keeps each value's bit pattern, so -1 is stored as FF FF and read back as -1.
    for (int i = 0; i < 4; ++i) w.U16Le(static_cast<uint16_t>(Settings().ViewSettings[i]));
    return WriteFileHead(ViewSettingsPath(), record);
}
