/*
 * Describes the TZ1750 data file to the sibling engine as table shapes, reset rules and one
 * ordered run of payload steps that the engine walks to read each field in file order. The line's
 * shared shapes and resets sit in TheLineTables and TheLineResets, and a family passes its own to
 * FamilyTables and FamilyResets, which overlay them by name. The Line namespace builds each
 * section's step run, and From, Until, FromOn, Kept and Regate set the versions that carry each
 * field. BuildPayload strings the sections together for TZ1750. AfterRead works on values already
 * read and splits the packed option bytes into their named fields.
 */
#include "import/siblings/tz1750/tz1750_payload.h"
#include "import/siblings/tz1750/tz1750_line.h"

#include "import/siblings/sibling_bands.h"
#include "import/siblings/sibling_resets.h"
#include "platform/tz_error.h"

#include <cstring>
#include <initializer_list>
#include <vector>

namespace Tz1750 {

using namespace Sibling;
using namespace Sibling::Build;

// ---- The line's helpers ----------------------------------------------------------------------

void ResetOf(Records& r, std::span<const TableReset> resets, const char* name) {
    // Applies every reset listed under this table name, in list order. A name with no entry leaves
    // the table as it is. The No… rules below pass this to FromCall, so it runs for files that
    // predate the table.
    Table& t = r[name];
    for (const TableReset& reset : resets)
        if (std::strcmp(reset.Table, name) == 0) t.Reset(reset);
}

// Backs NoBars: for files without the bar table, it sets element 0 of the Zone field of each of
// the table's Entries() to 255.
void NoZoneBars(Records& r, const char* name) {
    Table& t = r[name];
    for (int e = 0; e < t.Entries(); ++e) t.SetNumber(e, t.Field("Zone"), 0, 255);
}

// Backs Tone5Head for files up to 1238. It copies the reserved text of the single Tone5 entry, cut
// at its first NUL, into UncodeTones2, so old and new files both end with that field filled.
void TonesFromReserved(Records& r) {
    Table& t = r["Tone5"];
    t.SetText(0, t.Field("UncodeTones2"), 0, RTrimAtNul(t.At(0, t.Field("UncodeTones_Reserved")).T));
}

// The Option fields set here are never read from the file. They are filled only from the bits of
// OptFlags1 and OptFlags2, so this must run after those bytes are read.
void AfterRead(Records& records) {
    FlagOnOrOff(records["Channel"], "DigiAprsUpDate");

    Table& t = records["Option"];
    // Writes bit k of the packed value, counting from bit 0, into the k-th named field. A null
    // name skips its bit but still advances k. The lambda returns the packed value so the caller
    // can take more bits. Example: OptFlags1 = 0x05 sets ForcedLock 1, CallSignRedDis 0,
    // DisUnitSet 1 and the other five 0.
    const auto split = [&t](const char* packed, std::initializer_list<const char*> bits) {
        const int64_t v = t.At(0, t.Field(packed)).I;
        int k = 0;
        for (const char* name : bits) {
            if (name) t.SetNumber(0, t.Field(name), 0, (v >> k) & 1);
            ++k;
        }
        return v;
    };
    split("OptFlags1", {"ForcedLock", "CallSignRedDis", "DisUnitSet", "Knob_Lock", "Keyboard_Lock", "SideKey_Lock",
                        "WorkCharDisColour", "WorkBackPic"});
    // Bit 0 goes to TxLastCallDis and bit 1 to SmsFormat, and bits 4 to 7 go to KeyVoiceSet. Bits
    // 2 and 3 go nowhere. Example: 0x23 gives 1, 1 and 2.
    const int64_t flags2 = split("OptFlags2", {"TxLastCallDis", "SmsFormat"});
    t.SetNumber(0, t.Field("KeyVoiceSet"), 0, (flags2 >> 4) & 15);
}

namespace {

constexpr FieldShape NoFields[] = {{"Unused", U8}};   // a placeholder the family replaces

// Shapes shared by every family of the line, matched by Name in Overlay. A family's shape of the
// same name replaces one of these whole, which is how the Channel placeholder gets its real
// fields.
const TableShape TheLineTables[] = {
    {"Head", 0, 1, HeadStoreFields},
    {"Tone5", 0, 1, Tone5Fields},
    {"InfoCode", 1, 16, InfoCodeFields},
    {"InfoStart", 0, 1, InfoFields},
    {"InfoEnd", 0, 1, InfoFields},
    {"Info", 1, 100, InfoFields},
    {"DefineTS", 0, 1, DefineTsFields},
    {"EncInfo", 0, 16, DtmfCodeFields},
    {"EncStart", 0, 1, DtmfCodeFields},
    {"EncEnd", 0, 1, DtmfCodeFields},
    {"Kill", 0, 1, DtmfCodeFields},
    {"Stun", 0, 1, DtmfCodeFields},
    {"DTMF", 0, 1, DtmfFields},
    {"Tone2", 0, 1, Tone2Fields},
    {"Inf", 1, 24, InfFields},
    {"Option", 0, 1, OptionFields},
    {"Alert", 0, 1, AlertFields},
    {"QCall", 0, 4, QCallFields},
    {"SContent", 0, 32, SContentFields},
    {"OneKeys", 0, 18, OneKeyFields},
    {"Channel", 0, LineChannels, NoFields},
    {"Person", 0, 250, LongPersonFields},
    {"Zone", 0, 250, LineZoneFields},
    {"Scan", 0, 250, ScanFieldsOf<50>},
    {"CB", 0, 128, CbFields},
    {"Contact", 0, LineContacts, ContactFields},
    {"PreSMS", 0, 100, PreSmsFields},
    {"FM", 0, 101, FmFields},
    {"GCall", 0, 250, GCallFields},
    {"EMG_Code", 0, 32, EmgFields},
    {"AutoRepFreqs", 0, 250, OffsetFields},
    {"Tone2_Decode", 0, 16, Tone2DecodeFields},
    {"ToneTipS", 0, 5, ToneTipFields},
    {"ToneTipE", 0, 5, ToneTipFields},
    {"ToneTipO", 0, 5, ToneTipFields},
    {"ToneTipA", 0, 5, ToneTipFields},
    {"ToneTipB", 0, 5, ToneTipFields},
    {"Gps", 0, 1, GpsFields},
    {"APRS", 0, 1, AprsFields},
    {"ANA_APRS", 0, 32, AnaAprsFields},
    {"Wander", 0, 250, WanderFields},
    {"RomaZone", 0, 64, RomaZoneFields},
    {"OptionEx", 0, 1, OptionExFields},
    {"TalkAlias", 0, 1, TalkAliasFields},
    {"AesKey", 0, 255, AesKeyFields},
    {"Arc4Key", 0, 255, Arc4KeyFields},
    {"Mdc", 0, 1, MdcFields},
    {"MdcContact", 0, 128, MdcContactFields},
    {"MasterCode", 0, 1, MasterCodeFields},
};

// Reset rules by table name. Person takes the plain IdValid rule rather than one of its own.
// RomaZone has no rule here, so a family must supply one.
const TableReset TheLineResets[] = {
    {"InfoCode", InfoCodeReset},
    {"Info", InfoReset},
    {"EncInfo", EncInfoReset},
    {"Inf", InfReset},
    {"SContent", SContentReset},
    {"OneKeys", OneKeysReset},
    {"Channel", ChannelReset},
    {"Person", IdValid},
    {"Zone", ZoneReset},
    {"Scan", ScanReset},
    {"CB", CbReset},
    {"Contact", ContactReset},
    {"PreSMS", PreSmsReset},
    {"FM", FmReset},
    {"GCall", GCallReset},
    {"EMG_Code", EmgReset},
    {"AutoRepFreqs", OffsetReset},
    {"Tone2_Decode", Tone2DecodeReset},
    {"Wander", WanderReset},
    {"MdcContact", MdcContactReset},
};

// The line's entries, each replaced by the family's of the same name, then the family's others.
template <class T>
std::vector<T> Overlay(std::span<const T> line, std::span<const T> own, const char* T::*name) {
    // Starts from a copy of the line's entries, so their order is kept. Example: line {A, B, C}
    // with own {B2, D} gives {A, B2, C, D}.
    std::vector<T> all(line.begin(), line.end());
    for (const T& o : own) {
        bool replaced = false;
        // Every entry of the name is replaced, not only the first. The search also covers entries
        // already appended, so a later own entry of the same name replaces an earlier one.
        for (T& l : all)
            if (std::strcmp(l.*name, o.*name) == 0) {
                l = o;
                replaced = true;
            }
        if (!replaced) all.push_back(o);
    }
    return all;
}

}   // namespace

std::vector<TableShape> FamilyTables(std::span<const TableShape> own) {
    // TZ1750 calls this once through Tables(), with OwnTables.
    return Overlay<TableShape>(TheLineTables, own, &TableShape::Name);
}
std::vector<TableReset> FamilyResets(std::span<const TableReset> own) {
    // The same overlay for resets, keyed by TableReset::Table instead of the shape's name.
    return Overlay<TableReset>(TheLineResets, own, &TableReset::Table);
}

// ---- The line's sections ---------------------------------------------------------------------

namespace Line {

// Rewrites the version gating of a run that is already built. Gates apply in order, so a later
// gate overrides an earlier one on the same steps. Each gate takes every Field step that reads its
// field, or only its element when Element is not Any, and sets From, the older value and the older
// call. HasOlder is set only when the gate neither keeps the field nor names a call, and How
// changes only when the gate gives one.
Steps Regate(Steps run, std::initializer_list<Gate> gates) {
    for (const Gate& g : gates) {
        bool found = false;
        for (PayloadStep& s : run) {
            if (s.Do != Op::Field || !s.Field || std::strcmp(s.Field, g.Field) != 0) continue;
            if (g.Element != Any && s.Element != g.Element) continue;
            s.From = g.From;
            s.HasOlder = !g.Keep && !g.Call;
            s.Older = g.Older;
            s.OlderCall = g.Call;
            if (g.How != Code::None) s.How = g.How;
            found = true;
        }
        // A gate that matches no step throws a Bug error when the run is built, so a misspelt
        // field name cannot leave a field silently ungated.
        if (!found)
            throw TzError(ErrorKind::Bug,
                          QStringLiteral("A gate names a field %1 its run does not read").arg(QLatin1String(g.Field)));
    }
    return run;
}

// Sets only From on every step of the run. Each step's older-file settings stay as built.
Steps Kept(int version, Steps run) {
    for (PayloadStep& s : run) s.From = version;
    return run;
}

Steps Head() {
    // Reads the 8-byte model text, the band word and the 4-byte version text. The ContactStore
    // byte is read only from 1253.
    return Record("Head", Cat({T(8, "Model"), W("Band"), T(4, "Version"), From(1253, 1, B("ContactStore"))}));
}

Steps Tone5Head() {
    // Files up to 1238 carry six reserved bytes and files from 1239 carry seven UncodeTones2
    // bytes. For the older files TonesFromReserved fills UncodeTones2 from the reserved text.
    return Record("Tone5", Cat({Tone5Lead(), Until(1238, Z(6, "UncodeTones_Reserved")),
                                FromCall(1239, TonesFromReserved, Z(7, "UncodeTones2")), Tone5Timing()}));
}

// Both bytes are read in every version. TZ1750 uses this form in BuildPayload.
Steps Tone5Late() { return Record("Tone5", Bs({"R5toneDecUnits", "R5toneDecAnyId"})); }

// The same two bytes, gated from 1283 and from 1294 by Regate, for families of the line that take
// them later.
Steps Tone5LateByVersion() { return Regate(Tone5Late(), {{"R5toneDecUnits", 1283}, {"R5toneDecAnyId", 1294}}); }

// The sections from the head to the alert settings, in file order. The caller chooses which Tone5
// tail run goes between the five-tone lists and the DTMF block.
Steps HeadToAlert(const Steps& tone5Late) {
    return Cat({Head(), Tone5Head(), FiveToneLists(), tone5Late, DtmfAndTwoTone(), Option(), Alert()});
}

Steps Option() {
    // OptFlags1 and WanderEffectWait are read from 1237 and OptFlags2 from 1238. AfterRead splits
    // both flag bytes.
    return Record("Option", Cat({OptionToRoaming(), From(1237, 0, Bs({"OptFlags1", "WanderEffectWait"})),
                                 From(1238, 0, B("OptFlags2"))}));
}

Steps Alert() { return Record("Alert", AlertSettings()); }

Steps ChannelHead() {
    // The channel fields common to the line, in file order. They end with the 16-byte name and the
    // two-tone decode group, after which each family adds its own tail.
    return Cat(
        {F(4, 5, "RX_Fre"), B("Dup"), F(4, 5, "Offset_Fre"),
         Bs({"Type", "Power", "WN", "Invert", "OVIE", "OacsuSet", "TalkAround", "Dec_Type", "Dec_CTCSS"}), W("Dec_DCS"),
         Bs({"Enc_Type", "Enc_CTCSS"}), W("Enc_DCS"), W("Define_CTCSS"), H(2, "Call_ID"),
         Bs({"Own_ID", "Ptt_ID", "RepLock", "SQLCON", "ScanList", "GroupID", "RPGA", "RPGRCODE_2T", "RPGRCODE_5T",
             "DTMFCode", "CC", "Slot", "TDMA", "TRUNK", "BS_Mode", "EMG_Key", "Alone", "EMG_Kind"}),
         Z(16, "Name"), B("R2ToneDecGroup")});
}

Steps ChannelMiddle() {
    // Offset_Fre_Ex takes a two-byte read with Code::S, while the fields around it are single
    // bytes.
    return Cat({Bs({"link_measure", "simplex", "AprsUpDate", "DigiAprsUpDate", "AprsUpKind", "DigiAprsUpNum"}),
                Read(Code::S, "Offset_Fre_Ex", 2), Bs({"CurRoamZone", "Response", "roam_forbid"})});
}

// Names are 16 bytes up to 1254 and widen to 26 bytes from 1255.
Steps Persons() { return List("Person", Cat({H(3, "Code"), Until(1254, Z(16, "Name")), FromOn(1255, Z(26, "Name"))})); }

Steps ZoneEntry() {
    // CHs is read first because Members uses it as the count of the CH_Index words that follow, at
    // most 250.
    return Cat(
        {B("CHs"), Members("CHs", 250, W("CH_Index", Member)), W("CurWorkCH"), W("CurWorkCH_Sub"), Z(16, "ZoneName")});
}

Steps Scans(int members) {
    // members is the capacity of each list's member run, and TZ1750 passes ScanMembers. Each
    // member is a zone byte followed by a channel word.
    return List(
        "Scan",
        Cat({Z(16, "Name"), Bs({"Scn_Mode", "Scn_PriorityCh"}), W("Scn_PriorityCH1"), W("Scn_PriorityCH2"),
             Bs({"Scn_RevertCh", "Scn_LookBackTimeA", "Scn_LookBackTimeB", "Scn_DropoutDelay", "Scn_DwellTime", "CHs"}),
             Members("CHs", members, Cat({B("Zone_Index", Member), W("CH_Index", Member)}))}));
}

// The first part of the APRS record. Its later fields come after the roaming tables, in
// AprsDigital and AprsAnalogFilters.
Steps AprsFirst() { return Record("APRS", Cat({AprsLead(), From(1233, 0, Bs({"AprsTxPower", "AprsPrewave"}))})); }

Steps RoamingChannels() {
    // Files before 1233 have no list at all. CC and Slot are present from 1234, and the name's
    // gate is moved to 1236 by Kept.
    return FromOn(1233, List("Wander",
                             Cat({F(4, 5, "RX_Freq"), F(4, 5, "TX_Freq"), From(1234, 16, B("CC")),
                                  From(1234, 2, B("Slot")), Kept(1236, Z(16, "WCName"))}),
                             Code::H, 2, Code::W, 2));
}

Steps RoamingZones(OlderRule none) {
    // Before 1248 the list is absent and the given rule runs instead. TZ1750 passes
    // NoRoamingZones, which applies the RomaZone reset.
    return FromCall(
        1248, none,
        List("RomaZone",
             Cat({Z(16, "Name"), B("RomaCH_Count"), Members("RomaCH_Count", 64, B("RomaCH_Index", Member))}), Code::H,
             2, Code::W, 2));
}

Steps AprsDigital() {
    Steps slotSteps;
    // Gives each of the eight slots its own step with its element index. Regate can then gate slot
    // 0 apart from the other seven, which AprsDigitalByVersion needs.
    for (int k = 0; k < 8; ++k) slotSteps = Cat({slotSteps, B("DigiAprsSlot", k)});
    return Record(
        "APRS", Cat({Bs({"AprsUpKind", "DigiAprsUpDate", "DigiUpNum", "DigiUpAttr"}), H(3, "DigiUpId"),
                     W("DigiUpChan", AllElements), B("AprsRoamSet"), slotSteps, B("AprsBsEnWait"), B("AnaAprsBusy")}));
}

Steps AprsAnalogFilters() {
    // Reads switch between the APRS and ANA_APRS records in file order. The two fixed-position
    // fields are present from 1289 and from 1290.
    return Cat({
        Record("APRS", Cat({H(4, "AprsSpareLong"), B("AprsSpareByte"), H(4, "DigiUpId1", AllElements),
                            B("DigiUpAttr1", AllElements), B("AnaAprsIdCheck")})),
        Record("ANA_APRS", Cat({B("RecAllow"), T(6, "ID")})),
        Record("ANA_APRS", B("SSID")),
        Record("APRS",
               Cat({T(36, "GateAdd1"), B("AprsDisTime"), H(4, "AprsHighData"), B("AprsRecFilter", AllElements),
                    B("AnaAprsTxWn"), B("highunit"), F(4, 5, "AprsTxFreq1", AllElements), B("AprsPassAll"),
                    Kept(1289, B("FixedPosition1", AllElements)), Kept(1290, B("FixedPosition2", AllElements))})),
    });
}

Steps OptionExNamed() {
    // Only the named part of the option extension. TZ1750 follows it with its own spare runs in
    // BuildPayload.
    return Cat({B("AutoRepeaterB"), F(4, 5, "AutoRepFreq", AllElements),
                Bs({"BookOwnId",         "AprsDistanceDis", "StartChUse",   "StartZone1",  "StartZone2",
                    "StartCurChan1",     "StartCurChan2",   "MenuLowPower", "BsModeCheck", "TimeBsCheck",
                    "BsCheckTimes",      "FixRomanStartOp", "TxDimWait",    "DiviDisEn",   "LastHeardChanSet",
                    "ChanNameColour",    "OutRepNote",      "RxDimWait",    "TimeRoamOn",  "CurRoamZone",
                    "RoamEffectChanDis", "FixTimeMute",     "ComVersion"})});
}

Steps TalkAlias() {
    // The four flags are present from 1254, and the name's gate is moved to 1254 by Kept.
    return Record(
        "TalkAlias",
        Cat({From(1254, 0, Bs({"SctTxTalkAliasEn", "SctTxTalkAliasKind", "SctRxTalkAliasDis", "SctTalkAliasForm"})),
             Kept(1254, Z(27, "ExTxTalkAliasName"))}));
}

Steps AesKeys() {
    // The whole record is absent before 1261. The key text is 32 bytes up to 1270 and 64 bytes
    // from 1271.
    return FromOn(1261, Record("AesKey", Cat({Until(1270, T(32, "EMG_Key")), FromOn(1271, T(64, "EMG_Key")),
                                              B("key_id"), B("aes_key_num")})));
}

Steps Arc4Keys() { return Record("Arc4Key", Cat({B("key_id"), T(10, "emg_key")})); }

Steps ZoneBars(const char* table) {
    // Takes the table name so one builder serves any bar table. Each record is ten bytes followed
    // by a two-byte radius.
    return Record(table, Cat({Bs({"OnOff", "Zone", "LatiDegree", "LatiMinInt", "LatiMinMark", "LatiKind",
                                  "LongtiDegree", "LongtiMinInt", "LongtiMinMark", "LongtiKind"}),
                              H(2, "Radius")}));
}

Steps MdcContacts() {
    return List("MdcContact", Cat({Bs({"Type", "Attr", "Ack"}), H(2, "GROUP_ID"), H(2, "PRI_ID"), Z(16, "name")}));
}

Steps AprsDigitalByVersion() {
    // The first pass gates every slot at 1246. The second pass runs after it and overrides the
    // gate for the first slot alone, so the two calls must stay in this order.
    const Steps digital = Regate(AprsDigital(), {{"AprsUpKind", 1240},
                                                 {"DigiAprsUpDate", 1240},
                                                 {"DigiUpNum", 1240, 1},
                                                 {"DigiUpAttr", 1240},
                                                 {"DigiUpId", 1240, 1},
                                                 {"DigiUpChan", 1240},
                                                 {"AprsRoamSet", 1244},
                                                 {"DigiAprsSlot", 1246},
                                                 {"AprsBsEnWait", 1251},
                                                 {"AnaAprsBusy", 1256}});
    // The first slot came a version before the other seven.
    return Regate(digital, {{"DigiAprsSlot", 1245, 0, false, 0}});
}

Steps ZoneHidesAndSecondLists(int secondLists) {
    // Only zones whose Valid is one get these bytes. The hide byte is read from 1291, and the
    // extended lists from the version the family passes.
    return Cat(
        {Record("Zone", If(Op::IfOne, nullptr, "Valid", From(1291, 0, B("hide")))),
         FromOn(secondLists,
                Record("Zone", If(Op::IfOne, nullptr, "Valid",
                                  Cat({W("ZoneExtCount"), Members("ZoneExtCount", 250, W("ZoneExtList", Member))}))))});
}

Steps MdcTables() {
    // From 1299 the MDC IDs are read as four bytes each, unlike the two-byte IDs TZ1750 reads from
    // 1280 in BuildPayload.
    return Cat(
        {FromOn(1299,
                Record("Mdc", Cat({Bs({"DEC_Beep", "DEC_PreTm", "DEC_DECTM"}), H(4, "DEC_PRI_ID"), H(4, "DEC_GROUP_ID"),
                                   Bs({"DEC_ACK_WAIT", "DEC_COUNT", "MdcKillEn", "MdcRemoteEn", "MdcMoniTime"})}))),
         FromOn(1299, Record("MdcList", Cat({B("Settings", AllElements), H(4, "ENC_GROUP_ID"), H(4, "ENC_PRI_ID"),
                                             Z(24, "ENC_MDC_ENC_NAME")})))});
}

Steps NxdnLists(OlderRule noGroups) {
    // All four NXDN tables appear from 1302. For older files the group list's rule runs in place
    // of its read.
    return Cat({
        FromOn(1302, Record("NxdnEmgType", B("EmgType"))),
        FromOn(1302, Record("NxdnEmg", Cat({H(2, "EMGCode"), B("KeyId"), B("Valid")}))),
        FromOn(1302,
               Record("NxdnStatus", Cat({Bs({"ID", "Valid", "StateNum", "TxForbid"}), Z(16, "name"), B("Beep")}))),
        FromCall(
            1302, noGroups,
            List("NxdnGroup", Cat({Z(35, "G_Name"), B("G_Count"), Members("G_Count", 64, H(2, "G_Call", Member))}))),
    });
}

}   // namespace Line

// ---- The TZ1750 family -----------------------------------------------------------------------

namespace {

using namespace Line;

constexpr const char* ModelVersions[] = {"V100", "V101", "V102"};

// Read and kept, never carried further: the channel's 19 extension bytes, the one-key head values,
// the option extension's unnamed runs, the later MDC bytes.
constexpr FieldShape ChannelOwn[] = {{"ChExt", U8, 0, 19}};
// The line's channel fields plus ChExt, an array of 19 bytes. BuildPayload reads elements 0 to 16
// always, and 17 and 18 from 1291.
constexpr auto Tz1750ChannelFields = Join<FieldShape>(ChannelFields, ChannelOwn);
// The file stores these four in the order Byte2, Long1, Long2, Byte1, as BuildPayload reads them.
// The order of the shape does not follow that.
constexpr FieldShape OneKeyHeadFields[] = {
    {"OneKey_Byte1", U8}, {"OneKey_Byte2", U8}, {"OneKey_Long1", I32}, {"OneKey_Long2", I32}};
// Each spare array's size matches its AllElements read in BuildPayload. OptSpareTexts holds eight
// texts of 16 bytes.
constexpr FieldShape OptionExOwn[] = {
    {"OptSpare15", U8, 0, 15},      {"OptSpareFreq", F64, 0, 4}, {"OptSpare24a", U8, 0, 5}, {"OptSpare24b", U8, 0, 18},
    {"OptSpare1287", U8, 0, 3},     {"OptSpare1290", U8, 0, 2},  {"OptSpare1291", U8},      {"OptSpare1292", U8, 0, 4},
    {"OptSpareTexts", Text, 16, 8}, {"OptSpare1293", U8}};
constexpr auto Tz1750OptionExFields = Join<FieldShape>(OptionExFields, OptionExOwn);
constexpr FieldShape MdcOwn[] = {{"MdcLater1", U8}, {"MdcLater2", U8}};
constexpr auto Tz1750MdcFields = Join<FieldShape>(MdcFields, MdcOwn);
constexpr FieldShape MdcListFields[] = {
    {"Settings", U8, 0, 4}, {"ENC_GROUP_ID", I32}, {"ENC_PRI_ID", I32}, {"ENC_MDC_ENC_NAME", Text, 8}};

// Channel, OptionEx and Mdc replace the line's shapes of those names. OneKeyHead, MdcList and
// ZoneBar are not in the line and are appended.
const TableShape OwnTables[] = {
    {"OneKeyHead", 0, 1, OneKeyHeadFields},   {"Channel", 0, ChannelEntries, Tz1750ChannelFields},
    {"OptionEx", 0, 1, Tz1750OptionExFields}, {"Mdc", 0, 1, Tz1750MdcFields},
    {"MdcList", 0, 100, MdcListFields},       {"ZoneBar", 0, 32, ZoneBarFields},
};
// Built on first use: the tables and steps of every family would otherwise be built before main.
const std::vector<TableShape>& Tables() {
    static const std::vector<TableShape> tables = FamilyTables(OwnTables);
    return tables;
}

// A reset roaming zone takes its ID from its index plus one, a Valid and count of zero, and -1 in
// every member index.
constexpr FieldReset RomaZoneReset[] = {{"ID", ResetTo::IndexPlus, 1},
                                        {"Valid", ResetTo::Value, 0},
                                        {"RomaCH_Count", ResetTo::Value, 0},
                                        {"RomaCH_Index", ResetTo::Value, -1}};
// The line has no RomaZone reset, so Overlay appends this one to the line's list.
const TableReset OwnResets[] = {{"RomaZone", RomaZoneReset}};
const std::vector<TableReset>& TheResets() {
    static const std::vector<TableReset> resets = FamilyResets(OwnResets);
    return resets;
}

// Older rules for FromCall: each runs in place of a table's read for files from before that table
// existed.
void NoRoamingZones(Records& r) { ResetOf(r, TheResets(), "RomaZone"); }
void NoMdcContacts(Records& r) { ResetOf(r, TheResets(), "MdcContact"); }
void NoBars(Records& r) { NoZoneBars(r, "ZoneBar"); }

Steps Database(int lengthBytes) {
    // A compressed database step whose first step's Width is set to lengthBytes. TZ1750 uses 3 up
    // to 1278 and 4 from 1279.
    Steps s = Compressed(nullptr);
    s.front().Width = static_cast<int16_t>(lengthBytes);
    return s;
}

Steps BuildPayload() {
    Steps channelTail;
    // Reads ChExt elements 0 to 16 in every version. Elements 17 and 18 follow from 1291, so a
    // 1291 file fills all 19.
    for (int k = 0; k < 17; ++k) channelTail = Cat({channelTail, B("ChExt", k)});
    // The sections must stay in file order, because a step out of place shifts every read after
    // it.
    return Cat({
        HeadToAlert(Tone5Late()),
        Kept(1280, Record("OneKeyHead",
                          Cat({B("OneKey_Byte2"), H(2, "OneKey_Long1"), H(2, "OneKey_Long2"), B("OneKey_Byte1")}))),
        OneKeyCalls(),
        List("Channel",
             Cat({ChannelHead(), ChannelMiddle(), Bs({"set_tdma_item_en", "NormalEmgCode", "mul_emg", "random_emg"}),
                  channelTail, From(1291, 0, Cat({B("ChExt", 17), B("ChExt", 18)}))}),
             Code::H, 2, Code::W, 2),
        Persons(),
        List("Zone", Cat({ZoneEntry(), B("hide")})),
        Scans(ScanMembers),
        CallBookList(),
        ContactBlock(),
        Until(1278, Database(3)),
        FromOn(1279, Database(4)),
        FromOn(1236, Friends()),
        SmallTables(F(3, 5, "Offset"), Cat({ToneTipRecord("ToneTipA"), ToneTipRecord("ToneTipB")})),
        AprsFirst(),
        RoamingChannels(),
        RoamingZones(NoRoamingZones),
        AprsDigital(),
        AprsAnalogFilters(),
        Record(
            "OptionEx",
            Cat({OptionExNamed(), B("OptSpare15", AllElements), F(4, 5, "OptSpareFreq", AllElements),
                 B("OptSpare24a", AllElements), B("bkpic"), B("OptSpare24b", AllElements),
                 From(1287, 0, B("OptSpare1287", AllElements)), From(1290, 0, B("OptSpare1290", AllElements)),
                 From(1291, 0, B("OptSpare1291")),
                 Kept(1292, Cat({B("OptSpare1292", AllElements), Read(Code::Z, "OptSpareTexts", 16, 0, AllElements)})),
                 Kept(1293, B("OptSpare1293"))})),
        TalkAlias(),
        AesKeys(),
        FromOn(1280,
               Record("Mdc", Cat({Bs({"DEC_Beep", "DEC_PreTm", "DEC_DECTM"}), H(2, "DEC_PRI_ID"), H(2, "DEC_GROUP_ID"),
                                  Bs({"DEC_ACK_WAIT", "DEC_COUNT", "MdcKillEn", "MdcRemoteEn", "MdcMoniTime"}),
                                  From(1286, 0, B("MdcLater1")), Kept(1288, B("MdcLater2"))}))),
        FromOn(1280, Record("MdcList", Cat({B("Settings", AllElements), H(2, "ENC_GROUP_ID"), H(2, "ENC_PRI_ID"),
                                            T(24, "ENC_MDC_ENC_NAME")}))),
        FromOn(1280, Arc4Keys()),
        FromCall(1284, NoBars, ZoneBars("ZoneBar")),
        FromCall(1285, NoMdcContacts, MdcContacts()),
        FromOn(1290, Record("MasterCode", Cat({H(3, "Code"), Z(26, "Name"), B("Valid")}))),
    });
}

// Positional descriptor: names, model versions, the version range from the header, the line's
// bands, an empty text, the database size, the sibling key names and the refusal version.
const FamilyDescriptor TheFamily{
    "TZ1750",
    "TZ1750",
    ModelVersions,
    FirstVersion,
    LastVersion,
    Sibling::Tz1750LineBands,
    "",
    ContactDatabaseEntries,
    SiblingKeyNames,
    RefusalNames,
};

}   // namespace

// The engine's four entry points. The tables, resets and steps behind them are built on first call
// and kept as function statics.
const FamilyDescriptor& Family() { return TheFamily; }
std::span<const TableShape> RecordTables() { return Tables(); }
std::span<const TableReset> Resets() { return TheResets(); }
std::span<const PayloadStep> PayloadSteps() {
    static const Steps steps = BuildPayload();
    return steps;
}

}   // namespace Tz1750
