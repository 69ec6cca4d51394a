#pragma once
// The versioned data file with the model code "TZ6240" (the product's predecessor): the TZ3910
// family's tables (tz3910_payload.h) with the TZ6240 differences, over versions V1231 to V1304. The
// gates here are the file's own and stay apart from our data file's version table.
//
//   head          the contact storage byte only from 1253 (older files: a compressed block); the
//                 band texts are the TZ1750 ones (sibling_bands.h); the file's band becomes ours
//                 after a complete import;
//   signalling    the decode code in 6 bytes up to 1238; R5toneDecUnits from 1283,
//                 R5toneDecAnyId from 1294;
//   settings      ten more fields, ten keys, gates on the last thirteen (MeasurePeriod 5 before
//                 1235); a tail block of its own (nothing before 1241, repeater frequencies from
//                 our band's receive limits and StartCurChan1/2 250 in older files);
//   one-key       18 entries;
//   channels      the fields after R2ToneDecGroup in declared order, each with its own gate; the
//                 nodes end with roam_forbid to random_emg;
//   radio IDs     names of 16 bytes up to 1254, ZoneAttr from 1291, no Scn_Ext bytes;
//   contacts      a database of 200000 records, its block length always 3 bytes, friends from 1236;
//   melodies      A and B from 1295;
//   APRS          roaming channels from 1233 (CC 16, Slot 2 before 1234; names from 1236), roaming
//                 zones from 1248, the second part gated, AnaAprsBusy from 1256, a tail of its own;
//   end tables    AES keys from 1261, zone bars from 1291, ARC4 keys from 1297, the master code
//                 from 1301; no named receive channels.
//
// Up to about V1267 the sections are those of the ZFLN4X files as well.
#include "import/siblings/versioned_import.h"

#include <cstdint>

namespace Tz6240 {

const Sibling::TableFamily& Tables();

constexpr int32_t ContactDatabaseEntries = 200000;
constexpr int FirstVersion = 1231;
constexpr int LastVersion = 1304;
constexpr int OneKeyEntries = 18;

}   // namespace Tz6240
