#pragma once
// The payload sections and Standard nodes the families share, as step and node runs (sibling_steps.h):
// a family's payload is these runs in its order, with its own steps where it differs.
#include "app/bands.h"
#include "import/siblings/sibling_steps.h"
#include "model/table_sets.h"

namespace Sibling::Build {

// What a builder of steps or nodes gives, built on first use and kept for the run.
template <auto Build>
const auto& Built() {
    static const auto run = Build();
    return run;
}

// ---- Payload ---------------------------------------------------------------------------------

// For files from before the repeater ranges were stored: the band plan in force gives them, VHF lower
// and upper, then UHF lower and upper receive limit, as the four elements of the field.
inline void RangesFromBandPlan(Records& r, const char* table, const char* field) {
    Table& t = r[table];
    const int f = t.Field(field);
    const BandLimits& band = CurrentBand();
    t.SetNumber(0, f, 0, band.BandRxMin[1]);
    t.SetNumber(0, f, 1, band.BandRxMax[1]);
    t.SetNumber(0, f, 2, band.BandRxMin[0]);
    t.SetNumber(0, f, 3, band.BandRxMax[0]);
}

// The head; `store` reads what follows the version (the contact storage byte, or nothing).
inline Steps HeadRecord(const Steps& store) {
    return Record("Head", Cat({T(8, "Model"), W("Band"), T(4, "Version"), store}));
}

// The 5-Tone settings' four leading bytes, and their timing after the decode tones.
inline Steps Tone5Lead() { return Bs({"UncodeAck", "UncodeToneSet", "UncodeToneCount", "UncodeToneLong"}); }
inline Steps Tone5Timing() {
    return Bs({"EncodeDelay", "EndTM", "LockOutTM", "UncodeResetTime", "FirstDelay", "Beep", "ANI_InterChar",
               "StopTimeCode", "StopTime", "DecodeTime", "FirstDelayAfterStop"});
}

// A single code of tones: its count, and only when there are tones, the tones and their settings.
inline Steps ToneBlock(const char* table) {
    return Record(
        table,
        Cat({B("ToneCount"), If(Op::IfSet, nullptr, "ToneCount", Cat({Z(40, "Tones"), B("ToneSet"), B("ToneLong")}))}));
}
// A single DTMF code: its length, and only when it has one, the code.
inline Steps DtmfCode(const char* table) {
    return Record(table, Cat({B("Length"), If(Op::IfSet, nullptr, "Length", Z(16, "Code"))}));
}

// The 5-Tone code lists after the 5-Tone settings.
inline Steps FiveToneLists() {
    return Cat({
        List("InfoCode", Cat({Bs({"CodeType", "UncodeAck", "ToneCount"}), Z(13, "Tones"), Z(16, "ToneShow")})),
        ToneBlock("InfoStart"),
        ToneBlock("InfoEnd"),
        List("Info", Cat({Bs({"CodeType", "ToneSet", "ToneCount", "ToneLong"}), Z(40, "Tones"), Z(8, "ToneShow")})),
    });
}

// DTMF codes and settings, then the 2-Tone settings and codes.
inline Steps DtmfAndTwoTone() {
    return Cat({
        List("EncInfo", Cat({B("Length"), Z(16, "Code")})),
        DtmfCode("EncStart"),
        DtmfCode("EncEnd"),
        DtmfCode("Kill"),
        DtmfCode("Stun"),
        Record("DTMF", Cat({Bs({"InterCode", "GroupCode", "UncodeAck", "TM", "EncodeDelay", "DECTM"}), T(3, "ID"),
                            Bs({"Beep", "ENDTM", "LOCKOUTTM", "Speed", "PTTID", "D_Code"})})),
        Record("Tone2", Bs({"Tone1", "Tone2", "LongTone", "Interval", "ResetTime", "Beep"})),
        List("Inf", Cat({F(2, 1, "FirstTone"), F(2, 1, "SecondTone"), Z(8, "ToneShow")})),
    });
}

// The settings of the TZ5130 line from their start to the second power-on text.
inline Steps OptionLead() {
    return Cat({Bs({"Beep", "DSP", "KeyLock", "AutoPowerOff", "TOT", "Language", "StartDspSet", "Password", "Step",
                    "SQL1", "SQL2", "PowerSave", "VOX", "VOX_Delay", "ScanType", "MicLevel"}),
                B("PfKey", AllElements),
                Bs({"RMV1",    "RMV2",      "STE_Type",  "STE_Freq", "GroupTalkHold", "PersonTalkHold",
                    "PreWave", "Preamble",  "Work_FMCH", "FM_VFO",   "Work_Zone1",    "Work_Zone2",
                    "FM_En",   "Record_En", "FailAlarm", "MonType",  "Lightness",     "AutoBKLightTime",
                    "Gps",     "MsgRing",   "FreqDis",   "FmMon",    "MainState",     "SubMode",
                    "TBST",    "CallRing",  "TmZone",    "TalkTips", "OverVoice",     "VoxHeadset"}),
                Z(14, "Start_Char"), Z(8, "Password_Char"),
                Bs({"Voice_Note", "SqOnVoice", "IdleWait", "MissCallFilter", "Boot_Sound", "TalkOverPoint", "MaxVol",
                    "DigiStunKillEn", "RemoteMoniEn", "GpsReplyEn", "ContactOutSetEn"}),
                Z(14, "Start_Char2")});
}
// ... and the run after the VFO scan limits.
inline Steps OptionMid() {
    return Bs({"UhfAutoRep", "VhfAutoRep", "CurTalkPathHold", "PriZoneA", "PriZoneB", "EnSoundEffect", "MsgOacsuSet",
               "DigiMoniCc", "DigiMoniId", "DigiMoniSlot", "LastCallDis", "EarMaxVol", "GpsTextUsed", "RecordDelay",
               "CallModeDisKind"});
}
// The Bluetooth to roaming-period bytes as the later models of the line added them.
inline Steps OptionBluetooth() {
    return Cat(
        {From(1232, 0, Bs({"BlueToothOn", "MicInBlueTooth", "SpkInBlueTooth", "WtRecordNote"})),
         From(1235, 5, B("MeasurePeriod")),
         From(1236, 0, Bs({"BhtMicGain", "BhtSpkGain", "ChanNumDisKind", "MenuDisWorkContact", "WanderPerod"}))});
}

// The settings of the partner and TZ1750 lines from their start to the roaming period.
inline Steps OptionToRoaming() {
    return Cat(
        {OptionLead(),
         Bs({"PfLongTime", "VolNoteEn", "AutoRepeater", "DigiMoni", "ManDownWait", "AnaHoldTime", "DateDisKind"}),
         F(4, 5, "VfoScanFreq", AllElements), OptionMid(), OptionBluetooth()});
}

// The later settings of the partner and TZ6240 lines, each group from the version that added it:
// the repeater switch and ranges (`older` gives the ranges to older files) to the firmware version.
inline Steps RepeatersToVersion(OlderRule older) {
    return Cat({From(1241, 0, B("AutoRepeaterB")), FromCall(1241, older, F(4, 5, "AutoRepFreq", AllElements)),
                From(1242, 0, B("BookOwnId")), From(1243, 0, B("AprsDistanceDis")),
                From(1245, 0, Bs({"StartChUse", "StartZone1", "StartZone2"})),
                From(1245, 250, Bs({"StartCurChan1", "StartCurChan2"})), From(1245, 0, B("MenuLowPower")),
                From(1247, 0, Bs({"BsModeCheck", "TimeBsCheck"})),
                From(1248, 0, Bs({"BsCheckTimes", "FixRomanStartOp"})), From(1249, 0, B("TxDimWait")),
                From(1251, 0, Bs({"DiviDisEn", "LastHeardChanSet"})),
                From(1255, 0, Bs({"ChanNameColour", "OutRepNote", "RxDimWait", "TimeRoamOn", "CurRoamZone"})),
                From(1256, 0, Bs({"RoamEffectChanDis", "FixTimeMute"})), From(1257, 0, B("ComVersion"))});
}

// The alarm settings, then the one-key calls.
inline Steps AlertSettings() {
    return Cat({Bs({"AnaKind", "ToneType", "Tone_ID", "Time", "Tx_Time", "Rx_Time"}), W("AnaChan"),
                Bs({"Set", "Cycle", "DigiKind"}), W("DigiChan"),
                Bs({"Digi_Time", "Digi_Tx_Time", "Digi_Rx_Time", "Digi_Set", "Digi_Cycle", "AloneTime", "AloneProTime",
                    "AloneAck", "DigiAlarmRevEn", "CallType"}),
                H(4, "CallCode")});
}
inline Steps OneKeyCalls() {
    return Cat({
        Record("QCall", Cat({B("Kind"), If(Op::IfSet, nullptr, "Kind", W("Call_ID"))})),
        List("SContent", Z(32, "Content")),
        List("OneKeys", Cat({Bs({"Kind", "MenuType", "CallAttr"}), H(2, "CallList"), Bs({"CallKind", "Content_ID"})})),
    });
}
inline Steps AlertAndOneKey() { return Cat({Record("Alert", AlertSettings()), OneKeyCalls()}); }

// The channel list: H2 count, W index, the record up to its name, then the family's `tail`.
inline Steps ChannelList(const Steps& tail) {
    return List(
        "Channel",
        Cat({F(4, 5, "RX_Fre"), B("Dup"), F(4, 5, "Offset_Fre"),
             Bs({"Type", "Power", "WN", "Invert", "OVIE", "OacsuSet", "TalkAround", "Dec_Type", "Dec_CTCSS"}),
             W("Dec_DCS"), Bs({"Enc_Type", "Enc_CTCSS"}), W("Enc_DCS"), W("Define_CTCSS"), H(2, "Call_ID"),
             Bs({"Own_ID", "Ptt_ID", "RepLock", "SQLCON", "ScanList", "GroupID", "RPGA", "RPGRCODE_2T", "RPGRCODE_5T",
                 "DTMFCode", "CC", "Slot", "TDMA", "TRUNK", "BS_Mode", "EMG_Key", "Alone", "EMG_Kind"}),
             Z(16, "Name"), tail}),
        Code::H, 2, Code::W, 2);
}

// Radio IDs with names of `nameChars` characters, and zones.
inline Steps PersonList(int nameChars) { return List("Person", Cat({H(3, "Code"), Z(nameChars, "Name")})); }
inline Steps ZoneList() {
    return List("Zone", Cat({B("CHs"), Members("CHs", 250, W("CH_Index", Member)), W("CurWorkCH"), W("CurWorkCH_Sub"),
                             Z(16, "ZoneName")}));
}
// Scan lists; `more` is read between the settings and the members.
inline Steps ScanLists(const Steps& more) {
    return List(
        "Scan",
        Cat({Z(16, "Name"), Bs({"Scn_Mode", "Scn_PriorityCh"}), W("Scn_PriorityCH1"), W("Scn_PriorityCH2"),
             Bs({"Scn_RevertCh", "Scn_LookBackTimeA", "Scn_LookBackTimeB", "Scn_DropoutDelay", "Scn_DwellTime"}), more,
             B("CHs"), Members("CHs", 50, Cat({B("Zone_Index", Member), W("CH_Index", Member)}))}));
}

inline Steps CallBookList() { return List("CB", Cat({B("Num"), Tc("CallID"), Z(15, "CBName")})); }
// The contacts: one compressed block when the head's ContactStore is 1, else plain records.
inline Steps ContactBlock() {
    return Cat({If(Op::IfOne, "Head", "ContactStore", Compressed("Contact")),
                If(Op::IfNotOne, "Head", "ContactStore",
                   List("Contact",
                        Cat({B("Call_Type"), H(4, "Code"), B("Ring"), Z(16, "Name"), Z(15, "City"), Z(8, "CallSign"),
                             Z(16, "Prov"), Z(16, "Country"), Z(16, "Remarks")}),
                        Code::H, 2, Code::W, 2))});
}

inline Steps ToneTipRecord(const char* table) { return Record(table, Cat({H(2, "Freq"), H(2, "Time")})); }
// Messages to the GPS example text: `offset` reads a repeater offset, `melodies` the tone tips
// some families add after the three of every family.
inline Steps SmallTables(const Steps& offset, const Steps& melodies) {
    return Cat({
        List("PreSMS", Z(200, "Context")),
        List("FM", Cat({B("Scan"), F(2, 2, "RxFre")})),
        List("GCall", Cat({Z(35, "G_Name"), B("G_Count"), Members("G_Count", 64, H(2, "ContactID", Member))})),
        List("EMG_Code", Cat({H(2, "Code_N"), H(2, "Code_E")})),
        List("AutoRepFreqs", offset),
        List("Tone2_Decode", Cat({F(2, 1, "FirstTone"), F(2, 1, "SecondTone"), B("Decode_ACK"), Z(16, "ToneShow")})),
        ToneTipRecord("ToneTipS"),
        ToneTipRecord("ToneTipE"),
        ToneTipRecord("ToneTipO"),
        melodies,
        Record("Gps", Z(32, "GpsExampleText")),
    });
}

// The APRS settings up to their text; each family's later bytes follow in the same record.
inline Steps AprsLead() {
    return Cat({B("AprsUpDate"), F(4, 5, "AprsTxFreq"), Bs({"AprsTxDelay", "AprsTxCdt", "AprsCtc"}), W("AprsDcs"),
                Bs({"AprsTxSpace", "AprsFixTime", "AprsBeep", "FixPoinsion", "LatiDegree", "LatiMinInt", "LatiMinMark",
                    "LatiKind", "LongtiDegree", "LongtiMinInt", "LongtiMinMark", "LongtiKind"}),
                Z(6, "DestAdd"), B("DestId"), Z(6, "SourceAdd"), B("SourceId"), Z(20, "GateAdd"), T(1, "GpsTable"),
                T(1, "GpsIcon"), Z(60, "AprsTxText")});
}

// ---- Standard nodes --------------------------------------------------------------------------

inline Nodes HeadRoots() {
    return Cat({
        Root("Model", "Head", {}, RootValue::FieldText),
        Root("Band", "Head", {}, RootValue::Band),
        Root("Version", "Head", {}, RootValue::FieldText),
    });
}

// 5-Tone (`more` after its code lists, the decode tones as `decodeTones`), DTMF and 2-Tone.
inline Nodes SignallingRoots(const Nodes& more, const char* decodeTones = "UncodeTones2") {
    const Nodes infoFields = Fs({"ID", "Valid", "CodeType", "ToneSet", "ToneCount", "ToneLong", "Tones", "ToneShow"});
    const Nodes dtmfCode = Fs({"Length", "Code"});
    return Cat({
        Root("5Tone", "Tone5",
             Cat({Fs({"UncodeAck", "UncodeToneSet", "UncodeToneCount", "UncodeToneLong", "EncodeDelay", "EndTM",
                      "LockOutTM", "UncodeResetTime", "FirstDelay", "Beep", "ANI_InterChar", "StopTimeCode", "StopTime",
                      "DecodeTime", "FirstDelayAfterStop", decodeTones}),
                  Items("InfoCode", "InfoCode", false, Fs({"CodeType", "UncodeAck", "ToneCount", "Tones", "ToneShow"})),
                  Group("InfoStart", "InfoStart", infoFields), Group("InfoEnd", "InfoEnd", infoFields),
                  Items("Info", "Info", false, infoFields), more})),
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

// ... with the user-defined tone set after the 5-Tone code lists.
inline Nodes SignallingWithTonesRoots() {
    return SignallingRoots(Group("DefineTS", "Tone5", Row("Code", "DefineTS", RowNames::Same)));
}

// The settings of the TZ1750 and partner lines from their start to the roaming period...
inline Nodes OptionLeadNodes() {
    return Cat({Fs({"Beep", "DSP", "KeyLock", "AutoPowerOff", "TOT", "Language", "StartDspSet", "Password", "Step",
                    "SQL1", "SQL2", "PowerSave", "VOX", "VOX_Delay", "ScanType", "MicLevel"}),
                Row("PfKey", "PfKey", RowNames::Keys),
                Fs({"RMV1",           "RMV2",          "STE_Type",        "STE_Freq",    "GroupTalkHold",
                    "PersonTalkHold", "PreWave",       "Preamble",        "Work_FMCH",   "FM_VFO",
                    "Work_Zone1",     "Work_Zone2",    "FM_En",           "Record_En",   "FailAlarm",
                    "MonType",        "Lightness",     "AutoBKLightTime", "Gps",         "MsgRing",
                    "FreqDis",        "FmMon",         "MainState",       "SubMode",     "TBST",
                    "CallRing",       "TmZone",        "TalkTips",        "OverVoice",   "VoxHeadset",
                    "Start_Char",     "Password_Char", "Voice_Note",      "SqOnVoice",   "IdleWait",
                    "MissCallFilter", "Boot_Sound",    "TalkOverPoint",   "MaxVol",      "DigiStunKillEn",
                    "RemoteMoniEn",   "GpsReplyEn",    "ContactOutSetEn", "Start_Char2", "PfLongTime",
                    "VolNoteEn",      "AutoRepeater",  "DigiMoni",        "AprsUpDate",  "AprsTxFreq",
                    "ManDownWait",    "AnaHoldTime",   "DateDisKind"}),
                Row("VfoScanFreq", "VfoScanFreq", RowNames::Prefix),
                Fs({"UhfAutoRep",    "VhfAutoRep",     "CurTalkPathHold", "PriZoneA",           "PriZoneB",
                    "EnSoundEffect", "MsgOacsuSet",    "DigiMoniCc",      "DigiMoniId",         "DigiMoniSlot",
                    "LastCallDis",   "EarMaxVol",      "GpsTextUsed",     "RecordDelay",        "CallModeDisKind",
                    "BlueToothOn",   "MicInBlueTooth", "SpkInBlueTooth",  "WtRecordNote",       "MeasurePeriod",
                    "BhtMicGain",    "BhtSpkGain",     "ChanNumDisKind",  "MenuDisWorkContact", "WanderPerod"})});
}
// ... the flags to the talker alias, with the later fields read from `table` (`last`: the family's
// own last ones there).
inline Nodes OptionFlagsToAliasNodes(const char* table, std::initializer_list<const char*> last) {
    Nodes ranges = Row("AutoRepFreq", "AutoRepFreq", RowNames::Prefix);
    ranges.front().Table = table;
    return Cat(
        {Fs({"ForcedLock", "CallSignRedDis", "DisUnitSet", "Knob_Lock", "Keyboard_Lock", "SideKey_Lock",
             "WorkCharDisColour", "WorkBackPic", "WanderEffectWait", "TxLastCallDis", "SmsFormat", "KeyVoiceSet"}),
         FieldOf(table, {"AutoRepeaterB"}), ranges,
         FieldOf(table, {"BookOwnId",         "AprsDistanceDis", "StartChUse",   "StartZone1",  "StartZone2",
                         "StartCurChan1",     "StartCurChan2",   "MenuLowPower", "BsModeCheck", "TimeBsCheck",
                         "BsCheckTimes",      "FixRomanStartOp", "TxDimWait",    "DiviDisEn",   "LastHeardChanSet",
                         "ChanNameColour",    "OutRepNote",      "RxDimWait",    "TimeRoamOn",  "CurRoamZone",
                         "RoamEffectChanDis", "FixTimeMute",     "ComVersion"}),
         FieldOf(table, last),
         FieldOf("TalkAlias", {"SctTxTalkAliasEn", "SctTxTalkAliasKind", "SctRxTalkAliasDis", "SctTalkAliasForm"}),
         // The alias goes over as the radio holds it: all 27 characters.
         Whole(FieldOf("TalkAlias", {"ExTxTalkAliasName"}))});
}

inline Nodes AlertAndOneKeyRoots() {
    return Cat({
        Root("Alert", "Alert",
             Fs({"AnaKind",  "ToneType",   "Tone_ID",   "Time",         "Tx_Time",   "Rx_Time",        "AnaChan",
                 "Set",      "Cycle",      "DigiKind",  "DigiChan",     "Digi_Time", "Digi_Tx_Time",   "Digi_Rx_Time",
                 "Digi_Set", "Digi_Cycle", "AloneTime", "AloneProTime", "AloneAck",  "DigiAlarmRevEn", "CallCode",
                 "CallType"})),
        Root("OneKey", nullptr,
             Cat({Items("Q_Call", "QCall", false, Fs({"Kind", "Call_ID"})),
                  Items("S_Content", "SContent", false, Fs({"Valid", "ID", "Content"})),
                  Items("OneKeys", "OneKeys", false,
                        Fs({"Kind", "MenuType", "CallAttr", "CallList", "CallKind", "Content_ID"}))})),
    });
}

// The channels in use: the record up to its two switches after the tone-decode group, then `tail`.
inline Nodes ChannelRoot(const Nodes& tail) {
    return Root("Channel", nullptr,
                Items("CH", "Channel", true,
                      Cat({Fs({"ID",           "Valid",      "RX_Fre",      "Dup",          "Offset_Fre",
                               "Type",         "Power",      "WN",          "Invert",       "OVIE",
                               "OacsuSet",     "TalkAround", "Dec_Type",    "Dec_CTCSS",    "Dec_DCS",
                               "Enc_Type",     "Enc_CTCSS",  "Enc_DCS",     "Define_CTCSS", "Call_ID",
                               "Own_ID",       "Ptt_ID",     "RepLock",     "SQLCON",       "ScanList",
                               "GroupID",      "RPGA",       "RPGRCODE_2T", "RPGRCODE_5T",  "DTMFCode",
                               "CC",           "Slot",       "TDMA",        "TRUNK",        "BS_Mode",
                               "EMG_Key",      "Alone",      "EMG_Kind",    "Name",         "R2ToneDecGroup",
                               "link_measure", "simplex"}),
                           tail})));
}

// ... with scan lists of `scanMembers` members.
inline Nodes IdsZonesScansRootsWith(int scanMembers) {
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
                        MemberNodes("CHs", scanMembers, Fs({"CH_Index", "Zone_Index"}, Member))}))),
    });
}
inline Nodes IdsZonesScansRoots() { return IdsZonesScansRootsWith(50); }

// The call book and the contacts (the contact database goes to the codeplug whole, not through nodes).
inline Nodes ContactRoots() {
    return Cat({
        Root("CBs", nullptr, Items("CB", "CB", true, Fs({"ID", "Valid", "CallID", "Num", "CBName"}))),
        Root("Contacts", nullptr,
             Items("Contact", "Contact", true,
                   Fs({"ID", "Valid", "Call_Type", "Name", "City", "Code", "Ring", "CallSign", "Prov", "Country",
                       "Remarks", "MyFriend"}))),
    });
}

// Messages to the GPS example text (melodies, where a family reads them, go nowhere); `offsets` are
// the repeater offsets' nodes.
inline Nodes SmallTableRootsWith(const Nodes& offsets) {
    const Nodes toneTip = Fs({"Freq", "Time"});
    return Cat({
        Root("PreSMSs", nullptr, Items("PreSMS", "PreSMS", true, Fs({"ID", "Valid", "Context"}))),
        Root("FMDadas", nullptr, Items("FM", "FM", true, Fs({"ID", "Valid", "Scan", "RxFre"}))),
        Root("GCall_List", nullptr,
             Items("GCall", "GCall", true,
                   Cat({Fs({"ID", "Valid", "G_Name"}), MemberNodes("G_Count", 64, Fs({"ContactID"}, Member))}))),
        Root("EMG_Codes", nullptr, Items("EMG_Code", "EMG_Code", false, Fs({"Code_N", "Code_E"}))),
        Root("AutoRepFreqs", nullptr, offsets),
        Root("Tone2_Decodes", nullptr,
             Items("Tone2_Decode", "Tone2_Decode", true,
                   Fs({"ID", "Valid", "FirstTone", "SecondTone", "Decode_ACK", "ToneShow"}))),
        Root("Opt_ToneTip", nullptr,
             Cat({Items("S", "ToneTipS", false, toneTip), Items("E", "ToneTipE", false, toneTip),
                  Items("O", "ToneTipO", false, toneTip)})),
        Root("GpsExampleText", "Gps", {}, RootValue::FieldText),
    });
}
inline Nodes SmallTableRoots() { return SmallTableRootsWith(IndexLeaves("AutoRepFreqs", "Offset")); }

// The roaming channels, read from `table`, and the roaming zones.
inline Nodes WanderRoot(const char* table) {
    return Root("Wander_CHs", nullptr,
                Items("Wander_CH", table, true, Fs({"Valid", "RX_Freq", "TX_Freq", "CC", "Slot", "WCName"})));
}
inline Nodes RomaZoneRoot() {
    return Root(
        "RomaZones", nullptr,
        Items("RomaZone", "RomaZone", true,
              Cat({Fs({"ID", "Valid", "Name"}), MemberNodes("RomaCH_Count", 64, Fs({"RomaCH_Index"}, Member))})));
}

// The APRS settings to the preamble, then `tail`.
inline Nodes AprsRoot(const Nodes& tail) {
    return Root("APRS", "APRS",
                Cat({Fs({"AprsUpDate",  "AprsTxFreq",  "AprsTxDelay",  "AprsTxCdt",    "AprsCtc",       "AprsDcs",
                         "AprsTxSpace", "AprsFixTime", "AprsBeep",     "FixPoinsion",  "LatiDegree",    "LatiMinInt",
                         "LatiMinMark", "LatiKind",    "LongtiDegree", "LongtiMinInt", "LongtiMinMark", "LongtiKind",
                         "DestAdd",     "DestId",      "SourceAdd",    "SourceId",     "GateAdd",       "GpsTable",
                         "GpsIcon",     "AprsTxText",  "AprsTxPower",  "AprsPrewave"}),
                     tail}));
}
// The digital APRS settings; `more` before the slots.
inline Nodes DigitalAprsNodes(const Nodes& more) {
    return Cat({Fs({"AprsUpKind", "DigiAprsUpDate", "DigiUpNum"}), Row("DigiUpChan", "DigiUpChan", RowNames::Prefix),
                Fs({"DigiUpId", "DigiUpAttr", "AprsRoamSet", "AprsBsEnWait"}), more,
                Row("DigiAprsSlot", "DigiAprsSlot", RowNames::Prefix)});
}

}   // namespace Sibling::Build
