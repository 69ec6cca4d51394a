// The privacy-key dialogs (typed keys, hidden keys, a refused store), the alarm dialog and the
// one-key dialog with its cell editors, over their models.
#include "ui/editors/keys/Frm_X_EMG_Code.h"
#include "ui/editors/keys/Frm_X_EMG_Code1.h"
#include "ui/editors/keys/Frm_x_ARC4.h"
#include "ui/editors/settings/FrmAlert.h"
#include "ui/editors/settings/Frm_OneKey.h"

#include "app/bands.h"
#include "app/feature_flags.h"
#include "app/lang_text.h"
#include "app/program_state.h"
#include "app/settings_file.h"
#include "model/codeplug.h"
#include "model/contact_pick.h"
#include "model/default_codeplug.h"
#include "model/edit_state.h"
#include "model/table_sets.h"

#include "support/fake_messages.h"
#include "support/host_state_guard.h"
#include "support/log_capture.h"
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

// Each test gets a fresh program state, edit flags and default data; no band code or help tips are
// set up here.
class KeyAlertDialogTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { AllocateTableSets(); }
    void SetUp() override {
        ResetProgramState();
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
    // One synchronous key press, with no release, goes through the box's own event handling, so
    // its key filtering takes part as it would for a user.
    static void Type(QWidget* box, int key, const QString& text, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QKeyEvent press(QEvent::KeyPress, key, mods, text);
        QApplication::sendEvent(box, &press);
    }

    TempAppFolder folder_;
    FakeMessages messages_;
};

TEST_F(KeyAlertDialogTest, KeyBoxesTakeHexDigitsOnlyAndHideKeysNotTypedHere) {
    // Dialog number 2 shows slot index 1, as the later check of AesKeys[1] confirms: the number is
    // one-based.
    AesKey& radio = Cur().AesKeys[1];
    radio.key_id = 4;
    radio.EMG_Key = QString(64, QLatin1Char('1'));
    radio.aes_key_num = 64;
    Frm_X_EMG_Code dialog(Cur(), messages_, 2);
    EXPECT_EQ(dialog.windowTitle(), GetLangText(21600) + "---2");
    // The stored key is not put into the box; only the placeholder mask shows that one exists.
    EXPECT_EQ(dialog.txtText1->text(), QString());
    EXPECT_EQ(dialog.txtText1->placeholderText(), HiddenKeyMask());
    EXPECT_EQ(dialog.ComboBox1->currentText(), QStringLiteral("4"));

    // "a" comes out as "A", "g" is dropped, "1" is kept and the Ctrl+V press adds nothing, which
    // leaves "A1".
    Type(dialog.txtText1, Qt::Key_A, QStringLiteral("a"));
    Type(dialog.txtText1, Qt::Key_G, QStringLiteral("g"));
    Type(dialog.txtText1, Qt::Key_1, QStringLiteral("1"));
    Type(dialog.txtText1, Qt::Key_V, QStringLiteral("\x16"), Qt::ControlModifier);
    EXPECT_EQ(dialog.txtText1->text(), QStringLiteral("A1"));
    Type(dialog.ComboBox1, Qt::Key_7, QStringLiteral("7"));
    EXPECT_EQ(dialog.ComboBox1->currentText(), QStringLiteral("4")) << "typing picks nothing";

    // Six digits are short for AES: No keeps the dialog on the entry, the table as it was, and the
    // refused key stays out of the log.
    dialog.txtText1->setText(QStringLiteral("ABC123"));
    // setText does not emit textEdited, so the signal is emitted by hand to run the dialog's edit
    // handler on the new text.
    dialog.txtText1->textEdited(dialog.txtText1->text());
    // The queued No answers the question the six-digit key raises at Next.
    messages_.answer(MsgResult::No);
    {
        // LogCapture records only within this block; the entry under the editors' category must
        // not contain the refused key.
        LogCapture log;
        dialog.Command_Next->click();
        EXPECT_TRUE(log.all().contains(QStringLiteral("tz.editors: "))) << log.all().toStdString();
        EXPECT_FALSE(log.all().contains(QStringLiteral("ABC123"))) << log.all().toStdString();
    }
    // Number still 2 means Next did not move on, and slot index 1 keeps its 64 digits.
    EXPECT_EQ(dialog.Number(), 2);
    EXPECT_EQ(Cur().AesKeys[1].EMG_Key.Text(), QString(64, QLatin1Char('1')));
    // Thirty-two digits pass without a question: Next moves to 3, stores length 32 with isshowdata
    // 1, and the only message shown stays the earlier one.
    dialog.txtText1->setText(QString(32, QLatin1Char('B')));
    dialog.txtText1->textEdited(dialog.txtText1->text());
    dialog.Command_Next->click();
    EXPECT_EQ(dialog.Number(), 3);
    EXPECT_EQ(Cur().AesKeys[1].aes_key_num, 32);
    EXPECT_EQ(Cur().AesKeys[1].isshowdata, 1);
    EXPECT_EQ(messages_.shown().size(), 1);

    // The ARC4 dialog opens with Next disabled and a 10-character key box.
    Frm_x_ARC4 arc4(Cur(), messages_, 255);
    EXPECT_EQ(arc4.windowTitle(), GetLangText(12008) + "---255");
    EXPECT_FALSE(arc4.Command_Next->isEnabled());
    EXPECT_EQ(arc4.txtText1->maxLength(), 10);
}

TEST_F(KeyAlertDialogTest, SecondEncryptionCodeIsTypedAnew) {
    // The two halves show as four zero-padded hex digits; focusing the second clears it, and left
    // empty it keeps 0xBEEF at OK, while the emptied first box stores 65535.
    Cur().EMG_Codes[0] = {0x12, 0xBEEF};
    Frm_X_EMG_Code1 dialog(Cur(), 1);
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

// Closing a dialog while one of its code boxes holds the focus runs no focus-out handler on the
// half-destroyed dialog and stores nothing.
TEST_F(KeyAlertDialogTest, DialogsCloseWithTheFocusInACodeBox) {
    // Boxes 0 and 1 are the code dialog's two boxes and 2 is the alarm ID box; each dialog is
    // deleted directly while "77" sits in the focused box.
    Cur().EMG_Codes[0] = {0x12, 0xBEEF};
    const auto codes = Cur().EMG_Codes[0];
    const auto alert = Cur().SettingsData.Alert.AlarmContact.Code;
    for (int box = 0; box < 3; ++box) {
        SCOPED_TRACE(box);
        QWidget* dialog = nullptr;
        QLineEdit* focused = nullptr;
        if (box < 2) {
            auto* codeDialog = new Frm_X_EMG_Code1(Cur(), 1);
            dialog = codeDialog;
            focused = codeDialog->Text1[box];
        } else {
            auto* alertDialog = new FrmAlert(Cur(), messages_);
            dialog = alertDialog;
            focused = alertDialog->Text1;
        }
        Activate(*dialog);
        focused->setFocus();
        QApplication::processEvents();
        focused->setText(QStringLiteral("77"));
        delete dialog;
        // Events left over from the deletion are delivered before the stored values are compared
        // with the snapshots.
        QApplication::processEvents();
        EXPECT_EQ(Cur().EMG_Codes[0].Code_N, codes.Code_N);
        EXPECT_EQ(Cur().EMG_Codes[0].Code_E, codes.Code_E);
        EXPECT_EQ(Cur().SettingsData.Alert.AlarmContact.Code, alert);
    }
}

TEST_F(KeyAlertDialogTest, AlertDialogMirrorsItsRulesAndStoresOnlyOnOk) {
    {
        // The dialog is scoped to this block so it is destroyed before the stored values are
        // checked.
        FrmAlert dialog(Cur(), messages_);
        EXPECT_EQ(dialog.windowTitle(), GetLangText(2600));
        EXPECT_TRUE(dialog.ComboBox1[AlertList::Time]->isEnabled());
        EXPECT_FALSE(dialog.ComboBox1[AlertList::ToneType]->isEnabled());
        // AnaKind entry 1 swaps the enabled states: Time goes off and ToneType comes on.
        dialog.ComboBox1[AlertList::AnaKind]->activated(1);
        EXPECT_FALSE(dialog.ComboBox1[AlertList::Time]->isEnabled());
        EXPECT_TRUE(dialog.ComboBox1[AlertList::ToneType]->isEnabled());
        dialog.CheckBox1->setChecked(true);
        // Cancel stores neither the kind nor the checked box, so both stay 0.
        dialog.CommandCancel->click();
    }
    EXPECT_EQ(Cur().SettingsData.Alert.AnaKind, 0);
    EXPECT_EQ(Cur().SettingsData.Option.FailAlarm, 0);

    FrmAlert dialog(Cur(), messages_);
    dialog.ComboBox1[AlertList::AnaKind]->activated(2);
    dialog.CheckBox1->setChecked(true);
    // Minus and letters are rejected, leaving the initial "0".
    Type(dialog.Text1, Qt::Key_Minus, QStringLiteral("-"));
    Type(dialog.Text1, Qt::Key_X, QStringLiteral("x"));
    EXPECT_EQ(dialog.Text1->text(), QStringLiteral("0")) << "digits only";
    // An ID beyond 24 bits is refused with the range and stays as typed; nothing is stored.
    dialog.show();
    dialog.Text1->setText(QStringLiteral("99999999"));
    dialog.CommandOK->click();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.Text1->text(), QStringLiteral("99999999"));
    // The message gets the typed value and the range 0 to 16777215, that is 2^24 - 1.
    EXPECT_EQ(messages_.texts(), QStringList{GetLangText(99468).arg("99999999", "0", "16777215")});
    EXPECT_EQ(Cur().SettingsData.Alert.AnaKind, 0);
    dialog.Text1->setText(QStringLiteral("16777215"));
    dialog.CommandOK->click();
    EXPECT_EQ(Cur().SettingsData.Alert.AnaKind, 2);
    EXPECT_EQ(Cur().SettingsData.Option.FailAlarm, 1);
    // The accepted 16777215 is stored as AlarmContactIdMax, together with kind 2 and the checked
    // box.
    EXPECT_EQ(Cur().SettingsData.Alert.AlarmContact.Code, AlarmContactIdMax);
}

TEST_F(KeyAlertDialogTest, OneKeyCellsAreEditedInPlaceAndStoredOnFocus) {
    // Contact index 3 is valid with a name, and key 0 starts with kind 0, attribute 2 and list 0.
    ContactRecord& c = Cur().Contacts[3];
    c.Valid = 1;
    c.Name = "Desk";
    c.Code = 77;
    OneKeys& k = Cur().SettingsData.OneKey.OneKeys[0];
    k.Kind = 0;
    k.CallAttr = 2;
    k.CallList = 0;

    Frm_OneKey dialog(Cur());
    Activate(dialog);
    dialog.SSTab1->setCurrentIndex(OneKeyGrid::Keys);
    QTableView* keys = dialog.MSHFlexGrid1[OneKeyGrid::Keys];
    const QAbstractItemModel* grid = keys->model();
    // Grid cells are addressed one-based by CellDoubleClicked and zero-based in the model: row 1
    // with column MenuType is model index (0, MenuType - 1).
    EXPECT_FALSE(grid->flags(grid->index(0, OneKeyColumn::MenuType - 1)) & Qt::ItemIsEnabled) << "locked";
    EXPECT_TRUE(grid->flags(grid->index(0, OneKeyColumn::CallAttr - 1)) & Qt::ItemIsEnabled);
    // Vertical header row 16 carries language text 30304 with "*" appended.
    EXPECT_EQ(grid->headerData(16, Qt::Vertical, Qt::DisplayRole).toString(), GetLangText(30304) + "*");

    // A double-click on the locked column opens no cell editor.
    dialog.CellDoubleClicked(OneKeyGrid::Keys, 1, OneKeyColumn::MenuType);
    EXPECT_EQ(dialog.CellEditor(), nullptr);

    // The contact button: the picker's choice is carried by its position.
    int offered = 0;
    // The picker hook stands in for the contact dialog: it records whether "none" was offered and
    // returns index 3 with the name "Desk".
    dialog.pickContact = [&](ContactSelection& s) {
        offered = s.ShowNone ? 1 : -1;
        s.Name = "Desk";
        s.Index = 3;
        s.Selected = true;
        return true;
    };
    dialog.CellDoubleClicked(OneKeyGrid::Keys, 1, OneKeyColumn::CallList);
    auto* button = qobject_cast<QPushButton*>(dialog.CellEditor());
    ASSERT_NE(button, nullptr);
    button->click();
    EXPECT_EQ(offered, 1);
    EXPECT_EQ(button->text(), QStringLiteral("Desk"));
    // Moving the focus to the grid closes the button editor and writes its choice into the edit
    // copy.
    keys->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(dialog.CellEditor(), nullptr);
    // The stored list value is one more than the picker's index: index 3 is stored as 4.
    EXPECT_EQ(dialog.Model().Edit().OneKeys[0].CallList, 4);
    EXPECT_EQ(grid->index(0, OneKeyColumn::CallList - 1).data().toString(), QStringLiteral("Desk"));

    // A list left open is stored by OK.
    dialog.CellDoubleClicked(OneKeyGrid::Keys, 1, OneKeyColumn::Kind);
    auto* list = qobject_cast<QComboBox*>(dialog.CellEditor());
    ASSERT_NE(list, nullptr);
    // Both the index change and the activated signal are given, as a user's pick would produce;
    // Cur() stays unchanged until OK.
    list->setCurrentIndex(1);
    list->activated(1);
    EXPECT_EQ(Cur().SettingsData.OneKey.OneKeys[0].Kind, 0);
    // OK stores the list that is still open as well as the contact chosen earlier.
    dialog.CommandOK->click();
    EXPECT_EQ(Cur().SettingsData.OneKey.OneKeys[0].Kind, 1);
    EXPECT_EQ(Cur().SettingsData.OneKey.OneKeys[0].CallList, 4);
}

}   // namespace
