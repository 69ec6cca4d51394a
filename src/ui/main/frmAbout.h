#pragma once
// The About box: title, version, description and disclaimer; the switch of the communication log
// (it starts cleared each time; OK sets the log by it, closing by the frame leaves the log as it
// was), the communication-log viewer and the platform's system-information tool.
//
// The log and its viewer belong to the radio link, which connects them through the two hooks;
// without a viewer its button is disabled.
#include "ui/common/form_window.h"

#include <functional>

class QCheckBox;
class QLabel;
class QPushButton;
class Reporter;

class frmAbout : public FormWindow {
    Q_OBJECT
public:
    frmAbout(Reporter& reporter, QWidget* parent = nullptr);

    // Sets the radio link's communication log on or off.
    static std::function<void(bool on)> SetCommLogOn;
    // Shows the radio link's communication-log viewer modally.
    static std::function<void(QWidget* owner)> ShowCommLog;
    // Starts a program on its own; false when it did not start.
    static std::function<bool(const QString& program)> StartProgram;

    // Starts the system-information tool, or says that there is none.
    void StartSysInfo();

    QLabel* lblTitle;
    QLabel* lblVersion;
    QLabel* lblDescription;
    QLabel* lblDisclaimer;
    QLabel* picIcon;
    QCheckBox* Check1;
    QPushButton* Command1;
    QPushButton* cmdSysInfo;
    QPushButton* cmdOk;

private:
    Reporter& reporter_;
};
