#pragma once
// The picture transfer against the fake radio in memory, on a clock that only moves when the
// transfer has nothing to read: a silent radio costs no real time.
#include "radio/link/link_core.h"
#include "support/fake_radio.h"

#include <functional>

class MemoryPort : public LinkPort {
public:
    MemoryPort(FakeRadio& radio, const int64_t& clock) : radio_(radio), clock_(clock) {}
    void Purge() override { toProgram.clear(); }
    bool Write(const QByteArray& bytes) override {
        QByteArray reply = radio_.Feed(bytes);
        if (echo) reply.prepend(bytes);
        toProgram += reply;
        return true;
    }
    void Close() override { ++closes; }
    int64_t NowMs() const override { return clock_; }

    QByteArray toProgram;
    bool echo = false;
    int closes = 0;

private:
    FakeRadio& radio_;
    const int64_t& clock_;
};

// Drives a started engine to its end; replies go in `chunk` bytes at a time (0: whole). `turn` runs
// before every step, so a test can change the radio half-way.
void Drive(LinkEngine& engine, MemoryPort& port, int64_t& now, int chunk = 0,
           const std::function<void()>& turn = {});
