// The privacy-key dialogs (typed keys, hidden keys, a refused store) over their models.
#include "ui/editors/keys/Frm_X_EMG_Code.h"
#include "ui/editors/keys/Frm_X_EMG_Code1.h"
#include "ui/editors/keys/Frm_x_ARC4.h"

#include "app/bands.h"
#include "app/feature_flags.h"
#include "app/lang_text.h"
#include "app/settings_file.h"
#include "model/codeplug.h"
#include "model/contact_pick.h"
#include "model/default_codeplug.h"
#include "model/edit_state.h"
#include "model/table_sets.h"

#include "support/fake_messages.h"
#include "support/temp_app_folder.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <gtest/gtest.h>

namespace {

class KeyAlertDialogTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { AllocateTableSets(); }
    void SetUp() override {
        ResetLangTextCache();
        SetCurrentLanguage(1, QStringLiteral("english.ini"));
        InitModelConstants();
        ExtendedFlags.fill(0);
        InitEditFlags();
        InitData(NoMessagesExpected());
    }
    void TearDown() override { ResetLangTextCache(); }

    // Shown and active, so that focus changes reach the controls.
    static void Activate(QWidget& window) {
        window.show();
        window.activateWindow();
        QApplication::processEvents();
    }
    static void Type(QWidget* box, int key, const QString& text, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QKeyEvent press(QEvent::KeyPress, key, mods, text);
        QApplication::sendEvent(box, &press);
    }

    TempAppFolder folder_;
    FakeMessages messages_;
};

TEST_F(KeyAlertDialogTest, KeyBoxesTakeHexDigitsOnlyAndHideKeysNotTypedHere) {
    AesKey& radio = Cur().AesKeys[1];
    radio.key_id = 4;
    radio.EMG_Key = QString(64, QLatin1Char('1'));
    radio.aes_key_num = 64;
    Editing().EditNo[ListAesKeys] = 2;
    Frm_X_EMG_Code dialog(Cur(), messages_);
    EXPECT_EQ(dialog.windowTitle(), GetLangText(21600) + "---2");
    EXPECT_EQ(dialog.txtText1->text(), QString());
    EXPECT_EQ(dialog.txtText1->placeholderText(), HiddenKeyMask());
    EXPECT_EQ(dialog.ComboBox1->currentText(), QStringLiteral("4"));

    Type(dialog.txtText1, Qt::Key_A, QStringLiteral("a"));
    Type(dialog.txtText1, Qt::Key_G, QStringLiteral("g"));
    Type(dialog.txtText1, Qt::Key_1, QStringLiteral("1"));
    Type(dialog.txtText1, Qt::Key_V, QStringLiteral("\x16"), Qt::ControlModifier);
    EXPECT_EQ(dialog.txtText1->text(), QStringLiteral("A1"));
    Type(dialog.ComboBox1, Qt::Key_7, QStringLiteral("7"));
    EXPECT_EQ(dialog.ComboBox1->currentText(), QStringLiteral("4")) << "typing picks nothing";

    // Two digits are short for AES: No keeps the dialog on the entry, the table as it was.
    messages_.answer(MsgResult::No);
    dialog.Command_Next->click();
    EXPECT_EQ(Editing().EditNo[ListAesKeys], 2);
    EXPECT_EQ(Cur().AesKeys[1].EMG_Key.Text(), QString(64, QLatin1Char('1')));
    dialog.txtText1->setText(QString(32, QLatin1Char('B')));
    dialog.txtText1->textEdited(dialog.txtText1->text());
    dialog.Command_Next->click();
    EXPECT_EQ(Editing().EditNo[ListAesKeys], 3);
    EXPECT_EQ(Cur().AesKeys[1].aes_key_num, 32);
    EXPECT_EQ(Cur().AesKeys[1].isshowdata, 1);
    EXPECT_EQ(messages_.shown().size(), 1);

    Editing().EditNo[ListArc4Keys] = 255;
    Frm_x_ARC4 arc4(Cur(), messages_);
    EXPECT_EQ(arc4.windowTitle(), GetLangText(12008) + "---255");
    EXPECT_FALSE(arc4.Command_Next->isEnabled());
    EXPECT_EQ(arc4.txtText1->maxLength(), 10);
}

TEST_F(KeyAlertDialogTest, SecondEncryptionCodeIsTypedAnew) {
    Cur().EMG_Codes[0] = {0x12, 0xBEEF};
    Editing().EditNo[ListEncryptionCodes] = 1;
    Frm_X_EMG_Code1 dialog(Cur());
    Activate(dialog);
    EXPECT_EQ(dialog.Text1[0]->text(), QStringLiteral("0012"));
    EXPECT_EQ(dialog.Text1[1]->text(), QStringLiteral("BEEF"));
    dialog.Text1[1]->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(dialog.Text1[1]->text(), QString());
    dialog.Text1[0]->setText(QString());
    dialog.CommandOK->click();
    EXPECT_EQ(Cur().EMG_Codes[0].Code_N, 65535);
    EXPECT_EQ(Cur().EMG_Codes[0].Code_E, 0xBEEF);
}

}  // namespace
