/*
 * Describes the TZ5130 versioned files to the shared sibling import. It provides a family
 * descriptor, record tables built from field shapes, resets of the counted lists, payload steps
 * and standard sections. Most pieces are shared ones from the sibling headers; this file joins
 * them with Join or Cat and adds the family's own fields between them. The steps and sections here
 * name tables and fields as text, such as Option, StartCh, Channel, AutoRepFreq and APRS, all
 * built in Tables below. The five functions at the end hand these out, and Tables() in
 * tz5130_import.cpp packs them into one TableFamily.
 */
#include "import/siblings/tz5130/tz5130_payload.h"

#include "import/siblings/sibling_resets.h"
#include "import/siblings/sibling_sections.h"
#include "import/siblings/sibling_tables.h"

namespace Tz5130 {

using namespace Sibling;
using namespace Sibling::Build;
using enum Held;

namespace {

// ---- Descriptor ------------------------------------------------------------------------------

constexpr const char* ModelVersions[] = {"V102", "V100", "V101"};
// Each entry pairs a band number with its text. The separate band text that the descriptor takes
// after this list matches none of these eight.
constexpr BandName Bands[] = {
    {1, "UHF {Rx(400 - 480MHz) Tx(430-440MHz)} VHF {Rx(136-174MHz) Tx(144-146 MHz)}"},
    {2, "UHF {Rx(400-480MHz) Tx(420-450MHz)} VHF {Rx(136-174MHz) Tx(144-148 MHz)}"},
    {3, "UHF {Rx(400-480MHz) Tx(430-440MHz)} VHF {Rx(136-174MHz) Tx(144-146 MHz)}"},
    {4, "UHF {Rx(400-480MHz) Tx(420-450MHz)} MHF{Rx(222-225MHz) Tx(222-225MHz)} VHF{Rx(136-174MHz) Tx(144-148 MHz)}"},
    {5, "UHF{434 - 438 MHz} VHF{144 - 146 MHz}"},
    {6, "UHF{403 - 470 MHz} VHF{136 - 174 MHz}"},
    {7, "UHF{400 - 520 MHz} VHF{136 - 174 MHz}"},
    {8, "UHF{400-520MHz} MHF{222-225MHz} VHF{136-174MHz}"},
};

// ModelVersions puts "V102" first, the same text the layout header's ExportVersion writes. The
// numbers given to From, Until, FromOn and FromCall in the payload steps all lie between 1232 and
// 1244, inside the 1231 to 1244 that this descriptor holds.
const FamilyDescriptor TheFamily{
    "TZ5130",
    "TZ5130E",
    ModelVersions,
    1231,
    1244,
    Bands,
    "UHF{400 - 480 MHz} VHF{136 - 174 MHz}",
    ContactDatabaseEntries,
    SiblingKeyNames,
};

// ---- Record variables ------------------------------------------------------------------------

constexpr auto Tone5Fields = Join<FieldShape>(Tone5LeadFields, Tone5TimingFields, UncodeTones2Fields, DefineTsFields);
// Holds four F32 elements in one field. The payload reads all of them with F(4, 5, …,
// AllElements), and the standard section shows them as the VfoScanFreq row with prefix names.
constexpr FieldShape ScanFreqFields[] = {{"ScanFreq", F32, 0, 4}};
// Places 13 one-byte fields at the end of the Option table. AutoRepeaterB and BookOwnId are read
// in the first Option step. The other eleven are read by a second Option step that comes after the
// small tables, each under its own From.
constexpr FieldShape LateOptionFields[] = {
    {"CallSignRedDis", U8}, {"MeasurePeriod", U8}, {"MenuDisWorkContact", U8}, {"KeyVoiceSet", U8},
    {"DisUnitSet", U8},     {"Knob_Lock", U8},     {"Keyboard_Lock", U8},      {"SideKey_Lock", U8},
    {"TxLastCallDis", U8},  {"ForcedLock", U8},    {"SmsFormat", U8},          {"AutoRepeaterB", U8},
    {"BookOwnId", U8},
};
// Steps reach fields by name, so the field order here does not need to match the read order. For
// example, ScanFreq sits right after the lead fields, but the payload reads it only after
// DateDisKind.
constexpr auto OptionFields = Join<FieldShape>(OptionLeadFields, ScanFreqFields, OptionMidFields, LateOptionFields);
// StartCh is a separate one-entry table. Its first five fields are read under From(1241) and
// LastHeardChanSet under From(1243). The standard section still shows all six inside the Option
// root, through FieldOf("StartCh", …).
constexpr FieldShape StartChFields[] = {{"StartChUse", U8},    {"StartZone1", U8},    {"StartZone2", U8},
                                        {"StartCurChan1", U8}, {"StartCurChan2", U8}, {"LastHeardChanSet", U8}};
// These fields are added after the shared channel fields. ChannelList reads the two DigiAprs
// fields under From(1241) and rec_only under From(1244), and ChannelRoot lists all three.
constexpr FieldShape ChannelTailFields[] = {{"DigiAprsUpDate", U8}, {"DigiAprsUpNum", U8}, {"rec_only", U8}};
constexpr auto ChannelFields = Join<FieldShape>(ChannelLeadFields, ChannelTailFields);
// Holds one entry of four F64 elements. The payload reads it only through the FromCall(1238,
// RangesFromBandPlan, …) step.
constexpr FieldShape RangeFields[] = {{"Range", F64, 0, 4}};
// The read order differs from this order. DigiUpChan, with eight I16 elements, comes before
// DigiUpId here, but the payload reads DigiUpId and then DigiUpChan last. LatiDegree and
// LongtiDegree get their own From steps, split out of the runs around them.
constexpr FieldShape AprsFields[] = {
    {"AprsTxSpace", I16},      {"AprsFixTime", I16},  {"AprsTxPower", U8},    {"FixPoinsion", I16},
    {"LatiDegree", I16},       {"LatiMinInt", I16},   {"LatiMinMark", I16},   {"LatiKind", I16},
    {"LongtiDegree", I16},     {"LongtiMinInt", I16}, {"LongtiMinMark", I16}, {"LongtiKind", I16},
    {"DigiUpChan", I16, 0, 8}, {"DigiUpId", I32},     {"DigiUpAttr", U8},     {"DigiAprsSlot", U8},
};

// Stops the build if this family's contact table size differs from the shared ContactTableEntries.
static_assert(ContactEntries == ContactTableEntries, "the shared contact table is the family's");
// Each shape gives a table name, 0, an entry count and the fields. Head, Tone5, Option, StartCh,
// AutoRepFreq and APRS have one entry each, OneKeys has 18, and Channel has ChannelEntries.
constexpr TableShape HeadTables[] = {{"Head", 0, 1, HeadStoreFields}, {"Tone5", 0, 1, Tone5Fields}};
constexpr TableShape OptionTables[] = {{"Option", 0, 1, OptionFields}, {"StartCh", 0, 1, StartChFields}};
constexpr TableShape OneKeyAndChannelTables[] = {{"OneKeys", 0, 18, OneKeyFields},
                                                 {"Channel", 0, ChannelEntries, ChannelFields}};
constexpr TableShape TailTables[] = {{"AutoRepFreq", 0, 1, RangeFields}, {"APRS", 0, 1, AprsFields}};
// RecordTables() returns this joined list. It mixes shared table groups with the family's own
// groups, in the order written here.
constexpr auto Tables = Join<TableShape>(HeadTables, SignallingTables, OptionTables, AlertTables,
                                         OneKeyAndChannelTables, IdsZonesScansTables, ContactTables, MessageTables,
                                         OffsetTables, ToneTipTables, GpsTables, TailTables);

// ---- Resets of the counted lists -------------------------------------------------------------

constexpr auto TheResets = Join<TableReset>(SignallingResets, ListResets, ZoneScanResets);

// Adapts the shared Build::RangesFromBandPlan to the one-argument callback that FromCall takes,
// fixing the table name AutoRepFreq and the field name Range.
void RangesFromBandPlan(Records& r) { Build::RangesFromBandPlan(r, "AutoRepFreq", "Range"); }

// ---- Payload ---------------------------------------------------------------------------------

Steps BuildPayload() {
    // Cat joins the step lists in the order given. Option is read twice: once after DtmfAndTwoTone
    // and again after the AutoRepFreq record. UncodeTones2 appears twice in Tone5, as Z(6, …)
    // under Until(1234) and Z(7, …) under FromOn(1235), which splits the two cases at neighbouring
    // numbers. Friends comes only under FromOn(1234).
    return Cat({
        HeadRecord(From(1242, 1, B("ContactStore"))),
        Record("Tone5", Cat({Tone5Lead(), Until(1234, Z(6, "UncodeTones2")), FromOn(1235, Z(7, "UncodeTones2")),
                             Tone5Timing()})),
        FiveToneLists(),
        DtmfAndTwoTone(),
        Record("Option",
               Cat({OptionLead(), Bs({"PfLongTime", "VolNoteEn", "AutoRepeater"}), From(1239, 0, B("AutoRepeaterB")),
                    Bs({"DigiMoni", "ManDownWait", "AnaHoldTime", "DateDisKind"}), F(4, 5, "ScanFreq", AllElements),
                    OptionMid(), From(1240, 0, B("BookOwnId"))})),
        AlertAndOneKey(),
        ChannelList(Cat({B("R2ToneDecGroup"), From(1235, 0, B("link_measure")), From(1237, 0, B("simplex")),
                         From(1241, 0, Bs({"DigiAprsUpDate", "DigiAprsUpNum"})), From(1244, 0, B("rec_only"))})),
        PersonList(16),
        ZoneList(),
        ScanLists({}),
        CallBookList(),
        ContactBlock(),
        Compressed(nullptr),
        FromOn(1234, Friends()),
        SmallTables(F(3, 5, "Offset"), {}),
        FromCall(1238, RangesFromBandPlan, Record("AutoRepFreq", F(4, 5, "Range", AllElements))),
        Record(
            "Option",
            Cat({From(1232, 0, B("CallSignRedDis")), From(1233, 5, B("MeasurePeriod")),
                 From(1234, 0, B("MenuDisWorkContact")),
                 From(1235, 0,
                      Bs({"KeyVoiceSet", "DisUnitSet", "Knob_Lock", "Keyboard_Lock", "SideKey_Lock", "TxLastCallDis"})),
                 From(1236, 0, Bs({"ForcedLock", "SmsFormat"}))})),
        Record("APRS",
               Cat({From(1241, 0, Bs({"AprsTxSpace", "AprsFixTime", "AprsTxPower", "FixPoinsion"})),
                    From(1241, 23, B("LatiDegree")), From(1241, 0, Bs({"LatiMinInt", "LatiMinMark", "LatiKind"})),
                    From(1241, 113, B("LongtiDegree")),
                    From(1241, 0, Bs({"LongtiMinInt", "LongtiMinMark", "LongtiKind", "DigiUpAttr", "DigiAprsSlot"})),
                    From(1241, 1, H(3, "DigiUpId")), From(1241, 4002, W("DigiUpChan", AllElements))})),
        Record("StartCh",
               Cat({From(1241, 0, Bs({"StartChUse", "StartZone1", "StartZone2", "StartCurChan1", "StartCurChan2"})),
                    From(1243, 0, B("LastHeardChanSet"))})),
    });
}

// ---- Standard sections -----------------------------------------------------------------------

Nodes BuildStandard() {
    // Each Root names a section and its table. Fs lists plain fields by name, and Row shows an
    // array field as rows named by RowNames Keys, Prefix or Index. FieldOf places the StartCh
    // fields inside the Option section.
    return Cat({
        HeadRoots(),
        SignallingWithTonesRoots(),
        Root("Option", "Option",
             Cat({Fs({"Beep", "DSP", "KeyLock", "AutoPowerOff", "TOT", "Language", "StartDspSet", "Password", "Step",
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
                      "VolNoteEn",      "AutoRepeater",  "AutoRepeaterB",   "BookOwnId",   "DigiMoni",
                      "AprsUpDate",     "AprsTxFreq",    "ManDownWait",     "AnaHoldTime", "DateDisKind"}),
                  Row("VfoScanFreq", "ScanFreq", RowNames::Prefix),
                  Fs({"UhfAutoRep",     "VhfAutoRep",    "CurTalkPathHold",    "PriZoneA",      "PriZoneB",
                      "EnSoundEffect",  "MsgOacsuSet",   "DigiMoniCc",         "DigiMoniId",    "DigiMoniSlot",
                      "LastCallDis",    "EarMaxVol",     "GpsTextUsed",        "RecordDelay",   "CallModeDisKind",
                      "CallSignRedDis", "MeasurePeriod", "MenuDisWorkContact", "KeyVoiceSet",   "DisUnitSet",
                      "Knob_Lock",      "Keyboard_Lock", "SideKey_Lock",       "TxLastCallDis", "ForcedLock",
                      "SmsFormat"}),
                  FieldOf("StartCh", {"StartChUse", "StartZone1", "StartZone2", "StartCurChan1", "StartCurChan2",
                                      "LastHeardChanSet"})})),
        AlertAndOneKeyRoots(),
        ChannelRoot(Fs({"DigiAprsUpDate", "DigiAprsUpNum", "rec_only"})),
        IdsZonesScansRoots(),
        ContactRoots(),
        SmallTableRoots(),
        Root("AutoRepFreq", "AutoRepFreq", Row("AutoRepFreq", "Range", RowNames::Index)),
        Root("APRS", "APRS",
             Cat({Fs({"AprsTxSpace", "AprsFixTime", "AprsTxPower", "FixPoinsion", "LatiDegree", "LatiMinInt",
                      "LatiMinMark", "LatiKind", "LongtiDegree", "LongtiMinInt", "LongtiMinMark", "LongtiKind",
                      "DigiUpAttr", "DigiAprsSlot", "DigiUpId"}),
                  Row("DigiUpChan", "DigiUpChan", RowNames::Prefix)})),
    });
}

}   // namespace

// Returns the descriptor defined above, with the model texts, versions and bands.
const FamilyDescriptor& Family() { return TheFamily; }
// Returns the joined table shapes, which Tables() in tz5130_import.cpp passes on as its tables.
std::span<const TableShape> RecordTables() { return Tables; }
// Returns the signalling, list and zone-scan resets joined in TheResets.
std::span<const TableReset> Resets() { return TheResets; }

// Returns the payload steps through Built, which takes BuildPayload as its argument.
std::span<const PayloadStep> PayloadSteps() { return Built<BuildPayload>(); }
// Returns the standard sections through Built, in the same way as PayloadSteps.
std::span<const NodeStep> StandardSteps() { return Built<BuildStandard>(); }

}   // namespace Tz5130
