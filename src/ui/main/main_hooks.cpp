/*
 * Wires the open document's two signals to the main window's list refill and caption update, and
 * the files layer's radio-image hook to the radio commands; disconnecting empties all three.
 */
#include "ui/main/main_hooks.h"

#include "files/files_hooks.h"
#include "session/document.h"
#include "ui/main/frmMain.h"
#include "ui/main/radio_commands.h"

void ConnectMainWindowHooks(frmMain& window) {
    OpenDocument().SetSignals(
        {[&window] { window.ShowListByData(); }, [&window] { window.setWindowTitle(MainCaption()); }});
    FilesHooks& hooks = GetFilesHooks();
    hooks.ClearRadioImage = [&window] { window.Radio().ClearImage(); };
}

void DisconnectMainWindowHooks() {
    OpenDocument().SetSignals({});
    FilesHooks& hooks = GetFilesHooks();
    hooks.ClearRadioImage = nullptr;
}
