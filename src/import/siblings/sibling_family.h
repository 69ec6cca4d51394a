#pragma once
// Data files of sibling models: how a family is described, and the engine its records go through.
//
// A family is the set of models whose data files share one layout, with the versions of that
// layout over time. Every family has its folder here (import/siblings/<family>/) with the same
// files: <family>_payload.* (the descriptor, the record tables and the payload steps) and
// <family>_import.* (the family as one TableFamily, versioned_import.h); the open command asks them
// in the order of sibling_registry.cpp. What a family is lives in data:
//
//   descriptor    the model texts of its head (model word, internal code) and the version texts
//                 it accepts, each mapped to a version number; its band table (band code -> the
//                 sibling's ranges) and key table (the sibling's key-function codes -> ours); the
//                 sizes of its tables (channels, contacts, contact database...). The model check,
//                 the version check and every bound on a count read from the file ask it.
//   sections      each section of the payload is a table of fields in the sibling's own field
//                 codes (B byte, W word, H2-H4 little-endian integers, Fn/s scaled numbers, Tn
//                 fixed and Zn 0-ended texts, Tc a text whose width a count just read gives),
//                 walked by one engine as the own payload sections are (files/payload_io.h):
//                 the walk is a template over the direction, and a field is gated "from version
//                 N" with the older value it takes in a file before N. Lists (counted, numbered,
//                 whole), their members, compressed blocks and the check that the payload ends
//                 where its version's layout ends are engine steps that a table names, never
//                 code a family writes again.
//   whole records the container-less files store records in the sibling's forms. A sibling record
//                 is written as the differences from our own record of the same kind (below): the
//                 sibling's form exists nowhere else, and our record is the one place of a field.
//   Standard      the family's records reach the codeplug only through the Standard node tree
//                 (import/standard): the family's writer fills the tree, the one Standard import
//                 turns it into our tables. No family writes a codeplug table itself, so the
//                 rules of our tables (limits, references, defaults) hold in one place.
//   derivation    a family that grew out of another is that family's tables plus its own
//                 differences: a descriptor that overrides fields, section tables that add,
//                 drop or re-gate fields, record differences over the base family's.
//
// Record differences. Our records name their fields in order (model/record_fields.h). A family
// gives, per record kind, a short table of how the sibling's form differs from ours, by our field
// names; every field no entry names stands as ours (or, for a record of which the sibling keeps only
// a few fields, is left out). One walker applies the tables in both directions over the
// whole-record reader and writer (files/whole_record_io.h), nested records and arrays included:
//
//   Keep        as ours                        Zero      the sibling's place holds zero bytes
//   Drop        the sibling has no place       Pad n     n zero bytes in place of the run
//   Text n      our text in n characters       Index     each element holds its own index
//   Number v n  the value v in n bytes         Blanks    a text of blanks
//   ...then t   t zero bytes follow the run
//
// Reading takes only the kept fields and texts; the places of the others are passed over, so our
// fields keep what they held. A table that names a field our record does not have, or one field
// twice, is a bug, found the first time the record kind is walked.
#include "files/whole_record_io.h"
#include "model/record_fields.h"
#include "platform/code_page.h"
#include "platform/tz_error.h"

#include <QByteArray>
#include <QString>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <span>
#include <type_traits>
#include <vector>

namespace Sibling {

enum class Form : uint8_t { Keep, Zero, Drop, Pad, Text, Index, Number, Blanks };

// How one of our fields, or a run of them from First to Last, stands in the sibling's record.
struct FieldDiff {
    const char* First = nullptr;
    const char* Last = nullptr;   // nullptr: First alone
    Form How = Form::Keep;
    int Bytes = 0;      // Pad: zero bytes; Text: characters; Number: width (8 = a double)
    double Value = 0;   // Number
    int Tail = 0;       // zero bytes after the run

    constexpr FieldDiff then(int tail) const {
        FieldDiff d = *this;
        d.Tail = tail;
        return d;
    }
};

constexpr FieldDiff Keep(const char* first, const char* last = nullptr) { return {first, last, Form::Keep}; }
constexpr FieldDiff Zero(const char* first, const char* last = nullptr) { return {first, last, Form::Zero}; }
constexpr FieldDiff Drop(const char* first, const char* last = nullptr) { return {first, last, Form::Drop}; }
constexpr FieldDiff Pad(const char* first, const char* last, int bytes) { return {first, last, Form::Pad, bytes}; }
constexpr FieldDiff Text(const char* field, int chars) { return {field, nullptr, Form::Text, chars}; }
constexpr FieldDiff Index(const char* field) { return {field, nullptr, Form::Index}; }
constexpr FieldDiff Number(const char* field, double value, int bytes) {
    return {field, nullptr, Form::Number, bytes, value};
}
constexpr FieldDiff Blanks(const char* field) { return {field, nullptr, Form::Blanks}; }

// A record kind's differences; Rest is how the fields no entry names stand (Keep or Drop).
struct RecordDiff {
    Form Rest = Form::Keep;
    std::span<const FieldDiff> Fields;
};

template <class T>
struct IsIntegerArray : std::false_type {};
template <class T, size_t N>
struct IsIntegerArray<std::array<T, N>> : std::is_integral<T> {};

// One step of the walk per field of our record, in its order.
struct Step {
    Form How = Form::Keep;
    int Bytes = 0;
    double Value = 0;
    int Tail = 0;
};

// The steps of a record kind from its table; a name the record does not have throws (Bug).
template <class Record>
std::vector<Step> MakeSteps(const RecordDiff& diff) {
    std::vector<const char*> names;
    const Record probe{};
    Record::Fields(probe, [&names](const char* name, const auto&) { names.push_back(name); });
    const auto find = [&names](const char* name) -> size_t {
        for (size_t i = 0; i < names.size(); ++i)
            if (std::strcmp(names[i], name) == 0) return i;
        throw TzError(ErrorKind::Bug,
                      QStringLiteral("A record difference names a field \"%1\" the record does not have")
                          .arg(QLatin1String(name)));
    };
    std::vector<Step> steps(names.size(), Step{diff.Rest});
    std::vector<bool> named(names.size(), false);
    for (const FieldDiff& d : diff.Fields) {
        const size_t first = find(d.First);
        const size_t last = d.Last ? find(d.Last) : first;
        if (last < first)
            throw TzError(ErrorKind::Bug,
                          QStringLiteral("A record difference runs backwards from \"%1\"").arg(QLatin1String(d.First)));
        for (size_t i = first; i <= last; ++i) {
            if (named[i])
                throw TzError(
                    ErrorKind::Bug,
                    QStringLiteral("Two record differences name the field \"%1\"").arg(QLatin1String(names[i])));
            named[i] = true;
            steps[i] = {d.How == Form::Pad && i > first ? Form::Drop : d.How, d.Bytes, d.Value};
        }
        steps[last].Tail = d.Tail;
    }
    return steps;
}

// A family's record differences: Family::Diff<Record> is the table of a record kind (a variable
// template whose primary form, "the same as ours", is an empty table).
template <class Family, class Record>
const std::vector<Step>& StepsOf() {
    static const std::vector<Step> steps = MakeSteps<Record>(Family::template Diff<Record>);
    return steps;
}

// Counts the bytes of a walk (the size of a record in the sibling's form).
class ByteCount {
public:
    static constexpr bool Reading = false;
    int64_t Bytes() const { return n_; }
    int CodePage() const { return 1252; }
    template <class T>
    void Rec(T& value) {
        n_ += PackedSize(value);
    }
    void Skip(int64_t n) { n_ += n; }

private:
    int64_t n_ = 0;
};

// The whole-record reader or writer Io as a family's records see it: our records go in and out in
// the sibling's forms. It offers the steps of Io that the layouts walk (Rec, I32, Block, List,
// ArrayRecord, Skip).
template <class Family, class Io>
class RecordIo {
public:
    static constexpr bool Reading = Io::Reading;

    explicit RecordIo(Io& io) : io_(io) {}
    Io& Inner() { return io_; }

    template <class T>
    void Rec(T& value) {
        if constexpr (IsPackedScalar<T> || IsFixedText<T>::value) {
            io_.Rec(value);
        } else if constexpr (IsStdArray<T>::value) {
            for (auto& e : value) Rec(e);
        } else {
            static_assert(FieldRecord<T>, "a field without a packed form");
            const std::vector<Step>& steps = StepsOf<Family, T>();
            size_t i = 0;
            T::Fields(value, [&](const char*, auto& field) { Field(steps[i++], field); });
        }
    }
    void I32(int32_t& value) { io_.I32(value); }
    void Skip(int64_t n) { io_.Skip(n); }
    void Block(std::vector<uint8_t>& bytes, int64_t n) { io_.Block(bytes, n); }
    void ArrayRecord(LegacyArrayRecord& r) { io_.ArrayRecord(r); }

    // The records of a list: exactly `count` of them when writing; when reading, a count that the
    // table (at most max) or the bytes left cannot hold is a damaged file.
    template <class T>
    void List(std::vector<T>& records, int32_t count, int32_t max, const char* name) {
        if constexpr (Reading) {
            if (count < 0 || count > max || static_cast<int64_t>(count) * SizeOf<T>() > io_.Remaining())
                ThrowBadData(QStringLiteral("%1: %2 records announced (at most %3, %4 bytes left)")
                                 .arg(QLatin1String(name))
                                 .arg(count)
                                 .arg(max)
                                 .arg(io_.Remaining()));
            records.assign(static_cast<size_t>(count), T{});
        } else if (count != static_cast<int64_t>(records.size())) {
            throw TzError(
                ErrorKind::Bug,
                QStringLiteral("%1: %2 records counted as %3").arg(QLatin1String(name)).arg(records.size()).arg(count));
        }
        for (T& r : records) Rec(r);
    }

    // Bytes of a record kind in the sibling's form.
    template <class T>
    static int64_t SizeOf() {
        static const int64_t size = [] {
            ByteCount count;
            RecordIo<Family, ByteCount> walk(count);
            T probe{};
            walk.Rec(probe);
            return count.Bytes();
        }();
        return size;
    }

private:
    template <class T>
    void Field(const Step& s, T& field) {
        switch (s.How) {
        case Form::Keep:
            Rec(field);
            break;
        case Form::Drop:
            break;
        case Form::Zero:
            io_.Skip(PackedSize(field));
            break;
        case Form::Pad:
            io_.Skip(s.Bytes);
            break;
        case Form::Text:
            TextField(field, s.Bytes);
            break;
        case Form::Index:
            IndexField(field);
            break;
        case Form::Number:
            NumberField(s.Value, s.Bytes);
            break;
        case Form::Blanks:
            BlankField(field);
            break;
        }
        if (s.Tail > 0) io_.Skip(s.Tail);
    }

    // Our text in n single-byte characters: cut, or padded with blanks as a text field is.
    template <class T>
    void TextField(T& field, int n) {
        if constexpr (IsFixedText<T>::value) {
            if constexpr (Reading) {
                QByteArray bytes(n, '\0');
                for (char& c : bytes) Byte(c);
                bool ascii = true;
                for (char c : bytes) ascii = ascii && static_cast<uint8_t>(c) < 0x80;
                field = ascii ? QString::fromLatin1(bytes) : CodePage::Decode(bytes, io_.CodePage());
            } else {
                const QString text = field.Raw().left(n);
                QByteArray bytes;
                if (std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; }))
                    bytes = text.toLatin1();
                else
                    bytes = CodePage::CutBytes(CodePage::Encode(text, io_.CodePage()), n, io_.CodePage());
                while (bytes.size() < n) bytes.append(' ');
                for (char& c : bytes) Byte(c);
            }
        } else {
            throw TzError(ErrorKind::Bug,
                          QStringLiteral("A record difference gives a text length to a field that is no text"));
        }
    }
    void Byte(char& c) {
        uint8_t b = static_cast<uint8_t>(c);
        io_.Rec(b);
        c = static_cast<char>(b);
    }
    template <class T>
    void IndexField(T& field) {
        if constexpr (IsIntegerArray<T>::value) {
            if constexpr (Reading) {
                io_.Skip(PackedSize(field));
            } else {
                for (size_t k = 0; k < field.size(); ++k) {
                    auto v = static_cast<typename T::value_type>(k);
                    io_.Rec(v);
                }
            }
        } else {
            throw TzError(ErrorKind::Bug,
                          QStringLiteral("A record difference numbers a field that is no array of integers"));
        }
    }
    void NumberField(double value, int bytes) {
        if constexpr (Reading) {
            io_.Skip(bytes);
        } else if (bytes == 8) {
            io_.Rec(value);
        } else if (bytes == 4) {
            auto v = static_cast<int32_t>(value);
            io_.Rec(v);
        } else if (bytes == 2) {
            auto v = static_cast<int16_t>(value);
            io_.Rec(v);
        } else if (bytes == 1) {
            auto v = static_cast<uint8_t>(value);
            io_.Rec(v);
        } else {
            throw TzError(ErrorKind::Bug, QStringLiteral("A fixed number of %1 bytes").arg(bytes));
        }
    }
    template <class T>
    void BlankField([[maybe_unused]] T& field) {
        if constexpr (IsFixedText<T>::value) {
            if constexpr (Reading) {
                io_.Skip(T::Length);
            } else {
                T blanks;
                blanks = "";
                io_.Rec(blanks);
            }
        } else {
            throw TzError(ErrorKind::Bug, QStringLiteral("A record difference blanks a field that is no text"));
        }
    }

    Io& io_;
};

}   // namespace Sibling
