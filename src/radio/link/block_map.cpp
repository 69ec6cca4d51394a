#include "radio/link/block_map.h"

#include "radio/link/link_log.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <new>

namespace {

constexpr uint32_t kContactBitmap = 0x02640000;   // 10000 bits, 0 = used
constexpr uint32_t kContactIndex = 0x02600000;    // 4-byte entries
constexpr uint32_t kContactRecords = 0x02680000;  // 100-byte records, 1000 per 0x40000 bank
constexpr int kContactListSize = 10000;
constexpr uint32_t kDatabaseHeader = 0x04840000;
constexpr uint32_t kDatabaseFirstBank = 0x05500000;
constexpr uint32_t kBank = 0x40000;
constexpr uint32_t kBankUsed = 100000;
constexpr uint32_t kCallBookSlots = 0x02900000;
constexpr uint32_t kCallBookFlags = 0x02900100;
constexpr uint32_t kCallBookRecords = 0x02940000;
constexpr uint32_t kPrefabIndex = 0x01640000;
constexpr uint32_t kPrefabFlags = 0x01640800;
constexpr uint32_t kPrefabRecords = 0x02140000;
constexpr int kPrefabSlots = 100;

struct Area {
    uint32_t address;
    uint32_t length;
};

// The fixed areas of pass 2 (settings blocks, presence bitmaps, key tables...), in the radio's order.
constexpr Area kFixedAreas[] = {
    {0x01640000, 1600}, {0x01640800, 100},  {0x01640880, 1},    {0x02480200, 4},    {0x02480210, 16},
    {0x02480220, 16},   {0x024C0C80, 16},   {0x024C0D00, 512},  {0x024C1000, 128},  {0x024C1080, 16},
    {0x024C1090, 64},   {0x024C1280, 16},   {0x024C1290, 16},   {0x024C2600, 16},   {0x024C1300, 32},
    {0x024C1320, 32},   {0x024C1340, 32},   {0x024C1360, 32},   {0x024C1400, 32},   {0x024C1440, 48},
    {0x024C1500, 512},  {0x024C1700, 64},   {0x024C1800, 1280}, {0x024C2000, 1000}, {0x024C4000, 16384},
    {0x02500000, 240},  {0x02500600, 48},   {0x02501280, 48},   {0x02501400, 512},  {0x02504000, 1024},
    {0x02582000, 32},   {0x02501000, 512},  {0x02501200, 64},   {0x02501800, 256},  {0x025C0C00, 4080},
    {0x01042000, 32},   {0x01042080, 8},    {0x02500100, 512},  {0x02500300, 512},  {0x02500500, 256},
    {0x025C0000, 2144}, {0x025C0B00, 4},    {0x025C0B10, 32},
};

// A record table of pass 1 driven by a bitmap whose bit 1 means used.
struct BitmapTable {
    int count;
    uint32_t bitmap;
    std::function<void(BlockMap&, int)> mark;
};

uint32_t ChannelAddress(int n) { return 0x00800000 + uint32_t(n / 128) * kBank + uint32_t(n % 128) * 64; }

void MarkChannel(BlockMap& m, int n, uint8_t value) {
    m.MarkBlockRange(ChannelAddress(n), 64, value);
    m.MarkBlockRange(ChannelAddress(n) + 0x2000, 64, value);
}

bool Bit(const CommImage& image, uint32_t bitmap, int i) { return (image.Get(bitmap + uint32_t(i / 8)) >> (i % 8)) & 1; }

uint32_t Le32(const CommImage& image, uint32_t address) {
    uint8_t b[4];
    image.Read(address, b, 4);
    return uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
}

}  // namespace

void BlockMap::FreeDeleter::operator()(uint8_t* p) const { std::free(p); }

BlockMap::BlockMap() : map_(static_cast<uint8_t*>(std::calloc(Blocks, 1))), dirty_(Pages, 0) {
    if (!map_) throw std::bad_alloc();
}

void BlockMap::Touch(uint32_t firstBlock, uint32_t lastBlock) {
    std::memset(dirty_.data() + firstBlock / PageBlocks, 1, lastBlock / PageBlocks - firstBlock / PageBlocks + 1);
}

void BlockMap::ResetSpeedMap(int mode, CommObjChoice objects) {
    for (uint32_t p = 0; p < Pages; ++p) {
        if (!dirty_[p]) continue;
        const uint32_t first = p * PageBlocks;
        std::memset(map_.get() + first, 0, std::min(PageBlocks, Blocks - first));
        dirty_[p] = 0;
    }
    objects_ = objects;
    total_ = done_ = percent_ = 0;
    MarkFixedBlocks(mode);
    pass_ = 3;
}

void BlockMap::MarkBlockRange(uint32_t address, uint32_t length, uint8_t value) {
    if (length == 0 || address >= CommImage::Size) return;
    const uint64_t end = std::min<uint64_t>(uint64_t(address) + length - 1, CommImage::Size - 1);
    std::memset(map_.get() + address / 16, value, end / 16 - address / 16 + 1);
    Touch(address / 16, uint32_t(end / 16));
}

void BlockMap::MarkUsedBlocks(uint32_t address, uint32_t length) { MarkBlockRange(address, length, 1); }

void BlockMap::MarkUsedBlocksRemap(uint32_t address, uint32_t length) {
    if (length == 0) return;
    const uint64_t last = (uint64_t(address) + length - 1) / 16;
    for (uint64_t b = address / 16; b <= last; ++b) {
        const uint32_t r = RemapBlockIndex(uint32_t(b));
        if (r < Blocks) {
            map_[r] = 1;
            Touch(r, r);
        }
    }
}

void BlockMap::MarkFixedBlocks(int mode) {
    MarkBlockRange(0x02FA0020, 16, 3);
    if (mode != ModeRead) return;
    if (objects_[1] > 0) MarkBlockRange(kContactBitmap, 1250, 3);
    if (objects_[0] > 0) MarkBlockRange(kDatabaseHeader, 8, 3);
}

bool BlockMap::NextSpeedPass(int mode, const CommImage& image, const std::function<void()>& encodeWritePass) {
    --pass_;
    if (pass_ < 1) {
        pass_ = 0;
        return false;
    }
    if (mode == ModeWrite && pass_ == 1) {
        if (encodeWritePass) encodeWritePass();
    } else if (pass_ == 2) MarkPass2Blocks(mode, image);
    else if (pass_ == 1 && mode == ModeRead) MarkPass1Blocks(image);
    if (IsProgressPass(mode)) CountSpeedBlocks();
    return true;
}

void BlockMap::MarkPass2Blocks(int mode, const CommImage& image) {
    if (mode == ModeRadioInfo) {
        MarkBlockRange(0x02FA0000, 0x100, 1);
        return;
    }
    if (mode != ModeRead || objects_[1] <= 0) return;
    MarkChannel(*this, 4000, 2);
    MarkChannel(*this, 4001, 2);
    MarkBlockRange(kCallBookSlots, 128, 2);
    MarkBlockRange(kCallBookFlags, 128, 2);
    for (int i = 0; i < kContactListSize; ++i)
        if (!Bit(image, kContactBitmap, i)) MarkBlockRange(kContactIndex + 4 * uint32_t(i), 4, 2);
    for (const Area& a : kFixedAreas) MarkBlockRange(a.address, a.length, 2);
}

void BlockMap::MarkPass1Blocks(const CommImage& image) {
    if (objects_[0] > 0) {
        uint32_t end = 0;
        if (image.Get(kDatabaseHeader + 7) <= 0x7F) end = Le32(image, kDatabaseHeader + 4);
        // The end comes from the radio: it must lie inside the image.
        if (end >= CommImage::Size) {
            qCWarning(tzLink) << "contact database end beyond the radio memory:" << Qt::hex << end;
            end = CommImage::Size - 1;
        }
        for (uint32_t a = kDatabaseFirstBank; a <= end; a += kBank)
            MarkBlockRange(a, a + kBankUsed < end ? kBankUsed : end - a + 1, 1);
    }
    if (objects_[1] <= 0) return;

    for (uint32_t i = 0; i < 128; ++i)
        if (image.Get(kCallBookFlags + i) == 0)
            MarkBlockRange(kCallBookRecords + 24 * uint32_t(image.Get(kCallBookSlots + i)), 24, 1);

    // Written packed from entry 0: the first unused entry ends the list.
    for (int i = 0; i < kContactListSize && !Bit(image, kContactBitmap, i); ++i) {
        const uint32_t entry = kContactIndex + 4 * uint32_t(i);
        if (image.Get(entry + 3) > 0x7F) continue;
        const uint32_t n = Le32(image, entry);
        if (n >= uint32_t(kContactListSize)) {
            qCWarning(tzLink) << "digital contact index entry" << i << "out of range:" << n;
            continue;
        }
        MarkBlockRange(kContactRecords + (n / 1000) * kBank + (n % 1000) * 100, 100, 1);
    }

    for (uint32_t i = 0; i < kPrefabSlots; ++i) {
        if (image.Get(kPrefabFlags + i) != 0) continue;
        const uint32_t s = image.Get(kPrefabIndex + 16 * i + 3);
        if (s >= uint32_t(kPrefabSlots)) {
            qCWarning(tzLink) << "prefab message" << i << "names slot" << s;
            continue;
        }
        MarkBlockRange(kPrefabRecords + (s / 8) * kBank + (s % 8) * 256, 256, 1);
    }

    const BitmapTable tables[] = {
        {100, 0x02480210, [](BlockMap& m, int i) { m.MarkBlockRange(0x02480000 + 4 * i, 4, 1); }},
        {100, 0x024C0C80, [](BlockMap& m, int i) { m.MarkBlockRange(0x024C0000 + 32 * i, 32, 1); }},
        {24, 0x024C1280, [](BlockMap& m, int i) { m.MarkBlockRange(0x024C1100 + 16 * i, 16, 1); }},
        {16, 0x024C2600, [](BlockMap& m, int i) { m.MarkBlockRange(0x024C2400 + 32 * i, 32, 1); }},
        {250, 0x024C1300,
         [](BlockMap& m, int i) {
             m.MarkBlockRange(0x01000000 + 512 * i, 512, 1);
             m.MarkBlockRange(0x02540000 + 32 * i, 32, 1);
         }},
        {250, 0x024C1320, [](BlockMap& m, int i) { m.MarkBlockRange(0x02580000 + 32 * i, 32, 1); }},
        {250, 0x024C1340,
         [](BlockMap& m, int i) { m.MarkBlockRange(0x01080000 + (i / 16) * kBank + (i % 16) * 0x200, 132, 1); }},
        {4000, 0x024C1500, [](BlockMap& m, int i) { MarkChannel(m, i, 1); }},
        {250, 0x025C0B10, [](BlockMap& m, int i) { m.MarkBlockRange(0x02980000 + 512 * i, 273, 1); }},
        {250, 0x01042000, [](BlockMap& m, int i) { m.MarkBlockRange(0x01040000 + 32 * i, 32, 1); }},
        {64, 0x01042080, [](BlockMap& m, int i) { m.MarkBlockRange(0x01043000 + 128 * i, 128, 1); }},
    };
    for (const BitmapTable& t : tables)
        for (int i = 0; i < t.count; ++i)
            if (Bit(image, t.bitmap, i)) t.mark(*this, i);
}

int32_t BlockMap::FindNextMarkedBlock(int32_t address) const {
    if (address < 0) address = 0;
    const uint32_t b = uint32_t(address) / 16;
    if (b >= Blocks) return None;
    if (pass_ == 0) return None;
    for (uint32_t p = b / PageBlocks; p < Pages; ++p) {
        if (!dirty_[p]) continue;
        const uint32_t from = std::max(b, p * PageBlocks);
        const uint32_t to = std::min(Blocks, (p + 1) * PageBlocks);
        if (const void* hit = std::memchr(map_.get() + from, pass_, to - from))
            return int32_t((static_cast<const uint8_t*>(hit) - map_.get()) * 16);
    }
    return None;
}

bool BlockMap::IsProgressPass(int mode) const {
    return (pass_ == 1 && (mode == ModeRead || mode == ModeWrite)) || (pass_ == 2 && mode == ModeRead);
}

int32_t BlockMap::CountPass(int pass) const {
    int32_t n = 0;
    for (uint32_t p = 0; p < Pages; ++p) {
        if (!dirty_[p]) continue;
        const uint8_t* first = map_.get() + p * PageBlocks;
        const uint8_t* last = map_.get() + std::min(Blocks, (p + 1) * PageBlocks);
        for (const uint8_t* e = first; (e = static_cast<const uint8_t*>(std::memchr(e, pass, last - e))); ++e) ++n;
    }
    return n;
}

void BlockMap::CountSpeedBlocks() {
    total_ = CountPass(pass_);
    done_ = 0;
    percent_ = 0;
}

bool BlockMap::ShowSpeedProgress() {
    ++done_;
    const int p = total_ > 0 ? std::min(100, int(std::nearbyint(double(done_) / total_ * 100.0))) : 100;
    if (p == percent_) return false;
    percent_ = p;
    return true;
}
