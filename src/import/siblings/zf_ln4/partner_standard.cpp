#include "import/siblings/zf_ln4/partner_standard.h"

#include "import/siblings/sibling_steps.h"
#include "platform/tz_error.h"

namespace Partner {

using namespace Sibling;
using namespace Sibling::Build;

namespace {

Nodes BuildStandard(Kind kind) {
    const bool x = kind == Kind::ZfLn4x;
    const Nodes infoFields = Fs({"ID", "Valid", "CodeType", "ToneSet", "ToneCount", "ToneLong", "Tones", "ToneShow"});
    const Nodes dtmfCode = Fs({"Length", "Code"});
    const Nodes toneTip = Fs({"Freq", "Time"});
    Nodes ranges = Row("AutoRepFreq", "AutoRepFreq", RowNames::Prefix);
    ranges.front().Table = "Further";
    const Nodes flagNodes =
        x ? Fs({"ForcedLock", "CallSignRedDis", "DisUnitSet", "Knob_Lock", "Keyboard_Lock", "SideKey_Lock",
                "WorkCharDisColour", "WorkBackPic", "WanderEffectWait", "TxLastCallDis", "SmsFormat", "KeyVoiceSet"})
          : Fs({"ForcedLock", "CallSignRedDis", "DisUnitSet", "Knob_Lock", "Keyboard_Lock", "SideKey_Lock",
                "AutoRepeaterB", "TxLastCallDis", "SmsFormat", "KeyVoiceSet"});
    const Nodes channelTail =
        x ? Fs({"link_measure", "simplex", "AprsUpKind", "AprsUpDate", "DigiAprsUpDate", "DigiAprsUpNum",
                "Offset_Fre_Ex", "CurRoamZone", "Response", "roam_forbid", "set_tdma_item_en", "NormalEmgCode",
                "rec_only"})
          : Fs({"link_measure", "simplex"});
    return Cat({
        Root("Model", "Head", {}, RootValue::FieldText),
        Root("Band", "Head", {}, RootValue::Band),
        Root("Version", "Head", {}, RootValue::FieldText),
        Root("5Tone", "Tone5",
             Cat({Fs({"UncodeAck", "UncodeToneSet", "UncodeToneCount", "UncodeToneLong", "EncodeDelay", "EndTM",
                      "LockOutTM", "UncodeResetTime", "FirstDelay", "Beep", "ANI_InterChar", "StopTimeCode", "StopTime",
                      "DecodeTime", "FirstDelayAfterStop"}),
                  Fs({x ? "UncodeTones2" : "UncodeTones"}),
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
                      "Start_Char2", "PfLongTime", "VolNoteEn", "AutoRepeater", "DigiMoni", "AprsUpDate", "AprsTxFreq",
                      "ManDownWait", "AnaHoldTime", "DateDisKind"}),
                  Row("VfoScanFreq", "VfoScanFreq", RowNames::Prefix),
                  Fs({"UhfAutoRep", "VhfAutoRep", "CurTalkPathHold", "PriZoneA", "PriZoneB", "EnSoundEffect",
                      "MsgOacsuSet", "DigiMoniCc", "DigiMoniId", "DigiMoniSlot", "LastCallDis", "EarMaxVol",
                      "GpsTextUsed", "RecordDelay", "CallModeDisKind", "BlueToothOn", "MicInBlueTooth",
                      "SpkInBlueTooth", "WtRecordNote", "MeasurePeriod", "BhtMicGain", "BhtSpkGain", "ChanNumDisKind",
                      "MenuDisWorkContact", "WanderPerod"}),
                  flagNodes, x ? FieldOf("Further", {"AutoRepeaterB"}) : Nodes{}, ranges,
                  x ? Cat({FieldOf("Further",
                                   {"BookOwnId", "AprsDistanceDis", "StartChUse", "StartZone1", "StartZone2",
                                    "StartCurChan1", "StartCurChan2", "MenuLowPower", "BsModeCheck", "TimeBsCheck",
                                    "BsCheckTimes", "FixRomanStartOp", "TxDimWait", "DiviDisEn", "LastHeardChanSet",
                                    "ChanNameColour", "OutRepNote", "RxDimWait", "TimeRoamOn", "CurRoamZone",
                                    "RoamEffectChanDis", "FixTimeMute", "ComVersion"}),
                           FieldOf("TalkAlias", {"SctTxTalkAliasEn", "SctTxTalkAliasKind", "SctRxTalkAliasDis",
                                                 "SctTalkAliasForm"}),
                           // The alias goes over as the radio holds it: all 27 characters.
                           Whole(FieldOf("TalkAlias", {"ExTxTalkAliasName"}))})
                    : FieldOf("Further", {"ResetEn", "TimeTotForbid"})})),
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
                   Cat({Fs({"ID", "Valid", "RX_Fre", "Dup", "Offset_Fre", "Type", "Power", "WN", "Invert", "OVIE",
                            "OacsuSet", "TalkAround", "Dec_Type", "Dec_CTCSS", "Dec_DCS", "Enc_Type", "Enc_CTCSS",
                            "Enc_DCS", "Define_CTCSS", "Call_ID", "Own_ID", "Ptt_ID", "RepLock", "SQLCON", "ScanList",
                            "GroupID", "RPGA", "RPGRCODE_2T", "RPGRCODE_5T", "DTMFCode", "CC", "Slot", "TDMA", "TRUNK",
                            "BS_Mode", "EMG_Key", "Alone", "EMG_Kind", "Name", "R2ToneDecGroup"}),
                        channelTail}))),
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
        // ZF-LN4 offsets carry tone fields as siblings of each offset node: filled after the walk.
        Root("AutoRepFreqs", nullptr, x ? IndexLeaves("AutoRepFreqs", "Offset") : Nodes{}),
        Root("Tone2_Decodes", nullptr,
             Items("Tone2_Decode", "Tone2_Decode", true,
                   Fs({"ID", "Valid", "FirstTone", "SecondTone", "Decode_ACK", "ToneShow"}))),
        Root("Opt_ToneTip", nullptr,
             Cat({Items("S", "ToneTipS", false, toneTip), Items("E", "ToneTipE", false, toneTip),
                  Items("O", "ToneTipO", false, toneTip)})),
        Root("GpsExampleText", "Gps", {}, RootValue::FieldText),
        Root("Wander_CHs", nullptr,
             Items("Wander_CH", "Roam", true, Fs({"Valid", "RX_Freq", "TX_Freq", "CC", "Slot", "WCName"}))),
        x ? Root("RomaZones", nullptr,
                 Items("RomaZone", "RomaZone", true,
                       Cat({Fs({"ID", "Valid", "Name"}),
                            MemberNodes("RomaCH_Count", 64, Fs({"RomaCH_Index"}, Member))})))
          : Nodes{},
        Root("APRS", "APRS",
             Cat({Fs({"AprsUpDate", "AprsTxFreq", "AprsTxDelay", "AprsTxCdt", "AprsCtc", "AprsDcs", "AprsTxSpace",
                      "AprsFixTime", "AprsBeep", "FixPoinsion", "LatiDegree", "LatiMinInt", "LatiMinMark", "LatiKind",
                      "LongtiDegree", "LongtiMinInt", "LongtiMinMark", "LongtiKind", "DestAdd", "DestId", "SourceAdd",
                      "SourceId", "GateAdd", "GpsTable", "GpsIcon", "AprsTxText", "AprsTxPower", "AprsPrewave"}),
                  x ? Cat({Fs({"AprsUpKind", "DigiAprsUpDate", "DigiUpNum"}), Row("DigiUpChan", "DigiUpChan", RowNames::Prefix),
                           Fs({"DigiUpId", "DigiUpAttr", "AprsRoamSet", "AprsBsEnWait", "AnaAprsBusy"}),
                           Row("DigiAprsSlot", "DigiAprsSlot", RowNames::Prefix)})
                    : Nodes{}})),
    });
}

// Each offset as a node named by its index, then its six tone fields as siblings.
void WriteOffsets(const Records& records, StandardTree& tree) {
    int32_t section = -1;
    for (int32_t r = 0; r >= 0 && r < tree.Count() && section < 0; r = tree.Node(r).Next)
        if (tree.Name(r) == QLatin1String("AutoRepFreqs")) section = r;
    if (section < 0) throw TzError(ErrorKind::Bug, QStringLiteral("No offset section in the tree"));
    const Table& t = records["AutoRepFreqs"];
    const int offset = t.Field("Offset");
    static constexpr const char* Tones[] = {"DeCdtSet", "DeCtcSet", "DeDcsCode", "EnCdtSet", "EnCtcSet", "EnDcsCode"};
    for (int e = 0; e < t.Entries(); ++e) {
        tree.Standard_Add_Child(QString::number(e), ValueText(t, e, offset, 0), section);
        for (const char* name : Tones)
            tree.Standard_Add_Child(QString::fromLatin1(name), ValueText(t, e, t.Field(name), 0), section);
    }
}

}  // namespace

void UnpackFlags(Records& records, Kind kind) {
    Table& t = records["Option"];
    const int64_t first = t.At(0, t.Field("FlagByte1")).I;
    const int64_t second = t.At(0, t.Field("FlagByte2")).I;
    static constexpr const char* FirstBits[] = {"ForcedLock", "CallSignRedDis", "DisUnitSet",
                                                "Knob_Lock",  "Keyboard_Lock",  "SideKey_Lock"};
    for (int b = 0; b < 6; ++b) t.SetNumber(0, t.Field(FirstBits[b]), 0, static_cast<double>((first >> b) & 1));
    if (kind == Kind::ZfLn4) {
        t.SetNumber(0, t.Field("AutoRepeaterB"), 0, static_cast<double>((first >> 6) & 3));
    } else {
        t.SetNumber(0, t.Field("WorkCharDisColour"), 0, static_cast<double>((first >> 6) & 1));
        t.SetNumber(0, t.Field("WorkBackPic"), 0, static_cast<double>((first >> 7) & 1));
    }
    t.SetNumber(0, t.Field("TxLastCallDis"), 0, static_cast<double>(second & 1));
    t.SetNumber(0, t.Field("SmsFormat"), 0, static_cast<double>((second >> 1) & 1));
    t.SetNumber(0, t.Field("KeyVoiceSet"), 0, static_cast<double>((second >> 4) & 15));
}

std::span<const NodeStep> StandardSteps(Kind kind) {
    static const Nodes ln4 = BuildStandard(Kind::ZfLn4);
    static const Nodes ln4x = BuildStandard(Kind::ZfLn4x);
    return kind == Kind::ZfLn4 ? ln4 : ln4x;
}

void WriteStandard(const Records& records, const FamilyDescriptor& family, Kind kind, StandardTree& tree) {
    Sibling::WriteStandard(records, family, StandardSteps(kind), tree);
    if (kind == Kind::ZfLn4) WriteOffsets(records, tree);
}

}  // namespace Partner
