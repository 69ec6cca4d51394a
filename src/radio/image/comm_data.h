#pragma once
// The radio memory image: one byte per radio address from 0 to 0x0A1BFFFF. Most of that space is
// never touched by a transfer, so the image is kept in 4 KiB pages that are allocated on their first
// write; an unallocated page reads as zeros. Clearing drops the pages.
//
// There is no global image: the program owns one and hands it to the transfers and codecs that work on
// it, and tests make their own.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class CommImage {
public:
    static constexpr uint32_t Size = 0x0A1C0000;
    static constexpr uint32_t PageSize = 0x1000;

    CommImage();
    // Every access outside the image throws TzError (ErrorKind::BadData): an address may come from the radio.
    uint8_t Get(uint32_t address) const;
    void Set(uint32_t address, uint8_t value);
    void Read(uint32_t address, uint8_t* out, uint32_t length) const;
    void Write(uint32_t address, const uint8_t* data, uint32_t length);
    void Fill(uint32_t address, uint8_t value, uint32_t length);
    void Clear();
    size_t AllocatedPages() const;

private:
    using Page = std::array<uint8_t, PageSize>;
    static void Check(uint32_t address, uint32_t length);
    Page& PageFor(uint32_t address);
    std::vector<std::unique_ptr<Page>> pages_;
};

// Sets every byte of the image to 0 (before each transfer).
void ClearCommData(CommImage& image);

// Position in the image of byte `offset` of a banked stream that starts at `address`: each bank of
// 0x40000 bytes holds 100000 bytes of the stream, which goes on at the start of the next bank.
int32_t GetBankedAddr(int32_t address, int32_t offset);
