#pragma once
// The band-variant dialog of the model-information command: the current band variant by its mode
// name, the chosen band's ranges, and OK to switch the codeplug to another variant (which replaces
// it by that band's default codeplug, after a question). The maintenance variant appears after the
// access code was taken (radio/link/band_variant.h).
#include "ui/common/edit_dialog.h"

#include "radio/link/band_variant.h"

#include <array>
#include <functional>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class FrmModel : public FormDialog {
    Q_OBJECT
public:
    // `newCodeplug` loads the default codeplug of the (new) current band and shows it.
    FrmModel(Reporter& report, std::function<void()> newCodeplug, QWidget* parent = nullptr);

    std::array<QLabel*, 2> Label1{};
    std::array<QComboBox*, 2> Combo1{};   // 0 the model, 1 the mode list
    QPlainTextEdit* Text1;
    QComboBox* Combo2;   // hidden: its position is the chosen band code
    QLabel* Label2;
    QLineEdit* Text2;
    QPushButton* cmdCommand1;

private:
    bool TryCommit() override;
    void FillModes();
    void ChooseMode(int entry);
    void TakeAccessCode();

    Reporter& report_;
    std::function<void()> newCodeplug_;
    std::vector<BandModeEntry> modes_;
};
