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
#include "aprs/aprs_records.h"
#include "platform/app_paths.h"
#include "platform/reporter.h"
#include "radio/link/comm_log.h"
#include "ui/editors/channels/Frm_X_CH.h"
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
#include "ui/main/frm_x_aprs.h"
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

// The received-APRS window on its report tab after a read of a position, a message and a digital report.
std::unique_ptr<QWidget> AprsShot() {
    auto window = std::make_unique<frm_x_aprs>(ShotReporter());
    AprsReports& t = Aprs();
    AprsShowRec& position = t.AprsShowRecs[0];
    position.Valid = 1;
    position.Kind = 2;
    position.CallSign = QStringLiteral("BH4TDV") + QChar(0);
    position.SSID = 9;
    position.DateTime = "2023-5-7 9:3:0";
    position.Direction = 45;
    position.Distance = 1500;
    position.SymbolTable = '/';
    position.SymbolCode = '>';
    position.Path[0] = "WIDE1-1";
    position.Course = "045";
    position.Speed = "010";
    position.Altitude = "000100";
    position.Latitude = "3150.12N";
    position.Longitude = "11720.34E";
    position.Text = "on the road";
    AprsShowRec& message = t.AprsShowRecs[1];
    message.Valid = 1;
    message.Kind = 4;
    message.CallSign = QStringLiteral("BG5ABC") + QChar(0);
    message.Text = ":BLN1 :net tonight";
    AprsShowRec& digital = t.AprsShowRecs[2];
    digital.Valid = 1;
    digital.Kind = 0;
    digital.CallSign = "0012D687";
    digital.DateTime = "2023-5-7 9:4:12";
    digital.Distance = 820;
    digital.Direction = 270;
    digital.Latitude = "3150.12N";
    digital.Longitude = "11720.34E";
    digital.Speed = "4.0";
    digital.Course = "90.0";
    t.AprsShowCount = 3;
    window->initgrid();
    window->SSTTab0->setCurrentIndex(1);
    return window;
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
        {"received_aprs", AprsShot},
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
