#pragma once
// The TZ7020 family as the open command and the import steps take it (tz7020_payload.h): the TZ1750
// line's tree with scan lists of 100 members, the warning past database index 200000; a complete
// import also clears the radio memory image and the contact compression buffer.
#include "import/siblings/versioned_import.h"

namespace Tz7020 {

const Sibling::TableFamily& Tables();

}   // namespace Tz7020
