#include "model/codeplug.h"

#include <algorithm>
#include <new>
#include <stdexcept>
#include <string>

// ---- ContactDatabase ------------------------------------------------------------------------------

void ContactDatabase::Resize(int32_t size) {
    if (size < 0) throw std::out_of_range("contact database size " + std::to_string(size));
    if (size == size_ && data_) {
        Reset();
        return;
    }
    data_.reset();
    size_ = 0;
    if (size == 0) return;
    // calloc: the system hands out zeroed pages, which are all-zero records, and commits them only
    // when they are written.
    auto* p = static_cast<ContactRecord*>(std::calloc(static_cast<size_t>(size), sizeof(ContactRecord)));
    if (!p) throw std::bad_alloc();
    data_.reset(p);
    size_ = size;
}

void ContactDatabase::Reset() { std::fill(begin(), end(), ContactRecord{}); }

ContactDatabase::ContactDatabase(const ContactDatabase& other) {
    Resize(other.size_);
    std::copy(other.begin(), other.end(), begin());
}

ContactDatabase& ContactDatabase::operator=(const ContactDatabase& other) {
    if (this == &other) return *this;
    if (size_ != other.size_) Resize(other.size_);
    std::copy(other.begin(), other.end(), begin());
    return *this;
}

ContactRecord& ContactDatabase::at(int32_t i) {
    if (i < 0 || i >= size_) throw std::out_of_range("contact database index " + std::to_string(i));
    return data_[i];
}

const ContactRecord& ContactDatabase::at(int32_t i) const {
    if (i < 0 || i >= size_) throw std::out_of_range("contact database index " + std::to_string(i));
    return data_[i];
}

bool ContactDatabase::operator==(const ContactDatabase& other) const {
    return size_ == other.size_ && std::equal(begin(), end(), other.begin());
}

// ---- Codeplug ---------------------------------------------------------------------------------------

Codeplug::Codeplug() : RX_Contacts(ContactDatabase::DefaultSize) {}

std::unique_ptr<Codeplug> Codeplug::Create() { return std::unique_ptr<Codeplug>(new Codeplug()); }

namespace {

template <class T>
struct IsArray : std::false_type {};
template <class T, size_t N>
struct IsArray<std::array<T, N>> : std::true_type {};

}  // namespace

void Codeplug::Reset() {
    Fields(*this, [](const char*, auto& table) {
        using T = std::remove_cvref_t<decltype(table)>;
        if constexpr (std::is_same_v<T, ContactDatabase>) {
            table.Reset();
        } else if constexpr (IsArray<T>::value) {
            // Entry by entry: a whole default table would be megabytes on the stack.
            std::fill(table.begin(), table.end(), typename T::value_type{});
        } else {
            table = T{};
        }
    });
}

size_t Codeplug::MemoryBytes() const {
    size_t n = sizeof(Codeplug) + static_cast<size_t>(RX_Contacts.size()) * sizeof(ContactRecord);
    for (const auto& e : LegacyArrayList) n += e.Data.capacity();
    return n;
}
