#pragma once
// The per-installation settings: keys of section "language" in "\language\mysetup.ini", and the
// binary view settings "Setting.ini" (one record of four 16-bit integers, least significant byte first).
// Both are writable files (AppPaths::WritableFile).
#include <QString>
#include <array>
#include <cstdint>

inline constexpr char kSettingsFile[] = "\\language\\mysetup.ini";
inline constexpr char kSettingsSection[] = "language";
inline constexpr char kViewSettingsFile[] = "\\Setting.ini";

// The per-installation settings the program holds. Values read from the settings file at start-up:
// a missing key reads as empty text, a missing or non-numeric number as 0.
struct AppSettings {
    int16_t ComPort = 0;              // "comPort": the port of the radio link, 0 = none
    int16_t SameName = 0;             // "SameName": names need not be unique when 1 or more
    int16_t blind = 0;                // "blind": blind mode when 1 or more
    QString LastFile;                 // "LastFile": the data file last saved or opened
    int32_t RecordedCommHandle = 0;   // "CommHandle": the port handle an earlier run recorded
    int16_t highunit = 0;             // "highunit": height unit of the APRS settings
    // "Setting.ini": 0 the 5-Tone view, 1 the 2-Tone view, 2 the DTMF view (shown when not 0), 3 kept.
    std::array<int16_t, 4> ViewSettings = {1, 1, 1, 1};
};

// The program's one settings state. Built on first use, so start-up code in other files may read it
// before main.
AppSettings& Settings();

QString SettingsFilePath();
// A key of section "language": at most 511 characters, surrounding blanks removed, empty when missing.
QString ReadSettingText(const QString& key);
[[nodiscard]] bool WriteSettingText(const QString& key, const QString& value);
// The number a settings text stands for: its leading decimal number, 0 when it has none or it does
// not fit the width.
int32_t SettingNumber(const QString& text, int32_t min, int32_t max);
int16_t SettingNumber16(const QString& text);

// Reads "comPort", "SameName", "blind", "LastFile", "CommHandle" and "Soft_Font" in this order.
void ReadStartupSettings();
void ReadHighUnit();

// "Setting.ini", record 1 into and from Settings().ViewSettings.
// Reads record 1. A missing file is created empty, a short file gives 0 for what it lacks, a file
// that cannot be opened or read gives 1 for all four values (and false).
bool ReadViewSettings();
// Writes record 1, keeping any bytes after it; false when the file cannot be written.
[[nodiscard]] bool WriteViewSettings();
