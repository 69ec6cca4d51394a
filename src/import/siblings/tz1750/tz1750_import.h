#pragma once
// The TZ1750 family as the open command and the import steps take it (tz1750_payload.h): the line's
// records and tree, the warning past database index 200000; the open codeplug keeps its band.
#include "import/siblings/versioned_import.h"

namespace Tz1750 {

const Sibling::TableFamily& Tables();

}   // namespace Tz1750
