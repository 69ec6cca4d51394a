/*
 * Each loop writes 1 or 0 to one field of records whose Valid equals 1; other records keep theirs.
 */
#include "model/bulk_switches.h"

#include "model/codeplug.h"

void SetAllZonesHidden(Codeplug& cp, bool hidden) {
    for (Zone& z : cp.Zones)
        if (z.Valid == 1) z.hide = hidden ? 1 : 0;
}

void SetAllChannelsTalkerAlias(Codeplug& cp, bool on) {
    for (ChannelData& ch : cp.ChannelDadas)
        if (ch.Valid == 1) ch.SctTxTalkAliasEn = on ? 1 : 0;
}
