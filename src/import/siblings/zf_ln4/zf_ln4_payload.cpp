#include "import/siblings/zf_ln4/zf_ln4_payload.h"
#include "import/siblings/sibling_fields.h"
#include "import/siblings/sibling_resets.h"
#include "model/table_sets.h"

#include "app/bands.h"
#include "import/siblings/sibling_steps.h"
#include "import/siblings/tz5130/tz5130_payload.h"

namespace ZfLn4 {

using namespace Sibling;
using namespace Sibling::Build;
using enum Held;

namespace {

// ---- Record variables ------------------------------------------------------------------------

constexpr FieldShape HeadFields[] = {{"Model", Text, 8}, {"Band", I16}, {"Version", Text, 4}};
constexpr FieldShape Tone5Fields[] = {
    {"UncodeAck", U8}, {"UncodeToneSet", U8}, {"UncodeToneCount", U8}, {"UncodeToneLong", U8},
    {"UncodeTones", Text, 6}, {"EncodeDelay", U8}, {"EndTM", U8}, {"LockOutTM", U8}, {"UncodeResetTime", U8},
    {"FirstDelay", I16}, {"Beep", I16}, {"ANI_InterChar", I16}, {"StopTimeCode", I16}, {"StopTime", I16},
    {"DecodeTime", I16}, {"FirstDelayAfterStop", I16}, {"DefineTS", I16, 0, 16},
};
constexpr FieldShape Tone2Fields[] = {
    {"Decode_FirstTone", F64}, {"Decode_SecondTone", F64}, {"Decode_ACK", U8}, {"Tone1", U8}, {"Tone2", U8},
    {"LongTone", U8}, {"Interval", U8}, {"ResetTime", U8}, {"Beep", U8}, {"DecodeType", U8},
};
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
    {"MenuDisWorkContact", U8}, {"WanderPerod", U8}, {"FlagByte1", U8}, {"FlagByte2", U8},
    // The flag bytes' bits, set from them after the parse.
    {"ForcedLock", U8}, {"CallSignRedDis", U8}, {"DisUnitSet", U8}, {"Knob_Lock", U8}, {"Keyboard_Lock", U8},
    {"SideKey_Lock", U8}, {"AutoRepeaterB", U8}, {"TxLastCallDis", U8}, {"SmsFormat", U8}, {"KeyVoiceSet", U8},
};
constexpr FieldShape FurtherFields[] = {{"AutoRepFreq", F64, 0, 4}, {"ResetEn", U8},    {"TimeTotForbid", U8},
                                       {"ExtraByte1", U8},         {"ExtraByte2", U8}, {"ExtraByte3", U8},
                                       {"ExtraByte4", U8}};
constexpr FieldShape ExtFields[] = {{"ExtWord", I16, 0, 11}, {"ExtByte1", U8}, {"ExtList", I16, 0, 8},
                                   {"ExtLong", I32},        {"ExtByte2", U8}, {"ExtByte3", U8}};
constexpr FieldShape AlertFields[] = {
    {"AnaKind", I16}, {"ToneType", I16}, {"Tone_ID", I16}, {"Time", I16}, {"Tx_Time", I16}, {"Rx_Time", I16},
    {"AnaChan", I16}, {"Set", I16}, {"Cycle", I16}, {"DigiKind", I16}, {"DigiChan", I16}, {"Digi_Time", I16},
    {"Digi_Tx_Time", I16}, {"Digi_Rx_Time", I16}, {"Digi_Set", I16}, {"Digi_Cycle", I16}, {"AloneTime", I16},
    {"AloneProTime", I16}, {"AloneAck", I16}, {"DigiAlarmRevEn", I16}, {"CallType", I16}, {"CallCode", I32},
};
constexpr FieldShape ChannelFields[] = {
    {"ID", I16}, {"Valid", I16}, {"RX_Fre", F64}, {"Dup", I16}, {"Offset_Fre", F64}, {"Type", I16},
    {"Power", I16}, {"WN", I16}, {"Invert", I16}, {"OVIE", I16}, {"OacsuSet", I16}, {"TalkAround", I16},
    {"Dec_Type", I16}, {"Dec_CTCSS", I16}, {"Dec_DCS", I16}, {"Enc_Type", I16}, {"Enc_CTCSS", I16},
    {"Enc_DCS", I16}, {"Define_CTCSS", I16}, {"Call_ID", I32}, {"Own_ID", I16}, {"Ptt_ID", I16},
    {"RepLock", I16}, {"SQLCON", I16}, {"ScanList", I16}, {"GroupID", I16}, {"RPGA", I16}, {"RPGRCODE_2T", I16},
    {"RPGRCODE_5T", I16}, {"DTMFCode", I16}, {"CC", I16}, {"Slot", I16}, {"TDMA", I16}, {"TRUNK", I16},
    {"BS_Mode", I16}, {"EMG_Key", I16}, {"Alone", I16}, {"EMG_Kind", I16}, {"Name", Text, 16},
    {"R2ToneDecGroup", I16}, {"link_measure", U8}, {"simplex", U8}, {"ChExtraByte1", U8}, {"ChExtraByte2", U8},
};
constexpr FieldShape PersonFields[] = {{"ID", I16}, {"Valid", I16}, {"Code", I32}, {"CC", I16}, {"Name", Text, 16}};
constexpr FieldShape ZoneFields[] = {{"ID", I16},        {"Valid", I16},         {"CHs", I16},
                                    {"CH_Index", I16, 0, 250}, {"CurWorkCH", I16}, {"CurWorkCH_Sub", I16},
                                    {"ZoneName", Text, 16}};
constexpr FieldShape ScanFields[] = {
    {"ID", I16}, {"Valid", I16}, {"Name", Text, 16}, {"Scn_Mode", U8}, {"Scn_PriorityCh", U8},
    {"Scn_PriorityCH1", I16}, {"Scn_PriorityCH2", I16}, {"Scn_RevertCh", U8}, {"Scn_LookBackTimeA", U8},
    {"Scn_LookBackTimeB", U8}, {"Scn_DropoutDelay", U8}, {"Scn_DwellTime", U8}, {"CHs", I16},
    {"Zone_Index", I16, 0, 50}, {"CH_Index", I16, 0, 50},
};
constexpr FieldShape PreSmsFields[] = {{"ID", I16}, {"Valid", I16}, {"Context", Text, 200}};
constexpr FieldShape OffsetFields[] = {{"Offset", F64},     {"EnDcsCode", I16}, {"DeDcsCode", I16}, {"EnCtcSet", I16},
                                      {"DeCtcSet", I16},   {"EnCdtSet", I16},  {"DeCdtSet", I16}};
constexpr FieldShape AprsFields[] = {
    {"AprsUpDate", I16}, {"AprsTxFreq", F64}, {"AprsTxDelay", I16}, {"AprsTxCdt", I16}, {"AprsCtc", I16},
    {"AprsDcs", I16}, {"AprsTxSpace", I16}, {"AprsFixTime", I16}, {"AprsBeep", I16}, {"FixPoinsion", I16},
    {"LatiDegree", I16}, {"LatiMinInt", I16}, {"LatiMinMark", I16}, {"LatiKind", I16}, {"LongtiDegree", I16},
    {"LongtiMinInt", I16}, {"LongtiMinMark", I16}, {"LongtiKind", I16}, {"DestAdd", Text, 6}, {"DestId", I16},
    {"SourceAdd", Text, 6}, {"SourceId", I16}, {"GateAdd", Text, 20}, {"GpsTable", Text, 1}, {"GpsIcon", Text, 1},
    {"AprsTxText", Text, 60}, {"AprsTxPower", U8}, {"AprsPrewave", U8},
};
constexpr FieldShape RoamFields[] = {{"Valid", I16}, {"RX_Freq", F64}, {"TX_Freq", F64},
                                    {"CC", U8},     {"Slot", U8},     {"WCName", Text, 16}};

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
    {"Further", 0, 1, FurtherFields},
    {"Ext", 0, 1, ExtFields},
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
    {"Gps", 0, 1, GpsFields},
    {"APRS", 0, 1, AprsFields},
    {"Roam", 0, 250, RoamFields},
};

// ---- Resets of the counted lists -------------------------------------------------------------

constexpr FieldReset ValidOnly[] = {{"Valid", ResetTo::Value, 0}};

const TableReset TheResets[] = {
    {"InfoCode", InfoCodeReset}, {"Info", InfoReset},       {"EncInfo", EncInfoReset},
    {"Inf", InfReset},           {"SContent", SContentReset}, {"OneKeys", OneKeysReset},
    {"Channel", IdValid},        {"Person", IdValid},       {"Zone", ZoneReset},
    {"Scan", ScanReset},         {"CB", CbReset},           {"Contact", ContactReset},
    {"PreSMS", IdValid},         {"FM", FmReset},           {"GCall", GCallReset},
    {"EMG_Code", EmgReset},      {"AutoRepFreqs", OffsetReset}, {"Tone2_Decode", Tone2DecodeReset},
    {"Roam", ValidOnly},
};

// Files before the repeater ranges were stored take them from the band plan in force: VHF lower and
// upper, then UHF lower and upper receive limit.
void RangesFromBandPlan(Records& r) {
    Table& t = r["Further"];
    const int field = t.Field("AutoRepFreq");
    const BandLimits& band = CurrentBand();
    t.SetNumber(0, field, 0, band.BandRxMin[1]);
    t.SetNumber(0, field, 1, band.BandRxMax[1]);
    t.SetNumber(0, field, 2, band.BandRxMin[0]);
    t.SetNumber(0, field, 3, band.BandRxMax[0]);
}

// ---- Payload ---------------------------------------------------------------------------------

Steps BuildPayload() {
    const auto toneBlock = [](const char* table) {
        return Record(table, Cat({B("ToneCount"), If(Op::IfSet, nullptr, "ToneCount",
                                                     Cat({Z(40, "Tones"), B("ToneSet"), B("ToneLong")}))}));
    };
    const auto dtmfCode = [](const char* table) {
        return Record(table, Cat({B("Length"), If(Op::IfSet, nullptr, "Length", Z(16, "Code"))}));
    };
    const auto toneTip = [](const char* table) { return Record(table, Cat({H(2, "Freq"), H(2, "Time")})); };
    Steps extWords;
    for (int k = 2; k < 11; ++k) extWords = Cat({extWords, B("ExtWord", k)});
    return Cat({
        Record("Head", Cat({T(8, "Model"), W("Band"), T(4, "Version")})),
        Record("Tone5", Cat({Bs({"UncodeAck", "UncodeToneSet", "UncodeToneCount", "UncodeToneLong"}),
                             Z(6, "UncodeTones"),
                             Bs({"EncodeDelay", "EndTM", "LockOutTM", "UncodeResetTime", "FirstDelay", "Beep",
                                 "ANI_InterChar", "StopTimeCode", "StopTime", "DecodeTime", "FirstDelayAfterStop"})})),
        List("InfoCode", Cat({Bs({"CodeType", "UncodeAck", "ToneCount"}), Z(13, "Tones"), Z(16, "ToneShow")})),
        toneBlock("InfoStart"),
        toneBlock("InfoEnd"),
        List("Info", Cat({Bs({"CodeType", "ToneSet", "ToneCount", "ToneLong"}), Z(40, "Tones"), Z(8, "ToneShow")})),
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
                    Z(14, "Start_Char2"),
                    Bs({"PfLongTime", "VolNoteEn", "AutoRepeater", "DigiMoni", "ManDownWait", "AnaHoldTime",
                        "DateDisKind"}),
                    F(4, 5, "VfoScanFreq", AllElements),
                    Bs({"UhfAutoRep", "VhfAutoRep", "CurTalkPathHold", "PriZoneA", "PriZoneB", "EnSoundEffect",
                        "MsgOacsuSet", "DigiMoniCc", "DigiMoniId", "DigiMoniSlot", "LastCallDis", "EarMaxVol",
                        "GpsTextUsed", "RecordDelay", "CallModeDisKind"}),
                    From(1232, 0, Bs({"BlueToothOn", "MicInBlueTooth", "SpkInBlueTooth", "WtRecordNote"})),
                    From(1235, 5, B("MeasurePeriod")),
                    From(1236, 0, Bs({"BhtMicGain", "BhtSpkGain", "ChanNumDisKind", "MenuDisWorkContact", "WanderPerod"})),
                    From(1237, 0, Bs({"FlagByte1", "FlagByte2"}))})),
        Record("Alert", Cat({Bs({"AnaKind", "ToneType", "Tone_ID", "Time", "Tx_Time", "Rx_Time"}), W("AnaChan"),
                             Bs({"Set", "Cycle", "DigiKind"}), W("DigiChan"),
                             Bs({"Digi_Time", "Digi_Tx_Time", "Digi_Rx_Time", "Digi_Set", "Digi_Cycle", "AloneTime",
                                 "AloneProTime", "AloneAck", "DigiAlarmRevEn", "CallType"}),
                             H(4, "CallCode")})),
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
                  Z(16, "Name"), B("R2ToneDecGroup"), From(1237, 0, Bs({"link_measure", "simplex"})),
                  From(1241, 0, Bs({"ChExtraByte1", "ChExtraByte2"}))}),
             Code::H, 2, Code::W, 2),
        List("Person", Cat({H(3, "Code"), Z(16, "Name")})),
        List("Zone", Cat({B("CHs"), Members("CHs", 250, W("CH_Index", Member)), W("CurWorkCH"), W("CurWorkCH_Sub"),
                          Z(16, "ZoneName")})),
        List("Scan", Cat({Z(16, "Name"), Bs({"Scn_Mode", "Scn_PriorityCh"}), W("Scn_PriorityCH1"), W("Scn_PriorityCH2"),
                          Bs({"Scn_RevertCh", "Scn_LookBackTimeA", "Scn_LookBackTimeB", "Scn_DropoutDelay",
                              "Scn_DwellTime", "CHs"}),
                          Members("CHs", 50, Cat({B("Zone_Index", Member), W("CH_Index", Member)}))})),
        List("CB", Cat({B("Num"), Tc("CallID"), Z(15, "CBName")})),
        Compressed("Contact"),
        Compressed(nullptr),
        FromOn(1236, Friends()),
        List("PreSMS", Z(200, "Context")),
        List("FM", Cat({B("Scan"), F(2, 2, "RxFre")})),
        List("GCall", Cat({Z(35, "G_Name"), B("G_Count"), Members("G_Count", 64, H(2, "ContactID", Member))})),
        List("EMG_Code", Cat({H(2, "Code_N"), H(2, "Code_E")})),
        List("AutoRepFreqs", Cat({F(3, 5, "Offset"),
                                  From(1239, 0, Cat({Bs({"DeCdtSet", "DeCtcSet"}), W("DeDcsCode"),
                                                     Bs({"EnCdtSet", "EnCtcSet"}), W("EnDcsCode")}))})),
        List("Tone2_Decode", Cat({F(2, 1, "FirstTone"), F(2, 1, "SecondTone"), B("Decode_ACK"), Z(16, "ToneShow")})),
        toneTip("ToneTipS"),
        toneTip("ToneTipE"),
        toneTip("ToneTipO"),
        Record("Gps", Z(32, "GpsExampleText")),
        Record("APRS", Cat({B("AprsUpDate"), F(4, 5, "AprsTxFreq"), Bs({"AprsTxDelay", "AprsTxCdt", "AprsCtc"}),
                            W("AprsDcs"),
                            Bs({"AprsTxSpace", "AprsFixTime", "AprsBeep", "FixPoinsion", "LatiDegree", "LatiMinInt",
                                "LatiMinMark", "LatiKind", "LongtiDegree", "LongtiMinInt", "LongtiMinMark",
                                "LongtiKind"}),
                            Z(6, "DestAdd"), B("DestId"), Z(6, "SourceAdd"), B("SourceId"), Z(20, "GateAdd"),
                            T(1, "GpsTable"), T(1, "GpsIcon"), Z(60, "AprsTxText"),
                            From(1233, 0, Bs({"AprsTxPower", "AprsPrewave"}))})),
        // Older files have no roaming channels: the records are cleared before every parse, so
        // every Valid is 0 then, and a name an older entry lacks is empty.
        FromOn(1233, List("Roam",
                          Cat({F(4, 5, "RX_Freq"), F(4, 5, "TX_Freq"), From(1234, 16, B("CC")),
                               From(1234, 2, B("Slot")), FromOn(1236, Z(16, "WCName"))}),
                          Code::H, 2, Code::W, 2)),
        Record("Further", Cat({FromCall(1237, RangesFromBandPlan, F(4, 5, "AutoRepFreq", AllElements)),
                               From(1238, 0, B("ResetEn")), From(1239, 0, B("TimeTotForbid")),
                               From(1240, 0, B("ExtraByte1")), From(1242, 0, Bs({"ExtraByte2", "ExtraByte3"})),
                               From(1243, 0, B("ExtraByte4"))})),
        Record("Ext", From(1241, 0,
                           Cat({B("ExtWord", 0), B("ExtWord", 1), B("ExtByte1"), extWords,
                                Bs({"ExtByte2", "ExtByte3"}), H(3, "ExtLong"), W("ExtList", AllElements)}))),
    });
}

constexpr const char* ModelVersions[] = {"V102", "V100", "V101"};

}  // namespace

// The band texts are the older sibling's.
const FamilyDescriptor& Family() {
    static const FamilyDescriptor family{
        "ZF_LN4", "ZF-LN4", ModelVersions, 1231, 1243, Tz5130::Family().Bands, Tz5130::Family().OtherBand,
        ContactDatabaseEntries, SiblingKeyNames,
    };
    return family;
}
std::span<const TableShape> RecordTables() { return Tables; }
std::span<const TableReset> Resets() { return TheResets; }

std::span<const PayloadStep> PayloadSteps() {
    static const Steps steps = BuildPayload();
    return steps;
}

}  // namespace ZfLn4
