#pragma once
// What every table codec works with beside its own bytes: the image, the working tables, the
// reporter, where written blocks are recorded for the write transfer, the marking gate of the
// factory export, and the OK flags of the current encode or decode.
//
// An encoder runs inside RunEncoder and a decoder inside RunDecoder: they trap every failure below
// them (TzError, bounds), show the codec's label through the reporter and clear the OK flag, so no
// failure crosses into the master procedures and the later codecs still run (encode) or do nothing
// (decode).
#include "platform/reporter.h"
#include "radio/image/comm_data.h"

#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

class Codeplug;
struct ContactKeySet;

// Where the encoders record the 16-byte blocks they wrote, so that a write sends exactly those.
// The link's block map implements it; tests use BlockSet.
class BlockMarks {
public:
    virtual ~BlockMarks() = default;
    // Every block from address div 16 to (address + length - 1) div 16.
    virtual void MarkUsedBlocks(uint32_t address, uint32_t length) = 0;
    // As MarkUsedBlocks, each block number first moved by RemapBlockIndex (the banked contact database).
    virtual void MarkUsedBlocksRemap(uint32_t address, uint32_t length) = 0;
};

// The block form of GetBankedAddr: a block past the 6250th of its 16384-block bank moves to the
// same distance into the next bank.
uint32_t RemapBlockIndex(uint32_t block);

// What a transfer moves: CommObj[0] above 0 = the contact database, CommObj[1] above 0 = all other data.
using CommObjChoice = std::array<int16_t, 2>;

struct CodecContext {
    CodecContext(CommImage& image, Codeplug& tables, Reporter& report, BlockMarks* marks = nullptr)
        : Image(image), Tables(tables), Report(report), Marks(marks) {}

    CommImage& Image;
    Codeplug& Tables;      // the working tables the codecs fill or read
    Reporter& Report;
    BlockMarks* Marks;   // null: nothing is recorded
    CommObjChoice CommObj{1, 1};

    // The factory export encodes with its own block map and marks only the items chosen there.
    bool UseSpeedMap = true;
    bool FactoryExport = false;
    std::array<int16_t, 19> FactoryItems{};

    bool CommEncodeOK = true;
    bool CommDecodeOK = true;

    // Step texts of the communication log while it is on (null: logging is off). Never given a secret.
    std::function<void(const QString&)> CommLog;
    // Appends a line (tag, text) to the communication day log (null: no day log is kept). The
    // optional-settings decoder reports its failure there. Never given a secret.
    std::function<void(const QString& tag, const QString& text)> SaveCommLog;

    // The write's progress window (null: none). A phase key (section "OTHER") above 0 sets the phase
    // label with the bar at 0; key 0 only moves the bar to the percent. The window lets the event
    // loop run once on each call.
    std::function<void(int32_t phaseKey, int32_t percent)> Progress;

    // The radio's contact lookup keys, collected by CompactContactList for SetCommDataByContact of the
    // same write (contact_layout.h).
    std::shared_ptr<ContactKeySet> ContactKeys;

    // The marking gate of the encoder with this factory item flag.
    bool IsWriteAllData(int item) const;
    void MarkUsedBlocks(uint32_t address, uint32_t length) const;
    void MarkUsedBlocksRemap(uint32_t address, uint32_t length) const;
    void Log(const QString& text) const { if (CommLog) CommLog(text); }
};

// Where a decoder was when it failed, for its message: the loop index ("3" or "3,7") and the
// record's addresses with their lengths; empty while no record is in hand.
struct DecodeSpot {
    QString Index;
    struct Region { uint32_t Address; uint32_t Length; };
    std::vector<Region> Regions;
    // The optional-settings decoder's message has a line break between "---" and the first address.
    bool BreakBeforeFirstAddress = false;
    void Set(QString index, std::initializer_list<Region> regions) {
        Index = std::move(index);
        Regions.assign(regions);
    }
};

// Runs one encoder: on a failure shows "<name>Error", clears CommEncodeOK (unless the encoder keeps
// it, as the ARC4 keys do) and returns false.
bool RunEncoder(CodecContext& ctx, const char* name, const std::function<void()>& encode,
                bool failureClearsOK = true);
// Runs one decoder when CommDecodeOK is still set: on a failure shows "<name>_Error:" + the spot's
// index + "---" + each region's address in hex, CR LF and its bytes (GetHexStrFromCommData), and
// clears CommDecodeOK.
bool RunDecoder(CodecContext& ctx, const char* name, const std::function<void(DecodeSpot&)>& decode);

// The image bytes from address on, two upper-case hex digits each, blank-separated, with CR LF in
// place of the blank before each byte at a multiple of 16.
QString GetHexStrFromCommData(const CommImage& image, uint32_t address, uint32_t length);

// A set of marked block numbers for tests and the factory export's map.
class BlockSet : public BlockMarks {
public:
    void MarkUsedBlocks(uint32_t address, uint32_t length) override;
    void MarkUsedBlocksRemap(uint32_t address, uint32_t length) override;
    bool IsMarked(uint32_t block) const;
    size_t Count() const;
    // The marked block numbers in ascending order.
    std::vector<uint32_t> Blocks() const;
    void Clear() { bits_.clear(); }

private:
    void MarkBlock(uint32_t block);
    std::vector<uint64_t> bits_;
};
