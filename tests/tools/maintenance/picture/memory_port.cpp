/*
 * Runs a started link engine against MemoryPort until it stops. Queued replies are always fed
 * first, and the shared clock moves to the engine's next deadline only when no reply is waiting.
 */
#include "memory_port.h"

#include <gtest/gtest.h>

#include <algorithm>

void Drive(LinkEngine& engine, MemoryPort& port, int64_t& now, int chunk, const std::function<void()>& turn) {
    for (int turns = 0; engine.Running(); ++turns) {
        if (turns > 2'000'000) {
            ADD_FAILURE() << "the run does not end";
            return;
        }
        if (turn) turn();
        if (!port.toProgram.isEmpty()) {
            const qsizetype n = chunk > 0 ? std::min<qsizetype>(chunk, port.toProgram.size()) : port.toProgram.size();
            const QByteArray part = port.toProgram.left(n);
            port.toProgram.remove(0, n);
            engine.OnBytes(part, now);
            continue;
        }
        const int64_t due = engine.NextDeadline();
        if (due < 0) {
            ADD_FAILURE() << "the engine waits for nothing while running";
            return;
        }
        // max keeps the clock from going back when a deadline has already passed.
        now = std::max(now, due);
        engine.OnTime(now);
    }
}
