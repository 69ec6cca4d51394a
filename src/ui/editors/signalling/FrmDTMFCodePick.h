#pragma once
// The DTMF special-code dialog: composes the ANI code (the other party's three-digit number, the
// interval character and the own ID) into the code box of the DTMF editor that had the focus last.
// It writes into the editor's model only; the editor stores it with its other values.
#include "ui/common/edit_dialog.h"

class DtmfEdit;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;

class FrmDTMFSpecial : public FormDialog {
    Q_OBJECT
public:
    FrmDTMFSpecial(DtmfEdit& editor, QWidget* parent = nullptr);

    QLabel* Label1 = nullptr;
    QComboBox* Combo1 = nullptr;   // the kind of special code: "ANI"
    QGroupBox* Frame1 = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* Text1 = nullptr;   // the other party's number

protected:
    bool TryCommit() override;

private:
    DtmfEdit& editor_;
};
