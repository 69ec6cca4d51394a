/*
 * Describes the TZ3910 data file, versions 1000 to 1057, to the sibling engine in one fixed set:
 * table shapes joined from the shared sibling shapes and its own, reset rules, and payload steps
 * in file order. Each section has a step builder and a Standard node builder. The per-section
 * accessors wrap them with Built, and PayloadSteps and StandardSteps concatenate the same builders
 * once into whole runs. Tail and end bytes that nothing converts are still read, so every later
 * section starts where the file puts it. VersionCheck refuses one version inside the range, and
 * AfterRead checks NamedRx indices and splits the packed option bytes.
 */
#include "import/siblings/tz3910/tz3910_payload.h"

#include "import/siblings/sibling_bands.h"
#include "import/siblings/sibling_resets.h"
#include "import/siblings/sibling_sections.h"
#include "import/siblings/sibling_tables.h"
#include "platform/tz_error.h"

namespace Tz3910 {

using namespace Sibling;
using namespace Sibling::Build;
using enum Held;

namespace {

// ---- Descriptor ------------------------------------------------------------------------------

constexpr const char* ModelVersions[] = {"V102", "V100", "V101", "V110", "V111"};

// Short presses of the ten keys, then their long presses.
constexpr const char* KeyNames[] = {"PF1_S", "PF2_S", "PF3_S", "PF4_S", "PF5_S", "PF6_S", "PA_S",
                                    "PB_S",  "PC_S",  "PD_S",  "PF1_L", "PF2_L", "PF3_L", "PF4_L",
                                    "PF5_L", "PF6_L", "PA_L",  "PB_L",  "PC_L",  "PD_L"};

// Positional descriptor: names, model versions, versions 1000 to 1057, the line's bands, an empty
// text, the database size and the twenty key names.
const FamilyDescriptor TheFamily{
    "TZ3910", "TZ3910", ModelVersions, 1000, 1057, Tz3910LineBands, "", ContactDatabaseEntries, KeyNames,
};

// Settings the file packs into the bits of one byte, bit 0 first.
constexpr const char* LockBits[] = {"ForcedLock",    "CallSignRedDis", "DisUnitSet",        "Knob_Lock",
                                    "Keyboard_Lock", "SideKey_Lock",   "WorkCharDisColour", "WorkBackPic"};

// ---- Record variables ------------------------------------------------------------------------

constexpr FieldShape ChannelTailFields[] = {
    {"AprsUpKind", U8},       {"AprsUpDate", U8},     {"DigiAprsUpDate", U8},   {"DigiAprsUpNum", U8},
    {"Offset_Fre_Ex", I16},   {"CurRoamZone", U8},    {"Response", U8},         {"roam_forbid", U8},
    {"set_tdma_item_en", U8}, {"NormalEmgCode", U8},  {"mul_emg", U8},          {"random_emg", U8},
    {"sms_rec", U8},          {"rec_only", U8},       {"R5toneBot", U8},        {"R5ToneEot", U8},
    {"auto_scan", U8},        {"ana_aprs_mute", U8},  {"SctTxTalkAliasEn", U8}, {"dif_slot", U8},
    {"AnaAprsTxPath", U8},    {"Arc4EmgCode", U8},    {"ex_emg_kind", U8},      {"txcc", U8},
    {"ext_byte_1043a", U8},   {"ext_byte_1043b", U8}, {"ext_byte_1053a", U8},   {"ext_byte_1053b", U8},
    {"ext_byte_1056", U8},
};
// The shared channel lead plus the tail that BuildChannels reads. Fields gated by version are in
// the shape for every file.
constexpr auto ChannelFields = Join<FieldShape>(ChannelLeadFields, ChannelTailFields);

// The settings record: its own run up to the call-mode display, the Bluetooth to roaming-period
// bytes of the line, then the display bits and the tail block.
constexpr FieldShape OwnOptionLeadFields[] = {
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
    {"ScanType", I16},
    {"MicLevel", I16},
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
    {"SqOnVoice", I16},
    {"IdleWait", I16},
    {"MissCallFilter", I16},
    {"Boot_Sound", I16},
    {"TalkOverPoint", I16},
    {"MaxVol", I16},
    {"DigiStunKillEn", U8},
    {"RemoteMoniEn", U8},
    {"GpsReplyEn", U8},
    {"PfLongTime", U8},
    {"VolNoteEn", U8},
    {"AutoRepeater", U8},
    {"DigiMoni", U8},
    {"DigiMoniCc", U8},
    {"DigiMoniId", U8},
    {"DigiMoniSlot", U8},
    {"LastCallDis", U8},
    {"AnaHoldTime", U8},
    {"DateDisKind", U8},
    {"GpsTextUsed", U8},
    {"EnSoundEffect", U8},
    {"VfoScanFreq", F32, 0, 4},
    {"UhfAutoRep", U8},
    {"VhfAutoRep", U8},
    {"CurTalkPathHold", U8},
    {"PriZoneA", U8},
    {"PriZoneB", U8},
    {"RecordDelay", U8},
    {"CallModeDisKind", U8},
};
// LockDisplayBits and CallDisplayBits hold the raw packed bytes as read. The fields listed between
// them are never read from the file and are filled from those bits in AfterRead.
constexpr FieldShape OptionTailFields[] = {
    {"LockDisplayBits", U8},
    {"ForcedLock", U8},
    {"CallSignRedDis", U8},
    {"DisUnitSet", U8},
    {"Knob_Lock", U8},
    {"Keyboard_Lock", U8},
    {"SideKey_Lock", U8},
    {"WorkCharDisColour", U8},
    {"WorkBackPic", U8},
    {"WanderEffectWait", U8},
    {"CallDisplayBits", U8},
    {"TxLastCallDis", U8},
    {"SmsFormat", U8},
    {"KeyVoiceSet", U8},
    {"KeyFun", U8, 0, 20},
    {"Start_Char", Text, 14},
    {"Start_Char2", Text, 14},
    {"Password_Char", Text, 8},
    // The tail block, after the APRS settings.
    {"AutoRepFreq", F64, 0, 4},
    {"AutoRepeaterB", U8},
    {"BookOwnId", U8},
    {"StartChUse", U8},
    {"StartZone1", U8},
    {"StartZone2", U8},
    {"StartCurChan1", U8},
    {"StartCurChan2", U8},
    {"CurRoamZone", U8},
    {"BsModeCheck", U8},
    {"TimeBsCheck", U8},
    {"BsCheckTimes", U8},
    {"FixRomanStartOp", U8},
    {"TxDimWait", U8},
    {"DiviDisEn", U8},
    {"LastHeardChanSet", U8},
    {"ChanNameColour", U8},
    {"OutRepNote", U8},
    {"RxDimWait", U8},
    {"TimeRoamOn", U8},
    {"bkpic", U8},
    {"OptTailExtras", U8},
    {"TailFreqList", F64, 0, 4},
    {"SctTxTalkAliasEn", U8},
    {"SctTxTalkAliasKind", U8},
    {"ExTxTalkAliasName", Text, 27},
    {"SctRxTalkAliasDis", U8},
    {"SctTalkAliasForm", U8},
};
// Joined in file order: the family's lead, the line's Bluetooth block, then the tail.
constexpr auto OptionFields = Join<FieldShape>(OwnOptionLeadFields, OptionBluetoothFields, OptionTailFields);
constexpr FieldShape ZoneAttrFields[] = {{"ZoneAttr", U8}};
// Adds ZoneAttr, the byte that files from 1041 carry for each valid zone.
constexpr auto ZoneAttrZoneFields = Join<FieldShape>(ZoneFields, ZoneAttrFields);
constexpr FieldShape ScanExtFields[] = {{"Scn_Ext1", U8}, {"Scn_Ext2", U8}, {"Scn_Ext3", U8}};
// The three Scn_Ext bytes sit between the lead and the members, matching the ScanLists read, which
// takes them from 1046.
constexpr auto ExtScanFields = Join<FieldShape>(ScanLeadFields, ScanExtFields, ScanMemberFields);
// AprsTailExtras is a single byte that every APRS tail pass reads into.
constexpr FieldShape AprsTailFields[] = {
    {"AprsUpKind", U8},   {"DigiAprsUpDate", U8}, {"DigiUpNum", U8},   {"DigiUpChan", I16, 0, 8},
    {"DigiUpId", I32},    {"DigiUpAttr", U8},     {"AprsRoamSet", U8}, {"DigiAprsSlot", U8, 0, 8},
    {"AprsBsEnWait", U8}, {"AprsTailExtras", U8},   // the version-gated tail: read over, never converted
};
constexpr auto AprsFields = Join<FieldShape>(AprsLeadFields, AprsTailFields);
// Up to 64 member indices per zone, matching the Members bound in BuildAprsAndRoaming.
constexpr FieldShape RomaZoneFields[] = {
    {"ID", I16}, {"Valid", I16}, {"Name", Text, 16}, {"RomaCH_Count", I16}, {"RomaCH_Index", I16, 0, 64}};
// The end tables: read, never converted.
constexpr FieldShape AesKeyFields[] = {{"EMG_Key", Text, 64}, {"key_id", U8}, {"aes_key_num", U8}};
// The number of entries the table really has. AfterRead rejects any index at or above it.
constexpr int NamedRxEntries = 101;
constexpr int NamedRxMax = 255;   // the count is a byte; indices past the table fail after the read
// Each array is sized to NamedRxMax, so any count byte is read without running past an array.
constexpr FieldShape NamedRxFields[] = {{"Count", I16},
                                        {"Index", I16, 0, NamedRxMax},
                                        {"Scan", I16, 0, NamedRxMax},
                                        {"RxFre", F64, 0, NamedRxMax},
                                        {"Name", Text, 16, NamedRxMax}};
constexpr FieldShape R5toneFields[] = {{"R5toneDecUnits", I16}, {"R5toneDecAnyId", I16}};
// Tone5 also carries the DefineTs fields in this family, after the two late decode values.
constexpr auto Tone5Fields =
    Join<FieldShape>(Tone5LeadFields, Tone5TimingFields, UncodeTones2Fields, R5toneFields, DefineTsFields);

// Fails the build if the family's ContactEntries ever differs from the shared contact table's
// size.
static_assert(ContactEntries == ContactTableEntries, "the shared contact table is the family's");
constexpr TableShape HeadTables[] = {{"Head", 0, 1, HeadStoreFields}, {"Tone5", 0, 1, Tone5Fields}};
constexpr TableShape OptionTables[] = {{"Option", 0, 1, OptionFields}};
// This family has 24 one-key entries.
constexpr TableShape OneKeyTables[] = {{"OneKeys", 0, 24, OneKeyFields}};
constexpr TableShape RoamingTables[] = {
    {"APRS", 0, 1, AprsFields}, {"Wander_CH", 0, 250, WanderFields}, {"RomaZone", 0, 64, RomaZoneFields}};
constexpr TableShape IdsZonesScansOwnTables[] = {
    {"Person", 0, 250, LongPersonFields}, {"Zone", 0, 250, ZoneAttrZoneFields}, {"Scan", 0, 250, ExtScanFields}};
// ZoneBarOld holds 16 entries and is read only from 1041 to 1044. ZoneBar holds 32 and is read
// from 1045.
constexpr TableShape EndTables[] = {{"AesKey", 0, 255, AesKeyFields},
                                    {"NamedRx", 0, 1, NamedRxFields},
                                    {"ZoneBarOld", 0, 16, ZoneBarFields},
                                    {"ZoneBar", 0, 32, ZoneBarFields},
                                    {"Arc4Key", 0, 255, Arc4KeyFields},
                                    {"MasterCode", 0, 1, MasterCodeFields},
                                    {"Channel", 0, ChannelEntries, ChannelFields}};
// All shapes are fixed at compile time in one array, with no overlay. Tables are looked up by
// name, as AfterRead does.
constexpr auto Tables = Join<TableShape>(HeadTables, SignallingTables, OptionTables, AlertTables, OneKeyTables,
                                         MessageTables, OffsetTables, ToneTipTables, MelodyTables, GpsTables,
                                         RoamingTables, ContactTables, IdsZonesScansOwnTables, EndTables);

// The same roaming-zone reset as TZ1750's: ID from the index plus one, zero Valid and count, and
// every member index -1.
constexpr FieldReset RomaZoneReset[] = {{"ID", ResetTo::IndexPlus, 1},
                                        {"Valid", ResetTo::Value, 0},
                                        {"RomaCH_Count", ResetTo::Value, 0},
                                        {"RomaCH_Index", ResetTo::Value, -1}};
// Zones and scan lists reset only their numbers and Valid.
constexpr TableReset OwnResets[] = {
    {"Zone", IdValid}, {"Scan", IdValid}, {"Wander_CH", WanderReset}, {"RomaZone", RomaZoneReset}};
// Joined, not overlaid: each table takes whatever entries these lists give it.
constexpr auto TheResets = Join<TableReset>(SignallingResets, ListResets, OwnResets);

// ---- Payload ---------------------------------------------------------------------------------

Steps S(const char* field) { return Read(Code::S, field, 2); }

// The head record, with the ContactStore byte read in every version.
Steps BuildHead() { return HeadRecord(B("ContactStore")); }

Steps BuildSignalling() {
    // Tone5 is read in two parts around the five-tone lists. R5toneDecUnits is read from 1029 and
    // R5toneDecAnyId from 1045.
    return Cat({
        Record("Tone5", Cat({Tone5Lead(), Z(7, "UncodeTones2"), Tone5Timing()})),
        FiveToneLists(),
        Record("Tone5", Cat({From(1029, 0, B("R5toneDecUnits")), From(1045, 0, B("R5toneDecAnyId"))})),
        DtmfAndTwoTone(),
    });
}

Steps BuildOptions() {
    // The file order differs from the shape's: KeyFun's 20 bytes come right after MicLevel, and
    // the texts fall between byte runs. The two packed display bytes are read raw at the end.
    return Record(
        "Option",
        Cat({Bs({"Beep", "DSP", "KeyLock", "AutoPowerOff", "TOT", "Language", "StartDspSet", "Password", "Step", "SQL1",
                 "SQL2", "ScanType", "MicLevel"}),
             B("KeyFun", AllElements),
             Bs({"RMV1",     "RMV2",      "STE_Type",  "STE_Freq",  "GroupTalkHold",   "PersonTalkHold",
                 "PreWave",  "Preamble",  "Work_FMCH", "FM_VFO",    "Work_Zone1",      "Work_Zone2",
                 "FM_En",    "Record_En", "MonType",   "Lightness", "AutoBKLightTime", "Gps",
                 "MsgRing",  "FreqDis",   "FmMon",     "MainState", "SubMode",         "TBST",
                 "CallRing", "TmZone",    "TalkTips",  "OverVoice"}),
             Z(14, "Start_Char"), Z(8, "Password_Char"),
             Bs({"SqOnVoice", "IdleWait", "MissCallFilter", "Boot_Sound", "TalkOverPoint", "MaxVol", "DigiStunKillEn",
                 "RemoteMoniEn", "GpsReplyEn"}),
             Z(14, "Start_Char2"),
             Bs({"PfLongTime", "VolNoteEn", "AutoRepeater", "DigiMoni", "AnaHoldTime", "DateDisKind"}),
             F(4, 5, "VfoScanFreq", AllElements),
             Bs({"UhfAutoRep",     "VhfAutoRep",         "CurTalkPathHold", "PriZoneA",        "PriZoneB",
                 "EnSoundEffect",  "DigiMoniCc",         "DigiMoniId",      "DigiMoniSlot",    "LastCallDis",
                 "GpsTextUsed",    "RecordDelay",        "CallModeDisKind", "BlueToothOn",     "MicInBlueTooth",
                 "SpkInBlueTooth", "WtRecordNote",       "MeasurePeriod",   "BhtMicGain",      "BhtSpkGain",
                 "ChanNumDisKind", "MenuDisWorkContact", "WanderPerod",     "LockDisplayBits", "WanderEffectWait",
                 "CallDisplayBits"})}));
}

Steps BuildAlertAndOneKey() { return AlertAndOneKey(); }

// Messages to the GPS example text, after the contact database; melodies A and B from 1051.
Steps BuildSmallTables() {
    // Offsets take three-byte reads. Melodies A and B are absent before 1051.
    return SmallTables(F(3, 5, "Offset"),
                       Cat({FromOn(1051, ToneTipRecord("ToneTipA")), FromOn(1051, ToneTipRecord("ToneTipB"))}));
}

Steps BuildIdsZonesScans() {
    // ZoneAttr runs only over zones whose Valid is set, and only from 1041. Scans take the three
    // extension bytes from 1046.
    return Cat({
        PersonList(26),
        ZoneList(),
        // One byte for every zone in use, in the table's order, not the file's.
        FromOn(1041, Record("Zone", If(Op::IfSet, nullptr, "Valid", B("ZoneAttr")))),
        ScanLists(From(1046, 0, Bs({"Scn_Ext1", "Scn_Ext2", "Scn_Ext3"}))),
    });
}

Steps BuildContacts() {
    // Files from 1035 read the database with a Width of 4. Earlier files keep the width Compressed
    // gives.
    Steps database4 = Compressed(nullptr);
    database4.front().Width = 4;
    return Cat({
        CallBookList(),
        ContactBlock(),
        Until(1034, Compressed(nullptr)),
        FromOn(1035, database4),
        Friends(),
    });
}

// The tables after the tail of the settings: read so the payload ends where it should, then dropped.
Steps BuildEndTables() {
    // One layout for both bar tables: ten bytes and a two-byte radius.
    const auto zoneBar = [](const char* table) {
        return Record(table, Cat({Bs({"OnOff", "Zone", "LatiDegree", "LatiMinInt", "LatiMinMark", "LatiKind",
                                      "LongtiDegree", "LongtiMinInt", "LongtiMinMark", "LongtiKind"}),
                                  H(2, "Radius")}));
    };
    return Cat({
        FromOn(1005, Record("AesKey", Cat({Until(1010, T(32, "EMG_Key")), FromOn(1011, T(64, "EMG_Key")),
                                           Bs({"key_id", "aes_key_num"})}))),
        FromOn(1028,
               Record("NamedRx",
                      Cat({B("Count"),
                           Members("Count", NamedRxMax,
                                   Cat({B("Index", Member), B("Scan", Member), Until(1031, F(2, 2, "RxFre", Member)),
                                        FromOn(1032, F(4, 5, "RxFre", Member))})),
                           FromOn(1032, Members("Count", NamedRxMax, Read(Code::T, "Name", 16, 0, Member)))}))),
        FromOn(1041, Until(1044, zoneBar("ZoneBarOld"))),
        FromOn(1045, zoneBar("ZoneBar")),
        FromOn(1053, Record("Arc4Key", Cat({B("key_id"), T(10, "emg_key")}))),
        FromOn(1054, Record("MasterCode", Cat({H(3, "Code"), Z(26, "Name"), B("Valid")}))),
    });
}

}   // namespace

// Bytes that nothing converts, read over one place.
Steps Pass(const char* field, int version, int bytes) {
    // Builds bytes copies of the single byte step of B(field), all reading into the same field,
    // gated from version. Files older than version read none of them.
    Steps run;
    for (int k = 0; k < bytes; ++k) run.push_back(B(field)[0]);
    return From(version, 0, run);
}
// The short form, which reads into OptTailExtras as the option tail needs.
Steps Pass(int version, int bytes) { return Pass("OptTailExtras", version, bytes); }

namespace {

Steps BuildAprsAndRoaming() {
    const auto tail = [](int version, int bytes) { return Pass("AprsTailExtras", version, bytes); };
    // Reads the APRS record in two parts, around the two roaming lists. The tail passes add their
    // bytes by version: a 1057 file reads 40+225+68+5+9+1+1+32+1+56 = 438 bytes after
    // AprsBsEnWait.
    return Cat({
        Record("APRS", Cat({AprsLead(), Bs({"AprsTxPower", "AprsPrewave"})})),
        List("Wander_CH", Cat({F(4, 5, "RX_Freq"), F(4, 5, "TX_Freq"), Bs({"CC", "Slot"}), Z(16, "WCName")}), Code::H,
             2, Code::W, 2),
        List("RomaZone",
             Cat({Z(16, "Name"), B("RomaCH_Count"), Members("RomaCH_Count", 64, B("RomaCH_Index", Member))}), Code::H,
             2, Code::W, 2),
        Record("APRS",
               Cat({Bs({"AprsUpKind", "DigiAprsUpDate", "DigiUpNum", "DigiUpAttr"}), H(3, "DigiUpId"),
                    W("DigiUpChan", AllElements), B("AprsRoamSet"), B("DigiAprsSlot", AllElements), B("AprsBsEnWait"),
                    tail(1014, 40), tail(1030, 225), tail(1031, 68), tail(1033, 5), tail(1036, 9), tail(1038, 1),
                    tail(1039, 1), tail(1043, 32), tail(1048, 1), tail(1055, 56)})),
    });
}

Steps BuildOptionTail() {
    // Each Pass counts only for its version and later, in listed order. A 1001 file reads 4 bytes
    // after CurRoamZone and then the talk alias fields and name. Pass(1002, 5) comes after the
    // name, and bkpic is read only from 1018.
    return Record(
        "Option",
        Cat({B("AutoRepeaterB"),
             F(4, 5, "AutoRepFreq", AllElements),
             Bs({"BookOwnId", "StartChUse", "StartZone1", "StartZone2", "StartCurChan1", "StartCurChan2", "BsModeCheck",
                 "TimeBsCheck", "BsCheckTimes", "FixRomanStartOp", "TxDimWait", "DiviDisEn", "LastHeardChanSet",
                 "ChanNameColour", "OutRepNote", "RxDimWait", "TimeRoamOn", "CurRoamZone"}),
             Pass(1001, 4),
             Pass(1005, 1),
             Pass(1007, 1),
             Pass(1008, 2),
             Pass(1009, 4),
             Pass(1010, 1),
             Pass(1011, 2),
             Pass(1011, 2),
             From(1018, 0, B("bkpic")),
             Pass(1015, 2),
             Pass(1016, 1),
             Pass(1017, 1),
             Pass(1019, 1),
             Pass(1020, 1),
             Pass(1022, 1),
             Pass(1023, 1),
             Pass(1024, 3),
             Pass(1026, 1),
             Pass(1028, 2),
             Pass(1034, 1),
             Pass(1037, 5),
             Pass(1040, 10),
             Pass(1041, 1),
             Pass(1043, 2),
             Pass(1044, 2),
             Pass(1046, 5),
             Pass(1047, 1),
             Pass(1049, 2),
             Pass(1050, 2),
             Pass(1052, 1),
             Pass(1055, 4),
             Pass(1056, 1),
             Pass(1057, 2),
             FromOn(1057, F(4, 5, "TailFreqList", AllElements)),
             Bs({"SctTxTalkAliasEn", "SctTxTalkAliasKind", "SctRxTalkAliasDis", "SctTalkAliasForm"}),
             Z(27, "ExTxTalkAliasName"),
             Pass(1002, 5)}));
}

Steps BuildChannels() {
    // The family's channel tail follows the shared channel lead. Each version from 1003 to 1056
    // adds its bytes at the end, so the order here must match the file.
    return ChannelList(
        Cat({Bs({"R2ToneDecGroup", "link_measure", "simplex", "AprsUpDate", "DigiAprsUpDate", "AprsUpKind",
                 "DigiAprsUpNum"}),
             S("Offset_Fre_Ex"), Bs({"CurRoamZone", "Response"}),
             From(1003, 0, Bs({"roam_forbid", "set_tdma_item_en", "mul_emg", "NormalEmgCode", "random_emg"})),
             From(1004, 0, B("sms_rec")), From(1013, 0, B("auto_scan")),
             From(1016, 0, Bs({"rec_only", "R5toneBot", "R5ToneEot"})), From(1021, 0, B("ana_aprs_mute")),
             From(1025, 0, B("SctTxTalkAliasEn")), From(1027, 0, Bs({"dif_slot", "AnaAprsTxPath"})),
             From(1037, 0, B("Arc4EmgCode")), From(1041, 0, B("ex_emg_kind")), From(1042, 0, B("txcc")),
             From(1043, 0, Bs({"ext_byte_1043a", "ext_byte_1043b"})),
             From(1053, 0, Bs({"ext_byte_1053a", "ext_byte_1053b"})), From(1056, 0, B("ext_byte_1056"))}));
}

// ---- Standard sections -----------------------------------------------------------------------

Nodes BuildOptionNodes() {
    // Option nodes in the order the Standard tree is written. KeyFun is one row of 20, as many as
    // KeyNames, named with RowNames::Keys. The lock and call settings go out as their unpacked
    // fields, not as the packed bytes.
    return Root(
        "Option", "Option",
        Cat({Fs({"Beep", "DSP", "KeyLock", "AutoPowerOff", "TOT", "Language", "StartDspSet", "Password", "Step", "SQL1",
                 "SQL2", "ScanType", "MicLevel"}),
             Row("KeyFun", "KeyFun", RowNames::Keys),
             Fs({"RMV1",           "RMV2",         "STE_Type",       "STE_Freq",    "GroupTalkHold",   "PersonTalkHold",
                 "PreWave",        "Preamble",     "Work_FMCH",      "FM_VFO",      "Work_Zone1",      "Work_Zone2",
                 "FM_En",          "Record_En",    "MonType",        "Lightness",   "AutoBKLightTime", "Gps",
                 "MsgRing",        "FreqDis",      "FmMon",          "MainState",   "SubMode",         "TBST",
                 "CallRing",       "TmZone",       "TalkTips",       "OverVoice",   "Start_Char",      "Password_Char",
                 "SqOnVoice",      "IdleWait",     "MissCallFilter", "Boot_Sound",  "TalkOverPoint",   "MaxVol",
                 "DigiStunKillEn", "RemoteMoniEn", "GpsReplyEn",     "Start_Char2", "PfLongTime",      "VolNoteEn",
                 "AutoRepeater",   "DigiMoni",     "AnaHoldTime",    "DateDisKind"}),
             Row("VfoScanFreq", "VfoScanFreq", RowNames::Prefix),
             Fs({"UhfAutoRep",     "VhfAutoRep",         "CurTalkPathHold", "PriZoneA",     "PriZoneB",
                 "EnSoundEffect",  "DigiMoniCc",         "DigiMoniId",      "DigiMoniSlot", "LastCallDis",
                 "GpsTextUsed",    "RecordDelay",        "CallModeDisKind", "BlueToothOn",  "MicInBlueTooth",
                 "SpkInBlueTooth", "WtRecordNote",       "MeasurePeriod",   "BhtMicGain",   "BhtSpkGain",
                 "ChanNumDisKind", "MenuDisWorkContact", "WanderPerod",     "ForcedLock",   "CallSignRedDis",
                 "DisUnitSet",     "Knob_Lock",          "Keyboard_Lock",   "SideKey_Lock", "WorkCharDisColour",
                 "WorkBackPic",    "WanderEffectWait",   "TxLastCallDis",   "SmsFormat",    "KeyVoiceSet",
                 "AutoRepeaterB"}),
             Row("AutoRepFreq", "AutoRepFreq", RowNames::Prefix),
             Fs({"BookOwnId",          "StartChUse",        "StartZone1",       "StartZone2",     "StartCurChan1",
                 "StartCurChan2",      "BsModeCheck",       "TimeBsCheck",      "BsCheckTimes",   "FixRomanStartOp",
                 "TxDimWait",          "DiviDisEn",         "LastHeardChanSet", "ChanNameColour", "OutRepNote",
                 "RxDimWait",          "TimeRoamOn",        "CurRoamZone",      "bkpic",          "SctTxTalkAliasEn",
                 "SctTxTalkAliasKind", "SctRxTalkAliasDis", "SctTalkAliasForm"}),
             Whole(Fs({"ExTxTalkAliasName"}))}));
}

Nodes BuildAprsAndRoamingNodes() {
    // Writes the roaming channels from Wander_CH, this family's name for that table, with no extra
    // digital APRS fields.
    return Cat({WanderRoot("Wander_CH"), RomaZoneRoot(), AprsRoot(DigitalAprsNodes({}))});
}

// auto_scan goes out too, under its own name: the conversion has no place for it and passes it over.
Nodes BuildChannelNodes() {
    // Besides the shared channel fields, only these eight go out. The later tail bytes are read
    // but not written.
    return ChannelRoot(Fs({"AprsUpKind", "AprsUpDate", "DigiAprsUpDate", "DigiAprsUpNum", "Offset_Fre_Ex",
                           "CurRoamZone", "Response", "auto_scan"}));
}

}   // namespace

const FamilyDescriptor& Family() { return TheFamily; }
std::span<const TableShape> RecordTables() { return Tables; }
std::span<const TableReset> Resets() { return TheResets; }

int16_t VersionCheck(const QString& version, QString& refusal) {
    // Every version except RefusedVersion goes straight to the family check.
    if (VersionNumber(version) != RefusedVersion) return FamilyVersionCheck(TheFamily, version, refusal);
    // A version inside the range that was never issued: refused as one outside it.
    FamilyDescriptor none = TheFamily;
    // Puts the first version past the last (1058 past 1057), so no version lies in range and the
    // check refuses this one as it would any outside version.
    none.FirstVersion = none.LastVersion + 1;
    return FamilyVersionCheck(none, version, refusal);
}

// Per-section runs, each from one builder, for callers that walk a single section.
std::span<const PayloadStep> HeadSteps() { return Built<BuildHead>(); }
std::span<const PayloadStep> SignallingSteps() { return Built<BuildSignalling>(); }
std::span<const PayloadStep> OptionSteps() { return Built<BuildOptions>(); }
std::span<const PayloadStep> AlertAndOneKeySteps() { return Built<BuildAlertAndOneKey>(); }
std::span<const PayloadStep> ChannelSteps() { return Built<BuildChannels>(); }
std::span<const PayloadStep> IdsZonesScansSteps() { return Built<BuildIdsZonesScans>(); }
std::span<const PayloadStep> ContactSteps() { return Built<BuildContacts>(); }
std::span<const PayloadStep> SmallTableSteps() { return Built<BuildSmallTables>(); }
std::span<const PayloadStep> AprsAndRoamingSteps() { return Built<BuildAprsAndRoaming>(); }
std::span<const PayloadStep> OptionTailSteps() { return Built<BuildOptionTail>(); }
std::span<const PayloadStep> EndTableSteps() { return Built<BuildEndTables>(); }
std::span<const NodeStep> HeadNodes() { return Built<HeadRoots>(); }
std::span<const NodeStep> SignallingNodes() { return Built<SignallingWithTonesRoots>(); }
std::span<const NodeStep> OptionNodes() { return Built<BuildOptionNodes>(); }
std::span<const NodeStep> AlertAndOneKeyNodes() { return Built<AlertAndOneKeyRoots>(); }
std::span<const NodeStep> ChannelNodes() { return Built<BuildChannelNodes>(); }
std::span<const NodeStep> IdsZonesScansNodes() { return Built<IdsZonesScansRoots>(); }
std::span<const NodeStep> ContactNodes() { return Built<ContactRoots>(); }
std::span<const NodeStep> SmallTableNodes() { return Built<SmallTableRoots>(); }
std::span<const NodeStep> AprsAndRoamingNodes() { return Built<BuildAprsAndRoamingNodes>(); }

std::span<const PayloadStep> PayloadSteps() {
    // The whole payload, built from the same builders in file order. The order matters because
    // each section's reads start where the one before it ended.
    static const Steps steps = Cat({BuildHead(), BuildSignalling(), BuildOptions(), BuildAlertAndOneKey(),
                                    BuildChannels(), BuildIdsZonesScans(), BuildContacts(), BuildSmallTables(),
                                    BuildAprsAndRoaming(), BuildOptionTail(), BuildEndTables()});
    return steps;
}

std::span<const NodeStep> StandardSteps() {
    // Standard nodes in writing order, built once on first call.
    static const Nodes nodes =
        Cat({HeadRoots(), SignallingWithTonesRoots(), BuildOptionNodes(), AlertAndOneKeyRoots(), BuildChannelNodes(),
             IdsZonesScansRoots(), ContactRoots(), SmallTableRoots(), BuildAprsAndRoamingNodes()});
    return nodes;
}

void AfterRead(Records& records) {
    const Table& named = records["NamedRx"];
    // Checks each of the first Count indices against NamedRxEntries. Example: an index of 101
    // throws "outside 0 to 100", while values up to 255 were read without error.
    for (int k = 0; k < named.At(0, named.Field("Count")).I; ++k)
        if (named.At(0, named.Field("Index"), k).I >= NamedRxEntries)
            ThrowBadData(QStringLiteral("NamedRx: index %1 outside 0 to %2")
                             .arg(named.At(0, named.Field("Index"), k).I)
                             .arg(NamedRxEntries - 1));

    Table& option = records["Option"];
    const int64_t lock = option.At(0, option.Field("LockDisplayBits")).I;
    // Writes bit b of LockDisplayBits, from bit 0, into the b-th LockBits field. Example: 0x09
    // sets ForcedLock and Knob_Lock and clears the other six.
    for (int bit = 0; bit < 8; ++bit) option.SetNumber(0, option.Field(LockBits[bit]), 0, (lock >> bit) & 1);
    const int64_t call = option.At(0, option.Field("CallDisplayBits")).I;
    // Bit 0 goes to TxLastCallDis and bit 1 to SmsFormat. The high four bits go to KeyVoiceSet,
    // since a byte shifted by four is at most 15. Example: 0x31 gives 1, 0 and 3.
    option.SetNumber(0, option.Field("TxLastCallDis"), 0, call & 1);
    option.SetNumber(0, option.Field("SmsFormat"), 0, (call >> 1) & 1);
    option.SetNumber(0, option.Field("KeyVoiceSet"), 0, call >> 4);

    // The digital APRS report of a channel is on or off; any other byte means on.
    FlagOnOrOff(records["Channel"], "DigiAprsUpDate");
}

}   // namespace Tz3910
