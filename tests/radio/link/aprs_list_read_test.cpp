// The APRS-report read's frames set their own reply waits; its steps and reply checks are tested
// with the report tables (tests/aprs).
#include "link_harness.h"

#include "radio/link/aprs_list_read.h"

#include <gtest/gtest.h>

namespace {

// A radio without reports: "kaprs", the two counts, then "END" a millisecond after the last reply.
// "kaprs" waits 1000 ms and 1000 more per reply byte, its resends and every other frame 100 ms and
// 100 more per byte (a count: 700 ms).
TEST(AprsListRead, EachFrameWaitsItsOwnReplyTime) {
    const WaitCase cases[] = {
        {"link reply late inside its wait", {1, 3990}, {0, 3990, 3990, 3991}, -1, "Read Aprs Information Success!"},
        {"count reply late inside its wait", {2, 690}, {0, 0, 690, 691}, -1, "Read Aprs Information Success!"},
        // The byte short ends the read after 100 ms; the read after it brings nothing in 700 ms.
        {"count reply a byte short is sent again",
         {2, 0, true},
         {0, 0, 800, 800, 801},
         -1,
         "Read Aprs Information Success!"},
        {"silent radio", {1, 0, false, true}, {0, 4000, 4400}, 4800, "Read Failed."},
        {"silent from the second count", {3, 0, false, true}, {0, 0, 0, 700, 1400}, 2100, "Communication failed!"},
    };
    for (const WaitCase& c : cases) {
        SCOPED_TRACE(c.name);
        int64_t now = 0;
        FakeRadio radio;
        SetTransmissionFault(radio, c.fault);
        MemoryPort port{radio, now};
        FakeMessages messages;
        AprsListRead read{port, messages};
        std::vector<int64_t> sentAt;
        AprsReadCallbacks cb;
        cb.FrameLog = [&](const QByteArray&, bool sent) {
            if (sent) sentAt.push_back(now);
        };
        read.SetCallbacks(std::move(cb));
        ASSERT_TRUE(read.Start(AprsReadJob{}, now));
        Drive(read, port, now);

        EXPECT_EQ(sentAt, c.sentAt);
        EXPECT_EQ(messages.texts().join('|').toStdString(), c.message);
        EXPECT_EQ(port.repliesPurged, 0);
        if (c.endsAt >= 0) {
            EXPECT_EQ(now, c.endsAt);
        }
    }
}

}   // namespace
