#include "tools/maintenance/picture/pic_buffer.h"

#include <algorithm>
#include <cmath>
#include <utility>

PicState& SharedPicture() {
    static PicState pic;
    return pic;
}

double Pic_Overlap_Area(double x, double y, double x1, double x2, double y1, double y2) {
    double xl = x - 0.5, xh = x + 0.5, yl = y - 0.5, yh = y + 0.5;
    if (xl >= x2 || xh <= x1 || yl >= y2 || yh <= y1) return 0.0;
    xl = std::max(xl, x1);
    xh = std::min(xh, x2);
    yl = std::max(yl, y1);
    yh = std::min(yh, y2);
    return (xh - xl) * (yh - yl);
}

namespace {

// Half to even, as the conversion has always rounded.
int RoundEven(double v) { return static_cast<int>(std::nearbyint(v)); }

}   // namespace

QSize PicWorkingSize(QSize source) {
    return {std::min(source.width(), kPicMaxWorkWidth), std::min(source.height(), kPicMaxWorkHeight)};
}

bool Pic_To_Bin(const QImage& source, PicState& pic, int64_t* sourceReads) {
    if (source.isNull() || source.width() <= 0 || source.height() <= 0) return false;
    // Every depth and format becomes 32-bit RGB first: one way to read a pixel's channels. A big
    // source is first reduced (Qt's smooth scaling also averages areas), so the loop below reads at
    // most about twice the pixels that a source of the radio's size costs.
    const QSize work = PicWorkingSize(source.size());
    QImage src = source.convertToFormat(QImage::Format_RGB32);
    if (!src.isNull() && work != src.size()) src = src.scaled(work, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    if (src.isNull()) return false;
    const int ws = src.width();
    const int hs = src.height();
    const double sx = double(ws) / kPicWidth;
    const double sy = double(hs) / kPicHeight;
    // Source pixel i covers [i - 0.5, i + 0.5]. A source narrower than 54 (or shorter than 43)
    // leaves the last target column (row) wholly beyond its last pixel: that column takes the last
    // pixel's square instead of staying black.
    const auto span = [](int target, double scale, int n) {
        std::pair<double, double> s{(target - 0.5) * scale, (target + 0.5) * scale};
        if (s.first >= n - 0.5) s = {n - 1.5, n - 0.5};
        return s;
    };

    QImage preview(kPicWidth, kPicHeight, QImage::Format_RGB32);
    if (preview.isNull()) return false;
    std::array<uint8_t, kPicBytes> bin{};
    int64_t reads = 0;
    for (int X = 0; X < kPicWidth; ++X) {
        const auto [x1, x2] = span(X, sx, ws);
        for (int Y = 0; Y < kPicHeight; ++Y) {
            const auto [y1, y2] = span(Y, sy, hs);
            double w = 0, accB = 0, accG = 0, accR = 0;
            const int iFrom = std::max(0, static_cast<int>(std::trunc(x1)));
            const int iTo = std::min(ws - 1, static_cast<int>(std::trunc(x2)) + 1);
            const int jFrom = std::max(0, static_cast<int>(std::trunc(y1)));
            const int jTo = std::min(hs - 1, static_cast<int>(std::trunc(y2)) + 1);
            reads += int64_t(iTo - iFrom + 1) * (jTo - jFrom + 1);
            for (int i = iFrom; i <= iTo; ++i) {
                for (int j = jFrom; j <= jTo; ++j) {
                    const double a = Pic_Overlap_Area(i, j, x1, x2, y1, y2);
                    if (a <= 0) continue;
                    const QRgb p = reinterpret_cast<const QRgb*>(src.constScanLine(j))[i];
                    w += a;
                    accB += qBlue(p) * a;
                    accG += qGreen(p) * a;
                    accR += qRed(p) * a;
                }
            }
            int b = 0, g = 0, r = 0;
            if (w > 0) {
                b = std::clamp(RoundEven(accB / w), 0, 255);
                g = std::clamp(RoundEven(accG / w), 0, 255);
                r = std::clamp(RoundEven(accR / w), 0, 255);
            }
            reinterpret_cast<QRgb*>(preview.scanLine(Y))[X] = qRgb(r, g, b);
            const int v = (b / 8) + (g / 4) * 32 + (r / 8) * 2048;
            bin[size_t(PicOffset(X, Y))] = uint8_t(v >> 8);
            bin[size_t(PicOffset(X, Y) + 1)] = uint8_t(v & 0xFF);
        }
    }
    if (sourceReads) *sourceReads = reads;
    pic.Bin = bin;
    pic.Preview = preview;
    pic.Loaded = true;
    return true;
}

void Bin_To_Pic(PicState& pic) {
    QImage preview(kPicWidth, kPicHeight, QImage::Format_RGB32);
    for (int X = 0; X < kPicWidth; ++X) {
        for (int Y = 0; Y < kPicHeight; ++Y) {
            const int v = pic.Bin[size_t(PicOffset(X, Y))] * 256 + pic.Bin[size_t(PicOffset(X, Y) + 1)];
            const int b = (v % 32) * 8;
            const int g = ((v / 32) % 64) * 4;
            const int r = (v / 2048) * 8;
            reinterpret_cast<QRgb*>(preview.scanLine(Y))[X] = qRgb(r, g, b);
        }
    }
    pic.Preview = preview;
    pic.Loaded = true;
}
