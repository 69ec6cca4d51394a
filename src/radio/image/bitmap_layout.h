#pragma once
// Presence bitmaps and flag-byte areas as image tables of one record, so that the layout checks see
// them beside the records they describe. A bitmap's walk names every bit of it: bit i is entry i.
#include "radio/image/image_layout.h"

#include <vector>

// Bit i of the bitmap is bits[i] (0 or 1); entries past the vector are 0.
template <class Io>
bool WalkBitmap(Io& io, std::vector<int16_t>& bits) {
    const ImageBlock block = io.Block();
    bits.resize(block.Size * 8u, 0);
    for (uint32_t i = 0; i < block.Size * 8u; ++i) io.Bit(bits[i], i);
    io.At(block.Address + block.Size);
    return true;
}

// One byte per entry.
template <class Io>
bool WalkFlagBytes(Io& io, std::vector<uint8_t>& bytes) {
    bytes.resize(io.Block().Size, 0);
    for (uint8_t& b : bytes) io.B(b);
    return true;
}

// The image table of one fixed area.
template <const ImageBlock& Area>
constexpr ImageTable AreaTable() {
    return {Area.Name, 1, Area.Size, [](int32_t) { return Area.Address; }, Area.Sent};
}
