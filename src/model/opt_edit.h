#pragma once
// The optional-settings editor without its window: the dialog shows what this holds and hands every
// choice and every text back to it.
//
// Opening copies Option, Optional_Ex and Opt_ToneTip of the working set into the editor's edit copies
// (EditState: they outlive the dialog), and the GPS template text and the APRS fixed-position choice
// into copies of its own; builds every list from the working set as it is then; and shows every
// field. Showing stores what is shown, so a value that no entry carries becomes the value of the entry
// shown (the first one). Every choice and every text goes into the copies at once; Commit (OK) writes
// all of them back whole, so fields no control shows keep their values; Cancel is dropping the object.
//
// The rules between lists (enabling, forced values, refills on a change) belong to the dialog: it
// calls Choose, writes fields through Records() and calls Show or Refill for the lists they touch.
#include "model/fixed_text.h"
#include "model/opt_field_map.h"
#include "model/opt_lists.h"

#include <array>
#include <cstdint>

struct Codeplug;
struct EditState;

class OptSettingsEdit {
public:
    // `editionFlag`: the edition that fixes the radio's language, so that Language is stored as 1.
    OptSettingsEdit(Codeplug& working, EditState& edit, bool editionFlag);

    // The entries of list `index` and the position of its choice (-1: none). Outside 0..172: none.
    const OptChoices& Entries(int index) const;
    int Choice(int index) const;
    // Chooses entry `entry` of list `index` and stores its value; an entry outside the list changes
    // nothing. The lists that store nothing only keep the choice.
    void Choose(int index, int entry);
    // Chooses the entry that carries the list's field value (the first entry when none does) and
    // stores it.
    void Show(int index);
    // Rebuilds a list whose entries follow other settings (55 from the VOX level, 119 and 121 from the
    // chosen power-on zone), then shows its field again.
    void Refill(int index);

    QString Text(OptTextBox box, int index) const;
    void StoreText(OptTextBox box, int index, const QString& text);

    // OK: the edit copies and the two further values into the working set.
    void Commit();

    // The copies the editor writes, for the dialog's rules.
    OptRecords Records();
    int16_t FixPosition() const { return fixPosition_; }

private:
    void Store(int index, int entry);
    const OptTextControl& TextControl(OptTextBox box, int index) const;

    Codeplug& working_;
    EditState& edit_;
    int32_t forcedLanguage_;
    FixedText<32> gpsText_;
    int16_t fixPosition_ = 0;
    std::array<OptChoices, kOptListCount> entries_;
    std::array<int, kOptListCount> choice_{};
};
