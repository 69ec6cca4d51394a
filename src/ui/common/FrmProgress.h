#pragma once
// The progress window of a codeplug read or write: the phase, the percentage of the current pass
// and a bar. It starts the transfer: its one-shot timer runs `start` 100 ms after loading, so that
// the window is on screen before the transfer takes the thread. Only the end of the transfer
// closes it (Unload); the user cannot. Not the list progress window (Frm_ShowProgress).
#include "ui/common/form_window.h"

#include <functional>

class QLabel;
class QProgressBar;
class QTimer;

struct ProgressStart {
    int CommMode = 0;                               // 1 read, 2 write: their captions
    std::function<void()> Start;                    // the transfer's first step
    std::function<void(const QString& step)> Log;   // step lines while the communication log is on
};

class FrmProgress : public FormWindow {
    Q_OBJECT
public:
    explicit FrmProgress(ProgressStart start, QWidget* parent = nullptr);

    void SetProgressValue(int percent);
    // Phase texts of the contact encoder while it prepares a write: text 99104 when set, else
    // 99020 (reading) or 99021 (ordering); the bar goes back to 0.
    void ReadDataToWrite(bool flag);
    void OrderDataToWrite(bool flag);
    // The end of the transfer closes the window.
    void Unload();

    // The timer's tick: runs once, whatever fires it.
    void Timer_Comm_Timer();

    QLabel* Label1;
    QLabel* Label2;
    QProgressBar* ProgressBar1;
    QTimer* Timer_Comm;

    // Escape and the close box do nothing while the transfer runs.
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    ProgressStart start_;
    bool closable_ = false;
    bool started_ = false;
};
