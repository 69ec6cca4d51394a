// The APRS settings editor: the conversions OK makes, the text rules of its boxes, showing and
// storing the record, the refusals, and the receive list that is written at once.
#include "model/aprs_edit.h"

#include "app/bands.h"
#include "app/feature_flags.h"
#include "app/program_state.h"
#include "app/settings_file.h"
#include "lang_key.h"
#include "list_fixture.h"
#include "model/value_texts.h"

namespace {

TEST(AprsConversions, DegreesSplitIntoMinutesAndHundredths) {
    struct Case {
        double value;
        AprsDegrees parts;
    };
    const Case cases[] = {
        {12.345678, {12, 20, 74}}, {23.508333, {23, 30, 50}},
        {10.99999, {10, 59, 99}},   // 59.9994 minutes: hundredths round to 100, stored as 99
        {0.0, {0, 0, 0}},          {180.0, {180, 0, 0}},
        {90.0, {90, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(AprsSplitDegrees(c.value), c.parts);
    }
    // Joining works the other way: 23 + 30.50 / 60 = 23.508333, printed to five places as
    // 23.50833.
    EXPECT_EQ(FormatFixed(AprsJoinDegrees(23, 30, 50), 5), "23.50833");
}

// Unit 1 converts through 0.3048 per foot, unit 0 passes values through, and results are whole
// numbers. So 1000 ft is 304.8 and gives 305, and 5 ft is 1.524 and gives 2. The ceiling 65535 ft
// becomes 19975, and 19975 goes back to 65535, so the two ends agree.
TEST(AprsConversions, AltitudeUnitsRoundHalfToEvenAndClamp) {
    EXPECT_EQ(AprsUnitToFeet(100, 1), 328);    // 328.08
    EXPECT_EQ(AprsFeetToUnit(328, 1), 100);    // 99.97
    EXPECT_EQ(AprsFeetToUnit(1000, 1), 305);   // 304.8
    EXPECT_EQ(AprsFeetToUnit(5, 1), 2);        // 1.524
    EXPECT_EQ(AprsFeetToUnit(65535, 1), 19975);
    EXPECT_EQ(AprsUnitToFeet(19975, 1), 65535);
    EXPECT_EQ(AprsUnitToFeet(777, 0), 777);

    struct Case {
        const char* text;
        int unit;
        int32_t value;
    };
    // AprsAltitudeValue trims blanks and reads empty or non-numeric text as 0. It clamps to the
    // unit's ceiling, 65535 for unit 0 and 19975 for unit 1, even for text beyond any integer
    // range.
    const Case cases[] = {
        {"", 0, 0},          {"abc", 1, 0},       {"123", 1, 123},
        {"70000", 0, 65535}, {"20000", 1, 19975}, {"99999999999999999999999", 0, 65535},
        {"  42 ", 0, 42},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(AprsAltitudeValue(QString::fromLatin1(c.text), c.unit), c.value);
    }
}

// AprsBoxText filters typed text per box. Call signs and the path are upper-cased. The own call
// keeps only letters and digits, at most six of them. Target IDs keep at most eight digits and
// frequencies keep digits and the point. A latitude loses its sign, the beacon text drops
// non-ASCII characters and tabs, and the symbol keeps one character.
TEST(AprsBoxes, EachBoxKeepsItsCharacterSetAndLength) {
    struct Case {
        int box;
        QString typed;
        QString kept;
    };
    const Case cases[] = {
        {AprsBox::DestCall, "n0call", "N0CALL"},
        {AprsBox::OwnCall, QString::fromUtf8("ab-c d1\xC3\xA9"), "ABCD1"},
        {AprsBox::OwnCall, "ABCDEFGH", "ABCDEF"},
        {AprsBox::TargetId0 + 3, "12a3", "123"},
        {AprsBox::TargetId0, "123456789", "12345678"},
        {AprsBox::Freq0, "14x5.5-", "145.5"},
        {AprsBox::Latitude1, "-5", "5"},
        {AprsBox::Path, "wide1-1,wide2-1", "WIDE1-1,WIDE2-1"},
        {AprsBox::BeaconText, QString::fromUtf8("h\xC3\xA9llo\tyou"), "hlloyou"},
        {AprsBox::Symbol, "ab", "a"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        EXPECT_EQ(AprsBoxText(c.box, c.typed), c.kept);
    }
    // The altitude box keeps digits only, so the point is dropped too.
    EXPECT_EQ(AprsAltitudeText("1a2.5"), "125");

    struct IdCase {
        const char* text;
        const char* kept;
    };
    // Blanks are removed, but any other non-digit, such as a minus or an exponent, empties the
    // box. Eight digits pass even above 16777215, because the range is checked only when storing.
    const IdCase ids[] = {{"", ""},   {"12 34", "1234"}, {"99999999", "99999999"},
                          {"-5", ""}, {"1e3", ""},       {"16777215", "16777215"}};
    for (const IdCase& c : ids) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(AprsTargetIdText(QString::fromLatin1(c.text)), QString::fromLatin1(c.kept));
    }
}

// Every test starts from band code 0, the CTCSS table, cleared extended flags and altitude unit 0.
// Target ID 0 is seeded with 1234, so a store can be checked to leave alone the rows it was not
// asked to change. The editor is built and loaded from that record here.
class AprsEditTest : public ListFixture {
public:
    void SetUp() override {
        ListFixture::SetUp();
        SetBandCode(0);   // VHF 136-174, UHF 400-480
        Init_CTCSS_Table();
        Program().ExtendedFlags.fill(0);
        Settings().highunit = 0;
        cp().APRS_Information.DigiUpId1[0] = 1234;
        edit = std::make_unique<AprsEdit>(cp(), messages());
        edit->Load();
    }
    void TearDown() override {
        // The editor is dropped before the fixture tears down. highunit is reset because choosing
        // the altitude unit writes it at once, outside any store.
        edit.reset();
        Settings().highunit = 0;
        ListFixture::TearDown();
    }
    APRS_Information& aprs() { return cp().APRS_Information; }
    // Rebuilds and reloads the editor, so values written into the record after SetUp are shown.
    void Reload() {
        edit = std::make_unique<AprsEdit>(cp(), messages());
        edit->Load();
    }

    std::unique_ptr<AprsEdit> edit;
};

TEST_F(AprsEditTest, ShowsTheStoredRecordInItsLists) {
    EXPECT_EQ(edit->Text(AprsBox::DestCall), "APZK07");
    EXPECT_EQ(edit->Text(AprsBox::OwnCall), "N0CALL");
    EXPECT_EQ(edit->Text(AprsBox::Path), "WIDE1-1,WIDE2-1");
    EXPECT_EQ(edit->Text(AprsBox::SymbolTable), "/");
    EXPECT_EQ(edit->Text(AprsBox::Symbol), "[");
    EXPECT_EQ(edit->Text(AprsBox::BeaconText), "APRSCN");
    EXPECT_EQ(edit->Text(AprsBox::TxFreq), "145.00000");
    EXPECT_EQ(edit->Combo(AprsCombo::Dcs).Text(), "D021N");

    struct Case {
        int combo;
        int16_t APRS_Information::*field;
        int16_t value;
        QString shown;
    };
    const Case cases[] = {
        {AprsCombo::AutoInterval, &APRS_Information::AprsFixTime, 0, L(29980)},
        {AprsCombo::AutoInterval, &APRS_Information::AprsFixTime, 1, "30"},
        {AprsCombo::AutoInterval, &APRS_Information::AprsFixTime, 255, "7650"},
        {AprsCombo::Dcs, &APRS_Information::AprsDcs, 512, "D000I"},
        {AprsCombo::Dcs, &APRS_Information::AprsDcs, 1023, "D777I"},
        {AprsCombo::Dcs, &APRS_Information::AprsDcs, 2000, "D000N"},   // outside the list: first entry
        {AprsCombo::DisplayTime, &APRS_Information::AprsDisTime, 12, "15S"},
        {AprsCombo::DisplayTime, &APRS_Information::AprsDisTime, 13, L(2999721)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown.toStdString());
        aprs().*c.field = c.value;
        Reload();
        EXPECT_EQ(edit->Combo(c.combo).Text(), c.shown);
    }

    // Latitude parts 23/30/50 join to 23.50833, and longitude box 7 shows entry 2 of
    // LongtiDegree_2 and LongtiKind_2. With highunit 1 the stored 1000 ft shows as 305. The path
    // joins GateAdd and GateAdd1 with nothing between them. FixPoinsion 0 leaves the tabs
    // disabled.
    aprs().LatiDegree = 23;
    aprs().LatiMinInt = 30;
    aprs().LatiMinMark = 50;
    aprs().LongtiDegree_2[2] = 113;
    aprs().LongtiKind_2[2] = 1;
    aprs().AprsHighData = 1000;
    aprs().GateAdd = "WIDE1-1,WIDE2-1,ABCD";
    aprs().GateAdd1 = "X";
    aprs().FixPoinsion = 0;
    Settings().highunit = 1;
    Reload();
    EXPECT_EQ(edit->Text(AprsLatitudeBox(0)), "23.50833");
    EXPECT_EQ(edit->Text(AprsLongitudeBox(7)), "113.00000");
    EXPECT_EQ(edit->Combo(AprsEastWestCombo(7)).index, 1);
    EXPECT_EQ(edit->AltitudeText(), "305");
    EXPECT_EQ(edit->Text(AprsBox::Path), "WIDE1-1,WIDE2-1,ABCDX");
    EXPECT_FALSE(edit->TabsEnabled());
}

// Loading writes to the record. Entry 1 has no call sign, so its RecAllow is cleared and its SSID
// set to 16, which then shows as a keyed text. Entry 2, with SSID 40, shows an empty SSID cell.
TEST_F(AprsEditTest, ShowingSwitchesOffReceiveEntriesWithoutCallSign) {
    aprs().ANA_APRS[0].ID = "BH4XX";
    aprs().ANA_APRS[0].RecAllow = 1;
    aprs().ANA_APRS[0].SSID = 9;
    aprs().ANA_APRS[1].RecAllow = 1;
    aprs().ANA_APRS[1].SSID = 3;
    aprs().ANA_APRS[2].ID = "X";
    aprs().ANA_APRS[2].SSID = 40;
    Reload();
    EXPECT_EQ(aprs().ANA_APRS[1].RecAllow, 0);
    EXPECT_EQ(aprs().ANA_APRS[1].SSID, 16);
    const QString rows[3][3] = {{"On", "BH4XX", "-9"}, {"Off", "", L(2999718)}, {"Off", "X", ""}};
    for (int e = 0; e < 3; ++e)
        for (int col = 1; col <= 3; ++col) EXPECT_EQ(edit->ReceiveCell(e, col), rows[e][col - 1]) << e << "," << col;
}

TEST_F(AprsEditTest, OkWritesTheControlsBackIntoTheRecord) {
    Channel(4, "Digi", 1);
    Channel(5, "Ana", 0);
    aprs().AnaAprsIdCheck = 1;
    aprs().AprsUpKind = 7;   // no control: kept
    Reload();
    // Path of 56 characters: Store puts the first 20 in GateAdd and the other 36 in GateAdd1.
    const QString path56 = QString(20, QLatin1Char('A')) + QString(36, QLatin1Char('B'));
    edit->SetText(AprsBox::Path, path56);
    // An emptied destination call stores its previous text APZK07, while an emptied own call
    // stores empty.
    edit->SetText(AprsBox::DestCall, "");
    edit->SetText(AprsBox::OwnCall, "");
    edit->SetText(AprsLatitudeBox(0), "12.345678");
    // Box 5 is entry 0 of LongtiDegree_2, and 200 is stored there as 180.
    edit->SetText(AprsLongitudeBox(5), "200");
    edit->SetText(AprsBox::Freq0 + 2, "0.4");
    edit->ChooseCombo(AprsCombo::FixedBeacon, 6);
    edit->ChooseCombo(AprsCombo::AltitudeUnit, 1);
    edit->SetAltitudeText("100");
    // Chosen by text because row 3's list holds only channels of the digital kind, as the next
    // line checks.
    edit->ChooseChannel(3, static_cast<int>(edit->Channel(3).entries.indexOf("Digi")));
    ASSERT_FALSE(edit->Channel(3).entries.contains("Ana"));
    edit->ChooseSlot(3, 2);
    edit->ChooseCombo(AprsCombo::CallType0 + 3, 1);
    edit->SetText(AprsBox::TargetId0 + 3, "");

    ASSERT_EQ(edit->Store(), AprsEdit::StoreResult::Stored);
    // After a stored result no message is posted. FixedBeacon 6 goes into both FixPoinsion and
    // SateLocalKind. Altitude 100 in unit 1 is stored as 328 ft, and the unit goes into the
    // record, the settings and the settings file. The channel at index 4 is stored as 5 and row
    // 3's emptied target ID as 0, while row 0 keeps 1234. AnaAprsIdCheck 1 comes back as 255.
    EXPECT_TRUE(messages().texts().isEmpty()) << messages().texts().join("|").toStdString();
    EXPECT_EQ(aprs().GateAdd.Text(), QString(20, QLatin1Char('A')));
    EXPECT_EQ(aprs().GateAdd1.Text(), QString(36, QLatin1Char('B')));
    EXPECT_EQ(aprs().DestAdd.Text(), "APZK07");
    EXPECT_EQ(aprs().SourceAdd.Text(), "");
    EXPECT_EQ((AprsDegrees{aprs().LatiDegree, aprs().LatiMinInt, aprs().LatiMinMark}), (AprsDegrees{12, 20, 74}));
    EXPECT_EQ(aprs().LongtiDegree_2[0], 180);
    EXPECT_DOUBLE_EQ(aprs().AprsTxFreq1[2], 0.4);
    EXPECT_EQ(aprs().FixPoinsion, 6);
    EXPECT_EQ(cp().Optional_Ex.SateLocalKind, 6);
    EXPECT_EQ(aprs().AprsHighData, 328);
    EXPECT_EQ(aprs().highunit, 1);
    EXPECT_EQ(Settings().highunit, 1);
    EXPECT_EQ(ReadSettingText("highunit"), "1");
    EXPECT_EQ(aprs().DigiUpChan[3], 5);
    EXPECT_EQ(aprs().DigiAprsSlot[3], 2);
    EXPECT_EQ(aprs().DigiUpAttr1[3], 1);
    EXPECT_EQ(aprs().DigiUpId1[3], 0);
    EXPECT_EQ(aprs().DigiUpId1[0], 1234);
    EXPECT_EQ(aprs().AnaAprsIdCheck, 255);
    EXPECT_EQ(aprs().AprsUpKind, 7);

    // Shown again: the channel of another type is not in the list and shows its first entry.
    aprs().DigiUpChan[4] = 6;
    Reload();
    EXPECT_EQ(edit->Channel(3).Text(), "Digi");
    EXPECT_EQ(edit->Channel(4).index, 0);
    EXPECT_TRUE(edit->TabsEnabled());
    EXPECT_EQ(edit->CurrentTab(), 5);
}

// Each case reloads, sets a valid own call and altitude unit 1, then fills one bad box. Store must
// refuse with exactly one message and write nothing: the record equals its copy and the settings
// file still holds highunit 0. Settings().highunit, which the unit choice changes at once, is
// reset by hand.
TEST_F(AprsEditTest, OkRefusesWithoutStoringAnything) {
    struct Case {
        int box;
        const char* text;
        QString message;
    };
    const Case cases[] = {
        {AprsBox::TargetId0, "", L(99130)},
        {AprsBox::TargetId0, "abc", L(99130)},
        {AprsLongitudeBox(3), "1.2.3", "Only 0-9 and decimal point can be entered"},
        {AprsLatitudeBox(0), ".", "Only 0-9 and decimal point can be entered"},
        {AprsBox::TargetId0, "99999999", L(99468).arg("99999999", "0", "16777215")},
        {AprsBox::TargetId0 + 5, "16777216", L(99468).arg("16777216", "0", "16777215")},
    };
    (void)WriteSettingText(QStringLiteral("highunit"), QStringLiteral("0"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        messages().clear();
        Reload();
        const APRS_Information before = aprs();
        edit->SetText(AprsBox::OwnCall, "BG7ABC");
        edit->ChooseCombo(AprsCombo::AltitudeUnit, 1);
        edit->SetText(c.box, QString::fromLatin1(c.text));
        EXPECT_EQ(edit->Store(), AprsEdit::StoreResult::Refused);
        EXPECT_EQ(messages().texts(), QStringList{c.message});
        EXPECT_TRUE(aprs() == before);
        EXPECT_EQ(ReadSettingText("highunit"), "0");
        Settings().highunit = 0;
    }
}

// LeaveText brings each box into range. An empty frequency becomes 144.64000 and 145.12347 snaps
// to 145.12345. Latitude 95 and longitude 200 clamp to 90 and 180, an empty latitude becomes
// 0.00000, and a target ID loses its leading zeros. Only 1.5 posts a message; 0.4 and 0.5 are kept
// without one.
TEST_F(AprsEditTest, LeavingABoxBringsItIntoRange) {
    struct Case {
        int box;
        const char* typed;
        const char* left;
        int messages;
    };
    const Case cases[] = {
        {AprsBox::Freq0, "", "144.64000", 0},
        {AprsBox::Freq0 + 1, "0.4", "0.4", 0},
        {AprsBox::Freq0 + 1, "0.5", "0.5", 0},
        {AprsBox::Freq0 + 2, "1.5", "144.64000", 1},   // outside every band: the last one shown
        {AprsBox::Freq0 + 3, "145.12347", "145.12345", 0},
        {AprsLatitudeBox(2), "95", "90.00000", 0},
        {AprsLongitudeBox(2), "200", "180.00000", 0},
        {AprsLatitudeBox(2), "", "0.00000", 0},
        {AprsBox::TargetId0 + 4, "0042", "42", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        messages().clear();
        edit->SetText(c.box, QString::fromLatin1(c.typed));
        edit->LeaveText(c.box);
        EXPECT_EQ(edit->Text(c.box), QString::fromLatin1(c.left));
        EXPECT_EQ(messages().texts().size(), c.messages);
    }
    // MayLeaveCoordinate refuses a lone point with one message and allows a proper number.
    messages().clear();
    edit->SetText(AprsLatitudeBox(1), ".");
    EXPECT_FALSE(edit->MayLeaveCoordinate(AprsLatitudeBox(1)));
    EXPECT_EQ(messages().texts().size(), 1);
    edit->SetText(AprsLatitudeBox(1), "45.5");
    EXPECT_TRUE(edit->MayLeaveCoordinate(AprsLatitudeBox(1)));
}

// Only 16777215 itself moves the row's call type from index 1 to index 2; 99999999 leaves it at 1.
TEST_F(AprsEditTest, TheLargestTargetIdMakesTheRowAnAllCallOnlyWhenTyped) {
    const int box = AprsBox::TargetId0 + 2, callType = AprsCombo::CallType0 + 2;
    edit->ChooseCombo(callType, 1);
    edit->SetText(box, "99999999");
    edit->LeaveText(box);
    EXPECT_EQ(edit->Text(box), "99999999") << "kept for the store to refuse, never cut down";
    EXPECT_EQ(edit->Combo(callType).index, 1);
    edit->SetText(box, "16777215");
    edit->LeaveText(box);
    EXPECT_EQ(edit->Combo(callType).index, 2);
}

// Switching the unit converts the shown text. 100 in unit 0 becomes 30 in unit 1 (30.48), and 100
// in unit 1 becomes 328 in unit 0. That 328 goes back to 100 (99.97).
TEST_F(AprsEditTest, AltitudeFollowsTheUnitAndIsRefusedBeyondItsRange) {
    edit->SetAltitudeText("100");
    edit->ChooseCombo(AprsCombo::AltitudeUnit, 1);
    EXPECT_EQ(edit->AltitudeText(), "30");   // 100 ft
    EXPECT_EQ(Settings().highunit, 1);       // at once, before any OK
    edit->SetAltitudeText("100");
    edit->ChooseCombo(AprsCombo::AltitudeUnit, 0);
    EXPECT_EQ(edit->AltitudeText(), "328");
    edit->ChooseCombo(AprsCombo::AltitudeUnit, 1);
    EXPECT_EQ(edit->AltitudeText(), "100");

    // Beyond the range the altitude stays as typed and OK refuses it with the range of the unit.
    struct Case {
        int unit;
        const char* typed;
        const char* max;
    };
    // An altitude above the unit's ceiling stays unchanged after leaving the box and after two
    // unit switches. Store then refuses it with a message filled with the typed text, 0 and the
    // ceiling.
    for (const Case& c : {Case{1, "20000", "19975"}, Case{0, "70000", "65535"}}) {
        SCOPED_TRACE(c.typed);
        messages().clear();
        edit->ChooseCombo(AprsCombo::AltitudeUnit, c.unit);
        edit->SetAltitudeText(c.typed);
        edit->LeaveAltitude();
        EXPECT_EQ(edit->AltitudeText(), c.typed);
        edit->ChooseCombo(AprsCombo::AltitudeUnit, 1 - c.unit);   // never converted to a value it is not
        edit->ChooseCombo(AprsCombo::AltitudeUnit, c.unit);
        EXPECT_EQ(edit->AltitudeText(), c.typed);
        const APRS_Information before = aprs();
        EXPECT_EQ(edit->Store(), AprsEdit::StoreResult::Refused);
        EXPECT_TRUE(aprs() == before);
        EXPECT_EQ(messages().texts(), QStringList{L(99468).arg(c.typed, "0", c.max)});
    }
    messages().clear();
    // 19975 in unit 1 is the ceiling and stores 65535 ft; an empty box stores 0.
    edit->ChooseCombo(AprsCombo::AltitudeUnit, 1);
    edit->SetAltitudeText("19975");
    edit->LeaveAltitude();
    ASSERT_EQ(edit->Store(), AprsEdit::StoreResult::Stored);
    EXPECT_EQ(aprs().AprsHighData, 65535);
    edit->SetAltitudeText("");
    ASSERT_EQ(edit->Store(), AprsEdit::StoreResult::Stored);
    EXPECT_EQ(aprs().AprsHighData, 0);
}

// ReceiveCellAfterEnter needs no editor: it maps a row, a column and the cell's text to the next
// cell, over rows 0 to 31.
TEST(AprsReceiveEnter, MovesToTheNextCellOfTheList) {
    struct Case {
        int row, column;
        const char* text;
        AprsEdit::Cell to;
    } const cases[] = {
        {4, 1, "", {4, 2}},                           // permission: on to the call sign
        {4, 2, "BD7X", {4, 3}},                       // a call sign: on to its SSID
        {4, 2, " ", {4, 3}},                          // a blank is text
        {4, 2, "", {5, 2}},                           // empty: down to the next call sign
        {31, 2, "", {0, 2}},                          // the last entry wraps to the first
        {31, 1, "", {31, 2}},   {7, 3, "", {7, 3}},   // the SSID has no cell to its right
    };
    for (const Case& c : cases)
        EXPECT_EQ(AprsEdit::ReceiveCellAfterEnter(c.row, c.column, QString::fromLatin1(c.text)), c.to)
            << c.row << "," << c.column << " '" << c.text << "'";
}

// The receive list writes into the record on each call, with no store. The call sign is
// upper-cased and loses its dash. Clearing it resets RecAllow to 0 and SSID to 16. Filter bits are
// written one by one, and the list is shown only once FlagAnalogAprsRx is set in the extended
// flags.
TEST_F(AprsEditTest, ReceiveListAndFilterAreWrittenAtOnce) {
    EXPECT_FALSE(edit->ReceiveEditable(4));
    edit->SetReceiveAllow(4, 1);   // no call sign: no editor, nothing written
    EXPECT_EQ(aprs().ANA_APRS[4].RecAllow, 0);

    edit->SetReceiveCallSign(4, "bd7x-z");
    EXPECT_EQ(aprs().ANA_APRS[4].ID.Text(), "BD7XZ");
    edit->SetReceiveAllow(4, 1);
    edit->SetReceiveSsid(4, 7);
    edit->SetReceiveSsid(4, -1);   // no entry: nothing written
    EXPECT_EQ(aprs().ANA_APRS[4].RecAllow, 1);
    EXPECT_EQ(aprs().ANA_APRS[4].SSID, 7);
    EXPECT_EQ(edit->ReceiveCell(4, 1), "On");
    EXPECT_EQ(edit->ReceiveCell(4, 3), "-7");

    edit->SetReceiveCallSign(4, "");
    EXPECT_EQ(aprs().ANA_APRS[4].RecAllow, 0);
    EXPECT_EQ(aprs().ANA_APRS[4].SSID, 16);
    EXPECT_EQ(edit->ReceiveCell(4, 1), "Off");
    EXPECT_EQ(edit->ReceiveCell(4, 3), L(2999718));

    edit->SetFilterBit(8, true);
    edit->SetFilterBit(0, true);
    edit->SetFilterBit(0, false);
    EXPECT_EQ(aprs().AprsRecFilter_bit_8, 1);
    EXPECT_EQ(aprs().AprsRecFilter_bit_0, 0);
    EXPECT_FALSE(edit->ReceiveVisible());
    Program().ExtendedFlags[FlagAnalogAprsRx] = 1;
    EXPECT_TRUE(edit->ReceiveVisible());
}

// Fails for any key listed by AprsTextKeys whose English text is empty.
TEST(AprsTexts, EveryKeyOfTheEditorHasAnEnglishText) {
    for (int32_t k : AprsTextKeys()) EXPECT_FALSE(L(k).isEmpty()) << k;
}

}   // namespace
