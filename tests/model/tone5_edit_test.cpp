// The 5-Tone editor without windows: tone tables and standards, the tone-set texts, the settings
// shown and stored, the ID list's code normalisation and grid editing, the information-code check
// and the special calls.
#include "model/tone5_edit.h"
#include "model/tone5_tables.h"

#include "app/lang_text.h"
#include "support/fake_messages.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Looks up an OPTION text by key, so expected strings follow the loaded language texts rather than
// fixed wording.
QString Tone5Opt(int key) { return GetLangText(key, QStringLiteral("OPTION")); }

// Every line ends in CR LF, so the split leaves one empty string last; it is checked and dropped,
// and a 21-line table yields 21 entries.
QStringList ToneTableLines(const QString& table) {
    QStringList lines = table.split(QStringLiteral("\r\n"));
    EXPECT_TRUE(lines.last().isEmpty()) << "every line ends in CR LF";
    lines.removeLast();
    return lines;
}

// Own code 12345 (five tones, 70 ms decoder period) and all 100 list entries numbered 1 to 100
// with 70 ms periods, so each case changes only what it tests.
std::unique_ptr<Tone5Data> BlankTone5() {
    auto d = std::make_unique<Tone5Data>();
    d->UncodeTones2 = "12345";
    d->UncodeToneCount = 5;
    d->UncodeToneLong = 70;
    for (int i = 0; i < 100; ++i) {
        d->Info[static_cast<size_t>(i)].ID = static_cast<int16_t>(i + 1);
        d->Info[static_cast<size_t>(i)].ToneLong = 70;
    }
    return d;
}

TEST(Tone5Tables, ToneTableOfEachKindOfName) {
    std::array<int16_t, 16> user{};
    user[1] = 2885;
    user[2] = 31060;
    struct Case {
        QString name;
        int line;   // 0-based line of the table
        QString expected;
    };
    // An empty name, a name matching no standard exactly such as ccir1, and standard 15 all give
    // the user set with a 70 ms period.
    const Case cases[] = {
        {"ZVEI1", 2, "0 2400"},
        {"ZVEI1", 17, "F 680"},
        {"ZVEI3", 13, "B "},   // no frequency, the blank stays
        {"ZVEI3", 16, "E 2400"},
        {"ZVEI3", 17, "F "},
        {"DZVEI", 12, "A 825/885"},
        {"CCITT", 17, "F 0.0"},
        {"CCIR1", 18, Tone5Opt(60086) + "(ms) 100"},
        {"CCIR2", 12, "A 2400"},
        {"CCIR2", 18, Tone5Opt(60086) + "(ms) 70"},
        {"PCCIR", 12, "A 1050"},
        {"PCCIR", 14, "C 2400"},
        {"PCCIR", 17, "F "},
        {"EIA", 18, Tone5Opt(60086) + "(ms) 33"},
        {"", 0, ""},   // no name: the user set
        {"", 2, "0 .0"},
        {"", 3, "1 288.5"},
        {"", 4, "2 3106.0"},
        {"ccir1", 2, "0 .0"},   // names compare exactly
        {"ccir1", 18, Tone5Opt(60086) + "(ms) 70"},
        {Tone5StandardName(15), 3, "1 288.5"},
        {"EEA", 1, Tone5Opt(60085) + "(Hz)"},
        {"EEA", 19, Tone5Opt(60087) + " A"},
        {"EEA", 20, Tone5Opt(60088) + " E"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString() + " line " + std::to_string(c.line));
        const QStringList lines = ToneTableLines(ToneTableText(c.name, user));
        ASSERT_EQ(lines.size(), 21);
        EXPECT_EQ(lines[c.line], c.expected);
    }
}

TEST(Tone5Tables, StandardsListTheUserSetLastAndBringTheirPeriods) {
    // Fifteen standards come first; the user set, named by text 3102, is last at index 15, and
    // number 16 gives an empty name.
    const QStringList list = Tone5StandardList();
    ASSERT_EQ(list.size(), 16);
    EXPECT_EQ(list[0], "ZVEI1");
    EXPECT_EQ(list[14], "EIA");
    EXPECT_EQ(list[15], GetLangText(3102));
    EXPECT_FALSE(list[15].isEmpty());
    EXPECT_EQ(Tone5StandardName(16), "");
    // Name lookup is exact: EURO SIGNAL is 10, and eia, matching nothing, falls to 0.
    EXPECT_EQ(Tone5StandardNo("EURO SIGNAL"), 10);
    EXPECT_EQ(Tone5StandardNo(GetLangText(3102)), 15);
    EXPECT_EQ(Tone5StandardNo("eia"), 0);

    const std::pair<const char*, int> periods[] = {{"EIA", 33},    {"EURO SIGNAL", 100}, {"MODAT", 40},   {"CCIR2", 70},
                                                   {"PCCIR", 100}, {"EEA", 40},          {"nonsense", 70}};
    for (const auto& [name, period] : periods) EXPECT_EQ(Tone5DefaultPeriod(name), period) << name;
}

TEST(Tone5Tables, ToneSetTextsRangeAndRounding) {
    // Tenths of a hertz to text without a leading zero: 5 shows .5 and -5 shows -.5.
    const std::pair<int16_t, const char*> shown[] = {
        {0, ".0"}, {2885, "288.5"}, {31060, "3106.0"}, {5, ".5"}, {-5, "-.5"}};
    for (const auto& [v, text] : shown) EXPECT_EQ(DefineTsText(v), text) << v;

    // Typed text is held to 288.5..3106.0: 5000 becomes 3106.0, 12 and 288.4 become 288.5, empty
    // or malformed text also gives 288.5, and 1000 stays as typed.
    const std::pair<const char*, const char*> left[] = {{"5000", "3106.0"}, {"12", "288.5"},    {"", "288.5"},
                                                        {"2..5", "288.5"},  {"288.5", "288.5"}, {"3106.0", "3106.0"},
                                                        {"1000", "1000"},   {"288.4", "288.5"}};
    for (const auto& [typed, kept] : left) EXPECT_EQ(DefineTsChecked(typed), kept) << typed;

    // Halves go to the even tenth: 300.25 is 3002.5 and stores 3002, 300.75 is 3007.5 and stores
    // 3008.
    const std::pair<const char*, int> stored[] = {
        {"300.25", 3002}, {"300.75", 3008}, {"288.5", 2885}, {"3106.0", 31060}, {".0", 0}};
    for (const auto& [text, v] : stored)
        EXPECT_EQ(DefineTsValue(text), std::optional<int16_t>(static_cast<int16_t>(v))) << text;
    EXPECT_FALSE(DefineTsValue("2..5").has_value());
}

TEST(Tone5Tables, Mid5ToneNoEAndKeys) {
    // Start is 1-based. An E after a tone is spelled out as that tone (12E45 gives 12245); a
    // length past the end stops short, and a start past the end gives nothing.
    EXPECT_EQ(Mid5ToneNoE("12E45", 1, 5), "12245");
    EXPECT_EQ(Mid5ToneNoE("1234", 3, 5), "34");
    // In 1EE only the first E follows a real tone; the second follows an E and stays.
    EXPECT_EQ(Mid5ToneNoE("1EE", 1, 3), "11E");
    EXPECT_EQ(Mid5ToneNoE("12", 5, 3), "");

    struct Case {
        Tone5Keys keys;
        QChar typed, kept;
    };
    // The filter returns the kept character, letters uppercased, or a null QChar to drop it;
    // backspace (8) passes even the hex filter.
    const Case cases[] = {
        {Tone5Keys::Hex, 'a', 'A'},
        {Tone5Keys::Hex, 'G', QChar()},
        {Tone5Keys::Hex, '-', QChar()},
        {Tone5Keys::Digits, 'A', QChar()},
        {Tone5Keys::Digits, '7', '7'},
        {Tone5Keys::IdDigits, 'a', 'A'},
        {Tone5Keys::IdDigits, 'B', QChar()},
        {Tone5Keys::Message, 'z', 'Z'},
        {Tone5Keys::Message, ' ', QChar()},
        {Tone5Keys::TonesetValue, ',', QChar()},
        {Tone5Keys::TonesetValue, '.', '.'},
        {Tone5Keys::GridName, '~', QChar()},
        {Tone5Keys::Ascii, QChar(22), QChar()},
        {Tone5Keys::Ascii, QChar(0xE9), QChar()},
        {Tone5Keys::Hex, QChar(8), QChar(8)},
    };
    for (const Case& c : cases) EXPECT_EQ(Tone5KeyFilter(c.typed, c.keys), c.kept) << int(c.typed.unicode());
}

// Each case sets one field, shows it, checks the combo index lies within that combo's entries,
// then stores into a copy; check sees the record after showing too, since showing may correct a
// field.
TEST(Tone5Settings, ShowAndStoreOfTheChoices) {
    struct Case {
        const char* what;
        void (*set)(Tone5Data&);
        int combo, shown;
        void (*check)(const Tone5Data& afterShow, const Tone5Data& afterStore);
    };
    // Out-of-range values show as index 0 and store as 0. Lock-out 3 is cleared by showing, while
    // 80 survives showing and is cleared on store; a 20 ms decoder period shows as index 40 and
    // becomes 70.
    const Case cases[] = {
        {"encode delay 3 is 30 ms", [](Tone5Data& d) { d.EncodeDelay = 3; }, T5Combo::EncodeDelay, 2,
         [](const Tone5Data&, const Tone5Data& s) { EXPECT_EQ(s.EncodeDelay, 3); }},
        {"stop time 0", [](Tone5Data& d) { d.StopTime = 0; }, T5Combo::StopTime, 0,
         [](const Tone5Data&, const Tone5Data& s) { EXPECT_EQ(s.StopTime, 0); }},
        {"lock-out 3 is off at once", [](Tone5Data& d) { d.LockOutTM = 3; }, T5Combo::LockOut, 0,
         [](const Tone5Data& v, const Tone5Data& s) {
             EXPECT_EQ(v.LockOutTM, 0);
             EXPECT_EQ(s.LockOutTM, 0);
         }},
        {"lock-out 80 is off when stored", [](Tone5Data& d) { d.LockOutTM = 80; }, T5Combo::LockOut, 0,
         [](const Tone5Data& v, const Tone5Data& s) {
             EXPECT_EQ(v.LockOutTM, 80);
             EXPECT_EQ(s.LockOutTM, 0);
         }},
        {"stop code D", [](Tone5Data& d) { d.StopTimeCode = 13; }, T5Combo::StopCode, 3,
         [](const Tone5Data&, const Tone5Data& s) { EXPECT_EQ(s.StopTimeCode, 13); }},
        {"decoder period 20 becomes 70", [](Tone5Data& d) { d.UncodeToneLong = 20; }, T5Combo::ToneLong, 40,
         [](const Tone5Data& v, const Tone5Data&) { EXPECT_EQ(v.UncodeToneLong, 70); }},
        {"decoder standard 15 is the user set", [](Tone5Data& d) { d.UncodeToneSet = 15; }, T5Combo::Standard, 15,
         [](const Tone5Data&, const Tone5Data& s) { EXPECT_EQ(s.UncodeToneSet, 15); }},
        {"decoder standard past the list", [](Tone5Data& d) { d.UncodeToneSet = 40; }, T5Combo::Standard, 0,
         [](const Tone5Data&, const Tone5Data& s) { EXPECT_EQ(s.UncodeToneSet, 0); }},
        {"response past the list", [](Tone5Data& d) { d.UncodeAck = 9; }, T5Combo::Ack, 0,
         [](const Tone5Data&, const Tone5Data& s) { EXPECT_EQ(s.UncodeAck, 0); }},
        {"decode time past the list", [](Tone5Data& d) { d.DecodeTime = 300; }, T5Combo::DecodeTime, 0,
         [](const Tone5Data& v, const Tone5Data& s) {
             EXPECT_EQ(v.DecodeTime, 300);
             EXPECT_EQ(s.DecodeTime, 0);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto d = BlankTone5();
        c.set(*d);
        Tone5Controls controls;
        ShowTone5Controls(*d, controls);
        EXPECT_EQ(controls.combo[c.combo], c.shown);
        EXPECT_LT(controls.combo[c.combo], Tone5ComboEntries(c.combo).size());
        auto stored = std::make_unique<Tone5Data>(*d);
        StoreTone5Controls(controls, *stored);
        c.check(*d, *stored);
    }
}

TEST(Tone5Settings, SwitchesSelfCodeAndStartEndCodes) {
    auto d = BlankTone5();
    // Count 6 pads the start code with repeat tones to 1123EE; the end code's count of 50 shows
    // nothing, and its standard 16 shows as 0.
    d->InfoStart.Tones = "1123";
    d->InfoStart.ToneCount = 6;   // filled up with repeat tones
    d->InfoStart.ToneSet = 15;
    d->InfoStart.ToneLong = 20;
    d->InfoEnd.ToneCount = 50;   // too many: none
    d->InfoEnd.ToneSet = 16;
    Tone5Controls c;
    ShowTone5Controls(*d, c);
    EXPECT_EQ(c.startEndCode[0], "1123EE");
    EXPECT_EQ(c.startEndStandard[0], 15);
    EXPECT_EQ(c.startEndPeriod[0], 40);
    EXPECT_EQ(c.startEndCode[1], "");
    EXPECT_EQ(c.startEndStandard[1], 0);

    // The digit mask is stored as is (1 | 64 gives 65), stop-code index 4 stores 15, and the start
    // code goes in transmit form, 1123 as 1E23 with count 4 and period 70.
    c.digitMask = 1 | 64;
    c.selfCode = "98765";
    c.startEndCode[0] = "1123";
    c.combo[T5Combo::StopCode] = 4;
    StoreTone5Controls(c, *d);
    EXPECT_EQ(d->R5toneDecUnits, 65);
    EXPECT_EQ(d->UncodeTones2.Text(), "98765");
    EXPECT_EQ(d->UncodeToneCount, 5);
    EXPECT_EQ(d->StopTimeCode, 15);
    EXPECT_EQ(d->InfoStart.Tones.Text(), "1E23");
    EXPECT_EQ(d->InfoStart.ToneCount, 4);
    EXPECT_EQ(d->InfoStart.ToneLong, 70);
}

// Arguments are the code, the current own code and the stored own code, padded with blanks.
TEST(Tone5Rows, CodeNormalisation) {
    const QString stored = QStringLiteral("12345  ");
    struct Case {
        const char* code;
        const char* self;
        const char* storedSelf;
        const char* expected;
    };
    // SelfID becomes the current own code, or vanishes if that is empty; an E6 PTT ID takes the
    // current own code whatever follows; repeated digits become E; in the data call the 1 after E1
    // becomes E while the message E41 is kept.
    const Case cases[] = {
        {"E6SelfID", "12345", nullptr, "E612345"},
        {"E2SelfID", "12345", nullptr, "E212345"},
        {"E698765", "12345", nullptr, "E612345"},         // PTT IDs take the current own code
        {"9876512345", "12345", nullptr, "9876512345"},   // the ending is the own code: written again
        {"98765A1E1E1", "11111", "11111  ", "98765A1E1E1"},
        {"67890BSelfID", "12345", nullptr, "67890B12345"},
        {"67890BSelfID", "", "       ", "67890B"},   // no own code: the placeholder still goes
        {"11223", "12345", nullptr, "1E2E3"},
        {"1E2E3", "12345", nullptr, "1E2E3"},
        {"E112345E41", "45541", "45541  ", "E1E2345E41"},   // a data call's message is no own-code ending
        {"12", "12345", nullptr, "12"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        const QString result =
            NormaliseTone5Code(c.code, c.self, c.storedSelf ? QString::fromLatin1(c.storedSelf) : stored);
        EXPECT_EQ(result, c.expected);
        EXPECT_FALSE(result.contains("SelfID"));
    }
}

TEST(Tone5Rows, ShowOfEachKindOfRow) {
    struct Case {
        int16_t valid;
        const char* tones;
        uint8_t count;
        const char* mark;
        QString code;
    };
    // Rows: invalid; two 12-tone data calls, the second with a non-hex G; a PTT ID; codes shorter
    // and longer than their count.
    const Case cases[] = {
        {0, "12345", 5, "", ""},
        {1,
         "E1123450"
         "4142",
         12, "", ""},
        {1,
         "E1123450"
         "4G42",
         12, "", ""},
        {1, "E612345", 7, "PTTID", ""},
        {1, "123", 5, "-", "123EE"},
        {1, "1234567", 5, "-", "12345"},
    };
    // A data row shows text 60073 as mark and its code as the ID, eight blanks, text 60084 and the
    // message in hex pairs, 41 42 giving AB and a pair with G giving ?.
    const QString dataMark = Tone5Opt(60073);
    const QString dataCodes[] = {"12345" + QString(8, ' ') + Tone5Opt(60084) + "AB",
                                 "12345" + QString(8, ' ') + Tone5Opt(60084) + "?B"};
    int dataRow = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tones);
        Tone5Info e;
        e.Valid = c.valid;
        e.Tones = c.tones;
        e.ToneCount = c.count;
        e.ToneSet = 15;
        e.ToneLong = 200;
        e.ToneShow = "Base";
        Tone5Row row;
        row[1] = "-";
        ShowTone5Row(e, row);
        // An invalid entry shows only the first standard and 70 ms; every other cell, the preset
        // mark included, is emptied.
        if (c.valid == 0) {
            EXPECT_EQ(row, (Tone5Row{"", "", "", "ZVEI1", "70", ""}));
            continue;
        }
        const bool data = QString::fromLatin1(c.tones).startsWith("E1");
        // Codes follow the count: 123 with count 5 shows 123EE, 1234567 shows 12345; a PTT ID
        // shows mark PTTID and no code.
        EXPECT_EQ(row[1], data ? dataMark : QString::fromLatin1(c.mark));
        EXPECT_EQ(row[2], data ? dataCodes[dataRow++] : c.code);
        EXPECT_EQ(row[3], GetLangText(3102));
        EXPECT_EQ(row[4], "70");
        // The 200 ms period is shown as 70 and also written back into the record.
        EXPECT_EQ(e.ToneLong, 70);
        EXPECT_EQ(row[5], "Base");
    }
}

// PCCIR stores 8, EIA 14, an unknown name 0; period 100 is kept while 25, abc and empty give 70;
// the name is cut to 8 characters.
TEST(Tone5Rows, StoreOfStandardPeriodAndName) {
    struct Case {
        const char* standard;
        const char* period;
        int set, length;
    };
    const Case cases[] = {
        {"PCCIR", "100", 8, 100}, {"nonsense", "25", 0, 70}, {"EIA", "abc", 14, 70}, {"EIA", "", 14, 70}};
    for (const Case& c : cases) {
        Tone5Info e;
        e.Valid = 1;
        e.Tones = "123";
        StoreTone5Row({"1", "", "123", c.standard, c.period, "Longer than 8"}, "12345", "12345  ", e);
        EXPECT_EQ(e.ToneSet, c.set) << c.standard;
        EXPECT_EQ(e.ToneLong, c.length) << c.period;
        EXPECT_EQ(e.ToneShow.Text(), "Longer t");
        EXPECT_EQ(e.ToneCount, 3);
    }
}

// Function 4 forces response 2 and locks it; function 1 offers two responses, so the leftover 2
// falls to 0; function 0 keeps the response but empties and locks the name.
TEST(Tone5InfoCodes, FunctionsConstrainResponseAndName) {
    Tone5InfoFrame f;
    f.ack = 1;
    f.name = "Boss";
    ChooseInfoFunction(f, 4);
    EXPECT_EQ(f.ack, 2);
    EXPECT_FALSE(f.ackEnabled);
    ChooseInfoFunction(f, 1);
    EXPECT_EQ(f.ackEntries.size(), 2);
    EXPECT_EQ(f.ack, 0);
    EXPECT_TRUE(f.ackEnabled);
    f.ack = 1;
    ChooseInfoFunction(f, 0);
    EXPECT_EQ(f.ack, 1);
    EXPECT_TRUE(f.name.isEmpty());
    EXPECT_FALSE(f.nameEnabled);

    // Unknown type 9 shows as function 0, and type 1's two responses turn a stored 2 into 0.
    // Saving keeps the code as typed, without the repeat-tone E list codes get.
    Tone5Infomation2 e;
    e.CodeType = 9;   // no such function
    e.UncodeAck = 2;
    e.Tones = "1122";
    e.ToneCount = 4;
    ShowInfoCode(e, f);
    EXPECT_EQ(f.type, 0);
    EXPECT_EQ(f.code, "1122");
    e.CodeType = 1;   // two responses only
    ShowInfoCode(e, f);
    EXPECT_EQ(f.ack, 0);
    f.code = "1122";
    SaveInfoCode(f, e);
    EXPECT_EQ(e.Tones.Text(), "1122");   // stored as typed
    EXPECT_EQ(e.ToneCount, 4);
}

// Returns refusal keys in order: a type 3 or 4 code with no type 5 code gives 60300, a type 5 code
// equal to own code 99999 gives 60350, a code shared with another function 60301 in either order,
// and an empty type 3 code 60351.
TEST(Tone5InfoCodes, KillStunWakeUpCheck) {
    struct Entry {
        int number, type;
        const char* code;
    };
    struct Case {
        const char* what;
        std::vector<Entry> entries;
        std::vector<int> keys;
    };
    const Case cases[] = {
        {"kill without wake-up", {{4, 3, "12345"}}, {60300}},
        {"kill with wake-up", {{4, 3, "12345"}, {9, 5, "54321"}}, {}},
        {"wake-up equal to the own code", {{2, 5, "99999"}, {3, 3, "77"}}, {60350}},
        {"other function later", {{1, 5, "999"}, {3, 3, "777"}, {10, 1, "777"}}, {60301}},
        {"other function earlier", {{1, 1, "777"}, {2, 5, "999"}, {3, 3, "777"}}, {60301}},
        {"same function twice", {{1, 5, "999"}, {3, 3, "777"}, {4, 3, "777"}}, {}},
        {"empty kill code on its own", {{1, 5, "999"}, {3, 3, ""}}, {60351}},
        {"both refusals", {{3, 4, "777"}, {10, 1, "777"}}, {60300, 60301}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto d = BlankTone5();
        d->UncodeTones2 = "99999";
        for (const Entry& e : c.entries) {
            Tone5Infomation2& code = d->InfoCode[static_cast<size_t>(e.number - 1)];
            code.CodeType = static_cast<uint8_t>(e.type);
            code.Tones = e.code;
            code.ToneCount = static_cast<uint8_t>(strlen(e.code));
        }
        EXPECT_EQ(CheckInfoKillStunWaken(*d), c.keys);
    }
}

// Open builds a new editor over the stored record, picking up any change a test made to it.
class Tone5EditTest : public ::testing::Test {
protected:
    void SetUp() override {
        stored = BlankTone5();
        Open();
    }
    void Open() { edit = std::make_unique<Tone5Edit>(*stored, messages); }

    std::unique_ptr<Tone5Data> stored;
    FakeMessages messages;
    std::unique_ptr<Tone5Edit> edit;
};

// Target 0 writes list entry 7 (Info[6]); targets 1 and 2 fill the start or end box, leaving the
// list alone. Separator n is stored as ANI_InterChar 9 + n and appended as that hex tone, 2 as B
// and 3 as C. SelfID stays until Ok puts in 12345.
TEST_F(Tone5EditTest, SpecialCallsFitTheirFieldsAndNeverStoreThePlaceholder) {
    struct Case {
        SpecialCall call;
        QString tones;   // the list entry's code or the start/end box after the call
        QString cell2;
        QString afterOk;   // the entry's code once OK stored it
    };
    // The data call stores E1, the ID in transmit form (its leading 1 repeats E1's, so E), then
    // E4142 for the message AB.
    const Case cases[] = {
        {{0, 7, SpecialKind::Ani, "67890", 2, ""}, "67890BSelfID", "67890B", "67890B12345"},
        {{0, 7, SpecialKind::Ani, "11223", 0, ""}, "1E2E3SelfID", "11223", "1E2E312345"},
        {{0, 7, SpecialKind::Data, "12345", 0, "AB"},
         "E1E2345E4142",
         "12345 " + Tone5Opt(60084) + "AB",
         "E1E2345E4142"},
        {{0, 7, SpecialKind::PttId, "", 0, ""}, "E6SelfID", "", "E612345"},
        {{1, 7, SpecialKind::PttId, "", 0, ""}, "E612345", "", ""},
        {{2, 7, SpecialKind::Ani, "54321", 3, ""}, "54321C12345", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tones.toStdString());
        Open();
        ASSERT_EQ(edit->ApplySpecialCall(c.call), "");
        EXPECT_EQ(edit->Data().ANI_InterChar, c.call.separator ? 9 + c.call.separator : 0);
        if (c.call.target != 0) {
            EXPECT_EQ(edit->Controls().startEndCode[static_cast<size_t>(c.call.target - 1)], c.tones);
            EXPECT_EQ(edit->Data().Info[6], stored->Info[6]);
            continue;
        }
        const Tone5Info& e = edit->Data().Info[6];
        EXPECT_EQ(e.Tones.Text(), c.tones);
        EXPECT_EQ(e.ToneCount, c.tones.size());
        EXPECT_EQ(e.Valid, 1);
        EXPECT_EQ(edit->Row(7)[2], c.cell2);
        ASSERT_TRUE(edit->Ok());
        EXPECT_EQ(edit->Data().Info[6].Tones.Text(), c.afterOk);
        EXPECT_EQ(edit->Data().Info[6].ToneCount, c.afterOk.size());
    }
}

TEST_F(Tone5EditTest, SpecialCallRefusalsWriteNothing) {
    // Message length is limited by target and ID length: 16 for the list with five digits, 15 with
    // seven, 8 for the start code.
    const QString longMessage(SpecialMessageMax(0, 5) + 1, 'A');
    EXPECT_EQ(SpecialMessageMax(0, 5), 16);   // 16 characters make exactly 40 tones
    EXPECT_EQ(SpecialMessageMax(0, 7), 15);
    EXPECT_EQ(SpecialMessageMax(1, 5), 8);
    const std::pair<SpecialCall, QString> refused[] = {
        {{0, 3, SpecialKind::Ani, "6789", 2, ""}, "side id length<>self id length"},
        {{0, 3, SpecialKind::Data, "12345", 4, longMessage}, Tone5Opt(60352)},
    };
    for (const auto& [call, text] : refused) {
        bool focusId = false;
        EXPECT_EQ(edit->ApplySpecialCall(call, &focusId), text);
        EXPECT_EQ(edit->Data(), *stored);
    }
    // With a four-digit own code the ANI call is refused with message 900C, asks for focus on the
    // ID box and sets no separator.
    stored->UncodeTones2 = "1234";
    Open();
    bool focusId = false;
    EXPECT_EQ(edit->ApplySpecialCall({0, 3, SpecialKind::Ani, "6789", 2, ""}, &focusId),
              GetLangTextNamed("900C", "MSG", 512));
    EXPECT_TRUE(focusId);
    EXPECT_EQ(edit->Data().ANI_InterChar, 0);

    stored->UncodeTones2 = "12345";
    Open();
    ASSERT_EQ(edit->ApplySpecialCall({0, 3, SpecialKind::Data, "12345", 0, QString(16, 'Z')}), "");
    EXPECT_EQ(edit->Data().Info[2].Tones.Text().size(), 40);
    EXPECT_EQ(edit->Data().Info[2].ToneCount, 40);
}

// Rows are 1-based, row 3 being Info[2]; columns 2 to 5 are code, standard, period and name.
TEST_F(Tone5EditTest, GridCellEditing) {
    EXPECT_EQ(edit->DoubleClick(3, 3), Tone5Cell::None);   // no code yet: no standard editor
    ASSERT_EQ(edit->DoubleClick(3, 2), Tone5Cell::Code);
    // Leaving stores the code in transmit form, 11223 as 1E2E3 with count 5, and makes the entry
    // valid.
    edit->SetEditorText("11223");
    edit->EditorLeft();
    EXPECT_EQ(edit->Data().Info[2].Tones.Text(), "1E2E3");
    EXPECT_EQ(edit->Data().Info[2].ToneCount, 5);
    EXPECT_EQ(edit->Data().Info[2].Valid, 1);
    EXPECT_EQ(edit->Row(3)[2], "1E2E3");
    EXPECT_EQ(edit->DoubleClick(3, 2), Tone5Cell::None);   // the same cell again opens nothing

    ASSERT_EQ(edit->DoubleClick(3, 3), Tone5Cell::Standard);
    edit->ChooseEditorIndex(8);   // PCCIR: its period at once
    EXPECT_EQ(edit->Data().Info[2].ToneLong, 100);
    EXPECT_EQ(edit->Row(3)[4], "100");
    EXPECT_TRUE(edit->ToneTable().startsWith("PCCIR\r\n"));
    ASSERT_EQ(edit->DoubleClick(3, 5), Tone5Cell::Name);   // stores the standard first
    EXPECT_EQ(edit->Data().Info[2].ToneSet, 8);
    // Trailing blanks are dropped from the name.
    edit->SetEditorText("North  ");
    edit->GridScrolled();   // stored, the name editor stays
    EXPECT_EQ(edit->Editor().cell, Tone5Cell::Name);
    EXPECT_EQ(edit->Data().Info[2].ToneShow.Text(), "North");

    ASSERT_EQ(edit->DoubleClick(3, 2), Tone5Cell::Code);
    // An empty code invalidates the entry and zeroes its count.
    edit->SetEditorText("");
    edit->EditorLeft();
    EXPECT_EQ(edit->Data().Info[2].Valid, 0);
    EXPECT_EQ(edit->Data().Info[2].ToneCount, 0);
}

// A PTT-ID row's code cell asks first: Cancel opens nothing, Ok empties the code (count 0) but
// keeps the entry valid and drops the PTTID mark; the period cell asks nothing, so two questions
// in all.
TEST_F(Tone5EditTest, ResetQuestionOfASpecialRow) {
    ASSERT_EQ(edit->ApplySpecialCall({0, 5, SpecialKind::PttId, "", 0, ""}), "");
    messages.answer(MsgResult::Cancel);
    EXPECT_EQ(edit->DoubleClick(5, 2), Tone5Cell::None);
    EXPECT_EQ(edit->Row(5)[1], "PTTID");
    ASSERT_EQ(edit->DoubleClick(5, 4), Tone5Cell::Period);   // a PTT-ID row edits its period
    messages.answer(MsgResult::Ok);
    EXPECT_EQ(edit->DoubleClick(5, 2), Tone5Cell::Code);
    EXPECT_EQ(messages.texts().size(), 2);
    EXPECT_EQ(edit->Data().Info[4].ToneCount, 0);
    EXPECT_EQ(edit->Data().Info[4].Valid, 1);
    EXPECT_EQ(edit->Row(5)[1], "");
}

TEST_F(Tone5EditTest, OkChecksTheShownInformationCodeAndCancelKeepsTheRecord) {
    // Code index 3 with function 3 and no wake-up fails Ok with 60300, yet the chosen function is
    // already in the record.
    edit->ChooseInfoCode(3);
    edit->ChooseInfoFunction(3);
    edit->SetInfoCode("12344");
    EXPECT_FALSE(edit->Ok());
    EXPECT_EQ(messages.texts(), QStringList{Tone5Opt(60300)});
    EXPECT_EQ(edit->Data().InfoCode[3].CodeType, 3);

    edit->ChooseInfoCode(8);   // the shown code is saved before the next is shown
    EXPECT_EQ(edit->InfoCaption(), GetLangText(3005) + "9");
    // A function 5 code at index 8 gives the earlier code its wake-up, so Ok now passes silently.
    edit->ChooseInfoFunction(5);
    edit->SetInfoCode("54321");
    messages.clear();
    EXPECT_TRUE(edit->Ok());
    EXPECT_TRUE(messages.texts().isEmpty());
    EXPECT_EQ(edit->Data().InfoCode[8].Tones.Text(), "54321");
}

// The PTT ID in entry 1 and the open code cell of row 2 both follow the new own code when the
// self-code box is left.
TEST_F(Tone5EditTest, LeavingTheSelfCodeRewritesPttIdsAndStoresAnOpenCodeCell) {
    ASSERT_EQ(edit->ApplySpecialCall({0, 1, SpecialKind::PttId, "", 0, ""}), "");
    ASSERT_EQ(edit->DoubleClick(2, 2), Tone5Cell::Code);
    edit->SetEditorText("4455");
    edit->SetSelfCode("67890");
    edit->LeaveSelfCode();
    EXPECT_EQ(edit->Data().Info[0].Tones.Text(), "E6E7890");   // in transmit form
    // The open cell is stored in transmit form, 4455 as 4E5E, and the editor closes with no edit
    // row.
    EXPECT_EQ(edit->Data().Info[1].Tones.Text(), "4E5E");
    EXPECT_EQ(edit->Editor().cell, Tone5Cell::None);
    EXPECT_EQ(edit->EditRow(), 0);
    EXPECT_EQ(edit->Data().UncodeToneCount, 5);
}

TEST_F(Tone5EditTest, DecoderStandardBringsPeriodAndTable) {
    // Standard 14 (EIA) brings its 33 ms period; the user set brings index 40, the 70 ms entry.
    edit->ChooseCombo(T5Combo::Standard, 14);
    EXPECT_EQ(edit->Controls().combo[T5Combo::ToneLong], 3);   // 33 ms
    edit->ChooseCombo(T5Combo::Standard, 15);                  // the user set
    EXPECT_EQ(edit->Controls().combo[T5Combo::ToneLong], 40);
    std::array<int16_t, 16> user{};
    user[0] = 2885;
    edit->SetUserToneSet(user);
    EXPECT_EQ(ToneTableLines(edit->ToneTable())[2], "0 288.5");
    edit->ChooseCombo(T5Combo::StopCode, 0);
    EXPECT_FALSE(edit->Controls().stopTimeEnabled);
}

}   // namespace
