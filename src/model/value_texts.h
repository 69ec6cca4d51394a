#pragma once
// Display texts of stored values: frequencies, offsets, tones, DCS codes and small enumerations.
// Every screen that shows one of these values writes it through these functions, so that a grid
// cell, an editor and an export all show the same text. Numbers use "." whatever the locale.
//
// Nothing here traps: a failure (a text that is not a number, an overflow) is thrown to the caller.
#include "model/channel_records.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>

struct Codeplug;

// The 51 CTCSS tones, index 0 ("62.5") to 50 ("254.1").
constexpr int CtcssToneCount = 51;
extern std::array<QString, CtcssToneCount> CTCSSTexts;
// Fills CTCSSTexts; the start-up sequence calls it once.
void Init_CTCSS_Table();
// The entries of the main window's tone list: the 51 tones, then "Define" for the user tone.
const QStringList& ComboCTCSS();

// "#0.00000" and "#0.00" of a frequency in MHz.
QString FormatFreq5(double value);
QString FormatFreq2(double value);

// Transmit frequency: dup 1 rx + offset, dup 2 rx - offset, any other dup rx.
QString GetTxFreqText(double rx, int16_t dup, double offset);
// As GetTxFreqText for a record, except that a Dup other than 0, 1 or 2 gives 0.00000.
QString GetTxFreqText_Record(const ChannelData& channel);

// Tone text: kind 0 "no tone", 1 a CTCSS tone (index 51 and up: the user tone in 0.1 Hz),
// 2 a DCS code ("D023N", "D023I"), any other kind "".
QString GetToneText(int16_t kind, int16_t ctcssIndex, int16_t dcs, int16_t userTone);
// Octal digits of value (negative: of its 32-bit two's complement), exactly width of them: padded
// with "0" or cut to the rightmost width.
QString GetOctText(int32_t value, int16_t width);
// "" below 0.001 MHz, "600.00 KHz" below 1 MHz, else "5.00000 MHz".
QString GetOffsetFreqText(double value);
// Index 0: "off"; 1..250: the offset of entry index - 1 of AutoRepFreqs; 251..255 lie outside the
// table and give "".
QString GetAutoRepOffsetText(const Codeplug& set, uint8_t index);

// Name of a channel's signalling system (RPGA).
QString GetLangItemText(int16_t value);
// 0..15 in decimal, 16 and above "off".
QString GetValueOrOffText(uint8_t value);
// Three-way choice; values above 2 count as 2.
QString GetEnum3Text(uint8_t value);

// A scan list's priority mode (0 none, 1 channel 1, 2 channel 2, 3 both) and revert choice (0..7),
// as its editor lists them and its exports write them; values beyond the list read as 0.
QString ScanPriorityModeText(uint8_t value);
QString ScanRevertText(uint8_t value);
constexpr int ScanPriorityModeCount = 4;
constexpr int ScanRevertCount = 8;

// RTrimAtNul, then every CR LF pair as "|" so that a multi-line text fits one grid cell.
QString CrLfToBar(const QString& text);

// The text as a 16-bit number (half to even), divided by 10 toward zero. Throws TzError (BadData)
// for a text that is not a number or lies outside the 16-bit range.
int16_t StrToInt_Div10(const QString& text);
