// The contact and identity editors as the main window opens them: each record editor from its grid
// (Enter on a row), each settings window from its tree node; each stores what was typed and the
// grid row shows it.
#include "ui/editors/contacts/Frm_Friend.h"
#include "ui/editors/contacts/Frm_X_CB.h"
#include "ui/editors/contacts/Frm_X_Contact.h"
#include "ui/editors/contacts/Frm_X_FM.h"
#include "ui/editors/contacts/Frm_X_SMS.h"
#include "ui/editors/identity/Frm_Master_Id.h"
#include "ui/editors/identity/Frm_TxAlias.h"
#include "ui/editors/identity/Frm_X_Person.h"
#include "ui/main/frmMain.h"
#include "ui/main/grid_model.h"
#include "ui/main/list_tree.h"

#include "app/bands.h"
#include "app/feature_flags.h"
#include "app/lang_text.h"
#include "app/program_state.h"
#include "app/settings_file.h"
#include "model/codeplug.h"
#include "model/default_codeplug.h"
#include "model/edit_state.h"
#include "model/grid_rows.h"
#include "model/table_sets.h"
#include "session/document.h"

#include "support/fake_messages.h"
#include "support/host_state_guard.h"
#include "support/temp_app_folder.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>
#include <QTableView>
#include <QTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// Fixture for the contact and identity editors as the main window opens them, with a fresh data
// set, band code 0 and a window built anew for every test.
class ContactEditorsWindowTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { AllocateTableSets(); }
    // The program state, edit flags and document are reset and the data set is rebuilt before the
    // window exists, so the window's grids and tree are built from the fresh tables; InitData is
    // given a handler that expects no message.
    void SetUp() override {
        ResetProgramState();
        Settings().SameName = 0;
        InitEditFlags();
        OpenDocument().Reset();
        InitData(NoMessagesExpected());
        SetBandCode(0);
        // Removing the saved "Settings" group means no window geometry or option from an earlier
        // run reaches the new window.
        QSettings(QStringLiteral("TZ6240II"), QStringLiteral("TZ6240II")).remove(QStringLiteral("Settings"));
        window_ = std::make_unique<frmMain>(messages_);
        window_->resize(1000, 700);
    }
    void TearDown() override {
        // The window goes first, while the language texts it may still read are cached; only then
        // is the cache dropped.
        window_.reset();
        ResetLangTextCache();
    }

    frmMain& W() { return *window_; }
    // Finds a tree node by its key and clicks it as the user would; when the key is missing, the
    // ASSERT ends the calling test's step with the key in the failure text.
    void Click(const QString& key) {
        QTreeWidgetItem* node = FindTreeNode(W().Tree(), key);
        ASSERT_NE(node, nullptr) << key.toStdString();
        W().tvTreeView_NodeClick(node);
    }
    // Runs `act` on the modal dialog that `open` shows; false when none was shown.
    template <class Dialog>
    bool WithDialog(const std::function<void()>& open, const std::function<void(Dialog&)>& act) {
        bool ran = false;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
            if (!dialog) {
                if (QWidget* other = QApplication::activeModalWidget()) other->close();
                return;
            }
            ran = true;
            act(*dialog);
            // A dialog that `act` left open is rejected, so the modal loop always ends and the
            // test cannot hang.
            if (dialog->isVisible()) dialog->reject();
        });
        open();
        return ran;
    }
    // sendEvent delivers the Return press at once to the grid with the chosen row current, which
    // is how the user opens that row's record editor.
    void EnterOnRow(int16_t list, int32_t row) {
        W().SetCurrentRow(list, row);
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(W().Grid(list), &press);
    }
    // The grid row shows what the tables hold (the label column and the filler aside).
    void ExpectRowDrawn(int16_t list, int32_t row) {
        const QStringList want = GetGridRowTexts(Cur(), list, RecordIndexOfRow(list, row, Editing().ContactPage));
        for (int c = 1; c + 1 < want.size(); ++c)
            EXPECT_EQ(W().GridModel(list)->Text(row, static_cast<int16_t>(c)), want[c]) << c;
    }
    // setText alone does not emit textEdited, so the signal is sent by hand to make the editor
    // react as it does to typing.
    static void Type(QLineEdit* box, const QString& text) {
        box->setText(text);
        emit box->textEdited(text);
    }

    TempAppFolder folder_;
    FakeMessages messages_;
    std::unique_ptr<frmMain> window_;
};

TEST_F(ContactEditorsWindowTest, RecordEditorsOpenFromTheirGridsAndStore) {
    Click("N1");
    // Row 2 of the radio-ID grid is record 1, so the stores show up in Persons[1], and the title
    // ends in the row number "---2".
    ASSERT_TRUE(WithDialog<Frm_X_Person>([&] { EnterOnRow(ListRadioIds, 2); },
                                         [](Frm_X_Person& d) {
                                             EXPECT_EQ(d.windowTitle(), GetLangText(20100) + "---2");
                                             Type(d.Text1[0], "4711");
                                             Type(d.Text1[1], "Base");
                                             d.CommandOK->click();
                                         }));
    EXPECT_EQ(Cur().Persons[1].Code, 4711);
    EXPECT_EQ(Cur().Persons[1].Name.Text(), "Base");
    ExpectRowDrawn(ListRadioIds, 2);

    Click("N4");
    ASSERT_TRUE(WithDialog<Frm_X_CB>([&] { EnterOnRow(ListCallBook, 1); },
                                     [](Frm_X_CB& d) {
                                         Type(d.Text1[0], "0049");
                                         Type(d.Text1[1], "Office");
                                         d.CommandOK->click();
                                     }));
    // The typed "0049" is stored as the number 4, with its leading zeros gone, while the name is
    // kept as text.
    EXPECT_EQ(Cur().CBs[0].Num, 4);
    EXPECT_EQ(Cur().CBs[0].CBName.Text(), "Office");
    ExpectRowDrawn(ListCallBook, 1);

    Click("N5");
    ASSERT_TRUE(WithDialog<Frm_X_Contact>([&] { EnterOnRow(ListContacts, 3); },
                                          [](Frm_X_Contact& d) {
                                              EXPECT_EQ(d.windowTitle(), GetLangText(20500) + "---3");
                                              Type(d.TextBox1[ContactBox::Id], "300");
                                              Type(d.TextBox1[ContactBox::Name], "Carol");
                                              d.ComboBox1[1]->activated(0);
                                              d.CommandOK->click();
                                          }));
    EXPECT_EQ(Cur().Contacts[2].Code, 300);
    EXPECT_EQ(Cur().Contacts[2].Call_Type, 0);
    ExpectRowDrawn(ListContacts, 3);

    // Node C172 is contact-database page 2, so row 10000 is record 2*20000 + 10000 - 1 = 49999,
    // and the title counts it as 50000.
    Click("C172");
    ASSERT_TRUE(WithDialog<Frm_X_Contact>([&] { EnterOnRow(ListContactDatabase, 10000); },
                                          [](Frm_X_Contact& d) {
                                              EXPECT_EQ(d.windowTitle(), GetLangText(20599) + "---50000");
                                              EXPECT_TRUE(d.Command_Next->isEnabled());   // a page holds 20000 rows
                                              Type(d.TextBox1[ContactBox::Id], "2620001");
                                              Type(d.TextBox1[ContactBox::Name], "Dora");
                                              Type(d.TextBox1[ContactBox::City], "Graz");
                                              d.CommandOK->click();
                                          }));
    EXPECT_EQ(Cur().RX_Contacts[49999].Code, 2620001);
    EXPECT_EQ(Cur().RX_Contacts[49999].City.Text(), "Graz");
    ExpectRowDrawn(ListContactDatabase, 10000);

    Click("N12");
    ASSERT_TRUE(WithDialog<Frm_X_SMS>([&] { EnterOnRow(ListPrefabMessages, 1); },
                                      [](Frm_X_SMS& d) {
                                          d.Text1->setPlainText("See you\nat six");
                                          d.CommandOK->click();
                                      }));
    // The line break typed into the box is stored as "\r\n".
    EXPECT_EQ(Cur().PreSMSs[0].Context.Text(), "See you\r\nat six");
    ExpectRowDrawn(ListPrefabMessages, 1);

    Click("N13");
    ASSERT_TRUE(WithDialog<Frm_X_FM>([&] { EnterOnRow(ListFmChannels, 2); },
                                     [](Frm_X_FM& d) {
                                         Type(d.Text1, "99.9");
                                         d.Combo1->activated(0);
                                         d.CommandOK->click();
                                     }));
    EXPECT_DOUBLE_EQ(Cur().FMDadas[1].RxFre, 99.9);
    EXPECT_EQ(Cur().FMDadas[1].Scan, 0);
    ExpectRowDrawn(ListFmChannels, 2);
    // No editor showed any message on these valid inputs.
    EXPECT_TRUE(messages_.shown().isEmpty());
}

// Each refused value lies outside 1 to 16777215: 99999999 lies far above it, 16777216 is one past
// the top and 0 is one below the bottom.
TEST_F(ContactEditorsWindowTest, OutOfRangeIdsAreRefusedWithTheRangeAndTheEditorStaysOnItsRecord) {
    // Each ID is a number the data file and the radio hold in 24 bits; beyond it nothing is cut down
    // to a number the user never typed.
    for (const char* typed : {"99999999", "16777216", "0"}) {
        SCOPED_TRACE(typed);
        // The expected message is text 99468 filled with the typed value and the range bounds, so
        // it names both what was typed and what is allowed.
        const QString range = GetLangText(99468).arg(QString::fromLatin1(typed), "1", "16777215");
        messages_.clear();
        Click("N5");
        ASSERT_TRUE(WithDialog<Frm_X_Contact>([&] { EnterOnRow(ListContacts, 6); },
                                              [&](Frm_X_Contact& d) {
                                                  Type(d.TextBox1[ContactBox::Id], QString::fromLatin1(typed));
                                                  Type(d.TextBox1[ContactBox::Name], "Frank");
                                                  // Next and OK are each refused. After either, the
                                                  // dialog stays open on record 6 with the typed text
                                                  // untouched, and each adds one range message, two in
                                                  // all.
                                                  for (QPushButton* b : {d.Command_Next, d.CommandOK}) {
                                                      b->click();
                                                      EXPECT_TRUE(d.isVisible());
                                                      EXPECT_EQ(d.windowTitle(), GetLangText(20500) + "---6");
                                                      EXPECT_EQ(d.TextBox1[ContactBox::Id]->text(),
                                                                QString::fromLatin1(typed));
                                                  }
                                                  EXPECT_EQ(messages_.texts(), QStringList({range, range}));
                                                  d.CommandCancel->click();
                                              }));
        // Cancel after the refusals leaves the contact slot empty, as it was.
        EXPECT_EQ(Cur().Contacts[5].Valid, 0);

        messages_.clear();
        Click("N1");
        ASSERT_TRUE(WithDialog<Frm_X_Person>([&] { EnterOnRow(ListRadioIds, 2); },
                                             [&](Frm_X_Person& d) {
                                                 Type(d.Text1[0], QString::fromLatin1(typed));
                                                 emit d.Text1[0]->editingFinished();   // the box left
                                                 d.CommandOK->click();
                                                 EXPECT_TRUE(d.isVisible());
                                                 EXPECT_EQ(d.Text1[0]->text(), QString::fromLatin1(typed));
                                                 // Leaving the box and then pressing OK give one
                                                 // range message between them, not two.
                                                 EXPECT_EQ(messages_.texts(), QStringList{range});
                                                 d.CommandCancel->click();
                                             }));
        EXPECT_EQ(Cur().Persons[1].Valid, 0);
    }
}

// The FM channel must come through both a paste of letters and a box left holding "." without any
// change to its stored record.
TEST_F(ContactEditorsWindowTest, FmFrequencyNeverLosesTheChannelToTextThatIsNoNumber) {
    Fmdata& fm = Cur().FMDadas[0];
    fm.Valid = 1;
    fm.RxFre = 88.0;
    const Fmdata before = fm;
    Click("N13");
    ASSERT_TRUE(WithDialog<Frm_X_FM>([&] { EnterOnRow(ListFmChannels, 1); },
                                     [&](Frm_X_FM& d) {
                                         // Pasted letters never reach the box, whichever way they come.
                                         d.Text1->selectAll();
                                         QGuiApplication::clipboard()->setText(QStringLiteral("abc"));
                                         d.Text1->paste();
                                         // The paste of "abc" over the selection is rejected, so
                                         // the box keeps the frequency as shown with two decimals.
                                         EXPECT_EQ(d.Text1->text(), QStringLiteral("88.00"));
                                         // A box left holding no number keeps it and says what it takes; OK stores nothing.
                                         d.Text1->setText(QStringLiteral("."));
                                         emit d.Text1->editingFinished();
                                         EXPECT_EQ(d.Text1->text(), QStringLiteral("."));
                                         d.CommandOK->click();
                                         EXPECT_TRUE(d.isVisible());
                                         // One message for leaving the box with "." and one for
                                         // the refused OK.
                                         EXPECT_EQ(messages_.texts().size(), 2);
                                         d.CommandCancel->click();
                                     }));
    // The whole record is compared, so no field may change, not only the frequency.
    EXPECT_EQ(fm, before);
    messages_.clear();
}

TEST_F(ContactEditorsWindowTest, TreeNodesOpenTheFriendListTalkerAliasAndMasterId) {
    // Record 7 of the contact database is made valid with a name that the lowercase search text
    // "eve" below must find.
    ContactRecord& r = Cur().RX_Contacts[7];
    r.Valid = 1;
    r.Name = "Eve";
    r.Code = 31337;
    ASSERT_TRUE(WithDialog<Frm_Friend>([&] { Click("N30"); },
                                       [](Frm_Friend& d) {
                                           d.TextBox1[1]->setText("eve");
                                           d.Command_Search->click();
                                           // The search found the record, so the add button is
                                           // enabled.
                                           EXPECT_TRUE(d.CommandIn->isEnabled());
                                           d.CommandIn->click();
                                           d.CommandOK->click();
                                       }));
    // OK stores the friend mark on the record that was added.
    EXPECT_EQ(Cur().RX_Contacts[7].MyFriend, 1);

    ASSERT_TRUE(WithDialog<Frm_TxAlias>([&] { Click("N31"); },
                                        [](Frm_TxAlias& d) {
                                            // isVisibleTo checks this box against the dialog
                                            // itself, so the result is the same whether the dialog
                                            // is on screen or not.
                                            EXPECT_FALSE(d.ComboBox1[0]->isVisibleTo(&d));
                                            d.ComboBox1[2]->setCurrentIndex(2);
                                            d.CommandOK->click();
                                        }));
    // The chosen combo index is stored as the value itself, here 2.
    EXPECT_EQ(Cur().Talk_Alias.SctRxTalkAliasDis, 2);

    ASSERT_TRUE(WithDialog<Frm_Master_Id>(
        [&] { Click("N34"); },
        [&](Frm_Master_Id& d) {
            Type(d.Text1[0], "99999999");   // OK before the box was left
            Type(d.Text1[1], "Chief");
            d.Check1->setChecked(true);
            d.CommandOK->click();
            EXPECT_TRUE(d.isVisible());
            EXPECT_EQ(d.Text1[0]->text(), QStringLiteral("99999999"));
            // The master ID allows at most 16776415, a lower top than the 16777215 allowed for
            // contacts and radio IDs.
            EXPECT_EQ(messages_.texts(), QStringList{GetLangText(99468).arg("99999999", "1", "16776415")});
            messages_.clear();
            // The top value itself is accepted, and this second OK closes the dialog.
            Type(d.Text1[0], "16776415");
            d.CommandOK->click();
        }));
    EXPECT_EQ(Cur().MasterCodeData.Code, 16776415);
    EXPECT_EQ(Cur().MasterCodeData.Name.Text(), "Chief");
    // Storing a master ID also marks it valid.
    EXPECT_EQ(Cur().MasterCodeData.Valid, 1);

    // The whole master record is kept so that the Cancel below can be checked to change none of
    // it.
    const MasterCodeData before = Cur().MasterCodeData;
    ASSERT_TRUE(WithDialog<Frm_Master_Id>([&] { Click("N34"); },
                                          [](Frm_Master_Id& d) {
                                              Type(d.Text1[0], "5");
                                              d.CommandCancel->click();
                                          }));
    EXPECT_EQ(Cur().MasterCodeData, before);
    // The messages were cleared after the refusal, so the accepted store and the Cancel showed
    // none.
    EXPECT_TRUE(messages_.shown().isEmpty());
}

}   // namespace
