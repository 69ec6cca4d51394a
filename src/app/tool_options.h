#pragma once
// The tool-mode dialog's logic: the duplicate-names mode (SameName) and blind mode (blind), shown as
// two check boxes and stored as "SameName" and "blind" in the settings file.
#include <QString>

struct ToolModeTexts {
    QString caption;
    QString sameName;
    QString blind;
};
// The dialog's captions: English, or the built-in Chinese texts for the Chinese edition.
ToolModeTexts ToolModeCaptions(bool editionFlag);

struct ToolModeChoice {
    bool sameName = false;
    bool blind = false;
};
// The boxes as the stored flags show them (ticked when 1 or more).
ToolModeChoice LoadToolModeChoice();
// OK: both flags become 1 or 0 and are written, "SameName" first, then "blind".
void ApplyToolModeChoice(const ToolModeChoice& choice);
