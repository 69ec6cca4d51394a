/*
 * Drives a codeplug read, a codeplug write and the radio-information read over the serial link.
 * Read and Write first ask the user and let the window pick the objects; Write also refuses empty
 * lists. Run opens the port, clears the transfer image, builds the job and runs it, under the
 * progress window except for the radio information. Finished is called from the run and acts only
 * on success: it hands a read to the open document, saves the log, or decodes the radio
 * information. commMode_ holds the mode from the question to the end of the run and is back at
 * ModeNone on every exit.
 */
#include "session/transfer_session.h"

#include "app/lang_text.h"
#include "files/scratch_set.h"
#include "model/codeplug.h"
#include "model/default_codeplug.h"
#include "model/list_checks.h"
#include "platform/reporter.h"
#include "radio/image/comm_data.h"
#include "radio/image/image_codecs.h"
#include "radio/image/radio_info_codec.h"
#include "radio/link/day_log.h"
#include "radio/link/program_run.h"
#include "radio/link/radio_password.h"
#include "radio/link/serial_link.h"
#include "radio/link/serial_port.h"
#include "radio/link/transfer_end.h"
#include "session/document.h"
#include "session/session_log.h"

#include <QSerialPort>

// Each give-up is logged and asked as Retry or Cancel. The end is reported here, except for a
// failed decode, which Run reports once the transfer is over.
TransferResult RunProgramTransfer(SerialLink& link, std::unique_ptr<QSerialPort> port, const TransferJob& job,
                                  LinkCallbacks callbacks, Reporter& reporter) {
    const TransferResult result = RunProgramLink(
        link, std::move(port), job, std::move(callbacks), reporter, [&reporter](const TransferResult& gaveUp) {
            qCInfo(tzSession) << "the run gave up in step" << static_cast<int>(gaveUp.FailedIn);
            return AskRetry(gaveUp, reporter);
        });
    if (result.Outcome != TransferOutcome::DecodeFailed) ReportTransferEnd(result, reporter);
    return result;
}

TransferSession::TransferSession(Codeplug& tables, Reporter& reporter)
    : tables_(tables), report_(reporter), image_(std::make_unique<CommImage>()) {}

void TransferSession::ClearImage() { ClearCommData(*image_); }

TransferSession::~TransferSession() = default;

void TransferSession::Step(const QString& text) {
    if (log_.On) log_.Add_Log(text, report_);
}

// Set first, so that Run does not save a log again that Finished already saved.
void TransferSession::SaveLog() {
    logSaved_ = true;
    // A log that cannot be written is reported by Save_Log; the transfer's outcome stands.
    if (log_.On) (void)log_.Save_Log(CommLogFilePath(), report_);
}

bool TransferSession::Confirm(int mode, int question) {
    commMode_ = mode;
    if (report_.Ask(GetLangText(question), MsgButtons::OkCancel, MsgIcon::Question) != MsgResult::Ok) {
        commMode_ = ModeNone;
        return false;
    }
    if (cb_.ChooseObjects) cb_.ChooseObjects(choice_);
    // choice_[0] chooses the contact database (Finished passes it on as withDatabase) and
    // choice_[1] the other data. With both below 1, for example {0, 0}, there is nothing to
    // transfer.
    if (choice_[0] < 1 && choice_[1] < 1) {
        report_.Message(GetLangText(99022));
        commMode_ = ModeNone;
        return false;
    }
    return true;
}

void TransferSession::Read() {
    if (!Confirm(ModeRead, 99105)) return;
    Run();
}

void TransferSession::Write() {
    if (!Confirm(ModeWrite, 99106)) return;
    // Only when other data is written: the first empty list, checked in the order person, contact,
    // zone, is named and nothing runs.
    if (choice_[1] >= 1) {
        const int empty = IsPersonListEmpty(tables_)    ? 12001
                          : IsContactListEmpty(tables_) ? 12005
                          : IsZoneListEmpty(tables_)    ? 12002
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

void TransferSession::ReadRadioInfo() {
    // Skips Confirm: there is no question and no object choice.
    commMode_ = ModeRadioInfo;
    Run();
}

void TransferSession::Run() {
    const int mode = commMode_;
    const auto step = [this](const QString& text) { Step(text); };
    // Null while the log is off, so that the port opener and the decoders write no steps.
    const std::function<void(const QString&)> stepLog = log_.On ? std::function<void(const QString&)>(step) : nullptr;
    if (log_.On) {
        log_.Clear_Log();
        Step(QStringLiteral("数字联系人：") + QString::number(choice_[0]));
        Step(QStringLiteral("其他数据：") + QString::number(choice_[1]));
    }
    std::unique_ptr<QSerialPort> port = OpenCommPort(mode, report_, stepLog);
    if (!port) {
        commMode_ = ModeNone;
        return;
    }
    // The radio-information read leaves the image uncleared, because Finished decodes from it.
    if (mode != ModeRadioInfo) {
        if (mode == ModeRead) Step(QStringLiteral("初始化读取数据"));
        ClearCommData(*image_);
        if (mode == ModeRead) {
            Step(QStringLiteral("初始化读取数据完毕"));
            Step(QStringLiteral("初始化读取优化"));
            Step(QStringLiteral("初始化读取优化完毕"));
        }
    }

    TransferJob job = CodeplugTransferJob(mode, choice_, *image_, tables_, RadioPassWord());
    // Stays at -1 until IdentityAccepted gives the radio's band in this run; until then the
    // decoder keeps the working codeplug's band.
    radioBand_ = -1;
    if (mode == ModeRadioInfo) {
        job.Encode = nullptr;
        job.Decode = nullptr;
    } else {
        // A read decodes into a set of its own, which the document takes only once all of it was
        // decoded: a read that fails leaves the working codeplug as it was.
        if (mode == ModeRead) job.Tables = FilesScratchSet().get();
        // The set starts as the working codeplug with the radio's band, then the parts the read
        // replaces start as in a new codeplug of that band.
        job.Decode = [this, stepLog](CodecContext& ctx) {
            ctx.Tables.AssignExceptContactDatabase(tables_);
            if (radioBand_ >= 0) ctx.Tables.SettingsData.Band = static_cast<int16_t>(radioBand_);
            ResetForRadioRead(ctx.Tables, ctx.CommObj[1] > 0, ctx.CommObj[0] > 0);
            // The decoders' step lines go to the communication log while it is on, a failing
            // decoder's lines to the day log (the codecs never hand either a secret).
            ctx.CommLog = stepLog;
            ctx.SaveCommLog = [reported = false](const QString& tag, const QString& text) mutable {
                // A day log that cannot be written is warned about only once per decode, through
                // the mutable reported flag.
                if (Save_CommLog(tag, text) || reported) return;
                reported = true;
                qCWarning(tzSession) << "cannot write the day log";
            };
            GetAllFromCommData(ctx);
        };
    }

    LinkCallbacks cb;
    cb.Progress = cb_.Progress;
    if (log_.On) {
        cb.StepLog = step;
        cb.FrameLog = [this](const QByteArray& bytes, bool sent) { log_.Add_Comm_Log(bytes, sent ? 0 : 1, report_); };
    }
    cb.EncodeProgress = cb_.EncodeProgress;
    cb.AskPassword = cb_.AskPassword;
    cb.IdentityAccepted = [this](const RadioIdentity& id) { radioBand_ = id.Band; };
    cb.CloseProgress = cb_.CloseProgress;
    cb.Finished = [this](const TransferResult& result) { Finished(result); };

    SerialLink link;
    logSaved_ = false;
    TransferResult result;
    // port is moved only when the lambda runs, and result is filled by reference.
    const auto transfer = [&] { result = RunProgramTransfer(link, std::move(port), job, std::move(cb), report_); };
    if (cb_.SetBusy) cb_.SetBusy(true);
    // The radio-information read always runs without the progress window.
    if (mode == ModeRadioInfo || !cb_.RunWithProgress)
        transfer();
    else
        cb_.RunWithProgress(mode, transfer, stepLog);
    if (cb_.SetBusy) cb_.SetBusy(false);

    // The decoder said what failed; the run's end follows once the transfer is over.
    if (result.Outcome == TransferOutcome::DecodeFailed) ReportTransferEnd(result, report_);
    // On success Finished has already saved the log; a read or write with any other outcome saves
    // it here.
    if ((mode == ModeRead || mode == ModeWrite) && !logSaved_) SaveLog();
    commMode_ = ModeNone;
}

void TransferSession::Finished(const TransferResult& result) {
    // Any outcome but success leaves the document and the working tables as they were.
    if (result.Outcome != TransferOutcome::Success) return;
    switch (result.Mode) {
    case ModeRead:
        SaveLog();
        // The scratch set becomes the working codeplug, taking its contact database only when the
        // contacts were chosen.
        OpenDocument().RadioRead(*FilesScratchSet(), choice_[0] > 0, report_, cb_.ShowReadCodeplug);
        break;
    case ModeWrite:
        SaveLog();
        break;
    case ModeRadioInfo: {
        // Reads the radio information out of the transfer image, then lets the window show it.
        CodecContext ctx(*image_, tables_, report_);
        GetRadioInfoFromImage(ctx);
        if (cb_.ShowRadioInfo) cb_.ShowRadioInfo();
        break;
    }
    default:
        break;
    }
}
