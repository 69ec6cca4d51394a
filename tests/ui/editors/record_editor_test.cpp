// The record-editor frame over a table of three numbers: which ways out store, which do not, and
// where the dialog stands afterwards; and the one filter of the editors' boxes.
#include "ui/editors/record_editor.h"

#include "model/dtmf_edit.h"
#include "model/edit_state.h"

#include "support/temp_app_folder.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QToolTip>
#include <QPushButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>

namespace {

// Stores the number in the box into the table; a negative number is refused.
class NumberEditor : public RecordEditor {
public:
    NumberEditor(std::array<int, 3>& table, int32_t number)
        : RecordEditor({ListZones, 3, 20200, true}, number, nullptr), table_(table) {
        // The box is built, added to the page and the frame finished before LoadRecord, because
        // ShowRecord writes into Text1 and needs it to exist.
        Text1 = new QLineEdit(this);
        page()->addWidget(Text1);
        FinishFrame();
        LoadRecord();
    }

    QLineEdit* Text1;
    // Counts only the StoreRecord calls that stored something, so a test can tell a way out that
    // stored from one that did not.
    int stores = 0;

protected:
    void ShowRecord() override { Text1->setText(QString::number(table_[Index()])); }
    // Returning false is the refusal: the table and the count are left as they were, and the tests
    // feed "-1" to reach this branch.
    bool StoreRecord() override {
        const int value = Text1->text().toInt();
        if (value < 0) return false;
        table_[Index()] = value;
        ++stores;
        return true;
    }

private:
    // Record numbers start at 1 and the array at 0: record 1 reads slot 0 and record 3 reads slot
    // 2.
    size_t Index() const { return static_cast<size_t>(Number() - 1); }

    // Refers to the fixture's array, which must outlive the editor built over it.
    std::array<int, 3>& table_;
};

// Sends only the press, with no release, and delivers it at once through sendEvent, so its effect
// can be checked on the next line.
void PressKey(QWidget& w, Qt::Key key) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(&w, &press);
}

class RecordEditorFrame : public ::testing::Test {
protected:
    // Each test gets a fresh {10, 20, 30}, so a changed slot shows which record was stored.
    std::array<int, 3> table{10, 20, 30};
};

TEST_F(RecordEditorFrame, EveryWayOutButOkAndStepsStoresNothing) {
    // Each way out carries a name for SCOPED_TRACE, so a failure says which way it was.
    const std::vector<std::pair<const char*, std::function<void(NumberEditor&)>>> ways = {
        {"Cancel", [](NumberEditor& d) { d.CommandCancel->click(); }},
        {"Escape", [](NumberEditor& d) { PressKey(d, Qt::Key_Escape); }},
        {"close box", [](NumberEditor& d) { d.close(); }},
        // Enter in a box moves on in the editors; it must not press OK.
        {"Enter in the box", [](NumberEditor& d) { PressKey(*d.Text1, Qt::Key_Return); }},
    };
    for (const auto& [name, leave] : ways) {
        SCOPED_TRACE(name);
        // Resets the table on every pass, so a store by one way cannot hide or fake a store by the
        // next.
        table = {10, 20, 30};
        // Record 2 is the middle of three, so neither Prev nor Next is disabled by the ends of the
        // table.
        NumberEditor dlg(table, 2);   // every button enabled
        dlg.Text1->setFocus();
        dlg.show();
        // "7" is a value StoreRecord would accept, so a count of zero means the way out never
        // stored and not that the value was refused.
        dlg.Text1->setText(QStringLiteral("7"));
        leave(dlg);
        EXPECT_EQ(dlg.stores, 0);
        EXPECT_EQ(table, (std::array<int, 3>{10, 20, 30}));
        // Checks only "not Accepted", because Cancel, Escape and closing may each leave a
        // different non-accepted result.
        EXPECT_NE(dlg.result(), QDialog::Accepted);
        // The number staying at 2 shows that Enter in the box did not step to another record
        // either.
        EXPECT_EQ(dlg.Number(), 2);
    }
}

TEST_F(RecordEditorFrame, OkAndStepsStoreOnceAndARefusalKeepsTheRecord) {
    NumberEditor dlg(table, 1);
    dlg.show();
    // Record 1 is the first of the table, so there is no previous record to step to.
    EXPECT_FALSE(dlg.Command_Prev->isEnabled());

    dlg.Text1->setText(QStringLiteral("-1"));
    // Next and OK both reach StoreRecord, which refuses "-1"; the dialog stays open on record 1
    // and nothing is counted.
    for (QPushButton* refused : {dlg.Command_Next, dlg.CommandOK}) {
        refused->click();
        EXPECT_TRUE(dlg.isVisible());
        EXPECT_EQ(dlg.Number(), 1);
    }
    EXPECT_EQ(dlg.stores, 0);

    // "11" passes: it is stored into slot 0, the editor steps to record 2 and shows that record's
    // 20 from the table.
    dlg.Text1->setText(QStringLiteral("11"));
    dlg.Command_Next->click();
    EXPECT_EQ(dlg.Number(), 2);
    EXPECT_EQ(dlg.Text1->text(), "20");
    // Stepping again stores the unchanged "20" as the second store; record 3 is the last, so Next
    // is then disabled.
    dlg.Command_Next->click();
    EXPECT_EQ(dlg.Number(), 3);
    EXPECT_FALSE(dlg.Command_Next->isEnabled());

    dlg.Text1->setText(QStringLiteral("33"));
    // OK stores "33" as the third store: 11 for record 1, 20 for record 2 and 33 for record 3 give
    // {11, 20, 33}.
    dlg.CommandOK->click();
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(dlg.stores, 3);
    EXPECT_EQ(table, (std::array<int, 3>{11, 20, 33}));
}

// The four ways text reaches a box: typed keys, Ctrl+V, the context menu's Paste, a drop.
void TypeText(QLineEdit& box, const QString& text) {
    // A key code of 0 with the character as event text makes the box insert the text rather than
    // act on a key.
    for (QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(&box, &press);
    }
}

void PasteByKey(QLineEdit& box, const QString& text) {
    // Writes the application clipboard, so the test replaces whatever the clipboard held before.
    QGuiApplication::clipboard()->setText(text);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier);
    QApplication::sendEvent(&box, &press);
}

void PasteByMenu(QLineEdit& box, const QString& text) {
    QGuiApplication::clipboard()->setText(text);
    // The caller owns the menu returned by createStandardContextMenu, so unique_ptr frees it; the
    // action is matched by its "&Paste" prefix because its text may carry more after that.
    std::unique_ptr<QMenu> menu(box.createStandardContextMenu());
    for (QAction* action : menu->actions())
        if (action->text().startsWith(QStringLiteral("&Paste"))) action->trigger();
}

void Drop(QLineEdit& box, const QString& text) {
    QMimeData data;
    data.setText(text);
    // The point lies near the right edge, after the text the box already holds, so dropped text
    // should land at the end.
    const QPoint at(box.width() - 2, box.height() / 2);
    // Enter, move and drop are sent in turn, since the box takes the drop only after the earlier
    // drag events were accepted.
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&box, &enter);
    QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&box, &move);
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&box, &drop);
}

TEST(BoxFilter, EveryWayTextArrivesPassesTheSameRule) {
    TempAppFolder folder;
    struct Box {
        const char* what;
        std::function<void(QLineEdit*)> install;
        QString start, refused, taken;
        // Left empty, `taken` is expected exactly as given.
        QString shown = {};   // what `taken` shows as, when the box raises letters
    };
    const auto codeKeys = [](QLineEdit* b) {
        InstallCharMap(
            b, [](QChar c) { return DtmfEdit::CodeKey(c, false); }, DtmfEdit::CodeKeysText(false));
    };
    // Each box gets a start text, input it must refuse whole and input it must take: for
    // "frequency" the box must end as "145.25", and for "code keys" "a*#" must end as "1A*#".
    const Box boxes[] = {
        {"frequency", [](QLineEdit* b) { InstallNumericKeys(b, QLatin1Char('.'), true, true); }, "14", "5.2.3x",
         "5.25"},
        {"frequency, letters", [](QLineEdit* b) { InstallNumericKeys(b, QLatin1Char('.'), true, true); }, "88", "ab",
         ".5"},
        {"signed", [](QLineEdit* b) { InstallNumericKeys(b, QLatin1Char('-'), true, true); }, "", "1-2", "-120"},
        {"id", [](QLineEdit* b) { InstallNumericKeys(b, QChar(), true, true); }, "12", "3 4", "34"},
        {"channel name", [](QLineEdit* b) { InstallRefusedChars(b, QStringLiteral("|")); }, "Ch", "a|b", "a-b"},
        {"ascii name",
         [](QLineEdit* b) {
             // This case and the next share one filter and differ only in what they feed it:
             // accented letters here, a "~" below.
             InstallNumericKeys(b, QChar(), false, true);
             InstallRefusedChars(b, QStringLiteral("\\~"));
         },
         "N", QStringLiteral("\u00e9t\u00e9"), "x y"},
        {"ascii name, refused",
         [](QLineEdit* b) {
             InstallNumericKeys(b, QChar(), false, true);
             InstallRefusedChars(b, QStringLiteral("\\~"));
         },
         "N", "a~", "A1"},
        {"code keys", codeKeys, "1", "2x", "a*#", "A*#"},
    };
    // Every box is tried with each of the four ways, so each way must meet the same rule.
    const std::pair<const char*, std::function<void(QLineEdit&, const QString&)>> ways[] = {
        {"typed", TypeText}, {"Ctrl+V", PasteByKey}, {"context menu", PasteByMenu}, {"drop", Drop}};
    for (const Box& b : boxes) {
        for (const auto& [way, put] : ways) {
            SCOPED_TRACE(std::string(b.what) + ", " + way);
            // A fresh box per pair keeps the text and filter of one pass from reaching the next.
            QLineEdit box;
            // Sized and shown so that Drop's point, two pixels from the right edge, lies inside
            // the box.
            box.resize(200, 24);
            box.show();
            b.install(&box);
            box.setText(b.start);
            // Puts the cursor after the start text, which the expectation start + taken at the end
            // of the loop relies on.
            box.end(false);
            // Clears any earlier tooltip, so the check below sees only one raised by this refusal.
            QToolTip::hideText();
            put(box, b.refused);
            // Typed keys go one by one: the refused ones leave no trace, the others may stand.
            if (QString(way) != QStringLiteral("typed")) {
                EXPECT_EQ(box.text(), b.start);
            }
            // Whatever stands after the start text may only be characters from the refused input
            // that passed one by one when typed.
            for (QChar c : box.text().mid(b.start.size())) EXPECT_TRUE(b.refused.contains(c));
            EXPECT_FALSE(QToolTip::text().isEmpty()) << "the user is told what the box takes";
            // Back to the start text before the input the box must take.
            box.setText(b.start);
            box.end(false);
            put(box, b.taken);
            EXPECT_EQ(box.text(), b.start + (b.shown.isEmpty() ? b.taken : b.shown));
        }
    }
}

}   // namespace
