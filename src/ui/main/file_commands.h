#pragma once
// File > New, Open, Save, Save As, Set > Initialize and Tool > Export, and the save question that New, Open and the
// closing of the main window share.
//
// A command that would drop a changed codeplug asks first (Yes, No, Cancel). Yes saves, and the
// command goes on only when the codeplug was saved: a save that failed or was cancelled ends the
// command, and the codeplug stays as it is. "LastFile" is written only after a successful open or
// save, so start-up never re-opens a name that holds nothing.
//
// The open and save dialogs go through FileDialogs (ui/common/file_dialogs.h).
#include "ui/common/file_dialogs.h"

#include <QString>

#include <functional>

class QWidget;
class frmMain;

// The name an opened file is saved back under: a ".dcf" file (any letter case) as ".rdt" in place
// of its extension; any other name as opened, so that Save writes the file that was opened.
QString SaveNameOfOpenedFile(const QString& opened);
// A name typed in Save As without an extension gets ".rdt"; any other stays as typed.
QString SaveAsFileName(const QString& typed);

// Services of layers not built yet; an empty hook does nothing.
struct FileCommandHooks {
    // The help pane's tip of a command ("FileNew", "FileSave"...), shown before the command runs.
    std::function<void(const QString& name)> ShowHelpTipByName;
};
FileCommandHooks& GetFileCommandHooks();

// True only while Set > Initialize runs New: New then asks no confirmation of its own.
extern bool InitMode;

// The save-changes question of New, Read from radio and closing: section "MSG", key 9001, read
// directly (the English text when the current language has none).
QString SaveChangesQuestion();

class FileCommands {
public:
    explicit FileCommands(frmMain& window);

    void mnuFileNew_Click();
    void mnuFileOpen_Click();
    void OpenDataFileByDialog();
    // True when the codeplug was written to its file.
    bool mnuFileSave_Click();
    bool mnuFileSaveAs_Click();
    // Saves the codeplug to the path, which becomes the document's name when the save succeeded.
    bool SaveCurrentFile(const QString& path);
    void MnuSetInit_Click();
    // Tool > Export: the codeplug in the older sibling's file format, to a file chosen in the save
    // dialog; the export reports its own outcome.
    void MnuToolExport_Click();

    // When the codeplug changed, asks `question` with Yes, No and Cancel. True when the caller may go
    // on: nothing changed, No, or Yes and the save succeeded.
    bool SaveChangesFirst(const QString& question);

    // The dialogs' filter: the data files only (set when the tree is built and after every open).
    void ResetDialogFilter();
    const QString& DialogFilter() const { return dlgFilter_; }

private:
    frmMain& window_;
    QString dlgFilter_;
};
