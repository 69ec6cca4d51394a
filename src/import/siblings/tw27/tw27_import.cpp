#include "import/siblings/tw27/tw27_import.h"

#include "import/siblings/tw27/tw27_payload.h"
#include "import/siblings/tz1750/tz1750_line.h"

namespace Tw27 {

namespace {

void ToStandard(const Sibling::Records& records, StandardTree& tree) {
    Tz1750::LineToStandard(records, Family(), ScanMembers, tree);
}

}   // namespace

// No large-database warning: the count it would test comes from the contact list alone, which
// holds fewer than 10000 records.
const Sibling::TableFamily& Tables() {
    static const Sibling::TableFamily family{.family = Family,
                                             .tables = RecordTables,
                                             .resets = Resets,
                                             .steps = PayloadSteps,
                                             .toStandard = ToStandard,
                                             .afterRead = Tz1750::AfterRead,
                                             .finish = Sibling::TakeKnownBand};
    return family;
}

}   // namespace Tw27
