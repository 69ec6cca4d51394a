#pragma once
// The Program menu's transfers as the main window runs them: read the codeplug from the radio, write
// it to the radio, and read the radio-information block. Each command asks what it must (save first,
// confirmation, what to transfer, the list checks of a write), opens the port and hands the run to
// the radio link; the link's callbacks put the run on screen (progress window, password dialog,
// radio-information window) and into the communication log.
//
// The radio memory image, the object choice and the communication log live here for the whole run
// of the program.
#include "radio/image/codec_context.h"
#include "radio/link/comm_log.h"

#include <memory>

class CommImage;
class FrmProgress;
class Reporter;
class frmMain;
struct TransferResult;

class RadioCommands {
public:
    RadioCommands(frmMain& window, Reporter& reporter);
    ~RadioCommands();

    void mnuProRead_Click();
    void MnuProWrite_Click();
    void ReadRMGDataFromRadio();

    // 0 none, 1 read, 2 write, 3 radio information: set by a command, back to 0 when its run ends.
    int CommMode() const { return commMode_; }
    // Element 0 the contact database, element 1 the other data; the object dialog edits it.
    CommObjChoice& TransferChoice() { return choice_; }
    CommLog& Log() { return log_; }

private:
    // Opens the port and runs the transfer of commMode_ (its progress window for a read or write);
    // the mode is 0 again afterwards.
    void Run();
    void Step(const QString& text);
    void Finished(const TransferResult& result);
    void SaveLog();

    frmMain& window_;
    Reporter& report_;
    std::unique_ptr<CommImage> image_;
    CommLog log_;
    CommObjChoice choice_{0, 1};
    int commMode_ = 0;
    int radioBand_ = -1;               // the band the radio named in this run
    FrmProgress* progress_ = nullptr;  // the open progress window
    bool logSaved_ = false;
};
