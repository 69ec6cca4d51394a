// The auto-repeater offset, GPS zone-bar and roaming-channel editors without their windows.
#include "model/small_edits.h"

#include "app/bands.h"
#include "lang_key.h"
#include "list_fixture.h"
#include "model/ref_upkeep.h"

namespace {

using SmallEditsTest = ListFixture;

TEST_F(SmallEditsTest, AutoRepeaterOffsetsAreHeldToTheirRange) {
    struct Case {
        const char* typed;
        double stored;
        int32_t message;
    };
    const Case cases[] = {
        {"0.6", 0.6, 0},
        {"5", 5, 0},
        {"0.001", 0.001, 0},
        {"90", 90, 0},
        {"90.00001", 90, 99024},
        {"0.0005", 0, 99023},
        {"0.000001", 0, 0},
        {"0", 0, 0},
        {"", 0, 0},
        {"-7.6", 7.6, 0},
        // No number: refused with the range, the entry keeps its offset.
        {"1.2.3", 7.6, 99469},
        {".", 7.6, 99469},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        messages().clear();
        EXPECT_EQ(StoreAutoRep(cp(), 3, QString::fromLatin1(c.typed), messages()), c.message != 99469);
        EXPECT_DOUBLE_EQ(cp().AutoRepFreqs[2], c.stored);
        const QString message = c.message == 99469 ? L(99469).arg(c.typed, "0.001", "90")
                                : c.message        ? L(c.message)
                                                   : QString();
        EXPECT_EQ(messages().texts(), message.isEmpty() ? QStringList{} : QStringList{message});
    }
    StoreAutoRep(cp(), 3, QStringLiteral("0.6"), messages());
    EXPECT_EQ(AutoRepText(cp(), 3), QStringLiteral("0.60000"));

    // Emptying an entry the options use drops that choice; another choice stays.
    cp().AutoRepFreqs[4] = 5;
    cp().SettingsData.Option.UhfAutoRep = 3;
    cp().SettingsData.Option.VhfAutoRep = 5;
    StoreAutoRep(cp(), 3, QStringLiteral("0"), messages());
    EXPECT_EQ(cp().SettingsData.Option.UhfAutoRep, 0);
    EXPECT_EQ(cp().SettingsData.Option.VhfAutoRep, 5);
}

TEST_F(SmallEditsTest, ZoneBarNotationsAndLimits) {
    STR_ZONE_BARS& bar = cp().ZONE_BARS[0];
    bar.LatiDegree = 12;
    bar.LatiMinInt = 30;
    bar.LatiMinMark = 50;
    bar.OnOff = 2;
    bar.Radius = 10;
    ZoneBarEdit edit(cp(), messages());
    edit.Load(1);
    EXPECT_EQ(edit.latMinutes, QStringLiteral("30.50"));
    EXPECT_EQ(edit.latDecimal, QStringLiteral("12.50833"));
    EXPECT_EQ(edit.onOff.index, 0);
    EXPECT_EQ(edit.latDegree.Count(), 91);
    EXPECT_EQ(edit.lonDegree.Count(), 181);

    struct Case {
        const char* what;
        std::function<void()> act;
        QString ZoneBarEdit::*box;
        const char* expect;
    };
    const Case cases[] = {
        {"decimal above 90",
         [&] {
             edit.latDecimal = "95";
             edit.CheckLatDecimal();
         },
         &ZoneBarEdit::latDecimal, "90.00000"},
        {"decimal not a number",
         [&] {
             edit.lonDecimal = "abc";
             edit.CheckLonDecimal();
         },
         &ZoneBarEdit::lonDecimal, "0.00000"},
        {"minutes of 75",
         [&] {
             edit.latDegree.index = 12;
             edit.latMinutes = "75";
             edit.CheckLatMinutes();
         },
         &ZoneBarEdit::latMinutes, "59.99"},
        {"minutes at 90 degrees",
         [&] {
             edit.latDegree.index = 90;
             edit.latMinutes = "12";
             edit.CheckLatMinutes();
         },
         &ZoneBarEdit::latMinutes, "00.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.act();
        EXPECT_EQ(edit.*(c.box), QString::fromLatin1(c.expect));
    }

    // 45.99999 on the second page is 46 degrees and no minutes on the first.
    edit.page = 1;
    edit.latDecimal = QStringLiteral("45.99999");
    edit.ChangePage(0);
    EXPECT_EQ(edit.latDegree.index, 46);
    EXPECT_EQ(edit.latMinutes, QStringLiteral("00.00"));

    // The radius takes what the data file's 2 bytes hold, in the shown unit; beyond it the typed
    // text stays and the range is said. Feet come from the codeplug's own options.
    struct RadiusCase {
        bool feet;
        const char* typed;
        bool taken;
    };
    const RadiusCase radii[] = {
        {false, "9", true},       {false, "65535", true},  {false, "8", false},     {false, "65536", false},
        {false, "100000", false}, {false, "", false},      {true, "28", true},      {true, "215011", true},
        {true, "27", false},      {true, "215012", false}, {true, "328084", false},
    };
    for (const RadiusCase& c : radii) {
        SCOPED_TRACE(std::string(c.feet ? "feet " : "metres ") + c.typed);
        cp().SettingsData.Option.Ext_Opt1 = c.feet ? 4 : 0;
        edit.Load(1);
        messages().clear();
        edit.radius = QString::fromLatin1(c.typed);
        EXPECT_EQ(edit.CheckRadius(), c.taken);
        EXPECT_EQ(edit.radius, QString::fromLatin1(c.typed));
        if (c.taken) {
            EXPECT_TRUE(messages().texts().isEmpty());
        } else {
            ASSERT_EQ(messages().texts().size(), 1);
            EXPECT_TRUE(messages().texts()[0].contains(c.feet ? "from 28 to 215011" : "from 9 to 65535"))
                << messages().texts()[0].toStdString();
        }
        // A refused radius stores nothing, on OK and on a step alike; the range was said on
        // leaving the box and is not said again for the same text.
        const int32_t before = bar.Radius;
        EXPECT_EQ(edit.Store(true), c.taken);
        EXPECT_EQ(messages().texts().size(), c.taken ? 0 : 1);
        if (!c.taken) {
            EXPECT_EQ(bar.Radius, before);
        }
    }

    // Another text is refused with the range again; a taken one forgets the refusal.
    cp().SettingsData.Option.Ext_Opt1 = 0;
    edit.Load(1);
    messages().clear();
    for (const char* typed : {"8", "8", "7", "8", "500", "8"}) {
        edit.radius = QString::fromLatin1(typed);
        edit.Store(false);
    }
    EXPECT_EQ(messages().texts().size(), 4);

    // A stored radius beyond the range is shown as stored and refused the same way.
    cp().SettingsData.Option.Ext_Opt1 = 0;
    bar.Radius = 100000;
    edit.Load(1);
    EXPECT_EQ(edit.radius, QStringLiteral("100000"));
    EXPECT_FALSE(edit.Store(false));
    EXPECT_EQ(bar.Radius, 100000);

    cp().SettingsData.Option.Ext_Opt1 = 4;
    bar.Radius = 10;
    edit.Load(1);
    EXPECT_EQ(edit.radius, QStringLiteral("33"));
    messages().clear();
    edit.Store(true);
    EXPECT_EQ(bar.Radius, 10);
    EXPECT_EQ(bar.OnOff, 0);
    EXPECT_EQ(bar.LatiMinInt, 30);
    EXPECT_EQ(bar.LatiMinMark, 50);
}

TEST_F(SmallEditsTest, ZoneBarOffersZonesInUseByIndex) {
    MakeZone(3, "Same", {0});
    MakeZone(7, "Same", {0});
    STR_ZONE_BARS& bar = cp().ZONE_BARS[1];
    bar.Zone = 7;
    ZoneBarEdit edit(cp(), messages());
    edit.Load(2);
    EXPECT_EQ(edit.zone.texts, (QStringList{"Same", "Same", "Off"}));
    EXPECT_EQ(edit.zone.index, 1);
    edit.Store(false);
    EXPECT_EQ(bar.Zone, 7);   // not the lower zone of the same name
    // A zone not in use shows "Off" and stays stored until the user picks a zone, "Off" included.
    const struct {
        const char* what;
        int pick;   // -1: none
        int stored;
    } cases[] = {{"untouched", -1, 5}, {"Off picked", 2, 255}, {"zone picked", 0, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        bar.Zone = 5;
        edit.Load(2);
        EXPECT_EQ(edit.zone.Text(), QStringLiteral("Off"));
        if (c.pick >= 0) edit.PickZone(c.pick);
        edit.Store(false);
        EXPECT_EQ(bar.Zone, c.stored);
    }
}

TEST_F(SmallEditsTest, RoamingChannelChecksAndStores) {
    // Receive 136-174 and 400-480 MHz, transmit only 144-146 and 430-440 MHz.
    SetBandCode(3);
    struct BandBack {
        ~BandBack() { SetBandCode(0); }
    } bandBack;
    Channel(0, "Rep", 1);
    ChannelData& rep = cp().ChannelDadas[0];
    rep.RX_Fre = 438.5;
    rep.Dup = 2;
    rep.Offset_Fre = 7.6;
    rep.CC = 3;
    rep.Slot = 1;
    Channel(1, "Simplex", 1);   // no offset: not offered
    RoamChannelEdit edit(cp(), messages());
    edit.Load(2);   // a new codeplug uses roaming channel 1
    EXPECT_EQ(edit.nameText, QStringLiteral("Roam Channel 2"));
    EXPECT_EQ(edit.colourCode.index, 16);
    EXPECT_EQ(edit.slot.index, 2);
    ASSERT_EQ(edit.quick.Count(), 1);
    edit.ChooseQuick(0);
    EXPECT_EQ(edit.rxText, QStringLiteral("438.50000"));
    EXPECT_EQ(edit.txText, QStringLiteral("430.90000"));
    EXPECT_EQ(edit.colourCode.index, 3);
    EXPECT_EQ(edit.slot.index, 1);

    struct Case {
        const char* rx;
        const char* tx;
        RoamChannelEdit::StoreResult result;
        int focus;
        QStringList said;
    };
    GridRefresh refresh;
    const Case cases[] = {
        {"", "145.6", RoamChannelEdit::StoreResult::Refused, 0, {L(99122)}},
        {"145.6", "x", RoamChannelEdit::StoreResult::Refused, 1, {L(99123)}},
        {"145.6", "145.60000", RoamChannelEdit::StoreResult::Refused, -1, {L(99124)}},
        // Transmit is held to the transmit limits: 470 may be received but not sent.
        {"145.12347",
         "470",
         RoamChannelEdit::StoreResult::Stored,
         -1,
         {L(2001) + "\n" + L(2009).arg("144 - 146 MHz, 430 - 440 MHz")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rx);
        messages().clear();
        edit.rxText = QString::fromLatin1(c.rx);
        edit.txText = QString::fromLatin1(c.tx);
        EXPECT_EQ(edit.Store(refresh), c.result);
        EXPECT_EQ(edit.FocusBox(), c.focus);
        EXPECT_EQ(messages().texts(), c.said);
    }
    const Wander_CH& w = cp().Wander_CHs[1];
    EXPECT_EQ(w.Valid, 1);
    EXPECT_DOUBLE_EQ(w.RX_Freq, 145.12345);
    EXPECT_EQ(edit.rxText, QStringLiteral("145.12345"));
    EXPECT_DOUBLE_EQ(w.TX_Freq, 440.0);
    EXPECT_EQ(w.WCName.Raw(), QStringLiteral("Roam Channel 2  "));
    EXPECT_EQ(w.CC, 3);

    // All three boxes empty: out of use, and out of the roaming zones.
    MakeRoamZone(0, "RZ", {1});
    edit.rxText.clear();
    edit.txText.clear();
    edit.nameText.clear();
    EXPECT_EQ(edit.Store(refresh), RoamChannelEdit::StoreResult::Stored);
    EXPECT_EQ(w.Valid, 0);
    EXPECT_TRUE(RoamMembers(0).empty());
}

}   // namespace
