#pragma once
// The picture window: one of the radio's three pictures (boot picture, standby backgrounds 1 and 2)
// prepared from a picture file or a ".bin" file, saved as ".bin", read from and written to the
// radio. All of it works on the one picture buffer, which outlives the window. While a transfer
// runs the commands are disabled; the window's event loop keeps turning.
#include "tools/maintenance/picture/pic_buffer.h"
#include "ui/common/form_window.h"

#include <memory>

class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;
class Reporter;
class ToolSession;

class Frm_Pic : public FormWindow {
    Q_OBJECT
public:
    Frm_Pic(PicKind kind, Reporter& reporter, QWidget* parent = nullptr, PicState& picture = SharedPicture());
    ~Frm_Pic() override;

    void SetProgressValue(int percent);
    // Redraws the preview from the buffer.
    void ReShowBin_Pic();
    bool Transferring() const;

    QLabel* Picture1;
    QProgressBar* ProgressBar1;
    QPushButton* Command_OpenPic;
    QPushButton* Command_OpenBin;
    QPushButton* Command_SaveBin;
    QPushButton* Command_Read;
    QPushButton* Command_Write;
    QTimer* Timer_Comm;

protected:
    void reject() override;

private:
    void SetPicCaption();
    void ShowPreview();
    void Command_OpenPic_Click();
    void Command_OpenBin_Click();
    void Command_SaveBin_Click();
    void StartTransfer(int mode);
    void Timer_Comm_Timer();
    void SetCommandsEnabled(bool enabled);

    PicKind kind_;
    Reporter& report_;
    PicState& pic_;
    int mode_ = 0;
    std::unique_ptr<ToolSession> session_;
};
