/*
 * Opens TL720 files and registers the family, both through the shared versioned import with
 * TL720's tables.
 */
#include "import/siblings/tl720/tl720_import.h"

#include "import/siblings/tl720/tl720_payload.h"

namespace Tl720 {

bool Load_TL720_File(const QString& path, Codeplug& scratch, Reporter& reporter) {
    return Sibling::ImportVersionedFile(Tables(), path, scratch, reporter);
}

void RegisterTl720(FilesHooks& hooks) { Sibling::RegisterVersionedFamily(hooks, Tables()); }

}  // namespace Tl720
