// The programming transfer against the fake radio in memory: passes, checks, resends, give-ups,
// the password and the echo. The collection of split replies is the core's (link_core_test.cpp).
#include "link_harness.h"

#include "radio/link/protocol_frames.h"
#include "support/log_capture.h"

#include <QLoggingCategory>
#include <gtest/gtest.h>

namespace {

// Counts the frames the fake radio received whose first byte is the given character.
int Count(const FakeRadio& radio, char first) { return radio.FramesStartingWith(first); }

// On an empty radio, the first 80 reads are the 79 contact-bitmap blocks followed by the
// information block; the other 2054 follow in ascending address order. The bitmap blocks step 16
// bytes from 0x02640000, so index 78 is 0x02640000 + 78 x 16 = 0x026404E0.
TEST(ProgramLink, EmptyRadioReadOfOtherDataRunsPassThreeTwoOneInAddressOrder) {
    LinkHarness h;
    const TransferResult r = h.Run(h.Job(ModeRead, {0, 1}));
    ASSERT_EQ(r.Outcome, TransferOutcome::Success);
    EXPECT_EQ(h.texts(), QStringList{Text(2004)});
    // Pass 3: the contact-list bitmap (79 blocks) and the radio-information block; pass 2: the
    // fixed areas, VFOs and call-book tables of an empty radio; pass 1: no record is in use.
    ASSERT_EQ(h.radio.reads.size(), 80u + 2054u);
    EXPECT_EQ(h.radio.reads[0], 0x02640000u);
    EXPECT_EQ(h.radio.reads[78], 0x026404E0u);
    EXPECT_EQ(h.radio.reads[79], 0x02FA0020u);
    EXPECT_TRUE(std::is_sorted(h.radio.reads.begin() + 80, h.radio.reads.end()));
    EXPECT_EQ(h.radio.frames.front(), QByteArray("PROGRAM"));
    EXPECT_EQ(h.radio.frames.back(), QByteArray("END"));
    EXPECT_EQ(h.identities, 1);
    EXPECT_EQ(h.port.closes, 1);
    EXPECT_FALSE(h.link.Running());
    // CommState is back to 0 once the run has ended.
    EXPECT_EQ(h.link.CommState(), 0);
    // The bar runs once for pass 2 (pass 1 has no block and shows only its 0).
    ASSERT_FALSE(h.progress.empty());
    EXPECT_EQ(h.progress.front(), 0);
    EXPECT_EQ(*std::max_element(h.progress.begin(), h.progress.end()), 100);
}

// Objects {1, 0} read the information block, then the database header at 0x04840000, then pass 1
// as far as the end named in header bytes 4..7, little-endian. With end 0x05540000 + 999, one full
// bank of 100000 bytes is 6250 blocks and the 1000 bytes past it round up to 63 blocks.
TEST(ProgramLink, ContactsOnlyReadsHeaderAndTheDatabaseBanksUpToItsEnd) {
    struct Case {
        const char* name;
        QByteArray header;   // bytes 4..7 of the database header
        size_t pass1;
    };
    const Case cases[] = {
        {"empty radio", QByteArray(4, char(0xFF)), 0},
        // end 0x05540000 + 999: one full bank (100000 bytes) and 1000 bytes of the next.
        {"one bank and a bit", QByteArray("\xE7\x03\x54\x05", 4), 6250 + 63},
        // A header whose top byte is above 0x7F holds no database.
        {"no database", QByteArray("\xE7\x03\x54\x85", 4), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LinkHarness h;
        // Puts the case's four bytes at offset 4 of the header.
        h.radio.Write(0x04840004, c.header);
        const TransferResult r = h.Run(h.Job(ModeRead, {1, 0}));
        ASSERT_EQ(r.Outcome, TransferOutcome::Success);
        ASSERT_GE(h.radio.reads.size(), 2u);
        EXPECT_EQ(h.radio.reads[0], 0x02FA0020u);
        EXPECT_EQ(h.radio.reads[1], 0x04840000u);
        EXPECT_EQ(h.radio.reads.size() - 2, c.pass1);
    }
}

TEST(ProgramLink, DigitalContactListIsReadUpToItsFirstUnusedEntryAndWithinItsArea) {
    LinkHarness h;
    // Entries 0..4 used (bit 0), 5 unused, 6 used again; entry 3 names a record past the list.
    h.radio.Set(0x02640000, 0b1010'0000);
    for (uint32_t i = 0; i < 7; ++i) {
        // Entry i holds a 4-byte little-endian record number, i x 1001, except entry 3, which
        // holds 50000.
        const uint32_t n = i == 3 ? 50000 : i * 1001;
        const char le[4] = {char(n), char(n >> 8), char(n >> 16), char(n >> 24)};
        h.radio.Write(0x02600000 + 4 * i, QByteArray(le, 4));
    }
    ASSERT_EQ(h.Run(h.Job(ModeRead, {0, 1})).Outcome, TransferOutcome::Success);
    std::vector<uint32_t> records;
    for (uint32_t a : h.radio.reads)
        if (a >= 0x02680000 && a < 0x02900000) records.push_back(a);
    // Record n lies in bank n / 1000, 0x40000 bytes apart, at slot n % 1000 of 100 bytes each. For
    // example, 1001 gives 0x02680000 + 0x40000 + 100 = 0x026C0064.
    auto recordOf = [](uint32_t n) { return 0x02680000 + (n / 1000) * 0x40000 + (n % 1000) * 100; };
    size_t blocks = 0;
    // Entries 0, 1, 2 and 4 must be read. A record of 100 bytes spans the 16-byte blocks from its
    // start block to the block of its last byte; at 0x02680000 that is 99 / 16 + 1 = 7 blocks.
    for (uint32_t n : {0u, 1001u, 2002u, 4004u}) {
        EXPECT_NE(std::find(records.begin(), records.end(), recordOf(n) / 16 * 16), records.end()) << n;
        blocks += (recordOf(n) + 99) / 16 - recordOf(n) / 16 + 1;
    }
    // Entry 6's record is never read, since the list stops at unused entry 5, and the equal count
    // shows no other record block was read.
    EXPECT_EQ(std::find(records.begin(), records.end(), recordOf(6006) / 16 * 16), records.end());
    EXPECT_EQ(records.size(), blocks);
}

TEST(ProgramLink, EchoingCableIsReadBehindTheEcho) {
    LinkHarness h;
    h.port.echo = true;
    TransferJob job = h.Job(ModeRead, {1, 0});
    // The port echoes every frame, and NoEcho false tells the link to read each reply behind that
    // echo.
    job.NoEcho = false;
    const TransferResult r = h.Run(job);
    EXPECT_EQ(r.Outcome, TransferOutcome::Success);
    EXPECT_EQ(r.Exchanges, 5);
}

// A mismatch in model, version or band stops the run before any R or W frame. The message keys
// appear in the listed order, with the last one chosen by the mode. No identity is accepted and
// the port is closed once.
TEST(ProgramLink, IdentityChecksEndTheRunBeforeAnyBlockMoves) {
    struct Case {
        const char* name;
        int mode;
        QByteArray model, version;
        uint8_t band;
        std::vector<int> messages;
    };
    const Case cases[] = {
        {"other model", ModeRead, "VE62403", "V101", 0, {99107, 2006}},
        {"other version", ModeRead, "VE62402", "V102", 0, {99110, 2006}},
        {"band past the table", ModeRead, "VE62402", "V101", 18, {99111, 2006}},
        {"write to another band", ModeWrite, "VE62402", "V101", 3, {99111, 2007}},
        {"write to another model and band", ModeWrite, "XX", "V101", 3, {99107, 99111, 2007}},
        {"radio information of another model", ModeRadioInfo, "XX", "V101", 0, {99107, 2008}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LinkHarness h;
        h.radio.model = c.model;
        h.radio.version = c.version;
        h.radio.band = c.band;
        TransferJob job = h.Job(c.mode);
        job.Encode = EncodeFewRegions;
        const TransferResult r = h.Run(job);
        EXPECT_EQ(r.Outcome, TransferOutcome::Failed);
        QStringList want;
        for (int key : c.messages) want << Text(key);
        EXPECT_EQ(h.texts(), want);
        EXPECT_EQ(Count(h.radio, 'R') + Count(h.radio, 'W'), 0);
        EXPECT_EQ(h.identities, 0);   // nothing of the radio was taken
        EXPECT_EQ(h.port.closes, 1);
        EXPECT_EQ(h.link.CommState(), 0);
    }
}

TEST(ProgramLink, SpoiltReadRepliesAreResentTwiceThenRetryOrCancel) {
    struct Case {
        const char* name;
        void (*spoil)(FakeRadio::Faults&, int);
        int spoilt;
        MsgResult answer;
        TransferOutcome outcome;
        QStringList messages;
    };
    // Each spoiler sets one fault counter on the fake radio to the number of replies it spoils.
    auto checksum = [](FakeRadio::Faults& f, int n) { f.badChecksum = n; };
    auto address = [](FakeRadio::Faults& f, int n) { f.wrongAddress = n; };
    auto dropped = [](FakeRadio::Faults& f, int n) { f.dropByte = n; };
    const Case cases[] = {
        {"checksum, two resends suffice", checksum, 2, MsgResult::Cancel, TransferOutcome::Success, {Text(2004)}},
        {"checksum, cancel", checksum, 3, MsgResult::Cancel, TransferOutcome::Failed, {Text(2003), Text(2006)}},
        {"checksum, retry", checksum, 3, MsgResult::Retry, TransferOutcome::Success, {Text(2003), Text(2004)}},
        {"address, cancel", address, 3, MsgResult::Cancel, TransferOutcome::Failed, {Text(2003), Text(2006)}},
        {"address, retry", address, 3, MsgResult::Retry, TransferOutcome::Success, {Text(2003), Text(2004)}},
        {"short reply, two resends suffice", dropped, 2, MsgResult::Cancel, TransferOutcome::Success, {Text(2004)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LinkHarness h;
        TransferJob job = h.Job(ModeRead, {1, 0});
        // Link and identify go through cleanly; the faults hit the first read reply.
        LinkCallbacks cb;
        bool spoilt = false;
        // The faults are armed only when the identity is accepted, so the link and identity
        // exchanges go through. The flag keeps that to the first acceptance.
        cb.IdentityAccepted = [&](const RadioIdentity&) {
            if (!spoilt) c.spoil(h.radio.faults, c.spoilt);
            spoilt = true;
        };
        h.link.SetCallbacks(cb);
        // The answer given to the question that follows three failed transmissions.
        h.messages.answer(c.answer);
        const TransferResult r = h.Run(job);
        EXPECT_EQ(r.Outcome, c.outcome);
        EXPECT_EQ(h.texts(), c.messages);
        const int requests = int(std::count(h.radio.reads.begin(), h.radio.reads.end(), 0x02FA0020u));
        // Two resends make three transmissions. When all three are spoilt, Retry starts the run
        // over and adds a fourth request for the block, while Cancel leaves it at three.
        EXPECT_EQ(requests, c.spoilt >= 3 ? (c.answer == MsgResult::Retry ? 4 : 3) : 3) << "transmissions";
        EXPECT_EQ(h.link.CommState(), 0);
    }
}

// Each of the three PROGRAM frames waits 300 + 3 x 300 ms for its 3-byte reply before the question
// is asked.
TEST(ProgramLink, SilentRadioCostsThreeReadTimeoutsThenAsks) {
    LinkHarness h;
    h.radio.faults.silent = true;
    h.messages.answer(MsgResult::Cancel);
    const TransferResult r = h.Run(h.Job(ModeRead));
    EXPECT_EQ(r.Outcome, TransferOutcome::Failed);
    EXPECT_EQ(h.texts(), (QStringList{Text(2003), Text(2006)}));
    // A failure whose Enter ends the run rather than starting it again.
    EXPECT_EQ(h.messages.shown()[0].defaultButton, MsgResult::Cancel);
    EXPECT_EQ(h.messages.shown()[0].icon, MsgIcon::Exclamation);
    EXPECT_EQ(h.radio.frames.size(), 3u);
    for (const QByteArray& f : h.radio.frames) EXPECT_EQ(f, QByteArray("PROGRAM"));
    // Each transmission waits the port's total time-out for a 3-byte reply: 300 + 3 x 300 ms.
    EXPECT_EQ(h.now, 3 * 1200);
    EXPECT_EQ(h.port.closes, 1);
}

TEST(ProgramLink, PartialReplyThenSilenceIsCollectedAcrossReadsBeforeItIsResent) {
    LinkHarness h;
    // One dropped byte leaves the reply a byte short. The wait is the 300 ms interval, then a new
    // read that gets nothing within 1200 ms, then one resend, which is answered.
    h.radio.faults.dropByte = 1;   // "KZ" without its 06: the read ends 300 ms after the last byte
    const TransferResult r = h.Run(h.Job(ModeRead, {1, 0}));
    EXPECT_EQ(r.Outcome, TransferOutcome::Success);
    EXPECT_EQ(h.radio.FramesStartingWith('P'), 2);
    // 300 ms interval after "KZ", then a new read that brings nothing within 1200 ms, then the resend.
    EXPECT_EQ(h.now, 300 + 1200 + 1);   // + the millisecond before "END"
}

// END goes unanswered through all three transmissions, yet the run still ends in success and shows
// only 2004.
TEST(ProgramLink, UnansweredEndStillCompletesASuccessfulRun) {
    LinkHarness h;
    h.radio.faults.ignoreEnd = true;
    const TransferResult r = h.Run(h.Job(ModeRead, {1, 0}));
    EXPECT_EQ(r.Outcome, TransferOutcome::Success);
    EXPECT_EQ(h.radio.FramesStartingWith('E'), 3);
    EXPECT_EQ(h.texts(), QStringList{Text(2004)});
}

// A write reads only the information block and then sends each of the 41 marked blocks in
// ascending address order. The last byte of channel 0's second half and the bitmap byte land on
// the radio.
TEST(ProgramLink, WriteSendsExactlyTheEncodedBlocksAfterTheRadioInformationRead) {
    LinkHarness h;
    TransferJob job = h.Job(ModeWrite);
    job.Encode = EncodeFewRegions;
    const TransferResult r = h.Run(job);
    ASSERT_EQ(r.Outcome, TransferOutcome::Success);
    EXPECT_EQ(h.texts(), QStringList{Text(2005)});
    EXPECT_EQ(h.radio.reads, std::vector<uint32_t>{0x02FA0020});
    // The radio-information block, 4 + 4 blocks of channel 0 and 32 of the channel bitmap, in
    // address order.
    ASSERT_EQ(h.radio.writes.size(), 41u);
    EXPECT_TRUE(std::is_sorted(h.radio.writes.begin(), h.radio.writes.end()));
    EXPECT_EQ(r.BlocksWritten, 41);
    EXPECT_EQ(h.radio.Get(kChannel0 + 0x2000 + 63), 0xA0 + 63);
    EXPECT_EQ(h.radio.Get(kChannelBitmap), 0x01);
    EXPECT_EQ(h.progress.front(), 0);
    EXPECT_EQ(h.progress.back(), 100);
}

// The same harness keeps the fake radio, so the read sees what the write stored. Decode checks the
// first byte of channel 0 and the last byte of its second half.
TEST(ProgramLink, WriteThenReadBringsTheEncodedRecordBack) {
    LinkHarness h;
    TransferJob write = h.Job(ModeWrite);
    write.Encode = EncodeFewRegions;
    ASSERT_EQ(h.Run(write).Outcome, TransferOutcome::Success);

    bool decoded = false;
    TransferJob read = h.Job(ModeRead, {0, 1});
    read.Decode = [&decoded](CodecContext& ctx) {
        decoded = ctx.Image.Get(kChannel0) == 0xA0 && ctx.Image.Get(kChannel0 + 0x2000 + 63) == 0xA0 + 63;
    };
    ASSERT_EQ(h.Run(read).Outcome, TransferOutcome::Success);
    EXPECT_TRUE(decoded);
}

// When encoding fails, no W frame is sent, only END. The second message is 99005 when END is
// answered once and 99017 after three unanswered tries.
TEST(ProgramLink, FailedEncodingSendsOnlyEnd) {
    // The radio answers "END", or lets it go unanswered three times.
    for (const bool ignoreEnd : {false, true}) {
        SCOPED_TRACE(ignoreEnd);
        LinkHarness h;
        h.radio.faults.ignoreEnd = ignoreEnd;
        TransferJob job = h.Job(ModeWrite);
        job.Encode = [](CodecContext& ctx) { ctx.CommEncodeOK = false; };
        const TransferResult r = h.Run(job);
        EXPECT_EQ(r.Outcome, TransferOutcome::Failed);
        EXPECT_EQ(h.radio.FramesStartingWith('W'), 0);
        EXPECT_EQ(h.radio.frames.back(), QByteArray("END"));
        EXPECT_EQ(h.radio.FramesStartingWith('E'), ignoreEnd ? 3 : 1);
        EXPECT_EQ(h.texts(), (QStringList{Text(2007), Text(ignoreEnd ? 99017 : 99005)}));
        EXPECT_EQ(h.port.closes, 1);
    }
}

// Three bad checksums use up the resends on the information block. Driven by Drive rather than
// Run, the link stops in GaveUp with its Timeout failure: it asks nothing, keeps the port open and
// refuses a new Start.
TEST(ProgramLink, GiveUpStopsWithThePortOpenAndAsksNothing) {
    for (const bool retry : {true, false}) {
        SCOPED_TRACE(retry);
        LinkHarness h;
        h.radio.faults.badChecksum = 3;   // the radio-information block, three times
        ASSERT_TRUE(h.link.Start(h.Job(ModeRead, {1, 0}), h.now));
        Drive(h.link, h.port, h.now);
        const TransferResult& r = h.link.Result();
        ASSERT_EQ(r.Outcome, TransferOutcome::GaveUp);
        EXPECT_EQ(r.FailedIn, LinkState::Reading);
        ASSERT_TRUE(r.Failure);
        EXPECT_EQ(r.Failure->kind(), ErrorKind::Timeout);
        EXPECT_EQ(r.Failure->textKey(), 2003);
        EXPECT_FALSE(h.link.Running());
        EXPECT_TRUE(h.texts().isEmpty());
        EXPECT_EQ(h.port.closes, 0);
        EXPECT_FALSE(h.link.Start(h.Job(ModeWrite), h.now)) << "a run that gave up is not over";

        const size_t sent = h.radio.frames.size();
        // Resume starts over at PROGRAM and Cancel sends nothing more. Either one finishes the
        // run, after which both are refused and the port has closed once.
        ASSERT_TRUE(retry ? h.link.Resume(h.now) : h.link.Cancel(h.now));
        Drive(h.link, h.port, h.now);
        EXPECT_EQ(h.link.Result().Outcome, retry ? TransferOutcome::Success : TransferOutcome::Failed);
        EXPECT_FALSE(h.link.Resume(h.now));
        EXPECT_FALSE(h.link.Cancel(h.now));
        EXPECT_EQ(h.port.closes, 1);
        // Retry starts again at the link; Cancel sends nothing more.
        if (retry) {
            EXPECT_EQ(h.radio.frames[sent], QByteArray("PROGRAM"));
        } else {
            EXPECT_EQ(h.radio.frames.size(), sent);
        }
        EXPECT_TRUE(h.texts().isEmpty()) << "the engine never words its end";
    }
}

// A failed decode ends as DecodeFailed with no message shown.
TEST(ProgramLink, FailedDecodingEndsWithoutTheSuccessMessage) {
    LinkHarness h;
    TransferJob job = h.Job(ModeRead, {1, 0});
    job.Decode = [](CodecContext& ctx) { ctx.CommDecodeOK = false; };
    EXPECT_EQ(h.Run(job).Outcome, TransferOutcome::DecodeFailed);
    EXPECT_TRUE(h.texts().isEmpty());
}

// A wrong answer fails the run after the information block, the only read, and shows 2006. The
// right answer is asked for and then kept in h.password, so the write that follows asks nothing:
// two questions in all.
TEST(ProgramLink, RadioPasswordIsAskedOnceAndKeptForTheRun) {
    LinkHarness h;
    h.radio.SetPassword("12");
    int asked = 0;
    QString answer = QStringLiteral("99");
    LinkCallbacks cb;
    cb.AskPassword = [&](QString& pw) {
        ++asked;
        pw = answer;
        return true;
    };
    h.link.SetCallbacks(cb);

    EXPECT_EQ(h.Run(h.Job(ModeRead, {1, 0})).Outcome, TransferOutcome::Failed);
    EXPECT_EQ(h.texts(), QStringList{Text(2006)});
    EXPECT_EQ(h.radio.reads.size(), 1u);   // nothing read past the radio-information block

    answer = QStringLiteral("12");
    EXPECT_EQ(h.Run(h.Job(ModeRead, {1, 0})).Outcome, TransferOutcome::Success);
    EXPECT_EQ(h.Run(h.Job(ModeWrite)).Outcome, TransferOutcome::Success);
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(h.password, QStringLiteral("12"));
}

TEST(ProgramLink, PasswordDialogThatDoesNotShowFailsTheRun) {
    LinkHarness h;
    h.radio.SetPassword("ABCD");
    // The stored password differs from the radio's by a trailing space, so the dialog is needed,
    // and its false return fails the run before any write.
    h.password = QStringLiteral("ABCD ");
    LinkCallbacks cb;
    cb.AskPassword = [](QString&) { return false; };
    h.link.SetCallbacks(cb);
    EXPECT_EQ(h.Run(h.Job(ModeWrite)).Outcome, TransferOutcome::Failed);
    EXPECT_EQ(h.radio.FramesStartingWith('W'), 0);
}

// Each slow step moves the clock 10 s. Because each reply wait is timed from its frame's writing,
// no reply is purged and no frame is sent twice in a row.
TEST(ProgramLink, FrameAfterASlowStepIsTimedFromItsWriting) {
    // The password question and the encoder each outlast any reply wait; the radio answers 20 ms
    // after each frame.
    LinkHarness h;
    h.radio.SetPassword("12");
    h.radio.faults.replyDelayMs = 20;
    LinkCallbacks cb;
    cb.AskPassword = [&h](QString& pw) {
        h.now += 10'000;
        pw = QStringLiteral("12");
        return true;
    };
    h.link.SetCallbacks(cb);
    TransferJob job = h.Job(ModeWrite);
    job.Encode = [&h](CodecContext& ctx) {
        EncodeFewRegions(ctx);
        h.now += 10'000;
    };
    const TransferResult r = h.Run(job);
    ASSERT_EQ(r.Outcome, TransferOutcome::Success);
    EXPECT_EQ(h.port.repliesPurged, 0) << "a frame went out before the reply to the one before";
    const auto twice = std::adjacent_find(h.radio.frames.begin(), h.radio.frames.end());
    EXPECT_TRUE(twice == h.radio.frames.end()) << "sent twice: " << twice->toHex().constData();
    EXPECT_EQ(Count(h.radio, 'W'), 41);
    EXPECT_EQ(r.BlocksWritten, 41);
}

// Radio-information mode reads the information block first, then the 16 blocks from 0x02FA0000 to
// 0x02FA00F0, so 0x02FA0020 is read twice. The data lands in h.image with no message or progress,
// and Finished reports Success.
TEST(ProgramLink, RadioInformationReadCarriesTheInformationBlockTwice) {
    LinkHarness h;
    h.radio.Write(0x02FA0010, QByteArray("SN0001"));
    bool finished = false;
    LinkCallbacks cb;
    cb.Finished = [&](const TransferResult& r) { finished = r.Outcome == TransferOutcome::Success; };
    h.link.SetCallbacks(cb);
    EXPECT_EQ(h.Run(h.Job(ModeRadioInfo)).Outcome, TransferOutcome::Success);
    EXPECT_TRUE(finished);
    ASSERT_EQ(h.radio.reads.size(), 17u);
    EXPECT_EQ(h.radio.reads[0], 0x02FA0020u);
    EXPECT_EQ(h.radio.reads[1], 0x02FA0000u);
    EXPECT_EQ(h.radio.reads[16], 0x02FA00F0u);
    EXPECT_EQ(h.image.Get(0x02FA0010), uint8_t('S'));
    EXPECT_TRUE(h.texts().isEmpty());
    EXPECT_TRUE(h.progress.empty());
}

TEST(ProgramLink, NoSecondTransferWhileOneRuns) {
    LinkHarness h;
    // The silent radio keeps the first run waiting, so the second Start is refused and only one
    // frame has gone out.
    h.radio.faults.silent = true;
    ASSERT_TRUE(h.link.Start(h.Job(ModeRead), 0));
    EXPECT_FALSE(h.link.Start(h.Job(ModeWrite), 0));
    EXPECT_EQ(h.radio.frames.size(), 1u);
}

// No line of the frame log shows the password's bytes as hex, and the information block's reply is
// among the received lines.
TEST(ProgramLink, FrameLogMasksTheRadioPassword) {
    LinkHarness h;
    h.radio.SetPassword("9876");
    h.password = QStringLiteral("9876");
    ASSERT_EQ(h.Run(h.Job(ModeRead, {1, 0})).Outcome, TransferOutcome::Success);
    bool sawInfoReply = false;
    for (const auto& [hex, sent] : h.frameLog) {
        EXPECT_FALSE(hex.contains(QStringLiteral("39 38 37 36"))) << hex.toStdString();
        sawInfoReply |= !sent && hex.startsWith(QStringLiteral("PC Rx:57 02 FA 00 20 10"));
    }
    EXPECT_TRUE(sawInfoReply);
}

TEST(ProgramLink, DebugFrameDumpMasksTheRadioPassword) {
    LinkHarness h;
    h.radio.SetPassword("9876");
    h.password = QStringLiteral("9876");
    LogCapture log;
    // Debug output of tz.link is switched on only for this run and the rules are reset afterwards.
    // The received dump of the information block shows four masked bytes, and sent frames are
    // dumped as well.
    QLoggingCategory::setFilterRules(QStringLiteral("tz.link.debug=true"));
    const TransferOutcome outcome = h.Run(h.Job(ModeRead, {1, 0})).Outcome;
    QLoggingCategory::setFilterRules(QString());
    ASSERT_EQ(outcome, TransferOutcome::Success);
    const QStringList dumps = log.lines().filter(QStringLiteral("tz.link: received 57 02 FA 00 20 10"));
    ASSERT_FALSE(dumps.isEmpty()) << log.all().toStdString();
    EXPECT_TRUE(dumps[0].contains(QStringLiteral("** ** ** **")));
    EXPECT_FALSE(log.all().contains(QStringLiteral("39 38 37 36"))) << log.all().toStdString();
    EXPECT_TRUE(log.all().contains(QStringLiteral("tz.link: sent 50 52 4F 47 52 41 4D"))) << "every frame is dumped";
}

}   // namespace
