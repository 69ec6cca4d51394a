// Tab through the editors as a keyboard user does: each opens on its first field, visits each control
// once in reading order (a column's rows top to bottom, the left column before the right, the
// controls of one frame together), never stops on a scroll area or a label, and ends on its buttons.
#include "ui/editors/aprs/Frm_APRS.h"
#include "ui/editors/channels/Frm_X_CH.h"
#include "ui/editors/contacts/Frm_Friend.h"
#include "ui/editors/contacts/Frm_X_CB.h"
#include "ui/editors/contacts/Frm_X_Contact.h"
#include "ui/editors/contacts/Frm_X_FM.h"
#include "ui/editors/contacts/Frm_X_SMS.h"
#include "ui/editors/identity/Frm_Master_Id.h"
#include "ui/editors/identity/Frm_TxAlias.h"
#include "ui/editors/identity/Frm_X_Person.h"
#include "ui/editors/keys/Frm_X_EMG_Code.h"
#include "ui/editors/keys/Frm_X_EMG_Code1.h"
#include "ui/editors/keys/Frm_x_ARC4.h"
#include "ui/editors/settings/FrmAlert.h"
#include "ui/editors/settings/Frm_OneKey.h"
#include "ui/editors/settings/Frm_Opt.h"
#include "ui/editors/signalling/Frm2Tone.h"
#include "ui/editors/signalling/Frm5Tone.h"
#include "ui/editors/signalling/Frm5ToneCallCompose.h"
#include "ui/editors/signalling/Frm5ToneDefTS.h"
#include "ui/editors/signalling/FrmDTMF.h"
#include "ui/editors/signalling/FrmDTMFCodePick.h"
#include "ui/editors/signalling/two_tone_grids.h"
#include "ui/editors/zones/Frm_X_AutoRepFreq.h"
#include "ui/editors/zones/Frm_X_GCall.h"
#include "ui/editors/zones/Frm_X_RomaZone.h"
#include "ui/editors/zones/Frm_X_Scan.h"
#include "ui/editors/zones/Frm_X_WanderCH.h"
#include "ui/editors/zones/Frm_X_ZONE_BARS.h"
#include "ui/editors/zones/Frm_X_Zone.h"

#include "app/bands.h"
#include "model/codeplug.h"
#include "model/default_codeplug.h"
#include "model/dtmf_edit.h"
#include "model/edit_state.h"
#include "model/table_sets.h"
#include "model/tone5_edit.h"

#include "editor_test_setup.h"
#include "support/fake_messages.h"
#include "support/host_state_guard.h"
#include "support/temp_app_folder.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLayout>
#include <QPushButton>
#include <QScrollArea>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// Class and object name of a widget, used in every failure message.
std::string Describe(const QWidget* w) {
    return std::string(w->metaObject()->className()) + " " + w->objectName().toStdString();
}

// One indented line per stop, so a failing test prints the whole Tab chain.
std::string Describe(const std::vector<QWidget*>& chain) {
    std::string text;
    for (const QWidget* w : chain) text += "\n  " + Describe(w);
    return text;
}

// The layouts that hold a widget, innermost first, up to `top`'s.
std::vector<const QLayout*> HoldingLayouts(const QWidget* w, const QWidget* top) {
    // Climbs from the widget to top; each step adds the layouts holding the current widget within
    // its parent, innermost first. Example: a box in a row layout, nested in a frame's column
    // layout, with the frame in the page's grid, gives row, column, grid.
    std::vector<const QLayout*> held;
    const QWidget* child = w;
    while (child && child != top) {
        // A widget without a parent ends the climb early, keeping what was found so far.
        const QWidget* parent = child->parentWidget();
        if (!parent) break;
        // The layout of the parent that holds the child, directly or in a nested layout.
        const QLayout* holder = nullptr;
        // findChildren searches the whole subtree, so only layouts managed directly by parent are
        // kept; indexOf looks only at a layout's own items, which picks the innermost holder.
        for (const QLayout* l : parent->findChildren<QLayout*>()) {
            if (l->parentWidget() == parent && l->indexOf(const_cast<QWidget*>(child)) >= 0) holder = l;
        }
        // Then adds the layouts enclosing that one; the walk stops at the top layout, whose parent
        // is a widget, not a layout.
        for (const QLayout* l = holder; l; l = qobject_cast<const QLayout*>(l->parent())) held.push_back(l);
        child = parent;
    }
    return held;
}

// Presses Tab until the focus comes back to the field it opened on.
std::vector<QWidget*> TabChain(QDialog& dialog) {
    // Shown and activated so that the focus widget is the field the dialog opens on.
    dialog.show();
    dialog.activateWindow();
    QApplication::processEvents();
    std::vector<QWidget*> chain;
    QWidget* first = QApplication::focusWidget();
    // No focus at all gives an empty chain, which the size check then fails.
    if (!first) return chain;
    chain.push_back(first);
    // At most 400 presses, so a cycle that never returns to the first field still ends.
    for (int i = 0; i < 400; ++i) {
        QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
        // Sent to whatever holds the focus now, as a key from the keyboard would be.
        QApplication::sendEvent(QApplication::focusWidget(), &tab);
        QWidget* now = QApplication::focusWidget();
        if (now == first) break;
        chain.push_back(now);
    }
    return chain;
}

// Walks the dialog's Tab chain: it opens on `first`, visits every control that takes the focus once,
// the fields of `page` in reading order and then `buttons` (those shown and enabled) in their order.
void ExpectReadingOrder(QDialog& dialog, QWidget* page, const char* first, const std::vector<QWidget*>& buttonRow) {
    const std::vector<QWidget*> chain = TabChain(dialog);
    SCOPED_TRACE("Tab order:" + Describe(chain));
    ASSERT_GE(chain.size(), 2u);
    EXPECT_EQ(chain.front()->objectName().toStdString(), first);

    // Every control that takes the focus once, then the buttons.
    std::vector<QWidget*> expected;
    // Only the count of these is compared with the chain, not the widgets themselves; findChildren
    // includes nested widgets.
    for (QWidget* w : dialog.findChildren<QWidget*>())
        if ((w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(&dialog) && w->isEnabled()) expected.push_back(w);
    // A short chain means a stop was skipped; a long one means a stop came twice or a hidden
    // control took the focus.
    EXPECT_EQ(chain.size(), expected.size()) << "stops missed or visited twice";
    std::vector<QWidget*> buttons;
    for (QWidget* b : buttonRow)
        if (b && b->isVisible() && b->isEnabled()) buttons.push_back(b);
    ASSERT_GE(chain.size(), buttons.size());
    // Example: 12 stops and 2 usable buttons leave the first 10 as fields, and the last 2 must
    // match the buttons in order.
    const auto fieldsEnd = chain.end() - static_cast<std::ptrdiff_t>(buttons.size());
    EXPECT_TRUE(std::equal(buttons.begin(), buttons.end(), fieldsEnd)) << "the buttons come last";
    const std::vector<QWidget*> fields(chain.begin(), fieldsEnd);
    bool onPage = true;
    for (QWidget* w : fields) {
        EXPECT_FALSE(qobject_cast<QScrollArea*>(w)) << Describe(w);
        EXPECT_FALSE(qobject_cast<QLabel*>(w)) << Describe(w);
        onPage = onPage && page->isAncestorOf(w);
    }
    // Asserted here because the geometry below maps each field into page coordinates, which needs
    // page to be an ancestor.
    ASSERT_TRUE(onPage) << "a stop outside the page before the buttons";

    // Reading order on the page: within a column never back up, on a row never back left.
    const auto rect = [page](QWidget* w) { return QRect(w->mapTo(page, QPoint(0, 0)), w->size()); };
    for (size_t i = 0; i < fields.size(); ++i) {
        for (size_t j = i + 1; j < fields.size(); ++j) {
            const QRect a = rect(fields[i]), b = rect(fields[j]);
            // Two fields share a column when their horizontal spans overlap, and a row when their
            // vertical spans overlap.
            const bool sameColumn = a.left() < b.right() && b.left() < a.right();
            const bool sameRow = a.top() < b.bottom() && b.top() < a.bottom();
            if (sameColumn) {
                // In a shared column, a later field may not lie wholly above an earlier one: an
                // earlier field at y 40 to 60 and a later one at 10 to 30 fails, since 30 is less
                // than 40.
                EXPECT_GE(b.bottom(), a.top()) << Describe(fields[j]) << " above " << Describe(fields[i]);
            }
            if (sameRow && !sameColumn) {
                // In a row, a later field must start at or right of the earlier field's right
                // edge; overlapping columns are left to the check above.
                EXPECT_GE(b.left(), a.right()) << Describe(fields[j]) << " left of " << Describe(fields[i]);
            }
        }
    }
    // The controls of one layout (a column, a frame, a row) are visited together.
    std::vector<std::vector<const QLayout*>> held;
    for (QWidget* w : fields) held.push_back(HoldingLayouts(w, page));
    std::vector<const QLayout*> layouts;
    // The union may hold a layout many times; checking it again gives the same result.
    for (const auto& h : held) layouts.insert(layouts.end(), h.begin(), h.end());
    for (const QLayout* l : layouts) {
        // firstIn starts past the end and lastIn at zero, so the first field found sets both.
        size_t firstIn = fields.size(), lastIn = 0, count = 0;
        for (size_t k = 0; k < fields.size(); ++k) {
            if (std::find(held[k].begin(), held[k].end(), l) == held[k].end()) continue;
            firstIn = std::min(firstIn, k);
            lastIn = k;
            ++count;
        }
        // Every layout here holds at least one field, so firstIn is valid. A layout holding fields
        // 3, 4 and 7 spans five stops but counts three, and fails.
        EXPECT_EQ(lastIn - firstIn + 1, count) << "a layout's controls are split from " << Describe(fields[firstIn]);
    }
}

class FocusOrderTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { AllocateTableSets(); }
    void SetUp() override {
        // Three channels in use, so records 1 to 3 exist for the channel cases.
        StartWithChannels(3);
        for (int i = 0; i < 3; ++i)
            Cur().ChannelDadas[static_cast<size_t>(i)].Type = static_cast<int16_t>(i);   // analog, digital, mixed
    }
    void TearDown() override { ResetLangTextCache(); }

    TempAppFolder folder_;
    FakeMessages messages_;
};

TEST_F(FocusOrderTest, TabRunsThroughEachRecordEditorInReadingOrder) {
    struct Case {
        const char* what;
        const char* first;   // the object name of the first field
        std::function<std::unique_ptr<RecordEditor>()> open;
    };
    // References for the lambdas to capture, as the cases open their dialogs later, inside the
    // loop.
    FakeMessages& m = messages_;
    Codeplug& set = Cur();
    const Case cases[] = {
        {"analog channel", "Text3", [&] { return std::make_unique<Frm_X_CH>(set, m, false, 1); }},
        {"digital channel", "Text3", [&] { return std::make_unique<Frm_X_CH>(set, m, false, 2); }},
        {"mixed channel", "Text3", [&] { return std::make_unique<Frm_X_CH>(set, m, false, 3); }},
        {"contact", "TextBox1_0", [&] { return std::make_unique<Frm_X_Contact>(set, m, ListContacts, 1); }},
        {"FM channel", "Text1_0", [&] { return std::make_unique<Frm_X_FM>(set, m, 1); }},
        {"message", "Text1_1", [&] { return std::make_unique<Frm_X_SMS>(set, 1); }},
        {"call book", "Text1_0", [&] { return std::make_unique<Frm_X_CB>(set, m, 1); }},
        {"radio ID", "Text1_0", [&] { return std::make_unique<Frm_X_Person>(set, m, 1); }},
        {"zone", "TextBox1", [&] { return std::make_unique<Frm_X_Zone>(set, m, 1); }},
        {"roaming zone", "TextBox1", [&] { return std::make_unique<Frm_X_RomaZone>(set, m, 1); }},
        {"scan list", "Text1", [&] { return std::make_unique<Frm_X_Scan>(set, m, 1); }},
        {"RX group list", "Text1", [&] { return std::make_unique<Frm_X_GCall>(set, m, 1); }},
        {"offset", "Text1", [&] { return std::make_unique<Frm_X_AutoRepFreq>(set, m, 1); }},
        {"roaming channel", "ComboBox1_2", [&] { return std::make_unique<Frm_X_WanderCH>(set, m, 1); }},
        {"zone bar", "ComboBox1_0", [&] { return std::make_unique<Frm_X_ZONE_BARS>(set, m, 1); }},
        {"encryption code", "Text1_0", [&] { return std::make_unique<Frm_X_EMG_Code1>(set, 1); }},
        {"AES key", "ComboBox1", [&] { return std::make_unique<Frm_X_EMG_Code>(set, m, 1); }},
        {"ARC4 key", "ComboBox1", [&] { return std::make_unique<Frm_x_ARC4>(set, m, 1); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto dialog = c.open();
        // Each record editor is expected to keep its fields in a scroll area, whose inner widget
        // is the page checked for reading order.
        ExpectReadingOrder(*dialog, dialog->findChild<QScrollArea*>()->widget(), c.first,
                           {dialog->Command_Prev, dialog->Command_Next, dialog->CommandOK, dialog->CommandCancel});
        dialog->reject();   // closed as the user closes it, before it goes
    }
}

TEST_F(FocusOrderTest, TabRunsThroughEachWindowEditorInReadingOrder) {
    struct Case {
        const char* what;
        const char* first;
        std::function<std::unique_ptr<FormDialog>()> open;
    };
    FakeMessages& m = messages_;
    Codeplug& set = Cur();
    // The sub-dialogs work on their editor's model.
    auto tone5 = std::make_unique<Tone5Edit>(set.SettingsData.Tone5Data, m);
    auto dtmf = std::make_unique<DtmfEdit>(set);
    const Case cases[] = {
        {"APRS", "ComboBox1_5", [&] { return std::make_unique<Frm_APRS>(set, m); }},
        {"friends", "TextBox1_0", [&] { return std::make_unique<Frm_Friend>(set, m); }},
        {"master ID", "Text1_0", [&] { return std::make_unique<Frm_Master_Id>(set, m); }},
        {"talker alias", "ComboBox1_2", [&] { return std::make_unique<Frm_TxAlias>(set); }},
        {"alarm", "ComboBox1_0", [&] { return std::make_unique<FrmAlert>(set, m); }},
        {"optional settings", "qt_tabwidget_tabbar", [&] { return std::make_unique<Frm_Opt>(set); }},
        {"one key", "qt_tabwidget_tabbar", [&] { return std::make_unique<Frm_OneKey>(set); }},
        {"2-Tone", "qt_tabwidget_tabbar", [&] { return std::make_unique<Frm2Tone>(set); }},
        {"5-Tone", "Text2", [&] { return std::make_unique<Frm5Tone>(set, m); }},
        {"5-Tone special call", "Combo1_0", [&] { return std::make_unique<FrmSpecial>(*tone5, 0, 7, m); }},
        {"5-Tone tone set", "Text1_0", [&] { return std::make_unique<Frm5ToneDefTS>(*tone5); }},
        {"DTMF special code", "Combo1_0", [&] { return std::make_unique<FrmDTMFSpecial>(*dtmf); }},
        {"DTMF", "ComboBox1_2", [&] { return std::make_unique<FrmDTMF>(set, m); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto dialog = c.open();
        // Window editors have no scroll area: the dialog itself is the page, and only OK and
        // Cancel end the chain.
        ExpectReadingOrder(*dialog, dialog.get(), c.first, {dialog->CommandOK, dialog->CommandCancel});
        dialog->reject();
    }
}

// Tab in a grid's open cell editor keeps what was typed and moves on from the grid, as it moves on
// from any other control; Shift+Tab moves back. (Enter is the key that walks the cells.)
TEST_F(FocusOrderTest, TabLeavesAGridCellBeingEdited) {
    for (const bool forward : {true, false}) {
        SCOPED_TRACE(forward ? "Tab" : "Shift+Tab");
        // A fresh dialog for each direction, so the first pass's stored cell and focus do not
        // carry over.
        Frm2Tone dialog(Cur());
        dialog.show();
        dialog.activateWindow();
        QApplication::processEvents();
        TwoToneGrid* grid = dialog.MSHFlexGrid1;
        grid->setFocus();
        // Going to the cell opens its line editor, found below as the index widget of the current
        // cell.
        grid->GoTo({1, 1});
        auto* editor = qobject_cast<QLineEdit*>(grid->indexWidget(grid->currentIndex()));
        ASSERT_NE(editor, nullptr);
        editor->setFocus();
        editor->setText(QStringLiteral("700"));
        QKeyEvent tab(QEvent::KeyPress, forward ? Qt::Key_Tab : Qt::Key_Backtab,
                      forward ? Qt::NoModifier : Qt::ShiftModifier);
        QApplication::sendEvent(editor, &tab);
        // Tab leaves the grid for OK and Shift+Tab for Check1, the controls on either side of it
        // in the chain.
        EXPECT_EQ(QApplication::focusWidget(),
                  forward ? static_cast<QWidget*>(dialog.CommandOK) : static_cast<QWidget*>(dialog.Check1));
        // The typed 700 was stored in the cell on leaving, shown with one decimal as 700.0.
        EXPECT_EQ(grid->model()->index(0, 1).data().toString(), QStringLiteral("700.0"));
        dialog.reject();
    }
}

}   // namespace
