// The recordings transfer against the fake radio: in memory on a clock that only moves when the
// core waits, and once end to end through the real port code on a pseudo-terminal.
#include "support/recording_entries.h"

#include "app/settings_file.h"
#include "radio/link/serial_link.h"
#include "radio/link/serial_port.h"
#include "support/fake_messages.h"
#include "support/fake_radio.h"
#include "support/link/memory_link.h"
#include "tools/recordings/recording_link.h"

#include <QRandomGenerator>
#include <QSerialPort>
#include <gtest/gtest.h>

namespace {

// Frames are joined as hex separated by single spaces, the form the case tables use.
QString Hex(const std::vector<QByteArray>& frames) {
    QStringList out;
    for (const QByteArray& f : frames) out << QString::fromLatin1(f.toHex());
    return out.join(' ');
}

// Each entry has duration 5 and kind 1; the id and hour tell entries apart.
EntryFields Recording(uint32_t id, uint8_t hour) {
    return EntryFields{.recId = id, .duration = 5, .hour = hour, .kind = 1};
}

// The fake radio sits behind an in-memory port on the shared clock now. Every callback the link
// offers records what it was told, so tests can check order and count.
struct Session {
    int64_t now = 0;
    FakeRadio radio;
    MemoryPort port{radio, now};
    FakeMessages messages;
    RecordingLink link{port, messages};
    std::vector<bool> playModes;
    std::vector<std::pair<int, int32_t>> acks;   // action, record index
    int listsShown = 0;
    int quits = 0;
    std::vector<int64_t> sentAt;   // the clock at each transmission

    Session() {
        RecordingCallbacks cb;
        cb.FrameLog = [this](const QByteArray&, bool sent) {
            // Only outgoing frames are logged, each with the clock at the moment it was sent.
            if (sent) sentAt.push_back(now);
        };
        cb.PlayMode = [this](bool on) { playModes.push_back(on); };
        cb.ShowList = [this](const RecordListResult&) { ++listsShown; };
        cb.PlayAcknowledged = [this](int action, const RecordFile& r) { acks.emplace_back(action, r.Index); };
        cb.QuitPlayMode = [this] { ++quits; };
        link.SetCallbacks(std::move(cb));
    }
    // The layout is set on the radio and used to encode each entry; hours run 10, 11, 12 and on.
    void Records(int count, int layout) {
        radio.recordLayout = uint8_t(layout);
        for (int k = 0; k < count; ++k)
            radio.recordings.push_back(EntryBytes(Recording(uint32_t(k), uint8_t(10 + k)), layout));
    }
    // Drive runs the read until it ends, moving the clock only while the link waits.
    void Read(const RecSearchSet& search = {}) {
        RecordingJob job;
        job.Search = search;
        ASSERT_TRUE(link.StartListRead(job, now));
        Drive(link, port, now);
    }
};

// Every frame the radio saw is compared in order. Layout 1 adds the 6806 frame before the index
// requests. An empty radio or a fully filtered list still completes the read but never enters
// playback mode. A refused layout flag repeats the second frame three times, and a count above
// 65535 or a busy reply ends the read with no list. A wrong-entry reply or a missed reply has that
// index request sent once more.
TEST(RecordingListRead, FramesRepliesAndEndsByTheRadio) {
    RecSearchSet nothing;
    nothing.RecKind = 4;   // no local recording in the radio
    struct Case {
        const char* name;
        int count;
        int layout;
        std::function<void(FakeRadio&)> fault;
        RecSearchSet search;
        const char* frames;
        const char* messages;
        int listed;
        bool playMode;
    } cases[] = {
        {"layout 0",
         3,
         0,
         {},
         {},
         "50524f4752414d 6b696e647265636f7264 580000000006 560000000006 560000000106 560000000206 7265636f7264696e67",
         "Read Completed.",
         3,
         true},
        {"layout 1 asks the radio's ID",
         3,
         1,
         {},
         {},
         "50524f4752414d 6b696e647265636f7264 580000000006 6806 560000000006 560000000106 560000000206 "
         "7265636f7264696e67",
         "Read Completed.",
         3,
         true},
        {"no recordings",
         0,
         0,
         {},
         {},
         "50524f4752414d 6b696e647265636f7264 580000000006",
         "Read Completed.",
         0,
         false},
        {"all filtered out",
         2,
         0,
         {},
         nothing,
         "50524f4752414d 6b696e647265636f7264 580000000006 560000000006 560000000106",
         "Read Completed.",
         0,
         false},
        {"layout flag 2 is refused",
         1,
         2,
         {},
         {},
         "50524f4752414d 6b696e647265636f7264 6b696e647265636f7264 6b696e647265636f7264",
         "Read Failed.",
         -1,
         false},
        {"count above 65535",
         1,
         0,
         [](FakeRadio& r) { r.faults.countOverride[0] = 65536; },
         {},
         "50524f4752414d 6b696e647265636f7264 580000000006",
         "Read Failed.",
         -1,
         false},
        {"busy playing",
         2,
         0,
         [](FakeRadio& r) { r.faults.busyOn = QByteArray::fromHex("560000000106"); },
         {},
         "50524f4752414d 6b696e647265636f7264 580000000006 560000000006 560000000106",
         "Is Playing!|Read Failed.",
         -1,
         false},
        {"an index reply for another entry is resent",
         2,
         0,
         [](FakeRadio& r) { r.faults.wrongEntry = 1; },
         {},
         "50524f4752414d 6b696e647265636f7264 580000000006 560000000006 560000000006 560000000106 7265636f7264696e67",
         "Read Completed.",
         2,
         true},
        {"silent after the first entries",
         3,
         0,
         [](FakeRadio& r) { r.faults.resendOn = QByteArray::fromHex("560000000106"); },
         {},
         "50524f4752414d 6b696e647265636f7264 580000000006 560000000006 560000000106 560000000106 560000000206 "
         "7265636f7264696e67",
         "Read Completed.",
         3,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Session run;
        run.Records(c.count, c.layout);
        // The fault is applied after the entries exist, since some faults name one entry's
        // request.
        if (c.fault) c.fault(run.radio);
        run.Read(c.search);
        EXPECT_EQ(Hex(run.radio.frames).toStdString(), c.frames);
        EXPECT_EQ(run.messages.texts().join('|').toStdString(), c.messages);
        // A listed value of -1 marks a failed read: no list is shown and its size is not checked.
        EXPECT_EQ(run.listsShown, c.listed >= 0 ? 1 : 0);
        if (c.listed >= 0) {
            EXPECT_EQ(int(run.link.List().Records.size()), c.listed);
        }
        // Playback mode is entered at most once, and in these cases only after a completed read
        // that listed at least one entry.
        EXPECT_EQ(run.playModes, c.playMode ? std::vector<bool>{true} : std::vector<bool>{});
        EXPECT_EQ(run.radio.inPlayMode, c.playMode);
        // Success or failure, the port is closed once.
        EXPECT_EQ(run.port.closes, 1);
        if (c.layout == 1) {
            // Only layout 1 asks for the radio's ID, and the fake's answer comes back as this
            // text.
            EXPECT_EQ(run.link.RadioIdText(), QStringLiteral("0123456789ABCDEF"));
        }
    }
}

// Two recordings: "PROGRAM", "kindrecord", the count, two index requests, "recording". "PROGRAM"
// waits 1000 ms and 1000 more per reply byte, every other frame 100 ms and 100 more per byte (an
// index reply: 3900 ms, "recording": 400 ms).
TEST(RecordingListRead, EachFrameWaitsItsOwnReplyTime) {
    // Fault numbers count frames from 1, so 1 is the first frame, 4 the first index request and 6
    // the last; sentAt holds the clock at each transmission. A reply 10 ms inside its wait (3990
    // of 4000, 3890 of 3900) only delays the frames after it. A silent frame is sent three times,
    // one full wait apart, and the read gives up one wait after the third: 4000 x 3 = 12000, 3900
    // x 3 = 11700, 400 x 3 = 1200.
    const WaitCase cases[] = {
        {"link reply late inside its wait", {1, 3990}, {0, 3990, 3990, 3990, 3990, 3990}, -1, "Read Completed."},
        {"index reply late inside its wait", {4, 3890}, {0, 0, 0, 0, 3890, 3890}, -1, "Read Completed."},
        // The byte short ends the read after 100 ms; the read after it brings nothing in 3900 ms.
        {"index reply a byte short is sent again", {4, 0, true}, {0, 0, 0, 0, 4000, 4000, 4000}, -1, "Read Completed."},
        {"silent radio", {1, 0, false, true}, {0, 4000, 8000}, 12000, "Read Failed."},
        {"silent from the first index request",
         {4, 0, false, true},
         {0, 0, 0, 0, 3900, 7800},
         11700,
         "Communication failed!"},
        // The list is in; only the playback mode went unanswered.
        {"silent at \"recording\"", {6, 0, false, true}, {0, 0, 0, 0, 0, 0, 400, 800}, 1200, "Read Completed."},
    };
    for (const WaitCase& c : cases) {
        SCOPED_TRACE(c.name);
        Session run;
        run.Records(2, 0);
        SetTransmissionFault(run.radio, c.fault);
        run.Read();
        EXPECT_EQ(run.sentAt, c.sentAt);
        EXPECT_EQ(run.messages.texts().join('|').toStdString(), c.message);
        // No reply is thrown away as stale under any of these timings.
        EXPECT_EQ(run.port.repliesPurged, 0);
        if (c.endsAt >= 0) {
            // An endsAt of -1 leaves the final clock unchecked.
            EXPECT_EQ(run.now, c.endsAt);
        }
    }
}

// The entry index 258 (0x0102) follows 5a0000, then comes the action byte. Next is the sum of all
// bytes before it (0x5a + 0x01 + 0x02 + 0x01 = 0x5e), then the end byte 0x06.
TEST(RecordingCommands, PlayFrameNamesTheEntryAndItsSum) {
    EXPECT_EQ(PlayFrame(258, 1).toHex(), QByteArray("5a00000102015e06"));
    EXPECT_EQ(PlayFrame(0, 0).toHex(), QByteArray("5a00000000005a06"));
    int layout = -1;
    // The layout reply with 02 is refused, matching the refused read case above; 01 is accepted
    // and stored in layout.
    EXPECT_FALSE(CheckReply_r(QByteArray::fromHex("720206"), 0, layout));
    EXPECT_TRUE(CheckReply_r(QByteArray::fromHex("720106"), 0, layout));
    EXPECT_EQ(layout, 1);
}

// Nine commands fit and the tenth is refused. After ten adds and ten reads both positions are back
// at 0, and Next on an empty queue gives empty text. LastCmd still holds the last command read.
TEST(RecordingCommands, QueueHoldsNineAndWraps) {
    PlayQueue q;
    for (int i = 0; i < 9; ++i) EXPECT_TRUE(q.Add(QStringLiteral("Stop")));
    EXPECT_FALSE(q.Add(QStringLiteral("Play")));
    EXPECT_EQ(q.Size(), 9);
    for (int i = 0; i < 9; ++i) EXPECT_EQ(q.Next().Text, QStringLiteral("Stop"));
    EXPECT_TRUE(q.Add(QStringLiteral("End")));
    EXPECT_EQ(q.Next().Text, QStringLiteral("End"));
    EXPECT_TRUE(q.Empty());
    EXPECT_EQ(q.ReadPos(), 0);
    EXPECT_EQ(q.WritePos(), 0);
    EXPECT_EQ(q.Next().Text, QString());
    EXPECT_EQ(q.LastCmd(), QStringLiteral("End"));
}

// A command goes out only after the one before it is answered. Play's acknowledgement carries
// action 1 and the entry index, Stop's carries action 0, and End leaves playback mode once. When
// the radio answers Play as busy, "Is Playing!" is reported and End is never sent.
TEST(RecordingCommands, PlayStopAndEndAreSentOneByOne) {
    struct Case {
        const char* name;
        std::vector<const char*> commands;
        const char* frames;
        std::vector<std::pair<int, int32_t>> acks;
        std::vector<bool> playModes;
        int quits;
        const char* messages;
    } cases[] = {
        {"play then end", {"Play", "End"}, "5a00000102015e06 454e44", {{1, 258}}, {false}, 1, ""},
        {"stop only", {"Stop"}, "5a00000102005d06", {{0, 258}}, {}, 0, ""},
        {"busy", {"Play", "End"}, "5a00000102015e06", {}, {}, 0, "Is Playing!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Session run;
        run.radio.inPlayMode = true;
        // The busy case is picked out by name, and the radio answers that exact play frame as
        // busy.
        if (std::string(c.name) == "busy") run.radio.faults.busyOn = PlayFrame(258, 1);
        RecordFile r;
        r.Index = 258;
        PlayQueue queue;
        for (const char* cmd : c.commands) ASSERT_TRUE(queue.Add(QString::fromLatin1(cmd), r));
        ASSERT_TRUE(run.link.StartCommands(queue, RecordingJob{}, run.now));
        Drive(run.link, run.port, run.now);
        EXPECT_EQ(Hex(run.radio.frames).toStdString(), c.frames);
        EXPECT_EQ(run.acks, c.acks);
        EXPECT_EQ(run.playModes, c.playModes);
        EXPECT_EQ(run.quits, c.quits);
        EXPECT_EQ(run.messages.texts().join('|').toStdString(), c.messages);
    }
}

// Three hundred seeds feed random noise into the port, odd seeds for a list read and even seeds
// for Play then End. Whatever arrives, each transfer must finish with a final outcome rather than
// stay running.
TEST(RecordingListRead, RandomRepliesNeverTakeTheTransferDown) {
    for (quint32 seed = 1; seed <= 300; ++seed) {
        SCOPED_TRACE(seed);
        QRandomGenerator random(seed);
        Session run;
        run.port.noise = &random;
        if (seed % 2) {
            run.Read();
        } else {
            PlayQueue queue;
            queue.Add(QStringLiteral("Play"));
            queue.Add(QStringLiteral("End"));
            ASSERT_TRUE(run.link.StartCommands(queue, RecordingJob{}, run.now));
            Drive(run.link, run.port, run.now);
        }
        EXPECT_FALSE(run.link.Running());
        EXPECT_NE(run.link.Outcome(), ToolOutcome::Running);
    }
}

// The radio is filled under the fake's lock, as every later look at it here is. Port 1 is saved
// with the pseudo-terminal's path, so OpenCommPort_Record finds it. The read and the playback each
// run as a separate SerialLink run that opens the port anew.
TEST(RecordingListRead, RunsThroughThePortAgainstTheRadioOnAPseudoTerminal) {
    PtyFakeRadio fake;
    ASSERT_TRUE(fake.ok());
    {
        auto hold = fake.lock();
        for (int k = 0; k < 3; ++k)
            fake.radio().recordings.push_back(EntryBytes(Recording(uint32_t(k), uint8_t(10 + k)), 1));
        fake.radio().recordLayout = 1;
    }
    Settings().ComPort = 1;
    ASSERT_TRUE(WriteComPortName(fake.devicePath()));
    FakeMessages messages;
    SerialLink link;
    std::unique_ptr<RecordingLink> read;
    bool playMode = false;
    // Run hands the factory the opened port and the clock, and the factory returns null when the
    // start fails. The link object lives outside the lambda so its list and ID can be checked
    // afterwards.
    ASSERT_TRUE(link.Run(OpenCommPort_Record(1, messages), [&](LinkPort& port, int64_t now) -> LinkEngine* {
        read = std::make_unique<RecordingLink>(port, messages);
        RecordingCallbacks cb;
        cb.PlayMode = [&](bool on) { playMode = on; };
        read->SetCallbacks(std::move(cb));
        return read->StartListRead(RecordingJob{}, now) ? read.get() : nullptr;
    }));
    EXPECT_EQ(messages.texts().join('|'), QStringLiteral("Read Completed."));
    ASSERT_EQ(read->List().Records.size(), 3u);
    EXPECT_TRUE(playMode);
    EXPECT_EQ(read->RadioIdText(), QStringLiteral("0123456789ABCDEF"));

    // Play the second and leave playback mode: one transfer, the port opened again.
    PlayQueue queue;
    queue.Add(QStringLiteral("Play"), read->List().Records[1]);
    queue.Add(QStringLiteral("End"));
    std::unique_ptr<RecordingLink> play;
    ASSERT_TRUE(link.Run(OpenCommPort_Record(2, messages), [&](LinkPort& port, int64_t now) -> LinkEngine* {
        play = std::make_unique<RecordingLink>(port, messages);
        RecordingCallbacks cb;
        cb.PlayMode = [&](bool on) { playMode = on; };
        play->SetCallbacks(std::move(cb));
        return play->StartCommands(queue, RecordingJob{}, now) ? play.get() : nullptr;
    }));
    EXPECT_EQ(play->Outcome(), ToolOutcome::Success);
    EXPECT_FALSE(playMode);
    auto hold = fake.lock();
    // The radio logged one play, of recording 1 with action 1, and End took it out of playback
    // mode.
    EXPECT_EQ(fake.radio().plays, (std::vector<std::pair<uint32_t, int>>{{1, 1}}));
    EXPECT_FALSE(fake.radio().inPlayMode);
}

// Reaching the second index request makes the radio both silent and unplugged. The read must then
// fail with "Communication failed!", show no list and send nothing more.
TEST(RecordingListRead, PulledCableEndsTheReadAtOnceWithItsGiveUpText) {
    PtyFakeRadio fake;
    ASSERT_TRUE(fake.ok());
    {
        auto hold = fake.lock();
        FakeRadio& radio = fake.radio();
        for (int k = 0; k < 3; ++k) radio.recordings.push_back(EntryBytes(Recording(uint32_t(k), uint8_t(10 + k)), 0));
        // The second index request gets no answer: the cable goes with it.
        radio.onFrame = [&radio](const QByteArray& frame) {
            if (frame == QByteArray::fromHex("560000000106")) radio.faults.silent = radio.faults.unplug = true;
        };
    }
    Settings().ComPort = 1;
    ASSERT_TRUE(WriteComPortName(fake.devicePath()));
    FakeMessages messages;
    SerialLink link;
    std::unique_ptr<RecordingLink> read;
    int sent = 0;
    int shown = 0;
    ASSERT_TRUE(link.Run(OpenCommPort_Record(1, messages), [&](LinkPort& port, int64_t now) -> LinkEngine* {
        read = std::make_unique<RecordingLink>(port, messages);
        RecordingCallbacks cb;
        cb.FrameLog = [&sent](const QByteArray&, bool out) { sent += out ? 1 : 0; };
        cb.ShowList = [&shown](const RecordListResult&) { ++shown; };
        read->SetCallbacks(std::move(cb));
        return read->StartListRead(RecordingJob{}, now) ? read.get() : nullptr;
    }));
    EXPECT_EQ(messages.texts().join('|'), QStringLiteral("Communication failed!"));
    EXPECT_EQ(read->Outcome(), ToolOutcome::Failed);
    EXPECT_EQ(shown, 0);
    auto hold = fake.lock();
    // Every frame the link logged as sent reached the radio, and the last was the request that
    // pulled the cable.
    EXPECT_EQ(size_t(sent), fake.radio().frames.size()) << "no frame sent after the cable went";
    EXPECT_EQ(fake.radio().frames.back(), QByteArray::fromHex("560000000106"));
}

}   // namespace
