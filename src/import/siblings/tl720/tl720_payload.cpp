/*
 * Derives the TL720 family from TZ3910's. The descriptor swaps in TL720's model text, versions,
 * bands and contact database size. The payload is TZ3910's sections in order, with the channels,
 * the settings tail and the end tables edited. The descriptor, the steps and the family bundle are
 * each built once, on first call.
 */
#include "import/siblings/tl720/tl720_payload.h"

#include "import/siblings/sibling_bands.h"
#include "import/siblings/sibling_delta.h"
#include "import/siblings/tz3910/tz3910_payload.h"

namespace Tl720 {

using namespace Sibling;
using namespace Sibling::Build;

namespace {

constexpr const char* ModelVersions[] = {"V102", "V100", "V101"};

Steps BuildChannels() {
    // Keeps only the channel steps whose From is below 1027, so no TL720 version reads the fields
    // TZ3910 adds from 1027.
    return Without<PayloadStep>(Tz3910::ChannelSteps(), [](const PayloadStep& s) { return s.From >= 1027; });
}

Steps BuildOptionTail() {
    // Selects the steps to drop: OptTailExtras steps gated from 1028 on, and every TailFreqList
    // step.
    const auto tzOnly = [](const PayloadStep& s) {
        return (FieldStep("OptTailExtras")(s) && s.From >= 1028) || FieldStep("TailFreqList")(s);
    };
    const Steps tail = Moved(Without<PayloadStep>(Tz3910::OptionTailSteps(), tzOnly), {{1005, 1006}});
    // With those gone and the 1005 gate moved to 1006, TL720's passes go in after the
    // OptTailExtras step of 1026: four bytes from 1027, then one from 1028.
    return After<PayloadStep>(tail, FieldStep("OptTailExtras", 1026),
                              Cat({Tz3910::Pass("OptTailExtras", 1027, 4), Tz3910::Pass("OptTailExtras", 1028, 1)}));
}

Steps BuildEndTables() { return Without<PayloadStep>(Tz3910::EndTableSteps(), TableStep("NamedRx")); }

const FamilyDescriptor& Family() {
    static const FamilyDescriptor family = DescriptorOf(Tz3910::Family(), "TL720", ModelVersions, FirstVersion,
                                                        LastVersion, Tl720Bands(), ContactDatabaseEntries);
    return family;
}

std::span<const PayloadStep> PayloadSteps() {
    static const Steps steps =
        Cat({All(Tz3910::HeadSteps()), All(Tz3910::SignallingSteps()), All(Tz3910::OptionSteps()),
             All(Tz3910::AlertAndOneKeySteps()), BuildChannels(), All(Tz3910::IdsZonesScansSteps()),
             All(Tz3910::ContactSteps()), All(Tz3910::SmallTableSteps()), All(Tz3910::AprsAndRoamingSteps()),
             BuildOptionTail(), BuildEndTables()});
    return steps;
}

// A version inside the range that was never issued is refused as one outside it is.
int16_t VersionCheck(const QString& version, QString& refusal) {
    // A version numbered 1007 is checked against a copy of the family whose first version is one
    // past its last (1029 to 1028). That range is empty, so 1007 gets the same refusal as a
    // version outside 1000 to 1028. Any other version uses the family as it is.
    if (VersionNumber(version) != RefusedVersion) return FamilyVersionCheck(Family(), version, refusal);
    FamilyDescriptor none = Family();
    none.FirstVersion = none.LastVersion + 1;
    return FamilyVersionCheck(none, version, refusal);
}

}   // namespace

// Records, resets, nodes and what is narrowed after reading are the TZ3910 ones.
const TableFamily& Tables() {
    static const TableFamily tables{.family = Family,
                                    .tables = Tz3910::RecordTables,
                                    .resets = Tz3910::Resets,
                                    .steps = PayloadSteps,
                                    .nodes = Tz3910::StandardSteps,
                                    .afterRead = Tz3910::AfterRead,
                                    .versionCheck = VersionCheck};
    return tables;
}

}   // namespace Tl720
