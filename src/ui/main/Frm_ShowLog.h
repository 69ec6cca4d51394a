#pragma once
// The communication-log viewer: the log in pages of 1000 lines, a page chosen from the list.
// Its captions are fixed texts.
#include "ui/common/form_window.h"

class CommLog;
class QComboBox;
class QLabel;
class QListWidget;

class Frm_ShowLog : public FormWindow {
    Q_OBJECT
public:
    explicit Frm_ShowLog(const CommLog& log, QWidget* parent = nullptr);

    void ShowPage(int page);

    QLabel* Label1;
    QComboBox* Combo1;
    QListWidget* List1;

private:
    const CommLog& log_;
};
