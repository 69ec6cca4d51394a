/*
 * Runs the zone and roaming-zone editors over the codeplug tables. Load fills the name box and
 * member list pair from the record, or a default name and every candidate channel when it is out
 * of use. In and Out move members, and for zones refill the A and B channel choices. Store checks
 * the name, then writes the record or takes it out of use and refreshes the grids. Load must run
 * first, since number_ picks the record the others work on.
 */
#include "model/zone_edit.h"

#include "app/lang_text.h"
#include "app/text_helpers.h"
#include "model/choice_fillers.h"
#include "model/codeplug.h"
#include "model/default_names.h"
#include "model/edit_state.h"
#include "model/list_checks.h"
#include "model/lookups.h"
#include "model/member_rows.h"
#include "model/ref_upkeep.h"
#include "model/uniqueness.h"
#include "platform/reporter.h"

namespace {

// Name limit in code-page bytes, as passed to IsStrOverLen and CutStrByLen.
constexpr int16_t kZoneNameBytes = 16;
constexpr int16_t kNoZoneMember = -1;   // 65535 in the stored word

}   // namespace

void NamedMemberEdit::SetNameText(const QString& text) {
    const QString trimmed = text.trimmed();
    // Only an over-long name is trimmed and cut; a text that fits is kept as typed, blanks
    // included, so a typed space is not undone.
    nameText_ = IsStrOverLen(trimmed, kZoneNameBytes) ? CutStrByLen(trimmed, kZoneNameBytes) : text;
}

void NamedMemberEdit::NameFocused() {
    if (RTrimAtNul(nameText_).isEmpty()) nameText_ = DefaultName();
}

bool NamedMemberEdit::RefuseNameWithoutMembers(int32_t message) {
    const QString name = RTrimAtNul(nameText_);
    // Refuses only a typed name with an empty member list that differs from the shown one: a zone
    // shown as "Zone1", renamed "Work" with no members, is refused; left as "Zone1" with no
    // members, it goes through and the store takes it out of use.
    if (nameText_.isEmpty() || pair_.MemberCount() > 0 || name == RTrimAtNul(shownName_)) return false;
    reporter_.Message(GetLangText(message), MsgIcon::Exclamation);
    return true;
}

// --- zones ------------------------------------------------------------------------------------------

ZoneEdit::ZoneEdit(Codeplug& set, Reporter& reporter) : NamedMemberEdit(set, reporter, 250) {}

QString ZoneEdit::DefaultName() const { return GetDefaultName_Zone(set_, number_ - 1); }

void ZoneEdit::Load(int32_t number) {
    number_ = number;
    Zone& zone = set_.Zones[static_cast<size_t>(number - 1)];
    // Cleared first so that an out-of-use zone shows no A and B choices left from the previous
    // zone.
    a_ = {};
    b_ = {};
    if (zone.Valid <= 0) {
        // The hide box keeps the state it has.
        nameText_ = shownName_ = DefaultName();
        // No members, and every channel of the channel list available.
        pair_.Fill({}, RowsOf(ShowList_CH(set_)));
        return;
    }
    // Runs before the member lists are built, so they never show a channel twice; it changes the
    // stored zone.
    RemoveRepeatMember(zone.CH_Index, zone.CH_Count);
    nameText_ = shownName_ = zone.ZoneName.Text();
    hide_ = zone.hide != 0;
    const MemberLists lists = ShowList_ZoneMembers(set_, zone.CH_Count, zone.CH_Index);
    pair_.Fill(RowsOf(lists.members), RowsOf(lists.available));
    // CurWorkCH is stored 0-based; adding 1 gives the channel number the member rows use.
    FillMemberCombo(a_, pair_.Members(), {Get_CH_Name(set_, zone.CurWorkCH, {}), zone.CurWorkCH + 1}, {});
    FillMemberCombo(b_, pair_.Members(), {Get_CH_Name(set_, zone.CurWorkCH_Sub, {}), zone.CurWorkCH_Sub + 1}, {});
}

// An index outside the choices leaves the previous choice standing.
void ZoneEdit::ChooseA(int index) { a_.index = index >= 0 && index < a_.Count() ? index : a_.index; }
void ZoneEdit::ChooseB(int index) { b_.index = index >= 0 && index < b_.Count() ? index : b_.index; }

void ZoneEdit::In() {
    if (pair_.In(reporter_)) FollowMembers();
}

void ZoneEdit::Out() {
    if (pair_.Out(reporter_)) FollowMembers();
}

void ZoneEdit::FollowMembers() {
    // B first, kept off A's channel where another member allows; then A, kept off the new B.
    const NamedNumber a = SelectedPair(a_);
    // Both selections are read before either combo is refilled, because refilling b_ changes what
    // SelectedPair(b_) returns.
    const NamedNumber b = SelectedPair(b_);
    FillMemberCombo(b_, pair_.Members(), b, a);
    FillMemberCombo(a_, pair_.Members(), a, SelectedPair(b_));
}

ZoneEdit::StoreResult ZoneEdit::Store(GridRefresh& refresh) {
    const int32_t index = number_ - 1;
    Zone& zone = set_.Zones[static_cast<size_t>(index)];
    // The refusal comes before any write, so a refused store leaves the zone untouched.
    if (RefuseNameWithoutMembers(99280)) return StoreResult::Refused;
    if (nameText_.isEmpty() || pair_.MemberCount() == 0) {
        zone.Valid = 0;   // its other fields keep their values
    } else {
        const QString name = RTrimAtNul(nameText_);
        if (!Check_Name_Unique(set_, index, ListZones, name)) {
            reporter_.Message(GetLangText(99000));
            return StoreResult::Refused;
        }
        // The name is stored with a NUL after it.
        zone.ZoneName = name + QChar(u'\0');
        zone.hide = hide_ ? 1 : 0;
        const std::vector<MemberRow>& members = pair_.Members();
        zone.CH_Count = static_cast<int16_t>(members.size());
        for (size_t k = 0; k < zone.CH_Index.size(); ++k)
            zone.CH_Index[k] = k < members.size() ? static_cast<int16_t>(members[k].id - 1) : kNoZoneMember;
        // Value(1) - 1 turns the chosen 1-based channel number into the stored index.
        zone.CurWorkCH = static_cast<int16_t>(a_.Value(1) - 1);
        zone.CurWorkCH_Sub = static_cast<int16_t>(b_.Value(1) - 1);
        zone.Valid = 1;
    }
    // Runs on both branches, so the grids follow a zone that went out of use as well as a changed
    // one.
    Update_Zone(set_, refresh);
    return StoreResult::Stored;
}

// --- roaming zones ----------------------------------------------------------------------------------

RoamZoneEdit::RoamZoneEdit(Codeplug& set, Reporter& reporter) : NamedMemberEdit(set, reporter, 64) {}

QString RoamZoneEdit::DefaultName() const { return GetDefaultName_RoamZone(set_, number_ - 1); }

void RoamZoneEdit::Load(int32_t number) {
    number_ = number;
    RomaZone& zone = set_.RomaZones[static_cast<size_t>(number - 1)];
    if (zone.Valid <= 0) {
        nameText_ = shownName_ = DefaultName();
        // No members, and every roaming channel available.
        pair_.Fill({}, RowsOf(ShowList_WanderCH(set_)));
        return;
    }
    // Runs before the member lists are built, so they never show a channel twice; it changes the
    // stored roaming zone.
    RemoveRepeatMember(zone.RomaCH_Index, zone.RomaCH_Count);
    nameText_ = shownName_ = zone.Name.Text();
    const MemberLists lists = ShowList_RomaZoneMembers(set_, zone.RomaCH_Count, zone.RomaCH_Index);
    pair_.Fill(RowsOf(lists.members), RowsOf(lists.available));
}

RoamZoneEdit::StoreResult RoamZoneEdit::Store(GridRefresh& refresh) {
    const int32_t index = number_ - 1;
    RomaZone& zone = set_.RomaZones[static_cast<size_t>(index)];
    if (RefuseNameWithoutMembers(99283)) return StoreResult::Refused;
    if (nameText_.isEmpty() || pair_.MemberCount() == 0) {
        zone.Valid = 0;
    } else {
        const QString name = RTrimAtNul(nameText_);
        if (!Check_Name_Unique(set_, index, ListRoamingZones, name)) {
            reporter_.Message(GetLangText(99000));
            return StoreResult::Refused;
        }
        zone.Name = name + QChar(u'\0');
        const std::vector<MemberRow>& members = pair_.Members();
        zone.RomaCH_Count = static_cast<int16_t>(members.size());
        for (size_t k = 0; k < zone.RomaCH_Index.size(); ++k)
            zone.RomaCH_Index[k] = k < members.size() ? static_cast<int16_t>(members[k].id - 1) : kNoZoneMember;
        zone.Valid = 1;
    }
    // Channels that named a roaming zone now out of use would point at nothing.
    Update_RomaZone(set_, refresh);
    return StoreResult::Stored;
}
