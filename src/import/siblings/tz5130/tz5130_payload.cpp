#include "import/siblings/tz5130/tz5130_payload.h"
#include "import/siblings/sibling_fields.h"
#include "import/siblings/sibling_resets.h"

#include "app/bands.h"
#include "import/siblings/sibling_steps.h"
#include "model/table_sets.h"

namespace Tz5130 {

using namespace Sibling;
using namespace Sibling::Build;
using enum Held;

namespace {

// ---- Descriptor ------------------------------------------------------------------------------

constexpr const char* ModelVersions[] = {"V102", "V100", "V101"};
constexpr BandName Bands[] = {
    {1, "UHF {Rx(400 - 480MHz) Tx(430-440MHz)} VHF {Rx(136-174MHz) Tx(144-146 MHz)}"},
    {2, "UHF {Rx(400-480MHz) Tx(420-450MHz)} VHF {Rx(136-174MHz) Tx(144-148 MHz)}"},
    {3, "UHF {Rx(400-480MHz) Tx(430-440MHz)} VHF {Rx(136-174MHz) Tx(144-146 MHz)}"},
    {4, "UHF {Rx(400-480MHz) Tx(420-450MHz)} MHF{Rx(222-225MHz) Tx(222-225MHz)} VHF{Rx(136-174MHz) Tx(144-148 MHz)}"},
    {5, "UHF{434 - 438 MHz} VHF{144 - 146 MHz}"},
    {6, "UHF{403 - 470 MHz} VHF{136 - 174 MHz}"},
    {7, "UHF{400 - 520 MHz} VHF{136 - 174 MHz}"},
    {8, "UHF{400-520MHz} MHF{222-225MHz} VHF{136-174MHz}"},
};

const FamilyDescriptor TheFamily{
    "TZ5130", "TZ5130E", ModelVersions, 1231, 1244, Bands, "UHF{400 - 480 MHz} VHF{136 - 174 MHz}",
    ContactDatabaseEntries, SiblingKeyNames,
};

// ---- Record variables ------------------------------------------------------------------------

constexpr FieldShape HeadFields[] = {{"Model", Text, 8}, {"Band", I16}, {"Version", Text, 4}, {"ContactStore", I16}};
constexpr FieldShape Tone5Fields[] = {
    {"UncodeAck", U8}, {"UncodeToneSet", U8}, {"UncodeToneCount", U8}, {"UncodeToneLong", U8},
    {"EncodeDelay", U8}, {"EndTM", U8}, {"LockOutTM", U8}, {"UncodeResetTime", U8},
    {"FirstDelay", I16}, {"Beep", I16}, {"ANI_InterChar", I16}, {"StopTimeCode", I16}, {"StopTime", I16},
    {"DecodeTime", I16}, {"FirstDelayAfterStop", I16}, {"UncodeTones2", Text, 7}, {"DefineTS", I16, 0, 16},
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
    {"ScanFreq", F32, 0, 4}, {"UhfAutoRep", U8}, {"VhfAutoRep", U8}, {"CurTalkPathHold", U8}, {"PriZoneA", U8},
    {"PriZoneB", U8}, {"EnSoundEffect", U8}, {"MsgOacsuSet", U8}, {"DigiMoniCc", U8}, {"DigiMoniId", U8},
    {"DigiMoniSlot", U8}, {"LastCallDis", U8}, {"EarMaxVol", U8}, {"GpsTextUsed", U8}, {"RecordDelay", U8},
    {"CallModeDisKind", U8}, {"CallSignRedDis", U8}, {"MeasurePeriod", U8}, {"MenuDisWorkContact", U8},
    {"KeyVoiceSet", U8}, {"DisUnitSet", U8}, {"Knob_Lock", U8}, {"Keyboard_Lock", U8}, {"SideKey_Lock", U8},
    {"TxLastCallDis", U8}, {"ForcedLock", U8}, {"SmsFormat", U8}, {"AutoRepeaterB", U8}, {"BookOwnId", U8},
};
constexpr FieldShape StartChFields[] = {{"StartChUse", U8},    {"StartZone1", U8},    {"StartZone2", U8},
                                       {"StartCurChan1", U8}, {"StartCurChan2", U8}, {"LastHeardChanSet", U8}};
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
    {"R2ToneDecGroup", I16}, {"link_measure", U8}, {"simplex", U8}, {"DigiAprsUpDate", U8},
    {"DigiAprsUpNum", U8}, {"rec_only", U8},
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
constexpr FieldShape OffsetFields[] = {{"Offset", F64}};
constexpr FieldShape RangeFields[] = {{"Range", F64, 0, 4}};
constexpr FieldShape AprsFields[] = {
    {"AprsTxSpace", I16}, {"AprsFixTime", I16}, {"AprsTxPower", U8}, {"FixPoinsion", I16}, {"LatiDegree", I16},
    {"LatiMinInt", I16}, {"LatiMinMark", I16}, {"LatiKind", I16}, {"LongtiDegree", I16}, {"LongtiMinInt", I16},
    {"LongtiMinMark", I16}, {"LongtiKind", I16}, {"DigiUpChan", I16, 0, 8}, {"DigiUpId", I32},
    {"DigiUpAttr", U8}, {"DigiAprsSlot", U8},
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
    {"StartCh", 0, 1, StartChFields},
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
    {"AutoRepFreq", 0, 1, RangeFields},
    {"APRS", 0, 1, AprsFields},
};

// ---- Resets of the counted lists -------------------------------------------------------------


const TableReset TheResets[] = {
    {"InfoCode", InfoCodeReset}, {"Info", InfoReset},       {"EncInfo", EncInfoReset},
    {"Inf", InfReset},           {"SContent", SContentReset}, {"OneKeys", OneKeysReset},
    {"Channel", IdValid},        {"Person", IdValid},       {"Zone", ZoneReset},
    {"Scan", ScanReset},         {"CB", CbReset},           {"Contact", ContactReset},
    {"PreSMS", IdValid},         {"FM", FmReset},           {"GCall", GCallReset},
    {"EMG_Code", EmgReset},      {"AutoRepFreqs", OffsetReset}, {"Tone2_Decode", Tone2DecodeReset},
};

// Files before the repeater ranges were stored take them from the band plan in force: VHF lower and
// upper, then UHF lower and upper receive limit.
void RangesFromBandPlan(Records& r) {
    Table& t = r["AutoRepFreq"];
    const BandLimits& band = CurrentBand();
    t.SetNumber(0, 0, 0, band.BandRxMin[1]);
    t.SetNumber(0, 0, 1, band.BandRxMax[1]);
    t.SetNumber(0, 0, 2, band.BandRxMin[0]);
    t.SetNumber(0, 0, 3, band.BandRxMax[0]);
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
    return Cat({
        Record("Head", Cat({T(8, "Model"), W("Band"), T(4, "Version"), From(1242, 1, B("ContactStore"))})),
        Record("Tone5", Cat({Bs({"UncodeAck", "UncodeToneSet", "UncodeToneCount", "UncodeToneLong"}),
                             Until(1234, Z(6, "UncodeTones2")), FromOn(1235, Z(7, "UncodeTones2")),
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
                    Z(14, "Start_Char2"), Bs({"PfLongTime", "VolNoteEn", "AutoRepeater"}),
                    From(1239, 0, B("AutoRepeaterB")), Bs({"DigiMoni", "ManDownWait", "AnaHoldTime", "DateDisKind"}),
                    F(4, 5, "ScanFreq", AllElements),
                    Bs({"UhfAutoRep", "VhfAutoRep", "CurTalkPathHold", "PriZoneA", "PriZoneB", "EnSoundEffect",
                        "MsgOacsuSet", "DigiMoniCc", "DigiMoniId", "DigiMoniSlot", "LastCallDis", "EarMaxVol",
                        "GpsTextUsed", "RecordDelay", "CallModeDisKind"}),
                    From(1240, 0, B("BookOwnId"))})),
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
                  Z(16, "Name"), B("R2ToneDecGroup"), From(1235, 0, B("link_measure")), From(1237, 0, B("simplex")),
                  From(1241, 0, Bs({"DigiAprsUpDate", "DigiAprsUpNum"})), From(1244, 0, B("rec_only"))}),
             Code::H, 2, Code::W, 2),
        List("Person", Cat({H(3, "Code"), Z(16, "Name")})),
        List("Zone", Cat({B("CHs"), Members("CHs", 250, W("CH_Index", Member)), W("CurWorkCH"), W("CurWorkCH_Sub"),
                          Z(16, "ZoneName")})),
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
        FromOn(1234, Friends()),
        List("PreSMS", Z(200, "Context")),
        List("FM", Cat({B("Scan"), F(2, 2, "RxFre")})),
        List("GCall", Cat({Z(35, "G_Name"), B("G_Count"), Members("G_Count", 64, H(2, "ContactID", Member))})),
        List("EMG_Code", Cat({H(2, "Code_N"), H(2, "Code_E")})),
        List("AutoRepFreqs", F(3, 5, "Offset")),
        List("Tone2_Decode", Cat({F(2, 1, "FirstTone"), F(2, 1, "SecondTone"), B("Decode_ACK"), Z(16, "ToneShow")})),
        toneTip("ToneTipS"),
        toneTip("ToneTipE"),
        toneTip("ToneTipO"),
        Record("Gps", Z(32, "GpsExampleText")),
        FromCall(1238, RangesFromBandPlan, Record("AutoRepFreq", F(4, 5, "Range", AllElements))),
        Record("Option", Cat({From(1232, 0, B("CallSignRedDis")), From(1233, 5, B("MeasurePeriod")),
                              From(1234, 0, B("MenuDisWorkContact")),
                              From(1235, 0,
                                   Bs({"KeyVoiceSet", "DisUnitSet", "Knob_Lock", "Keyboard_Lock", "SideKey_Lock",
                                       "TxLastCallDis"})),
                              From(1236, 0, Bs({"ForcedLock", "SmsFormat"}))})),
        Record("APRS", Cat({From(1241, 0, Bs({"AprsTxSpace", "AprsFixTime", "AprsTxPower", "FixPoinsion"})),
                            From(1241, 23, B("LatiDegree")),
                            From(1241, 0, Bs({"LatiMinInt", "LatiMinMark", "LatiKind"})),
                            From(1241, 113, B("LongtiDegree")),
                            From(1241, 0, Bs({"LongtiMinInt", "LongtiMinMark", "LongtiKind", "DigiUpAttr", "DigiAprsSlot"})),
                            From(1241, 1, H(3, "DigiUpId")), From(1241, 4002, W("DigiUpChan", AllElements))})),
        Record("StartCh", Cat({From(1241, 0, Bs({"StartChUse", "StartZone1", "StartZone2", "StartCurChan1", "StartCurChan2"})),
                               From(1243, 0, B("LastHeardChanSet"))})),
    });
}

// ---- Standard sections -----------------------------------------------------------------------

Nodes BuildStandard() {
    const Nodes infoFields = Fs({"ID", "Valid", "CodeType", "ToneSet", "ToneCount", "ToneLong", "Tones", "ToneShow"});
    const Nodes dtmfCode = Fs({"Length", "Code"});
    const Nodes toneTip = Fs({"Freq", "Time"});
    return Cat({
        Root("Model", "Head", {}, RootValue::FieldText),
        Root("Band", "Head", {}, RootValue::Band),
        Root("Version", "Head", {}, RootValue::FieldText),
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
                      "Start_Char2", "PfLongTime", "VolNoteEn", "AutoRepeater", "AutoRepeaterB", "BookOwnId",
                      "DigiMoni", "AprsUpDate", "AprsTxFreq", "ManDownWait", "AnaHoldTime", "DateDisKind"}),
                  Row("VfoScanFreq", "ScanFreq", RowNames::Prefix),
                  Fs({"UhfAutoRep", "VhfAutoRep", "CurTalkPathHold", "PriZoneA", "PriZoneB", "EnSoundEffect",
                      "MsgOacsuSet", "DigiMoniCc", "DigiMoniId", "DigiMoniSlot", "LastCallDis", "EarMaxVol",
                      "GpsTextUsed", "RecordDelay", "CallModeDisKind", "CallSignRedDis", "MeasurePeriod",
                      "MenuDisWorkContact", "KeyVoiceSet", "DisUnitSet", "Knob_Lock", "Keyboard_Lock", "SideKey_Lock",
                      "TxLastCallDis", "ForcedLock", "SmsFormat"}),
                  FieldOf("StartCh", {"StartChUse", "StartZone1", "StartZone2", "StartCurChan1", "StartCurChan2",
                                      "LastHeardChanSet"})})),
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
                       "Alone", "EMG_Kind", "Name", "R2ToneDecGroup", "link_measure", "simplex", "DigiAprsUpDate",
                       "DigiAprsUpNum", "rec_only"}))),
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
        Root("AutoRepFreq", "AutoRepFreq", Row("AutoRepFreq", "Range", RowNames::Index)),
        Root("APRS", "APRS",
             Cat({Fs({"AprsTxSpace", "AprsFixTime", "AprsTxPower", "FixPoinsion", "LatiDegree", "LatiMinInt",
                      "LatiMinMark", "LatiKind", "LongtiDegree", "LongtiMinInt", "LongtiMinMark", "LongtiKind",
                      "DigiUpAttr", "DigiAprsSlot", "DigiUpId"}),
                  Row("DigiUpChan", "DigiUpChan", RowNames::Prefix)})),
    });
}

}  // namespace

const FamilyDescriptor& Family() { return TheFamily; }
std::span<const TableShape> RecordTables() { return Tables; }
std::span<const TableReset> Resets() { return TheResets; }

std::span<const PayloadStep> PayloadSteps() {
    static const Steps steps = BuildPayload();
    return steps;
}

std::span<const NodeStep> StandardSteps() {
    static const Nodes nodes = BuildStandard();
    return nodes;
}

}  // namespace Tz5130
