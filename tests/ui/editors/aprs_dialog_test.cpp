// The APRS settings dialog over its model: typed keys, the receive-list cell editors that write at
// once, the edits that survive the window's activation and reach the record only through OK.
#include "ui/editors/aprs/Frm_APRS.h"

#include "app/bands.h"
#include "app/feature_flags.h"
#include "app/lang_text.h"
#include "app/program_state.h"
#include "app/settings_file.h"
#include "model/codeplug.h"
#include "model/default_codeplug.h"
#include "model/edit_state.h"
#include "model/table_sets.h"
#include "model/value_texts.h"

#include "support/fake_messages.h"
#include "support/host_state_guard.h"
#include "support/temp_app_folder.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <gtest/gtest.h>

#include <memory>

namespace {

class AprsDialogTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { AllocateTableSets(); }
    void SetUp() override {
        ResetProgramState();
        Init_CTCSS_Table();
        Program().ExtendedFlags.fill(0);
        Settings().highunit = 0;
        InitData(NoMessagesExpected());
        SetBandCode(0);
        Cur().APRS_Information.DigiUpId1[0] = 77;
        Cur().APRS_Information.FixPoinsion = 0;
    }
    void TearDown() override {
        Program().ExtendedFlags.fill(0);
        Settings().highunit = 0;
        ResetLangTextCache();
    }

    std::unique_ptr<Frm_APRS> Open() {
        auto dialog = std::make_unique<Frm_APRS>(Cur(), messages_);
        dialog->show();
        return dialog;
    }
    static void Type(QWidget* box, const QString& text) {
        for (QChar c : text) {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(box, &press);
        }
    }
    // Opens the grid's editor on a cell and gives it back.
    template <typename Editor>
    static Editor* EditCell(QTableWidget* grid, int row, int column) {
        grid->setCurrentCell(row, column);   // entering a cell opens its editor
        return grid->viewport()->findChild<Editor*>();
    }
    static void LeaveCell(QTableWidget* grid) {
        grid->setCurrentCell(grid->currentRow() == 0 ? 1 : 0, 0);
        QApplication::processEvents();
    }

    TempAppFolder folder_;
    FakeMessages messages_;
};

// Everything analog stands in one box under its caption: the beacon, the transmit frequencies
// and, when shown, the receive list; no second box carries the same caption.
TEST_F(AprsDialogTest, OneBoxHoldsEverythingAnalog) {
    for (const bool receiveList : {false, true}) {
        SCOPED_TRACE(receiveList);
        Program().ExtendedFlags.fill(receiveList ? 1 : 0);
        auto dialog = Open();
        int captioned = 0;
        for (const QGroupBox* box : dialog->findChildren<QGroupBox*>())
            if (box->isVisible() && box->title() == GetLangText(29901)) ++captioned;
        EXPECT_EQ(captioned, 1);
        EXPECT_EQ(dialog->Frame3->title(), GetLangText(29901));
        for (int i = 0; i < 8; ++i)
            EXPECT_TRUE(dialog->Frame3->isAncestorOf(dialog->TextBox1[size_t(AprsBox::Freq0 + i)])) << i;
        EXPECT_TRUE(dialog->Frame3->isAncestorOf(dialog->MSHFlexGrid1));
        EXPECT_EQ(dialog->MSHFlexGrid1->isVisible(), receiveList);
        EXPECT_FALSE(dialog->Frame3->isAncestorOf(dialog->Frame4));
        // Nothing squeezed: a whole frequency fits its box, every column of the list is in view.
        QApplication::processEvents();
        for (int i = 0; i < 8; ++i) {
            const QLineEdit* box = dialog->TextBox1[size_t(AprsBox::Freq0 + i)];
            EXPECT_GT(box->width(), box->fontMetrics().horizontalAdvance(QStringLiteral("000.00000"))) << i;
        }
        if (receiveList) {
            int columns = 0;
            for (int c = 0; c < dialog->MSHFlexGrid1->columnCount(); ++c)
                columns += dialog->MSHFlexGrid1->columnWidth(c);
            EXPECT_GE(dialog->MSHFlexGrid1->viewport()->width(), columns);
        }
    }
}

TEST_F(AprsDialogTest, ReceiveListIsWrittenAtOnceOtherEditsWaitForOk) {
    Program().ExtendedFlags[FlagAnalogAprsRx] = 1;
    auto dialog = Open();
    QTableWidget* grid = dialog->MSHFlexGrid1;
    ASSERT_FALSE(grid->isHidden());

    QLineEdit* own = dialog->TextBox1[AprsBox::OwnCall];
    own->clear();
    Type(own, "bg7-x");
    EXPECT_EQ(own->text(), "BG7X");
    // Coming back to the window shows nothing anew.
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(dialog.get(), &activate);
    EXPECT_EQ(own->text(), "BG7X");

    // No permission or SSID editor on an entry without call sign.
    grid->setCurrentCell(1, 3);
    EXPECT_FALSE(grid->item(1, 3)->flags() & Qt::ItemIsEditable);
    auto* call = EditCell<QLineEdit>(grid, 1, 2);
    ASSERT_NE(call, nullptr);
    Type(call, "bd7xyz");
    LeaveCell(grid);
    EXPECT_EQ(Cur().APRS_Information.ANA_APRS[1].ID.Text(), "BD7XYZ");
    auto* ssid = EditCell<QComboBox>(grid, 1, 3);
    ASSERT_NE(ssid, nullptr);
    EXPECT_FALSE(ssid->isEditable());   // a typed value could not stand for an entry
    ssid->setCurrentIndex(5);
    LeaveCell(grid);
    EXPECT_EQ(Cur().APRS_Information.ANA_APRS[1].SSID, 5);
    EXPECT_EQ(grid->item(1, 3)->text(), "-5");

    dialog->CommandCancel->click();
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    EXPECT_EQ(Cur().APRS_Information.SourceAdd.Text(), "N0CALL");
    EXPECT_EQ(Cur().APRS_Information.ANA_APRS[1].ID.Text(), "BD7XYZ");
}

TEST_F(AprsDialogTest, EnterInAReceiveCellStoresItAndMovesOn) {
    Program().ExtendedFlags[FlagAnalogAprsRx] = 1;
    auto dialog = Open();
    QTableWidget* grid = dialog->MSHFlexGrid1;
    struct Step {
        int row, column;
        const char* typed;   // the call sign typed over the cell's text, or none
        int nextRow, nextColumn;
    } const steps[] = {
        {31, 2, "k1abc", 31, 3},   // a new call sign opens its SSID at once
        {31, 3, nullptr, 31, 3},   // the SSID is the last column: stored, the editor closes
        {31, 1, nullptr, 31, 2},
        {31, 2, "", 0, 2},   // cleared: down to the call sign of the first row
    };
    for (const Step& s : steps) {
        grid->setCurrentCell(s.row, s.column);
        QWidget* editor = grid->indexWidget(grid->model()->index(s.row, s.column));
        ASSERT_NE(editor, nullptr) << s.row << "," << s.column;
        if (s.typed) {
            auto* box = qobject_cast<QLineEdit*>(editor);
            ASSERT_NE(box, nullptr);
            box->clear();
            Type(box, QString::fromLatin1(s.typed));
        }
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(editor, &enter);
        EXPECT_EQ(grid->currentRow(), s.nextRow) << s.row << "," << s.column;
        EXPECT_EQ(grid->currentColumn(), s.nextColumn) << s.row << "," << s.column;
        // Moving on opens the next cell; the SSID stores and closes its editor.
        const bool moved = s.nextRow != s.row || s.nextColumn != s.column;
        EXPECT_EQ(grid->indexWidget(grid->currentIndex()) != nullptr, moved) << s.row << "," << s.column;
    }
    // The cleared call sign reached the record on Enter and switched its entry off.
    EXPECT_EQ(Cur().APRS_Information.ANA_APRS[31].ID.Text().trimmed(), "");
    EXPECT_EQ(Cur().APRS_Information.ANA_APRS[31].SSID, 16);
    EXPECT_EQ(grid->item(31, 1)->text(), "Off");

    EXPECT_EQ(grid->horizontalHeader()->height(), 33);
    EXPECT_EQ(grid->rowHeight(0), 24);
    EXPECT_EQ(grid->rowHeight(31), 24);
    EXPECT_EQ(grid->horizontalHeaderItem(2)->foreground().color(), QColor(0, 0, 155));
}

TEST_F(AprsDialogTest, OkStoresOrStaysOpenOnAMissingTargetId) {
    auto dialog = Open();
    EXPECT_TRUE(dialog->MSHFlexGrid1->isHidden());
    EXPECT_EQ(dialog->windowTitle(), GetLangText(29900));
    EXPECT_EQ(dialog->ComboBox1[AprsCombo::Dcs]->currentText(), "D021N");
    EXPECT_FALSE(dialog->SSTab1->isEnabled());

    dialog->ComboBox1[AprsCombo::FixedBeacon]->setCurrentIndex(3);
    emit dialog->ComboBox1[AprsCombo::FixedBeacon]->activated(3);
    EXPECT_TRUE(dialog->SSTab1->isEnabled());
    EXPECT_EQ(dialog->SSTab1->currentIndex(), 2);

    QLineEdit* id = dialog->TextBox1[AprsBox::TargetId0];
    const QString stored = id->text();
    id->selectAll();
    Type(id, "x");   // a letter never replaces the ID it was typed over
    EXPECT_EQ(id->text(), stored);
    id->selectAll();
    QKeyEvent erase(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    QApplication::sendEvent(id, &erase);
    EXPECT_EQ(id->text(), "");
    dialog->CommandOK->click();
    EXPECT_EQ(messages_.texts(), QStringList{GetLangText(99130)});
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(Cur().APRS_Information.FixPoinsion, 0);

    Type(id, "4711");
    dialog->CommandOK->click();
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(Cur().APRS_Information.DigiUpId1[0], 4711);
    EXPECT_EQ(Cur().APRS_Information.FixPoinsion, 3);
    EXPECT_EQ(Cur().Optional_Ex.SateLocalKind, 3);
}

}   // namespace
