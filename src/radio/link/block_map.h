#pragma once
// The transfer block map: one byte per 16-byte block of the radio address space (10.6 million
// entries) telling which pass of a transfer carries the block, 0 for none.
//
// A read runs three passes, each in ascending address order: pass 3 the radio-information block and
// the index areas (the contact-list bitmap, the contact-database header); pass 2 the fixed areas and
// the used entries of the contact index; pass 1 the records the bitmaps and index tables read so far
// show as used. A write reads the radio-information block in pass 3 (for the password) and writes in
// pass 1 whatever the encoders marked. A radio-information read carries the 16 blocks of that area
// in pass 1.
//
// Values read from the radio that become addresses (contact index entries, slot numbers, the
// database end) are checked against the area they belong to; nothing marks outside the map.
//
// Every area and record a read marks is an image table of src/radio/image (its address, stride and
// size); none is written out here.
#include "radio/image/codec_context.h"
#include "radio/image/comm_data.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

enum TransferMode : int { ModeNone = 0, ModeRead = 1, ModeWrite = 2, ModeRadioInfo = 3, ModeSatelliteWrite = 9 };

class BlockMap : public BlockMarks {
public:
    static constexpr uint32_t Blocks = CommImage::Size / 16;
    static constexpr int32_t None = -16;   // FindNextMarkedBlock: no block left in the pass

    BlockMap();

    // Clears the map, marks pass 3 for the mode and starts at pass 3.
    void ResetSpeedMap(int mode, CommObjChoice objects);
    // Moves to the next pass and marks it; a write's pass 1 is marked by encodeWritePass, which
    // encodes the codeplug into the image. False when no pass is left.
    bool NextSpeedPass(int mode, const CommImage& image, const std::function<void()>& encodeWritePass = {});
    int32_t FindNextMarkedBlock(int32_t address) const;
    bool IsProgressPass(int mode) const;
    // Starts the progress count of the current pass at 0 %.
    void CountSpeedBlocks();
    // Counts one block done; true when the percentage changed (then in Percent()).
    bool ShowSpeedProgress();

    int SpeedPass() const { return pass_; }
    int Percent() const { return percent_; }
    int32_t TotalBlocks() const { return total_; }
    uint8_t Entry(uint32_t block) const { return block < Blocks ? map_[block] : 0; }
    // Blocks of the given pass value, for tests and the transfer's counts.
    int32_t CountPass(int pass) const;

    void MarkBlockRange(uint32_t address, uint32_t length, uint8_t value);
    void MarkUsedBlocks(uint32_t address, uint32_t length) override;
    void MarkUsedBlocksRemap(uint32_t address, uint32_t length) override;

    void MarkFixedBlocks(int mode);
    void MarkPass2Blocks(int mode, const CommImage& image);
    void MarkPass1Blocks(const CommImage& image);

private:
    // The map is kept in pages of 4096 blocks with a flag for each page that holds a mark, so that
    // a reset, a count and a search cost what is marked, not the 10.6 million entries.
    static constexpr uint32_t PageBlocks = 4096;
    static constexpr uint32_t Pages = (Blocks + PageBlocks - 1) / PageBlocks;
    void Touch(uint32_t firstBlock, uint32_t lastBlock);

    // Zeroed by calloc: fresh pages from the system, untouched until marked.
    struct FreeDeleter {
        void operator()(uint8_t* p) const;
    };
    std::unique_ptr<uint8_t[], FreeDeleter> map_;
    std::vector<uint8_t> dirty_;
    CommObjChoice objects_{0, 1};
    int pass_ = 0;
    int32_t total_ = 0;
    int32_t done_ = 0;
    int percent_ = 0;
};
