#pragma once
// Removes blocks from the update tool's project: one block, or every block taken from one file.
#include "ui/common/form_window.h"

class QPushButton;
class QTreeWidget;

class FrmDeleteFileBlock : public FormWindow {
    Q_OBJECT
public:
    explicit FrmDeleteFileBlock(QWidget* parent = nullptr);

    void LoadFileModelList();
    void CommandDel_Click();

    QTreeWidget* TreeView1;
    QPushButton* CommandDel;
    QPushButton* Command1;
};
