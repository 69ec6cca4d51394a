// The zone, scan-list, roaming, RX group list, offset and zone-bar dialogs on the record-editor
// frame: each opens on its record with its title and steps inside its table; the member list pair
// on screen moves what the user selected; the dialogs store through their models.
#include "ui/editors/zones/Frm_X_AutoRepFreq.h"
#include "ui/editors/zones/Frm_X_GCall.h"
#include "ui/editors/zones/Frm_X_RomaZone.h"
#include "ui/editors/zones/Frm_X_Scan.h"
#include "ui/editors/zones/Frm_X_WanderCH.h"
#include "ui/editors/zones/Frm_X_ZONE_BARS.h"
#include "ui/editors/zones/Frm_X_Zone.h"
#include "ui/editors/zones/member_pair_view.h"

#include "app/bands.h"
#include "app/lang_text.h"
#include "model/codeplug.h"
#include "model/default_codeplug.h"
#include "model/edit_state.h"
#include "model/table_sets.h"

#include "editor_test_setup.h"
#include "support/fake_messages.h"
#include "support/host_state_guard.h"
#include "support/temp_app_folder.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <tuple>

namespace {

// Fixture for the zone-family dialogs. Each test works on the current codeplug in a temporary app
// folder, and the fake collects every message a dialog shows so a test can count or read them.
class ZoneDialogsTest : public ::testing::Test {
protected:
    // The table sets are allocated once for the whole suite, before any test builds a dialog on
    // Cur().
    static void SetUpTestSuite() { AllocateTableSets(); }
    // Every test starts with 4000 channels, which is why the zone dialog's available list holds
    // 4000 rows before anything is moved.
    void SetUp() override { StartWithChannels(4000); }
    // Clearing the language-text cache after each test stops texts looked up under one test's
    // temporary folder from being used by the next test.
    void TearDown() override { ResetLangTextCache(); }

    // Selects these rows of a list view as a user would.
    static void Select(QTableView* view, std::initializer_list<int> rows) {
        // Columns 0 and 1 of each row are selected together, so the whole visible row counts as
        // selected and not just its first cell.
        QItemSelection selection;
        for (int r : rows) selection.select(view->model()->index(r, 0), view->model()->index(r, 1));
        // ClearAndSelect drops any earlier selection, so only the given rows take part in the next
        // move.
        view->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
        // The first given row becomes the current index without changing the selection; buttons
        // that act on the current member depend on it. The rows must not be empty, because
        // *rows.begin() is read.
        view->selectionModel()->setCurrentIndex(view->model()->index(*rows.begin(), 0), QItemSelectionModel::NoUpdate);
    }

    TempAppFolder folder_;
    FakeMessages messages_;
};

// Each case opens one step short of the table's last record, steps forward once, and checks the
// kind, the title and the buttons. It then opens record 1 to check that Prev is disabled at the
// start.
TEST_F(ZoneDialogsTest, EachDialogOpensOnItsRecordAndStepsInsideItsTable) {
    // list is the table kind that Kind() must report, last is the table's highest record number,
    // and titleKey is the language key of the title's prefix.
    struct Case {
        const char* what;
        int16_t list;
        int32_t last;
        int32_t titleKey;
        std::function<std::unique_ptr<RecordEditor>(int32_t number)> open;
    };
    FakeMessages& m = messages_;
    // Index 248 is record 249, the record the roaming-channel case opens on (250 - 1). It is
    // filled in before the loop runs.
    Wander_CH& roam = Cur().Wander_CHs[248];
    roam.Valid = 1;
    roam.RX_Freq = 145.5;
    roam.TX_Freq = 145.6;
    roam.WCName = "W249";
    // Most tables end at record 250. The roaming-zone table ends at 64 and the zone-bar table at
    // 32.
    const Case cases[] = {
        {"zone", ListZones, 250, 20200, [&](int32_t n) { return std::make_unique<Frm_X_Zone>(Cur(), m, n); }},
        {"roaming zone", ListRoamingZones, 64, 20600,
         [&](int32_t n) { return std::make_unique<Frm_X_RomaZone>(Cur(), m, n); }},
        {"scan list", ListScanLists, 250, 20300, [&](int32_t n) { return std::make_unique<Frm_X_Scan>(Cur(), m, n); }},
        {"RX group list", ListRxGroups, 250, 21500,
         [&](int32_t n) { return std::make_unique<Frm_X_GCall>(Cur(), m, n); }},
        {"offset", ListAutoRepOffsets, 250, 21800,
         [&](int32_t n) { return std::make_unique<Frm_X_AutoRepFreq>(Cur(), m, n); }},
        {"zone bar", ListGpsZoneBars, 32, 22030,
         [&](int32_t n) { return std::make_unique<Frm_X_ZONE_BARS>(Cur(), messages_, n); }},
        {"roaming channel", ListRoamingChannels, 250, 21900,
         [&](int32_t n) { return std::make_unique<Frm_X_WanderCH>(Cur(), m, n); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Opening on last - 1 leaves one step to the end. For example, the zone dialog opens on
        // 249, so both buttons must be enabled.
        auto dialog = c.open(c.last - 1);
        EXPECT_EQ(dialog->Kind().list, c.list);
        EXPECT_TRUE(dialog->Command_Prev->isEnabled());
        EXPECT_TRUE(dialog->Command_Next->isEnabled());
        dialog->Command_Next->click();
        EXPECT_EQ(dialog->Number(), c.last);
        // The title is the language text, then "---", then the record number. For zones it ends in
        // "---250".
        EXPECT_EQ(dialog->windowTitle(), GetLangText(c.titleKey) + QStringLiteral("---") + QString::number(c.last));
        EXPECT_FALSE(dialog->Command_Next->isEnabled());
        // Record 1 is the first of every table, so there is nothing before it and Prev must be
        // disabled.
        auto first = c.open(1);
        EXPECT_FALSE(first->Command_Prev->isEnabled());
    }
    // None of the openings or steps in any case may show a message.
    EXPECT_TRUE(messages_.shown().isEmpty());
}

TEST_F(ZoneDialogsTest, ZoneDialogMovesTheSelectedChannelsAndStores) {
    // Record numbers are 1-based, so dialog 3 edits Zones[2].
    Frm_X_Zone dialog(Cur(), messages_, 3);
    // ListView1[0] lists the channels that are not members; ListView1[1] lists the zone's members.
    QTableView* available = dialog.Members->ListView1[0];
    ASSERT_EQ(available->model()->rowCount(), 4000);
    Select(available, {0, 1});
    // Both selected rows move together: the member list gains two rows and the available list
    // loses two.
    dialog.Members->CommandIn->click();
    EXPECT_EQ(dialog.Members->ListView1[1]->model()->rowCount(), 2);
    EXPECT_EQ(available->model()->rowCount(), 3998);
    EXPECT_EQ(dialog.ComboBox1[0]->currentText(), QStringLiteral("CH2"));   // A = m2
    EXPECT_EQ(dialog.ComboBox1[1]->currentText(), QStringLiteral("CH1"));   // B = m1
    // The member order before this click is channel 0 then channel 1. Moving the first member down
    // stores it as 1 then 0.
    dialog.Members->Command_Order[3]->click();                              // Down on the current (first) member
    dialog.CommandOK->click();
    const Zone& zone = Cur().Zones[2];
    EXPECT_EQ(zone.Valid, 1);
    EXPECT_EQ(zone.CH_Count, 2);
    EXPECT_EQ(zone.CH_Index[0], 1);
    EXPECT_EQ(zone.CH_Index[1], 0);
    // CurWorkCH is 1, the index of CH2, which is the channel combo A showed after the move.
    EXPECT_EQ(zone.CurWorkCH, 1);
    EXPECT_TRUE(messages_.shown().isEmpty());

    // Out with no member current says so.
    Frm_X_Zone empty(Cur(), messages_, 4);
    empty.Members->CommandOut->click();
    EXPECT_EQ(messages_.texts(), QStringList{GetLangText(99003)});
}

TEST_F(ZoneDialogsTest, GroupListWithTwinIdsClosesItself) {
    // Contacts 1 and 2 become group calls with the same code 77, which is the twin-ID condition
    // this test is about.
    for (int i : {0, 1}) {
        ContactRecord& c = Cur().Contacts[static_cast<size_t>(i)];
        c.Valid = 1;
        c.Name = QStringLiteral("G%1").arg(i);
        c.Call_Type = 1;
        c.Code = 77;
    }
    // The duplicate is found while the dialog is being constructed. One message is shown, and
    // closing is left to Timer_Unload, which is already running when the constructor returns.
    Frm_X_GCall dialog(Cur(), messages_, 1);
    EXPECT_EQ(messages_.shown().size(), 1);
    EXPECT_TRUE(dialog.Timer_Unload->isActive());
}

// The roaming-channel boxes take Ctrl+C, Ctrl+V and Ctrl+X, which the other editors' numeric boxes drop.
TEST_F(ZoneDialogsTest, RoamingChannelBoxesTakeTheClipboardKeys) {
    Frm_X_WanderCH dialog(Cur(), messages_, 1);
    // frameBox gets the numeric key filter the other editors use, so it serves as the case that
    // must ignore the clipboard keys.
    QLineEdit frameBox;
    InstallNumericKeys(&frameBox, QLatin1Char('.'));
    // Only a key press is sent, straight to the box, with the Control modifier set.
    const auto ctrl = [](QLineEdit* box, int key) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::ControlModifier);
        QApplication::sendEvent(box, &press);
    };
    struct Case {
        const char* what;
        QLineEdit* box;
        bool takesKeys;
    };
    const Case cases[] = {
        {"receive", dialog.TextBox1[0], true},
        {"transmit", dialog.TextBox1[1], true},
        {"name", dialog.TextBox1[2], true},
        {"another editor's box", &frameBox, false},
    };
    QClipboard* clipboard = QGuiApplication::clipboard();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The text is selected and the clipboard holds "old", so an ignored Ctrl+C shows up as an
        // unchanged clipboard.
        c.box->setText(QStringLiteral("430.1"));
        c.box->selectAll();
        clipboard->setText(QStringLiteral("old"));
        ctrl(c.box, Qt::Key_C);
        EXPECT_EQ(clipboard->text(), c.takesKeys ? QStringLiteral("430.1") : QStringLiteral("old"));
        // The text is still selected, so Ctrl+X empties a box that takes the keys, while frameBox
        // keeps "430.1".
        ctrl(c.box, Qt::Key_X);
        EXPECT_EQ(c.box->text(), c.takesKeys ? QString() : QStringLiteral("430.1"));
        clipboard->setText(QStringLiteral("145.5"));
        // The box is emptied before pasting, so a box that drops Ctrl+V stays empty.
        c.box->setText(QString());
        ctrl(c.box, Qt::Key_V);
        EXPECT_EQ(c.box->text(), c.takesKeys ? QStringLiteral("145.5") : QString());
    }
    // The last paste into the name box (TextBox1[2]) is what ends up in the model's name.
    EXPECT_EQ(dialog.Model().nameText, QStringLiteral("145.5")) << "a pasted name goes through the name rules";
}

TEST_F(ZoneDialogsTest, ZoneBarOkChecksTheShownPageAndAStepDoesNot) {
    Frm_X_ZONE_BARS dialog(Cur(), messages_, 1);
    // At 90 degrees the minutes check clears the minutes; a step stores them as they stand.
    dialog.LatDegree->setCurrentIndex(90);
    dialog.LatMinutes->setText(QStringLiteral("12.50"));   // typed, never left
    // Next stores record 1 without the minutes check: "12.50" is split into LatiMinInt 12 and
    // LatiMinMark 50.
    dialog.Command_Next->click();
    EXPECT_EQ(Cur().ZONE_BARS[0].LatiDegree, 90);
    EXPECT_EQ(Cur().ZONE_BARS[0].LatiMinInt, 12);
    EXPECT_EQ(Cur().ZONE_BARS[0].LatiMinMark, 50);
    // Stepping back to record 1 shows the stored minutes exactly as they were typed.
    dialog.Command_Prev->click();
    EXPECT_EQ(dialog.LatMinutes->text(), QStringLiteral("12.50"));
    // OK checks the page that is shown, and at 90 degrees that check clears both parts of the
    // minutes.
    dialog.CommandOK->click();
    EXPECT_EQ(Cur().ZONE_BARS[0].LatiMinInt, 0);
    EXPECT_EQ(Cur().ZONE_BARS[0].LatiMinMark, 0);
}

TEST_F(ZoneDialogsTest, ZoneBarStepChecksTheBoxBeingTypedIn) {
    // A shortcut steps without moving the focus; the focused box still runs its check.
    struct Case {
        const char* what;
        int page;
        QLineEdit* Frm_X_ZONE_BARS::*box;
        const char* typed;
        std::function<void(const STR_ZONE_BARS&)> expect;
    };
    // 65535 is the largest radius accepted, and the next test's message names that same bound.
    const Case cases[] = {
        {"radius in range", 0, &Frm_X_ZONE_BARS::Radius, "65535",
         [](const STR_ZONE_BARS& b) { EXPECT_EQ(b.Radius, 65535); }},
        {"decimal latitude", 1, &Frm_X_ZONE_BARS::LatDecimal, "45.5",
         [](const STR_ZONE_BARS& b) {
             // A decimal 45.5 becomes 45 degrees and 0.5 × 60 = 30 minutes, with no fraction of a
             // minute.
             EXPECT_EQ(std::tuple(b.LatiDegree, b.LatiMinInt, b.LatiMinMark), std::tuple(45, 30, 0));
         }},
        {"minutes at 90 degrees", 0, &Frm_X_ZONE_BARS::LatMinutes, "12.50",
         [](const STR_ZONE_BARS& b) {
             // Even though "12.50" was typed, a step at 90 degrees stores the minutes as 0 and 0.
             EXPECT_EQ(std::tuple(b.LatiDegree, b.LatiMinInt, b.LatiMinMark), std::tuple(90, 0, 0));
         }},
    };
    for (const Case& c : cases) {
        for (bool next : {true, false}) {
            SCOPED_TRACE(std::string(c.what) + (next ? " next" : " previous"));
            // A fresh dialog on record 2 is used for each case and each direction, so every check
            // starts from the same stored record, ZONE_BARS[1].
            Frm_X_ZONE_BARS dialog(Cur(), messages_, 2);
            // The dialog is shown so that setFocus can give the box the focus.
            dialog.show();
            // The page is switched to the one that holds the box under test.
            dialog.SSTab1->setCurrentIndex(c.page);
            dialog.LatDegree->setCurrentIndex(90);
            QLineEdit* box = dialog.*(c.box);
            box->setFocus();
            box->setText(QString::fromLatin1(c.typed));
            (next ? dialog.Command_Next : dialog.Command_Prev)->click();
            // The record that was left is checked, whether the step went forward or back.
            c.expect(Cur().ZONE_BARS[1]);
        }
    }
}

TEST_F(ZoneDialogsTest, ZoneBarRefusesARadiusBeyondTheDataFileAndWordsInItsPositionBoxes) {
    // 100000 m was taken once and then failed every save: the file keeps the radius in 2 bytes.
    Cur().ZONE_BARS[1].Radius = 500;
    for (bool ok : {false, true}) {
        SCOPED_TRACE(ok ? "OK" : "Next");
        // Messages are cleared on each pass, so each pass expects exactly one message of its own.
        messages_.clear();
        Frm_X_ZONE_BARS dialog(Cur(), messages_, 2);
        dialog.show();
        dialog.Radius->setText(QStringLiteral("100000"));
        (ok ? dialog.CommandOK : dialog.Command_Next)->click();
        // The radius is refused: the dialog stays open on record 2, the box keeps what was typed,
        // and the store keeps 500.
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(dialog.Number(), 2);
        EXPECT_EQ(dialog.Radius->text(), QStringLiteral("100000"));
        EXPECT_EQ(Cur().ZONE_BARS[1].Radius, 500);
        ASSERT_EQ(messages_.texts().size(), 1);
        // The one message names the 65535 limit.
        EXPECT_TRUE(messages_.texts()[0].contains(QStringLiteral("65535")));
    }
    // A word pasted into a position box never reaches it (it would be 0 degrees).
    Frm_X_ZONE_BARS dialog(Cur(), messages_, 2);
    QClipboard* clipboard = QGuiApplication::clipboard();
    // All four position boxes, in both the minutes and the decimal form, must refuse the word.
    for (QLineEdit* box : {dialog.LatMinutes, dialog.LonMinutes, dialog.LatDecimal, dialog.LonDecimal}) {
        const QString before = box->text();
        box->selectAll();
        clipboard->setText(QStringLiteral("north"));
        // paste() would replace the selected text with "north". A box that refuses the word keeps
        // its earlier text.
        box->paste();
        EXPECT_EQ(box->text(), before);
    }
}

TEST_F(ZoneDialogsTest, ZoneBarSaysARadiusOutOfRangeOnceWhenTheBoxIsLeftAndOkFollows) {
    Frm_X_ZONE_BARS dialog(Cur(), messages_, 2);
    dialog.show();
    messages_.clear();
    dialog.Radius->setText(QStringLiteral("100000"));
    // editingFinished stands in for the focus leaving the box; the range check runs here and shows
    // its one message.
    emit dialog.Radius->editingFinished();   // the box left for the OK button
    ASSERT_EQ(messages_.texts().size(), 1);
    // OK still refuses the same radius but does not show a second message for it.
    dialog.CommandOK->click();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(messages_.texts().size(), 1);
    // Another radius out of range is said again.
    dialog.Radius->setText(QStringLiteral("5"));
    dialog.CommandOK->click();
    EXPECT_EQ(messages_.texts().size(), 2);
    EXPECT_TRUE(dialog.isVisible());
}

TEST_F(ZoneDialogsTest, ZoneBarKeepsAZoneNotInUseUntilOneIsPicked) {
    // With every zone marked invalid, zone 5 stored on record 1 is not in use.
    for (Zone& z : Cur().Zones) z.Valid = 0;
    Cur().ZONE_BARS[0].Zone = 5;
    Frm_X_ZONE_BARS dialog(Cur(), messages_, 1);
    // A zone that is not in use is shown as "Off".
    ASSERT_EQ(dialog.ZoneBox->currentText(), QStringLiteral("Off"));
    // Stepping away stores record 1 without replacing the zone that is not in use, so it stays 5.
    dialog.Command_Next->click();
    EXPECT_EQ(Cur().ZONE_BARS[0].Zone, 5);
    dialog.Command_Prev->click();
    // activated is the signal for a user's pick, so choosing "Off" here counts as picking it.
    emit dialog.ZoneBox->activated(dialog.ZoneBox->currentIndex());   // "Off" chosen again
    dialog.CommandOK->click();
    // Once "Off" has been picked, OK stores it as 255.
    EXPECT_EQ(Cur().ZONE_BARS[0].Zone, 255);
}

TEST_F(ZoneDialogsTest, ZoneBarDestroyedWhileShownRunsNoHandler) {
    auto dialog = std::make_unique<Frm_X_ZONE_BARS>(Cur(), messages_, 1);
    dialog->show();
    dialog->activateWindow();
    QApplication::processEvents();
    dialog->SSTab1->setCurrentIndex(1);
    dialog->LatDecimal->setFocus();
    // "12" is typed but never confirmed, so destroying the dialog is the only thing that could
    // trigger a check of this box.
    dialog->LatDecimal->setText(QStringLiteral("12"));
    ASSERT_TRUE(dialog->LatDecimal->hasFocus());
    dialog.reset();   // the sanitizer reports a handler that runs on the dead model
    // Record 1 keeps latitude 0; the typed "12" never reaches the store.
    EXPECT_EQ(Cur().ZONE_BARS[0].LatiDegree, 0);
}

}   // namespace
