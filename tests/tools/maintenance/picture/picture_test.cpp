// The picture buffer: conversions both ways and the picture files.
#include "support/file_helpers.h"
#include "tools/maintenance/picture/pic_buffer.h"
#include "tools/maintenance/picture/pic_files.h"

#include <QBuffer>
#include <QDataStream>
#include <QDir>
#include <QImageWriter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <random>

namespace {

// A picture whose every pixel differs and whose channels are not multiples of 8.
QImage Pattern(int w, int h) {
    // Each channel mixes x and y with its own coefficients, so neighbouring pixels differ in every
    // channel. For example, pixel (1, 2) is (13, 27, 15).
    QImage img(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.setPixel(x, y, qRgb((x * 7 + y * 3) % 256, (x * 5 + y * 11) % 256, (x * 13 + y) % 256));
    return img;
}

// Reads the pixel's two buffer bytes at PicOffset, high byte first, so the result compares
// directly with Pack; the byte tests below check that the buffer is stored in this order.
uint16_t Packed(const PicState& pic, int x, int y) {
    return uint16_t(pic.Bin[size_t(PicOffset(x, y))] << 8 | pic.Bin[size_t(PicOffset(x, y) + 1)]);
}

// Truncates rather than rounds: red and blue keep their top five bits, green its top six. For (13,
// 27, 15): 13/8 = 1, 27/4 = 6 and 15/8 = 1, giving 1<<11 | 6<<5 | 1 = 0x08C1.
uint16_t Pack(QRgb p) { return uint16_t((qRed(p) / 8) << 11 | (qGreen(p) / 4) << 5 | qBlue(p) / 8); }

// At the radio's own size no resampling may happen: the preview must keep the source's exact
// colours, and every buffer pixel must equal the plain truncated pack.
TEST(PicConversion, ASourceOfTheRadiosSizeIsCopiedPixelForPixel) {
    PicState pic;
    const QImage src = Pattern(kPicWidth, kPicHeight);
    ASSERT_TRUE(Pic_To_Bin(src, pic));
    EXPECT_TRUE(pic.Loaded);
    for (int x = 0; x < kPicWidth; ++x)
        for (int y = 0; y < kPicHeight; ++y) {
            ASSERT_EQ(pic.Preview.pixel(x, y), src.pixel(x, y)) << x << "," << y;
            ASSERT_EQ(Packed(pic, x, y), Pack(src.pixel(x, y))) << x << "," << y;
        }
}

// Expanding shifts each field back up and leaves the low bits zero, so red's 31 becomes 31 << 3 =
// 248, not 255, and green's 63 becomes 63 << 2 = 252.
TEST(PicConversion, PureColoursPackToRgb565AndExpandWithoutFillingLowBits) {
    struct Case {
        const char* name;
        QRgb colour;
        uint8_t hi, lo;
        int r, g, b;   // shown after expanding the buffer again
    } cases[] = {
        {"red", qRgb(255, 0, 0), 0xF8, 0x00, 248, 0, 0},
        {"green", qRgb(0, 255, 0), 0x07, 0xE0, 0, 252, 0},
        {"blue", qRgb(0, 0, 255), 0x00, 0x1F, 0, 0, 248},
        {"white", qRgb(255, 255, 255), 0xFF, 0xFF, 248, 252, 248},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QImage src(kPicWidth, kPicHeight, QImage::Format_RGB32);
        src.fill(c.colour);
        PicState pic;
        ASSERT_TRUE(Pic_To_Bin(src, pic));
        // The first and the last pixel both carry the packed value high byte first, so the whole
        // buffer uses the same byte order.
        EXPECT_EQ(pic.Bin[0], c.hi);
        EXPECT_EQ(pic.Bin[1], c.lo);
        EXPECT_EQ(pic.Bin[kPicBytes - 2], c.hi);
        EXPECT_EQ(pic.Bin[kPicBytes - 1], c.lo);
        Bin_To_Pic(pic);
        // Any interior pixel will do for a flat fill. The preview has just been rebuilt from the
        // buffer alone, so it shows the expanded colours.
        const QRgb shown = pic.Preview.pixel(17, 93);
        EXPECT_EQ(qRed(shown), c.r);
        EXPECT_EQ(qGreen(shown), c.g);
        EXPECT_EQ(qBlue(shown), c.b);
    }
}

// Each column holds 128 rows of 2 bytes, so a pixel sits at x * 256 + y * 2. The last pixel (159,
// 127) lands at 40704 + 254 = 40958, the final two bytes.
TEST(PicConversion, TheBufferRunsColumnByColumn) {
    struct Case {
        int x, y;
        int offset;
    } cases[] = {{0, 0, 0}, {1, 0, 256}, {0, 1, 2}, {159, 127, 40958}};
    for (const Case& c : cases) {
        QImage src(kPicWidth, kPicHeight, QImage::Format_RGB32);
        src.fill(Qt::black);
        src.setPixel(c.x, c.y, qRgb(255, 255, 255));
        PicState pic;
        ASSERT_TRUE(Pic_To_Bin(src, pic));
        for (int i = 0; i < kPicBytes; ++i) {
            // White packs to 0xFFFF and black to 0x0000, so exactly the two bytes at the expected
            // offset are set.
            const uint8_t want = (i == c.offset || i == c.offset + 1) ? 0xFF : 0x00;
            ASSERT_EQ(pic.Bin[size_t(i)], want) << "pixel " << c.x << "," << c.y << " byte " << i;
        }
        // And back: only that pixel lights.
        Bin_To_Pic(pic);
        // 248, 252, 248 is white after the round trip through five, six and five bits.
        EXPECT_EQ(pic.Preview.pixel(c.x, c.y), qRgb(248, 252, 248));
    }
}

// An independent tool's conversion of the same picture: transposed so its rows are our columns,
// reduced to big-endian RGB565 without dithering (and without its filters, which would pass the
// colours through another colour space on the way).
TEST(PicConversion, MatchesAnIndependentRgb565Conversion) {
    // The comparison needs an external ffmpeg on the path; without it the test is skipped rather
    // than failed.
    const QString ffmpeg = QStandardPaths::findExecutable(QStringLiteral("ffmpeg"));
    if (ffmpeg.isEmpty()) GTEST_SKIP() << "ffmpeg is not installed";
    QTemporaryDir dir;
    const QString src = dir.filePath(QStringLiteral("src.bmp"));
    const QString raw = dir.filePath(QStringLiteral("out.raw"));
    // Written as a 24-bit BMP, so ffmpeg reads the same plain RGB values that LoadPicFile decodes.
    const QImage image = Pattern(kPicWidth, kPicHeight).convertToFormat(QImage::Format_RGB888);
    ASSERT_TRUE(image.save(src, "BMP"));
    QProcess p;
    p.start(ffmpeg, {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-y"), QStringLiteral("-i"), src,
                     QStringLiteral("-vf"), QStringLiteral("transpose=cclock_flip"), QStringLiteral("-sws_dither"),
                     QStringLiteral("none"), QStringLiteral("-sws_flags"), QStringLiteral("neighbor+bitexact"),
                     QStringLiteral("-f"), QStringLiteral("rawvideo"), QStringLiteral("-pix_fmt"),
                     QStringLiteral("rgb565be"), raw});
    // Waits up to sixty seconds; a non-zero exit prints ffmpeg's error output.
    ASSERT_TRUE(p.waitForFinished(60000));
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    const QByteArray theirs = ReadFile(raw);
    // The raw output must be exactly one buffer long before the bytes are compared in full.
    ASSERT_EQ(theirs.size(), kPicBytes);

    PicState pic;
    // Going through LoadPicFile rather than Pic_To_Bin also covers decoding the BMP.
    ASSERT_TRUE(LoadPicFile(src, pic) == PicFileResult::Ok);
    EXPECT_EQ(std::memcmp(theirs.constData(), pic.Bin.data(), size_t(kPicBytes)), 0);
}

// A smaller source spreads each pixel over about four: compared with a box average computed by
// sampling each target pixel's box finely.
TEST(PicConversion, ASmallSourceMatchesABoxAverageWithinOneStep) {
    // Half the radio's size each way, so sx = sy = 0.5 and each source pixel covers a 2 x 2 block
    // of target pixels.
    const int ws = 80, hs = 64;
    const QImage src = Pattern(ws, hs);
    PicState pic;
    ASSERT_TRUE(Pic_To_Bin(src, pic));
    const double sx = double(ws) / kPicWidth, sy = double(hs) / kPicHeight;
    // Each target box is sampled on a 32 x 32 grid, 1024 points, to approximate its exact area
    // average.
    constexpr int kSub = 32;
    for (int X = 0; X < kPicWidth; ++X)
        for (int Y = 0; Y < kPicHeight; ++Y) {
            double acc[3] = {0, 0, 0};
            int n = 0;
            for (int a = 0; a < kSub; ++a)
                for (int b = 0; b < kSub; ++b) {
                    // Maps the sample from the target box [X - 0.5, X + 0.5) into source
                    // coordinates, where source pixel i covers [i - 0.5, i + 0.5). For X = 1, u
                    // runs over [0.25, 0.75), so half the samples read pixel 0 and half read pixel
                    // 1.
                    const double u = (X - 0.5 + (a + 0.5) / kSub) * sx;
                    const double v = (Y - 0.5 + (b + 0.5) / kSub) * sy;
                    // At the far edges part of a box lies past the last source pixel. Those
                    // samples are dropped, so the average covers only the part inside; for X =
                    // 159, u reaches 79.75, beyond the edge at 79.5.
                    if (u < -0.5 || v < -0.5 || u >= ws - 0.5 || v >= hs - 0.5) continue;
                    const QRgb p = src.pixel(int(std::floor(u + 0.5)), int(std::floor(v + 0.5)));
                    acc[0] += qRed(p), acc[1] += qGreen(p), acc[2] += qBlue(p);
                    ++n;
                }
            // Every target box must overlap the source, or the expected average would divide by
            // zero.
            ASSERT_GT(n, 0);
            const uint16_t got = Packed(pic, X, Y);
            // The average is rounded, then truncated like Pack. One step of tolerance per channel
            // absorbs a rounding that lands on either side of a step.
            const int want[3] = {int(std::lround(acc[0] / n)) / 8, int(std::lround(acc[1] / n)) / 4,
                                 int(std::lround(acc[2] / n)) / 8};
            const int have[3] = {got >> 11, (got >> 5) & 63, got & 31};
            for (int k = 0; k < 3; ++k) ASSERT_LE(std::abs(have[k] - want[k]), 1) << X << "," << Y << " channel " << k;
        }
}

// A source narrower than 54 or shorter than 43 pixels leaves the last target column or row wholly
// beyond its last pixel: those take the nearest source pixels, never black.
TEST(PicConversion, SmallSourcesFillTheEdgesFromTheNearestPixels) {
    // Under the box mapping of the previous test, the last column's box begins at 158.5 * w / 160.
    // For w = 53 that is about 52.503, past the last pixel's edge at 52.5; for heights the same
    // limit falls at 42. The sizes cover those limits, single pixels, and very tall or wide
    // shapes.
    const QSize sizes[] = {{1, 1}, {2, 2}, {53, 42}, {20, kPicHeight}, {kPicWidth, 10}, {3, 500}};
    for (const QSize size : sizes) {
        SCOPED_TRACE(testing::Message() << size.width() << " x " << size.height());
        // Left part red, the last column blue, so the right edge shows where its colour came from.
        QImage src(size, QImage::Format_RGB32);
        src.fill(qRgb(255, 0, 0));
        // A one-pixel-wide source has no separate last column, so it stays all red; the expected
        // corner below follows the same rule.
        for (int y = 0; y < size.height() && size.width() > 1; ++y) src.setPixel(size.width() - 1, y, qRgb(0, 0, 255));
        PicState pic;
        ASSERT_TRUE(Pic_To_Bin(src, pic));
        for (int x = 0; x < kPicWidth; ++x)
            for (int y = 0; y < kPicHeight; ++y) ASSERT_NE(Packed(pic, x, y), 0) << x << "," << y;
        EXPECT_EQ(Packed(pic, 0, 0), 0xF800);
        EXPECT_EQ(Packed(pic, kPicWidth - 1, kPicHeight - 1), size.width() > 1 ? 0x001F : 0xF800);
        // The right column matches top and bottom, so the rows are filled from the nearest source
        // row as well.
        EXPECT_EQ(Packed(pic, kPicWidth - 1, 0), Packed(pic, kPicWidth - 1, kPicHeight - 1));
    }
}

// Whatever size a picture has, the area average reads at most about twice the source pixels that a
// picture of the radio's size costs, and the picture still comes out right.
TEST(PicConversion, WorkIsBoundedWhateverTheSourceSize) {
    // The optional third argument reports how many source pixels were read; the radio's own size
    // gives the baseline.
    int64_t base = 0;
    PicState pic;
    ASSERT_TRUE(Pic_To_Bin(Pattern(kPicWidth, kPicHeight), pic, &base));
    ASSERT_GT(base, 0);
    // The sizes include shapes such as 60000 x 1 and 1 x 60000, where one side far exceeds the
    // target and the other is below it.
    const QSize sizes[] = {{kPicWidth * 2, kPicHeight * 2}, {321, 257}, {60000, 1}, {1, 60000}, {3000, 700}, {33, 20}};
    for (const QSize size : sizes) {
        SCOPED_TRACE(testing::Message() << size.width() << " x " << size.height());
        QImage src(size, QImage::Format_RGB32);
        src.fill(qRgb(255, 0, 0));
        for (int y = 0; y < size.height(); ++y) {
            // Each RGB32 scanline holds one 32-bit QRgb per pixel, so the right half is filled in
            // place: the left half stays red and the right half turns blue.
            auto* line = reinterpret_cast<QRgb*>(src.scanLine(y));
            std::fill(line + size.width() / 2, line + size.width(), qRgb(0, 0, 255));
        }
        int64_t reads = 0;
        ASSERT_TRUE(Pic_To_Bin(src, pic, &reads));
        EXPECT_LE(reads, 2 * base);
        // PicWorkingSize must stay within the kPicMaxWork limits for every shape.
        EXPECT_LE(PicWorkingSize(size).width(), kPicMaxWorkWidth);
        EXPECT_LE(PicWorkingSize(size).height(), kPicMaxWorkHeight);
        // Colours are checked only for sources at least as wide as the target. There the colour
        // split falls near target column 80, so columns 70 and 90 sit clear of it.
        if (size.width() >= kPicWidth) {
            EXPECT_EQ(Packed(pic, 0, 0), 0xF800);
            EXPECT_EQ(Packed(pic, 70, kPicHeight - 1), 0xF800);
            EXPECT_EQ(Packed(pic, 90, 0), 0x001F);
            EXPECT_EQ(Packed(pic, kPicWidth - 1, kPicHeight - 1), 0x001F);
        }
    }
    // A picture already at the radio's size is worked on at that size.
    EXPECT_EQ(PicWorkingSize({kPicWidth, kPicHeight}), QSize(kPicWidth, kPicHeight));
}

// 0x5A is a marker: a null image must fail without touching the buffer or marking it loaded.
TEST(PicConversion, ANullSourceChangesNothing) {
    PicState pic;
    pic.Bin.fill(0x5A);
    EXPECT_FALSE(Pic_To_Bin(QImage(), pic));
    EXPECT_FALSE(pic.Loaded);
    EXPECT_EQ(pic.Bin[100], 0x5A);
}

// Each test gets a fresh temporary folder, removed with the fixture; Path names a file inside it.
class PicFiles : public ::testing::Test {
protected:
    QString Path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
    QTemporaryDir dir;
};

// A .bin is the raw buffer. 40960 bytes, the buffer size, is the least accepted; a longer file
// loads its first 40960 bytes and the rest is ignored.
TEST_F(PicFiles, BinFilesOfEveryLength) {
    struct Case {
        const char* name;
        int size;
        bool ok;
    } cases[] = {
        {"empty", 0, false}, {"one byte short", 40959, false}, {"exact", 40960, true}, {"longer", 50000, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QByteArray bytes(c.size, '\0');
        // The bytes follow i * 31 + 7, so any shift or truncation in the copy would show.
        for (int i = 0; i < c.size; ++i) bytes[i] = char(i * 31 + 7);
        WriteFile(Path("p.bin"), bytes);
        PicState pic;
        // The 0x11 fill shows that a refused file leaves the buffer as it was.
        pic.Bin.fill(0x11);
        const PicFileResult r = LoadBinFile(Path("p.bin"), pic);
        EXPECT_EQ(r == PicFileResult::Ok, c.ok);
        EXPECT_EQ(pic.Loaded, c.ok);
        if (c.ok) {
            EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(pic.Bin.data()), kPicBytes), bytes.left(kPicBytes));
            EXPECT_FALSE(pic.Preview.isNull());
        } else {
            EXPECT_EQ(pic.Bin[0], 0x11);
            EXPECT_TRUE(pic.Preview.isNull());
        }
    }
    PicState pic;
    // A missing file is a plain failure.
    EXPECT_TRUE(LoadBinFile(Path("missing.bin"), pic) == PicFileResult::Failed);
}

TEST_F(PicFiles, SavedBinRoundTripsAndAFailedSaveKeepsNoPart) {
    PicState pic;
    // A 200 x 90 source goes through resampling, so the round trip checks the buffer, not the
    // source.
    ASSERT_TRUE(Pic_To_Bin(Pattern(200, 90), pic));
    // An existing file at the path is replaced whole.
    WriteFile(Path("p.bin"), QByteArray("old"));
    ASSERT_TRUE(SaveBinFile(Path("p.bin"), pic) == PicFileResult::Ok);
    PicState back;
    ASSERT_TRUE(LoadBinFile(Path("p.bin"), back) == PicFileResult::Ok);
    EXPECT_EQ(back.Bin, pic.Bin);
    // Loading a .bin rebuilds the preview from its bytes, so it must match expanding the saved
    // buffer.
    EXPECT_EQ(back.Preview, [&] {
        PicState e = pic;
        Bin_To_Pic(e);
        return e.Preview;
    }());
    // A folder that does not exist: nothing written anywhere.
    EXPECT_TRUE(SaveBinFile(Path("no/such/p.bin"), pic) == PicFileResult::Failed);
    // Only p.bin is in the folder, so the failed save left no temporary or partial file beside it.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("p.bin")});
}

// A BMP of the given depth, 160 x 128, left half colour 0 and right half colour 1 of the palette
// (red and blue), written byte by byte: the program's own writer does not make every depth.
QByteArray Bmp(int bits) {
    // Rows are padded to a multiple of four bytes: 160 pixels need 20 bytes at 1 bit and 480 at 24
    // bits.
    const int w = kPicWidth, h = kPicHeight;
    const int stride = ((w * bits + 31) / 32) * 4;
    // Only depths up to 8 use a palette, of 2, 16 or 256 entries of 4 bytes each.
    const int paletteEntries = bits <= 8 ? (1 << bits) : 0;
    // Pixels follow the 14-byte file header, the 40-byte info header and the palette; at 4 bits
    // that is 14 + 40 + 64 = 118.
    const int dataAt = 14 + 40 + paletteEntries * 4;
    QByteArray f;
    QDataStream s(&f, QIODevice::WriteOnly);
    s.setByteOrder(QDataStream::LittleEndian);
    // The file header holds the BM magic, the total file size, a reserved word and the pixel data
    // offset, all little-endian.
    s << quint8('B') << quint8('M') << quint32(dataAt + stride * h) << quint32(0) << quint32(dataAt);
    // The info header gives a positive height, so rows run bottom-up, with one plane, no
    // compression and 2835 pixels per metre each way.
    s << quint32(40) << qint32(w) << qint32(h) << quint16(1) << quint16(bits) << quint32(0) << quint32(stride * h)
      << qint32(2835) << qint32(2835) << quint32(paletteEntries) << quint32(0);
    for (int i = 0; i < paletteEntries; ++i) {
        if (i == 0)
            s << quint8(0) << quint8(0) << quint8(255) << quint8(0);   // red (B G R 0)
        else if (i == 1)
            s << quint8(255) << quint8(0) << quint8(0) << quint8(0);   // blue
        else
            s << quint32(0);
    }
    // Every row is identical, so the bottom-up order does not affect the picture.
    for (int y = 0; y < h; ++y) {
        QByteArray row(stride, '\0');
        for (int x = 0; x < w; ++x) {
            const int c = x < w / 2 ? 0 : 1;
            switch (bits) {
            case 1:
                // At 1 bit the most significant bit is the leftmost pixel; index 0 (red) needs no
                // bit set.
                if (c) row[x / 8] = char(uint8_t(row[x / 8]) | (0x80 >> (x % 8)));
                break;
            case 4:
                // At 4 bits the high nibble is the left pixel of each byte.
                if (c) row[x / 2] = char(uint8_t(row[x / 2]) | (x % 2 ? 0x01 : 0x10));
                break;
            case 8:
                row[x] = char(c);
                break;
            case 16: {
                // Uncompressed 16-bit BMP pixels are 5-5-5 with red in bits 10 to 14, stored low
                // byte first.
                const uint16_t v = c ? 0x001F : 0x7C00;   // 5-5-5
                row[x * 2] = char(v & 0xFF);
                row[x * 2 + 1] = char(v >> 8);
                break;
            }
            case 24:
            case 32: {
                const int n = bits / 8;
                // 24- and 32-bit pixels are stored blue, green, red; the fourth byte of a 32-bit
                // pixel stays zero.
                row[x * n] = char(c ? 255 : 0);
                row[x * n + 2] = char(c ? 0 : 255);
                break;
            }
            }
        }
        s.writeRawData(row.constData(), stride);
    }
    return f;
}

// Columns 78 and 81 sit either side of the split at 80, so a shift of two columns either way would
// fail.
void ExpectRedThenBlue(const PicState& pic) {
    EXPECT_EQ(Packed(pic, 0, 0), 0xF800);
    EXPECT_EQ(Packed(pic, 78, 127), 0xF800);
    EXPECT_EQ(Packed(pic, 81, 0), 0x001F);
    EXPECT_EQ(Packed(pic, 159, 64), 0x001F);
}

// A 63-byte BMP that declares 60,000,000 x 1 pixels is refused before decoding, with its size; the
// buffer keeps what it held.
TEST_F(PicFiles, APictureDeclaringAHugeSizeIsRefusedUndecoded) {
    // kPicMaxSide is the largest accepted side. One more is refused, as are the huge sizes in
    // either direction.
    const struct {
        qint32 w, h;
        bool ok;
    } cases[] = {{60000000, 1, false}, {1, 60000000, false}, {kPicMaxSide + 1, 1, false}, {kPicMaxSide, 1, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << " x " << c.h);
        QByteArray f;
        QDataStream s(&f, QIODevice::WriteOnly);
        s.setByteOrder(QDataStream::LittleEndian);
        // 1-bit rows are rounded up to four bytes, computed in 64 bits.
        const quint32 stride = quint32((qint64(c.w) + 31) / 32 * 4);
        // Pixel data starts at 62, which is 14 + 40 + two 4-byte palette entries.
        s << quint8('B') << quint8('M') << quint32(62 + stride * quint32(c.h)) << quint32(0) << quint32(62);
        s << quint32(40) << c.w << c.h << quint16(1) << quint16(1) << quint32(0) << quint32(0) << qint32(2835)
          << qint32(2835) << quint32(2) << quint32(0);
        // Written little-endian, these are the bytes 00 00 FF 00 and FF 00 00 00: red, then blue,
        // in B G R order.
        s << quint32(0x00FF0000) << quint32(0x000000FF);   // the two palette colours
        if (c.ok) {
            // The accepted size gets its full pixel data with all bits set, so every pixel is
            // palette colour 1.
            f.append(QByteArray(int(stride) * c.h, '\xFF'));
        } else {
            // Refused sizes get a single pixel byte, so only the header could lead to reading
            // millions of pixels.
            f.append('\xFF');
            ASSERT_EQ(f.size(), 63);
        }
        WriteFile(Path("huge.bmp"), f);
        PicState pic;
        pic.Bin.fill(0x33);
        QString why;
        EXPECT_EQ(LoadPicFile(Path("huge.bmp"), pic, &why) == PicFileResult::Ok, c.ok);
        if (c.ok) continue;
        // The reason must name the larger declared side.
        EXPECT_TRUE(why.contains(QString::number(std::max(c.w, c.h)))) << why.toStdString();
        EXPECT_FALSE(pic.Loaded);
        EXPECT_EQ(pic.Bin[1234], 0x33);
    }
}

TEST_F(PicFiles, PicturesOfEveryDepthAndProgressiveJpegLoad) {
    // Each depth the Bmp builder writes is loaded through the same picture loader.
    for (int bits : {1, 4, 8, 16, 24, 32}) {
        SCOPED_TRACE(bits);
        WriteFile(Path("p.bmp"), Bmp(bits));
        PicState pic;
        ASSERT_TRUE(LoadPicFile(Path("p.bmp"), pic) == PicFileResult::Ok);
        ExpectRedThenBlue(pic);
    }
    // Progressive JPEG, under a name that does not say so: the content decides.
    QImage img(kPicWidth, kPicHeight, QImage::Format_RGB32);
    img.fill(qRgb(255, 0, 0));
    for (int y = 0; y < kPicHeight; ++y)
        for (int x = kPicWidth / 2; x < kPicWidth; ++x) img.setPixel(x, y, qRgb(0, 0, 255));
    // The format is given explicitly because the .dat name does not name one.
    QImageWriter writer(Path("p.dat"), "jpeg");
    writer.setQuality(100);
    writer.setProgressiveScanWrite(true);
    ASSERT_TRUE(writer.write(img));
    PicState pic;
    ASSERT_TRUE(LoadPicFile(Path("p.dat"), pic) == PicFileResult::Ok);
    // Lossy: the colours come back near, not exact.
    EXPECT_GE(Packed(pic, 10, 10) >> 11, 28);
    EXPECT_GE(Packed(pic, 150, 10) & 31, 28);
    // Not a picture at all.
    WriteFile(Path("t.bmp"), QByteArray("hello"));
    // Five bytes of text under a .bmp name fail to load.
    EXPECT_TRUE(LoadPicFile(Path("t.bmp"), pic) == PicFileResult::Failed);
}

// Damaged files of every kind the window opens: cut short, bytes flipped, bytes inserted. None may
// crash; a refused file changes nothing, an accepted one leaves a whole picture.
TEST_F(PicFiles, DamagedFilesNeverCrashOrHalfChangeTheBuffer) {
    // There are five seeds: three BMP depths, a JPEG of the pattern, and a raw buffer whose bytes
    // count up modulo 256.
    QImage img = Pattern(kPicWidth, kPicHeight);
    QBuffer jpg;
    jpg.open(QIODevice::WriteOnly);
    ASSERT_TRUE(img.save(&jpg, "JPG"));
    QByteArray bin(kPicBytes, '\0');
    for (int i = 0; i < kPicBytes; ++i) bin[i] = char(i);
    struct Seed {
        const char* name;
        QByteArray bytes;
        bool raw;
    } seeds[] = {{"bmp24", Bmp(24), false},
                 {"bmp4", Bmp(4), false},
                 {"bmp16", Bmp(16), false},
                 {"jpeg", jpg.data(), false},
                 {"bin", bin, true}};
    // A fixed seed means every run makes the same damaged files.
    std::mt19937 rng(60);
    for (const Seed& seed : seeds) {
        SCOPED_TRACE(seed.name);
        // Each seed gets sixty rounds, cycling through truncation, overwriting and insertion.
        for (int round = 0; round < 60; ++round) {
            QByteArray m = seed.bytes;
            const int size = int(m.size());
            switch (round % 3) {
            case 0:
                // Cuts to a random length from 0 to size - 1, so the file is always shorter.
                m.truncate(int(rng() % uint32_t(size)));
                break;
            case 1:
                for (int k = 0; k < 8; ++k)
                    m[int(rng() % uint32_t(std::min(size, 128)))] = char(rng());   // the headers
                break;
            case 2:
                // Inserts a run of 1 to 64 copies of one byte at a random place.
                m.insert(int(rng() % uint32_t(size)), QByteArray(int(rng() % 64) + 1, char(rng())));
                break;
            }
            WriteFile(Path("m"), m);
            PicState pic;
            pic.Bin.fill(0x33);
            // The raw seed goes through the .bin loader and the others through the picture loader.
            const PicFileResult r = seed.raw ? LoadBinFile(Path("m"), pic) : LoadPicFile(Path("m"), pic);
            if (r == PicFileResult::Ok) {
                EXPECT_TRUE(pic.Loaded);
                // An accepted file must leave a full-size preview.
                EXPECT_EQ(pic.Preview.size(), QSize(kPicWidth, kPicHeight));
            } else {
                EXPECT_FALSE(pic.Loaded);
                // A refused file leaves the 0x33 fill in place.
                EXPECT_EQ(pic.Bin[1234], 0x33);
            }
        }
    }
}

}   // namespace
