#pragma once
// Connects the main window to the layers below it that call up: the data files refill every list
// and set the caption through their hooks. Disconnect before the window goes.
class frmMain;

void ConnectMainWindowHooks(frmMain& window);
void DisconnectMainWindowHooks();
