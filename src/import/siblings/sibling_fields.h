/*
 * Holds, as constant tables, the field lists of sibling records that families share, in the
 * engine's FieldShape form: each entry gives a field's name as the sibling spells it, the kind of
 * value held, a width for a text, and on some entries a further value after a zero width. Runs
 * that only part of a record shares are separate arrays, and Join builds the longer lists from
 * them, so a family takes a whole list or builds its own from these runs plus its own fields.
 * Every table is inline constexpr, so each is fixed at compile time and has one definition in
 * every file that includes this header.
 */
#pragma once
// The fields of the records every family holds alike, one list per record kind (a family whose
// record of that kind differs keeps its own list), and the runs of fields a family's record is made
// of where it differs from the others only in a few fields (Join them with its own).
#include "import/siblings/sibling_engine.h"
#include "import/siblings/sibling_join.h"

namespace Sibling {

// The head has three entries: an 8-character model text, a 16-bit band and a 4-character version
// text.
inline constexpr FieldShape HeadFields[] = {{"Model", Held::Text, 8}, {"Band", Held::I16}, {"Version", Held::Text, 4}};
// ContactStore 1: the contact table is one compressed block.
inline constexpr FieldShape ContactStoreFields[] = {{"ContactStore", Held::I16}};
// HeadStoreFields has four entries: the three of the head, then the ContactStore word.
inline constexpr auto HeadStoreFields = Join<FieldShape>(HeadFields, ContactStoreFields);

// The 5-Tone settings: the four bytes that lead, the timing that follows the decode tones, the later
// decode tones and the user-defined tone set.
inline constexpr FieldShape Tone5LeadFields[] = {
    {"UncodeAck", Held::U8}, {"UncodeToneSet", Held::U8}, {"UncodeToneCount", Held::U8}, {"UncodeToneLong", Held::U8}};
// Eleven entries: four single bytes, then seven 16-bit values; a family splices this run in after
// its decode tones, so the run stays separate from Tone5LeadFields.
inline constexpr FieldShape Tone5TimingFields[] = {{"EncodeDelay", Held::U8},         {"EndTM", Held::U8},
                                                   {"LockOutTM", Held::U8},           {"UncodeResetTime", Held::U8},
                                                   {"FirstDelay", Held::I16},         {"Beep", Held::I16},
                                                   {"ANI_InterChar", Held::I16},      {"StopTimeCode", Held::I16},
                                                   {"StopTime", Held::I16},           {"DecodeTime", Held::I16},
                                                   {"FirstDelayAfterStop", Held::I16}};
// The decode tones: 6 characters in the older files, 7 in the later (UncodeTones2).
inline constexpr FieldShape UncodeTones6Fields[] = {{"UncodeTones", Held::Text, 6}};
// Kept apart from UncodeTones6Fields so that a family can take either width: the 6-character field
// under one name, the 7-character one under another.
inline constexpr FieldShape UncodeTones2Fields[] = {{"UncodeTones2", Held::Text, 7}};
// DefineTS gives 16 after its zero width; a scalar entry such as ContactStore leaves both out.
inline constexpr FieldShape DefineTsFields[] = {{"DefineTS", Held::I16, 0, 16}};
// Two-Tone settings: two doubles followed by eight single bytes. Beep here is a byte, whereas in
// Tone5TimingFields and OptionLeadFields it is a 16-bit value; each list stands for its own
// record.
inline constexpr FieldShape Tone2Fields[] = {{"Decode_FirstTone", Held::F64},
                                             {"Decode_SecondTone", Held::F64},
                                             {"Decode_ACK", Held::U8},
                                             {"Tone1", Held::U8},
                                             {"Tone2", Held::U8},
                                             {"LongTone", Held::U8},
                                             {"Interval", Held::U8},
                                             {"ResetTime", Held::U8},
                                             {"Beep", Held::U8},
                                             {"DecodeType", Held::U8}};

// The settings record of the TZ5130 line: the run before the VFO scan limits (which each family
// names its own way), the run after them, and the Bluetooth to roaming-period bytes of the later models.
inline constexpr FieldShape OptionLeadFields[] = {
    {"Beep", Held::I16},
    {"DSP", Held::I16},
    {"KeyLock", Held::I16},
    {"AutoPowerOff", Held::I16},
    {"TOT", Held::I16},
    {"Language", Held::I16},
    {"StartDspSet", Held::I16},
    {"Password", Held::I16},
    {"Step", Held::I16},
    {"SQL1", Held::I16},
    {"SQL2", Held::I16},
    {"PowerSave", Held::I16},
    {"VOX", Held::I16},
    {"VOX_Delay", Held::I16},
    {"ScanType", Held::I16},
    {"MicLevel", Held::I16},
    {"PfKey", Held::I16, 0, 10},
    {"RMV1", Held::I16},
    {"RMV2", Held::I16},
    {"STE_Type", Held::I16},
    {"STE_Freq", Held::I16},
    {"GroupTalkHold", Held::I16},
    {"PersonTalkHold", Held::I16},
    {"PreWave", Held::I16},
    {"Preamble", Held::I16},
    {"Work_FMCH", Held::I16},
    {"FM_VFO", Held::I16},
    {"Work_Zone1", Held::I16},
    {"Work_Zone2", Held::I16},
    {"FM_En", Held::I16},
    {"Record_En", Held::I16},
    {"FailAlarm", Held::I16},
    {"MonType", Held::I16},
    {"Lightness", Held::I16},
    {"AutoBKLightTime", Held::I16},
    {"Gps", Held::I16},
    {"MsgRing", Held::I16},
    {"FreqDis", Held::I16},
    {"FmMon", Held::I16},
    {"MainState", Held::I16},
    {"SubMode", Held::I16},
    {"TBST", Held::I16},
    {"CallRing", Held::I16},
    {"TmZone", Held::I16},
    {"TalkTips", Held::I16},
    {"OverVoice", Held::I16},
    {"VoxHeadset", Held::I16},
    {"Start_Char", Held::Text, 14},
    {"Password_Char", Held::Text, 8},
    {"Voice_Note", Held::I16},
    {"SqOnVoice", Held::I16},
    {"IdleWait", Held::I16},
    {"MissCallFilter", Held::I16},
    {"Boot_Sound", Held::I16},
    {"TalkOverPoint", Held::I16},
    {"MaxVol", Held::I16},
    {"DigiStunKillEn", Held::U8},
    {"RemoteMoniEn", Held::U8},
    {"GpsReplyEn", Held::U8},
    {"ContactOutSetEn", Held::U8},
    {"Start_Char2", Held::Text, 14},
    {"PfLongTime", Held::U8},
    {"VolNoteEn", Held::U8},
    {"AutoRepeater", Held::U8},
    {"DigiMoni", Held::U8},
    {"AprsUpDate", Held::U8},
    {"AprsTxFreq", Held::F64},
    {"ManDownWait", Held::U8},
    {"AnaHoldTime", Held::U8},
    {"DateDisKind", Held::U8},
};
// Fifteen single-byte entries, the run that Join places after the scan limits.
inline constexpr FieldShape OptionMidFields[] = {
    {"UhfAutoRep", Held::U8},  {"VhfAutoRep", Held::U8},    {"CurTalkPathHold", Held::U8}, {"PriZoneA", Held::U8},
    {"PriZoneB", Held::U8},    {"EnSoundEffect", Held::U8}, {"MsgOacsuSet", Held::U8},     {"DigiMoniCc", Held::U8},
    {"DigiMoniId", Held::U8},  {"DigiMoniSlot", Held::U8},  {"LastCallDis", Held::U8},     {"EarMaxVol", Held::U8},
    {"GpsTextUsed", Held::U8}, {"RecordDelay", Held::U8},   {"CallModeDisKind", Held::U8},
};
// Ten single-byte entries that end the option head; a family whose models lack them joins only the
// runs before.
inline constexpr FieldShape OptionBluetoothFields[] = {
    {"BlueToothOn", Held::U8},  {"MicInBlueTooth", Held::U8}, {"SpkInBlueTooth", Held::U8},
    {"WtRecordNote", Held::U8}, {"MeasurePeriod", Held::U8},  {"BhtMicGain", Held::U8},
    {"BhtSpkGain", Held::U8},   {"ChanNumDisKind", Held::U8}, {"MenuDisWorkContact", Held::U8},
    {"WanderPerod", Held::U8},
};
// One entry, VfoScanFreq, a 32-bit scaled number given 4 after its zero width; OptionHeadFields
// places it between OptionLeadFields and OptionMidFields.
inline constexpr FieldShape VfoScanFreqFields[] = {{"VfoScanFreq", Held::F32, 0, 4}};

// Twenty-two entries, of which twenty-one are 16-bit; only the last, CallCode, is 32-bit, so a
// family changing that width must not touch the rest.
inline constexpr FieldShape AlertFields[] = {
    {"AnaKind", Held::I16},      {"ToneType", Held::I16},     {"Tone_ID", Held::I16},  {"Time", Held::I16},
    {"Tx_Time", Held::I16},      {"Rx_Time", Held::I16},      {"AnaChan", Held::I16},  {"Set", Held::I16},
    {"Cycle", Held::I16},        {"DigiKind", Held::I16},     {"DigiChan", Held::I16}, {"Digi_Time", Held::I16},
    {"Digi_Tx_Time", Held::I16}, {"Digi_Rx_Time", Held::I16}, {"Digi_Set", Held::I16}, {"Digi_Cycle", Held::I16},
    {"AloneTime", Held::I16},    {"AloneProTime", Held::I16}, {"AloneAck", Held::I16}, {"DigiAlarmRevEn", Held::I16},
    {"CallType", Held::I16},     {"CallCode", Held::I32},
};

// A channel as far as every family agrees: the record up to its 2-Tone decode group; the TZ5130
// line adds two switches, and each family's later bytes follow.
inline constexpr FieldShape ChannelHeadFields[] = {
    {"ID", Held::I16},          {"Valid", Held::I16},     {"RX_Fre", Held::F64},       {"Dup", Held::I16},
    {"Offset_Fre", Held::F64},  {"Type", Held::I16},      {"Power", Held::I16},        {"WN", Held::I16},
    {"Invert", Held::I16},      {"OVIE", Held::I16},      {"OacsuSet", Held::I16},     {"TalkAround", Held::I16},
    {"Dec_Type", Held::I16},    {"Dec_CTCSS", Held::I16}, {"Dec_DCS", Held::I16},      {"Enc_Type", Held::I16},
    {"Enc_CTCSS", Held::I16},   {"Enc_DCS", Held::I16},   {"Define_CTCSS", Held::I16}, {"Call_ID", Held::I32},
    {"Own_ID", Held::I16},      {"Ptt_ID", Held::I16},    {"RepLock", Held::I16},      {"SQLCON", Held::I16},
    {"ScanList", Held::I16},    {"GroupID", Held::I16},   {"RPGA", Held::I16},         {"RPGRCODE_2T", Held::I16},
    {"RPGRCODE_5T", Held::I16}, {"DTMFCode", Held::I16},  {"CC", Held::I16},           {"Slot", Held::I16},
    {"TDMA", Held::I16},        {"TRUNK", Held::I16},     {"BS_Mode", Held::I16},      {"EMG_Key", Held::I16},
    {"Alone", Held::I16},       {"EMG_Kind", Held::I16},  {"Name", Held::Text, 16},    {"R2ToneDecGroup", Held::I16},
};
// The two single-byte switches that follow the channel head in the records that have them.
inline constexpr FieldShape ChannelSwitchFields[] = {{"link_measure", Held::U8}, {"simplex", Held::U8}};
// 40 head entries plus 2 switches: ChannelLeadFields has 42 entries, ending with simplex.
inline constexpr auto ChannelLeadFields = Join<FieldShape>(ChannelHeadFields, ChannelSwitchFields);

// Radio IDs with names of 16 characters (the later models keep 26).
inline constexpr FieldShape PersonFields[] = {
    {"ID", Held::I16}, {"Valid", Held::I16}, {"Code", Held::I32}, {"CC", Held::I16}, {"Name", Held::Text, 16}};
// The same five entries as PersonFields, with the name widened from 16 to 26 characters; the two
// lists differ in that width only.
inline constexpr FieldShape LongPersonFields[] = {
    {"ID", Held::I16}, {"Valid", Held::I16}, {"Code", Held::I32}, {"CC", Held::I16}, {"Name", Held::Text, 26}};
// A zone's channel indices are one entry, CH_Index, given 250 after its zero width; the scan
// member run gives its CH_Index 50.
inline constexpr FieldShape ZoneFields[] = {{"ID", Held::I16},           {"Valid", Held::I16},
                                            {"CHs", Held::I16},          {"CH_Index", Held::I16, 0, 250},
                                            {"CurWorkCH", Held::I16},    {"CurWorkCH_Sub", Held::I16},
                                            {"ZoneName", Held::Text, 16}};
// A scan list: its settings, then its members.
inline constexpr FieldShape ScanLeadFields[] = {
    {"ID", Held::I16},
    {"Valid", Held::I16},
    {"Name", Held::Text, 16},
    {"Scn_Mode", Held::U8},
    {"Scn_PriorityCh", Held::U8},
    {"Scn_PriorityCH1", Held::I16},
    {"Scn_PriorityCH2", Held::I16},
    {"Scn_RevertCh", Held::U8},
    {"Scn_LookBackTimeA", Held::U8},
    {"Scn_LookBackTimeB", Held::U8},
    {"Scn_DropoutDelay", Held::U8},
    {"Scn_DwellTime", Held::U8},
};
// Zone_Index and CH_Index both carry 50, so the two runs stay in step: one zone and one channel
// per member place, after the CHs word.
inline constexpr FieldShape ScanMemberFields[] = {
    {"CHs", Held::I16}, {"Zone_Index", Held::I16, 0, 50}, {"CH_Index", Held::I16, 0, 50}};
// Twelve settings entries plus three member entries: ScanFields has 15.
inline constexpr auto ScanFields = Join<FieldShape>(ScanLeadFields, ScanMemberFields);
// A preset message: ID and Valid words, then a text of 200 characters.
inline constexpr FieldShape PreSmsFields[] = {{"ID", Held::I16}, {"Valid", Held::I16}, {"Context", Held::Text, 200}};
// A single double, for a record the sibling holds as one offset value.
inline constexpr FieldShape OffsetFields[] = {{"Offset", Held::F64}};
// The APRS settings up to the transmit power and preamble, as the later models hold them.
inline constexpr FieldShape AprsLeadFields[] = {
    {"AprsUpDate", Held::I16},   {"AprsTxFreq", Held::F64},      {"AprsTxDelay", Held::I16},
    {"AprsTxCdt", Held::I16},    {"AprsCtc", Held::I16},         {"AprsDcs", Held::I16},
    {"AprsTxSpace", Held::I16},  {"AprsFixTime", Held::I16},     {"AprsBeep", Held::I16},
    {"FixPoinsion", Held::I16},  {"LatiDegree", Held::I16},      {"LatiMinInt", Held::I16},
    {"LatiMinMark", Held::I16},  {"LatiKind", Held::I16},        {"LongtiDegree", Held::I16},
    {"LongtiMinInt", Held::I16}, {"LongtiMinMark", Held::I16},   {"LongtiKind", Held::I16},
    {"DestAdd", Held::Text, 6},  {"DestId", Held::I16},          {"SourceAdd", Held::Text, 6},
    {"SourceId", Held::I16},     {"GateAdd", Held::Text, 20},    {"GpsTable", Held::Text, 1},
    {"GpsIcon", Held::Text, 1},  {"AprsTxText", Held::Text, 60}, {"AprsTxPower", Held::U8},
    {"AprsPrewave", Held::U8},
};

// The shorter form of a code entry: three bytes, tones in 13 characters, a display text in 16.
// InfoFields below holds 40 and 8 instead.
inline constexpr FieldShape InfoCodeFields[] = {{"CodeType", Held::U8},
                                                {"UncodeAck", Held::U8},
                                                {"ToneCount", Held::U8},
                                                {"Tones", Held::Text, 13},
                                                {"ToneShow", Held::Text, 16}};
// Unlike InfoCodeFields, each record opens with ID and Valid words, and the tones text is 40
// characters against a display text of only 8.
inline constexpr FieldShape InfoFields[] = {
    {"ID", Held::I16},       {"Valid", Held::I16},   {"CodeType", Held::U8},    {"ToneSet", Held::U8},
    {"ToneCount", Held::U8}, {"ToneLong", Held::U8}, {"Tones", Held::Text, 40}, {"ToneShow", Held::Text, 8}};
// A 16-bit length and a 16-character code text.
inline constexpr FieldShape DtmfCodeFields[] = {{"Length", Held::I16}, {"Code", Held::Text, 16}};
// Thirteen entries, all 16-bit except ID, a text of 3 characters in the seventh place.
inline constexpr FieldShape DtmfFields[] = {
    {"InterCode", Held::I16},   {"GroupCode", Held::I16}, {"UncodeAck", Held::I16}, {"TM", Held::I16},
    {"EncodeDelay", Held::I16}, {"DECTM", Held::I16},     {"ID", Held::Text, 3},    {"Beep", Held::I16},
    {"ENDTM", Held::I16},       {"LOCKOUTTM", Held::I16}, {"Speed", Held::I16},     {"PTTID", Held::I16},
    {"D_Code", Held::I16},
};
// Two tone values as doubles, between the ID and Valid words and an 8-character display text.
inline constexpr FieldShape InfFields[] = {{"ID", Held::I16},
                                           {"Valid", Held::I16},
                                           {"FirstTone", Held::F64},
                                           {"SecondTone", Held::F64},
                                           {"ToneShow", Held::Text, 8}};
// Two 16-bit entries.
inline constexpr FieldShape QCallFields[] = {{"Kind", Held::I16}, {"Call_ID", Held::I16}};
// Valid comes before ID here, unlike most other lists, where ID leads; a list that copies another
// must keep this order.
inline constexpr FieldShape SContentFields[] = {{"Valid", Held::I16}, {"ID", Held::I16}, {"Content", Held::Text, 32}};
// Six entries, all 16-bit but CallList, which is 32-bit.
inline constexpr FieldShape OneKeyFields[] = {{"Kind", Held::I16},     {"MenuType", Held::I16},
                                              {"CallAttr", Held::I16}, {"CallList", Held::I32},
                                              {"CallKind", Held::I16}, {"Content_ID", Held::I16}};
// The two texts differ in width: 14 characters for CallID, 15 for CBName.
inline constexpr FieldShape CbFields[] = {{"ID", Held::I16},
                                          {"Valid", Held::I16},
                                          {"CallID", Held::Text, 14},
                                          {"Num", Held::I16},
                                          {"CBName", Held::Text, 15}};
// ID here is 32-bit, where most lists start with a 16-bit ID; the entry ends with the single byte
// MyFriend, after five texts of 15, 8 and 16 characters.
inline constexpr FieldShape ContactFields[] = {
    {"ID", Held::I32},        {"Valid", Held::I16},        {"Call_Type", Held::I16},    {"Name", Held::Text, 16},
    {"City", Held::Text, 15}, {"Code", Held::I32},         {"Ring", Held::I16},         {"CallSign", Held::Text, 8},
    {"Prov", Held::Text, 16}, {"Country", Held::Text, 16}, {"Remarks", Held::Text, 16}, {"MyFriend", Held::U8},
};
// Three 16-bit entries and one double.
inline constexpr FieldShape FmFields[] = {
    {"ID", Held::I16}, {"Valid", Held::I16}, {"Scan", Held::I16}, {"RxFre", Held::F64}};
// A 35-character name, a 16-bit count and ContactID, 32-bit and given 64 after its zero width.
inline constexpr FieldShape GCallFields[] = {{"ID", Held::I16},
                                             {"Valid", Held::I16},
                                             {"G_Name", Held::Text, 35},
                                             {"G_Count", Held::I16},
                                             {"ContactID", Held::I32, 0, 64}};
// Two 32-bit codes and nothing else.
inline constexpr FieldShape EmgFields[] = {{"Code_N", Held::I32}, {"Code_E", Held::I32}};
// Like InfFields, but the acknowledge byte follows the two doubles and the display text is 16
// characters, not 8.
inline constexpr FieldShape Tone2DecodeFields[] = {{"ID", Held::I16},        {"Valid", Held::I16},
                                                   {"FirstTone", Held::F64}, {"SecondTone", Held::F64},
                                                   {"Decode_ACK", Held::U8}, {"ToneShow", Held::Text, 16}};
// Two 32-bit values.
inline constexpr FieldShape ToneTipFields[] = {{"Freq", Held::I32}, {"Time", Held::I32}};
// One 32-character text.
inline constexpr FieldShape GpsFields[] = {{"GpsExampleText", Held::Text, 32}};
// Two doubles, two single bytes, then a 16-character name, after a 16-bit Valid with no ID before
// it.
inline constexpr FieldShape WanderFields[] = {{"Valid", Held::I16}, {"RX_Freq", Held::F64}, {"TX_Freq", Held::F64},
                                              {"CC", Held::U8},     {"Slot", Held::U8},     {"WCName", Held::Text, 16}};
// The latitude and longitude parts are single bytes here, where AprsLeadFields holds the same
// names as 16-bit values; only Radius is 32-bit.
inline constexpr FieldShape ZoneBarFields[] = {
    {"OnOff", Held::U8},         {"Zone", Held::U8},       {"LatiDegree", Held::U8},   {"LatiMinInt", Held::U8},
    {"LatiMinMark", Held::U8},   {"LatiKind", Held::U8},   {"LongtiDegree", Held::U8}, {"LongtiMinInt", Held::U8},
    {"LongtiMinMark", Held::U8}, {"LongtiKind", Held::U8}, {"Radius", Held::I32}};
// One byte, then a 10-character text.
inline constexpr FieldShape Arc4KeyFields[] = {{"key_id", Held::U8}, {"emg_key", Held::Text, 10}};
// The name width, 26, matches LongPersonFields.
inline constexpr FieldShape MasterCodeFields[] = {{"Valid", Held::I16}, {"Code", Held::I32}, {"Name", Held::Text, 26}};

// The option record of the partner line up to the byte before its first flag byte.
inline constexpr auto OptionHeadFields =
    Join<FieldShape>(OptionLeadFields, VfoScanFreqFields, OptionMidFields, OptionBluetoothFields);
// The digital part of the APRS record that the later partner models add after the analog one.
inline constexpr FieldShape AprsDigitalFields[] = {
    {"AprsUpKind", Held::U8},  {"DigiAprsUpDate", Held::U8},     {"DigiUpNum", Held::U8},
    {"DigiUpAttr", Held::U8},  {"DigiUpId", Held::I32},          {"DigiUpChan", Held::I16, 0, 8},
    {"AprsRoamSet", Held::U8}, {"DigiAprsSlot", Held::U8, 0, 8}, {"AprsBsEnWait", Held::U8},
    {"AnaAprsBusy", Held::U8},
};
// Four single-byte switches, then a name text of 27 characters.
inline constexpr FieldShape TalkAliasFields[] = {{"SctTxTalkAliasEn", Held::U8},
                                                 {"SctTxTalkAliasKind", Held::U8},
                                                 {"SctRxTalkAliasDis", Held::U8},
                                                 {"SctTalkAliasForm", Held::U8},
                                                 {"ExTxTalkAliasName", Held::Text, 27}};

}   // namespace Sibling
