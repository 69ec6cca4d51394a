#pragma once
// The user-defined tone set: a frequency in Hz for each tone digit 0..F. It edits the 5-Tone editor's
// working copy only; OK writes the boxes that hold a number into it, Cancel leaves it.
#include "ui/common/edit_dialog.h"

#include <array>

class QLabel;
class QLineEdit;
class Tone5Edit;

class Frm5ToneDefTS : public FormDialog {
    Q_OBJECT
public:
    Frm5ToneDefTS(Tone5Edit& edit, QWidget* parent = nullptr);
    ~Frm5ToneDefTS() override;

    std::array<QLabel*, 16> Label1{};
    std::array<QLineEdit*, 16> Text1{};

protected:
    bool TryCommit() override;

private:
    void BoxLeft(int i);

    Tone5Edit& edit_;
};
