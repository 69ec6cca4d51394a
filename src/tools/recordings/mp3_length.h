#pragma once
// The playing time of an MP3 file, read from the file itself so the length is known before any
// sound device has opened it.
//
// Layout: an optional ID3v2 tag ("ID3", version, flags, size as four 7-bit bytes), then MPEG audio
// frames, each opening with an 11-bit sync and a header that names version (1, 2, 2.5), layer,
// bit rate, sample rate and padding. Encoders put an "Xing" or "Info" frame first (no audio; the
// frame count behind a flag, and a LAME extension whose 12-bit delay and padding say how many
// samples at the ends are not the recording's). Without such a frame every frame is counted.
#include <QString>

#include <cstdint>

// Milliseconds; -1 when the file cannot be read or holds no MPEG audio frame.
int64_t Mp3LengthMs(const QString& path);
