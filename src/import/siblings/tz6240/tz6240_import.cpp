/*
 * Loading a TZ6240 file and registering the family with the open command both pass this family's
 * table set from Tables() to the shared sibling versioned-import code, which does the work.
 */
#include "import/siblings/tz6240/tz6240_import.h"

#include "import/siblings/tz6240/tz6240_payload.h"

namespace Tz6240 {

bool Load_TZ6240_File(const QString& path, Codeplug& scratch, Reporter& reporter) {
    return Sibling::ImportVersionedFile(Tables(), path, scratch, reporter);
}

void RegisterTz6240(FilesHooks& hooks) { Sibling::RegisterVersionedFamily(hooks, Tables()); }

}  // namespace Tz6240
