#pragma once
// Checks of the analog signalling encode IDs that quick calls and one-key entries name by number.
// An ID is in use when its encode entry holds a code: a DTMF entry with at least one digit, a 2-Tone
// or 5-Tone entry whose Valid is above 0.
#include <cstdint>

struct Codeplug;

// The 1-based DTMF encode ID when it lies in 1..16 and its entry is in use; else 0.
int16_t GetUsedIndex_DTMFID(const Codeplug& set, int16_t id);
// The 1-based 2-Tone encode ID when it lies in 1..24 and its entry is in use; else 0.
int16_t GetUsedIndex_2ToneID(const Codeplug& set, int16_t id);
// The 1-based 5-Tone encode ID when it lies in 1..100 and its entry is in use; else 0.
int16_t GetUsedIndex_5ToneID(const Codeplug& set, int16_t id);
