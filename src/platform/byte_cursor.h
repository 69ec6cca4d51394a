#pragma once
// Numbers as bytes, for every file, frame and reply.
//
// A ByteReader walks a span of bytes it does not own and knows what remains: a read that would pass
// the end throws one TzError (ErrorKind::BadData) naming what was read, where and how much was
// wanted, and leaves the position where it was. A ByteWriter puts bytes into a QByteArray at its
// position, growing the array as it goes. Both take numbers of 1 to 4 bytes in either order, low byte
// first (Le) or high byte first (Be); the signed forms read the top bit of the last byte as the sign.
// Nothing is ever cast onto a buffer: every value is built byte by byte.
//
// LoadLe/LoadBe/StoreLe/StoreBe are the conversions themselves, unchecked, for a cursor of its own
// that checked its length already (the data-file cursor, which grows as it writes).
#include <QByteArray>

#include <cstddef>
#include <cstdint>
#include <span>

namespace ByteOrder {

// n = 1 to 4 bytes at p as an unsigned number.
constexpr uint32_t LoadLe(const uint8_t* p, int n) {
    uint32_t v = 0;
    for (int i = n - 1; i >= 0; --i) v = v << 8 | p[i];
    return v;
}
constexpr uint32_t LoadBe(const uint8_t* p, int n) {
    uint32_t v = 0;
    for (int i = 0; i < n; ++i) v = v << 8 | p[i];
    return v;
}
// The low n bytes of v.
constexpr void StoreLe(uint8_t* p, uint32_t v, int n) {
    for (int i = 0; i < n; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}
constexpr void StoreBe(uint8_t* p, uint32_t v, int n) {
    for (int i = 0; i < n; ++i) p[i] = static_cast<uint8_t>(v >> (8 * (n - 1 - i)));
}

}   // namespace ByteOrder

class ByteReader {
public:
    // what names the bytes in the error text ("update file head", "list count reply"...); it must
    // outlive the reader (a literal).
    explicit ByteReader(std::span<const uint8_t> bytes, const char* what = "data") : bytes_(bytes), what_(what) {}
    explicit ByteReader(const QByteArray& bytes, const char* what = "data")
        : ByteReader(std::span(reinterpret_cast<const uint8_t*>(bytes.constData()), size_t(bytes.size())), what) {}
    // The reader keeps no copy: a temporary array would be gone before the first read.
    ByteReader(QByteArray&&, const char* = "data") = delete;

    size_t Pos() const { return pos_; }
    size_t Size() const { return bytes_.size(); }
    size_t Remaining() const { return bytes_.size() - pos_; }
    bool AtEnd() const { return pos_ == bytes_.size(); }
    // Moves to pos (at most the end) and returns the reader, for a read at a fixed offset:
    // r.At(12).U16Le().
    ByteReader& At(size_t pos);
    ByteReader& Skip(size_t n) {
        Take(n);
        return *this;
    }

    uint8_t U8() { return *Take(1); }
    uint16_t U16Le() { return static_cast<uint16_t>(ByteOrder::LoadLe(Take(2), 2)); }
    uint32_t U32Le() { return ByteOrder::LoadLe(Take(4), 4); }
    int16_t I16Le() { return static_cast<int16_t>(U16Le()); }
    int32_t I32Le() { return static_cast<int32_t>(U32Le()); }
    uint16_t U16Be() { return static_cast<uint16_t>(ByteOrder::LoadBe(Take(2), 2)); }
    uint32_t U32Be() { return ByteOrder::LoadBe(Take(4), 4); }
    // n = 1 to 4 bytes as an unsigned number.
    uint32_t Le(int n) { return ByteOrder::LoadLe(Take(Width(n)), n); }
    uint32_t Be(int n) { return ByteOrder::LoadBe(Take(Width(n)), n); }
    std::span<const uint8_t> Bytes(size_t n) { return {Take(n), n}; }

private:
    const uint8_t* Take(size_t n) {
        if (n > bytes_.size() - pos_) [[unlikely]]
            Short(n);
        const uint8_t* p = bytes_.data() + pos_;
        pos_ += n;
        return p;
    }
    static size_t Width(int n);
    [[noreturn]] void Short(size_t n) const;

    std::span<const uint8_t> bytes_;
    size_t pos_ = 0;
    const char* what_;
};

class ByteWriter {
public:
    // Writes into out from pos on; bytes past its end are appended.
    explicit ByteWriter(QByteArray& out, size_t pos = 0) : out_(out), pos_(pos) {}
    // Appends to out.
    static ByteWriter Appending(QByteArray& out) { return ByteWriter(out, size_t(out.size())); }

    size_t Pos() const { return pos_; }
    ByteWriter& At(size_t pos) {
        pos_ = pos;
        return *this;
    }

    ByteWriter& U8(uint8_t v) { return Le(v, 1); }
    ByteWriter& U16Le(uint16_t v) { return Le(v, 2); }
    ByteWriter& U32Le(uint32_t v) { return Le(v, 4); }
    ByteWriter& U16Be(uint16_t v) { return Be(v, 2); }
    ByteWriter& U32Be(uint32_t v) { return Be(v, 4); }
    // The low n bytes (1 to 4) of v.
    ByteWriter& Le(uint32_t v, int n);
    ByteWriter& Be(uint32_t v, int n);
    ByteWriter& Bytes(std::span<const uint8_t> bytes);
    ByteWriter& Bytes(const QByteArray& bytes);

private:
    uint8_t* Put(size_t n);

    QByteArray& out_;
    size_t pos_;
};
