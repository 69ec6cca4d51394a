#pragma once
// The partner model ZF-LN4 as the open command and the import steps take it (zf_ln4_payload.h,
// the partner writer of partner_standard.h).
#include "import/siblings/versioned_import.h"

namespace ZfLn4 {

const Sibling::TableFamily& Tables();

}   // namespace ZfLn4
