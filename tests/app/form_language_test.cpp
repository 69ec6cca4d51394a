/*
 * Tests SetFormLanguageItem, which swaps a control's tag, caption and tool tip for texts looked up
 * by numeric key in the current language file, with a different rule for each kind of control. It
 * also tests the two helpers that turn text into such keys.
 */
#include "app/form_language.h"
#include "app/lang_text.h"

#include "support/temp_app_folder.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

class FormLanguageTest : public ::testing::Test {
protected:
    // Writes a small english.ini with keys 0, 12, 1001, 1002 and 5001 under [OTHER] and selects
    // it. The cache is reset so that no text from an earlier test is served.
    void SetUp() override {
        QDir().mkpath(folder_.file("language"));
        QFile f(folder_.file("language/english.ini"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[OTHER]\r\n0=\r\n12=Twelve\r\n1001=File\r\n1002=Open\r\n5001=New file\r\n");
        f.close();
        SetCurrentLanguage(1, "english.ini");
        ResetLangTextCache();
    }
    void TearDown() override { ResetLangTextCache(); }
    TempAppFolder folder_{false};
};

TEST_F(FormLanguageTest, EachControlKindFollowsItsRule) {
    // Window captions are left alone. A label takes the text of its tag; tag "0" empties the
    // caption, an empty tag keeps it, and "11.5" rounds half to even to key 12. A menu or toolbar
    // item moves its numeric caption or tip into the tag on the first pass and translates it, so a
    // later pass finds the same text. Other controls use the leading number of the tag and the
    // tip, and do nothing when that number is 0.
    struct Case {
        const char* name;
        CaptionItem in;
        CaptionItem out;
    } cases[] = {
        {"window Main", {CaptionKind::Window, "Main", "TZ6240II", ""}, {CaptionKind::Window, "Main", "TZ6240II", ""}},
        {"label", {CaptionKind::Label, "1001", "x", ""}, {CaptionKind::Label, "1001", "File", ""}},
        {"label empty tag", {CaptionKind::Label, "", "design", ""}, {CaptionKind::Label, "", "design", ""}},
        {"label tag 0", {CaptionKind::Label, "0", "design", ""}, {CaptionKind::Label, "0", "", ""}},
        {"label 11.5 rounds to even",
         {CaptionKind::Label, "11.5", "x", ""},
         {CaptionKind::Label, "11.5", "Twelve", ""}},
        {"menu first pass", {CaptionKind::Menu, "", "1002", ""}, {CaptionKind::Menu, "1002", "Open", ""}},
        {"menu later pass", {CaptionKind::Menu, "1002", "Open", ""}, {CaptionKind::Menu, "1002", "Open", ""}},
        {"menu plain", {CaptionKind::Menu, "", "-", ""}, {CaptionKind::Menu, "", "-", ""}},
        {"toolbar first pass",
         {CaptionKind::ToolbarButton, "TNewFile", "", "5001"},
         {CaptionKind::ToolbarButton, "TNewFile", "", "New file"}},
        {"toolbar later pass",
         {CaptionKind::ToolbarButton, "TNewFile", "", "New file"},
         {CaptionKind::ToolbarButton, "TNewFile", "", "New file"}},
        {"tab", {CaptionKind::Tab, "1001", "a", "1002"}, {CaptionKind::Tab, "1001", "File", "Open"}},
        {"other leading number",
         {CaptionKind::Other, "1001abc", "a", "12 tip"},
         {CaptionKind::Other, "1001abc", "File", "Twelve"}},
        {"other no number", {CaptionKind::Other, "abc", "a", "tip"}, {CaptionKind::Other, "abc", "a", "tip"}},
        {"other zero", {CaptionKind::Other, "0", "a", "-5"}, {CaptionKind::Other, "0", "a", "-5"}},
    };
    // Each input is changed in place, so the cases are not const.
    for (Case& c : cases) {
        SetFormLanguageItem(c.in);
        EXPECT_EQ(c.in.tag, c.out.tag) << c.name;
        EXPECT_EQ(c.in.caption, c.out.caption) << c.name;
        EXPECT_EQ(c.in.toolTip, c.out.toolTip) << c.name;
    }
}

TEST(FormLanguageKeys, TextAsKeyAndLeadingKey) {
    // TextAsKey accepts a whole text that is a number after blanks are trimmed; trailing letters,
    // an empty text or a number too large for the key give nullopt.
    EXPECT_EQ(TextAsKey("99105"), 99105);
    EXPECT_EQ(TextAsKey(" 7 "), 7);
    EXPECT_EQ(TextAsKey("7a"), std::nullopt);
    EXPECT_EQ(TextAsKey(""), std::nullopt);
    EXPECT_EQ(TextAsKey("99999999999"), std::nullopt);
    // LeadingKey rounds the number the text starts with (12.6 gives 13) and gives 0 when the text
    // starts with no number.
    EXPECT_EQ(LeadingKey("12.6abc"), 13);
    EXPECT_EQ(LeadingKey("abc"), 0);
    EXPECT_EQ(LeadingKey(""), 0);
}

}   // namespace
