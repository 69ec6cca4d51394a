/*
 * Checks CodePage conversion between text and the bytes of a Windows code page in both directions.
 * A character the page cannot hold becomes one question mark and can be listed by position. A byte
 * the page leaves undefined maps to the character of the same code. CutBytes shortens bytes
 * without splitting a double-byte character, and SystemInfo's mapping from locale names to locale
 * ids and ANSI code pages is checked alongside.
 */
#include "platform/code_page.h"
#include "platform/system_info.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(CodePage, EncodesAndDecodesEachCodePage) {
    struct Case {
        int cp;
        const char* utf8;
        QByteArray bytes;
    };
    // Latin1 is a named constant rather than a page number, and ASCII-only text passes through
    // unchanged.
    const Case cases[] = {
        {936, "中文", QByteArray("\xD6\xD0\xCE\xC4")},
        {950, "中文", QByteArray("\xA4\xA4\xA4\xE5")},
        {1251, "Привет", QByteArray("\xCF\xF0\xE8\xE2\xE5\xF2")},
        {1252, "Grüße",
         QByteArray("Gr\xFC\xDF"
                    "e")},
        {CodePage::Latin1, "Ä", QByteArray("\xC4")},
        {1252, "plain", QByteArray("plain")},
    };
    // Each case must hold both ways, so a page whose decode is not the inverse of its encode fails
    // here.
    for (const auto& c : cases) {
        EXPECT_EQ(CodePage::Encode(QString::fromUtf8(c.utf8), c.cp), c.bytes) << c.cp;
        EXPECT_EQ(CodePage::Decode(c.bytes, c.cp), QString::fromUtf8(c.utf8)) << c.cp;
    }
}

TEST(CodePage, UnencodableCharacterBecomesQuestionMark) {
    EXPECT_EQ(CodePage::Encode(QString::fromUtf8("a中b"), 1252), QByteArray("a?b"));
    EXPECT_EQ(CodePage::Encode(QString::fromUtf8("x😀y"), 936), QByteArray("x?y"));   // one "?" per pair
}

// The encoder says which characters became "?": a pair once, at its first unit; a character the code
// page holds, or an undefined byte kept as itself, is no loss.
TEST(CodePage, EncodeListsTheCharactersItReplaced) {
    struct Case {
        int cp;
        const char16_t* text;
        std::vector<qsizetype> lost;
    };
    // Positions count UTF-16 units: in "a中b文" the lost characters sit at 1 and 3, the emoji in the
    // 936 case is reported once at 1, and é there counts as held.
    const Case cases[] = {
        {1252, u"plain", {}},       {1252, u"Caf\u00e9 \u20AC\u0081", {}}, {1252, u"a\u4E2Db\u6587", {1, 3}},
        {936, u"\u4E2D\u6587", {}}, {936, u"x\U0001F600y\u00e9z", {1}},    {1251, u"\u041F\u00e9", {1}},
    };
    for (const auto& c : cases) {
        std::vector<qsizetype> lost;
        const QString text = QString::fromUtf16(c.text);
        // The form that lists losses must give the same bytes as the plain form.
        EXPECT_EQ(CodePage::Encode(text, c.cp, lost), CodePage::Encode(text, c.cp)) << c.cp;
        EXPECT_EQ(lost, c.lost) << c.cp << " " << text.toStdString();
    }
}

TEST(CodePage, UndefinedBytesStandForTheCharacterOfTheSameCode) {
    struct Case {
        int cp;
        QByteArray bytes;
        QString text;
    };
    // An undefined byte decodes to the character of the same code and encodes back to that byte,
    // so the round trip keeps it.
    const Case cases[] = {
        {1252, QByteArray("\x81\x8D\x8F\x90\x9D"), QString::fromUtf16(u"\u0081\u008D\u008F\u0090\u009D")},
        {1252, QByteArray("K\x80\x81"), QString::fromUtf16(u"K\u20AC\u0081")},   // a defined neighbour stays itself
        {1251, QByteArray("\x98\xC0"), QString::fromUtf16(u"\u0098\u0410")},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CodePage::Decode(c.bytes, c.cp), c.text) << c.cp;
        EXPECT_EQ(CodePage::Encode(c.text, c.cp), c.bytes) << c.cp;
    }
}

TEST(CodePage, BrokenBytesDecodeWithoutFailing) {
    const QString s = CodePage::Decode(QByteArray("A\xD6"), 936);   // lone lead byte at the end
    EXPECT_TRUE(s.startsWith(u'A'));
}

TEST(CodePage, CutNeverSplitsDoubleByteCharacter) {
    const QByteArray b = CodePage::Encode(QString::fromUtf8("A中文"), 936);   // 1 + 2 + 2 bytes
    // "A中文" is 1 + 2 + 2 bytes: a limit of 2 or 4 would land inside a character, so the cut backs
    // off to 1 or 3 bytes, and a limit of 9 is past the end and keeps all.
    EXPECT_EQ(CodePage::CutBytes(b, 2, 936), QByteArray("A"));
    EXPECT_EQ(CodePage::CutBytes(b, 3, 936).size(), 3);
    EXPECT_EQ(CodePage::CutBytes(b, 4, 936).size(), 3);
    EXPECT_EQ(CodePage::CutBytes(b, 9, 936), b);
    EXPECT_EQ(CodePage::CutBytes("abcdef", 4, 1252), QByteArray("abcd"));
}

TEST(SystemInfo, LocaleIdsAndAnsiCodePages) {
    struct Case {
        const char* locale;
        const char* lcid;
        int cp;
    };
    // fr_FR and C fall to the same id and code page as en_US.
    const Case cases[] = {{"zh_CN", "804", 936},  {"zh_TW", "404", 950},  {"de_DE", "407", 1252},
                          {"ru_RU", "419", 1251}, {"es_ES", "C0A", 1252}, {"en_US", "409", 1252},
                          {"fr_FR", "409", 1252}, {"C", "409", 1252}};
    for (const auto& c : cases) {
        EXPECT_EQ(SystemInfo::LocaleIdFromName(c.locale), QString(c.lcid)) << c.locale;
        EXPECT_EQ(SystemInfo::AnsiCodePage(c.lcid), c.cp) << c.locale;
    }
    EXPECT_EQ(SystemInfo::MajorVersion(), 10);
    EXPECT_EQ(SystemInfo::VersionFlag(), 0);
}

}   // namespace
