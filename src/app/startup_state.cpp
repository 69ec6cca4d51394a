/*
 * Records the host locale id, parsed as hexadecimal with 0x409 as the fallback, and "." as the
 * separator to restore.
 */
#include "app/startup_state.h"
#include "app/program_state.h"

#include "platform/system_info.h"

void ForceDecimalSeparator() {
    bool ok = false;
    const uint32_t lcid = SystemInfo::LocaleIdText().toUInt(&ok, 16);
    Program().UserLcid = ok ? lcid : 0x409;
    Program().SavedDecimalSeparator = QStringLiteral(".");
}

void RestoreDecimalSeparator() {}
