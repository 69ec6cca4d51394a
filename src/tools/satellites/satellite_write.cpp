/*
 * Writes the satellite area as a state machine driven by replies. Start sends the program frame,
 * and each accepted reply in Reply moves state_ on from link to identity to frames to end. Frames
 * come from the shared SatelliteWriter, which counts a frame as acknowledged only when asked for
 * the next one. A reply that fails its step's check goes to NoReply. GiveUp, Retrying and
 * Cancelled are called by the link core when replies keep failing.
 */
#include "tools/satellites/satellite_write.h"

#include "app/lang_text.h"
#include "platform/reporter.h"
#include "radio/link/block_map.h"
#include "radio/link/link_log.h"
#include "radio/link/protocol_frames.h"

SatelliteWrite::SatelliteWrite(LinkPort& port, SatelliteWriter& writer, Reporter& reporter)
    : ToolLink(port), writer_(writer), report_(reporter) {}

bool SatelliteWrite::Start(int64_t) {
    if (Running()) return false;
    Starting();
    Begin(true);
    Handle([&] { SendProgramCmd(); });
    return true;
}

void SatelliteWrite::SendProgramCmd() {
    state_ = SatelliteWriteStep::LinkSent;
    Send(ProgramFrame(), kProgramReplyLen, waits_);
}

void SatelliteWrite::PortRefused() {
    report_.Message(GetLangText(2002), MsgIcon::Exclamation);
    End(false);
}

void SatelliteWrite::EndDue(int64_t) { Send(EndFrame(), kAckReplyLen, waits_); }

void SatelliteWrite::Reply(const QByteArray& reply, int64_t now) {
    const int echoLen = EchoLen();
    switch (state_) {
    case SatelliteWriteStep::LinkSent:
        // A reply that fails its step's check breaks out of the switch to NoReply below, so it
        // counts the same as no reply.
        if (!CheckProgramReply(reply, echoLen)) break;
        state_ = SatelliteWriteStep::IdentifySent;
        Send(IdentifyFrame(), kIdentifyReplyLen, waits_);
        return;
    case SatelliteWriteStep::IdentifySent: {
        RadioIdentity id;
        if (!CheckIDReply(reply, echoLen, id)) break;
        const VersionCheck check = CheckRadioVersion(id, ModeSatelliteWrite, 0);
        // The version check's messages are shown whether or not the radio passes it.
        for (int i = 0; i < check.count; ++i) report_.Message(GetLangText(check.messages[i]));
        if (!check.ok) {
            qCInfo(tzLink) << "satellite write: radio refused:" << id.Model << id.Version;
            End(false);
            return;
        }
        state_ = SatelliteWriteStep::Frames;
        NextFrame(now);
        return;
    }
    case SatelliteWriteStep::Frames:
        // Each acknowledgment asks the writer for the next frame, which is also what marks the
        // current one as acknowledged.
        if (!IsAckReply(reply, echoLen)) break;
        NextFrame(now);
        return;
    case SatelliteWriteStep::EndAfterSuccess:
        if (!IsAckReply(reply, echoLen)) break;
        End(true);
        return;
    // Replies arriving after End are ignored rather than counted as failures.
    case SatelliteWriteStep::Idle:
        return;
    }
    NoReply(now);
}

void SatelliteWrite::NextFrame(int64_t now) {
    QByteArray frame;
    if (writer_.NextFrame(frame)) {
        Send(frame, kAckReplyLen, waits_);
        return;
    }
    // The writer has no frame left, so every frame was acknowledged.
    state_ = SatelliteWriteStep::EndAfterSuccess;
    // The radio wants a short pause before "END": a deadline, not a sleep.
    EndAfterPause(now);
}

void SatelliteWrite::GiveUp(int64_t) {
    qCInfo(tzLink) << "satellite write: no accepted reply after three transmissions in step" << int(state_);
    // An unanswered "END" still counts as success, because every frame was acknowledged by then.
    if (state_ == SatelliteWriteStep::EndAfterSuccess) {
        End(true);
        return;
    }
    // Any other step holds, waiting for the runner's Retry or Cancel.
    Held();
}

void SatelliteWrite::Retrying(int64_t) {
    // The unacknowledged frame goes again after the link and identity.
    writer_.Retry();
    SendProgramCmd();
}

void SatelliteWrite::End(bool success) {
    Stop();
    // Back to Idle, so any late reply falls into the ignored case in Reply.
    state_ = SatelliteWriteStep::Idle;
    Ended(success);
    if (success)
        report_.Message(GetLangText(2005));
    else
        report_.Message(GetLangText(2007), MsgIcon::Exclamation);
}
