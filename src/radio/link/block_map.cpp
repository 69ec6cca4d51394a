/*
 * Plans which 16-byte blocks of the radio image a transfer handles and in which pass. map_ holds
 * one byte per block whose value is the pass that handles it (3, 2 or 1; 0 for none). dirty_ flags
 * each page of PageBlocks blocks that holds any mark, so clearing, searching and counting skip
 * untouched pages. ResetSpeedMap clears the old plan, marks the fixed blocks and sets pass 3. Each
 * NextSpeedPass lowers the pass and, for a read, marks the next pass's blocks from what the
 * earlier passes already put into the image. The transfer walks FindNextMarkedBlock for the
 * current pass and reports progress through ShowSpeedProgress.
 */
#include "radio/link/block_map.h"

#include "platform/byte_cursor.h"
#include "radio/image/autorep_layout.h"
#include "radio/image/channel_layout.h"
#include "radio/image/contact_layout.h"
#include "radio/image/fm_layout.h"
#include "radio/image/key_layout.h"
#include "radio/image/message_layout.h"
#include "radio/image/onekey_layout.h"
#include "radio/image/radio_id_layout.h"
#include "radio/image/radio_info_codec.h"
#include "radio/image/scan_layout.h"
#include "radio/image/settings_layout.h"
#include "radio/image/signalling_layout.h"
#include "radio/image/zone_layout.h"
#include "radio/link/link_log.h"
#include "radio/link/protocol_frames.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <new>

namespace {

// The fixed areas of pass 2 (settings blocks, presence bitmaps, key tables...): each a run of
// tables laid out one after the other, from the first record of First to the end of the last
// record of Last, with the bytes a write sends beyond that record's fields.
struct FixedRun {
    const ImageTable& First;
    const ImageTable& Last;
};

// Each run is marked as one contiguous range. Where First and Last differ, as with the 5-tone tone
// set to start/end tables and quick call to one-touch, every byte between them in the image is
// covered as well.
constexpr FixedRun kFixedRuns[] = {
    {MessageIndexTable, MessageIndexTable},
    {FirstMessageTable, FirstMessageTable},
    {FmVfoTable, FmVfoTable},
    {FmPresenceTable, FmPresenceTable},
    {FmScanTable, FmScanTable},
    {Tone5BitmapTable, Tone5BitmapTable},
    {Tone5CodeTable, Tone5CodeTable},
    {Tone5ToneSetTable, Tone5StartEndTable},
    {DtmfSettingsTable, DtmfSettingsTable},
    {DtmfCodeTable, DtmfCodeTable},
    {Tone2BitmapTable, Tone2BitmapTable},
    {Tone2SettingsTable, Tone2SettingsTable},
    {Tone2DecodeBitmapTable, Tone2DecodeBitmapTable},
    {ZoneBitmapTable, ZoneBitmapTable},
    {RadioIdBitmapTable, RadioIdBitmapTable},
    {ScanBitmapTable, ScanBitmapTable},
    {ZoneHideBitmapTable, ZoneHideBitmapTable},
    {AlarmTable, AlarmTable},
    {AlarmContactTable, AlarmContactTable},
    {ChannelBitmapTable, ChannelBitmapTable},
    {EmgCodeNTable, EmgCodeNTable},
    {EmgCodeTable, EmgCodeTable},
    {AutoRepFreqTable, AutoRepFreqTable},
    {AesKeyTable, AesKeyTable},
    {MainSettingsTable, MainSettingsTable},
    {BootTextTable, BootTextTable},
    {GpsTextTable, GpsTextTable},
    {ExtSettingsTable, ExtSettingsTable},
    {ZoneBarTable, ZoneBarTable},
    {MasterCodeTable, MasterCodeTable},
    {AprsMainTable, AprsMainTable},
    {AprsCommentTable, AprsCommentTable},
    {AprsReceiveTable, AprsReceiveTable},
    {Arc4KeyTable, Arc4KeyTable},
    {RoamChannelBitmapTable, RoamChannelBitmapTable},
    {RoamZoneBitmapTable, RoamZoneBitmapTable},
    {ZonePositionATable, ZonePositionATable},
    {ZonePositionBTable, ZonePositionBTable},
    {DtmfEncodeTable, DtmfEncodeTable},
    {QuickCallTable, OneTouchTable},
    {StateTextBitmapTable, StateTextBitmapTable},
    {GroupBitmapTable, GroupBitmapTable},
};

// A record table of pass 1 driven by a bitmap whose bit i set means record i used: the first Count
// records, each read whole in every table of Records.
struct UsedTable {
    // Bit i of Bitmap selects record i in each non-null table of Records. A null entry means the
    // table has only one record table.
    const ImageTable& Bitmap;
    int32_t Count;
    const ImageTable* Records[2];
};

// The last two channels are the VFOs, read in pass 2 whatever the bitmap says.
constexpr int32_t kVfoChannels = 2;
// Only these memory channels follow the channel bitmap. The VFO channels after them are marked
// unconditionally in pass 2.
constexpr int32_t kMemoryChannels = ChannelTable.Count - kVfoChannels;

constexpr UsedTable kUsedTables[] = {
    {FmPresenceTable, FmChannelTable.Count, {&FmChannelTable, nullptr}},
    {Tone5BitmapTable, Tone5IdTable.Count, {&Tone5IdTable, nullptr}},
    {Tone2BitmapTable, Tone2IdTable.Count, {&Tone2IdTable, nullptr}},
    {Tone2DecodeBitmapTable, Tone2DecodeTable.Count, {&Tone2DecodeTable, nullptr}},
    {ZoneBitmapTable, ZoneMemberTable.Count, {&ZoneMemberTable, &ZoneNameTable}},
    {RadioIdBitmapTable, RadioIdTable.Count, {&RadioIdTable, nullptr}},
    {ScanBitmapTable, ScanListTable.Count, {&ScanListTable, nullptr}},
    {ChannelBitmapTable, kMemoryChannels, {&ChannelTable, &ChannelSecondTable}},
    {GroupBitmapTable, GroupListTable.Count, {&GroupListTable, nullptr}},
    {RoamChannelBitmapTable, RoamChannelTable.Count, {&RoamChannelTable, nullptr}},
    {RoamZoneBitmapTable, RoamZoneTable.Count, {&RoamZoneTable, nullptr}},
};

// The 100 prefab-message flags, one byte each (the rest of their area is not read).
constexpr uint32_t kMessageFlagBytes = uint32_t(MessageIndexTable.Count);
// The contact-list bitmap: one bit per slot, 0 = used.
constexpr uint32_t kContactBitmapBytes = uint32_t(contact_layout::ListSlots) / 8;

uint32_t TableAddress(const ImageTable& t) { return t.AddressOf(0); }

void MarkRecord(BlockMap& m, const ImageTable& t, int32_t i, uint8_t pass) {
    m.MarkBlockRange(t.AddressOf(i), t.Size, pass);
}

void MarkRun(BlockMap& m, const FixedRun& run, uint8_t pass) {
    const uint32_t from = TableAddress(run.First);
    const ImageBlock last = run.Last.Block(run.Last.Count - 1);
    // std::max covers the bytes a write sends beyond the last record's fields. For example, a last
    // record at A with Size 0x20 and Sent 0x30 is marked through A+0x2F.
    m.MarkBlockRange(from, last.Address + std::max(last.Size, last.Sent) - from, pass);
}

// Bit i of the bitmap that starts at address.
bool Bit(const CommImage& image, uint32_t bitmap, int i) {
    // Bits run least significant first. For example, i = 10 reads bit 2 of the bitmap's second
    // byte.
    return (image.Get(bitmap + uint32_t(i / 8)) >> (i % 8)) & 1;
}

uint32_t Le32(const CommImage& image, uint32_t address) {
    uint8_t b[4];
    image.Read(address, b, 4);
    // Little-endian. For example, the bytes 01 00 00 00 give 1.
    return ByteReader(b, "radio image").U32Le();
}

}   // namespace

// Pairs with the calloc in the constructor.
void BlockMap::FreeDeleter::operator()(uint8_t* p) const { std::free(p); }

// One zeroed byte per block, with every page flag clear, so nothing is searched or cleared until
// something is marked. A failed allocation throws rather than leaving a null map.
BlockMap::BlockMap() : map_(static_cast<uint8_t*>(std::calloc(Blocks, 1))), dirty_(Pages, 0) {
    if (!map_) throw std::bad_alloc();
}

void BlockMap::Touch(uint32_t firstBlock, uint32_t lastBlock) {
    // Flags every page from the first block's page through the last block's page inclusive.
    std::memset(dirty_.data() + firstBlock / PageBlocks, 1, lastBlock / PageBlocks - firstBlock / PageBlocks + 1);
}

// Only flagged pages are zeroed. std::min keeps the last page from running past Blocks. The
// counters restart, and the pass is set to 3 so the fixed blocks are handled first.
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
    // An empty range or a start outside the image marks nothing, and the end is clipped to the
    // image's last byte. Every block any byte falls in is marked, and a later mark overwrites an
    // earlier pass value. Example: address 0x1005 with length 0x20 ends at 0x1024 and marks blocks
    // 0x100 to 0x102.
    if (length == 0 || address >= CommImage::Size) return;
    const uint64_t end = std::min<uint64_t>(uint64_t(address) + length - 1, CommImage::Size - 1);
    std::memset(map_.get() + address / 16, value, end / 16 - address / 16 + 1);
    Touch(address / 16, uint32_t(end / 16));
}

void BlockMap::MarkUsedBlocks(uint32_t address, uint32_t length) { MarkBlockRange(address, length, 1); }

// Each block index is remapped on its own, so the marked blocks need not be contiguous. Remapped
// indexes at or beyond Blocks are dropped, and the mark is always pass 1.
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

// The radio-information block is always marked for pass 3. In a read, the contact bitmap and the
// first contact header record join it, because passes 2 and 1 decide their work from them.
void BlockMap::MarkFixedBlocks(int mode) {
    MarkBlockRange(kRadioInfoBlock, 16, 3);
    if (mode != ModeRead) return;
    if (objects_[1] > 0) MarkBlockRange(contact_layout::BitmapBase, kContactBitmapBytes, 3);
    if (objects_[0] > 0) MarkRecord(*this, ContactHeaderTable, 0, 3);
}

// Each call lowers the pass: 3 to 2, 2 to 1, and then false with the pass pinned at 0. In write
// mode, pass 2 marks nothing here and pass 1 is left to encodeWritePass. For progress passes,
// total_ is recounted after marking.
bool BlockMap::NextSpeedPass(int mode, const CommImage& image, const std::function<void()>& encodeWritePass) {
    --pass_;
    if (pass_ < 1) {
        pass_ = 0;
        return false;
    }
    if (mode == ModeWrite && pass_ == 1) {
        if (encodeWritePass) encodeWritePass();
    } else if (pass_ == 2)
        MarkPass2Blocks(mode, image);
    else if (pass_ == 1 && mode == ModeRead)
        MarkPass1Blocks(image);
    if (IsProgressPass(mode)) CountSpeedBlocks();
    return true;
}

void BlockMap::MarkPass2Blocks(int mode, const CommImage& image) {
    if (mode == ModeRadioInfo) {
        // The whole 256-byte page of the radio-information area.
        constexpr uint32_t page = RadioInfoAreaStart / 0x100 * 0x100;
        MarkBlockRange(page, RadioInfoAreaEnd + 1 - page, 1);
        return;
    }
    if (mode != ModeRead || objects_[1] <= 0) return;
    // The VFO channels are marked for pass 2 whatever the channel bitmap says.
    for (int32_t n = kMemoryChannels; n < ChannelTable.Count; ++n) {
        MarkRecord(*this, ChannelTable, n, 2);
        MarkRecord(*this, ChannelSecondTable, n, 2);
    }
    MarkRecord(*this, CallBookSlotTable, 0, 2);
    MarkRecord(*this, CallBookFlagTable, 0, 2);
    // The pass-3 contact bitmap is already in the image here. Each clear bit (used slot) selects
    // that slot's index entry.
    for (int i = 0; i < contact_layout::ListSlots; ++i)
        if (!Bit(image, contact_layout::BitmapBase, i)) MarkRecord(*this, ContactIndexTable, i, 2);
    for (const FixedRun& run : kFixedRuns) MarkRun(*this, run, 2);
    // Only the flag bytes of the message area are marked.
    MarkBlockRange(TableAddress(MessageFlagTable), kMessageFlagBytes, 2);
}

void BlockMap::MarkPass1Blocks(const CommImage& image) {
    if (objects_[0] > 0) {
        uint32_t end = 0;
        // End is read only when byte 7 of the contact header is at most 0x7F; the four bytes at
        // offset 4 then give the last address of the contact stream. Otherwise end stays 0.
        if (image.Get(contact_layout::HeaderAddress + 7) <= 0x7F) end = Le32(image, contact_layout::HeaderAddress + 4);
        // The end comes from the radio: it must lie inside the image.
        if (end >= CommImage::Size) {
            qCWarning(tzLink) << "contact database end beyond the radio memory:" << Qt::hex << end;
            end = CommImage::Size - 1;
        }
        constexpr uint32_t bank = contact_layout::Bank, used = contact_layout::BankData;
        // Marks BankData bytes of each bank from StreamBase, except the bank that reaches end,
        // which is marked only through end inclusive.
        for (uint32_t a = contact_layout::StreamBase; a <= end; a += bank)
            MarkBlockRange(a, a + used < end ? used : end - a + 1, 1);
    }
    if (objects_[1] <= 0) return;

    // Each call-book flag equal to InUse names a slot through the matching slot byte. A slot
    // beyond CallBookTable is skipped with a warning.
    for (uint32_t i = 0; i < CallBookFlagTable.Size; ++i) {
        if (image.Get(TableAddress(CallBookFlagTable) + i) != message_layout::InUse) continue;
        const uint8_t s = image.Get(TableAddress(CallBookSlotTable) + i);
        if (s >= CallBookTable.Count) {
            qCWarning(tzLink) << "call-book entry" << i << "names slot" << s;
            continue;
        }
        MarkRecord(*this, CallBookTable, s, 1);
    }

    // Written packed from entry 0: the first unused entry ends the list.
    for (int i = 0; i < contact_layout::ListSlots && !Bit(image, contact_layout::BitmapBase, i); ++i) {
        const uint32_t entry = ContactIndexTable.AddressOf(i);
        // An entry whose byte 3 is above 0x7F is skipped. Otherwise, its first four bytes give the
        // contact record number, which must lie below the record count.
        if (image.Get(entry + 3) > 0x7F) continue;
        const uint32_t n = Le32(image, entry);
        if (n >= uint32_t(ContactRecordTable.Count)) {
            qCWarning(tzLink) << "digital contact index entry" << i << "out of range:" << n;
            continue;
        }
        MarkRecord(*this, ContactRecordTable, int32_t(n), 1);
    }

    // Byte 3 of a used message's index entry names its text slot; the whole slot is read.
    const uint32_t slotBytes = MessageTextTable.AddressOf(1) - MessageTextTable.AddressOf(0);
    for (uint32_t i = 0; i < kMessageFlagBytes; ++i) {
        if (image.Get(TableAddress(MessageFlagTable) + i) != message_layout::InUse) continue;
        const uint32_t s = image.Get(MessageIndexTable.AddressOf(int32_t(i)) + 3);
        if (s >= uint32_t(MessageTextTable.Count)) {
            qCWarning(tzLink) << "prefab message" << i << "names slot" << s;
            continue;
        }
        MarkBlockRange(MessageTextTable.AddressOf(int32_t(s)), slotBytes, 1);
    }

    // For every set bit among the first Count bits, record i of each listed table is marked for
    // pass 1.
    for (const UsedTable& t : kUsedTables)
        for (int32_t i = 0; i < t.Count; ++i)
            if (Bit(image, TableAddress(t.Bitmap), i))
                for (const ImageTable* records : t.Records)
                    if (records) MarkRecord(*this, *records, i, 1);
}

// The address rounds down to its block. The result is the byte address of the first block at or
// after it that is marked with the current pass, so blocks of other passes are skipped. Example:
// address 0x105 starts at block 0x10, and a hit at block 0x12 returns 0x120. Once all passes are
// done, the result is None.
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

// A read shows progress in passes 2 and 1, and a write only in pass 1. The fixed pass 3 and every
// other mode show none.
bool BlockMap::IsProgressPass(int mode) const {
    return (pass_ == 1 && (mode == ModeRead || mode == ModeWrite)) || (pass_ == 2 && mode == ModeRead);
}

// Counts the block bytes equal to pass, scanning only flagged pages.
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

// Returns true only when the rounded percentage changes. Example: with total_ 3, successive calls
// give 33, 67 and 100. With total_ 0, the first call jumps straight to 100.
bool BlockMap::ShowSpeedProgress() {
    ++done_;
    const int p = total_ > 0 ? std::min(100, int(std::nearbyint(double(done_) / total_ * 100.0))) : 100;
    if (p == percent_) return false;
    percent_ = p;
    return true;
}
