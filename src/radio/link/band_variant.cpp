/*
 * Builds the band-variant list for the model dialog, keeps the process-wide maintenance unlock,
 * and switches the working codeplug's band after the user confirms.
 */
#include "radio/link/band_variant.h"

#include "app/bands.h"
#include "app/lang_text.h"
#include "app/settings_file.h"
#include "platform/reporter.h"
#include "model/codeplug.h"
#include "model/table_sets.h"

std::vector<BandModeEntry> BandModeEntries(bool withMaintenance) {
    std::vector<BandModeEntry> entries = {
        {QStringLiteral("Commercial Europe Mode:00000"), 0},
        {QStringLiteral("Commercial US Mode:000001"), 1},
        {QStringLiteral("Mode:000002"), 2},
        {QStringLiteral("Amateur Europe Mode:000003"), 3},
        {QStringLiteral("Band4 Mode:000004"), 4},
        {QStringLiteral("Band5 Mode:000005"), 5},
        {QStringLiteral("Amateur US Mode:000007"), 7},
        {QStringLiteral("Commercial Mode:000008"), 8},
        {QStringLiteral("Amateur Australia / Canada Mode:000010"), 10},
        {QStringLiteral("Mode 0011 UHF{400-520 MHz} VHF{136-174 MHz}"), 11},
        {QStringLiteral("Commercial Mode 000013"), 13},
        {QStringLiteral("Amateur Thailand Mode:000016"), 16},
        {QStringLiteral("Commercial Thailand Mode:000017"), 17},
    };
    // The maintenance entry goes in before the last two entries, the Thailand modes, so it follows
    // code 13.
    if (withMaintenance)
        entries.insert(entries.end() - 2,
                       BandModeEntry{QStringLiteral("Maintenance Mode:000014"), MaintenanceBandCode});
    return entries;
}

bool BandListHasMaintenance(int16_t currentCode) { return MaintenanceUnlocked() || currentCode == MaintenanceBandCode; }

// Linear search for the first entry with the code. The result is an index into the list as built,
// so it shifts when the maintenance entry is present.
int BandModeEntryOf(const std::vector<BandModeEntry>& entries, int16_t code) {
    for (size_t i = 0; i < entries.size(); ++i)
        if (entries[i].Code == code) return static_cast<int>(i);
    return -1;
}

// A function-local static, shared by every caller for the rest of the process.
bool& MaintenanceUnlocked() {
    static bool unlocked = false;
    return unlocked;
}

QString BandAccessCode() {
    const QString code = ReadSettingText(QStringLiteral("BandAccessCode"));
    // An empty or missing setting falls back to the built-in code.
    return code.isEmpty() ? QStringLiteral("264#") : code;
}

bool TakeBandAccessCode(const QString& typed) {
    if (typed != BandAccessCode()) return false;
    MaintenanceUnlocked() = true;
    return true;
}

bool ApplyBandVariant(int16_t chosenCode, Reporter& report, const std::function<void()>& newCodeplug) {
    // Codes outside 0 to 17, including the -1 meaning none chosen, and the current band return
    // false without asking. The band is set before newCodeplug runs, so the replacement codeplug
    // is made with the new band already in place.
    if (chosenCode < 0 || chosenCode > 17 || chosenCode == Cur().SettingsData.Band) return false;
    const MsgResult answer =
        report.Show({GetLangText(99117), GetLangText(99118), MsgButtons::OkCancel, MsgIcon::Exclamation});
    if (answer != MsgResult::Ok) return false;
    SetBandCode(chosenCode);
    if (newCodeplug) newCodeplug();
    return true;
}
