#pragma once
// The runs of record tables the families share, in payload order (Join them with a family's own
// tables): a family's table list is these runs and the tables where it differs.
#include "import/siblings/sibling_fields.h"
#include "import/siblings/sibling_join.h"

namespace Sibling {

// After the head and the 5-Tone settings: the 5-Tone codes, DTMF and 2-Tone.
inline constexpr TableShape SignallingTables[] = {
    {"InfoCode", 1, 16, InfoCodeFields}, {"InfoStart", 0, 1, InfoFields},    {"InfoEnd", 0, 1, InfoFields},
    {"Info", 1, 100, InfoFields},        {"EncInfo", 0, 16, DtmfCodeFields}, {"EncStart", 0, 1, DtmfCodeFields},
    {"EncEnd", 0, 1, DtmfCodeFields},    {"Kill", 0, 1, DtmfCodeFields},     {"Stun", 0, 1, DtmfCodeFields},
    {"DTMF", 0, 1, DtmfFields},          {"Tone2", 0, 1, Tone2Fields},       {"Inf", 1, 24, InfFields},
};
// Alarms and the one-key calls but the one-key list, whose length differs.
inline constexpr TableShape AlertTables[] = {
    {"Alert", 0, 1, AlertFields}, {"QCall", 0, 4, QCallFields}, {"SContent", 0, 32, SContentFields}};
// Radio IDs, zones and scan lists of the TZ5130 line.
inline constexpr TableShape IdsZonesScansTables[] = {
    {"Person", 0, 250, PersonFields}, {"Zone", 0, 250, ZoneFields}, {"Scan", 0, 250, ScanFields}};
// The call book and the contacts.
inline constexpr int ContactTableEntries = 10000;
inline constexpr TableShape ContactTables[] = {{"CB", 0, 128, CbFields},
                                               {"Contact", 0, ContactTableEntries, ContactFields}};
// Messages to the group lists' codes; the repeater offsets follow, which some families widen.
inline constexpr TableShape MessageTables[] = {{"PreSMS", 0, 100, PreSmsFields},
                                               {"FM", 0, 101, FmFields},
                                               {"GCall", 0, 250, GCallFields},
                                               {"EMG_Code", 0, 32, EmgFields}};
inline constexpr TableShape OffsetTables[] = {{"AutoRepFreqs", 0, 250, OffsetFields}};
// The 2-Tone decodes and the tone tips of start, end and other calls; the later models add melodies.
inline constexpr TableShape ToneTipTables[] = {{"Tone2_Decode", 0, 16, Tone2DecodeFields},
                                               {"ToneTipS", 0, 5, ToneTipFields},
                                               {"ToneTipE", 0, 5, ToneTipFields},
                                               {"ToneTipO", 0, 5, ToneTipFields}};
inline constexpr TableShape MelodyTables[] = {{"ToneTipA", 0, 5, ToneTipFields}, {"ToneTipB", 0, 5, ToneTipFields}};
inline constexpr TableShape GpsTables[] = {{"Gps", 0, 1, GpsFields}};
// The partner line's short lists, in its order.
inline constexpr TableShape ShortListTables[] = {
    {"QCall", 0, 4, QCallFields},
    {"SContent", 0, 32, SContentFields},
    {"CB", 0, 128, CbFields},
    {"FM", 0, 101, FmFields},
    {"GCall", 0, 250, GCallFields},
    {"EMG_Code", 0, 32, EmgFields},
    {"Tone2_Decode", 0, 16, Tone2DecodeFields},
    {"ToneTipS", 0, 5, ToneTipFields},
    {"ToneTipE", 0, 5, ToneTipFields},
    {"ToneTipO", 0, 5, ToneTipFields},
    {"Gps", 0, 1, GpsFields},
};

}   // namespace Sibling
