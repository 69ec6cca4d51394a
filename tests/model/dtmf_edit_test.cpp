/*
 * Tests DtmfEdit, the editor over the codeplug's DTMF settings. Load copies DTMFData into choice
 * lists and text boxes, setters and Choose change only that view, and Store writes it back or
 * refuses, reporting through the fixture's messages and repairing channels that refer to emptied
 * codes. SetUp builds a fresh editor over cp() after the base fixture is ready, and TearDown
 * destroys it before the base fixture's teardown.
 */
#include "model/dtmf_edit.h"

#include "app/lang_text.h"
#include "lang_key.h"
#include "list_fixture.h"
#include "model/ref_upkeep.h"

namespace {

class DtmfEditTest : public ListFixture {
public:
    void SetUp() override {
        ListFixture::SetUp();
        edit = std::make_unique<DtmfEdit>(cp());
    }
    void TearDown() override {
        // The editor goes first, in the reverse order of SetUp.
        edit.reset();
        ListFixture::TearDown();
    }

    DTMFData& rec() { return cp().SettingsData.DTMFData; }
    // Length counts every character, so "12E4F" gets length 5.
    static void SetCode(DTMFEncInfo& e, const char* code) {
        e.Code = code;
        e.Length = static_cast<int16_t>(qstrlen(code));
    }
    // Each store gets its own GridRefresh, and the result is passed back unchanged.
    DtmfEdit::StoreResult Store() {
        GridRefresh refresh;
        return edit->Store(messages(), refresh);
    }

    std::unique_ptr<DtmfEdit> edit;
};

TEST_F(DtmfEditTest, OutOfRangeValuesShowAFallbackAndOkStoresIt) {
    struct Case {
        const char* what;
        void (*prepare)(DTMFData&);
        int list;   // -1: the own-ID box
        QString shown;
        int16_t DTMFData::*field;
        int16_t stored;
    };
    const Case cases[] = {
        {"group code 255", [](DTMFData& d) { d.GroupCode = 255; }, DtmfList::GroupCode, L(1755), &DTMFData::GroupCode,
         255},
        {"interval 0", [](DTMFData& d) { d.InterCode = 0; }, DtmfList::InterCode, "*", &DTMFData::InterCode, 14},
        {"tx time 0", [](DTMFData& d) { d.DTMF_TM = 0; }, DtmfList::TxTime, "10", &DTMFData::DTMF_TM, 1},
        {"pause over reset",
         [](DTMFData& d) {
             d.DTMF_LOCKOUTTM = 20;
             d.DTMF_DECTM = 10;
         },
         DtmfList::PauseTime, L(1755), &DTMFData::DTMF_LOCKOUTTM, 0},
        {"pause within reset",
         [](DTMFData& d) {
             d.DTMF_LOCKOUTTM = 8;
             d.DTMF_DECTM = 10;
         },
         DtmfList::PauseTime, "8", &DTMFData::DTMF_LOCKOUTTM, 8},
        {"speed 9", [](DTMFData& d) { d.DTMFSpeed = 9; }, DtmfList::Speed, "50" + L(1780), &DTMFData::DTMFSpeed, 0},
        {"d code 17", [](DTMFData& d) { d.D_Code = 17; }, DtmfList::DCode, L(1755), &DTMFData::D_Code, 0},
        {"delay 251", [](DTMFData& d) { d.EncodeDelay = 251; }, DtmfList::EncodeDelay, "0", &DTMFData::EncodeDelay, 0},
        {"beep 2", [](DTMFData& d) { d.DTMF_Beep = 2; }, -1, {}, &DTMFData::DTMF_Beep, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case reruns SetUp and TearDown by hand, so it starts from a fresh codeplug and
        // editor.
        SetUp();
        c.prepare(rec());
        const DTMFData before = rec();
        edit->Load();
        if (c.list >= 0) {
            EXPECT_EQ(edit->List(c.list).Text(), c.shown);
        }
        // Load only shows a fallback; it never writes it to the record.
        EXPECT_EQ(rec(), before) << "showing changes nothing in the codeplug";
        ASSERT_EQ(Store(), DtmfEdit::StoreResult::Stored);
        // The member pointer picks the field of each case: an interval of 0 shows "*" and stores
        // 14, a transmit time of 0 shows "10" and stores 1.
        EXPECT_EQ(rec().*c.field, c.stored);
        TearDown();
    }
}

TEST_F(DtmfEditTest, OwnIdIsPaddedToThreeDigitsOrDropped) {
    struct Case {
        const char* stored;
        const char* shown;
        const char* saved;
    };
    // Digits are padded on the left to three; any other character drops the whole ID, and an empty
    // ID is saved as "000".
    const Case cases[] = {{"12", "012", "012"}, {"7", "007", "007"}, {"1A", "", "000"}, {"", "", "000"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        rec().DTMFID = c.stored;
        edit->Load();
        EXPECT_EQ(edit->OwnIdText(), c.shown);
        ASSERT_EQ(Store(), DtmfEdit::StoreResult::Stored);
        EXPECT_EQ(rec().DTMFID.Text(), c.saved);
    }
    edit->Load();
    // An emptied box is filled with "000" once focus leaves it.
    edit->SetOwnIdText(QString());
    edit->OwnIdLeft();
    EXPECT_EQ(edit->OwnIdText(), "000");
}

TEST_F(DtmfEditTest, CodesShowStarAndHashAndStoreEAndF) {
    SetCode(rec().EncInfo[0], "12E4F");
    // With length 3 only "12E" counts, and E shows as "*".
    rec().EncInfo[0].Length = 3;   // only the first Length characters count
    SetCode(rec().EncStart, "F0E");
    edit->Load();
    EXPECT_EQ(edit->CodeText(0), "12*");
    EXPECT_EQ(edit->CodeText(DtmfBox::PttStart), "#0*");

    // Lower-case letters are raised and characters outside the code alphabet dropped: "1a*#xd9"
    // becomes "1A*#D9".
    edit->SetCodeText(1, "1a*#xd9");
    EXPECT_EQ(edit->CodeText(1), "1A*#D9");
    edit->SetCodeText(2, QString(20, u'1'));
    edit->SetCodeText(DtmfBox::Kill, QString(20, u'2'));
    edit->SetCodeText(0, QString());
    ASSERT_EQ(Store(), DtmfEdit::StoreResult::Stored);
    // Stored codes write "*" as E and "#" as F and are padded with blanks to 16 characters, while
    // Length keeps the real count, 6.
    EXPECT_EQ(rec().EncInfo[1].Code.Raw(), "1AEFD9          ");
    EXPECT_EQ(rec().EncInfo[1].Length, 6);
    // Twenty typed characters keep 16 in a code box but only 14 in the kill box.
    EXPECT_EQ(rec().EncInfo[2].Length, 16);
    EXPECT_EQ(rec().Kill.Length, 14);
    EXPECT_EQ(rec().EncInfo[0].Length, 0);
    EXPECT_EQ(rec().EncInfo[0].Code.Raw(), QString(16, u' '));
    EXPECT_EQ(rec().EncStart.Code.Text(), "F0E");
}

TEST_F(DtmfEditTest, TypedKeysKeepTheCodeAlphabet) {
    struct Case {
        char16_t typed;
        char16_t code;
        char16_t ownId;
    };
    const Case cases[] = {{u'9', u'9', u'9'}, {u'a', u'A', 0}, {u'D', u'D', 0}, {u'*', u'*', 0},
                          {u'#', u'#', 0},    {u'E', 0, 0},    {u'e', 0, 0},    {u' ', 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.typed));
        EXPECT_EQ(DtmfEdit::CodeKey(QChar(c.typed), false), QChar(c.code));
        EXPECT_EQ(DtmfEdit::CodeKey(QChar(c.typed), true), QChar(c.ownId));
    }
}

TEST_F(DtmfEditTest, ComposedCodesFollowTheOwnIdAndTheIntervalCharacter) {
    struct Case {
        const char* code;
        const char* afterHash;
        const char* afterOwnId789;
    };
    const Case cases[] = {
        {"123*456", "123#456", "123*789"}, {"*456", "#456", "*789"},
        {"1234567", "1234567", "1234567"},   // seven digits never change
        {"123*455", "123*455", "123*789"},   // another own ID: the interval stays, the ID follows
        {"12*456", "12*456", "12*456"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        rec().DTMFID = "456";
        rec().InterCode = 14;
        SetCode(rec().EncInfo[3], c.code);
        SetCode(rec().EncEnd, c.code);
        SetCode(rec().Stun, c.code);
        edit->Load();
        // Entry 5 of the interval list is "#"; codes made of a prefix, the interval character and
        // the own ID switch to the new character.
        edit->Choose(DtmfList::InterCode, 5);   // "#"
        EXPECT_EQ(edit->CodeText(3), c.afterHash);
        EXPECT_EQ(edit->CodeText(DtmfBox::PttEnd), c.afterHash);
        EXPECT_EQ(edit->CodeText(DtmfBox::Stun), QString::fromLatin1(c.code)) << "kill and stun never follow";

        edit->Load();
        edit->SetOwnIdText("789");
        edit->OwnIdLeft();
        // Each case's table lists the outcome after the own ID changes to 789.
        EXPECT_EQ(edit->CodeText(3), c.afterOwnId789);
        EXPECT_EQ(edit->CodeText(DtmfBox::Stun), QString::fromLatin1(c.code));
    }
}

TEST_F(DtmfEditTest, PauseListNeverExceedsTheResetTime) {
    rec().DTMF_DECTM = 100;
    rec().DTMF_LOCKOUTTM = 20;
    edit->Load();
    EXPECT_EQ(edit->List(DtmfList::PauseTime).Text(), "20");
    // A reset time of 3 leaves no pause value within it, so only one entry remains.
    edit->Choose(DtmfList::ResetTime, 3);
    EXPECT_EQ(edit->List(DtmfList::PauseTime).entries, QStringList{L(1755)});
    edit->Choose(DtmfList::ResetTime, 30);
    // One extra entry plus 5 to 30, 26 values, make 27.
    EXPECT_EQ(edit->List(DtmfList::PauseTime).entries.size(), 27);   // off, 5..30
    EXPECT_EQ(edit->List(DtmfList::PauseTime).entries.last(), "30");
    // Entry 16 is 20, counting from 5 at entry 1.
    edit->Choose(DtmfList::PauseTime, 16);   // "20"
    edit->Choose(DtmfList::ResetTime, 25);
    // A reset time of 25 still allows a pause of 20, so the choice stays.
    EXPECT_EQ(edit->List(DtmfList::PauseTime).Text(), "20");
    ASSERT_EQ(Store(), DtmfEdit::StoreResult::Stored);
    EXPECT_EQ(rec().DTMF_DECTM, 25);
    EXPECT_EQ(rec().DTMF_LOCKOUTTM, 20);
}

TEST_F(DtmfEditTest, EqualKillAndStunCodesRefuseAndChangeNothing) {
    edit->Load();
    edit->SetCodeText(0, "555");
    edit->SetCodeText(DtmfBox::Kill, "123");
    edit->SetCodeText(DtmfBox::Stun, "123");
    const DTMFData before = rec();
    // Equal kill and stun codes refuse the whole store: the "555" typed in box 0 is not written
    // either.
    EXPECT_EQ(Store(), DtmfEdit::StoreResult::Refused);
    EXPECT_EQ(messages().texts(), QStringList{GetLangText(3001)});
    EXPECT_EQ(rec(), before);

    edit->SetCodeText(DtmfBox::Kill, "");
    edit->SetCodeText(DtmfBox::Stun, "");
    // With both codes empty the store goes through and writes "555" with length 3.
    EXPECT_EQ(Store(), DtmfEdit::StoreResult::Stored);
    EXPECT_EQ(rec().EncInfo[0].Length, 3);
}

TEST_F(DtmfEditTest, SpecialCodeReplacesTheFocusedBoxUnlessKillOrStun) {
    rec().DTMFID = "456";
    SetCode(rec().EncInfo[5], "1234567890");
    edit->Load();
    edit->CodeFocused(5);
    ASSERT_TRUE(edit->SpecialAllowed());
    edit->ApplySpecial("7");
    // A special code pads the typed number to three digits and appends the interval "*" and the
    // own ID 456; empty input gives "000".
    EXPECT_EQ(edit->CodeText(5), "007*456");
    edit->ApplySpecial("");
    EXPECT_EQ(edit->CodeText(5), "000*456");

    edit->CodeFocused(DtmfBox::Kill);
    EXPECT_FALSE(edit->SpecialAllowed());
    // With the kill box focused, special codes are not allowed and ApplySpecial leaves the box
    // empty.
    edit->ApplySpecial("12");
    EXPECT_EQ(edit->CodeText(DtmfBox::Kill), "");
}

TEST_F(DtmfEditTest, StoreRepairsChannelsThatReferToAnEmptiedCode) {
    SetCode(rec().EncInfo[0], "111");
    SetCode(rec().EncInfo[1], "222");
    Channel(0, "A", 0);
    cp().ChannelDadas[0].DTMFCode = 1;   // the second code
    edit->Load();
    edit->SetCodeText(1, "");
    ASSERT_EQ(Store(), DtmfEdit::StoreResult::Stored);
    // Channel 0 pointed at the second code, which is now empty, so Store sets its DTMFCode back to
    // 0.
    EXPECT_EQ(cp().ChannelDadas[0].DTMFCode, 0);
}

}   // namespace
