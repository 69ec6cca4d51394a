#pragma once
// Sections 1 to 9 of the data-file payload: the head, the edition flag, the 5-Tone, DTMF and 2-Tone
// settings, the general settings (Option), the alarm settings (Alert), the quick calls and the state
// information. Each walks one part of a set in both directions (payload_io.h); the frame
// (payload_frame.h) calls them in file order. Explicitly instantiated for PayloadWriter and
// PayloadReader.
//
// Layout, in file order (B byte, W 0..32767 in 2 bytes, L n bytes, F s n scaled, T fixed text,
// Z 0-terminated text; "from Vn" fields take no byte in older files):
//   1 head           Model T 8, Band W (a band code 0..17), Version T 4
//   2 edition flag   B, from V1253; older files count as 1 (contact list compressed)
//   3 5-Tone         four B; UncodeTones Z 6 before V1239 / UncodeTones2 Z 7 from V1239; eleven B;
//                    the decode codes as a counted list (number 1..16, three B, Z 13, Z 16);
//                    InfoStart and InfoEnd (ToneCount B, then Z 40, B, B when it is above 0);
//                    the encode IDs as a counted list (number 1..100, four B, Z 40, Z 8);
//                    R5toneDecUnits B from V1283, R5toneDecAnyId B from V1295
//   4 DTMF           encode IDs counted by Length (number 0..15, Length B, Z 16); start, end, kill
//                    and stun codes (Length B, then Z 16 when above 0); six B, DTMFID T 3, six B
//   5 2-Tone         six B; encode IDs as a counted list (number 1..24, F 1 2, F 1 2, Z 8)
//   6 Option         the general settings, most of them B; four groups came with V1232 to V1238
//   7 Alert          alarm settings, B and W; the alarm contact's call type B and ID L 4
//   8 quick calls    four times Kind B, then Call_ID W when Kind is above 0
//   9 state texts    a counted list (number 0..31, Content Z 32)
#include "files/payload_io.h"

#include <cstdint>

struct Codeplug;

template <class IO>
void HeadSection(IO& io, Codeplug& cp);
template <class IO>
void EditionFlagSection(IO& io, Codeplug& cp);
template <class IO>
void Tone5Section(IO& io, Codeplug& cp);
template <class IO>
void DtmfSection(IO& io, Codeplug& cp);
template <class IO>
void Tone2Section(IO& io, Codeplug& cp);
template <class IO>
void OptionSection(IO& io, Codeplug& cp);
template <class IO>
void AlertSection(IO& io, Codeplug& cp);
template <class IO>
void QuickCallSection(IO& io, Codeplug& cp);
template <class IO>
void StateInformationSection(IO& io, Codeplug& cp);
