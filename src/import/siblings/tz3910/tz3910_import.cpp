#include "import/siblings/tz3910/tz3910_import.h"

#include "import/siblings/tz3910/tz3910_payload.h"

namespace Tz3910 {

namespace {

// Our contact database takes this many; the file's records past them are left out.
constexpr int32_t DatabaseKept = 200000;

}   // namespace

// The warning comes with the first record left out, so that none goes unannounced.
const Sibling::TableFamily& Tables() {
    static const Sibling::TableFamily family{.family = Family,
                                             .tables = RecordTables,
                                             .resets = Resets,
                                             .steps = PayloadSteps,
                                             .nodes = StandardSteps,
                                             .afterRead = AfterRead,
                                             .versionCheck = VersionCheck,
                                             .warnAboveIndex = DatabaseKept - 1,
                                             .databaseKept = DatabaseKept};
    return family;
}

}   // namespace Tz3910
