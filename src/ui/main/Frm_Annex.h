#pragma once
// The dialog of the optional radio features (feature flags 5-11 of "Init.EXT"). OK writes the whole
// file and sets AnnexApplied, after which the main window shows its satellite menu command by
// SatelliteMenuVisible() and rebuilds its tree; Cancel stores nothing.
#include "ui/common/edit_dialog.h"

#include <array>

class QCheckBox;

class Frm_Annex : public EditDialog<std::array<bool, 7>> {
    Q_OBJECT
public:
    explicit Frm_Annex(QWidget* parent = nullptr);

    QCheckBox* Check1[7];

private:
    void Show(const std::array<bool, 7>& boxes) override;
    std::array<bool, 7> Take() const override;
};
