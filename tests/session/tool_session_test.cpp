// The tool session against the fake radio on a pseudo-terminal, without a window: a run the user
// or the session refuses sends nothing, a transfer that gives up closes the port and the progress
// window, and Retry goes on where the tool goes on.
#include "session/tool_session.h"

#include "app/lang_text.h"
#include "app/settings_file.h"
#include "radio/link/comm_log.h"
#include "radio/link/serial_port.h"
#include "support/fake_messages.h"
#include "support/fake_radio.h"
#include "support/recording_entries.h"
#include "support/temp_app_folder.h"
#include "tools/maintenance/update/update_pages.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// The fake radio's frames are read under its lock. A frame that starts with 0x01 shows as that one
// byte and any other as at most its first seven bytes, so short frames such as 02 show whole.
QString Heads(PtyFakeRadio& fake) {   // the first bytes of each frame the radio took, as hex
    auto hold = fake.lock();
    QStringList out;
    for (const QByteArray& f : fake.radio().frames) out << QString::fromLatin1(f.left(f[0] == '\x01' ? 1 : 7).toHex());
    return out.join(' ');
}

// Points the session at the fake radio's pseudo-terminal through the settings and the port lister,
// and records every callback, so each test can count progress windows shown and closed and the
// busy states set.
class ToolSessionTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetLangTextCache();
        SetCurrentLanguage(1, QStringLiteral("english.ini"));
        ASSERT_TRUE(fake_.ok());
        Settings().ComPort = 1;
        ASSERT_TRUE(WriteComPortName(fake_.devicePath()));
        SetPortLister([this] { return QStringList{fake_.devicePath()}; });
        ToolSessionCallbacks cb;
        // The transfer runs inside this call, so it is finished by the time the callback returns.
        cb.RunWithProgress = [this](const std::function<void()>& transfer) {
            ++progressShown_;
            transfer();
        };
        cb.Progress = [this](int pct) { progress_.push_back(pct); };
        cb.CloseProgress = [this] { ++progressClosed_; };
        cb.SetBusy = [this](bool busy) { busy_.push_back(busy); };
        session_.SetCallbacks(std::move(cb));
    }
    // The port lister is global, so it is cleared to keep the fake device out of later tests.
    void TearDown() override { SetPortLister({}); }

    void Radio(const std::function<void(FakeRadio&)>& change) {
        // The fake radio is reached from the pseudo-terminal side as well, so every change is made
        // under its lock.
        auto hold = fake_.lock();
        change(fake_.radio());
    }
    void Answer(std::initializer_list<MsgResult> answers) {
        for (MsgResult a : answers) messages_.answer(a);
    }
    // No port is left open: none was, or the program's own close set "CommHandle" back to "0".
    bool PortClosed() const {
        const QString handle = ReadSettingText(QStringLiteral("CommHandle"));
        return handle.isEmpty() || handle == QStringLiteral("0");
    }

    // The update write of one 64-byte block at 0x2000 (two pages) to a radio of the project's model.
    void WriteUpdate(const QByteArray& radioModel = "VE62402") {
        // The radio has to be in update mode; the model is padded to eight characters with spaces,
        // so an empty model becomes eight spaces.
        Radio([](FakeRadio& r) { r.updateMode = true; });
        project_.Work.Blocks.clear();
        UpdateBlock k;
        k.StartAddress = 0x2000;
        k.Length = 64;
        project_.Work.Blocks.push_back(k);
        project_.Work.Data = QByteArray(64, 'y');
        project_.Work.Head.RadioModel = radioModel.leftJustified(8, ' ');
        // A separate fake keeps any text from building the pages out of messages_.
        FakeMessages quiet;
        ASSERT_TRUE(Update_Build_Pages(project_.Work, pages_, quiet));
        session_.WriteUpdate(project_, pages_, true, 1, QStringLiteral("115200"));
    }
    void Picture(int mode, PicKind kind = PicKind::Boot) {
        // When preparing is refused, the run never starts and pictureEnds_ stays as it was.
        if (!session_.PreparePicture(mode, kind, picture_)) return;
        PicTransferCallbacks cb;
        cb.Finished = [this](bool) { ++pictureEnds_; };
        session_.RunPicture(std::move(cb));
    }

    TempAppFolder folder_;
    PtyFakeRadio fake_;
    FakeMessages messages_;
    // Declared after messages_, which it is built with, so messages_ already exists when the
    // session is constructed.
    ToolSession session_{messages_};
    UpdateProjectState project_;
    UpdatePages pages_;
    PicState picture_;
    std::vector<int> progress_;
    std::vector<bool> busy_;
    int progressShown_ = 0;
    int progressClosed_ = 0;
    int pictureEnds_ = 0;
};

const QString kUnchecked =
    QStringLiteral("The project names no radio model, so the radio cannot be checked before writing. Write anyway?");
const QString kWriteQuestion = QStringLiteral("Write to Radio, Continue?");

TEST_F(ToolSessionTest, ARefusedRunSendsNoFrame) {
    struct Case {
        const char* name;
        std::initializer_list<MsgResult> answers;
        std::function<void()> run;
        QStringList said;
    };
    PlayQueue empty;
    const Case cases[] = {
        {"update: the write question", {MsgResult::Cancel}, [this] { WriteUpdate(); }, {kWriteQuestion}},
        {"update: a radio that cannot be checked", {MsgResult::Cancel}, [this] { WriteUpdate(""); }, {kUnchecked}},
        {"picture: nothing loaded to write",
         {},
         [this] { Picture(kPicModeWrite, PicKind::Standby1); },
         {GetLangText(30525)}},
        {"picture: the read question", {MsgResult::Cancel}, [this] { Picture(kPicModeRead); }, {GetLangText(30513)}},
        {"satellites: the write question",
         {MsgResult::Cancel},
         [this] { session_.WriteSatellites(QByteArray(16, 'x'), {}); },
         {GetLangText(30516)}},
        {"recordings: no command queued",
         {},
         [this, &empty] {
             // A failed ASSERT leaves only this lambda; the checks after the run still require the
             // port to be closed again.
             ASSERT_TRUE(session_.OpenRecordingPort(2));
             session_.RunRecordings(2, empty, RecSearchSet{}, false, {});
         },
         {}},
    };
    // The counters are not reset between cases, so a progress window or a busy change in any case
    // also fails every later case.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        messages_.clear();
        Answer(c.answers);
        c.run();
        EXPECT_EQ(messages_.texts(), c.said);
        EXPECT_EQ(fake_.FrameCount(), 0u);
        EXPECT_TRUE(PortClosed());
        EXPECT_FALSE(session_.PortWaiting());
        EXPECT_EQ(progressShown_, 0);
        EXPECT_TRUE(busy_.empty());
    }
}

TEST_F(ToolSessionTest, AGiveUpClosesThePortAndTheProgressWindow) {
    // Refused forever: three transmissions of the link command, then the question; Cancel.
    Radio([](FakeRadio& r) { r.faults.refuse = 1000; });
    // Ok answers the write question, and Cancel answers the question asked after three refused
    // link commands.
    Answer({MsgResult::Ok, MsgResult::Cancel});
    WriteUpdate();
    EXPECT_EQ(messages_.texts(), (QStringList{kWriteQuestion, UpdateRetryText()}));
    EXPECT_EQ(messages_.shown().at(1).buttons, MsgButtons::OkCancel);
    // The same link frame three times and nothing after it.
    EXPECT_EQ(Heads(fake_), QStringLiteral("555044415445 555044415445 555044415445"));
    EXPECT_EQ(progressShown_, 1);
    EXPECT_EQ(progressClosed_, 1);
    EXPECT_TRUE(PortClosed());
    EXPECT_FALSE(session_.Running());
}

TEST_F(ToolSessionTest, APictureThatGivesUpEndsWithItsMessageOnceCancelled) {
    // The first block's reply is spoiled three times.
    Radio([](FakeRadio& r) { r.faults.badChecksum = 3; });
    // Ok answers the read question and Cancel answers the Retry question, after which the read's
    // failure message 2006 follows.
    Answer({MsgResult::Ok, MsgResult::Cancel});
    Picture(kPicModeRead);
    EXPECT_EQ(messages_.texts(), (QStringList{GetLangText(30513), GetLangText(2003), GetLangText(2006)}));
    EXPECT_EQ(messages_.shown().at(1).buttons, MsgButtons::RetryCancel);
    EXPECT_EQ(messages_.shown().at(1).defaultButton, MsgResult::Cancel);
    // The opening frames, then the first block request three times and no later block.
    EXPECT_EQ(Heads(fake_), QStringLiteral("50524f4752414d 02 5202ac000010 5202ac000010 5202ac000010"));
    EXPECT_EQ(pictureEnds_, 1);
    EXPECT_FALSE(picture_.Loaded);
    EXPECT_TRUE(PortClosed());
}

TEST_F(ToolSessionTest, RetryGoesOnWhereTheToolGoesOn) {
    // The update write starts again at its link command.
    Radio([](FakeRadio& r) { r.faults.refuse = 3; });
    Answer({MsgResult::Ok, MsgResult::Ok});
    WriteUpdate();
    EXPECT_EQ(messages_.texts(), (QStringList{kWriteQuestion, UpdateRetryText(), QStringLiteral("Write Complete!")}));
    EXPECT_EQ(Heads(fake_), QStringLiteral("555044415445 555044415445 555044415445 555044415445 02 01 01 18"));
    // Progress starts at 0 again for the retry before it rises to 33 and 67.
    EXPECT_EQ(progress_, (std::vector<int>{0, 0, 33, 67}));   // "0%" again on retry
    EXPECT_EQ(progressClosed_, 1);
    EXPECT_TRUE(PortClosed());
    {
        auto hold = fake_.lock();
        // The block's 64 bytes reached the radio at 0x2000.
        EXPECT_EQ(fake_.radio().Read(0x2000, 64), QByteArray(64, 'y'));
    }
}

TEST_F(ToolSessionTest, RetryOfAPictureGoesOnAtTheBlockThatFailed) {
    QByteArray bytes(kPicBytes, '\0');
    // A known pattern is written into the radio, so the bytes read back can be compared one by
    // one.
    for (int i = 0; i < kPicBytes; ++i) bytes[i] = char(i % 251);
    Radio([&](FakeRadio& r) {
        r.Write(PicBaseAddress(PicKind::Standby2), bytes);
        r.faults.badChecksum = 3;
    });
    // Retry answers the question that follows three spoiled replies to the first block.
    Answer({MsgResult::Ok, MsgResult::Retry});
    Picture(kPicModeRead, PicKind::Standby2);
    EXPECT_EQ(messages_.texts(), (QStringList{GetLangText(30523), GetLangText(2003), GetLangText(2004)}));
    // After the retry the opening frames are sent again and the same block is asked for once more,
    // then the next block follows instead of the read starting over.
    EXPECT_TRUE(
        Heads(fake_).startsWith(QStringLiteral("50524f4752414d 02 5202b8000010 5202b8000010 5202b8000010 "
                                               "50524f4752414d 02 5202b8000010 5202b8001010")));
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(picture_.Bin.data()), kPicBytes), bytes);
    EXPECT_TRUE(PortClosed());
}

TEST_F(ToolSessionTest, APulledCableEndsTheSatelliteWriteAndRetryFindsNoPort) {
    for (const MsgResult answer : {MsgResult::Cancel, MsgResult::Retry}) {
        SCOPED_TRACE(answer == MsgResult::Retry ? "retry" : "cancel");
        // Each answer gets a new fake named as the port, so each pass starts with a radio whose
        // cable is still in.
        PtyFakeRadio pulled;
        ASSERT_TRUE(pulled.ok());
        ASSERT_TRUE(WriteComPortName(pulled.devicePath()));
        {
            auto hold = pulled.lock();
            FakeRadio& radio = pulled.radio();
            // The fifth write frame gets no answer: the cable goes with it.
            radio.onFrame = [&radio, seen = 0](const QByteArray& frame) mutable {
                if (frame[0] != 'W' || ++seen != 5) return;
                radio.faults.silent = radio.faults.unplug = true;
            };
        }
        messages_.clear();
        busy_.clear();
        Answer({MsgResult::Ok, answer});
        session_.WriteSatellites(QByteArray(6144, 'z'), {});
        QStringList said{GetLangText(30516), GetLangText(2003)};
        // Only a retry tries to open the port again, which adds message 2002 before the write's
        // failure message 2007.
        if (answer == MsgResult::Retry) said << GetLangText(2002);
        said << GetLangText(2007);
        EXPECT_EQ(messages_.texts(), said);
        EXPECT_EQ(busy_, (std::vector<bool>{true, false}));
        // Two frames come before the writes, plus the five write frames; the count rules out any
        // frame sent after the unplug.
        EXPECT_EQ(pulled.FrameCount(), 2u + 5u) << "no frame sent after the cable went";
        EXPECT_TRUE(PortClosed());
    }
}

TEST_F(ToolSessionTest, TheReportReadsFramesGoToTheCommunicationLogWhileItIsOn) {
    CommLog log;
    log.On = true;
    log.Add_Log(QStringLiteral("earlier"), messages_);
    session_.SetCommLog(&log);
    // Two empty lists: link, both counts, "END".
    ASSERT_TRUE(session_.OpenAprsPort());
    // Opening the port cleared the earlier entry.
    EXPECT_EQ(log.LogCount(), 0);   // cleared for the read
    session_.RunAprsRead(false, {});
    EXPECT_EQ(messages_.texts(), QStringList{QStringLiteral("Read Aprs Information Success!")});
    // The link, two counts and END make four frames, and each one is logged as a "PC Tx:" line.
    EXPECT_EQ(fake_.FrameCount(), 4u);
    int sent = 0;
    for (int64_t i = 0; i < log.LogCount(); ++i) sent += log.Line(i).startsWith(QStringLiteral("PC Tx:")) ? 1 : 0;
    EXPECT_EQ(sent, 4);
    EXPECT_TRUE(PortClosed());
}

// ConfirmUncheckedModel asks when the old link is used or no model is named; with Cancel as the
// answer it returns false exactly when it asked.
TEST(ToolSessionQuestions, AnUpdateWriteWhoseRadioCannotBeCheckedAsksFirst) {
    struct Case {
        bool oldLink;
        const char* model;
        bool asks;
    } cases[] = {{true, "RM7", true}, {false, "", true}, {false, "RM7", false}};
    for (const Case& c : cases) {
        FakeMessages messages;
        messages.answer(MsgResult::Cancel);
        UpdateWriteJob job;
        job.OldLink = c.oldLink;
        job.RadioModel = c.model;
        EXPECT_EQ(ConfirmUncheckedModel(job, messages), !c.asks);
        EXPECT_EQ(messages.texts().size(), c.asks ? 1 : 0);
    }
}

}   // namespace
