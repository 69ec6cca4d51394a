/*
 * Answers the host questions from the Qt system locale and fixed values; a test can replace the
 * locale id and the major version through the two file-level overrides.
 */
#include "platform/system_info.h"

#include <QLocale>

namespace {
QString g_lcidOverride;
// -1 means no override, and MajorVersion() then gives the fixed 10.
int g_majorOverride = -1;
}   // namespace

namespace SystemInfo {

QString LocaleIdFromName(const QString& name) {
    // The name is lower-cased and '-' becomes '_', so "zh-TW" and "zh_TW" match alike; a Chinese
    // name other than zh_CN, zh_Hans, zh_SG or a bare zh falls through to "404".
    const QString n = name.toLower().replace(u'-', u'_');
    if (n.startsWith(u"zh_cn") || n == u"zh" || n.startsWith(u"zh_hans") || n.startsWith(u"zh_sg")) return "804";
    if (n.startsWith(u"zh_")) return "404";
    if (n.startsWith(u"de")) return "407";
    if (n.startsWith(u"ru")) return "419";
    if (n.startsWith(u"es")) return "C0A";
    return "409";
}

QString LocaleIdText() {
    if (!g_lcidOverride.isEmpty()) return g_lcidOverride;
    return LocaleIdFromName(QLocale::system().name());
}

int MajorVersion() { return g_majorOverride >= 0 ? g_majorOverride : 10; }

int VersionFlag() { return 0; }

int AnsiCodePage(const QString& lcid) {
    if (lcid == u"419") return 1251;
    if (lcid == u"804") return 936;
    if (lcid == u"404") return 950;
    return 1252;
}

void OverrideLocaleIdText(const QString& lcid) { g_lcidOverride = lcid; }
void OverrideMajorVersion(int major) { g_majorOverride = major; }

}   // namespace SystemInfo
