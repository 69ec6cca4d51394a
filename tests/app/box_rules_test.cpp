/*
 * Checks BoxTakes, which accepts a text only if every character, and the place where it stands,
 * suits the rule; the rules cover decimal, whole, signed, free-name and ASCII-name boxes.
 */
#include "app/box_rules.h"

#include <gtest/gtest.h>

namespace {

TEST(BoxTakes, AWholeTextIsTakenOnlyWhenEveryCharacterAndItsPlaceFit) {
    const BoxRule decimal{true, true, u'.', {}};
    const BoxRule whole{true, true, {}, {}};
    const BoxRule sign{true, true, u'-', {}};
    // The free-name rule accepts spaces and non-ASCII letters and refuses only "|"; the ASCII-name
    // rule refuses "~", tab and any non-ASCII character.
    const BoxRule name{false, false, {}, QStringLiteral("|")};
    const BoxRule asciiName{true, false, {}, QStringLiteral("\\~")};
    struct Case {
        const BoxRule* rule;
        QString text;
        bool taken;
    };
    // The empty text is accepted. A "." may appear once and may come first (".5"). A "-" is
    // accepted only at the start, and only once.
    const Case cases[] = {
        {&decimal, "", true},
        {&decimal, "145.500", true},
        {&decimal, ".5", true},
        {&decimal, "1.2.3", false},
        {&decimal, "1e5", false},
        {&decimal, "-1", false},
        {&decimal, " 1", false},
        {&whole, "16777215", true},
        {&whole, "1.0", false},
        {&whole, QStringLiteral("\u0661"), false},   // a digit of another script
        {&sign, "-120", true},
        {&sign, "12-", false},
        {&sign, "--1", false},
        {&name, "CH 1", true},
        {&name, "CH|1", false},
        {&name, QStringLiteral("K\u00e4se"), true},
        {&asciiName, "Tone A", true},
        {&asciiName, "A~", false},
        {&asciiName, QStringLiteral("K\u00e4se"), false},
        {&asciiName, "a\tb", false},
    };
    for (const Case& c : cases) EXPECT_EQ(BoxTakes(*c.rule, c.text), c.taken) << c.text.toStdString();
}

}   // namespace
