/*
 * Drives the write of an update project through the link core. Start records the job and sends the
 * link command; each accepted reply moves Next one step (link, then identity unless the old link
 * is used, then one page per reply, then the end byte), and End stops the core and reports. Pages
 * come from PageAt over the project and page plan; page_ counts from -1, so the first
 * WriteNextPage sends page 0. Refusals and unmatched replies go to NoReply for a resend, and
 * GiveUp holds for the runner's choice except after the end byte.
 */
#include "tools/maintenance/update/update_write.h"

#include "platform/byte_cursor.h"
#include "platform/reporter.h"
#include "radio/link/link_log.h"
#include "radio/link/protocol_frames.h"

namespace {

constexpr char kAck = 0x06;
constexpr char kRefused = 0x15;
constexpr int kIdentityLen = 16;

}   // namespace

// Byte 0 is 0x01, bytes 1-4 the address, 5-36 the data (cut or NUL-padded to 32), 37-38 the sum,
// 39 the 0x06 trailer. For address 0x08020000 and all-zero data the address bytes are 00 00 02 08,
// so the sum is 10 and bytes 37-38 are 0x0A 0x00.
QByteArray UpdatePageFrame(uint32_t address, const QByteArray& bytes32) {
    QByteArray f(40, '\0');
    ByteWriter w(f);
    w.U8(0x01).U32Le(address).Bytes(bytes32.left(32).leftJustified(32, '\0'));
    unsigned sum = 0;
    // The leading 0x01 is left out of the sum; the uint16_t cast keeps its low 16 bits.
    for (int i = 1; i <= 36; ++i) sum += uint8_t(f[i]);
    w.U16Le(uint16_t(sum)).U8(uint8_t(kAck));
    return f;
}

// The reply must be exactly echo plus 16 bytes, with 'I' first and 0x06 last behind the echo.
// model is cleared only when that shape holds, so on false it is left as it was; on true it may be
// empty if byte 1 already ends the model.
bool CheckUpdateIdReply(const QByteArray& reply, int echoLen, QByteArray& model) {
    if (reply.size() != echoLen + kIdentityLen) return false;
    const QByteArray r = reply.mid(echoLen);
    if (r[0] != 'I' || r[15] != kAck) return false;
    model.clear();
    for (int i = 1; i <= 7 && r[i] != '\0' && r[i] != char(0xFF); ++i) model.append(r[i]);
    return true;
}

// 64-bit arithmetic keeps (page + 1) x 100 from overflowing. Page 1 of 2: 200 / 3 = 66 remainder
// 2, more than half, so 67. Page 0 of 7: 100 / 8 = 12 remainder 4, exactly half with 12 even, so
// 12; page 2 of 7 gives 37, odd, so 38.
int UpdatePercent(int32_t page, int32_t count) {
    const int64_t num = (int64_t(page) + 1) * 100;
    const int64_t den = int64_t(count) + 1;
    int64_t q = num / den;
    const int64_t rem = num % den;
    if (rem * 2 > den || (rem * 2 == den && q % 2 == 1)) ++q;
    return int(q);
}

UpdateWrite::UpdateWrite(LinkPort& port, const UpdateProject& project, const UpdatePages& pages, Reporter& reporter)
    : ToolLink(port), project_(project), pages_(pages), report_(reporter) {}

// A second Start while a write runs is refused; the time argument is not used.
bool UpdateWrite::Start(const UpdateWriteJob& job, int64_t) {
    if (Running()) return false;
    job_ = job;
    Starting();
    Begin(job.NoEcho);
    Handle([&] { SendLink(); });
    return true;
}

void UpdateWrite::Abort() {
    if (Running()) End(false, QString());
}

// Also the Retry entry (Retrying), so page_ and pct_ are reset and 0% is reported: a retried write
// starts over at the link command and the first page.
void UpdateWrite::SendLink() {
    state_ = UpdateStep::Link;
    page_ = -1;
    pct_ = 0;
    if (progress_) progress_(0);
    Send(job_.OldLink ? QByteArrayLiteral("PROGRAM") : QByteArrayLiteral("UPDATE"), 1, job_.Timeouts);
}

void UpdateWrite::PortRefused() { End(false, QStringLiteral("Communication Error!")); }

// A 0x15 right behind the echo ends a reply that would otherwise still be awaited (16 bytes for
// the identity) and is counted through NoReply as one of the resends.
bool UpdateWrite::ShortReply(const QByteArray& part, int64_t now) {
    // A refusal where the identity was awaited.
    if (part.size() > EchoLen() && part[EchoLen()] == kRefused) {
        NoReply(now);
        return true;
    }
    return false;
}

void UpdateWrite::Reply(const QByteArray& reply, int64_t now) {
    const int echo = EchoLen();
    if (state_ == UpdateStep::Identity) {
        QByteArray model;
        if (CheckUpdateIdReply(reply, echo, model)) {
            // The reply holds at most 7 model bytes, so only the first 7 of the project's radio
            // model are compared; an empty project model skips the check.
            if (!job_.RadioModel.isEmpty() && model != job_.RadioModel.left(7)) {
                qCInfo(tzLink) << "update: the radio is" << model << "not" << job_.RadioModel;
                End(false, QStringLiteral("The radio (%1) is not the radio model of this project (%2).")
                               .arg(QString::fromLatin1(model), QString::fromLatin1(job_.RadioModel)));
                return;
            }
            Next();
            return;
        }
    } else if (IsAckReply(reply, echo)) {
        Next();
        return;
    }
    // A refusal or a reply that is none of the awaited: the frame again, twice at most.
    NoReply(now);
}

// Runs only after an accepted reply. In End the accepted reply is the radio's ack of the end byte;
// Idle, or any other state, ends as a communication error.
void UpdateWrite::Next() {
    switch (state_) {
    case UpdateStep::Link:
        if (job_.OldLink) {
            state_ = UpdateStep::Pages;
            WriteNextPage();
        } else {
            state_ = UpdateStep::Identity;
            Send(IdentifyFrame(), kIdentityLen, job_.Timeouts);
        }
        break;
    case UpdateStep::Identity:
        state_ = UpdateStep::Pages;
        WriteNextPage();
        break;
    case UpdateStep::Pages:
        WriteNextPage();
        break;
    case UpdateStep::End:
        End(true, QStringLiteral("Write Complete!"));
        break;
    default:
        End(false, QStringLiteral("Communication Error!"));
        break;
    }
}

// With zero pages the end byte follows the link or identity step directly. Progress is shown
// before the send, so the percent names the page now being written.
void UpdateWrite::WriteNextPage() {
    ++page_;
    if (page_ >= pages_.PageCount) {
        state_ = UpdateStep::End;
        Send(QByteArray(1, '\x18'), 1, job_.Timeouts);
        return;
    }
    UpdatePage page;
    if (!PageAt(project_, pages_, page_, page)) {
        End(false, QStringLiteral("Communication Error!"));
        return;
    }
    ShowProgress();
    Send(UpdatePageFrame(page.Address, page.Bytes), 1, job_.Timeouts);
}

void UpdateWrite::ShowProgress() {
    const int pct = UpdatePercent(page_, pages_.PageCount);
    // Only a rise of at least one point reaches the callback.
    if (pct - pct_ < 1) return;
    pct_ = pct;
    if (progress_) progress_(pct);
}

// The end byte was already sent, so silence after it still ends in success; in any other state
// Held leaves Retry (SendLink) or Cancel (End without a message) to the runner.
void UpdateWrite::GiveUp(int64_t) {
    qCInfo(tzLink) << "update: no accepted reply after three transmissions in state" << int(state_);
    if (state_ == UpdateStep::End) {
        End(true, QStringLiteral("Write Complete!"));
        return;
    }
    Held();
}

// Abort and Cancel pass an empty message, so they end without one.
void UpdateWrite::End(bool success, const QString& message) {
    Stop();
    state_ = UpdateStep::Idle;
    Ended(success);
    if (!message.isEmpty()) report_.Message(message);
}
