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
#include "radio/image/image_io.h"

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

// The marks of the running encoder, handed on only when it succeeds: a failed encoder marks nothing.
// Adjacent ranges are gathered as they come.
class StagedMarks : public BlockMarks {
public:
    void MarkUsedBlocks(uint32_t address, uint32_t length) override { Add(address, length, false); }
    void MarkUsedBlocksRemap(uint32_t address, uint32_t length) override { Add(address, length, true); }
    void CommitTo(BlockMarks& target);
    void Clear() { ranges_.clear(); }

private:
    struct Range {
        uint64_t From;
        uint64_t End;
        bool Remap;
    };
    void Add(uint32_t address, uint32_t length, bool remap);
    std::vector<Range> ranges_;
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
    // An encoder opens the gate once for its factory item (AlwaysSent: areas the radio takes whatever
    // the factory export chose); while it is open, the writers of Writer record the blocks they touch.
    // RunEncoder closes it around each encoder and passes the blocks on to Marks when it succeeds.
    static constexpr int AlwaysSent = -1;
    void OpenWriteGate(int item) { gate_ = (item == AlwaysSent || IsWriteAllData(item)) ? Sink() : nullptr; }
    ImageWriter Writer(const ImageBlock& block) { return ImageWriter(Image, block, gate_); }
    // A writer that records its blocks whatever the gate says (entries the radio must always get).
    ImageWriter SentWriter(const ImageBlock& block) { return ImageWriter(Image, block, Sink()); }
    // Where a writer of its own (the contact stream) records its blocks; null: nothing is recorded.
    BlockMarks* Gate() const { return gate_; }
    // RunEncoder's: a fresh start, and the end of one encoder.
    void BeginEncoder();
    void EndEncoder(bool ok);
    void Log(const QString& text) const { if (CommLog) CommLog(text); }

private:
    BlockMarks* Sink() { return Marks ? &staged_ : nullptr; }

    BlockMarks* gate_ = nullptr;
    StagedMarks staged_;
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
