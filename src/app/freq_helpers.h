#pragma once
// Frequency helpers: digit texts of frequencies for the radio image, and the checks that bring a
// typed frequency into the codeplug's bands (BandLimits of app/bands.h) and onto its 50 Hz grid.
// Frequencies are in MHz. An out-of-band value is reported with text 2001 and the ranges allowed
// (text 2009), and replaced; the caller always gets a usable frequency.
#include <QString>

#include <cstdint>
#include <span>

class Reporter;
struct BandLimits;

// Frequency x 100 (10 kHz units), half to even, as six digits: 87.5 gives "008750".
QString FreToStr6(double frequency);
// Frequency x 100000 (10 Hz units), half to even, as eight digits: 433.125 gives "43312500".
QString FreToStr8(double frequency);

bool IsFreInRange(double lower, double upper, double frequency);
// The entry closest to the frequency (the first of equally near ones); entry 0 when none is nearer
// than 999 MHz or the table is empty (0.0 then).
double GetNearestFre(std::span<const double> table, double frequency);
// Moves the frequency to the nearest multiple of 50 Hz.
double RoundFreTo50Hz(double frequency);
// The frequency on the 50 Hz grid when a band of `band` holds it; else message 2001 and the default,
// or the nearest band edge when the default is 0.0.
double CorrectFreToBand(double frequency, double defaultValue, bool receive, const BandLimits& band,
                        Reporter& reporter);
// Display text ("#0.00000") of a typed channel frequency.
QString ShowFreText(const QString& text, double defaultValue, bool receive, const BandLimits& band, Reporter& reporter);
// The frequency limited to the FM broadcast band, with message 2001 when it was outside.
double CheckFMFre(double frequency, Reporter& reporter);
// "#0.00" of CheckFMFre of a numeric text; "" for any other text.
QString ShowFMFreText(const QString& text, Reporter& reporter);

// Cut toward zero to a multiple of 10.
int16_t TruncTo10(int16_t value);
// The value of the text (the default when not numeric), limited to -1250..1250, rounded half to
// even and cut to a multiple of 10, as decimal text.
QString GetLimitText1250(const QString& text, double defaultValue);
