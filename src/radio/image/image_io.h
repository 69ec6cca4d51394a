#pragma once
// One walk, two directions, for the radio memory image: a block codec is written once as a template
// over the direction, as the data-file sections are (files/payload_io.h), and ImageWriter stores each
// field into the image while ImageReader reads it back into the same field:
//
//     template <class Io> bool WalkRadioId(Io& io, Person& p) {
//         const bool digits = io.Bcd(p.Code, 8);   // bytes 0-3
//         io.B(p.CC);                              // byte 4
//         io.T(p.Name, 26);                        // bytes 5-30
//         io.Zero(1);                              // byte 31
//         return digits;
//     }
//
// A walk runs inside one block (an address range of the image): it starts at the block's first byte,
// each field advances the position by its width, At() moves to an absolute radio address, and any
// byte outside the block throws TzError (ErrorKind::BadData) -- addresses are often computed from
// indexes the radio sent. The layout probe (image_layout.h) runs the same walks to list their fields.
//
// Field forms (the notation of the codec tables):
//   B        one byte, 0 to 255
//   W        16 bits little-endian, 0 to 65535
//   L n      n bytes (1 to 4) little-endian; n = 4 stores any 32-bit value byte by byte
//            ((v and 0xFF), ((v div 256) and 0xFF)..., div truncating toward zero, so -1 is FF 00 00 00)
//            and reads back the unsigned value
//   F s n    a double times 10^s rounded half to even, unsigned, in n bytes (offsets: F 5 4, 10 Hz)
//   Bcd d    d decimal digits, two per byte, first digit in the high nibble, most significant pair
//            first; Fre8 is a frequency as 8 digits of 10 Hz, Fre6 one as 6 digits of 10 kHz; a value
//            that needs more digits fails
//   T n      a text field of n bytes in the radio's code page, 0x00 after the text; read up to its
//            first 0x00 or 0xFF byte
//   A n      a text field of n bytes, one byte per character: its code in the system's ANSI code
//            page (a character that takes two bytes there fails), then the pad byte (0x00 unless
//            given); read up to its first 0x00 or 0xFF byte, one character per byte, and stored
//            as it stands (no NUL after it, unlike T; a fixed field pads it with blanks)
//   Zero n   n bytes that are 0: written as 0, not read
//   Skip n   n bytes the walk neither writes nor reads (they keep what the image holds)
//   Packed n a byte (n = 1) or word (n = 2) of bit fields; Bits(v, bit, width) inside it
//   Bit i    bit (i mod 8) of byte (i div 8) from the block's start; does not move the position
// B, W, L and their readers take an optional converter (Store/Load) between the working value and the
// stored one, e.g. RecordNumber. A value its field cannot hold stops the writer with a TzError; a
// reader throws when the target cannot hold the stored value, except for erased bytes (all 0xFF),
// which read as 0. Digit fields are the exception: a pair
// that is no decimal digit pair makes Bcd/Fre8/Fre6 return false and leave the field as it was,
// because each codec treats such a field its own way.
#include "app/freq_helpers.h"
#include "app/text_helpers.h"
#include "model/fixed_text.h"
#include "platform/tz_error.h"
#include "radio/image/comm_data.h"

#include <QString>

#include <algorithm>
#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <type_traits>

// A stretch of the image that one walk owns. Sent: the bytes from Address that a write sends with the
// block whatever its walk stores (a whole bitmap, a record's slot beyond its fields); 0 for none.
struct ImageBlock {
    const char* Name;
    uint32_t Address;
    uint32_t Size;
    uint32_t Sent = 0;
    uint64_t End() const { return uint64_t{Address} + Size; }
};

class BlockMarks;

// The record-number rule of the image: number n (1-based) is stored as n - 1, none as all bits one in
// the field's width; a stored value below the table's count reads back as value + 1, any other as 0.
struct RecordNumber {
    int64_t Count;
    int64_t Store(int64_t number, int32_t bytes) const {
        return number >= 1 && number <= Count ? number - 1 : (int64_t{1} << (8 * bytes)) - 1;
    }
    int64_t Load(int64_t stored, int32_t) const { return stored < Count ? stored + 1 : 0; }
};

// The stored value as it is.
struct AsStored {
    int64_t Store(int64_t value, int32_t) const { return value; }
    int64_t Load(int64_t stored, int32_t) const { return stored; }
};

namespace image_detail {

[[noreturn]] void Fail(const QString& what, uint32_t address);

template <class T>
bool Fits(int64_t value) {
    if constexpr (std::is_floating_point_v<T>)
        return true;
    else
        return value >= std::numeric_limits<T>::min() && value <= std::numeric_limits<T>::max();
}

template <class T>
T Fit(int64_t value, uint32_t address) {
    if constexpr (std::is_floating_point_v<T>) {
        return static_cast<T>(value);
    } else {
        if (value < std::numeric_limits<T>::min() || value > std::numeric_limits<T>::max())
            Fail(QStringLiteral("Stored value %1 does not fit its field").arg(value), address);
        return static_cast<T>(value);
    }
}

// n stored bytes of the value, low first, by the rules of L above.
void StoreBytes(int64_t value, int32_t n, uint8_t* out, uint32_t address);
// A digit text of exactly `digits` characters as BCD bytes; a character that is no digit, or a text
// of another length, fails.
void StoreDigits(const QString& text, int32_t digits, uint8_t* out, uint32_t address);
// The value of BCD bytes, or -1 when a nibble is above 9.
int64_t LoadDigits(const uint8_t* bytes, int32_t digits);

}   // namespace image_detail

// Position and bounds of a walk: every field is claimed here before it is touched.
class ImageCursor {
public:
    explicit ImageCursor(const ImageBlock& block) : block_(block), pos_(block.Address) {}
    const ImageBlock& Block() const { return block_; }
    uint32_t Pos() const { return pos_; }
    // Moves to an absolute radio address; the next field must still lie inside the block.
    void At(uint32_t address) { pos_ = address; }

protected:
    // Checks n bytes at the position against the block, advances past them and returns their address.
    uint32_t Claim(uint32_t n);
    // The address of bitmap entry index, checked against the block.
    uint32_t BitAddress(uint32_t index) const;

private:
    ImageBlock block_;
    uint32_t pos_;
};

// The bits of one packed byte or word on their way into the image.
class PackedBitsWriter {
public:
    static constexpr bool Reading = false;
    // `last` (may be null) is told each field in turn, and keeps the one that outgrew the unit.
    PackedBitsWriter(uint32_t address, int32_t n, const void** last = nullptr)
        : address_(address), n_(n), last_(last) {}
    // A value wider than its field adds into the bits above it (the radio's tables were built by
    // adding value x 2^bit); Packed fails when the sum outgrows the byte or word.
    template <std::integral T>
    void Bits(T& v, int bit, int /*width*/) {
        if (last_ && !over_) *last_ = &v;
        if (v < 0) image_detail::Fail(QStringLiteral("Negative bit field value %1").arg(v), address_);
        sum_ += static_cast<int64_t>(v) << bit;
        over_ = over_ || sum_ >= (int64_t{1} << (8 * n_));
    }
    int64_t Sum() const { return sum_; }

private:
    uint32_t address_;
    int32_t n_;
    const void** last_;
    int64_t sum_ = 0;
    bool over_ = false;
};

class PackedBitsReader {
public:
    static constexpr bool Reading = true;
    explicit PackedBitsReader(uint32_t unit, uint32_t address) : unit_(unit), address_(address) {}
    template <std::integral T>
    void Bits(T& v, int bit, int width) {
        v = image_detail::Fit<T>((unit_ >> bit) & ((uint32_t{1} << width) - 1), address_);
    }

private:
    uint32_t unit_;
    uint32_t address_;
};

// Given marks, the writer records every byte it stores, zeroes or skips (and the block's Sent bytes)
// as blocks a write sends; adjacent bytes are gathered into one range, recorded when the walk moves
// elsewhere and when the writer ends.
class ImageWriter : public ImageCursor {
public:
    static constexpr bool Reading = false;

    // `lastField` (may be null) points at the working field while a store takes it and is cleared
    // when the store is done, so that a failure can name its field (WriteRecord).
    ImageWriter(CommImage& image, const ImageBlock& block, BlockMarks* marks = nullptr,
                const void** lastField = nullptr)
        : ImageCursor(block), image_(image), marks_(marks), last_(lastField) {
        if (block.Sent > 0) Mark(block.Address, block.Sent);
    }
    ~ImageWriter() { Flush(); }
    ImageWriter(const ImageWriter&) = delete;
    ImageWriter& operator=(const ImageWriter&) = delete;
    CommImage& Image() { return image_; }

    template <std::integral T, class Conv = AsStored>
    void B(T& v, const Conv& conv = {}) {
        L(v, 1, conv);
    }
    template <std::integral T, class Conv = AsStored>
    void W(T& v, const Conv& conv = {}) {
        L(v, 2, conv);
    }
    template <std::integral T, class Conv = AsStored>
    void L(T& v, int32_t n, const Conv& conv = {}) {
        Note(&v);
        PutNumber(conv.Store(static_cast<int64_t>(v), n), n);
        Note(nullptr);
    }
    template <class T>
    requires std::is_arithmetic_v<T>
    void F(T& v, int16_t scale, int32_t n) {
        Note(&v);
        const double scaled = RoundHalfEven(static_cast<double>(v) * std::pow(10.0, scale));
        const double max = n >= 4 ? std::numeric_limits<int32_t>::max() : std::ldexp(1.0, 8 * n) - 1;
        if (!(scaled >= 0 && scaled <= max))
            image_detail::Fail(QStringLiteral("%1 does not fit %2 bytes").arg(static_cast<double>(v)).arg(n), Pos());
        PutNumber(static_cast<int64_t>(scaled), n);
        Note(nullptr);
    }
    template <std::integral T>
    bool Bcd(T& v, int32_t digits) {
        Note(&v);
        if (v < 0) image_detail::Fail(QStringLiteral("Negative digit field value %1").arg(v), Pos());
        PutDigits(QStringLiteral("%1").arg(static_cast<qulonglong>(v), digits, 10, QChar(u'0')), digits);
        Note(nullptr);
        return true;
    }
    bool Fre8(double& v) {
        Note(&v);
        PutDigits(FreToStr8(v), 8);
        Note(nullptr);
        return true;
    }
    bool Fre6(double& v) {
        Note(&v);
        PutDigits(FreToStr6(v), 6);
        Note(nullptr);
        return true;
    }
    template <class Text>
    void T(Text& text, int32_t n) {
        Note(&text);
        PutText(RTrimAtNul(RawFieldText(text)), n);
        Note(nullptr);
    }
    template <class Text>
    void A(Text& text, int32_t n, uint8_t pad = 0x00) {
        Note(&text);
        PutAnsi(RTrimAtNul(RawFieldText(text)), n, pad);
        Note(nullptr);
    }
    void Zero(int32_t n) {
        const uint32_t at = Take(static_cast<uint32_t>(n));
        image_.Fill(at, 0, static_cast<uint32_t>(n));
    }
    void Skip(int32_t n) { Take(static_cast<uint32_t>(n)); }
    template <class Fn>
    void Packed(int32_t n, Fn&& fields) {
        PackedBitsWriter p(Pos(), n, last_);
        fields(p);
        if (p.Sum() >= (int64_t{1} << (8 * n)))
            image_detail::Fail(QStringLiteral("Bit fields add up to %1, more than %2 bytes hold").arg(p.Sum()).arg(n),
                               Pos());
        PutNumber(p.Sum(), n);
        Note(nullptr);
    }
    // ORs value x 2^(index mod 8) into byte (index div 8) of the block, as the presence bitmaps are built.
    template <std::integral T>
    void Bit(T& v, uint32_t index) {
        Note(&v);
        const uint32_t at = BitAddress(index);
        const int64_t bits = static_cast<int64_t>(v) << (index % 8);
        if (v < 0 || bits > 255) image_detail::Fail(QStringLiteral("Bitmap value %1 is no bit").arg(v), at);
        image_.Set(at, static_cast<uint8_t>(image_.Get(at) | bits));
        Mark(at, 1);
        Note(nullptr);
    }

private:
    void Note(const void* field) {
        if (last_) *last_ = field;
    }
    uint32_t Take(uint32_t n) {
        const uint32_t at = Claim(n);
        Mark(at, n);
        return at;
    }
    void Mark(uint32_t at, uint32_t n) {
        if (!marks_) return;
        const uint64_t end = uint64_t{at} + n;
        if (pending_ && at <= markEnd_ && end >= markFrom_) {
            markFrom_ = std::min<uint64_t>(markFrom_, at);
            markEnd_ = std::max(markEnd_, end);
            return;
        }
        Flush();
        markFrom_ = at;
        markEnd_ = end;
        pending_ = true;
    }
    void Flush();
    void PutNumber(int64_t value, int32_t n);
    void PutDigits(const QString& text, int32_t digits);
    void PutText(const QString& text, int32_t n);
    void PutAnsi(const QString& text, int32_t n, uint8_t pad);

    CommImage& image_;
    BlockMarks* marks_;
    const void** last_;
    bool pending_ = false;
    uint64_t markFrom_ = 0;
    uint64_t markEnd_ = 0;
};

class ImageReader : public ImageCursor {
public:
    static constexpr bool Reading = true;

    ImageReader(const CommImage& image, const ImageBlock& block) : ImageCursor(block), image_(image) {}
    const CommImage& Image() const { return image_; }

    template <std::integral T, class Conv = AsStored>
    void B(T& v, const Conv& conv = {}) {
        L(v, 1, conv);
    }
    template <std::integral T, class Conv = AsStored>
    void W(T& v, const Conv& conv = {}) {
        L(v, 2, conv);
    }
    template <std::integral T, class Conv = AsStored>
    void L(T& v, int32_t n, const Conv& conv = {}) {
        const uint32_t at = Pos();
        const int64_t stored = GetNumber(n);
        const int64_t value = conv.Load(stored, n);
        // Never-written memory reads all ones: a field that cannot hold that is not set.
        if (stored == (int64_t{1} << (8 * n)) - 1 && !image_detail::Fits<T>(value)) {
            v = T{};
            return;
        }
        v = image_detail::Fit<T>(value, at);
    }
    template <class T>
    requires std::is_arithmetic_v<T>
    void F(T& v, int16_t scale, int32_t n) {
        v = static_cast<T>(static_cast<double>(GetNumber(n)) / std::pow(10.0, scale));
    }
    template <std::integral T>
    bool Bcd(T& v, int32_t digits) {
        const uint32_t at = Pos();
        const int64_t value = GetDigits(digits);
        if (value < 0) return false;
        v = image_detail::Fit<T>(value, at);
        return true;
    }
    bool Fre8(double& v) { return Frequency(v, 8, 100000.0); }
    bool Fre6(double& v) { return Frequency(v, 6, 100.0); }
    template <class Text>
    void T(Text& text, int32_t n) {
        text = GetText(n);
    }
    template <class Text>
    void A(Text& text, int32_t n, uint8_t = 0x00) {
        text = GetAnsi(n);
    }
    void Zero(int32_t n) { Claim(static_cast<uint32_t>(n)); }
    void Skip(int32_t n) { Claim(static_cast<uint32_t>(n)); }
    template <class Fn>
    void Packed(int32_t n, Fn&& fields) {
        const uint32_t at = Pos();
        PackedBitsReader p(static_cast<uint32_t>(GetNumber(n)), at);
        fields(p);
    }
    template <std::integral T>
    void Bit(T& v, uint32_t index) {
        const uint32_t at = BitAddress(index);
        v = static_cast<T>((image_.Get(at) >> (index % 8)) & 1);
    }

private:
    int64_t GetNumber(int32_t n);
    int64_t GetDigits(int32_t digits);
    QString GetText(int32_t n);
    QString GetAnsi(int32_t n);
    bool Frequency(double& v, int32_t digits, double perMHz) {
        const int64_t value = GetDigits(digits);
        if (value < 0) return false;
        v = static_cast<double>(value) / perMHz;
        return true;
    }

    const CommImage& image_;
};
