// Every family of the open command's registry through the same checks: the order File > Open asks
// them in, the model and version checks, the contact database a file brings replacing ours whole, the
// opened codeplug counting as unchanged, a second import giving what an import of the second file
// alone gives, damaged files changing nothing, and the writer adding only nodes the Standard import reads.
#include "import/siblings/sibling_registry.h"

#include "files/change_detection.h"
#include "files/files_hooks.h"
#include "import/siblings/tl720/tl720_payload.h"
#include "import/siblings/tz3910/tz3910_payload.h"
#include "import/siblings/tz6240/tz6240_payload.h"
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
#include <initializer_list>
#include <span>
#include <utility>
#include <vector>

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
    for (const SiblingFamilyFile& f : Families)
        EXPECT_TRUE(Sibling::FamilyNamed(QString::fromLatin1(f.family))) << f.family;
    EXPECT_FALSE(Sibling::FamilyNamed(QStringLiteral("TZ9999")));
}

// Every family of the registry has its rows in the tables of this suite.
template <class Row, size_t N>
bool HasRow(const Row (&rows)[N], const char* family) {
    for (const Row& r : rows)
        if (std::strcmp(r.family, family) == 0) return true;
    return false;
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

// A file of two channels, a zone and the lists a mutation test fills (version 0: the builder's own).
template <class Builder>
QByteArray WithMutationLists(int version, const QByteArray& channels, const QByteArray& zones) {
    Builder f;
    if (version) f.version = version;
    f.Set("channels", channels);
    f.Set("zones", zones);
    SetMutationLists(f);
    return f.File();
}

QByteArray Tz5130Damaged() {
    return WithMutationLists<Tz5130FileBuilder>(0, ChannelList({Tz5130Channel(0, 1244), Tz5130Channel(7, 1244)}),
                                                ZoneOfOne());
}

QByteArray ZfLn4Damaged() {
    return WithMutationLists<ZfLn4FileBuilder>(0, ChannelList({ZfLn4Channel(0, 1243), ZfLn4Channel(7, 1243)}),
                                               ZoneOfOne());
}

QByteArray Tz1750Damaged() {
    return WithMutationLists<Tz1750FileBuilder>(
        1260, PayloadBuilder().H(2, 2).Raw(Tz1750Channel(0, 1260)).Raw(Tz1750Channel(7, 1260)),
        PayloadBuilder().Raw(ZoneOfOne()).B(0));
}

QByteArray Tz7020Damaged() {
    PayloadBuilder scan;
    scan.B(1).B(3).Z(16, "S").Bs({0, 0}).W(0).W(0).Bs({0, 0, 0, 0, 0}).B(2).B(0).W(0).B(0).W(7);
    const std::pair<const char*, QByteArray> lists[] = {
        {"channels", PayloadBuilder().H(2, 2).Raw(Tz7020Channel(0, 1258)).Raw(Tz7020Channel(7, 1258))},
        {"persons", PayloadBuilder().B(1).B(4).H(3, 1234567).Z(16, "Me")},
        {"scans", scan},
        {"contacts",
         PayloadBuilder().Block(CompressedContact(1, 1, 0, 0, {"A"}) + CompressedContact(2, 2, 0, 0, {"B"}))},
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
    return WithMutationLists<Tw27FileBuilder>(
        1260, PayloadBuilder().H(2, 2).Raw(Tw27Channel(0, 1260)).Raw(Tw27Channel(7, 1260)), ZoneOfOne());
}

QByteArray Tz6240Damaged() {
    Tz3910Channel one;
    one.index = 3;
    Tz6240FileBuilder f;
    f.band = 14;
    return f.Set("channels", Tz6240ChannelSection(1304, {one})).File();
}

QByteArray Zfln4xDamaged() {
    Zfln4xFileBuilder f;
    f.version = 1269;
    f.Set("channels", ChannelList({Zfln4xChannel(0, 1269), Zfln4xChannel(7, 1269)}));
    f.Set("zones", ZoneOfOne());
    f.Set("callBook", PayloadBuilder().B(1).B(0).B(3).T(3, "123").Z(15, "Book"));
    f.Set("contacts",
          PayloadBuilder().Block(CompressedContact(1, 1, 0, 0, {"A"}) + CompressedContact(2, 2, 0, 0, {"B"})));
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
    {"TZ5130", Tz5130Damaged, 60, 61}, {"ZF_LN4", ZfLn4Damaged, 60, 61},      {"TZ1750", Tz1750Damaged, 40, 41},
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
    EXPECT_TRUE(SameSets(Cur(), FileImage()));
}

// Nothing of the first file survives the second import, in the database or elsewhere.
TEST_P(EveryFamily, ASecondImportEqualsAnImportOfTheSecondFileAlone) {
    const QByteArray second = File(CompressedContact(5, 1, 0, 0, {"Only"}));
    ASSERT_TRUE(Open(second));
    CopySet(Snapshot(), Cur());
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
        EXPECT_TRUE(SameSets(Cur(), Snapshot()));   // the databases, once: comparing them per mutant is slow
    }
    EXPECT_GT(files, 0);
}

// The family as a test name (letters and digits only).
template <class Param>
std::string FamilyName(const ::testing::TestParamInfo<Param>& info) {
    std::string name = info.param.family;
    for (char& c : name)
        if (c == '_') c = 'x';
    return name;
}

INSTANTIATE_TEST_SUITE_P(Registry, EveryFamily, ::testing::ValuesIn(Families.begin(), Families.end()),
                         FamilyName<SiblingFamilyFile>);

// A file with one entry in every list, and the nodes of the family's tree the Standard import does
// not read (fields of the sibling with none of ours, which the import passes over).
struct WriterCase {
    const char* family;
    void (*fill)(VersionedFileBuilder& f);
    std::pair<QByteArray, QByteArray> (*file)(void (*fill)(VersionedFileBuilder& f));
    QStringList unread;
};

// The payload and version text of the family's file with the family's own lists, after the lists
// of the versioned families (SetEveryListOnce) where `everyList`.
template <class Builder, bool everyList = true>
std::pair<QByteArray, QByteArray> EveryList(void (*fill)(VersionedFileBuilder& f)) {
    Builder f;
    if (everyList) SetEveryListOnce(f);
    fill(f);
    return {f.Payload(), f.VersionText()};
}
template <class Builder>
std::pair<QByteArray, QByteArray> OwnLists(void (*fill)(VersionedFileBuilder& f)) {
    return EveryList<Builder, false>(fill);
}

// The TZ3910 frame's lists: a radio ID, a zone and a scan list (zone attributes from 1041, scan
// bytes from 1046), a call-book entry, a compressed contact, a database record with its friend mark,
// an FM channel and a repeater offset.
QByteArray Tz3910IdsZonesScans(int version) {
    PayloadBuilder b;
    b.B(1).B(3).H(3, 1234567).Z(26, "Own");
    b.B(1).B(7).B(1).W(12).W(0).W(0).Z(16, "Seven");
    if (version >= 1041) b.B(0x77);
    b.B(1).B(0).Z(16, "Scan").Bs({1, 2}).W(3).W(4).Bs({5, 6, 7, 8, 9});
    if (version >= 1046) b.Bs({10, 11, 12});
    return b.B(1).B(2).W(4001);
}
QByteArray Tz3910Contacts(int version) {
    const QByteArray contact = CompressedContact(1, 1, 0, 0, {"A"}) + QByteArray(1, '\0');
    const QByteArray record = CompressedContact(1234567, 5, 1, 2, {"AB"}) + QByteArray(1, '\0');
    PayloadBuilder b;
    b.B(1).B(5).B(3).Raw("123").Z(15, "Book");
    b.H(3, contact.size()).Raw(contact).H(version >= 1035 ? 4 : 3, record.size()).Raw(record);
    return b.H(2, 1).H(3, 4);
}
QByteArray Tz3910Small(int version, int melodiesFrom = 1051) {
    return Tz3910SmallTables(version, PayloadBuilder().B(1).B(4).B(1).H(2, 10110),
                             PayloadBuilder().B(1).B(5).H(3, 60000), melodiesFrom);
}

// The channels' emergency fields of the families that have them, which have none of ours.
const QStringList EmergencyFields = {"Channel/CH/NormalEmgCode", "Channel/CH/mul_emg", "Channel/CH/random_emg"};
// The TZ3910 line's keys beyond PF1 to PF3, which have none of ours, and its channels' auto_scan.
const QStringList TheLineKeysAndAutoScan = {"Option/PF4_S", "Option/PF5_S", "Option/PF6_S",        "Option/PA_S",
                                            "Option/PB_S",  "Option/PC_S",  "Option/PD_S",         "Option/PF4_L",
                                            "Option/PF5_L", "Option/PF6_L", "Option/PA_L",         "Option/PB_L",
                                            "Option/PC_L",  "Option/PD_L",  "Channel/CH/auto_scan"};

const WriterCase WriterCases[] = {
    {"TZ5130",
     [](VersionedFileBuilder& f) {
         f.Set("channels", ChannelList({Tz5130Channel(0, 1244)}));
         f.Set("persons", PayloadBuilder().B(1).B(0).H(3, 1).Z(16, "Me"));
         f.Set("zones", ZoneOfOne());
     },
     EveryList<Tz5130FileBuilder>,
     {"Channel/CH/rec_only"}},
    {"ZF_LN4",
     [](VersionedFileBuilder& f) {
         f.Set("channels", ChannelList({ZfLn4Channel(0, 1243)}));
         f.Set("persons", PayloadBuilder().B(1).B(0).H(3, 1).Z(16, "Me"));
         f.Set("zones", ZoneOfOne());
         f.Set("roaming", PayloadBuilder().Bs({0, 0}).H(2, 1).W(0).F(4, 5, 439).F(4, 5, 431).Bs({1, 1}).Z(16, "R"));
     },
     EveryList<ZfLn4FileBuilder>,
     {"Option/ResetEn", "Option/TimeTotForbid"}},
    {"TZ1750",
     [](VersionedFileBuilder& f) {
         f.Set("channels", PayloadBuilder().H(2, 1).Raw(Tz1750Channel(0, 1293)));
         f.Set("persons", PayloadBuilder().B(1).B(3).H(3, 123456).Raw("ABCDEFGHIJKLMNOP").Z(10, "QR"));
         f.Set("zones", PayloadBuilder().B(1).B(7).B(2).W(4).W(1).W(0).W(1).Z(16, "Z").B(1));
         f.Set("roamChannels", PayloadBuilder().H(2, 1).W(0).F(4, 5, 430).F(4, 5, 435).Bs({1, 1}).Z(16, "W"));
         f.Set("roamZones", PayloadBuilder().H(2, 1).W(0).Z(16, "R").B(1).B(0));
     },
     EveryList<Tz1750FileBuilder>, EmergencyFields},
    {"TZ7020",
     [](VersionedFileBuilder& f) {
         f.Set("channels", PayloadBuilder().H(2, 1).Raw(Tz7020Channel(5, 1323)));
         f.Set("persons", PayloadBuilder().B(1).B(4).H(3, 1234567).Z(16, "Me"));
         // Zones with their hide bytes and second lists, scan lists with their extension bytes.
         f.Set("zones", PayloadBuilder().B(1).B(2).B(0).W(0).W(1).Z(16, "Two").B(0x22).W(1).W(7));
         f.Set("scans", PayloadBuilder()
                            .B(1)
                            .B(0)
                            .Z(16, "S")
                            .Bs({0, 0})
                            .W(0)
                            .W(0)
                            .Bs({0, 0, 0, 0, 0})
                            .Bs({1, 2, 3})
                            .B(1)
                            .B(0)
                            .W(5));
         f.Set("callBook", PayloadBuilder().B(1).B(0).B(3).T(3, "123").Z(15, "Book"));
         f.Set("contacts", PayloadBuilder().H(2, 1).Block(CompressedContact(1, 1, 0, 0, {"A"})));   // counted
         f.Set("dbCount", PayloadBuilder().H(3, 500000));
         f.Set("database", PayloadBuilder().Block(CompressedContact(9, 5, 0, 0, {"D"})));
         f.Set("fm", PayloadBuilder().B(1).B(5).B(1).H(2, 8750).Z(16, "Radio"));
         f.Set("tone2Decodes", PayloadBuilder().B(1).B(2).H(2, 10000).H(2, 12000).B(0).Z(16, "T"));
         f.Set("roamChannels", PayloadBuilder().H(2, 1).W(0).F(4, 5, 430).F(4, 5, 435).Bs({1, 1}).Z(16, "W"));
         f.Set("amData", PayloadBuilder().W(1).W(3).B(1).F(4, 5, 118.1).Z(16, "Air"));
         f.Set("relays", PayloadBuilder().H(2, 1).H(2, 7).B(1).H(2, 0));
     },
     OwnLists<Tz7020FileBuilder>, EmergencyFields},
    {"TW27",
     [](VersionedFileBuilder& f) {
         f.Set("channels", PayloadBuilder().H(2, 1).Raw(Tw27Channel(0, 1306)));
         f.Set("persons", PayloadBuilder().B(1).B(0).H(3, 1).Z(26, "Me"));
         f.Set("zones", PayloadBuilder().Raw(ZoneOfOne()).B(0).W(0));
         f.Set("roamChannels", PayloadBuilder().H(2, 1).W(0).F(4, 5, 430).F(4, 5, 435).Bs({1, 1}).Z(16, "W"));
         f.Set("roamZones", PayloadBuilder().H(2, 1).W(0).Z(16, "R").B(1).B(0));
     },
     EveryList<Tw27FileBuilder>, EmergencyFields},
    {"TZ6240",
     [](VersionedFileBuilder& f) {
         const int v = f.version;
         f.Set("channels", Tz6240ChannelSection(v, {Tz3910Channel{}}));
         f.Set("idsZonesScans", Tz6240IdsZonesScans(v, "Own"));
         f.Set("contacts", Tz6240Contacts(v, CompressedContact(1, 1, 0, 0, {"A"}) + QByteArray(1, '\0'),
                                          CompressedContact(9, 5, 0, 0, {"D"}) + QByteArray(1, '\0')));
         f.Set("smallTables", Tz3910Small(v, 1295));
         f.Set("aprs", Tz6240Aprs(v, PayloadBuilder().H(2, 1).Raw(Tz6240RoamingChannel(v, 4)),
                                  PayloadBuilder().H(2, 1).W(1).Z(16, "Z").B(1).B(4)));
     },
     OwnLists<Tz6240FileBuilder>, EmergencyFields},
    {"ZFLN4X",
     [](VersionedFileBuilder& f) {
         f.Set("channels", ChannelList({Zfln4xChannel(2, 1274)}));
         f.Set("persons", PayloadBuilder().B(1).B(249).H(3, 123456).Z(26, "A name of twenty-six chars"));
         f.Set("zones", ZoneOfOne());
         f.Set("roaming", PayloadBuilder().Bs({0, 0}).H(2, 1).W(0).F(4, 5, 439).F(4, 5, 431).Bs({1, 1}).Z(16, "R"));
         f.Set("romaZones", PayloadBuilder().H(2, 1).W(1).Z(16, "R").B(1).B(4));
     },
     EveryList<Zfln4xFileBuilder>,
     {"Channel/CH/NormalEmgCode", "Channel/CH/rec_only"}},
    {"TL720",
     [](VersionedFileBuilder& f) {
         const int v = f.version;
         f.Set("channels", Tl720ChannelSection(v, {Tz3910Channel{}}));
         f.Set("idsZonesScans", Tz3910IdsZonesScans(v));
         f.Set("contacts", Tz3910Contacts(v));
         f.Set("smallTables", Tz3910Small(v));
     },
     OwnLists<Tl720FileBuilder>, TheLineKeysAndAutoScan},
    {"TZ3910",
     [](VersionedFileBuilder& f) {
         const int v = f.version;
         f.Set("channels", Tz3910ChannelSection(v, {Tz3910Channel{}}));
         f.Set("idsZonesScans", Tz3910IdsZonesScans(v));
         f.Set("contacts", Tz3910Contacts(v));
         f.Set("smallTables", Tz3910Small(v));
     },
     OwnLists<Tz3910FileBuilder>, TheLineKeysAndAutoScan},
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

INSTANTIATE_TEST_SUITE_P(Registry, WriterNodes, ::testing::ValuesIn(WriterCases), FamilyName<WriterCase>);

// What the model and version checks of a family answer: 0 taken, 1 another family's, 2 a model
// version we cannot read (models); 3 a version outside the family's range, refused with a message
// naming the newest one we read ("Soft FileVersion"), 1 a text that is no version (versions).
struct ModelRow {
    QString model, version;
    int16_t result;
};
struct VersionRow {
    const char* version;
    int16_t result;
};
struct FamilyChecks {
    const char* family;
    const char* newest;
    int first, last, refused;   // the versions read: first to last but `refused`
    std::vector<ModelRow> models;
    std::vector<VersionRow> versions;
};

const QChar Nul(0);

const FamilyChecks Checks[] = {
    {"TZ5130",
     "V1244",
     1231,
     1244,
     0,
     {{"TZ5130E ", "V102", 0},
      {QStringLiteral("TZ5130E") + Nul, "V100", 0},
      {"TZ5130E", QStringLiteral("V101") + Nul, 0},
      {"TZ5130E", "V103", 2},
      {"TZ5130", "V102", 1},
      {"ZF-LN4", "V102", 1}},
     {{"V1231", 0}, {"V1244", 0}, {"V1245", 3}, {"V1230", 3}, {"v1244", 1}, {"V12A4", 1}}},
    {"ZF_LN4",
     "V1243",
     1231,
     1243,
     0,
     {{"ZF-LN4  ", "V102", 0},
      {"ZF-LN4", "V100", 0},
      {"ZF_LN4", "V102", 1},
      {"ZF-LN4", "V103", 2},
      {"ZFLN4X", "V102", 1}},
     {{"V1231", 0}, {"V1243", 0}, {"V1230", 3}, {"V1244", 3}, {"", 1}, {"X1243", 1}}},
    {"TZ1750",
     "V1292",
     1231,
     1293,
     0,
     {{QStringLiteral("TZ1750  "), "V100", 0},
      {QStringLiteral("TZ1750") + Nul + Nul, "V102", 0},
      {QStringLiteral("tz1750  "), "V100", 1},
      {QStringLiteral("TZ1750 ") + Nul, "V100", 1},   // the blank stays before the NUL
      {QStringLiteral("TZ1750  "), "V103", 2}},
     {{"V1231", 0}, {"V1293", 0}, {"V1294", 3}, {"V1230", 3}, {"V1220", 3}, {"v1231", 1}}},
    {"TZ7020",
     "V1323",
     1231,
     1323,
     0,
     {{QStringLiteral("TZ7020") + Nul + Nul, "V102", 0},
      {"TZ7020", "V100", 0},
      {"TZ7020", "V103", 2},
      {"TZ1750", "V102", 1}},
     {{"V1231", 0}, {"V1323", 0}, {"V1324", 3}, {"V1230", 3}, {"V1220", 3}, {"v1323", 1}, {"V13x3", 1}}},
    {"TW27",
     "V1306",
     1231,
     1306,
     0,
     {{QStringLiteral("TW27M") + Nul + Nul + Nul, "V100", 0},
      {"TW27M   ", "V101", 0},
      {"TW27M", QStringLiteral("V102") + Nul, 0},
      {"TW27M   ", "V103", 2},
      {"TW27M", "", 2},
      {"TW27MX  ", "V100", 1},
      {"TZ5130E ", "V102", 1},
      {" TW27M  ", "V100", 1}},
     {{"V1307", 3},
      {"V1230", 3},
      {"V1220", 3},
      {"V0000", 3},
      {"X1306", 1},
      {"V13a6", 1},
      {"v1306", 1},
      {"V130", 1},
      {"", 1}}},
    {"TZ6240",
     "V1304",
     1231,
     1304,
     0,
     {{QStringLiteral("TZ6240") + Nul + Nul, "V102", 0},
      {"TZ6240  ", "V101", 0},
      {"TZ6240", "V100", 0},
      {"TZ6240", "V110", 2},
      {"TZ6240II", "V102", 1},
      {"VE62402 ", "V102", 1},
      {"tz6240", "V102", 1}},
     {{"V1231", 0}, {"V1268", 0}, {"V1304", 0}, {"V1230", 3}, {"V1305", 3}, {"V1057", 3}, {"v1304", 1}, {"V13O4", 1}}},
    {"ZFLN4X",
     "V1274",
     1231,
     1274,
     0,
     {{"ZFLN4X  ", "V101", 0}, {"ZFLN4X", "V100", 0}, {"ZF-LN4X", "V102", 1}, {"ZFLN4X", "V103", 2}},
     {{"V1231", 0}, {"V1274", 0}, {"V1230", 3}, {"V1275", 3}, {"1274", 1}}},
    {"TL720",
     "V1028",
     1000,
     1028,
     1007,
     {{"TL720   ", "V102", 0},
      {QStringLiteral("TL720") + Nul + Nul + Nul, "V100", 0},
      {"TL720", "V101", 0},
      {"TL720", "V110", 2},
      {"TL720", "V111", 2},
      {"TL720X", "V102", 1},
      {"TZ3910", "V102", 1}},
     {{"V1000", 0}, {"V1006", 0}, {"V1008", 0}, {"V1028", 0}, {"V1007", 3}, {"V1029", 3}, {"V0999", 3}, {"V999", 1}}},
    {"TZ3910",
     "V1057",
     1000,
     1057,
     1007,
     {{QStringLiteral("TZ3910") + Nul + Nul, "V102", 0},
      {"TZ3910  ", "V110", 0},
      {"TZ3910", "V111", 0},
      {"TZ3910", "V103", 2},
      {"tz3910", "V102", 1},
      {"TZ6240", "V102", 1}},
     {{"V1000", 0}, {"V1006", 0}, {"V1008", 0}, {"V1057", 0}, {"V1007", 3}, {"V1058", 3}, {"V1304", 3}, {"V999", 1}}},
};

class ModelAndVersion : public ::testing::TestWithParam<FamilyChecks> {};

TEST_P(ModelAndVersion, ChecksAnswerAndRefuseNamingBothVersions) {
    const FamilyChecks& c = GetParam();
    const Sibling::TableFamily* family = Sibling::FamilyNamed(QString::fromLatin1(c.family));
    ASSERT_TRUE(family);
    for (const ModelRow& m : c.models)
        EXPECT_EQ(Sibling::ModelCheck(*family, m.model, m.version), m.result)
            << (m.model + '/' + m.version).toStdString();
    for (const VersionRow& v : c.versions) {
        SCOPED_TRACE(v.version);
        FakeMessages messages;
        EXPECT_EQ(Sibling::ShownVersionCheck(*family, QString::fromLatin1(v.version), messages), v.result);
        const QString refusal = QStringLiteral("IsFileData_Ver_Error!\r\nSoft FileVersion:%1\r\nOpen FileVersion:%2")
                                    .arg(QLatin1String(c.newest), QLatin1String(v.version));
        EXPECT_EQ(messages.texts(), v.result == 3 ? QStringList{refusal} : QStringList{});
    }
}

// Every version of the family's range is read, and no version around it.
TEST_P(ModelAndVersion, EveryVersionOfTheRangeAndNoOtherIsRead) {
    const FamilyChecks& c = GetParam();
    const Sibling::TableFamily* family = Sibling::FamilyNamed(QString::fromLatin1(c.family));
    ASSERT_TRUE(family);
    FakeMessages messages;
    for (int v = c.first - 40; v <= c.last + 20; ++v) {
        const bool read = v >= c.first && v <= c.last && v != c.refused;
        EXPECT_EQ(Sibling::ShownVersionCheck(*family, QStringLiteral("V%1").arg(v, 4, 10, QChar('0')), messages),
                  read ? 0 : 3)
            << v;
    }
}

INSTANTIATE_TEST_SUITE_P(Registry, ModelAndVersion, ::testing::ValuesIn(Checks), FamilyName<FamilyChecks>);

// The families of the TZ3910 frame, every version they accept: a file of two channels (the second
// one's index right after the first one's last byte) opens; one byte more than the smallest file fails.
struct VersionSweep {
    const char* family;
    int first, last, refused;
    QByteArray (*file)(int version, std::initializer_list<Tz3910Channel> channels);
    QByteArray (*smallest)(int version);
};

const VersionSweep Sweeps[] = {
    {"TZ6240", Tz6240::FirstVersion, Tz6240::LastVersion, 0,
     [](int v, std::initializer_list<Tz3910Channel> channels) {
         return Tz6240FileBuilder(v).Set("channels", Tz6240ChannelSection(v, channels)).File();
     },
     [](int v) { return Tz3910File(v, Tz6240FileBuilder(v).Payload() + QByteArray(1, '\0')); }},
    {"TL720", Tl720::FirstVersion, Tl720::LastVersion, Tl720::RefusedVersion,
     [](int v, std::initializer_list<Tz3910Channel> channels) {
         return Tz3910File(v, Tl720SmallestPayload(v, 0, "V102", Tl720ChannelSection(v, channels)));
     },
     [](int v) { return Tz3910File(v, Tl720SmallestPayload(v) + QByteArray(1, '\0')); }},
    {"TZ3910", 1000, 1057, Tz3910::RefusedVersion,
     [](int v, std::initializer_list<Tz3910Channel> channels) {
         return Tz3910File(v, Tz3910SmallestPayload(v, "V102", Tz3910ChannelSection(v, channels)));
     },
     [](int v) { return Tz3910File(v, Tz3910SmallestPayload(v) + QByteArray(1, '\0')); }},
};

class EveryVersion : public SiblingFileTest, public ::testing::WithParamInterface<VersionSweep> {
protected:
    void RegisterFamilies(FilesHooks& hooks) override { RegisterOnly(hooks, {"TZ6240", "TL720", "TZ3910"}); }
};

TEST_P(EveryVersion, OpensAndOneByteMoreFails) {
    const VersionSweep& s = GetParam();
    Tz3910Channel second;
    second.index = 1;
    second.rx = QByteArray::fromHex("F596A802");   // 446.03125 MHz
    for (int v = s.first; v <= s.last; ++v) {
        if (v == s.refused) continue;
        SCOPED_TRACE(v);
        messages_.clear();
        EXPECT_TRUE(Open(s.file(v, {Tz3910Channel{}, second})));
        EXPECT_EQ(messages_.texts(), QStringList{"Load File OK"});
        EXPECT_DOUBLE_EQ(Cur().ChannelDadas[0].RX_Fre, 446.00625);
        EXPECT_DOUBLE_EQ(Cur().ChannelDadas[1].RX_Fre, 446.03125);
        messages_.clear();
        EXPECT_FALSE(Open(s.smallest(v)));
        EXPECT_EQ(messages_.texts(), QStringList{"Get_FileData_Ver_Error"});
    }
}

INSTANTIATE_TEST_SUITE_P(Registry, EveryVersion, ::testing::ValuesIn(Sweeps), FamilyName<VersionSweep>);

TEST(SiblingRegistry, EveryFamilyHasItsRowsInTheSuitesTables) {
    for (const SiblingFamilyFile& f : Families) {
        EXPECT_TRUE(HasRow(DamagedFiles, f.family)) << f.family;
        EXPECT_TRUE(HasRow(WriterCases, f.family)) << f.family;
        EXPECT_TRUE(HasRow(Checks, f.family)) << f.family;
    }
}

}   // namespace
}   // namespace sibling_registry_test
