#pragma once
// The partner model ZFLN4X as the open command and the import steps take it (zfln4x_payload.h,
// the partner writer of zf_ln4/partner_standard.h).
#include "import/siblings/versioned_import.h"

namespace Zfln4x {

const Sibling::TableFamily& Tables();

}   // namespace Zfln4x
