// The writer of the TZ1750 line: one Standard tree for every family of the line, from the records
// the families hold alike.
#include "import/siblings/tz1750/tz1750_line.h"

#include "import/siblings/sibling_sections.h"
#include "import/standard/standard_tree.h"

#include <map>

namespace Tz1750 {

using namespace Sibling;
using namespace Sibling::Build;

namespace {

// Builds the line's Standard node steps, root by root. The channel root carries twelve extra
// channel fields by name, and the option root takes bkpic from OptionEx. RX_Contacts is an empty
// root. Only the scan member count differs between families.
Nodes BuildStandard(int scanMembers) {
    return Cat({
        HeadRoots(),
        SignallingRoots(Group("DefineTS", "DefineTS", Row("Code", "Code", RowNames::Same))),
        Root("Option", "Option", Cat({OptionLeadNodes(), OptionFlagsToAliasNodes("OptionEx", {"bkpic"})})),
        AlertAndOneKeyRoots(),
        ChannelRoot(Fs({"AprsUpKind", "AprsUpDate", "DigiAprsUpDate", "DigiAprsUpNum", "Offset_Fre_Ex", "CurRoamZone",
                        "Response", "roam_forbid", "set_tdma_item_en", "NormalEmgCode", "mul_emg", "random_emg"})),
        IdsZonesScansRootsWith(scanMembers),
        ContactRoots(),
        Root("RX_Contacts", nullptr, {}),
        SmallTableRoots(),
        WanderRoot("Wander"),
        RomaZoneRoot(),
        AprsRoot(DigitalAprsNodes(Fs({"AnaAprsBusy"}))),
    });
}

}   // namespace

std::span<const NodeStep> LineStandardSteps(int scanMembers) {
    // Keeps one node set per distinct member count, built on its first request. std::map leaves
    // each node in place when others are added, so spans returned earlier still point at live
    // data.
    static std::map<int, const Nodes> built;
    auto it = built.find(scanMembers);
    if (it == built.end()) it = built.emplace(scanMembers, BuildStandard(scanMembers)).first;
    return it->second;
}

void LineToStandard(const Records& records, const FamilyDescriptor& family, int scanMembers, StandardTree& tree) {
    // Writes the records through the cached steps for this member count.
    WriteStandard(records, family, LineStandardSteps(scanMembers), tree);
}

}   // namespace Tz1750
