#pragma once
// A record kind's form in the sibling's whole-record file as a byte layout made once from the
// family's record differences (sibling_family.h), for the lists too long to walk field by field:
// the bytes the record walker writes for a record never written, and where each kept field of ours
// goes into them. Writing a record is then one copy of those bytes and one copy per field.
//
// Whatever does not depend on the record (zero bytes, padding, blanks, fixed numbers, indexes) is
// taken from the walker's bytes; a kept number is copied as it lies (little-endian hosts), a text of
// characters below 0x80 narrowed byte by byte, any other text goes through the code page as the
// walker's does. A record kind whose kept fields hold nested records has no such layout.
#include "files/whole_record_io.h"
#include "import/siblings/sibling_family.h"
#include "model/record_fields.h"
#include "platform/code_page.h"
#include "platform/tz_error.h"

#include <QByteArray>
#include <QString>

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <vector>

namespace Tz5130 {

template <class Family, class Record>
class FixedForm {
public:
    static_assert(std::is_trivially_copyable_v<Record>, "a fixed form copies fields as they lie in the record");

    static const FixedForm& Get() {
        static const FixedForm form;
        return form;
    }
    int64_t Bytes() const { return static_cast<int64_t>(blank_.size()); }

    // The record's form at `out`, Bytes() bytes.
    void Write(const Record& r, char* out, int codePage) const {
        std::memcpy(out, blank_.data(), blank_.size());
        const auto* base = reinterpret_cast<const std::byte*>(&r);
        for (const Piece& p : pieces_) {
            if (p.Chars == 0)
                std::memcpy(out + p.To, base + p.From, p.Bytes);
            else
                Text(reinterpret_cast<const char16_t*>(base + p.From), p.Chars, out + p.To, p.Bytes, codePage);
        }
    }

private:
    struct Piece {
        uint32_t From;    // offset in the record
        uint32_t To;      // offset in the form
        uint32_t Bytes;   // copied, or the width of a text in the form
        uint32_t Chars;   // 0: a copy; else a text of this many characters
    };

    FixedForm() {
        static_assert(std::endian::native == std::endian::little, "numbers are copied in their little-endian bytes");
        Record probe{};
        WholeRecordWriter w(CodePage::Latin1);
        Sibling::RecordIo<Family, WholeRecordWriter> io(w);
        io.Rec(probe);
        const QByteArray& blank = w.Bytes();
        blank_.assign(blank.begin(), blank.end());

        const std::vector<Sibling::Step>& steps = Sibling::StepsOf<Family, Record>();
        size_t i = 0;
        uint32_t to = 0;
        Record::Fields(probe, [&](const char* name, const auto& field) {
            using T = std::remove_cvref_t<decltype(field)>;
            const Sibling::Step& s = steps[i++];
            const auto from = static_cast<uint32_t>(reinterpret_cast<const std::byte*>(&field) -
                                                    reinterpret_cast<const std::byte*>(&probe));
            const auto size = static_cast<uint32_t>(PackedSize(field));
            switch (s.How) {
            case Sibling::Form::Keep:
                if constexpr (IsFixedText<T>::value) {
                    pieces_.push_back({from, to, size, static_cast<uint32_t>(T::Length)});
                } else if constexpr (IsPackedScalar<T> || Sibling::IsIntegerArray<T>::value) {
                    Copy(from, to, size);
                } else {
                    throw TzError(ErrorKind::Bug,
                                  QStringLiteral("The field \"%1\" has no fixed form").arg(QLatin1String(name)));
                }
                to += size;
                break;
            case Sibling::Form::Text:
                if constexpr (IsFixedText<T>::value)
                    pieces_.push_back({from, to, static_cast<uint32_t>(s.Bytes), static_cast<uint32_t>(T::Length)});
                to += static_cast<uint32_t>(s.Bytes);
                break;
            case Sibling::Form::Drop:
                break;
            case Sibling::Form::Zero:
            case Sibling::Form::Index:
            case Sibling::Form::Blanks:
                to += size;
                break;
            case Sibling::Form::Pad:
            case Sibling::Form::Number:
                to += static_cast<uint32_t>(s.Bytes);
                break;
            }
            to += static_cast<uint32_t>(s.Tail);
        });
        if (to != blank_.size())
            throw TzError(ErrorKind::Bug,
                          QStringLiteral("A fixed form of %1 bytes for a record of %2").arg(to).arg(blank_.size()));
    }

    // Numbers next to each other in the record and in the form are one copy.
    void Copy(uint32_t from, uint32_t to, uint32_t bytes) {
        if (!pieces_.empty()) {
            Piece& last = pieces_.back();
            if (last.Chars == 0 && last.From + last.Bytes == from && last.To + last.Bytes == to) {
                last.Bytes += bytes;
                return;
            }
        }
        pieces_.push_back({from, to, bytes, 0});
    }

    // The first `width` characters of a text in `width` bytes, blanks after a shorter one.
    static void Text(const char16_t* chars, uint32_t length, char* out, uint32_t width, int codePage) {
        const uint32_t n = std::min(length, width);
        char16_t any = 0;
        for (uint32_t k = 0; k < n; ++k) any |= chars[k];
        if (any < 0x80) {
            for (uint32_t k = 0; k < n; ++k) out[k] = static_cast<char>(chars[k]);
            std::memset(out + n, ' ', width - n);
            return;
        }
        const QByteArray bytes = CodePage::CutBytes(
            CodePage::Encode(QString(reinterpret_cast<const QChar*>(chars), static_cast<qsizetype>(n)), codePage),
            static_cast<int>(width), codePage);
        std::memcpy(out, bytes.constData(), static_cast<size_t>(bytes.size()));
        std::memset(out + bytes.size(), ' ', width - static_cast<uint32_t>(bytes.size()));
    }

    std::vector<char> blank_;
    std::vector<Piece> pieces_;
};

}   // namespace Tz5130
