#pragma once
// The template of new channels. DefaultChannel is kept between runs in "Default.ini" in the
// writable folder: one ChannelData in its packed form, 143 bytes (the 69 fields in declared order
// without gaps, integers little-endian, doubles as IEEE bytes, each text of N characters as N bytes
// of the radio's text code page, RadioFieldCodePage, padded with blanks: the template's name is kept
// and limited as the radio will hold it). Without the file the factory channel stands in.
#include "model/channel_records.h"

#include <QString>

struct Codeplug;

extern ChannelData DefaultChannel;

struct BandLimits;

// (receive lower limit + receive upper limit) / 2 of band slot 0 (UHF) or 1 (VHF), in MHz.
double MiddleOfBand(const BandLimits& band, int slot);

constexpr int DefaultFileSize = 143;
// The path of "Default.ini".
QString DefaultFilePath();

// Reads "Default.ini" into DefaultChannel. A missing, short or damaged file (a frequency that is no
// number) gives the factory channel of the band code instead, built on a blank record; nothing is
// shown.
void Load_Default_File(int16_t band);
// The factory channel in DefaultChannel: the middle of band 0 of the band code, no offset,
// "Channel 1", the factory values, in use. Fields it does not name keep their values. Does not
// write the file.
void Build_Default_Channel(int16_t band);
// The factory values of a channel record (type, power, tones, references, colour codes...).
void Set_Default_Channel_Values(ChannelData& ch);
// Writes DefaultChannel to "Default.ini" through a temporary file; false (old file untouched) when
// the write fails.
[[nodiscard]] bool Save_Default_File();

// The packed form of a channel, and back; a short buffer throws TzError (BadData).
QByteArray PackChannel(const ChannelData& ch, int codePage);
ChannelData UnpackChannel(const QByteArray& bytes, int codePage);

// Channel number (1..4002) of the set := a copy of DefaultChannel with that number, frequency,
// offset direction and offset, transmit colour code 1, named "Channel " and the row label of the
// number ("Channel 2", "Channel VFO A"), in use. A number outside 1..4002 throws std::out_of_range.
void New_Channel_From_Default(Codeplug& cp, int32_t number, double frequency, int16_t direction, double offset);

// A free channel record number (1..4002) as the editor shows it before it is stored: a copy of
// DefaultChannel with that number, not in use, transmit colour code 1, the template's name made
// unique among the channels of the set (16 characters at most), and its references to contacts,
// radio IDs, scan lists, RX group lists and roaming zones checked against the set (Fix_CH_ListRefs).
ChannelData Get_Default_Channel(const Codeplug& cp, int16_t number);
