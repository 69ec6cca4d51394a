#pragma once
// The TZ1750 line: TZ1750 files and the families that grew out of them (TW27, TZ7020) share one
// payload frame, the record fields the Standard tree names, and one writer of that tree. This is
// the base the line's families build on (their band texts are in sibling_bands.h): the fields of
// the records they hold alike, the payload sections as TZ1750 reads them (a family takes a section
// as it is, re-gated by its own versions, or writes its own) and the writer with the family as its
// parameter.
#include "import/siblings/sibling_engine.h"
#include "import/siblings/sibling_fields.h"
#include "import/siblings/sibling_sections.h"

#include <array>
#include <cstddef>
#include <span>
#include <vector>

class StandardTree;

namespace Tz1750 {

// ---- The fields of the records the line holds alike ------------------------------------------

using enum Sibling::Held;
using Sibling::AlertFields;
using Sibling::FieldShape;
using Sibling::OffsetFields;
using Sibling::TalkAliasFields;
using Sibling::ZoneBarFields;

inline constexpr FieldShape Tone5Fields[] = {
    {"UncodeAck", U8},
    {"UncodeToneSet", U8},
    {"UncodeToneCount", U8},
    {"UncodeToneLong", U8},
    {"UncodeTones_Reserved", Text, 6},
    {"EncodeDelay", U8},
    {"EndTM", U8},
    {"LockOutTM", U8},
    {"UncodeResetTime", U8},
    {"FirstDelay", I16},
    {"Beep", I16},
    {"ANI_InterChar", I16},
    {"StopTimeCode", I16},
    {"StopTime", I16},
    {"DecodeTime", I16},
    {"FirstDelayAfterStop", I16},
    {"UncodeTones2", Text, 7},
    {"R5toneDecUnits", I16},
    {"R5toneDecAnyId", I16},
};
// Codes the import never writes: they reach the tree as 0.
inline constexpr FieldShape DefineTsFields[] = {{"Code", I16, 0, 16}};
inline constexpr FieldShape Tone2Fields[] = {
    {"Tone1", U8},      {"Tone2", U8},      {"LongTone", U8},          {"Interval", U8},
    {"ResetTime", U8},  {"Beep", U8},       {"Decode_FirstTone", F64}, {"Decode_SecondTone", F64},
    {"Decode_ACK", U8}, {"DecodeType", U8},
};
// OptFlags1 and OptFlags2 hold one-bit settings (and KeyVoiceSet in bits 4 to 7 of OptFlags2) that
// SplitOptionFlags spreads over the fields named after them.
inline constexpr FieldShape OptionFields[] = {
    {"Beep", I16},
    {"DSP", I16},
    {"KeyLock", I16},
    {"AutoPowerOff", I16},
    {"TOT", I16},
    {"Language", I16},
    {"StartDspSet", I16},
    {"Password", I16},
    {"Step", I16},
    {"SQL1", I16},
    {"SQL2", I16},
    {"PowerSave", I16},
    {"VOX", I16},
    {"VOX_Delay", I16},
    {"ScanType", I16},
    {"MicLevel", I16},
    {"PfKey", I16, 0, 10},
    {"RMV1", I16},
    {"RMV2", I16},
    {"STE_Type", I16},
    {"STE_Freq", I16},
    {"GroupTalkHold", I16},
    {"PersonTalkHold", I16},
    {"PreWave", I16},
    {"Preamble", I16},
    {"Work_FMCH", I16},
    {"FM_VFO", I16},
    {"Work_Zone1", I16},
    {"Work_Zone2", I16},
    {"FM_En", I16},
    {"Record_En", I16},
    {"FailAlarm", I16},
    {"MonType", I16},
    {"Lightness", I16},
    {"AutoBKLightTime", I16},
    {"Gps", I16},
    {"MsgRing", I16},
    {"FreqDis", I16},
    {"FmMon", I16},
    {"MainState", I16},
    {"SubMode", I16},
    {"TBST", I16},
    {"CallRing", I16},
    {"TmZone", I16},
    {"TalkTips", I16},
    {"OverVoice", I16},
    {"VoxHeadset", I16},
    {"Start_Char", Text, 14},
    {"Password_Char", Text, 8},
    {"Voice_Note", I16},
    {"SqOnVoice", I16},
    {"IdleWait", I16},
    {"MissCallFilter", I16},
    {"Boot_Sound", I16},
    {"TalkOverPoint", I16},
    {"MaxVol", I16},
    {"DigiStunKillEn", U8},
    {"RemoteMoniEn", U8},
    {"GpsReplyEn", U8},
    {"ContactOutSetEn", U8},
    {"Start_Char2", Text, 14},
    {"PfLongTime", U8},
    {"VolNoteEn", U8},
    {"AutoRepeater", U8},
    {"DigiMoni", U8},
    {"AprsUpDate", U8},
    {"AprsTxFreq", F64},
    {"ManDownWait", U8},
    {"AnaHoldTime", U8},
    {"DateDisKind", U8},
    {"VfoScanFreq", F32, 0, 4},
    {"UhfAutoRep", U8},
    {"VhfAutoRep", U8},
    {"CurTalkPathHold", U8},
    {"PriZoneA", U8},
    {"PriZoneB", U8},
    {"EnSoundEffect", U8},
    {"MsgOacsuSet", U8},
    {"DigiMoniCc", U8},
    {"DigiMoniId", U8},
    {"DigiMoniSlot", U8},
    {"LastCallDis", U8},
    {"EarMaxVol", U8},
    {"GpsTextUsed", U8},
    {"RecordDelay", U8},
    {"CallModeDisKind", U8},
    {"BlueToothOn", U8},
    {"MicInBlueTooth", U8},
    {"SpkInBlueTooth", U8},
    {"WtRecordNote", U8},
    {"MeasurePeriod", U8},
    {"BhtMicGain", U8},
    {"BhtSpkGain", U8},
    {"ChanNumDisKind", U8},
    {"MenuDisWorkContact", U8},
    {"WanderPerod", U8},
    {"OptFlags1", U8},
    {"WanderEffectWait", U8},
    {"OptFlags2", U8},
    {"ForcedLock", U8},
    {"CallSignRedDis", U8},
    {"DisUnitSet", U8},
    {"Knob_Lock", U8},
    {"Keyboard_Lock", U8},
    {"SideKey_Lock", U8},
    {"WorkCharDisColour", U8},
    {"WorkBackPic", U8},
    {"TxLastCallDis", U8},
    {"SmsFormat", U8},
    {"KeyVoiceSet", U8},
};
// The channel fields the tree names (and the three it never reads); each family adds its own tail.
inline constexpr FieldShape ChannelFields[] = {
    {"ID", I16},
    {"Valid", I16},
    {"RX_Fre", F64},
    {"Dup", I16},
    {"Offset_Fre", F64},
    {"Type", I16},
    {"Power", I16},
    {"WN", I16},
    {"Invert", I16},
    {"OVIE", I16},
    {"OacsuSet", I16},
    {"TalkAround", I16},
    {"Dec_Type", I16},
    {"Dec_CTCSS", I16},
    {"Dec_DCS", I16},
    {"Enc_Type", I16},
    {"Enc_CTCSS", I16},
    {"Enc_DCS", I16},
    {"Define_CTCSS", I16},
    {"Call_ID", I32},
    {"Own_ID", I16},
    {"Ptt_ID", I16},
    {"RepLock", I16},
    {"SQLCON", I16},
    {"ScanList", I16},
    {"GroupID", I16},
    {"RPGA", I16},
    {"RPGRCODE_2T", I16},
    {"RPGRCODE_5T", I16},
    {"DTMFCode", I16},
    {"CC", I16},
    {"Slot", I16},
    {"TDMA", I16},
    {"TRUNK", I16},
    {"BS_Mode", I16},
    {"EMG_Key", I16},
    {"Alone", I16},
    {"Reserved_EMG_Code", I16},
    {"EMG_Kind", I16},
    {"Name", Text, 16},
    {"Call_ID_Index", I32},
    {"GroupID_Index", I16},
    {"R2ToneDecGroup", I16},
    {"link_measure", U8},
    {"simplex", U8},
    {"AprsUpKind", U8},
    {"AprsUpDate", U8},
    {"DigiAprsUpDate", U8},
    {"DigiAprsUpNum", U8},
    {"Offset_Fre_Ex", I16},
    {"CurRoamZone", U8},
    {"Response", U8},
    {"roam_forbid", U8},
    {"set_tdma_item_en", U8},
    {"NormalEmgCode", U8},
    {"mul_emg", U8},
    {"random_emg", U8},
};
// A zone and the byte that hides it.
inline constexpr FieldShape HideFields[] = {{"hide", U8}};
inline constexpr auto LineZoneFields = Sibling::Join<FieldShape>(Sibling::ZoneFields, HideFields);
// Scan lists of `members` members (50 in TZ1750 and TW27 files).
template <int Members>
inline constexpr FieldShape ScanFieldsOf[] = {
    {"ID", I16},
    {"Valid", I16},
    {"Name", Text, 16},
    {"Scn_Mode", U8},
    {"Scn_PriorityCh", U8},
    {"Scn_PriorityCH1", I16},
    {"Scn_PriorityCH2", I16},
    {"Scn_RevertCh", U8},
    {"Scn_LookBackTimeA", U8},
    {"Scn_LookBackTimeB", U8},
    {"Scn_DropoutDelay", U8},
    {"Scn_DwellTime", U8},
    {"CHs", I16},
    {"Zone_Index", I16, 0, Members},
    {"CH_Index", I16, 0, Members},
};
inline constexpr FieldShape PreSmsFields[] = {{"ID", I16}, {"Valid", I16}, {"NoteAdd", I16}, {"Context", Text, 200}};
// The APRS record: the fields the tree names up to AnaAprsBusy, then the ones read and kept.
inline constexpr FieldShape AprsFields[] = {
    {"AprsUpDate", I16},
    {"AprsTxFreq", F64},
    {"AprsTxDelay", I16},
    {"AprsTxCdt", I16},
    {"AprsCtc", I16},
    {"AprsDcs", I16},
    {"AprsTxSpace", I16},
    {"AprsFixTime", I16},
    {"AprsBeep", I16},
    {"FixPoinsion", I16},
    {"LatiDegree", I16},
    {"LatiMinInt", I16},
    {"LatiMinMark", I16},
    {"LatiKind", I16},
    {"LongtiDegree", I16},
    {"LongtiMinInt", I16},
    {"LongtiMinMark", I16},
    {"LongtiKind", I16},
    {"DestAdd", Text, 6},
    {"DestId", I16},
    {"SourceAdd", Text, 6},
    {"SourceId", I16},
    {"GateAdd", Text, 20},
    {"GpsTable", Text, 1},
    {"GpsIcon", Text, 1},
    {"AprsTxText", Text, 60},
    {"AprsTxPower", U8},
    {"AprsPrewave", U8},
    {"AprsUpKind", U8},
    {"DigiAprsUpDate", U8},
    {"DigiUpNum", U8},
    {"DigiUpAttr", U8},
    {"DigiUpId", I32},
    {"DigiUpChan", I16, 0, 8},
    {"AprsRoamSet", U8},
    {"DigiAprsSlot", U8, 0, 8},
    {"AprsBsEnWait", U8},
    {"AnaAprsBusy", U8},
    {"AprsSpareLong", I32},
    {"AprsSpareByte", U8},
    {"DigiUpId1", I32, 0, 8},
    {"DigiUpAttr1", U8, 0, 8},
    {"AnaAprsIdCheck", U8},
    {"GateAdd1", Text, 36},
    {"AprsDisTime", I16},
    {"AprsHighData", I32},
    {"AprsRecFilter", U8, 0, 9},
    {"AnaAprsTxWn", U8},
    {"highunit", U8},
    {"AprsTxFreq1", F64, 0, 8},
    {"AprsPassAll", U8},
    {"FixedPosition1", I16, 0, 32},
    {"FixedPosition2", I16, 0, 24},
};
inline constexpr FieldShape AnaAprsFields[] = {{"RecAllow", I16}, {"ID", Text, 6}, {"SSID", I16}};
inline constexpr FieldShape RomaZoneFields[] = {
    {"ID", I16}, {"Valid", I16}, {"Name", Text, 16}, {"RomaCH_Count", I16}, {"RomaCH_Index", I32, 0, 64}};
// The option extension fields the tree names; each family adds the ones it reads and keeps.
inline constexpr FieldShape OptionExFields[] = {
    {"AutoRepeaterB", U8},     {"AutoRepFreq", F64, 0, 4},
    {"BookOwnId", U8},         {"AprsDistanceDis", U8},
    {"StartChUse", U8},        {"StartZone1", U8},
    {"StartZone2", U8},        {"StartCurChan1", U8},
    {"StartCurChan2", U8},     {"MenuLowPower", U8},
    {"BsModeCheck", U8},       {"TimeBsCheck", U8},
    {"BsCheckTimes", U8},      {"FixRomanStartOp", U8},
    {"TxDimWait", U8},         {"DiviDisEn", U8},
    {"LastHeardChanSet", U8},  {"ChanNameColour", U8},
    {"OutRepNote", U8},        {"RxDimWait", U8},
    {"TimeRoamOn", U8},        {"CurRoamZone", U8},
    {"RoamEffectChanDis", U8}, {"FixTimeMute", U8},
    {"ComVersion", U8},        {"bkpic", U8},
};
// Tables read only to stay in step with the file.
inline constexpr FieldShape AesKeyFields[] = {{"key_id", U8}, {"EMG_Key", Text, 32}, {"aes_key_num", U8}};
inline constexpr FieldShape MdcFields[] = {
    {"DEC_Beep", U8},     {"DEC_PreTm", U8}, {"DEC_DECTM", U8}, {"DEC_PRI_ID", I32}, {"DEC_GROUP_ID", I32},
    {"DEC_ACK_WAIT", U8}, {"DEC_COUNT", U8}, {"MdcKillEn", U8}, {"MdcRemoteEn", U8}, {"MdcMoniTime", U8}};
inline constexpr FieldShape MdcContactFields[] = {{"ID", I16},  {"Valid", I16},    {"Type", I16},   {"Attr", I16},
                                                  {"Ack", I16}, {"GROUP_ID", I32}, {"PRI_ID", I32}, {"name", Text, 16}};

// The later tables of the line's younger families (TW27, TZ7020): MDC encode entries with names of
// 24 characters, the NXDN codes, status texts and RX group lists.
inline constexpr FieldShape WideMdcListFields[] = {
    {"Settings", U8, 0, 6}, {"ENC_GROUP_ID", I32}, {"ENC_PRI_ID", I32}, {"ENC_MDC_ENC_NAME", Text, 24}};
inline constexpr FieldShape NxdnEmgTypeFields[] = {{"EmgType", U8}};
inline constexpr FieldShape NxdnEmgFields[] = {{"Valid", I16}, {"EMGCode", I32}, {"KeyId", I32}};
inline constexpr FieldShape NxdnStatusFields[] = {{"ID", U8},       {"Valid", U8},      {"StateNum", U8},
                                                  {"TxForbid", U8}, {"name", Text, 16}, {"Beep", U8}};
inline constexpr FieldShape NxdnGroupFields[] = {
    {"ID", I16}, {"Valid", I16}, {"G_Name", Text, 35}, {"G_Count", I16}, {"G_Call", I32, 0, 64}};
// A zone's second list, which the younger families keep after the hide bytes.
inline constexpr FieldShape ZoneSecondListFields[] = {{"ZoneExtCount", I16}, {"ZoneExtList", I16, 0, 250}};

// ---- Tables ----------------------------------------------------------------------------------

inline constexpr int LineChannels = 4002;
// The tables of the younger families' later sections: the zone bars in two halves (the second from
// V1294), the MDC encode entries, the NXDN codes, status texts and RX group lists.
inline constexpr Sibling::TableShape YoungerTables[] = {
    {"ZoneBarLow", 0, 16, ZoneBarFields},   {"ZoneBarHigh", 16, 16, ZoneBarFields},
    {"MdcList", 0, 100, WideMdcListFields}, {"NxdnEmgType", 0, 1, NxdnEmgTypeFields},
    {"NxdnEmg", 0, 32, NxdnEmgFields},      {"NxdnStatus", 0, 50, NxdnStatusFields},
    {"NxdnGroup", 0, 250, NxdnGroupFields}};
inline constexpr int LineContacts = 10000;

// A family's tables: the line's, each replaced by the family's table of the same name, then the
// family's other tables (the shapes must outlive the result).
std::vector<Sibling::TableShape> FamilyTables(std::span<const Sibling::TableShape> own);
// A family's list resets: the line's, each replaced by the family's of the same table, then its others.
std::vector<Sibling::TableReset> FamilyResets(std::span<const Sibling::TableReset> own);

// ---- Resets ----------------------------------------------------------------------------------

inline constexpr Sibling::FieldReset ChannelReset[] = {{"ID", Sibling::ResetTo::IndexPlus, 1},
                                                       {"Valid", Sibling::ResetTo::Value, 0},
                                                       {"Call_ID_Index", Sibling::ResetTo::Value, -1},
                                                       {"GroupID_Index", Sibling::ResetTo::Value, -1}};
inline constexpr Sibling::FieldReset PreSmsReset[] = {{"ID", Sibling::ResetTo::IndexPlus, 1},
                                                      {"Valid", Sibling::ResetTo::Value, 0},
                                                      {"NoteAdd", Sibling::ResetTo::IndexPlus, 0}};
inline constexpr Sibling::FieldReset MdcContactReset[] = {
    {"ID", Sibling::ResetTo::IndexPlus, 1}, {"Valid", Sibling::ResetTo::Value, 0},
    {"Type", Sibling::ResetTo::Value, 0},   {"Attr", Sibling::ResetTo::Value, 0},
    {"Ack", Sibling::ResetTo::Value, 0},    {"GROUP_ID", Sibling::ResetTo::Value, 0},
    {"PRI_ID", Sibling::ResetTo::Value, 0}, {"name", Sibling::ResetTo::Value, 0}};

inline constexpr Sibling::FieldReset NxdnGroupReset[] = {{"ID", Sibling::ResetTo::IndexPlus, 1},
                                                         {"Valid", Sibling::ResetTo::Value, 0},
                                                         {"G_Name", Sibling::ResetTo::Value, 0},
                                                         {"G_Count", Sibling::ResetTo::Value, 0},
                                                         {"G_Call", Sibling::ResetTo::Value, -1}};

// A list's reset where the file holds no list: what its count would have done.
void ResetOf(Sibling::Records& records, std::span<const Sibling::TableReset> resets, const char* table);
// Files before the zone bars: every bar points at no zone.
void NoZoneBars(Sibling::Records& records, const char* table);
// Files up to V1238 hold a six-character decode text, which also becomes the seven-character one.
void TonesFromReserved(Sibling::Records& records);

// ---- Payload sections as TZ1750 reads them ---------------------------------------------------

namespace Line {

using Sibling::Build::Steps;

// A family's gate of a field: read from `From` on; older files give `Older`, or keep what the
// field holds (Keep), or run `Call`. `Element` picks one element of an array field (Any: all of
// its steps); `How`, when set, is the code the family reads the field in.
inline constexpr int Any = -3;
struct Gate {
    const char* Field;
    int From;
    double Older = 0;
    bool Keep = false;
    int Element = Any;
    Sibling::Code How = Sibling::Code::None;
    Sibling::OlderRule Call = nullptr;
};
// The run with the gates of the fields it names (every step of that field, in every table).
Steps Regate(Steps run, std::initializer_list<Gate> gates);
// Fields read from `version` on; older files leave them as they are.
Steps Kept(int version, Steps run);

Steps Head();
Steps Tone5Head();            // the 5-Tone settings up to FirstDelayAfterStop
Steps Tone5Late();            // R5toneDecUnits, R5toneDecAnyId
Steps Tone5LateByVersion();   // ... from V1283 and V1294, as the younger families read them
// The head to the alarms' CallCode, with the line's family's `tone5Late`.
Steps HeadToAlert(const Steps& tone5Late);
Steps Option();          // the first part of the settings
Steps Alert();           // up to CallCode
Steps ChannelHead();     // a channel's fields up to R2ToneDecGroup
Steps ChannelMiddle();   // link_measure to roam_forbid, every field from V1231
Steps Persons();
Steps ZoneEntry();   // a zone's members, settings and name
Steps Scans(int members);
Steps AprsFirst();                             // up to AprsPrewave (from V1233)
Steps RoamingChannels();                       // from V1233
Steps RoamingZones(Sibling::OlderRule none);   // from V1248; `none` resets them in older files
Steps AprsDigital();                           // AprsUpKind to AnaAprsBusy
Steps AprsAnalogFilters();                     // the 32 receive filters
Steps OptionExNamed();                         // AutoRepeaterB to ComVersion
Steps TalkAlias();                             // from V1254
Steps AesKeys();                               // from V1261
Steps Arc4Keys();
Steps ZoneBars(const char* table);
Steps MdcContacts();
// The younger families' later sections: the digital APRS settings, each group from the version
// that brought it; the zones' hide bytes (from V1291) and second lists (from `secondLists`) after
// the zone entries; the MDC settings with their 100 encode entries (from V1299); the NXDN codes,
// status texts and RX group lists (from V1302; `noGroups` resets the lists in older files).
Steps AprsDigitalByVersion();
Steps ZoneHidesAndSecondLists(int secondLists);
Steps MdcTables();
Steps NxdnLists(Sibling::OlderRule noGroups);

}   // namespace Line

// ---- After the parse -------------------------------------------------------------------------

// The line's values that the steps cannot narrow: a channel's digital APRS report is on or off,
// and the packed option bytes spread over the fields named after their bits.
void AfterRead(Sibling::Records& records);

// ---- The writer of the line ------------------------------------------------------------------

// The Standard tree of a family of the line: its band texts and key names from its descriptor,
// scan lists of `scanMembers` members. The contact database goes to the codeplug whole, so its
// section node stands empty.
std::span<const Sibling::NodeStep> LineStandardSteps(int scanMembers);
void LineToStandard(const Sibling::Records& records, const Sibling::FamilyDescriptor& family, int scanMembers,
                    StandardTree& tree);

}   // namespace Tz1750
