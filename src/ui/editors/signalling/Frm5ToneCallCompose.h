#pragma once
// The special-call dialog: composes a data call, an ANI call or a PTT-ID call for the 5-Tone editor,
// into an entry of its ID list (target 0) or into its transmit-start or transmit-end code (1, 2).
// Everything goes into the editor's working copy; nothing reaches the codeplug here.
#include "ui/common/edit_dialog.h"

#include <array>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class Reporter;
class Tone5Edit;

class FrmSpecial : public FormDialog {
    Q_OBJECT
public:
    // gridRow: the editor grid's current row (1..100), 0 when none.
    FrmSpecial(Tone5Edit& edit, int target, int gridRow, Reporter& reporter, QWidget* parent = nullptr);
    ~FrmSpecial() override;

    std::array<QLabel*, 2> Label1{};
    std::array<QComboBox*, 2> Combo1{};   // entry number, kind
    QGroupBox* Frame2 = nullptr;          // data call
    QGroupBox* Frame4 = nullptr;          // ANI call
    std::array<QLabel*, 2> Label2{};
    std::array<QLineEdit*, 2> Text1{};   // caller IDs of the data and the ANI call
    QLabel* Label3 = nullptr;
    QLineEdit* Text2 = nullptr;   // message
    QLabel* Label5 = nullptr;
    QComboBox* Combo3 = nullptr;   // separator

protected:
    bool TryCommit() override;

private:
    void ResetKindFrames();
    void ChooseKind(int kind);
    void IdLeft(int i);

    Tone5Edit& edit_;
    int target_;
    Reporter& reporter_;
};
