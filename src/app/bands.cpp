/*
 * Holds the program's one model state and turns the 18 band variants into frequency limits. A band
 * code indexes Variants: GetBandLimitText gives its description with '|' turned into CR LF,
 * ParseBandLimits cuts the UHF{, MHF{ and VHF{ parts out of it, and GetBandRxTxLimit splits each
 * part into receive and transmit texts and their MHz bounds. BandLimitsOf runs this once for every
 * code and keeps the results, so later lookups only index a table.
 */
#include "app/bands.h"

#include "app/text_helpers.h"

#include <array>

ModelBands& Bands() {
    // A static local, so it is built at the first call and every caller shares the same object.
    static ModelBands bands;
    return bands;
}

namespace {

// GetModelShowName and GetModelFileName map between these two texts; InitModelConstants puts the
// display name into the model state.
const char* const ModelDisplayName = "TZ6240II";
const char* const ModelFileCode = "VE62402";

// One row per band code, in code order: description is what ParseBandLimits reads, show is the
// text for display.
struct BandVariant {
    const char* description;
    const char* show;   // "|" marks a line break
};

// Codes 4 and 5 carry a line break between their parts; the parse does not mind.
const std::array<BandVariant, 18> Variants = {{
    {"UHF{400 - 480 MHz} VHF{136 - 174 MHz}", "UHF{400 - 480 MHz}|VHF{136 - 174 MHz}"},
    {"UHF{400 - 480 MHz} VHF{136 - 174 MHz}", "UHF{400 - 480 MHz}|VHF{136 - 174 MHz}"},
    {"UHF{430 - 440 MHz} VHF{144 - 146 MHz}", "UHF{430 - 440 MHz}|VHF{144 - 146 MHz}"},
    {"UHF{Rx(400 - 480 MHz) Tx(430 - 440 MHz)} VHF{Rx(136 - 174 MHz) Tx(144 - 146 MHz)}",
     "UHF Rx(400 - 480 MHz)|UHF Tx(430 - 440 MHz)|VHF Rx(136 - 174 MHz)|VHF Tx(144 - 146 MHz)"},
    {"UHF{434 - 438 MHz}|VHF{144 - 146 MHz}", "UHF{434 - 438 MHz}|VHF{144 - 146 MHz}"},
    {"UHF{434 - 447 MHz}|VHF{144 - 146 MHz}", "UHF{434 - 447 MHz}|VHF{144 - 146 MHz}"},
    {"UHF{446 - 447 MHz} VHF{136 - 174 MHz}", "UHF{446 - 447 MHz}|VHF{136 - 174 MHz}"},
    {"UHF{Rx(400 - 480 MHz) Tx(420 - 450 MHz)} VHF{Rx(136 - 174 MHz) VHF Tx(144 - 148 MHz)}",
     "UHF Rx(400 - 480 MHz)|UHF Tx(420 - 450 MHz)|VHF Rx(136 - 174 MHz)|VHF Tx(144 - 148 MHz)"},
    {"UHF{400 - 470 MHz} VHF{136 - 174 MHz}", "UHF{400 - 470 MHz}|VHF{136 - 174 MHz}"},
    {"UHF{430 - 432 MHz} VHF{144 - 146 MHz}", "UHF{430 - 432 MHz}|VHF{144 - 146 MHz}"},
    {"UHF{Rx(400 - 480 MHz) Tx(430 - 450 MHz)} VHF{Rx(136 - 174 MHz) Tx(144 - 148 MHz)}",
     "UHF Rx(400 - 480 MHz)|UHF Tx(430 - 450 MHz)|VHF Rx(136 - 174 MHz)|VHF Tx(144 - 148 MHz)"},
    {"UHF{400 - 520 MHz} VHF{136 - 174 MHz}", "UHF{400 - 520 MHz}|VHF{136 - 174 MHz}"},
    {"UHF{400 - 490 MHz} VHF{136 - 174 MHz}", "UHF{400 - 490 MHz}|VHF{136 - 174 MHz}"},
    {"UHF{Rx(400 - 480 MHz) Tx(403 - 470 MHz)} VHF{136 - 174 MHz}",
     "UHF Rx(400 - 480 MHz)|UHF Tx(403 - 470 MHz)|VHF{136 - 174 MHz}"},
    {"UHF{400 - 520 MHz} MHF{220 - 225 MHz} VHF{136 - 174 MHz}",
     "UHF{400 - 520 MHz}|MHF{220 - 225 MHz}|VHF{136 - 174 MHz}"},
    {"UHF{420 - 450 MHz} VHF{144 - 148 MHz}", "UHF{420 - 450 MHz}|VHF{144 - 148 MHz}"},
    {"UHF{430 - 440 MHz} VHF{144 - 147 MHz}", "UHF{430 - 440 MHz}|VHF{144 - 147 MHz}"},
    {"UHF{Rx(430 - 440 MHz) Tx(Off)} VHF{136 - 174 MHz}", "UHF{Rx(430 - 440 MHz) Tx(Off)}|VHF{136 - 174 MHz}"},
}};

// Each '|' becomes CR LF, so "A|B" gives "A\r\nB"; a text without '|' comes back unchanged.
QString WithLineBreaks(const char* text) { return QString::fromLatin1(text).replace(u'|', QStringLiteral("\r\n")); }

// The text between the first `open` and the next `close` after it; `found` tells whether `open`
// was there. A missing `close` takes the rest of the text.
QString Between(const QString& text, const QString& open, const QString& close, bool* found = nullptr) {
    const qsizetype start = text.indexOf(open);
    if (found) *found = start >= 0;
    if (start < 0) return QString();
    const qsizetype from = start + open.size();
    // The search for close starts after open, so a close that comes before open is never taken.
    const qsizetype end = text.indexOf(close, from);
    return end < 0 ? text.mid(from) : text.mid(from, end - from);
}

// "400 - 480 MHz" -> 400 and 480; a number that cannot be read stays -299.0.
void ParseRange(const QString& range, double& low, double& high) {
    low = NoBandLimit;
    high = NoBandLimit;
    // Without a dash both bounds stay at -299.0; this is how an empty Tx text ends up with no
    // limits.
    const qsizetype dash = range.indexOf(u'-');
    if (dash < 0) return;
    double v = 0;
    if (TryParseNumber(range.left(dash), v)) low = v;
    // The high bound is the text between the dash and the first "MHz" after it, or up to the end
    // when there is none: "400 - 480 MHz" hands "400 " and " 480 " to TryParseNumber.
    qsizetype mhz = range.indexOf(QStringLiteral("MHz"), dash + 1);
    if (mhz < 0) mhz = range.size();
    if (TryParseNumber(range.mid(dash + 1, mhz - dash - 1), v)) high = v;
}

// Used for a part the description lacks: both texts are emptied and all four bounds of the slot go
// to -299.0.
void ClearSlot(int slot, BandLimits& b) {
    b.BandRxText[slot].clear();
    b.BandTxText[slot].clear();
    b.BandRxMin[slot] = b.BandRxMax[slot] = b.BandTxMin[slot] = b.BandTxMax[slot] = NoBandLimit;
}

}   // namespace

void InitModelConstants() {
    Bands().FmFreqMin = 76.0;
    Bands().FmFreqMax = 108.0;
    Bands().ModelName = QString::fromLatin1(ModelDisplayName);
    Bands().ModelVersion = QStringLiteral("V100");
    // ModelName holds the display name here, so GetModelShowName returns it unchanged.
    Bands().ModelShowName = GetModelShowName(Bands().ModelName);
}

QString GetModelShowName(const QString& name) {
    const QString t = RTrimAtNul(name);
    return t == QLatin1String(ModelFileCode) ? QString::fromLatin1(ModelDisplayName) : t;
}

QString GetModelFileName(const QString& name) {
    const QString t = RTrimAtNul(name);
    return t == QLatin1String(ModelDisplayName) ? QString::fromLatin1(ModelFileCode) : t;
}

QString GetVersionText(const QString& version) {
    const QString t = RTrimAtNul(version);
    // Fewer than two characters come back as trimmed; exactly two give a leading dot, so "10"
    // becomes ".10".
    if (t.size() < 2) return t;
    return t.left(t.size() - 2) + u'.' + t.right(2);
}

QString GetBandLimitText(int code) {
    // The code is checked against the table size before indexing, so a negative or too large code
    // never reads past Variants.
    if (code < 0 || code >= static_cast<int>(Variants.size())) return QString();
    return WithLineBreaks(Variants[code].description);
}

QString GetBandShowText(int code) {
    if (code < 0 || code >= static_cast<int>(Variants.size())) return QString();
    return WithLineBreaks(Variants[code].show);
}

// Slots are filled UHF 0, MHF 2, VHF 1. Each part is the text between the first "UHF{" (or "MHF{",
// "VHF{") and the next "}", searched over the whole text, so the parts may come in any order, but
// a part holding a "}" would be cut there.
BandLimits ParseBandLimits(const QString& bandText) {
    BandLimits limits;
    limits.BandText = bandText;
    const QString close = QStringLiteral("}");
    bool found = false;
    const QString uhf = Between(bandText, QStringLiteral("UHF{"), close, &found);
    if (found)
        GetBandRxTxLimit(uhf, 0, limits);
    else
        ClearSlot(0, limits);
    const QString mhf = Between(bandText, QStringLiteral("MHF{"), close, &found);
    if (found)
        GetBandRxTxLimit(mhf, 2, limits);
    else
        ClearSlot(2, limits);
    const QString vhf = Between(bandText, QStringLiteral("VHF{"), close, &found);
    if (found)
        GetBandRxTxLimit(vhf, 1, limits);
    else
        ClearSlot(1, limits);
    return limits;
}

void GetBandRxTxLimit(const QString& part, int16_t slot, BandLimits& b) {
    // A slot outside 0..2 leaves the limits untouched.
    if (slot < 0 || slot >= BandSlots) return;
    // With "Rx(" the receive and transmit texts come from inside their own brackets; a part with
    // "Rx(" but no "Tx(" gets an empty Tx text and so Tx bounds of -299.0.
    if (part.contains(QStringLiteral("Rx("))) {
        b.BandRxText[slot] = Between(part, QStringLiteral("Rx("), QStringLiteral(")"));
        b.BandTxText[slot] = Between(part, QStringLiteral("Tx("), QStringLiteral(")"));
        // Tx(Off) takes the receive range as the transmit range, so code 17's UHF transmit is
        // bounded like its receive, 430 to 440 MHz.
        if (b.BandTxText[slot] == u"Off") b.BandTxText[slot] = b.BandRxText[slot];
    } else {
        // A plain range serves for both directions.
        b.BandRxText[slot] = part;
        b.BandTxText[slot] = part;
    }
    ParseRange(b.BandRxText[slot], b.BandRxMin[slot], b.BandRxMax[slot]);
    ParseRange(b.BandTxText[slot], b.BandTxMin[slot], b.BandTxMax[slot]);
}

const BandLimits& BandLimitsOf(int16_t code) {
    // Filled once, on the first call, from each code's description as GetBandLimitText returns it,
    // CR LF included; the parse does not depend on the line breaks.
    static const std::array<BandLimits, Variants.size()> known = [] {
        std::array<BandLimits, Variants.size()> all;
        for (size_t i = 0; i < all.size(); ++i) all[i] = ParseBandLimits(GetBandLimitText(static_cast<int>(i)));
        return all;
    }();
    static const BandLimits none;
    // The default BandLimits, with empty texts and every bound at -299.0, is returned for any code
    // outside the table.
    return code >= 0 && code < static_cast<int>(known.size()) ? known[static_cast<size_t>(code)] : none;
}
