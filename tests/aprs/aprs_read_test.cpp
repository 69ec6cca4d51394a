/*
 * Runs an AprsListRead end to end against a FakeRadio through an in-memory port. It checks the
 * frames sent, the messages shown, the raw files written and the decoded tables. Run prepares the
 * tables and sets callbacks that count grid refreshes, then starts the job. It then loops until
 * the read stops: pending replies go to OnBytes, and otherwise the clock jumps to NextDeadline and
 * OnTime runs. Frames are compared as hex texts against the expected sequence of link, counts,
 * index entries, data requests and END.
 */
#include "aprs/aprs_bytes.h"
#include "app/program_state.h"
#include "aprs/aprs_files.h"
#include "aprs/aprs_read.h"
#include "radio/link/day_log.h"
#include "support/fake_messages.h"
#include "support/fake_radio.h"
#include "support/host_state_guard.h"
#include "support/temp_app_folder.h"

#include <QFile>
#include <QStringList>
#include <gtest/gtest.h>

#include <memory>

namespace {

// A LinkPort whose writes go straight to the fake radio; the replies pile up in toProgram for the
// test loop to deliver.
class MemoryPort : public LinkPort {
public:
    explicit MemoryPort(FakeRadio& radio) : radio_(radio) {}
    void Purge() override { toProgram.clear(); }
    bool Write(const QByteArray& bytes) override {
        // Once the port is closed, writes are refused and nothing reaches the radio.
        if (!open) return false;
        toProgram += radio_.Feed(bytes);
        return true;
    }
    void Close() override { open = false; }
    // Time is read through a pointer to the fixture's now, so only the test loop moves the clock;
    // the pointer must be set before the read starts.
    int64_t NowMs() const override { return *clock; }

    const int64_t* clock = nullptr;
    QByteArray toProgram;
    bool open = true;

private:
    FakeRadio& radio_;
};

QByteArray Hex(const char* hex) { return QByteArray::fromHex(hex); }

// The frames of a read, as hex texts.
QStringList FramesOf(const FakeRadio& radio) {
    QStringList out;
    for (const QByteArray& f : radio.frames) out << QString::fromLatin1(f.toHex());
    return out;
}

// Each record gets eight requests of 32 bytes, at offsets 0, 32, and so on up to 224. For example,
// prefix 4d00 with record 1 at offset 32 gives 4d00, 000001, 00000020 and 20.
QStringList DataFrames(const char* prefix, int records) {
    QStringList out;
    for (int r = 0; r < records; ++r)
        for (int o = 0; o < 256; o += 32)
            out << QStringLiteral("%1%2%3%4")
                       .arg(QLatin1String(prefix))
                       .arg(r, 6, 16, QLatin1Char('0'))
                       .arg(o, 8, 16, QLatin1Char('0'))
                       .arg(QStringLiteral("20"));
    return out;
}

struct AprsRead : ::testing::Test {
    HostStateGuard host;
    TempAppFolder folder;
    FakeRadio radio;
    MemoryPort port{radio};
    FakeMessages messages;
    AprsListRead read{port, messages};
    std::unique_ptr<AprsReports> t = std::make_unique<AprsReports>();
    int gridCalls = 0;
    // The frame count when the grid callback ran, used to check that it came before END.
    size_t framesAtGrids = 0;
    int64_t now = 0;
    QString dumpFolder;

    AprsRead() {
        port.clock = &now;
        Program().SysLcidText = QStringLiteral("409");
        Program().SysMajorVersion = 5;
    }

    void AddAnalog(uint8_t kind, const QByteArray& content) {
        AnalogHeader h;
        h.kind = kind;
        const auto b = AnalogHeaderBytes(h);
        // aprs[0] is the analog list and aprs[1] the digital one; each entry is the 32-byte header
        // plus the content the radio returns.
        radio.aprs[0].push_back({QByteArray(reinterpret_cast<const char*>(b.data()), 32), content});
    }
    void AddDigital(const QByteArray& content) {
        const auto b = DigitalHeaderBytes({});
        radio.aprs[1].push_back({QByteArray(reinterpret_cast<const char*>(b.data()), 32), content});
    }

    void Run(bool packetLog = false) {
        PrepareAprsRead(*t);
        read.SetCallbacks(AprsReadCallbacksFor(*t, messages, dumpFolder,
                                               [this] {
                                                   ++gridCalls;
                                                   framesAtGrids = radio.frames.size();
                                               },
                                               {}));
        AprsReadJob job;
        job.PacketLog = packetLog;
        ASSERT_TRUE(read.Start(job, now));
        // Pending replies are always delivered before any deadline is taken, and the turn limit
        // stops a read that never ends.
        for (int turns = 0; read.Running(); ++turns) {
            ASSERT_LT(turns, 1'000'000) << "the read does not end";
            if (!port.toProgram.isEmpty()) {
                const QByteArray part = port.toProgram;
                port.toProgram.clear();
                read.OnBytes(part, now);
                continue;
            }
            const int64_t due = read.NextDeadline();
            ASSERT_GE(due, 0) << "the read waits for nothing";
            // The clock only moves forward, straight to the next deadline.
            now = std::max(now, due);
            read.OnTime(now);
        }
    }
    bool DumpFilesExist() const {
        return QFile::exists(AnaReportFilePath(dumpFolder)) || QFile::exists(DigiReportFilePath(dumpFolder));
    }
};

TEST_F(AprsRead, AnalogAndDigitalReportsEndToEnd) {
    AddAnalog(0, PositionContent());
    AddAnalog(5, Content({{0, "12345678c220s004"}}));
    AddDigital(Content({{5, "$GPRMC,1,A,12.5,N,3.25,E,4.0,90.0"}}));
    Run();

    // X frames ask a list's count, V frames an index entry and M frames data, with 0x80 marking
    // list 2. Two analog reports give two V frames and one digital report gives one.
    QStringList expected = {"6b61707273",   "580000000006", "560000000006",
                            "560000000106", "588000000006", "568000000006"};
    expected += DataFrames("4d00", 2);
    expected += DataFrames("4d80", 1);
    expected << "454e44";
    EXPECT_EQ(FramesOf(radio), expected);
    EXPECT_EQ(read.Outcome(), ToolOutcome::Success);
    EXPECT_EQ(messages.texts(), QStringList{"Read Aprs Information Success!"});
    EXPECT_FALSE(port.open);

    EXPECT_EQ(gridCalls, 1);
    EXPECT_EQ(framesAtGrids, radio.frames.size() - 1) << "the grids are filled before END";
    // The raw files always hold 513 records, however few reports were read.
    EXPECT_EQ(QFile(AnaReportFilePath()).size(), 513 * 532);
    EXPECT_EQ(QFile(DigiReportFilePath()).size(), 513 * 544);
    EXPECT_EQ(t->AprsShowCount, 2);
    EXPECT_EQ(t->AprsWxCount, 1);
    EXPECT_EQ(t->AprsShowRecs[0].Text.Text(), "on the road");
    EXPECT_EQ(t->AprsShowRecs[1].Latitude.Text(), "12.5N");
    EXPECT_EQ(t->AprsWxRecs[0].WindSpeed.Text(), "004");
    const auto grids = BuildAprsGrids(*t);
    EXPECT_EQ(grids[1].Rows[1][1], "AB1CD-9");
    EXPECT_EQ(grids[1].Rows[2][1], "12345678");
}

TEST_F(AprsRead, FrameSequencesOfSmallLists) {
    struct Case {
        int analog, digital;
        QStringList frames;
    } cases[] = {
        {2, 0,
         QStringList{"6b61707273", "580000000006", "560000000006", "560000000106", "588000000006"} +
             DataFrames("4d00", 2) + QStringList{"454e44"}},
        {0, 0, {"6b61707273", "580000000006", "588000000006", "454e44"}},
        {0, 1,
         QStringList{"6b61707273", "580000000006", "588000000006", "568000000006"} + DataFrames("4d80", 1) +
             QStringList{"454e44"}},
    };
    for (const Case& c : cases) {
        // Each case starts from a fresh radio and reopens the port the last read closed.
        radio = FakeRadio();
        port.open = true;
        messages.clear();
        for (int i = 0; i < c.analog; ++i) AddAnalog(2, Content({{50, "text"}}));
        for (int i = 0; i < c.digital; ++i) AddDigital({});
        Run();
        EXPECT_EQ(FramesOf(radio), c.frames) << c.analog << c.digital;
        EXPECT_EQ(messages.texts(), QStringList{"Read Aprs Information Success!"});
        EXPECT_EQ(QFile(AnaReportFilePath()).size(), 513 * 532);
        // With empty lists, only the link frame, the two count requests and END go out.
        EXPECT_EQ(t->AprsShowCount, c.analog + c.digital);
    }
}

TEST_F(AprsRead, FewerReportsThanBeforeKeepTheOlderRawEntries) {
    AddAnalog(2, Content({{50, "first"}}));
    AddAnalog(2, Content({{50, "second"}}));
    Run();
    // The second read finds one analog report. Entry 1 keeps "second" from the first read, and the
    // file written after the read still holds it, while only one report is shown.
    radio.aprs[0].resize(1);
    port.open = true;
    Run();
    EXPECT_EQ(t->AprsShowCount, 1);
    EXPECT_EQ(t->StrAnaAprsRecIndexs[1].Content[50], 's') << "the raw table keeps the older report";
    auto back = std::make_unique<AprsReports>();
    QString why;
    ASSERT_TRUE(ReadRawReportFiles(*back, why));
    EXPECT_EQ(back->StrAnaAprsRecIndexs[1].Content[50], 's') << "and so does its file";
}

TEST_F(AprsRead, Faults) {
    struct Case {
        const char* name;
        std::function<void(FakeRadio&)> spoil;
        QStringList messages;
        bool filesWritten;
        int framesStartingWith;   // frames beginning with what
        char first;
    } cases[] = {
        {"silent radio", [](FakeRadio& r) { r.faults.silent = true; }, {"Read Failed."}, false, 3, 'k'},
        {"busy on the list-2 count",
         [](FakeRadio& r) { r.faults.busyOn = Hex("588000000006"); },
         {"Is Playing!", "Read Failed."},
         false,
         2,
         'X'},
        {"count above 513",
         [](FakeRadio& r) { r.faults.countOverride[0] = 514; },
         {QString(), "Read Failed."},
         false,
         0,
         'V'},
        {"wrong index entry once",
         [](FakeRadio& r) { r.faults.wrongEntry = 1; },
         {"Read Aprs Information Success!"},
         true,
         3,
         'V'},
        {"wrong data record once",
         [](FakeRadio& r) { r.faults.wrongRecord = 1; },
         {"Read Aprs Information Success!"},
         true,
         17,
         'M'},
        {"send again",
         [](FakeRadio& r) { r.faults.resendOn = Hex("560000000006"); },
         {"Read Aprs Information Success!"},
         true,
         3,
         'V'},
        {"a reply loses a byte",
         [](FakeRadio& r) { r.faults.dropByte = 1; },
         {"Read Aprs Information Success!"},
         true,
         2,
         'k'},
    };
    // A clean read of two analog reports sends 2 V frames and 16 M frames, so one wrong reply
    // gives 3 V or 17 M. A silent radio gets the link frame 3 times, and a reply that loses a byte
    // makes it go out twice.
    for (const Case& c : cases) {
        radio = FakeRadio();
        port.open = true;
        messages.clear();
        QFile::remove(AnaReportFilePath());
        QFile::remove(DigiReportFilePath());
        AddAnalog(2, Content({{50, "one"}}));
        AddAnalog(2, Content({{50, "two"}}));
        c.spoil(radio);
        Run();
        QStringList shown = messages.texts();
        QStringList wanted = c.messages;
        // An empty first expected text is replaced by the TooManyReports message text before
        // comparing.
        if (wanted.size() > 1 && wanted[0].isEmpty()) {
            wanted[0] = ToolMessageText(ToolMessage::TooManyReports);
        }
        EXPECT_EQ(shown, wanted) << c.name;
        // Both files are removed before each case, so DumpFilesExist shows whether this case's
        // read wrote them.
        EXPECT_EQ(DumpFilesExist(), c.filesWritten) << c.name;
        EXPECT_FALSE(port.open) << c.name;
        EXPECT_FALSE(read.Running()) << c.name;
        EXPECT_EQ(radio.FramesStartingWith(c.first), c.framesStartingWith) << c.name;
        if (c.filesWritten) {
            EXPECT_EQ(t->AprsShowRecs[1].Text.Text(), "two") << c.name;
        }
    }
}

TEST_F(AprsRead, SilenceAfterTheFirstListIsACommunicationFailure) {
    AddAnalog(2, {});
    PrepareAprsRead(*t);
    read.SetCallbacks(AprsReadCallbacksFor(*t, messages, {}, [this] { ++gridCalls; }, {}));
    ASSERT_TRUE(read.Start({}, now));
    // The loop is driven by hand so the radio can be silenced mid-read; the turn cap ends it if
    // the read never stops.
    for (int turns = 0; read.Running() && turns < 100000; ++turns) {
        // Link, list-1 count and index are answered; the list-2 count never is.
        if (radio.frames.size() >= 3) radio.faults.silent = true;
        if (!port.toProgram.isEmpty()) {
            const QByteArray part = port.toProgram;
            port.toProgram.clear();
            read.OnBytes(part, now);
            continue;
        }
        now = std::max(now, read.NextDeadline());
        read.OnTime(now);
    }
    EXPECT_EQ(messages.texts(), QStringList{"Communication failed!"});
    EXPECT_EQ(gridCalls, 0);
    EXPECT_FALSE(DumpFilesExist());
    // After the three answered frames, the list-2 count is sent three times before the read gives
    // up.
    EXPECT_EQ(FramesOf(radio).mid(3), QStringList(3, QStringLiteral("588000000006")));
}

TEST_F(AprsRead, DumpFileFailureIsReportedAndTheReadStillEnds) {
    AddAnalog(2, Content({{50, "one"}}));
    // A dump folder that does not exist makes writing the analog file fail.
    dumpFolder = folder.file(QStringLiteral("no/such/folder"));
    Run();
    // The file error is shown first and success second; the grids are still filled and END is
    // still sent.
    ASSERT_EQ(messages.texts().size(), 2);
    EXPECT_TRUE(messages.texts()[0].contains(QLatin1String(kAnaReportFile)));
    EXPECT_EQ(messages.texts()[1], "Read Aprs Information Success!");
    EXPECT_EQ(gridCalls, 1);
    EXPECT_EQ(FramesOf(radio).last(), "454e44");
    EXPECT_EQ(t->AprsShowCount, 1);
}

TEST_F(AprsRead, PacketLogWritesEverySentFrameButEnd) {
    AddAnalog(2, {});
    radio.faults.ignoreFrames = 1;   // "kaprs" goes out twice
    Run(true);
    QFile log(DayLogFilePath(QDate::currentDate()));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = log.readAll().trimmed().split('\n');
    // Every frame but END gets a line, plus one more: the repeated link frame is logged both as Re
    // Send and as Send.
    ASSERT_EQ(lines.size(), int(radio.frames.size()) - 1 + 1);
    EXPECT_TRUE(lines[0].contains("---Data Send: 6B 61 70 72 73\""));
    EXPECT_TRUE(lines[1].contains("---Data Re Send: 6B 61 70 72 73\""));
    EXPECT_TRUE(lines[2].contains("---Data Send: 6B 61 70 72 73\""));
    // Logged bytes are upper-case hex without leading zeros, as "0" and "E0" show; the last line
    // is the request for record 0 at offset 0xE0.
    EXPECT_TRUE(lines.last().contains("---Data Send: 4D 0 0 0 0 0 0 0 E0 20\""));
}

}   // namespace
