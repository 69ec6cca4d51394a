/*
 * Describes the ZF-LN4 data file: its record tables, joined from the shared field groups and its
 * own; the resets of its counted lists; and the payload steps, read in file order under version
 * gates from V1231 to V1243. The flag bytes are read raw and spread into fields after the parse.
 * The repeater offsets carry six tone fields, and the Further and Ext records close the payload.
 * The band texts come from the TZ5130 descriptor.
 */
#include "import/siblings/zf_ln4/zf_ln4_payload.h"

#include "import/siblings/sibling_resets.h"
#include "import/siblings/sibling_sections.h"
#include "import/siblings/sibling_tables.h"
#include "import/siblings/tz5130/tz5130_payload.h"

namespace ZfLn4 {

using namespace Sibling;
using namespace Sibling::Build;
using enum Held;

namespace {

// ---- Record variables ------------------------------------------------------------------------

// The 5-Tone decode tones in six characters, before the timing.
constexpr auto Tone5Fields = Join<FieldShape>(Tone5LeadFields, UncodeTones6Fields, Tone5TimingFields, DefineTsFields);
// Only the two flag bytes are read from the file. The ten fields after them are filled by
// UnpackFlags: AutoRepeaterB from two bits and KeyVoiceSet from four.
constexpr FieldShape FlagFields[] = {
    {"FlagByte1", U8},
    {"FlagByte2", U8},
    // The flag bytes' bits, set from them after the parse.
    {"ForcedLock", U8},
    {"CallSignRedDis", U8},
    {"DisUnitSet", U8},
    {"Knob_Lock", U8},
    {"Keyboard_Lock", U8},
    {"SideKey_Lock", U8},
    {"AutoRepeaterB", U8},
    {"TxLastCallDis", U8},
    {"SmsFormat", U8},
    {"KeyVoiceSet", U8},
};
constexpr auto OptionFields =
    Join<FieldShape>(OptionLeadFields, VfoScanFreqFields, OptionMidFields, OptionBluetoothFields, FlagFields);
// AutoRepFreq holds four values. The Further record is read after APRS and roaming, and its fields
// are added one version at a time from V1237 to V1243.
constexpr FieldShape FurtherFields[] = {{"AutoRepFreq", F64, 0, 4}, {"ResetEn", U8},    {"TimeTotForbid", U8},
                                        {"ExtraByte1", U8},         {"ExtraByte2", U8}, {"ExtraByte3", U8},
                                        {"ExtraByte4", U8}};
// ExtWord has eleven elements and ExtList eight. The payload reads ExtWord one byte per element.
constexpr FieldShape ExtFields[] = {{"ExtWord", I16, 0, 11}, {"ExtByte1", U8}, {"ExtList", I16, 0, 8},
                                    {"ExtLong", I32},        {"ExtByte2", U8}, {"ExtByte3", U8}};
constexpr FieldShape ChannelTailFields[] = {{"ChExtraByte1", U8}, {"ChExtraByte2", U8}};
constexpr auto ChannelFields = Join<FieldShape>(ChannelLeadFields, ChannelTailFields);
// The repeater offsets with their tone settings.
constexpr FieldShape OffsetToneFields[] = {{"EnDcsCode", I16}, {"DeDcsCode", I16}, {"EnCtcSet", I16},
                                           {"DeCtcSet", I16},  {"EnCdtSet", I16},  {"DeCdtSet", I16}};
// Each of the 250 offsets is the shared offset fields followed by six tone settings, which are
// read only from V1239. The file stores the tones in a different order from the one declared here;
// they are matched by name.
constexpr auto ToneOffsetFields = Join<FieldShape>(OffsetFields, OffsetToneFields);

// Stops the build if the shared contact table and the family's contact count ever differ.
static_assert(ContactEntries == ContactTableEntries, "the shared contact table is the family's");
constexpr TableShape HeadTables[] = {{"Head", 0, 1, HeadFields}, {"Tone5", 0, 1, Tone5Fields}};
constexpr TableShape OptionTables[] = {
    {"Option", 0, 1, OptionFields}, {"Further", 0, 1, FurtherFields}, {"Ext", 0, 1, ExtFields}};
constexpr TableShape OneKeyAndChannelTables[] = {{"OneKeys", 0, 18, OneKeyFields},
                                                 {"Channel", 0, ChannelEntries, ChannelFields}};
constexpr TableShape OwnOffsetTables[] = {{"AutoRepFreqs", 0, 250, ToneOffsetFields}};
constexpr TableShape TailTables[] = {{"APRS", 0, 1, AprsLeadFields}, {"Roam", 0, 250, WanderFields}};
constexpr auto Tables = Join<TableShape>(HeadTables, SignallingTables, OptionTables, AlertTables,
                                         OneKeyAndChannelTables, IdsZonesScansTables, ContactTables, MessageTables,
                                         OwnOffsetTables, ToneTipTables, GpsTables, TailTables);

// ---- Resets of the counted lists -------------------------------------------------------------

constexpr TableReset RoamResets[] = {{"Roam", WanderReset}};
// Roam entries get the wander reset alongside the shared signalling, list and zone-scan resets.
constexpr auto TheResets = Join<TableReset>(SignallingResets, ListResets, ZoneScanResets, RoamResets);

// Handed to FromCall with the AutoRepFreq step gated on V1237; it names the Further record and
// field that the shared band-plan builder fills.
void RangesFromBandPlan(Records& r) { Build::RangesFromBandPlan(r, "Further", "AutoRepFreq"); }

// ---- Payload ---------------------------------------------------------------------------------

Steps BuildPayload() {
    // ExtWord elements 2 to 10 are nine single-byte steps. Elements 0 and 1 are read before
    // ExtByte1, so the Ext record runs ExtWord[0], ExtWord[1], ExtByte1, ExtWord[2..10], ExtByte2,
    // ExtByte3, then ExtLong and ExtList.
    Steps extWords;
    for (int k = 2; k < 11; ++k) extWords = Cat({extWords, B("ExtWord", k)});
    // Steps run in file order, and From and FromOn gate them on the file version. For example, the
    // flag bytes and the channel link bytes start at V1237, the offset tones at V1239 and the Ext
    // record at V1241. Two compressed blocks sit between the call book and the friends list.
    return Cat({
        HeadRecord({}),
        Record("Tone5", Cat({Tone5Lead(), Z(6, "UncodeTones"), Tone5Timing()})),
        FiveToneLists(),
        DtmfAndTwoTone(),
        Record("Option", Cat({OptionToRoaming(), From(1237, 0, Bs({"FlagByte1", "FlagByte2"}))})),
        AlertAndOneKey(),
        ChannelList(Cat({B("R2ToneDecGroup"), From(1237, 0, Bs({"link_measure", "simplex"})),
                         From(1241, 0, Bs({"ChExtraByte1", "ChExtraByte2"}))})),
        PersonList(16),
        ZoneList(),
        ScanLists({}),
        CallBookList(),
        Compressed("Contact"),
        Compressed(nullptr),
        FromOn(1236, Friends()),
        SmallTables(Cat({F(3, 5, "Offset"), From(1239, 0,
                                                 Cat({Bs({"DeCdtSet", "DeCtcSet"}), W("DeDcsCode"),
                                                      Bs({"EnCdtSet", "EnCtcSet"}), W("EnDcsCode")}))}),
                    {}),
        Record("APRS", Cat({AprsLead(), From(1233, 0, Bs({"AprsTxPower", "AprsPrewave"}))})),
        // Older files have no roaming channels: the records are cleared before every parse, so
        // every Valid is 0 then, and a name an older entry lacks is empty.
        FromOn(1233, List("Roam",
                          Cat({F(4, 5, "RX_Freq"), F(4, 5, "TX_Freq"), From(1234, 16, B("CC")),
                               From(1234, 2, B("Slot")), FromOn(1236, Z(16, "WCName"))}),
                          Code::H, 2, Code::W, 2)),
        Record("Further",
               Cat({FromCall(1237, RangesFromBandPlan, F(4, 5, "AutoRepFreq", AllElements)),
                    From(1238, 0, B("ResetEn")), From(1239, 0, B("TimeTotForbid")), From(1240, 0, B("ExtraByte1")),
                    From(1242, 0, Bs({"ExtraByte2", "ExtraByte3"})), From(1243, 0, B("ExtraByte4"))})),
        Record("Ext", From(1241, 0,
                           Cat({B("ExtWord", 0), B("ExtWord", 1), B("ExtByte1"), extWords, Bs({"ExtByte2", "ExtByte3"}),
                                H(3, "ExtLong"), W("ExtList", AllElements)}))),
    });
}

// The model version texts the descriptor lists, V100 to V102.
constexpr const char* ModelVersions[] = {"V102", "V100", "V101"};

}   // namespace

// The band texts are the older sibling's.
const FamilyDescriptor& Family() {
    // Versions 1231 to 1243 bound what the family reads. The bands and the other-band text are
    // TZ5130's, and the database size is the shared ContactDatabaseEntries.
    static const FamilyDescriptor family{
        "ZF_LN4",
        "ZF-LN4",
        ModelVersions,
        1231,
        1243,
        Tz5130::Family().Bands,
        Tz5130::Family().OtherBand,
        ContactDatabaseEntries,
        SiblingKeyNames,
    };
    return family;
}
std::span<const TableShape> RecordTables() { return Tables; }
std::span<const TableReset> Resets() { return TheResets; }

std::span<const PayloadStep> PayloadSteps() { return Built<BuildPayload>(); }

}   // namespace ZfLn4
