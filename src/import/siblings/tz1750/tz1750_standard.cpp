// The writer of the TZ1750 line: one Standard tree for every family of the line, from the records
// the families hold alike.
#include "import/siblings/tz1750/tz1750_line.h"

#include "import/siblings/sibling_steps.h"
#include "import/standard/standard_tree.h"

#include <map>

namespace Tz1750 {

using namespace Sibling;
using namespace Sibling::Build;

namespace {

// A row of another record's array field.
Nodes RowOf(const char* table, Nodes row) {
    row.front().Table = table;
    return row;
}

Nodes BuildStandard(int scanMembers) {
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
                  Group("DefineTS", "DefineTS", Row("Code", "Code", RowNames::Same))})),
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
                  FieldOf("TalkAlias", {"SctTxTalkAliasEn", "SctTxTalkAliasKind", "SctRxTalkAliasDis", "SctTalkAliasForm"}),
                  Whole(FieldOf("TalkAlias", {"ExTxTalkAliasName"}))})),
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
                       "roam_forbid", "set_tdma_item_en", "NormalEmgCode", "mul_emg", "random_emg"}))),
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
                        MemberNodes("CHs", scanMembers, Fs({"CH_Index", "Zone_Index"}, Member))}))),
        Root("CBs", nullptr, Items("CB", "CB", true, Fs({"ID", "Valid", "CallID", "Num", "CBName"}))),
        Root("Contacts", nullptr,
             Items("Contact", "Contact", true,
                   Fs({"ID", "Valid", "Call_Type", "Name", "City", "Code", "Ring", "CallSign", "Prov", "Country",
                       "Remarks", "MyFriend"}))),
        Root("RX_Contacts", nullptr, {}),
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

}  // namespace

std::span<const NodeStep> LineStandardSteps(int scanMembers) {
    static std::map<int, const Nodes> built;
    auto it = built.find(scanMembers);
    if (it == built.end()) it = built.emplace(scanMembers, BuildStandard(scanMembers)).first;
    return it->second;
}

void LineToStandard(const Records& records, const FamilyDescriptor& family, int scanMembers, StandardTree& tree) {
    WriteStandard(records, family, LineStandardSteps(scanMembers), tree);
}

}  // namespace Tz1750
