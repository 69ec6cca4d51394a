#pragma once
// The pair of lists with which the zone, roaming-zone, scan-list and RX group list editors choose a
// record's members: on the left every record that is in use and not yet a member (several rows may
// be selected), on the right the members in member order (one current row). In moves the selected
// rows over, Out moves the current member back, and the order commands sort a list or move a
// member up or down. Nothing here touches a table: the editor fills the pair and reads the members
// back at its store.
//
// A row carries the record's id (a 1-based record number, or a contact's radio ID), its name and,
// for a member, the position text that Up and Down leave behind. Lists of 4000 rows are plain
// vectors and "is it a member" is a bit test, so filling and stepping stay cheap.
#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

class Reporter;

// A drop-down list whose entries carry a number beside their text (a hidden second column).
struct ValueChoice {
    QStringList texts;
    std::vector<int32_t> values;
    int index = -1;   // -1: nothing selected
    bool enabled = true;

    int Count() const { return static_cast<int>(values.size()); }
    void Add(const QString& text, int32_t value) { texts.append(text), values.push_back(value); }
    QString Text() const { return index >= 0 && index < Count() ? texts[index] : QString(); }
    // The number of the selected entry; `none` when nothing is selected.
    int32_t Value(int32_t none) const {
        return index >= 0 && index < Count() ? values[static_cast<size_t>(index)] : none;
    }
    // The first entry with this text and number (-1: none).
    int Find(const QString& text, int32_t value) const;
};

// A member chosen in such a list: its name and number; the empty pair is ("", -1).
struct NamedNumber {
    QString name;
    int32_t number = -1;
    bool Empty() const { return name.isEmpty() && number == -1; }
    bool operator==(const NamedNumber&) const = default;
};

struct MemberRow {
    int32_t id = 0;
    QString name;
    QString position;   // member list: "" until the first Up or Down, then "0001".. as it was then
    int32_t ref = -1;   // the row's record index where the id is not (a contact), else -1

    bool operator==(const MemberRow&) const = default;
};

class MemberPair {
public:
    // `limit`: most members the list may hold (250, 64, 50).
    explicit MemberPair(int limit);

    int Limit() const { return limit_; }

    // Both lists anew; no row is selected, the first row of each list is current (none when empty).
    void Fill(std::vector<MemberRow> members, std::vector<MemberRow> available);
    const std::vector<MemberRow>& Members() const { return members_; }
    const std::vector<MemberRow>& Available() const { return available_; }
    int MemberCount() const { return static_cast<int>(members_.size()); }
    bool IsMember(int32_t id) const;
    std::vector<int32_t> MemberIds() const;

    // --- selection --------------------------------------------------------------------------------
    // The current row of a list (-1: none) and the selected available rows.
    int AvailableCurrent() const { return availCurrent_; }
    int MemberCurrent() const { return memberCurrent_; }
    void SetAvailableCurrent(int row);
    void SetMemberCurrent(int row);
    bool AvailableSelected(int row) const;
    void SetAvailableSelected(int row, bool selected);
    void SelectAvailable(const std::vector<int>& rows);   // exactly these rows
    std::vector<int> SelectedAvailableRows() const;

    // --- commands ---------------------------------------------------------------------------------
    // Each answers whether it got past its checks (a current row; for In also room in the list),
    // which is when the editor's dependent lists follow. Messages 99002 and 99003 go to the reporter.
    bool In(Reporter& reporter);
    bool Out(Reporter& reporter);
    enum class Order { MembersById, MembersByName, AvailableById, AvailableByName };
    void Sort(Order order);
    void Up(Reporter& reporter);
    void Down(Reporter& reporter);

private:
    void Mark(int32_t id, bool member);
    void Swap(int by);

    int limit_;
    std::vector<MemberRow> members_;
    std::vector<MemberRow> available_;
    std::vector<bool> selected_;     // parallel to available_
    std::vector<bool> memberBits_;   // by id
    int availCurrent_ = -1;
    int memberCurrent_ = -1;
};

// Fills the list with one entry per member (name, number) and selects: when x is not the empty pair
// and c equals x, the first entry that differs from x in name and number; otherwise the entry equal
// to c; failing both, the only entry of a one-entry list, else the first entry differing from x in
// both, else none.
void FillMemberCombo(ValueChoice& list, const std::vector<MemberRow>& members, const NamedNumber& c,
                     const NamedNumber& x);
// The selected pair of the list, the empty pair when nothing is selected.
NamedNumber SelectedPair(const ValueChoice& list);
