// The record-editor frame through the channel dialog (title, stepping, button enabling, refused
// store, Cancel, default-channel mode), the typed-key rules of its boxes, and the contact picker.
#include "ui/editors/channels/Frm_X_CH.h"
#include "ui/editors/contacts/Frm_Contact_Sel.h"

#include "app/bands.h"
#include "app/feature_flags.h"
#include "app/lang_text.h"
#include "app/program_state.h"
#include "app/settings_file.h"
#include "model/codeplug.h"
#include "model/default_channel.h"
#include "model/default_codeplug.h"
#include "model/edit_state.h"
#include "model/lookups.h"
#include "model/table_sets.h"

#include "support/fake_messages.h"
#include "support/host_state_guard.h"
#include "support/temp_app_folder.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <gtest/gtest.h>

#include <memory>

namespace {

class ChannelDialogTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { AllocateTableSets(); }
    // Starts each test from a fresh codeplug on band 0, with channels 1 and 2 in use as One and
    // Two.
    void SetUp() override {
        ResetProgramState();
        Settings().SameName = 0;
        InitEditFlags();
        InitData(NoMessagesExpected());
        SetBandCode(0);
        Use(0, "One");
        Use(1, "Two");
    }
    void TearDown() override { ResetLangTextCache(); }

    // The index is zero-based while dialog numbers start at 1: Use(0, ...) fills the record that
    // Open(1) shows.
    static void Use(int index, const char* name) {
        ChannelData& ch = Cur().ChannelDadas[static_cast<size_t>(index)];
        ch.Valid = 1;
        ch.Name = name;
        ch.RX_Fre = 145.5;
    }
    std::unique_ptr<Frm_X_CH> Open(int32_t number, bool defaultMode = false) {
        return std::make_unique<Frm_X_CH>(Cur(), messages_, defaultMode, number);
    }
    // A key press as typed into the box; true when the box took it.
    static bool Type(QLineEdit* box, int key, const QString& text, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        const QString before = box->text();
        QKeyEvent press(QEvent::KeyPress, key, mods, text);
        QApplication::sendEvent(box, &press);
        // Judged by the text alone: a key that leaves the text unchanged reads as refused.
        return box->text() != before;
    }

    TempAppFolder folder_;
    FakeMessages messages_;
};

TEST_F(ChannelDialogTest, StepsThroughTheRecordsAndKeepsTheButtonsInsideTheTable) {
    struct Case {
        int32_t number;
        QString label;
        bool prev, next;
    };
    // Number 1 has no predecessor and 4002, shown as VFO B, has no successor; 4001 and 4002 are
    // labelled by name instead of number.
    const Case cases[] = {
        {1, "1", false, true}, {4000, "4000", true, true}, {4001, "VFO A", true, true}, {4002, "VFO B", true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        auto dialog = Open(c.number);
        EXPECT_EQ(dialog->windowTitle(), GetLangText(20000) + "---" + c.label);
        EXPECT_EQ(dialog->Command_Prev->isEnabled(), c.prev);
        EXPECT_EQ(dialog->Command_Next->isEnabled(), c.next);
    }

    auto dialog = Open(4000);
    std::vector<int32_t> redrawn;
    dialog->rowStored = [&](int16_t, int32_t number) { redrawn.push_back(number); };
    dialog->Command_Next->click();   // the unused channel shown with a fresh name is stored so
    EXPECT_EQ(dialog->windowTitle(), GetLangText(20000) + "---VFO A");
    // Channel 4000 lives at index 3999; leaving it marked it valid.
    EXPECT_EQ(Cur().ChannelDadas[3999].Valid, 1);
    dialog->Command_Prev->click();
    EXPECT_EQ(dialog->Number(), 4000);
    // Each step stores the record it leaves: Next stored 4000 and Prev stored 4001.
    EXPECT_EQ(redrawn, (std::vector<int32_t>{4000, 4001}));
}

TEST_F(ChannelDialogTest, RefusedNameStaysOnTheRecordAndCancelStoresNothing) {
    auto dialog = Open(2);
    dialog->Text3->setText("One");
    // setText alone does not emit textEdited, so the test emits it as typing would.
    emit dialog->Text3->textEdited("One");
    dialog->Command_Next->click();
    // One duplicates channel 1's name, so the step is refused with message 99000 and the dialog
    // stays on 2.
    EXPECT_EQ(messages_.texts(), QStringList{GetLangText(99000)});
    EXPECT_EQ(dialog->windowTitle(), GetLangText(20000) + "---2");
    EXPECT_EQ(Cur().ChannelDadas[1].Name.Text(), "Two");

    // A copy compared whole afterwards, so any field left changed after Cancel fails the test.
    const ChannelData before = Cur().ChannelDadas[1];
    dialog->ComboBox1[ChCombo::Power]->activated(3);
    dialog->CommandCancel->click();
    EXPECT_EQ(Cur().ChannelDadas[1], before);
}

TEST_F(ChannelDialogTest, ControlsFollowTheModel) {
    Cur().ChannelDadas[0].Type = 1;
    auto dialog = Open(1);
    EXPECT_FALSE(dialog->ComboBox1[ChCombo::DecType]->isEnabled());
    EXPECT_TRUE(dialog->Command_Contact->isEnabled());
    // Calling the signal directly runs the dialog's handler as a user choice would; type 0 enables
    // the decode type and disables the contact button.
    dialog->ComboBox1[ChCombo::Type]->activated(0);
    EXPECT_TRUE(dialog->ComboBox1[ChCombo::DecType]->isEnabled());
    EXPECT_FALSE(dialog->Command_Contact->isEnabled());
    dialog->ComboBox1[ChCombo::DecType]->activated(2);   // DCS
    EXPECT_FALSE(dialog->ComboBox3[ChTone::DecCtcss]->isVisibleTo(dialog.get()));
    EXPECT_TRUE(dialog->ComboBox3[ChTone::DecDcs]->isVisibleTo(dialog.get()));
    // With DCS decoding, only the DCS list shows, and it holds 1024 codes.
    EXPECT_EQ(dialog->ComboBox3[ChTone::DecDcs]->count(), 1024);

    dialog->Text3->setText("");
    emit dialog->Text3->textEdited("");
    EXPECT_FALSE(dialog->Frame1->isEnabled());
}

TEST_F(ChannelDialogTest, NumericBoxesTakeDigitsAndTheirOneExtraCharacter) {
    auto dialog = Open(1);
    QLineEdit* rx = dialog->Text1[0];
    // Text1[2] takes a minus but no period, the reverse of the receive frequency box Text1[0].
    QLineEdit* correction = dialog->Text1[2];
    rx->clear();
    correction->clear();
    EXPECT_TRUE(Type(rx, Qt::Key_1, "1"));
    EXPECT_TRUE(Type(rx, Qt::Key_Period, "."));
    EXPECT_FALSE(Type(rx, Qt::Key_A, "a"));
    EXPECT_FALSE(Type(rx, Qt::Key_Minus, "-"));
    EXPECT_TRUE(Type(correction, Qt::Key_Minus, "-"));
    EXPECT_FALSE(Type(correction, Qt::Key_Period, "."));
    EXPECT_FALSE(Type(rx, Qt::Key_Return, "\r"));   // Enter inserts nothing
    // The name box refuses the bar character but takes letters.
    EXPECT_FALSE(Type(dialog->Text3, Qt::Key_Bar, "|"));
    EXPECT_TRUE(Type(dialog->Text3, Qt::Key_A, "a"));
}

TEST_F(ChannelDialogTest, DefaultChannelModeHasNoSteppingAndWritesTheTemplate) {
    auto dialog = Open(3, true);
    // Default mode titles the dialog with text 29008 without its ampersand and hides stepping.
    EXPECT_EQ(dialog->windowTitle(), GetLangText(29008).remove('&'));
    EXPECT_TRUE(dialog->Command_Prev->isHidden());
    EXPECT_TRUE(dialog->Command_Next->isHidden());
    dialog->Text3->setText("One");   // another channel's name is no matter here
    emit dialog->Text3->textEdited("One");
    dialog->CommandOK->click();
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    // OK wrote the global DefaultChannel and a file at DefaultFilePath, with no message.
    EXPECT_EQ(DefaultChannel.Name.Text(), "One");
    EXPECT_TRUE(QFile::exists(DefaultFilePath()));
    EXPECT_TRUE(messages_.shown().isEmpty());
    // Rebuilds DefaultChannel from the band, undoing this test's name for later tests.
    Build_Default_Channel(Cur().SettingsData.Band);
}

TEST_F(ChannelDialogTest, ContactButtonTakesThePickersChoice) {
    Codeplug& set = Cur();
    for (auto& c : set.Contacts) c.Valid = 0;
    // Reset before filling, so only the fields set here differ from a blank record.
    set.Contacts[2] = {};
    set.Contacts[2].Valid = 1;
    set.Contacts[2].Name = "Base";
    set.Contacts[2].Code = 9;
    set.Contacts[2].Call_Type = 1;
    set.ChannelDadas[0].Type = 1;
    auto dialog = Open(1);
    ContactSelection seen;
    // Replaces the picker window: records what the dialog offered and answers as a user choosing
    // Base would.
    dialog->pickContact = [&](ContactSelection& s) {
        seen = s;
        s.Name = "Base";
        s.ID = 9;
        s.CallType = GetLangText(20551);
        s.Selected = true;
        return true;
    };
    dialog->Command_Contact->click();
    EXPECT_FALSE(seen.ShowNone);
    EXPECT_EQ(dialog->Command_Contact->text(), "Base");
    EXPECT_EQ(dialog->Command_Contact->toolTip(), "9 " + GetLangText(20551));
    dialog->CommandOK->click();
    // The channel stores the contact's index 2, not its code 9.
    EXPECT_EQ(set.ChannelDadas[0].Call_ID, 2);
}

class ContactPickerTest : public ChannelDialogTest {
protected:
    void SetUp() override {
        ChannelDialogTest::SetUp();
        for (auto& c : Cur().Contacts) c.Valid = 0;
        // Unsorted, mixed-case names; index 7 below is in use but blank.
        const char* names[] = {"beta", "Zulu", "alpha", "Mike", "Echo", "Kilo", "Oscar"};
        for (int i = 0; i < 7; ++i) {
            ContactRecord& c = Cur().Contacts[static_cast<size_t>(i)];
            c.Valid = 1;
            c.Name = names[i];
            c.Code = 100 + i;
            c.Call_Type = 1;
        }
        Cur().Contacts[7].Valid = 1;
        Cur().Contacts[7].Name = "   ";   // blank names are not offered
    }
};

TEST_F(ContactPickerTest, SortedGridWithTheCurrentContactAndItsLongText) {
    ContactSelection sel;
    sel.Name = "Mike";
    sel.ID = 103;
    sel.CallType = GetLangText(20551);
    Frm_Contact_Sel picker(Cur(), sel);
    QTableWidget* grid = picker.MSHFlexGrid1;
    // Seven offered contacts in six columns make two rows; the blank one is left out.
    ASSERT_EQ(grid->rowCount(), 2);
    QStringList first;
    for (int c = 0; c < 6; ++c) first << grid->item(0, c)->text();
    const QString mikeLong = "Mike(103)(" + GetLangText(20551) + ")";
    // Case-sensitive order puts every capitalised name before alpha and beta. Mike, the current
    // contact, shows its long form with code and call type.
    EXPECT_EQ(first, (QStringList{"Echo", "Kilo", mikeLong, "Oscar", "Zulu", "alpha"}));
    EXPECT_EQ(grid->item(1, 0)->text(), "beta");
    EXPECT_EQ(grid->item(1, 1), nullptr);

    grid->setCurrentCell(0, 0);   // the long text moves with the current cell
    EXPECT_EQ(grid->item(0, 2)->text(), "Mike");
    // Picks the cell now current: Echo, at index 4 with code 104.
    picker.PickCurrent();
    EXPECT_TRUE(sel.Selected);
    EXPECT_EQ(sel.Name, "Echo");
    EXPECT_EQ(sel.ID, 104);

    ContactSelection none;
    none.ShowNone = true;
    Frm_Contact_Sel withNone(Cur(), none);
    // ShowNone adds a none entry first, so eight entries fill row 1 only up to column 1, and (1,3)
    // is empty.
    EXPECT_EQ(withNone.MSHFlexGrid1->item(0, 0)->text(), GetLangText(30350));
    withNone.MSHFlexGrid1->setCurrentCell(1, 3);   // an empty cell picks nothing
    withNone.PickCurrent();
    EXPECT_FALSE(none.Selected);
    withNone.MSHFlexGrid1->setCurrentCell(0, 0);
    withNone.PickCurrent();
    EXPECT_TRUE(none.Selected);
    // Choosing none yields ID -1 and an empty call type.
    EXPECT_EQ(none.ID, -1);
    EXPECT_TRUE(none.CallType.isEmpty());
}

}   // namespace
