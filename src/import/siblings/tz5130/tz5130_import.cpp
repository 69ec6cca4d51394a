/*
 * Bundles this family's descriptor, tables, resets, payload steps and standard sections into one
 * TableFamily, built on the first call.
 */
#include "import/siblings/tz5130/tz5130_import.h"

#include "import/siblings/tz5130/tz5130_payload.h"

namespace Tz5130 {

const Sibling::TableFamily& Tables() {
    static const Sibling::TableFamily family{
        .family = Family, .tables = RecordTables, .resets = Resets, .steps = PayloadSteps, .nodes = StandardSteps};
    return family;
}

}   // namespace Tz5130
