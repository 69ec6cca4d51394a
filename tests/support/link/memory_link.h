#pragma once
// A transfer against the fake radio in memory, on a clock that only moves when the transfer has
// nothing to read: a silent radio costs no real time.
#include "radio/link/link_core.h"
#include "radio/link/program_link.h"
#include "radio/link/tool_link.h"
#include "support/fake_radio.h"

#include <QByteArray>
#include <QRandomGenerator>

#include <cstdint>
#include <functional>
#include <vector>

class MemoryPort : public LinkPort {
public:
    MemoryPort(FakeRadio& radio, const int64_t& clock) : radio_(radio), clock_(clock) {}
    void Purge() override;
    bool Write(const QByteArray& bytes) override;
    void Close() override;
    int64_t NowMs() const override { return clock_; }

    QByteArray toProgram;
    int64_t readyAt = 0;   // the radio's answer arrives then
    bool open = true;
    bool echo = false;   // a cable that echoes every frame before the reply
    int closes = 0;
    int repliesPurged = 0;
    QRandomGenerator* noise = nullptr;   // answer every frame with random bytes instead

private:
    QByteArray Noise();

    FakeRadio& radio_;
    const int64_t& clock_;
};

// Drives a started engine to its end: replies go in when the radio has sent them (after its reply
// delay), `chunk` bytes at a time (0: whole); otherwise the clock jumps to the engine's deadline.
// `turn` runs before every step, so a test can change the radio half-way.
void Drive(LinkEngine& engine, MemoryPort& port, int64_t& now, int chunk = 0, const std::function<void()>& turn = {});
// Drives a tool engine to its end as its runner does: each time it holds, the next of `retries`
// says Retry (true) or Cancel; with none left it is cancelled. `held` runs before the choice is
// taken. Returns how often it held.
int DriveTool(ToolLink& engine, MemoryPort& port, int64_t& now, const std::vector<bool>& retries = {}, int chunk = 0,
              const std::function<void()>& turn = {}, const std::function<void()>& held = {});

// Drives a started programming run to its end as the transfer session does: each give-up asks
// whether to retry (through `messages`, answered as it is scripted), then the closing messages;
// after a failed decode those are the session's, which puts the tables back first.
TransferResult DriveToEnd(ProgramLink& link, MemoryPort& port, int64_t& now, Reporter& messages, int chunk = 0);

// How the radio treats one transmission (counted from 1 over every frame it takes, resends too).
struct TransmissionFault {
    int frame = 0;
    int delayMs = 0;           // its reply comes this late
    bool dropByte = false;     // its reply lacks its last byte
    bool silentFrom = false;   // from it on the radio answers nothing
};
void SetTransmissionFault(FakeRadio& radio, const TransmissionFault& fault);

// A row of a reply-wait table: the transmission the radio treats so, the clock at each frame the
// program sent, when the run ended (-1: not checked) and what it said.
struct WaitCase {
    const char* name;
    TransmissionFault fault;
    std::vector<int64_t> sentAt;
    int64_t endsAt;
    const char* message;
};
