/*
 * Reads or writes one of the radio's three pictures, 16 bytes at a time, over the tool link. Start
 * sends the program command. Reply then checks each answer against state_, and CommNextStep moves
 * from program to identify to the blocks, where NextBlock steps the offset through the 40960-byte
 * buffer and then sets up END after a pause. An answer that fails its step's check goes to
 * NoReply. After the link gives up, Retrying starts again at the program command. CommEnd stops
 * the link, copies a successful read into the picture, calls Finished and reports the result.
 */
#include "tools/maintenance/picture/pic_transfer.h"

#include "app/lang_text.h"
#include "platform/byte_cursor.h"
#include "platform/reporter.h"
#include "platform/tz_error.h"
#include "radio/link/link_log.h"
#include "radio/link/protocol_frames.h"

#include <cmath>
#include <cstring>
#include <exception>

namespace {

// Six bytes: the command letter, the big-endian address and the block length. A write frame
// follows it with the data, the checksum and the terminator byte.
QByteArray BlockHead(char command, uint32_t address) {
    QByteArray f;
    f.reserve(24);
    ByteWriter(f).U8(uint8_t(command)).U32Be(address).U8(kBlockBytes);
    return f;
}

}   // namespace

// Boot falls out of the switch to the address after it.
uint32_t PicBaseAddress(PicKind kind) {
    switch (kind) {
    case PicKind::Standby1:
        return 0x02B00000;
    case PicKind::Standby2:
        return 0x02B80000;
    case PicKind::Boot:
        break;
    }
    return 0x02AC0000;
}

QByteArray PicReadFrame(PicKind kind, int32_t offset) {
    return BlockHead('R', PicBaseAddress(kind) + uint32_t(offset));
}

// offset must be a multiple of 16 below kPicBytes so that the 16 data bytes lie inside the buffer;
// the last block is offset 40944. The checksum starts at byte 1, past the command letter.
QByteArray PicWriteFrame(PicKind kind, int32_t offset, const PicState& pic) {
    QByteArray f = BlockHead('W', PicBaseAddress(kind) + uint32_t(offset));
    f.append(reinterpret_cast<const char*>(pic.Bin.data() + offset), kBlockBytes);
    f.append(char(GetCheckSum(f, 1, 21)));
    f.append(char(0x06));
    return f;
}

// The reply holds the echo of the sent frame (echoLen bytes) and then the answer. The answer's
// address and length must match the block asked for, its data lies at 6 to 21, and byte 22 is the
// checksum. Any mismatch returns false, and the caller treats it as no answer.
bool Pic_Check_Read_Reply(const QByteArray& reply, int echoLen, PicKind kind, int32_t offset) {
    if (echoLen < 0 || reply.size() != echoLen + kReadReplyLen) return false;
    const auto at = [&](int i) { return uint8_t(reply[echoLen + i]); };
    if (at(0) != 0x57) return false;
    const uint32_t address = ByteReader(reply, "picture read reply").At(size_t(echoLen) + 1).U32Be();
    if (address != PicBaseAddress(kind) + uint32_t(offset) || at(5) != kBlockBytes) return false;
    if (GetCheckSum(reply, echoLen + 1, echoLen + 21) != at(22)) return false;
    return at(23) == 0x06;
}

PictureTransfer::PictureTransfer(LinkPort& port, Reporter& reporter) : ToolLink(port), report_(reporter) {}

// Refuses to start while running, without a picture, or for any other mode. offset_ starts at -16
// so that the first NextBlock lands on 0.
bool PictureTransfer::Start(const PicTransferJob& job, int64_t) {
    if (Running() || !job.Picture) return false;
    if (job.Mode != kPicModeRead && job.Mode != kPicModeWrite) return false;
    job_ = job;
    read_ = std::make_unique<std::array<uint8_t, kPicBytes>>();
    offset_ = -16;
    Starting();
    Begin(job.NoEcho);
    Handle([&] { SendProgramCmd(); });
    return true;
}

void PictureTransfer::SendProgramCmd() {
    state_ = PicStep::LinkSent;
    Send(ProgramFrame(), kProgramReplyLen, job_.Timeouts);
}

void PictureTransfer::PortRefused() {
    report_.Message(GetLangText(2002));
    CommEnd(false);
}

// END expects an ACK; that ACK in EndAfterSuccess ends the run as a success.
void PictureTransfer::EndDue(int64_t) { Send(EndFrame(), kAckReplyLen, job_.Timeouts); }

void PictureTransfer::Reply(const QByteArray& reply, int64_t now) {
    const int echoLen = EchoLen();
    if (state_ == PicStep::LinkSent && CheckProgramReply(reply, echoLen)) {
        CommNextStep(now);
        return;
    }
    if (state_ == PicStep::IdentifySent) {
        RadioIdentity id;
        if (CheckIDReply(reply, echoLen, id)) {
            // The version messages are shown even when the check passes; a refused radio ends the
            // run as failed.
            const VersionCheck check = CheckRadioVersion(id, job_.Mode, 0);
            for (int i = 0; i < check.count; ++i) report_.Message(GetLangText(check.messages[i]));
            if (!check.ok) {
                qCInfo(tzLink) << "picture transfer: radio refused:" << id.Model << id.Version;
                CommEnd(false);
                return;
            }
            CommNextStep(now);
            return;
        }
    }
    if (state_ == PicStep::Blocks) {
        if (job_.Mode == kPicModeWrite && IsAckReply(reply, echoLen)) {
            CommNextStep(now);
            return;
        }
        if (job_.Mode == kPicModeRead && Pic_Check_Read_Reply(reply, echoLen, job_.Kind, offset_)) {
            // The block goes to read_ only; the job's picture is untouched until CommEnd succeeds,
            // so a failed read leaves it as it was.
            std::memcpy(read_->data() + offset_, reply.constData() + echoLen + 6, size_t(kBlockBytes));
            CommNextStep(now);
            return;
        }
    }
    if (state_ == PicStep::EndAfterSuccess && IsAckReply(reply, echoLen)) {
        CommEnd(true);
        return;
    }
    NoReply(now);
}

void PictureTransfer::GiveUp(int64_t) {
    qCInfo(tzLink) << "picture transfer: no accepted reply after three transmissions in step" << int(state_);
    if (state_ == PicStep::EndAfterSuccess) {
        // A radio that does not answer "END" still has the whole picture.
        CommEnd(true);
        return;
    }
    Held();
}

// If the block at 4096 failed, the offset goes back to 4080, and the first NextBlock after the new
// link sends 4096 again.
void PictureTransfer::Retrying(int64_t) {
    // The next step advances past the block in flight: step back so it is sent again.
    if (state_ == PicStep::Blocks) offset_ -= 16;
    SendProgramCmd();
}

void PictureTransfer::CommNextStep(int64_t now) {
    switch (state_) {
    case PicStep::LinkSent:
        state_ = PicStep::IdentifySent;
        Send(IdentifyFrame(), kIdentifyReplyLen, job_.Timeouts);
        return;
    case PicStep::IdentifySent:
    case PicStep::Blocks:
        state_ = PicStep::Blocks;
        NextBlock(now);
        return;
    default:
        return;
    }
}

void PictureTransfer::NextBlock(int64_t now) {
    offset_ += 16;
    // Reaching 40960 means the last block, 40944, was accepted.
    if (offset_ >= kPicBytes) {
        state_ = PicStep::EndAfterSuccess;
        // The radio wants a short pause before "END": a deadline, not a sleep.
        EndAfterPause(now);
        return;
    }
    ShowProgress();
    if (job_.Mode == kPicModeRead)
        Send(PicReadFrame(job_.Kind, offset_), kReadReplyLen, job_.Timeouts);
    else
        Send(PicWriteFrame(job_.Kind, offset_, *job_.Picture), kAckReplyLen, job_.Timeouts);
}

void PictureTransfer::ShowProgress() {
    // Based on the block about to be sent: offset 20480 gives 50. Repeated values are not passed
    // on.
    const int p = std::min(100, static_cast<int>(std::nearbyint(double(offset_) / kPicBytes * 100.0)));
    if (p == progress_) return;
    progress_ = p;
    if (cb_.Progress) cb_.Progress(p);
}

// The link is stopped and the state set to Idle before Ended and Finished run. A read is copied
// into the picture before Finished, so the callback can draw it. An exception from Finished is
// logged and swallowed, so the closing message still appears.
void PictureTransfer::CommEnd(bool success) {
    Stop();
    const int mode = job_.Mode;
    state_ = PicStep::Idle;
    Ended(success);
    if (success && mode == kPicModeRead) {
        job_.Picture->Bin = *read_;
        Bin_To_Pic(*job_.Picture);
    }
    if (cb_.Finished) {
        try {
            cb_.Finished(success);
        } catch (const std::exception& e) {
            qCWarning(tzLink) << "picture transfer: end failed:" << FailureText(e);
        }
    }
    if (mode == kPicModeRead)
        report_.Message(GetLangText(success ? 2004 : 2006));
    else
        report_.Message(GetLangText(success ? 2005 : 2007));
}
