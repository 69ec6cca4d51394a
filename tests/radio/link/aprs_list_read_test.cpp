// The APRS-report read waits for its replies as the programming transfer does; its steps and
// reply checks are tested with the report tables (tests/aprs).
#include "link_harness.h"

#include "radio/link/aprs_list_read.h"

#include <gtest/gtest.h>

namespace {

TEST(AprsListRead, RepliesAreWaitedForByTheLinkTimeoutModel) {
    struct Case {
        const char* name;
        int replyDelayMs;     // -1: the radio is silent
        const char* frames;   // as hex
        const char* message;
        int64_t endsAt;       // -1: not checked
    } cases[] = {
        {"answers 150 ms late", 150, "6b61707273 580000000006 588000000006 454e44", "Read Aprs Information Success!", -1},
        // Within 300 + 300 x 3 for the three bytes "kaprs" awaits.
        {"answers 1.1 s late", 1100, "6b61707273 580000000006 588000000006 454e44", "Read Aprs Information Success!", -1},
        // Three reads that bring nothing, then the read gives up.
        {"silent", -1, "6b61707273 6b61707273 6b61707273", "Read Failed.", 3 * 1200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int64_t now = 0;
        FakeRadio radio;
        if (c.replyDelayMs < 0) radio.faults.silent = true;
        else radio.faults.replyDelayMs = c.replyDelayMs;
        MemoryPort port{radio, now};
        FakeMessages messages;
        AprsListRead read{port, messages};
        ASSERT_TRUE(read.Start(AprsReadJob{}, now));
        Drive(read, port, now);

        QStringList frames;   // as hex
        for (const QByteArray& f : radio.frames) frames << QString::fromLatin1(f.toHex());
        EXPECT_EQ(frames.join(' ').toStdString(), c.frames);
        EXPECT_EQ(messages.texts().join('|').toStdString(), c.message);
        EXPECT_EQ(port.repliesPurged, 0);
        if (c.endsAt >= 0) {
            EXPECT_EQ(now, c.endsAt);
        }
    }
}

}  // namespace
