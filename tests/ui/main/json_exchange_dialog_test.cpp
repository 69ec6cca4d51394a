/*
 * Drives the JSON import and export window through its buttons, with the file dialogs and message
 * boxes replaced by fakes. Each test points the dialog hook at set.LSTJ in a fresh temporary
 * folder. Export writes the list file and the JSON files beside it, and import reads them back
 * into the current codeplug. Copying Cur() into FileImage() marks the codeplug as unchanged, and a
 * later edit to Cur() makes it changed, which decides whether the import asks to save first.
 * Answers are queued on messages_ in the order the questions come, and the texts shown are checked
 * afterwards.
 */
#include "ui/main/file_commands.h"
#include "ui/main/frm_datajsonImportExport.h"

#include "app/bands.h"
#include "app/lang_text.h"
#include "app/program_state.h"
#include "app/system_probes.h"
#include "model/codeplug.h"
#include "model/default_codeplug.h"
#include "model/table_sets.h"
#include "session/document.h"

#include "support/fake_messages.h"
#include "support/file_helpers.h"
#include "support/host_state_guard.h"
#include "support/temp_app_folder.h"

#include <QCheckBox>
#include <QDir>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Stands in for the file dialogs: both calls record the filter they were given and return the same
// preset path, so a test picks the file by setting path before the click.
class JsonFileDialogs : public FileDialogs {
public:
    QString path;
    QStringList filters;
    QString GetOpenFileName(QWidget*, const QString&, const QString& filter) override {
        filters << filter;
        return path;
    }
    QString GetSaveFileName(QWidget*, const QString&, const QString& filter) override {
        filters << filter;
        return path;
    }
};

class JsonExchangeDialog : public ::testing::Test {
protected:
    // Runs once for the suite: one temporary program folder, program state reset and the codeplug
    // loaded from defaults before any window is built; the folder lives until TearDownTestSuite.
    static void SetUpTestSuite() {
        folder_ = new TempAppFolder;
        ResetProgramState();
        Program().SysLcidText = QStringLiteral("409");
        AllocateTableSets();
        OpenDocument().Reset();
        InitData(NoMessagesExpected());
    }
    static void TearDownTestSuite() {
        delete folder_;
        folder_ = nullptr;
        // The language text cache is cleared together with the folder it was read from.
        ResetLangTextCache();
    }
    void SetUp() override {
        // Each test starts on band 0 with a fresh, empty dir_ and the fake dialogs installed;
        // SetFileDialogs returns the hook it replaces, and TearDown puts that one back.
        Cur().SettingsData.Band = 0;
        dialogs_.path = dir_.filePath(QStringLiteral("set.LSTJ"));
        previous_ = SetFileDialogs(&dialogs_);
    }
    void TearDown() override { SetFileDialogs(previous_); }

    static TempAppFolder* folder_;
    QTemporaryDir dir_;
    JsonFileDialogs dialogs_;
    FileDialogs* previous_ = nullptr;
    FakeMessages messages_;
};

TempAppFolder* JsonExchangeDialog::folder_ = nullptr;

TEST_F(JsonExchangeDialog, ExportAndImportThroughTheWindow) {
    frm_datajsonImportExport window(messages_, {});
    EXPECT_EQ(window.windowTitle(), GetLangText(29021));
    EXPECT_EQ(window.cmdCommand1->text(), GetLangText(3201));
    EXPECT_FALSE(window.chkARC4->isChecked());
    // One Yes answers the export question; the three texts checked below are that question and the
    // two result messages.
    messages_.answer(MsgResult::Yes);
    window.cmdCommand1->click();
    EXPECT_EQ(messages_.texts(), (QStringList{GetLangText(29133), "Export Data to App is Ok", "Export Complete!"}));
    // The first filter handed to the dialog names the .LSTJ list file.
    EXPECT_EQ(dialogs_.filters.value(0), GetLangText(29104) + " (*.LSTJ)|*.LSTJ");
    EXPECT_TRUE(QFile::exists(dir_.filePath(QStringLiteral("ChannelDadas.json"))));
    // The bar is drawn only a few times a second, but always at the end.
    EXPECT_EQ(window.ProgressBar1->value(), 100);
    EXPECT_EQ(window.ProgressBar1->maximum(), 100);

    // Copying Cur() into FileImage() marks the codeplug unchanged; the two edits after it make it
    // changed, so the import asks to save first.
    FileImage() = Cur();
    Cur().ChannelDadas[0].Power = 77;
    Cur().SettingsData.Band = 5;
    bool saved = false, refreshed = false;
    frm_datajsonImportExport again(messages_, {[&] { saved = true; }, [&] { refreshed = true; }});
    messages_.clear();
    messages_.answer(MsgResult::No);    // no save
    messages_.answer(MsgResult::Yes);   // import
    // The import reads set.LSTJ and the JSON files the export above wrote, so Power and Band
    // return to the exported values; refresh runs but save does not, since the save question got
    // No.
    again.Command1->click();
    EXPECT_FALSE(saved);
    EXPECT_TRUE(refreshed);
    EXPECT_EQ(messages_.texts().value(2), u"Import Complete!");
    EXPECT_NE(Cur().ChannelDadas[0].Power, 77);
    EXPECT_EQ(Cur().SettingsData.Band, 0);
    EXPECT_EQ(Cur().SettingsData.Band, 0);
    EXPECT_EQ(again.ProgressBar1->value(), again.ProgressBar1->maximum());
}

TEST_F(JsonExchangeDialog, AnImportWithBadLinesSaysWhereInsteadOfComplete) {
    WriteFile(dialogs_.path, "ChannelDadas.json\r\nmachine.json\r\n");
    WriteFile(dir_.filePath(QStringLiteral("ChannelDadas.json")), "[\r\n{\"ID\":\"1\",\"Power\":\"x\"}\r\n]\r\n");
    WriteFile(dir_.filePath(QStringLiteral("machine.json")), "[\r\n{\"id\":\"99\",\"type\":\"TZ6240\"}\r\n]\r\n");
    FileImage() = Cur();
    Cur().ChannelDadas[0].Power ^= 1;   // a change: the save question comes first
    frm_datajsonImportExport window(messages_, {});
    // Cancel to the save question does not stop the import: the Yes after it answers the import
    // question, and the third message is the parse report in place of the completion text.
    messages_.answer(MsgResult::Cancel);
    messages_.answer(MsgResult::Yes);
    window.Command1->click();
    const auto shown = messages_.shown();
    ASSERT_EQ(shown.size(), 3);
    EXPECT_EQ(shown[2].title, u"Parsing Error(s) ");
    EXPECT_TRUE(shown[2].text.contains(u"ChannelDadas.json, line 2")) << shown[2].text.toStdString();
    EXPECT_TRUE(shown[2].text.contains(u"machine.json, line 2")) << shown[2].text.toStdString();
    EXPECT_EQ(Cur().SettingsData.Band, 0);   // an unknown band code is not taken
}

// The import offers to save first only when the codeplug has changes; Yes saves, and the import
// goes on either way.
TEST_F(JsonExchangeDialog, TheImportOffersToSaveOnlyAChangedCodeplug) {
    WriteFile(dialogs_.path, "machine.json\r\n");
    WriteFile(dir_.filePath(QStringLiteral("machine.json")), "[\r\n{\"id\":\"0\",\"type\":\"TZ6240\"}\r\n]\r\n");
    const QString saveQuestion = GetLangTextDirect(9001, QStringLiteral("MSG"), 512);
    ASSERT_FALSE(saveQuestion.isEmpty());
    const struct {
        bool changed;
        QList<MsgResult> answers;
        QStringList asked;
        bool saved;
    } cases[] = {
        {false, {MsgResult::Yes}, {GetLangText(29134), "Import Complete!"}, false},
        {true, {MsgResult::Yes, MsgResult::Yes}, {saveQuestion, GetLangText(29134), "Import Complete!"}, true},
        {true, {MsgResult::No, MsgResult::Yes}, {saveQuestion, GetLangText(29134), "Import Complete!"}, false},
    };
    // Each case resets the changed state and the message queue and builds a new window; saved
    // records whether the save callback ran.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.changed);
        FileImage() = Cur();
        if (c.changed) Cur().ChannelDadas[0].Power ^= 1;
        bool saved = false;
        frm_datajsonImportExport window(messages_, {[&] { saved = true; }, {}});
        messages_.clear();
        for (MsgResult a : c.answers) messages_.answer(a);
        window.Command1->click();
        EXPECT_EQ(messages_.texts(), c.asked);
        EXPECT_EQ(saved, c.saved);
    }
}

TEST_F(JsonExchangeDialog, NoToTheQuestionWritesNothing) {
    frm_datajsonImportExport window(messages_, {});
    messages_.answer(MsgResult::No);
    window.cmdCommand1->click();
    EXPECT_EQ(messages_.texts(), QStringList{GetLangText(29133)});
    // With No nothing is written, so this test's temporary folder stays empty.
    EXPECT_TRUE(QDir(dir_.path()).isEmpty());
}

}   // namespace
