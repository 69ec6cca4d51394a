#include "files/data_file_io.h"

#include "app/bands.h"
#include "app/edition.h"
#include "app/lang_text.h"
#include "codeplug_env.h"
#include "files/change_detection.h"
#include "files/files_hooks.h"
#include "model/table_sets.h"
#include "support/fake_messages.h"
#include "support/temp_app_folder.h"

#include <QFile>
#include <gtest/gtest.h>

#include <random>

namespace {

QByteArray Le32(int32_t n) {
    QByteArray b;
    for (int i = 0; i < 4; ++i) b.append(static_cast<char>((n >> (8 * i)) & 0xFF));
    return b;
}

QByteArray ReadAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void WriteAll(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

// The payload of a container file.
QByteArray PayloadOf(const QByteArray& file) { return file.mid(9, file.size() - 14); }
QByteArray Container(const QByteArray& version, const QByteArray& payload) {
    return version + Le32(static_cast<int32_t>(payload.size())) + payload + version;
}

class DataFileIoTest : public ::testing::Test {
protected:
    void SetUp() override {
        UseTableSets();
        Edition.clear();
        hooks_ = GetFilesHooks();
        GetFilesHooks().ShowListByData = [this] { ++refills_; };
        GetFilesHooks().SetCaption = [this](const QString& caption) { caption_ = caption; };
        NewFileData();
        CurrentFileName = folder_.file("test.rdt");
        refills_ = 0;
    }
    void TearDown() override {
        GetFilesHooks() = hooks_;
        Edition.clear();
        ResetLangTextCache();
    }

    // Both sets as they are now, for UnchangedSince.
    void Remember() {
        Snapshot() = Cur();
        imageChanged_ = IsDataChanged();
    }
    // Neither the working tables nor the file image moved since Remember.
    void ExpectNothingChanged(const QString& what) {
        EXPECT_FALSE(CodeplugsDiffer(Cur(), Snapshot())) << what.toStdString();
        EXPECT_TRUE(Cur().SettingsData == Snapshot().SettingsData) << what.toStdString();
        EXPECT_EQ(IsDataChanged(), imageChanged_) << what.toStdString();
    }

    TempAppFolder folder_;
    FakeMessages messages_;
    FilesHooks hooks_;
    int refills_ = 0;
    QString caption_;
    bool imageChanged_ = false;
};

}  // namespace

TEST_F(DataFileIoTest, SavedDefaultCodeplugHasTheContainerAndHeadOfThisModel) {
    SetBandCode(5);
    NewFileData();
    CurrentFileName = folder_.file("default.rdt");
    ASSERT_TRUE(SaveFileData());
    EXPECT_EQ(messages_.texts(), QStringList{"Save File OK"});
    EXPECT_FALSE(NewFileFlag);
    EXPECT_TRUE(caption_.startsWith("TZ6240II[TZ6240II:")) << caption_.toStdString();
    EXPECT_TRUE(caption_.endsWith(":" + QDir::toNativeSeparators(CurrentFileName) + "]"));

    const QByteArray file = ReadAll(CurrentFileName);
    ASSERT_GT(file.size(), 14 + 15);
    EXPECT_EQ(file.left(5), "V1304");
    EXPECT_EQ(file.mid(5, 4), Le32(static_cast<int32_t>(file.size() - 14)));
    EXPECT_EQ(file.mid(9, 8), "TZ6240II");
    EXPECT_EQ(file.mid(17, 2), QByteArray("\x05\x00", 2));
    EXPECT_EQ(file.mid(19, 4), "V101");
    EXPECT_EQ(file.at(23), 0);   // edition flag: contact list stored plain
    EXPECT_EQ(file.right(5), "V1304");

    Edition = "Soft_English";
    ASSERT_TRUE(SaveFileData());
    EXPECT_EQ(ReadAll(CurrentFileName).at(23), 1);
    SetBandCode(0);
}

TEST_F(DataFileIoTest, SavingTwiceWritesTheSameBytesAndReopeningGivesTheSameCodeplug) {
    ASSERT_TRUE(SaveFileData());
    const QByteArray first = ReadAll(CurrentFileName);
    ASSERT_TRUE(SaveFileData());
    EXPECT_EQ(ReadAll(CurrentFileName), first);
    EXPECT_FALSE(IsDataChanged());

    // Edit stored fields, then open the file: the default codeplug again, unchanged.
    Snapshot() = Cur();
    Cur().SettingsData.Option.TOT = 12;
    Cur().SettingsData.Tone5Data.Info[3].Valid = 1;
    Cur().SettingsData.OneKey.StatusInformation[2].Valid = 1;
    ASSERT_TRUE(IsDataChanged());
    NewFileFlag = true;
    messages_.clear();
    ASSERT_TRUE(Open_Data_File(false));
    EXPECT_EQ(messages_.texts(), QStringList{"Load File OK"});
    EXPECT_FALSE(NewFileFlag);
    EXPECT_EQ(refills_, 1);
    EXPECT_FALSE(IsDataChanged());
    EXPECT_TRUE(Cur() == FileImage());
    EXPECT_EQ(Cur().SettingsData.Option.TOT, Snapshot().SettingsData.Option.TOT);
    EXPECT_EQ(Cur().SettingsData.Tone5Data.Info[3].Valid, 0);
    EXPECT_EQ(Cur().SettingsData.OneKey.StatusInformation[2].Valid, 0);
    // Every stored field came back: saved again, the file is the same. (Entries not in use are
    // reset as the file is read, so a 5-Tone encode ID not in use loses its default tone length.)
    ASSERT_TRUE(SaveFileData());
    EXPECT_EQ(ReadAll(CurrentFileName), first);

    // Quiet: no success message.
    messages_.clear();
    ASSERT_TRUE(Open_Data_File(true));
    EXPECT_TRUE(messages_.texts().isEmpty());
}

TEST_F(DataFileIoTest, OpeningKeepsOnlyTheLowBitOfTheRingSettings) {
    Cur().SettingsData.Option.MsgRing = 3;
    Cur().SettingsData.Option.CallRing = 2;
    ASSERT_TRUE(SaveFileData());
    ASSERT_TRUE(Open_Data_File(true));
    EXPECT_EQ(Cur().SettingsData.Option.MsgRing, 1);
    EXPECT_EQ(Cur().SettingsData.Option.CallRing, 0);
}

TEST_F(DataFileIoTest, LoadFileDataFillsTheImageAndTheWorkingTables) {
    Cur().SettingsData.Option.TOT = 33;
    ASSERT_TRUE(SaveFileData());
    Cur().SettingsData.Option.TOT = 1;
    FileImage().SettingsData.Option.TOT = 2;
    messages_.clear();
    ASSERT_TRUE(LoadFileData(CurrentFileName));
    EXPECT_EQ(Cur().SettingsData.Option.TOT, 33);
    EXPECT_EQ(FileImage().SettingsData.Option.TOT, 33);
    EXPECT_EQ(refills_, 0);
}

// Files that cannot be opened: a message, and neither the working tables nor the file image move.
TEST_F(DataFileIoTest, FilesThatCannotBeOpenedChangeNothing) {
    ASSERT_TRUE(SaveFileData());
    const QByteArray good = ReadAll(CurrentFileName);
    const QByteArray payload = PayloadOf(good);
    Cur().SettingsData.Option.TOT = 99;   // an unsaved edit survives a failed open
    Remember();
    ASSERT_TRUE(imageChanged_);

    const QString damaged = GetLangText(99113);
    auto version = [](const char* v) {
        return QStringLiteral("IsFileData_Ver_Error!\nSoft FileVersion:V1304\nOpen FileVersion:%1").arg(v);
    };
    QByteArray otherModel = payload;
    otherModel.replace(0, 8, QByteArray("TZ7020\0\0", 8));
    struct Case {
        const char* what;
        QByteArray file;
        QString message;
    } cases[] = {
        {"newer version", Container("V1305", payload), version("V1305")},
        {"refused older version", Container("V1230", payload), version("V1230")},
        {"one byte more in the payload", Container("V1304", payload + '\0'), "Get_FileData_Ver_Error"},
        {"one byte less in the payload", Container("V1304", payload.chopped(1)), "Get_FileData_Ver_Error"},
        {"trailer differs", good.chopped(1) + '5', damaged},
        {"no container: the older layout", QByteArray(5000, '\x01'), damaged},
        {"another model", Container("V1304", otherModel), damaged},
        {"empty file", QByteArray(), damaged},
    };
    for (const Case& c : cases) {
        WriteAll(CurrentFileName, c.file);
        messages_.clear();
        EXPECT_FALSE(Open_Data_File(false)) << c.what;
        EXPECT_EQ(messages_.texts(), QStringList{c.message}) << c.what;
        ExpectNothingChanged(c.what);
    }
    EXPECT_EQ(refills_, 0);
    QFile::remove(CurrentFileName);
    messages_.clear();
    EXPECT_FALSE(Open_Data_File(false));
    EXPECT_EQ(messages_.texts(), QStringList{damaged});
}

TEST_F(DataFileIoTest, TruncatedAndRandomFilesGiveAMessageAndChangeNothing) {
    ASSERT_TRUE(SaveFileData());
    const QByteArray good = ReadAll(CurrentFileName);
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
        WriteAll(CurrentFileName, files[k]);
        messages_.clear();
        EXPECT_FALSE(Open_Data_File(false)) << k;
        EXPECT_EQ(messages_.texts().size(), 1) << k;
        ExpectNothingChanged(QString::number(k));
    }
}

TEST_F(DataFileIoTest, AFailedSaveKeepsTheOldFileAndTheQuestion) {
    ASSERT_TRUE(SaveFileData());
    const QByteArray old = ReadAll(CurrentFileName);

    // A value the file cannot hold ends the save before the file is touched.
    Cur().SettingsData.Alert.AlarmContact.Code = -5;
    messages_.clear();
    EXPECT_FALSE(SaveFileData());
    ASSERT_EQ(messages_.texts().size(), 1);
    EXPECT_TRUE(messages_.texts()[0].startsWith(GetLangText(99113)));
    EXPECT_TRUE(messages_.texts()[0].contains(QDir::toNativeSeparators(CurrentFileName)));
    EXPECT_EQ(ReadAll(CurrentFileName), old);
    EXPECT_TRUE(IsDataChanged());
    Cur().SettingsData.Alert.AlarmContact.Code = 5;

    // The same for a database entry: the save only borrows the working database and gives it back.
    ContactRecord& entry = Cur().RX_Contacts[7];
    entry.Valid = 1;
    entry.Code = 0x1000000;
    entry.Name = "kept";
    messages_.clear();
    EXPECT_FALSE(SaveFileData());
    ASSERT_EQ(messages_.texts().size(), 1);
    EXPECT_TRUE(messages_.texts()[0].contains("Contact database 8: Code")) << messages_.texts()[0].toStdString();
    EXPECT_EQ(&Cur().RX_Contacts[7], &entry);
    EXPECT_EQ(entry.Code, 0x1000000);
    EXPECT_EQ(entry.Name.Text(), "kept");
    EXPECT_EQ(ReadAll(CurrentFileName), old);
    entry.Valid = 0;

    // A target that cannot be written: the message names the file.
    NewFileFlag = true;
    caption_.clear();
    CurrentFileName = folder_.file("no such folder/x.rdt");
    messages_.clear();
    EXPECT_FALSE(SaveFileData());
    ASSERT_EQ(messages_.texts().size(), 1);
    EXPECT_TRUE(messages_.texts()[0].contains("x.rdt"));
    EXPECT_TRUE(IsDataChanged());
    EXPECT_TRUE(NewFileFlag);
    EXPECT_TRUE(caption_.isEmpty());
}

TEST_F(DataFileIoTest, NewBuildsTheSameCodeplugWhateverWasOpen) {
    Snapshot() = Cur();
    Cur().SettingsData.Alert.SMS_Str = "left over";
    Cur().LegacyList6[3].Valid = 1;
    Cur().RX_Contacts[499999].Valid = 1;
    Cur().ChannelDadas[17].Call_ID_Index = 5;
    Cur().APRS_Information.AprsRadioByte = 9;
    FileImage().MasterCodeData.Code = 42;
    NewFileData();
    EXPECT_EQ(refills_, 1);
    EXPECT_TRUE(Cur() == Snapshot());
    EXPECT_TRUE(FileImage() == Snapshot());
    EXPECT_FALSE(IsDataChanged());
    EXPECT_TRUE(NewFileFlag);
    EXPECT_EQ(CurrentFileName, "new.rdt");
}

namespace {

TEST_F(DataFileIoTest, ContactTextsTheStorageCannotHoldAreSavedAsQuestionMarksWithOneWarning) {
    // The contact database is always stored compressed, 7 bits a character.
    for (int i : {0, 1}) {
        ContactRecord& c = Cur().RX_Contacts[i];
        c.Valid = 1;
        c.Call_Type = 0;
        c.Code = 100 + i;
        c.Name = QString::fromUtf8("Grüße");
    }
    ASSERT_TRUE(SaveFileData());
    ASSERT_EQ(messages_.texts().size(), 2);
    EXPECT_EQ(messages_.texts()[0], "Save File OK");
    EXPECT_TRUE(messages_.texts()[1].startsWith(u'2')) << messages_.texts()[1].toStdString();
    ASSERT_TRUE(Open_Data_File(true));
    EXPECT_EQ(Cur().RX_Contacts[0].Name.Text(), QStringLiteral("Gr??e"));
}

}  // namespace
