#include "session/document.h"

#include "app/bands.h"
#include "app/lang_text.h"
#include "app/progress.h"
#include "exchange/csv/csv_export.h"
#include "exchange/csv/csv_import.h"
#include "exchange/json/export_worker.h"
#include "exchange/json/import_worker.h"
#include "files/change_detection.h"
#include "files/data_file_io.h"
#include "files/files_hooks.h"
#include "files/scratch_set.h"
#include "import/siblings/sibling_registry.h"
#include "model/codeplug.h"
#include "model/default_codeplug.h"
#include "model/edit_state.h"
#include "model/table_sets.h"
#include "session_env.h"
#include "support/fake_messages.h"
#include "support/file_helpers.h"
#include "support/sibling_family_files.h"
#include "support/temp_app_folder.h"
#include "support/tz5130_whole_record_builder.h"

#include <gtest/gtest.h>

namespace {

// Every route that opens a file ends in the document: its name, its flag, its two sets and one
// refill of the window; a file that does not open leaves all of them as they were.
class DocumentTest : public ::testing::Test {
protected:
    void SetUp() override {
        StartSessionTest();
        hooks_ = GetFilesHooks();
        Sibling::RegisterSiblingImporters(GetFilesHooks());
        OpenDocument().SetSignals({[this] { ++refills_; }, [this] { ++captions_; }});
        OpenDocument().New(NoMessagesExpected());
        own_ = folder_.file(QStringLiteral("own.rdt"));
        ASSERT_TRUE(OpenDocument().Save(own_, *FilesScratchSet(), messages_));
        // A document with a file of its own and an unsaved edit.
        Cur().ChannelDadas[0].Valid = 1;
        Cur().ChannelDadas[0].Name = "UNSAVED";
        refills_ = captions_ = 0;
        messages_.clear();
    }
    void TearDown() override {
        GetFilesHooks() = hooks_;
        OpenDocument().SetSignals({});
    }

public:
    bool Open(const QString& path, bool quiet = false) {
        return OpenDocument().Open(path, quiet, FilesScratchSet(), ProgramProgress(), messages_);
    }
    // The document as it was after SetUp.
    void ExpectUntouched(const std::string& what) {
        EXPECT_EQ(OpenDocument().Name(), own_) << what;
        EXPECT_FALSE(OpenDocument().IsNew()) << what;
        EXPECT_EQ(Cur().ChannelDadas[0].Name.Text(), QStringLiteral("UNSAVED")) << what;
        EXPECT_TRUE(IsDataChanged()) << what;
        EXPECT_EQ(refills_, 0) << what;
        EXPECT_EQ(captions_, 0) << what;
    }
    void ExpectOpened(const QString& path, bool newFile, const std::string& what) {
        EXPECT_EQ(OpenDocument().Name(), path) << what;
        EXPECT_EQ(OpenDocument().IsNew(), newFile) << what;
        EXPECT_FALSE(IsDataChanged()) << what;
        EXPECT_EQ(refills_, 1) << what;
        EXPECT_EQ(captions_, 1) << what;
    }

    TempAppFolder folder_;
    FakeMessages messages_;
    FilesHooks hooks_;
    QString own_;
    int refills_ = 0;
    int captions_ = 0;
};

TEST_F(DocumentTest, OwnFileBecomesTheDocumentUnderTheNameItIsSavedBack) {
    ASSERT_TRUE(Open(own_));
    EXPECT_EQ(messages_.texts(), QStringList{"Load File OK"});
    ExpectOpened(own_, false, "own");
    EXPECT_TRUE(Cur() == FileImage());
    EXPECT_EQ(Cur().ChannelDadas[0].Name.Text(), FileImage().ChannelDadas[0].Name.Text());

    // An exported older-sibling file opened as ".dcf" keeps the name it is saved back under.
    const QString saveName = folder_.file(QStringLiteral("renamed.rdt"));
    refills_ = captions_ = 0;
    ASSERT_TRUE(OpenDocument().Open(own_, true, FilesScratchSet(), ProgramProgress(), messages_, saveName));
    ExpectOpened(saveName, false, "save name");
}

TEST_F(DocumentTest, FilesThatDoNotOpenLeaveTheDocument) {
    const QString damaged = folder_.file(QStringLiteral("damaged.rdt"));
    QByteArray bytes = ReadFile(own_);
    bytes.chop(1);
    const struct Case {
        const char* what;
        QByteArray file;
    } cases[] = {
        {"cut short", bytes},
        {"empty", QByteArray()},
        {"not a data file", QByteArray(64, '\x01')},
        {"a sibling whose payload is cut", SiblingFamilyFiles()[0].withDatabase({}).left(40)},
    };
    for (const Case& c : cases) {
        WriteFile(damaged, c.file);
        messages_.clear();
        EXPECT_FALSE(Open(damaged)) << c.what;
        EXPECT_EQ(messages_.texts().size(), 1) << c.what;
        ExpectUntouched(c.what);
    }
    messages_.clear();
    EXPECT_FALSE(Open(folder_.file(QStringLiteral("missing.rdt"))));
    ExpectUntouched("missing");
}

TEST_F(DocumentTest, SiblingFilesOfEveryFamilyOpenAsANewDocumentThatCountsAsUnchanged) {
    for (const SiblingFamilyFile& f : SiblingFamilyFiles()) {
        SCOPED_TRACE(f.family);
        const QString path = folder_.file(QStringLiteral("%1.rdt").arg(QLatin1String(f.family)));
        WriteFile(path, f.withDatabase({}));
        refills_ = captions_ = 0;
        messages_.clear();
        ASSERT_TRUE(Open(path, true));
        // Said even on a quiet open, as the importers always did.
        EXPECT_TRUE(messages_.texts().contains(QStringLiteral("Load File OK")));
        ExpectOpened(path, true, f.family);
        EXPECT_TRUE(Cur() == FileImage());
    }

    // The older sibling's whole-record file comes through the older-files path.
    const QString older = folder_.file(QStringLiteral("older.dcf"));
    WriteFile(older, Tz5130WholeRecordBuilder().File());
    refills_ = captions_ = 0;
    messages_.clear();
    ASSERT_TRUE(Open(older, true));
    EXPECT_TRUE(messages_.texts().isEmpty());
    ExpectOpened(older, true, "older sibling");
}

TEST_F(DocumentTest, SaveNewAndWholeChangesSetTheNameAndFlagInOnePlace) {
    OpenDocument().New(messages_);
    EXPECT_EQ(OpenDocument().Name(), QStringLiteral("new.rdt"));
    EXPECT_TRUE(OpenDocument().IsNew());
    EXPECT_FALSE(IsDataChanged());
    EXPECT_EQ(refills_, 1);

    const QString saved = folder_.file(QStringLiteral("saved.rdt"));
    Cur().ChannelDadas[0].Name = "SAVED";
    ASSERT_TRUE(OpenDocument().Save(saved, *FilesScratchSet(), messages_));
    EXPECT_EQ(OpenDocument().Name(), saved);
    EXPECT_FALSE(OpenDocument().IsNew());
    EXPECT_FALSE(IsDataChanged());
    EXPECT_EQ(captions_, 1);

    // A save that fails names nothing new.
    Cur().ChannelDadas[0].Name = "AGAIN";
    messages_.clear();
    EXPECT_FALSE(
        OpenDocument().Save(folder_.file(QStringLiteral("no such folder/x.rdt")), *FilesScratchSet(), messages_));
    EXPECT_EQ(OpenDocument().Name(), saved);
    EXPECT_TRUE(IsDataChanged());
    EXPECT_EQ(captions_, 1);

    // A radio read has no file; the imports keep the document's file.
    int shown = 0;
    Document::CopyWorkingInto(*FilesScratchSet());
    FilesScratchSet()->ChannelDadas[0].Name = "CSV";
    OpenDocument().CsvImported(*FilesScratchSet(), false, [&shown] { ++shown; });
    EXPECT_EQ(Cur().ChannelDadas[0].Name.Text(), QStringLiteral("CSV"));
    EXPECT_EQ(OpenDocument().Name(), saved);
    Document::CopyWorkingInto(*FilesScratchSet());
    FilesScratchSet()->ChannelDadas[0].Name = "JSON";
    EXPECT_TRUE(OpenDocument().JsonImported(*FilesScratchSet()).isEmpty());
    EXPECT_EQ(Cur().ChannelDadas[0].Name.Text(), QStringLiteral("JSON"));
    EXPECT_EQ(OpenDocument().Name(), saved);
    EXPECT_TRUE(IsDataChanged());
    Document::CopyWorkingInto(*FilesScratchSet());
    FilesScratchSet()->ChannelDadas[0].Name = "READ";
    OpenDocument().RadioRead(*FilesScratchSet(), false, messages_, [&shown] { ++shown; });
    EXPECT_EQ(Cur().ChannelDadas[0].Name.Text(), QStringLiteral("READ"));
    EXPECT_EQ(OpenDocument().Name(), QStringLiteral("new.rdt"));
    EXPECT_TRUE(OpenDocument().IsNew());
    EXPECT_FALSE(IsDataChanged());
    EXPECT_EQ(shown, 2);
}

// A JSON import fills a copy that the document takes whole; one that reads nothing leaves the
// codeplug as it was. A CSV import commits into the working tables only when it completes.
TEST_F(DocumentTest, ImportsKeepTheDocumentsFileAndShowAsAChange) {
    const QString index = folder_.file(QStringLiteral("set.LSTJ"));
    ASSERT_TRUE(ExportJson(Cur(), Cur().SettingsData.Band, index).ok);
    std::array<QString, 25> csv;
    csv[0] = folder_.file(QStringLiteral("channels.csv"));   // the channel list
    RunExportFiles(csv, Cur(), messages_, {});
    Cur().ChannelDadas[0].Name = "EDITED";

    struct Case {
        const char* what;
        bool (*run)(DocumentTest& t, const QString& index, const std::array<QString, 25>& csv);
        const char* name;   // channel 1 afterwards
    } cases[] = {
        {"JSON",
         [](DocumentTest&, const QString& index, const std::array<QString, 25>&) {
             Codeplug& scratch = *FilesScratchSet();
             Document::CopyWorkingInto(scratch);
             const bool clean = ImportJson(scratch, index).clean();
             EXPECT_TRUE(OpenDocument().JsonImported(scratch).isEmpty());
             return clean;
         },
         "UNSAVED"},
        {"JSON without its files",
         [](DocumentTest&, const QString& index, const std::array<QString, 25>&) {
             Codeplug& scratch = *FilesScratchSet();
             Document::CopyWorkingInto(scratch);
             const bool clean = ImportJson(scratch, index + QStringLiteral(".missing")).clean();
             EXPECT_TRUE(OpenDocument().JsonImported(scratch).isEmpty());
             return !clean;
         },
         "EDITED"},
        {"CSV",
         [](DocumentTest& t, const QString&, const std::array<QString, 25>& csv) {
             Progress progress;
             const ImportOutcome out = RunImportFiles(csv, Cur(), *FilesScratchSet(), t.messages_, progress, {});
             // The import completed into its own set: the working codeplug is the document's to change.
             EXPECT_EQ(Cur().ChannelDadas[0].Name.Text(), QStringLiteral("EDITED"));
             if (out.completed) OpenDocument().CsvImported(*FilesScratchSet(), out.database, [&t] { ++t.refills_; });
             return out.completed;
         },
         "UNSAVED"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Cur().ChannelDadas[0].Name = "EDITED";
        messages_.clear();
        EXPECT_TRUE(c.run(*this, index, csv));
        EXPECT_EQ(Cur().ChannelDadas[0].Name.Text(), QString::fromLatin1(c.name));
        EXPECT_EQ(OpenDocument().Name(), own_);
        EXPECT_FALSE(OpenDocument().IsNew());
        EXPECT_TRUE(IsDataChanged());
        EXPECT_EQ(captions_, 0);
    }
    EXPECT_EQ(refills_, 1);

    // A CSV file that is not one is left out, and a run whose duplicates the user refuses ends
    // without completion: either way the working codeplug stays as it was.
    const std::unique_ptr<Codeplug> before = Codeplug::Create();
    *before = Cur();
    const struct Refused {
        const char* what;
        int kind;
        QByteArray file;
        bool refuse;   // the answer to the duplicates question
        bool completed;
    } refusals[] = {
        {"not a CSV file", 0, "no,header\r\n", false, true},
        {"duplicates refused after a good channel file", 2,
         "\"No.\",\"Zone Name\",\"Member Channels\"\r\n\"1\",\"Local\",\"\"\r\n\"2\",\"Local\",\"\"\r\n", true, false},
    };
    for (const Refused& r : refusals) {
        SCOPED_TRACE(r.what);
        std::array<QString, 25> files = csv;
        files[static_cast<size_t>(r.kind)] = folder_.file(QStringLiteral("refused.csv"));
        WriteFile(files[static_cast<size_t>(r.kind)], r.file);
        Progress progress;
        messages_.clear();
        if (r.refuse) messages_.answer(MsgResult::No);
        const ImportOutcome refused = RunImportFiles(files, Cur(), *FilesScratchSet(), messages_, progress, {});
        EXPECT_EQ(refused.completed, r.completed);
        if (refused.completed) {
            EXPECT_EQ(refused.failed.size(), 1);
            OpenDocument().CsvImported(*FilesScratchSet(), refused.database, {});
        }
        EXPECT_TRUE(Cur() == *before);
        EXPECT_EQ(OpenDocument().Name(), own_);
        EXPECT_EQ(refills_, 1);
    }
}

// A result with a contact database gives its entries to the working codeplug; the set it came in
// keeps none of the former ones (they would stay for the rest of the run).
TEST_F(DocumentTest, ASetWhoseDatabaseIsTakenKeepsNoEntries) {
    const struct Route {
        const char* what;
        void (*take)(Codeplug& set, Reporter& reporter);
    } routes[] = {
        {"CSV import", [](Codeplug& set, Reporter&) { OpenDocument().CsvImported(set, true, {}); }},
        {"radio read", [](Codeplug& set, Reporter& r) { OpenDocument().RadioRead(set, true, r, {}); }},
        {"JSON import", [](Codeplug& set, Reporter&) { (void)OpenDocument().JsonImported(set); }},
    };
    for (const Route& route : routes) {
        SCOPED_TRACE(route.what);
        Cur().RX_Contacts[7].Code = 1111;   // the former entries, not shared with the image
        Codeplug& set = *FilesScratchSet();
        Document::CopyWorkingInto(set);
        set.RX_Contacts[7].Code = 2222;
        route.take(set, messages_);
        EXPECT_EQ(Cur().RX_Contacts[7].Code, 2222);
        EXPECT_EQ(set.RX_Contacts.size(), Cur().RX_Contacts.size());
        EXPECT_TRUE(set.RX_Contacts.KnownAllFree());
    }
}

}   // namespace
