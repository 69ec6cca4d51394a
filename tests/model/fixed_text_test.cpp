/*
 * Tests FixedText<N>, a text field of exactly N characters. A field that was never written holds N
 * NULs and reads as empty. Assigning a string cuts it to N characters or pads it with blanks.
 * Text() stops at the first NUL and otherwise drops the padding blanks. Clear() puts the field
 * back into its never-written state.
 */
#include "model/fixed_text.h"

#include <gtest/gtest.h>

namespace {

const QString Nul(QChar(u'\0'));

TEST(FixedText, NeverWrittenFieldHoldsNulsAndReadsEmpty) {
    FixedText<4> t;
    EXPECT_EQ(t.Raw(), Nul + Nul + Nul + Nul);
    EXPECT_EQ(t.Text(), QString());
}

TEST(FixedText, AssignmentCutsToLengthAndPadsWithBlanks) {
    struct Case {
        QString assigned, raw, text;
    };
    // Length is counted in characters, not UTF-8 bytes: "Kanal ü" has 7 characters and gets one
    // pad blank.
    const Case cases[] = {
        {"CH 1", "CH 1    ", "CH 1"},
        {"", "        ", ""},
        {"ABCDEFGH", "ABCDEFGH", "ABCDEFGH"},
        {"ABCDEFGHIJ", "ABCDEFGH", "ABCDEFGH"},                   // cut to 8
        {"CH 1  " + Nul + "x", "CH 1  " + Nul + "x", "CH 1  "},   // blanks before a NUL stay
        {"ab" + Nul, "ab" + Nul + "     ", "ab"},                 // text ended by a NUL
        {QString::fromUtf8("Kanal ü"), QString::fromUtf8("Kanal ü "), QString::fromUtf8("Kanal ü")},
    };
    for (const Case& c : cases) {
        FixedText<8> t;
        t = c.assigned;
        EXPECT_EQ(t.Raw(), c.raw) << c.assigned.toStdString();
        EXPECT_EQ(t.Text(), c.text) << c.assigned.toStdString();
    }
}

TEST(FixedText, LiteralAssignmentMatchesTextAssignment) {
    FixedText<5> a, b;
    // A literal longer than the field is cut exactly like a QString, so both fields compare equal.
    a = "Channel";
    b = QStringLiteral("Channel");
    EXPECT_EQ(a, b);
    a = "";
    b = QString();
    EXPECT_EQ(a, b);
    // An empty assignment pads with blanks, so the field no longer equals a never-written one,
    // which holds NULs.
    EXPECT_EQ(a.Raw(), QStringLiteral("     "));
}

TEST(FixedText, ClearGoesBackToNuls) {
    FixedText<3> t;
    t = "abc";
    t.Clear();
    EXPECT_EQ(t, FixedText<3>{});
}

}   // namespace
