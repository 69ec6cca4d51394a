// TL720 files: the TZ3910 frame with the TL720 differences, every accepted version end to end, the
// refusals, the band texts, the contact database and damaged files.
#include "import/siblings/tl720/tl720_payload.h"

#include "app/lang_text.h"
#include "import/siblings/sibling_bands.h"
#include "model/codeplug.h"
#include "model/table_sets.h"
#include "siblings_env.h"
#include "support/payload_builder.h"
#include "support/tl720_file_builder.h"

#include <gtest/gtest.h>

namespace tl720_import_test {

// The open-command fixture with the TZ6240, TL720 and TZ3910 families registered, with a Parse
// that needs no family argument.
class Tl720ImportTest : public SiblingOpenTest {
protected:
    // Always parses with Tl720::Tables(), so a test names only the version, the payload and the
    // tree; it returns false when the parse fails.
    bool Parse(int version, const QByteArray& payload, StandardTree& tree) {
        return SiblingOpenTest::Parse(Tl720::Tables(), version, payload, tree);
    }
};

// Where TL720 and TZ3910 files part: each family's layout of the same version fails the other.
TEST_F(Tl720ImportTest, LayoutsThatDifferFromTz3910) {
    // Each case puts one TZ3910 piece (channel bytes, option tail, end tables) into a payload
    // otherwise built as TL720's for the same version, then wraps it in the TZ3910 frame; every
    // case must be refused with the single version-error message.
    struct Case {
        const char* what;
        int version;
        QByteArray payload;
    } cases[] = {
        {"TZ3910 channel bytes of 1027", 1027,
         Tl720SmallestPayload(1027, 0, "V102", Tz3910ChannelSection(1027, {Tz3910Channel{}}))},
        {"the TZ3910 tail byte of 1005", 1005,
         Tl720FileBuilder(1005).Set("optionTail", Tz3910OptionTail(1005, 0)).Payload()},
        {"a named receive-channel count in 1028", 1028,
         Tl720FileBuilder(1028).Set("endTables", Tz3910EndTables(1028)).Payload()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Cleared per case, so texts() holds only the messages of this case's open.
        messages_.clear();
        EXPECT_FALSE(Open(Tz3910File(c.version, c.payload)));
        EXPECT_EQ(messages_.texts(), QStringList{"Get_FileData_Ver_Error"});
    }
    // The tail's groups: 39 bytes and the alias in 1000, 79 in 1028.
    EXPECT_EQ(Tl720OptionTail(1000).size(), 39 + 1);
    // The same +1 as for 1000 above, here on 79 group bytes.
    EXPECT_EQ(Tl720OptionTail(1028).size(), 79 + 1);
    EXPECT_EQ(Tz3910Signalling(1028).size(), 47);
}

// 1028 with model V101 opens. 1029 and 1007 are refused with the version text that names V1028 as
// ours. Model V110 is refused with a message whose text is not checked.
TEST_F(Tl720ImportTest, VersionsAndModelsRefused) {
    struct Case {
        int version;
        QByteArray modelVersion;
        bool opens;
        const char* message;
    } cases[] = {
        {1028, "V101", true, "Load File OK"},
        {1029, "V102", false, "IsFileData_Ver_Error!\r\nSoft FileVersion:V1028\r\nOpen FileVersion:V1029"},
        {1007, "V102", false, "IsFileData_Ver_Error!\r\nSoft FileVersion:V1028\r\nOpen FileVersion:V1007"},
        {1028, "V110", false, nullptr},   // no family takes it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        messages_.clear();
        // 1029 and 1007 get the payload layouts of 1028 and 1006, so the bytes form a layout the
        // family knows and only the version number in the frame is refused; the other versions use
        // their own layout.
        const int layout = c.version == 1029 ? 1028 : c.version == 1007 ? 1006 : c.version;
        EXPECT_EQ(Open(Tz3910File(c.version, Tl720SmallestPayload(layout, 0, c.modelVersion))), c.opens);
        // Exactly one message in every case, including the unchecked V110 one.
        ASSERT_EQ(messages_.texts().size(), 1);
        if (c.message) {
            EXPECT_EQ(messages_.texts().front(), QString::fromLatin1(c.message));
        }
    }
}

// The band node names the file's band; our band stays whatever the file says.
TEST_F(Tl720ImportTest, BandTextsAndOurBandStays) {
    struct Case {
        int band;
        const char* text;
    } cases[] = {{10, "UHF{Rx(400 - 480 MHz) Tx(430 - 450 MHz)} VHF{Rx(136 - 174 MHz) Tx(144 - 148 MHz)}"},
                 {15, "UHF{430 - 440 MHz} MHF{222 - 225 MHz} VHF{144 - 148 MHz}"},
                 {16, ""}};
    // Our band is set to code 3 before any open; each file below names band 10, 15 or 16, and Band
    // must still read 3 afterwards.
    SetBandCode(3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.band);
        StandardTree tree;
        // The parse alone gives the tree whose Band node text is checked; band 16 has no text and
        // gives "".
        ASSERT_TRUE(Parse(1028, Tl720SmallestPayload(1028, c.band), tree));
        EXPECT_EQ(RootNodeValue(tree, "Band"), QString::fromLatin1(c.text));
        EXPECT_EQ(RootNodeValue(tree, "Model"), "TL720");
        // Then the whole file goes through the open command, the step that could change Cur().
        EXPECT_TRUE(Open(Tz3910File(1028, Tl720SmallestPayload(1028, c.band))));
        EXPECT_EQ(Cur().SettingsData.Band, 3);
    }
}

// The database holds 300000 records: the last one comes over without a warning, one more fails.
TEST_F(Tl720ImportTest, TheWholeContactDatabaseComesOver) {
    struct Case {
        int32_t id;
        bool opens;
    } cases[] = {{300000, true}, {300001, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // One compressed record with code 4242 and ID c.id, followed by a 0 byte; a block drops
        // its last record when no byte follows it.
        const QByteArray block =
            CompressedContact(4242, c.id, 0, 0, {"Last", "", "", "", "", ""}) + QByteArray(1, '\0');
        // The block's size is written in a three-byte field ahead of its bytes; the other fields
        // are 0.
        const QByteArray contacts = PayloadBuilder().B(0).H(3, 0).H(3, block.size()).Raw(block).H(2, 0);
        messages_.clear();
        EXPECT_EQ(Open(Tz3910File(1028, Tl720SmallestPayload(1028, 0, "V102", QByteArray(2, '\0'), contacts))),
                  c.opens);
        // Message 302536 is shown in neither case, not even where the open fails.
        EXPECT_FALSE(messages_.texts().contains(GetLangText(302536)));
        if (c.opens) {
            // ID 300000 lands at index 299999, because records are stored at ID - 1.
            EXPECT_EQ(Cur().RX_Contacts[299999].Code, 4242);
        }
    }
}

// The channel table is the family's for the run; a second file shows its own channels only.
TEST_F(Tl720ImportTest, ASecondImportShowsOnlyItsOwnChannels) {
    // a keeps the default index 0; b and c get 1 and 7.
    Tz3910Channel a, b, c;
    b.index = 1;
    c.index = 7;
    StandardTree first, second;
    ASSERT_TRUE(Parse(1028, Tl720SmallestPayload(1028, 0, "V102", Tl720ChannelSection(1028, {a, b})), first));
    EXPECT_EQ(SectionChildren(first, "Channel", "CH"), (QStringList{"0", "1"}));
    // The second payload holds only channel 7 and its tree lists only "7": channels 0 and 1 of the
    // first parse do not carry over.
    ASSERT_TRUE(Parse(1028, Tl720SmallestPayload(1028, 0, "V102", Tl720ChannelSection(1028, {c})), second));
    EXPECT_EQ(SectionChildren(second, "Channel", "CH"), QStringList{"7"});
    // The record ends after SctTxTalkAliasEn: its nodes end with Response and auto_scan.
    const QStringList fields = ItemFieldNames(second, "Channel", "CH", "7");
    // There are 50 field nodes, so mid(47) gives the last three.
    EXPECT_EQ(fields.size(), 50);
    EXPECT_EQ(fields.mid(47).join(' '), "CurRoamZone Response auto_scan");
    EXPECT_EQ(ItemFieldValue(second, "Channel", "CH", "7", "Offset_Fre_Ex"), "-1000");
}

// The TL720 and TZ1750 texts agree for codes 0 and 14. They differ in the UHF Tx range of code 10
// (430 against 420) and in code 15, where TZ1750 has no MHF. Codes 16 and -1 give "" for both.
TEST(SiblingBands, Tl720AndTz1750TextsAndKeyNames) {
    struct Case {
        int16_t code;
        const char* tl720;
        const char* tz1750;
    } cases[] = {
        {0, "UHF{400 - 480 MHz} VHF{136 - 174 MHz}", "UHF{400 - 480 MHz} VHF{136 - 174 MHz}"},
        {10, "UHF{Rx(400 - 480 MHz) Tx(430 - 450 MHz)} VHF{Rx(136 - 174 MHz) Tx(144 - 148 MHz)}",
         "UHF{Rx(400 - 480 MHz) Tx(420 - 450 MHz)} VHF{Rx(136 - 174 MHz) Tx(144 - 148 MHz)}"},
        {14, "UHF{400 - 520 MHz} MHF{220 - 225 MHz} VHF{136 - 174 MHz}",
         "UHF{400 - 520 MHz} MHF{220 - 225 MHz} VHF{136 - 174 MHz}"},
        {15, "UHF{430 - 440 MHz} MHF{222 - 225 MHz} VHF{144 - 148 MHz}", "UHF{420 - 450 MHz} VHF{144 - 148 MHz}"},
        {16, "", ""},
        {-1, "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Sibling::GetBandLimitText_TL720(c.code), QString::fromLatin1(c.tl720)) << c.code;
        EXPECT_EQ(Sibling::GetBandLimitText_TZ1750(c.code), QString::fromLatin1(c.tz1750)) << c.code;
    }
    // Codes 0 to 4 give the _S names and 5 to 9 the _L names in the same order: 0 and 5 are PF1, 4
    // and 9 are P2. Codes 10 and -1 give "".
    EXPECT_EQ(Sibling::Get_KeyFun_Name(0), "PF1_S");
    EXPECT_EQ(Sibling::Get_KeyFun_Name(4), "P2_S");
    EXPECT_EQ(Sibling::Get_KeyFun_Name(5), "PF1_L");
    EXPECT_EQ(Sibling::Get_KeyFun_Name(9), "P2_L");
    EXPECT_EQ(Sibling::Get_KeyFun_Name(10), "");
    EXPECT_EQ(Sibling::Get_KeyFun_Name(-1), "");
}

}   // namespace tl720_import_test
