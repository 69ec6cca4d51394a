#pragma once
// The scan-list editor without its window: the name box, the member list pair (up to 50 channels),
// the priority mode with its two priority-channel lists, the revert list that the mode allows, and
// the four scan times. The dialog mirrors this state and hands the user's actions back.
//
// Besides the edit copy of the record it keeps the edit settings, a copy of the record's scan
// settings: the revert choice goes there at once, every other setting is read from its list at the
// store. So emptying the name and typing a new one shows the settings as the record had them.
#include "model/channel_records.h"
#include "model/member_pair.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>

struct Codeplug;
class GridRefresh;
class Reporter;

constexpr int32_t ScanLastNumber = 250;

// The lists of the dialog by their place in its list array (0 is not shown).
namespace ScanCombo {
enum : int {
    Mode = 1,
    Priority1 = 2,
    Priority2 = 3,
    Revert = 4,
    LookBackA = 5,
    LookBackB = 6,
    Dropout = 7,
    Dwell = 8,
    Count = 9
};
}

class ScanEdit {
public:
    ScanEdit(Codeplug& set, Reporter& reporter);

    // Shows scan list `number` (1..250).
    void Load(int32_t number);

    // --- the user's actions -----------------------------------------------------------------------
    void SetNameText(const QString& text);
    void NameFocused();
    void Choose(int k, int index);
    void In();
    void Out();
    MemberPair& Pair() { return pair_; }

    enum class StoreResult { Stored, Refused };
    StoreResult Store(GridRefresh& refresh);

    // --- what the dialog shows --------------------------------------------------------------------
    const MemberPair& Pair() const { return pair_; }
    QString NameText() const { return nameText_; }
    // The member lists and every setting list: off while the name is empty.
    bool SettingsEnabled() const { return frame1Enabled_; }
    const ValueChoice& Combo(int k) const { return combo_[static_cast<size_t>(k)]; }
    int32_t Number() const { return number_; }
    const ScanSetting& EditSettings() const { return settings_; }

    // Rebuilds the revert list for the priority mode now chosen and enables the priority-channel
    // lists that the mode uses.
    void InitRevertList();

private:
    ValueChoice& C(int k) { return combo_[static_cast<size_t>(k)]; }
    void FillPriorityLists();
    void ModeChosen();
    void ShowSettings();
    void ShowRecord();

    Codeplug& set_;
    Reporter& reporter_;
    MemberPair pair_;
    int32_t number_ = 1;
    ScanList edit_{};
    ScanSetting settings_{};
    QString nameText_;
    QString shownName_;   // the name as the record was shown
    bool frame1Enabled_ = true;
    std::array<ValueChoice, ScanCombo::Count> combo_{};
};

// The eight revert choices in their fixed order (positions 0..7 are the stored values).
QStringList RevertChoiceTexts();
