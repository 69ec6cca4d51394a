#pragma once
// The radio's pictures (the boot picture and the two standby backgrounds) are 160 x 128 pixels of
// RGB565 in one 40960-byte buffer, laid out as the radio holds them:
//
//   pixel (X, Y), X the column from the left and Y the row from the top, at offset (X * 128 + Y) * 2,
//   high byte first; red in bits 15-11, green 10-5, blue 4-0. Column 0 top to bottom, then column 1...
//
// Any picture is stretched to 160 x 128 (aspect not kept) by area averaging: each target pixel
// covers a rectangle of the source, and every source pixel (a unit square) counts by the area it
// shares with it; the weights are normalised by their own sum, so border pixels average only what
// lies inside the source, and a border pixel whose rectangle lies wholly outside a small source
// takes the nearest source pixel. A source more than twice the radio's size in a direction is
// first reduced to twice that size, which bounds the work whatever size a file declares. The preview keeps the averaged 8-bit channels; only the buffer is reduced
// to 5-6-5 bits. Expanding the buffer shifts left without filling the low bits (full red shows 248).
//
// One buffer serves all three pictures and outlives the window: what was loaded for the boot
// picture is what a standby background writes next.
#include <QImage>

#include <array>
#include <cstdint>

inline constexpr int kPicWidth = 160;
inline constexpr int kPicHeight = 128;
inline constexpr int kPicBytes = kPicWidth * kPicHeight * 2;   // 40960

// Which of the radio's pictures the window serves.
enum class PicKind : int { Boot = 0, Standby1 = 1, Standby2 = 2 };

struct PicState {
    std::array<uint8_t, kPicBytes> Bin{};   // the picture in the radio's layout
    bool Loaded = false;                    // set by every conversion, never cleared
    QImage Preview;                         // 160 x 128, the last conversion's result
};

// The program's one picture buffer.
PicState& SharedPicture();

// Area of the unit square centred on (x, y) inside [x1, x2] x [y1, y2]; touching edges give 0.
double Pic_Overlap_Area(double x, double y, double x1, double x2, double y1, double y2);

// Offset of pixel (x, y) in the buffer.
constexpr int PicOffset(int x, int y) { return (x * kPicHeight + y) * 2; }

// The largest source the area average works on directly; a bigger one is reduced to this first.
inline constexpr int kPicMaxWorkWidth = 2 * kPicWidth;
inline constexpr int kPicMaxWorkHeight = 2 * kPicHeight;
// The size the area average works on for a source of the given size.
QSize PicWorkingSize(QSize source);

// Resamples any picture (every format QImage holds) into the buffer and the preview; sets Loaded.
// A null source leaves everything as it was and returns false. `sourceReads` receives the number
// of source pixels the area average looked at.
bool Pic_To_Bin(const QImage& source, PicState& pic, int64_t* sourceReads = nullptr);
// Draws the buffer into the preview; sets Loaded.
void Bin_To_Pic(PicState& pic);
