#pragma once
// The protocol core against the fake radio in memory, on a clock that only moves when the core has
// nothing to read: a silent radio costs no real time.
#include "model/codeplug.h"
#include "radio/link/comm_log.h"
#include "radio/link/program_link.h"
#include "support/fake_messages.h"
#include "support/fake_radio.h"
#include "support/link/memory_link.h"

#include <QStringList>

#include <memory>
#include <vector>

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
    TransferJob Job(int mode, CommObjChoice objects = {0, 1});
    // Starts the job and drives it to its end.
    TransferResult Run(const TransferJob& job);
    // The frames the radio received, as hex, and how many began with the byte.
    QStringList texts() const { return messages.texts(); }
};

// The language text of a key, as the messages show it.
QString Text(int key);
