// Renders the main window and every dialog into PNG files, one per window, in the folder named by
// the first argument. Run under the offscreen platform and the locale to look at; the language and
// edition are chosen as start-up chooses them. Nothing is written beside the program: settings go
// to a temporary folder. A window joins by a line in Shots().
#include "app/bands.h"
#include "app/feature_flags.h"
#include "app/help_tips.h"
#include "app/lang_text.h"
#include "app/marker_files.h"
#include "app/settings_file.h"
#include "app/startup_state.h"
#include "app/system_probes.h"
#include "model/codeplug.h"
#include "model/default_codeplug.h"
#include "model/edit_state.h"
#include "model/radio_info.h"
#include "model/table_sets.h"
#include "model/value_texts.h"
#include "platform/app_paths.h"
#include "platform/reporter.h"
#include "radio/link/comm_log.h"
#include "ui/editors/channels/Frm_X_CH.h"
#include "ui/editors/zones/Frm_X_GCall.h"
#include "ui/editors/zones/Frm_X_Scan.h"
#include "ui/editors/zones/Frm_X_Zone.h"
#include "ui/editors/zones/small_dialogs.h"
#include "ui/main/Frm_Annex.h"
#include "ui/main/Frm_ChannelAlias.h"
#include "ui/main/Frm_Comm_Obj.h"
#include "ui/main/Frm_Conflict.h"
#include "ui/main/Frm_Export.h"
#include "ui/main/Frm_Extended.h"
#include "ui/main/Frm_Import.h"
#include "ui/main/Frm_Font.h"
#include "ui/main/Frm_Normal.h"
#include "ui/main/Frm_ShowLog.h"
#include "ui/main/Frm_ShowProgress.h"
#include "ui/main/Frm_ToolMode.h"
#include "ui/main/Frm_ZoneHide.h"
#include "ui/main/frmAbout.h"
#include "ui/main/FrmComSet.h"
#include "ui/main/FrmEMG.h"
#include "ui/main/FrmLanguage.h"
#include "ui/main/frm_datajsonImportExport.h"
#include "ui/main/frmMain.h"
#include "ui/main/FrmModel.h"
#include "ui/main/FrmPassWord.h"
#include "ui/main/FrmProgress.h"
#include "ui/main/list_tree.h"
#include "ui/main/startup.h"

#include <QApplication>
#include <QDir>
#include <QFontMetrics>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QScrollArea>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <cstdio>
#include <functional>
#include <utility>
#include <memory>
#include <vector>

namespace {

// The shots open no box: what would be shown goes to stderr.
Reporter& ShotReporter() {
    static StderrReporter reporter;
    return reporter;
}

struct Shot {
    const char* name;
    std::function<std::unique_ptr<QWidget>()> make;
};

// The main window as a click on the list's tree node leaves it.
std::unique_ptr<QWidget> MainWindowWithList(const char* node) {
    auto window = std::make_unique<frmMain>(ShotReporter());
    window->resize(1100, 650);
    if (QTreeWidgetItem* item = FindTreeNode(window->Tree(), QString::fromLatin1(node))) {
        window->Tree()->setCurrentItem(item);
        window->tvTreeView_NodeClick(item);
    }
    return window;
}

template <typename Dialog>
std::unique_ptr<QWidget> DialogShot() {
    auto dialog = std::make_unique<Dialog>();
    dialog->adjustSize();
    return dialog;
}

template <typename Dialog, typename... Args>
std::unique_ptr<QWidget> DialogShotOf(Args&&... args) {
    auto dialog = std::make_unique<Dialog>(std::forward<Args>(args)...);
    dialog->adjustSize();
    return dialog;
}

std::unique_ptr<QWidget> ConflictShot() {
    const QString no = GetLangText(99012);
    auto dialog = std::make_unique<Frm_Conflict>(QStringList{
        GetLangText(99008) + u',' + GetLangText(29112) + QStringLiteral(":Local(") + no + QStringLiteral("2,") + no +
            QStringLiteral("1)"),
        GetLangText(99007) + u',' + GetLangText(29115) + QStringLiteral(":3100001(") + no + QStringLiteral("9,") + no +
            QStringLiteral("4)")});
    dialog->adjustSize();
    return dialog;
}

std::unique_ptr<QWidget> ProgressShot() {
    auto progress = std::make_unique<Frm_ShowProgress>();
    progress->setWindowTitle(MainCaption());
    progress->Label1->setText(GetLangText(30602));
    progress->ProgressBar1[0]->setValue(40);
    progress->ProgressBar1[1]->setValue(75);
    progress->adjustSize();
    return progress;
}

std::unique_ptr<QWidget> TransferProgressShot() {
    auto progress = std::make_unique<FrmProgress>(ProgressStart{1, {}, {}});
    progress->SetProgressValue(40);
    progress->adjustSize();
    return progress;
}

std::unique_ptr<QWidget> LogViewerShot() {
    static CommLog log;
    log.Clear_Log();
    log.Add_Log(QStringLiteral("打开串口"), ShotReporter(), QTime(14, 3, 22));
    log.Add_Comm_Log(QByteArray("PROGRAM"), 0, ShotReporter());
    log.Add_Comm_Log(QByteArray("KZ\x06"), 1, ShotReporter());
    log.Add_Comm_Log(QByteArray::fromHex("5702FA0020100000000000000000313233340000000000E206"), 1, ShotReporter());
    auto viewer = std::make_unique<Frm_ShowLog>(log);
    viewer->resize(520, 260);
    return viewer;
}

std::unique_ptr<QWidget> RadioInfoShot() {
    RadioInfo.Serial_No = QStringLiteral("TZ2612130001");
    RadioInfo.Product_Date = QStringLiteral("2026-12-01");
    RadioInfo.Maintain_Date = QStringLiteral("2026-12-10");
    RadioInfo.Maintain_Note = QStringLiteral("Replaced the antenna socket");
    RadioInfo.Batch_No = QStringLiteral("B07");
    RadioInfo.Area_Code = QStringLiteral("EU-DE-01");
    RadioInfo.Dealer_Code = QStringLiteral("D-42");
    RadioInfo.Seller = QStringLiteral("Anna");
    return DialogShotOf<FrmEMG>(RadioInfo);
}

std::unique_ptr<QWidget> ObjectChoiceShot() {
    static CommObjChoice objects{0, 1};
    return DialogShotOf<Frm_Comm_Obj>(objects);
}

std::unique_ptr<QWidget> BandVariantShot() {
    return DialogShotOf<FrmModel>(ShotReporter(), std::function<void()>());
}

// The channel editor on a channel of the given type (0 analog, 1 digital, 2 and 3 mixed), with a
// tone, signalling or a contact as the type shows them.
std::unique_ptr<QWidget> ChannelShot(int16_t type) {
    const int index = 10 + type;
    ChannelData& ch = Cur().ChannelDadas[static_cast<size_t>(index)];
    ch = Cur().ChannelDadas[0];
    ch.Valid = 1;
    ch.ID = static_cast<int16_t>(index + 1);
    ch.Type = type;
    ch.Name = QStringLiteral("Shot %1").arg(type);
    ch.RX_Fre = 145.6;
    ch.Dup = 2;
    ch.Offset_Fre = 0.6;
    ch.Dec_Type = 1;
    ch.Dec_CTCSS = 12;
    ch.Enc_Type = 2;
    ch.Enc_DCS = 23;
    ch.RPGA = type == 0 ? 1 : 0;
    Editing().EditNo[ListChannels] = index + 1;
    auto dialog = std::make_unique<Frm_X_CH>(Cur(), ShotReporter(), false);
    dialog->adjustSize();
    // The whole page, though the offscreen screen is as small as the smallest the program meets.
    if (auto* page = dialog->findChild<QScrollArea*>()) {
        page->setMinimumSize(page->widget()->sizeHint());
        dialog->adjustSize();
    }
    return dialog;
}

// A few channels, zones, group contacts and roaming channels in use, so the member editors have rows.
void ZoneShotData() {
    Codeplug& set = Cur();
    for (int i = 0; i < 12; ++i) {
        ChannelData& ch = set.ChannelDadas[static_cast<size_t>(i)];
        ch = set.ChannelDadas[0];
        ch.Valid = 1;
        ch.ID = static_cast<int16_t>(i + 1);
        ch.Name = QStringLiteral("Repeater %1").arg(i + 1);
        ch.RX_Fre = 438.5 + i * 0.025;
        ch.Dup = 2;
        ch.Offset_Fre = 7.6;
        ContactRecord& c = set.Contacts[static_cast<size_t>(i)];
        c.Valid = 1;
        c.Call_Type = 1;
        c.Code = 2620 + i;
        c.Name = QStringLiteral("Talkgroup %1").arg(2620 + i);
        Wander_CH& w = set.Wander_CHs[static_cast<size_t>(i)];
        w.Valid = 1;
        w.RX_Freq = 438.5 + i * 0.025;
        w.TX_Freq = w.RX_Freq - 7.6;
        w.WCName = QStringLiteral("Roam %1").arg(i + 1);
    }
    Zone& zone = set.Zones[0];
    zone.Valid = 1;
    zone.ZoneName = QStringLiteral("Local");
    zone.CH_Count = 3;
    zone.CH_Index[0] = 0, zone.CH_Index[1] = 2, zone.CH_Index[2] = 4;
    zone.CurWorkCH = 0;
    zone.CurWorkCH_Sub = 2;
    ScanList& scan = set.Scans[0];
    scan.Valid = 1;
    scan.Name = QStringLiteral("Local scan");
    scan.ScanSetting = {0, 3, 2, 4, 6, 20, 30, 31, 31};
    scan.ChannelList2.CH_Count = 3;
    scan.ChannelList2.CH_Index[0] = 0, scan.ChannelList2.CH_Index[1] = 1, scan.ChannelList2.CH_Index[2] = 2;
    GCall& group = set.GCall_List[0];
    group.Valid = 1;
    group.G_Name = QStringLiteral("Regional");
    group.G_Count = 2;
    group.G_Call[0] = 1, group.G_Call[1] = 3;
    RomaZone& roam = set.RomaZones[0];
    roam.Valid = 1;
    roam.Name = QStringLiteral("Roam area");
    roam.RomaCH_Count = 2;
    roam.RomaCH_Index[0] = 0, roam.RomaCH_Index[1] = 1;
    set.AutoRepFreqs[0] = 7.6;
    STR_ZONE_BARS& bar = set.ZONE_BARS[0];
    bar.OnOff = 1;
    bar.Zone = 0;
    bar.LatiDegree = 52, bar.LatiMinInt = 31, bar.LatiMinMark = 12;
    bar.LongtiDegree = 13, bar.LongtiMinInt = 24, bar.LongtiMinMark = 50, bar.LongtiKind = 0;
    bar.Radius = 1500;
}

// A record editor of the list on its first record, over the shot data.
template <typename Dialog, typename... Args>
std::unique_ptr<QWidget> RecordShot(int16_t list, Args&&... args) {
    ZoneShotData();
    Editing().EditNo[static_cast<size_t>(list)] = 1;
    auto dialog = std::make_unique<Dialog>(Cur(), std::forward<Args>(args)...);
    dialog->adjustSize();
    // The whole page, though the offscreen screen is small.
    if (auto* page = dialog->template findChild<QScrollArea*>()) {
        page->setMinimumSize(page->widget()->sizeHint());
        dialog->adjustSize();
    }
    return dialog;
}

const std::vector<Shot>& Shots() {
    static const std::vector<Shot> shots = {
        {"main_channels", [] { return MainWindowWithList("N0"); }},
        {"main_contacts", [] { return MainWindowWithList("N5"); }},
        {"language", DialogShot<FrmLanguage>},
        {"font", DialogShot<Frm_Font>},
        {"com_port", DialogShot<FrmComSet>},
        {"tool_mode", DialogShot<Frm_ToolMode>},
        {"feature_flags_extended", DialogShot<Frm_Extended>},
        {"feature_flags_annex", DialogShot<Frm_Annex>},
        {"progress", ProgressShot},
        {"about", [] {
             auto box = std::make_unique<frmAbout>(ShotReporter());
             box->adjustSize();
             return std::unique_ptr<QWidget>(std::move(box));
         }},
        {"basic_information", DialogShot<Frm_Normal>},
        {"zone_hide", DialogShot<Frm_ZoneHide>},
        {"channel_alias", DialogShot<Frm_ChannelAlias>},
        {"main_help_tips", [] {
             // The pane as a click on the zones leaves it when the language has its tips.
             HelpTipLoaded = Load_HelpTip();
             auto window = MainWindowWithList("N2");
             HelpTipLoaded = false;
             return window;
         }},
        {"transfer_progress", TransferProgressShot},
        {"radio_password", [] { return DialogShot<FrmPassWord>(); }},
        {"object_choice", ObjectChoiceShot},
        {"band_variant", BandVariantShot},
        {"radio_information", RadioInfoShot},
        {"comm_log", LogViewerShot},
        {"channel_analog", [] { return ChannelShot(0); }},
        {"channel_digital", [] { return ChannelShot(1); }},
        {"channel_analog_digital", [] { return ChannelShot(2); }},
        {"channel_digital_analog", [] { return ChannelShot(3); }},
        {"json_exchange", [] { return DialogShotOf<frm_datajsonImportExport>(ShotReporter(), frm_datajsonImportExport::Hooks{}); }},
        {"csv_import", [] { return DialogShotOf<Frm_Import>(ShotReporter()); }},
        {"csv_export", [] { return DialogShotOf<Frm_Export>(ShotReporter()); }},
        {"csv_conflicts", ConflictShot},
        {"zone", [] { return RecordShot<Frm_X_Zone>(ListZones, ShotReporter()); }},
        {"scan_list", [] { return RecordShot<Frm_X_Scan>(ListScanLists, ShotReporter()); }},
        {"roaming_zone", [] { return RecordShot<Frm_X_RomaZone>(ListRoamingZones, ShotReporter()); }},
        {"rx_group_list", [] { return RecordShot<Frm_X_GCall>(ListRxGroups, ShotReporter()); }},
        {"auto_repeater_offset", [] { return RecordShot<Frm_X_AutoRepFreq>(ListAutoRepOffsets, ShotReporter()); }},
        {"gps_zone_bar", [] { return RecordShot<Frm_X_ZONE_BARS>(ListGpsZoneBars); }},
        {"roaming_channel", [] { return RecordShot<Frm_X_WanderCH>(ListRoamingChannels, ShotReporter()); }},
    };
    return shots;
}

// The window's picture under a plain title bar that shows its caption, since the offscreen
// platform draws no frame.
QImage WithTitleBar(QWidget& window) {
    const QImage content = window.grab().toImage();
    const QFontMetrics metrics(window.font());
    const int bar = metrics.height() + 10;
    QImage image(content.width(), content.height() + bar, QImage::Format_ARGB32);
    image.fill(window.palette().color(QPalette::Highlight));
    QPainter painter(&image);
    painter.setFont(window.font());
    painter.setPen(window.palette().color(QPalette::HighlightedText));
    painter.drawText(QRect(6, 0, content.width() - 12, bar), Qt::AlignVCenter | Qt::AlignLeft, window.windowTitle());
    painter.drawImage(0, bar, content);
    return image;
}

// The part of start-up that the windows read, without its writes and without the last file.
void PrepareLikeStartup() {
    AllocateTableSets();
    LoadCountryDataIni();
    Load_Extended_File();
    Init_CTCSS_Table();
    SetStartupLanguage();
    InitModelConstants();
    ProbeSystemVersion(ShotReporter());
    ReadStartupSettings();
    InitEditFlags();
    InitData(ShotReporter());
    ReadViewSettings();

    // A channel named in CJK shows whether the fonts cover the names radios hold.
    ChannelData& ch = Cur().ChannelDadas[4];
    ch = Cur().ChannelDadas[0];
    ch.Name = QStringLiteral("中继台 Relay");
    ch.RX_Fre = 439.1125;
    FileImage() = Cur();   // the codeplug as opened, not changed
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("TZ6240II"));
    QApplication::setOrganizationName(QStringLiteral("TZ6240II"));
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("shots");
    if (!QDir().mkpath(out)) {
        std::fprintf(stderr, "Cannot make the folder %s\n", qPrintable(out));
        return 1;
    }
    // The user's window placement and the program's settings stay untouched.
    QStandardPaths::setTestModeEnabled(true);
    QTemporaryDir scratch;
    AppPaths::SetWritableFolder(scratch.path());

    PrepareLikeStartup();
    int failures = 0;
    for (const Shot& shot : Shots()) {
        std::unique_ptr<QWidget> window = shot.make();
        window->show();
        QApplication::processEvents();
        const QString path = QDir(out).filePath(QString::fromLatin1(shot.name) + QStringLiteral(".png"));
        if (!WithTitleBar(*window).save(path)) {
            std::fprintf(stderr, "Cannot write %s\n", qPrintable(path));
            ++failures;
        } else {
            std::printf("%s\n", qPrintable(path));
        }
        window->hide();   // not closed: closing the main window would ask to save
    }
    return failures == 0 ? 0 : 1;
}
