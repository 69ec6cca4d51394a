// The registry of the window's commands: the menu items' and tree nodes' commands, the record
// editors of the lists, the toolbar's dispatch and the command states while a job runs.
#include "ui/main/frmMain.h"

#include "app/feature_flags.h"
#include "app/help_tips.h"
#include "app/info_pages.h"
#include "app/program_state.h"
#include "exchange/csv/csv_import.h"
#include "files/data_file_io.h"
#include "files/scratch_set.h"
#include "model/codeplug.h"
#include "model/edit_state.h"
#include "model/table_sets.h"
#include "platform/app_paths.h"
#include "platform/reporter.h"
#include "platform/tz_error.h"
#include "session/document.h"
#include "ui/common/form_font.h"
#include "ui/editors/aprs/Frm_APRS.h"
#include "ui/editors/channels/Frm_X_CH.h"
#include "ui/editors/keys/Frm_X_EMG_Code.h"
#include "ui/editors/keys/Frm_X_EMG_Code1.h"
#include "ui/editors/keys/Frm_x_ARC4.h"
#include "ui/editors/settings/FrmAlert.h"
#include "ui/editors/settings/Frm_OneKey.h"
#include "ui/editors/settings/Frm_Opt.h"
#include "ui/editors/signalling/Frm2Tone.h"
#include "ui/editors/signalling/Frm5Tone.h"
#include "ui/editors/signalling/FrmDTMF.h"
#include "ui/editors/zones/Frm_X_AutoRepFreq.h"
#include "ui/editors/zones/Frm_X_GCall.h"
#include "ui/editors/zones/Frm_X_RomaZone.h"
#include "ui/editors/zones/Frm_X_Scan.h"
#include "ui/editors/zones/Frm_X_WanderCH.h"
#include "ui/editors/zones/Frm_X_ZONE_BARS.h"
#include "ui/editors/zones/Frm_X_Zone.h"
#include "ui/main/beep_player.h"
#include "ui/main/contact_editor_entries.h"
#include "ui/main/file_commands.h"
#include "ui/main/frmAbout.h"
#include "ui/main/frmMain_parts.h"
#include "ui/main/frm_datajsonImportExport.h"
#include "ui/main/FrmComSet.h"
#include "ui/main/FrmLanguage.h"
#include "ui/main/FrmModel.h"
#include "ui/main/Frm_Annex.h"
#include "ui/main/Frm_AutoTest.h"
#include "ui/main/Frm_ChannelAlias.h"
#include "ui/main/Frm_Export.h"
#include "ui/main/Frm_Extended.h"
#include "ui/main/Frm_Font.h"
#include "ui/main/Frm_Import.h"
#include "ui/main/Frm_Normal.h"
#include "ui/main/Frm_ShowLog.h"
#include "ui/main/Frm_ToolMode.h"
#include "ui/main/Frm_ZoneHide.h"
#include "ui/main/radio_commands.h"
#include "ui/main/ui_log.h"
#include "ui/tools/aprs/frm_x_aprs.h"
#include "ui/tools/picture/Frm_Pic.h"
#include "ui/tools/recordings/FrmRecord.h"
#include "ui/tools/satellites/Frm_Satellite.h"
#include "ui/tools/update/FrmUpdate.h"

#include <QAction>
#include <QDesktopServices>
#include <QFileInfo>
#include <QGroupBox>
#include <QStatusBar>
#include <QTextEdit>
#include <QToolBar>
#include <QUrl>

#include <exception>
#include <memory>
#include <tuple>

using namespace MainParts;

namespace {

// Converts the Latin-1 item name and shows the quick-help tip of that name; several commands call
// it before their dialog opens, so the help pane already describes the item.
void ShowMenuTip(const char* name) { Show_HelpTip_ByName(QString::fromLatin1(name)); }

}   // namespace

// Registers the signalling dialogs for both the tree and the View menu, then the recording, APRS,
// update, picture and auto-test tools, and finally the zone editors. Each SetCommand call
// recomputes the command states at once.
void frmMain::RegisterToolsAndSignalling() {
    // The signalling settings: their nodes under Analog, and the View menu's items where shown.
    const std::function<void(QWidget*)> tone5 = [this](QWidget* owner) {
        Frm5Tone dialog(Cur(), reporter_, owner);
        // The dialog reports which grids it changed, and Redraw refreshes just those in the main
        // window.
        dialog.gridsChanged = [this](const GridRefresh& refresh) { Redraw(refresh); };
        dialog.exec();
    };
    const std::function<void(QWidget*)> tone2 = [this](QWidget* owner) {
        Frm2Tone dialog(Cur(), owner);
        dialog.gridsChanged = [this](const GridRefresh& refresh) { Redraw(refresh); };
        dialog.exec();
    };
    const std::function<void(QWidget*)> dtmf = [this](QWidget* owner) {
        FrmDTMF dialog(Cur(), reporter_, owner);
        dialog.gridsChanged = [this](const GridRefresh& refresh) { Redraw(refresh); };
        dialog.exec();
    };
    // Each tuple pairs a tree node, a View menu item and one opener; the node passes its own owner
    // widget, and the menu item passes the main window.
    for (const auto& [node, item, open] : {std::tuple{22, "MnuView5Tone", tone5}, std::tuple{23, "MnuView2Tone", tone2},
                                           std::tuple{24, "MnuViewDTMF", dtmf}}) {
        SetNodeCommand(node, open);
        // The opener is captured by value, so the command keeps its own copy after the loop's
        // temporary list is gone.
        SetCommand(QString::fromLatin1(item), [this, open] { open(this); });
    }
    SetCommand(QStringLiteral("MnuToolRec"), [this] {
        FrmRecord dialog(reporter_, this);
        dialog.exec();
    });
    SetCommand(QStringLiteral("MnuToolAprx"), [this] {
        frm_x_aprs dialog(reporter_, this, &Radio().Log());
        dialog.exec();
    });
    SetCommand(QStringLiteral("MnuToolUpdate"), [this] {
        FrmUpdate dialog(reporter_, this);
        dialog.exec();
    });
    // Two items share a help tip and differ only in the PicKind they pass to Frm_Pic.
    for (const auto& [item, tip, kind] : {std::tuple{"MnuToolBootImage", "ToolBootImage", PicKind::Boot},
                                          std::tuple{"MnuToolCHPic", "ToolStandbyBKPicture", PicKind::Standby1},
                                          std::tuple{"MnuToolCHPic1", "ToolStandbyBKPicture", PicKind::Standby2}}) {
        // tip points at a string literal, so capturing the pointer stays valid for the program's
        // life.
        SetCommand(QString::fromLatin1(item), [this, tip, kind] {
            ShowMenuTip(tip);
            Frm_Pic dialog(kind, reporter_, this);
            dialog.exec();
        });
    }
    SetCommand(QStringLiteral("MnuHelpAutoTest"), [this] {
        Frm_AutoTest dialog(Cur(), AutoTestItems(), reporter_, this);
        dialog.exec();
    });
    RegisterZoneEditors();
}

void frmMain::RegisterZoneEditors() {
    // Each dialog redraws the rows it stepped away from and the grids its upkeep touched.
    const auto open = [this](int16_t list, auto make) {
        SetListEditor(list, [this, make](QWidget* owner, int32_t row) {
            // The factory returns a unique_ptr, so the dialog is destroyed when the editor
            // returns.
            auto dialog = make(owner, row);
            dialog->rowStored = [this](int16_t l, int32_t number) { ShowRow(l, number); };
            // Only dialog types that declare a gridsChanged member get it wired; for the others
            // this branch is not compiled at all.
            if constexpr (requires { dialog->gridsChanged; })
                dialog->gridsChanged = [this](const GridRefresh& refresh) { Redraw(refresh); };
            dialog->exec();
            // The editor's result is the dialog's Number() as it stands after the dialog closes.
            return dialog->Number();
        });
    };
    open(ListZones, [this](QWidget* o, int32_t r) { return std::make_unique<Frm_X_Zone>(Cur(), reporter_, r, o); });
    open(ListScanLists, [this](QWidget* o, int32_t r) { return std::make_unique<Frm_X_Scan>(Cur(), reporter_, r, o); });
    open(ListRoamingZones,
         [this](QWidget* o, int32_t r) { return std::make_unique<Frm_X_RomaZone>(Cur(), reporter_, r, o); });
    open(ListRxGroups, [this](QWidget* o, int32_t r) { return std::make_unique<Frm_X_GCall>(Cur(), reporter_, r, o); });
    open(ListAutoRepOffsets,
         [this](QWidget* o, int32_t r) { return std::make_unique<Frm_X_AutoRepFreq>(Cur(), reporter_, r, o); });
    open(ListGpsZoneBars,
         [this](QWidget* o, int32_t r) { return std::make_unique<Frm_X_ZONE_BARS>(Cur(), reporter_, r, o); });
    open(ListRoamingChannels,
         [this](QWidget* o, int32_t r) { return std::make_unique<Frm_X_WanderCH>(Cur(), reporter_, r, o); });
}

void frmMain::RegisterEditors() {
    // The channel editor also stores the row it ends on in lastChannelRow_, which the
    // default-channel command then opens at.
    SetListEditor(ListChannels, [this](QWidget* owner, int32_t row) {
        Frm_X_CH dialog(Cur(), reporter_, false, row, owner);
        dialog.rowStored = [this](int16_t list, int32_t number) { ShowRow(list, number); };
        dialog.gridsChanged = [this](const GridRefresh& refresh) { Redraw(refresh); };
        dialog.exec();
        lastChannelRow_ = dialog.Number();
        return lastChannelRow_;
    });
    SetCommand(QStringLiteral("MnuToolDefaultCH"), [this] {
        ShowMenuTip("ToolDefaultChannelInformation");
        // The same channel dialog with true as its third argument, started at the last row the
        // channel editor left; here no rowStored or gridsChanged hook is set.
        Frm_X_CH dialog(Cur(), reporter_, true, lastChannelRow_, this);
        dialog.exec();
    });
    // The APRS settings: the tree's APRS node. The dialog writes the record itself; no grid shows it.
    SetNodeCommand(29, [this](QWidget* owner) {
        Frm_APRS dialog(Cur(), reporter_, owner);
        dialog.exec();
    });
    // The contact lists get their editors from a separate registration that shares this window and
    // its reporter.
    RegisterContactEditors(*this, reporter_);
    // The privacy keys: encryption codes, AES keys, ARC4 keys.
    SetListEditor(ListEncryptionCodes, [this](QWidget* owner, int32_t row) {
        Frm_X_EMG_Code1 dialog(Cur(), row, owner);
        dialog.rowStored = [this](int16_t list, int32_t number) { ShowRow(list, number); };
        dialog.exec();
        return dialog.Number();
    });
    SetListEditor(ListAesKeys, [this](QWidget* owner, int32_t row) {
        Frm_X_EMG_Code dialog(Cur(), reporter_, row, owner);
        dialog.rowStored = [this](int16_t list, int32_t number) { ShowRow(list, number); };
        dialog.exec();
        return dialog.Number();
    });
    SetListEditor(ListArc4Keys, [this](QWidget* owner, int32_t row) {
        Frm_x_ARC4 dialog(Cur(), reporter_, row, owner);
        dialog.rowStored = [this](int16_t list, int32_t number) { ShowRow(list, number); };
        dialog.exec();
        return dialog.Number();
    });
    // The alarm settings (tree and View menu) and the one-key calls (tree).
    SetNodeCommand(26, [this](QWidget* owner) {
        FrmAlert dialog(Cur(), reporter_, owner);
        dialog.exec();
    });
    SetCommand(QStringLiteral("MnuViewAlert"), [this] {
        FrmAlert dialog(Cur(), reporter_, this);
        dialog.exec();
    });
    // Nothing is captured, since Cur() is reached without the window.
    SetNodeCommand(28, [](QWidget* owner) {
        Frm_OneKey dialog(Cur(), owner);
        dialog.exec();
    });
    // The optional settings, from their tree node and the Edit menu; the melody previews play here.
    auto* melodies = new BeepPlayer(this);
    // The Edit menu command captures a copy of this lambda, so the tree node and the menu item run
    // the same code with the same player.
    auto optionalSettings = [melodies](QWidget* owner) {
        Frm_Opt dialog(Cur(), owner);
        dialog.playMelody = [melodies](const std::vector<ToneTip>& steps) { melodies->Play_Beep_List(steps); };
        dialog.exec();
    };
    SetNodeCommand(21, optionalSettings);
    SetCommand(QStringLiteral("MnuViewSetMode"), [this, optionalSettings] { optionalSettings(this); });
}

// Inserts straight into commands_ and nodeCommands_ rather than going through SetCommand, so the
// menu states are not recomputed here; the next SetCommand or SetBusy call does that.
void frmMain::RegisterCommands() {
    commands_.insert(QStringLiteral("mnuFileNew"), [this] { mnuFileNew_Click(); });
    commands_.insert(QStringLiteral("mnuFileOpen"), [this] { mnuFileOpen_Click(); });
    commands_.insert(QStringLiteral("mnuFileSave"), [this] { mnuFileSave_Click(); });
    commands_.insert(QStringLiteral("mnuFileSaveAs"), [this] { mnuFileSaveAs_Click(); });
    commands_.insert(QStringLiteral("mnuFileExit"), [this] { mnuFileExit_Click(); });
    commands_.insert(QStringLiteral("MnuSetInit"), [this] { MnuSetInit_Click(); });
    commands_.insert(QStringLiteral("MnuToolExport"), [this] { files_->MnuToolExport_Click(); });
    commands_.insert(QStringLiteral("MnuToolMode"), [this] {
        ShowMenuTip("ToolMode");
        Frm_ToolMode dialog(this);
        dialog.exec();
    });
    commands_.insert(QStringLiteral("MnuToolExtended"), [this] {
        ShowMenuTip("ToolExtended");
        Frm_Extended dialog(this);
        dialog.exec();
        // Runs after the Extended dialog closes so that the contact grid's columns follow whatever
        // the dialog changed.
        ApplyContactColumns();
    });
    commands_.insert(QStringLiteral("MnuToolAnnex"), [this] { RunAnnex(); });
    commands_.insert(QStringLiteral("MnuToolIn"), [this] {
        ShowMenuTip("ToolImport");
        // Any answer but Ok to the CSV note ends the command before the import window opens.
        if (reporter_.Ask(CsvImportNote(), MsgButtons::OkCancel) != MsgResult::Ok) return;
        Frm_Import dialog(reporter_, this);
        dialog.exec();
        // Only a finished list import hands the scratch set to the document; ShowListByData is
        // passed as the callback that refreshes the grids.
        if (dialog.ListImportDone)
            OpenDocument().CsvImported(*FilesScratchSet(), dialog.DatabaseImported, [this] { ShowListByData(); });
    });
    commands_.insert(QStringLiteral("MnuToolOut"), [this] {
        ShowMenuTip("ToolExport");
        Frm_Export dialog(reporter_, this);
        dialog.exec();
    });
    commands_.insert(QStringLiteral("MnuToolFont"), [this] {
        // Cleared first so that only a font change made during this dialog reapplies the form font
        // and the row heights.
        Program().FontChanged = false;
        Frm_Font dialog(this);
        dialog.exec();
        if (Program().FontChanged) {
            Set_Form_Font(this);
            ApplyRowHeights();
        }
    });
    commands_.insert(QStringLiteral("menjsondata"), [this] {
        frm_datajsonImportExport::Hooks hooks;
        // The JSON window saves through File > Save and refreshes the grids through these hooks,
        // without holding a pointer to the main window.
        hooks.saveCodeplug = [this] { mnuFileSave_Click(); };
        hooks.refreshLists = [this] { ShowListByData(); };
        frm_datajsonImportExport dialog(reporter_, hooks, this);
        dialog.exec();
    });
    commands_.insert(QStringLiteral("mnuProRead"), [this] { radio_->mnuProRead_Click(); });
    commands_.insert(QStringLiteral("MnuProWrite"), [this] { radio_->MnuProWrite_Click(); });
    commands_.insert(QStringLiteral("MnuEMg"), [this] { radio_->ReadRMGDataFromRadio(); });
    // The tree's radio-information node runs the read of the menu item, which stays hidden.
    nodeCommands_.insert(27, [this](QWidget*) { radio_->ReadRMGDataFromRadio(); });
    commands_.insert(QStringLiteral("MnuModelInfo"), [this] {
        ShowMenuTip("ModelInformation");
        FrmModel dialog(
            reporter_, [this] { OpenDocument().New(reporter_); }, this);
        dialog.exec();
    });
    // These are static hooks on frmAbout, so the About dialog can switch and show the radio's
    // communication log without seeing radio_.
    frmAbout::SetCommLogOn = [this](bool on) { radio_->Log().On = on; };
    frmAbout::ShowCommLog = [this](QWidget* owner) {
        Frm_ShowLog viewer(radio_->Log(), owner);
        viewer.exec();
    };
    commands_.insert(QStringLiteral("MnuSetCom"), [this] {
        ShowMenuTip("SetCOM");
        FrmComSet dialog(this);
        dialog.exec();
    });
    commands_.insert(QStringLiteral("MnuSetLanguage"), [this] {
        FrmLanguage dialog(this);
        dialog.exec();
        // The window is rebuilt only when the language dialog reports a change.
        if (dialog.languageChanged()) Form_ReLoad();
    });
    commands_.insert(QStringLiteral("MnuViewToolBar"), [this] {
        ShowMenuTip("ViewToolBar");
        // Shows or hides the toolbar from the item's checked state, read when the command runs.
        tbToolBar->setVisible(menus_.Item(QStringLiteral("MnuViewToolBar"))->isChecked());
    });
    commands_.insert(QStringLiteral("MnuViewStatusBar"), [this] {
        ShowMenuTip("ViewStatusBar");
        statusBar()->setVisible(menus_.Item(QStringLiteral("MnuViewStatusBar"))->isChecked());
    });
    commands_.insert(QStringLiteral("MnuViewQuickHelp"), [this] {
        ShowMenuTip("ViewQuickHelp");
        // The splitter hides its handle with the pane, and the grids take the height.
        const bool shown = menus_.Item(QStringLiteral("MnuViewQuickHelp"))->isChecked();
        Frame_QH->setVisible(shown);
    });
    commands_.insert(QStringLiteral("MnuToolZoneHide"), [this] {
        Frm_ZoneHide dialog(this);
        dialog.exec();
    });
    commands_.insert(QStringLiteral("MnuToolChannelAlias"), [this] {
        Frm_ChannelAlias dialog(this);
        dialog.exec();
    });
    commands_.insert(QStringLiteral("MnuToolGps"), [this] {
        Frm_Satellite window(reporter_, this);
        // The usage note goes into the quick-help pane before the window opens, and only when the
        // pane exists.
        if (Text_QH) Text_QH->setPlainText(Frm_Satellite::UsageNote());
        window.exec();
    });
    commands_.insert(QStringLiteral("MnuHelpAbout"), [this] {
        ShowMenuTip("HelpAbout");
        frmAbout dialog(reporter_, this);
        dialog.exec();
    });
    commands_.insert(QStringLiteral("MnuHelpContent"), [this] { MnuHelpContent_Click(); });
    // Tree node 20 opens the Frm_Normal page under the node's owner widget.
    nodeCommands_.insert(20, [](QWidget* owner) {
        Frm_Normal page(owner);
        page.exec();
    });
}

// ---- Commands --------------------------------------------------------------------------------------

void frmMain::mnuFileNew_Click() { files_->mnuFileNew_Click(); }
void frmMain::mnuFileOpen_Click() { files_->mnuFileOpen_Click(); }
bool frmMain::mnuFileSave_Click() { return files_->mnuFileSave_Click(); }
bool frmMain::mnuFileSaveAs_Click() { return files_->mnuFileSaveAs_Click(); }
void frmMain::MnuSetInit_Click() { files_->MnuSetInit_Click(); }

void frmMain::mnuFileExit_Click() {
    // The exit tip is shown only when the file-command hooks hold a ShowHelpTipByName function.
    if (auto& show = GetFileCommandHooks().ShowHelpTipByName) show(QStringLiteral("FileExit"));
    close();   // the closing asks about unsaved changes
}

// An empty function removes the item's command. The states are then recomputed, so an item left
// without a command turns disabled.
void frmMain::SetCommand(const QString& itemName, std::function<void()> command) {
    if (command)
        commands_.insert(itemName, std::move(command));
    else
        commands_.remove(itemName);
    UpdateCommandStates();
}

// A list outside 0 to ListKindCount−1 is ignored; for example, -1 or ListKindCount leaves every
// editor unchanged.
void frmMain::SetListEditor(int16_t list, ListEditor editor) {
    if (list >= 0 && list < ListKindCount) editors_[static_cast<size_t>(list)] = std::move(editor);
}

// Works like SetCommand for tree nodes, but recomputes no states, since nodes have no menu item.
void frmMain::SetNodeCommand(int32_t node, std::function<void(QWidget*)> command) {
    if (command)
        nodeCommands_.insert(node, std::move(command));
    else
        nodeCommands_.remove(node);
}

void frmMain::UpdateCommandStates() {
    for (const MenuItemInfo& info : MainMenuItems()) {
        // Items without a parent, items with key 0 and the list-edit menu's items are skipped;
        // SetBusy handles the last group.
        if (!info.parent || info.key == 0 || QLatin1String(info.parent) == QLatin1String("MnuListEdit")) continue;
        const QString name = QString::fromLatin1(info.name);
        // An item is enabled only when its static flag is on, a command is registered and it is
        // not a codeplug-changing item during a job. For example, while busy_ is set, an item with
        // changesCodeplug turns off even though its command exists.
        const bool enabled = info.enabled && commands_.contains(name) && !(busy_ && info.changesCodeplug);
        menus_.Item(name)->setEnabled(enabled);
    }
    // The menu items were settled just above, so each button copies its item's fresh state;
    // buttons without an item, T_Up and T_Down, are enabled just when no job runs.
    for (const ToolButtonInfo& b : kToolButtons) {
        QAction* button = toolButtons_.value(QString::fromLatin1(b.key));
        button->setEnabled(b.item ? menus_.Item(QString::fromLatin1(b.item))->isEnabled() : !busy_);
    }
}

void frmMain::SetBusy(bool busy) {
    busy_ = busy;
    UpdateCommandStates();
    // Only the busy case touches the list-edit items; because UpdateCommandStates skips them,
    // nothing here enables them again when the job ends.
    for (const char* name : kListEditItems)
        if (busy) menus_.Item(QString::fromLatin1(name))->setEnabled(false);
}

void frmMain::RunCommand(const QString& itemName) {
    QAction* item = menus_.Item(itemName);
    // A missing or disabled item stops here, so a toolbar click cannot run a command the menu has
    // switched off, such as a codeplug-changing one during a job.
    if (!item || !item->isEnabled()) return;
    const std::function<void()> command = commands_.value(itemName);
    if (command) command();
}

void frmMain::tbToolBar_ButtonClick(const QString& key) {
    // A failure inside a button's command ends that command; nothing more is shown.
    try {
        // T_Up and T_Down have no menu item, so they call the record moves directly and return.
        if (key == QLatin1String("T_Up")) {
            Move_RecordUp();
            return;
        }
        if (key == QLatin1String("T_Down")) {
            Move_RecordDown();
            return;
        }
        // Other keys run their item through RunCommand, so the enabled check applies to them too;
        // an unknown key does nothing.
        for (const ToolButtonInfo& b : kToolButtons)
            if (key == QLatin1String(b.key) && b.item) RunCommand(QString::fromLatin1(b.item));
    } catch (const std::exception& e) {
        // The failure is logged under the UI category with the button's key, and the command ends.
        qCWarning(tzUi) << "tool button" << key << "ended:" << FailureText(e);
    }
}

void frmMain::MnuHelpContent_Click() {
    // The help file's name depends on the language index and lives beside the program files.
    const QString path = AppPaths::ProgramFile(HelpFileName(Program().LanguageIndex));
    // A missing file and a failed open both lead to the same message, which includes the path.
    if (!QFileInfo(path).isFile() || !QDesktopServices::openUrl(QUrl::fromLocalFile(path)))
        reporter_.Message(HelpFileMissingText(path), MsgIcon::Exclamation);
}

void frmMain::RunAnnex() {
    ShowMenuTip("ToolOptions");
    Frm_Annex dialog(this);
    dialog.exec();
    // Only when the annex dialog reports it applied a change are the tree reloaded and the GPS
    // item's visibility recomputed.
    if (Program().AnnexApplied) {
        LoadShowTree();
        menus_.Item(QStringLiteral("MnuToolGps"))->setVisible(SatelliteMenuVisible());
    }
}
