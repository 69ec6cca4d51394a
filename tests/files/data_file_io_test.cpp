#include "files/data_file_io.h"

#include "app/bands.h"
#include "app/lang_text.h"
#include "app/program_state.h"
#include "app/progress.h"
#include "codeplug_env.h"
#include "files/change_detection.h"
#include "files/files_hooks.h"
#include "files/file_versions.h"
#include "files/payload_frame.h"
#include "files/scratch_set.h"
#include "model/codeplug.h"
#include "model/table_sets.h"
#include "session/document.h"
#include "support/fake_messages.h"
#include "support/file_helpers.h"
#include "support/log_capture.h"
#include "support/temp_app_folder.h"
#include "container_bytes.h"

#include <QFile>
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <random>
#include <string_view>
#include <utility>
#include <vector>

namespace {

// The payload of a container file.
QByteArray PayloadOf(const QByteArray& file) { return file.mid(9, file.size() - 14); }

class DataFileIoTest : public ::testing::Test {
protected:
    void SetUp() override {
        UseTableSets();
        Program().Edition.clear();
        hooks_ = GetFilesHooks();
        OpenDocument().SetSignals({[this] { ++refills_; }, [this] { ++captions_; }});
        OpenDocument().New(messages_);
        path_ = folder_.file("test.rdt");
        refills_ = 0;
    }
    void TearDown() override {
        GetFilesHooks() = hooks_;
        OpenDocument().SetSignals({});
        Program().Edition.clear();
        ResetLangTextCache();
    }

    // Both sets as they are now, for UnchangedSince.
    void Remember() {
        Snapshot() = Cur();
        imageChanged_ = IsDataChanged();
        bandCode_ = Cur().SettingsData.Band;
        uhfRxMin_ = CurrentBand().BandRxMin[0];
    }
    // Neither the working tables nor the file image moved since Remember.
    void ExpectNothingChanged(const QString& what) {
        EXPECT_FALSE(CodeplugsDiffer(Cur(), Snapshot())) << what.toStdString();
        EXPECT_TRUE(Cur().SettingsData == Snapshot().SettingsData) << what.toStdString();
        EXPECT_EQ(IsDataChanged(), imageChanged_) << what.toStdString();
        EXPECT_EQ(Cur().SettingsData.Band, bandCode_) << what.toStdString();
        EXPECT_EQ(CurrentBand().BandRxMin[0], uhfRxMin_) << what.toStdString();
    }

    TempAppFolder folder_;
    FakeMessages messages_;
    FilesHooks hooks_;
    QString path_;   // the data file the test opens and saves
    int refills_ = 0;
    int captions_ = 0;
    bool imageChanged_ = false;
    int16_t bandCode_ = 0;
    double uhfRxMin_ = 0;
};

}   // namespace

TEST_F(DataFileIoTest, SavedDefaultCodeplugHasTheContainerAndHeadOfThisModel) {
    SetBandCode(5);
    OpenDocument().New(messages_);
    path_ = folder_.file("default.rdt");
    ASSERT_TRUE(OpenDocument().Save(path_, *FilesScratchSet(), messages_));
    EXPECT_EQ(messages_.texts(), QStringList{"Save File OK"});
    EXPECT_FALSE(OpenDocument().IsNew());
    EXPECT_EQ(captions_, 1);

    const QByteArray file = ReadFile(path_);
    ASSERT_GT(file.size(), 14 + 15);
    EXPECT_EQ(file.left(5), "V1304");
    EXPECT_EQ(file.mid(5, 4), Le32(static_cast<int32_t>(file.size() - 14)));
    EXPECT_EQ(file.mid(9, 8), "TZ6240II");
    EXPECT_EQ(file.mid(17, 2), QByteArray("\x05\x00", 2));
    EXPECT_EQ(file.mid(19, 4), "V101");
    EXPECT_EQ(file.at(23), 0);   // edition flag: contact list stored plain
    EXPECT_EQ(file.right(5), "V1304");

    Program().Edition = "Soft_English";
    ASSERT_TRUE(OpenDocument().Save(path_, *FilesScratchSet(), messages_));
    EXPECT_EQ(ReadFile(path_).at(23), 1);
    SetBandCode(0);
}

TEST_F(DataFileIoTest, SavingTwiceWritesTheSameBytesAndReopeningGivesTheSameCodeplug) {
    ASSERT_TRUE(OpenDocument().Save(path_, *FilesScratchSet(), messages_));
    const QByteArray first = ReadFile(path_);
    ASSERT_TRUE(OpenDocument().Save(path_, *FilesScratchSet(), messages_));
    EXPECT_EQ(ReadFile(path_), first);
    EXPECT_FALSE(IsDataChanged());

    // Edit stored fields, then open the file: the default codeplug again, unchanged.
    Snapshot() = Cur();
    Cur().SettingsData.Option.TOT = 12;
    Cur().SettingsData.Tone5Data.Info[3].Valid = 1;
    Cur().SettingsData.OneKey.StatusInformation[2].Valid = 1;
    ASSERT_TRUE(IsDataChanged());
    OpenDocument().Reset(OpenDocument().Name(), true);
    messages_.clear();
    ASSERT_TRUE(OpenDocument().Open(path_, false, FilesScratchSet(), ProgramProgress(), messages_));
    EXPECT_EQ(messages_.texts(), QStringList{"Load File OK"});
    EXPECT_FALSE(OpenDocument().IsNew());
    EXPECT_EQ(refills_, 1);
    EXPECT_FALSE(IsDataChanged());
    EXPECT_TRUE(Cur() == FileImage());
    EXPECT_EQ(Cur().SettingsData.Option.TOT, Snapshot().SettingsData.Option.TOT);
    EXPECT_EQ(Cur().SettingsData.Tone5Data.Info[3].Valid, 0);
    EXPECT_EQ(Cur().SettingsData.OneKey.StatusInformation[2].Valid, 0);
    // Every stored field came back: saved again, the file is the same. (Entries not in use are
    // reset as the file is read, so a 5-Tone encode ID not in use loses its default tone length.)
    ASSERT_TRUE(OpenDocument().Save(path_, *FilesScratchSet(), messages_));
    EXPECT_EQ(ReadFile(path_), first);

    // Quiet: no success message.
    messages_.clear();
    ASSERT_TRUE(OpenDocument().Open(path_, true, FilesScratchSet(), ProgramProgress(), messages_));
    EXPECT_TRUE(messages_.texts().isEmpty());
}

TEST_F(DataFileIoTest, OpeningKeepsOnlyTheLowBitOfTheRingSettings) {
    Cur().SettingsData.Option.MsgRing = 3;
    Cur().SettingsData.Option.CallRing = 2;
    ASSERT_TRUE(OpenDocument().Save(path_, *FilesScratchSet(), messages_));
    ASSERT_TRUE(OpenDocument().Open(path_, true, FilesScratchSet(), ProgramProgress(), messages_));
    EXPECT_EQ(Cur().SettingsData.Option.MsgRing, 1);
    EXPECT_EQ(Cur().SettingsData.Option.CallRing, 0);
}

TEST_F(DataFileIoTest, ReadingAFileFillsOnlyTheScratchSet) {
    Cur().SettingsData.Option.TOT = 33;
    ASSERT_TRUE(OpenDocument().Save(path_, *FilesScratchSet(), messages_));
    Cur().SettingsData.Option.TOT = 1;
    FileImage().SettingsData.Option.TOT = 2;
    messages_.clear();
    captions_ = 0;
    const FileOpenResult read = ReadDataFile(path_, FilesScratchSet(), ProgramProgress(), messages_);
    ASSERT_TRUE(read.ok);
    EXPECT_EQ(read.from, OpenedFrom::OwnFile);
    EXPECT_EQ(FilesScratchSet()->SettingsData.Option.TOT, 33);
    EXPECT_EQ(Cur().SettingsData.Option.TOT, 1);
    EXPECT_EQ(FileImage().SettingsData.Option.TOT, 2);
    EXPECT_TRUE(messages_.texts().isEmpty());
    EXPECT_EQ(refills_, 0);
    EXPECT_EQ(captions_, 0);
}

// Files that cannot be opened: a message, and neither the working tables nor the file image move.
TEST_F(DataFileIoTest, FilesThatCannotBeOpenedChangeNothing) {
    ContactRecord& entry = Cur().RX_Contacts[41];   // a database record whose bytes are found below
    entry.ID = 42;
    entry.Valid = 1;
    entry.Code = 0xABCDEF;
    ASSERT_TRUE(OpenDocument().Save(path_, *FilesScratchSet(), messages_));
    const QByteArray good = ReadFile(path_);
    const QByteArray payload = PayloadOf(good);
    Cur().SettingsData.Option.TOT = 99;   // an unsaved edit survives a failed open
    Remember();
    ASSERT_TRUE(imageChanged_);

    const QString file = "\n\n" + QDir::toNativeSeparators(path_) + "\n";
    const QString damaged = GetLangText(99113) + file;
    auto version = [](const char* v) {
        return QStringLiteral("IsFileData_Ver_Error!\nSoft FileVersion:V1304\nOpen FileVersion:%1").arg(v);
    };
    QByteArray otherModel = payload;
    otherModel.replace(0, 8, QByteArray("TZ7020\0\0", 8));
    // A file of another band that fails late: the program keeps its own band limits.
    QByteArray otherBand = payload;
    otherBand.replace(8, 2, QByteArray("\x0e\x00", 2));
    // The database record numbered 1048575, beyond the table: found by the open, not when its page
    // is first shown.
    QByteArray beyondTable = payload;
    const qsizetype record = beyondTable.indexOf(QByteArray("\xEF\xCD\xAB\x2A\x00", 5));
    ASSERT_GE(record, 0);
    beyondTable[record + 3] = '\xFF';
    beyondTable[record + 4] = '\xFF';
    beyondTable[record + 5] = static_cast<char>(beyondTable[record + 5] | 0x0F);
    struct Case {
        const char* what;
        QByteArray file;
        QString message;
    } cases[] = {
        {"newer version", Container("V1305", payload), version("V1305")},
        {"refused older version", Container("V1230", payload), version("V1230")},
        {"one byte more in the payload", Container("V1304", payload + '\0'), "Get_FileData_Ver_Error"},
        {"one byte less in the payload", Container("V1304", payload.chopped(1)), "Get_FileData_Ver_Error"},
        {"another band, one byte less", Container("V1304", otherBand.chopped(1)), "Get_FileData_Ver_Error"},
        {"a database record beyond the table", Container("V1304", beyondTable), "Get_FileData_Ver_Error"},
        {"trailer differs", good.chopped(1) + '5',
         damaged + "The version text at its end differs from the one at its start: the file is cut short or damaged."},
        {"no container: the older layout", QByteArray(5000, '\x01'),
         damaged + "The file is not a data file of this program, nor of a model whose files it can open."},
        {"another model", Container("V1304", otherModel),
         damaged + "The file was written for another model (\"TZ7020\"), which this program cannot open."},
        {"empty file", QByteArray(), damaged + "The file is empty."},
    };
    for (const Case& c : cases) {
        WriteFile(path_, c.file);
        messages_.clear();
        EXPECT_FALSE(OpenDocument().Open(path_, false, FilesScratchSet(), ProgramProgress(), messages_)) << c.what;
        EXPECT_EQ(messages_.texts(), QStringList{c.message}) << c.what;
        for (const MsgRequest& m : messages_.shown()) EXPECT_EQ(m.icon, MsgIcon::Exclamation) << c.what;
        ExpectNothingChanged(c.what);
    }
    EXPECT_EQ(refills_, 0);
    QFile::remove(path_);
    messages_.clear();
    EXPECT_FALSE(OpenDocument().Open(path_, false, FilesScratchSet(), ProgramProgress(), messages_));
    ASSERT_EQ(messages_.texts().size(), 1);
    EXPECT_TRUE(messages_.texts()[0].startsWith(damaged));   // and the system's reason after it
}

TEST_F(DataFileIoTest, OpenReadsIntoTheScratchSetItIsGivenAndAFailedOneLeavesBothSets) {
    Cur().SettingsData.Option.TOT = 33;
    ASSERT_TRUE(OpenDocument().Save(path_, *FilesScratchSet(), messages_));
    const QByteArray good = ReadFile(path_);
    // The program's spare set is not the one given: a loader reaching for it would lose this mark.
    FilesScratchSet()->SettingsData.Option.TOT = 7;
    std::unique_ptr<Codeplug> scratch = Codeplug::Create();
    const Codeplug* given = scratch.get();
    const Codeplug* formerImage = &FileImage();
    Cur().SettingsData.Option.TOT = 1;
    Progress progress;
    ASSERT_TRUE(OpenDocument().Open(path_, true, scratch, progress, messages_));
    // The set read into became the file image; the former image came back in its place.
    EXPECT_EQ(&FileImage(), given);
    EXPECT_EQ(scratch.get(), formerImage);
    EXPECT_EQ(FileImage().SettingsData.Option.TOT, 33);
    EXPECT_EQ(Cur().SettingsData.Option.TOT, 33);
    EXPECT_EQ(FilesScratchSet()->SettingsData.Option.TOT, 7);

    Cur().SettingsData.Option.TOT = 99;   // an unsaved edit
    Remember();
    struct Case {
        const char* what;
        QByteArray file;
    } cases[] = {
        {"own model, one byte less in the payload", Container("V1304", PayloadOf(good).chopped(1))},
        {"no container: the older layout", QByteArray(5000, '\x01')},
    };
    for (const Case& c : cases) {
        WriteFile(path_, c.file);
        const Codeplug* image = &FileImage();
        messages_.clear();
        EXPECT_FALSE(OpenDocument().Open(path_, true, scratch, progress, messages_)) << c.what;
        EXPECT_EQ(&FileImage(), image) << c.what;
        ExpectNothingChanged(c.what);
        EXPECT_EQ(FilesScratchSet()->SettingsData.Option.TOT, 7) << c.what;
    }
}

TEST_F(DataFileIoTest, TruncatedAndRandomFilesGiveAMessageAndChangeNothing) {
    ASSERT_TRUE(OpenDocument().Save(path_, *FilesScratchSet(), messages_));
    const QByteArray good = ReadFile(path_);
    const QByteArray payload = PayloadOf(good);
    Cur().SettingsData.Alert.AnaKind = 3;
    Remember();

    std::mt19937 rng(2024);
    std::vector<QByteArray> files;
    // Cut containers, and whole containers around cut payloads.
    for (int n : {0, 3, 5, 8, 9, 12, 20, 23, 40}) files.push_back(good.left(n));
    for (int i = 0; i < 24; ++i) {
        const int n = static_cast<int>(rng() % static_cast<unsigned>(payload.size()));
        files.push_back(Container("V1304", payload.left(n)));
    }
    // Random bytes, bare and behind a valid head.
    for (int i = 0; i < 12; ++i) {
        QByteArray noise(static_cast<int>(rng() % 600), '\0');
        for (char& ch : noise) ch = static_cast<char>(rng());
        files.push_back(noise);
        files.push_back(Container("V1304", payload.left(14) + noise));
    }
    for (size_t k = 0; k < files.size(); ++k) {
        WriteFile(path_, files[k]);
        messages_.clear();
        EXPECT_FALSE(OpenDocument().Open(path_, false, FilesScratchSet(), ProgramProgress(), messages_)) << k;
        EXPECT_EQ(messages_.texts().size(), 1) << k;
        ExpectNothingChanged(QString::number(k));
    }
}

TEST_F(DataFileIoTest, AfterASaveTheFileImageHoldsTheWholeWorkingDatabase) {
    // The save finds the entries that differ from the image while it writes them; whatever the
    // edits, the image is the working database afterwards, byte for byte.
    ContactDatabase& db = Cur().RX_Contacts;
    const int32_t last = db.size() - 1;
    const auto inUse = [](ContactRecord& r, int32_t index, const char* name) {
        r.ID = index + 1;
        r.Code = index + 100;
        r.Valid = 1;
        r.Name = name;
    };
    const std::vector<std::pair<const char*, std::function<void()>>> edits = {
        {"nothing", [] {}},
        {"first entry", [&] { inUse(db[0], 0, "First"); }},
        {"first and last entries", [&] { inUse(db[0], 0, "Again"), inUse(db[last], last, "Last"); }},
        {"an entry in between", [&] { inUse(db[4321], 4321, "Middle"); }},
        {"a free entry, not stored", [&] { db[77].Name = "stale", db[77].Valid = 0; }},
        {"an entry taken out of use", [&] { db[4321].Valid = 0; }},
    };
    for (const auto& [what, edit] : edits) {
        edit();
        ASSERT_TRUE(OpenDocument().Save(path_, *FilesScratchSet(), messages_)) << what;
        EXPECT_EQ(std::memcmp(FileImage().RX_Contacts.begin(), db.begin(),
                              static_cast<size_t>(db.size()) * sizeof(ContactRecord)),
                  0)
            << what;
        EXPECT_FALSE(IsDataChanged()) << what;
    }
}

TEST_F(DataFileIoTest, AnOpenedDatabaseKeepsItsPagesWhateverTheReadsAfterIt) {
    // An opened database decodes its pages on first use from the payload its open read. Reads after
    // it go to other memory: no file they read, good or damaged, shows in its entries.
    ContactDatabase& db = Cur().RX_Contacts;
    const int32_t entries[] = {0, 9000, db.size() - 1};
    const auto name = [&](const char* text) {
        for (const int32_t i : entries) {
            ContactRecord& r = db[i];
            r.ID = i + 1;
            r.Code = i + 100;
            r.Valid = 1;
            r.Name = text;
        }
    };
    const QString other = folder_.file("other.rdt");
    name("Other");
    ASSERT_TRUE(OpenDocument().Save(other, *FilesScratchSet(), messages_));
    name("Opened");
    ASSERT_TRUE(OpenDocument().Save(path_, *FilesScratchSet(), messages_));
    ASSERT_TRUE(OpenDocument().Open(path_, true, FilesScratchSet(), ProgramProgress(), messages_));
    ASSERT_GT(db.PagesPending(), 0);

    // The other file whole, into a set of its own, and cut short after its database.
    std::unique_ptr<Codeplug> scratch = Codeplug::Create();
    ASSERT_TRUE(ReadDataFile(other, scratch, ProgramProgress(), messages_).ok);
    const QString damaged = folder_.file("damaged.rdt");
    WriteFile(damaged, Container("V1304", PayloadOf(ReadFile(other)).chopped(1)));
    messages_.clear();
    EXPECT_FALSE(OpenDocument().Open(damaged, true, FilesScratchSet(), ProgramProgress(), messages_));

    const ContactDatabase& read = db;
    for (const int32_t i : entries) EXPECT_EQ(read[i].Name.Text(), QStringLiteral("Opened")) << "entry " << i;
    EXPECT_EQ(read[1].Valid, 0);
    EXPECT_EQ(std::as_const(scratch->RX_Contacts)[9000].Name.Text(), QStringLiteral("Other"));
}

TEST_F(DataFileIoTest, AFailedSaveKeepsTheOldFileAndTheQuestion) {
    ASSERT_TRUE(OpenDocument().Save(path_, *FilesScratchSet(), messages_));
    const QByteArray old = ReadFile(path_);

    // A value the file cannot hold ends the save before the file is touched, and is named.
    Cur().SettingsData.Alert.AlarmContact.Code = -5;
    messages_.clear();
    EXPECT_FALSE(OpenDocument().Save(path_, *FilesScratchSet(), messages_));
    ASSERT_EQ(messages_.texts().size(), 1);
    EXPECT_TRUE(messages_.texts()[0].startsWith(GetLangText(99170)));
    EXPECT_TRUE(messages_.texts()[0].contains(QDir::toNativeSeparators(path_)));
    EXPECT_TRUE(messages_.texts()[0].endsWith("\nAlert: CallCode = -5")) << messages_.texts()[0].toStdString();
    EXPECT_EQ(ReadFile(path_), old);
    EXPECT_TRUE(IsDataChanged());
    Cur().SettingsData.Alert.AlarmContact.Code = 5;

    // The same for a database entry: the save only borrows the working database and gives it back.
    ContactRecord& entry = Cur().RX_Contacts[7];
    entry.ID = 8;
    entry.Valid = 1;
    entry.Code = 0x1000000;
    entry.Name = "kept";
    messages_.clear();
    EXPECT_FALSE(OpenDocument().Save(path_, *FilesScratchSet(), messages_));
    ASSERT_EQ(messages_.texts().size(), 1);
    EXPECT_TRUE(messages_.texts()[0].contains("Contact database 8: Code")) << messages_.texts()[0].toStdString();
    EXPECT_EQ(&Cur().RX_Contacts[7], &entry);
    EXPECT_EQ(entry.Code, 0x1000000);
    EXPECT_EQ(entry.Name.Text(), "kept");
    EXPECT_EQ(ReadFile(path_), old);
    entry.Valid = 0;

    // A target that cannot be written: a warning that says so and names the file.
    OpenDocument().Reset(OpenDocument().Name(), true);
    captions_ = 0;
    path_ = folder_.file("no such folder/x.rdt");
    messages_.clear();
    EXPECT_FALSE(OpenDocument().Save(path_, *FilesScratchSet(), messages_));
    ASSERT_EQ(messages_.texts().size(), 1);
    EXPECT_TRUE(messages_.texts()[0].startsWith(GetLangText(99172) + "\n\n" + QDir::toNativeSeparators(path_) + "\n"));
    EXPECT_EQ(messages_.shown()[0].icon, MsgIcon::Exclamation);
    EXPECT_TRUE(IsDataChanged());
    EXPECT_TRUE(OpenDocument().IsNew());
    EXPECT_EQ(captions_, 0);
}

TEST_F(DataFileIoTest, NewBuildsTheSameCodeplugWhateverWasOpen) {
    Snapshot() = Cur();
    Cur().SettingsData.Alert.SMS_Str = "left over";
    Cur().LegacyList6[3].Valid = 1;
    Cur().RX_Contacts[499999].Valid = 1;
    Cur().ChannelDadas[17].Call_ID_Index = 5;
    Cur().APRS_Information.AprsRadioByte = 9;
    FileImage().MasterCodeData.Code = 42;
    OpenDocument().New(messages_);
    EXPECT_EQ(refills_, 1);
    EXPECT_TRUE(Cur() == Snapshot());
    EXPECT_TRUE(FileImage() == Snapshot());
    EXPECT_FALSE(IsDataChanged());
    EXPECT_TRUE(OpenDocument().IsNew());
    EXPECT_EQ(OpenDocument().Name(), "new.rdt");
}

namespace {

// A free database entry is all zero bytes; it used to be numbered with blank texts. The file is the
// same either way, and reads back with free entries all zero that write the same file again.
TEST_F(DataFileIoTest, FreeDatabaseEntriesNumberedOrZeroWriteTheSameFile) {
    ContactDatabase& db = Cur().RX_Contacts;
    for (int32_t i : {0, 4095, 250000, 499999}) {
        ContactRecord& r = db[i];
        r.ID = i + 1;
        r.Valid = 1;
        r.Code = 1000 + i;
        r.Name = QStringLiteral("N%1").arg(i);
        r.City = "";
        r.CallSign = "DL1AB";
        r.Prov = "";
        r.Country = "";
        r.Remarks = "";
        r.MyFriend = i == 250000 ? 1 : 0;
    }
    ASSERT_TRUE(OpenDocument().Save(path_, *FilesScratchSet(), messages_));
    const QByteArray zeroForm = ReadFile(path_);

    ContactRecord numbered;
    numbered.Name = "";
    numbered.City = "";
    numbered.CallSign = "";
    numbered.Prov = "";
    numbered.Country = "";
    numbered.Remarks = "";
    for (int32_t i = 0; i < db.size(); ++i) {
        if (db[i].Valid > 0) continue;
        db[i] = numbered;
        db[i].ID = i + 1;
        db[i].Code = i + 1;
    }
    ASSERT_TRUE(OpenDocument().Save(path_, *FilesScratchSet(), messages_));
    EXPECT_EQ(ReadFile(path_), zeroForm);

    const ContactDatabase written = db;
    ASSERT_TRUE(OpenDocument().Open(path_, true, FilesScratchSet(), ProgramProgress(), messages_));
    static const unsigned char zero[sizeof(ContactRecord)] = {};
    for (int32_t i = 0; i < db.size(); ++i) {
        if (written[i].Valid > 0) {
            ASSERT_TRUE(db[i] == written[i]) << "entry " << i;
        } else {
            ASSERT_EQ(std::memcmp(&db[i], zero, sizeof zero), 0) << "entry " << i;
        }
    }
    EXPECT_EQ(db[250000].MyFriend, 1);
    EXPECT_FALSE(IsDataChanged());
    ASSERT_TRUE(OpenDocument().Save(path_, *FilesScratchSet(), messages_));
    EXPECT_EQ(ReadFile(path_), zeroForm);
}

// A file opened again, or another file after it, gives both sets the database its bytes hold,
// whatever was written to the working or the image database in between and whichever entries
// differ between the files.
TEST_F(DataFileIoTest, EveryOpenGivesTheDatabaseOfItsFile) {
    ContactDatabase& db = Cur().RX_Contacts;
    const int32_t last = db.size() - 1;
    const auto use = [&](int32_t i, const char* name) {
        ContactRecord& r = db[i];
        r.ID = i + 1;
        r.Valid = 1;
        r.Code = 5000 + i;
        r.Name = name;
    };
    for (int32_t i : {0, 3, 16384, 250000, last}) use(i, "Base");
    db[3].MyFriend = 1;
    ASSERT_TRUE(OpenDocument().Save(path_, *FilesScratchSet(), messages_));
    const QByteArray base = ReadFile(path_);

    // Files whose databases differ from the first one's, each made from a copy of the working set.
    Snapshot() = Cur();
    const std::vector<std::pair<const char*, std::function<void()>>> variants = {
        {"first entry", [&] { use(0, "Other"); }},
        {"last entry", [&] { use(last, "Other"); }},
        {"an entry freed", [&] { db[16384] = ContactRecord{}; }},
        {"an entry taken into use", [&] { use(65535, "New"); }},
        {"a friend mark added", [&] { db[250000].MyFriend = 1; }},
        {"a friend mark removed", [&] { db[3].MyFriend = 0; }},
    };
    std::vector<std::pair<QString, QByteArray>> files;
    for (const auto& [what, edit] : variants) {
        edit();
        const QString path = folder_.file(QStringLiteral("variant%1.rdt").arg(files.size()));
        ASSERT_TRUE(OpenDocument().Save(path, *FilesScratchSet(), messages_)) << what;
        files.emplace_back(path, ReadFile(path));
        Cur() = Snapshot();
    }

    // What a full read of a file's payload gives the database. Right after the open nothing has
    // changed, and telling so decodes no page that the open left for later.
    const auto expectDatabaseOf = [&](const QByteArray& file, const std::string& what) {
        EXPECT_FALSE(IsDataChanged()) << what;
        EXPECT_GT(Cur().RX_Contacts.PagesPending(), 0) << what;
        const QByteArray payload = PayloadOf(file);
        FileCursor cursor(payload);
        PayloadWalkContext walk;
        ASSERT_TRUE(Get_FileData_Ver(cursor, FileVersion::CurrentText, Snapshot(), walk, messages_)) << what;
        EXPECT_TRUE(FileImage().RX_Contacts == Snapshot().RX_Contacts) << what;
        EXPECT_TRUE(Cur().RX_Contacts == Snapshot().RX_Contacts) << what;
        EXPECT_FALSE(IsDataChanged()) << what;
    };
    const auto open = [&](const QString& path, const std::string& what) {
        messages_.clear();
        ASSERT_TRUE(OpenDocument().Open(path, true, FilesScratchSet(), ProgramProgress(), messages_)) << what;
    };

    open(path_, "first open");
    expectDatabaseOf(base, "first open");
    open(path_, "the same file again");
    expectDatabaseOf(base, "the same file again");

    const std::vector<std::pair<const char*, std::function<void()>>> writes = {
        {"the working database edited", [&] { db[3].Name = "Edited"; }},
        {"a working entry freed", [&] { db[0] = ContactRecord{}; }},
        {"the image database edited", [] { FileImage().RX_Contacts[250000].Code = 7; }},
        {"the image database reset", [] { FileImage().RX_Contacts.Reset(); }},
    };
    for (const auto& [what, write] : writes) {
        write();
        open(path_, what);
        expectDatabaseOf(base, what);
    }
    for (size_t k = 0; k < files.size(); ++k) {
        open(files[k].first, variants[k].first);
        expectDatabaseOf(files[k].second, variants[k].first);
        open(path_, std::string("back from ") + variants[k].first);
        expectDatabaseOf(base, std::string("back from ") + variants[k].first);
    }

    // A file that fails after its database section, the same bytes as the open one's, changes nothing.
    db[3].Name = "Unsaved";
    Remember();
    WriteFile(path_, Container(FileVersion::CurrentText.toLatin1(), PayloadOf(base).chopped(1)));
    EXPECT_FALSE(OpenDocument().Open(path_, true, FilesScratchSet(), ProgramProgress(), messages_));
    ExpectNothingChanged("a damaged file");
    WriteFile(path_, base);
    open(path_, "after the damaged file");
    expectDatabaseOf(base, "after the damaged file");
}

TEST_F(DataFileIoTest, ASaveOfADatabaseLeftAsItWasWritesTheBytesOfAFreshCompression) {
    // A save keeps the database's compressed form for the next save of the same entries. Whatever
    // changed the entries in between, a save writes what compressing them afresh writes, and the
    // file reads back as they were.
    ContactDatabase& db = Cur().RX_Contacts;
    const auto inUse = [&db](int32_t index, const char* name) {
        ContactRecord& r = db[index];
        r.ID = index + 1;
        r.Code = index + 100;
        r.Valid = 1;
        r.Name = name;
    };
    inUse(5, "Zulu");
    const QString otherFile = folder_.file("other.rdt");
    ASSERT_TRUE(OpenDocument().Save(otherFile, *FilesScratchSet(), messages_));
    db[5] = ContactRecord{};
    inUse(0, "Alpha");
    inUse(2, "Gamma");
    db[2].MyFriend = 1;
    ContactDatabase other(db.size());
    other[1].ID = 2, other[1].Code = 7, other[1].Valid = 1, other[1].Name = "Other";
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"nothing", [] {}},
        {"saved right after an open",
         [&] { ASSERT_TRUE(OpenDocument().Open(path_, true, FilesScratchSet(), ProgramProgress(), messages_)); }},
        {"an entry renamed", [&] { db[2].Name = "Renamed"; }},
        {"an entry written through the table", [&] { db.begin()[0].Code = 4242; }},
        {"another database assigned", [&] { db = other; }},
        {"the databases exchanged", [&] { std::swap(db, other); }},
        {"the database reset", [&] { db.Reset(); }},
        {"an entry added after the reset", [&] { inUse(9, "Late"); }},
        {"another file opened",
         [&] { ASSERT_TRUE(OpenDocument().Open(otherFile, true, FilesScratchSet(), ProgramProgress(), messages_)); }},
    };
    for (const auto& [what, change] : changes) {
        change();
        std::vector<std::pair<int32_t, QString>> want;
        for (int32_t i = 0; i < 12; ++i)
            if (std::as_const(db)[i].Valid > 0)
                want.emplace_back(std::as_const(db)[i].Code, std::as_const(db)[i].Name.Text());
        ASSERT_TRUE(OpenDocument().Save(path_, *FilesScratchSet(), messages_)) << what;
        const QByteArray saved = ReadFile(path_);
        // Right after an open the list as read is written: no page is decoded for it.
        if (std::string_view(what) == "saved right after an open") {
            EXPECT_GT(db.PagesPending(), 0) << what;
        }
        ASSERT_TRUE(OpenDocument().Save(path_, *FilesScratchSet(), messages_)) << what;
        EXPECT_EQ(ReadFile(path_), saved) << what;
        (void)db.begin();   // handed out for writing: compressed afresh
        ASSERT_TRUE(OpenDocument().Save(path_, *FilesScratchSet(), messages_)) << what;
        EXPECT_EQ(ReadFile(path_), saved) << what;
        ASSERT_TRUE(OpenDocument().Open(path_, true, FilesScratchSet(), ProgramProgress(), messages_)) << what;
        std::vector<std::pair<int32_t, QString>> got;
        for (int32_t i = 0; i < 12; ++i)
            if (std::as_const(db)[i].Valid > 0)
                got.emplace_back(std::as_const(db)[i].Code, std::as_const(db)[i].Name.Text());
        EXPECT_EQ(got, want) << what;
    }
}

TEST_F(DataFileIoTest, ContactTextsTheStorageCannotHoldAreSavedAsQuestionMarksWithOneWarning) {
    // The contact database is always stored compressed, 7 bits a character.
    for (int i : {0, 1}) {
        ContactRecord& c = Cur().RX_Contacts[i];
        c.ID = i + 1;
        c.Valid = 1;
        c.Call_Type = 0;
        c.Code = 100 + i;
        c.Name = QString::fromUtf8("Grüße");
    }
    ASSERT_TRUE(OpenDocument().Save(path_, *FilesScratchSet(), messages_));
    ASSERT_EQ(messages_.texts().size(), 2);
    EXPECT_EQ(messages_.texts()[0], "Save File OK");
    EXPECT_TRUE(messages_.texts()[1].startsWith(u'2')) << messages_.texts()[1].toStdString();
    ASSERT_TRUE(OpenDocument().Open(path_, true, FilesScratchSet(), ProgramProgress(), messages_));
    EXPECT_EQ(Cur().RX_Contacts[0].Name.Text(), QStringLiteral("Gr??e"));
}

// Texts keep their bytes through an open and a save: blanks before the terminator, and bytes that
// the code page leaves undefined, in terminated and in fixed fields.
TEST_F(DataFileIoTest, OpenAndSaveKeepTheBytesOfTexts) {
    Cur().ChannelDadas[0].Name = "NAMEMARK1";
    Cur().ChannelDadas[1].Name = "NAMEMARK2";
    Cur().AesKeys[0].EMG_Key = "KEYMARK1";
    ASSERT_TRUE(OpenDocument().Save(path_, *FilesScratchSet(), messages_));
    struct Patch {
        QByteArray marker, bytes;
        QString text;
    };
    const Patch patches[] = {
        {"NAMEMARK1", "HELLO    ", "HELLO    "},
        {"NAMEMARK2",
         "\x81\x8D\x8F\x90\x9D"
         "abcd",
         QString::fromUtf16(u"\u0081\u008D\u008F\u0090\u009Dabcd")},
        {"KEYMARK1", "12 \x81\x9D 3 ", QString::fromUtf16(u"12 \u0081\u009D 3 ")},
    };
    QByteArray file = ReadFile(path_);
    for (const Patch& p : patches) {
        ASSERT_EQ(file.count(p.marker), 1) << p.marker.constData();
        file.replace(p.marker, p.bytes);
    }
    WriteFile(path_, file);

    messages_.clear();
    ASSERT_TRUE(OpenDocument().Open(path_, true, FilesScratchSet(), ProgramProgress(), messages_));
    EXPECT_EQ(Cur().ChannelDadas[0].Name.Text(), patches[0].text);
    EXPECT_EQ(Cur().ChannelDadas[1].Name.Text(), patches[1].text);
    EXPECT_EQ(Cur().AesKeys[0].EMG_Key.Text(), patches[2].text);
    ASSERT_TRUE(OpenDocument().Save(path_, *FilesScratchSet(), messages_));
    EXPECT_EQ(ReadFile(path_), file);
    EXPECT_FALSE(IsDataChanged());
}

// A file may hold values that the current layout cannot store. It opens; the save then names the
// record, the field and the value, and leaves the file as it was.
TEST_F(DataFileIoTest, AValueWithoutStoredFormIsNamedWhenTheSaveFails) {
    struct Case {
        const char* what;
        std::function<void()> make;   // writes the file at path_
        QString where;
    };
    const Case cases[] = {
        {"negative 4-byte frequency",
         [this] {
             Cur().ChannelDadas[0].RX_Fre = 412.34567;
             ASSERT_TRUE(OpenDocument().Save(path_, *FilesScratchSet(), messages_));
             QByteArray file = ReadFile(path_);
             ASSERT_EQ(file.count(Le32(41234567)), 1);
             WriteFile(path_, file.replace(Le32(41234567), Le32(-41234567)));
             messages_.clear();
         },
         "Channel 1: RX_Fre = -412.34567"},
        {"radio ID too wide for the compressed contact list",
         [this] {
             ContactRecord& c = Cur().Contacts[9];   // stored plain: the edition keeps full IDs
             c.Valid = 1;
             c.ID = 10;
             c.Code = 0x1000000;
             ASSERT_TRUE(OpenDocument().Save(path_, *FilesScratchSet(), messages_));
             Program().Edition = "Soft_English";   // this edition stores the list compressed
             messages_.clear();
         },
         "Contact 10: Code = 16777216"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OpenDocument().New(messages_);
        path_ = folder_.file("test.rdt");
        Program().Edition.clear();
        c.make();
        const QByteArray file = ReadFile(path_);
        ASSERT_TRUE(OpenDocument().Open(path_, false, FilesScratchSet(), ProgramProgress(), messages_));
        EXPECT_EQ(messages_.texts(), QStringList{"Load File OK"});
        messages_.clear();
        EXPECT_FALSE(OpenDocument().Save(path_, *FilesScratchSet(), messages_));
        ASSERT_EQ(messages_.texts().size(), 1);
        const QString text = messages_.texts()[0];
        EXPECT_TRUE(text.startsWith(GetLangText(99170))) << text.toStdString();
        EXPECT_FALSE(text.contains(GetLangText(99113)));
        EXPECT_TRUE(text.endsWith(QDir::toNativeSeparators(path_) + "\n" + c.where)) << text.toStdString();
        EXPECT_EQ(ReadFile(path_), file);
    }
}

// The contact database is compressed while the sections before it are written: a value without
// stored form is still named in file order, the contact list's before the database's.
TEST_F(DataFileIoTest, TheFirstValueWithoutStoredFormInFileOrderIsNamed) {
    const auto badCode = [](ContactRecord& c, int32_t id) {
        c.Valid = 1;
        c.ID = id;
        c.Code = 0x1000000;
    };
    struct Case {
        const char* what;
        bool list, database;
        const char* where;
    };
    const Case cases[] = {
        {"the database only", false, true, "Contact database 4001: Code = 16777216"},
        {"the list and the database", true, true, "Contact 10: Code = 16777216"},
    };
    ASSERT_TRUE(OpenDocument().Save(path_, *FilesScratchSet(), messages_));
    const QByteArray file = ReadFile(path_);
    Program().Edition = "Soft_English";   // the contact list is stored compressed
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OpenDocument().New(messages_);
        if (c.list) badCode(Cur().Contacts[9], 10);
        if (c.database) badCode(Cur().RX_Contacts[4000], 4001);
        messages_.clear();
        EXPECT_FALSE(OpenDocument().Save(path_, *FilesScratchSet(), messages_));
        ASSERT_EQ(messages_.texts().size(), 1);
        EXPECT_TRUE(messages_.texts()[0].endsWith(QDir::toNativeSeparators(path_) + "\n" + c.where))
            << messages_.texts()[0].toStdString();
        EXPECT_EQ(ReadFile(path_), file);
        EXPECT_TRUE(IsDataChanged());
    }
}

// A privacy key that its field cannot hold stops the save by name: its value reaches neither the
// message nor the log.
TEST_F(DataFileIoTest, APrivacyKeyWithoutStoredFormIsNamedButNeverShown) {
    path_ = folder_.file("keys.rdt");
    Cur().EMG_Codes[0].Code_N = 917503;
    Cur().EMG_Codes[0].Code_E = 4242;
    LogCapture log;
    EXPECT_FALSE(OpenDocument().Save(path_, *FilesScratchSet(), messages_));
    ASSERT_EQ(messages_.texts().size(), 1);
    const QString text = messages_.texts()[0];
    EXPECT_TRUE(text.endsWith("\nEncryption code 1: Code_N")) << text.toStdString();
    EXPECT_TRUE(log.all().contains("Encryption code 1: Code_N")) << log.all().toStdString();
    for (const char* secret : {"917503", "4242"}) {
        EXPECT_FALSE(text.contains(secret)) << secret;
        EXPECT_FALSE(log.all().contains(secret)) << secret;
    }
    EXPECT_FALSE(QFile::exists(path_));
}

// A warning that every entry of a list raises comes once per open or save, with the count.
TEST_F(DataFileIoTest, AWarningOfManyEntriesIsShownOnce) {
    const QString get = "File_Get_Byte_Data_Str Error";
    const QString set = "File_Set_Byte_Data_Str Error";
    for (int entries : {1, 128}) {
        SCOPED_TRACE(entries);
        OpenDocument().New(messages_);
        path_ = folder_.file("test.rdt");
        for (int i = 0; i < entries; ++i) {
            CB& b = Cur().CBs[static_cast<size_t>(i)];
            b.Valid = 1;
            b.Num = 0;   // a call ID of no length: each entry raises the text operations' warning
            b.CBName = QString("CB %1").arg(i);
        }
        const auto once = [entries](const QString& text) {
            return entries == 1 ? text : text + "\n\n" + GetLangText(99171).arg(entries);
        };
        messages_.clear();
        ASSERT_TRUE(OpenDocument().Save(path_, *FilesScratchSet(), messages_));
        EXPECT_EQ(messages_.texts(), (QStringList{once(set), "Save File OK"}));
        messages_.clear();
        ASSERT_TRUE(OpenDocument().Open(path_, false, FilesScratchSet(), ProgramProgress(), messages_));
        EXPECT_EQ(messages_.texts(), (QStringList{once(get), "Load File OK"}));
        EXPECT_EQ(Cur().CBs[static_cast<size_t>(entries - 1)].CBName.Text(), QString("CB %1").arg(entries - 1));
        messages_.clear();
        ASSERT_TRUE(OpenDocument().Open(path_, true, FilesScratchSet(), ProgramProgress(),
                                        messages_));   // the quiet open at start-up
        EXPECT_EQ(messages_.texts(), QStringList{once(get)});
    }
}

}   // namespace

TEST_F(DataFileIoTest, MembersPastTheirTablesAreDroppedAndTheOpenSaysSoOnceAfterItsOwnMessage) {
    Zone& zone = Cur().Zones[4];
    zone.Valid = 1;
    zone.ZoneName = "Net";
    zone.CH_Index.fill(-1);
    for (int16_t m : {int16_t{4000}, int16_t{0}, int16_t{5000}, int16_t{4001}})
        zone.CH_Index[static_cast<size_t>(zone.CH_Count++)] = m;
    ScanList& scan = Cur().Scans[0];
    scan.Valid = 1;
    scan.Name = "Sweep";
    scan.ChannelList2.CH_Index.fill(-1);
    const int16_t channels[] = {0, 4002, 4001, 1};
    const int16_t zones[] = {2, 7, 99, 29};
    for (int k = 0; k < 4; ++k) {
        scan.ChannelList2.CH_Index[static_cast<size_t>(k)] = channels[k];
        scan.ChannelList2.Zone_Index[static_cast<size_t>(k)] = zones[k];
    }
    scan.ChannelList2.CH_Count = 4;
    ASSERT_TRUE(OpenDocument().Save(path_, *FilesScratchSet(), messages_));

    for (bool quiet : {false, true}) {
        SCOPED_TRACE(quiet ? "quiet" : "with its message");
        OpenDocument().New(messages_);
        messages_.clear();
        ASSERT_TRUE(OpenDocument().Open(path_, quiet, FilesScratchSet(), ProgramProgress(), messages_));
        const QString said = GetLangText(99340).arg(2) + QStringLiteral("\n\n") + GetLangText(99341).arg(5).arg("Net") +
                             QStringLiteral(": 1\n") + GetLangText(99342).arg(1).arg("Sweep") + QStringLiteral(": 1");
        EXPECT_EQ(messages_.texts(), quiet ? QStringList{said} : (QStringList{"Load File OK", said}));
        // The VFO members stay; each scan-list member keeps its zone entry.
        const Zone& z = Cur().Zones[4];
        EXPECT_EQ(std::vector<int16_t>(z.CH_Index.begin(), z.CH_Index.begin() + z.CH_Count),
                  (std::vector<int16_t>{4000, 0, 4001}));
        const ChannelList2& m = Cur().Scans[0].ChannelList2;
        EXPECT_EQ(std::vector<int16_t>(m.CH_Index.begin(), m.CH_Index.begin() + m.CH_Count),
                  (std::vector<int16_t>{0, 4001, 1}));
        EXPECT_EQ(std::vector<int16_t>(m.Zone_Index.begin(), m.Zone_Index.begin() + m.CH_Count),
                  (std::vector<int16_t>{2, 99, 29}));
        // The file still holds them: the codeplug counts as changed.
        EXPECT_TRUE(IsDataChanged());
    }

    // A file without such members opens with its own message alone.
    OpenDocument().New(messages_);
    ASSERT_TRUE(OpenDocument().Save(path_, *FilesScratchSet(), messages_));
    messages_.clear();
    ASSERT_TRUE(OpenDocument().Open(path_, false, FilesScratchSet(), ProgramProgress(), messages_));
    EXPECT_EQ(messages_.texts(), QStringList{"Load File OK"});
}
