// The real port code (QSerialPort) against the fake radio on a pseudo-terminal: the port choice,
// opening and closing, and whole transfers with the radio's misbehaviours.
#include "link_harness.h"

#include "app/bands.h"
#include "app/settings_file.h"
#include "model/default_codeplug.h"
#include "model/table_sets.h"
#include "radio/image/image_codecs.h"
#include "radio/link/program_run.h"
#include "radio/link/serial_link.h"
#include "radio/link/serial_port.h"
#include "radio/link/transfer_end.h"

#include <QSerialPort>
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

namespace {

// The fake's recorded frames are read only while its lock is held, as in Frames and Faults.
bool SawFrame(PtyFakeRadio& fake, const QByteArray& frame) {
    auto hold = fake.lock();
    const auto& frames = fake.radio().frames;
    return std::find(frames.begin(), frames.end(), frame) != frames.end();
}

// Each test gets a fresh pseudo-terminal radio, message sink, image and password. SetUp saves port
// number 1 together with the device path, and an existing saved path wins over the port number.
struct PtyLink : ::testing::Test {
    PtyFakeRadio fake;
    FakeMessages messages;
    CommImage image;
    QString password;

    void SetUp() override {
        ASSERT_TRUE(fake.ok());
        Settings().ComPort = 1;
        ASSERT_TRUE(WriteComPortName(fake.devicePath()));
    }

    // The job keeps pointers to the fixture's image and password, so the fixture must outlive each
    // run. Objects default to {0, 1}.
    TransferJob Job(int mode, CommObjChoice objects = {0, 1}) {
        TransferJob job;
        job.Mode = mode;
        job.Objects = objects;
        job.Image = &image;
        job.Tables = &SharedTables();
        job.RadioPassWord = &password;
        return job;
    }

    // Opening must record a non-"0" handle in the "CommHandle" setting. After the run it must be
    // "0" again and the link stopped, whatever the outcome.
    TransferResult Run(const TransferJob& job) {
        std::unique_ptr<QSerialPort> port = OpenCommPort(job.Mode, messages);
        EXPECT_TRUE(port);
        EXPECT_NE(ReadSettingText(QStringLiteral("CommHandle")), QStringLiteral("0"));
        SerialLink link;
        // The transfer session's part: the Retry question after a give-up, the closing messages.
        const TransferResult r =
            RunProgramLink(link, std::move(port), job, {}, messages,
                           [this](const TransferResult& gaveUp) { return AskRetry(gaveUp, messages); });
        // Closing messages are reported for every outcome except DecodeFailed.
        if (r.Outcome != TransferOutcome::DecodeFailed) ReportTransferEnd(r, messages);
        EXPECT_EQ(ReadSettingText(QStringLiteral("CommHandle")), QStringLiteral("0"));
        EXPECT_FALSE(link.Running());
        return r;
    }

    // Counts the recorded frames whose first byte is `first`: 'W' writes, 'R' reads, 'P' program
    // frames.
    int Frames(char first) {
        auto hold = fake.lock();
        return fake.radio().FramesStartingWith(first);
    }
    void Faults(const std::function<void(FakeRadio&)>& change) {
        auto hold = fake.lock();
        change(fake.radio());
    }
};

TEST_F(PtyLink, WriteThenReadRunEndToEndThroughThePort) {
    TransferJob write = Job(ModeWrite);
    write.Encode = EncodeFewRegions;
    const TransferResult w = Run(write);
    ASSERT_EQ(w.Outcome, TransferOutcome::Success);
    // The written count must equal 1 + 8 + 32 = 41 blocks, and among them is the all-FF block at
    // 0x02FA0020 with checksum 1C.
    EXPECT_EQ(w.BlocksWritten, 1 + 8 + 32);
    EXPECT_TRUE(SawFrame(fake, QByteArray::fromHex("5702FA002010FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF1C06")));
    EXPECT_TRUE(SawFrame(fake, QByteArray::fromHex("5202FA002010")));

    bool decoded = false;
    TransferJob read = Job(ModeRead, {0, 1});
    // The decode hook only records whether channel 0's first and 64th bytes came back as the
    // fake's ramp, 0xA0 and 0xA0 + 63.
    read.Decode = [&decoded](CodecContext& ctx) {
        decoded = ctx.Image.Get(kChannel0) == 0xA0 && ctx.Image.Get(kChannel0 + 63) == 0xA0 + 63;
    };
    const TransferResult r = Run(read);
    ASSERT_EQ(r.Outcome, TransferOutcome::Success);
    EXPECT_TRUE(decoded);
    EXPECT_EQ(r.BlocksRead, 80 + 2054 + 8);   // passes 3, 2 and both halves of channel 0 in pass 1
    EXPECT_EQ(messages.texts(), (QStringList{Text(2005), Text(2004)}));
}

// The default codeplug written to the radio and read back into fresh tables, with the image's own
// codecs on both ends.
TEST_F(PtyLink, DefaultCodeplugIsWrittenAndReadBackWithTheRealCodecs) {
    // Sets up the default codeplug in the shared tables. InitData must report nothing, or the
    // comparison below would start from a broken set.
    InitModelConstants();
    AllocateTableSets();
    InitData(messages);
    ASSERT_TRUE(messages.texts().isEmpty()) << messages.texts().join('|').toStdString();
    Codeplug* sent = &Cur();   // the working set, as the program writes it

    // The image is cleared before each run, so the read cannot find the bytes the write left
    // there.
    image.Clear();
    const TransferResult w = Run(CodeplugTransferJob(ModeWrite, {1, 1}, image, *sent, password));
    ASSERT_EQ(w.Outcome, TransferOutcome::Success) << messages.texts().join('|').toStdString();
    auto back = Codeplug::Create();
    image.Clear();
    const TransferResult r = Run(CodeplugTransferJob(ModeRead, {1, 1}, image, *back, password));
    ASSERT_EQ(r.Outcome, TransferOutcome::Success) << messages.texts().join('|').toStdString();
    EXPECT_EQ(messages.texts(), (QStringList{Text(2005), Text(2004)}));

    EXPECT_EQ(back->ChannelDadas[0].Name.Text(), sent->ChannelDadas[0].Name.Text());
    EXPECT_EQ(back->ChannelDadas[0].RX_Fre, sent->ChannelDadas[0].RX_Fre);
    EXPECT_EQ(back->Zones[0].ZoneName.Text(), sent->Zones[0].ZoneName.Text());
    EXPECT_EQ(back->Persons[0].Code, sent->Persons[0].Code);
    EXPECT_EQ(back->SettingsData.Option.Beep, sent->SettingsData.Option.Beep);
    EXPECT_EQ(back->SettingsData.Option.Start_Char.Text(), sent->SettingsData.Option.Start_Char.Text());

    // What the read does by design: the VFO names stay the program's own (fresh tables: none), and
    // a pre-carrier time of 0 reads as 2. Take those over before comparing the rest.
    EXPECT_EQ(back->ChannelDadas[Codeplug::VfoA].Name.Text(), QString());
    // Asserting the sent value first shows that the 2 read back comes from the 0-to-2 reading, not
    // from the written data.
    ASSERT_EQ(sent->Optional_Ex.VcallRpheader, 0);
    EXPECT_EQ(back->Optional_Ex.VcallRpheader, 2);
    for (int vfo : {Codeplug::VfoA, Codeplug::VfoB}) back->ChannelDadas[vfo].Name = sent->ChannelDadas[vfo].Name;
    back->Optional_Ex.VcallRpheader = 0;

    // Every field the radio holds came back: the tables read encode to the very bytes of the write.
    CommImage images[2];
    // The marks record which 16-byte blocks each encoding touched, so both the block count and the
    // contents can be compared.
    BlockSet marks[2];
    Codeplug* sets[2] = {sent, back.get()};
    for (int k = 0; k < 2; ++k) {
        CodecContext ctx(images[k], *sets[k], messages, &marks[k]);
        SetAllCommData(ctx);
        ASSERT_TRUE(ctx.CommEncodeOK) << messages.texts().join('|').toStdString();
    }
    // Every block the encoding marks is one the write sent, so the two counts must agree.
    EXPECT_EQ(marks[0].Count(), static_cast<size_t>(w.BlocksWritten));
    EXPECT_EQ(marks[1].Count(), marks[0].Count());
    int differing = 0;
    // Walks every 16-byte block below 0x0A1C0000. A block counts as differing if the read-back set
    // leaves it unmarked or its bytes differ.
    for (uint32_t block = 0; block < 0x0A1C0000 / 16; ++block) {
        if (!marks[0].IsMarked(block)) continue;
        uint8_t a[16], b[16];
        images[0].Read(block * 16, a, 16);
        images[1].Read(block * 16, b, 16);
        if (!marks[1].IsMarked(block) || std::memcmp(a, b, 16) != 0) {
            // All differing blocks are counted, but only the first five are named, to keep the
            // output short.
            if (differing++ < 5) ADD_FAILURE() << "block at " << std::hex << block * 16;
        }
    }
    EXPECT_EQ(differing, 0);
}

TEST_F(PtyLink, RadioOfAnotherModelVersionOrBandGetsNoBlockFrame) {
    struct Case {
        const char* name;
        QByteArray model, version;
        uint8_t band;
        std::vector<int> messages;
    };
    const Case cases[] = {
        {"model", "VE62499", "V101", 0, {99107, 2007}},
        {"version", "VE62402", "V200", 0, {99110, 2007}},
        {"band", "VE62402", "V101", 9, {99111, 2007}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        messages.clear();
        Faults([&c](FakeRadio& r) {
            r.model = c.model;
            r.version = c.version;
            r.band = c.band;
            // Frames are cleared so the counts below hold only this case's frames.
            r.frames.clear();
        });
        TransferJob job = Job(ModeWrite);
        job.Encode = EncodeFewRegions;
        EXPECT_EQ(Run(job).Outcome, TransferOutcome::Failed);
        QStringList want;
        for (int key : c.messages) want << Text(key);
        EXPECT_EQ(messages.texts(), want);
        // A mismatch found in the identity step must stop the run before any write or read block
        // frame is sent.
        EXPECT_EQ(Frames('W') + Frames('R'), 0);
    }
}

TEST_F(PtyLink, SpoiltRepliesAreResentTwiceThenRetryOrCancel) {
    struct Case {
        const char* name;
        std::function<void(FakeRadio::Faults&)> spoil;
        MsgResult answer;
        TransferOutcome outcome;
        std::vector<int> messages;
    };
    // A spoil count of 3 outlasts the first send and its two resends, so the run gives up and
    // asks. With 2, the third try gets through and the run succeeds with no question.
    const Case cases[] = {
        {"bad checksum, cancel",
         [](FakeRadio::Faults& f) { f.badChecksum = 3; },
         MsgResult::Cancel,
         TransferOutcome::Failed,
         {2003, 2006}},
        {"wrong address, retry",
         [](FakeRadio::Faults& f) { f.wrongAddress = 3; },
         MsgResult::Retry,
         TransferOutcome::Success,
         {2003, 2004}},
        {"bad checksum twice",
         [](FakeRadio::Faults& f) { f.badChecksum = 2; },
         MsgResult::Cancel,
         TransferOutcome::Success,
         {2004}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        messages.clear();
        messages.answer(c.answer);
        Faults([&c](FakeRadio& r) {
            c.spoil(r.faults);
            // Reads are cleared so each case counts only its own reads of the info block.
            r.reads.clear();
        });
        EXPECT_EQ(Run(Job(ModeRead, {1, 0})).Outcome, c.outcome);
        QStringList want;
        for (int key : c.messages) want << Text(key);
        EXPECT_EQ(messages.texts(), want);
        auto hold = fake.lock();
        const auto& reads = fake.radio().reads;
        const auto infoReads = std::count(reads.begin(), reads.end(), 0x02FA0020u);
        // Without Retry the info block is read three times, once plus two resends; Retry adds one
        // more read.
        EXPECT_EQ(infoReads, c.answer == MsgResult::Retry ? 4 : 3);
    }
}

TEST_F(PtyLink, SilentRadioIsGivenUpAfterThreeTransmissions) {
    Faults([](FakeRadio& r) { r.faults.silent = true; });
    messages.answer(MsgResult::Cancel);
    TransferJob job = Job(ModeRead);
    job.Timeouts = {5, 5, 5};   // the silence is waited for, so keep it short
    EXPECT_EQ(Run(job).Outcome, TransferOutcome::Failed);
    EXPECT_EQ(messages.texts(), (QStringList{Text(2003), Text(2006)}));
    // The PROGRAM frame is counted through its first byte 'P': three sends, then the give-up.
    EXPECT_EQ(Frames('P'), 3);
}

TEST_F(PtyLink, SlowRadioIsWaitedForWithoutAResend) {
    Faults([](FakeRadio& r) { r.faults.replyDelayMs = 20; });
    const TransferResult r = Run(Job(ModeRead, {1, 0}));
    EXPECT_EQ(r.Outcome, TransferOutcome::Success);
    // The exchange count is checked so that a resend caused by the delay would show up as a higher
    // number.
    EXPECT_EQ(r.Exchanges, 5);
}

// The cable pulled half-way: the port's device vanishes and the run ends at once, the way it ends
// after its last try, with no resend and nothing decoded.
TEST_F(PtyLink, PulledCableEndsTheRunAtOnceAsItsLastTryWould) {
    struct Case {
        const char* name;
        int mode;
        char pullOn;   // the n-th frame of this kind gets no answer: the cable goes with it
        int nth;
        MsgResult answer;
        std::vector<int> messages;
    } cases[] = {
        {"mid-read", ModeRead, 'R', 10, MsgResult::Cancel, {2003, 2006}},
        {"mid-write", ModeWrite, 'W', 5, MsgResult::Cancel, {2003, 2007}},
        // Retry finds no port to send on.
        {"mid-read, then Retry", ModeRead, 'R', 10, MsgResult::Retry, {2003, 2002, 2006}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own pseudo-terminal, because pulling the cable removes the device;
        // the fixture's fake stays usable.
        PtyFakeRadio pulled;
        ASSERT_TRUE(pulled.ok());
        ASSERT_TRUE(WriteComPortName(pulled.devicePath()));
        {
            auto hold = pulled.lock();
            FakeRadio& radio = pulled.radio();
            // `seen` lives in the mutable lambda and starts at 0. The hook is installed under the
            // lock because the fake calls it on each frame it receives.
            radio.onFrame = [&radio, &c, seen = 0](const QByteArray& frame) mutable {
                if (frame[0] != c.pullOn || ++seen != c.nth) return;
                radio.faults.silent = true;
                radio.faults.unplug = true;
            };
        }
        messages.clear();
        messages.answer(c.answer);
        bool decoded = false;
        TransferJob job = Job(c.mode);
        job.Encode = EncodeFewRegions;
        job.Decode = [&decoded](CodecContext&) { decoded = true; };
        const TransferResult r = Run(job);
        EXPECT_EQ(r.Outcome, TransferOutcome::Failed);
        QStringList want;
        for (int key : c.messages) want << Text(key);
        EXPECT_EQ(messages.texts(), want);
        EXPECT_FALSE(decoded);
        auto hold = pulled.lock();
        // The run's exchanges must equal the frames the fake received, and the n-th frame of the
        // pulled kind must be the last one of its kind.
        EXPECT_EQ(size_t(r.Exchanges), pulled.radio().frames.size()) << "no frame sent after the cable went";
        EXPECT_EQ(pulled.radio().FramesStartingWith(c.pullOn), c.nth);
    }
}

TEST_F(PtyLink, PortThatCannotBeOpenedSaysSoAndRecordsNoHandle) {
    // An empty port list leaves no numbered device to fall back on, so the nonexistent saved path
    // cannot be replaced.
    SetPortLister([] { return QStringList(); });
    ASSERT_TRUE(WriteComPortName(QStringLiteral("/nonexistent/tty")));
    ASSERT_TRUE(WriteSettingText(QStringLiteral("CommHandle"), QStringLiteral("77")));
    EXPECT_EQ(OpenCommPort(ModeRead, messages), nullptr);
    EXPECT_EQ(messages.texts(), QStringList{Text(2002)});
    // A failed open resets the recorded handle from "77" to "0".
    EXPECT_EQ(ReadSettingText(QStringLiteral("CommHandle")), QStringLiteral("0"));

    // No transfer mode: nothing is opened, said or recorded.
    messages.clear();
    ASSERT_TRUE(WriteComPortName(fake.devicePath()));
    ASSERT_TRUE(WriteSettingText(QStringLiteral("CommHandle"), QStringLiteral("77")));
    EXPECT_EQ(OpenCommPort(ModeNone, messages), nullptr);
    EXPECT_TRUE(messages.texts().isEmpty());
    EXPECT_EQ(ReadSettingText(QStringLiteral("CommHandle")), QStringLiteral("77"));
    // Clears the stub lister so it does not carry over into other tests.
    SetPortLister({});
}

TEST_F(PtyLink, PortNumbersFollowTheSortedDevicesAndTheSavedDeviceWins) {
    // Devices are numbered from 1 in sorted order and named "COM" plus the number.
    SetPortLister([] { return QStringList{QStringLiteral("/dev/ttyS0"), QStringLiteral("/dev/ttyUSB0")}; });
    const QList<ComPortEntry> ports = Get_ComPortList();
    ASSERT_EQ(ports.size(), 2);
    EXPECT_EQ(ports[0].Name, QStringLiteral("COM1"));
    EXPECT_EQ(ports[1].Device, QStringLiteral("/dev/ttyUSB0"));
    EXPECT_EQ(ports[1].Number, 2);
    // An existing saved device wins over the number, a missing saved device falls back to the
    // numbered one, and numbers 0 or past the list give an empty path.
    EXPECT_EQ(ComPortDevice(2, QString()), QStringLiteral("/dev/ttyUSB0"));
    EXPECT_EQ(ComPortDevice(2, fake.devicePath()), fake.devicePath());
    EXPECT_EQ(ComPortDevice(2, QStringLiteral("/nonexistent/tty")), QStringLiteral("/dev/ttyUSB0"));
    EXPECT_EQ(ComPortDevice(3, QString()), QString());
    EXPECT_EQ(ComPortDevice(0, QString()), QString());
    EXPECT_EQ(GetFirstComPort(), 1);
    // With the saved name cleared, only numbers within the listed devices count as present.
    ASSERT_TRUE(WriteComPortName(QString()));
    EXPECT_TRUE(IsComPortInReg(2));
    EXPECT_FALSE(IsComPortInReg(3));
    SetPortLister({});
}

}   // namespace
