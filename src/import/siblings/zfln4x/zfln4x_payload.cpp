/*
 * Describes the ZFLN4X data file for the sibling engine. Field shapes name each record's
 * variables, table shapes give each record its entry count, resets give the counted lists their
 * starting values, and version-gated steps read the untagged payload in file order. The sections
 * shared with a later family are built in Sections from a Gates table and a channel tail. This
 * family's own channel tail, digital APRS, option extensions, talker alias and trailer follow
 * them. RecordTables, PayloadSteps and Bands each build their result once in a function-local
 * static and return a view of it, so the spans stay valid for the program's life.
 */
#include "import/siblings/zfln4x/zfln4x_payload.h"
#include "import/siblings/sibling_fields.h"
#include "import/siblings/sibling_resets.h"
#include "import/siblings/sibling_sections.h"
#include "import/siblings/sibling_tables.h"

#include "app/bands.h"
#include "import/siblings/tw27/tw27_payload.h"
#include "model/table_sets.h"
#include "platform/code_page.h"

#include <initializer_list>
#include <iterator>

namespace Zfln4x {

using namespace Sibling;
using namespace Sibling::Build;
using enum Held;

namespace {

// ---- Record variables ------------------------------------------------------------------------

constexpr auto Tone5Fields =
    Join<FieldShape>(Tone5LeadFields, UncodeTones6Fields, Tone5TimingFields, UncodeTones2Fields, DefineTsFields);
// The two flag bytes are kept whole; the partner writer spreads their bits into the fields after them.
constexpr FieldShape OptionTail[] = {
    {"FlagByte1", U8},      {"WanderEffectWait", U8},  {"FlagByte2", U8},   {"ForcedLock", U8},
    {"CallSignRedDis", U8}, {"DisUnitSet", U8},        {"Knob_Lock", U8},   {"Keyboard_Lock", U8},
    {"SideKey_Lock", U8},   {"WorkCharDisColour", U8}, {"WorkBackPic", U8}, {"TxLastCallDis", U8},
    {"SmsFormat", U8},      {"KeyVoiceSet", U8},
};
constexpr auto OptionFields = Join<FieldShape>(OptionHeadFields, OptionTail);
// RomaCH_Index holds 64 entries, as many as the roaming-zone step reads at most for one zone.
constexpr FieldShape RomaZoneFields[] = {
    {"ID", I16}, {"Valid", I16}, {"Name", Text, 16}, {"RomaCH_Count", I16}, {"RomaCH_Index", I16, 0, 64}};

// With the signalling and short-list tables every family holds (sibling_tables.h).
const TableShape Shared[] = {
    {"Head", 0, 1, HeadStoreFields},
    {"Tone5", 0, 1, Tone5Fields},
    {"Option", 0, 1, OptionFields},
    {"Alert", 0, 1, AlertFields},
    {"OneKeys", 0, 18, OneKeyFields},
    {"Person", 0, 250, LongPersonFields},
    {"Zone", 0, 250, ZoneFields},
    {"Scan", 0, 250, ScanFields},
    {"Contact", 0, ContactEntries, ContactFields},
    {"PreSMS", 0, 100, PreSmsFields},
    {"AutoRepFreqs", 0, 250, OffsetFields},
    {"Roam", 0, 250, WanderFields},
    {"RomaZone", 0, 64, RomaZoneFields},
};

// The family's own records: its channel tail, the digital APRS, the option extensions (the bytes
// and frequencies past ComVersion carry no node), the talker alias and the trailing tables.
constexpr FieldShape ChannelTail[] = {
    {"link_measure", U8},     {"simplex", U8},        {"AprsUpKind", U8},  {"AprsUpDate", U8}, {"DigiAprsUpDate", U8},
    {"DigiAprsUpNum", U8},    {"Offset_Fre_Ex", I16}, {"CurRoamZone", U8}, {"Response", U8},   {"roam_forbid", U8},
    {"set_tdma_item_en", U8}, {"NormalEmgCode", U8},  {"rec_only", U8},
};
// The tail's fields follow the shared head's in each channel entry; ChannelTailSteps fills them by
// name.
constexpr auto ChannelFields = Join<FieldShape>(ChannelHeadFields, ChannelTail);
constexpr auto AprsFields = Join<FieldShape>(AprsLeadFields, AprsDigitalFields);
// AutoRepFreq holds four values, which the band-plan defaults fill in order for files too old to
// carry the ranges; ExFreq1267 likewise holds four.
constexpr FieldShape FurtherFields[] = {
    {"AutoRepeaterB", U8},      {"AutoRepFreq", F64, 0, 4}, {"BookOwnId", U8},          {"AprsDistanceDis", U8},
    {"StartChUse", U8},         {"StartZone1", U8},         {"StartZone2", U8},         {"StartCurChan1", U8},
    {"StartCurChan2", U8},      {"MenuLowPower", U8},       {"BsModeCheck", U8},        {"TimeBsCheck", U8},
    {"BsCheckTimes", U8},       {"FixRomanStartOp", U8},    {"TxDimWait", U8},          {"DiviDisEn", U8},
    {"LastHeardChanSet", U8},   {"ChanNameColour", U8},     {"OutRepNote", U8},         {"RxDimWait", U8},
    {"TimeRoamOn", U8},         {"CurRoamZone", U8},        {"RoamEffectChanDis", U8},  {"FixTimeMute", U8},
    {"ComVersion", U8},         {"ExOption1258", U8},       {"ExOption1259", U8},       {"ExOption1260", U8},
    {"ExOption1262", U8},       {"ExOption1263", U8},       {"ExOption1264", U8},       {"ExOption1265", U8, 0, 5},
    {"ExOption1266", U8, 0, 4}, {"ExFreq1267", F64, 0, 4},  {"ExOption1268", U8, 0, 2}, {"ExOption1271", U8, 0, 2},
    {"ExOption1272", U8, 0, 4}, {"ExOption1274", U8},
};
constexpr FieldShape TrailerTextFields[] = {{"EntryByte1", U8}, {"EntryText", Text, 32}, {"EntryByte2", U8}};
constexpr FieldShape TrailerByteFields[] = {{"EntryBytes", U8, 0, 10}, {"EntryNumber", I32}};

// Channel takes ChannelEntries entries (4002); TrailerText takes 255 and TrailerByte 16, so the
// trailer step reads that many entries of each.
const TableShape Own[] = {
    {"Channel", 0, ChannelEntries, ChannelFields},
    {"APRS", 0, 1, AprsFields},
    {"Further", 0, 1, FurtherFields},
    {"TalkAlias", 0, 1, TalkAliasFields},
    {"TrailerText", 0, 255, TrailerTextFields},
    {"TrailerByte", 0, 16, TrailerByteFields},
};

// ---- Resets of the counted lists -------------------------------------------------------------

constexpr FieldReset RomaZoneReset[] = {{"ID", ResetTo::IndexPlus, 1},
                                        {"Valid", ResetTo::Value, 0},
                                        {"RomaCH_Count", ResetTo::Value, 0},
                                        {"RomaCH_Index", ResetTo::Value, -1}};

// Each entry pairs a table with the values its entries take before a parse. Channel, Person and
// PreSMS share IdValid. RomaZone's reset gives entry 0 ID 1 and entry 5 ID 6, with Valid and the
// count 0 and every index -1. Resets() and SharedResets() both return this one array.
const TableReset TheResets[] = {
    {"InfoCode", InfoCodeReset},
    {"Info", InfoReset},
    {"EncInfo", EncInfoReset},
    {"Inf", InfReset},
    {"SContent", SContentReset},
    {"OneKeys", OneKeysReset},
    {"Channel", IdValid},
    {"Person", IdValid},
    {"Zone", ZoneReset},
    {"Scan", ScanReset},
    {"CB", CbReset},
    {"Contact", ContactReset},
    {"PreSMS", IdValid},
    {"FM", FmReset},
    {"GCall", GCallReset},
    {"EMG_Code", EmgReset},
    {"AutoRepFreqs", OffsetReset},
    {"Tone2_Decode", Tone2DecodeReset},
    {"Roam", WanderReset},
    {"RomaZone", RomaZoneReset},
};

// Older files hold the six-character decode tones, which also become the seven-character ones.
void TonesFromOldForm(Records& r) {
    Table& t = r["Tone5"];
    // The trimmed text is written back first, so the copy below takes the trimmed form and not the
    // raw six-character read.
    t.SetText(0, t.Field("UncodeTones"), 0, RTrimAtNul(t.At(0, t.Field("UncodeTones")).T));
    t.SetText(0, t.Field("UncodeTones2"), 0, t.At(0, t.Field("UncodeTones")).T);
}

// Files before the repeater ranges take them from the band plan in force: VHF lower and upper, then
// UHF lower and upper receive limit.
void RangesFromBandPlan(Records& r) { Build::RangesFromBandPlan(r, "Further", "AutoRepFreq"); }

// Files before the byte table: its second byte 255, the rest 0 (the first byte keeps its value).
void ByteTableDefaults(Records& r) {
    Table& t = r["TrailerByte"];
    const int bytes = t.Field("EntryBytes");
    for (int e = 0; e < t.Entries(); ++e) {
        // Element 0 is left as read. For each entry the bytes become [kept, 255, 0, 0, 0, 0, 0, 0,
        // 0, 0], and EntryNumber becomes 0.
        for (int k = 1; k < 10; ++k) t.SetNumber(e, bytes, k, k == 1 ? 255 : 0);
        t.SetNumber(e, t.Field("EntryNumber"), 0, 0);
    }
}

// ---- The family's own sections ---------------------------------------------------------------

Steps ChannelTailSteps() {
    // Each field is read only from its version on; an older file gives it the From's second value,
    // here 0. A V1240 file, for example, reads link_measure and simplex, and every later field is
    // 0. The four APRS bytes are read in file order, which differs from their order in the record.
    return Cat({From(1237, 0, B("link_measure")), From(1238, 0, B("simplex")),
                From(1242, 0, Bs({"AprsUpDate", "DigiAprsUpDate", "AprsUpKind", "DigiAprsUpNum"})),
                // Signed: a negative extended offset is a lower transmit frequency.
                From(1245, 0, Read(Code::S, "Offset_Fre_Ex", 2)), From(1250, 0, B("CurRoamZone")),
                From(1252, 0, B("Response")), From(1258, 0, B("roam_forbid")), From(1270, 0, B("set_tdma_item_en")),
                From(1271, 0, B("NormalEmgCode")), From(1273, 0, B("rec_only"))});
}

Steps DigitalAprs() {
    Steps slots1To7;
    // Slot 0 is read from 1245 but slots 1 to 7 only from 1246, so a V1245 file reads one slot and
    // leaves the other seven at 0.
    for (int k = 1; k < 8; ++k) slots1To7 = Cat({slots1To7, From(1246, 0, B("DigiAprsSlot", k))});
    // DigiUpNum and DigiUpId take 1 in files before 1240, where the other digital APRS fields take
    // 0.
    return Record("APRS", Cat({From(1240, 0, Bs({"AprsUpKind", "DigiAprsUpDate"})), From(1240, 1, B("DigiUpNum")),
                               From(1240, 0, B("DigiUpAttr")), From(1240, 1, H(3, "DigiUpId")),
                               From(1240, 0, W("DigiUpChan", AllElements)), From(1244, 0, B("AprsRoamSet")),
                               From(1245, 0, B("DigiAprsSlot", 0)), slots1To7, From(1251, 0, B("AprsBsEnWait")),
                               From(1256, 0, B("AnaAprsBusy"))}));
}

Steps OptionExtensions() {
    // The repeater ranges come first; files too old to hold them get the band plan's receive
    // limits through RangesFromBandPlan. Each extension byte and ExFreq1267 is read only from the
    // version in its name, otherwise 0.
    return Record(
        "Further",
        Cat({RepeatersToVersion(RangesFromBandPlan), From(1258, 0, B("ExOption1258")), From(1259, 0, B("ExOption1259")),
             From(1260, 0, B("ExOption1260")), From(1262, 0, B("ExOption1262")), From(1263, 0, B("ExOption1263")),
             From(1264, 0, B("ExOption1264")), From(1265, 0, B("ExOption1265", AllElements)),
             From(1266, 0, B("ExOption1266", AllElements)), From(1267, 0, F(4, 5, "ExFreq1267", AllElements)),
             From(1268, 0, B("ExOption1268", AllElements)), From(1271, 0, B("ExOption1271", AllElements)),
             From(1272, 0, B("ExOption1272", AllElements)), From(1274, 0, B("ExOption1274"))}));
}

Steps Trailer() {
    return Cat({
        // The text is read before the two bytes it is declared between; from 1269 it takes 64
        // bytes of which the first 32 characters are kept.
        Record("TrailerText", Cat({Until(1268, T(32, "EntryText")), FromOn(1269, T(64, "EntryText")), B("EntryByte1"),
                                   B("EntryByte2")})),
        FromCall(1268, ByteTableDefaults,
                 Record("TrailerByte", Cat({B("EntryBytes", AllElements), H(2, "EntryNumber")}))),
    });
}

Steps BuildPayload() {
    // A default-constructed Gates carries this family's own gate versions. With no tags, the order
    // of the steps below is the only thing that places each value: a step moved or dropped shifts
    // every later read.
    const Gates g;
    return Cat({
        Sections::Head(g),
        Sections::Signalling(g),
        Sections::OptionBlock(g),
        Sections::AlertAndOneKey(),
        Sections::Channels(ChannelTailSteps()),
        Sections::IdsZonesScansCallBook(g),
        Sections::Contacts(g),
        Sections::ShortLists(),
        Sections::AnalogAprs(g),
        Sections::Roaming(g),
        DigitalAprs(),
        OptionExtensions(),
        // The receive fields come before the text, though the record declares them after it.
        Record(
            "TalkAlias",
            Cat({From(1254, 0, Bs({"SctTxTalkAliasEn", "SctTxTalkAliasKind", "SctRxTalkAliasDis", "SctTalkAliasForm"})),
                 FromOn(1254, Z(27, "ExTxTalkAliasName"))})),
        Trailer(),
    });
}

constexpr const char* ModelVersions[] = {"V102", "V100", "V101"};

// The band texts are TW27's but for the transmit range of code 10's UHF band.
std::span<const BandName> Bands() {
    // TW27's list is copied once, and only the entry with code 10 gets a new text. The static
    // vector keeps the returned span valid.
    static const std::vector<BandName> bands = [] {
        std::vector<BandName> all(Tw27::Family().Bands.begin(), Tw27::Family().Bands.end());
        for (BandName& b : all)
            if (b.Code == 10)
                b.Text = "UHF{Rx(400 - 480 MHz) Tx(430 - 450 MHz)} VHF{Rx(136 - 174 MHz) Tx(144 - 148 MHz)}";
        return all;
    }();
    return bands;
}

}   // namespace

// ---- The shared sections ---------------------------------------------------------------------

namespace Sections {

Steps Head(const Gates& g) {
    // Files before the ContactStore gate (1253 here) get ContactStore 1.
    return Record("Head", Cat({T(8, "Model"), W("Band"), T(4, "Version"), From(g.ContactStore, 1, B("ContactStore"))}));
}

Steps Signalling(const Gates& g) {
    return Cat({
        Record("Tone5", Cat({Tone5Lead(), Until(g.Tones7 - 1, Z(6, "UncodeTones")),
                             FromCall(g.Tones7, TonesFromOldForm, Z(7, "UncodeTones2")), Tone5Timing()})),
        FiveToneLists(),
        DtmfAndTwoTone(),
    });
}

Steps OptionBlock(const Gates& g) {
    // FlagByte1 and WanderEffectWait stay 0 before FirstFlags, and FlagByte2 stays 0 before
    // SecondFlags, so a file between the two gates reads only the first pair.
    return Record("Option", Cat({OptionToRoaming(), From(g.FirstFlags, 0, Bs({"FlagByte1", "WanderEffectWait"})),
                                 From(g.SecondFlags, 0, B("FlagByte2"))}));
}

Steps AlertAndOneKey() { return Build::AlertAndOneKey(); }

// R2ToneDecGroup is read for every entry just before the family's tail.
Steps Channels(const Steps& tail) { return ChannelList(Cat({B("R2ToneDecGroup"), tail})); }

Steps IdsZonesScansCallBook(const Gates& g) {
    return Cat({
        List("Person",
             Cat({H(3, "Code"), Until(g.LongPersonName - 1, Z(16, "Name")), FromOn(g.LongPersonName, Z(26, "Name"))})),
        ZoneList(),
        ScanLists({}),
        CallBookList(),
    });
}

// Friend marks are read only from g.Friends on; the contact block and the compressed block are
// read in every version.
Steps Contacts(const Gates& g) { return Cat({ContactBlock(), Compressed(nullptr), FromOn(g.Friends, Friends())}); }

Steps ShortLists() { return SmallTables(F(3, 5, "Offset"), {}); }

Steps AnalogAprs(const Gates& g) {
    // Power and preamble stay 0 in files before AprsPower.
    return Record("APRS", Cat({AprsLead(), From(g.AprsPower, 0, Bs({"AprsTxPower", "AprsPrewave"}))}));
}

Steps Roaming(const Gates& g) {
    // Older files have no roaming channels: the records are cleared before every parse, so every
    // Valid is 0 then. The roaming zones are reset in every version.
    return Cat({
        FromOn(g.AprsPower, List("Roam",
                                 Cat({F(4, 5, "RX_Freq"), F(4, 5, "TX_Freq"), From(g.RoamCcSlot, 16, B("CC")),
                                      From(g.RoamCcSlot, 2, B("Slot")), FromOn(g.RoamName, Z(16, "WCName"))}),
                                 Code::H, 2, Code::W, 2)),
        ResetFrom(g.RomaZones,
                  List("RomaZone",
                       Cat({Z(16, "Name"), B("RomaCH_Count"), Members("RomaCH_Count", 64, B("RomaCH_Index", Member))}),
                       Code::H, 2, Code::W, 2)),
    });
}

}   // namespace Sections

std::span<const TableShape> SharedTables() {
    // Built once, with SignallingTables, then ShortListTables, then Shared. A family adding its
    // own tables appends them after these.
    static const std::vector<TableShape> tables = [] {
        std::vector<TableShape> all;
        for (std::span<const TableShape> part :
             {std::span<const TableShape>(SignallingTables), std::span<const TableShape>(ShortListTables),
              std::span<const TableShape>(Shared)})
            all.insert(all.end(), part.begin(), part.end());
        return all;
    }();
    return tables;
}
std::span<const TableReset> SharedResets() { return TheResets; }

const FamilyDescriptor& Family() {
    // Bands() is built here on the first call, and ContactDatabaseEntries is this family's 200000,
    // not ZF-LN4's.
    static const FamilyDescriptor family{
        "ZFLN4X", "ZFLN4X", ModelVersions,          FirstVersion,    LastVersion,
        Bands(),  "",       ContactDatabaseEntries, SiblingKeyNames,
    };
    return family;
}

std::span<const TableShape> RecordTables() {
    static const std::vector<TableShape> tables = [] {
        // The shared tables come first and this family's own tables after them.
        std::vector<TableShape> all(SharedTables().begin(), SharedTables().end());
        all.insert(all.end(), std::begin(Own), std::end(Own));
        return all;
    }();
    return tables;
}

std::span<const TableReset> Resets() { return TheResets; }

std::span<const PayloadStep> PayloadSteps() {
    // Built once on the first call; the span views the static vector.
    static const Steps steps = BuildPayload();
    return steps;
}

}   // namespace Zfln4x
