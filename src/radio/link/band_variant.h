#pragma once
// The band-variant choice of the model-information dialog: the codeplug belongs to one of the 18
// band variants (the working codeplug's SettingsData.Band); switching replaces it by the default codeplug
// of the new band.
// The maintenance variant (code 14) is offered only after the access code was typed in this run,
// or when it is the current band. The access code is the setting "BandAccessCode" (section
// "language" of the settings file), "264#" when the key is missing; it is compared exactly and is
// never logged or shown.
#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

class Reporter;

inline constexpr int16_t MaintenanceBandCode = 14;

struct BandModeEntry {
    QString Name;
    int16_t Code;
};

// The mode list in its order: 13 entries, 14 with the maintenance entry. Codes 6, 9, 12 and 15
// have none.
std::vector<BandModeEntry> BandModeEntries(bool withMaintenance);
// Whether the list shows the maintenance entry now.
bool BandListHasMaintenance(int16_t currentCode);
// The entry of the code in the list, or -1.
int BandModeEntryOf(const std::vector<BandModeEntry>& entries, int16_t code);

// Set by the access code, never cleared during the run.
bool& MaintenanceUnlocked();
QString BandAccessCode();
// True (and unlocks) when `typed` is the access code.
bool TakeBandAccessCode(const QString& typed);

// OK of the dialog with the chosen band code (-1: none chosen, which keeps the band). A code other
// than the current one asks text 99117 (title 99118, OK and Cancel); on OK the band changes and
// `newCodeplug` replaces the codeplug by the new band's default. True when the band changed.
bool ApplyBandVariant(int16_t chosenCode, Reporter& report, const std::function<void()>& newCodeplug);
