/*
 * Gives back a numbered analog encode ID when its entry holds a code, else 0.
 */
#include "model/used_ids.h"

#include "model/codeplug.h"

int16_t GetUsedIndex_DTMFID(const Codeplug& set, int16_t id) {
    const auto& entries = set.SettingsData.DTMFData.EncInfo;
    // The bound test comes first so that id - 1 indexes only inside the table; 0 and negatives
    // give 0, which therefore also means unused.
    if (id < 1 || id > static_cast<int>(entries.size())) return 0;
    return entries[id - 1].Length > 0 ? id : 0;
}

int16_t GetUsedIndex_2ToneID(const Codeplug& set, int16_t id) {
    const auto& entries = set.SettingsData.Tone2Data.Inf;
    if (id < 1 || id > static_cast<int>(entries.size())) return 0;
    return entries[id - 1].Valid > 0 ? id : 0;
}

int16_t GetUsedIndex_5ToneID(const Codeplug& set, int16_t id) {
    const auto& entries = set.SettingsData.Tone5Data.Info;
    if (id < 1 || id > static_cast<int>(entries.size())) return 0;
    return entries[id - 1].Valid > 0 ? id : 0;
}
