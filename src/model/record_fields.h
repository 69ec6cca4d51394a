#pragma once
// Records <-> packed bytes.
//
// Every record type names its fields, in declared order, through a static member
//     template <class Self, class F> static void Fields(Self& r, F&& f)
// that calls f("Name", r.Name) once per field (Self is the record, const or not). One walker below
// turns any such record into its packed form and back: all fields in declared order with no gaps,
// 16-bit and 32-bit integers little-endian, singles and doubles as their IEEE bytes little-endian,
// bytes as one byte, a text of N characters as exactly N bytes of a code page (cut without splitting
// a double-byte character, padded with blanks), arrays element by element, a nested record in its
// own packed form. This is the form of "Default.ini" and of the whole-record layouts of the older
// data files; the reserved fields of the records exist so that those layouts come out byte-exact.
//
// Records that hold a text or array of variable length have no packed form; the walker refuses them
// at compile time.
#include "platform/code_page.h"
#include "platform/tz_error.h"
#include "model/fixed_text.h"

#include <QByteArray>
#include <QString>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <utility>

template <class T>
concept FieldRecord = requires(T& r) {
    T::Fields(r, [](const char*, auto&) {});
};

template <class T>
struct IsStdArray : std::false_type {};
template <class T, size_t N>
struct IsStdArray<std::array<T, N>> : std::true_type {};

template <class T>
struct IsFixedText : std::false_type {};
template <int N>
struct IsFixedText<FixedText<N>> : std::true_type {};

template <class T>
constexpr bool IsPackedScalar = std::is_same_v<T, int16_t> || std::is_same_v<T, int32_t> ||
                                std::is_same_v<T, uint8_t> || std::is_same_v<T, double> || std::is_same_v<T, float>;

// Bytes of the packed form of one field or record.
template <class T>
int PackedSize(const T& value) {
    if constexpr (IsPackedScalar<T>) {
        return static_cast<int>(sizeof(T));
    } else if constexpr (IsFixedText<T>::value) {
        return T::Length;
    } else if constexpr (IsStdArray<T>::value) {
        int n = 0;
        for (const auto& e : value) n += PackedSize(e);
        return n;
    } else {
        static_assert(FieldRecord<T>, "a field without a packed form");
        int n = 0;
        T::Fields(value, [&n](const char*, const auto& field) { n += PackedSize(field); });
        return n;
    }
}

// Appends the packed form of a value; texts in the given code page.
template <class T>
void PackInto(QByteArray& out, const T& value, int codePage) {
    if constexpr (IsPackedScalar<T>) {
        using U = std::conditional_t<
            sizeof(T) == 1, uint8_t,
            std::conditional_t<sizeof(T) == 2, uint16_t, std::conditional_t<sizeof(T) == 4, uint32_t, uint64_t>>>;
        U bits;
        std::memcpy(&bits, &value, sizeof bits);
        for (size_t i = 0; i < sizeof bits; ++i) out.append(static_cast<char>((bits >> (8 * i)) & 0xFF));
    } else if constexpr (IsFixedText<T>::value) {
        // Characters below 0x80 are the same bytes in every code page the files use.
        if (std::all_of(value.chars.begin(), value.chars.end(), [](char16_t c) { return c < 0x80; })) {
            for (char16_t c : value.chars) out.append(static_cast<char>(c));
            return;
        }
        QByteArray bytes = CodePage::CutBytes(CodePage::Encode(value.Raw(), codePage), T::Length, codePage);
        while (bytes.size() < T::Length) bytes.append(' ');
        out.append(bytes);
    } else if constexpr (IsStdArray<T>::value) {
        for (const auto& e : value) PackInto(out, e, codePage);
    } else {
        static_assert(FieldRecord<T>, "a field without a packed form");
        T::Fields(value, [&](const char*, const auto& field) { PackInto(out, field, codePage); });
    }
}

template <class T>
QByteArray PackRecord(const T& record, int codePage) {
    QByteArray out;
    out.reserve(PackedSize(record));
    PackInto(out, record, codePage);
    return out;
}

// Reads packed bytes in order; running out of bytes is one BadData failure.
class PackedReader {
public:
    // Keeps its own (shared) reference to the bytes, so a temporary buffer may be passed.
    PackedReader(QByteArray bytes, int codePage)
        : bytes_(std::move(bytes)),
          p_(reinterpret_cast<const uint8_t*>(bytes_.constData())),
          left_(static_cast<size_t>(bytes_.size())),
          codePage_(codePage) {}
    size_t Remaining() const { return left_; }

    template <class T>
    void Read(T& value) {
        if constexpr (IsPackedScalar<T>) {
            using U = std::conditional_t<
                sizeof(T) == 1, uint8_t,
                std::conditional_t<sizeof(T) == 2, uint16_t, std::conditional_t<sizeof(T) == 4, uint32_t, uint64_t>>>;
            const uint8_t* b = Take(sizeof(T));
            U bits = 0;
            for (size_t i = 0; i < sizeof bits; ++i) bits |= static_cast<U>(static_cast<U>(b[i]) << (8 * i));
            std::memcpy(&value, &bits, sizeof bits);
        } else if constexpr (IsFixedText<T>::value) {
            const uint8_t* b = Take(T::Length);
            // Bytes below 0x80 are the same characters in every code page the files use; only a
            // text with others needs the converter (a contact database holds millions of texts).
            bool ascii = true;
            for (int i = 0; i < T::Length; ++i) ascii = ascii && b[i] < 0x80;
            if (ascii)
                for (int i = 0; i < T::Length; ++i) value.chars[i] = b[i];
            else
                value = CodePage::Decode(QByteArray(reinterpret_cast<const char*>(b), T::Length), codePage_);
        } else if constexpr (IsStdArray<T>::value) {
            for (auto& e : value) Read(e);
        } else {
            static_assert(FieldRecord<T>, "a field without a packed form");
            T::Fields(value, [this](const char*, auto& field) { Read(field); });
        }
    }

private:
    const uint8_t* Take(size_t n) {
        if (n > left_) throw TzError(ErrorKind::BadData, QStringLiteral("record data too short"));
        const uint8_t* b = p_;
        p_ += n;
        left_ -= n;
        return b;
    }
    QByteArray bytes_;
    const uint8_t* p_;
    size_t left_;
    int codePage_;
};
