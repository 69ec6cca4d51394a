#pragma once
// The main window: the menu bar, the toolbar, the tree of lists on the left, one grid per list on
// the right (one shown at a time), the help pane below them and the status bar.
//
// Each list kind 0..20 has its QTableView over a ListGridModel; the grid index is the list kind.
// Commands whose subsystem is not built yet stay in the menus disabled; a subsystem that lands
// registers its command (SetCommand), list editor (SetListEditor) or settings window
// (SetNodeCommand), which enables the item.
//
// The code is in four files: frmMain.cpp the frame (controls, placement, language, tree, closing),
// frmMain_grids.cpp the list grids and their events, frmMain_list_edit.cpp the list-edit commands
// and record moves, frmMain_registry.cpp the commands, editors and their states.
#include "ui/main/menus.h"

#include <QMainWindow>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

class FileCommands;
class RadioCommands;
class Reporter;
class GridRefresh;
class ListGridModel;
class QGroupBox;
class QLabel;
class QSplitter;
class QStackedWidget;
class QTableView;
class QTextEdit;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;

// Twips to pixels and back (15 twips a pixel).
constexpr int TwipsToPx(double twips) { return static_cast<int>(twips / 15.0 + (twips >= 0 ? 0.5 : -0.5)); }
constexpr double PxToTwips(int px) { return px * 15.0; }

// The window's caption for the current model, band and file.
QString MainCaption();
// True when drawing the list needs the progress display: the list is the contact database (17) or
// all lists (-1), and the current page holds at least `threshold` records in use.
bool GetShowPro_Main(int16_t list, int32_t threshold);

struct RecordMove;

class frmMain : public QMainWindow {
    Q_OBJECT
public:
    // The window's load: menus, toolbar, tree, grids, placement, and the first list shown. The
    // window's commands speak through the reporter, which outlives the window.
    explicit frmMain(Reporter& reporter, QWidget* parent = nullptr);
    ~frmMain() override;

    // Re-applies the language after it changed: captions, grid layouts, tree, lists.
    void Form_ReLoad();
    // Refills one list's grid; every grid and the caption.
    void ReShow_GridData(int16_t list);
    void ShowListByData();
    // Rebuilds the tree of lists; the current list and page stay.
    void LoadShowTree();
    // Makes the list current and shows its grid.
    void SelectShowList(int16_t list);
    // Redraws one row of a list's grid from the tables.
    void ShowRow(int16_t list, int32_t row);
    // Redraws the lists a change reported, in its order.
    void Redraw(const GridRefresh& refresh);

    // While a long job runs, the commands that would change the codeplug are disabled.
    void SetBusy(bool busy);
    bool Busy() const { return busy_; }

    // Commands of later subsystems: registering one enables its menu item (and toolbar button).
    void SetCommand(const QString& itemName, std::function<void()> command);
    // The record editor of a list: shown modally on the chosen grid row, it answers the row it ended
    // on (Previous and Next move it), and that row is redrawn after it.
    using ListEditor = std::function<int32_t(QWidget* owner, int32_t row)>;
    void SetListEditor(int16_t list, ListEditor editor);
    // The settings window of a tree node (20 .. 31, 34).
    void SetNodeCommand(int32_t node, std::function<void(QWidget* owner)> command);

    // Parts, for the subsystems that work with the window.
    QTreeWidget* Tree() const { return tvTreeView; }
    QTableView* Grid(int16_t list) const;
    ListGridModel* GridModel(int16_t list) const;
    QAction* MenuItem(const QString& name) const { return menus_.Item(name); }
    QMenu* ListEditMenu() const;
    QToolBar* ToolBar() const { return tbToolBar; }
    QAction* ToolButton(const QString& key) const;
    // The grid row that is current (1-based; 0 when none) and making a row current.
    int32_t CurrentRow(int16_t list) const;
    void SetCurrentRow(int16_t list, int32_t row);
    // The last row of a selection that began at the current row (Ctrl+A on the channels).
    int32_t SelectionEndRow(int16_t list) const;
    int16_t VisibleRowCount() const { return visibleRowCount_; }
    // Rows of the grid fully visible from its top row.
    int16_t Count_VisibleRows(int16_t list) const;
    int32_t TopRow(int16_t list) const;

    // Events and commands, as the window handles them.
    void tvTreeView_NodeClick(QTreeWidgetItem* node);
    void Grid_DblClick(int16_t list);
    // Returns true when the key was handled (the grid does not see it).
    bool Grid_KeyDown(int16_t list, int key, Qt::KeyboardModifiers modifiers);
    // Right button on a data row: the row becomes current and the list-edit menu opens.
    void Grid_RightClick(int16_t list, int32_t row, int column, const QPoint& globalPos);
    void Enable_ListEditMenu(int16_t list, int32_t row);
    void MnuLECopy_Click();
    void MnuLECut_Click();
    void MnuLEPaste_Click();
    void MnuLEDelete_Click();
    void MnuLEInsert_Click();
    void MnuLEup_Click();
    void MnuLEdown_Click();
    void Move_RecordUp();
    void Move_RecordDown();
    void Show_CurrentRow();
    // The toolbar's dispatcher by button key.
    void tbToolBar_ButtonClick(const QString& key);

    // File commands (the toolbar's file buttons run the same). Save returns true when the codeplug
    // was written to its file; Read from radio and the JSON import save through it.
    void mnuFileNew_Click();
    void mnuFileOpen_Click();
    bool mnuFileSave_Click();
    bool mnuFileSaveAs_Click();
    void mnuFileExit_Click();
    void MnuSetInit_Click();
    // Help > Contents: the help file of the language in the program folder.
    void MnuHelpContent_Click();
    FileCommands& Files() { return *files_; }
    // The Program menu's transfers, the object choice and the communication log.
    RadioCommands& Radio() { return *radio_; }
    Reporter& Reports() { return reporter_; }

    // Shut-down. Form_QueryUnload sets Cancel to 1 to keep the window (the save question was
    // cancelled, or its save did not succeed); Form_Unload runs once the close is decided.
    void Form_QueryUnload(int16_t& Cancel);
    void Form_Unload();
    // The radio link's CommClose: releases the port at shut-down and records the handle as 0.
    void SetCommClose(std::function<void()> commClose) { commClose_ = std::move(commClose); }

    // Test hook: the context menu is prepared but not opened.
    static bool PopupSuppressed;

protected:
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShowRecordMove(const RecordMove& move);
    void BuildControls();
    void BuildToolBar();
    void ApplyRowHeights();
    void ApplyRowHeight(QTableView* view);
    void InitShowGrid();
    // Builds the grid of a list with its layout (Grid builds each on first use).
    void BuildGrid(int16_t list);
    void LayOutGrid(int16_t list);
    // The grid's model when the grid is built, else nullptr.
    ListGridModel* BuiltModel(int16_t list) const;
    void ApplyLanguage();
    void ApplyRunTimeMenuStates();
    // The record editors and commands of the editor subsystems that are built.
    void RegisterEditors();
    void RegisterZoneEditors();
    // The signalling settings' nodes and menu items, the tool windows and the factory test.
    void RegisterToolsAndSignalling();
    // The menu items' and tree nodes' commands of the window itself.
    void RegisterCommands();
    void ShowHelpPane(bool shown);
    void PlaceWindow();
    void Form_Activate();
    void UpdateCommandStates();
    void RunCommand(const QString& itemName);
    void ApplyContactColumns();
    void RedrawRows(int16_t list, int32_t from, int32_t to);
    void ListEditCommand(const QString& itemName);
    int16_t GridOf(QObject* watched) const;
    void RunAnnex();
    void ConnectHelpTips();

    Reporter& reporter_;
    std::unique_ptr<FileCommands> files_;
    std::unique_ptr<RadioCommands> radio_;
    std::function<void()> commClose_;
    QTreeWidget* tvTreeView = nullptr;
    QStackedWidget* gridStack_ = nullptr;
    std::array<QTableView*, 21> MSHFlexGrid1{};   // nullptr: not built yet
    std::array<ListGridModel*, 21> models_{};
    QSplitter* splitter_ = nullptr;    // tree | grids
    QSplitter* splitterH_ = nullptr;   // upper part | help pane
    QGroupBox* Frame_QH = nullptr;
    QTextEdit* Text_QH = nullptr;
    QToolBar* tbToolBar = nullptr;
    QHash<QString, QAction*> toolButtons_;
    QList<QAction*> moveGroup_;   // buttons 11 to 13: separator, up, down
    MainMenus menus_;
    QHash<QString, std::function<void()>> commands_;
    std::array<ListEditor, 21> editors_{};
    // The channel the channel editor last ended on (0: none yet): the default-channel editor
    // falls back on it for a template never stored.
    int32_t lastChannelRow_ = 0;
    QHash<int32_t, std::function<void(QWidget*)>> nodeCommands_;
    std::array<int32_t, 21> selectionEnd_{};
    int16_t visibleRowCount_ = 0;
    bool busy_ = false;
    bool helpPaneShown_ = false;
};
