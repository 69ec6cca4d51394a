// The satellite area's bytes and its write to the fake radio.
#include "tools/satellites/satellite_image.h"
#include "tools/satellites/satellite_write.h"

#include "app/lang_text.h"
#include "radio/link/program_link.h"
#include "support/fake_messages.h"
#include "support/fake_radio.h"
#include "support/link/memory_link.h"

#include "sat_fixtures.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// A marked row with a name and both element-set lines padded to their field lengths; the other
// fields keep their reset values.
SatelliteRecord Marked(const QString& name) {
    SatelliteRecord r = ResetSatelliteRecord();
    r.isOk = 1;
    r.TLE_Name = FixedField(name, kSatNameLen);
    r.TLE_Line1 = FixedField(QStringLiteral("24001.50000000  .00001234"), kSatLine1Len);
    r.TLE_Line2 =
        FixedField(QStringLiteral("51.6416 247.4627 0006703 130.5360 325.0288 15.72125391563537"), kSatLine2Len);
    return r;
}

TEST(SatelliteImage, FrequencyBytes) {
    const struct {
        const char* text;
        QByteArray bytes;
    } cases[] = {
        {"43679500", QByteArray::fromHex("0C7F9A02")}, {"", QByteArray::fromHex("FFFFFFFF")},
        {"        ", QByteArray::fromHex("FFFFFFFF")}, {"0", QByteArray::fromHex("00000000")},
        {"2.5", QByteArray::fromHex("02000000")},   // half to even
        {"abc", QByteArray::fromHex("FFFFFFFF")},   // pasted text is no frequency
        {"-5", QByteArray::fromHex("FFFFFFFF")},
    };
    // Each frequency becomes four bytes; blank, non-numeric and negative texts all give FF FF FF
    // FF, and 2.5 rounds to 2.
    for (const auto& c : cases)
        EXPECT_EQ(SatelliteFreqBytes(QString::fromLatin1(c.text)).toHex(), c.bytes.toHex()) << c.text;
}

TEST(SatelliteImage, RecordLayoutAndOrder) {
    auto t = FreshTable();
    (*t)[3] = Marked(QStringLiteral("SAUDISAT 1C (SO-50)"));
    (*t)[3].rxFreq1 = FixedField(QStringLiteral("43679500"), kSatFreqLen);
    (*t)[3].txFreq1 = FixedField({}, kSatFreqLen);
    (*t)[3].TxCdt = 2;
    (*t)[3].EnDcs = 700;
    (*t)[3].DeDcs = 1023;
    (*t)[3].EnCtc = 50;
    (*t)[3].ArmDcs = 513;
    (*t)[5] = Marked(QStringLiteral("NO LINE 1"));
    (*t)[5].TLE_Line1 = FixedField({}, kSatLine1Len);   // marked but takes no record
    (*t)[7] = Marked(QStringLiteral("ISS (ZARYA)"));
    (*t)[7].isOk = 2;   // only 1 marks
    (*t)[9] = Marked(QStringLiteral("LILACSAT-2"));
    // Rows 3 and 9 are the only packed ones: row 5 lacks a first line and row 7 has isOk 2.
    const QByteArray img = PackSatelliteImage(*t);
    // Twelve 512-byte records; records without a row stay zero.
    ASSERT_EQ(img.size(), 6144);
    // Only the first 8 characters of the name are packed; the first line takes 25 bytes from
    // offset 8 and the second 60 from 33, followed by 3 zero bytes.
    EXPECT_EQ(img.left(8), QByteArray("SAUDISAT"));
    EXPECT_EQ(img.mid(8, 25), QByteArray("24001.50000000  .00001234"));
    EXPECT_EQ(img.mid(33, 60).left(7), QByteArray("51.6416"));
    EXPECT_EQ(img.mid(93, 3), QByteArray(3, '\0'));
    // Receive then transmit frequency, the empty transmit one as FF FF FF FF.
    EXPECT_EQ(img.mid(96, 8).toHex(), QByteArray("0c7f9a02ffffffff"));
    EXPECT_EQ(uint8_t(img[104]), 2);
    EXPECT_EQ(uint8_t(img[106]), 50);
    // EnDcs 700 and DeDcs 1023 appear as the two-byte groups bc02 and ff03, lowest byte first;
    // ArmDcs 513 likewise appears as 0102 at offset 118.
    EXPECT_EQ(img.mid(108, 4).toHex(), QByteArray("bc02ff03"));
    EXPECT_EQ(img.mid(112, 4).toHex(), QByteArray("00000000"));
    EXPECT_EQ(img.mid(118, 2).toHex(), QByteArray("0102"));
    EXPECT_EQ(img.mid(120, 392), QByteArray(392, '\0'));
    // Row 9 fills the second record, so gaps between marked rows leave no gaps in the area.
    EXPECT_EQ(img.mid(512, 8), QByteArray("LILACSAT"));
    EXPECT_EQ(img.mid(1024), QByteArray(6144 - 1024, '\0'));
}

TEST(SatelliteImage, OfThirteenMarkedRowsTheFirstTwelveArePacked) {
    auto t = FreshTable();
    // Thirteen marked rows at even indices 0 to 24; the thirteenth must be missing because only
    // twelve records fit.
    for (int i = 0; i < 13; ++i) (*t)[i * 2] = Marked(QStringLiteral("SAT%1").arg(i, 2, 10, QLatin1Char('0')));
    const QByteArray img = PackSatelliteImage(*t);
    for (int n = 0; n < 12; ++n)
        EXPECT_EQ(img.mid(n * 512, 5), QStringLiteral("SAT%1").arg(n, 2, 10, QLatin1Char('0')).toLatin1());
    EXPECT_EQ(img.indexOf("SAT12"), -1);
}

// A fake radio, a memory port on the shared clock now, the message sink, each progress value
// reported and the hold count of the last run.
struct WriteRun {
    int64_t now = 0;
    FakeRadio radio;
    MemoryPort port{radio, now};
    FakeMessages messages;
    std::vector<int> progress;
    int holds = 0;

    // The write of the image; `retries` answers each hold (Retry: true), `turn` runs before each step.
    ToolOutcome Run(const QByteArray& image, const std::vector<bool>& retries = {},
                    const std::function<void(const SatelliteWriter&)>& turn = {}) {
        SatelliteWriter writer(image);
        writer.Progress = [this](int p) { progress.push_back(p); };
        SatelliteWrite write(port, writer, messages);
        EXPECT_TRUE(write.Start(now));
        // The count DriveTool returns is kept in holds, which the tests compare with the number of
        // retry answers.
        holds = DriveTool(write, port, now, retries, 0, [&] {
            if (turn) turn(writer);
        });
        return write.Outcome();
    }
};

TEST(SatelliteWrite, SendsTheWholeAreaIn384FramesAndEnds) {
    auto t = FreshTable();
    (*t)[0] = Marked(QStringLiteral("SAUDISAT 1C (SO-50)"));
    WriteRun w;
    // Whatever the area held before is replaced.
    w.radio.Write(0x02EC1000, QByteArray(16, 'x'));
    EXPECT_EQ(w.Run(PackSatelliteImage(*t)), ToolOutcome::Success);
    // 384 frames of 16 bytes cover the 6144-byte image; the last starts at 0x02EC0000 + 383 * 16 =
    // 0x02EC17F0.
    ASSERT_EQ(w.radio.writes.size(), 384u);
    EXPECT_EQ(w.radio.writes.front(), 0x02EC0000u);
    EXPECT_EQ(w.radio.writes.back(), 0x02EC17F0u);
    EXPECT_EQ(w.radio.frames.at(0), QByteArray("PROGRAM"));
    EXPECT_EQ(w.radio.frames.at(1), QByteArray(1, '\x02'));
    EXPECT_EQ(w.radio.frames.at(2).mid(0, 6).toHex(), QByteArray("5702ec000010"));
    // Reading the whole area back equal to the image shows the x bytes written before were
    // overwritten.
    EXPECT_EQ(w.radio.Read(0x02EC0000, 6144), PackSatelliteImage(*t));
    EXPECT_EQ(w.radio.frames.back(), QByteArray("END"));
    // Two opening frames, one frame per block and the END frame.
    EXPECT_EQ(w.radio.frames.size(), 2u + 384u + 1u);
    EXPECT_EQ(w.messages.texts(), QStringList{GetLangText(2005)});
    EXPECT_EQ(w.holds, 0);
    ASSERT_FALSE(w.progress.empty());
    EXPECT_EQ(w.progress.back(), 100);
    EXPECT_TRUE(std::is_sorted(w.progress.begin(), w.progress.end()));
    // Sorted with no equal neighbours means the progress values strictly increase.
    EXPECT_EQ(std::adjacent_find(w.progress.begin(), w.progress.end()), w.progress.end());
}

TEST(SatelliteWrite, AfterRetryTheUnacknowledgedBlockIsSentAgain) {
    auto t = FreshTable();
    (*t)[0] = Marked(QStringLiteral("LILACSAT-2"));
    const QByteArray image = PackSatelliteImage(*t);
    // From the 41st write frame on, this many frames go unanswered: its three transmissions, and
    // in the second case the three link commands of the first restart as well.
    const struct {
        int dropped;
        int retries;
    } cases[] = {{3, 1}, {6, 2}};
    for (const auto& c : cases) {
        WriteRun w;
        bool faulted = false;
        const ToolOutcome outcome =
            w.Run(image, std::vector<bool>(size_t(c.retries), true), [&](const SatelliteWriter& writer) {
                // The fault is armed once, when the writer reaches the block at offset 39 * 16 =
                // 624; faulted keeps later steps from arming it again.
                if (!faulted && writer.Address() == kSatelliteBase + 39 * 16) {
                    w.radio.faults.ignoreFrames = c.dropped;
                    faulted = true;
                }
            });
        EXPECT_EQ(outcome, ToolOutcome::Success) << c.dropped;
        EXPECT_EQ(w.holds, c.retries);
        EXPECT_EQ(w.messages.texts(), QStringList{GetLangText(2005)});
        // Every block arrived once, the unacknowledged one after the restart.
        EXPECT_EQ(w.radio.Read(0x02EC0000, 6144), image);
        // Exactly 384 recorded writes in ascending order mean no block was written twice, even
        // after the restart.
        EXPECT_EQ(w.radio.writes.size(), 384u) << c.dropped;
        EXPECT_TRUE(std::is_sorted(w.radio.writes.begin(), w.radio.writes.end())) << c.dropped;
        // The port is closed exactly once per run.
        EXPECT_EQ(w.port.closes, 1);
    }
}

TEST(SatelliteWrite, SilentRadioAndCancelEndsAsAFailedWrite) {
    auto t = FreshTable();
    WriteRun w;
    w.radio.faults.silent = true;
    // With the default empty retries the single hold is not retried, so the write fails before any
    // block is written.
    EXPECT_EQ(w.Run(PackSatelliteImage(*t)), ToolOutcome::Failed);
    EXPECT_EQ(w.holds, 1);
    EXPECT_EQ(w.messages.texts(), QStringList{GetLangText(2007)});
    EXPECT_TRUE(w.radio.writes.empty());
    EXPECT_EQ(w.port.closes, 1);
}

TEST(SatelliteWrite, TheProgrammingLinkTakesNoSatelliteJob) {
    WriteRun w;
    ProgramLink link{w.port, w.messages};
    TransferJob job;
    job.Mode = ModeSatelliteWrite;
    // The programming link refuses a satellite-write job and sends no frame.
    EXPECT_FALSE(link.Start(job, 0));
    EXPECT_TRUE(w.radio.frames.empty());
}

}   // namespace
