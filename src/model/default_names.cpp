#include "model/default_names.h"

#include "app/code_page_texts.h"
#include "app/text_helpers.h"
#include "model/codeplug.h"
#include "model/list_names.h"

#include <bitset>
#include <unordered_map>
#include <vector>

namespace {

QString ToQString(std::u16string_view text) {
    return QString(reinterpret_cast<const QChar*>(text.data()), static_cast<qsizetype>(text.size()));
}

int64_t PowerOf10(int n) {
    int64_t p = 1;
    while (n-- > 0) p *= 10;
    return p;
}

// The candidates of GetNextFreeName in the order they are tried: the wanted name, then the name
// with the counter k = 1, 2, ... written over its last d characters (d the digits of k). The
// candidate keeps its length once the counter is on it; when k gains a digit one more character of
// the text before it is given up, and a candidate over the byte limit loses its first character.
// A step edits one buffer in place.
class CandidateSequence {
public:
    CandidateSequence(const QString& wanted, int16_t limit) : limit_(limit) {
        const QString trimmed = RTrimAtNul(wanted);
        candidate_.assign(TextView(trimmed));
    }

    std::u16string_view Current() const { return candidate_; }
    int64_t Counter() const { return counter_; }
    int Digits() const { return digits_; }
    // The text before the counter.
    std::u16string_view Prefix() const {
        return std::u16string_view(candidate_).substr(0, candidate_.size() - digits_);
    }

    void Next() {
        const char16_t filler = digits_ == 1 ? u'1' : u'0';
        if (static_cast<int>(candidate_.size()) < digits_) candidate_.push_back(filler);
        if (!EndsInNumber()) candidate_.push_back(filler);
        if (ByteLength() > limit_) {
            // One character, never half of a surrogate pair.
            const bool pair = candidate_.size() > 1 && QChar::isHighSurrogate(candidate_[0]);
            candidate_.erase(0, pair ? 2 : 1);
        }
        ++counter_;
        const int n = NumberLength(counter_);
        if (n > digits_) digits_ = n;
        // A candidate shorter than the counter (an empty or one-character wanted name) is all counter.
        candidate_.erase(candidate_.size() > static_cast<size_t>(digits_) ? candidate_.size() - digits_ : 0);
        AppendNumber(counter_);
    }

    // True when the candidates up to the end of the current digit count are the prefix followed by
    // the counter: the counter is on the candidate and no step will drop a character (the candidate
    // is within the byte limit, or nothing stands before the counter any more).
    bool InDigitRun() const {
        return counter_ > 0 && static_cast<int>(candidate_.size()) >= digits_ &&
               (Prefix().empty() || ByteLength() <= limit_);
    }

    // Moves along the digit run to counter k (same digit count).
    void SkipTo(int64_t k) {
        candidate_.erase(candidate_.size() - digits_);
        counter_ = k;
        AppendNumber(k);
    }

private:
    static int NumberLength(int64_t v) {
        int n = 1;
        while (v >= 10) v /= 10, ++n;
        return n;
    }
    void AppendNumber(int64_t v) {
        char16_t number[24];
        int n = 0;
        for (; v > 0; v /= 10) number[n++] = static_cast<char16_t>(u'0' + v % 10);
        while (n > 0) candidate_.push_back(number[--n]);
    }

    // Whether the last d characters form a number; plain digits, the usual case, need no text.
    bool EndsInNumber() const {
        const std::u16string_view tail = std::u16string_view(candidate_).substr(candidate_.size() - digits_);
        bool digits = true;
        for (char16_t c : tail) digits = digits && c >= u'0' && c <= u'9';
        return digits || IsNumericText(ToQString(tail));
    }

    // Bytes in the radio's name field: a name that reads back as another one is no free name.
    int ByteLength() const {
        bool ascii = true;
        for (char16_t c : candidate_) ascii = ascii && c < 0x80;
        return ascii ? static_cast<int>(candidate_.size())
                     : static_cast<int>(EncodeRadioText(ToQString(candidate_)).size());
    }

    std::u16string candidate_;
    int16_t limit_;
    int digits_ = 1;
    int64_t counter_ = 0;
};

// Candidates tested against the table in the first pass.
constexpr int kFirstCandidates = 256;

// The first candidates in one pass over the table; the first free one, or "" with found false.
bool FirstFreeOfSequence(const Codeplug& set, int16_t list, int32_t index, CandidateSequence& sequence,
                         QString& result) {
    std::vector<std::u16string> candidates;
    candidates.reserve(kFirstCandidates);
    std::unordered_map<std::u16string_view, int> positions;   // first position of each candidate
    std::bitset<65536> firsts;                                // their first characters
    std::bitset<64> lengths;                                  // their lengths (names are shorter)
    bool emptyCandidate = false;
    for (int i = 0; i < kFirstCandidates; ++i) {
        if (i > 0) sequence.Next();
        candidates.emplace_back(sequence.Current());
        const std::u16string_view view = candidates.back();
        positions.emplace(view, i);
        if (view.empty())
            emptyCandidate = true;
        else
            firsts.set(view[0]);
        if (view.size() < lengths.size()) lengths.set(view.size());
    }
    std::vector<bool> taken(kFirstCandidates, false);
    ForEachUsedName(set, list, false, [&](int32_t i, StoredName stored) {
        // Most names are refused by their first character or their length before any hashing.
        if (i == index || (!emptyCandidate && !firsts.test(stored.chars[0]))) return true;
        const std::u16string_view trimmed = stored.Trimmed();
        if (!lengths.test(trimmed.size())) return true;
        const auto hit = positions.find(trimmed);
        if (hit != positions.end()) taken[hit->second] = true;
        return true;
    });
    for (int i = 0; i < kFirstCandidates; ++i) {
        // A repeated candidate shares the mark of its first position.
        if (!taken[positions.at(candidates[i])]) {
            result = ToQString(candidates[i]);
            return true;
        }
    }
    return false;
}

// The rest of the sequence's digit run (prefix + k, k from the counter to the last number of d
// digits) in one pass: the numbers in use are marked, the first free one is taken. At most `used`
// of them can be taken, so only that many + 1 are marked. False when all are taken; the sequence
// then stands on the last of them.
bool FirstFreeOfDigitRun(const Codeplug& set, int16_t list, int32_t index, int32_t used, CandidateSequence& sequence,
                         QString& result) {
    const std::u16string prefix(sequence.Prefix());
    const int d = sequence.Digits();
    const int64_t first = sequence.Counter();
    const int64_t last = PowerOf10(d) - 1;
    const int64_t count = std::min<int64_t>(last - first + 1, int64_t{used} + 1);
    std::vector<bool> taken(static_cast<size_t>(count), false);
    const size_t length = prefix.size() + d;
    ForEachUsedName(set, list, false, [&](int32_t i, StoredName stored) {
        if (i == index || (!prefix.empty() && stored.chars[0] != prefix[0])) return true;
        const std::u16string_view name = stored.Trimmed();
        if (name.size() != length || name.substr(0, prefix.size()) != prefix) return true;
        const std::u16string_view number = name.substr(prefix.size());
        if (number[0] == u'0') return true;   // the counter never starts with a zero
        int64_t k = 0;
        for (char16_t c : number) {
            if (c < u'0' || c > u'9') return true;
            k = k * 10 + (c - u'0');
        }
        if (k >= first && k - first < count) taken[static_cast<size_t>(k - first)] = true;
        return true;
    });
    for (int64_t j = 0; j < count; ++j) {
        if (!taken[static_cast<size_t>(j)]) {
            sequence.SkipTo(first + j);
            result = ToQString(sequence.Current());
            return true;
        }
    }
    sequence.SkipTo(last);
    return false;
}

}   // namespace

bool IsNameFree(const Codeplug& set, int16_t list, const QString& name, int32_t index) {
    const QString wanted = RTrimAtNul(name);
    return IsListNameFree(set, list, /*withCallBook=*/false, TextView(wanted), index);
}

QString GetNextFreeName(const Codeplug& set, int16_t list, int32_t index, const QString& name, int16_t limit) {
    CandidateSequence sequence(name, limit);
    // A list without names, or without a record in use, takes the wanted name.
    int32_t used = 0;
    if (!ForEachUsedName(set, list, false, [&](int32_t, StoredName) { return ++used, true; }) || used == 0)
        return ToQString(sequence.Current());

    // The wanted name and the first candidates in one pass: a free name, or a counter that soon
    // finds a gap, ends here.
    QString result;
    if (FirstFreeOfSequence(set, list, index, sequence, result)) return result;

    // Crowded names: one pass per digit count. A candidate about to lose a character is tested
    // alone (that happens a few times at most); then the rest of its digit run is tested at once.
    // A digit run holds more numbers than the table has records long before the counter overflows.
    for (;;) {
        sequence.Next();
        if (!sequence.InDigitRun()) {
            if (IsListNameFree(set, list, false, sequence.Current(), index)) return ToQString(sequence.Current());
            continue;
        }
        if (FirstFreeOfDigitRun(set, list, index, used, sequence, result)) return result;
    }
}

void SetDefaultName(const Codeplug& set, int16_t list, QString& name, int32_t index, int16_t limit) {
    name = GetNextFreeName(set, list, index, RTrimAtNul(name), limit);
}

namespace {

QString DefaultName(const Codeplug& set, const char* base, int16_t list, int32_t index, int16_t limit) {
    QString name = QString::fromLatin1(base);
    SetDefaultName(set, list, name, index, limit);
    return name;
}

}   // namespace

QString GetDefaultName_Channel(const Codeplug& set, int16_t index) {
    return DefaultName(set, "Channel 1", 0, index, 16);
}
QString GetDefaultName_Radio(const Codeplug& set, int16_t index) { return DefaultName(set, "Radio 1", 1, index, 26); }
QString GetDefaultName_Zone(const Codeplug& set, int32_t index) { return DefaultName(set, "Zone 1", 2, index, 16); }
QString GetDefaultName_ScanList(const Codeplug& set, int32_t index) {
    return DefaultName(set, "Scan List 1", 3, index, 16);
}
QString GetDefaultName_Contact(const Codeplug& set, int32_t index, int16_t list) {
    return DefaultName(set, "Contact 1", list, index, 16);
}
QString GetDefaultName_RoamZone(const Codeplug& set, int32_t index) {
    return DefaultName(set, "Roam Zone 1", 6, index, 16);
}
QString GetDefaultName_GroupList(const Codeplug& set, int32_t index) {
    return DefaultName(set, "Group List 1", 15, index, 16);
}
QString GetDefaultName_RoamChannel(const Codeplug& set, int32_t index) {
    return DefaultName(set, "Roam Channel 1", 19, index, 16);
}
