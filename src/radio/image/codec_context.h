#pragma once
// What every table codec works with beside its own bytes: the image, the tables, the
// reporter, where written blocks are recorded for the write transfer, the marking gate of the
// factory export, and the OK flags of the current encode or decode.
//
// An encoder runs inside RunEncoder and a decoder inside RunDecoder: they trap every failure below
// them (TzError, bounds), show the codec's label through the reporter and clear the OK flag, so no
// failure crosses into the master procedures and the later codecs still run (encode) or do nothing
// (decode). An encoder that writes a record through WriteRecord names the record and the field
// that could not be stored in its message.
#include "platform/reporter.h"
#include "platform/tz_error.h"
#include "radio/image/comm_data.h"
#include "radio/image/image_io.h"

#include <QString>

#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <memory>
#include <type_traits>
#include <vector>

struct Codeplug;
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
    Codeplug& Tables;   // the tables the encoders read or the decoders fill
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
    ImageWriter Writer(const ImageBlock& block) { return ImageWriter(Image, block, gate_, &lastField_); }
    // A writer that records its blocks whatever the gate says (entries the radio must always get).
    ImageWriter SentWriter(const ImageBlock& block) { return ImageWriter(Image, block, Sink(), &lastField_); }
    // The working field the writers of this context stored last (null after ForgetField).
    const void* LastField() const { return lastField_; }
    void ForgetField() { lastField_ = nullptr; }
    // Where a writer of its own (the contact stream) records its blocks; null: nothing is recorded.
    BlockMarks* Gate() const { return gate_; }
    // RunEncoder's: a fresh start, and the end of one encoder.
    void BeginEncoder();
    void EndEncoder(bool ok);
    void Log(const QString& text) const {
        if (CommLog) CommLog(text);
    }

private:
    BlockMarks* Sink() { return Marks ? &staged_ : nullptr; }

    BlockMarks* gate_ = nullptr;
    StagedMarks staged_;
    const void* lastField_ = nullptr;
};

// A value that its image field cannot hold, named for the user: where() is "<record> <number>" or
// "<record> <number>: <field>", value() the number it held (empty for a text: it may be a key).
class ImageValueError : public TzError {
public:
    ImageValueError(const QString& where, const QString& value)
        : TzError(ErrorKind::BadData, value.isEmpty() ? where : where + QStringLiteral(" = ") + value), where_(where) {}
    const QString& where() const { return where_; }

private:
    QString where_;
};

namespace codec_detail {

template <class T>
struct IsStdArray : std::false_type {};
template <class T, size_t N>
struct IsStdArray<std::array<T, N>> : std::true_type {};

template <class T>
QString NumberText(const T& v) {
    if constexpr (std::is_floating_point_v<T>)
        return QString::number(static_cast<double>(v), 'g', 12);
    else
        return QString::number(static_cast<qlonglong>(v));
}

// Finds the field at `at` among a record's named fields (nested records and arrays included).
struct FieldFinder {
    const void* at;
    QString field;
    QString value;
    QString prefix;

    template <class T>
    void operator()(const char* name, T& v) {
        if (!field.isEmpty()) return;
        const QString named = prefix + QLatin1String(name);
        if constexpr (std::is_arithmetic_v<T>) {
            if (static_cast<const void*>(&v) == at) field = named, value = NumberText(v);
        } else if constexpr (IsStdArray<T>::value) {
            for (size_t k = 0; k < v.size() && field.isEmpty(); ++k) {
                FieldFinder inner{at, {}, {}, {}};
                inner(name, v[k]);
                if (!inner.field.isEmpty())
                    field = named + QStringLiteral("[%1]").arg(k) +
                            inner.field.mid(static_cast<qsizetype>(std::strlen(name))),
                    value = inner.value;
            }
        } else if constexpr (requires { T::Fields(v, *this); }) {
            FieldFinder inner{at, {}, {}, named + u'.'};
            T::Fields(v, inner);
            field = inner.field;
            value = inner.value;
        } else {
            if (static_cast<const void*>(&v) == at) field = named;   // a text: never its value
        }
    }
};

}   // namespace codec_detail

// Runs write() for record `number` (1-based) of a table; a field the writers cannot store fails with
// an ImageValueError that names the record and the field.
template <class Record, class Write>
void WriteRecord(CodecContext& ctx, const char* recordName, int32_t number, Record& record, Write&& write) {
    ctx.ForgetField();
    try {
        write();
    } catch (const ImageValueError&) {
        throw;
    } catch (const TzError&) {
        codec_detail::FieldFinder find{ctx.LastField(), {}, {}, {}};
        if constexpr (std::is_arithmetic_v<Record>) {
            if (find.at == &record) find.value = codec_detail::NumberText(record);   // the record is one value
        } else if constexpr (requires { Record::Fields(record, find); }) {
            if (find.at) Record::Fields(record, find);
        }
        QString where = QStringLiteral("%1 %2").arg(QLatin1String(recordName)).arg(number);
        if (!find.field.isEmpty()) where += QStringLiteral(": ") + find.field;
        throw ImageValueError(where, find.value);
    }
}

// Where a decoder was when it failed, for its message: the loop index ("3" or "3,7") and the
// record's addresses with their lengths; empty while no record is in hand.
struct DecodeSpot {
    QString Index;
    struct Region {
        uint32_t Address;
        uint32_t Length;
    };
    std::vector<Region> Regions;
    // The optional-settings decoder's message has a line break between "---" and the first address.
    bool BreakBeforeFirstAddress = false;
    void Set(QString index, std::initializer_list<Region> regions) {
        Index = std::move(index);
        Regions.assign(regions);
    }
};

// Runs one encoder: on a failure shows "<name>Error" (followed by the record and field of an
// ImageValueError on the next line), clears CommEncodeOK (unless the encoder keeps it, as the ARC4
// keys do) and returns false.
bool RunEncoder(CodecContext& ctx, const char* name, const std::function<void()>& encode, bool failureClearsOK = true);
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
