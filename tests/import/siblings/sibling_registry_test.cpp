// Every family of the open command's registry through the same checks: the order File > Open asks
// them in, the contact database a file brings replacing ours whole, the opened codeplug counting as
// unchanged, and a second import giving what an import of the second file alone gives.
#include "import/siblings/sibling_registry.h"

#include "files/change_detection.h"
#include "files/files_hooks.h"
#include "import/siblings/versioned_import.h"
#include "import/standard/standard_tree.h"
#include "model/codeplug.h"
#include "model/table_sets.h"
#include "siblings_env.h"
#include "support/payload_builder.h"
#include "support/sibling_family_files.h"
#include "support/tl720_file_builder.h"
#include "support/tw27_file_builder.h"
#include "support/tz1750_file_builder.h"
#include "support/tz3910_file_builder.h"
#include "support/tz5130_file_builder.h"
#include "support/tz6240_file_builder.h"
#include "support/tz7020_file_builder.h"
#include "support/zf_ln4_file_builder.h"
#include "support/zfln4x_file_builder.h"
#include "versioned_file_test.h"

#include <gtest/gtest.h>

#include <cstring>
#include <span>
#include <utility>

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

// A file of a family to damage: short, so that the mutants land in every section, with a record in
// each kind of list; how many flips and cuts, and how many mutants at least must fail.
struct DamagedFile {
    const char* family;
    QByteArray (*file)();
    int flips;
    int minFailed;
};

QByteArray ZoneOfOne() { return PayloadBuilder().B(1).B(0).B(1).W(0).W(0).W(1).Z(16, "Z"); }

QByteArray Tz5130Damaged() {
    Tz5130FileBuilder f;
    f.Set("channels", ChannelList({Tz5130Channel(0, 1244), Tz5130Channel(7, 1244)}));
    f.Set("zones", ZoneOfOne());
    SetMutationLists(f);
    return f.File();
}

QByteArray ZfLn4Damaged() {
    ZfLn4FileBuilder f;
    f.Set("channels", ChannelList({ZfLn4Channel(0, 1243), ZfLn4Channel(7, 1243)}));
    f.Set("zones", ZoneOfOne());
    SetMutationLists(f);
    return f.File();
}

QByteArray Tz1750Damaged() {
    Tz1750FileBuilder f;
    f.version = 1260;
    f.Set("channels", PayloadBuilder().H(2, 2).Raw(Tz1750Channel(0, 1260)).Raw(Tz1750Channel(7, 1260)));
    f.Set("zones", PayloadBuilder().Raw(ZoneOfOne()).B(0));
    SetMutationLists(f);
    return f.File();
}

QByteArray Tz7020Damaged() {
    PayloadBuilder scan;
    scan.B(1).B(3).Z(16, "S").Bs({0, 0}).W(0).W(0).Bs({0, 0, 0, 0, 0}).B(2).B(0).W(0).B(0).W(7);
    const std::pair<const char*, QByteArray> lists[] = {
        {"channels", PayloadBuilder().H(2, 2).Raw(Tz7020Channel(0, 1258)).Raw(Tz7020Channel(7, 1258))},
        {"persons", PayloadBuilder().B(1).B(4).H(3, 1234567).Z(16, "Me")},
        {"scans", scan},
        {"contacts", PayloadBuilder().Block(CompressedContact(1, 1, 0, 0, {"A"}) + CompressedContact(2, 2, 0, 0, {"B"}))},
        {"database", PayloadBuilder().Block(CompressedContact(9, 5, 0, 0, {"D"}))},
        {"tone2Decodes", PayloadBuilder().B(1).B(2).H(2, 10000).H(2, 12000).B(0).Z(16, "T")},
        {"roamChannels", PayloadBuilder().H(2, 1).W(0).F(4, 5, 430).F(4, 5, 435).Bs({1, 1}).Z(16, "W")},
    };
    Tz7020FileBuilder f;
    f.version = 1258;   // before the key tables
    for (const auto& [name, bytes] : lists) f.Set(name, bytes);
    return f.File();
}

// The tail tables of the newest version.
QByteArray Tz7020LateDamaged() {
    Tz7020FileBuilder f;
    f.Set("amData", PayloadBuilder().W(1).W(3).B(1).F(4, 5, 118.1).Z(16, "Air"));
    f.Set("relays", PayloadBuilder().H(2, 1).H(2, 7).B(1).H(2, 0));
    return f.File();
}

QByteArray Tw27Damaged() {
    Tw27FileBuilder f;
    f.version = 1260;
    f.Set("channels", PayloadBuilder().H(2, 2).Raw(Tw27Channel(0, 1260)).Raw(Tw27Channel(7, 1260)));
    f.Set("zones", ZoneOfOne());
    SetMutationLists(f);
    return f.File();
}

QByteArray Tz6240Damaged() {
    Tz3910Channel one;
    one.index = 3;
    SiblingPieces p;
    p.channels = Tz6240ChannelSection(1304, {one});
    p.head = Tz6240Head(1304, 14);
    return Tz3910File(1304, Tz6240Payload(1304, p));
}

QByteArray Zfln4xDamaged() {
    Zfln4xFileBuilder f;
    f.version = 1269;
    f.Set("channels", ChannelList({Zfln4xChannel(0, 1269), Zfln4xChannel(7, 1269)}));
    f.Set("zones", ZoneOfOne());
    f.Set("callBook", PayloadBuilder().B(1).B(0).B(3).T(3, "123").Z(15, "Book"));
    f.Set("contacts", PayloadBuilder().Block(CompressedContact(1, 1, 0, 0, {"A"}) + CompressedContact(2, 2, 0, 0, {"B"})));
    f.Set("romaZones", PayloadBuilder().H(2, 1).W(0).Z(16, "R").B(2).Bs({0, 1}));
    return f.File();
}

QByteArray Tl720Damaged() {
    Tz3910Channel one;
    one.index = 3;
    return Tz3910File(1028, Tl720SmallestPayload(1028, 5, "V102", Tl720ChannelSection(1028, {one})));
}

QByteArray Tz3910Damaged() {
    return Tz3910File(1057, Tz3910SmallestPayload(1057, "V102", Tz3910ChannelSection(1057, {Tz3910Channel{}})));
}

const DamagedFile DamagedFiles[] = {
    {"TZ5130", Tz5130Damaged, 60, 61}, {"ZF_LN4", ZfLn4Damaged, 60, 61},     {"TZ1750", Tz1750Damaged, 40, 41},
    {"TZ7020", Tz7020Damaged, 40, 41}, {"TZ7020", Tz7020LateDamaged, 40, 41}, {"TW27", Tw27Damaged, 40, 41},
    {"TZ6240", Tz6240Damaged, 60, 1},  {"ZFLN4X", Zfln4xDamaged, 60, 61},     {"TL720", Tl720Damaged, 60, 1},
    {"TZ3910", Tz3910Damaged, 60, 1},
};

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

// Damaged copies fail or open, never crash, and one that fails leaves the codeplug and the file
// image as the last good open left them.
TEST_P(EveryFamily, DamagedFilesFailOrOpenAndAFailedOneChangesNothing) {
    int files = 0;
    for (const DamagedFile& d : DamagedFiles) {
        if (std::strcmp(d.family, GetParam().family) != 0) continue;
        ++files;
        EXPECT_GE(OpenMutants(d.file(), d.flips, d.flips), d.minFailed);
        EXPECT_TRUE(Cur() == Snapshot());   // the databases, once: comparing them per mutant is slow
    }
    EXPECT_GT(files, 0);
}

std::string FamilyName(const ::testing::TestParamInfo<SiblingFamilyFile>& info) {
    std::string name = info.param.family;
    for (char& c : name)
        if (c == '_') c = 'x';
    return name;
}

INSTANTIATE_TEST_SUITE_P(Registry, EveryFamily, ::testing::ValuesIn(Families.begin(), Families.end()), FamilyName);

// A file with one entry in every list, and the nodes of the family's tree the Standard import does
// not read (fields of the sibling with none of ours, which the import passes over).
struct WriterCase {
    const char* family;
    void (*fill)(VersionedFileBuilder& f);
    std::pair<QByteArray, QByteArray> (*file)(void (*fill)(VersionedFileBuilder& f));
    QStringList unread;
};

// The payload and version text of the family's file with every list once and the family's own.
template <class Builder>
std::pair<QByteArray, QByteArray> EveryList(void (*fill)(VersionedFileBuilder& f)) {
    Builder f;
    SetEveryListOnce(f);
    fill(f);
    return {f.Payload(), f.VersionText()};
}

const WriterCase WriterCases[] = {
    {"TZ5130",
     [](VersionedFileBuilder& f) {
         f.Set("channels", ChannelList({Tz5130Channel(0, 1244)}));
         f.Set("persons", PayloadBuilder().B(1).B(0).H(3, 1).Z(16, "Me"));
         f.Set("zones", ZoneOfOne());
     },
     EveryList<Tz5130FileBuilder>, {"Channel/CH/rec_only"}},
    {"ZF_LN4",
     [](VersionedFileBuilder& f) {
         f.Set("channels", ChannelList({ZfLn4Channel(0, 1243)}));
         f.Set("persons", PayloadBuilder().B(1).B(0).H(3, 1).Z(16, "Me"));
         f.Set("zones", ZoneOfOne());
         f.Set("roaming", PayloadBuilder().Bs({0, 0}).H(2, 1).W(0).F(4, 5, 439).F(4, 5, 431).Bs({1, 1}).Z(16, "R"));
     },
     EveryList<ZfLn4FileBuilder>, {"Option/ResetEn", "Option/TimeTotForbid"}},
    {"TW27",
     [](VersionedFileBuilder& f) {
         f.Set("channels", PayloadBuilder().H(2, 1).Raw(Tw27Channel(0, 1306)));
         f.Set("persons", PayloadBuilder().B(1).B(0).H(3, 1).Z(26, "Me"));
         f.Set("zones", PayloadBuilder().Raw(ZoneOfOne()).B(0).W(0));
         f.Set("roamChannels", PayloadBuilder().H(2, 1).W(0).F(4, 5, 430).F(4, 5, 435).Bs({1, 1}).Z(16, "W"));
         f.Set("roamZones", PayloadBuilder().H(2, 1).W(0).Z(16, "R").B(1).B(0));
     },
     EveryList<Tw27FileBuilder>, {"Channel/CH/NormalEmgCode", "Channel/CH/mul_emg", "Channel/CH/random_emg"}},
};

class WriterNodes : public ::testing::TestWithParam<WriterCase> {};

TEST_P(WriterNodes, EveryNodeTheWriterAddsIsOneTheStandardImportReads) {
    UseTableSets();
    const WriterCase& c = GetParam();
    const auto [payload, version] = c.file(c.fill);
    const Sibling::TableFamily* family = Sibling::FamilyNamed(QString::fromLatin1(c.family));
    ASSERT_TRUE(family);
    FakeMessages messages;
    FileCursor cursor(payload);
    Sibling::Records& records = TestRecords(*family);
    ASSERT_TRUE(Sibling::ParseVersionedPayload(*family, cursor, QString::fromLatin1(version), records, messages))
        << messages.texts().join('|').toStdString();
    StandardTree tree;
    Sibling::WriteVersionedStandard(*family, records, tree);
    const QStringList unknown = UnknownStandardNodes(tree);
    EXPECT_EQ(unknown, c.unread) << unknown.join(' ').toStdString();
}

std::string WriterCaseName(const ::testing::TestParamInfo<WriterCase>& info) {
    std::string name = info.param.family;
    for (char& ch : name)
        if (ch == '_') ch = 'x';
    return name;
}

INSTANTIATE_TEST_SUITE_P(Registry, WriterNodes, ::testing::ValuesIn(WriterCases), WriterCaseName);

}  // namespace
}  // namespace sibling_registry_test
