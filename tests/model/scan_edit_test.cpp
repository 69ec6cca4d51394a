// The scan-list editor without its window: priority mode, revert choices, priority channels that
// follow the members, the scan times and the store.
#include "model/scan_edit.h"

#include "lang_key.h"
#include "list_fixture.h"
#include "model/ref_upkeep.h"

namespace {

// Sixty channels, 0 to 59, and one ScanEdit built over the fixture's codeplug and message sink.
class ScanEditTest : public ListFixture {
public:
    void SetUp() override {
        ListFixture::SetUp();
        Channels(0, 59);
        edit = std::make_unique<ScanEdit>(cp(), messages());
    }
    // The editor is dropped before the base teardown runs.
    void TearDown() override {
        edit.reset();
        ListFixture::TearDown();
    }
    // Each store gets a fresh GridRefresh that is then discarded.
    ScanEdit::StoreResult Store() {
        GridRefresh refresh;
        return edit->Store(refresh);
    }
    std::vector<int32_t> RevertPositions() { return edit->Combo(ScanCombo::Revert).values; }
    std::unique_ptr<ScanEdit> edit;
};

TEST_F(ScanEditTest, PriorityModeOffersItsRevertChoices) {
    MakeScan(0, "S", {0, 1});
    cp().Scans[0].ScanSetting.Scn_PriorityCh = 3;
    cp().Scans[0].ScanSetting.Scn_RevertCh = 6;
    // Load takes a row counted from 1, so 1 is scan list 0.
    edit->Load(1);
    struct Case {
        int mode;
        std::vector<int32_t> revert;
        bool prio1, prio2;
        int32_t revertAfter;   // the revert choice 6 where the mode offers it, else 0
    };
    const Case cases[] = {
        {0, {0, 1, 4, 5}, false, false, 0},
        {1, {0, 1, 2, 4, 5, 6}, true, false, 0},   // 6 fell back to 0 under mode 0 and stays 0
        {2, {0, 1, 3, 4, 5, 7}, false, true, 0},
        {3, {0, 1, 2, 3, 4, 5, 6, 7}, true, true, 0},
    };
    // Under the stored mode 3 all eight revert choices are offered, and the stored 6 is shown.
    EXPECT_EQ(RevertPositions(), (std::vector<int32_t>{0, 1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(edit->Combo(ScanCombo::Revert).Value(-1), 6);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        // Revert 2 and 6 come with priority channel 1, and 3 and 7 with channel 2; mode 0 has
        // neither, so 6 falls to 0.
        edit->Choose(ScanCombo::Mode, c.mode);
        EXPECT_EQ(RevertPositions(), c.revert);
        EXPECT_EQ(edit->Combo(ScanCombo::Priority1).enabled, c.prio1);
        EXPECT_EQ(edit->Combo(ScanCombo::Priority2).enabled, c.prio2);
        EXPECT_EQ(edit->Combo(ScanCombo::Revert).Value(-1), c.revertAfter);
    }
    // Under mode 3, choice 6 is accepted and goes straight to the edited settings.
    edit->Choose(ScanCombo::Revert, 6);
    EXPECT_EQ(edit->EditSettings().Scn_RevertCh, 6);
    edit->Choose(ScanCombo::Mode, 1);   // 6 is offered by mode 1
    EXPECT_EQ(edit->Combo(ScanCombo::Revert).Value(-1), 6);
}

TEST_F(ScanEditTest, TimesAndPriorityChannelsRoundTrip) {
    MakeScan(0, "S", {0, 1, 2}, 3, 9);   // priority 1 = channel 2 (a member), 2 = channel 8 (not one)
    ScanSetting& s = cp().Scans[0].ScanSetting;
    s.Scn_PriorityCh = 1;
    s.Scn_LookBackTimeA = 20;
    s.Scn_LookBackTimeB = 51;   // outside: the first entry
    s.Scn_DropoutDelay = 31;
    s.Scn_DwellTime = 0;   // outside: the first entry
    // Times are in tenths of a second, and values outside a list show its first entry: 51 shows
    // 0.5 and 0 shows 0.1. Priority 1 offers 3 members plus 2 fixed choices, 5 in all.
    edit->Load(1);
    EXPECT_EQ(edit->Combo(ScanCombo::LookBackA).Text(), QStringLiteral("2.0"));
    EXPECT_EQ(edit->Combo(ScanCombo::LookBackB).Text(), QStringLiteral("0.5"));
    EXPECT_EQ(edit->Combo(ScanCombo::Dropout).Text(), QStringLiteral("3.1"));
    EXPECT_EQ(edit->Combo(ScanCombo::Dwell).Text(), QStringLiteral("0.1"));
    EXPECT_EQ(edit->Combo(ScanCombo::Priority1).Value(-1), 3);
    EXPECT_EQ(edit->Combo(ScanCombo::Priority2).index, 0);
    EXPECT_EQ(edit->Combo(ScanCombo::Priority1).Count(), 5);

    // Choose takes a list index: index 20 of the look-back list reads 2.5 and is stored as 25.
    edit->Choose(ScanCombo::LookBackA, 20);   // 2.5
    edit->Choose(ScanCombo::Dwell, 0);        // 0.1
    // Another channel leaving keeps priority 1; its own channel leaving sets it to the first entry.
    edit->Pair().SetMemberCurrent(2);
    // Out removes the current member, here the channel on row 2.
    edit->Out();
    EXPECT_EQ(edit->Combo(ScanCombo::Priority1).Value(-1), 3);
    edit->Pair().SetMemberCurrent(1);
    edit->Out();
    EXPECT_EQ(edit->Combo(ScanCombo::Priority1).index, 0);
    edit->Choose(ScanCombo::Priority2, 1);   // the disabled list is written all the same
    ASSERT_EQ(Store(), ScanEdit::StoreResult::Stored);
    EXPECT_EQ(s.Scn_LookBackTimeA, 25);
    EXPECT_EQ(s.Scn_LookBackTimeB, 5);
    EXPECT_EQ(s.Scn_DwellTime, 1);
    EXPECT_EQ(s.Scn_PriorityCH1, 0);
    EXPECT_EQ(s.Scn_PriorityCH2, 1);
    // Only channel 0 is left, and slot 1 is marked -1.
    EXPECT_EQ(ScanMembers(0), (std::vector<int>{0}));
    EXPECT_EQ(cp().Scans[0].ChannelList2.CH_Index[1], -1);
}

TEST_F(ScanEditTest, InTakesUpToFiftyAndANewListStaysUnusedWithoutMembers) {
    edit->Load(2);
    EXPECT_EQ(edit->NameText(), QStringLiteral("Scan List 1"));
    // A new list shows the default name, all 60 channels as available, and only the two fixed
    // priority choices.
    EXPECT_EQ(edit->Pair().Available().size(), 60u);
    EXPECT_EQ(edit->Combo(ScanCombo::Priority1).Count(), 2);
    ASSERT_EQ(Store(), ScanEdit::StoreResult::Stored);
    // Storing an untouched new list leaves it out of use.
    EXPECT_EQ(cp().Scans[1].Valid, 0);

    edit->Load(2);
    std::vector<int> rows(48);
    for (int r = 0; r < 48; ++r) rows[static_cast<size_t>(r)] = r;
    edit->Pair().SelectAvailable(rows);
    // After 48 members only 2 of the next 5 fit under the cap of 50; the other 3 stay selected,
    // and priority 1 offers 50 + 2 = 52.
    edit->In();
    edit->Pair().SelectAvailable({0, 1, 2, 3, 4});
    edit->Pair().SetAvailableCurrent(0);
    edit->In();
    EXPECT_EQ(edit->Pair().MemberCount(), 50);
    EXPECT_EQ(edit->Combo(ScanCombo::Priority1).Count(), 52);
    EXPECT_EQ(edit->Pair().SelectedAvailableRows().size(), 3u);
    ASSERT_EQ(Store(), ScanEdit::StoreResult::Stored);
    EXPECT_EQ(ScanMembers(1).size(), 50u);
    EXPECT_TRUE(messages().shown().isEmpty());
}

TEST_F(ScanEditTest, EmptyNameDisablesTheSettingsAndTakesTheListOutOfUse) {
    MakeScan(0, "S", {0, 1});
    MakeScan(1, "T", {2});
    cp().Scans[0].ScanSetting.Scn_PriorityCh = 2;
    cp().ChannelDadas[5].ScanList = 0;
    edit->Load(1);
    edit->Choose(ScanCombo::Mode, 0);
    // An empty name disables the settings; refilling it restores the record's settings, so mode 2
    // replaces the unsaved 0.
    edit->SetNameText(QString());
    EXPECT_FALSE(edit->SettingsEnabled());
    edit->SetNameText(QStringLiteral("S"));
    EXPECT_TRUE(edit->SettingsEnabled());
    EXPECT_EQ(edit->Combo(ScanCombo::Mode).index, 2);   // the settings as the record had them

    edit->SetNameText(QStringLiteral("T"));
    // T is scan list 1's name, so the store is refused with message 99000.
    EXPECT_EQ(Store(), ScanEdit::StoreResult::Refused);
    EXPECT_EQ(messages().texts(), QStringList{L(99000)});

    edit->SetNameText(QString());
    // Focusing an empty name box fills the default name back in.
    edit->NameFocused();
    EXPECT_EQ(edit->NameText(), QStringLiteral("Scan List 1"));
    edit->SetNameText(QString());
    // An empty name takes the list out of use but keeps its stored name and members; channel 5's
    // reference becomes 255.
    ASSERT_EQ(Store(), ScanEdit::StoreResult::Stored);
    EXPECT_EQ(cp().Scans[0].Valid, 0);
    EXPECT_EQ(cp().Scans[0].Name.Text(), QStringLiteral("S"));
    EXPECT_EQ(ScanMembers(0), (std::vector<int>{0, 1}));
    EXPECT_EQ(cp().ChannelDadas[5].ScanList, 255);
}

}   // namespace
