/*
 * Logic behind the tool-mode dialog. Captions are chosen per edition, the two check boxes are
 * loaded from Settings(), and on OK both flags are normalised to 0 or 1, stored in memory and then
 * written to the settings file.
 */
#include "app/tool_options.h"

#include "app/app_log.h"
#include "app/settings_file.h"

ToolModeTexts ToolModeCaptions(bool editionFlag) {
    ToolModeTexts t{QStringLiteral("Mode Select"), QStringLiteral("Channel Name/TX Freq/RX Freq is  not unique"),
                    QStringLiteral("Blind Mode")};
    // Only the two check-box texts have Chinese versions; the caption stays English in both
    // editions.
    if (editionFlag) {
        t.sameName = QStringLiteral("联系人姓名不唯一\n信道名不唯一");
        t.blind = QStringLiteral("盲人模式");
    }
    return t;
}

ToolModeChoice LoadToolModeChoice() { return {Settings().SameName >= 1, Settings().blind >= 1}; }

void ApplyToolModeChoice(const ToolModeChoice& choice) {
    Settings().SameName = choice.sameName ? 1 : 0;
    Settings().blind = choice.blind ? 1 : 0;
    // The || short-circuits: if writing "SameName" fails, "blind" is not written, while both
    // in-memory flags are already set.
    if (!WriteSettingText(QStringLiteral("SameName"), QString::number(Settings().SameName)) ||
        !WriteSettingText(QStringLiteral("blind"), QString::number(Settings().blind)))
        qCWarning(tzApp) << "cannot write the tool options";
}
