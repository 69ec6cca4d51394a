/*
 * Reads and writes every payload field through two private steps: Take checks that n bytes lie
 * inside FileDataBuffer at FileDataPos and advances past them, and Put grows the buffer with zero
 * bytes when needed and advances. A writer calls BeginWrite, then the setters, then FinishWrite.
 * Data that is damaged or will not fit throws TzError with ErrorKind::BadData through Fail. A
 * caller's impossible argument, such as a negative length, throws ErrorKind::Bug through Misuse.
 * Texts use TextCodePage, and warnings go to the cursor's collector or, without one, to the
 * tzFiles log.
 */
#include "files/file_cursor.h"

#include "app/job_warnings.h"
#include "app/system_probes.h"
#include "app/text_helpers.h"
#include "files/files_log.h"
#include "platform/byte_cursor.h"
#include "platform/code_page.h"
#include "platform/tz_error.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace {

[[noreturn]] void Fail(const QString& what) { throw TzError(ErrorKind::BadData, what); }
// With no collector the text is logged to the tzFiles category, so a warning is never lost and
// never stops the job.
void AddWarning(JobWarnings* warnings, const QString& text) {
    if (warnings)
        warnings->Add(text);
    else
        qCWarning(tzFiles).noquote() << text;
}

[[noreturn]] void Misuse(const QString& what) { throw TzError(ErrorKind::Bug, what); }

// The range is -32768 to 32767: 40000 fails here before any byte is written.
void CheckInt16(int64_t value) {
    if (value < std::numeric_limits<int16_t>::min() || value > std::numeric_limits<int16_t>::max())
        Fail(QStringLiteral("Value %1 does not fit a 16-bit field").arg(value));
}

}   // namespace

// The bytes are copied into the vector and the position starts at 0.
FileCursor::FileCursor(const QByteArray& bytes)
    : FileDataBuffer(reinterpret_cast<const uint8_t*>(bytes.constData()),
                     reinterpret_cast<const uint8_t*>(bytes.constData()) + bytes.size()) {}

// clear() keeps the vector's capacity, so a second save into the same cursor does not allocate
// again.
void FileCursor::BeginWrite() {
    FileDataBuffer.clear();
    FileDataPos = 0;
}

void FileCursor::FinishWrite() {
    // Resizing to FileDataPos is what turns the position into the payload length; a position
    // outside the buffer is a caller's error, not bad data.
    if (FileDataPos < 0 || FileDataPos > Length()) Misuse(QStringLiteral("Write position outside the buffer"));
    FileDataBuffer.resize(static_cast<size_t>(FileDataPos));
}

// A codePage of 0 is not passed to the decoder; it is replaced by the system's ANSI code page.
int FileCursor::TextCodePage() const { return codePage != 0 ? codePage : SystemAnsiCodePage(); }

void FileCursor::Warn(const QString& text) { AddWarning(warnings, text); }

void FileCursor::TakeFailed(int32_t n) const {
    if (n < 0) Misuse(QStringLiteral("Negative read length %1").arg(n));
    // Example: with Length 100, position 98 and n 4, the message is "The data ends at byte 100: 4
    // bytes wanted at byte 98".
    Fail(QStringLiteral("The data ends at byte %1: %2 bytes wanted at byte %3").arg(Length()).arg(n).arg(FileDataPos));
}

uint8_t* FileCursor::Put(int32_t n) {
    if (n < 0) Misuse(QStringLiteral("Negative write length %1").arg(n));
    if (FileDataPos < 0) Misuse(QStringLiteral("Negative write position %1").arg(FileDataPos));
    // The end is summed in 64 bits so that position plus n cannot overflow. A position of
    // 2147483640 plus 16 fails below instead of wrapping.
    const int64_t end = int64_t{FileDataPos} + n;
    if (end > std::numeric_limits<int32_t>::max()) Fail(QStringLiteral("The data grows past 2 GB"));
    // When the end lies inside the buffer, the existing bytes are overwritten in place. The
    // returned pointer is good only until the next Put, because resize may move the storage.
    if (end > Length()) FileDataBuffer.resize(static_cast<size_t>(end));   // new bytes are 0
    uint8_t* p = FileDataBuffer.data() + FileDataPos;
    FileDataPos = static_cast<int32_t>(end);
    return p;
}

// --- Readers ---------------------------------------------------------------------------------------

int32_t FileCursor::File_Get_Int(int32_t n) {
    if (n < 1) Misuse(QStringLiteral("File_Get_Int(%1)").arg(n));
    const uint8_t* p = Take(n);
    // Any n other than 2 still consumes n bytes but returns only the first: n 3 over bytes 05 FF
    // FF gives 5.
    if (n != 2) return p[0];
    const auto value = static_cast<int32_t>(ByteOrder::LoadLe(p, 2));
    // Bytes 34 12 give 4660, while 34 80 fails. Take has already advanced, so FileDataPos - 2 is
    // the field's first byte.
    if (p[1] >= 0x80)
        Fail(QStringLiteral("A 2-byte number of %1 at byte %2 is out of range").arg(value).arg(FileDataPos - 2));
    return value;
}

int16_t FileCursor::File_Get_Int_Signed(int32_t n) {
    if (n < 2) Misuse(QStringLiteral("File_Get_Int_Signed(%1)").arg(n));
    const uint8_t* p = Take(n);
    // Only the low two bytes are read and any further bytes are skipped: FF FF gives -1.
    return static_cast<int16_t>(ByteOrder::LoadLe(p, 2));
}

int32_t FileCursor::File_Get_Hex_Long(int32_t n) {
    if (n < 1 || n > 4) Misuse(QStringLiteral("File_Get_Hex_Long(%1)").arg(n));
    const uint8_t* p = Take(n);
    // Example: n 3 over bytes 01 00 01 gives 65537.
    return static_cast<int32_t>(ByteOrder::LoadLe(p, n));   // only a 4-byte value can have its top bit set
}

double FileCursor::File_Get_Double(int16_t scale, int32_t n) {
    const int32_t raw = File_Get_Hex_Long(n);
    // A scale of 0, or one outside 1 to 9, gives divisor 0 and fails here; an out-of-range scale
    // also leaves a warning. Scale 5 with raw 14652500 gives 146.525.
    const double divisor = GetValid_Ddl(scale, warnings);
    if (divisor == 0) Fail(QStringLiteral("Division by zero (scale %1)").arg(scale));
    return raw / divisor;
}

std::span<const uint8_t> FileCursor::TakeTextBytes(int32_t fixedLen, int32_t maxLen) {
    if (fixedLen >= 1) {
        const uint8_t* p = Take(fixedLen);   // a fixed field is always consumed whole
        const void* nul = std::memchr(p, 0, static_cast<size_t>(fixedLen));
        // Example: fixedLen 16 holding "ABC" and a 0x00 gives a 3-byte span, and the position
        // moves 16.
        const auto k = nul ? static_cast<const uint8_t*>(nul) - p : fixedLen;
        return {p, static_cast<size_t>(k)};
    }
    int32_t limit = maxLen;
    if (limit < 1) {
        Warn(QStringLiteral("File_Get_Byte_Data_Str Error"));
        limit = 1;
    }
    // 0-terminated: the text ends before the first 0x00 within the limit, and the 0x00 is consumed.
    if (FileDataPos < 0 || FileDataPos > Length()) Take(1);   // reports the bad position
    // The search is clipped to the remaining bytes, so memchr never reads past the end even when
    // maxLen is larger.
    const int32_t available = std::min(limit, Length() - FileDataPos);
    const uint8_t* start = FileDataBuffer.data() + FileDataPos;
    const void* nul = available > 0 ? std::memchr(start, 0, static_cast<size_t>(available)) : nullptr;
    if (nul) {
        const auto k = static_cast<int32_t>(static_cast<const uint8_t*>(nul) - start);
        // Example: maxLen 10 over "AB" and a 0x00 gives 2 bytes and advances 3.
        Take(k + 1);
        return {start, static_cast<size_t>(k)};
    }
    // Take(limit) throws when fewer than limit bytes remain, so an unterminated text at the end of
    // the data fails rather than being cut short.
    return {Take(limit), static_cast<size_t>(limit)};   // no terminator: the field fills all of its bytes
}

QString FileCursor::TextOf(std::span<const uint8_t> bytes) const {
    return CodePage::Decode(
               QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size())),
               TextCodePage()) +
           QChar(0);
}

QString FileCursor::File_Get_Byte_Data_Str(int32_t fixedLen, int32_t maxLen) {
    return TextOf(TakeTextBytes(fixedLen, maxLen));
}

// --- Writers ---------------------------------------------------------------------------------------

void FileCursor::File_Set_Byte(uint8_t value) { *Put(1) = value; }

void FileCursor::File_Set_Byte_Array(std::span<const uint8_t> bytes, int32_t n) {
    // Example: a 10-byte array with n 4 writes 4 bytes, with n 0 all 10, and with n 12 it is a
    // Bug.
    const auto count = n < 1 ? static_cast<int64_t>(bytes.size()) : int64_t{n};
    if (count > static_cast<int64_t>(bytes.size()))
        Misuse(QStringLiteral("%1 bytes wanted of an array of %2").arg(count).arg(bytes.size()));
    if (count > std::numeric_limits<int32_t>::max()) Fail(QStringLiteral("The data grows past 2 GB"));
    uint8_t* p = Put(static_cast<int32_t>(count));
    // The copy is skipped for zero bytes, since an empty span's data() may be null.
    if (count > 0) std::memcpy(p, bytes.data(), static_cast<size_t>(count));
}

void FileCursor::File_Set_Byte_Array(const QByteArray& bytes, int32_t n) {
    File_Set_Byte_Array(
        std::span(reinterpret_cast<const uint8_t*>(bytes.constData()), static_cast<size_t>(bytes.size())), n);
}

void FileCursor::File_Set_Int(int32_t value, int32_t n) {
    // The value range is checked before n, so an oversized value fails as BadData even with a bad
    // n.
    CheckInt16(value);
    if (n < 1) Misuse(QStringLiteral("File_Set_Int(%1)").arg(n));
    if (n == 2) {
        // Example: 300 stores 2C 01.
        const int32_t high = value / 256;   // truncated toward zero
        if (high < 0) Fail(QStringLiteral("A 2-byte number cannot hold %1").arg(value));
        uint8_t* p = Put(2);
        p[0] = static_cast<uint8_t>(value & 0xFF);
        p[1] = static_cast<uint8_t>(high);
        return;
    }
    // The other n - 1 bytes come from Put unchanged, which makes them 0 in a buffer that grew.
    uint8_t* p = Put(n);
    p[0] = static_cast<uint8_t>(value & 0xFF);
}

void FileCursor::File_Set_Int_Signed(int32_t value, int32_t n) {
    CheckInt16(value);
    if (n < 2) Misuse(QStringLiteral("File_Set_Int_Signed(%1)").arg(n));
    // The value is stored in two's complement: -2 stores FE FF, and any bytes beyond the second
    // are not touched.
    const auto bits = static_cast<uint16_t>(static_cast<int16_t>(value));
    ByteOrder::StoreLe(Put(n), bits, 2);
}

void FileCursor::File_Set_Long(int64_t value, int32_t n) {
    if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max())
        Fail(QStringLiteral("Value %1 does not fit a 32-bit field").arg(value));
    if (n < 0) Misuse(QStringLiteral("File_Set_Long(%1)").arg(n));
    // Remainders take the dividend's sign: a negative value fails at its first nonzero byte.
    std::vector<uint8_t> bytes(static_cast<size_t>(n), 0);
    auto v = static_cast<int32_t>(value);
    // Example: 300 with n 2 gives 2C 01. With n 1 it gives only 2C: higher bytes that do not fit
    // are dropped without a failure, and n 0 writes nothing.
    for (int32_t k = 0; k < n; ++k) {
        const int32_t r = v % 256;
        if (r < 0) Fail(QStringLiteral("A %1-byte number cannot hold %2").arg(n).arg(value));
        bytes[static_cast<size_t>(k)] = static_cast<uint8_t>(r);
        v /= 256;
    }
    uint8_t* p = Put(n);
    if (n > 0) std::memcpy(p, bytes.data(), bytes.size());
}

void FileCursor::File_Set_Double(double value, int16_t scale, int32_t n) {
    const double scaled = std::nearbyint(value * GetValid_Ddl(scale, warnings));   // halves to the even neighbour
    // The negated form also rejects NaN, for which both comparisons are false. Example: 146.525 at
    // scale 5 gives 14652500.
    if (!(scaled >= std::numeric_limits<int32_t>::min() && scaled <= std::numeric_limits<int32_t>::max()))
        Fail(QStringLiteral("Value %1 does not fit a 32-bit field").arg(value));
    File_Set_Long(static_cast<int64_t>(scaled), n);
}

void FileCursor::File_Set_Byte_Data_Str(const QString& text, int32_t fixedLen, int32_t maxLen) {
    // The text is trimmed before it is encoded, so the byte count k that PutTextBytes receives is
    // the encoded length.
    const QByteArray bytes = CodePage::Encode(RTrimAtNul(text), TextCodePage());
    PutTextBytes(reinterpret_cast<const uint8_t*>(bytes.constData()), static_cast<int32_t>(bytes.size()), fixedLen,
                 maxLen);
}

void FileCursor::File_Set_Byte_Data_Str(std::u16string_view chars, int32_t fixedLen, int32_t maxLen) {
    // A record's field as stored: trimmed as RTrimAtNul trims, and when every character is ASCII
    // (the same byte in every code page) written without a conversion.
    size_t end = chars.size();
    while (end > 0 && chars[end - 1] == u' ') --end;
    // find gives npos when there is no NUL, and min then keeps the trimmed end.
    end = std::min(end, chars.substr(0, end).find(u'\0'));
    constexpr size_t Short = 64;
    uint8_t bytes[Short];
    // Only texts of up to 64 characters that are all ASCII take the direct copy; anything else
    // goes through the QString overload.
    bool ascii = end <= Short;
    for (size_t k = 0; ascii && k < end; ++k) {
        ascii = chars[k] < 0x80;
        bytes[k] = static_cast<uint8_t>(chars[k]);
    }
    if (!ascii) {
        // The untrimmed characters are passed on, because the QString overload does its own trim.
        File_Set_Byte_Data_Str(
            QString(reinterpret_cast<const QChar*>(chars.data()), static_cast<qsizetype>(chars.size())), fixedLen,
            maxLen);
        return;
    }
    PutTextBytes(bytes, static_cast<int32_t>(end), fixedLen, maxLen);
}

void FileCursor::PutTextBytes(const uint8_t* bytes, int32_t k, int32_t fixedLen, int32_t maxLen) {
    int32_t length;
    if (fixedLen >= 1) {
        length = fixedLen;
    } else if (maxLen >= 1) {
        // Example with maxLen 8: "ABC" takes 4 bytes, including its terminator. A text of 8 bytes
        // or more takes exactly 8 bytes, cut to fit, with no terminator.
        length = k < maxLen ? k + 1 : maxLen;
    } else {
        Warn(QStringLiteral("File_Set_Byte_Data_Str Error"));
        length = k + 1;
    }
    uint8_t* p = Put(length);
    const int32_t copied = std::min(k, length);   // may split a double-byte character, as the format does
    std::memcpy(p, bytes, static_cast<size_t>(copied));
    // Whatever the text does not fill, whether the padding of a fixed field or a terminator, is
    // zeroed.
    std::memset(p + copied, 0, static_cast<size_t>(length - copied));
}

// --- Free helpers ------------------------------------------------------------------------------------

double GetValid_Ddl(int16_t n, JobWarnings* warnings) {
    // A scale of 0 gives 0 without a warning, unlike an out-of-range scale.
    if (n == 0) return 0;
    if (n < 0 || n > 9) {
        AddWarning(warnings, QStringLiteral("GetValid_Ddl Error!"));
        return 0;
    }
    double value = 1;
    for (int i = 0; i < n; ++i) value *= 10;
    return value;
}

// Example: 300 gives 44, and -5 gives 0.
uint8_t Var_To_Byte(int64_t value) { return value < 0 ? 0 : static_cast<uint8_t>(value % 256); }
