/*
 * Reads the radio's recording index through a ToolSession, using search conditions taken from the
 * controls. It shows the index a page at a time and plays a chosen entry in one of two ways: as a
 * command queued for the radio, or, when the index layout flag is 1, from an MP3 file on a drive
 * found by the radio's ID. Three timers drive the work. Timer_Comm runs one transfer (mode_ 1
 * reads the list, 2 sends queued commands), and its callbacks fill records_ and the play state.
 * Timer_ScanRecord waits for the drive. Timer_Play moves the progress bar. playState_ (0 stopped,
 * 1 playing, 2 paused), playMode_ and curPage_ decide which buttons are enabled and which path
 * each click takes.
 */
#include "ui/tools/recordings/FrmRecord.h"

#include "app/program_state.h"
#include "app/settings_file.h"
#include "platform/reporter.h"
#include "radio/link/serial_port.h"
#include "session/tool_session.h"
#include "tools/recordings/recording_drive.h"
#include "tools/recordings/recording_pages.h"
#include "tools/recordings/recording_player.h"
#include "tools/recordings/recording_search_store.h"
#include "ui/editors/record_editor.h"
#include "ui/common/file_dialogs.h"

#include <QAbstractTableModel>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

// A read-only table model whose whole content is swapped at once by Set. A row shorter than the
// header list shows blank cells past its end.
class RecordGridModel : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;
    // The reset brackets the swap so attached views drop their old indexes and row counts before
    // the new vectors are read.
    void Set(QStringList headers, std::vector<QStringList> rows) {
        beginResetModel();
        headers_ = std::move(headers);
        rows_ = std::move(rows);
        endResetModel();
    }
    // A flat table: any valid parent has no children, so only top-level rows exist.
    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(rows_.size()); }
    int columnCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : int(headers_.size());
    }
    QVariant data(const QModelIndex& index, int role) const override {
        // Alignment is answered before the validity check, so every cell and request is centred.
        if (role == Qt::TextAlignmentRole) return int(Qt::AlignCenter);
        if (role != Qt::DisplayRole || !index.isValid()) return {};
        // QStringList::value returns an empty string past the row's end. For example, a 5-entry
        // row under 7 headers shows columns 5 and 6 blank instead of reading out of range.
        return rows_[size_t(index.row())].value(index.column());
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
        // Vertical headers get nothing, and a section past the header list gets an empty string.
        return headers_.value(section);
    }

private:
    QStringList headers_;
    std::vector<QStringList> rows_;
};

namespace {

// Converts twips to pixels at 96 per inch (1440 / 96 = 15). Integer division truncates, so 10320
// gives 688 and 8145 gives 543.
int Px(int twips) { return twips / 15; }

}   // namespace

// The order matters. Controls must exist before LoadConditions fills them and before
// Record_Show_Text finds them by object name. An empty first page is shown before any read.
FrmRecord::FrmRecord(Reporter& reporter, QWidget* parent, const DriveSource* drives)
    : FormWindow(parent),
      report_(reporter),
      drives_(drives),
      session_(std::make_unique<ToolSession>(reporter)),
      player_(std::make_unique<RecordingPlayer>()) {
    setObjectName(QStringLiteral("FrmRecord"));
    // Without a caller's drive source, the window creates SystemDrives and owns it through
    // systemDrives_, so drives_ stays valid for the window's life.
    if (!drives_) {
        systemDrives_ = std::make_unique<SystemDrives>();
        drives_ = systemDrives_.get();
    }
    // The language is read once here. Every later Tr call picks its text from this flag.
    chinese_ = Program().LanguageIndex == 2;
    // The default picker is the system folder dialog. Export All calls whatever pickFolder holds
    // at click time.
    pickFolder = [](QWidget* owner) { return QFileDialog::getExistingDirectory(owner); };
    BuildControls();
    LoadConditions();
    // The list and play controls stay disabled until Show_PlayModeOK enables them after a list
    // read.
    Frame2->setEnabled(false);
    Record_Show_Text();
    Record_Show_Data(0);
    // A file that ends by itself goes through the same stop path as the Stop button, which resets
    // playState_, the bar and the label.
    connect(player_.get(), &RecordingPlayer::ended, this, [this] { Command_Stop_Click(); });
    FinishWindow();
}

FrmRecord::~FrmRecord() = default;

// Both literals are UTF-8; chinese_ alone chooses between them.
QString FrmRecord::Tr(const char* english, const char* chinese) const {
    return chinese_ ? QString::fromUtf8(chinese) : QString::fromUtf8(english);
}

// Creates every widget, layout, timer and connection. The object names set here are how
// Record_Show_Text finds each control, so renaming one leaves it without text.
void FrmRecord::BuildControls() {
    setFont(QFont(QStringLiteral("Arial"), 9));
    resize(Px(10320), Px(8145));
    // autoDefault is off so that no button becomes the default one that Enter would press while a
    // field has focus.
    const auto button = [this](const char* name) {
        auto* b = new QPushButton(this);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
        return b;
    };
    auto* search = new QGridLayout;
    // Index 0 is the recording-time search (its check box, start picker and call-type combo).
    // Index 1 is the duration/interval search, the end picker and the RX/TX combo.
    for (int i = 0; i < 2; ++i) {
        Check1[size_t(i)] = new QCheckBox(this);
        Check1[size_t(i)]->setObjectName(QStringLiteral("Check1_%1").arg(i));
        DTPicker1[size_t(i)] = new QDateTimeEdit(this);
        DTPicker1[size_t(i)]->setObjectName(QStringLiteral("DTPicker1_%1").arg(i));
        DTPicker1[size_t(i)]->setDisplayFormat(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
        DTPicker1[size_t(i)]->setCalendarPopup(true);
        // The width comes from the widest sample date plus 40 pixels for the calendar button, so
        // the full text is never clipped.
        DTPicker1[size_t(i)]->setMinimumWidth(
            DTPicker1[size_t(i)]->fontMetrics().horizontalAdvance(QStringLiteral("2024-12-31 23:59:59")) + 40);
        Combo3[size_t(i)] = new QComboBox(this);
        Combo3[size_t(i)]->setObjectName(QStringLiteral("Combo3_%1").arg(i));
    }
    // Text2[0] and [1] are the duration bounds; Text2[2] and [3] are the interval bounds, as laid
    // out in the loop further down.
    for (int i = 0; i < 4; ++i) {
        Text2[size_t(i)] = new QLineEdit(this);
        Text2[size_t(i)]->setObjectName(QStringLiteral("Text2_%1").arg(i));
        Text2[size_t(i)]->setMaxLength(6);
        // The pattern allows zero to six digits, so a box may be empty while typing. toInt on an
        // empty box later gives 0.
        Text2[size_t(i)]->setValidator(
            new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,6}")), this));
        Text2[size_t(i)]->setMinimumWidth(
            Text2[size_t(i)]->fontMetrics().horizontalAdvance(QStringLiteral("99999999")));
        // Leaving any bound box normalises both pairs at once.
        connect(Text2[size_t(i)], &QLineEdit::editingFinished, this, [this] { NormaliseBoxes(); });
        InstallEnterMovesOn(Text2[size_t(i)]);
    }
    Text1 = new QLineEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setMaxLength(8);
    Text1->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,8}")), this));
    InstallEnterMovesOn(Text1);
    Combo2 = new QComboBox(this);
    Combo2->setObjectName(QStringLiteral("Combo2"));
    Command_AllFile = button("Command_AllFile");
    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->hide();

    auto* time = new QGroupBox(this);
    time->setObjectName(QStringLiteral("Frame3"));
    auto* timeGrid = new QGridLayout(time);
    auto* startLabel = new QLabel(this);
    startLabel->setObjectName(QStringLiteral("Label2_0"));
    auto* endLabel = new QLabel(this);
    endLabel->setObjectName(QStringLiteral("Label2_1"));
    timeGrid->addWidget(startLabel, 0, 0);
    timeGrid->addWidget(DTPicker1[0], 0, 1);
    timeGrid->addWidget(endLabel, 1, 0);
    timeGrid->addWidget(DTPicker1[1], 1, 1);
    auto* di = new QGroupBox(this);
    di->setObjectName(QStringLiteral("Frame4"));
    auto* diGrid = new QGridLayout(di);
    // Row r holds its label in grid row 2r and its two bounds in row 2r+1. For r = 1, Text2[2] and
    // Text2[3] land in row 3.
    for (int r = 0; r < 2; ++r) {
        auto* label = new QLabel(this);
        label->setObjectName(QStringLiteral("Label7_%1").arg(r));
        auto* to = new QLabel(QStringLiteral("to"), this);
        diGrid->addWidget(label, 2 * r, 0, 1, 3);
        diGrid->addWidget(Text2[size_t(2 * r)], 2 * r + 1, 0);
        diGrid->addWidget(to, 2 * r + 1, 1);
        diGrid->addWidget(Text2[size_t(2 * r + 1)], 2 * r + 1, 2);
    }
    auto* left = new QGridLayout;
    left->addWidget(Check1[0], 0, 0);
    left->addWidget(Check1[1], 0, 1);
    left->addWidget(time, 1, 0, 1, 2);
    // The search grid has five columns: check boxes and times (0), duration/interval (1), labels
    // (2), their fields (3) and port plus list button (4). Rows 3 and 4 span all five for the two
    // status labels.
    search->addLayout(left, 0, 0, 3, 1);
    search->addWidget(di, 0, 1, 3, 1);
    const char* labels[] = {"Label4_0", "Label4_1", "Label5"};
    QWidget* fields[] = {Combo3[0], Combo3[1], Text1};
    for (int r = 0; r < 3; ++r) {
        auto* l = new QLabel(this);
        l->setObjectName(QString::fromLatin1(labels[r]));
        search->addWidget(l, r, 2);
        search->addWidget(fields[r], r, 3);
    }
    auto* portLabel = new QLabel(this);
    portLabel->setObjectName(QStringLiteral("Label3"));
    search->addWidget(portLabel, 0, 4);
    search->addWidget(Combo2, 1, 4);
    search->addWidget(Command_AllFile, 2, 4);
    search->addWidget(Label1, 3, 0, 1, 5);
    LabelSkipped = new QLabel(this);
    LabelSkipped->setObjectName(QStringLiteral("LabelSkipped"));
    LabelSkipped->hide();
    search->addWidget(LabelSkipped, 4, 0, 1, 5);

    Frame2 = new QGroupBox(this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    ProgressBar1 = new QProgressBar(Frame2);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setTextVisible(false);
    Label6 = new QLabel(Frame2);
    Label6->setObjectName(QStringLiteral("Label6"));
    Label6->hide();
    model_ = new RecordGridModel(this);
    MSHFlexGrid1 = new QTableView(Frame2);
    MSHFlexGrid1->setObjectName(QStringLiteral("MSHFlexGrid1"));
    MSHFlexGrid1->setModel(model_);
    MSHFlexGrid1->verticalHeader()->hide();
    // The grid is read-only and selects one whole row. Play and Export read its current index, not
    // the selection.
    MSHFlexGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    MSHFlexGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    MSHFlexGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    MSHFlexGrid1->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    // Tab leaves the grid for the buttons below it.
    MSHFlexGrid1->setTabKeyNavigation(false);
    Command_Play = button("Command_Play");
    Command_Pause = button("Command_Pause");
    Command_Stop = button("Command_Stop");
    Command_Prov = button("Command_Prov");
    Combo1 = new QComboBox(this);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Command_Next = button("Command_Next");
    Command_Exp = button("Command_Exp");
    Command_ExpAll = button("Command_ExpAll");
    auto* row = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{Command_Play, Command_Pause, Command_Stop, Command_Prov, Combo1,
                                                      Command_Next, Command_Exp, Command_ExpAll})
        row->addWidget(w);
    auto* area = new QVBoxLayout(Frame2);
    area->addWidget(ProgressBar1);
    area->addWidget(Label6);
    area->addWidget(MSHFlexGrid1, 1);
    area->addLayout(row);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(search);
    layout->addWidget(Frame2, 1);

    const auto timer = [this](const char* name, int ms, bool single) {
        auto* t = new QTimer(this);
        t->setObjectName(QString::fromLatin1(name));
        t->setInterval(ms);
        t->setSingleShot(single);
        return t;
    };
    // Single shot: each start runs exactly one transfer 100 ms later from the event loop, after
    // the click handler has returned.
    Timer_Comm = timer("Timer_Comm", 100, true);
    // Ticks every second; Timer_ScanRecord_Timer counts the ticks in scanCount_ to time out.
    Timer_ScanRecord = timer("Timer_ScanRecord", 1000, false);
    // Ticks every second to move the progress bar while something plays.
    Timer_Play = timer("Timer_Play", 1000, false);
    connect(Timer_Comm, &QTimer::timeout, this, [this] { Timer_Comm_Timer(); });
    connect(Timer_ScanRecord, &QTimer::timeout, this, [this] { Timer_ScanRecord_Timer(); });
    connect(Timer_Play, &QTimer::timeout, this, [this] { Timer_Play_Timer(); });

    connect(Command_AllFile, &QPushButton::clicked, this, [this] { Command_AllFile_Click(); });
    connect(Command_Play, &QPushButton::clicked, this, [this] { Command_Play_Click(); });
    connect(Command_Pause, &QPushButton::clicked, this, [this] { Command_Pause_Click(); });
    connect(Command_Stop, &QPushButton::clicked, this, [this] { Command_Stop_Click(); });
    // Previous and next pass the neighbouring page number. Record_Show_Data disables each button
    // when its page does not exist.
    connect(Command_Prov, &QPushButton::clicked, this, [this] { Record_Show_Data(curPage_ - 1); });
    connect(Command_Next, &QPushButton::clicked, this, [this] { Record_Show_Data(curPage_ + 1); });
    // activated fires only on a user's choice. refreshing_ drops any choice made while the page
    // list is being rebuilt or resynchronised.
    connect(Combo1, &QComboBox::activated, this, [this](int index) {
        if (!refreshing_) Record_Show_Data(index);
    });
    connect(Command_Exp, &QPushButton::clicked, this, [this] { Command_Exp_Click(); });
    connect(Command_ExpAll, &QPushButton::clicked, this, [this] { Command_ExpAll_Click(); });
    connect(Combo2, &QComboBox::activated, this, [this] { Combo2_Click(); });
    // A double-click first stops what plays, then plays the clicked row, which became current with
    // the click.
    connect(MSHFlexGrid1, &QTableView::doubleClicked, this, [this] {
        Command_Stop_Click();
        Command_Play_Click();
    });
    // Tab runs down each column of the search area, then to the list and its buttons.
    OrderTabByLayout(this);
}

// Finds each control by object name and sets a button's or label's text or a group box's title. A
// name with no matching widget is silently skipped.
void FrmRecord::Record_Show_Text() {
    setWindowTitle(Tr("Record Mana", "录音管理"));
    const auto set = [this](const char* name, const char* english, const char* chinese) {
        if (auto* w = findChild<QWidget*>(QString::fromLatin1(name))) {
            if (auto* b = qobject_cast<QAbstractButton*>(w))
                b->setText(Tr(english, chinese));
            else if (auto* l = qobject_cast<QLabel*>(w))
                l->setText(Tr(english, chinese));
            else if (auto* g = qobject_cast<QGroupBox*>(w))
                g->setTitle(Tr(english, chinese));
        }
    };
    set("Check1_0", "By SE Time", "按录音时间");
    set("Check1_1", "By DI Time", "按时长间隔");
    set("Frame3", "SE Time", "录音时间");
    set("Frame4", "DI Time", "时长间隔");
    set("Label2_0", "Start Time", "开始时间");
    set("Label2_1", "End Time", "结束时间");
    set("Label7_0", "Duration(second):", "录音时长(秒)");
    set("Label7_1", "Interval(second):", "录音间隔(秒)");
    set("Label4_0", "Call Type", "呼叫类型");
    set("Label4_1", "RX/TX", "接收/发射");
    set("Label5", "Call ID", "呼叫ID");
    set("Label3", "Comport:", "串口选择");
    set("Command_Play", "&Play", "播放(&P)");
    set("Command_Pause", "pa&Use", "暂停(&U)");
    set("Command_Stop", "&Stop", "结束(&S)");
    set("Command_Prov", "pro&V Page", "上一页(&V)");
    set("Command_Next", "&Next Page", "下一页(&N)");
    set("Command_Exp", "&Export", "导出(&E)");
    set("Command_ExpAll", "Export &All", "导出全部(&A)");
    // The list button's text depends on the mode, so it is set through SetPlayMode and not by the
    // lookup above.
    SetPlayMode(playMode_);
}

// Starts from defaults built on the current time, then loads the saved set for the configured port
// over them. Combo items are added before any index is chosen, so the range check below sees the
// full lists.
void FrmRecord::LoadConditions() {
    search_ = DefaultRecSearchSet(QDateTime::currentDateTime());
    int16_t port = Settings().ComPort;
    Load_RecSearchSet(search_, port);
    Check1[0]->setChecked(search_.ByTime > 0);
    Check1[1]->setChecked(search_.ByTime2 > 0);
    DTPicker1[0]->setDateTime(search_.StartTime);
    DTPicker1[1]->setDateTime(search_.EndTime);
    Combo3[0]->addItems(chinese_ ? QStringList{"个呼", "组呼", "两者"} : QStringList{"Private", "Group", "Both"});
    Combo3[1]->addItems(chinese_ ? QStringList{"模拟接收", "数字接收", "模拟发射", "数字发射", "本机", "全部"}
                                 : QStringList{"ANA RX", "Digi RX", "ANA TX", "Digi TX", "Local", "All"});
    // A saved index outside the list falls back to the first item. For example, a stored RecKind
    // of 9 with six items selects index 0.
    const auto choose = [](QComboBox* box, int n) { box->setCurrentIndex(n >= 0 && n < box->count() ? n : 0); };
    choose(Combo3[0], search_.RecAttr);
    choose(Combo3[1], search_.RecKind);
    // Cut to 8 characters, the same as Text1's maximum length.
    Text1->setText(search_.CallID.left(8));
    const int32_t values[] = {search_.StartDuration, search_.EndDuration, search_.StartInterval, search_.EndInterval};
    // The array's order matches the boxes: duration low and high, then interval low and high.
    for (size_t i = 0; i < 4; ++i) Text2[i]->setText(QString::number(values[i]));
    const ComPortChoice ports = LoadComPortChoice();
    Combo2->addItems(ports.Texts);
    // Only a choice made here changes the saved port; opening the window never does.
    Combo2->setCurrentIndex(ports.Selected);
}

// i takes the values 0 and 2, so the pairs (0,1) and (2,3) are each passed to NormaliseRange. Its
// low and high are written back as plain numbers.
void FrmRecord::NormaliseBoxes() {
    for (size_t i = 0; i < 4; i += 2) {
        int32_t low = 0, high = 0;
        NormaliseRange(Text2[i]->text(), Text2[i + 1]->text(), low, high);
        Text2[i]->setText(QString::number(low));
        Text2[i + 1]->setText(QString::number(high));
    }
}

// The port list is read again and the index is checked against it. An index outside the fresh
// list, such as -1 on an empty combo, passes null.
void FrmRecord::Combo2_Click() {
    const ComPortChoice ports = LoadComPortChoice();
    const int i = Combo2->currentIndex();
    ApplyComPortChoice(i >= 0 && i < ports.Entries.size() ? &ports.Entries[i] : nullptr);
}

// A transfer that is scheduled but not yet started counts as busy, the same as one that is
// running.
bool FrmRecord::Busy() const { return Timer_Comm->isActive() || session_->Running(); }

// The one list button doubles as the way out of playback mode, so its text follows the flag.
void FrmRecord::SetPlayMode(bool on) {
    playMode_ = on;
    Command_AllFile->setText(ToolMessageText(on ? ToolMessage::QuitPlayMode : ToolMessage::GetFileList, chinese_));
}

// Has two roles. In play mode it queues "End" for the radio; otherwise it collects the conditions,
// saves them and starts a list read.
void FrmRecord::Command_AllFile_Click() {
    // The port is the running transfer's: a second one never starts beside it.
    if (Busy()) return;
    Label6->hide();
    if (playMode_) {
        // When Add refuses the command, the window leaves play mode locally without sending
        // anything.
        if (queue_.Add(QStringLiteral("End")))
            SendQueued();
        else
            Show_QuitPlayMode();
        return;
    }
    NormaliseBoxes();
    search_.ByTime = Check1[0]->isChecked() ? 1 : 0;
    // The date and time are rebuilt marked as UTC, so the picker's wall-clock values are stored
    // unchanged and not converted from local time.
    search_.StartTime = QDateTime(DTPicker1[0]->dateTime().date(), DTPicker1[0]->dateTime().time(), Qt::UTC);
    search_.EndTime = QDateTime(DTPicker1[1]->dateTime().date(), DTPicker1[1]->dateTime().time(), Qt::UTC);
    search_.RecAttr = int16_t(Combo3[0]->currentIndex());
    search_.RecKind = int16_t(Combo3[1]->currentIndex());
    search_.CallID = Text1->text().trimmed();
    search_.ByTime2 = Check1[1]->isChecked() ? 1 : 0;
    search_.StartDuration = Text2[0]->text().toInt();
    search_.EndDuration = Text2[1]->text().toInt();
    search_.StartInterval = Text2[2]->text().toInt();
    search_.EndInterval = Text2[3]->text().toInt();
    // A list read starts with no commands left over from earlier plays.
    queue_.Clear();
    if (!Save_RecSearchSet(search_, Settings().ComPort))
        report_.Message(Tr("The search conditions could not be saved.", "无法保存查询条件。"));
    // An MP3 playing is stopped; the radio's own playback ends with its playback mode.
    if (Mp3()) Command_Stop_Click();
    // A new list makes current_ stale, so any radio playback display is reset and its timer
    // stopped.
    playState_ = 0;
    Timer_Play->stop();
    mode_ = 1;
    // If the port cannot be opened, mode_ goes back to 0 and the controls stay as they were, so
    // the user can try again.
    if (!session_->OpenRecordingPort(1)) {
        mode_ = 0;
        return;
    }
    // The list area stays disabled until Show_PlayModeOK. The list button comes back at the end of
    // the mode 1 transfer.
    Frame2->setEnabled(false);
    Command_AllFile->setEnabled(false);
    Label1->hide();
    ShowSkipped(0);
    // Cleared so that only the list delivered by this read's ShowList callback is shown.
    records_.clear();
    Timer_Comm->start();
}

void FrmRecord::SendQueued() {
    if (Busy()) return;   // the running transfer takes every command queued before it ends
    // Mode 2 makes the next timer run send the queue instead of reading the list.
    mode_ = 2;
    Timer_Comm->start();
}

// Runs one transfer. inTransfer_ makes a tick arriving while RunRecordings is still inside its run
// return at once instead of nesting a second transfer.
void FrmRecord::Timer_Comm_Timer() {
    if (inTransfer_) return;
    // Read once, because mode_ is reset after the run while the end check still needs the value
    // this run used.
    const int mode = mode_;
    if (mode == 2) session_->OpenRecordingPort(2);
    // With no port ready, the transfer is dropped and the mode is cleared. The list button is not
    // re-enabled here.
    if (!session_->PortWaiting()) {
        mode_ = 0;
        return;
    }
    RecordingCallbacks cb;
    cb.PlayMode = [this](bool on) { SetPlayMode(on); };
    // The list, skipped count, layout flag and radio ID all come from the same read. layout_
    // decides Mp3() for every later click.
    cb.ShowList = [this](const RecordListResult& list) {
        records_ = list.Records;
        ShowSkipped(list.Skipped);
        layout_ = session_->Recordings()->IndexLayoutFlag();
        radioId_ = session_->Recordings()->RadioIdText();
        Record_Show_Grid();
    };
    // Action 1 means the radio started playing. The bar then counts wall-clock seconds: a
    // 30-second recording gives playEnd_ 30 s after playStart_ and a bar range of 0 to 30. Any
    // other action shows the stopped state.
    cb.PlayAcknowledged = [this](int action, const RecordFile& r) {
        if (action == 1) {
            current_ = r;
            playState_ = 1;
            playStart_ = QDateTime::currentDateTime();
            playEnd_ = playStart_.addSecs(r.Duration);
            ShowPlayState();
            ProgressBar1->setRange(0, r.Duration);
            ProgressBar1->setValue(0);
            Timer_Play->start();
        } else {
            playState_ = 0;
            ShowPlayState();
            Timer_Play->stop();
        }
    };
    cb.QuitPlayMode = [this] { Show_QuitPlayMode(); };
    inTransfer_ = true;
    session_->RunRecordings(mode, queue_, search_, chinese_, std::move(cb));
    inTransfer_ = false;
    mode_ = 0;
    // Only a list read disabled the list button, so only that mode turns it back on.
    if (mode == 1) Command_AllFile->setEnabled(true);
}

// Refills the page combo with 1 to RecordPageCount(n) under the refreshing_ guard, then shows the
// first page.
void FrmRecord::Record_Show_Grid() {
    const int n = int(records_.size());
    refreshing_ = true;
    Combo1->clear();
    for (int p = 1; p <= RecordPageCount(n); ++p) Combo1->addItem(QString::number(p));
    refreshing_ = false;
    Record_Show_Data(0);
    // With an empty list, Label6 stays hidden and the list area stays disabled.
    if (n < 1) return;
    Label6->show();
    // The MP3 layout must first find the radio's drive; the other layout enables playback straight
    // away.
    if (Mp3())
        Record_Start_FindMP3();
    else
        Show_PlayModeOK();
}

void FrmRecord::ShowSkipped(int skipped) {
    LabelSkipped->setText(
        skipped > 0
            ? Tr("Index entries left out (no calendar date): %1", "未列出的录音索引（无有效日期）：%1").arg(skipped)
            : QString());
    LabelSkipped->setVisible(skipped > 0);
}

// refreshing_ is held for the whole refresh so that the page combo's updates are not taken as user
// choices.
void FrmRecord::Record_Show_Data(int page) {
    refreshing_ = true;
    // Another page stops what plays, on the radio as from a file.
    if (playState_ != 0) Command_Stop_Click();
    const int n = int(records_.size());
    // ShowRecordPage returns the page actually shown, its first row and row count, and whether
    // previous and next pages exist. curPage_ takes the page it settled on.
    const RecordPage p = ShowRecordPage(n, page, curPage_);
    curPage_ = p.Page;
    std::vector<QStringList> rows;
    for (int r = 0; r < p.Rows; ++r)
        rows.push_back(RecordRowTexts(records_[size_t(p.FirstRow + r)], p.FirstRow + r + 1, chinese_));
    // An empty list shows one empty row under the header.
    if (rows.empty()) rows.push_back(QStringList(7, QString()));
    model_->Set(RecordGridHeaders(chinese_), std::move(rows));
    // Play takes the current row: the page's first one until another is chosen.
    if (p.Rows > 0) MSHFlexGrid1->setCurrentIndex(model_->index(0, 0));
    // Minimum column widths in twips, one per column. 2250 becomes 150 pixels, and each column
    // gets the larger of that and its content width plus 8.
    const int widths[] = {1500, 1500, 1000, 2250, 1000, 1000, 1500};
    MSHFlexGrid1->resizeColumnsToContents();
    for (int c = 0; c < 7; ++c)
        MSHFlexGrid1->setColumnWidth(c, std::max(Px(widths[c]), MSHFlexGrid1->columnWidth(c) + 8));
    Command_Prov->setEnabled(p.Previous);
    Command_Next->setEnabled(p.Next);
    Combo1->setEnabled(n > 0);
    // Keeps the page combo in step after a previous or next click. This is skipped when there are
    // no records.
    if (n > 0 && Combo1->currentIndex() != curPage_) Combo1->setCurrentIndex(curPage_);
    refreshing_ = false;
}

// Resets the bar and tick count and starts the once-a-second drive search.
void FrmRecord::Record_Start_FindMP3() {
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    scanCount_ = 0;
    if (Mp3()) {
        Label1->setText(Tr("Waitting To Find MP3 Data.", "查找MP3文件，请等待。"));
        Label1->show();
    }
    Label6->setText(Tr("Entering record playback mode", "进入录音播放模式。"));
    Timer_ScanRecord->start();
}

// For MP3, each tick looks for the drive marked with the radio's ID; driveRoot_, used later for
// file paths, is handed to the search. The bar cycles with scanCount_ % 100. After 600 ticks
// (about ten minutes) the search stops with a time-out message and the list stays disabled.
void FrmRecord::Timer_ScanRecord_Timer() {
    ++scanCount_;
    if (Mp3()) {
        if (Find_RadioDisk(*drives_, Set_RadioDiskMark(radioId_), driveRoot_)) {
            Timer_ScanRecord->stop();
            Show_PlayModeOK();
            return;
        }
        ProgressBar1->setValue(scanCount_ % 100);
        if (scanCount_ > 600) {
            Label1->setText(Tr("Time Out---", "超时---") + Tr("No Find MP3 Data.", "未能发现MP3文件。"));
            Timer_ScanRecord->stop();
        }
        return;
    }
    // Without MP3, the bar fills one step per tick and playback is enabled after 20 ticks.
    ProgressBar1->setValue(std::min(scanCount_, 100));
    // The radio needs a moment to enter its playback mode.
    if (scanCount_ >= 20) {
        Timer_ScanRecord->stop();
        Show_PlayModeOK();
    }
}

// Enables the list area and resets the play state. A stopped state here means the Play button is
// on and Pause and Stop are off.
void FrmRecord::Show_PlayModeOK() {
    Label1->hide();
    Label6->setText(Tr("Record Playback Mode OK", "进入录音播放模式成功"));
    Frame2->setEnabled(true);
    ProgressBar1->setValue(0);
    playState_ = 0;
    // Only the drive's MP3 files can be copied.
    Command_Exp->setEnabled(Mp3());
    Command_ExpAll->setEnabled(Mp3());
    ShowPlayState();
}

// playState_ 0 allows only Play. 1 allows Stop, and Pause only for MP3, then shows the recording's
// ID and length. 2, paused, allows Play to resume and Stop.
void FrmRecord::ShowPlayState() {
    switch (playState_) {
    case 0:
        Command_Play->setEnabled(true);
        Command_Pause->setEnabled(false);
        Command_Stop->setEnabled(false);
        // An MP3 stop clears the bar and label itself in Command_Stop_Click; only the radio's stop
        // is reset here.
        if (!Mp3()) {
            ProgressBar1->setValue(0);
            Label6->clear();
        }
        break;
    case 1:
        Command_Play->setEnabled(false);
        Command_Pause->setEnabled(Mp3());
        Command_Stop->setEnabled(true);
        Label6->setText(Tr("Rec ID:", "录音ID：") + QString::number(current_.RecID) +
                        Tr("    Duration[s]:", "    时长[秒]：") + QString::number(current_.Duration));
        break;
    default:
        Command_Play->setEnabled(true);
        Command_Pause->setEnabled(false);
        Command_Stop->setEnabled(true);
        break;
    }
}

// Pending commands are dropped together with the mode, and the list area is disabled until another
// list read.
void FrmRecord::Show_QuitPlayMode() {
    queue_.Clear();
    SetPlayMode(false);
    Frame2->setEnabled(false);
}

// Maps the grid's current row on the current page to an index into records_: page 2, row 3 gives 2
// × kRecordsPerPage + 3. The placeholder row of an empty list falls outside records_ and returns
// false.
bool FrmRecord::ChosenRecord(RecordFile& out) const {
    const QModelIndex at = MSHFlexGrid1->currentIndex();
    if (!at.isValid()) return false;
    const int n = curPage_ * kRecordsPerPage + at.row();
    if (n < 0 || n >= int(records_.size())) return false;
    out = records_[size_t(n)];
    return true;
}

// For MP3 from the stopped state, it opens the chosen file and sets the bar's range in
// milliseconds, capped at INT32_MAX. From the paused state it resumes the open file without
// reopening it.
void FrmRecord::Command_Play_Click() {
    RecordFile chosen;
    if (Mp3()) {
        if (playState_ == 0) {
            if (!ChosenRecord(chosen)) return;
            current_ = chosen;
            if (!player_->Open(Get_RecFilePath(driveRoot_, current_))) {
                report_.Message(QStringLiteral("Get File Duration Error!"));
                return;
            }
            ProgressBar1->setRange(0, int(std::min<qint64>(player_->LengthMs(), INT32_MAX)));
            ProgressBar1->setValue(0);
        }
        player_->Play();
        Timer_Play->start();
        playState_ = 1;
        ShowPlayState();
        return;
    }
    // For the radio, a stop for the old recording is queued before the new play command.
    // playState_ changes only when PlayAcknowledged reports back.
    if (!ChosenRecord(chosen)) return;
    if (playState_ != 0) queue_.Add(QStringLiteral("Stop"), current_);
    current_ = chosen;
    queue_.Add(QStringLiteral("Play"), current_);
    SendQueued();
}

void FrmRecord::Command_Pause_Click() {
    // Only an MP3 that is playing can pause; radio playback has no pause here.
    if (!Mp3() || playState_ != 1) return;
    player_->Pause();
    playState_ = 2;
    ShowPlayState();
    Timer_Play->stop();
}

void FrmRecord::Command_Stop_Click() {
    if (Mp3()) {
        // An MP3 stops from playing or paused. A radio recording gets a stop command only while
        // playing.
        if (playState_ != 1 && playState_ != 2) return;
        player_->Stop();
        playState_ = 0;
        ShowPlayState();
        ProgressBar1->setValue(0);
        Label6->clear();
        Timer_Play->stop();
        return;
    }
    if (playState_ != 1) return;
    queue_.Add(QStringLiteral("Stop"), current_);
    SendQueued();
}

// For MP3, the bar follows the player's position, kept within the bar's range, and a player found
// stopped goes through the stop path.
void FrmRecord::Timer_Play_Timer() {
    if (Mp3()) {
        ProgressBar1->setValue(int(std::min<qint64>(player_->PositionMs(), ProgressBar1->maximum())));
        if (player_->PlayState() == RecordingPlayer::Stopped) Command_Stop_Click();
        return;
    }
    // For the radio, elapsed seconds since playStart_ fill the bar until playEnd_ passes. Then the
    // state returns to stopped by time alone, without sending a command. s >= 0 skips a clock that
    // has moved backwards.
    const QDateTime now = QDateTime::currentDateTime();
    if (now <= playEnd_) {
        const qint64 s = playStart_.secsTo(now);
        if (s >= 0) ProgressBar1->setValue(int(s));
        return;
    }
    Timer_Play->stop();
    playState_ = 0;
    ShowPlayState();
}

void FrmRecord::Command_Exp_Click() {
    if (!Mp3()) return;
    RecordFile chosen;
    if (!ChosenRecord(chosen)) {
        report_.Message(Tr("Invalid Record File!", "录音文件无效！"));
        return;
    }
    // Proposes the export name with ".mp3" in the dialog's folder. An empty result means the
    // dialog was cancelled.
    const QString target = CurrentFileDialogs().GetSaveFileName(
        this, FileDialogFolder(QString(), true) + QLatin1Char('/') + Get_RecExportName(chosen) + QStringLiteral(".mp3"),
        QStringLiteral("Record File (*.mp3)|*.mp3"));
    if (target.isEmpty()) return;
    if (!Copy_RecFile(Get_RecFilePath(driveRoot_, chosen), target)) report_.Message(QStringLiteral("Export error!"));
}

void FrmRecord::Command_ExpAll_Click() {
    if (!Mp3() || records_.empty()) return;
    // An unset picker or a cancelled dialog both give an empty folder, and then nothing is
    // exported.
    const QString folder = pickFolder ? pickFolder(this) : QString();
    if (folder.isEmpty()) return;
    ExportAllRecordings(records_, driveRoot_, folder, report_);
}

// Stops any scheduled transfer and aborts the running one first, so that the port is free for the
// "End" command.
void FrmRecord::LeavePlayModeOnClose() {
    Timer_Comm->stop();
    session_->Abort();
    // A radio left in playback mode takes no other command: tell it to leave. Not from inside a
    // transfer that is winding down: its port is still the link's.
    if (playMode_ && !inTransfer_) {
        queue_.Clear();
        queue_.Add(QStringLiteral("End"));
        mode_ = 2;
        // Runs the transfer directly instead of through the timer, because the window is closing
        // and a timer tick would come too late.
        Timer_Comm_Timer();
        playMode_ = false;
    }
    session_->ClosePort();
}

// Closing the window and reject both stop an MP3 and leave playback mode the same way before the
// base class handles them.
void FrmRecord::closeEvent(QCloseEvent* event) {
    if (Mp3()) Command_Stop_Click();
    LeavePlayModeOnClose();
    FormWindow::closeEvent(event);
}

void FrmRecord::reject() {
    if (Mp3()) Command_Stop_Click();
    LeavePlayModeOnClose();
    FormWindow::reject();
}
