/*
 * Writes and reads the four report records in their stored form through each record's WalkFields
 * walk. Writer appends every field to a byte array, and Reader takes the same bytes back from a
 * given offset. Store and Load each run one walk over a record with one of these visitors. Numbers
 * are byte-swapped on big-endian hosts so the stored form stays little-endian, and texts pass
 * through the system ANSI code page.
 */
#include "aprs/aprs_layout.h"

#include "app/system_probes.h"
#include "platform/code_page.h"
#include "platform/tz_error.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace {

class Writer {
public:
    // The reserve is only a size hint; the walk alone decides the output length.
    explicit Writer(int length) : cp_(SystemAnsiCodePage()) { out.reserve(length); }

    template <class T>
    void Num(const T& value) {
        // The value is copied into a buffer first, so the reversal never touches the value itself.
        std::array<char, sizeof(T)> raw;
        std::memcpy(raw.data(), &value, sizeof(T));
        if constexpr (std::endian::native == std::endian::big) std::reverse(raw.begin(), raw.end());
        out.append(raw.data(), qsizetype(raw.size()));
    }
    template <int N>
    void Text(const FixedText<N>& t) {
        // CutBytes limits the encoded text to at most N bytes, and NUL padding brings it to
        // exactly N, so every text field keeps its fixed width.
        QByteArray bytes = CodePage::CutBytes(CodePage::Encode(t.Raw(), cp_), N, cp_);
        bytes.append(QByteArray(N - bytes.size(), '\0'));
        out.append(bytes);
    }
    template <size_t N>
    void Bytes(const std::array<uint8_t, N>& b) {
        out.append(reinterpret_cast<const char*>(b.data()), qsizetype(N));
    }

    QByteArray out;

private:
    int cp_;
};

class Reader {
public:
    Reader(const QByteArray& bytes, qsizetype offset) : bytes_(bytes), pos_(offset), cp_(SystemAnsiCodePage()) {}

    template <class T>
    void Num(T& value) {
        std::array<char, sizeof(T)> raw;
        // Take throws before anything is copied when fewer than sizeof(T) bytes remain.
        std::memcpy(raw.data(), Take(sizeof(T)), sizeof(T));
        if constexpr (std::endian::native == std::endian::big) std::reverse(raw.begin(), raw.end());
        std::memcpy(&value, raw.data(), sizeof(T));
    }
    template <int N>
    void Text(FixedText<N>& t) {
        const QString text = CodePage::Decode(QByteArray(Take(N), N), cp_);
        // A double-byte code page gives fewer characters than bytes: the rest stays NUL.
        t.Clear();
        const qsizetype n = std::min<qsizetype>(N, text.size());
        for (qsizetype i = 0; i < n; ++i) t.chars[size_t(i)] = text[i].unicode();
    }
    template <size_t N>
    void Bytes(std::array<uint8_t, N>& b) {
        std::memcpy(b.data(), Take(N), N);
    }

private:
    const char* Take(size_t n) {
        // The bounds are checked before advancing, so a short buffer throws through ThrowBadData
        // instead of reading past its end.
        if (pos_ < 0 || pos_ + qsizetype(n) > bytes_.size()) ThrowBadData(QStringLiteral("the record is cut short"));
        const char* p = bytes_.constData() + pos_;
        pos_ += qsizetype(n);
        return p;
    }

    // Held by reference, so the buffer must outlive the Reader.
    const QByteArray& bytes_;
    qsizetype pos_;
    int cp_;
};

template <class R>
QByteArray Store(const R& r, int length) {
    Writer w(length);
    WalkFields(w, r);
    return w.out;
}

template <class R>
void Load(const QByteArray& bytes, qsizetype offset, R& r) {
    Reader reader(bytes, offset);
    // The walk fills a fresh record, and r is assigned only after the whole walk succeeds, so a
    // throw part-way leaves r unchanged.
    R loaded{};
    WalkFields(reader, loaded);
    r = loaded;
}

}   // namespace

QByteArray StoreRecord(const STR_ANA_APRS_REC_INDEX& r) { return Store(r, kAnaRecBytes); }
QByteArray StoreRecord(const STR_DIGI_APRS_REC_INDEX& r) { return Store(r, kDigiRecBytes); }
QByteArray StoreRecord(const AprsShowRec& r) { return Store(r, kShowRecBytes); }
QByteArray StoreRecord(const AprsWxRec& r) { return Store(r, kWxRecBytes); }
void LoadRecord(const QByteArray& b, qsizetype o, STR_ANA_APRS_REC_INDEX& r) { Load(b, o, r); }
void LoadRecord(const QByteArray& b, qsizetype o, STR_DIGI_APRS_REC_INDEX& r) { Load(b, o, r); }
void LoadRecord(const QByteArray& b, qsizetype o, AprsShowRec& r) { Load(b, o, r); }
void LoadRecord(const QByteArray& b, qsizetype o, AprsWxRec& r) { Load(b, o, r); }
