/*
 * Runs the Program menu's transfers through a TransferSession and supplies it with the window's
 * dialogs and redraws, as callbacks set once in the constructor. progress_ points at the progress
 * dialog only while RunWithProgress's exec runs. Callbacks that need that dialog therefore use it
 * when one is open; otherwise they do nothing or fall back to the main window.
 */
#include "ui/main/radio_commands.h"

#include "app/help_tips.h"
#include "model/radio_info.h"
#include "model/table_sets.h"
#include "radio/image/contact_layout.h"
#include "ui/main/FrmEMG.h"
#include "ui/main/FrmPassWord.h"
#include "ui/common/FrmProgress.h"
#include "ui/main/Frm_Comm_Obj.h"
#include "ui/main/file_commands.h"
#include "ui/main/frmMain.h"

#include <QCoreApplication>

RadioCommands::RadioCommands(frmMain& window, Reporter& reporter) : window_(window), session_(Cur(), reporter) {
    SessionCallbacks cb;
    cb.ChooseObjects = [this](CommObjChoice& choice) { Frm_Comm_Obj(choice, &window_).exec(); };
    cb.AskPassword = [this](QString&) {
        // The password dialog opens over the progress window when a transfer has one open, else
        // over the main window.
        return FrmPassWord::Ask(progress_ ? static_cast<QWidget*>(progress_) : &window_);
    };
    cb.RunWithProgress = [this](int mode, const std::function<void()>& transfer,
                                const std::function<void(const QString&)>& stepLog) {
        ProgressStart start;
        start.CommMode = mode;
        start.Start = transfer;
        start.Log = stepLog;
        FrmProgress dialog(std::move(start), &window_);
        // The dialog lives on this stack frame. progress_ is cleared once exec returns, so no
        // later callback reaches a destroyed dialog.
        progress_ = &dialog;
        dialog.exec();
        progress_ = nullptr;
    };
    cb.Progress = [this](int percent) {
        if (progress_) progress_->SetProgressValue(percent);
    };
    cb.EncodeProgress = [this](int32_t phaseKey, int32_t percent) {
        if (!progress_) return;
        // The database-write and final phases call ReadDataToWrite, passing true only for
        // PhaseDone; the sort phase calls OrderDataToWrite(false); any other phase only sets the
        // percent.
        if (phaseKey == contact_layout::PhaseWriteDatabase || phaseKey == contact_layout::PhaseDone)
            progress_->ReadDataToWrite(phaseKey == contact_layout::PhaseDone);
        else if (phaseKey == contact_layout::PhaseSortDatabase)
            progress_->OrderDataToWrite(false);
        else
            progress_->SetProgressValue(percent);
        // Processes pending events so that the progress window can repaint while the encoding runs
        // in this callback's caller.
        QCoreApplication::processEvents();
    };
    cb.CloseProgress = [this] {
        if (progress_) progress_->Unload();
    };
    cb.SetBusy = [this](bool busy) { window_.SetBusy(busy); };
    cb.ShowReadCodeplug = [this] {
        window_.LoadShowTree();
        window_.ShowListByData();
    };
    cb.ShowRadioInfo = [this] {
        FrmEMG dialog(RadioInfo, &window_);
        dialog.exec();
    };
    session_.SetCallbacks(std::move(cb));
}

void RadioCommands::mnuProRead_Click() {
    Show_HelpTip_ByName(QStringLiteral("ReadFromRadio"));
    // A read replaces the open codeplug, so unsaved changes are offered for saving first, and a
    // refusal cancels the read; a write asks nothing.
    if (!window_.Files().SaveChangesFirst(SaveChangesQuestion())) return;
    session_.Read();
}

void RadioCommands::MnuProWrite_Click() {
    Show_HelpTip_ByName(QStringLiteral("WriteToRadio"));
    session_.Write();
}

void RadioCommands::ReadRMGDataFromRadio() { session_.ReadRadioInfo(); }
