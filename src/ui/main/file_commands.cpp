/*
 * Carries out the File commands of the main window on the open document: new, initialisation,
 * open, save, save as and export to the older model's file. Most commands first show their help
 * tip through the hooks; new and open offer to save changes before discarding them. The dialog
 * filter in dlgFilter_ is widened for open and reset afterwards, and successful saves and plain
 * opens record the path as LastFile. Exceptions in open, save as and export are logged, not passed
 * on.
 */
#include "ui/main/file_commands.h"

#include "app/lang_text.h"
#include "app/progress.h"
#include "app/settings_file.h"
#include "files/change_detection.h"
#include "files/data_file_io.h"
#include "files/scratch_set.h"
#include "import/siblings/tz5130/older_sibling_export.h"
#include "model/codeplug.h"
#include "model/table_sets.h"
#include "platform/reporter.h"
#include "platform/tz_error.h"
#include "session/document.h"
#include "ui/main/frmMain.h"
#include "ui/main/ui_log.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

#include <algorithm>
#include <exception>

// True only while MnuSetInit_Click runs New; it skips New's second confirmation.
bool InitMode = false;

namespace {

constexpr int kQuestionBufLen = 512;

void ShowHelpTip(const char* name) {
    // Does nothing when no help-tip hook is installed.
    if (auto& show = GetFileCommandHooks().ShowHelpTipByName) show(QString::fromLatin1(name));
}

QString RdtFilter() { return GetLangText(99116) + QStringLiteral(" (*.rdt)|*.rdt"); }

// The file-name part of a path: what follows its last separator.
QString FileNamePart(const QString& path) {
    // Takes the later of '/' and '\', so both separators work; with neither, -1 + 1 keeps the
    // whole path, e.g. "C:\a/b.rdt" gives "b.rdt".
    const qsizetype cut = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    return path.mid(cut + 1);
}

void RecordLastFile(const QString& path) {
    Settings().LastFile = path;
    if (!WriteSettingText(QStringLiteral("LastFile"), path)) qCWarning(tzUi) << "cannot write the setting LastFile";
}

}   // namespace

FileCommandHooks& GetFileCommandHooks() {
    static FileCommandHooks hooks;
    return hooks;
}

QString SaveNameOfOpenedFile(const QString& opened) {
    // Only a file name ending in .dcf, in any case, is switched; e.g. dir/x.DCF becomes dir/x.rdt,
    // other names stay.
    if (!FileNamePart(opened).endsWith(QLatin1String(".dcf"), Qt::CaseInsensitive)) return opened;
    return opened.left(opened.size() - 4) + QStringLiteral(".rdt");
}

QString SaveAsFileName(const QString& typed) {
    // A dot in the folder part does not count; e.g. my.dir/plan gets .rdt, plan.txt stays as
    // typed.
    if (FileNamePart(typed).contains(QLatin1Char('.'))) return typed;
    return typed + QStringLiteral(".rdt");
}

QString SaveChangesQuestion() { return GetLangTextDirect(9001, QStringLiteral("MSG"), kQuestionBufLen); }

FileCommands::FileCommands(frmMain& window) : window_(window) { ResetDialogFilter(); }

void FileCommands::ResetDialogFilter() { dlgFilter_ = RdtFilter(); }

bool FileCommands::SaveChangesFirst(const QString& question) {
    if (!IsDataChanged()) return true;
    // Yes continues only when the save worked; No discards the changes; Cancel or any other answer
    // stops the command.
    switch (window_.Reports().Ask(question, MsgButtons::YesNoCancel, MsgIcon::Question)) {
    case MsgResult::Yes:
        return mnuFileSave_Click();
    case MsgResult::No:
        return true;
    default:
        return false;
    }
}

void FileCommands::mnuFileNew_Click() {
    ShowHelpTip("FileNew");
    if (!SaveChangesFirst(SaveChangesQuestion())) return;
    // Under InitMode this confirmation is skipped; otherwise anything but OK stops.
    if (!InitMode &&
        window_.Reports().Ask(GetLangText(99112), MsgButtons::OkCancel, MsgIcon::Exclamation) != MsgResult::Ok)
        return;
    OpenDocument().New(window_.Reports());
}

void FileCommands::MnuSetInit_Click() {
    ShowHelpTip("SetInitialization");
    // The scope resets InitMode even when New returns early or throws.
    struct InitModeScope {
        InitModeScope() { InitMode = true; }
        ~InitModeScope() { InitMode = false; }
    };
    {
        const InitModeScope scope;
        mnuFileNew_Click();
    }
    // Requested after New in every case, including when New was declined.
    RequestStartReset(Cur());
}

void FileCommands::mnuFileOpen_Click() {
    ShowHelpTip("FileOpen");
    if (!SaveChangesFirst(GetLangText(99115))) return;
    OpenDataFileByDialog();
}

void FileCommands::OpenDataFileByDialog() {
    Document& doc = OpenDocument();
    try {
        // Offers both .rdt and .dcf; Save As uses this same filter until it is reset.
        dlgFilter_ = RdtFilter() + QLatin1Char('|') + GetLangText(99121) + QStringLiteral(" (*.dcf)|*.dcf");
        const QString chosen =
            CurrentFileDialogs().GetOpenFileName(&window_, FileDialogFolder(doc.Name(), doc.IsNew()), dlgFilter_);
        if (chosen.isEmpty()) return;   // the two-entry filter stays until the next open or tree build
        // A file that does not open leaves the tables, and so the name, as they were. A ".dcf" file
        // is saved back as ".rdt"; it is not the last file.
        const QString saveName = SaveNameOfOpenedFile(chosen);
        // Only a successful open under the file's own name (no .dcf switched to .rdt) becomes the
        // last file.
        if (doc.Open(chosen, false, FilesScratchSet(), ProgramProgress(), window_.Reports(), saveName) &&
            saveName == chosen)
            RecordLastFile(chosen);
        ResetDialogFilter();
    } catch (const std::exception& e) {
        qCWarning(tzUi) << "open ended:" << FailureText(e);
    }
}

bool FileCommands::mnuFileSave_Click() {
    ShowHelpTip("FileSave");
    const Document& doc = OpenDocument();
    // A new document goes through Save As instead.
    if (doc.IsNew()) return mnuFileSaveAs_Click();
    const QString question = QLatin1Char('"') + FileNamePart(doc.Name()) + QLatin1Char('"') + GetLangText(99114);
    if (window_.Reports().Ask(question, MsgButtons::OkCancel, MsgIcon::Question) != MsgResult::Ok) return false;
    return SaveCurrentFile(doc.Name());
}

bool FileCommands::mnuFileSaveAs_Click() {
    ShowHelpTip("FileSaveAs");
    try {
        const Document& doc = OpenDocument();
        // The dialog starts in the document's folder with its current file name.
        const QString start = QDir(FileDialogFolder(doc.Name(), doc.IsNew())).filePath(FileNamePart(doc.Name()));
        const QString chosen = CurrentFileDialogs().GetSaveFileName(&window_, start, dlgFilter_);
        if (chosen.isEmpty()) return false;
        // A failed save leaves the codeplug under its former name, which the caption still shows.
        return SaveCurrentFile(SaveAsFileName(chosen));
    } catch (const std::exception& e) {
        qCWarning(tzUi) << "save as ended:" << FailureText(e);
    }
    return false;
}

void FileCommands::MnuToolExport_Click() {
    try {
        const QString filter = GetLangText(99121) + QStringLiteral(" (*.dcf)|*.dcf");
        const QString chosen = CurrentFileDialogs().GetSaveFileName(
            &window_, FileDialogFolder(OpenDocument().Name(), OpenDocument().IsNew()), filter);
        if (chosen.isEmpty()) return;
        ExportOldModelFile(chosen, *FilesScratchSet(), window_.Reports());
    } catch (const std::exception& e) {
        qCWarning(tzUi) << "export ended:" << FailureText(e);
    }
}

bool FileCommands::SaveCurrentFile(const QString& path) {
    // The last file is recorded only after a successful save.
    if (!OpenDocument().Save(path, *FilesScratchSet(), window_.Reports())) return false;
    RecordLastFile(path);
    return true;
}
