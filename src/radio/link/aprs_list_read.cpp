/*
 * Reads the radio's received APRS reports as a step machine on ToolLink. Start resets the list
 * state in lists_ and sends the link frame. Each reply goes to Reply, which hands it to the list
 * reader of the current step; an accepted reply lets ReadAprsRecords move state_ on and send the
 * next request. The window callbacks receive lists_ at the headers and decode steps, each call
 * wrapped by Guard. Single-byte answers, silence, refusal and completion all finish through End,
 * the only place state_ goes back to Idle.
 */
#include "radio/link/aprs_list_read.h"

#include "app/lang_text.h"
#include "platform/reporter.h"
#include "platform/tz_error.h"
#include "radio/link/day_log.h"
#include "radio/link/link_log.h"
#include "radio/link/protocol_frames.h"

#include <QDir>

#include <exception>

AprsListRead::AprsListRead(LinkPort& port, Reporter& reporter) : ToolLink(port), report_(reporter) {}

// Refuses to start while a read runs. The counts and index vectors are emptied in place, the
// day-log warning is rearmed for this read, and the link frame goes out before state_ leaves Idle
// for Link.
bool AprsListRead::Start(const AprsReadJob& job, int64_t) {
    if (Running()) return false;
    job_ = job;
    lists_.ListCount1 = 0;
    lists_.ListCount2 = 0;
    lists_.ListIndex1.clear();
    lists_.ListIndex2.clear();
    Starting();
    dayLogReported_ = false;
    Begin(job.NoEcho);
    state_ = AprsReadStep::Link;
    Handle([&] { SendFrame(KAprsFrame(), 3, true); });
    return true;
}

void AprsListRead::Abort() {
    if (Running()) End(false, QString());
}

template <class F>
void AprsListRead::Guard(const char* step, F&& f) {
    // What the windows do with the reports must never take the transfer down with it.
    try {
        f();
    } catch (const std::exception& e) {
        qCWarning(tzLink) << "APRS read:" << step << "failed:" << FailureText(e);
    }
}

// Writes nothing unless the job asked for a packet log. On a failed write the user sees text 99113
// and today's day-log path in native separators, at most once per read because dayLogReported_
// stays set until the next Start.
void AprsListRead::DayLog(const QString& tag) {
    if (!job_.PacketLog) return;
    if (Save_CommLog(tag, Get_HexBytesStr(Frame())) || dayLogReported_) return;
    // Said once per read; the frames still go out.
    dayLogReported_ = true;
    qCWarning(tzLink) << "cannot write the day log";
    report_.Message(GetLangText(99113) + QStringLiteral("\n\n") +
                    QDir::toNativeSeparators(DayLogFilePath(QDate::currentDate())));
}

// On a resend the frame is logged twice: first under the resend tag, then under the plain send
// tag.
void AprsListRead::Sending(bool resend) {
    if (resend) DayLog(QStringLiteral("Data Re Send"));
    DayLog(QStringLiteral("Data Send"));
}

void AprsListRead::PortRefused() { End(false, ToolMessageText(ToolMessage::PortOpenFailed)); }

// Runs once the pause set by EndAfterPause has passed. The read counts as a success even though
// nothing confirms the END frame.
void AprsListRead::EndDue(int64_t) {
    // "END" awaits no reply.
    SendUnanswered(EndFrame());
    End(true, QStringLiteral("Read Aprs Information Success!"));
}

// True when the reply was one of the radio's single-byte answers and has been handled. False sends
// the caller on to ReadOn, which waits for more bytes.
bool AprsListRead::ShortReply(const QByteArray& reply, int64_t now) {
    // A lone byte after which the radio fell silent is one of its single-byte answers.
    if (CheckSingleByteReply(reply, EchoLen(), 0x0A)) {
        // Counts as one of the two resends.
        NoReply(now);
        return true;
    }
    if (CheckSingleByteReply(reply, EchoLen(), 0x0B)) {
        report_.Message(QStringLiteral("Is Playing!"));
        End(false, ToolMessageText(ToolMessage::ReadFailed));
        return true;
    }
    return false;
}

// The steps up to Index1Start (Idle, Link, Count1, and the moment before the first list-1 index
// request) report a read failure. Every later step reports a communication failure.
void AprsListRead::GiveUp(int64_t) {
    qCInfo(tzLink) << "APRS read: no accepted reply after three transmissions in step" << int(state_);
    End(false,
        ToolMessageText(state_ <= AprsReadStep::Index1Start ? ToolMessage::ReadFailed : ToolMessage::CommFailed));
}

// Only the reader that belongs to state_ judges the reply. For example, in Count2 list 2 takes the
// count: TooMany ends the read with a message, Yes moves on through ReadAprsRecords, and anything
// else falls to ShortReply. In the content steps, the progress and chunk callbacks get the
// reader's current record and offset, each behind Guard.
void AprsListRead::Reply(const QByteArray& reply, int64_t now) {
    const int echoLen = EchoLen();
    bool accepted = false;
    switch (state_) {
    case AprsReadStep::Link:
        accepted = CheckKAprsReply(reply, Frame(), echoLen);
        break;
    case AprsReadStep::Count1:
    case AprsReadStep::Count2: {
        const int list = state_ == AprsReadStep::Count1 ? 1 : 2;
        int32_t count = 0;
        const ListReader::Taken taken = (list == 1 ? list1_ : list2_).TakeCount(reply, echoLen, count);
        if (taken == ListReader::Taken::TooMany) {
            qCWarning(tzLink) << "APRS read: list" << list << "claims" << count << "reports";
            report_.Message(ToolMessageText(ToolMessage::TooManyReports));
            End(false, ToolMessageText(ToolMessage::ReadFailed));
            return;
        }
        accepted = taken == ListReader::Taken::Yes;
        break;
    }
    case AprsReadStep::Index1:
    case AprsReadStep::Index2:
        accepted = (state_ == AprsReadStep::Index1 ? list1_ : list2_).TakeIndex(reply, echoLen);
        break;
    case AprsReadStep::Content1:
    case AprsReadStep::Content2: {
        const int list = state_ == AprsReadStep::Content1 ? 1 : 2;
        const ListReader& r = list == 1 ? list1_ : list2_;
        QByteArray chunk;
        accepted = r.TakeChunk(reply, echoLen, chunk);
        if (!accepted) break;
        Guard("progress", [&] {
            if (cb_.Progress) cb_.Progress(r.Record(), r.Count());
        });
        Guard("content", [&] {
            if (cb_.StoreData) cb_.StoreData(list, r.Record(), r.Offset(), chunk);
        });
        break;
    }
    default:
        break;
    }
    if (accepted) {
        ReadAprsRecords(now);
        return;
    }
    if (ShortReply(reply, now)) return;
    // Not what this step waits for: read on; silence then sends the frame again.
    ReadOn(now);
}

// The expected reply length comes from the request, so every list request sets its own.
void AprsListRead::SendRequest(const ListRequest& request) { SendFrame(request.Frame, request.ReplyLen, false); }

// The phase whose first request goes out in step `first` and the rest in step `rest`: the index of a
// list (chunks false) or its content. False once the phase has nothing more to ask.
bool AprsListRead::ListPhase(AprsReadStep first, AprsReadStep rest, bool chunks) {
    // starting is true only on the phase's first call, so the reader begins from its start.
    // Setting state_ to rest makes later calls continue where it left off. The reader is list 1
    // for Index1Start and Content1Start and list 2 for the other phases.
    const bool starting = state_ == first;
    state_ = rest;
    ListReader& r = first == AprsReadStep::Index1Start || first == AprsReadStep::Content1Start ? list1_ : list2_;
    ListRequest request;
    if (!(chunks ? r.NextChunk(starting, request) : r.NextIndex(starting, request))) return false;
    SendRequest(request);
    return true;
}

// Steps that send nothing advance with continue, and every branch that sends a frame returns to
// wait for its reply. Example: after an accepted Count1 reply, Count1 becomes Index1Start, and
// ListPhase sends the first index request, sets Index1 and returns. The Running check stops the
// loop once the read has ended, for example after a callback aborted it.
void AprsListRead::ReadAprsRecords(int64_t now) {
    for (;;) {
        if (!Running()) return;
        switch (state_) {
        case AprsReadStep::Link:
            state_ = AprsReadStep::Count1;
            SendRequest(list1_.CountRequest());
            return;
        case AprsReadStep::Count1:
            state_ = AprsReadStep::Index1Start;
            continue;
        case AprsReadStep::Index1Start:
        case AprsReadStep::Index1:
            if (ListPhase(AprsReadStep::Index1Start, AprsReadStep::Index1, false)) return;
            state_ = AprsReadStep::Count2Start;
            continue;
        case AprsReadStep::Count2Start:
            state_ = AprsReadStep::Count2;
            SendRequest(list2_.CountRequest());
            return;
        case AprsReadStep::Count2:
            state_ = AprsReadStep::Index2Start;
            continue;
        case AprsReadStep::Index2Start:
        case AprsReadStep::Index2:
            if (ListPhase(AprsReadStep::Index2Start, AprsReadStep::Index2, false)) return;
            state_ = AprsReadStep::Headers;
            continue;
        case AprsReadStep::Headers:
            state_ = AprsReadStep::Content1Start;
            Guard("headers", [&] {
                if (cb_.IndexesDone) cb_.IndexesDone(lists_);
            });
            continue;
        case AprsReadStep::Content1Start:
        case AprsReadStep::Content1:
            if (ListPhase(AprsReadStep::Content1Start, AprsReadStep::Content1, true)) return;
            state_ = AprsReadStep::Content2Start;
            continue;
        case AprsReadStep::Content2Start:
        case AprsReadStep::Content2:
            if (ListPhase(AprsReadStep::Content2Start, AprsReadStep::Content2, true)) return;
            state_ = AprsReadStep::Decode;
            continue;
        case AprsReadStep::Decode:
            state_ = AprsReadStep::Grids;
            Guard("files and decoding", [&] {
                if (cb_.ListsDone) cb_.ListsDone(lists_);
            });
            continue;
        case AprsReadStep::Grids:
            Guard("grids", [&] {
                if (cb_.ShowGrids) cb_.ShowGrids();
            });
            // The radio wants a short pause before "END": a deadline, not a sleep.
            EndAfterPause(now);
            return;
        default:
            return;
        }
    }
}

// The link is stopped and state_ reset before the end is announced. The message is shown only when
// non-empty, so Abort closes the read silently.
void AprsListRead::End(bool success, const QString& message) {
    Stop();
    state_ = AprsReadStep::Idle;
    Ended(success);
    if (!message.isEmpty()) report_.Message(message);
}
