#pragma once
// The band texts of the sibling files whose band code names one of two sixteen-row tables, and the
// names of the ten programmable keys their Option sections carry.
//
// One table per line: the TZ3910 line's (TZ3910, TL720, TZ7020) and the TZ1750 line's (TZ1750,
// TW27, TZ6240), which is the TZ3910 one with codes 10 and 15 of its own. Any other code, negative
// ones included, gives the empty text.
#include "import/siblings/sibling_engine.h"

#include <QString>

#include <array>
#include <cstdint>
#include <initializer_list>
#include <span>

namespace Sibling {

using BandTable = std::array<BandName, 16>;

// The rows of `table` with the texts of `differences` in place of those of the same codes.
constexpr BandTable WithRows(BandTable table, std::initializer_list<BandName> differences) {
    for (const BandName& d : differences)
        for (BandName& row : table)
            if (row.Code == d.Code) row.Text = d.Text;
    return table;
}

inline constexpr BandTable Tz3910LineBands = {{
    {0, "UHF{400 - 480 MHz} VHF{136 - 174 MHz}"},
    {1, "UHF{400 - 480 MHz} VHF{144 - 146 MHz}"},
    {2, "UHF{430 - 440 MHz} VHF{136 - 174 MHz}"},
    {3, "UHF{430 - 440 MHz} VHF{144 - 146 MHz}"},
    {4, "UHF{440 - 480 MHz} VHF{136 - 174 MHz}"},
    {5, "UHF{440 - 480 MHz} VHF{144 - 146 MHz}"},
    {6, "UHF{446 - 447 MHz} VHF{136 - 174 MHz}"},
    {7, "UHF{446 - 447 MHz} VHF{144 - 146 MHz}"},
    {8, "UHF{400 - 470 MHz} VHF{136 - 174 MHz}"},
    {9, "UHF{430 - 432 MHz} VHF{144 - 146 MHz}"},
    {10, "UHF{Rx(400 - 480 MHz) Tx(430 - 450 MHz)} VHF{Rx(136 - 174 MHz) Tx(144 - 148 MHz)}"},
    {11, "UHF{400 - 520 MHz} VHF{136 - 174 MHz}"},
    {12, "UHF{400 - 490 MHz} VHF{136 - 174 MHz}"},
    {13, "UHF{403 - 470 MHz} VHF{136 - 174 MHz}"},
    {14, "UHF{400 - 520 MHz} MHF{220 - 225 MHz} VHF{136 - 174 MHz}"},
    {15, "UHF{430 - 440 MHz} MHF{222 - 225 MHz} VHF{144 - 148 MHz}"},
}};

inline constexpr BandTable Tz1750LineBands = WithRows(
    Tz3910LineBands, {{10, "UHF{Rx(400 - 480 MHz) Tx(420 - 450 MHz)} VHF{Rx(136 - 174 MHz) Tx(144 - 148 MHz)}"},
                      {15, "UHF{420 - 450 MHz} VHF{144 - 148 MHz}"}});

std::span<const BandName> Tl720Bands();
std::span<const BandName> Tz1750Bands();

QString GetBandLimitText_TL720(int16_t code);
QString GetBandLimitText_TZ1750(int16_t code);

// "PF1_S" .. "P2_S" for the short presses 0 to 4, "PF1_L" .. "P2_L" for the long ones 5 to 9; ""
// for any other index.
QString Get_KeyFun_Name(int32_t index);

}   // namespace Sibling
