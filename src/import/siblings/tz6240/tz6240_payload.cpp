/*
 * Builds the TZ6240 table set by editing the TZ3910 family's record shapes, payload steps and
 * standard-section nodes: it inserts fields after named ones, gates fields on file versions, and
 * replaces, drops or re-gates steps. Each Build function returns one section, and PayloadSteps and
 * StandardSteps join the sections in file order into function-local statics, so each list is built
 * on its first call and reused after that. Tables() bundles these accessors with the TZ3910 resets
 * and after-read pass, and uses TakeKnownBand as the finish step.
 */
#include "import/siblings/tz6240/tz6240_payload.h"

#include "app/bands.h"
#include "app/text_helpers.h"
#include "import/siblings/sibling_bands.h"
#include "import/siblings/sibling_delta.h"
#include "import/siblings/sibling_sections.h"
#include "import/siblings/tz3910/tz3910_payload.h"
#include "model/codeplug.h"
#include "model/table_sets.h"

namespace Tz6240 {

using namespace Sibling;
using namespace Sibling::Build;
using enum Held;

namespace {

// The model version names given to DescriptorOf when the family descriptor is built.
constexpr const char* ModelVersions[] = {"V102", "V100", "V101"};

// The base's steps with runs added after the fields named, in turn.
struct Insert {
    // Name of the existing field the run goes after; FieldStep(after) selects the base's step for
    // it.
    const char* after;
    // The steps inserted after that field.
    Steps run;
};
// Inserts are applied one at a time, each to the result of the one before. An anchor added by an
// earlier insert can therefore be found by a later one.
Steps WithInserts(Steps steps, std::initializer_list<Insert> inserts) {
    for (const Insert& i : inserts) steps = After<PayloadStep>(steps, FieldStep(i.after), i.run);
    return steps;
}
// Node counterpart of Insert: each name becomes one standard-section node placed after the node
// named `after`.
struct InsertNodes {
    const char* after;
    std::vector<const char*> names;
};
// Each insert's names are collected into one run, and that run goes after the node
// NodeNamed(after) matches, in the order the names are listed.
Nodes WithNodes(Nodes nodes, std::initializer_list<InsertNodes> inserts) {
    for (const InsertNodes& i : inserts) {
        Nodes run;
        // Fs builds nodes from a list of names; only the first node, the one for this single name,
        // is used.
        for (const char* name : i.names) run.push_back(Fs({name}).front());
        nodes = After<NodeStep>(nodes, NodeNamed(i.after), run);
    }
    return nodes;
}
// Fields read from `version` on, older files: `older`.
struct Gate {
    // The field whose steps Gated wraps.
    const char* field;
    // First file version that reads the field.
    int version;
    // Value the field takes when the file is older than `version`.
    double older = 0;
};
// For example, {"MeasurePeriod", 1235, 5} in BuildOptions means a 1234 file does not read
// MeasurePeriod and gets 5 instead, while a 1235 file reads it.
Steps WithGates(Steps steps, std::initializer_list<Gate> gates) {
    for (const Gate& g : gates) steps = Gated(steps, g.field, g.version, g.older);
    return steps;
}

// ---- Record variables ------------------------------------------------------------------------

std::span<const TableShape> BuildTables() {
    // The TZ3910 record tables are the base; only the tables listed below differ from them.
    const std::span<const TableShape> base = Tz3910::RecordTables();
    // Option gains eighteen fields, with KeyFun at ten elements. OneKeys takes OneKeyEntries (18)
    // entries, and APRS gains AnaAprsBusy. Each new field matches a step inserted in the payload
    // builders below.
    return TablesWith(base, {
                                // The decode code as files up to 1238 hold it.
                                {"Tone5", 0, 1, FieldsWith(FieldsOf(base, "Tone5"), {{"UncodeTones", Text, 6}})},
                                {"Option", 0, 1,
                                 FieldsWith(FieldsOf(base, "Option"), {{"KeyFun", I16, 0, 10},
                                                                       {"PowerSave", I16},
                                                                       {"VOX", I16},
                                                                       {"VOX_Delay", I16},
                                                                       {"FailAlarm", I16},
                                                                       {"VoxHeadset", I16},
                                                                       {"Voice_Note", I16},
                                                                       {"ContactOutSetEn", U8},
                                                                       {"AprsUpDate", U8},
                                                                       {"AprsTxFreq", F64},
                                                                       {"ManDownWait", U8},
                                                                       {"MsgOacsuSet", U8},
                                                                       {"EarMaxVol", U8},
                                                                       {"AprsDistanceDis", U8},
                                                                       {"MenuLowPower", U8},
                                                                       {"RoamEffectChanDis", U8},
                                                                       {"FixTimeMute", U8},
                                                                       {"ComVersion", U8}})},
                                {"OneKeys", 0, OneKeyEntries, FieldsOf(base, "OneKeys")},
                                {"APRS", 0, 1, FieldsWith(FieldsOf(base, "APRS"), {{"AnaAprsBusy", U8}})},
                            });
}

// ---- Payload ---------------------------------------------------------------------------------

Steps BuildHead() { return Gated(Tz3910::HeadSteps(), "ContactStore", 1253, 1); }

// Files up to 1238 hold the decode code in 6 bytes; it is the same node either way.
void OldDecodeCode(Records& r) {
    Table& t = r["Tone5"];
    // The 6-byte text, cut at its first NUL by RTrimAtNul, goes into UncodeTones2 of entry 0, so
    // later code reads a single field whatever the version.
    t.SetText(0, t.Field("UncodeTones2"), 0, RTrimAtNul(t.At(0, t.Field("UncodeTones")).T));
}

Steps BuildSignalling() {
    // A 1238 file reads 6 bytes into UncodeTones, and OldDecodeCode then copies them into
    // UncodeTones2. A 1239 file reads 7 bytes straight into UncodeTones2 and skips the copy.
    const Steps code = Cat({Until(1238, Z(6, "UncodeTones")), FromCall(1239, OldDecodeCode, Z(7, "UncodeTones2"))});
    // The base's single UncodeTones2 step gives way to the version-split pair above. The two
    // 5-tone decode fields are then gated at 1283 and 1294.
    return WithGates(Replaced<PayloadStep>(Tz3910::SignallingSteps(), FieldStep("UncodeTones2"), code),
                     {{"R5toneDecUnits", 1283}, {"R5toneDecAnyId", 1294}});
}

Steps BuildOptions() {
    // All copies the base's option steps. Each insert places the new settings after an existing
    // field, for example PowerSave, VOX and VOX_Delay after SQL2.
    const Steps main = WithInserts(All(Tz3910::OptionSteps()), {{"SQL2", Bs({"PowerSave", "VOX", "VOX_Delay"})},
                                                                {"Record_En", B("FailAlarm")},
                                                                {"OverVoice", B("VoxHeadset")},
                                                                {"Password_Char", B("Voice_Note")},
                                                                {"GpsReplyEn", B("ContactOutSetEn")},
                                                                {"DigiMoni", B("ManDownWait")},
                                                                {"EnSoundEffect", B("MsgOacsuSet")},
                                                                {"LastCallDis", B("EarMaxVol")}});
    // Thirteen settings are read only from the version given. Older files get 0 for them, except
    // MeasurePeriod, which a file below 1235 sets to 5.
    return WithGates(main, {{"BlueToothOn", 1232},
                            {"MicInBlueTooth", 1232},
                            {"SpkInBlueTooth", 1232},
                            {"WtRecordNote", 1232},
                            {"MeasurePeriod", 1235, 5},
                            {"BhtMicGain", 1236},
                            {"BhtSpkGain", 1236},
                            {"ChanNumDisKind", 1236},
                            {"MenuDisWorkContact", 1236},
                            {"WanderPerod", 1236},
                            {"LockDisplayBits", 1237},
                            {"WanderEffectWait", 1237},
                            {"CallDisplayBits", 1238}});
}

// The alert and one-key steps are the TZ3910 ones, unchanged.
Steps BuildAlertAndOneKey() { return All(Tz3910::AlertAndOneKeySteps()); }

// The fields up to Response as the base reads them, each with its own gate; then the later fields
// in declared order, where the base reads them in its own order under its own gates.
Steps BuildChannels() {
    // The base channel steps with a From above 0 (those already tied to a version) are removed.
    // The fields that remain get this family's gates, such as simplex from 1238 and Response from
    // 1252.
    const Steps upToResponse =
        WithGates(Without<PayloadStep>(Tz3910::ChannelSteps(), [](const PayloadStep& s) { return s.From > 0; }),
                  {{"link_measure", 1237},
                   {"simplex", 1238},
                   {"AprsUpDate", 1242},
                   {"DigiAprsUpDate", 1242},
                   {"AprsUpKind", 1242},
                   {"DigiAprsUpNum", 1242},
                   {"Offset_Fre_Ex", 1245},
                   {"CurRoamZone", 1250},
                   {"Response", 1252}});
    // Each later channel field is read only from its version on. For example, a 1280 file reads
    // roam_forbid through auto_scan but neither R5toneBot nor R5ToneEot, which start at 1282.
    const Steps later = Cat({
        From(1258, 0, B("roam_forbid")),
        From(1272, 0, B("set_tdma_item_en")),
        From(1273, 0, B("NormalEmgCode")),
        From(1275, 0, Bs({"mul_emg", "random_emg"})),
        From(1278, 0, B("sms_rec")),
        From(1280, 0, B("auto_scan")),
        From(1282, 0, Bs({"R5toneBot", "R5ToneEot"})),
        From(1288, 0, B("rec_only")),
        From(1289, 0, B("ana_aprs_mute")),
        From(1291, 0, B("SctTxTalkAliasEn")),
        From(1292, 0, B("dif_slot")),
        From(1293, 0, B("AnaAprsTxPath")),
        From(1297, 0, Bs({"Arc4EmgCode", "ex_emg_kind"})),
        From(1302, 0, B("txcc")),
    });
    // The later fields go directly after Response, so a channel reads the gated base fields first
    // and then these in declared order.
    return After<PayloadStep>(upToResponse, FieldStep("Response"), later);
}

Steps BuildIdsZonesScans() {
    // Radio-ID names take 16 bytes up to 1254 and 26 bytes from 1255.
    const Steps name = Cat({Until(1254, Z(16, "Name")), FromOn(1255, Z(26, "Name"))});
    // Matches any of the three Scn_Ext steps; all three are removed at the end.
    const auto scanExt = [](const PayloadStep& s) {
        return FieldStep("Scn_Ext1")(s) || FieldStep("Scn_Ext2")(s) || FieldStep("Scn_Ext3")(s);
    };
    // The radio-ID name is the section's first text field named so.
    bool seen = false;
    // Only the first Name step is replaced. The flag captured by reference makes the predicate
    // match once, so later Name steps in the section keep the base's reading.
    const Steps ids = Replaced<PayloadStep>(
        Tz3910::IdsZonesScansSteps(),
        [&seen](const PayloadStep& s) {
            // Any Name step after the first one, and every step that is not a Name, stays as it
            // is.
            if (seen || !FieldStep("Name")(s)) return false;
            return seen = true;
        },
        name);
    // The Scn_Ext bytes are removed, and the gate at 1041 is moved to 1291, which is where
    // ZoneAttr starts in this family.
    return Moved(Without<PayloadStep>(ids, scanExt), {{1041, 1291}});
}

Steps BuildContacts() {
    // The base's compressed block gated at 1035 is removed, leaving a single contact block.
    const Steps oneBlock = Without<PayloadStep>(
        Tz3910::ContactSteps(), [](const PayloadStep& s) { return s.Do == Op::Compressed && s.From == 1035; });
    // The base's 1034 gate is mapped to 0, giving one block layout whatever the version. Every
    // friends step is then set to read from 1236.
    return Changed<PayloadStep>(
        Moved(oneBlock, {}, {{1034, 0}}), [](const PayloadStep& s) { return s.Do == Op::Friends; },
        [](PayloadStep& s) { s.From = 1236; });
}

// The base's gate at 1051 becomes 1295, which is where melodies A and B start in this family.
Steps BuildSmallTables() { return Moved(Tz3910::SmallTableSteps(), {{1051, 1295}}); }

Steps BuildAprsAndRoaming() {
    // Each tail(version, bytes) is a run of AprsTailExtras bytes read only from that version on.
    const auto tail = [](int version, int bytes) { return Tz3910::Pass("AprsTailExtras", version, bytes); };
    // The second APRS part is gated field by field. A file below 1234 gets CC 16 and Slot 2, and
    // DigiUpNum and DigiUpId are 1 below 1240.
    Steps s = WithGates(All(Tz3910::AprsAndRoamingSteps()), {{"AprsTxPower", 1233},
                                                             {"AprsPrewave", 1233},
                                                             {"CC", 1234, 16},
                                                             {"Slot", 1234, 2},
                                                             {"AprsUpKind", 1240},
                                                             {"DigiAprsUpDate", 1240},
                                                             {"DigiUpNum", 1240, 1},
                                                             {"DigiUpAttr", 1240},
                                                             {"DigiUpId", 1240, 1},
                                                             {"DigiUpChan", 1240},
                                                             {"AprsRoamSet", 1244},
                                                             {"AprsBsEnWait", 1251}});
    // Roaming-channel names are read from 1236.
    s = Changed<PayloadStep>(s, FieldStep("WCName"), [](PayloadStep& p) { p.From = 1236; });
    // The roaming-channel list is read from 1233.
    s = Changed<PayloadStep>(
        s, [](const PayloadStep& p) { return p.Do == Op::List && TableStep("Wander_CH")(p); },
        [](PayloadStep& p) { p.From = 1233; });
    // The roaming-zone list is read from 1248.
    s = Changed<PayloadStep>(
        s, [](const PayloadStep& p) { return p.Do == Op::List && TableStep("RomaZone")(p); },
        [](PayloadStep& p) { p.From = 1248; });
    // Version 1245 holds the slot of the first channel alone.
    s = Replaced<PayloadStep>(
        s, FieldStep("DigiAprsSlot"),
        Cat({Until(1245, FromOn(1245, B("DigiAprsSlot", 0))), FromOn(1246, B("DigiAprsSlot", AllElements))}));
    // The base's own AprsTailExtras reading is dropped, and this family's runs of that field take
    // its place.
    s = Without<PayloadStep>(s, FieldStep("AprsTailExtras"));
    // AnaAprsBusy comes first, then each run whose version the file reaches. For example, a 1284
    // file reads the runs of 1268, 1269 and 1284, which is 5 + 40 + 225 = 270 bytes.
    return After<PayloadStep>(s, FieldStep("AprsBsEnWait"),
                              Cat({From(1256, 0, B("AnaAprsBusy")), tail(1268, 5), tail(1269, 40), tail(1284, 225),
                                   tail(1285, 68), tail(1286, 5), tail(1287, 9), tail(1288, 1), tail(1290, 1),
                                   tail(1293, 32), tail(1296, 1), tail(1299, 1), tail(1300, 32), tail(1301, 24)}));
}

// Files before 1241 take the repeater frequencies from our band's receive limits, VHF then UHF.
void RepeatersFromBand(Records& r) { RangesFromBandPlan(r, "Option", "AutoRepFreq"); }

// Each group on its own gate, in file order: the one of 1288 after those up to 1303, the talker
// alias last.
Steps BuildOptionTail() {
    // Each pass(version, bytes) is a run of OptTailExtras bytes read only from that version on.
    const auto pass = [](int version, int bytes) { return Tz3910::Pass("OptTailExtras", version, bytes); };
    // The repeater step comes before every version run. A 1266 file then reads the eight passes
    // from 1258 to 1266, 1+1+1+1+1+1+5+4 = 15 bytes, and stops before TailFreqList, which starts
    // at 1267.
    return Record(
        "Option",
        Cat({RepeatersToVersion(RepeatersFromBand),
             pass(1258, 1),
             pass(1259, 1),
             pass(1260, 1),
             pass(1262, 1),
             pass(1263, 1),
             pass(1264, 1),
             pass(1265, 5),
             pass(1266, 4),
             FromOn(1267, F(4, 5, "TailFreqList", AllElements)),
             pass(1270, 2),
             pass(1273, 2),
             pass(1274, 1),
             From(1276, 0, B("bkpic")),
             pass(1277, 2),
             pass(1279, 3),
             pass(1281, 1),
             pass(1291, 1),
             pass(1298, 1),
             pass(1299, 1),
             pass(1301, 2),
             pass(1302, 1),
             pass(1303, 1),
             pass(1288, 4),
             From(1254, 0, Bs({"SctTxTalkAliasEn", "SctTxTalkAliasKind", "SctRxTalkAliasDis", "SctTalkAliasForm"})),
             FromOn(1254, Z(27, "ExTxTalkAliasName"))}));
}

Steps BuildEndTables() {
    // NamedRx is removed, so no named receive channels are read. The first list moves gates of the
    // remaining tables, so that, for example, the gate at 1005 becomes 1261 and the one at 1041
    // becomes 1291. The second list remaps two more gates.
    return Moved(Without<PayloadStep>(Tz3910::EndTableSteps(), TableStep("NamedRx")),
                 {{1005, 1261}, {1011, 1271}, {1041, 1291}, {1045, 1294}, {1053, 1297}, {1054, 1301}},
                 {{1010, 1270}, {1044, 1293}});
}

// ---- Standard sections -----------------------------------------------------------------------

Nodes BuildOptionNodes() {
    // These are the same inserts as the payload's option steps, plus AprsUpDate and AprsTxFreq
    // under DigiMoni and the last five new settings. Every field added to Option except KeyFun
    // therefore gets a node.
    return WithNodes(All(Tz3910::OptionNodes()), {{"SQL2", {"PowerSave", "VOX", "VOX_Delay"}},
                                                  {"Record_En", {"FailAlarm"}},
                                                  {"OverVoice", {"VoxHeadset"}},
                                                  {"Password_Char", {"Voice_Note"}},
                                                  {"GpsReplyEn", {"ContactOutSetEn"}},
                                                  {"DigiMoni", {"AprsUpDate", "AprsTxFreq", "ManDownWait"}},
                                                  {"EnSoundEffect", {"MsgOacsuSet"}},
                                                  {"LastCallDis", {"EarMaxVol"}},
                                                  {"BookOwnId", {"AprsDistanceDis"}},
                                                  {"StartCurChan2", {"MenuLowPower"}},
                                                  {"CurRoamZone", {"RoamEffectChanDis", "FixTimeMute", "ComVersion"}}});
}

// auto_scan loses its node, and the five channel fields from roam_forbid to random_emg get theirs
// after Response.
Nodes BuildChannelNodes() {
    return WithNodes(Without<NodeStep>(Tz3910::ChannelNodes(), NodeNamed("auto_scan")),
                     {{"Response", {"roam_forbid", "set_tdma_item_en", "NormalEmgCode", "mul_emg", "random_emg"}}});
}

// AnaAprsBusy's node follows AprsBsEnWait, as its payload step does.
Nodes BuildAprsAndRoamingNodes() {
    return WithNodes(All(Tz3910::AprsAndRoamingNodes()), {{"AprsBsEnWait", {"AnaAprsBusy"}}});
}

// Ten programmable keys where TZ3910 files have twenty.
const FamilyDescriptor& Family() {
    // The lambda runs on the first call; later calls return the same descriptor.
    static const FamilyDescriptor family = [] {
        // The TZ3910 descriptor is reused with this family's model code, model versions, version
        // range 1231 to 1304, the TZ1750 band texts and the 200000-entry contact database.
        FamilyDescriptor f = DescriptorOf(Tz3910::Family(), "TZ6240", ModelVersions, FirstVersion, LastVersion,
                                          Tz1750Bands(), ContactDatabaseEntries);
        // The key names are swapped for the ten sibling names, matching KeyFun's ten elements.
        f.KeyNames = SiblingKeyNames;
        return f;
    }();
    return family;
}

std::span<const TableShape> RecordTables() {
    static const std::span<const TableShape> tables = BuildTables();   // kept by TablesWith
    return tables;
}

std::span<const PayloadStep> PayloadSteps() {
    // The sections are joined in the order the file holds them. The option tail and the end tables
    // come after the APRS steps.
    static const Steps steps = Cat({BuildHead(), BuildSignalling(), BuildOptions(), BuildAlertAndOneKey(),
                                    BuildChannels(), BuildIdsZonesScans(), BuildContacts(), BuildSmallTables(),
                                    BuildAprsAndRoaming(), BuildOptionTail(), BuildEndTables()});
    return steps;
}

std::span<const NodeStep> StandardSteps() {
    // Node sections mostly come unchanged from TZ3910. Only the option, channel and APRS node
    // lists carry this family's edits.
    static const Nodes nodes =
        Cat({All(Tz3910::HeadNodes()), All(Tz3910::SignallingNodes()), BuildOptionNodes(),
             All(Tz3910::AlertAndOneKeyNodes()), BuildChannelNodes(), All(Tz3910::IdsZonesScansNodes()),
             All(Tz3910::ContactNodes()), All(Tz3910::SmallTableNodes()), BuildAprsAndRoamingNodes()});
    return nodes;
}

}   // namespace

// Members not named in the initializer keep their default values. No toStandard or warnAboveIndex
// is set here, as it is for TZ7020.
const TableFamily& Tables() {
    // Resets and what is narrowed after reading are the TZ3910 ones. The file's band becomes ours
    // with the import; a band we have no variant for would leave no frequency valid.
    static const TableFamily tables{.family = Family,
                                    .tables = RecordTables,
                                    .resets = Tz3910::Resets,
                                    .steps = PayloadSteps,
                                    .nodes = StandardSteps,
                                    .afterRead = Tz3910::AfterRead,
                                    .finish = TakeKnownBand};
    return tables;
}

}   // namespace Tz6240
