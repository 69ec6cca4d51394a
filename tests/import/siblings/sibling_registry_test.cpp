// Every family of the open command's registry through the same checks: the order File > Open asks
// them in, the contact database a file brings replacing ours whole, the opened codeplug counting as
// unchanged, and a second import giving what an import of the second file alone gives.
#include "import/siblings/sibling_registry.h"

#include "files/change_detection.h"
#include "files/files_hooks.h"
#include "import/siblings/versioned_import.h"
#include "model/codeplug.h"
#include "model/table_sets.h"
#include "siblings_env.h"
#include "support/payload_builder.h"
#include "support/sibling_family_files.h"

#include <gtest/gtest.h>

#include <span>

namespace sibling_registry_test {
namespace {

const std::span<const SiblingFamilyFile> Families = SiblingFamilyFiles();

TEST(SiblingRegistry, FileOpenAsksTheFamiliesInTheProgramsOrder) {
    FilesHooks hooks;
    Sibling::RegisterSiblingImporters(hooks);
    Sibling::RegisterSiblingImporters(hooks);   // a second time changes nothing
    QStringList order;
    for (const SiblingImporter& s : hooks.siblings) order << s.family;
    QStringList expected;
    for (const SiblingFamilyFile& f : Families) expected << QString::fromLatin1(f.family);
    EXPECT_EQ(order, expected);
    EXPECT_EQ(hooks.legacySibling.family, "TZ5130");
    EXPECT_TRUE(hooks.legacySibling.Load);
    for (const SiblingFamilyFile& f : Families) EXPECT_TRUE(Sibling::FamilyNamed(QString::fromLatin1(f.family))) << f.family;
    EXPECT_FALSE(Sibling::FamilyNamed(QStringLiteral("TZ9999")));
}

class EveryFamily : public SiblingFileTest, public ::testing::WithParamInterface<SiblingFamilyFile> {
protected:
    void RegisterFamilies(FilesHooks& hooks) override { Sibling::RegisterSiblingImporters(hooks); }
    void TearDown() override {
        SiblingFileTest::TearDown();
        GetFilesHooks().legacySibling = {};
    }
    QByteArray File(const QByteArray& records) const { return GetParam().withDatabase(records); }
};

bool AllZero(const ContactRecord& r) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(&r);
    for (size_t i = 0; i < sizeof r; ++i)
        if (bytes[i] != 0) return false;
    return true;
}

// Entries of ours the file does not store end up free, as New leaves them (all zero), wherever they
// lie; the file's records are the database's only ones.
TEST_P(EveryFamily, TheFilesContactDatabaseReplacesOursWhole) {
    for (int32_t i : {0, 2, 250000, 499999}) {
        ContactRecord& c = Cur().RX_Contacts[i];
        c.Valid = 1;
        c.ID = i + 1;
        c.Code = 9000000 + i;
        c.Name = "Previous";
    }
    ASSERT_TRUE(Open(File(CompressedContact(4242, 3, 0, 0, {"Kept"}) + CompressedContact(77, 2, 0, 0, {"Second"}))))
        << messages_.texts().join('|').toStdString();
    EXPECT_EQ(messages_.texts(), QStringList{"Load File OK"});
    const ContactDatabase& db = Cur().RX_Contacts;
    EXPECT_EQ(db[2].Code, 4242);
    EXPECT_EQ(db[2].Name.Text(), "Kept");
    EXPECT_EQ(db[1].Code, 77);
    for (int32_t i : {0, 3, 250000, 499999}) EXPECT_TRUE(AllZero(db[i])) << i;
    EXPECT_TRUE(FileImage().RX_Contacts == db);
}

// Nothing was edited after the open: Open, New or Exit ask no save question.
TEST_P(EveryFamily, AnOpenedFileCountsAsUnchanged) {
    Cur().SettingsData.Option.MsgRing = 0;
    ASSERT_TRUE(Open(File(CompressedContact(4242, 3, 0, 0, {"Kept"}))));
    EXPECT_FALSE(IsDataChanged());
    EXPECT_TRUE(Cur() == FileImage());
}

// Nothing of the first file survives the second import, in the database or elsewhere.
TEST_P(EveryFamily, ASecondImportEqualsAnImportOfTheSecondFileAlone) {
    const QByteArray second = File(CompressedContact(5, 1, 0, 0, {"Only"}));
    ASSERT_TRUE(Open(second));
    Snapshot() = Cur();
    ASSERT_TRUE(Open(File(CompressedContact(4242, 3, 0, 0, {"First"}) + CompressedContact(6, 150000, 0, 0, {"Far"}))));
    ASSERT_TRUE(Open(second));
    EXPECT_FALSE(CodeplugsDiffer(Cur(), Snapshot()));
    EXPECT_TRUE(Cur().RX_Contacts == Snapshot().RX_Contacts);
}

std::string FamilyName(const ::testing::TestParamInfo<SiblingFamilyFile>& info) {
    std::string name = info.param.family;
    for (char& c : name)
        if (c == '_') c = 'x';
    return name;
}

INSTANTIATE_TEST_SUITE_P(Registry, EveryFamily, ::testing::ValuesIn(Families.begin(), Families.end()), FamilyName);

}  // namespace
}  // namespace sibling_registry_test
