#include "import/siblings/tz3910/tz3910_payload.h"
#include "import/siblings/sibling_fields.h"
#include "import/siblings/sibling_resets.h"

#include "import/siblings/sibling_steps.h"
#include "platform/tz_error.h"

namespace Tz3910 {

using namespace Sibling;
using namespace Sibling::Build;
using enum Held;

namespace {

// ---- Descriptor ------------------------------------------------------------------------------

constexpr const char* ModelVersions[] = {"V102", "V100", "V101", "V110", "V111"};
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
    {10, "UHF{Rx(400 - 480 MHz) Tx(430 - 450 MHz)} VHF{Rx(136 - 174 MHz) Tx(144 - 148 MHz)}"},
    {11, "UHF{400 - 520 MHz} VHF{136 - 174 MHz}"},
    {12, "UHF{400 - 490 MHz} VHF{136 - 174 MHz}"},
    {13, "UHF{403 - 470 MHz} VHF{136 - 174 MHz}"},
    {14, "UHF{400 - 520 MHz} MHF{220 - 225 MHz} VHF{136 - 174 MHz}"},
    {15, "UHF{430 - 440 MHz} MHF{222 - 225 MHz} VHF{144 - 148 MHz}"},
};

// Short presses of the ten keys, then their long presses.
constexpr const char* KeyNames[] = {"PF1_S", "PF2_S", "PF3_S", "PF4_S", "PF5_S", "PF6_S", "PA_S",
                                    "PB_S",  "PC_S",  "PD_S",  "PF1_L", "PF2_L", "PF3_L", "PF4_L",
                                    "PF5_L", "PF6_L", "PA_L",  "PB_L",  "PC_L",  "PD_L"};

const FamilyDescriptor TheFamily{
    "TZ3910", "TZ3910", ModelVersions, 1000, 1057, Bands, "", ContactDatabaseEntries, KeyNames,
};

// Settings the file packs into the bits of one byte, bit 0 first.
constexpr const char* LockBits[] = {"ForcedLock", "CallSignRedDis", "DisUnitSet", "Knob_Lock",
                                    "Keyboard_Lock", "SideKey_Lock", "WorkCharDisColour", "WorkBackPic"};

// ---- Record variables ------------------------------------------------------------------------

constexpr FieldShape HeadFields[] = {{"Model", Text, 8}, {"Band", I16}, {"Version", Text, 4}, {"ContactStore", I16}};
constexpr FieldShape ChannelFields[] = {
    {"ID", I16}, {"Valid", I16}, {"RX_Fre", F64}, {"Dup", I16}, {"Offset_Fre", F64}, {"Type", I16},
    {"Power", I16}, {"WN", I16}, {"Invert", I16}, {"OVIE", I16}, {"OacsuSet", I16}, {"TalkAround", I16},
    {"Dec_Type", I16}, {"Dec_CTCSS", I16}, {"Dec_DCS", I16}, {"Enc_Type", I16}, {"Enc_CTCSS", I16},
    {"Enc_DCS", I16}, {"Define_CTCSS", I16}, {"Call_ID", I32}, {"Own_ID", I16}, {"Ptt_ID", I16},
    {"RepLock", I16}, {"SQLCON", I16}, {"ScanList", I16}, {"GroupID", I16}, {"RPGA", I16}, {"RPGRCODE_2T", I16},
    {"RPGRCODE_5T", I16}, {"DTMFCode", I16}, {"CC", I16}, {"Slot", I16}, {"TDMA", I16}, {"TRUNK", I16},
    {"BS_Mode", I16}, {"EMG_Key", I16}, {"Alone", I16}, {"EMG_Kind", I16}, {"Name", Text, 16},
    {"R2ToneDecGroup", I16}, {"link_measure", U8}, {"simplex", U8}, {"AprsUpKind", U8}, {"AprsUpDate", U8},
    {"DigiAprsUpDate", U8}, {"DigiAprsUpNum", U8}, {"Offset_Fre_Ex", I16}, {"CurRoamZone", U8},
    {"Response", U8}, {"roam_forbid", U8}, {"set_tdma_item_en", U8}, {"NormalEmgCode", U8}, {"mul_emg", U8},
    {"random_emg", U8}, {"sms_rec", U8}, {"rec_only", U8}, {"R5toneBot", U8}, {"R5ToneEot", U8},
    {"auto_scan", U8}, {"ana_aprs_mute", U8}, {"SctTxTalkAliasEn", U8}, {"dif_slot", U8}, {"AnaAprsTxPath", U8},
    {"Arc4EmgCode", U8}, {"ex_emg_kind", U8}, {"txcc", U8}, {"ext_byte_1043a", U8}, {"ext_byte_1043b", U8},
    {"ext_byte_1053a", U8}, {"ext_byte_1053b", U8}, {"ext_byte_1056", U8},
};

constexpr FieldShape OptionFields[] = {
    {"Beep", I16}, {"DSP", I16}, {"KeyLock", I16}, {"AutoPowerOff", I16}, {"TOT", I16}, {"Language", I16},
    {"StartDspSet", I16}, {"Password", I16}, {"Step", I16}, {"SQL1", I16}, {"SQL2", I16}, {"ScanType", I16},
    {"MicLevel", I16}, {"RMV1", I16}, {"RMV2", I16}, {"STE_Type", I16}, {"STE_Freq", I16}, {"GroupTalkHold", I16},
    {"PersonTalkHold", I16}, {"PreWave", I16}, {"Preamble", I16}, {"Work_FMCH", I16}, {"FM_VFO", I16},
    {"Work_Zone1", I16}, {"Work_Zone2", I16}, {"FM_En", I16}, {"Record_En", I16}, {"MonType", I16},
    {"Lightness", I16}, {"AutoBKLightTime", I16}, {"Gps", I16}, {"MsgRing", I16}, {"FreqDis", I16}, {"FmMon", I16},
    {"MainState", I16}, {"SubMode", I16}, {"TBST", I16}, {"CallRing", I16}, {"TmZone", I16}, {"TalkTips", I16},
    {"OverVoice", I16}, {"SqOnVoice", I16}, {"IdleWait", I16}, {"MissCallFilter", I16}, {"Boot_Sound", I16},
    {"TalkOverPoint", I16}, {"MaxVol", I16},
    {"DigiStunKillEn", U8}, {"RemoteMoniEn", U8}, {"GpsReplyEn", U8}, {"PfLongTime", U8}, {"VolNoteEn", U8},
    {"AutoRepeater", U8}, {"DigiMoni", U8}, {"DigiMoniCc", U8}, {"DigiMoniId", U8}, {"DigiMoniSlot", U8},
    {"LastCallDis", U8}, {"AnaHoldTime", U8}, {"DateDisKind", U8}, {"GpsTextUsed", U8}, {"EnSoundEffect", U8},
    {"VfoScanFreq", F32, 0, 4},
    {"UhfAutoRep", U8}, {"VhfAutoRep", U8}, {"CurTalkPathHold", U8}, {"PriZoneA", U8}, {"PriZoneB", U8},
    {"RecordDelay", U8}, {"CallModeDisKind", U8}, {"BlueToothOn", U8}, {"MicInBlueTooth", U8},
    {"SpkInBlueTooth", U8}, {"WtRecordNote", U8}, {"MeasurePeriod", U8}, {"BhtMicGain", U8}, {"BhtSpkGain", U8},
    {"ChanNumDisKind", U8}, {"MenuDisWorkContact", U8}, {"WanderPerod", U8},
    {"LockDisplayBits", U8}, {"ForcedLock", U8}, {"CallSignRedDis", U8}, {"DisUnitSet", U8}, {"Knob_Lock", U8},
    {"Keyboard_Lock", U8}, {"SideKey_Lock", U8}, {"WorkCharDisColour", U8}, {"WorkBackPic", U8},
    {"WanderEffectWait", U8},
    {"CallDisplayBits", U8}, {"TxLastCallDis", U8}, {"SmsFormat", U8}, {"KeyVoiceSet", U8},
    {"KeyFun", U8, 0, 20},
    {"Start_Char", Text, 14}, {"Start_Char2", Text, 14}, {"Password_Char", Text, 8},
    // The tail block, after the APRS settings.
    {"AutoRepFreq", F64, 0, 4}, {"AutoRepeaterB", U8}, {"BookOwnId", U8}, {"StartChUse", U8}, {"StartZone1", U8},
    {"StartZone2", U8}, {"StartCurChan1", U8}, {"StartCurChan2", U8}, {"CurRoamZone", U8}, {"BsModeCheck", U8},
    {"TimeBsCheck", U8}, {"BsCheckTimes", U8}, {"FixRomanStartOp", U8}, {"TxDimWait", U8}, {"DiviDisEn", U8},
    {"LastHeardChanSet", U8}, {"ChanNameColour", U8}, {"OutRepNote", U8}, {"RxDimWait", U8}, {"TimeRoamOn", U8},
    {"bkpic", U8}, {"OptTailExtras", U8}, {"TailFreqList", F64, 0, 4}, {"SctTxTalkAliasEn", U8},
    {"SctTxTalkAliasKind", U8}, {"ExTxTalkAliasName", Text, 27}, {"SctRxTalkAliasDis", U8},
    {"SctTalkAliasForm", U8},
};
constexpr FieldShape AlertFields[] = {
    {"AnaKind", I16}, {"ToneType", I16}, {"Tone_ID", I16}, {"Time", I16}, {"Tx_Time", I16}, {"Rx_Time", I16},
    {"AnaChan", I16}, {"Set", I16}, {"Cycle", I16}, {"DigiKind", I16}, {"DigiChan", I16}, {"Digi_Time", I16},
    {"Digi_Tx_Time", I16}, {"Digi_Rx_Time", I16}, {"Digi_Set", I16}, {"Digi_Cycle", I16}, {"AloneTime", I16},
    {"AloneProTime", I16}, {"AloneAck", I16}, {"DigiAlarmRevEn", I16}, {"CallType", I16}, {"CallCode", I32},
};
constexpr FieldShape PreSmsFields[] = {{"ID", I16}, {"Valid", I16}, {"Context", Text, 200}};
constexpr FieldShape OffsetFields[] = {{"Offset", F64}};
constexpr FieldShape PersonFields[] = {{"ID", I16}, {"Valid", I16}, {"Code", I32}, {"CC", I16}, {"Name", Text, 26}};
constexpr FieldShape ZoneFields[] = {{"ID", I16},        {"Valid", I16},         {"CHs", I16},
                                    {"CH_Index", I16, 0, 250}, {"CurWorkCH", I16}, {"CurWorkCH_Sub", I16},
                                    {"ZoneName", Text, 16}, {"ZoneAttr", U8}};
constexpr FieldShape ScanFields[] = {
    {"ID", I16}, {"Valid", I16}, {"Name", Text, 16}, {"Scn_Mode", U8}, {"Scn_PriorityCh", U8},
    {"Scn_PriorityCH1", I16}, {"Scn_PriorityCH2", I16}, {"Scn_RevertCh", U8}, {"Scn_LookBackTimeA", U8},
    {"Scn_LookBackTimeB", U8}, {"Scn_DropoutDelay", U8}, {"Scn_DwellTime", U8}, {"Scn_Ext1", U8},
    {"Scn_Ext2", U8}, {"Scn_Ext3", U8}, {"CHs", I16}, {"Zone_Index", I16, 0, 50}, {"CH_Index", I16, 0, 50},
};
constexpr FieldShape AprsFields[] = {
    {"AprsUpDate", I16}, {"AprsTxFreq", F64}, {"AprsTxDelay", I16}, {"AprsTxCdt", I16}, {"AprsCtc", I16},
    {"AprsDcs", I16}, {"AprsTxSpace", I16}, {"AprsFixTime", I16}, {"AprsBeep", I16}, {"FixPoinsion", I16},
    {"LatiDegree", I16}, {"LatiMinInt", I16}, {"LatiMinMark", I16}, {"LatiKind", I16}, {"LongtiDegree", I16},
    {"LongtiMinInt", I16}, {"LongtiMinMark", I16}, {"LongtiKind", I16}, {"DestAdd", Text, 6}, {"DestId", I16},
    {"SourceAdd", Text, 6}, {"SourceId", I16}, {"GateAdd", Text, 20}, {"GpsTable", Text, 1}, {"GpsIcon", Text, 1},
    {"AprsTxText", Text, 60}, {"AprsTxPower", U8}, {"AprsPrewave", U8}, {"AprsUpKind", U8},
    {"DigiAprsUpDate", U8}, {"DigiUpNum", U8}, {"DigiUpChan", I16, 0, 8}, {"DigiUpId", I32}, {"DigiUpAttr", U8},
    {"AprsRoamSet", U8}, {"DigiAprsSlot", U8, 0, 8}, {"AprsBsEnWait", U8},
    {"AprsTailExtras", U8},   // the version-gated tail: read over, never converted
};
constexpr FieldShape RomaZoneFields[] = {
    {"ID", I16}, {"Valid", I16}, {"Name", Text, 16}, {"RomaCH_Count", I16}, {"RomaCH_Index", I16, 0, 64}};
// The end tables: read, never converted.
constexpr FieldShape AesKeyFields[] = {{"EMG_Key", Text, 64}, {"key_id", U8}, {"aes_key_num", U8}};
constexpr int NamedRxEntries = 101;
constexpr int NamedRxMax = 255;   // the count is a byte; indices past the table fail after the read
constexpr FieldShape NamedRxFields[] = {{"Count", I16},
                                       {"Index", I16, 0, NamedRxMax},
                                       {"Scan", I16, 0, NamedRxMax},
                                       {"RxFre", F64, 0, NamedRxMax},
                                       {"Name", Text, 16, NamedRxMax}};
constexpr FieldShape ZoneBarFields[] = {{"OnOff", U8},        {"Zone", U8},         {"LatiDegree", U8},
                                       {"LatiMinInt", U8},   {"LatiMinMark", U8},  {"LatiKind", U8},
                                       {"LongtiDegree", U8}, {"LongtiMinInt", U8}, {"LongtiMinMark", U8},
                                       {"LongtiKind", U8},   {"Radius", I32}};
constexpr FieldShape Tone5Fields[] = {
    {"UncodeAck", U8}, {"UncodeToneSet", U8}, {"UncodeToneCount", U8}, {"UncodeToneLong", U8},
    {"EncodeDelay", U8}, {"EndTM", U8}, {"LockOutTM", U8}, {"UncodeResetTime", U8},
    {"FirstDelay", I16}, {"Beep", I16}, {"ANI_InterChar", I16}, {"StopTimeCode", I16}, {"StopTime", I16},
    {"DecodeTime", I16}, {"FirstDelayAfterStop", I16}, {"UncodeTones2", Text, 7}, {"R5toneDecUnits", I16},
    {"R5toneDecAnyId", I16}, {"DefineTS", I16, 0, 16},
};
constexpr FieldShape Tone2Fields[] = {
    {"Decode_FirstTone", F64}, {"Decode_SecondTone", F64}, {"Decode_ACK", U8}, {"Tone1", U8}, {"Tone2", U8},
    {"LongTone", U8}, {"Interval", U8}, {"ResetTime", U8}, {"Beep", U8}, {"DecodeType", U8},
};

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
    {"OneKeys", 0, 24, OneKeyFields},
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
    {"Wander_CH", 0, 250, WanderFields},
    {"RomaZone", 0, 64, RomaZoneFields},
    {"CB", 0, 128, CbFields},
    {"Contact", 0, ContactEntries, ContactFields},
    {"Person", 0, 250, PersonFields},
    {"Zone", 0, 250, ZoneFields},
    {"Scan", 0, 250, ScanFields},
    {"AesKey", 0, 255, AesKeyFields},
    {"NamedRx", 0, 1, NamedRxFields},
    {"ZoneBarOld", 0, 16, ZoneBarFields},
    {"ZoneBar", 0, 32, ZoneBarFields},
    {"Arc4Key", 0, 255, Arc4KeyFields},
    {"MasterCode", 0, 1, MasterCodeFields},
    {"Channel", 0, ChannelEntries, ChannelFields},
};

constexpr FieldReset RomaZoneReset[] = {{"ID", ResetTo::IndexPlus, 1},
                                        {"Valid", ResetTo::Value, 0},
                                        {"RomaCH_Count", ResetTo::Value, 0},
                                        {"RomaCH_Index", ResetTo::Value, -1}};

const TableReset TheResets[] = {
    {"Wander_CH", WanderReset}, {"RomaZone", RomaZoneReset},
    {"CB", CbReset}, {"Contact", ContactReset},
    {"InfoCode", InfoCodeReset}, {"Info", InfoReset},         {"EncInfo", EncInfoReset},
    {"Inf", InfReset},           {"SContent", SContentReset}, {"OneKeys", OneKeysReset},
    {"Channel", IdValid},        {"PreSMS", IdValid},         {"FM", FmReset},
    {"GCall", GCallReset},       {"EMG_Code", EmgReset},      {"AutoRepFreqs", OffsetReset},
    {"Tone2_Decode", Tone2DecodeReset}, {"Person", IdValid}, {"Zone", IdValid}, {"Scan", IdValid},
};

// ---- Payload ---------------------------------------------------------------------------------

Steps S(const char* field) { return Read(Code::S, field, 2); }

Steps BuildHead() {
    return Record("Head", Cat({T(8, "Model"), W("Band"), T(4, "Version"), B("ContactStore")}));
}

Steps BuildSignalling() {
    const auto toneBlock = [](const char* table) {
        return Record(table, Cat({B("ToneCount"), If(Op::IfSet, nullptr, "ToneCount",
                                                     Cat({Z(40, "Tones"), B("ToneSet"), B("ToneLong")}))}));
    };
    const auto dtmfCode = [](const char* table) {
        return Record(table, Cat({B("Length"), If(Op::IfSet, nullptr, "Length", Z(16, "Code"))}));
    };
    return Cat({
        Record("Tone5", Cat({Bs({"UncodeAck", "UncodeToneSet", "UncodeToneCount", "UncodeToneLong"}),
                             Z(7, "UncodeTones2"),
                             Bs({"EncodeDelay", "EndTM", "LockOutTM", "UncodeResetTime", "FirstDelay", "Beep",
                                 "ANI_InterChar", "StopTimeCode", "StopTime", "DecodeTime", "FirstDelayAfterStop"})})),
        List("InfoCode", Cat({Bs({"CodeType", "UncodeAck", "ToneCount"}), Z(13, "Tones"), Z(16, "ToneShow")})),
        toneBlock("InfoStart"),
        toneBlock("InfoEnd"),
        List("Info", Cat({Bs({"CodeType", "ToneSet", "ToneCount", "ToneLong"}), Z(40, "Tones"), Z(8, "ToneShow")})),
        Record("Tone5", Cat({From(1029, 0, B("R5toneDecUnits")), From(1045, 0, B("R5toneDecAnyId"))})),
        List("EncInfo", Cat({B("Length"), Z(16, "Code")})),
        dtmfCode("EncStart"),
        dtmfCode("EncEnd"),
        dtmfCode("Kill"),
        dtmfCode("Stun"),
        Record("DTMF", Cat({Bs({"InterCode", "GroupCode", "UncodeAck", "TM", "EncodeDelay", "DECTM"}), T(3, "ID"),
                            Bs({"Beep", "ENDTM", "LOCKOUTTM", "Speed", "PTTID", "D_Code"})})),
        Record("Tone2", Bs({"Tone1", "Tone2", "LongTone", "Interval", "ResetTime", "Beep"})),
        List("Inf", Cat({F(2, 1, "FirstTone"), F(2, 1, "SecondTone"), Z(8, "ToneShow")})),
    });
}

Steps BuildOptions() {
    return Record("Option",
                  Cat({Bs({"Beep", "DSP", "KeyLock", "AutoPowerOff", "TOT", "Language", "StartDspSet", "Password",
                           "Step", "SQL1", "SQL2", "ScanType", "MicLevel"}),
                       B("KeyFun", AllElements),
                       Bs({"RMV1", "RMV2", "STE_Type", "STE_Freq", "GroupTalkHold", "PersonTalkHold", "PreWave",
                           "Preamble", "Work_FMCH", "FM_VFO", "Work_Zone1", "Work_Zone2", "FM_En", "Record_En",
                           "MonType", "Lightness", "AutoBKLightTime", "Gps", "MsgRing", "FreqDis", "FmMon",
                           "MainState", "SubMode", "TBST", "CallRing", "TmZone", "TalkTips", "OverVoice"}),
                       Z(14, "Start_Char"), Z(8, "Password_Char"),
                       Bs({"SqOnVoice", "IdleWait", "MissCallFilter", "Boot_Sound", "TalkOverPoint", "MaxVol",
                           "DigiStunKillEn", "RemoteMoniEn", "GpsReplyEn"}),
                       Z(14, "Start_Char2"),
                       Bs({"PfLongTime", "VolNoteEn", "AutoRepeater", "DigiMoni", "AnaHoldTime", "DateDisKind"}),
                       F(4, 5, "VfoScanFreq", AllElements),
                       Bs({"UhfAutoRep", "VhfAutoRep", "CurTalkPathHold", "PriZoneA", "PriZoneB", "EnSoundEffect",
                           "DigiMoniCc", "DigiMoniId", "DigiMoniSlot", "LastCallDis", "GpsTextUsed", "RecordDelay",
                           "CallModeDisKind", "BlueToothOn", "MicInBlueTooth", "SpkInBlueTooth", "WtRecordNote",
                           "MeasurePeriod", "BhtMicGain", "BhtSpkGain", "ChanNumDisKind", "MenuDisWorkContact",
                           "WanderPerod", "LockDisplayBits", "WanderEffectWait", "CallDisplayBits"})}));
}

Steps BuildAlertAndOneKey() {
    return Cat({
        Record("Alert", Cat({Bs({"AnaKind", "ToneType", "Tone_ID", "Time", "Tx_Time", "Rx_Time"}), W("AnaChan"),
                             Bs({"Set", "Cycle", "DigiKind"}), W("DigiChan"),
                             Bs({"Digi_Time", "Digi_Tx_Time", "Digi_Rx_Time", "Digi_Set", "Digi_Cycle", "AloneTime",
                                 "AloneProTime", "AloneAck", "DigiAlarmRevEn", "CallType"}),
                             H(4, "CallCode")})),
        Record("QCall", Cat({B("Kind"), If(Op::IfSet, nullptr, "Kind", W("Call_ID"))})),
        List("SContent", Z(32, "Content")),
        List("OneKeys", Cat({Bs({"Kind", "MenuType", "CallAttr"}), H(2, "CallList"), Bs({"CallKind", "Content_ID"})})),
    });
}

// Messages to the GPS example text, after the contact database.
Steps BuildSmallTables() {
    const auto toneTip = [](const char* table) { return Record(table, Cat({H(2, "Freq"), H(2, "Time")})); };
    return Cat({
        List("PreSMS", Z(200, "Context")),
        List("FM", Cat({B("Scan"), F(2, 2, "RxFre")})),
        List("GCall", Cat({Z(35, "G_Name"), B("G_Count"), Members("G_Count", 64, H(2, "ContactID", Member))})),
        List("EMG_Code", Cat({H(2, "Code_N"), H(2, "Code_E")})),
        List("AutoRepFreqs", F(3, 5, "Offset")),
        List("Tone2_Decode", Cat({F(2, 1, "FirstTone"), F(2, 1, "SecondTone"), B("Decode_ACK"), Z(16, "ToneShow")})),
        toneTip("ToneTipS"),
        toneTip("ToneTipE"),
        toneTip("ToneTipO"),
        FromOn(1051, toneTip("ToneTipA")),
        FromOn(1051, toneTip("ToneTipB")),
        Record("Gps", Z(32, "GpsExampleText")),
    });
}

Steps BuildIdsZonesScans() {
    return Cat({
        List("Person", Cat({H(3, "Code"), Z(26, "Name")})),
        List("Zone", Cat({B("CHs"), Members("CHs", 250, W("CH_Index", Member)), W("CurWorkCH"), W("CurWorkCH_Sub"),
                          Z(16, "ZoneName")})),
        // One byte for every zone in use, in the table's order, not the file's.
        FromOn(1041, Record("Zone", If(Op::IfSet, nullptr, "Valid", B("ZoneAttr")))),
        List("Scan", Cat({Z(16, "Name"), Bs({"Scn_Mode", "Scn_PriorityCh"}), W("Scn_PriorityCH1"), W("Scn_PriorityCH2"),
                          Bs({"Scn_RevertCh", "Scn_LookBackTimeA", "Scn_LookBackTimeB", "Scn_DropoutDelay",
                              "Scn_DwellTime"}),
                          From(1046, 0, Bs({"Scn_Ext1", "Scn_Ext2", "Scn_Ext3"})), B("CHs"),
                          Members("CHs", 50, Cat({B("Zone_Index", Member), W("CH_Index", Member)}))})),
    });
}

Steps BuildContacts() {
    Steps database4 = Compressed(nullptr);
    database4.front().Width = 4;
    return Cat({
        List("CB", Cat({B("Num"), Tc("CallID"), Z(15, "CBName")})),
        If(Op::IfOne, "Head", "ContactStore", Compressed("Contact")),
        If(Op::IfNotOne, "Head", "ContactStore",
           List("Contact",
                Cat({B("Call_Type"), H(4, "Code"), B("Ring"), Z(16, "Name"), Z(15, "City"), Z(8, "CallSign"),
                     Z(16, "Prov"), Z(16, "Country"), Z(16, "Remarks")}),
                Code::H, 2, Code::W, 2)),
        Until(1034, Compressed(nullptr)),
        FromOn(1035, database4),
        Friends(),
    });
}

// The tables after the tail of the settings: read so the payload ends where it should, then dropped.
Steps BuildEndTables() {
    const auto zoneBar = [](const char* table) {
        return Record(table, Cat({Bs({"OnOff", "Zone", "LatiDegree", "LatiMinInt", "LatiMinMark", "LatiKind",
                                      "LongtiDegree", "LongtiMinInt", "LongtiMinMark", "LongtiKind"}),
                                  H(2, "Radius")}));
    };
    return Cat({
        FromOn(1005, Record("AesKey", Cat({Until(1010, T(32, "EMG_Key")), FromOn(1011, T(64, "EMG_Key")),
                                           Bs({"key_id", "aes_key_num"})}))),
        FromOn(1028, Record("NamedRx",
                            Cat({B("Count"),
                                 Members("Count", NamedRxMax,
                                         Cat({B("Index", Member), B("Scan", Member),
                                              Until(1031, F(2, 2, "RxFre", Member)),
                                              FromOn(1032, F(4, 5, "RxFre", Member))})),
                                 FromOn(1032, Members("Count", NamedRxMax, Read(Code::T, "Name", 16, 0, Member)))}))),
        FromOn(1041, Until(1044, zoneBar("ZoneBarOld"))),
        FromOn(1045, zoneBar("ZoneBar")),
        FromOn(1053, Record("Arc4Key", Cat({B("key_id"), T(10, "emg_key")}))),
        FromOn(1054, Record("MasterCode", Cat({H(3, "Code"), Z(26, "Name"), B("Valid")}))),
    });
}

}  // namespace

// Bytes that nothing converts, read over one place.
Steps Pass(const char* field, int version, int bytes) {
    Steps run;
    for (int k = 0; k < bytes; ++k) run.push_back(B(field)[0]);
    return From(version, 0, run);
}
Steps Pass(int version, int bytes) { return Pass("OptTailExtras", version, bytes); }

namespace {

Steps BuildAprsAndRoaming() {
    const auto tail = [](int version, int bytes) { return Pass("AprsTailExtras", version, bytes); };
    return Cat({
        Record("APRS", Cat({B("AprsUpDate"), F(4, 5, "AprsTxFreq"), Bs({"AprsTxDelay", "AprsTxCdt", "AprsCtc"}),
                            W("AprsDcs"),
                            Bs({"AprsTxSpace", "AprsFixTime", "AprsBeep", "FixPoinsion", "LatiDegree", "LatiMinInt",
                                "LatiMinMark", "LatiKind", "LongtiDegree", "LongtiMinInt", "LongtiMinMark",
                                "LongtiKind"}),
                            Z(6, "DestAdd"), B("DestId"), Z(6, "SourceAdd"), B("SourceId"), Z(20, "GateAdd"),
                            T(1, "GpsTable"), T(1, "GpsIcon"), Z(60, "AprsTxText"), Bs({"AprsTxPower", "AprsPrewave"})})),
        List("Wander_CH", Cat({F(4, 5, "RX_Freq"), F(4, 5, "TX_Freq"), Bs({"CC", "Slot"}), Z(16, "WCName")}), Code::H, 2,
             Code::W, 2),
        List("RomaZone", Cat({Z(16, "Name"), B("RomaCH_Count"), Members("RomaCH_Count", 64, B("RomaCH_Index", Member))}),
             Code::H, 2, Code::W, 2),
        Record("APRS", Cat({Bs({"AprsUpKind", "DigiAprsUpDate", "DigiUpNum", "DigiUpAttr"}), H(3, "DigiUpId"),
                            W("DigiUpChan", AllElements), B("AprsRoamSet"), B("DigiAprsSlot", AllElements),
                            B("AprsBsEnWait"), tail(1014, 40), tail(1030, 225), tail(1031, 68), tail(1033, 5),
                            tail(1036, 9), tail(1038, 1), tail(1039, 1), tail(1043, 32), tail(1048, 1),
                            tail(1055, 56)})),
    });
}

Steps BuildOptionTail() {
    return Record("Option",
                  Cat({B("AutoRepeaterB"), F(4, 5, "AutoRepFreq", AllElements),
                       Bs({"BookOwnId", "StartChUse", "StartZone1", "StartZone2", "StartCurChan1", "StartCurChan2",
                           "BsModeCheck", "TimeBsCheck", "BsCheckTimes", "FixRomanStartOp", "TxDimWait", "DiviDisEn",
                           "LastHeardChanSet", "ChanNameColour", "OutRepNote", "RxDimWait", "TimeRoamOn",
                           "CurRoamZone"}),
                       Pass(1001, 4), Pass(1005, 1), Pass(1007, 1), Pass(1008, 2), Pass(1009, 4), Pass(1010, 1),
                       Pass(1011, 2), Pass(1011, 2), From(1018, 0, B("bkpic")), Pass(1015, 2), Pass(1016, 1),
                       Pass(1017, 1), Pass(1019, 1), Pass(1020, 1), Pass(1022, 1), Pass(1023, 1), Pass(1024, 3),
                       Pass(1026, 1), Pass(1028, 2), Pass(1034, 1), Pass(1037, 5), Pass(1040, 10), Pass(1041, 1),
                       Pass(1043, 2), Pass(1044, 2), Pass(1046, 5), Pass(1047, 1), Pass(1049, 2), Pass(1050, 2),
                       Pass(1052, 1), Pass(1055, 4), Pass(1056, 1), Pass(1057, 2),
                       FromOn(1057, F(4, 5, "TailFreqList", AllElements)),
                       Bs({"SctTxTalkAliasEn", "SctTxTalkAliasKind", "SctRxTalkAliasDis", "SctTalkAliasForm"}),
                       Z(27, "ExTxTalkAliasName"), Pass(1002, 5)}));
}

Steps BuildChannels() {
    return List("Channel",
                Cat({F(4, 5, "RX_Fre"), B("Dup"), F(4, 5, "Offset_Fre"),
                     Bs({"Type", "Power", "WN", "Invert", "OVIE", "OacsuSet", "TalkAround", "Dec_Type", "Dec_CTCSS"}),
                     W("Dec_DCS"), Bs({"Enc_Type", "Enc_CTCSS"}), W("Enc_DCS"), W("Define_CTCSS"), H(2, "Call_ID"),
                     Bs({"Own_ID", "Ptt_ID", "RepLock", "SQLCON", "ScanList", "GroupID", "RPGA", "RPGRCODE_2T",
                         "RPGRCODE_5T", "DTMFCode", "CC", "Slot", "TDMA", "TRUNK", "BS_Mode", "EMG_Key", "Alone",
                         "EMG_Kind"}),
                     Z(16, "Name"),
                     Bs({"R2ToneDecGroup", "link_measure", "simplex", "AprsUpDate", "DigiAprsUpDate", "AprsUpKind",
                         "DigiAprsUpNum"}),
                     S("Offset_Fre_Ex"), Bs({"CurRoamZone", "Response"}),
                     From(1003, 0, Bs({"roam_forbid", "set_tdma_item_en", "mul_emg", "NormalEmgCode", "random_emg"})),
                     From(1004, 0, B("sms_rec")), From(1013, 0, B("auto_scan")),
                     From(1016, 0, Bs({"rec_only", "R5toneBot", "R5ToneEot"})), From(1021, 0, B("ana_aprs_mute")),
                     From(1025, 0, B("SctTxTalkAliasEn")), From(1027, 0, Bs({"dif_slot", "AnaAprsTxPath"})),
                     From(1037, 0, B("Arc4EmgCode")), From(1041, 0, B("ex_emg_kind")), From(1042, 0, B("txcc")),
                     From(1043, 0, Bs({"ext_byte_1043a", "ext_byte_1043b"})),
                     From(1053, 0, Bs({"ext_byte_1053a", "ext_byte_1053b"})), From(1056, 0, B("ext_byte_1056"))}),
                Code::H, 2, Code::W, 2);
}

// ---- Standard sections -----------------------------------------------------------------------

Nodes BuildHeadNodes() {
    return Cat({
        Root("Model", "Head", {}, RootValue::FieldText),
        Root("Band", "Head", {}, RootValue::Band),
        Root("Version", "Head", {}, RootValue::FieldText),
    });
}

Nodes BuildSignallingNodes() {
    const Nodes infoFields = Fs({"ID", "Valid", "CodeType", "ToneSet", "ToneCount", "ToneLong", "Tones", "ToneShow"});
    const Nodes dtmfCode = Fs({"Length", "Code"});
    return Cat({
        Root("5Tone", "Tone5",
             Cat({Fs({"UncodeAck", "UncodeToneSet", "UncodeToneCount", "UncodeToneLong", "EncodeDelay", "EndTM",
                      "LockOutTM", "UncodeResetTime", "FirstDelay", "Beep", "ANI_InterChar", "StopTimeCode", "StopTime",
                      "DecodeTime", "FirstDelayAfterStop", "UncodeTones2"}),
                  Items("InfoCode", "InfoCode", false, Fs({"CodeType", "UncodeAck", "ToneCount", "Tones", "ToneShow"})),
                  Group("InfoStart", "InfoStart", infoFields), Group("InfoEnd", "InfoEnd", infoFields),
                  Items("Info", "Info", false, infoFields),
                  Group("DefineTS", "Tone5", Row("Code", "DefineTS", RowNames::Same))})),
        Root("DTMF", "DTMF",
             Cat({Items("EncInfo", "EncInfo", false, dtmfCode), Group("EncStart", "EncStart", dtmfCode),
                  Group("EncEnd", "EncEnd", dtmfCode), Group("Kill", "Kill", dtmfCode), Group("Stun", "Stun", dtmfCode),
                  Fs({"InterCode", "GroupCode", "UncodeAck", "TM", "EncodeDelay", "DECTM", "ID", "Beep", "ENDTM",
                      "LOCKOUTTM", "Speed", "PTTID", "D_Code"})})),
        Root("2Tone", "Tone2",
             Cat({Fs({"Decode_FirstTone", "Decode_SecondTone", "Decode_ACK", "Tone1", "Tone2", "LongTone", "Interval",
                      "ResetTime", "Beep", "DecodeType"}),
                  Items("Inf", "Inf", false, Fs({"ID", "Valid", "FirstTone", "SecondTone", "ToneShow"}))})),
    });
}

Nodes BuildOptionNodes() {
    return Root("Option", "Option",
                Cat({Fs({"Beep", "DSP", "KeyLock", "AutoPowerOff", "TOT", "Language", "StartDspSet", "Password",
                         "Step", "SQL1", "SQL2", "ScanType", "MicLevel"}),
                     Row("KeyFun", "KeyFun", RowNames::Keys),
                     Fs({"RMV1", "RMV2", "STE_Type", "STE_Freq", "GroupTalkHold", "PersonTalkHold", "PreWave",
                         "Preamble", "Work_FMCH", "FM_VFO", "Work_Zone1", "Work_Zone2", "FM_En", "Record_En",
                         "MonType", "Lightness", "AutoBKLightTime", "Gps", "MsgRing", "FreqDis", "FmMon", "MainState",
                         "SubMode", "TBST", "CallRing", "TmZone", "TalkTips", "OverVoice", "Start_Char",
                         "Password_Char", "SqOnVoice", "IdleWait", "MissCallFilter", "Boot_Sound", "TalkOverPoint",
                         "MaxVol", "DigiStunKillEn", "RemoteMoniEn", "GpsReplyEn", "Start_Char2", "PfLongTime",
                         "VolNoteEn", "AutoRepeater", "DigiMoni", "AnaHoldTime", "DateDisKind"}),
                     Row("VfoScanFreq", "VfoScanFreq", RowNames::Prefix),
                     Fs({"UhfAutoRep", "VhfAutoRep", "CurTalkPathHold", "PriZoneA", "PriZoneB", "EnSoundEffect",
                         "DigiMoniCc", "DigiMoniId", "DigiMoniSlot", "LastCallDis", "GpsTextUsed", "RecordDelay",
                         "CallModeDisKind", "BlueToothOn", "MicInBlueTooth", "SpkInBlueTooth", "WtRecordNote",
                         "MeasurePeriod", "BhtMicGain", "BhtSpkGain", "ChanNumDisKind", "MenuDisWorkContact",
                         "WanderPerod", "ForcedLock", "CallSignRedDis", "DisUnitSet", "Knob_Lock", "Keyboard_Lock",
                         "SideKey_Lock", "WorkCharDisColour", "WorkBackPic", "WanderEffectWait", "TxLastCallDis",
                         "SmsFormat", "KeyVoiceSet", "AutoRepeaterB"}),
                     Row("AutoRepFreq", "AutoRepFreq", RowNames::Prefix),
                     Fs({"BookOwnId", "StartChUse", "StartZone1", "StartZone2", "StartCurChan1", "StartCurChan2",
                         "BsModeCheck", "TimeBsCheck", "BsCheckTimes", "FixRomanStartOp", "TxDimWait", "DiviDisEn",
                         "LastHeardChanSet", "ChanNameColour", "OutRepNote", "RxDimWait", "TimeRoamOn", "CurRoamZone",
                         "bkpic", "SctTxTalkAliasEn", "SctTxTalkAliasKind", "SctRxTalkAliasDis", "SctTalkAliasForm",
                         "ExTxTalkAliasName"})}));
}

Nodes BuildAlertAndOneKeyNodes() {
    return Cat({
        Root("Alert", "Alert",
             Fs({"AnaKind", "ToneType", "Tone_ID", "Time", "Tx_Time", "Rx_Time", "AnaChan", "Set", "Cycle", "DigiKind",
                 "DigiChan", "Digi_Time", "Digi_Tx_Time", "Digi_Rx_Time", "Digi_Set", "Digi_Cycle", "AloneTime",
                 "AloneProTime", "AloneAck", "DigiAlarmRevEn", "CallCode", "CallType"})),
        Root("OneKey", nullptr,
             Cat({Items("Q_Call", "QCall", false, Fs({"Kind", "Call_ID"})),
                  Items("S_Content", "SContent", false, Fs({"Valid", "ID", "Content"})),
                  Items("OneKeys", "OneKeys", false,
                        Fs({"Kind", "MenuType", "CallAttr", "CallList", "CallKind", "Content_ID"}))})),
    });
}

Nodes BuildAprsAndRoamingNodes() {
    return Cat({
        Root("Wander_CHs", nullptr,
             Items("Wander_CH", "Wander_CH", true, Fs({"Valid", "RX_Freq", "TX_Freq", "CC", "Slot", "WCName"}))),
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
                  Fs({"DigiUpId", "DigiUpAttr", "AprsRoamSet", "AprsBsEnWait"}),
                  Row("DigiAprsSlot", "DigiAprsSlot", RowNames::Prefix)})),
    });
}

// The contact database goes into the codeplug whole, not through nodes.
Nodes BuildContactNodes() {
    return Cat({
        Root("CBs", nullptr, Items("CB", "CB", true, Fs({"ID", "Valid", "CallID", "Num", "CBName"}))),
        Root("Contacts", nullptr,
             Items("Contact", "Contact", true,
                   Fs({"ID", "Valid", "Call_Type", "Name", "City", "Code", "Ring", "CallSign", "Prov", "Country",
                       "Remarks", "MyFriend"}))),
    });
}

// The melodies A and B are read but go nowhere: the conversion has no place for them.
Nodes BuildSmallTableNodes() {
    const Nodes toneTip = Fs({"Freq", "Time"});
    return Cat({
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
    });
}

Nodes BuildIdsZonesScansNodes() {
    return Cat({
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
    });
}

// auto_scan goes out too, under its own name: the conversion has no place for it and passes it over.
Nodes BuildChannelNodes() {
    return Root("Channel", nullptr,
                Items("CH", "Channel", true,
                      Fs({"ID", "Valid", "RX_Fre", "Dup", "Offset_Fre", "Type", "Power", "WN", "Invert", "OVIE",
                          "OacsuSet", "TalkAround", "Dec_Type", "Dec_CTCSS", "Dec_DCS", "Enc_Type", "Enc_CTCSS",
                          "Enc_DCS", "Define_CTCSS", "Call_ID", "Own_ID", "Ptt_ID", "RepLock", "SQLCON", "ScanList",
                          "GroupID", "RPGA", "RPGRCODE_2T", "RPGRCODE_5T", "DTMFCode", "CC", "Slot", "TDMA", "TRUNK",
                          "BS_Mode", "EMG_Key", "Alone", "EMG_Kind", "Name", "R2ToneDecGroup", "link_measure",
                          "simplex", "AprsUpKind", "AprsUpDate", "DigiAprsUpDate", "DigiAprsUpNum", "Offset_Fre_Ex",
                          "CurRoamZone", "Response", "auto_scan"})));
}

}  // namespace

const FamilyDescriptor& Family() { return TheFamily; }
std::span<const TableShape> RecordTables() { return Tables; }
std::span<const TableReset> Resets() { return TheResets; }

int16_t VersionCheck(const QString& version, QString& refusal) {
    if (VersionNumber(version) != RefusedVersion) return FamilyVersionCheck(TheFamily, version, refusal);
    // A version inside the range that was never issued: refused as one outside it.
    FamilyDescriptor none = TheFamily;
    none.FirstVersion = none.LastVersion + 1;
    return FamilyVersionCheck(none, version, refusal);
}

std::span<const PayloadStep> HeadSteps() {
    static const Steps steps = BuildHead();
    return steps;
}
std::span<const PayloadStep> SignallingSteps() {
    static const Steps steps = BuildSignalling();
    return steps;
}
std::span<const NodeStep> SignallingNodes() {
    static const Nodes nodes = BuildSignallingNodes();
    return nodes;
}
std::span<const PayloadStep> OptionSteps() {
    static const Steps steps = BuildOptions();
    return steps;
}
std::span<const PayloadStep> AprsAndRoamingSteps() {
    static const Steps steps = BuildAprsAndRoaming();
    return steps;
}
std::span<const NodeStep> AprsAndRoamingNodes() {
    static const Nodes nodes = BuildAprsAndRoamingNodes();
    return nodes;
}
std::span<const PayloadStep> OptionTailSteps() {
    static const Steps steps = BuildOptionTail();
    return steps;
}
std::span<const NodeStep> OptionNodes() {
    static const Nodes nodes = BuildOptionNodes();
    return nodes;
}
std::span<const PayloadStep> AlertAndOneKeySteps() {
    static const Steps steps = BuildAlertAndOneKey();
    return steps;
}
std::span<const NodeStep> AlertAndOneKeyNodes() {
    static const Nodes nodes = BuildAlertAndOneKeyNodes();
    return nodes;
}
std::span<const PayloadStep> SmallTableSteps() {
    static const Steps steps = BuildSmallTables();
    return steps;
}
std::span<const NodeStep> SmallTableNodes() {
    static const Nodes nodes = BuildSmallTableNodes();
    return nodes;
}
std::span<const PayloadStep> IdsZonesScansSteps() {
    static const Steps steps = BuildIdsZonesScans();
    return steps;
}
std::span<const NodeStep> IdsZonesScansNodes() {
    static const Nodes nodes = BuildIdsZonesScansNodes();
    return nodes;
}
std::span<const PayloadStep> ContactSteps() {
    static const Steps steps = BuildContacts();
    return steps;
}
std::span<const NodeStep> ContactNodes() {
    static const Nodes nodes = BuildContactNodes();
    return nodes;
}
std::span<const PayloadStep> EndTableSteps() {
    static const Steps steps = BuildEndTables();
    return steps;
}
std::span<const PayloadStep> ChannelSteps() {
    static const Steps steps = BuildChannels();
    return steps;
}
std::span<const NodeStep> HeadNodes() {
    static const Nodes nodes = BuildHeadNodes();
    return nodes;
}
std::span<const NodeStep> ChannelNodes() {
    static const Nodes nodes = BuildChannelNodes();
    return nodes;
}

std::span<const PayloadStep> PayloadSteps() {
    static const Steps steps = Cat({BuildHead(), BuildSignalling(), BuildOptions(), BuildAlertAndOneKey(), BuildChannels(),
                                    BuildIdsZonesScans(), BuildContacts(), BuildSmallTables(), BuildAprsAndRoaming(),
                                    BuildOptionTail(), BuildEndTables()});
    return steps;
}

std::span<const NodeStep> StandardSteps() {
    static const Nodes nodes = Cat({BuildHeadNodes(), BuildSignallingNodes(), BuildOptionNodes(),
                                    BuildAlertAndOneKeyNodes(), BuildChannelNodes(), BuildIdsZonesScansNodes(),
                                    BuildContactNodes(), BuildSmallTableNodes(), BuildAprsAndRoamingNodes()});
    return nodes;
}

void AfterRead(Records& records) {
    const Table& named = records["NamedRx"];
    for (int k = 0; k < named.At(0, named.Field("Count")).I; ++k)
        if (named.At(0, named.Field("Index"), k).I >= NamedRxEntries)
            ThrowBadData(QStringLiteral("NamedRx: index %1 outside 0 to %2")
                             .arg(named.At(0, named.Field("Index"), k).I)
                             .arg(NamedRxEntries - 1));


    Table& option = records["Option"];
    const int64_t lock = option.At(0, option.Field("LockDisplayBits")).I;
    for (int bit = 0; bit < 8; ++bit) option.SetNumber(0, option.Field(LockBits[bit]), 0, (lock >> bit) & 1);
    const int64_t call = option.At(0, option.Field("CallDisplayBits")).I;
    option.SetNumber(0, option.Field("TxLastCallDis"), 0, call & 1);
    option.SetNumber(0, option.Field("SmsFormat"), 0, (call >> 1) & 1);
    option.SetNumber(0, option.Field("KeyVoiceSet"), 0, call >> 4);


    // The digital APRS report of a channel is on or off; any other byte means on.
    Table& ch = records["Channel"];
    const int field = ch.Field("DigiAprsUpDate");
    for (int e = 0; e < ch.Entries(); ++e)
        if (ch.At(e, field).I > 1) ch.SetNumber(e, field, 0, 1);
}

}  // namespace Tz3910
