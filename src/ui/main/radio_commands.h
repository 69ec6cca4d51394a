#pragma once
// The Program menu's transfers as the main window runs them: read the codeplug from the radio, write
// it to the radio, and read the radio-information block. The transfer session does the work; the
// window adds the save question before a read and hands the session its dialogs (object choice,
// password, progress window, radio-information window) and its redraws.
#include "session/transfer_session.h"

class FrmProgress;
class Reporter;
class frmMain;

class RadioCommands {
public:
    RadioCommands(frmMain& window, Reporter& reporter);

    void mnuProRead_Click();
    void MnuProWrite_Click();
    void ReadRMGDataFromRadio();

    // 0 none, 1 read, 2 write, 3 radio information: set by a command, back to 0 when its run ends.
    int CommMode() const { return session_.CommMode(); }
    // Element 0 the contact database, element 1 the other data; the object dialog edits it.
    CommObjChoice& TransferChoice() { return session_.TransferChoice(); }
    CommLog& Log() { return session_.Log(); }
    void ClearImage() { session_.ClearImage(); }

private:
    frmMain& window_;
    TransferSession session_;
    FrmProgress* progress_ = nullptr;   // the open progress window
};
