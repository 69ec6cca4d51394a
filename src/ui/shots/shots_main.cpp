// Renders the main window and every dialog into PNG files, one per window, in the folder named by
// the first argument. Run under the offscreen platform and the locale to look at; the language and
// edition are chosen as start-up chooses them. Nothing is written beside the program: settings go
// to a temporary folder. A window joins by a line in Shots().
#include "app/bands.h"
#include "app/feature_flags.h"
#include "app/help_tips.h"
#include "app/lang_text.h"
#include "app/marker_files.h"
#include "app/program_state.h"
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
#include "ui/editors/aprs/Frm_APRS.h"
#include "ui/editors/zones/Frm_X_GCall.h"
#include "ui/editors/zones/Frm_X_Scan.h"
#include "ui/editors/zones/Frm_X_RomaZone.h"
#include "ui/editors/zones/Frm_X_Zone.h"
#include "ui/editors/zones/Frm_X_AutoRepFreq.h"
#include "ui/editors/zones/Frm_X_WanderCH.h"
#include "ui/editors/zones/Frm_X_ZONE_BARS.h"
#include "ui/editors/signalling/Frm2Tone.h"
#include "ui/editors/signalling/FrmDTMF.h"
#include "ui/editors/signalling/FrmDTMFCodePick.h"
#include "ui/editors/settings/Frm_Opt.h"
#include "model/tone5_edit.h"
#include "ui/editors/channels/Frm_X_CH.h"
#include "ui/editors/signalling/Frm5Tone.h"
#include "ui/editors/signalling/Frm5ToneDefTS.h"
#include "ui/editors/signalling/Frm5ToneCallCompose.h"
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
#include "ui/tools/satellites/Frm_Satellite.h"
#include "ui/main/Frm_ToolMode.h"
#include "ui/main/Frm_ZoneHide.h"
#include "ui/main/frmAbout.h"
#include "ui/tools/recordings/FrmRecord.h"
#include "ui/tools/aprs/frm_x_aprs.h"
#include "ui/tools/update/FrmDeleteFileBlock.h"
#include "ui/tools/update/FrmUpdate.h"
#include "tools/maintenance/update/update_edit.h"
#include "ui/main/Frm_AutoTest.h"
#include "ui/tools/picture/Frm_Pic.h"
#include "ui/main/FrmComSet.h"
#include "ui/main/FrmEMG.h"
#include "ui/main/FrmLanguage.h"
#include "ui/main/frm_datajsonImportExport.h"
#include "ui/main/frmMain.h"
#include "ui/main/FrmModel.h"
#include "ui/main/FrmPassWord.h"
#include "ui/common/FrmProgress.h"
#include "ui/main/list_tree.h"
#include "ui/main/startup.h"

#include <QApplication>
#include <QDir>
#include <QFontMetrics>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QScrollArea>
#include <QTabWidget>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <cstdio>
#include <functional>
#include <iterator>
#include <utility>
#include <memory>
#include <vector>

namespace {

// The shots open no box: what would be shown goes to stderr.
Reporter& ShotReporter() {
    // Static, so one reporter lasts the whole run and every shot and window gets the same one.
    static StderrReporter reporter;
    return reporter;
}

// One entry of the shot list: `name` becomes the file `<name>.png` in the output folder, and
// `make` builds a fresh window on each call, owned by the caller.
struct Shot {
    const char* name;
    std::function<std::unique_ptr<QWidget>()> make;
};

// The main window as a click on the list's tree node leaves it.
std::unique_ptr<QWidget> MainWindowWithList(const char* node) {
    // Each call builds a new main window over the current codeplug, so it shows whatever the shots
    // before it have written into Cur().
    auto window = std::make_unique<frmMain>(ShotReporter());
    // A fixed size, so the main-window pictures do not depend on the offscreen screen's size.
    window->resize(1100, 650);
    // The node is found by its key text, such as "N0"; if no node matches, the window is returned
    // as built, with no list opened.
    if (QTreeWidgetItem* item = FindTreeNode(window->Tree(), QString::fromLatin1(node))) {
        // The shot sends no mouse click, so the click handler is called directly; setting the
        // current item first makes the tree show the node as selected.
        window->Tree()->setCurrentItem(item);
        window->tvTreeView_NodeClick(item);
    }
    return window;
}

// Builds the dialog with no arguments; adjustSize() gives it its size hint before it is grabbed,
// since nothing else sizes it.
template <typename Dialog>
std::unique_ptr<QWidget> DialogShot() {
    auto dialog = std::make_unique<Dialog>();
    dialog->adjustSize();
    return dialog;
}

// The same as DialogShot, but the arguments are forwarded to the dialog's constructor unchanged.
template <typename Dialog, typename... Args>
std::unique_ptr<QWidget> DialogShotOf(Args&&... args) {
    auto dialog = std::make_unique<Dialog>(std::forward<Args>(args)...);
    dialog->adjustSize();
    return dialog;
}

// A record editor opened on record `number` of its list.
template <typename Dialog, typename... Args>
std::unique_ptr<QWidget> RecordShotAt(int32_t number, Args&&... args) {
    // The record number is passed last, after the other arguments: RecordShotAt<Frm_X_Contact>(1,
    // Cur(), ShotReporter(), ListContacts) builds Frm_X_Contact(Cur(), ShotReporter(),
    // ListContacts, 1).
    return DialogShotOf<Dialog>(std::forward<Args>(args)..., number);
}

// The friend list with two friends in the database.
std::unique_ptr<QWidget> FriendShot() {
    // Records 10 and 11 of the database get codes 2620100 and 2620101 and call signs DL1XY and
    // DL2XY; MyFriend = 1 puts them in the friend list. They stay in Cur() for the shots that
    // follow.
    const char* names[2] = {"Anna", "Bernd"};
    for (int i = 0; i < 2; ++i) {
        ContactRecord& r = Cur().RX_Contacts[10 + i];
        r.Valid = 1;
        r.Call_Type = 0;
        r.Name = QString::fromLatin1(names[i]);
        r.Code = 2620100 + i;
        r.CallSign = QStringLiteral("DL%1XY").arg(i + 1);
        r.MyFriend = 1;
    }
    return DialogShotOf<Frm_Friend>(Cur(), ShotReporter());
}

std::unique_ptr<QWidget> ConflictShot() {
    // Each conflict line is built from language texts, so it follows the chosen language; with
    // `no` as text 99012, the first line reads text 99008, a comma, text 29112, then ":Local(",
    // no, "2,", no, "1)".
    const QString no = GetLangText(99012);
    auto dialog = std::make_unique<Frm_Conflict>(
        QStringList{GetLangText(99008) + u',' + GetLangText(29112) + QStringLiteral(":Local(") + no +
                        QStringLiteral("2,") + no + QStringLiteral("1)"),
                    GetLangText(99007) + u',' + GetLangText(29115) + QStringLiteral(":3100001(") + no +
                        QStringLiteral("9,") + no + QStringLiteral("4)")});
    dialog->adjustSize();
    return dialog;
}

// The load progress window with its two bars part full (40 and 75) and the program's caption as
// its title.
std::unique_ptr<QWidget> ProgressShot() {
    auto progress = std::make_unique<Frm_ShowProgress>();
    progress->setWindowTitle(MainCaption());
    progress->Label1->setText(GetLangText(30602));
    progress->ProgressBar1[0]->setValue(40);
    progress->ProgressBar1[1]->setValue(75);
    progress->adjustSize();
    return progress;
}

// The update window over a project of two blocks.
void UpdateShotData() {
    // The project is emptied first: both update shots call this, and without the reset the second
    // would find the three blocks appended again, six in all.
    UpdateProject& p = UpdateTool().Work;
    p = UpdateProject{};
    p.Head.Model = TextField(QStringLiteral("Handheld"), 16);
    p.Head.Version = TextField(QStringLiteral("2.01"), 8);
    const char* names[] = {"firmware.bin", "logo.bmp", "firmware.bin"};
    // Block i starts at 0x08020000 + i × 0x10000 and holds 40 − 8i bytes, so the lengths are 40,
    // 32 and 24 and the data offsets 0, 40 and 72, in 96 bytes of data; byte j of block i is j × 5
    // + i.
    for (int i = 0; i < 3; ++i) {
        UpdateBlock k;
        k.FileName = BlockNameField(QString::fromLatin1(names[i]));
        k.StartAddress = 0x08020000 + i * 0x10000;
        k.Length = 40 - i * 8;
        k.DataOffset = int32_t(p.Data.size());
        for (int j = 0; j < k.Length; ++j) p.Data.append(char(j * 5 + i));
        p.Blocks.push_back(k);
    }
}

std::unique_ptr<QWidget> UpdateShot() {
    UpdateShotData();
    return std::make_unique<FrmUpdate>(ShotReporter());
}

std::unique_ptr<QWidget> DeleteBlocksShot() {
    UpdateShotData();
    return std::make_unique<FrmDeleteFileBlock>();
}

// The picture window with a picture converted: bands of colour over a gradient.
std::unique_ptr<QWidget> PictureShot(PicKind kind) {
    // Static: kept for the whole run, and every call converts into the same object.
    static PicState picture;
    // Rows 0–63 are red and 64–127 green; below them red rises with x (0 at x = 0, 254 at x = 319)
    // and blue falls with y, from 191 at row 128 to 128 at row 255.
    QImage source(320, 256, QImage::Format_RGB32);
    for (int y = 0; y < source.height(); ++y)
        for (int x = 0; x < source.width(); ++x)
            source.setPixel(x, y,
                            y < 64    ? qRgb(255, 0, 0)
                            : y < 128 ? qRgb(0, 255, 0)
                                      : qRgb(x * 255 / 320, 0, 255 - y / 2));
    // Converts the source into the picture state that the window is then opened on.
    Pic_To_Bin(source, picture);
    return DialogShotOf<Frm_Pic>(kind, ShotReporter(), nullptr, picture);
}

std::unique_ptr<QWidget> FactoryDumpShot() {
    // Initialised once, with InitAutoTestItems()'s start values; items 11 and 14 are set to 0 on
    // every call, after those values.
    static FactoryItemFlags items = InitAutoTestItems();
    items[11] = 0;
    items[14] = 0;
    return DialogShotOf<Frm_AutoTest>(Cur(), items, ShotReporter());
}

// The received-APRS window on its report tab after a read of a position, a message and a digital report.
std::unique_ptr<QWidget> RecordingsShot() {
    // Three records, k = 0 to 2: durations 35, 75 and 115, minutes 0, 10 and 20, kind k; only the
    // middle one (k = 1) gets the call ID 2620001, the others 0.
    auto window = std::make_unique<FrmRecord>(ShotReporter());
    for (int k = 0; k < 3; ++k) {
        RecordFile r;
        r.Index = k, r.RecID = k, r.Duration = 35 + 40 * k, r.Year = 2024, r.Month = 3, r.Day = 25;
        r.Hour = 9, r.Minute = uint8_t(10 * k), r.Second = 5, r.Kind = uint8_t(k), r.CallType = 1;
        r.CallID = k % 2 ? 2620001 : 0;
        window->Records().push_back(r);
    }
    // The grid is filled from Records() only when asked, so the records go in first; ShowSkipped
    // is then called with 2.
    window->Record_Show_Grid();
    window->ShowSkipped(2);
    return window;
}

std::unique_ptr<QWidget> ReceivedAprsShot() {
    // Three entries of the received table, each of a different kind (2, 4 and 0); the first two
    // call signs end in a NUL character, as QChar(0) appends one.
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
    // The count tells the grid how many entries of the table to read, so it is set after the
    // entries and before initgrid().
    t.AprsShowCount = 3;
    window->initgrid();
    // The second tab (index 1), chosen after the grid is built.
    window->SSTTab0->setCurrentIndex(1);
    return window;
}

std::unique_ptr<QWidget> TransferProgressShot() {
    // The transfer progress window with its bar at 40.
    auto progress = std::make_unique<FrmProgress>(ProgressStart{1, {}, {}});
    progress->SetProgressValue(40);
    progress->adjustSize();
    return progress;
}

std::unique_ptr<QWidget> LogViewerShot() {
    // Static, so the log lasts past this call; Clear_Log() empties it first, so a second call
    // would not add the same lines again.
    static CommLog log;
    log.Clear_Log();
    // A fixed time, so the picture does not change with the clock.
    log.Add_Log(QStringLiteral("打开串口"), ShotReporter(), QTime(14, 3, 22));
    log.Add_Comm_Log(QByteArray("PROGRAM"), 0, ShotReporter());
    log.Add_Comm_Log(QByteArray("KZ\x06"), 1, ShotReporter());
    log.Add_Comm_Log(QByteArray::fromHex("5702FA0020100000000000000000313233340000000000E206"), 1, ShotReporter());
    auto viewer = std::make_unique<Frm_ShowLog>(log);
    viewer->resize(520, 260);
    return viewer;
}

std::unique_ptr<QWidget> RadioInfoShot() {
    // The global radio information is filled before the dialog is built, as the dialog is built
    // from it.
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
    // Static, initialised once with {0, 1}, and kept for the whole run.
    static CommObjChoice objects{0, 1};
    return DialogShotOf<Frm_Comm_Obj>(objects);
}

// The model dialog gets an empty std::function, so it has no callback to run.
std::unique_ptr<QWidget> BandVariantShot() { return DialogShotOf<FrmModel>(ShotReporter(), std::function<void()>()); }

// The signalling editors over a few codes and tones, as a user would have set them up.
void FillSignallingForShots() {
    // The DTMF ID "456" and four encode codes; each length is its code's length, 7, 4, 4 and 4.
    DTMFData& d = Cur().SettingsData.DTMFData;
    d.DTMFID = "456";
    const char* codes[] = {"123E456", "E456", "9876", "12AB"};
    for (size_t i = 0; i < std::size(codes); ++i) {
        d.EncInfo[i].Code = codes[i];
        d.EncInfo[i].Length = static_cast<int16_t>(qstrlen(codes[i]));
    }
    // One 2-Tone encode entry (1000.0 and 1500.0, named "Base") and one decode entry (first tone
    // 770.0, named "Depot").
    Tone2Data& t = Cur().SettingsData.Tone2Data;
    t.Inf[0].Valid = 1;
    t.Inf[0].FirstTone = 1000.0;
    t.Inf[0].SecondTone = 1500.0;
    t.Inf[0].ToneShow = "Base";
    Cur().Tone2_Decodes[0].Valid = 1;
    Cur().Tone2_Decodes[0].FirstTone = 770.0;
    Cur().Tone2_Decodes[0].ToneShow = "Depot";
}

std::unique_ptr<QWidget> DtmfSpecialShot() {
    // Owned by the shot: the special-code dialog writes into the editor's model.
    static std::unique_ptr<FrmDTMF> editor;
    // Filled before the editor is built, so the editor's model holds these codes.
    FillSignallingForShots();
    // Assigning a new editor destroys the one of any earlier call.
    editor = std::make_unique<FrmDTMF>(Cur(), ShotReporter());
    return DialogShotOf<FrmDTMFSpecial>(editor->Model());
}

// The channel editor on a channel of the given type (0 analog, 1 digital, 2 and 3 mixed), with a
// tone, signalling or a contact as the type shows them.
std::unique_ptr<QWidget> ChannelShot(int16_t type) {
    // Type 0 to 3 uses record 10 to 13; record 0 is copied in first, so every field not set here
    // keeps the default codeplug's value.
    const int index = 10 + type;
    ChannelData& ch = Cur().ChannelDadas[static_cast<size_t>(index)];
    ch = Cur().ChannelDadas[0];
    ch.Valid = 1;
    // IDs and the editor's record number are one-based: type 2 writes record 12 with ID 13 and
    // opens the editor on 13.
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
    // RPGA is 1 only on the analog channel.
    ch.RPGA = type == 0 ? 1 : 0;
    auto dialog = std::make_unique<Frm_X_CH>(Cur(), ShotReporter(), false, index + 1);
    dialog->adjustSize();
    // The whole page, though the offscreen screen is as small as the smallest the program meets.
    if (auto* page = dialog->findChild<QScrollArea*>()) {
        // The scroll area's minimum becomes the size its content asks for, so the second
        // adjustSize() grows the dialog to show the whole page instead of a scrolled part.
        page->setMinimumSize(page->widget()->sizeHint());
        dialog->adjustSize();
    }
    return dialog;
}

// The APRS settings, with the receive list and filter (feature flag 9) or without them.
std::unique_ptr<QWidget> AprsShot(bool receiveList) {
    // The flag is saved, set for the build and restored at once: the dialog reads it while it is
    // built, and the shots after this one see the flag as it was.
    const uint8_t flag = Program().ExtendedFlags[FlagAnalogAprsRx];
    Program().ExtendedFlags[FlagAnalogAprsRx] = receiveList ? 1 : 0;
    APRS_Information& a = Cur().APRS_Information;
    a.ANA_APRS[0].ID = "BD7ABC";
    a.ANA_APRS[0].RecAllow = 1;
    a.ANA_APRS[0].SSID = 9;
    a.DigiUpId1[0] = 9;
    auto dialog = DialogShotOf<Frm_APRS>(Cur(), ShotReporter());
    Program().ExtendedFlags[FlagAnalogAprsRx] = flag;
    return dialog;
}

// The key editors on an entry with a key typed here (AES) and one read from the radio (ARC4).
std::unique_ptr<QWidget> KeyShot(int16_t list) {
    // AES key 1 holds 64 hex digits with aes_key_num 32; the ARC4 key sits at index 1, so it is
    // opened as number 2 below, while codes and AES keys are opened as number 1.
    Cur().EMG_Codes[0] = {0x1A2B, 0x3C4D};
    AesKey& aes = Cur().AesKeys[0];
    aes.isshowdata = 1;
    aes.key_id = 1;
    aes.EMG_Key = QStringLiteral("00000000000000000000000000000000A1B2C3D4E5F60718293A4B5C6D7E8F90");
    aes.aes_key_num = 32;
    Arc4Key& arc4 = Cur().Arc4Keys[1];
    arc4.key_id = 2;
    arc4.emg_key = "1234567890";
    std::unique_ptr<QWidget> dialog;
    // Any list other than the encryption codes and the AES keys opens the ARC4 editor.
    if (list == ListEncryptionCodes)
        dialog = std::make_unique<Frm_X_EMG_Code1>(Cur(), 1);
    else if (list == ListAesKeys)
        dialog = std::make_unique<Frm_X_EMG_Code>(Cur(), ShotReporter(), 1);
    else
        dialog = std::make_unique<Frm_x_ARC4>(Cur(), ShotReporter(), 2);
    dialog->adjustSize();
    return dialog;
}

// The one-touch keys with a call to a contact, a call with a message and a menu entry.
std::unique_ptr<QWidget> OneKeyShot() {
    // Contact 1 is given code 2621001 and the name "Dispatch" before the one-touch entries are
    // written.
    ContactRecord& c = Cur().Contacts[1];
    c.Valid = 1;
    c.Call_Type = 0;
    c.Code = 2621001;
    c.Name = "Dispatch";
    OneKey& one = Cur().SettingsData.OneKey;
    one.QiuckCall[0] = {1, 0};
    one.OneKeys[0] = {0, 0, 2, 2, 2, 0, -1, -1};
    one.OneKeys[1] = {0, 0, 1, 1, 0, 0, -1, -1};
    auto dialog = std::make_unique<Frm_OneKey>(Cur());
    // The third tab (index 2) of the first tab widget the dialog holds.
    dialog->findChild<QTabWidget*>()->setCurrentIndex(2);
    return dialog;
}

// The optional settings on one page, the dialog as large as that page needs, with every optional
// feature shown.
std::unique_ptr<QWidget> OptionalSettingsShot(int page) {
    // `const auto` copies the flags, so the four optional features are on only while the dialog is
    // built; they are restored right after.
    const auto flags = Program().ExtendedFlags;
    for (int f : {FlagGps, FlagBluetooth, FlagLongRecord, FlagGpsSatellite})
        Program().ExtendedFlags[static_cast<size_t>(f)] = 1;
    auto dialog = std::make_unique<Frm_Opt>(Cur());
    Program().ExtendedFlags = flags;
    // Pages 0 to 16 each make one shot.
    dialog->SSTab1->setCurrentIndex(page);
    // As in ChannelShot: the scroll area's minimum is its content's size, so adjustSize() makes
    // the dialog large enough for the whole page.
    if (auto* scroll = dialog->findChild<QScrollArea*>()) scroll->setMinimumSize(scroll->widget()->sizeHint());
    dialog->adjustSize();
    return dialog;
}

// A 5-Tone list with a plain ID, a data call and a PTT ID.
void FillTone5() {
    Tone5Data& t = Cur().SettingsData.Tone5Data;
    // The decode tones "12345" with their count, 5.
    t.UncodeTones2 = "12345";
    t.UncodeToneCount = 5;
    const std::tuple<const char*, uint8_t, uint8_t, const char*> ids[] = {
        {"1E2E3", 6, 100, "Base"}, {"E1E2345E4142", 0, 70, "Msg"}, {"E612345", 0, 70, ""}};
    // Each tone count is its code's length, 5, 12 and 7; the third entry has no name.
    for (size_t i = 0; i < std::size(ids); ++i) {
        const auto& [code, set, period, name] = ids[i];
        Tone5Info& e = t.Info[i];
        e.Valid = 1;
        e.Tones = code;
        e.ToneCount = static_cast<uint8_t>(strlen(code));
        e.ToneSet = set;
        e.ToneLong = period;
        e.ToneShow = name;
    }
}

// The small 5-Tone dialogs edit the editor's working copy, which outlives them here.
Tone5Edit& ShotTone5Edit() {
    // Made on the first call only, after the 5-Tone list is filled; later calls return the same
    // working copy, so the tone-set and special-call shots edit one object.
    static std::unique_ptr<Tone5Edit> edit;
    if (!edit) {
        FillTone5();
        edit = std::make_unique<Tone5Edit>(Cur().SettingsData.Tone5Data, ShotReporter());
    }
    return *edit;
}

// The satellite window with a few known satellites, as after a download.
std::unique_ptr<QWidget> SatelliteShot() {
    auto window = DialogShotOf<Frm_Satellite>(ShotReporter());
    // The cast holds because DialogShotOf built a Frm_Satellite.
    auto* w = static_cast<Frm_Satellite*>(window.get());
    const char* names[] = {"ISS (ZARYA)", "SAUDISAT 1C (SO-50)", "AO-91 (FOX-1B)", "LILACSAT-2"};
    for (int i = 0; i < 4; ++i) {
        SatelliteRecord& r = w->Tool().Table()[i];
        // The names are fitted to kSatNameLen by FixedField, and ApplySatelliteDefaults fills the
        // rest of each record.
        r.TLE_Name = FixedField(QString::fromLatin1(names[i]), kSatNameLen);
        ApplySatelliteDefaults(r);
    }
    // The table is marked loaded, as after a download, before it is shown.
    w->Tool().SetTableLoaded(true);
    w->ShowSatelliteTable();
    return window;
}

std::unique_ptr<QWidget> Tone5Shot() {
    FillTone5();
    auto dialog = std::make_unique<Frm5Tone>(Cur(), ShotReporter());
    dialog->adjustSize();
    return dialog;
}

// A few channels, zones, group contacts and roaming channels in use, so the member editors have rows.
void ZoneShotData() {
    Codeplug& set = Cur();
    // Records 0 to 11 of three lists: channels copied from record 0 with IDs 1 to 12 and receive
    // frequencies 438.5 to 438.775 in steps of 0.025, group contacts 2620 to 2631, and roaming
    // channels on the same receive frequencies with transmit 7.6 below (430.9 for the first).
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
    // The zone, scan list, group list and roaming zone list members by their zero-based record
    // indexes, all among the twelve records written above.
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
std::unique_ptr<QWidget> RecordShot(Args&&... args) {
    // Called on every record shot; it writes the same values each time, so repeated calls leave
    // the same codeplug.
    ZoneShotData();
    // The record number 1 goes last, after the forwarded arguments, as in RecordShotAt.
    auto dialog = std::make_unique<Dialog>(Cur(), std::forward<Args>(args)..., 1);
    dialog->adjustSize();
    // The whole page, though the offscreen screen is small.
    if (auto* page = dialog->template findChild<QScrollArea*>()) {
        page->setMinimumSize(page->widget()->sizeHint());
        dialog->adjustSize();
    }
    return dialog;
}

const std::vector<Shot>& Shots() {
    // Built once; the shots are made and written in this order, and each one sees what the shots
    // before it wrote into the codeplug.
    static const std::vector<Shot> shots = {
        {"main_channels", [] { return MainWindowWithList("N0"); }},
        {"main_contacts", [] { return MainWindowWithList("N5"); }},
        {"language", DialogShot<FrmLanguage>},
        {"font", DialogShot<Frm_Font>},
        {"com_port", DialogShot<FrmComSet>},
        {"tool_mode", DialogShot<Frm_ToolMode>},
        {"satellite", SatelliteShot},
        {"feature_flags_extended", DialogShot<Frm_Extended>},
        {"feature_flags_annex", DialogShot<Frm_Annex>},
        {"progress", ProgressShot},
        {"about",
         [] {
             // The about box, sized to its hint and returned as a QWidget pointer.
             auto box = std::make_unique<frmAbout>(ShotReporter());
             box->adjustSize();
             return std::unique_ptr<QWidget>(std::move(box));
         }},
        {"basic_information", DialogShot<Frm_Normal>},
        {"zone_hide", DialogShot<Frm_ZoneHide>},
        {"channel_alias", DialogShot<Frm_ChannelAlias>},
        {"main_help_tips",
         [] {
             // The pane as a click on the zones leaves it when the language has its tips.
             Program().HelpTipLoaded = Load_HelpTip();
             // The help-tip state is set from the language's tips just for this window and cleared
             // after it, so the other main-window shots are made without tips.
             auto window = MainWindowWithList("N2");
             Program().HelpTipLoaded = false;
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
        {"update_project", UpdateShot},
        {"update_delete_blocks", DeleteBlocksShot},
        {"json_exchange",
         [] { return DialogShotOf<frm_datajsonImportExport>(ShotReporter(), frm_datajsonImportExport::Hooks{}); }},
        {"csv_import", [] { return DialogShotOf<Frm_Import>(ShotReporter()); }},
        {"csv_export", [] { return DialogShotOf<Frm_Export>(ShotReporter()); }},
        {"csv_conflicts", ConflictShot},
        {"zone", [] { return RecordShot<Frm_X_Zone>(ShotReporter()); }},
        {"scan_list", [] { return RecordShot<Frm_X_Scan>(ShotReporter()); }},
        {"roaming_zone", [] { return RecordShot<Frm_X_RomaZone>(ShotReporter()); }},
        {"rx_group_list", [] { return RecordShot<Frm_X_GCall>(ShotReporter()); }},
        {"auto_repeater_offset", [] { return RecordShot<Frm_X_AutoRepFreq>(ShotReporter()); }},
        {"gps_zone_bar", [] { return RecordShot<Frm_X_ZONE_BARS>(ShotReporter()); }},
        {"roaming_channel", [] { return RecordShot<Frm_X_WanderCH>(ShotReporter()); }},
        {"tone5", Tone5Shot},
        {"tone5_tone_set", [] { return DialogShotOf<Frm5ToneDefTS>(ShotTone5Edit()); }},
        {"tone5_special_call", [] { return DialogShotOf<FrmSpecial>(ShotTone5Edit(), 0, 2, ShotReporter()); }},
        {"optional_settings_00", [] { return OptionalSettingsShot(0); }},
        {"optional_settings_01", [] { return OptionalSettingsShot(1); }},
        {"optional_settings_02", [] { return OptionalSettingsShot(2); }},
        {"optional_settings_03", [] { return OptionalSettingsShot(3); }},
        {"optional_settings_04", [] { return OptionalSettingsShot(4); }},
        {"optional_settings_05", [] { return OptionalSettingsShot(5); }},
        {"optional_settings_06", [] { return OptionalSettingsShot(6); }},
        {"optional_settings_07", [] { return OptionalSettingsShot(7); }},
        {"optional_settings_08", [] { return OptionalSettingsShot(8); }},
        {"optional_settings_09", [] { return OptionalSettingsShot(9); }},
        {"optional_settings_10", [] { return OptionalSettingsShot(10); }},
        {"optional_settings_11", [] { return OptionalSettingsShot(11); }},
        {"optional_settings_12", [] { return OptionalSettingsShot(12); }},
        {"optional_settings_13", [] { return OptionalSettingsShot(13); }},
        {"optional_settings_14", [] { return OptionalSettingsShot(14); }},
        {"optional_settings_15", [] { return OptionalSettingsShot(15); }},
        {"optional_settings_16", [] { return OptionalSettingsShot(16); }},
        {"aprs_settings", [] { return AprsShot(false); }},
        {"aprs_settings_receive_list", [] { return AprsShot(true); }},
        {"contact", [] { return RecordShotAt<Frm_X_Contact>(1, Cur(), ShotReporter(), ListContacts); }},
        {"contact_database", [] { return RecordShotAt<Frm_X_Contact>(1, Cur(), ShotReporter(), ListContactDatabase); }},
        {"radio_id", [] { return RecordShotAt<Frm_X_Person>(1, Cur(), ShotReporter()); }},
        {"call_book", [] { return RecordShotAt<Frm_X_CB>(1, Cur(), ShotReporter()); }},
        {"prefab_message", [] { return RecordShotAt<Frm_X_SMS>(1, Cur()); }},
        {"fm_channel", [] { return RecordShotAt<Frm_X_FM>(1, Cur(), ShotReporter()); }},
        {"talker_alias", [] { return DialogShotOf<Frm_TxAlias>(Cur()); }},
        {"master_id", [] { return DialogShotOf<Frm_Master_Id>(Cur(), ShotReporter()); }},
        {"friend_list", FriendShot},
        {"encryption_code", [] { return KeyShot(ListEncryptionCodes); }},
        {"aes_key", [] { return KeyShot(ListAesKeys); }},
        {"arc4_key", [] { return KeyShot(ListArc4Keys); }},
        {"alarm_settings", [] { return DialogShotOf<FrmAlert>(Cur(), ShotReporter()); }},
        {"one_key_calls", OneKeyShot},
        {"received_aprs", ReceivedAprsShot},
        {"picture_boot", [] { return PictureShot(PicKind::Boot); }},
        {"picture_standby2", [] { return PictureShot(PicKind::Standby2); }},
        {"factory_dump", FactoryDumpShot},
        {"recordings", RecordingsShot},
        {"dtmf",
         [] {
             // Filled before each of the signalling shots, so every one of them sees the same
             // codes and tones.
             FillSignallingForShots();
             return DialogShotOf<FrmDTMF>(Cur(), ShotReporter());
         }},
        {"dtmf_special", DtmfSpecialShot},
        {"two_tone",
         [] {
             FillSignallingForShots();
             return DialogShotOf<Frm2Tone>(Cur());
         }},
    };
    return shots;
}

// The window's picture under a plain title bar that shows its caption, since the offscreen
// platform draws no frame.
QImage WithTitleBar(QWidget& window) {
    // The title bar is as tall as one line of the window's font plus 10 pixels: with a font 16
    // pixels high, a 400 × 300 window becomes a 400 × 326 picture.
    const QImage content = window.grab().toImage();
    const QFontMetrics metrics(window.font());
    const int bar = metrics.height() + 10;
    QImage image(content.width(), content.height() + bar, QImage::Format_ARGB32);
    // The whole picture is filled with the highlight colour; the content then covers all of it but
    // the bar.
    image.fill(window.palette().color(QPalette::Highlight));
    QPainter painter(&image);
    painter.setFont(window.font());
    painter.setPen(window.palette().color(QPalette::HighlightedText));
    // The caption sits 6 pixels from each side of the bar, centred in its height.
    painter.drawText(QRect(6, 0, content.width() - 12, bar), Qt::AlignVCenter | Qt::AlignLeft, window.windowTitle());
    painter.drawImage(0, bar, content);
    return image;
}

// The part of start-up that the windows read, without its writes and without the last file.
void PrepareLikeStartup() {
    // Allocates the table sets first, so that InitData has them to build the default codeplug
    // into.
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

}   // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // These names decide the folders Qt's settings and standard paths use.
    QApplication::setApplicationName(QStringLiteral("TZ6240II"));
    QApplication::setOrganizationName(QStringLiteral("TZ6240II"));
    // Without an argument the pictures go to "shots" under the current folder; mkpath also
    // succeeds when the folder exists.
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("shots");
    if (!QDir().mkpath(out)) {
        std::fprintf(stderr, "Cannot make the folder %s\n", qPrintable(out));
        return 1;
    }
    // The user's window placement and the program's settings stay untouched.
    QStandardPaths::setTestModeEnabled(true);
    // The scratch folder is removed when `scratch` is destroyed at the end of main.
    QTemporaryDir scratch;
    AppPaths::SetWritableFolder(scratch.path());

    // Prepared once, before the first shot; the shots then change the codeplug in turn.
    PrepareLikeStartup();
    int failures = 0;
    for (const Shot& shot : Shots()) {
        std::unique_ptr<QWidget> window = shot.make();
        // The window is shown and the event queue run, so layout and pending events are done
        // before the grab.
        window->show();
        QApplication::processEvents();
        const QString path = QDir(out).filePath(QString::fromLatin1(shot.name) + QStringLiteral(".png"));
        // A picture that cannot be written is counted and reported, and the remaining shots still
        // run.
        if (!WithTitleBar(*window).save(path)) {
            std::fprintf(stderr, "Cannot write %s\n", qPrintable(path));
            ++failures;
        } else {
            // The path of each written picture goes to stdout, one per line.
            std::printf("%s\n", qPrintable(path));
        }
        // The window is destroyed when `window` leaves scope at the end of each pass.
        window->hide();   // not closed: closing the main window would ask to save
    }
    // Exits with 1 when any picture could not be written.
    return failures == 0 ? 0 : 1;
}
