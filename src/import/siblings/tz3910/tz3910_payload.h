#pragma once
// The versioned data files of the TZ3910, TZ6240 and TL720 models share one payload frame; this is
// the TZ3910 family on it, as tables for the sibling engine (import/siblings/sibling_engine.h). The
// other two families are these tables plus their differences.
//
// Container: "V" and four digits, the payload length N (32-bit), N payload bytes, the version again.
// Versions V1000 to V1057 are read, except V1007. The payload head is Model T8, Band W, Version T4
// and the contact storage byte; the sections follow without tags, each gated by the file version.
//
// The tables, in payload order, with their Standard nodes: the descriptor; the head; the 5-Tone, DTMF and 2-Tone
// sections; the main record of the settings; alarms and one-key settings; the channel section (H2
// count, W index, records that grow from version 1003 to 1056); radio IDs, zones (ZoneAttr bytes
// from 1041) and scan lists; the call book, the contacts (a compressed block or plain records), the
// contact database (its block length 4 bytes from 1035) and its friend marks; the tables from the messages to the
// GPS example text (melodies A and B from 1051); APRS, roaming channels and zones (the APRS tail
// read over); the tail of the settings; the end tables (AES
// and ARC4 keys, named receive channels, zone bars, master code), read and dropped.
#include "import/siblings/sibling_engine.h"

#include <QString>

#include <span>
#include <vector>

namespace Tz3910 {

const Sibling::FamilyDescriptor& Family();
std::span<const Sibling::TableShape> RecordTables();
std::span<const Sibling::TableReset> Resets();

// 0: a version read here; 1: no version text; 3: refused, `refusal` set to the message.
int16_t VersionCheck(const QString& version, QString& refusal);

// The whole payload and the whole Standard tree (the contact database goes to the codeplug whole).
std::span<const Sibling::PayloadStep> PayloadSteps();
std::span<const Sibling::NodeStep> StandardSteps();

// The payload's sections one by one, in payload order, and their Standard nodes.
std::span<const Sibling::PayloadStep> HeadSteps();
std::span<const Sibling::PayloadStep> SignallingSteps();   // 5-Tone, DTMF and 2-Tone
std::span<const Sibling::PayloadStep> OptionSteps();       // the main record of the settings
std::span<const Sibling::PayloadStep> AlertAndOneKeySteps();
std::span<const Sibling::PayloadStep> ChannelSteps();
std::span<const Sibling::PayloadStep> IdsZonesScansSteps();
std::span<const Sibling::PayloadStep> ContactSteps();      // call book, contacts, database, friends
std::span<const Sibling::PayloadStep> SmallTableSteps();   // messages to the GPS text
std::span<const Sibling::PayloadStep> AprsAndRoamingSteps();
std::span<const Sibling::PayloadStep> OptionTailSteps();   // the tail of the settings, after APRS
std::span<const Sibling::PayloadStep> EndTableSteps();     // read and dropped
std::span<const Sibling::NodeStep> HeadNodes();
std::span<const Sibling::NodeStep> SignallingNodes();
std::span<const Sibling::NodeStep> OptionNodes();   // both stretches of the settings
std::span<const Sibling::NodeStep> AlertAndOneKeyNodes();
std::span<const Sibling::NodeStep> ChannelNodes();
std::span<const Sibling::NodeStep> IdsZonesScansNodes();
std::span<const Sibling::NodeStep> ContactNodes();
std::span<const Sibling::NodeStep> SmallTableNodes();
std::span<const Sibling::NodeStep> AprsAndRoamingNodes();

// `bytes` single bytes read over into `field` from `version` on (older files: no bytes, 0).
std::vector<Sibling::PayloadStep> Pass(const char* field, int version, int bytes);

// What the steps cannot say: the values the family narrows after reading, and the indices of the
// named receive channels (read as members, checked here; throws TzError, BadData).
void AfterRead(Sibling::Records& records);

constexpr int ChannelEntries = 4002;
constexpr int ContactEntries = 10000;
constexpr int32_t ContactDatabaseEntries = 500000;
constexpr int RefusedVersion = 1007;

}   // namespace Tz3910
