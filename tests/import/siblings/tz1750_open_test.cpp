// Opening TZ1750 data files through the open command: the checks of model and version, the import
// into the working codeplug, the Standard tree the line's writer builds, and what a refused or
// damaged file leaves.
#include "import/siblings/tz1750/tz1750_import.h"

#include "app/lang_text.h"
#include "files/change_detection.h"
#include "files/data_file_io.h"
#include "files/scratch_set.h"
#include "import/siblings/tz1750/tz1750_payload.h"
#include "model/codeplug.h"
#include "model/table_sets.h"
#include "session/document.h"
#include "siblings_env.h"
#include "support/payload_builder.h"
#include "support/tz1750_file_builder.h"
#include "versioned_file_test.h"

#include <gtest/gtest.h>

namespace tz1750_open_test {
namespace {

Sibling::Records& FamilyRecords() { return TestRecords(Tz1750::Tables()); }

class Tz1750OpenTest : public VersionedFileTest {
protected:
    Tz1750OpenTest() : VersionedFileTest({Tz1750::Tables}) {}
};

// The children of a node: name and value, in order.
QList<std::pair<QString, QString>> Children(const StandardTree& tree, int32_t node) {
    QList<std::pair<QString, QString>> out;
    for (int32_t c = tree.Node(node).FirstChild; c >= 0; c = tree.Node(c).Next)
        out.append({tree.Name(c).toString(), tree.Value(c).toString()});
    return out;
}
int IndexOf(const QList<std::pair<QString, QString>>& nodes, const QString& name) {
    for (int i = 0; i < nodes.size(); ++i)
        if (nodes[i].first == name) return i;
    return -1;
}

TEST_F(Tz1750OpenTest, OpenImportsIntoTheWorkingCodeplugAndKeepsItsBand) {
    Tz1750FileBuilder f;
    f.band = 3;
    QByteArray channel = Tz1750Channel(5, f.version, 145.525, "Sibling");
    channel[28] = static_cast<char>(0xFF);   // Call_ID FF FF
    channel[29] = static_cast<char>(0xFF);
    f.Set("channels", PayloadBuilder().H(2, 1).Raw(channel));
    f.Set("zones", PayloadBuilder().B(1).B(0).B(2).W(5).W(5).W(0).W(1).Z(16, "Z").B(0));
    SetOpenSampleContacts(f);
    f.Set("database", Tz1750Database(f.version, CompressedContact(4242, 3, 0, 0, {"Friend"})));
    f.Set("fm", PayloadBuilder().B(1).B(100).B(1).Raw(QByteArray::fromHex("2E22")));
    Cur().SettingsData.Band = 0;
    ASSERT_NO_FATAL_FAILURE(ExpectOpenSample(f.File(), 87.5));
    EXPECT_EQ(Cur().ChannelDadas[5].Call_ID, 65535);
    EXPECT_EQ(Cur().SettingsData.Band, 0);   // the file's band reaches no table
}

TEST_F(Tz1750OpenTest, RefusedAndDamagedFilesChangeNothing) {
    Tz1750FileBuilder newer;
    newer.version = 1294;
    Tz1750FileBuilder longer;
    longer.Set("masterCode", PayloadBuilder().H(3, 0).Z(26, "").B(0).B(0));
    Tz1750FileBuilder badId;
    badId.Set("contacts", PayloadBuilder().Block(CompressedContact(1, 0, 0, 0, {})));
    ExpectRefused({
        {"newer version", newer.File(), {"IsFileData_Ver_Error!\r\nSoft FileVersion:V1292\r\nOpen FileVersion:V1294"}},
        {"one byte more", longer.File(), {"Get_FileData_Ver_Error"}},
        {"contact number 0", badId.File(), {"Get_FileData_Ver_Error"}},
    });
}

TEST_F(Tz1750OpenTest, ALargeContactDatabaseIsReportedOnceAndStillOpens) {
    // The last stored record numbered 200001 is quiet, 200002 is reported; a later file without a
    // database is quiet again.
    struct Case {
        int last;   // 0: no database record
        bool warned;
    } cases[] = {{200001, false}, {200002, true}, {0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.last);
        Tz1750FileBuilder f;
        if (c.last > 0) f.Set("database", Tz1750Database(f.version, CompressedContact(1, c.last, 0, 0, {"Far"})));
        messages_.clear();
        ASSERT_TRUE(Open(f.File()));
        QStringList expected{"Load File OK"};
        if (c.warned) expected.prepend(GetLangText(302536));
        EXPECT_EQ(messages_.texts(), expected);
    }
}

// Our data file stores a contact's ID in 24 bits: a contact of the file beyond them is named and left
// out, so that what opened can be saved. The large-database warning comes before the conversion,
// and so before anything the conversion's result says.
TEST_F(Tz1750OpenTest, ContactIdsBeyond24BitsAreNamedAndLeftOut) {
    Tz1750FileBuilder f;
    f.contactStore = 0;   // plain contact list: 32-bit IDs
    PayloadBuilder contacts;
    contacts.H(2, 2);
    contacts.W(5).B(0).H(4, 1234).B(0).Z(16, "Kept").Z(15, "").Z(8, "").Z(16, "").Z(16, "").Z(16, "");
    contacts.W(876).B(0).H(4, 2662370801).B(0).Z(16, "Far").Z(15, "").Z(8, "").Z(16, "").Z(16, "").Z(16, "");
    f.Set("contacts", contacts);
    f.Set("database", Tz1750Database(f.version, CompressedContact(1, 200002, 0, 0, {"Far"})));
    ASSERT_TRUE(Open(f.File())) << messages_.texts().join('|').toStdString();
    ASSERT_EQ(messages_.texts().size(), 3) << messages_.texts().join('|').toStdString();
    EXPECT_EQ(messages_.texts()[0], GetLangText(302536));
    EXPECT_TRUE(messages_.texts()[1].startsWith(GetLangText(99173).arg(1).arg(1).arg(16777215)));
    EXPECT_TRUE(messages_.texts()[1].endsWith("\nContact 877: Code = -1632596495"))
        << messages_.texts()[1].toStdString();
    EXPECT_EQ(messages_.texts()[2], "Load File OK");
    EXPECT_EQ(Cur().Contacts[5].Valid, 1);
    EXPECT_EQ(Cur().Contacts[5].Code, 1234);
    EXPECT_EQ(Cur().Contacts[876].Valid, 0);
    messages_.clear();
    EXPECT_TRUE(OpenDocument().Save(folder_.file("saved.rdt"), *FilesScratchSet(), messages_))
        << messages_.texts().join('|').toStdString();
}

// The rings are on or off; an open that drops a file's other bits still counts as unchanged.
TEST_F(Tz1750OpenTest, RingsAreOnOrOffAndTheOpenCountsAsUnchanged) {
    Tz1750FileBuilder f;
    QByteArray option = f.Section("option");
    option[45] = 3;   // MsgRing
    option[51] = 2;   // CallRing
    f.Set("option", option);
    ASSERT_TRUE(Open(f.File()));
    EXPECT_EQ(Cur().SettingsData.Option.MsgRing, 1);
    EXPECT_EQ(Cur().SettingsData.Option.CallRing, 0);
    EXPECT_FALSE(IsDataChanged());
}

TEST_F(Tz1750OpenTest, TheTreeOfTheLine) {
    Tz1750FileBuilder f;
    f.band = 16;   // no band text
    f.Set("talkAlias", PayloadBuilder().Bs({1, 0, 0, 0}).Z(27, "Alias"));
    ASSERT_TRUE(Parse(f));
    StandardTree tree;
    Sibling::WriteVersionedStandard(Tz1750::Tables(), FamilyRecords(), tree);
    QStringList roots;
    for (int32_t r = 0; r >= 0; r = tree.Node(r).Next) roots << tree.Name(r).toString();
    EXPECT_EQ(roots,
              (QStringList{"Model",      "Band",      "Version",      "5Tone",         "DTMF",        "2Tone",
                           "Option",     "Alert",     "OneKey",       "Channel",       "Person",      "Zones",
                           "Scans",      "CBs",       "Contacts",     "RX_Contacts",   "PreSMSs",     "FMDadas",
                           "GCall_List", "EMG_Codes", "AutoRepFreqs", "Tone2_Decodes", "Opt_ToneTip", "GpsExampleText",
                           "Wander_CHs", "RomaZones", "APRS"}));
    EXPECT_EQ(tree.Value(RootNamed(tree, "Model")).toString(), "TZ1750");
    EXPECT_EQ(tree.Value(RootNamed(tree, "Band")).toString(), "");

    const auto offsets = Children(tree, RootNamed(tree, "AutoRepFreqs"));
    ASSERT_EQ(offsets.size(), 250);
    EXPECT_EQ(offsets.back(), (std::pair<QString, QString>{"249", "0"}));

    const auto aprs = Children(tree, RootNamed(tree, "APRS"));
    EXPECT_EQ(aprs.size(), 52);
    EXPECT_EQ(IndexOf(aprs, "AprsBsEnWait") + 1, IndexOf(aprs, "AnaAprsBusy"));
    EXPECT_EQ(IndexOf(aprs, "AnaAprsBusy") + 1, IndexOf(aprs, "DigiAprsSlot0"));

    const auto alert = Children(tree, RootNamed(tree, "Alert"));
    EXPECT_EQ(IndexOf(alert, "CallCode") + 1, IndexOf(alert, "CallType"));

    const auto option = Children(tree, RootNamed(tree, "Option"));
    EXPECT_EQ(IndexOf(option, "PF1_S"), IndexOf(option, "MicLevel") + 1);
    EXPECT_EQ(IndexOf(option, "PfKey"), -1);
    // The alias as the sibling's 27-character field holds it: the text, its NUL, then blanks.
    EXPECT_EQ(option.back().first, "ExTxTalkAliasName");
    EXPECT_EQ(option.back().second, QString("Alias") + QChar(0) + QString(21, QChar(' ')));

    const auto tone5 = Children(tree, RootNamed(tree, "5Tone"));
    ASSERT_EQ(tone5.back().first, "DefineTS");
    int32_t defineTs = tree.Node(RootNamed(tree, "5Tone")).LastChild;
    EXPECT_EQ(Children(tree, defineTs).size(), 16);
}

}   // namespace
}   // namespace tz1750_open_test
