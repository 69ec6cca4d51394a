// The record-editor frame over a table of three numbers: which ways out store, which do not, and
// where the dialog stands afterwards.
#include "ui/editors/record_editor.h"

#include "model/edit_state.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <array>
#include <functional>

namespace {

// Stores the number in the box into the table; a negative number is refused.
class NumberEditor : public RecordEditor {
public:
    NumberEditor(std::array<int, 3>& table, int32_t number)
        : RecordEditor({ListZones, 3, 20200, true}, number, nullptr), table_(table) {
        Text1 = new QLineEdit(this);
        page()->addWidget(Text1);
        FinishFrame();
        LoadRecord();
    }

    QLineEdit* Text1;
    int stores = 0;

protected:
    void ShowRecord() override { Text1->setText(QString::number(table_[Index()])); }
    bool StoreRecord() override {
        const int value = Text1->text().toInt();
        if (value < 0) return false;
        table_[Index()] = value;
        ++stores;
        return true;
    }

private:
    size_t Index() const { return static_cast<size_t>(Number() - 1); }

    std::array<int, 3>& table_;
};

void PressKey(QWidget& w, Qt::Key key) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(&w, &press);
}

class RecordEditorFrame : public ::testing::Test {
protected:
    std::array<int, 3> table{10, 20, 30};
};

TEST_F(RecordEditorFrame, EveryWayOutButOkAndStepsStoresNothing) {
    const std::vector<std::pair<const char*, std::function<void(NumberEditor&)>>> ways = {
        {"Cancel", [](NumberEditor& d) { d.CommandCancel->click(); }},
        {"Escape", [](NumberEditor& d) { PressKey(d, Qt::Key_Escape); }},
        {"close box", [](NumberEditor& d) { d.close(); }},
        // Enter in a box moves on in the editors; it must not press OK.
        {"Enter in the box", [](NumberEditor& d) { PressKey(*d.Text1, Qt::Key_Return); }},
    };
    for (const auto& [name, leave] : ways) {
        SCOPED_TRACE(name);
        table = {10, 20, 30};
        NumberEditor dlg(table, 2);   // every button enabled
        dlg.Text1->setFocus();
        dlg.show();
        dlg.Text1->setText(QStringLiteral("7"));
        leave(dlg);
        EXPECT_EQ(dlg.stores, 0);
        EXPECT_EQ(table, (std::array<int, 3>{10, 20, 30}));
        EXPECT_NE(dlg.result(), QDialog::Accepted);
        EXPECT_EQ(dlg.Number(), 2);
    }
}

TEST_F(RecordEditorFrame, OkAndStepsStoreOnceAndARefusalKeepsTheRecord) {
    NumberEditor dlg(table, 1);
    dlg.show();
    EXPECT_FALSE(dlg.Command_Prev->isEnabled());

    dlg.Text1->setText(QStringLiteral("-1"));
    for (QPushButton* refused : {dlg.Command_Next, dlg.CommandOK}) {
        refused->click();
        EXPECT_TRUE(dlg.isVisible());
        EXPECT_EQ(dlg.Number(), 1);
    }
    EXPECT_EQ(dlg.stores, 0);

    dlg.Text1->setText(QStringLiteral("11"));
    dlg.Command_Next->click();
    EXPECT_EQ(dlg.Number(), 2);
    EXPECT_EQ(dlg.Text1->text(), "20");
    dlg.Command_Next->click();
    EXPECT_EQ(dlg.Number(), 3);
    EXPECT_FALSE(dlg.Command_Next->isEnabled());

    dlg.Text1->setText(QStringLiteral("33"));
    dlg.CommandOK->click();
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(dlg.stores, 3);
    EXPECT_EQ(table, (std::array<int, 3>{11, 20, 33}));
}

}  // namespace
