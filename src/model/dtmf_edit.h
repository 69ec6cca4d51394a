#pragma once
// The DTMF editor without its window: the settings lists, the twenty code boxes and the own-ID box
// as plain state, the rules that keep the composed codes in step with the own ID and the interval
// character, and the store. The dialog mirrors this state into widgets and hands the user's actions
// back.
//
// Controls keep the numbering of the form: list k (2, 5..12, 14) shows one setting, code box 0..15
// the encode codes M1..M16, 16 and 17 the PTT-ID start and end codes, 18 and 19 the kill and stun
// codes. The editor works on a copy of the DTMF record: showing it corrects values that no list
// holds in the copy only, and nothing reaches the codeplug before a store that passed its check.
#include "model/channel_edit.h"
#include "model/settings_records.h"

#include <QChar>
#include <QString>

#include <array>
#include <cstdint>

struct Codeplug;
class GridRefresh;
class Reporter;

namespace DtmfList {
enum : int {
    Speed = 2,
    InterCode = 5,
    GroupCode = 6,
    UncodeAck = 7,
    EncodeDelay = 8,
    TxTime = 9,
    ResetTime = 10,
    EndTime = 11,
    PauseTime = 12,
    DCode = 14,
    Count = 15
};
}
namespace DtmfBox {
enum : int { PttStart = 16, PttEnd = 17, Kill = 18, Stun = 19, Count = 20 };
}
namespace DtmfCheck {
enum : int { Beep = 0, PttId = 1, Count = 2 };
}

class DtmfEdit {
public:
    explicit DtmfEdit(Codeplug& set);

    // Fills the lists and shows the stored record.
    void Load();

    // --- the user's actions ----------------------------------------------------------------------
    // A list entry chosen: the interval character rewrites the composed codes, the auto reset time
    // rebuilds the pause list.
    void Choose(int k, int index);
    void SetCheck(int k, bool checked);
    // Code box i now holds this text (characters the box does not take are dropped).
    void SetCodeText(int i, const QString& text);
    void CodeFocused(int i);
    void SetOwnIdText(const QString& text);
    // Leaving the own-ID box: it is padded to three digits and the composed codes follow it.
    void OwnIdLeft();
    // The special-code dialog may open for the code box focused last (not the kill or stun code).
    bool SpecialAllowed() const { return curEditId_ < DtmfBox::Kill; }
    // The special-code dialog's OK: the ANI code of the number replaces the box focused last.
    void ApplySpecial(const QString& numberText);

    // --- the store -------------------------------------------------------------------------------
    enum class StoreResult { Stored, Refused };
    // Equal kill and stun codes refuse with a message and change nothing; otherwise the record is
    // written and the signalling references are repaired.
    StoreResult Store(Reporter& reporter, GridRefresh& refresh);

    // --- state the dialog shows ------------------------------------------------------------------
    const ChoiceState& List(int k) const { return lists_[static_cast<size_t>(k)]; }
    bool Checked(int k) const { return checks_[static_cast<size_t>(k)]; }
    QString CodeText(int i) const { return codes_[static_cast<size_t>(i)]; }
    QString OwnIdText() const { return ownId_; }
    int16_t CurDTMFEditID() const { return curEditId_; }
    // The record as the controls stand (after Load, with the display corrections).
    const DTMFData& Edit() const { return edit_; }

    // Typed-key rules: the character a code box (or, with digitsOnly, the own-ID box) takes for a
    // printable key, or a null QChar when the key is dropped. "a".."d" become capitals.
    static QChar CodeKey(QChar typed, bool digitsOnly);
    // What a code box takes, in words.
    static QString CodeKeysText(bool digitsOnly);
    // Longest text of code box i: 14 for the kill and stun codes, else 16.
    static int MaxCodeLength(int i);
    // The ANI code: the number padded to three digits, the interval character, the own ID.
    static QString ComposeAni(const QString& number, const QString& interval, const QString& ownId);

private:
    ChoiceState& L(int k) { return lists_[static_cast<size_t>(k)]; }
    void FillLists();
    void ShowRecord();
    void RebuildPauseList();
    void TakeControls(DTMFData& out) const;

    Codeplug& set_;
    DTMFData edit_;
    std::array<ChoiceState, DtmfList::Count> lists_{};
    std::array<bool, DtmfCheck::Count> checks_{};
    std::array<QString, DtmfBox::Count> codes_{};
    QString ownId_;
    int16_t curEditId_ = 0;
};
