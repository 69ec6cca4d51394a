#pragma once
// What start-up learns of the host system: the locale id text, the system version and the version
// flag. They are kept in the program state (app/program_state.h) that the code-page choice and the
// COM-port check read.
#include <QString>

#include <cstdint>

class Reporter;

// Start-up: reads the locale id into SysLcidText.
void InitSysLcidText();
// Start-up: sets SysVersion and SysMajorVersion; a failed probe shows "未知操作系统" and sets both to 0.
void ProbeSystemVersion(Reporter& reporter);
// Sets SysVersion again (0 when the probe fails), without a message and without SysMajorVersion.
void Set_SysVersion();

// The system's own ANSI code page (of SysLcidText).
int SystemAnsiCodePage();

// "0" to "9" for 0 to 9, "A" to "Z" for 10 to 35, "0" for anything larger.
QString Get_NumChar(uint8_t value);
