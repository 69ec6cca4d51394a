// The optional-settings dialog over its model: every page opens with its lists filled as the model
// has them, a change runs its rule on the widgets, the text inputs check what they are left with,
// OK stores and Cancel changes nothing.
#include "ui/editors/settings/Frm_Opt.h"

#include "app/bands.h"
#include "app/feature_flags.h"
#include "app/lang_text.h"
#include "app/marker_files.h"
#include "app/program_state.h"
#include "app/settings_file.h"
#include "model/codeplug.h"
#include "model/default_codeplug.h"
#include "model/edit_state.h"
#include "model/table_sets.h"

#include "support/fake_messages.h"
#include "support/host_state_guard.h"
#include "support/temp_app_folder.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTabBar>
#include <QTabWidget>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace {

// Each test runs with every extended flag on, EditionFlag off and band code 0; TearDown turns the
// flags off again.
class OptDialogTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { AllocateTableSets(); }
    void SetUp() override {
        ResetProgramState();
        Program().ExtendedFlags.fill(1);
        Program().EditionFlag = false;
        InitEditFlags();
        InitData(NoMessagesExpected());
        SetBandCode(0);
    }
    void TearDown() override {
        Program().ExtendedFlags.fill(0);
        ResetLangTextCache();
    }
    // The help and melody hooks are replaced by recorders: help_ keeps the last help text and
    // played_ the last melody steps.
    std::unique_ptr<Frm_Opt> Open() {
        auto dialog = std::make_unique<Frm_Opt>(Cur());
        dialog->showHelp = [this](const QString& text) { help_ = text; };
        dialog->playMelody = [this](const std::vector<ToneTip>& steps) { played_ = steps; };
        return dialog;
    }
    // The combo row is found by the value stored as item data; findData gives -1 when no row holds
    // it.
    static int EntryOf(QComboBox* box, int value) { return box->findData(value); }
    // editingFinished is emitted by hand, as leaving the box would, so the box's check runs on
    // exactly this text.
    static void Leave(QLineEdit* box, const QString& text) {
        box->setText(text);
        emit box->editingFinished();
    }

    TempAppFolder folder_;
    QString help_;
    std::vector<ToneTip> played_;
};

TEST_F(OptDialogTest, EveryPageShowsItsListsAsTheModelHoldsThemAndOkStoresThem) {
    // A new codeplug holds values no list offers (key 9 on a long press, hold time 0): the first OK
    // stores the entries shown. After that an OK without an edit changes nothing.
    Open()->CommandOK->click();
    const auto before = Codeplug::Create();
    *before = Cur();
    auto dialog = Open();
    dialog->show();
    // The dialog has 17 pages and opens on page 6.
    EXPECT_EQ(dialog->SSTab1->count(), 17);
    EXPECT_EQ(dialog->SSTab1->currentIndex(), 6);
    const auto& pages = OptPages();
    // On every page the tab title is text 39400 + k, and each listed combo lies inside that page's
    // frame with the count, choice, enabled state and visibility the model gives it, plus a
    // non-empty label.
    for (int k = 0; k < 17; ++k) {
        SCOPED_TRACE(k);
        dialog->SSTab1->setCurrentIndex(k);
        EXPECT_EQ(dialog->SSTab1->tabText(k), GetLangText(39400 + k));
        EXPECT_FALSE(dialog->SSTab1->tabText(k).isEmpty());
        for (int16_t i : pages[static_cast<size_t>(k)].lists) {
            QComboBox* box = dialog->ComboBox1[static_cast<size_t>(i)];
            ASSERT_NE(box, nullptr) << i;
            EXPECT_TRUE(dialog->Frame3[static_cast<size_t>(k)]->isAncestorOf(box)) << i;
            EXPECT_EQ(box->count(), static_cast<int>(dialog->Model().Entries(i).size())) << i;
            EXPECT_EQ(box->currentIndex(), dialog->Model().Choice(i)) << i;
            EXPECT_EQ(box->isEnabled(), dialog->Model().Enabled(i)) << i;
            EXPECT_EQ(box->isVisibleTo(dialog.get()), OptListVisible(i)) << i;
            EXPECT_FALSE(dialog->Label8[static_cast<size_t>(i)]->text().isEmpty()) << i;
        }
    }
    // Frame1 0-2 sit on page 9 and 3-4 on page 16; TextBox4 0-3 on page 12 and 4-11 on page 13.
    for (int m = 0; m < 5; ++m) EXPECT_TRUE(dialog->Frame3[m < 3 ? 9 : 16]->isAncestorOf(dialog->Frame1[m])) << m;
    for (int b = 0; b < 12; ++b) EXPECT_TRUE(dialog->Frame3[b < 4 ? 12 : 13]->isAncestorOf(dialog->TextBox4[b])) << b;
    EXPECT_TRUE(dialog->Frame3[8]->isAncestorOf(dialog->TextBox1[27]));
    EXPECT_TRUE(dialog->Frame3[11]->isAncestorOf(dialog->TextBox7));

    // After the normalising OK above, a second OK leaves the option settings, Optional_Ex and
    // Opt_ToneTip equal to the snapshot.
    dialog->CommandOK->click();
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_TRUE(Cur().SettingsData.Option == before->SettingsData.Option);
    EXPECT_TRUE(Cur().Optional_Ex == before->Optional_Ex);
    EXPECT_TRUE(Cur().Opt_ToneTip == before->Opt_ToneTip);
}

TEST_F(OptDialogTest, ChoicesRunTheirRulesOnTheWidgetsAndCancelStoresNothing) {
    // With DSP and RMV1 at 1, list 1 starts enabled; DSP entry 0 disables lists 1 and 47 and
    // resets list 1 to its first entry.
    Cur().SettingsData.Option.DSP = 1;
    Cur().SettingsData.Option.RMV1 = 1;
    const auto before = Codeplug::Create();
    *before = Cur();
    auto dialog = Open();
    QComboBox* dsp = dialog->ComboBox1[0];
    EXPECT_TRUE(dialog->ComboBox1[1]->isEnabled());
    emit dsp->activated(0);
    EXPECT_FALSE(dialog->ComboBox1[1]->isEnabled());
    EXPECT_FALSE(dialog->ComboBox1[47]->isEnabled());
    EXPECT_EQ(dialog->ComboBox1[1]->currentIndex(), 0);

    QComboBox* vox = dialog->ComboBox1[3];
    // VOX value 1 leaves list 55 with one entry; value 2 gives it three.
    emit vox->activated(EntryOf(vox, 1));
    EXPECT_EQ(dialog->ComboBox1[55]->count(), 1);
    emit vox->activated(EntryOf(vox, 2));
    EXPECT_EQ(dialog->ComboBox1[55]->count(), 3);

    QComboBox* pf1 = dialog->ComboBox1[14];
    // PF1 value 9 disables list 19, value 3 enables it again and sends a help text through the
    // showHelp hook.
    emit pf1->activated(EntryOf(pf1, 9));
    EXPECT_FALSE(dialog->ComboBox1[19]->isEnabled());
    emit pf1->activated(EntryOf(pf1, 3));
    EXPECT_TRUE(dialog->ComboBox1[19]->isEnabled());
    EXPECT_TRUE(help_.startsWith("When the TX radio and RX radio both are set up with Talk Around on"))
        << help_.toStdString();

    // 390 is raised to 400 and shown with five decimals; Cancel then leaves the whole codeplug
    // equal to the snapshot.
    Leave(dialog->TextBox4[0], "390");
    EXPECT_EQ(dialog->TextBox4[0]->text(), "400.00000");
    dialog->CommandCancel->click();
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    EXPECT_TRUE(Cur() == *before);
}

TEST_F(OptDialogTest, TextInputsCheckWhatTheyAreLeftWithAndOkStoresThem) {
    // The scan pair starts at 400 to 480; page 12 holds the TextBox4 boxes 0-3.
    Cur().SettingsData.Option.VfoScanFreq0 = 400.0f;
    Cur().SettingsData.Option.VfoScanFreq1 = 480.0f;
    auto dialog = Open();
    dialog->show();
    dialog->SSTab1->setCurrentIndex(12);

    Leave(dialog->TextBox4[1], "420");
    Leave(dialog->TextBox4[0], "450.0001");   // above the end: the pair changes places
    EXPECT_EQ(dialog->TextBox4[0]->text(), "420.00000");
    EXPECT_EQ(dialog->TextBox4[1]->text(), "450.00010");

    // These boxes hold step 0 of melody E, as stored below: 250 is shown as 0 and 199 as 190.
    Leave(dialog->TextBox5[5], "250");
    Leave(dialog->TextBox6[5], "199");
    EXPECT_EQ(dialog->TextBox5[5]->text(), "0");
    EXPECT_EQ(dialog->TextBox6[5]->text(), "190");

    // Each power-on box takes one character, small letters as capitals; other characters are dropped.
    auto type = [](QLineEdit* box, const QString& text) {
        // The press has key code 0 and carries only text, so the box's filter decides on the
        // character alone.
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, text);
        QApplication::sendEvent(box, &press);
    };
    type(dialog->TextBox1[0], "h");
    type(dialog->TextBox1[1], "-");
    type(dialog->TextBox1[1], "I");
    EXPECT_EQ(dialog->TextBox1[0]->text(), "H");
    EXPECT_EQ(dialog->TextBox1[1]->text(), "I");
    dialog->TextBox2->setText("1234");
    dialog->TextBox7->setText("N 52 E 13");

    dialog->TextBox5[6]->setText("880");
    dialog->TextBox6[6]->setText("100");
    // Play reads the step boxes as they stand, unchecked, and passes all five steps of melody E to
    // the hook; step 1 is 880, 100.
    dialog->Command_Play[1]->click();   // melody E
    ASSERT_EQ(played_.size(), 5u);
    EXPECT_EQ(played_[1], (ToneTip{880, 100}));

    // The box is never left, so no check runs; OK still stores 150, so it reads the boxes itself.
    dialog->TextBox4[3]->setText("150");   // typed, OK pressed before the box was left
    dialog->CommandOK->click();
    const Codeplug& w = Cur();
    EXPECT_EQ(w.SettingsData.Option.VfoScanFreq0, 420.0f);
    // The exact float comparison holds because the stored value and the expected literal are the
    // same float conversion of 450.0001.
    EXPECT_EQ(w.SettingsData.Option.VfoScanFreq1, 450.0001f);
    EXPECT_EQ(w.SettingsData.Option.VfoScanFreq3, 150.0f);
    // The two typed characters replace the first two of the stored start text; the rest stays as
    // it was.
    EXPECT_EQ(w.SettingsData.Option.Start_Char.Raw(), "HILCOME       ");
    EXPECT_EQ(w.SettingsData.Option.Password_Char.Text(), "1234");
    EXPECT_EQ(w.GpsExampleText.Text(), "N 52 E 13");
    EXPECT_EQ(w.Opt_ToneTip.E[0], (ToneTip{0, 190}));
    EXPECT_EQ(w.Opt_ToneTip.E[1], (ToneTip{880, 100}));
}

TEST_F(OptDialogTest, FeatureFlagsHideTheirSettings) {
    // With every flag off, visibility is judged against the page frame through isVisibleTo, which
    // needs no shown window.
    Program().ExtendedFlags.fill(0);
    auto dialog = Open();
    auto shown = [&](QWidget* w, int page) { return w->isVisibleTo(dialog->Frame3[static_cast<size_t>(page)]); };
    EXPECT_FALSE(shown(dialog->FraBT, 1));
    EXPECT_TRUE(shown(dialog->ComboBox1[3], 1));
    EXPECT_FALSE(shown(dialog->TextBox7, 11));
    EXPECT_FALSE(shown(dialog->ComboBox1[37], 11));
    EXPECT_TRUE(shown(dialog->ComboBox1[90], 14));
    EXPECT_FALSE(shown(dialog->ComboBox1[95], 9));
}

// Every list is as wide as its entries, whatever the column around it, so the pages look the
// same in every run; the GPS text stands on the row of its template list.
TEST_F(OptDialogTest, ListsTakeTheWidthOfTheirEntriesAndTheGpsTextSitsBesideItsList) {
    // After each page is made current, lists still hidden are skipped; each visible list's width
    // must equal its size hint and exceed its longest entry's text advance.
    auto dialog = Open();
    dialog->show();
    for (int k = 0; k < dialog->SSTab1->count(); ++k) {
        SCOPED_TRACE(k);
        dialog->SSTab1->setCurrentIndex(k);
        QApplication::processEvents();
        for (int16_t i : OptPages()[static_cast<size_t>(k)].lists) {
            QComboBox* box = dialog->ComboBox1[static_cast<size_t>(i)];
            if (!box->isVisible()) continue;
            EXPECT_EQ(box->width(), box->sizeHint().width()) << i;
            QString longest;
            for (int e = 0; e < box->count(); ++e)
                if (box->fontMetrics().horizontalAdvance(box->itemText(e)) >
                    box->fontMetrics().horizontalAdvance(longest))
                    longest = box->itemText(e);
            EXPECT_GT(box->width(), box->fontMetrics().horizontalAdvance(longest)) << i;
        }
    }
    // On page 11 the GPS text's centre must lie within half a list height of list 89's centre and
    // to its right.
    dialog->SSTab1->setCurrentIndex(11);
    QApplication::processEvents();
    QComboBox* list = dialog->ComboBox1[89];
    ASSERT_TRUE(dialog->TextBox7->isVisible());
    const QRect listRect(list->mapTo(dialog.get(), QPoint()), list->size());
    const QRect textRect(dialog->TextBox7->mapTo(dialog.get(), QPoint()), dialog->TextBox7->size());
    EXPECT_LT(std::abs(listRect.center().y() - textRect.center().y()), list->height() / 2);
    EXPECT_GT(textRect.left(), listRect.right());
}

TEST_F(OptDialogTest, EveryTabShowsUncutAtTheOpeningSize) {
    // As opened on the test screen, and as opened on a 1280 x 800 screen.
    for (const bool large : {false, true}) {
        SCOPED_TRACE(large ? "1280 x 800" : "test screen");
        auto dialog = Open();
        if (large) dialog->SizeToPages(QSize(1280, 800) - QSize(16, 48));
        dialog->show();
        QApplication::processEvents();
        if (large) {
            EXPECT_LE(dialog->width(), 1280 - 16);
        }
        QTabBar* bar = dialog->SSTab1->tabBar();
        // The pages sit in a scroll area; each tab's rectangle, mapped into the viewport, must lie
        // wholly inside it and be at least as wide as its text.
        const QWidget* view = dialog->findChild<QScrollArea*>()->viewport();
        for (int k = 0; k < dialog->SSTab1->count(); ++k) {
            SCOPED_TRACE(k);
            const QRect tab(bar->mapTo(view, bar->tabRect(k).topLeft()), bar->tabRect(k).size());
            EXPECT_TRUE(view->rect().contains(tab)) << "tab at " << tab.y() << ", view " << view->height();
            EXPECT_GE(tab.width(), bar->fontMetrics().horizontalAdvance(bar->tabText(k)));
        }
    }
}

}   // namespace
