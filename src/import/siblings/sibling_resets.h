/*
 * Each array lists FieldReset entries of field name, rule and number. Value sets the field to the
 * number, and IndexPlus sets it to the entry's position plus the number. The TableReset arrays at
 * the end pair a table name with one of these lists. Families Join them with their own tables, and
 * Derive matches entries by that table name, so a family's entry of the same name replaces the
 * shared one.
 */
#pragma once
// How the records every family shares start before each parse: one table per record kind, for
// every family whose record of that kind resets the same way (a family with another rule keeps its own).
#include "import/siblings/sibling_engine.h"
#include "import/siblings/sibling_join.h"

namespace Sibling {

// Shared by Channel, Person and PreSMS: the entry at position 2 gets ID 3, and Valid starts at 0.
inline constexpr FieldReset IdValid[] = {{"ID", ResetTo::IndexPlus, 1}, {"Valid", ResetTo::Value, 0}};
// Unlike InfoReset below, this list carries no ID or Valid entry.
inline constexpr FieldReset InfoCodeReset[] = {{"CodeType", ResetTo::Value, 0},
                                               {"UncodeAck", ResetTo::Value, 0},
                                               {"ToneCount", ResetTo::Value, 0},
                                               {"Tones", ResetTo::Value, 0},
                                               {"ToneShow", ResetTo::Value, 0}};
// The code lists numbered from 1: the entry's position plus 1 is its own index.
inline constexpr FieldReset InfoReset[] = {{"ID", ResetTo::IndexPlus, 1},    {"Valid", ResetTo::Value, 0},
                                           {"ToneCount", ResetTo::Value, 0}, {"Tones", ResetTo::Value, 0},
                                           {"ToneSet", ResetTo::Value, 0},   {"ToneLong", ResetTo::Value, 70},
                                           {"CodeType", ResetTo::Value, 0}};
// Only Length is reset, and the DTMF code list gets no ID or Valid entry here.
inline constexpr FieldReset EncInfoReset[] = {{"Length", ResetTo::Value, 0}};
inline constexpr FieldReset InfReset[] = {{"ID", ResetTo::IndexPlus, 1},
                                          {"Valid", ResetTo::Value, 0},
                                          {"FirstTone", ResetTo::Value, 0},
                                          {"SecondTone", ResetTo::Value, 0},
                                          {"ToneShow", ResetTo::Value, 0}};
inline constexpr FieldReset SContentReset[] = {
    {"Valid", ResetTo::Value, 0}, {"ID", ResetTo::IndexPlus, 1}, {"Content", ResetTo::Value, 0}};
// Kind and CallAttr start at 1 rather than 0, and MenuType uses the Cycle rule with 13.
inline constexpr FieldReset OneKeysReset[] = {{"Kind", ResetTo::Value, 1},     {"MenuType", ResetTo::Cycle, 13},
                                              {"CallAttr", ResetTo::Value, 1}, {"CallList", ResetTo::Value, 0},
                                              {"CallKind", ResetTo::Value, 0}, {"Content_ID", ResetTo::Value, 0}};
// CHs starts at 0, and CH_Index starts at -1 rather than 0, with both current-channel fields set
// apart (0 and 1).
inline constexpr FieldReset ZoneReset[] = {{"ID", ResetTo::IndexPlus, 1},    {"Valid", ResetTo::Value, 0},
                                           {"CHs", ResetTo::Value, 0},       {"CH_Index", ResetTo::Value, -1},
                                           {"CurWorkCH", ResetTo::Value, 0}, {"CurWorkCH_Sub", ResetTo::Value, 1},
                                           {"ZoneName", ResetTo::Value, 0}};
// Unlike the other scan settings, the look-back, dropout and dwell times start at non-zero values
// (20, 30, 31, 31).
inline constexpr FieldReset ScanReset[] = {
    {"ID", ResetTo::IndexPlus, 1},
    {"Valid", ResetTo::Value, 0},
    {"CHs", ResetTo::Value, 0},
    {"CH_Index", ResetTo::Value, -1},
    {"Name", ResetTo::Value, 0},
    {"Scn_Mode", ResetTo::Value, 0},
    {"Scn_PriorityCh", ResetTo::Value, 0},
    {"Scn_PriorityCH1", ResetTo::Value, 0},
    {"Scn_PriorityCH2", ResetTo::Value, 0},
    {"Scn_RevertCh", ResetTo::Value, 0},
    {"Scn_LookBackTimeA", ResetTo::Value, 20},
    {"Scn_LookBackTimeB", ResetTo::Value, 30},
    {"Scn_DropoutDelay", ResetTo::Value, 31},
    {"Scn_DwellTime", ResetTo::Value, 31},
};
inline constexpr FieldReset CbReset[] = {{"ID", ResetTo::IndexPlus, 1},
                                         {"Valid", ResetTo::Value, 0},
                                         {"CallID", ResetTo::Value, 0},
                                         {"Num", ResetTo::Value, 0},
                                         {"CBName", ResetTo::Value, 0}};
// ID and Code both follow the position, so the fifth contact (position 4) gets ID 5 and Code 5.
inline constexpr FieldReset ContactReset[] = {
    {"ID", ResetTo::IndexPlus, 1},   {"Valid", ResetTo::Value, 0},   {"Call_Type", ResetTo::Value, 0},
    {"Name", ResetTo::Value, 0},     {"City", ResetTo::Value, 0},    {"CallSign", ResetTo::Value, 0},
    {"Prov", ResetTo::Value, 0},     {"Country", ResetTo::Value, 0}, {"Remarks", ResetTo::Value, 0},
    {"Code", ResetTo::IndexPlus, 1}, {"Ring", ResetTo::Value, 0},
};
inline constexpr FieldReset FmReset[] = {
    {"ID", ResetTo::IndexPlus, 1}, {"Valid", ResetTo::Value, 0}, {"Scan", ResetTo::Value, 0}};
// Member ContactID entries start at -1, not 0.
inline constexpr FieldReset GCallReset[] = {{"ID", ResetTo::IndexPlus, 1},
                                            {"Valid", ResetTo::Value, 0},
                                            {"G_Name", ResetTo::Value, 0},
                                            {"G_Count", ResetTo::Value, 0},
                                            {"ContactID", ResetTo::Value, -1}};
// Both codes start at 65535, the largest value two bytes hold, and the payload reads each as two
// bytes.
inline constexpr FieldReset EmgReset[] = {{"Code_N", ResetTo::Value, 65535}, {"Code_E", ResetTo::Value, 65535}};
inline constexpr FieldReset OffsetReset[] = {{"Offset", ResetTo::Value, 0}};
// IndexPlus with 0 numbers these from 0, not from 1 like the other lists, so the first decode gets
// ID 0.
inline constexpr FieldReset Tone2DecodeReset[] = {{"ID", ResetTo::IndexPlus, 0},     {"Valid", ResetTo::Value, 0},
                                                  {"FirstTone", ResetTo::Value, 0},  {"SecondTone", ResetTo::Value, 0},
                                                  {"Decode_ACK", ResetTo::Value, 0}, {"ToneShow", ResetTo::Value, 0}};
// None of the three shared tables below lists this reset.
inline constexpr FieldReset WanderReset[] = {{"Valid", ResetTo::Value, 0}};

// The tables of the resets above that whole families share (Join them with a family's own).
// The 5-Tone, DTMF and 2-Tone code lists and the one-key lists.
inline constexpr TableReset SignallingResets[] = {
    {"InfoCode", InfoCodeReset}, {"Info", InfoReset},         {"EncInfo", EncInfoReset},
    {"Inf", InfReset},           {"SContent", SContentReset}, {"OneKeys", OneKeysReset},
};
// The lists from the channels to the 2-Tone decodes, zones and scan lists apart.
inline constexpr TableReset ListResets[] = {
    {"Channel", IdValid},
    {"Person", IdValid},
    {"CB", CbReset},
    {"Contact", ContactReset},
    {"PreSMS", IdValid},
    {"FM", FmReset},
    {"GCall", GCallReset},
    {"EMG_Code", EmgReset},
    {"AutoRepFreqs", OffsetReset},
    {"Tone2_Decode", Tone2DecodeReset},
};
// Zones and scan lists with their members cleared.
inline constexpr TableReset ZoneScanResets[] = {{"Zone", ZoneReset}, {"Scan", ScanReset}};

}   // namespace Sibling
