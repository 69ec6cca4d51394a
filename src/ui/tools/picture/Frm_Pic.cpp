/*
 * Prepares one of the radio's pictures, chosen by kind_, in a picture buffer that the window
 * refers to but does not own. The open and save commands load or store that buffer through the
 * picture-file functions. Read and write first prepare the transfer in the session, then disable
 * the commands and arm a single-shot timer that runs the transfer with progress and finish
 * callbacks. The preview label always draws from the buffer's Preview image.
 */
#include "ui/tools/picture/Frm_Pic.h"

#include "app/lang_text.h"
#include "files/data_file_io.h"
#include "platform/reporter.h"
#include "session/tool_session.h"
#include "tools/maintenance/picture/pic_files.h"
#include "tools/maintenance/picture/pic_transfer.h"
#include "ui/common/file_dialogs.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

Frm_Pic::Frm_Pic(PicKind kind, Reporter& reporter, QWidget* parent, PicState& picture)
    : FormWindow(parent),
      kind_(kind),
      report_(reporter),
      pic_(picture),
      session_(std::make_unique<ToolSession>(reporter)) {
    setObjectName(QStringLiteral("Frm_Pic"));
    Picture1 = new QLabel(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    // Two pixels more than the picture leave room for the box frame around it.
    Picture1->setFixedSize(kPicWidth + 2, kPicHeight + 2);
    Picture1->setFrameShape(QFrame::Box);
    Picture1->setAlignment(Qt::AlignCenter);
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setTextVisible(false);
    // The bar is hidden until a transfer starts.
    ProgressBar1->hide();

    const auto button = [this](const char* name) {
        auto* b = new QPushButton(this);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
        return b;
    };
    Command_OpenPic = button("Command_OpenPic");
    Command_OpenBin = button("Command_OpenBin");
    Command_SaveBin = button("Command_SaveBin");
    Command_Read = button("Command_Read");
    Command_Write = button("Command_Write");

    auto* buttons = new QVBoxLayout;
    for (QPushButton* b : {Command_OpenPic, Command_OpenBin, Command_SaveBin, Command_Read, Command_Write})
        buttons->addWidget(b);
    buttons->addStretch(1);
    auto* top = new QHBoxLayout;
    top->addWidget(Picture1, 0, Qt::AlignTop);
    top->addLayout(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(ProgressBar1);
    // The window takes its size from the layout and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    Timer_Comm = new QTimer(this);
    Timer_Comm->setObjectName(QStringLiteral("Timer_Comm"));
    Timer_Comm->setSingleShot(true);
    // Like the read timer, it defers the transfer to the event loop once the session is prepared.
    Timer_Comm->setInterval(100);

    connect(Command_OpenPic, &QPushButton::clicked, this, [this] { Command_OpenPic_Click(); });
    connect(Command_OpenBin, &QPushButton::clicked, this, [this] { Command_OpenBin_Click(); });
    connect(Command_SaveBin, &QPushButton::clicked, this, [this] { Command_SaveBin_Click(); });
    connect(Command_Read, &QPushButton::clicked, this, [this] { StartTransfer(kPicModeRead); });
    connect(Command_Write, &QPushButton::clicked, this, [this] { StartTransfer(kPicModeWrite); });
    connect(Timer_Comm, &QTimer::timeout, this, [this] { Timer_Comm_Timer(); });

    SetPicCaption();
    FinishWindow({.languageButtons = false, .helpForm = "Frm_Pic", .cancelButton = false});
    // The last picture shows again without any file or radio access.
    ShowPreview();
}

// Stopping the timer keeps a pending timeout from starting a transfer on a destroyed window.
Frm_Pic::~Frm_Pic() { Timer_Comm->stop(); }

void Frm_Pic::SetPicCaption() {
    // Boot and Standby1 have their own captions; any other kind gets 30507.
    const int caption = kind_ == PicKind::Boot ? 30500 : kind_ == PicKind::Standby1 ? 30506 : 30507;
    setWindowTitle(GetLangText(caption));
    Command_OpenPic->setText(GetLangText(30501));
    Command_OpenBin->setText(GetLangText(30502));
    Command_SaveBin->setText(GetLangText(30503));
    Command_Read->setText(GetLangText(30504));
    Command_Write->setText(GetLangText(30505));
}

void Frm_Pic::ShowPreview() {
    // The buffer must be marked loaded and have a preview image; otherwise the label is emptied.
    if (pic_.Loaded && !pic_.Preview.isNull())
        Picture1->setPixmap(QPixmap::fromImage(pic_.Preview));
    else
        Picture1->clear();
}

void Frm_Pic::SetProgressValue(int percent) { ProgressBar1->setValue(percent); }

void Frm_Pic::ReShowBin_Pic() {
    // The preview is rebuilt from the buffer's binary data before it is drawn.
    Bin_To_Pic(pic_);
    ShowPreview();
}

// True from StartTransfer until the session stops running, including the timer's delay.
bool Frm_Pic::Transferring() const { return Timer_Comm->isActive() || session_->Running(); }

void Frm_Pic::SetCommandsEnabled(bool enabled) {
    for (QPushButton* b : {Command_OpenPic, Command_OpenBin, Command_SaveBin, Command_Read, Command_Write})
        b->setEnabled(enabled);
}

void Frm_Pic::Command_OpenPic_Click() {
    const QString path = CurrentFileDialogs().GetOpenFileName(
        this, FileDialogFolder(QString(), false), GetLangText(30510) + QStringLiteral(" (*.bmp;*.jpg)|*.bmp;*.jpg"));
    if (path.isEmpty()) return;
    // A file that is no picture ends the command without a message; a picture too big to use says so.
    QString why;
    // An empty reason means the file was no picture, so no message is shown.
    if (LoadPicFile(path, pic_, &why) != PicFileResult::Ok) {
        if (!why.isEmpty()) report_.Message(FileFailureText(GetLangText(99113), path, why), MsgIcon::Exclamation);
        return;
    }
    ShowPreview();
    report_.Message(QStringLiteral("Open Picture OK"));
}

void Frm_Pic::Command_OpenBin_Click() {
    const QString path = CurrentFileDialogs().GetOpenFileName(this, FileDialogFolder(QString(), false),
                                                              GetLangText(30511) + QStringLiteral(" (*.bin)|*.bin"));
    if (path.isEmpty()) return;
    QString why;
    // Every failed load is reported, with the reason the loader gave.
    if (LoadBinFile(path, pic_, &why) != PicFileResult::Ok) {
        report_.Message(FileFailureText(GetLangText(99113), path, why), MsgIcon::Exclamation);
        return;
    }
    ShowPreview();
    report_.Message(QStringLiteral("Open Bin OK"));
}

void Frm_Pic::Command_SaveBin_Click() {
    const QString path = CurrentFileDialogs().GetSaveFileName(this, FileDialogFolder(QString(), true),
                                                              GetLangText(30512) + QStringLiteral(" (*.bin)|*.bin"));
    if (path.isEmpty()) return;
    QString why;
    if (SaveBinFile(path, pic_, &why) != PicFileResult::Ok) {
        report_.Message(FileFailureText(GetLangText(99113), path, why), MsgIcon::Exclamation);
        return;
    }
    report_.Message(QStringLiteral("Save Bin OK"));
}

void Frm_Pic::StartTransfer(int mode) {
    // A second transfer is refused while one is pending or running.
    if (Transferring()) return;
    ProgressBar1->setValue(0);
    // If preparing fails, the bar stays hidden and the commands stay enabled.
    if (!session_->PreparePicture(mode, kind_, pic_)) return;
    // The mode is stored only once the session has accepted the transfer.
    mode_ = mode;
    ProgressBar1->show();
    SetCommandsEnabled(false);
    Timer_Comm->start();
}

void Frm_Pic::Timer_Comm_Timer() {
    if (!session_->PortWaiting()) return;
    PicTransferCallbacks cb;
    cb.Progress = [this](int p) { SetProgressValue(p); };
    // On finish the bar is hidden and the preview redrawn, so a picture just read shows at once.
    cb.Finished = [this](bool) {
        ProgressBar1->hide();
        ShowPreview();
    };
    session_->RunPicture(std::move(cb));
    // The bar is hidden and the commands are enabled again once RunPicture returns.
    ProgressBar1->hide();
    SetCommandsEnabled(true);
}

void Frm_Pic::reject() {
    // The window stays while its transfer runs: the port and the buffer are the transfer's.
    if (Transferring()) return;
    FormWindow::reject();
}
