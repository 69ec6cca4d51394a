#pragma once
// The received-APRS window: reads the reports the radio has received, shows them in three grids
// (messages, other reports, weather), saves and loads them as a ".dat" file, exports the grids as
// CSV and reloads the raw report files of the last read. The read runs on the window's event loop,
// so the window stays usable; closing it ends a read that is running.
#include "ui/common/form_window.h"

#include <array>
#include <memory>

class CommLog;
class QAbstractTableModel;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QTableView;
class QTimer;
class Reporter;
class ToolSession;

class frm_x_aprs : public FormWindow {
    Q_OBJECT
public:
    // `log` is the communication log: while it is on, a read starts it afresh and adds every frame.
    explicit frm_x_aprs(Reporter& reporter, QWidget* parent = nullptr, CommLog* log = nullptr);
    ~frm_x_aprs() override;

    // Lays out the three grids and fills them from the decoded tables.
    void initgrid();
    void InitShowByLanguage();
    bool Reading() const;

    QTabWidget* SSTTab0;
    std::array<QTableView*, 3> MSHFlexGrid1{};
    QProgressBar* ProgressBar1;
    QPushButton* Command1;      // read with packet logging
    QPushButton* cmdCommand1;   // read
    QPushButton* cmdSave;
    QPushButton* cmdLoad;
    QPushButton* cmdQuit;
    QPushButton* cmdCommand2;   // CSV export
    QPushButton* Command2;      // reload the raw report files
    QTimer* Timer_Comm;

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    void StartRead(bool packetLog);
    void Timer_Comm_Timer();
    void cmdSave_Click();
    void cmdLoad_Click();
    void cmdCommand2_Click();
    void Command2_Click();
    void StopRead();
    // A file that could not be read, or written (`written`: the save and export commands).
    void Failed(const QString& path, const QString& why, bool written = false);

    Reporter& report_;
    std::array<QAbstractTableModel*, 3> models_{};
    std::unique_ptr<ToolSession> session_;
    bool packetLog_ = false;
    QString exportName_;
};
