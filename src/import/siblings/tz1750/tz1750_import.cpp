/*
 * Builds the TZ1750 family's import description: one shared table bundle that ties its descriptor,
 * tables, resets, payload steps, post-read step and tree writer together.
 */
#include "import/siblings/tz1750/tz1750_import.h"

#include "import/siblings/tz1750/tz1750_line.h"
#include "import/siblings/tz1750/tz1750_payload.h"

namespace Tz1750 {

namespace {

// Fits the line's writer to the toStandard slot by fixing this family's descriptor and scan-list
// size.
void ToStandard(const Sibling::Records& records, StandardTree& tree) {
    LineToStandard(records, Family(), ScanMembers, tree);
}

}   // namespace

const Sibling::TableFamily& Tables() {
    // Built once on the first call; every caller gets this same object.
    static const Sibling::TableFamily family{.family = Family,
                                             .tables = RecordTables,
                                             .resets = Resets,
                                             .steps = PayloadSteps,
                                             .toStandard = ToStandard,
                                             .afterRead = AfterRead,
                                             .warnAboveIndex = 200000};
    return family;
}

}   // namespace Tz1750
