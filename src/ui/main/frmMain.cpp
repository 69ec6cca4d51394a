/*
 * Builds and runs the main window's frame. The constructor creates the file and radio command
 * objects, then builds the menus, toolbar, tree, splitters and help pane, and then fills the grids
 * and tree and shows list 0. Tree clicks and keyboard moves go through ParseTreeNodeKey, either to
 * a list selection or to a registered node command. Closing goes through three steps: the busy
 * check, the save question, and Form_Unload, which closes the other windows and stores the
 * placement in twips. The destructor clears the static hooks the window set, so callers that test
 * a hook find it empty once the window is gone.
 */
#include "ui/main/frmMain.h"

#include "app/app_version.h"
#include "app/bands.h"
#include "app/feature_flags.h"
#include "app/help_tips.h"
#include "app/lang_text.h"
#include "app/program_state.h"
#include "app/settings_file.h"
#include "app/startup_state.h"
#include "model/codeplug.h"
#include "model/edit_state.h"
#include "model/grid_rows.h"
#include "model/table_sets.h"
#include "session/document.h"
#include "ui/common/form_font.h"
#include "ui/common/help_tip_control.h"
#include "ui/main/file_commands.h"
#include "ui/main/frmAbout.h"
#include "ui/main/Frm_ShowProgress.h"
#include "ui/main/frmMain_parts.h"
#include "ui/main/grid_model.h"
#include "ui/main/list_tree.h"
#include "ui/main/radio_commands.h"
#include "ui/main/toolbar_icons.h"
#include "ui/main/ui_log.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QGroupBox>
#include <QHeaderView>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QSettings>
#include <QShortcut>
#include <QSplitter>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTableView>
#include <QTextEdit>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

using namespace MainParts;

namespace {

// At 15 twips a pixel, these are 184 px of tree, 113 px of help pane and a 200 px minimum window
// width.
constexpr double kTreeWidthTwips = 2760;
constexpr double kHelpPaneTwips = 1695;
constexpr double kMinWindowTwips = 3000;

// The width the tree's column needs for all its nodes, open or not: the view itself measures only
// the rows it shows.
int WidestNode(const QTreeView* tree, const QModelIndex& parent = {}, int depth = 0) {
    const QAbstractItemModel* model = tree->model();
    // The indent counts one extra level when the root is decorated: at depth 1 with an indentation
    // of 20, a node starts 40 px in.
    const int indent = (depth + (tree->rootIsDecorated() ? 1 : 0)) * tree->indentation();
    int widest = 0;
    for (int row = 0; row < model->rowCount(parent); ++row) {
        const QModelIndex node = model->index(row, 0, parent);
        // Children are measured whether or not their parent is expanded, so opening a group later
        // never needs a wider column.
        widest = std::max({widest, indent + tree->sizeHintForIndex(node).width(), WidestNode(tree, node, depth + 1)});
    }
    return widest;
}

// Only these three lists show the up and down buttons.
bool MovesRecords(int16_t list) { return list == ListChannels || list == ListZones || list == ListRoamingChannels; }

double SettingTwips(QSettings& s, const char* key, double fallback) {
    bool ok = false;
    // A missing key reads as an empty string, which fails to parse, so the fallback covers missing
    // and non-numeric values alike.
    const double v = s.value(QLatin1String(key)).toString().toDouble(&ok);
    return ok ? v : fallback;
}

}   // namespace

QString MainCaption() {
    return QStringLiteral("TZ6240II[") + Bands().ModelShowName + QLatin1Char(':') + CurrentBand().BandText +
           QStringLiteral("][") + GetLangText(2012) + QLatin1Char(':') +
           QDir::toNativeSeparators(OpenDocument().Name()) + QStringLiteral("] ") + GetLangText(2200) +
           QLatin1Char(' ') + AppVersionText() + QLatin1Char(' ');
}

// ---- Load ------------------------------------------------------------------------------------------

frmMain::frmMain(Reporter& reporter, QWidget* parent) : QMainWindow(parent), reporter_(reporter) {
    setObjectName(QStringLiteral("frmMain"));
    // The factory export's idle state and the port layer's receive-loop flag come with their
    // subsystems; nothing of them exists before they do.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        // The screen size is stored as 16-bit values; with no primary screen, the earlier values
        // stay.
        Program().ScreenWidthPx = static_cast<int16_t>(screen->size().width());
        Program().ScreenHeightPx = static_cast<int16_t>(screen->size().height());
    }
    // Only exactly 800 by 600 counts as a small screen.
    Program().SmallScreen = Program().ScreenWidthPx == 800 && Program().ScreenHeightPx == 600;

    // Both command objects exist before the controls are built and the commands registered.
    files_ = std::make_unique<FileCommands>(*this);
    radio_ = std::make_unique<RadioCommands>(*this, reporter_);
    BuildControls();
    ConnectHelpTips();
    RegisterToolsAndSignalling();
    ApplyRunTimeMenuStates();
    Set_Form_Font(this);
    ApplyLanguage();
    menus_.Item(QStringLiteral("MnuViewToolBar"))->setChecked(true);
    menus_.Item(QStringLiteral("MnuViewStatusBar"))->setChecked(true);
    PlaceWindow();

    InitShowGrid();
    LoadShowTree();
    ShowListByData();
    SelectShowList(0);
    // Selecting N0 fires currentItemChanged, but that handler ignores changes while the tree has
    // no focus, so list 0 stays as SelectShowList left it.
    if (QTreeWidgetItem* n0 = FindTreeNode(tvTreeView, QStringLiteral("N0"))) tvTreeView->setCurrentItem(n0);
    // The layout's tree width was made for a smaller font: the tree starts wide enough for every
    // node text, those in groups still closed too, beside its scroll bar.
    const int treeWidth =
        WidestNode(tvTreeView) + 2 * tvTreeView->frameWidth() + style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    // The larger width wins: with 184 px from the layout and 230 px measured, the tree starts 230
    // px wide.
    splitter_->setSizes({std::max(TwipsToPx(kTreeWidthTwips), treeWidth), 1000});

    menus_.Item(QStringLiteral("MnuToolGps"))->setVisible(SatelliteMenuVisible());
    // The help pane and its menu item appear only when the tips were loaded.
    ShowHelpPane(Program().HelpTipLoaded);
    RefreshComboZone(Cur());   // as at the first activation, for rows drawn before it
    // The progress window reports busy and idle through SetBusy, which drives busy_ for closing
    // and tree commands.
    InstallProgressWindow(
        this, [this](bool busy) { SetBusy(busy); }, reporter_);
    RegisterEditors();
    // This runs last, after the editors are registered, so the enabled states include them.
    UpdateCommandStates();
}

frmMain::~frmMain() {
    // The About hooks are cleared; an About box opened later finds them empty, disables the viewer
    // button and skips the log switch.
    frmAbout::SetCommLogOn = nullptr;
    frmAbout::ShowCommLog = nullptr;
    GetHelpTipPane() = {};
    GetFileCommandHooks().ShowHelpTipByName = nullptr;
    UninstallProgressWindow(this);
}

void frmMain::ConnectHelpTips() {
    // The help pane's two callbacks fill this window's frame title and text box.
    GetHelpTipPane() = {[this](const QString& title) { Frame_QH->setTitle(title); },
                        [this](const QString& text) { Text_QH->setPlainText(text); }};
    GetFileCommandHooks().ShowHelpTipByName = Show_HelpTip_ByName;
    // A control that takes the focus shows its tip, in this window and in the dialogs it opens.
    connect(qApp, &QApplication::focusChanged, this, [](QWidget*, QWidget* now) {
        if (now) Show_HelpTip_Control(now);
    });
}

void frmMain::BuildControls() {
    menus_ = BuildMainMenus(menuBar(), this);
    for (const MenuItemInfo& info : MainMenuItems()) {
        // Top-level menus and items with key 0 are not connected here.
        if (!info.parent || info.key == 0) continue;
        const QString name = QString::fromLatin1(info.name);
        // The item name is captured by value, so each lambda dispatches its own item.
        if (QLatin1String(info.parent) == QLatin1String("MnuListEdit"))
            connect(menus_.Item(name), &QAction::triggered, this, [this, name] { ListEditCommand(name); });
        else
            connect(menus_.Item(name), &QAction::triggered, this, [this, name] { RunCommand(name); });
    }
    for (const char* name : {"MnuViewToolBar", "MnuViewStatusBar", "MnuViewQuickHelp"})
        menus_.Item(QString::fromLatin1(name))->setCheckable(true);
    // F10 opens the first menu, as on the desktops where it reaches the menu bar; Alt and a menu's
    // letter open that menu.
    auto* menuKey = new QShortcut(QKeySequence(Qt::Key_F10), this);
    menuKey->setObjectName(QStringLiteral("menuBarKey"));
    // F10 activates the first menu that is both visible and enabled; when there is none, it does
    // nothing.
    connect(menuKey, &QShortcut::activated, this, [this] {
        for (QAction* menu : menuBar()->actions()) {
            if (!menu->isVisible() || !menu->isEnabled()) continue;
            menuBar()->setActiveAction(menu);
            return;
        }
    });

    RegisterCommands();

    BuildToolBar();
    statusBar()->setObjectName(QStringLiteral("sbStatusBar"));

    tvTreeView = new QTreeWidget;
    tvTreeView->setObjectName(QStringLiteral("tvTreeView"));
    tvTreeView->setHeaderHidden(true);
    SetHelpTag(tvTreeView, QStringLiteral("TreeView"));
    // Node texts are shown whole; a narrow tree scrolls sideways instead of cutting them.
    tvTreeView->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    tvTreeView->header()->setStretchLastSection(false);
    connect(tvTreeView, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) { tvTreeView_NodeClick(item); });
    // Moving through the tree with the keys chooses lists as clicks do.
    connect(tvTreeView, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        // Mouse changes are skipped because itemClicked handles them. Changes made while the tree
        // has no focus are skipped because they come from code, not from the user.
        if (!item || QApplication::mouseButtons() != Qt::NoButton || !tvTreeView->hasFocus()) return;
        // Arrow keys never run a command node; only a click does.
        if (ParseTreeNodeKey(item->data(0, TreeKeyRole).toString()).kind != TreeNodeAction::Command)
            tvTreeView_NodeClick(item);
    });

    // The grids are built when first asked for (Grid): start-up builds the one it shows.
    gridStack_ = new QStackedWidget;

    splitter_ = new QSplitter(Qt::Horizontal);
    splitter_->setObjectName(QStringLiteral("imgSplitter"));
    splitter_->addWidget(tvTreeView);
    splitter_->addWidget(gridStack_);
    // Extra width goes to the grids; neither side can collapse to zero.
    splitter_->setStretchFactor(1, 1);
    splitter_->setSizes({TwipsToPx(kTreeWidthTwips), 1000});
    splitter_->setChildrenCollapsible(false);
    // A 2 px floor matches the lower limit that resizeEvent puts on the tree's maximum width.
    tvTreeView->setMinimumWidth(2);

    Frame_QH = new QGroupBox;
    Frame_QH->setObjectName(QStringLiteral("Frame_QH"));
    auto* paneLayout = new QVBoxLayout(Frame_QH);
    paneLayout->setContentsMargins(2, 2, 2, 2);
    Text_QH = new QTextEdit;
    Text_QH->setObjectName(QStringLiteral("Text_QH"));
    Text_QH->setReadOnly(true);
    paneLayout->addWidget(Text_QH);

    splitterH_ = new QSplitter(Qt::Vertical);
    splitterH_->setObjectName(QStringLiteral("imgSplitterH"));
    splitterH_->addWidget(splitter_);
    splitterH_->addWidget(Frame_QH);
    splitterH_->setStretchFactor(0, 1);
    splitterH_->setChildrenCollapsible(false);
    splitterH_->setSizes({1000, TwipsToPx(kHelpPaneTwips)});
    setCentralWidget(splitterH_);
    setMinimumWidth(TwipsToPx(kMinWindowTwips));
}

void frmMain::BuildToolBar() {
    tbToolBar = addToolBar(QString());
    tbToolBar->setObjectName(QStringLiteral("tbToolBar"));
    tbToolBar->setMovable(false);
    // Index 1 is this leading separator, so the buttons are numbered from 2.
    tbToolBar->addSeparator();   // 1
    int index = 2;
    for (const ToolButtonInfo& b : kToolButtons) {
        const QString key = QString::fromLatin1(b.key);
        // Each inserted separator takes an index. With nine buttons the sequence is: buttons at 2
        // to 4, a separator at 5, buttons at 6 to 8, a separator at 9, a button at 10, a separator
        // at 11, then buttons at 12 and 13.
        if (index == 5 || index == 9) {
            tbToolBar->addSeparator();
            ++index;
        }
        QAction* separator = nullptr;
        if (index == 11) {
            separator = tbToolBar->addSeparator();
            moveGroup_ << separator;
            ++index;
        }
        const QIcon icon = b.picture == ToolPicture::Standard ? ToolbarStandardIcon(b.icon, style())
                                                              : RadioTransferIcon(b.picture == ToolPicture::WriteRadio);
        QAction* button = tbToolBar->addAction(icon, QString());
        button->setObjectName(key);
        // ApplyLanguage reads this key to set the tooltip.
        button->setProperty("tipKey", b.tipKey);
        // The separator at 11 and every button from 12 on form the move group that SelectShowList
        // shows and hides.
        if (index >= 12) moveGroup_ << button;
        connect(button, &QAction::triggered, this, [this, key] { tbToolBar_ButtonClick(key); });
        toolButtons_.insert(key, button);
        ++index;
    }
    // The move group starts hidden until a list that moves records is selected.
    for (QAction* a : moveGroup_) a->setVisible(false);
}

QAction* frmMain::ToolButton(const QString& key) const { return toolButtons_.value(key); }

void frmMain::ApplyRunTimeMenuStates() {
    menus_.Item(QStringLiteral("MnuListEdit"))->setVisible(false);
    menus_.Item(QStringLiteral("MnuToolAnnex"))->setVisible(true);
    menus_.Item(QStringLiteral("MnuHelpAutoTest"))->setVisible(Program().TestMode);
    // The font and language items appear only in the Soft_Russian edition.
    const bool russian = Program().Edition == QLatin1String("Soft_Russian");
    menus_.Item(QStringLiteral("MnuToolFont"))->setVisible(russian);
    menus_.Item(QStringLiteral("MnuSetLanguage"))->setVisible(russian);
    // Each signalling view appears only when its flag (0, 1 or 2) is nonzero.
    menus_.Item(QStringLiteral("MnuView5Tone"))->setVisible(Settings().ViewSettings[0] != 0);
    menus_.Item(QStringLiteral("MnuView2Tone"))->setVisible(Settings().ViewSettings[1] != 0);
    menus_.Item(QStringLiteral("MnuViewDTMF"))->setVisible(Settings().ViewSettings[2] != 0);
}

void frmMain::ApplyLanguage() {
    ApplyMenuLanguage(menus_);
    for (QAction* button : toolButtons_) {
        const int32_t key = button->property("tipKey").toInt();
        // A key of 0 or less, including a missing property, leaves the tooltip untouched.
        if (key > 0) button->setToolTip(GetLangText(key));
    }
}

void frmMain::PlaceWindow() {
    // The placement is stored as twips text; Form_Unload writes the same keys.
    QSettings s(QStringLiteral("TZ6240II"), QStringLiteral("TZ6240II"));
    s.beginGroup(QStringLiteral("Settings"));
    const double left = SettingTwips(s, "MainLeft", 0);
    const double top = SettingTwips(s, "MainTop", 0);
    // The screen size is converted to twips so that TwipsToPx turns it back into the same pixel
    // size.
    const double width = SettingTwips(s, "MainWidth", PxToTwips(Program().ScreenWidthPx));
    const double height = SettingTwips(s, "MainHeight", PxToTwips(Program().ScreenHeightPx));
    // The width is at least 200 px and the height at least 100 px: a stored width of 1500 twips
    // (100 px) becomes 200 px.
    QRect r(TwipsToPx(left), TwipsToPx(top), std::max(TwipsToPx(width), TwipsToPx(kMinWindowTwips)),
            std::max(TwipsToPx(height), 100));
    // A placement on a screen that is no longer there would leave the window out of reach.
    bool onScreen = false;
    for (const QScreen* screen : QGuiApplication::screens())
        if (screen->availableGeometry().intersects(r)) onScreen = true;
    // A rectangle that meets no screen's available area keeps its size but moves to 0,0.
    if (!onScreen) r.moveTopLeft(QPoint(0, 0));
    move(r.topLeft());
    resize(r.size());
}

void frmMain::ShowHelpPane(bool shown) {
    helpPaneShown_ = shown;
    QAction* item = menus_.Item(QStringLiteral("MnuViewQuickHelp"));
    item->setVisible(shown);
    item->setChecked(shown);
    Frame_QH->setVisible(shown);
    if (shown) {
        Frame_QH->setTitle(AppTitle());
        // The help pane restarts at node 0 with the program's title whenever it is shown.
        Program().CurrentFormNode = 0;
        Show_HelpTip_Node(0, AppTitle());
    }
}

void frmMain::Form_ReLoad() {
    ApplyLanguage();
    InitShowGrid();
    LoadShowTree();
    ShowListByData();
    ShowHelpPane(Program().HelpTipLoaded);
    // The row count is taken after the grids were laid out again, since the new language's layout
    // can change it.
    visibleRowCount_ = Count_VisibleRows(Editing().EditKind);
}

void frmMain::Form_Activate() {
    RefreshComboZone(Cur());
    // While a progress window is open, activation only brings it to the front; the help tip is
    // left alone.
    if (Frm_ShowProgress* progress = ShownProgressWindow()) {
        progress->raise();
        progress->activateWindow();
        return;
    }
    if (!Program().HelpTipLoaded) return;
    Program().CurrentFormNode = 0;
    Show_HelpTip_Node(0, AppTitle());
    const QTreeWidgetItem* node = tvTreeView->currentItem();
    if (!node) return;
    const TreeNodeAction action = ParseTreeNodeKey(node->data(0, TreeKeyRole).toString());
    // Only list and page nodes move the tip to their grid; command nodes keep the window's tip.
    if (action.kind == TreeNodeAction::ShowList || action.kind == TreeNodeAction::ShowPage)
        Show_HelpTip_Control(Grid(action.list));
}

void frmMain::changeEvent(QEvent* event) {
    // Only gaining activation counts; losing it does nothing here.
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) Form_Activate();
    QMainWindow::changeEvent(event);
}

void frmMain::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    // The tree may take up to half the window, the help pane up to half its height.
    tvTreeView->setMaximumWidth(std::max(2, width() / 2));
    Frame_QH->setMaximumHeight(std::max(40, height() / 2));
    const int16_t kind = Editing().EditKind;
    // Only the channel and zone lists keep a visible-row count.
    if (kind == ListChannels || kind == ListZones) visibleRowCount_ = Count_VisibleRows(kind);
}

void frmMain::closeEvent(QCloseEvent* event) {
    // While a job runs (a radio transfer, a big import) the window stays: the job works on it.
    if (busy_) {
        event->ignore();
        if (Frm_ShowProgress* progress = ShownProgressWindow()) {
            progress->raise();
            progress->activateWindow();
        }
        return;
    }
    // Form_QueryUnload sets this to 1 to keep the window open.
    int16_t cancel = 0;
    Form_QueryUnload(cancel);
    if (cancel != 0) {
        event->ignore();
        return;
    }
    Form_Unload();
    QMainWindow::closeEvent(event);
}

void frmMain::Form_QueryUnload(int16_t& Cancel) {
    // Cancelling the question, or a Yes whose save failed, keeps the window open.
    if (!files_->SaveChangesFirst(SaveChangesQuestion())) Cancel = 1;
}

void frmMain::Form_Unload() {
    // The port is released before the other windows close.
    if (commClose_) commClose_();

    // Every other window still open goes with this one.
    const QWidgetList windows = QApplication::topLevelWidgets();
    // Windows are closed newest first. Hidden windows and open menus are skipped, and this window
    // closes through the base closeEvent.
    for (auto it = windows.crbegin(); it != windows.crend(); ++it) {
        QWidget* w = *it;
        if (w != this && w->isVisible() && !qobject_cast<QMenu*>(w)) w->close();
    }

    // A minimized window keeps the placement stored at the last close.
    if (!isMinimized()) {
        QSettings s(QStringLiteral("TZ6240II"), QStringLiteral("TZ6240II"));
        s.beginGroup(QStringLiteral("Settings"));
        // Pixels are stored as twips: a left edge at 100 px is written as "1500".
        s.setValue(QStringLiteral("MainLeft"), QString::number(PxToTwips(pos().x())));
        s.setValue(QStringLiteral("MainTop"), QString::number(PxToTwips(pos().y())));
        s.setValue(QStringLiteral("MainWidth"), QString::number(PxToTwips(width())));
        s.setValue(QStringLiteral("MainHeight"), QString::number(PxToTwips(height())));
    }
    // The views' flags are settings of convenience: a file that cannot be written is not worth a
    // message while the program ends.
    if (!WriteViewSettings()) qCWarning(tzUi) << "cannot write the view settings";
    // The decimal separator is restored last, after everything that formats numbers.
    RestoreDecimalSeparator();
}

// ---- Tree and list selection -----------------------------------------------------------------------

void frmMain::LoadShowTree() {
    // The current node's key is remembered because the rebuild replaces every item.
    const QString current =
        tvTreeView->currentItem() ? tvTreeView->currentItem()->data(0, TreeKeyRole).toString() : QString();
    // Signals are blocked so that the rebuild and the reselection fire no node clicks.
    const QSignalBlocker block(tvTreeView);
    ::LoadShowTree(tvTreeView);
    // The dialog filter is rebuilt after every tree rebuild.
    files_->ResetDialogFilter();
    // If no node has the old key, the tree is left with no restored selection.
    if (QTreeWidgetItem* item = FindTreeNode(tvTreeView, current)) tvTreeView->setCurrentItem(item);
}

void frmMain::SelectShowList(int16_t list) {
    QTableView* view = Grid(list);
    // An unbuilt or unknown list changes nothing, not even EditKind.
    if (!view) return;
    Editing().EditKind = list;
    gridStack_->setCurrentWidget(view);
    const bool moves = MovesRecords(list);
    for (QAction* a : moveGroup_) a->setVisible(moves);
    if (moves) {
        // With no current cell, the first cell becomes current, so there is always a row to select
        // and move.
        if (!view->currentIndex().isValid()) view->setCurrentIndex(view->model()->index(0, 0));
        view->selectRow(view->currentIndex().row());
        visibleRowCount_ = Count_VisibleRows(list);
    }
}

void frmMain::tvTreeView_NodeClick(QTreeWidgetItem* node) {
    if (!node) return;
    // While a progress window is open, clicks only bring it to the front.
    if (Frm_ShowProgress* progress = ShownProgressWindow()) {
        progress->raise();
        progress->activateWindow();
        return;
    }
    const TreeNodeAction action = ParseTreeNodeKey(node->data(0, TreeKeyRole).toString());
    switch (action.kind) {
    case TreeNodeAction::ShowPage:
        // The page is set first because SelectShowList and the relabel both work on the contact
        // list's page.
        Editing().ContactPage = action.page;
        SelectShowList(action.list);
        GridModel(ListContactDatabase)->Relabel(Editing().ContactPage);
        ReShow_GridData(action.list);
        Show_HelpTip_Control(Grid(action.list));
        break;
    case TreeNodeAction::ShowList:
        SelectShowList(action.list);
        ReShow_GridData(action.list);
        Show_HelpTip_Control(Grid(action.list));
        break;
    case TreeNodeAction::Command:
        // Busy blocks the settings windows but not list browsing.
        if (busy_) return;
        // An unregistered node gives an empty function, so the click does nothing.
        if (auto command = nodeCommands_.value(action.node)) command(this);
        break;
    case TreeNodeAction::Nothing:
        break;
    }
}
