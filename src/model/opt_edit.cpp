/*
 * Implements OptSettingsEdit. For each of the kOptListCount lists it keeps the entries and the
 * chosen position, and it writes every choice straight into the edit copies through ReadOptNumber
 * and WriteOptNumber. Show reads a list's field, finds the entry with that shown value and goes
 * through Store, so showing a field also normalises it. Refill rebuilds entries that depend on
 * another choice and shows the list again. Text boxes read and write the same copies through
 * OptShowText and OptStoreText, and Commit copies the edited records and the two private values
 * into the working set.
 */
#include "model/opt_edit.h"

#include "model/codeplug.h"
#include "model/edit_state.h"

#include <algorithm>

namespace optedit {
// Returned for any index outside the lists.
const OptChoices kNoEntries;
// The three lists that share bits 0..2 of ChanDisCtr, in bit order.
constexpr int kChanDisplayLists[3] = {161, 162, 163};
}   // namespace optedit

OptSettingsEdit::OptSettingsEdit(Codeplug& working, EditState& edit, bool editionFlag)
    : working_(working), edit_(edit), forcedLanguage_(editionFlag ? 1 : -1) {
    edit_.OptionEditCopy = working_.SettingsData.Option;
    edit_.OptionalExEditCopy = working_.Optional_Ex;
    edit_.ToneTipEditCopy = working_.Opt_ToneTip;
    gpsText_ = working_.GpsExampleText;
    fixPosition_ = working_.APRS_Information.FixPoinsion;
    // -1 means no choice yet; the display-bit lists write nothing until all three of them have a
    // choice.
    choice_.fill(-1);
    // Outside VOX level 1 the detection list offers three entries: a larger stored choice takes the last.
    Option& o = edit_.OptionEditCopy;
    if (o.VOX != 1 && o.VoxHeadset > 2) o.VoxHeadset = 2;

    // Every list is built before any is shown, because refilling a channel list reads the entries
    // of its zone list.
    for (int i = 0; i < kOptListCount; ++i) entries_[i] = OptListEntries(i, working_, edit_.OptionEditCopy.VOX);
    for (int i = 0; i < kOptListCount; ++i) {
        // A channel list's entries come from the zone chosen in the list before it, so each one is
        // refilled right after zone list 118 or 120 is shown.
        if (OptList(i).kind == OptListKind::Channel) continue;   // after the zone above it
        Show(i);
        if (i == 118 || i == 120) Refill(i + 1);
    }

    // Both texts are kept trimmed and blank-padded, the form their fields get on OK.
    edit_.OptionEditCopy.Password_Char = edit_.OptionEditCopy.Password_Char.Text();
    gpsText_ = gpsText_.Text();
}

// An index out of range gets an empty list rather than an exception.
const OptChoices& OptSettingsEdit::Entries(int index) const {
    return index >= 0 && index < kOptListCount ? entries_[static_cast<size_t>(index)] : optedit::kNoEntries;
}

int OptSettingsEdit::Choice(int index) const {
    return index >= 0 && index < kOptListCount ? choice_[static_cast<size_t>(index)] : -1;
}

OptRecords OptSettingsEdit::Records() {
    return {&edit_.OptionEditCopy, &edit_.OptionalExEditCopy, &edit_.ToneTipEditCopy, &gpsText_};
}

// Entries outside the list are ignored, so the field is never written from a position the list
// lacks.
void OptSettingsEdit::Choose(int index, int entry) {
    if (index < 0 || index >= kOptListCount) return;
    if (entry < 0 || entry >= static_cast<int>(entries_[static_cast<size_t>(index)].size())) return;
    Store(index, entry);
}

// The position is recorded even for lists that store nothing.
void OptSettingsEdit::Store(int index, int entry) {
    const OptListControl& list = OptList(index);
    choice_[static_cast<size_t>(index)] = entry;
    if (list.kind == OptListKind::None) return;
    const int32_t value = entries_[static_cast<size_t>(index)][static_cast<size_t>(entry)].value;
    OptRecords records = Records();
    if (list.kind == OptListKind::DisplayBit) {
        // The three lists write bits 0..2 together, once each has a choice; bits 3..7 are kept.
        int32_t bits = 0;
        // Example: choices with values 1, 0, 1 give bits 0b101 = 5, so a raw 0xF2 becomes (0xF2 &
        // ~7) | 5 = 0xF5. While any of the three lists has no choice, nothing is written; during
        // construction this lasts until list 163 is shown.
        for (int k = 0; k < 3; ++k) {
            const int i = optedit::kChanDisplayLists[k];
            const int c = choice_[static_cast<size_t>(i)];
            if (c < 0) return;
            bits |= (entries_[static_cast<size_t>(i)][static_cast<size_t>(c)].value & 1) << k;
        }
        const int32_t raw = ReadOptNumber(records, list.field);
        WriteOptNumber(records, list.field, (raw & ~7) | bits);
        return;
    }
    const int32_t raw = ReadOptNumber(records, list.field);
    WriteOptNumber(records, list.field, OptStoredRaw(list, raw, value, forcedLanguage_));
    // The satellite-location choice is also copied into fixPosition_, which Commit writes to
    // APRS_Information.
    if (list.kind == OptListKind::SatLocation) fixPosition_ = static_cast<int16_t>(value);
}

void OptSettingsEdit::Show(int index) {
    if (index < 0 || index >= kOptListCount) return;
    const OptListControl& list = OptList(index);
    const OptChoices& entries = entries_[static_cast<size_t>(index)];
    if (list.kind == OptListKind::None || entries.empty()) return;
    OptRecords records = Records();
    // Without a zone in use the list holds only "Off", and the priority zone becomes none.
    if (list.kind == OptListKind::PriorityZone && entries.size() == 1) WriteOptNumber(records, list.field, 255);
    // Bit lists compare their single bit and the high-nibble list the upper four bits, not the
    // whole raw field.
    const int32_t wanted = OptShownValue(list, ReadOptNumber(records, list.field));
    const auto it = std::find_if(entries.begin(), entries.end(), [&](const OptChoice& e) { return e.value == wanted; });
    // A field value that no entry carries is replaced by the first entry's value when Store writes
    // it.
    Store(index, it == entries.end() ? 0 : static_cast<int>(it - entries.begin()));
}

void OptSettingsEdit::Refill(int index) {
    if (index < 0 || index >= kOptListCount) return;
    const OptListKind kind = OptList(index).kind;
    if (kind == OptListKind::Channel) {
        const int zoneList = index - 1;
        const int c = choice_[static_cast<size_t>(zoneList)];
        // -1 when the zone list has no choice yet.
        const int32_t zone = c >= 0 ? entries_[static_cast<size_t>(zoneList)][static_cast<size_t>(c)].value : -1;
        entries_[static_cast<size_t>(index)] = OptStartChannelEntries(working_, zone);
    } else if (kind == OptListKind::VoxHeadset) {
        entries_[static_cast<size_t>(index)] = OptListEntries(index, working_, edit_.OptionEditCopy.VOX);
    } else {
        return;
    }
    // The old position could point past the new entries, so it is cleared before Show picks again.
    choice_[static_cast<size_t>(index)] = -1;
    Show(index);
}

const OptTextControl& OptSettingsEdit::TextControl(OptTextBox box, int index) const { return OptText(box, index); }

QString OptSettingsEdit::Text(OptTextBox box, int index) const {
    // Text is const, but the GPS copy is a member; the cast lets it join OptRecords, which
    // OptShowText only reads here.
    const OptRecords records{&edit_.OptionEditCopy, &edit_.OptionalExEditCopy, &edit_.ToneTipEditCopy,
                             const_cast<FixedText<32>*>(&gpsText_)};
    return OptShowText(records, TextControl(box, index));
}

void OptSettingsEdit::StoreText(OptTextBox box, int index, const QString& text) {
    OptRecords records = Records();
    OptStoreText(records, TextControl(box, index), text);
}

// Whole records are copied, so fields no control touches keep the values the edit copies hold.
void OptSettingsEdit::Commit() {
    working_.Optional_Ex = edit_.OptionalExEditCopy;
    working_.Opt_ToneTip = edit_.ToneTipEditCopy;
    working_.GpsExampleText = gpsText_;
    working_.APRS_Information.FixPoinsion = fixPosition_;
    working_.SettingsData.Option = edit_.OptionEditCopy;
}
