#include "ui/main/frmMain.h"

#include "app/app_version.h"
#include "app/bands.h"
#include "app/feature_flags.h"
#include "app/fonts.h"
#include "app/help_tips.h"
#include "app/info_pages.h"
#include "app/lang_text.h"
#include "app/marker_files.h"
#include "app/program_state.h"
#include "app/progress.h"
#include "app/settings_file.h"
#include "app/startup_state.h"
#include "exchange/csv/csv_import.h"
#include "model/codeplug.h"
#include "model/edit_state.h"
#include "model/grid_rows.h"
#include "model/list_ops.h"
#include "model/table_sets.h"
#include "platform/app_paths.h"
#include "platform/reporter.h"
#include "platform/tz_error.h"
#include "session/document.h"
#include "ui/common/form_font.h"
#include "ui/common/help_tip_control.h"
#include "ui/editors/aprs/Frm_APRS.h"
#include "ui/editors/zones/Frm_X_GCall.h"
#include "ui/editors/zones/Frm_X_Scan.h"
#include "ui/editors/zones/Frm_X_RomaZone.h"
#include "ui/editors/zones/Frm_X_Zone.h"
#include "ui/editors/zones/Frm_X_AutoRepFreq.h"
#include "ui/editors/zones/Frm_X_WanderCH.h"
#include "ui/editors/zones/Frm_X_ZONE_BARS.h"
#include "ui/editors/signalling/Frm5Tone.h"
#include "ui/editors/signalling/Frm2Tone.h"
#include "ui/editors/signalling/FrmDTMF.h"
#include "ui/editors/settings/Frm_Opt.h"
#include "ui/main/beep_player.h"
#include "ui/editors/channels/Frm_X_CH.h"
#include "ui/editors/keys/Frm_X_EMG_Code.h"
#include "ui/editors/keys/Frm_X_EMG_Code1.h"
#include "ui/editors/keys/Frm_x_ARC4.h"
#include "ui/editors/settings/FrmAlert.h"
#include "ui/editors/settings/Frm_OneKey.h"
#include "ui/main/contact_editor_entries.h"
#include "ui/main/file_commands.h"
#include "ui/main/Frm_Annex.h"
#include "ui/main/Frm_ChannelAlias.h"
#include "ui/main/Frm_Extended.h"
#include "ui/main/Frm_Export.h"
#include "ui/main/Frm_Font.h"
#include "ui/main/Frm_Normal.h"
#include "ui/main/Frm_Import.h"
#include "ui/main/Frm_ShowProgress.h"
#include "ui/main/Frm_ToolMode.h"
#include "ui/main/FrmRecord.h"
#include "ui/main/frm_x_aprs.h"
#include "ui/main/FrmUpdate.h"
#include "ui/main/Frm_AutoTest.h"
#include "ui/main/Frm_Pic.h"
#include "ui/main/FrmComSet.h"
#include "ui/main/FrmModel.h"
#include "ui/main/Frm_Satellite.h"
#include "ui/main/Frm_ShowLog.h"
#include "files/data_file_io.h"
#include "ui/main/radio_commands.h"
#include "ui/main/Frm_ZoneHide.h"
#include "ui/main/frmAbout.h"
#include "ui/main/FrmLanguage.h"
#include "ui/main/frm_datajsonImportExport.h"
#include "ui/main/grid_corner.h"
#include "ui/main/grid_model.h"
#include "ui/main/list_edit_menu.h"
#include "ui/main/list_tree.h"
#include "ui/main/record_moves.h"
#include "ui/main/toolbar_icons.h"
#include "ui/main/ui_log.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QSettings>
#include <QShortcut>
#include <QSplitter>
#include <QStackedWidget>
#include <QStatusBar>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTextEdit>
#include <QTextLayout>
#include <QToolBar>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <exception>
#include <tuple>

bool frmMain::PopupSuppressed = false;

namespace {

constexpr int32_t kProgressThreshold = 10000;
constexpr int32_t kProgressTitleKey = 30602;
constexpr double kTreeWidthTwips = 2760;
constexpr double kHelpPaneTwips = 1695;
constexpr double kMinWindowTwips = 3000;
constexpr double kHeaderRowTwips = 500;
constexpr double kLabelColumnTwips = 800;

// Widths of the data columns from column 1, in twips; the filler column is not listed (it takes
// what the others leave). The contact columns switched by feature flags are set apart.
const std::vector<int> kColumnWidths[ListKindCount] = {
    {1200, 1200, 1200, 800, 800, 1200, 1200, 3600, 3600, 1500, 1200},    // 0
    {1200, 0, 4500},                                                     // 1
    {0, 0, 3500, 1200, 2000, 2000},                                      // 2
    {1500, 1000, 0, 2000, 2000, 1200, 1200, 1500, 1200},                 // 3
    {1200, 1500},                                                        // 4
    {1200, 1800, 3600, 3500, 1200, 2000, 3500, 3500, 3500},              // 5 (4, 6..9 by the flags)
    {3500, 2000},                                                        // 6
    {1200, 1200, 1200, 1200, 1200, 1200, 1200, 1200, 1200, 1200, 1200},  // 7
    {1200, 2000},                                                        // 8
    {1200, 1000, 1000, 5500},                                            // 9
    {1200, 1000, 1000, 5500},                                            // 10
    {1200, 0, 1000, 5500},                                               // 11
    {0, 0, 0, 10500},                                                    // 12
    {2200, 1000},                                                        // 13
    {},                                                                  // 14
    {7680, 1200, 16500},                                                 // 15
    {1200, 8000},                                                        // 16
    {1200, 1800, 3600, 3500, 1200, 2000, 3500, 3500, 3500},              // 17
    {2200},                                                              // 18
    {1200, 1200, 1200, 1200, 3500},                                      // 19
    {1200, 8000},                                                        // 20
};

// Contact columns (list 5) that the feature flags 0..4 switch, with their width when shown.
constexpr struct {
    int column;
    int twips;
} kFlaggedContactColumns[5] = {{4, 3500}, {6, 2000}, {7, 3500}, {8, 3500}, {9, 3500}};

// Toolbar buttons after the separators: key, the menu item it repeats, tooltip key, picture (a
// standard one, or for Read and Write one of their own).
enum class ToolPicture { Standard, ReadRadio, WriteRadio };
struct ToolButtonInfo {
    const char* key;
    const char* item;
    int32_t tipKey;
    QStyle::StandardPixmap icon;
    ToolPicture picture = ToolPicture::Standard;
};
constexpr ToolButtonInfo kToolButtons[] = {
    {"TNewFile", "mnuFileNew", 1001, QStyle::SP_FileIcon},
    {"TOpenFile", "mnuFileOpen", 1002, QStyle::SP_DialogOpenButton},
    {"TSaveFile", "mnuFileSave", 1003, QStyle::SP_DialogSaveButton},
    {"TCommRead", "mnuProRead", 1041, QStyle::SP_CustomBase, ToolPicture::ReadRadio},
    {"TCommPort", "MnuSetCom", 1031, QStyle::SP_ComputerIcon},
    {"TCommWrite", "MnuProWrite", 1042, QStyle::SP_CustomBase, ToolPicture::WriteRadio},
    {"TAbout", "MnuHelpAbout", 1052, QStyle::SP_MessageBoxInformation},
    {"T_Up", nullptr, 29406, QStyle::SP_ArrowUp},
    {"T_Down", nullptr, 29407, QStyle::SP_ArrowDown},
};

// The help tag of each list's grid (the message lists 9 to 11 and list 14 have none).
const char* const kGridHelpTags[ListKindCount] = {
    "ListChannel", "ListRadioID", "ListZone", "ListScan", "ListAnalogAddressBook", "ListTalkGroup",
    "ListRoamingZone", "ListGPS Roaming", "LISTARC4", "", "", "", "ListPrefabricatedSMS", "ListFM", "",
    "ListReceiveGroupCallList", "ListAesEncryptionCode", "ListDigitalContact", "ListAutoRepeaterOffsetFrequency",
    "ListRoamingChannel", "ListEncryptionCode"};

void ShowMenuTip(const char* name) { Show_HelpTip_ByName(QString::fromLatin1(name)); }

// The width the tree's column needs for all its nodes, open or not: the view itself measures only
// the rows it shows.
int WidestNode(const QTreeView* tree, const QModelIndex& parent = {}, int depth = 0) {
    const QAbstractItemModel* model = tree->model();
    const int indent = (depth + (tree->rootIsDecorated() ? 1 : 0)) * tree->indentation();
    int widest = 0;
    for (int row = 0; row < model->rowCount(parent); ++row) {
        const QModelIndex node = model->index(row, 0, parent);
        widest = std::max({widest, indent + tree->sizeHintForIndex(node).width(), WidestNode(tree, node, depth + 1)});
    }
    return widest;
}

// A grid header whose size across is fixed (the row labels' width, the caption row's height) and
// whose sections have set sizes: its size hint measures no text, which for the row labels of a
// long list would shape a few hundred labels each time the view lays itself out.
class FixedSizeHeader : public QHeaderView {
public:
    using QHeaderView::QHeaderView;

protected:
    QSize sectionSizeFromContents(int) const override {
        return orientation() == Qt::Vertical ? QSize(minimumWidth(), defaultSectionSize())
                                             : QSize(defaultSectionSize(), minimumHeight());
    }
};

// A grid cell: the style draws its panel, selection and focus; a text that fits on one line is
// laid out once and drawn here. Qt's own cell painting lays out each text three times (its size,
// its elision, the drawing), which made painting a grid page cost more than a refill of all lists.
// Texts that do not fit or span lines, the focused cell and other alignments keep Qt's painting.
class GridCellDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // Fusion draws nothing under a cell without selection, background, check mark, picture, focus
    // or text; asking it still costs a clip and three sub-rectangles per cell, most of a page's cells.
    static bool BarePanel(const QStyleOptionViewItem& opt, const QStyle* style) {
        constexpr auto drawn = QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDecoration;
        return style->name() == QLatin1String("fusion") && !style->inherits("QStyleSheetStyle") &&
               !style->inherits("QProxyStyle") && !(opt.state & (QStyle::State_Selected | QStyle::State_HasFocus)) &&
               !(opt.features & drawn) && opt.backgroundBrush.style() == Qt::NoBrush;
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        if ((opt.state & QStyle::State_HasFocus) || (opt.features & QStyleOptionViewItem::WrapText) ||
            !(opt.displayAlignment & Qt::AlignVCenter)) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        const QWidget* widget = opt.widget;
        QStyle* style = widget ? widget->style() : QApplication::style();
        const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
        const QRect textRect = opt.rect.adjusted(margin, 0, -margin, 0);
        QTextOption textOption;
        textOption.setWrapMode(QTextOption::ManualWrap);
        textOption.setTextDirection(opt.direction);
        textOption.setAlignment(QStyle::visualAlignment(opt.direction, opt.displayAlignment));
        QTextLayout layout(opt.text, opt.font);
        layout.setTextOption(textOption);
        layout.beginLayout();
        QTextLine line = layout.createLine();
        if (line.isValid()) {
            line.setLineWidth(textRect.width());
            line.setPosition(QPointF(0, 0));
        }
        layout.endLayout();
        if (!opt.text.isEmpty() &&
            (!line.isValid() || line.textLength() < opt.text.size() || line.naturalTextWidth() > textRect.width())) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        const QString text = opt.text;
        opt.text.clear();
        opt.features &= ~QStyleOptionViewItem::HasDisplay;
        if (!BarePanel(opt, style)) style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);
        if (text.isEmpty()) return;
        painter->save();
        painter->setClipRect(opt.rect);
        QPalette::ColorGroup group = (opt.state & QStyle::State_Enabled) ? QPalette::Normal : QPalette::Disabled;
        if (group == QPalette::Normal && !(opt.state & QStyle::State_Active)) group = QPalette::Inactive;
        painter->setPen(opt.palette.color(group, (opt.state & QStyle::State_Selected) ? QPalette::HighlightedText
                                                                                       : QPalette::Text));
        // Centred on whole pixels, where Qt places it.
        layout.draw(painter, QPointF(textRect.x(), textRect.top() + std::floor((textRect.height() - line.height()) / 2)));
        painter->restore();
    }
};

const char* const kListEditItems[] = {"MnuLECopy",   "MnuLECut", "MnuLEPaste", "MnuLEInsert",
                                      "MnuLEDelete", "MnuLEup",  "MnuLEdown"};

bool MovesRecords(int16_t list) {
    return list == ListChannels || list == ListZones || list == ListRoamingChannels;
}

double SettingTwips(QSettings& s, const char* key, double fallback) {
    bool ok = false;
    const double v = s.value(QLatin1String(key)).toString().toDouble(&ok);
    return ok ? v : fallback;
}

}  // namespace

QString MainCaption() {
    return QStringLiteral("TZ6240II[") + Bands().ModelShowName + QLatin1Char(':') + CurrentBand().BandText +
           QStringLiteral("][") +
           GetLangText(2012) + QLatin1Char(':') + QDir::toNativeSeparators(OpenDocument().Name()) + QStringLiteral("] ") +
           GetLangText(2200) + QLatin1Char(' ') + AppVersionText() + QLatin1Char(' ');
}

bool GetShowPro_Main(int16_t list, int32_t threshold) {
    if (list != ListContactDatabase && list != -1) return false;
    const ContactDatabase& db = Cur().RX_Contacts;
    if (db.KnownAllFree()) return threshold <= 0;   // a new codeplug's pages stay untouched
    const int32_t first = Editing().ContactPage * ContactPageSize;
    int32_t count = 0;
    for (int32_t i = first; i < first + ContactPageSize && i < db.size(); ++i)
        if (db[i].Valid > 0) ++count;
    return count >= threshold;
}

// ---- Load ------------------------------------------------------------------------------------------

frmMain::frmMain(Reporter& reporter, QWidget* parent) : QMainWindow(parent), reporter_(reporter) {
    setObjectName(QStringLiteral("frmMain"));
    // The factory export's idle state and the port layer's receive-loop flag come with their
    // subsystems; nothing of them exists before they do.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        Program().ScreenWidthPx = static_cast<int16_t>(screen->size().width());
        Program().ScreenHeightPx = static_cast<int16_t>(screen->size().height());
    }
    Program().SmallScreen = Program().ScreenWidthPx == 800 && Program().ScreenHeightPx == 600;

    files_ = std::make_unique<FileCommands>(*this);
    radio_ = std::make_unique<RadioCommands>(*this, reporter_);
    BuildControls();
    ConnectHelpTips();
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
    if (QTreeWidgetItem* n0 = FindTreeNode(tvTreeView, QStringLiteral("N0"))) tvTreeView->setCurrentItem(n0);
    // The layout's tree width was made for a smaller font: the tree starts wide enough for every
    // node text, those in groups still closed too, beside its scroll bar.
    const int treeWidth = WidestNode(tvTreeView) + 2 * tvTreeView->frameWidth() +
                          style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    splitter_->setSizes({std::max(TwipsToPx(kTreeWidthTwips), treeWidth), 1000});

    menus_.Item(QStringLiteral("MnuToolGps"))->setVisible(SatelliteMenuVisible());
    ShowHelpPane(Program().HelpTipLoaded);
    RefreshComboZone(Cur());   // as at the first activation, for rows drawn before it
    InstallProgressWindow(this, [this](bool busy) { SetBusy(busy); }, reporter_);
    RegisterEditors();
    UpdateCommandStates();
}

frmMain::~frmMain() {
    frmAbout::SetCommLogOn = nullptr;
    frmAbout::ShowCommLog = nullptr;
    GetHelpTipPane() = {};
    GetFileCommandHooks().ShowHelpTipByName = nullptr;
    UninstallProgressWindow(this);
}

void frmMain::ConnectHelpTips() {
    GetHelpTipPane() = {[this](const QString& title) { Frame_QH->setTitle(title); },
                        [this](const QString& text) { Text_QH->setPlainText(text); }};
    GetFileCommandHooks().ShowHelpTipByName = Show_HelpTip_ByName;
    // A control that takes the focus shows its tip, in this window and in the dialogs it opens.
    connect(qApp, &QApplication::focusChanged, this, [](QWidget*, QWidget* now) {
        if (now) Show_HelpTip_Control(now);
    });
    // The signalling settings: their nodes under Analog, and the View menu's items where shown.
    const std::function<void(QWidget*)> tone5 = [this](QWidget* owner) {
        Frm5Tone dialog(Cur(), reporter_, owner);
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
    for (const auto& [node, item, open] : {std::tuple{22, "MnuView5Tone", tone5}, std::tuple{23, "MnuView2Tone", tone2},
                                           std::tuple{24, "MnuViewDTMF", dtmf}}) {
        SetNodeCommand(node, open);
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
    for (const auto& [item, tip, kind] : {std::tuple{"MnuToolBootImage", "ToolBootImage", PicKind::Boot},
                                          std::tuple{"MnuToolCHPic", "ToolStandbyBKPicture", PicKind::Standby1},
                                          std::tuple{"MnuToolCHPic1", "ToolStandbyBKPicture", PicKind::Standby2}}) {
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
            auto dialog = make(owner, row);
            dialog->rowStored = [this](int16_t l, int32_t number) { ShowRow(l, number); };
            if constexpr (requires { dialog->gridsChanged; })
                dialog->gridsChanged = [this](const GridRefresh& refresh) { Redraw(refresh); };
            dialog->exec();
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
    open(ListGpsZoneBars, [this](QWidget* o, int32_t r) { return std::make_unique<Frm_X_ZONE_BARS>(Cur(), reporter_, r, o); });
    open(ListRoamingChannels,
         [this](QWidget* o, int32_t r) { return std::make_unique<Frm_X_WanderCH>(Cur(), reporter_, r, o); });
}

void frmMain::RegisterEditors() {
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
        Frm_X_CH dialog(Cur(), reporter_, true, lastChannelRow_, this);
        dialog.exec();
    });
    // The APRS settings: the tree's APRS node. The dialog writes the record itself; no grid shows it.
    SetNodeCommand(29, [this](QWidget* owner) {
        Frm_APRS dialog(Cur(), reporter_, owner);
        dialog.exec();
    });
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
    SetNodeCommand(28, [](QWidget* owner) {
        Frm_OneKey dialog(Cur(), owner);
        dialog.exec();
    });
    // The optional settings, from their tree node and the Edit menu; the melody previews play here.
    auto* melodies = new BeepPlayer(this);
    auto optionalSettings = [melodies](QWidget* owner) {
        Frm_Opt dialog(Cur(), owner);
        dialog.playMelody = [melodies](const std::vector<ToneTip>& steps) { melodies->Play_Beep_List(steps); };
        dialog.exec();
    };
    SetNodeCommand(21, optionalSettings);
    SetCommand(QStringLiteral("MnuViewSetMode"), [this, optionalSettings] { optionalSettings(this); });
}

void frmMain::BuildControls() {
    menus_ = BuildMainMenus(menuBar(), this);
    for (const MenuItemInfo& info : MainMenuItems()) {
        if (!info.parent || info.key == 0) continue;
        const QString name = QString::fromLatin1(info.name);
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
    connect(menuKey, &QShortcut::activated, this, [this] {
        for (QAction* menu : menuBar()->actions()) {
            if (!menu->isVisible() || !menu->isEnabled()) continue;
            menuBar()->setActiveAction(menu);
            return;
        }
    });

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
        ApplyContactColumns();
    });
    commands_.insert(QStringLiteral("MnuToolAnnex"), [this] { RunAnnex(); });
    commands_.insert(QStringLiteral("MnuToolIn"), [this] {
        ShowMenuTip("ToolImport");
        if (reporter_.Ask(CsvImportNote(), MsgButtons::OkCancel) != MsgResult::Ok) return;
        Frm_Import dialog(reporter_, this);
        dialog.exec();
        if (dialog.ListImportDone)
            OpenDocument().CsvImported([this] { ShowListByData(); });
    });
    commands_.insert(QStringLiteral("MnuToolOut"), [this] {
        ShowMenuTip("ToolExport");
        Frm_Export dialog(reporter_, this);
        dialog.exec();
    });
    commands_.insert(QStringLiteral("MnuToolFont"), [this] {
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
        FrmModel dialog(reporter_, [this] { OpenDocument().New(reporter_); }, this);
        dialog.exec();
    });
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
        if (dialog.languageChanged()) Form_ReLoad();
    });
    commands_.insert(QStringLiteral("MnuViewToolBar"), [this] {
        ShowMenuTip("ViewToolBar");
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
        if (Text_QH) Text_QH->setPlainText(Frm_Satellite::UsageNote());
        window.exec();
    });
    commands_.insert(QStringLiteral("MnuHelpAbout"), [this] {
        ShowMenuTip("HelpAbout");
        frmAbout dialog(reporter_, this);
        dialog.exec();
    });
    commands_.insert(QStringLiteral("MnuHelpContent"), [this] { MnuHelpContent_Click(); });
    nodeCommands_.insert(20, [](QWidget* owner) {
        Frm_Normal page(owner);
        page.exec();
    });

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
        if (!item || QApplication::mouseButtons() != Qt::NoButton || !tvTreeView->hasFocus()) return;
        if (ParseTreeNodeKey(item->data(0, TreeKeyRole).toString()).kind != TreeNodeAction::Command)
            tvTreeView_NodeClick(item);
    });

    // The grids are built when first asked for (Grid): start-up builds the one it shows.
    gridStack_ = new QStackedWidget;

    splitter_ = new QSplitter(Qt::Horizontal);
    splitter_->setObjectName(QStringLiteral("imgSplitter"));
    splitter_->addWidget(tvTreeView);
    splitter_->addWidget(gridStack_);
    splitter_->setStretchFactor(1, 1);
    splitter_->setSizes({TwipsToPx(kTreeWidthTwips), 1000});
    splitter_->setChildrenCollapsible(false);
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

void frmMain::BuildGrid(int16_t k) {
    auto* view = new QTableView;
    view->setObjectName(QStringLiteral("MSHFlexGrid1_%1").arg(k));
    // Headers of a fixed size: a view of 20000 rows never measures its labels.
    view->setVerticalHeader(new FixedSizeHeader(Qt::Vertical, view));
    view->setHorizontalHeader(new FixedSizeHeader(Qt::Horizontal, view));
    auto* model = new ListGridModel(k, &Cur(), view);
    view->setModel(model);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    view->setWordWrap(false);
    view->setItemDelegate(new GridCellDelegate(view));
    view->setCornerButtonEnabled(false);
    view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    view->verticalHeader()->setDefaultAlignment(Qt::AlignCenter);
    view->horizontalHeader()->setFixedHeight(TwipsToPx(kHeaderRowTwips));
    view->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    view->horizontalHeader()->setStretchLastSection(true);
    view->horizontalHeader()->setHighlightSections(false);
    SetHelpTag(view, QString::fromLatin1(kGridHelpTags[k]));
    view->installEventFilter(this);
    view->viewport()->installEventFilter(this);
    connect(view, &QTableView::doubleClicked, this, [this, k] { Grid_DblClick(k); });
    connect(view->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this, k](const QModelIndex& current) { selectionEnd_[k] = current.row() + 1; });
    MSHFlexGrid1[k] = view;
    models_[k] = model;
    gridStack_->addWidget(view);
    // What the window applied to the grids built before: the form's face, row heights, layout.
    Set_Form_Font(view);
    ApplyRowHeight(view);
    LayOutGrid(k);
}

void frmMain::ApplyRowHeights() {
    for (QTableView* view : MSHFlexGrid1)
        if (view) ApplyRowHeight(view);
}

void frmMain::ApplyRowHeight(QTableView* view) {
    // Rows of one fixed height, so that a view of 20000 rows never measures its rows.
    const QFontMetrics metrics(view->font());
    view->verticalHeader()->setDefaultSectionSize(metrics.height() + 8);
    view->verticalHeader()->setFixedWidth(
        std::max(TwipsToPx(kLabelColumnTwips), metrics.horizontalAdvance(QStringLiteral("500000")) + 12));
}

void frmMain::BuildToolBar() {
    tbToolBar = addToolBar(QString());
    tbToolBar->setObjectName(QStringLiteral("tbToolBar"));
    tbToolBar->setMovable(false);
    tbToolBar->addSeparator();   // 1
    int index = 2;
    for (const ToolButtonInfo& b : kToolButtons) {
        const QString key = QString::fromLatin1(b.key);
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
        button->setProperty("tipKey", b.tipKey);
        if (index >= 12) moveGroup_ << button;
        connect(button, &QAction::triggered, this, [this, key] { tbToolBar_ButtonClick(key); });
        toolButtons_.insert(key, button);
        ++index;
    }
    for (QAction* a : moveGroup_) a->setVisible(false);
}

QAction* frmMain::ToolButton(const QString& key) const { return toolButtons_.value(key); }

void frmMain::ApplyRunTimeMenuStates() {
    menus_.Item(QStringLiteral("MnuListEdit"))->setVisible(false);
    menus_.Item(QStringLiteral("MnuToolAnnex"))->setVisible(true);
    menus_.Item(QStringLiteral("MnuHelpAutoTest"))->setVisible(Program().TestMode);
    const bool russian = Program().Edition == QLatin1String("Soft_Russian");
    menus_.Item(QStringLiteral("MnuToolFont"))->setVisible(russian);
    menus_.Item(QStringLiteral("MnuSetLanguage"))->setVisible(russian);
    menus_.Item(QStringLiteral("MnuView5Tone"))->setVisible(Settings().ViewSettings[0] != 0);
    menus_.Item(QStringLiteral("MnuView2Tone"))->setVisible(Settings().ViewSettings[1] != 0);
    menus_.Item(QStringLiteral("MnuViewDTMF"))->setVisible(Settings().ViewSettings[2] != 0);
}

void frmMain::ApplyLanguage() {
    ApplyMenuLanguage(menus_);
    for (QAction* button : toolButtons_) {
        const int32_t key = button->property("tipKey").toInt();
        if (key > 0) button->setToolTip(GetLangText(key));
    }
}

void frmMain::PlaceWindow() {
    QSettings s(QStringLiteral("TZ6240II"), QStringLiteral("TZ6240II"));
    s.beginGroup(QStringLiteral("Settings"));
    const double left = SettingTwips(s, "MainLeft", 0);
    const double top = SettingTwips(s, "MainTop", 0);
    const double width = SettingTwips(s, "MainWidth", PxToTwips(Program().ScreenWidthPx));
    const double height = SettingTwips(s, "MainHeight", PxToTwips(Program().ScreenHeightPx));
    QRect r(TwipsToPx(left), TwipsToPx(top), std::max(TwipsToPx(width), TwipsToPx(kMinWindowTwips)),
            std::max(TwipsToPx(height), 100));
    // A placement on a screen that is no longer there would leave the window out of reach.
    bool onScreen = false;
    for (const QScreen* screen : QGuiApplication::screens())
        if (screen->availableGeometry().intersects(r)) onScreen = true;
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
    visibleRowCount_ = Count_VisibleRows(Editing().EditKind);
}

void frmMain::Form_Activate() {
    RefreshComboZone(Cur());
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
    if (action.kind == TreeNodeAction::ShowList || action.kind == TreeNodeAction::ShowPage)
        Show_HelpTip_Control(Grid(action.list));
}

void frmMain::changeEvent(QEvent* event) {
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) Form_Activate();
    QMainWindow::changeEvent(event);
}

void frmMain::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    // The tree may take up to half the window, the help pane up to half its height.
    tvTreeView->setMaximumWidth(std::max(2, width() / 2));
    Frame_QH->setMaximumHeight(std::max(40, height() / 2));
    const int16_t kind = Editing().EditKind;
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
    if (!files_->SaveChangesFirst(SaveChangesQuestion())) Cancel = 1;
}

void frmMain::Form_Unload() {
    if (commClose_) commClose_();

    // Every other window still open goes with this one.
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (auto it = windows.crbegin(); it != windows.crend(); ++it) {
        QWidget* w = *it;
        if (w != this && w->isVisible() && !qobject_cast<QMenu*>(w)) w->close();
    }

    // A minimized window keeps the placement stored at the last close.
    if (!isMinimized()) {
        QSettings s(QStringLiteral("TZ6240II"), QStringLiteral("TZ6240II"));
        s.beginGroup(QStringLiteral("Settings"));
        s.setValue(QStringLiteral("MainLeft"), QString::number(PxToTwips(pos().x())));
        s.setValue(QStringLiteral("MainTop"), QString::number(PxToTwips(pos().y())));
        s.setValue(QStringLiteral("MainWidth"), QString::number(PxToTwips(width())));
        s.setValue(QStringLiteral("MainHeight"), QString::number(PxToTwips(height())));
    }
    // The views' flags are settings of convenience: a file that cannot be written is not worth a
    // message while the program ends.
    if (!WriteViewSettings()) qCWarning(tzUi) << "cannot write the view settings";
    RestoreDecimalSeparator();
}

// ---- Grids -----------------------------------------------------------------------------------------

QTableView* frmMain::Grid(int16_t list) const {
    if (list < 0 || list >= ListKindCount) return nullptr;
    if (!MSHFlexGrid1[static_cast<size_t>(list)]) const_cast<frmMain*>(this)->BuildGrid(list);
    return MSHFlexGrid1[static_cast<size_t>(list)];
}

ListGridModel* frmMain::GridModel(int16_t list) const {
    return Grid(list) ? models_[static_cast<size_t>(list)] : nullptr;
}

namespace {

// The layout's width, widened where the font in use would cut a word of the column's caption
// (captions wrap at blanks, so the longest word is what must fit).
int ColumnWidthPx(const QTableView* view, int column, int twips) {
    const QString caption = view->model()->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
    const QFontMetrics metrics(view->horizontalHeader()->font());
    // Words are parted by the blanks, tabs and line ends (no regular expression: compiling one
    // costs the first window more than measuring all its captions).
    const auto blank = [](QChar c) { return c == u' ' || (c >= u'\t' && c <= u'\r'); };
    int longest = 0;
    qsizetype start = 0;
    for (qsizetype i = 0; i <= caption.size(); ++i) {
        if (i < caption.size() && !blank(caption[i])) continue;
        if (i > start) longest = std::max(longest, metrics.horizontalAdvance(caption.mid(start, i - start)));
        start = i + 1;
    }
    return std::max(TwipsToPx(twips), longest > 0 ? longest + 12 : 0);
}

}  // namespace

void frmMain::InitShowGrid() {
    // Grids not built yet take the layout when they are.
    for (int16_t k = 0; k < ListKindCount; ++k)
        if (MSHFlexGrid1[k]) LayOutGrid(k);
}

void frmMain::LayOutGrid(int16_t k) {
    QTableView* view = MSHFlexGrid1[k];
    models_[k]->Relayout(k == ListContactDatabase ? Editing().ContactPage : int16_t{0});
    SetGridCornerCaption(view, models_[k]->Text(0, 0));
    const std::vector<int>& widths = kColumnWidths[k];
    for (size_t c = 0; c < widths.size(); ++c) {
        const int column = static_cast<int>(c);   // model column = grid column - 1
        view->setColumnWidth(column, ColumnWidthPx(view, column, widths[c]));
        view->setColumnHidden(column, widths[c] == 0);
    }
    if (k == ListContacts) ApplyContactColumns();
}

void frmMain::ApplyContactColumns() {
    QTableView* view = MSHFlexGrid1[ListContacts];
    if (!view) return;   // laid out when it is built
    for (int i = 0; i < 5; ++i) {
        const int column = kFlaggedContactColumns[i].column - 1;
        const bool shown = Program().ExtendedFlags[static_cast<size_t>(i)] != 0;
        view->setColumnHidden(column, !shown);
        if (shown) view->setColumnWidth(column, ColumnWidthPx(view, column, kFlaggedContactColumns[i].twips));
    }
}

ListGridModel* frmMain::BuiltModel(int16_t list) const {
    return list >= 0 && list < ListKindCount ? models_[static_cast<size_t>(list)] : nullptr;
}

void frmMain::ReShow_GridData(int16_t list) {
    ListGridModel* model = BuiltModel(list);
    if (!model) return;   // a grid not built yet reads the tables when it is
    // Rows draw when the view shows them, so a full page costs one screen of rows; the progress
    // window still marks the refill of a well-filled page.
    const bool progress = GetShowPro_Main(list, kProgressThreshold);
    if (progress) {
        ProgramProgress().Init_Progress();
        ProgramProgress().Add_Progress_Step(model->Rows() - 1);
        ProgramProgress().Show_Progress(GetLangText(kProgressTitleKey));
    }
    model->Refill();
    if (progress) ProgramProgress().EndShow_Progress();
}

void frmMain::ShowListByData() {
    setWindowTitle(MainCaption());
    // A refill forgets the rows the built grids drew; grids not built yet read the tables when
    // they are.
    const bool progress = GetShowPro_Main(-1, kProgressThreshold);
    for (ListGridModel* model : models_)
        if (model && !(progress && model->Kind() == ListContactDatabase)) model->Refill();
    if (progress) ReShow_GridData(ListContactDatabase);
}

void frmMain::ShowRow(int16_t list, int32_t row) {
    if (ListGridModel* model = BuiltModel(list)) model->RedrawRow(row);
}

void frmMain::RedrawRows(int16_t list, int32_t from, int32_t to) {
    ListGridModel* model = BuiltModel(list);
    if (!model) return;
    if (to - from > 200) {   // many rows: forget them all, the view draws what it shows
        model->Refill();
        return;
    }
    for (int32_t r = from; r <= to; ++r) model->RedrawRow(r);
}

void frmMain::Redraw(const GridRefresh& refresh) {
    for (int16_t list : refresh.Lists()) ReShow_GridData(list);
}

int32_t frmMain::CurrentRow(int16_t list) const {
    const QTableView* view = Grid(list);
    if (!view) return 0;
    const QModelIndex i = view->currentIndex();
    return i.isValid() ? i.row() + 1 : 0;
}

void frmMain::SetCurrentRow(int16_t list, int32_t row) {
    QTableView* view = Grid(list);
    if (!view || row < 1 || row > view->model()->rowCount()) return;
    const int column = std::max(0, view->currentIndex().column());
    view->setCurrentIndex(view->model()->index(row - 1, column));
}

int32_t frmMain::SelectionEndRow(int16_t list) const {
    return list >= 0 && list < ListKindCount ? selectionEnd_[static_cast<size_t>(list)] : 0;
}

int32_t frmMain::TopRow(int16_t list) const {
    const QTableView* view = Grid(list);
    return view ? view->rowAt(0) + 1 : 0;
}

int16_t frmMain::Count_VisibleRows(int16_t list) const {
    const QTableView* view = Grid(list);
    if (!view) return 0;
    const int top = view->rowAt(0);
    if (top < 0) return 0;
    const int height = view->viewport()->height();
    int r = top;
    while (r < view->model()->rowCount() && view->rowViewportPosition(r) + view->rowHeight(r) <= height) ++r;
    return static_cast<int16_t>(r - top);
}

// ---- Tree and list selection -----------------------------------------------------------------------

void frmMain::LoadShowTree() {
    const QString current = tvTreeView->currentItem() ? tvTreeView->currentItem()->data(0, TreeKeyRole).toString()
                                                      : QString();
    const QSignalBlocker block(tvTreeView);
    ::LoadShowTree(tvTreeView);
    files_->ResetDialogFilter();
    if (QTreeWidgetItem* item = FindTreeNode(tvTreeView, current)) tvTreeView->setCurrentItem(item);
}

void frmMain::SelectShowList(int16_t list) {
    QTableView* view = Grid(list);
    if (!view) return;
    Editing().EditKind = list;
    gridStack_->setCurrentWidget(view);
    const bool moves = MovesRecords(list);
    for (QAction* a : moveGroup_) a->setVisible(moves);
    if (moves) {
        if (!view->currentIndex().isValid()) view->setCurrentIndex(view->model()->index(0, 0));
        view->selectRow(view->currentIndex().row());
        visibleRowCount_ = Count_VisibleRows(list);
    }
}

void frmMain::tvTreeView_NodeClick(QTreeWidgetItem* node) {
    if (!node) return;
    if (Frm_ShowProgress* progress = ShownProgressWindow()) {
        progress->raise();
        progress->activateWindow();
        return;
    }
    const TreeNodeAction action = ParseTreeNodeKey(node->data(0, TreeKeyRole).toString());
    switch (action.kind) {
    case TreeNodeAction::ShowPage:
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
        if (busy_) return;
        if (auto command = nodeCommands_.value(action.node)) command(this);
        break;
    case TreeNodeAction::Nothing:
        break;
    }
}

// ---- Commands --------------------------------------------------------------------------------------

void frmMain::mnuFileNew_Click() { files_->mnuFileNew_Click(); }
void frmMain::mnuFileOpen_Click() { files_->mnuFileOpen_Click(); }
bool frmMain::mnuFileSave_Click() { return files_->mnuFileSave_Click(); }
bool frmMain::mnuFileSaveAs_Click() { return files_->mnuFileSaveAs_Click(); }
void frmMain::MnuSetInit_Click() { files_->MnuSetInit_Click(); }

void frmMain::mnuFileExit_Click() {
    if (auto& show = GetFileCommandHooks().ShowHelpTipByName) show(QStringLiteral("FileExit"));
    close();   // the closing asks about unsaved changes
}

void frmMain::SetCommand(const QString& itemName, std::function<void()> command) {
    if (command) commands_.insert(itemName, std::move(command));
    else commands_.remove(itemName);
    UpdateCommandStates();
}

void frmMain::SetListEditor(int16_t list, ListEditor editor) {
    if (list >= 0 && list < ListKindCount) editors_[static_cast<size_t>(list)] = std::move(editor);
}

void frmMain::SetNodeCommand(int32_t node, std::function<void(QWidget*)> command) {
    if (command) nodeCommands_.insert(node, std::move(command));
    else nodeCommands_.remove(node);
}

void frmMain::UpdateCommandStates() {
    for (const MenuItemInfo& info : MainMenuItems()) {
        if (!info.parent || info.key == 0 || QLatin1String(info.parent) == QLatin1String("MnuListEdit")) continue;
        const QString name = QString::fromLatin1(info.name);
        const bool enabled = info.enabled && commands_.contains(name) && !(busy_ && info.changesCodeplug);
        menus_.Item(name)->setEnabled(enabled);
    }
    for (const ToolButtonInfo& b : kToolButtons) {
        QAction* button = toolButtons_.value(QString::fromLatin1(b.key));
        button->setEnabled(b.item ? menus_.Item(QString::fromLatin1(b.item))->isEnabled() : !busy_);
    }
}

void frmMain::SetBusy(bool busy) {
    busy_ = busy;
    UpdateCommandStates();
    for (const char* name : kListEditItems)
        if (busy) menus_.Item(QString::fromLatin1(name))->setEnabled(false);
}

void frmMain::RunCommand(const QString& itemName) {
    QAction* item = menus_.Item(itemName);
    if (!item || !item->isEnabled()) return;
    const std::function<void()> command = commands_.value(itemName);
    if (command) command();
}

void frmMain::tbToolBar_ButtonClick(const QString& key) {
    // A failure inside a button's command ends that command; nothing more is shown.
    try {
        if (key == QLatin1String("T_Up")) {
            Move_RecordUp();
            return;
        }
        if (key == QLatin1String("T_Down")) {
            Move_RecordDown();
            return;
        }
        for (const ToolButtonInfo& b : kToolButtons)
            if (key == QLatin1String(b.key) && b.item) RunCommand(QString::fromLatin1(b.item));
    } catch (const std::exception& e) {
        qCWarning(tzUi) << "tool button" << key << "ended:" << FailureText(e);
    }
}

void frmMain::MnuHelpContent_Click() {
    const QString path = AppPaths::ProgramFile(HelpFileName(Program().LanguageIndex));
    if (!QFileInfo(path).isFile() || !QDesktopServices::openUrl(QUrl::fromLocalFile(path)))
        reporter_.Message(HelpFileMissingText(path), MsgIcon::Exclamation);
}

void frmMain::RunAnnex() {
    ShowMenuTip("ToolOptions");
    Frm_Annex dialog(this);
    dialog.exec();
    if (Program().AnnexApplied) {
        LoadShowTree();
        menus_.Item(QStringLiteral("MnuToolGps"))->setVisible(SatelliteMenuVisible());
    }
}

QMenu* frmMain::ListEditMenu() const { return menus_.menus.value(QStringLiteral("MnuListEdit")); }

// ---- Grid events -----------------------------------------------------------------------------------

int16_t frmMain::GridOf(QObject* watched) const {
    for (int16_t k = 0; k < ListKindCount; ++k)
        if (MSHFlexGrid1[k] && (watched == MSHFlexGrid1[k] || watched == MSHFlexGrid1[k]->viewport())) return k;
    return -1;
}

bool frmMain::eventFilter(QObject* watched, QEvent* event) {
    const int16_t list = GridOf(watched);
    if (list < 0) return QMainWindow::eventFilter(watched, event);
    QTableView* view = MSHFlexGrid1[list];
    switch (event->type()) {
    case QEvent::Wheel: {
        // One notch with no button or key held moves the cursor one row; anything else scrolls as
        // the grid does by itself.
        auto* wheel = static_cast<QWheelEvent*>(event);
        const int delta = wheel->angleDelta().y();
        if (wheel->angleDelta().x() != 0 || (delta != 120 && delta != -120) || wheel->modifiers() != Qt::NoModifier ||
            wheel->buttons() != Qt::NoButton)
            return false;
        QKeyEvent key(QEvent::KeyPress, delta > 0 ? Qt::Key_Up : Qt::Key_Down, Qt::NoModifier);
        QCoreApplication::sendEvent(view, &key);
        return true;
    }
    case QEvent::KeyPress: {
        if (watched != view) return false;
        auto* key = static_cast<QKeyEvent*>(event);
        return Grid_KeyDown(list, key->key(), key->modifiers() & ~Qt::KeypadModifier);
    }
    case QEvent::MouseButtonPress: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (watched != view->viewport() || mouse->button() != Qt::RightButton) return false;
        const int row = view->rowAt(mouse->position().toPoint().y());
        const int column = view->columnAt(mouse->position().toPoint().x());
        if (row < 0) return true;   // below the last row: no menu
        Grid_RightClick(list, row + 1, column, mouse->globalPosition().toPoint());
        return true;
    }
    default:
        return false;
    }
}

void frmMain::Grid_DblClick(int16_t list) {
    if (busy_ || list < 0 || list >= ListKindCount) return;
    const int32_t row = CurrentRow(list);
    if (row < 1) return;
    const auto& editor = editors_[static_cast<size_t>(list)];
    if (!editor) return;
    // The editor may have paged to another record: that is the row to redraw.
    ShowRow(list, editor(this, row));
}

bool frmMain::Grid_KeyDown(int16_t list, int key, Qt::KeyboardModifiers modifiers) {
    const int32_t row = CurrentRow(list);
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && !(modifiers & (Qt::ControlModifier | Qt::AltModifier))) {
        Grid_DblClick(list);
        return true;
    }
    const auto apply = [this](int16_t l, const ListChange& change) {
        if (change.RowsChanged()) RedrawRows(l, change.firstRow, change.lastRow);
        Redraw(change.others);
    };
    if (modifiers != Qt::ControlModifier) {
        if (key != Qt::Key_Delete) return false;
        if (busy_ || row < 1) return true;
        if (list == ListChannels && row == 1 && SelectionEndRow(list) == 4000)
            apply(list, List_DeleteRows(Cur(), ListChannels, 1, 4000));
        else
            apply(list, List_Delete(Cur(), list, row, Editing().ContactPage));
        return true;
    }
    switch (key) {
    case Qt::Key_C: case Qt::Key_V: case Qt::Key_X: case Qt::Key_I: case Qt::Key_A: case Qt::Key_U: case Qt::Key_D:
        break;
    default:
        return false;   // other Ctrl keys are the grid's
    }
    if (busy_ || row < 1) return true;
    switch (key) {
    case Qt::Key_C:
        List_Copy(Cur(), list, row, Editing().ContactPage);
        break;
    case Qt::Key_V:
        apply(list, List_Paste(Cur(), list, row, Editing().ContactPage));
        break;
    case Qt::Key_X:
        apply(list, List_Cut(Cur(), list, row, Editing().ContactPage));
        break;
    case Qt::Key_I:
        if (list == ListChannels && row < 4000) apply(list, List_Insert(Cur(), list, row, reporter_));
        break;
    case Qt::Key_A:
        if (list == ListChannels && row < 4000) {
            QTableView* view = MSHFlexGrid1[list];
            view->setCurrentIndex(view->model()->index(0, 0));
            view->selectionModel()->select(
                QItemSelection(view->model()->index(0, 0), view->model()->index(3999, view->model()->columnCount() - 1)),
                QItemSelectionModel::ClearAndSelect);
            selectionEnd_[ListChannels] = 4000;
        }
        break;
    case Qt::Key_U:
        if (list == Editing().EditKind) apply(list, List_Move(Cur(), list, row, -1));
        break;
    case Qt::Key_D:
        if (list == Editing().EditKind) apply(list, List_Move(Cur(), list, row, +1));
        break;
    default:
        break;
    }
    return true;
}

void frmMain::Grid_RightClick(int16_t list, int32_t row, int column, const QPoint& globalPos) {
    QTableView* view = Grid(list);
    if (!view || row < 1) return;
    view->setFocus();
    view->setCurrentIndex(view->model()->index(row - 1, std::max(0, column)));
    Enable_ListEditMenu(list, row);
    if (!PopupSuppressed) ListEditMenu()->popup(globalPos);
}

void frmMain::Enable_ListEditMenu(int16_t list, int32_t row) {
    const ListEditEnable e = GetListEditEnable(Cur(), list, row);
    const bool states[] = {e.copy, e.cut, e.paste, e.insert, e.del, e.up, e.down};
    for (size_t i = 0; i < std::size(kListEditItems); ++i)
        menus_.Item(QString::fromLatin1(kListEditItems[i]))->setEnabled(states[i] && !busy_);
}

void frmMain::ListEditCommand(const QString& item) {
    if (busy_) return;
    const int16_t list = Editing().EditKind;
    const int32_t row = CurrentRow(list);
    if (row < 1) return;
    const auto apply = [this, list](const ListChange& change) {
        if (change.RowsChanged()) RedrawRows(list, change.firstRow, change.lastRow);
        Redraw(change.others);
    };
    if (item == QLatin1String("MnuLECopy")) {
        List_Copy(Cur(), list, row, Editing().ContactPage);
    } else if (item == QLatin1String("MnuLECut")) {
        apply(List_Cut(Cur(), list, row, Editing().ContactPage));
    } else if (item == QLatin1String("MnuLEPaste")) {
        apply(List_Paste(Cur(), list, row, Editing().ContactPage));
    } else if (item == QLatin1String("MnuLEDelete")) {
        apply(List_Delete(Cur(), list, row, Editing().ContactPage));
    } else if (item == QLatin1String("MnuLEInsert")) {
        if ((list == ListChannels && row < 4000) || (list == ListContacts && row < 10000))
            apply(List_Insert(Cur(), list, row, reporter_));
    } else if (item == QLatin1String("MnuLEup")) {
        apply(List_Move(Cur(), list, row, -1));
    } else if (item == QLatin1String("MnuLEdown")) {
        apply(List_Move(Cur(), list, row, +1));
    }
}

void frmMain::MnuLECopy_Click() { ListEditCommand(QStringLiteral("MnuLECopy")); }
void frmMain::MnuLECut_Click() { ListEditCommand(QStringLiteral("MnuLECut")); }
void frmMain::MnuLEPaste_Click() { ListEditCommand(QStringLiteral("MnuLEPaste")); }
void frmMain::MnuLEDelete_Click() { ListEditCommand(QStringLiteral("MnuLEDelete")); }
void frmMain::MnuLEInsert_Click() { ListEditCommand(QStringLiteral("MnuLEInsert")); }
void frmMain::MnuLEup_Click() { ListEditCommand(QStringLiteral("MnuLEup")); }
void frmMain::MnuLEdown_Click() { ListEditCommand(QStringLiteral("MnuLEdown")); }

// ---- Record moves ----------------------------------------------------------------------------------

void frmMain::Move_RecordUp() {
    if (busy_) return;
    ShowRecordMove(::Move_RecordUp(Cur(), Editing().EditKind, CurrentRow(Editing().EditKind)));
}

void frmMain::Move_RecordDown() {
    if (busy_) return;
    const int16_t kind = Editing().EditKind;
    ShowRecordMove(::Move_RecordDown(Cur(), kind, CurrentRow(kind), GridRowCount(kind)));
}

// Redraws the two exchanged rows and what refers to them, and keeps the moved row in view.
void frmMain::ShowRecordMove(const RecordMove& m) {
    if (!m.moved) return;
    const int16_t list = Editing().EditKind;
    ShowRow(list, m.firstRow);
    ShowRow(list, m.secondRow);
    Redraw(m.change.others);
    SetCurrentRow(list, m.currentRow);
    if (m.selectWholeRow) Grid(list)->selectRow(m.currentRow - 1);
    const QTableView* view = Grid(list);
    const int y = view->rowViewportPosition(m.currentRow - 1);
    if (y < 0 || y + view->rowHeight(m.currentRow - 1) > view->viewport()->height()) Show_CurrentRow();
}

void frmMain::Show_CurrentRow() {
    QTableView* view = Grid(Editing().EditKind);
    if (!view) return;
    const int32_t top =
        CenteredTopRow(CurrentRow(Editing().EditKind), visibleRowCount_, GridRowCount(Editing().EditKind));
    view->verticalScrollBar()->setValue(top - 1);
}
