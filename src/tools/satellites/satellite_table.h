#pragma once
// The satellite table: up to 200 amateur satellites with the parts of their element sets the radio
// needs, their frequencies and tones. It is not part of the codeplug: only the satellite window and
// what it calls use it.
//
// Texts are fixed-length fields, padded with blanks and cut at their length; frequencies are
// decimal texts in 10 Hz units ("43679500" is 436.795 MHz), blank for none. Tone kinds are 0 none,
// 1 CTCSS (index into the 51 CTCSS tones), 2 DCS (index into 1024 codes: D000N..D777N, then
// D000I..D777I).
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>

constexpr int kSatelliteRows = 200;
constexpr int kSatNameLen = 50;
constexpr int kSatLine1Len = 25;
constexpr int kSatLine2Len = 60;
constexpr int kSatFreqLen = 8;
constexpr int kDcsCodeCount = 1024;

struct SatelliteRecord {
    int16_t isOk = 0;
    QString TLE_Name;
    QString TLE_Line1;
    QString TLE_Line2;
    QString rxFreq1;
    QString txFreq1;
    int16_t TxCdt = 0;
    int16_t RxCdt = 0;
    int16_t EnCtc = 0;
    int16_t DeCtc = 0;
    int16_t EnDcs = 0;
    int16_t DeDcs = 0;
    QString AprsTxFreq;
    int16_t ArmTxCdt = 0;
    int16_t ArmCtc = 0;
    int16_t ArmDcs = 0;

    bool operator==(const SatelliteRecord&) const = default;
};

using SatelliteTable = std::array<SatelliteRecord, kSatelliteRows>;

// The text padded with blanks or cut to len characters, as a fixed field stores it.
QString FixedField(const QString& text, int len);

// The row a window opening starts from: unmarked, no name or elements, frequencies "0", no tones.
SatelliteRecord ResetSatelliteRecord();
void ResetSatellites(SatelliteTable& table);
// Rows whose name is not blank.
bool IsSatelliteRowInUse(const SatelliteRecord& row);

// The value lists: write marks, tone kinds, CTCSS tones, DCS codes.
const QStringList& WriteMarkTexts();
const QStringList& ToneKindTexts();
const QStringList& SatCtcssTexts();
const QStringList& SatDcsTexts();
// The entry at index, the first entry when the index lies outside, "" for an empty list.
QString ListEntryText(const QStringList& list, int index);
