/*
 * Looks up band texts by code in the two tables of sibling_bands.h, and key names by index; any
 * code or index they do not hold gives an empty QString.
 */
#include "import/siblings/sibling_bands.h"

namespace Sibling {

namespace {

// Linear scan; the first row with the code wins.
QString TextOf(std::span<const BandName> bands, int16_t code) {
    for (const BandName& b : bands)
        if (b.Code == code) return QString::fromLatin1(b.Text);
    return {};
}

}   // namespace

std::span<const BandName> Tl720Bands() { return Tz3910LineBands; }

std::span<const BandName> Tz1750Bands() { return Tz1750LineBands; }

QString GetBandLimitText_TL720(int16_t code) { return TextOf(Tl720Bands(), code); }
QString GetBandLimitText_TZ1750(int16_t code) { return TextOf(Tz1750Bands(), code); }

QString Get_KeyFun_Name(int32_t index) {
    if (index < 0 || index >= static_cast<int32_t>(std::size(SiblingKeyNames))) return {};
    return QString::fromLatin1(SiblingKeyNames[index]);
}

}   // namespace Sibling
