#pragma once
// The protocol core against the fake radio in memory, on a clock that only moves when the core has
// nothing to read: a silent radio costs no real time.
#include "model/codeplug.h"
#include "radio/link/comm_log.h"
#include "radio/link/program_link.h"
#include "support/fake_messages.h"
#include "support/fake_radio.h"

#include <QStringList>

#include <memory>
#include <vector>

class MemoryPort : public LinkPort {
public:
    MemoryPort(FakeRadio& radio, const int64_t& clock) : radio_(radio), clock_(clock) {}
    void Purge() override {
        // A reply still on its way is lost: the next frame went out before it came.
        if (!toProgram.isEmpty()) ++repliesPurged;
        toProgram.clear();
    }
    bool Write(const QByteArray& bytes) override {
        if (!open) return false;
        QByteArray reply = radio_.Feed(bytes);
        if (echo) reply.prepend(bytes);
        toProgram += reply;
        readyAt = clock_ + radio_.faults.replyDelayMs;
        return true;
    }
    void Close() override {
        open = false;
        ++closes;
    }
    int64_t NowMs() const override { return clock_; }

    QByteArray toProgram;
    int64_t readyAt = 0;   // the radio's answer arrives then
    bool open = true;
    bool echo = false;
    int closes = 0;
    int repliesPurged = 0;

private:
    FakeRadio& radio_;
    const int64_t& clock_;
};

constexpr uint32_t kChannel0 = 0x00800000;
constexpr uint32_t kChannelBitmap = 0x024C1500;

// A stand-in for the master encoder: the radio-information block (all FF: no password), channel 0
// (both halves, bytes A0, A1...) and its bit in the channel bitmap; 41 blocks in all.
void EncodeFewRegions(CodecContext& ctx);

// One Codeplug for every test of the executable: the stand-in codecs never touch it.
Codeplug& SharedTables();

struct LinkHarness {
    int64_t now = 0;
    FakeRadio radio;
    MemoryPort port{radio, now};
    FakeMessages messages;
    ProgramLink link{port, messages};
    CommImage image;
    QString password;
    int chunk = 0;   // deliver replies in pieces of this many bytes (0: whole)
    std::vector<int> progress;
    // The frames as the communication log shows them.
    CommLog commLog;
    std::vector<std::pair<QString, bool>> frameLog;
    int identities = 0;

    LinkHarness();
    TransferJob Job(int mode, CommObjChoice objects = {0, 1}) ;
    // Starts the job and drives it to its end.
    TransferResult Run(const TransferJob& job);
    // The frames the radio received, as hex, and how many began with the byte.
    QStringList texts() const { return messages.texts(); }
};

// Drives a started engine to its end: the port's replies go in when the radio has sent them (in
// pieces of `chunk` bytes, 0: whole), and the clock jumps to the next deadline when nothing comes.
void Drive(LinkEngine& engine, MemoryPort& port, int64_t& now, int chunk = 0);

// The language text of a key, as the messages show it.
QString Text(int key);
