// A codeplug write and read with a large contact database, through the real port code against the
// fake radio on a pseudo-terminal with no artificial delay, in exchanges (one frame and its reply)
// per second. Baseline, measured in the same run: bare round trips of a 6-byte frame and a 24-byte
// reply over a pseudo-terminal, with blocking reads and no program in between. The protocol core
// alone, against the fake radio in memory, gives the program's own cost per exchange, to hold
// against the ~0.33 ms a 16-byte exchange takes on the wire at 921600 baud.
//
// Usage: bench_radio_link [database banks, default 8 (100000 bytes each)]
#include "app/settings_file.h"
#include "bench_support.h"
#include "model/codeplug.h"
#include "radio/link/program_run.h"
#include "radio/link/serial_link.h"
#include "radio/link/serial_port.h"
#include "support/fake_radio.h"

#include <QCoreApplication>
#include <QSerialPort>

#include <poll.h>
#include <pty.h>
#include <termios.h>

#include <thread>

namespace {

constexpr uint32_t kHeader = 0x04840000;
constexpr uint32_t kFirstBank = 0x05500000;
constexpr uint32_t kBank = 0x40000;
constexpr uint32_t kBankUsed = 100000;

// A stand-in for the contact database encoder: the header with the end address and every bank
// filled, so that the write sends and the read fetches the database blocks.
std::function<void(CodecContext&)> DatabaseEncoder(int banks) {
    return [banks](CodecContext& ctx) {
        const uint32_t end = kFirstBank + uint32_t(banks - 1) * kBank + kBankUsed - 1;
        const uint8_t header[8] = {0, 0, 0, 0, uint8_t(end), uint8_t(end >> 8), uint8_t(end >> 16), uint8_t(end >> 24)};
        ctx.Image.Write(kHeader, header, 8);
        ctx.Marks->MarkUsedBlocks(kHeader, 8);
        for (int b = 0; b < banks; ++b) {
            const uint32_t a = kFirstBank + uint32_t(b) * kBank;
            ctx.Image.Fill(a, uint8_t(0x30 + b), kBankUsed);
            ctx.Marks->MarkUsedBlocks(a, kBankUsed);
        }
    };
}

// Bare pseudo-terminal round trips per second: write 6 bytes, the other end answers 24.
double RawPtyExchangesPerSecond(int count) {
    int master = -1, slave = -1;
    if (openpty(&master, &slave, nullptr, nullptr, nullptr) != 0) return 0;
    termios t{};
    for (int fd : {master, slave}) {
        tcgetattr(fd, &t);
        cfmakeraw(&t);
        tcsetattr(fd, TCSANOW, &t);
    }
    std::thread radio([master, count] {
        char in[64];
        char reply[24] = {'W'};
        for (int i = 0; i < count;) {
            int got = 0;
            while (got < 6) {
                const ssize_t n = read(master, in, 6 - got);
                if (n <= 0) return;
                got += int(n);
            }
            if (write(master, reply, sizeof reply) != ssize_t(sizeof reply)) return;
            ++i;
        }
    });
    const char frame[6] = {'R', 0, 0, 0, 0, 0x10};
    char in[64];
    const double ms = TimeMs([&] {
        for (int i = 0; i < count; ++i) {
            if (write(slave, frame, sizeof frame) != ssize_t(sizeof frame)) break;
            int got = 0;
            while (got < 24) {
                pollfd p{slave, POLLIN, 0};
                poll(&p, 1, 1000);
                const ssize_t n = read(slave, in, size_t(24 - got));
                if (n <= 0) break;
                got += int(n);
            }
        }
    });
    radio.join();
    close(master);
    close(slave);
    return count / (ms / 1000.0);
}

struct Run {
    int exchanges = 0;
    double ms = 0;
    bool ok = false;
};

Run PtyTransfer(PtyFakeRadio& fake, const TransferJob& job) {
    Run run;
    std::unique_ptr<QSerialPort> port = OpenCommPort(job.Mode, BenchReporter());
    if (!port) return run;
    SerialLink link;
    TransferResult result;
    run.ms = TimeMs([&] { result = RunProgramLink(link, std::move(port), job, {}, BenchReporter()); });
    run.exchanges = result.Exchanges;
    run.ok = result.Outcome == TransferOutcome::Success;
    (void)fake;
    return run;
}

// The core against the fake radio in memory: what the program itself costs per exchange.
class MemoryPort : public LinkPort {
public:
    MemoryPort(FakeRadio& radio, const int64_t& now) : radio_(radio), now_(now) {}
    void Purge() override { pending.clear(); }
    bool Write(const QByteArray& bytes) override {
        pending += radio_.Feed(bytes);
        return true;
    }
    void Close() override {}
    int64_t NowMs() const override { return now_; }
    QByteArray pending;

private:
    FakeRadio& radio_;
    const int64_t& now_;   // the transfer's clock, which the drive loop moves
};

Run MemoryTransfer(FakeRadio& radio, const TransferJob& job) {
    int64_t now = 0;
    MemoryPort port(radio, now);
    ProgramLink link(port, BenchReporter());
    Run run;
    run.ms = TimeMs([&] {
        link.Start(job, now);
        while (link.Running()) {
            if (!port.pending.isEmpty()) {
                const QByteArray reply = std::exchange(port.pending, QByteArray());
                link.OnBytes(reply, now);
            } else {
                now = std::max(now, link.NextDeadline());
                link.OnTime(now);
            }
        }
    });
    run.exchanges = link.Result().Exchanges;
    run.ok = link.Result().Outcome == TransferOutcome::Success;
    return run;
}

}   // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    BenchFolder folder;
    const int banks = argc > 1 ? std::max(1, std::atoi(argv[1])) : 8;
    auto tables = Codeplug::Create();
    CommImage image;

    TransferJob write;
    write.Mode = ModeWrite;
    write.Objects = {1, 0};
    write.Image = &image;
    write.Tables = tables.get();
    write.Encode = DatabaseEncoder(banks);
    TransferJob read = write;
    read.Mode = ModeRead;
    read.Encode = nullptr;

    PtyFakeRadio fake;
    if (!fake.ok()) {
        std::fprintf(stderr, "no pseudo-terminal\n");
        return 1;
    }
    Settings().ComPort = 1;
    if (!WriteComPortName(fake.devicePath())) return 1;

    // The machine may be shared: the baseline is taken before and after the transfers.
    const double rawBefore = RawPtyExchangesPerSecond(10000);
    const Run w = PtyTransfer(fake, write);
    const Run r = PtyTransfer(fake, read);
    const double raw = (rawBefore + RawPtyExchangesPerSecond(10000)) / 2;
    FakeRadio memoryRadio;
    const Run mw = MemoryTransfer(memoryRadio, write);
    const Run mr = MemoryTransfer(memoryRadio, read);
    if (!w.ok || !r.ok || !mw.ok || !mr.ok) {
        std::fprintf(stderr, "a transfer failed\n");
        return 1;
    }
    const double pty = (w.exchanges + r.exchanges) / ((w.ms + r.ms) / 1000.0);
    const double mem = (mw.exchanges + mr.exchanges) / ((mw.ms + mr.ms) / 1000.0);
    std::printf("contact database of %d banks: write %d and read %d exchanges\n", banks, w.exchanges, r.exchanges);
    std::printf("%-46s %9.0f /s\n", "baseline: bare pseudo-terminal round trips", raw);
    std::printf("%-46s %9.0f /s  %5.2fx baseline\n", "write over the port", w.exchanges / (w.ms / 1000.0),
                w.exchanges / (w.ms / 1000.0) / raw);
    std::printf("%-46s %9.0f /s  %5.2fx baseline\n", "read over the port", r.exchanges / (r.ms / 1000.0),
                r.exchanges / (r.ms / 1000.0) / raw);
    std::printf("%-46s %9.0f /s  %5.2fx baseline\n", "write and read over the port", pty, pty / raw);
    std::printf("%-46s %9.0f /s  %5.3f ms per exchange (wire: 0.33 ms)\n", "protocol core with the radio in memory",
                mem, 1000.0 / mem);
    return 0;
}
