#include "ui/main/main_hooks.h"

#include "files/files_hooks.h"
#include "import/siblings/tl720/tl720_import.h"
#include "import/siblings/tw27/tw27_import.h"
#include "import/siblings/tz1750/tz1750_import.h"
#include "import/siblings/tz3910/tz3910_import.h"
#include "import/siblings/tz5130/tz5130_import.h"
#include "import/siblings/tz6240/tz6240_import.h"
#include "import/siblings/tz7020/tz7020_import.h"
#include "import/siblings/zf_ln4/zf_ln4_import.h"
#include "import/siblings/zfln4x/zfln4x_import.h"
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
    Tz5130::RegisterTz5130(hooks);
    ZfLn4::RegisterZfLn4(hooks);
    Tz1750::RegisterTz1750(hooks);
    Tz7020::RegisterTz7020(hooks);
    Tw27::RegisterTw27(hooks);
    Tz6240::RegisterTz6240(hooks);
    Zfln4x::RegisterZfln4x(hooks);
    Tl720::RegisterTl720(hooks);
    Tz3910::RegisterTz3910(hooks);
}

void DisconnectMainWindowHooks() {
    FilesHooks& hooks = GetFilesHooks();
    hooks.ShowListByData = nullptr;
    hooks.RefreshCaption = nullptr;
    hooks.ClearRadioImage = nullptr;
}
