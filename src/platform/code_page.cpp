/*
 * Converts between UTF-16 text and code-page bytes through iconv handles, each opened once per
 * code page and direction and cached until exit. Encode and Decode go straight to Latin-1 for pure
 * ASCII or when no handle opens. Otherwise they loop over iconv, and for each refused unit they
 * write a replacement themselves, reset the handle and go on. The replacement is "?" or U+FFFD, or
 * the same code for an undefined byte. TableOf builds a per-byte table from Decode for DecodeInto,
 * and CutBytes trims on double-byte boundaries.
 */
#include "platform/code_page.h"
#include "platform/platform_log.h"

#include <QIODevice>

#include <iconv.h>

#include <cerrno>
#include <map>
#include <utility>

namespace {

// Any code page not listed converts as CP1252.
const char* IconvName(int cp) {
    switch (cp) {
    case 936:
        return "CP936";
    case 950:
        return "CP950";
    case 1251:
        return "CP1251";
    case 1252:
        return "CP1252";
    case 28591:
        return "ISO-8859-1";
    default:
        return "CP1252";
    }
}

// The open converters, closed at exit.
struct Converters {
    // Keyed by (code page, toBytes); a failed open is stored as (iconv_t)-1 too, so it is neither
    // retried nor closed.
    std::map<std::pair<int, bool>, iconv_t> open;
    Converters() = default;
    Converters(const Converters&) = delete;
    Converters& operator=(const Converters&) = delete;
    ~Converters() {
        for (const auto& entry : open)
            if (entry.second != reinterpret_cast<iconv_t>(-1)) iconv_close(entry.second);
    }
};

// One converter per (code page, direction), opened on first use; the program is single-threaded.
iconv_t Converter(int cp, bool toBytes) {
    static Converters converters;
    auto& cache = converters.open;
    auto it = cache.find({cp, toBytes});
    if (it != cache.end()) {
        // Calling iconv with null input returns a cached handle to its initial state, so nothing
        // from the previous conversion carries over.
        iconv(it->second, nullptr, nullptr, nullptr, nullptr);
        return it->second;
    }
    iconv_t cd = toBytes ? iconv_open(IconvName(cp), "UTF-16LE") : iconv_open("UTF-16LE", IconvName(cp));
    if (cd == reinterpret_cast<iconv_t>(-1)) qCWarning(tzPlatform) << "no converter for code page" << cp;
    // Cached even on failure: the warning appears once per code page and direction, and later
    // calls get the same -1.
    cache[{cp, toBytes}] = cd;
    return cd;
}

// Bytes that a single-byte code page leaves undefined. The host's ANSI conversion maps each to the
// character of the same code (0x81 <-> U+0081) in both directions, so names and keys holding them
// keep their bytes through a read and a write; iconv refuses them.
bool IsUndefinedByte(int cp, unsigned code) {
    switch (cp) {
    case 1252:
        return code == 0x81 || code == 0x8D || code == 0x8F || code == 0x90 || code == 0x9D;
    case 1251:
        return code == 0x98;
    default:
        return false;
    }
}

bool IsAscii(const QString& t) {
    for (QChar c : t)
        if (c.unicode() >= 0x80) return false;
    return true;
}

}   // namespace

namespace CodePage {

bool IsDoubleByte(int cp) { return cp == 936 || cp == 950; }

QByteArray Encode(const QString& text, int cp) {
    std::vector<qsizetype> lost;
    return Encode(text, cp, lost);
}

QByteArray Encode(const QString& text, int cp, std::vector<qsizetype>& lost) {
    if (IsAscii(text)) return text.toLatin1();
    iconv_t cd = Converter(cp, true);
    QByteArray out;
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        // Without a converter, toLatin1 stands in; characters above U+00FF are recorded as lost,
        // skipping low surrogates so a pair is recorded once at its high half.
        for (qsizetype i = 0; i < text.size(); ++i)
            if (text[i].unicode() > 0xFF && !text[i].isLowSurrogate()) lost.push_back(i);
        return text.toLatin1();
    }
    QByteArray in(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    out.resize(text.size() * 4 + 8);
    char* src = in.data();
    size_t srcLeft = static_cast<size_t>(in.size());
    char* dst = out.data();
    size_t dstLeft = static_cast<size_t>(out.size());
    while (srcLeft > 0) {
        if (iconv(cd, &src, &srcLeft, &dst, &dstLeft) != static_cast<size_t>(-1)) break;
        if (errno == E2BIG) break;   // cannot happen: 4 bytes per UTF-16 unit is enough
        // Unencodable or broken unit: one "?" for the character (a surrogate pair counts once).
        const char16_t u =
            static_cast<char16_t>(static_cast<unsigned char>(src[0]) | (static_cast<unsigned char>(src[1]) << 8));
        // A high surrogate with its partner is skipped as one 4-byte pair; a lone one at the end
        // skips just its 2 bytes.
        const size_t skip = (u >= 0xD800 && u <= 0xDBFF && srcLeft >= 4) ? 4 : 2;
        // Example in 1252: U+0081 is refused by iconv, kept as byte 0x81 and not reported; U+4E2D
        // becomes "?" and its index goes into lost.
        const bool kept = IsUndefinedByte(cp, u);
        if (!kept) lost.push_back(static_cast<qsizetype>((src - in.data()) / 2));
        src += skip;
        srcLeft -= skip < srcLeft ? skip : srcLeft;
        *dst++ = kept ? static_cast<char>(u) : '?';
        --dstLeft;
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
    out.resize(dst - out.data());
    return out;
}

QString Decode(const QByteArray& bytes, int cp) {
    bool ascii = true;
    for (char c : bytes)
        if (static_cast<unsigned char>(c) >= 0x80) {
            ascii = false;
            break;
        }
    if (ascii) return QString::fromLatin1(bytes);
    iconv_t cd = Converter(cp, false);
    if (cd == reinterpret_cast<iconv_t>(-1)) return QString::fromLatin1(bytes);
    // A copy, because iconv takes a non-const input pointer.
    QByteArray in = bytes;
    QByteArray out;
    out.resize(bytes.size() * 2 + 8);
    char* src = in.data();
    size_t srcLeft = static_cast<size_t>(in.size());
    char* dst = out.data();
    size_t dstLeft = static_cast<size_t>(out.size());
    while (srcLeft > 0) {
        if (iconv(cd, &src, &srcLeft, &dst, &dstLeft) != static_cast<size_t>(-1)) break;
        if (errno == E2BIG) break;
        // Invalid or incomplete sequence: U+FFFD for one byte, then go on.
        const auto byte = static_cast<unsigned char>(*src);
        // Example in 1252: byte 0x81 becomes U+0081, so a name read and written back keeps its
        // byte; in 936 a bad lead byte becomes U+FFFD and decoding resumes at the next byte.
        const char16_t u = IsUndefinedByte(cp, byte) ? char16_t{byte} : char16_t{0xFFFD};
        ++src;
        --srcLeft;
        dst[0] = static_cast<char>(u & 0xFF);
        dst[1] = static_cast<char>(u >> 8);
        dst += 2;
        dstLeft -= 2;
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
    return QString(reinterpret_cast<const QChar*>(out.constData()), (dst - out.data()) / 2);
}

const ByteTable& TableOf(int cp) {
    static std::map<int, ByteTable> tables;
    auto it = tables.find(cp);
    // Tables live in a std::map, whose nodes never move, so a returned reference stays valid as
    // other code pages are added.
    if (it != tables.end()) return it->second;
    ByteTable t;
    t.codePage = cp;
    t.complete = !IsDoubleByte(cp);
    for (int b = 0; b < 256; ++b) {
        // In a double-byte code page the bytes from 0x80 up stay zero; DecodeInto hands any text
        // holding one to Decode instead.
        if (b < 0x80 || t.complete) {
            // Byte by byte through the converter: the table gives exactly what Decode gives.
            const QString c = Decode(QByteArray(1, static_cast<char>(b)), cp);
            t.chars[static_cast<size_t>(b)] = c.size() == 1 ? c[0].unicode() : char16_t{0xFFFD};
        }
    }
    return tables.emplace(cp, t).first->second;
}

void DecodeInto(const char* bytes, qsizetype n, const ByteTable& table, QString& out) {
    const auto* src = reinterpret_cast<const unsigned char*>(bytes);
    if (!table.complete) {
        unsigned char any = 0;
        // OR of every byte: its high bit is set only if some byte is 0x80 or above, which only the
        // converter can decode here.
        for (qsizetype i = 0; i < n; ++i) any |= src[i];
        if (any >= 0x80) {
            out = Decode(QByteArray(bytes, n), table.codePage);
            return;
        }
    }
    out.resize(n);
    char16_t* dst = reinterpret_cast<char16_t*>(out.data());
    for (qsizetype i = 0; i < n; ++i) dst[i] = table.chars[src[i]];
}

int ByteLength(const QString& text, int cp) { return static_cast<int>(Encode(text, cp).size()); }

QByteArray CutBytes(const QByteArray& encoded, int n, int cp) {
    if (n <= 0) return {};
    if (encoded.size() <= n) return encoded;
    if (!IsDoubleByte(cp)) return encoded.left(n);
    int i = 0;
    while (i < encoded.size()) {
        // Every byte from 0x81 up leads a two-byte character. Example: "a" then a two-byte
        // character, n = 2: i reaches 1, then 1 + 2 > 2 stops, giving just "a".
        const int w = static_cast<unsigned char>(encoded[i]) >= 0x81 ? 2 : 1;
        if (i + w > n) break;
        i += w;
    }
    return encoded.left(i);
}

bool SkipUtf8Mark(QIODevice& device) {
    // peek reads without consuming, so a device without the mark keeps its position.
    if (device.peek(3) != QByteArrayLiteral("\xEF\xBB\xBF")) return false;
    device.skip(3);
    return true;
}

}   // namespace CodePage
