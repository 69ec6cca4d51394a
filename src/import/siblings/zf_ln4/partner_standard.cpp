/*
 * Builds the node steps that carry a partner family's records into the Standard tree, once per
 * kind, and writes a tree with them. BuildStandard joins the shared root builders and switches on
 * ZfLn4x in a few places: the decode tones, the option tail, the channel extras, the offset
 * leaves, the roam zone and digital APRS. The ZfLn4 option tail reads fields that UnpackFlags
 * fills from the flag bytes, so that must run on the records first. For ZfLn4 alone, WriteStandard
 * appends the offsets with their tone fields under the AutoRepFreqs node the shared walk made.
 */
#include "import/siblings/zf_ln4/partner_standard.h"

#include "import/siblings/sibling_sections.h"
#include "platform/tz_error.h"

namespace Partner {

using namespace Sibling;
using namespace Sibling::Build;

namespace {

Nodes BuildStandard(Kind kind) {
    const bool x = kind == Kind::ZfLn4x;
    // AutoRepFreq is a field of the Further record, not of Option, so the row's first node is
    // pointed at that table.
    Nodes ranges = Row("AutoRepFreq", "AutoRepFreq", RowNames::Prefix);
    ranges.front().Table = "Further";
    const Nodes optionTail =
        x ? OptionFlagsToAliasNodes("Further", {})
          : Cat({Fs({"ForcedLock", "CallSignRedDis", "DisUnitSet", "Knob_Lock", "Keyboard_Lock", "SideKey_Lock",
                     "AutoRepeaterB", "TxLastCallDis", "SmsFormat", "KeyVoiceSet"}),
                 ranges, FieldOf("Further", {"ResetEn", "TimeTotForbid"})});
    return Cat({
        HeadRoots(),
        SignallingRoots(Group("DefineTS", "Tone5", Row("Code", "DefineTS", RowNames::Same)),
                        x ? "UncodeTones2" : "UncodeTones"),
        Root("Option", "Option", Cat({OptionLeadNodes(), optionTail})),
        AlertAndOneKeyRoots(),
        ChannelRoot(x ? Fs({"AprsUpKind", "AprsUpDate", "DigiAprsUpDate", "DigiAprsUpNum", "Offset_Fre_Ex",
                            "CurRoamZone", "Response", "roam_forbid", "set_tdma_item_en", "NormalEmgCode", "rec_only"})
                      : Nodes{}),
        IdsZonesScansRoots(),
        ContactRoots(),
        // ZF-LN4 offsets carry tone fields as siblings of each offset node: filled after the walk.
        SmallTableRootsWith(x ? IndexLeaves("AutoRepFreqs", "Offset") : Nodes{}),
        WanderRoot("Roam"),
        x ? RomaZoneRoot() : Nodes{},
        AprsRoot(x ? DigitalAprsNodes(Fs({"AnaAprsBusy"})) : Nodes{}),
    });
}

// Each offset as a node named by its index, then its six tone fields as siblings.
void WriteOffsets(const Records& records, StandardTree& tree) {
    // Follows the top-level chain from node 0 by Next, stopping at the first AutoRepFreqs node or
    // at a negative or out-of-range link; with no such node the offsets have nowhere to go and the
    // write fails as a bug.
    int32_t section = -1;
    for (int32_t r = 0; r >= 0 && r < tree.Count() && section < 0; r = tree.Node(r).Next)
        if (tree.Name(r) == QLatin1String("AutoRepFreqs")) section = r;
    if (section < 0) throw TzError(ErrorKind::Bug, QStringLiteral("No offset section in the tree"));
    const Table& t = records["AutoRepFreqs"];
    const int offset = t.Field("Offset");
    static constexpr const char* Tones[] = {"DeCdtSet", "DeCtcSet", "DeDcsCode", "EnCdtSet", "EnCtcSet", "EnDcsCode"};
    // Each entry adds seven children in this order: for entry 3, "3" with its Offset, then
    // DeCdtSet through EnDcsCode. A table of 250 entries gives 1750 children under the one
    // section.
    for (int e = 0; e < t.Entries(); ++e) {
        tree.Standard_Add_Child(QString::number(e), ValueText(t, e, offset, 0), section);
        for (const char* name : Tones)
            tree.Standard_Add_Child(QString::fromLatin1(name), ValueText(t, e, t.Field(name), 0), section);
    }
}

}   // namespace

// Bits 0 to 5 of FlagByte1 go to the six lock and display fields in order. ZfLn4 takes bits 6 and
// 7 as one value from 0 to 3, and ZfLn4x takes them as two flags. From FlagByte2, bit 0, bit 1 and
// the high nibble (0 to 15) are used, and bits 2 and 3 are not read. For example, FlagByte1 197
// sets ForcedLock and DisUnitSet, and on ZfLn4 AutoRepeaterB becomes 3.
void UnpackFlags(Records& records, Kind kind) {
    Table& t = records["Option"];
    const int64_t first = t.At(0, t.Field("FlagByte1")).I;
    const int64_t second = t.At(0, t.Field("FlagByte2")).I;
    static constexpr const char* FirstBits[] = {"ForcedLock", "CallSignRedDis", "DisUnitSet",
                                                "Knob_Lock",  "Keyboard_Lock",  "SideKey_Lock"};
    for (int b = 0; b < 6; ++b) t.SetNumber(0, t.Field(FirstBits[b]), 0, static_cast<double>((first >> b) & 1));
    if (kind == Kind::ZfLn4) {
        t.SetNumber(0, t.Field("AutoRepeaterB"), 0, static_cast<double>((first >> 6) & 3));
    } else {
        t.SetNumber(0, t.Field("WorkCharDisColour"), 0, static_cast<double>((first >> 6) & 1));
        t.SetNumber(0, t.Field("WorkBackPic"), 0, static_cast<double>((first >> 7) & 1));
    }
    t.SetNumber(0, t.Field("TxLastCallDis"), 0, static_cast<double>(second & 1));
    t.SetNumber(0, t.Field("SmsFormat"), 0, static_cast<double>((second >> 1) & 1));
    t.SetNumber(0, t.Field("KeyVoiceSet"), 0, static_cast<double>((second >> 4) & 15));
}

// Each kind's nodes are built once, on the first call, and the span points into that static.
std::span<const NodeStep> StandardSteps(Kind kind) {
    static const Nodes ln4 = BuildStandard(Kind::ZfLn4);
    static const Nodes ln4x = BuildStandard(Kind::ZfLn4x);
    return kind == Kind::ZfLn4 ? ln4 : ln4x;
}

void WriteStandard(const Records& records, const FamilyDescriptor& family, Kind kind, StandardTree& tree) {
    Sibling::WriteStandard(records, family, StandardSteps(kind), tree);
    if (kind == Kind::ZfLn4) WriteOffsets(records, tree);
}

}   // namespace Partner
