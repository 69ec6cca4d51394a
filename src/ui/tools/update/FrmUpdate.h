#pragma once
// The update tool's window: opens and saves update projects, shows their blocks with the selected
// block's details, adds and removes blocks, writes the flat image and writes the project to the
// radio at the tool's own port speed. The project lives on after the window closes.
#include "tools/maintenance/update/update_pages.h"
#include "tools/maintenance/update/update_port.h"
#include "ui/common/form_window.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTreeWidget;
class QTreeWidgetItem;
class Reporter;

class FrmUpdate : public FormWindow {
    Q_OBJECT
public:
    explicit FrmUpdate(Reporter& reporter, QWidget* parent = nullptr);
    ~FrmUpdate() override;

    void ShowBydata();
    void CommandOpenSave_Click();
    void CommandSaveSet_Click();
    void CommandAddBLock_Click();
    void CommandDelBolck_Click();
    void Command_Bin_Click();
    void CommandWrite_Click();

    QLabel* Label3;
    QComboBox* Combo1;
    QComboBox* Combo2;
    QLineEdit* Text3[2];
    QCheckBox* Check3;
    QCheckBox* Check2;
    QTreeWidget* TreeView1;
    QGroupBox* Frame1;
    QLineEdit* Text2[2];
    QRadioButton* Option1[2];
    QCheckBox* Check1;
    QPlainTextEdit* Text1;
    QPushButton* CommandOpenSave;
    QPushButton* CommandSaveSet;
    QPushButton* CommandAddBLock;
    QPushButton* CommandDelBolck;
    QPushButton* Command_Bin;
    QPushButton* CommandWrite;
    QPushButton* CommandRead;
    QPushButton* CommandExit;

private:
    void ShowBlockInfo(int block);
    void TreeClicked(QTreeWidgetItem* item);
    void Text2_Change(const QString& text);

    Reporter& report_;
    UpdatePortChoice ports_;
    UpdatePages pages_;
    int sel_ = 0;
};
