#pragma once
// The recordings window: reads the radio's recording index with the search conditions set here,
// shows it 50 to a page, plays a recording on the radio or from its MP3 file on the radio's drive,
// and copies those files to the PC. The transfers and files live in src/tools/recordings; the
// window only wires them to its controls. It keeps its own language (English, or Chinese when the
// program runs in Simplified Chinese).
#include "tools/recordings/recording_link.h"
#include "tools/recordings/recording_records.h"
#include "ui/common/form_window.h"

#include <QDateTime>

#include <array>
#include <functional>
#include <memory>

class DriveSource;
class QCheckBox;
class QComboBox;
class QDateTimeEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTableView;
class QTimer;
class RecordGridModel;
class RecordingPlayer;
class Reporter;
class ToolSession;

class FrmRecord : public FormWindow {
    Q_OBJECT
public:
    // `drives`: where the radio's drive is looked for (the system's volumes when null).
    explicit FrmRecord(Reporter& reporter, QWidget* parent = nullptr, const DriveSource* drives = nullptr);
    ~FrmRecord() override;

    void Record_Show_Grid();
    void Record_Show_Data(int page);
    void ShowPlayState();
    void Show_QuitPlayMode();
    bool Busy() const;
    // The count of index entries the last read left out (they name no calendar date); 0 hides it.
    void ShowSkipped(int skipped);

    // Folder picker of Export All; tests replace it.
    std::function<QString(QWidget* owner)> pickFolder;

    std::array<QCheckBox*, 2> Check1{};
    std::array<QDateTimeEdit*, 2> DTPicker1{};
    std::array<QLineEdit*, 4> Text2{};
    std::array<QComboBox*, 2> Combo3{};
    QLineEdit* Text1;
    QComboBox* Combo2;
    QPushButton* Command_AllFile;
    QLabel* Label1;
    QLabel* LabelSkipped;   // how many index entries the last read left out
    QGroupBox* Frame2;
    QProgressBar* ProgressBar1;
    QLabel* Label6;
    QTableView* MSHFlexGrid1;
    QPushButton* Command_Play;
    QPushButton* Command_Pause;
    QPushButton* Command_Stop;
    QPushButton* Command_Prov;
    QComboBox* Combo1;
    QPushButton* Command_Next;
    QPushButton* Command_Exp;
    QPushButton* Command_ExpAll;
    QTimer* Timer_Comm;
    QTimer* Timer_ScanRecord;
    QTimer* Timer_Play;

    // Shown for tests and pictures: the list as the last read left it.
    std::vector<RecordFile>& Records() { return records_; }
    int& LayoutFlag() { return layout_; }

    // Closing stops an MP3 playing and takes the radio out of its playback mode.
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildControls();
    void Record_Show_Text();
    void LoadConditions();
    void NormaliseBoxes();
    void Command_AllFile_Click();
    void Timer_Comm_Timer();
    void Timer_ScanRecord_Timer();
    void Timer_Play_Timer();
    void Record_Start_FindMP3();
    void Show_PlayModeOK();
    void Command_Play_Click();
    void Command_Pause_Click();
    void Command_Stop_Click();
    void Command_Exp_Click();
    void Command_ExpAll_Click();
    void Combo2_Click();
    void SetPlayMode(bool on);
    // Starts a command transfer for what is queued, unless one runs (it takes them).
    void SendQueued();
    bool ChosenRecord(RecordFile& out) const;
    bool Mp3() const { return layout_ == 1; }
    QString Tr(const char* english, const char* chinese) const;
    void LeavePlayModeOnClose();

    Reporter& report_;
    const DriveSource* drives_;
    std::unique_ptr<DriveSource> systemDrives_;
    std::unique_ptr<ToolSession> session_;
    std::unique_ptr<RecordingPlayer> player_;
    RecordGridModel* model_ = nullptr;
    RecSearchSet search_;
    PlayQueue queue_;
    std::vector<RecordFile> records_;
    RecordFile current_;
    QString radioId_;
    QString driveRoot_;
    bool chinese_ = false;
    bool playMode_ = false;
    bool refreshing_ = false;
    bool inTransfer_ = false;   // inside the link's run of a transfer
    int mode_ = 0;              // the transfer the timer starts: 1 list read, 2 commands
    int layout_ = 0;
    int curPage_ = 0;
    int playState_ = 0;
    int scanCount_ = 0;
    QDateTime playStart_;
    QDateTime playEnd_;
};
