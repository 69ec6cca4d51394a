// The About box's and the basic-information page's texts and look-ups.
#include "app/bands.h"
#include "app/info_pages.h"
#include "app/lang_text.h"

#include "support/host_state_guard.h"
#include "support/temp_app_folder.h"

#include <QMap>
#include <gtest/gtest.h>

namespace {

TEST(InfoPages, BasicInformationShowsDisplayFormsOfTheBand) {
    // InitModelConstants puts the band table back to its starting values. It runs again at the end
    // so the ModelName change made below does not reach later tests.
    InitModelConstants();
    // The three values are the shown model name, the band's display text and the version. The
    // stored version gets a point after its first digit.
    std::array<QString, 3> v = BasicInformationValues(0);
    EXPECT_EQ(v[0], "TZ6240II");
    EXPECT_EQ(v[1], GetBandShowText(0));
    EXPECT_EQ(v[2], "V1.00");                        // "V100" as stored
    Bands().ModelName = QStringLiteral("VE62402");   // the code files and the radio use
    // After the stored model name changes, the first value still shows TZ6240II. Only the band
    // text follows the index.
    v = BasicInformationValues(3);
    EXPECT_EQ(v[0], "TZ6240II");
    EXPECT_EQ(v[1], GetBandShowText(3));
    EXPECT_NE(v[1], GetBandShowText(0));
    InitModelConstants();
}

TEST(InfoPages, SysInfoToolFromEitherKey) {
    struct Case {
        const char* what;
        QMap<QString, QString> registry;   // "key|value" -> text
        QStringList files;
        QString tool;
    };
    const QString direct = QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools\\MSINFO|PATH");
    const QString folder = QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools Location|MSINFO");
    // The direct key wins even when the folder key is also set. The folder key counts only when
    // the tool exists in that folder. A tool file with no key gives empty text.
    const Case cases[] = {
        {"first key", {{direct, "C:\\Tools\\msinfo32.exe"}, {folder, "C:\\Other"}}, {}, "C:\\Tools\\msinfo32.exe"},
        {"second key with the tool", {{folder, "C:\\Info"}}, {"C:\\Info\\MSINFO32.EXE"}, "C:\\Info\\MSINFO32.EXE"},
        {"second key without the tool", {{folder, "C:\\Info"}}, {}, ""},
        {"neither", {}, {"C:\\Info\\MSINFO32.EXE"}, ""},
    };
    for (const Case& c : cases) {
        // FindSysInfoTool takes two callbacks: a registry read by key and value name, and a
        // file-exists check. The cases feed both from their tables, so the host is never touched.
        const QString found = FindSysInfoTool(
            [&](const QString& key, const QString& value) { return c.registry.value(key + "|" + value); },
            [&](const QString& path) { return c.files.contains(path); });
        EXPECT_EQ(found, c.tool) << c.what;
    }
}

TEST(InfoPages, TextsOfTheAboutBoxAndHelpFile) {
    TempAppFolder folder;
    // ResetProgramState runs after the temporary folder is made, so the look-ups below read that
    // folder's files. ResetLangTextCache at the end drops texts cached from it.
    ResetProgramState();
    EXPECT_EQ(AboutVersionText(), GetLangText(2200) + " 1.00");
    // Language 2 has its own help file. Every other number tried, 1 and 3 to 6, gets the E file.
    EXPECT_EQ(HelpFileName(2), "TZ6240C.chm");
    for (int16_t language : {1, 3, 4, 5, 6}) EXPECT_EQ(HelpFileName(language), "TZ6240E.chm") << language;
    // Only the start is checked: language text 2102 followed by one blank.
    EXPECT_TRUE(HelpFileMissingText(QStringLiteral("/x/TZ6240E.chm")).startsWith(GetLangText(2102) + " "));
    ResetLangTextCache();
}

}   // namespace
