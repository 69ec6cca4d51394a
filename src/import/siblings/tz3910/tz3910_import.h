#pragma once
// The TZ3910 family as the open command and the import steps take it (tz3910_payload.h). Database
// records at index 200000 and above are left out, and the user is told so.
#include "import/siblings/versioned_import.h"

namespace Tz3910 {

const Sibling::TableFamily& Tables();

}   // namespace Tz3910
