/*
 * Carries out the pair of member lists. Fill loads both lists, and the selection setters track the
 * current rows and the selected available rows. In, Out, Sort, Up and Down move rows between the
 * lists or within one, rebuilding the vectors they touch and carrying each current row to its new
 * place. selected_ stays parallel to available_, and memberBits_ follows every move into and out
 * of members_. FillMemberCombo and SelectedPair turn a member list into a drop-down and read its
 * choice back, and RowsOf builds rows from list-view entries.
 */
#include "model/member_pair.h"

#include "app/lang_text.h"
#include "model/member_rows.h"
#include "platform/reporter.h"

#include <algorithm>
#include <numeric>

namespace {

// The width is a minimum with zero padding: 7 gives "0007", while 12345 stays "12345".
QString MemberPositionText(int n) { return QStringLiteral("%1").arg(n, 4, 10, QLatin1Char('0')); }

}   // namespace

MemberPair::MemberPair(int limit) : limit_(limit) {}

void MemberPair::Fill(std::vector<MemberRow> members, std::vector<MemberRow> available) {
    // The old members' bits are cleared before the lists are replaced, so an id that is no longer
    // a member does not stay marked.
    for (const MemberRow& row : members_) Mark(row.id, false);
    members_ = std::move(members);
    available_ = std::move(available);
    selected_.assign(available_.size(), false);
    for (const MemberRow& row : members_) Mark(row.id, true);
    availCurrent_ = available_.empty() ? -1 : 0;
    memberCurrent_ = members_.empty() ? -1 : 0;
}

// Negative ids are ignored. The vector grows only when a bit is set, since IsMember already reads
// false past its end. Growth at least doubles: size 10 and id 40 give std::max(41, 20) = 41.
void MemberPair::Mark(int32_t id, bool member) {
    if (id < 0) return;
    const auto at = static_cast<size_t>(id);
    if (at >= memberBits_.size()) {
        if (!member) return;
        memberBits_.resize(std::max(at + 1, memberBits_.size() * 2), false);
    }
    memberBits_[at] = member;
}

bool MemberPair::IsMember(int32_t id) const {
    return id >= 0 && static_cast<size_t>(id) < memberBits_.size() && memberBits_[static_cast<size_t>(id)];
}

std::vector<int32_t> MemberPair::MemberIds() const {
    std::vector<int32_t> ids;
    ids.reserve(members_.size());
    for (const MemberRow& row : members_) ids.push_back(row.id);
    return ids;
}

// Any row outside the list, -1 included, leaves no current row.
void MemberPair::SetAvailableCurrent(int row) {
    availCurrent_ = row >= 0 && row < static_cast<int>(available_.size()) ? row : -1;
}

void MemberPair::SetMemberCurrent(int row) {
    memberCurrent_ = row >= 0 && row < static_cast<int>(members_.size()) ? row : -1;
}

bool MemberPair::AvailableSelected(int row) const {
    return row >= 0 && row < static_cast<int>(selected_.size()) && selected_[static_cast<size_t>(row)];
}

void MemberPair::SetAvailableSelected(int row, bool selected) {
    if (row >= 0 && row < static_cast<int>(selected_.size())) selected_[static_cast<size_t>(row)] = selected;
}

// This replaces the selection rather than adding to it; rows outside the list are skipped by
// SetAvailableSelected.
void MemberPair::SelectAvailable(const std::vector<int>& rows) {
    selected_.assign(available_.size(), false);
    for (int row : rows) SetAvailableSelected(row, true);
}

std::vector<int> MemberPair::SelectedAvailableRows() const {
    std::vector<int> rows;
    for (size_t i = 0; i < selected_.size(); ++i)
        if (selected_[i]) rows.push_back(static_cast<int>(i));
    return rows;
}

// A current available row is required even though the selected rows are what move; a full list
// returns false without a message. Example: limit 50, 48 members, rows 2, 5 and 9 selected: rows 2
// and 5 move and row 9 stays selected.
bool MemberPair::In(Reporter& reporter) {
    if (availCurrent_ < 0) {
        reporter.Message(GetLangText(99002));
        return false;
    }
    if (MemberCount() >= limit_) return false;
    // The selected rows from the top, as many as there is room for; the rest stay selected.
    int room = limit_ - MemberCount();
    std::vector<bool> taken(available_.size(), false);
    for (size_t i = 0; i < available_.size() && room > 0; ++i)
        if (selected_[i]) taken[i] = true, --room;

    // A taken current row hands its place to the first row below it that stays, else the first
    // from the top that stays.
    int current = availCurrent_;
    // Example: current row 5 is taken, rows 6 and 7 are taken too and row 8 stays, so row 8
    // becomes current. When every row is taken, none stays and the current row ends as -1.
    if (taken[static_cast<size_t>(current)]) {
        current = -1;
        for (size_t i = static_cast<size_t>(availCurrent_) + 1; i < taken.size() && current < 0; ++i)
            if (!taken[i]) current = static_cast<int>(i);
        for (size_t i = 0; i < taken.size() && current < 0; ++i)
            if (!taken[i]) current = static_cast<int>(i);
    }

    std::vector<MemberRow> stay;
    std::vector<bool> staySelected;
    stay.reserve(available_.size());
    int newCurrent = -1;
    // Taken rows are appended to the members in available order and lose their position text. The
    // current row's index is mapped to its place among the rows that stay.
    for (size_t i = 0; i < available_.size(); ++i) {
        if (taken[i]) {
            Mark(available_[i].id, true);
            members_.push_back(std::move(available_[i]));
            members_.back().position.clear();
            continue;
        }
        if (static_cast<int>(i) == current) newCurrent = static_cast<int>(stay.size());
        stay.push_back(std::move(available_[i]));
        staySelected.push_back(selected_[i]);
    }
    available_ = std::move(stay);
    selected_ = std::move(staySelected);
    availCurrent_ = newCurrent;
    // An existing current member keeps its index, because new members only go at the end.
    if (memberCurrent_ < 0 && !members_.empty()) memberCurrent_ = 0;
    return true;
}

// The removed member goes to the end of the available list, unselected and without position text.
// When no available row was current, the first one becomes current.
bool MemberPair::Out(Reporter& reporter) {
    if (memberCurrent_ < 0) {
        reporter.Message(GetLangText(99003));
        return false;
    }
    const int row = memberCurrent_;
    const bool last = row == MemberCount() - 1;
    MemberRow moved = std::move(members_[static_cast<size_t>(row)]);
    members_.erase(members_.begin() + row);
    Mark(moved.id, false);
    moved.position.clear();
    available_.push_back(std::move(moved));
    selected_.push_back(false);
    if (availCurrent_ < 0) availCurrent_ = 0;
    // The next row takes over; after the last row the first, when one is left.
    memberCurrent_ = !last ? row : (members_.empty() ? -1 : 0);
    return true;
}

// stable_sort runs over an index permutation, so rows with equal keys keep their order; names
// compare case-insensitively. The current row follows its row, and on the available list each
// selection flag moves with its row. Position texts are left as they are.
void MemberPair::Sort(Order order) {
    const bool onMembers = order == Order::MembersById || order == Order::MembersByName;
    const bool byName = order == Order::MembersByName || order == Order::AvailableByName;
    std::vector<MemberRow>& rows = onMembers ? members_ : available_;
    std::vector<int> at(rows.size());
    std::iota(at.begin(), at.end(), 0);
    std::stable_sort(at.begin(), at.end(), [&](int a, int b) {
        const MemberRow& x = rows[static_cast<size_t>(a)];
        const MemberRow& y = rows[static_cast<size_t>(b)];
        if (byName) return x.name.compare(y.name, Qt::CaseInsensitive) < 0;
        return x.id < y.id;
    });
    std::vector<MemberRow> sorted;
    std::vector<bool> sortedSelected;
    sorted.reserve(rows.size());
    int& current = onMembers ? memberCurrent_ : availCurrent_;
    int newCurrent = -1;
    for (int from : at) {
        if (from == current) newCurrent = static_cast<int>(sorted.size());
        sorted.push_back(std::move(rows[static_cast<size_t>(from)]));
        if (!onMembers) sortedSelected.push_back(selected_[static_cast<size_t>(from)]);
    }
    rows = std::move(sorted);
    if (!onMembers) selected_ = std::move(sortedSelected);
    current = newCurrent;
}

// Nothing happens at either end of the list. After a swap, every member gets its new 1-based
// position text, not only the two swapped rows.
void MemberPair::Swap(int by) {
    const int row = memberCurrent_, other = row + by;
    if (other < 0 || other >= MemberCount()) return;
    std::swap(members_[static_cast<size_t>(row)], members_[static_cast<size_t>(other)]);
    for (int i = 0; i < MemberCount(); ++i) members_[static_cast<size_t>(i)].position = MemberPositionText(i + 1);
    memberCurrent_ = other;
}

void MemberPair::Up(Reporter& reporter) {
    if (memberCurrent_ < 0) {
        reporter.Message(GetLangText(99002));
        return;
    }
    Swap(-1);
}

void MemberPair::Down(Reporter& reporter) {
    if (memberCurrent_ < 0) {
        reporter.Message(GetLangText(99002));
        return;
    }
    Swap(1);
}

// Both the text and the number must match; the same text with another number does not count.
int ValueChoice::Find(const QString& text, int32_t value) const {
    for (int i = 0; i < Count(); ++i)
        if (texts[i] == text && values[static_cast<size_t>(i)] == value) return i;
    return -1;
}

// differsFromX needs both the name and the number to differ. Example: x = ("A", 5) and entries
// ("A", 7), ("B", 5), ("C", 9): only index 2 differs in both.
void FillMemberCombo(ValueChoice& list, const std::vector<MemberRow>& members, const NamedNumber& c,
                     const NamedNumber& x) {
    list.texts.clear();
    list.values.clear();
    for (const MemberRow& row : members) list.Add(row.name, row.id);
    const auto differsFromX = [&](int i) {
        return list.texts[i] != x.name && list.values[static_cast<size_t>(i)] != x.number;
    };
    const auto firstDiffering = [&] {
        for (int i = 0; i < list.Count(); ++i)
            if (differsFromX(i)) return i;
        return -1;
    };
    int chosen = -1;
    if (!x.Empty() && c == x)
        chosen = firstDiffering();
    else
        chosen = list.Find(c.name, c.number);
    // A one-entry list selects its entry even when it matches x; otherwise the fallback may leave
    // -1.
    if (chosen < 0) chosen = list.Count() == 1 ? 0 : firstDiffering();
    list.index = chosen;
}

// An index outside the list gives the empty pair ("", -1).
NamedNumber SelectedPair(const ValueChoice& list) {
    if (list.index < 0 || list.index >= list.Count()) return {};
    return {list.texts[list.index], list.values[static_cast<size_t>(list.index)]};
}

// text is parsed as the id (toInt gives 0 for text that is no number) and text1 becomes the name;
// position is left empty and ref is -1.
std::vector<MemberRow> RowsOf(const ListViewEntries& entries) {
    std::vector<MemberRow> rows;
    rows.reserve(entries.size());
    for (const ListViewEntry& e : entries) rows.push_back({e.text.toInt(), e.text1, {}, -1});
    return rows;
}
