#pragma once
// The entries of the optional-settings lists and the order of the dialog's pages, as data.
//
// Every entry carries the value it stands for: a position, a position + 1 (hold times), a bit
// value, a key-function code, a zone index, an FM channel index, an offset number, a channel's place
// in its zone. Showing and storing go through that value (opt_field_map.h), never through the entry's
// text, so zones of the same name, a zone named "Off", and key functions whose names a language file
// leaves empty or repeats all keep their own values.
//
// Entries that come from language texts take them from section "OTHER" as they are, empty ones
// included. The lists built from the codeplug (zones, FM channels, roaming zones, auto-repeater
// offsets) show the tables as they are when the lists are made.
#include <QString>

#include <array>
#include <cstdint>
#include <vector>

struct Codeplug;

struct OptChoice {
    QString text;
    int32_t value = 0;
    bool operator==(const OptChoice&) const = default;
};
using OptChoices = std::vector<OptChoice>;

// The entries of list `index` (0..172; none outside). The VOX-detection list (55) depends on the VOX
// level; the power-on channel lists (119, 121) are empty here, see OptStartChannelEntries.
OptChoices OptListEntries(int index, const Codeplug& set, int16_t voxLevel);
// A power-on channel list for the power-on zone at that index: "VFO" (0), then the zone's channels in
// use, each with its 1-based place in the zone.
OptChoices OptStartChannelEntries(const Codeplug& set, int32_t zoneIndex);
// The key-function list of programmable-key list `index` (14..23): "off", then the functions the key
// takes, without those the feature flags switch off.
OptChoices OptKeyFunctionEntries(int index);
// The 51 time zones, GMT-12:00 to GMT+13:00 in half hours; value = position.
OptChoices OptTimeZoneEntries();
// "Off" (0), then every auto-repeater offset that is set, with its number 1..250.
OptChoices OptAutoRepOffsetEntries(const Codeplug& set);

// Every language key the list entries read, ascending, each once.
std::vector<int32_t> OptListTextKeys();

// A page of the dialog: its lists top to bottom, the left column first; `rightFrom` is the position
// in `lists` where the right column starts (lists.size() when the page has one column).
struct OptPage {
    std::vector<int16_t> lists;
    size_t rightFrom;
};
const std::array<OptPage, 17>& OptPages();
