#include "app/startup_state.h"

#include "platform/system_info.h"

uint32_t UserLcid = 0x409;
QString SavedDecimalSeparator = QStringLiteral(".");
bool HelpTipLoaded = false;

void ForceDecimalSeparator() {
    bool ok = false;
    const uint32_t lcid = SystemInfo::LocaleIdText().toUInt(&ok, 16);
    UserLcid = ok ? lcid : 0x409;
    SavedDecimalSeparator = QStringLiteral(".");
}

void RestoreDecimalSeparator() {}
