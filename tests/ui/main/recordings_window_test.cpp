// The recordings window against the fake radio on a pseudo-terminal and a drive in a folder: the
// list read, the drive found, exports, playback on the radio, and leaving playback mode on close.
#include "ui/tools/recordings/FrmRecord.h"
#include "ui/main/file_commands.h"

#include "app/program_state.h"
#include "app/settings_file.h"
#include "radio/link/serial_port.h"
#include "tools/recordings/recording_drive.h"

#include "support/fake_messages.h"
#include "support/fake_radio.h"
#include "support/host_state_guard.h"
#include "support/recording_entries.h"
#include "support/temp_app_folder.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QCheckBox>
#include <QDateTimeEdit>
#include <QKeyEvent>
#include <QComboBox>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// A DriveSource whose list the test fills directly, so the window looks for its drive only among
// these folders and never among the host's drives.
class FolderDrives : public DriveSource {
public:
    // Returns a copy, so the window sees whatever list the test last assigned.
    QList<DriveEntry> Drives() const override { return drives; }
    QList<DriveEntry> drives;
};

class RecordingsWindowTest : public ::testing::Test {
protected:
    // Every test talks to the pseudo-terminal radio: program state is cleared, port 1 is chosen,
    // and that port's name is written as the pty's device path, so the window's serial link opens
    // the fake.
    void SetUp() override {
        ASSERT_TRUE(fake_.ok());
        ResetProgramState();
        Settings().ComPort = 1;
        ASSERT_TRUE(WriteComPortName(fake_.devicePath()));
    }
    // Destroys the window inside TearDown, while every fixture member it was given still exists.
    void TearDown() override { window_.reset(); }

    // The radio's index, and for layout 1 its drive with the markers and one MP3 file each.
    void Radio(int layout, int count) {
        // The fake's lock is held for the whole setup, as it is for every access to its radio
        // state in this file.
        auto hold = fake_.lock();
        FakeRadio& r = fake_.radio();
        r.recordLayout = uint8_t(layout);
        const QString root = drive_.path();
        // The marker files named after this radio's id go in the folder's root, so the folder
        // carries the marks of this radio's drive.
        for (const QString& m : Set_RadioDiskMark(QString::fromLatin1(r.radioId))) Touch(root + QLatin1Char('/') + m);
        // The folder is the only drive offered, whatever the layout.
        drives_.drives = {{root, true}};
        for (int k = 0; k < count; ++k) {
            // Entry k is timed 10:20:(30 + k), so for k = 2 the time is 10:20:32, the one read
            // back in the grid's last row.
            EntryFields e{.recId = uint32_t(k), .duration = 5, .hour = 10, .minute = 20, .second = uint8_t(30 + k)};
            r.recordings.push_back(EntryBytes(e, layout));
            // The name follows the same time as hhmmss, e.g. 102032.mp3 for k = 2, and the file
            // holds 10 + k copies of the k-th letter: twelve 'c' for k = 2, which the export test
            // reads back.
            Touch(root + QStringLiteral("/243PR/10203%1.mp3").arg(k), QByteArray(10 + k, char('a' + k)));
        }
    }
    // Parent folders are created first; a failed open ends only this helper through ASSERT, while
    // the failure is still recorded against the test.
    static void Touch(const QString& path, const QByteArray& content = "x") {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
    }
    void Open() {
        window_ = std::make_unique<FrmRecord>(messages_, nullptr, &drives_);
        // Nothing waits here for a second that the radio would need.
        window_->Timer_Comm->setInterval(0);
        window_->Timer_ScanRecord->setInterval(0);
    }
    // Runs a local event loop so the window's timers and serial traffic keep going, checking done
    // every 5 ms.
    void RunUntil(const std::function<bool()>& done) {
        QEventLoop loop;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
            if (done()) loop.quit();
        });
        poll.start(5);
        // A bound for a run that never ends, not a measure of how long one takes.
        QTimer::singleShot(60000, &loop, &QEventLoop::quit);
        loop.exec();
        // A loop ended by the 60-second bound fails here instead of passing unnoticed.
        ASSERT_TRUE(done());
    }
    // A read is finished only when the window is idle and the list button is enabled again; both
    // must hold.
    void Read() {
        window_->Command_AllFile->click();
        RunUntil([this] { return !window_->Busy() && window_->Command_AllFile->isEnabled(); });
    }
    QAbstractItemModel* Grid() { return window_->MSHFlexGrid1->model(); }
    // Gives an empty array when the radio has received no frame yet.
    QByteArray LastFrame() {
        auto hold = fake_.lock();
        return fake_.radio().frames.empty() ? QByteArray() : fake_.radio().frames.back();
    }

    TempAppFolder folder_;
    PtyFakeRadio fake_;
    QTemporaryDir drive_;
    FolderDrives drives_;
    FakeMessages messages_;
    std::unique_ptr<FrmRecord> window_;
};

// With nothing read, the filter boxes show their defaults, the grid still has one blank row rather
// than none, and the drive frame stays disabled.
TEST_F(RecordingsWindowTest, FreshInstallOpensWithDefaultsAndAnEmptyRow) {
    Open();
    EXPECT_EQ(window_->Text2[0]->text(), "0");
    EXPECT_EQ(window_->Text2[1]->text(), "999999");
    EXPECT_EQ(window_->Text2[3]->text(), "999999");
    ASSERT_EQ(Grid()->rowCount(), 1);
    EXPECT_EQ(Grid()->index(0, 0).data().toString(), "");
    EXPECT_EQ(window_->Command_AllFile->text(), "Get File List");
    EXPECT_FALSE(window_->Frame2->isEnabled());
}

// Language index 2 gives the Chinese titles, button text, headers and combo items; closing the
// window must leave the program's index at 2.
TEST_F(RecordingsWindowTest, ChineseProgramGetsAChineseWindowAndKeepsItsLanguage) {
    Program().LanguageIndex = 2;
    Open();
    EXPECT_EQ(window_->windowTitle(), QStringLiteral("录音管理"));
    EXPECT_EQ(window_->Command_AllFile->text(), QStringLiteral("获取录音列表"));
    EXPECT_EQ(Grid()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("录音ID"));
    EXPECT_EQ(window_->Combo3[1]->itemText(5), QStringLiteral("全部"));
    window_.reset();
    EXPECT_EQ(Program().LanguageIndex, 2);
}

TEST_F(RecordingsWindowTest, ReadFindsTheDriveExportsAllAndLeavesPlayModeOnClose) {
    Radio(1, 3);
    Program().LanguageIndex = 4;
    Open();
    // The only message is the completion one, and the radio's last frame after the read is
    // "recording".
    Read();
    EXPECT_EQ(messages_.texts(), QStringList{"Read Completed."});
    EXPECT_EQ(LastFrame(), "recording");
    ASSERT_EQ(Grid()->rowCount(), 3);
    EXPECT_EQ(Grid()->index(2, 3).data().toString(), "2024-03-25 10:20:32");
    EXPECT_EQ(window_->Command_AllFile->text(), "Quit Play Mode");
    // The drive frame is waited for on its own after the read, before the export button is
    // checked.
    RunUntil([this] { return window_->Frame2->isEnabled(); });
    EXPECT_TRUE(window_->Command_ExpAll->isEnabled());

    QTemporaryDir out;
    // pickFolder is replaced so the export writes into the temporary folder without a dialog.
    window_->pickFolder = [&](QWidget*) { return out.path(); };
    window_->Command_ExpAll->click();
    const QStringList files = QDir(out.path()).entryList(QDir::Files);
    EXPECT_EQ(files,
              (QStringList{"2024-03-25 10-20-30_RX.mp3", "2024-03-25 10-20-31_RX.mp3", "2024-03-25 10-20-32_RX.mp3"}));
    // The third name in the sorted listing is the k = 2 recording, so it must hold the twelve 'c'
    // bytes written by Radio.
    QFile third(out.filePath(files.value(2)));
    ASSERT_TRUE(third.open(QIODevice::ReadOnly));
    EXPECT_EQ(third.readAll(), QByteArray(12, 'c'));
    // The export adds no message of its own.
    EXPECT_EQ(messages_.texts(), QStringList{"Read Completed."});

    // Closing by reject sends END and takes the radio out of play mode, while the language index 4
    // is kept.
    window_->reject();
    EXPECT_EQ(LastFrame(), "END");
    {
        auto hold = fake_.lock();
        EXPECT_FALSE(fake_.radio().inPlayMode);
    }
    EXPECT_EQ(Program().LanguageIndex, 4);
}

TEST_F(RecordingsWindowTest, PlaysOnTheRadioAndLeavesPlayModeByTheButton) {
    Radio(0, 2);
    Open();
    Read();
    ASSERT_EQ(Grid()->rowCount(), 2);
    ASSERT_TRUE(window_->Frame2->isEnabled());
    // With layout 0 the single-file export stays disabled even though the drive frame is enabled.
    EXPECT_FALSE(window_->Command_Exp->isEnabled());
    // Row 1 is the entry with recId 1, so the radio must record one play of id 1 with value 1.
    window_->MSHFlexGrid1->setCurrentIndex(Grid()->index(1, 0));
    window_->Command_Play->click();
    RunUntil([this] { return !window_->Busy(); });
    {
        auto hold = fake_.lock();
        EXPECT_EQ(fake_.radio().plays, (std::vector<std::pair<uint32_t, int>>{{1, 1}}));
    }
    // While it plays, Stop is enabled, Play is disabled and the play timer runs.
    EXPECT_TRUE(window_->Command_Stop->isEnabled());
    EXPECT_FALSE(window_->Command_Play->isEnabled());
    EXPECT_TRUE(window_->Timer_Play->isActive());

    // In play mode the list button quits play mode: END goes to the radio and the button gets its
    // list text back.
    window_->Command_AllFile->click();
    RunUntil([this] { return !window_->Busy(); });
    EXPECT_EQ(LastFrame(), "END");
    EXPECT_EQ(window_->Command_AllFile->text(), "Get File List");
    EXPECT_FALSE(window_->Frame2->isEnabled());
    EXPECT_EQ(messages_.texts(), QStringList{"Read Completed."});
}

TEST_F(RecordingsWindowTest, ListStartsOnItsFirstRowAndAnotherPageStopsTheRadioPlaying) {
    {
        auto hold = fake_.lock();
        FakeRadio& r = fake_.radio();
        // minute stays 20 for every k below 60 and second equals k, so the 51 entries run from
        // 10:20:00 to 10:20:50.
        for (int k = 0; k < 51; ++k) {
            EntryFields e{.recId = uint32_t(k),
                          .duration = 5,
                          .hour = 10,
                          .minute = uint8_t(20 + k / 60),
                          .second = uint8_t(k % 60)};
            r.recordings.push_back(EntryBytes(e, 0));
        }
        // Two entries the radio filled badly: they name no calendar date.
        r.recordings.push_back(EntryBytes(EntryFields{.recId = 90, .month = 13}, 0));
        r.recordings.push_back(EntryBytes(EntryFields{.recId = 91, .day = 0}, 0));
    }
    Open();
    Read();
    EXPECT_EQ(messages_.texts(), QStringList{"Read Completed."});
    // The 51 good entries are kept; the two bad ones are only counted on the label.
    ASSERT_EQ(window_->Records().size(), 51u);
    EXPECT_TRUE(window_->LabelSkipped->isVisibleTo(window_.get()));
    EXPECT_EQ(window_->LabelSkipped->text(), "Index entries left out (no calendar date): 2");
    ASSERT_TRUE(window_->Frame2->isEnabled());
    // The grid's selection starts on its first row after a read.
    EXPECT_EQ(window_->MSHFlexGrid1->currentIndex().row(), 0);

    // Play with no row clicked plays the first.
    window_->Command_Play->click();
    RunUntil([this] { return !window_->Busy(); });
    // The first record's Index, not a fixed number, is what the radio must have been told to play.
    const uint32_t first = uint32_t(window_->Records()[0].Index);
    {
        auto hold = fake_.lock();
        EXPECT_EQ(fake_.radio().plays, (std::vector<std::pair<uint32_t, int>>{{first, 1}}));
    }
    EXPECT_TRUE(window_->Command_Stop->isEnabled());
    EXPECT_FALSE(window_->Label6->text().isEmpty());

    // The next page stops it on the radio: the stop frame, then the stopped state.
    window_->Command_Next->click();
    RunUntil([this] { return !window_->Busy(); });
    {
        auto hold = fake_.lock();
        // The stop shows as a second entry for the same id with value 0.
        EXPECT_EQ(fake_.radio().plays, (std::vector<std::pair<uint32_t, int>>{{first, 1}, {first, 0}}));
    }
    EXPECT_FALSE(window_->Command_Stop->isEnabled());
    EXPECT_TRUE(window_->Command_Play->isEnabled());
    EXPECT_TRUE(window_->Label6->text().isEmpty());
    EXPECT_FALSE(window_->Timer_Play->isActive());
    // With 51 records the next page holds just one row, the 51st.
    ASSERT_EQ(Grid()->rowCount(), 1);
    EXPECT_EQ(Grid()->index(0, 0).data().toString(), "51");
    EXPECT_EQ(window_->MSHFlexGrid1->currentIndex().row(), 0);

    // A read that leaves nothing out says nothing about it.
    {
        auto hold = fake_.lock();
        // Dropping the two bad entries leaves only the 51 good ones on the radio.
        fake_.radio().recordings.resize(51);
    }
    window_->Command_AllFile->click();   // leaves playback mode
    RunUntil([this] { return !window_->Busy(); });
    Read();
    // The new read skips nothing, so the label is hidden again.
    EXPECT_FALSE(window_->LabelSkipped->isVisibleTo(window_.get()));
}

TEST_F(RecordingsWindowTest, TabRunsDownEachColumnAndEnterInAFilterBoxMovesOn) {
    Open();
    window_->show();
    window_->activateWindow();
    QApplication::processEvents();
    // Sends the key to whichever widget has focus, as a real key press would.
    const auto press = [](int key) {
        QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(QApplication::focusWidget(), &event);
    };
    // A date picker takes Tab through its own fields before it passes it on.
    window_->Check1[0]->setFocus();
    std::vector<QWidget*> chain{window_->Check1[0]};
    // Up to 100 presses; the walk stops when focus returns to the first box, and repeats of the
    // same widget count once, so a date picker that keeps focus over several Tabs appears once.
    for (int i = 0; i < 100; ++i) {
        press(Qt::Key_Tab);
        QWidget* now = QApplication::focusWidget();
        if (now == chain.front()) break;
        if (now != chain.back()) chain.push_back(now);
    }
    const std::vector<QWidget*> expected{
        window_->Check1[0], window_->Check1[1], window_->DTPicker1[0],   window_->DTPicker1[1], window_->Text2[0],
        window_->Text2[1],  window_->Text2[2],  window_->Text2[3],       window_->Combo3[0],    window_->Combo3[1],
        window_->Text1,     window_->Combo2,    window_->Command_AllFile};
    // Object names of the chain found, printed if it differs.
    std::string names;
    for (QWidget* w : chain) names += w->objectName().toStdString() + " ";
    EXPECT_EQ(chain, expected) << names;

    struct Case {
        QLineEdit* box;
        QWidget* next;
    } cases[] = {{window_->Text2[1], window_->Text2[2]},
                 {window_->Text2[3], window_->Combo3[0]},
                 {window_->Text1, window_->Combo2}};
    // Return in each box must move focus to the given next widget and leave the box's text
    // unchanged.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box->objectName().toStdString());
        c.box->setFocus();
        const QString text = c.box->text();
        press(Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), c.next);
        EXPECT_EQ(c.box->text(), text);
    }
}

}   // namespace
