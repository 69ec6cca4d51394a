#pragma once
// The program's start: one pass, before any window exists, that reads the settings and marker
// files, chooses the language, sets the model and its bands, checks the COM port, builds the
// default codeplug, re-opens the last file and shows the main window.
//
// Services of later layers (port discovery and port state, the data files, the factory export,
// help tips...) are reached through StartupServices. DefaultStartupServices() wires those that are
// built; the rest keep harmless defaults: no serial ports, a file that cannot be opened yet,
// no help tips.
#include <QString>
#include <cstdint>
#include <functional>

struct StartupServices {
    // Step 1: size the contact database tables (working and file image) to 500000 entries.
    std::function<void()> AllocateContactTables = [] {};
    // Step 4: factory export items to their start values.
    std::function<void()> InitAutoTestItems = [] {};
    // Step 6: the CTCSS tone texts.
    std::function<void()> InitCtcssTable = [] {};
    // Step 7: radio-link run state (communication log off, transfer choice (0, 1), variable reply
    // length on) and the Initialize command's InitMode off.
    std::function<void()> ResetLinkRunState = [] {};
    std::function<void()> ResetInitMode = [] {};
    // Step 12: help tips of the chosen language; the result becomes HelpTipLoaded.
    std::function<bool()> LoadHelpTip = [] { return false; };
    // Step 13: the radio password of the link's password check.
    std::function<void()> ClearRadioPassword = [] {};
    // Step 18: the earlier run left a port handle recorded: reset the port layer's state (handle 0,
    // receive-loop flag cleared). Nothing is closed by the recorded number.
    std::function<void()> ResetPortState = [] {};
    // Step 19: port discovery.
    std::function<bool(int16_t& port)> IsComPortInReg = [](int16_t&) { return false; };
    std::function<int16_t()> GetFirstComPort = [] { return int16_t(0); };
    // Step 20: edit state, default codeplug, radio information.
    std::function<void()> InitEditFlags = [] {};
    std::function<void()> InitData = [] {};
    std::function<void()> InitRadioInfo = [] {};
    // Step 21: the quiet open of the data file at the path, which names the document when it opens.
    std::function<bool(const QString& path, bool quiet)> OpenDataFile = [](const QString&, bool) { return false; };
    // A large last file opens after the window is shown, between ShowLoadProgress(true) and
    // ShowLoadProgress(false) (the progress window).
    std::function<void(bool shown)> ShowLoadProgress = [](bool) {};
    // Step 23: show the main window (not modal).
    std::function<void()> ShowMainWindow = [] {};
    // Runs a step that the window does not wait for once the window has been shown: the program
    // hands it to the event loop, so that the port discovery (step 19, which walks every serial
    // device of the system) comes after the first paint. At once by default.
    std::function<void(std::function<void()> step)> AfterShown = [](const std::function<void()>& step) { step(); };
};

// From this size on the last file holds a large contact database: it opens after the window shows.
constexpr qint64 LargeLastFileBytes = qint64{4} << 20;

class Reporter;

// The services that are built, wired; the others at their defaults. Their messages go to the
// reporter.
StartupServices DefaultStartupServices(Reporter& reporter);

// The language by the system locale, then by the edition (read before); English when the chosen
// language's file is not in the program folder.
void SetStartupLanguage();

// The start-up sequence (the program's Main); its own messages go to the reporter.
void Main(const StartupServices& services, Reporter& reporter);
