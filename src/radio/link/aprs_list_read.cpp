#include "radio/link/aprs_list_read.h"

#include "app/lang_text.h"
#include "platform/reporter.h"
#include "platform/tz_error.h"
#include "radio/link/day_log.h"
#include "radio/link/link_log.h"
#include "radio/link/protocol_frames.h"

#include <QDir>

#include <exception>

AprsListRead::AprsListRead(LinkPort& port, Reporter& reporter) : LinkCore(port), report_(reporter) {}

bool AprsListRead::Start(const AprsReadJob& job, int64_t) {
    if (Running()) return false;
    job_ = job;
    lists_.ListCount1 = 0;
    lists_.ListCount2 = 0;
    lists_.ListIndex1.clear();
    lists_.ListIndex2.clear();
    outcome_ = AprsReadOutcome::Running;
    dayLogReported_ = false;
    Begin(job.NoEcho);
    state_ = 1;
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

void AprsListRead::DayLog(const QString& tag) {
    if (!job_.PacketLog) return;
    if (Save_CommLog(tag, Get_HexBytesStr(Frame())) || dayLogReported_) return;
    // Said once per read; the frames still go out.
    dayLogReported_ = true;
    qCWarning(tzLink) << "cannot write the day log";
    report_.Message(GetLangText(99113) + QStringLiteral("\n\n") +
                    QDir::toNativeSeparators(DayLogFilePath(QDate::currentDate())));
}

void AprsListRead::Sending(bool resend) {
    if (resend) DayLog(QStringLiteral("Data Re Send"));
    DayLog(QStringLiteral("Data Send"));
}

void AprsListRead::PortRefused() { End(false, ToolMessageText(ToolMessage::PortOpenFailed)); }

void AprsListRead::EndDue(int64_t) {
    // "END" awaits no reply.
    SendUnanswered(EndFrame());
    End(true, QStringLiteral("Read Aprs Information Success!"));
}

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

void AprsListRead::GiveUp(int64_t) {
    qCInfo(tzLink) << "APRS read: no accepted reply after three transmissions in step" << state_;
    End(false, ToolMessageText(state_ <= 3 ? ToolMessage::ReadFailed : ToolMessage::CommFailed));
}

void AprsListRead::Reply(const QByteArray& reply, int64_t now) {
    const int echoLen = EchoLen();
    bool accepted = false;
    switch (state_) {
    case 1:
        accepted = CheckKAprsReply(reply, Frame(), echoLen);
        break;
    case 2:
    case 6: {
        const int list = state_ == 2 ? 1 : 2;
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
    case 4:
    case 8:
        accepted = (state_ == 4 ? list1_ : list2_).TakeIndex(reply, echoLen);
        break;
    case 11:
    case 13: {
        const int list = state_ == 11 ? 1 : 2;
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

void AprsListRead::SendRequest(const ListRequest& request) {
    SendFrame(request.Frame, request.ReplyLen, false);
}

// The phase whose first request goes out in state `first` and the rest in the state after it: the
// index of a list (chunks false) or its content. False once the phase has nothing more to ask.
bool AprsListRead::ListPhase(int first, bool chunks) {
    const bool starting = state_ == first;
    state_ = int16_t(first + 1);
    ListReader& r = first == 3 || first == 10 ? list1_ : list2_;
    ListRequest request;
    if (!(chunks ? r.NextChunk(starting, request) : r.NextIndex(starting, request))) return false;
    SendRequest(request);
    return true;
}

void AprsListRead::ReadAprsRecords(int64_t now) {
    for (;;) {
        if (!Running()) return;
        switch (state_) {
        case 1:
            state_ = 2;
            SendRequest(list1_.CountRequest());
            return;
        case 2: state_ = 3; continue;
        case 3:
        case 4:
            if (ListPhase(3, false)) return;
            state_ = 5;
            continue;
        case 5:
            state_ = 6;
            SendRequest(list2_.CountRequest());
            return;
        case 6: state_ = 7; continue;
        case 7:
        case 8:
            if (ListPhase(7, false)) return;
            state_ = 9;
            continue;
        case 9:
            state_ = 10;
            Guard("headers", [&] {
                if (cb_.IndexesDone) cb_.IndexesDone(lists_);
            });
            continue;
        case 10:
        case 11:
            if (ListPhase(10, true)) return;
            state_ = 12;
            continue;
        case 12:
        case 13:
            if (ListPhase(12, true)) return;
            state_ = 14;
            continue;
        case 14:
            state_ = 68;
            Guard("files and decoding", [&] {
                if (cb_.ListsDone) cb_.ListsDone(lists_);
            });
            continue;
        case 68:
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

void AprsListRead::End(bool success, const QString& message) {
    Stop();
    state_ = 0;
    outcome_ = success ? AprsReadOutcome::Success : AprsReadOutcome::Failed;
    if (!message.isEmpty()) report_.Message(message);
}
