#pragma once
// The font face of the dialogs: the name kept in the settings ("Soft_Font") and the choice of the
// font dialog. Only the face name is managed; sizes and styles stay as each window is laid out.
#include <QString>
#include <QStringList>

// The entry the font dialog selects for a typed text: the last entry equal to the text, compared
// without regard to case; the current selection when none is equal.
int FontDialogMatch(const QStringList& faces, const QString& text, int currentSelection);
// Font dialog OK: with an entry chosen, it becomes FontName, is stored as "Soft_Font" and
// FontChanged is set; with none (-1) nothing changes.
void ApplyFontDialogChoice(const QStringList& faces, int selection);
