/*
 * Builds the TZ7020 table set on the TZ1750 line. Records are the TZ1750 tables with YoungerTables
 * and then this family's own shapes, and resets extend the TZ1750 ones. The payload joins the
 * line's section builders in file order, regated and extended for TZ7020 versions. Runs of unnamed
 * bytes come from version and byte-count tables laid into array fields, with one running element
 * index shared across all runs of a field. Each public accessor returns Built's result for its
 * builder.
 */
#include "import/siblings/tz7020/tz7020_payload.h"

#include "import/siblings/sibling_bands.h"
#include "import/siblings/sibling_delta.h"
#include "import/siblings/sibling_join.h"
#include "import/siblings/sibling_sections.h"
#include "import/siblings/tz1750/tz1750_line.h"
#include "import/siblings/tz1750/tz1750_payload.h"

#include <cstring>
#include <vector>

namespace Tz7020 {

using namespace Sibling;
using namespace Sibling::Build;
using namespace Tz1750;
using namespace Tz1750::Line;
using Tz1750::Line::Kept;

namespace {

constexpr const char* ModelVersions[] = {"V100", "V101", "V102"};

// Bytes a version adds to a run, in file order.
struct Added {
    // First file version that holds the run.
    int From;
    // Number of bytes the run adds.
    int Bytes;
};

// A channel's 33 extension fields: each run from its version, the 31st a word.
constexpr Added ChannelExtensions[] = {{1278, 1}, {1280, 1}, {1282, 2}, {1288, 1}, {1289, 1}, {1291, 1},  {1292, 1},
                                       {1293, 1}, {1297, 2}, {1299, 1}, {1301, 4}, {1302, 5}, {1303, 11}, {1307, 1}};
// Element 30 of ChExt is read as a word and every other element as a byte. It falls in the 11-byte
// run of 1303, which covers elements 21 to 31.
constexpr int ChannelExtensionWord = 30;
// The option extension's unnamed runs after the named settings (the four frequencies and bkpic
// stand apart); from V1300 on an older file leaves the bytes as they are.
constexpr Added OptionRunsBefore[] = {{1258, 1}, {1259, 1}, {1260, 1}, {1262, 1},
                                      {1263, 1}, {1264, 1}, {1265, 5}, {1266, 4}};
constexpr Added OptionRunsToBkpic[] = {{1270, 2}, {1273, 2}, {1274, 1}};
constexpr Added OptionRunsAfter[] = {{1277, 2}, {1279, 3}, {1281, 1}, {1288, 4}, {1291, 1}, {1298, 1}, {1299, 10}};
constexpr Added OptionRunsKept[] = {{1300, 1}, {1302, 5}, {1303, 7}, {1311, 2}, {1313, 2},
                                    {1317, 2}, {1318, 1}, {1319, 2}, {1320, 1}};
// The four run tables below hold 15, 5, 22 and 23 bytes, so OptRun has 65 elements. Runs fills
// them in that order.
constexpr int OptionRunBytes = 15 + 5 + 22 + 23;

// ---- Record variables: the TZ1750 family's, and what TZ7020 adds -----------------------------

constexpr auto Tz7020ZoneFields = Join<FieldShape>(LineZoneFields, ZoneSecondListFields);
constexpr FieldShape AmDataFields[] = {{"Valid", I16}, {"Scan", I16}, {"RxFre", F64}, {"Name", Text, 16}};
constexpr FieldShape NxdnSettingFields[] = {
    {"OwnId", I32},        {"StationId", I32},        {"StationType", U8},      {"OwnIdAbleMin", I32},
    {"OwnIdAbleMax", I32}, {"TxAliasEn", U8},         {"TxAliasName", Text, 8}, {"Settings", U8, 0, 26},
    {"ShutState", U8},     {"TxAliasName1", Text, 6}, {"Monitor", U8, 0, 3},    {"TxAliasName2", Text, 14},
    {"DataAckDelay", U8}};
// The private contacts and the relay lists are read into one scratch entry each and dropped.
constexpr FieldShape PrivateFields[] = {{"Count", I32},     {"Code", I32},         {"Attr", U8},
                                        {"TxForbid", U8},   {"name", Text, 16},    {"ID", I32},
                                        {"Ring", U8},       {"City", Text, 16},    {"CallSign", Text, 12},
                                        {"Prov", Text, 17}, {"Country", Text, 17}, {"Remarks", Text, 17}};
// An AM zone holds up to 32 channel indices and 32 scan indices, with count and count1 giving how
// many of each are used.
constexpr FieldShape AmZoneFields[] = {
    {"ID", I16},        {"Valid", I16},         {"CH_Index", I16, 0, 32}, {"CH_Scan", I16, 0, 32},
    {"CurWorkCH", I16}, {"ZoneName", Text, 16}, {"count", I16},           {"count1", I16}};
// A relay list entry's header: Count, then one Code and Call_Type per member.
constexpr FieldShape RelayFields[] = {{"Count", I32}, {"Code", I32}, {"Call_Type", U8}};
// Holds the record count read before a compressed contact list.
constexpr FieldShape CountFields[] = {{"Count", I32}};

std::vector<TableShape> BuildTables() {
    const std::span<const TableShape> base = Tz1750::RecordTables();
    // Starts from the named base table's fields and applies the listed changes to them.
    const auto with = [base](const char* table, std::initializer_list<FieldShape> changes) {
        return FieldsWith(FieldsOf(base, table), changes);
    };
    // Channel gains 33 ChExt elements, zones and scans take 250 entries, and OptionEx gains the 65
    // run bytes and 4 spare frequencies. The AM tables and the NXDN, private and relay tables are
    // new.
    const TableShape own[] = {
        {"OneKeyHead", 0, 1, with("OneKeyHead", {{"OneKey_Byte3", U8}, {"OneKey_Byte4", U8}, {"OneKey_Long3", I32}})},
        {"Channel", 0, Tz1750::LineChannels, with("Channel", {{"ChExt", I16, 0, 33}})},
        {"Zone", 0, 250, Tz7020ZoneFields},
        {"Scan", 0, 250, FieldsWith(ScanFieldsOf<ScanMembers>, {{"ScanExt", U8, 0, 3}})},
        {"ContactCount", 0, 1, CountFields},
        {"FM", 0, 101, with("FM", {{"Name", Text, 16}})},
        {"APRS", 0, 1, with("APRS", {{"AprsIdCheckRead", U8}, {"AprsSpareByte2", U8}, {"AprsTexts", Text, 16, 8}})},
        {"OptionEx", 0, 1,
         FieldsWith(OptionExFields, {{"OptRun", U8, 0, OptionRunBytes}, {"OptSpareFreq", F64, 0, 4}})},
        {"Mdc", 0, 1, MdcFields},
        {"AMData", 0, 257, AmDataFields},
        {"NxdnSetting", 0, 1, NxdnSettingFields},
        {"Private", 0, 1, PrivateFields},
        {"AMZone", 0, 16, AmZoneFields},
        {"PrivateRx", 0, 1, PrivateFields},
        {"RelayBlack", 0, 1, RelayFields},
        {"RelayBlackRx", 0, 1, RelayFields},
    };
    // YoungerTables is layered on the TZ1750 tables first, and this family's own shapes are
    // layered on top of that.
    return Derive<TableShape>(Derive<TableShape>(base, YoungerTables), own);
}

// Entry n gets ID n+1 and its channel slots -1; every other field is 0.
constexpr FieldReset AmZoneReset[] = {{"ID", ResetTo::IndexPlus, 1},    {"Valid", ResetTo::Value, 0},
                                      {"CurWorkCH", ResetTo::Value, 0}, {"ZoneName", ResetTo::Value, 0},
                                      {"count", ResetTo::Value, 0},     {"count1", ResetTo::Value, 0},
                                      {"CH_Index", ResetTo::Value, -1}, {"CH_Scan", ResetTo::Value, -1}};

std::vector<TableReset> BuildResets() {
    // The AM receive channels are not reset: those the file does not name stay as they are.
    static constexpr TableReset own[] = {{"NxdnGroup", NxdnGroupReset}, {"AMZone", AmZoneReset}, {"AMData", {}}};
    // These three tables are added to the TZ1750 resets.
    return Derive<TableReset>(Tz1750::Resets(), own);
}

// Each helper resets or clears one table. They are passed as the action a file too old to hold
// that table takes.
void NoRoamingZones(Records& r) { Tz1750::ResetOf(r, Resets(), "RomaZone"); }
void NoNxdnGroups(Records& r) { Tz1750::ResetOf(r, Resets(), "NxdnGroup"); }
void NoMdcContacts(Records& r) { Tz1750::ResetOf(r, Resets(), "MdcContact"); }
// A file before 1291 keeps neither the low nor the high zone bars, because both are cleared.
void NoBars(Records& r) {
    Tz1750::NoZoneBars(r, "ZoneBarLow");
    Tz1750::NoZoneBars(r, "ZoneBarHigh");
}
// Repeater ranges for older files come from our band plan, written into OptionEx.AutoRepFreq.
void RangesOlder(Records& r) { RangesFromBandPlan(r, "OptionEx", "AutoRepFreq"); }

// The runs as bytes of an array field, from element `first` on; `kept`: older files leave them.
Steps Runs(std::span<const Added> runs, const char* field, int& first, bool kept) {
    // Every byte advances `first`. A second call with the same counter therefore continues where
    // the first one stopped.
    Steps all;
    for (const Added& a : runs) {
        Steps run;
        for (int k = 0; k < a.Bytes; ++k) run = Cat({run, B(field, first++)});
        // A kept run is wrapped in Kept; any other run is read only from its version through From.
        all = Cat({all, kept ? Kept(a.From, run) : From(a.From, 0, run)});
    }
    return all;
}

// `k` counts ChExt elements across all 14 runs in order, from 0 to 32.
Steps ChannelTail() {
    Steps tail;
    int k = 0;
    for (const Added& a : ChannelExtensions)
        for (int n = 0; n < a.Bytes; ++n, ++k)
            tail = Cat({tail, From(a.From, 0, k == ChannelExtensionWord ? W("ChExt", k) : B("ChExt", k))});
    return tail;
}

// The shared `k` places the runs at OptRun elements 0 to 14, 15 to 19, 20 to 41 and 42 to 64. The
// four spare frequencies and bkpic sit between the runs in file order.
Steps OptionExtension() {
    int k = 0;
    return Record("OptionEx",
                  Cat({RepeatersToVersion(RangesOlder), Runs(OptionRunsBefore, "OptRun", k, false),
                       From(1267, 0, F(4, 5, "OptSpareFreq", AllElements)), Runs(OptionRunsToBkpic, "OptRun", k, false),
                       From(1276, 0, B("bkpic")), Runs(OptionRunsAfter, "OptRun", k, false),
                       Runs(OptionRunsKept, "OptRun", k, true)}));
}

// The APRS settings after the roaming tables: the digital part, then the analog filters with the
// byte after AprsPassAll and the eight texts at the end. A V1284 file holds the ID check's byte
// but drops it.
Steps AprsLater() {
    // Each analog filter field is gated at its version, from the two spare fields at 1268 to the
    // fixed positions at 1302.
    Steps analog = Regate(AprsAnalogFilters(), {{"AprsSpareLong", 1268, 0, true},
                                                {"AprsSpareByte", 1268, 0, true},
                                                {"DigiUpId1", 1269, 0, true},
                                                {"DigiUpAttr1", 1269, 0, true},
                                                {"AnaAprsIdCheck", 1285, 0, true},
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
                                                {"AprsPassAll", 1302, 0, true},
                                                {"FixedPosition1", 1302, 0, true},
                                                {"FixedPosition2", 1302, 0, true}});
    // Until and Kept together limit AprsIdCheckRead to files of version 1284 exactly. A 1283 file
    // and a 1285 file both skip it.
    analog = After<PayloadStep>(analog, FieldStep("AnaAprsIdCheck"), Until(1284, Kept(1284, B("AprsIdCheckRead"))));
    // From 1302 one spare byte follows AprsPassAll; older files leave it.
    analog = After<PayloadStep>(analog, FieldStep("AprsPassAll"), Kept(1302, B("AprsSpareByte2")));
    // From 1302 the eight 16-byte AprsTexts follow the fixed positions.
    analog = After<PayloadStep>(analog, FieldStep("FixedPosition2"),
                                Kept(1302, Read(Code::Z, "AprsTexts", 16, 0, AllElements)));
    // The digital APRS part comes first in the file, the analog filters after it.
    return Cat({AprsDigitalByVersion(), analog});
}

// The contacts: from V1321 a compressed contact list has its record count in front (read, not used).
Steps Contacts() {
    // The line block's compressed step is replaced. From 1321 a 2-byte count goes into
    // ContactCount first, and the compressed Contact list follows for every version.
    return Replaced<PayloadStep>(
        ContactBlock(), [](const PayloadStep& s) { return s.Do == Op::Compressed; },
        Cat({FromOn(1321, Record("ContactCount", H(2, "Count"))), Compressed("Contact")}));
}

Steps Messages() {
    // The offset is read as F(3, 5), and tone tips A and B are read from 1295.
    const Steps tables = SmallTables(
        F(3, 5, "Offset"), Cat({FromOn(1295, ToneTipRecord("ToneTipA")), FromOn(1295, ToneTipRecord("ToneTipB"))}));
    // From 1314 a 16-byte Name follows RxFre; older files leave it.
    return After<PayloadStep>(tables, FieldStep("RxFre"), Kept(1314, Z(16, "Name")));
}

// The private contacts: first parts (from V1303), one second part (up to V1310) or one per
// contact (from V1311), the private database (from V1312) and the relay lists (from V1313).
Steps Privates() {
    // The first part of a private contact: code, two flags, a 16-byte name and ID.
    const Steps first = Cat({H(2, "Code"), Bs({"Attr", "TxForbid"}), Z(16, "name"), H(2, "ID")});
    // The second part: ring byte, then city, call sign, province, country and remarks texts.
    const Steps second =
        Cat({B("Ring"), Z(16, "City"), Z(12, "CallSign"), Z(17, "Prov"), Z(17, "Country"), Z(17, "Remarks")});
    const auto relay = [](const char* table) {
        // From 1313 each relay list reads a count and then up to 1000 members of code and call
        // type.
        return FromOn(1313,
                      Record(table, Cat({H(2, "Count"), Members("Count", 1000, Cat({H(2, "Code"), B("Call_Type")}))})));
    };
    // A count past 32767 is a fault, one past 1000 keeps no contact: either way nothing is kept.
    return Cat({
        FromOn(1303, Record("Private",
                            Cat({Until(1311, B("Count")), FromOn(1312, W("Count")), Members("Count", 32767, first)}))),
        Record("Private", Cat({Until(1310, second), FromOn(1311, Members("Count", 32767, second))})),
        FromOn(1308, Record("MasterCode", Cat({H(3, "Code"), Z(16, "Name"), B("Valid")}))),
        FromOn(1311, List("AMZone", Cat({W("CurWorkCH"), W("count"), W("count1"), Z(16, "ZoneName"),
                                         Members("count", 32, W("CH_Index", Member)),
                                         Members("count1", 32, W("CH_Scan", Member))}))),
        FromOn(1312, Record("PrivateRx", Cat({H(2, "Count"), Members("Count", 64000, Cat({first, second}))}))),
        relay("RelayBlack"),
        relay("RelayBlackRx"),
    });
}

Steps Nxdn() {
    // The NXDN settings are read from 1302. ShutState, the two alias texts, Monitor and
    // DataAckDelay each need their own later version, and older files leave them.
    return Cat({
        FromOn(1302,
               Record("NxdnSetting", Cat({H(2, "OwnId"), H(2, "StationId"), B("StationType"), H(2, "OwnIdAbleMin"),
                                          H(2, "OwnIdAbleMax"), B("TxAliasEn"), Z(8, "TxAliasName"),
                                          B("Settings", AllElements), Kept(1304, B("ShutState")),
                                          Kept(1315, Z(6, "TxAliasName1")), Kept(1309, B("Monitor", AllElements)),
                                          Kept(1316, Z(14, "TxAliasName2")), Kept(1322, B("DataAckDelay"))}))),
        NxdnLists(NoNxdnGroups),
    });
}

// The key, zone-bar, MDC and AM channel tables and the MDC contacts.
Steps KeysToMdcContacts() {
    // An AM receive channel is a scan byte, an F(4, 5) frequency and a 16-byte name.
    const Steps amChannel = Cat({B("Scan"), F(4, 5, "RxFre"), Z(16, "Name")});
    return Cat({
        AesKeys(),
        FromCall(1291, NoBars, ZoneBars("ZoneBarLow")),
        FromOn(1294, ZoneBars("ZoneBarHigh")),
        FromOn(1297, Arc4Keys()),
        MdcTables(),
        Until(1310, List("AMData", amChannel)),
        FromOn(1311, List("AMData", amChannel, Code::W, 2, Code::W, 2)),
        FromCall(1302, NoMdcContacts, MdcContacts()),
    });
}

Steps BuildPayload() {
    // The one-key head is read in two stages, four values from 1302 and three more from 1310.
    // Channels regate the middle fields and end with the 33 extensions, and scans add ScanExt from
    // 1306. The database size is read from 1323 and friends from 1236.
    return Cat({
        HeadToAlert(Tone5LateByVersion()),
        Kept(1302, Record("OneKeyHead",
                          Cat({B("OneKey_Byte2"), H(2, "OneKey_Long1"), H(2, "OneKey_Long2"), B("OneKey_Byte1")}))),
        Kept(1310, Record("OneKeyHead", Cat({B("OneKey_Byte3"), B("OneKey_Byte4"), H(2, "OneKey_Long3")}))),
        OneKeyCalls(),
        List("Channel",
             Cat({ChannelHead(),
                  Regate(ChannelMiddle(), {{"link_measure", 1237},
                                           {"simplex", 1238},
                                           {"AprsUpDate", 1242},
                                           {"DigiAprsUpDate", 1242},
                                           {"AprsUpKind", 1242},
                                           {"DigiAprsUpNum", 1242},
                                           {"Offset_Fre_Ex", 1245},
                                           {"CurRoamZone", 1250},
                                           {"Response", 1252},
                                           {"roam_forbid", 1258}}),
                  From(1272, 0, B("set_tdma_item_en")), From(1273, 0, B("NormalEmgCode")),
                  From(1275, 0, Bs({"mul_emg", "random_emg"})), ChannelTail()}),
             Code::H, 2, Code::W, 2),
        Persons(),
        List("Zone", ZoneEntry()),
        ZoneHidesAndSecondLists(1305),
        After<PayloadStep>(Scans(ScanMembers), FieldStep("Scn_DwellTime"), From(1306, 0, B("ScanExt", AllElements))),
        CallBookList(),
        Contacts(),
        FromOn(1323, DatabaseSize(Code::H, 3, 2)),
        Compressed(nullptr),
        FromOn(1236, Friends()),
        Messages(),
        AprsFirst(),
        RoamingChannels(),
        RoamingZones(NoRoamingZones),
        AprsLater(),
        OptionExtension(),
        TalkAlias(),
        KeysToMdcContacts(),
        Nxdn(),
        Privates(),
    });
}

// TZ1750's descriptor is reused with the TZ7020 model code, versions, version range, TL720 band
// texts and contact database size.
FamilyDescriptor BuildFamily() {
    FamilyDescriptor f = DescriptorOf(Tz1750::Family(), "TZ7020", ModelVersions, FirstVersion, LastVersion,
                                      Tl720Bands(), ContactDatabaseEntries);
    f.RefusalNames = 0;   // a refusal names the newest version read
    return f;
}

}   // namespace

// Each accessor returns what Built produces from the matching builder above.
const FamilyDescriptor& Family() { return Built<BuildFamily>(); }
std::span<const TableShape> RecordTables() { return Built<BuildTables>(); }
std::span<const TableReset> Resets() { return Built<BuildResets>(); }
std::span<const PayloadStep> PayloadSteps() { return Built<BuildPayload>(); }

}   // namespace Tz7020
