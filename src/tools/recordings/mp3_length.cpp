/*
 * Computes an MP3's playing time from the file's bytes. It skips an ID3v2 tag, takes the first
 * frame header whose successor also parses, then uses the Xing/Info frame count less the LAME
 * delay and padding when present; otherwise it sums the samples of consecutive frames. ParseHeader
 * supplies the sample rate, samples per frame and frame size both paths rely on.
 */
#include "tools/recordings/mp3_length.h"

#include "platform/byte_cursor.h"

#include <QByteArray>
#include <QFile>

namespace {

// The whole file is read into memory, so anything above 512 MiB gives -1.
constexpr qint64 kMaxFile = 512LL * 1024 * 1024;

struct FrameHeader {
    int version = 0;   // 1, 2 or 25 (2.5)
    int layer = 0;
    int rate = 0;
    int samples = 0;   // per frame
    int size = 0;      // bytes
    bool mono = false;
};

// p must have 4 readable bytes. Refused: the reserved version 1, reserved layer 0, bit-rate
// indices 0 and 15, sample-rate index 3. Example FF FB 90 64: v 3 (MPEG 1), l 1 (layer 3), b 9
// (128 kbit/s), r 0 (44100 Hz), no padding; size = 144 x 128000 / 44100 = 417 bytes, not mono.
bool ParseHeader(const uint8_t* p, FrameHeader& h) {
    if (p[0] != 0xFF || (p[1] & 0xE0) != 0xE0) return false;
    const int v = (p[1] >> 3) & 3, l = (p[1] >> 1) & 3, b = p[2] >> 4, r = (p[2] >> 2) & 3, pad = (p[2] >> 1) & 1;
    if (v == 1 || l == 0 || b == 0 || b == 15 || r == 3) return false;
    h.version = v == 3 ? 1 : v == 2 ? 2 : 25;
    h.layer = 4 - l;
    static const int rates[3] = {44100, 48000, 32000};
    // MPEG 2 halves the rate of the index and MPEG 2.5 quarters it.
    h.rate = rates[r] / (h.version == 1 ? 1 : h.version == 2 ? 2 : 4);
    static const int kbps[2][3][15] = {{{0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448},
                                        {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384},
                                        {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320}},
                                       {{0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256},
                                        {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160},
                                        {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160}}};
    // MPEG 2 and 2.5 share the second table.
    const int bitrate = kbps[h.version == 1 ? 0 : 1][h.layer - 1][b] * 1000;
    if (h.layer == 1) {
        h.samples = 384;
        h.size = (12 * bitrate / h.rate + pad) * 4;
    } else {
        h.samples = h.layer == 3 && h.version != 1 ? 576 : 1152;
        h.size = h.samples / 8 * bitrate / h.rate + pad;
    }
    h.mono = (p[3] >> 6) == 3;
    // A size of at least 4 means every accepted frame moves the scan forward.
    return h.size >= 4;
}

}   // namespace

int64_t Mp3LengthMs(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly) || f.size() > kMaxFile) return -1;
    const QByteArray data = f.readAll();
    const auto* d = reinterpret_cast<const uint8_t*>(data.constData());
    const qsizetype n = data.size();
    qsizetype at = 0;
    if (n >= 10 && data.startsWith("ID3")) {
        // The tag size is four 7-bit bytes and leaves out the 10-byte header: size bytes 00 00 02
        // 01 give 257, so the audio starts at 267. A size past the end makes the search below
        // return -1.
        at = 10 + (qsizetype(d[6] & 0x7F) << 21 | qsizetype(d[7] & 0x7F) << 14 | qsizetype(d[8] & 0x7F) << 7 |
                   (d[9] & 0x7F));
        if (d[5] & 0x10) at += 10;   // footer
    }
    FrameHeader first;
    // The first frame: a header whose successor is a header too (a lone sync in noise is not one).
    for (;; ++at) {
        if (at + 4 > n) return -1;
        if (!ParseHeader(d + at, first)) continue;
        FrameHeader next;
        // A frame whose successor would not fit before the end is taken as the first without that
        // check.
        if (at + first.size + 4 > n || ParseHeader(d + at + first.size, next)) break;
    }
    // An encoder's information frame.
    const qsizetype side = first.layer != 3 ? 0 : first.version == 1 ? (first.mono ? 17 : 32) : (first.mono ? 9 : 17);
    const qsizetype tag = at + 4 + side;
    if (first.layer == 3 && tag + 8 <= n && (data.mid(tag, 4) == "Xing" || data.mid(tag, 4) == "Info")) {
        ByteReader bytes(data, "MP3 information frame");
        // The flags are big-endian. Bit 1 marks the frame count read next; bits 2, 4 and 8 mark
        // fields of 4, 100 and 4 bytes that are stepped over to reach a LAME extension.
        const uint32_t flags = bytes.At(size_t(tag) + 4).U32Be();
        qsizetype q = tag + 8;
        if ((flags & 1) && q + 4 <= n) {
            const int64_t frames = bytes.U32Be();
            q += 4;
            if (flags & 2) q += 4;
            if (flags & 4) q += 100;
            if (flags & 8) q += 4;
            int64_t samples = frames * first.samples;
            if (q + 24 <= n && data.mid(q, 4) == "LAME") {
                const uint8_t* e = d + q + 21;
                // Two 12-bit values in 3 bytes: 24 00 00 gives a delay of 576 and no padding. They
                // are taken off only when the count stays positive.
                const int delay = e[0] << 4 | e[1] >> 4, padding = (e[1] & 0x0F) << 8 | e[2];
                if (delay + padding < samples) samples -= delay + padding;
            }
            // 1000 frames of 1152 samples less 576 at 44100 Hz: 1151424 x 1000 / 44100 = 26109 ms.
            return samples * 1000 / first.rate;
        }
        // The information frame carries no audio, so the walk starts after it.
        at += first.size;   // no count: walk the frames after it
    }
    int64_t samples = 0;
    int rate = first.rate;
    FrameHeader h;
    // The walk stops at the first header that does not parse or frame that runs past the end; the
    // last frame's rate is used. No whole frame gives -1.
    while (at + 4 <= n && ParseHeader(d + at, h) && at + h.size <= n) {
        samples += h.samples;
        rate = h.rate;
        at += h.size;
    }
    return samples > 0 ? samples * 1000 / rate : -1;
}
