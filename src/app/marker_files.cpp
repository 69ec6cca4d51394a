#include "app/marker_files.h"

#include "app/program_state.h"
#include "app/settings_file.h"
#include "app/text_helpers.h"
#include "platform/app_paths.h"

#include <QFile>

namespace {

// The first field as a sequential text read takes it: leading blanks skipped; a quoted field runs
// to its closing quote, any other to the first comma or the line end.
QString FirstField(const QByteArray& bytes) {
    qsizetype end = bytes.indexOf('\n');
    QByteArray line = end < 0 ? bytes : bytes.left(end);
    if (line.endsWith('\r')) line.chop(1);
    qsizetype i = 0;
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    line = line.mid(i);
    if (line.startsWith('"')) {
        const qsizetype close = line.indexOf('"', 1);
        line = close < 0 ? line.mid(1) : line.mid(1, close - 1);
    } else {
        const qsizetype comma = line.indexOf(',');
        if (comma >= 0) line.truncate(comma);
    }
    return QString::fromUtf8(line);
}

}   // namespace

void LoadCountryDataIni() {
    Program().EditionFlag = true;
    Program().Edition.clear();
    QFile f(AppPaths::ProgramFile(QString::fromLatin1(kCountryDataFile)));
    if (!f.exists() || !f.open(QIODevice::ReadOnly)) return;
    const QByteArray head = f.read(4096);
    if (f.error() != QFileDevice::NoError) return;
    Program().Edition = RTrimAtNul(FirstField(head));
    Program().EditionFlag = Program().Edition == u"Soft_China";
}

void LoadTestDataIni() {
    Program().TestMode = false;
    QFile f(AppPaths::ProgramFile(QString::fromLatin1(kTestDataFile)));
    if (!f.exists() || !f.open(QIODevice::ReadOnly)) return;
    const QByteArray head = f.read(128);
    if (f.error() != QFileDevice::NoError) return;
    // The factory's marker is a setting shipped with the program, not a text built into it; without
    // the setting no file can switch the test mode on.
    const QString marker = ReadSettingText(QStringLiteral("TestMarker"));
    Program().TestMode = !marker.isEmpty() && RTrimAtNul(QString::fromLatin1(head)) == marker;
}
