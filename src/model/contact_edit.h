#pragma once
// The digital contact editor without its window. One editor serves the contact list (list 5, 10000
// records) and the contact database (list 17, shown in pages of 20000 rows): it keeps a copy of the
// record, the seven text boxes, the call-type and ring choices and the state of the ID box, and
// stores the copy back whole, so fields it does not show travel unchanged.
//
// The all-call ID 16777215 belongs to at most one record of the table being edited. Choosing all
// call puts it into the (then locked) ID box while no other record of the table holds it, and falls
// back to group call when one does. An ID that cannot be stored as typed (the all-call ID held by
// another record, or a number above it cut down to it) is refused at the store with text 99001:
// the record and the user's input stay as they are.
#include "model/choice_state.h"
#include "model/contact_records.h"

#include <QString>

#include <array>
#include <cstdint>
#include <vector>

struct Codeplug;
class GridRefresh;
class Reporter;

constexpr int32_t AllCallId = 16777215;

// The text boxes, by the field they edit.
namespace ContactBox {
enum : int { Id = 0, Name = 1, City = 2, CallSign = 3, Prov = 4, Country = 5, Remarks = 6, Count = 7 };
}

class ContactEdit {
public:
    ContactEdit(Codeplug& set, Reporter& reporter);

    // The last record number a dialog on `list` (5 or 17, on `page`) can step to: 10000 for the
    // contact list, the page's 20000 rows (fewer at the end of a shorter database) for the database.
    static int32_t LastNumber(const Codeplug& set, int16_t list, int16_t page);

    // Shows row `number` (1-based) of the contact list, or of database page `page` for list 17.
    void Load(int16_t list, int32_t number, int16_t page);

    // --- the user's actions ----------------------------------------------------------------------
    // Every change of a box: a text over the box's byte limit is trimmed and cut to it.
    void SetText(int box, const QString& text);
    // The ID box lost the focus: a number loses its leading zeros; typing the all-call ID itself
    // chooses all call when the table has it free. The store refuses an ID outside 1 to the
    // all-call ID with the range, the box keeping what was typed.
    void IdLeft();
    void ChooseCallType(int index);
    void ChooseRing(int index);

    // Checks and writes the record back; false (with the reason shown) keeps everything as it was.
    // The contact list's references follow the change; the grids to redraw go to `refresh`. With
    // sameNames (the duplicate-names setting) a name may repeat.
    bool Store(GridRefresh& refresh, bool sameNames);

    // --- state the dialog shows ------------------------------------------------------------------
    bool Database() const { return list_ == 17; }
    int16_t List() const { return list_; }
    int32_t Position() const { return position_; }
    const ContactRecord& Edit() const { return edit_; }
    QString Text(int box) const { return texts_[static_cast<size_t>(box)]; }
    // The box's limit in code-page bytes (the width of its field).
    static int16_t MaxBytes(int box);
    // City, callsign, province, country and remarks show in the contact list only when their
    // feature flag is on; the database always shows them.
    bool BoxVisible(int box) const;
    bool IdEnabled() const { return idEnabled_; }
    const ChoiceState& CallType() const { return callType_; }
    const ChoiceState& Ring() const { return ring_; }
    // The ring value of each entry of Ring().
    const std::vector<int16_t>& RingValues() const { return ringValues_; }

    // Whether no record of the edited table other than this one holds the all-call ID.
    bool IsAllCallFree() const;

private:
    ContactRecord& TableRecord();
    void CallTypeChanged();
    void BuildRing(int16_t callType, bool friendText);
    bool Refuse(int32_t key);

    Codeplug& set_;
    Reporter& reporter_;
    int16_t list_ = 5;
    int32_t position_ = 0;
    ContactRecord edit_{};
    std::array<QString, ContactBox::Count> texts_{};
    std::array<QString, ContactBox::Count> shown_{};   // the boxes as the record was shown
    bool idEnabled_ = true;
    ChoiceState callType_;
    ChoiceState ring_;
    std::vector<int16_t> ringValues_;
};
