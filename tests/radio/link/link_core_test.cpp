// The exchange core on its own: a scripted radio answers each frame with fixed bytes, and a minimal
// engine sends a fixed list of frames and records what the core hands it.
#include "radio/link/link_core.h"

#include <gtest/gtest.h>

#include <map>
#include <utility>
#include <vector>

namespace {

class ScriptPort : public LinkPort {
public:
    void Purge() override { toProgram.clear(); }
    bool Write(const QByteArray& bytes) override {
        if (refuse) return false;
        sent.push_back(bytes);
        if (silent) return true;
        if (echo) toProgram += bytes;
        toProgram += answers[bytes];
        return true;
    }
    void Close() override { ++closes; }
    int64_t NowMs() const override { return *clock; }

    const int64_t* clock = nullptr;
    std::map<QByteArray, QByteArray> answers;
    std::vector<QByteArray> sent;
    QByteArray toProgram;
    bool echo = false;
    bool silent = false;
    bool refuse = false;
    int closes = 0;
};

struct Exchange {
    QByteArray frame;
    int replyLen;
};

class ListEngine : public LinkCore {
public:
    explicit ListEngine(ScriptPort& port) : LinkCore(port) {}

    void Start(std::vector<Exchange> script, bool noEcho, LinkTimeouts waits, int64_t now) {
        script_ = std::move(script);
        waits_ = waits;
        next_ = 0;
        Begin(noEcho);
        Handle([&] { SendNext(now); });
    }

    // Sends a frame with the waits a list frame sets for itself.
    void StartListFrame(const QByteArray& frame, int replyLen, bool longWait) {
        Begin(true);
        Handle([&] { SendFrame(frame, replyLen, longWait); });
    }

    std::vector<QByteArray> replies;
    int gaveUp = 0;
    int refused = 0;
    bool ended = false;
    bool retryOnce = false;   // the first give-up starts the script again, as a Retry would
    // Run inside the next reply handler, as a message box's own event loop would: after the next
    // frame went out, or before it is sent.
    std::function<void(int64_t now)> duringReply;
    std::function<void(int64_t now)> beforeNext;

private:
    void SendNext(int64_t now) {
        if (next_ < script_.size()) {
            const Exchange& e = script_[next_++];
            Send(e.frame, e.replyLen, waits_);
        } else {
            EndAfterPause(now);
        }
    }
    void Reply(const QByteArray& reply, int64_t now) override {
        replies.push_back(reply.mid(EchoLen()));
        if (auto f = std::exchange(beforeNext, nullptr)) f(now);
        SendNext(now);
        if (auto f = std::exchange(duringReply, nullptr)) f(now);
    }
    void GiveUp(int64_t now) override {
        ++gaveUp;
        if (retryOnce && gaveUp == 1) {
            next_ = 0;
            SendNext(now);
            return;
        }
        Stop();
    }
    void EndDue(int64_t) override {
        ended = true;
        Stop();
    }
    void PortRefused() override {
        ++refused;
        Stop();
    }

    std::vector<Exchange> script_;
    LinkTimeouts waits_;
    size_t next_ = 0;
};

struct CoreRun {
    ScriptPort port;
    ListEngine engine{port};
    int64_t now = 0;
    int chunk = 0;   // deliver in pieces of this many bytes (0: whole)
    std::vector<int64_t> deadlinesHit;

    CoreRun() {
        port.clock = &now;
        port.answers[QByteArray("LINK")] = QByteArray("OK\x06");
        port.answers[QByteArray("ID")] = QByteArray("I-0123456789ABC\x06");
        port.answers[QByteArray("BLOCK")] = QByteArray(23, 'b') + '\x06';
    }
    static std::vector<Exchange> Script() { return {{"LINK", 3}, {"ID", 16}, {"BLOCK", 24}}; }

    void Drive() {
        for (int turns = 0; engine.Running(); ++turns) {
            ASSERT_LT(turns, 100000) << "the exchange does not end";
            if (!port.toProgram.isEmpty()) {
                const qsizetype n =
                    chunk > 0 ? std::min<qsizetype>(chunk, port.toProgram.size()) : port.toProgram.size();
                const QByteArray part = port.toProgram.left(n);
                port.toProgram.remove(0, n);
                engine.OnBytes(part, now);
                continue;
            }
            const int64_t due = engine.NextDeadline();
            ASSERT_GE(due, 0) << "the core waits for nothing while running";
            now = std::max(now, due);
            deadlinesHit.push_back(now);
            engine.OnTime(now);
        }
    }
};

TEST(LinkCore, ReplySplitAtEveryPositionIsCollectedAndHandedOverOnce) {
    for (bool echo : {false, true}) {
        for (int chunk = 1; chunk <= 30; ++chunk) {
            SCOPED_TRACE(testing::Message() << "echo " << echo << " chunk " << chunk);
            CoreRun r;
            r.chunk = chunk;
            r.port.echo = echo;
            r.engine.Start(CoreRun::Script(), !echo, {}, 0);
            r.Drive();
            EXPECT_EQ(r.engine.replies,
                      (std::vector<QByteArray>{r.port.answers["LINK"], r.port.answers["ID"], r.port.answers["BLOCK"]}));
            EXPECT_EQ(r.port.sent.size(), 3u) << "nothing resent";
            EXPECT_TRUE(r.engine.ended);
            EXPECT_EQ(r.deadlinesHit, std::vector<int64_t>{1}) << "only the pause before END";
        }
    }
}

TEST(LinkCore, DeadlinesFollowTheTimeoutModel) {
    struct Case {
        const char* name;
        LinkTimeouts waits;
        bool echo;
        bool dropLastByte;   // the radio falls silent one byte short
        std::vector<int64_t> deadlines;
        int sent;
    } cases[] = {
        // Nothing comes: total = const + per byte x (echo + reply), three times, then give up.
        {"silent", {300, 300, 300}, false, false, {1200, 2400, 3600}, 3},
        {"silent behind an echo", {300, 300, 300}, true, false, {2400, 4800, 7200}, 3},
        {"flat wait", {100, 1000, 0}, false, false, {1000, 2000, 3000}, 3},
        // Two bytes, then silence: the interval after them, then a read with nothing: resent.
        {"short then silent", {100, 1000, 0}, false, true, {100, 1100, 1200, 2200, 2300, 3300}, 3},
        // The read after the short one asks for the whole reply again and gets no byte, so only
        // its total time-out ends it: the resend comes 300 + 1200 ms after the frame.
        {"short then silent, per byte", {300, 300, 300}, false, true, {300, 1500, 1800, 3000, 3300, 4500}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CoreRun r;
        r.port.echo = c.echo;
        if (c.dropLastByte)
            r.port.answers["LINK"].chop(1);
        else
            r.port.silent = true;
        r.engine.Start({{"LINK", 3}}, !c.echo, c.waits, 0);
        r.Drive();
        EXPECT_EQ(r.deadlinesHit, c.deadlines);
        EXPECT_EQ(int(r.port.sent.size()), c.sent);
        EXPECT_EQ(r.engine.gaveUp, 1);
        EXPECT_TRUE(r.engine.replies.empty());
    }
}

TEST(LinkCore, ReplyInterruptedLongerThanTheIntervalIsJoinedAcrossReads) {
    CoreRun r;
    r.port.answers["LINK"] = "OK";
    r.engine.Start({{"LINK", 3}}, true, {300, 300, 300}, 0);
    r.engine.OnBytes(std::exchange(r.port.toProgram, {}), 0);
    EXPECT_EQ(r.engine.NextDeadline(), 300);
    r.engine.OnTime(300);   // the read ends short; the next one begins
    EXPECT_TRUE(r.engine.replies.empty());
    r.engine.OnBytes(QByteArray("\x06"), 400);
    EXPECT_EQ(r.engine.NextDeadline(), 700);
    r.engine.OnTime(700);
    EXPECT_EQ(r.engine.replies, std::vector<QByteArray>{QByteArray("OK\x06")});
    EXPECT_EQ(r.port.sent.size(), 1u);
}

TEST(LinkCore, BytesAndTimeDuringAHandlerWaitUntilItIsDone) {
    CoreRun r;
    r.engine.duringReply = [&r](int64_t now) {
        // The next frame went out; its reply arrives and the clock runs far past its deadline while
        // the handler still runs.
        r.engine.OnBytes(std::exchange(r.port.toProgram, {}), now);
        r.engine.OnTime(now + 100000);
        EXPECT_TRUE(r.engine.InHandler());
        EXPECT_EQ(r.engine.replies.size(), 1u) << "no reply handled inside another";
    };
    r.engine.Start(CoreRun::Script(), true, {}, 0);
    r.Drive();
    // The held reply was taken once the handler was done, with no time-out in between.
    EXPECT_EQ(r.engine.replies.size(), 3u);
    EXPECT_EQ(r.port.sent.size(), 3u);
    EXPECT_TRUE(r.engine.ended);
}

TEST(LinkCore, ListFramesWaitTheirOwnTimeAndOnlyTheLinkFrameIsResentWithTheLongOne) {
    struct Case {
        const char* name;
        QByteArray frame;
        bool longWait;
        std::vector<int64_t> deadlines;   // a silent radio: one read per transmission
    } cases[] = {
        // 1000 + 1000 x 3 reply bytes, three times.
        {"link frame", "PROGRAM", true, {4000, 8000, 12000}},
        // Long for the first transmission, short for the resends.
        {"another link frame", "kaprs", true, {4000, 4400, 4800}},
        // 100 + 100 x 3.
        {"short", "kindrecord", false, {400, 800, 1200}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CoreRun r;
        r.port.silent = true;
        r.engine.StartListFrame(c.frame, 3, c.longWait);
        r.Drive();
        EXPECT_EQ(r.deadlinesHit, c.deadlines);
        EXPECT_EQ(r.port.sent, std::vector<QByteArray>(3, c.frame));
        EXPECT_EQ(r.engine.gaveUp, 1);
    }
}

TEST(LinkCore, LostPortGivesUpAtOnceAndTakesNoMoreFrames) {
    struct Case {
        const char* name;
        bool insideHandler;   // lost while a reply is handled (a question open)
        bool retry;           // the give-up starts again
        int gaveUp;
        int refused;
        size_t sent;
    } cases[] = {
        // Lost while the second frame's reply is awaited: no resend, no waiting for its time-out.
        {"while waiting", false, false, 1, 0, 2},
        // The frame the handler sends after the loss goes nowhere; the loss is taken when it returns.
        {"inside a reply", true, false, 1, 0, 1},
        // Retry after the loss: the port is gone, so the frame is refused.
        {"then retry", false, true, 1, 1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CoreRun r;
        r.engine.retryOnce = c.retry;
        if (c.insideHandler) {
            r.engine.beforeNext = [&r](int64_t now) {
                r.engine.OnPortLost(now);
                EXPECT_EQ(r.engine.gaveUp, 0) << "not inside the handler";
            };
        }
        r.port.silent = true;
        r.engine.Start(CoreRun::Script(), true, {}, 0);
        // The link reply; its handler sends the next frame.
        r.engine.OnBytes(r.port.answers["LINK"], 5);
        if (!c.insideHandler) r.engine.OnPortLost(10);
        EXPECT_EQ(r.engine.gaveUp, c.gaveUp);
        EXPECT_EQ(r.engine.refused, c.refused);
        EXPECT_EQ(r.port.sent.size(), c.sent);
        EXPECT_FALSE(r.engine.Running());
        EXPECT_EQ(r.engine.NextDeadline(), -1);
        EXPECT_EQ(r.port.closes, 1);
    }
}

TEST(LinkCore, PortThatTakesNoBytesEndsWithoutARead) {
    CoreRun r;
    r.port.refuse = true;
    r.engine.Start(CoreRun::Script(), true, {}, 0);
    EXPECT_EQ(r.engine.refused, 1);
    EXPECT_FALSE(r.engine.Running());
    EXPECT_EQ(r.engine.NextDeadline(), -1);
    EXPECT_EQ(r.port.closes, 1);
}

}   // namespace
