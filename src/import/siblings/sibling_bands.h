#pragma once
// The band texts of the sibling files whose band code names one of two sixteen-row tables, and the
// names of the ten programmable keys their Option sections carry.
//
// The TL720 table is the TZ3910 one (and the TZ7020 one); the TZ1750 table (also the TZ6240 and
// TW27 one) differs from it in codes 10 and 15 only. Any other code, negative ones included, gives
// the empty text.
#include "import/siblings/sibling_engine.h"

#include <QString>

#include <cstdint>
#include <span>

namespace Sibling {

std::span<const BandName> Tl720Bands();
std::span<const BandName> Tz1750Bands();

QString GetBandLimitText_TL720(int16_t code);
QString GetBandLimitText_TZ1750(int16_t code);

// "PF1_S" .. "P2_S" for the short presses 0 to 4, "PF1_L" .. "P2_L" for the long ones 5 to 9; ""
// for any other index.
QString Get_KeyFun_Name(int32_t index);

}  // namespace Sibling
