/*
 * Runs the radio-ID, call-book, text-message and FM-channel editors without windows against the
 * fixture's codeplug, with the message sink collecting every text. Each test loads a record by its
 * one-based number, sets box text as typing would, sometimes calls the matching "Left" method to
 * act on leaving a box, then stores and checks the record fields and the messages.
 * IdentityEditTest starts with every person and call-book record unused, so each test chooses the
 * only records in use. Most tests loop over a table of typed and shown text under SCOPED_TRACE,
 * resetting the messages each pass.
 */
#include "model/identity_edit.h"

#include "app/bands.h"
#include "lang_key.h"
#include "list_fixture.h"
#include "support/host_state_guard.h"
#include "model/ref_upkeep.h"

#include <cstring>

namespace {

class IdentityEditTest : public ListFixture {
public:
    void SetUp() override {
        ListFixture::SetUp();
        for (Person& p : cp().Persons) p.Valid = 0;
        for (CB& cb : cp().CBs) cb.Valid = 0;
    }
    // Marks Persons[i] in use with a name and radio ID. i is zero-based while Load is one-based,
    // so Load(2) edits Persons[1].
    void UsePerson(int i, const char* name, int32_t code) {
        Person& p = cp().Persons[static_cast<size_t>(i)];
        p.Valid = 1;
        p.Name = name;
        p.Code = code;
    }
    // CallID and CBName get a trailing NUL character, while Num keeps only the digit count: "123"
    // gives Num 3.
    void UseCallBook(int i, const char* number, const char* name) {
        CB& cb = cp().CBs[static_cast<size_t>(i)];
        cb.Valid = 1;
        cb.CallID = QString::fromLatin1(number) + QChar(u'\0');
        cb.Num = static_cast<int16_t>(strlen(number));
        cb.CBName = QString::fromLatin1(name) + QChar(u'\0');
    }
};

TEST_F(IdentityEditTest, RadioIdOutOfRangeIsRefusedAsTypedAndAnIdIsNamedByDefault) {
    RadioIdEdit edit(cp(), messages());
    struct Case {
        const char* typed;
        const char* shown;
        bool taken;
    };
    // 0 and anything past 16777215 are refused as typed, and "007" is shown as "7". The empty text
    // is taken but puts no record in use.
    const Case cases[] = {{"0", "0", false},  {"16777216", "16777216", false}, {"99999999", "99999999", false},
                          {"007", "7", true}, {"16777215", "16777215", true},  {"", "", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        messages().clear();
        // Freeing Persons[0] each pass keeps an earlier accepted case from making the next one an
        // edit of a record already in use.
        cp().Persons[0].Valid = 0;
        edit.Load(1);
        edit.SetId(QString::fromLatin1(c.typed));
        edit.IdLeft();
        EXPECT_EQ(edit.IdText(), QString::fromLatin1(c.shown));
        GridRefresh refresh;
        EXPECT_EQ(edit.Store(refresh), c.taken);
        EXPECT_EQ(edit.IdText(), QString::fromLatin1(c.shown));
        // Only a taken, non-empty ID puts the record in use. "" passes Store yet leaves Valid at
        // 0.
        EXPECT_EQ(cp().Persons[0].Valid, c.taken && *c.typed ? 1 : 0);
        EXPECT_EQ(messages().texts(), c.taken ? QStringList{} : QStringList{L(99468).arg(c.shown, "1", "16777215")});
    }
    cp().Persons[0].Valid = 0;

    UsePerson(0, "Radio 1", 5);
    edit.Load(2);
    edit.SetId("42");
    GridRefresh refresh;
    ASSERT_TRUE(edit.Store(refresh));   // the name box never had the focus
    // With no name typed, the record is named from its one-based number.
    EXPECT_EQ(cp().Persons[1].Name.Text(), "Radio 2");
    EXPECT_EQ(cp().Persons[1].Code, 42);
    EXPECT_EQ(cp().Persons[1].CC, 0);
}

TEST_F(IdentityEditTest, RadioIdRefusesATakenNameAndKeepsCcAndFieldsOfAFreedRecord) {
    UsePerson(0, "Base", 5);
    UsePerson(1, "Mobile", 6);
    cp().Persons[1].CC = 5;
    RadioIdEdit edit(cp(), messages());
    GridRefresh refresh;

    edit.Load(2);
    edit.SetName("Base");
    // "Base" belongs to Persons[0], so the store fails with L(99000) and Persons[1] keeps its
    // name.
    EXPECT_FALSE(edit.Store(refresh));
    EXPECT_EQ(messages().texts(), QStringList{L(99000)});
    EXPECT_EQ(cp().Persons[1].Name.Text(), "Mobile");

    edit.SetName("Mobile");   // its own name passes
    ASSERT_TRUE(edit.Store(refresh));
    EXPECT_EQ(cp().Persons[1].CC, 5);

    // A CC of 5 survives a store, but 16 does not: it comes back as 0.
    cp().Persons[1].CC = 16;
    edit.Load(2);
    ASSERT_TRUE(edit.Store(refresh));
    EXPECT_EQ(cp().Persons[1].CC, 0);

    edit.Load(2);
    // Emptying the ID frees the record but leaves its Code and Name in place. Reloading the freed
    // record shows an empty ID box, not the 6 still stored.
    edit.SetId("");
    ASSERT_TRUE(edit.Store(refresh));
    EXPECT_EQ(cp().Persons[1].Valid, 0);
    EXPECT_EQ(cp().Persons[1].Code, 6);
    EXPECT_EQ(cp().Persons[1].Name.Text(), "Mobile");
    edit.Load(2);
    EXPECT_EQ(edit.IdText(), "");
}

TEST_F(IdentityEditTest, ChannelsFollowTheRadioIdsInUse) {
    // Three channels in use all point at Own_ID 9, a person record the fixture left unused.
    for (int i = 0; i < 3; ++i) {
        cp().ChannelDadas[static_cast<size_t>(i)].Valid = 1;
        cp().ChannelDadas[static_cast<size_t>(i)].Own_ID = 9;
    }
    RadioIdEdit edit(cp(), messages());
    GridRefresh refresh;
    edit.Load(4);
    edit.SetId("1000");
    ASSERT_TRUE(edit.Store(refresh));   // the first radio ID in use
    // Persons[3] is now the only ID in use, and the channels take 3, its zero-based index. Grid
    // entry 0 is marked for refresh.
    EXPECT_EQ(cp().ChannelDadas[2].Own_ID, 3);
    EXPECT_TRUE(refresh.Has(0));
}

TEST_F(IdentityEditTest, CallBookNumbersAreDigitStringsCheckedBeforeNames) {
    UseCallBook(0, "123", "Office");
    CallBookEdit edit(cp(), messages());
    struct Case {
        const char* number;
        const char* name;
        int32_t refused;
    };
    // "0123" keeps its leading zero. "123" is refused with L(99001) whatever the name, because
    // CBs[0] holds that number. "555" passes the number check and fails only on the taken name
    // "Office" with L(99000). The 14-digit number fills its field.
    const Case cases[] = {
        {"0123", "Home", 0},      {"123", "Home", 99001},        {"123", "Office", 99001},
        {"555", "Office", 99000}, {"12345678901234", "Long", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        messages().clear();
        edit.Load(2);
        edit.SetNumber(QString::fromLatin1(c.number));
        edit.SetName(QString::fromLatin1(c.name));
        EXPECT_EQ(edit.Store(), c.refused == 0);
        EXPECT_EQ(messages().texts(), c.refused ? QStringList{L(c.refused)} : QStringList{});
        if (c.refused) continue;
        edit.Load(2);
        EXPECT_EQ(edit.NumberText(), QString::fromLatin1(c.number));
        EXPECT_EQ(cp().CBs[1].Num, static_cast<int16_t>(strlen(c.number)));
    }
    EXPECT_EQ(cp().CBs[1].CallID.Raw(), "12345678901234");   // a full field holds no NUL

    edit.Load(2);
    // A number with a non-digit frees the entry on store while its name stays stored.
    edit.SetNumber("12a");   // only reaches the box by other means than typing
    ASSERT_TRUE(edit.Store());
    EXPECT_EQ(cp().CBs[1].Valid, 0);
    EXPECT_EQ(cp().CBs[1].CBName.Text(), "Long");
}

TEST_F(IdentityEditTest, CallBookNamesCountBytes) {
    HostStateGuard host;
    HostStateGuard::SetHost("804", 10);   // two bytes a Han character
    CallBookEdit edit(cp(), messages());
    edit.Load(1);
    // Nine Han characters are typed and seven are kept. At two bytes each that is 14 bytes, and an
    // eighth would make 16.
    edit.SetName(QString::fromUtf8("中文名字测试一二三"));
    EXPECT_EQ(edit.NameText(), QString::fromUtf8("中文名字测试一"));
}

TEST_F(IdentityEditTest, MessagesStoreTheirTextAndResetTheCounters) {
    // Entry 4 in zero-based storage is message 5 to the editor. Its Code, Readed and Attr are set
    // so the store can be seen to zero them while NoteAdd stays 4.
    SMSData& sms = cp().PreSMSs[4];
    sms.Valid = 1;
    sms.Context = QStringLiteral("old");
    sms.Code = 7;
    sms.Readed = 1;
    sms.Attr = 3;
    sms.NoteAdd = 4;
    SmsEdit edit(cp());
    edit.Load(5);
    EXPECT_EQ(edit.Text(), "old");
    edit.SetText("  Hello\r\nthere   ");
    ASSERT_TRUE(edit.Store());
    // Only the trailing spaces go. The leading spaces and the inner line break are kept.
    EXPECT_EQ(sms.Context.Text(), "  Hello\r\nthere");
    EXPECT_EQ(sms.Code, 0);
    EXPECT_EQ(sms.Readed, 0);
    EXPECT_EQ(sms.Attr, 0);
    EXPECT_EQ(sms.NoteAdd, 4);

    edit.Load(5);
    // Text of only spaces and line breaks frees the entry but leaves the old Context stored.
    // Reloading shows an empty box because the entry is unused.
    edit.SetText(" \r\n \r\n");
    ASSERT_TRUE(edit.Store());
    EXPECT_EQ(sms.Valid, 0);
    EXPECT_EQ(sms.Context.Text(), "  Hello\r\nthere");
    edit.Load(5);
    EXPECT_EQ(edit.Text(), "");

    edit.SetText(QString(98, u'a') + QStringLiteral("\r\nbc"));   // a line break counts two bytes
    // 98 letters plus the two-byte line break fill 100 bytes, so "bc" is cut off.
    EXPECT_EQ(edit.Text(), QString(98, u'a') + QStringLiteral("\r\n"));
}

TEST_F(IdentityEditTest, FmFrequenciesStayInTheBand) {
    SetBandCode(0);
    FmEdit edit(cp(), messages());
    struct Case {
        const char* typed;
        const char* shown;
        bool message;
    };
    // Text is shown with two decimals. Below 76 or above 108 it is pulled to the nearest end with
    // one message, and "1075" lands on 108.00.
    const Case cases[] = {
        {"87.5", "87.50", false},   {"88.123", "88.12", false}, {"75.99", "76.00", true},
        {"108.01", "108.00", true}, {"108", "108.00", false},   {"1075", "108.00", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        messages().clear();
        edit.Load(1);
        edit.SetFrequency(QString::fromLatin1(c.typed));
        edit.FrequencyLeft();
        EXPECT_EQ(edit.FrequencyText(), QString::fromLatin1(c.shown));
        EXPECT_EQ(messages().texts(),
                  c.message ? QStringList{L(2001) + "\n" + L(2009).arg("76 - 108 MHz")} : QStringList{});
        ASSERT_TRUE(edit.Store());   // the corrected text is in range: no second message
        EXPECT_EQ(messages().texts().size(), c.message ? 1 : 0);
    }
    EXPECT_EQ(cp().FMDadas[0].Valid, 1);
}

TEST_F(IdentityEditTest, FmFrequencyThatIsNoNumberNeverFreesTheChannel) {
    SetBandCode(0);
    Fmdata& fm = cp().FMDadas[0];
    fm.Valid = 1;
    fm.RxFre = 88.0;
    FmEdit edit(cp(), messages());
    // None of these parses as a number. The text stays as typed, L(99469) names it with the 76 to
    // 108 range, Store fails, and the record is unchanged field for field.
    for (const char* typed : {".", "8.8.", "abc"}) {
        SCOPED_TRACE(typed);
        const Fmdata before = fm;
        const QString range = L(99469).arg(typed, "76", "108");
        messages().clear();
        edit.Load(1);
        edit.SetFrequency(QString::fromLatin1(typed));
        edit.FrequencyLeft();
        EXPECT_EQ(edit.FrequencyText(), QString::fromLatin1(typed));
        EXPECT_EQ(messages().texts(), QStringList{range});
        EXPECT_FALSE(edit.Store());
        EXPECT_EQ(edit.FrequencyText(), QString::fromLatin1(typed));
        EXPECT_EQ(fm, before);
    }
    // Only a box the user emptied frees it.
    edit.SetFrequency(QString());
    ASSERT_TRUE(edit.Store());
    EXPECT_EQ(fm.Valid, 0);
}

TEST_F(IdentityEditTest, FmChannelsAndTheVfo) {
    for (Fmdata& fm : cp().FMDadas) fm.Valid = 0;
    FmEdit edit(cp(), messages());
    edit.Load(3);
    // An unused channel opens with scan index 1 enabled. Storing 90 writes FMDadas[2] and sets
    // Work_FMCH to 2, its zero-based index.
    EXPECT_EQ(edit.Scan().index, 1);
    EXPECT_TRUE(edit.Scan().enabled);
    edit.SetFrequency("90");
    ASSERT_TRUE(edit.Store());
    EXPECT_DOUBLE_EQ(cp().FMDadas[2].RxFre, 90.0);
    EXPECT_EQ(cp().FMDadas[2].Scan, 1);
    EXPECT_EQ(cp().SettingsData.Option.Work_FMCH, 2);

    // Number 101 is FMDadas[100]: scan is disabled and ChooseScan leaves it at 0. An empty
    // frequency there stores nothing, where for a channel it would free the entry.
    edit.Load(101);
    EXPECT_FALSE(edit.Scan().enabled);
    EXPECT_EQ(edit.Scan().index, 0);
    edit.ChooseScan(1);
    EXPECT_EQ(edit.Scan().index, 0);
    edit.SetFrequency("");
    const Fmdata vfo = cp().FMDadas[100];
    ASSERT_TRUE(edit.Store());
    EXPECT_EQ(cp().FMDadas[100], vfo);

    edit.Load(3);
    edit.SetFrequency("");
    ASSERT_TRUE(edit.Store());
    EXPECT_EQ(cp().FMDadas[2].Valid, 0);
    // Freeing the working channel sets Work_FMCH back to 0.
    EXPECT_EQ(cp().SettingsData.Option.Work_FMCH, 0);
}

}   // namespace
