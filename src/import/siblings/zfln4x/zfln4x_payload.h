#pragma once
// The versioned data file of the partner model ZFLN4X: its family descriptor and its payload
// sections as tables for the sibling engine (import/siblings/sibling_engine.h).
//
// Container as the TZ5130 file's; versions V1231 to V1274 are read. The payload has no tags; in
// order: head (contact-storage byte from 1253), 5-Tone, DTMF, 2-Tone, the option block, alert,
// one-key, channels, radio IDs, zones, scan lists, call book, digital contacts (a compressed block
// or a plain list), the contact database block, friend marks (from 1236), messages, FM, group
// lists, codes, repeater offsets, 2-Tone decodes, tone tips, GPS text, analog APRS, APRS power and
// roaming channels (from 1233), roaming zones (from 1248), digital APRS (from 1240), the option
// extensions (from 1241), talker alias (from 1254) and two trailing tables read only to stay in step.
//
// The sections up to the APRS record are the layout a later family keeps with other version gates:
// they are built here from a Gates table and a channel tail, and that family builds them with its
// own (Sections below); the tables they read are in SharedTables() and the resets in SharedResets().
#include "import/siblings/sibling_engine.h"
#include "import/siblings/sibling_steps.h"

#include <cstdint>
#include <span>
#include <vector>

namespace Zfln4x {

const Sibling::FamilyDescriptor& Family();
std::span<const Sibling::TableShape> RecordTables();
std::span<const Sibling::TableReset> Resets();
std::span<const Sibling::PayloadStep> PayloadSteps();

constexpr int FirstVersion = 1231;
constexpr int LastVersion = 1274;
constexpr int ChannelEntries = 4002;
constexpr int ContactEntries = 10000;
constexpr int32_t ContactDatabaseEntries = 200000;

// The first version that carries each gated part of the shared sections.
struct Gates {
    int ContactStore = 1253;   // head: the contact-storage byte (older: compressed)
    int Tones7 = 1239;         // 5-Tone: the 7-character decode tones replace the 6-character ones
    int FirstFlags = 1237;     // the first flag byte and WanderEffectWait
    int SecondFlags = 1238;
    int LongPersonName = 1255;   // radio-ID names of 26 characters instead of 16
    int Friends = 1236;
    int AprsPower = 1233;    // APRS power and preamble, and the roaming channels
    int RoamCcSlot = 1234;   // roaming channel colour code and slot (older: 16 and 2)
    int RoamName = 1236;
    int RomaZones = 1248;
};

// The sections in payload order. Tables: "Head", "Tone5", "InfoCode", "InfoStart", "InfoEnd",
// "Info", "EncInfo", "EncStart", "EncEnd", "Kill", "Stun", "DTMF", "Tone2", "Inf", "Option"
// (flag bytes "FlagByte1", "FlagByte2" kept whole), "Alert", "QCall", "SContent", "OneKeys",
// "Channel", "Person", "Zone", "Scan", "CB", "Contact", "PreSMS", "FM", "GCall", "EMG_Code",
// "AutoRepFreqs", "Tone2_Decode", "ToneTipS", "ToneTipE", "ToneTipO", "Gps", "APRS", "Roam",
// "RomaZone".
namespace Sections {
using Sibling::Build::Steps;
Steps Head(const Gates& g);
Steps Signalling(const Gates& g);   // 5-Tone, DTMF, 2-Tone
Steps OptionBlock(const Gates& g);
Steps AlertAndOneKey();
// The channel list: every entry's fields up to R2ToneDecGroup, then `tail` (the family's own).
Steps Channels(const Steps& tail);
Steps IdsZonesScansCallBook(const Gates& g);
Steps Contacts(const Gates& g);     // digital contacts, contact database, friend marks
Steps ShortLists();                 // messages to the GPS text
Steps AnalogAprs(const Gates& g);   // with power and preamble
Steps Roaming(const Gates& g);      // roaming channels and roaming zones
}   // namespace Sections

// The record tables the shared sections read, and their list resets; a family adds its own.
std::span<const Sibling::TableShape> SharedTables();
std::span<const Sibling::TableReset> SharedResets();

}   // namespace Zfln4x
