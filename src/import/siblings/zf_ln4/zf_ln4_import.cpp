/*
 * Binds ZF-LN4's descriptor, tables, resets and payload steps into one TableFamily. It uses the
 * partner writer in place of node steps and spreads the flag bytes after each complete parse.
 */
#include "import/siblings/zf_ln4/zf_ln4_import.h"

#include "import/siblings/zf_ln4/partner_standard.h"
#include "import/siblings/zf_ln4/zf_ln4_payload.h"

namespace ZfLn4 {

namespace {

void UnpackFlags(Sibling::Records& records) { Partner::UnpackFlags(records, Partner::Kind::ZfLn4); }

void ToStandard(const Sibling::Records& records, StandardTree& tree) {
    Partner::WriteStandard(records, Family(), Partner::Kind::ZfLn4, tree);
}

}   // namespace

const Sibling::TableFamily& Tables() {
    // The other members keep their defaults: no database warning, the whole database kept, the
    // descriptor's version range and no finish.
    static const Sibling::TableFamily family{.family = Family,
                                             .tables = RecordTables,
                                             .resets = Resets,
                                             .steps = PayloadSteps,
                                             .toStandard = ToStandard,
                                             .afterRead = UnpackFlags};
    return family;
}

}   // namespace ZfLn4
