// The zone and roaming-zone editors without their windows: show, the current channels A and B after
// In and Out, and the store with its name check and its upkeep.
#include "model/zone_edit.h"

#include "lang_key.h"
#include "list_fixture.h"
#include "model/ref_upkeep.h"

namespace {

class ZoneEditTest : public ListFixture {
public:
    void SetUp() override {
        ListFixture::SetUp();
        Channels(0, 9);
        edit = std::make_unique<ZoneEdit>(cp(), messages());
    }
    void TearDown() override {
        edit.reset();
        ListFixture::TearDown();
    }
    // Selects the available rows with these channel numbers and moves them in.
    void In(std::initializer_list<int> numbers) {
        std::vector<int> rows;
        for (int n : numbers)
            for (size_t r = 0; r < edit->Pair().Available().size(); ++r)
                if (edit->Pair().Available()[r].id == n) rows.push_back(static_cast<int>(r));
        edit->Pair().SelectAvailable(rows);
        edit->Pair().SetAvailableCurrent(rows.empty() ? 0 : rows.front());
        edit->In();
    }
    void OutNumber(int n) {
        const auto& m = edit->Pair().Members();
        for (size_t r = 0; r < m.size(); ++r)
            if (m[r].id == n) edit->Pair().SetMemberCurrent(static_cast<int>(r));
        edit->Out();
    }
    ZoneEdit::StoreResult Store() {
        GridRefresh refresh;
        return edit->Store(refresh);
    }
    std::unique_ptr<ZoneEdit> edit;
};

TEST_F(ZoneEditTest, CurrentChannelsFollowTheMembers) {
    edit->Load(1);
    EXPECT_EQ(edit->NameText(), QStringLiteral("Zone 1"));
    EXPECT_EQ(edit->Pair().Available().size(), 10u);
    In({1});
    EXPECT_EQ(edit->ChannelA().Text(), QStringLiteral("CH0"));
    EXPECT_EQ(edit->ChannelB().Text(), QStringLiteral("CH0"));

    edit->Load(2);
    In({1, 2});
    EXPECT_EQ(edit->ChannelB().Value(-1), 1);   // B = m1, A = m2
    EXPECT_EQ(edit->ChannelA().Value(-1), 2);
    In({3, 4});
    EXPECT_EQ(edit->ChannelA().Value(-1), 2);   // both stay while members
    EXPECT_EQ(edit->ChannelB().Value(-1), 1);
    OutNumber(2);   // A leaves: first member that differs from B
    EXPECT_EQ(edit->ChannelA().Value(-1), 3);
    ASSERT_EQ(Store(), ZoneEdit::StoreResult::Stored);
    const Zone& z = cp().Zones[1];
    EXPECT_EQ(z.Valid, 1);
    EXPECT_EQ(ZoneMembers(1), (std::vector<int>{0, 2, 3}));
    EXPECT_EQ(z.CH_Index[3], -1);
    EXPECT_EQ(z.CurWorkCH, 2);
    EXPECT_EQ(z.CurWorkCH_Sub, 0);
    EXPECT_EQ(z.ZoneName.Raw(), QStringLiteral("Zone 1") + QChar(u'\0') + QString(9, u' '));

    // Out of every member empties A and B; the store takes the zone out of use.
    edit->Load(2);
    for (int n : {1, 3, 4}) OutNumber(n);
    EXPECT_EQ(edit->ChannelA().index, -1);
    EXPECT_EQ(edit->ChannelB().index, -1);
    ASSERT_EQ(Store(), ZoneEdit::StoreResult::Stored);
    EXPECT_EQ(cp().Zones[1].Valid, 0);
    EXPECT_EQ(ZoneMembers(1), (std::vector<int>{0, 2, 3}));   // the rest stays
    EXPECT_TRUE(messages().shown().isEmpty());
}

TEST_F(ZoneEditTest, BStaysEmptyWhenEveryOtherMemberCarriesAsName) {
    Channel(1, "CH0");
    Channel(2, "CH0");
    MakeZone(0, "Z", {0, 1, 2});
    cp().Zones[0].CurWorkCH_Sub = 0;   // B on A's channel
    edit->Load(1);
    OutNumber(2);
    EXPECT_EQ(edit->ChannelA().Value(-1), 1);
    EXPECT_EQ(edit->ChannelB().index, -1);
    ASSERT_EQ(Store(), ZoneEdit::StoreResult::Stored);
    EXPECT_EQ(cp().Zones[0].CurWorkCH_Sub, 0);
}

TEST_F(ZoneEditTest, StoreChecksTheNameAndCleansRepeats) {
    MakeZone(0, "Home", {1, 3, 1, 2, 3});
    MakeZone(1, "Away", {4});
    edit->Load(1);
    // Repeats are gone from the table as soon as the zone is shown, cancelled or not.
    EXPECT_EQ(ZoneMembers(0), (std::vector<int>{1, 3, 2}));

    struct Case {
        const char* name;
        ZoneEdit::StoreResult result;
        int valid;
        const char* stored;
    };
    const Case cases[] = {
        {"Away", ZoneEdit::StoreResult::Refused, 1, "Home"},
        {"Away  ", ZoneEdit::StoreResult::Refused, 1, "Home"},   // trailing blanks do not count
        {"away", ZoneEdit::StoreResult::Stored, 1, "away"},      // letter case does
        {"   ", ZoneEdit::StoreResult::Stored, 1, ""},           // blanks are a name
        {"", ZoneEdit::StoreResult::Stored, 0, ""},              // no name: out of use, name kept
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        messages().clear();
        edit->Load(1);
        edit->SetNameText(QString::fromLatin1(c.name));
        EXPECT_EQ(Store(), c.result);
        EXPECT_EQ(messages().texts(),
                  c.result == ZoneEdit::StoreResult::Refused ? QStringList{L(99000)} : QStringList{});
        EXPECT_EQ(cp().Zones[0].Valid, c.valid);
        EXPECT_EQ(cp().Zones[0].ZoneName.Text(), QString::fromLatin1(c.stored));
        cp().Zones[0].Valid = 1;
    }

    // An emptied name comes back as a default name when the box is entered again.
    edit->SetNameText(QString());
    edit->NameFocused();
    EXPECT_EQ(edit->NameText(), QStringLiteral("Zone 1"));
    // The name keeps within its 16 bytes as it is typed.
    edit->SetNameText(QStringLiteral("ABCDEFGHIJKLMNOPQ"));
    EXPECT_EQ(edit->NameText(), QStringLiteral("ABCDEFGHIJKLMNOP"));
}

// Without members a zone is out of use. Under the name it was shown with, that is the user taking it
// out of use; under a name the user typed, the name would be lost, so the store is refused and says so.
TEST_F(ZoneEditTest, ANameTypedWithoutMembersIsRefused) {
    struct Case {
        const char* what;
        bool inUse;
        const char* name;   // null: the shown name
        ZoneEdit::StoreResult result;
    };
    const Case cases[] = {
        {"new zone, default name", false, nullptr, ZoneEdit::StoreResult::Stored},
        {"new zone, typed name", false, "Home", ZoneEdit::StoreResult::Refused},
        {"new zone, name cleared", false, "", ZoneEdit::StoreResult::Stored},
        {"zone in use, members out", true, nullptr, ZoneEdit::StoreResult::Stored},
        {"zone in use, members out and renamed", true, "Away", ZoneEdit::StoreResult::Refused},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        messages().clear();
        if (c.inUse)
            MakeZone(0, "Old", {0});
        else
            cp().Zones[0].Valid = 0;
        edit->Load(1);
        if (c.inUse) OutNumber(1);
        if (c.name) edit->SetNameText(QString::fromLatin1(c.name));
        EXPECT_EQ(Store(), c.result);
        const bool refused = c.result == ZoneEdit::StoreResult::Refused;
        EXPECT_EQ(messages().texts(), refused ? QStringList{L(99280)} : QStringList{});
        EXPECT_EQ(cp().Zones[0].Valid, refused && c.inUse ? 1 : 0);
    }
}

TEST_F(ZoneEditTest, ZoneOutOfUseMovesTheSettingsOffIt) {
    MakeZone(0, "A", {0});
    MakeZone(1, "B", {1});
    cp().SettingsData.Option.Work_Zone1 = 1;
    edit->Load(2);
    OutNumber(2);
    ASSERT_EQ(Store(), ZoneEdit::StoreResult::Stored);
    EXPECT_EQ(cp().SettingsData.Option.Work_Zone1, 0);
}

TEST_F(ZoneEditTest, RoamingZoneStoresUpToSixtyFourMembers) {
    for (int i = 0; i < 70; ++i) RoamChannel(i, QStringLiteral("R%1").arg(i).toLatin1().constData());
    cp().Wander_CHs[5].Valid = 0;
    MakeRoamZone(0, "Taken", {0});
    MakeRoamZone(1, "Mine", {1, 5, 1, 2});
    RoamZoneEdit roam(cp(), messages());
    roam.Load(2);
    EXPECT_EQ(RoamMembers(1), (std::vector<int>{1, 5, 2}));
    EXPECT_EQ(roam.Pair().MemberIds(), (std::vector<int32_t>{2, 3}));   // channel 6 is not in use
    std::vector<int> rows;
    for (int r = 0; r < 66; ++r) rows.push_back(r);
    roam.Pair().SelectAvailable(rows);
    roam.Pair().SetAvailableCurrent(0);
    roam.In();
    EXPECT_EQ(roam.Pair().MemberCount(), 64);
    roam.SetNameText(QStringLiteral("Taken"));
    GridRefresh refresh;
    EXPECT_EQ(roam.Store(refresh), RoamZoneEdit::StoreResult::Refused);
    EXPECT_EQ(messages().texts(), QStringList{L(99000)});
    roam.SetNameText(QStringLiteral("Mine"));
    ASSERT_EQ(roam.Store(refresh), RoamZoneEdit::StoreResult::Stored);
    EXPECT_EQ(RoamMembers(1).size(), 64u);
    EXPECT_EQ(RoamMembers(1)[2], 0);   // the first available row came in after the two members

    // Out of use: the channels that named it refer to none.
    cp().ChannelDadas[0].CurRoamZone = 2;
    roam.Load(2);
    roam.SetNameText(QString());
    ASSERT_EQ(roam.Store(refresh), RoamZoneEdit::StoreResult::Stored);
    EXPECT_EQ(cp().RomaZones[1].Valid, 0);
    EXPECT_EQ(cp().ChannelDadas[0].CurRoamZone, 0);
}

}   // namespace
