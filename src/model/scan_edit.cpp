/*
 * Backs the scan-list dialog with plain data. Load copies scan list `number` and its scan settings
 * into edit_ and settings_, then rebuilds every choice list from them. The dialog then hands in
 * the user's actions: name edits, list choices, and moving channels In or Out of the member pair.
 * Each of these keeps the two priority-channel lists in step with the members. Store writes edit_
 * back to set_.Scans and clears channel references to scan lists that are no longer in use. Load
 * must run before any other call, because number_, edit_ and settings_ start out empty.
 */
#include "model/scan_edit.h"

#include "app/lang_text.h"
#include "app/text_helpers.h"
#include "model/choice_fillers.h"
#include "model/codeplug.h"
#include "model/default_names.h"
#include "model/edit_state.h"
#include "model/lookups.h"
#include "model/member_rows.h"
#include "model/ref_upkeep.h"
#include "model/uniqueness.h"
#include "model/value_texts.h"
#include "platform/reporter.h"

namespace {

// Name limit in bytes, enforced by IsStrOverLen/CutStrByLen in SetNameText.
constexpr int16_t kScanNameBytes = 16;

// Revert choices each priority mode offers, as positions of the revert-choice table.
const std::vector<int> kRevertByMode[4] = {
    {0, 1, 4, 5}, {0, 1, 2, 4, 5, 6}, {0, 1, 3, 4, 5, 7}, {0, 1, 2, 3, 4, 5, 6, 7}};

// Tenths as "#0.0".
QString ScanTenths(int i) { return QStringLiteral("%1.%2").arg(i / 10).arg(i % 10); }

// Fills values first..50 with texts "0.5".."5.0" for first 5 (46 entries), or "0.1".."5.0" for
// first 1 (50 entries), so an entry's position is always its value minus first.
void FillScanTimes(ValueChoice& list, int first) {
    list = {};
    for (int i = first; i <= 50; ++i) list.Add(ScanTenths(i), i);
}

// The entry at the stored value minus the list's first value; the first entry when outside.
void SelectScanTime(ValueChoice& list, int value, int first) {
    // Example: LookBackA stored as 12 with first 5 gives position 7 ("1.2"). A stored 0 gives -5
    // and falls back to position 0 ("0.5").
    const int at = value - first;
    list.index = at >= 0 && at < list.Count() ? at : 0;
}

}   // namespace

// Position v of the result is the text for stored revert value v, so texts.indexOf(text) turns a
// shown text back into the value to store.
QStringList RevertChoiceTexts() {
    QStringList texts;
    for (int v = 0; v < ScanRevertCount; ++v) texts << ScanRevertText(static_cast<uint8_t>(v));
    return texts;
}

// The member pair is limited to 50 channels.
ScanEdit::ScanEdit(Codeplug& set, Reporter& reporter) : set_(set), reporter_(reporter), pair_(50) {}

// The order matters: the fixed lists are filled before the record is copied. ShowRecord then fills
// the priority lists from the members and selects every list from settings_. number must be
// 1..250, because the index is not checked.
void ScanEdit::Load(int32_t number) {
    number_ = number;
    for (ValueChoice& list : combo_) list = {};
    ValueChoice& mode = C(ScanCombo::Mode);
    for (int v = 0; v < ScanPriorityModeCount; ++v) mode.Add(ScanPriorityModeText(static_cast<uint8_t>(v)), v);
    FillScanTimes(C(ScanCombo::LookBackA), 5);
    FillScanTimes(C(ScanCombo::LookBackB), 5);
    FillScanTimes(C(ScanCombo::Dropout), 1);
    FillScanTimes(C(ScanCombo::Dwell), 1);
    edit_ = set_.Scans[static_cast<size_t>(number - 1)];
    settings_ = edit_.ScanSetting;
    ShowRecord();
}

// A record not in use shows no members, every channel as available and a default name. Either way
// FillPriorityLists must follow pair_.Fill, because it reads the new members. shownName_ is kept
// for Store's refusal test.
void ScanEdit::ShowRecord() {
    if (edit_.Valid <= 0) {
        pair_.Fill({}, RowsOf(ShowList_CH_NotIn(set_, {})));
        FillPriorityLists();
        nameText_ = GetDefaultName_ScanList(set_, number_ - 1);
    } else {
        nameText_ = edit_.Name.Text();
        const MemberLists lists = ShowList_ScanMembers(set_, edit_.ChannelList2);
        pair_.Fill(RowsOf(lists.members), RowsOf(lists.available));
        FillPriorityLists();
    }
    ShowSettings();
    frame1Enabled_ = true;
    shownName_ = nameText_;
}

// Entries 0 and 1 are the two fixed choices; each member follows with value id + 1. Example:
// member id 10 (channel index 9) gets value 11, which is index + 2. The enabled flags are saved
// and restored because the reset clears them.
void ScanEdit::FillPriorityLists() {
    ValueChoice& p1 = C(ScanCombo::Priority1);
    const bool enabled1 = p1.enabled, enabled2 = C(ScanCombo::Priority2).enabled;
    p1 = {};
    p1.enabled = enabled1;
    p1.Add(GetLangText(2430), 0);
    p1.Add(GetLangText(10320), 1);
    for (const MemberRow& row : pair_.Members()) p1.Add(row.name, row.id + 1);
    ValueChoice& p2 = C(ScanCombo::Priority2);
    p2.texts = p1.texts;
    p2.values = p1.values;
    // No selection until the caller (ShowSettings, In or Out) picks one.
    p2.index = -1;
    p2.enabled = enabled2;
}

void ScanEdit::ShowSettings() {
    ValueChoice& mode = C(ScanCombo::Mode);
    // A stored mode above 3 is shown as mode 0. ModeChosen runs before the priority choices are
    // selected, because it sets which lists are enabled and rebuilds the revert list.
    mode.index = settings_.Scn_PriorityCh <= 3 ? settings_.Scn_PriorityCh : 0;
    ModeChosen();
    for (int k : {ScanCombo::Priority1, ScanCombo::Priority2}) {
        const int32_t value = k == ScanCombo::Priority1 ? settings_.Scn_PriorityCH1 : settings_.Scn_PriorityCH2;
        const int at = C(k).Find(Get_RevertCH_Text(set_, value, QString()), value);
        C(k).index = at >= 0 ? at : 0;
    }
    SelectScanTime(C(ScanCombo::LookBackA), settings_.Scn_LookBackTimeA, 5);
    SelectScanTime(C(ScanCombo::LookBackB), settings_.Scn_LookBackTimeB, 5);
    SelectScanTime(C(ScanCombo::Dropout), settings_.Scn_DropoutDelay, 1);
    SelectScanTime(C(ScanCombo::Dwell), settings_.Scn_DwellTime, 1);
}

// Only enables lists; ModeChosen does the disabling. Example: mode 1 offers revert positions 0, 1,
// 2, 4, 5, 6. A mode index outside 0..3 leaves the revert list empty.
void ScanEdit::InitRevertList() {
    ValueChoice& revert = C(ScanCombo::Revert);
    revert = {};
    const int p = C(ScanCombo::Mode).index;
    if (p == 1 || p == 3) C(ScanCombo::Priority1).enabled = true;
    if (p == 2 || p == 3) C(ScanCombo::Priority2).enabled = true;
    if (p < 0 || p > 3) return;
    const QStringList texts = RevertChoiceTexts();
    for (int position : kRevertByMode[p]) revert.Add(texts[position], position);
}

void ScanEdit::ModeChosen() {
    InitRevertList();
    const int p = C(ScanCombo::Mode).index;
    if (p == 0 || p == 2) C(ScanCombo::Priority1).enabled = false;
    if (p == 0 || p == 1) C(ScanCombo::Priority2).enabled = false;
    // The revert choice stays when the mode offers it, else falls back to the first choice.
    const QStringList texts = RevertChoiceTexts();
    // Example: stored revert 3 under mode 1 is not offered, so the first entry (position 0) is
    // selected and 0 is written to settings_ at once.
    const QString want = texts[settings_.Scn_RevertCh <= 7 ? settings_.Scn_RevertCh : 0];
    ValueChoice& revert = C(ScanCombo::Revert);
    const int at = static_cast<int>(revert.texts.indexOf(want));
    revert.index = at >= 0 ? at : (revert.Count() > 0 ? 0 : -1);
    const int position = static_cast<int>(texts.indexOf(revert.Text()));
    settings_.Scn_RevertCh = static_cast<uint8_t>(position >= 0 ? position : 0);
}

void ScanEdit::Choose(int k, int index) {
    // List 0 is not shown and is ignored. Re-choosing the same entry returns early, so ModeChosen
    // does not reset the revert choice.
    if (k <= 0 || k >= ScanCombo::Count || index < 0 || index >= C(k).Count()) return;
    if (C(k).index == index) return;
    C(k).index = index;
    if (k == ScanCombo::Mode) ModeChosen();
    if (k == ScanCombo::Revert) {
        const int position = static_cast<int>(RevertChoiceTexts().indexOf(C(k).Text()));
        settings_.Scn_RevertCh = static_cast<uint8_t>(position >= 0 ? position : 0);
    }
}

void ScanEdit::SetNameText(const QString& text) {
    const QString trimmed = text.trimmed();
    // The cut is applied only to text whose trimmed form exceeds 16 bytes; shorter text is kept
    // untrimmed. Re-enabling calls ShowSettings, which reselects every list from settings_. This
    // drops picks not yet stored, except the revert choice, which already lives in settings_.
    nameText_ = IsStrOverLen(trimmed, kScanNameBytes) ? CutStrByLen(trimmed, kScanNameBytes) : text;
    if (!nameText_.trimmed().isEmpty()) {
        if (!frame1Enabled_) {
            frame1Enabled_ = true;
            ShowSettings();
        }
    } else {
        frame1Enabled_ = false;
    }
}

void ScanEdit::NameFocused() {
    if (RTrimAtNul(nameText_).isEmpty()) nameText_ = GetDefaultName_ScanList(set_, number_ - 1);
}

void ScanEdit::In() {
    // The selections are taken before the move, because FillPriorityLists rebuilds both lists and
    // resets their selection.
    const NamedNumber p1 = SelectedPair(C(ScanCombo::Priority1)), p2 = SelectedPair(C(ScanCombo::Priority2));
    if (!pair_.In(reporter_)) return;
    FillPriorityLists();
    // A priority channel that left the members falls back to the first entry.
    const int at1 = C(ScanCombo::Priority1).Find(p1.name, p1.number);
    const int at2 = C(ScanCombo::Priority2).Find(p2.name, p2.number);
    C(ScanCombo::Priority1).index = at1 >= 0 ? at1 : 0;
    C(ScanCombo::Priority2).index = at2 >= 0 ? at2 : 0;
}

void ScanEdit::Out() {
    const NamedNumber p1 = SelectedPair(C(ScanCombo::Priority1)), p2 = SelectedPair(C(ScanCombo::Priority2));
    // A priority channel moved Out is no longer found, so its list falls back to entry 0.
    if (!pair_.Out(reporter_)) return;
    FillPriorityLists();
    const int at1 = C(ScanCombo::Priority1).Find(p1.name, p1.number);
    const int at2 = C(ScanCombo::Priority2).Find(p2.name, p2.number);
    C(ScanCombo::Priority1).index = at1 >= 0 ? at1 : 0;
    C(ScanCombo::Priority2).index = at2 >= 0 ? at2 : 0;
}

ScanEdit::StoreResult ScanEdit::Store(GridRefresh& refresh) {
    // Re-applies the 16-byte cut before the name is used.
    SetNameText(nameText_);
    const QString name = RTrimAtNul(nameText_);
    const int32_t index = number_ - 1;
    // A name typed with no channel would be lost: say so and keep the list on screen.
    if (!name.isEmpty() && pair_.MemberCount() == 0 && name != RTrimAtNul(shownName_)) {
        reporter_.Message(GetLangText(99281), MsgIcon::Exclamation);
        return StoreResult::Refused;
    }
    if (name.isEmpty() || pair_.MemberCount() == 0) {
        edit_.Valid = 0;   // name, members and settings stay as they were shown
    } else {
        // Uniqueness is checked only for a list that will be in use.
        if (!Check_Name_Unique(set_, index, ListScanLists, name)) {
            reporter_.Message(GetLangText(99000));
            return StoreResult::Refused;
        }
        edit_.Name = name + QChar(u'\0');
        settings_.Scn_PriorityCh = static_cast<uint8_t>(std::max(0, C(ScanCombo::Mode).index));
        settings_.Scn_PriorityCH1 = static_cast<int16_t>(C(ScanCombo::Priority1).Value(0));
        settings_.Scn_PriorityCH2 = static_cast<int16_t>(C(ScanCombo::Priority2).Value(0));
        const int position = static_cast<int>(RevertChoiceTexts().indexOf(C(ScanCombo::Revert).Text()));
        settings_.Scn_RevertCh = static_cast<uint8_t>(position >= 0 ? position : 0);
        // Each time is its list position plus the list's first value, the inverse of
        // SelectScanTime: position 7 stores 12.
        settings_.Scn_LookBackTimeA = static_cast<uint8_t>(std::max(0, C(ScanCombo::LookBackA).index) + 5);
        settings_.Scn_LookBackTimeB = static_cast<uint8_t>(std::max(0, C(ScanCombo::LookBackB).index) + 5);
        settings_.Scn_DropoutDelay = static_cast<uint8_t>(std::max(0, C(ScanCombo::Dropout).index) + 1);
        settings_.Scn_DwellTime = static_cast<uint8_t>(std::max(0, C(ScanCombo::Dwell).index) + 1);
        edit_.ScanSetting = settings_;
        const std::vector<MemberRow>& members = pair_.Members();
        ChannelList2& list = edit_.ChannelList2;
        list.CH_Count = static_cast<int16_t>(members.size());
        for (size_t k = 0; k < list.CH_Index.size(); ++k)
            list.CH_Index[k] = k < members.size() ? static_cast<int16_t>(members[k].id - 1) : int16_t{-1};
        edit_.Valid = 1;
    }
    set_.Scans[static_cast<size_t>(index)] = edit_;
    // Runs after the store, so a list that just went out of use is dropped from every channel
    // (ScanList becomes 255).
    Update_CH_ScanList(set_, refresh);
    return StoreResult::Stored;
}
