#include "ui/main/startup.h"

#include "app/bands.h"
#include "app/edition.h"
#include "app/feature_flags.h"
#include "app/lang_text.h"
#include "app/marker_files.h"
#include "app/settings_file.h"
#include "app/startup_state.h"
#include "app/system_probes.h"
#include "files/data_file_io.h"
#include "model/default_codeplug.h"
#include "model/edit_state.h"
#include "model/radio_info.h"
#include "model/table_sets.h"
#include "model/value_texts.h"

#include <QFileInfo>

StartupServices DefaultStartupServices() {
    StartupServices s;
    s.AllocateContactTables = [] { AllocateTableSets(); };
    s.InitCtcssTable = [] { Init_CTCSS_Table(); };
    s.InitEditFlags = [] { InitEditFlags(); };
    s.InitData = [] { InitData(); };
    s.InitRadioInfo = [] { InitRadioInfo(); };
    s.GetCurrentFileName = [] { return CurrentFileName; };
    s.SetCurrentFileName = [](const QString& name) { CurrentFileName = name; };
    s.OpenDataFile = [](bool quiet) { return Open_Data_File(quiet); };
    // Not built yet, at their defaults: the factory export items, the radio link's run state, port
    // state and port discovery (no ports), the Initialize command's InitMode, and help tips (none).
    return s;
}

void Main(const StartupServices& s) {
    s.AllocateContactTables();                       // 1
    // 2 (every band limit to -299.0) is part of InitModelConstants at step 15; nothing before it
    // reads the limits.
    LoadCountryDataIni();                            // 3
    s.InitAutoTestItems();                           // 4
    Load_Extended_File();                            // 5
    s.InitCtcssTable();                              // 6
    s.ResetLinkRunState();                           // 7
    s.ResetInitMode();
    ForceDecimalSeparator();                         // 8

    InitSysLcidText();                               // 9, 10, 11
    const LanguageChoice lang = ChooseStartupLanguage(SysLcidText, Edition, EditionFlag);
    SetCurrentLanguage(lang.index, lang.fileName);

    HelpTipLoaded = s.LoadHelpTip();                 // 12
    s.ClearRadioPassword();                          // 13
    InitModelConstants();                            // 14, 15 (and 2)
    ProbeSystemVersion();                            // 16
    ReadStartupSettings();                           // 17

    if (RecordedCommHandle != 0) {                   // 18
        s.ResetPortState();
        RecordedCommHandle = 0;
        WriteSettingText(QStringLiteral("CommHandle"), QStringLiteral("0"));
    }

    if (SysVersion != 1) {                           // 19
        int16_t port = ComPort;
        if (!s.IsComPortInReg(port)) ComPort = s.GetFirstComPort();
    }
    WriteSettingText(QStringLiteral("comPort"), QString::number(ComPort));

    s.InitEditFlags();                               // 20
    s.InitData();
    s.InitRadioInfo();
    LoadTestDataIni();

    if (!LastFile.isEmpty() && QFileInfo(LastFile).isFile()) {   // 21
        const QString previous = s.GetCurrentFileName();
        s.SetCurrentFileName(LastFile);
        if (!s.OpenDataFile(true)) s.SetCurrentFileName(previous);
    }

    ReadViewSettings();                              // 22
    s.ShowMainWindow();                              // 23
    ReadHighUnit();                                  // 24
}
