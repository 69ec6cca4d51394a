#pragma once
// The program's own version, shown in the main window's caption and the About box as the major
// version, ".", then the minor version and the revision written together (1.0 revision 5: "1.05").
#include <QString>

inline constexpr int AppMajor = 1;
inline constexpr int AppMinor = 0;
inline constexpr int AppRevision = 0;

inline QString AppVersionText() {
    return QString::number(AppMajor) + QLatin1Char('.') + QString::number(AppMinor) + QString::number(AppRevision);
}
