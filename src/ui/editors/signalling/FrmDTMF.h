#pragma once
// The DTMF editor: the sixteen encode codes, the PTT-ID start and end codes, the kill and stun codes,
// the own DTMF ID and the DTMF timings. Every rule lives in DtmfEdit; the dialog lays out the
// controls, mirrors the model into them and hands the user's actions back.
#include "model/dtmf_edit.h"
#include "ui/common/edit_dialog.h"

#include <array>
#include <functional>

struct Codeplug;
class GridRefresh;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class Reporter;

// Typed-key rules of the DTMF code boxes (digitsOnly: of a box that takes digits only): Ctrl+C,
// Ctrl+V and Ctrl+X are dropped, Enter moves the focus on, "a".."d" are typed as capitals and
// every other printable key outside the code alphabet is dropped.
void InstallDtmfKeys(QLineEdit* box, bool digitsOnly);

class FrmDTMF : public FormDialog {
    Q_OBJECT
public:
    FrmDTMF(Codeplug& set, Reporter& reporter, QWidget* parent = nullptr);

    // Opens the special-code dialog over this one; by default FrmDTMFSpecial, modal.
    std::function<void()> openSpecial;
    // Told the grids that the store changed (the signalling references of the channels).
    std::function<void(const GridRefresh&)> gridsChanged;

    DtmfEdit& Model() { return model_; }
    // The model into the widgets, without their signals.
    void Sync();

    // The controls, numbered as the model numbers them (members the model does not use are null).
    std::array<QComboBox*, DtmfList::Count> ComboBox1{};
    std::array<QLabel*, DtmfList::Count> Label4{};
    QLineEdit* Text3 = nullptr;   // own ID
    std::array<QCheckBox*, DtmfCheck::Count> CheckBox1{};
    std::array<QLineEdit*, DtmfBox::Count> TextBox1{};
    std::array<QLabel*, DtmfBox::Count> Label3{};
    QGroupBox* Frame1 = nullptr;
    QLabel* Label2 = nullptr;
    QPushButton* CommandSpecial = nullptr;

protected:
    bool TryCommit() override;

private:
    void BuildControls();
    void SetCaptions();
    void SpecialClick();

    DtmfEdit model_;
    Reporter& reporter_;
};
