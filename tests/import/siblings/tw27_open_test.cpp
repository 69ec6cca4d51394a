// Opening TW27 data files through the open command: the import into the working codeplug, the
// Standard sections, and what a refused or damaged file leaves.
#include "import/siblings/tw27/tw27_import.h"

#include "app/lang_text.h"
#include "files/data_file_io.h"
#include "import/siblings/tw27/tw27_payload.h"
#include "model/codeplug.h"
#include "model/table_sets.h"
#include "siblings_env.h"
#include "support/payload_builder.h"
#include "support/tw27_file_builder.h"
#include "versioned_file_test.h"

#include <gtest/gtest.h>

namespace tw27_open_test {
namespace {

// The records a TW27 parse fills, which At reads after Parse.
Sibling::Records& FamilyRecords() { return TestRecords(Tw27::Tables()); }

// The versioned-file fixture with only the TW27 tables.
class Tw27OpenTest : public VersionedFileTest {
protected:
    Tw27OpenTest() : VersionedFileTest({Tw27::Tables}) {}
};

TEST_F(Tw27OpenTest, OpenImportsIntoTheWorkingCodeplugWithTheFilesBand) {
    // Band 3, channel 5 at 145.525 MHz, a zone, the sample contacts, an fm section and Beep set in
    // the option section.
    Tw27FileBuilder f;
    f.band = 3;
    f.Set("channels", PayloadBuilder().H(2, 1).Raw(Tw27Channel(5, 1306, 145.525, "Sibling")));
    f.Set("zones", PayloadBuilder().B(1).B(0).B(2).W(5).W(5).W(0).W(1).Z(16, "Z").B(0).W(0));
    SetOpenSampleContacts(f);
    f.Set("fm", PayloadBuilder().B(1).B(100).B(1).Raw(QByteArray::fromHex("2E22")));
    QByteArray option = f.Section("option");
    option[0] = 1;   // Beep
    f.Set("option", option);
    // Beep and Band are cleared first, so reading 1 and 3 afterwards shows that both came from the
    // file.
    Cur().SettingsData.Option.Beep = 0;
    Cur().SettingsData.Band = 0;
    ASSERT_NO_FATAL_FAILURE(ExpectOpenSample(f.File(), 87.5));
    EXPECT_EQ(Cur().SettingsData.Option.Beep, 1);
    EXPECT_EQ(Cur().SettingsData.Band, 3);
}

TEST_F(Tw27OpenTest, RefusedAndDamagedFilesChangeNothingNotEvenTheBand) {
    // The working codeplug and the file image both start at band 1, and every refused file below
    // names band 5.
    Cur().SettingsData.Band = 1;
    FileImage().SettingsData.Band = 1;
    Tw27FileBuilder newer;
    newer.version = 1307;
    newer.band = 5;
    Tw27FileBuilder longer;
    longer.band = 5;
    // Three extra zero bytes in privatesRx leave one byte more than the layout reads.
    longer.Set("privatesRx", QByteArray(3, '\0'));
    Tw27FileBuilder scan51;
    scan51.band = 5;
    PayloadBuilder scan;
    // A scan list with a member count of 51, then 51 members of one byte and one word each.
    scan.B(1).B(0).Z(16, "S").Bs({0, 0}).W(0).W(0).Bs({0, 0, 0, 0, 0}).B(51);
    for (int i = 0; i < 51; ++i) scan.B(0).W(0);
    scan51.Set("scans", scan);
    // The version refusal names V1306 as the newest the family reads; the other two files get the
    // layout error.
    ExpectRefused({
        {"newer version", newer.File(), {"IsFileData_Ver_Error!\r\nSoft FileVersion:V1306\r\nOpen FileVersion:V1307"}},
        {"one byte more", longer.File(), {"Get_FileData_Ver_Error"}},
        {"51 scan members", scan51.File(), {"Get_FileData_Ver_Error"}},
    });
    // Band stays 1 even though each file names band 5.
    EXPECT_EQ(Cur().SettingsData.Band, 1);
}

// A band code we have no band for would leave no frequency valid: the open codeplug keeps its band.
TEST_F(Tw27OpenTest, ABandCodeWithoutABandOfOursKeepsTheOpenCodeplugsBand) {
    // With codes 18 and 20 the file opens, but the working codeplug and the file image both keep
    // band 2.
    for (int band : {18, 20}) {
        SCOPED_TRACE(band);
        Tw27FileBuilder f;
        f.band = static_cast<int16_t>(band);
        Cur().SettingsData.Band = 2;
        ASSERT_TRUE(Open(f.File()));
        EXPECT_EQ(Cur().SettingsData.Band, 2);
        EXPECT_EQ(FileImage().SettingsData.Band, 2);
    }
}

TEST_F(Tw27OpenTest, LaterSectionsOfTheirVersions) {
    Tw27FileBuilder f;
    f.version = 1233;   // roaming channels without CC and slot
    // One roaming channel, number 5, receiving at 430 and sending at 435, with no CC or slot bytes
    // in this version.
    f.Set("roamChannels", PayloadBuilder().H(2, 1).W(5).F(4, 5, 430).F(4, 5, 435));
    // One offset record, number 7, whose three bytes read as an offset of 1.0.
    f.Set("offsets", PayloadBuilder().B(1).B(7).Raw(QByteArray::fromHex("A08601")));
    ASSERT_TRUE(Parse(f));
    // CC and slot come out as 16 and 2 although the file holds neither.
    EXPECT_EQ(At("Wander", 5, "CC").I, 16);
    EXPECT_EQ(At("Wander", 5, "Slot").I, 2);
    EXPECT_DOUBLE_EQ(At("Wander", 5, "TX_Freq").D, 435.0);
    EXPECT_DOUBLE_EQ(At("AutoRepFreqs", 7, "Offset").D, 1.0);

    f.version = 1291;   // three zones, their hide bytes in zone order
    PayloadBuilder zones;
    zones.B(3);
    // Zones 9, 2 and 4 in that order, then the hide bytes 1, 0, 1.
    for (int z : {9, 2, 4}) zones.B(z).B(0).W(0).W(1).Z(16, "Z");
    zones.Bs({1, 0, 1});
    f.Set("zones", zones);
    f.Set("roamChannels", PayloadBuilder().H(2, 0));
    f.Set("offsets", PayloadBuilder().B(0));
    QByteArray aprs = f.Section("aprsExt");
    aprs[4] = 0x34;   // DigiUpId, after AprsUpKind, DigiAprsUpDate, DigiUpNum, DigiUpAttr
    aprs[5] = 0x12;
    f.Set("aprsExt", aprs);
    ASSERT_TRUE(Parse(f));
    // The hide bytes go to the zones in order of their numbers (2, 4, 9), not in file order: zone
    // 2 gets 1, zone 4 gets 0 and zone 9 gets 1.
    EXPECT_EQ(At("Zone", 2, "hide").I, 1);
    EXPECT_EQ(At("Zone", 4, "hide").I, 0);
    EXPECT_EQ(At("Zone", 9, "hide").I, 1);
    // The bytes 0x34 then 0x12 read low byte first as 0x1234, which is 4660.
    EXPECT_EQ(At("APRS", 0, "DigiUpId").I, 4660);

    // One roam zone with 65 members; this makes the parse of the 1291 file fail.
    f.Set("roamZones", PayloadBuilder().H(2, 1).W(0).Z(16, "R").B(65).Raw(QByteArray(65, '\0')));
    EXPECT_FALSE(Parse(f));
}

TEST_F(Tw27OpenTest, KeyTablesAndZoneBarsHaveTheirVersionsLengths) {
    struct Case {
        int version;
        const char* section;
        int bytes;
    } cases[] = {{1261, "aesKeys", 8670}, {1271, "aesKeys", 16830}, {1293, "zoneBars", 192}, {1294, "zoneBars", 384}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        Tw27FileBuilder f;
        f.version = c.version;
        f.Set(c.section, QByteArray(c.bytes, '\0'));
        EXPECT_TRUE(Parse(f));
        // One byte short of the version's length fails.
        f.Set(c.section, QByteArray(c.bytes - 1, '\0'));
        EXPECT_FALSE(Parse(f));
    }
}

TEST_F(Tw27OpenTest, PrivateContactsAtMost1000) {
    for (int n : {1000, 1001}) {
        Tw27FileBuilder f;
        PayloadBuilder b;
        b.H(2, n);
        // The first pass holds n records, each with code i, two zero bytes, a 16-byte name and an
        // ID; the second pass holds n records of six bytes each.
        for (int i = 0; i < n; ++i) b.H(2, i).B(0).B(0).Z(16, "").H(2, 0);
        for (int i = 0; i < n; ++i) b.B(0).Raw(QByteArray(5, '\0'));
        f.Set("privates", b);
        // 1000 records parse; 1001 fail.
        EXPECT_EQ(Parse(f), n == 1000) << n;
    }
    // Element 999 holds code 999, the code the loop gave record 999.
    EXPECT_EQ(At("Private", 0, "Code", 999).I, 999);
}

// The count the large-database warning tests comes from the contact list (fewer than 10000
// records), so a TW27 file never shows it; every database record comes over.
TEST_F(Tw27OpenTest, ALargeContactDatabaseOpensWithoutTheWarning) {
    // For IDs 200000, 200001 and 300000, each file opens with only "Load File OK".
    for (int last : {200000, 200001, 300000}) {
        SCOPED_TRACE(last);
        Tw27FileBuilder f;
        f.Set("database", PayloadBuilder().Block(CompressedContact(1, last, 0, 0, {"Far"})));
        messages_.clear();
        ASSERT_TRUE(Open(f.File()));
        EXPECT_EQ(messages_.texts(), QStringList{"Load File OK"});
        // The record with ID last lands at index last - 1.
        EXPECT_EQ(Cur().RX_Contacts[last - 1].Name.Text(), "Far");
    }
}

TEST_F(Tw27OpenTest, OptionFlagsAndChannelAprsReachTheStandardTree) {
    Tw27FileBuilder f;
    QByteArray option = f.Section("option");
    // The last byte of the option section is OptFlags2, set here to 0xA3.
    option[option.size() - 1] = static_cast<char>(0xA3);   // OptFlags2
    f.Set("option", option);
    ASSERT_TRUE(Parse(f));
    StandardTree tree;
    // Writes the parsed records as a Standard tree.
    Sibling::WriteVersionedStandard(Tw27::Tables(), FamilyRecords(), tree);
    QMap<QString, QString> option1;
    // Walks the root nodes through Next and collects the name and value of every child of each
    // root named Option; a child of a later Option root overwrites an earlier one with the same
    // name.
    for (int32_t r = 0; r >= 0; r = tree.Node(r).Next) {
        if (tree.Name(r) != QLatin1String("Option")) continue;
        for (int32_t c = tree.Node(r).FirstChild; c >= 0; c = tree.Node(c).Next)
            option1[tree.Name(c).toString()] = tree.Value(c).toString();
    }
    // The values these Option nodes get from the file's option bytes, with OptFlags2 at 0xA3.
    EXPECT_EQ(option1.value("KeyVoiceSet"), "10");
    EXPECT_EQ(option1.value("TxLastCallDis"), "1");
    EXPECT_EQ(option1.value("SmsFormat"), "1");
    EXPECT_EQ(option1.value("ForcedLock"), "0");
}

}   // namespace
}   // namespace tw27_open_test
