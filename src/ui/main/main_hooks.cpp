#include "ui/main/main_hooks.h"

#include "files/files_hooks.h"
#include "model/table_sets.h"
#include "ui/main/frmMain.h"
#include "ui/main/radio_commands.h"

void ConnectMainWindowHooks(frmMain& window) {
    FilesHooks& hooks = GetFilesHooks();
    hooks.ShowListByData = [&window] { window.ShowListByData(); };
    hooks.RefreshCaption = [&window](const QString& path) {
        CurrentFileName = path;
        window.setWindowTitle(MainCaption());
    };
    hooks.ClearRadioImage = [&window] { window.Radio().ClearImage(); };
}

void DisconnectMainWindowHooks() {
    FilesHooks& hooks = GetFilesHooks();
    hooks.ShowListByData = nullptr;
    hooks.RefreshCaption = nullptr;
    hooks.ClearRadioImage = nullptr;
}
