#pragma once
// The frame every record editor shares: the edit frame (OK stores and closes, Cancel closes without
// storing, a refused store keeps the dialog open) on one record of one list, modal, titled with the
// editor's text, "---" and the record's label, with Previous and Next before OK and Cancel. Previous
// and Next store and show the neighbouring record in the same dialog; a refused store (a name in
// use...) keeps the dialog on the record.
//
// How to add an editor: derive, lay the record's controls into page(), call FinishFrame() at the
// end of the constructor and LoadRecord() to show the first record; implement ShowRecord (build the
// lists and show record Number()) and StoreRecord (check, write, upkeep; false keeps the record).
// The editor opens on the record number it is given; Number() is the one it shows, and after exec()
// the one it ended on (Previous and Next move it), which is the row the opener draws.
#include "ui/common/form_dialog.h"

#include <QString>

#include <cstdint>
#include <functional>

class QLineEdit;
class QPushButton;
class QScrollArea;

struct RecordEditorKind {
    int16_t list = 0;                // the list kind (EditKind) the editor edits
    int32_t lastNumber = 1;          // the last record number of the list
    int32_t titleKey = 0;            // language text of the title
    bool plainNumberLabel = false;   // the record's label is its number (else the grid's row label)
};

class RecordEditor : public FormDialog {
    Q_OBJECT
public:
    QPushButton* Command_Prev = nullptr;
    QPushButton* Command_Next = nullptr;

    // Told the number of a record that was stored before a step leaves it, so that its grid row is
    // drawn again (the row the dialog closes on is the opener's to draw).
    std::function<void(int16_t list, int32_t number)> rowStored;

    int32_t Number() const { return number_; }
    const RecordEditorKind& Kind() const { return kind_; }

protected:
    RecordEditor(const RecordEditorKind& kind, int32_t number, QWidget* parent);

    // The record's controls go here; the page scrolls when the screen is too small for it.
    QVBoxLayout* page() const { return page_; }
    // The button row, the font pass, the button captions and the keyboard order. Once, after the
    // controls.
    void FinishFrame();
    // Shows record Number(): title, ShowRecord, button enabling.
    void LoadRecord();
    // One record only (no stepping): Previous and Next are hidden.
    void SetSingleRecord(bool single) { single_ = single; }

    virtual void ShowRecord() = 0;
    virtual bool StoreRecord() = 0;
    // The title; by default the title text, "---" and the record's label.
    virtual QString Title() const;

    // StepMode: 0 close, 1 previous, 2 next.
    void StoreAndStep(int mode);
    // OK: the store of StepMode 0.
    bool TryCommit() override;
    void AddLeadingButtons(QHBoxLayout* row) override;
    // The step the running store was asked for (StoreRecord may treat OK apart from a step).
    int StepMode() const { return stepMode_; }
    // Cuts every signal of the controls to this dialog. An editor whose handlers use its own
    // members calls it in its destructor: the controls die after those members and still signal
    // (a box losing the focus, a page being removed).
    void DisconnectControls();

private:
    // Stores the shown record for a step of `mode`; false when refused or already storing.
    bool Store(int mode);

    RecordEditorKind kind_;
    int32_t number_;
    QVBoxLayout* page_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    bool single_ = false;
    bool storing_ = false;
    int stepMode_ = 0;
};

// Tab follows the window's layouts: a row left to right, a column top to bottom, columns side by side
// one after the other, a tab widget's bar before its pages; a scroll area is no stop, its controls
// are. Once, after the controls are laid out.
void OrderTabByLayout(QWidget* window);

// Numeric boxes: Ctrl+C, Ctrl+V and Ctrl+X are dropped (kept with clipboardKeys), Enter moves the
// focus on, and the box takes printable ASCII only; with digitsOnly, only digits and `extra` (none
// when null; '.' at most once, '-' only in front). The character rule holds for typed keys, pastes
// and drops alike (the box's one filter, see BoxRule).
void InstallNumericKeys(QLineEdit* box, QChar extra, bool digitsOnly = true, bool clipboardKeys = false);
// The box takes digits and `extra` only (as InstallNumericKeys' character rule), however they
// arrive; its keys stay as they are.
void InstallNumberChars(QLineEdit* box, QChar extra);
// The box never takes these characters, however they arrive.
void InstallRefusedChars(QLineEdit* box, const QString& refused);
// The box takes each character as `take` gives it back (a letter raised...), and no text with a
// character it gives back null; `takes` tells the user what the box takes when it refuses.
void InstallCharMap(QLineEdit* box, std::function<QChar(QChar)> take, const QString& takes);
// The box selects its whole text when it gets the focus.
void InstallSelectOnFocus(QLineEdit* box);
// Enter in the box moves the focus on as Tab does; its other keys stay as they are.
void InstallEnterMovesOn(QWidget* box);
