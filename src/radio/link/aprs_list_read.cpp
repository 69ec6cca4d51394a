#include "radio/link/aprs_list_read.h"

#include "app/lang_text.h"
#include "platform/reporter.h"
#include "radio/link/day_log.h"
#include "radio/link/link_log.h"
#include "radio/link/protocol_frames.h"

#include <QDir>

#include <algorithm>
#include <exception>

AprsListRead::AprsListRead(LinkPort& port, Reporter& reporter) : port_(port), report_(reporter) {}

bool AprsListRead::Start(const AprsReadJob& job, int64_t now) {
    if (running_) return false;
    job_ = job;
    lists_.ListCount1 = 0;
    lists_.ListCount2 = 0;
    lists_.ListIndex1.clear();
    lists_.ListIndex2.clear();
    running_ = true;
    outcome_ = AprsReadOutcome::Running;
    dayLogReported_ = false;
    endDue_ = false;
    pending_.clear();
    inHandler_ = true;
    state_ = 1;
    SendFrame(KAprsFrame(), 3, job_.LongWaitMs, false, now);
    inHandler_ = false;
    return true;
}

void AprsListRead::Abort() {
    if (running_) End(false, QString());
}

template <class F>
void AprsListRead::Guard(const char* step, F&& f) {
    // What the windows do with the reports must never take the transfer down with it.
    try {
        f();
    } catch (const std::exception& e) {
        qCWarning(tzLink) << "APRS read:" << step << "failed:" << e.what();
    }
}

void AprsListRead::DayLog(const QString& tag) {
    if (!job_.PacketLog) return;
    if (Save_CommLog(tag, Get_HexBytesStr(txBuf_)) || dayLogReported_) return;
    // Said once per read; the frames still go out.
    dayLogReported_ = true;
    qCWarning(tzLink) << "cannot write the day log";
    report_.Message(GetLangText(99113) + QStringLiteral("\n\n") +
                    QDir::toNativeSeparators(DayLogFilePath(QDate::currentDate())));
}

void AprsListRead::SendFrame(const QByteArray& frame, int replyLen, int waitMs, bool resend, int64_t now) {
    if (!resend) {
        txBuf_ = frame;
        replyLen_ = replyLen;
        waitMs_ = waitMs;
        retry_ = 0;
        echoLen_ = job_.NoEcho ? 0 : int(frame.size());
    } else {
        DayLog(QStringLiteral("Data Re Send"));
        waitMs_ = job_.ShortWaitMs;   // a resend waits the short time
    }
    DayLog(QStringLiteral("Data Send"));
    rxAccum_.clear();
    expectedLen_ = echoLen_ + replyLen_;
    port_.Purge();
    pending_.clear();
    if (cb_.FrameLog) cb_.FrameLog(txBuf_, true);
    if (!port_.Write(txBuf_)) {
        qCWarning(tzLink) << "the port took no bytes";
        End(false, ToolMessageText(ToolMessage::PortOpenFailed));
        return;
    }
    StartRead(now);
}

void AprsListRead::ReSend(int64_t now) {
    ++retry_;
    SendFrame(txBuf_, replyLen_, waitMs_, true, now);
}

void AprsListRead::StartRead(int64_t now) {
    reading_ = true;
    readBuf_.clear();
    readStart_ = now;
    lastByte_ = now;
}

int64_t AprsListRead::NextDeadline() const {
    if (endDue_) return endAt_;
    if (!reading_) return -1;
    if (!readBuf_.isEmpty()) return lastByte_ + job_.IntervalMs;
    return readStart_ + waitMs_;
}

void AprsListRead::OnBytes(const QByteArray& bytes, int64_t now) {
    if (!running_) return;
    pending_ += bytes;
    if (!inHandler_) Pump(now);
}

void AprsListRead::OnTime(int64_t now) {
    if (!running_ || inHandler_) return;
    const int64_t due = NextDeadline();
    if (due < 0 || now < due) return;
    inHandler_ = true;
    if (endDue_) {
        endDue_ = false;
        // "END" awaits no reply.
        if (cb_.FrameLog) cb_.FrameLog(EndFrame(), true);
        (void)port_.Write(EndFrame());
        End(true, QStringLiteral("Read Aprs Information Success!"));
    } else {
        ReadDone(false, now);
    }
    inHandler_ = false;
    Pump(now);
}

void AprsListRead::Pump(int64_t now) {
    inHandler_ = true;
    while (running_ && reading_ && !pending_.isEmpty()) {
        const qsizetype take = std::min<qsizetype>(expectedLen_ - readBuf_.size(), pending_.size());
        readBuf_ += pending_.left(take);
        pending_.remove(0, take);
        lastByte_ = now;
        if (readBuf_.size() >= expectedLen_) ReadDone(true, now);
    }
    inHandler_ = false;
}

void AprsListRead::ReadDone(bool full, int64_t now) {
    reading_ = false;
    if (readBuf_.isEmpty()) {
        NoReply(now);
        return;
    }
    if (rxAccum_.size() + readBuf_.size() > kMaxReplyBytes) rxAccum_.clear();
    rxAccum_ += readBuf_;
    readBuf_.clear();
    if (cb_.FrameLog) cb_.FrameLog(rxAccum_, false);
    if (rxAccum_.size() < expectedLen_) {
        // A lone byte after which the radio fell silent is one of its single-byte answers.
        if (!full && SingleByteReply(rxAccum_, now)) return;
        StartRead(now);
        return;
    }
    const QByteArray reply = rxAccum_;
    rxAccum_.clear();
    OnReply(reply, now);
}

bool AprsListRead::SingleByteReply(const QByteArray& reply, int64_t now) {
    if (CheckSingleByteReply(reply, echoLen_, 0x0A)) {
        rxAccum_.clear();
        // Counts as one of the two resends.
        if (retry_ < 2) ReSend(now);
        else NoReply(now);
        return true;
    }
    if (CheckSingleByteReply(reply, echoLen_, 0x0B)) {
        rxAccum_.clear();
        report_.Message(QStringLiteral("Is Playing!"));
        End(false, ToolMessageText(ToolMessage::ReadFailed));
        return true;
    }
    return false;
}

void AprsListRead::NoReply(int64_t now) {
    if (retry_ < 2) {
        ReSend(now);
        return;
    }
    qCInfo(tzLink) << "APRS read: no accepted reply after three transmissions in step" << state_;
    End(false, ToolMessageText(state_ <= 3 ? ToolMessage::ReadFailed : ToolMessage::CommFailed));
}

void AprsListRead::OnReply(const QByteArray& reply, int64_t now) {
    bool accepted = false;
    switch (state_) {
    case 1:
        accepted = CheckKAprsReply(reply, txBuf_, echoLen_);
        break;
    case 2:
    case 6: {
        const int list = state_ == 2 ? 1 : 2;
        int32_t count = 0;
        accepted = CheckListCountReply(reply, echoLen_, list, count);
        if (!accepted) break;
        if (count > kToolListMax) {
            qCWarning(tzLink) << "APRS read: list" << list << "claims" << count << "reports";
            report_.Message(ToolMessageText(ToolMessage::TooManyReports));
            End(false, ToolMessageText(ToolMessage::ReadFailed));
            return;
        }
        (list == 1 ? lists_.ListCount1 : lists_.ListCount2) = count;
        if (count >= 1) {
            auto& index = list == 1 ? lists_.ListIndex1 : lists_.ListIndex2;
            index.assign(size_t(count), ListIndexEntry{});
            for (int32_t k = 0; k < count; ++k) index[size_t(k)].Index = k;
        }
        break;
    }
    case 4:
    case 8: {
        const int list = state_ == 4 ? 1 : 2;
        const int32_t entry = list == 1 ? lists_.ListCur : lists_.ListCur2;
        auto& index = list == 1 ? lists_.ListIndex1 : lists_.ListIndex2;
        accepted = entry >= 0 && entry < int32_t(index.size()) && CheckListIndexReply(reply, echoLen_, list, entry);
        if (accepted) std::copy_n(reply.constData() + echoLen_ + 5, 32, reinterpret_cast<char*>(index[size_t(entry)].Data.data()));
        break;
    }
    case 11:
    case 13: {
        const int list = state_ == 11 ? 1 : 2;
        accepted = CheckListDataReply(reply, echoLen_, list, lists_.ListCur, lists_.ListDataOffset);
        if (!accepted) break;
        const int maximum = list == 1 ? lists_.ListCount1 : lists_.ListCount2;
        Guard("progress", [&] {
            if (cb_.Progress) cb_.Progress(lists_.ListCur, maximum);
        });
        Guard("content", [&] {
            if (cb_.StoreData) cb_.StoreData(list, lists_.ListCur, lists_.ListDataOffset, reply.mid(echoLen_ + 10, kListChunk));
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
    if (SingleByteReply(reply, now)) return;
    // Not what this step waits for: read on; silence then sends the frame again.
    StartRead(now);
}

bool AprsListRead::SendListIndexCmd(int list, int32_t entry, int64_t now) {
    int32_t& cur = list == 1 ? lists_.ListCur : lists_.ListCur2;
    cur = entry < 0 ? cur + 1 : entry;
    if (cur >= (list == 1 ? lists_.ListCount1 : lists_.ListCount2)) return false;
    SendFrame(ListIndexFrame(list, cur), kIndexReplyLen, job_.ShortWaitMs, false, now);
    return true;
}

bool AprsListRead::SendListDataCmd(int list, int32_t record, int64_t now) {
    if (record >= 0) lists_.ListCur = record;
    lists_.ListDataOffset += kListChunk;
    if (lists_.ListDataOffset > kListRecordBytes - kListChunk) {
        ++lists_.ListCur;
        lists_.ListDataOffset = 0;
    }
    if (lists_.ListCur >= (list == 1 ? lists_.ListCount1 : lists_.ListCount2)) return false;
    SendFrame(ListDataFrame(list, lists_.ListCur, lists_.ListDataOffset), kDataReplyLen, job_.ShortWaitMs, false, now);
    return true;
}

void AprsListRead::ReadAprsRecords(int64_t now) {
    for (;;) {
        if (!running_) return;
        switch (state_) {
        case 1:
            state_ = 2;
            SendFrame(ListCountFrame(1), kCountReplyLen, job_.ShortWaitMs, false, now);
            return;
        case 2: state_ = 3; continue;
        case 3:
            state_ = 4;
            if (SendListIndexCmd(1, 0, now)) return;
            state_ = 5;
            continue;
        case 4:
            if (SendListIndexCmd(1, -1, now)) return;
            state_ = 5;
            continue;
        case 5:
            state_ = 6;
            SendFrame(ListCountFrame(2), kCountReplyLen, job_.ShortWaitMs, false, now);
            return;
        case 6: state_ = 7; continue;
        case 7:
            state_ = 8;
            if (SendListIndexCmd(2, 0, now)) return;
            state_ = 9;
            continue;
        case 8:
            if (SendListIndexCmd(2, -1, now)) return;
            state_ = 9;
            continue;
        case 9:
            state_ = 10;
            Guard("headers", [&] {
                if (cb_.IndexesDone) cb_.IndexesDone(lists_);
            });
            continue;
        case 10:
            if (lists_.ListCount1 > 0) {
                state_ = 11;
                lists_.ListDataOffset = -kListChunk;
                SendListDataCmd(1, 0, now);
                return;
            }
            state_ = 12;
            continue;
        case 11:
            if (SendListDataCmd(1, -1, now)) return;
            state_ = 12;
            continue;
        case 12:
            if (lists_.ListCount2 <= 0) {
                state_ = 14;
                continue;
            }
            state_ = 13;
            lists_.ListDataOffset = -kListChunk;
            SendListDataCmd(2, 0, now);
            return;
        case 13:
            if (SendListDataCmd(2, -1, now)) return;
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
            reading_ = false;
            endDue_ = true;
            endAt_ = now + 1;
            return;
        default:
            return;
        }
    }
}

void AprsListRead::End(bool success, const QString& message) {
    port_.Close();
    reading_ = false;
    endDue_ = false;
    pending_.clear();
    running_ = false;
    state_ = 0;
    outcome_ = success ? AprsReadOutcome::Success : AprsReadOutcome::Failed;
    if (!message.isEmpty()) report_.Message(message);
}
