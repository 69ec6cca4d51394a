#pragma once
// The exchange every link transfer is made of, written once: the programming transfer and the tool
// reads derive from LinkCore and keep only their steps and reply checks.
//
// One exchange: the frame is sent after the port's buffers are purged; the reply (behind the echo
// when the cable echoes) is collected in reads of at most the expected length, as the radio's
// driver would deliver them: a read ends when it has the expected bytes, when no byte follows the
// last one within the interval time-out, or, with nothing at all, after the total time-out. Reads
// add up until the reply has its length (a collection past 127 bytes starts again). A read that
// brings nothing sends the frame again; after the third transmission the engine gives up. A port
// whose device is gone (the cable pulled) gives up at once, as the last try would.
//
// The core never waits or sleeps: it is told the time and fed the bytes, and names its next
// deadline. While a reply is handled (a message box may run its own event loop) bytes and time-outs
// that arrive wait until the handler is done.
#include <QByteArray>

#include <cstdint>
#include <functional>

// The port as the core sees it.
class LinkPort {
public:
    virtual ~LinkPort() = default;
    // Drops whatever the port holds in either direction.
    virtual void Purge() = 0;
    // False when the bytes could not be handed to the port.
    virtual bool Write(const QByteArray& bytes) = 0;
    virtual void Close() = 0;
    // The time now, in the milliseconds the engine is told: a frame's reply is timed from its
    // writing, however long the step before it took (an encoder, a question).
    virtual int64_t NowMs() const = 0;
};

// Read time-outs in milliseconds: a read ends intervalMs after its last byte, or, when nothing comes,
// totalConstMs + totalPerByteMs x the bytes asked for after it began.
struct LinkTimeouts {
    int intervalMs = 300;
    int totalConstMs = 300;
    int totalPerByteMs = 300;
};

// The waits a tool's list frames set for themselves: one figure for the interval, the constant and
// each reply byte; 1000 ms for a link frame, 100 ms for the rest.
inline constexpr int kLongReplyWaitMs = 1000;
inline constexpr int kShortReplyWaitMs = 100;
inline constexpr LinkTimeouts ReplyWaits(bool longWait) {
    const int ms = longWait ? kLongReplyWaitMs : kShortReplyWaitMs;
    return {ms, ms, ms};
}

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
    // The port's device is gone: nothing more can be sent or received on it.
    virtual void OnPortLost(int64_t nowMs) = 0;
};

class LinkCore : public LinkEngine {
public:
    LinkCore(const LinkCore&) = delete;
    LinkCore& operator=(const LinkCore&) = delete;

    void OnBytes(const QByteArray& bytes, int64_t nowMs) override;
    // The time reached: a read time-out or the pause before "END" may have run out.
    void OnTime(int64_t nowMs) override;
    int64_t NextDeadline() const override;
    bool Running() const override { return running_; }
    bool InHandler() const override { return inHandler_; }
    // The run gives up at once, as after the last transmission (inside a handler: when it returns).
    void OnPortLost(int64_t nowMs) override;
    // Transmissions of the frame in transfer after its first.
    int RetryCount() const { return retry_; }

protected:
    explicit LinkCore(LinkPort& port) : port_(port) {}

    // Every frame sent and every reply collected (the bytes raw; the debug dump masks secrets).
    void SetFrameLog(std::function<void(const QByteArray& bytes, bool sent)> log) { frameLog_ = std::move(log); }

    // A run begins: nothing held from an earlier one. `noEcho`: the cable does not echo.
    void Begin(bool noEcho);
    // Runs f as a handler: bytes and time-outs wait until it returns.
    template <class F>
    void Handle(F&& f) {
        inHandler_ = true;
        f();
        if (lost_ && !lossTaken_ && running_) TakeLoss();
        inHandler_ = false;
    }
    // Sends a new frame and reads its reply of replyLen bytes behind the echo.
    void Send(const QByteArray& frame, int replyLen, const LinkTimeouts& waits);
    // The same with the waits a list frame sets for itself (ReplyWaits): long or short for the
    // frame, and long for its resends only when it is the link frame "PROGRAM".
    void SendFrame(const QByteArray& frame, int replyLen, bool longWait);
    // Writes a frame that awaits no reply.
    void SendUnanswered(const QByteArray& frame);
    // Nothing or nothing acceptable came: the frame again, or GiveUp after its third transmission.
    void NoReply(int64_t now);
    // The reply so far is not the one awaited: keep reading; silence then sends the frame again.
    void ReadOn(int64_t now);
    // "END" is due a millisecond from now (the radio wants the pause); EndDue is called then.
    void EndAfterPause(int64_t now);
    // Closes the port and drops everything in flight.
    void Stop();
    // Stops reading and waiting but keeps the port open: the run can go on with Resume.
    void Hold();
    // A held run goes on (its next frame is sent by the caller); a lost port stays lost.
    void Resume() { running_ = true; }

    const QByteArray& Frame() const { return txBuf_; }
    int EchoLen() const { return echoLen_; }

    // Before each transmission of the frame (a resend too).
    virtual void Sending(bool /*resend*/) {}
    // A reply of the expected length (echo included).
    virtual void Reply(const QByteArray& reply, int64_t now) = 0;
    // The radio fell silent before the reply had its length; true when the engine took it as an
    // answer of its own.
    virtual bool ShortReply(const QByteArray& /*part*/, int64_t /*now*/) { return false; }
    virtual void GiveUp(int64_t now) = 0;
    virtual void EndDue(int64_t now) = 0;
    // The port took no bytes.
    virtual void PortRefused() = 0;

private:
    void SendWith(const QByteArray& frame, int replyLen, const LinkTimeouts& waits, const LinkTimeouts& resendWaits);
    void Transmit(bool resend);
    void TakeLoss();
    void StartRead(int64_t now);
    void Pump(int64_t now);
    void ReadDone(int64_t now);
    void LogFrame(const QByteArray& bytes, bool sent) const;

    LinkPort& port_;
    std::function<void(const QByteArray&, bool)> frameLog_;
    bool running_ = false;
    bool noEcho_ = true;
    bool inHandler_ = false;

    // The frame in transfer and its reply.
    QByteArray txBuf_;
    int replyLen_ = 0;
    int echoLen_ = 0;
    int expectedLen_ = 0;
    int retry_ = 0;
    LinkTimeouts waits_;
    LinkTimeouts resendWaits_;
    QByteArray rxAccum_;

    // The read in progress, and what the port delivered beyond it.
    bool reading_ = false;
    QByteArray readBuf_;
    int64_t readStart_ = 0;
    int64_t lastByte_ = 0;
    QByteArray pending_;

    bool endDue_ = false;
    int64_t endAt_ = 0;

    // The port's device went away; the run has given up on it once it is taken.
    bool lost_ = false;
    bool lossTaken_ = false;
    int64_t lostAt_ = 0;
};
