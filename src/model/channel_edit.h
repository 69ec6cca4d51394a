#pragma once
// The channel editor without its window: every control of the dialog as plain state (entries,
// selection, enabled, visible; check boxes; the text boxes), the rules that tie them to the edit
// copy of the record, and the store. The dialog only mirrors this state into widgets and hands the
// user's actions back; everything it shows is decided here, so it is tested without a window.
//
// The controls keep the numbering of the form they replace: choice k (0..36) shows one channel field,
// tone box 0..3 the decode CTCSS, encode CTCSS, decode DCS and encode DCS, check box k (0..15) one
// on/off field. Besides them five hidden lookup lists map a stored number to a shown text.
//
// Handlers run as the form's controls run them: a change from code runs a control's handler when the
// selection or state actually changes; while a record is being shown (`loading`) the choices' handler
// is held back, the tone boxes' and check boxes' are not. That is why showing a record may already
// correct the edit copy (a digital channel loses its bandwidth, an unknown tone index becomes 0).
#include "model/channel_records.h"
#include "model/choice_state.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>

struct Codeplug;
class GridRefresh;
class Reporter;

// Members of the choice array by the field they show.
namespace ChCombo {
enum : int {
    Type = 0,
    Power = 1,
    WN = 2,
    DecType = 3,
    EncType = 4,
    Unused5 = 5,
    OwnId = 6,
    RepLock = 7,
    SqlCon = 8,
    Rpga = 9,
    DtmfId = 10,
    TwoToneId = 11,
    FiveToneId = 12,
    PttId = 13,
    CC = 14,
    Slot = 15,
    ScanList = 16,
    GroupId = 17,
    NormalEmg = 18,
    AesKey = 19,
    TwoToneDec = 20,
    AprsUpDate = 21,
    DigiAprsUpDate = 22,
    AprsUpKind = 23,
    DigiAprsUpNum = 24,
    RoamZone = 25,
    RoamForbid = 26,
    TdmaItem = 27,
    Arc4Key = 28,
    MulEmg = 29,
    RandomEmg = 30,
    SmsRec = 31,
    R5Bot = 32,
    R5Eot = 33,
    AnaAprsTxPath = 34,
    ExEmgKind = 35,
    TXCC = 36,
    Count = 37
};
}
namespace ChCheck {
enum : int {
    OVIE = 0,
    Invert = 1,
    TDMA = 2,
    TRUNK = 3,
    BS_Mode = 4,
    Unused5 = 5,
    OacsuSet = 6,
    TalkAround = 7,
    Alone = 8,
    LinkMeasure = 9,
    Simplex = 10,
    Response = 11,
    RecOnly = 12,
    AutoScan = 13,
    AnaAprsMute = 14,
    TalkAlias = 15,
    Count = 16
};
}
namespace ChTone {
enum : int { DecCtcss = 0, EncCtcss = 1, DecDcs = 2, EncDcs = 3, Count = 4 };
}

// Byte limit of a channel name.
constexpr int16_t ChannelNameBytes = 16;
// Record numbers of the channel list: 1..4000 channels, then VFO A and VFO B.
constexpr int32_t ChannelLastNumber = 4002;

class ChannelEdit {
public:
    // Works on the set; messages (a frequency out of band, a refused store) go to the reporter.
    ChannelEdit(Codeplug& set, Reporter& reporter);

    // Shows record `number` (1..4002), or the default channel in default-channel mode, where the
    // number only names a fresh record should the template be unused.
    void Load(int32_t number, bool defaultMode);

    // --- the user's actions ----------------------------------------------------------------------
    void ChooseCombo(int k, int index);
    void ChooseTone(int k, int index);
    void SetCheck(int k, bool checked);
    // Every change of the name box, typed or pasted ("|" never reaches it).
    void SetNameText(const QString& text);
    // The name box gets the focus: an empty name becomes the channel's default name.
    void NameFocused();
    // The frequency boxes hold these texts; all three are brought into range and written.
    void SetFrequencyTexts(const QString& rx, const QString& tx, const QString& correction);
    void ApplyFrequencyBoxes();
    // The user-defined tone box holds this text; it is clamped and written.
    void ApplyCustomTone(const QString& text);
    // The contact button was pressed; the picker then either chose a contact or not.
    void ContactClicked();
    void ContactChosen(const QString& name, const QString& callTypeText, int32_t id);

    // --- the store -------------------------------------------------------------------------------
    enum class StoreResult { Stored, Refused };
    // Checks the name and writes the record (or the default channel and "Default.ini"); Refused
    // leaves the tables as they were after showing the reason. Channel upkeep adds the grids to redraw.
    // With sameNames (the duplicate-names setting) only a channel identical to another is refused.
    StoreResult Store(GridRefresh& refresh, bool sameNames);

    // --- state the dialog shows ------------------------------------------------------------------
    const ChannelData& Edit() const { return edit_; }
    int32_t Number() const { return number_; }
    bool DefaultMode() const { return defaultMode_; }
    const ChoiceState& Combo(int k) const { return combo_[static_cast<size_t>(k)]; }
    const ChoiceState& Tone(int k) const { return tone_[static_cast<size_t>(k)]; }
    const CheckState& Check(int k) const { return check_[static_cast<size_t>(k)]; }
    // Language key of the caption of the busy-lock choice: it means "TX admit" on digital types.
    int32_t RepLockCaptionKey() const { return repLockCaption_; }

    QString NameText() const { return nameText_; }
    bool NameEnabled() const { return nameEnabled_; }
    // The frame of every setting but the name: off while the channel has no name.
    bool SettingsEnabled() const { return frame1Enabled_; }
    QString RxText() const { return rxText_; }
    QString TxText() const { return txText_; }
    QString CorrectionText() const { return corrText_; }
    QString CustomToneText() const { return ctcssText_; }
    bool CustomToneEnabled() const { return ctcssEnabled_; }
    QString ContactCaption() const { return contactCaption_; }
    QString ContactToolTip() const { return contactTip_; }
    bool ContactEnabled() const { return contactEnabled_; }
    // While set, the choices and frequency boxes show no help tip on focus.
    bool NoFocusTip() const { return noFocusTip_; }

    // The auxiliary lookup lists: AES key numbers, squelch conditions, 5-Tone IDs, ARC4 key numbers,
    // colour codes.
    const ChoiceState& AesLookup() const { return aes_; }
    const ChoiceState& SqlLookup() const { return sql_; }
    const ChoiceState& FiveToneLookup() const { return r5_; }
    const ChoiceState& Arc4Lookup() const { return arc4_; }
    const ChoiceState& ColourLookup() const { return colour_; }

private:
    ChoiceState& C(int k) { return combo_[static_cast<size_t>(k)]; }
    void SetComboIndex(int k, int index);
    void ComboEntryAt(int k, int value);
    void ComboEntryEqual(int k, const QString& text);
    void MatchThrough(int k, ChoiceState& lookup, int value);
    void SetToneIndex(int k, int index);
    void SetCheckFromCode(int k, bool checked);

    void ComboClick(int k);
    void CheckClick(int k);

    void FillLists();
    void ShowChannel();
    void ShowByChannelType(int type);
    void SetAprsUpdateCombos();
    void SetToneBoxes();
    void SetRepLockList(int type);
    void SetSignalCodeCombo(int signalling);
    void BuildSqlConList();
    void RebuildColourCodes();
    void TakeContact();

    Codeplug& set_;
    Reporter& reporter_;
    ChannelData edit_{};
    int32_t number_ = 1;
    bool defaultMode_ = false;
    bool loading_ = false;

    std::array<ChoiceState, ChCombo::Count> combo_{};
    std::array<ChoiceState, ChTone::Count> tone_{};
    std::array<CheckState, ChCheck::Count> check_{};
    ChoiceState aes_, sql_, r5_, arc4_, colour_;
    int32_t repLockCaption_ = 20027;

    QString nameText_, rxText_, txText_, corrText_, ctcssText_;
    bool nameEnabled_ = true;
    bool frame1Enabled_ = true;
    bool ctcssEnabled_ = true;
    QString contactCaption_, contactTip_;
    bool contactEnabled_ = true;
    bool noFocusTip_ = false;
    bool contactPicked_ = false;
};

// The user-defined CTCSS tone of a typed text: 50.0..260.0 Hz as "#0.0"; 251.1 for any text that is
// not a number.
QString Check_DefindCTCSS(const QString& text);
