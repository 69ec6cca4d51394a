/*
 * Checks each imported CSV row against the records already staged for its kind in the same run,
 * for repeated IDs and names. CheckRow finds clashes in per-kind hash indexes through FirstOther,
 * and Stored lists each record's key and ID once it is staged, unlisting any earlier entry for
 * that record first. A repeated ID refuses the row. A repeated name asks the reporter once per
 * run, then renames the row through UniqueName or keeps it. The index tables outlive a run: the
 * constructor takes the kept set, the destructor hands it back under a mutex, and BeginRun and
 * ForgetKind only mark kinds stale so that IndexOf clears them in place.
 */
#include "exchange/csv/csv_conflicts.h"

#include "app/lang_text.h"
#include "app/system_probes.h"
#include "app/text_helpers.h"
#include "exchange/csv/csv_columns.h"
#include "exchange/csv/csv_kinds.h"
#include "exchange/csv/csv_values.h"
#include "model/value_texts.h"
#include "platform/code_page.h"
#include "platform/reporter.h"

#include <algorithm>
#include <cmath>
#include <mutex>

// Code 1 gives the same text the default branch would give (99006 + 1). Codes 2 and 3 share a
// first text and add a second one on a new line.
QString GetImportErrorText(int code) {
    switch (code) {
    case 1:
        return GetLangText(99007);
    case 2:
        return GetLangText(99008) + QStringLiteral("\r\n") + GetLangText(99010);
    case 3:
        return GetLangText(99008) + QStringLiteral("\r\n") + GetLangText(99009);
    default:
        return GetLangText(99006 + code);
    }
}

namespace {
// Guards the static kept set, which a constructor and a destructor on different threads may touch
// at the same time.
std::mutex gKeptMutex;
}   // namespace

// One set is kept; runs at the same time each get their own.
std::unique_ptr<CsvConflicts::Indexes>& CsvConflicts::KeptIndexes() {
    static std::unique_ptr<Indexes> kept;
    return kept;
}

// Takes the kept set and leaves the static empty, so a run that starts meanwhile builds its own.
// index_ binds to *kept_, which works only because kept_ is declared first. Every kind starts
// stale because the kept contents belong to an earlier run.
CsvConflicts::CsvConflicts()
    : kept_([] {
          const std::lock_guard lock(gKeptMutex);
          std::unique_ptr<Indexes>& kept = KeptIndexes();
          return kept ? std::move(kept) : std::make_unique<Indexes>();
      }()),
      index_(*kept_) {
    for (KindIndex& ix : index_) ix.stale = true;
}

// If another instance already handed a set back, that set is replaced and freed.
CsvConflicts::~CsvConflicts() {
    const std::lock_guard lock(gKeptMutex);
    KeptIndexes() = std::move(kept_);
}

void CsvConflicts::BeginRun() {
    for (int k = 0; k < CsvKindCount; ++k) ForgetKind(k);
    idShown_ = false;
    nameAsked_ = false;
    nameMode_ = 0;
    lines_.clear();
}

void CsvConflicts::ForgetKind(int kind) {
    // The tables stay allocated for the next run of the kind (fresh ones would be faulted in again
    // each time); IndexOf clears them in place.
    if (kind >= 0 && kind < CsvKindCount) index_[kind].stale = true;
}

namespace {

// Spreads the bits of a key so that both the low bits picked by the mask and the upper 32 bits
// used as the tag depend on the whole key. Small consecutive IDs would otherwise crowd into
// adjacent slots.
uint64_t Mix(uint64_t x) {
    x ^= x >> 33;
    x *= 0xff51afd7ed558ccdULL;
    x ^= x >> 33;
    x *= 0xc4ceb9fe1a85ec53ULL;
    return x ^ (x >> 33);
}

// The text hash is mixed once more by RecordsByKey before it places a slot.
uint64_t TextHash(QStringView text) { return qHash(text, 0); }

// Joins the fields of a key, so "A" plus "BC" keys differently from "AB" plus "C".
constexpr char16_t kSeparator = u'\x1f';

// These overloads let the template key builders below write into either a QString or a u16string
// buffer.
void Put(QString& key, QStringView text) { key += text; }
void Put(QString& key, char16_t c) { key += QChar(c); }
void Put(std::u16string& key, QStringView text) {
    // Pieces of a key are a few characters: a loop, not a library call.
    for (const QChar c : text) key.push_back(c.unicode());
}
void Put(std::u16string& key, char16_t c) { key.push_back(c); }
QStringView From(const QString& key, qsizetype at) { return QStringView(key).mid(at); }
QStringView From(const std::u16string& key, qsizetype at) {
    return QStringView(key.data() + at, static_cast<qsizetype>(key.size()) - at);
}
qsizetype Size(const QString& key) { return key.size(); }
qsizetype Size(const std::u16string& key) { return static_cast<qsizetype>(key.size()); }
void Cut(QString& key, qsizetype at) { key.resize(at); }
void Cut(std::u16string& key, qsizetype at) { key.resize(static_cast<size_t>(at)); }

}   // namespace

// For example, 100 records need at least 150 slots: 64 doubles to 128, then to 256. The size must
// be a power of two, because Find masks the hash instead of taking a remainder.
void CsvConflicts::RecordsByKey::Reset(size_t records) {
    // A file reads at most one line per record and each line adds at most one key, so the table
    // holds at most `records` keys: at most two thirds of its slots, and it never grows.
    size_t size = 64;
    while (size < records + records / 2) size *= 2;
    slots_.assign(size, Slot{});
    next_.assign(records, -1);
    prev_.assign(records, -1);
}

// Linear probing that stops at a free slot or at a matching tag. Slots are never freed (an emptied
// key keeps first = -1), so probe chains stay unbroken, and the table is at most two thirds full,
// so the loop ends.
size_t CsvConflicts::RecordsByKey::Find(uint64_t hash) const {
    const size_t mask = slots_.size() - 1;
    const auto tag = static_cast<uint32_t>(hash >> 32);
    size_t at = hash & mask;
    while (slots_[at].first != kFree && slots_[at].tag != tag) at = (at + 1) & mask;
    return at;
}

// Pushes the record onto the head of the key's chain. A slot whose records all left keeps its tag
// and is reused. The record must not already be listed; Stored removes it first.
void CsvConflicts::RecordsByKey::Add(uint64_t key, int32_t index) {
    const uint64_t hash = Mix(key);
    Slot& s = slots_[Find(hash)];
    if (s.first == kFree) {
        s.tag = static_cast<uint32_t>(hash >> 32);
        s.first = -1;
    }
    next_[index] = s.first;
    prev_[index] = -1;
    if (s.first >= 0) prev_[s.first] = index;
    s.first = index;
}

// A record that has no predecessor and is not the head of the key's chain is not listed, and
// nothing changes.
void CsvConflicts::RecordsByKey::Remove(uint64_t key, int32_t index) {
    Slot& s = slots_[Find(Mix(key))];
    if (s.first == kFree) return;
    if (prev_[index] >= 0)
        next_[prev_[index]] = next_[index];
    else if (s.first == index)
        s.first = next_[index];
    else
        return;   // not listed under the key
    if (next_[index] >= 0) prev_[next_[index]] = prev_[index];
    next_[index] = prev_[index] = -1;
}

template <class F>
void CsvConflicts::RecordsByKey::ForEach(uint64_t key, F&& f) const {
    if (slots_.empty()) return;   // never reset: nothing listed
    for (int32_t i = slots_[Find(Mix(key))].first; i >= 0; i = next_[i]) f(i);
}

// The tables are cleared when the kind was forgotten or its record count changed. The vectors are
// reassigned in place, so their storage is reused.
CsvConflicts::KindIndex& CsvConflicts::IndexOf(const CsvKind& kind) {
    KindIndex& ix = index_[kind.Kind()];
    const auto n = static_cast<size_t>(kind.RecordCount());
    if (ix.stale || ix.listed.size() != n) {
        ix.stale = false;
        ix.names.Reset(n);
        ix.ids.Reset(n);
        ix.texts.clear();
        ix.nameAt.assign(n, {});
        ix.idAt.assign(n, -1);
        ix.listed.assign(n, false);
    }
    return ix;
}

// Keys whose hashes share a tag also share a chain, so each candidate's stored text is compared.
// The smallest index other than the row's own is kept, so the earliest clashing record is the one
// reported.
int32_t CsvConflicts::FirstOther(const KindIndex& ix, QStringView key, int32_t self) {
    int32_t best = -1;
    if (ix.stale) return best;   // forgotten, not cleared yet: nothing listed
    ix.names.ForEach(TextHash(key), [&](int32_t i) {
        if (i != self && (best < 0 || i < best) && ix.NameAt(i) == key) best = i;
    });
    return best;
}

int32_t CsvConflicts::FirstOther(const KindIndex& ix, int64_t id, int32_t self) {
    int32_t best = -1;
    if (ix.stale) return best;
    ix.ids.ForEach(static_cast<uint64_t>(id), [&](int32_t i) {
        if (i != self && (best < 0 || i < best) && ix.idAt[i] == id) best = i;
    });
    return best;
}

// other + 1 turns the record index back into a 1-based record number. Lines past ConflictLineLimit
// are dropped without notice.
void CsvConflicts::AddLine(int code, int kind, int32_t number, const QString& text, int32_t other) {
    if (lines_.size() >= ConflictLineLimit) return;
    const QString no = GetLangText(99012);
    lines_.append(GetLangText(99006 + code) + u',' + ListCaption(kind) + u':' + text + u'(' + no +
                  QString::number(number) + u',' + no + QString::number(other + 1) + u')');
}

CsvConflicts::Verdict CsvConflicts::CheckRow(const CsvKind& kind, const CsvStaging& staging, int32_t number,
                                             QString* name, const QString* id, const QString* callType, bool sameName,
                                             Reporter& reporter, const ChannelRowTexts* channel, bool noNul) {
    (void)staging;
    const CsvConflictRules& rules = kind.Conflicts();
    if (!rules.names && !rules.ids && !rules.channels) return Verdict::Store;
    KindIndex& ix = IndexOf(kind);
    // The row's own record is excluded, so storing a record again does not clash with itself.
    const int32_t self = number - 1;

    if (rules.ids && id) {
        double v = 0;
        int32_t code = 0;
        // An ID text that is no number, or that rounds outside the int32 range, is checked as 0.
        if (CsvNumber(CsvTrimmedView(*id, noNul), v)) {
            const double r = CsvRound(v);
            code = r >= INT32_MIN && r <= INT32_MAX ? static_cast<int32_t>(r) : 0;
        }
        // The fixed English texts, as stored files of every language carry them.
        const QStringView type = callType ? CsvTrimmedView(*callType, noNul) : QStringView();
        // The call type is part of the ID key, so the same ID with different call types does not
        // conflict.
        const int16_t t = type == u"Group Call" ? 1 : type == u"All Call" ? 2 : 0;
        const int32_t other = FirstOther(ix, ContactIdKey(code, t), self);
        if (other >= 0) {
            AddLine(1, kind.Kind(), number, TrimAtNul(*id), other);
            reporter.Message(GetImportErrorText(1));
            idShown_ = true;
            return Verdict::Refuse;
        }
    }

    // A repeated name is listed, asked about once per run, then renamed or kept.
    auto repeated = [&](const QString& text, int32_t other, QStringView rest) {
        AddLine(2, kind.Kind(), number, text, other);
        if (!nameAsked_) {
            nameAsked_ = true;
            if (reporter.Ask(GetImportErrorText(2), MsgButtons::YesNo) != MsgResult::Yes) return Verdict::Refuse;
            nameMode_ = reporter.Ask(GetImportErrorText(3), MsgButtons::YesNo) == MsgResult::Yes ? 1 : 2;
        }
        if (nameMode_ == 1) *name = UniqueName(kind, text, rest);
        return Verdict::Store;
    };
    if (rules.channels && name && channel) {
        const QStringView text = CsvTrimmedView(*name, noNul);
        rowKey_.clear();
        Put(rowKey_, text);
        // restAt marks where the fields after the name begin, so UniqueName can try each candidate
        // name with the same rest.
        const auto restAt = static_cast<qsizetype>(rowKey_.size());
        AppendChannelConflictRest(rowKey_, *channel);
        const QStringView key(rowKey_.data(), static_cast<qsizetype>(rowKey_.size()));
        const int32_t other = FirstOther(ix, key, self);
        if (other >= 0 && repeated(text.toString(), other, key.mid(restAt)) == Verdict::Refuse) return Verdict::Refuse;
    }
    // Names may repeat freely for kinds that allow it whenever the caller passes sameName.
    if (rules.names && name && !(rules.namesFreeWithSameName && sameName)) {
        const QStringView text = CsvTrimmedView(*name, noNul);
        // Empty names never conflict.
        const int32_t other = text.isEmpty() ? -1 : FirstOther(ix, text, self);
        if (other >= 0 && repeated(text.toString(), other, {}) == Verdict::Refuse) return Verdict::Refuse;
    }
    return Verdict::Store;
}

// The same record number can be stored more than once in a run, so its earlier listing is removed
// before the new one is added. The earlier text stays in texts until the index is next cleared.
void CsvConflicts::Stored(const CsvKind& kind, const CsvStaging& staging, int32_t number) {
    const CsvConflictRules& rules = kind.Conflicts();
    if (!rules.names && !rules.ids && !rules.channels) return;
    KindIndex& ix = IndexOf(kind);
    const int32_t i = number - 1;
    if (i < 0 || static_cast<size_t>(i) >= ix.listed.size()) return;
    if (ix.listed[i]) {
        ix.names.Remove(TextHash(ix.NameAt(i)), i);
        ix.ids.Remove(static_cast<uint64_t>(ix.idAt[i]), i);
        ix.listed[i] = false;
    }
    // A record that is not in use stays unlisted.
    if (!kind.StagedInUse(staging, i)) return;
    const QStringView key = kind.StagedKey(staging, i, stagedKey_);
    ix.nameAt[i] = {static_cast<uint32_t>(ix.texts.size()), static_cast<uint32_t>(key.size())};
    ix.texts.append(reinterpret_cast<const char16_t*>(key.utf16()), static_cast<size_t>(key.size()));
    ix.idAt[i] = kind.StagedIdKey(staging, i);
    ix.names.Add(TextHash(key), i);
    ix.ids.Add(static_cast<uint64_t>(ix.idAt[i]), i);
    ix.listed[i] = true;
}

namespace {

// The colour code of a row as the key gives it: the rounded number as the general number text
// writes it, "0" for a text that is no number.
template <class Key>
void AppendColourCode(Key& key, QStringView text) {
    double v = 0;
    if (!CsvNumber(text, v)) {
        Put(key, u'0');
        return;
    }
    // For example, 7.0 gives "7", while 2e6 goes through QString::number and gives "2e+06", and -0
    // gives "-0".
    const double r = CsvRound(v);
    // Whole numbers below a million are their digits; the rest (and -0) as the general text.
    if (std::fabs(r) < 1e6 && !(r == 0 && std::signbit(r)))
        CsvAppendNumber(key, static_cast<int64_t>(r));
    else
        Put(key, QString::number(r));
}

template <class Key>
void AppendRowRest(Key& key, const ChannelRowTexts& row) {
    // A missing column keys as an empty text.
    static const QString kNone;
    auto text = [&](const QString* t) { return CsvTrimmedView(t ? *t : kNone, row.noNul); };
    Put(key, kSeparator);
    const QStringView f = text(row.frequency);
    double v = 0;
    // A numeric frequency is keyed with five decimals, so different texts of the same value
    // produce the same key.
    if (CsvNumber(f, v))
        CsvAppendFixed5(key, v);
    else
        Put(key, f);
    Put(key, kSeparator);
    Put(key, text(row.contact));
    Put(key, kSeparator);
    AppendColourCode(key, text(row.colourCode));
    Put(key, kSeparator);
    // Only the text "2" counts as slot 2.
    Put(key, text(row.slot) == u"2" ? u'1' : u'0');
}

template <class Key>
void AppendStagedRest(Key& key, double rxFrequency, QStringView contact, int colourCode, bool slot2) {
    Put(key, kSeparator);
    // The staged frequency as its five-decimal text reads back: that text again, for every
    // value that reads back as a number. Below 1e4 a five-decimal text reads back to a value that
    // gives the same text again.
    const qsizetype at = Size(key);
    CsvAppendFixed5(key, rxFrequency);
    double v = 0;
    const bool small = rxFrequency >= 0 && !std::signbit(rxFrequency) && rxFrequency < 1e4;
    // Outside the small range, the five-decimal text is read back and written again, so a staged
    // value keys exactly as a row holding that text would.
    if (!small && CsvNumber(From(key, at), v)) {
        Cut(key, at);
        CsvAppendFixed5(key, v);
    }
    Put(key, kSeparator);
    Put(key, CsvTrimmedView(contact));
    Put(key, kSeparator);
    CsvAppendNumber(key, colourCode);
    Put(key, kSeparator);
    Put(key, slot2 ? u'1' : u'0');
}

}   // namespace

void AppendChannelConflictRest(QString& key, const ChannelRowTexts& row) { AppendRowRest(key, row); }
void AppendChannelConflictRest(std::u16string& key, const ChannelRowTexts& row) { AppendRowRest(key, row); }
void AppendChannelConflictRest(QString& key, double rxFrequency, QStringView contact, int colourCode, bool slot2) {
    AppendStagedRest(key, rxFrequency, contact, colourCode, slot2);
}
void AppendChannelConflictRest(std::u16string& key, double rxFrequency, QStringView contact, int colourCode,
                               bool slot2) {
    AppendStagedRest(key, rxFrequency, contact, colourCode, slot2);
}

// For example, "Base" becomes "Base1", then "Base2", and so on. After n = 9 the suffix widens to
// two digits, so "Base9" becomes "Base10".
QString CsvConflicts::UniqueName(const CsvKind& kind, const QString& name, QStringView rest) const {
    const KindIndex& ix = index_[kind.Kind()];
    const int limit = kind.Conflicts().nameBytes;
    const int codePage = SystemAnsiCodePage();
    auto isNumber = [](QStringView digits) {
        return !digits.isEmpty() && std::all_of(digits.begin(), digits.end(), [](QChar c) { return c.isDigit(); });
    };
    QString s = RTrimAtNul(name);
    QString key;
    int d = 1;
    for (int n = 1; n < 10000000; ++n) {
        // A name shorter than the suffix width is padded first, so that left() keeps at least
        // nothing.
        if (s.size() < d) s += d == 1 ? u'1' : u'0';
        if (!isNumber(QStringView(s).right(d))) s += d == 1 ? u'1' : u'0';
        // When the name's byte length in the system code page exceeds the kind's limit, its first
        // character is dropped to make room.
        if (limit > 0 && CodePage::ByteLength(s, codePage) > limit) s.remove(0, 1);
        s = s.left(s.size() - d) + QString::number(n);
        key = s;
        key += rest;
        // For a channel, the candidate is checked together with the row's other compared values.
        if (!Listed(ix, key)) return s;
        if (QString::number(n + 1).size() > d) ++d;
    }
    // After 9999999 tries, the last candidate is returned even if it is listed.
    return s;
}
