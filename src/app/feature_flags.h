#pragma once
// Feature flags: "Init.EXT" beside the program holds 100 flag bytes (byte i = flag i, nothing else).
// 0 is off, anything else on. Flags 0-4 show optional contact columns, 5-11 optional radio features;
// the rest are kept as read.
#include <QString>
#include <array>
#include <cstdint>

inline constexpr char kFeatureFlagsFile[] = "\\Init.EXT";
inline constexpr int kFeatureFlagCount = 100;

enum FeatureFlag : int {
    FlagContactCity = 0,
    FlagContactCallSign = 1,
    FlagContactProv = 2,
    FlagContactCountry = 3,
    FlagContactRemarks = 4,
    FlagGps = 5,
    FlagBluetooth = 6,
    FlagLongRecord = 7,
    FlagAprs = 8,
    FlagAnalogAprsRx = 9,
    FlagZoneHide = 10,
    FlagGpsSatellite = 11,
};

// Missing file: all 0. A file shorter than 100 bytes gives its bytes as the first flags and 0 for the
// rest; a file that cannot be read gives all 0. No message.
void Load_Extended_File();
// Writes the 100 flags (atomically). A failure is silent: the flags hold for this run only.
[[nodiscard]] bool Save_Extended_File();

// The contact-columns dialog (Frm_Extended): caption 29300, label 12005, and one box per flag 0-4.
inline constexpr int32_t kExtendedBoxTextKeys[5] = {10504, 10506, 10507, 10508, 10509};
std::array<bool, 5> ExtendedDialogLoad();
void ExtendedDialogOk(const std::array<bool, 5>& boxes);

// The optional-features dialog (Frm_Annex): box i is flag i + 5, with fixed English captions.
inline constexpr const char* kAnnexBoxCaptions[7] = {
    "GPS", "BT Wireless", "500 Hours Record", "APRS", "Analog APRS RX", "Zone Hide Select", "GPS Satellite"};
// Loading clears AnnexApplied.
std::array<bool, 7> AnnexDialogLoad();
// OK stores the boxes, saves the file and sets AnnexApplied.
void AnnexDialogOk(const std::array<bool, 7>& boxes);
// The satellite-table menu command is shown exactly while flag 11 is on.
bool SatelliteMenuVisible();

// Whether the programmable-key lists offer a key-function code: the GPS functions (17, 35, 37) need
// flag 5, the APRS functions (40, 43) flag 8; every other code is always offered.
bool KeyFunctionOffered(int32_t code);
