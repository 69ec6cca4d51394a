#pragma once
// The 5-Tone editor without widgets. It works on a copy of the stored Tone5Data: the controls are
// filled from the copy, written back into it, and the stored record takes the copy whole only when
// OK passes the information-code check; Cancel drops it.
//
// The free functions are the conversions between the record and what the controls show; Tone5Edit
// holds the controls' state (decoder and encoder choices, start and end codes, the information-code
// frame, the ID grid with its one open cell editor) and runs the editor's handlers on it, so that
// the dialog only mirrors it.
//
// Stored code texts are in transmit form: a tone equal to the one before it is written as the repeat
// tone "E" (12234 -> 12E34). Special calls keep forms of their own: "E1" + five-digit ID + "E" +
// message bytes as hexadecimal pairs (a data call; kept unchanged from the ninth character on),
// "E6" or "E2" + the own code (PTT ID), and ID + separator + own code (ANI). While the editor is
// open a special call of the ID list may end with the placeholder "SelfID"; the store replaces it by
// the own code, so the placeholder never leaves the editor.
#include "model/settings_records.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <vector>

class Reporter;

// The decoder and encoder choices, numbered as the dialog numbers them.
namespace T5Combo {
enum : int {
    Standard = 1,
    Ack,
    ToneLong,
    EncodeDelay,
    ResetTime,
    EndTM,
    LockOut,
    FirstDelay,
    StopTime,
    StopCode,
    DecodeTime,
    FirstDelayAfterStop,
    Count
};
}

// The entries of a decoder or encoder choice.
QStringList Tone5ComboEntries(int combo);
QStringList Tone5AckEntries();        // the three responses
QStringList Tone5FunctionEntries();   // the seven information-code functions, types 0 to 6
QStringList Tone5PeriodEntries();     // "30" to "100"; the entry of period p is p - 30

// The controls outside the ID grid and the information-code frame. Choices hold entry positions.
struct Tone5Controls {
    QString selfCode;
    std::array<int, T5Combo::Count> combo{};   // [0] unused
    bool stopTimeEnabled = true;
    uint8_t digitMask = 0;   // the seven digit check boxes, bit i for box i
    bool beep = false;
    bool anyId = false;
    std::array<QString, 2> startEndCode;   // transmit-start and transmit-end codes
    std::array<int, 2> startEndStandard{};
    std::array<int, 2> startEndPeriod{};   // positions in Tone5PeriodEntries

    bool operator==(const Tone5Controls&) const = default;
};

// Fills the controls; corrects in `data` what the show corrects (periods outside 30..100, a lock-out
// below 5, tone counts above 40 and standards above 15 of the start and end codes). A value that a
// list cannot show shows its first entry and is stored from it.
void ShowTone5Controls(Tone5Data& data, Tone5Controls& controls);
// Writes the controls into `data`: the self code and its length, the choices, the switches and the
// start and end codes in transmit form. The ID list is not touched.
void StoreTone5Controls(const Tone5Controls& controls, Tone5Data& data);

// Columns of an ID-grid row: 0 number, 1 special-call mark, 2 code, 3 standard, 4 period, 5 name.
using Tone5Row = std::array<QString, 6>;
// Shows an encode ID in its row (columns 1 to 5; column 1 only for special calls) and corrects the
// entry's tone count, standard and period when out of range.
void ShowTone5Row(Tone5Info& entry, Tone5Row& row);
// The stored form of an ID's code text: the PTT-ID forms take the own code, a trailing placeholder or
// an ending equal to the own code is written with the current own code, then the transmit form.
// Data calls ("E1") keep their ID and message. `storedSelf` is the own-code field as stored (seven
// characters with their filling blanks); `selfCode` the code as typed.
QString NormaliseTone5Code(const QString& code, const QString& selfCode, const QString& storedSelf);
// Writes the row's standard, period and name into the entry and normalises its code.
void StoreTone5Row(const Tone5Row& row, const QString& selfCode, const QString& storedSelf, Tone5Info& entry);

// The information-code frame: function, response, code and name of one of the sixteen codes.
struct Tone5InfoFrame {
    int type = 0;
    QStringList ackEntries;
    int ack = 0;
    bool ackEnabled = true;
    QString code;
    QString name;
    bool nameEnabled = true;
};
// Choosing a function: the responses and the name it allows.
void ChooseInfoFunction(Tone5InfoFrame& frame, int type);
void ShowInfoCode(const Tone5Infomation2& entry, Tone5InfoFrame& frame);
void SaveInfoCode(const Tone5InfoFrame& frame, Tone5Infomation2& entry);
// The check OK runs over the sixteen codes: the OPTION text keys of the refusals, in the order they
// are shown; none when the codes pass. A kill, stun or wake-up code equal to the own code refuses at
// once (60350); kill or stun without wake-up (60300); a kill, stun or wake-up code that an entry of
// another function also uses (60301); a kill, stun or wake-up entry without a code (60351).
std::vector<int> CheckInfoKillStunWaken(const Tone5Data& data);

// The special call that the special-call dialog composes.
enum class SpecialKind { Data = 0, Ani = 1, PttId = 2 };
struct SpecialCall {
    int target = 0;   // 0 an entry of the ID list, 1 the start code, 2 the end code
    int row = 1;      // the ID-list entry, 1..100, for target 0
    SpecialKind kind = SpecialKind::Data;
    QString id;          // caller ID of a data or ANI call
    int separator = 0;   // ANI separator: 0 none, 1..6 "A".."F"
    QString message;     // data-call message, "0".."9" and "A".."Z"
};
// How many message characters a data call of the target can carry with an ID of that length, so that
// the composed code fits its field (40 tones in the list, 24 in the start and end boxes).
int SpecialMessageMax(int target, int idLength);
// The code before its transmit form: "E1" + ID + "E" + the message in hexadecimal, ID + separator +
// own code (or the placeholder for the list), "E6" + own code (or the placeholder).
QString ComposeSpecialCode(const SpecialCall& call, const QString& selfCode);

// The open cell editor of the ID grid.
enum class Tone5Cell { None = 0, Code = 2, Standard = 3, Period = 4, Name = 5 };
struct Tone5CellEditor {
    Tone5Cell cell = Tone5Cell::None;   // the editor shown, None when all are hidden
    QString text;                       // code or name
    int index = 0;                      // standard or period position
};

class Tone5Edit {
public:
    // Copies the stored record and shows it, as the editor's loading does.
    Tone5Edit(const Tone5Data& stored, Reporter& reporter);

    const Tone5Data& Data() const { return edit_; }
    const Tone5Controls& Controls() const { return controls_; }
    const Tone5Row& Row(int r) const { return rows_[static_cast<size_t>(r)]; }   // r = 1..100
    const Tone5InfoFrame& InfoFrame() const { return frame_; }
    int CurInfoCodeNo() const { return curInfo_; }
    // Caption of the information-code frame.
    QString InfoCaption() const;
    // The tone table the editor shows (the standard chosen last).
    QString ToneTable() const;
    int EditRow() const { return editRow_; }
    int EditCol() const { return editCol_; }
    const Tone5CellEditor& Editor() const { return editor_; }

    // Decoder and encoder controls.
    void SetSelfCode(const QString& text) { controls_.selfCode = text; }
    // Leaving the self code: everything is stored and shown again, so PTT IDs take the new code.
    void LeaveSelfCode();
    void ChooseCombo(int combo, int index);
    void SetDigit(int bit, bool on);
    void SetBeep(bool on) { controls_.beep = on; }
    void SetAnyId(bool on) { controls_.anyId = on; }
    void SetStartEndCode(int k, const QString& text);
    void LeaveStartEndCode(int k);
    void ChooseStartEndStandard(int k, int index);
    void ChooseStartEndPeriod(int k, int index);

    // The information codes.
    void ChooseInfoCode(int index);   // 0..15
    void ChooseInfoFunction(int type);
    void ChooseInfoAck(int index) { frame_.ack = index; }
    void SetInfoCode(const QString& text) { frame_.code = text.left(12); }
    void SetInfoName(const QString& text) { frame_.name = text.left(7); }

    // The user tone set (the tone-set dialog writes it; the table shows it at once).
    void SetUserToneSet(const std::array<int16_t, 16>& set);

    // The ID grid. A double-click on (row, col), row 1..100 and col 0..5: answers the editor opened,
    // None when none is. The reset question of a special-call row goes through the reporter.
    Tone5Cell DoubleClick(int row, int col);
    void SetEditorText(const QString& text) { editor_.text = text; }
    // A choice in the standard or period editor; a standard brings its default period at once.
    void ChooseEditorIndex(int index);
    // The open editor lost the focus: its value is stored and it is hidden.
    void EditorLeft();
    // The grid scrolled: the open editor's value is stored; all but the name editor are hidden.
    void GridScrolled();
    // Before the special-call dialog opens for the list: a code editor still open is stored and closed.
    void PrepareSpecialCall();
    // The special-call dialog's OK: answers the refusal text (the dialog stays open) or "" once the
    // call was written (ANI separator, then the list entry and its row or the start or end code).
    // `focusId` tells that the refusal concerns the ID box.
    QString ApplySpecialCall(const SpecialCall& call, bool* focusId = nullptr);

    // OK: stores the open cell, the controls and the shown information code, then checks the codes;
    // false (messages shown) when the check refuses. The copy keeps what was stored.
    bool Ok();

private:
    void ShowAll();
    void StoreAll();
    void CommitCellEdit(int row, int col);
    void ShowInfo();
    QString SelfCode() const;

    Reporter& reporter_;
    Tone5Data edit_;
    Tone5Controls controls_;
    std::array<Tone5Row, 101> rows_{};
    Tone5InfoFrame frame_;
    int curInfo_ = 0;
    int infoIndex_ = -1;   // the information-code choice; none until the first show
    QString tableName_;
    int editRow_ = 0;
    int editCol_ = 0;
    Tone5CellEditor editor_;
};
