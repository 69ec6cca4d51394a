/*
 * Assembles the TZ7020 family's table set for the shared versioned import. It draws the payload's
 * descriptor, tables, resets and steps from tz7020_payload, and uses the TZ1750 line's
 * standard-tree conversion and after-read pass. A finish step wipes the radio image and the
 * contact compression buffer after a complete import.
 */
#include "import/siblings/tz7020/tz7020_import.h"

#include "files/compressed_contacts.h"
#include "files/files_hooks.h"
#include "import/siblings/tz1750/tz1750_line.h"
#include "import/siblings/tz7020/tz7020_payload.h"

#include <algorithm>
#include <vector>

namespace Tz7020 {

namespace {

void ToStandard(const Sibling::Records& records, StandardTree& tree) {
    // The TZ1750 line conversion builds the tree, using this family's descriptor and ScanMembers
    // as the per-scan member count.
    Tz1750::LineToStandard(records, Family(), ScanMembers, tree);
}

// A complete import leaves nothing of the codeplug before it in the radio memory image or in the
// contact compression buffer.
void Finish(const Sibling::Records&, Codeplug&, Reporter&) {
    // ClearRadioImage may not be installed; in that case only the compression buffer is wiped.
    if (const auto& clear = GetFilesHooks().ClearRadioImage) clear();
    std::vector<uint8_t>& packed = CompressionBuffer().Bytes;
    // The bytes are zeroed in place, so the buffer keeps its size.
    std::fill(packed.begin(), packed.end(), uint8_t{0});
}

}   // namespace

const Sibling::TableFamily& Tables() {
    // warnAboveIndex sets where the database index warning starts. KeepFirst selects how scan
    // members are kept.
    static const Sibling::TableFamily family{.family = Family,
                                             .tables = RecordTables,
                                             .resets = Resets,
                                             .steps = PayloadSteps,
                                             .toStandard = ToStandard,
                                             .afterRead = Tz1750::AfterRead,
                                             .warnAboveIndex = 200000,
                                             .scanMembers = ::ScanMembers::KeepFirst,
                                             .finish = Finish};
    return family;
}

}   // namespace Tz7020
