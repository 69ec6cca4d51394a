#include "model/codeplug.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <stdexcept>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#ifdef __linux__
#include <sys/mman.h>
#endif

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
    zero_ = true;
#ifdef __linux__
    // Large pages: a full default database is written once at start-up, and with 4 KiB pages the
    // page faults alone cost most of a second.
    const auto start = (reinterpret_cast<uintptr_t>(p) + 4095) & ~uintptr_t{4095};
    const auto end = reinterpret_cast<uintptr_t>(p) + static_cast<size_t>(size) * sizeof(ContactRecord);
    if (end > start) madvise(reinterpret_cast<void*>(start), end - start, MADV_HUGEPAGE);
#endif
}

namespace {

// The database is mostly empty, and an untouched page of the calloc'ed block costs no memory until
// written. Reset and copy therefore work in chunks and leave alone every chunk that already holds
// what it should: a new codeplug or a whole-set copy then touches only the pages in use.
constexpr size_t ContactChunk = 64 * 1024;

bool AllZero(const unsigned char* p, size_t n) {
    static const unsigned char zeros[ContactChunk] = {};
    return std::memcmp(p, zeros, n) == 0;
}

// Runs `f(at, n)` for every chunk of `total` bytes. A whole database is split over a few threads:
// one core alone is bound by its memory bandwidth, and on fresh memory by the page faults, which
// the kernel serves on every core at once.
template <class F>
void ForEachChunk(size_t total, const F& f) {
    const auto range = [&f, total](size_t from, size_t to) {
        for (size_t at = from; at < to; at += ContactChunk) f(at, std::min(ContactChunk, total - at));
    };
    constexpr size_t PerThread = size_t{16} << 20;
    const size_t cores = std::max(1u, std::thread::hardware_concurrency());
    const size_t parts = std::min<size_t>({4, cores, total / PerThread});
    if (parts < 2) {
        range(0, total);
        return;
    }
    const size_t chunks = (total + ContactChunk - 1) / ContactChunk;
    std::vector<std::jthread> helpers;
    helpers.reserve(parts - 1);
    const auto bound = [&](size_t part) { return std::min(total, chunks * part / parts * ContactChunk); };
    for (size_t part = 1; part < parts; ++part) {
        try {
            helpers.emplace_back(range, bound(part), bound(part + 1));
        } catch (const std::system_error&) {   // no thread to be had: this one does that part too
            range(bound(part), bound(part + 1));
        }
    }
    range(0, bound(1));
}

}  // namespace

void ContactDatabase::Reset() {
    if (zero_) return;
    auto* bytes = reinterpret_cast<unsigned char*>(data_.get());
    ForEachChunk(static_cast<size_t>(size_) * sizeof(ContactRecord), [bytes](size_t at, size_t n) {
        if (!AllZero(bytes + at, n)) std::memset(bytes + at, 0, n);
    });
    zero_ = true;
}

ContactDatabase::ContactDatabase(const ContactDatabase& other) {
    Resize(other.size_);
    *this = other;
}

ContactDatabase& ContactDatabase::operator=(const ContactDatabase& other) {
    if (this == &other) return *this;
    if (size_ != other.size_) Resize(other.size_);
    if (other.zero_) {
        Reset();
        return *this;
    }
    // Into an all-zero database only the chunks of other that hold something are written, and its
    // own pages are not read first: untouched ones would be mapped only to be replaced at once.
    const bool blank = zero_;
    zero_ = false;
    auto* to = reinterpret_cast<unsigned char*>(data_.get());
    const auto* from = reinterpret_cast<const unsigned char*>(other.data_.get());
    ForEachChunk(static_cast<size_t>(size_) * sizeof(ContactRecord), [to, from, blank](size_t at, size_t n) {
        if (blank ? !AllZero(from + at, n) : std::memcmp(to + at, from + at, n) != 0) std::memcpy(to + at, from + at, n);
    });
    return *this;
}

ContactRecord& ContactDatabase::at(int32_t i) {
    if (i < 0 || i >= size_) throw std::out_of_range("contact database index " + std::to_string(i));
    zero_ = false;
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

namespace {

constexpr size_t LargePage = size_t{2} << 20;

size_t LargePageRound(size_t bytes) { return (bytes + LargePage - 1) & ~(LargePage - 1); }

}  // namespace

void* Codeplug::operator new(size_t bytes) {
    void* p = std::aligned_alloc(LargePage, LargePageRound(bytes));
    if (!p) throw std::bad_alloc();
#ifdef __linux__
    madvise(p, LargePageRound(bytes), MADV_HUGEPAGE);
#endif
    return p;
}

void Codeplug::operator delete(void* p, size_t) noexcept { std::free(p); }

std::unique_ptr<Codeplug> Codeplug::Create() { return std::unique_ptr<Codeplug>(new Codeplug()); }

namespace {

template <class T>
struct IsArray : std::false_type {};
template <class T, size_t N>
struct IsArray<std::array<T, N>> : std::true_type {};

}  // namespace

void Codeplug::Reset() {
    ResetExceptContactDatabase();
    RX_Contacts.Reset();
}

void Codeplug::ResetExceptContactDatabase() {
    Fields(*this, [](const char*, auto& table) {
        using T = std::remove_cvref_t<decltype(table)>;
        if constexpr (std::is_same_v<T, ContactDatabase>) {
            // left as it is
        } else if constexpr (IsArray<T>::value) {
            // Entry by entry: a whole default table would be megabytes on the stack.
            std::fill(table.begin(), table.end(), typename T::value_type{});
        } else {
            table = T{};
        }
    });
}

void Codeplug::AssignExceptContactDatabase(const Codeplug& other) {
    if (this == &other) return;
    Fields(*this, [this, &other](const char*, auto& table) {
        using T = std::remove_cvref_t<decltype(table)>;
        if constexpr (!std::is_same_v<T, ContactDatabase>) {
            // The same member of other: at the same offset in the same type.
            const auto offset = reinterpret_cast<const char*>(&table) - reinterpret_cast<const char*>(this);
            table = *reinterpret_cast<const T*>(reinterpret_cast<const char*>(&other) + offset);
        }
    });
}

size_t Codeplug::MemoryBytes() const {
    size_t n = sizeof(Codeplug) + static_cast<size_t>(RX_Contacts.size()) * sizeof(ContactRecord);
    for (const auto& e : LegacyArrayList) n += e.Data.capacity();
    return n;
}
