#include "files/compressed_contacts.h"
#include "files/widened_text.h"

#include "app/lang_text.h"
#include "app/text_helpers.h"
#include "platform/reporter.h"
#include "model/codeplug.h"
#include "model/large_pages.h"
#include "platform/tz_error.h"
#include "platform/worker_pool.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <exception>
#include <limits>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#ifdef __SSE2__
#include <emmintrin.h>
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#endif
#endif

void WarnContactTextReplacements(int32_t replacedRecords, Reporter& reporter) {
    if (replacedRecords > 0) reporter.Message(GetLangText(99160).arg(replacedRecords), MsgIcon::Exclamation);
}

namespace {

constexpr int ContactsHeadBytes = 6;

// --- Bits ----------------------------------------------------------------------------------------

// Stores a 7-bit code at byte p, bit b and advances both (the older layouts' buffer, written from
// any position). Bytes from p on are clear.
inline void Put7(uint8_t* buf, int64_t& p, int& b, unsigned c) {
    if (b <= 1) {
        buf[p] = static_cast<uint8_t>(buf[p] | (c << b));
    } else {
        buf[p] = static_cast<uint8_t>(buf[p] | ((c << b) & 0xFF));
        buf[p + 1] = static_cast<uint8_t>(c >> (8 - b));
    }
    p += (b + 7) >> 3;
    b = (b + 7) & 7;
}

// Reads the 7-bit code at byte p, bit b of bytes[0 .. size) and advances both; false when its bits
// lie beyond size. Codes at bits 0 and 1 lie in one byte, later ones reach into the next.
inline bool Get7(const uint8_t* bytes, int64_t size, int64_t& p, int& b, unsigned& c) {
    if (p < 0 || p >= size) return false;
    if (b <= 1) {
        c = (bytes[p] >> b) & 0x7F;
    } else {
        if (p + 1 >= size) return false;
        c = ((bytes[p] >> b) | (bytes[p + 1] << (8 - b))) & 0x7F;
    }
    p += (b + 7) >> 3;
    b = (b + 7) & 7;
    return true;
}

// The code of one character: its ANSI code when that is 1 to 126, else "?".
inline unsigned CodeOf(char16_t ch) { return static_cast<unsigned>(ch) - 1u < 126u ? ch : 63u; }

inline bool IsHighSurrogate(char16_t ch) { return ch >= 0xD800 && ch <= 0xDBFF; }
inline bool IsLowSurrogate(char16_t ch) { return ch >= 0xDC00 && ch <= 0xDFFF; }

// The characters of a text as its readers see it: trailing blanks dropped, then cut before the
// first NUL (RTrimAtNul).
int TrimmedLength(const char16_t* chars, int n) {
    int end = n;
    while (end > 0 && chars[end - 1] == u' ') --end;
    for (int k = 0; k < end; ++k)
        if (chars[k] == 0) return k;
    return end;
}

// Hands the codes of one text and its terminator to put: a character outside 1..126 (a
// surrogate pair counts as one character) becomes "?".
template <class Put>
void PutText(Put&& put, const char16_t* chars, int n, bool& replaced) {
    const int len = TrimmedLength(chars, n);
    for (int k = 0; k < len; ++k) {
        const char16_t ch = chars[k];
        const unsigned code = CodeOf(ch);
        if (code == 63 && ch != u'?') [[unlikely]] {
            replaced = true;
            if (IsHighSurrogate(ch) && k + 1 < len && IsLowSurrogate(chars[k + 1])) ++k;
        }
        put(code);
    }
    put(0u);
}

// Writes 7-bit codes least significant bit first, four whole bytes at a time, so nothing needs
// clearing first; the same stream as Put7 from bit 0. Flush writes the last, partial bytes.
struct CodeWriter {
    uint8_t* out;
    int64_t p = 0;
    uint64_t acc = 0;
    int bits = 0;

    void operator()(unsigned c) {
        acc |= uint64_t{c} << bits;
        bits += 7;
        if (bits >= 32) {
            const uint8_t word[4] = {static_cast<uint8_t>(acc), static_cast<uint8_t>(acc >> 8),
                                     static_cast<uint8_t>(acc >> 16), static_cast<uint8_t>(acc >> 24)};
            std::memcpy(out + p, word, 4);
            p += 4;
            acc >>= 32;
            bits -= 32;
        }
    }
    void Flush() {
        for (; bits > 0; bits -= 8, acc >>= 8) out[p++] = static_cast<uint8_t>(acc & 0xFF);
        acc = 0;
        bits = 0;
    }
};

template <class Put>
void PutTexts(Put&& put, const ContactRecord& r, bool& replaced) {
    PutText(put, r.Name.chars.data(), r.Name.Length, replaced);
    PutText(put, r.City.chars.data(), r.City.Length, replaced);
    PutText(put, r.CallSign.chars.data(), r.CallSign.Length, replaced);
    PutText(put, r.Prov.chars.data(), r.Prov.Length, replaced);
    PutText(put, r.Country.chars.data(), r.Country.Length, replaced);
    PutText(put, r.Remarks.chars.data(), r.Remarks.Length, replaced);
}

// --- Texts of plain characters, eight codes at a time ------------------------------------------------
//
// Nearly every text holds only characters 1 to 126. Such a text is taken as 16 bytes at once: its
// length as TrimmedLength finds it, and its codes packed 8 to 56 bits, written through a 64-bit
// accumulator. A text with any other character leaves this path, and the record is written by the
// character-by-character one above, which replaces and counts.

inline void Store64(uint8_t* p, uint64_t v) {
    if constexpr (std::endian::native == std::endian::big) v = __builtin_bswap64(v);
    std::memcpy(p, &v, sizeof v);
}

// Eight bytes of 7-bit codes (the top bits are dropped) as 56 bits, the first code lowest.
inline uint64_t Pack56(uint64_t x) {
    x &= 0x7F7F7F7F7F7F7F7FULL;
    x = (x & 0x007F007F007F007FULL) | ((x & 0x7F007F007F007F00ULL) >> 1);
    x = (x & 0x00003FFF00003FFFULL) | ((x & 0x3FFF00003FFF0000ULL) >> 2);
    return (x & 0x000000000FFFFFFFULL) | ((x & 0x0FFFFFFF00000000ULL) >> 4);
}

// The low k codes (k = 0 to 8) of a packed group.
inline uint64_t LowCodes(int k) { return k >= 8 ? (~uint64_t{0} >> 8) : (uint64_t{1} << (7 * k)) - 1; }

// Writes bit fields least significant bit first. Each put stores 8 bytes at the position, so the
// output needs 8 bytes of room past the last byte written.
struct FastBits {
    uint8_t* out;
    int64_t p = 0;
    uint64_t acc = 0;
    int bits = 0;   // 0 to 7 between puts

    void Put(uint64_t v, int n) {   // n <= 56
        acc |= v << bits;
        bits += n;
        Store64(out + p, acc);
        p += bits >> 3;
        acc >>= bits & ~7;
        bits &= 7;
    }
    int64_t Bytes() const { return p + (bits > 0 ? 1 : 0); }
};

struct PlainText {
    uint64_t lo = 0, hi = 0;   // the first 16 characters as bytes
    int length = 0;            // as TrimmedLength finds it
    bool plain = false;        // every character up to length is 1 to 126
};

// The first N characters at chars; 16 characters must be readable there (a text of a contact
// record is followed by more of the record), and those past N count as blanks.
template <int N>
inline PlainText ScanText(const char16_t* chars) {
    static_assert(N <= 16, "texts of the compressed form hold at most 16 characters");
    PlainText t;
#ifdef __SSE2__
    const __m128i blank = _mm_set1_epi16(' ');
    const __m128i zero = _mm_setzero_si128();
    // Lanes from N on become blanks.
    const auto keep = [](int from) {
        alignas(16) int16_t lanes[8];
        for (int k = 0; k < 8; ++k) lanes[k] = from + k < N ? int16_t{-1} : int16_t{0};
        return _mm_load_si128(reinterpret_cast<const __m128i*>(lanes));
    };
    __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(chars));
    __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(chars + 8));
    if constexpr (N < 8) {
        const __m128i m = keep(0);
        a = _mm_or_si128(_mm_and_si128(m, a), _mm_andnot_si128(m, blank));
    }
    if constexpr (N < 16) {
        const __m128i m = keep(8);
        b = _mm_or_si128(_mm_and_si128(m, b), _mm_andnot_si128(m, blank));
    }
    const auto mask = [](__m128i x, __m128i y) {
        return static_cast<unsigned>(_mm_movemask_epi8(_mm_packs_epi16(x, y)));
    };
    const unsigned nonBlank = ~mask(_mm_cmpeq_epi16(a, blank), _mm_cmpeq_epi16(b, blank)) & 0xFFFFu;
    const unsigned nul = mask(_mm_cmpeq_epi16(a, zero), _mm_cmpeq_epi16(b, zero));
    const __m128i limit = _mm_set1_epi16(126);
    const unsigned outside =
        ~mask(_mm_cmpeq_epi16(_mm_subs_epu16(a, limit), zero), _mm_cmpeq_epi16(_mm_subs_epu16(b, limit), zero)) &
        0xFFFFu;
    const __m128i bytes = _mm_packus_epi16(a, b);
    t.lo = static_cast<uint64_t>(_mm_cvtsi128_si64(bytes));
    t.hi = static_cast<uint64_t>(_mm_cvtsi128_si64(_mm_unpackhi_epi64(bytes, bytes)));
#else
    unsigned nonBlank = 0, nul = 0, outside = 0;
    for (int k = 0; k < N; ++k) {
        const char16_t ch = chars[k];
        if (ch != u' ') nonBlank |= 1u << k;
        if (ch == 0) nul |= 1u << k;
        if (ch > 126) outside |= 1u << k;
        (k < 8 ? t.lo : t.hi) |= uint64_t{static_cast<uint8_t>(ch)} << (8 * (k & 7));
    }
#endif
    const int end = nonBlank ? 32 - std::countl_zero(nonBlank) : 0;
    const int firstNul = nul ? std::countr_zero(nul) : 16;
    t.length = std::min(end, firstNul);
    t.plain = (outside & ((1u << t.length) - 1)) == 0;
    return t;
}

// The codes of a plain text and its terminator; false (nothing written) when it is not plain.
template <int N>
inline bool PutPlainText(FastBits& w, const FixedText<N>& field) {
    const PlainText t = ScanText<N>(field.chars.data());
    if (!t.plain) return false;
    const int codes = t.length + 1;
    w.Put(Pack56(t.lo) & LowCodes(std::min(t.length, 8)), 7 * std::min(codes, 8));
    if (codes > 8) {
        w.Put(Pack56(t.hi) & LowCodes(std::min(t.length - 8, 8)), 7 * std::min(codes - 8, 8));
        if (codes > 16) w.Put(0, 7);
    }
    return true;
}

// The six texts of a record from out; the bytes they take, or -1 when one is not plain (out is then
// partly written). out needs 8 bytes of room past the texts.
inline int64_t PutPlainTexts(uint8_t* out, const ContactRecord& r) {
    // Each text is followed by at least 16 characters' worth of the record.
    static_assert(offsetof(ContactRecord, Name) + 32 <= sizeof(ContactRecord) &&
                  offsetof(ContactRecord, City) + 32 <= sizeof(ContactRecord) &&
                  offsetof(ContactRecord, CallSign) + 32 <= sizeof(ContactRecord) &&
                  offsetof(ContactRecord, Prov) + 32 <= sizeof(ContactRecord) &&
                  offsetof(ContactRecord, Country) + 32 <= sizeof(ContactRecord) &&
                  offsetof(ContactRecord, Remarks) + 32 <= sizeof(ContactRecord));
    FastBits w{out};
    if (!PutPlainText(w, r.Name) || !PutPlainText(w, r.City) || !PutPlainText(w, r.CallSign) ||
        !PutPlainText(w, r.Prov) || !PutPlainText(w, r.Country) || !PutPlainText(w, r.Remarks))
        return -1;
    return w.Bytes();
}

// Reads one text up to its code 0 into a field: cut to the field, padded with blanks.
template <int N>
bool GetField(const uint8_t* bytes, int64_t size, int64_t& p, int& b, FixedText<N>& field) {
    int k = 0;
    for (;;) {
        unsigned c = 0;
        if (!Get7(bytes, size, p, b, c)) return false;
        if (c == 0) break;
        if (k < N) field.chars[static_cast<size_t>(k++)] = static_cast<char16_t>(c);
    }
    std::fill(field.chars.begin() + k, field.chars.end(), u' ');
    return true;
}

// --- Whole records ---------------------------------------------------------------------------------
//
// A record the writer made takes at most CompressedContactMaxBytes. While that many bytes and a
// word of slack remain before the list's end, a record is decoded with one check: its codes are
// taken from 64-bit loads, straight into the entry. A text longer than its field (no file of ours
// has one) leaves this path, and the record is decoded again by the checked one.

constexpr int64_t FastBytes = CompressedContactMaxBytes + 8;

inline uint64_t Load64(const uint8_t* p) {
    uint64_t v;
    std::memcpy(&v, p, sizeof v);
    if constexpr (std::endian::native == std::endian::big) v = __builtin_bswap64(v);
    return v;
}

// Eight codes from 56 bits as eight bytes, the first lowest (Pack56 backwards).
inline uint64_t Unpack56(uint64_t x) {
    x &= 0x00FFFFFFFFFFFFFFULL;
    x = (x & 0x000000000FFFFFFFULL) | ((x << 4) & 0x0FFFFFFF00000000ULL);
    x = (x & 0x00003FFF00003FFFULL) | ((x << 2) & 0x3FFF00003FFF0000ULL);
    return (x & 0x007F007F007F007FULL) | ((x << 1) & 0x7F007F007F007F00ULL);
}

// Eight byte-sized codes as eight characters at out.
inline void Widen(uint64_t x, char16_t* out) {
#ifdef __SSE2__
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out),
                     _mm_unpacklo_epi8(_mm_cvtsi64_si128(static_cast<long long>(x)), _mm_setzero_si128()));
#else
    for (int k = 0; k < 8; ++k) out[k] = static_cast<char16_t>((x >> (8 * k)) & 0xFF);
#endif
}

// One text from bit `bit` of the record's texts, eight codes at a time; false when it does not end
// within its field. The loads reach no further than a code-by-code read of N + 1 codes would.
template <int N>
inline bool FastField(const uint8_t* texts, uint32_t& bit, FixedText<N>& field) {
    constexpr int Groups = N / 8 + 1;   // the code 0 stands at index N at the latest
    constexpr uint64_t Ones = 0x0101010101010101ULL;
    char16_t* chars = field.chars.data();
    // Group g's characters into the field: whole groups straight, the last part through a buffer
    // (whose one store a copy then reads whole).
    const auto put = [chars](int g, uint64_t x) {
        if (8 * g + 8 <= N) {
            Widen(x, chars + 8 * g);
        } else if (8 * g < N) {
            alignas(16) char16_t part[8];
            Widen(x, part);
            std::memcpy(chars + 8 * g, part, sizeof(char16_t) * static_cast<size_t>(N - 8 * g));
        }
    };
    for (int g = 0; g < Groups; ++g) {
        const uint32_t at = bit + 56 * static_cast<uint32_t>(g);
        const uint64_t x = Unpack56(Load64(texts + (at >> 3)) >> (at & 7));
        const uint64_t zero = (x - Ones) & ~x & (Ones << 7);   // the lowest set bit marks the first code 0
        if (zero == 0) {
            put(g, x);
            continue;
        }
        const int z = std::countr_zero(zero) >> 3;
        const int length = 8 * g + z;
        if (length > N) return false;
        const uint64_t keep = z == 0 ? 0 : ~uint64_t{0} >> (64 - 8 * z);
        put(g, (x & keep) | (0x2020202020202020ULL & ~keep));   // blanks from the end on
        std::fill(chars + std::min(8 * g + 8, N), chars + N, u' ');
        bit += 7 * static_cast<uint32_t>(length + 1);
        return true;
    }
    return false;
}

inline int32_t HeadId(const uint8_t* h) { return h[3] | (h[4] << 8) | ((h[5] & 0x0F) << 16); }

#ifdef __SSE2__
// A text of len codes (at most N) into its field, padded with blanks. 16 codes are readable there.
template <int N>
inline void WidenText(const uint8_t* codes, int len, FixedText<N>& field) {
    const __m128i keep = _mm_cmplt_epi8(ByteLanes(), _mm_set1_epi8(static_cast<char>(len)));
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(codes));
    StoreWidened(_mm_or_si128(_mm_and_si128(keep, v), _mm_andnot_si128(keep, _mm_set1_epi8(' '))), field);
}

// Loads of 8 bytes at texts + 7 g stay inside the FastBytes after the head.
constexpr int MaxGroups = (FastBytes - ContactsHeadBytes - 8) / 7 + 1;
constexpr int Pairs = MaxGroups / 2;
static_assert(MaxGroups % 2 == 0 && Pairs > 4 && Pairs <= 8);

// The codes of a record's texts unpacked into bytes, two groups of eight in one register, for as
// many groups as the record may take (no branch on its length). Bit k of low (k < 64) or of high
// (k - 64) is set where code k is 0. With Keep the codes are stored at codes.
// Codes 14 k .. 14 k + 15 of the texts (groups 2 k and 2 k + 1) as bytes: Unpack56 on both halves.
inline __m128i UnpackPair(const uint8_t* texts, int k) {
    const auto mask = [](uint64_t m) { return _mm_set1_epi64x(static_cast<long long>(m)); };
    __m128i x = _mm_unpacklo_epi64(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(texts + 14 * k)),
                                   _mm_loadl_epi64(reinterpret_cast<const __m128i*>(texts + 14 * k + 7)));
    x = _mm_and_si128(x, mask(0x00FFFFFFFFFFFFFFULL));
    x = _mm_or_si128(_mm_and_si128(x, mask(0x000000000FFFFFFFULL)),
                     _mm_and_si128(_mm_slli_epi64(x, 4), mask(0x0FFFFFFF00000000ULL)));
    x = _mm_or_si128(_mm_and_si128(x, mask(0x00003FFF00003FFFULL)),
                     _mm_and_si128(_mm_slli_epi64(x, 2), mask(0x3FFF00003FFF0000ULL)));
    return _mm_or_si128(_mm_and_si128(x, mask(0x007F007F007F007FULL)),
                        _mm_and_si128(_mm_slli_epi64(x, 1), mask(0x7F007F007F007F00ULL)));
}

// Bit j: byte j of the pair is code 0.
inline uint64_t ZeroCodes(__m128i pair) {
    return static_cast<uint64_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(pair, _mm_setzero_si128())));
}

// The codes of a record's texts unpacked into bytes at codes, two groups of eight in one register,
// for as many groups as the record may take (no branch on its length). Bit k of low (k < 64) or of
// high (k - 64) is set where code k is 0.
inline void UnpackTexts(const uint8_t* texts, uint8_t* codes, uint64_t& low, uint64_t& high) {
    low = 0;
    high = 0;
    for (int k = 0; k < Pairs; ++k) {
        const __m128i x = UnpackPair(texts, k);
        _mm_store_si128(reinterpret_cast<__m128i*>(codes + 16 * k), x);
        if (k < 4)
            low |= ZeroCodes(x) << (16 * k);
        else
            high |= ZeroCodes(x) << (16 * (k - 4));
    }
}

// The six texts of a record at once, each widened from the unpacked codes. The bytes the texts
// take, or 0 when a text is longer than its field (or the six ends lie beyond the codes read; the
// checked decoder then decides).
inline int64_t FastTexts(const uint8_t* texts, ContactRecord& out) {
    alignas(16) uint8_t codes[16 * Pairs + 16];
    uint64_t low = 0, high = 0;   // bit k of the codes 0..63, 64..
    UnpackTexts(texts, codes, low, high);
    _mm_store_si128(reinterpret_cast<__m128i*>(codes + 16 * Pairs),
                    _mm_setzero_si128());   // read past by the last text
    int end[6];
    int n = 0;
    for (uint64_t m = low; m != 0 && n < 6; m &= m - 1) end[n++] = std::countr_zero(m);
    for (uint64_t m = high; m != 0 && n < 6; m &= m - 1) end[n++] = 64 + std::countr_zero(m);
    if (n < 6) return 0;
    const auto take = [&](int i, auto& field) {
        const int start = i == 0 ? 0 : end[i - 1] + 1;
        const int len = end[i] - start;
        if (len > field.Length) return false;
        WidenText(codes + start, len, field);
        return true;
    };
    if (!take(0, out.Name) || !take(1, out.City) || !take(2, out.CallSign) || !take(3, out.Prov) ||
        !take(4, out.Country) || !take(5, out.Remarks))
        return 0;
    return (7 * (end[5] + 1) + 7) / 8;
}
#endif

// The record at h into out, whose ID the caller has checked; the bytes used, or 0 when a text is
// longer than its field (out is then partly written).
inline int64_t FastRecord(const uint8_t* h, ContactRecord& out) {
    out.ID = HeadId(h);
    out.Valid = 1;
    out.Call_Type = static_cast<int16_t>((h[5] >> 4) & 0x03);
    out.Code = h[0] | (h[1] << 8) | (h[2] << 16);
    out.Ring = static_cast<int16_t>((h[5] >> 6) & 0x03);
    out.Reserved_Name.Clear();
    out.Reserved_City.Clear();
    out.Reserved_CallSign.Clear();
    out.Reserved_Prov.Clear();
    out.Reserved_Country.Clear();
    out.Reserved_Remarks.Clear();
    out.MyFriend = 0;
    const uint8_t* texts = h + ContactsHeadBytes;
#ifdef __SSE2__
    const int64_t used = FastTexts(texts, out);
    return used == 0 ? 0 : ContactsHeadBytes + used;
#else
    uint32_t bit = 0;
    if (!FastField(texts, bit, out.Name) || !FastField(texts, bit, out.City) || !FastField(texts, bit, out.CallSign) ||
        !FastField(texts, bit, out.Prov) || !FastField(texts, bit, out.Country) || !FastField(texts, bit, out.Remarks))
        return 0;
    return ContactsHeadBytes + (bit + 7) / 8;
#endif
}

// The bytes of the record at h, 0 when its texts do not end within the codes a fast decode reads
// (the checked decoder then finds its end). Nothing is decoded.
inline int64_t RecordBytes(const uint8_t* h) {
#ifdef __SSE2__
    // The sixth code 0 ends the record; most records end within the first 64 codes.
    const uint8_t* texts = h + ContactsHeadBytes;
    uint64_t m = 0;
    for (int k = 0; k < 4; ++k) m |= ZeroCodes(UnpackPair(texts, k)) << (16 * k);
    // The five code 0s before it dropped, lowest first (no population count: without the
    // processor's instruction for it, that is a call).
    int skip = 5, offset = 0;
    for (; skip > 0 && m != 0; --skip) m &= m - 1;
    if (m == 0) {
        offset = 64;
        for (int k = 4; k < Pairs; ++k) m |= ZeroCodes(UnpackPair(texts, k)) << (16 * (k - 4));
        for (; skip > 0 && m != 0; --skip) m &= m - 1;
    }
    if (m == 0) return 0;
    const int last = offset + std::countr_zero(m);
    return ContactsHeadBytes + (7 * (last + 1) + 7) / 8;
#else
    ContactRecord probe;
    return FastRecord(h, probe);
#endif
}

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define TZ_WIDE_SCAN 1
#define TZ_WIDE_TARGET __attribute__((target("avx512f,avx512bw,avx512vbmi,bmi2,popcnt")))

// Bit k set where code k of the 64 codes at `from` is 0 (only the `readable` bytes are loaded).
TZ_WIDE_TARGET inline uint64_t WideZeroCodes(const uint8_t* from, __mmask64 readable) {
    // Lane i takes bytes 7 i .. 7 i + 7, so that its byte j, shifted by 7 j bits, starts with code
    // 8 i + j.
    alignas(64) static constexpr auto gather = [] {
        std::array<uint8_t, 64> a{};
        for (size_t k = 0; k < 64; ++k) a[k] = static_cast<uint8_t>(7 * (k / 8) + k % 8);
        return a;
    }();
    alignas(64) static constexpr auto shifts = [] {
        std::array<uint8_t, 64> a{};
        for (size_t k = 0; k < 64; ++k) a[k] = static_cast<uint8_t>(7 * (k % 8));
        return a;
    }();
    const __m512i bytes = _mm512_maskz_loadu_epi8(readable, from);
    const __m512i lanes = _mm512_maskz_permutexvar_epi8(~__mmask64{0}, _mm512_load_si512(gather.data()), bytes);
    const __m512i codes = _mm512_maskz_multishift_epi64_epi8(~__mmask64{0}, _mm512_load_si512(shifts.data()), lanes);
    return static_cast<uint64_t>(_mm512_testn_epi8_mask(codes, _mm512_set1_epi8(0x7F)));
}

// RecordBytes on processors with byte permutes and multi-shifts (checked at run time): the codes
// are unpacked 64 at a time, and the sixth code 0 is picked out of the mask in one step.
TZ_WIDE_TARGET inline int64_t RecordBytesWide(const uint8_t* h) {
    const uint8_t* texts = h + ContactsHeadBytes;
    // Codes 0 .. 63 from 56 bytes; as in RecordBytes, the record may end within codes 64 .. 95.
    const uint64_t low = WideZeroCodes(texts, 0x00FFFFFFFFFFFFFFULL);
    if (const uint64_t sixth = _pdep_u64(uint64_t{1} << 5, low))
        return ContactsHeadBytes + (7 * (std::countr_zero(sixth) + 1) + 7) / 8;
    const uint64_t high = WideZeroCodes(texts + 56, 0x00000000FFFFFFFFULL) & 0xFFFFFFFFULL;
    const auto seen = static_cast<unsigned>(_mm_popcnt_u64(low));
    const uint64_t sixth = _pdep_u64(uint64_t{1} << (5 - seen), high);
    if (sixth == 0) return 0;
    return ContactsHeadBytes + (7 * (64 + std::countr_zero(sixth) + 1) + 7) / 8;
}

bool HasWideScan() {
    static const bool has = __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
                            __builtin_cpu_supports("avx512vbmi") && __builtin_cpu_supports("bmi2") &&
                            __builtin_cpu_supports("popcnt");
    return has;
}
#endif

// An entry that no record of the list fills: not in use, numbered by its index, texts blank.
const ContactRecord& BlankContact() {
    static const ContactRecord blank = [] {
        ContactRecord r;
        r.Name = "";
        r.City = "";
        r.CallSign = "";
        r.Prov = "";
        r.Country = "";
        r.Remarks = "";
        return r;
    }();
    return blank;
}

void FillBlank(std::span<ContactRecord> table, int64_t from, int64_t to) {
    const ContactRecord& blank = BlankContact();
    for (int64_t i = from; i < to; ++i) {
        ContactRecord& r = table[static_cast<size_t>(i)];
        r = blank;
        r.ID = static_cast<int32_t>(i + 1);
        r.Code = static_cast<int32_t>(i + 1);
    }
}

// Entries from .. to-1 all zero bytes; a page that is zero already is only read, never written,
// so that pages nothing has touched stay without memory.
void FillZero(std::span<ContactRecord> table, int64_t from, int64_t to) {
    if (to <= from) return;
    constexpr size_t Chunk = 4096;
    static const unsigned char zeros[Chunk] = {};
    auto* p = reinterpret_cast<unsigned char*>(table.data() + from);
    const size_t total = static_cast<size_t>(to - from) * sizeof(ContactRecord);
    for (size_t at = 0; at < total;) {
        // Chunks end on page bounds, so that each page is judged by its own bytes.
        const auto address = reinterpret_cast<uintptr_t>(p + at);
        const size_t n = std::min(Chunk - address % Chunk, total - at);
        if (std::memcmp(p + at, zeros, n) != 0) std::memset(p + at, 0, n);
        at += n;
    }
}

void FillFree(std::span<ContactRecord> table, int64_t from, int64_t to, ListEntries others) {
    if (others == ListEntries::Zeroed)
        FillZero(table, from, to);
    else
        FillBlank(table, from, to);
}

QString GetText(const uint8_t* bytes, int64_t size, int32_t& p, int32_t& b) {
    int64_t pos = p;
    int bit = b;
    QString text;
    for (;;) {
        unsigned c = 0;
        if (!Get7(bytes, size, pos, bit, c))
            ThrowBadData(QStringLiteral("A compressed text runs past the end of its data at byte %1").arg(pos));
        if (c == 0) break;
        text.append(QChar(static_cast<char16_t>(c)));
    }
    p = static_cast<int32_t>(pos);
    b = bit;
    return text;
}

ContactRecord GetRecord(const uint8_t* bytes, int64_t size, int32_t& p) {
    int64_t pos = p;
    ContactRecord r;
    if (!DecompressContact(bytes, size, pos, r))
        ThrowBadData(QStringLiteral("A compressed contact runs past the end of its data at byte %1").arg(p));
    p = static_cast<int32_t>(pos);
    return r;
}

// Fills the compression buffer from a list of records.
void FillCompressionBuffer(std::span<const ContactRecord> table, const char* recordName) {
    ContactCompressionBuffer& buffer = CompressionBuffer();
    int32_t replaced = 0;
    buffer.Count = 0;
    const int64_t n = CompressContactList(table, buffer.Bytes, 0, recordName, replaced);
    buffer.Count = static_cast<int32_t>(n);
}

bool ReadIntoTable(std::span<ContactRecord> table, int32_t n, Reporter& reporter) {
    const ContactCompressionBuffer& buffer = CompressionBuffer();
    return ReadCompressedContacts(buffer.Bytes.data(),
                                  std::min<int64_t>(buffer.Count, static_cast<int64_t>(buffer.Bytes.size())), table, n,
                                  reporter);
}

}   // namespace

bool ReadCompressedContacts(const uint8_t* bytes, int64_t size, std::span<ContactRecord> table, int32_t n,
                            Reporter& reporter) {
    if (n < 0 || n > static_cast<int64_t>(table.size()))
        ThrowBadData(QStringLiteral("%1 compressed contacts announced for a table of %2").arg(n).arg(table.size()));
    int64_t p = 0;
    for (int32_t i = 0; i < n; ++i) {
        ContactRecord r;
        const bool whole = DecompressContact(bytes, size, p, r);
        if (whole) table[static_cast<size_t>(i)] = r;
        if (!whole || p >= size) {
            // The data ran out: this record and those after it are not in use.
            for (int32_t k = i; k < n; ++k) table[static_cast<size_t>(k)].Valid = 0;
            reporter.Message(QStringLiteral("Open file RX_Contact Error!"), MsgIcon::Exclamation);
            return false;
        }
    }
    return true;
}

// --- The codec ---------------------------------------------------------------------------------

namespace {

// CompressContact into out, which has room for CompressedContactMaxBytes + SlackBytes.
constexpr int SlackBytes = 8;

int EncodeContact(const ContactRecord& r, uint8_t* out, bool& replaced, const FieldRef& at) {
    const auto fail = [&at](const char* field, int64_t value) {
        return FieldError({at.Record, at.Number, field}, QString::number(value));
    };
    if (r.Code < 0 || r.Code > 0xFFFFFF) throw fail("Code", r.Code);
    if (r.ID < 0 || r.ID > 0xFFFFF) throw fail("ID", r.ID);
    if (r.Call_Type < 0 || r.Call_Type > 3) throw fail("Call_Type", r.Call_Type);
    if (r.Ring < 0 || r.Ring > 3) throw fail("Ring", r.Ring);

    out[0] = static_cast<uint8_t>(r.Code & 0xFF);
    out[1] = static_cast<uint8_t>((r.Code >> 8) & 0xFF);
    out[2] = static_cast<uint8_t>((r.Code >> 16) & 0xFF);
    out[3] = static_cast<uint8_t>(r.ID & 0xFF);
    out[4] = static_cast<uint8_t>((r.ID >> 8) & 0xFF);
    out[5] = static_cast<uint8_t>(((r.ID >> 16) & 0x0F) | (r.Call_Type << 4) | (r.Ring << 6));
    const int64_t plain = PutPlainTexts(out + ContactsHeadBytes, r);
    if (plain >= 0) [[likely]]
        return static_cast<int>(ContactsHeadBytes + plain);
    CodeWriter put{out + ContactsHeadBytes};
    PutTexts(put, r, replaced);
    put.Flush();
    return static_cast<int>(ContactsHeadBytes + put.p);
}

}   // namespace

int CompressContact(const ContactRecord& r, uint8_t* out, bool& replaced, const FieldRef& at) {
    uint8_t bytes[CompressedContactMaxBytes + SlackBytes];
    const int n = EncodeContact(r, bytes, replaced, at);
    std::memcpy(out, bytes, static_cast<size_t>(n));
    return n;
}

bool DecompressContact(const uint8_t* bytes, int64_t size, int64_t& p, ContactRecord& out) {
    // Room for the longest record: decoded from whole words, unless a text is longer than its field.
    if (p >= 0 && size - p >= FastBytes) {
        if (const int64_t used = FastRecord(bytes + p, out)) {
            p += used;
            return true;
        }
    }
    if (p < 0 || size - p < ContactsHeadBytes) {
        p = size + 1;
        return false;
    }
    const uint8_t* h = bytes + p;
    out = ContactRecord{};
    out.Code = h[0] | (h[1] << 8) | (h[2] << 16);
    out.ID = h[3] | (h[4] << 8) | ((h[5] & 0x0F) << 16);
    out.Call_Type = static_cast<int16_t>((h[5] >> 4) & 0x03);
    out.Ring = static_cast<int16_t>((h[5] >> 6) & 0x03);
    out.Valid = 1;
    p += ContactsHeadBytes;
    int b = 0;
    if (!GetField(bytes, size, p, b, out.Name) || !GetField(bytes, size, p, b, out.City) ||
        !GetField(bytes, size, p, b, out.CallSign) || !GetField(bytes, size, p, b, out.Prov) ||
        !GetField(bytes, size, p, b, out.Country) || !GetField(bytes, size, p, b, out.Remarks)) {
        p = size + 1;
        return false;
    }
    if (b != 0) ++p;
    return true;
}

bool SkipCompressedContact(const uint8_t* bytes, int64_t size, int64_t& p, int32_t& id) {
    // Texts longer than their fields take as many bytes as the checked reading finds.
    if (p >= 0 && size - p >= FastBytes) {
        if (const int64_t used = RecordBytes(bytes + p)) {
            id = HeadId(bytes + p);
            p += used;
            return true;
        }
    }
    ContactRecord r;
    const bool whole = DecompressContact(bytes, size, p, r);
    id = r.ID;
    return whole;
}

namespace {

// Whether two records are the same bytes (as memcmp finds, without a call per record).
inline bool SameBytes(const ContactRecord& a, const ContactRecord& b) {
#ifdef __SSE2__
    constexpr size_t N = sizeof(ContactRecord);
    static_assert(N >= 16);
    const auto* p = reinterpret_cast<const char*>(&a);
    const auto* q = reinterpret_cast<const char*>(&b);
    const auto differ = [p, q](size_t at) {
        return _mm_xor_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + at)),
                             _mm_loadu_si128(reinterpret_cast<const __m128i*>(q + at)));
    };
    __m128i any = differ(N - 16);   // the last 16 bytes, overlapping when N is no multiple of 16
    for (size_t at = 0; at + 16 <= N; at += 16) any = _mm_or_si128(any, differ(at));
    return _mm_movemask_epi8(_mm_cmpeq_epi8(any, _mm_setzero_si128())) == 0xFFFF;
#else
    return std::memcmp(&a, &b, sizeof a) == 0;
#endif
}

// What one pass over a run of table entries found beside its bytes.
struct PassFindings {
    int32_t replaced = 0;
    std::vector<int32_t> friends;
    int64_t firstDiffer = -1, endDiffer = -1;
};

// Compresses the entries [from, to) of the table, appending their records to out. Records are
// encoded into a block that stays in the cache and appended whole, so out is never zero-filled
// before it is written.
void CompressRun(std::span<const ContactRecord> table, int64_t from, int64_t to, std::vector<uint8_t>& out,
                 const char* recordName, bool withFriends, const ContactRecord* image, PassFindings& found) {
    const int64_t tableSize = static_cast<int64_t>(table.size());
    constexpr int BlockBytes = 16384;
    uint8_t block[BlockBytes];
    int used = 0;
    constexpr int64_t Ahead = 8;   // records fetched ahead of the one being encoded
    for (int64_t i = from; i < to; ++i) {
        const ContactRecord& r = table[static_cast<size_t>(i)];
        if (i + Ahead < to) {
            const char* next = reinterpret_cast<const char*>(&table[static_cast<size_t>(i + Ahead)]);
            for (size_t at = 0; at < sizeof(ContactRecord); at += 64) __builtin_prefetch(next + at);
            if (image) {
                const char* was = reinterpret_cast<const char*>(&image[i + Ahead]);
                for (size_t at = 0; at < sizeof(ContactRecord); at += 64) __builtin_prefetch(was + at);
            }
        }
        // The record is in the cache now: comparing it here spares a second pass over the table.
        if (image && !SameBytes(r, image[i])) {
            if (found.firstDiffer < 0) found.firstDiffer = i;
            found.endDiffer = i + 1;
        }
        if (r.Valid <= 0) continue;
        const int number = static_cast<int>(i + 1);
        // The reader puts a record at ID - 1: an ID outside the table would make the file unreadable.
        if (r.ID < 1 || r.ID > tableSize) throw FieldError({recordName, number, "ID"}, QString::number(r.ID));
        if (used > BlockBytes - CompressedContactMaxBytes - SlackBytes) {
            out.insert(out.end(), block, block + used);
            used = 0;
        }
        bool replaced = false;
        used += EncodeContact(r, block + used, replaced, {recordName, number, ""});
        if (replaced) ++found.replaced;
        if (withFriends && r.Call_Type == 0 && r.MyFriend != 0) found.friends.push_back(static_cast<int32_t>(i));
    }
    out.insert(out.end(), block, block + used);
}

// A large table is compressed in a few runs at once: one core alone is bound by its memory
// bandwidth (a full database and its image are 200 MB read per save). Runs write into buffers of
// the job and are placed one after another in table order, so the bytes are the same; the first
// run may write straight into the output instead. The buffers go with the job: kept, they would
// hold megabytes for the rest of the run.
constexpr int64_t EntriesPerRun = 65536;
constexpr size_t MaxRuns = 4;

size_t RunsFor(int64_t entries) {
    return std::clamp<size_t>(static_cast<size_t>(entries / EntriesPerRun), 1, std::min(MaxRuns, WorkerCount() + 1));
}

using RunBuffers = std::array<std::vector<uint8_t>, MaxRuns>;

// The first failure in table order is the one a single pass would have met.
void RethrowFirst(const std::array<std::exception_ptr, MaxRuns>& failed) {
    for (const std::exception_ptr& e : failed)
        if (e) std::rethrow_exception(e);
}

// Room for `bytes` in out, in large pages where it is new: tens of megabytes are written there at once.
void ReserveLarge(std::vector<uint8_t>& out, size_t bytes) {
    if (bytes <= out.capacity()) return;
    out.reserve(bytes);
    AdviseLargePages(out.data(), out.capacity());
}

// The compressed list of the last job that was given a mark, with what its pass found: a job for
// entries of the same mark (nothing written since) places these bytes instead of compressing. An
// open keeps the list it read the same way, its bytes shared with the pages still to be decoded;
// the first job that places it checks first that a compression would give the same bytes.
struct KeptList {
    uint64_t mark = 0;
    bool withFriends = false;
    ListBytes bytes;   // the extra byte at the end included
    int32_t replaced = 0;
    std::vector<int32_t> friends;
    // A list as an open read it, not checked yet: where the records of each page begin.
    std::vector<int64_t> starts;
};
std::mutex keptListLock;
KeptList& Kept() {
    static KeptList kept;
    return kept;
}

// The memory of a payload that no database decodes pages from any more, for the next open to read
// into: it has its pages from the system already. Its own lock: a payload goes back when the last
// owner of its list lets go, which may be under keptListLock.
std::mutex spareLock;
std::vector<uint8_t>& SparePayload() {
    // Never destroyed: a payload may come back while the program's sets go at exit.
    static auto* const spare = new std::vector<uint8_t>;
    return *spare;
}

void KeepSparePayload(std::vector<uint8_t>&& bytes) {
    if (bytes.capacity() == 0) return;
    std::vector<uint8_t> dropped;
    {
        const std::lock_guard lock(spareLock);
        if (bytes.capacity() > SparePayload().capacity()) std::swap(bytes, SparePayload());
        dropped = std::move(bytes);
    }
}

// The list of the last open, until the open is done and keeps it (KeepOpenedContactList).
struct OpenedList {
    const ContactDatabase::Filler* filler = nullptr;   // the fill that decodes its pages
    std::weak_ptr<const void> owner;                   // what keeps its bytes
    std::span<const uint8_t> bytes;
    std::vector<int64_t> starts;
};
OpenedList& Opened() {
    static OpenedList opened;
    return opened;
}

#ifdef __SSE2__
// The bytes of the record at h (FastBytes of them readable) when they are what a compression of the
// record they decode to writes; else 0, and the decode and the compression decide. Every head is;
// the texts are when each fits its field and ends in no blank, no code is 127 (stored as "?"), and
// the bits after the last code are clear.
inline int64_t CompressedAsIs(const uint8_t* h) {
    constexpr int Fields[6] = {decltype(ContactRecord::Name)::Length,     decltype(ContactRecord::City)::Length,
                               decltype(ContactRecord::CallSign)::Length, decltype(ContactRecord::Prov)::Length,
                               decltype(ContactRecord::Country)::Length,  decltype(ContactRecord::Remarks)::Length};
    const uint8_t* texts = h + ContactsHeadBytes;
    // Bit k of [0] (k < 64) or of [1] (k - 64): code k is 0, 127, a blank.
    uint64_t zero[2] = {}, seven[2] = {}, blank[2] = {};
    for (int k = 0; k < Pairs; ++k) {
        const __m128i x = UnpackPair(texts, k);
        const auto where = [&x](char c) {
            return static_cast<uint64_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(x, _mm_set1_epi8(c))));
        };
        const int word = k < 4 ? 0 : 1, shift = 16 * (k & 3);
        zero[word] |= where(0) << shift;
        seven[word] |= where(127) << shift;
        blank[word] |= where(' ') << shift;
    }
    int end[6];
    int n = 0;
    for (uint64_t m = zero[0]; m != 0 && n < 6; m &= m - 1) end[n++] = std::countr_zero(m);
    for (uint64_t m = zero[1]; m != 0 && n < 6; m &= m - 1) end[n++] = 64 + std::countr_zero(m);
    if (n < 6) return 0;
    for (int i = 0, start = 0; i < 6; start = end[i++] + 1)
        if (end[i] - start > Fields[i]) return 0;
    // Codes 0 .. last-1 (the last is the record's last code 0): none 127, none a blank before a 0.
    const int last = end[5];
    const auto below = [](int k) { return k >= 64 ? ~uint64_t{0} : (uint64_t{1} << k) - 1; };
    const uint64_t within[2] = {below(last), last > 64 ? below(last - 64) : 0};
    const uint64_t beforeZero[2] = {(zero[0] >> 1) | (zero[1] << 63), zero[1] >> 1};
    for (int w = 0; w < 2; ++w)
        if (((seven[w] | (blank[w] & beforeZero[w])) & within[w]) != 0) return 0;
    const int bits = 7 * (last + 1);
    const int bytes = (bits + 7) / 8;
    if (bits % 8 != 0 && (texts[bytes - 1] >> (bits % 8)) != 0) return 0;
    return ContactsHeadBytes + bytes;
}
#endif

// Whether the records of bytes[from, to) are each the bytes that a compression of the record they
// decode to gives (no character lost, no text cut or trimmed, no stray bit). friends gets the index
// of every record that is a friend, given the entries whose MyFriend is set (marks, ascending).
bool SameAsCompressed(const uint8_t* bytes, int64_t n, int64_t from, int64_t to, std::span<const int32_t> marks,
                      std::vector<int32_t>& friends) {
    auto mark = marks.begin();
    const auto friendAt = [&](int32_t index, int callType) {
        while (mark != marks.end() && *mark < index) ++mark;
        if (callType == 0 && mark != marks.end() && *mark == index) friends.push_back(index);
    };
    ContactRecord r;
    uint8_t again[CompressedContactMaxBytes + SlackBytes];
    int64_t p = from;
    while (p < to) {
#ifdef __SSE2__
        if (n - p >= FastBytes) {
            if (const int64_t used = CompressedAsIs(bytes + p)) {
                friendAt(HeadId(bytes + p) - 1, (bytes[p + 5] >> 4) & 0x03);
                p += used;
                continue;
            }
        }
#endif
        const int64_t at = p;
        if (!DecompressContact(bytes, n, p, r) || p > to) return false;
        bool replaced = false;
        int used = 0;
        try {
            used = EncodeContact(r, again, replaced, {"Contact database", r.ID, ""});
        } catch (const std::exception&) {
            return false;
        }
        if (replaced || used != p - at || std::memcmp(again, bytes + at, static_cast<size_t>(used)) != 0) return false;
        friendAt(r.ID - 1, r.Call_Type);
    }
    return p == to;
}

}   // namespace

struct ContactListJob::Runs {
    std::span<const ContactRecord> table;
    const char* recordName;
    bool findFriends;
    const ContactRecord* image;
    FirstRun first;
    uint64_t mark = 0;
    // A database whose entries are taken only when they are compressed.
    const ContactDatabase* db = nullptr;
    // The kept list is this job's: nothing to compress. Only without an image to compare with, or
    // with the entries themselves as the image (then none differs).
    bool reuse = false;
    KeptList kept{};   // its copy
    // The kept list is one an open read: checked in parts of its pages on the helpers first.
    std::vector<int32_t> marks{};
    std::vector<std::vector<int32_t>> checkedFriends{};
    std::unique_ptr<bool[]> same{};
    size_t count = 1;
    std::array<PassFindings, MaxRuns> found{};
    std::array<std::exception_ptr, MaxRuns> failed{};
    RunBuffers buffers{};
    WorkerGroup helpers{};   // last: waited for before anything they write is gone

    int64_t Bound(size_t run) const {
        return static_cast<int64_t>(table.size()) * static_cast<int64_t>(run) / static_cast<int64_t>(count);
    }
    void Run(size_t run, std::vector<uint8_t>& into) noexcept {
        try {
            CompressRun(table, Bound(run), Bound(run + 1), into, recordName, findFriends, image, found[run]);
        } catch (...) {
            failed[run] = std::current_exception();
        }
    }
    // The runs of a compression on the helpers, but for the first with FirstRun::AtPlace.
    void Start() {
        count = RunsFor(static_cast<int64_t>(table.size()));
        for (size_t run = first == FirstRun::AtPlace ? 1 : 0; run < count; ++run) {
            std::vector<uint8_t>& into = buffers[run];
            // Room for the run's worst case at once: only the pages written are ever touched, and the
            // buffer never moves while it grows.
            into.reserve(static_cast<size_t>(Bound(run + 1) - Bound(run)) * CompressedContactMaxBytes);
            helpers.Run([this, run, &into] { Run(run, into); });
        }
    }
    // Set by PlaceApart: the buffer that Place writes, kept as it is.
    std::shared_ptr<const std::vector<uint8_t>> placedApart{};
    // The check of an opened list, a part of its pages each: the first at Place, on the caller's
    // thread, the others on the helpers from now. The caller writes the sections before the
    // database first, so each helper is given two parts for its one.
    void StartCheck() {
        count = std::clamp<size_t>(kept.starts.size() - 1, 1, 2 * WorkerCount() + 1);
        checkedFriends.resize(count);
        same = std::make_unique<bool[]>(count);
        for (size_t part = 1; part < count; ++part) helpers.Run([this, part] { Check(part); });
    }
    void Check(size_t part) noexcept {
        const std::vector<int64_t>& at = kept.starts;
        const std::span<const uint8_t> bytes = kept.bytes.bytes;
        const size_t pages = at.size() - 1;
        try {
            same[part] = SameAsCompressed(bytes.data(), static_cast<int64_t>(bytes.size()), at[pages * part / count],
                                          at[pages * (part + 1) / count], marks, checkedFriends[part]);
        } catch (...) {
            same[part] = false;
        }
    }
};

ContactListJob::ContactListJob(std::span<const ContactRecord> table, const char* recordName, bool findFriends,
                               const ContactRecord* image, FirstRun first, uint64_t mark)
    : runs_(new Runs{table, recordName, findFriends, image, first, mark}) {
    Runs& r = *runs_;
    if (mark != 0 && (image == nullptr || image == table.data())) {
        const std::lock_guard lock(keptListLock);
        r.reuse = Kept().mark == mark && Kept().withFriends == findFriends && Kept().starts.empty();
        if (r.reuse) r.kept = Kept();
    }
    if (!r.reuse) r.Start();
}

ContactListJob::ContactListJob(const ContactDatabase& db, const char* recordName, const ContactRecord* image)
    : runs_(new Runs{{}, recordName, true, image, FirstRun::Ahead, db.Mark()}) {
    Runs& r = *runs_;
    r.db = &db;
    if (r.mark != 0 && image == nullptr) {
        const std::lock_guard lock(keptListLock);
        r.reuse = Kept().mark == r.mark && Kept().withFriends;
        if (r.reuse) r.kept = Kept();
    }
    if (r.reuse && !r.kept.starts.empty()) {
        r.marks = db.MyFriendMarks();
        r.StartCheck();
        return;
    }
    if (r.reuse) return;
    r.table = {db.begin(), db.end()};
    r.Start();
}

ContactListJob::~ContactListJob() {
    runs_->helpers.Wait();   // the runs catch their own failures
}

ListBytes ContactListJob::PlaceApart(int32_t& replacedRecords, std::vector<int32_t>* friends, EntryRange* differ) {
    Runs& r = *runs_;
    auto list = std::make_shared<std::vector<uint8_t>>();
    r.placedApart = list;
    Place(*list, 0, replacedRecords, 0, friends, differ);
    if (r.reuse) return r.kept.bytes;
    return ListBytes::Of(std::move(list));
}

int64_t ContactListJob::Place(std::vector<uint8_t>& out, size_t pos, int32_t& replacedRecords, size_t roomAfter,
                              std::vector<int32_t>* friends, EntryRange* differ) {
    Runs& r = *runs_;
    if (r.reuse && !r.kept.starts.empty()) {
        // An opened list: placed when every part proved the same as a compression, else compressed.
        r.Check(0);
        r.helpers.Wait();
        const bool same = std::all_of(r.same.get(), r.same.get() + r.count, [](bool b) { return b; });
        if (same) {
            r.kept.starts.clear();
            r.kept.replaced = 0;
            r.kept.friends.clear();
            for (size_t part = 0; part < r.count; ++part)
                r.kept.friends.insert(r.kept.friends.end(), r.checkedFriends[part].begin(),
                                      r.checkedFriends[part].end());
            const std::lock_guard lock(keptListLock);
            if (Kept().bytes.Same(r.kept.bytes)) Kept() = r.kept;
        } else {
            r.reuse = false;
            r.table = {r.db->begin(), r.db->end()};
            r.first = FirstRun::AtPlace;
            r.Start();
        }
    }
    if (r.reuse) {
        const KeptList& kept = r.kept;
        replacedRecords += kept.replaced;
        if (friends) *friends = kept.friends;
        if (differ) *differ = EntryRange{};
        const std::span<const uint8_t> bytes = kept.bytes.bytes;
        if (r.placedApart) return static_cast<int64_t>(bytes.size());   // handed out as they are
        out.resize(pos);
        ReserveLarge(out, pos + bytes.size() + roomAfter);
        out.insert(out.end(), bytes.begin(), bytes.end());
        return static_cast<int64_t>(bytes.size());
    }
    // Room for the largest list is reserved once; pages of it that the list does not reach are
    // never touched.
    out.resize(pos);
    ReserveLarge(out, pos + r.table.size() * CompressedContactMaxBytes + 1 + roomAfter);
    const size_t firstBuffered = r.first == FirstRun::AtPlace ? 1 : 0;
    if (firstBuffered == 1) r.Run(0, out);
    r.helpers.Wait();
    RethrowFirst(r.failed);

    // The buffered runs go after what out holds. Appended into the reserved room, not resized and
    // then copied over: a resize would first clear every byte they take.
    for (size_t run = firstBuffered; run < r.count; ++run) {
        const std::vector<uint8_t>& bytes = r.buffers[run];
        out.insert(out.end(), bytes.begin(), bytes.end());
    }

    if (friends) friends->clear();
    int64_t firstDiffer = -1, endDiffer = -1;
    int32_t replaced = 0;
    for (size_t run = 0; run < r.count; ++run) {
        const PassFindings& f = r.found[run];
        replaced += f.replaced;
        if (friends) friends->insert(friends->end(), f.friends.begin(), f.friends.end());
        if (f.firstDiffer >= 0) {
            if (firstDiffer < 0) firstDiffer = f.firstDiffer;
            endDiffer = f.endDiffer;
        }
    }
    replacedRecords += replaced;
    out.push_back(0);   // the extra byte the readers expect
    if (r.mark != 0 && (friends != nullptr || !r.findFriends)) {
        const std::lock_guard lock(keptListLock);
        KeptList& kept = Kept();
        kept.mark = r.mark;
        kept.withFriends = r.findFriends;
        kept.bytes = ListBytes::Of(r.placedApart ? r.placedApart
                                                 : std::make_shared<const std::vector<uint8_t>>(
                                                       out.begin() + static_cast<std::ptrdiff_t>(pos), out.end()));
        kept.replaced = replaced;
        kept.friends = friends ? *friends : std::vector<int32_t>{};
        kept.starts.clear();
    }
    if (differ)
        *differ = firstDiffer < 0 ? EntryRange{}
                                  : EntryRange{static_cast<int32_t>(firstDiffer), static_cast<int32_t>(endDiffer)};
    return static_cast<int64_t>(out.size() - pos);
}

int64_t CompressContactList(std::span<const ContactRecord> table, std::vector<uint8_t>& out, size_t pos,
                            const char* recordName, int32_t& replacedRecords, size_t roomAfter,
                            std::vector<int32_t>* friends, const ContactRecord* image, EntryRange* differ) {
    ContactListJob job(table, recordName, friends != nullptr, image, ContactListJob::FirstRun::AtPlace);
    return job.Place(out, pos, replacedRecords, roomAfter, friends, differ);
}

namespace {

// The whole list in order, one record after the other.
void ReadListInOrder(const uint8_t* bytes, int64_t n, std::span<ContactRecord> table, const char* recordName,
                     ListEntries others) {
    const int64_t end = n - 1;   // the extra byte: a list ends when the position reaches it
    const int64_t tableSize = static_cast<int64_t>(table.size());
    const auto badId = [&](int32_t id) {
        ThrowBadData(QStringLiteral("%1 record number %2 outside 1 to %3")
                         .arg(QLatin1String(recordName))
                         .arg(id)
                         .arg(tableSize));
    };
    // Entries below `filled` hold their final content (a record, or a blank when others are
    // blanked); the rest are blanked at the end. Records in ascending order, as the writer puts
    // them, are decoded straight into their entries and every entry is written once.
    const bool blank = others != ListEntries::Kept;
    int64_t filled = 0;
    int64_t p = 0;
    ContactRecord r;
    for (int64_t attempt = 0; attempt < tableSize && p < end; ++attempt) {
        if (n - p >= FastBytes) {
            const int32_t id = HeadId(bytes + p);
            if (id < 1 || id > tableSize) badId(id);
            const int64_t index = id - 1;
            const bool inPlace = blank && index >= filled;
            ContactRecord& target = inPlace ? table[static_cast<size_t>(index)] : r;
            if (const int64_t used = FastRecord(bytes + p, target)) {
                p += used;
                if (inPlace) {
                    FillFree(table, filled, index, others);
                    filled = index + 1;
                } else {
                    table[static_cast<size_t>(index)] = r;
                }
                continue;
            }
            // A text longer than its field: the checked path below decodes the record again. An
            // entry written in part lies at or above `filled` and is blanked unless a record fills it.
        }
        if (!DecompressContact(bytes, n, p, r) || p > end) break;   // runs past the list: dropped
        if (r.ID < 1 || r.ID > tableSize) badId(r.ID);
        const int64_t index = r.ID - 1;
        table[static_cast<size_t>(index)] = r;
        if (blank && index >= filled) {
            FillFree(table, filled, index, others);
            filled = index + 1;
        }
    }
    if (blank) FillFree(table, filled, tableSize, others);
}

// --- A large list read in parts at once ------------------------------------------------------------
//
// Records have no fixed size, so a part can only start where a record starts: it is found by
// reading ahead from a guessed byte until a run of records with ascending numbers begins there. A
// guess proves right when the part before it ends exactly on it. A part takes only records in
// ascending order whose entries lie in its own range (from its first record's entry up to the next
// part's), fills the free entries of that range and writes nothing outside it. Anything else - a
// record out of order or beyond the range, a record that cannot be read, parts that do not meet -
// leaves the result to the reading in order, which writes every entry again: the parts' writes
// never show, and every message and failure is the reading in order's.

// Enough of the list for a part to be worth a thread.
constexpr int64_t PartBytes = int64_t{256} << 10;
constexpr int MaxParts = 8;
constexpr int SyncRecords = 8;   // records in a row that make a part's start
constexpr int64_t SyncSearchBytes = 4096;

// A stretch of the list checked on its own: the entry and byte of each record that begins a page
// of entries (or the stretch), and how it ended.
struct ScanPart {
    int64_t start = 0;       // byte of its first record
    int64_t stop = 0;        // byte where the next stretch starts (the list's last byte for the last)
    int64_t end = 0;         // byte where it stopped
    int64_t previous = -1;   // entry of the last record taken
    std::vector<std::pair<int64_t, int64_t>> marks;   // entry, byte
    bool ok = true;                                   // numbers within the table and ascending
    bool dropped = false;                             // stopped at a record that runs past the list
    int64_t First() const { return marks.empty() ? -1 : marks.front().first; }
};

// Takes the record at part.end as a fast decode would; false (nothing taken) when the stretch has
// ended or the record needs the checked reading.
template <int64_t (*Bytes)(const uint8_t*) = RecordBytes>
inline bool FastScanStep(const uint8_t* bytes, int64_t n, int64_t tableSize, ScanPart& part) {
    constexpr int64_t Page = ContactDatabase::FillPageEntries;
    const int64_t p = part.end;
    if (p >= part.stop || n - p < FastBytes) return false;
    const int64_t index = HeadId(bytes + p) - 1;
    if (index < 0 || index >= tableSize || index <= part.previous) return false;
    // Several stretches are read side by side on each thread: the lines a few dozen records ahead
    // of each are asked for early rather than left to the processor's own guess.
    __builtin_prefetch(bytes + p + 2048);
    const int64_t used = Bytes(bytes + p);
    if (used == 0) return false;
    if (part.previous < 0 || index / Page != part.previous / Page) part.marks.emplace_back(index, p);
    part.previous = index;
    part.end = p + used;
    return true;
}

// The entry of the record at p when SyncRecords records that a scan would take, with ascending
// entries, follow one another from there; else -1.
int64_t ScanRunAt(const uint8_t* bytes, int64_t n, int64_t p, int64_t tableSize) {
    ScanPart probe;
    probe.end = p;
    probe.stop = n;
    for (int k = 0; k < SyncRecords; ++k)
        if (!FastScanStep(bytes, n, tableSize, probe)) return -1;
    return probe.First();
}

// Where `count` parts of the list may start (the first at 0): each found by reading ahead from a
// guessed byte until SyncRecords records with ascending entries follow one another. Fewer when no
// such run is found; a guess proves right only when the part before it ends exactly on it.
std::vector<std::pair<int64_t, int64_t>> PartStarts(const uint8_t* bytes, int64_t n, int64_t tableSize, int64_t count) {
    std::vector<std::pair<int64_t, int64_t>> starts{{0, -1}};   // byte, entry
    for (int64_t k = 1; k < count; ++k) {
        const int64_t guess = std::max(starts.back().first + 1, n * k / count);
        int64_t first = -1, at = guess;
        for (; at < std::min(n, guess + SyncSearchBytes) && first < 0; ++at) first = ScanRunAt(bytes, n, at, tableSize);
        if (first < 0) break;
        starts.emplace_back(at - 1, first);
    }
    return starts;
}

struct ListPart {
    int64_t start = 0;   // byte of its first record
    int64_t first = 0;   // entry of its first record
    int64_t end = 0;     // byte where it stopped
    bool read = false;   // stopped as the reading in order would have
};

// Reads the records from part.start while the position is below stop, into entries first .. limit-1.
// `last`: the part that ends the list, which may end early as the reading in order ends it.
void ReadPart(const uint8_t* bytes, int64_t n, std::span<ContactRecord> table, ListPart& part, int64_t stop,
              int64_t limit, bool last, ListEntries others) {
    const int64_t end = n - 1;
    int64_t filled = part.first;
    int64_t p = part.start;
    ContactRecord r;
    bool read = true;
    while (p < stop) {
        if (n - p >= FastBytes) {
            const int64_t index = HeadId(bytes + p) - 1;
            if (index < filled || index >= limit) {
                read = false;
                break;
            }
            if (const int64_t used = FastRecord(bytes + p, table[static_cast<size_t>(index)])) {
                p += used;
                if (index > filled) FillFree(table, filled, index, others);   // most records follow the last
                filled = index + 1;
                continue;
            }
        }
        if (!DecompressContact(bytes, n, p, r) || p > end) {
            read = last;   // the list's last record runs past it: dropped, as in order
            break;
        }
        const int64_t index = r.ID - 1;
        if (index < filled || index >= limit) {
            read = false;
            break;
        }
        table[static_cast<size_t>(index)] = r;
        FillFree(table, filled, index, others);
        filled = index + 1;
    }
    FillFree(table, filled, limit, others);
    part.end = p;
    part.read = read;
}

// The list in parts at once; false when the parts did not read it as the reading in order does.
bool ReadListInParts(const uint8_t* bytes, int64_t n, std::span<ContactRecord> table, ListEntries others) {
    const int64_t tableSize = static_cast<int64_t>(table.size());
    const auto cores = static_cast<int64_t>(WorkerCount() + 1);
    const int count = static_cast<int>(std::min<int64_t>({MaxParts, cores, n / PartBytes}));
    if (count < 2 || others == ListEntries::Kept) return false;
    std::vector<ListPart> parts;
    for (const auto& [start, first] : PartStarts(bytes, n, tableSize, count)) {
        if (!parts.empty() && first <= parts.back().first) return false;
        parts.push_back({start, std::max<int64_t>(first, 0)});
    }
    if (parts.size() < 2) return false;
    const auto run = [&](size_t k) {
        const bool last = k + 1 == parts.size();
        ReadPart(bytes, n, table, parts[k], last ? n - 1 : parts[k + 1].start, last ? tableSize : parts[k + 1].first,
                 last, others);
    };
    RunParts(parts.size(), run);
    for (size_t k = 0; k < parts.size(); ++k) {
        if (!parts[k].read) return false;
        if (k + 1 < parts.size() && parts[k].end != parts[k + 1].start) return false;
    }
    return true;
}

// --- A contact database written page by page on first use ------------------------------------------
//
// An open checks the whole list as the reading in order would (numbers within the table, the
// list's end) and notes where the records of each page of entries begin; a page's records are
// decoded when the page is first used. That works only for records in ascending order, as the
// writer puts them: for any other list the scan gives up and the list is read in order at once,
// with that reading's messages and failures.

// Checks the records from part.end on while the position is below part.stop, as the reading in
// order would read them.
void ScanRecords(const uint8_t* bytes, int64_t n, int64_t tableSize, ScanPart& part) {
    constexpr int64_t Page = ContactDatabase::FillPageEntries;
    const int64_t end = n - 1;
    ContactRecord r;
    while (part.end < part.stop) {
        if (FastScanStep(bytes, n, tableSize, part)) continue;
        const int64_t p = part.end;
        int64_t index = -1;
        int64_t q = p;
        if (n - p >= FastBytes) {
            const int32_t id = HeadId(bytes + p);
            if (id < 1 || id > tableSize) {
                part.ok = false;
                return;
            }
        }
        if (!DecompressContact(bytes, n, q, r) || q > end) {
            part.dropped = true;
            return;
        }
        if (r.ID < 1 || r.ID > tableSize) {
            part.ok = false;
            return;
        }
        index = r.ID - 1;
        if (index <= part.previous) {
            part.ok = false;
            return;
        }
        if (part.previous < 0 || index / Page != part.previous / Page) part.marks.emplace_back(index, p);
        part.previous = index;
        part.end = q;
    }
}

std::atomic<bool>& UseWideScan() {
    static std::atomic<bool> use{true};
    return use;
}

// Several stretches on one thread, a record of each in turn: the records of one stretch follow
// one another (each one's length gives the next one's start), those of different stretches do not,
// so the processor works on several at once.
template <int64_t (*Bytes)(const uint8_t*)>
inline void ScanInTurn(const uint8_t* bytes, int64_t n, int64_t tableSize, std::span<ScanPart> parts) {
    for (bool any = true; any;) {
        any = false;
        for (ScanPart& part : parts) any = FastScanStep<Bytes>(bytes, n, tableSize, part) || any;
    }
    for (ScanPart& part : parts) ScanRecords(bytes, n, tableSize, part);
}

#ifdef TZ_WIDE_SCAN
TZ_WIDE_TARGET void ScanInTurnWide(const uint8_t* bytes, int64_t n, int64_t tableSize, std::span<ScanPart> parts) {
    ScanInTurn<RecordBytesWide>(bytes, n, tableSize, parts);
}
#endif

void ScanInTurn(const uint8_t* bytes, int64_t n, int64_t tableSize, std::span<ScanPart> parts) {
#ifdef TZ_WIDE_SCAN
    if (HasWideScan() && UseWideScan().load(std::memory_order_relaxed))
        return ScanInTurnWide(bytes, n, tableSize, parts);
#endif
    ScanInTurn<RecordBytes>(bytes, n, tableSize, parts);
}

// The list checked in stretches, found as the reading in parts finds its parts: a few on each
// thread.
std::vector<ScanPart> ScanInParts(const uint8_t* bytes, int64_t n, int64_t tableSize) {
    constexpr int64_t PerThread = 4;
    const auto threads = static_cast<int64_t>(WorkerCount() + 1);
    const auto count =
        std::max<int64_t>(1, std::min<int64_t>({MaxParts * PerThread, threads * PerThread, n / PartBytes}));
    std::vector<ScanPart> parts;
    for (const auto& start : PartStarts(bytes, n, tableSize, count)) {
        parts.emplace_back();
        parts.back().start = start.first;
    }
    for (size_t k = 0; k < parts.size(); ++k) {
        parts[k].end = parts[k].start;
        parts[k].stop = k + 1 < parts.size() ? parts[k + 1].start : n - 1;
    }
    const auto groups = static_cast<size_t>(
        std::min<int64_t>(threads, (static_cast<int64_t>(parts.size()) + PerThread - 1) / PerThread));
    RunParts(groups, [&](size_t g) {
        const size_t from = parts.size() * g / groups, to = parts.size() * (g + 1) / groups;
        ScanInTurn(bytes, n, tableSize, std::span<ScanPart>(parts).subspan(from, to - from));
    });
    return parts;
}

// A part whose guessed start proved wrong (the part before ended at `at`, past its start) has
// mostly taken a false record or two, read from inside a real one, and then the real records: the
// records read on from `at` meet its own among its first ones. Then only the records up to the
// meeting are checked again and the part keeps the rest. False, with the part unchanged, when they
// do not meet there (or the records up to it are not ones a scan takes).
bool JoinAt(const uint8_t* bytes, int64_t n, int64_t tableSize, int64_t at, int64_t previous, ScanPart& part) {
    ScanPart probe;
    probe.end = part.start;
    probe.stop = part.end;
    ScanPart fix;
    fix.start = fix.end = at;
    fix.previous = previous;
    for (int k = 0; k < SyncRecords; ++k) {
        const int64_t byte = probe.end;
        if (!FastScanStep(bytes, n, tableSize, probe)) return false;
        if (byte < fix.end) continue;
        fix.stop = byte;
        ScanRecords(bytes, n, tableSize, fix);
        if (!fix.ok || fix.dropped) return false;
        if (fix.end != byte) continue;
        const int64_t entry = probe.previous;
        if (entry <= fix.previous) return false;
        // The records before the meeting are fix's; a mark for the one there does no harm when its
        // page began before it.
        std::vector<std::pair<int64_t, int64_t>> marks = std::move(fix.marks);
        marks.emplace_back(entry, byte);
        for (const auto& mark : part.marks)
            if (mark.second > byte) marks.push_back(mark);
        part.marks = std::move(marks);
        part.start = at;
        return true;
    }
    return false;
}

// Where the records of each page begin: starts[k] for page k, starts[pages] where the reading in
// order stops. False for a list that the reading in order must read (or reject).
bool ScanPages(const uint8_t* bytes, int64_t n, int64_t tableSize, std::vector<int64_t>& starts) {
    constexpr int64_t Page = ContactDatabase::FillPageEntries;
    std::vector<ScanPart> parts = ScanInParts(bytes, n, tableSize);
    const auto pages = static_cast<size_t>((tableSize + Page - 1) / Page);
    starts.clear();
    starts.reserve(pages + 1);
    // The stretches joined in order. The first starts at the list's start; a later one whose start
    // proves a wrong guess (the one before did not end on it) is joined where the records meet, or
    // else checked again from where the one before ended.
    int64_t at = 0, previous = -1;
    for (ScanPart& part : parts) {
        if (part.start != at && at >= part.stop) continue;   // the one before ran past it whole
        if (part.start != at && !JoinAt(bytes, n, tableSize, at, previous, part)) {
            const int64_t stop = part.stop;
            part = ScanPart{};
            part.start = part.end = at;
            part.stop = stop;
            part.previous = previous;
            ScanRecords(bytes, n, tableSize, part);
        } else if (part.First() >= 0 && part.First() <= previous) {
            return false;
        }
        if (!part.ok) return false;
        for (const auto& [index, byte] : part.marks)
            while (static_cast<int64_t>(starts.size()) <= index / Page) starts.push_back(byte);
        previous = std::max(previous, part.previous);
        at = part.end;
        if (part.dropped) break;   // the list ends with the record that runs past it
    }
    while (starts.size() <= pages) starts.push_back(at);
    return true;
}

// The payload of an open that holds a database's list, once the open is done with it: the
// database's pages are decoded from it where it lies. When the last of them is decoded or the
// database goes, its memory is kept for the next open to read into.
struct OpenedPayload {
    OpenedPayload() = default;
    OpenedPayload(const OpenedPayload&) = delete;
    OpenedPayload& operator=(const OpenedPayload&) = delete;
    ~OpenedPayload() { KeepSparePayload(std::move(bytes)); }
    std::vector<uint8_t> bytes;
};

// The payload of the open under way, until it is handed over (HandOverOpenedPayload); guarded
// by keptListLock.
std::weak_ptr<OpenedPayload>& PayloadToHandOver() {
    static std::weak_ptr<OpenedPayload> payload;
    return payload;
}

// Decodes the pages of a list where it lies, which goes with the last user: the filler once every
// page is written, or the save that keeps it as the database's compressed form.
class ListPages final : public ContactDatabase::Filler {
public:
    ListPages(ListBytes list, std::vector<int64_t> starts) : list_(std::move(list)), starts_(std::move(starts)) {}

    void Fill(ContactRecord* entries, int32_t size, int32_t page) override {
        const std::span<const uint8_t> bytes = list_.bytes;
        const std::span<ContactRecord> table(entries, static_cast<size_t>(size));
        const int64_t first = int64_t{page} * ContactDatabase::FillPageEntries;
        const int64_t limit = std::min<int64_t>(size, first + ContactDatabase::FillPageEntries);
        ListPart part{starts_[static_cast<size_t>(page)], first};
        ReadPart(bytes.data(), static_cast<int64_t>(bytes.size()), table, part, starts_[static_cast<size_t>(page) + 1],
                 limit, false, ListEntries::Zeroed);
    }

private:
    const ListBytes list_;
    const std::vector<int64_t> starts_;
};

}   // namespace

void DecompressContactDatabase(std::span<const uint8_t> list, ContactDatabase& db, const char* recordName,
                               bool listKept) {
    const auto n = static_cast<int64_t>(list.size());
    // Every entry is written anew: a fill still pending lets its list go first.
    ContactRecord* const entries = db.Overwrite();
    {
        const std::lock_guard lock(keptListLock);
        Opened() = OpenedList{};
    }
    // The pages are decoded from the list where it lies when it lies in the kept payload, which the
    // open hands over to them; any other list is copied while it is checked.
    std::shared_ptr<std::vector<uint8_t>> own;
    WorkerGroup copy;
    if (!listKept) {
        own = std::make_shared<std::vector<uint8_t>>();
        copy.Run([&own, list] {
            own->reserve(list.size());
            AdviseLargePages(own->data(), own->capacity());
            own->assign(list.begin(), list.end());
        });
    }
    std::vector<int64_t> starts;
    const bool paged = ScanPages(list.data(), n, db.size(), starts);
    copy.Wait();
    if (paged) {
        ListBytes bytes;
        if (listKept) {
            auto payload = std::make_shared<OpenedPayload>();
            bytes = {payload, list};
            const std::lock_guard lock(keptListLock);
            PayloadToHandOver() = payload;
        } else {
            bytes = ListBytes::Of(std::move(own));
        }
        // A list that ends on its extra 0x00 byte may be what a save of the database writes.
        const bool whole =
            n > 0 && starts.front() == 0 && starts.back() == n - 1 && list[static_cast<size_t>(n - 1)] == 0;
        auto filler = std::make_unique<ListPages>(bytes, starts);
        if (whole) {
            const std::lock_guard lock(keptListLock);
            Opened() = OpenedList{filler.get(), bytes.owner, bytes.bytes, std::move(starts)};
        }
        db.FillLater(std::move(filler));
        return;
    }
    DecompressContactList(list.data(), n, std::span<ContactRecord>(entries, static_cast<size_t>(db.size())), recordName,
                          ListEntries::Zeroed);
}

void HandOverOpenedPayload(std::vector<uint8_t>& payload) {
    std::shared_ptr<OpenedPayload> opened;
    {
        const std::lock_guard lock(keptListLock);
        opened = std::exchange(PayloadToHandOver(), {}).lock();
    }
    // Moved, the bytes stay where the database's pages find them.
    if (opened) opened->bytes = std::move(payload);
}

void KeepOpenedContactList(const ContactDatabase& db) {
    const std::lock_guard lock(keptListLock);
    OpenedList opened = std::exchange(Opened(), OpenedList{});
    std::shared_ptr<const void> owner = opened.owner.lock();
    if (!owner || opened.filler == nullptr || db.PendingFiller() != opened.filler) return;
    KeptList& kept = Kept();
    kept.mark = db.Mark();
    kept.withFriends = true;
    kept.bytes = {std::move(owner), opened.bytes};
    kept.replaced = 0;
    kept.friends.clear();
    kept.starts = std::move(opened.starts);
}

void DecompressContactList(const uint8_t* bytes, int64_t n, std::span<ContactRecord> table, const char* recordName,
                           ListEntries others) {
    if (ReadListInParts(bytes, n, table, others)) return;
    ReadListInOrder(bytes, n, table, recordName, others);
}

void WriteCompressedContactSection(FileCursor& cursor, std::span<const ContactRecord> table, int32_t lengthBytes,
                                   const char* recordName, int32_t& replacedRecords, std::vector<int32_t>* friends,
                                   const ContactRecord* image, EntryRange* differ) {
    ContactListJob job(table, recordName, friends != nullptr, image, ContactListJob::FirstRun::AtPlace);
    WriteCompressedContactSection(cursor, job, lengthBytes, recordName, replacedRecords, friends, differ);
}

void WriteCompressedContactSection(FileCursor& cursor, ContactListJob& job, int32_t lengthBytes, const char* recordName,
                                   int32_t& replacedRecords, std::vector<int32_t>* friends, EntryRange* differ,
                                   ListBytes* apart) {
    const int32_t lengthPos = cursor.FileDataPos;
    cursor.File_Set_Long(0, lengthBytes);   // N, filled in below
    const auto start = static_cast<size_t>(cursor.FileDataPos);
    int64_t n = 0;
    if (apart) {
        *apart = job.PlaceApart(replacedRecords, friends, differ);
        n = static_cast<int64_t>(apart->bytes.size());
    } else {
        // The sections after the contact database take well under a megabyte: they never move the
        // payload's buffer again.
        n = job.Place(cursor.FileDataBuffer, start, replacedRecords, 1 << 20, friends, differ);
    }
    if (!FitsUnsigned(n, lengthBytes) ||
        start + static_cast<size_t>(n) > static_cast<size_t>(std::numeric_limits<int32_t>::max()))
        throw FieldError({recordName, 0, "byte count"});
    cursor.FileDataPos = lengthPos;
    cursor.File_Set_Long(n, lengthBytes);
    cursor.FileDataPos = static_cast<int32_t>(start + (apart ? 0 : static_cast<size_t>(n)));
}

std::span<const uint8_t> TakeCompressedContactSection(FileCursor& cursor, int32_t lengthBytes, const char* recordName) {
    const int32_t n = cursor.File_Get_Hex_Long(lengthBytes);
    if (n < 0 || n > cursor.Remaining())
        ThrowBadData(QStringLiteral("%1: %2 bytes announced, %3 left")
                         .arg(QLatin1String(recordName))
                         .arg(n)
                         .arg(cursor.Remaining()));
    const std::span<const uint8_t> list(cursor.FileDataBuffer.data() + cursor.FileDataPos, static_cast<size_t>(n));
    cursor.FileDataPos += n;
    return list;
}

void ReadCompressedContactSection(FileCursor& cursor, int32_t lengthBytes, ContactDatabase& db,
                                  const char* recordName) {
    const std::span<const uint8_t> list = TakeCompressedContactSection(cursor, lengthBytes, recordName);
    const auto n = static_cast<int32_t>(list.size());
    cursor.FileDataPos -= n;   // a failure leaves the cursor at the list
    DecompressContactDatabase(list, db, recordName, cursor.kept);
    cursor.FileDataPos += n;
}

void ReadCompressedContactSection(FileCursor& cursor, int32_t lengthBytes, std::span<ContactRecord> table,
                                  const char* recordName, ListEntries others) {
    const std::span<const uint8_t> list = TakeCompressedContactSection(cursor, lengthBytes, recordName);
    const auto n = static_cast<int32_t>(list.size());
    cursor.FileDataPos -= n;   // a failure leaves the cursor at the list
    DecompressContactList(list.data(), n, table, recordName, others);
    cursor.FileDataPos += n;
}

// --- The compression buffer ------------------------------------------------------------------------

ContactCompressionBuffer& CompressionBuffer() {
    static ContactCompressionBuffer buffer;
    return buffer;
}

int16_t Get_2Deep(int32_t n, Reporter& reporter) {
    if (n < 0 || n > 7) {
        reporter.Message(QStringLiteral("Get_2Deep Error"), MsgIcon::Exclamation);
        return 1;
    }
    return static_cast<int16_t>(1 << n);
}

void Set_Compression_Str(int32_t& p, int32_t& b, const QString& text) {
    std::vector<uint8_t>& bytes = CompressionBuffer().Bytes;
    const QString trimmed = RTrimAtNul(text);
    // Each code may reach into the byte after the one it starts in.
    const size_t need = static_cast<size_t>(p) + (static_cast<size_t>(trimmed.size()) + 1) + 2;
    if (p < 0 || b < 0 || b > 7)
        throw TzError(ErrorKind::Bug, QStringLiteral("Set_Compression_Str(%1, %2)").arg(p).arg(b));
    if (bytes.size() < need) bytes.resize(need);
    int64_t pos = p;
    int bit = b;
    bool replaced = false;
    PutText([&](unsigned c) { Put7(bytes.data(), pos, bit, c); }, reinterpret_cast<const char16_t*>(trimmed.utf16()),
            static_cast<int>(trimmed.size()), replaced);
    p = static_cast<int32_t>(pos);
    b = bit;
}

void SetContacts_Compression(int32_t& p, const ContactRecord& record) {
    std::vector<uint8_t>& bytes = CompressionBuffer().Bytes;
    if (p < 0) throw TzError(ErrorKind::Bug, QStringLiteral("SetContacts_Compression(%1)").arg(p));
    const size_t need = static_cast<size_t>(p) + CompressedContactMaxBytes + 1;
    if (bytes.size() < need) bytes.resize(need);
    bool replaced = false;
    p += CompressContact(record, bytes.data() + p, replaced, {"Contact", record.ID, ""});
}

void SetContacts_Compression_List(const Codeplug& set) { FillCompressionBuffer(set.Contacts, "Contact"); }

void SetRXContacts_Compression_200000(const Codeplug& set) {
    const auto n = std::min<size_t>(200000, static_cast<size_t>(set.RX_Contacts.size()));
    FillCompressionBuffer(std::span<const ContactRecord>(set.RX_Contacts.begin(), n), "Contact database");
}

void SetRXContacts_Compression_All(const Codeplug& set) {
    FillCompressionBuffer(std::span<const ContactRecord>(set.RX_Contacts.begin(), set.RX_Contacts.end()),
                          "Contact database");
}

QString Get_Compression_Str(int32_t& p, int32_t& b) {
    const ContactCompressionBuffer& buffer = CompressionBuffer();
    return GetText(buffer.Bytes.data(), std::min<int64_t>(buffer.Count, static_cast<int64_t>(buffer.Bytes.size())), p,
                   b);
}

ContactRecord Get_Contact_Compression(int32_t& p) {
    const ContactCompressionBuffer& buffer = CompressionBuffer();
    return GetRecord(buffer.Bytes.data(), std::min<int64_t>(buffer.Count, static_cast<int64_t>(buffer.Bytes.size())),
                     p);
}

QString File_Get_Compression_Str(const FileCursor& cursor, int32_t& p, int32_t& b) {
    return GetText(cursor.FileDataBuffer.data(), cursor.Length(), p, b);
}

ContactRecord File_Get_Contact_Compression(const FileCursor& cursor, int32_t& p) {
    return GetRecord(cursor.FileDataBuffer.data(), cursor.Length(), p);
}

bool Read_Contact_Compression(Codeplug& set, int32_t n, Reporter& reporter) {
    return ReadIntoTable(set.Contacts, n, reporter);
}

bool Read_RX_Contact_Compression(Codeplug& set, int32_t n, Reporter& reporter) {
    return ReadIntoTable(std::span<ContactRecord>(set.RX_Contacts.begin(), set.RX_Contacts.end()), n, reporter);
}

void UseWideContactScan(bool use) { UseWideScan().store(use, std::memory_order_relaxed); }

void TakeSparePayload(std::vector<uint8_t>& payload) {
    const std::lock_guard lock(spareLock);
    if (SparePayload().capacity() > payload.capacity()) std::swap(payload, SparePayload());
    std::vector<uint8_t>().swap(SparePayload());
}

void ReleaseSparePayload() {
    std::vector<uint8_t> dropped;
    const std::lock_guard lock(spareLock);
    std::swap(dropped, SparePayload());
}
