#pragma once
// The tool-mode dialog: duplicate names (SameName) and blind mode (blind). OK stores both;
// Cancel and the close box store nothing.
#include "app/tool_options.h"
#include "ui/common/edit_dialog.h"

class QCheckBox;

class Frm_ToolMode : public EditDialog<ToolModeChoice> {
    Q_OBJECT
public:
    explicit Frm_ToolMode(QWidget* parent = nullptr);

    QCheckBox* Check1[2];

private:
    void Show(const ToolModeChoice& choice) override;
    ToolModeChoice Take() const override;
};
