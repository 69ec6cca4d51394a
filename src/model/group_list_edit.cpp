/*
 * Edits one RX group list. Load copies record number-1 into edit_ and fills the pair: the members
 * come from the record's stored contacts, and the available rows come from the contacts with
 * Call_Type 1 that are valid and not already members. Both lists are keyed by radio ID. Store
 * works from edit_ and the pair's member IDs, and then writes the whole record back. Load must run
 * first, since number_ and edit_ come only from it.
 */
#include "model/group_list_edit.h"

#include "app/lang_text.h"
#include "app/text_helpers.h"
#include "model/codeplug.h"
#include "model/default_names.h"
#include "model/edit_state.h"
#include "model/lookups.h"
#include "model/ref_upkeep.h"
#include "model/uniqueness.h"
#include "platform/reporter.h"

#include <unordered_set>

namespace {

// Width of the name box in code-page bytes, used by SetNameText.
constexpr int16_t kGroupListNameBytes = 16;
// Only contacts with this Call_Type are offered as available rows.
constexpr int16_t kGroupListCallType = 1;

}   // namespace

// The pair is built for 64 members, the group list's member limit.
GroupListEdit::GroupListEdit(Codeplug& set, Reporter& reporter) : set_(set), reporter_(reporter), pair_(64) {}

// Finds the first other contact with the same Call_Type and Code and names both by 1-based number.
// For example, contact index 6 clashing with index 2 reads 3 and 7: as "No3,No7" for the member
// list, or as "No--3  No--7" for the available list, where "No" is text 10500. If no partner is
// found, only the base text is shown.
void GroupListEdit::FillFailed(int32_t contact, bool memberList) {
    closeOnLoad_ = true;
    const ContactRecord& added = set_.Contacts[static_cast<size_t>(contact)];
    QString text = QStringLiteral("Show Contact List Error");
    int32_t other = -1;
    for (int32_t i = 0; i < static_cast<int32_t>(set_.Contacts.size()) && other < 0; ++i) {
        const ContactRecord& c = set_.Contacts[static_cast<size_t>(i)];
        if (i != contact && c.Call_Type == added.Call_Type && c.Code == added.Code) other = i;
    }
    if (other >= 0) {
        const QString no = GetLangText(10500);
        text += u':' + QString::number(added.Code) + QStringLiteral("\r\n") + GetLangText(12005) + u' ';
        if (memberList)
            text += no + QString::number(other + 1) + u',' + no + QString::number(contact + 1);
        else
            text += no + QStringLiteral("--") + QString::number(other + 1) + QStringLiteral("  ") + no +
                    QStringLiteral("--") + QString::number(contact + 1);
    }
    reporter_.Message(text);
}

void GroupListEdit::Load(int32_t number) {
    number_ = number;
    closeOnLoad_ = false;
    // number is 1..250 and is not checked here; number 0 would index before the table.
    edit_ = set_.GCall_List[static_cast<size_t>(number - 1)];

    // Members in stored order; one whose contact is gone or nameless is left out.
    std::vector<MemberRow> members;
    std::unordered_set<int32_t> memberIds, memberContacts;
    // A damaged G_Count is clamped to the array, so the loop never reads past G_Call.
    const int count = std::clamp<int>(edit_.G_Count, 0, static_cast<int>(edit_.G_Call.size()));
    for (int i = 0; i < count; ++i) {
        const int32_t contact = edit_.G_Call[static_cast<size_t>(i)];
        const QString name = Get_Contact_Name(set_, contact);
        // A repeat of the same contact is dropped; only two contacts with one ID are a fault.
        if (name.isEmpty() || !memberContacts.insert(contact).second) continue;
        const int32_t id = Get_Contact_ID(set_, contact);
        if (!memberIds.insert(id).second) {
            // Stops filling at the first clash; the members gathered so far still go to the pair.
            FillFailed(contact, true);
            break;
        }
        members.push_back({id, name, {}, contact});
    }

    std::vector<MemberRow> available;
    std::unordered_set<int32_t> availableIds;
    for (int32_t i = 0; i < static_cast<int32_t>(set_.Contacts.size()); ++i) {
        const ContactRecord& c = set_.Contacts[static_cast<size_t>(i)];
        // Contacts already shown as members are skipped, so no ID appears in both lists.
        if (c.Valid < 1 || c.Call_Type != kGroupListCallType || memberIds.count(c.Code)) continue;
        if (!availableIds.insert(c.Code).second) {
            FillFailed(i, false);
            break;
        }
        available.push_back({c.Code, c.Name.Text(), {}, i});
    }
    pair_.Fill(std::move(members), std::move(available));
    // shownName_ keeps the shown name, so Store can tell a typed name from the one already on
    // screen.
    nameText_ = shownName_ = edit_.Valid < 1 ? GetDefaultName_GroupList(set_, number - 1) : edit_.G_Name.Text();
}

void GroupListEdit::SetNameText(const QString& text) {
    const QString trimmed = text.trimmed();
    // An over-long text is stored trimmed and cut; a shorter text keeps its blanks as typed.
    nameText_ = IsStrOverLen(trimmed, kGroupListNameBytes) ? CutStrByLen(trimmed, kGroupListNameBytes) : text;
}

GroupListEdit::StoreResult GroupListEdit::Store(GridRefresh& refresh) {
    const int32_t index = number_ - 1;
    // A name typed with no member would be lost: say so and keep the list on screen. Taking every
    // member out under the shown name still takes the list out of use.
    const QString typed = RTrimAtNul(nameText_);
    if (pair_.MemberCount() == 0 && !typed.isEmpty() && typed != RTrimAtNul(shownName_)) {
        reporter_.Message(GetLangText(99282), MsgIcon::Exclamation);
        return StoreResult::Refused;
    }
    // With no members the record is freed: its name is cleared and its count set to 0.
    if (pair_.MemberCount() == 0) {
        edit_.G_Name = QString();
        edit_.Valid = 0;
        edit_.G_Count = 0;
    } else {
        QString name = RTrimAtNul(nameText_);
        if (name.isEmpty()) name = GetDefaultName_GroupList(set_, index);
        // Uniqueness is checked on the final name, so a default name must be unique too.
        if (!Check_Name_Unique(set_, index, ListRxGroups, name)) {
            reporter_.Message(GetLangText(99000));
            return StoreResult::Refused;
        }
        edit_.G_Name = name;
        int16_t n = 0;
        // A member whose ID no longer belongs to a group call in use is dropped.
        for (const MemberRow& row : pair_.Members()) {
            const int32_t contact = Get_Contact_Index_ByGroupID(set_, row.id);
            // Kept members are packed from slot 0; n becomes G_Count.
            if (contact >= 0) edit_.G_Call[static_cast<size_t>(n++)] = contact;
        }
        edit_.Valid = 1;
        edit_.G_Count = n;
    }
    set_.GCall_List[static_cast<size_t>(index)] = edit_;
    // Runs only after the record is written back into GCall_List.
    Update_CH_GCall(set_, true, refresh);
    return StoreResult::Stored;
}
