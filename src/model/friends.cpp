/*
 * Reads, counts and rewrites the friend marks (MyFriend) of the RX_Contacts table, and backs the
 * friend-list dialog. FriendListEdit::Load splits the marked records into at most MaxRows rows and
 * an overflow list. Search puts the first eligible, unlisted record that meets the criteria into
 * found_, Add moves it into the rows and Remove drops a row. Commit then rewrites every mark from
 * the rows and the overflow together. listed_ holds the ContactIndex of each row, so Search and
 * Add skip records already shown. Friend_List_Import re-marks a replaced database by matching ID,
 * name and callsign.
 */
#include "model/friends.h"

#include "app/lang_text.h"
#include "app/text_helpers.h"
#include "model/codeplug.h"
#include "model/table_sets.h"
#include "platform/reporter.h"

#include <algorithm>
#include <limits>
#include <unordered_map>

namespace {

// The texts are taken through Text(), trimmed, which is the form Friend_List_Import compares with.
FriendEntry FriendEntryOf(const ContactRecord& r, int32_t index) {
    return {index, r.Name.Text(), r.Code, r.CallSign.Text()};
}

// At least one character, all of them ASCII digits: "42" qualifies, while "" and "4a2" do not, and
// the caller trims first so " 42 " becomes "42".
bool IsFriendIdText(const QString& text) {
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

}   // namespace

// Counts through IsFriend, so a mark on a record not in use or not a private call is not counted.
int32_t Friend_Count(const Codeplug& set) {
    return static_cast<int32_t>(std::count_if(set.RX_Contacts.begin(), set.RX_Contacts.end(), IsFriend));
}

int32_t Friend_Count() { return Friend_Count(FileImage()); }

std::vector<FriendEntry> Friend_List_Fill(const Codeplug& set) {
    std::vector<FriendEntry> list;
    // Walks indices upward, so the list comes out in record order with 0-based indices.
    for (int32_t i = 0; i < set.RX_Contacts.size(); ++i)
        if (IsFriend(set.RX_Contacts[i])) list.push_back(FriendEntryOf(set.RX_Contacts[i], i));
    return list;
}

void Friend_List_Import(Codeplug& set, const std::vector<FriendEntry>& friends) {
    // Keyed by the ID: one lookup per record instead of a walk over every friend.
    std::unordered_multimap<int32_t, const FriendEntry*> byCode;
    // A multimap, because several friends may share one ID under different names; the pointers
    // refer into `friends` and live only for this call.
    for (const FriendEntry& f : friends) byCode.emplace(f.Code, &f);
    for (ContactRecord& r : set.RX_Contacts) {
        // Written only where it changes: a free entry's page that nothing touched stays untouched.
        if (r.MyFriend != 0) r.MyFriend = 0;
        // With no friends given, every mark ends up cleared and none is set.
        if (byCode.empty() || !IsFriendEligible(r)) continue;
        const auto [first, last] = byCode.equal_range(r.Code);
        if (first == last) continue;
        // Read once per record that has a friend with its ID, not once per candidate.
        const QString name = r.Name.Text(), callSign = r.CallSign.Text();
        for (auto it = first; it != last; ++it) {
            // Exact, case-sensitive comparison of the trimmed texts, unlike the case-blind
            // Friend_Match.
            if (it->second->Name == name && it->second->CallSign == callSign) {
                r.MyFriend = 1;
                break;
            }
        }
    }
}

bool Friend_Match(int32_t code, const QString& name, const QString& callSign, const QString& idText,
                  const QString& nameText, const QString& callSignText) {
    const QString id = idText.trimmed();
    // A text that is not all digits is no ID criterion at all, so only name and callsign decide.
    if (IsFriendIdText(id)) {
        bool ok = false;
        // toLongLong fails on more digits than 64 bits hold; "99999999999" parses but lies above
        // the 32-bit maximum, so it matches no record either way.
        const qlonglong wanted = id.toLongLong(&ok);
        // Too many digits for any ID: nothing has it.
        if (!ok || wanted > std::numeric_limits<int32_t>::max() || wanted != code) return false;
    }
    // Whole texts compared after toUpper on both sides; an empty criterion is skipped.
    if (!nameText.isEmpty() && name.toUpper() != nameText.toUpper()) return false;
    if (!callSignText.isEmpty() && callSign.toUpper() != callSignText.toUpper()) return false;
    // With every criterion empty everything matches; Search refuses that case before calling.
    return true;
}

void FriendListEdit::Load() {
    std::vector<FriendEntry> all = Friend_List_Fill(set_);
    rows_.clear();
    beyond_.clear();
    listed_.clear();
    for (FriendEntry& f : all) {
        // The first MaxRows friends in record order become rows; the rest go to beyond_ so that
        // Commit keeps their marks.
        if (static_cast<int>(rows_.size()) < MaxRows) {
            listed_.insert(f.ContactIndex);
            rows_.push_back(std::move(f));
        } else {
            beyond_.push_back(std::move(f));
        }
    }
    // One message however many friends overflow.
    if (!beyond_.empty()) reporter_.Message(GetLangText(99129));
    // A result from an earlier search does not survive a reload.
    found_.reset();
}

bool FriendListEdit::Search(const QString& idText, const QString& nameText, const QString& callSignText) {
    found_.reset();
    // RTrimAtNul drops trailing blanks and cuts at the first NUL; the ID is trimmed again for the
    // digit test and inside Friend_Match.
    const QString id = RTrimAtNul(idText), name = RTrimAtNul(nameText), callSign = RTrimAtNul(callSignText);
    // No criterion: name and callsign empty and an ID that is not all digits.
    if (name.isEmpty() && callSign.isEmpty() && !IsFriendIdText(id.trimmed())) {
        reporter_.Message(GetLangText(99126));
        return false;
    }
    for (int32_t i = 0; i < set_.RX_Contacts.size(); ++i) {
        const ContactRecord& r = set_.RX_Contacts[i];
        // Records already shown as rows are passed over, so a repeated search moves on to the next
        // match.
        if (!IsFriendEligible(r) || listed_.count(i)) continue;
        if (!Friend_Match(r.Code, r.Name.Text(), r.CallSign.Text(), id, name, callSign)) continue;
        // The first match in record order wins and the walk stops there.
        found_ = FriendEntryOf(r, i);
        return true;
    }
    reporter_.Message(GetLangText(99127));
    return false;
}

QStringList FriendListEdit::FoundLines() const {
    if (!found_) return {};
    const QString colon = QStringLiteral(":");
    // The record number shows 1-based: ContactIndex 0 appears as 1.
    return {GetLangText(10500) + colon + QString::number(found_->ContactIndex + 1),
            GetLangText(10501) + colon + QString::number(found_->Code), GetLangText(10503) + colon + found_->Name,
            GetLangText(10506) + colon + found_->CallSign};
}

bool FriendListEdit::Add() {
    if (!found_) return false;
    // A full list is reported before a duplicate, so a full list never shows 99128.
    if (static_cast<int>(rows_.size()) >= MaxRows) {
        reporter_.Message(GetLangText(99129));
        return false;
    }
    if (listed_.count(found_->ContactIndex)) {
        reporter_.Message(GetLangText(99128));
        return false;
    }
    // listed_ changes together with rows_, keeping it the set of row indices.
    listed_.insert(found_->ContactIndex);
    rows_.push_back(*found_);
    found_.reset();
    return true;
}

bool FriendListEdit::Remove(int row) {
    // Catches -1, which the dialog passes when no row is selected.
    if (row < 0 || row >= static_cast<int>(rows_.size())) {
        reporter_.Message(GetLangText(99026));
        return false;
    }
    // The index is read from the row before the row is erased.
    listed_.erase(rows_[static_cast<size_t>(row)].ContactIndex);
    rows_.erase(rows_.begin() + row);
    return true;
}

void FriendListEdit::Commit() {
    // Clearing everything first is what takes the mark off a removed row.
    for (ContactRecord& r : set_.RX_Contacts)
        if (r.MyFriend != 0) r.MyFriend = 0;   // untouched pages of free entries stay untouched
    for (const auto* list : {&rows_, &beyond_})
        for (const FriendEntry& f : *list)
            if (f.ContactIndex >= 0 && f.ContactIndex < set_.RX_Contacts.size())
                set_.RX_Contacts[f.ContactIndex].MyFriend = 1;
}
