// The dialogs around radio transfers: password, object choice, band variant, radio information and
// communication-log viewer.
#include "ui/main/Frm_Comm_Obj.h"
#include "ui/main/Frm_ShowLog.h"
#include "ui/main/FrmEMG.h"
#include "ui/main/FrmModel.h"
#include "ui/main/FrmPassWord.h"

#include "app/bands.h"
#include "app/lang_text.h"
#include "app/marker_files.h"
#include "app/program_state.h"
#include "model/codeplug.h"
#include "model/radio_info.h"
#include "model/table_sets.h"
#include "radio/link/comm_log.h"
#include "radio/link/radio_password.h"

#include "support/fake_messages.h"
#include "support/host_state_guard.h"
#include "support/temp_app_folder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

// A band's display text as a multi-line box shows it (line breaks as LF).
QString BandLines(int code) { return GetBandShowText(code).replace(QStringLiteral("\r\n"), QStringLiteral("\n")); }

// RadioPassWord() outlives the dialogs: Cancel leaves it as it was even after the box was edited,
// OK stores the box with trailing spaces cut, and the last line empties it for later tests.
TEST(FrmPassWordDialog, MaskedBoxPrefilledWithTheLastEntry) {
    TempAppFolder folder;
    RadioPassWord() = QStringLiteral("21");
    {
        FrmPassWord dlg;
        EXPECT_EQ(dlg.windowTitle(), GetLangText(3100));
        EXPECT_EQ(dlg.Label1->text(), GetLangText(3101));
        EXPECT_EQ(dlg.Text1->echoMode(), QLineEdit::Password);
        EXPECT_EQ(dlg.Text1->text(), "21");
        EXPECT_TRUE(dlg.passWordShown());
        dlg.Text1->setText(QStringLiteral("99"));
        dlg.CommandCancel->click();
    }
    EXPECT_EQ(RadioPassWord(), "21");
    {
        FrmPassWord dlg;
        dlg.Text1->setText(QStringLiteral("12  "));
        dlg.CommandOK->click();
    }
    EXPECT_EQ(RadioPassWord(), "12");   // right-trimmed
    RadioPassWord().clear();
}

// EditionFlag picks the caption language of the check boxes; it is saved first and restored at the
// end. CommObjChoice{0, 1} holds one flag per box, in box order.
TEST(FrmCommObjDialog, OkStoresTheBoxesAndTheCloseBoxKeepsThePair) {
    const bool edition = Program().EditionFlag;
    Program().EditionFlag = false;
    CommObjChoice objects{0, 1};
    {
        Frm_Comm_Obj dlg(objects);
        EXPECT_EQ(dlg.windowTitle(), "Read or Write Objects");
        EXPECT_EQ(dlg.CheckBox1[0]->text(), "Digital Contact List");
        EXPECT_EQ(dlg.CheckBox1[1]->text(), "Other Data");
        EXPECT_FALSE(dlg.CheckBox1[0]->isChecked());
        EXPECT_TRUE(dlg.CheckBox1[1]->isChecked());
        EXPECT_FALSE(dlg.CommandCancel->isVisible());
        dlg.CheckBox1[0]->setChecked(true);
        dlg.reject();   // the close box
    }
    // reject() leaves objects as they were passed in; only OK copies the boxes back.
    EXPECT_EQ(objects, (CommObjChoice{0, 1}));
    {
        Frm_Comm_Obj dlg(objects);
        dlg.CheckBox1[1]->setChecked(false);
        dlg.CommandOK->click();
    }
    EXPECT_EQ(objects, (CommObjChoice{0, 0}));
    Program().EditionFlag = true;
    {
        Frm_Comm_Obj dlg(objects);
        EXPECT_FALSE(dlg.CheckBox1[1]->isChecked());   // both cleared stay cleared
        EXPECT_EQ(dlg.CheckBox1[0]->text(), QStringLiteral("数字联系人"));
        EXPECT_EQ(dlg.CheckBox1[1]->text(), QStringLiteral("其它数据"));
    }
    Program().EditionFlag = edition;
}

// replaced counts calls of the new-codeplug callback the dialog gets; TearDown clears the
// maintenance unlock and the band code, both of which outlive a dialog.
struct FrmModelTest : ::testing::Test {
    TempAppFolder folder;
    HostStateGuard host;
    FakeMessages messages;
    int replaced = 0;
    std::function<void()> newCodeplug = [this] { ++replaced; };
    static void SetUpTestSuite() { AllocateTableSets(); }
    void SetUp() override { MaintenanceUnlocked() = false; }
    void TearDown() override {
        MaintenanceUnlocked() = false;
        SetBandCode(0);
    }
};

// Band 6 has no entry among the 13 in Combo1[1], so the list shows its first entry and the band
// text of code 0, while Combo2 still sits on index 6; OK without a choice keeps band 6 without
// asking.
TEST_F(FrmModelTest, BandWithoutEntryShowsTheFirstAndOkKeepsIt) {
    SetBandCode(6);
    FrmModel dlg(messages, newCodeplug);
    EXPECT_EQ(dlg.Combo1[1]->count(), 13);
    EXPECT_EQ(dlg.Combo1[1]->currentText(), "Commercial Europe Mode:00000");
    EXPECT_EQ(dlg.Combo2->currentIndex(), 6);
    EXPECT_EQ(dlg.Text1->toPlainText(), BandLines(0));
    EXPECT_FALSE(dlg.Combo1[0]->isEnabled());
    EXPECT_EQ(dlg.Text2->echoMode(), QLineEdit::Password);
    dlg.CommandOK->click();
    EXPECT_TRUE(messages.shown().isEmpty());
    EXPECT_EQ(Cur().SettingsData.Band, 6);
    EXPECT_EQ(replaced, 0);
}

TEST_F(FrmModelTest, ChoosingAnotherBandAsksAndReplacesTheCodeplugOnOk) {
    SetBandCode(0);
    // The question is answered with Cancel and then with Ok: the dialog closes both times, but
    // only the Ok pass sets band 7 and calls the callback, once.
    for (MsgResult answer : {MsgResult::Cancel, MsgResult::Ok}) {
        FrmModel dlg(messages, newCodeplug);
        const int entry = dlg.Combo1[1]->findText("Amateur US Mode:000007");
        dlg.Combo1[1]->setCurrentIndex(entry);
        // setCurrentIndex does not emit activated in Qt, so the signal is sent by hand, as a
        // user's pick would send it.
        emit dlg.Combo1[1]->activated(entry);
        EXPECT_EQ(dlg.Combo2->currentIndex(), 7);
        EXPECT_EQ(dlg.Text1->toPlainText(), BandLines(7));
        messages.answer(answer);
        dlg.CommandOK->click();
        EXPECT_EQ(dlg.result(), QDialog::Accepted);   // closes in every case
    }
    ASSERT_EQ(messages.shown().size(), 2);
    EXPECT_EQ(messages.shown()[0].text, GetLangText(99117));
    EXPECT_EQ(Cur().SettingsData.Band, 7);
    EXPECT_EQ(replaced, 1);
}

// Text without the trailing '#' is ignored; with it a message is shown, a 14th entry appears and
// every selection is cleared. MaintenanceUnlocked stays set after the dialog, so a new dialog also
// lists 14 until TearDown resets it.
TEST_F(FrmModelTest, AccessCodeAddsTheMaintenanceEntryForTheRun) {
    SetBandCode(0);
    {
        FrmModel dlg(messages, newCodeplug);
        dlg.Text2->setText(QStringLiteral("264"));
        dlg.cmdCommand1->click();
        EXPECT_TRUE(messages.shown().isEmpty());
        EXPECT_EQ(dlg.Combo1[1]->count(), 13);
        EXPECT_EQ(dlg.Combo1[1]->currentIndex(), 0);

        dlg.Text2->setText(QStringLiteral("264#"));
        dlg.cmdCommand1->click();
        EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Password is pass..")});
        EXPECT_EQ(dlg.Combo1[1]->count(), 14);
        EXPECT_EQ(dlg.Combo1[1]->currentIndex(), -1);
        EXPECT_EQ(dlg.Combo2->currentIndex(), -1);
        EXPECT_TRUE(dlg.Text1->toPlainText().isEmpty());
        dlg.CommandOK->click();   // nothing chosen: the band stays
        EXPECT_EQ(Cur().SettingsData.Band, 0);
        EXPECT_EQ(messages.shown().size(), 1);
    }
    FrmModel again(messages, newCodeplug);
    EXPECT_EQ(again.Combo1[1]->count(), 14);
}

// Band 14 is listed with its own entry when it is the current band, here without the unlock.
TEST_F(FrmModelTest, MaintenanceBandIsListedWhenCurrent) {
    SetBandCode(14);
    FrmModel dlg(messages, newCodeplug);
    EXPECT_EQ(dlg.Combo1[1]->currentText(), "Maintenance Mode:000014");
    EXPECT_EQ(dlg.Combo2->currentIndex(), 14);
}

// Record texts are cut at the first NUL: trailing NULs go, trailing spaces stay, and 64 characters
// before a NUL come through whole.
TEST(FrmEMGWindow, CaptionsByLanguageAndFieldsFromTheRecord) {
    TempAppFolder folder;
    const int16_t language = Program().LanguageIndex;
    RadioInfoRecord info;
    info.Serial_No = QStringLiteral("SN0001") + QString(10, QChar(u'\0'));
    info.Area_Code = QStringLiteral("EU-DE-01");
    info.Maintain_Note = QString(64, QChar(u'n')) + QChar(u'\0');
    info.Seller = QStringLiteral("Anna  ") + QChar(u'\0');
    info.Batch_No = QStringLiteral("B7");
    info.Band_Index = 40;   // outside the list: the first band
    struct Case {
        int16_t language;
        const char* title;
        const char* serialCaption;
    };
    const Case cases[] = {{1, "Embedded Message", "Serial Number"},
                          {3, "Embedded Message", "Serial Number"},
                          {4, "嵌入信息", "序列号"},
                          {2, "嵌入信息", "序列号"}};
    // Languages 1 and 3 give the English captions, 2 and 4 the Chinese; LanguageIndex is restored
    // before the field checks.
    for (const Case& c : cases) {
        Program().LanguageIndex = c.language;
        FrmEMG w(info);
        EXPECT_EQ(w.windowTitle(), QString::fromUtf8(c.title)) << c.language;
        EXPECT_EQ(w.Label3[1]->text(), QString::fromUtf8(c.serialCaption)) << c.language;
    }
    Program().LanguageIndex = language;
    FrmEMG w(info);
    EXPECT_EQ(w.TextBox1[0]->text(), "B7");
    EXPECT_EQ(w.TextBox1[1]->text(), "SN0001");
    EXPECT_EQ(w.TextBox1[4]->text(), QString(64, QChar(u'n')));
    EXPECT_EQ(w.TextBox1[6]->text(), "EU-DE-01");
    EXPECT_EQ(w.TextBox1[11]->text(), "Anna  ");
    for (int unused : {5, 7, 12}) EXPECT_TRUE(w.TextBox1[unused]->isHidden()) << unused;
    // Band_Index 40 is past the 18 entries, so Combo1[1] shows its first entry and Text2 shows the
    // text of band 0.
    EXPECT_EQ(w.Combo1[1]->count(), 18);
    EXPECT_EQ(w.Combo1[1]->currentText(), "Band 1");
    EXPECT_EQ(w.Text2->toPlainText(), BandLines(0));
    EXPECT_EQ(w.Combo1[0]->currentText(), Bands().ModelShowName);
    EXPECT_EQ(w.CommandClose->text(), GetLangText(90002));
}

// 1001 one-byte entries make two pages of at most 1000 lines; page 1 holds only entry 1000, shown
// as its index, the direction text and the byte in hex.
TEST(FrmShowLogViewer, PageListAndLinesOfTheChosenPage) {
    FakeMessages messages;
    CommLog log;
    for (int i = 0; i < 1001; ++i) log.Add_Comm_Log(QByteArray(1, '\x06'), 1, messages);
    Frm_ShowLog viewer(log);
    EXPECT_EQ(viewer.windowTitle(), QStringLiteral("log 记录"));
    ASSERT_EQ(viewer.Combo1->count(), 2);
    EXPECT_EQ(viewer.Combo1->currentText(), "0");
    EXPECT_EQ(viewer.List1->count(), 1000);
    viewer.Combo1->setCurrentIndex(1);
    ASSERT_EQ(viewer.List1->count(), 1);
    EXPECT_EQ(viewer.List1->item(0)->text(), "1000--PC Rx:06 ");
}

}   // namespace
