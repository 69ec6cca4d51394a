#pragma once
// A family's lists (fields of a record, its tables, its resets) made of shared pieces and its own
// entries, joined at compile time: the pieces stay one place, and a family's list is a plain array.
#include <algorithm>
#include <array>
#include <cstddef>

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

}  // namespace Sibling
