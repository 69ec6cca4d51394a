/*
 * Drives a codeplug read, write or radio-information read over LinkCore as a chain of states. It
 * sends the program frame, then the identify frame, then block reads and writes in the order the
 * BlockMap passes give, then END after a pause. Each accepted reply leads to CommNextStep, which
 * picks the next frame from state_. NextPass moves the map on and, for a write's pass 1, runs the
 * encoder into the image. A run ends in CommEnd, which closes the port, decodes a successful read
 * and reports result_; a give-up in a transfer step leaves the port open until Resume or Cancel.
 */
#include "radio/link/program_link.h"

#include "app/lang_text.h"
#include "model/codeplug.h"
#include "platform/reporter.h"
#include "platform/tz_error.h"
#include "radio/image/image_codecs.h"
#include "radio/link/link_log.h"
#include "radio/link/radio_password.h"

#include <exception>

TransferJob CodeplugTransferJob(int mode, CommObjChoice objects, CommImage& image, Codeplug& tables,
                                QString& radioPassWord) {
    // The job keeps pointers to the caller's image, tables and password string, so these must
    // outlive the run.
    TransferJob job;
    job.Mode = mode;
    job.Objects = objects;
    job.DataBand = tables.SettingsData.Band;
    job.Image = &image;
    job.Tables = &tables;
    job.RadioPassWord = &radioPassWord;
    job.Encode = SetAllCommData;
    job.Decode = GetAllFromCommData;
    return job;
}

ProgramLink::ProgramLink(LinkPort& port, Reporter& reporter)
    : LinkCore(port), report_(reporter), map_(std::make_unique<BlockMap>()) {}

ProgramLink::~ProgramLink() = default;

bool ProgramLink::Start(const TransferJob& job, int64_t) {
    // A given-up run counts as busy: it must be resumed or cancelled before another starts.
    if (Running() || GaveUp()) {
        qCWarning(tzLink) << "a transfer is already running";
        return false;
    }
    // Only modes 1 to 3 start here; ModeNone and ModeSatelliteWrite are refused.
    if (job.Mode < ModeRead || job.Mode > ModeRadioInfo || !job.Image) return false;
    if ((job.Encode || job.Decode) && !job.Tables) return false;
    job_ = job;
    result_ = {};
    result_.Mode = job.Mode;
    Begin(job.NoEcho);
    encodeOK_ = true;
    // Only a radio-information run keeps the image's earlier content.
    if (job.Mode != ModeRadioInfo && job_.Image) ClearCommData(*job_.Image);
    map_->ResetSpeedMap(job.Mode, job.Objects);
    // With commAddr_ at -16, the first search from commAddr_ + 16 begins at address 0.
    commAddr_ = BlockMap::None;
    // The first send runs inside Handle, so a port lost or refused during it is taken once it
    // returns.
    Handle([&] { SendProgramCmd(); });
    return true;
}

void ProgramLink::Step(const QString& text) const {
    if (cb_.StepLog) cb_.StepLog(text);
}

void ProgramLink::Progress(int percent) const {
    // Progress is reported only for read and write runs; a radio-information run shows none.
    if (cb_.Progress && (job_.Mode == ModeRead || job_.Mode == ModeWrite)) cb_.Progress(percent);
}

void ProgramLink::SendProgramCmd() {
    state_ = LinkState::LinkSent;
    Step(QStringLiteral("发送联机指令"));
    Send(ProgramFrame(), kProgramReplyLen, job_.Timeouts);
}

// This is called on every transmission, resends included, so Exchanges counts the frames put on
// the port.
void ProgramLink::Sending(bool) { ++result_.Exchanges; }

void ProgramLink::PortRefused() { FailRun(ErrorKind::IO, QStringLiteral("the port took no bytes"), 2002); }

void ProgramLink::EndDue(int64_t) { Send(EndFrame(), kAckReplyLen, job_.Timeouts); }

void ProgramLink::Reply(const QByteArray& reply, int64_t now) {
    const int echoLen = EchoLen();
    // The checks run in this order, and the first kind the reply fits decides the step. A reply
    // that fits none counts as no reply and sends the frame again.
    if (CheckProgramReply(reply, echoLen)) {
        CommNextStep(now);
        return;
    }
    if (IsAckReply(reply, echoLen)) {
        CommNextStep(now);
        return;
    }
    RadioIdentity id;
    if (CheckIDReply(reply, echoLen, id)) {
        const VersionCheck check = CheckRadioVersion(id, job_.Mode, job_.DataBand);
        // A message key other than the two named shows the third text.
        for (int i = 0; i < check.count; ++i) {
            switch (check.messages[i]) {
            case 99107:
                report_.Message(GetLangText(99107));
                break;
            case 99110:
                report_.Message(GetLangText(99110));
                break;
            default:
                report_.Message(GetLangText(99111));
                break;
            }
        }
        if (!check.ok) {
            qCInfo(tzLink) << "radio refused:" << id.Model << id.Version << "band" << id.Band;
            FailRun(ErrorKind::Unsupported, QStringLiteral("the radio's model, version or band does not fit"));
            return;
        }
        // Only a radio that passed the checks changes what the program holds of it.
        result_.Identity = id;
        if (cb_.IdentityAccepted) cb_.IdentityAccepted(id);
        CommNextStep(now);
        return;
    }
    if (commAddr_ >= 0 && CheckReadReply(reply, echoLen, uint32_t(commAddr_))) {
        StoreReadReplyData(*job_.Image, reply, echoLen);
        ++result_.BlocksRead;
        // Only the radio-information block goes through the password step. local stands in when
        // the job holds no password string.
        if (uint32_t(commAddr_) == kRadioInfoBlock) {
            QString local;
            QString& entered = job_.RadioPassWord ? *job_.RadioPassWord : local;
            if (!PasswordStepPasses(reply, echoLen, entered, cb_.AskPassword)) {
                qCInfo(tzLink) << "radio password not matched";
                FailRun(ErrorKind::BadData, QStringLiteral("the radio password was not matched"));
                return;
            }
        }
        CommNextStep(now);
        return;
    }
    NoReply(now);
}

void ProgramLink::GiveUp(int64_t) {
    qCInfo(tzLink) << "no accepted reply after three transmissions in step" << CommState();
    switch (state_) {
    case LinkState::LinkSent:
    case LinkState::IdentifySent:
    case LinkState::Reading:
    case LinkState::Writing:
        // The run stops here with the port open; its driver asks whether to start it again.
        result_.Outcome = TransferOutcome::GaveUp;
        result_.FailedIn = state_;
        result_.Failure =
            TzError(ErrorKind::Timeout, QStringLiteral("no accepted reply after three transmissions"), 2003);
        return;
    case LinkState::EndAfterSuccess:
        // A radio that does not answer "END" still completes the run.
        CommEnd(true);
        return;
    // This covers EndAfterFailure and Idle.
    default:
        FailRun(ErrorKind::Timeout, QStringLiteral("\"END\" after a failure went unanswered"), 99017);
        return;
    }
}

bool ProgramLink::Resume(int64_t) {
    if (!GaveUp()) return false;
    result_.Outcome = TransferOutcome::Running;
    result_.FailedIn = LinkState::Idle;
    result_.Failure.reset();
    // Restart at the link; a write encodes afresh when its pass comes.
    map_->ResetSpeedMap(job_.Mode, job_.Objects);
    commAddr_ = BlockMap::None;
    encodeOK_ = true;
    Handle([&] { SendProgramCmd(); });
    return true;
}

bool ProgramLink::Cancel(int64_t) {
    if (!GaveUp()) return false;
    // Outcome is set back to Running so that CommEnd records Failed. The failure is rebuilt from
    // the give-up message alone.
    result_.Outcome = TransferOutcome::Running;
    // The question was the give-up's word; the end adds none of its own.
    result_.Failure = TzError(ErrorKind::Timeout, result_.Failure->message());
    Handle([&] { CommEnd(false); });
    return true;
}

void ProgramLink::CommNextStep(int64_t now) {
    switch (state_) {
    case LinkState::LinkSent:
        state_ = LinkState::IdentifySent;
        // A new run's bar starts at 0 % when the link is confirmed.
        Progress(0);
        Send(IdentifyFrame(), kIdentifyReplyLen, job_.Timeouts);
        return;
    case LinkState::IdentifySent:
    case LinkState::Reading:
        state_ = LinkState::Reading;
        SendReadCmd(now);
        return;
    case LinkState::Writing:
        SendWriteCmd(now);
        return;
    case LinkState::EndAfterFailure:
        // END was answered, but the run still fails because the encoder did not succeed.
        FailRun(ErrorKind::BadData, QStringLiteral("the codeplug could not be encoded"), 99005);
        return;
    case LinkState::EndAfterSuccess:
        CommEnd(true);
        return;
    case LinkState::Idle:
        return;
    }
}

bool ProgramLink::NextPass() {
    // The encoding callback runs only when NextSpeedPass reaches a write's pass 1. It marks the
    // blocks through map_ as it encodes.
    const bool more = map_->NextSpeedPass(job_.Mode, *job_.Image, [this] {
        encodeOK_ = true;
        if (!job_.Encode) return;
        CodecContext ctx(*job_.Image, *job_.Tables, report_, map_.get());
        ctx.CommObj = job_.Objects;
        if (cb_.StepLog) ctx.CommLog = cb_.StepLog;
        if (cb_.EncodeProgress) ctx.Progress = cb_.EncodeProgress;
        try {
            job_.Encode(ctx);
            encodeOK_ = ctx.CommEncodeOK;
        } catch (const std::exception& e) {
            qCWarning(tzLink) << "encoder failed:" << FailureText(e);
            encodeOK_ = false;
        }
    });
    if (more && map_->IsProgressPass(job_.Mode)) Progress(0);
    return more;
}

void ProgramLink::SendReadCmd(int64_t now) {
    // Adding 16 moves the search past the block just done. None means the current pass has no
    // block left.
    commAddr_ = map_->FindNextMarkedBlock(commAddr_ + 16);
    if (commAddr_ != BlockMap::None) {
        if (map_->IsProgressPass(job_.Mode) && map_->ShowSpeedProgress()) Progress(map_->Percent());
        Send(ReadFrame(uint32_t(commAddr_)), kReadReplyLen, job_.Timeouts);
        return;
    }
    if (!NextPass()) {
        SendEndCmd(true, now);
        return;
    }
    // A write reads pass 3 first. Only on reaching pass 1 is the encoding result checked and the
    // run switched to writing.
    if (job_.Mode == ModeWrite && map_->SpeedPass() == 1) {
        if (!encodeOK_) {
            SendEndCmd(false, now);
            return;
        }
        state_ = LinkState::Writing;
    }
    CommNextStep(now);
}

void ProgramLink::SendWriteCmd(int64_t now) {
    commAddr_ = map_->FindNextMarkedBlock(commAddr_ + 16);
    if (commAddr_ == BlockMap::None) {
        // When the write pass is used up and no pass is left, the run ends with END after success.
        if (NextPass())
            CommNextStep(now);
        else
            SendEndCmd(true, now);
        return;
    }
    if (map_->IsProgressPass(job_.Mode) && map_->ShowSpeedProgress()) Progress(map_->Percent());
    ++result_.BlocksWritten;
    Send(WriteFrame(uint32_t(commAddr_), *job_.Image), kAckReplyLen, job_.Timeouts);
}

void ProgramLink::SendEndCmd(bool success, int64_t now) {
    state_ = success ? LinkState::EndAfterSuccess : LinkState::EndAfterFailure;
    // The radio wants a short pause before "END"; it is a deadline, not a sleep.
    EndAfterPause(now);
}

void ProgramLink::FailRun(ErrorKind kind, const QString& why, int textKey) {
    // The failing state is recorded before CommEnd sets state_ to Idle.
    result_.FailedIn = state_;
    result_.Failure = TzError(kind, why, textKey);
    CommEnd(false);
}

void ProgramLink::CommEnd(bool success) {
    if (cb_.CloseProgress) cb_.CloseProgress();
    // The port is closed and everything in flight is dropped before decoding and callbacks, so no
    // late byte or time-out can reach them.
    Stop();
    state_ = LinkState::Idle;
    result_.Outcome = success ? TransferOutcome::Success : TransferOutcome::Failed;

    try {
        // Only a successful read is decoded; the decoder runs without a block map.
        if (success && job_.Mode == ModeRead && job_.Decode) {
            CodecContext ctx(*job_.Image, *job_.Tables, report_, nullptr);
            ctx.CommObj = job_.Objects;
            job_.Decode(ctx);
            // A decoder that failed has shown its own message.
            if (!ctx.CommDecodeOK) {
                result_.Outcome = TransferOutcome::DecodeFailed;
                result_.Failure = TzError(ErrorKind::BadData, QStringLiteral("the blocks read could not be decoded"));
            }
        }
        // Finished is not called after a decode failure; the outcome stays in result_.
        if (result_.Outcome != TransferOutcome::DecodeFailed && cb_.Finished) cb_.Finished(result_);
    } catch (const std::exception& e) {
        qCWarning(tzLink) << "end of transfer failed:" << FailureText(e);
        result_.Outcome = TransferOutcome::EndFailed;
        result_.Failure = TzError(FailureKind(e), FailureMessage(e));
    }
}
