/*
 * Runs the tool windows' serial transfers through one SerialLink that is made on the first run and
 * then kept. Each entry point asks its questions and opens a port, then hands the port to Run. Run
 * starts the engine that a callback builds and keeps it in running_, so that Abort can reach it.
 * It asks again each time the engine gives up. Picture, recordings and APRS transfers take two
 * calls: the first keeps the opened port in port_, and the second moves it into Run, so a run
 * without a fresh open does nothing. Engines stay in members after their run, except the satellite
 * write's.
 */
#include "session/tool_session.h"

#include "app/lang_text.h"
#include "platform/reporter.h"
#include "radio/link/block_map.h"
#include "radio/link/comm_log.h"
#include "radio/link/serial_link.h"
#include "radio/link/serial_port.h"
#include "radio/link/transfer_end.h"
#include "tools/maintenance/update/update_port.h"
#include "tools/satellites/satellite_write.h"

#include <QSerialPort>

QString UpdateRetryText() {
    // The two sentences are joined by a full-width comma.
    return QStringLiteral("Check Link.Check whether the current serial port settings are correct") + QChar(0xFF0C) +
           QStringLiteral("Retry or cancel?");
}

bool ConfirmUncheckedModel(const UpdateWriteJob& job, Reporter& reporter) {
    // There is no question only with the current link and a named model. A V100 project asks even
    // when it names a model, and any answer but Ok declines.
    if (!job.OldLink && !job.RadioModel.isEmpty()) return true;
    return reporter.Ask(QStringLiteral("The project names no radio model, so the radio cannot be checked before "
                                       "writing. Write anyway?"),
                        MsgButtons::OkCancel, MsgIcon::Exclamation, MsgResult::Cancel) == MsgResult::Ok;
}

ToolSession::ToolSession(Reporter& reporter) : report_(reporter) {}

ToolSession::~ToolSession() { ClosePort(); }

bool ToolSession::Running() const { return link_ && link_->Running(); }

void ToolSession::ClosePort() {
    if (port_) CommClose(port_.get());
    port_.reset();
}

bool ToolSession::Run(std::unique_ptr<QSerialPort> port,
                      const std::function<ToolLink*(LinkPort& port, int64_t nowMs)>& start,
                      const std::function<bool()>& retry) {
    if (!link_) link_ = std::make_unique<SerialLink>();
    ToolLink* engine = nullptr;
    // engine is captured by reference, so after the run it holds what start built. running_ is set
    // inside the callback so that Abort works while the link runs.
    const bool ran = link_->Run(std::move(port), [&](LinkPort& linkPort, int64_t now) -> LinkEngine* {
        engine = start(linkPort, now);
        running_ = engine;
        return engine;
    });
    if (ran) {
        // Each hold asks retry. With no retry callback, a No, or a Continue the link refuses, the
        // engine is cancelled; otherwise Retry resumes it on the same link.
        while (engine->Outcome() == ToolOutcome::GaveUp) {
            const bool again = retry && retry();
            // The engine resumes where it holds; a port that is gone by now ends the run.
            if (!again || !link_->Continue(*engine, [engine](int64_t now) { engine->Retry(now); })) engine->Cancel();
        }
    }
    // Cleared so that an Abort after the run reaches no engine.
    running_ = nullptr;
    return ran;
}

void ToolSession::Abort() {
    if (running_) running_->Abort();
}

void ToolSession::WriteUpdate(const UpdateProjectState& project, const UpdatePages& pages, bool noEcho,
                              int16_t portNumber, const QString& speed) {
    UpdateWriteJob job;
    job.OldLink = project.Version == QStringLiteral("V100");
    job.RadioModel = FieldBytes(project.Work.Head.RadioModel);
    job.NoEcho = noEcho;
    if (!ConfirmUncheckedModel(job, report_)) return;
    std::unique_ptr<QSerialPort> port = OpenCommPort_Update(portNumber, speed, report_);
    if (!port) return;
    if (report_.Ask(QStringLiteral("Write to Radio, Continue?"), MsgButtons::OkCancel, MsgIcon::Question) !=
        MsgResult::Ok) {
        // Run never took the port, so it is closed here.
        CommClose(port.get());
        return;
    }
    // port is moved only when the transfer runs, which may be inside the progress window.
    // CloseProgress follows the run either way.
    const auto transfer = [&] {
        Run(
            std::move(port),
            [&](LinkPort& linkPort, int64_t now) -> ToolLink* {
                update_ = std::make_unique<UpdateWrite>(linkPort, project.Work, pages, report_);
                update_->SetProgress(cb_.Progress);
                return update_->Start(job, now) ? update_.get() : nullptr;
            },
            [this] {
                return report_.Ask(UpdateRetryText(), MsgButtons::OkCancel, MsgIcon::Question) == MsgResult::Ok;
            });
        if (cb_.CloseProgress) cb_.CloseProgress();
    };
    if (cb_.RunWithProgress)
        cb_.RunWithProgress(transfer);
    else
        transfer();
}

bool ToolSession::PreparePicture(int mode, PicKind kind, PicState& picture) {
    const bool boot = kind == PicKind::Boot;
    // A write with no picture loaded stops with the tool's message, before any question or port.
    if (mode == kPicModeWrite && !picture.Loaded) {
        report_.Message(GetLangText(boot ? 30515 : 30525));
        return false;
    }
    const int question = mode == kPicModeRead ? (boot ? 30513 : 30523) : (boot ? 30514 : 30524);
    if (report_.Ask(GetLangText(question), MsgButtons::OkCancel, MsgIcon::Question) != MsgResult::Ok) return false;
    // A port left waiting by an earlier prepare is closed before the new one opens.
    ClosePort();
    port_ = OpenCommPort(mode, report_);
    pictureJob_ = PicTransferJob{};
    pictureJob_.Mode = mode;
    pictureJob_.Kind = kind;
    pictureJob_.Picture = &picture;
    // The job is stored even when the port failed to open; RunPicture then returns at once.
    return port_ != nullptr;
}

void ToolSession::RunPicture(PicTransferCallbacks callbacks) {
    if (!port_) return;
    const PicTransferJob job = pictureJob_;
    // port_ is moved into Run, so a second RunPicture without a PreparePicture does nothing.
    Run(
        std::move(port_),
        [&](LinkPort& linkPort, int64_t now) -> ToolLink* {
            picture_ = std::make_unique<PictureTransfer>(linkPort, report_);
            picture_->SetCallbacks(std::move(callbacks));
            return picture_->Start(job, now) ? picture_.get() : nullptr;
        },
        [this] { return AskRetry(report_); });
}

void ToolSession::WriteSatellites(const QByteArray& image, const std::function<void(int percent)>& progress) {
    if (report_.Ask(GetLangText(30516), MsgButtons::OkCancel, MsgIcon::Question) != MsgResult::Ok) return;
    std::unique_ptr<QSerialPort> port = OpenCommPort(ModeSatelliteWrite, report_);
    if (!port) return;
    // writer and the engine live only for this call, unlike the other engines, which are kept in
    // members.
    SatelliteWriter writer(image);
    writer.Progress = progress;
    std::unique_ptr<SatelliteWrite> write;
    if (cb_.SetBusy) cb_.SetBusy(true);
    Run(
        std::move(port),
        [&](LinkPort& linkPort, int64_t now) -> ToolLink* {
            write = std::make_unique<SatelliteWrite>(linkPort, writer, report_);
            return write->Start(now) ? write.get() : nullptr;
        },
        [this] { return AskRetry(report_); });
    if (cb_.SetBusy) cb_.SetBusy(false);
}

bool ToolSession::OpenRecordingPort(int mode) {
    ClosePort();
    port_ = OpenCommPort_Record(mode, report_);
    return port_ != nullptr;
}

void ToolSession::RunRecordings(int mode, PlayQueue& queue, const RecSearchSet& search, bool chinese,
                                RecordingCallbacks callbacks) {
    if (!port_) return;
    RecordingJob job;
    job.Chinese = chinese;
    job.Search = search;
    // There is no retry callback, so a hold in a recordings run is cancelled at once.
    Run(std::move(port_), [&](LinkPort& linkPort, int64_t now) -> ToolLink* {
        recordings_ = std::make_unique<RecordingLink>(linkPort, report_);
        recordings_->SetCallbacks(std::move(callbacks));
        const bool started =
            mode == 1 ? recordings_->StartListRead(job, now) : recordings_->StartCommands(queue, job, now);
        return started ? recordings_.get() : nullptr;
    });
}

bool ToolSession::OpenAprsPort() {
    ClosePort();
    port_ = OpenCommPort_Record(1, report_);
    if (!port_) return false;
    if (log_ && log_->On) log_->Clear_Log();
    return true;
}

void ToolSession::RunAprsRead(bool packetLog, AprsReadCallbacks callbacks) {
    if (!port_) return;
    AprsReadJob job;
    job.PacketLog = packetLog;
    if (log_)
        callbacks.FrameLog = [this](const QByteArray& bytes, bool sent) {
            if (log_->On) log_->Add_Comm_Log(bytes, sent ? 0 : 1, report_);
        };
    Run(std::move(port_), [&](LinkPort& linkPort, int64_t now) -> ToolLink* {
        aprs_ = std::make_unique<AprsListRead>(linkPort, report_);
        aprs_->SetCallbacks(std::move(callbacks));
        return aprs_->Start(job, now) ? aprs_.get() : nullptr;
    });
}
