#pragma once
// The versioned data file of the TL720 model: the TZ3910 family's tables (tz3910_payload.h) over
// the versions V1000 to V1028 (without V1007), with the TL720 differences:
//
//   head          model text "TL720", model versions V102, V100 and V101; the band texts are the
//                 TZ3910 ones (sibling_bands.h) and a TL720 file leaves our band as it is;
//   channels      a record ends after SctTxTalkAliasEn in every version (none of the fields TZ3910
//                 files add from 1027);
//   settings tail one byte from 1006 where TZ3910 files have it from 1005; after the byte of 1026
//                 four bytes from 1027 and one from 1028, then the talker alias (no TZ3910 groups
//                 from 1028 on, no TailFreqList);
//   end tables    the AES keys alone (no named receive channels in any version);
//   contacts      a database of 300000 records, all of which come over.
//
// Every other section is the TZ3910 one: its later groups lie past version 1028.
#include "import/siblings/versioned_import.h"

#include <cstdint>

namespace Tl720 {

const Sibling::TableFamily& Tables();

constexpr int32_t ContactDatabaseEntries = 300000;
constexpr int FirstVersion = 1000;
constexpr int LastVersion = 1028;
constexpr int RefusedVersion = 1007;

}   // namespace Tl720
