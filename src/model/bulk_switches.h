#pragma once
// Tool > Zone hide and Tool > Channel talker alias: one flag set or cleared on every record in use
// (Valid exactly 1) of a list at once. Nothing else changes: no other field, no other list.
#include <cstdint>

struct Codeplug;

// The hide flag of every zone in use: 1 when `hidden`, else 0.
void SetAllZonesHidden(Codeplug& cp, bool hidden);
// The talker-alias flag of every channel in use, VFO A and B included: 1 when `on`, else 0.
void SetAllChannelsTalkerAlias(Codeplug& cp, bool on);
