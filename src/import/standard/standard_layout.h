#pragma once
// Where a field of a record lies, found by its name.
//
// Our records name their fields through Fields() (model/record_fields.h). The Standard vocabulary
// names its targets the same way ("Name", "AlarmContact.Code", "PF.6", "ChannelList2.CH_Index"),
// so the record stays the one place of a field: a walk of the record over a probe gives each
// field's offset and kind once, and a path is resolved against that. A path that the record does
// not have throws (Bug), the first time its table is used.
#include "model/record_fields.h"
#include "platform/tz_error.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <type_traits>
#include <vector>

namespace StandardLayout {

enum class Kind : uint8_t { I16, I32, U8, F64, F32, Text, Array, Record, Other };

struct Layout;

// A field: its offset in the record and its kind; for a text its length, for an array its
// element count, stride and element kind; for a record (or an array of records) its layout.
struct Slot {
    std::string_view Name;
    size_t Offset = 0;
    Kind What = Kind::Other;
    int Length = 0;
    size_t Stride = 0;
    Kind Element = Kind::Other;
    int ElementLength = 0;
    const Layout* Record = nullptr;
};

struct Layout {
    size_t Size = 0;
    std::vector<Slot> Slots;

    const Slot* Find(std::string_view name) const {
        for (const Slot& s : Slots)
            if (s.Name == name) return &s;
        return nullptr;
    }
};

template <class T>
const Layout& LayoutOf();

template <class T>
constexpr Kind KindOf() {
    if constexpr (std::is_same_v<T, int16_t>)
        return Kind::I16;
    else if constexpr (std::is_same_v<T, int32_t>)
        return Kind::I32;
    else if constexpr (std::is_same_v<T, uint8_t>)
        return Kind::U8;
    else if constexpr (std::is_same_v<T, double>)
        return Kind::F64;
    else if constexpr (std::is_same_v<T, float>)
        return Kind::F32;
    else if constexpr (IsFixedText<T>::value)
        return Kind::Text;
    else if constexpr (IsStdArray<T>::value)
        return Kind::Array;
    else if constexpr (FieldRecord<T>)
        return Kind::Record;
    else
        return Kind::Other;
}

template <class T>
Slot SlotOf(std::string_view name, size_t offset) {
    Slot s{name, offset, KindOf<T>()};
    if constexpr (IsFixedText<T>::value) {
        s.Length = T::Length;
    } else if constexpr (IsStdArray<T>::value) {
        using E = typename T::value_type;
        const Slot e = SlotOf<E>({}, 0);
        s.Length = static_cast<int>(std::tuple_size_v<T>);
        s.Stride = sizeof(E);
        s.Element = e.What;
        s.ElementLength = e.Length;
        s.Record = e.Record;
    } else if constexpr (FieldRecord<T>) {
        s.Record = &LayoutOf<T>();
    }
    return s;
}

template <class T>
const Layout& LayoutOf() {
    static const Layout layout = [] {
        Layout l;
        l.Size = sizeof(T);
        const auto probe = std::make_unique<T>();
        const char* base = reinterpret_cast<const char*>(probe.get());
        T::Fields(*probe, [&](const char* name, const auto& field) {
            using F = std::remove_cvref_t<decltype(field)>;
            l.Slots.push_back(SlotOf<F>(name, static_cast<size_t>(reinterpret_cast<const char*>(&field) - base)));
        });
        return l;
    }();
    return layout;
}

// A resolved path: the offset from the record's start and the kind found there.
struct Target {
    size_t Offset = 0;
    Kind What = Kind::Other;
    int Length = 0;               // text characters, array elements
    size_t Stride = 0;            // array
    Kind Element = Kind::Other;   // array
    const Layout* Record = nullptr;
};

// Resolves "a.b.3.c" against a layout; a name it lacks, an index past an array or a step into
// something that is neither record nor array throws (Bug).
Target Resolve(const Layout& layout, std::string_view path);

}   // namespace StandardLayout
