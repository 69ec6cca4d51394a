/*
 * Keeps a sparse byte image in fixed pages, allocated when a nonzero byte is set or filled, or on
 * any Write; a missing page reads as zeros. Every access passes Check first, then Read, Write and
 * Fill walk their range page by page. GetBankedAddr maps an offset in a banked stream to its image
 * address.
 */
#include "radio/image/comm_data.h"

#include "platform/tz_error.h"

#include <algorithm>
#include <cstring>

CommImage::CommImage() : pages_(Size / PageSize) {}

void CommImage::Check(uint32_t address, uint32_t length) {
    // Comparing length with Size - address, once address is below Size, cannot overflow as address
    // + length could.
    if (address >= Size || length > Size - address)
        throw TzError(ErrorKind::BadData, QStringLiteral("Radio address %1 (%2 bytes) outside the radio image")
                                              .arg(address, 8, 16, QChar(u'0'))
                                              .arg(length));
}

CommImage::Page& CommImage::PageFor(uint32_t address) {
    auto& page = pages_[address / PageSize];
    if (!page) page = std::make_unique<Page>(Page{});
    return *page;
}

uint8_t CommImage::Get(uint32_t address) const {
    Check(address, 1);
    const auto& page = pages_[address / PageSize];
    return page ? (*page)[address % PageSize] : 0;
}

void CommImage::Set(uint32_t address, uint8_t value) {
    Check(address, 1);
    // A zero stored in a missing page changes nothing a read sees, so no page is allocated.
    if (value == 0 && !pages_[address / PageSize]) return;
    PageFor(address)[address % PageSize] = value;
}

void CommImage::Read(uint32_t address, uint8_t* out, uint32_t length) const {
    Check(address, length);
    while (length > 0) {
        const uint32_t inPage = address % PageSize;
        // Each step stops at the page end: from 0x0FFE with length 5, two bytes come from one page
        // and three from the next.
        const uint32_t n = std::min(length, PageSize - inPage);
        const auto& page = pages_[address / PageSize];
        if (page)
            std::memcpy(out, page->data() + inPage, n);
        else
            std::memset(out, 0, n);
        out += n;
        address += n;
        length -= n;
    }
}

void CommImage::Write(uint32_t address, const uint8_t* data, uint32_t length) {
    Check(address, length);
    while (length > 0) {
        const uint32_t inPage = address % PageSize;
        const uint32_t n = std::min(length, PageSize - inPage);
        // Unlike Set and Fill, Write allocates every page it touches, even for zero bytes.
        std::memcpy(PageFor(address).data() + inPage, data, n);
        data += n;
        address += n;
        length -= n;
    }
}

void CommImage::Fill(uint32_t address, uint8_t value, uint32_t length) {
    Check(address, length);
    while (length > 0) {
        const uint32_t inPage = address % PageSize;
        const uint32_t n = std::min(length, PageSize - inPage);
        if (value != 0 || pages_[address / PageSize]) std::memset(PageFor(address).data() + inPage, value, n);
        address += n;
        length -= n;
    }
}

void CommImage::Clear() {
    for (auto& page : pages_) page.reset();
}

size_t CommImage::AllocatedPages() const {
    size_t n = 0;
    for (const auto& page : pages_) n += page ? 1 : 0;
    return n;
}

void ClearCommData(CommImage& image) { image.Clear(); }

int32_t GetBankedAddr(int32_t address, int32_t offset) {
    constexpr int32_t Bank = 0x40000;
    constexpr int32_t PerBank = 100000;
    const int32_t a = address + offset;
    const int32_t r = a % Bank;
    // Example: offset 100005 from 0 passes bank 0's 100000 data bytes and becomes 0x40000 + 5.
    if (r < PerBank) return a;
    return (a - r) + Bank + (r - PerBank);
}
