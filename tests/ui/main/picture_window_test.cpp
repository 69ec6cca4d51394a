// The picture window over the fake radio on a pseudo-terminal, and the factory window's choices.
#include "ui/main/file_commands.h"
#include "ui/main/Frm_AutoTest.h"
#include "ui/tools/picture/Frm_Pic.h"

#include "app/lang_text.h"
#include "app/settings_file.h"
#include "model/codeplug.h"
#include "radio/link/serial_port.h"
#include "tools/maintenance/picture/pic_transfer.h"

#include "support/fake_messages.h"
#include "support/fake_radio.h"
#include "support/file_helpers.h"
#include "support/host_state_guard.h"
#include "support/temp_app_folder.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QEventLoop>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

#include <memory>

namespace {

// Stands in for the file dialogs: each open or save call takes the next queued answer, first in
// first out. An empty queue answers with an empty path, which the factory-window test uses as a
// cancelled save.
class Dialogs : public FileDialogs {
public:
    QString GetOpenFileName(QWidget*, const QString&, const QString&) override {
        return answers.isEmpty() ? QString() : answers.takeFirst();
    }
    QString GetSaveFileName(QWidget*, const QString&, const QString&) override {
        return answers.isEmpty() ? QString() : answers.takeFirst();
    }
    QStringList answers;
};

class PictureWindowTest : public ::testing::Test {
protected:
    // The fake's pseudo-terminal must be up before its device path is written as the port name.
    // The program state is reset first, and then the port is set, so every command in these tests
    // reaches the fake radio. The dialogs installed here are swapped back in TearDown.
    void SetUp() override {
        ASSERT_TRUE(fake_.ok());
        ResetProgramState();
        Settings().ComPort = 1;
        ASSERT_TRUE(WriteComPortName(fake_.devicePath()));
        previous_ = SetFileDialogs(&dialogs_);
    }
    void TearDown() override { SetFileDialogs(previous_); }
    // Runs the window's event loop until its transfer has ended.
    void WaitForTransfer(Frm_Pic& window) {
        QEventLoop loop;
        QTimer poll;
        // Polling every 5 ms lets the window's own transfer events run inside this loop; the loop
        // quits on the first tick after the transfer ends.
        QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
            if (!window.Transferring()) loop.quit();
        });
        poll.start(5);
        // A bound for a transfer that never ends, not a measure of how long one takes.
        QTimer::singleShot(60000, &loop, &QEventLoop::quit);
        loop.exec();
        // If the 60-second bound ended the loop instead, the transfer is still running and this
        // fails.
        ASSERT_FALSE(window.Transferring());
    }
    // The one message of a failed file command: text 99113, the file, then the reason (returned).
    QString FailureReason(const QString& path) {
        const QStringList texts = messages_.texts();
        EXPECT_EQ(texts.size(), 1) << texts.join('|').toStdString();
        const QStringList lines = texts.value(0).split('\n');
        EXPECT_EQ(lines.value(0), GetLangText(99113));
        EXPECT_EQ(lines.value(2), QDir::toNativeSeparators(path));
        return lines.value(3);
    }
    // Counts the frames the fake radio has received, read under the fake's lock; zero means no
    // command opened the port.
    int Frames() {
        auto hold = fake_.lock();
        return int(fake_.radio().frames.size());
    }

    TempAppFolder folder_;
    PtyFakeRadio fake_;
    FakeMessages messages_;
    Dialogs dialogs_;
    FileDialogs* previous_ = nullptr;
    // Picture state handed to every window in a test; it lives in the fixture, so it outlasts any
    // one window.
    PicState pic_;
};

TEST_F(PictureWindowTest, WriteWithoutAPictureAsksNothingAndOpensNoPort) {
    // Each tuple is the picture kind, the text of the message expected on Write, and the text of
    // the window title.
    for (const auto& [kind, key, caption] :
         {std::tuple{PicKind::Boot, 30515, 30500}, std::tuple{PicKind::Standby2, 30525, 30507}}) {
        messages_.clear();
        Frm_Pic window(kind, messages_, nullptr, pic_);
        EXPECT_EQ(window.windowTitle(), GetLangText(caption));
        window.Command_Write->click();
        EXPECT_EQ(messages_.texts(), QStringList{GetLangText(key)});
        EXPECT_FALSE(window.Transferring());
    }
    // Checked once after both kinds: neither refused Write sent a frame.
    EXPECT_EQ(Frames(), 0);
}

TEST_F(PictureWindowTest, BinFilesAndThePreviewThatOutlivesTheWindow) {
    const QString shortBin = folder_.file(QStringLiteral("short.bin"));
    const QString goodBin = folder_.file(QStringLiteral("good.bin"));
    // The short file is one byte under the 40960 bytes the good file has; the failure reason must
    // name its size, 40959.
    WriteFile(shortBin, QByteArray(40959, '\x12'));
    WriteFile(goodBin, QByteArray(40960, '\x34'));
    {
        Frm_Pic window(PicKind::Boot, messages_, nullptr, pic_);
        dialogs_.answers = {shortBin};
        window.Command_OpenBin->click();
        EXPECT_TRUE(FailureReason(shortBin).contains(QStringLiteral("40959")));
        EXPECT_FALSE(pic_.Loaded);
        EXPECT_TRUE(window.Picture1->pixmap().isNull());
        messages_.clear();
        dialogs_.answers = {goodBin};
        window.Command_OpenBin->click();
        EXPECT_EQ(messages_.texts(), QStringList{QStringLiteral("Open Bin OK")});
        // The first byte of the loaded picture is the good file's fill byte.
        EXPECT_EQ(pic_.Bin[0], 0x34);
        messages_.clear();
        dialogs_.answers = {folder_.file(QStringLiteral("saved.bin"))};
        window.Command_SaveBin->click();
        EXPECT_EQ(messages_.texts(), QStringList{QStringLiteral("Save Bin OK")});
        EXPECT_EQ(ReadFile(folder_.file(QStringLiteral("saved.bin"))), QByteArray(40960, '\x34'));
        // A folder that does not exist: the text, the path and the system's reason; nothing written.
        messages_.clear();
        // The parent folder "missing" is never created, so the save has to fail with a system
        // reason.
        const QString nowhere = folder_.file(QStringLiteral("missing/saved.bin"));
        dialogs_.answers = {nowhere};
        window.Command_SaveBin->click();
        EXPECT_FALSE(FailureReason(nowhere).trimmed().isEmpty());
        EXPECT_FALSE(QFile::exists(nowhere));
    }
    // Opened again, for another picture: the last preview, no file or radio touched.
    Frm_Pic again(PicKind::Standby1, messages_, nullptr, pic_);
    EXPECT_FALSE(again.Picture1->pixmap().isNull());
    EXPECT_EQ(Frames(), 0);
}

TEST_F(PictureWindowTest, ReadFromTheRadio) {
    // The byte pattern i % 249 gives each position a known value that differs from its neighbours,
    // so a shifted or truncated read shows up in the comparison below.
    QByteArray radioPicture(kPicBytes, '\0');
    for (int i = 0; i < kPicBytes; ++i) radioPicture[i] = char(i % 249);
    {
        auto hold = fake_.lock();
        fake_.radio().Write(PicBaseAddress(PicKind::Standby1), radioPicture);
    }
    Frm_Pic window(PicKind::Standby1, messages_, nullptr, pic_);
    // Answers the question the read asks first (text 30523); the texts then expected are that
    // question and text 2004.
    messages_.answer(MsgResult::Ok);
    window.Command_Read->click();
    EXPECT_FALSE(window.Command_Write->isEnabled());   // no second command while it runs
    WaitForTransfer(window);
    EXPECT_EQ(messages_.texts(), (QStringList{GetLangText(30523), GetLangText(2004)}));
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(pic_.Bin.data()), kPicBytes), radioPicture);
    EXPECT_FALSE(window.Picture1->pixmap().isNull());
    EXPECT_TRUE(window.Command_Write->isEnabled());
}

TEST(FactoryWindow, BoxesStartFromTheChoicesAndACancelledNameExportsNothing) {
    TempAppFolder folder;
    FakeMessages messages;
    Dialogs dialogs;
    FileDialogs* previous = SetFileDialogs(&dialogs);
    std::unique_ptr<Codeplug> cp = Codeplug::Create();
    FactoryItemFlags items = InitAutoTestItems();
    // Item 3 is cleared before the window opens, so its box must start unchecked while item 17
    // keeps its default and starts checked.
    items[3] = 0;
    {
        Frm_AutoTest window(*cp, items, messages);
        EXPECT_FALSE(window.Check1[3]->isChecked());
        EXPECT_TRUE(window.Check1[17]->isChecked());
        EXPECT_EQ(window.Check1[14]->text(), QStringLiteral("清空录音,清空其它短信"));
        // Unchecking box 5 before the cancelled export must still reach items[5].
        window.Check1[5]->setChecked(false);
        window.Command1->click();   // the save dialog answers nothing
        EXPECT_EQ(items[5], 0);
        EXPECT_EQ(items[18], 0);
        EXPECT_TRUE(messages.texts().isEmpty());
    }
    // No .EPM file was written to the application folder by the cancelled export.
    EXPECT_TRUE(QDir(folder.path()).entryList({QStringLiteral("*.EPM")}, QDir::Files).isEmpty());
    SetFileDialogs(previous);
}

}   // namespace
