// The optional-settings model: the field map walked whole, every list conversion round-tripped, the
// lists whose display texts repeat, and the text inputs.
#include "model/opt_edit.h"

#include "app/feature_flags.h"
#include "app/lang_text.h"
#include "app/opt_captions.h"
#include "app/program_state.h"
#include "lang_key.h"
#include "list_fixture.h"
#include "model/edit_state.h"
#include "platform/app_paths.h"

#include <QFile>

#include <map>
#include <set>
#include <tuple>

namespace opt_settings_test {

using K = OptListKind;

// The fields the editor neither shows nor changes: they pass through the edit copies.
const std::set<std::string> kPassThrough{
    "PreWave",           "FailAlarm",           "ManDownWait",         "Reserved_Start_Char",
    "Reserved_EMG_Kind", "Reserved_DigiKillEn", "Reserved_Option1",    "Reserved_Option2",
    "Scan_Pri_Current",  "GroupCallS_Ext",      "Contact_Compression", "RX_Contact_Compression",
    "File_Optimization", "AprsDistanceDis",     "Reserved_Ex"};

// A map key for a field reference: record, name, element and member, with null names turned into
// empty strings so references compare by content.
std::tuple<OptRecord, std::string, int, std::string> Key(const OptFieldRef& f) {
    return {f.record, f.name ? f.name : "", f.element, f.member ? f.member : ""};
}

// Names of the fields in which two records differ.
template <class Record>
std::string DifferingFields(const Record& a, const Record& b) {
    // Names are gathered first so position k can name a field. For each field x of a, the inner
    // walk over b finds the field at the same position. The is_same test keeps the comparison only
    // where both types match, so the generic lambda compiles for every pairing.
    std::vector<std::string> names;
    Record::Fields(a, [&](const char* name, const auto&) { names.push_back(name); });
    std::string out;
    size_t k = 0;
    std::vector<bool> same;
    Record::Fields(a, [&](const char*, const auto& x) {
        size_t j = 0;
        Record::Fields(b, [&](const char*, const auto& y) {
            if constexpr (std::is_same_v<decltype(x), decltype(y)>)
                if (j == k && !(x == y)) out += names[k] + " ";
            ++j;
        });
        ++k;
    });
    return out;
}

// Same setup as the form fixture: all feature flags on, restored to 0 in TearDown, and a fresh
// EditState per test.
class OptSettings : public ListFixture {
public:
    void SetUp() override {
        ListFixture::SetUp();
        Program().ExtendedFlags.fill(1);
        edit_ = std::make_unique<EditState>();
    }
    void TearDown() override {
        Program().ExtendedFlags.fill(0);
        ListFixture::TearDown();
    }

    // Zones 0 "Alpha", 3 and 7 both "Same", 9 named "Off"; FM channels 1, 5 and 100; roaming zones 2
    // and 5; offsets set at numbers 3 and 250 only.
    void RichSet() {
        // Ten channels spread over the four zones: Alpha two, the first "Same" two, the second
        // "Same" three, "Off" one.
        Channels(0, 9);
        MakeZone(0, "Alpha", {0, 1});
        MakeZone(3, "Same", {2, 3});
        MakeZone(7, "Same", {4, 5, 6});
        MakeZone(9, "Off", {7});
        // FMDadas index 4 and 99 are FM channels 5 and 100. AutoRepFreqs index 2 and 249 are
        // offsets 3 and 250, holding 0.6 and 5 MHz.
        cp().FMDadas[4].Valid = 1;
        cp().FMDadas[99].Valid = 1;
        MakeRoamZone(2, "North", {0});
        MakeRoamZone(5, "South", {0});
        cp().AutoRepFreqs.fill(0);
        cp().AutoRepFreqs[2] = 0.6;
        cp().AutoRepFreqs[249] = 5;
    }
    // Each call edits the working codeplug through the shared EditState.
    std::unique_ptr<OptSettingsEdit> Open(bool editionFlag = false) {
        return std::make_unique<OptSettingsEdit>(cp(), *edit_, editionFlag);
    }
    Option& option() { return edit_->OptionEditCopy; }
    Optional_Ex& ex() { return edit_->OptionalExEditCopy; }
    static std::vector<int32_t> Values(const OptChoices& c) {
        std::vector<int32_t> v;
        for (const OptChoice& e : c) v.push_back(e.value);
        return v;
    }
    static QStringList Texts(const OptChoices& c) {
        QStringList t;
        for (const OptChoice& e : c) t << e.text;
        return t;
    }

    std::unique_ptr<EditState> edit_;
};

// ---- The field map -------------------------------------------------------------------------------

TEST(OptFieldMap, EveryControlMapsToOneFieldAndEveryFieldIsMappedOrPassedThrough) {
    // For each field, the union of bit masks the lists claim; any overlap means two lists would
    // write the same bits.
    std::map<std::tuple<OptRecord, std::string, int, std::string>, int> bitsTaken;   // field -> bit mask
    std::set<std::pair<OptRecord, std::string>> mapped;
    // These five lists have kind None and no field.
    const std::set<int> unstored{33, 56, 65, 74, 116};
    for (int i = 0; i < kOptListCount; ++i) {
        const OptListControl& l = OptList(i);
        ASSERT_EQ(l.index, i);
        EXPECT_EQ(l.kind == K::None, unstored.count(i) == 1) << i;
        if (l.kind == K::None) {
            EXPECT_EQ(l.field.name, nullptr) << i;
            continue;
        }
        EXPECT_TRUE(OptFieldExists(l.field, false)) << i << " " << l.field.name;
        const bool bits = l.kind == K::Bit || l.kind == K::DisplayBit || l.kind == K::HighNibble;
        // A HighNibble list claims 0xF0 and a Bit or DisplayBit list its single bit; every other
        // kind claims the whole byte, 0xFF.
        const int mask = l.kind == K::HighNibble ? 0xF0 : bits ? 1 << l.bit : 0xFF;
        int& taken = bitsTaken[Key(l.field)];
        EXPECT_EQ(taken & mask, 0) << "list " << i << " shares " << l.field.name;
        taken |= mask;
        mapped.insert({l.field.record, l.field.name});
    }
    std::set<std::tuple<OptRecord, std::string, int, std::string>> texts;
    for (const OptTextControl& t : OptTextControls()) {
        EXPECT_TRUE(OptFieldExists(t.field, true)) << t.field.name;
        EXPECT_TRUE(texts.insert(Key(t.field)).second) << t.field.name << " " << int(t.field.element);
        mapped.insert({t.field.record, t.field.name});
    }
    // Every text control maps to a distinct field element. 50 of the 93 are the melody boxes
    // checked below.
    EXPECT_EQ(texts.size(), 28u + 1 + 12 + 50 + 1 + 1);

    // Every declared field of both records: shown by a control, or one that passes through.
    auto walk = [&](auto record, OptRecord which) {
        decltype(record)::Fields(record, [&](const char* name, auto&) {
            const bool isMapped = mapped.count({which, name}) == 1;
            EXPECT_NE(isMapped, kPassThrough.count(name) == 1) << name;
        });
    };
    walk(Option{}, OptRecord::Option);
    walk(Optional_Ex{}, OptRecord::OptionalEx);
    // Each PF key element is claimed whole by one key-function list.
    for (int k = 0; k < Option::PfKeyCount; ++k) EXPECT_EQ(bitsTaken[Key({OptRecord::Option, "PF", int8_t(k)})], 0xFF);
    // A melody is five steps of frequency and duration, each in a box of its own.
    for (const char* m : {"S", "E", "O", "A", "B"})
        for (int8_t s = 0; s < 5; ++s)
            for (const char* member : {"Freq", "Time"})
                EXPECT_EQ(texts.count(Key({OptRecord::ToneTip, m, s, member})), 1u);
}

TEST(OptFieldMap, PagesHoldEachOfTheirListsOnceAndThirteenListsLieBelowThem) {
    std::map<int, int> seen;
    for (size_t k = 0; k < OptPages().size(); ++k)
        for (int16_t i : OptPages()[k].lists) {
            // The page a list names must be the page that holds it.
            EXPECT_EQ(OptList(i).page, static_cast<int>(k)) << i;
            ++seen[i];
        }
    std::set<int> outside;
    for (int i = 0; i < kOptListCount; ++i) {
        if (OptList(i).page < 0)
            outside.insert(i);
        else
            EXPECT_EQ(seen[i], 1) << i;
    }
    EXPECT_EQ(outside, (std::set<int>{7, 33, 34, 39, 56, 57, 65, 68, 73, 74, 83, 116, 122}));
    // From position 14 on, the lists of page 6 go in the right column.
    EXPECT_EQ(OptPages()[6].rightFrom, 14u);   // 156, 157 and 172 in the right column
    EXPECT_EQ(OptPages()[6].lists[14], 156);
}

TEST(OptFieldMap, ListKindsStoreIntoTheirBitsAndKeepTheRest) {
    struct Case {
        int list;
        int32_t raw, value, stored;
    } cases[] = {
        {105, 0x21, 1, 0x29}, {105, 0x29, 0, 0x21},   // knob lock, bit 3
        {113, 0xC2, 1, 0xC3},                         // forced key lock, bit 0: bits 1, 6 and 7 stay
        {102, 0x0B, 5, 0x5B}, {102, 0xFF, 0, 0x0F},   // key tone volume, bits 4 to 7
        {111, 0xF0, 1, 0xF1}, {30, 0, 32, 32},        // hold times store position + 1 as carried
        {25, 0, 0, 0},
    };
    for (const Case& c : cases) {
        // The fourth argument is the edition's fixed language, -1 for none. For list 102, value 5
        // put into 0x0B gives 0x5B, and 0 put into 0xFF gives 0x0F; OptShownValue must read each
        // value back.
        EXPECT_EQ(OptStoredRaw(OptList(c.list), c.raw, c.value, -1), c.stored) << c.list;
        EXPECT_EQ(OptShownValue(OptList(c.list), c.stored), c.value) << c.list;
    }
    EXPECT_EQ(OptStoredRaw(OptList(25), 0, 0, 1), 1);   // the edition's fixed language wins
}

// ---- Round trips over every list -----------------------------------------------------------------

TEST_F(OptSettings, EveryListStoresEachEntrysValueAndShowsItAgain) {
    RichSet();
    auto edit = Open();
    // For every list and entry, choosing must store a value that is shown back, touch only the
    // list's own bits, write no other field, and be found again by Show from the raw field alone.
    for (int i = 0; i < kOptListCount; ++i) {
        const OptListControl& l = OptList(i);
        const OptChoices entries = edit->Entries(i);
        if (l.kind == K::None) {
            EXPECT_EQ(edit->Choice(i), -1) << i;
            continue;
        }
        ASSERT_FALSE(entries.empty()) << i;
        const std::vector<int32_t> values = Values(entries);
        EXPECT_EQ(std::set<int32_t>(values.begin(), values.end()).size(), values.size()) << "list " << i;
        for (int e = 0; e < static_cast<int>(entries.size()); ++e) {
            const Option optionBefore = option();
            const Optional_Ex exBefore = ex();
            OptRecords records = edit->Records();
            // Records points at the edit copies, so the read after Choose sees what it wrote.
            const int32_t rawBefore = ReadOptNumber(records, l.field);
            edit->Choose(i, e);
            const int32_t raw = ReadOptNumber(records, l.field);
            EXPECT_EQ(OptShownValue(l, raw), entries[e].value) << i << "/" << e;
            // Nothing else changed, in the field only the list's own bits.
            const int32_t mask = l.kind == K::HighNibble   ? 0xF0
                                 : l.kind == K::Bit        ? 1 << l.bit
                                 : l.kind == K::DisplayBit ? 7
                                                           : -1;
            EXPECT_EQ((raw ^ rawBefore) & ~mask, 0) << i << "/" << e;
            Option o = option();
            Optional_Ex x = ex();
            // Only the Option and Optional_Ex copies are needed here. Writing the old raw value
            // back must make both equal to their state before Choose, or the list wrote beside its
            // field.
            OptRecords before{&o, &x, nullptr, nullptr};
            WriteOptNumber(before, l.field, rawBefore);
            EXPECT_TRUE(o == optionBefore && x == exBefore) << "list " << i << " wrote beside its field";
            // Shown again from the field alone.
            edit->Choose(i, e == 0 ? static_cast<int>(entries.size()) - 1 : 0);
            WriteOptNumber(records, l.field, raw);
            edit->Show(i);
            EXPECT_EQ(edit->Choice(i), e) << i;
            // Only the first entry of a Channel list is round-tripped.
            if (l.kind == K::Channel) break;   // VFO and the zone's channels: one store is enough here
        }
    }
}

TEST_F(OptSettings, OpeningAndOkKeepEveryFieldTheListsCanShow) {
    RichSet();
    Option& o = cp().SettingsData.Option;
    o.Work_Zone1 = 7;
    o.PriZoneA = 9;     // the zone named "Off"
    o.PriZoneB = 255;   // no priority zone
    o.PF[Option::PF1_S] = 58;
    o.Ext_Opt1 = 0xFF;
    cp().Optional_Ex.StartZone1 = 7;
    cp().Optional_Ex.StartCurChan1 = 3;
    cp().Optional_Ex.ChanDisCtr = 0xFD;
    cp().Optional_Ex.CurRoamZone = 5;
    cp().Optional_Ex.UhfAutoRep2 = 250;
    o.PF[Option::P2_L] = 10;   // a new codeplug's 9 is no long-press function
    cp().Optional_Ex.DialGroupHold = 5;
    cp().Optional_Ex.DialPrivateHold = 32;
    // Texts in the form OK gives them: the text, one NUL, blanks.
    o.Password_Char = QStringLiteral("1234") + QChar(u'\0');
    cp().GpsExampleText = QStringLiteral("Grid") + QChar(u'\0');
    o.Start_Char = "Hello there   ";
    const auto before = Codeplug::Create();
    *before = cp();

    auto edit = Open();
    // Every text box is stored back with the text it shows, as OK does.
    for (const OptTextControl& t : OptTextControls()) edit->StoreText(t.box, t.index, edit->Text(t.box, t.index));
    edit->Commit();
    // DifferingFields names the fields that changed, so a failure points at the field.
    EXPECT_EQ(DifferingFields(cp().SettingsData.Option, before->SettingsData.Option), "");
    EXPECT_TRUE(cp().SettingsData == before->SettingsData);
    EXPECT_EQ(DifferingFields(cp().Optional_Ex, before->Optional_Ex), "");
    EXPECT_TRUE(cp().Opt_ToneTip == before->Opt_ToneTip);
    EXPECT_TRUE(cp().GpsExampleText == before->GpsExampleText);
}

TEST_F(OptSettings, CancelLeavesTheWorkingSetAsItWasAndTheEditCopiesStay) {
    RichSet();
    cp().GpsExampleText.Clear();   // NULs: the editor's copy is trimmed and padded, the working one not
    cp().APRS_Information.FixPoinsion = 0;
    cp().Optional_Ex.SateLocalKind = 4;
    const auto before = Codeplug::Create();
    *before = cp();
    {
        auto edit = Open();
        // FixPosition shows 4, taken from SateLocalKind, even though FixPoinsion is 0.
        EXPECT_EQ(edit->FixPosition(), 4);
        edit->Choose(168, 2);
        edit->Choose(0, 1);
        edit->StoreText(OptTextBox::GpsText, 0, "N 52");
    }
    // The editor was dropped without Commit, so the working codeplug must be unchanged.
    EXPECT_TRUE(cp() == *before);
    EXPECT_EQ(ex().SateLocalKind, 2);   // the copies keep the last editor's content

    auto edit = Open();
    // List 168 writes both APRS FixPoinsion and Optional_Ex SateLocalKind on Commit.
    edit->Choose(168, 3);
    edit->Commit();
    EXPECT_EQ(cp().APRS_Information.FixPoinsion, 3);
    EXPECT_EQ(cp().Optional_Ex.SateLocalKind, 3);
}

// ---- Values a list cannot show, and texts that repeat ----------------------------------------------

TEST_F(OptSettings, ValuesNoEntryCarriesShowTheFirstEntryAndStoreItsValue) {
    RichSet();
    Option& o = cp().SettingsData.Option;
    Optional_Ex& x = cp().Optional_Ex;
    // With GPS off, key code 17 has no entry, so PF2_S falls back to the first entry, code 0.
    Program().ExtendedFlags[FlagGps] = 0;
    o.GroupTalkHold = 0;   // hold times count from 1
    x.SteTime = 0;
    o.PF[Option::PF2_S] = 17;   // GPS information, switched off by the flag
    o.PF[Option::P1_S] = 9;     // a code the key never takes
    o.VhfAutoRep = 7;           // offset 7 is not set
    o.UhfAutoRep = 251;         // beyond the table
    x.StartZone2 = 0;
    x.StartCurChan2 = 9;   // zone "Alpha" has two channels
    o.Work_FMCH = 4;       // FM channel 5
    o.DSP = 17;
    o.Work_Zone2 = 5;   // not a zone in use
    x.CurRoamZone = 5;
    auto edit = Open();
    EXPECT_EQ(option().GroupTalkHold, 1);
    EXPECT_EQ(ex().SteTime, 1);
    EXPECT_EQ(option().PF[Option::PF2_S], 0);
    EXPECT_EQ(option().PF[Option::P1_S], 0);
    EXPECT_EQ(option().VhfAutoRep, 0);
    EXPECT_EQ(option().UhfAutoRep, 0);
    // Alpha has two channels, so position 9 has no entry; list 121 shows VFO and stores 0.
    EXPECT_EQ(edit->Entries(121)[static_cast<size_t>(edit->Choice(121))].text, "VFO");
    EXPECT_EQ(ex().StartCurChan2, 0);
    // Work_FMCH 4 is FM channel 5, which RichSet made valid, so list 9 shows "5" and keeps 4.
    EXPECT_EQ(edit->Entries(9)[static_cast<size_t>(edit->Choice(9))].text, "5");
    EXPECT_EQ(option().Work_FMCH, 4);
    EXPECT_EQ(option().DSP, 0);
    EXPECT_EQ(option().Work_Zone2, 0);
    // Roaming zone 5 is "South".
    EXPECT_EQ(edit->Entries(134)[static_cast<size_t>(edit->Choice(134))].text, "South");
}

TEST_F(OptSettings, RepeatedDisplayTextsStoreTheValueOfTheEntryChosen) {
    RichSet();
    cp().SettingsData.Option.Work_Zone1 = 7;   // the second zone named "Same"
    cp().SettingsData.Option.PriZoneA = 9;     // the zone named "Off"
    cp().Optional_Ex.StartZone1 = 7;
    cp().Optional_Ex.StartCurChan1 = 3;   // third channel of zone 7; zone 3 has two
    auto edit = Open();
    // Both "Same" zones are listed. Choice 2 is the second one, zone 7, so only positions tell
    // them apart.
    EXPECT_EQ(Texts(edit->Entries(2)), (QStringList{"Alpha", "Same", "Same", "Off"}));
    EXPECT_EQ(edit->Choice(2), 2);
    EXPECT_EQ(option().Work_Zone1, 7);
    edit->Choose(2, 1);
    EXPECT_EQ(option().Work_Zone1, 3);

    // List 80 puts "Off" (stored as 255) first, then the zones. The zone named "Off" is at
    // position 4 and stores 9.
    EXPECT_EQ(Texts(edit->Entries(80)), (QStringList{"Off", "Alpha", "Same", "Same", "Off"}));
    EXPECT_EQ(edit->Choice(80), 4);
    EXPECT_EQ(option().PriZoneA, 9);
    edit->Choose(80, 0);
    EXPECT_EQ(option().PriZoneA, 255);

    EXPECT_EQ(Texts(edit->Entries(119)), (QStringList{"VFO", "CH4", "CH5", "CH6"}));
    EXPECT_EQ(ex().StartCurChan1, 3);
    edit->Choose(118, 1);   // the other "Same": its channels, the third place is gone
    edit->Refill(119);
    EXPECT_EQ(Texts(edit->Entries(119)), (QStringList{"VFO", "CH2", "CH3"}));
    EXPECT_EQ(ex().StartCurChan1, 0);
}

TEST_F(OptSettings, KeyFunctionsWithRepeatedOrEmptyNamesKeepTheirCodes) {
    // A language file that names codes 1 and 2 alike and leaves code 3 without a text.
    const QString file = AppPaths::ProgramFile(QStringLiteral("/language/German.ini"));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Codes 1 and 2 get the same text and code 3 a blank, under the [OTHER] section.
    f.write("[OTHER]\n30050=Twice\n30051=Twice\n30052= \n");
    f.close();
    ResetLangTextCache();
    SetCurrentLanguage(4, QStringLiteral("German.ini"));
    cp().SettingsData.Option.PF[Option::PF3_L] = 2;
    auto edit = Open();
    // Key-function lists start at 14, one per PF slot, so PF3_L maps to 14 + PF3_L.
    const int list = 14 + Option::PF3_L;
    const OptChoices& e = edit->Entries(list);
    EXPECT_EQ(e[1].text, e[2].text);
    EXPECT_EQ(edit->Choice(list), 2);
    EXPECT_EQ(option().PF[Option::PF3_L], 2);
    edit->Choose(list, 1);
    EXPECT_EQ(option().PF[Option::PF3_L], 1);
    edit->Choose(list, 3);
    EXPECT_EQ(option().PF[Option::PF3_L], 3);
    // English is switched back and the cache reset again, so later tests in the same executable
    // read english.ini.
    SetCurrentLanguage(1, QStringLiteral("english.ini"));
    ResetLangTextCache();
    QFile::remove(file);
}

TEST_F(OptSettings, SharedBytesAndTheChannelDisplayByteKeepTheirOtherBits) {
    cp().SettingsData.Option.Ext_Opt1 = 0x21;
    // 0xF8 | 5 = 0xFD has bits 0 and 2 set, so lists 161 and 163 show 1 and 162 shows 0. Setting
    // 162 gives 0xFF, and clearing 161 then gives 0xFE.
    cp().Optional_Ex.ChanDisCtr = 0xF8 | 5;
    auto edit = Open();
    EXPECT_EQ(edit->Choice(105), 0);
    EXPECT_EQ(edit->Choice(107), 1);
    edit->Choose(105, 1);
    EXPECT_EQ(option().Ext_Opt1, 0x29);
    edit->Choose(105, 0);
    EXPECT_EQ(option().Ext_Opt1, 0x21);
    EXPECT_EQ(edit->Choice(161), 1);
    EXPECT_EQ(edit->Choice(162), 0);
    EXPECT_EQ(edit->Choice(163), 1);
    edit->Choose(162, 1);
    EXPECT_EQ(ex().ChanDisCtr, 0xFF);
    edit->Choose(161, 0);
    EXPECT_EQ(ex().ChanDisCtr, 0xFE);
}

// With no valid zones, FM channels or offsets, only the fixed first entries remain.
TEST_F(OptSettings, EmptyTablesLeaveOnlyOffForPriorityZonesAndNoneElsewhere) {
    for (Zone& z : cp().Zones) z.Valid = 0;
    for (Fmdata& fm : cp().FMDadas) fm.Valid = 0;
    cp().AutoRepFreqs.fill(0);
    cp().SettingsData.Option.PriZoneA = 3;
    cp().SettingsData.Option.Work_Zone1 = 6;
    auto edit = Open();
    EXPECT_EQ(Texts(edit->Entries(80)), QStringList{"Off"});
    EXPECT_EQ(option().PriZoneA, 255);
    EXPECT_EQ(option().PriZoneB, 255);
    EXPECT_TRUE(edit->Entries(2).empty());
    EXPECT_EQ(edit->Choice(2), -1);
    EXPECT_EQ(option().Work_Zone1, 6);   // nothing shown, nothing stored
    EXPECT_EQ(Values(edit->Entries(77)), std::vector<int32_t>{0});
    EXPECT_EQ(Texts(edit->Entries(119)), QStringList{"VFO"});
}

TEST_F(OptSettings, EditionWithAFixedLanguageStoresOne) {
    cp().SettingsData.Option.Language = 0;
    auto edit = Open(true);
    // An edition with a fixed language writes 1 on opening and again on every choice.
    EXPECT_EQ(option().Language, 1);
    edit->Choose(25, 0);
    EXPECT_EQ(option().Language, 1);
}

TEST_F(OptSettings, VoxDetectionOffersOneEntryAtVoxLevelOne) {
    cp().SettingsData.Option.VOX = 1;
    cp().SettingsData.Option.VoxHeadset = 0;
    auto edit = Open();
    // At VOX level 1 only detection value 1 is offered, and VoxHeadset 0 is moved to 1.
    EXPECT_EQ(Values(edit->Entries(55)), std::vector<int32_t>{1});
    EXPECT_EQ(option().VoxHeadset, 1);
    edit->Choose(3, 2);
    option().VoxHeadset = 2;
    edit->Refill(55);
    EXPECT_EQ(Values(edit->Entries(55)), (std::vector<int32_t>{0, 1, 2}));
    EXPECT_EQ(edit->Choice(55), 2);
}

// ---- Text inputs ---------------------------------------------------------------------------------

TEST_F(OptSettings, TextInputsShowAndStoreTheirFields) {
    Option& o = cp().SettingsData.Option;
    o.Start_Char.Clear();
    o.Start_Char = QStringLiteral("AB");
    // Clearing byte 1 leaves "A" followed by NUL and blanks, so only box 0 shows text.
    o.Start_Char.chars[1] = u'\0';   // "A", NUL, then blanks
    o.Password_Char = QStringLiteral("12345678");
    o.VfoScanFreq0 = 433.175f;
    cp().Optional_Ex.AutoRepFreq0 = 144.6;
    cp().Opt_ToneTip.O[4].Time = 150;
    o.AprsTxFreq = 144.39;
    auto edit = Open();
    EXPECT_EQ(edit->Text(OptTextBox::PowerOnChar, 0), "A");
    EXPECT_EQ(edit->Text(OptTextBox::PowerOnChar, 1), "");
    EXPECT_EQ(edit->Text(OptTextBox::PowerOnChar, 2), "");
    for (int k = 0; k < 14; ++k) edit->StoreText(OptTextBox::PowerOnChar, k, edit->Text(OptTextBox::PowerOnChar, k));
    EXPECT_EQ(option().Start_Char.Raw(), "A             ");   // empty boxes become blanks, never NUL

    EXPECT_EQ(edit->Text(OptTextBox::Password, 0), "12345678");
    edit->StoreText(OptTextBox::Password, 0, "12345678");
    EXPECT_EQ(option().Password_Char.Raw(), "12345678");   // a full field has no NUL
    edit->StoreText(OptTextBox::Password, 0, "99");
    EXPECT_EQ(option().Password_Char.Raw(), QString::fromUtf16(u"99\0     ", 8));

    EXPECT_EQ(edit->Text(OptTextBox::Limit, 0), "433.17500");   // the float as typed, not 433.17499
    edit->StoreText(OptTextBox::Limit, 0, "430.0125");
    EXPECT_EQ(option().VfoScanFreq0, 430.0125f);
    EXPECT_EQ(edit->Text(OptTextBox::Limit, 4), "144.60000");
    edit->StoreText(OptTextBox::Limit, 4, "not a number");
    EXPECT_EQ(ex().AutoRepFreq0, 144.6);
    // Box 11 is the upper limit of the second UHF range, autoRepMaxFreqU2.
    edit->StoreText(OptTextBox::Limit, 11, "470");
    EXPECT_EQ(ex().autoRepMaxFreqU2, 470.0);

    // Tone boxes count melody × 5 + step: 14 is O (2 × 5 + 4) and 24 is B (4 × 5 + 4).
    EXPECT_EQ(edit->Text(OptTextBox::ToneTime, 14), "150");   // melody O, step 5
    edit->StoreText(OptTextBox::ToneFreq, 24, "3000");        // melody B, step 5
    EXPECT_EQ(edit_->ToneTipEditCopy.B[4].Freq, 3000);

    EXPECT_EQ(edit->Text(OptTextBox::AprsFrequency, 0), "144.39000");
    edit->StoreText(OptTextBox::AprsFrequency, 0, "145");
    EXPECT_EQ(option().AprsTxFreq, 144.39);

    // 40 characters are cut to the field's 32 when stored.
    edit->StoreText(OptTextBox::GpsText, 0, QString(40, u'x'));
    edit->Commit();
    EXPECT_EQ(cp().GpsExampleText.Raw(), QString(32, u'x'));
    EXPECT_EQ(cp().SettingsData.Option.Start_Char.Raw(), "A             ");
}

// ---- The lists as data ---------------------------------------------------------------------------

TEST_F(OptSettings, FixedListsHoldTheirEntriesInOrder) {
    // The number of entries each fixed list offers with all feature flags on.
    const struct {
        int list;
        size_t count;
    } counts[] = {{0, 2},    {3, 4},    {4, 26},    {5, 5},    {6, 3},     {10, 5},   {24, 9},  {26, 10},  {27, 6},
                  {30, 32},  {31, 41},  {35, 7},    {43, 4},   {50, 16},   {52, 51},  {58, 4},  {59, 12},  {63, 9},
                  {74, 256}, {75, 31},  {90, 26},   {96, 251}, {101, 256}, {102, 16}, {108, 8}, {110, 31}, {124, 10},
                  {127, 31}, {132, 31}, {136, 256}, {138, 10}, {141, 34},  {142, 11}, {149, 5}, {150, 7},  {151, 100},
                  {152, 32}, {154, 7},  {166, 5},   {168, 9},  {169, 4},   {170, 6},  {171, 31}};
    auto edit = Open();
    for (const auto& c : counts) EXPECT_EQ(edit->Entries(c.list).size(), c.count) << c.list;
    EXPECT_TRUE(edit->Entries(56).empty());

    EXPECT_EQ(Texts(edit->Entries(0)), (QStringList{L(39000), L(39002)}));
    const QStringList step = Texts(edit->Entries(26));
    EXPECT_EQ(step.mid(2, 3), (QStringList{"6.25K", "8.33K", "10K"}));
    const OptChoices delay = edit->Entries(142);
    EXPECT_EQ(delay[0].text, "30ms");
    EXPECT_EQ(delay[1].text, "1.0s");
    EXPECT_EQ(delay[10].text, "5.5s");
    EXPECT_EQ(edit->Entries(4)[0].text, "0.5" + L(39005));
    EXPECT_EQ(edit->Entries(90)[25].text, "5.0" + L(39005));
    EXPECT_EQ(edit->Entries(31)[40].text, "2400" + L(39022));
    EXPECT_EQ(edit->Entries(136)[255].text, "256" + L(302005));
    EXPECT_EQ(edit->Entries(151)[99].text, "1000MS");
    const QStringList light = Texts(edit->Entries(50));
    EXPECT_EQ(light[6], "30" + L(39005));
    EXPECT_EQ(light[7], "1" + L(39054));
    EXPECT_EQ(light[15], "60" + L(39054));
    EXPECT_EQ(edit->Entries(168)[8].text, "FIX-8");
    // Ranging interval: the value is the number shown; hold times: position + 1.
    const OptChoices ranging = edit->Entries(96);
    EXPECT_EQ(ranging.front().value, 5);
    EXPECT_EQ(ranging.back().value, 255);
    EXPECT_EQ(edit->Entries(30).front().value, 1);
    EXPECT_EQ(edit->Entries(30).back().text, L(302012));

    // Half-hour steps from GMT-12:00, so the 24 steps that cover 12 hours put "GMT" at position
    // 24.
    const QStringList zones = Texts(OptTimeZoneEntries());
    EXPECT_EQ(zones.front(), "GMT-12:00");
    EXPECT_EQ(zones.mid(23, 3), (QStringList{"GMT-00:30", "GMT", "GMT+00:30"}));
    EXPECT_EQ(zones.back(), "GMT+13:00");
}

TEST_F(OptSettings, KeyListsLeaveOutTheCodesOfTheirKeyAndOfTheFlagsSwitchedOff) {
    auto codes = [](int list) { return Values(OptKeyFunctionEntries(list)); };
    auto has = [&](int list, int32_t code) {
        const auto v = codes(list);
        return std::find(v.begin(), v.end(), code) != v.end();
    };
    // All flags are on here; lists for other keys drop the codes that do not suit them, e.g. list
    // 19 lacks 9, 12, 18, 46 and 55.
    EXPECT_EQ(codes(14).size(), 58u);
    EXPECT_EQ(codes(17).size(), 56u);
    EXPECT_EQ(codes(23).size(), 54u);
    for (int32_t c : {9, 12, 18, 46, 55}) EXPECT_FALSE(has(19, c)) << c;
    EXPECT_FALSE(has(18, 6));
    EXPECT_TRUE(has(14, 6));
    // GPS off removes three codes (58 to 55), and APRS off two more, code 43 among them.
    Program().ExtendedFlags[FlagGps] = 0;
    EXPECT_EQ(codes(14).size(), 55u);
    Program().ExtendedFlags[FlagAprs] = 0;
    EXPECT_EQ(codes(14).size(), 53u);
    EXPECT_FALSE(has(14, 43));
    EXPECT_EQ(OptKeyFunctionEntries(14)[0].text, L(39006));
    EXPECT_EQ(OptKeyFunctionEntries(14)[1].text, L(30050));
    EXPECT_EQ(OptKeyFunctionEntries(14).back().text, L(39227));
}

TEST_F(OptSettings, OffsetListsCarryTheOffsetNumber) {
    cp().AutoRepFreqs.fill(0);
    cp().AutoRepFreqs[2] = 0.6;
    cp().AutoRepFreqs[100] = 0.0005;   // below 0.001 MHz: not an offset
    cp().AutoRepFreqs[249] = 5;
    // The value is the table position + 1 of each offset of at least 0.001 MHz. 0.6 MHz is shown
    // in KHz and 5 in MHz, and 0 stands for none.
    const OptChoices offsets = OptAutoRepOffsetEntries(cp());
    EXPECT_EQ(Values(offsets), (std::vector<int32_t>{0, 3, 250}));
    EXPECT_EQ(Texts(offsets), (QStringList{L(39006), "600.00 KHz", "5.00000 MHz"}));
}

TEST(OptCaptions, LabelsTakeTheirRangeKeysExceptSixNewerOnes) {
    // Labels 0–79 are 30120 + list and 80–134 are 39100 + (list − 80); 141 continues that range at
    // 39161. Lists 135–140 and 155–172 use the 302xxx keys.
    EXPECT_EQ(OptCaption::ListLabel(0), 30120);
    EXPECT_EQ(OptCaption::ListLabel(79), 30199);
    EXPECT_EQ(OptCaption::ListLabel(80), 39100);
    EXPECT_EQ(OptCaption::ListLabel(134), 39154);
    EXPECT_EQ(OptCaption::ListLabel(135), 302001);
    EXPECT_EQ(OptCaption::ListLabel(140), 302011);
    EXPECT_EQ(OptCaption::ListLabel(141), 39161);
    EXPECT_EQ(OptCaption::ListLabel(155), 302500);
    EXPECT_EQ(OptCaption::ListLabel(172), 302517);
    // Key-function codes jump from the 300xx keys at 30 to the 392xx keys at 31; code 59 has no
    // key and returns 0.
    EXPECT_EQ(GetKeyFunLangKey(30), 30079);
    EXPECT_EQ(GetKeyFunLangKey(31), 39200);
    EXPECT_EQ(GetKeyFunLangKey(58), 39227);
    EXPECT_EQ(GetKeyFunLangKey(59), 0);
}

}   // namespace opt_settings_test
