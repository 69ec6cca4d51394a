/*
 * Lays out the Standard vocabulary as constexpr tables. Each Section names a root node and says
 * how to reach its record or table in a Codeplug. Each Field maps a node name to a dotted record
 * path, later resolved to an offset by StandardLayout::Resolve, and to a conversion. The small
 * builders fill the Field and Section aggregates so that each table stays close to one entry per
 * node, and array sizes are taken from the arrays themselves. A section keeps a pointer to
 * LayoutOf<Record> rather than a layout, so no probe record is walked when the tables are built.
 */
#include "import/standard/standard_vocabulary.h"

namespace StandardVocabulary {
namespace {

using StandardLayout::LayoutOf;

// A null path means the field carries the node's own name: I("Valid") writes the field "Valid",
// while I("TM", "DTMF_TM") reads node TM into field DTMF_TM.
constexpr Field Value(const char* node, Conv how, const char* path) {
    Field f;
    f.Node = node;
    f.Path = path ? path : node;
    f.How = how;
    return f;
}
constexpr Field I(const char* node, const char* path = nullptr) { return Value(node, Conv::Integer, path); }
constexpr Field L(const char* node, const char* path = nullptr) { return Value(node, Conv::Long, path); }
constexpr Field B(const char* node, const char* path = nullptr) { return Value(node, Conv::Byte, path); }
constexpr Field D(const char* node, const char* path = nullptr) { return Value(node, Conv::Double, path); }
constexpr Field S(const char* node, const char* path = nullptr) { return Value(node, Conv::Single, path); }
constexpr Field T(const char* node, const char* path = nullptr) { return Value(node, Conv::Text, path); }
// Only the node name is set; Path and How keep the Field defaults. The tables' own comments say
// such nodes keep the open codeplug's values.
constexpr Field None(const char* node) {
    Field f;
    f.Node = node;
    return f;
}
// The path names the flag byte, and Bit and Width are narrowed to int8_t. Most flags take width 1;
// KeyVoiceSet passes bit 4 and width 4 on Ext_Opt2.
constexpr Field FlagBits(const char* node, const char* flagByte, int bit, int width = 1) {
    Field f = Value(node, Conv::Flag, flagByte);
    f.Bit = static_cast<int8_t>(bit);
    f.Width = static_cast<int8_t>(width);
    return f;
}
template <size_t N>
constexpr Field ListOf(const char* node, const char* countField, const Member (&members)[N]) {
    Field f;
    f.Node = node;
    f.Path = countField;
    f.How = Conv::List;
    f.Members = members;
    f.MemberCount = static_cast<int>(N);
    return f;
}
template <size_t N>
constexpr Field GroupOf(const char* node, const char* path, const Field (&entry)[N], GroupKind kind = GroupKind::Whole,
                        int first = 0) {
    Field f;
    f.Node = node;
    f.Path = path;
    f.How = Conv::Group;
    f.Entry = entry;
    f.EntryCount = static_cast<int>(N);
    f.Group = kind;
    f.First = first;
    return f;
}

// A view is the first element's bytes, the element size and the element count. For an array,
// size() gives the number of records in the table.
template <class A>
TableView ViewOf(A& table) {
    return {reinterpret_cast<char*>(table.data()), sizeof(table[0]), static_cast<int32_t>(table.size())};
}
// The contact database gives its records through begin() and size(), and each element is taken as
// sizeof(ContactRecord) bytes.
TableView ViewOf(ContactDatabase& db) {
    return {reinterpret_cast<char*>(db.begin()), sizeof(ContactRecord), db.size()};
}

// Layout stores the address of LayoutOf<Record>, not its result, which keeps this constexpr;
// ClearValid is on unless a caller turns it off, as EMG_Codes does.
template <class Record, size_t N>
constexpr Section Items(const char* name, const char* item, TableView (*table)(Codeplug&), const Field (&fields)[N],
                        bool clearValid = true) {
    Section s;
    s.Name = name;
    s.What = SectionKind::Items;
    s.Item = item;
    s.Table = table;
    s.Layout = &LayoutOf<Record>;
    s.ClearValid = clearValid;
    s.Fields = fields;
    s.FieldCount = static_cast<int>(N);
    return s;
}
// A settings section reaches one record through the record function and names its fields; there is
// no item name and no table.
template <class Record, size_t N>
constexpr Section Settings(const char* name, char* (*record)(Codeplug&), const Field (&fields)[N]) {
    Section s;
    s.Name = name;
    s.What = SectionKind::Settings;
    s.Record = record;
    s.Layout = &LayoutOf<Record>;
    s.Fields = fields;
    s.FieldCount = static_cast<int>(N);
    return s;
}
// Only the name is set, and every other member keeps the Section defaults.
constexpr Section PassedOver(const char* name) {
    Section s;
    s.Name = name;
    return s;
}
// Gives the settings lambdas a raw byte pointer to the record they select.
template <class R>
char* Bytes(R& record) {
    return reinterpret_cast<char*>(&record);
}

// ---- Channels --------------------------------------------------------------------------------

constexpr Field ChannelFields[] = {
    I("ID"),
    I("Valid"),
    D("RX_Fre"),
    I("Dup"),
    D("Offset_Fre"),
    I("Type"),
    I("Power"),
    I("WN"),
    I("Invert"),
    I("OVIE"),
    I("OacsuSet"),
    I("TalkAround"),
    I("Dec_Type"),
    I("Dec_CTCSS"),
    I("Dec_DCS"),
    I("Enc_Type"),
    I("Enc_CTCSS"),
    I("Enc_DCS"),
    I("Define_CTCSS"),
    L("Call_ID"),   // a contact index: siblings keep it unsigned 16-bit, so 32768 and up are real
    I("Own_ID"),
    I("Ptt_ID"),
    I("RepLock"),
    I("SQLCON"),
    I("ScanList"),
    I("GroupID"),
    I("RPGA"),
    I("RPGRCODE_2T"),
    I("RPGRCODE_5T"),
    I("DTMFCode"),
    I("CC"),
    I("Slot"),
    I("TDMA"),
    I("TRUNK"),
    I("BS_Mode"),
    I("EMG_Key"),
    I("Alone"),
    I("EMG_Kind"),
    T("Name"),
    I("R2ToneDecGroup"),
    B("link_measure"),
    B("simplex"),
    None("AprsUpKind"),
    None("AprsUpDate"),
    None("DigiAprsUpDate"),
    None("DigiAprsUpNum"),
    None("Offset_Fre_Ex"),
    None("CurRoamZone"),
    None("Response"),
    None("roam_forbid"),
    None("set_tdma_item_en"),
};

// ---- Zones, scan lists, RX group lists, roaming --------------------------------------------------

constexpr Member ZoneMembers[] = {{"CH_Index", "CH_Index", Conv::Integer}};
// A zone's CHs node is a list: each member's CH_Index node goes into the CH_Index array, and the
// member count into CH_Count.
constexpr Field ZoneFields[] = {
    I("ID"), I("Valid"), ListOf("CHs", "CH_Count", ZoneMembers), I("CurWorkCH"), I("CurWorkCH_Sub"), T("ZoneName"),
};

// The fields of the ScanSet group, written into the scan list's nested ScanSetting record as one
// whole group.
constexpr Field ScanSetFields[] = {
    B("Scn_Mode"),          B("Scn_PriorityCh"),    I("Scn_PriorityCH1"),  I("Scn_PriorityCH2"), B("Scn_RevertCh"),
    B("Scn_LookBackTimeA"), B("Scn_LookBackTimeB"), B("Scn_DropoutDelay"), B("Scn_DwellTime"),
};
// Only CH_Index carries Overflow::ScanRule, so per the import's header the ScanMembers argument
// decides what a 51st channel member does. Zone_Index keeps the default overflow.
constexpr Member ScanMembers[] = {
    {"CH_Index", "ChannelList2.CH_Index", Conv::Integer, Overflow::ScanRule},
    {"Zone_Index", "ChannelList2.Zone_Index", Conv::Integer},
};
// Both the count and the member arrays lie in the nested ChannelList2 record, reached through the
// dotted paths.
constexpr Field ScanFields[] = {
    I("ID"),
    I("Valid"),
    T("Name"),
    GroupOf("ScanSet", "ScanSetting", ScanSetFields),
    ListOf("CHs", "ChannelList2.CH_Count", ScanMembers),
};

// Group-call members are read as 32-bit values into G_Call. The list node carries the same name as
// its count field, G_Count.
constexpr Member GCallMembers[] = {{"ContactID", "G_Call", Conv::Long}};
constexpr Field GCallFields[] = {I("ID"), I("Valid"), T("G_Name"), ListOf("G_Count", "G_Count", GCallMembers)};

// A roaming channel has no ID field; it lands at its item's position, like every item.
constexpr Field WanderFields[] = {I("Valid"), D("RX_Freq"), D("TX_Freq"), B("CC"), B("Slot"), T("WCName")};

constexpr Member RomaMembers[] = {{"RomaCH_Index", "RomaCH_Index", Conv::Integer}};
// The list node is named after its count field, RomaCH_Count, and each member writes RomaCH_Index.
constexpr Field RomaZoneFields[] = {
    I("ID"),
    I("Valid"),
    T("Name"),
    ListOf("RomaCH_Count", "RomaCH_Count", RomaMembers),
};

// ---- Contacts, radio IDs and the small lists -------------------------------------------------------

constexpr Field ContactFields[] = {
    L("ID"),   I("Valid"),    I("Call_Type"), T("Name"),    T("City"),    L("Code"),
    I("Ring"), T("CallSign"), T("Prov"),      T("Country"), T("Remarks"), B("MyFriend"),
};
// Code is read as a 32-bit value, like the contact codes.
constexpr Field PersonFields[] = {I("ID"), I("Valid"), L("Code"), I("CC"), T("Name")};
constexpr Field CBFields[] = {I("ID"), I("Valid"), T("CallID"), I("Num"), T("CBName")};
constexpr Field PreSMSFields[] = {I("ID"), I("Valid"), T("Context")};
constexpr Field FMFields[] = {I("ID"), I("Valid"), I("Scan"), D("RxFre")};
// There is neither ID nor Valid here, which is why the EMG_Codes section turns ClearValid off.
constexpr Field EMGCodeFields[] = {L("Code_N"), L("Code_E")};
constexpr Field Tone2DecodeFields[] = {
    I("ID"), I("Valid"), D("FirstTone"), D("SecondTone"), B("Decode_ACK"), T("ToneShow"),
};

// ---- Optional settings ---------------------------------------------------------------------------

constexpr Field OptionFields[] = {
    I("Beep"),
    I("DSP"),
    I("KeyLock"),
    I("AutoPowerOff"),
    I("TOT"),
    I("Language"),
    I("StartDspSet"),
    I("Password"),
    I("Step"),
    I("SQL1"),
    I("SQL2"),
    I("ScanType"),
    I("MicLevel"),
    I("PF1_S", "PF.0"),
    I("PF2_S", "PF.1"),
    I("PF3_S", "PF.2"),
    I("P1_S", "PF.3"),
    I("P2_S", "PF.4"),
    I("PF1_L", "PF.5"),
    I("PF2_L", "PF.6"),
    I("PF3_L", "PF.7"),
    I("P1_L", "PF.8"),
    I("P2_L", "PF.9"),
    I("RMV1"),
    I("RMV2"),
    I("STE_Type"),
    I("STE_Freq"),
    I("GroupTalkHold"),
    I("PersonTalkHold"),
    I("PreWave"),
    I("Preamble"),
    I("Work_FMCH"),
    I("FM_VFO"),
    I("Work_Zone1"),
    I("Work_Zone2"),
    I("FM_En"),
    I("Record_En"),
    I("MonType"),
    I("Lightness"),
    I("AutoBKLightTime"),
    I("Gps"),
    I("MsgRing"),
    I("FreqDis"),
    I("FmMon"),
    I("MainState"),
    I("SubMode"),
    I("TBST"),
    I("CallRing"),
    I("TmZone"),
    I("TalkTips"),
    I("OverVoice"),
    T("Start_Char"),
    T("Password_Char"),
    I("SqOnVoice"),
    I("IdleWait"),
    I("MissCallFilter"),
    I("Boot_Sound"),
    I("TalkOverPoint"),
    I("MaxVol"),
    B("DigiStunKillEn"),
    B("RemoteMoniEn"),
    B("GpsReplyEn"),
    T("Start_Char2"),
    B("PfLongTime"),
    B("VolNoteEn"),
    B("AutoRepeater"),
    B("DigiMoni"),
    B("AnaHoldTime"),
    B("DateDisKind"),
    S("VfoScanFreq0"),
    S("VfoScanFreq1"),
    S("VfoScanFreq2"),
    S("VfoScanFreq3"),
    B("UhfAutoRep"),
    B("VhfAutoRep"),
    B("CurTalkPathHold"),
    B("PriZoneA"),
    B("PriZoneB"),
    B("EnSoundEffect"),
    B("DigiMoniCc"),
    B("DigiMoniId"),
    B("DigiMoniSlot"),
    B("LastCallDis"),
    B("GpsTextUsed"),
    B("RecordDelay"),
    B("CallModeDisKind"),
    B("BlueToothOn"),
    B("MicInBlueTooth"),
    B("SpkInBlueTooth"),
    B("WtRecordNote"),
    B("MeasurePeriod"),
    B("BhtMicGain"),
    B("BhtSpkGain"),
    B("ChanNumDisKind"),
    B("MenuDisWorkContact"),
    B("WanderPerod"),
    FlagBits("ForcedLock", "Ext_Opt1", 0),
    FlagBits("CallSignRedDis", "Ext_Opt1", 1),
    FlagBits("DisUnitSet", "Ext_Opt1", 2),
    FlagBits("Knob_Lock", "Ext_Opt1", 3),
    FlagBits("Keyboard_Lock", "Ext_Opt1", 4),
    FlagBits("SideKey_Lock", "Ext_Opt1", 5),
    FlagBits("WorkCharDisColour", "Ext_Opt1", 6),
    FlagBits("WorkBackPic", "Ext_Opt1", 7),
    FlagBits("TxLastCallDis", "Ext_Opt2", 0),
    FlagBits("SmsFormat", "Ext_Opt2", 1),
    FlagBits("KeyVoiceSet", "Ext_Opt2", 4, 4),
    // Settings of our own record that the siblings' values do not fit, and those of the further
    // settings and the talker alias, which keep the open codeplug's values.
    None("PowerSave"),
    None("VOX"),
    None("VOX_Delay"),
    None("FailAlarm"),
    None("VoxHeadset"),
    None("Voice_Note"),
    None("ContactOutSetEn"),
    None("AprsUpDate"),
    None("AprsTxFreq"),
    None("ManDownWait"),
    None("MsgOacsuSet"),
    None("EarMaxVol"),
    None("WanderEffectWait"),
    None("AutoRepeaterB"),
    None("AutoRepFreq0"),
    None("AutoRepFreq1"),
    None("AutoRepFreq2"),
    None("AutoRepFreq3"),
    None("BookOwnId"),
    None("AprsDistanceDis"),
    None("StartChUse"),
    None("StartZone1"),
    None("StartZone2"),
    None("StartCurChan1"),
    None("StartCurChan2"),
    None("MenuLowPower"),
    None("BsModeCheck"),
    None("TimeBsCheck"),
    None("BsCheckTimes"),
    None("FixRomanStartOp"),
    None("TxDimWait"),
    None("DiviDisEn"),
    None("LastHeardChanSet"),
    None("bkpic"),
    None("ChanNameColour"),
    None("OutRepNote"),
    None("RxDimWait"),
    None("TimeRoamOn"),
    None("CurRoamZone"),
    None("RoamEffectChanDis"),
    None("FixTimeMute"),
    None("ComVersion"),
    None("OutNoteTimes"),
    None("StartTestGps"),
    None("StartResetEn"),
    None("SctTxTalkAliasEn"),
    None("SctTxTalkAliasKind"),
    None("SctRxTalkAliasDis"),
    None("SctTalkAliasForm"),
    None("ExTxTalkAliasName"),
};

// ---- Signalling ----------------------------------------------------------------------------------

constexpr Field Tone5CodeFields[] = {B("CodeType"), B("UncodeAck"), B("ToneCount"), T("Tones"), T("ToneShow")};
// Shared by InfoStart, InfoEnd and the positioned Info group of the 5Tone settings.
constexpr Field Tone5InfoFields[] = {
    I("ID"), I("Valid"), B("CodeType"), B("ToneSet"), B("ToneCount"), B("ToneLong"), T("Tones"), T("ToneShow"),
};
// Overflow::PassOver goes with a list that has no count field; each Code member writes the
// CurTone5DefineTS array.
constexpr Member DefineTSMembers[] = {{"Code", "CurTone5DefineTS", Conv::Integer, Overflow::PassOver}};
// The decode-tone nodes UncodeToneLong, UncodeTones and UncodeTones2 are named but not written.
constexpr Field Tone5Fields[] = {
    B("UncodeAck"),
    B("UncodeToneSet"),
    B("UncodeToneCount"),
    None("UncodeToneLong"),
    None("UncodeTones"),
    None("UncodeTones2"),
    B("EncodeDelay"),
    B("EndTM"),
    B("LockOutTM"),
    B("UncodeResetTime"),
    I("FirstDelay"),
    I("Beep"),
    I("ANI_InterChar"),
    I("StopTimeCode"),
    I("StopTime"),
    I("DecodeTime"),
    I("FirstDelayAfterStop"),
    GroupOf("InfoCode", "InfoCode", Tone5CodeFields, GroupKind::Positioned, 1),
    GroupOf("InfoStart", "InfoStart", Tone5InfoFields),
    GroupOf("InfoEnd", "InfoEnd", Tone5InfoFields),
    GroupOf("Info", "Info", Tone5InfoFields, GroupKind::Positioned, 1),
    ListOf("DefineTS", nullptr, DefineTSMembers),
};

// One DTMF code as a text plus its length, shared by the five DTMF groups.
constexpr Field DTMFCodeFields[] = {T("Code"), I("Length")};
// Several nodes reach fields under other names: TM becomes DTMF_TM, ID becomes the text field
// DTMFID, Speed becomes DTMFSpeed.
constexpr Field DTMFFields[] = {
    GroupOf("EncInfo", "EncInfo", DTMFCodeFields, GroupKind::Positioned, 0),
    GroupOf("EncStart", "EncStart", DTMFCodeFields),
    GroupOf("EncEnd", "EncEnd", DTMFCodeFields),
    GroupOf("Kill", "Kill", DTMFCodeFields),
    GroupOf("Stun", "Stun", DTMFCodeFields),
    I("InterCode"),
    I("GroupCode"),
    I("UncodeAck"),
    I("TM", "DTMF_TM"),
    I("EncodeDelay"),
    I("DECTM", "DTMF_DECTM"),
    T("ID", "DTMFID"),
    I("Beep", "DTMF_Beep"),
    I("ENDTM", "DTMF_ENDTM"),
    I("LOCKOUTTM", "DTMF_LOCKOUTTM"),
    I("Speed", "DTMFSpeed"),
    I("PTTID"),
    I("D_Code"),
};

// One two-tone entry, written through the positioned Inf group of the 2Tone settings.
constexpr Field Tone2InfFields[] = {I("ID"), I("Valid"), D("FirstTone"), D("SecondTone"), T("ToneShow")};
// The decode tones are read as doubles, and the timing and flag values as bytes.
constexpr Field Tone2Fields[] = {
    D("Decode_FirstTone"),
    D("Decode_SecondTone"),
    B("Decode_ACK"),
    B("Tone1"),
    B("Tone2"),
    B("LongTone"),
    B("Interval"),
    B("ResetTime"),
    B("Beep"),
    B("DecodeType"),
    GroupOf("Inf", "Inf", Tone2InfFields, GroupKind::Positioned, 1),
};

// ---- Alarms, one-key calls, APRS, tone tips ----------------------------------------------------------

constexpr Field AlertFields[] = {
    I("AnaKind"),
    I("ToneType"),
    I("Tone_ID"),
    I("Time"),
    I("Tx_Time"),
    I("Rx_Time"),
    I("AnaChan"),
    I("Set", "Set1"),
    I("Cycle"),
    I("DigiKind"),
    I("DigiChan"),
    I("Digi_Time"),
    I("Digi_Tx_Time"),
    I("Digi_Rx_Time"),
    I("Digi_Set"),
    I("Digi_Cycle"),
    I("AloneTime"),
    I("AloneProTime"),
    I("AloneAck"),
    I("DigiAlarmRevEn"),
    L("CallCode", "AlarmContact.Code"),
    I("CallType", "AlarmContact.Call_Type"),
};

// The quick-call entry read through the Q_Call group; the node name and the path QiuckCall differ.
constexpr Field QCallFields[] = {I("Kind"), I("Call_ID")};
constexpr Field SContentFields[] = {I("Valid"), I("ID"), T("Content")};
// The one-key entries; CallList is read as a 32-bit value, as the comment on it says.
constexpr Field OneKeysFields[] = {
    I("Kind"),     I("MenuType"),   I("CallAttr"),
    L("CallList"),   // a contact index, unsigned 16-bit in the siblings' files
    I("CallKind"), I("Content_ID"),
};
// Three positioned groups, each starting at 0; Q_Call and S_Content write into records whose names
// differ from the nodes.
constexpr Field OneKeyFields[] = {
    GroupOf("Q_Call", "QiuckCall", QCallFields, GroupKind::Positioned, 0),
    GroupOf("S_Content", "StatusInformation", SContentFields, GroupKind::Positioned, 0),
    GroupOf("OneKeys", "OneKeys", OneKeysFields, GroupKind::Positioned, 0),
};

// The analogue APRS settings convert, and the digital ones below are named but not written.
constexpr Field APRSFields[] = {
    I("AprsUpDate"),
    D("AprsTxFreq"),
    I("AprsTxDelay"),
    I("AprsTxCdt"),
    I("AprsCtc"),
    I("AprsDcs"),
    I("AprsTxSpace"),
    I("AprsFixTime"),
    I("AprsBeep"),
    I("FixPoinsion"),
    I("LatiDegree"),
    I("LatiMinInt"),
    I("LatiMinMark"),
    I("LatiKind"),
    I("LongtiDegree"),
    I("LongtiMinInt"),
    I("LongtiMinMark"),
    I("LongtiKind"),
    T("DestAdd"),
    I("DestId"),
    T("SourceAdd"),
    I("SourceId"),
    T("GateAdd"),
    T("GpsTable"),
    T("GpsIcon"),
    T("AprsTxText"),
    B("AprsTxPower"),
    B("AprsPrewave"),
    // The digital APRS settings keep the open codeplug's values.
    None("AprsUpKind"),
    None("DigiAprsUpDate"),
    None("DigiUpNum"),
    None("DigiUpChan0"),
    None("DigiUpChan1"),
    None("DigiUpChan2"),
    None("DigiUpChan3"),
    None("DigiUpChan4"),
    None("DigiUpChan5"),
    None("DigiUpChan6"),
    None("DigiUpChan7"),
    None("DigiUpId"),
    None("DigiUpAttr"),
    None("AprsRoamSet"),
    None("AprsBsEnWait"),
    None("DigiAprsSlot"),
    None("DigiAprsSlot0"),
    None("DigiAprsSlot1"),
    None("DigiAprsSlot2"),
    None("DigiAprsSlot3"),
    None("DigiAprsSlot4"),
    None("DigiAprsSlot5"),
    None("DigiAprsSlot6"),
    None("DigiAprsSlot7"),
    None("AnaAprsBusy"),
};

// One tone-tip step: a frequency and a time, both read as 32-bit values.
constexpr Field ToneTipStepFields[] = {L("Freq"), L("Time")};
// The S, E and O melodies are Strict groups from position 0; per the import's header a step
// outside its melody throws. The A and B nodes are named but not written.
constexpr Field ToneTipFields[] = {
    GroupOf("S", "S", ToneTipStepFields, GroupKind::Strict, 0),
    GroupOf("E", "E", ToneTipStepFields, GroupKind::Strict, 0),
    GroupOf("O", "O", ToneTipStepFields, GroupKind::Strict, 0),
    None("A"),
    None("B"),
};

// A RootText section writes one text straight into GpsExampleText.chars, with the length taken
// from that field's type.
constexpr Section GpsText() {
    Section s;
    s.Name = "GpsExampleText";
    s.What = SectionKind::RootText;
    // A lambda with no capture converts to the plain function pointer that Record holds.
    s.Record = [](Codeplug& c) { return Bytes(c.GpsExampleText.chars); };
    s.TextLength = decltype(Codeplug::GpsExampleText)::Length;
    return s;
}

// A settings section like the others, but the only one that sets ValuesArePositions.
constexpr Section ToneTips() {
    Section s = Settings<Opt_ToneTip>(
        "Opt_ToneTip", [](Codeplug& c) { return Bytes(c.Opt_ToneTip); }, ToneTipFields);
    s.ValuesArePositions = true;
    return s;
}

// Contacts and RX_Contacts share ContactFields and the ContactRecord layout, but each reaches its
// own table. The Model, Band and Version nodes are named only to be passed over.
constexpr Section AllSections[] = {
    PassedOver("Model"),
    PassedOver("Band"),
    PassedOver("Version"),
    Settings<Tone5Data>(
        "5Tone", [](Codeplug& c) { return Bytes(c.SettingsData.Tone5Data); }, Tone5Fields),
    Settings<DTMFData>(
        "DTMF", [](Codeplug& c) { return Bytes(c.SettingsData.DTMFData); }, DTMFFields),
    Settings<Tone2Data>(
        "2Tone", [](Codeplug& c) { return Bytes(c.SettingsData.Tone2Data); }, Tone2Fields),
    Settings<Option>(
        "Option", [](Codeplug& c) { return Bytes(c.SettingsData.Option); }, OptionFields),
    Settings<Alert>(
        "Alert", [](Codeplug& c) { return Bytes(c.SettingsData.Alert); }, AlertFields),
    Settings<OneKey>(
        "OneKey", [](Codeplug& c) { return Bytes(c.SettingsData.OneKey); }, OneKeyFields),
    Items<ChannelData>(
        "Channel", "CH", [](Codeplug& c) { return ViewOf(c.ChannelDadas); }, ChannelFields),
    Items<Person>(
        "Person", "PC", [](Codeplug& c) { return ViewOf(c.Persons); }, PersonFields),
    Items<Zone>(
        "Zones", "Zone", [](Codeplug& c) { return ViewOf(c.Zones); }, ZoneFields),
    Items<ScanList>(
        "Scans", "Scan", [](Codeplug& c) { return ViewOf(c.Scans); }, ScanFields),
    Items<CB>(
        "CBs", "CB", [](Codeplug& c) { return ViewOf(c.CBs); }, CBFields),
    Items<ContactRecord>(
        "Contacts", "Contact", [](Codeplug& c) { return ViewOf(c.Contacts); }, ContactFields),
    Items<ContactRecord>(
        "RX_Contacts", "RX_Contact", [](Codeplug& c) { return ViewOf(c.RX_Contacts); }, ContactFields),
    Items<SMSData>(
        "PreSMSs", "PreSMS", [](Codeplug& c) { return ViewOf(c.PreSMSs); }, PreSMSFields),
    Items<Fmdata>(
        "FMDadas", "FM", [](Codeplug& c) { return ViewOf(c.FMDadas); }, FMFields),
    Items<GCall>(
        "GCall_List", "GCall", [](Codeplug& c) { return ViewOf(c.GCall_List); }, GCallFields),
    Items<EMG_Code>(
        "EMG_Codes", "EMG_Code", [](Codeplug& c) { return ViewOf(c.EMG_Codes); }, EMGCodeFields,
        false),   // the record has no Valid
    Items<Tone2_Decode>(
        "Tone2_Decodes", "Tone2_Decode", [](Codeplug& c) { return ViewOf(c.Tone2_Decodes); }, Tone2DecodeFields),
    ToneTips(),
    GpsText(),
    Settings<APRS_Information>(
        "APRS", [](Codeplug& c) { return Bytes(c.APRS_Information); }, APRSFields),
    // Cleared first like every other list, so no roaming entry of the open codeplug mixes with the file's.
    Items<Wander_CH>(
        "Wander_CHs", "Wander_CH", [](Codeplug& c) { return ViewOf(c.Wander_CHs); }, WanderFields),
    Items<RomaZone>(
        "RomaZones", "RomaZone", [](Codeplug& c) { return ViewOf(c.RomaZones); }, RomaZoneFields),
    // The repeater offsets and ranges: channels refer to the offsets through a field the vocabulary
    // does not carry, so the open codeplug's table stays with the references that point into it.
    PassedOver("AutoRepFreqs"),
    PassedOver("AutoRepFreq"),
};

}   // namespace

// The span refers to the static constexpr array, so it stays valid for the whole run.
std::span<const Section> Sections() { return AllSections; }

}   // namespace StandardVocabulary
