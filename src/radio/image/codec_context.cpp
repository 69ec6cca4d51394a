/*
 * Runs each table encoder and decoder under a failure trap, holds an encoder's block marks until
 * it succeeds, and keeps a plain bit set of block numbers. RunEncoder calls BeginEncoder, the
 * encoder's writers add ranges to StagedMarks, and EndEncoder passes them to Marks only on
 * success. RunDecoder turns a failure into a message holding the spot's index and a hex dump of
 * its regions.
 */
#include "radio/image/codec_context.h"

#include "platform/tz_error.h"
#include "radio/image/image_log.h"

#include <algorithm>
#include <bit>
#include <exception>

// Example: block 22684 is 6300 blocks into its bank, past 6250, so it moves to 22684 - 6300 +
// 16384 + 50 = 32818, 50 blocks into the next bank.
uint32_t RemapBlockIndex(uint32_t block) {
    const uint32_t r = block % 16384;
    return r < 6250 ? block : block - r + 16384 + (r - 6250);
}

bool CodecContext::IsWriteAllData(int item) const {
    // Without the speed map only a factory export marks, and only for an item inside FactoryItems
    // whose flag is at least 1.
    if (UseSpeedMap) return true;
    return FactoryExport && item >= 0 && item < static_cast<int>(FactoryItems.size()) && FactoryItems[item] >= 1;
}

void CodecContext::BeginEncoder() {
    // Each encoder starts with the gate closed and must open it itself through OpenWriteGate.
    gate_ = nullptr;
    staged_.Clear();
}

void CodecContext::EndEncoder(bool ok) {
    gate_ = nullptr;
    if (ok && Marks) staged_.CommitTo(*Marks);
    staged_.Clear();
}

void StagedMarks::Add(uint32_t address, uint32_t length, bool remap) {
    if (length == 0) return;
    // The end is kept in 64 bits so a range reaching the top of the 32-bit space does not wrap.
    const uint64_t end = uint64_t{address} + length;
    if (!ranges_.empty()) {
        Range& last = ranges_.back();
        // Only the last range is tried, with the same remap flag: (0x100, 16) then (0x110, 16)
        // merge into 0x100 to 0x120, while out-of-order ranges stay separate.
        if (last.Remap == remap && address <= last.End && end >= last.From) {
            last.From = std::min<uint64_t>(last.From, address);
            last.End = std::max(last.End, end);
            return;
        }
    }
    ranges_.push_back({address, end, remap});
}

void StagedMarks::CommitTo(BlockMarks& target) {
    for (const Range& r : ranges_) {
        const auto address = static_cast<uint32_t>(r.From);
        const auto length = static_cast<uint32_t>(r.End - r.From);
        if (r.Remap)
            target.MarkUsedBlocksRemap(address, length);
        else
            target.MarkUsedBlocks(address, length);
    }
}

bool RunEncoder(CodecContext& ctx, const char* name, const std::function<void()>& encode, bool failureClearsOK) {
    ctx.BeginEncoder();
    try {
        encode();
        ctx.EndEncoder(true);
        return true;
    } catch (const ImageValueError& e) {
        ctx.EndEncoder(false);
        // The record and field, never the value, reach the log.
        qCWarning(tzImage) << name << "failed at" << e.where();
        if (failureClearsOK) ctx.CommEncodeOK = false;
        ctx.Report.Message(QString::fromLatin1(name) + QStringLiteral("Error\r\n") + e.message(), MsgIcon::Exclamation);
        return false;
    } catch (const std::exception&) {
        ctx.EndEncoder(false);
        // The reason may quote a field's value, and a field may be a key: only the codec is logged.
        qCWarning(tzImage) << name << "failed";
        if (failureClearsOK) ctx.CommEncodeOK = false;
        ctx.Report.Message(QString::fromLatin1(name) + QStringLiteral("Error"), MsgIcon::Exclamation);
        return false;
    }
}

bool RunDecoder(CodecContext& ctx, const char* name, const std::function<void(DecodeSpot&)>& decode) {
    // After one decoder has failed, every later one returns false without running.
    if (!ctx.CommDecodeOK) return false;
    DecodeSpot spot;
    try {
        decode(spot);
        return true;
    } catch (const std::exception& e) {
        qCWarning(tzImage) << name << "failed at" << spot.Index << FailureMessage(e);
        ctx.CommDecodeOK = false;
        QString text = QString::fromLatin1(name) + QStringLiteral("_Error:") + spot.Index + QStringLiteral("---");
        for (size_t i = 0; i < spot.Regions.size(); ++i) {
            const auto& region = spot.Regions[i];
            if (i > 0 || spot.BreakBeforeFirstAddress) text += QStringLiteral("\r\n");
            text += QString::number(region.Address, 16).toUpper() + QStringLiteral("\r\n");
            try {
                // A region outside the image throws before anything is appended, so its address
                // line stays without bytes.
                text += GetHexStrFromCommData(ctx.Image, region.Address, region.Length);
            } catch (const std::exception&) {
                // a region beyond the image has no bytes to show
            }
        }
        ctx.Report.Message(text);
        return false;
    }
}

QString GetHexStrFromCommData(const CommImage& image, uint32_t address, uint32_t length) {
    static const char digits[] = "0123456789ABCDEF";
    QString text;
    text.reserve(static_cast<qsizetype>(length) * 3);
    for (uint32_t i = 0; i < length; ++i) {
        const uint32_t at = address + i;
        // Breaks follow the absolute address: from 0x0E with length 4 the text is two bytes, CR
        // LF, then two bytes.
        if (i > 0) text += at % 16 == 0 ? QStringLiteral("\r\n") : QStringLiteral(" ");
        const uint8_t b = image.Get(at);
        text += QChar(digits[b >> 4]);
        text += QChar(digits[b & 15]);
    }
    return text;
}

void BlockSet::MarkBlock(uint32_t block) {
    const size_t word = block / 64;
    if (word >= bits_.size()) bits_.resize(word + 1, 0);
    bits_[word] |= uint64_t{1} << (block % 64);
}

void BlockSet::MarkUsedBlocks(uint32_t address, uint32_t length) {
    if (length == 0) return;
    // Summed in 64 bits so no wrap at the top; address 0x1F with length 2 marks blocks 1 and 2.
    const uint32_t last = static_cast<uint32_t>((uint64_t{address} + length - 1) / 16);
    for (uint32_t b = address / 16; b <= last; ++b) MarkBlock(b);
}

void BlockSet::MarkUsedBlocksRemap(uint32_t address, uint32_t length) {
    if (length == 0) return;
    const uint32_t last = static_cast<uint32_t>((uint64_t{address} + length - 1) / 16);
    for (uint32_t b = address / 16; b <= last; ++b) MarkBlock(RemapBlockIndex(b));
}

bool BlockSet::IsMarked(uint32_t block) const {
    const size_t word = block / 64;
    return word < bits_.size() && (bits_[word] >> (block % 64) & 1) != 0;
}

size_t BlockSet::Count() const {
    size_t n = 0;
    for (uint64_t w : bits_) n += static_cast<size_t>(std::popcount(w));
    return n;
}

std::vector<uint32_t> BlockSet::Blocks() const {
    std::vector<uint32_t> blocks;
    blocks.reserve(Count());
    // Clearing the lowest set bit each pass (w &= w - 1) with countr_zero as its position yields
    // blocks in ascending order, once per marked block.
    for (size_t word = 0; word < bits_.size(); ++word)
        for (uint64_t w = bits_[word]; w != 0; w &= w - 1)
            blocks.push_back(static_cast<uint32_t>(word * 64 + static_cast<size_t>(std::countr_zero(w))));
    return blocks;
}
