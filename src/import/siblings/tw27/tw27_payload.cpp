#include "import/siblings/tw27/tw27_payload.h"

namespace Tw27 {

using namespace Sibling;

namespace {

constexpr const char* ModelVersions[] = {"V100", "V101", "V102"};
constexpr BandName Bands[] = {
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
    {10, "UHF{Rx(400 - 480 MHz) Tx(420 - 450 MHz)} VHF{Rx(136 - 174 MHz) Tx(144 - 148 MHz)}"},
    {11, "UHF{400 - 520 MHz} VHF{136 - 174 MHz}"},
    {12, "UHF{400 - 490 MHz} VHF{136 - 174 MHz}"},
    {13, "UHF{403 - 470 MHz} VHF{136 - 174 MHz}"},
    {14, "UHF{400 - 520 MHz} MHF{220 - 225 MHz} VHF{136 - 174 MHz}"},
    {15, "UHF{420 - 450 MHz} VHF{144 - 148 MHz}"},
};

// Any other band code has no text.
const FamilyDescriptor TheFamily{
    "TW27", "TW27M", ModelVersions, FirstVersion, LastVersion, Bands, "", ContactDatabaseEntries, SiblingKeyNames,
};

}  // namespace

const FamilyDescriptor& Family() { return TheFamily; }

}  // namespace Tw27
