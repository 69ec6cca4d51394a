#pragma once
// The model's names and version, the table of its 18 band variants and the band limits derived from
// the current variant's description. The frequency checks read the limits; -299.0 marks a band the
// variant lacks.
#include <QString>

#include <cstdint>

extern QString ModelName;       // "TZ6240II"
extern QString ModelShowName;   // GetModelShowName(ModelName)
extern QString ModelVersion;    // "V100"
extern int16_t BandCode;        // band variant 0 to 17
extern QString BandText;        // description of the current variant, parsed by GetBandLimit
extern double FmFreqMin;        // FM broadcast band, MHz
extern double FmFreqMax;

constexpr int BandSlots = 3;    // 0 UHF, 1 VHF, 2 MHF (220 MHz)
constexpr double NoBandLimit = -299.0;

extern QString BandRxText[BandSlots];
extern QString BandTxText[BandSlots];
extern double BandRxMin[BandSlots];
extern double BandRxMax[BandSlots];
extern double BandTxMin[BandSlots];
extern double BandTxMax[BandSlots];

// Start-up: every limit to -299.0, the FM band, the model constants with band code 0, then the limits
// of that band.
void InitModelConstants();

// "VE62402" (the code in files and in the radio's identity) <-> "TZ6240II"; other texts pass
// unchanged. Both trim trailing blanks and cut at the first NUL first.
QString GetModelShowName(const QString& name);
QString GetModelFileName(const QString& name);
// "V100" gives "V1.00": all but the last two characters, ".", the last two.
QString GetVersionText(const QString& version);

// Description and display text of a band code; empty for a code outside 0..17.
QString GetBandLimitText(int code);
QString GetBandShowText(int code);

// Derives the band limit tables from BandText. A part the description lacks (the MHF part of every
// code but 14) leaves its slot at -299.0, so no frequency passes a band of an earlier variant.
void GetBandLimit();
// Fills one slot from one part of the description ("400 - 480 MHz" or "Rx(...) Tx(...)").
void GetBandRxTxLimit(const QString& part, int16_t slot);

// Changes the band variant: BandCode, BandText of that code, and the limits.
void SetBandCode(int16_t code);
