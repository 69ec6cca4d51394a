/*
 * Tests the language-text look-ups against a temporary folder holding a small English file and a
 * German file with some blank entries. SetUp saves the current language, writes both files and
 * clears the text cache. TearDown restores the language and clears the cache again, so texts
 * cached from these files cannot reach other tests. The cases cover fallback to English for a
 * missing or blank text, cutting long texts to a buffer size, replacing a language whose file is
 * missing, choosing the start-up language from locale id and edition, and the language dialog's
 * entries, current entry and OK.
 */
#include "app/lang_text.h"
#include "app/program_state.h"

#include "support/file_helpers.h"
#include "support/temp_app_folder.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

class LangTextTest : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = {Program().LanguageIndex, Program().LangFileName};
        // Key 3 holds 300 characters, more than a 255-character buffer returns. German gives only
        // key 1 a text and leaves 2 and 9001 blank, so each fallback can be seen.
        WriteFile(folder_.file("language/english.ini"),
                  "[OTHER]\r\n1=One\r\n2=Two\r\n3=" + QByteArray(300, 'x') +
                      "\r\n[MSG]\r\n9001=Save changes?\r\n[OPTION]\r\n60024=Tone\r\n");
        WriteFile(folder_.file("language/German.ini"), "[OTHER]\r\n1=Eins\r\n2=\r\n[MSG]\r\n9001=\r\n");
        // Cleared after the files are written, so no text cached from earlier files is returned.
        ResetLangTextCache();
    }
    void TearDown() override {
        SetCurrentLanguage(saved_.index, saved_.fileName);
        ResetLangTextCache();
    }
    TempAppFolder folder_{false};
    // The language in force before the test, put back in TearDown.
    LanguageChoice saved_{};
};

TEST_F(LangTextTest, EveryLookupFallsBackToEnglishWhenTheCurrentFileHasNoText) {
    struct Case {
        const char* language;   // file current
        bool direct;
        const char* section;
        int32_t key;
        const char* text;
    } cases[] = {
        {"German.ini", false, "OTHER", 1, "Eins"},
        {"German.ini", false, "OTHER", 2, "Two"},   // empty in the current file
        {"German.ini", false, "MSG", 9001, "Save changes?"},
        {"German.ini", true, "MSG", 9001, "Save changes?"},   // the save question is never blank
        {"German.ini", true, "OPTION", 60024, "Tone"},
        {"German.ini", true, "OTHER", 1, "Eins"},
        {"German.ini", false, "OTHER", 4711, ""},
        {"German.ini", true, "MSG", 4711, ""},
        {"spanish.ini", false, "OTHER", 1, "One"},   // no such file
        {"spanish.ini", true, "MSG", 9001, "Save changes?"},
        {"english.ini", true, "OTHER", 4711, ""},
    };
    // Every case switches to language index 4 with the case's file name. This includes english.ini
    // and spanish.ini, which was never written. Key 4711 exists in neither file, so it stays empty
    // even after fallback.
    for (const Case& c : cases) {
        SetCurrentLanguage(4, QString::fromLatin1(c.language));
        const QString section = QString::fromLatin1(c.section);
        // 512 is larger than any text here, so the direct look-ups are not cut.
        const QString text = c.direct ? GetLangTextDirect(c.key, section, 512) : GetLangText(c.key, section);
        EXPECT_EQ(text, c.text) << c.language << " " << c.section << " " << c.key << (c.direct ? " direct" : "");
    }
}

TEST_F(LangTextTest, LongEntriesAreCutToTheBuffer) {
    SetCurrentLanguage(1, QStringLiteral("english.ini"));
    // A buffer of n returns at most n-1 characters. GetLangText returns 254 of the 300, the same
    // as Direct with 255.
    EXPECT_EQ(GetLangText(3), QString(254, u'x'));
    EXPECT_EQ(GetLangTextDirect(3, QStringLiteral("OTHER"), 255).size(), 254);
    EXPECT_EQ(GetLangTextDirect(3, QStringLiteral("OTHER"), 512).size(), 300);
    SetCurrentLanguage(4, QStringLiteral("German.ini"));   // the English text, cut to the same buffer
    EXPECT_EQ(GetLangTextDirect(3, QStringLiteral("OTHER"), 100).size(), 99);
}

// AvailableLanguage keeps a choice only if its file exists in the language folder; otherwise it
// returns index 1 with english.ini. Only english.ini and German.ini were written, so {6,
// spanish.ini} becomes {1, english.ini}.
TEST_F(LangTextTest, ALanguageWhoseFileIsMissingBecomesEnglish) {
    struct Case {
        int16_t index;
        const char* file;
        int16_t resultIndex;
        const char* resultFile;
    } cases[] = {
        {4, "German.ini", 4, "German.ini"},   {1, "english.ini", 1, "english.ini"},
        {5, "chinese.ini", 1, "english.ini"},   // the Russian edition on a Chinese host, without chinese.ini
        {6, "spanish.ini", 1, "english.ini"}, {2, "chinese.ini", 1, "english.ini"},
    };
    for (const Case& c : cases) {
        const LanguageChoice l = AvailableLanguage({c.index, QString::fromLatin1(c.file)});
        EXPECT_EQ(l.index, c.resultIndex) << c.file;
        EXPECT_EQ(l.fileName, c.resultFile) << c.file;
    }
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
        {"804", "Soft_Russian", false, 5, "chinese.ini"},   // language 5, file of the locale
        {"804", "Soft_English", true, 2, "chinese.ini"},    // the edition table is not applied
        {"804", "Soft_English", false, 1, "english.ini"},
        {"409", "Soft_German", false, 4, "German.ini"},
        {"409", "Soft_spanish", false, 6, "spanish.ini"},
        {"409", "Soft_TChina", false, 3, "Tchinese.ini"},
        {"407", "Soft_Other", false, 4, "German.ini"},
        {"409", "soft_english", false, 1, "english.ini"},   // unknown edition: unchanged
        {"419", "Soft_german", false, 5, "Russian.ini"},
    };
    // With the flag set, only the locale decides and the edition is ignored. With it clear, a
    // known edition name, matched with case, sets the index. Soft_English, Soft_German,
    // Soft_spanish and Soft_TChina also set the file; Soft_Russian keeps the locale's file, so 804
    // with Soft_Russian gives 5 with chinese.ini.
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
    // Cleared so the dialog reads the rewritten names.
    ResetLangTextCache();
    EXPECT_EQ(LanguageDialogEntries(),
              QStringList({"English", "Chinese", "Chinese (Traditional)", "German", "Russian"}));

    struct {
        int16_t language;
        int entry;
    } shown[] = {{1, 0}, {3, 2}, {5, 4}, {6, -1}, {0, -1}};
    // The entry is the language index minus one for languages 1 to 5. Languages 6 and 0 have no
    // entry and give -1.
    for (const auto& c : shown) {
        Program().LanguageIndex = c.language;
        EXPECT_EQ(LanguageDialogCurrentEntry(), c.entry) << c.language;
    }

    SetCurrentLanguage(4, QStringLiteral("German.ini"));
    EXPECT_FALSE(ApplyLanguageDialogChoice(-1));   // no entry chosen: the language stays
    EXPECT_EQ(Program().LanguageIndex, 4);
    EXPECT_EQ(Program().LangFilePath, "\\language\\German.ini");
    // Tchinese.ini is written first, so choosing entry 2 (language 3) keeps that file and does not
    // fall back to English.
    WriteFile(folder_.file("language/Tchinese.ini"), "[OTHER]\r\n");
    EXPECT_TRUE(ApplyLanguageDialogChoice(2));
    EXPECT_EQ(Program().LanguageIndex, 3);
    EXPECT_EQ(Program().LangFileName, "Tchinese.ini");
    EXPECT_EQ(Program().LangFilePath, "\\language\\Tchinese.ini");
    // Only five entries exist, so 5 is out of range. The call returns false and language 3 stays.
    EXPECT_FALSE(ApplyLanguageDialogChoice(5));
    EXPECT_EQ(Program().LanguageIndex, 3);
    EXPECT_TRUE(ApplyLanguageDialogChoice(4));   // Russian does not ship: English
    EXPECT_EQ(Program().LanguageIndex, 1);
    EXPECT_EQ(Program().LangFilePath, "\\language\\english.ini");
}

TEST(LanguageTable, NumbersWithoutAFileGiveEnglish) {
    // Numbers outside the table, such as 0 and 7, get english.ini.
    EXPECT_EQ(LanguageFileOf(0), "english.ini");
    EXPECT_EQ(LanguageFileOf(7), "english.ini");
    EXPECT_EQ(LanguageFileOf(6), "spanish.ini");
}

}   // namespace
