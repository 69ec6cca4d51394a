// The alarm-settings editor without its window: the enabling rules, the tone-ID and channel lists,
// what OK stores for values no entry shows, the alarm contact's ID, and Cancel.
#include "model/alert_edit.h"

#include "lang_key.h"
#include "list_fixture.h"

namespace {

// Fixture over ListFixture: alert() is a reference into the working codeplug's alarm record, so a
// test seeds fields before opening an editor and reads them after Commit.
class AlertEditTest : public ListFixture {
public:
    Alert& alert() { return cp().SettingsData.Alert; }
    // Commits an editor opened on the working record as it stands.
    Alert Committed() {
        AlertEdit edit(cp());
        edit.Commit();
        // Returned as an Alert value, so the caller holds a copy taken after Commit that later
        // changes to the record leave alone.
        return alert();
    }
};

// Kind index 0 leaves only Time operable, and kind 2 turns that round: Time is disabled and the
// tone type, tone ID, transmit and receive times are enabled. Each check reads the state after the
// latest Choose call, so the order of calls matters.
TEST_F(AlertEditTest, AnalogKindSwitchesWhichSettingsApply) {
    AlertEdit edit(cp());
    const auto enabled = [&](int i) { return edit.Analog(i).enabled; };
    ASSERT_EQ(edit.Analog(AlertList::AnaKind).index, 0);
    EXPECT_TRUE(enabled(AlertList::Time));
    for (int i : {AlertList::ToneType, AlertList::ToneId, AlertList::TxTime, AlertList::RxTime})
        EXPECT_FALSE(enabled(i));
    edit.ChooseAnalog(AlertList::AnaKind, 2);
    EXPECT_FALSE(enabled(AlertList::Time));
    for (int i : {AlertList::ToneType, AlertList::ToneId, AlertList::TxTime, AlertList::RxTime})
        EXPECT_TRUE(enabled(i));

    // The alarm-channel lists follow their switches; the digital ring only applies to private calls.
    edit.ChooseAnalog(AlertList::Set1, 1);
    EXPECT_FALSE(edit.Analog(AlertList::AnaChan).enabled);
    edit.ChooseDigital(AlertList::DigiSet, 1);
    EXPECT_FALSE(edit.Digital(AlertList::DigiChan).enabled);
    // Ring is set to 2 first so the switch to call type 1 can be seen resetting it to index 0 as
    // well as disabling it.
    edit.ChooseDigital(AlertList::Ring, 2);
    edit.ChooseDigital(AlertList::CallType, 1);
    EXPECT_EQ(edit.Digital(AlertList::Ring).index, 0);
    EXPECT_FALSE(edit.Digital(AlertList::Ring).enabled);
    edit.ChooseDigital(AlertList::CallType, 0);
    EXPECT_TRUE(edit.Digital(AlertList::Ring).enabled);
    // Enabled and visible are separate flags: after call type 0 the ring choice is operable again,
    // yet it is still reported as not visible.
    EXPECT_FALSE(edit.Digital(AlertList::Ring).visible);
}

// Tone type 1 lists the DTMF entries with a nonzero Length and type 2 the valid 5-tone entries,
// each as a one-based ID: DTMF entries 0 and 2 give "1" and "3", and 5-tone entries 0, 2 and 4
// give "1", "3" and "5". The loaded Tone_ID 2 is entry index 2, so it shows as "3".
TEST_F(AlertEditTest, ToneIdsFollowTheToneTypeAndKeepTheLoadedId) {
    auto& dtmf = cp().SettingsData.DTMFData.EncInfo;
    dtmf[0].Length = 3;
    dtmf[2].Length = 2;
    auto& five = cp().SettingsData.Tone5Data.Info;
    five[0].Valid = 1;
    five[4].Valid = 1;
    five[2].Valid = 1;
    alert().AnaKind = 1;
    alert().ToneType = 1;
    alert().Tone_ID = 2;

    AlertEdit edit(cp());
    EXPECT_EQ(edit.Analog(AlertList::ToneId).entries, (QStringList{"1", "3"}));
    EXPECT_EQ(edit.Analog(AlertList::ToneId).Text(), QStringLiteral("3"));
    edit.ChooseAnalog(AlertList::ToneId, 0);
    edit.ChooseAnalog(AlertList::ToneType, 2);   // the loaded ID again, not the one just picked
    EXPECT_EQ(edit.Analog(AlertList::ToneId).entries, (QStringList{"1", "3", "5"}));
    EXPECT_EQ(edit.Analog(AlertList::ToneId).Text(), QStringLiteral("3"));
    // With 5-tone entry 2 no longer valid, a fresh editor's loaded ID 2 has no entry in the type-2
    // list.
    five[2].Valid = 0;
    AlertEdit again(cp());
    again.ChooseAnalog(AlertList::ToneType, 2);
    EXPECT_EQ(again.Analog(AlertList::ToneId).Text(), QStringLiteral("1"));   // 3 undefined: the first
    // Tone type 0 has no ID list, and committing it stores Tone_ID 0.
    again.ChooseAnalog(AlertList::ToneType, 0);
    EXPECT_TRUE(again.Analog(AlertList::ToneId).entries.isEmpty());
    again.Commit();
    EXPECT_EQ(alert().Tone_ID, 0);
    EXPECT_EQ(alert().ToneType, 0);
}

// Four channels are seeded with third arguments 0 to 3. The analog list holds those seeded with 0
// and 2 and the digital list those with 1 and 3, and Commit stores the zero-based index of the
// channel each list shows. In the second case AnaChan 1 is the digital channel, so the analog list
// falls back to "Ana" and stores 0, while DigiChan 0 is analog, so "Digi" at index 1 is stored.
TEST_F(AlertEditTest, ChannelListsHoldTheirKindAndOkStoresTheShownChannel) {
    Channel(0, "Ana", 0);
    Channel(1, "Digi", 1);
    Channel(2, "Mixed", 2);
    Channel(5, "DigiAna", 3);
    struct Case {
        int16_t anaChan, digiChan;
        int16_t anaStored, digiStored;
    };
    const Case cases[] = {
        {2, 5, 2, 5},   // both shown as stored
        {1, 0, 0, 1},   // a channel of the other kind: the list's first
        {7, 9, 0, 1},   // channels not in use: the list's first
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.anaChan);
        alert().AnaChan = c.anaChan;
        alert().DigiChan = c.digiChan;
        alert().Set1 = 1;   // a disabled list still stores what it shows
        AlertEdit edit(cp());
        EXPECT_EQ(edit.Analog(AlertList::AnaChan).entries, (QStringList{"Ana", "Mixed"}));
        EXPECT_EQ(edit.Digital(AlertList::DigiChan).entries, (QStringList{"Digi", "DigiAna"}));
        EXPECT_FALSE(edit.Analog(AlertList::AnaChan).enabled);
        edit.Commit();
        EXPECT_EQ(alert().AnaChan, c.anaStored);
        EXPECT_EQ(alert().DigiChan, c.digiStored);
    }
    // With both channels of the digital list out of use, that list is empty and Commit stores 0.
    cp().ChannelDadas[1].Valid = 0;
    cp().ChannelDadas[5].Valid = 0;
    EXPECT_EQ(Committed().DigiChan, 0) << "no digital channel at all";
}

// Each loaded value lies outside its list, so the editor shows some entry and Commit writes that
// entry's value: Time 0 shows and stores 1, AnaKind 7 and Cycle 300 store 0, and Ring 3 under call
// type 2 stores 0. AloneTime 0 shows the keyed text followed by "1" yet still stores 0.
// ManDownWait 200 is kept as loaded, while FailAlarm follows the switch that was turned off.
TEST_F(AlertEditTest, OkStoresTheShownEntryForValuesOutsideTheLists) {
    alert().Time = 0;
    alert().AnaKind = 7;
    alert().Cycle = 300;
    alert().AloneTime = 0;
    alert().AlarmContact.Call_Type = 2;
    alert().AlarmContact.Ring = 3;
    cp().SettingsData.Option.ManDownWait = 200;
    cp().SettingsData.Option.FailAlarm = 1;
    AlertEdit edit(cp());
    EXPECT_EQ(edit.Analog(AlertList::Time).Text(), QStringLiteral("1"));
    EXPECT_EQ(edit.Alone(0).Text(), L(30230) + "1");
    EXPECT_TRUE(edit.ManDown());
    EXPECT_EQ(edit.ManDownDelay().Text(), QStringLiteral("200"));
    edit.SetManDown(false);
    edit.Commit();
    EXPECT_EQ(alert().Time, 1);
    EXPECT_EQ(alert().AnaKind, 0);
    EXPECT_EQ(alert().Cycle, 0);
    EXPECT_EQ(alert().AloneTime, 0);
    EXPECT_EQ(alert().AlarmContact.Ring, 0);
    EXPECT_EQ(cp().SettingsData.Option.FailAlarm, 0);
    EXPECT_EQ(cp().SettingsData.Option.ManDownWait, 200);
    // The defaults go through unchanged.
    InitData(NoMessagesExpected());
    const Alert defaults = alert();
    EXPECT_EQ(Committed(), defaults);
}

// The contact ID takes whole numbers from 0 to 16777215, the 24-bit range. Leading zeros are
// dropped and an empty box shows 0. Letters, a minus sign or anything above the range keep their
// typed text and leave a refusal that names the upper limit.
TEST_F(AlertEditTest, ContactIdOutsideTwentyFourBitsIsRefusedAsTyped) {
    struct Case {
        const char* typed;
        const char* shown;
        bool taken;
    };
    const Case cases[] = {{"1234", "1234", true},          {"0012", "12", true},           {"", "0", true},
                          {"16777215", "16777215", true},  {"abc", "abc", false},          {"-5", "-5", false},
                          {"16777216", "16777216", false}, {"99999999", "99999999", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        AlertEdit edit(cp());
        edit.ContactIdLeft(QString::fromLatin1(c.typed));
        EXPECT_EQ(edit.ContactIdText(), QString::fromLatin1(c.shown));
        EXPECT_EQ(edit.ContactIdRefusal().isEmpty(), c.taken);
        if (!c.taken) {
            EXPECT_TRUE(edit.ContactIdRefusal().contains(QStringLiteral("16777215")));
        }
    }
    // A damaged file's value is shown as it is and refused the same way.
    alert().AlarmContact.Code = -7;
    // A stored Code of -7 is shown unchanged straight after loading and already carries a refusal,
    // with no leave event needed.
    const AlertEdit damaged(cp());
    EXPECT_EQ(damaged.ContactIdText(), QStringLiteral("-7"));
    EXPECT_FALSE(damaged.ContactIdRefusal().isEmpty());
}

// Texts with no box still pass through Commit. SMS_Str is cut at its NUL and padded with blanks to
// 250 characters, and the name loses its trailing blanks and is padded to 16. ID, call sign and
// the kill string come back unchanged.
TEST_F(AlertEditTest, HiddenTextsGoBackCutAtTheirEndAndCancelStoresNothing) {
    alert().SMS_Str = QStringLiteral("Help") + QChar(0) + QStringLiteral("junk");
    alert().AlarmContact.Name = QStringLiteral("Base  ");
    alert().AlarmContact.ID = 42;
    alert().AlarmContact.CallSign = "DL1ABC";
    {
        AlertEdit cancelled(cp());
        cancelled.ChooseAnalog(AlertList::AnaKind, 3);
        cancelled.SetReceiveAlarm(true);
        cancelled.ChooseManDownDelay(9);
    }
    const Alert before = alert();
    EXPECT_EQ(cp().SettingsData.Option.ManDownWait, 0);
    EXPECT_EQ(alert().AnaKind, 0);

    const Alert after = Committed();
    EXPECT_EQ(after.SMS_Str.Raw(), QStringLiteral("Help").leftJustified(250));
    EXPECT_EQ(after.AlarmContact.Name.Raw(), QStringLiteral("Base").leftJustified(16));
    EXPECT_EQ(after.AlarmContact.ID, 42);
    EXPECT_EQ(after.AlarmContact.CallSign, before.AlarmContact.CallSign);
    EXPECT_EQ(after.D_Kill_Str.Text(), before.D_Kill_Str.Text());
}

}   // namespace
