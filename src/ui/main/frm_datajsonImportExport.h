#pragma once
// The JSON exchange window: export the working codeplug as a set of JSON table files with an index
// file, or import such a set into the working tables. The work itself is in exchange/json; the
// window asks, drives the progress bar and says how it went. Its buttons are blocked while a
// command runs, so that no second command starts under the first.
#include "ui/common/form_window.h"

#include <QElapsedTimer>
#include <QString>

#include <functional>

class QCheckBox;
class QGroupBox;
class QProgressBar;
class QPushButton;
class Reporter;

class frm_datajsonImportExport : public FormWindow {
    Q_OBJECT
public:
    struct Hooks {
        std::function<void()> saveCodeplug;   // File > Save of the main window
        std::function<void()> refreshLists;   // the main window's grids from the working tables
    };

    frm_datajsonImportExport(Reporter& reporter, Hooks hooks, QWidget* parent = nullptr);

    void cmdCommand1_Click();   // export
    void Command1_Click();      // import

    QPushButton* cmdCommand1;
    QPushButton* Command1;
    QGroupBox* FraOptionEnctrying;
    QCheckBox* chkARC4;
    QCheckBox* Check1;
    QCheckBox* Check2;
    QProgressBar* ProgressBar1;

private:
    QString ChooseFile(bool save);
    void Progress(int value, int maximum);
    void SetRunning(bool running);

    Reporter& reporter_;
    Hooks hooks_;
    QString fileName_;      // what the file dialog last gave; a cancelled dialog keeps it
    QElapsedTimer shown_;   // since the bar was last drawn
};
