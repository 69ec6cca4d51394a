#pragma once
// The layout of the radio memory image: tables of equal records at addresses computed from their index,
// and a probe that runs a record's walk (image_io.h) to list the bits each field occupies. The layout
// test runs every record walk of every table through the probe and checks that no two fields of a
// record overlap, that no field leaves its record, and that no two records of the image overlap.
#include "radio/image/image_io.h"

#include <QString>

#include <concepts>
#include <cstdint>
#include <span>
#include <vector>

// Count records of Size bytes; record i starts at AddressOf(i). Sent: the bytes from a record's start
// that a write sends with it beyond its fields (ImageBlock::Sent).
struct ImageTable {
    const char* Name;
    int32_t Count;
    uint32_t Size;
    uint32_t (*AddressOf)(int32_t index);
    uint32_t Sent = 0;
    ImageBlock Block(int32_t index) const { return {Name, AddressOf(index), Size, Sent}; }
};

// Bits Bit to Bit + Width - 1 counted from bit 0 of the byte at Address (a field may span bytes). A
// bit field of a packed byte or word names the bytes of that unit, which it must not leave.
struct ImageField {
    uint32_t Address;
    uint32_t Bit;
    uint32_t Width;
    uint32_t Unit = 0;
    uint64_t FirstBit() const { return uint64_t{Address} * 8 + Bit; }
    uint64_t EndBit() const { return FirstBit() + Width; }
};

class ImageLayoutProbe;

// The bits of one packed byte or word, as the probe sees them.
class PackedProbe {
public:
    static constexpr bool Reading = false;
    PackedProbe(ImageLayoutProbe& probe, uint32_t address, uint32_t unit)
        : probe_(probe), address_(address), unit_(unit) {}
    template <std::integral T>
    void Bits(T&, int bit, int width);

private:
    ImageLayoutProbe& probe_;
    uint32_t address_;
    uint32_t unit_;
};

// Runs a walk without an image and lists its fields. It never throws for a field outside the block:
// that is what CheckFields reports.
class ImageLayoutProbe {
public:
    static constexpr bool Reading = false;

    explicit ImageLayoutProbe(const ImageBlock& block) : block_(block), pos_(block.Address) {}
    const ImageBlock& Block() const { return block_; }
    uint32_t Pos() const { return pos_; }
    void At(uint32_t address) { pos_ = address; }
    const std::vector<ImageField>& Fields() const { return fields_; }

    template <std::integral T, class Conv = AsStored>
    void B(T&, const Conv& = {}) {
        Take(1);
    }
    template <std::integral T, class Conv = AsStored>
    void W(T&, const Conv& = {}) {
        Take(2);
    }
    template <std::integral T, class Conv = AsStored>
    void L(T&, int32_t n, const Conv& = {}) {
        Take(n);
    }
    template <class T>
    void F(T&, int16_t, int32_t n) {
        Take(n);
    }
    template <std::integral T>
    bool Bcd(T&, int32_t digits) {
        Take((digits + 1) / 2);
        return true;
    }
    bool Fre8(double&) {
        Take(4);
        return true;
    }
    bool Fre6(double&) {
        Take(3);
        return true;
    }
    template <class Text>
    void T(Text&, int32_t n) {
        Take(n);
    }
    template <class Text>
    void A(Text&, int32_t n, uint8_t = 0x00) {
        Take(n);
    }
    void Zero(int32_t n) { Take(n); }
    void Skip(int32_t n) { Take(n); }
    template <class Fn>
    void Packed(int32_t n, Fn&& fields) {
        PackedProbe p(*this, pos_, static_cast<uint32_t>(n));
        fields(p);
        pos_ += static_cast<uint32_t>(n);
    }
    template <std::integral T>
    void Bit(T&, uint32_t index) {
        Add({block_.Address + index / 8, index % 8, 1});
    }

    void Add(const ImageField& field) { fields_.push_back(field); }

private:
    void Take(int32_t n) {
        Add({pos_, 0, static_cast<uint32_t>(n) * 8});
        pos_ += static_cast<uint32_t>(n);
    }

    ImageBlock block_;
    uint32_t pos_;
    std::vector<ImageField> fields_;
};

template <std::integral T>
void PackedProbe::Bits(T&, int bit, int width) {
    probe_.Add({address_, static_cast<uint32_t>(bit), static_cast<uint32_t>(width), unit_});
}

// What is wrong with the fields of one block: a field outside it or outside its packed unit, two
// fields sharing a bit. Empty
// when the layout is sound.
std::vector<QString> CheckFields(const ImageBlock& block, std::span<const ImageField> fields);
// Records of the tables (of one table or of two) that share a byte, or lie outside the image.
std::vector<QString> CheckTables(std::span<const ImageTable> tables);

// Every table that has a record walk (the checks sort them by address).
std::span<const ImageTable> ImageTables();
