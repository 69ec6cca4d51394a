/*
 * Tests EditDialog<int> through NumberDialog, whose three Load functions read Stored, refuse
 * negatives with a message, and store while counting commits. Show and Take move the value between
 * model and spin box. Only OK runs the validator and the store, and a refused value keeps the
 * dialog open. The last test checks that construction replaces the texts of tagged controls with
 * language texts and applies the program font, and that FormLoad can switch both passes off.
 */
#include "ui/common/edit_dialog.h"

#include "app/fonts.h"
#include "app/lang_text.h"
#include "app/program_state.h"

#include "support/fake_messages.h"
#include "support/host_state_guard.h"
#include "support/temp_app_folder.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <functional>

namespace {

// What the dialogs edit, with a count of the stores.
struct Stored {
    int value = 3;
    // Counts store calls, so a test can tell a value never stored from one stored unchanged.
    int commits = 0;
};

// A dialog over one number that refuses negative numbers.
class NumberDialog : public EditDialog<int> {
public:
    explicit NumberDialog(Stored& stored, FormLoad load = {}) : EditDialog(nullptr, load) {
        setProperty("tag", 90002);
        Label1 = new QLabel(QStringLiteral("design"), this);
        Label1->setProperty("tag", 90000);
        Check1 = new QCheckBox(QStringLiteral("design"), this);
        // A string tag; the tests expect it to be translated the same as the integer tags.
        Check1->setProperty("tag", "90001");
        // Untagged, so Load leaves its text as given.
        Plain = new QLabel(QStringLiteral("untagged"), this);
        Spin1 = new QSpinBox(this);
        // The range reaches below zero so that the validator's refusal can be tested.
        Spin1->setRange(-10, 10);
        for (QWidget* w : {static_cast<QWidget*>(Label1), static_cast<QWidget*>(Check1), static_cast<QWidget*>(Plain),
                           static_cast<QWidget*>(Spin1)})
            body()->addWidget(w);
        // An empty string from the validator accepts the value; any other text is the message
        // reported, and the store does not run.
        Load({[&stored] { return stored.value; },
              [](const int& v) { return v < 0 ? QStringLiteral("Negative") : QString(); },
              [&stored](const int& v) {
                  stored.value = v;
                  ++stored.commits;
              }});
    }

    QLabel* Label1;
    QCheckBox* Check1;
    QLabel* Plain;
    QSpinBox* Spin1;

private:
    void Show(const int& v) override { Spin1->setValue(v); }
    int Take() const override { return Spin1->value(); }
};

void PressEscape(QWidget& w) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(&w, &press);
}

TEST(EditDialog, EveryWayOutButOkLeavesTheModelUntouched) {
    const std::vector<std::pair<const char*, std::function<void(NumberDialog&)>>> ways = {
        {"Cancel", [](NumberDialog& d) { d.CommandCancel->click(); }},
        {"Escape", PressEscape},
        {"close box", [](NumberDialog& d) { d.close(); }},
    };
    for (const auto& [name, leave] : ways) {
        SCOPED_TRACE(name);
        Stored stored;
        NumberDialog dlg(stored);
        dlg.show();
        EXPECT_EQ(dlg.Spin1->value(), 3);
        // A changed value, so any store would show up as 7 instead of 3.
        dlg.Spin1->setValue(7);
        leave(dlg);
        EXPECT_FALSE(dlg.isVisible());
        EXPECT_EQ(dlg.result(), QDialog::Rejected);
        EXPECT_EQ(stored.commits, 0);
        EXPECT_EQ(stored.value, 3);
    }
}

TEST(EditDialog, OkCommitsOnlyAValueThatPassesValidation) {
    FakeMessages messages;
    Stored stored;
    NumberDialog dlg(stored, {.reporter = &messages});
    dlg.show();
    dlg.Spin1->setValue(-1);
    dlg.CommandOK->click();
    EXPECT_EQ(messages.texts(), QStringList{"Negative"});
    EXPECT_TRUE(dlg.isVisible());   // refused: still open for a correction
    EXPECT_NE(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(stored.commits, 0);
    EXPECT_EQ(stored.value, 3);

    dlg.Spin1->setValue(5);
    dlg.CommandOK->click();
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(stored.commits, 1);
    EXPECT_EQ(stored.value, 5);
    // Still one message: the accepted OK reported nothing.
    EXPECT_EQ(messages.shown().size(), 1);
}

TEST(EditDialog, LoadGivesTaggedControlsTheirTextsAndTheChosenFace) {
    TempAppFolder folder;
    ResetProgramState();
    // Set before the dialog is built, because the font pass runs during construction, and cleared
    // at the end for later tests.
    Program().FontName = QStringLiteral("Some Face");
    Stored stored;
    {
        NumberDialog dlg(stored);
        EXPECT_EQ(dlg.windowTitle(), GetLangText(90002));
        EXPECT_EQ(dlg.Label1->text(), GetLangText(90000));
        EXPECT_EQ(dlg.Check1->text(), GetLangText(90001));
        EXPECT_EQ(dlg.Plain->text(), "untagged");
        // The OK and Cancel buttons get tagged texts too, so they no longer read &OK and &Cancel.
        EXPECT_EQ(dlg.CommandOK->text(), GetLangText(90000));
        EXPECT_EQ(dlg.CommandCancel->text(), GetLangText(90001));
        EXPECT_NE(dlg.CommandOK->text(), "&OK");
        EXPECT_EQ(dlg.Label1->font().family(), "Some Face");
        EXPECT_EQ(dlg.CommandOK->font().family(), "Some Face");
        // The buttons come last, so focus starts at the controls.
        QList<QWidget*> chain;
        // Follows the focus chain from the dialog around and back to it, collecting each widget on
        // the way.
        for (QWidget* w = dlg.nextInFocusChain(); w != &dlg; w = w->nextInFocusChain()) chain << w;
        EXPECT_LT(chain.indexOf(dlg.Spin1), chain.indexOf(dlg.CommandOK));
    }
    {
        NumberDialog dlg(stored, {.languageButtons = false, .fontPass = false});
        EXPECT_EQ(dlg.CommandOK->text(), "&OK");
        EXPECT_EQ(dlg.CommandCancel->text(), "&Cancel");
        EXPECT_NE(dlg.Label1->font().family(), "Some Face");
    }
    Program().FontName.clear();
}

}   // namespace
