#pragma once
// The older sibling TZ5130's versioned files as the open command and the import steps take them
// (tz5130_payload.h); its whole-record files have their own loader (tz5130_whole_record.h).
#include "import/siblings/versioned_import.h"

namespace Tz5130 {

const Sibling::TableFamily& Tables();

}   // namespace Tz5130
