#pragma once
// The TW27 family as the open command and the import steps take it (tw27_payload.h): the TZ1750
// line with its own tables; the file's band becomes ours when it names one of our bands.
#include "import/siblings/versioned_import.h"

namespace Tw27 {

const Sibling::TableFamily& Tables();

}   // namespace Tw27
