/*
 * Tests how the program's small settings files are read and written in a temporary application
 * folder. These are the test-data and country-data marker files, the [language] keys of
 * language/mysetup.ini, and the binary view values in Setting.ini. Also covered are the font and
 * tool-mode dialogs, which store their choice in mysetup.ini. Most tests first set the shared
 * Program() or Settings() state to a value the call must overwrite, then check that state and,
 * where the call writes, the file. SettingInFile returns "<missing>" for an absent key, so an
 * absent key can be told from an empty one.
 */
#include "app/fonts.h"
#include "app/marker_files.h"
#include "app/program_state.h"
#include "app/settings_file.h"
#include "app/tool_options.h"
#include "platform/ini.h"

#include "support/file_helpers.h"
#include "support/temp_app_folder.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

QString SettingInFile(const TempAppFolder& folder, const char* key) {
    IniDocument doc;
    doc.load(folder.file("language/mysetup.ini"));
    return doc.value("language", key).value_or("<missing>");
}

// Written both as the TestMarker setting and as TestData.ini content.
const QByteArray kMarker = "FB6200_8793_Lsommera_ZorlyHjqkNm";

TEST(MarkerFiles, TestDataMarkerIsComparedAfterTrailingBlanksAndNul) {
    struct Case {
        const char* name;
        QByteArray content;
        bool exists;
        bool testMode;
    } cases[] = {
        {"missing", {}, false, false},
        {"marker", kMarker, true, true},
        {"marker and blanks", kMarker + "   ", true, true},
        {"marker and NULs", kMarker + QByteArray(5, '\0'), true, true},
        {"marker and line break", kMarker + "\n", true, false},
        {"marker and CR LF", kMarker + "\r\n", true, false},
        {"marker in lower case", kMarker.toLower(), true, false},
        {"leading blank", " " + kMarker, true, false},
        {"marker past 128 bytes", QByteArray(130, ' ') + kMarker, true, false},
        {"empty", "", true, false},
    };
    // TestData.ini matches only when it equals the TestMarker setting once trailing blanks and
    // NULs are removed. Line breaks, a leading blank or a case change break the match.
    for (const Case& c : cases) {
        TempAppFolder folder(false);
        WriteFile(folder.file("language/mysetup.ini"), "[language]\r\nTestMarker=" + kMarker + "\r\n");
        if (c.exists) WriteFile(folder.file("TestData.ini"), c.content);
        // TestMode starts as the opposite of the expected result, so each case proves
        // LoadTestDataIni wrote it, including back to false.
        Program().TestMode = !c.testMode;
        LoadTestDataIni();
        EXPECT_EQ(Program().TestMode, c.testMode) << c.name;
    }
}

TEST(MarkerFiles, WithoutTheMarkerSettingNoFileSwitchesTestModeOn) {
    TempAppFolder folder(false);
    WriteFile(folder.file("TestData.ini"), kMarker);
    // With no mysetup.ini there is no marker setting, so even a TestData.ini holding the marker
    // leaves TestMode false.
    Program().TestMode = true;
    LoadTestDataIni();
    EXPECT_FALSE(Program().TestMode);
    WriteFile(folder.file("language/mysetup.ini"), "[language]\r\nTestMarker=\r\n");
    WriteFile(folder.file("TestData.ini"), "");
    LoadTestDataIni();
    EXPECT_FALSE(Program().TestMode);   // an empty marker never matches an empty file
}

TEST(MarkerFiles, CountryDataGivesEditionAndFlag) {
    struct Case {
        QByteArray content;
        bool exists;
        const char* edition;
        bool flag;
    } cases[] = {
        {{}, false, "", true},
        {"Soft_English,xyz\r\nmore\r\n", true, "Soft_English", false},
        {"Soft_China\r\n", true, "Soft_China", true},
        {"soft_china\r\n", true, "soft_china", false},
        {"\"Soft_German\",1", true, "Soft_German", false},
        {"Soft_Russian   \r\n", true, "Soft_Russian", false},
        {QByteArray("Soft_TChina\0junk", 16), true, "Soft_TChina", false},
        {"", true, "", false},
    };
    // The edition is the first line's text before any comma or NUL, with quotes and trailing
    // blanks removed. EditionFlag is true only for an exact Soft_China or a missing file; an empty
    // file gives false.
    for (const Case& c : cases) {
        TempAppFolder folder(false);
        if (c.exists) WriteFile(folder.file("CountryData.ini"), c.content);
        // Set to stale so that a missing file shows up as a reset to empty.
        Program().Edition = "stale";
        LoadCountryDataIni();
        EXPECT_EQ(Program().Edition, c.edition) << c.content.constData();
        EXPECT_EQ(Program().EditionFlag, c.flag) << c.content.constData();
    }
}

TEST(MarkerFiles, TheShippedEditionFileMakesAnEnglishInstallation) {
    TempAppFolder folder;   // the files that ship beside the program
    LoadCountryDataIni();
    EXPECT_EQ(Program().Edition, "Soft_English");
    EXPECT_FALSE(Program().EditionFlag);
    // With the flag false, the captions are the English ones.
    const ToolModeTexts texts = ToolModeCaptions(Program().EditionFlag);
    EXPECT_EQ(texts.caption, "Mode Select");
    EXPECT_EQ(texts.blind, "Blind Mode");
}

TEST(SettingsFile, NumberKeysTakeTheLeadingNumberAndZeroOtherwise) {
    struct Case {
        const char* text;
        int16_t value;
    } cases[] = {{"", 0},      {"abc", 0},       {"12", 12},
                 {" 7 ", 7},   {"-3", -3},       {"5x", 5},
                 {"70000", 0}, {"32767", 32767}, {"99999999999999999999", 0}};
    // Blanks are trimmed, and a leading number is taken even with text after it ("5x" gives 5).
    // Values outside the 16-bit range give 0 rather than wrapping: 70000 gives 0, while 32767 is
    // kept.
    for (const Case& c : cases) EXPECT_EQ(SettingNumber16(c.text), c.value) << c.text;
}

TEST(SettingsFile, StartupKeysAreReadAndLongValuesCut) {
    TempAppFolder folder(false);
    const QByteArray longPath = "/data/" + QByteArray(600, 'a') + ".rdt";
    WriteFile(folder.file("language/mysetup.ini"),
              "[language]\r\ncomPort=3\r\nSameName=2\r\nblind=x\r\nLastFile=" + longPath +
                  "\r\nCommHandle=123456\r\nSoft_Font=  DejaVu Sans  \r\nhighunit=1\r\n");
    // blind=x is not a number and reads as 0. LastFile is cut to 511 characters. CommHandle keeps
    // 123456, beyond 16 bits. The font name loses its surrounding blanks.
    ReadStartupSettings();
    EXPECT_EQ(Settings().ComPort, 3);
    EXPECT_EQ(Settings().SameName, 2);
    EXPECT_EQ(Settings().blind, 0);
    EXPECT_EQ(Settings().LastFile, QString::fromLatin1(longPath.left(511)));
    EXPECT_EQ(Settings().RecordedCommHandle, 123456);
    EXPECT_EQ(Program().FontName, "DejaVu Sans");
    // highunit is read only by ReadHighUnit, not by ReadStartupSettings.
    ReadHighUnit();
    EXPECT_EQ(Settings().highunit, 1);
}

TEST(ViewSettings, ReadCreatesMissingFileAndPadsShortOnes) {
    {
        TempAppFolder folder(false);
        Settings().ViewSettings = {5, 5, 5, 5};
        // A missing file is created, and all four values become 0.
        EXPECT_TRUE(ReadViewSettings());
        EXPECT_EQ(Settings().ViewSettings, (std::array<int16_t, 4>{0, 0, 0, 0}));
        EXPECT_TRUE(QFile::exists(folder.file("Setting.ini")));
    }
    {
        TempAppFolder folder(false);
        WriteFile(folder.file("Setting.ini"), QByteArray("\x01\x00\xFF", 3));
        // Each value is two little-endian bytes, and missing bytes count as zero. So 01 00 gives
        // 1, the lone FF gives 255, and the last two give 0.
        EXPECT_TRUE(ReadViewSettings());
        EXPECT_EQ(Settings().ViewSettings, (std::array<int16_t, 4>{1, 255, 0, 0}));
    }
    {
        TempAppFolder folder(false);
        QDir().mkpath(folder.file("Setting.ini"));   // cannot be read as a file
        Settings().ViewSettings = {0, 0, 0, 0};
        // A directory in the file's place makes the read fail, and every value is set to 1.
        EXPECT_FALSE(ReadViewSettings());
        EXPECT_EQ(Settings().ViewSettings, (std::array<int16_t, 4>{1, 1, 1, 1}));
    }
}

TEST(ViewSettings, WriteIsLittleEndianAndKeepsFollowingBytes) {
    TempAppFolder folder(false);
    QByteArray tail(100000, 'x');   // longer than any read buffer
    tail.append("end");
    WriteFile(folder.file("Setting.ini"), QByteArray(8, '\0') + tail);
    // -2 is written as FE FF and 0x1234 as 34 12. Only the first 8 bytes are replaced; the 100003
    // bytes after them must survive.
    Settings().ViewSettings = {1, 0, -2, 0x1234};
    ASSERT_TRUE(WriteViewSettings());
    EXPECT_EQ(ReadFile(folder.file("Setting.ini")), QByteArray("\x01\x00\x00\x00\xFE\xFF\x34\x12", 8) + tail);
    Settings().ViewSettings = {};
    ASSERT_TRUE(ReadViewSettings());
    EXPECT_EQ(Settings().ViewSettings, (std::array<int16_t, 4>{1, 0, -2, 0x1234}));
}

TEST(Fonts, DialogMatchesTheLastEntryEqualWithoutCase) {
    const QStringList faces = {"Arial", "DejaVu Sans", "arial", "Noto"};
    struct Case {
        const char* text;
        int current;
        int selection;
    } cases[] = {{"ARIAL", -1, 2}, {"dejavu sans", 0, 1}, {"Deja", 3, 3}, {"", -1, -1}};
    // The match ignores case and prefers the last equal face: "ARIAL" picks "arial" at 2 over
    // "Arial" at 0. Without a match the current selection stays, and "" with -1 gives -1.
    for (const Case& c : cases) EXPECT_EQ(FontDialogMatch(faces, c.text, c.current), c.selection) << c.text;
}

TEST(Fonts, OkStoresOnlyAChosenFace) {
    TempAppFolder folder(false);
    const QStringList faces = {"Arial", "Noto"};
    Program().FontName = "Old";
    Program().FontChanged = false;
    // Choice -1 changes nothing: the name stays, FontChanged stays false, and no Soft_Font key is
    // written.
    ApplyFontDialogChoice(faces, -1);
    EXPECT_EQ(Program().FontName, "Old");
    EXPECT_FALSE(Program().FontChanged);
    EXPECT_EQ(SettingInFile(folder, "Soft_Font"), "<missing>");
    ApplyFontDialogChoice(faces, 1);
    EXPECT_EQ(Program().FontName, "Noto");
    EXPECT_TRUE(Program().FontChanged);
    EXPECT_EQ(SettingInFile(folder, "Soft_Font"), "Noto");
}

TEST(ToolOptions, StoredTwoShowsTickedAndOkStoresOneAndZero) {
    TempAppFolder folder(false);
    Settings().SameName = 2;
    Settings().blind = 0;
    // A stored 2 is shown as ticked.
    const ToolModeChoice shown = LoadToolModeChoice();
    EXPECT_TRUE(shown.sameName);
    EXPECT_FALSE(shown.blind);
    ApplyToolModeChoice(shown);   // OK without a change rewrites both keys
    // OK stores SameName as 1, so the 2 does not survive a save.
    EXPECT_EQ(Settings().SameName, 1);
    EXPECT_EQ(SettingInFile(folder, "SameName"), "1");
    EXPECT_EQ(SettingInFile(folder, "blind"), "0");
    ApplyToolModeChoice({false, true});
    EXPECT_EQ(SettingInFile(folder, "SameName"), "0");
    EXPECT_EQ(SettingInFile(folder, "blind"), "1");
    EXPECT_EQ(Settings().blind, 1);
}

TEST(ToolOptions, ChineseEditionCaptions) {
    EXPECT_EQ(ToolModeCaptions(false).sameName, "Channel Name/TX Freq/RX Freq is  not unique");
    // With the flag set, the same-name caption spans two lines and the blind caption has its own
    // text, while the dialog caption stays Mode Select.
    const ToolModeTexts zh = ToolModeCaptions(true);
    EXPECT_EQ(zh.sameName.split(u'\n').size(), 2);
    EXPECT_EQ(zh.blind, QStringLiteral("盲人模式"));
    EXPECT_EQ(zh.caption, "Mode Select");
}

}   // namespace
