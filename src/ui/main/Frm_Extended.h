#pragma once
// The dialog of the optional contact columns (feature flags 0-4 of "Init.EXT"). OK writes the whole
// file; Cancel stores nothing.
#include "ui/common/edit_dialog.h"

#include <array>

class QCheckBox;
class QLabel;

class Frm_Extended : public EditDialog<std::array<bool, 5>> {
    Q_OBJECT
public:
    explicit Frm_Extended(QWidget* parent = nullptr);

    QLabel* Label1;
    QCheckBox* CheckBox1[5];

private:
    void Show(const std::array<bool, 5>& boxes) override;
    std::array<bool, 5> Take() const override;
};
