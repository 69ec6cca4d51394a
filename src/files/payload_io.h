#pragma once
// One walk, two directions: the payload writer and the payload parser run the same section code.
//
// A section is written once as a template over the direction:
//
//     template <class Io> void WalkOption(Io& io, Option& o) {
//         io.B(o.Beep);
//         io.Z(o.Start_Char, 14);
//         io.F(o.VfoScanFreq0, 5, 4);
//         if (io.Has(FileField::MeasurePeriod)) io.B(o.MeasurePeriod); else io.Older(o.MeasurePeriod, 5);
//     }
//
// PayloadWriter stores each field at the cursor, PayloadReader reads it back into the same field.
// Field order, widths and version thresholds therefore exist once; only the few steps that truly
// differ (a reset before a list is read, a packer before it is written) test Io::Reading.
//
// Field forms (the notation of the section tables):
//   B      one byte; the writer stores Var_To_Byte(x) (negative -> 0, else x mod 256)
//   W      unsigned 16-bit, 0 to 32767 (File_Set_Int(x, 2) / File_Get_Int(2))
//   S      signed 16-bit (File_Set_Int_Signed / File_Get_Int_Signed)
//   L n    n-byte little-endian integer (File_Set_Long / File_Get_Hex_Long)
//   F s n  a double times 10^s in n bytes (File_Set_Double / File_Get_Double)
//   T n    fixed text field of n bytes; Z m: 0-terminated text of at most m bytes
// Every value the reader takes must fit the field that receives it; one that does not is a damaged
// file (TzError, ErrorKind::BadData), as is a list entry number outside its table.
#include "app/job_warnings.h"
#include "files/file_cursor.h"
#include "files/file_versions.h"
#include "files/list_bytes.h"
#include "files/widened_text.h"
#include "platform/reporter.h"
#include "model/fixed_text.h"
#include "platform/tz_error.h"
#include "platform/worker_pool.h"

#include <QString>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <concepts>
#include <deque>
#include <exception>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <span>
#include <type_traits>
#include <utility>
#include <vector>

struct ContactRecord;
class ContactListJob;
class ListsBeside;

namespace payload_detail {

template <class T>
T Fit(int64_t value) {
    if constexpr (std::is_floating_point_v<T>) {
        return static_cast<T>(value);
    } else {
        if (value < std::numeric_limits<T>::min() || value > std::numeric_limits<T>::max())
            throw TzError(ErrorKind::BadData, QStringLiteral("A stored value of %1 does not fit its field").arg(value));
        return static_cast<T>(value);
    }
}

}   // namespace payload_detail

// What one walk carries from section to section, and the program values it takes in. The writer
// or reader owns it for its run, so nothing passes between two files, two jobs or two threads.
struct PayloadWalkContext {
    // 1 when the digital contact list is stored compressed, anything else when it is stored plain.
    // The writer is given it (from the edition); the reader takes it from the file.
    int16_t FileEditionFlag = 1;
    // Records of the contact list and the contact database whose texts lost characters to the
    // 7-bit storage (writer): the contact-list section starts the count, the database adds to it.
    int32_t ReplacedContactRecords = 0;
    // The friends of the contact database (indexes, ascending), found by the writer while it
    // compresses the database, so that the friend section need not walk it again.
    std::optional<std::vector<int32_t>> DatabaseFriends;
    // Given to the writer: a contact database of the same size to compare the written one with in
    // the compression pass. The database section then sets DatabaseDiffer to the entries [first,
    // second) outside which the two are the same (an empty range when they are the same).
    const ContactRecord* DatabaseImage = nullptr;
    std::optional<std::pair<int32_t, int32_t>> DatabaseDiffer;
    // Given to the writer: the contact database already being compressed (with DatabaseImage), for
    // the database section to place.
    ContactListJob* DatabaseJob = nullptr;
    // Given to the writer: true lets the database section leave its list (tens of megabytes) out of
    // the cursor's bytes instead of copying it there. The section then hands it over here; it
    // belongs at byte DatabaseListAt of the cursor's bytes, whoever writes them out.
    bool DatabaseListApart = false;
    ListBytes DatabaseList;
    int32_t DatabaseListAt = 0;
    // Given to the reader: where a list that nothing after it in the file reads is decoded while
    // the walk reads on (none: decoded in place).
    ListsBeside* Beside = nullptr;
    // AutoRepFreq0 to AutoRepFreq3 of a file that does not store them: the receive limits of the
    // program's VHF band, then of its UHF band.
    std::array<double, 4> OlderAutoRepFreq{};
};

// Width of the count and of the entry numbers of a counted list.
enum class ListWidth { Byte, Word };

// Names a stored field for the message of a value that its field cannot hold: "<Record> <Number>:
// <Field>" ("<Record>: <Field>" when Number is 0), e.g. "Channel 12: RX_Fre". The save shows it.
// The value of a Secret field (a privacy key) is never put into a message or a log line.
struct FieldRef {
    const char* Record;
    int Number;
    const char* Field;
    bool Secret = false;
};

// A value that its stored field cannot hold. Unlike a damaged file it is the codeplug's own value,
// so the save tells it apart: message() names the record and field, value() is the value when known.
class FieldRangeError : public TzError {
public:
    FieldRangeError(const QString& where, const QString& value) : TzError(ErrorKind::BadData, where), value_(value) {}
    const QString& value() const { return value_; }

private:
    QString value_;
};

inline FieldRangeError FieldError(const FieldRef& at, const QString& value = {}) {
    const QString record = at.Number > 0 ? QStringLiteral("%1 %2").arg(QLatin1String(at.Record)).arg(at.Number)
                                         : QString(QLatin1String(at.Record));
    return FieldRangeError(QStringLiteral("%1: %2").arg(record, QLatin1String(at.Field)),
                           at.Secret ? QString() : value);
}

// True when an unsigned field of n bytes holds the value (4 bytes: 0 to 2^31 - 1, as File_Set_Long).
inline bool FitsUnsigned(int64_t value, int32_t n) {
    const int64_t max = n >= 4 ? std::numeric_limits<int32_t>::max() : (int64_t{1} << (8 * n)) - 1;
    return value >= 0 && value <= max;
}

class PayloadWriter {
public:
    static constexpr bool Reading = false;

    // The program writes only the current layout; an older version builds the files of older
    // layouts that the parser's tests read.
    explicit PayloadWriter(FileCursor& cursor, int version = FileVersion::Current, PayloadWalkContext walk = {})
        : c_(cursor), version_(version), walk_(walk) {}
    FileCursor& Cursor() { return c_; }
    PayloadWalkContext& Walk() { return walk_; }
    int Version() const { return version_; }
    bool Has(FileField field) const { return HasField(version_, field); }

    template <std::integral T>
    void B(T& v) {
        c_.File_Set_Byte(Var_To_Byte(v));
    }
    template <std::integral T>
    void W(T& v) {
        c_.File_Set_Int(Narrow(v), 2);
    }
    template <std::integral T>
    void S(T& v) {
        c_.File_Set_Int_Signed(Narrow(v), 2);
    }
    template <std::integral T>
    void L(T& v, int32_t n) {
        c_.File_Set_Long(static_cast<int64_t>(v), n);
    }
    template <class T>
    requires std::is_arithmetic_v<T>
    void F(T& v, int16_t scale, int32_t n) { c_.File_Set_Double(static_cast<double>(v), scale, n); }
    // Checked forms: a value that n bytes cannot hold stops the write with the field's name.
    template <std::integral T>
    void L(T& v, int32_t n, const FieldRef& at) {
        if (!FitsUnsigned(static_cast<int64_t>(v), n)) throw FieldError(at, QString::number(static_cast<qlonglong>(v)));
        c_.File_Set_Long(static_cast<int64_t>(v), n);
    }
    template <class T>
    requires std::is_arithmetic_v<T>
    void F(T& v, int16_t scale, int32_t n, const FieldRef& at) {
        const double scaled = std::nearbyint(static_cast<double>(v) * GetValid_Ddl(scale, c_.warnings));
        if (!(scaled >= 0 && scaled <= static_cast<double>(std::numeric_limits<int32_t>::max())) ||
            !FitsUnsigned(static_cast<int64_t>(scaled), n))
            throw FieldError(at, QString::number(static_cast<double>(v), 'f', scale));
        c_.File_Set_Double(static_cast<double>(v), scale, n);
    }
    template <class Text>
    void T(Text& text, int32_t n) {
        PutText(text, n, 0);
    }
    template <class Text>
    void Z(Text& text, int32_t m) {
        PutText(text, 0, m);
    }
    // The older-file rule of a field applies only to reading.
    template <class Field, class Value>
    void Older(Field&, const Value&) {}

    // A counted list: the count, then for each entry in use its number and its fields.
    // inUse(number) tells whether an entry is stored, each(number) walks its fields.
    template <class InUse, class Each>
    void CountedList(ListWidth width, int first, int last, InUse inUse, Each each) {
        int count = 0;
        for (int k = first; k <= last; ++k)
            if (inUse(k)) ++count;
        PutNumber(width, count, "count");
        for (int k = first; k <= last; ++k) {
            if (!inUse(k)) continue;
            PutNumber(width, k, "entry number");
            each(k);
        }
    }

    // The end of the payload: cut the buffer to the bytes written.
    void Finish() { c_.FinishWrite(); }

private:
    // A fixed text field is written from its characters, with no QString between.
    template <class Text>
    void PutText(const Text& text, int32_t fixedLen, int32_t maxLen) {
        if constexpr (requires { text.chars.data(); })
            c_.File_Set_Byte_Data_Str(std::u16string_view(text.chars.data(), text.chars.size()), fixedLen, maxLen);
        else
            c_.File_Set_Byte_Data_Str(RawFieldText(text), fixedLen, maxLen);
    }
    template <class T>
    static int32_t Narrow(T v) {
        if (v < std::numeric_limits<int16_t>::min() || v > std::numeric_limits<int16_t>::max())
            throw TzError(ErrorKind::BadData, QStringLiteral("Value %1 does not fit a 16-bit field").arg(v));
        return static_cast<int32_t>(v);
    }
    void PutNumber(ListWidth width, int value, const char* what) {
        const int max = width == ListWidth::Byte ? 255 : 32767;
        if (value < 0 || value > max)
            throw TzError(ErrorKind::Bug, QStringLiteral("List %1 %2 does not fit its field").arg(what).arg(value));
        if (width == ListWidth::Byte)
            c_.File_Set_Byte(static_cast<uint8_t>(value));
        else
            c_.File_Set_Int(value, 2);
    }

    FileCursor& c_;
    int version_;
    PayloadWalkContext walk_;
};

class PayloadReader {
public:
    static constexpr bool Reading = true;

    // The reporter answers the questions that an older file raises while it is read.
    PayloadReader(FileCursor& cursor, int version, Reporter& reporter, PayloadWalkContext walk = {})
        : c_(cursor), version_(version), reporter_(reporter), walk_(walk) {}
    FileCursor& Cursor() { return c_; }
    PayloadWalkContext& Walk() { return walk_; }
    int Version() const { return version_; }
    bool Has(FileField field) const { return HasField(version_, field); }
    MsgResult Ask(const QString& text, MsgButtons buttons) { return reporter_.Ask(text, buttons); }

    template <std::integral T>
    void B(T& v) {
        v = payload_detail::Fit<T>(c_.File_Get_Byte());
    }
    template <std::integral T>
    void W(T& v) {
        v = payload_detail::Fit<T>(c_.File_Get_Int(2));
    }
    template <std::integral T>
    void S(T& v) {
        v = payload_detail::Fit<T>(c_.File_Get_Int_Signed(2));
    }
    template <std::integral T>
    void L(T& v, int32_t n) {
        v = payload_detail::Fit<T>(c_.File_Get_Hex_Long(n));
    }
    template <class T>
    requires std::is_arithmetic_v<T>
    void F(T& v, int16_t scale, int32_t n) { v = static_cast<T>(c_.File_Get_Double(scale, n)); }
    template <std::integral T>
    void L(T& v, int32_t n, const FieldRef&) {
        L(v, n);
    }
    template <class T>
    requires std::is_arithmetic_v<T>
    void F(T& v, int16_t scale, int32_t n, const FieldRef&) { F(v, scale, n); }
    template <class Text>
    void T(Text& text, int32_t n) {
        GetText(text, n, 0);
    }
    template <class Text>
    void Z(Text& text, int32_t m) {
        GetText(text, 0, m);
    }
    template <class Field, class Value>
    void Older(Field& field, const Value& value) {
        field = value;
    }

    // Reads the count, then each entry's number (checked against first..last) and its fields. The
    // section resets the table before and marks each entry read in use inside each().
    template <class InUse, class Each>
    void CountedList(ListWidth width, int first, int last, InUse, Each each) {
        const int count = GetNumber(width);
        for (int i = 0; i < count; ++i) {
            const int k = GetNumber(width);
            if (k < first || k > last)
                throw TzError(ErrorKind::BadData,
                              QStringLiteral("List entry number %1 outside %2 to %3").arg(k).arg(first).arg(last));
            each(k);
        }
    }

    // The end of the payload: it must end exactly where its version's layout ends.
    void Finish() {
        if (!c_.AtEnd())
            throw TzError(
                ErrorKind::BadData,
                QStringLiteral("%1 bytes after the end of the layout of V%2").arg(c_.Remaining()).arg(version_));
    }

private:
    int GetNumber(ListWidth width) { return width == ListWidth::Byte ? c_.File_Get_Byte() : c_.File_Get_Int(2); }

    // A fixed field gets what assigning the text read (and its NUL) would give it: an ASCII text,
    // the same characters in every code page, is widened straight into the field.
    template <class Text>
    void GetText(Text& text, int32_t fixedLen, int32_t maxLen) {
#ifdef __SSE2__
        if constexpr (requires { Text::Length; })
            if constexpr (Text::Length <= 16)
                if (GetShortAsciiText(text, fixedLen, maxLen)) return;
#endif
        const std::span<const uint8_t> bytes = c_.TakeTextBytes(fixedLen, maxLen);
        if constexpr (requires { text.chars.data(); }) {
            uint8_t any = 0;
            for (const uint8_t b : bytes) any |= b;
            if (any < 0x80) {
                auto& chars = text.chars;
                const size_t k = bytes.size();
                const size_t n = std::min(k, chars.size());
                std::copy(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(n), chars.begin());
                if (k < chars.size()) {
                    chars[k] = u'\0';
                    std::fill(chars.begin() + static_cast<std::ptrdiff_t>(k) + 1, chars.end(), u' ');
                }
                return;
            }
        }
        text = c_.TextOf(bytes);
    }

#ifdef __SSE2__
    // The same for an ASCII text of at most 16 bytes with 16 bytes left to read, all at once; false
    // (nothing read) for anything else.
    template <int N>
    bool GetShortAsciiText(FixedText<N>& text, int32_t fixedLen, int32_t maxLen) {
        const int32_t limit = fixedLen >= 1 ? fixedLen : maxLen;
        if (limit < 1 || limit > 16 || c_.FileDataPos < 0 || c_.Remaining() < 16) return false;
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(c_.FileDataBuffer.data() + c_.FileDataPos));
        const unsigned nul =
            static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, _mm_setzero_si128()))) & ((1u << limit) - 1);
        const int k = nul != 0 ? std::countr_zero(nul) : limit;
        if ((static_cast<unsigned>(_mm_movemask_epi8(v)) & ((1u << k) - 1)) != 0) return false;   // not ASCII
        c_.FileDataPos += fixedLen >= 1 ? fixedLen : (nul != 0 ? k + 1 : limit);
        // The text, a NUL after it, blanks after that.
        const __m128i at = _mm_set1_epi8(static_cast<char>(k));
        const __m128i keep = _mm_cmplt_epi8(ByteLanes(), at);
        const __m128i blank = _mm_cmpgt_epi8(ByteLanes(), at);
        StoreWidened(_mm_or_si128(_mm_and_si128(keep, v), _mm_and_si128(blank, _mm_set1_epi8(' '))), text);
        return true;
    }
#endif

    FileCursor& c_;
    int version_;
    Reporter& reporter_;
    PayloadWalkContext walk_;
};

// Lists decoded on the workers while the reader walks on. A list fails where it lies in the file,
// before anything the walk met after it: Finish() then gives the cursor back the position and the
// warnings it had at that list, and rethrows the list's failure, so a parse ends as a walk that
// decoded the list in place would have ended.
class ListsBeside {
public:
    // `decode` reads the list that starts at byte `at` of the cursor; the walk goes on after it.
    void Run(const FileCursor& cursor, int32_t at, std::function<void()> decode);
    // Waits for the lists; rethrows the failure of the first that failed, in file order.
    void Finish(FileCursor& cursor);
    // With a place beside the walk the list is decoded there, else now.
    static void RunOrNow(ListsBeside* beside, const FileCursor& cursor, int32_t at, std::function<void()> decode) {
        if (beside)
            beside->Run(cursor, at, std::move(decode));
        else
            decode();
    }

private:
    struct List {
        int32_t at;
        JobWarnings warnings;
        std::exception_ptr failed;
    };
    std::deque<List> lists_;   // before the group: its tasks write into them until it has waited
    WorkerGroup group_;
};
