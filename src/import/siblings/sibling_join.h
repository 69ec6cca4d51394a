#pragma once
// A family's lists (fields of a record, its tables, its resets) made of shared pieces and its own
// entries, joined at compile time: the pieces stay one place, and a family's list is a plain array.
// A family derived from another's finished lists takes them with its differences (Derive).
#include "import/siblings/sibling_engine.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>
#include <span>
#include <vector>

namespace Sibling {

template <class P>
struct PartLength;
template <class E, std::size_t N>
struct PartLength<E[N]> {
    static constexpr std::size_t value = N;
};
template <class E, std::size_t N>
struct PartLength<std::array<E, N>> {
    static constexpr std::size_t value = N;
};

// The parts (arrays of E, built-in or std::array) one after the other.
template <class E, class... Parts>
constexpr auto Join(const Parts&... parts) {
    std::array<E, (PartLength<Parts>::value + ...)> all{};
    auto at = all.begin();
    ((at = std::ranges::copy(parts, at).out), ...);
    return all;
}

inline const char* KeyOf(const TableShape& t) { return t.Name; }
inline const char* KeyOf(const TableReset& r) { return r.Table; }

// The base's tables (or resets) in their order, each replaced by the change of the same table where
// there is one; the changes for tables the base lacks follow, in their order.
template <class E>
std::vector<E> Derive(std::span<const E> base, std::span<const E> changes) {
    const auto same = [](const E& a) { return [&a](const E& b) { return std::strcmp(KeyOf(a), KeyOf(b)) == 0; }; };
    std::vector<E> all;
    for (const E& b : base) {
        const auto c = std::find_if(changes.begin(), changes.end(), same(b));
        all.push_back(c == changes.end() ? b : *c);
    }
    for (const E& c : changes)
        if (std::none_of(base.begin(), base.end(), same(c))) all.push_back(c);
    return all;
}

}   // namespace Sibling
