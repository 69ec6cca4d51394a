/*
 * Describes the TW27 payload on top of the TZ1750 line. Record fields are the line's lists joined
 * with TW27's own. The table list adds TW27's widened and new tables to the line's younger ones,
 * and the resets add roaming zones and NXDN groups. BuildPayload lays the line's section builders
 * out in file order, gives line steps TW27's version numbers with Regate, and adds TW27's fields
 * under From, Kept and FromOn gates. Tables, resets and steps are built once on first call, and
 * the accessors at the end return them as spans for the TW27 family bundle.
 */
#include "import/siblings/tw27/tw27_payload.h"
#include "import/siblings/tz1750/tz1750_line.h"

#include "app/bands.h"
#include "import/siblings/sibling_bands.h"
#include "model/table_sets.h"

namespace Tw27 {

using namespace Sibling;
using namespace Sibling::Build;
using namespace Tz1750;
using namespace Tz1750::Line;

namespace {

constexpr const char* ModelVersions[] = {"V100", "V101", "V102"};

// ---- Record variables: the line's, and what TW27 adds ----------------------------------------

constexpr FieldShape AlertOwn[] = {{"AlertExt1", U8}, {"AlertExt2", U8}, {"AlertExt3", I32}, {"AlertExt4", I32},
                                   {"AlertExt5", U8}, {"AlertExt6", U8}, {"AlertExt7", I32}};
// Seven TW27 fields follow the line's alert fields. The payload reads them in another order:
// AlertExt2 to AlertExt4 before AlertExt1 under the 1301 gate, then AlertExt5 to AlertExt7 under
// 1302.
constexpr auto Tw27AlertFields = Join<FieldShape>(AlertFields, AlertOwn);
// Each extra channel field's name carries the version from which the payload reads it (ChExt1273
// from 1273, ChExt1297a and b from 1297). ChExt1302 is a 9-element byte array that the payload
// reads whole.
constexpr FieldShape ChannelOwn[] = {
    {"ChExt1273", U8},   {"ChExt1278", U8},   {"ChExt1288", U8},   {"ChExt1282a", U8},  {"ChExt1282b", U8},
    {"ChExt1280", U8},   {"ChExt1289", U8},   {"ChExt1291", U8},   {"ChExt1292", U8},   {"ChExt1293", U8},
    {"ChExt1297a", U8},  {"ChExt1297b", U8},  {"ChExt1299", U8},   {"ChExt1301a", U8},  {"ChExt1301b", U8},
    {"ChExt1301c", U8},  {"ChExt1301d", I16}, {"ChExt1301e", I16}, {"ChExt1301f", I16}, {"ChExt1302", U8, 0, 9},
    {"ChExt1302j", I16}, {"ChExt1302k", U8},  {"ChExt1302l", I16},
};
// Channel records: the line's channel fields, then the TW27 extras above.
constexpr auto Tw27ChannelFields = Join<FieldShape>(ChannelFields, ChannelOwn);
// Zones add the second-list fields, which ZoneHidesAndSecondLists(1306) reads after the zone list.
constexpr auto Tw27ZoneFields = Join<FieldShape>(LineZoneFields, ZoneSecondListFields);
// These are the OptionEx fields TW27 reads after the line's named ones, each under its own From
// gate between 1258 and 1302. The four band-edge doubles take four bytes at scale 5 from 1267.
// SateExt is a five-element byte array read whole from 1299.
constexpr FieldShape OptionExOwn[] = {
    {"OutNoteTimes", U8},      {"StartTestGps", U8},      {"StartResetEn", U8},      {"BhtHoldTime", U8},
    {"BhtHoldDelay", U8},      {"WxAlarmSign", U8},       {"BhtPttHold", U8},        {"UhfAutoRep2", U8},
    {"VhfAutoRep2", U8},       {"CurUhfAutoRep", U8},     {"CurVhfAutoRep", U8},     {"PttSleepTime", U8},
    {"GpsMode", U8},           {"SteTime", U8},           {"CallSignColour", U8},    {"AutoRepMinFreqV2", F64},
    {"AutoRepMaxFreqV2", F64}, {"AutoRepMinFreqU2", F64}, {"autoRepMaxFreqU2", F64}, {"DialGroupHold", U8},
    {"DialPrivateHold", U8},   {"ChanNameColourB", U8},   {"DigiEmgKind", U8},       {"WorkCharDisColour", U8},
    {"TotPreEn", U8},          {"TxAgcCon", U8},          {"ZoneNameColourA", U8},   {"ZoneNameColourB", U8},
    {"ApoKind", U8},           {"SmsFormat", U8},         {"ZoneBarsEn", U8},        {"VcallRpheader", U8},
    {"SateLocalKind", U8},     {"SateTxPower", U8},       {"SateAnaSql", U8},        {"SateAosLimit", U8},
    {"ExtPttLock", U8},        {"SateExt", U8, 0, 5},     {"OptExt1300", U8},        {"OptExt1302", U8},
    {"ChanDisCtr", U8},        {"AnaSqOnVoice", U8},      {"DateDisFormat", U8},     {"AnaMic", U8},
};
// The line's OptionEx fields, followed by TW27's.
constexpr auto Tw27OptionExFields = Join<FieldShape>(OptionExFields, OptionExOwn);
// One NXDN settings record, read from 1302. The text widths 8, 6 and 14 match the Z reads. The
// 4-element Settings1304 array comes under Kept(1304), and the two further alias names under
// Kept(1305).
constexpr FieldShape NxdnSettingFields[] = {{"OwnId", I32},
                                            {"StationId", I32},
                                            {"StationType", U8},
                                            {"OwnIdAbleMin", I32},
                                            {"OwnIdAbleMax", I32},
                                            {"TxAliasEn", U8},
                                            {"TxAliasName", Text, 8},
                                            {"Settings", U8, 0, 30},
                                            {"Settings1304", U8, 0, 4},
                                            {"TxAliasName1", Text, 6},
                                            {"TxAliasName2", Text, 14}};
// The private contact lists hold their records without index: one entry, a count and arrays.
constexpr FieldShape PrivateFields[] = {{"Count", I32},
                                        {"Code", I32, 0, 1000},
                                        {"Attr", U8, 0, 1000},
                                        {"TxForbid", U8, 0, 1000},
                                        {"name", Text, 16, 1000},
                                        {"ID", I32, 0, 1000},
                                        {"Ring", U8, 0, 1000},
                                        {"City", Text, 16, 1000},
                                        {"CallSign", Text, 12, 1000},
                                        {"Prov", Text, 17, 1000},
                                        {"Country", Text, 17, 1000},
                                        {"Remarks", Text, 17, 1000}};
// Same columns as Private, with arrays for 10000 entries, matching the Members cap of 10000 in the
// PrivateRx step read from 1305.
constexpr FieldShape PrivateRxFields[] = {{"Count", I32},
                                          {"Code", I32, 0, 10000},
                                          {"Attr", U8, 0, 10000},
                                          {"TxForbid", U8, 0, 10000},
                                          {"name", Text, 16, 10000},
                                          {"ID", I32, 0, 10000},
                                          {"Ring", U8, 0, 10000},
                                          {"City", Text, 16, 10000},
                                          {"CallSign", Text, 12, 10000},
                                          {"Prov", Text, 17, 10000},
                                          {"Country", Text, 17, 10000},
                                          {"Remarks", Text, 17, 10000}};

// TW27's own tables. Four reuse the line's names (Alert, Channel, Zone, OptionEx) with the widened
// field lists, and three are new. Each is a single record except Channel (ChannelEntries) and Zone
// (250).
const TableShape Tw27Tables[] = {
    {"Alert", 0, 1, Tw27AlertFields},         {"Channel", 0, ChannelEntries, Tw27ChannelFields},
    {"Zone", 0, 250, Tw27ZoneFields},         {"OptionEx", 0, 1, Tw27OptionExFields},
    {"NxdnSetting", 0, 1, NxdnSettingFields}, {"Private", 0, 1, PrivateFields},
    {"PrivateRx", 0, 1, PrivateRxFields},
};
// The line's younger tables come first, then TW27's; FamilyTables builds the family list from the
// pair.
const auto OwnTables = Join<TableShape>(YoungerTables, Tw27Tables);
// Built on first use: the tables and steps of every family would otherwise be built before main.
const std::vector<TableShape>& Tables() {
    // Function-static initialization runs once even if several threads make the first call
    // together.
    static const std::vector<TableShape> tables = FamilyTables(OwnTables);
    return tables;
}

// ---- Resets of the counted lists -------------------------------------------------------------

constexpr FieldReset RomaZoneReset[] = {{"ID", ResetTo::IndexPlus, 1},
                                        {"Valid", ResetTo::Value, 0},
                                        {"RomaCH_Count", ResetTo::Value, 0},
                                        {"RomaCH_Index", ResetTo::Value, 65535}};
// Resetting a RomaZone entry sets ID to its index plus one, so entry 0 gets ID 1 and entry 4 gets
// ID 5. Valid and RomaCH_Count become 0 and RomaCH_Index becomes 65535. NxdnGroup uses the line's
// reset.
const TableReset OwnResets[] = {{"RomaZone", RomaZoneReset}, {"NxdnGroup", NxdnGroupReset}};
const std::vector<TableReset>& TheResets() {
    // FamilyResets builds the full list from these two once, on first call, so every rule below
    // resets through the same list.
    static const std::vector<TableReset> resets = FamilyResets(OwnResets);
    return resets;
}

// Older-file rule for roaming zones, passed to RoamingZones: the whole RomaZone table is reset
// through the family's reset list.
void NoRoamingZones(Records& r) { ResetOf(r, TheResets(), "RomaZone"); }
// The same rule for the NXDN group list, passed to NxdnLists.
void NoNxdnGroups(Records& r) { ResetOf(r, TheResets(), "NxdnGroup"); }
// The same rule for MDC contacts, which FromCall(1305, ...) applies to files older than 1305.
void NoMdcContacts(Records& r) { ResetOf(r, TheResets(), "MdcContact"); }
// Passed with FromCall(1291) on the ZoneBarLow run, so files before 1291 have both bar tables
// reset. Files from 1291 to 1293 read only ZoneBarLow, and ZoneBarHigh, gated from 1294, gets no
// older rule there.
void NoBars(Records& r) {
    NoZoneBars(r, "ZoneBarLow");
    NoZoneBars(r, "ZoneBarHigh");
}
// Files before the repeater band edges take them from the band plan in force: VHF lower and upper,
// then UHF lower and upper receive limit.
void EdgesFromBandPlan(Records& r) { RangesFromBandPlan(r, "OptionEx", "AutoRepFreq"); }

// ---- Payload: the line's sections under TW27's gates, then its own ---------------------------

Steps BuildPayload() {
    // Reads one field of the member being walked (element Member), for the Members steps of the
    // private contact lists.
    const auto at = [](Code how, const char* field, int width) { return Read(how, field, width, 0, Member); };
    // Code and ID are read in two bytes (H), and name as a 16-byte text, matching the text width
    // in PrivateFields.
    const Steps privateFirst = Cat({at(Code::H, "Code", 2), at(Code::B, "Attr", 1), at(Code::B, "TxForbid", 1),
                                    at(Code::Z, "name", 16), at(Code::H, "ID", 2)});
    // In Private from 1305 these are two Members passes: every member's first fields, then every
    // member's second fields. PrivateRx reads both groups member by member. Private's count is a
    // byte under Until(1304) and two bytes from 1305. Its members stop at 1000, and PrivateRx's at
    // 10000. Example: a Private count of 3 in a 1305 file reads Code to ID three times, then Ring
    // to Remarks three times.
    const Steps privateSecond = Cat({at(Code::B, "Ring", 1), at(Code::Z, "City", 16), at(Code::Z, "CallSign", 12),
                                     at(Code::Z, "Prov", 17), at(Code::Z, "Country", 17), at(Code::Z, "Remarks", 17)});
    // Sections run in file order. Regate gives named steps of the line's sections TW27's version
    // numbers; it also gives Offset_Fre_Ex a W read and gives AutoRepFreq the EdgesFromBandPlan
    // rule for older files. TW27 fields follow under From gates, with 0 for older files, or under
    // Kept gates. A gate decides whether a step is read, not where: the OptionEx group gated at
    // 1288 stays last, after groups gated up to 1302. Channels are counted in two bytes (H), and
    // each entry is led by a two-byte W index.
    return Cat({
        HeadToAlert(Tone5LateByVersion()),
        Record("Alert", Cat({Kept(1301, Cat({B("AlertExt2"), H(2, "AlertExt3"), H(2, "AlertExt4"), B("AlertExt1")})),
                             Kept(1302, Cat({B("AlertExt5"), B("AlertExt6"), H(2, "AlertExt7")}))})),
        OneKeyCalls(),
        List("Channel",
             Cat({ChannelHead(),
                  Regate(ChannelMiddle(), {{"link_measure", 1237},
                                           {"simplex", 1238},
                                           {"AprsUpDate", 1242},
                                           {"DigiAprsUpDate", 1242},
                                           {"AprsUpKind", 1242},
                                           {"DigiAprsUpNum", 1242},
                                           {"Offset_Fre_Ex", 1245, 0, false, Any, Code::W},
                                           {"CurRoamZone", 1250},
                                           {"Response", 1252},
                                           {"roam_forbid", 1258}}),
                  From(1272, 0, B("NormalEmgCode")), From(1273, 0, B("ChExt1273")),
                  From(1275, 0, Bs({"mul_emg", "random_emg"})), From(1278, 0, B("ChExt1278")),
                  From(1280, 0, B("ChExt1280")), From(1282, 0, Bs({"ChExt1282a", "ChExt1282b"})),
                  From(1288, 0, B("ChExt1288")), From(1289, 0, B("ChExt1289")), From(1291, 0, B("ChExt1291")),
                  From(1292, 0, B("ChExt1292")), From(1293, 0, B("ChExt1293")),
                  From(1297, 0, Bs({"ChExt1297a", "ChExt1297b"})), From(1299, 0, B("ChExt1299")),
                  From(1301, 0, Bs({"ChExt1301a", "ChExt1301b", "ChExt1301c", "ChExt1301d"})),
                  Kept(1301, Bs({"ChExt1301e", "ChExt1301f"})),
                  Kept(1302, Cat({B("ChExt1302", AllElements), W("ChExt1302j"), B("ChExt1302k"), B("ChExt1302l")}))}),
             Code::H, 2, Code::W, 2),
        Persons(),
        List("Zone", ZoneEntry()),
        ZoneHidesAndSecondLists(1306),
        Scans(ScanMembers),
        CallBookList(),
        ContactBlock(),
        Compressed(nullptr),
        FromOn(1236, Friends()),
        SmallTables(F(3, 5, "Offset"),
                    Cat({FromOn(1295, ToneTipRecord("ToneTipA")), FromOn(1295, ToneTipRecord("ToneTipB"))})),
        AprsFirst(),
        RoamingChannels(),
        RoamingZones(NoRoamingZones),
        AprsDigitalByVersion(),
        Regate(AprsAnalogFilters(), {{"AprsSpareLong", 1268, 0, true},
                                     {"AprsSpareByte", 1268, 0, true},
                                     {"DigiUpId1", 1269, 0, true},
                                     {"DigiUpAttr1", 1269, 0, true},
                                     {"AnaAprsIdCheck", 1284, 0, true},
                                     {"RecAllow", 1284, 0, true},
                                     {"ID", 1284, 0, true},
                                     {"SSID", 1285, 0, true},
                                     {"GateAdd1", 1285, 0, true},
                                     {"AprsDisTime", 1286, 0, true},
                                     {"AprsHighData", 1286, 0, true},
                                     {"AprsRecFilter", 1287, 0, true},
                                     {"AnaAprsTxWn", 1288, 0, true},
                                     {"highunit", 1290, 0, true},
                                     {"AprsTxFreq1", 1293, 0, true},
                                     {"AprsPassAll", 1296, 0, true},
                                     {"FixedPosition1", 1303, 0, true},
                                     {"FixedPosition2", 1303, 0, true}}),
        Record(
            "OptionEx",
            Cat({Regate(
                     OptionExNamed(),
                     {{"AutoRepeaterB", 1241},      {"AutoRepFreq", 1241, 0, false, Any, Code::None, EdgesFromBandPlan},
                      {"BookOwnId", 1242},          {"AprsDistanceDis", 1243},
                      {"StartChUse", 1245},         {"StartZone1", 1245},
                      {"StartZone2", 1245},         {"StartCurChan1", 1245, 250},
                      {"StartCurChan2", 1245, 250}, {"MenuLowPower", 1245},
                      {"BsModeCheck", 1247},        {"TimeBsCheck", 1247},
                      {"BsCheckTimes", 1248},       {"FixRomanStartOp", 1248},
                      {"TxDimWait", 1249},          {"DiviDisEn", 1251},
                      {"LastHeardChanSet", 1251},   {"ChanNameColour", 1255},
                      {"OutRepNote", 1255},         {"RxDimWait", 1255},
                      {"TimeRoamOn", 1255},         {"CurRoamZone", 1255},
                      {"RoamEffectChanDis", 1256},  {"FixTimeMute", 1256},
                      {"ComVersion", 1257}}),
                 From(1258, 0, B("OutNoteTimes")),
                 From(1259, 0, B("StartTestGps")),
                 From(1260, 0, B("StartResetEn")),
                 From(1262, 0, B("BhtHoldTime")),
                 From(1263, 0, B("BhtHoldDelay")),
                 From(1264, 0, B("WxAlarmSign")),
                 From(1265, 0, Bs({"BhtPttHold", "UhfAutoRep2", "VhfAutoRep2", "CurUhfAutoRep", "CurVhfAutoRep"})),
                 From(1266, 0, Bs({"PttSleepTime", "GpsMode", "SteTime", "CallSignColour"})),
                 From(1267, 0,
                      Cat({F(4, 5, "AutoRepMinFreqV2"), F(4, 5, "AutoRepMaxFreqV2"), F(4, 5, "AutoRepMinFreqU2"),
                           F(4, 5, "autoRepMaxFreqU2")})),
                 From(1270, 0, Bs({"DialGroupHold", "DialPrivateHold"})),
                 From(1273, 0, Bs({"ChanNameColourB", "DigiEmgKind"})),
                 From(1274, 0, B("WorkCharDisColour")),
                 From(1276, 0, B("bkpic")),
                 From(1277, 0, Bs({"TotPreEn", "TxAgcCon"})),
                 From(1279, 0, Bs({"ZoneNameColourA", "ZoneNameColourB", "ApoKind"})),
                 From(1281, 0, B("SmsFormat")),
                 From(1291, 0, B("ZoneBarsEn")),
                 From(1298, 0, B("VcallRpheader")),
                 From(1299, 0,
                      Cat({Bs({"SateLocalKind", "SateTxPower", "SateAnaSql", "SateAosLimit", "ExtPttLock"}),
                           B("SateExt", AllElements)})),
                 Kept(1300, B("OptExt1300")),
                 Kept(1302, B("OptExt1302")),
                 From(1288, 0, Bs({"ChanDisCtr", "AnaSqOnVoice", "DateDisFormat", "AnaMic"}))})),
        TalkAlias(),
        AesKeys(),
        FromCall(1291, NoBars, ZoneBars("ZoneBarLow")),
        FromOn(1294, ZoneBars("ZoneBarHigh")),
        FromOn(1297, Arc4Keys()),
        MdcTables(),
        FromOn(1302,
               Record("NxdnSetting", Cat({H(2, "OwnId"), H(2, "StationId"), B("StationType"), H(2, "OwnIdAbleMin"),
                                          H(2, "OwnIdAbleMax"), B("TxAliasEn"), Z(8, "TxAliasName"),
                                          B("Settings", AllElements), Kept(1304, B("Settings1304", AllElements)),
                                          Kept(1305, Z(6, "TxAliasName1")), Kept(1305, Z(14, "TxAliasName2"))}))),
        NxdnLists(NoNxdnGroups),
        // All first-pass fields of the private contacts, then (from V1305) all second-pass ones.
        FromOn(1302, Record("Private", Cat({Until(1304, B("Count")), FromOn(1305, H(2, "Count")),
                                            Members("Count", 1000, privateFirst),
                                            FromOn(1305, Members("Count", 1000, privateSecond))}))),
        FromCall(1305, NoMdcContacts, MdcContacts()),
        FromOn(1305, Record("MasterCode", Cat({H(3, "Code"), Z(16, "Name"), B("Valid")}))),
        FromOn(1305,
               Record("PrivateRx", Cat({H(2, "Count"), Members("Count", 10000, Cat({privateFirst, privateSecond}))}))),
    });
}

// Any other band code has no text.
const FamilyDescriptor TheFamily{
    "TW27",
    "TW27M",
    ModelVersions,
    FirstVersion,
    LastVersion,
    Sibling::Tz1750LineBands,
    "",
    ContactDatabaseEntries,
    SiblingKeyNames,
};

}   // namespace

// TheFamily is a namespace-scope object, while the tables, resets and steps below are built on
// their first call.
const FamilyDescriptor& Family() { return TheFamily; }
// The spans view function-static vectors, so they stay valid for the rest of the program's run.
std::span<const TableShape> RecordTables() { return Tables(); }
std::span<const TableReset> Resets() { return TheResets(); }
std::span<const PayloadStep> PayloadSteps() {
    // BuildPayload runs once, on the first call; every later call returns a span over the same
    // vector.
    static const Steps steps = BuildPayload();
    return steps;
}
// The node steps use the same ScanMembers that the import's ToStandard passes to the line, so both
// walk scan members alike.
std::span<const NodeStep> StandardSteps() { return LineStandardSteps(ScanMembers); }

}   // namespace Tw27
