#pragma once
// What the program needs to know of the host: the locale id as the system gives it ("409", "804"...),
// the system's major version and the version flag, and the ANSI code page that goes with a locale.
// On hosts that are not Windows the major version is fixed at 10 and the version flag at 0.
#include <QString>

namespace SystemInfo {

// Locale id text from the process locale: zh_CN "804", zh_TW "404", de "407", ru "419", es "C0A",
// anything else "409".
QString LocaleIdText();
QString LocaleIdFromName(const QString& localeName);
int MajorVersion();
int VersionFlag();   // 1 only on the one system version that skips the COM-port check
// The ANSI code page of a locale id: 1251 for 419, 936 for 804, 950 for 404, else 1252.
int AnsiCodePage(const QString& lcidText);

// Tests set the host's answers; an empty text / negative value returns to the real host.
void OverrideLocaleIdText(const QString& lcidText);
void OverrideMajorVersion(int major);

}   // namespace SystemInfo
