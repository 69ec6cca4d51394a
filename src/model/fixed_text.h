#pragma once
// A fixed-length text field of a record: exactly N UTF-16 characters stored in place, so that a table
// of 500000 contacts holds its texts without one heap block per field.
//
// It behaves as the system's fixed-length strings do: a record that was never written holds N NUL
// characters; assigning a text stores its first N characters and pads a shorter one with blanks.
// Readers take Text(), which drops the trailing blanks and cuts before the first NUL (RTrimAtNul);
// Raw() is the whole field as stored, for the byte layouts that carry it unchanged.
#include "app/text_helpers.h"

#include <QString>

#include <algorithm>
#include <array>
#include <type_traits>

template <int N>
struct FixedText {
    static_assert(N > 0, "a text field holds at least one character");
    static constexpr int Length = N;

    std::array<char16_t, N> chars{};

    FixedText& operator=(const QString& text) {
        const int n = std::min<int>(N, static_cast<int>(text.size()));
        // constData, not utf16: a text over borrowed characters would be copied to end it with a NUL.
        const char16_t* src = reinterpret_cast<const char16_t*>(text.constData());
        std::copy(src, src + n, chars.begin());
        std::fill(chars.begin() + n, chars.end(), u' ');
        return *this;
    }
    FixedText& operator=(const char16_t* text) { return *this = QString::fromUtf16(text); }
    // Literals are Latin-1; this path makes no QString, as the resets of big tables assign many.
    FixedText& operator=(const char* latin1) {
        int n = 0;
        for (; n < N && latin1[n] != '\0'; ++n) chars[n] = static_cast<unsigned char>(latin1[n]);
        std::fill(chars.begin() + n, chars.end(), u' ');
        return *this;
    }

    // The field as stored, all N characters.
    QString Raw() const { return QString(reinterpret_cast<const QChar*>(chars.data()), N); }
    // The field as its readers use it.
    QString Text() const { return RTrimAtNul(Raw()); }
    // Back to the state of a record that was never written: N NUL characters.
    void Clear() { chars.fill(u'\0'); }

    bool operator==(const FixedText&) const = default;
};

// A text field as its byte layouts take it: a QString as it is, a FixedText whole (Raw).
template <class Text>
QString RawFieldText(const Text& text) {
    if constexpr (std::is_convertible_v<const Text&, QString>)
        return text;
    else
        return text.Raw();
}
