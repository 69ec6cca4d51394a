#pragma once
// Counts, packers and resets around the counted lists of the data-file payload.
//
// A counted list stores its count and then only the entries worth storing, each after its entry
// number. The counts below give the number of entries in use of one table of a set (the file image
// when the payload is written); the packers collect the entries that differ from their defaults, in
// ascending entry number; the resets give a table its defaults before its section is parsed. Entry
// numbers are table indexes except for the 5-Tone code entries, which are numbered 1 to 16.
#include "model/codeplug.h"

#include <cstdint>
#include <vector>

// Entries with Valid above 0 (Count_DTMF_EncInfo: Length above 0).
int Count_GCall_List(Codeplug& cp);   // runs Trim_Member_Count on every list first
int Count_Wander_CHs(const Codeplug& cp);
int Count_RomaZones(const Codeplug& cp);
int Count_FMDadas(const Codeplug& cp);
int Count_PreSMSs(const Codeplug& cp);
int Count_CBs(const Codeplug& cp);
int Count_Contacts(const Codeplug& cp);
int Count_Scans(const Codeplug& cp);
int Count_Zones(const Codeplug& cp);
int Count_Persons(const Codeplug& cp);
int Count_ChannelDadas(const Codeplug& cp);   // all 4002, the VFO records included
int Count_Tone5_Info(const Codeplug& cp);
int Count_Tone2_Decodes(const Codeplug& cp);
int Count_Tone2_Inf(const Codeplug& cp);
int Count_DTMF_EncInfo(const Codeplug& cp);
int Count_StatusInformation(const Codeplug& cp);

// Cuts G_Count at the first negative member (a negative slot ends the list, at most 64 slots); a
// list without members is no longer in use.
void Trim_Member_Count(GCall& record);

struct PackedOneKey {
    uint8_t Number = 0;   // 0 to 17
    int16_t Kind = 0;
    int16_t MenuType = 0;
    int16_t CallAttr = 0;
    int32_t CallList = 0;
    int16_t CallKind = 0;
    int16_t Content_ID = 0;
};

struct PackedTone5InfoCode {
    uint8_t Number = 0;   // 1 to 16
    uint8_t CodeType = 0;
    uint8_t UncodeAck = 0;
    uint8_t ToneCount = 0;
    FixedText<13> Tones;
    FixedText<16> ToneShow;
};

struct PackedEmgCode {
    uint8_t Number = 0;   // 0 to 31
    int32_t Code_N = 0;
    int32_t Code_E = 0;
};

struct PackedAutoRepFreq {
    uint8_t Number = 0;   // 0 to 249
    double Freq = 0;      // MHz
};

// One-touch keys that differ from their defaults in a stored field.
std::vector<PackedOneKey> Pack_OneKeys(const Codeplug& cp);
// 5-Tone code entries with content. Trims every entry's Tones and ToneShow in the set first
// (RTrimAtNul), so the texts written are the trimmed ones.
std::vector<PackedTone5InfoCode> Pack_Tone5_InfoCode(Codeplug& cp);
// Encryption codes whose Code_N or Code_E is not 65535.
std::vector<PackedEmgCode> Pack_EMG_Codes(const Codeplug& cp);
// Auto-repeater offsets of 0.001 MHz or more.
std::vector<PackedAutoRepFreq> Pack_AutoRepFreqs(const Codeplug& cp);

// The default of one-touch key e: Kind 1, MenuType (e mod 13) + 1, CallAttr 1, the rest 0.
OneKeys DefaultOneKey(int e);
void Default_Q_Call(Codeplug& cp);
// 5-Tone code entries: numbers 0, texts empty.
void Default_5Tone_Info(Codeplug& cp);
// Encryption codes: 65535 / 65535 (no code).
void Default_EMG_Code(Codeplug& cp);
// Auto-repeater offsets: 0.
void Default_AutoRepFreqs(Codeplug& cp);
