#include "app/lang_text.h"

#include "support/file_helpers.h"
#include "support/temp_app_folder.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

class LangTextTest : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = {LanguageIndex, LangFileName};
        WriteFile(folder_.file("language/english.ini"),
                  "[OTHER]\r\n1=One\r\n2=Two\r\n3=" + QByteArray(300, 'x') + "\r\n[MSG]\r\n9001=Save changes?\r\n");
        WriteFile(folder_.file("language/German.ini"), "[OTHER]\r\n1=Eins\r\n2=\r\n");
        ResetLangTextCache();
    }
    void TearDown() override {
        SetCurrentLanguage(saved_.index, saved_.fileName);
        ResetLangTextCache();
    }
    TempAppFolder folder_{false};
    LanguageChoice saved_{};
};

TEST_F(LangTextTest, FallsBackToEnglishForEverySectionButDirectLookupsDoNot) {
    SetCurrentLanguage(4, QStringLiteral("German.ini"));
    EXPECT_EQ(GetLangText(1), "Eins");
    EXPECT_EQ(GetLangText(2), "Two");  // empty in the current file
    EXPECT_EQ(GetLangText(9001, QStringLiteral("MSG")), "Save changes?");
    EXPECT_EQ(GetLangTextDirect(9001, QStringLiteral("MSG"), 512), "");
    EXPECT_EQ(GetLangText(4711), "");
}

TEST_F(LangTextTest, LongEntriesAreCutToTheBuffer) {
    SetCurrentLanguage(1, QStringLiteral("english.ini"));
    EXPECT_EQ(GetLangText(3), QString(254, u'x'));
    EXPECT_EQ(GetLangTextDirect(3, QStringLiteral("OTHER"), 255).size(), 254);
    EXPECT_EQ(GetLangTextDirect(3, QStringLiteral("OTHER"), 512).size(), 300);
}

TEST_F(LangTextTest, MissingLanguageFileGivesEnglish) {
    SetCurrentLanguage(6, QStringLiteral("spanish.ini"));
    EXPECT_EQ(GetLangText(1), "One");
    EXPECT_EQ(GetLangTextDirect(1, QStringLiteral("OTHER"), 255), "");
}

TEST(StartupLanguage, ByLocaleThenByEdition) {
    struct Case {
        const char* lcid;
        const char* edition;
        bool editionFlag;
        int index;
        const char* file;
    } cases[] = {
        {"409", "", true, 1, "english.ini"},
        {"C0A", "", true, 6, "spanish.ini"},
        {"40A", "", true, 1, "english.ini"},   // Spanish, traditional sort: not in the table
        {"804", "", true, 2, "chinese.ini"},
        {"404", "", true, 3, "Tchinese.ini"},
        {"407", "", true, 4, "German.ini"},
        {"419", "", true, 5, "Russian.ini"},
        {"804", "Soft_Russian", false, 5, "chinese.ini"},  // language 5, file of the locale
        {"804", "Soft_English", true, 2, "chinese.ini"},   // the edition table is not applied
        {"804", "Soft_English", false, 1, "english.ini"},
        {"409", "Soft_German", false, 4, "German.ini"},
        {"409", "Soft_spanish", false, 6, "spanish.ini"},
        {"409", "Soft_TChina", false, 3, "Tchinese.ini"},
        {"407", "Soft_Other", false, 4, "German.ini"},
        {"409", "soft_english", false, 1, "english.ini"},  // unknown edition: unchanged
        {"419", "Soft_german", false, 5, "Russian.ini"},
    };
    for (const Case& c : cases) {
        const LanguageChoice l = ChooseStartupLanguage(c.lcid, c.edition, c.editionFlag);
        EXPECT_EQ(l.index, c.index) << c.lcid << " " << c.edition;
        EXPECT_EQ(l.fileName, c.file) << c.lcid << " " << c.edition;
    }
}

TEST_F(LangTextTest, LanguageDialogEntriesSelectionAndOk) {
    WriteFile(folder_.file("language/english.ini"),
              "[OTHER]\r\n1501=English\r\n1502=Chinese\r\n1504=Chinese (Traditional)\r\n1505=German\r\n"
              "1506=Russian\r\n");
    ResetLangTextCache();
    EXPECT_EQ(LanguageDialogEntries(),
              QStringList({"English", "Chinese", "Chinese (Traditional)", "German", "Russian"}));

    struct { int16_t language; int entry; } shown[] = {{1, 0}, {3, 2}, {5, 4}, {6, -1}, {0, -1}};
    for (const auto& c : shown) {
        LanguageIndex = c.language;
        EXPECT_EQ(LanguageDialogCurrentEntry(), c.entry) << c.language;
    }

    SetCurrentLanguage(4, QStringLiteral("German.ini"));
    EXPECT_FALSE(ApplyLanguageDialogChoice(-1));  // no entry chosen: the language stays
    EXPECT_EQ(LanguageIndex, 4);
    EXPECT_EQ(LangFilePath, "\\language\\German.ini");
    EXPECT_TRUE(ApplyLanguageDialogChoice(2));
    EXPECT_EQ(LanguageIndex, 3);
    EXPECT_EQ(LangFileName, "Tchinese.ini");
    EXPECT_EQ(LangFilePath, "\\language\\Tchinese.ini");
    EXPECT_FALSE(ApplyLanguageDialogChoice(5));
    EXPECT_EQ(LanguageIndex, 3);
}

TEST(LanguageTable, NumbersWithoutAFileGiveEnglish) {
    EXPECT_EQ(LanguageFileOf(0), "english.ini");
    EXPECT_EQ(LanguageFileOf(7), "english.ini");
    EXPECT_EQ(LanguageFileOf(6), "spanish.ini");
}

}  // namespace
