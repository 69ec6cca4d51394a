#pragma once
// The programming transfer as a pure state machine: it is told the time and fed the bytes the port
// delivers, and it answers with the bytes to send and the time by which it wants to hear again. It
// never waits or sleeps itself; the port driver (serial_link.h) and the in-memory tests drive it.
//
// One exchange: the frame is sent after the port's buffers are purged; the reply (behind the echo
// when the cable echoes) is collected in reads of at most the expected length, as the radio's
// driver would deliver them: a read ends when it has the expected bytes, when no byte follows the
// last one within the interval time-out, or, with nothing at all, after the total time-out. A read
// that brings nothing, or a complete reply that no check accepts, sends the frame again; after the
// third transmission the run gives up (text 2003 with Retry and Cancel in the link, identify, read
// and write steps).
//
// The steps: link ("PROGRAM"), identify (model, version and band checked), the passes of the block
// map (the radio-information block checked against the radio password on the way), for a write the
// encoding of the codeplug and one acknowledged write frame per marked block, then "END". Every end,
// successful or not, goes through CommEnd: the progress window is told to close, the port is closed,
// the run's message is shown and the state goes back to idle.
#include "radio/image/codec_context.h"
#include "radio/image/comm_data.h"
#include "radio/link/block_map.h"
#include "radio/link/protocol_frames.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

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

// The port as the core sees it.
class LinkPort {
public:
    virtual ~LinkPort() = default;
    // Drops whatever the port holds in either direction.
    virtual void Purge() = 0;
    // False when the bytes could not be handed to the port.
    virtual bool Write(const QByteArray& bytes) = 0;
    virtual void Close() = 0;
};

// Read time-outs in milliseconds: a read ends intervalMs after its last byte, or, when nothing comes,
// totalConstMs + totalPerByteMs x the bytes asked for after it began.
struct LinkTimeouts {
    int intervalMs = 300;
    int totalConstMs = 300;
    int totalPerByteMs = 300;
};

// What a transfer does and works on.
struct TransferJob {
    int Mode = ModeNone;               // ModeRead, ModeWrite, ModeRadioInfo
    CommObjChoice Objects{0, 1};       // [0] contact database, [1] other data
    int DataBand = 0;                  // the working codeplug's band code (checked on a write)
    bool NoEcho = true;                // the cable does not echo what is sent
    LinkTimeouts Timeouts;
    CommImage* Image = nullptr;        // the radio memory image (cleared by the starter)
    Codeplug* Tables = nullptr;        // the working tables the codecs read and fill
    QString* RadioPassWord = nullptr;  // the password last entered; kept by the program for the run
    // The master encoder and decoder (SetAllCommData, GetAllFromCommData); either may be left empty.
    std::function<void(CodecContext&)> Encode;
    std::function<void(CodecContext&)> Decode;
};

// The job of a read or write of the working tables as the program runs it: the radio image's master
// encoder and decoder do the coding, and the radio must have the band of the tables. The caller
// clears the image before it starts the job.
TransferJob CodeplugTransferJob(int mode, CommObjChoice objects, CommImage& image, Codeplug& tables,
                                QString& radioPassWord);

enum class TransferOutcome { Running, Success, Failed, DecodeFailed };

struct TransferResult {
    TransferOutcome Outcome = TransferOutcome::Running;
    int Mode = ModeNone;
    RadioIdentity Identity;    // what the radio said of itself, once accepted
    int BlocksRead = 0;
    int BlocksWritten = 0;
    int Exchanges = 0;         // frames sent, resends included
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
    // CommEnd, after the port closed and a read was decoded, before the run's message: refill the
    // windows, save the communication log, show the radio information.
    std::function<void(const TransferResult& result)> Finished;
};

// A transfer as the port driver sees it: fed bytes and told the time, it names its next deadline.
class LinkEngine {
public:
    virtual ~LinkEngine() = default;
    virtual void OnBytes(const QByteArray& bytes, int64_t nowMs) = 0;
    virtual void OnTime(int64_t nowMs) = 0;
    // -1 when it waits for nothing.
    virtual int64_t NextDeadline() const = 0;
    virtual bool Running() const = 0;
    // Inside a reply (a question may be open): bytes and time-outs wait until it is done.
    virtual bool InHandler() const = 0;
};

class ProgramLink : public LinkEngine {
public:
    ProgramLink(LinkPort& port, Reporter& reporter);
    ~ProgramLink() override;

    void SetCallbacks(LinkCallbacks callbacks) { cb_ = std::move(callbacks); }

    // Starts the transfer by sending "PROGRAM". False (nothing sent) while another one runs or when
    // the job lacks what its mode needs.
    bool Start(const TransferJob& job, int64_t nowMs);
    // Bytes the port delivered.
    void OnBytes(const QByteArray& bytes, int64_t nowMs) override;
    // The time reached: a read time-out or the pause before "END" may have run out.
    void OnTime(int64_t nowMs) override;
    // When the core next wants OnTime; -1 when it waits for nothing.
    int64_t NextDeadline() const override;

    bool Running() const override { return state_ != LinkState::Idle || running_; }
    LinkState State() const { return state_; }
    int16_t CommState() const { return static_cast<int16_t>(state_); }
    const TransferResult& Result() const { return result_; }
    const BlockMap& Map() const { return *map_; }
    int RetryCount() const { return retry_; }
    bool InHandler() const override { return inHandler_; }

private:
    enum class Check { None, Link, Ack, Identity, Read };

    void SendProgramCmd(int64_t now);
    void SendFrame(const QByteArray& frame, int replyLen, bool resend, int64_t now);
    void ReSend(int64_t now);
    void StartRead(int64_t now);
    void Pump(int64_t now);
    void ReadDone(int64_t now);
    void OnReply(int64_t now);
    void NoReply(int64_t now);
    void GiveUp(int64_t now);
    void CommNextStep(int64_t now);
    void SendReadCmd(int64_t now);
    void SendWriteCmd(int64_t now);
    bool NextPass();
    void SendEndCmd(bool success, int64_t now);
    void CommEnd(bool success, int followUpKey = 0);
    void Step(const QString& text) const;
    void Progress(int percent) const;

    LinkPort& port_;
    Reporter& report_;
    LinkCallbacks cb_;
    std::unique_ptr<BlockMap> map_;
    TransferJob job_;
    TransferResult result_;
    LinkState state_ = LinkState::Idle;
    bool running_ = false;
    bool encodeOK_ = true;

    // The frame in transfer and its reply.
    QByteArray txBuf_;
    int replyLen_ = 0;
    int echoLen_ = 0;
    int expectedLen_ = 0;
    int retry_ = 0;
    int32_t commAddr_ = BlockMap::None;
    QByteArray rxAccum_;

    // The read in progress, and what the port delivered beyond it.
    bool reading_ = false;
    QByteArray readBuf_;
    int64_t readStart_ = 0;
    int64_t lastByte_ = 0;
    QByteArray pending_;

    // "END" goes out a millisecond after the last reply, without holding the thread.
    bool endDue_ = false;
    int64_t endAt_ = 0;

    // Set while a reply is handled: bytes and time-outs that arrive meanwhile (a message box runs
    // its own event loop) wait until the handler is done.
    bool inHandler_ = false;
};
