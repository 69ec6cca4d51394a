#pragma once
// The factory window: the tables to mark in the dump's block map, and the export of the working
// codeplug as a ".EPM" dump. The file (over 500 MB) is written on a worker thread while the window
// shows the progress and keeps turning; nothing of it stays when the write fails.
#include "tools/maintenance/dump/factory_dump.h"
#include "ui/common/form_window.h"

#include <array>

class QCheckBox;
class QProgressBar;
class QPushButton;
class Reporter;
struct Codeplug;

class Frm_AutoTest : public FormWindow {
    Q_OBJECT
public:
    // `items` are the program's choices: the boxes start from them and an export stores them back.
    Frm_AutoTest(Codeplug& tables, FactoryItemFlags& items, Reporter& reporter, QWidget* parent = nullptr);

    std::array<QCheckBox*, 18> Check1{};
    QPushButton* Command1;   // export
    QPushButton* Command2;   // cancel
    QProgressBar* ProgressBar1;

protected:
    void reject() override;

private:
    void GetAutoTestItems();
    void Command1_Click();

    Codeplug& tables_;
    FactoryItemFlags& items_;
    Reporter& report_;
    bool writing_ = false;
};
