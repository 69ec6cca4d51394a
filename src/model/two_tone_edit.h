#pragma once
// The 2-Tone editor without its window: edit copies of the 2-Tone record (with its 24 encode
// entries) and of the 16 decode entries, the time lists, the decode pair boxes, the cell texts of
// the two list grids and the cell commits, and the store. Nothing reaches the codeplug before Store.
//
// Grid cells are always drawn from the entries of the copies, so what a grid shows is what OK
// stores: a row whose first tone is typed again shows the second tone and name its entry kept.
#include "model/channel_edit.h"
#include "model/settings_records.h"

#include <QChar>
#include <QString>

#include <array>
#include <cstdint>

struct Codeplug;
class GridRefresh;

namespace TwoToneList {
// Tone 1, tone 2, long tone, gap, reset time; then the decode pair's acknowledgement.
enum : int { Tone1 = 0, Tone2 = 1, LongTone = 2, Interval = 3, ResetTime = 4, DecodeAck = 5, Count = 6 };
}   // namespace TwoToneList

// Rows and columns of the grids as the user sees them: rows from 1, column 1 the first tone.
struct TwoToneCell {
    int row = 0;
    int col = 0;
    bool operator==(const TwoToneCell&) const = default;
};

class TwoToneEdit {
public:
    static constexpr int EncodeRows = 24;
    static constexpr int EncodeCols = 3;   // first tone, second tone, name
    static constexpr int DecodeRows = 16;
    static constexpr int DecodeCols = 4;   // first tone, second tone, acknowledgement, name
    static constexpr double ToneLow = 288.0;
    static constexpr double ToneHigh = 3106.0;
    static constexpr double PairLow = 280.0;   // the decode pair's limit at OK
    static constexpr int ToneChars = 6;
    static constexpr int NameChars = 7;

    explicit TwoToneEdit(Codeplug& set);

    // Copies the tables, fills the lists and shows the copies.
    void Load();

    // --- the settings ----------------------------------------------------------------------------
    const ChoiceState& List(int k) const { return lists_[static_cast<size_t>(k)]; }
    void Choose(int k, int index);
    bool Beep() const { return beep_; }
    void SetBeep(bool on) { beep_ = on; }
    // The decode pair boxes (0 first tone, 1 second tone).
    QString PairText(int i) const { return pair_[static_cast<size_t>(i & 1)]; }
    void SetPairText(int i, const QString& text) { pair_[static_cast<size_t>(i & 1)] = text; }
    // Leaving a pair box: empty counts as 0, the number is held in 288..3106.
    void PairLeft(int i);
    // Texts of the acknowledgement list, shared by the pair and the decode grid.
    const QStringList& AckTexts() const { return lists_[TwoToneList::DecodeAck].entries; }

    // --- the grids -------------------------------------------------------------------------------
    QString EncodeCellText(int row, int col) const;
    QString DecodeCellText(int row, int col) const;
    bool EncodeInUse(int row) const;
    bool DecodeInUse(int row) const;
    // The cell an editor opens on when the user enters `cell`: the first tone of a row that has
    // none before its other cells.
    TwoToneCell EncodeOpenCell(TwoToneCell cell) const;
    TwoToneCell DecodeOpenCell(TwoToneCell cell) const;
    // The cell Enter moves to from an encode editor holding `text` (committed before the move).
    static TwoToneCell EncodeEnterTarget(TwoToneCell cell, const QString& text);
    static TwoToneCell NextEncodeRow(TwoToneCell cell);

    // Commits of the cell editors. A tone text that is no number takes a first tone's row out of
    // use (its tones are kept) and removes a second tone; numbers are held in 288..3106, except a
    // decode second tone below 1, which means none and is kept as typed.
    void CommitEncode(TwoToneCell cell, const QString& text);
    void CommitDecode(TwoToneCell cell, const QString& text);
    void CommitDecodeAck(int row, int ackIndex);

    // --- the store -------------------------------------------------------------------------------
    // Takes the settings and the pair into the copies, writes both tables whole and repairs the
    // signalling references.
    void Store(GridRefresh& refresh);

    const Tone2Data& EditTone2() const { return tone2_; }
    const std::array<Tone2_Decode, 16>& EditTone2Decodes() const { return decodes_; }

    // Typed-key rules: tone boxes take digits and ".", name boxes every printable character but
    // "\" and "~".
    static bool ToneKey(QChar typed);
    static bool NameKey(QChar typed);
    // "#0.0" of a tone; "" below 1 Hz (no tone).
    static QString ToneText(double hz);
    // The decode pair's check at OK: a number held in 280..3106, else 2000; the text it leaves.
    static QString CheckDecodeToneText(const QString& text);

private:
    ChoiceState& L(int k) { return lists_[static_cast<size_t>(k)]; }
    void FillLists();
    void ShowCopies();

    Codeplug& set_;
    Tone2Data tone2_;
    std::array<Tone2_Decode, 16> decodes_{};
    std::array<ChoiceState, TwoToneList::Count> lists_{};
    std::array<QString, 2> pair_{};
    bool beep_ = false;
};
