// The update write against the fake radio in memory, on a clock that jumps to the next deadline.
#include "support/fake_messages.h"
#include "support/fake_radio.h"
#include "support/link/memory_link.h"
#include "tools/maintenance/update/update_write.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// The block's Length follows the byte count and Data holds exactly those bytes, so the one block
// covers the whole project data.
UpdateProject OneBlock(int32_t address, const QByteArray& bytes) {
    UpdateProject p;
    UpdateBlock k;
    k.StartAddress = address;
    k.Length = int32_t(bytes.size());
    p.Blocks.push_back(k);
    p.Data = bytes;
    return p;
}

// The fake radio sits behind an in-memory port that shares the clock now, and progress collects
// every percentage the write reports, in order.
struct WriteRun {
    int64_t now = 0;
    FakeRadio radio;
    MemoryPort port{radio, now};
    FakeMessages messages;
    UpdatePages pages;
    std::vector<int> progress;

    // Holds what DriveTool returns for the run: the number of times the write held for Retry or
    // Cancel.
    int holds = 0;

    ToolOutcome Write(const UpdateProject& project, const UpdateWriteJob& job) {
        // The radio is put in update mode before the write starts. Pages are built with their own
        // message sink, so only the write's messages are checked.
        radio.updateMode = true;
        FakeMessages quiet;
        EXPECT_TRUE(Update_Build_Pages(project, pages, quiet));
        UpdateWrite write{port, project, pages, messages};
        write.SetProgress([this](int pct) { progress.push_back(pct); });
        EXPECT_TRUE(write.Start(job, now));
        holds = DriveTool(write, port, now);
        return write.Outcome();
    }
    std::vector<QByteArray> PageFrames() const {
        std::vector<QByteArray> out;
        for (const QByteArray& f : radio.frames)
            if (f[0] == '\x01') out.push_back(f);
        return out;
    }
    QString Heads() const {   // the first bytes of the frames, as hex
        QStringList s;
        // Page frames show one byte and other frames seven, enough to tell the head frames apart
        // in the case table.
        for (const QByteArray& f : radio.frames) s << QString::fromLatin1(f.left(f[0] == '\x01' ? 1 : 7).toHex());
        return s.join(' ');
    }
};

// Seventy bytes at 0x1000 make three 32-byte pages at 0x1000, 0x1020 and 0x1040, with each address
// written low byte first. The last page carries bytes 64 to 69 followed by 26 zero bytes of
// padding.
TEST(UpdateWrite, PagesOfABlock) {
    WriteRun r;
    QByteArray bytes;
    for (int i = 0; i < 70; ++i) bytes.append(char(i + 1));
    UpdateWriteJob job;
    job.RadioModel = "VE62402";
    ASSERT_EQ(r.Write(OneBlock(0x1000, bytes), job), ToolOutcome::Success);
    const std::vector<QByteArray> pages = r.PageFrames();
    ASSERT_EQ(pages.size(), 3u);
    EXPECT_EQ(pages[0].mid(1, 4).toHex(), "00100000");
    EXPECT_EQ(pages[1].mid(1, 4).toHex(), "20100000");
    EXPECT_EQ(pages[2].mid(1, 4).toHex(), "40100000");
    // Page data starts at offset 5, after the 0x01 byte and the four address bytes.
    EXPECT_EQ(pages[2].mid(5, 6), bytes.mid(64));
    EXPECT_EQ(pages[2].mid(11, 26), QByteArray(26, '\0'));
    EXPECT_EQ(r.radio.Read(0x1000, 70), bytes);
    EXPECT_EQ(r.messages.texts(), QStringList{"Write Complete!"});
    EXPECT_EQ(r.port.closes, 1);
    // (page + 1) x 100 / 4: 25, 50, 75; the end byte moves nothing.
    EXPECT_EQ(r.progress, (std::vector<int>{0, 25, 50, 75}));
}

// A frame is the 0x01 byte, four address bytes, 32 data bytes, two checksum bytes at 37 and 38,
// and the end byte 0x06 at 39: 40 bytes in all.
TEST(UpdateWrite, PageFrameChecksum) {
    const QByteArray f = UpdatePageFrame(0x1000, QByteArray(32, char(0xFF)));
    ASSERT_EQ(f.size(), 40);
    EXPECT_EQ(uint8_t(f[37]), 0xF0);
    EXPECT_EQ(uint8_t(f[38]), 0x1F);
    EXPECT_EQ(f[39], '\x06');
    // The cases match (i + 1) x 100 / (n + 1) rounded: 9 x 100 / 10 = 90, 100 / 2 = 50, 100 / 4 =
    // 25, and 3 x 100 / 8 for the last.
    EXPECT_EQ(UpdatePercent(8, 9), 90);
    EXPECT_EQ(UpdatePercent(0, 1), 50);
    EXPECT_EQ(UpdatePercent(0, 3), 25);
    EXPECT_EQ(UpdatePercent(2, 7), 38);   // 37.5: half to even
}

// Each case sets the link head style, whether the cable echoes, and how many transmissions the
// radio refuses. It then checks the frame heads, holds, messages, outcome and accepted page
// writes, and the port is closed once whatever the outcome. A model mismatch stops after the
// identity exchange with no page written.
TEST(UpdateWrite, LinkAndIdentityByProject) {
    struct Case {
        const char* name;
        bool oldLink;
        const char* projectModel;
        bool echo;
        int refuse;
        const char* heads;   // first bytes of each frame
        int holds;           // the write held for Retry or Cancel (cancelled)
        const char* messages;
        ToolOutcome outcome;
        int writes;
    } cases[] = {
        {"old head", true, "", false, 0, "50524f4752414d 01 18", 0, "Write Complete!", ToolOutcome::Success, 1},
        {"new head", false, "VE62402", false, 0, "555044415445 02 01 18", 0, "Write Complete!", ToolOutcome::Success,
         1},
        {"echoing cable", false, "VE62402", true, 0, "555044415445 02 01 18", 0, "Write Complete!",
         ToolOutcome::Success, 1},
        {"wrong model", false, "OTHER", false, 0, "555044415445 02", 0,
         "The radio (VE62402) is not the radio model of this project (OTHER).", ToolOutcome::Failed, 0},
        // Two refusals are the two resends; the third transmission is accepted.
        {"refused twice", false, "VE62402", true, 2, "555044415445 555044415445 555044415445 02 01 18", 0,
         "Write Complete!", ToolOutcome::Success, 1},
        // Refused forever: three transmissions, then it holds; cancelled, it ends without a word.
        {"refused forever", false, "VE62402", false, 1000, "555044415445 555044415445 555044415445", 1, "",
         ToolOutcome::Failed, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteRun r;
        r.port.echo = c.echo;
        r.radio.faults.refuse = c.refuse;
        UpdateWriteJob job;
        job.OldLink = c.oldLink;
        job.RadioModel = c.projectModel;
        // The write is told to expect an echo exactly when the port gives one.
        job.NoEcho = !c.echo;
        EXPECT_EQ(r.Write(OneBlock(0x2000, QByteArray(32, 'x')), job), c.outcome);
        EXPECT_EQ(r.Heads().toStdString(), c.heads);
        EXPECT_EQ(r.holds, c.holds);
        EXPECT_EQ(r.messages.texts().join('|').toStdString(), c.messages);
        EXPECT_EQ(int(r.radio.writes.size()), c.writes);
        EXPECT_EQ(r.port.closes, 1);
    }
}

// The silent radio lets three transmissions go unanswered before the write holds. The hook passed
// to DriveTool wakes the radio before the retry. The retry sends the same first frame again
// (frames 0 and 3) and reports 0% a second time before both pages go through.
TEST(UpdateWrite, RetryStartsAgainFromTheLink) {
    WriteRun r;
    r.radio.faults.silent = true;
    UpdateWriteJob job;
    job.RadioModel = "VE62402";
    const UpdateProject p = OneBlock(0x2000, QByteArray(64, 'y'));
    r.radio.updateMode = true;
    FakeMessages quiet;
    ASSERT_TRUE(Update_Build_Pages(p, r.pages, quiet));
    UpdateWrite write{r.port, p, r.pages, r.messages};
    write.SetProgress([&](int pct) { r.progress.push_back(pct); });
    ASSERT_TRUE(write.Start(job, r.now));
    // Three silent transmissions, then it holds; the radio wakes for the retry.
    EXPECT_EQ(DriveTool(write, r.port, r.now, {true}, 0, {}, [&] { r.radio.faults.silent = false; }), 1);
    EXPECT_EQ(write.Outcome(), ToolOutcome::Success);
    EXPECT_EQ(r.radio.frames.front(), QByteArray("UPDATE"));
    EXPECT_EQ(r.radio.frames.at(3), QByteArray("UPDATE"));
    // Sixty-four bytes make two pages, at 0x2000 and 0x2020.
    EXPECT_EQ(r.radio.writes, (std::vector<uint32_t>{0x2000, 0x2020}));
    EXPECT_EQ(r.progress.front(), 0);
    EXPECT_EQ(std::count(r.progress.begin(), r.progress.end(), 0), 2);   // "0%" again on retry
}

}   // namespace
