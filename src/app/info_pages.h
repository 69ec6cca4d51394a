#pragma once
// What the About box and the basic-information page show and look up, without their windows.
#include <QString>

#include <array>
#include <cstdint>
#include <functional>

// The basic-information page: the model's product name, the band text and the version with its
// decimal point (the display forms, never the stored ones), in the order of the page's boxes.
std::array<QString, 3> BasicInformationValues(int16_t bandCode);

// The About box's version line: text 2200, a blank, then the program's version ("Version 1.00").
QString AboutVersionText();

// The system-information tool of the platform. `readKey(key, value)` reads a string value below
// the machine's registry root (empty when the key or value is missing); `fileExists` tests a path.
// The tool is the "PATH" of "SOFTWARE\Microsoft\Shared Tools\MSINFO", else MSINFO32.EXE in the
// folder that "MSINFO" of "SOFTWARE\Microsoft\Shared Tools Location" names, when that file
// exists; empty when neither gives one.
QString FindSysInfoTool(const std::function<QString(const QString& key, const QString& value)>& readKey,
                        const std::function<bool(const QString& path)>& fileExists);
// The registry reader of this host: values of HKEY_LOCAL_MACHINE on Windows, nothing elsewhere.
QString ReadMachineRegistryText(const QString& key, const QString& value);
// The message when there is no tool to start.
QString SysInfoUnavailableText();

// The help file the hidden Help > Contents item opens: the Simplified Chinese one for language 2,
// else the English one; in the program folder.
QString HelpFileName(int16_t languageIndex);
// The message when that file is missing or cannot be opened: text 2102 and the path.
QString HelpFileMissingText(const QString& path);
