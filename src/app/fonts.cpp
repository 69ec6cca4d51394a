/*
 * Matches a typed face name against the font dialog's list and stores the chosen face as FontName
 * and as the Soft_Font setting.
 */
#include "app/fonts.h"

#include "app/app_log.h"
#include "app/program_state.h"
#include "app/settings_file.h"

int FontDialogMatch(const QStringList& faces, const QString& text, int currentSelection) {
    int selection = currentSelection;
    // There is no early exit, so a later equal entry replaces an earlier one.
    for (int i = 0; i < faces.size(); ++i)
        if (faces[i].compare(text, Qt::CaseInsensitive) == 0) selection = i;
    return selection;
}

void ApplyFontDialogChoice(const QStringList& faces, int selection) {
    if (selection < 0 || selection >= faces.size()) return;
    Program().FontName = faces[selection];
    if (!WriteSettingText(QStringLiteral("Soft_Font"), Program().FontName))
        qCWarning(tzApp) << "cannot write the setting Soft_Font";
    Program().FontChanged = true;
}
