/*
 * Fills the program state with what start-up learns of the host: the locale id text, the major
 * system version and a 0/1 version flag. ProbeVersion is the one place the system version is read,
 * shared by the start-up probe and the quiet re-probe. The code page answer is derived from the
 * stored locale id text, so InitSysLcidText must run before SystemAnsiCodePage.
 */
#include "app/system_probes.h"
#include "app/program_state.h"

#include "platform/reporter.h"
#include "platform/system_info.h"

namespace {

struct VersionProbe {
    bool ok = false;
    int16_t major = 0;
    int16_t flag = 0;
};

// A major version of 0 or less is what a failed system call leaves behind.
VersionProbe ProbeVersion() {
    VersionProbe p;
    const int major = SystemInfo::MajorVersion();
    if (major <= 0) return p;
    p.ok = true;
    p.major = static_cast<int16_t>(major);
    // Any non-zero flag becomes 1, so SysVersion only ever holds 0 or 1.
    p.flag = static_cast<int16_t>(SystemInfo::VersionFlag() != 0 ? 1 : 0);
    return p;
}

}   // namespace

void InitSysLcidText() { Program().SysLcidText = SystemInfo::LocaleIdText(); }

void ProbeSystemVersion(Reporter& reporter) {
    const VersionProbe p = ProbeVersion();
    if (!p.ok) {
        reporter.Message(QStringLiteral("未知操作系统"));
        Program().SysVersion = 0;
        Program().SysMajorVersion = 0;
        return;
    }
    Program().SysMajorVersion = p.major;
    Program().SysVersion = p.flag;
}

void Set_SysVersion() {
    const VersionProbe p = ProbeVersion();
    // Unlike ProbeSystemVersion, this leaves SysMajorVersion as it was.
    Program().SysVersion = p.ok ? p.flag : 0;
}

// Gives a meaningful answer only after InitSysLcidText has stored the locale id text.
int SystemAnsiCodePage() { return SystemInfo::AnsiCodePage(Program().SysLcidText); }

QString Get_NumChar(uint8_t value) {
    // 7 gives "7", 12 gives 'A' + 2, "C", 35 gives "Z", and 36 gives "0".
    if (value <= 9) return QString(QChar(u'0' + value));
    if (value <= 35) return QString(QChar(u'A' + (value - 10)));
    return QStringLiteral("0");
}
