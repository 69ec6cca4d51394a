#pragma once
// What is truly program-wide: the language, the edition and its markers, the feature flags, the
// screen, the dialog font, what start-up learns of the host, and the help-tip state. Start-up fills
// it; the rest of the program reads it. Reset() puts every member back to the state before start-up.
#include "app/feature_flags.h"
#include "app/help_tips.h"

#include <QString>

#include <array>
#include <cstdint>
#include <vector>

struct ProgramState {
    // Language: 1 English, 2 Simplified Chinese, 3 Traditional Chinese, 4 German, 5 Russian, 6 Spanish.
    int16_t LanguageIndex = 1;
    QString LangFileName = QStringLiteral("english.ini");
    QString LangFilePath = QStringLiteral("\\language\\english.ini");   // relative to the program folder

    // Edition: the name read from "CountryData.ini" (empty when the file is missing); EditionFlag is
    // true when that file is missing, unreadable or names "Soft_China". TestMode is the factory mode.
    QString Edition;
    bool EditionFlag = true;
    bool TestMode = false;

    // Feature flags of "Init.EXT"; AnnexApplied: the optional-features dialog was closed with OK.
    std::array<uint8_t, kFeatureFlagCount> ExtendedFlags{};
    bool AnnexApplied = false;

    // The screen in pixels, and whether it is the small 800 x 600 screen that some dialogs fit.
    int16_t ScreenWidthPx = 0;
    int16_t ScreenHeightPx = 0;
    bool SmallScreen = false;

    // Dialog font face (empty keeps the windows' own face); FontChanged: the font dialog chose one.
    QString FontName;
    bool FontChanged = false;

    // Host: the locale id as upper-case hexadecimal text ("409", "804"), 1 in SysVersion on the one
    // system version whose COM-port check is skipped, the major version (0 when the probe failed),
    // the user locale and the decimal separator found at start-up.
    QString SysLcidText;
    int16_t SysVersion = 0;
    int16_t SysMajorVersion = 0;
    uint32_t UserLcid = 0x409;
    QString SavedDecimalSeparator = QStringLiteral(".");

    // Help tips: whether they were loaded for the current language, the table of the last good load
    // and the node of the current window.
    bool HelpTipLoaded = false;
    std::vector<TipNode> TipNodes;
    bool TipFileLoaded = false;
    int32_t CurrentFormNode = -1;

    void Reset() { *this = ProgramState(); }
};

// The program's one state. Built on first use, so start-up code in other files may read it before main.
ProgramState& Program();
