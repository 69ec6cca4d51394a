// The 5-Tone dialogs over their edit model: the editor mirrors the model and stores only through
// OK, its ID grid's cell editors, the tone-set dialog's boxes and the special-call dialog.
#include "ui/editors/signalling/Frm5Tone.h"
#include "ui/editors/signalling/Frm5ToneDefTS.h"
#include "ui/editors/signalling/Frm5ToneCallCompose.h"

#include "app/bands.h"
#include "app/lang_text.h"
#include "model/codeplug.h"
#include "model/default_codeplug.h"
#include "model/edit_state.h"
#include "model/table_sets.h"
#include "model/tone5_edit.h"

#include "support/fake_messages.h"
#include "support/host_state_guard.h"
#include "support/temp_app_folder.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <gtest/gtest.h>

#include <memory>

namespace {

// Reads a language text by key from the OPTION section.
QString Tone5DialogOpt(int key) { return GetLangText(key, QStringLiteral("OPTION")); }

class Tone5DialogTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { AllocateTableSets(); }
    void SetUp() override {
        ResetProgramState();
        InitEditFlags();
        InitData(NoMessagesExpected());
        // Gives the editor a five-tone code, which Text2 shows when the dialog opens.
        Tone5().UncodeTones2 = "12345";
        Tone5().UncodeToneCount = 5;
    }
    void TearDown() override { ResetLangTextCache(); }

    static Tone5Data& Tone5() { return Cur().SettingsData.Tone5Data; }
    // A key code of 0 with the character as event text makes the box insert it as typed text.
    static void Type(QWidget* box, const QString& text) {
        for (QChar c : text) {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(box, &press);
        }
    }
    static void Leave(QWidget* box) {
        // The FocusOut event is what makes a box hide or correct its text, as the tests below
        // expect.
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(box, &out);
    }

    TempAppFolder folder_;
    FakeMessages messages_;
};

TEST_F(Tone5DialogTest, EditorStoresOnlyThroughACheckedOk) {
    // InfoCode[3] set this way makes the editor's first OK fail with a message.
    Tone5().InfoCode[3].CodeType = 3;   // kill without wake-up
    Tone5().InfoCode[3].Tones = "777";
    Tone5().InfoCode[3].ToneCount = 3;
    const auto before = std::make_unique<Tone5Data>(Tone5());
    auto dialog = std::make_unique<Frm5Tone>(Cur(), messages_);
    EXPECT_EQ(dialog->windowTitle(), Tone5DialogOpt(60052));
    EXPECT_EQ(dialog->Text2->text(), "12345");
    // The tone-set list holds 16 entries; 14 is EIA and 15 the user set, as later steps use.
    EXPECT_EQ(dialog->ComboBox1[1]->count(), 16);
    EXPECT_EQ(dialog->Text1->toPlainText().split('\n').first(), "ZVEI1");

    dialog->ComboBox1[1]->activated(14);   // EIA brings 33 ms and its table
    EXPECT_EQ(dialog->ComboBox1[3]->currentText(), "33");
    EXPECT_TRUE(dialog->Text1->toPlainText().startsWith("EIA\n"));

    // Row 4, column 2 is ID 5's code; the double-click opens the floating Text3 editor over it.
    dialog->MSHFlexGrid1->cellDoubleClicked(4, 2);   // ID 5's code
    ASSERT_FALSE(dialog->Text3->isHidden());
    Type(dialog->Text3, "11a23");
    EXPECT_EQ(dialog->Text3->text(), "11A23");
    // Leaving Text3 hides it and writes its text back to the cell, which the grid then shows as
    // "1EA23".
    Leave(dialog->Text3);
    EXPECT_TRUE(dialog->Text3->isHidden());
    EXPECT_EQ(dialog->MSHFlexGrid1->item(4, 2)->text(), "1EA23");

    // The refused OK shows message 60300 and leaves the codeplug equal to the copy taken before
    // the dialog opened.
    dialog->CommandOK->click();
    EXPECT_EQ(messages_.texts(), QStringList{Tone5DialogOpt(60300)});
    EXPECT_EQ(Tone5(), *before);

    dialog->ComboBox6->activated(8);
    dialog->ComboBox7[0]->activated(5);   // a wake-up code lets OK pass
    EXPECT_FALSE(dialog->ComboBox7[1]->isEnabled());
    Type(dialog->Text5, "54321");
    bool redrawn = false;
    // The hook records that OK asked for the grids to be redrawn.
    dialog->gridsChanged = [&](const GridRefresh&) { redrawn = true; };
    dialog->CommandOK->click();
    // After OK, ID 5 (Info[4]) holds the grid's code and is marked valid, the set chosen at index
    // 14 is kept, and Text5's "54321" lands in InfoCode[8], the entry ComboBox6 was set to.
    EXPECT_EQ(Tone5().Info[4].Tones.Text(), "1EA23");
    EXPECT_EQ(Tone5().Info[4].Valid, 1);
    EXPECT_EQ(Tone5().UncodeToneSet, 14);
    EXPECT_EQ(Tone5().InfoCode[8].Tones.Text(), "54321");
    EXPECT_TRUE(redrawn);

    const auto stored = std::make_unique<Tone5Data>(Tone5());
    // A second editor over the stored data changes the tone set, and Cancel must leave that data
    // as it was.
    auto again = std::make_unique<Frm5Tone>(Cur(), messages_);
    again->ComboBox1[1]->activated(3);
    again->CommandCancel->click();
    EXPECT_EQ(Tone5(), *stored);
}

TEST_F(Tone5DialogTest, EditorButtonsOpenTheSubDialogsAndShowTheirResults) {
    auto dialog = std::make_unique<Frm5Tone>(Cur(), messages_);
    dialog->openSpecialCall = [&](int target) {
        ASSERT_EQ(target, 0);
        // An empty return means the call was taken; it puts "PTTID" into row 1, column 1 of the
        // grid.
        EXPECT_EQ(dialog->Model().ApplySpecialCall({0, 2, SpecialKind::PttId, "", 0, ""}), "");
    };
    dialog->Command1->click();
    EXPECT_EQ(dialog->MSHFlexGrid1->item(1, 1)->text(), "PTTID");
    // The user set holds tenths: 2885 is listed as "0 288.5", tone 0 first, once index 15 selects
    // the user set.
    dialog->openToneSet = [&] { dialog->Model().SetUserToneSet({2885}); };
    dialog->Command4->click();
    dialog->ComboBox1[1]->activated(15);   // the user set
    EXPECT_TRUE(dialog->Text1->toPlainText().contains("\n0 288.5\n"));
}

TEST_F(Tone5DialogTest, ToneSetBoxesCorrectWhenLeftAndStoreOnOk) {
    const int16_t storedZero = Tone5().CurTone5DefineTS[0];
    // The tone-set dialog writes to this edit model, not to the codeplug.
    auto edit = std::make_unique<Tone5Edit>(Tone5(), messages_);
    auto dialog = std::make_unique<Frm5ToneDefTS>(*edit);
    EXPECT_EQ(dialog->windowTitle(), GetLangText(3103));
    dialog->Text1[0]->setText("");
    // "x" is refused while typing; leaving the box corrects 5000 to 3106.0.
    Type(dialog->Text1[0], "5000x");
    EXPECT_EQ(dialog->Text1[0]->text(), "5000");
    Leave(dialog->Text1[0]);
    EXPECT_EQ(dialog->Text1[0]->text(), "3106.0");
    dialog->Text1[1]->setText("300.25");
    // OK stores tenths: 3106.0 becomes 31060 and 300.25 becomes 3002, the fraction past tenths
    // dropped.
    dialog->CommandOK->click();
    EXPECT_EQ(edit->Data().CurTone5DefineTS[0], 31060);
    EXPECT_EQ(edit->Data().CurTone5DefineTS[1], 3002);
    EXPECT_EQ(Tone5().CurTone5DefineTS[0], storedZero);   // the codeplug waits for the editor's OK
}

TEST_F(Tone5DialogTest, SpecialCallDialogComposesIntoTheChosenEntry) {
    auto edit = std::make_unique<Tone5Edit>(Tone5(), messages_);
    // Opens entry 7, which the list shows in Combo1[0] and which is kept in Info[6] and Row(7).
    auto dialog = std::make_unique<FrmSpecial>(*edit, 0, 7, messages_);
    EXPECT_EQ(dialog->Combo1[0]->currentText(), "7");
    EXPECT_EQ(dialog->Text2->maxLength(), 16);
    dialog->Combo1[1]->setCurrentIndex(1);
    // setCurrentIndex does not emit activated, so the signal is sent by hand to reach the dialog's
    // handler.
    dialog->Combo1[1]->activated(1);
    EXPECT_TRUE(dialog->Frame4->isVisibleTo(dialog.get()));
    EXPECT_FALSE(dialog->Frame2->isVisibleTo(dialog.get()));
    dialog->Text1[1]->setText("678");
    dialog->CommandOK->click();
    // A three-digit side ID is refused with this message; the five-digit "67890" below passes.
    EXPECT_EQ(messages_.texts(), QStringList{"side id length<>self id length"});
    dialog->Text1[1]->setText("67890");
    dialog->Combo3->setCurrentIndex(2);
    dialog->CommandOK->click();
    // The entry takes the composed tones, row 7 is shown as "ANI", and index 2 of Combo3 is kept
    // as ANI_InterChar 11.
    EXPECT_EQ(edit->Data().Info[6].Tones.Text(), "67890BSelfID");
    EXPECT_EQ(edit->Row(7)[1], "ANI");
    EXPECT_EQ(edit->Data().ANI_InterChar, 11);

    // With 1 as the second argument the dialog composes the start code: the number list is hidden
    // and Text2 takes 8.
    auto start = std::make_unique<FrmSpecial>(*edit, 1, 0, messages_);
    EXPECT_FALSE(start->Combo1[0]->isVisibleTo(start.get()));
    EXPECT_EQ(start->Label1[0]->text(), Tone5DialogOpt(60302));
    EXPECT_EQ(start->Text2->maxLength(), 8);   // the start code box holds 24 tones
}

}   // namespace
