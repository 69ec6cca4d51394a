#pragma once
// The fields of the records every family holds alike, one list per record kind (a family whose
// record of that kind differs keeps its own list).
#include "import/siblings/sibling_engine.h"

namespace Sibling {

inline constexpr FieldShape InfoCodeFields[] = {
    {"CodeType", Held::U8}, {"UncodeAck", Held::U8}, {"ToneCount", Held::U8}, {"Tones", Held::Text, 13}, {"ToneShow", Held::Text, 16}};
inline constexpr FieldShape InfoFields[] = {{"ID", Held::I16},       {"Valid", Held::I16},     {"CodeType", Held::U8},  {"ToneSet", Held::U8},
                                    {"ToneCount", Held::U8}, {"ToneLong", Held::U8},   {"Tones", Held::Text, 40}, {"ToneShow", Held::Text, 8}};
inline constexpr FieldShape DtmfCodeFields[] = {{"Length", Held::I16}, {"Code", Held::Text, 16}};
inline constexpr FieldShape DtmfFields[] = {
    {"InterCode", Held::I16}, {"GroupCode", Held::I16}, {"UncodeAck", Held::I16}, {"TM", Held::I16}, {"EncodeDelay", Held::I16}, {"DECTM", Held::I16},
    {"ID", Held::Text, 3},    {"Beep", Held::I16},      {"ENDTM", Held::I16},     {"LOCKOUTTM", Held::I16}, {"Speed", Held::I16}, {"PTTID", Held::I16},
    {"D_Code", Held::I16},
};
inline constexpr FieldShape InfFields[] = {
    {"ID", Held::I16}, {"Valid", Held::I16}, {"FirstTone", Held::F64}, {"SecondTone", Held::F64}, {"ToneShow", Held::Text, 8}};
inline constexpr FieldShape QCallFields[] = {{"Kind", Held::I16}, {"Call_ID", Held::I16}};
inline constexpr FieldShape SContentFields[] = {{"Valid", Held::I16}, {"ID", Held::I16}, {"Content", Held::Text, 32}};
inline constexpr FieldShape OneKeyFields[] = {{"Kind", Held::I16},     {"MenuType", Held::I16}, {"CallAttr", Held::I16},
                                      {"CallList", Held::I32}, {"CallKind", Held::I16}, {"Content_ID", Held::I16}};
inline constexpr FieldShape CbFields[] = {{"ID", Held::I16}, {"Valid", Held::I16}, {"CallID", Held::Text, 14}, {"Num", Held::I16}, {"CBName", Held::Text, 15}};
inline constexpr FieldShape ContactFields[] = {
    {"ID", Held::I32}, {"Valid", Held::I16}, {"Call_Type", Held::I16}, {"Name", Held::Text, 16}, {"City", Held::Text, 15}, {"Code", Held::I32},
    {"Ring", Held::I16}, {"CallSign", Held::Text, 8}, {"Prov", Held::Text, 16}, {"Country", Held::Text, 16}, {"Remarks", Held::Text, 16},
    {"MyFriend", Held::U8},
};
inline constexpr FieldShape FmFields[] = {{"ID", Held::I16}, {"Valid", Held::I16}, {"Scan", Held::I16}, {"RxFre", Held::F64}};
inline constexpr FieldShape GCallFields[] = {
    {"ID", Held::I16}, {"Valid", Held::I16}, {"G_Name", Held::Text, 35}, {"G_Count", Held::I16}, {"ContactID", Held::I32, 0, 64}};
inline constexpr FieldShape EmgFields[] = {{"Code_N", Held::I32}, {"Code_E", Held::I32}};
inline constexpr FieldShape Tone2DecodeFields[] = {{"ID", Held::I16},         {"Valid", Held::I16},      {"FirstTone", Held::F64},
                                           {"SecondTone", Held::F64}, {"Decode_ACK", Held::U8}, {"ToneShow", Held::Text, 16}};
inline constexpr FieldShape ToneTipFields[] = {{"Freq", Held::I32}, {"Time", Held::I32}};
inline constexpr FieldShape GpsFields[] = {{"GpsExampleText", Held::Text, 32}};
inline constexpr FieldShape WanderFields[] = {{"Valid", Held::I16}, {"RX_Freq", Held::F64}, {"TX_Freq", Held::F64},
                                      {"CC", Held::U8},     {"Slot", Held::U8},     {"WCName", Held::Text, 16}};
inline constexpr FieldShape Arc4KeyFields[] = {{"key_id", Held::U8}, {"emg_key", Held::Text, 10}};
inline constexpr FieldShape MasterCodeFields[] = {{"Valid", Held::I16}, {"Code", Held::I32}, {"Name", Held::Text, 26}};

}  // namespace Sibling
