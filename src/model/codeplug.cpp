#include "model/codeplug.h"

#include "model/large_pages.h"
#include "platform/worker_pool.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

// ---- ContactDatabase ------------------------------------------------------------------------------

// The fill of a block not yet done: which pages are written, and the filler for the rest, kept
// until the last page is written.
struct ContactDatabase::Pending {
    std::mutex mutex;
    std::shared_ptr<Filler> filler;
    std::vector<std::atomic<bool>> done;
    std::atomic<int32_t> left{0};
    // MyFriend marks given while their page was pending, by page: set once it is written.
    std::vector<std::vector<int32_t>> friends;

    // Writes page `page`; called with the mutex held, or on a part of FillAll.
    void Fill(Block& block, size_t page) {
        filler->Fill(block.data, block.size, static_cast<int32_t>(page));
        if (page < friends.size())
            for (const int32_t i : friends[page]) block.data[i].MyFriend = 1;
        done[page].store(true, std::memory_order_release);
    }
};

ContactDatabase::Block::~Block() { std::free(data); }

namespace {

using Block = ContactDatabase::Block;

// A block of `size` entries fresh from the system, all zero.
std::shared_ptr<Block> NewBlock(int32_t size) {
    auto block = std::make_shared<Block>();
    // calloc: the system hands out zeroed pages, which are all-zero records, and commits them only
    // when they are written.
    block->data = static_cast<ContactRecord*>(std::calloc(static_cast<size_t>(size), sizeof(ContactRecord)));
    if (!block->data) throw std::bad_alloc();
    block->size = size;
    AdviseLargePages(block->data, static_cast<size_t>(size) * sizeof(ContactRecord));
    return block;
}

// Blocks that their last database gave up when it took another's entries, kept for the next
// database that needs entries of its own: their pages are in memory already, and fresh ones cost a
// page fault and the clearing of every page on first write. The last one given is taken first.
class SpareBlocks {
public:
    void Give(std::shared_ptr<Block> block) {
        block->pending.reset();   // a spare's entries are written whole before it is used again
        const std::lock_guard lock(mutex_);
        if (spare_.size() == Kept) spare_.erase(spare_.begin());
        spare_.push_back(std::move(block));
    }
    // A spare block of `size` entries, an all-zero one first when `zero`; null when there is none.
    std::shared_ptr<Block> Take(int32_t size, bool zero) {
        const std::lock_guard lock(mutex_);
        auto best = spare_.end();
        for (auto it = spare_.begin(); it != spare_.end(); ++it)
            if ((*it)->size == size && (best == spare_.end() || (zero && (*it)->zero) || !zero)) best = it;
        if (best == spare_.end()) return nullptr;
        auto block = std::move(*best);
        spare_.erase(best);
        return block;
    }
    void Clear() {
        std::vector<std::shared_ptr<Block>> gone;
        {
            const std::lock_guard lock(mutex_);
            gone.swap(spare_);
        }
    }

private:
    static constexpr size_t Kept = 2;
    std::mutex mutex_;
    std::vector<std::shared_ptr<Block>> spare_;
};

SpareBlocks& Spares() {
    static SpareBlocks spares;
    return spares;
}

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
    const size_t parts = std::min<size_t>({4, WorkerCount() + 1, total / PerThread});
    if (parts < 2) {
        range(0, total);
        return;
    }
    const size_t chunks = (total + ContactChunk - 1) / ContactChunk;
    const auto bound = [&](size_t part) { return std::min(total, chunks * part / parts * ContactChunk); };
    RunParts(parts, [&](size_t part) { range(bound(part), bound(part + 1)); });
}

size_t Bytes(const Block& block) { return static_cast<size_t>(block.size) * sizeof(ContactRecord); }

void Clear(Block& block) {
    block.pending.reset();
    block.mark = 0;
    if (block.zero) return;
    auto* bytes = reinterpret_cast<unsigned char*>(block.data);
    ForEachChunk(Bytes(block), [bytes](size_t at, size_t n) {
        if (!AllZero(bytes + at, n)) std::memset(bytes + at, 0, n);
    });
    block.zero = true;
}

// Makes `to` hold the entries of `from` (of the same size), whose fill is done.
void CopyEntries(Block& to, const Block& from) {
    to.pending.reset();
    to.mark = 0;
    if (from.zero) {
        Clear(to);
        return;
    }
    // Into an all-zero block only the chunks of `from` that hold something are written, and its own
    // pages are not read first: untouched ones would be mapped only to be replaced at once.
    const bool blank = to.zero;
    to.zero = false;
    auto* dst = reinterpret_cast<unsigned char*>(to.data);
    const auto* src = reinterpret_cast<const unsigned char*>(from.data);
    ForEachChunk(Bytes(to), [dst, src, blank](size_t at, size_t n) {
        if (blank ? !AllZero(src + at, n) : std::memcmp(dst + at, src + at, n) != 0) std::memcpy(dst + at, src + at, n);
    });
}

}   // namespace

void ContactDatabase::Resize(int32_t size) {
    if (size < 0) throw std::out_of_range("contact database size " + std::to_string(size));
    if (block_ && size == block_->size) {
        Reset();
        return;
    }
    block_.reset();
    if (size > 0) block_ = NewBlock(size);
}

void ContactDatabase::Own(bool keep) {
    if (!block_ || block_.use_count() == 1) return;
    std::shared_ptr<Block> mine = Spares().Take(block_->size, !keep);
    if (!mine) mine = NewBlock(block_->size);
    if (keep && block_->pending && KeepPending(*mine, *block_)) {
        block_ = std::move(mine);
        return;
    }
    if (keep) {
        if (block_->pending) FillAll(*block_);
        CopyEntries(*mine, *block_);
    } else {
        Clear(*mine);
    }
    block_ = std::move(mine);
}

bool ContactDatabase::KeepPending(Block& to, Block& from) {
    Pending& pending = *from.pending;
    const std::lock_guard lock(pending.mutex);
    if (pending.left.load(std::memory_order_relaxed) == 0) return false;
    auto mine = std::make_unique<Pending>();
    mine->filler = pending.filler;
    mine->done = std::vector<std::atomic<bool>>(pending.done.size());
    mine->left = pending.left.load(std::memory_order_relaxed);
    mine->friends = pending.friends;
    // The pages written so far are copied; the filler writes every entry of the others.
    for (size_t page = 0; page < pending.done.size(); ++page) {
        if (!pending.done[page].load(std::memory_order_relaxed)) continue;
        mine->done[page].store(true, std::memory_order_relaxed);
        const size_t first = page * FillPageEntries;
        const size_t n = std::min<size_t>(FillPageEntries, static_cast<size_t>(from.size) - first);
        std::memcpy(static_cast<void*>(to.data + first), from.data + first, n * sizeof(ContactRecord));
    }
    to.zero = false;
    to.mark = 0;
    to.pending = std::move(mine);
    return true;
}

std::vector<int32_t> ContactDatabase::MyFriendMarks() const {
    std::vector<int32_t> marks;
    if (!block_) return marks;
    const auto scan = [&](int32_t from, int32_t to) {
        for (int32_t i = from; i < to; ++i)
            if (block_->data[i].MyFriend != 0) marks.push_back(i);
    };
    if (!block_->pending) {
        scan(0, block_->size);
        return marks;
    }
    Pending& pending = *block_->pending;
    const std::lock_guard lock(pending.mutex);
    for (size_t page = 0; page < pending.done.size(); ++page) {
        const auto first = static_cast<int32_t>(page) * FillPageEntries;
        if (pending.done[page].load(std::memory_order_relaxed)) {
            scan(first, std::min(block_->size, first + FillPageEntries));
        } else if (page < pending.friends.size()) {
            std::vector<int32_t> waiting = pending.friends[page];
            std::sort(waiting.begin(), waiting.end());
            waiting.erase(std::unique(waiting.begin(), waiting.end()), waiting.end());
            marks.insert(marks.end(), waiting.begin(), waiting.end());
        }
    }
    return marks;
}

const ContactDatabase::Filler* ContactDatabase::PendingFiller() const {
    if (!block_ || !block_->pending) return nullptr;
    const std::lock_guard lock(block_->pending->mutex);
    return block_->pending->filler.get();
}

void ContactDatabase::ReleaseSpareBlocks() { Spares().Clear(); }

uint64_t ContactDatabase::Mark() const {
    static std::atomic<uint64_t> last{0};
    if (!block_) return 0;
    if (block_->mark == 0) block_->mark = ++last;
    return block_->mark;
}

void ContactDatabase::Reset() {
    if (!block_ || block_->zero) return;
    if (block_.use_count() != 1) {
        Own(false);
        return;
    }
    Clear(*block_);
}

ContactDatabase& ContactDatabase::operator=(const ContactDatabase& other) {
    if (block_ == other.block_) return *this;
    // The entries of other are shared, not copied; this database's own block is kept for the next
    // one that needs entries of its own.
    if (block_ && block_.use_count() == 1) Spares().Give(std::move(block_));
    block_ = other.block_;
    return *this;
}

ContactRecord& ContactDatabase::at(int32_t i) {
    if (i < 0 || i >= size()) throw std::out_of_range("contact database index " + std::to_string(i));
    return Writable(i)[i];
}

const ContactRecord& ContactDatabase::at(int32_t i) const {
    if (i < 0 || i >= size()) throw std::out_of_range("contact database index " + std::to_string(i));
    return (*this)[i];
}

ContactRecord* ContactDatabase::Overwrite() {
    if (!block_) return nullptr;
    if (block_.use_count() != 1) Own(false);
    block_->pending.reset();
    block_->zero = false;
    block_->mark = 0;
    return block_->data;
}

void ContactDatabase::FillLater(std::unique_ptr<Filler> filler) {
    Overwrite();
    if (!block_ || !filler) return;
    auto pending = std::make_unique<Pending>();
    const int32_t pages = (block_->size + FillPageEntries - 1) / FillPageEntries;
    pending->done = std::vector<std::atomic<bool>>(static_cast<size_t>(pages));
    pending->left = pages;
    pending->filler = std::move(filler);
    block_->pending = std::move(pending);
}

int32_t ContactDatabase::PagesPending() const {
    return block_ && block_->pending ? block_->pending->left.load(std::memory_order_acquire) : 0;
}

void ContactDatabase::FillPageOf(Block& block, int32_t i) {
    Pending& pending = *block.pending;
    if (i < 0 || i >= block.size) return;   // unchecked access outside the bounds: nothing to fill
    const auto page = static_cast<size_t>(i / FillPageEntries);
    if (pending.done[page].load(std::memory_order_acquire)) return;
    const std::lock_guard lock(pending.mutex);
    if (pending.done[page].load(std::memory_order_relaxed)) return;
    pending.Fill(block, page);
    if (pending.left.fetch_sub(1, std::memory_order_acq_rel) == 1) pending.filler.reset();
}

void ContactDatabase::SetMyFriend(int32_t i) {
    if (!block_ || i < 0 || i >= block_->size) throw std::out_of_range("contact database index " + std::to_string(i));
    if (block_.use_count() == 1 && block_->pending) {
        Pending& pending = *block_->pending;
        const std::lock_guard lock(pending.mutex);
        const auto page = static_cast<size_t>(i / FillPageEntries);
        if (!pending.done[page].load(std::memory_order_relaxed)) {
            block_->mark = 0;
            if (pending.friends.size() <= page) pending.friends.resize(pending.done.size());
            pending.friends[page].push_back(i);
            return;
        }
    }
    (*this)[i].MyFriend = 1;
}

void ContactDatabase::FillAll(Block& block) {
    Pending& pending = *block.pending;
    if (pending.left.load(std::memory_order_acquire) == 0) return;
    // The pages left are written on a few threads at once, as an open would have written them.
    const std::lock_guard lock(pending.mutex);
    const auto pages = pending.done.size();
    const size_t parts = std::min<size_t>(pages, WorkerCount() + 1);
    RunParts(parts, [&](size_t part) {
        for (size_t page = pages * part / parts; page < pages * (part + 1) / parts; ++page)
            if (!pending.done[page].load(std::memory_order_relaxed)) pending.Fill(block, page);
    });
    pending.left.store(0, std::memory_order_release);
    pending.filler.reset();
}

bool ContactDatabase::operator==(const ContactDatabase& other) const {
    if (block_ == other.block_) return true;
    return size() == other.size() && std::equal(begin(), end(), other.begin());
}

// ---- Codeplug ---------------------------------------------------------------------------------------

Codeplug::Codeplug() : RX_Contacts(ContactDatabase::DefaultSize) {}

namespace {

constexpr size_t LargePage = size_t{2} << 20;

size_t LargePageRound(size_t bytes) { return (bytes + LargePage - 1) & ~(LargePage - 1); }

}   // namespace

void* Codeplug::operator new(size_t bytes) {
    void* p = std::aligned_alloc(LargePage, LargePageRound(bytes));
    if (!p) throw std::bad_alloc();
    AdviseLargePages(p, LargePageRound(bytes));
    return p;
}

void Codeplug::operator delete(void* p, size_t) noexcept { std::free(p); }

std::unique_ptr<Codeplug> Codeplug::Create() { return std::unique_ptr<Codeplug>(new Codeplug()); }

namespace {

template <class T>
struct IsArray : std::false_type {};
template <class T, size_t N>
struct IsArray<std::array<T, N>> : std::true_type {};

}   // namespace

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

namespace {

// The member of `other` that `table` is of `self`: at the same offset in the same type.
template <class T>
const T& SameMember(const Codeplug& self, const T& table, const Codeplug& other) {
    const auto offset = reinterpret_cast<const char*>(&table) - reinterpret_cast<const char*>(&self);
    return *reinterpret_cast<const T*>(reinterpret_cast<const char*>(&other) + offset);
}

}   // namespace

void Codeplug::AssignExceptContactDatabase(const Codeplug& other) {
    if (this == &other) return;
    Fields(*this, [this, &other](const char*, auto& table) {
        using T = std::remove_cvref_t<decltype(table)>;
        if constexpr (!std::is_same_v<T, ContactDatabase>) table = SameMember(*this, table, other);
    });
}

void Codeplug::AssignInParts(const Codeplug& other) {
    if (this == &other) return;
    size_t total = 0;
    Fields(*this, [&total](const char*, auto& table) { total += sizeof(table); });
    WorkerGroup first;
    size_t before = 0;
    Fields(*this, [&](const char*, auto& table) {
        using T = std::remove_cvref_t<decltype(table)>;
        const T& from = SameMember(*this, table, other);
        // The database's entries are shared, not copied: it stays on this thread with its bookkeeping.
        if (std::is_same_v<T, ContactDatabase> || before >= total / 2)
            table = from;
        else
            first.Run([&table, &from] { table = from; });
        before += sizeof(T);
    });
    first.Wait();
}

size_t Codeplug::MemoryBytes() const {
    size_t n = sizeof(Codeplug) + static_cast<size_t>(RX_Contacts.size()) * sizeof(ContactRecord);
    for (const auto& e : LegacyArrayList) n += e.Data.capacity();
    return n;
}
