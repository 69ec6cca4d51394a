/*
 * Runs the program's start-up routine, Main, against a temporary program folder and checks what it
 * reads and writes there. The fixture gives Main a StartupServices whose callbacks log their names
 * into calls_ and capture the view settings and highunit at the moments the window is shown and
 * the load progress appears. A test can therefore check the order of the start-up steps as well as
 * their results. Each test writes its input files, runs Main, then reads back program state and
 * mysetup.ini. The last test wires the default services instead, so real data files are opened
 * into the open document.
 */
#include "files/scratch_set.h"
#include "session/document.h"
#include "ui/main/startup.h"
#include "ui/main/file_commands.h"

#include "app/feature_flags.h"
#include "app/lang_text.h"
#include "app/marker_files.h"
#include "app/program_state.h"
#include "app/settings_file.h"
#include "files/data_file_io.h"
#include "files/files_hooks.h"
#include "model/table_sets.h"
#include "platform/ini.h"
#include "platform/system_info.h"

#include "support/fake_messages.h"
#include "support/file_helpers.h"
#include "support/host_state_guard.h"
#include "support/temp_app_folder.h"
#include "support/tz3910_file_builder.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// The test-marker text; the cases below append a newline, spaces or a letter to it.
const QByteArray kMarker = "FB6200_8793_Lsommera_ZorlyHjqkNm";

// Runs start-up against a temporary program folder with the given files, recording the services.
class StartupTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Locale id 409 unless a test chooses another.
        SystemInfo::OverrideLocaleIdText("409");
        // InitData names the current file new.rdt, which a skipped or failed open leaves in place.
        s_.InitData = [this] {
            calls_ << "InitData";
            currentFile_ = "new.rdt";
        };
        // Logs path and quiet flag, e.g. "Open last.rdt quiet=1"; the current file changes only
        // when openResult_ is true.
        s_.OpenDataFile = [this](const QString& path, bool quiet) {
            calls_ << QString("Open %1 quiet=%2").arg(path).arg(quiet);
            if (openResult_) currentFile_ = path;
            return openResult_;
        };
        s_.ResetPortState = [this] { calls_ << "ResetPortState"; };
        s_.ShowLoadProgress = [this](bool shown) {
            calls_ << (shown ? "Progress on" : "Progress off");
            // Captured to tell whether highunit was already read when the progress window appears.
            highunitAtProgress_ = Settings().highunit;
        };
        s_.ShowMainWindow = [this] {
            calls_ << "Show";
            viewAtShow_ = Settings().ViewSettings;
            highunitAtShow_ = Settings().highunit;
        };
    }
    void TearDown() override {
        SystemInfo::OverrideLocaleIdText({});
        // Clears what start-up set so the next test starts from defaults.
        ResetProgramState();   // what the start-up set
    }
    void Run() {
        // Set to -1 before every run, so a -1 seen at Show or at progress means Main had not yet
        // read it.
        Settings().highunit = -1;
        Main(s_, messages_);
    }
    QString Setting(const char* key) const {
        IniDocument doc;
        doc.load(folder_.file("language/mysetup.ini"));
        // Gives "<missing>" when the key is absent.
        return doc.value("language", key).value_or("<missing>");
    }

    TempAppFolder folder_;
    FakeMessages messages_;
    StartupServices s_;
    QStringList calls_;
    QString currentFile_;
    bool openResult_ = false;
    std::array<int16_t, 4> viewAtShow_{};
    int16_t highunitAtShow_ = 0;
    int16_t highunitAtProgress_ = 0;
};

TEST_F(StartupTest, FreshFolderCreatesSettingsAndStartsInTheShippedEnglishEdition) {
    SystemInfo::OverrideLocaleIdText("407");   // the shipped edition file wins over the host
    Run();
    EXPECT_TRUE(QFile::exists(folder_.file("Setting.ini")));
    // The settings file is created empty.
    EXPECT_EQ(QFileInfo(folder_.file("Setting.ini")).size(), 0);
    EXPECT_EQ(viewAtShow_, (std::array<int16_t, 4>{0, 0, 0, 0}));   // views hidden on a first start
    // With no port found, comPort is written as 0.
    EXPECT_EQ(Setting("comPort"), "0");                             // no ports found
    EXPECT_EQ(Program().Edition, "Soft_English");
    EXPECT_FALSE(Program().EditionFlag);
    EXPECT_FALSE(Program().TestMode);
    EXPECT_EQ(Program().LanguageIndex, 1);
    EXPECT_EQ(Program().LangFilePath, "\\language\\english.ini");
    // Every feature flag is zero.
    EXPECT_EQ(std::count(Program().ExtendedFlags.begin(), Program().ExtendedFlags.end(), 0), kFeatureFlagCount);
    EXPECT_EQ(calls_, QStringList({"InitData", "Show"}));
    // Show saw -1, so highunit is read only after the window appears, and it ends at 0.
    EXPECT_EQ(highunitAtShow_, -1);   // read after the window is shown
    EXPECT_EQ(Settings().highunit, 0);
    EXPECT_EQ(currentFile_, "new.rdt");
    EXPECT_TRUE(messages_.shown().isEmpty());
}

TEST_F(StartupTest, EditionFileChoosesTheLanguage) {
    // The language files exist so the edition can select them.
    for (const char* file : {"chinese.ini", "German.ini", "spanish.ini"})
        WriteFile(folder_.file(QStringLiteral("language/") + file), "[OTHER]\r\n");
    struct Case {
        const char* lcid;
        QByteArray country;
        int index;
        const char* path;
    } cases[] = {
        {"804", "Soft_English,xyz\r\n", 1, "\\language\\english.ini"},
        {"804", "Soft_Russian\r\n", 5, "\\language\\chinese.ini"},
        {"407", "Soft_China\r\n", 4, "\\language\\German.ini"},
        {"C0A", "", 6, "\\language\\spanish.ini"},
    };
    // Each case rewrites the edition file and reruns start-up in the same folder.
    for (const Case& c : cases) {
        SystemInfo::OverrideLocaleIdText(c.lcid);
        WriteFile(folder_.file("CountryData.ini"), c.country);
        Run();
        EXPECT_EQ(Program().LanguageIndex, c.index) << c.country.constData();
        EXPECT_EQ(Program().LangFilePath, c.path) << c.country.constData();
    }
    // The last case's empty edition file leaves the edition empty and its flag off.
    EXPECT_EQ(Program().Edition, "");
    EXPECT_FALSE(Program().EditionFlag);
}

TEST_F(StartupTest, AHostLanguageThatDoesNotShipStartsInEnglishAndTheSaveQuestionHasItsText) {
    QFile::remove(folder_.file("CountryData.ini"));   // an installation without the edition file
    for (const char* lcid : {"407", "419", "C0A", "804", "404"}) {
        SystemInfo::OverrideLocaleIdText(lcid);
        Run();
        EXPECT_EQ(Program().LanguageIndex, 1) << lcid;
        EXPECT_EQ(Program().LangFilePath, "\\language\\english.ini") << lcid;
        // The save question shows the English MSG text 9001 and is never empty, whatever the host
        // locale.
        EXPECT_EQ(SaveChangesQuestion(), GetLangText(9001, "MSG")) << lcid;
        EXPECT_FALSE(SaveChangesQuestion().isEmpty()) << lcid;
    }
}

TEST_F(StartupTest, TestMarkerSwitchesTestModeOnlyWhenExact) {
    struct Case {
        QByteArray content;
        bool testMode;
    } cases[] = {{kMarker + "\n", false}, {kMarker + "    ", true}, {kMarker + "x", false}};
    for (const Case& c : cases) {
        WriteFile(folder_.file("TestData.ini"), c.content);
        Run();
        EXPECT_EQ(Program().TestMode, c.testMode) << c.content.constData();
    }
}

TEST_F(StartupTest, RecordedPortHandleIsResetAndPortCheckedAndWrittenBack) {
    // A recorded CommHandle of 1234 makes start-up call ResetPortState and write the handle back
    // as 0.
    WriteFile(folder_.file("language/mysetup.ini"), "[language]\r\ncomPort=5\r\nCommHandle=1234\r\n");
    // Port 5 counts as present, so it is kept and written back.
    s_.IsComPortInReg = [](int16_t& port) { return port == 5; };
    s_.GetFirstComPort = [] { return int16_t(3); };
    Run();
    EXPECT_TRUE(calls_.contains("ResetPortState"));
    EXPECT_EQ(Setting("CommHandle"), "0");
    EXPECT_EQ(Settings().ComPort, 5);
    EXPECT_EQ(Setting("comPort"), "5");

    // On the second run the handle is already 0, so no reset; port 5 is no longer present, so the
    // first port, 3, replaces it in settings and file.
    s_.IsComPortInReg = [](int16_t&) { return false; };
    calls_.clear();
    Run();
    EXPECT_FALSE(calls_.contains("ResetPortState"));
    EXPECT_EQ(Settings().ComPort, 3);
    EXPECT_EQ(Setting("comPort"), "3");
}

TEST_F(StartupTest, LastFileIsOpenedQuietlyAndAFailedOpenKeepsTheNewName) {
    const QString last = folder_.file("last.rdt");
    WriteFile(last, "data");
    const QString large = folder_.file("large.rdt");
    // A file of LargeLastFileBytes bytes takes the path that opens after Show.
    WriteFile(large, QByteArray(LargeLastFileBytes, 'x'));
    const QStringList afterShow = {"InitData", "Show", "Progress on", "Open " + large + " quiet=1", "Progress off"};
    // A missing path or a folder opens nothing; a small file opens quietly before Show; a large
    // one opens after Show, between Progress on and Progress off.
    struct Case {
        QString lastFile;
        bool openResult;
        QStringList calls;
        QString currentFile;
    } cases[] = {
        {last, false, {"InitData", "Open " + last + " quiet=1", "Show"}, "new.rdt"},
        {last, true, {"InitData", "Open " + last + " quiet=1", "Show"}, last},
        {folder_.file("gone.rdt"), true, {"InitData", "Show"}, "new.rdt"},
        {folder_.path(), true, {"InitData", "Show"}, "new.rdt"},   // a folder is no file
        // A large file opens after the window is shown, under the progress window.
        {large, true, afterShow, large},
        {large, false, afterShow, "new.rdt"},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(
            WritePrivateProfileString("language", "LastFile", c.lastFile, folder_.file("language/mysetup.ini")));
        openResult_ = c.openResult;
        // The log is cleared so each case checks only its own run.
        calls_.clear();
        Run();
        EXPECT_EQ(calls_, c.calls) << c.lastFile.toStdString();
        EXPECT_EQ(currentFile_, c.currentFile) << c.lastFile.toStdString();
    }
}

TEST_F(StartupTest, ViewSettingsAreReadBeforeTheWindowShows) {
    WriteFile(folder_.file("Setting.ini"), QByteArray("\x01\x00\x00\x00\x01\x00\x07\x00", 8));
    WriteFile(folder_.file("language/mysetup.ini"), "[language]\r\nhighunit=1\r\n");
    // The view values in Setting.ini are the ones seen at Show, and highunit=1 from mysetup.ini is
    // the final unit.
    Run();
    EXPECT_EQ(viewAtShow_, (std::array<int16_t, 4>{1, 0, 1, 7}));
    EXPECT_EQ(Settings().highunit, 1);

    // A large last file opened after the window: the saved unit still wins over the file's.
    const QString large = folder_.file("large.rdt");
    WriteFile(large, QByteArray(LargeLastFileBytes, 'x'));
    ASSERT_TRUE(WritePrivateProfileString("language", "LastFile", large, folder_.file("language/mysetup.ini")));
    openResult_ = true;
    Run();
    EXPECT_EQ(viewAtShow_, (std::array<int16_t, 4>{1, 0, 1, 7}));
    EXPECT_EQ(highunitAtProgress_, -1);
    // At the progress window highunit was still -1, yet the unit ends at 1 from mysetup.ini.
    EXPECT_EQ(Settings().highunit, 1);
}

}   // namespace

namespace {

// The wired services: the real default codeplug, its file name and the data files.
TEST(StartupDefaults, BuildsTheDefaultCodeplugAndReopensTheLastFile) {
    TempAppFolder folder;
    FakeMessages messages;
    // The default services run under locale 409 here too, cleared again at the end.
    SystemInfo::OverrideLocaleIdText("409");
    const QString settings = folder.file("language/mysetup.ini");

    // A damaged last file: the default codeplug stays, named "new.rdt".
    const QString damaged = folder.file("damaged.rdt");
    {
        QFile f(damaged);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("not a data file");
    }
    ASSERT_TRUE(WritePrivateProfileString("language", "LastFile", damaged, settings));
    // The damaged file fails to open, so the default codeplug stays, new and named new.rdt.
    Main(DefaultStartupServices(messages), messages);
    EXPECT_EQ(OpenDocument().Name(), "new.rdt");
    EXPECT_TRUE(OpenDocument().IsNew());
    EXPECT_TRUE(QFile::exists(folder.file("Setting.ini")));

    // A good last file opens quietly and becomes the current file.
    const QString good = folder.file("good.rdt");
    OpenDocument().Reset(good, false);
    // The document is renamed good.rdt and saved from the scratch set, giving a valid data file to
    // reopen.
    ASSERT_TRUE(OpenDocument().Save(OpenDocument().Name(), *FilesScratchSet(), messages));
    ASSERT_TRUE(WritePrivateProfileString("language", "LastFile", good, settings));
    messages.clear();
    Main(DefaultStartupServices(messages), messages);
    EXPECT_EQ(OpenDocument().Name(), good);
    EXPECT_FALSE(OpenDocument().IsNew());
    // The good file opens with no message shown.
    EXPECT_TRUE(messages.shown().isEmpty()) << messages.texts().join(" | ").toStdString();

    // A sibling model's file opens as File > Open opened it: the families are known before it opens.
    GetFilesHooks().siblings.clear();
    const QString sibling = folder.file("sibling.rdt");
    // A file for model 1057 with its smallest payload, built by the support builder.
    WriteFile(sibling, Tz3910File(1057, Tz3910SmallestPayload(1057)));
    ASSERT_TRUE(WritePrivateProfileString("language", "LastFile", sibling, settings));
    messages.clear();
    Main(DefaultStartupServices(messages), messages);
    EXPECT_EQ(OpenDocument().Name(), sibling);
    EXPECT_TRUE(OpenDocument().IsNew());   // Save asks for a name rather than write over the sibling's file
    // Loading the sibling's file shows only Load File OK.
    EXPECT_EQ(messages.texts(), QStringList{"Load File OK"});
    GetFilesHooks().siblings.clear();
    GetFilesHooks().legacySibling = {};
    SystemInfo::OverrideLocaleIdText({});
}

}   // namespace
