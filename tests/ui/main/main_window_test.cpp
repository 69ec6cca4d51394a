// The main window on the default codeplug: tree, grids, menus, grid keys and context menu, record
// moves, contact-database pages and the progress window.
#include "ui/main/frmMain.h"
#include "session/document.h"
#include "ui/editors/channels/Frm_X_CH.h"
#include "ui/main/Frm_Import.h"
#include "ui/common/FrmProgress.h"
#include "ui/main/Frm_ShowProgress.h"
#include "ui/main/grid_corner.h"
#include "ui/main/grid_model.h"
#include "ui/main/list_edit_menu.h"
#include "ui/main/list_tree.h"
#include "ui/main/main_hooks.h"
#include "ui/main/record_moves.h"

#include "app/bands.h"
#include "app/feature_flags.h"
#include "app/lang_text.h"
#include "app/program_state.h"
#include "app/progress.h"
#include "app/startup_state.h"
#include "exchange/csv/csv_import.h"
#include "files/files_hooks.h"
#include "model/codeplug.h"
#include "model/default_channel.h"
#include "model/default_codeplug.h"
#include "model/edit_state.h"
#include "model/grid_captions.h"
#include "model/grid_rows.h"
#include "model/table_sets.h"

#include "support/fake_messages.h"
#include "support/host_state_guard.h"
#include "support/temp_app_folder.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QHeaderView>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QShortcut>
#include <QStyledItemDelegate>
#include <QSettings>
#include <QStackedWidget>
#include <QTableView>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>
#include <QWheelEvent>
#include <QFontMetrics>
#include <QHeaderView>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>

namespace {

// A fresh default codeplug and window in a temporary program folder for each case; the three table
// sets are allocated once for the executable.
class MainWindowTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { AllocateTableSets(); }
    // Program state, edit flags, the open document and the default codeplug are reset and any
    // stored placement removed before frmMain is built, so each window starts from the same state.
    void SetUp() override {
        ResetProgramState();
        InitEditFlags();
        OpenDocument().Reset();
        InitData(NoMessagesExpected());
        ClearPlacement();
        window_ = std::make_unique<frmMain>(messages_);
        window_->resize(1000, 700);
    }
    // The window is destroyed before the language cache is cleared.
    void TearDown() override {
        window_.reset();
        ResetLangTextCache();
    }
    // Removes the Settings group of the window's QSettings store, where its placement is kept.
    static void ClearPlacement() {
        QSettings s(QStringLiteral("TZ6240II"), QStringLiteral("TZ6240II"));
        s.remove(QStringLiteral("Settings"));
    }

    frmMain& W() { return *window_; }
    ListGridModel& Model(int16_t list) { return *W().GridModel(list); }
    QString Cell(int16_t list, int32_t row, int16_t col) { return Model(list).Text(row, col); }
    // Renders the expected text apart from the grid model: the grid row becomes a record index for
    // the current contact page, then GetGridRowTexts gives the column; value() yields an empty
    // string for a column past the end.
    QString Expected(int16_t list, int32_t row, int16_t col) {
        return GetGridRowTexts(Cur(), list, RecordIndexOfRow(list, row, Editing().ContactPage)).value(col);
    }
    // ASSERT_NE inside this void helper leaves only the helper on failure; the calling test
    // carries on.
    void Click(const QString& key) {
        QTreeWidgetItem* node = FindTreeNode(W().Tree(), key);
        ASSERT_NE(node, nullptr) << key.toStdString();
        W().tvTreeView_NodeClick(node);
    }
    // Only a key press is sent, synchronously, to the grid itself; no release follows.
    void Key(int16_t list, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QKeyEvent press(QEvent::KeyPress, key, modifiers);
        QApplication::sendEvent(W().Grid(list), &press);
    }
    // Marks a channel as used, with a name and a receive frequency stepped by 0.0125 per index, so
    // index 2 gets 430.150.
    static void UseChannel(int index, const char* name) {
        ChannelData& ch = Cur().ChannelDadas[static_cast<size_t>(index)];
        ch.Valid = 1;
        ch.Name = name;
        ch.RX_Fre = 430.125 + index * 0.0125;
    }
    // Fills a zone's member list with the given channel indices and -1 in every unused place; both
    // working channels become the first member, or 0 for an empty list.
    static void UseZone(int index, const char* name, std::initializer_list<int16_t> members) {
        Zone& z = Cur().Zones[static_cast<size_t>(index)];
        z.Valid = 1;
        z.ZoneName = name;
        z.CH_Count = static_cast<int16_t>(members.size());
        z.CH_Index.fill(-1);
        int k = 0;
        for (int16_t m : members) z.CH_Index[static_cast<size_t>(k++)] = m;
        z.CurWorkCH = members.size() ? *members.begin() : 0;
        z.CurWorkCH_Sub = z.CurWorkCH;
    }
    // Only the first CH_Count entries are members; the -1 fill after them is left out.
    static std::vector<int16_t> Members(int index) {
        const Zone& z = Cur().Zones[static_cast<size_t>(index)];
        return std::vector<int16_t>(z.CH_Index.begin(), z.CH_Index.begin() + z.CH_Count);
    }

    TempAppFolder folder_;
    FakeMessages messages_;
    std::unique_ptr<frmMain> window_;
};

// Lists the TreeKeyRole keys of an item's direct children in tree order.
QStringList ChildKeys(QTreeWidgetItem* item) {
    QStringList keys;
    for (int i = 0; i < item->childCount(); ++i) keys << item->child(i)->data(0, TreeKeyRole).toString();
    return keys;
}

// ---- Tree ------------------------------------------------------------------------------------------

TEST_F(MainWindowTest, TreeHoldsEveryListInItsGroupAndOrder) {
    QTreeWidget* tree = W().Tree();
    ASSERT_EQ(tree->topLevelItemCount(), 1);
    QTreeWidgetItem* root = tree->topLevelItem(0);
    EXPECT_EQ(root->text(0), QStringLiteral("TZ6240II"));
    EXPECT_EQ(ChildKeys(root), (QStringList{"NP", "ND", "NA"}));
    EXPECT_EQ(ChildKeys(FindTreeNode(tree, "NP")), (QStringList{"N0", "N2", "N3", "N19", "N6", "N13", "N18", "N20",
                                                                "N21", "N26", "N27", "N28", "N29", "N33"}));
    // The English file has no texts 12035..12039: no nodes for them.
    EXPECT_EQ(ChildKeys(FindTreeNode(tree, "ND")),
              (QStringList{"N34", "N1", "N5", "N12", "N15", "N32", "N16", "N8", "N17", "N30", "N31"}));
    EXPECT_EQ(ChildKeys(FindTreeNode(tree, "NA")), (QStringList{"N4", "N22", "N23", "N24"}));

    for (const QString& key : {QStringLiteral("N0"), QStringLiteral("N19"), QStringLiteral("N33")})
        EXPECT_EQ(FindTreeNode(tree, key)->text(0), GetLangText(12000 + key.mid(1).toInt())) << key.toStdString();
    // The contact database node carries 25 page nodes of 20000 records each, keyed C17 plus the
    // page number: page 24 covers 480001 to 500000.
    QTreeWidgetItem* db = FindTreeNode(tree, "N17");
    ASSERT_EQ(db->childCount(), 25);
    EXPECT_TRUE(db->isExpanded());
    EXPECT_EQ(db->child(0)->data(0, TreeKeyRole).toString(), "C170");
    EXPECT_EQ(db->child(0)->text(0), "1---20000");
    EXPECT_EQ(db->child(24)->data(0, TreeKeyRole).toString(), "C1724");
    EXPECT_EQ(db->child(24)->text(0), "480001---500000");
    // Keys N7 and N9 have no node in this tree.
    EXPECT_EQ(FindTreeNode(tree, "N7"), nullptr);
    EXPECT_EQ(FindTreeNode(tree, "N9"), nullptr);
}

TEST_F(MainWindowTest, TheTreeStartsWideEnoughForTheNodeTextsItShows) {
    W().show();
    QApplication::processEvents();
    QTreeWidget* tree = W().Tree();
    // resizeColumnToContents makes the column as wide as its widest shown text, so a viewport at
    // least that wide shows every text whole.
    tree->resizeColumnToContents(0);
    EXPECT_GE(tree->viewport()->width(), tree->columnWidth(0));
    EXPECT_GE(tree->width(), 184);   // never narrower than the layout's 2760 twips

    // Every group opened, the longest names ("Digital Contact Database") beside the scroll bar
    // that the open tree needs: nothing is cut.
    tree->expandAll();
    QApplication::processEvents();
    // The opened tree must need a vertical scroll bar, so that the width check below includes the
    // room the bar takes.
    ASSERT_TRUE(tree->verticalScrollBar()->isVisible());
    tree->resizeColumnToContents(0);
    EXPECT_GE(tree->viewport()->width(), tree->columnWidth(0));
    const QTreeWidgetItem* db = FindTreeNode(tree, "N17");
    EXPECT_EQ(db->text(0), GetLangText(12017));
    EXPECT_LE(tree->visualItemRect(db).right(), tree->viewport()->width());
}

// ParseTreeNodeKey is checked without a window. N plus a number shows a list, and the list need
// not equal the number (N32 gives 20, N33 gives 7). C17 plus a page from 0 to 24 shows that page.
// N20 and N34 are commands. Out-of-range, non-numeric and group keys give Nothing.
TEST(TreeNodeKeys, WhatAClickDoes) {
    struct Case {
        const char* key;
        TreeNodeAction::Kind kind;
        int list;
        int page;
        int node;
    };
    const Case cases[] = {
        {"N0", TreeNodeAction::ShowList, 0, 0, -1},    {"N19", TreeNodeAction::ShowList, 19, 0, -1},
        {"N32", TreeNodeAction::ShowList, 20, 0, -1},  {"N33", TreeNodeAction::ShowList, 7, 0, -1},
        {"C175", TreeNodeAction::ShowPage, 17, 5, -1}, {"C1724", TreeNodeAction::ShowPage, 17, 24, -1},
        {"C1725", TreeNodeAction::Nothing, -1, 0, -1}, {"C17x", TreeNodeAction::Nothing, -1, 0, -1},
        {"N20", TreeNodeAction::Command, -1, 0, 20},   {"N34", TreeNodeAction::Command, -1, 0, 34},
        {"N25", TreeNodeAction::Nothing, -1, 0, -1},   {"N99", TreeNodeAction::Nothing, -1, 0, -1},
        {"NR", TreeNodeAction::Nothing, -1, 0, -1},    {"NP", TreeNodeAction::Nothing, -1, 0, -1},
    };
    for (const Case& c : cases) {
        const TreeNodeAction a = ParseTreeNodeKey(QString::fromLatin1(c.key));
        EXPECT_EQ(a.kind, c.kind) << c.key;
        EXPECT_EQ(a.list, c.list) << c.key;
        // The page is checked only for ShowPage results.
        if (c.kind == TreeNodeAction::ShowPage) {
            EXPECT_EQ(a.page, c.page) << c.key;
        }
        EXPECT_EQ(a.node, c.node) << c.key;
    }
}

TEST_F(MainWindowTest, ChoosingListsShowsTheirGridAndTheMoveButtonsOnlyForMovableLists) {
    // Every grid sits in one QStackedWidget, so the shown list is its current widget.
    auto* stack = qobject_cast<QStackedWidget*>(W().Grid(0)->parentWidget());
    ASSERT_NE(stack, nullptr);
    QAction* up = W().ToolButton("T_Up");
    EXPECT_EQ(Editing().EditKind, 0);
    EXPECT_TRUE(up->isVisible());

    const struct {
        const char* key;
        int16_t list;
        bool moves;
    } cases[] = {{"N3", 3, false}, {"N19", 19, true}, {"N32", 20, false}, {"N33", 7, false}, {"N2", 2, true}};
    // The cases run in order and leave list 2 shown; the command and group clicks after the loop
    // keep EditKind at 2.
    for (const auto& c : cases) {
        Click(c.key);
        EXPECT_EQ(Editing().EditKind, c.list) << c.key;
        EXPECT_EQ(stack->currentWidget(), W().Grid(c.list)) << c.key;
        EXPECT_EQ(up->isVisible(), c.moves) << c.key;
        EXPECT_EQ(W().ToolButton("T_Down")->isVisible(), c.moves) << c.key;
    }
    // Settings nodes open their window when one is registered; group nodes do nothing.
    int opened = 0;
    W().SetNodeCommand(21, [&](QWidget* owner) {
        EXPECT_EQ(owner, &W());
        ++opened;
    });
    Click("N21");
    Click("NP");
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(Editing().EditKind, 2);
}

// ---- Grids -----------------------------------------------------------------------------------------

TEST_F(MainWindowTest, GridsHaveTheShapeCaptionsLabelsAndRowsOfTheirLists) {
    // The grid numbering counts a header row and column 0, so the model has one row and one column
    // fewer, and model column c - 1 carries caption c.
    for (int16_t k = 0; k < ListKindCount; ++k) {
        const ListGridModel& m = Model(k);
        EXPECT_EQ(m.rowCount(), GridRowCount(k) - 1) << k;
        EXPECT_EQ(m.columnCount(), GridColumnCount(k) - 1) << k;
        const QStringList captions = GetGridHeadTexts(k, GridColumnCount(k));
        for (int c = 1; c < GridColumnCount(k); ++c)
            EXPECT_EQ(m.headerData(c - 1, Qt::Horizontal).toString(), captions[c]) << k << "/" << c;
    }
    EXPECT_EQ(Model(0).headerData(0, Qt::Vertical).toString(), "1");
    // Row labels after the 4000 channels name the two VFO rows.
    EXPECT_EQ(Model(0).headerData(4000, Qt::Vertical).toString(), "VFO A");
    EXPECT_EQ(Model(0).headerData(4001, Qt::Vertical).toString(), "VFO B");
    // List 13 has 101 rows; the label of the last one comes from GetRowNoText.
    EXPECT_EQ(Model(13).rowCount(), 101);
    EXPECT_EQ(Model(13).headerData(100, Qt::Vertical).toString(), GetRowNoText(13, 101, 0));

    // The corner above the labels shows the caption of column 0, drawn as a header section.
    for (int16_t k : {0, 5, 17, 20}) {
        QAbstractButton* corner = GridCorner(W().Grid(k));
        ASSERT_NE(corner, nullptr) << k;
        EXPECT_EQ(corner->text(), GetGridHeadTexts(k, GridColumnCount(k))[0]) << k;
    }
    EXPECT_EQ(GridCorner(W().Grid(0))->text(), GetLangText(10000));
    // Grabs taken before and after the caption is emptied must differ, which shows that the corner
    // paints its own text.
    W().resize(600, 400);
    W().show();
    QAbstractButton* corner = GridCorner(W().Grid(0));
    ASSERT_GT(corner->width(), 0);
    const QImage captioned = corner->grab().toImage();
    SetGridCornerCaption(W().Grid(0), QString());
    EXPECT_NE(corner->grab().toImage(), captioned);

    // Rows of the default codeplug as the renderer gives them, for every list shown.
    for (int16_t k : {0, 1, 2, 3, 4, 5, 6, 7, 8, 12, 13, 15, 16, 17, 18, 19, 20})
        for (int32_t row : {1, 2, GridRowCount(k) - 1})
            for (int16_t c = 1; c < GridColumnCount(k) - 1; ++c)
                EXPECT_EQ(Cell(k, row, c), Expected(k, row, c)) << k << "/" << row << "/" << c;
    EXPECT_FALSE(Cell(5, 1, 2).isEmpty());   // contact 1 of the default codeplug

    // Columns hidden in every case; the contact columns follow the feature flags.
    EXPECT_TRUE(W().Grid(1)->isColumnHidden(1));
    EXPECT_TRUE(W().Grid(2)->isColumnHidden(0) && W().Grid(2)->isColumnHidden(1));
    EXPECT_TRUE(W().Grid(3)->isColumnHidden(2));
    EXPECT_TRUE(W().Grid(12)->isColumnHidden(2));
    EXPECT_TRUE(W().Grid(5)->isColumnHidden(3));
    EXPECT_FALSE(W().Grid(17)->isColumnHidden(3));
    // 1200 twips give 80 pixels at 15 twips a pixel, the ratio every twip check in this file works
    // out to.
    EXPECT_EQ(W().Grid(0)->columnWidth(0), 80);   // 1200 twips
}

// Grids are built when first used: one built after the page changed takes the window's row
// heights, column layout and page as one built at the start would.
TEST_F(MainWindowTest, GridsBuiltLateTakeTheLayoutAndPageOfTheWindow) {
    // Page 3 is set before any grid is built; the first row label of that page is 3 * 20000 + 1 =
    // 60001.
    Editing().ContactPage = 3;
    for (int16_t k : {ListChannels, ListContacts, ListContactDatabase}) {
        const QTableView* view = W().Grid(k);
        // The row height is the font height plus 8 pixels, even for a grid built late.
        EXPECT_EQ(view->verticalHeader()->defaultSectionSize(), QFontMetrics(view->font()).height() + 8) << k;
        EXPECT_EQ(view->isColumnHidden(3), k == ListContacts) << k;   // column 4 of the contacts by its flag
    }
    EXPECT_EQ(Model(ListContactDatabase).headerData(0, Qt::Vertical).toString(), "60001");
}

// Each caption is split into words, and every word must be narrower than its column; hidden
// columns and the model's last column are skipped.
TEST_F(MainWindowTest, NoShownColumnCutsAWordOfItsCaption) {
    for (int16_t k = 0; k < ListKindCount; ++k) {
        const QTableView* view = W().Grid(k);
        const QFontMetrics metrics(view->horizontalHeader()->font());
        for (int c = 0; c < Model(k).columnCount() - 1; ++c) {
            if (view->isColumnHidden(c)) continue;
            for (const QString& word :
                 Model(k).headerData(c, Qt::Horizontal).toString().split(u' ', Qt::SkipEmptyParts))
                EXPECT_GT(view->columnWidth(c), metrics.horizontalAdvance(word))
                    << k << "/" << c << " " << word.toStdString();
        }
    }
}

// The model keeps the text drawn for a row until the grid is refilled.
TEST_F(MainWindowTest, GridsShowWhatWasDrawnLastUntilRefilled) {
    UseChannel(0, "First");
    W().ShowRow(0, 1);
    EXPECT_EQ(Cell(0, 1, 8), "First");
    Cur().ChannelDadas[0].Name = "Changed";
    EXPECT_EQ(Cell(0, 1, 8), "First");   // not bound to the table
    W().ReShow_GridData(0);
    EXPECT_EQ(Cell(0, 1, 8), "Changed");

    // Only rows that were asked for are rendered; a refill forgets them all.
    W().ReShow_GridData(17);
    EXPECT_EQ(Model(17).DrawnRowCount(), 0);
    // Reading a cell renders its row, so DrawnRowCount goes from 0 to 1.
    Cell(17, 5, 1);
    EXPECT_EQ(Model(17).DrawnRowCount(), 1);

    // The row renderer writes through the grid's cells.
    Cur().ChannelDadas[1].Valid = 1;
    Cur().ChannelDadas[1].Name = "Second";
    // Grid row 2 is record index 1, so its colours are compared with GetGridRowColours for index
    // 1.
    ShowGridRow(Cur(), 0, 2, Model(0));
    EXPECT_EQ(Cell(0, 2, 8), "Second");
    EXPECT_EQ(Model(0).Colour(2, 5), GetGridRowColours(Cur(), 0, 1)[5]);
}

TEST_F(MainWindowTest, ContactDatabasePages) {
    ContactDatabase& db = Cur().RX_Contacts;
    // Record index 100000 is the first record of page 5 (5 * 20000), labelled 100001.
    db[100000].Valid = 1;
    db[100000].Name = "Page five";
    db[100000].Code = 4711;
    Click("C175");
    EXPECT_EQ(Editing().ContactPage, 5);
    EXPECT_EQ(Editing().EditKind, 17);
    EXPECT_EQ(Model(17).headerData(0, Qt::Vertical).toString(), "100001");
    EXPECT_EQ(Model(17).headerData(19999, Qt::Vertical).toString(), "120000");
    // 3600 twips at 15 a pixel are 240.
    EXPECT_EQ(W().Grid(17)->columnWidth(2), 240);   // the layout stays (3600 twips)
    EXPECT_EQ(Cell(17, 1, 1), Expected(17, 1, 1));
    EXPECT_TRUE(Model(17).Text(1, 1).contains("4711") || Model(17).Text(1, 3).contains("Page five"))
        << Model(17).Text(1, 1).toStdString();

    // A page with 9999 records in use refreshes without the progress window; with 10000 it shows it.
    Click("C170");
    for (int32_t i = 0; i < 9999; ++i) db[i].Valid = 1;
    EXPECT_FALSE(GetShowPro_Main(17, 10000));
    EXPECT_FALSE(GetShowPro_Main(0, 1));
    int shown = 0;
    QString title;
    // Only Show is set on the display, so shown counts how often the progress window opened and
    // title keeps the last title given.
    ProgramProgress().SetDisplay({[&](const QString& t) { ++shown, title = t; }, {}, {}, {}, {}});
    W().ReShow_GridData(17);
    EXPECT_EQ(shown, 0);
    db[9999].Valid = 1;
    // The 10000th record in use switches GetShowPro_Main to true, and the next refill opens the
    // progress window once and closes it again.
    EXPECT_TRUE(GetShowPro_Main(-1, 10000));
    W().ReShow_GridData(17);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(title, GetLangText(30602));
    EXPECT_FALSE(ProgramProgress().ProgressShown);
    // Even a full page draws only the rows that are shown.
    EXPECT_EQ(Model(17).DrawnRowCount(), 0);
    EXPECT_EQ(Cell(17, 20000, 1), Expected(17, 20000, 1));
    // ShowListByData refills again and opens the window a second time.
    W().ShowListByData();
    EXPECT_EQ(shown, 2);
}

// The grids draw cell texts themselves where they fit on one line; the pixels must be the ones Qt's
// own item painting gives, fitted, cut short, grey, selected and focused alike.
TEST_F(MainWindowTest, GridCellsDrawAsQtDrawsThem) {
    UseChannel(0, "Alpha");
    UseChannel(1, "A channel name far too long for its column");
    UseChannel(2, "Charlie");
    W().show();
    W().ShowListByData();
    QTableView* view = W().Grid(0);
    view->setColumnWidth(0, 18);   // every text of the first column cut short
    // Row 2 is made current and the view focused, so the selected and focused looks are in the
    // picture.
    W().SetCurrentRow(0, 2);
    view->setFocus();
    // Each picture runs pending events and grabs twice, the first grab settling the layout. A
    // plain QStyledItemDelegate swapped in gives Qt's picture, and a grab after the grid's own
    // delegate is back must match it too.
    const auto picture = [&] {
        QCoreApplication::processEvents();
        view->grab();   // lets a delayed layout of the view settle first
        return view->grab().toImage();
    };
    const QImage ours = picture();
    QAbstractItemDelegate* delegate = view->itemDelegate();
    QStyledItemDelegate plain;
    view->setItemDelegate(&plain);
    const QImage qt = picture();
    view->setItemDelegate(delegate);
    EXPECT_TRUE(ours == qt);
    EXPECT_TRUE(picture() == qt);
}

// Cells keep the texts they laid out for the next paint: a cell whose text, column width or font
// changed since must still draw as Qt draws it.
TEST_F(MainWindowTest, GridCellsDrawnAgainFollowTheirTextWidthAndFont) {
    UseChannel(0, "Alpha");
    UseChannel(1, "Bravo");
    W().show();
    W().ShowListByData();
    QTableView* view = W().Grid(0);
    const auto picture = [&] {
        QCoreApplication::processEvents();
        view->grab();
        return view->grab().toImage();
    };
    const auto asQt = [&] {
        QAbstractItemDelegate* delegate = view->itemDelegate();
        QStyledItemDelegate plain;
        view->setItemDelegate(&plain);
        const QImage qt = picture();
        view->setItemDelegate(delegate);
        return qt;
    };
    // A font three points larger is the last change.
    QFont larger = view->font();
    larger.setPointSize(larger.pointSize() + 3);
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"first paint", [] {}},
        {"renamed", [&] {
             UseChannel(0, "Alphabet");
             W().ShowListByData();
         }},
        {"narrower", [&] { view->setColumnWidth(7, 30); }},
        {"wider again", [&] { view->setColumnWidth(7, 200); }},
        {"larger font", [&] { view->setFont(larger); }},
    };
    // The changes build on each other: the larger font is tried on the renamed channel and the
    // column that was narrowed and widened again.
    for (const auto& [what, change] : changes) {
        change();
        const QImage ours = picture();
        EXPECT_TRUE(ours == asQt()) << what;
    }
}

// ---- Grid keys, context menu and record moves ------------------------------------------------------

TEST_F(MainWindowTest, DeleteAndMoveFromTheGridKeepReferences) {
    UseChannel(0, "Alpha");
    UseChannel(1, "Bravo");
    UseChannel(2, "Charlie");
    UseZone(0, "Zone A", {0, 1, 2});
    W().ShowListByData();
    Click("N0");

    // Ctrl+D on row 1: channels 1 and 2 change places and the zone follows them.
    W().SetCurrentRow(0, 1);
    Key(0, Qt::Key_D, Qt::ControlModifier);
    EXPECT_EQ(Cur().ChannelDadas[0].Name.Text(), "Bravo");
    EXPECT_EQ(Cur().ChannelDadas[1].Name.Text(), "Alpha");
    EXPECT_EQ(Cur().ChannelDadas[0].ID, 1);
    // Before the move the zone named Alpha 0, Bravo 1, Charlie 2; once they are exchanged Alpha is
    // index 1 and Bravo index 0, so the list becomes {1, 0, 2} and still names the same channels
    // in the same order.
    EXPECT_EQ(Members(0), (std::vector<int16_t>{1, 0, 2}));
    EXPECT_EQ(Cell(0, 1, 8), "Bravo");
    EXPECT_EQ(Cell(0, 2, 8), "Alpha");

    // Delete on row 3: channel 3 leaves use and leaves the zone; the zone grid is refilled.
    W().SetCurrentRow(0, 3);
    // Row 3 is channel index 2; deleting it also removes 2 from the zone, which leaves two
    // members.
    Key(0, Qt::Key_Delete);
    EXPECT_EQ(Cur().ChannelDadas[2].Valid, 0);
    EXPECT_EQ(Members(0), (std::vector<int16_t>{1, 0}));
    EXPECT_EQ(Cell(0, 3, 8), "");
    EXPECT_EQ(Cell(2, 1, 4), "2");   // the zone's member count, redrawn

    // Ctrl+Delete does nothing; Shift+Delete deletes like Delete.
    W().SetCurrentRow(0, 2);
    Key(0, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(Cur().ChannelDadas[1].Valid, 1);
    Key(0, Qt::Key_Delete, Qt::ShiftModifier);
    EXPECT_EQ(Cur().ChannelDadas[1].Valid, 0);
    EXPECT_EQ(Members(0), (std::vector<int16_t>{0}));
}

TEST_F(MainWindowTest, CtrlIInsertsOnlyChannelsWhileTheMenuAlsoInsertsContacts) {
    Cur().Contacts[1].Valid = 1;
    Cur().Contacts[1].Name = "Second";
    W().ShowListByData();
    Click("N5");
    W().SetCurrentRow(5, 2);
    Key(5, Qt::Key_I, Qt::ControlModifier);
    EXPECT_EQ(Cur().Contacts[1].Name.Text(), "Second");
    W().MenuItem("MnuLEInsert")->trigger();
    EXPECT_EQ(Cur().Contacts[2].Name.Text(), "Second");
    EXPECT_EQ(Cur().Contacts[1].Valid, 0);
    EXPECT_EQ(Cell(5, 3, 2), Expected(5, 3, 2));
    EXPECT_FALSE(Cell(5, 3, 2).isEmpty());

    UseChannel(9, "Ten");
    W().ShowListByData();
    Click("N0");
    W().SetCurrentRow(0, 10);
    Key(0, Qt::Key_I, Qt::ControlModifier);
    EXPECT_EQ(Cur().ChannelDadas[10].Name.Text(), "Ten");
    EXPECT_EQ(Cur().ChannelDadas[9].Valid, 0);
    EXPECT_EQ(Cell(0, 11, 8), "Ten");
}

TEST_F(MainWindowTest, SelectAllThenDeleteClearsEveryChannel) {
    // Channels on rows 1, 10 and 4000 are in use, the last on the final channel row.
    for (int i : {0, 9, 3999}) UseChannel(i, "Ch");
    W().ShowListByData();
    W().SetCurrentRow(0, 4001);   // on a VFO row Ctrl+A does nothing
    Key(0, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(W().CurrentRow(0), 4001);
    W().SetCurrentRow(0, 10);
    // From a channel row, Ctrl+A selects rows 1 to 4000 and puts the cursor on row 1, so the
    // Delete that follows clears every channel.
    Key(0, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(W().CurrentRow(0), 1);
    EXPECT_EQ(W().SelectionEndRow(0), 4000);
    Key(0, Qt::Key_Delete);
    for (int i : {0, 9, 3999}) EXPECT_EQ(Cur().ChannelDadas[static_cast<size_t>(i)].Valid, 0) << i;
    EXPECT_EQ(Cell(0, 4000, 1), Expected(0, 4000, 1));
}

TEST_F(MainWindowTest, ToolbarMovesFollowTheRecordAndKeepReferences) {
    // Zone A holds channel 1, Zone B holds channel 0, and the first zone bar points at zone index
    // 1.
    UseChannel(0, "Alpha");
    UseChannel(1, "Bravo");
    UseZone(0, "Zone A", {1});
    UseZone(1, "Zone B", {0});
    Cur().ZONE_BARS[0].Zone = 1;
    W().ShowListByData();

    Click("N2");
    W().SetCurrentRow(2, 2);
    // Up on zone row 2 exchanges the two zones, and the zone bar that named index 1 now names 0.
    W().tbToolBar_ButtonClick("T_Up");
    EXPECT_EQ(Cur().Zones[0].ZoneName.Text(), "Zone B");
    EXPECT_EQ(Cur().Zones[0].ID, 1);
    EXPECT_EQ(W().CurrentRow(2), 1);   // the cursor follows the zone
    EXPECT_EQ(Cur().ZONE_BARS[0].Zone, 0);
    EXPECT_EQ(Cell(2, 1, 3), Expected(2, 1, 3));

    Click("N0");
    W().SetCurrentRow(0, 1);
    // Down on channel row 1 moves Alpha to index 1; Zone A's member 1 becomes 0 and Zone B's
    // member 0 becomes 1, so each zone keeps its channel.
    W().tbToolBar_ButtonClick("T_Down");
    EXPECT_EQ(Cur().ChannelDadas[1].Name.Text(), "Alpha");
    EXPECT_EQ(W().CurrentRow(0), 1);                    // on channels the cursor stays on its row
    EXPECT_EQ(Members(0), (std::vector<int16_t>{1}));   // "Zone B" keeps "Alpha"
    EXPECT_EQ(Members(1), (std::vector<int16_t>{0}));

    // Up on row 1 and Down on row 4000 do nothing.
    W().tbToolBar_ButtonClick("T_Up");
    EXPECT_EQ(Cur().ChannelDadas[0].Name.Text(), "Bravo");
    W().SetCurrentRow(0, 4000);
    W().tbToolBar_ButtonClick("T_Down");
    EXPECT_EQ(W().CurrentRow(0), 4000);
}

// Move_RecordDown and Move_RecordUp work on the codeplug without a window; 4003 is the channel
// grid's row count in grid numbering: a header row, 4000 channel rows and two VFO rows.
TEST(RecordMoves, RowsCursorAndScrolling) {
    AllocateTableSets();
    OpenDocument().Reset();
    InitData(NoMessagesExpected());
    Codeplug& set = Cur();
    set.ChannelDadas[3998].Valid = 1;
    set.ChannelDadas[3999].Valid = 1;
    set.ChannelDadas[3999].Name = "Last";

    // Row 3999 is index 3998; moving it down exchanges it with index 3999, so the name Last lands
    // at 3998 while the cursor stays on row 3999 with the whole row selected.
    RecordMove m = Move_RecordDown(set, ListChannels, 3999, 4003);
    EXPECT_TRUE(m.moved);
    EXPECT_EQ(set.ChannelDadas[3998].Name.Text(), "Last");
    EXPECT_EQ(m.currentRow, 3999);
    EXPECT_TRUE(m.selectWholeRow);
    // Row 4000, the last channel, does not move down into the VFO rows, and row 1 does not move
    // up.
    EXPECT_FALSE(Move_RecordDown(set, ListChannels, 4000, 4003).moved);
    EXPECT_FALSE(Move_RecordUp(set, ListChannels, 1).moved);
    // The scan list move is refused, and zone row 250 of 251 does not move down.
    EXPECT_FALSE(Move_RecordUp(set, ListScanLists, 5).moved);
    EXPECT_FALSE(Move_RecordDown(set, ListZones, 250, 251).moved);
    // VFO B up exchanges the two VFOs; VFO A never changes places with channel 4000.
    set.ChannelDadas[4000].Name = "VFO-A";
    EXPECT_TRUE(Move_RecordUp(set, ListChannels, 4002).moved);
    EXPECT_EQ(set.ChannelDadas[4001].Name.Text(), "VFO-A");
    EXPECT_FALSE(Move_RecordUp(set, ListChannels, 4001).moved);
    // On roaming channels the cursor follows the record, from row 1 to row 2.
    m = Move_RecordDown(set, ListRoamingChannels, 1, 251);
    EXPECT_EQ(m.currentRow, 2);

    // The current row comes to the middle of the view, or the last page shows.
    EXPECT_EQ(CenteredTopRow(100, 20, 4003), 91);
    EXPECT_EQ(CenteredTopRow(3, 20, 4003), 1);
    EXPECT_EQ(CenteredTopRow(4000, 20, 4003), 3983);
}

TEST_F(MainWindowTest, MouseWheelMovesOneRowOnlyForAPlainNotch) {
    QTableView* grid = W().Grid(0);
    W().show();
    W().SetCurrentRow(0, 10);
    const auto wheel = [&](int delta, Qt::KeyboardModifiers modifiers) {
        QWheelEvent e(QPointF(10, 10), grid->viewport()->mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(0, delta),
                      Qt::NoButton, modifiers, Qt::NoScrollPhase, false);
        QApplication::sendEvent(grid->viewport(), &e);
    };
    // A plain notch of -120 moves one row down, and +120 moves one row up.
    wheel(-120, Qt::NoModifier);
    EXPECT_EQ(W().CurrentRow(0), 11);
    wheel(120, Qt::NoModifier);
    wheel(120, Qt::NoModifier);
    EXPECT_EQ(W().CurrentRow(0), 9);
    // A double notch and notches with Ctrl or Shift leave the row where it was.
    wheel(-240, Qt::NoModifier);
    wheel(-120, Qt::ControlModifier);
    wheel(-120, Qt::ShiftModifier);
    EXPECT_EQ(W().CurrentRow(0), 9);
}

TEST_F(MainWindowTest, EnterAndDoubleClickOpenTheListEditorAndRedrawTheRowItEndsOn) {
    UseChannel(4, "Five");
    UseChannel(5, "Six");
    W().ShowListByData();
    std::vector<int32_t> opened;
    // The editor hook receives the row it opens on and returns the row it ended on; the grid
    // redraws that row, so the rename of index 5 shows on row 6.
    W().SetListEditor(0, [&](QWidget*, int32_t row) {
        opened.push_back(row);
        Cur().ChannelDadas[5].Name = "Edited";
        return 6;   // paged on to the next record
    });
    W().SetCurrentRow(0, 5);
    Key(0, Qt::Key_Return);
    ASSERT_EQ(opened, (std::vector<int32_t>{5}));
    EXPECT_EQ(Cell(0, 6, 8), "Edited");
    // While the window is busy, a double-click does not open the editor.
    W().SetBusy(true);
    W().Grid_DblClick(0);
    EXPECT_EQ(opened.size(), 1u);
}

TEST_F(MainWindowTest, ChannelEditorOpensFromTheGridStoresAndStepsWithTheRowsRedrawn) {
    UseChannel(4, "Five");
    UseChannel(5, "Six");
    W().ShowListByData();
    W().SetCurrentRow(0, 5);
    bool ran = false;
    // The dialog is modal: the steps run once its event loop has started.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<Frm_X_CH*>(QApplication::activeModalWidget());
        // ASSERT_NE leaves only the lambda on failure; ran shows afterwards whether the steps ran
        // at all.
        ASSERT_NE(dialog, nullptr);
        ran = true;
        EXPECT_EQ(dialog->windowTitle(), GetLangText(20000) + "---5");
        dialog->Text3->setText("Renamed");
        emit dialog->Text3->textEdited("Renamed");
        dialog->Text1[0]->setText("145.12348");   // no focus change before the button
        // Next stores the shown record and steps to row 6; the typed frequency is kept rounded to
        // four decimals, 145.1235.
        dialog->Command_Next->click();
        EXPECT_EQ(dialog->windowTitle(), GetLangText(20000) + "---6");
        EXPECT_EQ(dialog->Text3->text(), "Six");
        dialog->Text3->setText("Sixth");
        emit dialog->Text3->textEdited("Sixth");
        dialog->CommandOK->click();
    });
    // Return opens the modal editor; the timer set above works the dialog from inside its event
    // loop, and Key returns once OK closes it.
    Key(0, Qt::Key_Return);
    ASSERT_TRUE(ran);
    EXPECT_EQ(Cur().ChannelDadas[4].Name.Text(), "Renamed");
    EXPECT_DOUBLE_EQ(Cur().ChannelDadas[4].RX_Fre, 145.1235);
    EXPECT_EQ(Cell(0, 5, 8), "Renamed");
    EXPECT_EQ(Cell(0, 6, 8), "Sixth");   // the row the editor ended on
    EXPECT_TRUE(messages_.shown().isEmpty());

    // A template never stored is shown as the channel the editor ended on would get it: its name
    // is free only there.
    const ChannelData saved = DefaultChannel;
    // DefaultChannel is a global template, saved before the change and restored after.
    DefaultChannel.Valid = 0;
    DefaultChannel.Name = "Sixth";
    ran = false;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<Frm_X_CH*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        ran = true;
        EXPECT_EQ(dialog->Text3->text(), "Sixth");
        dialog->CommandCancel->click();
    });
    W().MenuItem("MnuToolDefaultCH")->trigger();
    DefaultChannel = saved;
    EXPECT_TRUE(ran);
}

// Tool > Import first shows its note on carrying CSV files between versions; Cancel opens nothing.
TEST_F(MainWindowTest, CsvImportShowsItsNoteFirst) {
    struct Case {
        MsgResult answer;
        bool opens;
    } cases[] = {{MsgResult::Cancel, false}, {MsgResult::Ok, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.opens);
        messages_.clear();
        messages_.answer(c.answer);
        bool opened = false;
        // The timer rejects the import dialog if it opened. In the Cancel case no modal loop runs,
        // so the processEvents below fires the timer here and it cannot fire during the next case.
        QTimer::singleShot(0, [&] {
            if (auto* dialog = qobject_cast<Frm_Import*>(QApplication::activeModalWidget())) {
                opened = true;
                dialog->reject();
            }
        });
        W().MenuItem("MnuToolIn")->trigger();
        QCoreApplication::processEvents();
        EXPECT_EQ(opened, c.opens);
        ASSERT_EQ(messages_.shown().size(), 1);
        const MsgRequest note = messages_.shown().first();
        EXPECT_EQ(note.text, CsvImportNote());
        EXPECT_EQ(note.buttons, MsgButtons::OkCancel);
        EXPECT_EQ(note.icon, MsgIcon::None);
        // The note holds eight CRLF line breaks.
        EXPECT_EQ(note.text.count(QStringLiteral("\r\n")), 8);
        EXPECT_TRUE(note.text.startsWith(QStringLiteral("As the new version CPS")));
    }
}

// The enabling of the list-edit menu for a right-click, list by list.
TEST_F(MainWindowTest, ContextMenuEnablingTable) {
    UseChannel(0, "Used");
    Cur().Contacts[1].Valid = 1;   // contact 1 is the only group call; contact 2 a private call
    Cur().Contacts[1].Call_Type = 0;
    Cur().Zones[0].Valid = 1;
    Cur().Persons[0].Valid = 1;
    Cur().RX_Contacts[0].Valid = 1;
    // ClipFlag holds a copied flag per list, and only channels have one here, so of these cases
    // only channel rows other than VFO A offer paste.
    ClipFlag.fill(false);
    ClipFlag[ListChannels] = true;

    using E = ListEditEnable;
    struct Case {
        int16_t list;
        int32_t row;
        E expected;   // copy, paste, cut, del, insert, up, down
    };
    // An empty E{} means every item is disabled.
    const Case cases[] = {
        {0, 1, E{true, true, true, true, true, true, true}},
        {0, 3000, E{true, true, false, false, true, true, true}},   // a channel not in use
        {0, 4000, E{true, true, false, false, false, true, true}},
        {0, 4001, E{true, false, false, false, false, true, true}},   // VFO A
        {1, 1, E{false, false, false, true, false, false, false}},    // radio ID 1 of the defaults
        {2, 1, E{true, false, true, true, false, false, false}},
        {2, 2, E{true, false, false, false, false, false, false}},
        {5, 1, E{true, false, false, false, true, true, true}},   // the last group call
        {5, 2, E{true, false, true, true, true, true, true}},
        {13, 101, E{true, false, false, false, false, false, false}},   // the FM VFO
        {16, 1, E{}},
        {18, 1, E{}},
        {17, 1, E{false, false, false, true, false, false, false}},
        {17, 2, E{}},
        {19, 5, E{true, false, true, true, false, false, false}},
        {20, 1, E{true, false, true, true, false, false, false}},
        {7, 1, E{}},
        {8, 1, E{}},
    };
    ASSERT_EQ(Cur().Persons[0].Valid, 1);
    for (const Case& c : cases) {
        const E e = GetListEditEnable(Cur(), c.list, c.row);
        EXPECT_EQ(e, c.expected) << "list " << c.list << " row " << c.row << ": " << e.copy << e.paste << e.cut << e.del
                                 << e.insert << e.up << e.down;
    }

    // The prefab messages paste a message copied from any message list.
    ClipFlag[ListMessages10] = true;
    EXPECT_TRUE(GetListEditEnable(Cur(), ListPrefabMessages, 1).paste);

    // A right-click on a data row makes it current and sets the items; the menu runs on that row.
    frmMain::PopupSuppressed = true;
    // PopupSuppressed, set just above, keeps the context menu from opening, so a right-click only
    // sets the current row and the item states; it is cleared at the end.
    W().ReShow_GridData(0);
    W().Grid_RightClick(0, 4001, 1, QPoint());
    EXPECT_EQ(W().CurrentRow(0), 4001);
    EXPECT_TRUE(W().MenuItem("MnuLECopy")->isEnabled());
    EXPECT_FALSE(W().MenuItem("MnuLEDelete")->isEnabled());
    EXPECT_TRUE(W().MenuItem("MnuLEdown")->isEnabled());
    // The right-click on row 1 moves the current row there, so Delete then clears channel index 0.
    W().Grid_RightClick(0, 1, 1, QPoint());
    W().MenuItem("MnuLEDelete")->trigger();
    EXPECT_EQ(Cur().ChannelDadas[0].Valid, 0);
    frmMain::PopupSuppressed = false;
}

// ---- Menus, toolbar, busy state, placement, hooks ------------------------------------------------

TEST_F(MainWindowTest, MenusCarryTheirCaptionsShortcutsAndStates) {
    QMenuBar* bar = W().menuBar();
    // Visible bar entries are compared with their & markers removed.
    QStringList onBar;
    for (QAction* a : bar->actions())
        if (a->isVisible()) onBar << QString(a->text()).remove(u'&');
    EXPECT_EQ(onBar, (QStringList{GetLangText(1000), GetLangText(1060), GetLangText(1030), GetLangText(1040),
                                  GetLangText(29000), GetLangText(1020), GetLangText(1050)}));
    // The list-edit menu, with its seven items, is kept off the menu bar.
    EXPECT_FALSE(bar->actions().contains(W().ListEditMenu()->menuAction()));
    EXPECT_EQ(W().ListEditMenu()->actions().size(), 7);

    QAction* fileNew = W().MenuItem("mnuFileNew");
    EXPECT_EQ(fileNew->text(), "&" + GetLangText(1001));
    EXPECT_EQ(fileNew->shortcut(), QKeySequence(QStringLiteral("Ctrl+N")));
    EXPECT_EQ(W().MenuItem("MnuLEDelete")->shortcut(), QKeySequence(Qt::Key_Delete));
    EXPECT_EQ(QString(W().MenuItem("MnuLEInsert")->text()).remove(u'&'), GetLangText(29405));
    // Commands of later subsystems are there but disabled; built ones work.
    for (const char* name : {"MnuToolRec"}) EXPECT_FALSE(W().MenuItem(name)->isEnabled()) << name;
    for (const char* name :
         {"MnuToolUpdate",  "MnuToolBootImage", "mnuProRead",      "MnuProWrite",         "MnuModelInfo",
          "mnuFileNew",     "mnuFileOpen",      "mnuFileSave",     "mnuFileSaveAs",       "mnuFileExit",
          "MnuSetInit",     "MnuToolMode",      "MnuToolExtended", "MnuToolAnnex",        "MnuToolExport",
          "MnuViewToolBar", "MnuHelpAbout",     "MnuToolZoneHide", "MnuToolChannelAlias", "MnuToolDefaultCH",
          "MnuToolIn",      "MnuToolOut"})
        EXPECT_TRUE(W().MenuItem(name)->isEnabled()) << name;
    // The signalling editors are registered; the view settings may hide (and so disable) their items.
    for (const char* name : {"MnuViewDTMF", "MnuView2Tone"}) {
        QAction* item = W().MenuItem(name);
        const bool visible = item->isVisible();
        item->setVisible(true);
        EXPECT_TRUE(item->isEnabled()) << name;
        item->setVisible(visible);
    }
    EXPECT_TRUE(W().ToolButton("TCommRead")->isEnabled());
    EXPECT_TRUE(W().ToolButton("TNewFile")->isEnabled());
    EXPECT_EQ(W().ToolButton("TOpenFile")->toolTip(), GetLangText(1002));

    // The English edition has no Font and Language items; the test mode item needs the test mode.
    EXPECT_FALSE(W().MenuItem("MnuToolFont")->isVisible());
    EXPECT_FALSE(W().MenuItem("MnuSetLanguage")->isVisible());
    EXPECT_FALSE(W().MenuItem("MnuHelpAutoTest")->isVisible());
    EXPECT_TRUE(W().MenuItem("MnuToolAnnex")->isVisible());
    EXPECT_FALSE(W().MenuItem("MnuViewQuickHelp")->isVisible());   // no help tips loaded

    // A registered command enables its item and the toolbar button that repeats it.
    int news = 0;
    // Registering the command also enables the toolbar button that repeats it; the button and the
    // menu item each run it once, so news reaches 2.
    W().SetCommand("mnuFileNew", [&] { ++news; });
    EXPECT_TRUE(W().ToolButton("TNewFile")->isEnabled());
    W().tbToolBar_ButtonClick("TNewFile");
    fileNew->trigger();
    EXPECT_EQ(news, 2);

    // While a long job runs, what would change the codeplug is disabled; views stay.
    W().SetBusy(true);
    EXPECT_FALSE(fileNew->isEnabled());
    EXPECT_FALSE(W().ToolButton("TNewFile")->isEnabled());
    EXPECT_FALSE(W().ToolButton("T_Up")->isEnabled());
    EXPECT_FALSE(W().MenuItem("MnuToolExtended")->isEnabled());
    EXPECT_TRUE(W().MenuItem("MnuViewStatusBar")->isEnabled());
    // While busy, the toolbar click and the Delete key are ignored: news stays 2 and channel 0
    // stays in use.
    W().tbToolBar_ButtonClick("TNewFile");
    Cur().ChannelDadas[0].Valid = 1;
    W().SetCurrentRow(0, 1);
    Key(0, Qt::Key_Delete);
    EXPECT_EQ(Cur().ChannelDadas[0].Valid, 1);
    W().SetBusy(false);
    EXPECT_TRUE(fileNew->isEnabled());
    EXPECT_EQ(news, 2);

    // The view switches.
    W().show();
    // The window is shown first because Qt reports a child of a hidden window as not visible; the
    // toolbar is then toggled off and on.
    W().MenuItem("MnuViewToolBar")->trigger();
    EXPECT_FALSE(W().ToolBar()->isVisible());
    W().MenuItem("MnuViewToolBar")->trigger();
    EXPECT_TRUE(W().ToolBar()->isVisible());
}

TEST_F(MainWindowTest, ToolbarButtonsHaveLanguageTooltipsAndPicturesOfTheirOwn) {
    const struct {
        const char* key;
        int32_t tip;
    } buttons[] = {{"TNewFile", 1001},  {"TOpenFile", 1002}, {"TSaveFile", 1003},
                   {"TCommRead", 1041}, {"TCommPort", 1031}, {"TCommWrite", 1042},
                   {"TAbout", 1052},    {"T_Up", 29406},     {"T_Down", 29407}};
    QList<QImage> pictures;
    for (const auto& b : buttons) {
        QAction* button = W().ToolButton(b.key);
        ASSERT_NE(button, nullptr) << b.key;
        EXPECT_FALSE(GetLangText(b.tip).isEmpty()) << b.key;
        EXPECT_EQ(button->toolTip(), GetLangText(b.tip)) << b.key;
        // Each icon is drawn at 16 by 16 and converted to ARGB32, so pixel formats do not affect
        // the comparison with every earlier button's picture.
        const QImage picture = button->icon().pixmap(16, 16).toImage().convertToFormat(QImage::Format_ARGB32);
        EXPECT_FALSE(picture.isNull()) << b.key;
        for (qsizetype i = 0; i < pictures.size(); ++i)
            EXPECT_NE(picture, pictures[i]) << b.key << " looks like " << buttons[i].key;
        pictures << picture;
    }
}

// WithAccessKeys gives each caption of a level its own key: the first letter or digit not yet
// taken, case ignored. An existing & marker is kept and its letter taken, a lone & is doubled, and
// a caption with no free typed letter stays bare.
TEST(MenuAccessKeys, EachCaptionOfALevelGetsAKeyOfItsOwn) {
    struct Case {
        QStringList captions;
        QStringList keyed;
    } cases[] = {
        {{"File", "Model", "Settings", "Program", "Tools", "View", "Help"},
         {"&File", "&Model", "&Settings", "&Program", "&Tools", "&View", "&Help"}},
        {{"New", "Open", "Save", "Save As", "Exit"}, {"&New", "&Open", "&Save", "Save &As", "&Exit"}},
        {{"Sa&ve", "Save", "Set"}, {"Sa&ve", "&Save", "S&et"}},            // a key of its own is kept and taken
        {{"Import & Export", "Items"}, {"&Import && Export", "I&tems"}},   // a lone "&" shows as itself
        {{"5-Tone", "2-Tone", "Tone"}, {"&5-Tone", "&2-Tone", "&Tone"}},
        {{"Datei", "Drucken", "Daten"}, {"&Datei", "D&rucken", "D&aten"}},
        {{"A", "a"}, {"&A", "a"}},   // no letter left
        {{"Файл", "Фильтр"}, {"&Файл", "Ф&ильтр"}},
        {{"文件", "Zone 区"}, {"文件", "&Zone 区"}},   // no letter a keyboard types
    };
    for (const Case& c : cases) EXPECT_EQ(WithAccessKeys(c.captions), c.keyed) << c.captions.join('|').toStdString();
}

TEST_F(MainWindowTest, EveryShownMenuCaptionHasAnAccessKeyAndF10OpensTheFirstMenu) {
    // A level passes when every visible, non-separator caption has a mnemonic and no two captions
    // share one.
    const auto checkLevel = [](const QList<QAction*>& actions, const QString& level) {
        QSet<QKeySequence> keys;
        for (QAction* a : actions) {
            if (a->isSeparator() || !a->isVisible()) continue;
            const QKeySequence key = QKeySequence::mnemonic(a->text());
            EXPECT_FALSE(key.isEmpty()) << level.toStdString() << ": " << a->text().toStdString();
            EXPECT_FALSE(keys.contains(key)) << level.toStdString() << ": " << a->text().toStdString();
            keys.insert(key);
        }
    };
    QMenuBar* bar = W().menuBar();
    checkLevel(bar->actions(), "bar");
    for (QAction* a : bar->actions())
        if (a->menu()) checkLevel(a->menu()->actions(), a->text());
    checkLevel(W().ListEditMenu()->actions(), "list edit");

    W().Form_ReLoad();   // a second caption pass gives the same captions, not "&&File"
    EXPECT_EQ(W().MenuItem("mnuFile")->text(), "&" + GetLangText(1000));

    W().show();
    QShortcut* f10 = W().findChild<QShortcut*>("menuBarKey");
    ASSERT_NE(f10, nullptr);
    EXPECT_EQ(f10->key(), QKeySequence(Qt::Key_F10));
    // Emitting the F10 shortcut makes the File entry the bar's active action; any popup it opened
    // is closed afterwards.
    emit f10->activated();
    EXPECT_EQ(bar->activeAction(), W().MenuItem("mnuFile"));
    if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
}

TEST_F(MainWindowTest, PlacementIsReadAndStoredInTwips) {
    // The window is destroyed first, so the next one reads the placement written below.
    window_.reset();
    {
        QSettings s(QStringLiteral("TZ6240II"), QStringLiteral("TZ6240II"));
        s.beginGroup(QStringLiteral("Settings"));
        s.setValue("MainLeft", "1500");
        s.setValue("MainTop", "750");
        s.setValue("MainWidth", "12000");
        s.setValue("MainHeight", "9000");
    }
    window_ = std::make_unique<frmMain>(messages_);
    // At 15 twips a pixel, 1500 and 750 twips give 100 by 50, and 12000 by 9000 give 800 by 600.
    EXPECT_EQ(W().pos(), QPoint(100, 50));
    EXPECT_EQ(W().size(), QSize(800, 600));
    W().show();
    W().resize(900, 640);
    // Closing stores the size back: 900 by 640 pixels are 13500 by 9600 twips.
    W().close();
    QSettings s(QStringLiteral("TZ6240II"), QStringLiteral("TZ6240II"));
    s.beginGroup(QStringLiteral("Settings"));
    EXPECT_EQ(s.value("MainWidth").toString(), "13500");
    EXPECT_EQ(s.value("MainHeight").toString(), "9600");
}

TEST_F(MainWindowTest, CaptionAndFilesHooks) {
    EXPECT_TRUE(W().windowTitle().startsWith("TZ6240II[TZ6240II:UHF{400 - 480 MHz} VHF{136 - 174 MHz}][" +
                                             GetLangText(2012) + ":new.rdt]"))
        << W().windowTitle().toStdString();
    EXPECT_TRUE(W().windowTitle().endsWith(" " + GetLangText(2200) + " 1.00 "));

    // With the hooks connected, a document reset and refill refill the grids and rename the
    // caption; disconnecting empties the refill function, and the document goes back to new.rdt
    // for later tests.
    ConnectMainWindowHooks(W());
    Cur().ChannelDadas[0].Valid = 1;
    Cur().ChannelDadas[0].Name = "Hooked";
    OpenDocument().Reset("other.rdt", false);
    OpenDocument().GetSignals().refill();
    EXPECT_EQ(Cell(0, 1, 8), "Hooked");
    EXPECT_TRUE(W().windowTitle().contains(":other.rdt]"));
    DisconnectMainWindowHooks();
    EXPECT_FALSE(OpenDocument().GetSignals().refill);
    OpenDocument().Reset("new.rdt", false);
}

TEST_F(MainWindowTest, ScreenshotOfTheWindow) {
    UseChannel(0, "Repeater 1");
    UseChannel(1, "Simplex");
    W().ShowListByData();
    W().resize(1100, 650);
    W().show();
    QApplication::processEvents();
    const QImage image = W().grab().toImage();
    // The grab is in device pixels, so the size is scaled by devicePixelRatio; the picture is
    // saved next to the test executable.
    EXPECT_EQ(image.size(), QSize(1100, 650) * W().devicePixelRatio());
    const QString path = QDir(QCoreApplication::applicationDirPath()).filePath("main_window.png");
    EXPECT_TRUE(image.save(path)) << path.toStdString();
}

// ---- Progress --------------------------------------------------------------------------------------

class ProgressTest : public ::testing::Test {
protected:
    // A fake display records shows, bar values and closes in log, and counts event-loop calls in
    // events.
    void SetUp() override {
        ProgressDisplay d;
        d.Show = [this](const QString& title) { log << "show " + title; };
        d.SetBar = [this](int32_t bar, int32_t percent) { log << QStringLiteral("bar%1=%2").arg(bar).arg(percent); };
        d.ProcessEvents = [this] { ++events; };
        d.Close = [this] { log << "close"; };
        progress.SetDisplay(std::move(d));
        progress.Init_Progress();
    }
    void TearDown() override {
        progress.EndShow_Progress();
        progress.SetDisplay({});
    }
    Progress progress;
    QStringList log;
    int events = 0;
};

TEST_F(ProgressTest, OneStepOfThreeItemsClosesAfterTheLastWithoutReaching100) {
    progress.Add_Progress_Step(3);
    progress.Show_Progress("job");
    EXPECT_TRUE(progress.ProgressShown);
    // Each item moves bar 1 on by a third, to 33 and then 67; the third item completes the step
    // and closes the window without drawing 100, and each drawn value ran the event loop once.
    for (int i = 0; i < 3; ++i) progress.Next_Show_Progress_Index();
    EXPECT_EQ(log, (QStringList{"show job", "bar1=33", "bar1=67", "close"}));
    EXPECT_FALSE(progress.ProgressShown);
    EXPECT_EQ(events, 2);
}

TEST_F(ProgressTest, TwoStepsAndEmptyStepsAddNothing) {
    // Zero and negative item counts add no step, so only the steps of 2 and 4 items count.
    progress.Add_Progress_Step(0);
    progress.Add_Progress_Step(2);
    progress.Add_Progress_Step(-5);
    progress.Add_Progress_Step(4);
    EXPECT_EQ(progress.StepCount, 2);
    progress.Show_Progress("two");
    progress.Next_Show_Progress_Index();
    progress.Next_Show_Progress_Index();
    // The two items finish step 1 of 2: bar 0 shows 50 and the item bar starts again at 0.
    EXPECT_EQ(progress.ProgressBarValue(0), 50);
    EXPECT_EQ(progress.ProgressBarValue(1), 0);
    // Three of the four items in the second step keep the window open; the fourth closes it.
    for (int i = 0; i < 3; ++i) progress.Next_Show_Progress_Index();
    EXPECT_TRUE(progress.ProgressShown);
    progress.Next_Show_Progress_Index();
    EXPECT_FALSE(progress.ProgressShown);
    EXPECT_EQ(log.last(), "close");

    // Counting many items runs the event loop at most once per percent.
    progress.Init_Progress();
    progress.Add_Progress_Step(500000);
    events = 0;
    progress.Show_Progress("many");
    // 499999 of 500000 items run the event loop at most 101 times and leave the window open.
    for (int i = 0; i < 499999; ++i) progress.Next_Show_Progress_Index();
    EXPECT_LE(events, 101);
    EXPECT_TRUE(progress.ProgressShown);
    log.clear();
    progress.EndShow_Progress();
    progress.EndShow_Progress();   // when not shown: nothing
    EXPECT_EQ(log, (QStringList{"close"}));
}

// Each job shows the progress window from the start: its own title and both bars empty, however
// far the last job went.
// Both progress windows are wide enough for their captions: the list progress takes the main
// window's long caption, the transfer window a caption of its mode or the one its starter sets.
TEST_F(MainWindowTest, ProgressWindowsShowTheirWholeCaption) {
    // fits shows the window and compares its width with the title measured in the window's font
    // made bold.
    const auto fits = [](QWidget& window) {
        window.show();
        QApplication::processEvents();
        QFont bold = window.font();
        bold.setBold(true);
        return window.width() > QFontMetrics(bold).horizontalAdvance(window.windowTitle());
    };
    W().show();
    ProgramProgress().Init_Progress();
    ProgramProgress().Add_Progress_Step(2);
    ProgramProgress().Show_Progress("Loading");
    Frm_ShowProgress* lists = ShownProgressWindow();
    ASSERT_NE(lists, nullptr);
    EXPECT_EQ(lists->windowTitle(), W().windowTitle());
    EXPECT_TRUE(fits(*lists));
    ProgramProgress().EndShow_Progress();

    for (const QString& caption :
         {QString(), QStringLiteral("Write data to the radio, please do not switch it off or pull the cable")}) {
        // The transfer window is tried with the caption it gets from its start data and again with
        // a long caption set afterwards.
        FrmProgress transfer(ProgressStart{1, {}, {}});
        if (!caption.isEmpty()) transfer.setWindowTitle(caption);
        EXPECT_TRUE(fits(transfer)) << transfer.windowTitle().toStdString();
        transfer.Unload();
    }
}

TEST_F(MainWindowTest, ProgressWindowShowsEachJobFromTheStart) {
    W().show();
    ProgramProgress().Init_Progress();
    ProgramProgress().Add_Progress_Step(1);
    ProgramProgress().Add_Progress_Step(4);
    ProgramProgress().Show_Progress("First");
    // The first item completes the one-item step, so bar 0 shows 50; the second is one of four
    // items, so the item bar shows 25.
    ProgramProgress().Next_Show_Progress_Index();
    ProgramProgress().Next_Show_Progress_Index();
    Frm_ShowProgress* first = ShownProgressWindow();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->ProgressBar1[0]->value(), 50);
    EXPECT_EQ(first->ProgressBar1[1]->value(), 25);
    ProgramProgress().EndShow_Progress();
    EXPECT_EQ(ShownProgressWindow(), nullptr);
    EXPECT_FALSE(first->isVisible());

    // The list progress window takes the main window's title, which is set here before the second
    // job.
    W().setWindowTitle("Second file");
    ProgramProgress().Init_Progress();
    ProgramProgress().Add_Progress_Step(3);
    ProgramProgress().Show_Progress("Second");
    Frm_ShowProgress* second = ShownProgressWindow();
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(second->isVisible());
    EXPECT_EQ(second->Label1->text(), "Second");
    EXPECT_EQ(second->windowTitle(), "Second file");
    EXPECT_EQ(second->ProgressBar1[0]->value(), 0);
    EXPECT_EQ(second->ProgressBar1[1]->value(), 0);
    // Only one progress window is visible at a time.
    int shown = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == "Frm_ShowProgress" && w->isVisible()) ++shown;
    EXPECT_EQ(shown, 1);
    ProgramProgress().EndShow_Progress();
    EXPECT_FALSE(W().Busy());
}

// The bars draw a kept picture of a look they showed before: it must be the picture Qt's own
// painting gives, for every value and again after the value changed.
TEST_F(MainWindowTest, ProgressBarsDrawnAgainAsQtDrawsThem) {
    W().show();
    ProgramProgress().Init_Progress();
    ProgramProgress().Add_Progress_Step(2);
    ProgramProgress().Add_Progress_Step(2);
    ProgramProgress().Show_Progress("Bars");
    Frm_ShowProgress* window = ShownProgressWindow();
    ASSERT_NE(window, nullptr);
    // The first paint of a look is Qt's own, the second keeps it, the third draws the kept one.
    const auto thrice = [&] {
        QCoreApplication::processEvents();
        const QImage first = window->grab().toImage();
        window->grab();
        return std::pair(first, window->grab().toImage());
    };
    const auto [start, startKept] = thrice();
    EXPECT_TRUE(start == startKept);
    ProgramProgress().Next_Show_Progress_Index();   // items at 50 %
    const auto [half, halfKept] = thrice();
    EXPECT_TRUE(half == halfKept);
    EXPECT_FALSE(half == start);
    ProgramProgress().Next_Show_Progress_Index();   // steps at 50 %, items back at 0
    const auto [step, stepKept] = thrice();
    EXPECT_TRUE(step == stepKept);
    EXPECT_FALSE(step == start);
    ProgramProgress().EndShow_Progress();
    // A new job with one step of two items draws the empty bars again, and its kept picture must
    // equal the first one.
    ProgramProgress().Init_Progress();
    ProgramProgress().Add_Progress_Step(2);
    ProgramProgress().Show_Progress("Bars");
    EXPECT_TRUE(thrice().second == start);
    ProgramProgress().EndShow_Progress();
}

TEST_F(MainWindowTest, ProgressWindowStandsOverTheMainWindowAndKeepsItBusy) {
    W().show();
    ProgramProgress().Init_Progress();
    ProgramProgress().Add_Progress_Step(2);
    ProgramProgress().Show_Progress("Working");
    EXPECT_TRUE(W().Busy());
    QWidget* progress = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == "Frm_ShowProgress" && w->isVisible()) progress = w;
    ASSERT_NE(progress, nullptr);
    // The progress window is a child of the main window.
    EXPECT_EQ(progress->parentWidget(), &W());
    // A click in the tree only brings the progress window forward.
    Click("N3");
    EXPECT_EQ(Editing().EditKind, 0);
    // The two items end the job; the window closes and the main window is no longer busy.
    ProgramProgress().Next_Show_Progress_Index();
    ProgramProgress().Next_Show_Progress_Index();
    EXPECT_FALSE(ProgramProgress().ProgressShown);
    EXPECT_FALSE(W().Busy());
}

}   // namespace
