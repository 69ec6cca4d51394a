/*
 * Builds the recordings frames, checks the radio's replies, keeps the ring of playback commands
 * and drives both transfers on the ToolLink core. StartListRead or StartCommands sets mode_ and
 * sends the first frame; each reply reaches Reply, which hands it to ListReply (mode 1) or
 * CommandReply (mode 2), and an accepted reply lets ReadRecordList send the next frame. Short
 * replies, repeated silence (GiveUp), a refused port and Abort all finish in End, which resets
 * mode and state before calling the window back. Every callback runs inside Guard, so a callback
 * that throws a std::exception is only logged.
 */
#include "tools/recordings/recording_link.h"

#include "platform/reporter.h"
#include "platform/tz_error.h"
#include "radio/link/protocol_frames.h"
#include "tools/recordings/recordings_log.h"

#include <exception>

namespace {

// 'r', the layout flag and 06.
constexpr int kRReplyLen = 3;
// 'H', sixteen ID characters and 06.
constexpr int kHReplyLen = 18;

QByteArray Body(const QByteArray& reply, int echoLen, int length) {
    // The reply must be exactly the echo plus the body: with an echo of 10 and a length of 3, only
    // 13 bytes pass. Anything else gives an empty body, which every checker below treats as
    // refusal.
    if (echoLen < 0 || reply.size() != echoLen + length) return {};
    return reply.mid(echoLen);
}

// The list read uses the frames AprsListCommands(1) builds, with the ceiling raised to
// kMaxRecordings; a claimed count above it is the TooMany case in ListReply.
ListCommands RecordingListCommands() {
    ListCommands c = AprsListCommands(1);
    c.MaxCount = kMaxRecordings;
    return c;
}

}   // namespace

QByteArray KindRecordFrame() { return QByteArrayLiteral("kindrecord"); }
QByteArray RadioIdRequestFrame() { return QByteArrayLiteral("h\x06"); }
QByteArray RecordingFrame() { return QByteArrayLiteral("recording"); }

QByteArray PlayFrame(int32_t index, int action) {
    QByteArray f(8, '\0');
    f[0] = 'Z';
    // The index goes out most significant byte first: 258 gives 00 00 01 02. Going through
    // uint32_t keeps a negative index's bits instead of shifting in its sign.
    for (int i = 0; i < 4; ++i) f[1 + i] = char(uint8_t(uint32_t(index) >> (24 - 8 * i)));
    f[5] = char(action);
    // The sum is taken once 'Z', the index and the action are in place, and before the trailing 06
    // is written.
    f[6] = char(GetCheckSum(f, 0, 5));
    f[7] = '\x06';
    return f;
}

bool CheckReply_r(const QByteArray& reply, int echoLen, int& layout) {
    const QByteArray b = Body(reply, echoLen, kRReplyLen);
    // The empty check guards the indexing: a non-empty body is exactly three bytes. A flag byte
    // above 1 is refused, so layout only ever holds 0 or 1.
    if (b.isEmpty() || b[0] != 'r' || b[2] != '\x06' || uint8_t(b[1]) > 1) return false;
    layout = b[1];
    return true;
}

bool CheckReply_H(const QByteArray& reply, int echoLen, QString& radioId) {
    const QByteArray b = Body(reply, echoLen, kHReplyLen);
    if (b.isEmpty() || b[0] != 'H' || b[17] != '\x06') return false;
    // Each of the sixteen bytes becomes one Latin-1 character, so no byte is refused or merged.
    radioId = QString::fromLatin1(b.mid(1, 16));
    return true;
}

bool PlayQueue::Add(const QString& text, const RecordFile& record) {
    // One slot always stays free so that read_ == write_ can only mean empty: with read_ 0 and
    // write_ 9, Size is 9 and the tenth command is refused.
    if (Size() >= kSlots - 1) return false;
    slots_[size_t(write_)] = {text, record};
    write_ = (write_ + 1) % kSlots;
    return true;
}

PlayCommand PlayQueue::Next() {
    if (Empty()) return {};
    // The slot is copied, not cleared; last_ keeps the text so that End can tell whether the
    // transfer finished with "End".
    PlayCommand c = slots_[size_t(read_)];
    read_ = (read_ + 1) % kSlots;
    last_ = c.Text;
    return c;
}

void PlayQueue::Clear() {
    // Only the positions are reset; old slot contents stay until a later Add overwrites them.
    read_ = write_ = 0;
    last_.clear();
}

// count_ and index_ are declared before reader_, so they already exist when reader_ is built
// around them.
RecordingLink::RecordingLink(LinkPort& port, Reporter& reporter)
    : ToolLink(port), report_(reporter), reader_(RecordingListCommands(), count_, index_) {}

bool RecordingLink::StartListRead(const RecordingJob& job, int64_t) {
    if (Running()) return false;
    // Every result of an earlier read is reset, so a second read starts from an empty list; queue_
    // is nulled so that SendNextCommand sends nothing in mode 1.
    job_ = job;
    count_ = 0;
    index_.clear();
    list_ = RecordListResult{};
    layout_ = 0;
    mode_ = 1;
    queue_ = nullptr;
    Starting();
    Begin(job.NoEcho);
    state_ = RecordingStep::Link;
    // Only this frame is sent with true; every later list frame passes false.
    Handle([&] { SendFrame(ProgramFrame(), kProgramReplyLen, true); });
    return true;
}

bool RecordingLink::StartCommands(PlayQueue& queue, const RecordingJob& job, int64_t) {
    // An empty queue is refused, so a started command transfer always has a frame to send.
    if (Running() || queue.Empty()) return false;
    job_ = job;
    mode_ = 2;
    queue_ = &queue;
    Starting();
    Begin(job.NoEcho);
    // Mode 2 never leaves this state: ReadRecordList returns before its step switch when mode_ is
    // 2.
    state_ = RecordingStep::Link;
    Handle([&] { SendNextCommand(); });
    return true;
}

void RecordingLink::Abort() {
    // End without success, so neither ShowList nor QuitPlayMode is called.
    if (Running()) End(false, QString());
}

template <class F>
void RecordingLink::Guard(const char* step, F&& f) {
    // What the window does with a reply must never take the transfer down with it.
    try {
        f();
    } catch (const std::exception& e) {
        qCWarning(tzRecordings) << "recordings transfer:" << step << "failed:" << FailureText(e);
    }
}

void RecordingLink::PortRefused() { End(false, Text(ToolMessage::PortOpenFailed)); }

bool RecordingLink::ShortReply(const QByteArray& reply, int64_t now) {
    if (CheckSingleByteReply(reply, EchoLen(), 0x0A)) {
        // Counts as one of the two resends.
        NoReply(now);
        return true;
    }
    // In mode 2 "Is Playing!" is the only message.
    if (CheckSingleByteReply(reply, EchoLen(), 0x0B)) {
        report_.Message(QStringLiteral("Is Playing!"));
        End(false, mode_ == 1 ? Text(ToolMessage::ReadFailed) : QString());
        return true;
    }
    return false;
}

void RecordingLink::GiveUp(int64_t) {
    qCInfo(tzRecordings) << "no accepted reply after three transmissions in mode" << mode_ << "state" << int(state_);
    if (mode_ == 1) {
        // A silent radio in the early steps fails the read as a whole; the Index and ListDone
        // steps fall through to the communication failure below.
        if (state_ == RecordingStep::Link || state_ == RecordingStep::Kind || state_ == RecordingStep::Count ||
            state_ == RecordingStep::RadioId) {
            End(false, Text(ToolMessage::ReadFailed));
        } else if (state_ == RecordingStep::PlayMode) {
            // The list is in; only the radio's playback mode did not answer.
            End(true, Text(ToolMessage::ReadCompleted));
        } else {
            End(false, Text(ToolMessage::CommFailed));
        }
        return;
    }
    // In mode 2 silence fails the transfer whatever the queue still holds.
    End(false, Text(ToolMessage::CommFailed));
}

void RecordingLink::Reply(const QByteArray& reply, int64_t now) {
    if (mode_ == 1 ? ListReply(reply) : CommandReply(reply)) {
        // ListReply can itself end the transfer (too many recordings), so the next step goes out
        // only while it still runs.
        if (Running()) ReadRecordList(now);
        return;
    }
    // Short replies are looked at only when the step's own check refused the reply.
    if (!Running() || ShortReply(reply, now)) return;
    // Not what this step waits for: read on; silence then sends the frame again.
    ReadOn(now);
}

bool RecordingLink::ListReply(const QByteArray& reply) {
    const int echoLen = EchoLen();
    switch (state_) {
    case RecordingStep::Link:
        return CheckProgramReply(reply, echoLen);
    case RecordingStep::Kind:
        return CheckReply_r(reply, echoLen, layout_);
    case RecordingStep::Count: {
        int32_t claimed = 0;
        const ListReader::Taken taken = reader_.TakeCount(reply, echoLen, claimed);
        // Ends here and returns false; Reply then finds the transfer stopped and does nothing
        // more.
        if (taken == ListReader::Taken::TooMany) {
            qCWarning(tzRecordings) << "the radio claims" << claimed << "recordings";
            End(false, Text(ToolMessage::ReadFailed));
            return false;
        }
        return taken == ListReader::Taken::Yes;
    }
    case RecordingStep::RadioId:
        return CheckReply_H(reply, echoLen, radioId_);
    case RecordingStep::Index:
        return reader_.TakeIndex(reply, echoLen);
    case RecordingStep::PlayMode:
        if (!CheckProgramReply(reply, echoLen)) return false;
        Guard("play mode", [&] {
            // The window switches to playback before the next step ends the read with "Read
            // Completed.".
            if (cb_.PlayMode) cb_.PlayMode(true);
        });
        return true;
    default:
        return false;
    }
}

bool RecordingLink::CommandReply(const QByteArray& reply) {
    const int echoLen = EchoLen();
    const QByteArray& sent = Frame();
    // The check is chosen by the frame last sent, not by current_.Text.
    if (sent == EndFrame()) {
        if (!CheckProgramReply(reply, echoLen)) return false;
        Guard("list mode", [&] {
            if (cb_.PlayMode) cb_.PlayMode(false);
        });
        return true;
    }
    if (!CheckSingleByteReply(reply, echoLen, 0x06)) return false;
    if (sent.size() == 8 && sent[0] == 'Z') {
        // The action is read back from byte 5 of the frame sent, so the callback reports what the
        // radio acknowledged; current_ still holds that command's record.
        const int action = sent[5];
        Guard("play state", [&] {
            if (cb_.PlayAcknowledged) cb_.PlayAcknowledged(action, current_.Record);
        });
    }
    return true;
}

bool RecordingLink::SendNextCommand() {
    while (queue_) {
        current_ = queue_->Next();
        // Empty text means the queue ran dry; false then lets ReadRecordList end the transfer
        // successfully.
        if (current_.Text.isEmpty()) return false;
        if (current_.Text == QLatin1String("Play") || current_.Text == QLatin1String("Stop")) {
            // The frame carries the recording's own Index, with action 1 for "Play" and 0 for
            // "Stop".
            Send(PlayFrame(current_.Record.Index, current_.Text == QLatin1String("Play") ? 1 : 0), kAckReplyLen,
                 job_.Timeouts);
            return true;
        }
        if (current_.Text == QLatin1String("End")) {
            Send(EndFrame(), kProgramReplyLen, job_.Timeouts);
            return true;
        }
        // A command the queue should never hold: said and skipped.
        report_.Message(QStringLiteral("Digi_Send_Comm_Str Error:") + current_.Text);
    }
    return false;
}

void RecordingLink::ReadRecordList(int64_t) {
    if (mode_ == 2) {
        // Commands added to the queue while the transfer runs are still sent, since the queue is
        // only looked at here after each accepted reply.
        if (!SendNextCommand()) End(true, QString());
        return;
    }
    // The loop lets a step that sends nothing (layout 0 without an ID request, or no index left to
    // ask) go straight on to the next step in the same call.
    for (;;) {
        if (!Running()) return;
        switch (state_) {
        case RecordingStep::Link:
            state_ = RecordingStep::Kind;
            SendFrame(KindRecordFrame(), kRReplyLen, false);
            return;
        case RecordingStep::Kind:
            state_ = RecordingStep::Count;
            SendFrame(reader_.CountRequest().Frame, reader_.CountRequest().ReplyLen, false);
            return;
        case RecordingStep::Count:
            // A count below 1 ends with success, so ShowList still receives the list_ reset at the
            // start, which is empty.
            if (reader_.Count() < 1) {
                state_ = RecordingStep::PlayMode;
                End(true, Text(ToolMessage::ReadCompleted));
                return;
            }
            state_ = RecordingStep::RadioId;
            // Layout 0 asks no ID; state_ is already RadioId, and the continue treats it as the
            // step before the first index request.
            if (layout_ == 1) {
                SendFrame(RadioIdRequestFrame(), kHReplyLen, false);
                return;
            }
            continue;
        case RecordingStep::RadioId:
        case RecordingStep::Index: {
            // NextIndex is told whether this is the first index request of the read.
            const bool first = state_ == RecordingStep::RadioId;
            state_ = RecordingStep::Index;
            ListRequest request;
            if (reader_.NextIndex(first, request)) {
                SendFrame(request.Frame, request.ReplyLen, false);
                return;
            }
            state_ = RecordingStep::ListDone;
            continue;
        }
        case RecordingStep::ListDone:
            state_ = RecordingStep::PlayMode;
            // Only the first count entries of the index are parsed, then filtered by job_.Search
            // and sorted by time.
            list_ = Get_RecList_FromCommData(index_, count_, layout_, job_.Search);
            if (list_.Skipped > 0)
                qCWarning(tzRecordings) << list_.Skipped << "index entries name no calendar date and are left out";
            // A kept list puts the radio into playback mode; its "KZ" 06 reply is accepted in the
            // PlayMode case of ListReply.
            if (!list_.Records.empty()) {
                SendFrame(RecordingFrame(), kProgramReplyLen, false);
                return;
            }
            End(true, Text(ToolMessage::ReadCompleted));
            return;
        case RecordingStep::PlayMode:
            // Reached after the radio accepted "recording".
            End(true, Text(ToolMessage::ReadCompleted));
            return;
        default:
            return;
        }
    }
}

void RecordingLink::End(bool success, const QString& message) {
    Stop();
    // mode_ is copied before being reset because the callbacks below depend on which transfer
    // ended; the reset comes first so every callback sees Mode() 0 and State() Idle.
    const int mode = mode_;
    state_ = RecordingStep::Idle;
    mode_ = 0;
    Ended(success);
    if (success && mode == 1)
        Guard("list", [&] {
            if (cb_.ShowList) cb_.ShowList(list_);
        });
    // Only a successful command transfer whose last command taken was "End" tells the window that
    // playback mode is over.
    if (success && mode == 2 && queue_ && queue_->LastCmd() == QLatin1String("End"))
        Guard("quit play mode", [&] {
            if (cb_.QuitPlayMode) cb_.QuitPlayMode();
        });
    // The message comes last, so the list is shown before "Read Completed." appears.
    if (!message.isEmpty()) report_.Message(message);
}
