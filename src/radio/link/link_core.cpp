/*
 * Runs one request-reply exchange at a time on a LinkPort. Send and SendFrame store the frame with
 * its waits, and Transmit purges the port and writes. Pump moves bytes from pending_ into
 * readBuf_, and ReadDone gathers them into rxAccum_, handing a full reply to Reply and a short one
 * to ShortReply. OnTime drives the read time-outs and the pause before EndDue, using NextDeadline.
 * Every call into the derived class runs inside Handle, so bytes arriving meanwhile only collect
 * in pending_, and a lost port is taken once the handler returns.
 */
#include "radio/link/link_core.h"

#include "radio/link/link_log.h"
#include "radio/link/protocol_frames.h"

#include <algorithm>

void LinkCore::Begin(bool noEcho) {
    running_ = true;
    noEcho_ = noEcho;
    endDue_ = false;
    lost_ = false;
    lossTaken_ = false;
    // Bytes held from an earlier run would otherwise be taken as the start of the first reply.
    pending_.clear();
}

void LinkCore::LogFrame(const QByteArray& bytes, bool sent) const {
    qCDebug(tzLink).noquote() << (sent ? "sent" : "received") << MaskedFrameText(bytes);
    if (frameLog_) frameLog_(bytes, sent);
}

void LinkCore::Send(const QByteArray& frame, int replyLen, const LinkTimeouts& waits) {
    SendWith(frame, replyLen, waits, waits);
}

void LinkCore::SendFrame(const QByteArray& frame, int replyLen, bool longWait) {
    // The resends get long waits only for the program frame, whatever longWait says for the first
    // transmission.
    SendWith(frame, replyLen, ReplyWaits(longWait), ReplyWaits(frame == ProgramFrame()));
}

void LinkCore::SendWith(const QByteArray& frame, int replyLen, const LinkTimeouts& waits,
                        const LinkTimeouts& resendWaits) {
    txBuf_ = frame;
    replyLen_ = replyLen;
    waits_ = waits;
    resendWaits_ = resendWaits;
    retry_ = 0;
    // An echoing cable returns the frame before the reply, so the frame's size is added to the
    // length awaited. With noEcho only the reply is counted.
    echoLen_ = noEcho_ ? 0 : int(frame.size());
    Transmit(false);
}

void LinkCore::Transmit(bool resend) {
    if (lost_) {
        // A frame asked for after the run gave up on the lost port (Retry) cannot go anywhere.
        if (lossTaken_)
            PortRefused();
        else if (!inHandler_)
            TakeLoss();
        return;
    }
    // From the first resend on, waits_ holds the resend waits until the next SendWith.
    if (resend) waits_ = resendWaits_;
    Sending(resend);
    // Clearing the collection, purging the port and dropping pending_ before the write keeps stale
    // bytes of an earlier try from counting toward this reply.
    rxAccum_.clear();
    expectedLen_ = echoLen_ + replyLen_;
    port_.Purge();
    pending_.clear();
    LogFrame(txBuf_, true);
    if (!port_.Write(txBuf_)) {
        qCWarning(tzLink) << "the port took no bytes";
        PortRefused();
        return;
    }
    StartRead(port_.NowMs());
}

void LinkCore::SendUnanswered(const QByteArray& frame) {
    LogFrame(frame, true);
    (void)port_.Write(frame);
}

void LinkCore::NoReply(int64_t now) {
    // retry_ is 0 on the first try and rises to 1 and 2 on the resends. So silence after the third
    // transmission gives up.
    if (retry_ >= 2) {
        GiveUp(now);
        return;
    }
    ++retry_;
    Transmit(true);
}

void LinkCore::StartRead(int64_t now) {
    reading_ = true;
    readBuf_.clear();
    readStart_ = now;
    lastByte_ = now;
}

void LinkCore::ReadOn(int64_t now) { StartRead(now); }

void LinkCore::EndAfterPause(int64_t now) {
    reading_ = false;
    endDue_ = true;
    // reading_ goes false, so NextDeadline returns endAt_ and OnTime calls EndDue one millisecond
    // later.
    endAt_ = now + 1;
}

void LinkCore::OnPortLost(int64_t now) {
    if (!running_ || lost_) return;
    lost_ = true;
    lostAt_ = now;
    qCWarning(tzLink) << "the port's device is gone";
    // Taken as a handler returns: this empty one, or the one running now.
    if (!inHandler_) Handle([] {});
}

void LinkCore::TakeLoss() {
    lossTaken_ = true;
    reading_ = false;
    endDue_ = false;
    pending_.clear();
    GiveUp(lostAt_);
}

void LinkCore::Stop() {
    port_.Close();
    Hold();
}

void LinkCore::Hold() {
    reading_ = false;
    endDue_ = false;
    pending_.clear();
    running_ = false;
}

int64_t LinkCore::NextDeadline() const {
    if (endDue_) return endAt_;
    if (!reading_) return -1;
    // With the default waits and 10 bytes expected, an empty read ends 300 + 300 × 10 = 3300 ms
    // after it began. Once a byte has come, it ends 300 ms after the last one.
    if (!readBuf_.isEmpty()) return lastByte_ + waits_.intervalMs;
    return readStart_ + waits_.totalConstMs + int64_t(waits_.totalPerByteMs) * expectedLen_;
}

void LinkCore::OnBytes(const QByteArray& bytes, int64_t now) {
    if (!running_) return;
    pending_ += bytes;
    if (!inHandler_) Pump(now);
}

void LinkCore::OnTime(int64_t now) {
    // Time that comes during a handler is ignored here; the deadline is seen again on the next
    // call.
    if (!running_ || inHandler_) return;
    const int64_t due = NextDeadline();
    if (due < 0 || now < due) return;
    Handle([&] {
        if (endDue_) {
            endDue_ = false;
            EndDue(now);
        } else {
            ReadDone(now);
        }
    });
    // After the handler has run, Pump feeds bytes that arrived during it into whatever read the
    // handler started.
    Pump(now);
}

void LinkCore::Pump(int64_t now) {
    Handle([&] {
        while (running_ && reading_ && !pending_.isEmpty()) {
            // The take is bounded by what the read still lacks, so a read never holds more than
            // expectedLen_. With 10 expected, 4 held and 9 pending, it takes 6 and leaves 3 for
            // the next read.
            const qsizetype take = std::min<qsizetype>(expectedLen_ - readBuf_.size(), pending_.size());
            readBuf_ += pending_.left(take);
            pending_.remove(0, take);
            lastByte_ = now;
            if (readBuf_.size() >= expectedLen_) ReadDone(now);
        }
    });
}

void LinkCore::ReadDone(int64_t now) {
    reading_ = false;
    if (readBuf_.isEmpty()) {
        NoReply(now);
        return;
    }
    // Replies, echo included, are at most 127 bytes: more starts the collection again.
    if (rxAccum_.size() + readBuf_.size() > kMaxReplyBytes) rxAccum_.clear();
    rxAccum_ += readBuf_;
    readBuf_.clear();
    // The whole collection is logged each time, so a reply built from several reads appears once
    // per read.
    LogFrame(rxAccum_, false);
    if (rxAccum_.size() < expectedLen_) {
        // Only a read that ran out of time can end short of the length.
        if (!ShortReply(QByteArray(rxAccum_), now)) StartRead(now);
        return;
    }
    // The collection is emptied before Reply, so a frame sent from inside Reply starts clean.
    const QByteArray reply = rxAccum_;
    rxAccum_.clear();
    Reply(reply, now);
}
