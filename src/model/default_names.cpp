#include "model/default_names.h"

#include "app/system_probes.h"
#include "app/text_helpers.h"
#include "model/codeplug.h"
#include "model/edit_state.h"
#include "model/list_names.h"
#include "platform/code_page.h"

#include <bitset>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace {

// The candidates of GetNextFreeName in the order they are tried: the wanted name, then the name
// with the counter k = 1, 2, ... written over its last d characters (d the digits of k). The
// candidate keeps its length once the counter is on it; when k gains a digit one more character of
// the text before it is given up, and a candidate over the byte limit loses its first character.
class CandidateSequence {
public:
    CandidateSequence(const QString& wanted, int16_t limit)
        : candidate_(RTrimAtNul(wanted)), limit_(limit), codePage_(SystemAnsiCodePage()) {}

    const QString& Current() const { return candidate_; }

    void Next() {
        const QChar filler = digits_ == 1 ? u'1' : u'0';
        if (candidate_.size() < digits_) candidate_ += filler;
        if (!IsNumericText(candidate_.right(digits_))) candidate_ += filler;
        if (ByteLength(candidate_) > limit_) {
            // One character, never half of a surrogate pair.
            const int first = candidate_.size() > 1 && candidate_[0].isHighSurrogate() ? 2 : 1;
            candidate_.remove(0, first);
        }
        ++counter_;
        const QString number = QString::number(counter_);
        if (number.size() > digits_) digits_ = static_cast<int>(number.size());
        // A candidate shorter than the counter (an empty or one-character wanted name) is all counter.
        candidate_ = candidate_.left(std::max<qsizetype>(0, candidate_.size() - digits_)) + number;
    }

private:
    int ByteLength(const QString& text) const {
        bool ascii = true;
        for (QChar c : text) ascii = ascii && c.unicode() < 0x80;
        return ascii ? static_cast<int>(text.size()) : CodePage::ByteLength(text, codePage_);
    }

    QString candidate_;
    int16_t limit_;
    int codePage_;
    int digits_ = 1;
    int64_t counter_ = 0;
};

// Candidates tested against the table in one pass before the used names are hashed.
constexpr int kFirstCandidates = 256;

}  // namespace

bool IsNameFree(const Codeplug& set, int16_t list, const QString& name, int32_t index) {
    const QString wanted = RTrimAtNul(name);
    return IsListNameFree(set, list, /*withCallBook=*/false, TextView(wanted), index);
}

QString GetNextFreeName(const Codeplug& set, int16_t list, int32_t index, const QString& name, int16_t limit) {
    CandidateSequence sequence(name, limit);
    // A list without names takes any name, so the wanted one.
    if (!ForEachUsedName(set, list, false, [](int32_t, std::u16string_view) { return false; }))
        return sequence.Current();

    // The first candidates against the table in one pass. A wanted name that is free, or a counter
    // that soon finds a gap, ends here.
    std::vector<QString> candidates;
    candidates.reserve(kFirstCandidates);
    std::unordered_map<std::u16string_view, int> positions;   // first position of each candidate
    std::bitset<64> lengths;                                  // stored names are shorter than 64
    for (int i = 0; i < kFirstCandidates; ++i) {
        if (i > 0) sequence.Next();
        candidates.push_back(sequence.Current());
        const std::u16string_view view = TextView(candidates.back());
        positions.emplace(view, i);
        if (view.size() < lengths.size()) lengths.set(view.size());
    }
    std::vector<bool> taken(kFirstCandidates, false);
    ForEachUsedName(set, list, false, [&](int32_t i, std::u16string_view stored) {
        if (i == index || !lengths.test(stored.size())) return true;
        const auto hit = positions.find(stored);
        if (hit != positions.end()) taken[hit->second] = true;
        return true;
    });
    for (int i = 0; i < kFirstCandidates; ++i) {
        // A repeated candidate shares the mark of its first position.
        if (!taken[positions.at(TextView(candidates[i]))]) return candidates[i];
    }

    // Crowded names: hash every used name once and go on counting. Within one digit count the
    // candidates differ, so a free one comes before the counter outgrows the table.
    std::unordered_set<std::u16string_view> used;
    ForEachUsedName(set, list, false, [&](int32_t i, std::u16string_view stored) {
        if (i != index) used.insert(stored);
        return true;
    });
    for (;;) {
        sequence.Next();
        if (!used.contains(TextView(sequence.Current()))) return sequence.Current();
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

}  // namespace

QString GetDefaultName_Channel(const Codeplug& set, int16_t index) { return DefaultName(set, "Channel 1", 0, index, 16); }
QString GetDefaultName_Radio(const Codeplug& set, int16_t index) { return DefaultName(set, "Radio 1", 1, index, 26); }
QString GetDefaultName_Zone(const Codeplug& set, int32_t index) { return DefaultName(set, "Zone 1", 2, index, 16); }
QString GetDefaultName_ScanList(const Codeplug& set, int32_t index) {
    return DefaultName(set, "Scan List 1", 3, index, 16);
}
QString GetDefaultName_Contact(const Codeplug& set, int32_t index) {
    return DefaultName(set, "Contact 1", EditKind, index, 16);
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
