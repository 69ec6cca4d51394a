#pragma once
// The open and save dialogs of every window: the program uses QFileDialog, tests script the chosen
// path.
#include <QString>

class QWidget;

class FileDialogs {
public:
    virtual ~FileDialogs() = default;
    // `filter` is a list of "text|pattern" pairs joined by "|", e.g. "Data Files (*.rdt)|*.rdt".
    // The open dialog starts in `folder`, the save dialog on `path` (folder and proposed name).
    // An empty result is a cancelled dialog.
    virtual QString GetOpenFileName(QWidget* owner, const QString& folder, const QString& filter) = 0;
    virtual QString GetSaveFileName(QWidget* owner, const QString& path, const QString& filter) = 0;
};

// Installs the dialogs to use (nullptr: the QFileDialog ones); returns the ones installed before.
FileDialogs* SetFileDialogs(FileDialogs* dialogs);
FileDialogs& CurrentFileDialogs();

// The "text|pattern|..." filter as QFileDialog takes it: the texts joined by ";;".
QString QtFileFilter(const QString& filter);

// The folder the file dialogs start in: that of the current file, or the user's documents folder
// for a codeplug that has no file yet (never the working directory).
QString FileDialogFolder(const QString& currentFile, bool newFile);
