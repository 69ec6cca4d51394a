/*
 * MemoryPort hands each frame the program writes straight to the fake radio and queues the answer
 * with a time it becomes readable. Drive then steps an engine on a virtual clock, delivering
 * queued bytes when due or jumping the clock to the engine's deadline. DriveToEnd and DriveTool
 * wrap Drive with the retry-or-cancel choices their runners make, and SetTransmissionFault
 * installs a per-frame fault script on the radio.
 */
#include "support/link/memory_link.h"

#include "radio/link/transfer_end.h"

#include <gtest/gtest.h>

#include <algorithm>

void MemoryPort::Purge() {
    // A reply still on its way is lost: the next frame went out before it came.
    if (!toProgram.isEmpty()) ++repliesPurged;
    toProgram.clear();
}

bool MemoryPort::Write(const QByteArray& bytes) {
    if (!open) return false;
    // With noise set the radio never sees the frame, so its frames, reads and writes stay
    // unrecorded.
    QByteArray reply = noise ? Noise() : radio_.Feed(bytes);
    if (echo) reply.prepend(bytes);
    toProgram += reply;
    // readyAt is reset on every write, so a later frame's delay also governs bytes still queued
    // from earlier replies.
    readyAt = clock_ + radio_.faults.replyDelayMs;
    return true;
}

void MemoryPort::Close() {
    open = false;
    ++closes;
}

QByteArray MemoryPort::Noise() {
    // Between 0 and 39 random bytes; the upper bound of bounded is exclusive.
    QByteArray b(int(noise->bounded(0, 40)), '\0');
    for (char& c : b) c = char(noise->bounded(256));
    // Often the first byte of a real reply, so the checks get past their first test.
    if (!b.isEmpty() && noise->bounded(2)) b[0] = "KrXHV\x06\x0A\x0B"[noise->bounded(8)];
    return b;
}

void Drive(LinkEngine& engine, MemoryPort& port, int64_t& now, int chunk, const std::function<void()>& turn) {
    for (int turns = 0; engine.Running(); ++turns) {
        if (turns > 5'000'000) {
            ADD_FAILURE() << "the run does not end";
            return;
        }
        if (turn) turn();
        const int64_t due = engine.NextDeadline();
        // A reply not yet due is waited for by moving the clock to readyAt, but only when that
        // comes no later than the engine's next deadline, or the engine has none; otherwise the
        // deadline fires first.
        if (!port.toProgram.isEmpty() && port.readyAt > now && (due < 0 || port.readyAt <= due)) {
            now = port.readyAt;   // the radio answers before the engine's deadline
            continue;
        }
        if (!port.toProgram.isEmpty() && port.readyAt <= now) {
            // With chunk 3 and 8 bytes queued, the engine gets 3, then 3, then 2 on successive
            // turns.
            const qsizetype n = chunk > 0 ? std::min<qsizetype>(chunk, port.toProgram.size()) : port.toProgram.size();
            const QByteArray part = port.toProgram.left(n);
            port.toProgram.remove(0, n);
            engine.OnBytes(part, now);
            continue;
        }
        if (due < 0) {
            ADD_FAILURE() << "the engine waits for nothing while running";
            return;
        }
        // max keeps the clock from moving backwards when the deadline has already passed.
        now = std::max(now, due);
        engine.OnTime(now);
    }
}

TransferResult DriveToEnd(ProgramLink& link, MemoryPort& port, int64_t& now, Reporter& messages, int chunk) {
    Drive(link, port, now, chunk);
    // Each give-up is answered through the scripted reporter, and the run is driven again until it
    // finishes without giving up.
    while (link.GaveUp()) {
        if (AskRetry(link.Result(), messages))
            link.Resume(now);
        else
            link.Cancel(now);
        Drive(link, port, now, chunk);
    }
    if (link.Result().Outcome != TransferOutcome::DecodeFailed) ReportTransferEnd(link.Result(), messages);
    return link.Result();
}

int DriveTool(ToolLink& engine, MemoryPort& port, int64_t& now, const std::vector<bool>& retries, int chunk,
              const std::function<void()>& turn, const std::function<void()>& held) {
    int holds = 0;
    for (;;) {
        Drive(engine, port, now, chunk, turn);
        if (engine.Outcome() != ToolOutcome::GaveUp) return holds;
        ++holds;
        if (held) held();
        // holds counts from 1, so the first hold reads retries[0]; with retries {true, false} the
        // engine retries once, is cancelled on the second hold and 2 is returned.
        if (size_t(holds) <= retries.size() && retries[size_t(holds) - 1]) {
            engine.Retry(now);
        } else {
            engine.Cancel();
            return holds;
        }
    }
}

void SetTransmissionFault(FakeRadio& radio, const TransmissionFault& fault) {
    // The lambda counts every frame the radio takes and rewrites three faults before each answer,
    // so the delay and the dropped byte hit only frame fault.frame, while silence, once reached,
    // lasts.
    radio.onFrame = [&radio, fault, n = 0](const QByteArray&) mutable {
        ++n;
        radio.faults.replyDelayMs = n == fault.frame ? fault.delayMs : 0;
        radio.faults.dropByte = n == fault.frame && fault.dropByte ? 1 : 0;
        radio.faults.silent = fault.silentFrom && n >= fault.frame;
    };
}
