/*
 * Drives small option dialogs and the form-font helper through their own widgets, as a user would:
 * each test builds a dialog, sets combo boxes or check boxes, clicks OK or Cancel, and then checks
 * the program state, settings or files that are left behind. Tests that change shared globals such
 * as the language or the font name set them back at the end, so later tests start from the
 * defaults. Type stands in for the keyboard.
 */
#include "ui/common/form_font.h"
#include "ui/main/Frm_Annex.h"
#include "ui/main/Frm_Extended.h"
#include "ui/main/Frm_Font.h"
#include "ui/main/Frm_ToolMode.h"
#include "ui/main/FrmLanguage.h"

#include "app/feature_flags.h"
#include "app/fonts.h"
#include "app/lang_text.h"
#include "app/program_state.h"
#include "app/settings_file.h"

#include "support/file_helpers.h"
#include "support/temp_app_folder.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// Sends one KeyPress per character, with key code 0 and the character as the event text, and no
// key release. sendEvent is synchronous, so whatever the widget does with the text has happened by
// the time this returns.
void Type(QWidget* w, const QString& text) {
    for (QChar ch : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(w, &press);
    }
}

// Language 6 has no entry among the combo's five, so nothing is selected and the labels fall back
// to English. Pressing OK with no choice must leave index 6 and report no change.
TEST(FrmLanguageDialog, NoEntryForSpanishAndOkWithoutChoiceKeepsIt) {
    TempAppFolder folder;
    ResetLangTextCache();
    SetCurrentLanguage(6, "spanish.ini");
    {
        FrmLanguage dlg;
        EXPECT_EQ(dlg.Combo1->count(), 5);
        EXPECT_EQ(dlg.Combo1->currentIndex(), -1);
        EXPECT_FALSE(dlg.Label1->text().isEmpty());   // English fall-back
        EXPECT_FALSE(dlg.CommandOK->text().isEmpty());
        EXPECT_EQ(dlg.CommandCancel->text(), GetLangText(90001));
        dlg.CommandOK->click();
        EXPECT_FALSE(dlg.languageChanged());
        EXPECT_EQ(Program().LanguageIndex, 6);
    }
    {
        // Creates German.ini, with a single section, in the temporary language folder. The next
        // block expects combo index 3 to give LanguageIndex 4 with that path.
        QFile german(folder.file("language/German.ini"));
        ASSERT_TRUE(german.open(QIODevice::WriteOnly));
        german.write("[OTHER]\r\n");
    }
    {
        FrmLanguage dlg;
        dlg.Combo1->setCurrentIndex(3);
        dlg.CommandOK->click();
        EXPECT_TRUE(dlg.languageChanged());
        EXPECT_EQ(Program().LanguageIndex, 4);
        EXPECT_EQ(Program().LangFilePath, "\\language\\German.ini");
    }
    {
        FrmLanguage dlg;
        dlg.Combo1->setCurrentIndex(4);   // Russian, which does not ship: English
        dlg.CommandOK->click();
        EXPECT_TRUE(dlg.languageChanged());
        // Index 4 names a language whose file is absent here, so the choice falls back to index 1
        // with the English file.
        EXPECT_EQ(Program().LanguageIndex, 1);
        EXPECT_EQ(Program().LangFilePath, "\\language\\english.ini");
    }
    SetCurrentLanguage(1, "english.ini");
}

TEST(FrmFontDialog, TypedNameInOtherCaseSelectsTheFace) {
    TempAppFolder folder(false);
    Program().FontName = "Arial";
    Frm_Font dlg(nullptr, {"Arial", "Noto Sans", "DejaVu Serif"});
    EXPECT_EQ(dlg.selectedEntry(), 0);
    // The font name is Arial, so entry 0 starts selected. Lower-case typing still matches "Noto
    // Sans", and the later "x" makes "noto sansx", which matches nothing and keeps entry 1. OK
    // stores the face as the list spells it.
    dlg.Combo1->lineEdit()->clear();
    Type(dlg.Combo1->lineEdit(), "noto sans");
    EXPECT_EQ(dlg.selectedEntry(), 1);
    Type(dlg.Combo1->lineEdit(), "x");   // no match: the selection stays
    EXPECT_EQ(dlg.selectedEntry(), 1);
    dlg.CommandOK->click();
    EXPECT_EQ(Program().FontName, "Noto Sans");
    EXPECT_TRUE(Program().FontChanged);
}

TEST(SetFormFont, FaceReachesControlsButNotMenusOrToolbars) {
    Program().FontName = "Some Face";
    QMainWindow w;
    auto* label = new QLabel("x");
    auto* grid = new QTableView;
    auto* central = new QWidget;
    label->setParent(central);
    grid->setParent(central);
    auto* button = new QPushButton("b", central);
    w.setCentralWidget(central);
    QToolBar* bar = w.addToolBar("t");
    QAction* act = bar->addAction("a");
    w.menuBar()->addMenu("m");
    const QString before = w.menuBar()->font().family();
    const int size = label->font().pointSize();

    // Only the family changes: label, button and grid take the face and keep their point size,
    // while the menu bar and the tool button keep the family captured in `before`.
    Set_Form_Font(&w);
    EXPECT_EQ(label->font().family(), "Some Face");
    EXPECT_EQ(label->font().pointSize(), size);
    EXPECT_EQ(button->font().family(), "Some Face");
    EXPECT_EQ(grid->font().family(), "Some Face");
    EXPECT_EQ(w.menuBar()->font().family(), before);
    EXPECT_EQ(bar->widgetForAction(act)->font().family(), before);
    Program().FontName.clear();
}

TEST(FeatureFlagDialogs, CancelStoresNothingAndOkWritesTheFile) {
    TempAppFolder folder(false);
    // With an empty folder, every Annex box starts unchecked. Cancel must neither write Init.EXT
    // nor apply anything. The final file expects the Annex box 6 at byte 11 and the Extended box 1
    // at byte 1, with every other byte zero.
    Load_Extended_File();
    {
        Frm_Annex dlg;
        for (QCheckBox* box : dlg.Check1) EXPECT_FALSE(box->isChecked());
        dlg.Check1[6]->setChecked(true);
        dlg.CommandCancel->click();
        EXPECT_FALSE(QFile::exists(folder.file("Init.EXT")));
        EXPECT_FALSE(Program().AnnexApplied);
    }
    {
        Frm_Annex dlg;
        dlg.Check1[6]->setChecked(true);
        dlg.CommandOK->click();
        EXPECT_TRUE(Program().AnnexApplied);
        EXPECT_TRUE(SatelliteMenuVisible());
    }
    {
        Frm_Extended dlg;
        dlg.CheckBox1[1]->setChecked(true);
        dlg.CommandOK->click();
    }
    QByteArray expected(kFeatureFlagCount, '\0');
    expected[1] = 1;
    expected[11] = 1;
    EXPECT_EQ(ReadFile(folder.file("Init.EXT")), expected);
}

TEST(FrmToolModeDialog, ShowsStoredFlagsAndOkStoresThem) {
    TempAppFolder folder(false);
    // A stored 2 still shows as checked. After OK, the box that stays checked is stored as 1, not
    // 2, and the cleared one is written to the settings file as "0".
    Settings().SameName = 2;
    Settings().blind = 1;
    Frm_ToolMode dlg;
    EXPECT_TRUE(dlg.Check1[0]->isChecked());
    EXPECT_TRUE(dlg.Check1[1]->isChecked());
    dlg.Check1[1]->setChecked(false);
    dlg.CommandOK->click();
    EXPECT_EQ(Settings().SameName, 1);
    EXPECT_EQ(Settings().blind, 0);
    EXPECT_EQ(ReadSettingText("blind"), "0");
}

}   // namespace
