#pragma once
// The programming transfer as a pure state machine: it is told the time and fed the bytes the port
// delivers, and it answers with the bytes to send and the time by which it wants to hear again. It
// never waits or sleeps itself; the port driver (serial_link.h) and the in-memory tests drive it.
//
// Each exchange runs on the shared core (link_core.h); a complete reply that no check accepts sends
// the frame again, and after its third transmission in the link, identify, read or write step the
// run gives up: it stops with the outcome GaveUp and the port open, and asks nothing. Its driver
// asks the user (transfer_end.h) and either resumes it, which starts it again at the link, or
// cancels it, which ends it as failed.
//
// The steps: link ("PROGRAM"), identify (model, version and band checked), the passes of the block
// map (the radio-information block checked against the radio password on the way), for a write the
// encoding of the codeplug and one acknowledged write frame per marked block, then "END". Every end,
// successful or not, goes through CommEnd: the progress window is told to close, the port is closed,
// a read is decoded and the state goes back to idle. The run's closing message is its driver's,
// worded from the result (transfer_end.h).
#include "platform/tz_error.h"
#include "radio/image/codec_context.h"
#include "radio/image/comm_data.h"
#include "radio/link/block_map.h"
#include "radio/link/link_core.h"
#include "radio/link/protocol_frames.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

struct Codeplug;
class Reporter;

// The step of a transfer. The numbers are those the communication log and the tools know.
enum class LinkState : int16_t {
    Idle = 0,
    LinkSent = 1,
    IdentifySent = 2,
    Reading = 3,
    Writing = 4,
    EndAfterFailure = 68,
    EndAfterSuccess = 69,
};

// What a transfer does and works on.
struct TransferJob {
    int Mode = ModeNone;           // ModeRead, ModeWrite, ModeRadioInfo
    CommObjChoice Objects{0, 1};   // [0] contact database, [1] other data
    int DataBand = 0;              // the working codeplug's band code (checked on a write)
    bool NoEcho = true;            // the cable does not echo what is sent
    LinkTimeouts Timeouts;
    CommImage* Image = nullptr;         // the radio memory image (cleared by the starter)
    Codeplug* Tables = nullptr;         // the tables a write encodes, or a read decodes into
    QString* RadioPassWord = nullptr;   // the password last entered; kept by the program for the run
    // The master encoder and decoder (SetAllCommData, GetAllFromCommData); either may be left empty.
    std::function<void(CodecContext&)> Encode;
    std::function<void(CodecContext&)> Decode;
};

// The job of a read or write of the working tables as the program runs it: the radio image's master
// encoder and decoder do the coding, and the radio must have the band of the tables. The caller
// clears the image before it starts the job.
TransferJob CodeplugTransferJob(int mode, CommObjChoice objects, CommImage& image, Codeplug& tables,
                                QString& radioPassWord);

enum class TransferOutcome {
    Running,
    Success,
    Failed,         // ended as failed (Failure says why)
    DecodeFailed,   // a read whose decoder failed and said so; the tables it filled hold part of it
    GaveUp,         // no accepted reply after the resends: stopped with the port open, may be retried
    EndFailed,      // the end step itself failed (a decoder or a finishing step threw)
    NotStarted,     // refused before a frame went out (another run, no open port, an unfit job)
};

struct TransferResult {
    TransferOutcome Outcome = TransferOutcome::Running;
    int Mode = ModeNone;
    LinkState FailedIn = LinkState::Idle;   // the step the run failed or gave up in
    // Why the run did not succeed. Its text key is what the end says beyond the mode's failure
    // text: 2002 the port took no bytes, 99005 "END" answered after a failed encoding, 99017 "END"
    // unanswered after a failure; 2003 asks whether to retry a run that gave up.
    std::optional<TzError> Failure;
    RadioIdentity Identity;   // what the radio said of itself, once accepted
    int BlocksRead = 0;
    int BlocksWritten = 0;
    int Exchanges = 0;   // frames sent, resends included
};

// How a transfer speaks to the windows around it. Every member may be left empty.
struct LinkCallbacks {
    // The progress window's percentage (reads and writes only).
    std::function<void(int percent)> Progress;
    // Step texts of the communication log.
    std::function<void(const QString& step)> StepLog;
    // Each frame sent or reply received, raw: the communication log masks the password itself.
    std::function<void(const QByteArray& bytes, bool sent)> FrameLog;
    // The write's contact encoder: a phase key above 0 sets the phase with the bar at 0; key 0 only
    // moves the bar.
    std::function<void(int32_t phaseKey, int32_t percent)> EncodeProgress;
    // The password dialog, pre-filled with and storing into the password: returns whether the
    // dialog showed it (false when it did not load).
    std::function<bool(QString& password)> AskPassword;
    // The radio's identity passed the checks.
    std::function<void(const RadioIdentity& id)> IdentityAccepted;
    // CommEnd, first step: close the progress window.
    std::function<void()> CloseProgress;
    // CommEnd, after the port closed and a read was decoded, before the driver's closing message:
    // refill the windows, save the communication log, show the radio information.
    std::function<void(const TransferResult& result)> Finished;
};

class ProgramLink : public LinkCore {
public:
    ProgramLink(LinkPort& port, Reporter& reporter);
    ~ProgramLink() override;

    void SetCallbacks(LinkCallbacks callbacks) {
        cb_ = std::move(callbacks);
        SetFrameLog(cb_.FrameLog);
    }

    // Starts the transfer by sending "PROGRAM". False (nothing sent) while another one runs or when
    // the job lacks what its mode needs.
    bool Start(const TransferJob& job, int64_t nowMs);
    // After a give-up: starts the run again at the link (the block map from its first pass, a write
    // encoded afresh when its pass comes). False when the run did not give up.
    bool Resume(int64_t nowMs);
    // After a give-up: ends the run as failed through CommEnd. False when the run did not give up.
    bool Cancel(int64_t nowMs);
    // A run that gave up is not running: it waits for Resume or Cancel.
    bool Running() const override { return !GaveUp() && (state_ != LinkState::Idle || LinkCore::Running()); }
    bool GaveUp() const { return result_.Outcome == TransferOutcome::GaveUp; }
    LinkState State() const { return state_; }
    int16_t CommState() const { return static_cast<int16_t>(state_); }
    const TransferResult& Result() const { return result_; }
    const BlockMap& Map() const { return *map_; }

private:
    void Sending(bool resend) override;
    void Reply(const QByteArray& reply, int64_t now) override;
    void GiveUp(int64_t now) override;
    void EndDue(int64_t now) override;
    void PortRefused() override;

    void SendProgramCmd();
    void CommNextStep(int64_t now);
    void SendReadCmd(int64_t now);
    void SendWriteCmd(int64_t now);
    bool NextPass();
    void SendEndCmd(bool success, int64_t now);
    // Ends the run as failed through CommEnd: why, and the key of the text the end adds.
    void FailRun(ErrorKind kind, const QString& why, int textKey = 0);
    void CommEnd(bool success);
    void Step(const QString& text) const;
    void Progress(int percent) const;

    Reporter& report_;
    LinkCallbacks cb_;
    std::unique_ptr<BlockMap> map_;
    TransferJob job_;
    TransferResult result_;
    LinkState state_ = LinkState::Idle;
    bool encodeOK_ = true;
    int32_t commAddr_ = BlockMap::None;
};
