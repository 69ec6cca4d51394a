#include "import/siblings/tw27/tw27_payload.h"

#include "import/siblings/sibling_steps.h"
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
constexpr FieldSpec HeadFields[] = {{"Model", Text, 8}, {"Band", I16}, {"Version", Text, 4}, {"ContactStore", I16}};
constexpr FieldSpec Tone5Fields[] = {
    {"UncodeAck", U8}, {"UncodeToneSet", U8}, {"UncodeToneCount", U8}, {"UncodeToneLong", U8},
    {"UncodeTones_Reserved", Text, 6}, {"EncodeDelay", U8}, {"EndTM", U8}, {"LockOutTM", U8},
    {"UncodeResetTime", U8}, {"FirstDelay", I16}, {"Beep", I16}, {"ANI_InterChar", I16}, {"StopTimeCode", I16},
    {"StopTime", I16}, {"DecodeTime", I16}, {"FirstDelayAfterStop", I16}, {"UncodeTones2", Text, 7},
    {"R5toneDecUnits", I16}, {"R5toneDecAnyId", I16},
};
constexpr FieldSpec InfoCodeFields[] = {
    {"CodeType", U8}, {"UncodeAck", U8}, {"ToneCount", U8}, {"Tones", Text, 13}, {"ToneShow", Text, 16}};
constexpr FieldSpec InfoFields[] = {{"ID", I16},       {"Valid", I16},     {"CodeType", U8},  {"ToneSet", U8},
                                    {"ToneCount", U8}, {"ToneLong", U8},   {"Tones", Text, 40}, {"ToneShow", Text, 8}};
constexpr FieldSpec DtmfCodeFields[] = {{"Length", I16}, {"Code", Text, 16}};
constexpr FieldSpec DtmfFields[] = {
    {"InterCode", I16}, {"GroupCode", I16}, {"UncodeAck", I16}, {"TM", I16}, {"EncodeDelay", I16}, {"DECTM", I16},
    {"ID", Text, 3},    {"Beep", I16},      {"ENDTM", I16},     {"LOCKOUTTM", I16}, {"Speed", I16}, {"PTTID", I16},
    {"D_Code", I16},
};
constexpr FieldSpec Tone2Fields[] = {
    {"Tone1", U8}, {"Tone2", U8}, {"LongTone", U8}, {"Interval", U8}, {"ResetTime", U8}, {"Beep", U8},
    {"Decode_FirstTone", F64}, {"Decode_SecondTone", F64}, {"Decode_ACK", U8}, {"DecodeType", U8},
};
constexpr FieldSpec InfFields[] = {
    {"ID", I16}, {"Valid", I16}, {"FirstTone", F64}, {"SecondTone", F64}, {"ToneShow", Text, 8}};
// OptFlags1 and OptFlags2 hold one-bit settings (and KeyVoiceSet in bits 4 to 7 of OptFlags2) that
// the Standard writer splits.
constexpr FieldSpec OptionFields[] = {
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
    {"OptFlags2", U8},
};
constexpr FieldSpec AlertFields[] = {
    {"AnaKind", I16}, {"ToneType", I16}, {"Tone_ID", I16}, {"Time", I16}, {"Tx_Time", I16}, {"Rx_Time", I16},
    {"AnaChan", I16}, {"Set", I16}, {"Cycle", I16}, {"DigiKind", I16}, {"DigiChan", I16}, {"Digi_Time", I16},
    {"Digi_Tx_Time", I16}, {"Digi_Rx_Time", I16}, {"Digi_Set", I16}, {"Digi_Cycle", I16}, {"AloneTime", I16},
    {"AloneProTime", I16}, {"AloneAck", I16}, {"DigiAlarmRevEn", I16}, {"CallType", I16}, {"CallCode", I32},
    {"AlertExt1", U8}, {"AlertExt2", U8}, {"AlertExt3", I32}, {"AlertExt4", I32}, {"AlertExt5", U8},
    {"AlertExt6", U8}, {"AlertExt7", I32},
};
constexpr FieldSpec QCallFields[] = {{"Kind", I16}, {"Call_ID", I16}};
constexpr FieldSpec SContentFields[] = {{"Valid", I16}, {"ID", I16}, {"Content", Text, 32}};
constexpr FieldSpec OneKeyFields[] = {{"Kind", I16},     {"MenuType", I16}, {"CallAttr", I16},
                                      {"CallList", I32}, {"CallKind", I16}, {"Content_ID", I16}};
constexpr FieldSpec ChannelFields[] = {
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

const TableSpec Tables[] = {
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
};

// ---- Resets of the counted lists -------------------------------------------------------------

constexpr FieldReset InfoCodeReset[] = {{"CodeType", ResetTo::Value, 0}, {"UncodeAck", ResetTo::Value, 0},
                                        {"ToneCount", ResetTo::Value, 0}, {"Tones", ResetTo::Value, 0},
                                        {"ToneShow", ResetTo::Value, 0}};
constexpr FieldReset InfoReset[] = {{"ID", ResetTo::IndexPlus, 1},  {"Valid", ResetTo::Value, 0},
                                    {"ToneCount", ResetTo::Value, 0}, {"Tones", ResetTo::Value, 0},
                                    {"ToneSet", ResetTo::Value, 0},   {"ToneLong", ResetTo::Value, 70},
                                    {"CodeType", ResetTo::Value, 0}};
constexpr FieldReset EncInfoReset[] = {{"Length", ResetTo::Value, 0}};
constexpr FieldReset InfReset[] = {{"ID", ResetTo::IndexPlus, 1},
                                   {"Valid", ResetTo::Value, 0},
                                   {"FirstTone", ResetTo::Value, 0},
                                   {"SecondTone", ResetTo::Value, 0},
                                   {"ToneShow", ResetTo::Value, 0}};
constexpr FieldReset SContentReset[] = {
    {"Valid", ResetTo::Value, 0}, {"ID", ResetTo::IndexPlus, 1}, {"Content", ResetTo::Value, 0}};
constexpr FieldReset OneKeysReset[] = {{"Kind", ResetTo::Value, 1},     {"MenuType", ResetTo::Cycle, 13},
                                       {"CallAttr", ResetTo::Value, 1}, {"CallList", ResetTo::Value, 0},
                                       {"CallKind", ResetTo::Value, 0}, {"Content_ID", ResetTo::Value, 0}};
constexpr FieldReset ChannelReset[] = {{"ID", ResetTo::IndexPlus, 1}, {"Valid", ResetTo::Value, 0},
                                       {"Call_ID_Index", ResetTo::Value, -1}, {"GroupID_Index", ResetTo::Value, -1}};

const TableReset TheResets[] = {
    {"InfoCode", InfoCodeReset}, {"Info", InfoReset},       {"EncInfo", EncInfoReset},
    {"Inf", InfReset},           {"SContent", SContentReset}, {"OneKeys", OneKeysReset},
    {"Channel", ChannelReset},
};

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
    const auto toneBlock = [](const char* table) {
        return Record(table, Cat({B("ToneCount"), If(Op::IfSet, nullptr, "ToneCount",
                                                     Cat({Z(40, "Tones"), B("ToneSet"), B("ToneLong")}))}));
    };
    const auto dtmfCode = [](const char* table) {
        return Record(table, Cat({B("Length"), If(Op::IfSet, nullptr, "Length", Z(16, "Code"))}));
    };
    return Cat({
        Record("Head", Cat({T(8, "Model"), W("Band"), T(4, "Version"), From(1253, 1, B("ContactStore"))})),
        Record("Tone5", Cat({Bs({"UncodeAck", "UncodeToneSet", "UncodeToneCount", "UncodeToneLong"}),
                             Until(1238, Z(6, "UncodeTones_Reserved")),
                             FromCall(1239, TonesFromReserved, Z(7, "UncodeTones2")),
                             Bs({"EncodeDelay", "EndTM", "LockOutTM", "UncodeResetTime", "FirstDelay", "Beep",
                                 "ANI_InterChar", "StopTimeCode", "StopTime", "DecodeTime", "FirstDelayAfterStop"})})),
        List("InfoCode", Cat({Bs({"CodeType", "UncodeAck", "ToneCount"}), Z(13, "Tones"), Z(16, "ToneShow")})),
        toneBlock("InfoStart"),
        toneBlock("InfoEnd"),
        List("Info", Cat({Bs({"CodeType", "ToneSet", "ToneCount", "ToneLong"}), Z(40, "Tones"), Z(8, "ToneShow")})),
        Record("Tone5", Cat({From(1283, 0, B("R5toneDecUnits")), From(1294, 0, B("R5toneDecAnyId"))})),
        List("EncInfo", Cat({B("Length"), Z(16, "Code")})),
        dtmfCode("EncStart"),
        dtmfCode("EncEnd"),
        dtmfCode("Kill"),
        dtmfCode("Stun"),
        Record("DTMF", Cat({Bs({"InterCode", "GroupCode", "UncodeAck", "TM", "EncodeDelay", "DECTM"}), T(3, "ID"),
                            Bs({"Beep", "ENDTM", "LOCKOUTTM", "Speed", "PTTID", "D_Code"})})),
        Record("Tone2", Bs({"Tone1", "Tone2", "LongTone", "Interval", "ResetTime", "Beep"})),
        List("Inf", Cat({F(2, 1, "FirstTone"), F(2, 1, "SecondTone"), Z(8, "ToneShow")})),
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
    });
}

const Steps ThePayload = BuildPayload();

// Any other band code has no text.
const FamilyDescriptor TheFamily{
    "TW27", "TW27M", ModelVersions, FirstVersion, LastVersion, Bands, "", ContactDatabaseEntries, SiblingKeyNames,
};

}  // namespace

const FamilyDescriptor& Family() { return TheFamily; }
std::span<const TableSpec> RecordTables() { return Tables; }
std::span<const TableReset> Resets() { return TheResets; }
std::span<const PayloadStep> PayloadSteps() { return ThePayload; }

}  // namespace Tw27
