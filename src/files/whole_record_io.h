#pragma once
// Reading and writing the whole-record files: the older own-model data files and the older
// sibling's files that the export writes. Such a file has no container, no tags and no lengths: it
// is records in their packed form (model/record_fields.h) one after the other, with a few 32-bit
// counts and byte blocks between them, so a reader finds a field only by reading all before it.
//
// A layout is walked once as a template over the direction, as the payload sections are:
// WholeRecordWriter appends each value, WholeRecordReader reads it back into the same variable.
// The reader never reads past the end: a short file is one TzError (BadData), and so is a count
// that its table cannot hold or that more bytes than the file has would be needed for.
#include "model/legacy_records.h"
#include "model/record_fields.h"
#include "platform/tz_error.h"

#include <QByteArray>
#include <QString>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <vector>

// A whole-record file of exactly this size starts with the oldest settings record: 400 unused
// bytes after the head (own and sibling files alike).
constexpr int64_t OldestHeadFileSize = 33032348;

class WholeRecordWriter {
public:
    static constexpr bool Reading = false;

    explicit WholeRecordWriter(int codePage) : codePage_(codePage) {}
    const QByteArray& Bytes() const {
        out_.resize(size_);
        return out_;
    }
    int CodePage() const { return codePage_; }
    void Reserve(qsizetype n) {
        if (n > out_.size()) out_.resize(n);
    }
    // Bytes the reader passes over: zeros.
    void Skip(int64_t n) { std::memset(Room(n), 0, static_cast<size_t>(n)); }

    // A record goes field by field into the buffer as PackInto packs it: scalars little-endian,
    // texts of characters below 0x80 byte by byte; other texts through PackInto's code-page path.
    template <class T>
    void Rec(T& value) {
        if constexpr (IsPackedScalar<T>) {
            char* p = Room(sizeof(T));
            if constexpr (std::endian::native == std::endian::little) {
                std::memcpy(p, &value, sizeof(T));
            } else {
                QByteArray bytes;
                PackInto(bytes, value, codePage_);
                std::memcpy(p, bytes.constData(), sizeof(T));
            }
        } else if constexpr (IsFixedText<T>::value) {
            char16_t any = 0;
            for (char16_t c : value.chars) any |= c;
            if (any < 0x80) {
                char* p = Room(T::Length);
                for (int k = 0; k < T::Length; ++k) p[k] = static_cast<char>(value.chars[static_cast<size_t>(k)]);
            } else {
                QByteArray bytes;
                PackInto(bytes, value, codePage_);
                Append(bytes.constData(), bytes.size());
            }
        } else if constexpr (IsStdArray<T>::value) {
            for (auto& e : value) Rec(e);
        } else {
            static_assert(FieldRecord<T>, "a field without a packed form");
            T::Fields(value, [this](const char*, auto& field) { Rec(field); });
        }
    }
    void I32(int32_t& value) { Rec(value); }
    void Block(std::vector<uint8_t>& bytes, int64_t n) {
        if (n != static_cast<int64_t>(bytes.size()))
            throw TzError(ErrorKind::Bug,
                          QStringLiteral("A block of %1 bytes announced as %2").arg(bytes.size()).arg(n));
        Append(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
    }
    // The records of a list; the list must hold exactly `count` of them.
    template <class T>
    void List(std::vector<T>& records, int32_t count, int32_t, const char* name) {
        if (count != static_cast<int64_t>(records.size()))
            throw TzError(
                ErrorKind::Bug,
                QStringLiteral("%1: %2 records counted as %3").arg(QLatin1String(name)).arg(records.size()).arg(count));
        for (T& r : records) Rec(r);
    }
    // An entry of LegacyArrayList: its count, then its bytes as a growable array. An empty array is
    // stored without dimensions; any other with one dimension whose lower bound is 0.
    void ArrayRecord(LegacyArrayRecord& r) {
        Rec(r.Count);
        int16_t dims = r.Data.empty() ? 0 : 1;
        Rec(dims);
        if (dims == 0) return;
        int32_t elements = static_cast<int32_t>(r.Data.size());
        int32_t lowerBound = 0;
        Rec(elements);
        Rec(lowerBound);
        Append(reinterpret_cast<const char*>(r.Data.data()), static_cast<qsizetype>(r.Data.size()));
    }

private:
    // n more bytes at the end, written by the caller. The buffer grows by doubling and is cut to
    // what was written when Bytes() hands it out.
    char* Room(int64_t n) {
        if (n < 0) throw TzError(ErrorKind::Bug, QStringLiteral("%1 bytes to write").arg(n));
        if (size_ + n > out_.size()) out_.resize(std::max<qsizetype>(size_ + n, 2 * out_.size() + 4096));
        char* p = out_.data() + size_;
        size_ += n;
        return p;
    }
    void Append(const char* bytes, qsizetype n) {
        if (n > 0) std::memcpy(Room(n), bytes, static_cast<size_t>(n));
    }

    mutable QByteArray out_;
    qsizetype size_ = 0;
    int codePage_;
};

class WholeRecordReader {
public:
    static constexpr bool Reading = true;

    WholeRecordReader(QByteArray bytes, int codePage) : bytes_(std::move(bytes)), codePage_(codePage) {}
    int CodePage() const { return codePage_; }
    int64_t Position() const { return pos_; }
    int64_t Remaining() const { return bytes_.size() - pos_; }
    void Skip(int64_t n) { Take(n); }
    // The next n bytes where they lie, for a reader that decodes them itself.
    const uint8_t* Bytes(int64_t n) { return Take(n); }

    template <class T>
    void Rec(T& value) {
        const int n = PackedSize(value);
        const uint8_t* p = Take(n);
        PackedReader(QByteArray::fromRawData(reinterpret_cast<const char*>(p), n), codePage_).Read(value);
    }
    void I32(int32_t& value) { Rec(value); }
    void Block(std::vector<uint8_t>& bytes, int64_t n) {
        if (n < 0 || n > Remaining())
            ThrowBadData(
                QStringLiteral("A block of %1 bytes at %2, where %3 remain").arg(n).arg(pos_).arg(Remaining()));
        const uint8_t* p = Take(n);
        bytes.assign(p, p + n);
    }
    // `count` records into a list of at most `max`; a count that the table or the file cannot hold
    // is a damaged file, found before anything is allocated.
    template <class T>
    void List(std::vector<T>& records, int32_t count, int32_t max, const char* name) {
        const T probe{};
        if (count < 0 || count > max || static_cast<int64_t>(count) * PackedSize(probe) > Remaining())
            ThrowBadData(QStringLiteral("%1: %2 records announced (at most %3, %4 bytes left)")
                             .arg(QLatin1String(name))
                             .arg(count)
                             .arg(max)
                             .arg(Remaining()));
        records.assign(static_cast<size_t>(count), T{});
        for (T& r : records) Rec(r);
    }
    void ArrayRecord(LegacyArrayRecord& r) {
        Rec(r.Count);
        int16_t dims = 0;
        Rec(dims);
        r.Data.clear();
        if (dims == 0) return;
        if (dims != 1) ThrowBadData(QStringLiteral("A byte array of %1 dimensions at %2").arg(dims).arg(pos_));
        int32_t elements = 0;
        int32_t lowerBound = 0;
        Rec(elements);
        Rec(lowerBound);
        if (elements < 0 || elements > Remaining())
            ThrowBadData(QStringLiteral("A byte array of %1 elements at %2").arg(elements).arg(pos_));
        const uint8_t* p = Take(elements);
        r.Data.assign(p, p + elements);
    }

private:
    const uint8_t* Take(int64_t n) {
        if (n < 0 || n > Remaining())
            ThrowBadData(QStringLiteral("The file ends at byte %1, inside a record that needs %2 more")
                             .arg(bytes_.size())
                             .arg(n - Remaining()));
        const auto* p = reinterpret_cast<const uint8_t*>(bytes_.constData()) + pos_;
        pos_ += n;
        return p;
    }

    QByteArray bytes_;
    int codePage_;
    int64_t pos_ = 0;
};
