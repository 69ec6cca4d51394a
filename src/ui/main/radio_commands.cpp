#include "ui/main/radio_commands.h"

#include "app/bands.h"
#include "app/help_tips.h"
#include "app/lang_text.h"
#include "model/list_checks.h"
#include "model/radio_info.h"
#include "model/table_sets.h"
#include "platform/reporter.h"
#include "radio/image/comm_data.h"
#include "radio/image/contact_layout.h"
#include "radio/image/image_codecs.h"
#include "radio/image/radio_info_codec.h"
#include "radio/link/radio_password.h"
#include "radio/link/serial_link.h"
#include "radio/link/serial_port.h"
#include "ui/main/FrmEMG.h"
#include "ui/main/FrmPassWord.h"
#include "ui/main/FrmProgress.h"
#include "ui/main/Frm_Comm_Obj.h"
#include "ui/main/file_commands.h"
#include "ui/main/frmMain.h"

#include <QCoreApplication>
#include <QSerialPort>

RadioCommands::RadioCommands(frmMain& window, Reporter& reporter)
    : window_(window), report_(reporter), image_(std::make_unique<CommImage>()) {}

RadioCommands::~RadioCommands() = default;

void RadioCommands::Step(const QString& text) {
    if (log_.On) log_.Add_Log(text, report_);
}

void RadioCommands::SaveLog() {
    logSaved_ = true;
    // A log that cannot be written is reported by Save_Log; the transfer's outcome stands.
    if (log_.On) (void)log_.Save_Log(CommLogFilePath(), report_);
}

void RadioCommands::mnuProRead_Click() {
    Show_HelpTip_ByName(QStringLiteral("ReadFromRadio"));
    if (!window_.Files().SaveChangesFirst(SaveChangesQuestion())) return;
    commMode_ = ModeRead;
    if (report_.Ask(GetLangText(99105), MsgButtons::OkCancel, MsgIcon::Question) != MsgResult::Ok) {
        commMode_ = ModeNone;
        return;
    }
    Frm_Comm_Obj(choice_, &window_).exec();
    if (choice_[0] < 1 && choice_[1] < 1) {
        report_.Message(GetLangText(99022));
        commMode_ = ModeNone;
        return;
    }
    Run();
}

void RadioCommands::MnuProWrite_Click() {
    Show_HelpTip_ByName(QStringLiteral("WriteToRadio"));
    commMode_ = ModeWrite;
    if (report_.Ask(GetLangText(99106), MsgButtons::OkCancel, MsgIcon::Question) != MsgResult::Ok) {
        commMode_ = ModeNone;
        return;
    }
    Frm_Comm_Obj(choice_, &window_).exec();
    if (choice_[0] < 1 && choice_[1] < 1) {
        report_.Message(GetLangText(99022));
        commMode_ = ModeNone;
        return;
    }
    if (choice_[1] >= 1) {
        const Codeplug& tables = Cur();
        const int empty = IsPersonListEmpty(tables)    ? 12001
                          : IsContactListEmpty(tables) ? 12005
                          : IsZoneListEmpty(tables)    ? 12002
                                                       : 0;
        if (empty != 0) {
            report_.Message(GetLangText(empty) + QStringLiteral(" ") + GetLangText(99125));
            // Nothing runs, so nothing is left in transfer.
            commMode_ = ModeNone;
            return;
        }
    }
    Run();
}

void RadioCommands::ReadRMGDataFromRadio() {
    commMode_ = ModeRadioInfo;
    Run();
}

void RadioCommands::Run() {
    const int mode = commMode_;
    const auto step = [this](const QString& text) { Step(text); };
    if (log_.On) {
        log_.Clear_Log();
        Step(QStringLiteral("数字联系人：") + QString::number(choice_[0]));
        Step(QStringLiteral("其他数据：") + QString::number(choice_[1]));
    }
    std::unique_ptr<QSerialPort> port = OpenCommPort(mode, report_, log_.On ? step : std::function<void(const QString&)>());
    if (!port) {
        commMode_ = ModeNone;
        return;
    }
    if (mode != ModeRadioInfo) {
        if (mode == ModeRead) Step(QStringLiteral("初始化读取数据"));
        ClearCommData(*image_);
        if (mode == ModeRead) {
            Step(QStringLiteral("初始化读取数据完毕"));
            Step(QStringLiteral("初始化读取优化"));
            Step(QStringLiteral("初始化读取优化完毕"));
        }
    }

    TransferJob job = CodeplugTransferJob(mode, choice_, *image_, Cur(), RadioPassWord());
    radioBand_ = -1;
    if (mode == ModeRadioInfo) {
        job.Encode = nullptr;
        job.Decode = nullptr;
    } else {
        // The codeplug takes the radio's band before its tables are decoded.
        job.Decode = [this](CodecContext& ctx) {
            if (radioBand_ >= 0) SetBandCode(static_cast<int16_t>(radioBand_));
            GetAllFromCommData(ctx);
        };
    }

    LinkCallbacks cb;
    cb.Progress = [this](int percent) {
        if (progress_) progress_->SetProgressValue(percent);
    };
    if (log_.On) {
        cb.StepLog = step;
        cb.FrameLog = [this](const QByteArray& bytes, bool sent) { log_.Add_Comm_Log(bytes, sent ? 0 : 1, report_); };
    }
    cb.EncodeProgress = [this](int32_t phaseKey, int32_t percent) {
        if (!progress_) return;
        if (phaseKey == contact_layout::PhaseWriteDatabase || phaseKey == contact_layout::PhaseDone)
            progress_->ReadDataToWrite(phaseKey == contact_layout::PhaseDone);
        else if (phaseKey == contact_layout::PhaseSortDatabase) progress_->OrderDataToWrite(false);
        else progress_->SetProgressValue(percent);
        QCoreApplication::processEvents();
    };
    cb.AskPassword = [this](QString&) {
        return FrmPassWord::Ask(progress_ ? static_cast<QWidget*>(progress_) : &window_);
    };
    cb.IdentityAccepted = [this](const RadioIdentity& id) { radioBand_ = id.Band; };
    cb.CloseProgress = [this] {
        if (progress_) progress_->Unload();
    };
    cb.Finished = [this](const TransferResult& result) { Finished(result); };

    SerialLink link(report_);
    link.SetCallbacks(std::move(cb));
    logSaved_ = false;
    TransferResult result;
    window_.SetBusy(true);
    if (mode == ModeRadioInfo) {
        result = link.Run(std::move(port), job);
    } else {
        ProgressStart start;
        start.CommMode = mode;
        start.Start = [&] { result = link.Run(std::move(port), job); };
        if (log_.On) start.Log = step;
        FrmProgress dialog(std::move(start), &window_);
        progress_ = &dialog;
        dialog.exec();
        progress_ = nullptr;
    }
    window_.SetBusy(false);

    if (result.Outcome == TransferOutcome::DecodeFailed) {
        // The decoder said what failed; the working tables go back to what the file holds.
        SetCurAllData();
        window_.ShowListByData();
        report_.Message(GetLangText(2006));
    }
    if ((mode == ModeRead || mode == ModeWrite) && !logSaved_) SaveLog();
    commMode_ = ModeNone;
}

void RadioCommands::Finished(const TransferResult& result) {
    if (result.Outcome != TransferOutcome::Success) return;
    switch (result.Mode) {
    case ModeRead:
        SaveLog();
        CurrentFileName = QStringLiteral("new.rdt");
        NewFileFlag = true;
        GetCurAllData(report_);
        window_.LoadShowTree();
        window_.ShowListByData();
        break;
    case ModeWrite:
        SaveLog();
        break;
    case ModeRadioInfo: {
        CodecContext ctx(*image_, Cur(), report_);
        GetRadioInfoFromImage(ctx);
        FrmEMG dialog(RadioInfo, &window_);
        dialog.exec();
        break;
    }
    default:
        break;
    }
}
