// The privacy-key editors without windows: the typed-key filter, the code normaliser, the
// encryption codes, and the AES and ARC4 entries with their hidden keys, key numbers and lengths.
#include "model/key_edit.h"

#include "lang_key.h"
#include "list_fixture.h"

namespace {

// The control codes 3, 22 and 24 are dropped, 13 moves to the next field, and 8 and 127 pass
// through. Hex digits pass with lowercase turned to uppercase. Every other letter, the space, the
// dash and characters past ASCII are dropped.
TEST(HexKeys, TypedCharactersAreFilteredAsTheBoxesTakeThem) {
    struct Case {
        char16_t typed;
        TypedHexKey::Action action;
        char16_t reaches;
    };
    const Case cases[] = {
        {3, TypedHexKey::Drop, 0},       {22, TypedHexKey::Drop, 0},      {24, TypedHexKey::Drop, 0},
        {13, TypedHexKey::NextField, 0}, {8, TypedHexKey::Pass, 8},       {127, TypedHexKey::Pass, 127},
        {u'0', TypedHexKey::Pass, u'0'}, {u'9', TypedHexKey::Pass, u'9'}, {u'F', TypedHexKey::Pass, u'F'},
        {u'a', TypedHexKey::Pass, u'A'}, {u'f', TypedHexKey::Pass, u'F'}, {u'g', TypedHexKey::Drop, 0},
        {u'G', TypedHexKey::Drop, 0},    {u' ', TypedHexKey::Drop, 0},    {u'-', TypedHexKey::Drop, 0},
        {0xE4, TypedHexKey::Drop, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.typed));
        const TypedHexKey k = HexKeyFilter(c.typed);
        EXPECT_EQ(k.action, c.action);
        if (c.action == TypedHexKey::Pass) {
            EXPECT_EQ(k.ch, c.reaches);
        }
    }
    // Non-hex characters are dropped and the rest uppercased. The second argument caps the length,
    // so 4 cuts "123456" to "1234".
    EXPECT_EQ(HexDigitsOnly(QStringLiteral("1a-g 2Fz3"), 64), QStringLiteral("1A2F3"));
    EXPECT_EQ(HexDigitsOnly(QStringLiteral("123456"), 4), QStringLiteral("1234"));
}

TEST(HexKeys, CodesAreFourDigitsBetweenOneAndFFFF) {
    struct Case {
        const char* in;
        const char* out;
    };
    // "&H" text is read as hex and other text as decimal, so "12" gives 000C. Values are clamped
    // to 1..FFFF ("&H0" and "-3" give 0001, "70000" gives FFFF). Text that does not parse gives
    // 0000, which escapes the lower clamp.
    const Case cases[] = {
        {"&H0", "0001"},
        {"&H7", "0007"},
        {"&Hab", "00AB"},
        {"&HFFFF", "FFFF"},
        {"&H1FFFF", "FFFF"},
        {"&H", "0000"},
        {"", "0000"},
        {"xyz", "0000"},
        {"&HXY", "0000"},
        {"12", "000C"},
        {"70000", "FFFF"},
        {"-3", "0001"},
        {"&HFFFFFFFFFFFFFFFFFFFF", "FFFF"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(Check_Encrypt(QString::fromLatin1(c.in)), QString::fromLatin1(c.out));
    }
}

class KeyEditTest : public ListFixture {};

TEST_F(KeyEditTest, EncryptionCodesNormaliseWhatIsTyped) {
    EncryptCodeEdit edit(cp());
    edit.Load(3);
    EXPECT_EQ(edit.CodeNText(), QStringLiteral("FFFF"));
    EXPECT_EQ(edit.CodeEText(), QStringLiteral("FFFF"));
    // An unused entry stored as it opened stays unused.
    edit.Store(edit.CodeNText(), edit.CodeEText());
    EXPECT_EQ(cp().EMG_Codes[2], (EMG_Code{65535, 65535}));

    struct Case {
        const char* typed;
        const char* shown;
        int32_t code;
    };
    // The box reads typed text as hex, so "ab" is 171. An empty box gives FFFF, not the 0000 that
    // Check_Encrypt returns for "".
    const Case cases[] = {{"0", "0001", 1}, {"7", "0007", 7}, {"ab", "00AB", 171}, {"", "FFFF", 65535}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        edit.Load(3);
        edit.CodeNLeft(QString::fromLatin1(c.typed));
        EXPECT_EQ(edit.CodeNText(), QString::fromLatin1(c.shown));
        EXPECT_EQ(edit.Edit().Code_N, c.code);
    }
}

TEST_F(KeyEditTest, TheSecondCodeIsTypedAnewOrKept) {
    cp().EMG_Codes[0] = {0x1234, 0xBEEF};
    EncryptCodeEdit edit(cp());
    edit.Load(1);
    // Focusing the second code empties its box. Storing it still empty keeps the stored 0xBEEF.
    edit.CodeEFocused();
    EXPECT_EQ(edit.CodeEText(), QString());
    edit.Store(edit.CodeNText(), QString());   // left empty: the stored code stays
    EXPECT_EQ(cp().EMG_Codes[0], (EMG_Code{0x1234, 0xBEEF}));

    edit.Load(1);
    edit.CodeEFocused();
    edit.CodeELeft(QStringLiteral("1f"));
    EXPECT_EQ(edit.CodeEText(), QStringLiteral("1F"));   // as typed, not padded
    edit.Store(edit.CodeNText(), edit.CodeEText());
    EXPECT_EQ(cp().EMG_Codes[0].Code_E, 0x1F);
    edit.Load(1);
    // While typed the code stays "1F"; stored and reloaded it is padded to four digits.
    EXPECT_EQ(edit.CodeEText(), QStringLiteral("001F"));
}

// Load(4) edits AesKeys[3]. Lowercase text is stored uppercase and left-padded with 32 zeros to
// the 64-character field. aes_key_num keeps the 32 typed digits, and isshowdata becomes 1.
TEST_F(KeyEditTest, AesKeyIsFilledToItsFieldAndKeepsItsDigitCount) {
    const QString key32 = QStringLiteral("00112233445566778899AABBCCDDEEFF");
    AesKeyEdit edit(cp(), messages());
    edit.Load(4);
    EXPECT_EQ(edit.KeyText(), QString());
    edit.ChooseKeyNumber(9);
    edit.SetKeyText(key32.toLower());
    ASSERT_EQ(edit.Store(), AesKeyEdit::StoreResult::Stored);
    const AesKey& stored = cp().AesKeys[3];
    EXPECT_EQ(stored.EMG_Key.Text(), QString(32, QLatin1Char('0')) + key32);
    EXPECT_EQ(stored.aes_key_num, 32);
    EXPECT_EQ(stored.isshowdata, 1);
    EXPECT_EQ(stored.key_id, 9);

    // Shown whole when reopened; stored again unchanged, it stays a 128-bit key.
    edit.Load(4);
    EXPECT_EQ(edit.KeyText(), stored.EMG_Key.Text());
    ASSERT_EQ(edit.Store(), AesKeyEdit::StoreResult::Stored);
    EXPECT_EQ(cp().AesKeys[3].aes_key_num, 32);

    // A full 256-bit key typed over it takes its own count.
    edit.Load(4);
    edit.SetKeyText(QString(64, QLatin1Char('A')));
    ASSERT_EQ(edit.Store(), AesKeyEdit::StoreResult::Stored);
    EXPECT_EQ(cp().AesKeys[3].aes_key_num, 64);
    EXPECT_TRUE(messages().shown().isEmpty());
}

TEST_F(KeyEditTest, KeysOfOtherLengthsAreStoredOnlyAfterAWarning) {
    const QString shortKey = QStringLiteral("ABCDEF0123");   // 10 digits: short for AES
    const AesKey before = cp().AesKeys[0];
    AesKeyEdit aes(cp(), messages());
    aes.Load(1);
    aes.ChooseKeyNumber(200);
    aes.SetKeyText(shortKey);
    // Answering No to the YesNo question refuses the store and leaves the entry whole. The
    // question names the digit count, 10.
    messages().answer(MsgResult::No);
    EXPECT_EQ(aes.Store(), AesKeyEdit::StoreResult::Refused);
    EXPECT_EQ(cp().AesKeys[0], before) << "nothing stored";
    ASSERT_EQ(messages().shown().size(), 1);
    EXPECT_EQ(messages().shown()[0].buttons, MsgButtons::YesNo);
    EXPECT_EQ(messages().texts()[0], L(99270).arg(10));
    messages().answer(MsgResult::Yes);
    EXPECT_EQ(aes.Store(), AesKeyEdit::StoreResult::Stored);
    // 54 zeros pad the 10 digits to 64.
    EXPECT_EQ(cp().AesKeys[0].EMG_Key.Text(), QString(54, QLatin1Char('0')) + shortKey);
    EXPECT_EQ(cp().AesKeys[0].aes_key_num, 10);

    Arc4KeyEdit arc4(cp(), messages());
    arc4.Load(2);
    arc4.ChooseKeyNumber(7);
    arc4.SetKeyText(QStringLiteral("abc123"));
    messages().answer(MsgResult::Yes);
    EXPECT_EQ(arc4.Store(), Arc4KeyEdit::StoreResult::Stored);
    // The ARC4 field holds 10 characters, so "abc123" becomes "0000ABC123" after the Yes answer.
    EXPECT_EQ(cp().Arc4Keys[1].emg_key.Text(), QStringLiteral("0000ABC123"));
    EXPECT_EQ(cp().Arc4Keys[1].isshowdata, 1);
    arc4.Load(2);
    EXPECT_EQ(arc4.KeyText(), QStringLiteral("0000ABC123"));
    arc4.SetKeyText(QStringLiteral("1234567890"));   // the radio's length: no question
    EXPECT_EQ(arc4.Store(), Arc4KeyEdit::StoreResult::Stored);

    // The AES question is asked twice (No, then Yes), and the third message is the ARC4 question
    // with its 6 digits.
    ASSERT_EQ(messages().shown().size(), 3);
    EXPECT_EQ(messages().texts()[2], L(99271).arg(6));
    for (const QString& text : messages().texts()) {
        EXPECT_FALSE(text.contains(shortKey)) << "a key never reaches a message";
        EXPECT_FALSE(text.contains(QStringLiteral("ABC123")));
    }
}

TEST_F(KeyEditTest, HiddenKeysStayHiddenAndKept) {
    // An entry with isshowdata 0 opens hidden with an empty box. Changing only its key number
    // stores the entry with nothing else changed.
    AesKey radio{};
    radio.isshowdata = 0;
    radio.key_id = 3;
    radio.EMG_Key = QString(64, QLatin1Char('7'));
    radio.aes_key_num = 64;
    cp().AesKeys[10] = radio;
    Arc4Key radio4{0, 4, {}};
    radio4.emg_key = "55555AAAAA";
    cp().Arc4Keys[10] = radio4;

    AesKeyEdit aes(cp(), messages());
    aes.Load(11);
    EXPECT_EQ(aes.KeyText(), QString());
    EXPECT_TRUE(aes.KeyHidden());
    aes.ChooseKeyNumber(12);
    ASSERT_EQ(aes.Store(), AesKeyEdit::StoreResult::Stored);
    radio.key_id = 12;
    EXPECT_EQ(cp().AesKeys[10], radio);

    Arc4KeyEdit arc4(cp(), messages());
    arc4.Load(11);
    EXPECT_EQ(arc4.KeyText(), QString());
    EXPECT_TRUE(arc4.KeyHidden());
    arc4.ChooseKeyNumber(20);
    ASSERT_EQ(arc4.Store(), Arc4KeyEdit::StoreResult::Stored);
    radio4.key_id = 20;
    EXPECT_EQ(cp().Arc4Keys[10], radio4);

    // The default entries: nothing typed stores the zeros of the field and stays hidden.
    arc4.Load(1);
    // The default ARC4 entry is not hidden on load, yet storing it untyped writes ten zeros with
    // isshowdata 0.
    EXPECT_FALSE(arc4.KeyHidden());
    ASSERT_EQ(arc4.Store(), Arc4KeyEdit::StoreResult::Stored);
    EXPECT_EQ(cp().Arc4Keys[0].emg_key.Text(), QString(10, QLatin1Char('0')));
    EXPECT_EQ(cp().Arc4Keys[0].isshowdata, 0);
    EXPECT_TRUE(messages().shown().isEmpty());
}

TEST_F(KeyEditTest, AesKeyNumberInUseElsewhereIsRefused) {
    cp().AesKeys[0].key_id = 5;
    cp().AesKeys[1].key_id = 7;
    AesKeyEdit edit(cp(), messages());
    edit.Load(2);
    EXPECT_EQ(edit.KeyNumber(), 7);   // shown without a check
    // A number held by another AES entry is reset to 0 with L(21700). The entry's own number and 0
    // pass without a message.
    edit.ChooseKeyNumber(5);
    EXPECT_EQ(edit.KeyNumber(), 0);
    EXPECT_EQ(messages().texts(), QStringList{L(21700)});
    edit.ChooseKeyNumber(7);   // its own number is no duplicate
    EXPECT_EQ(edit.KeyNumber(), 7);
    edit.ChooseKeyNumber(0);
    EXPECT_EQ(edit.KeyNumber(), 0);
    EXPECT_EQ(messages().shown().size(), 1);

    // ARC4 entries may share numbers.
    cp().Arc4Keys[0].key_id = 5;
    Arc4KeyEdit arc4(cp(), messages());
    arc4.Load(2);
    // ARC4 takes 5 although Arc4Keys[0] holds it. The number list offers 256 entries, with
    // L(20050) first.
    arc4.ChooseKeyNumber(5);
    EXPECT_EQ(arc4.KeyNumber(), 5);
    EXPECT_EQ(messages().shown().size(), 1);
    EXPECT_EQ(KeyEntryEdit::KeyNumberEntries().size(), 256);
    EXPECT_EQ(KeyEntryEdit::KeyNumberEntries()[0], L(20050));
}

}   // namespace
