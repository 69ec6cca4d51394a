// The Program menu against the fake radio on a pseudo-terminal: read and write from the main window
// with their dialogs, the list checks before a write, the radio password and the radio information.
#include "ui/main/FrmEMG.h"
#include "session/document.h"
#include "ui/main/FrmPassWord.h"
#include "ui/main/Frm_Comm_Obj.h"
#include "ui/main/frmMain.h"
#include "ui/main/grid_model.h"
#include "ui/main/radio_commands.h"

#include "app/bands.h"
#include "app/lang_text.h"
#include "app/settings_file.h"
#include "files/change_detection.h"
#include "model/codeplug.h"
#include "model/default_codeplug.h"
#include "model/edit_state.h"
#include "model/table_sets.h"
#include "radio/link/radio_password.h"
#include "radio/link/serial_port.h"

#include "support/fake_messages.h"
#include "support/fake_radio.h"
#include "support/model/writable_codeplug.h"
#include "support/temp_app_folder.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

#include <memory>

namespace {

class RadioCommandsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { AllocateTableSets(); }
    void SetUp() override {
        ASSERT_TRUE(fake_.ok());
        ResetLangTextCache();
        SetCurrentLanguage(1, QStringLiteral("english.ini"));
        InitModelConstants();
        InitEditFlags();
        OpenDocument().Reset();
        InitData(NoMessagesExpected());
        FileImage() = Cur();
        RadioPassWord().clear();
        Settings().ComPort = 1;
        ASSERT_TRUE(WriteComPortName(fake_.devicePath()));
        window_ = std::make_unique<frmMain>(messages_);
        // The test answers every dialog the commands open, as a user would.
        QObject::connect(&answer_, &QTimer::timeout, [this] { AnswerDialog(); });
        answer_.start(5);
    }
    void TearDown() override {
        answer_.stop();
        window_.reset();
        RadioPassWord().clear();
    }

    void AnswerDialog() {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* choice = qobject_cast<Frm_Comm_Obj*>(modal)) {
            for (size_t i = 0; i < 2; ++i) choice->CheckBox1[i]->setChecked(objects_[i] > 0);
            choice->CommandOK->click();
        } else if (auto* password = qobject_cast<FrmPassWord*>(modal)) {
            prefilled_ << password->Text1->text();
            password->Text1->setText(entries_.isEmpty() ? QString() : entries_.takeFirst());
            password->CommandOK->click();
        } else if (auto* info = qobject_cast<FrmEMG*>(modal)) {
            ++infoWindows_;
            info->accept();
        }
    }

    void Trigger(const char* item) {
        QAction* action = window_->MenuItem(QString::fromLatin1(item));
        ASSERT_TRUE(action->isEnabled()) << item;
        action->trigger();
    }
    // Puts the working codeplug into the radio through the write command.
    void WriteToRadio() {
        MakeWritable(Cur());
        messages_.clear();
        Trigger("MnuProWrite");
        ASSERT_TRUE(messages_.texts().contains(GetLangText(2005))) << messages_.texts().join('|').toStdString();
        messages_.clear();
        FileImage() = Cur();   // as if saved: later reads ask no save question
    }
    // Whether some cell of the list's grid shows the text.
    bool GridShows(int16_t list, const QString& text) {
        ListGridModel* model = window_->GridModel(list);
        for (int r = 0; r < model->rowCount(); ++r)
            for (int c = 0; c < model->columnCount(); ++c)
                if (model->index(r, c).data().toString() == text) return true;
        return false;
    }

    TempAppFolder folder_;
    PtyFakeRadio fake_;
    FakeMessages messages_;
    std::unique_ptr<frmMain> window_;
    QTimer answer_;
    CommObjChoice objects_{0, 1};
    QStringList entries_;     // what the user types into the password dialogs, in turn
    QStringList prefilled_;   // what each password dialog showed
    int infoWindows_ = 0;
};

TEST_F(RadioCommandsTest, WriteThenReadBringsTheRadioCodeplugIntoEveryGrid) {
    Cur().ChannelDadas[0].Name = "FROM RADIO";
    window_->Radio().Log().On = true;
    WriteToRadio();
    EXPECT_TRUE(QFile::exists(CommLogFilePath()));
    EXPECT_EQ(window_->Radio().CommMode(), 0);

    // Another codeplug in the program; the read replaces it by the radio's.
    OpenDocument().Reset();
    InitData(NoMessagesExpected());
    FileImage() = Cur();
    OpenDocument().Reset(folder_.file(QStringLiteral("mine.rdt")), false);
    window_->ShowListByData();
    ASSERT_FALSE(GridShows(ListChannels, QStringLiteral("FROM RADIO")));
    messages_.clear();
    Trigger("mnuProRead");
    ASSERT_TRUE(messages_.texts().contains(GetLangText(2004))) << messages_.texts().join('|').toStdString();
    EXPECT_EQ(Cur().ChannelDadas[0].Name.Text(), QStringLiteral("FROM RADIO"));
    EXPECT_TRUE(GridShows(ListChannels, QStringLiteral("FROM RADIO")));
    // An unsaved file of its own that counts as unchanged: Save asks for a name, closing asks nothing.
    EXPECT_EQ(OpenDocument().Name(), QStringLiteral("new.rdt"));
    EXPECT_TRUE(OpenDocument().IsNew());
    EXPECT_FALSE(IsDataChanged());
    EXPECT_EQ(window_->Radio().CommMode(), 0);
    // The log holds the frames, never the password bytes in clear.
    const CommLog& log = window_->Radio().Log();
    bool sawFrame = false;
    for (int64_t i = 0; i < log.LogCount(); ++i) sawFrame |= log.Line(i).startsWith(QStringLiteral("PC Rx:"));
    EXPECT_TRUE(sawFrame);
}

TEST_F(RadioCommandsTest, RefusedWritesOpenNoPort) {
    struct Case {
        const char* name;
        CommObjChoice objects;
        bool emptyZones;
        QString message;
    };
    const Case cases[] = {
        {"other data, no zone in use", {0, 1}, true, GetLangText(12002) + " " + GetLangText(99125)},
        {"nothing chosen", {0, 0}, false, GetLangText(99022)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OpenDocument().Reset();
        InitData(NoMessagesExpected());
        MakeWritable(Cur());
        if (c.emptyZones)
            for (auto& zone : Cur().Zones) zone.Valid = 0;
        objects_ = c.objects;
        messages_.clear();
        Trigger("MnuProWrite");
        EXPECT_EQ(messages_.texts(), (QStringList{GetLangText(99106), c.message}));
        EXPECT_EQ(fake_.FrameCount(), 0u);
        EXPECT_EQ(window_->Radio().CommMode(), 0);
    }
}

TEST_F(RadioCommandsTest, ReadThatCannotBeDecodedKeepsTheProgramAndItsCodeplug) {
    // A damaged alarm contact: its code is no digit text, and the decoders stop there.
    {
        auto hold = fake_.lock();
        fake_.radio().Write(0x024C1440 + 35, QByteArray(4, '\xAB'));
    }
    window_->Radio().Log().On = true;
    Cur().ChannelDadas[0].Name = "MINE";
    FileImage() = Cur();
    OpenDocument().Reset(folder_.file(QStringLiteral("mine.rdt")), false);
    Cur().ChannelDadas[0].Name = "UNSAVED";
    window_->ShowListByData();
    messages_.answer(MsgResult::No);   // do not save first
    Trigger("mnuProRead");
    const QStringList shown = messages_.texts();
    ASSERT_GE(shown.size(), 3);
    EXPECT_EQ(shown.back(), GetLangText(2006));
    EXPECT_FALSE(shown.contains(GetLangText(2004)));
    // The codeplug as it was, unsaved edit and all, under its own name.
    EXPECT_EQ(Cur().ChannelDadas[0].Name.Text(), QStringLiteral("UNSAVED"));
    EXPECT_TRUE(GridShows(ListChannels, QStringLiteral("UNSAVED")));
    EXPECT_EQ(OpenDocument().Name(), folder_.file(QStringLiteral("mine.rdt")));
    EXPECT_TRUE(IsDataChanged());
    EXPECT_EQ(window_->Radio().CommMode(), 0);
    // The log of the failed read is kept.
    EXPECT_TRUE(QFile::exists(CommLogFilePath()));
}

TEST_F(RadioCommandsTest, ReadCancelledAtTheQuestionLeavesThePortClosed) {
    messages_.answer(MsgResult::Cancel);
    Trigger("mnuProRead");
    EXPECT_EQ(messages_.texts(), QStringList{GetLangText(99105)});
    EXPECT_EQ(fake_.FrameCount(), 0u);
    EXPECT_EQ(window_->Radio().CommMode(), 0);
}

TEST_F(RadioCommandsTest, RadioPasswordIsAskedOncePerRunAndAWrongEntryFails) {
    WriteToRadio();
    // No password: no dialog.
    Trigger("mnuProRead");
    EXPECT_TRUE(prefilled_.isEmpty());
    EXPECT_TRUE(messages_.texts().contains(GetLangText(2004)));

    {
        auto hold = fake_.lock();
        fake_.radio().SetPassword("12");
    }
    // A wrong entry fails the read; the next dialog shows that entry.
    entries_ = {QStringLiteral("99")};
    messages_.clear();
    Trigger("mnuProRead");
    EXPECT_EQ(prefilled_, QStringList{QString()});
    EXPECT_TRUE(messages_.texts().contains(GetLangText(2006)));
    EXPECT_FALSE(messages_.texts().contains(GetLangText(2004)));

    entries_ = {QStringLiteral("12")};
    messages_.clear();
    Trigger("mnuProRead");
    EXPECT_EQ(prefilled_, (QStringList{QString(), QStringLiteral("99")}));
    EXPECT_TRUE(messages_.texts().contains(GetLangText(2004)));

    // The right entry is kept for the rest of the run: no dialog now.
    messages_.clear();
    Trigger("mnuProRead");
    EXPECT_EQ(prefilled_.size(), 2);
    EXPECT_TRUE(messages_.texts().contains(GetLangText(2004)));
}

TEST_F(RadioCommandsTest, RadioInformationReadShowsItsWindow) {
    window_->Radio().ReadRMGDataFromRadio();
    EXPECT_EQ(infoWindows_, 1);
    EXPECT_TRUE(messages_.texts().isEmpty()) << messages_.texts().join('|').toStdString();
    EXPECT_EQ(window_->Radio().CommMode(), 0);

    // A radio that stays silent: text 2008, no window.
    {
        auto hold = fake_.lock();
        fake_.radio().faults.silent = true;
    }
    messages_.answer(MsgResult::Cancel);   // text 2003: give up
    window_->Radio().ReadRMGDataFromRadio();
    EXPECT_EQ(infoWindows_, 1);
    EXPECT_TRUE(messages_.texts().contains(GetLangText(2008)));
}

}   // namespace
