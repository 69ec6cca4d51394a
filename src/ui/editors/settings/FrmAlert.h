#pragma once
// The alarm settings: the analog and digital emergency alarms, the lone worker, man-down. The rules
// live in AlertEdit; OK commits its copy, Cancel drops it.
#include "model/alert_edit.h"
#include "ui/common/edit_dialog.h"

#include <array>
#include <memory>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;

class FrmAlert : public FormDialog {
    Q_OBJECT
public:
    FrmAlert(Codeplug& set, Reporter& reporter, QWidget* parent = nullptr);
    ~FrmAlert() override;

    const AlertEdit& Model() const { return *model_; }

    std::array<QGroupBox*, 3> Frame1{};      // analog, digital, lone worker
    std::array<QComboBox*, 9> ComboBox1{};   // analog alarm
    std::array<QLabel*, 9> Label6{};
    std::array<QComboBox*, 9> ComboBox2{};   // digital alarm
    std::array<QLabel*, 9> Label1{};
    std::array<QComboBox*, 3> ComboBox3{};   // lone worker
    std::array<QLabel*, 3> Label4{};
    QComboBox* ComboBox4 = nullptr;   // man-down delay
    QLabel* Label5 = nullptr;
    QCheckBox* CheckBox1 = nullptr;   // man-down
    QCheckBox* CheckBox2 = nullptr;   // receive digital alarms
    QLineEdit* Text1 = nullptr;       // the alarm contact's ID
    QLabel* Label3 = nullptr;

protected:
    bool TryCommit() override;

private:
    void Sync();

    std::unique_ptr<AlertEdit> model_;
};
