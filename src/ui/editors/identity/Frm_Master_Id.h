#pragma once
// The master-ID dialog: the master radio ID, its name and whether it is in use. The ID box takes
// digits only; OK refuses an ID out of range with the range (to the reporter), and with an emptied
// box keeps the stored ID.
#include "model/single_record_edit.h"
#include "ui/common/edit_dialog.h"

#include <array>

struct Codeplug;
class Reporter;
class QCheckBox;
class QLabel;
class QLineEdit;

class Frm_Master_Id : public EditDialog<MasterIdValue> {
    Q_OBJECT
public:
    Frm_Master_Id(Codeplug& set, Reporter& reporter, QWidget* parent = nullptr);

    std::array<QLineEdit*, 2> Text1{};   // ID, name
    std::array<QLabel*, 2> lblLabel3{};
    QCheckBox* Check1 = nullptr;

private:
    void Show(const MasterIdValue& value) override;
    MasterIdValue Take() const override;

    bool idEdited_ = false;
};
