// The optional-settings form without its window: the rules between the lists (as a table), what runs
// while it opens, the key-function help, the frequency, tone and power-on checks, and OK.
#include "model/opt_form.h"

#include "app/bands.h"
#include "app/feature_flags.h"
#include "app/opt_captions.h"
#include "app/program_state.h"
#include "list_fixture.h"
#include "model/edit_state.h"

#include <functional>

namespace opt_form_test {

// Fixture for the form: every feature flag on, so no list is hidden by its flag, a fresh EditState
// whose edit copies the form writes, and band limits from BandLimitsOf(0) with bands 0 and 1
// overwritten so frequency checks clamp to known edges.
class OptForm : public ListFixture {
public:
    void SetUp() override {
        ListFixture::SetUp();
        // The flags are global program state shared by all tests in the executable, which is why
        // TearDown fills them with 0 again.
        Program().ExtendedFlags.fill(1);
        edit_ = std::make_unique<EditState>();
        bands_ = BandLimitsOf(0);
        // Band 0 is 400–480 MHz and band 1 is 136–174 MHz; e.g. 390 typed on band 0 is shown as
        // 400.00000 in the frequency test below.
        bands_.BandRxMin[0] = 400.0;
        bands_.BandRxMax[0] = 480.0;
        bands_.BandRxMin[1] = 136.0;
        bands_.BandRxMax[1] = 174.0;
    }
    void TearDown() override {
        Program().ExtendedFlags.fill(0);
        ListFixture::TearDown();
    }
    // Each call builds a new form over the working codeplug and the same EditState, so edit copies
    // left by an earlier form remain visible through edit_.
    std::unique_ptr<OptSettingsForm> Open(bool editionFlag = false) {
        return std::make_unique<OptSettingsForm>(cp(), *edit_, editionFlag, bands_);
    }
    // The edit copies the form changes; the working codeplug changes only on Commit.
    Option& option() { return edit_->OptionEditCopy; }
    Optional_Ex& ex() { return edit_->OptionalExEditCopy; }

    std::unique_ptr<EditState> edit_;
    BandLimits bands_;
};

// The position of the entry that carries `value` in list `index`; -1 when none does.
int EntryOf(const OptSettingsForm& form, int index, int32_t value) {
    // Change and Choice take entry positions, not stored values, so tests turn a value into its
    // position with this linear search; the first entry carrying the value wins.
    const OptChoices& e = form.Entries(index);
    for (size_t k = 0; k < e.size(); ++k)
        if (e[k].value == value) return static_cast<int>(k);
    return -1;
}

// ---- The rules between the lists -------------------------------------------------------------------

TEST_F(OptForm, ChangingAListRunsItsRule) {
    struct Step {
        int list;
        int32_t value;
    };
    // arrange prepares the working codeplug before the form opens (null leaves the fresh set as it
    // is), steps choose entries in order, and check inspects the form and both edit copies
    // afterwards.
    struct Case {
        const char* what;
        std::function<void(Codeplug&)> arrange;
        std::vector<Step> steps;   // each chooses the entry carrying the value
        std::function<void(OptSettingsForm&, Option&, Optional_Ex&)> check;
    };
    const Case cases[] = {
        {"display mode off resets and locks both VFO/memory lists",
         [](Codeplug& c) {
             // With DSP 1 and list 0 then set to value 0, the rule must write 0 into RMV1 and RMV2
             // and lock lists 1 and 47.
             c.SettingsData.Option.DSP = 1;
             c.SettingsData.Option.RMV1 = 1;
             c.SettingsData.Option.RMV2 = 1;
         },
         {{0, 0}},
         [](OptSettingsForm& f, Option& o, Optional_Ex&) {
             EXPECT_EQ(o.RMV1, 0);
             EXPECT_EQ(o.RMV2, 0);
             EXPECT_EQ(f.Choice(1), 0);
             EXPECT_FALSE(f.Enabled(1));
             EXPECT_FALSE(f.Enabled(47));
         }},
        {"display mode on again unlocks them without changing their choice",
         [](Codeplug& c) { c.SettingsData.Option.DSP = 0; },
         {{0, 1}},
         [](OptSettingsForm& f, Option& o, Optional_Ex&) {
             EXPECT_TRUE(f.Enabled(1));
             EXPECT_TRUE(f.Enabled(47));
             EXPECT_EQ(o.RMV1, 0);
         }},
        {"VOX level 1 leaves one detection entry, another level three again",
         [](Codeplug& c) {
             c.SettingsData.Option.VOX = 2;
             c.SettingsData.Option.VoxHeadset = 2;
         },
         {{3, 1}},
         [](OptSettingsForm& f, Option& o, Optional_Ex&) {
             ASSERT_EQ(f.Entries(55).size(), 1u);
             EXPECT_EQ(o.VoxHeadset, 1);
             // The generation of list 55 must grow when its entries are rebuilt; moving VOX from
             // level 1 to level 3 must rebuild it, not only keep the choice.
             const int before = f.EntriesGeneration(55);
             f.Change(3, EntryOf(f, 3, 3));
             EXPECT_EQ(f.Entries(55).size(), 3u);
             EXPECT_EQ(f.Choice(55), 1);
             EXPECT_GT(f.EntriesGeneration(55), before);
         }},
        {"power save on while the auto backlight is off moves the backlight on",
         [](Codeplug& c) {
             c.SettingsData.Option.PowerSave = 0;
             c.SettingsData.Option.AutoBKLightTime = 0;
         },
         {{11, 2}},
         [](OptSettingsForm&, Option& o, Optional_Ex&) {
             EXPECT_EQ(o.PowerSave, 2);
             EXPECT_EQ(o.AutoBKLightTime, 1);
         }},
        {"the auto backlight off switches power save off",
         [](Codeplug& c) {
             c.SettingsData.Option.PowerSave = 1;
             c.SettingsData.Option.AutoBKLightTime = 3;
         },
         {{50, 0}},
         [](OptSettingsForm& f, Option& o, Optional_Ex&) {
             EXPECT_EQ(o.PowerSave, 0);
             EXPECT_EQ(f.Choice(11), 0);
         }},
        {"sub-channel PTT on a short press locks the long press of that key",
         nullptr,
         {{16, 9}},
         [](OptSettingsForm& f, Option& o, Optional_Ex&) {
             EXPECT_EQ(o.PF[2], 9);
             EXPECT_FALSE(f.Enabled(21));
             EXPECT_TRUE(f.Enabled(19));
         }},
        {"monitor locks it too, another function unlocks it",
         nullptr,
         {{14, 18}},
         [](OptSettingsForm& f, Option&, Optional_Ex&) {
             EXPECT_FALSE(f.Enabled(19));
             f.Change(14, EntryOf(f, 14, 3));
             EXPECT_TRUE(f.Enabled(19));
         }},
        {"the zone bars follow GPS",
         [](Codeplug& c) { c.SettingsData.Option.Gps = 1; },
         {{37, 0}},
         [](OptSettingsForm& f, Option&, Optional_Ex&) {
             EXPECT_FALSE(f.Enabled(167));
             // Position 1 is passed directly here rather than looked up by value.
             f.Change(37, 1);
             EXPECT_TRUE(f.Enabled(167));
         }},
        {"the power-on zones and channels follow the power-on channel switch",
         [](Codeplug& c) { c.Optional_Ex.StartChUse = 0; },
         {{117, 1}},
         [](OptSettingsForm& f, Option&, Optional_Ex&) {
             // Lists 118–121 are the power-on zone and channel pairs: 118/119 for
             // StartZone1/StartCurChan1, 120/121 for the second pair.
             for (int i = 118; i <= 121; ++i) EXPECT_TRUE(f.Enabled(i)) << i;
             f.Change(117, 0);
             for (int i = 118; i <= 121; ++i) EXPECT_FALSE(f.Enabled(i)) << i;
         }},
        {"another power-on zone keeps the channel's place when it has one",
         [](Codeplug& c) {
             c.Optional_Ex.StartZone1 = 7;
             c.Optional_Ex.StartCurChan1 = 2;
         },
         {{118, 0}},
         [](OptSettingsForm& f, Option&, Optional_Ex& x) {
             // Choosing zone 0 "Alpha" gives list 119 the entries VFO, CH1, CH2; StartCurChan1 = 2
             // is still a valid position there, so it is kept.
             EXPECT_EQ(x.StartZone1, 0);
             EXPECT_EQ(x.StartCurChan1, 2);
             EXPECT_EQ(f.Entries(119).size(), 3u);   // VFO and the zone's two channels
         }},
        {"and falls back to VFO when it has not",
         [](Codeplug& c) {
             c.Optional_Ex.StartZone2 = 7;
             c.Optional_Ex.StartCurChan2 = 3;
         },
         {{120, 3}},
         [](OptSettingsForm& f, Option&, Optional_Ex& x) {
             // Zone 3 "Beta" has one channel, so list 121 has only VFO and one channel; position 3
             // is beyond it and falls back to 0.
             EXPECT_EQ(x.StartCurChan2, 0);
             EXPECT_EQ(f.Choice(121), 0);
         }},
        {"a one-bit list writes only its bit",
         [](Codeplug& c) { c.SettingsData.Option.Ext_Opt1 = 0x21; },
         {{105, 1}},
         [](OptSettingsForm& f, Option& o, Optional_Ex&) {
             // 0x21 has bit 3 clear; choosing 1 sets only bit 3 (0x29) and choosing 0 clears it
             // again, leaving bits 0 and 5 untouched.
             EXPECT_EQ(o.Ext_Opt1, 0x29);
             f.Change(105, 0);
             EXPECT_EQ(o.Ext_Opt1, 0x21);
         }},
        {"the three channel-display lists write their byte together",
         [](Codeplug& c) { c.Optional_Ex.ChanDisCtr = 0xF8; },
         {{161, 1}, {162, 0}, {163, 1}},
         [](OptSettingsForm&, Option&, Optional_Ex& x) { EXPECT_EQ(x.ChanDisCtr, 0xFD); }},
    };
    // Each case runs on a fresh fixture: SetUp and TearDown are called around it, so no case sees
    // flags, zones or edits left by the one before.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        // Channels 0–9, then zones with two (Alpha), one (Beta) and three (Gamma) channels, which
        // the power-on channel cases count on.
        Channels(0, 9);
        MakeZone(0, "Alpha", {0, 1});
        MakeZone(3, "Beta", {2});
        MakeZone(7, "Gamma", {4, 5, 6});
        if (c.arrange) c.arrange(cp());
        auto form = Open();
        for (const Step& s : c.steps) {
            // A value missing from the list fails the case at once rather than choosing a wrong
            // position.
            const int entry = EntryOf(*form, s.list, s.value);
            ASSERT_GE(entry, 0) << s.list << " has no entry " << s.value;
            form->Change(s.list, entry);
        }
        c.check(*form, option(), ex());
        TearDown();
    }
}

TEST_F(OptForm, OpeningSetsTheLockingButChangesNoOtherSetting) {
    // Each setting is chosen to trip one rule that runs while the form opens: display mode off, a
    // key function that locks another list, GPS off and the power-on switch off.
    Option& o = cp().SettingsData.Option;
    o.DSP = 0;
    o.RMV1 = 1;
    o.PF[0] = 9;
    o.PowerSave = 2;   // with the backlight off: left alone while opening
    o.AutoBKLightTime = 0;
    o.Gps = 0;
    o.VOX = 0;
    o.VoxHeadset = 5;   // more than the three detection entries
    cp().Optional_Ex.StartChUse = 0;
    // A full copy of the working codeplug, compared after the form is dropped.
    const auto before = Codeplug::Create();
    *before = cp();

    auto form = Open();
    EXPECT_FALSE(form->Enabled(1));
    EXPECT_FALSE(form->Enabled(47));
    // The locking applied on opening also resets the locked value, but only in the edit copy.
    EXPECT_EQ(option().RMV1, 0);
    // PF[0] = 9 locks list 19 and leaves list 20 enabled.
    EXPECT_FALSE(form->Enabled(19));
    EXPECT_TRUE(form->Enabled(20));
    EXPECT_FALSE(form->Enabled(167));
    for (int i = 118; i <= 121; ++i) EXPECT_FALSE(form->Enabled(i)) << i;
    EXPECT_EQ(option().PowerSave, 2);
    EXPECT_EQ(option().AutoBKLightTime, 0);
    EXPECT_EQ(option().VoxHeadset, 2);
    // Dropping the form without Commit must leave the working codeplug equal to the copy taken
    // before opening, although the edit copies changed.
    form.reset();   // Cancel
    EXPECT_TRUE(cp() == *before);
}

TEST_F(OptForm, KeyFunctionsAnswerTheirHelpText) {
    struct Case {
        int list;
        int32_t code;
        std::optional<QString> help;
    };
    const Case cases[] = {
        {14, 3,
         QStringLiteral("When the TX radio and RX radio both are set up with Talk Around on, they \n"
                        "can communicate directly without a repeater. The analog channel will use\n"
                        " the RX frequency as TX/RX frequency, the RX CTCSS/DCS decode as TXCTCSS/DCS encode.")},
        {15, 0, QStringLiteral("No Function")},
        {22, 57,
         QStringLiteral("Shut off the display backlight and LED indicator completely. Press the key again to get "
                        "back the backlight and LED.")},
        {17, 58, std::nullopt},   // reserved: the help stays as it was
    };
    auto form = Open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        const int entry = EntryOf(*form, c.list, c.code);
        ASSERT_GE(entry, 0);
        // Change returns the help text for a key-function list. It returns nullopt when no help
        // applies, and for reserved code 58 the view keeps the text it already showed.
        EXPECT_EQ(form->Change(c.list, entry), c.help);
    }
    EXPECT_EQ(form->Change(2, 0), std::nullopt);   // other lists have no help
    // Every code below kKeyFunctionCodes has help except 55 and 58.
    for (int32_t code = 0; code < kKeyFunctionCodes; ++code)
        EXPECT_EQ(KeyFunctionHelp(code).has_value(), code != 55 && code != 58) << code;
}

TEST_F(OptForm, FeatureFlagsShowTheirSettings) {
    struct Case {
        int flag;
        std::vector<int> shown;
        std::vector<int> hiddenWithFlag;
    };
    const Case cases[] = {
        {FlagGps, {37, 89, 96, 104, 144, 149}, {}},
        {FlagBluetooth, {92, 93, 94, 97, 98, 141, 142}, {}},
        {FlagLongRecord, {95}, {90}},
        {FlagGpsSatellite, {168, 169, 170, 171}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flag);
        // Each flag is switched alone while all others stay on, so only its own lists may change
        // visibility.
        for (int on : {0, 1}) {
            Program().ExtendedFlags.fill(1);
            Program().ExtendedFlags[static_cast<size_t>(c.flag)] = static_cast<uint8_t>(on);
            for (int i : c.shown) EXPECT_EQ(OptListVisible(i), on == 1) << i;
            for (int i : c.hiddenWithFlag) EXPECT_EQ(OptListVisible(i), on == 0) << i;
        }
    }
    Program().ExtendedFlags.fill(1);
    // List 116 is one of the unstored lists and stays hidden with all flags on.
    EXPECT_FALSE(OptListVisible(116));   // never, whatever its flag says
    // List 7 has no page, so it is not visible.
    EXPECT_FALSE(OptListVisible(7));     // below the pages
    EXPECT_TRUE(OptListVisible(0));
}

// ---- Text entries ---------------------------------------------------------------------------------

TEST_F(OptForm, FrequencyCheckLimitsToTheBandAndRoundsTo50Hz) {
    struct Case {
        QString typed;
        int band;
        QString shown;
    };
    // Arguments are the typed text, the band, the old value 440.125 returned when the text is no
    // number, and the limits. At 50 Hz steps, 430.00003 is 30 Hz past 430 and rounds up to
    // 430.00005, while 20 Hz rounds down.
    const Case cases[] = {
        {"390", 0, "400.00000"},   // below the band: its lower edge
        {"481", 0, "480.00000"},       {"430.0125", 0, "430.01250"},
        {"433.175", 0, "433.17500"},   {"430.00002", 0, "430.00000"},   // 1 or 2 tens of Hz go down
        {"430.00003", 0, "430.00005"},                                  // 3 or 4 go up
        {"145.99999", 1, "146.00000"}, {"abc", 0, "440.12500"},         // no number: the old value
        {"", 1, "440.12500"},          {"1.2.3", 0, "440.12500"},
        {"100", 2, "100.00000"},   // a band the model lacks limits nothing
    };
    // NoBandLimit on both edges of band 2 lets any value through unclamped.
    bands_.BandRxMin[2] = NoBandLimit;
    bands_.BandRxMax[2] = NoBandLimit;
    for (const Case& c : cases)
        EXPECT_EQ(CheckLimitFrequency(c.typed, c.band, 440.125, bands_), c.shown) << c.typed.toStdString();
}

TEST_F(OptForm, LimitPairsStayInOrderAndTheSecondRangeMovesOffTheFirst) {
    cp().SettingsData.Option.VfoScanFreq0 = 400.0f;
    cp().SettingsData.Option.VfoScanFreq1 = 480.0f;
    cp().Optional_Ex.AutoRepFreq0 = 136.0;
    cp().Optional_Ex.AutoRepFreq1 = 174.0;
    auto form = Open();
    // Limit boxes 0/1 hold the VFO scan pair, 4/5 the auto-repeater pair and 8/9 the second range,
    // whose box 8 is AutoRepMinFreqV2.
    auto text = [&](int box) { return form->Text(OptTextBox::Limit, box); };

    form->LeaveLimit(0, "470");
    EXPECT_EQ(text(0), "470.00000");
    form->LeaveLimit(1, "433.175");   // the end below the start: the two change places
    EXPECT_EQ(text(0), "433.17500");
    EXPECT_EQ(text(1), "470.00000");
    EXPECT_EQ(option().VfoScanFreq0, 433.175f);
    EXPECT_EQ(option().VfoScanFreq1, 470.0f);
    // 140 as the end is above the start of 136, so the pair stays in place.
    form->LeaveLimit(5, "140");   // the auto-repeater pair too
    EXPECT_EQ(text(4), "136.00000");
    EXPECT_EQ(text(5), "140.00000");
    form->LeaveLimit(4, "140");   // equal stays
    EXPECT_EQ(ex().AutoRepFreq0, 140.0);
    EXPECT_EQ(ex().AutoRepFreq1, 140.0);

    struct Case {
        const char* first;
        const char* typed;
        const char* shown;
    };
    const Case cases[] = {
        {"136", "136", "146.00000"},   // at the band's lower edge: 10 MHz up
        {"150", "150", "140.00000"},   // else 10 MHz down
        {"145", "145", "136.00000"},   // and no lower than the band
        {"150", "151", "151.00000"},   // a different limit stays
    };
    // Each case first resets pair 4/5 to 136–174, then sets box 4 and types box 8. An equal value
    // moves 10 MHz: 136 at the edge goes up to 146, 150 goes down to 140, and 145 − 10 = 135 is
    // below 136, so 136 is used.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.first);
        form->LeaveLimit(4, "136");
        form->LeaveLimit(5, "174");
        form->LeaveLimit(4, c.first);
        form->LeaveLimit(8, c.typed);
        EXPECT_EQ(text(8), c.shown);
        EXPECT_EQ(ex().AutoRepMinFreqV2, QString(c.shown).toDouble());
    }
    form->LeaveLimit(9, "136");   // the second range is not put in order
    EXPECT_EQ(text(9), "136.00000");
    EXPECT_EQ(text(8), "151.00000");

    // A band narrower than 10 MHz keeps the moved limit inside it.
    bands_.BandRxMax[1] = 140.0;
    // With band 1 capped at 140, 136 + 10 = 146 is above the band and is held at 140.
    form->LeaveLimit(4, "136");
    form->LeaveLimit(8, "136");
    EXPECT_EQ(text(8), "140.00000");
}

TEST_F(OptForm, ToneStepsPowerOnKeysAndMelodies) {
    struct Tone {
        QString typed;
        int32_t freq;
        int32_t time;
    };
    // Expected rule: frequencies below 300 become 0 and those above 3000 become 3000. Durations
    // are cut down to tens and held at 200 at most. Empty or non-numeric text gives 0; e.g. "199"
    // gives frequency 0 and duration 190.
    const Tone tones[] = {
        {"250", 0, 200}, {"3500", 3000, 200}, {"", 0, 0},          {"300", 300, 200}, {"199", 0, 190},
        {"5", 0, 0},     {"x", 0, 0},         {"1000", 1000, 200}, {"120", 0, 120},
    };
    for (const Tone& t : tones) {
        EXPECT_EQ(ToneStepFrequency(t.typed), t.freq) << t.typed.toStdString();
        EXPECT_EQ(ToneStepDuration(t.typed), t.time) << t.typed.toStdString();
    }

    struct Key {
        QChar typed;
        PowerOnKey action;
        QChar shown;
    };
    const Key keys[] = {
        {u'a', PowerOnKey::Take, u'A'}, {u'Z', PowerOnKey::Take, u'Z'}, {u'7', PowerOnKey::Take, u'7'},
        {u' ', PowerOnKey::Skip, {}},   {u'-', PowerOnKey::Drop, {}},   {u'\x00e9', PowerOnKey::Drop, {}},
        {u'\b', PowerOnKey::Pass, {}},
    };
    // Letters are upper-cased and taken, digits taken, a blank skipped, other characters dropped
    // and backspace passed on to the box.
    for (const Key& k : keys) {
        const PowerOnKeyResult r = FilterPowerOnChar(k.typed);
        EXPECT_EQ(r.action, k.action) << int(k.typed.unicode());
        EXPECT_EQ(r.shown, k.shown) << int(k.typed.unicode());
    }

    Opt_ToneTip t;
    t.E[0] = {440, 100};
    t.E[4] = {0, 50};
    // Index 1 is melody E in the order S, E, O, A, B; all five steps are returned in order, unset
    // ones included.
    const std::vector<ToneTip> e = OptMelodySteps(t, 1);
    ASSERT_EQ(e.size(), 5u);
    EXPECT_EQ(e[0], (ToneTip{440, 100}));
    EXPECT_EQ(e[4], (ToneTip{0, 50}));
    // An index past the five melodies yields five default steps.
    EXPECT_EQ(OptMelodySteps(t, 5), std::vector<ToneTip>(5));
}

TEST_F(OptForm, OkStoresTheTypedTextsCheckedAndOnlyThen) {
    cp().Optional_Ex.AutoRepFreq2 = 400.0;
    cp().Optional_Ex.AutoRepFreq3 = 480.0;
    auto form = Open();
    OptTypedTexts typed;
    const QString line1 = "HELLO";
    // The 28 power-on boxes hold one character each; box 14 is the first character of the second
    // line, Start_Char2.
    for (int k = 0; k < line1.size(); ++k) typed.powerOn[static_cast<size_t>(k)] = line1.mid(k, 1);
    typed.powerOn[14] = "2";
    typed.password = "1234";
    // Tone boxes are numbered melody × 5 + step, so 5 and 6 are melody E steps 0 and 1. 250 is
    // below 300 and stored as 0 with an empty time of 0. 880 is kept and 95 is cut to 90.
    typed.toneFreq[5] = "250";
    typed.toneFreq[6] = "880";
    typed.toneTime[6] = "95";
    typed.gpsText = "N 52";
    typed.limits = {{7, "420"}, {6, "500"}};   // the boxes of the page shown, as the user left them
    // Commit checks every typed text like the form's own checks, then writes the working codeplug;
    // texts are padded with blanks.
    form->Commit(typed);

    const Codeplug& w = cp();
    EXPECT_EQ(w.SettingsData.Option.Start_Char.Raw(), "HELLO         ");
    EXPECT_EQ(w.SettingsData.Option.Start_Char2.Raw(), "2             ");
    EXPECT_EQ(w.SettingsData.Option.Password_Char.Raw(), QString::fromUtf16(u"1234\0   ", 8));
    EXPECT_EQ(w.Opt_ToneTip.E[0], (ToneTip{0, 0}));
    EXPECT_EQ(w.Opt_ToneTip.E[1], (ToneTip{880, 90}));
    EXPECT_EQ(w.GpsExampleText.Text(), "N 52");
    EXPECT_EQ(w.Optional_Ex.AutoRepFreq2, 420.0);   // 500 went to the band's 480, then the pair was ordered
    EXPECT_EQ(w.Optional_Ex.AutoRepFreq3, 480.0);
}

}   // namespace opt_form_test
