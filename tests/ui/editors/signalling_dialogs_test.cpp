// The DTMF editor with its special-code dialog and the 2-Tone editor with its grids, driven as a
// user drives them: typed keys, the grids' cell editors, OK and Cancel.
#include "ui/editors/signalling/Frm2Tone.h"
#include "ui/editors/signalling/FrmDTMF.h"
#include "ui/editors/signalling/FrmDTMFCodePick.h"
#include "ui/editors/signalling/two_tone_grids.h"

#include "app/lang_text.h"
#include "model/codeplug.h"
#include "model/default_codeplug.h"
#include "model/table_sets.h"

#include "support/fake_messages.h"
#include "support/host_state_guard.h"
#include "support/temp_app_folder.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <gtest/gtest.h>

#include <memory>

namespace {

// Tables are allocated once for the suite; each test starts from reset program state and default
// data loaded with no messages expected, and the language-text cache is dropped after it.
class SignallingDialogTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { AllocateTableSets(); }
    void SetUp() override {
        ResetProgramState();
        InitData(NoMessagesExpected());
    }
    void TearDown() override { ResetLangTextCache(); }

    static void Key(QWidget* w, int key, const QString& text = {}) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
        QApplication::sendEvent(w, &press);
    }
    static void Type(QWidget* w, const QString& text) {
        // Each character goes as a key press carrying it both as key code and as text.
        for (QChar c : text) Key(w, c.unicode(), QString(c));
    }
    static void Focus(QWidget* w) {
        // Only the FocusIn event is delivered, without moving the application's focus; that is
        // enough for the dialog to learn which box was entered last.
        QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
        QApplication::sendEvent(w, &in);
    }
    // Gives null when no editor is open on the current cell, which the callers' ASSERT_NE catches.
    static QLineEdit* OpenLineEditor(TwoToneGrid* grid) {
        return qobject_cast<QLineEdit*>(grid->indexWidget(grid->currentIndex()));
    }

    // These reach into the current codeplug, which the dialogs write only on OK.
    DTMFData& dtmf() { return Cur().SettingsData.DTMFData; }
    Tone2Data& tone2() { return Cur().SettingsData.Tone2Data; }

    TempAppFolder folder_;
    FakeMessages messages_;
};

TEST_F(SignallingDialogTest, DtmfEditorComposesSpecialCodesAndRefusesEqualKillAndStun) {
    // Seeds the ID that special codes are composed around, and that Text3 shows.
    dtmf().DTMFID = "456";
    FrmDTMF dialog(Cur(), messages_);
    EXPECT_EQ(dialog.Text3->text(), "456");
    EXPECT_EQ(dialog.ComboBox1[DtmfList::InterCode]->currentText(), "*");
    EXPECT_EQ(dialog.Label3[DtmfBox::Kill]->text(), GetLangTextDirect(60069, QStringLiteral("OPTION"), 255));

    // Typed keys: lower-case letters become capitals, letters outside A..D are dropped.
    Type(dialog.TextBox1[0], "1a*e#");
    EXPECT_EQ(dialog.TextBox1[0]->text(), "1A*#");
    // Text3 refuses "x", so its text stays "456".
    Type(dialog.Text3, "x");
    EXPECT_EQ(dialog.Text3->text(), "456");

    // Special on the box focused last: the number typed as 7 gives 007.
    dialog.openSpecial = [&] {
        FrmDTMFSpecial special(dialog.Model(), &dialog);
        EXPECT_EQ(special.Combo1->currentText(), "ANI");
        special.Text1->clear();
        // "q" is dropped, and on OK the 7 is padded to three digits, giving "007".
        Type(special.Text1, "7q");
        special.CommandOK->click();
    };
    // TextBox1[3] is the box entered last, so Special writes there: "007", the interval "*", then
    // the ID "456".
    Focus(dialog.TextBox1[3]);
    dialog.CommandSpecial->click();
    EXPECT_EQ(dialog.TextBox1[3]->text(), "007*456");
    // The interval character chosen later follows into the composed code.
    dialog.ComboBox1[DtmfList::InterCode]->activated(5);
    EXPECT_EQ(dialog.TextBox1[3]->text(), "007#456");

    // With the kill code focused last Special does nothing.
    bool opened = false;
    dialog.openSpecial = [&] { opened = true; };
    Focus(dialog.TextBox1[DtmfBox::Kill]);
    dialog.CommandSpecial->click();
    EXPECT_FALSE(opened);

    // Equal kill and stun codes make OK show one message and return without accepting, leaving the
    // codeplug as it was.
    Type(dialog.TextBox1[DtmfBox::Kill], "123");
    Type(dialog.TextBox1[DtmfBox::Stun], "123");
    const DTMFData before = dtmf();
    dialog.CommandOK->click();
    EXPECT_EQ(messages_.texts(), QStringList{GetLangText(3001)});
    EXPECT_EQ(dialog.result(), 0);
    EXPECT_EQ(dtmf(), before);

    // Backspace turns the stun code into "12", no longer equal to the kill code, so OK passes.
    Key(dialog.TextBox1[DtmfBox::Stun], Qt::Key_Backspace);
    dialog.CommandOK->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // The stored codes spell "*" as E and "#" as F: "1A*#" is kept as "1AEF", "007#456" as
    // "007F456", and the "#" interval as 15.
    EXPECT_EQ(dtmf().EncInfo[0].Code.Text(), "1AEF");
    EXPECT_EQ(dtmf().EncInfo[3].Code.Text(), "007F456");
    EXPECT_EQ(dtmf().InterCode, 15);
    EXPECT_EQ(dtmf().Stun.Code.Text(), "12");
}

TEST_F(SignallingDialogTest, SpecialDialogCancelLeavesTheEditorAndEmptyNumberGivesZeros) {
    dtmf().DTMFID = "321";
    FrmDTMF dialog(Cur(), messages_);
    Focus(dialog.TextBox1[DtmfBox::PttEnd]);
    {
        FrmDTMFSpecial special(dialog.Model(), &dialog);
        special.Text1->setText("9");
        special.CommandCancel->click();
    }
    // Cancel left PttEnd empty although "9" had been entered.
    EXPECT_EQ(dialog.Model().CodeText(DtmfBox::PttEnd), "");
    {
        FrmDTMFSpecial special(dialog.Model(), &dialog);
        special.Text1->clear();
        special.CommandOK->click();
    }
    // An empty number is padded to "000", then the interval "*" and the ID "321".
    EXPECT_EQ(dialog.Model().CodeText(DtmfBox::PttEnd), "000*321");
}

TEST_F(SignallingDialogTest, TwoToneEditorWalksTheEncodeListAndStoresOnlyOnOk) {
    Frm2Tone dialog(Cur());
    dialog.show();   // a hidden grid opens no editor on its current cell
    // In the default data tab 1 is disabled.
    EXPECT_FALSE(dialog.SSTab1->isTabEnabled(1));
    EXPECT_EQ(dialog.ComboBox1[2]->currentText(), "1.0");
    EXPECT_EQ(dialog.Text2[0]->text(), "321.7");
    TwoToneGrid* grid = dialog.MSHFlexGrid1;

    // The name cell of an empty row opens the first tone instead.
    grid->GoTo({2, 3});
    // A cell's row is the model row plus one and its column the model column, so {2, 1} is model
    // index (1, 1).
    EXPECT_EQ(grid->Current(), (TwoToneCell{2, 1}));
    QLineEdit* editor = OpenLineEditor(grid);
    ASSERT_NE(editor, nullptr);
    // "x" is dropped, and on Enter the 100 is corrected to 288.0 and the cursor moves to the
    // second tone, {2, 2}.
    Type(editor, "100x");
    Key(editor, Qt::Key_Return);
    EXPECT_EQ(grid->model()->index(1, 1).data().toString(), "288.0");
    EXPECT_EQ(grid->Current(), (TwoToneCell{2, 2}));
    editor = OpenLineEditor(grid);
    ASSERT_NE(editor, nullptr);
    Key(editor, Qt::Key_Return);   // no second tone
    editor = OpenLineEditor(grid);
    ASSERT_NE(editor, nullptr);
    // The name cell refuses "~", leaving "Gate".
    Type(editor, "Gate~");
    EXPECT_EQ(editor->text(), "Gate");

    // Decode list: Enter opens the cell, the first tone comes first.
    TwoToneGrid* decode = dialog.MSHFlexGrid2;
    // Model index (0, 4) is cell {1, 4}; Enter opens the row at its first tone, {1, 1}.
    decode->setCurrentIndex(decode->model()->index(0, 4));
    Key(decode, Qt::Key_Return);
    EXPECT_EQ(decode->Current(), (TwoToneCell{1, 1}));
    editor = OpenLineEditor(decode);
    ASSERT_NE(editor, nullptr);
    Type(editor, "5000");
    Key(editor, Qt::Key_Return);
    // 5000 is corrected to 3106.0 when Enter commits it.
    EXPECT_EQ(decode->model()->index(0, 1).data().toString(), "3106.0");
    EXPECT_EQ(decode->model()->index(0, 3).data().toString(), GetLangTextDirect(60057, QStringLiteral("OPTION"), 255));

    EXPECT_EQ(tone2().Inf[1].Valid, 0) << "nothing stored before OK";
    dialog.CommandOK->click();   // commits the open name editor
    EXPECT_EQ(tone2().Inf[1].Valid, 1);
    EXPECT_DOUBLE_EQ(tone2().Inf[1].FirstTone, 288.0);
    EXPECT_EQ(tone2().Inf[1].ToneShow.Text(), "Gate");
    // The decode rows are stored in Tone2_Decodes, outside SettingsData.
    EXPECT_EQ(Cur().Tone2_Decodes[0].Valid, 1);
    EXPECT_DOUBLE_EQ(Cur().Tone2_Decodes[0].FirstTone, 3106.0);
}

TEST_F(SignallingDialogTest, TwoToneCancelWritesNothing) {
    const Tone2Data before = tone2();
    const auto decodesBefore = Cur().Tone2_Decodes;
    Frm2Tone dialog(Cur());
    dialog.show();
    dialog.MSHFlexGrid1->GoTo({1, 1});
    QLineEdit* editor = OpenLineEditor(dialog.MSHFlexGrid1);
    ASSERT_NE(editor, nullptr);
    Type(editor, "700");
    Key(editor, Qt::Key_Return);
    // A combo change added to the grid edit, so Cancel has more than one change to discard.
    dialog.ComboBox1[0]->activated(10);
    dialog.CommandCancel->click();
    EXPECT_EQ(tone2(), before);
    EXPECT_EQ(Cur().Tone2_Decodes, decodesBefore);
}

}   // namespace
