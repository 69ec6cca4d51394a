#include "ui/main/startup.h"

#include "app/bands.h"
#include "app/feature_flags.h"
#include "app/help_tips.h"
#include "app/lang_text.h"
#include "app/marker_files.h"
#include "app/program_state.h"
#include "app/progress.h"
#include "app/settings_file.h"
#include "app/startup_state.h"
#include "app/system_probes.h"
#include "files/data_file_io.h"
#include "files/files_hooks.h"
#include "files/scratch_set.h"
#include "import/siblings/sibling_registry.h"
#include "model/edit_state.h"
#include "model/radio_info.h"
#include "model/table_sets.h"
#include "model/value_texts.h"
#include "platform/ini.h"
#include "radio/link/serial_port.h"
#include "session/document.h"
#include "ui/main/ui_log.h"

#include <QFileInfo>

StartupServices DefaultStartupServices(Reporter& reporter) {
    // Every data file the program opens, the last one at start-up included, may be a sibling's.
    Sibling::RegisterSiblingImporters(GetFilesHooks());
    StartupServices s;
    s.AllocateContactTables = [] { AllocateTableSets(); };
    s.InitCtcssTable = [] { Init_CTCSS_Table(); };
    s.LoadHelpTip = [] { return Load_HelpTip(); };
    s.InitEditFlags = [] { InitEditFlags(); };
    s.InitData = [&reporter] { OpenDocument().New(reporter); };
    s.InitRadioInfo = [] { InitRadioInfo(); };
    s.OpenDataFile = [&reporter](const QString& path, bool quiet) {
        // A window shown already shows the new name.
        return OpenDocument().Open(path, quiet, FilesScratchSet(), ProgramProgress(), reporter);
    };
    s.ShowLoadProgress = [](bool shown) {
        if (!shown) {
            ProgramProgress().EndShow_Progress();   // the lists' refill may have ended it already
            return;
        }
        ProgramProgress().Init_Progress();
        ProgramProgress().Add_Progress_Step(1);
        ProgramProgress().Show_Progress(GetLangText(30602));
    };
    s.IsComPortInReg = [](int16_t& port) { return IsComPortInReg(port); };
    s.GetFirstComPort = [] { return GetFirstComPort(); };
    // Not built yet, at their defaults: the factory export items, the radio link's run state and
    // port state, and the Initialize command's InitMode.
    return s;
}

void SetStartupLanguage() {
    InitSysLcidText();
    const LanguageChoice lang =
        AvailableLanguage(ChooseStartupLanguage(Program().SysLcidText, Program().Edition, Program().EditionFlag));
    SetCurrentLanguage(lang.index, lang.fileName);
}

void Main(const StartupServices& s, Reporter& reporter) {
    // The settings file is read once for the many keys of the start-up.
    const IniKeepScope keepSettings;
    // The order matters: nothing reads a value that a later step sets.
    s.AllocateContactTables();
    LoadCountryDataIni();
    s.InitAutoTestItems();
    Load_Extended_File();
    s.InitCtcssTable();
    s.ResetLinkRunState();
    s.ResetInitMode();
    ForceDecimalSeparator();

    SetStartupLanguage();
    Program().HelpTipLoaded = s.LoadHelpTip();
    s.ClearRadioPassword();

    // Model constants and band limits (all limits first reset to "no band"), then the system probe.
    InitModelConstants();
    ProbeSystemVersion(reporter);
    ReadStartupSettings();

    // A handle recorded by an earlier run belongs to that process: forget it, close nothing.
    if (Settings().RecordedCommHandle != 0) {
        s.ResetPortState();
        Settings().RecordedCommHandle = 0;
        if (!WriteSettingText(QStringLiteral("CommHandle"), QStringLiteral("0")))
            qCWarning(tzUi) << "cannot write the setting CommHandle";
    }

    s.InitEditFlags();
    s.InitData();
    s.InitRadioInfo();
    LoadTestDataIni();

    // The last file, quietly; when it does not open, the new codeplug keeps its name. A large one
    // (a full contact database takes seconds on a slow machine) opens once the window is shown,
    // under the progress window, so that the program shows at once that it started.
    const QFileInfo last(Settings().LastFile);
    const bool openLast = !Settings().LastFile.isEmpty() && last.isFile();
    const bool openAfterShow = openLast && last.size() >= LargeLastFileBytes;
    const auto openLastFile = [&s] { (void)s.OpenDataFile(Settings().LastFile, true); };
    if (openLast && !openAfterShow) openLastFile();

    ReadViewSettings();
    s.ShowMainWindow();
    // The saved port must exist, else the first port found (0 when there is none). Nothing before a
    // radio command reads the port, so the window need not wait for the discovery.
    s.AfterShown([isInReg = s.IsComPortInReg, first = s.GetFirstComPort] {
        if (Program().SysVersion != 1) {
            int16_t port = Settings().ComPort;
            if (!isInReg(port)) Settings().ComPort = first();
        }
        if (!WriteSettingText(QStringLiteral("comPort"), QString::number(Settings().ComPort)))
            qCWarning(tzUi) << "cannot write the setting comPort";
    });
    if (openAfterShow) {
        s.ShowLoadProgress(true);
        openLastFile();
        s.ShowLoadProgress(false);
    }
    ReadHighUnit();   // after the window is shown and the last file opened
}
