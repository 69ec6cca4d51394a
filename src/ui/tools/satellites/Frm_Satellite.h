#pragma once
// The satellite window: the table of up to 200 satellites in a grid with editors over its cells,
// the element-set source, downloads and updates (with progress and Cancel), the element-set file,
// the CSV file and the write to the radio. The work is the satellite tool's; the window shows it.
#include "tools/satellites/satellite_tool.h"
#include "ui/common/form_window.h"

#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTableView;
class Reporter;
class SatelliteGridModel;

class Frm_Satellite : public FormWindow {
    Q_OBJECT
public:
    explicit Frm_Satellite(Reporter& reporter, QWidget* parent = nullptr);
    ~Frm_Satellite() override;

    SatelliteTool& Tool() { return tool_; }
    // How to use the table, shown in the window and in the main window's quick help.
    static QString UsageNote();
    void SetProgressValue(int percent);
    // Redraws every row from the table.
    void ShowSatelliteTable();

    // The file dialogs (tests answer them): open or save, caption and filter; "" when cancelled.
    std::function<QString(bool save, const QString& caption, const QString& filter)> ChooseFile;

    void Download(MergeKind kind);
    void LoadDownloadFile();
    void LoadCsv();
    void ExportCsv();
    void WriteToRadio();

    QComboBox* Combo5;
    QLineEdit* Text2;
    QPushButton* Command1;
    QPushButton* Command2;
    QPushButton* cmdHttpUpdate;
    QPushButton* cmdLoadTable;
    QPushButton* cmdSaveTable;
    QPushButton* cmdWriteData;
    QPushButton* cmdCancel;
    QCheckBox* chkWriteALL;
    QProgressBar* ProgressBar1;
    QLabel* lblHowTo;
    QTableView* MSHFlexGrid1;

private:
    void SourceChosen(int index);
    void DownloadFinished(bool ok, MergeKind kind, const QString& error);
    void SaveEditCell();
    void SetBusy(bool busy);

    Reporter& report_;
    SatelliteTool tool_;
    SatelliteGridModel* model_;
};
