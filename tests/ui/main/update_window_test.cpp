// The update window end to end: a project is built, saved, reopened, exported and written to the
// fake radio on a pseudo-terminal.
#include "ui/tools/update/FrmDeleteFileBlock.h"
#include "ui/tools/update/FrmUpdate.h"
#include "ui/main/file_commands.h"

#include "radio/link/serial_port.h"
#include "support/fake_messages.h"
#include "support/fake_radio.h"
#include "support/file_helpers.h"
#include "support/host_state_guard.h"
#include "support/temp_app_folder.h"
#include "tools/maintenance/update/update_edit.h"

#include <QLineEdit>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

// Stands in for the file dialogs: each open or save request takes the first queued path, so each
// test queues its answers before the click that asks.
class UpdateDialogs : public FileDialogs {
public:
    QString GetOpenFileName(QWidget*, const QString&, const QString&) override { return Next(); }
    QString GetSaveFileName(QWidget*, const QString&, const QString&) override { return Next(); }
    // An empty queue answers with an empty QString rather than failing.
    QString Next() { return answers.isEmpty() ? QString() : answers.takeFirst(); }
    QStringList answers;
};

class UpdateWindowTest : public ::testing::Test {
protected:
    // The fake radio must be up before the port lister is pointed at it; the lister then offers
    // only its device path, so the window can reach only the fake radio. The update state is reset
    // so that blocks from another test do not carry over.
    void SetUp() override {
        ASSERT_TRUE(fake_.ok());
        ResetProgramState();
        SetPortLister([this] { return QStringList{fake_.devicePath()}; });
        previous_ = SetFileDialogs(&dialogs_);
        UpdateTool() = UpdateProjectState{};
    }
    // Puts back the dialogs found in SetUp and clears the port lister and update state.
    void TearDown() override {
        SetFileDialogs(previous_);
        SetPortLister({});
        UpdateTool() = UpdateProjectState{};
    }
    QString File(const char* name) const { return folder_.file(QString::fromLatin1(name)); }

    TempAppFolder folder_;
    PtyFakeRadio fake_;
    UpdateDialogs dialogs_;
    // Holds the dialogs active before SetUp, for TearDown to restore.
    FileDialogs* previous_ = nullptr;
    FakeMessages messages_;
};

TEST_F(UpdateWindowTest, WriteWithoutDataOpensNoPort) {
    FrmUpdate window(messages_);
    window.CommandWrite_Click();
    EXPECT_EQ(messages_.texts(), QStringList{"Please Open Program Update File!"});
    // The fake radio's state is read only under its lock.
    auto hold = fake_.lock();
    EXPECT_TRUE(fake_.radio().frames.empty());
}

TEST_F(UpdateWindowTest, BuildSaveReopenExportAndWrite) {
    QByteArray bytes;
    // Seventy bytes 0, 3, 6 and so on, as the firmware image.
    for (int i = 0; i < 70; ++i) bytes.append(char(i * 3));
    WriteFile(File("fw.bin"), bytes);
    FrmUpdate window(messages_);
    dialogs_.answers << File("fw.bin");
    window.CommandAddBLock_Click();
    ASSERT_EQ(UpdateTool().Work.Blocks.size(), 1u);
    // The address typed for the selected block.
    window.Text2[0]->setText(QStringLiteral("1000"));
    // setText alone does not emit textEdited, so the signal the window listens for is sent by
    // hand.
    emit window.Text2[0]->textEdited(QStringLiteral("1000"));
    // The block's label is the file name, then its address as eight hex digits: "1000" gives
    // 00001000.
    EXPECT_EQ(window.TreeView1->topLevelItem(0)->child(0)->text(0), QStringLiteral("fw.bin--00001000"));

    dialogs_.answers << File("p.spi");
    window.CommandSaveSet_Click();
    // Clearing the project means the reopen below must bring the data back from p.spi.
    UpdateTool().Work = UpdateProject{};
    dialogs_.answers << File("p.spi");
    window.CommandOpenSave_Click();
    EXPECT_EQ(UpdateTool().Work.Data, bytes);
    dialogs_.answers << File("p.bin");
    window.Command_Bin_Click();
    EXPECT_EQ(ReadFile(File("p.bin")), bytes);
    EXPECT_EQ(messages_.texts(), (QStringList{"File Open Succesed!", "Write .bin File, Success"}));

    messages_.clear();
    {
        auto hold = fake_.lock();
        fake_.radio().updateMode = true;
    }
    // No radio model in the head: asked first (answered OK), then the usual question.
    window.CommandWrite_Click();
    // First the model question, then the question to continue, then the completion notice.
    ASSERT_EQ(messages_.texts().size(), 3);
    EXPECT_EQ(messages_.texts()[1], QStringLiteral("Write to Radio, Continue?"));
    EXPECT_EQ(messages_.texts()[2], QStringLiteral("Write Complete!"));
    auto hold = fake_.lock();
    // The typed address "1000" is read as hex, so the 70 bytes land at 0x1000.
    EXPECT_EQ(fake_.radio().Read(0x1000, 70), bytes);
    EXPECT_EQ(fake_.radio().frames.front(), QByteArray("UPDATE"));
}

TEST_F(UpdateWindowTest, DeleteDialogRemovesAFileWithItsBlocks) {
    WriteFile(File("a.bin"), "AAAA");
    WriteFile(File("b.bin"), "BBBB");
    FakeMessages quiet;
    // A separate FakeMessages keeps the test fixture's list empty.
    ASSERT_TRUE(Update_Add_Block(UpdateTool().Work, File("a.bin"), quiet));
    ASSERT_TRUE(Update_Add_Block(UpdateTool().Work, File("b.bin"), quiet));
    FrmDeleteFileBlock dialog;
    ASSERT_EQ(dialog.TreeView1->topLevelItemCount(), 2);
    // Selects a.bin, so deleting it leaves only the bytes of b.bin.
    dialog.TreeView1->setCurrentItem(dialog.TreeView1->topLevelItem(0));
    dialog.CommandDel_Click();
    EXPECT_EQ(UpdateTool().Work.Data, QByteArray("BBBB"));
    EXPECT_EQ(dialog.TreeView1->topLevelItemCount(), 1);
}

}   // namespace
