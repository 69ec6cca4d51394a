#pragma once
// The model's names and version, the table of its 18 band variants and the band limits derived from
// a variant's description. The frequency checks take the limits; -299.0 marks a band the variant lacks.
#include <QString>

#include <cstdint>

constexpr int BandSlots = 3;   // 0 UHF, 1 VHF, 2 MHF (220 MHz)
constexpr double NoBandLimit = -299.0;

struct ModelBands {
    QString ModelName = QStringLiteral("TZ6240II");
    QString ModelShowName = QStringLiteral("TZ6240II");   // GetModelShowName(ModelName)
    QString ModelVersion = QStringLiteral("V100");
    double FmFreqMin = 76.0;   // FM broadcast band, MHz
    double FmFreqMax = 108.0;
};

// The program's one model state. Built on first use, so start-up code in other files may read it
// before main.
ModelBands& Bands();

// Start-up: the FM band and the model constants.
void InitModelConstants();

// The limits of one band variant, derived from its description (BandText). The band itself is the
// codeplug's (SettingsData.Band); the limits are a function of it.
struct BandLimits {
    QString BandText;   // parsed by ParseBandLimits
    QString BandRxText[BandSlots];
    QString BandTxText[BandSlots];
    double BandRxMin[BandSlots] = {NoBandLimit, NoBandLimit, NoBandLimit};
    double BandRxMax[BandSlots] = {NoBandLimit, NoBandLimit, NoBandLimit};
    double BandTxMin[BandSlots] = {NoBandLimit, NoBandLimit, NoBandLimit};
    double BandTxMax[BandSlots] = {NoBandLimit, NoBandLimit, NoBandLimit};
};

// "VE62402" (the code in files and in the radio's identity) <-> "TZ6240II"; other texts pass
// unchanged. Both trim trailing blanks and cut at the first NUL first.
QString GetModelShowName(const QString& name);
QString GetModelFileName(const QString& name);
// "V100" gives "V1.00": all but the last two characters, ".", the last two.
QString GetVersionText(const QString& version);

// Description and display text of a band code; empty for a code outside 0..17.
QString GetBandLimitText(int code);
QString GetBandShowText(int code);

// The limits of a band description. A part the description lacks (the MHF part of every code but 14)
// leaves its slot at -299.0, so no frequency passes a band of another variant.
BandLimits ParseBandLimits(const QString& bandText);
// Fills one slot from one part of the description ("400 - 480 MHz" or "Rx(...) Tx(...)").
void GetBandRxTxLimit(const QString& part, int16_t slot, BandLimits& limits);
// The limits of a band code, parsed once; every slot at -299.0 for a code outside 0..17.
const BandLimits& BandLimitsOf(int16_t code);
