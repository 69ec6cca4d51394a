#include "import/siblings/tw27/tw27_payload.h"
#include "import/siblings/sibling_fields.h"
#include "import/siblings/sibling_resets.h"

#include "app/bands.h"
#include "import/siblings/sibling_sections.h"
#include "model/table_sets.h"

#include <cstring>
#include "platform/code_page.h"

namespace Tw27 {

using namespace Sibling;
using namespace Sibling::Build;
using enum Held;

namespace {

constexpr const char* ModelVersions[] = {"V100", "V101", "V102"};
constexpr BandName Bands[] = {
    {0, "UHF{400 - 480 MHz} VHF{136 - 174 MHz}"},
    {1, "UHF{400 - 480 MHz} VHF{144 - 146 MHz}"},
    {2, "UHF{430 - 440 MHz} VHF{136 - 174 MHz}"},
    {3, "UHF{430 - 440 MHz} VHF{144 - 146 MHz}"},
    {4, "UHF{440 - 480 MHz} VHF{136 - 174 MHz}"},
    {5, "UHF{440 - 480 MHz} VHF{144 - 146 MHz}"},
    {6, "UHF{446 - 447 MHz} VHF{136 - 174 MHz}"},
    {7, "UHF{446 - 447 MHz} VHF{144 - 146 MHz}"},
    {8, "UHF{400 - 470 MHz} VHF{136 - 174 MHz}"},
    {9, "UHF{430 - 432 MHz} VHF{144 - 146 MHz}"},
    {10, "UHF{Rx(400 - 480 MHz) Tx(420 - 450 MHz)} VHF{Rx(136 - 174 MHz) Tx(144 - 148 MHz)}"},
    {11, "UHF{400 - 520 MHz} VHF{136 - 174 MHz}"},
    {12, "UHF{400 - 490 MHz} VHF{136 - 174 MHz}"},
    {13, "UHF{403 - 470 MHz} VHF{136 - 174 MHz}"},
    {14, "UHF{400 - 520 MHz} MHF{220 - 225 MHz} VHF{136 - 174 MHz}"},
    {15, "UHF{420 - 450 MHz} VHF{144 - 148 MHz}"},
};

// ---- Record variables ------------------------------------------------------------------------

// ContactStore 1: the contact table is one compressed block.
constexpr FieldShape HeadFields[] = {{"Model", Text, 8}, {"Band", I16}, {"Version", Text, 4}, {"ContactStore", I16}};
constexpr FieldShape Tone5Fields[] = {
    {"UncodeAck", U8}, {"UncodeToneSet", U8}, {"UncodeToneCount", U8}, {"UncodeToneLong", U8},
    {"UncodeTones_Reserved", Text, 6}, {"EncodeDelay", U8}, {"EndTM", U8}, {"LockOutTM", U8},
    {"UncodeResetTime", U8}, {"FirstDelay", I16}, {"Beep", I16}, {"ANI_InterChar", I16}, {"StopTimeCode", I16},
    {"StopTime", I16}, {"DecodeTime", I16}, {"FirstDelayAfterStop", I16}, {"UncodeTones2", Text, 7},
    {"R5toneDecUnits", I16}, {"R5toneDecAnyId", I16},
};
constexpr FieldShape Tone2Fields[] = {
    {"Tone1", U8}, {"Tone2", U8}, {"LongTone", U8}, {"Interval", U8}, {"ResetTime", U8}, {"Beep", U8},
    {"Decode_FirstTone", F64}, {"Decode_SecondTone", F64}, {"Decode_ACK", U8}, {"DecodeType", U8},
};
// OptFlags1 and OptFlags2 hold one-bit settings (and KeyVoiceSet in bits 4 to 7 of OptFlags2) that
// the Standard writer splits.
constexpr FieldShape OptionFields[] = {
    {"Beep", I16}, {"DSP", I16}, {"KeyLock", I16}, {"AutoPowerOff", I16}, {"TOT", I16}, {"Language", I16},
    {"StartDspSet", I16}, {"Password", I16}, {"Step", I16}, {"SQL1", I16}, {"SQL2", I16}, {"PowerSave", I16},
    {"VOX", I16}, {"VOX_Delay", I16}, {"ScanType", I16}, {"MicLevel", I16}, {"PfKey", I16, 0, 10},
    {"RMV1", I16}, {"RMV2", I16}, {"STE_Type", I16}, {"STE_Freq", I16}, {"GroupTalkHold", I16},
    {"PersonTalkHold", I16}, {"PreWave", I16}, {"Preamble", I16}, {"Work_FMCH", I16}, {"FM_VFO", I16},
    {"Work_Zone1", I16}, {"Work_Zone2", I16}, {"FM_En", I16}, {"Record_En", I16}, {"FailAlarm", I16},
    {"MonType", I16}, {"Lightness", I16}, {"AutoBKLightTime", I16}, {"Gps", I16}, {"MsgRing", I16},
    {"FreqDis", I16}, {"FmMon", I16}, {"MainState", I16}, {"SubMode", I16}, {"TBST", I16}, {"CallRing", I16},
    {"TmZone", I16}, {"TalkTips", I16}, {"OverVoice", I16}, {"VoxHeadset", I16}, {"Start_Char", Text, 14},
    {"Password_Char", Text, 8}, {"Voice_Note", I16}, {"SqOnVoice", I16}, {"IdleWait", I16},
    {"MissCallFilter", I16}, {"Boot_Sound", I16}, {"TalkOverPoint", I16}, {"MaxVol", I16},
    {"DigiStunKillEn", U8}, {"RemoteMoniEn", U8}, {"GpsReplyEn", U8}, {"ContactOutSetEn", U8},
    {"Start_Char2", Text, 14}, {"PfLongTime", U8}, {"VolNoteEn", U8}, {"AutoRepeater", U8}, {"DigiMoni", U8},
    {"AprsUpDate", U8}, {"AprsTxFreq", F64}, {"ManDownWait", U8}, {"AnaHoldTime", U8}, {"DateDisKind", U8},
    {"VfoScanFreq", F32, 0, 4}, {"UhfAutoRep", U8}, {"VhfAutoRep", U8}, {"CurTalkPathHold", U8}, {"PriZoneA", U8},
    {"PriZoneB", U8}, {"EnSoundEffect", U8}, {"MsgOacsuSet", U8}, {"DigiMoniCc", U8}, {"DigiMoniId", U8},
    {"DigiMoniSlot", U8}, {"LastCallDis", U8}, {"EarMaxVol", U8}, {"GpsTextUsed", U8}, {"RecordDelay", U8},
    {"CallModeDisKind", U8}, {"BlueToothOn", U8}, {"MicInBlueTooth", U8}, {"SpkInBlueTooth", U8},
    {"WtRecordNote", U8}, {"MeasurePeriod", U8}, {"BhtMicGain", U8}, {"BhtSpkGain", U8}, {"ChanNumDisKind", U8},
    {"MenuDisWorkContact", U8}, {"WanderPerod", U8}, {"OptFlags1", U8}, {"WanderEffectWait", U8},
    {"OptFlags2", U8}, {"ForcedLock", U8}, {"CallSignRedDis", U8}, {"DisUnitSet", U8}, {"Knob_Lock", U8},
    {"Keyboard_Lock", U8}, {"SideKey_Lock", U8}, {"WorkCharDisColour", U8}, {"WorkBackPic", U8},
    {"TxLastCallDis", U8}, {"SmsFormat", U8}, {"KeyVoiceSet", U8},
};
constexpr FieldShape AlertFields[] = {
    {"AnaKind", I16}, {"ToneType", I16}, {"Tone_ID", I16}, {"Time", I16}, {"Tx_Time", I16}, {"Rx_Time", I16},
    {"AnaChan", I16}, {"Set", I16}, {"Cycle", I16}, {"DigiKind", I16}, {"DigiChan", I16}, {"Digi_Time", I16},
    {"Digi_Tx_Time", I16}, {"Digi_Rx_Time", I16}, {"Digi_Set", I16}, {"Digi_Cycle", I16}, {"AloneTime", I16},
    {"AloneProTime", I16}, {"AloneAck", I16}, {"DigiAlarmRevEn", I16}, {"CallType", I16}, {"CallCode", I32},
    {"AlertExt1", U8}, {"AlertExt2", U8}, {"AlertExt3", I32}, {"AlertExt4", I32}, {"AlertExt5", U8},
    {"AlertExt6", U8}, {"AlertExt7", I32},
};
constexpr FieldShape ChannelFields[] = {
    {"ID", I16}, {"Valid", I16}, {"RX_Fre", F64}, {"Dup", I16}, {"Offset_Fre", F64}, {"Type", I16},
    {"Power", I16}, {"WN", I16}, {"Invert", I16}, {"OVIE", I16}, {"OacsuSet", I16}, {"TalkAround", I16},
    {"Dec_Type", I16}, {"Dec_CTCSS", I16}, {"Dec_DCS", I16}, {"Enc_Type", I16}, {"Enc_CTCSS", I16},
    {"Enc_DCS", I16}, {"Define_CTCSS", I16}, {"Call_ID", I32}, {"Own_ID", I16}, {"Ptt_ID", I16},
    {"RepLock", I16}, {"SQLCON", I16}, {"ScanList", I16}, {"GroupID", I16}, {"RPGA", I16}, {"RPGRCODE_2T", I16},
    {"RPGRCODE_5T", I16}, {"DTMFCode", I16}, {"CC", I16}, {"Slot", I16}, {"TDMA", I16}, {"TRUNK", I16},
    {"BS_Mode", I16}, {"EMG_Key", I16}, {"Alone", I16}, {"Reserved_EMG_Code", I16}, {"EMG_Kind", I16},
    {"Name", Text, 16}, {"Call_ID_Index", I32}, {"GroupID_Index", I16}, {"R2ToneDecGroup", I16},
    {"link_measure", U8}, {"simplex", U8}, {"AprsUpKind", U8}, {"AprsUpDate", U8}, {"DigiAprsUpDate", U8},
    {"DigiAprsUpNum", U8}, {"Offset_Fre_Ex", I16}, {"CurRoamZone", U8}, {"Response", U8}, {"roam_forbid", U8},
    {"NormalEmgCode", U8}, {"ChExt1273", U8}, {"mul_emg", U8}, {"random_emg", U8}, {"ChExt1278", U8},
    {"ChExt1288", U8}, {"ChExt1282a", U8}, {"ChExt1282b", U8}, {"ChExt1280", U8}, {"ChExt1289", U8},
    {"ChExt1291", U8}, {"ChExt1292", U8}, {"ChExt1293", U8}, {"ChExt1297a", U8}, {"ChExt1297b", U8},
    {"ChExt1299", U8}, {"ChExt1301a", U8}, {"ChExt1301b", U8}, {"ChExt1301c", U8}, {"ChExt1301d", I16},
    {"ChExt1301e", I16}, {"ChExt1301f", I16}, {"ChExt1302", U8, 0, 9}, {"ChExt1302j", I16}, {"ChExt1302k", U8},
    {"ChExt1302l", I16},
};

constexpr FieldShape PersonFields[] = {{"ID", I16}, {"Valid", I16}, {"Code", I32}, {"CC", I16}, {"Name", Text, 26}};
constexpr FieldShape ZoneFields[] = {
    {"ID", I16},        {"Valid", I16},         {"CHs", I16},          {"CH_Index", I16, 0, 250},
    {"CurWorkCH", I16}, {"CurWorkCH_Sub", I16}, {"ZoneName", Text, 16}, {"hide", U8},
    {"ZoneExtCount", I16}, {"ZoneExtList", I16, 0, 250}};
constexpr FieldShape ScanFields[] = {
    {"ID", I16}, {"Valid", I16}, {"Name", Text, 16}, {"Scn_Mode", U8}, {"Scn_PriorityCh", U8},
    {"Scn_PriorityCH1", I16}, {"Scn_PriorityCH2", I16}, {"Scn_RevertCh", U8}, {"Scn_LookBackTimeA", U8},
    {"Scn_LookBackTimeB", U8}, {"Scn_DropoutDelay", U8}, {"Scn_DwellTime", U8}, {"CHs", I16},
    {"Zone_Index", I16, 0, 50}, {"CH_Index", I16, 0, 50},
};
constexpr FieldShape PreSmsFields[] = {{"ID", I16}, {"Valid", I16}, {"NoteAdd", I16}, {"Context", Text, 200}};
constexpr FieldShape OffsetFields[] = {{"Offset", F64}};
constexpr FieldShape AprsFields[] = {
    {"AprsUpDate", I16}, {"AprsTxFreq", F64}, {"AprsTxDelay", I16}, {"AprsTxCdt", I16}, {"AprsCtc", I16},
    {"AprsDcs", I16}, {"AprsTxSpace", I16}, {"AprsFixTime", I16}, {"AprsBeep", I16}, {"FixPoinsion", I16},
    {"LatiDegree", I16}, {"LatiMinInt", I16}, {"LatiMinMark", I16}, {"LatiKind", I16}, {"LongtiDegree", I16},
    {"LongtiMinInt", I16}, {"LongtiMinMark", I16}, {"LongtiKind", I16}, {"DestAdd", Text, 6}, {"DestId", I16},
    {"SourceAdd", Text, 6}, {"SourceId", I16}, {"GateAdd", Text, 20}, {"GpsTable", Text, 1}, {"GpsIcon", Text, 1},
    {"AprsTxText", Text, 60}, {"AprsTxPower", U8}, {"AprsPrewave", U8}, {"AprsUpKind", U8},
    {"DigiAprsUpDate", U8}, {"DigiUpNum", U8}, {"DigiUpAttr", U8}, {"DigiUpId", I32}, {"DigiUpChan", I16, 0, 8},
    {"AprsRoamSet", U8}, {"DigiAprsSlot", U8, 0, 8}, {"AprsBsEnWait", U8}, {"AnaAprsBusy", U8},
    {"AprsExt1268a", I32}, {"AprsExt1268b", U8}, {"DigiUpId1", I32, 0, 8}, {"DigiUpAttr1", U8, 0, 8},
    {"AnaAprsIdCheck", U8}, {"GateAdd1", Text, 36}, {"AprsDisTime", I16}, {"AprsHighData", I32},
    {"AprsRecFilter", U8, 0, 9}, {"AnaAprsTxWn", U8}, {"AprsExt1290", U8}, {"AprsTxFreq1", F64, 0, 8},
    {"AprsExt1296", U8}, {"FixedPosition1", I16, 0, 32}, {"FixedPosition2", I16, 0, 24},
};
constexpr FieldShape AnaAprsFields[] = {{"RecAllow", I16}, {"ID", Text, 6}, {"SSID", I16}};
constexpr FieldShape RomaZoneFields[] = {{"ID", I16},           {"Valid", I16},
                                        {"Name", Text, 16},    {"RomaCH_Count", I16},
                                        {"RomaCH_Index", I32, 0, 64}};
constexpr FieldShape OptionExFields[] = {
    {"AutoRepeaterB", U8}, {"AutoRepFreq", F64, 0, 4}, {"BookOwnId", U8}, {"AprsDistanceDis", U8},
    {"StartChUse", U8}, {"StartZone1", U8}, {"StartZone2", U8}, {"StartCurChan1", U8}, {"StartCurChan2", U8},
    {"MenuLowPower", U8}, {"BsModeCheck", U8}, {"TimeBsCheck", U8}, {"BsCheckTimes", U8},
    {"FixRomanStartOp", U8}, {"TxDimWait", U8}, {"DiviDisEn", U8}, {"LastHeardChanSet", U8},
    {"ChanNameColour", U8}, {"OutRepNote", U8}, {"RxDimWait", U8}, {"TimeRoamOn", U8}, {"CurRoamZone", U8},
    {"RoamEffectChanDis", U8}, {"FixTimeMute", U8}, {"ComVersion", U8}, {"OutNoteTimes", U8},
    {"StartTestGps", U8}, {"StartResetEn", U8}, {"BhtHoldTime", U8}, {"BhtHoldDelay", U8}, {"WxAlarmSign", U8},
    {"BhtPttHold", U8}, {"UhfAutoRep2", U8}, {"VhfAutoRep2", U8}, {"CurUhfAutoRep", U8}, {"CurVhfAutoRep", U8},
    {"PttSleepTime", U8}, {"GpsMode", U8}, {"SteTime", U8}, {"CallSignColour", U8}, {"AutoRepMinFreqV2", F64},
    {"AutoRepMaxFreqV2", F64}, {"AutoRepMinFreqU2", F64}, {"autoRepMaxFreqU2", F64}, {"DialGroupHold", U8},
    {"DialPrivateHold", U8}, {"ChanNameColourB", U8}, {"DigiEmgKind", U8}, {"WorkCharDisColour", U8},
    {"bkpic", U8}, {"TotPreEn", U8}, {"TxAgcCon", U8}, {"ZoneNameColourA", U8}, {"ZoneNameColourB", U8},
    {"ApoKind", U8}, {"SmsFormat", U8}, {"ZoneBarsEn", U8}, {"VcallRpheader", U8}, {"SateLocalKind", U8},
    {"SateTxPower", U8}, {"SateAnaSql", U8}, {"SateAosLimit", U8}, {"ExtPttLock", U8}, {"SateExt", U8, 0, 5},
    {"OptExt1300", U8}, {"OptExt1302", U8}, {"ChanDisCtr", U8}, {"AnaSqOnVoice", U8}, {"DateDisFormat", U8},
    {"AnaMic", U8},
};
constexpr FieldShape TalkAliasFields[] = {{"SctTxTalkAliasEn", U8},  {"SctTxTalkAliasKind", U8},
                                         {"SctRxTalkAliasDis", U8}, {"SctTalkAliasForm", U8},
                                         {"ExTxTalkAliasName", Text, 27}};
// Tables read only to stay in step with the file.
constexpr FieldShape AesKeyFields[] = {{"key_id", U8}, {"EMG_Key", Text, 32}, {"aes_key_num", U8}};
constexpr FieldShape ZoneBarFields[] = {
    {"OnOff", U8},        {"Zone", U8},          {"LatiDegree", U8},    {"LatiMinInt", U8},
    {"LatiMinMark", U8},  {"LatiKind", U8},      {"LongtiDegree", U8},  {"LongtiMinInt", U8},
    {"LongtiMinMark", U8}, {"LongtiKind", U8},   {"Radius", I32}};
constexpr FieldShape MdcFields[] = {{"DEC_Beep", U8},     {"DEC_PreTm", U8},   {"DEC_DECTM", U8},  {"DEC_PRI_ID", I32},
                                   {"DEC_GROUP_ID", I32}, {"DEC_ACK_WAIT", U8}, {"DEC_COUNT", U8}, {"MdcKillEn", U8},
                                   {"MdcRemoteEn", U8},  {"MdcMoniTime", U8}};
constexpr FieldShape MdcListFields[] = {
    {"Settings", U8, 0, 6}, {"ENC_GROUP_ID", I32}, {"ENC_PRI_ID", I32}, {"ENC_MDC_ENC_NAME", Text, 24}};
constexpr FieldShape NxdnSettingFields[] = {
    {"OwnId", I32}, {"StationId", I32}, {"StationType", U8}, {"OwnIdAbleMin", I32}, {"OwnIdAbleMax", I32},
    {"TxAliasEn", U8}, {"TxAliasName", Text, 8}, {"Settings", U8, 0, 30}, {"Settings1304", U8, 0, 4},
    {"TxAliasName1", Text, 6}, {"TxAliasName2", Text, 14}};
constexpr FieldShape NxdnEmgTypeFields[] = {{"EmgType", U8}};
constexpr FieldShape NxdnEmgFields[] = {{"Valid", I16}, {"EMGCode", I32}, {"KeyId", I32}};
constexpr FieldShape NxdnStatusFields[] = {{"ID", U8},        {"Valid", U8},     {"StateNum", U8},
                                          {"TxForbid", U8},  {"name", Text, 16}, {"Beep", U8}};
constexpr FieldShape NxdnGroupFields[] = {
    {"ID", I16}, {"Valid", I16}, {"G_Name", Text, 35}, {"G_Count", I16}, {"G_Call", I32, 0, 64}};
// The private contact lists hold their records without index: one entry, a count and arrays.
constexpr FieldShape PrivateFields[] = {
    {"Count", I32},          {"Code", I32, 0, 1000},      {"Attr", U8, 0, 1000},      {"TxForbid", U8, 0, 1000},
    {"name", Text, 16, 1000}, {"ID", I32, 0, 1000},       {"Ring", U8, 0, 1000},      {"City", Text, 16, 1000},
    {"CallSign", Text, 12, 1000}, {"Prov", Text, 17, 1000}, {"Country", Text, 17, 1000},
    {"Remarks", Text, 17, 1000}};
constexpr FieldShape PrivateRxFields[] = {
    {"Count", I32},           {"Code", I32, 0, 10000},      {"Attr", U8, 0, 10000},     {"TxForbid", U8, 0, 10000},
    {"name", Text, 16, 10000}, {"ID", I32, 0, 10000},       {"Ring", U8, 0, 10000},     {"City", Text, 16, 10000},
    {"CallSign", Text, 12, 10000}, {"Prov", Text, 17, 10000}, {"Country", Text, 17, 10000},
    {"Remarks", Text, 17, 10000}};
constexpr FieldShape MdcContactFields[] = {{"ID", I16},       {"Valid", I16},  {"Type", I16},   {"Attr", I16},
                                          {"Ack", I16},      {"GROUP_ID", I32}, {"PRI_ID", I32}, {"name", Text, 16}};

const TableShape Tables[] = {
    {"Head", 0, 1, HeadFields},
    {"Tone5", 0, 1, Tone5Fields},
    {"InfoCode", 1, 16, InfoCodeFields},
    {"InfoStart", 0, 1, InfoFields},
    {"InfoEnd", 0, 1, InfoFields},
    {"Info", 1, 100, InfoFields},
    {"EncInfo", 0, 16, DtmfCodeFields},
    {"EncStart", 0, 1, DtmfCodeFields},
    {"EncEnd", 0, 1, DtmfCodeFields},
    {"Kill", 0, 1, DtmfCodeFields},
    {"Stun", 0, 1, DtmfCodeFields},
    {"DTMF", 0, 1, DtmfFields},
    {"Tone2", 0, 1, Tone2Fields},
    {"Inf", 1, 24, InfFields},
    {"Option", 0, 1, OptionFields},
    {"Alert", 0, 1, AlertFields},
    {"QCall", 0, 4, QCallFields},
    {"SContent", 0, 32, SContentFields},
    {"OneKeys", 0, 18, OneKeyFields},
    {"Channel", 0, ChannelEntries, ChannelFields},
    {"Person", 0, 250, PersonFields},
    {"Zone", 0, 250, ZoneFields},
    {"Scan", 0, 250, ScanFields},
    {"CB", 0, 128, CbFields},
    {"Contact", 0, ContactEntries, ContactFields},
    {"PreSMS", 0, 100, PreSmsFields},
    {"FM", 0, 101, FmFields},
    {"GCall", 0, 250, GCallFields},
    {"EMG_Code", 0, 32, EmgFields},
    {"AutoRepFreqs", 0, 250, OffsetFields},
    {"Tone2_Decode", 0, 16, Tone2DecodeFields},
    {"ToneTipS", 0, 5, ToneTipFields},
    {"ToneTipE", 0, 5, ToneTipFields},
    {"ToneTipO", 0, 5, ToneTipFields},
    {"ToneTipA", 0, 5, ToneTipFields},
    {"ToneTipB", 0, 5, ToneTipFields},
    {"Gps", 0, 1, GpsFields},
    {"APRS", 0, 1, AprsFields},
    {"ANA_APRS", 0, 32, AnaAprsFields},
    {"Wander", 0, 250, WanderFields},
    {"RomaZone", 0, 64, RomaZoneFields},
    {"OptionEx", 0, 1, OptionExFields},
    {"TalkAlias", 0, 1, TalkAliasFields},
    {"AesKey", 0, 255, AesKeyFields},
    {"ZoneBarLow", 0, 16, ZoneBarFields},
    {"ZoneBarHigh", 16, 16, ZoneBarFields},
    {"Arc4Key", 0, 255, Arc4KeyFields},
    {"Mdc", 0, 1, MdcFields},
    {"MdcList", 0, 100, MdcListFields},
    {"NxdnSetting", 0, 1, NxdnSettingFields},
    {"NxdnEmgType", 0, 1, NxdnEmgTypeFields},
    {"NxdnEmg", 0, 32, NxdnEmgFields},
    {"NxdnStatus", 0, 50, NxdnStatusFields},
    {"NxdnGroup", 0, 250, NxdnGroupFields},
    {"Private", 0, 1, PrivateFields},
    {"PrivateRx", 0, 1, PrivateRxFields},
    {"MdcContact", 0, 128, MdcContactFields},
    {"MasterCode", 0, 1, MasterCodeFields},
};

// ---- Resets of the counted lists -------------------------------------------------------------

constexpr FieldReset ChannelReset[] = {{"ID", ResetTo::IndexPlus, 1}, {"Valid", ResetTo::Value, 0},
                                       {"Call_ID_Index", ResetTo::Value, -1}, {"GroupID_Index", ResetTo::Value, -1}};

constexpr FieldReset PreSmsReset[] = {
    {"ID", ResetTo::IndexPlus, 1}, {"Valid", ResetTo::Value, 0}, {"NoteAdd", ResetTo::IndexPlus, 0}};
constexpr FieldReset RomaZoneReset[] = {{"ID", ResetTo::IndexPlus, 1}, {"Valid", ResetTo::Value, 0},
                                        {"RomaCH_Count", ResetTo::Value, 0}, {"RomaCH_Index", ResetTo::Value, 65535}};
constexpr FieldReset NxdnGroupReset[] = {{"ID", ResetTo::IndexPlus, 1}, {"Valid", ResetTo::Value, 0},
                                         {"G_Name", ResetTo::Value, 0}, {"G_Count", ResetTo::Value, 0},
                                         {"G_Call", ResetTo::Value, -1}};
constexpr FieldReset MdcContactReset[] = {
    {"ID", ResetTo::IndexPlus, 1}, {"Valid", ResetTo::Value, 0},    {"Type", ResetTo::Value, 0},
    {"Attr", ResetTo::Value, 0},   {"Ack", ResetTo::Value, 0},      {"GROUP_ID", ResetTo::Value, 0},
    {"PRI_ID", ResetTo::Value, 0}, {"name", ResetTo::Value, 0}};

const TableReset TheResets[] = {
    {"InfoCode", InfoCodeReset}, {"Info", InfoReset},       {"EncInfo", EncInfoReset},
    {"Inf", InfReset},           {"SContent", SContentReset}, {"OneKeys", OneKeysReset},
    {"Channel", ChannelReset},   {"Person", IdValid},       {"Zone", ZoneReset},
    {"Scan", ScanReset},         {"CB", CbReset},           {"Contact", ContactReset},
    {"PreSMS", PreSmsReset},     {"FM", FmReset},           {"GCall", GCallReset},
    {"EMG_Code", EmgReset},      {"AutoRepFreqs", OffsetReset}, {"Tone2_Decode", Tone2DecodeReset},
    {"Wander", WanderReset},     {"RomaZone", RomaZoneReset}, {"NxdnGroup", NxdnGroupReset},
    {"MdcContact", MdcContactReset},
};

// A list's reset where the file holds no list: what its count would have done.
void ResetOf(Records& r, const char* name) {
    Table& t = r[name];
    for (const TableReset& reset : TheResets) {
        if (std::strcmp(reset.Table, name) != 0) continue;
        for (const FieldReset& f : reset.Fields) {
            const int field = t.Field(f.Field);
            for (int e = 0; e < t.Entries(); ++e)
                for (int k = 0; k < t.Count(field); ++k) {
                    const double v = f.To == ResetTo::Value       ? f.Value
                                     : f.To == ResetTo::IndexPlus ? e + f.Value
                                                                  : e % static_cast<int>(f.Value) + 1;
                    if (t.How(field) == Held::Text)
                        t.SetText(e, field, k, QString());
                    else
                        t.SetNumber(e, field, k, v);
                }
        }
    }
}
void NoRoamingZones(Records& r) { ResetOf(r, "RomaZone"); }
void NoNxdnGroups(Records& r) { ResetOf(r, "NxdnGroup"); }
void NoMdcContacts(Records& r) { ResetOf(r, "MdcContact"); }
// Files before the zone bars: every bar points at no zone.
void NoZoneBars(Records& r) {
    for (const char* name : {"ZoneBarLow", "ZoneBarHigh"}) {
        Table& t = r[name];
        for (int e = 0; e < t.Entries(); ++e) t.SetNumber(e, t.Field("Zone"), 0, 255);
    }
}
// Files before the repeater band edges take them from the band plan in force: VHF lower and upper,
// then UHF lower and upper receive limit.
void EdgesFromBandPlan(Records& r) {
    Table& t = r["OptionEx"];
    const int field = t.Field("AutoRepFreq");
    const BandLimits& band = CurrentBand();
    t.SetNumber(0, field, 0, band.BandRxMin[1]);
    t.SetNumber(0, field, 1, band.BandRxMax[1]);
    t.SetNumber(0, field, 2, band.BandRxMin[0]);
    t.SetNumber(0, field, 3, band.BandRxMax[0]);
}

// Files up to V1238 hold a six-character text there, which also becomes the seven-character one.
void TonesFromReserved(Records& r) {
    Table& t = r["Tone5"];
    t.SetText(0, t.Field("UncodeTones2"), 0, RTrimAtNul(t.At(0, t.Field("UncodeTones_Reserved")).T));
}

// ---- Payload ---------------------------------------------------------------------------------

// Fields read from `version` on; older files leave them as they are.
Steps Kept(int version, Steps run) {
    for (PayloadStep& s : run) s.From = version;
    return run;
}

Steps BuildPayload() {
    const auto toneTip = [](const char* table) { return Record(table, Cat({H(2, "Freq"), H(2, "Time")})); };
    Steps slots1To7;
    for (int k = 1; k < 8; ++k) slots1To7 = Cat({slots1To7, From(1246, 0, B("DigiAprsSlot", k))});
    const Steps zoneBar = Cat({Bs({"OnOff", "Zone", "LatiDegree", "LatiMinInt", "LatiMinMark", "LatiKind",
                                   "LongtiDegree", "LongtiMinInt", "LongtiMinMark", "LongtiKind"}),
                               H(2, "Radius")});
    const auto at = [](Code how, const char* field, int width) { return Read(how, field, width, 0, Member); };
    const Steps privateFirst = Cat({at(Code::H, "Code", 2), at(Code::B, "Attr", 1), at(Code::B, "TxForbid", 1),
                                    at(Code::Z, "name", 16), at(Code::H, "ID", 2)});
    const Steps privateSecond = Cat({at(Code::B, "Ring", 1), at(Code::Z, "City", 16), at(Code::Z, "CallSign", 12),
                                     at(Code::Z, "Prov", 17), at(Code::Z, "Country", 17), at(Code::Z, "Remarks", 17)});
    return Cat({
        Record("Head", Cat({T(8, "Model"), W("Band"), T(4, "Version"), From(1253, 1, B("ContactStore"))})),
        Record("Tone5", Cat({Bs({"UncodeAck", "UncodeToneSet", "UncodeToneCount", "UncodeToneLong"}),
                             Until(1238, Z(6, "UncodeTones_Reserved")),
                             FromCall(1239, TonesFromReserved, Z(7, "UncodeTones2")),
                             Bs({"EncodeDelay", "EndTM", "LockOutTM", "UncodeResetTime", "FirstDelay", "Beep",
                                 "ANI_InterChar", "StopTimeCode", "StopTime", "DecodeTime", "FirstDelayAfterStop"})})),
        FiveToneLists(),
        Record("Tone5", Cat({From(1283, 0, B("R5toneDecUnits")), From(1294, 0, B("R5toneDecAnyId"))})),
        DtmfAndTwoTone(),
        Record("Option",
               Cat({Bs({"Beep", "DSP", "KeyLock", "AutoPowerOff", "TOT", "Language", "StartDspSet", "Password", "Step",
                        "SQL1", "SQL2", "PowerSave", "VOX", "VOX_Delay", "ScanType", "MicLevel"}),
                    B("PfKey", AllElements),
                    Bs({"RMV1", "RMV2", "STE_Type", "STE_Freq", "GroupTalkHold", "PersonTalkHold", "PreWave",
                        "Preamble", "Work_FMCH", "FM_VFO", "Work_Zone1", "Work_Zone2", "FM_En", "Record_En",
                        "FailAlarm", "MonType", "Lightness", "AutoBKLightTime", "Gps", "MsgRing", "FreqDis", "FmMon",
                        "MainState", "SubMode", "TBST", "CallRing", "TmZone", "TalkTips", "OverVoice", "VoxHeadset"}),
                    Z(14, "Start_Char"), Z(8, "Password_Char"),
                    Bs({"Voice_Note", "SqOnVoice", "IdleWait", "MissCallFilter", "Boot_Sound", "TalkOverPoint",
                        "MaxVol", "DigiStunKillEn", "RemoteMoniEn", "GpsReplyEn", "ContactOutSetEn"}),
                    Z(14, "Start_Char2"), Bs({"PfLongTime", "VolNoteEn", "AutoRepeater", "DigiMoni", "ManDownWait",
                                              "AnaHoldTime", "DateDisKind"}),
                    F(4, 5, "VfoScanFreq", AllElements),
                    Bs({"UhfAutoRep", "VhfAutoRep", "CurTalkPathHold", "PriZoneA", "PriZoneB", "EnSoundEffect",
                        "MsgOacsuSet", "DigiMoniCc", "DigiMoniId", "DigiMoniSlot", "LastCallDis", "EarMaxVol",
                        "GpsTextUsed", "RecordDelay", "CallModeDisKind"}),
                    From(1232, 0, Bs({"BlueToothOn", "MicInBlueTooth", "SpkInBlueTooth", "WtRecordNote"})),
                    From(1235, 5, B("MeasurePeriod")),
                    From(1236, 0, Bs({"BhtMicGain", "BhtSpkGain", "ChanNumDisKind", "MenuDisWorkContact", "WanderPerod"})),
                    From(1237, 0, Bs({"OptFlags1", "WanderEffectWait"})), From(1238, 0, B("OptFlags2"))})),
        Record("Alert", Cat({Bs({"AnaKind", "ToneType", "Tone_ID", "Time", "Tx_Time", "Rx_Time"}), W("AnaChan"),
                             Bs({"Set", "Cycle", "DigiKind"}), W("DigiChan"),
                             Bs({"Digi_Time", "Digi_Tx_Time", "Digi_Rx_Time", "Digi_Set", "Digi_Cycle", "AloneTime",
                                 "AloneProTime", "AloneAck", "DigiAlarmRevEn", "CallType"}),
                             H(4, "CallCode"),
                             Kept(1301, Cat({B("AlertExt2"), H(2, "AlertExt3"), H(2, "AlertExt4"), B("AlertExt1")})),
                             Kept(1302, Cat({B("AlertExt5"), B("AlertExt6"), H(2, "AlertExt7")}))})),
        Record("QCall", Cat({B("Kind"), If(Op::IfSet, nullptr, "Kind", W("Call_ID"))})),
        List("SContent", Z(32, "Content")),
        List("OneKeys", Cat({Bs({"Kind", "MenuType", "CallAttr"}), H(2, "CallList"), Bs({"CallKind", "Content_ID"})})),
        List("Channel",
             Cat({F(4, 5, "RX_Fre"), B("Dup"), F(4, 5, "Offset_Fre"),
                  Bs({"Type", "Power", "WN", "Invert", "OVIE", "OacsuSet", "TalkAround", "Dec_Type", "Dec_CTCSS"}),
                  W("Dec_DCS"), Bs({"Enc_Type", "Enc_CTCSS"}), W("Enc_DCS"), W("Define_CTCSS"), H(2, "Call_ID"),
                  Bs({"Own_ID", "Ptt_ID", "RepLock", "SQLCON", "ScanList", "GroupID", "RPGA", "RPGRCODE_2T",
                      "RPGRCODE_5T", "DTMFCode", "CC", "Slot", "TDMA", "TRUNK", "BS_Mode", "EMG_Key", "Alone",
                      "EMG_Kind"}),
                  Z(16, "Name"), B("R2ToneDecGroup"), From(1237, 0, B("link_measure")), From(1238, 0, B("simplex")),
                  From(1242, 0, Bs({"AprsUpDate", "DigiAprsUpDate", "AprsUpKind", "DigiAprsUpNum"})),
                  From(1245, 0, W("Offset_Fre_Ex")), From(1250, 0, B("CurRoamZone")), From(1252, 0, B("Response")),
                  From(1258, 0, B("roam_forbid")), From(1272, 0, B("NormalEmgCode")), From(1273, 0, B("ChExt1273")),
                  From(1275, 0, Bs({"mul_emg", "random_emg"})), From(1278, 0, B("ChExt1278")),
                  From(1280, 0, B("ChExt1280")), From(1282, 0, Bs({"ChExt1282a", "ChExt1282b"})),
                  From(1288, 0, B("ChExt1288")), From(1289, 0, B("ChExt1289")), From(1291, 0, B("ChExt1291")),
                  From(1292, 0, B("ChExt1292")), From(1293, 0, B("ChExt1293")),
                  From(1297, 0, Bs({"ChExt1297a", "ChExt1297b"})), From(1299, 0, B("ChExt1299")),
                  From(1301, 0, Bs({"ChExt1301a", "ChExt1301b", "ChExt1301c", "ChExt1301d"})),
                  Kept(1301, Bs({"ChExt1301e", "ChExt1301f"})),
                  Kept(1302, Cat({B("ChExt1302", AllElements), W("ChExt1302j"), B("ChExt1302k"), B("ChExt1302l")}))}),
             Code::H, 2, Code::W, 2),
        List("Person", Cat({H(3, "Code"), Until(1254, Z(16, "Name")), FromOn(1255, Z(26, "Name"))})),
        List("Zone", Cat({B("CHs"), Members("CHs", 250, W("CH_Index", Member)), W("CurWorkCH"), W("CurWorkCH_Sub"),
                          Z(16, "ZoneName")})),
        // One hide byte, then from V1306 one extension list, per zone in use, in zone order.
        Record("Zone", If(Op::IfOne, nullptr, "Valid", From(1291, 0, B("hide")))),
        FromOn(1306, Record("Zone", If(Op::IfOne, nullptr, "Valid",
                                       Cat({W("ZoneExtCount"), Members("ZoneExtCount", 250, W("ZoneExtList", Member))})))),
        List("Scan", Cat({Z(16, "Name"), Bs({"Scn_Mode", "Scn_PriorityCh"}), W("Scn_PriorityCH1"), W("Scn_PriorityCH2"),
                          Bs({"Scn_RevertCh", "Scn_LookBackTimeA", "Scn_LookBackTimeB", "Scn_DropoutDelay",
                              "Scn_DwellTime", "CHs"}),
                          Members("CHs", 50, Cat({B("Zone_Index", Member), W("CH_Index", Member)}))})),
        List("CB", Cat({B("Num"), Tc("CallID"), Z(15, "CBName")})),
        If(Op::IfOne, "Head", "ContactStore", Compressed("Contact")),
        If(Op::IfNotOne, "Head", "ContactStore",
           List("Contact",
                Cat({B("Call_Type"), H(4, "Code"), B("Ring"), Z(16, "Name"), Z(15, "City"), Z(8, "CallSign"),
                     Z(16, "Prov"), Z(16, "Country"), Z(16, "Remarks")}),
                Code::H, 2, Code::W, 2)),
        Compressed(nullptr),
        FromOn(1236, Friends()),
        List("PreSMS", Z(200, "Context")),
        List("FM", Cat({B("Scan"), F(2, 2, "RxFre")})),
        List("GCall", Cat({Z(35, "G_Name"), B("G_Count"), Members("G_Count", 64, H(2, "ContactID", Member))})),
        List("EMG_Code", Cat({H(2, "Code_N"), H(2, "Code_E")})),
        List("AutoRepFreqs", F(3, 5, "Offset")),
        List("Tone2_Decode", Cat({F(2, 1, "FirstTone"), F(2, 1, "SecondTone"), B("Decode_ACK"), Z(16, "ToneShow")})),
        toneTip("ToneTipS"),
        toneTip("ToneTipE"),
        toneTip("ToneTipO"),
        FromOn(1295, toneTip("ToneTipA")),
        FromOn(1295, toneTip("ToneTipB")),
        Record("Gps", Z(32, "GpsExampleText")),
        Record("APRS", Cat({B("AprsUpDate"), F(4, 5, "AprsTxFreq"), Bs({"AprsTxDelay", "AprsTxCdt", "AprsCtc"}),
                            W("AprsDcs"),
                            Bs({"AprsTxSpace", "AprsFixTime", "AprsBeep", "FixPoinsion", "LatiDegree", "LatiMinInt",
                                "LatiMinMark", "LatiKind", "LongtiDegree", "LongtiMinInt", "LongtiMinMark",
                                "LongtiKind"}),
                            Z(6, "DestAdd"), B("DestId"), Z(6, "SourceAdd"), B("SourceId"), Z(20, "GateAdd"),
                            T(1, "GpsTable"), T(1, "GpsIcon"), Z(60, "AprsTxText"),
                            From(1233, 0, Bs({"AprsTxPower", "AprsPrewave"}))})),
        FromOn(1233, List("Wander",
                          Cat({F(4, 5, "RX_Freq"), F(4, 5, "TX_Freq"), From(1234, 16, B("CC")), From(1234, 2, B("Slot")),
                               Kept(1236, Z(16, "WCName"))}),
                          Code::H, 2, Code::W, 2)),
        FromCall(1248, NoRoamingZones,
                 List("RomaZone",
                      Cat({Z(16, "Name"), B("RomaCH_Count"), Members("RomaCH_Count", 64, B("RomaCH_Index", Member))}),
                      Code::H, 2, Code::W, 2)),
        Record("APRS", Cat({From(1240, 0, Bs({"AprsUpKind", "DigiAprsUpDate"})), From(1240, 1, B("DigiUpNum")),
                            From(1240, 0, B("DigiUpAttr")), From(1240, 1, H(3, "DigiUpId")),
                            From(1240, 0, W("DigiUpChan", AllElements)), From(1244, 0, B("AprsRoamSet")),
                            From(1245, 0, B("DigiAprsSlot", 0)), slots1To7, From(1251, 0, B("AprsBsEnWait")),
                            From(1256, 0, B("AnaAprsBusy")), Kept(1268, Cat({H(4, "AprsExt1268a"), B("AprsExt1268b")})),
                            Kept(1269, Cat({H(4, "DigiUpId1", AllElements), B("DigiUpAttr1", AllElements)})),
                            Kept(1284, B("AnaAprsIdCheck"))})),
        FromOn(1284, Record("ANA_APRS", Cat({B("RecAllow"), T(6, "ID")}))),
        FromOn(1285, Record("ANA_APRS", B("SSID"))),
        Record("APRS", Cat({Kept(1285, T(36, "GateAdd1")), Kept(1286, Cat({B("AprsDisTime"), H(4, "AprsHighData")})),
                            Kept(1287, B("AprsRecFilter", AllElements)), Kept(1288, B("AnaAprsTxWn")),
                            Kept(1290, B("AprsExt1290")), Kept(1293, F(4, 5, "AprsTxFreq1", AllElements)),
                            Kept(1296, B("AprsExt1296")),
                            Kept(1303, Cat({B("FixedPosition1", AllElements), B("FixedPosition2", AllElements)}))})),
        Record("OptionEx",
               Cat({From(1241, 0, B("AutoRepeaterB")), FromCall(1241, EdgesFromBandPlan, F(4, 5, "AutoRepFreq", AllElements)),
                    From(1242, 0, B("BookOwnId")), From(1243, 0, B("AprsDistanceDis")),
                    From(1245, 0, Bs({"StartChUse", "StartZone1", "StartZone2"})),
                    From(1245, 250, Bs({"StartCurChan1", "StartCurChan2"})), From(1245, 0, B("MenuLowPower")),
                    From(1247, 0, Bs({"BsModeCheck", "TimeBsCheck"})), From(1248, 0, Bs({"BsCheckTimes", "FixRomanStartOp"})),
                    From(1249, 0, B("TxDimWait")), From(1251, 0, Bs({"DiviDisEn", "LastHeardChanSet"})),
                    From(1255, 0, Bs({"ChanNameColour", "OutRepNote", "RxDimWait", "TimeRoamOn", "CurRoamZone"})),
                    From(1256, 0, Bs({"RoamEffectChanDis", "FixTimeMute"})), From(1257, 0, B("ComVersion")),
                    From(1258, 0, B("OutNoteTimes")), From(1259, 0, B("StartTestGps")), From(1260, 0, B("StartResetEn")),
                    From(1262, 0, B("BhtHoldTime")), From(1263, 0, B("BhtHoldDelay")), From(1264, 0, B("WxAlarmSign")),
                    From(1265, 0, Bs({"BhtPttHold", "UhfAutoRep2", "VhfAutoRep2", "CurUhfAutoRep", "CurVhfAutoRep"})),
                    From(1266, 0, Bs({"PttSleepTime", "GpsMode", "SteTime", "CallSignColour"})),
                    From(1267, 0, Cat({F(4, 5, "AutoRepMinFreqV2"), F(4, 5, "AutoRepMaxFreqV2"), F(4, 5, "AutoRepMinFreqU2"),
                                       F(4, 5, "autoRepMaxFreqU2")})),
                    From(1270, 0, Bs({"DialGroupHold", "DialPrivateHold"})),
                    From(1273, 0, Bs({"ChanNameColourB", "DigiEmgKind"})), From(1274, 0, B("WorkCharDisColour")),
                    From(1276, 0, B("bkpic")), From(1277, 0, Bs({"TotPreEn", "TxAgcCon"})),
                    From(1279, 0, Bs({"ZoneNameColourA", "ZoneNameColourB", "ApoKind"})), From(1281, 0, B("SmsFormat")),
                    From(1291, 0, B("ZoneBarsEn")), From(1298, 0, B("VcallRpheader")),
                    From(1299, 0,
                         Cat({Bs({"SateLocalKind", "SateTxPower", "SateAnaSql", "SateAosLimit", "ExtPttLock"}),
                              B("SateExt", AllElements)})),
                    Kept(1300, B("OptExt1300")), Kept(1302, B("OptExt1302")),
                    From(1288, 0, Bs({"ChanDisCtr", "AnaSqOnVoice", "DateDisFormat", "AnaMic"}))})),
        Record("TalkAlias",
               Cat({From(1254, 0, Bs({"SctTxTalkAliasEn", "SctTxTalkAliasKind", "SctRxTalkAliasDis", "SctTalkAliasForm"})),
                    Kept(1254, Z(27, "ExTxTalkAliasName"))})),
        FromOn(1261, Record("AesKey", Cat({Until(1270, T(32, "EMG_Key")), FromOn(1271, T(64, "EMG_Key")), B("key_id"),
                                           B("aes_key_num")}))),
        FromCall(1291, NoZoneBars, Record("ZoneBarLow", zoneBar)),
        FromOn(1294, Record("ZoneBarHigh", zoneBar)),
        FromOn(1297, Record("Arc4Key", Cat({B("key_id"), T(10, "emg_key")}))),
        FromOn(1299, Record("Mdc", Cat({Bs({"DEC_Beep", "DEC_PreTm", "DEC_DECTM"}), H(4, "DEC_PRI_ID"),
                                        H(4, "DEC_GROUP_ID"),
                                        Bs({"DEC_ACK_WAIT", "DEC_COUNT", "MdcKillEn", "MdcRemoteEn", "MdcMoniTime"})}))),
        FromOn(1299, Record("MdcList", Cat({B("Settings", AllElements), H(4, "ENC_GROUP_ID"), H(4, "ENC_PRI_ID"),
                                            Z(24, "ENC_MDC_ENC_NAME")}))),
        FromOn(1302, Record("NxdnSetting",
                            Cat({H(2, "OwnId"), H(2, "StationId"), B("StationType"), H(2, "OwnIdAbleMin"),
                                 H(2, "OwnIdAbleMax"), B("TxAliasEn"), Z(8, "TxAliasName"), B("Settings", AllElements),
                                 Kept(1304, B("Settings1304", AllElements)), Kept(1305, Z(6, "TxAliasName1")),
                                 Kept(1305, Z(14, "TxAliasName2"))}))),
        FromOn(1302, Record("NxdnEmgType", B("EmgType"))),
        FromOn(1302, Record("NxdnEmg", Cat({H(2, "EMGCode"), B("KeyId"), B("Valid")}))),
        FromOn(1302, Record("NxdnStatus", Cat({Bs({"ID", "Valid", "StateNum", "TxForbid"}), Z(16, "name"), B("Beep")}))),
        FromCall(1302, NoNxdnGroups,
                 List("NxdnGroup",
                      Cat({Z(35, "G_Name"), B("G_Count"), Members("G_Count", 64, H(2, "G_Call", Member))}))),
        // All first-pass fields of the private contacts, then (from V1305) all second-pass ones.
        FromOn(1302, Record("Private", Cat({Until(1304, B("Count")), FromOn(1305, H(2, "Count")),
                                            Members("Count", 1000, privateFirst),
                                            FromOn(1305, Members("Count", 1000, privateSecond))}))),
        FromCall(1305, NoMdcContacts,
                 List("MdcContact", Cat({Bs({"Type", "Attr", "Ack"}), H(2, "GROUP_ID"), H(2, "PRI_ID"), Z(16, "name")}))),
        FromOn(1305, Record("MasterCode", Cat({H(3, "Code"), Z(16, "Name"), B("Valid")}))),
        FromOn(1305, Record("PrivateRx", Cat({H(2, "Count"), Members("Count", 10000, Cat({privateFirst, privateSecond}))}))),
    });
}

const Steps ThePayload = BuildPayload();

// ---- Standard sections -----------------------------------------------------------------------

// A row of another record's array field.
Nodes RowOf(const char* table, Nodes row) {
    row.front().Table = table;
    return row;
}

Nodes BuildStandard() {
    const Nodes toneTip = Fs({"Freq", "Time"});
    return Cat({
        Root("Model", "Head", {}, RootValue::FieldText),
        Root("Band", "Head", {}, RootValue::Band),
        Root("Version", "Head", {}, RootValue::FieldText),
        SignallingRoots({}),
        Root("Option", "Option",
             Cat({Fs({"Beep", "DSP", "KeyLock", "AutoPowerOff", "TOT", "Language", "StartDspSet", "Password", "Step",
                      "SQL1", "SQL2", "PowerSave", "VOX", "VOX_Delay", "ScanType", "MicLevel"}),
                  Row("PfKey", "PfKey", RowNames::Keys),
                  Fs({"RMV1", "RMV2", "STE_Type", "STE_Freq", "GroupTalkHold", "PersonTalkHold", "PreWave", "Preamble",
                      "Work_FMCH", "FM_VFO", "Work_Zone1", "Work_Zone2", "FM_En", "Record_En", "FailAlarm", "MonType",
                      "Lightness", "AutoBKLightTime", "Gps", "MsgRing", "FreqDis", "FmMon", "MainState", "SubMode",
                      "TBST", "CallRing", "TmZone", "TalkTips", "OverVoice", "VoxHeadset", "Start_Char",
                      "Password_Char", "Voice_Note", "SqOnVoice", "IdleWait", "MissCallFilter", "Boot_Sound",
                      "TalkOverPoint", "MaxVol", "DigiStunKillEn", "RemoteMoniEn", "GpsReplyEn", "ContactOutSetEn",
                      "Start_Char2", "PfLongTime", "VolNoteEn", "AutoRepeater", "DigiMoni", "AprsUpDate", "AprsTxFreq",
                      "ManDownWait", "AnaHoldTime", "DateDisKind"}),
                  Row("VfoScanFreq", "VfoScanFreq", RowNames::Prefix),
                  Fs({"UhfAutoRep", "VhfAutoRep", "CurTalkPathHold", "PriZoneA", "PriZoneB", "EnSoundEffect",
                      "MsgOacsuSet", "DigiMoniCc", "DigiMoniId", "DigiMoniSlot", "LastCallDis", "EarMaxVol",
                      "GpsTextUsed", "RecordDelay", "CallModeDisKind", "BlueToothOn", "MicInBlueTooth",
                      "SpkInBlueTooth", "WtRecordNote", "MeasurePeriod", "BhtMicGain", "BhtSpkGain", "ChanNumDisKind",
                      "MenuDisWorkContact", "WanderPerod", "ForcedLock", "CallSignRedDis", "DisUnitSet", "Knob_Lock",
                      "Keyboard_Lock", "SideKey_Lock", "WorkCharDisColour", "WorkBackPic", "WanderEffectWait",
                      "TxLastCallDis", "SmsFormat", "KeyVoiceSet"}),
                  FieldOf("OptionEx", {"AutoRepeaterB"}), RowOf("OptionEx", Row("AutoRepFreq", "AutoRepFreq", RowNames::Prefix)),
                  FieldOf("OptionEx",
                          {"BookOwnId", "AprsDistanceDis", "StartChUse", "StartZone1", "StartZone2", "StartCurChan1",
                           "StartCurChan2", "MenuLowPower", "BsModeCheck", "TimeBsCheck", "BsCheckTimes",
                           "FixRomanStartOp", "TxDimWait", "DiviDisEn", "LastHeardChanSet", "ChanNameColour",
                           "OutRepNote", "RxDimWait", "TimeRoamOn", "CurRoamZone", "RoamEffectChanDis", "FixTimeMute",
                           "ComVersion", "bkpic"}),
                  FieldOf("TalkAlias", {"SctTxTalkAliasEn", "SctTxTalkAliasKind", "SctRxTalkAliasDis",
                                        "SctTalkAliasForm", "ExTxTalkAliasName"})})),
        Root("Alert", "Alert",
             Fs({"AnaKind", "ToneType", "Tone_ID", "Time", "Tx_Time", "Rx_Time", "AnaChan", "Set", "Cycle", "DigiKind",
                 "DigiChan", "Digi_Time", "Digi_Tx_Time", "Digi_Rx_Time", "Digi_Set", "Digi_Cycle", "AloneTime",
                 "AloneProTime", "AloneAck", "DigiAlarmRevEn", "CallCode", "CallType"})),
        Root("OneKey", nullptr,
             Cat({Items("Q_Call", "QCall", false, Fs({"Kind", "Call_ID"})),
                  Items("S_Content", "SContent", false, Fs({"Valid", "ID", "Content"})),
                  Items("OneKeys", "OneKeys", false,
                        Fs({"Kind", "MenuType", "CallAttr", "CallList", "CallKind", "Content_ID"}))})),
        Root("Channel", nullptr,
             Items("CH", "Channel", true,
                   Fs({"ID", "Valid", "RX_Fre", "Dup", "Offset_Fre", "Type", "Power", "WN", "Invert", "OVIE", "OacsuSet",
                       "TalkAround", "Dec_Type", "Dec_CTCSS", "Dec_DCS", "Enc_Type", "Enc_CTCSS", "Enc_DCS",
                       "Define_CTCSS", "Call_ID", "Own_ID", "Ptt_ID", "RepLock", "SQLCON", "ScanList", "GroupID", "RPGA",
                       "RPGRCODE_2T", "RPGRCODE_5T", "DTMFCode", "CC", "Slot", "TDMA", "TRUNK", "BS_Mode", "EMG_Key",
                       "Alone", "EMG_Kind", "Name", "R2ToneDecGroup", "link_measure", "simplex", "AprsUpKind",
                       "AprsUpDate", "DigiAprsUpDate", "DigiAprsUpNum", "Offset_Fre_Ex", "CurRoamZone", "Response",
                       "roam_forbid", "NormalEmgCode", "mul_emg", "random_emg"}))),
        Root("Person", nullptr, Items("PC", "Person", true, Fs({"ID", "Valid", "Code", "CC", "Name"}))),
        Root("Zones", nullptr,
             Items("Zone", "Zone", true,
                   Cat({Fs({"ID", "Valid"}), MemberNodes("CHs", 250, Fs({"CH_Index"}, Member)),
                        Fs({"CurWorkCH", "CurWorkCH_Sub", "ZoneName"})}))),
        Root("Scans", nullptr,
             Items("Scan", "Scan", true,
                   Cat({Fs({"ID", "Valid", "Name"}),
                        Group("ScanSet", nullptr,
                              Fs({"Scn_Mode", "Scn_PriorityCh", "Scn_PriorityCH1", "Scn_PriorityCH2", "Scn_RevertCh",
                                  "Scn_LookBackTimeA", "Scn_LookBackTimeB", "Scn_DropoutDelay", "Scn_DwellTime"})),
                        MemberNodes("CHs", 50, Fs({"CH_Index", "Zone_Index"}, Member))}))),
        Root("CBs", nullptr, Items("CB", "CB", true, Fs({"ID", "Valid", "CallID", "Num", "CBName"}))),
        Root("Contacts", nullptr,
             Items("Contact", "Contact", true,
                   Fs({"ID", "Valid", "Call_Type", "Name", "City", "Code", "Ring", "CallSign", "Prov", "Country",
                       "Remarks", "MyFriend"}))),
        Root("PreSMSs", nullptr, Items("PreSMS", "PreSMS", true, Fs({"ID", "Valid", "Context"}))),
        Root("FMDadas", nullptr, Items("FM", "FM", true, Fs({"ID", "Valid", "Scan", "RxFre"}))),
        Root("GCall_List", nullptr,
             Items("GCall", "GCall", true,
                   Cat({Fs({"ID", "Valid", "G_Name"}), MemberNodes("G_Count", 64, Fs({"ContactID"}, Member))}))),
        Root("EMG_Codes", nullptr, Items("EMG_Code", "EMG_Code", false, Fs({"Code_N", "Code_E"}))),
        Root("AutoRepFreqs", nullptr, IndexLeaves("AutoRepFreqs", "Offset")),
        Root("Tone2_Decodes", nullptr,
             Items("Tone2_Decode", "Tone2_Decode", true,
                   Fs({"ID", "Valid", "FirstTone", "SecondTone", "Decode_ACK", "ToneShow"}))),
        Root("Opt_ToneTip", nullptr,
             Cat({Items("S", "ToneTipS", false, toneTip), Items("E", "ToneTipE", false, toneTip),
                  Items("O", "ToneTipO", false, toneTip)})),
        Root("GpsExampleText", "Gps", {}, RootValue::FieldText),
        Root("Wander_CHs", nullptr,
             Items("Wander_CH", "Wander", true, Fs({"Valid", "RX_Freq", "TX_Freq", "CC", "Slot", "WCName"}))),
        Root("RomaZones", nullptr,
             Items("RomaZone", "RomaZone", true,
                   Cat({Fs({"ID", "Valid", "Name"}), MemberNodes("RomaCH_Count", 64, Fs({"RomaCH_Index"}, Member))}))),
        Root("APRS", "APRS",
             Cat({Fs({"AprsUpDate", "AprsTxFreq", "AprsTxDelay", "AprsTxCdt", "AprsCtc", "AprsDcs", "AprsTxSpace",
                      "AprsFixTime", "AprsBeep", "FixPoinsion", "LatiDegree", "LatiMinInt", "LatiMinMark", "LatiKind",
                      "LongtiDegree", "LongtiMinInt", "LongtiMinMark", "LongtiKind", "DestAdd", "DestId", "SourceAdd",
                      "SourceId", "GateAdd", "GpsTable", "GpsIcon", "AprsTxText", "AprsTxPower", "AprsPrewave",
                      "AprsUpKind", "DigiAprsUpDate", "DigiUpNum"}),
                  Row("DigiUpChan", "DigiUpChan", RowNames::Prefix),
                  Fs({"DigiUpId", "DigiUpAttr", "AprsRoamSet", "AprsBsEnWait", "AnaAprsBusy"}),
                  Row("DigiAprsSlot", "DigiAprsSlot", RowNames::Prefix)})),
    });
}

const Nodes TheStandard = BuildStandard();

// Any other band code has no text.
const FamilyDescriptor TheFamily{
    "TW27", "TW27M", ModelVersions, FirstVersion, LastVersion, Bands, "", ContactDatabaseEntries, SiblingKeyNames,
};

}  // namespace

const FamilyDescriptor& Family() { return TheFamily; }
std::span<const TableShape> RecordTables() { return Tables; }
std::span<const TableReset> Resets() { return TheResets; }
std::span<const PayloadStep> PayloadSteps() { return ThePayload; }
std::span<const NodeStep> StandardSteps() { return TheStandard; }

}  // namespace Tw27
