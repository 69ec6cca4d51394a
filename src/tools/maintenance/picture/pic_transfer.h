#pragma once
// Moving one picture between the buffer and the radio, a pure state machine on the shared link core
// (told the time and fed the bytes). The radio keeps each picture as the 40960 bytes of the buffer
// from its base address: the boot picture at 0x02AC0000, the standby backgrounds at 0x02B00000 and
// 0x02B80000. A transfer is the programming protocol's:
//
//   1 "PROGRAM" -> "KZ" 06      2 identify 02 -> model "VE62402", version "V101" (no band check)
//   3 one frame per 16-byte block, offsets 0, 16 ... 40944 in order:
//       read   'R' a3 a2 a1 a0 10                -> 'W' a3 a2 a1 a0 10 d0..d15 sum 06 (24 bytes)
//       write  'W' a3 a2 a1 a0 10 d0..d15 sum 06  -> 06
//   69 "END" -> 06
//
// sum is the 8-bit sum of the address, length and data bytes. A read reply is taken only when it is
// exactly 24 bytes behind the echo and names the block asked, so a late reply to an earlier frame is
// never stored as the current block. A frame without an accepted reply is sent twice more; then the
// transfer holds for the runner's choice: Retry (the link and identity again, and the transfer goes
// on at the block that failed: no block is left out) or Cancel. A read gathers the blocks apart and changes the buffer
// only when the whole picture came; a failed write leaves the radio with the blocks written so far.
#include "radio/link/tool_link.h"
#include "tools/maintenance/picture/pic_buffer.h"

#include <QByteArray>

#include <cstdint>
#include <functional>
#include <memory>

class Reporter;

inline constexpr int kPicModeRead = 7;
inline constexpr int kPicModeWrite = 8;

// The picture's base address in the radio.
uint32_t PicBaseAddress(PicKind kind);
// The frames of block `offset` of the picture.
QByteArray PicReadFrame(PicKind kind, int32_t offset);
QByteArray PicWriteFrame(PicKind kind, int32_t offset, const PicState& pic);
// A read reply for block `offset`: exact length, 'W', address, length 16, checksum, 06.
bool Pic_Check_Read_Reply(const QByteArray& reply, int echoLen, PicKind kind, int32_t offset);

struct PicTransferJob {
    int Mode = kPicModeRead;   // kPicModeRead or kPicModeWrite
    PicKind Kind = PicKind::Boot;
    bool NoEcho = true;
    LinkTimeouts Timeouts;
    PicState* Picture = nullptr;   // written from, or filled on a successful read
};

struct PicTransferCallbacks {
    // The window's progress bar, 0 to 100; called when the value changes.
    std::function<void(int percent)> Progress;
    // The session ended, before its message: the port is closed and, after a read, the buffer and
    // preview hold the picture. Hide the bar, redraw.
    std::function<void(bool success)> Finished;
    std::function<void(const QByteArray& bytes, bool sent)> FrameLog;
};

enum class PicStep : int16_t { Idle = 0, LinkSent = 1, IdentifySent = 2, Blocks = 3, EndAfterSuccess = 69 };

class PictureTransfer : public ToolLink {
public:
    PictureTransfer(LinkPort& port, Reporter& reporter);

    void SetCallbacks(PicTransferCallbacks callbacks) {
        cb_ = std::move(callbacks);
        SetFrameLog(cb_.FrameLog);
    }
    // Sends "PROGRAM". False (nothing sent) while a transfer runs or the job is incomplete.
    bool Start(const PicTransferJob& job, int64_t nowMs);
    PicStep State() const { return state_; }
    // Offset of the block in flight (-16 before the first).
    int32_t Offset() const { return offset_; }

private:
    void Reply(const QByteArray& reply, int64_t now) override;
    void GiveUp(int64_t now) override;
    void EndDue(int64_t now) override;
    void PortRefused() override;
    void Retrying(int64_t now) override;
    void Cancelled() override { CommEnd(false); }

    void SendProgramCmd();
    void CommNextStep(int64_t now);
    void NextBlock(int64_t now);
    void ShowProgress();
    void CommEnd(bool success);

    Reporter& report_;
    PicTransferCallbacks cb_;
    PicTransferJob job_;
    std::unique_ptr<std::array<uint8_t, kPicBytes>> read_;   // the blocks of a read so far
    PicStep state_ = PicStep::Idle;
    int32_t offset_ = -16;
    int progress_ = 0;
};
