/*
 * Drives the channel editor without a window. The fixture seeds the working codeplug, and a test
 * loads a channel by its one-based number: VFO A is 4001, and a true second argument loads the
 * default-channel template. The test then changes boxes and choices and checks the enabled and
 * visible states, the working copy from Edit() and what Store writes back. Store takes a
 * GridRefresh and the duplicate-names setting and either stores or refuses with a message; a
 * refusal leaves the codeplug unchanged and keeps the edits. Band code 0 is set for every test, so
 * frequencies are checked against 136-174 and 400-480 MHz.
 */
#include "model/channel_edit.h"

#include "app/bands.h"
#include "app/feature_flags.h"
#include "app/lang_text.h"
#include "app/program_state.h"
#include "app/settings_file.h"
#include "list_fixture.h"
#include "model/default_channel.h"
#include "model/ref_upkeep.h"

#include <QDir>

namespace {

// Channel 0 is named Home with RX 145.5, the frequency that unreadable or out-of-band texts fall
// back to later. Extended flags are cleared before and after each test, since some tests set them.
class ChannelEditTest : public ListFixture {
public:
    void SetUp() override {
        ListFixture::SetUp();
        SetBandCode(0);   // VHF 136-174, UHF 400-480
        Program().ExtendedFlags.fill(0);
        Channel(0, "Home", 0);
        cp().ChannelDadas[0].RX_Fre = 145.5;
        edit = std::make_unique<ChannelEdit>(cp(), messages());
    }
    void TearDown() override {
        edit.reset();
        Program().ExtendedFlags.fill(0);
        ListFixture::TearDown();
    }

    // Each store gets a fresh GridRefresh and the current duplicate-names setting.
    ChannelEdit::StoreResult Store() {
        GridRefresh refresh;
        return edit->Store(refresh, sameNames);
    }

    std::unique_ptr<ChannelEdit> edit;
    bool sameNames = false;   // the duplicate-names setting
};

// Frequencies snap to steps of 0.00005, so 145.12347 goes down to 145.12345 and 145.12348 up to
// 145.12350. A higher transmit frequency gives Dup 1 and a lower one Dup 2, each with the distance
// as offset: 146.1 - 145.5 = 0.6 and 146.7 - 146.1 = 0.6. Equal frequencies give Dup 0.
TEST_F(ChannelEditTest, FrequencyBoxesSnapToTheGridAndDeriveTheOffset) {
    struct Case {
        const char* rx;
        const char* tx;
        const char* rxShown;
        const char* txShown;
        int dup;
        double offset;
    };
    const Case cases[] = {
        {"145.12347", "145.12347", "145.12345", "145.12345", 0, 0.0},
        {"145.12348", "145.12348", "145.12350", "145.12350", 0, 0.0},
        {"145.5", "146.1", "145.50000", "146.10000", 1, 0.6},
        {"146.7", "146.1", "146.70000", "146.10000", 2, 0.6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rx);
        // Reloading channel 1 in each round starts every case from the stored record, not from the
        // last case's edits.
        edit->Load(1, false);
        edit->SetFrequencyTexts(QString::fromLatin1(c.rx), QString::fromLatin1(c.tx), QStringLiteral("0"));
        edit->ApplyFrequencyBoxes();
        EXPECT_EQ(edit->RxText(), QString::fromLatin1(c.rxShown));
        EXPECT_EQ(edit->TxText(), QString::fromLatin1(c.txShown));
        EXPECT_EQ(edit->Edit().Dup, c.dup);
        EXPECT_NEAR(edit->Edit().Offset_Fre, c.offset, 1e-9);
    }
    EXPECT_TRUE(messages().shown().isEmpty());
}

// Receive text "abc" falls back to 145.5 without a message. With transmit at 146.1 the channel is
// then split, and a split channel clears talk-around in both the check and the working copy.
TEST_F(ChannelEditTest, SplitChannelDropsTalkAroundAndBadTextsFallBack) {
    cp().ChannelDadas[0].TalkAround = 1;
    edit->Load(1, false);
    ASSERT_TRUE(edit->Check(ChCheck::TalkAround).checked);
    edit->SetFrequencyTexts(QStringLiteral("abc"), QStringLiteral("146.1"), QStringLiteral("x"));
    edit->ApplyFrequencyBoxes();
    EXPECT_EQ(edit->RxText(), QStringLiteral("145.50000"));   // the previous frequency, no message
    EXPECT_FALSE(edit->Check(ChCheck::TalkAround).checked);
    EXPECT_EQ(edit->Edit().TalkAround, 0);
    EXPECT_EQ(edit->CorrectionText(), QStringLiteral("0"));
    EXPECT_TRUE(messages().shown().isEmpty());

    // Out of every band: message 2001 with the bands, and the previous frequency.
    edit->SetFrequencyTexts(QStringLiteral("300"), QStringLiteral("146.1"), QStringLiteral("0"));
    edit->ApplyFrequencyBoxes();
    EXPECT_EQ(edit->RxText(), QStringLiteral("145.50000"));
    EXPECT_EQ(messages().texts(),
              QStringList{GetLangText(2001) + "\n" + GetLangText(2009).arg("136 - 174 MHz, 400 - 480 MHz")});
}

// The correction is stored as a whole count within ±125 and shown back as that count times ten.
// 1253 stores 125, 15 stores 1, 7 stores 0, and text that is no number stores 0.
TEST_F(ChannelEditTest, CorrectionAndCustomToneAreClamped) {
    edit->Load(1, false);
    const std::pair<const char*, int> corrections[] = {{"1253", 125}, {"-1255", -125}, {"15", 1},
                                                       {"-15", -1},   {"7", 0},        {"x", 0}};
    for (const auto& [text, stored] : corrections) {
        SCOPED_TRACE(text);
        edit->SetFrequencyTexts(edit->RxText(), edit->TxText(), QString::fromLatin1(text));
        edit->ApplyFrequencyBoxes();
        EXPECT_EQ(edit->Edit().Offset_Fre_Ex, stored);
        EXPECT_EQ(edit->CorrectionText(), QString::number(stored * 10));
    }
    // The custom tone is shown with one decimal and stored in tenths. 45 rises to 50.0, 300 falls
    // to 260.0, and non-numeric text gives 251.1, stored as 2511.
    const std::tuple<const char*, const char*, int> tones[] = {
        {"45", "50.0", 500}, {"300", "260.0", 2600}, {"100", "100.0", 1000}, {"abc", "251.1", 2511}};
    for (const auto& [text, shown, stored] : tones) {
        SCOPED_TRACE(text);
        edit->ApplyCustomTone(QString::fromLatin1(text));
        EXPECT_EQ(edit->CustomToneText(), QString::fromLatin1(shown));
        EXPECT_EQ(edit->Edit().Define_CTCSS, stored);
    }
}

// Which controls each channel type leaves operable (no signalling, AES privacy off).
TEST_F(ChannelEditTest, EnablingByChannelType) {
    // Each flag is the expected enabled state of one control for that channel type, in the column
    // order of the key below.
    struct Row {
        int type;
        bool wn, decType, tones, sqlcon, rpga, pttId, invert, aprsMute, contact, cc, tdmaItem, tdmaBox, normalEmg;
    };
    const Row rows[] = {
        //  type wn   dec   tones sql   rpga  ptt   inv   mute  cont  cc    item  tdma  emg
        {0, true, true, true, true, true, true, true, true, false, false, false, false, false},
        {1, false, false, false, false, false, false, false, false, true, true, true, true, true},
        {2, false, true, true, true, false, false, true, true, true, true, true, true, true},
        {3, false, true, true, true, false, false, false, false, true, true, true, true, true},
    };
    Program().ExtendedFlags[9] = 1;
    cp().Optional_Ex.DigiEmgKind = 0;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.type);
        cp().ChannelDadas[0].Type = static_cast<int16_t>(r.type);
        // RPGA and WN are set to 1 before each load, so the checks further down show which types
        // clear them.
        cp().ChannelDadas[0].RPGA = 1;
        cp().ChannelDadas[0].WN = 1;
        edit->Load(1, false);
        EXPECT_EQ(edit->Combo(ChCombo::WN).enabled, r.wn);
        EXPECT_EQ(edit->Combo(ChCombo::DecType).enabled, r.decType);
        EXPECT_EQ(edit->Tone(ChTone::DecCtcss).enabled, r.tones);
        EXPECT_EQ(edit->CustomToneEnabled(), r.tones);
        EXPECT_EQ(edit->Combo(ChCombo::SqlCon).enabled, r.sqlcon);
        EXPECT_EQ(edit->Combo(ChCombo::Rpga).enabled, r.rpga);
        EXPECT_EQ(edit->Combo(ChCombo::PttId).enabled, r.pttId);
        EXPECT_EQ(edit->Check(ChCheck::Invert).enabled, r.invert);
        EXPECT_EQ(edit->Check(ChCheck::AnaAprsMute).enabled, r.aprsMute);
        EXPECT_EQ(edit->ContactEnabled(), r.contact);
        EXPECT_EQ(edit->Combo(ChCombo::CC).enabled, r.cc);
        EXPECT_EQ(edit->Combo(ChCombo::TdmaItem).enabled, r.tdmaItem);
        EXPECT_EQ(edit->Check(ChCheck::TRUNK).enabled, r.tdmaBox);
        EXPECT_EQ(edit->Combo(ChCombo::NormalEmg).enabled, r.normalEmg);
        // With DigiEmgKind 0, these privacy and emergency choices stay disabled for all four
        // types.
        for (int k : {ChCombo::AesKey, ChCombo::Arc4Key, ChCombo::ExEmgKind, ChCombo::MulEmg, ChCombo::RandomEmg})
            EXPECT_FALSE(edit->Combo(k).enabled) << k;
        // Only analog keeps its bandwidth and (types 0 and 2... here type 0) its signalling.
        EXPECT_EQ(edit->Edit().WN, r.type == 0 ? 1 : 0);
        EXPECT_EQ(edit->Edit().RPGA, r.type == 0 || r.type == 1 ? 1 : 0);
        EXPECT_EQ(edit->Combo(ChCombo::DtmfId).enabled, r.type == 0);
        // Odd types 1 and 3 get caption key 20081 and four repeater-lock entries; even types get
        // 20027 and three.
        EXPECT_EQ(edit->RepLockCaptionKey(), r.type % 2 ? 20081 : 20027);
        EXPECT_EQ(edit->Combo(ChCombo::RepLock).entries.size(), r.type % 2 ? 4 : 3);
    }
}

// Digital type with DigiEmgKind 1: the AES list replaces the normal one. It holds the text keyed
// 20050 first, then 7, the key_id of AesKeys[2]. The full lookup has 256 entries.
TEST_F(ChannelEditTest, PrivacyListsFollowTheKeyKind) {
    cp().ChannelDadas[0].Type = 1;
    cp().Optional_Ex.DigiEmgKind = 1;
    cp().AesKeys[2].key_id = 7;
    edit->Load(1, false);
    EXPECT_FALSE(edit->Combo(ChCombo::NormalEmg).enabled);
    EXPECT_TRUE(edit->Combo(ChCombo::AesKey).enabled);
    EXPECT_FALSE(edit->Combo(ChCombo::Arc4Key).enabled);
    EXPECT_EQ(edit->Combo(ChCombo::AesKey).entries, (QStringList{GetLangText(20050), QStringLiteral("7")}));
    EXPECT_EQ(edit->AesLookup().entries.size(), 256);

    edit->ChooseCombo(ChCombo::AesKey, 1);
    EXPECT_EQ(edit->Edit().EMG_Key, 3);   // entry k of the lookup is key entry k - 1
    // MulEmg is operable only while an AES key is chosen.
    EXPECT_TRUE(edit->Combo(ChCombo::MulEmg).enabled);
    edit->ChooseCombo(ChCombo::AesKey, 0);
    EXPECT_FALSE(edit->Combo(ChCombo::MulEmg).enabled);

    edit->ChooseCombo(ChCombo::ExEmgKind, 1);   // ARC4
    // Switching the kind swaps which key list is operable and disables RandomEmg.
    EXPECT_TRUE(edit->Combo(ChCombo::Arc4Key).enabled);
    EXPECT_FALSE(edit->Combo(ChCombo::AesKey).enabled);
    EXPECT_FALSE(edit->Combo(ChCombo::RandomEmg).enabled);
}

// Rpga 3 enables the 5-tone ID list with its BOT and disables the DTMF ID. The squelch list has 2
// entries without a decode tone and 5 once DecType 1 is chosen. Choosing condition 4 and then Rpga
// 0 shrinks the list, so SQLCON falls back to 0.
TEST_F(ChannelEditTest, CouplingsBetweenChoicesAndBoxes) {
    edit->Load(1, false);
    // Signalling: the ID list of the kind, 5-Tone also its BOT and EOT, and the squelch choices.
    edit->ChooseCombo(ChCombo::Rpga, 3);
    EXPECT_TRUE(edit->Combo(ChCombo::FiveToneId).enabled);
    EXPECT_TRUE(edit->Combo(ChCombo::R5Bot).enabled);
    EXPECT_FALSE(edit->Combo(ChCombo::DtmfId).enabled);
    EXPECT_EQ(edit->Combo(ChCombo::SqlCon).entries.size(), 2);   // no tone: carrier, signalling
    edit->ChooseCombo(ChCombo::DecType, 1);
    EXPECT_TRUE(edit->Tone(ChTone::DecCtcss).visible);
    EXPECT_EQ(edit->Combo(ChCombo::SqlCon).entries.size(), 5);
    edit->ChooseCombo(ChCombo::SqlCon, 4);
    EXPECT_EQ(edit->Edit().SQLCON, 4);
    edit->ChooseCombo(ChCombo::Rpga, 0);   // the chosen condition is gone: back to carrier
    EXPECT_EQ(edit->Combo(ChCombo::SqlCon).entries.size(), 2);
    EXPECT_EQ(edit->Edit().SQLCON, 0);
    EXPECT_FALSE(edit->Combo(ChCombo::R5Bot).enabled);

    // Reverse and talk-around exclude each other; the APRS mute needs the base-station mode.
    edit->SetCheck(ChCheck::TalkAround, true);
    // Checking Invert after TalkAround clears TalkAround in both the check and the working copy.
    // Checking the APRS mute also checks BS_Mode, and unchecking BS_Mode clears the mute.
    edit->SetCheck(ChCheck::Invert, true);
    EXPECT_FALSE(edit->Check(ChCheck::TalkAround).checked);
    EXPECT_EQ(edit->Edit().TalkAround, 0);
    edit->SetCheck(ChCheck::AnaAprsMute, true);
    EXPECT_TRUE(edit->Check(ChCheck::BS_Mode).checked);
    EXPECT_EQ(edit->Edit().BS_Mode, 1);
    edit->SetCheck(ChCheck::BS_Mode, false);
    EXPECT_FALSE(edit->Check(ChCheck::AnaAprsMute).checked);
    EXPECT_EQ(edit->Edit().ana_aprs_mute, 0);
}

// CC 15 is loaded with the TDMA item enabled. TdmaItem 2 leaves 15 colour codes, resets CC and
// TXCC to 0 and sets TDMA. TdmaItem 1 gives 16 entries and clears simplex. Three rounds show the
// switch gives the same result each time.
TEST_F(ChannelEditTest, TdmaChoiceReshapesTheColourCodes) {
    cp().ChannelDadas[0].Type = 1;
    cp().ChannelDadas[0].CC = 15;
    cp().ChannelDadas[0].TXCC = 15;
    cp().ChannelDadas[0].set_tdma_item_en = 1;
    edit->Load(1, false);
    EXPECT_EQ(edit->Combo(ChCombo::CC).Text(), QStringLiteral("15"));
    for (int round = 0; round < 3; ++round) {
        edit->ChooseCombo(ChCombo::TdmaItem, 2);
        EXPECT_EQ(edit->Combo(ChCombo::CC).entries.size(), 15);
        EXPECT_EQ(edit->Combo(ChCombo::TXCC).entries.size(), 15);
        EXPECT_EQ(edit->Edit().CC, 0);
        EXPECT_EQ(edit->Edit().TXCC, 0);
        EXPECT_EQ(edit->Edit().TDMA, 1);
        edit->ChooseCombo(ChCombo::TdmaItem, 1);
        EXPECT_EQ(edit->Combo(ChCombo::CC).entries.size(), 16);
        EXPECT_EQ(edit->Edit().simplex, 0);
    }
}

// Each choice stores a number rather than its list position. The list named Scan stores 2 and
// entry 0 stores 255. Group entry 1 stores 5 for the list made at index 4, and entry 0 stores 0.
// DTMF ID "3" stores entry index 2.
TEST_F(ChannelEditTest, ReferenceChoicesStoreTheirNumbers) {
    MakeScan(2, "Scan", {0});
    MakeGroupList(4, "Groups", {0});
    Contact(0, "Group", 1, 100);
    cp().SettingsData.DTMFData.EncInfo[0].Length = 3;   // the record's DTMF ID 1 shows first
    cp().SettingsData.DTMFData.EncInfo[2].Length = 3;
    edit->Load(1, false);
    const ChoiceState& scan = edit->Combo(ChCombo::ScanList);
    edit->ChooseCombo(ChCombo::ScanList, static_cast<int>(scan.entries.indexOf(QStringLiteral("Scan"))));
    EXPECT_EQ(edit->Edit().ScanList, 2);
    edit->ChooseCombo(ChCombo::ScanList, 0);
    EXPECT_EQ(edit->Edit().ScanList, 255);
    edit->ChooseCombo(ChCombo::GroupId, 1);
    EXPECT_EQ(edit->Edit().GroupID, 5);
    edit->ChooseCombo(ChCombo::GroupId, 0);
    EXPECT_EQ(edit->Edit().GroupID, 0);
    edit->ChooseCombo(ChCombo::DtmfId,
                      static_cast<int>(edit->Combo(ChCombo::DtmfId).entries.indexOf(QStringLiteral("3"))));
    EXPECT_EQ(edit->Edit().DTMFCode, 2);
}

// Loading unused channel 6 gives a working copy with Valid 0, ID 6 and a name that is neither
// empty nor Home, and writes nothing to the codeplug.
TEST_F(ChannelEditTest, ShowingAnUnusedChannelOffersAFreshDefault) {
    Channel(1, "Channel 2", 0);
    edit->Load(6, false);
    EXPECT_EQ(edit->Edit().Valid, 0);
    EXPECT_EQ(edit->Edit().ID, 6);
    EXPECT_FALSE(edit->NameText().isEmpty());
    EXPECT_NE(edit->NameText(), QStringLiteral("Home"));
    EXPECT_EQ(cp().ChannelDadas[5].Valid, 0);   // showing writes nothing

    // VFO A in use without a name shows its label in a locked box.
    cp().ChannelDadas[Codeplug::VfoA].Valid = 1;
    cp().ChannelDadas[Codeplug::VfoA].Name = "";
    // Load takes VFO A as number 4001.
    edit->Load(4001, false);
    EXPECT_EQ(edit->NameText(), QStringLiteral("VFO A"));
    EXPECT_FALSE(edit->NameEnabled());
}

// A blank name disables the other settings. Focusing the name box fills in a name and enables them
// again. Longer names are cut to 16 characters.
TEST_F(ChannelEditTest, NameBoxCutsToSixteenBytesAndLocksTheSettingsWhenEmpty) {
    edit->Load(1, false);
    EXPECT_TRUE(edit->SettingsEnabled());
    edit->SetNameText(QStringLiteral("   "));
    EXPECT_FALSE(edit->SettingsEnabled());
    edit->NameFocused();
    EXPECT_FALSE(edit->NameText().trimmed().isEmpty());
    EXPECT_TRUE(edit->SettingsEnabled());
    edit->SetNameText(QStringLiteral("ABCDEFGHIJKLMNOPQ"));
    EXPECT_EQ(edit->NameText(), QStringLiteral("ABCDEFGHIJKLMNOP"));
}

// Storing channel 5 with an empty name marks it out of use but keeps its other fields. It is also
// removed from zone 0, which keeps channel 0 alone, and from scan list 0, which becomes empty.
TEST_F(ChannelEditTest, EmptyNameDeletesTheChannelFromZonesAndScanLists) {
    Channel(4, "Five", 0);
    MakeZone(0, "Z", {0, 4});
    MakeScan(0, "S", {4});
    edit->Load(5, false);
    edit->SetNameText(QString());
    ASSERT_EQ(Store(), ChannelEdit::StoreResult::Stored);
    EXPECT_EQ(cp().ChannelDadas[4].Valid, 0);
    EXPECT_EQ(cp().ChannelDadas[4].Name.Text(), QStringLiteral("Five"));   // its other fields stay
    EXPECT_EQ(cp().Zones[0].CH_Count, 1);
    EXPECT_EQ(cp().Zones[0].CH_Index[0], 0);
    EXPECT_EQ(cp().Scans[0].ChannelList2.CH_Count, 0);
}

// A VFO with an empty name is left exactly as it was, including the power change made before the
// store.
TEST_F(ChannelEditTest, VfoWithAnEmptyNameIsNotWritten) {
    ChannelData& vfo = cp().ChannelDadas[Codeplug::VfoA];
    vfo.Valid = 1;
    vfo.Name = "VFO";
    vfo.Power = 2;
    const ChannelData before = vfo;
    edit->Load(4001, false);
    edit->ChooseCombo(ChCombo::Power, 0);
    edit->SetNameText(QString());
    ASSERT_EQ(Store(), ChannelEdit::StoreResult::Stored);
    EXPECT_EQ(vfo, before);
}

// A name used by another channel is refused with message 99000. The record stays unchanged while
// the working copy keeps power 3 for the next try. The stored name is Mine, a NUL, then blanks up
// to 16 characters.
TEST_F(ChannelEditTest, DuplicateNameIsRefusedAndTheEditsStay) {
    Channel(1, "Other", 0);
    edit->Load(1, false);
    edit->ChooseCombo(ChCombo::Power, 3);
    edit->SetNameText(QStringLiteral("Other"));
    const ChannelData before = cp().ChannelDadas[0];
    EXPECT_EQ(Store(), ChannelEdit::StoreResult::Refused);
    EXPECT_EQ(messages().texts(), QStringList{GetLangText(99000)});
    EXPECT_EQ(cp().ChannelDadas[0], before);
    EXPECT_EQ(edit->Edit().Power, 3);

    edit->SetNameText(QStringLiteral("Mine"));
    ASSERT_EQ(Store(), ChannelEdit::StoreResult::Stored);
    EXPECT_EQ(cp().ChannelDadas[0].Power, 3);
    EXPECT_EQ(cp().ChannelDadas[0].Name.Raw(), QStringLiteral("Mine") + QChar(u'\0') + QString(11, u' '));

    // With duplicate names allowed only a whole identical channel is refused.
    sameNames = true;
    // With sameNames set, this copy differs from the edited channel only in the name typed next,
    // so it is refused with 99013 until the frequency changes.
    cp().ChannelDadas[1] = cp().ChannelDadas[0];
    cp().ChannelDadas[1].Name = "Other";
    edit->Load(1, false);
    edit->SetNameText(QStringLiteral("Other"));
    EXPECT_EQ(Store(), ChannelEdit::StoreResult::Refused);
    EXPECT_EQ(messages().texts().last(), GetLangText(99013));
    edit->SetFrequencyTexts(QStringLiteral("145.6"), QStringLiteral("145.6"), QStringLiteral("0"));
    edit->ApplyFrequencyBoxes();
    EXPECT_EQ(Store(), ChannelEdit::StoreResult::Stored);
}

// The contact on the button decides Call_ID. Call_ID 3 shows contact 3's name, with a tooltip of
// its number 100 and a keyed text. Choosing Beta puts its index 7 in the working copy, and Store
// writes it. NoFocusTip is set by the click and cleared when the type goes to 0.
TEST_F(ChannelEditTest, ContactButtonIsTheAuthorityForTheContact) {
    Contact(3, "Alpha", 1, 100);
    Contact(7, "Beta", 0, 200);
    cp().ChannelDadas[0].Type = 1;
    cp().ChannelDadas[0].Call_ID = 3;
    edit->Load(1, false);
    EXPECT_EQ(edit->ContactCaption(), QStringLiteral("Alpha"));
    EXPECT_EQ(edit->ContactToolTip(), QStringLiteral("100 ") + GetLangText(20551));
    edit->ContactClicked();
    EXPECT_TRUE(edit->NoFocusTip());
    edit->ContactChosen(QStringLiteral("Beta"), GetLangText(20550), 200);
    EXPECT_EQ(edit->Edit().Call_ID, 7);
    ASSERT_EQ(Store(), ChannelEdit::StoreResult::Stored);
    EXPECT_EQ(cp().ChannelDadas[0].Call_ID, 7);
    edit->ChooseCombo(ChCombo::Type, 0);
    EXPECT_FALSE(edit->NoFocusTip());
}

// Load(1, true) edits the default-channel template, where a name used by another channel passes.
// Store writes DefaultChannel and its file. When a folder sits at the file's path the write fails,
// Store refuses with 99180, and DefaultChannel keeps power 2.
TEST_F(ChannelEditTest, DefaultChannelIsSavedWithoutNameCheckAndAFailedWriteKeepsTheTemplate) {
    RemoveDefaultFile();
    edit->Load(1, true);
    edit->SetNameText(QStringLiteral("Home"));   // another channel's name: no check here
    edit->ChooseCombo(ChCombo::Power, 2);
    ASSERT_EQ(Store(), ChannelEdit::StoreResult::Stored);
    EXPECT_EQ(DefaultChannel.Power, 2);
    EXPECT_EQ(DefaultChannel.Name.Text(), QStringLiteral("Home"));
    EXPECT_TRUE(QFile::exists(TestDefaultFile()));

    RemoveDefaultFile();
    ASSERT_TRUE(QDir().mkpath(TestDefaultFile()));   // a folder where the file goes
    edit->Load(1, true);
    edit->ChooseCombo(ChCombo::Power, 0);
    EXPECT_EQ(Store(), ChannelEdit::StoreResult::Refused);
    EXPECT_EQ(messages().texts().last(), GetLangText(99180));
    EXPECT_EQ(DefaultChannel.Power, 2);
    // Removes the folder and rebuilds DefaultChannel from the current band, so later tests do not
    // start from this test's template.
    QDir(TestDefaultFile()).removeRecursively();
    Build_Default_Channel(Cur().SettingsData.Band);
}

}   // namespace
