#include "import/siblings/sibling_engine.h"

#include "app/text_helpers.h"
#include "files/compressed_contacts.h"
#include "platform/tz_error.h"
#include "platform/worker_pool.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <limits>
#include <type_traits>
#include <utility>

namespace Sibling {

// ---- Descriptor ------------------------------------------------------------------------------

int VersionNumber(const QString& version) {
    if (version.size() != 5 || version[0] != QLatin1Char('V')) return -1;
    int n = 0;
    for (int i = 1; i < 5; ++i) {
        const QChar c = version[i];
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return -1;
        n = n * 10 + (c.unicode() - '0');
    }
    return n;
}

int16_t FamilyModelCheck(const FamilyDescriptor& family, const QString& model, const QString& version) {
    if (RTrimAtNul(model) != QLatin1String(family.ModelText)) return 1;
    const QString v = RTrimAtNul(version);
    for (const char* known : family.ModelVersions)
        if (v == QLatin1String(known)) return 0;
    return 2;
}

int16_t FamilyVersionCheck(const FamilyDescriptor& family, const QString& version, QString& refusal) {
    const int n = VersionNumber(version);
    if (n >= family.FirstVersion && n <= family.LastVersion) return 0;
    if (n < 0) return 1;
    refusal = QStringLiteral("IsFileData_Ver_Error!\r\nSoft FileVersion:V%1\r\nOpen FileVersion:%2")
                  .arg(family.RefusalNames > 0 ? family.RefusalNames : family.LastVersion)
                  .arg(version);
    return 3;
}

QString BandText(const FamilyDescriptor& family, int16_t code) {
    for (const BandName& b : family.Bands)
        if (b.Code == code) return QString::fromLatin1(b.Text);
    return QString::fromLatin1(family.OtherBand);
}

// ---- Tables ----------------------------------------------------------------------------------

Table::Table(const TableShape& shape) : shape_(&shape) {
    const std::span<const FieldShape> fields = shape.Fields;
    size_t at = 0;
    for (size_t f = 0; f < fields.size();) {
        // A run of array fields of one size: element by element.
        size_t g = f + 1;
        if (fields[f].Count > 1)
            while (g < fields.size() && fields[g].Count == fields[f].Count) ++g;
        const size_t width = g - f;
        for (size_t i = f; i < g; ++i) {
            offset_.push_back(at + (i - f));
            step_.push_back(width);
        }
        at += width * static_cast<size_t>(std::max(fields[f].Count, 1));
        f = g;
    }
    stride_ = std::max<size_t>(at, 1);
    values_.reserve(stride_ * static_cast<size_t>(shape.Entries));
}

int Table::Field(const char* name) const {
    for (size_t i = 0; i < shape_->Fields.size(); ++i)
        if (std::strcmp(shape_->Fields[i].Name, name) == 0) return static_cast<int>(i);
    throw TzError(
        ErrorKind::Bug,
        QStringLiteral("The record %1 has no field %2").arg(QLatin1String(shape_->Name), QLatin1String(name)));
}

namespace {

void StoreNumber(Held how, Value& v, double value) {
    switch (how) {
    case Held::U8:
        v.I = static_cast<int64_t>(value) & 0xFF;
        break;
    case Held::I16:
        v.I = static_cast<int16_t>(static_cast<int64_t>(value) & 0xFFFF);
        break;
    case Held::I32:
        v.I = static_cast<int32_t>(static_cast<int64_t>(value) & 0xFFFFFFFF);
        break;
    case Held::F32:
        v.D = static_cast<float>(value);
        break;
    case Held::F64:
        v.D = value;
        break;
    case Held::Text:
        break;
    }
}

double ResetValue(const FieldReset& f, int entry) {
    switch (f.To) {
    case ResetTo::IndexPlus:
        return entry + f.Value;
    case ResetTo::Cycle:
        return entry % static_cast<int>(f.Value) + 1;
    case ResetTo::Value:
        break;
    }
    return f.Value;
}

}   // namespace

void Table::SetNumber(int entry, int field, int element, double value) {
    if (How(field) == Held::Text)
        throw TzError(ErrorKind::Bug, QStringLiteral("A number for the text field %1 of %2")
                                          .arg(QLatin1String(shape_->Fields[static_cast<size_t>(field)].Name),
                                               QLatin1String(shape_->Name)));
    StoreNumber(How(field), At(entry, field, element), value);
}

void Table::SetText(int entry, int field, int element, const QString& text) {
    const FieldShape& f = shape_->Fields[static_cast<size_t>(field)];
    if (f.How != Held::Text)
        throw TzError(
            ErrorKind::Bug,
            QStringLiteral("The field %1 of %2 holds no text").arg(QLatin1String(f.Name), QLatin1String(shape_->Name)));
    // An empty text is held as the null text: it reads as empty, and a reset of thousands of
    // entries allocates nothing.
    if (text.isEmpty() || text.front() == QChar(0)) {
        At(entry, field, element).T = QString();
        return;
    }
    QString t = text;
    if (!t.endsWith(QChar(0))) t.append(QChar(0));
    At(entry, field, element).T = t.left(f.Chars);
}

Value Table::Start(int entry, int field) const {
    Value v;
    const int rule = reset_ ? rule_[static_cast<size_t>(field)] : -1;
    if (rule >= 0) StoreNumber(How(field), v, ResetValue(reset_->Fields[static_cast<size_t>(rule)], entry));
    return v;
}

void Table::StartSlots(size_t from, size_t to) const {
    if (from >= to) return;
    for (size_t e = from / stride_; e <= (to - 1) / stride_; ++e) {
        // The part of the entry within from .. to-1, as offsets in it.
        const size_t begin = std::max(from, e * stride_) - e * stride_,
                     end = std::min(to, (e + 1) * stride_) - e * stride_;
        for (size_t field = 0; field < rule_.size(); ++field) {
            if (rule_[field] < 0) continue;
            const size_t offset = offset_[field], step = step_[field];
            const auto count = static_cast<size_t>(Count(static_cast<int>(field)));
            // The elements whose offsets lie in begin .. end-1.
            const size_t k0 = begin <= offset ? 0 : (begin - offset + step - 1) / step;
            const size_t k1 = end <= offset ? 0 : std::min(count, (end - offset + step - 1) / step);
            if (k0 >= k1) continue;
            const Value start = Start(static_cast<int>(e), static_cast<int>(field));
            for (size_t k = k0; k < k1; ++k) values_[e * stride_ + offset + k * step] = start;
        }
    }
}

void Table::Hold(size_t values) const {
    values_.resize(values);
    if (reset_) StartSlots(held_, values);
    held_ = values;
}

void Table::Reset(const TableReset& reset) {
    // Entries not held stand in for one reset only: another one first makes them all.
    if (reset_ && reset_ != &reset) Hold(stride_ * static_cast<size_t>(Entries()));
    reset_ = &reset;
    rule_.assign(shape_->Fields.size(), -1);
    for (size_t r = 0; r < reset.Fields.size(); ++r)
        rule_[static_cast<size_t>(Field(reset.Fields[r].Field))] = static_cast<int>(r);
    StartSlots(0, held_);
}

void Table::Clear() {
    values_.clear();   // the room stays
    held_ = 0;
    reset_ = nullptr;
}

Records::Records(std::span<const TableShape> tables, int32_t databaseSize) : databaseSize_(databaseSize) {
    Database.Clear(databaseSize);
    tables_.reserve(tables.size());
    for (const TableShape& t : tables) tables_.emplace_back(t);
}

void FreeContacts(std::span<ContactRecord> entries) {
    constexpr size_t Page = 4096;
    static const unsigned char zeros[Page] = {};
    auto* p = reinterpret_cast<unsigned char*>(entries.data());
    const size_t total = entries.size_bytes();
    for (size_t at = 0; at < total;) {
        // Up to a page bound, so that each page is judged by its own bytes.
        const size_t n = std::min(Page - reinterpret_cast<uintptr_t>(p + at) % Page, total - at);
        if (std::memcmp(p + at, zeros, n) != 0) std::memset(p + at, 0, n);
        at += n;
    }
}

void StoredContacts::Clear(int32_t entries) {
    entries_ = entries;
    lastId_ = 0;
    records_.clear();
    friends_.clear();
    FreeContacts(table_.first(static_cast<size_t>(filled_)));
    filled_ = 0;
    Unpage();
}

void StoredContacts::Into(std::span<ContactRecord> table, bool freeRest, bool pages) {
    Clear(entries_);
    table_ = table;
    freeRest_ = freeRest;
    paged_ = pages;
}

void StoredContacts::Add(const ContactRecord& record) {
    lastId_ = std::max(lastId_, record.ID);
    if (table_.empty()) {
        records_.push_back(record);
        return;
    }
    const int32_t index = record.ID - 1;
    if (index >= static_cast<int32_t>(table_.size())) return;
    if (index >= filled_) {
        FreeContacts(table_.subspan(static_cast<size_t>(filled_), static_cast<size_t>(index - filled_)));
        filled_ = index + 1;
    }
    table_[static_cast<size_t>(index)] = record;
}

struct StoredContacts::Ahead {
    int64_t from = 0;    // the byte its first record starts at
    int32_t first = 0;   // that record's index
    // What the other core found: the byte it stopped at (the record there is left to the reading in
    // order), the records it read, the table's entries below `filled` it wrote or freed from `first`.
    int64_t end = 0;
    int64_t count = 0;
    int32_t filled = 0;
    int32_t lastId = 0;
    bool ended = false;   // its last record ended the block
    // Set when the reading in order arrives: the other core stops after the record it reads.
    std::atomic<bool> stop = false;
    WorkerGroup group;
};

namespace {

// The number in the head of the record at p (0 when the block has no head's bytes left there).
inline int32_t RecordNumberAt(const uint8_t* bytes, int64_t p, int64_t last) {
    if (last - p < 6) return 0;
    const uint8_t* h = bytes + p;
    return h[3] | (h[4] << 8) | ((h[5] & 0x0F) << 16);
}

// A block smaller than this is read in order alone.
constexpr int64_t AheadBytes = int64_t{256} << 10;
constexpr int RunRecords = 8;   // records with rising numbers in a row that mark where one starts
constexpr int64_t RunSearchBytes = 4096;

// Where a part of the block from about its middle may start: a run of records in a row, each ending
// before the block's end byte, with rising numbers up to `reach`. -1 when none is found near.
int64_t PartStart(const uint8_t* bytes, int64_t start, int64_t last, int64_t reach) {
    const auto runAt = [&](int64_t q) {
        int32_t previous = 0;
        int32_t id = 0;
        for (int k = 0; k < RunRecords; ++k) {
            if (!SkipCompressedContact(bytes, last, q, id) || id <= previous || id > reach) return false;
            previous = id;
        }
        return true;
    };
    const int64_t guess = start + (last - start) / 2;
    int64_t from = -1;
    for (int64_t q = guess; q < std::min(last, guess + RunSearchBytes) && from < 0; ++q)
        if (runAt(q)) from = q;
    if (from < 0) return -1;
    // A run may begin with bytes from within a record that happen to end where a record starts:
    // the part starts at its second record.
    int32_t id = 0;
    SkipCompressedContact(bytes, last, from, id);
    return from;
}

}   // namespace

std::unique_ptr<StoredContacts::Ahead> StoredContacts::ReadAhead(const uint8_t* bytes, int64_t start, int64_t last,
                                                                 int64_t numbered) {
    if (table_.empty() || last - start < AheadBytes || WorkerCount() == 0) return nullptr;
    const int64_t reach = std::min<int64_t>({static_cast<int64_t>(table_.size()), entries_, numbered});
    const int64_t from = PartStart(bytes, start, last, reach);
    if (from < 0) return nullptr;
    auto ahead = std::make_unique<Ahead>();
    Ahead& a = *ahead;
    a.from = from;
    {
        int64_t q = from;
        ContactRecord r;
        DecompressContact(bytes, last, q, r);
        a.first = r.ID - 1;
    }
    // The table by value: the reading in order writes the members beside it after every record.
    a.group.Run([table = table_, &a, bytes, last, reach] {
        // Kept in locals until the end: the reading in order looks at the part's first fields
        // after every record, and a write beside them would take their cache line from it each time.
        int64_t q = a.from;
        int32_t filled = a.first;
        int32_t lastId = 0;
        int64_t count = 0;
        bool ended = false;
        while (!a.stop.load(std::memory_order_relaxed)) {
            // Straight into its entry, which lies at or past `filled`: a record that proves unreadable
            // leaves it written in part, and such an entry is written or freed again.
            const int32_t id = RecordNumberAt(bytes, q, last);
            if (id < 1 || id > reach || id - 1 < filled) break;
            const int32_t index = id - 1;
            int64_t next = q;
            if (!DecompressContact(bytes, last, next, table[static_cast<size_t>(index)])) break;
            FreeContacts(table.subspan(static_cast<size_t>(filled), static_cast<size_t>(index - filled)));
            filled = index + 1;
            lastId = id;
            ++count;
            q = next;
            if (q == last) {
                ended = true;
                break;
            }
        }
        a.end = q;
        a.filled = filled;
        a.lastId = lastId;
        a.count = count;
        a.ended = ended;
    });
    return ahead;
}

bool StoredContacts::TakeAhead(Ahead& a, int64_t& p, int64_t& n, int64_t numbered, bool& ended) {
    a.stop = true;
    a.group.Wait();
    if (p != a.from || a.count == 0 || n + a.count > numbered || filled_ > a.first) return false;
    FreeContacts(table_.subspan(static_cast<size_t>(filled_), static_cast<size_t>(a.first - filled_)));
    filled_ = a.filled;
    lastId_ = std::max(lastId_, a.lastId);
    p = a.end;
    n += a.count;
    ended = a.ended;
    return true;
}

void StoredContacts::ReadBlock(const uint8_t* bytes, int64_t start, int64_t last, int64_t numbered) {
    if (last - start < 1) return;   // a block of 0 or 1 bytes stores nothing
    if (paged_ && ScanBlock(bytes, start, last, numbered)) return;
    Unpage();
    std::unique_ptr<Ahead> ahead = ReadAhead(bytes, start, last, numbered);
    // Where the part read ahead begins, in locals: its fields share a cache line that the other core
    // writes when it stops.
    int64_t aheadFrom = ahead ? ahead->from : std::numeric_limits<int64_t>::max();
    int32_t aheadFirst = ahead ? ahead->first : std::numeric_limits<int32_t>::max();
    const int32_t direct =
        static_cast<int32_t>(std::min<int64_t>({static_cast<int64_t>(table_.size()), entries_, numbered}));
    int64_t p = start;
    int64_t n = 0;
    while (n < numbered) {
        // A record past the last one written, and short of the part read ahead: straight into its
        // entry (one that proves unreadable leaves it written in part, and it is freed again).
        if (const int32_t id = RecordNumberAt(bytes, p, last);
            id > filled_ && id <= direct && id - 1 < aheadFirst && p < aheadFrom) {
            const int32_t index = id - 1;
            if (!DecompressContact(bytes, last, p, table_[static_cast<size_t>(index)])) break;
            ++n;
            FreeContacts(table_.subspan(static_cast<size_t>(filled_), static_cast<size_t>(index - filled_)));
            filled_ = id;
            lastId_ = std::max(lastId_, id);
            if (p == last) break;
            continue;
        }
        if (ahead && p >= ahead->from) {
            bool ended = false;
            const bool taken = TakeAhead(*ahead, p, n, numbered, ended);
            ahead.reset();
            aheadFrom = std::numeric_limits<int64_t>::max();
            aheadFirst = std::numeric_limits<int32_t>::max();
            if (ended) break;
            if (taken) continue;
        }
        ContactRecord rec;
        if (!DecompressContact(bytes, last, p, rec)) break;
        if (rec.ID < 1 || rec.ID > numbered)
            ThrowBadData(QStringLiteral("A compressed contact numbered %1 of %2").arg(rec.ID).arg(numbered));
        ++n;
        if (rec.ID <= entries_) {
            // The part read ahead is done with before anything is written where it writes.
            if (ahead && rec.ID - 1 >= ahead->first) {
                ahead->stop = true;
                ahead->group.Wait();
                ahead.reset();
                aheadFrom = std::numeric_limits<int64_t>::max();
                aheadFirst = std::numeric_limits<int32_t>::max();
            }
            Add(rec);
        }
        if (p == last) break;
    }
}

// ---- A block left to be read page by page ----------------------------------------------------
//
// A block whose records come in ascending order (as writers put them) is only checked while the
// payload is read: each record is read as above (the same numbers refused, the same end), and the
// byte where the records of each page of entries begin is noted. The entries are written from the
// block when their page is first used. Any other block is read into the table at once.

constexpr int64_t PageEntries = ContactDatabase::FillPageEntries;

namespace {

// A stretch of the block checked in order: where it stands, what it found.
struct ScanState {
    int64_t p = 0;
    int64_t n = 0;                                    // records read
    int32_t prev = 0;                                 // number of the last one
    int32_t first = 0;                                // number of the first one
    int32_t lastId = 0;                               // highest number within the file's database as we take it
    std::vector<std::pair<int64_t, int64_t>> marks;   // page, byte of its first record
};

enum class Scanned { Next, End, Unordered, BadNumber };

// The record at s.p as the reading in order reads it. `entries`: the file's database as we take
// it, `direct`: the entries a record is kept in.
Scanned ScanRecord(const uint8_t* bytes, int64_t last, int64_t numbered, int32_t entries, int32_t direct, ScanState& s,
                   int32_t& number) {
    int64_t q = s.p;
    int32_t id = 0;
    if (!SkipCompressedContact(bytes, last, q, id)) return Scanned::End;   // the reading stops before it
    number = id;
    if (id < 1 || id > numbered) return Scanned::BadNumber;
    if (id <= s.prev) return Scanned::Unordered;
    if (s.n == 0) s.first = id;
    ++s.n;
    s.prev = id;
    if (id <= entries) s.lastId = id;
    if (id <= direct) {
        const int64_t page = (id - 1) / PageEntries;
        if (s.marks.empty() || s.marks.back().first != page) s.marks.emplace_back(page, s.p);
    }
    s.p = q;
    return q == last ? Scanned::End : Scanned::Next;
}

// The entries of a page written from the block's records, the rest freed, the friend marks set
// on the entries that hold a record.
class BlockPages final : public ContactDatabase::Filler {
public:
    BlockPages(std::vector<uint8_t> bytes, std::vector<int64_t> starts, int64_t stop, int64_t last, int32_t direct,
               std::vector<int32_t> friends)
        : bytes_(std::move(bytes)),
          starts_(std::move(starts)),
          stop_(stop),
          last_(last),
          direct_(direct),
          friends_(std::move(friends)) {}

    void Fill(ContactRecord* entries, int32_t size, int32_t page) override {
        const std::span<ContactRecord> table(entries, static_cast<size_t>(size));
        const int64_t first = int64_t{page} * PageEntries;
        const int64_t limit = std::min<int64_t>(size, first + PageEntries);
        const int64_t kept = std::min<int64_t>(limit, direct_);
        int64_t filled = first;
        if (static_cast<size_t>(page) < starts_.size()) {
            for (int64_t p = starts_[static_cast<size_t>(page)]; p < stop_;) {
                const int64_t index = RecordNumberAt(bytes_.data(), p, last_) - 1;
                if (index < filled || index >= kept) break;
                // Read once already: it cannot fail (if it did, the entry is freed below).
                if (!DecompressContact(bytes_.data(), last_, p, table[static_cast<size_t>(index)])) break;
                FreeContacts(table.subspan(static_cast<size_t>(filled), static_cast<size_t>(index - filled)));
                filled = index + 1;
            }
        }
        FreeContacts(table.subspan(static_cast<size_t>(filled), static_cast<size_t>(limit - filled)));
        for (auto it = std::lower_bound(friends_.begin(), friends_.end(), first); it != friends_.end() && *it < limit;
             ++it)
            if (table[static_cast<size_t>(*it)].ID != 0) table[static_cast<size_t>(*it)].MyFriend = 1;
    }

private:
    std::vector<uint8_t> bytes_;
    std::vector<int64_t> starts_;   // by page below direct_: the byte of its first record
    int64_t stop_, last_;
    int32_t direct_;
    std::vector<int32_t> friends_;   // ascending
};

}   // namespace

void StoredContacts::Unpage() {
    pageStarts_.clear();
    pagesFound_ = false;
}

bool StoredContacts::ScanBlock(const uint8_t* bytes, int64_t start, int64_t last, int64_t numbered) {
    const int32_t direct =
        static_cast<int32_t>(std::min<int64_t>({static_cast<int64_t>(table_.size()), entries_, numbered}));
    const auto bad = [numbered](int32_t number) {
        ThrowBadData(QStringLiteral("A compressed contact numbered %1 of %2").arg(number).arg(numbered));
    };
    // The later half checked on another core meanwhile, from a run of records found near its start.
    struct Part {
        ScanState s;
        int64_t from = -1;
        bool ok = true;
        WorkerGroup group;
    } part;
    if (last - start >= AheadBytes && WorkerCount() > 0) part.from = PartStart(bytes, start, last, numbered);
    if (part.from >= 0) {
        part.s.p = part.from;
        // Its state in locals until it ends: the reading in order looks at `from` after every record.
        part.group.Run([&part, bytes, last, numbered, entries = entries_, direct] {
            ScanState mine = part.s;
            int32_t number = 0;
            Scanned k = Scanned::Next;
            do k = ScanRecord(bytes, last, numbered, entries, direct, mine, number);
            while (k == Scanned::Next && mine.n < numbered);
            part.ok = k == Scanned::End || k == Scanned::Next;
            part.s = std::move(mine);
        });
    }
    int64_t partFrom = part.from >= 0 ? part.from : std::numeric_limits<int64_t>::max();
    ScanState s;
    s.p = start;
    int32_t number = 0;
    bool ended = false;
    while (s.n < numbered && !ended) {
        if (s.p >= partFrom) {
            // Taken when it starts where the reading in order stands and goes on as it would; else
            // the reading in order goes on over it.
            part.group.Wait();
            const bool join =
                s.p == partFrom && part.ok && part.s.n > 0 && part.s.first > s.prev && s.n + part.s.n <= numbered;
            partFrom = std::numeric_limits<int64_t>::max();
            if (join) {
                for (const auto& mark : part.s.marks)
                    if (s.marks.empty() || s.marks.back().first != mark.first) s.marks.push_back(mark);
                s.n += part.s.n;
                s.prev = part.s.prev;
                s.lastId = std::max(s.lastId, part.s.lastId);
                s.p = part.s.p;
                break;
            }
        }
        switch (ScanRecord(bytes, last, numbered, entries_, direct, s, number)) {
        case Scanned::Next:
            break;
        case Scanned::End:
            ended = true;
            break;
        case Scanned::BadNumber:
            bad(number);
            break;
        case Scanned::Unordered:
            return false;
        }
    }
    lastId_ = s.lastId;
    pageStarts_.clear();
    const auto pages = static_cast<size_t>((direct + PageEntries - 1) / PageEntries);
    for (const auto& [page, byte] : s.marks)
        while (pageStarts_.size() <= static_cast<size_t>(page)) pageStarts_.push_back(byte);
    while (pageStarts_.size() < pages) pageStarts_.push_back(s.p);
    pagesStop_ = s.p;
    pagesLast_ = last;
    pagesDirect_ = direct;
    pagesFound_ = true;
    return true;
}

std::unique_ptr<ContactDatabase::Filler> StoredContacts::TakePages(std::vector<uint8_t> bytes) {
    if (!pagesFound_) return nullptr;
    std::sort(friends_.begin(), friends_.end());
    pagesFound_ = false;
    return std::make_unique<BlockPages>(std::move(bytes), std::move(pageStarts_), pagesStop_, pagesLast_, pagesDirect_,
                                        friends_);
}

template <class Vector>
auto* StoredContacts::Find(Vector& records, int32_t index) {
    const auto it = std::lower_bound(records.begin(), records.end(), index + 1,
                                     [](const ContactRecord& r, int32_t id) { return r.ID < id; });
    return it != records.end() && it->ID == index + 1 ? &*it : nullptr;
}

void StoredContacts::Finish() {
    std::sort(friends_.begin(), friends_.end());
    if (!table_.empty()) {
        if (freeRest_) {
            FreeContacts(table_.subspan(static_cast<size_t>(filled_)));
            filled_ = static_cast<int32_t>(table_.size());
        }
        for (int32_t index : friends_)
            if (index < filled_ && table_[static_cast<size_t>(index)].ID != 0)
                table_[static_cast<size_t>(index)].MyFriend = 1;
        return;
    }
    const auto byNumber = [](const ContactRecord& a, const ContactRecord& b) { return a.ID < b.ID; };
    const auto sameNumber = [](const ContactRecord& a, const ContactRecord& b) { return a.ID == b.ID; };
    // A file written in order, each number once (the usual case), needs neither step.
    if (!std::is_sorted(records_.begin(), records_.end(), byNumber)) {
        // Stable: of two records with one number the later one of the file stays, as written last.
        std::stable_sort(records_.begin(), records_.end(), byNumber);
    }
    if (std::adjacent_find(records_.begin(), records_.end(), sameNumber) != records_.end()) {
        auto last = records_.begin();
        for (auto it = records_.begin(); it != records_.end(); ++it) {
            if (last != records_.begin() && (last - 1)->ID == it->ID)
                *(last - 1) = *it;
            else
                *last++ = *it;
        }
        records_.erase(last, records_.end());
    }
    for (int32_t index : friends_)
        if (ContactRecord* r = Find(records_, index)) r->MyFriend = 1;
}

ContactRecord StoredContacts::At(int32_t index) const {
    if (index >= 0 && index < filled_ && table_[static_cast<size_t>(index)].ID != 0)
        return table_[static_cast<size_t>(index)];
    if (const ContactRecord* r = Find(records_, index)) return *r;
    ContactRecord blank{};
    blank.ID = index + 1;
    blank.Code = index + 1;
    blank.MyFriend = std::binary_search(friends_.begin(), friends_.end(), index) ? 1 : 0;
    return blank;
}

int Records::TableNumber(const char* name) const {
    for (size_t i = 0; i < tables_.size(); ++i)
        if (std::strcmp(tables_[i].Shape().Name, name) == 0) return static_cast<int>(i);
    throw TzError(ErrorKind::Bug, QStringLiteral("No record table %1").arg(QLatin1String(name)));
}

Table& Records::operator[](const char* name) { return tables_[static_cast<size_t>(TableNumber(name))]; }
const Table& Records::operator[](const char* name) const { return tables_[static_cast<size_t>(TableNumber(name))]; }

void Records::Clear() {
    for (Table& t : tables_) t.Clear();
    Database.Clear(databaseSize_);
}

void FlagOnOrOff(Table& t, const char* field) {
    const int f = t.Field(field);
    for (int e = 0; e < t.Entries(); ++e)
        if (t.Get(e, f).I > 1) t.SetNumber(e, f, 0, 1);
}

void StoreContact(Table& t, int entry, const ContactRecord& c) {
    ContactRecord::Fields(c, [&](const char* name, const auto& value) {
        using T = std::decay_t<decltype(value)>;
        if (std::strncmp(name, "Reserved", 8) == 0) return;
        const int field = t.Field(name);
        if constexpr (std::is_arithmetic_v<T>)
            t.SetNumber(entry, field, 0, static_cast<double>(value));
        else
            t.SetText(entry, field, 0, value.Raw());
    });
}

// ---- Payload walk ----------------------------------------------------------------------------

namespace {

// A step with its names looked up once.
struct Resolved {
    int table = -1;
    int field = -1;
    int valid = -1;   // List: the table's Valid field, if any
};

void ResetTable(Table& t, std::span<const TableReset> resets) {
    for (const TableReset& r : resets) {
        if (std::strcmp(r.Table, t.Shape().Name) != 0) continue;
        t.Reset(r);
        return;
    }
    throw TzError(ErrorKind::Bug, QStringLiteral("No reset for the list %1").arg(QLatin1String(t.Shape().Name)));
}

class PayloadWalk {
public:
    PayloadWalk(FileCursor& cursor, int version, std::span<const PayloadStep> steps, std::span<const TableReset> resets,
                Records& records)
        : c_(cursor), version_(version), steps_(steps), resets_(resets), r_(records) {
        resolved_.resize(steps.size());
        inherited_.assign(steps.size(), -1);
        for (size_t i = 0; i < steps.size(); ++i) Resolve(i);
    }

    void Run() {
        c_.FileDataPos = 0;
        Walk(0, static_cast<int>(steps_.size()));
        r_.Database.Finish();
        if (!c_.AtEnd())
            ThrowBadData(QStringLiteral("The payload ends at byte %1 of %2").arg(c_.FileDataPos).arg(c_.Length()));
    }

private:
    // Names are resolved in the table a step reads: its own, or the one of the list it stands in.
    void Resolve(size_t i) {
        const PayloadStep& s = steps_[i];
        if (s.Table) {
            resolved_[i].table = r_.TableNumber(s.Table);
            if (s.Do == Op::List) {
                const Table& t = r_.At(resolved_[i].table);
                for (size_t f = 0; f < t.Shape().Fields.size(); ++f)
                    if (std::strcmp(t.Shape().Fields[f].Name, "Valid") == 0) resolved_[i].valid = static_cast<int>(f);
            }
        }
        if (s.Table && (s.Do == Op::List || s.Do == Op::Each)) {
            // The body's fields without a table of their own read this one.
            // An inner list's body takes the inner table: it is resolved after the outer one.
            for (size_t j = i + 1; j <= i + static_cast<size_t>(s.Body); ++j)
                if (!steps_[j].Table) inherited_[j] = resolved_[i].table;
        }
        if (inherited_[i] >= 0) resolved_[i].table = inherited_[i];
        if (s.Field && resolved_[i].table >= 0) resolved_[i].field = r_.At(resolved_[i].table).Field(s.Field);
    }

    int64_t ReadCount(Code how, int width) {
        switch (how) {
        case Code::B:
            return c_.File_Get_Byte();
        case Code::W:
            return c_.File_Get_Int(2);
        case Code::H:
            return static_cast<uint32_t>(c_.File_Get_Hex_Long(width));
        default:
            throw TzError(ErrorKind::Bug, QStringLiteral("A count in a code that holds no count"));
        }
    }

    void Walk(int from, int to) {
        for (int i = from; i < to; i += 1 + steps_[static_cast<size_t>(i)].Body) Do(i);
    }

    void Do(int i) {
        const PayloadStep& s = steps_[static_cast<size_t>(i)];
        const Resolved& rs = resolved_[static_cast<size_t>(i)];
        if ((s.From > 0 && version_ < s.From) || (s.Until > 0 && version_ > s.Until)) {
            Older(s, rs);
            return;
        }
        const int body = i + 1;
        const int end = body + s.Body;
        switch (s.Do) {
        case Op::Field:
            ReadField(s, rs);
            break;
        case Op::List: {
            Table& t = r_.At(rs.table);
            const int64_t count = ReadCount(s.How, s.Width);
            ResetTable(t, resets_);
            const int savedTable = table_, savedEntry = entry_;
            for (int64_t k = 0; k < count; ++k) {
                const int64_t index = ReadCount(s.IndexHow, s.IndexWidth);
                const int64_t pos = index - t.Shape().Lower;
                if (pos < 0 || pos >= t.Entries())
                    ThrowBadData(QStringLiteral("%1: index %2 outside %3 to %4")
                                     .arg(QLatin1String(t.Shape().Name))
                                     .arg(index)
                                     .arg(t.Shape().Lower)
                                     .arg(t.Shape().Lower + t.Entries() - 1));
                table_ = rs.table;
                entry_ = static_cast<int>(pos);
                if (rs.valid >= 0) t.SetNumber(entry_, rs.valid, 0, 1);
                Walk(body, end);
            }
            table_ = savedTable;
            entry_ = savedEntry;
            break;
        }
        case Op::Each: {
            const int savedTable = table_, savedEntry = entry_;
            for (int e = 0; e < r_.At(rs.table).Entries(); ++e) {
                table_ = rs.table;
                entry_ = e;
                Walk(body, end);
            }
            table_ = savedTable;
            entry_ = savedEntry;
            break;
        }
        case Op::Members: {
            const int64_t m = Current(rs).Get(entry_, rs.field).I;
            const int saved = member_;
            for (int64_t j = 0; j < m; ++j) {
                if (j >= s.MemberMax)
                    ThrowBadData(
                        QStringLiteral("%1: more than %2 members").arg(QLatin1String(s.Field)).arg(s.MemberMax));
                member_ = static_cast<int>(j);
                Walk(body, end);
            }
            member_ = saved;
            break;
        }
        case Op::IfSet:
        case Op::IfOne:
        case Op::IfNotOne: {
            // Read only: a test on every entry of a table makes none of them held.
            const int64_t v = Current(rs).Get(EntryOf(rs), rs.field).I;
            const bool run = s.Do == Op::IfSet ? v != 0 : s.Do == Op::IfOne ? v == 1 : v != 1;
            if (run) Walk(body, end);
            break;
        }
        case Op::Compressed:
            ReadBlock(rs, s.Width > 0 ? s.Width : 3);
            break;
        case Op::Friends:
            ReadFriends();
            break;
        case Op::DatabaseSize: {
            const int64_t n = ReadCount(s.How, s.Width);
            databaseSize_ = n == 0 ? s.MemberMax : n;
            break;
        }
        }
    }

    Table& Current(const Resolved& rs) { return r_.At(rs.table >= 0 ? rs.table : table_); }
    // The contact database's records as the file numbers them: ours, unless the file gave its own.
    int64_t DatabaseEntries() const { return databaseSize_ >= 0 ? databaseSize_ : r_.Database.Entries(); }
    // A step with a table of its own reads that table's first entry unless it is the list's.
    int EntryOf(const Resolved& rs) const { return rs.table >= 0 && rs.table != table_ ? 0 : entry_; }

    void Older(const PayloadStep& s, const Resolved& rs) {
        if (s.OlderCall) s.OlderCall(r_);
        if (s.ResetOlder && s.Do == Op::List) ResetTable(r_.At(rs.table), resets_);
        if (s.Do != Op::Field || !s.HasOlder) return;
        Table& t = Current(rs);
        const int entry = EntryOf(rs);
        if (s.Element == AllElements) {
            for (int k = 0; k < t.Count(rs.field); ++k) t.SetNumber(entry, rs.field, k, s.Older);
        } else {
            t.SetNumber(entry, rs.field, s.Element == Member ? member_ : s.Element, s.Older);
        }
    }

    void ReadField(const PayloadStep& s, const Resolved& rs) {
        Table& t = Current(rs);
        const int entry = EntryOf(rs);
        if (s.Element == AllElements) {
            for (int k = 0; k < t.Count(rs.field); ++k) ReadOne(s, t, entry, rs.field, k);
        } else {
            ReadOne(s, t, entry, rs.field, s.Element == Member ? member_ : s.Element);
        }
    }

    void ReadOne(const PayloadStep& s, Table& t, int entry, int field, int element) {
        if (element < 0 || element >= t.Count(field))
            ThrowBadData(QStringLiteral("%1: element %2 outside the field").arg(QLatin1String(s.Field)).arg(element));
        switch (s.How) {
        case Code::B:
            last_ = c_.File_Get_Byte();
            break;
        case Code::W:
            last_ = c_.File_Get_Int(2);
            break;
        case Code::S:
            last_ = c_.File_Get_Int_Signed(2);
            break;
        case Code::H:
            last_ = s.Width == 4 ? c_.File_Get_Hex_Long(4) : static_cast<uint32_t>(c_.File_Get_Hex_Long(s.Width));
            break;
        case Code::F:
            t.SetNumber(entry, field, element, c_.File_Get_Double(s.Scale, s.Width));
            return;
        case Code::T:
            t.SetText(entry, field, element, c_.File_Get_Byte_Data_Str(s.Width, 0));
            return;
        case Code::Z:
            t.SetText(entry, field, element, c_.File_Get_Byte_Data_Str(0, s.Width));
            return;
        case Code::Tc:
            t.SetText(entry, field, element, c_.File_Get_Byte_Data_Str(static_cast<int32_t>(last_), 0));
            return;
        case Code::None:
            throw TzError(ErrorKind::Bug, QStringLiteral("A field step without a code"));
        }
        t.SetNumber(entry, field, element, static_cast<double>(last_));
    }

    // A compressed block: its length L (3 bytes unless the step says), then records up to its last
    // byte, which ends it. A record is kept only when it ends before that byte; the cursor goes to
    // the block's end.
    void ReadBlock(const Resolved& rs, int lengthBytes) {
        const int64_t length = static_cast<uint32_t>(c_.File_Get_Hex_Long(lengthBytes));
        const int64_t start = c_.FileDataPos;
        if (length > c_.Remaining())
            ThrowBadData(QStringLiteral("A compressed block of %1 bytes with %2 left").arg(length).arg(c_.Remaining()));
        const int64_t last = start + length - 1;
        const bool database = rs.table < 0;
        const int64_t entries = database ? DatabaseEntries() : r_.At(rs.table).Entries();
        if (!database) {
            ResetTable(r_.At(rs.table), resets_);
        } else {
            r_.Database.Clear(r_.Database.Entries());
        }
        if (database) {
            r_.Database.ReadBlock(c_.FileDataBuffer.data(), start, last, entries);
            c_.FileDataPos = static_cast<int32_t>(start + length);
            return;
        }
        int64_t p = start;
        for (int64_t n = 0; n < entries && length > 1; ++n) {
            ContactRecord rec;
            if (!DecompressContact(c_.FileDataBuffer.data(), last, p, rec)) break;
            if (rec.ID < 1 || rec.ID > entries)
                ThrowBadData(QStringLiteral("A compressed contact numbered %1 of %2").arg(rec.ID).arg(entries));
            StoreContact(r_.At(rs.table), rec.ID - 1, rec);
            if (p == last) break;
        }
        c_.FileDataPos = static_cast<int32_t>(start + length);
    }

    void ReadFriends() {
        const int64_t count = static_cast<uint32_t>(c_.File_Get_Hex_Long(2));
        for (int64_t k = 0; k < count; ++k) {
            const int64_t index = static_cast<uint32_t>(c_.File_Get_Hex_Long(3));
            if (index >= DatabaseEntries()) ThrowBadData(QStringLiteral("A friend mark on contact %1").arg(index));
            if (index < r_.Database.Entries()) r_.Database.MarkFriend(static_cast<int32_t>(index));
        }
    }

    FileCursor& c_;
    int version_;
    std::span<const PayloadStep> steps_;
    std::span<const TableReset> resets_;
    Records& r_;
    std::vector<Resolved> resolved_;
    std::vector<int> inherited_;   // per step: the table of the list it stands in, -1 for none
    int table_ = -1;
    int entry_ = 0;
    int member_ = 0;
    int64_t last_ = 0;
    int64_t databaseSize_ = -1;
};

}   // namespace

void ReadPayload(FileCursor& cursor, int version, std::span<const PayloadStep> steps,
                 std::span<const TableReset> resets, Records& records) {
    PayloadWalk(cursor, version, steps, resets, records).Run();
}

// ---- Standard writer -------------------------------------------------------------------------

namespace {

// At most `digits` significant digits, "." as the point, no trailing zeros.
QString NumberText(double value, int digits) {
    if (value == 0) return QStringLiteral("0");
    return QString::number(value, 'g', digits);
}

}   // namespace

QString ValueText(const Table& table, int entry, int field, int element) {
    const Value v = table.Get(entry, field, element);
    switch (table.How(field)) {
    case Held::U8:
    case Held::I16:
    case Held::I32:
        return QString::number(v.I);
    case Held::F32:
        return NumberText(v.D, 7);
    case Held::F64:
        return NumberText(v.D, 15);
    case Held::Text:
        return RTrimAtNul(v.T);
    }
    return {};
}

QString WholeText(const Table& table, int entry, int field, int element) {
    if (table.How(field) != Held::Text) return ValueText(table, entry, field, element);
    const int chars = table.Shape().Fields[static_cast<size_t>(field)].Chars;
    // An empty text is held as the null text; the sibling's field holds its NUL.
    const QString held = table.Get(entry, field, element).T;
    return (held.isEmpty() ? QString(QChar(0)) : held).leftJustified(chars, QLatin1Char(' '), true);
}

const char* const SiblingKeyNames[10] = {"PF1_S", "PF2_S", "PF3_S", "P1_S", "P2_S",
                                         "PF1_L", "PF2_L", "PF3_L", "P1_L", "P2_L"};

QString KeyName(const FamilyDescriptor& family, int index) {
    return index >= 0 && index < static_cast<int>(family.KeyNames.size())
               ? QString::fromLatin1(family.KeyNames[static_cast<size_t>(index)])
               : QString();
}

namespace {

// An integer as decimal text in a buffer of its own: a tree of hundreds of thousands of nodes is
// written without a string made per number.
class Decimal {
public:
    explicit Decimal(int64_t v) {
        char digits[24];
        const auto end = std::to_chars(digits, digits + sizeof digits, v).ptr;
        n_ = static_cast<qsizetype>(end - digits);
        std::copy(digits, end, chars_);
    }
    QStringView View() const { return {chars_, n_}; }

private:
    char16_t chars_[24];
    qsizetype n_ = 0;
};

class NodeWalk {
public:
    NodeWalk(const Records& records, const FamilyDescriptor& family, std::span<const NodeStep> steps,
             StandardTree& tree)
        : r_(records), family_(family), steps_(steps), tree_(tree), looked_(steps.size()) {
        names_.reserve(steps.size());
        for (const NodeStep& step : steps) names_.push_back(QString::fromLatin1(step.Name));
    }

    void Run() {
        tree_.Standard_Init();
        Walk(0, static_cast<int>(steps_.size()), -1);
    }

private:
    void Walk(int from, int to, int32_t parent) {
        for (int i = from; i < to; i += 1 + steps_[static_cast<size_t>(i)].Body) Do(i, parent);
    }

    int32_t Add(QStringView name, QStringView value, int32_t parent) {
        return parent < 0 ? tree_.Standard_Add_Root(name, value) : tree_.Standard_Add_Child(name, value, parent);
    }

    // The names a step looks up, once per step: it always stands in the same table.
    struct Looked {
        int table = -1;
        int field = -1;
        int fieldTable = -1;   // the table `field` was found in
    };
    int TableOf(int i, const NodeStep& s) {
        Looked& l = looked_[static_cast<size_t>(i)];
        if (l.table < 0) l.table = r_.TableNumber(s.Table);
        return l.table;
    }
    int FieldOf(int i, const NodeStep& s, const Table& t) {
        Looked& l = looked_[static_cast<size_t>(i)];
        if (l.fieldTable != table_) {
            l.field = t.Field(s.Field ? s.Field : s.Name);
            l.fieldTable = table_;
        }
        return l.field;
    }

    // A field's value as ValueText gives it; integers without a string made for them.
    void AddValue(QStringView name, const Table& t, int entry, int field, int element, bool whole, int32_t parent) {
        const Held how = t.How(field);
        if (how == Held::U8 || how == Held::I16 || how == Held::I32) {
            Add(name, Decimal(t.Get(entry, field, element).I).View(), parent);
            return;
        }
        Add(name, whole ? WholeText(t, entry, field, element) : ValueText(t, entry, field, element), parent);
    }

    void Do(int i, int32_t parent) {
        const NodeStep& s = steps_[static_cast<size_t>(i)];
        const int body = i + 1;
        const int end = body + s.Body;
        const QString& name = names_[static_cast<size_t>(i)];
        const int savedTable = table_, savedEntry = entry_, savedMember = member_;
        if (s.Table) {
            table_ = TableOf(i, s);
            entry_ = 0;
        }
        const Table* t = table_ >= 0 ? &r_.At(table_) : nullptr;
        switch (s.Do) {
        case Node::Root:
        case Node::Group: {
            QString value;
            if (s.Value == RootValue::FieldText) value = ValueText(*t, entry_, FieldOf(i, s, *t), s.Element);
            if (s.Value == RootValue::Band)
                value = BandText(family_, static_cast<int16_t>(t->Get(0, FieldOf(i, s, *t)).I));
            const int32_t node = Add(name, value, parent);
            Walk(body, end, node);
            break;
        }
        case Node::Field: {
            const int field = FieldOf(i, s, *t);
            const int element = s.Element == Member ? member_ : s.Element;
            AddValue(name, *t, entry_, field, element, s.Whole, parent);
            break;
        }
        case Node::Items: {
            const int valid = s.InUse ? t->Field("Valid") : -1;
            const int leaf = s.Field && s.Body == 0 ? t->Field(s.Field) : -1;
            for (int e = 0; e < t->Entries(); ++e) {
                if (valid >= 0 && t->Get(e, valid).I <= 0) continue;
                entry_ = e;
                const Decimal number(e + t->Shape().Lower);
                if (leaf >= 0) {
                    AddValue(number.View(), *t, e, leaf, 0, false, parent);
                    continue;
                }
                const int32_t item = Add(name, number.View(), parent);
                Walk(body, end, item);
            }
            break;
        }
        case Node::Members: {
            const int field = FieldOf(i, s, *t);
            const int64_t n = t->Get(entry_, field).I;
            if (n == std::numeric_limits<int16_t>::min())
                ThrowBadData(QStringLiteral("%1: a member count of %2").arg(name).arg(n));
            const int32_t node = Add(name, Decimal(n).View(), parent);
            for (int64_t j = 0; j < n; ++j) {
                if (j >= s.MemberMax)
                    ThrowBadData(QStringLiteral("%1: more than %2 members").arg(name).arg(s.MemberMax));
                member_ = static_cast<int>(j);
                Walk(body, end, node);
            }
            break;
        }
        case Node::Row: {
            const int field = FieldOf(i, s, *t);
            for (int k = 0; k < t->Count(field); ++k) {
                QString n;
                switch (s.Names) {
                case RowNames::Prefix:
                    n = name + QString::number(k);
                    break;
                case RowNames::Index:
                    n = QString::number(k);
                    break;
                case RowNames::Keys:
                    n = KeyName(family_, k);
                    break;
                case RowNames::Same:
                    n = name;
                    break;
                }
                AddValue(n, *t, entry_, field, k, false, parent);
            }
            break;
        }
        }
        table_ = savedTable;
        entry_ = savedEntry;
        member_ = savedMember;
    }

    const Records& r_;
    const FamilyDescriptor& family_;
    std::span<const NodeStep> steps_;
    StandardTree& tree_;
    std::vector<QString> names_;
    std::vector<Looked> looked_;
    int table_ = -1;
    int entry_ = 0;
    int member_ = 0;
};

}   // namespace

void WriteStandard(const Records& records, const FamilyDescriptor& family, std::span<const NodeStep> steps,
                   StandardTree& tree) {
    NodeWalk(records, family, steps, tree).Run();
}

}   // namespace Sibling
