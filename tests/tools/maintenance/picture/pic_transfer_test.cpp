// The picture transfer against the fake radio: frames, replies refused, the end messages, and a
// transfer that goes on at the block that failed after Retry.
#include "support/link/memory_link.h"

#include "app/lang_text.h"
#include "support/fake_messages.h"
#include "support/temp_app_folder.h"
#include "tools/maintenance/picture/pic_transfer.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

QString Hex(const QByteArray& b) { return QString::fromLatin1(b.toHex(' ')).toUpper(); }

class PicTransferTest : public ::testing::Test {
protected:
    // A different byte at every address of the picture, none of them FF.
    void FillRadio(PicKind kind) {
        QByteArray bytes(kPicBytes, '\0');
        // Each value is taken mod 251, so no byte reaches 0xFF. The i / 256 term shifts the
        // pattern every 256 bytes; for example, i = 256 gives (1792 + 1) % 251 = 36.
        for (int i = 0; i < kPicBytes; ++i) bytes[i] = char((i * 7 + i / 256) % 251);
        radio.Write(PicBaseAddress(kind), bytes);
    }
    bool Run(int mode, PicKind kind, int chunk = 0, const std::function<void()>& turn = {}) {
        PicTransferJob job;
        job.Mode = mode;
        job.Kind = kind;
        // The job expects no echo exactly when the port does not echo the frames it writes.
        job.NoEcho = !port.echo;
        job.Picture = &pic;
        port.open = true;   // each transfer opens the port anew
        if (!transfer.Start(job, now)) return false;
        // Whatever DriveTool returns goes to holds, which the retry test expects to be 1 after one
        // fault. The retries vector supplies the answer given at each hold.
        holds = DriveTool(transfer, port, now, retries, chunk, turn);
        return transfer.Outcome() == ToolOutcome::Success;
    }
    // Keeps the frames the fake radio received whose first byte is first, as upper-case hex with
    // spaces, so they compare with literals such as "52 02 AC 00 00 10".
    QStringList Frames(char first) const {
        QStringList out;
        for (const QByteArray& f : radio.frames)
            if (!f.isEmpty() && f[0] == first) out << Hex(f);
        return out;
    }

    TempAppFolder app;
    // The port holds a reference to now, so when the driver advances it the port's NowMs moves
    // too; now must be declared before port.
    int64_t now = 0;
    FakeRadio radio;
    MemoryPort port{radio, now};
    FakeMessages messages;
    PictureTransfer transfer{port, messages};
    PicState pic;
    std::vector<bool> retries;   // the runner's answers when the transfer holds: Retry (true) or Cancel
    int holds = 0;
};

TEST_F(PicTransferTest, ReadTakesEveryBlockInOrder) {
    struct Case {
        const char* name;
        bool echo;
        int chunk;
    } cases[] = {{"whole replies", false, 0}, {"echoing cable", true, 0}, {"a byte at a time", false, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a new radio, empty messages and an empty picture state, so frames
        // and texts from the earlier case do not count.
        radio = FakeRadio();
        messages.clear();
        pic = PicState();
        port.echo = c.echo;
        FillRadio(PicKind::Boot);
        std::vector<int> progress;
        transfer.SetCallbacks({[&](int p) { progress.push_back(p); }, {}, {}});
        ASSERT_TRUE(Run(kPicModeRead, PicKind::Boot, c.chunk));
        const QStringList reads = Frames('R');
        // The first read names offset 00 00 and the last 9F F0, with a length byte of 10. That
        // means 2560 reads stepping 0x10 cover every block once, in rising order.
        ASSERT_EQ(reads.size(), 2560);
        EXPECT_EQ(reads.first(), QStringLiteral("52 02 AC 00 00 10"));
        EXPECT_EQ(reads.last(), QStringLiteral("52 02 AC 9F F0 10"));
        EXPECT_EQ(Hex(radio.frames.front()), Hex("PROGRAM"));
        EXPECT_EQ(Hex(radio.frames.back()), Hex("END"));
        EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(pic.Bin.data()), kPicBytes),
                  radio.Read(PicBaseAddress(PicKind::Boot), kPicBytes));
        EXPECT_TRUE(pic.Loaded);
        EXPECT_EQ(messages.texts(), QStringList{GetLangText(2004)});
        ASSERT_FALSE(progress.empty());
        EXPECT_EQ(progress.back(), 100);
    }
}

TEST_F(PicTransferTest, WriteSendsTheBufferToThePicturesArea) {
    for (int i = 0; i < kPicBytes; ++i) pic.Bin[size_t(i)] = uint8_t(i % 253);
    pic.Loaded = true;
    ASSERT_TRUE(Run(kPicModeWrite, PicKind::Standby2));
    const QStringList writes = Frames('W');
    ASSERT_EQ(writes.size(), 2560);
    // The write frame carries B8, the third byte of the Standby2 base 0x02B80000, where Boot reads
    // carry AC.
    EXPECT_TRUE(writes.first().startsWith(QStringLiteral("57 02 B8 00 00 10"))) << writes.first().toStdString();
    EXPECT_EQ(radio.Read(PicBaseAddress(PicKind::Standby2), kPicBytes),
              QByteArray(reinterpret_cast<const char*>(pic.Bin.data()), kPicBytes));
    EXPECT_EQ(messages.texts(), QStringList{GetLangText(2005)});
}

TEST(PicFrames, AddressesChecksumAndRefusedReplies) {
    EXPECT_EQ(PicBaseAddress(PicKind::Boot), 0x02AC0000u);
    EXPECT_EQ(PicBaseAddress(PicKind::Standby1), 0x02B00000u);
    EXPECT_EQ(PicBaseAddress(PicKind::Standby2), 0x02B80000u);
    PicState ff;
    ff.Bin.fill(0xFF);
    // An all-FF buffer gives a fixed 24-byte frame, so the byte at index 22 and the last byte at
    // 23 can be checked as constants.
    const QByteArray w = PicWriteFrame(PicKind::Boot, 0, ff);
    ASSERT_EQ(w.size(), 24);
    EXPECT_EQ(uint8_t(w[22]), 0xAE);
    EXPECT_EQ(uint8_t(w[23]), 0x06);

    // The radio's answer to a read of block 0x20 is a write frame of it.
    PicState data;
    for (int i = 0; i < kPicBytes; ++i) data.Bin[size_t(i)] = uint8_t(i);
    const QByteArray good = PicWriteFrame(PicKind::Standby1, 0x20, data);
    struct Case {
        const char* name;
        QByteArray reply;
        // echo is the count of leading bytes the check skips; the echoed read frame in the second
        // case is 6 bytes.
        int echo;
        bool ok;
    } cases[] = {
        {"as sent", good, 0, true},
        {"behind an echo", QByteArray("R\x02\xB0\x00\x20\x10", 6) + good, 6, true},
        {"23 bytes", good.left(23), 0, false},
        {"25 bytes", good + '\x06', 0, false},
        {"last byte not 06", good.left(23) + '\x15', 0, false},
        {"not 'W'", 'R' + good.mid(1), 0, false},
        {"checksum off", good.left(22) + char(good[22] + 1) + '\x06', 0, false},
        {"another block", PicWriteFrame(PicKind::Standby1, 0x10, data), 0, false},
        {"another picture", PicWriteFrame(PicKind::Boot, 0x20, data), 0, false},
        {"length not 16", good.left(5) + '\x0F' + good.mid(6), 0, false},
    };
    // Only the unchanged reply and the same reply behind a 6-byte echo pass. Any change in length,
    // end byte, leading letter, checksum, block, picture or length field is refused.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Pic_Check_Read_Reply(c.reply, c.echo, PicKind::Standby1, 0x20), c.ok);
    }
}

// The radio falls silent half-way; after the three transmissions the transfer holds.
TEST_F(PicTransferTest, AfterRetryTheTransferGoesOnAtTheBlockThatFailed) {
    for (const bool retry : {true, false}) {
        SCOPED_TRACE(retry ? "retry" : "cancel");
        radio = FakeRadio();
        messages.clear();
        pic = PicState();
        // Bin is filled with 0x44 so the cancel case can see whether the byte at 0x4A0 was
        // overwritten.
        pic.Bin.fill(0x44);
        FillRadio(PicKind::Standby1);
        retries = {retry};
        const int closedBefore = port.closes;
        bool dropped = false;
        const bool ok = Run(kPicModeRead, PicKind::Standby1, 0, [&] {
            // The fault is set once, when the transfer reaches offset 0x4A0; dropped stops it from
            // being set again after the retry.
            if (!dropped && transfer.Offset() == 0x4A0) {
                radio.faults.ignoreFrames = 3;
                dropped = true;
            }
        });
        ASSERT_TRUE(dropped);
        EXPECT_EQ(holds, 1);
        EXPECT_EQ(port.closes - closedBefore, 1);   // holding keeps the port open
        if (retry) {
            EXPECT_TRUE(ok);
            EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(pic.Bin.data()), kPicBytes),
                      radio.Read(PicBaseAddress(PicKind::Standby1), kPicBytes));
            // Two frames starting with 'P' show that the opening frame went out once more after
            // Retry.
            EXPECT_EQ(radio.FramesStartingWith('P'), 2);
            EXPECT_EQ(messages.texts(), QStringList{GetLangText(2004)});
        } else {
            EXPECT_FALSE(ok);
            EXPECT_EQ(pic.Bin[0x4A0], 0x44);   // a failed read changes nothing
            EXPECT_FALSE(pic.Loaded);
            EXPECT_EQ(messages.texts(), QStringList{GetLangText(2006)});
        }
    }
}

// Spoiled replies half-way (short, naming the block before, a wrong checksum) are refused and the
// frame sent again: the picture still comes whole, and nobody is asked.
TEST_F(PicTransferTest, SpoiledBlockRepliesAreAskedForAgain) {
    FillRadio(PicKind::Boot);
    bool spoiled = false;
    ASSERT_TRUE(Run(kPicModeRead, PicKind::Boot, 0, [&] {
        // All three faults are armed once at offset 0x800. More than 2560 read frames below shows
        // the spoiled replies were asked for again, not skipped.
        if (!spoiled && transfer.Offset() == 0x800) {
            radio.faults.dropByte = 1;
            radio.faults.wrongAddress = 1;
            radio.faults.badChecksum = 1;
            spoiled = true;
        }
    }));
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(pic.Bin.data()), kPicBytes),
              radio.Read(PicBaseAddress(PicKind::Boot), kPicBytes));
    EXPECT_GT(Frames('R').size(), 2560);
    EXPECT_EQ(messages.texts(), QStringList{GetLangText(2004)});
}

TEST_F(PicTransferTest, ARadioOfAnotherModelIsRefused) {
    // With a model the transfer does not accept, the write stops before any write frame is sent,
    // and the last message is text 2007.
    radio.model = QByteArrayLiteral("VE62401");
    pic.Loaded = true;
    EXPECT_FALSE(Run(kPicModeWrite, PicKind::Boot));
    EXPECT_EQ(Frames('W').size(), 0);
    EXPECT_EQ(messages.texts().last(), GetLangText(2007));
}

}   // namespace
