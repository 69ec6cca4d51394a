// The received-APRS window against the fake radio on a pseudo-terminal: a read fills the grids and
// leaves both report files; the grids are saved, loaded and exported.
#include "ui/main/file_commands.h"
#include "ui/tools/aprs/frm_x_aprs.h"

#include "app/lang_text.h"
#include "app/settings_file.h"
#include "aprs/aprs_files.h"
#include "aprs/aprs_records.h"
#include "radio/link/comm_log.h"
#include "radio/link/serial_port.h"

#include "support/fake_messages.h"
#include "support/fake_radio.h"
#include "support/host_state_guard.h"
#include "support/temp_app_folder.h"

#include <QAbstractItemModel>
#include <QEventLoop>
#include <QFile>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <gtest/gtest.h>

#include <memory>

namespace {

// Scripted file dialogs. Each call takes the next queued answer, or returns an empty name when the
// queue is empty. Save calls also record the path they were offered.
class Dialogs : public FileDialogs {
public:
    QString GetOpenFileName(QWidget*, const QString&, const QString&) override {
        return answers.isEmpty() ? QString() : answers.takeFirst();
    }
    QString GetSaveFileName(QWidget*, const QString& path, const QString&) override {
        offered << path;
        return answers.isEmpty() ? QString() : answers.takeFirst();
    }
    QStringList answers;
    QStringList offered;
};

// Builds a 32-byte record header with the call sign at byte 2 and the kind at byte 19. The other
// bytes set here are the same in every header.
QByteArray Header(const char* callSign, uint8_t kind) {
    QByteArray h(32, '\0');
    // The replacement is as long as the text it replaces, so the header stays 32 bytes. The zero
    // fill ends the call sign.
    h.replace(2, int(qstrlen(callSign)), callSign);
    h[8] = 1;
    h[12] = char(0xE7);
    h[13] = 0x07;
    h[14] = 5;
    h[15] = 7;
    h[19] = char(kind);
    return h;
}

// Builds a 256-byte zero-filled content block with the text placed at offset at.
QByteArray Text(int at, const QByteArray& text) {
    QByteArray c(256, '\0');
    c.replace(at, text.size(), text);
    return c;
}

class AprsWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(fake_.ok());
        ResetProgramState();
        // Port 1's device name is set to the fake radio's pseudo-terminal, so a read goes to the
        // fake.
        Settings().ComPort = 1;
        ASSERT_TRUE(WriteComPortName(fake_.devicePath()));
        // The previous dialogs are kept so TearDown can restore them.
        previous_ = SetFileDialogs(&dialogs_);
        {
            // The fake's state is changed only while its lock is held.
            auto hold = fake_.lock();
            FakeRadio& r = fake_.radio();
            // Three records go to bank 0 with kinds 2, 0 and 5. They end up in grids 0, 1 and 2.
            // The record in bank 1 adds a second row to grid 1 as "Digi Aprs".
            r.aprs[0].push_back({Header("MSG1", 2), Text(50, ":BLN1 :hello")});
            r.aprs[0].push_back({Header("POS1", 0), Text(55, "010")});
            r.aprs[0].push_back({Header("WX1", 5), Text(0, "12345678c220s004")});
            QByteArray digital(32, '\0');
            digital[2] = 0x12;
            digital[5] = 0x78;
            digital[9] = 1;
            r.aprs[1].push_back({digital, Text(5, "$GPRMC,1,A,12.5,N,3.25,E,4.0,90.0")});
        }
        // The window is built only after the records are queued.
        window_ = std::make_unique<frm_x_aprs>(messages_);
    }
    void TearDown() override {
        // The window is destroyed before the file dialogs it may use are restored.
        window_.reset();
        SetFileDialogs(previous_);
    }
    // Clicks download and lets the window run until the read has ended.
    void Download() {
        window_->cmdCommand1->click();
        QEventLoop loop;
        QTimer poll;
        // The poll checks every 5 ms and ends the loop once Reading() turns false.
        QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
            if (!window_->Reading()) loop.quit();
        });
        poll.start(5);
        // A bound for a read that never ends, not a measure of how long one takes.
        QTimer::singleShot(60000, &loop, &QEventLoop::quit);
        loop.exec();
        // If the 60-second bound ended the loop instead, the read is still running and the test
        // fails here.
        ASSERT_FALSE(window_->Reading());
    }
    QAbstractItemModel* Grid(int i) { return window_->MSHFlexGrid1[size_t(i)]->model(); }
    // Grid rows are given 1-based, as the window numbers them; columns are 0-based.
    QString Cell(int grid, int row, int column) { return Grid(grid)->index(row - 1, column).data().toString(); }

    TempAppFolder folder_;
    PtyFakeRadio fake_;
    FakeMessages messages_;
    Dialogs dialogs_;
    FileDialogs* previous_ = nullptr;
    std::unique_ptr<frm_x_aprs> window_;
};

TEST_F(AprsWindowTest, OpensWithEmptyGrids) {
    for (int i = 0; i < 3; ++i) {
        // An empty grid still has one row, numbered "1", with blank cells.
        ASSERT_EQ(Grid(i)->rowCount(), 1);
        EXPECT_EQ(Cell(i, 1, 0), "1");
        EXPECT_EQ(Cell(i, 1, 1), "");
    }
    EXPECT_EQ(window_->windowTitle(), GetLangText(31000));
    EXPECT_EQ(Grid(0)->columnCount(), 19);
    EXPECT_EQ(Grid(2)->columnCount(), 13);
}

TEST_F(AprsWindowTest, ReadSaveLoadAndExport) {
    Download();
    EXPECT_EQ(messages_.texts(), QStringList{"Read Aprs Information Success!"});
    {
        auto hold = fake_.lock();
        const auto& frames = fake_.radio().frames;
        ASSERT_FALSE(frames.empty());
        EXPECT_EQ(frames.front(), "kaprs");
        EXPECT_EQ(frames.back(), "END");
        // The read sent 32 frames starting with 'M', between a first "kaprs" frame and a final
        // "END".
        EXPECT_EQ(fake_.radio().FramesStartingWith('M'), 4 * 8);
    }
    // The analog report file is 513 × 532 bytes and the digital one 513 × 544 bytes, although only
    // four records were read.
    EXPECT_EQ(QFile(AnaReportFilePath()).size(), 513 * 532);
    EXPECT_EQ(QFile(DigiReportFilePath()).size(), 513 * 544);
    ASSERT_EQ(Grid(0)->rowCount(), 1);
    EXPECT_EQ(Cell(0, 1, 1), "MSG1-1");
    EXPECT_EQ(Cell(0, 1, 13), ":BLN1 :hello");
    ASSERT_EQ(Grid(1)->rowCount(), 2);
    EXPECT_EQ(Cell(1, 1, 1), "POS1-1");
    EXPECT_EQ(Cell(1, 1, 15), "18.52Km/h");
    EXPECT_EQ(Cell(1, 2, 1), "12000078");
    EXPECT_EQ(Cell(1, 2, 2), "Digi Aprs");
    EXPECT_EQ(Cell(1, 2, 17), "12.5N");
    ASSERT_EQ(Grid(2)->rowCount(), 1);
    EXPECT_EQ(Cell(2, 1, 4), "220");

    messages_.clear();
    const QString dat = folder_.file(QStringLiteral("reports.dat"));
    const QString csv = folder_.file(QStringLiteral("reports.csv"));
    // The answers are used in order: the save takes the .dat name and the export takes the .csv
    // name.
    dialogs_.answers = {dat, csv};
    window_->cmdSave->click();
    window_->cmdCommand2->click();
    EXPECT_EQ(messages_.texts(), QStringList{"Save File OK"});
    // The saved file is an 8-byte head plus 513 × 393 and 513 × 67 bytes.
    EXPECT_EQ(QFile(dat).size(), 8 + 513 * 393 + 513 * 67);
    QFile exported(csv);
    ASSERT_TRUE(exported.open(QIODevice::ReadOnly));
    EXPECT_EQ(exported.readAll().count("\r\n"), 2 + 2 + 2);

    // Loading shows the saved grids again, whatever the window showed.
    Aprs().ClearShown();
    window_->initgrid();
    ASSERT_EQ(Grid(1)->rowCount(), 1);
    dialogs_.answers = {dat};
    window_->cmdLoad->click();
    ASSERT_EQ(Grid(1)->rowCount(), 2);
    EXPECT_EQ(Cell(1, 2, 1), "12000078");

    // A damaged file is refused and the grids stay.
    QFile damaged(folder_.file(QStringLiteral("bad.dat")));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write("short");
    damaged.close();
    dialogs_.answers = {damaged.fileName()};
    window_->cmdLoad->click();
    // A file too short to load adds one message, 99113, shown with an exclamation icon.
    ASSERT_EQ(messages_.texts().size(), 2);
    EXPECT_TRUE(messages_.texts()[1].startsWith(GetLangText(99113)));
    EXPECT_EQ(messages_.shown()[1].icon, MsgIcon::Exclamation);
    EXPECT_EQ(Grid(1)->rowCount(), 2);

    // The export offers the last name again.
    dialogs_.offered.clear();
    window_->cmdCommand2->click();
    // The export's save dialog is offered the .csv name it last wrote.
    EXPECT_EQ(dialogs_.offered, QStringList{csv});

    // Neither save nor export can write into a folder that is not there, and both say so.
    const QString missing = folder_.file(QStringLiteral("missing/reports"));
    dialogs_.answers = {missing + ".dat", missing + ".csv"};
    window_->cmdSave->click();
    window_->cmdCommand2->click();
    // Both the save and the export fail on the missing folder and add message 99172, which makes
    // four messages in all.
    ASSERT_EQ(messages_.texts().size(), 4);
    for (int i : {2, 3}) {
        EXPECT_TRUE(messages_.texts()[i].startsWith(GetLangText(99172))) << messages_.texts()[i].toStdString();
        EXPECT_EQ(messages_.shown()[i].icon, MsgIcon::Exclamation);
    }
}

TEST_F(AprsWindowTest, ReadFeedsTheCommunicationLogOnlyWhileItIsOn) {
    for (const bool on : {false, true}) {
        CommLog log;
        log.On = on;
        // This line is added before the window gets the log, so the test can check whether a read
        // replaces it.
        log.Add_Log(QStringLiteral("earlier run"), messages_);
        window_ = std::make_unique<frm_x_aprs>(messages_, nullptr, &log);
        Download();
        if (!on) {
            // With the log off, the read adds nothing: only the earlier line is there.
            EXPECT_EQ(log.LogCount(), 1);
            continue;
        }
        // A new log: the earlier line is gone, the read's first frame comes first.
        ASSERT_GT(log.LogCount(), 2);
        EXPECT_EQ(log.Line(0), "PC Tx:6B 61 70 72 73 ");
        EXPECT_TRUE(log.Line(1).startsWith("PC Rx:")) << log.Line(1).toStdString();
        EXPECT_TRUE(log.Line(log.LogCount() - 1).startsWith("PC ")) << log.Line(log.LogCount() - 1).toStdString();
        // The window is dropped while the log it was given still exists.
        window_.reset();
    }
}

TEST_F(AprsWindowTest, PortThatCannotOpen) {
    // The name now points to a file that does not exist, so opening the port fails.
    ASSERT_TRUE(WriteComPortName(folder_.file(QStringLiteral("no-such-device"))));
    Settings().ComPort = 0;
    window_->cmdCommand1->click();
    EXPECT_FALSE(window_->Reading());
    EXPECT_EQ(messages_.texts(), QStringList{"Cannot Open Communication Port."});
    auto hold = fake_.lock();
    // Nothing reached the radio.
    EXPECT_TRUE(fake_.radio().frames.empty());
}

TEST_F(AprsWindowTest, ClosingDuringAReadEndsIt) {
    // The radio takes the first content request and leaves it unanswered; the window is closed as it
    // takes it, so the read is waiting for that reply.
    {
        auto hold = fake_.lock();
        FakeRadio& radio = fake_.radio();
        // The handler reacts only to the first 'M' frame. It makes the radio silent, so that
        // request is never answered.
        radio.onFrame = [&radio, this](const QByteArray& frame) {
            if (frame[0] != 'M' || radio.faults.silent) return;
            radio.faults.silent = true;
            // The click is queued to the window's event loop instead of running inside the fake's
            // frame handler.
            QMetaObject::invokeMethod(
                window_.get(), [this] { window_->cmdQuit->click(); }, Qt::QueuedConnection);
        };
    }
    // The report file is removed first, so the test can check that the aborted read does not write
    // it.
    QFile::remove(AnaReportFilePath());
    Download();
    EXPECT_TRUE(messages_.texts().isEmpty()) << messages_.texts().join('|').toStdString();
    EXPECT_FALSE(QFile::exists(AnaReportFilePath()));
    auto hold = fake_.lock();
    // No frame starting with 'E' was sent, so the closed read never reached its final "END".
    EXPECT_EQ(fake_.radio().FramesStartingWith('E'), 0);
}

}   // namespace
