// File > New, Open, Save, Save As, Exit, Set > Initialize and Tool > Export on the real main window and data files,
// with scripted message answers and file dialogs; shut-down; and the round trip from a change in a
// grid through save, close and start-up back to the same codeplug.
#include "ui/main/file_commands.h"
#include "session/document.h"
#include "ui/main/frmMain.h"
#include "ui/main/main_hooks.h"
#include "ui/main/startup.h"

#include "app/bands.h"
#include "app/feature_flags.h"
#include "app/lang_text.h"
#include "app/program_state.h"
#include "app/settings_file.h"
#include "files/change_detection.h"
#include "files/data_file_io.h"
#include "model/codeplug.h"
#include "model/default_codeplug.h"
#include "model/edit_state.h"
#include "model/table_sets.h"
#include "platform/system_info.h"

#include "support/fake_messages.h"
#include "support/file_helpers.h"
#include "support/host_state_guard.h"
#include "support/temp_app_folder.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QSettings>
#include <QStandardPaths>
#include <QTableView>
#include <gtest/gtest.h>

#include <memory>

#ifdef __linux__
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>
#endif

namespace {

// Open and save dialogs that answer from a script (an empty script cancels) and log what they were
// shown: "open <folder> <filter>" or "save <path> <filter>".
class ScriptedDialogs : public FileDialogs {
public:
    // Answers are used in order, one per dialog shown. The log records the folder and filter
    // exactly, so tests can compare where each dialog started.
    QString GetOpenFileName(QWidget*, const QString& folder, const QString& filter) override {
        log << "open " + folder + " " + filter;
        return openAnswers.isEmpty() ? QString() : openAnswers.takeFirst();
    }
    QString GetSaveFileName(QWidget*, const QString& path, const QString& filter) override {
        log << "save " + path + " " + filter;
        return saveAnswers.isEmpty() ? QString() : saveAnswers.takeFirst();
    }
    // The fields are public so tests can fill and read them, and assigning a fresh ScriptedDialogs
    // clears all three at once.
    QStringList openAnswers, saveAnswers, log;
};

// A folder in which no new entry can be made: no write permission and, for a user whom permissions
// do not stop (root), the immutable attribute where the file system has one.
class LockedFolder {
public:
    explicit LockedFolder(const QString& path) : path_(path) {
        // Owner read and execute only: new entries are refused for any user whom permissions bind.
        QFile::setPermissions(path_, QFile::ReadOwner | QFile::ExeOwner);
#ifdef __linux__
        // The immutable flag is tried only when a probe write still succeeds, as it does for root.
        if (!Locked()) SetImmutable(true);
#endif
    }
    ~LockedFolder() {
#ifdef __linux__
        // The flag is cleared before write permission comes back, so the temporary folder can be
        // removed afterwards.
        SetImmutable(false);
#endif
        QFile::setPermissions(path_, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    // Probes by creating a file. If that succeeds, the folder can still be written, so the probe
    // is removed and false is returned; tests then skip rather than fail.
    bool Locked() const {
        QFile probe(path_ + "/probe");
        if (!probe.open(QIODevice::WriteOnly)) return true;
        probe.remove();
        return false;
    }

private:
#ifdef __linux__
    // Reads the directory's inode flags, then sets or clears FS_IMMUTABLE_FL and writes them back.
    // Any failure (open, get or set) is ignored, so on file systems without the flag, or without
    // the privilege to set it, the folder stays as the permissions left it.
    void SetImmutable(bool on) const {
        const int fd = ::open(QFile::encodeName(path_).constData(), O_RDONLY | O_DIRECTORY);
        if (fd < 0) return;
        int flags = 0;
        if (::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
            flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
            ::ioctl(fd, FS_IOC_SETFLAGS, &flags);
        }
        ::close(fd);
    }
#endif
    QString path_;
};

// One main window for the suite, connected to the data files as the program connects it; each case
// starts from the default codeplug with no last file.
class FileCommandsTest : public ::testing::Test {
protected:
    // Quitting on the last closed window is turned off, because the closing tests close the main
    // window and the application has to keep running. The window is built after the data is
    // initialized, and it is hooked up as the program hooks it up. The previous dialogs are kept
    // so teardown can put them back.
    static void SetUpTestSuite() {
        QApplication::setQuitOnLastWindowClosed(false);
        folder_ = new TempAppFolder;
        AllocateTableSets();
        ResetProgramState();
        InitEditFlags();
        OpenDocument().Reset();
        InitData(NoMessagesExpected());
        window_ = new frmMain(reports_);
        window_->resize(900, 600);
        ConnectMainWindowHooks(*window_);
        previousDialogs_ = SetFileDialogs(&dialogs_);
    }
    // Undoes the suite set-up in reverse order, and puts the quit-on-close behaviour back for
    // later suites.
    static void TearDownTestSuite() {
        SetFileDialogs(previousDialogs_);
        DisconnectMainWindowHooks();
        delete window_;
        window_ = nullptr;
        delete folder_;
        folder_ = nullptr;
        QApplication::setQuitOnLastWindowClosed(true);
        ResetLangTextCache();
    }
    void SetUp() override {
        // Points the window's reporter at this test's recorder, since the window outlives every
        // test.
        reports_.target = &messages_;
        OpenDocument().Reset();
        InitData(NoMessagesExpected());
        // An earlier case may have closed, minimized or marked the window busy, so its state is
        // reset and it is shown again before each case.
        W().setWindowState(Qt::WindowNoState);
        W().SetBusy(false);
        W().LoadShowTree();
        W().ShowListByData();
        W().show();
        // LastFile is cleared both in memory and in the settings file, so that a save or an open
        // can be seen to set it.
        Settings().LastFile.clear();
        ASSERT_TRUE(WriteSettingText("LastFile", ""));
        dialogs_ = ScriptedDialogs();
    }

    static frmMain& W() { return *window_; }
    static QString File(const QString& name) { return folder_->file(name); }
    // Builds pipe-separated pairs of text and pattern, the form that QtFileFilter turns into Qt
    // filters. OpenFilter adds a second pair for .dcf files.
    static QString RdtFilter() { return GetLangText(99116) + " (*.rdt)|*.rdt"; }
    static QString OpenFilter() { return RdtFilter() + "|" + GetLangText(99121) + " (*.dcf)|*.dcf"; }
    // The file name in double quotes, followed by language text 99114. For example, "kept.rdt"
    // gives "\"kept.rdt\"" plus that text.
    static QString OverwriteQuestion(const QString& name) { return "\"" + name + "\"" + GetLangText(99114); }
    static QString Documents() { return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation); }

    // A change the data file keeps.
    static void Change(const char* name) {
        // Channel 7 starts out invalid in the default codeplug, so a valid channel with a name and
        // a receive frequency there is a change that survives a save and can be read back.
        ChannelData& ch = Cur().ChannelDadas[7];
        ch.Valid = 1;
        ch.Name = name;
        ch.RX_Fre = 431.5;
        ASSERT_TRUE(IsDataChanged());
    }
    static QString ChannelName(int index) { return Cur().ChannelDadas[static_cast<size_t>(index)].Name.Text(); }
    // Saves the current codeplug to a new file through the Save command.
    void SaveAs(const QString& path) {
        // Works only while the codeplug is new, so that Save shows the file dialog instead of the
        // overwrite question. The messages and the log are cleared, so the calling case checks
        // only what follows.
        dialogs_.saveAnswers << path;
        ASSERT_TRUE(W().mnuFileSave_Click());
        ASSERT_EQ(OpenDocument().Name(), path);
        messages_.clear();
        dialogs_.log.clear();
    }
    // Queues the answers for the next messages, in the order those messages will be shown.
    void Answer(std::initializer_list<MsgResult> answers) {
        for (MsgResult a : answers) messages_.answer(a);
    }

    // Detaches the recorder, so anything the window reports between tests does not reach a
    // FakeMessages that no longer exists.
    void TearDown() override { reports_.target = nullptr; }

    // The window lives for the whole suite; what it says goes to the running test's recorder.
    struct ToRunningTest : Reporter {
        FakeMessages* target = nullptr;
        MsgResult Show(const MsgRequest& request) override {
            // With no running test attached, it answers with the request's first button, so no
            // message box can block.
            return target ? target->Show(request) : FirstButton(request.buttons);
        }
    };

    static ToRunningTest reports_;
    static TempAppFolder* folder_;
    static frmMain* window_;
    static ScriptedDialogs dialogs_;
    static FileDialogs* previousDialogs_;
    FakeMessages messages_;
};

// The static members are defined once here, and the window and the folder are created in
// SetUpTestSuite.
FileCommandsTest::ToRunningTest FileCommandsTest::reports_;
TempAppFolder* FileCommandsTest::folder_ = nullptr;
frmMain* FileCommandsTest::window_ = nullptr;
ScriptedDialogs FileCommandsTest::dialogs_;
FileDialogs* FileCommandsTest::previousDialogs_ = nullptr;

// ---- Save and Save As ------------------------------------------------------------------------------

TEST_F(FileCommandsTest, SaveOfANewCodeplugAsksForANameStartingInTheDocumentsFolder) {
    // A new codeplug has no file, so Save opens the Save As dialog at new.rdt in the Documents
    // folder. Because the chosen name did not exist before, no overwrite question comes first.
    Change("First");
    const QString path = File("first save.rdt");
    dialogs_.saveAnswers << path;
    EXPECT_TRUE(W().mnuFileSave_Click());
    EXPECT_EQ(dialogs_.log, QStringList{"save " + QDir(Documents()).filePath("new.rdt") + " " + RdtFilter()});
    EXPECT_EQ(messages_.texts(), QStringList{"Save File OK"});   // no overwrite question
    EXPECT_TRUE(QFile::exists(path));
    EXPECT_EQ(OpenDocument().Name(), path);
    EXPECT_FALSE(OpenDocument().IsNew());
    EXPECT_FALSE(IsDataChanged());
    EXPECT_EQ(ReadSettingText("LastFile"), path);
    EXPECT_EQ(Settings().LastFile, path);
    // The title must contain the path with native separators and also equal MainCaption(), the one
    // caption format.
    EXPECT_TRUE(W().windowTitle().contains(QDir::toNativeSeparators(path)));
    EXPECT_EQ(W().windowTitle(), MainCaption());   // the one form, version included
}

// ".rdt" is added only when the last path element has no extension. A dot in a folder name does
// not count, "UPPER.RDT" is kept as typed, and any other extension such as ".bin" is kept. Each
// case makes a change first, so every save has something new to write.
TEST_F(FileCommandsTest, SaveAsAddsTheExtensionOnlyToANameWithoutOne) {
    QDir().mkpath(File("dotted.folder"));
    struct Case {
        const char* channel;   // a change before each save
        QString typed;
        QString saved;
    } cases[] = {
        {"A", File("plain"), File("plain.rdt")},
        {"B", File("dotted.folder/plain"), File("dotted.folder/plain.rdt")},
        {"C", File("UPPER.RDT"), File("UPPER.RDT")},
        {"D", File("other.bin"), File("other.bin")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        Change(c.channel);
        dialogs_.saveAnswers = {c.typed};
        messages_.clear();
        EXPECT_TRUE(W().mnuFileSaveAs_Click());
        EXPECT_EQ(OpenDocument().Name(), c.saved);
        EXPECT_TRUE(QFile::exists(c.saved));
        EXPECT_EQ(ReadSettingText("LastFile"), c.saved);
    }
    // "plain" was saved as "plain.rdt", so no file without the extension may exist.
    EXPECT_FALSE(QFile::exists(File("plain")));
    // The same rule on a backslash path: the dot in "data.d" belongs to the folder, so "radio"
    // becomes "radio.rdt".
    EXPECT_EQ(SaveAsFileName("C:\\data.d\\radio"), "C:\\data.d\\radio.rdt");
}

// After a save to sub/kept.rdt, the Save As dialog starts at that full path and the Open dialog
// starts in its folder. After New, the Open dialog starts in Documents, and so does any name
// without a folder.
TEST_F(FileCommandsTest, FileDialogsStartInTheFolderOfTheCurrentFile) {
    QDir().mkpath(File("sub"));
    const QString path = File("sub/kept.rdt");
    SaveAs(path);
    W().mnuFileSaveAs_Click();            // cancelled
    W().Files().OpenDataFileByDialog();   // cancelled
    EXPECT_EQ(dialogs_.log,
              (QStringList{"save " + path + " " + RdtFilter(), "open " + File("sub") + " " + OpenFilter()}));

    OpenDocument().New(messages_);
    dialogs_.log.clear();
    W().Files().OpenDataFileByDialog();
    EXPECT_EQ(dialogs_.log, QStringList{"open " + Documents() + " " + OpenFilter()});

    EXPECT_EQ(FileDialogFolder("relative.rdt", false), Documents());   // never the working directory
    EXPECT_EQ(FileDialogFolder(path, false), File("sub"));
}

// A codeplug that already has a file is saved in place, after the overwrite question with OK and
// Cancel, and no file dialog is shown. Cancel leaves the bytes, the change flag and the LastFile
// value ("earlier") as they were. OK writes the file and updates all three.
TEST_F(FileCommandsTest, SaveOfAFileAsksBeforeOverwritingFromMenuAndToolbar) {
    const QString path = File("kept.rdt");
    SaveAs(path);
    const QByteArray saved = ReadFile(path);
    ASSERT_TRUE(WriteSettingText("LastFile", "earlier"));

    struct Case {
        const char* how;
        MsgResult answer;
        bool written;
    } cases[] = {
        {"menu", MsgResult::Cancel, false}, {"toolbar", MsgResult::Cancel, false}, {"menu", MsgResult::Ok, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        // The OK case writes a different name than the one already saved, so the file's bytes are
        // sure to change.
        Change(c.written ? "Written" : "Not written");
        messages_.clear();
        Answer({c.answer});
        if (QLatin1String(c.how) == QLatin1String("toolbar"))
            W().tbToolBar_ButtonClick("TSaveFile");
        else
            W().MenuItem("mnuFileSave")->trigger();
        ASSERT_GE(messages_.shown().size(), 1);
        EXPECT_EQ(messages_.shown()[0].text, OverwriteQuestion("kept.rdt"));
        EXPECT_EQ(messages_.shown()[0].buttons, MsgButtons::OkCancel);
        EXPECT_EQ(messages_.shown()[0].icon, MsgIcon::Question);
        EXPECT_TRUE(dialogs_.log.isEmpty());
        EXPECT_EQ(ReadFile(path) != saved, c.written);
        EXPECT_EQ(IsDataChanged(), !c.written);
        EXPECT_EQ(ReadSettingText("LastFile"), c.written ? path : "earlier");
    }
}

// A cancelled Save As returns false, shows no message and keeps the name. A save to a missing
// folder, or into a plain file used as a folder, fails: the warning must begin with text 99172, a
// blank line, the native path and a line break, and then give a non-empty reason. Nothing is
// created, and the name, the change flag, LastFile and the title all stay.
TEST_F(FileCommandsTest, SaveAsThatIsCancelledOrFailsKeepsTheNameAndTheLastFile) {
    const QString path = File("first.rdt");
    SaveAs(path);
    Change("Changed");

    // Cancelled dialog: nothing at all.
    EXPECT_FALSE(W().mnuFileSaveAs_Click());
    EXPECT_EQ(dialogs_.log, QStringList{"save " + path + " " + RdtFilter()});
    EXPECT_TRUE(messages_.shown().isEmpty());
    EXPECT_EQ(OpenDocument().Name(), path);

    // Names that cannot be written: a folder that does not exist, a folder that is a file. The
    // warning says the file was not written, names it and gives the system's reason; the codeplug
    // keeps its name.
    WriteFile(File("plain"), "not a folder");
    for (const QString& target : {File("no such folder/second.rdt"), File("plain/second.rdt")}) {
        SCOPED_TRACE(target.toStdString());
        messages_.clear();
        dialogs_.saveAnswers << target;
        EXPECT_FALSE(W().mnuFileSaveAs_Click());
        ASSERT_EQ(messages_.shown().size(), 1);
        const MsgRequest m = messages_.shown()[0];
        const QString head = GetLangText(99172) + "\n\n" + QDir::toNativeSeparators(target) + "\n";
        EXPECT_TRUE(m.text.startsWith(head)) << m.text.toStdString();
        EXPECT_FALSE(m.text.mid(head.size()).trimmed().isEmpty()) << "the system's reason";
        EXPECT_EQ(m.icon, MsgIcon::Exclamation);
        EXPECT_FALSE(QFile::exists(target));
        EXPECT_EQ(OpenDocument().Name(), path);
        EXPECT_TRUE(IsDataChanged());
        EXPECT_EQ(ReadSettingText("LastFile"), path);
        EXPECT_TRUE(W().windowTitle().contains(QDir::toNativeSeparators(path)));
    }
}

// Locks the folder after a first save. When the folder is truly locked, a Save confirmed with OK
// shows a second message, a warning, and leaves the old bytes and the change flag alone. The
// folder must hold no file except data.rdt afterwards.
TEST_F(FileCommandsTest, SaveIntoAFolderThatCannotBeWrittenKeepsTheOldFileAndTheWindow) {
    QDir().mkpath(File("locked"));
    const QString path = File("locked/data.rdt");
    Change("Old");
    SaveAs(path);
    const QByteArray old = ReadFile(path);
    ASSERT_FALSE(old.isEmpty());

    LockedFolder lock(File("locked"));
    if (!lock.Locked()) GTEST_SKIP() << "this system lets the folder be written whatever its permissions";
    Change("New");

    // Save: asked, tried, reported; the file and the question stay.
    Answer({MsgResult::Ok});
    EXPECT_FALSE(W().mnuFileSave_Click());
    ASSERT_EQ(messages_.texts().size(), 2);
    EXPECT_TRUE(messages_.texts()[1].startsWith(GetLangText(99172)));
    EXPECT_EQ(messages_.shown()[1].icon, MsgIcon::Exclamation);
    EXPECT_EQ(ReadFile(path), old);
    EXPECT_TRUE(IsDataChanged());
    EXPECT_EQ(QDir(File("locked")).entryList(QDir::Files), QStringList{"data.rdt"});

    // Closing: Yes to the question, OK to overwrite, the save fails: the window stays.
    messages_.clear();
    // Yes to the save question and OK to the overwrite question lead to a third message, the
    // failure. close() then returns false, so the window and the unsaved channel both remain.
    Answer({MsgResult::Yes, MsgResult::Ok});
    EXPECT_FALSE(W().close());
    EXPECT_TRUE(W().isVisible());
    ASSERT_EQ(messages_.texts().size(), 3);
    EXPECT_EQ(messages_.texts()[0], SaveChangesQuestion());
    EXPECT_TRUE(messages_.texts()[2].startsWith(GetLangText(99172)));
    EXPECT_EQ(ReadFile(path), old);
    EXPECT_EQ(ChannelName(7), "New");
    EXPECT_TRUE(IsDataChanged());
    EXPECT_EQ(OpenDocument().Name(), path);
    EXPECT_EQ(ReadSettingText("LastFile"), path);
}

// ---- Exit and closing ------------------------------------------------------------------------------

TEST_F(FileCommandsTest, ClosingAsksOnlyForAChangedCodeplugAndGoesOnOnlyWhenSaved) {
    // The case table gives the answers, the Save As reply, and the expected outcome and message
    // count. For example, "yes, overwrite" shows three messages: the question, the overwrite
    // question and "Save File OK". For a new file, "named" shows two, because no overwrite
    // question is asked.
    const QString existing = File("exit.rdt");
    struct Case {
        const char* name;
        bool changed;
        bool hasFile;
        std::vector<MsgResult> answers;
        QStringList saveDialog;   // the Save As dialog's answer, if it is shown
        bool closes;
        bool saved;
        int messages;
    } cases[] = {
        {"unchanged", false, true, {}, {}, true, false, 0},
        {"cancel", true, true, {MsgResult::Cancel}, {}, false, false, 1},
        {"no", true, true, {MsgResult::No}, {}, true, false, 1},
        {"yes, overwrite", true, true, {MsgResult::Yes, MsgResult::Ok}, {}, true, true, 3},
        {"yes, then cancel overwrite", true, true, {MsgResult::Yes, MsgResult::Cancel}, {}, false, false, 2},
        {"yes, new file, dialog cancelled", true, false, {MsgResult::Yes}, {""}, false, false, 1},
        {"yes, new file, named", true, false, {MsgResult::Yes}, {existing}, true, true, 2},
    };
    // Counts calls to the closing hook that SetCommClose installs; it is expected once for a close
    // that goes through and never otherwise.
    int commCloses = 0;
    W().SetCommClose([&] { ++commCloses; });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OpenDocument().Reset();
        InitData(NoMessagesExpected());
        if (c.hasFile) SaveAs(existing);
        // The file is removed after SaveAs, so a file here afterwards proves this case saved. Case
        // 4 still expects the overwrite question even though the file is gone.
        QFile::remove(existing);
        if (c.changed) Change("Unsaved");
        messages_.clear();
        dialogs_ = ScriptedDialogs();
        dialogs_.saveAnswers = c.saveDialog;
        for (MsgResult a : c.answers) messages_.answer(a);
        {
            // The window settings group and Setting.ini are removed before each case, so their
            // reappearance shows that the closing steps ran.
            QSettings s(QStringLiteral("TZ6240II"), QStringLiteral("TZ6240II"));
            s.remove(QStringLiteral("Settings"));
        }
        QFile::remove(File("Setting.ini"));
        Settings().ViewSettings = {1, 0, 1, 7};
        commCloses = 0;
        W().show();
        W().MenuItem("mnuFileExit")->trigger();

        EXPECT_EQ(!W().isVisible(), c.closes);
        EXPECT_EQ(messages_.shown().size(), c.messages);
        if (c.changed) {
            EXPECT_EQ(messages_.shown()[0].text, SaveChangesQuestion());
            EXPECT_EQ(messages_.shown()[0].buttons, MsgButtons::YesNoCancel);
            EXPECT_EQ(messages_.shown()[0].icon, MsgIcon::Question);
        }
        EXPECT_EQ(QFile::exists(existing), c.saved);
        EXPECT_EQ(IsDataChanged(), c.changed && !c.saved);
        // What the closing itself does happens only once the close is decided.
        QSettings s(QStringLiteral("TZ6240II"), QStringLiteral("TZ6240II"));
        EXPECT_EQ(s.contains(QStringLiteral("Settings/MainWidth")), c.closes);
        EXPECT_EQ(ReadFile(File("Setting.ini")),
                  c.closes ? QByteArray("\x01\x00\x00\x00\x01\x00\x07\x00", 8) : QByteArray());
        EXPECT_EQ(commCloses, c.closes ? 1 : 0);
    }
    // Clears the hook, which captures the local counter, so that a later close cannot call it
    // after this test has ended.
    W().SetCommClose(nullptr);
    EXPECT_FALSE(QString(SaveChangesQuestion()).isEmpty());
}

TEST_F(FileCommandsTest, ClosingClosesOtherWindowsKeepsAMinimizedPlacementAndWaitsForAJob) {
    // A job runs: the window stays and nothing is asked.
    Change("Busy");
    // While a job is busy, close is refused before the save question, even though the data is
    // changed.
    W().SetBusy(true);
    EXPECT_FALSE(W().close());
    EXPECT_TRUE(W().isVisible());
    EXPECT_TRUE(messages_.shown().isEmpty());
    W().SetBusy(false);
    OpenDocument().Reset();
    InitData(NoMessagesExpected());

    {
        QSettings s(QStringLiteral("TZ6240II"), QStringLiteral("TZ6240II"));
        // Known placement values: closing while minimized must leave them as they are, rather than
        // store the minimized geometry.
        s.setValue(QStringLiteral("Settings/MainLeft"), QStringLiteral("1500"));
        s.setValue(QStringLiteral("Settings/MainWidth"), QStringLiteral("12000"));
    }
    QDialog other;
    other.show();
    W().showMinimized();
    ASSERT_TRUE(W().isMinimized());
    EXPECT_TRUE(W().close());
    // Closing the main window also hides the other top-level dialog.
    EXPECT_FALSE(other.isVisible());
    QSettings s(QStringLiteral("TZ6240II"), QStringLiteral("TZ6240II"));
    EXPECT_EQ(s.value(QStringLiteral("Settings/MainLeft")).toString(), "1500");
    EXPECT_EQ(s.value(QStringLiteral("Settings/MainWidth")).toString(), "12000");
}

// ---- New and Initialize ----------------------------------------------------------------------------

TEST_F(FileCommandsTest, NewAsksToSaveThenToReplaceAndGoesOnOnlyAfterASave) {
    // Each case starts from a saved file with "Loaded" in channel 7, so a renew shows up as
    // channel 7 becoming invalid. An unchanged codeplug is asked only text 99112. A changed one is
    // asked to save first, and the replace question follows only after No or after a save that
    // succeeded. Cancelling the overwrite question stops the command there.
    const QString path = File("new-flow.rdt");
    struct Case {
        const char* name;
        bool changed;
        std::vector<MsgResult> answers;
        QStringList texts;   // the questions, in order (save results left out)
        bool renewed;
        bool saved;
    } cases[] = {
        {"unchanged, ok", false, {MsgResult::Ok}, {GetLangText(99112)}, true, false},
        {"unchanged, cancel", false, {MsgResult::Cancel}, {GetLangText(99112)}, false, false},
        {"changed, cancel", true, {MsgResult::Cancel}, {SaveChangesQuestion()}, false, false},
        {"changed, no, cancel",
         true,
         {MsgResult::No, MsgResult::Cancel},
         {SaveChangesQuestion(), GetLangText(99112)},
         false,
         false},
        {"changed, no, ok",
         true,
         {MsgResult::No, MsgResult::Ok},
         {SaveChangesQuestion(), GetLangText(99112)},
         true,
         false},
        {"changed, yes, overwrite cancelled",
         true,
         {MsgResult::Yes, MsgResult::Cancel},
         {SaveChangesQuestion(), OverwriteQuestion("new-flow.rdt")},
         false,
         false},
        {"changed, yes, saved, ok",
         true,
         {MsgResult::Yes, MsgResult::Ok, MsgResult::Ok, MsgResult::Ok},
         {SaveChangesQuestion(), OverwriteQuestion("new-flow.rdt"), "Save File OK", GetLangText(99112)},
         true,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OpenDocument().Reset();
        InitData(NoMessagesExpected());
        Change("Loaded");
        SaveAs(path);   // a codeplug with a file and a channel the default lacks
        const QByteArray onDisk = ReadFile(path);
        if (c.changed) Change("Unsaved");
        for (MsgResult a : c.answers) messages_.answer(a);
        W().tbToolBar_ButtonClick("TNewFile");
        EXPECT_EQ(messages_.texts(), c.texts);
        // The exclamation icon is checked only when the last message is the replace question, text
        // 99112.
        if (!c.texts.isEmpty() && c.texts.last() == GetLangText(99112)) {
            EXPECT_EQ(messages_.shown().last().icon, MsgIcon::Exclamation);
        }
        EXPECT_EQ(ReadFile(path) != onDisk, c.saved);
        if (c.renewed) {
            EXPECT_EQ(OpenDocument().Name(), "new.rdt");
            EXPECT_TRUE(OpenDocument().IsNew());
            EXPECT_FALSE(IsDataChanged());
            EXPECT_FALSE(Cur().ChannelDadas[7].Valid);
            EXPECT_TRUE(W().windowTitle().contains(":new.rdt]"));
        } else {
            EXPECT_EQ(OpenDocument().Name(), path);
            EXPECT_EQ(ChannelName(7), c.changed ? "Unsaved" : "Loaded");
        }
        messages_.clear();
    }
}

// The help-tip hook records each tip name. Initialize on an unchanged codeplug asks nothing and
// renews the document. The second run changes StartResetEn and then cancels the save question:
// StartResetEn still ends at 1, InitMode is off afterwards, and both tips come in the order shown.
TEST_F(FileCommandsTest, InitializeAsksOnlyTheSaveQuestionAndAlwaysSetsTheStartReset) {
    std::vector<QString> tips;
    GetFileCommandHooks().ShowHelpTipByName = [&](const QString& name) { tips.push_back(name); };

    Change("Loaded");
    SaveAs(File("init.rdt"));
    W().MenuItem("MnuSetInit")->trigger();   // unchanged: nothing is asked
    EXPECT_TRUE(messages_.shown().isEmpty());
    EXPECT_EQ(OpenDocument().Name(), "new.rdt");
    EXPECT_FALSE(Cur().ChannelDadas[7].Valid);
    EXPECT_FALSE(InitMode);

    tips.clear();
    Cur().Optional_Ex.StartResetEn = 0;
    Answer({MsgResult::Cancel});
    W().MnuSetInit_Click();
    EXPECT_EQ(messages_.texts(), QStringList{SaveChangesQuestion()});
    EXPECT_EQ(Cur().Optional_Ex.StartResetEn, 1);
    EXPECT_FALSE(InitMode);
    EXPECT_EQ(tips, (std::vector<QString>{"SetInitialization", "FileNew"}));
    GetFileCommandHooks().ShowHelpTipByName = nullptr;
}

// ---- Open ------------------------------------------------------------------------------------------

TEST_F(FileCommandsTest, OpenLoadsDataFilesAndKeepsTheirNamesButADcfBecomesRdt) {
    // Builds copies of one saved file under different names. "damaged" has its last three bytes
    // replaced, and "sibling" has eight bytes replaced from offset 9. Both are expected to be
    // refused.
    const QString rdt = File("open me.rdt");
    Change("On disk");
    SaveAs(rdt);
    const QByteArray bytes = ReadFile(rdt);
    const QString dcf = File("import.dcf");
    QFile::copy(rdt, dcf);
    const QString upperDcf = File("IMPORT2.DCF");
    QFile::copy(rdt, upperDcf);
    const QString upper = File("OPENED.RDT");
    QFile::copy(rdt, upper);
    const QString backup = File("backup");
    QFile::copy(rdt, backup);
    const QString damaged = File("damaged.rdt");
    {
        QFile f(damaged);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes.left(bytes.size() - 3) + "XYZ");   // trailing version differs
    }
    // A container of another model: no importer takes it yet.
    const QString sibling = File("sibling.rdt");
    {
        QByteArray other = bytes;
        other.replace(9, 8, "ZZ9999  ");
        QFile f(sibling);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(other);
    }

    struct Case {
        const char* name;
        QString chosen;
        bool loads;
        QString currentFile;
        QString lastFile;
        QString filterAfter;
    } cases[] = {
        {"cancelled", "", false, "new.rdt", "earlier", OpenFilter()},
        {"rdt", rdt, true, rdt, rdt, RdtFilter()},
        {"dcf", dcf, true, File("import.rdt"), "earlier", RdtFilter()},
        {"dcf in capitals", upperDcf, true, File("IMPORT2.rdt"), "earlier", RdtFilter()},
        {"rdt in capitals", upper, true, upper, upper, RdtFilter()},
        {"no extension", backup, true, backup, backup, RdtFilter()},
        {"damaged", damaged, false, "new.rdt", "earlier", RdtFilter()},
        {"sibling model", sibling, false, "new.rdt", "earlier", RdtFilter()},
    };
    // Every case starts from a new codeplug, so the Open dialog always starts in Documents with
    // both filters. Only a cancel keeps that filter: after any chosen file, even one that fails,
    // DialogFilter is the .rdt filter alone.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OpenDocument().New(messages_);
        W().LoadShowTree();
        ASSERT_TRUE(WriteSettingText("LastFile", "earlier"));
        messages_.clear();
        dialogs_ = ScriptedDialogs();
        if (!c.chosen.isEmpty()) dialogs_.openAnswers << c.chosen;
        W().tbToolBar_ButtonClick("TOpenFile");
        EXPECT_EQ(dialogs_.log, QStringList{"open " + Documents() + " " + OpenFilter()});
        // A .dcf keeps its folder and base name but takes a lower-case ".rdt" (IMPORT2.DCF gives
        // IMPORT2.rdt), and LastFile stays unset. A name with no extension is kept as it is.
        EXPECT_EQ(OpenDocument().Name(), c.currentFile);
        EXPECT_EQ(ReadSettingText("LastFile"), c.lastFile);
        EXPECT_EQ(W().Files().DialogFilter(), c.filterAfter);
        EXPECT_EQ(ChannelName(7), c.loads ? "On disk" : "");
        EXPECT_FALSE(IsDataChanged());
        EXPECT_EQ(OpenDocument().IsNew(), !c.loads);
        EXPECT_TRUE(W().windowTitle().contains(QDir::toNativeSeparators(c.currentFile) + "]"));
        if (c.loads) {
            EXPECT_EQ(messages_.texts(), QStringList{"Load File OK"});
        } else if (!c.chosen.isEmpty()) {
            ASSERT_EQ(messages_.texts().size(), 1);
            // A failed open shows one exclamation message that starts with text 99113 and names
            // the chosen file, and the codeplug stays new.
            EXPECT_TRUE(messages_.texts()[0].startsWith(GetLangText(99113)));
            EXPECT_TRUE(messages_.texts()[0].contains(QDir::toNativeSeparators(c.chosen)));   // and what is wrong
            EXPECT_EQ(messages_.shown()[0].icon, MsgIcon::Exclamation);
        } else {
            EXPECT_TRUE(messages_.shown().isEmpty());
        }
    }
}

// Open first asks text 99115, with Yes, No and Cancel. Cancel ends the command, and so does any
// save that ends without writing. No skips the save. The Open dialog appears only after No or
// after a save that succeeded. It is cancelled every time, so channel 7 stays "Unsaved" in memory.
TEST_F(FileCommandsTest, OpenOfAChangedCodeplugAsksFirstAndGoesOnOnlyAfterASave) {
    const QString path = File("before-open.rdt");
    struct Case {
        const char* name;
        bool hasFile;
        std::vector<MsgResult> answers;
        bool dialogShown;
        bool saved;
    } cases[] = {
        {"cancel", true, {MsgResult::Cancel}, false, false},
        {"no", true, {MsgResult::No}, true, false},
        {"yes, overwrite", true, {MsgResult::Yes, MsgResult::Ok}, true, true},
        {"yes, overwrite cancelled", true, {MsgResult::Yes, MsgResult::Cancel}, false, false},
        {"yes, new file, dialog cancelled", false, {MsgResult::Yes}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OpenDocument().Reset();
        InitData(NoMessagesExpected());
        if (c.hasFile) SaveAs(path);
        const QByteArray onDisk = ReadFile(path);
        Change("Unsaved");
        messages_.clear();
        dialogs_ = ScriptedDialogs();
        for (MsgResult a : c.answers) messages_.answer(a);
        W().mnuFileOpen_Click();   // every dialog is cancelled
        ASSERT_FALSE(messages_.shown().isEmpty());
        EXPECT_EQ(messages_.shown()[0].text, GetLangText(99115));
        EXPECT_EQ(messages_.shown()[0].buttons, MsgButtons::YesNoCancel);
        EXPECT_EQ(dialogs_.log.filter("open ").size(), c.dialogShown ? 1 : 0);
        EXPECT_EQ(ReadFile(path) != onDisk, c.saved);
        EXPECT_EQ(IsDataChanged(), !c.saved);
        EXPECT_EQ(ChannelName(7), "Unsaved");
    }
}

// ---- The round trip --------------------------------------------------------------------------------

TEST_F(FileCommandsTest, AChangeInAGridIsSavedAndReopenedAtTheNextStart) {
    // Runs start-up with the suite's window standing in for the shown window. Copying from row 1
    // and pasting into row 2 must make channel 1 valid. Saving and closing, then running Main
    // again, must reopen that file through LastFile with no messages, no change flag, and the
    // pasted name kept.
    SystemInfo::OverrideLocaleIdText("409");
    StartupServices services = DefaultStartupServices(messages_);
    services.ShowMainWindow = [] { W().show(); };
    Main(services, messages_);
    ASSERT_EQ(OpenDocument().Name(), "new.rdt");
    W().ShowListByData();

    // Copy the first channel onto the second row of the channel grid.
    QTableView* grid = W().Grid(0);
    W().SelectShowList(0);
    const auto key = [grid](int k) {
        QKeyEvent press(QEvent::KeyPress, k, Qt::ControlModifier);
        QApplication::sendEvent(grid, &press);
    };
    // Row 1 is copied and row 2 is pasted; the check below expects the paste to land in channel
    // index 1.
    W().SetCurrentRow(0, 1);
    key(Qt::Key_C);
    W().SetCurrentRow(0, 2);
    key(Qt::Key_V);
    ASSERT_EQ(Cur().ChannelDadas[1].Valid, 1);
    const QString pasted = ChannelName(1);
    ASSERT_TRUE(IsDataChanged());

    const QString path = File("round trip.rdt");
    dialogs_.saveAnswers << path;
    Answer({MsgResult::Ok});   // "Save File OK"
    W().tbToolBar_ButtonClick("TSaveFile");
    // The save cleared the change flag, so close asks nothing and returns true.
    EXPECT_TRUE(W().close());   // saved: nothing to ask
    EXPECT_EQ(messages_.texts(), QStringList{"Save File OK"});

    OpenDocument().Reset();
    InitData(NoMessagesExpected());   // what is left of the run before
    messages_.clear();
    Main(services, messages_);
    EXPECT_EQ(OpenDocument().Name(), path);
    EXPECT_FALSE(OpenDocument().IsNew());
    EXPECT_EQ(Cur().ChannelDadas[1].Valid, 1);
    EXPECT_EQ(ChannelName(1), pasted);
    EXPECT_FALSE(IsDataChanged());
    EXPECT_TRUE(messages_.shown().isEmpty());   // re-opened quietly
    EXPECT_TRUE(W().windowTitle().contains(QDir::toNativeSeparators(path)));
    // Clears the override, so later tests use the system's locale.
    SystemInfo::OverrideLocaleIdText({});
}

// ---- Tool > Export ---------------------------------------------------------------------------------

TEST_F(FileCommandsTest, ExportWritesTheOlderSiblingsFileWhereTheSaveDialogSays) {
    // Export shows a save dialog in Documents with only the .dcf filter. It shows text 302536 and
    // then "Export File OK", and writes a file whose first eight bytes are compared. It leaves the
    // current name and the change flag alone. The second trigger finds the script empty, so its
    // dialog is cancelled.
    Change("Exported");
    const QString path = File("sibling.dcf");
    dialogs_.saveAnswers << path;
    W().MenuItem("MnuToolExport")->trigger();
    EXPECT_EQ(dialogs_.log, QStringList{"save " + Documents() + " " + GetLangText(99121) + " (*.dcf)|*.dcf"});
    EXPECT_EQ(messages_.texts(), (QStringList{GetLangText(302536), "Export File OK"}));
    EXPECT_EQ(ReadFile(path).left(8), "TZ5130E ");
    // Neither the current file nor the question whether to save changed.
    EXPECT_EQ(OpenDocument().Name(), "new.rdt");
    EXPECT_TRUE(IsDataChanged());

    // A cancelled dialog writes nothing and says nothing.
    messages_.clear();
    W().MenuItem("MnuToolExport")->trigger();
    EXPECT_TRUE(messages_.texts().isEmpty());
}

// Each text-and-pattern pair keeps only its text, the patterns are dropped, and several texts are
// joined with ";;".
TEST(FileDialogFilter, TheTextsOfThePairsBecomeQtFilters) {
    EXPECT_EQ(QtFileFilter("Data Files (*.rdt)|*.rdt"), "Data Files (*.rdt)");
    EXPECT_EQ(QtFileFilter("A (*.rdt)|*.rdt|B (*.dcf)|*.dcf"), "A (*.rdt);;B (*.dcf)");
}

}   // namespace
