#pragma once
// A compressed list's bytes, shared with what keeps them: a buffer of their own, or the payload an
// open read them in.
#include <cstdint>
#include <memory>
#include <span>
#include <utility>
#include <vector>

struct ListBytes {
    std::shared_ptr<const void> owner;
    std::span<const uint8_t> bytes;
    static ListBytes Of(std::shared_ptr<const std::vector<uint8_t>> buffer) {
        const std::span<const uint8_t> all(*buffer);
        return {std::move(buffer), all};
    }
    explicit operator bool() const { return owner != nullptr; }
    bool Same(const ListBytes& other) const {
        return owner == other.owner && bytes.data() == other.bytes.data() && bytes.size() == other.bytes.size();
    }
};
