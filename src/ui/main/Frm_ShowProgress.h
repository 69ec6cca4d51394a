#pragma once
// The progress window: a small modeless window over the main window with the job's title and two
// bars (the steps of the job, the items of the current step). It shows what app/progress.h counts.
#include "ui/common/form_window.h"

#include <functional>

class QLabel;
class QProgressBar;
class Reporter;

class Frm_ShowProgress : public FormWindow {
    Q_OBJECT
public:
    explicit Frm_ShowProgress(QWidget* parent = nullptr);

    QLabel* Label1;
    QProgressBar* ProgressBar1[2];

protected:
    void closeEvent(QCloseEvent* event) override;   // the job closes it, not the user
};

// Registers the window as the progress display, owned by `owner`. `busy` is called with true when
// a job starts showing its progress and with false when it ends; a failing display speaks through
// the reporter.
void InstallProgressWindow(QWidget* owner, std::function<void(bool)> busy, Reporter& reporter);
// Removes the display again when `owner` installed the one in place.
void UninstallProgressWindow(QWidget* owner);
// The window while a job shows it, else nullptr.
Frm_ShowProgress* ShownProgressWindow();
